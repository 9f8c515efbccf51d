#pragma once
// Set while a split-off or GEDCOM export of the groups window runs: the online search
// starts nothing then and drops the answers that come in. Process-wide, main thread.

namespace Nskestrum {

inline bool ExportBezig = false;

} // namespace Nskestrum
