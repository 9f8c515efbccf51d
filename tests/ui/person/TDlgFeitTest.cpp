/*
 * Runs the fact dialog against a freshly opened test tree and checks what it does between Load and
 * Store. Load puts a record into the fields and chooses the page for its kind, the tests edit the
 * widgets directly, and Store writes the fields back into the record, turning typed texts into ids
 * of the database's text tables. Where the OK or next button matters, the dialog is run through a
 * helper that returns its result code: 1 for OK, 2 for cancelled, 4 for next. The preferences and
 * the write guard are process-wide, so a value left behind would reach later tests.
 */
#include "ui/person/TDlgFeit.h"
#include "Schermafdruk.h"

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "settings/Nsinstellingen.h"
#include "store/ClsBestandbasis.h"
#include "ui/base/DialoogTesthulp.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// Gives each test a tree and an open database of its own, so ids and text tables start fresh and
// no test depends on another's facts.
class TDlgFeitTest : public Dialoogtest::Omgeving {
protected:
    void SetUp() override
    {
        Dialoogtest::Omgeving::SetUp();
        // The input colour of the preferences' defaults (a test reads no settings file).
        Nsinstellingen::PreferencesScreen.ColorPrimary = 16777215;
        db = boom.maakEnOpen();
        // A failed ASSERT in SetUp keeps the test body from running, so the tests may use db
        // without checking it again.
        ASSERT_TRUE(db);
        ASSERT_TRUE(QDir().mkpath(Schermafdrukmap()));
    }
    void TearDown() override
    {
        // The colour is global state that outlives the fixture, so it is put back to 0 before the
        // base class cleans up.
        Nsinstellingen::PreferencesScreen.ColorPrimary = 0;
        Dialoogtest::Omgeving::TearDown();
    }
    // Declared before db on purpose: members are destroyed in reverse order, so the database is
    // closed before the tree it was opened from goes away.
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
};

TEST_F(TDlgFeitTest, LoadShowsTheFactAndStoreWritesTheEditedFieldsBack)
{
    TDlgFeit dlg(nullptr, *db);
    FeitDialoogRecord record;
    record.Wijzigen = true;
    record.Feit.Soort = ClsFeitRecord::Religie;
    // A fact holds the id of a text, not the text itself. The tree is new, so the text has to be
    // added to the table here before it can have an id.
    record.Feit.ReligieId = db->religies.tekstId(u"Doopsgezind"_s, true);
    record.OokGezin = true;
    dlg.Load(record);
    EXPECT_EQ(dlg.CmbSoort->currentIndex(), 7);
    EXPECT_EQ(dlg.EdtReligie->text(), u"Doopsgezind"_s);
    EXPECT_EQ(dlg.PageControl1->currentWidget(), dlg.TabReligie);
    EXPECT_TRUE(dlg.ButOK->isEnabled());
    // The dialog is not shown in this test, so isVisible() would be false for any widget.
    // isVisibleTo() tells whether the button would appear once the dialog does.
    EXPECT_FALSE(dlg.ButVolgende->isVisibleTo(&dlg));

    // Moving to index 10 must turn the page at once, through the combo's change signal, without
    // the dialog being shown.
    dlg.CmbSoort->setCurrentIndex(10);
    EXPECT_EQ(dlg.PageControl1->currentWidget(), dlg.TabSheet1);
    dlg.CmbCategorie->setEditText(u"Verhuizing"_s);
    dlg.EdtOv1->setPlainText(u"naar Leiden"_s);
    dlg.Store(record);
    EXPECT_EQ(record.Feit.Soort, ClsFeitRecord::Categorie);
    // Store has put the typed category in the text table. It also becomes the first and only entry
    // of the combo, hence index 0 and a count of 1 below.
    EXPECT_EQ(db->categorieen.geefTekst(record.Feit.WaardeId), u"Verhuizing"_s);
    EXPECT_EQ(record.CategorieIndex, 0);
    EXPECT_EQ(dlg.CmbCategorie->count(), 1);
    // The relatives boxes come back as the record had them, though none may be ticked here.
    EXPECT_TRUE(record.OokGezin);
    EXPECT_FALSE(dlg.LblToevoegen->isEnabled());

    // An empty new fact shows as an address with OK disabled; only a category keeps it so.
    FeitDialoogRecord leeg;
    leeg.Toevoegen = true;
    // The same dialog is loaded a second time, so this also checks that nothing of the previous
    // fact remains in the fields.
    dlg.Load(leeg);
    EXPECT_EQ(dlg.CmbSoort->currentIndex(), 0);
    EXPECT_FALSE(dlg.ButOK->isEnabled());
    dlg.CmbSoort->setCurrentIndex(10);
    dlg.CmbCategorie->setEditText(u"Iets"_s);
    // A category name alone is not enough to enable OK. The begin date typed next is, and that
    // makes the same category fact acceptable.
    EXPECT_FALSE(dlg.ButOK->isEnabled());
    dlg.EdtVan->setText(u"1900"_s);
    EXPECT_TRUE(dlg.ButOK->isEnabled());
    EXPECT_TRUE(dlg.ButVolgende->isVisibleTo(&dlg));
}

TEST_F(TDlgFeitTest, VolgendeLoopsWithResultFourAndEndsAsCancelledWhileWritingIsBlocked)
{
    TDlgFeit dlg(nullptr, *db);
    FeitDialoogRecord record;
    record.Toevoegen = true;
    dlg.Load(record);
    dlg.EdtVan->setText(u"1900"_s);
    // The dialog can be run again after it has closed, and the typed 1900 stays in the field, so
    // the four runs here differ only in the button and the write guard.
    EXPECT_EQ(Dialoogtest::bedien(dlg, [&] { dlg.ButVolgende->click(); }), 4);
    EXPECT_EQ(Dialoogtest::bedien(dlg, [&] { dlg.ButOK->click(); }), 1);
    // With the guard set, both buttons close the dialog with the cancelled code 2, so a caller
    // that looks at the result has nothing to store.
    TabellenBeperkt.store(true);
    EXPECT_EQ(Dialoogtest::bedien(dlg, [&] { dlg.ButVolgende->click(); }), 2);
    EXPECT_EQ(Dialoogtest::bedien(dlg, [&] { dlg.ButOK->click(); }), 2);
    // The guard is global. The checks above are EXPECTs, which carry on after a failure, so this
    // reset is reached even when one of them fails.
    TabellenBeperkt.store(false);
}

// The begin and end dates as the person window's fields take them: refused, the dialog stays
// open on the field; accepted, Store writes the reading the user agreed to.
TEST_F(TDlgFeitTest, ATypedBeginOrEndDateIsAskedAboutOrRefusedAsThePersonWindowDoes)
{
    struct Geval {
        bool eind;
        QString getypt;
        int antwoord;   // 0: the question's default button, or no question
        bool aanvaard;
        int vragen, meldingen;
    };
    // The text 1800-1810 stands here twice: with no scripted answer the default button refuses it,
    // and with Ja the same text is accepted. The text abc gives no question at all, only a
    // message.
    const Geval gevallen[] = {
        {false, u"3 jun 1901"_s, 0, true, 0, 0},
        {false, u"abc"_s, 0, false, 0, 1},
        {true, u"1800-1810"_s, 0, false, 1, 0},
        {true, u"1800-1810"_s, Antwoord::Ja, true, 1, 0},
        {false, u"31 feb 1900"_s, Antwoord::Nee, false, 1, 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.getypt.toStdString());
        ScriptGebruikersdiensten diensten;
        // An answer is scripted only when the row has one. Otherwise the question gets its default
        // button, which the check on neeStandaard below shows to be No.
        if (g.antwoord != 0)
            diensten.antwoord(g.antwoord);
        TDlgFeit dlg(nullptr, *db);
        FeitDialoogRecord record;
        record.Toevoegen = true;
        dlg.Load(record);
        // A religion with its text makes the rest of the fact complete, so the typed date alone
        // decides whether OK goes through.
        dlg.CmbSoort->setCurrentIndex(7);
        dlg.EdtReligie->setText(u"Doopsgezind"_s);
        QLineEdit* veld = g.eind ? dlg.EdtTot : dlg.EdtVan;
        bool open = false;
        QWidget* focus = nullptr;
        const int uitslag = Dialoogtest::bedien(dlg, [&] {
            veld->setText(g.getypt);
            dlg.ButOK->click();
            // Read inside the run, because once the helper returns the dialog is closed and
            // neither its visibility nor its focus says anything about the refusal.
            open = dlg.isVisible();
            focus = dlg.focusWidget();
            // A refused dialog is still running, so the test has to end it itself. An accepted one
            // has closed with result 1 already.
            if (open)
                dlg.done(2);
        });
        EXPECT_EQ(diensten.vragen().size(), g.vragen);
        EXPECT_EQ(diensten.meldingen().size(), g.meldingen);
        for (const ClsVraag& v : diensten.vragen())
            EXPECT_TRUE(v.neeStandaard);
        if (g.aanvaard) {
            EXPECT_EQ(uitslag, 1);
            dlg.Store(record);
            ClsDatum verwacht;
            // The expected date comes from the same reader the row's text goes through, so the
            // test states no date format. The check that it isn't empty keeps two empty dates from
            // passing as equal.
            verwacht.UitTekst(g.getypt, true);
            EXPECT_FALSE(verwacht.isLeeg());
            EXPECT_EQ(g.eind ? record.Feit.DatumEind : record.Feit.DatumBegin, verwacht);
        } else {
            EXPECT_TRUE(open);
            EXPECT_EQ(focus, veld);
            // The refused text stays as typed, so the user can correct it instead of typing it
            // again.
            EXPECT_EQ(veld->text(), g.getypt);
        }
    }
}

TEST_F(TDlgFeitTest, OverigWithoutACategoryShowsTheErrorAndStaysOpen)
{
    ScriptGebruikersdiensten diensten;
    TDlgFeit dlg(nullptr, *db);
    FeitDialoogRecord record;
    record.Toevoegen = true;
    dlg.Load(record);
    dlg.CmbSoort->setCurrentIndex(10);
    dlg.EdtOv1->setPlainText(u"x"_s);
    const int uitslag = Dialoogtest::bedien(dlg, [&] {
        // The first click is refused and the second accepted within one showing, which proves that
        // the message leaves the dialog usable.
        dlg.ButOK->click();
        EXPECT_TRUE(dlg.isVisible());
        dlg.CmbCategorie->setEditText(u"Eigen"_s);
        dlg.ButOK->click();
    });
    EXPECT_EQ(uitslag, 1);
    ASSERT_FALSE(diensten.meldingen().isEmpty());
    EXPECT_EQ(diensten.meldingen().front().tekst, u"Er is geen categorie opgegeven"_s);
}

TEST_F(TDlgFeitTest, TheNoteMemosKeepTheirHeightOverFiveShowingsAndEachFontSizeGivesAPicture)
{
    for (const int grootte : {10, 12}) {
        // Set before the dialog is made, so that it is built with this font size.
        Nsinstellingen::PreferencesMain.FontSize = grootte;
        TDlgFeit dlg(nullptr, *db);
        // Measured before the first Load and show. If a showing scaled the memo again, five rounds
        // would add up to a visible difference from this height.
        const int hoogte = dlg.EdtOpmReligie->height();
        FeitDialoogRecord record;
        record.Toevoegen = true;
        for (int keer = 0; keer < 5; ++keer) {
            dlg.Load(record);
            dlg.show();
            // Lets the show and layout events be handled before the dialog is hidden again;
            // otherwise a round might change nothing.
            QApplication::processEvents();
            dlg.hide();
        }
        EXPECT_EQ(dlg.EdtOpmReligie->height(), hoogte);
        dlg.show();
        QApplication::processEvents();
        EXPECT_TRUE(dlg.grab().save(Schermafdrukmap() + u"/feit-%1.png"_s.arg(grootte)));
        dlg.hide();
    }
}


TEST_F(TDlgFeitTest, ACategorysEventShowsItsPlaceAndStoresTheEditedPlace)
{
    // A later marriage read from a family: the category's event with its own place.
    TDlgFeit dlg(nullptr, *db);
    FeitDialoogRecord record;
    record.Wijzigen = true;
    record.Feit.Soort = ClsFeitRecord::Categorie;
    record.Feit.WaardeId = db->categorieen.tekstId(u"Huwelijk"_s, true);
    record.Feit.PlaatsId = db->plaatsen.tekstId(u"Rome"_s, true);
    record.Feit.NotitieId = db->notities.tekstId(u"In de Sint-Pieter"_s, true);
    dlg.Load(record);
    EXPECT_EQ(dlg.PageControl1->currentWidget(), dlg.TabSheet1);
    EXPECT_EQ(dlg.EdtOvPlaats->text(), u"Rome"_s);
    EXPECT_EQ(dlg.CmbCategorie->currentText(), u"Huwelijk"_s);
    dlg.show();
    QApplication::processEvents();
    EXPECT_TRUE(dlg.EdtOvPlaats->isVisible());
    // Checked again after showing, because filling or laying out the combo at show must not
    // replace the category that Load put there.
    EXPECT_EQ(dlg.CmbCategorie->currentText(), u"Huwelijk"_s);
    EXPECT_GE(dlg.EdtOvPlaats->width(), dlg.EdtOvPlaats->minimumWidth());
    EXPECT_TRUE(dlg.grab().save(Schermafdrukmap() + u"/feit-categorie-plaats.png"_s));
    dlg.hide();

    // The place alone enables OK, and an emptied place is no place.
    dlg.EdtOvPlaats->setText(u"Florence"_s);
    // Store reads the fields as they stand, so no click on OK is needed to see the edited place
    // arrive.
    dlg.Store(record);
    EXPECT_EQ(db->plaatsen.geefTekst(record.Feit.PlaatsId), u"Florence"_s);
    FeitDialoogRecord nieuw;
    nieuw.Toevoegen = true;
    dlg.Load(nieuw);
    dlg.CmbSoort->setCurrentIndex(ClsFeitInvoer::IndexOverig);
    dlg.CmbCategorie->setEditText(u"Reis"_s);
    EXPECT_FALSE(dlg.ButOK->isEnabled());
    dlg.EdtOvPlaats->setText(u"Gent"_s);
    EXPECT_TRUE(dlg.ButOK->isEnabled());
    dlg.EdtOvPlaats->clear();
    dlg.Store(nieuw);
    // Gent was typed and then cleared, so the id must be 0, the value for no place, and not an id
    // for Gent or for an empty text.
    EXPECT_EQ(nieuw.Feit.PlaatsId, 0u);
}

} // namespace
