#pragma once
// Gives the parsed lines and texts of the INDI and FAM records, most of a file, back to the
// system as the second pass of the import reads them: at the end of that pass the file
// would otherwise stand in memory beside the whole new tree.
//
// Each of those records is read once, in file order within its kind. Later reads of a
// record's lines come only through a pointer that a note, a medium, a source or a
// submitter is read through: a record that such a pointer names stays, and so does every
// record of another kind, and a record with a record inside it. The pointers of a family's
// partners and children, of a child's families and of associations only ask the kind of
// the record they name, which its reference entry keeps (ClsGedcomXReference::Tag).
//
// What goes back is the run of records read in a row, in whole pages, a few megabytes at a
// time.
// The first line of a run stays: whoever reads the record before it reads that line to see
// that the record ended.

#include <cstddef>
#include <cstdint>
#include <vector>

class ClsGedcomParser;

class ClsGedcomTeruggave {
public:
    // The records are found in stretches of at least this many lines side by side.
    static constexpr size_t Stukregels = 16384;

    // After the structure check, before anything gives text back: finds the records and
    // which of them may go, fills the kinds of the reference entries and has the references
    // keep their ids' text themselves.
    explicit ClsGedcomTeruggave(ClsGedcomParser& parser, size_t stukregels = Stukregels);

    // The INDI or FAM record that begins at this line has been read whole.
    void Gelezen(int32_t recordregel);
    // Gives back what has been read and not given back yet.
    void GeefTerug();

private:
    enum Stand : uint8_t { Blijft, Open, Klaar };
    // The line after the records before place k.
    int32_t Einde(size_t k) const;

    ClsGedcomParser& m_parser;
    // The first line of every record, in file order, and what is to become of it.
    std::vector<int32_t> m_begin;
    std::vector<Stand> m_stand;
    // Where the search for the next record read begins.
    size_t m_zoek = 0;
    // The run of records read in a row: places [m_van, m_tot); given back up to line
    // m_terug and text m_tekstTerug.
    bool m_rij = false;
    size_t m_van = 0;
    size_t m_tot = 0;
    int32_t m_terug = 0;
    const char16_t* m_tekstTerug = nullptr;
};
