/*
 * Derives both values from one setting: a MinimalSimilarity of 80 gives a tolerance of 2 years and
 * a one-sided score of 0.2.
 */
#include "checks/PersoonVergelijkInstellingen.h"

#include "settings/ClsControleSchakelaars.h"

PersoonVergelijkInstellingen::PersoonVergelijkInstellingen()
    : JaarTolerantie(10 - Nsprogrammasettings::Check.MinimalSimilarity / 10),
      EenzijdigeScore(1.0 + Nsprogrammasettings::Check.MinimalSimilarity * -0.01)
{
}

ClsDatum PersoonVergelijkInstellingen::vandaag() const
{
    if (Vandaag)
        return *Vandaag;
    ClsDatum d;
    d.Vandaag();
    return d;
}
