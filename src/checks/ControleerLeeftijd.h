#pragma once
// The age test: must a person who is not marked deceased and lacks a complete pair of
// birth and death data have died by now? With a birth (or baptism) date the age decides;
// without one, how long ago the traces of the life lie (a relation, a fact, a witnessed
// event, four generations of descendants, the birth of a child, a partner or a parent).
// The first criterion over its limit gives one line; with "Mark" on the person is marked
// deceased in the tree as well. Main thread.

#include "checks/PersoonVergelijkInstellingen.h"
#include "store/ClsPersoonRecord.h"

#include <QString>

// Empty, or one report line ending in CR LF.
QString ControleerLeeftijd(const PersoonVergelijkInstellingen& instellingen, const ClsPersoonRecord& persoon);

// The report line of a criterion; with "Mark" on the person is written as deceased first.
// The line says "(automatisch gemarkeerd als overleden)", and the log has its line, only
// when that write went through; otherwise (read-only tree, a refused write, or markeren
// false) the line says "(niet gemarkeerd als overleden)" and nothing is logged.
QString MarkeerAlsOverleden(const PersoonVergelijkInstellingen& instellingen, const ClsPersoonRecord& persoon,
                            const QString& criterium, const QString& getal, bool markeren = true);
