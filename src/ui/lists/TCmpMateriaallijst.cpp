/*
 * Keeps its own sorted copies of the material records and feeds them to a grid that asks for each
 * cell's text when it needs it. Resort copies and orders the records, toonRijen sizes and lays out
 * the grid, and Celwaarde makes the texts from the open tree. The comparator made by the last sort
 * stays in m_volgorde, because RowOfMaterial finds rows by binary search and works only on rows
 * sorted in that same order. Searching and restoring a position both go through RowOfMaterial.
 * Grid rows count from 1 below the header and m_rijen from 0, so the code adds or subtracts 1
 * wherever the two meet.
 */
#include "ui/lists/TCmpMateriaallijst.h"

#include "database/ClsDatabase.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "reports/Nsrapporthelper.h"
#include "settings/Lijstindelingen.h"
#include "store/ClsMateriaalVergelijkRecords.h"
#include "ui/base/Nsstyle.h"
#include "ui/lists/ClsPersonenlijstAanroepen.h"
#include "ui/lists/NsMateriaallijsten.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

using namespace Qt::StringLiterals;
namespace M = NsMateriaallijsten;
using Nsprogrammasettings::MaterialListColumnOrder;
using Nsprogrammasettings::MaterialListColumnSort;
using Nsprogrammasettings::MaterialListColumnVWidth;
using Nsprogrammasettings::MaterialListColumnWidth;

namespace {

// The position in the table is the kind number, so the names must stay in the order of the enum
// Soort. A number outside 0 to 8 gives an empty text. The base class also gets this function, for
// the captions of the column menu.
QString kolomnaam(int soort)
{
    static constexpr const char16_t* namen[] = {u"Materiaalnummer", u"Type", u"Pad", u"Naam", u"Omschrijving",
                                                u"Publiek", u"Bestaand", u"Koppelingen", u"Grootte"};
    return soort >= 0 && soort < 9 ? Vertaal(QString::fromUtf16(namen[soort])) : QString();
}

QString koptitel(int soort)
{
    // The header takes a shorter title for the number column than the menu does.
    if (soort == 0)
        return Vertaal(u"Materiaal#"_s);
    // Kind 8 is Grootte: its unit stands in the header, so the cells hold bare numbers and the
    // menu caption goes without it.
    return kolomnaam(soort) + (soort == 8 ? u" (kB)"_s : QString());
}

// Parses a typed number and reports a failure to the user itself, so callers just skip the field.
// "120" gives true with n = 120; "12a" shows the message and gives false. An empty text fails too,
// which is why the callers test for that first: a search field left blank must not raise an error.
bool getal(const QString& tekst, qlonglong& n)
{
    bool goed = false;
    n = tekst.toLongLong(&goed);
    if (!goed)
        ShowError(Vertaal(u"Alleen cijfers zijn toegestaan."_s));
    return goed;
}

} // namespace

// The base gets pointers into the program-wide settings tables, not copies. A column command
// therefore changes the settings themselves, and the code here that reads MaterialListColumnOrder
// or MaterialListColumnSort sees the change at once.
TCmpMateriaallijst::TCmpMateriaallijst(QWidget* eigenaar, bool enkeleSelectie)
    : TCmpMateriaallijstbasis(eigenaar, enkeleSelectie,
                              {Aantal, MaterialListColumnOrder.data(), MaterialListColumnVWidth.data(),
                               MaterialListColumnWidth.data(), MaterialListColumnSort.data(),
                               &Nsprogrammasettings::MaterialListSortLock, &Nsprogrammasettings::ReadMaterialList},
                              {u"Materiaallijst"_s, u"ButLijst"_s, u"ButLock"_s, u"Selecteer al het materiaal"_s,
                               u"Overzicht van geselecteerd materiaal"_s, kolomnaam})
{
    // Second names for the buttons that the base class made; no new widgets.
    ButLijst = m_lijstknop;
    ButLock = m_slotknop;

    const QPalette systeem = QGuiApplication::palette();
    Grid->zetSelectieKleur(systeem.color(QPalette::Button));
    Grid->zetSelectieTekstkleur(systeem.color(QPalette::ButtonText));
    // The count is 0 while no tree is open, even if m_rijen still holds records of an earlier one,
    // so the cells turn empty instead of looking up texts in a database that is gone.
    ZetCelwaarden([this] { return database() != nullptr ? m_rijen.size() : 0; },
                  [this](int soort, size_t rij) { return Celwaarde(soort, m_rijen[rij]); });
    Grid->zetKoptekstfunctie([this](int kolom) { return HeaderText(kolom); });
    connect(Grid, &ClsLijstGrid::celGeklikt, this, [this](int, int rij) { GrdMateriaalSelectCell(rij); });
    Nsstyle::ApplyStyle(eigenaar);
    Rescale();
}

TCmpMateriaallijst::~TCmpMateriaallijst() = default;

// Joins the material folder of the tree and the stored path, then normalises the result. Gives an
// empty path when no tree is open.
QString TCmpMateriaallijst::bestandOpSchijf(const ClsMateriaalRecord& materiaal) const
{
    ClsDatabase* db = database();
    return db == nullptr ? QString()
                         : NormaliseerPad(db->materiaalLokatie() + db->materiaalteksten.geefTekst(materiaal.PadId));
}

// Builds a comparator from the present sort keys and lets it take in each row. The rows must
// already be in m_rijen, though in no special order; Resort fills them first for that reason.
ClsMateriaalVergelijkRecords TCmpMateriaallijst::volgorde() const
{
    ClsMateriaalVergelijkRecords::Sleutels sleutels{};
    std::copy(MaterialListColumnSort.begin(), MaterialListColumnSort.end(), sleutels.begin());
    ClsMateriaalVergelijkRecords v(sleutels, database());
    for (const ClsMateriaalRecord& m : m_rijen)
        v.neemOp(m);
    return v;
}

// Runs for every cell the grid asks for, and again for each row counted in Zoekstatistiek.
// Bestaand and Grootte go to the file on disk on each call, so they cost more than the kinds that
// come from the tables.
QString TCmpMateriaallijst::Celwaarde(int soort, const ClsMateriaalRecord& m) const
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return QString();
    const QString naam = db->materiaalteksten.geefTekst(m.PadId);
    switch (soort) {
    case Nummer: return QString::number(m.Id);
    case Type: return ClsMateriaalRecord::Extensie(naam).toLower();
    // What is left after taking off the file name, with the closing separator kept:
    // "fotos\jan.jpg" has 13 characters, its name 7, so the first 6 remain, "fotos\".
    case Pad: return naam.left(naam.size() - ClsMateriaalRecord::Bestandsnaam(naam).size());
    case Naam: return ClsMateriaalRecord::Bestandsnaam(naam);
    // Id 0 stands for no description, so it is not looked up.
    case Omschrijving: return m.OmschrijvingId == 0 ? QString() : db->materiaalteksten.geefTekst(m.OmschrijvingId);
    case Publiek: {
        // Three outcomes: 0 shows a dash, 1 a dash with a tick, and any other value a tick alone.
        const int status = db->publicatieStatusMateriaal(m);
        return status == 0 ? u"-"_s : status == 1 ? u"- / \u2713"_s : u"\u2713"_s;
    }
    case Bestaand: return Bestandsdiensten().bestaat(bestandOpSchijf(m)) ? u"\u2713"_s : u"-"_s;
    case Koppelingen: return QString::number(db->aantalMateriaalKoppelingen(m.Id));
    case Grootte: return QString::number(M::Kilobytes(bestandOpSchijf(m)));
    default: return QString();
    }
}

QString TCmpMateriaallijst::HeaderText(int kolom) const
{
    if (kolom < 0 || kolom >= Aantal)
        return QString();
    // From grid position to kind: the user can move columns, so a position says nothing about the
    // content until it has gone through the order table.
    const int soort = MaterialListColumnOrder[size_t(kolom)];
    return M::Koptekst(koptitel(soort), soort, MaterialListColumnSort.data(), Aantal);
}

// ---- Rows

void TCmpMateriaallijst::Resort()
{
    // Emptied before the test for a tree, so that closing the tree leaves an empty list and not
    // the rows of the old one.
    m_rijen.clear();
    ClsDatabase* db = database();
    if (db == nullptr)
        return;
    m_rijen.reserve(db->materialen.aantal());
    db->materialen.voorElk([this](const ClsMateriaalRecord& m) { m_rijen.push_back(m); });
    // Made after the rows are in, since volgorde() reads them, and kept with its database so that
    // RowOfMaterial can compare by the same rules later.
    m_volgorde = volgorde();
    m_volgordeDb = db;
    // The sort yields positions, not records: {2, 0, 1} means that the third record comes first,
    // then the first, then the second. The records are then copied in that order into a new vector
    // that replaces the old one.
    const std::vector<uint32_t> plekken = m_volgorde->Sorteervolgorde(m_rijen);
    std::vector<ClsMateriaalRecord> gesorteerd;
    gesorteerd.reserve(plekken.size());
    for (const uint32_t plek : plekken)
        gesorteerd.push_back(m_rijen[plek]);
    m_rijen = std::move(gesorteerd);
}

// The record need not be in the list: a search passes a made-up key and gets the place where it
// would stand. A caller that wants a grid row adds 1.
int TCmpMateriaallijst::RowOfMaterial(const ClsMateriaalRecord& materiaal) const
{
    if (m_rijen.empty())
        return -1;
    // The order the rows were sorted in, with the file facts taken then (not again for
    // every row); a tree opened since gets its own.
    if (!m_volgorde || m_volgordeDb != database()) {
        m_volgorde = volgorde();
        m_volgordeDb = database();
    }
    // With five rows that all come before the record, lower_bound ends at 5 and the result is cut
    // to 4, the last row, so the index stays valid.
    const auto it = std::lower_bound(m_rijen.begin(), m_rijen.end(), materiaal, *m_volgorde);
    return std::min(int(it - m_rijen.begin()), int(m_rijen.size()) - 1);
}

// The style goes first, because the layouts then measure with the new font.
void TCmpMateriaallijst::Rescale()
{
    Nsstyle::ApplyStyle(this);
    Herindelen();
    UpdateStatusBar();
}

// Panel 0 counts the records in the database, not the rows of m_rijen, so the number is right even
// before the list has been filled.
void TCmpMateriaallijst::UpdateStatusBar()
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return;
    StatusBar->zetPaneeltekst(0, QString());
    StatusBar->zetPaneeltekst(0, M::Bestandentekst(db->materialen.aantal()));
}

// Sorts and shows from scratch but keeps no position; callers that want the same material back in
// view use RememberPosition, Resort and RestorePosition in that order.
void TCmpMateriaallijst::Fill()
{
    Resort();
    toonRijen();
}

void TCmpMateriaallijst::toonRijen()
{
    Grid->beginUpdate();
    // One row more than there are records, for the header: five records give six grid rows, with
    // the data in 1 to 5.
    Grid->zetRijAantal(int(m_rijen.size()) + 1);
    Grid->zetKolomAantal(Aantal);
    ZetKnoppen();
    PositionSearchEdits(true);
    ApplyColumnWidthsAndAlignment();
    Grid->ververs();
    Grid->eindUpdate();
    UpdateStatusBar();
}

void TCmpMateriaallijst::ApplyColumnWidthsAndAlignment()
{
    ApplyColumnWidths();
    for (int i = 0; i < Aantal; ++i) {
        // Alignment goes by kind, so it moves along when a column changes place.
        const int soort = MaterialListColumnOrder[size_t(i)];
        const bool midden = soort == Nummer || soort == Publiek || soort == Bestaand || soort == Koppelingen;
        Grid->zetUitlijning(i, midden ? Qt::AlignHCenter : soort == Grootte ? Qt::AlignRight : Qt::AlignLeft);
    }
}

// ---- Selection and position

void TCmpMateriaallijst::deselecteerAlles()
{
    Grid->wisSelectie();
}

// Takes a grid row, as a click or SelectCurrentMaterial gives it. It makes that row the one
// selected row and then tells the host which material to show.
void TCmpMateriaallijst::GrdMateriaalSelectCell(int rij)
{
    // Row 0 is the header, and a row equal to the size is still valid because rows count from 1.
    // Outside that range the host is told 0, for no material, and the selection stays as it was.
    if (rij <= 0 || size_t(rij) > m_rijen.size()) {
        if (ToonMateriaal)
            ToonMateriaal(0);
        return;
    }
    deselecteerAlles();
    Grid->zetHuidigeRij(rij);
    Grid->selecteerRijen(rij, rij);
    if (ToonMateriaal)
        ToonMateriaal(m_rijen[size_t(rij - 1)].Id);
}

// Stores the material's id and not its row, because the row number loses its meaning once the list
// is sorted again. It has to run before Resort, while grid rows and m_rijen still match.
void TCmpMateriaallijst::RememberPosition()
{
    // The search result in panel 3 belongs to the order that is about to change.
    StatusBar->zetPaneeltekst(3, QString());
    const std::vector<int> gekozen = Grid->geselecteerdeRijen();
    // The first of the selected rows counts, and the current row when nothing is selected.
    const int t = gekozen.empty() ? Grid->huidigeRij() : gekozen.front();
    if (t >= 1 && size_t(t) <= m_rijen.size())
        RememberedMaterialId = int32_t(m_rijen[size_t(t - 1)].Id);
    // Distance to the top visible row: row 12 under top row 10 gives 2. If the material lands in
    // row 20 after sorting, RestorePosition puts row 18 at the top.
    RememberedRowOffset = t - Grid->bovensteRij();
}

void TCmpMateriaallijst::RestorePosition()
{
    deselecteerAlles();
    ClsDatabase* db = database();
    // Every caller has just re-sorted the rows.
    toonRijen();
    // The material may have been removed since, so its id is checked before it is fetched. In that
    // case the rows are shown without a selection.
    if (db == nullptr || RememberedMaterialId == 0 || !db->materialen.bevat(uint32_t(RememberedMaterialId)))
        return;
    const int rij = RowOfMaterial(db->materiaalOpId(uint32_t(RememberedMaterialId))) + 1;
    if (rij < Grid->rijAantal()) {
        Grid->zetHuidigeRij(rij);
        Grid->selecteerRijen(rij, rij);
        // The row at its old distance from the top; a row that moved up nearer the top than
        // that stands below the first row, not at the top with the rows above it hidden.
        Grid->zetBovensteRij(std::max(1, rij - RememberedRowOffset));
    }
}

// Refills the list and selects the material the host shows. Row 1 is the choice when the host
// names none, has set no callback, or names an id the tree does not hold.
void TCmpMateriaallijst::SelectCurrentMaterial()
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return;
    Fill();
    if (m_rijen.empty())
        return;
    int rij = 1;
    const uint32_t huidig = HuidigMateriaal ? HuidigMateriaal() : 0;
    if (huidig != 0 && db->materialen.bevat(huidig))
        rij = RowOfMaterial(db->materiaalOpId(huidig)) + 1;
    GrdMateriaalSelectCell(rij);
    // Leaves up to four rows in view above the selected one: row 10 puts row 6 at the top, while
    // row 3 would give -1 and is raised to 1, the first data row.
    Grid->zetBovensteRij(std::max(rij - 4, 1));
}

// The position is taken first, while the rows still stand in the old order; then the defaults
// replace the sort keys, and the sort has to follow before RestorePosition can find the row by
// them.
void TCmpMateriaallijst::RestoreDefaultColumns()
{
    RememberPosition();
    Nsprogrammasettings::DefaultMaterialListColumns();
    Resort();
    RestorePosition();
    ApplyColumnWidthsAndAlignment();
}

// ---- Search

int TCmpMateriaallijst::FindFirstMatch(const std::vector<QLineEdit*>& edits)
{
    // Turns the search fields into one made-up record and asks RowOfMaterial where it belongs.
    // Kinds that can't be written straight into a record, such as a size or a link count, borrow
    // the ids of the first row that fits.
    ClsDatabase* db = database();
    if (db == nullptr)
        return -1;
    ClsMateriaalRecord sleutel;
    QString typeTekst, naamTekst;
    const auto naamVan = [db](const ClsMateriaalRecord& m) {
        return ClsMateriaalRecord::Bestandsnaam(db->materiaalteksten.geefTekst(m.PadId)).toLower();
    };
    // The first row that matches takes the key's file name and, for the file facts and the
    // link count that the order reads by material, its id.
    const auto eerste = [&](const std::function<bool(const ClsMateriaalRecord&)>& past, bool metId) {
        // Walks the rows in list order and stops at the first match. Without a match the key keeps
        // what earlier fields put in it.
        for (const ClsMateriaalRecord& m : m_rijen) {
            if (past(m)) {
                sleutel.PadId = m.PadId;
                if (metId)
                    sleutel.Id = m.Id;
                return;
            }
        }
    };
    // Tests name and type together, and an empty one lets everything through. With "jp" in a type
    // field and then "jan" in a name field, the second pass looks for a row that meets both.
    const auto naamPast = [&](const ClsMateriaalRecord& m) {
        const QString naam = naamVan(m);
        const QString ext = ClsMateriaalRecord::Extensie(naam).toLower();
        return (naamTekst.isEmpty() || naam.startsWith(naamTekst)) && (typeTekst.isEmpty() || ext.startsWith(typeTekst));
    };
    for (QLineEdit* edit : edits) {
        const int tag = edit->property("Tag").toInt();
        // The tag is a place in the sort keys, and a key holds the kind plus 1 so that 0 can mean
        // unused. Key 4 gives kind 3, Naam; key 0 gives -1, which no case handles.
        const int soort = tag >= 0 && tag < Aantal ? MaterialListColumnSort[size_t(tag)] - 1 : -1;
        const QString t = edit->text();
        qlonglong n = 0;
        switch (soort) {
        case Nummer:
            if (!t.isEmpty() && getal(t, n))
                sleutel.Id = uint32_t(n);
            break;
        case Type:
            typeTekst = t.toLower();
            if (!typeTekst.isEmpty())
                eerste(naamPast, false);
            break;
        case Naam:
            naamTekst = t.toLower();
            if (!naamTekst.isEmpty())
                eerste(naamPast, false);
            break;
        case Pad: sleutel.PadId = db->materiaalteksten.ZoekTekst(t); break;
        case Omschrijving: sleutel.OmschrijvingId = db->materiaalteksten.ZoekTekst(t); break;
        case Publiek: sleutel.Publiek = t.toLower() == u"v"_s ? 1 : 0; break;
        // "v" looks for a file that exists and "-" for one that doesn't. Any other text matches no
        // row and leaves the key alone.
        case Bestaand: {
            const QString k = t.toLower();
            eerste([&](const ClsMateriaalRecord& m) {
                const bool bestaat = Bestandsdiensten().bestaat(bestandOpSchijf(m));
                return (k == u"-"_s && !bestaat) || (k == u"v"_s && bestaat);
            }, true);
            break;
        }
        case Koppelingen:
            if (!t.isEmpty() && getal(t, n))
                eerste([&](const ClsMateriaalRecord& m) { return db->aantalMateriaalKoppelingen(m.Id) == n; }, true);
            break;
        case Grootte:
            // Takes the first row of at least the typed size, so a size that no file has exactly
            // still leads somewhere: 100 stops at a file of 120 kB if that is the first one not
            // smaller.
            if (!t.isEmpty() && getal(t, n))
                eerste([&](const ClsMateriaalRecord& m) { return M::Kilobytes(bestandOpSchijf(m)) >= n; }, true);
            break;
        default: break;
        }
    }
    return RowOfMaterial(sleutel);
}

QString TCmpMateriaallijst::Zoekstatistiek(int rij, int soort, const QString& tekst) const
{
    if (database() == nullptr || rij < 0 || size_t(rij) >= m_rijen.size())
        return QString();
    // Every text begins with an empty one, so an empty field would count all remaining rows.
    if ((soort == Type || soort == Naam) && tekst.isEmpty())
        return QString();
    const ClsMateriaalRecord& gevonden = m_rijen[size_t(rij)];
    const QString getypt = tekst.toLower();
    QString label;
    std::function<bool(const ClsMateriaalRecord&)> past;
    // The texts are those of the columns, so the count agrees with what the rows show.
    const auto zelfdeTekst = [this](int kolomsoort, const QString& waarde) {
        return [this, kolomsoort, waarde](const ClsMateriaalRecord& m) {
            const QString eigen = Celwaarde(kolomsoort, m);
            return !eigen.isEmpty() && Nsstringtool::CompareStrings(eigen, waarde, Nsstringtool::IgnoreCase) == 0;
        };
    };
    // Naam and Type count the rows that begin with what was typed, as the search finds them.
    const auto begintMet = [this, getypt](int kolomsoort) {
        return [this, kolomsoort, getypt](const ClsMateriaalRecord& m) {
            return Celwaarde(kolomsoort, m).toLower().startsWith(getypt);
        };
    };
    switch (soort) {
    case Type:
        label = Vertaal(u"Aantal met type"_s) + u" "_s + tekst;
        past = begintMet(Type);
        break;
    case Naam:
        label = Vertaal(u"Aantal met naam"_s) + u" "_s + tekst;
        past = begintMet(Naam);
        break;
    case Pad:
    case Omschrijving: {
        // The label names the value of the row that was found, not what was typed, since the
        // search may have ended at a neighbouring value.
        const QString waarde = Celwaarde(soort, gevonden);
        label = Vertaal(soort == Pad ? u"Aantal met pad"_s : u"Aantal met omschrijving"_s) + u" "_s + waarde;
        past = zelfdeTekst(soort, waarde);
        break;
    }
    case Publiek:
        if (getypt != u"v"_s && getypt != u"-"_s)
            return QString();
        label = Vertaal(getypt == u"v"_s ? u"Aantal met publiceren wel"_s : u"Aantal met publiceren niet"_s);
        past = [wel = getypt == u"v"_s](const ClsMateriaalRecord& m) { return m.isPubliek() == wel; };
        break;
    default: return QString();
    }
    // Counts one unbroken run from the found row. If rows 3, 4 and 5 match, 6 doesn't and 7 does,
    // the result is 3. The run covers all equal rows from there on when the list is sorted on this
    // kind first.
    qsizetype aantal = 0;
    for (size_t i = size_t(rij); i < m_rijen.size() && past(m_rijen[i]); ++i)
        ++aantal;
    return label + u": "_s + QString::number(aantal);
}

// Reports on the first search field only; the others helped to find the row but do not appear in
// the text.
void TCmpMateriaallijst::ShowSearchStatistics(int rij, const std::vector<QLineEdit*>& edits)
{
    StatusBar->zetPaneeltekst(3, QString());
    if (edits.empty())
        return;
    const int tag = edits.front()->property("Tag").toInt();
    const int soort = tag >= 0 && tag < Aantal ? MaterialListColumnSort[size_t(tag)] - 1 : -1;
    // The text holds what the user typed, and the panel takes HTML, so it is converted first.
    StatusBar->zetPaneeltekst(3, Nsstringtool::TextToHtml(Zoekstatistiek(rij, soort, edits.front()->text())));
}

// Offers completion for descriptions alone, and only if the callback has been set.
void TCmpMateriaallijst::AutoCompleteSearch(QLineEdit* edit, int soort)
{
    ClsDatabase* db = database();
    if (db != nullptr && soort == Omschrijving && PersonenlijstAanroepen().vulAan)
        PersonenlijstAanroepen().vulAan(edit, db->materiaalteksten);
}

// ---- Commands

void TCmpMateriaallijst::ButLijstClick()
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return;
    std::vector<ClsMateriaalRecord> gekozen;
    // Drops the header, rows past the end and records without an id, so the report gets real
    // materials only.
    for (const int rij : Grid->geselecteerdeRijen())
        if (rij >= 1 && size_t(rij) <= m_rijen.size() && m_rijen[size_t(rij - 1)].Id != 0)
            gekozen.push_back(m_rijen[size_t(rij - 1)]);
    if (gekozen.empty()) {
        // An overview of nothing says why rather than showing an empty page.
        ShowInformation(Vertaal(u"Er is geen materiaal geselecteerd. Selecteer eerst een of meer rijen in de lijst."_s));
        return;
    }
    Nsrapporthelper::MaterialListHtml(*db, gekozen, true, QString());
}

void TCmpMateriaallijst::SelectAllClick()
{
    // From row 1 on, to leave the header out; the last row is one less than the row count.
    Grid->selecteerRijen(1, Grid->rijAantal() - 1);
}
