#pragma once
// The texts of a person link for people who look into the data: the one-line description
// that the log gets for every change of a link, and the two lines of the link dump. Every
// number is written as a signed decimal, so an id of 2^31 or more shows as negative.

#include "store/ClsKoppelingRecord.h"

#include <QString>

namespace NsKoppelingTekst {

// "Persoon 1: 5, Persoon 2: 7, RelatieId: 0, Koppelingrol: 1, Koppelingsoort: 0,
// Zekerheid: 0, Volgorde: 0" (the kind before the certainty, unlike the dump).
QString AlsTekst(const ClsKoppelingRecord& koppeling);
// The dump header, the same for every record.
QString FieldNames();
QString FieldValues(const ClsKoppelingRecord& koppeling);

} // namespace NsKoppelingTekst
