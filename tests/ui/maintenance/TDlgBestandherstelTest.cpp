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

#include "maintenance/ClsThreadBestandreparatie.h"

#include <QApplication>
#include <QDeadlineTimer>

namespace {

// The check and repair runs under the dialog: its bars end full, Stop reads "Gereed", and
// the creator hears of the end without an error; the tables are let go when it closes.
TEST(TDlgBestandherstel, RunsTheCheckAndRepairJobToItsEndAndCallsItsCreator)
{
    Databasetest::Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    for (uint32_t id = 1; id <= 3; ++id)
        db->voegPersoonToe(Databasetest::maakPersoon(*db, id, u"Jansen"_s, u"P"_s), false);
    // A link pair to a person who is not there: the repair removes it.
    db->voegKoppelingToe(Databasetest::koppeling(1, 99, 1, 5000), false, false, true);
    const uint32_t links = db->koppelingen.aantal();
    bool klaar = false;
    auto* venster = new TDlgBestandherstel(nullptr, *db, false, false, [&klaar] { klaar = true; });
    ASSERT_NE(venster->reparatiethread(), nullptr);
    EXPECT_EQ(venster->herstelthread(), nullptr);
    venster->show();
    venster->Start();
    const QDeadlineTimer grens(60000);
    while (!klaar && !grens.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(klaar);
    EXPECT_FALSE(venster->isFoutOpgetreden()) << venster->foutTekst().toStdString();
    EXPECT_EQ(venster->butStop->text(), u"Gereed"_s);
    EXPECT_EQ(venster->total->value(), venster->total->maximum());
    EXPECT_EQ(db->koppelingen.aantal(), links - 2);
    EXPECT_TRUE(BewaarSchermafdruk(*venster, u"TDlgBestandherstel_reparatie"_s));
    venster->close();
    delete venster;
    EXPECT_FALSE(TabellenBeperkt.load());
    EXPECT_EQ(Nskestrum::VrijgesteldeThreadId.load(), 0u);
}

} // namespace
