#pragma once
// The person consistency check: every rule that the check switches enable and that the
// person's data break, in a fixed order of passes (sex, age, stillbirth, the person's own
// dates and siblings, partners and relations, children, parents, facts, links and media).
// The result is empty for no findings, otherwise the display name and one CR LF ended line
// per finding. The switches are the program-wide "Check" values; the tree is the one given,
// and a tree not (yet) open gives nothing.
// Writes nothing itself; the age test may mark the person deceased. Main thread, or a
// helper thread that only reads (ClsVooruitcontrole).

#include "checks/PersoonVergelijkInstellingen.h"

#include <QString>
#include <cstdint>

class ClsDatabase;

QString ControleerPersoon(ClsDatabase& db, PersoonVergelijkInstellingen& instellingen, uint32_t persoonId);
