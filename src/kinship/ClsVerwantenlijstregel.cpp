/*
 * Reads one row as text, link role or certainty, and each method first asks whether the primary
 * code has a number. A kinship row answers from the codes in its person record, a link row from
 * its own text and link.
 */
#include "kinship/ClsVerwantenlijstregel.h"

#include "kinship/ClsVerwantschapsbeschrijvingslijst.h"

QString ClsVerwantenlijstregel::Omschrijving(const ClsVerwantenlijstregel& regel, bool altijdVolledig,
                                             bool metToelichting, bool metGraad)
{
    if (!regel.isVerwantschapsregel())
        return regel.tekst;
    const ClsKinCode& code = regel.persoon.verwantschapCode;
    // Without altijdVolledig a row with no second code gets the half wording: code (2, 2) for a
    // man reads "[half] broer".
    const bool volledig = altijdVolledig || regel.persoon.tweedeVerwantschapCode.VoorouderNummer != 0;
    return ClsVerwantschapsbeschrijvingslijst::Instantie().Omschrijving(
        code.VoorouderNummer, code.AfstammelingNummer, regel.persoon.Geslacht, volledig, metToelichting ? 2 : 0,
        metGraad);
}

int16_t ClsVerwantenlijstregel::KoppelingRol(const ClsVerwantenlijstregel& regel)
{
    return regel.isVerwantschapsregel() ? int16_t(0) : regel.koppeling.KoppelingRol;
}

int32_t ClsVerwantenlijstregel::Graad(const ClsVerwantenlijstregel& regel)
{
    return regel.isVerwantschapsregel() ? int32_t(regel.persoon.verwantschapCode.Zekerheid) : regel.koppeling.Zekerheid;
}
