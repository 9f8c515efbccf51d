/*
 * Decides whether a path lies inside allowed folders, and hands out folder handles for opening
 * files beneath them. Each folder is resolved at first use and kept with its device and inode;
 * later calls compare the name with these. A path below a known folder is walked part by part, and
 * whatever that quick way cannot settle goes to the full resolution. The mutex guards both tables,
 * and the full resolution of a path runs outside it.
 */
#include "templates/ClsSjabloonPadcontrole.h"

#include "templates/NsSjabloonPaden.h"

#include "platform/ClsBestandsdiensten.h"

#include <QDir>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<ClsBestandsidentiteit> identiteit(const QString& pad, bool volgLinks)
{
    return Bestandsdiensten().identiteit(pad, volgLinks ? Linkregel::Volgen : Linkregel::Weigeren);
}

QStringView zonderSlash(const QString& pad)
{
    QStringView v(pad);
    while (v.size() > 1 && v.endsWith(u'/'))
        v.chop(1);
    return v;
}

// Whether pad is binnen or lies below it.
bool onder(const QString& pad, const QString& binnen)
{
    if (!pad.startsWith(binnen))
        return false;
    // The prefix must end at a separator: "/a/b" lies below "/a", "/ab" does not. A binnen that
    // ends in "/", such as the root, brings its own.
    return pad.size() == binnen.size() || binnen.endsWith(u'/') || pad.at(binnen.size()) == u'/';
}

}

ClsSjabloonPadcontrole::~ClsSjabloonPadcontrole()
{
    // Closed by the system call itself: the services that opened a handle may be gone by now.
    for (const Handvat& h : std::as_const(m_handvatten))
        if (h.handle >= 0)
            ::close(h.handle);
}

int ClsSjabloonPadcontrole::Maphandvat(const QString& map)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    QMutexLocker slot(&m_slot);
    const auto bekend = m_handvatten.find(map);
    // Services replaced in between (tests) get a handle of their own.
    const bool vanDezeDiensten = bekend != m_handvatten.end() && bekend->diensten == &diensten;
    if (vanDezeDiensten && bekend->bevestigd)
        return bekend->handle;
    // The folder must still be the one first resolved under this name (else nothing is
    // written, as every check refuses), and the handle must be of that folder.
    bool verplaatst = false;
    const Map* m = this->map(map, verplaatst);
    if (!m)
        return verplaatst ? GeenMap : -1;   // no folder (yet): opened by name, which says why
    // The folder was just found in place, so the handle opened earlier serves again. A handle of
    // -1 stays unconfirmed, and the next call looks at the folder again.
    if (vanDezeDiensten) {
        bekend->bevestigd = bekend->handle >= 0;
        return bekend->handle;
    }
    if (const auto oud = m_handvatten.constFind(map); oud != m_handvatten.cend() && oud->handle >= 0)
        ::close(oud->handle);
    // Opened by its resolved name, never through a link at that name (one put there since
    // it was resolved), and refused when the open fails for any reason but missing support.
    int handle = diensten.openMap(m->canoniek);
    if (handle < 0 && diensten.laatsteFout() != ENOSYS) {
        // An entry left here could hold the handle closed above, and the destructor would close
        // that number a second time.
        m_handvatten.remove(map);
        return GeenMap;
    }
    if (handle >= 0) {
        struct stat st {};
        // The name may have come to reach another folder between the check and the open, so the
        // opened folder itself is compared.
        if (::fstat(handle, &st) != 0 || st.st_dev != m->apparaat || st.st_ino != m->inode) {
            ::close(handle);
            m_handvatten.remove(map);
            return GeenMap;
        }
    }
    m_handvatten.insert(map, {&diensten, handle, handle >= 0});
    return handle;
}

void ClsSjabloonPadcontrole::VergeetBevestigingen()
{
    QMutexLocker slot(&m_slot);
    for (Handvat& h : m_handvatten)
        h.bevestigd = false;
}

bool ClsSjabloonPadcontrole::HeeftMaphandvat(const QString& map)
{
    ClsBestandsdiensten* diensten = &Bestandsdiensten();
    QMutexLocker slot(&m_slot);
    const auto gevonden = m_handvatten.constFind(map);
    return gevonden != m_handvatten.cend() && gevonden->diensten == diensten && gevonden->handle >= 0;
}

bool ClsSjabloonPadcontrole::isGeldig(const Map& map) const
{
    std::optional<ClsBestandsidentiteit> st = identiteit(map.tekst, true);
    if (!st || st->apparaat != map.apparaat || st->inode != map.inode)
        return false;
    // The text and the resolved form can each come to reach another folder, so both are looked at
    // unless they are the same text.
    if (map.canoniek == map.tekst)
        return true;
    st = identiteit(map.canoniek, true);
    return st && st->apparaat == map.apparaat && st->inode == map.inode;
}

const ClsSjabloonPadcontrole::Map* ClsSjabloonPadcontrole::map(const QString& tekst, bool& verplaatst,
                                                              bool bekendVertrouwen)
{
    verplaatst = false;
    // A known folder that fails the test is not resolved anew: its entry stays, and the name
    // allows nothing until it reaches the first folder again. The pointer returned points into the
    // hash, so it may be used only while m_slot is held.
    if (const auto gevonden = m_mappen.constFind(tekst); gevonden != m_mappen.cend()) {
        if (bekendVertrouwen || isGeldig(*gevonden))
            return &*gevonden;
        verplaatst = true;
        return nullptr;
    }
    Map nieuw;
    nieuw.tekst = tekst;
    nieuw.canoniek = NsSjabloonPaden::Opgelost(tekst);
    const std::optional<ClsBestandsidentiteit> st = nieuw.canoniek.isEmpty() ? std::nullopt : identiteit(nieuw.canoniek, true);
    if (!st || !st->isMap)
        return nullptr;
    if (m_alleenOpgelost && zonderSlash(nieuw.canoniek) != zonderSlash(tekst)) {
        verplaatst = true;
        return nullptr;
    }
    nieuw.apparaat = st->apparaat;
    nieuw.inode = st->inode;
    // The text must reach the folder that was resolved, else something moved in between.
    if (!isGeldig(nieuw))
        return nullptr;
    return &*m_mappen.insert(tekst, nieuw);
}

QString ClsSjabloonPadcontrole::onderMap(const Map& map, const QString& absoluutPad, bool naamBijOpenen)
{
    // The caller has made sure that the path lies below one of the two forms. With tekst "/l"
    // resolved to "/data/x", "/l/a/b" is cut into "a" and "b", looked at as "/data/x/a" and
    // "/data/x/a/b". The folder itself has no parts and gives "/data/x".
    const QString& begin = onder(absoluutPad, map.tekst) ? map.tekst : map.canoniek;
    const QStringList delen = absoluutPad.mid(begin.size()).split(u'/', Qt::SkipEmptyParts);
    QString pad = map.canoniek;
    for (qsizetype i = 0; i < delen.size(); ++i) {
        if (!pad.endsWith(u'/'))
            pad += u'/';
        pad += delen[i];
        if (naamBijOpenen && i + 1 == delen.size())
            return pad;
        const std::optional<ClsBestandsidentiteit> st = identiteit(pad, false);
        if (!st) {
            // Only a missing name proves that there is no link; after any other error the full
            // resolution must decide.
            if (Bestandsdiensten().laatsteFout() != ENOENT)
                return {};
            // What does not exist yet cannot be a link: the rest is taken as written.
            for (qsizetype j = i + 1; j < delen.size(); ++j)
                pad += u'/' + delen[j];
            return pad;
        }
        if (st->isSymbolischeLink || (!st->isMap && i + 1 < delen.size()))
            return {};
    }
    return pad;
}

QString ClsSjabloonPadcontrole::Opgelost(const QString& pad, const QString& basis)
{
    const QString volledig = NsSjabloonPaden::Absoluut(pad, basis);
    if (volledig.isEmpty())
        return {};
    {
        QMutexLocker slot(&m_slot);
        for (auto it = m_mappen.cbegin(); it != m_mappen.cend(); ++it) {
            if (!onder(volledig, it->tekst) && !onder(volledig, it->canoniek))
                continue;
            // The key is known already, so map inserts nothing and the iteration stays valid. The
            // first folder that matches decides; when its quick way fails, the full resolution
            // below takes over.
            const QString sleutel = it.key();
            bool verplaatst = false;
            const Map* m = map(sleutel, verplaatst);
            if (!m)
                break;
            if (const QString snel = onderMap(*m, volledig); !snel.isEmpty())
                return snel;
            break;
        }
    }
    return NsSjabloonPaden::Opgelost(volledig);
}

bool ClsSjabloonPadcontrole::LigtBinnen(const QString& pad, const QStringList& mappen, const QString& basis)
{
    return !OpgelostBinnen(pad, mappen, basis).isEmpty();
}

QString ClsSjabloonPadcontrole::OpgelostBinnen(const QString& pad, const QStringList& mappen, const QString& basis,
                                               QString* opgelosteMap, bool mapBijOpenen)
{
    const QString volledig = NsSjabloonPaden::Absoluut(pad, basis);
    if (volledig.isEmpty())
        return {};
    QString opgelost;
    for (const QString& tekst : mappen) {
        const QString mapTekst = tekst.isEmpty() ? QString() : NsSjabloonPaden::Absoluut(tekst);
        if (mapTekst.isEmpty())
            continue;
        QString canoniek;
        {
            QMutexLocker slot(&m_slot);
            bool verplaatst = false;
            const Map* m = map(mapTekst, verplaatst, mapBijOpenen);
            // A folder that something else took the place of allows nothing any more.
            if (verplaatst)
                continue;
            if (m) {
                if (onder(volledig, m->tekst) || onder(volledig, m->canoniek)) {
                    if (QString snel = onderMap(*m, volledig, mapBijOpenen); !snel.isEmpty()) {
                        if (opgelosteMap)
                            *opgelosteMap = m->canoniek;
                        return snel;
                    }
                }
                // Copied while locked, as the entry may move when another thread inserts a folder.
                canoniek = m->canoniek;
            }
        }
        // Without an entry the folder is resolved for this call alone and not remembered.
        if (canoniek.isEmpty())
            canoniek = NsSjabloonPaden::Opgelost(mapTekst);
        if (canoniek.isEmpty())
            continue;
        // Resolved at most once for all folders, and only after the quick way gave nothing. When
        // it fails, no later folder could match either.
        if (opgelost.isEmpty())
            opgelost = NsSjabloonPaden::Opgelost(volledig);
        if (opgelost.isEmpty())
            return {};
        if (onder(opgelost, canoniek)) {
            if (opgelosteMap)
                *opgelosteMap = canoniek;
            return opgelost;
        }
    }
    return {};
}
