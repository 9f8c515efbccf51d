// The evaluators of death fields, media, links and online matches.

#include "selection/ClsSelectie.h"

#include "database/ClsDatabase.h"

#include <algorithm>
#include <set>

// Tests one field of the death and funeral data, each case using the comparison that fits its
// type. An unlisted field counts as not met.
bool ClsSelectie::MatchDeathField(const ClsPersoonRecord& p, const ClsConditie& regel)
{
    switch (regel.Veld) {
    // Equality only: the rule's operator is not consulted for this choice.
    case 6: return uint32_t(p.Lijkbezorgingvorm) == regel.TweedeWaarde;
    case 8: return tekstTest(p.BronIdLijkbezorging, regel);
    case 74: return tekstTest(p.BronIdOverlijden, regel);
    case 76: return tekstTest(p.OorzaakIdOverlijden, regel);
    case 78:
        return CompareNumber(int32_t(p.TijdstipOverlijden.waarde()), int32_t(regel.TweedeWaarde), regel.Operator());
    case 114: return datumUitkomst(p.DatumOverlijdenaangifte, regel);
    case 115: return tekstTest(p.BronIdOverlijdenaangifte, regel);
    default: return false;
    }
}

// The counterpart of feitVeldTest for one media item, with the same meaning of the flag: false
// with isMateriaalveld set is a failed test, false without it a field that is not about media.
bool ClsSelectie::materiaalVeldTest(const ClsMateriaalHoofdvenster& m, const ClsConditie& regel,
                                    bool& isMateriaalveld) const
{
    isMateriaalveld = true;
    switch (regel.Veld) {
    case 21: return tekstTest(m.Materiaal.OmschrijvingId, regel);
    case 383: return tekstTest(m.Materiaal.PadId, regel);
    // Compared for equality whatever operator the rule holds.
    case 593: return uint32_t(m.MateriaalGebeurtenis) == regel.TweedeWaarde;
    default: isMateriaalveld = false; return false;
    }
}

// Field -975 compares the number of items, so a person without media takes part with 0. For other
// fields one matching item is enough, and an empty list gives false.
bool ClsSelectie::MatchMaterialRule(const ClsPersoonRecord& persoon, const ClsConditie& regel)
{
    const std::vector<ClsMateriaalHoofdvenster>& lijst = materiaal(persoon);
    if (regel.Veld == -975)
        return CompareNumber(int32_t(lijst.size()), int32_t(regel.TweedeWaarde), regel.Operator());
    return std::any_of(lijst.begin(), lijst.end(), [&](const ClsMateriaalHoofdvenster& m) {
        bool isMateriaalveld = false;
        // The flag can be dropped here, because an unknown field also returns false.
        return materiaalVeldTest(m, regel, isMateriaalveld);
    });
}

// Looks for a single item that meets every combined media rule from positie on, as
// MatchCombinedFactRules does for facts. The group number is fixed here instead of being read from
// the first rule.
bool ClsSelectie::MatchCombinedMaterialRules(const ClsPersoonRecord& persoon, int& positie)
{
    constexpr int32_t Materiaal = 20;
    const std::vector<ClsMateriaalHoofdvenster>& lijst = materiaal(persoon);
    // Leaves positie as it was; only a person who has media, none of it fitting, reaches the step
    // back at the end.
    if (lijst.empty())
        return false;
    for (const ClsMateriaalHoofdvenster& m : lijst) {
        bool alles = true;
        for (int i = positie; i < aantal(); ++i) {
            const ClsConditieRecord& r = m_regels[size_t(i)];
            if (r.Soort == ClsConditieRecord::Persoonconditie)
                continue;
            if (r.Conditie.Rubriek != Materiaal)
                break;
            if (!r.Conditie.Combineer())
                continue;
            bool isMateriaalveld = false;
            const bool gehaald = materiaalVeldTest(m, r.Conditie, isMateriaalveld);
            // Only a failed media field rejects the item; rules of the group on other fields, such
            // as -975, are passed over.
            if (isMateriaalveld && !gehaald)
                alles = false;
        }
        if (alles) {
            naarEindeVanRun(positie, Materiaal);
            return true;
        }
    }
    --positie;
    return false;
}

// Counts the links whose role is in the given list, each link once. With alleenZonderRelatie a
// link that carries a relation id is left out. The check by bestaat comes last, so it runs only
// for links that passed the other tests.
int32_t ClsSelectie::telRollen(const std::vector<ClsKoppelingRecord>& lijst, std::initializer_list<int> rollen,
                               bool alleenZonderRelatie) const
{
    return int32_t(std::count_if(lijst.begin(), lijst.end(), [&](const ClsKoppelingRecord& k) {
        return std::find(rollen.begin(), rollen.end(), k.KoppelingRol) != rollen.end()
            && (!alleenZonderRelatie || k.RelatieId == 0) && bestaat(k);
    }));
}

// Counts role links belonging to the person's relations. They are fetched through the first person
// of each relation, who may be the partner, so the person's own links would not be enough.
int32_t ClsSelectie::telRelatieRollen(const ClsPersoonRecord& persoon, std::initializer_list<int> rollen,
                                      bool perRelatieEenmaal)
{
    int64_t aantal = 0;
    std::set<uint32_t> gehad;
    for (const Partner& partner : partners(persoon)) {
        const uint32_t relatieId = partner.relatie.RelatieId;
        // insert reports false for an id already seen, which skips a relation listed twice.
        // Without perRelatieEenmaal the set stays empty and such a relation is counted at each
        // occurrence.
        if (perRelatieEenmaal && !gehad.insert(partner.koppeling.RelatieId).second)
            continue;
        // Links outside any relation carry RelatieId 0, so an id of 0 would wrongly match those in
        // the loop below.
        if (relatieId == 0)
            continue;
        // The roles of a relation's events are stored under its first person.
        for (const ClsKoppelingRecord& k : m_db.koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(partner.relatie.Persoon1Id)))
            if (k.RelatieId == relatieId && std::find(rollen.begin(), rollen.end(), k.KoppelingRol) != rollen.end()
                && bestaat(k))
                ++aantal;
    }
    // Summed in 64 bits and capped, so a huge total cannot turn negative in the comparison.
    return int32_t(std::min<int64_t>(aantal, INT32_MAX));
}

// Most fields count links by role and compare the number through operatorId. Fields 53, 54 and
// -969 to -967 instead ask whether one link of a role has exactly the given value, and two fields
// count generations.
bool ClsSelectie::MatchLinkRule(const ClsPersoonRecord& persoon, int32_t veld, int32_t waarde, int32_t operatorId)
{
    const std::vector<ClsKoppelingRecord>& k = koppelingen(persoon);
    // Selects which role number stands in for another in fields 470 and 27: 33 instead of 11, and
    // 34 instead of 17.
    const bool besneden = persoon.vlag(ClsPersoonRecord::Geboorteritueel);
    const auto getal = [&](int32_t n) { return CompareNumber(n, waarde, operatorId); };
    // The member pointer says which field of the link is compared, so one lambda serves both
    // Koppelingsoort and Zekerheid. operatorId plays no part in these tests.
    const auto eenMet = [&](int rol, int32_t ClsKoppelingRecord::*veldVan) {
        return std::any_of(k.begin(), k.end(),
                           [&](const ClsKoppelingRecord& r) {
                               return r.KoppelingRol == rol && r.*veldVan == waarde && bestaat(r);
                           });
    };
    const auto generaties = [&](bool voorgeslacht) {
        // One more than the value decides every ordering against it exactly.
        const int64_t limiet = std::min<int64_t>(int64_t(waarde) + 1, INT32_MAX);
        // Stays 0 when the limit rules out a walk. For value -1 the limit is 0, and comparing 0
        // with -1 orders the same way as any real count would. For value 3 the limit is 4, enough
        // to tell more than 3 from exactly 3.
        uint32_t aantal = 0;
        if (limiet > 0) {
            if (voorgeslacht)
                m_db.aantalGeneratiesVoorgeslacht(persoon.Id, int(limiet), aantal);
            else
                m_db.aantalGeneratiesNageslacht(persoon.Id, int(limiet), aantal);
        }
        return getal(int32_t(aantal));
    };
    // Passes false, so a relation that occurs twice among the partners adds its witnesses twice;
    // betrokkenenRelatie below counts it once.
    const auto getuigenRelatie = [&] { return telRelatieRollen(persoon, {7, 43, 49, 8}, false); };
    const auto betrokkenenGeboorte = [&] { return telRollen(k, {9, 11, 21, 23, 25, 27, 29, 31, 33}, true); };
    const auto betrokkenenOverlijden = [&] { return telRollen(k, {10, 12, 35, 37, 39, 41}, true); };
    const auto betrokkenenRelatie = [&] { return telRelatieRollen(persoon, {7, 8, 43, 45, 47, 49, 51, 53}, true); };
    switch (veld) {
    case 101: return getal(telRollen(k, {2}, false));
    case 50: return getal(telRollen(k, {3}, false));
    case 88: return getal(telRollen(k, {1}, false));
    case -985: return generaties(true);
    case -984: return generaties(false);
    case 266: return getal(telRollen(k, {9}, true));
    case 270: return getal(telRollen(k, {10}, true));
    case 288: return getal(getuigenRelatie());
    case 470:
        // The two parts cannot overlap: the first takes only links without a relation id, the
        // second only links with one.
        return getal(telRollen(k, {9, besneden ? 33 : 11, 10, 12}, true) + getuigenRelatie());
    // Lists both 17 and 34, so unlike field 27 it does not depend on besneden.
    case 41: return getal(telRollen(k, {13, 14, 15, 16, 17, 18, 34, 44, 50}, false));
    case 27: return getal(telRollen(k, {15, besneden ? 34 : 17}, false));
    case 32: return getal(telRollen(k, {16, 18}, false));
    case 29: return getal(telRollen(k, {13, 14}, false));
    case 646: return getal(betrokkenenGeboorte() + betrokkenenOverlijden() + betrokkenenRelatie());
    case 650: return getal(betrokkenenGeboorte());
    case 651: return getal(betrokkenenOverlijden());
    case 652: return getal(betrokkenenRelatie());
    // Holds the roles of fields 659, 660 and 661 together, but accepts links with a relation id
    // for all of them. The result can therefore exceed the sum of those three fields.
    case 654:
        return getal(telRollen(k, {13, 14, 15, 16, 17, 18, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 52, 54},
                               false));
    case 659: return getal(telRollen(k, {15, 17, 22, 24, 26, 28, 30, 32, 34}, true));
    case 660: return getal(telRollen(k, {16, 18, 36, 38, 40, 42}, true));
    case 661: return getal(telRollen(k, {13, 14, 44, 46, 48, 50, 52, 54}, false));
    case 54: return eenMet(2, &ClsKoppelingRecord::Koppelingsoort);
    case 53: return eenMet(3, &ClsKoppelingRecord::Koppelingsoort);
    case -969: return eenMet(2, &ClsKoppelingRecord::Zekerheid);
    case -968: return eenMet(1, &ClsKoppelingRecord::Zekerheid);
    case -967: return eenMet(3, &ClsKoppelingRecord::Zekerheid);
    default: return false;
    }
}

// Fields 504 to 515 pick one of twelve counts. A record with PersoonId 0 fails every rule, even
// one that asks for a count of 0.
bool ClsSelectie::MatchOnlineMatchRule(const ClsPersoonRecord& persoon, const ClsConditie& regel)
{
    const ClsMyHeritageMatchRecord& m = matchRecord(persoon);
    if (m.PersoonId == 0 || regel.Veld < 504 || regel.Veld > 515)
        return false;
    // Sums of stored counts wrap as the 32-bit words they are, whatever a damaged record
    // holds.
    const auto som = [](std::initializer_list<int32_t> delen) {
        // Unsigned addition has a defined wrap where signed overflow has none. Adding 1 to
        // 2147483647 comes back as -2147483648.
        uint32_t s = 0;
        for (const int32_t d : delen)
            s += uint32_t(d);
        return int32_t(s);
    };
    const int32_t record = som({m.RecordPending(), m.RecordConfirmed(), m.RecordRejected()});
    const int32_t smart = som({m.SmartPending(), m.SmartConfirmed(), m.SmartRejected()});
    // The order is fixed by the field numbers: four groups of three would not fit, it is three
    // rows of total, pending, confirmed and rejected. Field 512 gives index 8, the record total.
    // The overall total at index 0 is added up from the two other totals, not from the All counts.
    const int32_t waarden[12] = {som({record, smart}), m.AllPending(),     m.AllConfirmed(),    m.AllRejected(),
                                 smart,                m.SmartPending(),   m.SmartConfirmed(),  m.SmartRejected(),
                                 record,               m.RecordPending(),  m.RecordConfirmed(), m.RecordRejected()};
    return CompareNumber(waarden[regel.Veld - 504], int32_t(regel.TweedeWaarde), regel.Operator());
}
