/*
 * Checks the text that describes an event against a table of inputs and expected results. Each row
 * goes through one call with the fixed partner name "Els", and the event code decides which of the
 * other inputs shapes the text: the kind of funeral, the form of the relation or a ready fact
 * text. The expected value keeps two outcomes apart, no text at all and an empty text.
 */
#include "media/ClsMateriaalGebeurtenissen.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using M = ClsMateriaalHoofdvenster;

namespace {

TEST(ClsMateriaalGebeurtenissen, GebeurtenistekstNamesEachEventByItsCodeAndTheRelationsForm)
{
    const std::optional<uint32_t> geen;
    const std::optional<QString> geenFeit;
    const struct {
        int32_t code;
        uint8_t lijkbezorging;
        // The same number gives another word per event: 2 is "Samenleven" for a marriage but
        // "Contract" for a church marriage. A number without a word leaves only " met Els".
        std::optional<uint32_t> vorm;
        std::optional<QString> feit;
        // An unset value means the call gives nothing, as for code 999 even with a relation form;
        // a set but empty QString is still an answer.
        std::optional<QString> tekst;
    } gevallen[] = {
        {M::GebeurtenisPersoon, 1, geen, geenFeit, u"Persoon"_s},
        {M::GebeurtenisGeboorteaangifte, 1, geen, geenFeit, u"Geboorteaangifte"_s},
        {M::GebeurtenisOverlijdensaangifte, 1, geen, geenFeit, u"Overlijdensaangifte"_s},
        {M::GebeurtenisLijkbezorging, 5, geen, geenFeit, u"Resomatie"_s},
        {M::GebeurtenisLijkbezorging, 9, geen, geenFeit, u"Lijkbezorging"_s},
        {M::GebeurtenisHuwelijk, 0, 0u, geenFeit, u"Huwelijk met Els"_s},
        {M::GebeurtenisHuwelijk, 0, 2u, geenFeit, u"Samenleven met Els"_s},
        {M::GebeurtenisHuwelijk, 0, 4u, geenFeit, u"Geen relatie met Els"_s},
        {M::GebeurtenisHuwelijk, 0, 7u, geenFeit, u" met Els"_s},
        {M::GebeurtenisOndertrouw, 0, 1u, geenFeit, u"Melding voorgenomen partnerschapsregistratie met Els"_s},
        {M::GebeurtenisOndertrouw, 0, 3u, geenFeit, u" met Els"_s},
        {M::GebeurtenisKerkelijkHuwelijk, 0, 2u, geenFeit, u"Contract met Els"_s},
        {M::GebeurtenisScheiding, 0, 0u, geenFeit, u"Scheiding van Els"_s},
        {M::GebeurtenisScheiding, 0, 5u, geenFeit, u"Beëindiging onbekende relatie van Els"_s},
        // A relation without an end word: only the preposition and the partner.
        {M::GebeurtenisScheiding, 0, 4u, geenFeit, u" van Els"_s},
        // A relation code whose relation is not among the partners: nothing, no closing tag.
        {M::GebeurtenisHuwelijk, 0, geen, geenFeit, std::nullopt},
        {164, 0, geen, u"Feit: Beroep bakker"_s, u"Feit: Beroep bakker"_s},
        // A fact that is gone: the empty text between the tags.
        {164, 0, geen, geenFeit, QString()},
        {999, 0, 0u, geenFeit, std::nullopt},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.code);
        // The trace shows -1 where the row has no relation form.
        SCOPED_TRACE(g.vorm ? int(*g.vorm) : -1);
        EXPECT_EQ(ClsMateriaalGebeurtenissen::Gebeurtenistekst(g.code, g.lijkbezorging, g.vorm, u"Els"_s, g.feit), g.tekst);
    }
}

} // namespace
