#include "templates/NsSjabloonPaden.h"

#include "platform/ClsBestandsdiensten.h"
#include "util/Bestandsbewerkingen.h"
#include "templates/ClsSjabloonPadcontrole.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

QString NsSjabloonPaden::MetSlashes(const QString& pad)
{
    QString uit = pad;
    uit.replace(u'\\', u'/');
    return uit;
}

QString NsSjabloonPaden::UitSjabloon(const QString& tekst)
{
    if (!tekst.startsWith(u'/'))
        return MetSlashes(tekst);
    if (!tekst.contains(u'\\'))
        return tekst;
    // What is written with "/" up to its last one is in this system's form (a folder the
    // template took from _FILEPATH, one the wizard wrote), and so is a longer beginning, up to
    // a separator of either kind, that is a folder as written; the rest is the template's.
    qsizetype vast = tekst.lastIndexOf(u'/') + 1;
    for (qsizetype eind = tekst.size(); eind > vast; --eind) {
        if (eind < tekst.size() && tekst[eind] != u'/' && tekst[eind] != u'\\')
            continue;
        if (Bestandsdiensten().isMap(tekst.left(eind))) {
            vast = eind;
            break;
        }
    }
    return tekst.left(vast) + MetSlashes(tekst.mid(vast));
}

QString NsSjabloonPaden::Onder(const QString& map, const QString& deel)
{
    const QString rest = MetSlashes(deel);
    if (map.isEmpty())
        return rest;
    return map.endsWith(u'/') || rest.startsWith(u'/') ? map + rest : map + u'/' + rest;
}

namespace {

// Whether pad is absolute and already in the form the cleaning gives, but perhaps for a
// closing "/": no empty, "." or ".." part. A run checks the same clean paths of
// its output folder many times.
bool isSchoonAbsoluut(QStringView pad)
{
    if (pad.isEmpty() || pad.front() != u'/')
        return false;
    qsizetype begin = 1;
    for (qsizetype i = 1; i <= pad.size(); ++i) {
        if (i < pad.size() && pad[i] != u'/')
            continue;
        const QStringView deel = pad.sliced(begin, i - begin);
        if (deel == u"." || deel == u".." || (deel.isEmpty() && i < pad.size()))
            return false;
        begin = i + 1;
    }
    return true;
}

}

QString NsSjabloonPaden::Absoluut(const QString& pad, const QString& basis)
{
    if (isSchoonAbsoluut(pad))
        return pad.size() > 1 && pad.endsWith(u'/') ? pad.chopped(1) : pad;
    if (pad.isEmpty())
        return {};
    const QString slashes = pad.startsWith(u'/') ? pad : MetSlashes(pad);
    for (const QStringView deel : QStringView(slashes).split(u'/', Qt::SkipEmptyParts))
        if (deel == u"..")
            return {};
    const QString absoluut = slashes.startsWith(u'/')
        ? slashes
        : (basis.isEmpty() ? QDir::currentPath() : basis) + u'/' + slashes;
    if (!QDir::isAbsolutePath(absoluut))
        return {};
    return QDir::cleanPath(absoluut);
}

QString NsSjabloonPaden::Opgelost(const QString& pad, const QString& basis)
{
    const QString absoluut = Absoluut(pad, basis);
    if (absoluut.isEmpty())
        return {};
    // The deepest part that exists is resolved with its links; the rest cannot be a link yet.
    QString bestaand = absoluut;
    QString rest;
    while (!Bestandsdiensten().bestaat(bestaand) && !Bestandsdiensten().isSymbolischeLink(bestaand)) {
        const qsizetype scheiding = bestaand.lastIndexOf(u'/');
        if (scheiding <= 0)
            return {};
        rest = bestaand.mid(scheiding) + rest;
        bestaand = bestaand.left(scheiding);
    }
    const QString canoniek = Bestandsdiensten().echtPad(bestaand);
    if (canoniek.isEmpty())
        return {};
    return canoniek + rest;
}

bool NsSjabloonPaden::LigtBinnen(const QString& pad, const QStringList& mappen, const QString& basis)
{
    return ClsSjabloonPadcontrole().LigtBinnen(pad, mappen, basis);
}

QStringList NsSjabloonPaden::PadAliassen(const QString& tekst, const QString& doelmap, const MateriaalMappen& mappen,
                                         QStringList* gekopieerd)
{
    struct Alias {
        QString naam;
        QString map;
    };
    const Alias aliassen[] = {
        {u"$MATERIAAL"_s, mappen.materiaal},       {u"$AliasKestrum1map"_s, mappen.alias[0]},
        {u"$AliasKestrum2map"_s, mappen.alias[1]}, {u"$AliasKestrum3map"_s, mappen.alias[2]},
        {u"$AliasKestrum4map"_s, mappen.alias[3]},
    };
    struct Bron {
        QString map;
        QString pad;     // as the message names it
        QString bestand;
    };
    std::vector<Bron> bronnen;
    if (!tekst.isEmpty()) {
        for (const Alias& alias : aliassen) {
            for (qsizetype i = tekst.indexOf(alias.naam); i >= 0; i = tekst.indexOf(alias.naam, i)) {
                i += alias.naam.size();
                const qsizetype aanhalingsteken = tekst.indexOf(u'"', i);
                if (aanhalingsteken >= 0)
                    bronnen.push_back({alias.map, alias.map + u'/' + tekst.mid(i, aanhalingsteken - i),
                                       Onder(alias.map, tekst.mid(i, aanhalingsteken - i))});
            }
        }
    }
    QStringList geweigerd;
    for (const Bron& bron : bronnen) {
        if (bron.map.isEmpty() || !LigtBinnen(bron.bestand, {bron.map})) {
            geweigerd.append(bron.pad);
            continue;
        }
        const QString naam = QFileInfo(bron.bestand).fileName();
        if (naam.isEmpty())
            continue;
        const QString doel = Onder(doelmap, naam);
        Bestandsdiensten().kopieerBestand(Opgelost(bron.bestand), doel, true);
        // A target kept from an earlier run is what this run publishes as well.
        if (gekopieerd && IsBestand(doel) && !gekopieerd->contains(doel))
            gekopieerd->append(doel);
    }
    return geweigerd;
}
