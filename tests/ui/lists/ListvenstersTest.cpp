/*
 * Opens the calendar, person list and search result windows against a small test database and
 * checks what they show, remember and report back. Each test prepares persons through the fixture,
 * opens a window, drives it by keys, mouse events or direct calls to its handlers, and reads the
 * result from cell texts, hint windows or recorded hook calls. Windows reach the main window
 * through a service pointer in ClsDiensten, which the tests replace for their own duration. Much
 * of the state is global: the window register, the preferences, the online mode and the flag that
 * holds back writing. The order of steps therefore matters: settings go in before a window is
 * built or shown, and persons are stored before their records are read for a window.
 */
#include "database/ClsMyHeritageMatchRecord.h"
#include "database/ClsMyHeritageValueAddRecord.h"
#include "platform/widgets/NsKleuren.h"
#include "ui/lists/ClsPersonenlijstAanroepen.h"
#include "ui/lists/ClsLijstGrid.h"
#include "ui/lists/PersonenlijstTesthulp.h"
#include "ui/lists/TCmpKalender.h"
#include "ui/lists/TCmpPersonenlijst.h"
#include "ui/lists/TFrmKalender.h"
#include "ui/lists/TFrmPersonenlijst.h"
#include "ui/lists/TFrmZoekresultaat.h"
#include "ui/base/TFrmHint.h"
#include "ui/person/Widgettesthulp.h"
#include "selection/ConditieBeschrijving.h"
#include "platform/ClsIniBestand.h"
#include "settings/Nsinstellingen.h"
#include "store/ClsBestandbasis.h"

#include <QApplication>
#include <QLabel>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Personenlijsttest;

namespace {

// The hooks the main window installs, recording what the windows ask of it.
class Hoofdvensterhaken {
public:
    // The lambdas capture this and the service keeps the address of m_aanroepen, so an object must
    // stay where it was built and may not be copied or moved. The tests declare it before the
    // window it serves, so that the window is destroyed while the hooks are still installed.
    Hoofdvensterhaken()
    {
        m_aanroepen.toonPersoon = [this](uint32_t id) { getoond.push_back(id); };
        m_aanroepen.volgPersoon = [this](uint32_t id) { gevolgd.push_back(id); };
        m_aanroepen.toonGroep = [this](uint32_t id) { groepen.push_back(id); };
        m_vorige = vervangDienst(&ClsDiensten::personenlijstaanroepen, &m_aanroepen);
    }
    // Puts back the service that vervangDienst returned in the constructor; otherwise the global
    // pointer would still refer to a member of a destroyed object.
    ~Hoofdvensterhaken() { vervangDienst(&ClsDiensten::personenlijstaanroepen, m_vorige); }
    std::vector<uint32_t> getoond, gevolgd, groepen;

private:
    ClsPersonenlijstAanroepen m_aanroepen;
    ClsPersonenlijstAanroepen* m_vorige = nullptr;
};

// The mouse moved (no button held) to a point of the widget.
void beweegMuis(QWidget* w, QPoint p)
{
    // Both the button and the held buttons are NoButton. Qt passes such a move on just to a widget
    // with mouse tracking, so w must have it switched on.
    QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    // sendEvent delivers at once, so a hint that follows from the move can be checked right after
    // the call.
    QApplication::sendEvent(w, &e);
}

// The window shown and made the active one.
bool actief(QWidget& venster)
{
    // Activation can come later than the request, so the state is waited for instead of being read
    // directly. The hint tests need this, because a hint stays away while another window is
    // active.
    venster.show();
    QApplication::setActiveWindow(&venster);
    return Dialoogtest::wachtTot([&] { return venster.isActiveWindow(); });
}

// Adds a folder for layout files and helpers for persons with dates or online matches to the
// database of Boom.
class ListvenstersTest : public Boom {
protected:
    // A failed ASSERT here makes gtest skip the test body, while TearDown still runs.
    void SetUp() override
    {
        Boom::SetUp();
        ASSERT_TRUE(layout.isValid());
    }
    void TearDown() override
    {
        // The register is global and its records refer to windows that the test body has destroyed
        // by now; a record left behind would be found by Openen in the next test.
        VensterRegister.wisRecords();
        Boom::TearDown();
    }
    // Two stored online matches for the person, online matching on; the hint's text.
    QString metOnlineMatches(uint32_t persoon)
    {
        // This global stays 1 after the call; the tests that use this helper set it to 3 as their
        // last step.
        Nskestrum::OnlineMode = 1;
        ClsMyHeritageMatchRecord match;
        match.SetPersonId(persoon);
        match.SetProvider(1);
        match.SetRequestId("0123456789abcdef0123456789abcdef");
        // The match keeps the id of the prefix text, not the text itself, so the text goes into
        // its own table first.
        match.SetUrlPrefixId(db->myHeritageMatchUrlPrefixen.tekstId(u"https://www.myheritage.nl/matches?id="_s, true));
        EXPECT_TRUE(db->voegOnlineMatchToe(match, false));
        ClsMyHeritageValueAddRecord aanvulling;
        aanvulling.SetPersonId(persoon);
        aanvulling.SetProvider(1);
        aanvulling.SetCategory(1);
        aanvulling.SetVeldSoort(3);
        EXPECT_TRUE(db->voegOnlineValueAddToe(aanvulling, false));
        // schrijfPersoon takes both the old and the new record, so an unchanged copy is kept next
        // to the one that is edited.
        const ClsPersoonRecord oud = db->kopieerPersoon(persoon);
        ClsPersoonRecord metMatches = oud;
        // The count is set by hand and not derived from the two records above: one match and one
        // value-add make 2. It is the number that the link in the person's cell shows.
        metMatches.MyHeritageMatches = 2;
        metMatches.zetVlag(ClsPersoonRecord::MyHeritageMatchesGezocht, true);
        EXPECT_TRUE(db->schrijfPersoon(oud, metMatches, false));
        return db->onlineZoekresultaatTekst(persoon, false);
    }
    // Returns the id under which the person was stored. Without overleden a default ClsDatum goes
    // in as the date of death.
    uint32_t metDatums(const QString& naam, ClsDatum geboren, ClsDatum overleden = {})
    {
        ClsPersoonRecord p = maakPersoon(*db, 0, naam, u"Jaar"_s);
        p.DatumGeboorte = geboren;
        p.d_datumOverlijden = overleden;
        return db->voegPersoonToe(p, false);
    }
    // gtest builds a new fixture for each test, so the folder starts empty and a window that looks
    // for its layout there begins with its defaults.
    QTemporaryDir layout;
};

TEST_F(ListvenstersTest, TheCalendarListsAnniversariesHolidaysAndFollowsTheKeysWithoutRefillingItself)
{
    ClsDatum vandaag;
    vandaag.Vandaag();
    // Born on today's day and month, so that there is an entry for today whatever the date of the
    // run.
    const uint32_t jarig = metDatums(u"Vandaag"_s, ClsDatum::Maak(vandaag.dag(), vandaag.maand(), 1950));
    const uint32_t ander = metDatums(u"Ander <&>"_s, ClsDatum::Maak(1, 1, 1650), ClsDatum::Maak(2, 2, 1700));
    Hoofdvensterhaken haken;
    auto eigen = std::make_unique<TFrmKalender>(nullptr);
    TFrmKalender* venster = eigen.get();
    // Set before the first Openen shows the window. The file does not exist yet, which gives the
    // first-start place and size checked below.
    venster->Layoutbestand = layout.filePath(u"layout.ini"_s);
    // Registered by hand, so that Openen finds this window instead of making one of its own, while
    // eigen keeps the ownership.
    VensterRegister.voegRecordToe({TFrmKalender::Vensterlijstsoort, venster});
    EXPECT_EQ(TFrmKalender::Openen(nullptr), venster);   // the one window, shown
    EXPECT_EQ(TFrmKalender::Openen(nullptr), venster);
    // A first start: 60, 60 and 600 by 600.
    EXPECT_EQ(venster->pos(), QPoint(60, 60));
    EXPECT_EQ(venster->size(), QSize(600, 600));
    TCmpKalender& k = *venster->Kalender;
    // The row of a person's entry of a reason.
    const auto rijVan = [&k](uint32_t id, uint32_t soort) {
        // Entry i stands in grid row i + 1, because row 0 is the header. That leaves 0 free to
        // mean that there is no such entry.
        for (size_t i = 0; i < k.Entries().size(); ++i)
            if (k.Entries()[i].PersoonId == int32_t(id) && k.Entries()[i].Soort == soort)
                return int(i) + 1;
        return 0;
    };
    // The first anniversary of today or later is current, in bold in every cell. On 1 January
    // the 1650 birth shares today and comes first.
    const int rij = k.GrdKalender->huidigeRij();
    ASSERT_GE(rij, 1);
    const bool nieuwjaar = vandaag.dag() == 1 && vandaag.maand() == 1;
    ASSERT_EQ(nieuwjaar ? rijVan(ander, 0) : rijVan(jarig, 0), rij);
    EXPECT_TRUE(k.GrdKalenderGetDisplText(1, rij).startsWith(u"<b>"_s));
    EXPECT_TRUE(k.GrdKalenderGetDisplText(2, rij).endsWith(u"</FONT></b>"_s));
    // Names are escaped; 1 January 1650 is the first entry.
    EXPECT_EQ(rijVan(ander, 0), 1);
    EXPECT_TRUE(k.GrdKalenderGetDisplText(2, 1).contains(u"Ander &lt;&amp;&gt;"_s));
    // Reason 2 is the death on 2 February. Its row depends on where today's birthday falls, so it
    // is looked up. The exact text also shows that a row other than the current one has no bold
    // marks.
    EXPECT_EQ(k.GrdKalenderGetDisplText(1, rijVan(ander, 2)), u"Overlijden</FONT>"_s);
    EXPECT_EQ(k.GrdKalenderGetDisplText(0, 0), u"Datum"_s);
    // Holidays: row 1 is 4098, the last row 326; 2024 has Easter on 31 maart.
    EXPECT_EQ(k.GrdFeestdagen->rijAantal(), 3774);
    // Row r holds the year 4099 - r, so 3773 years and the header make 3774 rows. The year 2024 is
    // in row 4099 - 2024 = 2075.
    EXPECT_EQ(k.GrdFeestdagenGetDisplText(0, 1), u"4098"_s);
    EXPECT_EQ(k.GrdFeestdagenGetDisplText(0, 3773), u"326"_s);
    EXPECT_EQ(k.GrdFeestdagenGetDisplText(3, 4099 - 2024), u"31 maart"_s);
    EXPECT_EQ(k.GrdFeestdagenGetDisplText(1, 4099 - 2024), u"maandag"_s);
    // Choosing the 1650 anniversary moves the holidays to 1650.
    k.GrdKalender->zetHuidigeRij(1);
    // The row is set from code and the click handler is then called directly. The holidays must
    // end up in row 4099 - 1650 = 2449.
    k.GrdKalenderClick();
    EXPECT_EQ(k.GrdFeestdagen->huidigeRij(), 4099 - 1650);
    Personenlijsttest::Boom::bewaarAfbeelding(*venster, u"kalender"_s);

    // Moving with the keys shows the person in the main window; the main window's rebuild
    // during that leaves the calendar alone; a refresh afterwards keeps the row.
    k.GrdKalender->setFocus();
    k.GrdKalender->zetHuidigeRij(2);
    Widgettest::toets(k.GrdKalender, Qt::Key_Down);
    // The last recorded id is compared and not the number of calls, as more than one may have been
    // made on the way.
    ASSERT_FALSE(haken.gevolgd.empty());
    EXPECT_EQ(haken.gevolgd.back(), uint32_t(k.Entries()[size_t(k.GrdKalender->huidigeRij() - 1)].PersoonId));
    const int voor = k.GrdKalender->huidigeRij();
    venster->Ververs();
    EXPECT_EQ(k.GrdKalender->huidigeRij(), voor);
    // The signal is emitted directly in place of a real double click. Exactly one id in getoond
    // also shows that the key press earlier went to volgPersoon and not to toonPersoon.
    emit k.GrdKalender->celDubbelGeklikt(0, voor);
    ASSERT_EQ(haken.getoond.size(), 1u);

    // The place and the column widths are written to "Calendar" when the window is hidden.
    k.GrdKalender->zetKolombreedte(0, 111);
    venster->hide();
    ClsIniBestand ini(venster->Layoutbestand);
    // 111 is the width set just above, while 150 belongs to a column this test never touched:
    // hiding writes unchanged widths too.
    EXPECT_EQ(ini.leesGetal(u"Calendar", u"PersonDateWidth", 0), 111);
    EXPECT_EQ(ini.leesGetal(u"Calendar", u"PersonReasonWidth", 0), 150);
}

TEST_F(ListvenstersTest, ThePersonListWindowIsOneWindowRebuiltForThePersonAndRestoresItsDefaultPlace)
{
    TFrmPersonenlijst* venster = TFrmPersonenlijst::Openen(nullptr, db->leesPersoon(bakker));
    // Openen made the window without a parent, so the test takes the ownership. The second Openen
    // must return this same object with the other person in it.
    std::unique_ptr<TFrmPersonenlijst> eigen(venster);
    ASSERT_TRUE(venster->Personenlijst->CurrentPerson());
    EXPECT_EQ(venster->Personenlijst->CurrentPerson()->Id, bakker);
    EXPECT_EQ(TFrmPersonenlijst::Openen(nullptr, db->leesPersoon(zwart)), venster);
    EXPECT_EQ(venster->Personenlijst->CurrentPerson()->Id, zwart);
    EXPECT_EQ(VensterRegister.aantal(), 1);
    // Moved away first, otherwise the check on 20, 20 could pass without Standaardindeling having
    // moved the window.
    venster->move(100, 120);
    venster->Standaardindeling(nullptr);
    EXPECT_EQ(venster->pos(), QPoint(20, 20));
    EXPECT_EQ(venster->size(), QSize(600, 600));
    Personenlijsttest::Boom::bewaarAfbeelding(*venster, u"personenlijst-venster"_s);
}

TEST_F(ListvenstersTest, SearchResultsShowTheFoundPersonsAndSaveThemAsANewGroup)
{
    Hoofdvensterhaken haken;
    ClsConditie vraag;
    // The order is kept in the grid: Zwart in row 1, Bakker in row 2 and Anne in row 3.
    const std::vector<ClsPersoonRecord> gevonden = {db->leesPersoon(zwart), db->leesPersoon(bakker),
                                                    db->leesPersoon(anneDeVries)};
    TFrmZoekresultaat* venster = TFrmZoekresultaat::Toon(nullptr, u"Achternaam is gevuld"_s, vraag, gevonden);
    std::unique_ptr<TFrmZoekresultaat> eigen(venster);
    EXPECT_EQ(venster->GrdPersonen->rijAantal(), 4);   // three rows below the hidden header
    EXPECT_EQ(venster->Status->text(), u"Aantal personen: 3"_s);
    EXPECT_EQ(venster->windowTitle(), u"Achternaam is gevuld"_s);
    EXPECT_TRUE(venster->GrdPersonenGetDisplText(1).contains(u"Zwart &amp; &lt;Wit&gt;"_s));
    // A row past the last one gives an empty text.
    EXPECT_TRUE(venster->GrdPersonenGetDisplText(4).isEmpty());
    Personenlijsttest::Boom::bewaarAfbeelding(*venster, u"zoekresultaat"_s);

    // Enter and a double click bring the person forward; the arrow keys only follow.
    venster->GrdPersonen->zetHuidigeRij(2);
    // The comparison with exactly one id also shows that choosing the row from code brought nobody
    // forward.
    Widgettest::toets(venster->GrdPersonen, Qt::Key_Return);
    EXPECT_EQ(haken.getoond, std::vector<uint32_t>{bakker});

    // Writing held back: no group can be saved.
    TabellenBeperkt.store(true);
    venster->hide();
    venster->show();
    EXPECT_FALSE(venster->ButGroep->isEnabled());
    EXPECT_EQ(venster->ButGroepClick(), 0u);
    TabellenBeperkt.store(false);
    venster->hide();
    venster->show();
    ASSERT_TRUE(venster->ButGroep->isEnabled());

    const uint32_t groep = venster->ButGroepClick();
    ASSERT_NE(groep, 0u);
    // The group is named after the description of the condition, not after the window title. The
    // name is stored as a text id, hence the lookup.
    EXPECT_EQ(db->groepteksten.geefTekst(db->groepOpId(groep).NaamId), beschrijving(vraag));
    // vraag is a default ClsConditie, and it is still stored as one condition of the group.
    EXPECT_EQ(db->conditiesVanGroep(groep).size(), 1u);
    for (const uint32_t id : {zwart, bakker, anneDeVries})
        EXPECT_TRUE(db->isLidVanGroep(id, groep));
    EXPECT_EQ(haken.groepen, std::vector<uint32_t>{groep});
    // A successful save hides the window; the refused one above returned 0.
    EXPECT_FALSE(venster->isVisible());
}

TEST_F(ListvenstersTest, TheListWindowsGiveTheirListGridsTheGridColoursOfThePreferences)
{
    auto& scherm = Nsinstellingen::PreferencesScreen;
    // The colours are set before the windows are built, because the checks below expect them
    // straight after construction, without a call to KleurGrids.
    scherm.ColorSelection = NsKleuren::Rgb(200, 10, 20);
    scherm.ColorFrame = NsKleuren::Rgb(30, 40, 50);
    scherm.ColorSecondary = NsKleuren::Rgb(250, 240, 230);
    scherm.ColorIncludeLists = true;
    // The background is checked in two places, the colours of the cell renderer and the Base of
    // the widget's palette. welk names the grid when a check fails.
    const auto verwacht = [](const ClsLijstGrid* grid, const char* welk) {
        const ClsHtmlCeltekener::Kleuren& k = grid->kleuren();
        EXPECT_EQ(k.selectie, QColor(200, 10, 20)) << welk;
        EXPECT_EQ(k.selectieTekst, QColor(Qt::black)) << welk;
        EXPECT_EQ(k.raster, QColor(30, 40, 50)) << welk;
        EXPECT_EQ(k.achtergrond, QColor(250, 240, 230)) << welk;
        EXPECT_EQ(grid->palette().color(QPalette::Base), QColor(250, 240, 230)) << welk;
    };

    TFrmKalender kalender(nullptr);
    ASSERT_EQ(kalender.gevondenGrids().size(), 2);   // the grids, not their inner parts
    verwacht(kalender.Kalender->GrdKalender, "calendar");
    verwacht(kalender.Kalender->GrdFeestdagen, "holidays");
    TFrmPersonenlijst lijst(nullptr);
    ASSERT_EQ(lijst.gevondenGrids().size(), 1);
    verwacht(lijst.Personenlijst->Grid, "person list");

    // Without the secondary colour for lists the background is the button face; a
    // change of the preferences reaches the grid when the window colours again.
    scherm.ColorIncludeLists = false;
    scherm.ColorSelection = NsKleuren::Rgb(1, 2, 3);
    lijst.KleurGrids();
    EXPECT_EQ(lijst.Personenlijst->Grid->kleuren().achtergrond, QGuiApplication::palette().color(QPalette::Button));
    EXPECT_EQ(lijst.Personenlijst->Grid->kleuren().selectie, QColor(1, 2, 3));

    // A frame outside such a window keeps the colours of its design.
    TCmpPersonenlijst los(nullptr, false);
    // The preferences still hold 1, 2, 3 as the selection colour here, so finding the Highlight of
    // the palette shows that they were not applied.
    EXPECT_EQ(los.Grid->kleuren().selectie, QGuiApplication::palette().color(QPalette::Highlight));
    EXPECT_EQ(los.Grid->kleuren().achtergrond, QGuiApplication::palette().color(QPalette::Button));
}

TEST_F(ListvenstersTest, TheOnlineMatchBoxOfASearchResultShowsTheStoredResultsInAHintWhileTheMouseIsOnIt)
{
    // Stored before the records are read for Toon, so that Bakker's record already carries the
    // count of 2.
    const QString resultaat = metOnlineMatches(bakker);
    ASSERT_FALSE(resultaat.isEmpty());

    TFrmZoekresultaat* venster = TFrmZoekresultaat::Toon(nullptr, u"Achternaam is gevuld"_s, ClsConditie(),
                                                         {db->leesPersoon(zwart), db->leesPersoon(bakker)});
    std::unique_ptr<TFrmZoekresultaat> eigen(venster);
    ASSERT_TRUE(actief(*venster));
    ClsLijstGrid* grid = venster->GrdPersonen;
    // The link's target is the person's id and its text is the number of matches. The handler gets
    // the target back as text.
    ASSERT_TRUE(grid->weergavetekst(0, 2).contains(u"<a href=\""_s + QString::number(bakker) + u"\">2</a>"_s));

    // The box in Bakker's row: the first point along the row that lies on the link.
    const QRect vak = grid->visualRect(grid->model()->index(1, 0));
    QPoint opBox;
    // The loop stops at the first point on the link. QPoint::isNull means 0, 0, which cannot be a
    // hit here because y is the middle of the second data row.
    for (int x = vak.left(); x < vak.right() && opBox.isNull(); ++x)
        if (!grid->linkOp(QPoint(x, vak.center().y())).isEmpty())
            opBox = QPoint(x, vak.center().y());
    ASSERT_FALSE(opBox.isNull());
    // Both visualRect and the mouse event use the coordinates of the viewport, so the move is sent
    // there and not to the grid itself.
    beweegMuis(grid->viewport(), opBox);
    ASSERT_NE(venster->Hint(), nullptr);
    EXPECT_TRUE(venster->Hint()->isVisible());
    EXPECT_EQ(venster->Hint()->pos(), grid->viewport()->mapToGlobal(opBox) + QPoint(15, 15));
    EXPECT_EQ(venster->Hint()->Memo->toPlainText(), TFrmHint::Regels(resultaat).join(u'\n'));
    Personenlijsttest::Boom::bewaarAfbeelding(*venster, u"zoekresultaat-hint"_s);

    // Leaving the box closes the hint.
    beweegMuis(grid->viewport(), QPoint(vak.left() + 2, vak.center().y()));
    EXPECT_FALSE(venster->Hint()->isVisible());

    // No hint for a person without stored matches, a box that is no number, or while
    // another window is active.
    venster->GrdPersonenAnchorEnter(QString::number(zwart), QPoint(10, 10));
    venster->GrdPersonenAnchorEnter(u"x"_s, QPoint(10, 10));
    EXPECT_FALSE(venster->Hint()->isVisible());
    QWidget ander;
    ASSERT_TRUE(actief(ander));
    venster->GrdPersonenAnchorEnter(QString::number(bakker), QPoint(10, 10));
    EXPECT_FALSE(venster->Hint()->isVisible());
    Nskestrum::OnlineMode = 3;
}

TEST_F(ListvenstersTest, EveryStateIconBehindANameInTheSearchResultsAndTheCalendarHasAPicture)
{
    auto& scherm = Nsinstellingen::PreferencesScreen;
    // With this on, the cell is expected to hold three icons, as many as the flags set below.
    scherm.ShowPersonTodo = true;
    const ClsPersoonRecord oud = db->kopieerPersoon(bakker);
    ClsPersoonRecord nieuw = oud;
    for (const auto vlag : {ClsPersoonRecord::UitsluitenVanPublicatie, ClsPersoonRecord::ToestemmingVoorPublicatie,
                            ClsPersoonRecord::CheckGeboorte})
        nieuw.zetVlag(vlag, true);
    ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
    TFrmZoekresultaat* venster =
        TFrmZoekresultaat::Toon(nullptr, u"Bakker"_s, ClsConditie(), {db->leesPersoon(bakker)});
    std::unique_ptr<TFrmZoekresultaat> eigen(venster);
    TFrmKalender kalender(nullptr);

    // The cell text refers to an icon as idx: followed by its number, and that number is the index
    // into the grid's list of pictures.
    const QString cel = venster->GrdPersonenGetDisplText(1);
    static const QRegularExpression beeld(u"idx:(\\d+)"_s);
    QList<int> gebruikt;
    for (auto it = beeld.globalMatch(cel); it.hasNext();)
        gebruikt.append(it.next().captured(1).toInt());
    ASSERT_EQ(gebruikt.size(), 3) << cel.toStdString();
    // The numbers come from the search result cell and are tried on both grids, so the calendar's
    // list must cover the same indexes.
    for (const ClsLijstGrid* grid : {venster->GrdPersonen, kalender.Kalender->GrdKalender}) {
        for (const int index : gebruikt) {
            ASSERT_LT(index, grid->afbeeldingen().size());
            const QImage plaatje = grid->afbeeldingen()[index].toImage();
            // One pixel that is not fully transparent is enough. A blank picture would pass the
            // check on the index and still show nothing.
            bool getekend = false;
            for (int y = 0; y < plaatje.height() && !getekend; ++y)
                for (int x = 0; x < plaatje.width() && !getekend; ++x)
                    getekend = qAlpha(plaatje.pixel(x, y)) != 0;
            EXPECT_TRUE(getekend) << index;
        }
    }
}

TEST_F(ListvenstersTest, ThePersonListShowsTheSameHintOverItsMatchBoxWhileItsWindowIsActive)
{
    const QString resultaat = metOnlineMatches(bakker);
    TFrmPersonenlijst venster(nullptr);
    ASSERT_TRUE(actief(venster));
    TCmpPersonenlijst* lijst = venster.Personenlijst;
    // The hint window is made at its first use: entering the box of a person without matches must
    // leave the pointer null.
    lijst->GridAnchorEnter(QString::number(zwart), QPoint(40, 50));
    EXPECT_EQ(lijst->Hint(), nullptr);
    lijst->GridAnchorEnter(QString::number(bakker), QPoint(40, 50));
    ASSERT_NE(lijst->Hint(), nullptr);
    EXPECT_TRUE(lijst->Hint()->isVisible());
    // The given point is used as the screen position, moved by 15 in both directions: 40 + 15 = 55
    // and 50 + 15 = 65.
    EXPECT_EQ(lijst->Hint()->pos(), QPoint(55, 65));
    EXPECT_EQ(lijst->Hint()->Memo->toPlainText(), TFrmHint::Regels(resultaat).join(u'\n'));
    // Leaving hides the hint but keeps the object, so the check after the other window becomes
    // active can still use it.
    lijst->GridAnchorExit();
    EXPECT_FALSE(lijst->Hint()->isVisible());
    QWidget ander;
    ASSERT_TRUE(actief(ander));
    lijst->GridAnchorEnter(QString::number(bakker), QPoint(40, 50));
    EXPECT_FALSE(lijst->Hint()->isVisible());
    Nskestrum::OnlineMode = 3;
}

} // namespace
