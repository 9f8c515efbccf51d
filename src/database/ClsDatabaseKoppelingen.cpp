// Links between persons: the pairs in the link index, the link queries and their orders,
// parents by kind and sex, kinship words, generation counts and the marking of the
// reference person's line.

#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/ClsTijdelijkeGeheugenmodus.h"
#include "database/ClsVensteraanroepen.h"
#include "database/NsKoppelingrollen.h"
#include "database/NsKoppelingsoortcorrecties.h"
#include "database/PersoonKoppelingen.h"
#include "platform/ClsDiensten.h"
#include "store/ClsTabelFout.h"
#include "store/NsKoppelingTekst.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <array>
#include <map>

using namespace Qt::StringLiterals;
using namespace NsKoppelingrollen;

namespace {

// Changes of the link index made while reading (the kind of a partner link) are stored
// only by the main thread; a worker that reads gets the corrected kind in its copy.
bool opHoofdthread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The corrections of a partner link's kind this thread left undone.
thread_local uint64_t t_overgeslagenKoppelingsoorten = 0;
thread_local int t_uitgesteld = 0;

} // namespace

uint64_t NsKoppelingsoortcorrecties::Overgeslagen()
{
    return t_overgeslagenKoppelingsoorten;
}

NsKoppelingsoortcorrecties::Uitgesteld::Uitgesteld()
{
    ++t_uitgesteld;
}

NsKoppelingsoortcorrecties::Uitgesteld::~Uitgesteld()
{
    --t_uitgesteld;
}

QString PersoonFontColor(const ClsPersoonRecord& persoon)
{
    if (const Persoonkleurfunctie functie = Diensten()->persoonkleur)
        return functie(persoon);
    return u"<FONT color=\"#000000\">"_s;
}

// ---- Link pairs

void ClsDatabase::keerKoppelingOm(ClsKoppelingRecord& koppeling)
{
    std::swap(koppeling.Persoon1Id, koppeling.Persoon2Id);
    koppeling.KoppelingRol = int16_t(omgekeerdeRol(koppeling.KoppelingRol));
}

int32_t ClsDatabase::koppelingPositie(const ClsKoppelingRecord& koppeling) const
{
    return koppelingen.zoekExact(koppeling);
}

std::vector<ClsKoppelingRecord> ClsDatabase::koppelingenVan(uint32_t persoonId) const
{
    return koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(persoonId));
}

bool ClsDatabase::voegKoppelingToe(const ClsKoppelingRecord& koppeling, bool hersorteer, bool groepenVenster,
                                   bool metOmgekeerde)
{
    ClsLog& log = ClsLog::Instantie();
    ClsKoppelingRecord k = koppeling;
    k.wisOpvulling();
    log.Schrijf(u"Koppeling toevoegen: "_s + NsKoppelingTekst::AlsTekst(k));
    if (koppelingPositie(k) != -1) {
        log.Fout(u"De eerste toe te voegen koppeling bestaat al"_s);
        return false;
    }
    ClsKoppelingRecord omgekeerd = k;
    keerKoppelingOm(omgekeerd);
    const bool tweedeBestaat = metOmgekeerde && koppelingPositie(omgekeerd) != -1;
    // Both records in memory, then one write: the pair is stored whole or not at all.
    bool gelukt = false;
    const bool metTweede = metOmgekeerde && !tweedeBestaat;
    {
        const ClsTijdelijkeGeheugenmodus geheugen(koppelingen);
        gelukt = koppelingen.voegRecordToe(k) >= 0 && (!metTweede || koppelingen.voegRecordToe(omgekeerd) >= 0);
        if (!gelukt)
            koppelingen.verwijderOpPositie(koppelingPositie(k), false);
    }
    if (gelukt) {
        try {
            koppelingen.schrijfBestand(false);
        } catch (const ClsTabelFout&) {
            const ClsTijdelijkeGeheugenmodus geheugen(koppelingen);
            koppelingen.verwijderOpPositie(koppelingPositie(k), false);
            if (metTweede)
                koppelingen.verwijderOpPositie(koppelingPositie(omgekeerd), false);
            gelukt = false;
        }
    }
    if (!gelukt) {
        log.Fout(u"Het toevoegen van de eerste koppeling is niet gelukt"_s);
        return false;
    }
    if (tweedeBestaat) {
        log.Fout(u"De tweede toe te voegen koppeling bestaat al"_s);
        return false;
    }
    if (hersorteer)
        hersorteerOpGeneratie();
    bool veranderd = werkGroepenBijNaKoppeling(k.Persoon1Id);
    veranderd = werkGroepenBijNaKoppeling(k.Persoon2Id) || veranderd;
    if (groepenVenster && veranderd)
        Vensteraanroepen().toonGroepRij();
    return true;
}

bool ClsDatabase::verwijderKoppeling(const ClsKoppelingRecord& koppeling, bool hersorteer)
{
    ClsLog& log = ClsLog::Instantie();
    const ClsKoppelingRecord k = koppeling;
    log.Schrijf(u"Koppeling verwijderen: "_s + NsKoppelingTekst::AlsTekst(k));
    ClsKoppelingRecord omgekeerd = k;
    keerKoppelingOm(omgekeerd);
    if (ClsBestandbasis::schrijfwachtHoudtTegen() || koppelingPositie(k) == -1) {
        log.Fout(u"Verwijderen eerste koppeling niet gelukt"_s);
        return false;
    }
    ClsKoppelingRecord eerste;
    std::optional<ClsKoppelingRecord> tweede;
    {
        // Both out in memory, then one write of the file.
        const ClsTijdelijkeGeheugenmodus geheugen(koppelingen);
        const int32_t a = koppelingPositie(k);
        eerste = koppelingen.record(a);
        koppelingen.verwijderOpPositie(a, false);
        const int32_t b = koppelingPositie(omgekeerd);
        if (b != -1) {
            tweede = koppelingen.record(b);
            koppelingen.verwijderOpPositie(b, false);
        }
    }
    try {
        koppelingen.schrijfBestand(false);
    } catch (const ClsTabelFout&) {
        const ClsTijdelijkeGeheugenmodus geheugen(koppelingen);
        std::vector<ClsKoppelingRecord> terug{eerste};
        if (tweede)
            terug.push_back(*tweede);
        koppelingen.voegRecordsToe(terug);
        log.Fout(u"Verwijderen eerste koppeling niet gelukt"_s);
        return false;
    }
    if (!tweede) {
        log.Corrupt(u"Verwijderen eerste koppeling is gelukt, maar verwijderen van tweede niet"_s);
        return false;
    }
    if (Nskestrum::IndexSavingSuspended.load())
        return true;
    if (hersorteer)
        hersorteerOpGeneratie();
    if (Vensteraanroepen().groepenvensterOpen()) {
        bool veranderd = werkGroepenBijNaKoppeling(k.Persoon1Id);
        veranderd = werkGroepenBijNaKoppeling(k.Persoon2Id) || veranderd;
        if (veranderd)
            Vensteraanroepen().toonGroepRij();
    }
    return true;
}

bool ClsDatabase::vervangKoppelingpaar(ClsKoppelingRecord& koppeling,
                                       const std::function<void(ClsKoppelingRecord&)>& wijzig)
{
    const ClsKoppelingRecord oud = koppeling;
    if (!verwijderKoppeling(oud, false))
        return false;
    wijzig(koppeling);
    if (voegKoppelingToe(koppeling, false, true, true))
        return true;
    // The changed pair could not be stored: the old one comes back rather than no link at
    // all (unless the changed link was there already, so that nothing is lost).
    if (koppelingPositie(koppeling) == -1) {
        if (voegKoppelingToe(oud, false, true, true))
            koppeling = oud;
        else
            ClsLog::Instantie().Corrupt(u"Koppeling na mislukte wijziging niet teruggezet: "_s
                                        + NsKoppelingTekst::AlsTekst(oud));
    }
    return false;
}

bool ClsDatabase::wijzigKoppelingsoort(ClsKoppelingRecord& koppeling, int32_t nieuweSoort)
{
    if (koppeling.Koppelingsoort == nieuweSoort)
        return true;
    return vervangKoppelingsoort(koppeling, nieuweSoort);
}

bool ClsDatabase::vervangKoppelingsoort(ClsKoppelingRecord& koppeling, int32_t nieuweSoort)
{
    return vervangKoppelingpaar(koppeling, [nieuweSoort](ClsKoppelingRecord& k) { k.Koppelingsoort = nieuweSoort; });
}

bool ClsDatabase::vervangKoppelingsoortB(ClsKoppelingRecord& koppeling, int32_t nieuweSoort)
{
    return vervangKoppelingsoort(koppeling, nieuweSoort);
}

bool ClsDatabase::wijzigKoppelingRol(ClsKoppelingRecord& koppeling, int nieuweRol)
{
    // The link and its reverse together.
    ClsBewerkingsblok blok(*this, ClsBewerkingsblok::Foutmelding());
    const bool gewijzigd =
        vervangKoppelingpaar(koppeling, [nieuweRol](ClsKoppelingRecord& k) { k.KoppelingRol = int16_t(nieuweRol); });
    return blok.voltooi() && gewijzigd;
}

// ---- Certainty, order and relation of a link

void ClsDatabase::wijzigKoppelingVeld(const ClsKoppelingRecord& koppeling, int32_t ClsKoppelingRecord::*veld,
                                      const QString& logregel)
{
    ClsKoppelingRecord c = koppeling;
    const auto zet = [&] {
        const int32_t positie = koppelingPositie(c);
        if (positie == -1)
            return;
        ClsKoppelingRecord opgeslagen = koppelingen.record(positie);
        opgeslagen.*veld = c.*veld;
        koppelingen.zetRecord(positie, opgeslagen);
    };
    zet();
    ClsLog::Instantie().Schrijf(logregel + NsKoppelingTekst::AlsTekst(c));
    keerKoppelingOm(c);
    zet();
    try {
        koppelingen.schrijfBestand(false);
    } catch (const ClsTabelFout&) {
        // Logged where it was raised. The change stands in memory and reaches the file with
        // the next save.
    }
}

void ClsDatabase::wijzigKoppelingZekerheid(const ClsKoppelingRecord& koppeling)
{
    wijzigKoppelingVeld(koppeling, &ClsKoppelingRecord::Zekerheid, u"Koppeling wijzigen zekerheid: "_s);
}

void ClsDatabase::wijzigKoppelingVolgorde(const ClsKoppelingRecord& koppeling)
{
    wijzigKoppelingVeld(koppeling, &ClsKoppelingRecord::Volgorde, u"Koppeling wijzigen volgorde: "_s);
}

bool ClsDatabase::koppelKindAanRelatie(const ClsKoppelingRecord& koppeling, uint32_t relatieId)
{
    ClsKoppelingRecord kopie = koppeling;
    // Every child link of this kind between the two goes, whatever its relation; one that
    // cannot be removed ends the search instead of being tried for ever.
    std::set<std::pair<uint32_t, int32_t>> geprobeerd;
    std::vector<ClsKoppelingRecord> verwijderd;
    bool opnieuw = true;
    while (opnieuw) {
        opnieuw = false;
        for (const ClsKoppelingRecord& k : koppelingenVan(kopie.Persoon1Id)) {
            if (k.Persoon2Id != kopie.Persoon2Id || k.KoppelingRol != Kind || k.Koppelingsoort != kopie.Koppelingsoort
                || !geprobeerd.insert({k.RelatieId, k.Koppelingsoort}).second)
                continue;
            if (verwijderKoppeling(k, false))
                verwijderd.push_back(k);
            opnieuw = true;
            break;
        }
    }
    kopie.RelatieId = relatieId;
    voegKoppelingToe(kopie, false, true, true);
    // A move whose new link could not be stored puts the old links back: the child keeps
    // its parent.
    if (koppelingPositie(kopie) == -1)
        for (const ClsKoppelingRecord& oud : verwijderd)
            voegKoppelingToe(oud, false, true, true);
    return true;
}

bool ClsDatabase::isBiologischeOuder(uint32_t ouderId, uint32_t kindId)
{
    for (const ClsPersoonKoppeling& k : biologischeOuders(kindId))
        if (k.Koppeling.Persoon2Id == ouderId)
            return true;
    return false;
}

// ---- Link queries

void ClsDatabase::normaliseerPartnerkoppeling(ClsPersoonKoppeling& entry)
{
    normaliseerPartnerkoppeling(entry, leesRelatie(entry.Koppeling.RelatieId, true));
}

void ClsDatabase::normaliseerPartnerkoppeling(ClsPersoonKoppeling& entry, const ClsRelatieRecord& relatie)
{
    const uint32_t vorm = relatie.Relatievorm();
    entry.Relatievorm = vorm;
    if (vorm == ClsRelatieRecord::GeenRelatie)
        return;
    const auto heeft = [](ClsDatum datum, uint32_t plaats) { return !datum.isLeeg() || plaats != 0; };
    int32_t soort = 0;
    ClsDatum datum;
    uint32_t plaats = 0;
    if (heeft(relatie.DatumAanvangRelatie, relatie.PlaatsIdAanvangRelatie)) {
        soort = 0;
        datum = relatie.DatumAanvangRelatie;
        plaats = relatie.PlaatsIdAanvangRelatie;
    } else if (vorm == 0 && heeft(relatie.DatumKerkelijkHuwelijkOfSamenlevingscontract,
                                  relatie.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract)) {
        soort = 1;
        datum = relatie.DatumKerkelijkHuwelijkOfSamenlevingscontract;
        plaats = relatie.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract;
    } else if (vorm <= 2 && heeft(relatie.DatumOndertrouwOfAangifteRegistratie,
                                  relatie.PlaatsIdOndertrouwOfAangifteRegistratie)) {
        soort = 2;
        datum = relatie.DatumOndertrouwOfAangifteRegistratie;
        plaats = relatie.PlaatsIdOndertrouwOfAangifteRegistratie;
    }
    if (entry.Koppeling.Koppelingsoort != soort) {
        ClsKoppelingRecord opgeslagen = entry.Koppeling;
        if (isGeopend && !ClsBestandbasis::schrijfwachtHoudtTegen()) {
            if (t_uitgesteld == 0 && opHoofdthread())
                wijzigKoppelingsoort(opgeslagen, soort);
            else
                ++t_overgeslagenKoppelingsoorten;
        }
        entry.Koppeling.Koppelingsoort = soort;
    }
    entry.DatumRelatie = datum;
    entry.PlaatsIdRelatie = plaats;
    entry.DatumOntbintenis = relatie.DatumOntbintenis;
    entry.NotitieIdRelatie = relatie.NotitieIdRelatie;
    entry.PlaatsIdOntbintenis = relatie.PlaatsIdOntbintenis;
}

PersoonKoppelingVector ClsDatabase::koppelingenVanPersoon(uint32_t persoonId, int rol, bool gebruikersvolgorde)
{
    // A copy of the person's block: a partner link rewritten on the way cannot make the
    // walk skip a link or see one twice.
    return koppelingenUitBlok(koppelingenVan(persoonId), rol, gebruikersvolgorde);
}

ClsDatabase::Verwantenlijsten ClsDatabase::verwantenlijsten(uint32_t persoonId, const Gevraagdelijsten& gevraagd)
{
    // One copy of the block, as koppelingenVanPersoon takes it: a partner link rewritten on
    // the way changes neither the walk nor the other two lists, which hold no partner links.
    const std::vector<ClsKoppelingRecord> blok = koppelingenVan(persoonId);
    Verwantenlijsten lijsten;
    if (gevraagd.ouders)
        lijsten.ouders = koppelingenUitBlok(blok, Ouder, false);
    if (gevraagd.partners)
        lijsten.partners = koppelingenUitBlok(blok, Partner, gevraagd.partnervolgorde, &lijsten.partnerrelaties);
    if (gevraagd.kinderen)
        lijsten.kinderen = koppelingenUitBlok(blok, Kind, gevraagd.kindvolgorde);
    return lijsten;
}

const ClsRelatieRecord* ClsDatabase::Verwantenlijsten::relatie(uint32_t relatieId) const
{
    for (const ClsRelatieRecord& r : partnerrelaties)
        if (r.RelatieId == relatieId)
            return &r;
    return nullptr;
}

PersoonKoppelingVector ClsDatabase::koppelingenUitBlok(std::span<const ClsKoppelingRecord> blok, int rol,
                                                       bool gebruikersvolgorde, std::vector<ClsRelatieRecord>* relaties)
{
    PersoonKoppelingVector resultaat;
    // Room made once: a row holds a whole person record, and growing moves every row.
    resultaat.reserve(size_t(std::count_if(blok.begin(), blok.end(),
                                           [rol](const ClsKoppelingRecord& k) { return k.KoppelingRol == rol; })));
    for (const ClsKoppelingRecord& k : blok) {
        if (k.KoppelingRol != rol)
            continue;
        // Read into its place in the list: a row holds a whole person record.
        ClsPersoonKoppeling& entry = resultaat.emplace_back();
        entry.Persoon = leesPersoon(k.Persoon2Id);
        if (entry.Persoon.Id == 0) {
            resultaat.pop_back();
            continue;
        }
        entry.Koppeling = k;
        if (rol != Partner)
            continue;
        if (relaties == nullptr) {
            normaliseerPartnerkoppeling(entry);
            continue;
        }
        relaties->push_back(leesRelatie(k.RelatieId, true));
        normaliseerPartnerkoppeling(entry, relaties->back());
    }
    if (gebruikersvolgorde)
        PersoonKoppelingen::sorteerOpGebruikersvolgorde(resultaat);
    else
        PersoonKoppelingen::sorteerAlgemeen(resultaat);
    return resultaat;
}

PersoonKoppelingVector ClsDatabase::koppelingenNaarPersoon(uint32_t persoonId)
{
    return koppelingenNaarPersoon(persoonId, nullptr);
}

PersoonKoppelingVector ClsDatabase::koppelingenNaarPersoon(uint32_t persoonId,
                                                           const std::function<bool(const ClsKoppelingRecord&)>& neem)
{
    PersoonKoppelingVector resultaat;
    for (const ClsKoppelingRecord& k : koppelingenVan(persoonId)) {
        if (neem && !neem(k))
            continue;
        const ClsPersoonRecord persoon = leesPersoon(k.Persoon2Id);
        if (persoon.Id != 0)
            resultaat.emplace_back(k, persoon);
    }
    PersoonKoppelingen::sorteerOpRelatie(resultaat);
    return resultaat;
}

PersoonKoppelingVector ClsDatabase::kinderenVanPersonen(uint32_t persoonId, const PersoonKoppelingVector& ouders,
                                                        bool gebruikersvolgorde)
{
    (void)persoonId;
    PersoonKoppelingVector resultaat;
    if (!gebruikersvolgorde) {
        // The family order ends in the id, so it does not depend on the order the children
        // are gathered in but through the child order of the link kept: each parent's
        // children are taken in link order, unsorted (a child linked twice, to one parent or
        // to both, keeps its first link, as the summary does). The links are gathered first
        // and each child read once.
        std::vector<std::pair<uint32_t, ClsKoppelingRecord>> kinderen;   // (gathering order, link)
        for (const ClsPersoonKoppeling& ouder : ouders)
            for (const ClsKoppelingRecord& k : koppelingenVan(ouder.Koppeling.Persoon2Id))
                if (k.KoppelingRol == Kind)
                    kinderen.emplace_back(uint32_t(kinderen.size()), k);
        std::sort(kinderen.begin(), kinderen.end(), [](const auto& a, const auto& b) {
            return a.second.Persoon2Id != b.second.Persoon2Id ? a.second.Persoon2Id < b.second.Persoon2Id : a.first < b.first;
        });
        resultaat.reserve(kinderen.size());
        for (size_t i = 0; i < kinderen.size(); ++i) {
            const ClsKoppelingRecord& k = kinderen[i].second;
            if (i > 0 && kinderen[i - 1].second.Persoon2Id == k.Persoon2Id)
                continue;
            ClsPersoonKoppeling& rij = resultaat.emplace_back();
            rij.Koppeling = k;
            rij.Persoon = leesPersoon(k.Persoon2Id);
            if (rij.Persoon.Id == 0)
                resultaat.pop_back();
        }
        PersoonKoppelingen::sorteerGezin(resultaat);
        return resultaat;
    }
    std::set<uint32_t> gezien;
    for (const ClsPersoonKoppeling& ouder : ouders) {
        for (const ClsPersoonKoppeling& kind : koppelingenVanPersoon(ouder.Koppeling.Persoon2Id, Kind, gebruikersvolgorde)) {
            if (gezien.insert(kind.Persoon.Id).second)
                resultaat.push_back(kind);
        }
    }
    if (gebruikersvolgorde)
        PersoonKoppelingen::sorteerOpGebruikersvolgorde(resultaat);
    else
        PersoonKoppelingen::sorteerGezin(resultaat);
    return resultaat;
}

namespace {

// The event date of a link of one of the roles at another person's event.
std::function<ClsDatum(const ClsPersoonKoppeling&)> gebeurtenisdatumVan(ClsDatabase& database)
{
    return [&database](const ClsPersoonKoppeling& k) { return k.GebeurtenisDatum(database); };
}

// One role, or with 1000 every role of the set; by the date of the event.
PersoonKoppelingVector rolOfSet(ClsDatabase& database, uint32_t persoonId, int rol, std::span<const int> set)
{
    PersoonKoppelingVector resultaat;
    if (rol == 1000) {
        resultaat = database.koppelingenNaarPersoon(
            persoonId, [set](const ClsKoppelingRecord& k) { return bevat(set, k.KoppelingRol); });
    } else {
        resultaat = database.koppelingenVanPersoon(persoonId, rol, false);
    }
    PersoonKoppelingen::sorteerOpGebeurtenisdatum(resultaat, gebeurtenisdatumVan(database));
    return resultaat;
}

} // namespace

PersoonKoppelingVector ClsDatabase::koppelingenMetRollenA(uint32_t persoonId, int rol)
{
    return rolOfSet(*this, persoonId, rol, RolSetGetuigeBijAnderen);
}

PersoonKoppelingVector ClsDatabase::koppelingenMetRollenB(uint32_t persoonId, int rol)
{
    return rolOfSet(*this, persoonId, rol, RolSetVanAnderen);
}

PersoonKoppelingVector ClsDatabase::personenBijGeboorte(uint32_t persoonId)
{
    return koppelingenMetRolSet(persoonId, 0, RolSetGeboorte);
}

PersoonKoppelingVector ClsDatabase::personenBijOverlijden(uint32_t persoonId)
{
    return koppelingenMetRolSet(persoonId, 0, RolSetOverlijden);
}

PersoonKoppelingVector ClsDatabase::koppelingenMetRollenC(uint32_t persoonId)
{
    return koppelingenMetRolSet(persoonId, 0, RolSetGeboorteVanAnderen);
}

PersoonKoppelingVector ClsDatabase::koppelingenMetRollenD(uint32_t persoonId)
{
    return koppelingenMetRolSet(persoonId, 0, RolSetOverlijdenVanAnderen);
}

PersoonKoppelingVector ClsDatabase::koppelingenMetRollenE(uint32_t persoonId)
{
    PersoonKoppelingVector resultaat;
    for (const int rol : RolSetRelatieVanAnderen)
        for (const ClsPersoonKoppeling& k : koppelingenVanPersoon(persoonId, rol, false))
            resultaat.push_back(k);
    PersoonKoppelingen::sorteerAlgemeen(resultaat);
    return resultaat;
}

PersoonKoppelingVector ClsDatabase::selectiePartnerKoppelingen(uint32_t persoonId)
{
    PersoonKoppelingVector resultaat;
    std::set<uint32_t> gehad;
    for (const ClsPersoonKoppeling& partner : koppelingenVanPersoon(persoonId, Partner, false)) {
        // Two partner links of one relation would list its persons twice.
        if (!gehad.insert(partner.Koppeling.RelatieId).second)
            continue;
        for (const ClsPersoonKoppeling& k : gemeenschappelijkeKoppelingen(persoonId, partner.Koppeling.RelatieId))
            resultaat.push_back(k);
    }
    return resultaat;
}

PersoonKoppelingVector ClsDatabase::koppelingenViaRelaties(uint32_t persoonId, int rol, uint32_t relatieId)
{
    PersoonKoppelingVector resultaat;
    for (const ClsPersoonKoppeling& k : koppelingenVanPersoon(persoonId, rol, false))
        if (k.Koppeling.RelatieId == relatieId)
            resultaat.push_back(k);
    PersoonKoppelingen::sorteerAlgemeen(resultaat);
    return resultaat;
}

ClsKoppelingRecord ClsDatabase::doorloopKoppelingen(uint32_t persoonId, uint32_t anderePersoonId, int rol)
{
    for (const ClsPersoonKoppeling& k : koppelingenVanPersoon(persoonId, rol, false))
        if (k.Koppeling.Persoon2Id == anderePersoonId)
            return k.Koppeling;
    return ClsKoppelingRecord();
}

namespace {

PersoonKoppelingVector oudersVanSoort(ClsDatabase& database, uint32_t persoonId, int32_t soort)
{
    PersoonKoppelingVector resultaat;
    for (const ClsPersoonKoppeling& k : database.koppelingenVanPersoon(persoonId, Ouder, false))
        if (k.Koppeling.Koppelingsoort == soort)
            resultaat.push_back(k);
    return resultaat;
}

} // namespace

PersoonKoppelingVector ClsDatabase::biologischeOuders(uint32_t persoonId)
{
    return oudersVanSoort(*this, persoonId, 0);
}

PersoonKoppelingVector ClsDatabase::adoptieOuders(uint32_t persoonId)
{
    return oudersVanSoort(*this, persoonId, 1);
}

PersoonKoppelingVector ClsDatabase::pleegOuders(uint32_t persoonId)
{
    return oudersVanSoort(*this, persoonId, 2);
}

PersoonKoppelingVector ClsDatabase::stiefOuders(uint32_t persoonId)
{
    return oudersVanSoort(*this, persoonId, 3);
}

PersoonKoppelingVector ClsDatabase::wettigeOuders(uint32_t persoonId)
{
    return oudersVanSoort(*this, persoonId, 4);
}

PersoonKoppelingVector ClsDatabase::nietBiologischeOuders(uint32_t persoonId)
{
    // Grouped by kind: adoption, foster, step, legal.
    const PersoonKoppelingVector ouders = koppelingenVanPersoon(persoonId, Ouder, false);
    PersoonKoppelingVector resultaat;
    for (int32_t soort = 1; soort <= 4; ++soort)
        for (const ClsPersoonKoppeling& k : ouders)
            if (k.Koppeling.Koppelingsoort == soort)
                resultaat.push_back(k);
    return resultaat;
}

uint32_t ClsDatabase::vader(uint32_t persoonId)
{
    return ouderMetGeslacht(persoonId, 0, ClsPersoonRecord::Man, 0);
}

uint32_t ClsDatabase::moeder(uint32_t persoonId)
{
    return ouderMetGeslacht(persoonId, 0, ClsPersoonRecord::Vrouw, 0);
}

namespace {

// The links of the roles in a person's block that belong to the relation, one copy of the
// block for all roles (a person with thousands of links is read once, not once per role)
// and only the relation's links read: a partner link read is put right against its
// relation, which for a person with hundreds of partners, asked once per relation, was
// nearly all the cost. Each role's links come out as koppelingenVanPersoon orders them,
// the roles in the order given.
PersoonKoppelingVector koppelingenVanRelatieMetRollen(ClsDatabase& database, const std::vector<ClsKoppelingRecord>& blok,
                                                      uint32_t relatieId, std::span<const int> rollen,
                                                      const std::function<void(ClsPersoonKoppeling&)>& normaliseer)
{
    std::vector<PersoonKoppelingVector> perRol(rollen.size());
    for (const ClsKoppelingRecord& k : blok) {
        if (k.RelatieId != relatieId || std::find(rollen.begin(), rollen.end(), k.KoppelingRol) == rollen.end())
            continue;
        const ClsPersoonRecord persoon = database.leesPersoon(k.Persoon2Id);
        if (persoon.Id == 0)
            continue;
        ClsPersoonKoppeling entry(persoon, k);
        if (k.KoppelingRol == Partner)
            normaliseer(entry);
        for (size_t i = 0; i < rollen.size(); ++i)
            if (rollen[i] == k.KoppelingRol)
                perRol[i].push_back(entry);
    }
    PersoonKoppelingVector resultaat;
    for (PersoonKoppelingVector& rol : perRol) {
        PersoonKoppelingen::sorteerAlgemeen(rol);
        for (ClsPersoonKoppeling& k : rol)
            resultaat.push_back(std::move(k));
    }
    return resultaat;
}

} // namespace

PersoonKoppelingVector ClsDatabase::koppelingenMetRolSet(uint32_t persoonId, uint32_t relatieId,
                                                         std::span<const int> rollen)
{
    PersoonKoppelingVector resultaat = koppelingenVanRelatieMetRollen(
        *this, koppelingenVan(persoonId), relatieId, rollen,
        [this](ClsPersoonKoppeling& k) { normaliseerPartnerkoppeling(k); });
    PersoonKoppelingen::sorteerOpGebeurtenisdatum(resultaat, gebeurtenisdatumVan(*this));
    return resultaat;
}

PersoonKoppelingVector ClsDatabase::gemeenschappelijkeKoppelingen(uint32_t persoonId, uint32_t relatieId)
{
    // Only the person's partner links of this relation are read (and their kind put right):
    // for a person with many partners this is asked once per relation.
    const std::array<int, 1> partnerrol{Partner};
    const size_t keer = koppelingenVanRelatieMetRollen(*this, koppelingenVan(persoonId), relatieId, partnerrol,
                                                       [this](ClsPersoonKoppeling& k) { normaliseerPartnerkoppeling(k); })
                            .size();
    PersoonKoppelingVector resultaat;
    if (keer == 0)
        return resultaat;
    const ClsRelatieRecord relatie = leesRelatie(relatieId, true);
    const PersoonKoppelingVector getuigen = koppelingenMetRolSet(relatie.Persoon1Id, relatieId, RolSetRelatie);
    for (size_t i = 0; i < keer; ++i)
        resultaat.insert(resultaat.end(), getuigen.begin(), getuigen.end());
    PersoonKoppelingen::sorteerOpGebeurtenisdatum(resultaat, gebeurtenisdatumVan(*this));
    return resultaat;
}

namespace {

// The first parent of the kind and sex (and, when given, that id).
uint32_t ouderUit(std::span<const ClsDatabase::Ouderkoppeling> ouders, int32_t soort, int geslacht, uint32_t ouderId)
{
    for (const ClsDatabase::Ouderkoppeling& o : ouders)
        if (o.soort == soort && o.geslacht == geslacht && (ouderId == 0 || o.id == ouderId))
            return o.id;
    return 0;
}

} // namespace

std::vector<ClsDatabase::Ouderkoppeling> ClsDatabase::ouderkoppelingen(uint32_t persoonId)
{
    return ouderkoppelingenUitBlok(koppelingenVan(persoonId));
}

std::vector<ClsDatabase::Ouderkoppeling> ClsDatabase::ouderkoppelingenUitBlok(const std::vector<ClsKoppelingRecord>& blok)
{
    std::vector<Ouderkoppeling> ouders;
    for (const ClsKoppelingRecord& k : blok) {
        if (k.KoppelingRol != Ouder)
            continue;
        const ClsPersoonRecord gelezen = leesPersoon(k.Persoon2Id);
        if (gelezen.Id != 0)
            ouders.push_back({k.Koppelingsoort, gelezen.Id, gelezen.Geslacht});
    }
    return ouders;
}

uint32_t ClsDatabase::ouderMetGeslacht(uint32_t persoonId, int32_t soort, int geslacht, uint32_t ouderId)
{
    return ouderUit(ouderkoppelingen(persoonId), soort, geslacht, ouderId);
}

uint32_t ClsDatabase::vaderVanSoort(uint32_t persoonId, int32_t soort, uint32_t ouderId)
{
    return ouderMetGeslacht(persoonId, soort, ClsPersoonRecord::Man, ouderId);
}

uint32_t ClsDatabase::moederVanSoort(uint32_t persoonId, int32_t soort, uint32_t ouderId)
{
    return ouderMetGeslacht(persoonId, soort, ClsPersoonRecord::Vrouw, ouderId);
}

int ClsDatabase::aantalKinderen(uint32_t persoonId)
{
    // Counted on the links: a child counts when its person exists, as in the child query.
    int aantal = 0;
    for (const ClsKoppelingRecord& k : koppelingenVan(persoonId))
        if (k.KoppelingRol == Kind && personen.bevat(k.Persoon2Id))
            ++aantal;
    return aantal;
}

bool ClsDatabase::delenBiologischeOuder(const ClsPersoonRecord& a, const ClsPersoonRecord& b)
{
    const auto biologisch = [this](uint32_t id) {
        std::set<uint32_t> ouders;
        for (const ClsPersoonKoppeling& k : koppelingenVanPersoon(id, Ouder, false))
            if (k.Koppeling.Koppelingsoort == 0)
                ouders.insert(k.Koppeling.Persoon2Id);
        return ouders;
    };
    const std::set<uint32_t> vanA = biologisch(a.Id);
    if (vanA.empty())
        return false;
    for (const uint32_t ouder : biologisch(b.Id))
        if (vanA.contains(ouder))
            return true;
    return false;
}

// ---- Kinship words

QString ClsDatabase::verwantschapsTekst(const ClsPersoonRecord& A, const ClsPersoonRecord& B, int modus_,
                                        const QString& naam_, bool html, bool woord)
{
    if (A.Id == B.Id)
        return html ? PersoonFontColor(A) + u"<i>"_s : QString();
    return verwantschapsTekst(A, ouderkoppelingen(A.Id), B, ouderkoppelingen(B.Id), modus_, naam_, html, woord);
}

namespace {

// The qualification of a kinship: the kind of a parenthood other than the biological one
// (its number), half, or only a shared biological parent.
enum class Kwalificatie : uint8_t { Geen = 0, Adoptie = 1, Pleeg = 2, Stief = 3, Wettig = 4, Half, Gedeeld };

// Literals: a row's qualification is made without an allocation.
QString kwalificatieTekst(Kwalificatie k)
{
    switch (k) {
    case Kwalificatie::Geen: return QString();
    case Kwalificatie::Adoptie: return u"[adoptie]"_s;
    case Kwalificatie::Pleeg: return u"[pleeg]"_s;
    case Kwalificatie::Stief: return u"[stief]"_s;
    case Kwalificatie::Wettig: return u"[wettig]"_s;
    case Kwalificatie::Half: return u"[half]"_s;
    case Kwalificatie::Gedeeld: return u"[...]"_s;
    }
    return QString();
}

// The words of a kinship: a qualification and the word, a literal.
struct Verwantschap {
    Kwalificatie kwalificatie = Kwalificatie::Geen;
    const char16_t* woord = u"";
};

// The father and mother of each kind (0 biological, 1 to 4 the others) as ouderUit gives
// them: the first parent of that kind and sex, or, where a candidate is given, the
// candidate when it is such a parent.
struct Ouderkeus {
    static constexpr uint32_t Soorten = 5;
    std::array<uint32_t, 2 * Soorten> ids{};   // [2 * kind + sex (woman 0, man 1)]
    uint32_t gekozen = 0;                       // a bit for each place of ids that holds one
    uint32_t vader(int32_t soort) const { return ids[2 * size_t(soort) + ClsPersoonRecord::Man]; }
    uint32_t moeder(int32_t soort) const { return ids[2 * size_t(soort) + ClsPersoonRecord::Vrouw]; }
};
static_assert(ClsPersoonRecord::Vrouw == 0 && ClsPersoonRecord::Man == 1);

Ouderkeus kiesOuders(std::span<const ClsDatabase::Ouderkoppeling> ouders, uint32_t kandidaatBiologisch,
                     uint32_t kandidaatOverig)
{
    Ouderkeus keus;
    uint32_t& gekozen = keus.gekozen;
    for (const ClsDatabase::Ouderkoppeling& o : ouders) {
        const uint32_t soort = uint32_t(o.soort);
        if (soort >= Ouderkeus::Soorten || o.geslacht > ClsPersoonRecord::Man)
            continue;
        const uint32_t plek = 2 * soort + o.geslacht;
        const uint32_t kandidaat = soort == 0 ? kandidaatBiologisch : kandidaatOverig;
        if ((gekozen >> plek & 1) != 0 || (kandidaat != 0 && o.id != kandidaat))
            continue;
        keus.ids[plek] = o.id;
        gekozen |= uint32_t(1) << plek;
    }
    return keus;
}

// The kinship of A to B from both persons' parents (ouderkoppelingen). Kept as literals
// until the one chosen is made a text: kinship words are asked for every row of a list.
Verwantschap kiesVerwantschap(uint32_t idA, uint8_t geslachtA, std::span<const ClsDatabase::Ouderkoppeling> oudersA,
                              uint32_t idB, std::span<const ClsDatabase::Ouderkoppeling> oudersB, int modus_)
{
    const auto kies = [geslachtA](const char16_t* vrouw, const char16_t* man, const char16_t* onbekend) -> const char16_t* {
        switch (geslachtA) {
        case ClsPersoonRecord::Vrouw: return vrouw;
        case ClsPersoonRecord::Man: return man;
        case ClsPersoonRecord::GeslachtOnbekend: return onbekend;
        default: return u"";
        }
    };
    // The word only of the kinship found, each side's parents only when asked: most rows
    // of a list are decided by the first test.
    const auto kindWoord = [&kies] { return kies(u"dochter", u"zoon", u"kind"); };
    const auto ouderWoord = [&kies] { return kies(u"moeder", u"vader", u"ouder"); };
    const auto broerWoord = [&kies] { return kies(u"zus", u"broer", u"broer of zus"); };
    const auto halfWoord = [&kies] { return kies(u"zus", u"broer", u"broer of - zus"); };
    const auto kwalificatie = [](int32_t soort) { return Kwalificatie(soort); };

    // Each parent ouderUit would pick, of every kind, from one pass over each list: the
    // candidate (the other person) is asked for the biological parents in mode 2, for the
    // other kinds in modes 2 and 3.
    const bool kandidaatBiologisch = modus_ == 2;
    const bool kandidaatOverig = modus_ == 2 || modus_ == 3;
    const Ouderkeus a = kiesOuders(oudersA, kandidaatBiologisch ? idB : 0, kandidaatOverig ? idB : 0);
    const uint32_t fA = a.vader(0), mA = a.moeder(0);
    // The biological kinships first, then each other kind of parenthood in turn.
    if (idB == fA || idB == mA)
        return {Kwalificatie::Geen, kindWoord()};
    const Ouderkeus b = kiesOuders(oudersB, kandidaatBiologisch ? idA : 0, kandidaatOverig ? idA : 0);
    const uint32_t fB = b.vader(0), mB = b.moeder(0);
    if (idA == fB || idA == mB)
        return {Kwalificatie::Geen, ouderWoord()};
    if ((fA || fB || mA || mB) && fA == fB && mA == mB)
        return {Kwalificatie::Geen, broerWoord()};
    if ((fA && fB && fA == fB && mA != mB) || (mA && mB && mA == mB && fA != fB))
        return {Kwalificatie::Half, halfWoord()};
    // Without a parent of another kind on either side (the usual rows) none of those
    // kinships can hold: the ids compared with are not 0.
    const bool andereSoorten = ((a.gekozen | b.gekozen) >> 2) != 0 || idA == 0 || idB == 0;
    for (int32_t k = 1; andereSoorten && k < int32_t(Ouderkeus::Soorten); ++k) {
        const uint32_t fkA = a.vader(k), mkA = a.moeder(k), fkB = b.vader(k), mkB = b.moeder(k);
        if (idB == fkA || idB == mkA)
            return {kwalificatie(k), kindWoord()};
        if (idA == fkB || idA == mkB)
            return {kwalificatie(k), ouderWoord()};
        if ((fkA && fkA == fB) || (fkB && fkB == fA) || (mkA && mkA == mB) || (mkB && mkB == mA))
            return {kwalificatie(k), broerWoord()};
    }
    // No kinship found: "..." when the two share a biological parent.
    for (const ClsDatabase::Ouderkoppeling& oa : oudersA)
        if (oa.soort == 0)
            for (const ClsDatabase::Ouderkoppeling& ob : oudersB)
                if (ob.soort == 0 && ob.id == oa.id)
                    return {Kwalificatie::Gedeeld, u""};
    return {};
}


} // namespace

QString ClsDatabase::verwantschapsTekst(const ClsPersoonRecord& A, const std::vector<Ouderkoppeling>& oudersA,
                                        const ClsPersoonRecord& B, const std::vector<Ouderkoppeling>& oudersB,
                                        int modus_, const QString& naam_, bool html, bool woord)
{
    if (A.Id == B.Id)
        return html ? PersoonFontColor(A) + u"<i>"_s : QString();
    const Verwantschap v = kiesVerwantschap(A.Id, A.Geslacht, oudersA, B.Id, oudersB, modus_);
    const QString woorddeel = woord ? Vertaal(QString::fromUtf16(v.woord)) : QString();
    const bool metKwalificatie = v.kwalificatie != Kwalificatie::Geen;
    if (!html)
        return metKwalificatie ? Vertaal(kwalificatieTekst(v.kwalificatie)) + u' ' + woorddeel : woorddeel;
    QString tekst = PersoonFontColor(A);
    if (metKwalificatie)
        tekst += Vertaal(kwalificatieTekst(v.kwalificatie));
    return tekst + u"</font>"_s + naam_ + PersoonFontColor(A) + woorddeel;
}

QString ClsDatabase::verwantschapskwalificatie(uint32_t idA, uint8_t geslachtA, std::span<const Ouderkoppeling> oudersA,
                                               uint32_t idB, std::span<const Ouderkoppeling> oudersB, int modus)
{
    if (idA == idB)
        return QString();
    // Most rows have none: nothing to translate.
    const Kwalificatie kwalificatie = kiesVerwantschap(idA, geslachtA, oudersA, idB, oudersB, modus).kwalificatie;
    return kwalificatie == Kwalificatie::Geen ? QString() : Vertaal(kwalificatieTekst(kwalificatie));
}

// ---- Generations

void ClsDatabase::generatiesTellen(uint32_t persoonId, int limiet, uint32_t& aantal, int rol,
                                   std::set<uint32_t>& pad) const
{
    if (limiet <= 0)
        return;
    const std::vector<ClsKoppelingRecord> blok = koppelingenVan(persoonId);
    if (blok.empty())
        return;
    const uint32_t basis = aantal;
    uint32_t beste = basis;
    pad.insert(persoonId);
    for (const ClsKoppelingRecord& k : blok) {
        // A person among its own ancestors ends the chain there.
        if (k.KoppelingRol != rol || pad.contains(k.Persoon2Id))
            continue;
        uint32_t teller = basis + 1;
        generatiesTellen(k.Persoon2Id, limiet - 1, teller, rol, pad);
        beste = std::max(beste, teller);
    }
    pad.erase(persoonId);
    aantal = beste;
}

namespace {

// The height of a person's tree of ancestors (or descendants) without a limit, each
// person counted once: the wide generation count on data with many lines through one
// ancestor stays linear.
uint32_t hoogte(const ClsDatabase& database, uint32_t persoonId, int rol, std::map<uint32_t, uint32_t>& bekend,
                std::set<uint32_t>& pad)
{
    if (const auto it = bekend.find(persoonId); it != bekend.end())
        return it->second;
    uint32_t beste = 0;
    pad.insert(persoonId);
    for (const ClsKoppelingRecord& k : database.koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(persoonId))) {
        if (k.KoppelingRol != rol || pad.contains(k.Persoon2Id))
            continue;
        beste = std::max(beste, 1 + hoogte(database, k.Persoon2Id, rol, bekend, pad));
    }
    pad.erase(persoonId);
    bekend[persoonId] = beste;
    return beste;
}

constexpr int SmalleLimiet = 16;

} // namespace

void ClsDatabase::aantalGeneratiesVoorgeslacht(uint32_t persoonId, int limiet, uint32_t& aantal) const
{
    if (limiet <= 0)
        return;
    if (limiet <= SmalleLimiet) {
        std::set<uint32_t> pad;
        generatiesTellen(persoonId, limiet, aantal, Ouder, pad);
        return;
    }
    std::map<uint32_t, uint32_t> bekend;
    std::set<uint32_t> pad;
    aantal += std::min<uint32_t>(uint32_t(limiet), hoogte(*this, persoonId, Ouder, bekend, pad));
}

void ClsDatabase::aantalGeneratiesNageslacht(uint32_t persoonId, int limiet, uint32_t& aantal) const
{
    if (limiet <= 0)
        return;
    if (limiet <= SmalleLimiet) {
        std::set<uint32_t> pad;
        generatiesTellen(persoonId, limiet, aantal, Kind, pad);
        return;
    }
    std::map<uint32_t, uint32_t> bekend;
    std::set<uint32_t> pad;
    aantal += std::min<uint32_t>(uint32_t(limiet), hoogte(*this, persoonId, Kind, bekend, pad));
}

bool ClsDatabase::heeftKoppelingen(const ClsPersoonRecord& persoon) const
{
    return heeftKoppelingen(persoon.Id);
}

QString ClsDatabase::generatieTekst(const ClsPersoonRecord& persoon, bool breed) const
{
    if (!heeftKoppelingen(persoon))
        return Vertaal(u"GR"_s);
    const uint32_t limiet = breed ? 9999 : 4;
    uint32_t voor = 0;
    uint32_t na = 0;
    aantalGeneratiesVoorgeslacht(persoon.Id, int(limiet), voor);
    aantalGeneratiesNageslacht(persoon.Id, int(limiet), na);
    const auto deel = [limiet](uint32_t n) {
        return n >= limiet ? QString::number(limiet - 1) + u'+' : QString::number(n);
    };
    QString links = deel(voor);
    if (links.size() < 2)
        links += u"..."_s;
    if (links.size() < 3)
        links += u".."_s;
    if (links.size() < 4)
        links += u"."_s;
    QString rechts = deel(na);
    if (rechts.size() < 2)
        rechts.prepend(u"..."_s);
    if (rechts.size() < 3)
        rechts.prepend(u".."_s);
    if (rechts.size() < 4)
        rechts.prepend(u"."_s);
    return links + u'.' + rechts;
}

bool ClsDatabase::heeftNotities(const ClsPersoonRecord& persoon)
{
    if (persoon.Id == 0)
        return false;
    if (persoon.NotitieIdPersoon || persoon.NotitieIdGeboorte || persoon.NotitieIdOverlijden || persoon.ToestemmingsnotitieId)
        return true;
    for (const ClsPersoonKoppeling& partner : koppelingenVanPersoon(persoon.Id, Partner, false))
        if (partner.NotitieIdRelatie != 0)
            return true;
    for (const ClsFeitRecord& feit : feitenVanPersoon(persoon.Id, 1, -1, true))
        if (feit.NotitieId != 0)
            return true;
    return false;
}

ClsDatum ClsDatabase::gebeurtenisDatum(const ClsPersoonRecord& hoofdpersoon, int rol, int32_t soort, uint32_t relatieId)
{
    (void)soort;
    const auto gezet = [](ClsDatum d) { return d.isLeeg() ? ClsDatum() : d; };
    if (hoofdpersoon.Id == 0)
        return ClsDatum();
    switch (rol) {
    case 15: return gezet(hoofdpersoon.DatumGeboorteaangifte);
    case 17:
    case 34: return gezet(hoofdpersoon.DatumDoop);
    case 16: return gezet(hoofdpersoon.DatumOverlijdenaangifte);
    case 18: return gezet(hoofdpersoon.DatumLijkbezorging);
    case 13:
    case 14:
    case 44:
    case 50: {
        const PersoonKoppelingVector partners = koppelingenVanPersoon(
            hoofdpersoon.Id, Partner, hoofdpersoon.vlag(ClsPersoonRecord::HandmatigeSorteringPartner));
        for (const ClsPersoonKoppeling& partner : partners) {
            if (partner.Koppeling.RelatieId != relatieId)
                continue;
            if (leesPersoon(partner.Koppeling.Persoon2Id).Id == 0)
                return ClsDatum();
            if (rol == 50)
                return gezet(leesRelatie(relatieId, true).DatumKerkelijkHuwelijkOfSamenlevingscontract);
            return gezet(partner.DatumRelatie);
        }
        return ClsDatum();
    }
    default: return ClsDatum();
    }
}

bool ClsDatabase::markeerVoorgeslacht(const ClsPersoonRecord& persoon, int32_t n)
{
    constexpr int32_t Grens = -1073741823;
    const int32_t f = n > Grens ? 2 * n : Grens;
    const int32_t m = f - 1;
    if (persoon.verwantschapWaarde != 0 && persoon.verwantschapWaarde >= int64_t(n))
        return false;
    zetVerwantschapWaarde(persoon, n);
    for (const ClsPersoonKoppeling& ouder : koppelingenVanPersoon(persoon.Id, Ouder, false)) {
        // The stored record, with the marks set so far; the copy of the query may be one
        // that the privacy filter reduced.
        if (ouder.Koppeling.Koppelingsoort != 0)
            continue;
        const ClsPersoonRecord opgeslagen = kopieerPersoon(ouder.Koppeling.Persoon2Id);
        markeerVoorgeslacht(opgeslagen, opgeslagen.Geslacht == ClsPersoonRecord::Man ? f : m);
    }
    return true;
}

bool ClsDatabase::markeerNageslacht(const ClsPersoonRecord& persoon, int32_t n)
{
    if (persoon.verwantschapWaarde != 0)
        return false;
    if (n == -1)
        n = 0;
    else
        zetVerwantschapWaarde(persoon, n);
    for (const ClsPersoonKoppeling& kind :
         koppelingenVanPersoon(persoon.Id, Kind, persoon.vlag(ClsPersoonRecord::HandmatigeSorteringKinderen))) {
        if (kind.Koppeling.Koppelingsoort == 0)
            markeerNageslacht(kopieerPersoon(kind.Koppeling.Persoon2Id), n + 1);
    }
    return true;
}
