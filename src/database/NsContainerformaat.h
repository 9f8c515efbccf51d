#pragma once
// The layout of a tree container file (".kstf", older trees ".kst"), little-endian, read
// front to back until it ends; no magic number beyond the stamp, no count, no checksum:
//
//   leading record   36 bytes (the Stamboomrecord) when the stamp, the first u32, is
//                    0xB7E4F100 or above; 1956 bytes for a lower stamp (previous format)
//   entry, repeated  u32 name length n (UTF-16 code units), n units of UTF-16LE name
//                    without terminator, u32 file length L, L bytes of contents
//
// In a stored name the placeholder "file" stands for the tree's name, so "Jansen_sp.ksf"
// is stored as "file_sp.ksf" and a renamed container unpacks under its new name.
//
// An entry named "::ruimte" holds no component: it is room left free, so that a save in
// place lets the component before it grow or shrink, and a component that outgrows its room
// leave it, without moving what follows. Its contents mean nothing; an unpack skips it.

#include "util/Stamboomrecord.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <iterator>

namespace NsContainerformaat {

inline constexpr uint32_t HuidigVersiestempel = Stamboomrecord::HuidigVersiestempel;
// The lowest stamp of the previous format; older ones are refused by the opening of a tree.
inline constexpr uint32_t OudsteVorigeVersiestempel = 0xB7E4C800u;
inline constexpr int OudeKopGrootte = 1956;
// A name is held in 260 UTF-16 units with a terminator.
inline constexpr uint32_t MaximaleNaamlengte = 259;
inline constexpr int64_t Kopieerblok = 1 << 20;
inline constexpr char16_t Plaatshouder[] = u"file";
// The stored name of free room; its ':' keeps it apart from every component's file name.
inline constexpr char16_t Ruimtenaam[] = u"::ruimte";
// The head of a free-room entry: the name's length, the name and the contents' length.
inline constexpr uint64_t Ruimtekop = 8 + 2 * (std::size(Ruimtenaam) - 1);

// The free room a save leaves behind a component of lengte bytes, its head included: none
// for a component below a mebibyte (moving it costs little), else a thirty-second of it
// and a page, in whole pages. A component that only grows at its end (a table's journal,
// which every command lengthens) gets half its length and a page: it moves, and is written
// whole, once each time it has grown by half, so that what moving it costs a save stays in
// proportion to what was appended.
constexpr uint64_t RuimteNa(uint64_t lengte, bool groeitAchteraan = false)
{
    constexpr uint64_t Pagina = 4096;
    if (groeitAchteraan)
        return (lengte / 2 + Pagina + Pagina - 1) / Pagina * Pagina;
    if (lengte < (uint64_t(1) << 20))
        return 0;
    return (lengte / 32 + Pagina + Pagina - 1) / Pagina * Pagina;
}

// The size of the header a tree file begins with, by its first word: the layout is
// Stamboomrecord::isHuidigeIndeling's to tell, so a file carrying the wait mark has the
// current record, never the previous header.
constexpr int KopGrootte(uint32_t stempel)
{
    return Stamboomrecord::isHuidigeIndeling(stempel) ? Stamboomrecord::Grootte : OudeKopGrootte;
}

// Takes the fields of a previous-format header into the record: the stamp (offset 0), the
// reserved word (4), the GUID (24), bits 0 and 1 of the flag word (908), the program
// version (916) and the person count (1180). The record's flag bits 2-31 stay as they are.
void LeesOudeKop(const std::array<uint8_t, OudeKopGrootte>& kop, Stamboomrecord& record);

// The file name with the first occurrence of the tree name (case aside) replaced by "file".
QString OpgeslagenNaam(const QString& bestandsnaam, const QString& stamboomnaam);
// The stored name with its first "file" (case aside) replaced by the tree name.
QString HersteldeNaam(const QString& opgeslagen, const QString& stamboomnaam);

// Not empty, not "." or "..", and without "/", "\" or ":".
bool IsGewoneBestandsnaam(const QString& naam);
// What a table's journal adds to the table's file name.
inline constexpr char16_t Journaalachtervoegsel[] = u".journaal";
// Whether a component of this name only grows at its end.
inline bool GroeitAchteraan(QStringView naam)
{
    return naam.endsWith(QStringView(Journaalachtervoegsel));
}

// Whether the name is a component file of the tree: its properties file, one of its 44
// table files, a table file of the previous format that the conversion reads, or the
// journal of a table file (a save keeps a small journal of a large index table, so that an
// insertion or a removal does not shift the rest of that table in the tree file).
bool IsComponentnaam(const QString& naam, const QString& stamboomnaam);

// Whether the bytes are the beginning of a tree container: a stamp of this program's trees
// (older formats' included) and, behind the leading record, the length of a first entry's
// name or nothing at all. Enough bytes for that: BeginVoorHerkenning.
inline constexpr qsizetype BeginVoorHerkenning = OudeKopGrootte + 4;
bool IsContainerbegin(const QByteArray& begin);

// The file name without its folder and last extension (a final "." stays).
QString StamboomBasisnaam(const QString& pad);

} // namespace NsContainerformaat
