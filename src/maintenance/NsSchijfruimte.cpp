/*
 * Answers questions about disk room and about which file system a path lies on. The path questions
 * rest on apparaatVan, which climbs to the nearest existing folder, so they also work for a folder
 * still to be made.
 */
#include "maintenance/NsSchijfruimte.h"

#include "platform/ClsBestandsdiensten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <sys/stat.h>

namespace {

// The device of the path, or of its nearest existing parent.
std::optional<dev_t> apparaatVan(const QString& pad, QString* bestaand = nullptr)
{
    QString p = QDir::cleanPath(QFileInfo(QString(pad).replace(QLatin1Char('\\'), QLatin1Char('/'))).absoluteFilePath());
    for (;;) {
        if (const std::optional<ClsBestandsidentiteit> st = Bestandsdiensten().identiteit(p)) {
            if (bestaand)
                *bestaand = p;
            return static_cast<dev_t>(st->apparaat);
        }
        const QString ouder = QFileInfo(p).path();
        // The root is its own parent; without this test the climb would never end.
        if (ouder == p)
            return std::nullopt;
        p = ouder;
    }
}

} // namespace

namespace NsSchijfruimte {

int64_t BenodigdeRuimte(int64_t bytes)
{
    // The minimum holds up to 2.5 MiB: 1 MiB asks for 5 MiB, 3 MiB for 6.
    return std::max<int64_t>(2 * bytes, MinimaleRuimte);
}

QString BenodigdeMegabytes(int64_t bytes)
{
    const float benodigd = static_cast<float>(BenodigdeRuimte(bytes));
    return QString::number(static_cast<double>(benodigd) / 1048576.0, 'f', 0);
}

bool ZelfdeSchijf(const QString& a, const QString& b)
{
    const std::optional<dev_t> da = apparaatVan(a);
    const std::optional<dev_t> db = apparaatVan(b);
    return da && db && *da == *db;
}

QString Koppelpunt(const QString& map)
{
    QString p;
    const std::optional<dev_t> apparaat = apparaatVan(map, &p);
    if (!apparaat)
        return QStringLiteral("/");
    for (;;) {
        const QString ouder = QFileInfo(p).path();
        if (ouder == p)
            return p;
        const std::optional<dev_t> d = apparaatVan(ouder);
        // The last folder on the same device is the mount point; a parent that cannot be examined
        // also ends the climb.
        if (!d || *d != *apparaat)
            return p;
        p = ouder;
    }
}

} // namespace NsSchijfruimte
