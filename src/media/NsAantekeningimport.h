#pragma once
// Replacing the free notes of the open tree by those of another tree file: its notes text
// table ("_aa") and notes-tree file ("_at"). The other tree is unpacked into a private
// temporary folder by the container's own unpacker, which writes only the tree's component
// files; the open tree's two files are replaced both or neither: copied beside them under
// temporary names and checked, the old ones set aside, the new ones renamed into place, and
// the old ones put back when a step fails. Only a tree of the current format is taken, as
// its notes files are the ones the open tree reads.
//
// Every failure is shown (ShowError) and leaves the open tree's notes as they were. After
// a replacement the notes text table is read again and marked changed, so that the next save
// packs it; the notes window must then load its tree again.

#include <QString>

class ClsDatabase;

namespace NsAantekeningimport {

// The messages.
QString MeldingNietOvergenomen();
// The private folder could not be made: the cause of the make that failed (errno fout, in
// the folder map) is named.
QString MeldingMapNietTeMaken(int fout, const QString& map);
QString MeldingNietTeOpenen();

// True when both files were replaced.
bool Importeer(ClsDatabase& database, const QString& stamboombestand);

} // namespace NsAantekeningimport
