/*
 * Starts the GEDCOM export from the group window for a group of sixteen persons, once with the
 * privacy question answered no and once yes, and checks the written file and the closing line. The
 * fixture opens a tree, publishes it as the global open database and fills the group before the
 * window is made. Both runs share that window and tree, so the second also shows whether the first
 * left something behind.
 */
#include "ui/groups/TFrmGroep.h"

#include "../gedcom/Exportbediening.h"
#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "platform/ClsDiensten.h"
#include "platform/Dienstvervanging.h"
#include "selection/Selectieregels.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "ui/base/TFrmVensters.h"
#include "util/Nskestrum.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class GroepGedcomExport : public Instellingentest::Omgeving {
protected:
    void SetUp() override
    {
        Omgeving::SetUp();
        Nsinstellingen::PreferencesGedcom.ExportVersion = 2;
        Nsinstellingen::PreferencesGedcom.CharacterSet = 4;
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        ClsLog::Instantie().Open(pad(u"test"_s));
        Nskestrum::OpenDatabase = db.get();
        const std::vector<uint32_t> leden = Exportbediening::ZestienPersonen(*db);
        groep.zetSoort(ClsGroepRecord::Selectiegroep);
        groep.NaamId = db->groepteksten.tekstId(u"Zestien"_s, true);
        // The group goes in before its members, since each join below carries the Id of the stored
        // group.
        ASSERT_TRUE(db->voegGroepToe(groep));
        std::vector<ClsGroepJoinRecord> joins;
        for (const uint32_t id : leden)
            joins.emplace_back(id, Joinsoort::Persoon, groep.Id, Joinsoort::Groep);
        ASSERT_TRUE(db->voegGroepLedenToe(joins));
    }
    void TearDown() override
    {
        // Window records and the global pointer are cleared before the reset, so the pointer does
        // not outlive the database it refers to.
        VensterRegister.wisRecords();
        Nskestrum::OpenDatabase = nullptr;
        db.reset();
        Omgeving::TearDown();
    }

    const Dienstvervanging<ClsSelectiediensten*> m_regels{&ClsDiensten::selectiediensten, &Selectieregels()};
    Databasetest::Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    ClsGroepRecord groep;
};

// The answer is asked by the group window and must reach the dialog it starts: a visit to
// the settings turned an unasked "no check" into "check".
TEST_F(GroepGedcomExport, TheGroupWindowsExportKeepsTheAnswerThroughAVisitToTheSettings)
{
    TDlgPrivacyFilter vraag(nullptr);
    vraag.ZetBestandsplaatsen(programmamap(), layoutpad());
    TFrmGroep venster(nullptr);
    venster.Layoutbestand = pad(u"layout.ini"_s);
    venster.show();
    venster.SelecteerGroep(groep.Id);
    ASSERT_EQ(venster.Personen().size(), 16u);
    // Read once before the loop, so the second pass too is compared with the mode from before the
    // first export.
    const int32_t modus = PrivacyModusPerThread::HuidigeModus();
    struct Geval {
        bool nee;
        int personen;
        QString eindregel;
    };
    // Both outcomes account for the same group: 16 exported after no, 8 exported and 8 left out
    // after yes.
    const Geval gevallen[] = {
        {true, 16, u"GEDCOM-export gereed: 16 personen geëxporteerd. Privacyfilter niet toegepast"_s},
        {false, 8, u"GEDCOM-export gereed: 8 personen geëxporteerd. 8 personen niet opgenomen wegens privacy"_s},
    };
    for (const Geval& g : gevallen) {
        const QString bestand = pad(g.nee ? u"nee.ged"_s : u"ja.ged"_s);
        const Exportbediening::Uitkomst uitkomst =
            Exportbediening::Exporteer([&venster] { venster.ButGedcom->trigger(); }, g.nee, bestand,
                                       g.nee ? u"groep-gedcom-export-nee"_s : u"groep-gedcom-export-ja"_s);
        // Without these two checks the counts could be right although the question or the settings
        // visit had been skipped.
        EXPECT_TRUE(uitkomst.gevraagd);
        EXPECT_TRUE(uitkomst.instellingen);
        EXPECT_EQ(uitkomst.eindregel.toStdString(), g.eindregel.toStdString());
        EXPECT_EQ(Exportbediening::Personen(bestand), g.personen) << g.nee;
        // The thread's own mode is back, whatever the answer was.
        EXPECT_EQ(PrivacyModusPerThread::HuidigeModus(), modus);
    }
}

} // namespace
