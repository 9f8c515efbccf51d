/*
 * Checks the menus that put a person in an existing group and the report menus, up to the template
 * files they lead to. Each test calls maak with its own dialog callback, shows a person if it
 * needs one, and fills a menu or calls a handler directly. A click on a group runs from the menu
 * through ClsBestaandeGroep to the callback, and from there to a stored condition and a run of the
 * person rule. The two template tests walk the filled menus and look up the file of each item in
 * the source tree.
 */
#include "app/ClsGroepEnRapportmenus.h"
#include "database/ClsTestdiensten.h"

#include "Boomomgeving.h"
#include "Testhoofdvenster.h"
#include "app/ClsBestaandeGroep.h"
#include "app/ClsBladwijzers.h"
#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "reports/Nsrapporthelper.h"
#include "selection/ClsSelectie.h"
#include "settings/Nseigenschappen.h"
#include "store/ClsConditiePersoon.h"
#include "ui/base/DialoogTesthulp.h"
#include "ui/reports/NsrapporthelperMenus.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTabBar>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// The run of a person rule, which the groups subsystem installs: records what it was given.
struct Bereikuitvoering : ClsPersoonsbereikUitvoering {
    QList<uint32_t> personen;
    bool Uitvoeren(QObject*, ClsSelectie& selectie, int32_t) override
    {
        // The person is read from the first condition of the selection, so the test sees for whom
        // the rule was run; true reports success without selecting anything.
        personen << uint32_t(selectie.ConditionAt(0).PersoonId);
        return true;
    }
};

class ClsGroepEnRapportmenusTest : public Boomomgeving {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Boomomgeving::SetUp());
        Nseigenschappen::Bookmarks.clear();
        // The surname carries markup on purpose, for the test that names in the group grid are
        // escaped.
        jan = db->voegPersoonToe(maakPersoon(*db, 0, u"<b>Vries</b>"_s, u"Jan"_s), false);
        piet = db->voegPersoonToe(maakPersoon(*db, 0, u"Bos"_s, u"Piet"_s), false);
    }
    void TearDown() override
    {
        // Reverse order of maak: menus was given references to bladwijzers and bestaand, so it is
        // destroyed before them.
        menus.reset();
        bestaand.reset();
        bladwijzers.reset();
        venster.view.reset();
        Nseigenschappen::Bookmarks.clear();
        Boomomgeving::TearDown();
    }
    // Adds a group of the given kind and returns its id, read from the record after voegGroepToe
    // has stored it.
    uint32_t groep(const QString& naam, int32_t soort)
    {
        ClsGroepRecord g;
        g.NaamId = db->groepteksten.tekstId(naam, true);
        g.zetSoort(soort);
        EXPECT_TRUE(db->voegGroepToe(g));
        return g.Id;
    }
    // Called by the tests and not by SetUp, since the callback differs: an empty one means there
    // is no dialog, and one returning nullopt plays a cancel. A second call rebuilds all three
    // objects with another callback.
    void maak(ClsBestaandeGroep::Samenstelling samenstelling)
    {
        bladwijzers = std::make_unique<ClsBladwijzers>(venster, tabs, tabmenu);
        bestaand = std::make_unique<ClsBestaandeGroep>(venster, std::move(samenstelling),
                                                       [this](uint32_t g) { getoondeGroepen << g; });
        menus = std::make_unique<ClsGroepEnRapportmenus>(venster, *bladwijzers, *bestaand);
    }
    // Puts the text of a submenu in brackets, so one list comparison checks both order and
    // nesting.
    static QStringList teksten(const QMenu& menu)
    {
        QStringList t;
        for (QAction* a : menu.actions())
            t << (a->menu() ? u"["_s + a->text() + u"]"_s : a->text());
        return t;
    }

    uint32_t jan = 0;
    uint32_t piet = 0;
    Testhoofdvenster venster;
    QTabBar tabs;
    QMenu tabmenu;
    QList<uint32_t> getoondeGroepen;
    std::unique_ptr<ClsBladwijzers> bladwijzers;
    std::unique_ptr<ClsBestaandeGroep> bestaand;
    std::unique_ptr<ClsGroepEnRapportmenus> menus;
};

TEST_F(ClsGroepEnRapportmenusTest, TheGroupMenusListComposedGroupsByNameAndAddThePersonThroughTheDialog)
{
    Bereikuitvoering uitvoering;
    const ClsTestdiensten diensten({.persoonsbereikuitvoering = &uitvoering});
    bool gevraagd = false;
    maak([&](QWidget*) -> std::optional<ClsConditiePersoon> {
        gevraagd = true;
        return ClsConditiePersoon();
    });
    QMenu groepen;
    groep(u"selectie"_s, ClsGroepRecord::Selectiegroep);
    menus->MenuPersoonClick(groepen);
    // A selection group is not a composed one, so there is nothing to list and the menu is off.
    EXPECT_FALSE(groepen.isEnabled());

    const uint32_t beta = groep(u"beta"_s, ClsGroepRecord::Samengesteld);
    groep(u"Alfa"_s, ClsGroepRecord::Samengesteld);
    groep(u"gamma"_s, ClsGroepRecord::Samengesteld);
    venster.toon(jan);
    menus->MenuPersoonClick(groepen);
    EXPECT_TRUE(groepen.isEnabled());
    EXPECT_EQ(teksten(groepen), (QStringList{u"Alfa"_s, u"beta"_s, u"gamma"_s}));
    EXPECT_EQ(bladwijzers->DoelTab(), -1);

    // Index 1 is beta in the sorted menu, although it was added before Alfa.
    groepen.actions()[1]->trigger();
    EXPECT_TRUE(gevraagd);
    EXPECT_EQ(getoondeGroepen, QList<uint32_t>{beta});
    EXPECT_EQ(venster.verversingen, 1);
    EXPECT_EQ(uitvoering.personen, QList<uint32_t>{jan});
    ASSERT_EQ(db->conditiesVanGroep(beta).size(), 1u);
    // The same group twice: a second rule for the person.
    groepen.actions()[1]->trigger();
    EXPECT_EQ(db->conditiesVanGroep(beta).size(), 2u);
}

TEST_F(ClsGroepEnRapportmenusTest, WithoutTheDialogTheGroupItemsAreOfferedDisabledAndCancelChangesNothing)
{
    maak({});
    groep(u"Alfa"_s, ClsGroepRecord::Samengesteld);
    QMenu groepen;
    menus->VulGroepenMenu(groepen);
    ASSERT_EQ(groepen.actions().size(), 1);
    EXPECT_FALSE(groepen.actions()[0]->isEnabled());

    maak([](QWidget*) { return std::optional<ClsConditiePersoon>(); });
    venster.toon(jan);
    const uint32_t g = groep(u"beta"_s, ClsGroepRecord::Samengesteld);
    // The dialog answers with nothing, which stops the chain early: no group is shown and no
    // condition is stored.
    bestaand->BestaandeGroepKlik(g);
    EXPECT_TRUE(getoondeGroepen.isEmpty());
    EXPECT_TRUE(db->conditiesVanGroep(g).empty());
}

TEST_F(ClsGroepEnRapportmenusTest, TheGroupGridsCheckTheirRowsAndEscapeTheNames)
{
    maak({});
    venster.toon(jan);
    QMenu toevoegen;
    QAction verversen;
    menus->PupGroepPopup(toevoegen, verversen, 0);
    EXPECT_FALSE(verversen.isEnabled());   // no groups

    venster.view->groepPersonen = {db->leesPersoon(jan), db->leesPersoon(piet)};
    QString tekst;
    menus->GrdGroepPersonenGetDisplText(0, 0, tekst);
    // Inside the FONT tag the name is plain data, so its angle brackets arrive as entities;
    // unescaped they would turn the name bold.
    EXPECT_TRUE(tekst.contains(u"&lt;b&gt;Vries&lt;/b&gt;"_s)) << tekst.toStdString();
    EXPECT_TRUE(tekst.endsWith(u"</FONT>"_s));
    // One column too far, a row before the first and a row after the last of the two: the text has
    // to stay untouched.
    for (const auto& [kolom, rij] : {std::pair{1, 0}, {0, -1}, {0, 2}}) {
        QString leeg;
        menus->GrdGroepPersonenGetDisplText(kolom, rij, leeg);
        EXPECT_TRUE(leeg.isEmpty());
    }
    menus->GrdGroepPersonenDblClick(5);
    EXPECT_TRUE(venster.bezocht.isEmpty());
    menus->GrdGroepPersonenDblClick(1);
    EXPECT_EQ(venster.bezocht, QList<uint32_t>{piet});
}

TEST_F(ClsGroepEnRapportmenusTest, TheReportButtonMenusNameTheirTemplatesAndCarryTheirLocationKind)
{
    maak({});
    QMenu voorgeslacht;
    menus->VulRapportknopmenu(voorgeslacht, 0);
    EXPECT_EQ(teksten(voorgeslacht), (QStringList{u"[Kestrum-rapporten]"_s, u"[ZOV-rapporten]"_s}));
    EXPECT_EQ(voorgeslacht.actions()[1]->menu()->actions().size(), 6);
    EXPECT_TRUE(voorgeslacht.actions()[0]->menu()->actions()[0]->isEnabled());
    EXPECT_EQ(voorgeslacht.actions()[0]->menu()->actions()[0]->property("Tag").toInt(), 0);

    QStringList gevraagd;
    // Starts at 99, so that the 0 checked below can come from the starter alone.
    uint32_t voor = 99;
    menus->rapportstarter = [&](const QStringList& namen, uint32_t persoon) {
        gevraagd = namen;
        voor = persoon;
    };
    QMenu grafisch;
    menus->VulRapportknopmenu(grafisch, 4);
    ASSERT_EQ(grafisch.actions().size(), 4);
    EXPECT_EQ(grafisch.actions()[3]->data().toInt(), 1);
    grafisch.actions()[3]->trigger();
    EXPECT_EQ(venster.opgeslagen, 1);
    EXPECT_EQ(gevraagd, QStringList{u"Parenteel (Grafisch)"_s});
    EXPECT_EQ(voor, 0u);   // no person shown: an empty person

    QMenu tekst, graf, gebruiker, recent;
    menus->RapportMenusOpbouwen(tekst, graf, gebruiker, recent);
    EXPECT_FALSE(gebruiker.isEnabled());
    EXPECT_FALSE(tekst.isEnabled());
}

TEST_F(ClsGroepEnRapportmenusTest, EveryTextItemOfTheReportButtonMenusNamesATemplateThatShips)
{
    maak({});
    // The program's templates as the build puts them beside the program.
    const QString geleverd = QDir::cleanPath(QString::fromUtf8(QT_TESTCASE_SOURCEDIR) + u"/../../templates/Kestrum-sjablonen"_s) + u'/';
    // Both folder paths end in a slash, so that cutting one off a path and putting the other
    // before it gives a correct file name.
    QString sjablonen = Nskestrumfolder::TemplateFolder();
    if (!sjablonen.endsWith(u'/'))
        sjablonen += u'/';
    int items = 0;
    // A std::function because the lambda calls itself for submenus, which are not counted as items
    // themselves.
    const std::function<void(const QMenu&)> loop = [&](const QMenu& menu) {
        for (QAction* actie : menu.actions()) {
            if (actie->menu()) {
                loop(*actie->menu());
                continue;
            }
            ++items;
            // What a click on the item opens: the path its menus spell, in its folder kind.
            const QString pad = Nsrapporthelper::ReportFileName(
                Nsrapporthelper::ReportMenuPath(*actie), actie->property(Nsrapporthelper::TagEigenschap).toInt(), -1);
            // Inside the lambda a failed ASSERT leaves just this call, so the other buttons are
            // still walked.
            ASSERT_TRUE(pad.startsWith(sjablonen)) << pad.toStdString();
            EXPECT_TRUE(QFileInfo(geleverd + pad.mid(sjablonen.size())).isFile())
                << actie->text().toStdString() << ": Rapport niet gevonden: " << pad.toStdString();
        }
    };
    for (const int knop : {0, 2, 3}) {
        QMenu menu;
        menus->VulRapportknopmenu(menu, knop);
        loop(menu);
    }
    // The total guards against menus that come up empty and would pass the loop unchecked; adding
    // an item means raising it.
    EXPECT_EQ(items, 21);
}

TEST_F(ClsGroepEnRapportmenusTest, EveryGraphicItemOfTheReportButtonsLeadsToATemplateThatShips)
{
    maak({});
    const QString sjablonen =
        QDir::cleanPath(QString::fromUtf8(QT_TESTCASE_SOURCEDIR) + u"/../../templates/Kestrum-sjablonen"_s) + u'/';
    const QString map = u"Grafische rapporten/"_s;
    QStringList gevonden;
    for (const int knop : {1, 4}) {
        QMenu menu;
        menus->VulRapportknopmenu(menu, knop);
        for (QAction* item : menu.actions()) {
            // The path the click resolves, below the template folder of the installed program.
            const QString pad = Nsrapporthelper::ReportFileName(Nsrapporthelper::ReportMenuPath(*item),
                                                                item->property(Nsrapporthelper::TagEigenschap).toInt(), -1);
            // Without the folder name lastIndexOf would give -1 and the cut below would be
            // meaningless.
            ASSERT_TRUE(pad.contains(map)) << pad.toStdString();
            // Keeps the path from Grafische rapporten/ on and hangs it under the source templates,
            // so the installed location plays no part.
            const QString bron = sjablonen + pad.mid(pad.lastIndexOf(map));
            EXPECT_TRUE(QFileInfo(bron).isFile()) << item->text().toStdString() << ": " << bron.toStdString();
            gevonden << item->text();
        }
    }
    // Four of these come from button 4, as the test of the button menus checks, and so five from
    // button 1.
    EXPECT_EQ(gevonden.size(), 9) << gevonden.join(u'|').toStdString();
}

} // namespace
