/*
 * Shows the pairs of persons marked as no duplicates in a grid of two columns. Paren is the shared
 * state: LijstVullen refills it from the stored links, Ververs also fits the row count to it, and
 * the grid asks GridGetDisplText for each cell text when it needs one. Grid row r stands for
 * Paren[r - 1], since row 0 holds the headings, and the double click and the removal count the
 * same way. A removal works on the database and then reads the list back, so Paren is never edited
 * in place.
 */
#include "ui/checks/TFrmUitsluitenDubbelen.h"

#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "database/Nslijsthelper.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "reports/Nsrapporthelper.h"
#include "settings/ClsIniVelden.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/TFrmVensters.h"
#include "ui/base/Vensterinformatie.h"
#include "ui/lists/ClsPersonenlijstAanroepen.h"
#include "ui/lists/Privacyvraag.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t Sectie[] = u"ExcludeDouble";
constexpr ClsVensterbasis::Schermplaats Standaardplaats{160, 80, 600, 600};

// Gives a negative number, 0 or a positive number. The first difference decides, so a later key
// counts only when all earlier ones are equal: two persons with the same name are ordered by birth
// or baptism, and only when those are equal too by birth time.
int vergelijkPersoon(ClsDatabase& db, const ClsPersoonRecord& a, const ClsPersoonRecord& b)
{
    // Id 0 means no text and compares as an empty string, without a lookup.
    const auto tekst = [&db](Teksttabel tabel, int32_t id) {
        return id != 0 ? db.geefTekst(tabel, uint32_t(id), true) : QString();
    };
    for (const auto& [tabel, ida, idb] :
         {std::tuple{Teksttabel::Achternaam, a.AchternaamId, b.AchternaamId},
          {Teksttabel::Tussenvoegsel, a.TussenvoegselId, b.TussenvoegselId},
          {Teksttabel::Voornaam, a.VoornaamId != 0 ? a.VoornaamId : a.RoepnaamId, b.VoornaamId != 0 ? b.VoornaamId : b.RoepnaamId}}) {
        if (const int c = Nsstringtool::CompareLocale(tekst(tabel, ida), tekst(tabel, idb), Nsstringtool::IgnoreCase))
            return c;
    }
    // One date stands for the start of a life: the baptism is used only when the birth date is
    // empty, so a birth of one person can be compared with a baptism of another.
    const auto eerste = [](const ClsPersoonRecord& p) { return p.DatumGeboorte.isLeeg() ? p.DatumDoop : p.DatumGeboorte; };
    if (const int c = ClsDatum::Vergelijk(eerste(a), eerste(b)))
        return c;
    // Only the low 27 bits of the time take part in the order; two times that differ only in the
    // upper five bits count as equal here.
    const uint32_t ta = a.TijdstipGeboorte.waarde() & 0x07FFFFFFu;
    const uint32_t tb = b.TijdstipGeboorte.waarde() & 0x07FFFFFFu;
    if (ta != tb)
        return ta < tb ? -1 : 1;
    const auto laatste = [](const ClsPersoonRecord& p) { return p.d_datumOverlijden.isLeeg() ? p.DatumLijkbezorging : p.d_datumOverlijden; };
    if (const int c = ClsDatum::Vergelijk(laatste(a), laatste(b)))
        return c;
    // The id makes the order total: 0 comes back only for two records with the same id.
    return a.Id == b.Id ? 0 : (a.Id < b.Id ? -1 : 1);
}

} // namespace

// std::sort needs a strict order. Without an open database no pair sorts before another, which is
// still a valid order and leaves the names unread.
bool ClsPersonenPaarVergelijk(const ClsPersonenPaar& a, const ClsPersonenPaar& b)
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db == nullptr || !db->isGeopend)
        return false;
    if (const int c = vergelijkPersoon(*db, a.Persoon1, b.Persoon1))
        return c < 0;
    if (const int c = vergelijkPersoon(*db, a.Persoon2, b.Persoon2))
        return c < 0;
    // Reached only when both persons compare equal; the id of the link then decides.
    return a.Id2 < b.Id2;
}

TFrmUitsluitenDubbelen::TFrmUitsluitenDubbelen(QObject* eigenaar) : ClsVensterFrame(eigenaar)
{
    setObjectName(u"FrmUitsluitenDubbelen"_s);
    setWindowTitle(u"Uitgesloten van controle op dubbelen"_s);
    setWindowFlag(Qt::Tool, true);
    resize(635, 299);
    ButLijst = new QToolButton(this);
    ButLijst->setObjectName(u"ButLijst"_s);
    ButLijst->setText(u"≡"_s);
    ButLijst->setToolTip(u"Overzicht..."_s);
    ButVerwijderSelectie = new QToolButton(this);
    ButVerwijderSelectie->setObjectName(u"ButVerwijderSelectie"_s);
    ButVerwijderSelectie->setText(u"✕"_s);
    ButVerwijderSelectie->setToolTip(u"Verwijder geselecteerde regels"_s);
    Grid = new ClsHtmlGrid(this);
    Grid->setObjectName(u"Grid"_s);
    Grid->setColumnCount(2);
    // One heading row and one blank row, the same shape Ververs gives an empty list.
    Grid->setRowCount(2);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->zetVasteRijen(1);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grid->zetAchtergrondkleur(QGuiApplication::palette().color(QPalette::Button));
    // The cells hold no text of their own. After a change of Paren it is therefore enough to set
    // the row count and repaint, as Ververs does.
    Grid->zetCeltekstfunctie([this](int kolom, int rij) { return GridGetDisplText(kolom, rij); });
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    {
        ClsFormulierbouwer b(this, ClsFormulierbouwer::zonderMarges());
        b.rij({ButLijst, ButVerwijderSelectie}, 0);
        b.ruim(Grid);
    }
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(u"PopupMenu"_s);
    // The address of Layoutbestand is handed over, so the member has to stay in place as long as
    // the window uses it.
    zetVensterkind({.soort = Vensterlijstsoort, .vertalen = true, .layoutbestand = &Layoutbestand, .sectie = Sectie, .standaard = Standaardplaats});
    Construeer();
    connect(ButLijst, &QToolButton::clicked, this, &TFrmUitsluitenDubbelen::ButLijstClick);
    connect(ButVerwijderSelectie, &QToolButton::clicked, this, &TFrmUitsluitenDubbelen::MitVerwijderUitLijstClick);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &TFrmUitsluitenDubbelen::GridDblClickCell);
    // The menu is built anew for each request and stays closed when the point offers no items. The
    // point is in viewport coordinates, hence the mapping through the viewport.
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& punt) {
        PopupMenuPopup(punt);
        if (!PopupMenu->actions().isEmpty())
            PopupMenu->exec(Grid->viewport()->mapToGlobal(punt));
    });
}

TFrmUitsluitenDubbelen::~TFrmUitsluitenDubbelen()
{
    // The register entry goes only when it is this window's own; a second instance that was never
    // registered leaves the entry of the first alone.
    const auto gevonden = VensterRegister.zoekRecord(Vensterlijstsoort);
    if (gevonden && gevonden->venster == this)
        VensterRegister.verwijderRecord(Vensterlijstsoort);
}

TFrmUitsluitenDubbelen* TFrmUitsluitenDubbelen::Geregistreerd()
{
    // The cast gives null when the entry holds a window of another class.
    const auto gevonden = VensterRegister.zoekRecord(Vensterlijstsoort);
    return gevonden ? qobject_cast<TFrmUitsluitenDubbelen*>(gevonden->venster) : nullptr;
}

TFrmUitsluitenDubbelen* TFrmUitsluitenDubbelen::Openen(QWidget* eigenaar, TFrmVensters* vensterlijst)
{
    TFrmUitsluitenDubbelen* venster = Geregistreerd();
    if (venster == nullptr) {
        venster = new TFrmUitsluitenDubbelen(eigenaar);
        VensterRegister.voegRecordToe({Vensterlijstsoort, venster});
    }
    // Replaced at each call, also by null when the caller gives no window list; F9 then works with
    // that value.
    venster->Vensterlijst = vensterlijst;
    venster->show();
    venster->raise();
    // Needed after show: showEvent refills Paren but does not set the row count.
    venster->Ververs();
    return venster;
}

void TFrmUitsluitenDubbelen::Ververs()
{
    LijstVullen();
    // Three pairs give four rows, heading included. An empty list gives two, so that a blank row
    // stays under the heading.
    Grid->setRowCount(Paren.empty() ? 2 : int(Paren.size()) + 1);
    Grid->viewport()->update();
}

void TFrmUitsluitenDubbelen::LijstVullen()
{
    // Cleared before the database is tested, so a closed tree leaves an empty list and no rows of
    // the former one.
    Paren.clear();
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db == nullptr || !db->isGeopend)
        return;
    // The links of role GeenDubbel in one pass over the link index; of the two links of a
    // pair the one from the lower id yields the row.
    const uint32_t aantal = db->koppelingen.aantal();
    for (uint32_t m = 0; m < aantal; ++m) {
        const ClsKoppelingRecord k = db->koppelingen.record(int32_t(m));
        // With links 12 to 40 and 40 to 12 only the first passes. A link of a person to himself is
        // left out as well.
        if (k.KoppelingRol != NsKoppelingrollen::GeenDubbel || k.Persoon1Id >= k.Persoon2Id)
            continue;
        Paren.push_back({db->kopieerPersoon(k.Persoon1Id), db->kopieerPersoon(k.Persoon2Id), k.Persoon1Id, k.Persoon2Id});
    }
    // The comparison looks up names in the database, so the sort has to run while the tree is
    // open.
    std::sort(Paren.begin(), Paren.end(), ClsPersonenPaarVergelijk);
}

// Builds the cell as HTML. The id is always shown; the name and the person line follow only when
// the tree is open and the record has an id, so a missing person 57 reads as "Id 57; ".
QString TFrmUitsluitenDubbelen::PersoonCelTekst(const ClsPersoonRecord& p, uint32_t id)
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db != nullptr && !db->isGeopend)
        db = nullptr;
    QString t = u"Id "_s + QString::number(id) + u"; "_s + Nslijsthelper::FontColor(p);
    if (db != nullptr && p.Id != 0)
        t += Nsstringtool::TextToHtml(db->persoonWeergavenaam(p, true, false)) + Nslijsthelper::PersonLine(p, false);
    return t + u"</FONT>"_s;
}

QString TFrmUitsluitenDubbelen::GridGetDisplText(int kolom, int rij) const
{
    if (rij == 0)
        return kolom <= 1 ? Vertaal(u"Persoon"_s) + (kolom == 0 ? u" 1"_s : u" 2"_s) : QString();
    // Catches the blank row of an empty list before Paren is indexed: row 1 with no pairs gives an
    // empty text.
    if (size_t(rij) > Paren.size())
        return QString();
    const ClsPersonenPaar& paar = Paren[size_t(rij - 1)];
    if (kolom == 0)
        return PersoonCelTekst(paar.Persoon1, paar.Id1);
    if (kolom == 1)
        return PersoonCelTekst(paar.Persoon2, paar.Id2);
    return QString();
}

// The row comes first here, as in the signal cellDoubleClicked; GridGetDisplText takes the column
// first.
void TFrmUitsluitenDubbelen::GridDblClickCell(int rij, int kolom)
{
    if (rij <= 0 || size_t(rij) > Paren.size() || kolom > 1)
        return;
    const ClsPersonenPaar& paar = Paren[size_t(rij - 1)];
    const uint32_t id = kolom == 0 ? paar.Id1 : paar.Id2;
    // The call is optional and skipped when nobody has set it.
    if (PersonenlijstAanroepen().toonPersoon)
        PersonenlijstAanroepen().toonPersoon(id);
}

void TFrmUitsluitenDubbelen::PopupMenuPopup(const QPoint& punt)
{
    // Clearing also deletes the actions the menu owns, so old items and their connections do not
    // pile up.
    PopupMenu->clear();
    int kolom = 0;
    int rij = 0;
    // The heading row, a point outside the cells and an empty list leave the menu empty.
    if (Grid->celOp(punt, kolom, rij) && rij >= 1 && !Paren.empty()) {
        QAction* item = PopupMenu->addAction(Vertaal(u"Verwijder geselecteerde regels"_s));
        item->setData(1);
        connect(item, &QAction::triggered, this, &TFrmUitsluitenDubbelen::MitVerwijderUitLijstClick);
    }
}

void TFrmUitsluitenDubbelen::MitVerwijderUitLijstClick()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db != nullptr && !db->isGeopend)
        db = nullptr;
    int teSelecteren = 1;
    if (db != nullptr) {
        // Every selected pair goes from the disk at once.
        ClsBewerkingsblok blok(*db);
        // Paren does not change during the loop, so the row numbers stay valid. Going from the
        // bottom up leaves the topmost removed row in teSelecteren: with rows 3 and 5 selected it
        // ends at 3.
        for (int r = Grid->rowCount() - 1; r >= 1; --r) {
            // The range test comes first, since the blank row of an empty list can be selected
            // too.
            if (size_t(r) > Paren.size() || !Grid->selectionModel()->isRowSelected(r, QModelIndex()))
                continue;
            ClsKoppelingRecord k;
            k.Persoon1Id = Paren[size_t(r - 1)].Id1;
            k.Persoon2Id = Paren[size_t(r - 1)].Id2;
            k.KoppelingRol = int16_t(NsKoppelingrollen::GeenDubbel);
            db->verwijderKoppeling(k, false);
            teSelecteren = r;
        }
        static_cast<void>(blok.voltooi());   // a failure is logged and leaves the list as it was
    }
    Ververs();
    Grid->clearSelection();
    // The selection lands on the row that moved up into the gap. When the last of five pairs is
    // removed, row 5 no longer exists and row 4 is taken.
    Grid->selectRow(teSelecteren < Grid->rowCount() ? teSelecteren : Grid->rowCount() - 1);
}

void TFrmUitsluitenDubbelen::ButLijstClick()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db == nullptr || !db->isGeopend)
        return;
    // The lambda holds db by reference, so it has to run before this method returns.
    MetPrivacyvraag([&] {
        std::vector<UitgeslotenPaar> paren;
        paren.reserve(Paren.size());
        for (const ClsPersonenPaar& p : Paren)
            paren.push_back({p.Persoon1, p.Persoon2});
        Nsrapporthelper::ExcludedDuplicatesHtml(*db, paren, true, QString());
    });
}

void TFrmUitsluitenDubbelen::Standaardindeling(QObject*)
{
    // The window leaves a maximised or minimised state first, so that the place and size apply to
    // the normal window.
    setWindowState(Qt::WindowNoState);
    move(80, 160);
    resize(600, 600);
}

void TFrmUitsluitenDubbelen::showEvent(QShowEvent* gebeurtenis)
{
    // Composed at each show, so that the current language and suffix are used.
    setWindowTitle(Vertaal(u"Uitgesloten van controle op dubbelen"_s) + Nskestrum::CaptionSuffix);
    VerzamelGrids(this);
    KleurGrids();
    LijstVullen();
    ClsVensterFrame::showEvent(gebeurtenis);
}

void TFrmUitsluitenDubbelen::changeEvent(QEvent* gebeurtenis)
{
    // The event comes on losing the front as well; only gaining it reads the list again.
    if (gebeurtenis->type() == QEvent::ActivationChange && isActiveWindow()) {
        HoudOpScherm();
        Ververs();
    }
    ClsVensterFrame::changeEvent(gebeurtenis);
}

void TFrmUitsluitenDubbelen::resizeEvent(QResizeEvent* gebeurtenis)
{
    ClsVensterFrame::resizeEvent(gebeurtenis);
    // Both columns get an equal share with 20 pixels left over: a viewport of 620 gives two
    // columns of 300.
    const int breedte = Grid->viewport()->width() / 2 - 10;
    Grid->zetKolombreedte(0, breedte);
    Grid->zetKolombreedte(1, breedte);
}

void TFrmUitsluitenDubbelen::keyPressEvent(QKeyEvent* gebeurtenis)
{
    if (gebeurtenis->key() == Qt::Key_F9)
        VensterNaarVoren(Vensterlijst);
    // F9 is passed on to the base class like every other key.
    ClsVensterFrame::keyPressEvent(gebeurtenis);
}
