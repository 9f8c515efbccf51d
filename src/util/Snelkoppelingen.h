#pragma once
// Link files in the template folders. The program's own ".klnk" holds, on its first line
// in the 8-bit code page, a path relative to the folder of the link file. A Windows ".lnk"
// cannot be resolved here: it has no target in this file system.

#include <QString>

// The path that the file stands for: the target of a link, the path itself for any other
// file (and for an empty link file), empty when the file does not exist or a ".lnk" is met.
// Raises std::runtime_error when an existing link file cannot be read.
QString LosSnelkoppelingOp(const QString& pad);
