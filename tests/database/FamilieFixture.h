#pragma once
// A family of three generations for the link tests, built through the database's own
// link operations (pairs added with voegKoppelingToe, kinds changed with
// wijzigOuderKoppeling):
//
//   Jan (1900-1970)  x1 Marie (1902-1930), relation r1, married 1925:  Piet (1926), Anna (1928)
//                    x2 Grietje (1905), relation r2, church wedding 1932 only:  Klaas (1934);
//                       Sara (1936) adopted by both; Piet and Anna are Grietje's step-children
//   Piet x Els (1927), relation r3, married 1950:  Kees (1952)
//   Anna alone adopted Lotte (1960), a family (lotteGezin) without a relation record
//
//   Klaas witness at the marriage of Piet and Els (stored under Piet, relation r3),
//   Anna godparent and Grietje witness at Kees's baptism (1952), Piet witness at Jan's
//   burial (1970).
//
// Jan, Marie are marked deceased. The partner link of r2 is stored with kind 0 and becomes
// kind 1 (dated by the church wedding) at the first partner query.

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"

#include <QString>

namespace Databasetest {

struct FamilieFixture {
    uint32_t jan = 0, marie = 0, grietje = 0, piet = 0, anna = 0, klaas = 0, sara = 0, els = 0, kees = 0, lotte = 0;
    uint32_t r1 = 0, r2 = 0, r3 = 0;
    uint32_t lotteGezin = 0;

    // Every id of the family, in the order above.
    std::vector<uint32_t> personen() const { return {jan, marie, grietje, piet, anna, klaas, sara, els, kees, lotte}; }

    // Builds the family in an open, empty tree; false when a step failed.
    bool bouw(ClsDatabase& db)
    {
        using P = ClsPersoonRecord;
        const auto persoon = [&db](const QString& voornaam, uint8_t geslacht, int geboren, int overleden = 0) {
            ClsPersoonRecord p = maakPersoon(db, 0, QStringLiteral("Jansen"), voornaam, geslacht);
            p.DatumGeboorte = ClsDatum::Maak(1, 3, geboren);
            if (overleden) {
                p.d_datumOverlijden = ClsDatum::Maak(1, 6, overleden);
                p.zetVlag(P::Overleden, true);
            }
            return db.voegPersoonToe(p, false);
        };
        jan = persoon(QStringLiteral("Jan"), P::Man, 1900, 1970);
        marie = persoon(QStringLiteral("Marie"), P::Vrouw, 1902, 1930);
        grietje = persoon(QStringLiteral("Grietje"), P::Vrouw, 1905);
        piet = persoon(QStringLiteral("Piet"), P::Man, 1926);
        anna = persoon(QStringLiteral("Anna"), P::Vrouw, 1928);
        klaas = persoon(QStringLiteral("Klaas"), P::Man, 1934);
        sara = persoon(QStringLiteral("Sara"), P::Vrouw, 1936);
        els = persoon(QStringLiteral("Els"), P::Vrouw, 1927);
        kees = persoon(QStringLiteral("Kees"), P::Man, 1952);
        lotte = persoon(QStringLiteral("Lotte"), P::Vrouw, 1960);
        for (const uint32_t id : personen())
            if (id == 0)
                return false;
        // Dates of the events that have witnesses.
        {
            ClsPersoonRecord oud = db.kopieerPersoon(kees);
            ClsPersoonRecord nieuw = oud;
            nieuw.DatumDoop = ClsDatum::Maak(20, 3, 1952);
            if (!db.schrijfPersoon(oud, nieuw, false))
                return false;
            oud = db.kopieerPersoon(jan);
            nieuw = oud;
            nieuw.DatumLijkbezorging = ClsDatum::Maak(5, 6, 1970);
            if (!db.schrijfPersoon(oud, nieuw, false))
                return false;
        }

        r1 = trouw(db, jan, marie, ClsDatum::Maak(1, 5, 1925));
        r2 = relatie(db, jan, grietje, ClsDatum(), ClsDatum::Maak(1, 9, 1932));
        r3 = trouw(db, piet, els, ClsDatum::Maak(1, 7, 1950));
        if (!r1 || !r2 || !r3)
            return false;

        const auto voeg = [&db](const ClsKoppelingRecord& k) { return db.voegKoppelingToe(k, false, true, true); };
        bool ok = voeg(koppeling(piet, jan, 2, r1)) && voeg(koppeling(piet, marie, 2, r1))
            && voeg(koppeling(anna, jan, 2, r1)) && voeg(koppeling(anna, marie, 2, r1))
            && voeg(koppeling(klaas, jan, 2, r2)) && voeg(koppeling(klaas, grietje, 2, r2))
            && voeg(koppeling(sara, jan, 2, r2, 1)) && voeg(koppeling(sara, grietje, 2, r2, 1))
            && voeg(koppeling(kees, piet, 2, r3)) && voeg(koppeling(kees, els, 2, r3));
        // Grietje's step-children: entered as foster children, then corrected.
        for (const uint32_t stiefkind : {piet, anna}) {
            ClsKoppelingRecord k = koppeling(stiefkind, grietje, 2, r2, 2);
            ok = ok && voeg(k) && db.wijzigOuderKoppeling(k, grietje, stiefkind, 3, 1);
        }
        // Lotte: first entered as Anna's own child in a family of Anna alone, then made adopted.
        lotteGezin = db.nieuwRelatieRecord();
        ClsKoppelingRecord lotteAnna = koppeling(lotte, anna, 2, lotteGezin);
        ok = ok && voeg(lotteAnna) && db.wijzigOuderKoppeling(lotteAnna, anna, lotte, 1, 1);

        // Witnesses: the link under the person whose event it is (for a relation its first partner).
        ok = ok && voeg(koppeling(piet, klaas, 7, r3)) && voeg(koppeling(kees, anna, 27))
            && voeg(koppeling(kees, grietje, 11)) && voeg(koppeling(jan, piet, 12));
        return ok;
    }

    // A relation with a given start and church wedding, and its partner links.
    static uint32_t relatie(ClsDatabase& db, uint32_t man, uint32_t vrouw, ClsDatum aanvang, ClsDatum kerkelijk)
    {
        ClsRelatieRecord r;
        r.Init(db.nieuwRelatieRecord());
        r.Persoon1Id = man;
        r.Persoon2Id = vrouw;
        r.DatumAanvangRelatie = aanvang;
        r.DatumKerkelijkHuwelijkOfSamenlevingscontract = kerkelijk;
        if (!db.schrijfRelatie(r, false))
            return 0;
        if (!db.voegKoppelingToe(koppeling(man, vrouw, 1, r.RelatieId), false, true, true))
            return 0;
        return r.RelatieId;
    }
};

} // namespace Databasetest
