#pragma once
// The lines of a text file, in any encoding the text-file reader takes.

#include <QString>
#include <QStringList>

// Appends one entry per line to lijst, after what it holds. Lines end at a line feed, which
// belongs to no line; a carriage return before it stays (CR LF files give lines ending in
// U+000D). A line feed at the very end gives no empty last line. A line is cut at its first
// U+0000. A missing file appends nothing; the reader's errors reach the caller before any
// line of the file is appended.
void LeesRegelsInLijst(const QString& pad, QStringList& lijst);
