#pragma once
// The test actions and dumps of a template test run that work on the main window or on the
// layers above the templates: save as, clean-up and repair, GEDCOM export and import, and
// the dumps of the calendar, holidays, material, unlinked files, person list, groups, form
// files, life course and relatives. The program start installs it as the registry's
// sjabloontestdienst; the interpreter calls it on the main thread and waits.

#include "platform/ClsDiensten.h"

class TFrmPersoon;

namespace NsSjabloontestdienst {

// The service for the main window; the window outlives the installation.
Sjabloontestdienst Maak(TFrmPersoon& venster);

// The lines of the two text dumps, each ending in CR LF (public for the tests).
QString Levensloopregels(TFrmPersoon& venster);
QString Verwantenregels(TFrmPersoon& venster);

} // namespace NsSjabloontestdienst
