// The person list driven offscreen: sorting, the lock, columns, the search, the
// selection commands, and the cells it paints.

#include "ui/lists/TCmpPersonenlijst.h"

#include "database/ClsBewerkingsblok.h"
#include "database/ClsVensteraanroepen.h"
#include "platform/Dienstvervanging.h"
#include "PersonenlijstTesthulp.h"
#include "platform/ClsDiensten.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "platform/widgets/ClsIdleDienst.h"
#include "ui/base/DialoogTesthulp.h"
#include "ui/lists/ClsPersonenLijsten.h"
#include "ui/lists/ClsPersonenlijstAanroepen.h"
#include "ui/lists/NsPersonenlijst.h"
#include "gedcom/GedcomDatumtekst.h"

#include <QApplication>
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QThread>

#include <thread>

using namespace Qt::StringLiterals;
using namespace Personenlijsttest;
namespace L = NsPersonenlijst;
using Nsprogrammasettings::PersonsListColumnOrder;
using Nsprogrammasettings::PersonsListColumnSort;
using Nsprogrammasettings::PersonsListColumnVWidth;
using Nsprogrammasettings::PersonsListColumnWidth;

namespace {

// Gives the column position at which a column kind now stands. PersonsListColumnOrder holds a kind
// per position, so this is the reverse lookup. The tests go through it because a drag changes the
// order, which makes a fixed column number point at another kind.
int kolomVan(int soort)
{
    for (int i = 0; i < L::Aantal; ++i)
        if (PersonsListColumnOrder[size_t(i)] == soort)
            return i;
    // A kind that is not in the order gives -1, which is no valid grid column.
    return -1;
}

// The sort keys in use, first key first. A key is the column kind plus one, so the surname (kind
// 1) is stored as 2 and the first name as 3. That leaves 0 free to mark the end of the keys in the
// fixed-size array.
std::vector<int32_t> sleutels()
{
    std::vector<int32_t> uit;
    for (const int32_t s : PersonsListColumnSort) {
        // Entries after the first zero are not keys, so reading stops here instead of skipping the
        // zero.
        if (s == 0)
            break;
        uit.push_back(s);
    }
    return uit;
}

// Adds a visible window with one person list to the open tree of Boom. The list takes its columns,
// sort keys and lock from the shared settings that Boom puts at their defaults, so each test
// starts from the same layout.
class PersonenlijstTest : public Boom {
protected:
    void SetUp() override
    {
        // The base comes first: the list is built from the settings and the open database, and
        // both must be in place before its constructor and Rebuild run.
        Boom::SetUp();
        venster = std::make_unique<QWidget>();
        venster->resize(1100, 420);
        lijst = new TCmpPersonenlijst(venster.get(), false);
        lijst->setGeometry(0, 0, 1100, 420);
        lijst->ActionMenuEnabled = true;
        venster->show();
        lijst->Rebuild(ClsPersoonRecord(), false);
        // Serves the events that showing and rebuilding have queued, so that a test begins with a
        // list that is laid out.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Deletes the window, and with it the list, while the database is still open.
        // Boom::TearDown then clears the open database pointer and closes the tree, after which no
        // list is left that could read from it.
        venster.reset();
        Boom::TearDown();
    }

    // The texts of the messages the test services have recorded so far, oldest first. Messages add
    // up during a test, so a test that expects a repeated text compares the size before and after
    // rather than the last text alone.
    QStringList informatie()
    {
        QStringList uit;
        for (const auto& m : boom.diensten().meldingen())
            uit.append(m.tekst);
        return uit;
    }

    std::unique_ptr<QWidget> venster;
    TCmpPersonenlijst* lijst = nullptr;   // child of venster
};

} // namespace

TEST_F(PersonenlijstTest, RowsFollowTheSortedPersonListAndTheStatusCountsThem)
{
    // Grid row 0 is the header, hence one row more than there are persons. Person rows run from 1
    // up to and including the number of persons.
    EXPECT_EQ(lijst->Grid->rijAantal(), int(db->personen.aantal()) + 1);
    // Ten persons named Jansen from the family plus the three that Boom adds make 13.
    EXPECT_EQ(lijst->StatusBar->paneeltekst(0), u"Personen: 13"_s);
    // Surname, then first name: Bakker first, then the Jansens by first name.
    EXPECT_EQ(achternaam(1), u"Bakker"_s);
    EXPECT_EQ(voornaam(2), u"Anna"_s);
    // A sort column has its caption in bold with the rank of its key behind it. The birth column
    // below is no key and shows its plain caption.
    EXPECT_EQ(lijst->HeaderText(kolomVan(L::Achternaam)), u"<b>Achternaam (1)</b>"_s);
    EXPECT_EQ(lijst->HeaderText(kolomVan(L::Voornaam)), u"<b>Voornaam (2)</b>"_s);
    EXPECT_EQ(lijst->HeaderText(kolomVan(L::Geboren)), u"*Geboren/~gedoopt/^besneden"_s);
    bewaarAfbeelding(*venster, u"personenlijst"_s);
}

// At their default widths the date and place columns cut no text in view (a place up to
// 300 pixels); a width the user dragged stays as it is.
TEST_F(PersonenlijstTest, TheDateAndPlaceColumnsFitTheRowsInViewUntilTheUserSizesThem)
{
    // Aalders sorts before Bakker, and the texts set below are long, so the new row has date and
    // place cells that need more room than the short ones of the family.
    ClsPersoonRecord p = maakPersoon(*db, 0, u"Aalders"_s, u"Wilhelmina"_s, ClsPersoonRecord::Vrouw);
    p.PlaatsIdGeboorte = int32_t(db->plaatsen.tekstId(u"Idaho Falls, Bonneville, Idaho"_s, true));
    p.PlaatsIdOverlijden = int32_t(db->plaatsen.tekstId(u"'s-Hertogenbosch, Noord-Brabant"_s, true));
    p.DatumGeboorte.UitTekst(u"omstreeks 12 mei 1700"_s, true);
    p.d_datumOverlijden.UitTekst(u"na 30 dec 1799"_s, true);
    p.zetVlag(ClsPersoonRecord::Overleden, true);
    const uint32_t id = db->voegPersoonToe(p, false);
    db->sorteerPersonen();
    // Checks one column by its kind. The width in the grid is looked up by position and the shared
    // width by kind, and both must agree. Each row in view may then need no more than that width,
    // with the need capped at 300: a place that would take 420 pixels is compared as 300.
    const auto passen = [&](int soort) {
        const int k = kolomVan(soort);
        const int breedte = lijst->Grid->kolombreedte(k);
        EXPECT_EQ(breedte, PersonsListColumnVWidth[size_t(soort)]) << soort;
        const int van = lijst->Grid->bovensteRij();
        // Two limits: the last row in view, and the last row of the grid for when the rows do not
        // fill the window.
        for (int rij = van; rij < van + lijst->Grid->zichtbareRijen() && rij < lijst->Grid->rijAantal(); ++rij)
            EXPECT_LE(std::min(lijst->Grid->nodigeKolombreedte(k, rij, rij), 300), breedte) << soort << " row " << rij;
        return breedte;
    };
    // The person is read again by id, since the record p was made before the tree gave it an id.
    lijst->Rebuild(db->leesPersoon(id), true);
    QApplication::processEvents();
    for (const int soort : {L::Geboren, L::PlaatsGeboren, L::Overleden, L::PlaatsOverleden})
        passen(soort);
    EXPECT_GT(PersonsListColumnVWidth[L::PlaatsGeboren], 110);
    bewaarAfbeelding(*venster, u"personenlijst-passend"_s);

    // Dragged narrower by the user: kept through the next rebuilds.
    lijst->Grid->horizontalHeader()->resizeSection(kolomVan(L::PlaatsGeboren), 90);
    lijst->Rebuild(db->leesPersoon(id), true);
    lijst->Rebuild(db->leesPersoon(id), true);
    EXPECT_EQ(PersonsListColumnVWidth[L::PlaatsGeboren], 90);
    EXPECT_EQ(lijst->Grid->kolombreedte(kolomVan(L::PlaatsGeboren)), 90);

    // A width read from the layout file that is not the default is the user's too.
    PersonsListColumnVWidth[L::PlaatsOverleden] = 80;
    // This list lives on the stack although venster is its parent. It is destroyed at the end of
    // the test body, before TearDown deletes the window, and a destroyed child takes itself off
    // its parent, so it is not deleted twice.
    TCmpPersonenlijst tweede(venster.get(), false);
    tweede.Rebuild(db->leesPersoon(id), true);
    EXPECT_EQ(PersonsListColumnVWidth[L::PlaatsOverleden], 80);
}

// Follows the key array through a series of clicks: {2, 3} at the start, {3} after a plain click
// on the first name, {3, 2} after a shift click on the surname, and {2} once the first name is
// shift-clicked away.
TEST_F(PersonenlijstTest, HeaderClicksSortWithAndWithoutShiftAndTheLockRefuses)
{
    const int voornaamKolom = kolomVan(L::Voornaam);
    const int achternaamKolom = kolomVan(L::Achternaam);
    // Without shift the clicked column replaces all keys.
    lijst->SortOnColumn(voornaamKolom, false);
    EXPECT_EQ(sleutels(), (std::vector<int32_t>{3}));
    EXPECT_EQ(voornaam(1), u"Anna"_s);
    EXPECT_EQ(voornaam(2), u"Anne"_s);
    // With shift a column that is not yet a key is added behind the others, so it ranks second and
    // its header shows (2).
    lijst->SortOnColumn(achternaamKolom, true);
    EXPECT_EQ(sleutels(), (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(lijst->HeaderText(achternaamKolom), u"<b>Achternaam (2)</b>"_s);
    lijst->SortOnColumn(voornaamKolom, true);   // one of several keys: removed
    EXPECT_EQ(sleutels(), (std::vector<int32_t>{2}));
    lijst->SortOnColumn(achternaamKolom, true);   // the only key stays
    EXPECT_EQ(sleutels(), (std::vector<int32_t>{2}));

    // The symbols column has no sort order. The click gives a message and leaves the keys alone;
    // the check after the next refusal covers both.
    lijst->SortOnColumn(kolomVan(L::Symbolen), false);
    EXPECT_EQ(informatie().last(), u"Deze kolom kan niet gesorteerd worden."_s);
    // Boom starts with the lock off, so one click turns it on.
    lijst->ButLockClick();
    lijst->SortOnColumn(voornaamKolom, false);
    EXPECT_EQ(informatie().last(), u"De sortering is vastgezet."_s);
    EXPECT_EQ(sleutels(), (std::vector<int32_t>{2}));

    // The lock is shared: another list refuses too.
    QWidget ander;
    TCmpPersonenlijst tweede(&ander, false);
    // The refusal text is the same as the one before, so only a higher count shows that the second
    // list gave its own message.
    const qsizetype voor = informatie().size();
    tweede.SortOnColumn(voornaamKolom, false);
    EXPECT_EQ(informatie().size(), voor + 1);
    EXPECT_EQ(sleutels(), (std::vector<int32_t>{2}));
}

// Sends real mouse events to the header instead of calling SortOnColumn, so the connection between
// the grid's header and the sorting is tested as well.
TEST_F(PersonenlijstTest, AHeaderClickThroughTheGridSortsAndKeepsTheSelectedPerson)
{
    lijst->Grid->wisSelectie();
    lijst->Grid->zetHuidigeRij(3);
    lijst->Grid->selecteerRijen(3, 3);
    // The id is kept and not the row, because the sort moves the person to another row.
    const uint32_t gekozen = opRij(3).Id;
    QHeaderView* kop = lijst->Grid->horizontalHeader();
    // The position within the viewport takes horizontal scrolling into account, as the mouse event
    // needs.
    const int x = kop->sectionViewportPosition(kolomVan(L::Voornaam)) + 5;
    // Qt makes a click out of a press and a release on the same section. At the release the left
    // button is the one that changed, but it no longer counts as held, hence NoButton in the
    // buttons argument.
    for (const QEvent::Type soort : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent klik(soort, QPointF(x, 5), kop->viewport()->mapToGlobal(QPointF(x, 5)), Qt::LeftButton,
                         soort == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(kop->viewport(), &klik);
    }
    EXPECT_EQ(sleutels(), (std::vector<int32_t>{3}));
    EXPECT_EQ(opRij(lijst->Grid->huidigeRij()).Id, gekozen);
}

TEST_F(PersonenlijstTest, ADraggedColumnMovesItsKindAndTheOtherListsFollow)
{
    QWidget ander;
    ander.resize(800, 300);
    TCmpPersonenlijst tweede(&ander, false);
    tweede.setGeometry(0, 0, 800, 300);
    // A copy, because the move changes the shared array in place.
    const std::array<int32_t, 21> voor = PersonsListColumnOrder;
    // Moving position 5 to 2 puts its kind at 2 and shifts the kinds from 2 to 4 one place to the
    // right: the old 2 stands at 3 and the old 4 at 5.
    lijst->GridColumnMoved(5, 2);
    EXPECT_EQ(PersonsListColumnOrder[2], voor[5]);
    EXPECT_EQ(PersonsListColumnOrder[3], voor[2]);
    EXPECT_EQ(PersonsListColumnOrder[5], voor[4]);
    // Kind 0 (hidden) now stands at column 2 in both lists; kind 15 (hidden) at 3.
    PersonsListColumnVWidth[size_t(voor[5])] = 40;
    // A move onto its own place leaves the order as it is, but still makes both lists take over
    // the shared widths, including the 40 set just above.
    lijst->GridColumnMoved(2, 2);
    EXPECT_EQ(tweede.Grid->kolombreedte(2), 40);
    EXPECT_EQ(lijst->Grid->kolombreedte(2), 40);
    EXPECT_EQ(ClsPersonenLijsten::lijsten().count(&tweede), 1u);
}

TEST_F(PersonenlijstTest, TheColumnChooserHidesAndShowsAndTheKeysCannotBeHidden)
{
    // A y above the first row asks for the column menu; the point with y 5 at the end of the test
    // lies on a person row.
    lijst->PopupMenuPopup(QPoint(10, -1));
    QAction* roepnaam = nullptr;
    QAction* achternaamItem = nullptr;
    QAction* standaard = nullptr;
    for (QAction* a : lijst->PopupMenu->actions()) {
        const int tag = a->property("Tag").toInt();
        if (a->text() == u"Roepnaam"_s)
            roepnaam = a;
        if (a->text() == u"Achternaam"_s)
            achternaamItem = a;
        // The item with tag 22 restores the default columns and sort keys, as its click further
        // down shows. It is found by tag, the two columns by their caption.
        if (tag == 22)
            standaard = a;
        EXPECT_NE(a->text(), u"Match"_s);   // online matching is off
    }
    ASSERT_TRUE(roepnaam && achternaamItem && standaard);
    // The surname item is listed but disabled, so that column stays in view.
    EXPECT_FALSE(achternaamItem->isEnabled());
    EXPECT_FALSE(roepnaam->isChecked());
    // A width of 0 means hidden. The first click shows the column at 75; after it was widened to
    // 90, the second click hides it and the third brings back 90 and not 75.
    lijst->ColumnMenuClick(roepnaam);
    EXPECT_EQ(PersonsListColumnVWidth[L::Roepnaam], 75);
    EXPECT_EQ(lijst->Grid->kolombreedte(kolomVan(L::Roepnaam)), 75);
    PersonsListColumnVWidth[L::Roepnaam] = 90;   // the user widened it
    lijst->ColumnMenuClick(roepnaam);
    EXPECT_EQ(PersonsListColumnVWidth[L::Roepnaam], 0);
    lijst->ColumnMenuClick(roepnaam);
    EXPECT_EQ(PersonsListColumnVWidth[L::Roepnaam], 90);

    // The prefix column hidden by default: its text joins the surname cell.
    const int rij = db->positieInPersonenlijst(db->kopieerPersoon(anneDeVries)) + 1;
    EXPECT_TRUE(lijst->GridGetDisplText(kolomVan(L::Achternaam), rij).contains(u">de Vries</FONT>"_s));
    // Once the prefix has a column of its own, the surname cell leaves it out. The cell text is
    // made at each call, so the new width counts without a rebuild.
    PersonsListColumnVWidth[L::Tussenvoegsel] = 55;
    EXPECT_TRUE(lijst->GridGetDisplText(kolomVan(L::Achternaam), rij).contains(u">Vries</FONT>"_s));

    // Moves the keys away from their default first, so that the check after the reset shows they
    // were really put back.
    lijst->SortOnColumn(kolomVan(L::Voornaam), false);
    lijst->ColumnMenuClick(standaard);
    EXPECT_EQ(sleutels(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(PersonsListColumnVWidth[L::Roepnaam], 0);

    // A person row of a list without the action menu opens nothing.
    lijst->ActionMenuEnabled = false;
    lijst->PopupMenuPopup(QPoint(10, 5));
    EXPECT_TRUE(lijst->PopupMenu->isEmpty());
}

TEST_F(PersonenlijstTest, TheDelayedSearchFindsTheRowAndCountsTheName)
{
    ASSERT_GE(lijst->SearchEditCount(), 1);
    QLineEdit* eerste = lijst->SearchEditAt(0);
    EXPECT_TRUE(eerste->isVisible());
    // There is an edit for the second sort key too, but it stays hidden until the first one holds
    // a text.
    ASSERT_GE(lijst->SearchEditCount(), 2);
    EXPECT_FALSE(lijst->SearchEditAt(1)->isVisible());
    // Typing only starts the timer; the search runs when it fires. The wait below serves events,
    // which the timer needs to fire at all.
    eerste->setText(u"jans"_s);
    EXPECT_TRUE(lijst->Timer->isActive());
    EXPECT_EQ(lijst->Timer->interval(), 333);
    ASSERT_TRUE(Dialoogtest::wachtTot([&] { return !lijst->Timer->isActive(); }, 2000));
    QApplication::processEvents();
    // The typed text need only be the start of the surname, in either case: "jans" finds Jansen.
    // Of the ten the list goes to the first, Anna.
    EXPECT_EQ(achternaam(lijst->Grid->huidigeRij()), u"Jansen"_s);
    EXPECT_EQ(voornaam(lijst->Grid->huidigeRij()), u"Anna"_s);
    // Counts the full surname of the row that was found, not the rows that match the typed text.
    EXPECT_EQ(lijst->StatusBar->paneeltekst(3), u"Aantal met naam Jansen: 10"_s);
    EXPECT_TRUE(lijst->SearchEditAt(1)->isVisible());
    bewaarAfbeelding(*venster, u"personenlijst-zoeken"_s);

    // A name past the last one selects the last person; emptying hides the next edit.
    eerste->setText(u"zzz"_s);
    // Runs the search at once, without waiting for the delay.
    lijst->TimerTimer();
    EXPECT_EQ(lijst->Grid->huidigeRij(), int(db->personen.aantal()));
    eerste->clear();
    lijst->TimerTimer();
    EXPECT_FALSE(lijst->SearchEditAt(1)->isVisible());

    // Letters in the internal number give the message and search as if empty.
    lijst->SortOnColumn(kolomVan(L::Intern), false);
    // The sort is now on another key, so the edit is asked for again instead of using the pointer
    // from above.
    ASSERT_GE(lijst->SearchEditCount(), 1);
    lijst->SearchEditAt(0)->setText(u"12x"_s);
    lijst->TimerTimer();
    EXPECT_EQ(informatie().last(), u"Alleen cijfers zijn toegestaan."_s);
    EXPECT_EQ(lijst->Grid->huidigeRij(), 1);
}

TEST_F(PersonenlijstTest, SelectAllCountsTheRowsAndDeletingAsksFirst)
{
    lijst->MitSelectAllClick();
    EXPECT_EQ(lijst->StatusBar->paneeltekst(1), u"Groep: 13"_s);
    EXPECT_EQ(lijst->StatusBar->paneeltekst(2), u"Selectie: 13"_s);

    lijst->Grid->wisSelectie();
    const int rij = db->positieInPersonenlijst(db->kopieerPersoon(zwart)) + 1;
    // selecteerRijen adds to the selection, so after the second call both persons are selected:
    // Bakker at row 1 and zwart.
    lijst->Grid->selecteerRijen(1, 1);
    lijst->Grid->selecteerRijen(rij, rij);
    // The answer is set beforehand, because DeleteSelected asks its question and goes on within
    // the same call.
    boom.diensten().antwoord(Antwoord::Nee);
    lijst->DeleteSelected();
    EXPECT_EQ(db->personen.aantal(), 13u);
    boom.diensten().antwoord(Antwoord::Ja);
    // Both rows are selected again, so the second attempt does not depend on what the refused one
    // left selected.
    lijst->Grid->selecteerRijen(1, 1);
    lijst->Grid->selecteerRijen(rij, rij);
    lijst->DeleteSelected();
    EXPECT_EQ(db->personen.aantal(), 11u);
    EXPECT_FALSE(db->zoekPersoonRecord(zwart).has_value());
    EXPECT_FALSE(db->zoekPersoonRecord(bakker).has_value());
    // Eleven persons and the header row.
    EXPECT_EQ(lijst->Grid->rijAantal(), 12);
    EXPECT_EQ(lijst->StatusBar->paneeltekst(0), u"Personen: 11"_s);
}

TEST_F(PersonenlijstTest, TheNameCountOfTheSearchFollowsADeleteFromTheList)
{
    QLineEdit* eerste = lijst->SearchEditAt(0);
    eerste->setText(u"jans"_s);
    lijst->TimerTimer();
    ASSERT_EQ(lijst->StatusBar->paneeltekst(3), u"Aantal met naam Jansen: 10"_s);
    // One Jansen and one other go.
    const int rij = lijst->Grid->huidigeRij();
    ASSERT_EQ(achternaam(rij), u"Jansen"_s);
    // Adds the row the search went to; the row of zwart follows, so the deletion takes persons of
    // two surnames.
    lijst->Grid->selecteerRijen(rij, rij);
    const int ander = db->positieInPersonenlijst(db->kopieerPersoon(zwart)) + 1;
    lijst->Grid->selecteerRijen(ander, ander);
    boom.diensten().antwoord(Antwoord::Ja);
    lijst->DeleteSelected();
    ASSERT_LT(db->personen.aantal(), 13u);
    EXPECT_EQ(lijst->StatusBar->paneeltekst(0), u"Personen: "_s + QString::number(db->personen.aantal()));
    // Only the deleted Jansen lowers this count, from 10 to 9; the other person has a different
    // surname.
    EXPECT_EQ(lijst->StatusBar->paneeltekst(3), u"Aantal met naam Jansen: 9"_s);
    bewaarAfbeelding(*venster, u"personenlijst-na-verwijderen"_s);
    // With the search emptied, no count is left standing.
    eerste->clear();
    lijst->TimerTimer();
    // Taken anew, since the first deletion has already lowered the number.
    const uint32_t voor = db->personen.aantal();
    lijst->Grid->selecteerRijen(1, 1);
    boom.diensten().antwoord(Antwoord::Ja);
    lijst->DeleteSelected();
    ASSERT_LT(db->personen.aantal(), voor);
    EXPECT_EQ(lijst->StatusBar->paneeltekst(3), QString());
}

TEST_F(PersonenlijstTest, TheGroupDropDownProposesANameAndOffersEveryComposedGroup)
{
    ClsPersonenlijstAanroepen aanroepen;
    QStringList voorstellen;
    std::vector<uint32_t> groepen;
    // Records what the list hands to the dialog, the proposed name and the group id, and returns 0
    // without opening a window.
    aanroepen.groepDialoog = [&](QWidget*, const QString& voorstel, uint32_t groep, const std::vector<uint32_t>&) {
        voorstellen << voorstel;
        groepen.push_back(groep);
        return 0u;
    };
    // Declared after aanroepen and the two lists it fills, so it is destroyed before the objects
    // it leads to.
    const Dienstvervanging<ClsPersonenlijstAanroepen*> hoofdvenster(&ClsDiensten::personenlijstaanroepen, &aanroepen);
    // The submenu is filled when the menu is about to show. Sending the signal by hand does that
    // without opening the menu, which would wait for a user.
    const auto openMenu = [this] { emit lijst->PopFilter->aboutToShow(); };

    // Without groups both items are offered, the submenu empty.
    openMenu();
    EXPECT_TRUE(lijst->MitGroepNieuw->isEnabled());
    EXPECT_TRUE(lijst->MitSelectieUitbreiden->isEnabled());
    EXPECT_TRUE(lijst->MitSelectieUitbreiden->isEmpty());

    // The composed groups are the ones persons are added to by hand.
    const auto maakGroep = [this](const QString& naam, int32_t soort) {
        ClsGroepRecord g;
        g.zetSoort(soort);
        g.NaamId = db->groepteksten.tekstId(naam, true);
        EXPECT_TRUE(db->voegGroepToe(g));
        return g.Id;
    };
    const uint32_t familieGroep = maakGroep(u"Familie"_s, ClsGroepRecord::Samengesteld);
    // A group of another kind: it must not turn up in the submenu, which therefore has two items
    // for three groups.
    maakGroep(u"Vrouwen"_s, ClsGroepRecord::Selectiegroep);
    const uint32_t bekenden = maakGroep(u"Bekenden"_s, ClsGroepRecord::Samengesteld);
    openMenu();
    ASSERT_EQ(lijst->MitSelectieUitbreiden->actions().size(), 2);
    // The items stand in order of name and not of making: Bekenden was added last and comes first.
    EXPECT_EQ(lijst->MitSelectieUitbreiden->actions()[0]->text(), u"Bekenden"_s);
    EXPECT_EQ(lijst->MitSelectieUitbreiden->actions()[1]->text(), u"Familie"_s);
    EXPECT_TRUE(lijst->MitSelectieUitbreiden->isEnabled());

    // One person selected: the new group is proposed under that person's name.
    lijst->Grid->wisSelectie();
    const int rij = db->positieInPersonenlijst(db->kopieerPersoon(zwart)) + 1;
    lijst->Grid->selecteerRijen(rij, rij);
    lijst->MitGroepNieuw->trigger();
    ClsPersoonRecord persoon = db->leesPersoon(zwart);
    ASSERT_EQ(voorstellen.size(), 1);
    EXPECT_EQ(voorstellen.back(), db->persoonWeergavenaam(persoon, false, false));
    EXPECT_FALSE(voorstellen.back().isEmpty());
    // Group id 0 means that a new group is to be made.
    EXPECT_EQ(groepen.back(), 0u);
    // Two: the general name.
    lijst->Grid->selecteerRijen(1, 1);
    lijst->MitGroepNieuw->trigger();
    EXPECT_EQ(voorstellen.back(), u"Selectie personenlijst"_s);
    // An existing group is named by its item, with no name to propose.
    lijst->MitSelectieUitbreiden->actions()[1]->trigger();
    EXPECT_EQ(groepen.back(), familieGroep);
    EXPECT_TRUE(voorstellen.back().isEmpty());
    // With two different ids, the check on familieGroep really tells which item was clicked.
    EXPECT_NE(bekenden, familieGroep);
}

// Each command on the selected persons, with no row selected, says why it does nothing and
// neither opens its dialog nor changes the tree.
TEST_F(PersonenlijstTest, ACommandOnTheSelectionWithNoRowSelectedSaysSo)
{
    ClsPersonenlijstAanroepen aanroepen;
    // Both dialogs raise the same counter, so one check at the end covers all commands.
    int geopend = 0;
    aanroepen.groepDialoog = [&](QWidget*, const QString&, uint32_t, const std::vector<uint32_t>&) {
        ++geopend;
        return 0u;
    };
    aanroepen.overzicht = [&](const std::vector<uint32_t>&) { ++geopend; };
    const Dienstvervanging<ClsPersonenlijstAanroepen*> hoofdvenster(&ClsDiensten::personenlijstaanroepen, &aanroepen);
    const QString geenSelectie = u"Er zijn geen personen geselecteerd. Selecteer eerst een of meer rijen in de lijst."_s;
    const uint32_t personen = db->personen.aantal();
    struct Opdracht {
        const char* naam;
        std::function<void()> doe;
    };
    // The four commands that work on the selection, each with a name that SCOPED_TRACE puts in a
    // failure message.
    const Opdracht opdrachten[] = {
        {"nieuwe groep", [this] { lijst->MitGroepNieuw->trigger(); }},
        {"bestaande groep", [this] { lijst->AddSelectionToGroup(7); }},
        {"overzicht", [this] { lijst->ButLijstClick(); }},
        {"verwijderen", [this] { lijst->DeleteSelected(); }},
    };
    for (const Opdracht& o : opdrachten) {
        SCOPED_TRACE(o.naam);
        // Cleared before each command, so that none of them runs on a selection left by the one
        // before.
        lijst->Grid->wisSelectie();
        const qsizetype voor = informatie().size();
        o.doe();
        ASSERT_EQ(informatie().size(), voor + 1);
        EXPECT_EQ(informatie().back(), geenSelectie);
    }
    EXPECT_EQ(geopend, 0);
    // Deleting must stop before its confirmation question, so no question may have been recorded.
    EXPECT_TRUE(boom.diensten().vragen().isEmpty());
    EXPECT_EQ(db->personen.aantal(), personen);
}

TEST_F(PersonenlijstTest, TheHeaderOfAColumnThatCannotBeSearchedSaysSo)
{
    QHeaderView* kop = lijst->Grid->horizontalHeader();
    // The middle of a column's header in screen coordinates, which is what ToonKolomhint takes.
    // The events are served between scrolling and measuring, so that the header stands at its new
    // offset when the position is read.
    const auto midden = [this, kop](int soort) {
        const int kolom = kolomVan(soort);
        // Fitted date and place columns can push a column out of view: bring it in first.
        lijst->Grid->horizontalScrollBar()->setValue(kop->sectionPosition(kolom));
        QCoreApplication::processEvents();
        return kop->viewport()->mapToGlobal(QPoint(kop->sectionViewportPosition(kolom) + kop->sectionSize(kolom) / 2, kop->height() / 2));
    };
    // Kind 16, "Relatie", cannot be searched; kind 1, the surname, can.
    ASSERT_GT(PersonsListColumnVWidth[16], 0);
    lijst->ToonKolomhint(midden(16));
    EXPECT_EQ(kop->toolTip(), u"Deze kolom is niet doorzoekbaar"_s);
    lijst->ToonKolomhint(midden(1));
    EXPECT_EQ(kop->toolTip(), QString());
    // Away from the header nothing changes.
    lijst->ToonKolomhint(midden(16));
    lijst->ToonKolomhint(lijst->Grid->viewport()->mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(kop->toolTip(), u"Deze kolom is niet doorzoekbaar"_s);
}

TEST_F(PersonenlijstTest, CellsEscapeNamesAndRowsGetOneLinePerPartner)
{
    const int zwartRij = db->positieInPersonenlijst(db->kopieerPersoon(zwart)) + 1;
    // The surname holds an ampersand and angle brackets. The cell is markup, so unescaped the part
    // between the brackets would be taken for a tag and vanish from view.
    const QString naam = lijst->GridGetDisplText(kolomVan(L::Achternaam), zwartRij);
    EXPECT_TRUE(naam.contains(u"Zwart &amp; &lt;Wit&gt;"_s)) << naam.toStdString();
    EXPECT_FALSE(naam.contains(u"<Wit>"_s));

    // Jan has two partners: two lines in the partner cell, and the row grows when painted.
    const int janRij = db->positieInPersonenlijst(db->kopieerPersoon(familie.jan)) + 1;
    const QString partners = lijst->GridGetDisplText(kolomVan(L::Relatie), janRij);
    // One break separates two lines, so two partners give a count of 1.
    EXPECT_EQ(partners.count(u"<br>"_s), 1) << partners.toStdString();
    // Only a row that is painted gets its height, so Jan's row is brought to the top first.
    lijst->Grid->zetBovensteRij(janRij);
    const int boven = lijst->Grid->bovensteRij();
    lijst->Grid->viewport()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(lijst->Grid->rijhoogte(janRij), 2 * lijst->Grid->standaardRijhoogte());
    EXPECT_EQ(lijst->Grid->bovensteRij(), boven);   // the view does not jump
    // Sara's parents are adoptive: "[A] " before each.
    const int saraRij = db->positieInPersonenlijst(db->kopieerPersoon(familie.sara)) + 1;
    // Two parents, each with the mark.
    EXPECT_EQ(lijst->GridGetDisplText(kolomVan(L::Ouders), saraRij).count(u"[A] "_s), 2);
    EXPECT_TRUE(lijst->GridGetDisplText(kolomVan(L::Geboren), saraRij).contains(u"*"_s));
}

// Hiding the window must sign the list off from the idle service, so that a list out of view gets
// no more idle work.
TEST_F(PersonenlijstTest, AnAttachedListHasIdleWorkUntilItIsHidden)
{
    lijst->AttachIdleHandler();
    EXPECT_TRUE(ClsIdleDienst::Instantie().IsAangemeld(lijst));
    venster->hide();
    EXPECT_FALSE(ClsIdleDienst::Instantie().IsAangemeld(lijst));
}

TEST_F(PersonenlijstTest, DateMarkersAreEscapedOnceSoThatTheyShowAsText)
{
    ClsPersoonRecord oud = db->kopieerPersoon(bakker);
    // The write takes the record as it was and as it becomes, hence the unchanged copy beside the
    // edited one.
    ClsPersoonRecord nieuw = oud;
    // A date with only a year, marked "after", which shows as ">". The baptism below is marked
    // "before" and gives "<", so one cell holds both markers.
    nieuw.DatumGeboorte = ClsDatum::Maak(ClsDatum::GeenDag, ClsDatum::GeenMaand, 1850, DatumKwalificatie::Na);
    nieuw.DatumDoop = ClsDatum::Maak(12, 5, 1700, DatumKwalificatie::Voor);
    ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
    lijst->Rebuild(db->kopieerPersoon(bakker), true);
    lijst->Grid->viewport()->repaint();
    QApplication::processEvents();
    const int rij = db->positieInPersonenlijst(db->kopieerPersoon(bakker)) + 1;
    // The cell is markup: the marker once escaped, so that it paints as "<" and ">".
    const QString geboren = lijst->GridGetDisplText(kolomVan(L::Geboren), rij);
    EXPECT_TRUE(geboren.contains(u"&gt;"_s)) << geboren.toStdString();
    EXPECT_TRUE(geboren.contains(u"&lt;"_s)) << geboren.toStdString();
    // Escaping twice would turn ">" into "&gt;" and then into "&amp;gt;", which would paint as the
    // letters "&gt;".
    EXPECT_FALSE(geboren.contains(u"&amp;"_s)) << geboren.toStdString();
    bewaarAfbeelding(*venster, u"personenlijst-na-datum"_s);
}

TEST_F(PersonenlijstTest, TheDateColumnsShowTheDateTextTheFileGaveAsThePersonWindowDoes)
{
    // The unary plus turns the lambda, which captures nothing, into a plain function pointer.
    const Dienstvervanging<Datumtekstlezer> lezer(
        &ClsDiensten::datumtekstlezer, +[](const QString& t) { return GedcomDatumtekst::EnkeleDatum(t).waarde(); });
    ClsPersoonRecord oud = db->kopieerPersoon(bakker);
    ClsPersoonRecord nieuw = oud;
    // As an import keeps "BET 1450 AND 1456": "after 1450", and the file's text in the note.
    nieuw.DatumGeboorte = GedcomDatumtekst::EnkeleDatum(u"BET 1450 AND 1456");
    // The note holds a line of the user's own and then the line with the file's text. The cell
    // must pick the date out of the second line and show it in place of ">1450".
    nieuw.NotitieIdGeboorte =
        int32_t(db->notities.tekstId(u"Eigen tekst\r\nDatum in GEDCOM (geboorte): BET 1450 AND 1456"_s, true));
    // The death date has no such line in a note, so its cell still builds the text from the date
    // itself: "+" and the escaped ">" before 1500.
    nieuw.d_datumOverlijden = ClsDatum::Maak(ClsDatum::GeenDag, ClsDatum::GeenMaand, 1500, DatumKwalificatie::Na);
    nieuw.zetVlag(ClsPersoonRecord::Overleden, true);
    ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
    lijst->Rebuild(db->kopieerPersoon(bakker), true);
    lijst->Grid->viewport()->repaint();
    QApplication::processEvents();
    const int rij = db->positieInPersonenlijst(db->kopieerPersoon(bakker)) + 1;
    const QString geboren = lijst->GridGetDisplText(kolomVan(L::Geboren), rij);
    EXPECT_TRUE(geboren.contains(u"*BET 1450 AND 1456"_s)) << geboren.toStdString();
    EXPECT_FALSE(geboren.contains(u"&gt;"_s)) << geboren.toStdString();
    // A date without a kept text shows as before.
    const QString overleden = lijst->GridGetDisplText(kolomVan(L::Overleden), rij);
    EXPECT_TRUE(overleden.contains(u"+&gt;1500"_s)) << overleden.toStdString();
    bewaarAfbeelding(*venster, u"personenlijst-bewaarde-datumtekst"_s);
}

namespace {

// The window calls that reach the lists, as the program's main window installs them.
class Lijstaanroepen final : public ClsVensteraanroepen {
public:
    // These calls pass straight on to the shared functions for all lists. With them installed, a
    // change made directly on the database reaches the list as it does in the program, without a
    // command of the list itself.
    void voorPersoonWijzigen(uint32_t id) override { ClsPersonenLijsten::VoorWijzigen(id); }
    void naPersoonWijzigen(uint32_t id, bool heleLijst) override { ClsPersonenLijsten::NaWijzigen(id, heleLijst); }
    void voorPersonenVerwijderen() override { ClsPersonenLijsten::VoorVerwijderen(); }
    void naPersonenVerwijderen() override { ClsPersonenLijsten::NaVerwijderen(); }
};

} // namespace

// Changes made elsewhere than in this list: each leaves the rows as the tree's list stands
// and the list on the person it had selected. An add taken back by its command's block, a
// sort by other keys, a rename inside a command that adds as well, and an add on another
// thread, which reaches the list once the main thread serves its events.
TEST_F(PersonenlijstTest, ChangesMadeElsewhereLeaveTheRowsAsTheTreeHasThemAndTheListOnItsPerson)
{
    Lijstaanroepen aanroepen;
    const Dienstvervanging<ClsVensteraanroepen*> vensters(&ClsDiensten::vensteraanroepen, &aanroepen);
    // Makes one person both the current row and the only selected row, as a click would.
    const auto kies = [&](uint32_t id) {
        const int rij = db->positieInPersonenlijst(db->kopieerPersoon(id)) + 1;
        lijst->Grid->wisSelectie();
        lijst->Grid->zetHuidigeRij(rij);
        lijst->Grid->selecteerRijen(rij, rij);
    };
    // What must hold after each change: as many rows as the tree has persons plus the header, the
    // same number in the status bar, and bakker as the current person and sole selection, at
    // whatever row he stands by then.
    const auto klopt = [&](const char* geval) {
        SCOPED_TRACE(geval);
        EXPECT_EQ(lijst->Grid->rijAantal(), int(db->personen.aantal()) + 1);
        EXPECT_EQ(lijst->StatusBar->paneeltekst(0), u"Personen: "_s + QString::number(db->personen.aantal()));
        // value_or gives an empty record when the list has no current person, so the check fails
        // in the normal way instead of reading an empty optional.
        EXPECT_EQ(lijst->CurrentPerson().value_or(ClsPersoonRecord()).Id, bakker);
        EXPECT_EQ(lijst->Grid->geselecteerdeRijen(),
                  std::vector<int>{db->positieInPersonenlijst(db->kopieerPersoon(bakker)) + 1});
    };
    kies(bakker);
    const uint32_t n = db->personen.aantal();
    {
        ClsBewerkingsblok blok(*db);
        ASSERT_NE(db->voegPersoonToe(maakPersoon(*db, 0, u"Aa"_s, u"Eerst"_s, ClsPersoonRecord::Man), false), 0u);
        // One person more than n, plus the header row.
        EXPECT_EQ(lijst->Grid->rijAantal(), int(n) + 2) << "the new row is in while the command runs";
        // Takes the add back, so the row that came in above Bakker must go again and his row shift
        // back.
        blok.verwerp();
    }
    EXPECT_EQ(db->personen.aantal(), n);
    klopt("taken back");

    // Emptied first, so that no old second key stays behind the new one. Setting the array sorts
    // nothing yet; sorteerPersonen applies it.
    PersonsListColumnSort = {};
    PersonsListColumnSort[0] = L::Voornaam + 1;
    db->sorteerPersonen();
    klopt("sorted by first name");

    {
        ClsBewerkingsblok blok(*db);
        ClsPersoonRecord oud = db->kopieerPersoon(zwart);
        ClsPersoonRecord nieuw = oud;
        // Under the sort by first name Aafke comes before Anna, so the renamed person moves to row
        // 1, past the selected Bakker.
        nieuw.VoornaamId = int32_t(db->voornamen.tekstId(u"Aafke"_s, true));
        ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
        ASSERT_NE(db->voegPersoonToe(maakPersoon(*db, 0, u"Zz"_s, u"Zeno"_s, ClsPersoonRecord::Man), false), 0u);
        ASSERT_TRUE(blok.voltooi());
    }
    klopt("renamed and added in one command");
    EXPECT_EQ(voornaam(1), u"Aafke"_s);

    std::thread ander([&] { db->voegPersoonToe(maakPersoon(*db, 0, u"Xx"_s, u"Bea"_s, ClsPersoonRecord::Vrouw), false); });
    // The join blocks the main thread without serving events. The add must therefore not wait for
    // the list; its row comes in only during the wait that follows.
    ander.join();
    EXPECT_TRUE(Dialoogtest::wachtTot([&] { return lijst->Grid->rijAantal() == int(db->personen.aantal()) + 1; }));
    EXPECT_EQ(lijst->StatusBar->paneeltekst(0), u"Personen: "_s + QString::number(db->personen.aantal()));
    // A row takes its height after it was painted.
    for (int i = 0; i < 2; ++i) {
        lijst->Grid->viewport()->repaint();
        QApplication::processEvents();
    }
    bewaarAfbeelding(*venster, u"personenlijst-na-wijzigingen-elders"_s);
}

// Changes made on a worker thread (the online matches, a plug-in, an import into the open
// tree) reach the list on the main thread in their order. An add and a write there each move
// their one row, keeping the selection of several persons and the current row; a sort and a
// deletion there take the whole list and keep the selection by person, a selected person
// deleted dropping out of it only.
TEST_F(PersonenlijstTest, ChangesOnAWorkerThreadKeepTheSelectionAndTheCurrentRowByPerson)
{
    Lijstaanroepen aanroepen;
    const Dienstvervanging<ClsVensteraanroepen*> vensters(&ClsDiensten::vensteraanroepen, &aanroepen);
    // Asks for the row at each call, as every change can move a person.
    const auto rijVan = [&](uint32_t id) { return db->positieInPersonenlijst(db->kopieerPersoon(id)) + 1; };
    std::vector<uint32_t> gekozen{bakker, zwart, familie.jan, familie.sara};
    // Sorted by id, so that comparing with the selection does not depend on the order of the rows.
    std::sort(gekozen.begin(), gekozen.end());
    lijst->Grid->wisSelectie();
    for (const uint32_t id : gekozen)
        lijst->Grid->selecteerRijen(rijVan(id), rijVan(id));
    lijst->Grid->zetHuidigeRij(rijVan(bakker));
    // Translates the selected rows into sorted person ids. While the list still lags behind the
    // tree, the row counts differ and a row may stand for another person or lie past the end. Each
    // row then gives 0, which matches no chosen person, so the wait below simply goes on.
    const auto geselecteerd = [&] {
        std::vector<uint32_t> ids;
        for (const int rij : lijst->Grid->geselecteerdeRijen())
            ids.push_back(lijst->Grid->rijAantal() == int(db->personen.aantal()) + 1 ? db->personen[uint32_t(rij - 1)].Id : 0);
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    // Runs the work on a thread of its own and serves events until it ends, and after that until
    // the list has caught up. The expected ids are read from gekozen at the time of the call, so a
    // test step may change them first.
    const auto opWerkdraad = [&](const char* geval, std::function<void()> werk) {
        SCOPED_TRACE(geval);
        const std::unique_ptr<QThread> draad(QThread::create(std::move(werk)));
        draad->start();
        ASSERT_TRUE(Dialoogtest::wachtTot([&] { return draad->isFinished(); }));
        EXPECT_TRUE(Dialoogtest::wachtTot([&] { return geselecteerd() == gekozen; }));
        EXPECT_EQ(lijst->Grid->rijAantal(), int(db->personen.aantal()) + 1);
        EXPECT_EQ(lijst->StatusBar->paneeltekst(0), u"Personen: "_s + QString::number(db->personen.aantal()));
        EXPECT_EQ(lijst->CurrentPerson().value_or(ClsPersoonRecord()).Id, bakker);
    };

    int resets = 0;
    // A model reset would mean that the whole list was taken anew, so counting resets tells a
    // moved row from a full rebuild.
    QObject::connect(lijst->Grid->model(), &QAbstractItemModel::modelReset, lijst, [&resets] { ++resets; });
    opWerkdraad("an add and a rename that move rows past the selected ones", [&] {
        ASSERT_NE(db->voegPersoonToe(maakPersoon(*db, 0, u"Aa"_s, u"Eerst"_s, ClsPersoonRecord::Man), false), 0u);
        ClsPersoonRecord oud = db->kopieerPersoon(zwart);
        ClsPersoonRecord nieuw = oud;
        // Aa takes row 1 and Ab row 2, both above Bakker. So zwart goes from the bottom to row 2
        // and the rows of the other selected persons shift.
        nieuw.AchternaamId = int32_t(db->achternamen.tekstId(u"Ab"_s, true));
        ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
    });
    EXPECT_EQ(rijVan(zwart), 2);
    EXPECT_EQ(resets, 0) << "each change moved its own row";

    // Set while no worker runs: the first one has been waited for and the next has not started.
    PersonsListColumnSort = {};
    PersonsListColumnSort[0] = L::Voornaam + 1;
    // Taken out of the expected ids before the deletion, since the wait compares with the
    // selection as it must be afterwards.
    gekozen.erase(std::find(gekozen.begin(), gekozen.end(), familie.sara));
    opWerkdraad("a sort by other keys and a selected person deleted", [&] {
        db->sorteerPersonen();
        ASSERT_TRUE(db->verwijderPersoon(db->kopieerPersoon(familie.sara)));
    });
    EXPECT_EQ(voornaam(1), u"Anna"_s);
    for (int i = 0; i < 4; ++i) {
        lijst->Grid->viewport()->repaint();
        QApplication::processEvents();
    }
    bewaarAfbeelding(*venster, u"personenlijst-na-wijzigingen-op-werkdraad"_s);
}
