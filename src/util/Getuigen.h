#pragma once
// Dutch names of the two numbers behind a witness link: the role the witness has and
// the event witnessed. Untranslated, with a capital; callers lower-case and translate.

#include <QString>

// 1..10; the empty text for any other number.
QString WitnessRoleName(int nummer);
QString WitnessEventName(int nummer);
