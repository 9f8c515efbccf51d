#pragma once
// The points where a table changes its way to the disk, in one place: each is a number of
// bytes beside a file of `bestand` bytes, with the floor below which the rule does not pay
// (a small file is cheap to write whole, and the bound must not fall to a few records).

#include <algorithm>
#include <cstdint>

namespace NsOpslaggrenzen {

// A data table's copy in memory mode that changed more than this holds the file whole: a
// slot kept apart costs more than its bytes, and the save writes such a table whole anyway.
constexpr uint64_t kopieGaatHeel(uint64_t bestand)
{
    return std::max<uint64_t>(uint64_t(1) << 20, bestand / 8);
}

// A data table's changed bytes beyond this go into a reeks as the whole file, not as a side
// file of changed runs: past a sixteenth of the file the whole write costs little more.
constexpr uint64_t zijbestandWijkt(uint64_t bestand)
{
    return std::max<uint64_t>(64 * 1024, bestand / 16);
}

// A journal of an index or list table in direct mode takes entries up to this; the next
// change writes the table whole. Past a sixteenth of the table a fold-in costs less than the
// journal would at the next open; growing with the table, it keeps the cost of an edit, the
// fold-ins included, constant.
constexpr uint64_t journaalVol(uint64_t tabel)
{
    return std::max<uint64_t>(uint64_t(1) << 20, tabel / 16);
}

// A save keeps a journal up to this and folds in a larger one. A list table folds its journal
// in place, writing only the records that changed, into the table file and the tree file
// each: its journal is kept to a size that does not grow with the table, and a small one, so
// that the save that folds it in writes a few hundred records and costs a few saves, not a
// few hundred (a sixteenth of the smallest journalVol, which the commands between two saves
// still find room in). An index table writes itself whole to fold in (an insertion shifts
// all that follows): its journal is kept while it is small beside the table, or small at all.
constexpr uint64_t LijstjournaalBlijft = journaalVol(0) / 16;
// A list's fold-in costs the system per page it writes in place, in the table file and again
// in the tree file, however few bytes of the page change. A journal of small records in a
// large table, where no two share a page, would write three times the pages of one in a
// table a tenth its size; so a save also folds one in whose fold-in would write more pages
// than this, about what a journal of LijstjournaalBlijft of the largest records writes.
constexpr uint64_t Paginagrootte = 4096;
constexpr uint64_t LijstinvoegingPaginas = 1024;
constexpr uint64_t journaalBlijft(uint64_t tabel, bool voegtInOpPlaats)
{
    return voegtInOpPlaats ? LijstjournaalBlijft : std::max<uint64_t>(64 * 1024, tabel / 8);
}

}
