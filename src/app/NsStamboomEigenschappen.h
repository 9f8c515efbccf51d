#pragma once
// Stamboom > Eigenschappen...: the properties of the open tree in their dialog, with the
// window refreshed before (so that the field being edited is committed) and after.

class ClsHoofdvensterToegang;

namespace NsStamboomEigenschappen {

// Nothing without an open tree. The refresh afterwards counts as a change of dates when
// the maximum kinship degree changed.
void ActStamboomEigenschappenExecute(ClsHoofdvensterToegang& venster);

} // namespace NsStamboomEigenschappen
