/*
 * Turns a list of relatives into dated rows that fall within one person's lifetime. Opbouwen first
 * fixes the window from birth to reference date, then appends per relative the birth, the death
 * and the relation rows to one shared vector. Only after the sort are neighbouring rows joined,
 * because the joining step looks no further than the next row. For long lists a single pass over
 * all relations first narrows down whose partners are worth querying.
 */
#include "kinship/ClsLevensloopOpbouw.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "kinship/ClsIdVerzameling.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr uint32_t GeenRelatie = 4;
constexpr uint32_t Huwelijk = 0;
// From this many relations per relative on, the relatives are asked one by one.
constexpr uint32_t LijstPerRelatie = 4;

ClsDatum geboorteOfDoop(const ClsPersoonRecord& p)
{
    // Baptism counts only when the birth date is empty; the result is empty when both are.
    return p.DatumGeboorte.isLeeg() ? p.DatumDoop : p.DatumGeboorte;
}

ClsDatum overlijdenOfLijkbezorging(const ClsPersoonRecord& p)
{
    return p.d_datumOverlijden.isLeeg() ? p.DatumLijkbezorging : p.d_datumOverlijden;
}

// Inclusive at both ends; an empty date is never inside.
bool binnen(ClsDatum d, ClsDatum start, ClsDatum eind)
{
    return !d.isLeeg() && ClsDatum::Vergelijk(start, d) <= 0 && ClsDatum::Vergelijk(d, eind) <= 0;
}

// Both ends are excluded, unlike in binnen: a relation that ends on the very last day of the
// window gives no row, while a relative's death on that day does.
bool strikBinnen(ClsDatum d, ClsDatum start, ClsDatum eind)
{
    return !d.isLeeg() && ClsDatum::Vergelijk(start, d) < 0 && ClsDatum::Vergelijk(d, eind) < 0;
}

// The partners of every relation with one of its dates strictly inside the window: only
// their relations can give a row. A date the privacy rules hide counts all the same, so the
// set holds at least every person whose partner query would give one.
ClsIdVerzameling personenMetRelatiedatumBinnen(ClsDatabase& db, ClsDatum start, ClsDatum eind)
{
    ClsIdVerzameling personen;
    // The bound is set before the first id goes in, so that ids below it land in the bits and not
    // in the slower table.
    personen.reserveer(db.aantalPersonen());
    const uint32_t aantal = db.relaties.aantal();
    for (uint32_t n = 0; n < aantal; ++n) {
        ClsRelatieRecord r;
        if (db.relaties.leesRecord(r, n) != ClsDatarecordbestand::RecordLevend)
            continue;
        // One date inside is enough. A person too many costs a needless query, but a person too
        // few would lose rows.
        if (strikBinnen(r.DatumAanvangRelatie, start, eind)
            || strikBinnen(r.DatumKerkelijkHuwelijkOfSamenlevingscontract, start, eind)
            || strikBinnen(r.DatumOndertrouwOfAangifteRegistratie, start, eind)
            || strikBinnen(r.DatumOntbintenis, start, eind)) {
            personen.voegToe(r.Persoon1Id);
            personen.voegToe(r.Persoon2Id);
        }
    }
    return personen;
}

} // namespace

std::vector<ClsLevensloop> ClsLevensloopOpbouw::Opbouwen(ClsDatabase& db, const ClsPersoonRecord& persoon,
                                                         const PersoonKoppelingVector& partners,
                                                         const std::vector<ClsVerwantenlijstregel>& regels,
                                                         bool zonderOmschrijving)
{
    std::vector<ClsLevensloop> rijen;
    const ClsDatum start = geboorteOfDoop(persoon);
    // Without a start there is no window and no age to give, so the result is empty; the same
    // holds below for a deceased person whose end date is unknown.
    if (persoon.vlag(ClsPersoonRecord::LevenloosGeboren) || start.isLeeg())
        return rijen;
    const ClsDatum eind = db.peildatumLeeftijd(persoon);
    if (persoon.vlag(ClsPersoonRecord::Overleden) && eind.isLeeg())
        return rijen;

    // Used below to keep a relation of the person from being reported a second time from the
    // partner's side.
    ClsIdVerzameling eigenPartners;
    for (const ClsPersoonKoppeling& p : partners)
        eigenPartners.voegToe(p.Persoon.Id);
    const auto leeftijd = [&persoon](ClsDatum d) { return persoon.LeeftijdTekst(d, false, false); };
    // A long list asks the relations once instead of a partner query per relative; a short
    // one in a large tree is cheaper to ask per relative.
    std::optional<ClsIdVerzameling> metRelatieBinnen;
    // With 1000 relations the single pass is taken from 250 relatives on; with fewer than four it
    // is always taken, as the division gives 0. Left unset, the optional means that nobody can be
    // ruled out.
    if (regels.size() >= db.relaties.aantal() / LijstPerRelatie)
        metRelatieBinnen = personenMetRelatiedatumBinnen(db, start, eind);

    for (size_t n = 0; n < regels.size(); ++n) {
        ClsVerwantenlijstregel::VraagVooruit(regels, n);
        const ClsVerwantenlijstregel& regel = regels[n];
        const ClsPersoonRecord& verwant = regel.persoon;
        // The person's own relations enter the result through this entry alone; a list that does
        // not hold the person shows none of them.
        const bool zelf = verwant.Id == persoon.Id;
        const int16_t rol = ClsVerwantenlijstregel::KoppelingRol(regel);
        const uint8_t graad = uint8_t(ClsVerwantenlijstregel::Graad(regel));
        // The words and the name are looked up only for a relative that gets a row.
        std::optional<QString> omschrijvingTekst, naamTekst;
        const auto omschrijving = [&]() -> const QString& {
            if (!omschrijvingTekst)
                omschrijvingTekst = ClsVerwantenlijstregel::Omschrijving(regel, false, false, zonderOmschrijving);
            return *omschrijvingTekst;
        };
        const auto naam = [&]() -> const QString& {
            if (!naamTekst)
                naamTekst = db.roepnaamOfVoornaam(verwant);
            return *naamTekst;
        };
        const ClsDatum geboren = geboorteOfDoop(verwant);
        ClsDatum overleden = overlijdenOfLijkbezorging(verwant);
        // For a stillborn relative the birth row stands for both events. The death date is kept
        // only when there is no birth or baptism date to show.
        if (verwant.vlag(ClsPersoonRecord::LevenloosGeboren) && !geboren.isLeeg())
            overleden = ClsDatum();

        const auto rij = [&](ClsDatum datum, int32_t volgorde, const QString& gebeurtenis) {
            ClsLevensloop r;
            r.PersoonId = verwant.Id;
            r.Datum = datum;
            r.Volgorde = volgorde;
            r.Graad = graad;
            r.LeeftijdTekst = leeftijd(datum);
            r.Omschrijving = omschrijving();
            r.Naam = naam();
            r.Gebeurtenis = gebeurtenis;
            rijen.push_back(std::move(r));
        };
        // The death gets an order number one above the birth's, so that the two differ when they
        // fall on the same day: 600 gives 600 and 601.
        const int32_t tijd = int32_t(verwant.TijdstipGeboorte.waarde());
        // The window is inclusive here, so a twin born on the person's own birthday still gets a
        // row. Partners get no birth row, but their death is reported.
        if (!zelf && rol != NsKoppelingrollen::Partner && binnen(geboren, start, eind))
            rij(geboren, tijd, Vertaal(verwant.GeboorteRitueelTekst()));
        if (!zelf && binnen(overleden, start, eind))
            rij(overleden, tijd + 1, Vertaal(verwant.OverlijdenTekst()));
        // This skips the relation rows only; the birth and death rows above have already been
        // added. The person is never skipped for lacking a date in the set.
        if (eigenPartners.bevat(verwant.Id) || (!zelf && metRelatieBinnen && !metRelatieBinnen->bevat(verwant.Id)))
            continue;

        const PersoonKoppelingVector relaties =
            zelf ? partners : db.koppelingenVanPersoon(verwant.Id, NsKoppelingrollen::Partner, false);
        // The reference points into rijen and holds only until the next row is added, so each row
        // must be filled in completely before another is begun.
        const auto relatierij = [&](const ClsPersoonKoppeling& k, ClsDatum datum) -> ClsLevensloop& {
            ClsLevensloop r;
            r.Datum = datum;
            r.RelatieId = k.Koppeling.RelatieId;
            r.KoppelingRol = rol;
            r.Graad = graad;
            r.LeeftijdTekst = leeftijd(datum);
            rijen.push_back(std::move(r));
            return rijen.back();
        };
        // The text ends on a blank, ready for a name to follow; a caller that puts the name in
        // another field trims it.
        const auto metPartner = [&](const ClsPersoonKoppeling& k) {
            const QString woorden = db.verwantschapsTekst(k.Persoon, persoon, 0, QString(), false, true);
            return Vertaal(u"met"_s) + u' ' + (woorden.isEmpty() ? QString() : woorden + u' ');
        };
        // Beginnings and ends take separate passes, so the beginnings of a relative are appended
        // first, an order the stable sort keeps for rows that compare equal.
        for (const ClsPersoonKoppeling& k : relaties) {
            if (k.Relatievorm == GeenRelatie || !strikBinnen(k.DatumRelatie, start, eind))
                continue;
            ClsLevensloop& r = relatierij(k, k.DatumRelatie);
            const QString begin = Vertaal(k.HuwelijksTekst(true, false));
            // In a row of the person's own, PersoonId is the partner and the partner's name fills
            // the event field; in a relative's row both the id and the name are the relative's.
            if (zelf) {
                r.PersoonId = k.Persoon.Id;
                r.Omschrijving = begin;
                r.Naam = metPartner(k).trimmed();
                r.Gebeurtenis = db.roepnaamOfVoornaam(k.Persoon);
            } else {
                r.PersoonId = verwant.Id;
                r.Omschrijving = omschrijving();
                r.Naam = naam();
                r.Gebeurtenis = begin;
            }
        }
        for (const ClsPersoonKoppeling& k : relaties) {
            // An end on the date the partner died is a death and no separation, so it gives no row
            // of its own here.
            if (k.Relatievorm == GeenRelatie || k.DatumOntbintenis == k.Persoon.d_datumOverlijden
                || !strikBinnen(k.DatumOntbintenis, start, eind))
                continue;
            ClsLevensloop& r = relatierij(k, k.DatumOntbintenis);
            const QString zelfstandig = Vertaal(k.HuwelijksTekst(false, false));
            if (zelf) {
                r.PersoonId = k.Persoon.Id;
                r.Omschrijving = zelfstandig;
                r.Naam = metPartner(k) + db.roepnaamOfVoornaam(k.Persoon);
                r.Gebeurtenis = Vertaal(u"beëindigd"_s);
            } else {
                r.PersoonId = verwant.Id;
                r.Omschrijving = omschrijving();
                r.Naam = naam();
                r.Gebeurtenis = k.Relatievorm == Huwelijk ? Vertaal(u"gescheiden"_s)
                                                          : zelfstandig + u' ' + Vertaal(u"beëindigd"_s);
            }
        }
    }
    std::stable_sort(rijen.begin(), rijen.end(), LevensloopVergelijk);
    // Each call moves on by one position, also after a join, so the loop ends and a joined row is
    // not joined again with a third.
    for (size_t i = 0; i < rijen.size();)
        i = LevensloopSamenvoegen(rijen, i);
    return rijen;
}

size_t ClsLevensloopOpbouw::LevensloopSamenvoegen(std::vector<ClsLevensloop>& rijen, size_t positie)
{
    if (positie + 1 >= rijen.size())
        return positie + 1;
    ClsLevensloop& rij = rijen[positie];
    const ClsLevensloop& volgende = rijen[positie + 1];
    // The date must match as well, because the beginning and the end of one relation carry the
    // same RelatieId. Rows with RelatieId 0 are never joined.
    if (rij.RelatieId == 0 || rij.RelatieId != volgende.RelatieId || rij.Datum.waarde() != volgende.Datum.waarde())
        return positie + 1;
    // "brother", "Jan" and "cousin", "Anna" become "brother Jan en" and "cousin Anna". This line
    // must come first, as the next one overwrites the name it uses. The other fields stay those of
    // the first row.
    rij.Omschrijving = rij.Omschrijving + u' ' + rij.Naam + u' ' + Vertaal(u"en"_s);
    rij.Naam = volgende.Omschrijving + u' ' + volgende.Naam;
    // Erasing comes last: it shifts the later rows down, after which volgende no longer refers to
    // the row that was joined.
    rijen.erase(rijen.begin() + std::ptrdiff_t(positie) + 1);
    return positie + 1;
}
