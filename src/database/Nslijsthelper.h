#pragma once
// The HTML cell texts with which grids and lists show a person, so that a person looks the
// same wherever it is listed. Data texts are escaped; the markup is the grid's own dialect.

#include "database/ClsPersoonKoppeling.h"

#include <QString>
#include <cstdint>

namespace Nslijsthelper {

// The kinship class that picks the person's colour (1 reference person, 2 ancestor,
// 3 descendant, other none).
int32_t MarkColor(const ClsPersoonRecord& persoon);
// The opening colour tag of the person.
QString FontColor(const ClsPersoonRecord& persoon);
// The state icons after a person's name and, when asked, the online-match box.
QString PersonLine(const ClsPersoonRecord& persoon, bool metOnlineBox);
// The certainty icon of a link and the sex icon of the linked person.
QString RelationCell(const ClsPersoonRecord& persoon, const ClsPersoonKoppeling& koppeling);
// The cell of a linked person in the link grids of a person's window. soort 2 and 3 are
// the parent and child lists; afbeelding -1 for no leading picture.
QString PersonCell(const ClsPersoonRecord& getoond, const ClsPersoonRecord& gekoppeld,
                   const ClsPersoonKoppeling& koppeling, int soort, const QString& extra, int afbeelding);

} // namespace Nslijsthelper
