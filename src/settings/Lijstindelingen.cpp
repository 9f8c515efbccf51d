/*
 * Moves the column orders, widths, sort keys and window positions between the layout file and
 * ClsLayout. One bezoek function describes each group, and the direction held by ClsIniVelden
 * decides whether that description reads or writes, so both directions use the same keys. Checks
 * that replace an unusable table run on reading only. Reading goes through a flag per group, so a
 * later read leaves the values in memory alone. The overloads without a layout work on the shared
 * Layout and have a group read before it is written or sorted by.
 */
#include "settings/Lijstindelingen.h"

#include "settings/ClsIniVelden.h"
#include "settings/Nsprogrammasettings.h"
#include "util/Nskestrum.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace Nsprogrammasettings {

namespace {

constexpr int32_t Max = std::numeric_limits<int32_t>::max();

// The default tables of one list with N column kinds. order holds a kind per position, the widths
// are indexed by kind, and sort holds kind + 1 per position. An initialiser shorter than N leaves
// the rest 0, so {4} means key 4 followed by zeros.
template <std::size_t N>
struct Kolomstandaard {
    std::array<int32_t, N> order;
    std::array<int32_t, N> vwidth;
    std::array<int32_t, N> width;
    std::array<int32_t, N> sort;
};

// Kind 0 starts with a vwidth of 0 but keeps 85 in width, so the two tables are not
// interchangeable. The order puts kind 3 first, and sort key 4 names that same kind 3.
constexpr Kolomstandaard<9> MateriaalStandaard = {
    {3, 4, 2, 1, 5, 6, 0, 7, 8},
    {0, 65, 125, 130, 115, 80, 95, 80, 80},
    {85, 65, 125, 130, 115, 80, 95, 80, 80},
    {4},
};

constexpr Kolomstandaard<4> NietGekoppeldStandaard = {
    {0, 1, 2, 3},
    {85, 65, 125, 125},
    {85, 65, 125, 125},
    {1, 2},
};

constexpr int MatchKolom = 18;

// Built at each call instead of being a constant, because the width of kind 18 depends on the
// online mode at that moment. The zeros at index 18 in both width tables are placeholders that are
// overwritten before the return.
Kolomstandaard<21> personenStandaard()
{
    Kolomstandaard<21> standaard = {
        {13, 18, 15, 12, 11, 0, 17, 1, 2, 3, 4, 5, 16, 6, 7, 8, 9, 10, 14, 19, 20},
        {0, 125, 125, 0, 70, 110, 0, 70, 110, 0, 55, 0, 0, 100, 140, 0, 250, 0, 0, 250, 0},
        {55, 125, 125, 75, 70, 110, 60, 70, 110, 60, 55, 25, 100, 100, 140, 70, 250, 75, 0, 250, 75},
        {2, 3},
    };
    standaard.vwidth[MatchKolom] = standaard.width[MatchKolom] = MatchkolomBreedte(Nskestrum::OnlineMode);
    return standaard;
}

// The initialisers are shorter than the 21 entries, so the remaining entries are 0.
constexpr std::array<int32_t, 21> PersonenNietSorteerbaar = {13, 16, 19};
constexpr std::array<int32_t, 21> PersonenNietDoorzoekbaar = {13, 16, 19, 17, 20};

// True when each kind from 0 to N - 1 occurs exactly once. Finding no duplicate among N values
// that all lie in range is enough, since none can then be missing. With N = 4, the order 0,1,1,3
// fails at the second 1.
template <std::size_t N>
bool isPermutatie(const std::array<int32_t, N>& volgorde)
{
    std::array<bool, N> gezien{};
    for (int32_t soort : volgorde) {
        // The range tests must come before the lookup in gezien, which would otherwise be indexed
        // outside its bounds.
        if (soort < 0 || soort >= int32_t(N) || gezien[std::size_t(soort)])
            return false;
        gezien[std::size_t(soort)] = true;
    }
    return true;
}

template <std::size_t N>
QString alsTekst(const std::array<int32_t, N>& tabel)
{
    QStringList delen;
    for (int32_t waarde : tabel)
        delen.append(QString::number(waarde));
    return delen.join(u',');
}

// Order, widths and sort keys of one column model, in the order of the file: ColumnOrder
// by position, the pair ColumnVWidth/ColumnWidth per kind, ColumnSort by position.
template <std::size_t N>
void bezoekKolommen(ClsIniVelden& b, const QString& voorvoegsel, ClsKolomindeling<N>& k,
                    const Kolomstandaard<N>& standaard)
{
    // Entries are read one by one without a range, because only the complete table can show
    // whether the order is usable.
    for (std::size_t i = 0; i < N; ++i)
        b.getal(voorvoegsel + u"ColumnOrder"_s + QString::number(i), k.ColumnOrder[i], standaard.order[i]);
    // One wrong entry rejects the whole table: replacing just that entry by its default could
    // create a duplicate. The message is made before the assignment, so it shows the rejected
    // values.
    if (b.leest() && !isPermutatie(k.ColumnOrder)) {
        NsIniVelden::MeldOngeldig(b.ini(), b.huidigeSectie(), voorvoegsel + u"ColumnOrder0"_s,
                                  u"kolomvolgorde %1 is geen volgorde van alle kolommen, standaardvolgorde gebruikt"_s
                                      .arg(alsTekst(k.ColumnOrder)));
        k.ColumnOrder = standaard.order;
    }
    for (std::size_t i = 0; i < N; ++i) {
        const QString nummer = QString::number(i);
        // Both widths of a kind are handled in one pass, so that the two keys stand side by side
        // in the file. Zero is allowed and a negative value is not.
        b.getal(voorvoegsel + u"ColumnVWidth"_s + nummer, k.ColumnVWidth[i], standaard.vwidth[i], 0, Max);
        b.getal(voorvoegsel + u"ColumnWidth"_s + nummer, k.ColumnWidth[i], standaard.width[i], 0, Max);
    }
    for (std::size_t i = 0; i < N; ++i)
        b.getal(voorvoegsel + u"ColumnSort"_s + QString::number(i), k.ColumnSort[i], standaard.sort[i]);
    if (b.leest()) {
        // Key N is valid, because a key is kind + 1 and 0 stands for no kind. With 21 kinds, key
        // 21 names kind 20 and key 22 rejects the table. Duplicate keys pass this check.
        const bool geldig = std::all_of(k.ColumnSort.begin(), k.ColumnSort.end(),
                                        [](int32_t sleutel) { return sleutel >= 0 && sleutel <= int32_t(N); });
        if (!geldig) {
            NsIniVelden::MeldOngeldig(b.ini(), b.huidigeSectie(), voorvoegsel + u"ColumnSort0"_s,
                                      u"sorteerkolommen %1 buiten 0..%2, standaardsortering gebruikt"_s
                                          .arg(alsTekst(k.ColumnSort))
                                          .arg(N));
            k.ColumnSort = standaard.sort;
        }
    }
}

void bezoekMaterialList(ClsIniVelden& b, ClsKolomindeling<9>& k)
{
    b.sectie(u"MaterialList");
    b.vlag(u"SortLock", k.SortLock, false);
    bezoekKolommen(b, QString(), k, MateriaalStandaard);
    // These two tables are not stored in the file, so reading has to give them their contents.
    if (b.leest())
        k.NotSortable = k.NotSearchable = {};
}

void bezoekUnlinkedList(ClsIniVelden& b, ClsKolomindeling<4>& k)
{
    b.sectie(u"MaterialList");
    b.vlag(u"NietGekoppeldSortLock", k.SortLock, false);
    // This list shares its section with the material list. The prefix keeps them apart: its first
    // order key is NietGekoppeldColumnOrder0, the other one's is ColumnOrder0.
    bezoekKolommen(b, u"NietGekoppeld"_s, k, NietGekoppeldStandaard);
    if (b.leest())
        k.NotSortable = k.NotSearchable = {};
}

void bezoekMaterial(ClsIniVelden& b, ClsMateriaalvenster& s)
{
    b.sectie(u"Material");
    b.getal(u"ScreenTop", s.Top, 30);
    b.getal(u"ScreenLeft", s.Left, 30);
    b.getal(u"ScreenHeight", s.Height, 600);
    b.getal(u"ScreenWidth", s.Width, 600);
    b.getal(u"PanelRT", s.PanelRT, 290);
    b.getal(u"PanelRTT", s.PanelRTT, 203);
    b.getal(u"PanelLeftWidth", s.PanelLeftWidth, 300);
    // The key names are the stored format and differ from the field names here and in the two
    // lines below. Renaming a field is harmless, but renaming a key loses the stored value.
    b.getal(u"PanelNietGekoppeldTopLeftWidth", s.PanelUnlinkedLeftWidth, 300);
    b.getal(u"GrdPersonenColumnWidth1", s.PersonsColumnWidth1, 300);
    b.getal(u"GrdPersonenColumnWidth2", s.PersonsColumnWidth2, 300);
}

void bezoekPersonsList(ClsIniVelden& b, ClsPersonenlijst& s)
{
    // Fixed tables that have no keys in the file; a write leaves them untouched.
    if (b.leest()) {
        s.Kolommen.NotSortable = PersonenNietSorteerbaar;
        s.Kolommen.NotSearchable = PersonenNietDoorzoekbaar;
    }
    b.sectie(u"PersonsList");
    b.getal(u"ScreenTop", s.Top, 20);
    b.getal(u"ScreenLeft", s.Left, 20);
    b.getal(u"ScreenHeight", s.Height, 600);
    b.getal(u"ScreenWidth", s.Width, 600);
    b.vlag(u"LockSort", s.Kolommen.SortLock, false);
    b.getal(u"Sort", s.Sort, 1);
    bezoekKolommen(b, QString(), s.Kolommen, personenStandaard());
}

// Runs the description only while the flag is clear. The flag is set after the visit, so an
// exception leaves it clear and a later call tries again. Once it is set, a call with a different
// path reads nothing either.
void leesEenmaal(const QString& pad, bool& gelezen, const std::function<void(ClsIniVelden&)>& beschrijving)
{
    if (gelezen)
        return;
    BezoekLayout(pad, ClsIniVelden::Richting::Lezen, beschrijving);
    gelezen = true;
}

void schrijf(const QString& pad, const std::function<void(ClsIniVelden&)>& beschrijving)
{
    BezoekLayout(pad, ClsIniVelden::Richting::Schrijven, beschrijving);
}

} // namespace

int32_t MatchkolomBreedte(uint32_t onlineModus)
{
    return onlineModus == 3 ? 0 : 50;
}

void ReadMaterialList(const QString& pad, ClsLayout& layout)
{
    leesEenmaal(pad, layout.MaterialListRead, [&](ClsIniVelden& b) { bezoekMaterialList(b, layout.MaterialList); });
}

void WriteMaterialList(const QString& pad, ClsLayout& layout)
{
    schrijf(pad, [&](ClsIniVelden& b) { bezoekMaterialList(b, layout.MaterialList); });
}

void ReadUnlinkedMaterialList(const QString& pad, ClsLayout& layout)
{
    leesEenmaal(pad, layout.UnlinkedListRead, [&](ClsIniVelden& b) { bezoekUnlinkedList(b, layout.UnlinkedList); });
}

void WriteUnlinkedMaterialList(const QString& pad, ClsLayout& layout)
{
    schrijf(pad, [&](ClsIniVelden& b) { bezoekUnlinkedList(b, layout.UnlinkedList); });
}

void ReadMaterial(const QString& pad, ClsLayout& layout)
{
    leesEenmaal(pad, layout.MaterialRead, [&](ClsIniVelden& b) { bezoekMaterial(b, layout.Material); });
}

void WriteMaterial(const QString& pad, ClsLayout& layout)
{
    schrijf(pad, [&](ClsIniVelden& b) { bezoekMaterial(b, layout.Material); });
}

void ReadPersonsList(const QString& pad, ClsLayout& layout)
{
    leesEenmaal(pad, layout.PersonsListRead, [&](ClsIniVelden& b) { bezoekPersonsList(b, layout.PersonsList); });
}

void WritePersonsList(const QString& pad, ClsLayout& layout)
{
    schrijf(pad, [&](ClsIniVelden& b) { bezoekPersonsList(b, layout.PersonsList); });
}

// Changes the values in memory only; a write has to follow to store them. Sort entries from index
// 2 on, the sort lock and the two fixed tables keep their contents.
void DefaultMaterialListColumns(ClsLayout& layout)
{
    auto& k = layout.MaterialList;
    k.ColumnWidth = MateriaalStandaard.width;
    k.ColumnVWidth = MateriaalStandaard.vwidth;
    k.ColumnOrder = MateriaalStandaard.order;
    k.ColumnSort[0] = 4;
    k.ColumnSort[1] = 0;
}

void DefaultUnlinkedMaterialListColumns(ClsLayout& layout)
{
    // Wider than the widths a reader gives missing keys; kind 3 keeps its widths.
    auto& k = layout.UnlinkedList;
    k.ColumnWidth[0] = k.ColumnVWidth[0] = 125;
    k.ColumnWidth[1] = k.ColumnVWidth[1] = 130;
    k.ColumnWidth[2] = k.ColumnVWidth[2] = 65;
    k.ColumnOrder = NietGekoppeldStandaard.order;
    k.ColumnSort[0] = 1;
    k.ColumnSort[1] = 2;
    k.ColumnSort[2] = 0;
}

// Takes the widths afresh, so the Match column follows the current online mode and not the mode at
// the time of reading. Sort entries after the 0 at index 2 may keep old keys, since
// BuildPersonSortFields stops at that 0.
void DefaultPersonsListColumns(ClsLayout& layout)
{
    auto& k = layout.PersonsList.Kolommen;
    const Kolomstandaard<21> standaard = personenStandaard();
    k.ColumnWidth = standaard.width;
    k.ColumnVWidth = standaard.vwidth;
    k.ColumnOrder = standaard.order;
    k.ColumnSort[0] = 2;
    k.ColumnSort[1] = 3;
    k.ColumnSort[2] = 0;
}

// Translates sort keys to field numbers up to the first key that is 0 or out of range. The default
// keys 2, 3, 0 give PersonColumnField[1] and [2], so the result is 3, 105. Clearing first keeps
// repeated calls from adding the same fields again.
QList<int32_t> BuildPersonSortFields(ClsLayout& layout)
{
    layout.PersonSortFields.clear();
    for (int32_t sleutel : layout.PersonsList.Kolommen.ColumnSort) {
        // The reader lets only 0 to 21 through; the frames may have changed the table since.
        if (sleutel <= 0 || sleutel > int32_t(PersonColumnField.size()))
            break;
        layout.PersonSortFields.append(PersonColumnField[std::size_t(sleutel - 1)]);
    }
    return layout.PersonSortFields;
}

void ReadMaterialList(const QString& pad) { ReadMaterialList(pad, Layout); }
void ReadUnlinkedMaterialList(const QString& pad) { ReadUnlinkedMaterialList(pad, Layout); }
void ReadMaterial(const QString& pad) { ReadMaterial(pad, Layout); }
void ReadPersonsList(const QString& pad) { ReadPersonsList(pad, Layout); }

// The read does nothing when the group was read before. Otherwise it replaces what is in memory,
// so read the group before changing its values, or the change is lost here. The other three
// writers below follow the same rule.
void WriteMaterialList(const QString& pad)
{
    ReadMaterialList(pad);
    WriteMaterialList(pad, Layout);
}

void WriteUnlinkedMaterialList(const QString& pad)
{
    ReadUnlinkedMaterialList(pad);
    WriteUnlinkedMaterialList(pad, Layout);
}

void WriteMaterial(const QString& pad)
{
    ReadMaterial(pad);
    WriteMaterial(pad, Layout);
}

void WritePersonsList(const QString& pad)
{
    ReadPersonsList(pad);
    WritePersonsList(pad, Layout);
}

// These do not set the read flags. Read the group first, because a write after an unread default
// would load the stored values over it.
void DefaultMaterialListColumns() { DefaultMaterialListColumns(Layout); }
void DefaultUnlinkedMaterialListColumns() { DefaultUnlinkedMaterialListColumns(Layout); }
void DefaultPersonsListColumns() { DefaultPersonsListColumns(Layout); }

// After the first read this uses the sort keys in memory, including changes that have not been
// written yet.
QList<int32_t> BuildPersonSortFields(const QString& pad)
{
    ReadPersonsList(pad);
    return BuildPersonSortFields(Layout);
}

} // namespace Nsprogrammasettings
