#pragma once
// The one way to make a tree's working folder and take its session lock, before anything
// else is written there: the open, a new tree, an import into a new tree, a conversion.

#include "database/ClsStamboomslot.h"

#include <QString>

enum class Werkmapslot { Genomen, InGebruik, Schijffout };

// Makes the folder where there is none and takes its lock in slot. A session closing the
// tree holds its lock until its folder is gone, so the folder made here may go before the
// take: it is made again, each time after another session's close, so a few times suffice.
// fout: the error of the call that failed (a failing make is logged); weigerendeMap, where
// given: the folder that call wrote in, the working folder's own folder for its make and the
// working folder for its lock, to be named in the refusal.
Werkmapslot MaakWerkmapEnNeemSlot(ClsStamboomslot& slot, const QString& werkmap, int& fout,
                                  QString* weigerendeMap = nullptr);

// The one take before a tree file is written over or made (a save-as, a new tree, an import
// into a new tree, a restore): the lock of that tree's working folder, as above. A target
// another session holds is InGebruik, with nothing written.
Werkmapslot NeemSlotVoorStamboombestand(ClsStamboomslot& slot, const QString& stamboompad, int& fout,
                                        QString* weigerendeMap = nullptr);

// Under that lock, once the target is to be replaced: what the tree there left, a killed
// session's files in its working folder and its edits set aside, is kept under names of the
// replaced tree ("_vervangen_"), said once, and never offered at an open. The folder is then
// made anew with its lock taken again (InGebruik when another session took it between). A
// broken-off import's folder, which holds no one's work, is left to the caller.
Werkmapslot BewaarRestenVanVervangenStamboom(ClsStamboomslot& slot, const QString& stamboompad, int& fout,
                                             QString* weigerendeMap = nullptr);
// Gives a folder that held the replaced tree's files (moved out of the way by a command that
// replaced it) a name of the replaced tree beside its working folder; the new name, or empty
// when it stays where it is (logged).
QString BewaarAlsVervangen(const QString& map, const QString& werkmap);
// Says where what a replaced tree left is kept (nothing when the list is empty).
void MeldRestenVanVervangenStamboom(const QString& stamboompad, const QStringList& bewaard);

// Removes everything in a working folder but its lock's file, which the caller removes last,
// while its lock still holds: until then no other session takes the folder.
void LeegWerkmapBuitenSlot(const QString& werkmap);
// Removes a working folder whose lock the caller holds: the rest first, the lock's file last.
void VerwijderWerkmapSlotLaatst(const QString& werkmap);

// Removes a working folder that no session holds, under its lock, the lock's file last:
// a session that opens the tree meanwhile is refused, or takes the folder after, whole. A
// folder a session holds stays (false), as does a path that is no working folder.
bool VerwijderWerkmapOnderSlot(const QString& werkmap);
