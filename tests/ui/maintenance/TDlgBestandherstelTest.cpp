#include "ui/maintenance/TDlgBestandherstel.h"

#include "Schermafdruk.h"
#include "database/DatabaseTesthulp.h"
#include "store/ClsBestandbasis.h"
#include "util/Nskestrum.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The job's reports are scripted: the dialog shows what a job tells it, and its Stop lifts
// the restriction of the tables.
TEST(TDlgBestandherstel, ShowsTheReportsOfAScriptedJobAndStopLiftsTheReadOnlyRestriction)
{
    Databasetest::Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    bool klaar = false;
    {
        TDlgBestandherstel venster(nullptr, *db, false, false, [&klaar] { klaar = true; });
        EXPECT_TRUE(TabellenBeperkt.load());
        EXPECT_TRUE(AlleenLezenModus);
        venster.show();
        EXPECT_EQ(venster.windowTitle(), u"Bestandscontrole en -reparatie"_s);
        venster.toonStatus(u"Bestand: Persoon"_s);
        venster.toonBestandVoortgang(200, 80);
        venster.toonTotaalVoortgang(44, 11);
        EXPECT_EQ(venster.lblBestand->text(), u"Bestand: Persoon"_s);
        EXPECT_EQ(venster.pb->value(), 80);
        EXPECT_EQ(venster.total->maximum(), 44);
        EXPECT_TRUE(venster.butStop->isEnabled());
        EXPECT_TRUE(BewaarSchermafdruk(venster, u"TDlgBestandherstel_bezig"_s));
        venster.butStop->click();
        EXPECT_FALSE(venster.isVisible());
        EXPECT_FALSE(TabellenBeperkt.load()) << "Stop gives the tables back";
        EXPECT_FALSE(AlleenLezenModus);
    }
    EXPECT_FALSE(klaar) << "a job the user stopped reports nothing";
}

} // namespace
