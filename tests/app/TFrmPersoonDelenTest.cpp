// The main window with every part in its place, as a user who starts the program sees it:
// the pages and panels built for a tree imported from the test data, the bookmarks, the
// family commands of the Person menu, and the tree closed and opened again with the edits.

#include "app/Hoofdvenstertesthulp.h"

#include "Schermafdruk.h"
#include "app/ClsBladwijzers.h"
#include "app/ClsIdleOpbouwen.h"
#include "app/tabs/ClsPaginaGeboorte.h"
#include "app/tabs/ClsPersoonpaneel.h"
#include "database/ClsDatabase.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "ui/base/DialoogTesthulp.h"
#include "ui/person/TDlgBladwijzer.h"
#include "ui/person/TFrmKoppelen.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <tuple>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

// Starts the whole program through Programma on a tree made in a Boommap and judges the window by
// its panels, its tabs and the current person record. bladwijzerPersonen lists the person ids of
// the global bookmarks in their order, and personenIn counts the people a panel shows, so a test
// can compare both around an edit. Where a command opens a dialog or asks a question, the handler
// (bedienVolgende) or the answers (ScriptGebruikersdiensten) are set up first and the command runs
// after that. Settings and the debug flag are global and outlive one Programma, so a test that
// changes them puts them back.
QList<int32_t> bladwijzerPersonen()
{
    QList<int32_t> ids;
    for (const Bladwijzer& b : Nseigenschappen::Bookmarks)
        ids.append(b.persoonId);
    return ids;
}

// The rows of a person panel that hold a person.
int personenIn(TFrmPersoon& venster, Deelplaats paneel)
{
    auto* deel = dynamic_cast<ClsPersoonpaneel*>(venster.Deel(paneel));
    // A place without a part, or with a part of another kind, gives -1 and not 0. A check that a
    // panel is empty therefore fails when the panel itself is not there.
    if (deel == nullptr)
        return -1;
    int n = 0;
    // The row count alone would be too high: rows for which PersoonOpRij gives 0 hold no person
    // and add nothing.
    for (int rij = 0; rij < deel->Grid().rowCount(); ++rij)
        n += deel->PersoonOpRij(rij) != 0 ? 1 : 0;
    return n;
}

TEST(TFrmPersoonDelen, EveryPageShowsItsPartsForTheTreeAtBothFontSizes)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    const QStringList opdrachtregel = {u"stamboom="_s + map.Kstf(), u"persoon=1"_s};
    struct Pagina {
        Deelplaats plaats;
        const char16_t* naam;
    };
    // The links page has to stay last: the debug flag set in the loop below is then still on when
    // its text is read after the loop.
    const std::array<Pagina, 9> paginas = {{{Deelplaats::TabPersoon, u"persoon"},
                                            {Deelplaats::TabGeboorte, u"geboorte"},
                                            {Deelplaats::TabPersHuwelijk, u"relatie"},
                                            {Deelplaats::TabOverlijden, u"overlijden"},
                                            {Deelplaats::TabFeit, u"feiten"},
                                            {Deelplaats::TabGroep, u"groepen"},
                                            {Deelplaats::TabSheet1, u"verwanten"},
                                            {Deelplaats::TabDiversen, u"diversen"},
                                            {Deelplaats::TabKoppelingen, u"koppelingen"}}};
    for (const int grootte : {10, 12}) {
        SCOPED_TRACE(grootte);
        // Declared inside the loop, so the program is shut down and started afresh for each font
        // size and nothing built at 10 is reused at 12.
        Programma programma(opdrachtregel, grootte);
        ASSERT_TRUE(programma.gestart);
        EXPECT_EQ(Nsinstellingen::PreferencesMain.FontSize, grootte);
        TFrmPersoon& venster = programma.venster();
        venster.resize(1280, 860);
        ASSERT_TRUE(programma.toon());
        ASSERT_EQ(programma.persoon(), 1);
        // The caption names the tree, its size and the person shown.
        EXPECT_TRUE(venster.windowTitle().contains(u"familie (3 personen) - Robert Eugene Williams"_s))
            << venster.windowTitle().toStdString();

        // The real panels are in place: Robert's wife and son, no parents.
        EXPECT_EQ(personenIn(venster, Deelplaats::PanelPersonenPartners), 1);
        EXPECT_GE(personenIn(venster, Deelplaats::PanelPersonenKinderen), 1);
        // The cast also catches a missing panel: -1 becomes the largest size_t, which no list of
        // children can equal.
        EXPECT_EQ(size_t(personenIn(venster, Deelplaats::PanelPersonenKinderen)),
                  venster.HuidigePersoon()->kinderen.size());
        EXPECT_EQ(personenIn(venster, Deelplaats::PanelPersonenOuders), 0);
        // Person cells carry state pictures (a note, a fact, ...): every grid of the window
        // can draw them.
        for (const ClsHtmlGrid* grid : venster.findChildren<ClsHtmlGrid*>()) {
            // The size check is fatal because the next line indexes the list: 18 pictures or more
            // pass, and with fewer the test stops before it reads picture 7.
            ASSERT_GT(grid->afbeeldingen().size(), 17) << grid->objectName().toStdString();
            EXPECT_FALSE(grid->afbeeldingen()[7].isNull()) << grid->objectName().toStdString();
        }
        // Robert has a relation: its page is offered.
        EXPECT_TRUE(venster.PageMain->isTabVisible(int(Deelplaats::TabPersHuwelijk)));

        for (const Pagina& pagina : paginas) {
            // The value of a Deelplaats page is also its index in PageMain, so the order of the
            // enumeration and that of the tabs must stay the same.
            const int index = int(pagina.plaats);
            // The links page is a maintainer's tool, shown and filled with the debug log on
            // (the developer switch stays off).
            Nskestrum::DebugLogging = pagina.plaats == Deelplaats::TabKoppelingen;
            // The refresh is what makes the tab follow the flag set just above. Without it the
            // links page would still be hidden when its visibility is checked.
            venster.VensterVerversen(false, 1, true);
            ASSERT_TRUE(venster.PageMain->isTabVisible(index)) << index;
            venster.PageMain->setCurrentIndex(index);
            // Lets Qt handle the layout and paint events of the page change before the widgets are
            // checked and the picture is taken.
            QApplication::processEvents();
            ASSERT_NE(venster.Deel(pagina.plaats), nullptr) << index;
            QWidget* inhoud = venster.Deel(pagina.plaats)->Widget();
            ASSERT_NE(inhoud, nullptr);
            EXPECT_TRUE(inhoud->isVisible()) << index;
            // Being visible is not enough: the part must also sit inside the page that is now in
            // front, not on another one.
            EXPECT_TRUE(venster.PageMain->currentWidget()->isAncestorOf(inhoud)) << index;
            EXPECT_TRUE(BewaarSchermafdruk(venster, u"hoofdvenster-"_s + QString::fromUtf16(pagina.naam) + u'-'
                                                        + QString::number(grootte)));
        }
        // The links page is a plain text field filled with the log, so the cast fails if another
        // kind of widget takes its place.
        auto* memo = qobject_cast<QPlainTextEdit*>(venster.Deel(Deelplaats::TabKoppelingen)->Widget());
        ASSERT_NE(memo, nullptr);
        EXPECT_FALSE(memo->toPlainText().isEmpty());
        Nskestrum::DebugLogging = false;
        // Switching the flag off shows only after a refresh. The tab must then disappear while
        // person 1 stays the current one.
        venster.VensterVerversen(false, 1, true);
        EXPECT_FALSE(venster.PageMain->isTabVisible(int(Deelplaats::TabKoppelingen)));
        EXPECT_EQ(programma.persoon(), 1);
    }
}

TEST(TFrmPersoonDelen, TheWitnessGridsOfTheRelationAndDeathPagesCarryTheirNamesAndTheHintCursor)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    // The preference is on only while HintsBijwerken runs and is put back at once, before the
    // first ASSERT that could leave the test early. The cursors it set are checked afterwards and
    // must not depend on the preference any more.
    const bool hints = Nsinstellingen::PreferencesScreenMain.ShowHint;
    Nsinstellingen::PreferencesScreenMain.ShowHint = true;
    ClsIdleOpbouwen::HintsBijwerken(venster);
    Nsinstellingen::PreferencesScreenMain.ShowHint = hints;
    for (const auto& [pagina, paneel, grid] :
         {std::tuple{Deelplaats::TabPersHuwelijk, u"pnlHuwelijkGetuigen"_s, u"GrdHuwGetuigen"_s},
          std::tuple{Deelplaats::TabOverlijden, u"pnlOverlijdenGetuigen"_s, u"GrdOvlGetuigen"_s}}) {
        // The search covers the whole window by object name, so exactly one hit also proves that
        // no second grid carries the same name.
        const QList<ClsHtmlGrid*> grids = venster.findChildren<ClsHtmlGrid*>(grid);
        ASSERT_EQ(grids.size(), 1) << grid.toStdString();
        EXPECT_EQ(grids[0]->parentWidget()->objectName(), paneel);
        // Neither page has been opened by this test yet, so the grids must already hang in their
        // pages without a visit.
        EXPECT_TRUE(venster.Deel(pagina)->Widget()->isAncestorOf(grids[0])) << grid.toStdString();
        EXPECT_EQ(grids[0]->cursor().shape(), Qt::WhatsThisCursor) << grid.toStdString();
        EXPECT_EQ(grids[0]->parentWidget()->cursor().shape(), Qt::WhatsThisCursor) << paneel.toStdString();
    }
    venster.PageMain->setCurrentIndex(int(Deelplaats::TabPersHuwelijk));
    QApplication::processEvents();
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"hoofdvenster-relatie-getuigen"_s));
}

TEST(TFrmPersoonDelen, BookmarksAndAPartnerLinkedThroughTheMenuStayAfterTheTreeIsOpenedAgain)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    const QStringList opdrachtregel = {u"stamboom="_s + map.Kstf(), u"persoon=3"_s};
    {
        // The inner block ends this first program before the second one opens the same file, so
        // the checks at the end see only what was loaded again.
        Programma programma(opdrachtregel);
        ASSERT_TRUE(programma.gestart);
        ASSERT_TRUE(programma.toon());
        TFrmPersoon& venster = programma.venster();
        ASSERT_NE(venster.Bladwijzers(), nullptr);
        ASSERT_EQ(programma.persoon(), 3);
        EXPECT_EQ(venster.pagTabPersoon->count(), 0);

        // Two bookmarks through the Person menu, then the second moved to the front.
        bedienVolgende<TDlgBladwijzer>([](TDlgBladwijzer& dlg) { dlg.ButOk->click(); });
        // The dialog opens from within this command, so its handler has to be waiting before the
        // command runs.
        voerUit(venster, ActieId::ActPersoonBladwijzerToevoegen);
        venster.GaNaarPersoon(1, true, true);
        bedienVolgende<TDlgBladwijzer>([](TDlgBladwijzer& dlg) { dlg.ButOk->click(); });
        voerUit(venster, ActieId::ActPersoonBladwijzerToevoegen);
        EXPECT_EQ(bladwijzerPersonen(), (QList<int32_t>{3, 1}));
        EXPECT_EQ(venster.pagTabPersoon->count(), 2);
        EXPECT_TRUE(venster.pagTabPersoon->isVisible());
        // Verplaats takes tab positions, ZoekBladwijzerTab a person id. The list {3, 1} with
        // position 1 moved to 0 becomes {1, 3}, so person 1 is then found at tab 0.
        EXPECT_TRUE(venster.Bladwijzers()->Verplaats(1, 0));
        EXPECT_EQ(bladwijzerPersonen(), (QList<int32_t>{1, 3}));
        EXPECT_EQ(venster.Bladwijzers()->ZoekBladwijzerTab(1), 0);

        // Joe gets a partner typed into the add-or-link dialog, loses her and gets her back.
        venster.GaNaarPersoon(3, true, true);
        ASSERT_EQ(venster.HuidigePersoon()->partners.size(), 0u);
        // Shared by both times a partner is linked, so the two passes through the dialog enter
        // exactly the same person.
        const auto nieuwePartner = [](TFrmKoppelen& dlg) {
            dlg.EdtNaam->setText(u"Smit"_s);
            dlg.EdtVoornaam->setText(u"Anna"_s);
            dlg.RadGeslachtVrouw->setChecked(true);
            dlg.ButOK->click();
        };
        bedienVolgende<TFrmKoppelen>(nieuwePartner);
        voerUit(venster, ActieId::ActPersoonGezinKoppelenPartner);
        ASSERT_EQ(venster.HuidigePersoon()->partners.size(), 1u);
        EXPECT_EQ(personenIn(venster, Deelplaats::PanelPersonenPartners), 1);
        EXPECT_TRUE(venster.PageMain->isTabVisible(int(Deelplaats::TabPersHuwelijk)));
        {
            // Unlinking gets two answers ready. The script lives only in this block, so its
            // answers cannot serve a question asked later in the test.
            ScriptGebruikersdiensten script;
            script.antwoord(Antwoord::Ja);
            script.antwoord(Antwoord::Ja);
            voerUit(venster, ActieId::ActPersoonGezinOntkoppelenPartner);
        }
        EXPECT_EQ(venster.HuidigePersoon()->partners.size(), 0u);
        EXPECT_EQ(personenIn(venster, Deelplaats::PanelPersonenPartners), 0);
        // The relation page depends on having a partner: it appeared with the first link and must
        // go with the last unlink.
        EXPECT_FALSE(venster.PageMain->isTabVisible(int(Deelplaats::TabPersHuwelijk)));
        bedienVolgende<TFrmKoppelen>(nieuwePartner);
        voerUit(venster, ActieId::ActPersoonGezinKoppelenPartner);
        ASSERT_EQ(venster.HuidigePersoon()->partners.size(), 1u);
        EXPECT_TRUE(BewaarSchermafdruk(venster, u"hoofdvenster-bladwijzers-partner"_s));

        // An official of the birth through the birth page's menu, then unlinked again.
        auto* geboorte = dynamic_cast<ClsPaginaGeboorte*>(venster.Deel(Deelplaats::TabGeboorte));
        ASSERT_NE(geboorte, nullptr);
        // The menu found by name in the window must be the very object the birth part holds, not a
        // second menu with the same name.
        ASSERT_EQ(venster.findChild<QMenu*>(u"PupGebGetuigen"_s), geboorte->PupGebGetuigen());
        // The add action is looked up by role number. The same 21 must come back as KoppelingRol
        // in the stored link, which shows that the choice in the menu reaches the record.
        QAction* ambtenaar = geboorte->Betrokkenen().ToevoegActie(21);
        ASSERT_NE(ambtenaar, nullptr);
        bedienVolgende<TFrmKoppelen>([](TFrmKoppelen& dlg) {
            dlg.EdtNaam->setText(u"Klerk"_s);
            dlg.RadGeslachtMan->setChecked(true);
            dlg.ButOK->click();
        });
        ambtenaar->trigger();
        QApplication::processEvents();
        ASSERT_EQ(venster.HuidigePersoon()->getuigenGeboorte.size(), 1u);
        EXPECT_EQ(venster.HuidigePersoon()->getuigenGeboorte[0].Koppeling.KoppelingRol, 21);
        // The unlink action takes no argument, so the row is chosen in the grid first. The
        // official just added is the only one, in row 0.
        geboorte->GrdGetuigen()->setCurrentCell(0, 0);
        {
            ScriptGebruikersdiensten script;
            script.antwoord(Antwoord::Ja);
            geboorte->Betrokkenen().Ontkoppelen->trigger();
        }
        EXPECT_TRUE(venster.HuidigePersoon()->getuigenGeboorte.empty());

        // Ja answers the save question, and Nee is ready for a further question if one comes. That
        // is why the check below asks for at least one question and reads the text of the first
        // only.
        ScriptGebruikersdiensten script;
        script.antwoord(Antwoord::Ja);
        script.antwoord(Antwoord::Nee);
        // close() gives true only when the window accepts closing. After that no database may be
        // open and the bookmark tabs must be gone, so the tabs counted in the second program were
        // built anew.
        EXPECT_TRUE(venster.close());
        ASSERT_GE(script.vragen().size(), 1);
        EXPECT_TRUE(script.vragen()[0].tekst.endsWith(u"Wijzigingen opslaan?"_s));
        EXPECT_EQ(Nskestrum::OpenDatabase, nullptr);
        EXPECT_EQ(venster.pagTabPersoon->count(), 0);
    }
    // The same command line opens the saved file again. The partner must be there, and the
    // bookmarks must come back in the moved order {1, 3}, not in the order in which they were
    // added.
    Programma opnieuw(opdrachtregel);
    ASSERT_EQ(opnieuw.persoon(), 3);
    TFrmPersoon& venster = opnieuw.venster();
    EXPECT_EQ(venster.HuidigePersoon()->partners.size(), 1u);
    EXPECT_EQ(personenIn(venster, Deelplaats::PanelPersonenPartners), 1);
    EXPECT_EQ(bladwijzerPersonen(), (QList<int32_t>{1, 3}));
    EXPECT_EQ(venster.pagTabPersoon->count(), 2);
}

} // namespace

namespace {

// A tree of a file whose wife was born in a range and married in a period: Robert's partner
// line shows both as the file wrote them, not as "after" their start.
TEST(TFrmPersoonDelen, ThePartnerLineShowsTheRangesOfTheFileAsWritten)
{
    const Boommap map;
    // Written before MaakStamboom runs, because the tree is built from the file in this map.
    // Robert is the first person in it and so answers to persoon=1.
    ASSERT_TRUE(map.SchrijfGed("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n"
                               "0 @I1@ INDI\n1 NAME Robert /Williams/\n1 SEX M\n1 BIRT\n2 DATE 2 OCT 1799\n1 FAMS @F1@\n"
                               "0 @I2@ INDI\n1 NAME Mary Ann /Wilson/\n1 SEX F\n1 BIRT\n2 DATE BET 1800 AND 1810\n"
                               "1 DEAT\n2 DATE 1870\n1 FAMS @F1@\n"
                               "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE FROM 1825 TO 1830\n0 TRLR\n"));
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    ASSERT_TRUE(programma.gestart);
    TFrmPersoon& venster = programma.venster();
    venster.resize(1280, 860);
    ASSERT_TRUE(programma.toon());
    ASSERT_EQ(programma.persoon(), 1);
    auto* partners = dynamic_cast<ClsPersoonpaneel*>(venster.Deel(Deelplaats::PanelPersonenPartners));
    ASSERT_NE(partners, nullptr);
    // The cell of the partner is read as the grid holds it, in row 1.
    const QString regel = partners->Grid().cel(1, 0);
    EXPECT_TRUE(regel.contains(u"Mary Ann Wilson"_s)) << regel.toStdString();
    // The parts follow each other as birth, death and, in brackets after an x, marriage: BET 1800
    // AND 1810, then 1870, then FROM 1825 TO 1830.
    EXPECT_TRUE(regel.contains(u", BET 1800 AND 1810 - 1870 (xFROM 1825 TO 1830) "_s)) << regel.toStdString();
    // The cell text is HTML, where a "greater than" sign for "after" is written as an entity, so
    // the entity is what must not occur.
    EXPECT_FALSE(regel.contains(u"&gt;"_s)) << regel.toStdString();
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"hoofdvenster-partner-met-bereik"_s));
}

} // namespace
