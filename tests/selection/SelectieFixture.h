/*
 * Builds one family tree with known contents and offers short ways to write selection rules
 * against it. bouw() opens the database and stores persons, then relations, facts, media, links
 * and match counters, in that order because the later records name the ids of the earlier ones. A
 * test then composes rules with tekst(), waarde() or datum() and asks geldt() whether a person
 * satisfies them. The ids kept in the fixture are the only handle on the persons and relations,
 * and they stay 0 until bouw() has run.
 */
#pragma once
// A small tree on which every evaluator is tried. Jan Pieter van Jansen (1820-1890) has
//
//   r1  a marriage with Marie: banns 1849 in Leiden, start 1850 in Leiden, church wedding
//       1850 in Leiden (source "Trouwboek"), a note "eerste huwelijk", childless
//   r2  a marriage with Grietje (start 1860 in Delft), ended 1870 in Delft, pronounced,
//       reason "overspel"
//   r3  living together with Truus: contract 1880 in Gouda
//   facts of all eleven kinds: an address (Breestraat, "1234 AB", Leiden, Nederland),
//       occupations smid (1840-1850) and bakker (from 1860), and one of every other kind
//   a medium "trouwfoto.jpg" linked twice (captions "Huwelijk Jan", event relation, and
//       "Jan jong", event birth) and a letter "brief.pdf"
//   witnesses of his birth registration, baptism, death registration and burial, two
//       other persons at the birth registration and one at the death registration; a
//       marriage witness, a banns witness, a church-wedding witness and another person at
//       r1, a partnership witness at r2; he witnessed his son's birth registration and
//       baptism, Marie's burial and Marie's circumcision
//   parents Piet (biological, certain) and Anna (adoptive, doubtful); Piet's father Opa
//   a son Kees (biological) and an online match record: record matches 2 pending and
//       1 confirmed, smart matches 3 rejected, 7 pending in "all"
//
// Verborgen is excluded from publication and has a fact and a medium; Lus1 and Lus2 are
// each other's parent.

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "selection/ClsSelectie.h"

#include <QString>
#include <gtest/gtest.h>

namespace Selectietest {

using namespace Databasetest;

struct SelectieFixture {
    // Declared before the database, so it is destroyed after it: the pointer below lets go of the
    // database first.
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    uint32_t jan = 0, marie = 0, grietje = 0, truus = 0, piet = 0, anna = 0, opa = 0, kees = 0, getuige = 0,
             verborgen = 0, lus1 = 0, lus2 = 0;
    uint32_t r1 = 0, r2 = 0, r3 = 0;

    // The same text in the same table has to give the same id. medium() depends on that to link
    // one picture twice, and the places depend on it to share one Leiden.
    uint32_t t(ClsBestandMetTekstrecords& tabel, const QString& tekst) { return tabel.tekstId(tekst, true); }

    // Makes a minor figure of the tree from a year alone: born on 1 January and dead exactly 70
    // years later, so Marie, with 1825, dies on 1 January 1895. The death flag is set separately
    // from the date.
    uint32_t persoon(const QString& achternaam, const QString& voornaam, uint8_t geslacht, int geboren)
    {
        ClsPersoonRecord p = maakPersoon(*db, 0, achternaam, voornaam, geslacht);
        p.DatumGeboorte = ClsDatum::Maak(1, 1, geboren);
        p.d_datumOverlijden = ClsDatum::Maak(1, 1, geboren + 70);
        p.zetVlag(ClsPersoonRecord::Overleden, true);
        return db->voegPersoonToe(p, false);
    }

    // The person whose event or parentage it is comes first and the other person second:
    // link(kees, jan, 2) makes Jan a parent of Kees. A relation of 0 ties the link to the person
    // himself and not to one of his relations. A failing ASSERT leaves only this helper; bouw()
    // carries on, with the failure recorded.
    void link(uint32_t van, uint32_t naar, int rol, uint32_t relatie = 0, int32_t soort = 0, int32_t zekerheid = 0)
    {
        ClsKoppelingRecord k = koppeling(van, naar, rol, relatie, soort);
        k.Zekerheid = zekerheid;
        ASSERT_TRUE(db->voegKoppelingToe(k, false, true, true)) << van << " " << naar << " " << rol;
    }

    // Init gives the record its number, the callback fills in the rest, and only after the record
    // is written does the partner link refer to that number. A failed write returns 0 and makes no
    // link, which bouw() catches by testing the three ids. A failed link is reported by link() but
    // does not change the returned id.
    uint32_t relatie(uint32_t a, uint32_t b, const std::function<void(ClsRelatieRecord&)>& vul)
    {
        ClsRelatieRecord r;
        r.Init(db->nieuwRelatieRecord());
        r.Persoon1Id = a;
        r.Persoon2Id = b;
        vul(r);
        if (!db->schrijfRelatie(r, false))
            return 0;
        link(a, b, 1, r.RelatieId);
        return r.RelatieId;
    }

    // The kind is set before the callback runs, so the callback only has to fill the fields that
    // belong to that kind. An id of 0 from the database means that the fact was not stored.
    void feit(uint32_t eigenaar, int32_t soort, const std::function<void(ClsFeitRecord&)>& vul)
    {
        ClsFeitRecord f;
        f.Soort = soort;
        vul(f);
        ASSERT_NE(db->voegFeitToe(eigenaar, 1, f, false), 0u);
    }

    // The record of the file and the link to the person are two things: caption, event and order
    // number belong to the link. Two calls with one path therefore give one medium with two
    // captions.
    void medium(uint32_t persoon, const QString& pad, const QString& bijschrift, int32_t gebeurtenis, int32_t volgorde)
    {
        ClsMateriaalRecord m;
        // The medium takes the id of its path text as its own id, so an equal path leads to the
        // same medium.
        m.Id = m.PadId = t(db->materiaalteksten, pad);
        m.Type = ClsMateriaalRecord::Afbeelding;
        m.Publiek = 1;
        ClsMateriaalJoinRecord k;
        k.Volgorde = volgorde;
        k.Publiek = 1;
        k.OmschrijvingId = t(db->materiaalteksten, bijschrift);
        k.MateriaalGebeurtenis = gebeurtenis;
        k.GebeurtenisId = persoon;
        ASSERT_TRUE(db->controleerMateriaalId(persoon, 1, m, k, false)) << pad.toStdString();
    }

    // Must run before anything else in the fixture is used. An ASSERT that fails directly in this
    // method ends it at once, so the ids and records that would come later are then absent.
    void bouw()
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        using P = ClsPersoonRecord;
        // Dates of relations and facts all fall on 1 June, so two of them in the same year are
        // equal: the start and the church wedding of r1 are both 1 June 1850. The births from
        // persoon() fall on 1 January.
        const auto jaar = [](int j) { return ClsDatum::Maak(1, 6, j); };
        {
            // Jan is filled by hand because rules must be able to tell his fields apart. Birth,
            // registration and baptism fall on 3, 4 and 5 February 1820, and the places of birth,
            // baptism, death and burial all differ, so reading a neighbouring field gives another
            // answer.
            ClsPersoonRecord p = maakPersoon(*db, 0, QStringLiteral("Jansen"), QStringLiteral("Jan Pieter"), P::Man);
            p.CodeId = int32_t(t(db->codes, QStringLiteral("J1")));
            p.TussenvoegselId = int32_t(t(db->tussenvoegsels, QStringLiteral("van")));
            p.RoepnaamId = int32_t(t(db->voornamen, QStringLiteral("Jan")));
            p.DatumGeboorte = ClsDatum::Maak(3, 2, 1820);
            p.DatumDoop = ClsDatum::Maak(5, 2, 1820);
            p.DatumGeboorteaangifte = ClsDatum::Maak(4, 2, 1820);
            // The only date in this tree with a qualifier; the registration and burial that follow
            // it on 10 and 12 September are exact.
            p.d_datumOverlijden = ClsDatum::Maak(9, 9, 1890, DatumKwalificatie::Omstreeks);
            p.DatumLijkbezorging = ClsDatum::Maak(12, 9, 1890);
            p.DatumOverlijdenaangifte = ClsDatum::Maak(10, 9, 1890);
            p.PlaatsIdGeboorte = int32_t(t(db->plaatsen, QStringLiteral("Leiden")));
            p.PlaatsIdDoop = int32_t(t(db->plaatsen, QStringLiteral("Leiderdorp")));
            p.PlaatsIdOverlijden = int32_t(t(db->plaatsen, QStringLiteral("Den Haag")));
            p.PlaatsIdLijkbezorging = int32_t(t(db->plaatsen, QStringLiteral("Rijswijk")));
            p.BronIdgeboorte = int32_t(t(db->bronnen, QStringLiteral("Geboorteakte 12")));
            p.BronIdDoop = int32_t(t(db->bronnen, QStringLiteral("Doopboek")));
            p.BronIdOverlijden = int32_t(t(db->bronnen, QStringLiteral("Overlijdensakte 7")));
            p.NotitieIdPersoon = int32_t(t(db->notities, QStringLiteral("Smid van beroep")));
            p.Check3Id = int32_t(t(db->uitzoeken, QStringLiteral("archief Leiden nazoeken")));
            p.OorzaakIdOverlijden = int32_t(t(db->oorzakenOverlijden, QStringLiteral("tyfus")));
            // Times are packed from separate parts: half past seven in the morning here, five past
            // eleven at night for the death.
            p.TijdstipGeboorte = ClsTijd(ClsTijd::Pak(7, 30, 0, 0));
            p.TijdstipOverlijden = ClsTijd(ClsTijd::Pak(23, 5, 0, 0));
            p.GewichtBijGeboorte = 3500;
            p.LengteBijGeboorte = 51;
            p.Lijkbezorgingvorm = 1;
            p.zetVlag(P::Overleden, true);
            p.zetVlag(P::CheckOverlijden, true);
            p.zetVlag(P::Bold, true);
            jan = db->voegPersoonToe(p, false);
        }
        marie = persoon(QStringLiteral("Bakker"), QStringLiteral("Marie"), P::Vrouw, 1825);
        grietje = persoon(QStringLiteral("Smit"), QStringLiteral("Grietje"), P::Vrouw, 1830);
        truus = persoon(QStringLiteral("Visser"), QStringLiteral("Truus"), P::Vrouw, 1840);
        piet = persoon(QStringLiteral("Jansen"), QStringLiteral("Piet"), P::Man, 1790);
        anna = persoon(QStringLiteral("Mulder"), QStringLiteral("Anna"), P::Vrouw, 1795);
        opa = persoon(QStringLiteral("Jansen"), QStringLiteral("Opa"), P::Man, 1760);
        kees = persoon(QStringLiteral("Jansen"), QStringLiteral("Kees"), P::Man, 1852);
        getuige = persoon(QStringLiteral("de Wit"), QStringLiteral("Willem"), P::Man, 1800);
        // These two become each other's parent further down, which can only be done once both have
        // an id.
        lus1 = persoon(QStringLiteral("Lus"), QStringLiteral("Een"), P::Man, 1700);
        lus2 = persoon(QStringLiteral("Lus"), QStringLiteral("Twee"), P::Man, 1701);
        {
            // Not made through persoon(), because she needs the exclusion flag and must have
            // neither a date of death nor the death flag.
            ClsPersoonRecord p = maakPersoon(*db, 0, QStringLiteral("Geheim"), QStringLiteral("Verborgen"), P::Vrouw);
            p.DatumGeboorte = ClsDatum::Maak(1, 1, 1990);
            p.zetVlag(P::UitsluitenVanPublicatie, true);
            verborgen = db->voegPersoonToe(p, false);
        }

        // The places, sources and notes are looked up inside the callback, so they go into the
        // same tables as those of the persons: Leiden here is the Leiden where Jan was born.
        r1 = relatie(jan, marie, [&](ClsRelatieRecord& r) {
            r.zetSoort(ClsRelatieRecord::Huwelijk);
            r.DatumOndertrouwOfAangifteRegistratie = jaar(1849);
            r.PlaatsIdOndertrouwOfAangifteRegistratie = t(db->plaatsen, QStringLiteral("Leiden"));
            r.DatumAanvangRelatie = jaar(1850);
            r.PlaatsIdAanvangRelatie = t(db->plaatsen, QStringLiteral("Leiden"));
            r.DatumKerkelijkHuwelijkOfSamenlevingscontract = jaar(1850);
            r.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract = t(db->plaatsen, QStringLiteral("Leiden"));
            r.BronIdKerkelijkHuwelijkOfSamenlevingscontract = t(db->bronnen, QStringLiteral("Trouwboek"));
            r.NotitieIdRelatie = t(db->notities, QStringLiteral("eerste huwelijk"));
            r.ZetKinderloos(true);
        });
        r2 = relatie(jan, grietje, [&](ClsRelatieRecord& r) {
            r.zetSoort(ClsRelatieRecord::Huwelijk);
            r.DatumAanvangRelatie = jaar(1860);
            r.PlaatsIdAanvangRelatie = t(db->plaatsen, QStringLiteral("Delft"));
            // r2 is the only relation that has ended, so rules about an ending have one relation
            // to find and two to pass over.
            r.ZetBeeindigd(true);
            r.ZetEindeSoort(1);
            r.DatumOntbintenis = jaar(1870);
            r.PlaatsIdOntbintenis = t(db->plaatsen, QStringLiteral("Delft"));
            r.RedenIdOntbintenis = t(db->redenenScheiding, QStringLiteral("overspel"));
        });
        r3 = relatie(jan, truus, [&](ClsRelatieRecord& r) {
            r.zetSoort(ClsRelatieRecord::Samenleven);
            // One field serves both the church wedding and the cohabitation contract; the kind of
            // the relation decides which is meant. r1 uses it for a wedding in 1850 and r3 for a
            // contract in 1880. r3 has no starting date, so this is its only date.
            r.DatumKerkelijkHuwelijkOfSamenlevingscontract = jaar(1880);
            r.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract = t(db->plaatsen, QStringLiteral("Gouda"));
        });
        ASSERT_TRUE(r1 && r2 && r3);

        feit(jan, ClsFeitRecord::Adres, [&](ClsFeitRecord& f) {
            f.WaardeId = t(db->straten, QStringLiteral("Breestraat"));
            f.zetPostcode(QStringLiteral("1234 AB"));
            f.PlaatsId = t(db->plaatsen, QStringLiteral("Leiden"));
            f.LandId = t(db->landen, QStringLiteral("Nederland"));
        });
        feit(jan, ClsFeitRecord::Beroep, [&](ClsFeitRecord& f) {
            f.BeroepId = t(db->beroepen, QStringLiteral("smid"));
            f.DatumBegin = jaar(1840);
            f.DatumEind = jaar(1850);
            f.BronId = t(db->bronnen, QStringLiteral("Bevolkingsregister"));
        });
        // The second occupation has a beginning but no end, against the closed period 1840 to 1850
        // of the first. Between 1850 and 1860 neither period applies.
        feit(jan, ClsFeitRecord::Beroep, [&](ClsFeitRecord& f) {
            f.BeroepId = t(db->beroepen, QStringLiteral("bakker"));
            f.DatumBegin = jaar(1860);
            f.NotitieId = t(db->notities, QStringLiteral("eigen zaak"));
        });
        feit(jan, ClsFeitRecord::Religie, [&](ClsFeitRecord& f) { f.ReligieId = t(db->religies, QStringLiteral("RK")); });
        // Pairs eight kinds of fact with the table that holds their texts; together with address,
        // occupation and religion above they make eleven. A kind paired with the wrong table would
        // store an id that means another text, or none, when it is read back.
        const std::pair<int32_t, ClsBestandMetTekstrecords*> waarden[] = {
            {ClsFeitRecord::Categorie, &db->categorieen},   {ClsFeitRecord::Functie, &db->functies},
            {ClsFeitRecord::Heerlijkheid, &db->heerlijkheden}, {ClsFeitRecord::Onderscheiding, &db->onderscheidingen},
            {ClsFeitRecord::Opleiding, &db->opleidingen},   {ClsFeitRecord::Predikaat, &db->predikaten},
            {ClsFeitRecord::Titel, &db->titels},           {ClsFeitRecord::Vermelding, &db->vermeldingen},
        };
        // The text contains the number of the kind, so no two kinds share a value and a rule on
        // one kind cannot match through another. The lambda copies the pair into names of its own,
        // since C++17 does not let it capture structured bindings directly.
        for (const auto& [soort, tabel] : waarden)
            feit(jan, soort, [&, s = soort, tb = tabel](ClsFeitRecord& f) {
                f.WaardeId = t(*tb, QStringLiteral("waarde %1").arg(s));
            });

        medium(jan, QStringLiteral("trouwfoto.jpg"), QStringLiteral("Huwelijk Jan"), 123, 1);
        medium(jan, QStringLiteral("trouwfoto.jpg"), QStringLiteral("Jan jong"), 590, 2);
        medium(jan, QStringLiteral("brief.pdf"), QStringLiteral("Brief"), 81, 3);

        // One witness takes all four roles at Jan's own events, so these links differ in nothing
        // but the role.
        for (const int rol : {9, 11, 10, 12})
            link(jan, getuige, rol);
        link(jan, piet, 21);
        link(jan, anna, 23);
        link(jan, opa, 35);
        // From here on the links carry a relation, so they count for that marriage and not for Jan
        // in general: the witness with role 8 belongs to r2 and must not turn up at r1.
        link(jan, getuige, 7, r1);
        link(jan, piet, 43, r1);
        link(jan, anna, 49, r1);
        link(jan, opa, 45, r1);
        link(jan, getuige, 8, r2);
        // The direction is reversed: Jan is the second person and thus the witness at events of
        // Kees and Marie. What he witnessed is found by following links towards him.
        link(kees, jan, 9);
        link(kees, jan, 11);
        link(marie, jan, 12);
        link(marie, jan, 33);

        // The last two arguments are kind and certainty: 0 and 0 for the biological, certain
        // father, 1 and 2 for the adoptive, doubtful mother.
        link(jan, piet, 2, 0, 0, 0);
        link(jan, anna, 2, 0, 1, 2);
        link(piet, opa, 2);
        // The parent link of Kees names r1, the marriage it belongs to; no parent link from Kees
        // to Marie is made here.
        link(kees, jan, 2, r1);
        // A closed circle of parents: whatever climbs the ancestors has to remember whom it has
        // visited, or it never ends on these two.
        link(lus1, lus2, 2);
        link(lus2, lus1, 2);

        // The counters are set independently: 7 pending in "all" is not the sum of the pending
        // counters filled here, which is 2, so an evaluator must read the counter asked for and
        // not add up others.
        ClsMyHeritageMatchRecord match;
        match.PersoonId = jan;
        match.MatchSoort = 1;
        match.Tellers[ClsMyHeritageMatchRecord::TelRecordPending] = 2;
        match.Tellers[ClsMyHeritageMatchRecord::TelRecordConfirmed] = 1;
        match.Tellers[ClsMyHeritageMatchRecord::TelSmartRejected] = 3;
        match.Tellers[ClsMyHeritageMatchRecord::TelAllPending] = 7;
        ASSERT_TRUE(db->voegOnlineMatchToe(match, false));

        // She shares the occupation smid with Jan, so a rule on that word meets an excluded person
        // as well as an ordinary one.
        feit(verborgen, ClsFeitRecord::Beroep, [&](ClsFeitRecord& f) { f.BeroepId = t(db->beroepen, QStringLiteral("smid")); });
        medium(verborgen, QStringLiteral("geheim.jpg"), QStringLiteral("Geheim"), 81, 1);
    }

    // Whether the person satisfies all the rules, in this order.
    bool geldt(uint32_t persoonId, const std::vector<ClsConditie>& regels)
    {
        // A new selection for each call, so rules from an earlier question cannot linger in the
        // next.
        ClsSelectie selectie(*db);
        for (const ClsConditie& r : regels)
            selectie.AddCondition(r);
        return selectie.Matches(db->kopieerPersoon(persoonId));
    }
};

// Rules in one line.
inline ClsConditie tekst(int32_t rubriek, int32_t veld, int32_t op, const QString& waarde, bool combineer = false,
                         bool hlg = false, bool hw = false)
{
    // Mind the order of the flags: combineer comes first here, before hlg and hw, whereas ZetTekst
    // takes it last and as a number. A call that needs only case sensitivity therefore has to
    // write false, true.
    ClsConditie c;
    c.ZetTekst(rubriek, veld, int16_t(op), waarde, hlg, hw, combineer ? 1 : 0);
    return c;
}
// For rules that compare with a number and not with a text; the two text flags mean nothing here
// and are fixed at false.
inline ClsConditie waarde(int32_t rubriek, int32_t veld, int32_t op, uint32_t w, bool combineer = false)
{
    ClsConditie c;
    c.ZetWaarde(rubriek, veld, int16_t(op), w, false, false, combineer ? 1 : 0);
    return c;
}
// A date is compared through its numeric value, so a date rule is an ordinary value rule.
inline ClsConditie datum(int32_t rubriek, int32_t veld, int32_t op, ClsDatum d, bool combineer = false)
{
    return waarde(rubriek, veld, op, d.waarde(), combineer);
}

} // namespace Selectietest
