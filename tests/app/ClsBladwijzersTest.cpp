/*
 * Drives the bookmark row from its ini file through the tab bar to the menu and dialog, and back
 * to the file. A test puts bookmarks in the global list Nseigenschappen::Bookmarks, has
 * TabsOpbouwen build tabs from it, and then acts with mouse events, menu choices or a prepared
 * dialog. Results are checked in the tabs, in the global list and in the ini file read back, which
 * have to agree. The list and the flag BladwijzersGewijzigd outlive a test, so the fixture resets
 * both before it creates the tab bar and the controller.
 */
#include "app/ClsBladwijzers.h"

#include "app/ClsBladwijzerTabbalk.h"

#include "Schermafdruk.h"
#include "Boomomgeving.h"
#include "Testhoofdvenster.h"
#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "platform/widgets/NsKleuren.h"
#include "settings/Nseigenschappen.h"
#include "ui/base/DialoogTesthulp.h"
#include "ui/person/TDlgBladwijzer.h"
#include "util/Nskestrum.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// Sends one mouse event straight to the widget; sendEvent returns after the handlers have run, so
// a test can check the effect on the next line. A drag is built from a press, a move and a
// release, and a hover is a move with Qt::NoButton.
void muis(QWidget& w, QEvent::Type soort, QPoint punt, Qt::MouseButton knop)
{
    const Qt::MouseButtons ingedrukt = soort == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(knop);
    QMouseEvent e(soort, QPointF(punt), QPointF(w.mapToGlobal(punt)), knop, ingedrukt, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// Opens the dialog the unit shows next and lets the action work on it.
void bedienVolgendeDialoog(std::function<void(TDlgBladwijzer&)> actie)
{
    // Must be set up before the code that opens the dialog: the modal dialog blocks its caller,
    // and this zero timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [actie] {
        Dialoogtest::wachtTot([] { return qobject_cast<TDlgBladwijzer*>(QApplication::activeModalWidget()); });
        if (auto* dlg = qobject_cast<TDlgBladwijzer*>(QApplication::activeModalWidget()))
            actie(*dlg);
    });
}

class ClsBladwijzersTest : public Boomomgeving {
protected:
    void SetUp() override
    {
        // A fatal failure in the base leaves this SetUp at once, before db is used.
        ASSERT_NO_FATAL_FAILURE(Boomomgeving::SetUp());
        for (const auto& [achternaam, voornaam] :
             {std::pair{u"Aa"_s, u"Anna"_s}, {u"Bos"_s, u"Bart"_s}, {u"Cats"_s, u"Cor"_s}, {u"Dijk"_s, u"Dirk"_s}})
            ids.append(int32_t(db->voegPersoonToe(maakPersoon(*db, 0, achternaam, voornaam), false)));
        Nseigenschappen::Bookmarks.clear();
        BladwijzersGewijzigd = false;
        tabs = new ClsBladwijzerTabbalk(&venster.venster);
        venster.venster.setCentralWidget(tabs);
        venster.venster.resize(600, 60);
        // Comes last, as it is handed the window, the tab bar and the menu, which have to exist
        // first.
        bladwijzers = std::make_unique<ClsBladwijzers>(venster, *tabs, menu);
    }
    void TearDown() override
    {
        bladwijzers.reset();
        venster.view.reset();
        Nseigenschappen::Bookmarks.clear();
        Boomomgeving::TearDown();
    }

    QString naam(int32_t id) { return db->persoonWeergavenaam(db->leesPersoon(uint32_t(id)), false, false); }
    QString eigenschappen() const { return db->basisPad + u".ini"_s; }
    // Appends to the global list alone: no tab appears until TabsOpbouwen runs, and
    // BladwijzersGewijzigd stays as it was.
    void voegToe(int32_t id, const QString& tekst, bool naamregel = false, bool slot = false)
    {
        Bladwijzer b;
        b.persoonId = id;
        b.beschrijving = tekst;
        b.isNaamregel = naamregel;
        b.nietVerwijderen = slot;
        Nseigenschappen::Bookmarks.append(b);
    }
    QStringList tabteksten() const
    {
        QStringList t;
        for (int i = 0; i < tabs->count(); ++i)
            t << tabs->tabText(i);
        return t;
    }
    // Finds a menu command by the number in its data. Separators are skipped because their empty
    // data would read as 0; null comes back when no item matches, so MenuVullen has to run first.
    QAction* actie(int32_t tag)
    {
        for (QAction* a : menu.actions())
            if (!a->isSeparator() && a->data().toInt() == tag)
                return a;
        return nullptr;
    }

    QList<int32_t> ids;
    Testhoofdvenster venster;
    // Owned by the main window as its central widget, so the fixture does not delete it.
    QTabBar* tabs = nullptr;
    QMenu menu;
    std::unique_ptr<ClsBladwijzers> bladwijzers;
};

TEST_F(ClsBladwijzersTest, OpeningDropsTheBookmarkWithoutAnIdAndNameLinesTakeThePersonsName)
{
    QFile ini(eigenschappen());
    ini.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Three records: 1 has no IsNaamregel key and counts as a name line, so its caption oud gives
    // way to the person's name; 2 has no Id and is dropped; 3 is no name line and keeps Tak Noord.
    ini.write(QStringLiteral("[Bookmark]\r\nCount=3\r\nId1=%1\r\nCaption1=oud\r\nCaption2=weg\r\nId3=%2\r\n"
                             "Caption3=Tak Noord\r\nIsNaamregel3=0\r\nColor3=255\r\nLock3=1\r\n")
                  .arg(ids[0])
                  .arg(ids[2])
                  .toLatin1());
    ini.close();
    Nseigenschappen::Read(eigenschappen());
    // Reading keeps all three records; the one without an id goes in TabsOpbouwen, which leaves
    // two.
    ASSERT_EQ(Nseigenschappen::Bookmarks.size(), 3);

    bladwijzers->TabsOpbouwen();
    ASSERT_EQ(Nseigenschappen::Bookmarks.size(), 2);
    EXPECT_EQ(tabteksten(), (QStringList{naam(ids[0]), u"Tak Noord"_s}));
    EXPECT_EQ(tabs->tabData(1).toInt(), ids[2]);
    EXPECT_EQ(tabs->tabTextColor(0), NsKleuren::NaarQColor(Bladwijzer::StandaardKleur));
    // Red sits in the low byte of the stored colour: 255 is 0x0000FF and becomes QColor(255, 0,
    // 0).
    EXPECT_EQ(tabs->tabTextColor(1), QColor(255, 0, 0));
    EXPECT_TRUE(tabs->tabIcon(0).isNull());
    // The icon marks protection: Lock3=1 gives the second tab one, while the first has no lock and
    // no icon.
    EXPECT_FALSE(tabs->tabIcon(1).isNull());
    EXPECT_FALSE(tabs->isHidden());
    EXPECT_EQ(bladwijzers->ZoekBladwijzerTab(ids[2]), 1);
    EXPECT_EQ(bladwijzers->BladwijzerIndex(ids[1]), -1);

    bladwijzers->Leegmaken();
    EXPECT_EQ(tabs->count(), 0);
    EXPECT_TRUE(tabs->isHidden());
}

TEST_F(ClsBladwijzersTest, DraggingTheSecondOfFourTabsOntoTheFourthGivesACDBInTabsListAndFile)
{
    voegToe(ids[0], u"a"_s);
    voegToe(ids[1], u"b"_s, true);
    voegToe(ids[2], u"c"_s);
    voegToe(ids[3], u"d"_s);
    bladwijzers->TabsOpbouwen();
    // The name line of b follows its person; the others keep their own captions.
    Nseigenschappen::Bookmarks[1].beschrijving = u"b"_s;
    tabs->setTabText(1, u"b"_s);
    venster.venster.show();
    ASSERT_TRUE(Dialoogtest::wachtTot([&] { return tabs->isVisible(); }));

    // A drop onto the dragged tab itself moves and writes nothing.
    const auto inhoud = [this] {
        QFile f(eigenschappen());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray vooraf = inhoud();
    const QPoint b = tabs->tabRect(1).center();
    muis(*tabs, QEvent::MouseButtonPress, b, Qt::LeftButton);
    muis(*tabs, QEvent::MouseButtonRelease, b + QPoint(2, 0), Qt::LeftButton);
    EXPECT_EQ(tabteksten(), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    EXPECT_EQ(inhoud(), vooraf);
    EXPECT_FALSE(BladwijzersGewijzigd);

    muis(*tabs, QEvent::MouseButtonPress, b, Qt::LeftButton);
    // Tab b has been pressed twice by now, yet the list holds one visit.
    EXPECT_EQ(venster.bezocht, QList<uint32_t>{uint32_t(ids[1])});   // the press goes to the tab's person
    muis(*tabs, QEvent::MouseMove, tabs->tabRect(3).center(), Qt::LeftButton);
    muis(*tabs, QEvent::MouseButtonRelease, tabs->tabRect(3).center(), Qt::LeftButton);
    // The tab is taken out and put back at index 3, not swapped: a swap would give a, d, c, b.
    EXPECT_EQ(tabteksten(), (QStringList{u"a"_s, u"c"_s, u"d"_s, u"b"_s}));
    EXPECT_TRUE(BladwijzersGewijzigd);
    QList<int32_t> volgorde;
    QList<bool> naamregels;
    for (const Bladwijzer& x : Nseigenschappen::Bookmarks) {
        volgorde << x.persoonId;
        naamregels << x.isNaamregel;
    }
    EXPECT_EQ(volgorde, (QList<int32_t>{ids[0], ids[2], ids[3], ids[1]}));
    EXPECT_EQ(naamregels, (QList<bool>{false, false, false, true}));

    // Read into an object of its own, so the file is checked without overwriting the global list.
    ClsEigenschappen gelezen;
    Nseigenschappen::Read(eigenschappen(), gelezen);
    ASSERT_EQ(gelezen.Bookmarks.size(), 4);
    EXPECT_EQ(gelezen.Bookmarks[3].persoonId, ids[1]);
    EXPECT_TRUE(gelezen.Bookmarks[3].isNaamregel);
    EXPECT_EQ(gelezen.Bookmarks[1].beschrijving, u"c"_s);
    // The protection and the red text are there for the screenshot; they come after the checks
    // because they change the row.
    bladwijzers->NietVerwijderenWisselen(0);
    tabs->setTabTextColor(1, Qt::red);
    EXPECT_TRUE(BewaarSchermafdruk(venster.venster, u"ClsBladwijzers"_s));
}

TEST_F(ClsBladwijzersTest, TheMenuOfATabActsOnThatTabAndChecksThePersonShown)
{
    voegToe(ids[0], u"a"_s, false, true);
    voegToe(ids[1], u"b"_s, false, true);
    voegToe(ids[2], u"c"_s);
    bladwijzers->TabsOpbouwen();
    venster.toon(uint32_t(ids[2]));
    bladwijzers->BladwijzerNamenBijwerken();
    // Showing Cats makes its tab, index 2, both the current one and the target of the menu.
    EXPECT_EQ(bladwijzers->DoelTab(), 2);
    EXPECT_EQ(tabs->currentIndex(), 2);

    bladwijzers->ZetDoelTab(0);
    bladwijzers->MenuVullen();
    ASSERT_EQ(menu.actions().size(), 3 + 1 + 4);
    EXPECT_EQ(menu.actions()[0]->text(), u"a"_s);
    // The check mark follows the person shown, index 2, and not the target tab, index 0.
    EXPECT_FALSE(menu.actions()[0]->isChecked());
    EXPECT_TRUE(menu.actions()[2]->isChecked());
    EXPECT_TRUE(actie(ClsBladwijzers::NietVerwijderen)->isChecked());
    // Removing follows the target, which is protected; removing all stays possible while one
    // bookmark, here c, is unprotected.
    EXPECT_FALSE(actie(ClsBladwijzers::Verwijderen)->isEnabled());
    EXPECT_TRUE(actie(ClsBladwijzers::AllesVerwijderen)->isEnabled());
    EXPECT_EQ(actie(ClsBladwijzers::Bewerken)->shortcut(), QKeySequence(u"Ctrl+Alt+B"_s));

    // Protected twice: as before, yet the tree counts as changed.
    bladwijzers->MenuKeuze(ClsBladwijzers::NietVerwijderen);
    bladwijzers->MenuKeuze(ClsBladwijzers::NietVerwijderen);
    EXPECT_TRUE(Nseigenschappen::Bookmarks[0].nietVerwijderen);
    EXPECT_TRUE(BladwijzersGewijzigd);

    // With every bookmark protected nothing can be removed.
    bladwijzers->ZetDoelTab(2);
    bladwijzers->MenuKeuze(ClsBladwijzers::NietVerwijderen);
    bladwijzers->MenuVullen();
    EXPECT_FALSE(actie(ClsBladwijzers::AllesVerwijderen)->isEnabled());
    EXPECT_FALSE(actie(ClsBladwijzers::Verwijderen)->isEnabled());
    // Without a target the menu keeps what it had.
    bladwijzers->ZetDoelTab(-1);
    menu.clear();
    menu.addAction(u"Sluit tab"_s);
    bladwijzers->MenuVullen();
    EXPECT_EQ(menu.actions().size(), 1);

    // A number that is no command is taken as a person id and leads to a visit that is remembered.
    bladwijzers->MenuKeuze(ids[1]);
    EXPECT_EQ(venster.bezocht.last(), uint32_t(ids[1]));
    EXPECT_TRUE(venster.bezoekOnthouden.last());

    // The pointer over a tab makes it the target; beside the tabs it stays; the right
    // button opens the menu for the tab under it.
    tabs->setExpanding(false);
    venster.venster.show();
    ASSERT_TRUE(Dialoogtest::wachtTot([&] { return tabs->isVisible(); }));
    muis(*tabs, QEvent::MouseMove, tabs->tabRect(1).center(), Qt::NoButton);
    EXPECT_EQ(bladwijzers->DoelTab(), 1);
    muis(*tabs, QEvent::MouseMove, QPoint(tabs->width() - 2, 2), Qt::NoButton);
    EXPECT_EQ(bladwijzers->DoelTab(), 1);
    const qsizetype bezoeken = venster.bezocht.size();
    muis(*tabs, QEvent::MouseButtonPress, tabs->tabRect(0).center(), Qt::RightButton);
    EXPECT_EQ(bladwijzers->DoelTab(), 0);
    EXPECT_TRUE(Dialoogtest::wachtTot([&] { return menu.isVisible(); }));
    EXPECT_EQ(menu.actions().size(), 3 + 1 + 4);
    EXPECT_EQ(venster.bezocht.size(), bezoeken);   // the right button goes nowhere
    menu.hide();
}

TEST_F(ClsBladwijzersTest, RemovingKeepsTheActiveTabAndTheLastRemovalHidesTheRow)
{
    voegToe(ids[0], u"a"_s);
    voegToe(ids[1], u"b"_s, false, true);
    voegToe(ids[2], u"c"_s);
    bladwijzers->TabsOpbouwen();
    venster.toon(uint32_t(ids[2]));
    bladwijzers->BladwijzerNamenBijwerken();
    bladwijzers->ZetDoelTab(0);
    bladwijzers->MenuKeuze(ClsBladwijzers::Verwijderen);
    EXPECT_EQ(tabteksten(), (QStringList{u"b"_s, u"c"_s}));
    // Tab c was active at index 2; with a gone it sits at 1 and stays active, without a visit to
    // anyone.
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(bladwijzers->DoelTab(), -1);
    EXPECT_TRUE(venster.bezocht.isEmpty());
    ClsEigenschappen gelezen;
    Nseigenschappen::Read(eigenschappen(), gelezen);
    EXPECT_EQ(gelezen.Bookmarks.size(), 2);

    // Removing all leaves the protected one; a removed person loses the rest.
    bladwijzers->MenuKeuze(ClsBladwijzers::AllesVerwijderen);
    EXPECT_EQ(tabteksten(), QStringList{u"b"_s});
    // Forgetting a person overrides the protection that kept AllesVerwijderen from taking b.
    bladwijzers->PersoonVergeten(ids[1]);
    EXPECT_EQ(tabs->count(), 0);
    EXPECT_TRUE(Nseigenschappen::Bookmarks.isEmpty());
    EXPECT_TRUE(tabs->isHidden());
    EXPECT_GE(venster.menusBijgewerkt, 2);
}

TEST_F(ClsBladwijzersTest, AddingAndEditingGoThroughTheBookmarkDialog)
{
    venster.toon(uint32_t(ids[1]));
    bedienVolgendeDialoog([](TDlgBladwijzer& dlg) {
        dlg.ChkNietVerwijderen->setChecked(true);
        dlg.ButOk->click();
    });
    ASSERT_TRUE(bladwijzers->BladwijzerToevoegen());
    ASSERT_EQ(Nseigenschappen::Bookmarks.size(), 1);
    EXPECT_EQ(Nseigenschappen::Bookmarks[0].persoonId, ids[1]);
    // The caption was left as the dialog offered it, so the bookmark keeps following the person's
    // name.
    EXPECT_TRUE(Nseigenschappen::Bookmarks[0].isNaamregel);
    EXPECT_TRUE(Nseigenschappen::Bookmarks[0].nietVerwijderen);
    EXPECT_EQ(tabteksten(), QStringList{naam(ids[1])});
    EXPECT_FALSE(tabs->isHidden());
    ClsEigenschappen gelezen;
    Nseigenschappen::Read(eigenschappen(), gelezen);
    EXPECT_EQ(gelezen.Bookmarks.size(), 1);
    // A second add for the same person only activates its tab.
    EXPECT_FALSE(bladwijzers->BladwijzerToevoegen());

    // Editing another person's bookmark without changing its caption keeps it a name line;
    // a caption of its own ends that.
    voegToe(ids[3], u"x"_s, true);
    bladwijzers->TabsOpbouwen();
    // The person shown is Bos while bookmark 1 belongs to Dijk, so the caption must be compared
    // with the name of the bookmark's own person.
    venster.toon(uint32_t(ids[1]));
    BladwijzersGewijzigd = false;
    bedienVolgendeDialoog([](TDlgBladwijzer& dlg) { dlg.ButOk->click(); });
    bladwijzers->BladwijzerBewerken(1);
    EXPECT_TRUE(Nseigenschappen::Bookmarks[1].isNaamregel);
    EXPECT_FALSE(BladwijzersGewijzigd);
    bedienVolgendeDialoog([](TDlgBladwijzer& dlg) {
        dlg.EdtBeschrijving->setText(u"Tak Zuid"_s);
        dlg.ButOk->click();
    });
    bladwijzers->BladwijzerBewerken(1);
    EXPECT_FALSE(Nseigenschappen::Bookmarks[1].isNaamregel);
    EXPECT_EQ(tabs->tabText(1), u"Tak Zuid"_s);
    EXPECT_TRUE(BladwijzersGewijzigd);
    bedienVolgendeDialoog([](TDlgBladwijzer& dlg) { dlg.ButAnnuleer->click(); });
    bladwijzers->BladwijzerBewerken(0);
    EXPECT_TRUE(Nseigenschappen::Bookmarks[0].nietVerwijderen);
}

} // namespace
