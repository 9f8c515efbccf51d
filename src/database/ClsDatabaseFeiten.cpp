// Facts of persons as far as the database's own operations need them, and the text ids
// that the records of the tree refer to.

#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/ClsTijdelijkeGeheugenmodus.h"
#include "store/ClsFeitVergelijkDatum.h"
#include "store/ClsFeitVergelijkRecord.h"
#include "store/ClsTabelFout.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// Stores facts as two records, the fact itself and a join to its owner, and keeps both in step
// with the owner's group memberships and changed mark. A change first passes the write guard, then
// opens an edit block, changes the tables, and finally updates groups and stamp, so the owner is
// touched only after the tables accepted the change. Joins can be looked up from either side: by
// owner to list facts, by fact to find owners. The last method is separate from this: it walks the
// record tables and collects, for one text table, the ids still referred to.
std::vector<ClsFeitJoinRecord> ClsDatabase::feitKoppelingen(uint32_t id, int32_t soort) const
{
    return feitenkoppelingen.recordsMetSleutel(id, soort);
}

// Returns the new fact's id, or 0 when nothing usable was stored. The caller's record is changed
// too: once the guard is passed it carries the new id, even if a later step fails, so only the
// return value tells whether the fact exists.
uint32_t ClsDatabase::voegFeitToe(uint32_t eigenaarId, int32_t eigenaarSoort, ClsFeitRecord& feit, bool stempel)
{
    // The owner is checked before the fact is stored: a refused join leaves no fact that
    // nothing refers to.
    const uint32_t id = nieuwFeitId();
    const ClsFeitJoinRecord koppeling(eigenaarId, eigenaarSoort, id, Joinsoort::Feit);
    if (!koppeling.isVolledig() || ClsBestandbasis::schrijfwachtHoudtTegen())
        return 0;
    // The fact, its join, the owner's groups and stamp: one unit on disk.
    ClsBewerkingsblok blok(*this, ClsBewerkingsblok::Foutmelding());
    feit.Id = id;
    try {
        // The order reads today's date when made: not made for an append of a bulk entry.
        feiten.voegRecordToeMet(feit, [this] { return ClsFeitVergelijkRecord(this); });
    } catch (const ClsTabelFout&) {
        // The table took the record out again; its write failure is in the log.
        return 0;
    }
    // A refused join can show itself as a false result or as an exception. Both end in the same
    // flag, so the fact stored just before is taken out again in one place.
    bool gekoppeld = false;
    try {
        gekoppeld = feitenkoppelingen.voegJoinpaarToe(koppeling);
    } catch (const ClsTabelFout&) {
        gekoppeld = false;
    }
    if (!gekoppeld) {
        try {
            feiten.verwijderRecord(feit, ClsFeitVergelijkRecord(this));
        } catch (const ClsTabelFout&) {
            ClsLog::Instantie().Fout(u"Feit "_s + QString::number(id) + u" zonder eigenaar blijft achter"_s);
        }
        return 0;
    }
    // The owner is read only when group memberships are kept up to date.
    if (!Nskestrum::GroupUpdateSuspended)
        schrijfGroepJoinEnkel(leesPersoon(eigenaarId));
    markeerPersoonGewijzigd(eigenaarId, eigenaarSoort, stempel);
    // The id is handed out only when the block completed as well; a failure there gives 0 although
    // the table calls above succeeded.
    return blok.voltooi() ? id : 0;
}

// Collects the facts joined to one owner; soortFilter -1 takes every kind. The result is ordered
// in both cases: sorteer chooses the full record order, otherwise the date order is used. Passing
// vandaag fixes the date that the full order works with, instead of letting it take the current
// one. An owner that is not allowed gives an empty list, the same as one without facts.
std::vector<ClsFeitRecord> ClsDatabase::feitenVanPersoon(uint32_t eigenaarId, int32_t eigenaarSoort, int32_t soortFilter,
                                                         bool sorteer, std::optional<ClsDatum> vandaag)
{
    std::vector<ClsFeitRecord> lijst;
    if (!eigenaarToegestaan(eigenaarId))
        return lijst;
    for (const ClsFeitJoinRecord& koppeling : feitKoppelingen(eigenaarId, eigenaarSoort)) {
        // A join whose fact is not found yields an empty record, so with filter -1 the list has
        // one entry for each join.
        const ClsFeitRecord feit = feiten.zoekRecord(koppeling.Id2).value_or(ClsFeitRecord());
        if (soortFilter == -1 || soortFilter == feit.Soort)
            lijst.push_back(feit);
    }
    if (sorteer)
        std::sort(lijst.begin(), lijst.end(), vandaag ? ClsFeitVergelijkRecord(this, *vandaag) : ClsFeitVergelijkRecord(this));
    else
        std::sort(lijst.begin(), lijst.end(), ClsFeitVergelijkDatum());
    return lijst;
}

// Replaces the stored fact that has the same id, or adds it when there is none; it makes no join,
// so a new fact belongs in voegFeitToe.
bool ClsDatabase::bewaarFeit(const ClsFeitRecord& feit)
{
    const std::optional<ClsFeitRecord> opgeslagen = feiten.zoekRecord(feit.Id);
    // Unchanged content counts as saved before the write guard is asked, and leaves the owner's
    // stamp and groups alone.
    if (opgeslagen && ClsFeitRecord::ZelfdeInhoud(*opgeslagen, feit))
        return true;
    // Id 0 stands for no fact.
    if (feit.Id == 0 || ClsBestandbasis::schrijfwachtHoudtTegen())
        return false;
    ClsBewerkingsblok blok(*this, ClsBewerkingsblok::Foutmelding());
    const ClsFeitVergelijkRecord volgorde(this);
    // The old record out and the edited one in, then one write; a failed write puts the
    // old record back, so the fact is never lost between the two.
    try {
        {
            // Memory mode lasts for this inner scope only, so that removing and adding do not each
            // write to disk. It must end before the mode is tested below, otherwise the table's
            // own mode would not be seen.
            const ClsTijdelijkeGeheugenmodus geheugen(feiten);
            if (opgeslagen)
                feiten.verwijderRecord(*opgeslagen, volgorde);
            feiten.voegRecordToe(feit, volgorde);
        }
        // In another mode than direct, the change stays in memory and the writing is left to
        // whoever set that mode.
        if (feiten.modus() == Directmodus)
            feiten.schrijfWijzigingen();
    } catch (const ClsTabelFout&) {
        const ClsTijdelijkeGeheugenmodus geheugen(feiten);
        feiten.verwijderRecord(feit, volgorde);
        if (opgeslagen)
            feiten.voegRecordToe(*opgeslagen, volgorde);
        return false;
    }
    // Here the join is read from the fact's side, so Id2 is the owner and Soort2 its kind. A fact
    // with two owners updates and stamps both.
    for (const ClsFeitJoinRecord& eigenaar : feitKoppelingen(feit.Id, Joinsoort::Feit)) {
        schrijfGroepJoinEnkel(leesPersoon(eigenaar.Id2));
        markeerPersoonGewijzigd(eigenaar.Id2, eigenaar.Soort2, true);
    }
    return blok.voltooi();
}

// Takes a fact away from one owner. With two owners the first call leaves one join and the fact
// stays; the second call leaves none and the fact is removed as well.
void ClsDatabase::verwijderFeitKoppeling(uint32_t eigenaarId, int32_t eigenaarSoort, uint32_t feitId)
{
    if (ClsBestandbasis::schrijfwachtHoudtTegen())
        return;
    ClsBewerkingsblok blok(*this, ClsBewerkingsblok::Foutmelding());
    try {
        // A missing pair is logged by the join table; the fact may still be left without owner.
        feitenkoppelingen.verwijderJoinpaar(ClsFeitJoinRecord(eigenaarId, eigenaarSoort, feitId, Joinsoort::Feit), true);
    } catch (const ClsTabelFout&) {
        // The pair is back in place: the fact keeps its owner and stays.
        return;
    }
    // Counted after the pair is gone, because before that the count would still include this
    // owner.
    if (feitenkoppelingen.aantalMetSleutel(feitId, Joinsoort::Feit) == 0) {
        if (const std::optional<ClsFeitRecord> feit = feiten.zoekRecord(feitId)) {
            try {
                feiten.verwijderRecord(*feit, ClsFeitVergelijkRecord(this));
            } catch (const ClsTabelFout&) {
                ClsLog::Instantie().Fout(u"Feit "_s + QString::number(feitId) + u" zonder eigenaar blijft achter"_s);
            }
        }
    }
    schrijfGroepJoinEnkel(leesPersoon(eigenaarId));
    markeerPersoonGewijzigd(eigenaarId, eigenaarSoort, true);
}

// Asks through feitenVanPersoon, so a person who is not allowed there counts as having no facts.
bool ClsDatabase::heeftFeiten(const ClsPersoonRecord& persoon)
{
    return !feitenVanPersoon(persoon.Id, Joinsoort::Persoon, -1, true).empty();
}

// The result refers to a member that the next call clears and refills: copy it if it must outlive
// another call. An unknown table number gives an empty set, just like a table nobody refers to.
const std::set<uint32_t>& ClsDatabase::verzamelGebruikteTekstIds(int32_t tabelnummer)
{
    gebruikteIds.clear();
    std::set<uint32_t>& ids = gebruikteIds;
    const auto persoonvelden = [&](auto velden) {
        personen.voorElk([&](const ClsPersoonRecord& p) { velden(p); });
    };
    const auto relatievelden = [&](auto velden) {
        for (const ClsRelatieIndexRecord& index : relatieIndex.records()) {
            ClsRelatieRecord r;
            // The index may lead to a record that is no longer live; its text ids must not count
            // as used.
            if (relaties.leesRecord(r, index.Recordnummer) == ClsDatarecordbestand::RecordLevend)
                velden(r);
        }
    };
    const auto feitvelden = [&](auto velden) {
        feiten.voorElk([&](const ClsFeitRecord& f) { velden(f); });
    };
    // WaardeId points into a different text table for each kind of fact. Without the test on kind,
    // a WaardeId 7 in a Titel fact would also count as used for Vermelding.
    const auto feitwaarde = [&](int32_t soort) {
        feitvelden([&](const ClsFeitRecord& f) {
            if (f.Soort == soort)
                ids.insert(f.WaardeId);
        });
    };
    // Takes any number of ids and inserts them one by one. A field holding 0 puts 0 in the set as
    // well.
    const auto voeg = [&ids](auto... id) { (ids.insert(uint32_t(id)), ...); };

    switch (tabelnummer) {
    case 1:
        aantekeningNodes.leesNotitieIds(ids);
        break;
    case 3:
        persoonvelden([&](const ClsPersoonRecord& p) { voeg(p.AchternaamId); });
        break;
    case 4:
        feitvelden([&](const ClsFeitRecord& f) {
            if (f.Soort == ClsFeitRecord::Beroep)
                voeg(f.BeroepId);
        });
        break;
    case 5:
        persoonvelden([&](const ClsPersoonRecord& p) {
            voeg(p.BronIdGeboorteaangifte, p.BronIdgeboorte, p.BronIdDoop, p.BronIdOverlijden, p.BronIdLijkbezorging,
                 p.BronIdOverlijdenaangifte);
        });
        relatievelden([&](const ClsRelatieRecord& r) {
            voeg(r.BronIdOndertrouwOfAangifteRegistratie, r.BronIdAanvangRelatie,
                 r.BronIdKerkelijkHuwelijkOfSamenlevingscontract, r.BronIdOntbintenis);
        });
        feitvelden([&](const ClsFeitRecord& f) { voeg(f.BronId); });
        break;
    case 8: feitwaarde(ClsFeitRecord::Categorie); break;
    case 9:
        persoonvelden([&](const ClsPersoonRecord& p) { voeg(p.CodeId); });
        break;
    case 14: feitwaarde(ClsFeitRecord::Functie); break;
    case 17:
        for (const ClsIndexRecord& index : groepIndex.records()) {
            ClsGroepRecord g;
            if (groepen.leesRecord(g, index.Recordnummer) == ClsDatarecordbestand::RecordLevend)
                voeg(g.NaamId);
        }
        break;
    case 21: feitwaarde(ClsFeitRecord::Heerlijkheid); break;
    case 23:
        // One address fact serves three tables: its LandId here, its PlaatsId under 39 and its
        // WaardeId under 45.
        feitvelden([&](const ClsFeitRecord& f) {
            if (f.Soort == ClsFeitRecord::Adres)
                voeg(f.LandId);
        });
        break;
    case 31:
        persoonvelden([&](const ClsPersoonRecord& p) {
            voeg(p.NotitieIdPersoon, p.NotitieIdGeboorte, p.NotitieIdOverlijden, p.ToestemmingsnotitieId);
        });
        relatievelden([&](const ClsRelatieRecord& r) { voeg(r.NotitieIdRelatie); });
        feitvelden([&](const ClsFeitRecord& f) { voeg(f.NotitieId); });
        break;
    case 32: feitwaarde(ClsFeitRecord::Onderscheiding); break;
    case 33: feitwaarde(ClsFeitRecord::Opleiding); break;
    case 34:
        materialen.voorElk([&](const ClsMateriaalRecord& m) { voeg(m.PadId, m.OmschrijvingId); });
        for (const ClsMateriaalJoinRecord& k : materiaalkoppelingen.records()) {
            if (k.Soort2 == Joinsoort::Materiaal)
                voeg(k.OmschrijvingId);
        }
        break;
    case 35:
        persoonvelden([&](const ClsPersoonRecord& p) { voeg(p.OorzaakIdOverlijden); });
        break;
    case 39:
        persoonvelden([&](const ClsPersoonRecord& p) {
            voeg(p.PlaatsIdGeboorte, p.PlaatsIdDoop, p.PlaatsIdOverlijden, p.PlaatsIdLijkbezorging);
        });
        relatievelden([&](const ClsRelatieRecord& r) {
            voeg(r.PlaatsIdOndertrouwOfAangifteRegistratie, r.PlaatsIdAanvangRelatie,
                 r.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract, r.PlaatsIdOntbintenis);
        });
        feitvelden([&](const ClsFeitRecord& f) {
            if (f.Soort == ClsFeitRecord::Adres)
                voeg(f.PlaatsId);
        });
        break;
    case 40: feitwaarde(ClsFeitRecord::Predikaat); break;
    case 41:
        relatievelden([&](const ClsRelatieRecord& r) { voeg(r.RedenIdOntbintenis); });
        break;
    case 44:
        feitvelden([&](const ClsFeitRecord& f) {
            if (f.Soort == ClsFeitRecord::Religie)
                voeg(f.ReligieId);
        });
        break;
    case 45: feitwaarde(ClsFeitRecord::Adres); break;
    case 46: feitwaarde(ClsFeitRecord::Titel); break;
    case 47:
        persoonvelden([&](const ClsPersoonRecord& p) { voeg(p.Check1Id, p.Check2Id, p.Check3Id); });
        break;
    case 48: feitwaarde(ClsFeitRecord::Vermelding); break;
    case 49:
        persoonvelden([&](const ClsPersoonRecord& p) { voeg(p.VoornaamId, p.RoepnaamId); });
        break;
    case 50:
        persoonvelden([&](const ClsPersoonRecord& p) { voeg(p.TussenvoegselId); });
        break;
    default:
        break;
    }
    return gebruikteIds;
}
