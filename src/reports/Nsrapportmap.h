#pragma once
// The job folders of reports: each run gets a fresh numbered folder below the report
// output folder, made exclusively so that two program instances never share one, and
// removed again only when it lies strictly inside that folder.

#include <QString>

namespace Nsrapportmap {

// Makes basis (with missing parents) and a new folder in it named by the next 64-bit
// unique number, skipping numbers that already exist. Gives the folder with a trailing
// "/"; throws std::runtime_error when no folder can be made.
QString MaakJobmap(const QString& basis);

// Whether map lies strictly below basis (never basis itself), by the cleaned paths;
// ".." components are resolved first, so they cannot lead out.
bool LigtStriktBinnen(const QString& map, const QString& basis);

// Removes map with everything in it without following symbolic links (a link is removed,
// not its target). Refuses, and logs, a map that is not strictly inside basis or that is
// itself a link. True when the folder is gone.
bool VerwijderJobmap(const QString& map, const QString& basis);

} // namespace Nsrapportmap
