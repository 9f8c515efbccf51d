#pragma once
// How a typed date becomes a stored date, for every field and dialog that takes one: the
// same reading, the same question and the same messages everywhere.

#include "dates/ClsDatum.h"

#include <QString>
#include <optional>

namespace NsDatuminvoer {

// The date to store for a typed text: an empty date for an empty text, the date itself for
// a text read whole. A text read only in part is stored only when the user agrees to the
// reading (the question defaults to "Nee", which keeps what was there); a text that gives
// no date is refused with a message that says what became of the field. Nothing when the
// date is not to be stored.
enum class Veld {
    Opgeslagen,   // a field of a stored record: what it held stays
    Invoer,       // a dialog that stores nothing until it is confirmed: the text stays to mend
};
std::optional<ClsDatum> LeesGetypt(const QString& tekst, Veld veld, const ClsDatum& stond = {});

} // namespace NsDatuminvoer
