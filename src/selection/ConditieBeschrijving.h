#pragma once
// A stored rule in one line of words: the group, field, operator and value of a field
// rule, or the scope and included kin of a person-scope rule. The words pass through
// Vertaal; the Dutch words are the source.

#include "store/ClsConditieRecord.h"

#include <QString>

// "Onbekend" for a record that is neither kind of rule.
QString ConditieBeschrijving(const ClsConditieRecord& conditie);
// The field rule alone.
QString beschrijving(const ClsConditie& conditie);
