// The relation rule evaluators: single and combined rules over the partner relations.

#include "selection/ClsSelectie.h"

// Tests one field of one relation and reports through isRelatieveld whether the field belongs to a
// relation at all. Several members serve two forms under different field numbers, so vorm decides
// which number may read them: DatumOndertrouwOfAangifteRegistratie answers to 274 for form 0 and
// to 291 for form 1. With the wrong form the test fails but the flag stays true, which makes a
// combined run reject that relation.
bool ClsSelectie::relatieVeldTest(const Partner& partner, const ClsConditie& regel, bool& isRelatieveld) const
{
    const ClsRelatieRecord& r = partner.relatie;
    const uint32_t vorm = partner.vorm;
    // The rule must hold 1 for yes or 0 for no; another value matches neither. The operator is not
    // used.
    const auto jaNee = [&regel](bool waarde) { return uint32_t(waarde ? 1 : 0) == regel.TweedeWaarde; };
    isRelatieveld = true;
    switch (regel.Veld) {
    case 71: return tekstTest(partner.notitieId, regel);
    case 89: return datumUitkomst(r.DatumAanvangRelatie, regel);
    case 93: return tekstTest(r.PlaatsIdAanvangRelatie, regel);
    case 95: return vorm == regel.TweedeWaarde;
    case 273: return tekstTest(r.BronIdAanvangRelatie, regel);
    case 600: return jaNee(r.Kinderloos());
    case 274: return vorm == 0 && datumUitkomst(r.DatumOndertrouwOfAangifteRegistratie, regel);
    case 275: return vorm == 0 && tekstTest(r.PlaatsIdOndertrouwOfAangifteRegistratie, regel);
    case 276: return vorm == 0 && tekstTest(r.BronIdOndertrouwOfAangifteRegistratie, regel);
    case 291: return vorm == 1 && datumUitkomst(r.DatumOndertrouwOfAangifteRegistratie, regel);
    case 290: return vorm == 1 && tekstTest(r.PlaatsIdOndertrouwOfAangifteRegistratie, regel);
    case 292: return vorm == 1 && tekstTest(r.BronIdOndertrouwOfAangifteRegistratie, regel);
    case 299: return vorm == 2 && datumUitkomst(r.DatumKerkelijkHuwelijkOfSamenlevingscontract, regel);
    case 297: return vorm == 2 && tekstTest(r.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract, regel);
    case 298: return vorm == 2 && tekstTest(r.BronIdKerkelijkHuwelijkOfSamenlevingscontract, regel);
    case 131: return vorm == 0 && datumUitkomst(r.DatumKerkelijkHuwelijkOfSamenlevingscontract, regel);
    case 132: return vorm == 0 && tekstTest(r.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract, regel);
    case 133: return vorm == 0 && tekstTest(r.BronIdKerkelijkHuwelijkOfSamenlevingscontract, regel);
    case 278: return jaNee(r.Beeindigd());
    case 283: return datumUitkomst(r.DatumOntbintenis, regel);
    case 284: return tekstTest(r.PlaatsIdOntbintenis, regel);
    case 279: return tekstTest(r.RedenIdOntbintenis, regel);
    case 280: return tekstTest(r.BronIdOntbintenis, regel);
    // Type 0 counts only together with Beeindigd, while types 1 and 2 are read without it. A
    // relation not ended, with type 0, therefore meets this field for value 0 and not for 1.
    case 641: return jaNee(r.Beeindigd() && r.OntbintenisType() == 0);
    case 282: return jaNee(r.OntbintenisType() == 2);
    case 281: return jaNee(r.OntbintenisType() == 1);
    default: isRelatieveld = false; return false;
    }
}

// One relation that passes is enough. A person without relations fails every rule, also one asking
// for an empty field or for no.
bool ClsSelectie::MatchRelationRule(const ClsPersoonRecord& persoon, const ClsConditie& regel)
{
    for (const Partner& partner : partners(persoon)) {
        bool isRelatieveld = false;
        if (relatieVeldTest(partner, regel, isRelatieveld))
            return true;
    }
    return false;
}

// All combined rules of the run must hold for the same relation, so the date of one marriage
// cannot pair with the place of another. positie moves as in the combined fact rules: to
// naarEindeVanRun on success, one back when no relation fits, unchanged when there are no
// relations.
bool ClsSelectie::MatchCombinedRelationRules(const ClsPersoonRecord& persoon, int& positie)
{
    const std::vector<Partner>& lijst = partners(persoon);
    if (lijst.empty())
        return false;
    const int32_t rubriek = m_regels[size_t(positie)].Conditie.Rubriek;
    for (const Partner& partner : lijst) {
        bool alles = true;
        for (int i = positie; i < aantal(); ++i) {
            const ClsConditieRecord& r = m_regels[size_t(i)];
            // A person-scope rule holds the reset values and so ends the run too.
            if (r.Conditie.Rubriek != rubriek)
                break;
            // A rule of the group that is not combined is passed over without ending the run, so
            // combined rules after it still count.
            if (!r.Conditie.Combineer())
                continue;
            bool isRelatieveld = false;
            const bool gehaald = relatieVeldTest(partner, r.Conditie, isRelatieveld);
            // A field unknown to relatieVeldTest leaves the verdict alone; only a real relation
            // field can reject the partner.
            if (isRelatieveld && !gehaald)
                alles = false;
        }
        if (alles) {
            naarEindeVanRun(positie, rubriek);
            return true;
        }
    }
    --positie;
    return false;
}
