/*
 * Scans the material folder and shows the files that Lijst gathers, as paths relative to that
 * folder. Fill wipes Lijst, collects the linked files, scans, sorts and then shows the first row.
 * Lijst.Files is both the data and the order of the rows: grid row r shows entry r - 1. Resort and
 * CompareFiles must rank files alike, since the search splits the sorted list with CompareFiles.
 */
#include "ui/lists/TCmpNietGekoppeldMateriaallijst.h"

#include "database/ClsDatabase.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "reports/Nsrapporthelper.h"
#include "settings/Lijstindelingen.h"
#include "store/ClsMateriaalRecord.h"
#include "ui/base/Nsstyle.h"
#include "ui/lists/NsMateriaallijsten.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;
namespace M = NsMateriaallijsten;
using Nsprogrammasettings::UnlinkedListColumnOrder;
using Nsprogrammasettings::UnlinkedListColumnSort;
using Nsprogrammasettings::UnlinkedListColumnVWidth;
using Nsprogrammasettings::UnlinkedListColumnWidth;

namespace {

// The position is the kind number, so this order must match the kinds stored in the column tables.
// Other numbers give an empty text.
QString titel(int soort)
{
    static constexpr const char16_t* titels[] = {u"Pad", u"Naam", u"Type", u"Grootte"};
    return soort >= 0 && soort < 4 ? Vertaal(QString::fromUtf16(titels[soort])) : QString();
}

// Keeps the closing separator: "fotos\jan.jpg" gives "fotos\", and a file directly in the material
// folder gives an empty text.
QString mapDeel(const QString& pad)
{
    return pad.left(pad.size() - ClsMateriaalRecord::Bestandsnaam(pad).size());
}

// Lower case, so that the same extension in capitals shows as the same type.
QString typeDeel(const QString& pad)
{
    return ClsNietGekoppeldMateriaal::KleineLetters(ClsMateriaalRecord::Extensie(pad));
}

} // namespace

TCmpNietGekoppeldMateriaallijst::TCmpNietGekoppeldMateriaallijst(QWidget* eigenaar, bool enkeleSelectie)
    : TCmpMateriaallijstbasis(eigenaar, enkeleSelectie,
                              {Aantal, UnlinkedListColumnOrder.data(), UnlinkedListColumnVWidth.data(),
                               UnlinkedListColumnWidth.data(), UnlinkedListColumnSort.data(),
                               &Nsprogrammasettings::UnlinkedListSortLock, &Nsprogrammasettings::ReadUnlinkedMaterialList},
                              {u"NietGekoppeldMateriaallijst"_s, u"ButLijstNietGekoppeld"_s, u"ButLockNietGekoppeld"_s,
                               u"Selecteer alle bestanden"_s, u"Overzicht van geselecteerde bestanden"_s, titel})
{
    ButLijstNietGekoppeld = m_lijstknop;
    ButLockNietGekoppeld = m_slotknop;

    ZetCelwaarden([this] { return size_t(Lijst.Files.size()); },
                  [this](int soort, size_t rij) { return Celwaarde(soort, Lijst.Files[qsizetype(rij)]); });
    Grid->zetKoptekstfunctie([this](int kolom) { return HeaderText(true, kolom); });
    // Follows the current row, also when it changes by keyboard; row 0 is the header and shows
    // nothing.
    connect(Grid, &ClsLijstGrid::selectieVeranderd, this, [this] {
        if (Grid->huidigeRij() > 0)
            ShowFile(Grid->huidigeRij() - 1);
    });
    Nsstyle::ApplyStyle(eigenaar);
    Rescale();
}

// Without an open tree there is no folder to put in front, and the path is normalised as it
// stands.
QString TCmpNietGekoppeldMateriaallijst::bestandOpSchijf(const QString& pad) const
{
    ClsDatabase* db = database();
    return NormaliseerPad((db != nullptr ? db->materiaalLokatie() : QString()) + pad);
}

// Counts the sort keys up to the first 0. {2, 4, 0, 0} gives 2, and anything after a 0 would not
// take part.
int TCmpNietGekoppeldMateriaallijst::sleutelAantal() const
{
    int n = 0;
    while (n < Aantal && UnlinkedListColumnSort[size_t(n)] != 0)
        ++n;
    return n;
}

// An empty list still has one blank data row under the header, so 0 files give 2 rows, just as 1
// file does; 5 files give 6. Code that turns a grid row into an index must therefore check it
// against Files.
int TCmpNietGekoppeldMateriaallijst::rijAantal() const
{
    return Lijst.Files.isEmpty() ? 2 : int(Lijst.Files.size()) + 1;
}

QString TCmpNietGekoppeldMateriaallijst::Celwaarde(int soort, const QString& pad) const
{
    switch (soort) {
    case Pad: return mapDeel(pad);
    case Naam: return ClsMateriaalRecord::Bestandsnaam(pad);
    case Type: return typeDeel(pad);
    // Goes to the disk at each call.
    case Grootte: return QString::number(M::Kilobytes(bestandOpSchijf(pad)));
    default: return QString();
    }
}

QString TCmpNietGekoppeldMateriaallijst::HeaderText(bool vet, int kolom) const
{
    if (kolom < 0 || kolom >= Aantal)
        return QString();
    const int soort = UnlinkedListColumnOrder[size_t(kolom)];
    return M::Koptekst(titel(soort) + (soort == Grootte ? u" (kB)"_s : QString()), soort,
                       UnlinkedListColumnSort.data(), Aantal, vet);
}

// ---- Scan and fill

void TCmpNietGekoppeldMateriaallijst::CollectLinkedFiles()
{
    if (ClsDatabase* db = database())
        Lijst.CollectLinkedFiles(*db);
}

void TCmpNietGekoppeldMateriaallijst::ScanFolder(const QString& map)
{
    Lijst.ScanFolder(map);
    Grid->zetRijAantal(rijAantal());
    Grid->zetKolomAantal(Aantal);
}

void TCmpNietGekoppeldMateriaallijst::Fill()
{
    // Wipes the old results first, then collects and scans anew, so files added or removed on disk
    // since the last time are taken into account.
    ClsDatabase* db = database();
    Lijst.Wis();
    CollectLinkedFiles();
    QString map = db != nullptr ? db->materiaalLokatie() : QString();
    // The scan gets a folder that ends in a separator: "D:/m" becomes "D:/m/", and one ending in
    // either slash stays as it is. An empty folder is left empty, because adding a slash would
    // turn it into the root of the disk.
    if (!map.isEmpty() && !map.endsWith(u'/') && !map.endsWith(u'\\'))
        map += u'/';
    ScanFolder(map);
    // Sorted before row 1 is selected, so the selected file is the first in the list's order and
    // not the first one scanned.
    Resort();
    Grid->zetRijAantal(rijAantal());
    Grid->wisSelectie();
    Grid->zetHuidigeRij(1);
    Grid->selecteerRijen(1, 1);
    UpdateStatusBar();
    ApplyLayout();
    // The current row is the first: in view, also after a list that was scrolled down.
    Grid->zetBovensteRij(1);
    Grid->ververs();
}

void TCmpNietGekoppeldMateriaallijst::Resort()
{
    // Each file's parts and size are taken once; the comparison then only compares.
    struct Deel {
        QString map, naam, type;
        int64_t kb = 0;
    };
    const qsizetype n = Lijst.Files.size();
    // Sizes come from the disk, so they are read only when size is among the keys. A key is the
    // kind plus 1, hence the comparison with Grootte + 1.
    bool metGrootte = false;
    for (int i = 0; i < sleutelAantal(); ++i)
        metGrootte = metGrootte || UnlinkedListColumnSort[size_t(i)] == Grootte + 1;
    std::vector<Deel> delen(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        const QString& pad = Lijst.Files[i];
        Deel& d = delen[size_t(i)];
        d.naam = ClsMateriaalRecord::Bestandsnaam(pad);
        d.map = pad.left(pad.size() - d.naam.size());
        d.type = typeDeel(pad);
        if (metGrootte)
            d.kb = M::Kilobytes(bestandOpSchijf(pad));
    }
    const int sleutels = sleutelAantal();
    std::vector<qsizetype> volgorde(static_cast<size_t>(n));
    // Sorts row numbers and not the paths, so that delen and Lijst.Files keep the same numbering
    // while the comparison runs.
    std::iota(volgorde.begin(), volgorde.end(), 0);
    std::sort(volgorde.begin(), volgorde.end(), [&](qsizetype x, qsizetype y) {
        const Deel& a = delen[size_t(x)];
        const Deel& b = delen[size_t(y)];
        // The first key on which the two files differ decides; later keys matter only for ties.
        for (int i = 0; i < sleutels; ++i) {
            int r = 0;
            switch (UnlinkedListColumnSort[size_t(i)] - 1) {
            case Pad: r = Nsstringtool::CompareStrings(a.map, b.map, Nsstringtool::IgnoreCase); break;
            case Naam: r = Nsstringtool::CompareStrings(a.naam, b.naam, Nsstringtool::IgnoreCase); break;
            case Type: r = Nsstringtool::CompareStrings(a.type, b.type, Nsstringtool::IgnoreCase); break;
            // Compared and not subtracted, since the difference of two 64-bit sizes may not fit in
            // an int.
            case Grootte: r = a.kb < b.kb ? -1 : (b.kb < a.kb ? 1 : 0); break;
            default: break;
            }
            if (r != 0)
                return r < 0;
        }
        // Files equal on all keys must give false both ways, as std::sort requires. Their order
        // among themselves is not fixed.
        return false;
    });
    QStringList gesorteerd;
    gesorteerd.reserve(n);
    for (const qsizetype i : volgorde)
        gesorteerd.append(Lijst.Files[i]);
    Lijst.Files = std::move(gesorteerd);
}

// The rule of Resort for two loose paths, one of which may be a search key that is no existing
// file. A change to the ranking in one of the two must be made in the other, or FindFirstMatch
// searches a list that is not sorted by its own rule.
bool TCmpNietGekoppeldMateriaallijst::CompareFiles(const QString& a, const QString& b) const
{
    for (int i = 0; i < sleutelAantal(); ++i) {
        const int soort = UnlinkedListColumnSort[size_t(i)] - 1;
        int r = 0;
        if (soort == Grootte) {
            const int64_t ka = M::Kilobytes(bestandOpSchijf(a));
            const int64_t kb = M::Kilobytes(bestandOpSchijf(b));
            r = ka < kb ? -1 : (kb < ka ? 1 : 0);
        } else if (soort >= 0 && soort < Aantal) {
            r = Nsstringtool::CompareStrings(Celwaarde(soort, a), Celwaarde(soort, b), Nsstringtool::IgnoreCase);
        }
        if (r != 0)
            return r < 0;
    }
    return false;
}

// ---- Layout and status

void TCmpNietGekoppeldMateriaallijst::Rescale()
{
    Nsstyle::ApplyStyle(this);
    Herindelen();
    UpdateStatusBar();
}

// Redraws what was found earlier, without a new scan or sort.
void TCmpNietGekoppeldMateriaallijst::RefreshIfOpen()
{
    if (StamboomOpen())
        ApplyLayout();
}

void TCmpNietGekoppeldMateriaallijst::UpdateStatusBar()
{
    if (!StamboomOpen())
        return;
    // Counts the files and not the grid rows, which include a blank one when the list is empty.
    StatusBar->zetPaneeltekst(0, M::Bestandentekst(Lijst.Files.size()));
}

// Brings the grid in line with Lijst and the column tables, between beginUpdate and eindUpdate so
// the steps count as one change. It sets no selection; Fill and RestorePosition take care of that
// themselves.
void TCmpNietGekoppeldMateriaallijst::ApplyLayout()
{
    Grid->beginUpdate();
    Grid->zetRijAantal(rijAantal());
    Grid->zetKolomAantal(Aantal);
    for (int i = 0; i < Aantal; ++i)
        Grid->zetKolombreedte(i, UnlinkedListColumnVWidth[size_t(UnlinkedListColumnOrder[size_t(i)])]);
    ZetKnoppen();
    UpdateStatusBar();
    PositionSearchEdits(true);
    RefreshGrid();
    ApplyColumnWidthsAndAlignment();
    Grid->eindUpdate();
}

void TCmpNietGekoppeldMateriaallijst::ApplyColumnWidthsAndAlignment()
{
    ApplyColumnWidths();
    for (int i = 0; i < Aantal; ++i)
        Grid->zetUitlijning(i, UnlinkedListColumnOrder[size_t(i)] == Grootte ? Qt::AlignRight : Qt::AlignLeft);
}

// Takes a 0-based index. The blank row of an empty list gives index 0, which is already out of
// range, so the host hears nothing.
void TCmpNietGekoppeldMateriaallijst::ShowFile(int index)
{
    if (index >= 0 && index < Lijst.Files.size() && ToonNietGekoppeld)
        ToonNietGekoppeld(Lijst.Files[index]);
}

// Remembers the path, because the row number changes with the next sort. The header or the blank
// row gives an empty path, and RestorePosition then selects nothing.
void TCmpNietGekoppeldMateriaallijst::RememberPosition()
{
    const int rij = Grid->huidigeRij();
    m_onthouden = rij >= 1 && rij - 1 < Lijst.Files.size() ? Lijst.Files[rij - 1] : QString();
    m_onthoudenAfstand = rij - Grid->bovensteRij();
}

void TCmpNietGekoppeldMateriaallijst::RestorePosition()
{
    Grid->wisSelectie();
    // An exact search for the path, done in the order that now holds; -1 when the file is no
    // longer listed.
    const qsizetype i = m_onthouden.isEmpty() ? -1 : Lijst.Files.indexOf(m_onthouden);
    ApplyLayout();
    if (i >= 0) {
        const int rij = int(i) + 1;
        Grid->zetHuidigeRij(rij);
        Grid->selecteerRijen(rij, rij);
        // The row at its old distance from the top; a row that moved up nearer the top than
        // that stands below the first row, not at the top with the rows above it hidden.
        Grid->zetBovensteRij(std::max(1, rij - m_onthoudenAfstand));
    }
}

void TCmpNietGekoppeldMateriaallijst::RestoreDefaultColumns()
{
    // Remembered before the sort, while the row still points at the right path; the new defaults
    // must be in place before Resort reads the keys.
    RememberPosition();
    Nsprogrammasettings::DefaultUnlinkedMaterialListColumns();
    Resort();
    RestorePosition();
    ApplyColumnWidthsAndAlignment();
}

// ---- Search

int TCmpNietGekoppeldMateriaallijst::FindFirstMatch(const std::vector<QLineEdit*>& edits)
{
    // Puts folder, name and type together into one path and looks up where it would stand in the
    // list. A size works differently: it is compared with the rows directly, and a hit ends the
    // search whatever the other fields say.
    QString map, naam, type;
    for (QLineEdit* edit : edits) {
        const int tag = edit->property("Tag").toInt();
        const int soort = tag >= 0 && tag < Aantal ? UnlinkedListColumnSort[size_t(tag)] - 1 : -1;
        const QString t = edit->text();
        switch (soort) {
        case Pad: map = t; break;
        case Naam: naam = t; break;
        case Type: type = t; break;
        case Grootte: {
            if (t.isEmpty())
                break;
            bool getal = false;
            const qlonglong n = t.toLongLong(&getal);
            if (!getal) {
                ShowError(Vertaal(u"Alleen cijfers zijn toegestaan."_s));
                break;
            }
            // The first row of at least the typed size. If all files are smaller, the search goes
            // on with the other fields.
            for (qsizetype i = 0; i < Lijst.Files.size(); ++i)
                if (M::Kilobytes(bestandOpSchijf(Lijst.Files[i])) >= n)
                    return int(i);
            break;
        }
        default: break;
        }
    }
    if (!map.isEmpty()) {
        // A typed beginning of a folder stands for the whole folder.
        const auto it = std::lower_bound(Lijst.Folders.cbegin(), Lijst.Folders.cend(), map);
        if (it != Lijst.Folders.cend())
            map = *it;
    }
    // A file directly in the material folder has no folder part, so no "\" before its name.
    const QString sleutel = map.isEmpty() ? naam + type : map + u'\\' + naam + type;
    // The files that come before the key form the front part of the sorted list, and the search
    // finds where that part ends.
    const auto it = std::partition_point(Lijst.Files.cbegin(), Lijst.Files.cend(),
                                         [&](const QString& f) { return CompareFiles(f, sleutel); });
    // Two less than the row count is the last index: 5 files make 6 grid rows, so a key after all
    // files gives 4. An empty list has 2 rows and gives 0, its blank row.
    return std::min(int(it - Lijst.Files.cbegin()), Grid->rijAantal() - 2);
}

// ---- Commands

void TCmpNietGekoppeldMateriaallijst::ButLijstNietGekoppeldClick()
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return;
    QStringList namen;
    // The blank row of an empty list can be selected as well; the range test keeps it out of the
    // report.
    for (const int rij : Grid->geselecteerdeRijen())
        if (rij >= 1 && rij - 1 < Lijst.Files.size() && !Lijst.Files[rij - 1].isEmpty())
            namen.append(Lijst.Files[rij - 1]);
    if (namen.isEmpty()) {
        // An overview of nothing says why rather than showing an empty page.
        ShowInformation(Vertaal(u"Er is geen materiaal geselecteerd. Selecteer eerst een of meer rijen in de lijst."_s));
        return;
    }
    Nsrapporthelper::UnlinkedMaterialHtml(*db, namen, true, QString());
}

void TCmpNietGekoppeldMateriaallijst::SelectAllClick()
{
    Grid->selecteerRijen(1, Grid->rijAantal() - 1);
    // With many rows selected the host still shows one file, the first; an empty list shows none.
    ShowFile(0);
}
