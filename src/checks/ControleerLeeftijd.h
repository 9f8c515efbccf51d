#pragma once
// The age test: must a person who is not marked deceased and lacks a complete pair of
// birth and death data have died by now? With a birth (or baptism) date the age decides;
// without one, how long ago the traces of the life lie (a relation, a fact, a witnessed
// event, four generations of descendants, the birth of a child, a partner or a parent).
// The first criterion over its limit gives one line; with "Mark" on the person is marked
// deceased in the tree as well. Main thread, or a helper thread that only reads
// (ClsVooruitcontrole below).

#include "checks/PersoonVergelijkInstellingen.h"
#include "store/ClsPersoonRecord.h"

#include <QString>
#include <cstdint>

class ClsDatabase;

// Empty, or one report line ending in CR LF.
QString ControleerLeeftijd(ClsDatabase& db, const PersoonVergelijkInstellingen& instellingen, const ClsPersoonRecord& persoon);

// The report line of a criterion; with "Mark" on the person is written as deceased first.
// The line says "(automatisch gemarkeerd als overleden)", and the log has its line, only
// when that write went through; otherwise (read-only tree, a refused write, or markeren
// false) the line says "(niet gemarkeerd als overleden)" and nothing is logged.
QString MarkeerAlsOverleden(ClsDatabase& db, const PersoonVergelijkInstellingen& instellingen, const ClsPersoonRecord& persoon,
                            const QString& criterium, const QString& getal, bool markeren = true);

// For its scope the calling thread checks ahead of the main thread: a deceased mark that
// the age test would write is not written but counted, and the person is to be checked
// again on the main thread, where the mark is written in turn.
class ClsVooruitcontrole {
public:
    ClsVooruitcontrole();
    ~ClsVooruitcontrole();
    ClsVooruitcontrole(const ClsVooruitcontrole&) = delete;
    ClsVooruitcontrole& operator=(const ClsVooruitcontrole&) = delete;

    // The marks this thread has left unwritten so far.
    static uint64_t OvergeslagenMarkeringen();
};
