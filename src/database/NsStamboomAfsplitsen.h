#pragma once
// Writing a selection of persons of the open tree as a new tree: the persons, their facts,
// material and links among them, and the relations of those links, each text reference
// translated into the new tree's own text tables. The open tree stays open and unchanged;
// the new tree is made, written, saved and closed again.
//
// The open tree's properties are process-wide and the new tree takes them over while it
// is made; they are given back, and the suspension of the group updates is lifted, on every
// way out, a failure or an exception included.

#include "store/ClsPersoonRecord.h"

#include <QString>
#include <cstdint>
#include <vector>

class ClsBestandMetTekstrecords;
class ClsDatabase;

namespace NsStamboomAfsplitsen {

// The id in naar of the text that id has in van (added when missing), with the text's
// redirect carried over one level; 0 for 0 and for an unknown id.
uint32_t TekstIdOverzetten(uint32_t id, const ClsBestandMetTekstrecords& van, ClsBestandMetTekstrecords& naar);

// Writes the selected persons of open as the new tree doel (a full path ending in
// ".kstf"). Material is copied only when materiaalmap is given and exists or can be made;
// a material path that is absolute or leaves its folder keeps its record but its file is
// not copied (logged). A person the privacy filter hides is left out, and so is every
// link to them. The selection is sorted by id.
struct Afsplitsing {
    bool bewaard = false;   // the new tree was saved
    // The error of the file call that failed, taken where it failed (0: no file call failed).
    int fout = 0;
    // The failure was told already, with its cause, by the step that met it (the new tree's
    // make, its open or its save); the caller tells only the others.
    bool gemeld = false;
};
Afsplitsing StamboomAfsplitsen(ClsDatabase& open, const QString& doel, const QString& materiaalmap,
                               std::vector<ClsPersoonRecord>& selectie);

} // namespace NsStamboomAfsplitsen
