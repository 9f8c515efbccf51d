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

ClsGroepRecord ClsDatabase::groepOpId(uint32_t id) const
{
    ClsGroepRecord groep;
    if (!groepStore.lees(id, groep))
        return ClsGroepRecord();
    return groep;
}

bool ClsDatabase::schrijfGroep(const ClsGroepRecord& groep)
{
    try {
        return groepStore.schrijf(groep, true);
    } catch (const ClsTabelFout&) {
        return false;
    }
}

bool ClsDatabase::voegGroepToe(ClsGroepRecord& groep)
{
    try {
        return groepStore.voegNieuweToe(groep, true);
    } catch (const ClsTabelFout&) {
        return false;
    }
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
    return conditieStore.leesMetSleutel(groepId);
}

bool ClsDatabase::voegConditieRecordToe(ClsConditieRecord& conditie)
{
    uint32_t nummer = 0;
    try {
        if (!conditieStore.voegToe(conditie, true, &nummer))
            return false;
    } catch (const ClsTabelFout&) {
        return false;
    }
    conditie.Id = int32_t(nummer);
    return true;
}

bool ClsDatabase::verwijderEenConditie(uint32_t groepId, uint32_t recordnummer)
{
    try {
        return conditieStore.verwijderRecordnummer(groepId, recordnummer, false);
    } catch (const ClsTabelFout&) {
        return false;
    }
}
