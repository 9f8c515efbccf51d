#pragma once
// Archives for tests: written with the program's ZIP class from (name, content) pairs, and
// damaged on purpose (an entry's declared size made smaller, the file cut short).

#include "platform/ClsZipArchief.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtEndian>

#include <utility>
#include <vector>

using ZipInhoud = std::vector<std::pair<QString, QByteArray>>;

// Writes the archive at pad; the entries are stored under their names exactly as given.
inline bool SchrijfTestarchief(const QString& pad, const ZipInhoud& inhoud)
{
    QTemporaryDir bronnen;
    ClsZipArchief zip;
    if (!zip.openSchrijven(pad)) {
        qWarning("%s", qPrintable(zip.foutTekst()));
        return false;
    }
    int n = 0;
    for (const auto& [naam, data] : inhoud) {
        const QString bron = bronnen.filePath(QString::number(n++));
        QFile f(bron);
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
            return false;
        f.close();
        if (!zip.voegBestandToe(bron, naam)) {
            qWarning("%s", qPrintable(zip.foutTekst()));
            return false;
        }
    }
    if (!zip.sluit()) {
        qWarning("%s", qPrintable(zip.foutTekst()));
        return false;
    }
    return true;
}

// Sets the declared uncompressed size of the entry naam in both its local and its central
// header, so that the entry holds more (or less) than the directory says.
inline bool ZetOpgegevenGrootte(const QString& pad, const QString& naam, quint32 grootte)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray data = f.readAll();
    const QByteArray n = naam.toUtf8();
    int gevonden = 0;
    for (qsizetype p = data.indexOf(n); p >= 0; p = data.indexOf(n, p + 1)) {
        // Local header: name at 30, size at 22. Central header: name at 46, size at 24.
        if (p >= 30 && data.mid(p - 30, 4) == QByteArray("PK\x03\x04", 4)) {
            qToLittleEndian<quint32>(grootte, data.data() + p - 30 + 22);
            ++gevonden;
        } else if (p >= 46 && data.mid(p - 46, 4) == QByteArray("PK\x01\x02", 4)) {
            qToLittleEndian<quint32>(grootte, data.data() + p - 46 + 24);
            ++gevonden;
        }
    }
    f.seek(0);
    return gevonden == 2 && f.write(data) == data.size();
}

// Changes the CRC that the local and the central header of the entry naam give, so that the
// entry reads through to a CRC error.
inline bool BeschadigCrc(const QString& pad, const QString& naam)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray data = f.readAll();
    const QByteArray n = naam.toUtf8();
    int gevonden = 0;
    for (qsizetype p = data.indexOf(n); p >= 0; p = data.indexOf(n, p + 1)) {
        // Local header: name at 30, CRC at 14. Central header: name at 46, CRC at 16.
        if (p >= 30 && data.mid(p - 30, 4) == QByteArray("PK\x03\x04", 4)) {
            data[p - 30 + 14] = char(data[p - 30 + 14] ^ 0x5a);
            ++gevonden;
        } else if (p >= 46 && data.mid(p - 46, 4) == QByteArray("PK\x01\x02", 4)) {
            data[p - 46 + 16] = char(data[p - 46 + 16] ^ 0x5a);
            ++gevonden;
        }
    }
    f.seek(0);
    return gevonden == 2 && f.write(data) == data.size();
}

inline bool KortBestandIn(const QString& pad, qsizetype lengte)
{
    QFile f(pad);
    return f.resize(lengte);
}
