/*
 * Holds one table that tells, for each shared text list, which person, relation and fact fields
 * store ids of its texts. The table is built on the first call and handed out by const reference,
 * so callers share one unchanging copy. A caller takes a list, directly or by its number, walks
 * its fields, and tests a fact field against the fact's kind before reading it.
 */
#include "database/NsTekstvelden.h"

namespace NsTekstvelden {

namespace {

// Several lists share the field WaardeId, so the entry names the one kind of fact whose id belongs
// to the list. A Titel fact thus counts for list 46, under code 152, and not for list 33, which
// takes only Opleiding.
Feitveld waarde(int soort, int32_t code) { return {&F::WaardeId, code, soort}; }

} // namespace

const std::vector<Lijstvelden>& Alle()
{
    // Initialised once, even when threads make the first call together; the elements then stay put
    // until the program ends.
    static const std::vector<Lijstvelden> lijsten = [] {
        std::vector<Lijstvelden> l;
        l.push_back({9, u"_cd", {{&P::CodeId, 106}}});
        l.push_back({49, u"_vn", {{&P::VoornaamId, 105}, {&P::RoepnaamId, 96}}});
        l.push_back({50, u"_vv", {{&P::TussenvoegselId, 104}}});
        l.push_back({3, u"_an", {{&P::AchternaamId, 3}}});
        // The braces fill the members by position, so an empty person list and a false must stand
        // before the relations and facts.
        l.push_back({48, u"_mt", {}, false, {}, {waarde(F::Vermelding, 175)}});
        l.push_back({45, u"_st", {}, false, {}, {waarde(F::Adres, 145)}});
        l.push_back({39,
                     u"_pl",
                     {{&P::PlaatsIdGeboorte, 38}, {&P::PlaatsIdDoop, 18}, {&P::PlaatsIdOverlijden, 77}, {&P::PlaatsIdLijkbezorging, 10}},
                     false,
                     {{&R::PlaatsIdOndertrouwOfAangifteRegistratie, 275},
                      {&R::PlaatsIdAanvangRelatie, 93},
                      {&R::PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract, 132},
                      {&R::PlaatsIdOntbintenis, 284}},
                     {{&F::PlaatsId, 147, Elk}}});
        l.push_back({23, u"_ld", {}, false, {}, {{&F::LandId, 148, Elk}}});
        l.push_back({21, u"_hh", {}, false, {}, {waarde(F::Heerlijkheid, 158)}});
        l.push_back({32, u"_os", {}, false, {}, {waarde(F::Onderscheiding, 153)}});
        l.push_back({40, u"_pk", {}, false, {}, {waarde(F::Predikaat, 154)}});
        l.push_back({46, u"_ti", {}, false, {}, {waarde(F::Titel, 152)}});
        l.push_back({33, u"_ol", {}, false, {}, {waarde(F::Opleiding, 156)}});
        l.push_back({4, u"_bp", {}, false, {}, {{&F::BeroepId, 150, Elk}}});
        l.push_back({14, u"_fu", {}, false, {}, {waarde(F::Functie, 157)}});
        l.push_back({44, u"_rl", {}, false, {}, {{&F::ReligieId, 151, Elk}}});
        l.push_back({35, u"_oz", {{&P::OorzaakIdOverlijden, 76}}, true});
        l.push_back({41, u"_rd", {}, false, {{&R::RedenIdOntbintenis, 279, true}}});
        l.push_back({47, u"_uz", {{&P::Check1Id, 259}, {&P::Check2Id, 260}, {&P::Check3Id, 261}}});
        l.push_back({5,
                     u"_br",
                     {{&P::BronIdGeboorteaangifte, 1}, {&P::BronIdgeboorte, 34}, {&P::BronIdDoop, 16}, {&P::BronIdOverlijden, 74},
                      {&P::BronIdLijkbezorging, 8}, {&P::BronIdOverlijdenaangifte, 115}},
                     true,
                     {{&R::BronIdOndertrouwOfAangifteRegistratie, 276},
                      {&R::BronIdAanvangRelatie, 273},
                      {&R::BronIdKerkelijkHuwelijkOfSamenlevingscontract, 133},
                      {&R::BronIdOntbintenis, 280}},
                     {{&F::BronId, 143, Elk}}});
        l.push_back({31,
                     u"_nt",
                     {{&P::NotitieIdPersoon, 69}, {&P::NotitieIdGeboorte, 70}, {&P::NotitieIdOverlijden, 72},
                      {&P::ToestemmingsnotitieId, 263}},
                     false,
                     {{&R::NotitieIdRelatie, 71}},
                     {{&F::NotitieId, 144, Elk}}});
        l.push_back({8, u"_ct", {}, false, {}, {waarde(F::Categorie, 159)}});
        // The last two flags are set by name, which spares a row of placeholders.
        Lijstvelden materiaal{34, u"_op"};
        materiaal.materiaal = true;
        l.push_back(materiaal);
        Lijstvelden groep{17, u"_gt"};
        groep.groep = true;
        l.push_back(groep);
        return l;
    }();
    return lijsten;
}

const Lijstvelden* velden(int32_t nummer)
{
    // The reference matters: a copy would leave the caller with a pointer to a dead loop variable.
    for (const Lijstvelden& l : Alle())
        if (l.nummer == nummer)
            return &l;
    return nullptr;
}

// Elk accepts a fact without looking at its kind; Geen refuses even a kind of -2, which plain
// equality would let through.
bool past(int soort, int32_t feitsoort) { return soort == Elk || (soort != Geen && soort == feitsoort); }

} // namespace NsTekstvelden
