/*
 * Orders entries by the first field that differs; texts equal but for case tie, whatever their
 * time or Getal.
 */
#include "store/ClsDataHistorie.h"

#include "util/Nsstringtool.h"

bool ClsDataHistorieVergelijkId::operator()(const ClsDataHistorie& a, const ClsDataHistorie& b) const
{
    if (a.RecordId != b.RecordId)
        return a.RecordId < b.RecordId;
    if (a.Soort != b.Soort)
        return a.Soort < b.Soort;
    return Nsstringtool::CompareStrings(a.Tekst1, b.Tekst1, Nsstringtool::IgnoreCase) < 0;
}
