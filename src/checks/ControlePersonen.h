#pragma once
// The person consistency check: every rule that the check switches enable and that the
// person's data break, in a fixed order of passes (sex, age, stillbirth, the person's own
// dates and siblings, partners and relations, children, parents, facts, links and media).
// The result is empty for no findings, otherwise the display name and one CR LF ended line
// per finding. The switches are the program-wide "Check" values, the tree the open one.
// Writes nothing itself; the age test may mark the person deceased. Main thread, or a
// helper thread that only reads (ClsVooruitcontrole).

#include "checks/PersoonVergelijkInstellingen.h"

#include <QString>
#include <cstdint>

QString ControleerPersoon(PersoonVergelijkInstellingen& instellingen, uint32_t persoonId);
