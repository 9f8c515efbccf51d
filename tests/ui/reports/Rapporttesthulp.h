#pragma once
// The report window tests: a tree imported from a GEDCOM file of the test data as the open
// tree, the report output and plug-in folders in a temporary folder, and the program's
// own templates from the source tree.

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "gedcom/ClsGedcom.h"
#include "reports/ClsRapportvensterdiensten.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Tekstbestand.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Rapportvenstertest {

// The source tree, where the test data and the program's templates lie.
inline QString Bronmap()
{
    return QString::fromUtf8(KESTRUM_BRONMAP);
}

inline QString Testgegevens(const QString& naam)
{
    return Bronmap() + u"/tests/testdata/gedcom/"_qs + naam;
}

// The program's own templates, as they ship.
inline QString Eigensjabloon(const QString& naam)
{
    return Bronmap() + u"/templates/Kestrum-sjablonen/Kestrum-rapporten/"_qs + naam + u".ksj"_qs;
}

class Rapportboom {
public:
    explicit Rapportboom(const QString& gedcom)
        : m_vorigeUitvoer(Nskestrumfolder::Instelling(Nskestrumfolder::Mapinstelling::ReportOutput)),
          m_vorigePlugin(Nskestrumfolder::Instelling(Nskestrumfolder::Mapinstelling::Plugin))
    {
        Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::ReportOutput, uitvoermap());
        Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::Plugin, m_map.filePath(u"Plugins"_qs) + u'/');
        db = boom.maakEnOpen();
        if (!db)
            return;
        Nskestrum::OpenDatabase = db.get();
        if (gedcom.isEmpty())
            return;
        uint32_t lengte = 0;
        TekstCodering codering = TekstCodering::Onleesbaar;
        // A name of the test data, or a file of the test itself by its full path.
        QString tekst = LeesTekstbestand(QFileInfo(gedcom).isAbsolute() ? gedcom : Testgegevens(gedcom), lengte, codering);
        ClsGedcom import([](int32_t, int32_t) {}, [](const QString&, int32_t) {}, [](const QString&) {});
        import.SetImportParameters(std::move(tekst), int32_t(codering));
        import.ConvertPrefix = true;
        import.ConvertName = true;
        import.Execute();
    }
    ~Rapportboom()
    {
        Nskestrum::OpenDatabase = nullptr;
        db.reset();
        Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::ReportOutput, m_vorigeUitvoer);
        Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::Plugin, m_vorigePlugin);
    }
    Rapportboom(const Rapportboom&) = delete;
    Rapportboom& operator=(const Rapportboom&) = delete;

    QString uitvoermap() const { return m_map.filePath(u"Rapportuitvoer"_qs) + u'/'; }
    QString pad(const QString& naam) const { return m_map.filePath(naam); }

    Databasetest::Testboom boom;
    std::unique_ptr<ClsDatabase> db;

private:
    QTemporaryDir m_map;
    QString m_vorigeUitvoer;
    QString m_vorigePlugin;
};

// The message lines of a run, to say why it failed.
class Logvenster : public ClsRapportvensterdiensten {
public:
    void VoegLogToe(const QString& t) override { log += t; }
    void ZetVoortgangMaximum(int32_t) override {}
    void ZetVoortgang(int32_t) override {}
    void StapVoortgang() override {}
    void ToonFout(const QString& t) override { log += QStringLiteral("\nfout: ") + t; }
    void ToonInformatie(const QString& t) override { log += QStringLiteral("\ninformatie: ") + t; }
    bool ToonEenvoudigeDialoog(ClsSjabloonSetDialoogitems&, const QString&) override { return true; }
    bool ToonSamengesteldeDialoog(ClsSjabloonSetDialoogTabbladen&, const QString&, ClsSjabloonSetContainer&,
                                  const QString&) override
    {
        return true;
    }
    QString log;
};

} // namespace Rapportvenstertest
