/*
 * Answers questions about the system, the program's place on disk and its settings files. Nothing
 * is remembered between calls: the folder is listed and SimulateXP is read each time, so a change
 * shows at the next call.
 */
#include "util/Systeeminformatie.h"

#include "platform/ClsBestandsdiensten.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Nskestrumfolder.h"

#include <QSysInfo>

namespace {

bool isSysteemmap(const QString& map)
{
    // The closing slash keeps a folder such as "/optie/" from matching "/opt/". Of "/var/" only
    // the "lib" branch counts as a system folder.
    static const QString systeemmappen[] = {
        QStringLiteral("/usr/"),  QStringLiteral("/opt/"),   QStringLiteral("/bin/"),
        QStringLiteral("/sbin/"), QStringLiteral("/lib/"),   QStringLiteral("/lib32/"),
        QStringLiteral("/lib64/"), QStringLiteral("/libx32/"), QStringLiteral("/etc/"),
        QStringLiteral("/boot/"), QStringLiteral("/snap/"),  QStringLiteral("/var/lib/"),
    };
    // Compared whole, since as a prefix the root would match every absolute path.
    if (map == u"/")
        return true;
    for (const QString& systeemmap : systeemmappen)
        if (map.startsWith(systeemmap))
            return true;
    return false;
}

} // namespace

bool PointInRect(const QPoint& punt, const QRect& rechthoek)
{
    return PointInRect(punt.x(), punt.y(), rechthoek);
}

bool PointInRect(int x, int y, const QRect& rechthoek)
{
    // QRect's right() is left + width - 1: left 10 and width 5 accept x from 10 to 14. An empty
    // rectangle contains no point.
    return rechthoek.left() <= x && x <= rechthoek.right() && rechthoek.top() <= y && y <= rechthoek.bottom();
}

QString WindowsVersionName()
{
    if (SimulateXP)
        return QStringLiteral("Windows XP");
    const QString naam = QSysInfo::prettyProductName();
    return naam.isEmpty() ? QStringLiteral("Onbekend") : naam;
}

bool IsOutsideProgramFiles(const QString& pad, QString& map)
{
    const QString programmamap = MapUitPad(pad);
    // Filled in whatever the answer is. The test below uses the form with the slash, which the
    // prefixes need.
    map = PadZonderSlash(programmamap);
    return !isSysteemmap(programmamap);
}

int CountIniFiles()
{
    return CountIniFilesIn(Nskestrumfolder::ProgramFolder());
}

int CountIniFilesIn(const QString& map)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    int aantal = 0;
    for (const ClsMapItem& item : diensten.zoekInMap(map, QStringLiteral("*"))) {
        // Hidden files are not counted, nor folders, also behind a link.
        if (item.isMap || item.naam.startsWith(u'.') || !item.naam.endsWith(u".ini", Qt::CaseInsensitive))
            continue;
        // Only a link costs this extra look at the disk. The separator is added when map comes
        // without one.
        if (item.isSymbolischeLink && diensten.isMap(map.endsWith(u'/') ? map + item.naam : map + u'/' + item.naam))
            continue;
        ++aantal;
    }
    return aantal;
}
