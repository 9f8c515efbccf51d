// The pages of the person window driven offscreen against a fake main window, over the tab
// fixture family, with a screenshot of each page at font sizes 10 and 12.

#include "NepHoofdvenster.h"
#include "Schermafdruk.h"
#include "ui/Indelingscontrole.h"
#include "Tabfamilie.h"

#include "app/tabs/ClsFamiliebewerkingen.h"
#include "app/tabs/ClsFeitCommandos.h"
#include "app/tabs/ClsKoppeldialoog.h"
#include "app/tabs/ClsMiniaturen.h"
#include "app/tabs/ClsPaginaDiversen.h"
#include "app/tabs/ClsPaginaFeiten.h"
#include "app/tabs/ClsPaginaGeboorte.h"
#include "app/tabs/ClsPaginaGroepen.h"
#include "app/tabs/ClsPaginaVerwanten.h"
#include "app/tabs/ClsPersoonPaneelBoven.h"
#include "app/tabs/ClsSamenvattingTeksten.h"
#include "app/tabs/ClsStatusbalkTeksten.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/person/TDlgFeit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <array>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// Keeps the event loop turning while it polls, so that queued results of a page's thread can be
// delivered. Gives false after 30 seconds, which the tests assert on. A condition that already
// holds returns at once, without handling an event.
bool wachtTot(const std::function<bool()>& klaar)
{
    QElapsedTimer klok;
    klok.start();
    while (!klaar()) {
        if (klok.elapsed() > 30000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Strips the bold tags so that a caption compares as plain words, however the page made it bold.
QString kaal(const QLabel* kop)
{
    QString t = kop->text();
    t.remove(u"<b>"_s);
    t.remove(u"</b>"_s);
    return t;
}

// The add-or-link dialog, cancelled whenever it is shown.
class Annuleerdialoog final : public ClsKoppeldialoog {
public:
    int Toon(ClsPersoonNieuw&, int) override { return 2; }
};

// The preferences are global, so the fixture puts known values in before each test and restores
// the earlier ones after it. A test may therefore change a saved preference halfway without
// undoing it.
class PaginaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& scherm = Nsinstellingen::PreferencesScreen;
        auto& main = Nsinstellingen::PreferencesScreenMain;
        // The copies must be made before the first change below. Whole records are kept, so fields
        // that a test alters later are restored as well.
        m_scherm = scherm;
        m_main = main;
        m_font = Nsinstellingen::PreferencesMain.FontSize;
        m_generaties = Nseigenschappen::MaxMainScreen;
        m_mainScreen = Nsprogrammasettings::MainScreen;
        scherm.ShowTabFact = scherm.ShowTabNote = scherm.ShowTabTodo = true;
        scherm.ColorSecondary = 0xF0FBFF;
        scherm.ColorSelection = 0xE8E8E8;
        main.ShowNote = main.ShowThumbnail = main.ShowReliability = main.ShowRelationshipWithoutDescription = true;
        Nsinstellingen::PreferencesMain.FontSize = 10;
        Nseigenschappen::MaxMainScreen = 3;
        auto& ms = Nsprogrammasettings::MainScreen;
        // Several tests reckon with these widths: 85 is what the period column gets back when it
        // is shown again, and 75 is the start for the line grids.
        ms.FactColumn0Width = 95;
        ms.FactColumn1Width = 85;
        ms.FactColumn2Width = 100;
        ms.FactColumn3Width = 100;
        ms.FactColumn4Width = 200;
        ms.RelationshipWidth = ms.RelationshipLeftColumnWidth = ms.RelationshipRightColumnWidth = 75;
        ms.PanelLeftHeight = 900;
    }
    // Runs after a failed assertion too, and after the pages that are local to the test body have
    // been destroyed.
    void TearDown() override
    {
        Nsinstellingen::PreferencesScreen = m_scherm;
        Nsinstellingen::PreferencesScreenMain = m_main;
        Nsinstellingen::PreferencesMain.FontSize = m_font;
        Nseigenschappen::MaxMainScreen = m_generaties;
        Nsprogrammasettings::MainScreen = m_mainScreen;
    }
    // The page shown in a window of its own at the font size, saved as a picture.
    void schermafdruk(QWidget& pagina, const QString& naam, int fontSize)
    {
        // The new font size stays in force after the call. Pages with a scaled layout need their
        // own scaling method called first, as the birth and miscellaneous tests do.
        Nsinstellingen::PreferencesMain.FontSize = fontSize;
        pagina.resize(840, 600);
        pagina.show();
        // A new font settles in a few rounds of layout requests, from the fields up.
        for (int ronde = 0; ronde < 5; ++ronde)
            QApplication::processEvents();
        // The size becomes part of the name, so the calls for 10 and 12 give two pictures, such as
        // tab_groepen_10 and tab_groepen_12.
        EXPECT_TRUE(BewaarSchermafdruk(pagina, naam + u"_"_s + QString::number(fontSize)));
    }

    // The order of these members matters: they are destroyed in reverse, so the family's database
    // outlives the window's view, and bewerkingen, which is built from venster and dialoog, goes
    // first.
    Tabfamilie familie;
    NepHoofdvenster venster;
    Annuleerdialoog dialoog;
    ClsFamiliebewerkingen bewerkingen{venster, dialoog};

private:
    // The types are taken from the preferences themselves, so the copies keep fitting when those
    // records change.
    decltype(Nsinstellingen::Voorkeuren.PreferencesScreen) m_scherm;
    decltype(Nsinstellingen::Voorkeuren.PreferencesScreenMain) m_main;
    int32_t m_font = 0;
    int32_t m_generaties = 0;
    ClsLayoutMainScreen m_mainScreen;
};

} // namespace

TEST_F(PaginaTest, VerwantenListsBloodRelativesTheirLineAndTheLifeCourse)
{
    venster.toon(familie.piet);
    venster.pagina = 5;
    ClsPaginaVerwanten pagina(venster);
    std::vector<bool> modi;
    int levensloop = 0;
    // The callbacks are set before the first build, otherwise the switch to progress mode at its
    // start would be missed.
    pagina.voortgangsmodus = [&](bool aan) { modi.push_back(aan); };
    pagina.levensloopGewijzigd = [&] { ++levensloop; };
    pagina.Opbouwen(true);
    // While the thread runs the caption has no count and a build changes nothing.
    pagina.TabVerwantenOpbouwen();
    // The job may already be over on a fast machine, so the caption without a count is checked
    // only while the page is still busy.
    if (pagina.IsBezig()) {
        EXPECT_EQ(kaal(pagina.VerwantenKop()), u"Verwanten"_s);
    }
    ASSERT_TRUE(wachtTot([&] { return !pagina.IsBezig(); }));
    const size_t n = pagina.Regels().size();
    EXPECT_GT(n, 5u);
    EXPECT_EQ(kaal(pagina.VerwantenKop()), u"Verwanten ("_s + QString::number(n) + u")"_s);
    // Row 0 is the heading, so a relative at index i in Regels() sits in row i + 1. The searches
    // below rely on this.
    EXPECT_EQ(pagina.GrdVerwanten()->rowCount(), int(n) + 1);
    for (const ClsVerwantenlijstregel& r : pagina.Regels())
        EXPECT_TRUE(r.isVerwantschapsregel());
    // One run switches the progress mode on once and off once, in that order.
    EXPECT_EQ(modi, (std::vector<bool>{true, false}));
    EXPECT_GE(levensloop, 2);
    EXPECT_FALSE(venster.HuidigePersoon()->levensloop.empty());
    // The person's own row: the line holds the person alone.
    EXPECT_EQ(pagina.Regels().front().persoon.Id, familie.piet);
    EXPECT_EQ(pagina.LinkerLijn().Aantal(), 1u);

    // The brother: the line up to the father on both sides, the top row bold.
    int basRij = -1;
    for (size_t i = 0; i < n; ++i)
        if (pagina.Regels()[i].persoon.Id == familie.bas)
            basRij = int(i) + 1;
    // Row 0 would be the heading, so a found relative must give at least 1; -1 means that Bas is
    // not listed.
    ASSERT_GT(basRij, 0);
    pagina.GrdVerwanten()->setCurrentCell(basRij, 0);
    EXPECT_TRUE(kaal(pagina.LijnKop()).startsWith(u"Verwantschapslijn: "_s)) << kaal(pagina.LijnKop()).toStdString();
    // A line counts from the person upwards: index 0 is the person and the last index the shared
    // ancestor. The grid shows it the other way round, so with two persons row 1 is index 1 and
    // row 2 is index 0, which with the heading makes three rows.
    ASSERT_EQ(pagina.LinkerLijn().Aantal(), 2u);
    EXPECT_EQ(pagina.LinkerLijn().Persoon(1), familie.frans);
    EXPECT_EQ(pagina.RechterLijn().Persoon(0), familie.bas);
    EXPECT_EQ(pagina.GrdVerwantenLeft()->rowCount(), 3);
    // The arguments after the line are column and row; the last one adds the image. Row 1 is the
    // top of the line and carries number 2, in bold.
    const QString top = ClsPaginaVerwanten::LijnCeltekst(pagina.LinkerLijn(), 0, 1, true);
    EXPECT_TRUE(top.startsWith(u"<b><IMG src=\"idx:"_s)) << top.toStdString();
    EXPECT_TRUE(top.endsWith(u"2</b></FONT>"_s)) << top.toStdString();
    EXPECT_EQ(ClsPaginaVerwanten::LijnCeltekst(pagina.LinkerLijn(), 0, 2, true), u"<IMG src=\"idx:13\"><FONT>1</FONT>"_s);
    EXPECT_EQ(ClsPaginaVerwanten::LijnCeltekst(pagina.LinkerLijn(), 0, 2, false), u"<FONT>1</FONT>"_s);
    // A full brother through both parents shows the mother's line as second code; the
    // grandfather has none.
    EXPECT_EQ(ClsPaginaVerwanten::VerwantCeltekst(pagina.Regels(), 0, basRij, false, true), u"<FONT>2.02  3.03</FONT>"_s);
    for (size_t i = 0; i < n; ++i) {
        if (pagina.Regels()[i].persoon.Id == familie.gerrit) {
            // The separating spaces stay when there is no second code, so the text ends in two
            // blanks.
            EXPECT_EQ(ClsPaginaVerwanten::VerwantCeltekst(pagina.Regels(), 0, int(i) + 1, false, true), u"<FONT>4  </FONT>"_s);
        }
    }
    EXPECT_EQ(ClsPaginaVerwanten::VerwantCeltekst(pagina.Regels(), 0, 0, true, true), u"<FONT>Primaire KinCode</FONT>"_s);

    // Double clicks go to the person, recording the visit.
    emit pagina.GrdVerwanten()->cellDoubleClicked(basRij, 0);
    // Row 1 of the line grid is its top row, the father, so this click adds Frans to the visits
    // and not Bas.
    emit pagina.GrdVerwantenRight()->cellDoubleClicked(1, 1);
    EXPECT_EQ(venster.bezocht, (std::vector<uint32_t>{familie.bas, familie.frans}));

    // The life course grid's cells.
    const QString leeftijd = ClsPaginaVerwanten::LevensloopCeltekst(venster.HuidigePersoon(), 0, 1, true, true);
    EXPECT_TRUE(leeftijd.endsWith(u" <IMG src=\"idx:13\">"_s)) << leeftijd.toStdString();
    EXPECT_EQ(ClsPaginaVerwanten::LevensloopCeltekst(venster.HuidigePersoon(), 0, 0, true, true),
              u"<FONT>Leeftijd</FONT>"_s);
    EXPECT_EQ(ClsPaginaVerwanten::LevensloopCeltekst(nullptr, 1, 1, true, true), QString());

    // A fresh view of the same person gets its life course again, without a new thread run.
    const size_t rijen = venster.HuidigePersoon()->levensloop.size();
    venster.toon(familie.piet);
    ASSERT_TRUE(venster.HuidigePersoon()->levensloop.empty());
    pagina.Opbouwen(true);
    // The page still has the rows of this person, so it refills the new view from what it kept and
    // starts no job.
    EXPECT_FALSE(pagina.IsBezig());
    EXPECT_EQ(venster.HuidigePersoon()->levensloop.size(), rijen);
    EXPECT_EQ(pagina.Regels().size(), n);

    schermafdruk(pagina, u"tab_verwanten"_s, 10);
    schermafdruk(pagina, u"tab_verwanten"_s, 12);
}

// Each switch asks for a new job while an earlier one may still be running. Whatever the timing,
// the rows at the end must belong to the person chosen last.
TEST_F(PaginaTest, VerwantenSwitchingPersonsQuicklyOnlyEverShowsTheLastOne)
{
    ClsPaginaVerwanten pagina(venster);
    const std::vector<uint32_t> personen{familie.piet, familie.bas, familie.cor, familie.quirine, familie.frans};
    // A fixed seed gives the same series of persons on every run, so a failure comes from timing
    // and not from another choice.
    std::mt19937 toeval(7);
    uint32_t laatste = 0;
    for (int i = 0; i < 60; ++i) {
        laatste = personen[toeval() % personen.size()];
        venster.toon(laatste);
        pagina.Opbouwen(false);
        // Events are handled on one switch in five, so some jobs are replaced before a result
        // could be delivered and others in the middle of delivery.
        if (i % 5 == 0)
            QApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    ASSERT_TRUE(wachtTot([&] { return !pagina.IsBezig(); }));
    // One more round after the page is idle lets a late result of an earlier job arrive, if one is
    // still queued, before the rows are checked.
    QApplication::processEvents();
    ASSERT_FALSE(pagina.Regels().empty());
    EXPECT_EQ(pagina.Regels().front().persoon.Id, laatste);
    // The first row is the person itself, which has ancestor number 1.
    EXPECT_EQ(pagina.Regels().front().persoon.verwantschapCode.VoorouderNummer, 1u);

    // No person: an empty page without a thread.
    venster.toon(0);
    pagina.Opbouwen(false);
    EXPECT_FALSE(pagina.IsBezig());
    EXPECT_EQ(kaal(pagina.VerwantenKop()), u"Verwanten"_s);
    // An empty list keeps one blank row under the heading, hence two rows.
    EXPECT_EQ(pagina.GrdVerwanten()->rowCount(), 2);
}

TEST_F(PaginaTest, VerwantenRestartsOnlyWhenAskedAndTheLineSplitterKeepsTheFirstColumns)
{
    venster.toon(familie.piet);
    ClsPaginaVerwanten pagina(venster);
    pagina.Opbouwen(true);
    ASSERT_TRUE(wachtTot([&] { return !pagina.IsBezig(); }));
    const size_t n = pagina.Regels().size();
    ASSERT_GT(n, 0u);
    // Without a restart the page keeps what it shows, even for another person.
    venster.toon(familie.bas);
    // With false the view already shows Bas while the page keeps Piet's rows; the call with true
    // below starts the new job.
    pagina.TabVerwantenBijwerken(false);
    EXPECT_FALSE(pagina.IsBezig());
    ASSERT_EQ(pagina.Regels().size(), n);
    EXPECT_EQ(pagina.Regels().front().persoon.Id, familie.piet);
    pagina.TabVerwantenBijwerken(true);
    ASSERT_TRUE(wachtTot([&] { return !pagina.IsBezig(); }));
    ASSERT_FALSE(pagina.Regels().empty());
    EXPECT_EQ(pagina.Regels().front().persoon.Id, familie.bas);

    // Dragging the splitter between the line grids: the first columns keep their widths,
    // the second ones take the rest.
    pagina.resize(600, 400);
    // The page has to be shown and its events handled, as the splitter gets its real width from
    // the layout.
    pagina.show();
    QApplication::processEvents();
    auto* splitter = pagina.findChild<QSplitter*>(u"SplitVerwantschap"_s);
    ASSERT_NE(splitter, nullptr);
    ClsHtmlGrid* links = pagina.GrdVerwantenLeft();
    ClsHtmlGrid* rechts = pagina.GrdVerwantenRight();
    // Both line grids start with the same first column width, so one value serves as the norm for
    // the two of them.
    const int eerste = links->columnWidth(0);
    ASSERT_EQ(rechts->columnWidth(0), eerste);
    std::array<int, 2> tweede{};
    // Tries the splitter at a left part of 200 and of 400. The second column must be the viewport
    // width less the first column in both positions and in both grids.
    for (const int deel : {200, 400}) {
        splitter->setSizes({deel, splitter->width() - deel});
        QApplication::processEvents();
        for (ClsHtmlGrid* grid : {links, rechts}) {
            EXPECT_EQ(grid->columnWidth(0), eerste) << deel;
            EXPECT_EQ(grid->columnWidth(1), grid->viewport()->width() - eerste) << deel;
        }
        tweede[deel == 200 ? 0 : 1] = links->columnWidth(1);
    }
    // The checks inside the loop would also pass if the splitter had not moved at all; this one
    // shows that the left grid really became wider.
    EXPECT_GT(tweede[1], tweede[0]);
    EXPECT_TRUE(BewaarSchermafdruk(pagina, u"tab_verwanten_splitter"_s));
}

TEST_F(PaginaTest, GroepenListsTheGroupsAndTheMembersOfTheSelectedOne)
{
    venster.toon(familie.piet);
    venster.pagina = ClsPaginaGroepen::Pagina;
    ClsPaginaGroepen pagina(venster);
    pagina.Opbouwen(true);
    EXPECT_EQ(pagina.Titel(), u"Groepen 2"_s);
    EXPECT_EQ(pagina.Afbeelding(), 23);
    EXPECT_EQ(kaal(pagina.GroepenKop()), u"Groepen (2)"_s);
    EXPECT_EQ(pagina.GrdGroep()->rowCount(), 2);
    ASSERT_TRUE(wachtTot([&] { return !pagina.IsBezig(); }));
    // The order of Piet's two groups is not assumed: the first id is read from the view and the
    // expected number of members chosen to match, 3 for the family and 2 for the Club.
    const uint32_t eerste = venster.HuidigePersoon()->groepen[0].Id;
    EXPECT_EQ(pagina.GetoondeGroepId(), eerste);
    const size_t leden = eerste == familie.groepFamilie ? 3 : 2;
    EXPECT_EQ(kaal(pagina.PersonenKop()), u"Personen ("_s + QString::number(leden) + u")"_s);
    // The group grids have no heading row, so the number of rows equals the number of members and
    // row 0 is the first one.
    EXPECT_EQ(pagina.GrdGroepPersonen()->rowCount(), int(leden));
    EXPECT_TRUE(pagina.GrdGroepPersonen()->weergavetekst(0, 0).contains(u"Tabstra"_s));

    // Choosing the Club; a person of the Club only lists it again, another gets its first group.
    const int andere = 1;
    const uint32_t andereGroep = venster.HuidigePersoon()->groepen[1].Id;
    pagina.GrdGroep()->setCurrentCell(andere, 0);
    // The shown group changes at once, while its members still have to be collected. The caption
    // is checked before events are handled again, so it must still say that the list is being
    // made.
    EXPECT_EQ(pagina.GetoondeGroepId(), andereGroep);
    EXPECT_EQ(kaal(pagina.PersonenKop()), u"Personen (lijst samenstellen...)"_s);
    ASSERT_TRUE(wachtTot([&] { return !pagina.IsBezig(); }));
    EXPECT_EQ(kaal(pagina.PersonenKop()),
              u"Personen ("_s + QString::number(familie.db().aantalGroepsleden(andereGroep)) + u")"_s);
    // Selects the Club wherever it stands: row 1 if it is the second group, otherwise row 0.
    pagina.GrdGroep()->setCurrentCell(andereGroep == familie.groepClub ? 1 : 0, 0);
    ASSERT_TRUE(wachtTot([&] { return !pagina.IsBezig(); }));
    ASSERT_EQ(pagina.GetoondeGroepId(), familie.groepClub);
    emit pagina.GrdGroepPersonen()->cellDoubleClicked(1, 0);
    ASSERT_EQ(venster.bezocht.size(), 1u);
    venster.toon(familie.zeger);
    pagina.Opbouwen(true);
    // The page keeps the group it shows as long as the new person belongs to it. Zeger does, so
    // the Club stays; Bas does not, so the page falls back to his first group.
    EXPECT_EQ(pagina.GetoondeGroepId(), familie.groepClub);
    venster.toon(familie.bas);
    pagina.Opbouwen(true);
    EXPECT_EQ(pagina.GetoondeGroepId(), familie.groepFamilie);
    EXPECT_EQ(pagina.Titel(), u"Groepen 1"_s);
    ASSERT_TRUE(wachtTot([&] { return !pagina.IsBezig(); }));

    // A person without groups: bare words, group 0 listed.
    venster.toon(familie.eppo);
    pagina.Opbouwen(true);
    EXPECT_EQ(pagina.Titel(), u"Groepen"_s);
    EXPECT_EQ(pagina.Afbeelding(), -1);
    EXPECT_EQ(pagina.GetoondeGroepId(), 0u);
    ASSERT_TRUE(wachtTot([&] { return !pagina.IsBezig(); }));
    EXPECT_EQ(kaal(pagina.PersonenKop()), u"Personen"_s);
    // Without a group the grid keeps one blank row, so a single row does not mean a single member
    // here.
    EXPECT_EQ(pagina.GrdGroepPersonen()->rowCount(), 1);

    venster.toon(familie.piet);
    pagina.Opbouwen(true);
    schermafdruk(pagina, u"tab_groepen"_s, 10);
    schermafdruk(pagina, u"tab_groepen"_s, 12);
}

TEST_F(PaginaTest, GroepenSwitchingPersonAndGroupQuicklyNeverShowsAnEarlierJob)
{
    // A large group, so that jobs are still running when the next one starts.
    std::vector<uint32_t> veel{familie.piet};
    // Makes 1500 persons besides Piet, with birth years running from 1900 to 1999 and then
    // starting again.
    for (int i = 0; i < 1500; ++i)
        veel.push_back(familie.persoon(u"Lid"_s + QString::number(i), Tabfamilie::M, 1900 + i % 100));
    ClsGroepRecord g;
    // The lambda creates the group first, because its Id is needed for the joins, and then adds
    // the members in one sorted batch.
    const uint32_t groot = [&] {
        ClsGroepRecord groep;
        groep.NaamId = familie.db().groepteksten.tekstId(u"Groot"_s, true);
        groep.zetSoort(ClsGroepRecord::Samengesteld);
        EXPECT_TRUE(familie.db().voegGroepToe(groep));
        std::vector<ClsGroepJoinRecord> joins;
        for (const uint32_t lid : veel)
            joins.emplace_back(lid, Joinsoort::Persoon, groep.Id, Joinsoort::Groep);
        std::sort(joins.begin(), joins.end(), ClsJoinRecordVergelijk());
        EXPECT_TRUE(familie.db().voegGroepLedenToe(joins));
        return groep.Id;
    }();
    (void)g;
    venster.pagina = ClsPaginaGroepen::Pagina;
    ClsPaginaGroepen pagina(venster);
    std::mt19937 toeval(11);
    const std::vector<uint32_t> personen{familie.piet, familie.bas, familie.zeger, familie.quirine};
    // Mixes two ways of making a running job out of date: another person, and another group of the
    // same person.
    for (int i = 0; i < 80; ++i) {
        venster.toon(personen[toeval() % personen.size()]);
        pagina.Opbouwen(true);
        const size_t n = venster.HuidigePersoon()->groepen.size();
        // Guards the modulo as well: with no groups n is 0, and with one group there is nothing to
        // switch to.
        if (n > 1)
            pagina.GrdGroep()->setCurrentCell(int(toeval() % n), 0);
        if (i % 3 == 0)
            QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    ASSERT_TRUE(wachtTot([&] { return !pagina.IsBezig(); }));
    QApplication::processEvents();
    const ClsPersoonHoofdvenster* view = venster.HuidigePersoon();
    const uint32_t getoond = pagina.GetoondeGroepId();
    const uint32_t leden = familie.db().aantalGroepsleden(getoond);
    // The count and the membership test belong together. A list left by another group would have
    // the wrong size or hold a person who is not a member of the shown group.
    ASSERT_EQ(view->groepPersonen.size(), leden);
    for (const ClsPersoonRecord& p : view->groepPersonen)
        EXPECT_TRUE(familie.db().isLidVanGroep(p.Id, getoond));
    EXPECT_EQ(kaal(pagina.PersonenKop()), u"Personen ("_s + QString::number(leden) + u")"_s);
    (void)groot;
}

// Building twice for Piet with Sjoerd in between also covers the return from a person without
// facts to one with them.
TEST_F(PaginaTest, FeitenShowsTheFactsTheCaptionAndSwitchesColumns)
{
    venster.toon(familie.piet);
    venster.pagina = ClsPaginaFeiten::Pagina;
    ClsPaginaFeiten pagina(venster);
    pagina.Opbouwen(true);
    EXPECT_EQ(pagina.Titel(), u"Feiten 11"_s);
    EXPECT_EQ(pagina.Afbeelding(), 4);
    // Eleven facts and the heading row.
    EXPECT_EQ(pagina.GrdFeit()->rowCount(), 12);
    EXPECT_EQ(pagina.GrdFeit()->cel(0, 0), u"<FONT>Feit</FONT>"_s);

    // Sjoerd takes part in Piet's birth: one event of others, no facts.
    venster.toon(familie.sjoerd);
    pagina.Opbouwen(true);
    // The number before the colon counts the person's own facts, the one after it the events of
    // others. With no facts of his own the tab has no image.
    EXPECT_EQ(pagina.Titel(), u"Feiten 0:1"_s);
    EXPECT_EQ(pagina.Afbeelding(), -1);
    venster.toon(familie.piet);
    pagina.Opbouwen(true);

    QAction* periode = pagina.KolomActie(1);
    ASSERT_TRUE(periode->isChecked());
    // Hiding a column sets its width to 0 in the grid and in the layout setting alike.
    periode->trigger();
    EXPECT_EQ(pagina.GrdFeit()->kolombreedte(1), 0);
    EXPECT_EQ(Nsprogrammasettings::MainScreen.FactColumn1Width, 0);
    // The setting holds 0 when the column is shown again, so the 85 that comes back cannot have
    // been read from it.
    Nsprogrammasettings::MainScreen.FactColumn1Width = 0;
    periode->trigger();
    EXPECT_EQ(pagina.GrdFeit()->kolombreedte(1), 85);
    EXPECT_EQ(Nsprogrammasettings::MainScreen.FactColumn1Width, 85);
    // The first column cannot be switched off.
    EXPECT_FALSE(pagina.KolomActie(0)->isEnabled());

    schermafdruk(pagina, u"tab_feiten"_s, 10);
    schermafdruk(pagina, u"tab_feiten"_s, 12);
}

// Empties the address part by part: a part that is missing takes its comma with it, so neither a
// double nor a leading comma is left.
TEST(ClsPaginaFeiten, AdresTekstJoinsTheAddressPartsForAnAddressOnly)
{
    Tabfamilie familie;
    ClsDatabase& db = familie.db();
    ClsFeitRecord adres;
    adres.Soort = ClsFeitRecord::Adres;
    adres.WaardeId = db.straten.tekstId(u"Dorpsstraat"_s, true);
    adres.zetPostcode(u"1234AB"_s);
    adres.PlaatsId = db.plaatsen.tekstId(u"Utrecht"_s, true);
    adres.LandId = db.landen.tekstId(u"Nederland"_s, true);
    EXPECT_EQ(ClsPaginaFeiten::AdresTekst(db, adres), u"Dorpsstraat,1234AB,Utrecht,Nederland"_s);
    adres.zetPostcode(QString());
    EXPECT_EQ(ClsPaginaFeiten::AdresTekst(db, adres), u"Dorpsstraat,Utrecht,Nederland"_s);
    // A WaardeId of 0 means no street, and the text then starts at the place.
    adres.WaardeId = 0;
    EXPECT_EQ(ClsPaginaFeiten::AdresTekst(db, adres), u"Utrecht,Nederland"_s);
    // The copy still has its place and country; the kind alone makes the result empty.
    ClsFeitRecord beroep = adres;
    beroep.Soort = ClsFeitRecord::Beroep;
    EXPECT_EQ(ClsPaginaFeiten::AdresTekst(db, beroep), QString());
}

TEST_F(PaginaTest, GeboorteShowsTheInvolvedPersonsTheNoteAndChangesARole)
{
    venster.toon(familie.piet);
    venster.pagina = ClsPaginaGeboorte::Pagina;
    ClsPaginaGeboorte pagina(venster, bewerkingen);
    pagina.Opbouwen(true);
    EXPECT_EQ(pagina.Afbeelding(), -1);
    pagina.Notitie()->setPlainText(u"Thuis geboren"_s);
    // The image follows the text as it changes, without a new build of the page.
    EXPECT_EQ(pagina.Afbeelding(), 1);
    // This grid has no heading: its five rows are the persons involved, and row 0 is the first
    // entry of getuigenGeboorte.
    EXPECT_EQ(pagina.GrdGetuigen()->rowCount(), 5);
    EXPECT_TRUE(pagina.NotitiePaneel()->isVisibleTo(&pagina));

    // The role of the first involved person becomes "Doper" through the page's menu, which
    // ticks the role the person has when it opens.
    pagina.GrdGetuigen()->setCurrentCell(0, 0);
    // A copy, because choosing a role refreshes the window and refills the view's list. The check
    // at the end needs the person's id from before that.
    const ClsKoppelingRecord oud = venster.HuidigePersoon()->getuigenGeboorte[0].Koppeling;
    // The menu sets its ticks and enabled items when it is about to show. Emitting the signal does
    // that without opening a popup that would block the test.
    emit pagina.PupGebGetuigen()->aboutToShow();
    ASSERT_NE(pagina.Betrokkenen().RolActie(oud.KoppelingRol), nullptr);
    EXPECT_TRUE(pagina.Betrokkenen().RolActie(oud.KoppelingRol)->isChecked());
    EXPECT_TRUE(pagina.Betrokkenen().Ontkoppelen->isEnabled());
    pagina.Betrokkenen().RolActie(25)->trigger();
    EXPECT_EQ(venster.verversd, 1);
    bool gevonden = false;
    // Looks in the database and not in the view, so it proves that the role was stored and not
    // merely displayed.
    for (const ClsPersoonKoppeling& k : familie.db().personenBijGeboorte(familie.piet))
        gevonden = gevonden || (k.Persoon.Id == oud.Persoon2Id && k.Koppeling.KoppelingRol == 25);
    EXPECT_TRUE(gevonden);

    // Without persons involved the role menu is disabled.
    venster.toon(familie.bas);
    pagina.Opbouwen(true);
    emit pagina.PupGebGetuigen()->aboutToShow();
    EXPECT_FALSE(pagina.MenuRolGeboorteWijzigen()->isEnabled());
    EXPECT_FALSE(pagina.Betrokkenen().Ontkoppelen->isEnabled());

    // The preference takes effect at the next build, so Opbouwen must be called after each change
    // of it.
    Nsinstellingen::PreferencesScreenMain.ShowNote = false;
    pagina.Opbouwen(true);
    EXPECT_FALSE(pagina.NotitiePaneel()->isVisibleTo(&pagina));
    Nsinstellingen::PreferencesScreenMain.ShowNote = true;
    venster.toon(familie.piet);
    pagina.Opbouwen(true);
    EXPECT_TRUE(pagina.NotitiePaneel()->isVisibleTo(&pagina));

    // The dates keep their scaled width; the captions and the other fields follow the font.
    const QWidget* datum = pagina.findChild<QWidget*>(u"_BIRRDATE"_s);
    ASSERT_NE(datum, nullptr);
    // The expected widths agree with 83 scaled by the font size and cut off: 83 x 1.2 = 99.6 gives
    // 99 and 83 x 1.5 = 124.5 gives 124.
    for (const auto& [grootte, breedte] : {std::pair{10, 83}, {12, 99}, {15, 124}}) {
        SCOPED_TRACE(grootte);
        Nsinstellingen::PreferencesMain.FontSize = grootte;
        // Must come after the font size is set and before the picture, since the date fields do
        // not follow the font by themselves.
        pagina.TabGeboorteIndelen();
        schermafdruk(pagina, u"tab_geboorte"_s, grootte);
        EXPECT_EQ(datum->width(), breedte);
        // The faults are put in the message one per line, so a failure tells which controls are
        // wrong.
        const QStringList fouten = Indelingscontrole::Fouten(pagina);
        EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
    }
}

TEST_F(PaginaTest, DiversenFollowsTheMarksAndLaysOutForTheFontSize)
{
    venster.toon(familie.piet);
    venster.pagina = ClsPaginaDiversen::Pagina;
    ClsPaginaDiversen pagina(venster);
    pagina.Opbouwen(true);
    // The stored marks: permission (and a research mark) give 22; the boxes say the same
    // once the window's fields are filled.
    EXPECT_EQ(pagina.Afbeelding(), -1);
    // A change to a box reaches the tab image directly. The permission box gives 22 and a research
    // box 5, and clearing them returns it to -1.
    pagina.Vinkje(u"_PERMCHCK"_s)->setChecked(true);
    EXPECT_EQ(pagina.Afbeelding(), 22);
    pagina.Vinkje(u"_PERMCHCK"_s)->setChecked(false);
    pagina.Vinkje(u"_INQUDEAT"_s)->setChecked(true);
    EXPECT_EQ(pagina.Afbeelding(), 5);
    EXPECT_EQ(pagina.LblUitzoeken()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    pagina.Vinkje(u"_INQUDEAT"_s)->setChecked(false);
    EXPECT_EQ(pagina.Afbeelding(), -1);
    EXPECT_NE(pagina.LblUitzoeken()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // The preference governs the tab image alone: with it off the ticked box gives no image, yet
    // the label still turns red.
    Nsinstellingen::PreferencesScreen.ShowTabTodo = false;
    pagina.Vinkje(u"_INQUDEAT"_s)->setChecked(true);
    EXPECT_EQ(pagina.Afbeelding(), -1);
    EXPECT_EQ(pagina.LblUitzoeken()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    Nsinstellingen::PreferencesScreen.ShowTabTodo = true;
    pagina.Opbouwen(true);
    // The box is still ticked from before, so the build with the preference back on brings the
    // image back without another click.
    EXPECT_EQ(pagina.Afbeelding(), 5);

    Nsinstellingen::PreferencesScreenMain.ShowNote = false;
    pagina.Opbouwen(true);
    // Hides just the note and its label; the permission box belongs to the same group and has to
    // stay.
    EXPECT_FALSE(pagina.Toestemmingsnotitie()->isVisibleTo(&pagina));
    EXPECT_FALSE(pagina.LblMemoToestemming()->isVisibleTo(&pagina));
    EXPECT_TRUE(pagina.Vinkje(u"_PERMCHCK"_s)->isVisibleTo(&pagina));
    Nsinstellingen::PreferencesScreenMain.ShowNote = true;
    pagina.Opbouwen(true);

    // The groups side by side, the last one and the privacy group taking the width left,
    // the permission note the height left; nothing cut at any font size.
    const QWidget* bevel3 = pagina.findChild<QWidget*>(u"Bevel3"_s);
    const QWidget* bevel2 = pagina.findChild<QWidget*>(u"Bevel2"_s);
    const QWidget* bevel8 = pagina.findChild<QWidget*>(u"Bevel8"_s);
    for (const int grootte : {10, 12, 15}) {
        SCOPED_TRACE(grootte);
        Nsinstellingen::PreferencesMain.FontSize = grootte;
        pagina.TabDiversenSchalen();
        schermafdruk(pagina, u"tab_diversen"_s, grootte);
        // The last group at the top and the large one below must end at the same right edge, and
        // Bevel2 must not run into Bevel3 when the text grows.
        EXPECT_EQ(bevel2->x() + bevel2->width(), bevel8->x() + bevel8->width());
        EXPECT_GT(bevel2->x(), bevel3->x() + bevel3->width());
        EXPECT_GT(pagina.Toestemmingsnotitie()->height(), 100);
        const QStringList fouten = Indelingscontrole::Fouten(pagina);
        EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
    }
}

TEST_F(PaginaTest, StatusbalkTonenWritesEveryPanel)
{
    // Old text in each panel first: a panel that the command forgets keeps "oud" and is caught.
    venster.status.fill(u"oud"_s);
    venster.toon(familie.piet);
    ClsStatusbalkTeksten::StatusbalkTonen(venster, venster.HuidigePersoon()->persoon);
    EXPECT_EQ(venster.status[2], u"Intern#: "_s + QString::number(familie.piet));
    for (const int paneel : {3, 4, 5, 6})
        EXPECT_EQ(venster.status[size_t(paneel)], QString()) << paneel;
    // An empty person record clears all seven panels, the person number in panel 2 included.
    ClsStatusbalkTeksten::StatusbalkTonen(venster, ClsPersoonRecord());
    for (const QString& tekst : venster.status)
        EXPECT_EQ(tekst, QString());
}

TEST(ClsMiniaturen, MateriaalPadStaysInsideTheMaterialFolder)
{
    // Folder, stored name and expected path. Backslashes in the name become slashes, and one slash
    // joins the two whether or not the folder ends in one. A name that starts with a separator or
    // a drive, or climbs out of the folder, gives an empty path, as do an empty folder and an
    // empty name.
    const struct {
        const char16_t* map;
        const char16_t* naam;
        const char16_t* verwacht;
    } gevallen[] = {
        {u"/data/media/", u"foto.jpg", u"/data/media/foto.jpg"},
        {u"/data/media", u"sub\\foto.jpg", u"/data/media/sub/foto.jpg"},
        {u"/data/media//", u"\\foto.jpg", u""},
        {u"", u"foto.jpg", u""},
        {u"/data/media", u"..\\geheim.txt", u""},
        {u"/data/media", u"sub/../../x", u""},
        {u"/data/media", u"C:\\foto.jpg", u""},
        {u"/data/media", u"", u""},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(ClsMiniaturen::MateriaalPad(QString::fromUtf16(g.map), QString::fromUtf16(g.naam)),
                  QString::fromUtf16(g.verwacht))
            << QString::fromUtf16(g.naam).toStdString();
}

TEST(ClsSamenvattingTeksten, HuidigeTitelgegevensComeFromTheOpenTreeAndTheReferencePerson)
{
    Tabfamilie familie;
    // This test has no fixture to restore preferences, so it saves the reference person itself and
    // puts it back right after the call that reads it.
    const int32_t was = Nseigenschappen::ReferencePerson;
    Nseigenschappen::ReferencePerson = int32_t(familie.piet);
    const ClsPersoonRecord piet = familie.db().leesPersoon(familie.piet);
    // Piet is both the shown person and the reference person here. The preferred name and surname
    // are passed in as texts and return at the end of the window title.
    const auto g = ClsSamenvattingTeksten::HuidigeTitelgegevens(familie.db(), piet, u"Piet"_s, QString(), u"Tabstra"_s);
    Nseigenschappen::ReferencePerson = was;
    EXPECT_EQ(g.aantalPersonen, 19u);
    EXPECT_EQ(g.stamboomNaam, familie.db().naam);
    EXPECT_EQ(g.referentieId, familie.piet);
    const QString titel = ClsSamenvattingTeksten::Venstertitel(g);
    // The start of the title is left open, as it depends on the name of the tree.
    EXPECT_TRUE(titel.endsWith(u" (19 personen) - Piet Tabstra [1]"_s)) << titel.toStdString();
}

TEST_F(PaginaTest, ThumbnailsShowTheMediaOfTheSelectedFactAndOfTheBirthEvents)
{
    QTemporaryDir map;
    // The fixture does not save the material folder, so the test keeps the old value and sets it
    // again at its end.
    const QString was = Nseigenschappen::MaterialFolder;
    Nseigenschappen::MaterialFolder = map.path();
    ClsDatabase& db = familie.db();
    // Writes a real picture into the temporary folder and returns its full path, since a medium
    // whose file is missing gets no thumbnail.
    const auto bestand = [&](const QString& naam) {
        QImage beeld(40, 30, QImage::Format_RGB32);
        beeld.fill(Qt::darkGreen);
        EXPECT_TRUE(beeld.save(map.filePath(naam)));
        return map.filePath(naam);
    };
    const uint32_t feit = db.feitenVanPersoon(familie.piet, 1, -1, true).front().Id;
    // Linked as the person's, then moved to the fact, the baptism and the birth.
    const std::pair<QString, std::pair<int32_t, uint32_t>> media[] = {
        {bestand(u"feit.png"_s), {164, feit}},
        {bestand(u"doop.png"_s), {15, familie.piet}},
        {bestand(u"weg.png"_s), {590, familie.piet}},
        {bestand(u"ander.png"_s), {590, familie.bas}},
    };
    for (size_t i = 0; i < std::size(media); ++i)
        db.koppelBestandAanMateriaal(media[i].first, uint32_t(i + 1), familie.piet, false);
    std::vector<ClsMateriaalJoinRecord> koppelingen = db.materiaalKoppelingen(familie.piet, Joinsoort::Persoon);
    ASSERT_EQ(koppelingen.size(), std::size(media));
    for (ClsMateriaalJoinRecord& k : koppelingen) {
        // The links are matched to the table by their file path, so the test does not depend on
        // the order in which the database returns them.
        const QString pad = ClsMiniaturen::MateriaalPad(map.path(), db.materiaalteksten.geefTekst(db.materiaalOpId(k.Id2).PadId));
        for (const auto& [bestandspad, gebeurtenis] : media) {
            if (bestandspad == pad) {
                k.MateriaalGebeurtenis = gebeurtenis.first;
                k.GebeurtenisId = gebeurtenis.second;
                EXPECT_TRUE(db.vervangMateriaal(db.materiaalkoppelingen, k));
            }
        }
    }
    // Deleted after the linking, so the medium is still recorded while its file is gone.
    QFile::remove(map.filePath(u"weg.png"_s));
    venster.toon(familie.piet);

    venster.pagina = ClsPaginaFeiten::Pagina;
    ClsPaginaFeiten feiten(venster);
    feiten.Opbouwen(true);
    EXPECT_EQ(feiten.ThumbnailListFeit()->count(), 0);   // no fact selected yet
    int rij = -1;
    for (size_t i = 0; i < venster.HuidigePersoon()->feiten.size(); ++i)
        if (venster.HuidigePersoon()->feiten[i].Id == feit)
            rij = int(i) + 1;
    ASSERT_GT(rij, 0);
    feiten.GrdFeit()->setCurrentCell(rij, 1);
    // The media belong to the selected fact, so the page is built again after the row has been
    // chosen.
    feiten.TabFeitenOpbouwen();
    ASSERT_EQ(feiten.ThumbnailListFeit()->count(), 1);
    EXPECT_EQ(feiten.ThumbnailListFeit()->Pad(feiten.ThumbnailListFeit()->item(0)), map.filePath(u"feit.png"_s));
    EXPECT_TRUE(feiten.ThumbnailListFeit()->isVisibleTo(&feiten));

    venster.pagina = ClsPaginaGeboorte::Pagina;
    ClsPaginaGeboorte geboorte(venster, bewerkingen);
    geboorte.Opbouwen(true);
    // The missing file and the medium of another person's birth give none.
    ASSERT_EQ(geboorte.ThumbnailListGeboorte()->count(), 1);
    EXPECT_EQ(geboorte.ThumbnailListGeboorte()->Pad(geboorte.ThumbnailListGeboorte()->item(0)), map.filePath(u"doop.png"_s));
    schermafdruk(geboorte, u"tab_geboorte_media"_s, 10);
    Nsinstellingen::PreferencesScreenMain.ShowThumbnail = false;
    geboorte.Opbouwen(true);
    // Switching the thumbnails off empties the list as well; the media themselves stay linked.
    EXPECT_EQ(geboorte.ThumbnailListGeboorte()->count(), 0);
    Nseigenschappen::MaterialFolder = was;
}

TEST_F(PaginaTest, EveryPageWithoutATreeOrPersonIsEmptyAndKeepsTheColumnWidths)
{
    // No tree open and no person shown (the default-layout command may build the window so).
    Nskestrum::OpenDatabase = nullptr;
    // Builds all five pages for each page number, so each page also runs while another one is
    // current.
    for (const int pagina : {1, 4, 5, 6, 7}) {
        venster.pagina = pagina;
        ClsPaginaGeboorte geboorte(venster, bewerkingen);
        ClsPaginaFeiten feiten(venster);
        ClsPaginaVerwanten verwanten(venster);
        ClsPaginaGroepen groepen(venster);
        ClsPaginaDiversen diversen(venster);
        for (ClsPagina* p : std::initializer_list<ClsPagina*>{&geboorte, &feiten, &verwanten, &groepen, &diversen}) {
            // Building and clearing both have to cope with a null database and a null view.
            p->Opbouwen(true);
            p->Leegmaken();
        }
        // The two captions differ without a person: the facts caption ends in a space, the groups
        // caption does not.
        EXPECT_EQ(feiten.Titel(), u"Feiten "_s);
        EXPECT_EQ(groepen.Titel(), u"Groepen"_s);
        EXPECT_FALSE(verwanten.IsBezig());
        EXPECT_FALSE(groepen.IsBezig());
        EXPECT_EQ(verwanten.GrdVerwanten()->rowCount(), 2);
    }
    // Put back before the next page is made, so that the rest of the test has an open tree again.
    Nskestrum::OpenDatabase = &familie.db();

    // Widening the first column of a line grid keeps the width as its layout setting.
    ClsPaginaVerwanten verwanten(venster);
    verwanten.resize(600, 400);
    verwanten.show();
    QApplication::processEvents();
    ClsHtmlGrid* links = verwanten.GrdVerwantenLeft();
    const int voor = links->columnWidth(1);
    links->setColumnWidth(0, 120);
    EXPECT_EQ(Nsprogrammasettings::MainScreen.RelationshipLeftColumnWidth, 120);
    // The grid keeps its total width: the first column grows from 75 to 120, so the second gives
    // up 45.
    EXPECT_EQ(links->columnWidth(1), voor - (120 - 75));
    verwanten.GrdVerwanten()->setColumnWidth(0, 90);
    EXPECT_EQ(Nsprogrammasettings::MainScreen.RelationshipWidth, 90);
}

TEST_F(PaginaTest, PersoonPaneelPlacesAndStacksTheNamedControlsOfAnyPanel)
{
    QWidget paneel;
    paneel.resize(300, 200);
    // The scaling finds its controls by object name, so plain labels and fields on a bare widget
    // will do. A misspelt name here would leave that control unplaced.
    for (const char16_t* naam : {u"LblCode", u"LblNaam", u"LblGeboorte", u"LblGeboorteTe", u"LblGedoopt", u"LblGedooptTe",
                                 u"LblOverlijden", u"LblOverlijdenTe", u"LblBegraven", u"LblBegravenTe"})
        (new QLabel(&paneel))->setObjectName(QString::fromUtf16(naam));
    for (const char16_t* naam : {u"_CODE", u"_SEX", u"_AGE", u"_SURN", u"_NAMEPREF", u"_NAMEFIRS", u"_NAMENICK",
                                 u"_BIRTDATE", u"_BIRTPLAC", u"_BAPTDATE", u"_BAPTPLAC", u"_DEATDATE", u"_DEATPLAC",
                                 u"_BURIDATE", u"_BURIPLAC"})
        (new QLineEdit(&paneel))->setObjectName(QString::fromUtf16(naam));
    (new QCheckBox(&paneel))->setObjectName(u"_DEAT"_s);
    ClsPersoonPaneelBoven::PersoonPaneelSchalen(&paneel);
    const auto* datum = paneel.findChild<QWidget*>(u"_BIRTDATE"_s);
    // QRect has width before height, so this is the {53, 60, 14, 83} of the layout table at font
    // size 10.
    EXPECT_EQ(datum->geometry(), QRect(53, 60, 83, 14));

    ClsPersoonRecord p = familie.db().leesPersoon(familie.piet);   // birth and baptism dates
    ClsPersoonPaneelBoven::PersoonPaneelRijenPlaatsen(&paneel, p, false);
    // The panel itself is never shown, so isVisible() would be false for every control;
    // isVisibleTo() tells whether the row was hidden on purpose.
    EXPECT_FALSE(paneel.findChild<QWidget*>(u"_BAPTDATE"_s)->isVisibleTo(&paneel));
    // First names at 40, birth at 60 and, with the baptism row left out, death directly after it
    // at 80.
    EXPECT_EQ(paneel.findChild<QWidget*>(u"_DEATDATE"_s)->y(), 40 + 14 + 6 + 14 + 6);
    // Without a birth date the baptism row appears, and the flag set next changes its caption to
    // "Bes".
    p.DatumGeboorte = ClsDatum();
    p.zetVlag(ClsPersoonRecord::Geboorteritueel, true);
    ClsPersoonPaneelBoven::PersoonPaneelRijenPlaatsen(&paneel, p, false);
    EXPECT_TRUE(paneel.findChild<QWidget*>(u"_BAPTDATE"_s)->isVisibleTo(&paneel));
    EXPECT_EQ(paneel.findChild<QWidget*>(u"_BAPTDATE"_s)->y(), 60 + 14 + 3);
    EXPECT_EQ(paneel.findChild<QLabel*>(u"LblGedoopt"_s)->text(), u"Bes"_s);
    // The death box is taller than the text fields and starts 2 above its row: the row is at 97,
    // the box at 95.
    EXPECT_EQ(paneel.findChild<QWidget*>(u"_DEAT"_s)->y(), 77 + 14 + 6 - 2);
    // The burial row is hidden here, so the panel ends 10 below the death row, at 121.
    EXPECT_EQ(paneel.height(), 97 + 14 + 10);
}

TEST_F(PaginaTest, FeitToevoegenStoresEachPassAtThePersonAndTheTickedRelatives)
{
    venster.toon(familie.piet);
    ClsDatabase& db = familie.db();
    // The counts before the command are kept because Piet and Frans may have facts already; the
    // checks afterwards look at the increase.
    const size_t eigen = db.feitenVanPersoon(familie.piet, 1, -1, true).size();
    const auto aantal = [&db](uint32_t id) { return db.feitenVanPersoon(id, 1, -1, true).size(); };
    const size_t frans = aantal(familie.frans);
    int stap = 0;
    bool ouderNogAangevinkt = false;
    // Answers the fact dialog of each pass: an occupation, the parents ticked; "Volgende toevoegen", then OK.
    QTimer beantwoorder;
    beantwoorder.setInterval(10);
    QObject::connect(&beantwoorder, &QTimer::timeout, [&] {
        // Gives null when no dialog is open or when the modal window is another one; the timer
        // then simply tries again at its next tick.
        auto* dialoog = qobject_cast<TDlgFeit*>(QApplication::activeModalWidget());
        if (dialoog == nullptr || !dialoog->isVisible())
            return;
        // Read before the box is ticked again below, otherwise it would not show whether the tick
        // of the first pass was kept.
        if (stap == 1)
            ouderNogAangevinkt = dialoog->ChkOuders->isChecked();
        dialoog->CmbSoort->setCurrentIndex(ClsFeitInvoer::IndexVanSoort(ClsFeitRecord::Beroep));
        dialoog->EdtReligie->setText(stap == 0 ? u"molenaar"_s : u"bakker"_s);
        dialoog->ChkOuders->setChecked(true);
        // The old value of stap is compared: 0 on the first pass asks for another fact, 1 on the
        // second closes the dialog.
        if (stap++ == 0)
            dialoog->ButVolgendeClick();
        else
            dialoog->ButOKClick();
    });
    // Has to run before the command starts. Toevoegen does not return until the dialog is closed,
    // and the timer answers it from within the dialog's event loop.
    beantwoorder.start();
    ClsFeitCommandos::Toevoegen(venster, -1);
    beantwoorder.stop();
    EXPECT_EQ(stap, 2);
    EXPECT_TRUE(ouderNogAangevinkt);
    EXPECT_EQ(ClsFeitCommandos::VorigeFeitSoort, ClsFeitRecord::Beroep);
    // Two passes give two facts for Piet and for each ticked parent, Sjoerd included. Bas belongs
    // to the family group, which was not ticked, and gets none.
    EXPECT_EQ(aantal(familie.piet), eigen + 2);
    EXPECT_EQ(aantal(familie.frans), frans + 2);
    EXPECT_EQ(aantal(familie.sjoerd), 2u);
    EXPECT_EQ(aantal(familie.bas), 0u);
    EXPECT_GE(venster.verversd, 3);
    // The remembered kind outlives the command and the test, so it is reset for the tests that
    // follow.
    ClsFeitCommandos::VorigeFeitSoort = -1;
}

TEST_F(PaginaTest, FeitWijzigenChangesTheFactAndItsCopiesAtTheTickedRelatives)
{
    ClsDatabase& db = familie.db();
    // Holds a title, not an occupation. It stays the model for the relatives' copies, while eigen
    // is the copy stored at Piet, whose Id is used to find it again.
    ClsFeitRecord molenaar;
    molenaar.Soort = ClsFeitRecord::Titel;
    molenaar.WaardeId = db.titels.tekstId(u"jonkheer"_s, true);
    ClsFeitRecord eigen = molenaar;
    db.voegFeitToe(familie.piet, 1, eigen, true);
    ClsPersoonKoppeling frans, bas;
    frans.Persoon = db.leesPersoon(familie.frans);
    bas.Persoon = db.leesPersoon(familie.bas);
    ClsFeitCommandos::FeitToevoegenBijPersonen(db, true, {frans, bas}, molenaar);
    // The view is made after the facts have been stored, so that it contains them.
    venster.toon(familie.piet);
    const auto& feiten = venster.HuidigePersoon()->feiten;
    const auto gekozen = std::find_if(feiten.begin(), feiten.end(), [&](const ClsFeitRecord& f) { return f.Id == eigen.Id; });
    ASSERT_NE(gekozen, feiten.end());
    // An index into the view's facts, not a grid row. It is worked out before the command, whose
    // refresh refills that list.
    const int index = int(gekozen - feiten.begin());
    bool gezinMogelijk = false;
    QTimer beantwoorder;
    beantwoorder.setInterval(10);
    QObject::connect(&beantwoorder, &QTimer::timeout, [&] {
        auto* dialoog = qobject_cast<TDlgFeit*>(QApplication::activeModalWidget());
        if (dialoog == nullptr || !dialoog->isVisible())
            return;
        // Noted while the dialog is open, as the box can no longer be asked once the command has
        // returned.
        gezinMogelijk = dialoog->ChkGezin->isEnabled();
        dialoog->EdtReligie->setText(u"baron"_s);
        dialoog->ChkOuders->setChecked(true);
        dialoog->ButOKClick();
    });
    beantwoorder.start();
    ClsFeitCommandos::Wijzigen(venster, index);
    beantwoorder.stop();
    EXPECT_TRUE(gezinMogelijk);   // Bas holds the same fact
    // Reads only the titles from the database, in contrast to the calls with -1 that fetch facts
    // of other kinds too.
    const auto waarde = [&db](uint32_t id) {
        QStringList uit;
        for (const ClsFeitRecord& f : db.feitenVanPersoon(id, 1, ClsFeitRecord::Titel, true))
            uit << db.titels.geefTekst(f.WaardeId);
        return uit;
    };
    // For Piet the test looks for single texts, so other titles of his do not matter. The
    // relatives' lists are compared whole, which also shows that no extra copy was made.
    EXPECT_TRUE(waarde(familie.piet).contains(u"baron"_s));
    EXPECT_FALSE(waarde(familie.piet).contains(u"jonkheer"_s));
    EXPECT_EQ(waarde(familie.frans), QStringList{u"baron"_s});
    EXPECT_EQ(waarde(familie.bas), QStringList{u"jonkheer"_s});   // not ticked
    EXPECT_EQ(venster.verversd, 1);
}

TEST_F(PaginaTest, EveryCaptionBarLiesEdgeToEdgeOnTopOfItsPanelAndTheBodyFillsTheRest)
{
    venster.toon(familie.piet);
    ClsPaginaVerwanten verwanten(venster);
    ClsPaginaGroepen groepen(venster);
    ClsPaginaFeiten feiten(venster);
    ClsPaginaGeboorte geboorte(venster, bewerkingen);
    // One line for each captioned panel: the page with its number, the object name of the panel
    // and that of its caption. A renamed control must be changed here as well.
    const struct {
        ClsPagina* pagina;
        int nummer;
        const char16_t* paneel;
        const char16_t* kop;
    } vlakken[] = {
        {&verwanten, 5, u"PnlVerwantschap", u"PnlVerwantschapKop"},
        {&verwanten, 5, u"PnlVerwantschapslijn", u"PnlVerwantschapslijnKop"},
        {&groepen, ClsPaginaGroepen::Pagina, u"pnlGroep", u"pnlGroepKop"},
        {&groepen, ClsPaginaGroepen::Pagina, u"pnlGroepPersonen", u"pnlGroepPersonenKop"},
        {&feiten, ClsPaginaFeiten::Pagina, u"pnlFeitGetuige", u"pnlFeitGetuigeKop"},
        {&geboorte, ClsPaginaGeboorte::Pagina, u"pnlGeboorteGetuigen", u"pnlGeboorteGetuigenKop"},
        {&geboorte, ClsPaginaGeboorte::Pagina, u"pnlGeboorteNotitie", u"pnlGeboorteNotitieKop"},
    };
    for (const auto& v : vlakken) {
        const QString naam = QString::fromUtf16(v.paneel);
        SCOPED_TRACE(naam.toStdString());
        // The number is set before the build so that the page under test is the current one.
        venster.pagina = v.nummer;
        v.pagina->Opbouwen(true);
        // Enough height for the panels to get a real body under their caption; the geometry is
        // final after the events have been handled.
        v.pagina->resize(840, 1000);
        v.pagina->show();
        QApplication::processEvents();
        const auto* paneel = v.pagina->findChild<QWidget*>(naam);
        ASSERT_NE(paneel, nullptr);
        ASSERT_TRUE(paneel->isVisible());
        // Direct children only, so that a caption placed deeper in the panel is not accepted.
        const auto* kop = paneel->findChild<QLabel*>(QString::fromUtf16(v.kop), Qt::FindDirectChildrenOnly);
        ASSERT_NE(kop, nullptr);
        // The panel holds its caption bar and one body.
        QList<QWidget*> rompen = paneel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // The list holds non-const pointers, hence the cast; the label is not changed by it.
        rompen.removeOne(const_cast<QLabel*>(kop));
        ASSERT_EQ(rompen.size(), 1);
        const QWidget* romp = rompen.first();
        // A caption may be bold through its font or through a tag in its text.
        EXPECT_TRUE(kop->font().bold() || kop->text().startsWith(u"<b>"_s));
        // The caption takes the full width at its natural height and the body the rest, with no
        // margin or gap. In a panel of 300 by 200 with a caption 20 high, the body is at (0, 20)
        // and measures 300 by 180.
        EXPECT_EQ(kop->geometry(), QRect(0, 0, paneel->width(), kop->sizeHint().height()));
        EXPECT_EQ(romp->geometry(), QRect(0, kop->height(), paneel->width(), paneel->height() - kop->height()));
    }
}
