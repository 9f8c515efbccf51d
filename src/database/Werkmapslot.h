#pragma once
// The one way to make a tree's working folder and take its session lock, before anything
// else is written there: the open, a new tree, an import into a new tree, a conversion.

#include "database/ClsStamboomslot.h"

#include <QString>

enum class Werkmapslot { Genomen, InGebruik, Schijffout };

// Makes the folder where there is none and takes its lock in slot. A session closing the
// tree holds its lock until its folder is gone, so the folder made here may go before the
// take: it is made again, each time after another session's close, so a few times suffice.
// fout: the error of the call that failed (a failing make is logged).
Werkmapslot MaakWerkmapEnNeemSlot(ClsStamboomslot& slot, const QString& werkmap, int& fout);

// Removes everything in a working folder but its lock's file, which the caller removes last,
// while its lock still holds: until then no other session takes the folder.
void LeegWerkmapBuitenSlot(const QString& werkmap);

// Removes a working folder that no session holds, under its lock, the lock's file last:
// a session that opens the tree meanwhile is refused, or takes the folder after, whole. A
// folder a session holds stays (false), as does a path that is no working folder.
bool VerwijderWerkmapOnderSlot(const QString& werkmap);
