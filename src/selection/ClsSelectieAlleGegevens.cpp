// The rules of the group "Alle gegevens" and the walkers over a person's sources,
// places, notes and dates, with the person's relations and facts.

#include "selection/ClsSelectie.h"

#include <array>

// Handles a rule by letting one of the Any walkers below look for a single value that satisfies
// it. The fields come in pairs on the same walker, and the second of a pair negates the outcome of
// the whole walk. So -963 holds when not one source matches, which includes a person without
// sources; it does not mean that some source fails the test. A field outside the list is false in
// both senses.
bool ClsSelectie::MatchAllDataRule(const ClsPersoonRecord& persoon, const ClsConditie& regel)
{
    switch (regel.Veld) {
    case -983: return AnyTextMatches(persoon, regel);
    case -966: return !AnyTextMatches(persoon, regel);
    case -977: return AnySourceMatches(persoon, regel);
    case -963: return !AnySourceMatches(persoon, regel);
    case -976: return AnyDateMatches(persoon, regel);
    case -962: return !AnyDateMatches(persoon, regel);
    case 69: return AnyNoteMatches(persoon, regel);
    case -965: return !AnyNoteMatches(persoon, regel);
    case -978: return AnyPlaceMatches(persoon, regel);
    case -964: return !AnyPlaceMatches(persoon, regel);
    default: return false;
    }
}

// Runs the four narrower walkers first and then tests what they leave out: names, cause of death,
// reason of separation, the main value of facts and the descriptions of media. The first hit ends
// the search, so the order affects only the work done, not the answer.
bool ClsSelectie::AnyTextMatches(const ClsPersoonRecord& p, const ClsConditie& regel)
{
    using T = Teksttabel;
    if (AnySourceMatches(p, regel) || AnyPlaceMatches(p, regel) || AnyNoteMatches(p, regel)
        || AnyDateMatches(p, regel))
        return true;
    // Only the first entry spells out std::pair; the bare braces after it are converted to that
    // type, so it has to stay in front. VoornaamId and RoepnaamId share one table, as do the three
    // Check ids.
    for (const auto& [tabel, id] : {std::pair{T::Code, p.CodeId}, {T::Achternaam, p.AchternaamId},
                                    {T::Voornaam, p.VoornaamId}, {T::Voornaam, p.RoepnaamId},
                                    {T::Tussenvoegsel, p.TussenvoegselId}, {T::Uitzoeken, p.Check1Id},
                                    {T::Uitzoeken, p.Check2Id}, {T::Uitzoeken, p.Check3Id},
                                    {T::OorzaakOverlijden, p.OorzaakIdOverlijden}})
        if (tekstTest(tabel, id, regel))
            return true;
    // The reason is tested without asking Beeindigd() first, so one that is filled in counts even
    // on a relation not marked as ended.
    for (const Partner& partner : partners(p))
        if (tekstTest(T::RedenScheiding, partner.relatie.RedenIdOntbintenis, regel))
            return true;
    // Indexed by the Soort of a fact, so the order must follow the numbering of the kinds in
    // ClsFeitRecord: index 3 gives Categorie, index 4 Functie. The first three entries keep the
    // later ones in place, because those kinds have their own cases in the switch.
    static constexpr std::array<Teksttabel, 11> Hoofdtekst{T::Straat, T::Beroep, T::Religie, T::Categorie,
                                                          T::Functie, T::Heerlijkheid, T::Onderscheiding,
                                                          T::Opleiding, T::Predikaat, T::Titel, T::Vermeld};
    for (const ClsFeitRecord& f : feiten(p)) {
        switch (f.Soort) {
        case ClsFeitRecord::Adres:
            // Street and country are ids into a text table, but the postcode sits in the fact
            // record itself. It therefore goes to tekstUitkomst as a string, with the same fixed
            // flags as in feitVeldTest.
            if (tekstTest(T::Straat, f.WaardeId, regel) || tekstTest(T::Land, f.LandId, regel)
                || tekstUitkomst(postcode(f), regel, false, true))
                return true;
            break;
        case ClsFeitRecord::Beroep:
            // This kind keeps its text id in BeroepId, not in WaardeId, and Religie likewise has
            // its own member. That is why neither can go through the table lookup below.
            if (tekstTest(T::Beroep, f.BeroepId, regel))
                return true;
            break;
        case ClsFeitRecord::Religie:
            if (tekstTest(T::Religie, f.ReligieId, regel))
                return true;
            break;
        default:
            // The range test guards the array index: a record with a kind outside Categorie to
            // Vermelding is skipped instead of reading outside Hoofdtekst. A new kind within the
            // range needs its own entry there.
            if (f.Soort >= ClsFeitRecord::Categorie && f.Soort <= ClsFeitRecord::Vermelding
                && tekstTest(Hoofdtekst[size_t(f.Soort)], f.WaardeId, regel))
                return true;
            break;
        }
    }
    // Only the description takes part; the path of a media item is reached through field 383 in
    // materiaalVeldTest.
    for (const ClsMateriaalHoofdvenster& m : materiaal(p))
        if (tekstTest(T::Materiaal, m.Materiaal.OmschrijvingId, regel))
            return true;
    return false;
}

// Tries the six sources of the person, then four for each relation and one for each fact. All ids
// are looked up in the Bron table.
bool ClsSelectie::AnySourceMatches(const ClsPersoonRecord& p, const ClsConditie& regel)
{
    using T = Teksttabel;
    for (const int32_t id : {p.BronIdGeboorteaangifte, p.BronIdgeboorte, p.BronIdDoop, p.BronIdOverlijden,
                             p.BronIdLijkbezorging, p.BronIdOverlijdenaangifte})
        if (tekstTest(T::Bron, id, regel))
            return true;
    // All four events of a relation are tried whatever its form, unlike relatieVeldTest, which
    // ties some of these members to one form.
    for (const Partner& partner : partners(p)) {
        const ClsRelatieRecord& r = partner.relatie;
        for (const uint32_t id : {r.BronIdOndertrouwOfAangifteRegistratie, r.BronIdAanvangRelatie,
                                  r.BronIdKerkelijkHuwelijkOfSamenlevingscontract, r.BronIdOntbintenis})
            if (tekstTest(T::Bron, id, regel))
                return true;
    }
    for (const ClsFeitRecord& f : feiten(p))
        if (tekstTest(T::Bron, f.BronId, regel))
            return true;
    return false;
}

// Same walk as for sources, over the ids in the Plaats table. The street and country of an address
// are not places here; AnyTextMatches tests those itself.
bool ClsSelectie::AnyPlaceMatches(const ClsPersoonRecord& p, const ClsConditie& regel)
{
    using T = Teksttabel;
    for (const int32_t id : {p.PlaatsIdGeboorte, p.PlaatsIdOverlijden, p.PlaatsIdDoop, p.PlaatsIdLijkbezorging})
        if (tekstTest(T::Plaats, id, regel))
            return true;
    for (const Partner& partner : partners(p)) {
        const ClsRelatieRecord& r = partner.relatie;
        for (const uint32_t id : {r.PlaatsIdOndertrouwOfAangifteRegistratie, r.PlaatsIdAanvangRelatie,
                                  r.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract, r.PlaatsIdOntbintenis})
            if (tekstTest(T::Plaats, id, regel))
                return true;
    }
    for (const ClsFeitRecord& f : feiten(p))
        if (tekstTest(T::Plaats, f.PlaatsId, regel))
            return true;
    return false;
}

// Walks the notes of the person, the relations and the facts. For a relation it reads
// NotitieIdRelatie from the record, where field 71 in relatieVeldTest uses the notitieId kept with
// the partner.
bool ClsSelectie::AnyNoteMatches(const ClsPersoonRecord& p, const ClsConditie& regel)
{
    using T = Teksttabel;
    for (const int32_t id : {p.NotitieIdPersoon, p.NotitieIdGeboorte, p.NotitieIdOverlijden, p.ToestemmingsnotitieId})
        if (tekstTest(T::Notitie, id, regel))
            return true;
    // The relation's own note, whatever its form.
    for (const Partner& partner : partners(p))
        if (tekstTest(T::Notitie, partner.relatie.NotitieIdRelatie, regel))
            return true;
    for (const ClsFeitRecord& f : feiten(p))
        if (tekstTest(T::Notitie, f.NotitieId, regel))
            return true;
    return false;
}

// Hands every date to datumUitkomst with the unchanged rule, so the rule's operator applies to
// each date by itself and one date that meets it is enough.
bool ClsSelectie::AnyDateMatches(const ClsPersoonRecord& p, const ClsConditie& regel)
{
    for (const ClsDatum d : {p.DatumGeboorte, p.d_datumOverlijden, p.DatumDoop, p.DatumLijkbezorging,
                             p.DatumGeboorteaangifte, p.DatumOverlijdenaangifte})
        if (datumUitkomst(d, regel))
            return true;
    for (const Partner& partner : partners(p)) {
        const ClsRelatieRecord& r = partner.relatie;
        for (const ClsDatum d : {r.DatumOndertrouwOfAangifteRegistratie, r.DatumAanvangRelatie,
                                 r.DatumKerkelijkHuwelijkOfSamenlevingscontract, r.DatumOntbintenis})
            if (datumUitkomst(d, regel))
                return true;
    }
    // The begin and end of a fact are two separate chances; the rule is not tested against the
    // period between them.
    for (const ClsFeitRecord& f : feiten(p))
        if (datumUitkomst(f.DatumBegin, regel) || datumUitkomst(f.DatumEind, regel))
            return true;
    return false;
}
