/*
 * Creates, checks and deletes the numbered job folders on disk. Creation and deletion both work on
 * cleaned paths; deletion must first pass the containment check and then a look at the folder's
 * own entry before the tree walk starts. A folder that cannot be made ends in an exception, one
 * that cannot be removed in false.
 */
#include "reports/Nsrapportmap.h"

#include "platform/ClsBestandsdiensten.h"
#include "util/ClsLog.h"
#include "util/SorterenZoekenNummeren.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <ftw.h>
#include <stdexcept>

namespace Nsrapportmap {

namespace {

QString schoon(const QString& pad)
{
    // The folders are the system's: a backslash is part of a name.
    return QDir::cleanPath(pad);
}

// Folders of thousands of report files go in one walk, without a check per file.
int verwijderItem(const char* pad, const struct stat*, int, struct FTW*)
{
    // Any non-zero result stops nftw, so the first item that cannot be removed ends the walk and
    // leaves the rest in place.
    return ::remove(pad) == 0 ? 0 : -1;
}

} // namespace

QString MaakJobmap(const QString& basis)
{
    const QString map = schoon(basis);
    if (map.isEmpty() || !Bestandsdiensten().maakMap(map))
        throw std::runtime_error(("Map kan niet worden gemaakt: " + map).toStdString());
    // A few thousand taken numbers in a row mean something else is wrong.
    for (int poging = 0; poging < 10000; ++poging) {
        const QString job = map + QLatin1Char('/') + QString::number(NextUniqueNumber64());
        ClsBestandsdiensten& diensten = Bestandsdiensten();
        if (diensten.maakPriveMap(job))
            return job + QLatin1Char('/');
        // EEXIST means the number is taken and the loop draws the next one; any other error ends
        // the attempts at once.
        if (const int fout = diensten.laatsteFout(); fout != EEXIST)
            throw std::runtime_error(("Map kan niet worden gemaakt: " + job + ": " + diensten.foutTekst(fout)).toStdString());
    }
    throw std::runtime_error(("Geen vrije map in " + map).toStdString());
}

bool LigtStriktBinnen(const QString& map, const QString& basis)
{
    const QString m = schoon(map);
    const QString b = schoon(basis);
    if (m.isEmpty() || b.isEmpty() || QDir::isRelativePath(m) || QDir::isRelativePath(b))
        return false;
    // The slash keeps out a sibling with the same beginning: for basis /uit, /uit/12 passes and
    // /uitvoer/12 does not. The root already ends in one.
    const QString voorvoegsel = b.endsWith(QLatin1Char('/')) ? b : b + QLatin1Char('/');
    return m.startsWith(voorvoegsel) && m.size() > voorvoegsel.size();
}

bool VerwijderJobmap(const QString& map, const QString& basis)
{
    if (!LigtStriktBinnen(map, basis)) {
        ClsLog::Instantie().Fout("Map niet verwijderd, niet binnen " + basis + ": " + map);
        return false;
    }
    const QString pad = schoon(map);
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const std::optional<ClsBestandsidentiteit> info = diensten.identiteit(pad, Linkregel::Weigeren);
    // A folder that is already gone counts as removed.
    if (!info)
        return diensten.laatsteFout() == ENOENT;
    if (!info->isMap) {
        ClsLog::Instantie().Fout("Map niet verwijderd, geen map: " + map);
        return false;
    }
    // FTW_DEPTH visits the contents before their folder, since remove takes only empty folders;
    // FTW_PHYS reports links themselves instead of walking into their targets.
    if (::nftw(QFile::encodeName(pad).constData(), verwijderItem, 16, FTW_DEPTH | FTW_PHYS) != 0) {
        ClsLog::Instantie().Fout("Map niet volledig verwijderd: " + map);
        return false;
    }
    return true;
}

} // namespace Nsrapportmap
