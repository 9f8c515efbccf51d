#pragma once
// Dutch display names of the data fields of persons, relations, facts and linked
// files, by field number (the numbers of the template language's field tokens).

#include <QString>
#include <cstdint>

namespace Nsstringtool {

// The untranslated name; the caller translates it. Empty for a number without a name.
QString FieldName(uint32_t veldnummer);

}
