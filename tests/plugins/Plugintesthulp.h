#pragma once
// A plug-in folder with an installed plug-in "Stamboomkaart" 1.0 and a package of version
// 2.0, for the installation tests; and the program log read back.

#include "platform/ZipTesthulp.h"
#include "util/ClsLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

inline bool SchrijfBestand(const QString& pad, const QByteArray& inhoud)
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    return f.open(QIODevice::WriteOnly) && f.write(inhoud) == inhoud.size();
}

inline QByteArray LeesBestand(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets the Unix mode bits stored with entry naam in the central directory.
inline bool ZetUnixModus(const QString& pad, const QString& naam, quint32 modus)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray data = f.readAll();
    const QByteArray n = naam.toUtf8();
    for (qsizetype p = data.indexOf(n); p >= 0; p = data.indexOf(n, p + 1)) {
        if (p >= 46 && data.mid(p - 46, 4) == QByteArray("PK\x01\x02", 4)) {
            data[p - 46 + 5] = 3;   // made on Unix
            qToLittleEndian<quint32>(modus << 16, data.data() + p - 46 + 38);
            f.seek(0);
            return f.write(data) == data.size();
        }
    }
    return false;
}

class Pluginmapfixture {
public:
    Pluginmapfixture()
    {
        pluginmap = m_map.filePath(QStringLiteral("plugins")) + u'/';
        doel = pluginmap + QStringLiteral("Stamboomkaart");
        SchrijfBestand(doel + QStringLiteral("/Stamboomkaart.kplg"), "pluginname=Stamboomkaart\nversion=1.0\n");
        SchrijfBestand(doel + QStringLiteral("/oud.txt"), "oud");
        SchrijfBestand(doel + QStringLiteral("/eigen.cfg"), "mijn instelling");
        pakket = m_map.filePath(QStringLiteral("Stamboomkaart.kplg"));
        SchrijfTestarchief(pakket, {{QStringLiteral("Stamboomkaart.kplg"), "pluginname=Stamboomkaart\nversion=2.0\n"},
                                    {QStringLiteral("nieuw.txt"), "nieuw"},
                                    {QStringLiteral("sub/deel.txt"), "deel"}});
        ClsLog::Instantie().Sluit();
        ClsLog::Instantie().Open(m_map.filePath(QStringLiteral("log")));
    }
    ~Pluginmapfixture() { ClsLog::Instantie().Sluit(); }

    QString pad(const QString& naam) const { return m_map.filePath(naam); }

    // The old version as it was, nothing of the new one.
    bool oudHeel() const
    {
        return LeesBestand(doel + QStringLiteral("/oud.txt")) == "oud"
               && LeesBestand(doel + QStringLiteral("/eigen.cfg")) == "mijn instelling"
               && LeesBestand(doel + QStringLiteral("/Stamboomkaart.kplg")).contains("version=1.0")
               && !QFileInfo::exists(doel + QStringLiteral("/nieuw.txt")) && !QFileInfo::exists(doel + QStringLiteral("/sub"));
    }
    // The new version whole, with the user's own settings kept.
    bool nieuwHeel() const
    {
        return LeesBestand(doel + QStringLiteral("/nieuw.txt")) == "nieuw"
               && LeesBestand(doel + QStringLiteral("/sub/deel.txt")) == "deel"
               && LeesBestand(doel + QStringLiteral("/eigen.cfg")) == "mijn instelling"
               && LeesBestand(doel + QStringLiteral("/Stamboomkaart.kplg")).contains("version=2.0")
               && !QFileInfo::exists(doel + QStringLiteral("/oud.txt"));
    }
    // What lies in the plug-in folder: only the plug-in, no staging or old copy left over.
    QStringList inhoudPluginmap() const
    {
        return QDir(pluginmap).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    }
    QString log() const
    {
        ClsLog::Instantie().Sluit();
        const QByteArray data = LeesBestand(m_map.filePath(QStringLiteral("log.log")));
        ClsLog::Instantie().Open(m_map.filePath(QStringLiteral("log")));
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()), data.size() / 2);
    }

    QString pluginmap;
    QString doel;
    QString pakket;

private:
    QTemporaryDir m_map;
};
