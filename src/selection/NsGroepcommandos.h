#pragma once
// What the group commands do to the tree, without windows: recomputing a group from its
// rules, running field rules over every person, storing what person-scope rules selected,
// copying groups and storing a group's name and rules.
//
// Each command that stores several records does so in one block (ClsBewerkingsblok): in
// direct mode its changes reach the disk together at its end, or none of them. Every
// store call is tested. A failure is said (ShowError, which logs) and leaves no join and
// no rule under a group that is not stored: members and rules are only stored under the
// id the store gave the group. A group whose members may be out of date keeps its
// recompute mark (bit 0 of its flags): the mark is set before the members go and cleared
// only after a recompute that went through.

#include "selection/ClsPersoonsbereik.h"
#include "store/ClsConditieRecord.h"
#include "store/ClsGroepRecord.h"

#include <QString>
#include <cstdint>
#include <vector>

class ClsDatabase;
class ClsSelectie;
class QObject;

namespace NsGroepcommandos {

// Recomputes the group: marks it, empties it, runs its rules (the person-scope run for a
// group composed from persons, the field rules over every person otherwise) and clears the
// mark when all went through. False when it did not (the mark stays set).
bool HerberekenGroep(ClsDatabase& database, uint32_t groepId, QObject* eigenaar);

// The persons that match the selection's field rules become members of the group, in one
// batch; with progress. False when the members could not be stored.
bool VoerSelectieUit(ClsDatabase& database, ClsSelectie& selectie, uint32_t groepId);

// Evaluates the selection's person-scope rules (all, or the person's when persoonId is not
// 0) into one result; false when the run was stopped (the result holds what was found).
bool VoerPersoonsregelsUit(ClsDatabase& database, ClsSelectie& selectie, int32_t persoonId,
                           ClsPersoonsbereikVoortgang& voortgang, SelectieResultaat& resultaat);

// Adds the persons of the result that are in the tree to the members of the group; a
// group that is not stored is added first and groepId becomes its id. False (shown) when
// the group or the members could not be stored; no join is then stored for a group that
// is not there.
bool BewaarGroepselectie(ClsDatabase& database, uint32_t& groepId, const SelectieResultaat& resultaat);

// The whole run of the person-scope rules of a selection as one block of edits
// (ClsBewerkingsblok): evaluate, store, made durable once. False when stopped or not stored.
bool VoerUitEnBewaar(ClsDatabase& database, ClsSelectie& selectie, int32_t persoonId,
                     ClsPersoonsbereikVoortgang& voortgang);

// A copy of the group named "Kopie van <name>" with copies of its rules, recomputed; the
// new id, or 0 (shown) when the copy could not be stored whole (nothing of it stays).
uint32_t KopieerGroep(ClsDatabase& database, const ClsGroepRecord& groep, QObject* eigenaar);

// Stores a group's name and, when rulesGewijzigd, its rules: for a new group (groep.Id 0)
// the group is added (kind 1) and groep gets its id; for a stored one the new rules are
// added before the old ones go, so a failure loses none. False (shown) on a failure; a new
// group is then not left behind.
bool BewaarEigenschappen(ClsDatabase& database, ClsGroepRecord& groep, const QString& naam,
                         const std::vector<ClsConditieRecord>& regels, bool regelsGewijzigd);

// A new group composed from persons (kind 2) under the name; false (shown) when it could
// not be stored.
bool MaakSamengesteldeGroep(ClsDatabase& database, const QString& naam, ClsGroepRecord& groep);

} // namespace NsGroepcommandos
