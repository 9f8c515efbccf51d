#pragma once
// The layouts of the lists in the layout file: the material list (9 column kinds) and the
// unlinked-material list (4 kinds, keys with the prefix "NietGekoppeld") in section
// MaterialList, the material window in section Material, and the person list (21 kinds)
// in section PersonsList, with the sort fields that the tree database sorts its persons by.
//
// Each group is read once per run. A stored column order that is not a permutation of the
// kinds, a sort key outside the kinds, or a negative width is logged and the default of
// that table used, so that no list indexes outside its tables.

#include "settings/ClsLayout.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace Nsprogrammasettings {

inline bool& MaterialListSortLock = Layout.MaterialList.SortLock;
inline auto& MaterialListColumnOrder = Layout.MaterialList.ColumnOrder;
inline auto& MaterialListColumnVWidth = Layout.MaterialList.ColumnVWidth;
inline auto& MaterialListColumnWidth = Layout.MaterialList.ColumnWidth;
inline auto& MaterialListColumnSort = Layout.MaterialList.ColumnSort;
inline auto& MaterialListNotSortable = Layout.MaterialList.NotSortable;
inline auto& MaterialListNotSearchable = Layout.MaterialList.NotSearchable;
inline bool& MaterialListRead = Layout.MaterialListRead;

inline bool& UnlinkedListSortLock = Layout.UnlinkedList.SortLock;
inline auto& UnlinkedListColumnOrder = Layout.UnlinkedList.ColumnOrder;
inline auto& UnlinkedListColumnVWidth = Layout.UnlinkedList.ColumnVWidth;
inline auto& UnlinkedListColumnWidth = Layout.UnlinkedList.ColumnWidth;
inline auto& UnlinkedListColumnSort = Layout.UnlinkedList.ColumnSort;
inline auto& UnlinkedListNotSortable = Layout.UnlinkedList.NotSortable;
inline auto& UnlinkedListNotSearchable = Layout.UnlinkedList.NotSearchable;
inline bool& UnlinkedListRead = Layout.UnlinkedListRead;

inline int32_t& MaterialWindowTop = Layout.Material.Top;
inline int32_t& MaterialWindowLeft = Layout.Material.Left;
inline int32_t& MaterialWindowHeight = Layout.Material.Height;
inline int32_t& MaterialWindowWidth = Layout.Material.Width;
inline int32_t& MaterialPanelRT = Layout.Material.PanelRT;
inline int32_t& MaterialPanelRTT = Layout.Material.PanelRTT;
inline int32_t& MaterialPanelLeftWidth = Layout.Material.PanelLeftWidth;
inline int32_t& MaterialPanelUnlinkedLeftWidth = Layout.Material.PanelUnlinkedLeftWidth;
inline int32_t& MaterialPersonsColumnWidth1 = Layout.Material.PersonsColumnWidth1;
inline int32_t& MaterialPersonsColumnWidth2 = Layout.Material.PersonsColumnWidth2;
inline bool& MaterialRead = Layout.MaterialRead;

inline int32_t& PersonsListTop = Layout.PersonsList.Top;
inline int32_t& PersonsListLeft = Layout.PersonsList.Left;
inline int32_t& PersonsListHeight = Layout.PersonsList.Height;
inline int32_t& PersonsListWidth = Layout.PersonsList.Width;
inline bool& PersonsListLockSort = Layout.PersonsList.Kolommen.SortLock;
inline int32_t& PersonsListSort = Layout.PersonsList.Sort;
inline auto& PersonsListColumnOrder = Layout.PersonsList.Kolommen.ColumnOrder;
inline auto& PersonsListColumnVWidth = Layout.PersonsList.Kolommen.ColumnVWidth;
inline auto& PersonsListColumnWidth = Layout.PersonsList.Kolommen.ColumnWidth;
inline auto& PersonsListColumnSort = Layout.PersonsList.Kolommen.ColumnSort;
inline auto& PersonsListNotSortable = Layout.PersonsList.Kolommen.NotSortable;
inline auto& PersonsListNotSearchable = Layout.PersonsList.Kolommen.NotSearchable;
inline bool& PersonsListRead = Layout.PersonsListRead;
inline QList<int32_t>& PersonSortFields = Layout.PersonSortFields;

// The sort field of each person-list column kind: the template language's field numbers,
// and negative ones of the person list's own (symbols, to research, changed, generation,
// parents, initials) that the database's person comparison interprets.
inline constexpr std::array<int32_t, 21> PersonColumnField = {
    104, 3, 105, 96, 35, 38, 17, 75, 77, 9, -960, 46, 106, -961, -959, 179, 86, -958, 502, -957, -956,
};

// The width of the Match column (kind 18) for the online mode: 0 when matching is off (3).
int32_t MatchkolomBreedte(uint32_t onlineModus);

void ReadMaterialList(const QString& pad, ClsLayout& layout);
void WriteMaterialList(const QString& pad, ClsLayout& layout);
void ReadUnlinkedMaterialList(const QString& pad, ClsLayout& layout);
void WriteUnlinkedMaterialList(const QString& pad, ClsLayout& layout);
void ReadMaterial(const QString& pad, ClsLayout& layout);
void WriteMaterial(const QString& pad, ClsLayout& layout);
// The defaults of Match (kind 18) follow Nskestrum::OnlineMode at the moment of reading.
void ReadPersonsList(const QString& pad, ClsLayout& layout);
void WritePersonsList(const QString& pad, ClsLayout& layout);

// The "Standaardinstelling" of each list: widths, order and the first sort entries.
void DefaultMaterialListColumns(ClsLayout& layout);
void DefaultUnlinkedMaterialListColumns(ClsLayout& layout);
void DefaultPersonsListColumns(ClsLayout& layout);

// Fills layout.PersonSortFields from the person list's sort keys and returns a copy.
QList<int32_t> BuildPersonSortFields(ClsLayout& layout);

// The same on the process-wide values. A writer first reads its group when this run has
// not read it, so that values never read are not written over the stored ones.
void ReadMaterialList(const QString& pad = QString());
void WriteMaterialList(const QString& pad = QString());
void ReadUnlinkedMaterialList(const QString& pad = QString());
void WriteUnlinkedMaterialList(const QString& pad = QString());
void ReadMaterial(const QString& pad = QString());
void WriteMaterial(const QString& pad = QString());
void ReadPersonsList(const QString& pad = QString());
void WritePersonsList(const QString& pad = QString());
void DefaultMaterialListColumns();
void DefaultUnlinkedMaterialListColumns();
void DefaultPersonsListColumns();
// Reads the person list first when this run has not, so that a tree opened before any
// list exists is still sorted as the user left it.
QList<int32_t> BuildPersonSortFields(const QString& pad = QString());

} // namespace Nsprogrammasettings
