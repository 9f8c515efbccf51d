#pragma once
// Where the groups reach the main window and the lists, in one place: the opener of the
// groups window (kind 14), the composition dialog behind Person > Groep and the person
// list's group items, the recompute of the person window's groups tab, the person list's
// overview, the selection dialog of the tree search and what the groups window asks of the
// main window. The program start wires them once the main window exists and takes the
// registry's calls out before it goes.

struct ClsGroepvensterAanroepen;
struct ClsPersonenlijstAanroepen;
class TFrmPersoon;
class TFrmVensters;

namespace ClsGroepkoppelingen {

// lijst, groepvenster: the calls of the person list and of the groups window that the
// program start installs in the registry.
void Installeer(TFrmPersoon& venster, TFrmVensters* vensterlijst, ClsPersonenlijstAanroepen& lijst,
                ClsGroepvensterAanroepen& groepvenster);

} // namespace ClsGroepkoppelingen
