// Groups as far as the data of persons keeps them up to date: reading and writing a group,
// memberships, their re-evaluation after a person or a link changed, the recompute marks,
// and the conditions of a group.

#include "database/ClsDatabase.h"
#include "database/ClsSelectiediensten.h"
#include "database/ClsVensteraanroepen.h"
#include "store/ClsGroepVergelijkRecord.h"
#include "store/ClsTabelFout.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The rule field "Publiceren volgens privacyfilter".
constexpr int32_t VeldPrivacyfilter = -999;

} // namespace

int32_t ClsDatabase::groepRecordnummer(uint32_t groepId) const
{
    const int32_t positie = groepIndex.zoek(ClsIndexRecord(groepId, 0));
    if (positie < 0)
        return -1;
    return int32_t(groepIndex.record(positie).Recordnummer);
}

ClsGroepRecord ClsDatabase::groepOpId(uint32_t id) const
{
    const int32_t nummer = groepRecordnummer(id);
    ClsGroepRecord groep;
    if (nummer < 0)
        return ClsGroepRecord();
    if (const_cast<ClsDatabase*>(this)->groepen.leesRecord(groep, uint32_t(nummer)) != ClsDatarecordbestand::RecordLevend)
        return ClsGroepRecord();
    return groep;
}

bool ClsDatabase::schrijfGroep(const ClsGroepRecord& groep)
{
    const int32_t nummer = groepRecordnummer(groep.Id);
    if (nummer < 0)
        return false;
    ClsGroepRecord opgeslagen;
    if (groepen.leesRecord(opgeslagen, uint32_t(nummer)) != ClsDatarecordbestand::RecordLevend)
        return false;
    if (!(opgeslagen == groep))
        groepen.schrijfRecord(groep, uint32_t(nummer), true);
    return true;
}

bool ClsDatabase::voegGroepToe(ClsGroepRecord& groep)
{
    const uint32_t aantal = groepIndex.aantal();
    groep.Id = aantal == 0 ? 1 : groepIndex.record(int32_t(aantal - 1)).SleutelId + 1;
    const uint32_t n = groepen.aantal();
    try {
        if (groepIndex.voegRecordToe(ClsIndexRecord(groep.Id, n)) < 0)
            return false;
        if (groepen.voegNieuwRecordToeAanHetEindeVanHetDatabestand(groep, true))
            return true;
    } catch (const ClsTabelFout&) {
    }
    // An index entry without its record is taken out again.
    try {
        const int32_t p = groepIndex.zoek(ClsIndexRecord(groep.Id, 0));
        if (p >= 0 && groepIndex.record(p).Recordnummer == n)
            groepIndex.verwijderOpPositie(p, true);
    } catch (const ClsTabelFout&) {
    }
    return false;
}

bool ClsDatabase::isLidVanGroep(uint32_t persoonId, uint32_t groepId) const
{
    return groepkoppelingen.positieVanRecord(ClsGroepJoinRecord(persoonId, Joinsoort::Persoon, groepId, Joinsoort::Groep))
        != -1;
}

std::vector<ClsGroepRecord> ClsDatabase::groepenVanPersoon(uint32_t persoonId)
{
    std::vector<ClsGroepRecord> lijst;
    ClsPersoonRecord persoon = leesPersoon(persoonId);
    if (!privacyToegestaan(persoon, false))
        return lijst;
    for (const ClsGroepJoinRecord& lid : groepkoppelingen.recordsMetSleutel(persoonId, Joinsoort::Persoon)) {
        const ClsGroepRecord groep = groepOpId(lid.Id2);
        if (groep.Id != 0)
            lijst.push_back(groep);
    }
    ClsGroepVergelijkRecord volgorde(this);
    for (const ClsGroepRecord& g : lijst)
        volgorde.neemOp(g);
    std::sort(lijst.begin(), lijst.end(), volgorde);
    return lijst;
}

bool ClsDatabase::verwijderGroepKoppelingen(uint32_t id, int32_t soort)
{
    try {
        return groepkoppelingen.verwijderMetSleutel(id, soort);
    } catch (const ClsTabelFout&) {
        return false;
    }
}

bool ClsDatabase::werkGroepLidmaatschapBij(const ClsPersoonRecord& oud, const ClsPersoonRecord& nieuw)
{
    if (Nskestrum::GroupUpdateSuspended)
        return true;
    if (oud.Id == 0)
        return false;
    ClsSelectiediensten* selecties = Selectiediensten();
    bool veranderd = false;
    for (const ClsIndexRecord& index : groepIndex.records()) {
        ClsGroepRecord groep;
        if (groepen.leesRecord(groep, index.Recordnummer) != ClsDatarecordbestand::RecordLevend
            || groep.Soort() != ClsGroepRecord::Selectiegroep)
            continue;
        std::unique_ptr<ClsGroepselectie> selectie = selecties ? selecties->LoadGroupRules(*this, groep.Id) : nullptr;
        if (!selectie) {
            if (m_groepenZonderEvaluatie.insert(groep.Id).second)
                ClsLog::Instantie().Waarschuwing(u"Groep "_s + QString::number(groep.Id)
                                                 + u": de leden worden niet bijgewerkt, de selectieregels kunnen niet "
                                                   u"geëvalueerd worden"_s);
            continue;
        }
        const bool was = isLidVanGroep(oud.Id, groep.Id);
        const bool is = selectie->Matches(nieuw);
        if (was == is)
            continue;
        veranderd = true;
        if (selectie->NeedsLinks()) {
            groep.zetHerberekenen(true);
            schrijfGroep(groep);
        }
        const ClsGroepJoinRecord lid(oud.Id, Joinsoort::Persoon, groep.Id, Joinsoort::Groep);
        try {
            if (was)
                groepkoppelingen.verwijderJoinpaar(lid, true);
            else
                groepkoppelingen.voegJoinpaarToe(lid);
        } catch (const ClsTabelFout&) {
        }
    }
    if (veranderd)
        Vensteraanroepen().toonGroepRij();
    return veranderd;
}

bool ClsDatabase::werkGroepVlaggenBij()
{
    bool gemarkeerd = false;
    for (const ClsIndexRecord& index : groepIndex.records()) {
        ClsGroepRecord groep;
        if (groepen.leesRecord(groep, index.Recordnummer) != ClsDatarecordbestand::RecordLevend)
            continue;
        const std::vector<ClsConditieRecord> regels = conditiesVanGroep(groep.Id);
        if (std::any_of(regels.begin(), regels.end(),
                        [](const ClsConditieRecord& c) { return c.Conditie.Veld == VeldPrivacyfilter; })) {
            groep.zetHerberekenen(true);
            schrijfGroep(groep);
            gemarkeerd = true;
        }
    }
    if (gemarkeerd)
        Vensteraanroepen().toonGroepRij();
    return gemarkeerd;
}

bool ClsDatabase::werkGroepenBijNaKoppeling(uint32_t persoonId)
{
    bool veranderd = false;
    for (ClsGroepRecord groep : groepenVanPersoon(persoonId)) {
        const std::vector<ClsConditieRecord> regels = conditiesVanGroep(groep.Id);
        if (std::any_of(regels.begin(), regels.end(), [](const ClsConditieRecord& c) {
                return c.Soort == ClsConditieRecord::Persoonconditie;
            })) {
            groep.zetHerberekenen(true);
            schrijfGroep(groep);
            veranderd = true;
        }
    }
    const ClsPersoonRecord persoon = leesPersoon(persoonId);
    if (werkGroepLidmaatschapBij(persoon, persoon))
        veranderd = true;
    return veranderd;
}

std::vector<ClsConditieRecord> ClsDatabase::conditiesVanGroep(uint32_t groepId) const
{
    std::vector<ClsConditieRecord> lijst;
    auto& tabel = const_cast<ClsDatabase*>(this)->condities;
    for (const ClsIndexRecord& index : conditieIndex.recordsMetSleutelVan(ClsIndexRecord(groepId, 0))) {
        ClsConditieRecord conditie;
        if (tabel.leesRecord(conditie, index.Recordnummer) == ClsDatarecordbestand::RecordLevend)
            lijst.push_back(conditie);
    }
    return lijst;
}

bool ClsDatabase::voegConditieRecordToe(ClsConditieRecord& conditie)
{
    const uint32_t n = condities.aantal();
    try {
        if (conditieIndex.voegRecordToe(ClsIndexRecord(uint32_t(conditie.GroepId), n)) < 0)
            return false;
        conditie.Id = int32_t(n);
        if (condities.voegNieuwRecordToeAanHetEindeVanHetDatabestand(conditie, true))
            return true;
    } catch (const ClsTabelFout&) {
    }
    // An index entry without its record is taken out again.
    const std::vector<ClsIndexRecord> run = conditieIndex.recordsMetSleutelVan(ClsIndexRecord(uint32_t(conditie.GroepId), 0));
    const int32_t eerste = conditieIndex.zoek(ClsIndexRecord(uint32_t(conditie.GroepId), 0));
    try {
        for (size_t i = 0; eerste >= 0 && i < run.size(); ++i) {
            if (run[i].Recordnummer == n) {
                conditieIndex.verwijderOpPositie(eerste + int32_t(i), true);
                break;
            }
        }
    } catch (const ClsTabelFout&) {
    }
    return false;
}

bool ClsDatabase::verwijderEenConditie(uint32_t groepId, uint32_t recordnummer)
{
    const int32_t eerste = conditieIndex.zoek(ClsIndexRecord(groepId, 0));
    if (eerste < 0)
        return false;
    const std::vector<ClsIndexRecord> run = conditieIndex.recordsMetSleutelVan(ClsIndexRecord(groepId, 0));
    for (size_t i = 0; i < run.size(); ++i) {
        if (run[i].Recordnummer != recordnummer)
            continue;
        condities.verwijderRecord(recordnummer, false);
        return conditieIndex.verwijderOpPositie(eerste + int32_t(i), true);
    }
    return false;
}
