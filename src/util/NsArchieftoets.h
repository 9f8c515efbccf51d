#pragma once
// The one test of an archive before anything of it is written (a plug-in package, a backup
// being restored): every entry has a safe name, none is a link or carries a set-uid or
// set-gid bit, the sizes stay within a limit together, and each entry reads through to its
// end (CRC and size). A damaged entry at the end fails here, before the first one is
// written.

#include <QString>
#include <cstdint>

class ClsZipArchief;

namespace NsArchieftoets {

// zip is open for reading; false with the reason, in Dutch and translated. An archive
// without entries fails.
bool ToetsArchief(ClsZipArchief& zip, uint64_t maxUitgepakt, QString& reden);

} // namespace NsArchieftoets
