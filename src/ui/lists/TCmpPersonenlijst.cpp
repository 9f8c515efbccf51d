/*
 * Shows the persons of the open tree in a grid, answers keys, clicks and menus on it, and keeps it
 * in step while persons change, here or in another list. Grid row r shows person r - 1 of the
 * database's sorted list; row 0 is the header, and an empty list still has one empty row. Cell
 * text is worked out on request from the database, with a one-row memory in between. Column order,
 * widths and sort keys live in program settings that all person lists share, so a change here is
 * passed on through ClsPersonenLijsten. A sort runs between RememberPosition and RestorePosition,
 * and a change of persons between VoorWijzigen and NaWijzigen. Showing, choosing and grouping
 * persons is left to the callbacks in PersonenlijstAanroepen.
 */
#include "ui/lists/TCmpPersonenlijst.h"

#include "database/ClsDatabase.h"
#include "database/ZoekKoppelingen.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "settings/Lijstindelingen.h"
#include "settings/Nsinstellingen.h"
#include "store/ClsBestandbasis.h"
#include "ui/base/ClsKolompassing.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/lists/ClsPersonenLijsten.h"
#include "ui/lists/ClsPersonenlijstAanroepen.h"
#include "ui/lists/NsLijsticonen.h"
#include "util/BestandenOpenen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QTimer>

#include <set>

using namespace Qt::StringLiterals;
namespace L = NsPersonenlijst;

namespace {

using Nsprogrammasettings::PersonsListColumnOrder;
using Nsprogrammasettings::PersonsListColumnSort;
using Nsprogrammasettings::PersonsListColumnVWidth;
using Nsprogrammasettings::PersonsListColumnWidth;

// Namespace scope gives both tables static storage, so the pointers handed to SetColumns stay
// valid as long as any list lives.
constexpr int32_t NietSorteerbaar[] = {13, 16, 19, 0};
constexpr int32_t NietDoorzoekbaar[] = {13, 16, 19, 17, 20, 0};

// The word is translated on its own and the number put after it, so the translation key holds no
// number: with 12 the result is the translated word followed by ": 12".
QString paneel(const char16_t* woord, qsizetype aantal)
{
    return Vertaal(QString::fromUtf16(woord)) + u": "_s + QString::number(aantal);
}

} // namespace

// The base gets its open action as a callback that captures this before the members here exist, so
// it may run only once construction is past the base.
TCmpPersonenlijst::TCmpPersonenlijst(QWidget* eigenaar, bool pickMode)
    : TCmpGeneriekeTekstenLijst(eigenaar, pickMode, [this] { OpenCurrentPerson(); }), PickMode(pickMode)
{
    setObjectName(u"Personenlijst"_s);
    // The settings are read before SetColumns receives the addresses of their arrays; the rest of
    // the class reads and writes those same arrays.
    Nsprogrammasettings::ReadPersonsList();
    SetColumns(L::Aantal, PersonsListColumnOrder.data(), PersonsListColumnVWidth.data(), PersonsListColumnSort.data(),
               NietSorteerbaar, NietDoorzoekbaar);

    ControlBar1 = new QWidget(PnlTop);
    ControlBar1->setObjectName(u"ControlBar1"_s);
    ButLijst = new QToolButton(ControlBar1);
    ButLijst->setObjectName(u"ButLijst"_s);
    ButLijst->setText(u"≡"_s);
    ButLock = new QToolButton(ControlBar1);
    ButLock->setObjectName(u"ButLock"_s);
    ButFilter = new QToolButton(ControlBar1);
    ButFilter->setObjectName(u"ButFilter"_s);
    ButFilter->setText(u"G"_s);
    ClsFormulierbouwer(ControlBar1, ClsFormulierbouwer::Marges{2, 2, 2, 2, 0}).rij({ButLijst, ButLock, ButFilter}, 0);
    ZetWerkbalk(ControlBar1);

    StatusBar = new ClsHtmlStatusbalk(this);
    StatusBar->setObjectName(u"StatusBar"_s);
    StatusBar->zetPanelen({150, 150, 150, 300});
    ClsFormulierbouwer::voegOnderaan(this, StatusBar);
    PopupMenu = new QMenu(this);

    Grid->zetAfbeeldingen(NsLijsticonen::Iconen());
    // A scroll area paints on its viewport, not on itself, so the filter that clears the row
    // memory before a paint has to sit there.
    Grid->viewport()->installEventFilter(this);
    Grid->zetKolomAantal(L::Aantal);
    Grid->zetCeltekstfunctie([this](int kolom, int rij) { return GridGetDisplText(kolom, rij); });
    Grid->zetKoptekstfunctie([this](int kolom) { return HeaderText(kolom); });
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    Grid->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is built anew for each request. It can come back empty, when the action menu is
    // switched off, and is then not shown. The point is in viewport coordinates, hence the mapping
    // through the viewport.
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& punt) {
        PopupMenuPopup(punt);
        if (!PopupMenu->isEmpty())
            PopupMenu->popup(Grid->viewport()->mapToGlobal(punt));
    });
    connect(Grid->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& punt) {
        // The y of -1 marks the request as coming from the header: PopupMenuPopup looks for a cell
        // only from y 0 on, and otherwise builds the column chooser.
        PopupMenuPopup(QPoint(punt.x(), -1));
        if (!PopupMenu->isEmpty())
            PopupMenu->popup(Grid->horizontalHeader()->mapToGlobal(punt));
    });
    connect(Grid, &ClsLijstGrid::toetsNeer, this, &TCmpPersonenlijst::GridKeyDown);
    connect(Grid, &ClsLijstGrid::toetsOp, this, &TCmpPersonenlijst::GridKeyUp);
    connect(Grid, &ClsLijstGrid::celDubbelGeklikt, this, &TCmpPersonenlijst::GridDblClick);
    connect(Grid, &ClsLijstGrid::selectieVeranderd, this, &TCmpPersonenlijst::toonSelectie);
    connect(Grid, &ClsLijstGrid::linkGeklikt, this, &TCmpPersonenlijst::GridAnchorClick);
    connect(Grid, &ClsLijstGrid::linkBinnen, this, &TCmpPersonenlijst::GridAnchorEnter);
    connect(Grid, &ClsLijstGrid::linkBuiten, this, &TCmpPersonenlijst::GridAnchorExit);
    connect(ButLock, &QToolButton::clicked, this, &TCmpPersonenlijst::ButLockClick);
    connect(ButLijst, &QToolButton::clicked, this, &TCmpPersonenlijst::ButLijstClick);
    PopFilter = new QMenu(ButFilter);
    PopFilter->setObjectName(u"PopFilter"_s);
    QAction* alles = PopFilter->addAction(Vertaal(u"Selecteer alle personen"_s), this, &TCmpPersonenlijst::MitSelectAllClick);
    alles->setObjectName(u"Allepersonenselecteren1"_s);
    PopFilter->addSeparator();
    // Group 0 stands for a group still to be made; the items in the submenu pass the id of an
    // existing one.
    MitGroepNieuw = PopFilter->addAction(Vertaal(u"Geselecteerde personen toevoegen aan nieuwe groep"_s) + u"..."_s, this,
                                         [this] { AddSelectionToGroup(0); });
    MitGroepNieuw->setObjectName(u"MitGroepNieuw"_s);
    MitSelectieUitbreiden = PopFilter->addMenu(Vertaal(u"Geselecteerde personen toevoegen aan bestaande groep"_s));
    MitSelectieUitbreiden->setObjectName(u"MitSelectieUitbreiden"_s);
    // The submenu of groups is filled just before the menu opens, so it shows the groups as they
    // are at that moment.
    connect(PopFilter, &QMenu::aboutToShow, this, &TCmpPersonenlijst::PopFilterPopup);
    ButFilter->setMenu(PopFilter);
    ButFilter->setPopupMode(QToolButton::InstantPopup);

    OwnLayoutSize = LayoutSize;
    // The callbacks are tested once, at construction, so the host has to set them before it makes
    // the list if these buttons are to be enabled.
    ButLijst->setEnabled(!PickMode && bool(PersonenlijstAanroepen().overzicht));
    ButFilter->setEnabled(bool(PersonenlijstAanroepen().groepDialoog));
    zetSlotknop();
    ResetColumns();
    maakKolompassingen();
    // Registration comes last: from here on other lists can refresh this one, which needs its
    // grid, status bar and column fitters in place.
    ClsPersonenLijsten::Aanmelden(this);
}

// Makes a width fitter for four kinds of column. Each fitter reaches the settings and the grid
// through three small functions: read the width, set it, and measure what the content needs.
void TCmpPersonenlijst::maakKolompassingen()
{
    ClsLayout standaard;
    Nsprogrammasettings::DefaultPersonsListColumns(standaard);
    // The order matters: pasKolommenAan tells the two place kinds from the other two by their odd
    // index in m_kolompassingen.
    for (const int soort : {L::Geboren, L::PlaatsGeboren, L::Overleden, L::PlaatsOverleden}) {
        // The grid column that shows the kind now: the user may have moved it.
        const auto kolom = [soort] {
            // With an order of 3, 0, 5 the kind 5 is at column 2. A kind that is not in the order
            // gives the size of the array, which the callers below compare with L::Aantal before
            // they touch the grid.
            const auto plek = std::find(PersonsListColumnOrder.begin(), PersonsListColumnOrder.end(), soort);
            return int(plek - PersonsListColumnOrder.begin());
        };
        ClsKolompassing::Toegang toegang{
            [soort] { return int(PersonsListColumnVWidth[size_t(soort)]); },
            [this, soort, kolom](int breedte) {
                // The settings hold widths by kind and the grid holds them by column position, so
                // the same width is stored under two different indexes.
                PersonsListColumnVWidth[size_t(soort)] = breedte;
                if (kolom() < L::Aantal) {
                    // Not a resize by the user: the grid does not report it.
                    Grid->beginUpdate();
                    Grid->zetKolombreedte(kolom(), breedte);
                    Grid->eindUpdate();
                }
            },
            [this, kolom] {
                // Measures from the top row on, over the visible rows or 40 if fewer are visible,
                // rather than the whole list, which would need the text of every person. With top
                // row 101 and 25 visible rows it looks at 101 to 141.
                const int van = Grid->bovensteRij();
                return kolom() < L::Aantal ? Grid->nodigeKolombreedte(kolom(), van, van + std::max(Grid->zichtbareRijen(), 40))
                                           : 0;
            }};
        auto* passing = new ClsKolompassing(*Grid, std::move(toegang),
                                            standaard.PersonsList.Kolommen.ColumnVWidth[size_t(soort)], this);
        passing->begin();
        m_kolompassingen.push_back(passing);
    }
}

void TCmpPersonenlijst::pasKolommenAan()
{
    // A place may be long: past this the column stays for the user to widen.
    constexpr int MaxPlaats = 300;
    // Indexes 1 and 3 are the birth and death places and get the limit of 300; indexes 0 and 2 get
    // 0.
    for (size_t i = 0; i < m_kolompassingen.size(); ++i)
        m_kolompassingen[i]->pasAan(i % 2 == 1 ? MaxPlaats : 0);
}

TCmpPersonenlijst::~TCmpPersonenlijst()
{
    // The registry holds plain pointers, so a list that stayed in it would be called after its
    // destruction.
    ClsPersonenLijsten::Afmelden(this);
}

// A database object that exists but is not open counts as no tree. Methods ask again on each call
// and keep no pointer, since the tree can be closed or replaced between calls.
ClsDatabase* TCmpPersonenlijst::database() const
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    return db != nullptr && db->isGeopend ? db : nullptr;
}

bool TCmpPersonenlijst::StamboomOpen() const
{
    return database() != nullptr;
}

// No open tree and an empty tree both give 0, so callers that set the row count treat them alike.
uint32_t TCmpPersonenlijst::aantalPersonen() const
{
    ClsDatabase* db = database();
    return db != nullptr ? db->personen.aantal() : 0;
}

// A width of 0 means a hidden column. These three flags tell LeesRij what is on show, and they are
// part of the key of the row memory, so showing such a column makes the row be read again.
L::Zichtbaar TCmpPersonenlijst::zichtbaar() const
{
    L::Zichtbaar z;
    z.tussenvoegsel = PersonsListColumnVWidth[L::Tussenvoegsel] != 0;
    z.relatie = PersonsListColumnVWidth[L::Relatie] != 0;
    z.ouders = PersonsListColumnVWidth[L::Ouders] != 0;
    return z;
}

// ---- Cells

QString TCmpPersonenlijst::GridGetDisplText(int kolom, int rij)
{
    ClsDatabase* db = database();
    // Besides the header this also stops the empty row of an empty list: row 1 gives index 0,
    // which is not below a count of 0.
    if (db == nullptr || rij < 1 || kolom < 0 || kolom >= L::Aantal || uint32_t(rij - 1) >= db->personen.aantal())
        return QString();
    const ClsPersoonRecord persoon = db->personen[uint32_t(rij - 1)];
    const L::Rijgegevens& gegevens = rijgegevens(rij, persoon);
    // The row's line count is reported with every cell asked for, whichever column comes first,
    // because the relation and parent cells can hold several lines.
    Grid->meldRegels(rij, gegevens.regels);
    return L::Celtekst(*db, persoon, PersonsListColumnOrder[size_t(kolom)], gegevens);
}

// Keeps the data of the row last asked for, so a row drawn column by column is read once. The
// reference returned is good until another row is asked for or the memory is emptied. The tree
// must be open: the caller has tested that.
const L::Rijgegevens& TCmpPersonenlijst::rijgegevens(int rij, const ClsPersoonRecord& persoon)
{
    const L::Zichtbaar nu = zichtbaar();
    // The person's Id is in the key beside the row number, because after a sort the same row can
    // show someone else.
    if (m_rij.rij != rij || m_rij.persoonId != persoon.Id || m_rij.zichtbaar.tussenvoegsel != nu.tussenvoegsel
        || m_rij.zichtbaar.relatie != nu.relatie || m_rij.zichtbaar.ouders != nu.ouders) {
        m_rij.rij = rij;
        m_rij.persoonId = persoon.Id;
        m_rij.zichtbaar = nu;
        m_rij.gegevens = L::LeesRij(*database(), persoon, nu, true);
        // The key cannot tell that a person's own data changed, so the memory is emptied as soon
        // as control is back in the event loop. The flag keeps a run of rows from starting a timer
        // for each of them.
        if (!m_vergetenGepland) {
            m_vergetenGepland = true;
            QTimer::singleShot(0, this, [this] { vergeetRij(); });
        }
    }
    return m_rij.gegevens;
}

// naVolgen calls this directly as well, possibly with a timer still waiting; that timer then just
// empties the memory once more.
void TCmpPersonenlijst::vergeetRij()
{
    m_vergetenGepland = false;
    m_rij = Rijgeheugen();
}

bool TCmpPersonenlijst::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // Every paint starts with an empty memory and so reads the current data. The event is not
    // consumed but goes on to the base class.
    if (object == Grid->viewport() && gebeurtenis->type() == QEvent::Paint)
        m_rij = Rijgeheugen();
    return TCmpGeneriekeTekstenLijst::eventFilter(object, gebeurtenis);
}

QString TCmpPersonenlijst::HeaderText(int kolom) const
{
    if (kolom < 0 || kolom >= L::Aantal)
        return QString();
    return L::Koptekst(PersonsListColumnOrder[size_t(kolom)], PersonsListColumnSort);
}

// ---- Rebuild and the status

void TCmpPersonenlijst::Rebuild(const ClsPersoonRecord& persoon, bool selecteren)
{
    Grid->beginUpdate();
    // isVisibleTo is used because isVisible would be false as long as the window itself is not on
    // screen. A toolbar that was hidden on purpose stays hidden, and in pick mode it is hidden in
    // any case.
    ControlBar1->setVisible(!PickMode && ControlBar1->isVisibleTo(PnlTop));
    ResetColumns();
    zetSlotknop();
    ClearRowSelection();
    const uint32_t n = aantalPersonen();
    // One row for the header and one for each person: 250 persons need 251 rows. An empty list
    // gets 2, the header and one empty row.
    Grid->zetRijAantal(n == 0 ? 2 : int(n) + 1);
    // Row 1 is the starting point; SelectPerson moves the current row from there when the caller
    // asked for a person.
    Grid->zetHuidigeRij(1);
    if (n > 0) {
        if (selecteren)
            SelectPerson(persoon);
        pasKolommenAan();
        PositionSearchEdits(true);
        RebuildSearchEdits();
    }
    // SelectPerson sets the current row but does not select it, so the selection is made here,
    // after the row is final and before the selected rows are counted for the status bar.
    if (n > 0 && Grid->huidigeRij() > 0)
        Grid->selecteerRijen(Grid->huidigeRij(), Grid->huidigeRij());
    StatusBar->zetPaneeltekst(0, QString());
    StatusBar->zetPaneeltekst(0, paneel(u"Personen", n));
    StatusBar->zetPaneeltekst(2, QString());
    StatusBar->zetPaneeltekst(2, paneel(u"Selectie", Grid->aantalGeselecteerd()));
    ShowPersonCount();
    Grid->eindUpdate();
}

void TCmpPersonenlijst::SelectPerson(const ClsPersoonRecord& persoon)
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return;
    if (db->personen.aantal() == 0) {
        Grid->zetBovensteRij(2);
        return;
    }
    // The database counts positions from 0 and the grid counts persons from 1, so position 0 is
    // row 1. The person's row becomes both the current row and the top one.
    const int32_t positie = db->positieInPersonenlijst(persoon);
    Grid->zetHuidigeRij(positie + 1);
    Grid->zetBovensteRij(positie + 1);
}

void TCmpPersonenlijst::ClearRowSelection()
{
    Grid->wisSelectie();
}

// Without an open tree the panel keeps the text it had.
void TCmpPersonenlijst::ShowPersonCount()
{
    if (database() != nullptr)
        StatusBar->zetPaneeltekst(0, paneel(u"Personen", aantalPersonen()));
}

void TCmpPersonenlijst::ClearStatusPanels()
{
    StatusBar->VernieuwPanelen();
}

void TCmpPersonenlijst::toonSelectie()
{
    StatusBar->zetPaneeltekst(2, QString());
    StatusBar->zetPaneeltekst(2, paneel(u"Selectie", Grid->aantalGeselecteerd()));
}

// ---- Persons of rows

std::optional<ClsPersoonRecord> TCmpPersonenlijst::CurrentPerson() const
{
    ClsDatabase* db = database();
    const int rij = Grid->huidigeRij();
    // The header, the empty row of an empty list and a closed tree all give no person, so callers
    // need no bounds check of their own.
    if (db == nullptr || rij < 1 || uint32_t(rij - 1) >= db->personen.aantal())
        return std::nullopt;
    return db->personen[uint32_t(rij - 1)];
}

void TCmpPersonenlijst::ShowPerson(const ClsPersoonRecord& persoon)
{
    if (PersonenlijstAanroepen().toonPersoon)
        PersonenlijstAanroepen().toonPersoon(persoon.Id);
    AttachIdleHandler();
}

// The list's own BijKiezen goes before the shared callback for links; with neither set the choice
// has no effect.
void TCmpPersonenlijst::kies(uint32_t persoonId)
{
    if (BijKiezen)
        BijKiezen(persoonId);
    else if (PersonenlijstAanroepen().kiesVoorKoppeling)
        PersonenlijstAanroepen().kiesVoorKoppeling(persoonId);
}

// The base class calls this through the callback given at construction, and the Enter key arrives
// here too. In pick mode the person is handed over and the search text stays; otherwise the person
// is shown and the search text is cleared.
void TCmpPersonenlijst::OpenCurrentPerson()
{
    const std::optional<ClsPersoonRecord> persoon = CurrentPerson();
    if (!persoon)
        return;
    if (PickMode) {
        kies(persoon->Id);
        return;
    }
    ShowPerson(*persoon);
    Zoek->clear();
}

void TCmpPersonenlijst::GridKeyDown(QKeyEvent* toets)
{
    // Pick mode takes none of these keys here, so a person cannot be deleted from a list that was
    // opened to choose one.
    if (database() == nullptr || PickMode || !CurrentPerson())
        return;
    if (toets->key() == Qt::Key_Return || toets->key() == Qt::Key_Enter)
        OpenCurrentPerson();
    else if (toets->key() == Qt::Key_Escape)
        MitFilterGeenClick();
    else if (toets->key() == Qt::Key_Delete && (toets->modifiers() & Qt::ShiftModifier))
        DeleteSelected();
}

// Movement is handled on release because the grid moves its current row on the press; by now
// CurrentPerson gives the row that was moved to.
void TCmpPersonenlijst::GridKeyUp(QKeyEvent* toets)
{
    if (database() == nullptr || PickMode)
        return;
    const std::optional<ClsPersoonRecord> persoon = CurrentPerson();
    if (!persoon)
        return;
    switch (toets->key()) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_End:
    case Qt::Key_Home: case Qt::Key_Return: case Qt::Key_Enter:
        ShowPerson(*persoon);
        break;
    default: break;
    }
}

void TCmpPersonenlijst::GridDblClick(int kolom, int rij)
{
    ClsDatabase* db = database();
    const std::optional<ClsPersoonRecord> huidig = CurrentPerson();
    // Nothing happens for a double click on a row that is not the current one, which includes the
    // header.
    if (db == nullptr || !huidig || rij != Grid->huidigeRij())
        return;
    ClsPersoonRecord doel = *huidig;
    const int soort = PersonsListColumnOrder[size_t(kolom)];
    // A cell with relations or parents stands for several persons, so the line that was clicked
    // decides who is meant. Without any links it stays the person of the row.
    if (soort == L::Relatie || soort == L::Ouders) {
        PersoonKoppelingVector links =
            soort == L::Relatie ? ZoekKoppelingen1(*db, doel.Id, doel.vlag(ClsPersoonRecord::HandmatigeSorteringPartner))
                                : ZoekKoppelingen2(*db, doel.Id);
        if (!links.empty()) {
            const QPoint punt = Grid->viewport()->mapFromGlobal(QCursor::pos());
            // The grid's model has no header row, so grid row 5 is model row 4.
            const int boven = Grid->visualRect(Grid->model()->index(rij - 1, kolom)).top();
            // With the row's top at 100, a line height of 20 and the mouse at 145, this gives 45 /
            // 20 = 2, the third link. The max prevents a division by zero.
            int regel = (punt.y() - boven) / std::max(1, Grid->standaardRijhoogte());
            // A click below the last line, or above the first, takes the last link.
            if (regel < 0 || size_t(regel) >= links.size())
                regel = int(links.size()) - 1;
            doel = links[size_t(links.size() == 1 ? 0 : regel)].Persoon;
        }
    }
    if (PickMode) {
        kies(doel.Id);
        return;
    }
    ShowPerson(doel);
    // Selection follows showing, and the record is read again by Id, so that its place in the list
    // is sought with the values it has after the host's callback has run.
    SelectPerson(db->leesPersoon(doel.Id));
}

// ---- Sorting and the layout

bool TCmpPersonenlijst::MaySort()
{
    return !Nsprogrammasettings::PersonsListLockSort;
}

bool TCmpPersonenlijst::HasToolbar()
{
    return ControlBar1->isVisibleTo(PnlTop);
}

void TCmpPersonenlijst::Resort()
{
    if (ClsDatabase* db = database())
        db->sorteerPersonen();
}

void TCmpPersonenlijst::RememberPosition()
{
    // This list notes its own position first, then the others do the same; RestorePosition is the
    // counterpart after the sort.
    onthoudPositie();
    // Every list shows the tree's one person list: a sort here reorders the others' rows
    // too, so each of them keeps its own person through it.
    for (TCmpPersonenlijst* lijst : ClsPersonenLijsten::lijsten())
        if (lijst != this)
            lijst->onthoudPositie();
}

void TCmpPersonenlijst::RestorePosition()
{
    // Without a noted person the selected row numbers would now point at whoever the sort put
    // there, so the selection is dropped.
    if (!m_positieOnthouden)
        ClearRowSelection();
    herstelPositie();
    ClsPersonenLijsten::VerversAndere(this);
    // The loop runs over a copy of the set, and membership is checked again for each list, because
    // restoring a position sets off grid signals, during which a list could leave the registry.
    const std::set<TCmpPersonenlijst*> lijsten = ClsPersonenLijsten::lijsten();
    for (TCmpPersonenlijst* lijst : lijsten)
        if (lijst != this && ClsPersonenLijsten::lijsten().count(lijst) != 0)
            lijst->herstelPositie();
}

void TCmpPersonenlijst::onthoudPositie()
{
    // Cleared first, so that an attempt that finds no person does not leave an older position to
    // be restored.
    m_positieOnthouden = false;
    const std::vector<int> gekozen = Grid->geselecteerdeRijen();
    // The first selected row goes before the current row, since the two can differ.
    const int rij = gekozen.empty() ? Grid->huidigeRij() : gekozen.front();
    ClsDatabase* db = database();
    if (db == nullptr || rij < 1 || uint32_t(rij - 1) >= db->personen.aantal())
        return;
    // The Id survives a sort and the row number does not. The offset keeps the person at the same
    // height: row 57 with top row 50 gives 7.
    RememberedPersonId = db->personen[uint32_t(rij - 1)].Id;
    RememberedRowOffset = rij - Grid->bovensteRij();
    m_positieOnthouden = true;
}

void TCmpPersonenlijst::herstelPositie()
{
    if (!m_positieOnthouden)
        return;
    // A noted position serves one restore; a second call without a new note does nothing.
    m_positieOnthouden = false;
    ClearRowSelection();
    if (ClsDatabase* db = database()) {
        const std::optional<ClsPersoonRecord> persoon = db->zoekPersoonRecord(RememberedPersonId);
        if (persoon) {
            const int rij = db->positieInPersonenlijst(*persoon) + 1;
            // The grid may not have taken the new row count yet, so a row it does not have is left
            // alone.
            if (rij < Grid->rijAantal()) {
                Grid->zetHuidigeRij(rij);
                Grid->selecteerRijen(rij, rij);
                // At new row 203 with offset 7 the top row becomes 196. At new row 3 it would be
                // -4, and then the person's own row is put on top.
                const int boven = rij - RememberedRowOffset;
                Grid->zetBovensteRij(boven < 1 ? rij : boven);
            }
        }
    }
}

// This list already shows the change; the others draw from the same settings and have to be told.
void TCmpPersonenlijst::ColumnsChanged()
{
    ClsPersonenLijsten::VerversAndere(this);
}

void TCmpPersonenlijst::ResetColumns()
{
    Grid->beginUpdate();
    // Goes from position to kind to width: if the order has kind 7 at position 2, grid column 2
    // gets the width stored for kind 7. A width of 0 hides the column.
    for (int i = 0; i < L::Aantal; ++i)
        Grid->zetKolombreedte(i, PersonsListColumnVWidth[size_t(PersonsListColumnOrder[size_t(i)])]);
    PositionSearchEdits(true);
    Grid->ververs();
    Grid->eindUpdate();
}

// Puts the columns back to their defaults, with the position noted before and restored after,
// because the sort in between can move every row. The sort lock is not consulted here.
void TCmpPersonenlijst::Refresh()
{
    RememberPosition();
    Nsprogrammasettings::DefaultPersonsListColumns();
    if (ClsDatabase* db = database(); db != nullptr && db->personen.aantal() > 0)
        db->sorteerPersonen();
    ResetColumns();
    // The fitters start afresh on the default widths before they are asked to fit, as they did at
    // construction.
    for (ClsKolompassing* passing : m_kolompassingen)
        passing->begin();
    pasKolommenAan();
    PositionSearchEdits(false);
    RestorePosition();
}

void TCmpPersonenlijst::zetSlotknop()
{
    const bool slot = Nsprogrammasettings::PersonsListLockSort;
    ButLock->setText(slot ? u"S"_s : u"s"_s);
    // The tooltip names what a click will do and the letter shows the present state: a capital S
    // when the sort is locked, with the text for releasing it.
    ButLock->setToolTip(Vertaal(slot ? u"Sortering vrijgeven"_s : u"Sortering vastzetten"_s));
    ButLijst->setToolTip(Vertaal(u"Overzicht..."_s));
    ButFilter->setToolTip(Vertaal(u"Groep..."_s));
}

void TCmpPersonenlijst::ButLockClick()
{
    if (database() == nullptr)
        return;
    Nsprogrammasettings::PersonsListLockSort = !Nsprogrammasettings::PersonsListLockSort;
    zetSlotknop();
}

// ---- Commands

void TCmpPersonenlijst::ButLijstClick()
{
    ClsDatabase* db = database();
    if (db == nullptr || !PersonenlijstAanroepen().overzicht)
        return;
    // The overview gets the Ids of persons rather than rows, so it does not depend on how this
    // list is sorted.
    const std::vector<uint32_t> ids = geselecteerdeIds(*db);
    if (ids.empty()) {
        meldGeenSelectie();
        return;
    }
    PersonenlijstAanroepen().overzicht(ids);
}

void TCmpPersonenlijst::MitSelectAllClick()
{
    // Row 0 is the header, so a grid of 251 rows is selected from 1 to 250, and 250 is also the
    // number shown in the panel.
    Grid->selecteerRijen(1, Grid->rijAantal() - 1);
    StatusBar->zetPaneeltekst(1, QString());
    StatusBar->zetPaneeltekst(2, QString());
    StatusBar->zetPaneeltekst(1, paneel(u"Groep", Grid->rijAantal() - 1));
    StatusBar->zetPaneeltekst(2, paneel(u"Selectie", Grid->aantalGeselecteerd()));
}

void TCmpPersonenlijst::MitFilterGeenClick()
{
    // The blank record is not looked at, because the second argument is false. Rebuild leaves the
    // first person selected, which is why the selection is cleared after it and counted again.
    Rebuild(ClsPersoonRecord(), false);
    ClearRowSelection();
    StatusBar->zetPaneeltekst(1, QString());
    StatusBar->zetPaneeltekst(2, QString());
    StatusBar->zetPaneeltekst(2, paneel(u"Selectie", Grid->aantalGeselecteerd()));
}

void TCmpPersonenlijst::DeleteSelected()
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return;
    // Tested before the question is asked, so the user does not confirm a deletion that cannot be
    // carried out.
    if (ClsBestandbasis::schrijfwachtHoudtTegen()) {
        ShowInformation(Vertaal(u"De stamboom kan nu niet worden gewijzigd; er is niets verwijderd."_s));
        return;
    }
    if (Grid->geselecteerdeRijen().empty()) {
        meldGeenSelectie();
        return;
    }
    // The records are copied while the row numbers still match; once persons are gone, the same
    // rows show others.
    std::vector<ClsPersoonRecord> weg;
    const std::vector<int> rijen = Grid->geselecteerdeRijen();
    weg.reserve(rijen.size());
    // The empty row of an empty list can be selected, and passes the first test above. It is
    // dropped here, so that case ends at the check for an empty result.
    for (const int rij : rijen)
        if (rij >= 1 && uint32_t(rij - 1) < db->personen.aantal())
            weg.push_back(db->personen[uint32_t(rij - 1)]);
    if (weg.empty()) {
        meldGeenSelectie();
        return;
    }
    // The question names the person, or says how many go.
    const QString vraag =
        weg.size() == 1
            ? Vertaal(u"Bent u zeker dat u de geselecteerde persoon, %1, uit uw bestand wilt verwijderen? "
                      u"Dit kan niet ongedaan gemaakt worden."_s)
                  .arg(db->naamTekst(weg.front(), 3, false) + u" (Intern#: "_s + QString::number(weg.front().Id) + u')')
            : Vertaal(u"Bent u zeker dat u de %1 geselecteerde personen uit uw bestand wilt verwijderen? "
                      u"Dit kan niet ongedaan gemaakt worden."_s)
                  .arg(weg.size());
    // Any answer other than 1 leaves the tree as it is.
    if (AskYesNo(vraag) != 1)
        return;
    // Cleared before the deletion, since afterwards the selected row numbers would point at the
    // persons who moved up.
    ClearRowSelection();
    db->verwijderPersonenMetVoortgang(weg);
    const uint32_t n = db->personen.aantal();
    Grid->zetRijAantal(n == 0 ? 2 : int(n) + 1);
    ShowPersonCount();
    toonSelectie();
    VerversZoekstatistiek();
    ClsPersonenLijsten::VerversAndere(this);
}

// Called before a change, with the person it concerns or 0 when it is not about one person;
// NaWijzigen has to follow. It notes where the person and the selection are now, which cannot be
// found out once the order has changed.
void TCmpPersonenlijst::VoorWijzigen(uint32_t persoonId)
{
    Wijziging& w = m_wijziging;
    // The depth is tested before it is raised: the first call sees 0 and goes on with depth 1, and
    // a nested call stops here.
    if (w.diepte++ > 0) {
        // A change within a change: the outer one ends with the whole list.
        w.heleLijst = true;
        return;
    }
    // Around its own sort the list noted its position already and restores it itself.
    w.eigenPositie = m_positieOnthouden;
    if (!w.eigenPositie)
        onthoudPositie();
    w.persoonId = persoonId;
    w.heleLijst = persoonId == 0;
    // A row of -1 means that there is no single row to follow.
    w.rij = persoonId == 0 ? -1 : rijVan(persoonId);
}

void TCmpPersonenlijst::NaWijzigen(uint32_t persoonId, bool heleLijst)
{
    Wijziging& w = m_wijziging;
    if (w.diepte == 0) {
        // Made while the list did not yet exist, or a notice without its before.
        volgHeleLijst();
        return;
    }
    // A different Id than the one announced means more than one person is involved. Announcing 12
    // and ending with 12 can be followed as one row; announcing 12 and ending with 15 takes the
    // whole list.
    w.heleLijst = w.heleLijst || heleLijst || persoonId != w.persoonId;
    if (--w.diepte > 0)
        return;
    // volgPersoon is tried only for a single person, and when the row counts do not fit it returns
    // false and the whole list is taken in after all.
    if (w.heleLijst || !volgPersoon())
        volgHeleLijst();
    // Reset last, because both ways of following still read the noted row and eigenPositie.
    w = Wijziging();
}

// Follows changes made through other lists, in the order they happened. Moves of single rows are
// applied one by one; the first change that cannot be followed that way makes the list catch up
// completely and ends the loop.
void TCmpPersonenlijst::VolgElders(const std::vector<ClsPersonenLijsten::Elderswijziging>& wijzigingen)
{
    // Within a change of its own the rows are in flux: that change ends with the whole list.
    if (m_wijziging.diepte > 0) {
        m_wijziging.heleLijst = true;
        return;
    }
    bool gevolgd = false;
    for (const ClsPersonenLijsten::Elderswijziging& w : wijzigingen) {
        if (!w.heleLijst && volgRij(w.van, w.naar, w.aantalNa)) {
            gevolgd = true;
            continue;
        }
        // The list as it now stands holds the changes after this one as well.
        m_positieOnthouden = false;
        // idsVoor gives the person behind each row before the change. It is usable only if it
        // covers every row the grid has; otherwise the selection cannot be translated and the
        // whole list is taken in.
        if (w.heleLijst && w.idsVoor && size_t(Grid->rijAantal() - 1) <= w.idsVoor->size())
            volgOpPersonen(*w.idsVoor);
        else
            volgHeleLijst();
        return;
    }
    // The redraw and the status bar wait until all row moves are done, so they run once for the
    // series.
    if (gevolgd)
        naVolgen();
}

int TCmpPersonenlijst::rijVan(uint32_t persoonId) const
{
    ClsDatabase* db = database();
    return db == nullptr ? -1 : ClsPersonenLijsten::RijVan(*db, persoonId);
}

bool TCmpPersonenlijst::volgPersoon()
{
    const int van = m_wijziging.rij;
    // Without a row from before there is nothing to compare, so the search for the new one is
    // skipped.
    const int naar = van < 0 ? -1 : rijVan(m_wijziging.persoonId);
    if (!volgRij(van, naar, aantalPersonen()))
        return false;
    // The selection went with the rows; what the list noted is not needed.
    if (!m_wijziging.eigenPositie)
        m_positieOnthouden = false;
    naVolgen();
    return true;
}

// Turns one person's change into a single row operation. Row 0 means not in the list and a
// negative row means unknown. False tells the caller that nothing was done and the whole list has
// to be followed.
bool TCmpPersonenlijst::volgRij(int van, int naar, uint32_t aantalNa)
{
    if (van < 0 || naar < 0)
        return false;
    // The grid holds one row more than the list (the header), and one empty row when the
    // list is empty.
    const int rijen = aantalNa == 0 ? 2 : int(aantalNa) + 1;
    // The count guards against changes that were missed. The first person added to an empty list
    // also fails it: the grid has 2 rows before and needs 2 after, so no row is inserted and the
    // whole list is followed instead.
    const int nu = Grid->rijAantal();
    // From 0 to a row is an insertion and needs one row more; from a row to 0 is a removal and
    // needs one less; row to row is a move with the count unchanged. From 0 to 0 with the same
    // count needs no action and still succeeds.
    if (van == 0 && naar > 0 && rijen == nu + 1)
        Grid->voegRijIn(naar);
    else if (van > 0 && naar == 0 && rijen == nu - 1)
        Grid->verwijderRij(van);
    else if (van > 0 && naar > 0 && rijen == nu)
        Grid->verplaatsRij(van, naar);
    else if (!(van == 0 && naar == 0 && rijen == nu))
        return false;
    return true;
}

void TCmpPersonenlijst::volgHeleLijst()
{
    // The rows are the tree's sorted person list: with persons gone, added or moved every row
    // may show another person, so the grid takes the new count before it is painted or
    // clicked, and the list its own person again.
    Grid->beginUpdate();
    const uint32_t n = aantalPersonen();
    Grid->zetRijAantal(n == 0 ? 2 : int(n) + 1);
    // During the list's own sort RestorePosition takes care of the position, so here it is neither
    // restored nor cleared.
    if (!m_wijziging.eigenPositie) {
        if (m_positieOnthouden)
            herstelPositie();
        else
            ClearRowSelection();
    }
    Grid->eindUpdate();
    naVolgen();
}

// Keeps selection and current row on the same persons by way of their Ids. With 7, 4, 9 before and
// rows 1 and 3 selected, the Ids are 7 and 9; if the list is now 9, 7, rows 1 and 2 are selected.
void TCmpPersonenlijst::volgOpPersonen(const std::vector<uint32_t>& idsVoor)
{
    // A row outside the old list gives 0, which the callers below treat as no person.
    const auto persoonVan = [&idsVoor](int rij) {
        return rij >= 1 && size_t(rij - 1) < idsVoor.size() ? idsVoor[size_t(rij - 1)] : 0u;
    };
    std::vector<uint32_t> gekozen;
    for (const int rij : Grid->geselecteerdeRijen())
        if (const uint32_t id = persoonVan(rij); id != 0)
            gekozen.push_back(id);
    // The binary search in the pass over all persons needs the Ids in order.
    std::sort(gekozen.begin(), gekozen.end());
    const uint32_t huidig = persoonVan(Grid->huidigeRij());
    // Taken before the row count changes, because that can move the current and the top row.
    const int afstand = Grid->huidigeRij() - Grid->bovensteRij();
    // Their rows now: one pass over the list finds them all, also where a search could not
    // (the order's values moved since its sort).
    std::vector<int> rijen;
    int huidigeRij = 0;
    if (ClsDatabase* db = database()) {
        int rij = 0;
        // The counter is raised before the comparison, so the first person gets row 1, and the
        // rows are collected in ascending order.
        db->personen.voorElk([&](const ClsPersoonRecord& p) {
            ++rij;
            if (std::binary_search(gekozen.begin(), gekozen.end(), p.Id))
                rijen.push_back(rij);
            if (huidig != 0 && p.Id == huidig)
                huidigeRij = rij;
        });
    }
    Grid->beginUpdate();
    const uint32_t n = aantalPersonen();
    Grid->zetRijAantal(n == 0 ? 2 : int(n) + 1);
    Grid->zetSelectie(rijen);
    // Stays 0 when the current person is gone; the grid then keeps the current and top row it has.
    if (huidigeRij > 0) {
        Grid->zetHuidigeRij(huidigeRij);
        const int boven = huidigeRij - afstand;
        Grid->zetBovensteRij(boven < 1 ? huidigeRij : boven);
    }
    Grid->eindUpdate();
    naVolgen();
}

void TCmpPersonenlijst::naVolgen()
{
    // The row memory goes first: a changed person can have the same row and Id as before, and the
    // redraw would then show the old data.
    vergeetRij();
    Grid->ververs();
    ShowPersonCount();
    toonSelectie();
    VerversZoekstatistiek();
}

void TCmpPersonenlijst::AddSelectionToGroup(uint32_t groepId)
{
    // The group dialog adds the persons with the relatives it was asked for.
    ClsDatabase* db = database();
    if (db == nullptr || !PersonenlijstAanroepen().groepDialoog)
        return;
    if (ClsBestandbasis::schrijfwachtHoudtTegen()) {
        ShowInformation(Vertaal(u"De stamboom kan nu niet worden gewijzigd; er is niets aan een groep toegevoegd."_s));
        return;
    }
    const std::vector<uint32_t> ids = geselecteerdeIds(*db);
    if (ids.empty()) {
        meldGeenSelectie();
        return;
    }
    // A name is suggested for a new group only; an existing group gets an empty one. The result is
    // used instead of groepId, because a new group has its number only after the dialog, and 0
    // means there is no group to show.
    const uint32_t ontvanger =
        PersonenlijstAanroepen().groepDialoog(this, groepId == 0 ? VoorgesteldeGroepnaam() : QString(), groepId, ids);
    // The groups window shows the group that received the persons.
    if (ontvanger != 0 && PersonenlijstAanroepen().toonGroep)
        PersonenlijstAanroepen().toonGroep(ontvanger);
}

// Leaves out the empty row of an empty list, so the callers can take an empty result as no
// selection.
std::vector<uint32_t> TCmpPersonenlijst::geselecteerdeIds(const ClsDatabase& db) const
{
    std::vector<uint32_t> ids;
    for (const int rij : Grid->geselecteerdeRijen())
        if (rij >= 1 && uint32_t(rij - 1) < db.personen.aantal())
            ids.push_back(db.personen[uint32_t(rij - 1)].Id);
    return ids;
}

void TCmpPersonenlijst::meldGeenSelectie()
{
    // A command on the selection that has none says so rather than doing nothing.
    ShowInformation(Vertaal(u"Er zijn geen personen geselecteerd. Selecteer eerst een of meer rijen in de lijst."_s));
}

QString TCmpPersonenlijst::VoorgesteldeGroepnaam() const
{
    ClsDatabase* db = database();
    const std::vector<int> rijen = Grid->geselecteerdeRijen();
    // One selected person lends the group a name; no selection or several persons give the general
    // text below.
    if (db != nullptr && rijen.size() == 1 && rijen.front() >= 1 && uint32_t(rijen.front() - 1) < db->personen.aantal()) {
        ClsPersoonRecord persoon = db->personen[uint32_t(rijen.front() - 1)];
        return db->persoonWeergavenaam(persoon, false, false);
    }
    return Vertaal(u"Selectie personenlijst"_s);
}

void TCmpPersonenlijst::PopFilterPopup()
{
    const bool schrijven = !ClsBestandbasis::schrijfwachtHoudtTegen() && bool(PersonenlijstAanroepen().groepDialoog);
    // Runs at every opening, so without this the groups would be listed again below the earlier
    // ones.
    MitSelectieUitbreiden->clear();
    if (ClsDatabase* db = database())
        for (const ClsDatabase::Groepmenuitem& item : db->vulGroepenMenu())
            MitSelectieUitbreiden->addAction(item.Tekst, this, [this, id = item.GroepId] { AddSelectionToGroup(id); });
    // Here the submenu stays enabled while it is empty, as the new-group item beside it.
    MitGroepNieuw->setEnabled(schrijven);
    MitSelectieUitbreiden->setEnabled(schrijven);
}

void TCmpPersonenlijst::PopupMenuPopup(const QPoint& punt)
{
    SkipHeaderSort = true;
    PopupMenu->clear();
    int kolom = 0;
    int rij = 0;
    // There are three outcomes: a cell in a person row gives the action menu, a cell in row 0
    // gives nothing, and no cell at all, as for the header's y of -1, gives the column chooser.
    const bool opCel = punt.y() >= 0 && Grid->celOp(punt, kolom, rij);
    if (opCel && rij > 0) {
        // Returns with the menu emptied, which is how the caller knows not to show it.
        if (!ActionMenuEnabled)
            return;
        const bool schrijven = !ClsBestandbasis::schrijfwachtHoudtTegen();
        const bool groepen = bool(PersonenlijstAanroepen().groepDialoog);
        PopupMenu->addAction(Vertaal(u"Selecteer alle personen"_s), this, &TCmpPersonenlijst::MitSelectAllClick);
        PopupMenu->addSeparator();
        QAction* nieuw = PopupMenu->addAction(Vertaal(u"Geselecteerde personen toevoegen aan nieuwe groep"_s) + u"..."_s,
                                              this, [this] { AddSelectionToGroup(0); });
        nieuw->setEnabled(schrijven && groepen);
        QMenu* bestaand =
            PopupMenu->addMenu(Vertaal(u"Geselecteerde personen toevoegen aan bestaande groep"_s) + u"..."_s);
        if (ClsDatabase* db = database())
            for (const ClsDatabase::Groepmenuitem& item : db->vulGroepenMenu())
                bestaand->addAction(item.Tekst, this, [this, id = item.GroepId] { AddSelectionToGroup(id); });
        bestaand->setEnabled(schrijven && groepen && !bestaand->isEmpty());
        PopupMenu->addSeparator();
        QAction* overzicht = PopupMenu->addAction(Vertaal(u"Overzicht van geselecteerde personen"_s) + u"..."_s, this,
                                                  &TCmpPersonenlijst::ButLijstClick);
        overzicht->setEnabled(bool(PersonenlijstAanroepen().overzicht));
        QAction* weg = PopupMenu->addAction(Vertaal(u"Geselecteerde personen verwijderen uit stamboom"_s) + u"..."_s,
                                            this, &TCmpPersonenlijst::DeleteSelected);
        weg->setEnabled(schrijven);
        PopupMenu->addSeparator();
        return;
    }
    if (opCel)
        return;
    // The header row: the column chooser.
    const bool online = Nsinstellingen::PreferencesOnlineServices.UseOnlineServices
                     && Nsinstellingen::PreferencesOnlineServices.UseMyHeritage;
    // Goes through the columns in the order they have on screen. The two empty kinds are left out,
    // and the match column is offered only when both online settings are on.
    for (int i = 0; i < L::Aantal; ++i) {
        const int soort = PersonsListColumnOrder[size_t(i)];
        if (soort == L::Leeg6 || soort == L::Leeg9 || (soort == L::Match && !online))
            continue;
        QAction* item = PopupMenu->addAction(L::KiezerNaam(soort));
        item->setProperty("Tag", soort);
        item->setCheckable(true);
        item->setChecked(PersonsListColumnVWidth[size_t(soort)] != 0);
        bool sleutel = false;
        // A column that is a sort key cannot be switched off. Keys are stored as kind plus one and
        // a 0 ends them, so kind 4 is found as 5.
        for (int k = 0; k < L::Aantal && PersonsListColumnSort[size_t(k)] != 0; ++k)
            sleutel = sleutel || PersonsListColumnSort[size_t(k)] == soort + 1;
        item->setEnabled(!sleutel);
        connect(item, &QAction::triggered, this, [this, item] { ColumnMenuClick(item); });
    }
    QAction* scheiding = PopupMenu->addSeparator();
    scheiding->setProperty("Tag", 21);
    QAction* standaard = PopupMenu->addAction(Vertaal(u"Standaardinstelling"_s));
    standaard->setProperty("Tag", 22);
    connect(standaard, &QAction::triggered, this, [this, standaard] { ColumnMenuClick(standaard); });
}

void TCmpPersonenlijst::ColumnMenuClick(QAction* item)
{
    if (item != nullptr) {
        const int tag = item->property("Tag").toInt();
        if (tag == 21)
            return;
        if (tag == 22) {
            Refresh();
        } else if (tag >= 0 && tag < L::Aantal) {
            int32_t& breedte = PersonsListColumnVWidth[size_t(tag)];
            // Hiding keeps the width aside: 120 moves to PersonsListColumnWidth and the shown
            // width becomes 0. Choosing the column again brings the 120 back.
            if (breedte != 0) {
                PersonsListColumnWidth[size_t(tag)] = breedte;
                breedte = 0;
            } else {
                breedte = PersonsListColumnWidth[size_t(tag)];
            }
        }
        ResetColumns();
    }
    // Without an item just this part runs: the header is redrawn and the other lists follow.
    Grid->verversKop();
    ClsPersonenLijsten::VerversAndere(this);
}

QList<QPair<int, QString>> TCmpPersonenlijst::Zoekvelden() const
{
    QList<QPair<int, QString>> velden;
    for (int i = 0; i < SearchEditCount(); ++i) {
        QLineEdit* edit = SearchEditAt(i);
        // An edit's Tag is its place among the sort keys, and a key is the kind plus one. With
        // keys 3, 5, 0 the edit with Tag 1 searches kind 4.
        velden.append({PersonsListColumnSort[size_t(edit->property("Tag").toInt())] - 1, edit->text()});
    }
    return velden;
}

// ---- Search, statistics and pop-ups

int TCmpPersonenlijst::FindFirstMatch(const std::vector<QLineEdit*>&)
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return -1;
    QList<int> fouten;
    // The search texts are turned into a person record, so the place is found with the same lookup
    // as for a real person. A text with something other than digits where a number belongs is
    // reported, and the search still goes on.
    const ClsPersoonRecord sleutel = L::Zoeksleutel(*db, Zoekvelden(), &fouten);
    if (!fouten.isEmpty())
        ShowError(Vertaal(u"Alleen cijfers zijn toegestaan."_s));
    return db->positieInPersonenlijst(sleutel);
}

void TCmpPersonenlijst::ShowSearchStatistics(int rij, const std::vector<QLineEdit*>& edits)
{
    // Emptied before the tests, so that leaving early does not keep the figures of an earlier
    // search.
    StatusBar->zetPaneeltekst(3, QString());
    ClsDatabase* db = database();
    if (db == nullptr || rij < 0 || edits.empty())
        return;
    // The statistics are about the first search field, whatever the others hold.
    const int soort = PersonsListColumnSort[size_t(edits.front()->property("Tag").toInt())] - 1;
    // The panel shows HTML, so a name with a < or & in it has to be escaped to appear as typed.
    StatusBar->zetPaneeltekst(3, Nsstringtool::TextToHtml(L::Zoekstatistiek(*db, rij, soort)));
}

void TCmpPersonenlijst::AutoCompleteSearch(QLineEdit* edit, int soort)
{
    ClsDatabase* db = database();
    if (db == nullptr || !PersonenlijstAanroepen().vulAan)
        return;
    ClsBestandMetTekstrecords* tabel = nullptr;
    // First names and calling names are completed from the same table, and so are both kinds of
    // place. The other kinds get no completion.
    switch (soort) {
    case L::Tussenvoegsel: tabel = &db->tussenvoegsels; break;
    case L::Achternaam: tabel = &db->achternamen; break;
    case L::Voornaam: case L::Roepnaam: tabel = &db->voornamen; break;
    case L::PlaatsGeboren: case L::PlaatsOverleden: tabel = &db->plaatsen; break;
    case L::Code: tabel = &db->codes; break;
    default: return;
    }
    PersonenlijstAanroepen().vulAan(edit, *tabel);
}

void TCmpPersonenlijst::ForwardKey(int toets)
{
    Grid->setFocus();
    QKeyEvent neer(QEvent::KeyPress, toets, Qt::NoModifier);
    // sendEvent delivers before it returns, so an event on the stack will do. Only a press is
    // sent, so GridKeyUp does not run for it and the person is shown here instead.
    QApplication::sendEvent(Grid, &neer);
    if (const std::optional<ClsPersoonRecord> persoon = CurrentPerson())
        ShowPerson(*persoon);
}

void TCmpPersonenlijst::IdleWork()
{
    ClsDatabase* db = database();
    if (db == nullptr || !CurrentPerson())
        return;
    db->verwerkOnlineWachtrij();
    // No event is at hand in idle time, so the keyboard is asked for its actual state.
    const Qt::KeyboardModifiers toetsen = QGuiApplication::queryKeyboardModifiers();
    const bool ctrl = toetsen & Qt::ControlModifier;
    const bool shift = toetsen & Qt::ShiftModifier;
    const QPoint muis = QCursor::pos();
    auto& aanroepen = PersonenlijstAanroepen();
    if (ctrl && aanroepen.toonSamenvatting) {
        // When Ctrl has just gone down the old position is wiped, so the summary appears even if
        // the mouse has not moved.
        if (ctrl != HoverCtrlDown)
            HoverX = HoverY = 0;
        HoverCtrlDown = ctrl;
        // Stops when the mouse rests and Shift is not newly pressed. Once a summary was shown with
        // Shift, this stops in every later pass too, so that summary stays until Ctrl is released.
        if ((muis == QPoint(HoverX, HoverY) && (HoverShiftDown || !shift)) || HoverShiftDown)
            return;
        HoverShiftDown = shift;
        HoverX = muis.x();
        HoverY = muis.y();
        int kolom = 0;
        int rij = 0;
        // widgetAt makes sure the grid is what lies under the mouse and not another window on top
        // of it. For row 0 the subtraction wraps to the largest unsigned value, so the header
        // fails the count test.
        if (QApplication::widgetAt(muis) == Grid->viewport()
            && Grid->celOp(Grid->viewport()->mapFromGlobal(muis), kolom, rij) && uint32_t(rij - 1) < aantalPersonen()) {
            ClsPersoonRecord doel = db->personen[uint32_t(rij - 1)];
            const int soort = PersonsListColumnOrder[size_t(kolom)];
            if (soort == L::Relatie || soort == L::Ouders) {
                const PersoonKoppelingVector links =
                    soort == L::Relatie
                        ? ZoekKoppelingen1(*db, doel.Id, doel.vlag(ClsPersoonRecord::HandmatigeSorteringPartner))
                        : ZoekKoppelingen2(*db, doel.Id);
                if (!links.empty()) {
                    const int boven = Grid->visualRect(Grid->model()->index(rij - 1, kolom)).top();
                    int regel = (Grid->viewport()->mapFromGlobal(muis).y() - boven) / Grid->standaardRijhoogte();
                    if (regel < 0 || size_t(regel) >= links.size())
                        regel = int(links.size()) - 1;
                    doel = links[size_t(regel)].Persoon;
                }
            }
            // Placed 10 pixels away from the mouse, so the grid stays the widget under it.
            aanroepen.toonSamenvatting(doel.Id, muis.x() + 10, muis.y() + 10, HoverShiftDown);
            return;
        }
    } else if (!ctrl) {
        HoverX = muis.x();
        HoverY = muis.y();
        ToonKolomhint(muis);
        // No summary was opened under Ctrl, so there is none to hide.
        if (!HoverCtrlDown)
            return;
    }
    if (aanroepen.verbergSamenvatting)
        aanroepen.verbergSamenvatting();
    // With everything back at zero, the next press of Ctrl shows a summary again at once.
    HoverCtrlDown = HoverShiftDown = false;
    HoverX = HoverY = 0;
}

void TCmpPersonenlijst::LookUpCell(int rij, int kolom)
{
    ClsDatabase* db = database();
    if (db == nullptr || !(QGuiApplication::keyboardModifiers() & Qt::ControlModifier) || rij < 1
        || uint32_t(rij - 1) >= db->personen.aantal() || kolom < 0 || kolom >= L::Aantal)
        return;
    const ClsPersoonRecord p = db->personen[uint32_t(rij - 1)];
    // Id 0 means that nothing was filled in and gives an empty text without a lookup.
    const auto t = [&](Teksttabel tabel, int32_t id) {
        return id == 0 ? QString() : db->geefTekst(tabel, uint32_t(id), false);
    };
    switch (PersonsListColumnOrder[size_t(kolom)]) {
    case L::Tussenvoegsel:
    case L::Achternaam:
        // The prefix and the surname belong together, so a click in either column searches for
        // both.
        SearchFamilyName(t(Teksttabel::Achternaam, p.AchternaamId), t(Teksttabel::Tussenvoegsel, p.TussenvoegselId));
        break;
    case L::Voornaam: SearchNameDistribution(t(Teksttabel::Voornaam, p.VoornaamId)); break;
    // The calling name has its own id in the record, but that id points into the table of first
    // names.
    case L::Roepnaam: SearchNameDistribution(t(Teksttabel::Voornaam, p.RoepnaamId)); break;
    case L::PlaatsGeboren: {
        // Without a place of birth the place of baptism is taken: ids 0 and 31 give 31. With both
        // 0 no map is opened.
        const int32_t id = p.PlaatsIdGeboorte != 0 ? p.PlaatsIdGeboorte : p.PlaatsIdDoop;
        if (id != 0)
            SearchPlaceOnMap(t(Teksttabel::Plaats, id));
        break;
    }
    case L::PlaatsOverleden: {
        // Works as for birth, with the place of burial or cremation standing in for a missing
        // place of death.
        const int32_t id = p.PlaatsIdOverlijden != 0 ? p.PlaatsIdOverlijden : p.PlaatsIdLijkbezorging;
        if (id != 0)
            SearchPlaceOnMap(t(Teksttabel::Plaats, id));
        break;
    }
    default: break;
    }
}
