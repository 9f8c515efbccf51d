#pragma once
// Does date a certainly lie after date b? The one date-order question of the person
// check. It answers true only when the dates as entered leave no doubt: an empty date, an
// unknown year or a tie that the qualifiers do not break is false, so that no rule fires
// on missing data. Not symmetric: a month (or day) unknown on a's side never lies after a
// known one, while one unknown on b's side leaves the qualifiers to decide.

#include "dates/ClsDatum.h"

bool DatumLigtNa(ClsDatum a, ClsDatum b);
