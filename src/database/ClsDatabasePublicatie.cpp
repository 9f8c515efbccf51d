// The publication check of a person, and the database's side of the online matching: the
// queue of persons whose derived online data waits, and the removal of a stored match.

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "platform/NsThreadId.h"
#include "settings/Nsinstellingen.h"
#include "store/ClsTabelFout.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The privacy mode of the calling thread: 0 applies the check, anything else does not.
int32_t privacymodus()
{
    return Nskestrum::ThreadRoles.rol(NsThreadId::huidig()).value_or(0);
}

// Full records of relatives while a rule looks at them: the thread's mode is 2 for the
// length of the scope and comes back on every way out.
class ZonderPrivacy {
public:
    ZonderPrivacy() : m_thread(NsThreadId::huidig()), m_vorige(Nskestrum::ThreadRoles.zet(m_thread, 2)) {}
    ~ZonderPrivacy() { Nskestrum::ThreadRoles.herstel(m_thread, m_vorige); }
    ZonderPrivacy(const ZonderPrivacy&) = delete;
    ZonderPrivacy& operator=(const ZonderPrivacy&) = delete;

private:
    const uint32_t m_thread;
    const std::optional<int32_t> m_vorige;
};

QString T(const QString& tekst)
{
    return Vertaal(tekst);
}

} // namespace

PublicatieUitslag ClsDatabase::bepaalPublicatie(ClsPersoonRecord& persoon, bool toepassen)
{
    using P = ClsPersoonRecord;
    const auto& instellingen = Nsinstellingen::PreferencesPrivacy;
    const auto ja = [](const QString& reden) { return PublicatieUitslag{true, reden}; };
    const auto nee = [&](const QString& reden) {
        return PublicatieUitslag{toepassen ? vulPrivacyPersoon(persoon) : false, reden};
    };
    const auto getal = [](int32_t n) { return QString::number(n); };

    if (!instellingen.Active)
        return ja(T(u"Publiceren: privacyfilter staat uit"_s));
    if (privacymodus() != 0)
        return ja(T(u"Publiceren: geen controle op privacyfilter"_s));
    if (persoon.vlag(P::ToestemmingVoorPublicatie) && !persoon.vlag(P::UitsluitenVanPublicatie))
        return ja(T(u"Publiceren: toestemming tot publicatie verleend"_s));
    if (persoon.vlag(P::UitsluitenVanPublicatie))
        return nee(T(u"Uitsluiten van publicatie: optie 'uitsluiten van publicatie' is aangevinkt"_s));
    const int32_t naGeboorte = instellingen.YearsAfterBirth;
    const int32_t naOverlijden = instellingen.YearsAfterDeath;
    const int32_t naRelatie = instellingen.YearsAfterRelation;
    if (naGeboorte == 0)
        return ja(T(u"Publiceren: geboorte is 0 jaar of langer geleden"_s));

    ClsDatum vandaag;
    vandaag.Vandaag();
    const int32_t Y = vandaag.jaar();

    if (persoon.vlag(P::Overleden)) {
        const int32_t D = overlijdensjaar(persoon);
        if (naOverlijden == 0)
            return ja(T(u"Publiceren: persoon is overleden"_s));
        if (D != 0) {
            if (Y - D < naOverlijden)
                return nee(T(u"Niet publiceren: (aangifte) overlijden is nog geen "_s) + getal(naOverlijden)
                           + T(u" jaar geleden"_s));
            return ja(T(u"Publiceren: (aangifte) overlijden is "_s) + getal(naOverlijden) + T(u" jaar of langer geleden"_s));
        }
    }

    PersoonKoppelingVector partners;
    {
        const ZonderPrivacy zonder;
        partners = koppelingenVanPersoon(persoon.Id, NsKoppelingrollen::Partner, persoon.vlag(P::HandmatigeSorteringPartner));
    }
    int32_t R = 0;
    for (const ClsPersoonKoppeling& p : partners) {
        const int32_t jaar = p.DatumRelatie.isLeeg() ? 0 : p.DatumRelatie.JaarMetTeken();
        if (jaar != 0 && (R == 0 || jaar > R))
            R = jaar;
    }
    if (naRelatie == 0 && !partners.empty())
        return ja(T(u"Publiceren: laatste relatie is 0 jaar of langer geleden"_s));
    if (!partners.empty() && R != 0) {
        if (Y - R < naRelatie)
            return nee(T(u"Niet publiceren: laatste relatie is nog geen "_s) + getal(naRelatie) + T(u" jaar geleden"_s));
        return ja(T(u"Publiceren: laatste relatie is "_s) + getal(naRelatie) + T(u" jaar of langer geleden"_s));
    }

    if (const int32_t B = geboortejaar(persoon)) {
        if (Y - B < naGeboorte)
            return nee(T(u"Niet publiceren: (aangifte) geboorte is nog geen "_s) + getal(naGeboorte) + T(u" jaar geleden"_s));
        return ja(T(u"Publiceren: (aangifte) geboorte is "_s) + getal(naGeboorte) + T(u" jaar of langer geleden"_s));
    }

    std::vector<ClsFeitRecord> feitenlijst;
    {
        const ZonderPrivacy zonder;
        feitenlijst = feitenVanPersoon(persoon.Id, 1, -1, false);
    }
    for (const ClsFeitRecord& feit : feitenlijst) {
        const ClsDatum datum = feit.DatumBegin.isLeeg() ? feit.DatumEind : feit.DatumBegin;
        const int32_t F = datum.isLeeg() ? 0 : datum.JaarMetTeken();
        if (F == 0)
            continue;
        if (Y - F < naGeboorte)
            return nee(T(u"Niet publiceren: geschatte (aangifte) geboorte op basis van een feit is nog geen "_s)
                       + getal(naGeboorte) + T(u" jaar geleden"_s));
        return ja(T(u"Publiceren: geschatte (aangifte) geboorte op basis van een feit is "_s) + getal(naGeboorte)
                  + T(u" jaar of langer geleden"_s));
    }

    int32_t W = 0;
    {
        const ZonderPrivacy zonder;
        for (const ClsPersoonKoppeling& k : koppelingenMetRollenA(persoon.Id, 1000)) {
            const ClsDatum datum = gebeurtenisDatum(k.Persoon, k.Koppeling.KoppelingRol, k.Koppeling.Koppelingsoort,
                                                    k.Koppeling.RelatieId);
            const int32_t jaar = datum.isLeeg() ? 0 : datum.JaarMetTeken();
            if (jaar != 0 && (W == 0 || jaar < W))
                W = jaar;
        }
    }
    if (W != 0) {
        const int32_t E = W - 18;
        if (Y - E < naGeboorte)
            return nee(T(u"Niet publiceren: geschatte geboorte (op basis van een getuigenis) is nog geen "_s)
                       + getal(naGeboorte) + T(u" jaar geleden"_s));
        return ja(T(u"Publiceren: geschatte geboorte (op basis van een getuigenis) is "_s) + getal(naGeboorte)
                  + T(u" jaar of langer geleden"_s));
    }

    uint32_t nageslacht = 0;
    aantalGeneratiesNageslacht(persoon.Id, 4, nageslacht);
    if (nageslacht == 4)
        return ja(T(u"Publiceren: nageslacht bestaat uit minstens 4 generaties"_s));

    // Relatives: birth and death years moved by what they say about the person.
    const auto volgensFamilie = [&](const PersoonKoppelingVector& familie, int32_t geboorteVerschil,
                                    int32_t overlijdenVerschil) {
        for (const ClsPersoonKoppeling& k : familie) {
            const int32_t b = geboortejaar(k.Persoon);
            const int32_t d = overlijdensjaar(k.Persoon);
            if ((b != 0 && Y - (b + geboorteVerschil) >= naGeboorte) || (d != 0 && Y - (d + overlijdenVerschil) >= naOverlijden))
                return true;
        }
        return false;
    };
    {
        PersoonKoppelingVector kinderen;
        {
            const ZonderPrivacy zonder;
            kinderen = koppelingenVanPersoon(persoon.Id, NsKoppelingrollen::Kind, false);
        }
        if (volgensFamilie(kinderen, -25, 75))
            return ja(T(u"Publiceren: op basis van de gegevens van de kinderen."_s));
    }
    if (volgensFamilie(partners, 30, 75))
        return ja(T(u"Publiceren: op basis van de gegevens van de partner."_s));
    {
        PersoonKoppelingVector ouders;
        {
            const ZonderPrivacy zonder;
            ouders = koppelingenVanPersoon(persoon.Id, NsKoppelingrollen::Ouder, false);
        }
        if (volgensFamilie(ouders, 30, 100))
            return ja(T(u"Publiceren: op basis van de gegevens van de ouders."_s));
    }
    return nee(T(u"Niet publiceren: geboorte-, relatie- en overlijdensdatum niet bekend"_s));
}

// ---- Online data

bool ClsDatabase::onlineZoekenActief() const
{
    const auto& online = Nsinstellingen::PreferencesOnlineServices;
    return onlineActief && Nskestrum::OnlineMode != 2 && Nskestrum::OnlineMode != 3 && online.UseOnlineServices
        && online.UseMyHeritage;
}

void ClsDatabase::werkAfgeleideGegevensBij(uint32_t persoonId, int32_t reden, int32_t rol, bool vlag)
{
    (void)vlag;
    if (!onlineZoekenActief() || persoonId == 0)
        return;
    bijwerkWachtrij.push_back({persoonId, reden, rol});
}

void ClsDatabase::persoonGewijzigd(uint32_t persoonId, int32_t aanleiding, bool ookNaFout)
{
    if (!onlineZoekenActief() || aanleiding == 0)
        return;
    // The person with its close family; the online matching builds the requests when it
    // takes them off the queue.
    afgeleideGegevensBezig = true;
    werkAfgeleideGegevensBij(persoonId, aanleiding, 0, ookNaFout);
    const PersoonKoppelingVector ouders = koppelingenVanPersoon(persoonId, NsKoppelingrollen::Ouder, false);
    for (const ClsPersoonKoppeling& k : ouders)
        if (k.Koppeling.Koppelingsoort == 0)
            werkAfgeleideGegevensBij(k.Koppeling.Persoon2Id, aanleiding, 2, ookNaFout);
    for (const ClsPersoonKoppeling& k : koppelingenVanPersoon(persoonId, NsKoppelingrollen::Partner, false))
        werkAfgeleideGegevensBij(k.Koppeling.Persoon2Id, aanleiding, 1, ookNaFout);
    for (const ClsPersoonKoppeling& k : koppelingenVanPersoon(persoonId, NsKoppelingrollen::Kind, false))
        if (k.Koppeling.Koppelingsoort == 0)
            werkAfgeleideGegevensBij(k.Koppeling.Persoon2Id, aanleiding, 3, ookNaFout);
    for (const ClsPersoonKoppeling& k : kinderenVanPersonen(persoonId, ouders, false))
        if (k.Koppeling.Persoon2Id != persoonId && k.Koppeling.Koppelingsoort == 0)
            werkAfgeleideGegevensBij(k.Koppeling.Persoon2Id, aanleiding, 6, ookNaFout);
    afgeleideGegevensBezig = false;
    ++afgeleideGegevensTeller;
}

int32_t ClsDatabase::onlineMatchTelling(uint32_t persoonId) const
{
    const auto it = std::find(onlineLijst.begin(), onlineLijst.end(), persoonId);
    return it == onlineLijst.end() ? 0 : int32_t(it - onlineLijst.begin()) + 1;
}

bool ClsDatabase::verwijderOnlineMatch(uint32_t persoonId, int32_t matchSoort)
{
    const int32_t positie = myHeritageMatchIndex.zoek(ClsMyHeritageMatchIndexRecord(persoonId, matchSoort));
    if (positie < 0)
        return false;
    try {
        const ClsMyHeritageMatchIndexRecord index = myHeritageMatchIndex.record(positie);
        myHeritageMatches.verwijderRecord(index.Recordnummer, true);
        myHeritageMatchIndex.verwijderOpPositie(positie, true);
        const auto sleutel = ClsMyHeritageValueAddIndexRecord::Init(persoonId, matchSoort);
        for (int32_t p = myHeritageValueAddIndex.eerstePositieVanMatch(sleutel); p >= 0;
             p = myHeritageValueAddIndex.eerstePositieVanMatch(sleutel)) {
            const ClsMyHeritageValueAddIndexRecord item = myHeritageValueAddIndex.record(p);
            myHeritageValueAdds.verwijderRecord(item.Recordnummer, true);
            if (!myHeritageValueAddIndex.verwijderOpPositie(p, true))
                break;
        }
    } catch (const ClsTabelFout&) {
        return false;
    }
    const ClsPersoonRecord persoon = leesPersoon(persoonId);
    werkGroepLidmaatschapBij(persoon, persoon);
    return true;
}
