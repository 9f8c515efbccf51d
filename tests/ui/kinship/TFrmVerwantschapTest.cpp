/*
 * Works the kinship window as a user would, with clicks, typed texts and grid selections, and
 * checks the labels, grids and calculation state that follow. A fixture opens the window on an
 * invented family and replaces two services it calls with recorders: report pages arrive as texts
 * in one list, persons sent to the main window as ids in another. Settings and services are
 * program-wide, so setup copies them before overwriting, and teardown destroys the window before
 * it takes away what the window uses.
 */
#include "ui/kinship/TFrmVerwantschap.h"

#include "Schermafdruk.h"
#include "Verwantschapsfamilie.h"
#include "platform/NsThreadId.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "reports/ClsRapportIntern.h"
#include "settings/Lijstindelingen.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "ui/base/DialoogTesthulp.h"
#include "ui/lists/ClsLijstGrid.h"
#include "platform/ClsDiensten.h"
#include "ui/lists/ClsPersonenlijstAanroepen.h"
#include "ui/lists/TCmpPersonenlijst.h"
#include "ui/settings/TDlgPrivacyFilter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Googletest makes a new object of this class for each test, so the recorded pages and ids start
// empty. The settings it touches outlive the object and have to be copied back in TearDown.
class VerwantschapsvensterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copies come first, because the lines below overwrite these same globals.
        m_layout = Nsprogrammasettings::Layout;
        m_voorkeuren = Nsinstellingen::Voorkeuren;
        m_eigenschappen = Nseigenschappen::Eigenschappen;
        m_waarden = TFrmVerwantschap::Waarden();
        // The preferences' defaults (grid colours among them), not those of this machine.
        Nsinstellingen::Read(m_map.filePath(u"Kestrum.ini"_s), Nsinstellingen::Voorkeuren, ClsVoorkeurvlaggen{});
        Nsprogrammasettings::PersonsListRead = true;
        Nsprogrammasettings::DefaultPersonsListColumns();
        Nskestrum::OnlineMode = 3;
        // The first test expects this 3 in the generations edit, and the hiding test sees its own
        // 5 written to the same property.
        Nseigenschappen::MaxRelationScreen = 3;
        TFrmVerwantschap::Waarden() = {};
        f = std::make_unique<Verwantschapsfamilie>();
        f->db().sorteerPersonen();
        // Reads the report at once instead of showing it, so that a test can search its text. A
        // file that cannot be opened adds nothing and shows up as a missing page. The function
        // captures this fixture, so it must not stay installed after the test.
        m_vorigeOpener = vervangDienst(&ClsDiensten::voorbeeldopener,
                                       [this](const QString& pad, const QString&, const QString&) {
                                           QFile bestand(pad);
                                           if (bestand.open(QIODevice::ReadOnly))
                                               paginas.append(QString::fromUtf8(bestand.readAll()));
                                       });
        m_aanroepen.toonPersoon = [this](uint32_t id) { getoond.push_back(id); };
        // The service gets the address of a member of this fixture, so TearDown has to put the old
        // pointer back before the object goes.
        m_vorigeAanroepen = vervangDienst(&ClsDiensten::personenlijstaanroepen, &m_aanroepen);
        venster = std::make_unique<TFrmVerwantschap>(nullptr);
        // What the window stores on hiding goes to the temporary directory, not to the user's own
        // layout file.
        venster->Layoutbestand = m_map.filePath(u"kestrum.iniprogram"_s);
        // Expected texts such as 3.03 and 12.5% are written with a point, so the decimal sign is
        // fixed here.
        venster->Decimaalteken = u'.';
    }
    void TearDown() override
    {
        // The window goes first, while the family and the recorders still exist. The settings are
        // copied back after it, so that values it may store while closing are overwritten too.
        venster.reset();
        vervangDienst(&ClsDiensten::voorbeeldopener, m_vorigeOpener);
        f.reset();
        vervangDienst(&ClsDiensten::personenlijstaanroepen, m_vorigeAanroepen);
        TFrmVerwantschap::Waarden() = m_waarden;
        Nseigenschappen::Eigenschappen = m_eigenschappen;
        Nsinstellingen::Voorkeuren = m_voorkeuren;
        Nsprogrammasettings::Layout = m_layout;
    }

    ClsPersoonRecord persoon(uint32_t id) { return f->db().leesPersoon(id); }
    // Chooses both persons before showing the window, then handles the pending events so that
    // layout and visibility are settled when a test looks. Without automatic calculation there is
    // no result yet; the tests click butBereken for that.
    void open(uint32_t proband, uint32_t verwant)
    {
        venster->ZetProband(persoon(proband));
        venster->ZetVerwant(persoon(verwant));
        venster->show();
        QApplication::processEvents();
    }

    QTemporaryDir m_map;
    std::unique_ptr<Verwantschapsfamilie> f;
    std::unique_ptr<TFrmVerwantschap> venster;
    QStringList paginas;
    std::vector<uint32_t> getoond;

private:
    ClsLayout m_layout;
    ClsVoorkeuren m_voorkeuren;
    ClsEigenschappen m_eigenschappen;
    TFrmVerwantschap::Indeling m_waarden;
    ClsPersonenlijstAanroepen m_aanroepen;
    ClsPersonenlijstAanroepen* m_vorigeAanroepen = nullptr;
    Voorbeeldopener m_vorigeOpener;
};

} // namespace

TEST_F(VerwantschapsvensterTest, TheWindowComputesShowsBothViewsAndFollowsTheChosenLine)
{
    open(f->P, f->Z);
    TFrmVerwantschap& v = *venster;
    EXPECT_EQ(v.LijstLinks->CurrentPerson()->Id, f->P);
    EXPECT_EQ(v.LijstRechts->CurrentPerson()->Id, f->Z);
    EXPECT_EQ(v.edtGeneraties->text(), u"3"_s) << "the tree property proposes the generations";
    EXPECT_FALSE(v.cmbVerwantschap->isVisible()) << "nothing is computed without automatic calculation";

    v.butBereken->click();
    // The percentage agrees with one half to the power of the parent steps, added up over the
    // lines: two lines of two steps give 2 x 1/4 = 50%.
    EXPECT_EQ(v.lblVerwantschap->text(), u"Verwantschap (2 lijnen) consanguïniteit: 50%"_s);
    EXPECT_EQ(v.lblNaamLinks->text(), f->naam(f->P));
    EXPECT_EQ(v.lblNaamRechts->text(), f->naam(f->Z));
    ASSERT_EQ(v.cmbVerwantschap->count(), 2);
    EXPECT_EQ(v.cmbVerwantschap->itemText(1), u"3.03 "_s + f->naam(f->moederB));
    EXPECT_TRUE(v.cmbVerwantschap->isVisible());
    EXPECT_TRUE(v.butTotaal->isEnabled());
    EXPECT_EQ(v.GrdLinks->rowCount(), 3);
    EXPECT_EQ(v.GrdLinks->columnCount(), 3);
    EXPECT_EQ(v.GrdRechts->rowCount(), 5);
    EXPECT_EQ(v.GrdLinks->weergavetekst(0, 2), u"<FONT><IMG src=\"idx:0\">     3.03</FONT>"_s);
    QApplication::processEvents();
    EXPECT_TRUE(BewaarSchermafdruk(v, u"Verwantschap-totaal"_s));

    // A line chosen in the grid moves the drop-down and the path.
    v.GrdLinks->setCurrentCell(2, 0);
    EXPECT_EQ(v.cmbVerwantschap->currentIndex(), 1);
    EXPECT_EQ(v.Stand().GeselecteerdeLijn, 1);
    EXPECT_EQ(v.Stand().PersoonRechts(2), f->moederB);
    // ... and one chosen in the drop-down moves the grid.
    v.cmbVerwantschap->setCurrentIndex(0);
    // QComboBox emits activated for a choice by the user, not for setCurrentIndex, so the test has
    // to emit it itself.
    emit v.cmbVerwantschap->activated(0);
    EXPECT_EQ(v.Stand().GeselecteerdeLijn, 0);
    EXPECT_EQ(v.GrdLinks->currentRow(), 1);
    EXPECT_EQ(v.Stand().PersoonRechts(2), f->vaderB);

    // A double click on the right grid moves the main window to that row's person.
    v.GrdRechts->setCurrentCell(2, 0);
    v.GrdRechtsDblClick();
    v.GrdLinksDblClick();
    EXPECT_EQ(getoond, (std::vector<uint32_t>{f->vaderB})) << "the lines of the total view go nowhere";

    v.butDetail->click();
    EXPECT_FALSE(v.Stand().Totaalweergave);
    EXPECT_EQ(v.GrdLinks->columnCount(), 2);
    EXPECT_EQ(v.GrdLinks->rowCount(), 3);
    EXPECT_EQ(v.GrdRechts->rowCount(), 3);
    EXPECT_EQ(v.GrdLinks->weergavetekst(0, 0), u"Kwartier"_s);
    // In the detail view the rows of the left grid do stand for persons, so the double click that
    // led nowhere in the total view now reports the person in row 1.
    v.GrdLinks->setCurrentCell(1, 0);
    v.GrdLinksDblClick();
    EXPECT_EQ(getoond.back(), f->vaderB);
    QApplication::processEvents();
    EXPECT_TRUE(BewaarSchermafdruk(v, u"Verwantschap-detail"_s));

    v.butTotaal->click();
    EXPECT_TRUE(v.Stand().Totaalweergave);
    EXPECT_EQ(v.GrdLinks->columnCount(), 3);
    EXPECT_EQ(v.GrdLinks->currentRow(), 1);
}

TEST_F(VerwantschapsvensterTest, TheGenerationsEditStaysWithinOneTo63AndAutomaticCalculationFollowsEveryChoice)
{
    open(f->P, f->neefA);
    TFrmVerwantschap& v = *venster;
    // Tries empty, too low, too high, unreadable and valid input. The text is read back without
    // handling events in between, so the correction has to happen during setText itself.
    for (const auto& [invoer, verwacht] : {std::pair{"", "1"}, {"0", "1"}, {"64", "63"}, {"abc", "1"}, {"4", "4"}}) {
        v.edtGeneraties->setText(QString::fromUtf8(invoer));
        EXPECT_EQ(v.edtGeneraties->text(), QString::fromUtf8(verwacht)) << invoer;
    }
    EXPECT_FALSE(v.Stand().Resultaat) << "without automatic calculation nothing is computed";

    v.chkAutomatisch->click();
    EXPECT_FALSE(v.butBereken->isVisible());
    v.edtGeneraties->setText(u"2"_s);
    // A search that ran to its end and found nothing still leaves a result; HeeftLijnen tells
    // whether there are lines in it. An aborted search, in the next test, leaves no result at all.
    EXPECT_TRUE(v.Stand().Resultaat);
    EXPECT_FALSE(v.Stand().HeeftLijnen()) << "first cousins have no common ancestor within two generations";
    EXPECT_EQ(v.lblVerwantschap->text(),
              u"Geen verwantschap gevonden binnen 2 generaties; kies meer generaties."_s);
    QApplication::processEvents();
    EXPECT_TRUE(BewaarSchermafdruk(v, u"Verwantschap-geenlijn"_s));
    EXPECT_FALSE(v.cmbVerwantschap->isVisible());
    // A grid without lines keeps two rows, the heading and one below it, so a count of 2 here
    // means empty.
    EXPECT_EQ(v.GrdLinks->rowCount(), 2);
    v.edtGeneraties->setText(u"3"_s);
    // The person counts as generation 1, so the grandparents that first cousins share are
    // generation 3: missed with 2, found with 3. Two lines of four steps give 2 x 1/16 = 12.5%.
    EXPECT_EQ(v.lblVerwantschap->text(), u"Verwantschap (2 lijnen) consanguïniteit: 12.5%"_s);

    // Choosing a person computes at once.
    v.ZetVerwant(persoon(f->H));
    EXPECT_EQ(v.Stand().VerwantId, f->H);
    // A single line is shown without a count in brackets; 25% is one line of two steps.
    EXPECT_EQ(v.lblVerwantschap->text(), u"Verwantschap consanguïniteit: 25%"_s);

    v.chkAutomatisch->click();
    v.edtGeneraties->setText(u"5"_s);
    v.ZetVerwant(persoon(f->Z));
    EXPECT_EQ(v.edtGeneraties->text(), u"5"_s) << "a choice without automatic calculation keeps the chosen generations";
    EXPECT_TRUE(v.butBereken->isEnabled());
    EXPECT_FALSE(v.Stand().Resultaat) << "and computes nothing";
    // The result of the pair before is gone: no summary, names, lines or rows of it.
    EXPECT_EQ(v.lblVerwantschap->text(), QString());
    EXPECT_EQ(v.lblNaamLinks->text(), QString());
    EXPECT_EQ(v.lblNaamRechts->text(), QString());
    EXPECT_FALSE(v.Stand().HeeftLijnen());
    EXPECT_EQ(v.cmbVerwantschap->count(), 0);
    EXPECT_FALSE(v.cmbVerwantschap->isVisible());
    EXPECT_EQ(v.GrdLinks->rowCount(), 2);
    EXPECT_EQ(v.GrdRechts->rowCount(), 2);
    v.butBereken->click();
    EXPECT_EQ(v.Stand().VerwantId, f->Z);
    EXPECT_EQ(v.lblVerwantschap->text(), u"Verwantschap (2 lijnen) consanguïniteit: 50%"_s);
}

TEST_F(VerwantschapsvensterTest, ACollapsedPedigreeStopsAtTheGuardAndTheWindowStaysUsable)
{
    // Counting this pair as generation 1, the oldest couple is generation 63. The paths double
    // with each generation above the parents, so each of the two reaches the oldest man along 2^61
    // paths, far too many to walk within any time limit.
    open(f->broer, f->zus);
    TFrmVerwantschap& v = *venster;
    v.TijdlimietMs = 300;
    v.edtGeneraties->setText(u"63"_s);
    QElapsedTimer klok;
    klok.start();
    v.butBereken->click();
    // The duration is printed but not checked, so a busy machine does not fail the test.
    const qint64 duur = klok.elapsed();
    std::printf("guarded search ended after %lld ms (limit 300 ms)\n", static_cast<long long>(duur));
    EXPECT_EQ(v.lblVerwantschap->text(),
              u"De berekening is afgebroken: er zijn te veel lijnen binnen 63 generaties. Kies minder generaties."_s);
    EXPECT_FALSE(v.Stand().Resultaat);
    EXPECT_FALSE(v.cmbVerwantschap->isVisible());
    EXPECT_FALSE(v.butTotaal->isVisible());
    EXPECT_EQ(v.GrdLinks->rowCount(), 2);
    EXPECT_EQ(v.GrdLinks->weergavetekst(0, 1), QString());
    QApplication::processEvents();
    EXPECT_TRUE(BewaarSchermafdruk(v, u"Verwantschap-afgebroken"_s));
    // The report items ask nothing and make nothing without a result.
    v.MitTotaaloverzichtClick();
    EXPECT_TRUE(paginas.isEmpty());

    // The cap ends it too, also without a time limit in sight.
    v.TijdlimietMs = 600000;
    // With ten minutes allowed, the cap of 5000 steps is what ends this search, so the two limits
    // are tested apart from each other.
    v.Stappenmaximum = 5000;
    v.butBereken->click();
    EXPECT_FALSE(v.Stand().Resultaat);
    EXPECT_TRUE(v.lblVerwantschap->text().startsWith(u"De berekening is afgebroken"_s));

    // A cap of zero does not end the search at once: the three generations below are searched to
    // the end with it.
    v.Stappenmaximum = 0;
    v.edtGeneraties->setText(u"3"_s);
    v.butBereken->click();
    EXPECT_TRUE(v.Stand().HeeftLijnen()) << "siblings whose parents are siblings too";
    EXPECT_TRUE(v.lblVerwantschap->text().startsWith(u"Verwantschap ("_s));
    EXPECT_TRUE(v.cmbVerwantschap->isVisible());
}

TEST_F(VerwantschapsvensterTest, TheReportItemsAskThePrivacyQuestionAndPutTheThreadsModeBack)
{
    TDlgPrivacyFilter dialoog(nullptr);
    dialoog.ZetBestandsplaatsen(m_map.path() + u'/', venster->Layoutbestand);
    Nsinstellingen::PreferencesPrivacy.Active = true;
    // A known mode to compare with after each report, whether the question was cancelled or
    // answered.
    PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::GeenControle);
    open(f->P, f->Z);
    TFrmVerwantschap& v = *venster;
    v.butBereken->click();

    // The answer is arranged beforehand, because the dialog is shown and closed within the menu
    // call that follows.
    Dialoogtest::zodraGetoond(dialoog, [&] { dialoog.BtnAnnuleer->click(); });
    v.MitTotaaloverzichtClick();
    EXPECT_TRUE(paginas.isEmpty()) << "a cancelled question builds nothing";
    EXPECT_EQ(PrivacyModusPerThread::HuidigeModus(), PrivacyModusPerThread::GeenControle);

    const std::pair<void (TFrmVerwantschap::*)(), const char*> items[] = {
        {&TFrmVerwantschap::MitTotaaloverzichtClick, "(totaaloverzicht)"},
        {&TFrmVerwantschap::MitDetailoverzichtClick, "(detailoverzicht)"},
        {&TFrmVerwantschap::MitTotaalEnDetailoverzichtClick, "(totaal- en detailoverzicht)"},
    };
    for (const auto& [item, soort] : items) {
        // Each round arranges its own answer. BtnNee still leads to a report, unlike BtnAnnuleer
        // above.
        Dialoogtest::zodraGetoond(dialoog, [&] { dialoog.BtnNee->click(); });
        (v.*item)();
        ASSERT_FALSE(paginas.isEmpty()) << soort;
        EXPECT_TRUE(paginas.back().contains(QString::fromUtf8(soort)));
        EXPECT_TRUE(paginas.back().contains(u"2.02"_s));
        EXPECT_EQ(PrivacyModusPerThread::HuidigeModus(), PrivacyModusPerThread::GeenControle) << soort;
    }
    EXPECT_TRUE(paginas.back().contains(u"<table cellspacing=\"1\">"_s));

    // The names overview asks nothing.
    Nsinstellingen::PreferencesPrivacy.Active = true;
    v.MitVerwantschapsbenamingenClick();
    // The cancelled question gave no page, the three items one each, and the names overview is the
    // fourth.
    EXPECT_EQ(paginas.size(), 4);
    EXPECT_TRUE(paginas.back().contains(u"Beschrijving"_s));
}

TEST_F(VerwantschapsvensterTest, HidingKeepsTheLayoutAndTheGenerationsAndShowingAgainRestoresThem)
{
    open(f->P, f->Z);
    TFrmVerwantschap& v = *venster;
    v.butBereken->click();
    v.resize(700, 640);
    v.edtGeneraties->setText(u"5"_s);
    v.chkAutomatisch->click();
    QApplication::processEvents();
    // Measured after the events are handled, when the new window size has reached the panels;
    // hiding has to store this same width.
    const int links = v.pnlLeftTop->width();
    v.hide();
    // The generations go to the tree property and not to the window's layout, so clearing the
    // layout below leaves them at 5.
    EXPECT_EQ(Nseigenschappen::MaxRelationScreen, 5);
    EXPECT_EQ(TFrmVerwantschap::Waarden().ScreenWidth, 700);
    EXPECT_EQ(TFrmVerwantschap::Waarden().SplitHorizontal, links);
    EXPECT_TRUE(TFrmVerwantschap::Waarden().AutomaticCalculation);

    TFrmVerwantschap::Waarden() = {};   // read back from the file
    v.show();
    QApplication::processEvents();
    EXPECT_EQ(v.width(), 700);
    EXPECT_TRUE(v.chkAutomatisch->isChecked());
    EXPECT_EQ(v.edtGeneraties->text(), u"5"_s);
    EXPECT_EQ(v.lblVerwantschap->text(), u"Verwantschap (2 lijnen) consanguïniteit: 50%"_s)
        << "automatic calculation computes again when shown";

    // The same value leaves the tree property alone.
    Nseigenschappen::MaxRelationScreen = 5;
    v.hide();
    EXPECT_EQ(Nseigenschappen::MaxRelationScreen, 5);

    v.Standaardindeling(nullptr);
    EXPECT_EQ(v.pos(), QPoint(70, 70));
}

// Both lists show the tree's one person list: a sort of either, by a click on a column
// header, leaves each list on its own person, and the calculation on the same pair.
TEST_F(VerwantschapsvensterTest, SortingEitherListKeepsThePersonChosenInEach)
{
    open(f->P, f->H);
    TFrmVerwantschap& v = *venster;
    ASSERT_EQ(v.LijstLinks->CurrentPerson()->Id, f->P);
    ASSERT_EQ(v.LijstRechts->CurrentPerson()->Id, f->H);
    // The right list comes twice, so that it is also sorted after the left one has reordered the
    // list they share.
    for (TCmpPersonenlijst* gesorteerd : {v.LijstRechts, v.LijstLinks, v.LijstRechts}) {
        int gedaan = 0;
        for (int kolom = 0; kolom < gesorteerd->ColumnCount && gedaan < 3; ++kolom) {
            // IsSortable takes the kind of column, which ColumnOrder gives for a position;
            // SortOnColumn takes the position itself.
            if (!gesorteerd->IsSortable(gesorteerd->ColumnOrder[kolom]))
                continue;
            ++gedaan;
            SCOPED_TRACE(kolom);
            gesorteerd->SortOnColumn(kolom, false);
            QApplication::processEvents();
            // Stops the test before the lines below would dereference a missing person.
            ASSERT_TRUE(v.LijstLinks->CurrentPerson());
            ASSERT_TRUE(v.LijstRechts->CurrentPerson());
            EXPECT_EQ(v.LijstLinks->CurrentPerson()->Id, f->P);
            EXPECT_EQ(v.LijstRechts->CurrentPerson()->Id, f->H);
        }
        // Shows that the checks above really ran: with no sortable columns the loop would pass
        // without testing anything.
        EXPECT_EQ(gedaan, 3);
    }
    v.butBereken->click();
    EXPECT_EQ(v.Stand().ProbandId, f->P);
    EXPECT_EQ(v.Stand().VerwantId, f->H);
}
