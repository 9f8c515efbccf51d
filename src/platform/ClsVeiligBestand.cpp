#include "platform/ClsVeiligBestand.h"

#include "platform/NsReeksvastlegging.h"

#include <QDir>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace {

QString mapVan(const QString& pad)
{
    const qsizetype slash = pad.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : pad.left(slash);
}

} // namespace

ClsVeiligBestand::ClsVeiligBestand(QString pad) : ClsVeiligBestand(std::move(pad), Opties{}) {}

ClsVeiligBestand::ClsVeiligBestand(QString pad, Opties opties)
    : m_diensten(opties.diensten ? *opties.diensten : Bestandsdiensten()), m_pad(std::move(pad)), m_tijdelijk(std::move(opties.tijdelijkPad)),
      m_nooitVervangen(opties.nooitVervangenAlsAfwezig), m_houdTijdelijk(opties.houdTijdelijkAlsHernoemenFaalt),
      m_wachtOpSchijf(opties.wachtOpSchijf)
{
    if (m_tijdelijk.isEmpty())
        m_tijdelijk = m_pad + QStringLiteral(".~") + QString::number(QRandomGenerator::global()->generate(), 16);
}

ClsVeiligBestand::ClsVeiligBestand(ClsVeiligBestand&& ander) noexcept
    : m_diensten(ander.m_diensten), m_pad(std::move(ander.m_pad)), m_tijdelijk(std::move(ander.m_tijdelijk)),
      m_nooitVervangen(ander.m_nooitVervangen), m_houdTijdelijk(ander.m_houdTijdelijk),
      m_wachtOpSchijf(ander.m_wachtOpSchijf), m_oudBestond(ander.m_oudBestond), m_alleenLezen(ander.m_alleenLezen),
      m_wegschrijven(ander.m_wegschrijven), m_geschreven(ander.m_geschreven), m_aangeboden(ander.m_aangeboden),
      m_handle(std::exchange(ander.m_handle, -1)), m_fout(ander.m_fout),
      m_toestand(std::exchange(ander.m_toestand, Toestand::Mislukt))
{
    ander.m_tijdelijk.clear();
}

ClsVeiligBestand::~ClsVeiligBestand()
{
    if (m_toestand == Toestand::Nieuw || m_toestand == Toestand::Open || m_toestand == Toestand::Voorbereid)
        annuleer();
}

bool ClsVeiligBestand::faal(int fout)
{
    m_fout = fout;
    ruimOp();
    m_toestand = Toestand::Mislukt;
    // The caller is told the error of the failed step, not one of the clean-up.
    m_diensten.zetLaatsteFout(fout);
    return false;
}

void ClsVeiligBestand::ruimOp()
{
    const int fout = m_diensten.laatsteFout();
    if (m_handle >= 0)
        m_diensten.sluit(std::exchange(m_handle, -1));
    if (!m_tijdelijk.isEmpty() && m_toestand != Toestand::Nieuw && m_diensten.bestaat(m_tijdelijk)) {
        if (m_alleenLezen)
            m_diensten.zetAttributen(m_tijdelijk, Bestandsattribuut::Normaal);
        m_diensten.verwijderBestand(m_tijdelijk);
    }
    m_diensten.zetLaatsteFout(fout);
}

bool ClsVeiligBestand::open()
{
    if (m_toestand != Toestand::Nieuw)
        return m_toestand == Toestand::Open;
    const std::optional<uint32_t> oud = m_diensten.attributen(m_pad);
    m_oudBestond = oud.has_value();
    m_alleenLezen = oud && (*oud & Bestandsattribuut::AlleenLezen);
    m_handle = m_diensten.open(m_tijdelijk, Openmodus::SchrijvenNieuw, Linkregel::Weigeren);
    if (m_handle < 0) {
        // Nothing of ours is there to remove.
        m_fout = m_diensten.laatsteFout();
        m_toestand = Toestand::Mislukt;
        return false;
    }
    m_wegschrijven = m_wachtOpSchijf && !m_diensten.isVluchtig(m_pad);
    m_toestand = Toestand::Open;
    return true;
}

bool ClsVeiligBestand::schrijf(const void* data, int64_t aantal)
{
    if (m_toestand != Toestand::Open)
        return false;
    // A file that is flushed at the end goes to disk while the rest of it is written: the
    // flush then waits for the last part alone, not for the whole file.
    const char* p = static_cast<const char*>(data);
    do {
        const int64_t stuk = std::min(
            m_wegschrijven ? std::min(aantal, Wegschrijfstuk - (m_geschreven - m_aangeboden)) : aantal, Schrijfeenheid);
        if (m_diensten.schrijf(m_handle, p, stuk) != stuk)
            return faal(m_diensten.laatsteFout());
        p += stuk;
        aantal -= stuk;
        m_geschreven += std::max<int64_t>(stuk, 0);
        if (m_wegschrijven && m_geschreven - m_aangeboden >= Wegschrijfstuk) {
            m_diensten.startWegschrijven(m_handle, uint64_t(m_aangeboden), uint64_t(m_geschreven - m_aangeboden));
            m_aangeboden = m_geschreven;
        }
    } while (aantal > 0);
    return true;
}

void ClsVeiligBestand::meldFout(int fout)
{
    if (m_toestand == Toestand::Open)
        faal(fout);
}

bool ClsVeiligBestand::bereidVoor()
{
    if (m_toestand != Toestand::Open)
        return m_toestand == Toestand::Voorbereid;
    if (m_wachtOpSchijf && !m_diensten.flushVoor(m_pad, m_handle))
        return faal(m_diensten.laatsteFout());
    const int h = std::exchange(m_handle, -1);
    if (!m_diensten.sluit(h))
        return faal(m_diensten.laatsteFout());
    if (m_alleenLezen
        && !m_diensten.zetAttributen(m_tijdelijk, Bestandsattribuut::AlleenLezen | Bestandsattribuut::Archief))
        return faal(m_diensten.laatsteFout());
    m_toestand = Toestand::Voorbereid;
    return true;
}

bool ClsVeiligBestand::zetInPlaats(bool flushMap)
{
    if (m_toestand != Toestand::Voorbereid)
        return false;
    // A record that still waits would later put an older file over this one.
    if (!NsReeksvastlegging::bewaak(m_pad))
        return faal(m_diensten.laatsteFout());
    const bool hernoemd = (m_nooitVervangen && !m_oudBestond) ? m_diensten.hernoem(m_tijdelijk, m_pad)
                                                               : m_diensten.hernoemOver(m_tijdelijk, m_pad);
    if (!hernoemd) {
        if (!m_houdTijdelijk)
            return faal(m_diensten.laatsteFout());
        m_fout = m_diensten.laatsteFout();
        m_toestand = Toestand::Mislukt;
        return false;
    }
    m_toestand = Toestand::NietVastgelegd;
    if (!flushMap)
        return true;
    if (m_wachtOpSchijf && !m_diensten.isVluchtig(m_pad) && !m_diensten.flushMap(mapVan(m_pad))) {
        m_fout = m_diensten.laatsteFout();
        return false;
    }
    m_toestand = Toestand::Bewaard;
    return true;
}

void ClsVeiligBestand::zetGereed(bool mapGeflusht)
{
    if (m_toestand == Toestand::NietVastgelegd && mapGeflusht)
        m_toestand = Toestand::Bewaard;
}

bool ClsVeiligBestand::voltooi()
{
    return bereidVoor() && zetInPlaats();
}

void ClsVeiligBestand::zetDoel(QString pad)
{
    m_pad = std::move(pad);
    const std::optional<uint32_t> oud = m_diensten.attributen(m_pad);
    m_oudBestond = oud.has_value();
    m_alleenLezen = oud && (*oud & Bestandsattribuut::AlleenLezen);
}

void ClsVeiligBestand::laatVoorVastlegging()
{
    if (m_toestand == Toestand::Voorbereid)
        m_toestand = Toestand::Mislukt;
}

void ClsVeiligBestand::annuleer()
{
    if (m_toestand == Toestand::Bewaard || m_toestand == Toestand::NietVastgelegd)
        return;
    ruimOp();
    m_toestand = Toestand::Mislukt;
}

QString ClsVeiligBestand::foutTekst() const
{
    QString tekst = m_diensten.foutTekst(m_fout);
    if (m_toestand == Toestand::NietVastgelegd)
        tekst += QStringLiteral("; het nieuwe bestand staat al op zijn plaats, maar is mogelijk nog niet veilig op schijf");
    else
        tekst += QStringLiteral("; het oude bestand is ongewijzigd");
    return tekst;
}

bool ClsVeiligBestand::schrijfAlles(const QString& pad, const QByteArray& inhoud, QString* foutTekst)
{
    ClsVeiligBestand bestand(pad);
    return bestand.schrijfAlles(inhoud, foutTekst);
}

bool ClsVeiligBestand::schrijfAlles(const QByteArray& inhoud, QString* foutTekst)
{
    ClsVeiligBestand& bestand = *this;
    const bool gelukt = bestand.open() && bestand.schrijf(inhoud) && bestand.voltooi();
    if (!gelukt && foutTekst)
        *foutTekst = bestand.foutTekst();
    return gelukt;
}

bool ClsVeiligBestand::hernoemInPlaats(const QString& van, const QString& naar, bool vervang)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (!(vervang ? diensten.hernoemOver(van, naar) : diensten.hernoem(van, naar)))
        return false;
    return diensten.isVluchtig(naar) || diensten.flushMap(mapVan(naar));
}

void ClsVeiligBestand::VerwijderResten(const QString& pad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString map = mapVan(pad);
    const QString naam = pad.mid(pad.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral(".~");
    for (const ClsMapItem& item : diensten.zoekInMap(map, naam + u'*', Mapvelden::ZonderAttributen)) {
        // The pattern ignores case; only the exact name counts.
        if (!item.isMap && item.naam.startsWith(naam))
            diensten.verwijderBestand(map + u'/' + item.naam);
    }
}

namespace {

// A second name keeps a replaced file's blocks until the save: a session that rewrites a large
// table often keeps versions up to this many bytes a folder, and past it none, so that an open
// needing one gives the saved tree.
constexpr uint64_t VorigeGrens = uint64_t(64) << 20;

// What each folder did since its last save: whether its mark of a write outside a command
// is lasting, and how many bytes of old versions its commands kept (counted from the folder
// at its first version in this process: a session that took up a folder an earlier one left
// goes on from what that one kept).
struct SindsBewaren {
    bool buitenBlijvend = false;
    std::optional<uint64_t> vorigeBytes;
    // The folder they were counted in: one set aside and made anew under its name is counted anew.
    std::optional<ClsBestandsidentiteit> vorigeMap;
};
std::mutex sindsSlot;
QHash<QString, SindsBewaren>& sindsBewaren()
{
    static QHash<QString, SindsBewaren> mappen;
    return mappen;
}

// Room for a version of this many bytes in the folder, taken at once.
bool ruimteVoorVorige(const QString& map, uint64_t bytes)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const std::optional<ClsBestandsidentiteit> identiteit = diensten.identiteit(map);
    if (!identiteit)
        return false;
    const std::lock_guard slot(sindsSlot);
    SindsBewaren& sinds = sindsBewaren()[QDir::cleanPath(map)];
    std::optional<uint64_t>& geteld = sinds.vorigeBytes;
    if (!geteld || !sinds.vorigeMap || !sinds.vorigeMap->isZelfde(*identiteit)) {
        geteld = 0;
        sinds.vorigeMap = identiteit;
        for (const ClsMapItem& item : diensten.zoekInMap(
                 map, QString::fromUtf16(NsReeksvastlegging::Spoorvoorvoegsel) + QStringLiteral("*.vorige"),
                 Mapvelden::ZonderAttributen))
            if (!item.isMap && NsReeksvastlegging::leesSpoornaam(item.naam).soort == NsReeksvastlegging::Spoorsoort::Vorige)
                *geteld += item.grootte;
    }
    uint64_t& bewaard = *geteld;
    if (bytes > VorigeGrens - std::min(bewaard, VorigeGrens))
        return false;
    bewaard += bytes;
    return true;
}

// The files a command's reeks replaces whole keep their old version under a trace of it, so
// that an open that takes up the commands before it finds their state. No copy: a second name.
// One not made (a file that is new, a failure, no room) leaves that state unknown, as before.
std::vector<QString> bewaarVorige(const std::vector<ClsVeiligBestand>& bestanden, uint32_t opdracht)
{
    std::vector<QString> vorige;
    if (opdracht == 0)
        return vorige;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    for (const ClsVeiligBestand& b : bestanden) {
        const QString map = mapVan(b.pad());
        if (diensten.isVluchtig(map))
            continue;
        const std::optional<uint64_t> grootte = diensten.grootte(b.pad());
        if (!grootte || !ruimteVoorVorige(map, *grootte))
            continue;
        const QString naam = map + u'/' + NsReeksvastlegging::vorigeNaam(opdracht, b.pad().mid(map.size() + 1));
        if (diensten.maakHardeLink(b.pad(), naam))
            vorige.push_back(naam);
    }
    return vorige;
}

// The renames and appends of a prepared reeks in one folder through its commit record (see
// NsReeksvastlegging); false with foutTekst when not all are in place and flushed, opPlaats
// telling whether any is.
template <class Aanvulling>
bool zetInPlaatsVastgelegd(std::vector<ClsVeiligBestand>& bestanden, std::vector<Aanvulling>& aanvullingen,
                           const QString& map, uint32_t opdracht, QString& foutTekst, int& fout, bool& opPlaats,
                           bool& staat)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const auto naam = [&map](const QString& pad) { return pad.mid(map.size() + 1); };
    std::vector<std::pair<QString, QString>> hernoemingen;
    for (const ClsVeiligBestand& b : bestanden)
        hernoemingen.emplace_back(naam(b.tijdelijkPad()), naam(b.pad()));
    std::vector<NsReeksvastlegging::Aanvulling> inRecord;
    for (const Aanvulling& a : aanvullingen) {
        // The file the append was made for, as it stands now: the record never writes it
        // into another file of the same name.
        const std::optional<uint32_t> kenmerk = NsReeksvastlegging::kenmerkVoor(a.pad, a.positie);
        if (!kenmerk) {
            fout = diensten.laatsteFout();
            foutTekst = a.pad + QStringLiteral(": ") + diensten.foutTekst(fout) + QStringLiteral("; het oude bestand is ongewijzigd");
            for (ClsVeiligBestand& b : bestanden)
                b.annuleer();
            bestanden.clear();
            aanvullingen.clear();
            return false;
        }
        inRecord.push_back({naam(a.pad), a.positie, a.bytes, *kenmerk});
    }
    const QString record = map + u'/' + QString::fromUtf16(NsReeksvastlegging::Bestandsnaam);
    {
        ClsVeiligBestand vastlegging(record);
        if (!vastlegging.schrijfAlles(NsReeksvastlegging::inhoud(hernoemingen, inRecord, opdracht))) {
            fout = vastlegging.fout();
            foutTekst = record + QStringLiteral(": ") + vastlegging.foutTekst();
            // In place but perhaps not lasting: it goes, and so do the temporaries it names,
            // so that nothing of the reeks is put in place later either.
            if (vastlegging.nieuwOpPlaats())
                diensten.verwijderBestand(record);
            for (ClsVeiligBestand& b : bestanden)
                b.annuleer();
            bestanden.clear();
            aanvullingen.clear();
            return false;
        }
    }
    // A command's record gets its kept name at once, a second name of the same file: should
    // the record be lost once its renames began (a file system check, a user removing "~"
    // files), the kept one still names the temporaries left to put in place, and the open
    // completes the command from it (voltooi). Without hard links it is kept by a rename at
    // the end.
    const QString bewaard = opdracht == 0 ? QString() : map + u'/' + NsReeksvastlegging::bewaardeNaam(opdracht);
    const bool tweedeNaam = !bewaard.isEmpty() && diensten.maakHardeLink(record, bewaard);
    bewaarVorige(bestanden, opdracht);
    // From here on the reeks stands: a crash is completed at the next open from the record,
    // and a rename that fails is tried once more.
    bool allemaal = true;
    for (ClsVeiligBestand& b : bestanden) {
        if (diensten.hernoemOver(b.tijdelijkPad(), b.pad()) || diensten.hernoemOver(b.tijdelijkPad(), b.pad())) {
            opPlaats = true;
            continue;
        }
        if (allemaal) {
            fout = diensten.laatsteFout();
            foutTekst = b.pad() + QStringLiteral(": ") + diensten.foutTekst(fout);
        }
        allemaal = false;
        // Its temporary file is the record's to put in place: removed, the record would
        // leave the reeks half in place.
        b.laatVoorVastlegging();
    }
    const bool hernoemd = !bestanden.empty();
    bestanden.clear();
    // Only once every rename is made: a file put in place by a rename may be one appended to.
    for (const Aanvulling& a : aanvullingen) {
        if (allemaal && NsReeksvastlegging::vulAan(a.pad, a.positie, a.bytes, true, false)) {
            opPlaats = true;
            continue;
        }
        if (allemaal) {
            fout = diensten.laatsteFout();
            foutTekst = a.pad + QStringLiteral(": ") + diensten.foutTekst(fout);
        }
        allemaal = false;
    }
    aanvullingen.clear();
    staat = true;
    if (!allemaal) {
        if (NsReeksvastlegging::voltooi(map)) {
            opPlaats = true;
            foutTekst.clear();
            fout = 0;
            staat = false;
            return true;
        }
        NsReeksvastlegging::noteerWachtend(map);
        foutTekst += QStringLiteral("; de wijziging is vastgelegd en wordt bij het volgende gebruik of openen van de map afgemaakt");
        return false;
    }
    // The appends are flushed each; the renames need the folder's flush.
    if (hernoemd && !diensten.flushMap(map)) {
        fout = diensten.laatsteFout();
        foutTekst = map + QStringLiteral(": ") + diensten.foutTekst(fout)
            + QStringLiteral("; de nieuwe bestanden staan al op hun plaats, maar zijn mogelijk nog niet veilig op schijf");
        return false;
    }
    // Left behind by a crash it names temporaries that are gone and bytes the files hold:
    // nothing changes at the open. Every later change of a file it appends to that does not
    // append further (a whole write, a removal) flushes this folder first, which makes the
    // removal last. A removal that fails leaves it waiting: the guard removes it before the
    // next use of the folder, and its appends go only into the files they were made for.
    // A command's record is kept under its number instead, as unflushed as the removal: one
    // that a crash puts back under the record's name is completed again and then kept.
    const bool opgeruimd = opdracht == 0 || tweedeNaam ? diensten.verwijderBestand(record)
                                                       : diensten.hernoemOver(record, bewaard);
    if (!opgeruimd) {
        fout = diensten.laatsteFout();
        foutTekst = record + QStringLiteral(": ") + diensten.foutTekst(fout)
            + QStringLiteral("; de wijziging staat, de vastlegging wordt bij het volgende gebruik of openen van de map opgeruimd");
        NsReeksvastlegging::noteerWachtend(map);
        return false;
    }
    staat = false;
    return true;
}

} // namespace

void ClsVeiligeReeks::voegToe(ClsVeiligBestand bestand)
{
    std::erase_if(m_aanvullingen, [&bestand](const Aanvulling& a) { return a.pad == bestand.pad(); });
    m_bestanden.push_back(std::move(bestand));
}

bool ClsVeiligeReeks::voegAanvullingToe(const QString& pad, uint64_t positie, const QByteArray& bytes)
{
    if (std::any_of(m_bestanden.begin(), m_bestanden.end(), [&pad](const ClsVeiligBestand& b) { return b.pad() == pad; }))
        return false;
    for (Aanvulling& a : m_aanvullingen) {
        if (a.pad != pad)
            continue;
        if (a.positie + uint64_t(a.bytes.size()) != positie)
            return false;
        a.bytes += bytes;
        return true;
    }
    m_aanvullingen.push_back({pad, positie, bytes});
    return true;
}

bool ClsVeiligeReeks::zetInPlaats()
{
    for (ClsVeiligBestand& b : m_bestanden) {
        if (!b.bereidVoor()) {
            m_fout = b.fout();
            m_foutTekst = b.pad() + QStringLiteral(": ") + b.foutTekst();
            annuleer();
            return faal();
        }
    }
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    QSet<QString> mappen;
    for (const ClsVeiligBestand& b : m_bestanden)
        mappen.insert(mapVan(b.pad()));
    for (const Aanvulling& a : m_aanvullingen)
        mappen.insert(mapVan(a.pad));
    // A record that still waits would later put older files over these.
    for (const QString& map : mappen) {
        if (!NsReeksvastlegging::bewaakMap(map)) {
            m_fout = diensten.laatsteFout();
            m_foutTekst
                = NsReeksvastlegging::geweigerdTekst(map + u'/', m_fout) + QStringLiteral("; het oude bestand is ongewijzigd");
            annuleer();
            return faal();
        }
    }
    // Several files in one folder that is flushed go in place through a commit record:
    // all of them or none, whatever a crash cuts short. One append alone needs none: what a
    // crash cuts of it its file's reader leaves out.
    if (m_bestanden.size() + m_aanvullingen.size() > 1 && mappen.size() == 1 && !diensten.isVluchtig(*mappen.begin()))
        return zetInPlaatsVastgelegd(m_bestanden, m_aanvullingen, *mappen.begin(), m_opdracht, m_foutTekst, m_fout,
                                     m_opPlaats, m_staat)
            || faal();
    // A command that writes one file whole leaves its mark beside it, lasting with the
    // file's rename by the folder's flush below.
    QString mark;
    if (m_opdracht != 0 && m_bestanden.size() == 1 && m_aanvullingen.empty() && !diensten.isVluchtig(*mappen.begin())) {
        mark = *mappen.begin() + u'/'
            + NsReeksvastlegging::heelNaam(m_opdracht, m_bestanden.front().pad().mid(mappen.begin()->size() + 1));
        if (!diensten.maakLeegBestand(mark)) {
            m_fout = diensten.laatsteFout();
            m_foutTekst = mark + QStringLiteral(": ") + diensten.foutTekst(m_fout) + QStringLiteral("; het oude bestand is ongewijzigd");
            annuleer();
            return faal();
        }
    }
    const std::vector<QString> vorige = bewaarVorige(m_bestanden, m_opdracht);
    for (ClsVeiligBestand& b : m_bestanden) {
        if (!b.zetInPlaats(false)) {
            m_fout = b.fout();
            m_foutTekst = b.pad() + QStringLiteral(": ") + b.foutTekst();
            if (m_opPlaats) {
                m_foutTekst += QStringLiteral("; eerdere bestanden van de reeks staan al op hun plaats");
            } else {
                // A mark of a write that never took place would only hold back an open that
                // finds damage; one the removal leaves does no more than that. A version
                // kept of a file still in place names it as it is.
                if (!mark.isEmpty())
                    diensten.verwijderBestand(mark);
                for (const QString& v : vorige)
                    diensten.verwijderBestand(v);
            }
            annuleer();
            return faal();
        }
        m_opPlaats = true;
    }
    bool geflusht = true;
    for (const ClsVeiligBestand& b : m_bestanden) {
        const QString map = mapVan(b.pad());
        if (!mappen.remove(map) || diensten.isVluchtig(map) || diensten.flushMap(map))
            continue;
        geflusht = false;
        m_fout = diensten.laatsteFout();
        m_foutTekst = map + QStringLiteral(": ") + diensten.foutTekst(m_fout)
            + QStringLiteral("; de nieuwe bestanden staan al op hun plaats, maar zijn mogelijk nog niet veilig op schijf");
    }
    for (ClsVeiligBestand& b : m_bestanden)
        b.zetGereed(geflusht);
    m_bestanden.clear();
    // After the files: in several folders, or in one that is never flushed.
    for (const Aanvulling& a : m_aanvullingen) {
        const bool vluchtig = diensten.isVluchtig(a.pad);
        if (NsReeksvastlegging::vulAan(a.pad, a.positie, a.bytes, !vluchtig, true)) {
            m_opPlaats = true;
            // A command's append alone leaves its length, unflushed: a journal later found
            // shorter was cut since. One not made proves nothing, as one a crash took.
            if (m_opdracht != 0 && !vluchtig) {
                const QString map = mapVan(a.pad);
                diensten.maakLeegBestand(map + u'/'
                                         + NsReeksvastlegging::lengteNaam(m_opdracht, a.pad.mid(map.size() + 1),
                                                                          a.positie + uint64_t(a.bytes.size())));
            }
            continue;
        }
        m_fout = diensten.laatsteFout();
        m_foutTekst = a.pad + QStringLiteral(": ") + diensten.foutTekst(m_fout);
        if (m_opPlaats)
            m_foutTekst += QStringLiteral("; eerdere bestanden van de reeks staan al op hun plaats");
        m_aanvullingen.clear();
        return faal();
    }
    m_aanvullingen.clear();
    m_staat = !geflusht;
    return geflusht || faal();
}

bool ClsVeiligeReeks::faal()
{
    // A caller that asks the thread is told the failed call's error, not one of the clean-up.
    Bestandsdiensten().zetLaatsteFout(m_fout);
    return false;
}

void ClsVeiligeReeks::annuleer()
{
    for (ClsVeiligBestand& b : m_bestanden)
        b.annuleer();
    m_bestanden.clear();
    m_aanvullingen.clear();
}

namespace NsReeksvastlegging {

namespace {

constexpr char Merk[] = {'K', 'S', 'R', 'E', 'E', 'K', 'S', '1'};
constexpr char MerkMetAanvullingen[] = {'K', 'S', 'R', 'E', 'E', 'K', 'S', '2'};
// Appends tied to their files: each with the mark of the file it was made for.
constexpr char MerkMetKenmerken[] = {'K', 'S', 'R', 'E', 'E', 'K', 'S', '3'};
// The record of a command: its number after the mark, then as the one above.
constexpr char MerkMetOpdracht[] = {'K', 'S', 'R', 'E', 'E', 'K', 'S', '4'};

void zetU32(QByteArray& uit, uint32_t w)
{
    uchar b[4];
    qToLittleEndian<uint32_t>(w, b);
    uit.append(reinterpret_cast<const char*>(b), 4);
}

// A 32-bit fingerprint (FNV-1a) of the record's bytes, for telling a damaged record apart.
uint32_t afdruk(const char* data, qsizetype lengte)
{
    uint32_t h = 2166136261u;
    for (qsizetype i = 0; i < lengte; ++i)
        h = (h ^ uint8_t(data[i])) * 16777619u;
    return h;
}

bool gewoneNaam(const QString& naam)
{
    return !naam.isEmpty() && naam != QStringLiteral(".") && naam != QStringLiteral("..") && !naam.contains(u'/')
        && !naam.contains(u'\\') && !naam.contains(u':');
}

struct Record {
    uint32_t opdracht = 0;
    std::vector<std::pair<QString, QString>> hernoemingen;
    std::vector<Aanvulling> aanvullingen;
};

// The renames and appends of a whole record; nothing for one that is not.
std::optional<Record> lees(const QByteArray& d)
{
    const qsizetype n = d.size();
    if (n < qsizetype(sizeof Merk) + 8 || qFromLittleEndian<uint32_t>(d.constData() + n - 4) != afdruk(d.constData(), n - 4))
        return std::nullopt;
    const bool metOpdracht = std::memcmp(d.constData(), MerkMetOpdracht, sizeof MerkMetOpdracht) == 0;
    const bool metKenmerken
        = metOpdracht || std::memcmp(d.constData(), MerkMetKenmerken, sizeof MerkMetKenmerken) == 0;
    const bool metAanvullingen
        = metKenmerken || std::memcmp(d.constData(), MerkMetAanvullingen, sizeof MerkMetAanvullingen) == 0;
    if (!metAanvullingen && std::memcmp(d.constData(), Merk, sizeof Merk) != 0)
        return std::nullopt;
    qsizetype plek = sizeof Merk;
    const auto woord = [&](auto& uit) {
        using W = std::remove_reference_t<decltype(uit)>;
        if (n - 4 - plek < qsizetype(sizeof(W)))
            return false;
        uit = qFromLittleEndian<W>(d.constData() + plek);
        plek += qsizetype(sizeof(W));
        return true;
    };
    const auto stuk = [&](QByteArray& uit) {
        uint32_t lengte = 0;
        if (!woord(lengte) || lengte > uint64_t(n - 4 - plek))
            return false;
        uit = d.mid(plek, qsizetype(lengte));
        plek += qsizetype(lengte);
        return true;
    };
    const auto tekst = [&](QString& uit) {
        QByteArray b;
        if (!stuk(b))
            return false;
        uit = QString::fromUtf8(b);
        return gewoneNaam(uit);
    };
    Record uit;
    if (metOpdracht && (!woord(uit.opdracht) || uit.opdracht == 0))
        return std::nullopt;
    uint32_t aantal = 0;
    if (!woord(aantal))
        return std::nullopt;
    for (uint32_t i = 0; i < aantal; ++i) {
        std::pair<QString, QString> h;
        if (!tekst(h.first) || !tekst(h.second))
            return std::nullopt;
        uit.hernoemingen.push_back(std::move(h));
    }
    if (metAanvullingen) {
        if (!woord(aantal))
            return std::nullopt;
        for (uint32_t i = 0; i < aantal; ++i) {
            Aanvulling a;
            if (!tekst(a.naam) || !woord(a.positie) || !stuk(a.bytes))
                return std::nullopt;
            if (metKenmerken) {
                uint32_t kenmerk = 0;
                if (!woord(kenmerk))
                    return std::nullopt;
                a.kenmerk = kenmerk;
            }
            uit.aanvullingen.push_back(std::move(a));
        }
    }
    if (plek != n - 4)
        return std::nullopt;
    return uit;
}

} // namespace

QByteArray inhoud(const std::vector<std::pair<QString, QString>>& hernoemingen,
                  const std::vector<Aanvulling>& aanvullingen, uint32_t opdracht)
{
    const bool metKenmerken = opdracht != 0
        || std::any_of(aanvullingen.begin(), aanvullingen.end(), [](const Aanvulling& a) { return a.kenmerk.has_value(); });
    QByteArray uit = opdracht != 0    ? QByteArray(MerkMetOpdracht, sizeof MerkMetOpdracht)
        : aanvullingen.empty()        ? QByteArray(Merk, sizeof Merk)
        : metKenmerken                ? QByteArray(MerkMetKenmerken, sizeof MerkMetKenmerken)
                                      : QByteArray(MerkMetAanvullingen, sizeof MerkMetAanvullingen);
    if (opdracht != 0)
        zetU32(uit, opdracht);
    const auto stuk = [&uit](const QByteArray& b) {
        zetU32(uit, uint32_t(b.size()));
        uit.append(b);
    };
    zetU32(uit, uint32_t(hernoemingen.size()));
    for (const auto& [van, naar] : hernoemingen) {
        stuk(van.toUtf8());
        stuk(naar.toUtf8());
    }
    if (!aanvullingen.empty() || opdracht != 0) {
        zetU32(uit, uint32_t(aanvullingen.size()));
        for (const Aanvulling& a : aanvullingen) {
            stuk(a.naam.toUtf8());
            uchar positie[8];
            qToLittleEndian<uint64_t>(a.positie, positie);
            uit.append(reinterpret_cast<const char*>(positie), 8);
            stuk(a.bytes);
            if (metKenmerken)
                zetU32(uit, a.kenmerk.value_or(0));
        }
    }
    zetU32(uit, afdruk(uit.constData(), uit.size()));
    return uit;
}

std::optional<Opdrachtspoor> leesSpoor(const QByteArray& record)
{
    std::optional<Record> r = lees(record);
    if (!r || r->opdracht == 0)
        return std::nullopt;
    std::vector<QString> bestanden;
    for (const auto& [van, naar] : r->hernoemingen) {
        (void)van;
        bestanden.push_back(naar);
    }
    return Opdrachtspoor{r->opdracht, std::move(r->aanvullingen), std::move(bestanden)};
}

QString bewaardeNaam(uint32_t opdracht)
{
    return QString::fromUtf16(Spoorvoorvoegsel) + QString::number(opdracht) + QStringLiteral(".vastlegging");
}

namespace {

// A trace of a command about one of its files: "~opdracht.<n>.<bestand><soort>".
QString bestandsspoor(uint32_t opdracht, const QString& bestand, QStringView soort)
{
    return QString::fromUtf16(Spoorvoorvoegsel) + QString::number(opdracht) + u'.' + bestand + soort.toString();
}

} // namespace

QString heelNaam(uint32_t opdracht, const QString& bestand)
{
    return bestandsspoor(opdracht, bestand, u".heel");
}

QString vorigeNaam(uint32_t opdracht, const QString& bestand)
{
    return bestandsspoor(opdracht, bestand, u".vorige");
}

QString lengteNaam(uint32_t opdracht, const QString& bestand, uint64_t lengte)
{
    return bestandsspoor(opdracht, bestand, u'.' + QString::number(lengte));
}

Spoornaam leesSpoornaam(const QString& naam)
{
    Spoornaam uit;
    const QStringView voorvoegsel(Spoorvoorvoegsel);
    if (!naam.startsWith(voorvoegsel))
        return uit;
    const qsizetype punt = naam.indexOf(u'.', voorvoegsel.size());
    if (punt < 0)
        return uit;
    bool getal = false;
    uit.opdracht = QStringView(naam).mid(voorvoegsel.size(), punt - voorvoegsel.size()).toUInt(&getal);
    if (!getal || uit.opdracht == 0)
        return Spoornaam{};
    const QStringView rest = QStringView(naam).mid(punt + 1);
    if (rest == u"vastlegging") {
        uit.soort = Spoorsoort::Record;
        return uit;
    }
    // A name of another kind (a temporary of a trace) still gives its number.
    const qsizetype laatste = rest.lastIndexOf(u'.');
    if (laatste <= 0)
        return uit;
    uit.bestand = rest.left(laatste).toString();
    const QStringView soort = rest.mid(laatste + 1);
    if (soort == u"heel") {
        uit.soort = Spoorsoort::Heel;
    } else if (soort == u"vorige") {
        uit.soort = Spoorsoort::Vorige;
    } else if (uit.lengte = soort.toULongLong(&getal); getal) {
        uit.soort = Spoorsoort::Lengte;
    } else {
        uit.bestand.clear();
        uit.lengte = 0;
    }
    return uit;
}

uint32_t spoornummer(const QString& naam)
{
    return leesSpoornaam(naam).opdracht;
}

std::optional<std::pair<QString, uint64_t>> lengteVan(const QString& naam)
{
    const Spoornaam spoor = leesSpoornaam(naam);
    if (spoor.soort != Spoorsoort::Lengte)
        return std::nullopt;
    return std::pair{spoor.bestand, spoor.lengte};
}

Sporen leesSporen(const QString& map)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    Sporen uit;
    for (const ClsMapItem& item : diensten.zoekInMap(map, QStringLiteral("~*"), Mapvelden::ZonderAttributen)) {
        if (item.isMap)
            continue;
        if (item.naam == QStringView(Buitenmerk)) {
            uit.buitenmerk = true;
            continue;
        }
        const Spoornaam spoor = leesSpoornaam(item.naam);
        if (spoor.soort == Spoorsoort::Geen)
            continue;
        uit.namen.push_back(item.naam);
        uit.nummers.insert(spoor.opdracht);
        switch (spoor.soort) {
        case Spoorsoort::Heel:
            uit.schrijvers[spoor.bestand].insert(spoor.opdracht);
            break;
        case Spoorsoort::Vorige:
            uit.vorige[spoor.bestand][spoor.opdracht] = item.naam;
            break;
        case Spoorsoort::Lengte:
            uit.lengtes.push_back({spoor.bestand, spoor.opdracht, spoor.lengte});
            break;
        case Spoorsoort::Record: {
            QByteArray bytes;
            std::optional<Opdrachtspoor> record
                = diensten.leesAlles(map + u'/' + item.naam, bytes) ? leesSpoor(bytes) : std::nullopt;
            if (!record || record->opdracht != spoor.opdracht) {
                uit.beschadigd.push_back(item.naam);
                break;
            }
            for (const QString& bestand : record->bestanden)
                uit.schrijvers[bestand].insert(spoor.opdracht);
            uit.records.emplace(spoor.opdracht, std::move(*record));
            break;
        }
        case Spoorsoort::Geen:
            break;
        }
    }
    return uit;
}

uint32_t Sporen::laatsteSchrijver(const QString& bestand) const
{
    const auto s = schrijvers.find(bestand);
    return s == schrijvers.end() || s->second.empty() ? 0 : *s->second.rbegin();
}

std::vector<Ingekort> ingekort(const QString& map)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    std::vector<Ingekort> uit;
    const Sporen sporen = leesSporen(map);
    // After a write outside a command a journal may have been written anew or removed
    // without a trace. A kept record that does not read whole is named by the open of a
    // damaged folder.
    if (sporen.buitenmerk)
        return uit;
    std::vector<Ingekort> eisen;
    for (const Sporen::Lengte& l : sporen.lengtes)
        eisen.push_back({l.bestand, l.opdracht, l.lengte, 0});
    for (const auto& [nummer, record] : sporen.records)
        for (const Aanvulling& a : record.aanvullingen)
            eisen.push_back({a.naam, nummer, a.positie + uint64_t(a.bytes.size()), 0});
    // Per file the longest a command left it at that no later whole write undid.
    std::map<QString, Ingekort> langste;
    for (const Ingekort& e : eisen) {
        if (sporen.laatsteSchrijver(e.bestand) > e.opdracht)
            continue;
        const auto [plek, nieuw] = langste.try_emplace(e.bestand, e);
        if (!nieuw && e.lengte > plek->second.lengte)
            plek->second = e;
    }
    for (auto& [bestand, e] : langste) {
        const QString pad = map + u'/' + bestand;
        const std::optional<bool> daar = diensten.bestaatZeker(pad);
        // A file that cannot be asked about is not read either: its reader says so.
        const std::optional<uint64_t> grootte = daar && *daar ? diensten.grootte(pad) : std::optional<uint64_t>(0);
        if (!daar || !grootte || *grootte >= e.lengte)
            continue;
        e.nu = *grootte;
        uit.push_back(e);
    }
    return uit;
}

uint32_t hoogsteSpoor(const QString& map)
{
    uint32_t hoogste = 0;
    for (const ClsMapItem& item :
         Bestandsdiensten().zoekInMap(map, QString::fromUtf16(Spoorvoorvoegsel) + u'*', Mapvelden::ZonderAttributen))
        if (!item.isMap)
            hoogste = std::max(hoogste, leesSpoornaam(item.naam).opdracht);
    return hoogste;
}

bool merkBuitenOpdracht(const QString& bestand, bool flushVolgt)
{
    const QString schoon = QDir::cleanPath(mapVan(bestand));
    const std::lock_guard slot(sindsSlot);
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString pad = schoon + u'/' + QString::fromUtf16(Buitenmerk);
    // Asked each time: a folder removed and made anew under its name holds none.
    const std::optional<bool> daar = diensten.bestaatZeker(pad);
    if (!daar)
        return false;
    if (*daar && sindsBewaren().value(schoon).buitenBlijvend)
        return true;
    // One left by a session before is there already; its flush is not known.
    if (!*daar && !diensten.maakLeegBestand(pad)) {
        // In a folder that is not there no write is made either: its own failure says so.
        const int fout = diensten.laatsteFout();
        if (!diensten.isMap(schoon))
            return true;
        diensten.zetLaatsteFout(fout);
        return false;
    }
    if (flushVolgt)
        return true;
    if (!diensten.isVluchtig(schoon) && !diensten.flushMap(schoon))
        return false;
    sindsBewaren()[schoon].buitenBlijvend = true;
    return true;
}

void buitenmerkBlijvend(const QString& bestand)
{
    const std::lock_guard slot(sindsSlot);
    sindsBewaren()[QDir::cleanPath(mapVan(bestand))].buitenBlijvend = true;
}

bool ruimSporenOp(const QString& map)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    bool gelukt = true;
    {
        // Forgotten before it goes: a write after the save marks the folder anew, and its
        // commands keep versions anew.
        const std::lock_guard slot(sindsSlot);
        sindsBewaren().remove(QDir::cleanPath(map));
    }
    std::vector<QString> namen;
    for (const ClsMapItem& item : diensten.zoekInMap(map, QString::fromUtf16(Spoorvoorvoegsel) + u'*', Mapvelden::ZonderAttributen))
        if (!item.isMap)
            namen.push_back(item.naam);
    const auto verwijder = [&](const QString& naam) {
        const QString pad = map + u'/' + naam;
        // A save sets the folder's files read-only, a kept record among them.
        if (const std::optional<uint32_t> a = diensten.attributen(pad); a && (*a & Bestandsattribuut::AlleenLezen))
            diensten.zetAttributen(pad, Bestandsattribuut::Normaal);
        return diensten.verwijderBestand(pad);
    };
    for (const QString& naam : namen)
        gelukt = verwijder(naam) && gelukt;
    // A trace left over names a journal as it was before the save, perhaps folded in since:
    // the mark then stays, so that no open takes the journal for one cut back.
    if (gelukt && diensten.bestaatZeker(map + u'/' + QString::fromUtf16(Buitenmerk)).value_or(true))
        gelukt = verwijder(QString::fromUtf16(Buitenmerk));
    return gelukt;
}

std::optional<uint32_t> kenmerkVoor(const QString& pad, uint64_t positie)
{
    // The file's head (a journal's names the table it belongs to) and the bytes right before
    // the place: another file under the name, or the same one written anew, differs there.
    constexpr uint64_t Stuk = 32;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const int handle = diensten.open(pad, Openmodus::LezenDeelLezen, Linkregel::Weigeren);
    if (handle < 0)
        return std::nullopt;
    const uint64_t kop = std::min(Stuk, positie);
    const uint64_t staart = std::min(Stuk, positie);
    QByteArray bytes(qsizetype(kop + staart + 8), '\0');
    const bool gelezen = diensten.leesBij(handle, 0, bytes.data(), int64_t(kop)) == int64_t(kop)
        && diensten.leesBij(handle, positie - staart, bytes.data() + kop, int64_t(staart)) == int64_t(staart);
    diensten.sluit(handle);
    if (!gelezen)
        return std::nullopt;
    qToLittleEndian<uint64_t>(positie, bytes.data() + kop + staart);
    return afdruk(bytes.constData(), bytes.size());
}

bool vulAan(const QString& pad, uint64_t positie, const QByteArray& bytes, bool flush, bool terugBijFout)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const std::optional<uint32_t> attributen = diensten.attributen(pad);
    const std::optional<uint64_t> grootte = diensten.grootte(pad);
    if (!attributen || !grootte || *grootte < positie) {
        if (attributen && grootte)
            diensten.zetLaatsteFout(EINVAL);
        return false;
    }
    // A file kept read-only between saves takes the bytes all the same.
    if ((*attributen & Bestandsattribuut::AlleenLezen) != 0 && !diensten.zetAttributen(pad, Bestandsattribuut::Normaal))
        return false;
    const int handle = diensten.open(pad, Openmodus::LezenSchrijven, Linkregel::Weigeren);
    if (handle < 0)
        return false;
    bool gelukt = diensten.zoekPositie(handle, int64_t(positie))
        && diensten.schrijf(handle, bytes.constData(), bytes.size()) == bytes.size() && (!flush || diensten.flush(handle));
    const int fout = diensten.laatsteFout();
    // Bytes of a failed write, or flushed after all, must not stand where the caller takes
    // them as not written.
    if (!gelukt && terugBijFout)
        diensten.zetLengte(handle, positie);
    gelukt = diensten.sluit(handle) && gelukt;
    if (!gelukt && fout != 0)
        diensten.zetLaatsteFout(fout);
    return gelukt;
}

namespace {

std::mutex wachtendSlot;
QSet<QString>& wachtende()
{
    static QSet<QString> mappen;
    return mappen;
}
// How many folders wait: every use of a file asks, and nearly always none does.
std::atomic<int> aantalWachtend{0};

QString schoon(const QString& map)
{
    return QDir::cleanPath(map);
}

void vergeetWachtend(const QString& map)
{
    const std::lock_guard slot(wachtendSlot);
    if (wachtende().remove(schoon(map)))
        aantalWachtend.store(int(wachtende().size()), std::memory_order_release);
}

} // namespace

namespace {

// Makes a record's renames whose temporaries are still there and writes its appends into the
// files they were made for, then flushes the folder; false when a step failed.
bool pasToe(const QString& map, const Record& inhoud)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    bool gelukt = true;
    for (const auto& [van, naar] : inhoud.hernoemingen) {
        const QString bron = map + u'/' + van;
        const std::optional<bool> bronDaar = diensten.bestaatZeker(bron);
        if (!bronDaar || (*bronDaar && !diensten.hernoemOver(bron, map + u'/' + naar)))
            gelukt = false;
    }
    for (const Aanvulling& a : inhoud.aanvullingen) {
        // The same bytes at the same place once more; a file that is gone or shorter is
        // of a state the record no longer speaks of.
        const QString doel = map + u'/' + a.naam;
        const std::optional<bool> doelDaar = diensten.bestaatZeker(doel);
        // A size that cannot be read is no shorter file: the record waits, its append kept.
        const std::optional<uint64_t> lengte = doelDaar && *doelDaar ? diensten.grootte(doel) : std::optional<uint64_t>(0);
        if (!doelDaar || !lengte) {
            gelukt = false;
        } else if (*doelDaar && *lengte >= a.positie) {
            // Only into the file it was made for: one written anew under the name since
            // would take bytes of another state.
            const std::optional<uint32_t> kenmerk = a.kenmerk ? kenmerkVoor(doel, a.positie) : a.kenmerk;
            if (a.kenmerk && !kenmerk)
                gelukt = false;
            else if (kenmerk == a.kenmerk)
                gelukt = vulAan(doel, a.positie, a.bytes, true, false) && gelukt;
        }
    }
    return gelukt && diensten.flushMap(map);
}

// A command whose record was lost once its renames began (a file system check, a user who
// removed "~" files) left its kept record, which names the temporaries still to put in
// place: the command is completed from it, as from its record. A kept record whose
// temporaries are all gone is of a command done. False when a check or a step failed.
bool voltooiBewaarde(const QString& map)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString patroon = QString::fromUtf16(Spoorvoorvoegsel) + QStringLiteral("*.vastlegging");
    for (const ClsMapItem& item : diensten.zoekInMap(map, patroon, Mapvelden::ZonderAttributen)) {
        if (item.isMap || leesSpoornaam(item.naam).soort != Spoorsoort::Record)
            continue;
        QByteArray bytes;
        // One that does not read whole is named by the open of a damaged folder.
        const std::optional<Record> inhoud = diensten.leesAlles(map + u'/' + item.naam, bytes) ? lees(bytes) : std::nullopt;
        if (!inhoud)
            continue;
        bool onaf = false;
        for (const auto& [van, naar] : inhoud->hernoemingen) {
            (void)naar;
            const std::optional<bool> daar = diensten.bestaatZeker(map + u'/' + van);
            if (!daar)
                return false;
            onaf = onaf || *daar;
        }
        if (!onaf)
            continue;
        if (!pasToe(map, *inhoud))
            return false;
    }
    return true;
}

} // namespace

bool voltooi(const QString& map)
{
    // A damaged record set aside is no record completed: the folder is not as a change left it.
    QString opzij;
    return voltooi(map, opzij) && opzij.isEmpty();
}

bool voltooi(const QString& map, QString& opzij)
{
    opzij.clear();
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString record = map + u'/' + QString::fromUtf16(Bestandsnaam);
    // What a crash left of the record's own crash-safe write: never in place, so nothing.
    ClsVeiligBestand::VerwijderResten(record);
    // A check that fails is no "absent": the record or a temporary file it names would be
    // passed over, and the reeks left half in place.
    const std::optional<bool> daar = diensten.bestaatZeker(record);
    if (!daar)
        return false;
    if (!*daar) {
        if (!voltooiBewaarde(map))
            return false;
        vergeetWachtend(map);
        return true;
    }
    QByteArray bytes;
    if (!diensten.leesAlles(record, bytes))
        return false;
    const std::optional<Record> inhoud = lees(bytes);
    if (!inhoud) {
        // Its own write is crash-safe: a record in place that is not whole was damaged after,
        // perhaps once part of it was applied. It is kept as evidence, set aside, never
        // removed; the caller says so and does not take the folder up as it stands.
        const QString basis = record + QStringLiteral(".beschadigd");
        QString naar = basis;
        for (int n = 2; diensten.bestaatZeker(naar).value_or(true) && n < 1000; ++n)
            naar = basis + QString::number(n);
        if (!diensten.hernoem(record, naar) || !diensten.flushMap(map))
            return false;
        opzij = naar;
        vergeetWachtend(map);
        return true;
    }
    bool gelukt = pasToe(map, *inhoud);
    // Applied. A save that set the folder's files read-only may have taken the record with them.
    if (const std::optional<uint32_t> a = diensten.attributen(record); gelukt && a && (*a & Bestandsattribuut::AlleenLezen))
        gelukt = diensten.zetAttributen(record, Bestandsattribuut::Normaal);
    // A command's record stays as its trace until the next save.
    const auto opruimen = [&] {
        if (inhoud->opdracht == 0)
            return diensten.verwijderBestand(record);
        // Its kept name, made beside it before the renames, is the same file: a rename onto
        // it would change nothing.
        const QString bewaard = map + u'/' + bewaardeNaam(inhoud->opdracht);
        const std::optional<ClsBestandsidentiteit> van = diensten.identiteit(record, Linkregel::Weigeren);
        const std::optional<ClsBestandsidentiteit> naar = diensten.identiteit(bewaard, Linkregel::Weigeren);
        return van && naar && van->isZelfde(*naar) ? diensten.verwijderBestand(record) : diensten.hernoemOver(record, bewaard);
    };
    if (!(gelukt && opruimen() && diensten.flushMap(map)))
        return false;
    vergeetWachtend(map);
    return true;
}

void noteerWachtend(const QString& map)
{
    const std::lock_guard slot(wachtendSlot);
    wachtende().insert(schoon(map));
    aantalWachtend.store(int(wachtende().size()), std::memory_order_release);
}

bool wacht(const QString& map)
{
    if (aantalWachtend.load(std::memory_order_acquire) == 0)
        return false;
    const std::lock_guard slot(wachtendSlot);
    return wachtende().contains(schoon(map));
}

bool bewaakMap(const QString& map)
{
    if (!wacht(map))
        return true;
    // Readers on several threads may meet the record at once: one completes it, the others
    // then find nothing waiting.
    static std::mutex voltooiSlot;
    const std::lock_guard slot(voltooiSlot);
    return !wacht(map) || voltooi(schoon(map));
}

bool bewaak(const QString& pad)
{
    return aantalWachtend.load(std::memory_order_acquire) == 0 || bewaakMap(mapVan(pad));
}

QString geweigerdTekst(const QString& pad, int fout)
{
    return QStringLiteral("een eerdere wijziging in de map ") + mapVan(pad)
        + QStringLiteral(" staat nog niet op haar plaats; de schijf gaf een fout (") + Bestandsdiensten().foutTekst(fout)
        + QStringLiteral(")");
}

}
