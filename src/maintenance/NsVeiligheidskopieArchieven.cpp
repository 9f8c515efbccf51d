/*
 * Builds the names of a tree's backup archives and deletes the oldest ones beyond a given number.
 * The deletion finds candidates with a wildcard, puts each through the stricter name test, sorts
 * the rest by time of change and removes from the old end. No state is kept between calls: the
 * folder is read anew each time.
 */
#include "maintenance/NsVeiligheidskopieArchieven.h"

#include "platform/ClsBestandsdiensten.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"

#include <algorithm>
#include <vector>

namespace NsVeiligheidskopieArchieven {

QString ArchiefnaamBijSluiten(const QString& backupmap, const QString& stamboomnaam, const QDateTime& moment)
{
    // The moment goes no finer than the minute, so two calls within one minute give the same name.
    return backupmap + stamboomnaam + QLatin1Char('_') + moment.toString(QStringLiteral("yyyyMMddHHmm")) +
           QStringLiteral(".ksx");
}

bool IsArchiefVanStamboom(const QString& bestandsnaam, const QString& stamboomnaam)
{
    if (!bestandsnaam.endsWith(QStringLiteral(".ksx"), Qt::CaseInsensitive))
        return false;
    // The tree name may hold a "_" itself, so the last one separates. "oost_west_202401021530.ksx"
    // gives "oost_west" and is refused for the tree "oost", though the wildcard "oost_*.ksx" finds
    // it.
    const qsizetype streep = bestandsnaam.lastIndexOf(QLatin1Char('_'));
    return streep >= 0 && bestandsnaam.left(streep).compare(stamboomnaam, Qt::CaseInsensitive) == 0;
}

int BackupArchievenLijst(const QString& map, const QString& stamboomnaam, int32_t teBewaren, const QString& behouden)
{
    if (teBewaren < 0 || map.isEmpty() || stamboomnaam.isEmpty())
        return 0;
    const QString basis = map.endsWith(QLatin1Char('/')) ? map : map + QLatin1Char('/');
    const QString behoudenNaam = behouden.isEmpty() ? QString() : BestandsnaamUitPad(behouden);
    std::vector<ClsMapItem> archieven;
    for (const ClsMapItem& item : Bestandsdiensten().zoekInMap(basis, stamboomnaam + QStringLiteral("_*.ksx"))) {
        // behouden is left out before the counting, so it comes on top of teBewaren.
        if (item.isMap || item.isSymbolischeLink || item.naam == behoudenNaam)
            continue;
        if (IsArchiefVanStamboom(item.naam, stamboomnaam))
            archieven.push_back(item);
    }
    // Also keeps the unsigned subtraction below from wrapping round.
    if (archieven.size() <= static_cast<size_t>(teBewaren))
        return 0;
    std::sort(archieven.begin(), archieven.end(),
              [](const ClsMapItem& a, const ClsMapItem& b) { return a.gewijzigd < b.gewijzigd; });
    // With 5 archives and teBewaren 3, the 2 oldest go. One that cannot be deleted is not counted,
    // and no newer one goes in its place.
    const size_t weg = archieven.size() - static_cast<size_t>(teBewaren);
    int verwijderd = 0;
    for (size_t i = 0; i < weg; ++i)
        if (VerwijderBestand(basis + archieven[i].naam)) {
            ClsLog::Instantie().Schrijf(QStringLiteral("Oude veiligheidskopie verwijderd: ") + basis + archieven[i].naam);
            ++verwijderd;
        }
    return verwijderd;
}

} // namespace NsVeiligheidskopieArchieven
