#pragma once
// The disk-space rules of restoring and saving a tree: how much room an operation asks
// for, the figure its messages show, and whether two folders lie on one file system.

#include <QString>
#include <cstdint>

namespace NsSchijfruimte {

// The room a tree needs besides itself to be opened: 5 MiB at least.
inline constexpr int64_t MinimaleRuimte = 5242880;

// Twice the bytes, and never less than MinimaleRuimte.
int64_t BenodigdeRuimte(int64_t bytes);
// The needed room in megabytes of 1,048,576 bytes, a whole number, as the messages show it.
QString BenodigdeMegabytes(int64_t bytes);

// Whether both folders lie on the same file system (the device of their nearest existing
// folder); false when either cannot be examined.
bool ZelfdeSchijf(const QString& a, const QString& b);
// The mount point of the file system that holds the folder ("/" when unknown), the place
// the space questions name.
QString Koppelpunt(const QString& map);

} // namespace NsSchijfruimte
