/*
 * Compares two rules field by field, reading the options through their accessors so the combine
 * bit stays out, and collates the texts last.
 */
#include "store/ClsConditie.h"

#include "util/Nsstringtool.h"

bool ClsConditie::operator==(const ClsConditie& ander) const
{
    return Rubriek == ander.Rubriek && Veld == ander.Veld && OperatorId == ander.OperatorId
        && TweedeWaarde == ander.TweedeWaarde && Hoofdlettergevoelig() == ander.Hoofdlettergevoelig()
        && HeelWoord() == ander.HeelWoord()
        && Nsstringtool::CompareLocale(Waarde(), ander.Waarde(), Nsstringtool::IgnoreCase) == 0;
}
