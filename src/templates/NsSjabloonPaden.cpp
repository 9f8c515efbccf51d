#include "templates/NsSjabloonPaden.h"

#include "platform/ClsBestandsdiensten.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

QString NsSjabloonPaden::MetSlashes(const QString& pad)
{
    QString uit = pad;
    uit.replace(u'\\', u'/');
    return uit;
}

QString NsSjabloonPaden::Opgelost(const QString& pad, const QString& basis)
{
    const QString slashes = MetSlashes(pad);
    if (slashes.isEmpty())
        return {};
    const QStringList delen = slashes.split(u'/', Qt::SkipEmptyParts);
    if (delen.contains(u".."_s))
        return {};
    QString absoluut = QDir::isAbsolutePath(slashes)
        ? slashes
        : (basis.isEmpty() ? QDir::currentPath() : MetSlashes(basis)) + u'/' + slashes;
    if (!QDir::isAbsolutePath(absoluut))
        return {};
    absoluut = QDir::cleanPath(absoluut);
    // The deepest part that exists is resolved with its links; the rest cannot be a link yet.
    QString bestaand = absoluut;
    QString rest;
    while (!QFileInfo::exists(bestaand) && !QFileInfo(bestaand).isSymLink()) {
        const qsizetype scheiding = bestaand.lastIndexOf(u'/');
        if (scheiding <= 0)
            return {};
        rest = bestaand.mid(scheiding) + rest;
        bestaand = bestaand.left(scheiding);
    }
    const QString canoniek = QFileInfo(bestaand).canonicalFilePath();
    if (canoniek.isEmpty())
        return {};
    return canoniek + rest;
}

bool NsSjabloonPaden::LigtBinnen(const QString& pad, const QStringList& mappen, const QString& basis)
{
    const QString opgelost = Opgelost(pad, basis);
    if (opgelost.isEmpty())
        return false;
    for (const QString& map : mappen) {
        const QString m = map.isEmpty() ? QString() : Opgelost(map);
        if (m.isEmpty())
            continue;
        if (opgelost == m || opgelost.startsWith(m.endsWith(u'/') ? m : m + u'/'))
            return true;
    }
    return false;
}

QStringList NsSjabloonPaden::PadAliassen(const QString& tekst, const QString& doelmap, const MateriaalMappen& mappen)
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
        QString pad;
    };
    std::vector<Bron> bronnen;
    if (!tekst.isEmpty()) {
        for (const Alias& alias : aliassen) {
            for (qsizetype i = tekst.indexOf(alias.naam); i >= 0; i = tekst.indexOf(alias.naam, i)) {
                i += alias.naam.size();
                const qsizetype aanhalingsteken = tekst.indexOf(u'"', i);
                if (aanhalingsteken >= 0)
                    bronnen.push_back({alias.map, MetSlashes(alias.map) + u'/' + tekst.mid(i, aanhalingsteken - i)});
            }
        }
    }
    QStringList geweigerd;
    for (const Bron& bron : bronnen) {
        if (bron.map.isEmpty() || !LigtBinnen(bron.pad, {bron.map})) {
            geweigerd.append(bron.pad);
            continue;
        }
        const QString naam = QFileInfo(MetSlashes(bron.pad)).fileName();
        if (naam.isEmpty())
            continue;
        Bestandsdiensten().kopieerBestand(Opgelost(bron.pad), MetSlashes(doelmap) + u'/' + naam, true);
    }
    return geweigerd;
}
