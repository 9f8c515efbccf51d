// The person panels and pages as widgets on the family of the link tests: the rows they
// show, double and right clicks, the keyboard reordering, the menu states, the relation
// and death pages per relation form and disposal kind, the raw link view, and a
// screenshot of every page at font sizes 10 and 12.

#include "Tabtesthulp.h"
#include "Schermafdruk.h"
#include "ui/Indelingscontrole.h"

#include "app/tabs/ClsBetrokkenenpaneel.h"
#include "app/tabs/ClsPaginaGeboorte.h"
#include "app/tabs/ClsMiniaturen.h"
#include "app/tabs/ClsGezinpaneel.h"
#include "app/tabs/ClsKinderenpaneel.h"
#include "app/tabs/ClsOuderpaneel.h"
#include "app/tabs/ClsPartnerpaneel.h"
#include "app/tabs/ClsTabKoppelingen.h"
#include "app/tabs/ClsTabOverlijden.h"
#include "app/tabs/ClsTabPersHuwelijk.h"
#include "app/tabs/ClsTabPersoon.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "ui/base/ClsKolompassing.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QBuffer>
#include <QHeaderView>
#include <QScrollBar>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace Tabtest;

namespace {

// Each test puts one person in the fake main window with toon, builds panels or pages on that
// window, and drives them through their own entry points: row clicks, key events and menu
// refreshes. The fixture's window holds one person view, and going to another person replaces it,
// so a reference returned by toon is valid only until the next jump. Changes written straight to
// the database reach a widget in two steps: Vul(false) refills the view, then Opbouwen or
// MenusBijwerken brings the widget up to date. The settings and the open tree are globals that
// SetUp assigns anew for each test.
class PanelenTest : public Tabboom {
protected:
    // The window and the dialog are members of the base fixture, so they exist before this member
    // is built on them and outlive it. No test here scripts an answer, so a showing of the dialog
    // would return 2, a cancel.
    ClsFamiliebewerkingen bewerkingen{venster, dialoog};
};

// Sends only the key press, with Shift held. sendEvent handles the event before it returns, so the
// caller can check the result at once, and it takes no ownership, so the event may live on the
// stack. The widget is addressed directly and needs no focus.
void shiftToets(QWidget* w, int toets)
{
    QKeyEvent neer(QEvent::KeyPress, toets, Qt::ShiftModifier);
    QApplication::sendEvent(w, &neer);
}

} // namespace

TEST_F(PanelenTest, ThePersonPanelsShowTheFamilyAndGoToARowsPerson)
{
    toon(familie.piet);
    ClsOuderpaneel ouders(venster, bewerkingen);
    ClsPartnerpaneel partners(venster, bewerkingen);
    ClsKinderenpaneel kinderen(venster, bewerkingen);
    ClsGezinpaneel gezin(venster);
    // The list type is spelled out because the four pointers have different types, from which no
    // common element type can be deduced.
    for (ClsVensterdeel* deel : std::initializer_list<ClsVensterdeel*>{&ouders, &partners, &kinderen, &gezin})
        deel->Opbouwen(true);
    EXPECT_EQ(ouders.Grid().rowCount(), 3);   // Jan, Marie and step-mother Grietje
    EXPECT_EQ(partners.PersoonOpRij(0), familie.els);
    EXPECT_EQ(kinderen.PersoonOpRij(0), familie.kees);
    EXPECT_GE(gezin.Grid().rowCount(), 1);

    // A right click names the row's person in the unlink item.
    ASSERT_EQ(ouders.RechterklikOp(0), ouders.Rijmenu());
    EXPECT_TRUE(ouders.OntkoppelActie()->text().startsWith(u"Vader "_s));
    EXPECT_TRUE(ouders.OntkoppelActie()->text().endsWith(u" ontkoppelen..."_s));
    // Row -1 stands for a click outside the rows and gives the header menu instead of the row
    // menu.
    EXPECT_EQ(partners.RechterklikOp(-1), partners.Kopmenu());
    // The comma runs the right click first, since that click is what puts the row's person in the
    // item text; only the text check counts as the result.
    EXPECT_TRUE((kinderen.RechterklikOp(0), kinderen.OntkoppelActie()->text().startsWith(u"Zoon "_s)));

    // The jump goes through GaNaarPersoon of the fake window, which builds a new view, so the
    // person is read from venster.view afterwards. The fake does not redraw panels; kinderen keeps
    // Piet's rows until it is built again.
    kinderen.DubbelklikOp(0);
    EXPECT_EQ(venster.view->persoon.Id, familie.kees);
    // Kees has no children: one empty row that opens no menu and goes nowhere.
    kinderen.Opbouwen(true);
    EXPECT_EQ(kinderen.Grid().rowCount(), 1);
    EXPECT_EQ(kinderen.RechterklikOp(0), nullptr);
    kinderen.DubbelklikOp(0);
    EXPECT_EQ(venster.view->persoon.Id, familie.kees);
}

// A panel narrower than its longest row scrolls sideways rather than cut the row; a wide
// one is filled by the column.
TEST_F(PanelenTest, ThePersonPanelsNeverCutARowsTextAndTheColumnFillsAWidePanel)
{
    toon(familie.piet);
    ClsOuderpaneel ouders(venster, bewerkingen);
    QWidget* widget = ouders.Widget();
    widget->resize(120, 90);
    widget->show();
    ouders.Opbouwen(true);
    QApplication::processEvents();
    ClsHtmlGrid& grid = ouders.Grid();
    const int nodig = ClsKolompassing::NodigeBreedte(grid, 1, 0);
    // Precondition for the rest: if the text of column 1 fitted in the 120 pixel panel, there
    // would be nothing to scroll and the checks below would prove nothing.
    ASSERT_GT(nodig, grid.viewport()->width());
    EXPECT_GE(grid.kolombreedte(1), nodig);
    // The view lays itself out once more on a queued call before it draws.
    QApplication::processEvents();
    EXPECT_GT(grid.horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(BewaarSchermafdruk(*widget, u"ouders-smal"_s));

    // With 100 pixels to spare the column must change from its fixed minimum to stretching. Both
    // bounds are checked: at least the text's width, and exactly the viewport's width, so no empty
    // strip remains at the right.
    widget->resize(nodig + 100, 90);
    QApplication::processEvents();
    EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
    EXPECT_GE(grid.kolombreedte(1), nodig);
    EXPECT_EQ(grid.kolombreedte(1), grid.viewport()->width());

    // Narrowed again by the user's splitter: the rows stay whole.
    widget->resize(120, 90);
    // The resize takes effect through the event loop; without this the width read next could still
    // be that of the wide panel.
    QApplication::processEvents();
    EXPECT_GE(grid.kolombreedte(1), nodig);
    widget->hide();
}

TEST_F(PanelenTest, ShiftUpOnTheChildrenSwitchesToOwnOrderAndMovesTheSelectedChild)
{
    ClsPersoonHoofdvenster& v = toon(familie.jan);
    ClsKinderenpaneel kinderen(venster, bewerkingen);
    kinderen.Opbouwen(true);
    std::vector<uint32_t> voor;
    // The ids are copied out because the move refills v.kinderen, and the old order is needed for
    // the comparison.
    for (const auto& k : v.kinderen)
        voor.push_back(k.Persoon.Id);
    // Row 2 is the third child, so Jan needs at least three. With the order a, b, c before the
    // key, the list must read a, c, b after it: the last two change places and the first stays.
    kinderen.Grid().setCurrentCell(2, 1);
    shiftToets(&kinderen.Grid(), Qt::Key_Up);
    EXPECT_TRUE(v.persoon.vlag(ClsPersoonRecord::HandmatigeSorteringKinderen));
    ASSERT_EQ(v.kinderen.size(), voor.size());
    EXPECT_EQ(v.kinderen[1].Persoon.Id, voor[2]);
    EXPECT_EQ(v.kinderen[2].Persoon.Id, voor[1]);
    EXPECT_EQ(v.kinderen[0].Persoon.Id, voor[0]);
    // A link is stored in both directions, so a reorder that rewrote only one of them would show
    // up here as a half pair.
    EXPECT_TRUE(halveParen(*db).isEmpty());
}

TEST_F(PanelenTest, PartnerMenusFollowTheOrderAndTheCertainty)
{
    ClsPersoonHoofdvenster& v = toon(familie.jan);
    ClsPartnerpaneel partners(venster, bewerkingen);
    partners.Opbouwen(true);
    partners.MenusBijwerken();
    EXPECT_TRUE(partners.Automatisch->isChecked());
    // Under automatic order the move items are hidden, not just disabled, since a manual position
    // has no meaning there.
    EXPECT_FALSE(partners.Verplaatsingen[0]->isVisible());
    EXPECT_FALSE(partners.Ongehuwd->isVisible());
    EXPECT_TRUE(partners.Zekerheden[0]->isChecked());
    // The operation changes the order but not the menus of this panel; these take their new state
    // from the MenusBijwerken that follows.
    bewerkingen.PartnersHandmatig();
    partners.MenusBijwerken();
    EXPECT_TRUE(partners.Handmatig->isChecked());
    EXPECT_TRUE(partners.Verplaatsingen[0]->isVisible());
    EXPECT_FALSE(partners.Verplaatsingen[0]->isEnabled());   // the first partner is current
    EXPECT_TRUE(partners.Verplaatsingen[3]->isEnabled());
    // Selecting the second row makes its relation current.
    partners.Grid().setCurrentCell(1, 1);
    EXPECT_EQ(v.huidigeRelatie().Persoon.Id, familie.grietje);

    // This replaces the view, so v must not be used from here on. Kees has no partner: the
    // unmarried item appears and there is nothing to unlink.
    toon(familie.kees);
    partners.Opbouwen(true);
    partners.MenusBijwerken();
    EXPECT_TRUE(partners.Ongehuwd->isVisible());
    EXPECT_FALSE(partners.OntkoppelActie()->isEnabled());
}

TEST_F(PanelenTest, ParentAndChildMenusTickTheKindAndCertaintyOfTheRow)
{
    // Anna's daughter Lotte is adopted; make the link probable.
    ClsPersoonHoofdvenster& v = toon(familie.lotte);
    ClsOuderpaneel ouders(venster, bewerkingen);
    ouders.Opbouwen(true);
    // A copy of the link is changed and written to the database, behind the back of the view.
    // Vul(false) is therefore needed before the menus can show the new certainty. The certainty
    // value 1 is also the index of the item that must be ticked.
    ClsKoppelingRecord k = v.ouders[0].Koppeling;
    k.Zekerheid = 1;
    db->wijzigKoppelingZekerheid(k);
    v.Vul(false);
    ouders.MenusBijwerken();
    EXPECT_TRUE(ouders.Soorten[1]->isChecked());
    EXPECT_FALSE(ouders.Soorten[0]->isChecked());
    EXPECT_TRUE(ouders.Zekerheden[1]->isChecked());
    EXPECT_FALSE(ouders.Zekerheden[0]->isChecked());
}

TEST_F(PanelenTest, TheWitnessMenusFollowTheBirthRitualTheRelationFormAndTheDisposal)
{
    ClsPersoonHoofdvenster& v = toon(familie.jan);
    ClsPaginaGeboorte pagina(venster, bewerkingen);
    ClsBetrokkenenmenu& geboorte = pagina.Betrokkenen();
    auto relatie = ClsBetrokkenenpaneel::Relatie(venster, bewerkingen);
    auto overlijden = ClsBetrokkenenpaneel::Overlijden(venster, bewerkingen);
    geboorte.MenusBijwerken();
    EXPECT_FALSE(geboorte.Ontkoppelen->isEnabled());   // Jan has no birth witnesses
    // Baptism and circumcision exclude each other in this menu: submenu 2 with role 25 belongs to
    // the first, submenu 3 with role 29 to the second. The block below checks the same four items
    // with the flag set.
    EXPECT_TRUE(geboorte.Toevoegmenu(2)->menuAction()->isVisible());
    EXPECT_FALSE(geboorte.Toevoegmenu(3)->menuAction()->isVisible());
    EXPECT_TRUE(geboorte.RolActie(25)->isVisible());
    EXPECT_FALSE(geboorte.RolActie(29)->isVisible());
    {
        // A circumcision offers its own roles instead of the baptism's.
        ClsPersoonRecord oud = db->kopieerPersoon(familie.jan);
        ClsPersoonRecord nieuw = oud;
        nieuw.zetVlag(ClsPersoonRecord::Geboorteritueel, true);
        ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
        v.Vul(false);
        geboorte.MenusBijwerken();
        EXPECT_FALSE(geboorte.Toevoegmenu(2)->menuAction()->isVisible());
        EXPECT_TRUE(geboorte.Toevoegmenu(3)->menuAction()->isVisible());
        EXPECT_FALSE(geboorte.RolActie(25)->isVisible());
        EXPECT_TRUE(geboorte.RolActie(29)->isVisible());
        // Swapping the two arguments writes the old record back, so the disposal part below starts
        // from Jan as he was.
        ASSERT_TRUE(db->schrijfPersoon(nieuw, oud, false));
        v.Vul(false);
    }

    ClsPersoonRecord oud = db->kopieerPersoon(familie.jan);
    ClsPersoonRecord nieuw = oud;
    nieuw.Lijkbezorgingvorm = 0;
    ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
    v.Vul(false);
    // The rows must be built before the menus are refreshed, because the ticked role is that of
    // the selected row.
    overlijden->Opbouwen(true);
    overlijden->Betrokkenen().MenusBijwerken();
    EXPECT_EQ(overlijden->Betrokkenen().Toevoegmenu(10)->title(), u"Crematie - koppelen"_s);
    EXPECT_EQ(overlijden->Betrokkenen().RolActie(39)->text(), u"Uitvaartleider crematie"_s);
    EXPECT_TRUE(overlijden->Betrokkenen().RolActie(12)->isChecked());   // Piet at the funeral, the selected row

    // The form is set on the menu itself and no relation is written. Form 1 swaps submenu 4 and
    // role 45 for submenu 7 and role 47; form 2 leaves no role to change, so that whole submenu
    // goes.
    relatie->Betrokkenen().ZetRelatievorm(1);
    EXPECT_FALSE(relatie->Betrokkenen().Toevoegmenu(4)->menuAction()->isVisible());
    EXPECT_TRUE(relatie->Betrokkenen().Toevoegmenu(7)->menuAction()->isVisible());
    EXPECT_TRUE(relatie->Betrokkenen().RolActie(47)->isVisible());
    EXPECT_FALSE(relatie->Betrokkenen().RolActie(45)->isVisible());
    relatie->Betrokkenen().ZetRelatievorm(2);
    EXPECT_FALSE(relatie->Betrokkenen().RolWijzigen->menuAction()->isVisible());

    // A double click on Piet goes to him on the Feiten page; his was-involved row names Jan.
    overlijden->Betrokkenen().DubbelklikOp(0);
    EXPECT_EQ(venster.view->persoon.Id, familie.piet);
    EXPECT_EQ(venster.pagina, 4);
    const int rij = ClsBetrokkenenpaneel::RijVanPersoon(venster.view->alsGetuige, familie.jan);
    // A negative row means that the person was not found. The test has to stop then, because the
    // cast to size_t below would turn it into a huge index.
    ASSERT_GE(rij, 0);
    // The way back opens page 3, the death page, because Piet's row is about his part in Jan's
    // funeral.
    ClsBetrokkenenpaneel::WasBetrokkenDubbelklik(venster, venster.view->alsGetuige[size_t(rij)]);
    EXPECT_EQ(venster.view->persoon.Id, familie.jan);
    EXPECT_EQ(venster.pagina, 3);
}

TEST_F(PanelenTest, TheRelationPageFollowsTheRelationForm)
{
    ClsPersoonHoofdvenster& v = toon(familie.jan);
    auto getuigen = ClsBetrokkenenpaneel::Relatie(venster, bewerkingen);
    ClsTabPersHuwelijk tab(venster, *getuigen);
    // The last step needs this: hiding the relation page moves the window to page 0 because that
    // page was the current one.
    venster.pagina = ClsTabPersHuwelijk::Pagina;
    // Stores the choice field, refills the view from the database and rebuilds the page, in that
    // order, so that each check sees the form that was just chosen.
    const auto vorm = [&](const QString& veld) {
        v.WijzigKeuzeveld(veld, true);
        v.Vul(false);
        tab.Opbouwen(true);
    };
    Nsinstellingen::PreferencesMain.FontSize = 12;
    tab.Schalen();
    tab.Widget()->resize(800, 600);
    tab.Widget()->show();
    QApplication::processEvents();
    EXPECT_EQ(tab.Veld(u"_RELASTAR"_s)->width(), 99);
    EXPECT_GE(tab.Veld(u"_RELASTAR"_s)->height(), tab.Veld(u"_RELASTAR"_s)->minimumSizeHint().height());
    // The place takes the width the date leaves.
    EXPECT_GT(tab.Veld(u"_RELAPLAC"_s)->width(), 500);
    vorm(u"_REGI"_s);
    EXPECT_TRUE(tab.Zichtbaar());
    EXPECT_EQ(tab.PageHuwelijk()->tabText(0), u"Aangifte"_s);
    EXPECT_FALSE(tab.PageHuwelijk()->isTabVisible(1));
    EXPECT_EQ(tab.Eindevak()->text(), u"Gescheiden"_s);
    // This form turns the page round: the first tab goes and the second, hidden a moment ago,
    // returns under another caption. The end of the relation also gets a different word.
    vorm(u"_TOGE"_s);
    EXPECT_FALSE(tab.PageHuwelijk()->isTabVisible(0));
    EXPECT_EQ(tab.PageHuwelijk()->tabText(1), u"Contract"_s);
    EXPECT_EQ(tab.Eindevak()->text(), u"Beëindigd"_s);
    EXPECT_TRUE(static_cast<QRadioButton*>(tab.Veld(u"_DIVUNKN"_s))->isChecked());
    vorm(u"_OTHE"_s);
    EXPECT_EQ(tab.PageHuwelijk()->currentWidget(), tab.Eindpagina());
    // isVisibleTo asks about the panel relative to the page, so the answer does not depend on
    // whether the windows above it are shown.
    EXPECT_FALSE(getuigen->Widget()->isVisibleTo(tab.Widget()));
    // "Geen relatie" hides the page, and the person page takes its place while it was shown.
    vorm(u"_NORE"_s);
    EXPECT_FALSE(tab.Zichtbaar());
    EXPECT_EQ(venster.pagina, 0);
    EXPECT_TRUE(tab.relatietabHerstellen);
}

TEST_F(PanelenTest, TheDeathPageLaysItselfOutForTheFontSize)
{
    toon(familie.jan);
    auto getuigen = ClsBetrokkenenpaneel::Overlijden(venster, bewerkingen);
    ClsTabOverlijden tab(venster, *getuigen);
    tab.Widget()->resize(800, 600);
    tab.Widget()->show();
    // The time and the dates keep their scaled widths, the places and sources take the rest,
    // and no caption is cut.
    for (const auto& [grootte, tijd, datum] : {std::tuple{12, 39, 99}, {15, 49, 124}, {10, 33, 83}}) {
        SCOPED_TRACE(grootte);
        Nsinstellingen::PreferencesMain.FontSize = grootte;
        tab.Schalen();
        QApplication::processEvents();
        EXPECT_EQ(tab.Veld(u"_DEATTIME"_s)->width(), tijd);
        EXPECT_EQ(tab.Veld(u"_DEARDATE"_s)->width(), datum);
        EXPECT_GT(tab.Veld(u"_BURIPLAC2"_s)->width(), 500);
        const QStringList fouten = Indelingscontrole::Fouten(*tab.Widget());
        EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
    }
    // The note symbol: only for a note while ShowTabNote holds.
    static_cast<QPlainTextEdit*>(tab.Veld(u"_DEATNOTE"_s))->setPlainText(u"begraven in Delft"_s);
    tab.Opbouwen(false);
    EXPECT_EQ(tab.Afbeeldingsindex(), 1);
    Nsinstellingen::PreferencesScreen.ShowTabNote = false;
    tab.Opbouwen(false);
    EXPECT_EQ(tab.Afbeeldingsindex(), -1);
}

TEST_F(PanelenTest, TheRawLinkViewListsEveryLinkOfThePerson)
{
    // The material is linked before toon, so that the view finds it when it is filled.
    koppelMateriaal(familie.jan, u"foto.jpg"_s, 81, familie.jan, 0);
    toon(familie.jan);
    ClsTabKoppelingen tab(venster);
    // SetUp does not assign this global, so the test keeps the old value and puts it back before
    // the first ASSERT that could leave the test early.
    const bool vorige = Nskestrum::DebugLogging;
    Nskestrum::DebugLogging = false;
    tab.Opbouwen(true);
    EXPECT_TRUE(tab.Memo().toPlainText().isEmpty());
    Nskestrum::DebugLogging = true;
    tab.Opbouwen(true);
    Nskestrum::DebugLogging = vorige;
    const QStringList regels = tab.Memo().toPlainText().split(u'\n');
    // Guards the fixed line numbers read below.
    ASSERT_GT(regels.size(), 10);
    EXPECT_EQ(regels[0], u"Materiaal"_s);
    EXPECT_EQ(regels[2], u"Huidige: 0"_s);
    // The labels are padded to 21 characters, so the spaces are part of what is compared. A
    // partner link carries the id of its relation, a funeral witness link carries 0.
    EXPECT_TRUE(regels.contains(u"Partner              %1, Relatie id %2"_s.arg(familie.marie).arg(familie.r1)));
    EXPECT_TRUE(regels.contains(u"Getuige begrafenis   %1, Relatie id 0"_s.arg(familie.piet)));
    EXPECT_TRUE(std::any_of(regels.begin(), regels.end(),
                            [](const QString& r) { return r.startsWith(u"Kind                 "_s) && r.endsWith(u", Biologisch"_s); }));
}

TEST_F(PanelenTest, EveryPageAndPanelIsDrawnAtFontSizesTenAndTwelve)
{
    // The portrait gets the bytes of a real 80 by 60 PNG, made in memory, so that it can be drawn.
    // The two files after it keep the default content, a single byte.
    koppelMateriaal(familie.jan, u"portret.png"_s, 81, familie.jan, 0, [] {
        QImage beeld(80, 60, QImage::Format_RGB32);
        beeld.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        beeld.save(&buffer, "PNG");
        return bytes;
    }());
    koppelMateriaal(familie.jan, u"graf.png"_s, 73, familie.jan, 1);
    koppelMateriaal(familie.jan, u"trouwen.png"_s, 123, familie.r1, 2);
    for (const int grootte : {10, 12}) {
        Nsinstellingen::PreferencesMain.FontSize = grootte;
        // The view and all widgets are made anew for each font size, after the size is set. The
        // widgets are destroyed at the end of the pass, before the next toon deletes the view they
        // were built on.
        toon(familie.jan);
        ClsOuderpaneel ouders(venster, bewerkingen);
        ClsPartnerpaneel partners(venster, bewerkingen);
        ClsKinderenpaneel kinderen(venster, bewerkingen);
        ClsGezinpaneel gezin(venster);
        ClsPaginaGeboorte geboorte(venster, bewerkingen);
        auto relatieGetuigen = ClsBetrokkenenpaneel::Relatie(venster, bewerkingen);
        auto overlijdenGetuigen = ClsBetrokkenenpaneel::Overlijden(venster, bewerkingen);
        ClsTabPersoon persoon(venster);
        ClsTabPersHuwelijk relatie(venster, *relatieGetuigen);
        ClsTabOverlijden overlijden(venster, *overlijdenGetuigen);
        ClsTabKoppelingen koppelingen(venster);
        // Without this the raw link page stays empty, as the test above shows, and its picture
        // would be blank.
        Nskestrum::DebugLogging = true;
        struct Deel {
            const char* naam;
            ClsVensterdeel* deel;
            int pagina;
            QSize grootte;
        };
        const Deel delen[] = {
            {"ouders", &ouders, 0, {420, 90}},          {"partners", &partners, 0, {420, 90}},
            {"kinderen", &kinderen, 0, {420, 120}},     {"gezin", &gezin, 0, {420, 120}},
            {"geboorte_betrokkenen", &geboorte, 1, {800, 600}},
            {"persoon", &persoon, 0, {800, 600}},       {"relatie", &relatie, 2, {800, 600}},
            {"overlijden", &overlijden, 3, {800, 600}}, {"koppelingen", &koppelingen, 8, {700, 500}},
        };
        for (const Deel& d : delen) {
            // The page number comes first, so that the window already names the right page while
            // the part is built. The size is also set before showing, so that the layout runs at
            // the size of the picture.
            venster.pagina = d.pagina;
            d.deel->Widget()->resize(d.grootte);
            d.deel->Widget()->show();
            d.deel->Opbouwen(true);
            QApplication::processEvents();
            // Part name and font size together make the file name, for example tab_ouders_10, so
            // the two passes do not overwrite each other.
            EXPECT_TRUE(BewaarSchermafdruk(*d.deel->Widget(), u"tab_%1_%2"_s.arg(QString::fromLatin1(d.naam)).arg(grootte)))
                << d.naam << " " << grootte;
            d.deel->Widget()->hide();
        }
        Nskestrum::DebugLogging = false;
    }
}

