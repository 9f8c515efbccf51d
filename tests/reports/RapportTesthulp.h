#pragma once
// Helpers for the report tests: the report output folder in a temporary folder, the
// report settings as the preferences give them by default, the file read back as UTF-8,
// and the opener of the preview recorded instead of shown.

#include "reports/ClsRapportIntern.h"
#include "settings/Nsinstellingen.h"
#include "util/Nskestrumfolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace Rapporttest {

class Rapportomgeving {
public:
    Rapportomgeving()
        : m_vorigeMap(Nskestrumfolder::Instelling(Nskestrumfolder::Mapinstelling::ReportOutput)),
          m_vorigeOpener(vervangDienst(&ClsDiensten::voorbeeldopener,
                                       [this](const QString& pad, const QString& jobmap, const QString& titel) {
                                           getoond.emplace_back(pad, jobmap);
                                           titels.push_back(titel);
                                       }))
    {
        Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::ReportOutput, uitvoermap());
        Nsinstellingen::PreferencesReport.Font = QStringLiteral("Verdana");
        Nsinstellingen::PreferencesReport.FontSize = 10;
        Nsinstellingen::PreferencesUser.Name.clear();
    }
    ~Rapportomgeving()
    {
        vervangDienst(&ClsDiensten::voorbeeldopener, m_vorigeOpener);
        Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::ReportOutput, m_vorigeMap);
    }
    Rapportomgeving(const Rapportomgeving&) = delete;
    Rapportomgeving& operator=(const Rapportomgeving&) = delete;

    QString uitvoermap() const { return m_map.filePath(QStringLiteral("Rapportuitvoer")) + u'/'; }
    QString bestand(const QString& naam) const { return m_map.filePath(naam); }

    // Path and job folder of every preview asked for.
    std::vector<std::pair<QString, QString>> getoond;
    std::vector<QString> titels;   // of the shown reports, in order

private:
    QTemporaryDir m_map;
    QString m_vorigeMap;
    Voorbeeldopener m_vorigeOpener;
};

inline QByteArray leesBytes(const QString& pad)
{
    QFile bestand(pad);
    return bestand.open(QIODevice::ReadOnly) ? bestand.readAll() : QByteArray();
}

inline QString lees(const QString& pad)
{
    return QString::fromUtf8(leesBytes(pad));
}

// The document between "<body>" and the footer.
inline QString romp(const QString& document)
{
    const int begin = document.indexOf(QStringLiteral("<body>"));
    const int einde = document.lastIndexOf(QStringLiteral("<p><small>"));
    return begin < 0 || einde < 0 ? QString() : document.mid(begin + 6, einde - begin - 6);
}

} // namespace Rapporttest
