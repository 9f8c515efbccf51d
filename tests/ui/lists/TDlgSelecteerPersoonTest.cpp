// The pick-a-person dialog and the person selection window, driven offscreen.

#include "ui/base/ClsVensterPersoonkeuze.h"
#include "platform/Dienstvervanging.h"
#include "ui/base/TDlgSelecteerPersoon.h"
#include "ui/base/TFrmPersoonSelecteren.h"
#include "ui/lists/TCmpPersonenlijst.h"

#include "PersonenlijstTesthulp.h"
#include "database/ClsVensteraanroepen.h"
#include "platform/ClsDiensten.h"
#include "platform/ClsIniBestand.h"
#include "platform/widgets/ClsIdleDienst.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/DialoogTesthulp.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace Personenlijsttest;

namespace {

// Keeps the font size of the run outside the tests and gives every test in this fixture the same
// starting font and window placement. SelectPerson is set anew in SetUp, so a placement that one
// test sets does not carry over to the next one here.
class SelecteerPersoonTest : public Boom {
protected:
    void SetUp() override
    {
        Boom::SetUp();
        // Read before the next line overwrites it; the other way round TearDown would put back 12
        // instead of the size that was in force.
        m_grootte = Nsinstellingen::PreferencesMain.FontSize;
        Nsinstellingen::PreferencesMain.FontSize = 12;
        // The third value is the height and the last the width: the test that closes the dialog
        // finds ScreenWidth=900 in the layout file.
        Nsprogrammasettings::SelectPerson = {120, 120, 600, 900};
    }
    void TearDown() override
    {
        Nsinstellingen::PreferencesMain.FontSize = m_grootte;
        Boom::TearDown();
    }
    // GoogleTest builds a new fixture object for each test, so the temporary folder is new too and
    // a Layout.ini found in it was written by that same test.
    QString layoutPad() const { return m_map.filePath(u"Layout.ini"_s); }

private:
    QTemporaryDir m_map;
    int m_grootte = 12;
};

} // namespace

TEST_F(SelecteerPersoonTest, TheButtonsStandRightAtTheFontSize)
{
    // At 12 the buttons are 90x30 and 99x30 at least, side by side at the right edge.
    TDlgSelecteerPersoon dlg;
    dlg.show();
    // The layout places the buttons while events are handled; their geometry means nothing before
    // that.
    QApplication::processEvents();
    EXPECT_GE(dlg.ButOK->width(), 90);
    EXPECT_GE(dlg.ButOK->height(), 30);
    EXPECT_GE(dlg.CancelBtn->width(), 99);
    // QRect::right() is the last pixel inside, x + width - 1. In a dialog 900 wide it is 889 here,
    // which leaves the ten pixels 890 to 899 free.
    EXPECT_EQ(dlg.CancelBtn->geometry().right(), dlg.width() - 11);
    // For the same reason the gap is five pixels, not six: a right edge at 784 puts the next
    // button at 790.
    EXPECT_EQ(dlg.ButOK->geometry().right() + 6, dlg.CancelBtn->x());
    EXPECT_EQ(dlg.ButOK->y(), dlg.CancelBtn->y());
    dlg.hide();
    // Set before the second dialog is built, as its minimum sizes are read without showing it.
    // They scale with the font: 90 * 10 / 12 = 75, 30 * 10 / 12 = 25, and 99 * 10 / 12 = 82.5,
    // rounded up to 83.
    Nsinstellingen::PreferencesMain.FontSize = 10;
    TDlgSelecteerPersoon klein;
    EXPECT_GE(klein.ButOK->minimumWidth(), 75);
    EXPECT_GE(klein.ButOK->minimumHeight(), 25);
    EXPECT_GE(klein.CancelBtn->minimumWidth(), 83);
}

TEST_F(SelecteerPersoonTest, ADoubleClickChoosesTheRowAndClosingWritesThePlace)
{
    TDlgSelecteerPersoon dlg;
    dlg.layoutPad = layoutPad();
    dlg.setWindowTitle(u"Selecteer de te behouden persoon"_s);
    dlg.ZetPersoon(0);
    // Row 0 of the grid is the header, so a person's row is one further than the position in the
    // list.
    const int rij = db->positieInPersonenlijst(db->kopieerPersoon(zwart)) + 1;
    bool idleTijdensTonen = false;
    const int uitslag = Dialoogtest::bedien(dlg, [&] {
        // Whether the dialog is registered for idle work has to be noted while it is open; after
        // bedien returns the registration is gone again.
        idleTijdensTonen = ClsIdleDienst::Instantie().IsAangemeld(&dlg);
        EXPECT_GE(dlg.width(), 150);
        bewaarAfbeelding(dlg, u"selecteer-persoon"_s);
        ClsLijstGrid* grid = dlg.Personenlijst->Grid;
        grid->zetBovensteRij(rij);
        emit grid->celDubbelGeklikt(2, rij);
    });
    // The double click ends the dialog with the same code as its OK button.
    EXPECT_EQ(uitslag, 1);
    EXPECT_TRUE(idleTijdensTonen);
    EXPECT_FALSE(ClsIdleDienst::Instantie().IsAangemeld(&dlg));   // no idle work once closed
    uint32_t gekozen = 0;
    dlg.GekozenPersoon(gekozen);
    EXPECT_EQ(gekozen, zwart);

    // The four keys, in the order the dialog writes them.
    QFile ini(layoutPad());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString tekst = QString::fromUtf8(ini.readAll());
    const qsizetype top = tekst.indexOf(u"ScreenTop="_s);
    const qsizetype left = tekst.indexOf(u"ScreenLeft="_s);
    const qsizetype hoogte = tekst.indexOf(u"ScreenHeight="_s);
    const qsizetype breedte = tekst.indexOf(u"ScreenWidth="_s);
    EXPECT_TRUE(tekst.contains(u"[SelectPerson]"_s));
    // indexOf gives -1 for a missing key. Testing top >= 0 is enough, because each later position
    // must be larger than the one before it.
    EXPECT_TRUE(top >= 0 && top < left && left < hoogte && hoogte < breedte) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(u"ScreenWidth=900"_s)) << tekst.toStdString();
}

TEST_F(SelecteerPersoonTest, AnnuleerGivesTwoAndAnEmptyTreeLeavesTheChoice)
{
    // Height 40 and width 100 both lie under the floor of 150, so both have to be raised when the
    // dialog opens.
    Nsprogrammasettings::SelectPerson = {120, 120, 40, 100};
    TDlgSelecteerPersoon dlg;
    dlg.layoutPad = layoutPad();
    dlg.ZetPersoon(0);
    int breedte = 0;
    int hoogte = 0;
    EXPECT_EQ(Dialoogtest::bedien(dlg, [&] {
                  breedte = dlg.width();
                  hoogte = dlg.height();
                  // Cancelling gives 2, not the 0 of QDialog::Rejected, so a caller must compare
                  // with these codes.
                  dlg.CancelBtn->click();
              }),
              2);
    // Not smaller than 150, nor than its buttons need.
    EXPECT_EQ(breedte, std::max(150, dlg.minimumSizeHint().width()));
    EXPECT_EQ(hoogte, 150);
    // A cancelled dialog writes its place as well.
    EXPECT_TRUE(QFile::exists(layoutPad()));

    // Every person gone: the header row and one empty row, and no choice.
    std::vector<ClsPersoonRecord> alle = db->personen.records();
    // The argument is a vector of its own, not the table's records, which shrink while the call
    // runs.
    db->verwijderPersonenMetVoortgang(alle);
    dlg.ZetPersoon(0);
    EXPECT_EQ(dlg.Personenlijst->Grid->rijAantal(), 2);
    // OK gives 1 even with nobody to choose. The result alone does not prove a choice; the caller
    // has to look at the number, which stays 0.
    EXPECT_EQ(Dialoogtest::bedien(dlg, [&] { dlg.ButOK->click(); }), 1);
    uint32_t gekozen = 0;
    dlg.GekozenPersoon(gekozen);
    EXPECT_EQ(gekozen, 0u);
}

TEST_F(SelecteerPersoonTest, TheSelectionWindowListsTheTextsInOrder)
{
    TFrmPersoonSelecteren venster(nullptr, {u"Ans Bakker"_s, u"Truus Bakker"_s, u"Els Bakker"_s});
    ASSERT_EQ(venster.Keuzeknoppen.size(), 3u);
    venster.show();
    QApplication::processEvents();
    // One under the other in the order given, each as high as its caption needs.
    for (size_t i = 0; i < 3; ++i) {
        const QRadioButton* knop = venster.Keuzeknoppen[i];
        EXPECT_EQ(knop->x(), venster.Keuzeknoppen[0]->x());
        EXPECT_GE(knop->height(), knop->sizeHint().height());
        if (i > 0) {
            // bottom() is the last pixel row inside, so buttons that touch also pass: with rows 0
            // to 19 for the first, the next may start at 20.
            EXPECT_GE(knop->y(), venster.Keuzeknoppen[i - 1]->geometry().bottom());
        }
        EXPECT_FALSE(knop->isChecked());
    }
    EXPECT_EQ(venster.Keuzeknoppen[1]->text(), u"Truus Bakker"_s);
    // The three choices are in sight without scrolling.
    EXPECT_GE(venster.ScrollBox1->viewport()->height(), venster.ScrollBox1->widget()->sizeHint().height());
    venster.hide();
    // OK without a choice gives 1 with nothing selected; the close box gives 2.
    EXPECT_EQ(Dialoogtest::bedien(venster, [&] { venster.OkKnop->click(); }), 1);
    EXPECT_EQ(venster.GekozenIndex(), -1);
    // The same window object is run a second time; closing it does not use it up.
    EXPECT_EQ(Dialoogtest::bedien(venster, [&] { venster.close(); }), 2);
    venster.Keuzeknoppen[0]->setChecked(true);
    // Radio buttons under one parent exclude each other, so this unchecks the first and the index
    // becomes 2, not 0.
    venster.Keuzeknoppen[2]->setChecked(true);
    EXPECT_EQ(venster.GekozenIndex(), 2);
}

TEST_F(SelecteerPersoonTest, TheSecondParentQuestionIsAnsweredThroughTheSelectionWindow)
{
    using P = ClsPersoonRecord;
    const auto persoon = [this](const QString& voornaam, uint8_t geslacht) {
        return db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, voornaam, geslacht), false);
    };
    const uint32_t vader = persoon(u"Henk"_s, P::Man);
    const uint32_t eerste = persoon(u"Ans"_s, P::Vrouw);
    const uint32_t tweede = persoon(u"Truus"_s, P::Vrouw);
    const uint32_t kind = persoon(u"Bram"_s, P::Man);
    trouw(*db, vader, eerste, ClsDatum::Maak(1, 1, 1950));
    // Two marriages give the father two partners, which is what makes the second parent a question
    // at all. The relation number is kept for the last check.
    const uint32_t r2 = trouw(*db, vader, tweede, ClsDatum::Maak(1, 1, 1960));
    // The child starts in a new relation, apart from both marriages, so finding r2 at the end
    // shows that the answer moved the link.
    Databasetest::kind(*db, kind, vader, db->nieuwRelatieRecord(), 2);

    // The window calls of the running program pass the choice to the person selection window.
    ClsVensterPersoonkeuze keuze;
    struct Keuzeaanroepen final : ClsVensteraanroepen {
        explicit Keuzeaanroepen(ClsVensterPersoonkeuze& k) : keuze(k) {}
        int kiesPersoon(const QString& titel, const QStringList& keuzes) override
        {
            return keuze.kiesPersoon(titel, keuzes);
        }
        ClsVensterPersoonkeuze& keuze;
    } aanroepen(keuze);
    // Declared after keuze and aanroepen, so it is destroyed before the objects it refers to.
    const Dienstvervanging<ClsVensteraanroepen*> vensters(&ClsDiensten::vensteraanroepen, &aanroepen);
    boom.diensten().antwoord(Antwoord::Ja);
    QStringList aangeboden;
    QString titel;
    // The window shows up modal during the link; pick the second partner.
    auto* wachter = new QTimer(qApp);
    wachter->setInterval(5);
    // The modal window runs its own event loop inside wijzigOuderKoppeling, so the test cannot act
    // on it from the next line. A timer looks every 5 ms until the window is there.
    QObject::connect(wachter, &QTimer::timeout, [&] {
        auto* venster = qobject_cast<TFrmPersoonSelecteren*>(QApplication::activeModalWidget());
        if (venster == nullptr)
            return;
        // Stopped first, so that a tick during the steps below cannot run this handler again.
        wachter->stop();
        titel = venster->windowTitle();
        for (QRadioButton* knop : venster->Keuzeknoppen)
            aangeboden.append(knop->text());
        bewaarAfbeelding(*venster, u"persoon-selecteren"_s);
        // The second choice, so that a result which just takes the first partner fails.
        venster->Keuzeknoppen[1]->setChecked(true);
        venster->OkKnop->click();
    });
    wachter->start();
    ClsKoppelingRecord k = db->doorloopKoppelingen(kind, vader, 2);
    ASSERT_TRUE(db->wijzigOuderKoppeling(k, vader, kind, 0));
    // The timer belongs to qApp and would outlive the test, while its handler refers to local
    // variables.
    delete wachter;
    EXPECT_EQ(titel, u"Tweede ouder selecteren"_s);
    EXPECT_EQ(aangeboden, (QStringList{u"Ans Bakker"_s, u"Truus Bakker"_s}));
    EXPECT_EQ(db->moeder(kind), tweede);
    EXPECT_EQ(db->doorloopKoppelingen(kind, vader, 2).RelatieId, r2);
}
