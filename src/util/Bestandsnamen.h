#pragma once
// Tests on file names and files before the program acts on them. None shows or writes
// anything. A path of this system has "/" as its separator and a backslash as a character of
// a name; a path with a drive letter or a network share reads "\" as a separator too. Reserved
// device names are judged, so that a tree stays usable on a system that has them.

#include <QString>

// Whether a path typed by the user is usable as a file name.
bool Bestandsnaamcontrole(const QString& pad);
// Whether a path from a template is relative and cannot leave the folder it is joined
// to: no drive, share or root, no "..", not empty.
bool IsVeiligRelatiefPad(const QString& pad);
// Whether the first application extension of a GIF file is the looping one.
bool IsGeanimeerdeGif(const QString& pad);
// Whether the file is a picture by its extension.
bool AfbeeldingExtensies(const QString& pad);
// Whether the picture can be loaded directly, without a separate decoder.
bool AfbeeldingExtensies2(const QString& pad);
