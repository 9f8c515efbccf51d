/*
 * Compares the Dutch text written for a selection rule with the expected text, character by
 * character, trailing spaces included. Field rules are made by the two helpers and go to
 * beschrijving; person rules are built choice by choice, wrapped in a ClsConditieRecord and given
 * to ConditieBeschrijving. That second function also accepts a record with a field rule and
 * answers "Onbekend" for a record made without a rule.
 */
#include "selection/ConditieBeschrijving.h"

#include "dates/ClsDatum.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The options are bits: 1 reads as hlg, 2 as hw and 4 as gc in the text. So 7 gives "[hlg, hw,
// gc]" and 6 gives "[hw, gc]".
ClsConditie tekstregel(int32_t rubriek, int32_t veld, int32_t op, const QString& waarde, uint32_t opties)
{
    ClsConditie c;
    c.ZetTekst(rubriek, veld, int16_t(op), waarde, opties & 1u, opties & 2u, (opties & 4u) ? 1 : 0);
    return c;
}

// Uses the same option bits as tekstregel, but stores a number; dates are passed as their packed
// value.
ClsConditie waarderegel(int32_t rubriek, int32_t veld, int32_t op, uint32_t waarde, uint32_t opties = 0)
{
    ClsConditie c;
    c.ZetWaarde(rubriek, veld, int16_t(op), waarde, opties & 1u, opties & 2u, (opties & 4u) ? 1 : 0);
    return c;
}

} // namespace

TEST(ConditieBeschrijving, FieldRulesReadGroupFieldOperatorValueAndOptions)
{
    const ClsDatum datum = ClsDatum::Maak(5, 3, 1850);
    // The spacing is part of the expectation. A quoted text without options keeps a trailing
    // space, a date or a count does not, and "man[gc]" has no space before the bracket. Operator
    // -1989 leaves out the stored value "Jan", and -1987 writes only the value, with no word for
    // the operator.
    const struct {
        ClsConditie regel;
        QString tekst;
    } gevallen[] = {
        {tekstregel(81, 3, -1986, u"Jan"_s, 1), u"Persoon: achternaam begint met \"Jan\" [hlg]"_s},
        {tekstregel(81, 3, -1986, u"Jan"_s, 7), u"Persoon: achternaam begint met \"Jan\" [hlg, hw, gc]"_s},
        {tekstregel(81, 3, -1986, u"Jan"_s, 6), u"Persoon: achternaam begint met \"Jan\" [hw, gc]"_s},
        {tekstregel(81, 3, -1989, u"Jan"_s, 0), u"Persoon: achternaam leeg "_s},
        {waarderegel(81, 46, -2000, 1, 4), u"Persoon: geslacht man[gc]"_s},
        {waarderegel(-974, 84, -1998, 1), u"Diversen: niet publiceren ja "_s},
        {waarderegel(-982, 35, -1995, datum.waarde()),
         u"Geboorte: datum geboorte > "_s + datum.AlsTekst(Numeriek, false, true)},
        {tekstregel(-980, -983, -1991, u"smid"_s, 0), u"Alle gegevens: minimaal één van de tekstvelden bevat \"smid\" "_s},
        {tekstregel(81, 3, -1982, u"x"_s, 0), u"Persoon: achternaam bevat \"x\" "_s},
        {tekstregel(81, 3, -1990, u"x"_s, 0), u"Persoon: achternaam bevat geen \"x\" "_s},
        {tekstregel(81, 3, -1987, u"x"_s, 0), u"Persoon: achternaam \"x\" "_s},
        {waarderegel(100, 101, -1992, 2), u"Ouders: aantal ouders <= 2"_s},
        // The field's caption from the group's own list: not the group "Overlijden" or the
        // all-data field that share the id.
        {waarderegel(73, 73, -2000, 1), u"Overlijden: overleden ja"_s},
        {tekstregel(81, 69, -1991, u"x"_s, 0), u"Persoon: notitie bevat \"x\" "_s},
        {tekstregel(176, 144, -1991, u"x"_s, 0), u"Overige feiten: omschrijving bevat \"x\" "_s},
        // Ids the vocabulary does not hold give empty captions.
        {tekstregel(9999, 8888, -1991, u"x"_s, 0), u":  bevat \"x\" "_s},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(beschrijving(g.regel), g.tekst);
}

TEST(ConditieBeschrijving, PersonScopeRulesReadScopeAndIncludedKin)
{
    using P = ClsConditiePersoon;
    // Clears Samenstelling before setting the choices, so a case holds exactly the choices it
    // lists whatever a new object starts with.
    const auto met = [](std::initializer_list<P::Keuze> keuzes, int32_t graad = 3) {
        P p;
        p.Samenstelling = 0;
        for (const P::Keuze k : keuzes)
            p.zet(k, true);
        p.Graad = graad;
        return p;
    };
    // One scope leads the sentence: with both the person and the relatives chosen only "persoon"
    // is written, and the degree appears with the relatives alone. An addition in brackets needs
    // the choice it belongs to, so parents of partners without partners, and without a scope, give
    // an empty text.
    const struct {
        P persoon;
        QString tekst;
    } gevallen[] = {
        {met({P::KeuzePersoon}), u"persoon"_s},
        {met({P::Verwanten}), u"verwanten graad 3"_s},
        {met({P::KeuzePersoon, P::Verwanten}), u"persoon"_s},
        {met({P::KeuzePersoon, P::Ouders}), u"persoon inclusief ouders"_s},
        {met({P::Voorgeslacht, P::Ouders, P::BroersEnZusters, P::PartnersBroersEnZusters}),
         u"voorgeslacht inclusief ouders, broers en zusters (plus partners)"_s},
        {met({P::Nageslacht, P::Kinderen, P::OudersPartnersKinderen}),
         u"nageslacht inclusief kinderen (plus ouders van partners)"_s},
        {met({P::Nageslacht, P::Kinderen, P::PartnersKinderen, P::OudersPartnersKinderen}),
         u"nageslacht inclusief kinderen (plus partners en ouders van partners)"_s},
        {met({P::Stamreeks, P::Partners, P::Getuigen, P::KoppelingenInclusief}),
         u"stamreeks inclusief partners, getuigen en koppelingen van gekoppelde personen"_s},
        {met({P::Genealogie, P::Partners, P::OudersPartners}), u"genealogie inclusief partners (plus ouders)"_s},
        {met({}), QString()},
        {met({P::OudersPartners}), QString()},
    };
    for (const auto& g : gevallen) {
        const ClsConditieRecord r = ClsConditieRecord::ClsConditieRecordPersoon(1, 2, g.persoon);
        EXPECT_EQ(ConditieBeschrijving(r), g.tekst);
    }
    // Neither factory function was used for this record, so it holds no person rule and no field
    // rule to describe.
    EXPECT_EQ(ConditieBeschrijving(ClsConditieRecord(1, 0)), u"Onbekend"_s);
    EXPECT_EQ(ConditieBeschrijving(ClsConditieRecord::ClsConditieRecordVeld(1, tekstregel(81, 3, -1991, u"a"_s, 0))),
              u"Persoon: achternaam bevat \"a\" "_s);
}
