#pragma once
// File > Import GEDCOM and File > Export GEDCOM: the import dialog with the main window's
// hooks (closing the open tree, the recent files, taking over the new tree), and the export
// dialog under the privacy question, with the thread's privacy mode put back on every way
// out.

class ClsStamboomvenster;

namespace NsGedcomCommandos {

// Runs the import dialog; afterwards the window shows the tree that is open, from its first
// person.
void GedcomImporteren(ClsStamboomvenster& venster);
// Asks about the privacy filter and runs the export dialog on every person of the open tree.
void GedcomExporteren(ClsStamboomvenster& venster);

} // namespace NsGedcomCommandos
