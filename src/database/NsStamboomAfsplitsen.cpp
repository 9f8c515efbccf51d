#include "database/NsStamboomAfsplitsen.h"

#include "database/ClsBulkinvoer.h"
#include "database/ClsDatabase.h"
#include "platform/ClsIniBestand.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "store/ClsTabelFout.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Bestandsnamen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace NsStamboomAfsplitsen {

namespace {

// Gives the open tree back its properties and lifts the suspension of the group updates,
// whatever way the split ends.
// The program log follows the new tree while it is open; it goes back to the open tree's.
class Eigenschappenbewaker {
public:
    explicit Eigenschappenbewaker(const ClsDatabase& open)
        : m_eigenschappen(Nseigenschappen::Eigenschappen), m_groepenUit(Nskestrum::GroupUpdateSuspended),
          m_logOpen(ClsLog::Instantie().IsOpen()), m_logBasis(open.stamboomMap + open.naam)
    {
        Nskestrum::GroupUpdateSuspended = true;
    }
    ~Eigenschappenbewaker()
    {
        Nseigenschappen::Eigenschappen = m_eigenschappen;
        Nskestrum::GroupUpdateSuspended = m_groepenUit;
        EindeVoortgang();
        ClsLog& log = ClsLog::Instantie();
        if (m_logOpen && log.Bestandsnaam() != m_logBasis + QStringLiteral(".log")) {
            log.Sluit();
            log.Open(m_logBasis);
        }
    }
    Eigenschappenbewaker(const Eigenschappenbewaker&) = delete;
    Eigenschappenbewaker& operator=(const Eigenschappenbewaker&) = delete;
    const ClsEigenschappen& eigenschappen() const { return m_eigenschappen; }

private:
    const ClsEigenschappen m_eigenschappen;
    const bool m_groepenUit;
    const bool m_logOpen;
    const QString m_logBasis;
};

// The new tree's file goes again when the split fails: the command leaves nothing behind
// of its own. A file that was there before (or that could not be told absent) stays.
class Nieuwbouwopruimer {
public:
    explicit Nieuwbouwopruimer(QString pad)
        : m_pad(std::move(pad)), m_eigen(Bestandsdiensten().bestaatZeker(m_pad) == std::optional<bool>(false))
    {
    }
    ~Nieuwbouwopruimer()
    {
        if (!m_eigen || m_bewaard)
            return;
        ClsBestandsdiensten& diensten = Bestandsdiensten();
        if (diensten.bestaat(m_pad) && !diensten.verwijderBestand(m_pad))
            ClsLog::Instantie().Fout(QStringLiteral("Stamboom afsplitsen: ") + m_pad + QStringLiteral(" kan niet verwijderd worden (")
                                     + diensten.foutTekst(diensten.laatsteFout()) + u')');
    }
    Nieuwbouwopruimer(const Nieuwbouwopruimer&) = delete;
    Nieuwbouwopruimer& operator=(const Nieuwbouwopruimer&) = delete;
    void bewaard() { m_bewaard = true; }

private:
    const QString m_pad;
    const bool m_eigen;
    bool m_bewaard = false;
};

class Overzetter {
public:
    Overzetter(ClsDatabase& open, ClsDatabase& nieuw) : m_open(open), m_nieuw(nieuw) {}

    // A text recurs in many records (places, first names): each id of the open tree is
    // carried over once, later records take the id it got.
    template <class Veld>
    void zet(Veld& id, ClsBestandMetTekstrecords ClsDatabase::*tabel)
    {
        const ClsBestandMetTekstrecords& van = m_open.*tabel;
        const uint32_t oud = static_cast<uint32_t>(id);
        auto [plaats, nieuw] = m_overgezet.try_emplace(&van);
        std::vector<uint32_t>& gezien = plaats->second;
        if (nieuw)
            gezien.assign(van.volgendId(), Onbekend);
        // An id the table never gave (a damaged record) is not remembered.
        if (oud >= gezien.size()) {
            id = static_cast<Veld>(TekstIdOverzetten(oud, van, m_nieuw.*tabel));
            return;
        }
        if (gezien[oud] == Onbekend)
            gezien[oud] = TekstIdOverzetten(oud, van, m_nieuw.*tabel);
        id = static_cast<Veld>(gezien[oud]);
    }

    void persoon(ClsPersoonRecord& p)
    {
        zet(p.CodeId, &ClsDatabase::codes);
        if (p.AchternaamId == -1) {
            QString tekst = Nsinstellingen::PreferencesPrivacy.TextToPublish;
            if (tekst.isEmpty())
                tekst = QStringLiteral("Niet publiceren");
            p.AchternaamId = static_cast<int32_t>(m_nieuw.achternamen.tekstId(tekst, true));
        } else {
            zet(p.AchternaamId, &ClsDatabase::achternamen);
        }
        zet(p.TussenvoegselId, &ClsDatabase::tussenvoegsels);
        zet(p.VoornaamId, &ClsDatabase::voornamen);
        zet(p.RoepnaamId, &ClsDatabase::voornamen);
        for (int32_t* plaats : {&p.PlaatsIdGeboorte, &p.PlaatsIdDoop, &p.PlaatsIdOverlijden, &p.PlaatsIdLijkbezorging})
            zet(*plaats, &ClsDatabase::plaatsen);
        for (int32_t* check : {&p.Check1Id, &p.Check2Id, &p.Check3Id})
            zet(*check, &ClsDatabase::uitzoeken);
        for (int32_t* notitie : {&p.NotitieIdPersoon, &p.NotitieIdGeboorte, &p.NotitieIdOverlijden, &p.ToestemmingsnotitieId})
            zet(*notitie, &ClsDatabase::notities);
        for (int32_t* bron : {&p.BronIdGeboorteaangifte, &p.BronIdgeboorte, &p.BronIdDoop, &p.BronIdOverlijden,
                              &p.BronIdLijkbezorging, &p.BronIdOverlijdenaangifte})
            zet(*bron, &ClsDatabase::bronnen);
        zet(p.OorzaakIdOverlijden, &ClsDatabase::oorzakenOverlijden);
    }

    void feit(ClsFeitRecord& f)
    {
        zet(f.BronId, &ClsDatabase::bronnen);
        zet(f.NotitieId, &ClsDatabase::notities);
        static ClsBestandMetTekstrecords ClsDatabase::*const waardetabel[] = {
            nullptr, nullptr, nullptr, &ClsDatabase::categorieen, &ClsDatabase::functies, &ClsDatabase::heerlijkheden,
            &ClsDatabase::onderscheidingen, &ClsDatabase::opleidingen, &ClsDatabase::predikaten, &ClsDatabase::titels,
            &ClsDatabase::vermeldingen};
        switch (f.Soort) {
        case 0:
            zet(f.WaardeId, &ClsDatabase::straten);
            zet(f.PlaatsId, &ClsDatabase::plaatsen);
            zet(f.LandId, &ClsDatabase::landen);
            break;
        case 1:
            zet(f.BeroepId, &ClsDatabase::beroepen);
            break;
        case 2:
            zet(f.ReligieId, &ClsDatabase::religies);
            break;
        default:
            if (f.Soort >= 3 && f.Soort <= 10)
                zet(f.WaardeId, waardetabel[f.Soort]);
            break;
        }
    }

    void relatie(ClsRelatieRecord& r)
    {
        for (uint32_t* plaats : {&r.PlaatsIdOndertrouwOfAangifteRegistratie, &r.PlaatsIdAanvangRelatie,
                                 &r.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract, &r.PlaatsIdOntbintenis})
            zet(*plaats, &ClsDatabase::plaatsen);
        for (uint32_t* bron : {&r.BronIdOndertrouwOfAangifteRegistratie, &r.BronIdAanvangRelatie,
                               &r.BronIdKerkelijkHuwelijkOfSamenlevingscontract, &r.BronIdOntbintenis})
            zet(*bron, &ClsDatabase::bronnen);
        zet(r.RedenIdOntbintenis, &ClsDatabase::redenenScheiding);
        zet(r.NotitieIdRelatie, &ClsDatabase::notities);
    }

private:
    static constexpr uint32_t Onbekend = UINT32_MAX;
    ClsDatabase& m_open;
    ClsDatabase& m_nieuw;
    std::map<const ClsBestandMetTekstrecords*, std::vector<uint32_t>> m_overgezet;
};

// The folder with "/" separators and without a trailing one.
QString mapZonderSlash(const QString& map)
{
    QString m = NormaliseerPad(map);
    while (m.size() > 1 && m.endsWith(QLatin1Char('/')))
        m.chop(1);
    return m;
}

bool isRelatiegebeurtenis(int32_t code)
{
    return code == 123 || code == 130 || code == 277 || code == 278;
}

// Copies a material file between the two material folders; a path from the tree that
// could leave its folder is never used.
void kopieerMateriaalbestand(const QString& vanMap, const QString& naarMap, const QString& pad)
{
    if (!IsVeiligRelatiefPad(pad)) {
        ClsLog::Instantie().Waarschuwing(QStringLiteral("Stamboom afsplitsen: materiaalpad buiten de materiaalmap, bestand niet gekopieerd: ") + pad);
        return;
    }
    const QString relatief = NormaliseerPad(pad);
    const QString bron = mapZonderSlash(vanMap) + QLatin1Char('/') + relatief;
    // Only a file certainly absent is passed over: where the look fails, the copy is tried
    // and tells its own failure.
    if (Bestandsdiensten().bestaatZeker(bron) == false)
        return;
    const QString doel = mapZonderSlash(naarMap) + QLatin1Char('/') + relatief;
    Bestandsdiensten().maakMap(MapUitPad(doel));
    KopieerBestand(bron, doel, true);
}

// Sorts the records by id through their ids and places: a record is large, so each is moved
// once, into a second vector written in order, rather than swapped through the sort.
void sorteerOpId(std::vector<ClsPersoonRecord>& selectie)
{
    const auto opId = [](const ClsPersoonRecord& a, const ClsPersoonRecord& b) { return a.Id < b.Id; };
    if (std::is_sorted(selectie.begin(), selectie.end(), opId))
        return;
    std::vector<std::pair<uint32_t, size_t>> sleutels;
    sleutels.reserve(selectie.size());
    for (size_t i = 0; i < selectie.size(); ++i)
        sleutels.emplace_back(selectie[i].Id, i);
    std::sort(sleutels.begin(), sleutels.end());
    std::vector<ClsPersoonRecord> gesorteerd;
    gesorteerd.reserve(selectie.size());
    for (const auto& [id, plaats] : sleutels)
        gesorteerd.push_back(std::move(selectie[plaats]));
    selectie.swap(gesorteerd);
}

} // namespace

uint32_t TekstIdOverzetten(uint32_t id, const ClsBestandMetTekstrecords& van, ClsBestandMetTekstrecords& naar)
{
    if (id == 0)
        return 0;
    const QString tekst = van.geefTekst(id);
    if (tekst.isEmpty())
        return 0;
    const uint32_t nieuw = naar.tekstId(tekst, true);
    const uint32_t link = van.linkId(id);
    if (nieuw != 0 && link != 0 && link != id) {
        const QString linkTekst = van.geefTekst(link);
        if (!linkTekst.isEmpty()) {
            const uint32_t nieuweLink = naar.tekstId(linkTekst, true);
            if (nieuweLink != 0 && nieuweLink != nieuw)
                naar.ZetDoorverwijzing(nieuw, nieuweLink, true);
        }
    }
    return nieuw;
}

Afsplitsing StamboomAfsplitsen(ClsDatabase& open, const QString& doel, const QString& materiaalmap,
                               std::vector<ClsPersoonRecord>& selectie)
{
    // A step that fails in memory carries no file error; one that tells its failure itself
    // is not told again.
    const Afsplitsing mislukt{};
    const auto gemeld = [](int fout) { return Afsplitsing{false, fout, true}; };
    Eigenschappenbewaker bewaker(open);
    const QString openMateriaal = bewaker.eigenschappen().MaterialFolder;
    const int32_t referentie = bewaker.eigenschappen().ReferencePerson;
    // Before the new tree, so that it is closed before its file goes.
    Nieuwbouwopruimer opruimer(doel);
    try {
        {
            ClsDatabase maker(doel, Geheugenmodus);
            if (!maker.nieuweStamboom(materiaalmap))
                return gemeld(maker.bewaarfout());
        }
        auto nieuw = std::make_unique<ClsDatabase>(doel, Geheugenmodus);
        if (!nieuw->openStamboom(true))
            return gemeld(0);
        const bool metMateriaal = !materiaalmap.isEmpty() && Bestandsdiensten().maakMap(materiaalmap);
        Overzetter overzet(open, *nieuw);

        sorteerOpId(selectie);
        std::vector<uint32_t> gekozen;
        gekozen.reserve(selectie.size());
        for (const ClsPersoonRecord& p : selectie)
            gekozen.push_back(p.Id);
        gekozen.erase(std::unique(gekozen.begin(), gekozen.end()), gekozen.end());
        // Per person id: selected, and written to the new tree (selected and allowed by the
        // privacy filter).
        enum : uint8_t { Niet, Gekozen, Geschreven };
        std::vector<uint8_t> staat(gekozen.empty() ? 0 : size_t(gekozen.back()) + 1, Niet);
        for (const uint32_t id : gekozen)
            staat[id] = Gekozen;
        const auto isGeschreven = [&staat](uint32_t id) { return id < staat.size() && staat[id] == Geschreven; };

        const int64_t totaal = int64_t(open.personen.aantal()) + open.feiten.aantal() + open.materialen.aantal() + open.koppelingen.aantal();
        StartVoortgang(QStringLiteral("Bestand opslaan"), int(std::min<int64_t>(totaal, INT32_MAX)));
        int64_t stap = 0;
        const auto verder = [&stap] {
            if (++stap % 4096 == 0)
                StapVoortgang(int(std::min<int64_t>(stap, INT32_MAX)));
        };

        ClsBulkinvoer bulk(*nieuw);
        // By id: the texts of persons made one after the other lie side by side in the open
        // tree's text tables.
        for (uint32_t id : gekozen) {
            std::optional<ClsPersoonRecord> persoon = open.zoekPersoonRecord(id);
            if (!persoon || !open.privacyToegestaan(*persoon, true))
                continue;
            overzet.persoon(*persoon);
            if (!nieuw->voegBulkPersoonToe(*persoon))
                return mislukt;
            staat[id] = Geschreven;
            if (static_cast<int32_t>(id) == referentie)
                Nseigenschappen::ReferencePerson = referentie;
            verder();
        }
        {
            // The new list takes the open list's order where its own keys agree, so that its
            // sort at the end is mostly a check.
            std::vector<uint32_t> plaats(staat.size(), 0);
            uint32_t volgende = 0;
            open.personen.voorElk([&](const ClsPersoonRecord& p) {
                if (isGeschreven(p.Id))
                    plaats[p.Id] = ++volgende;
            });
            nieuw->ordenBulkPersonen([&plaats](const ClsPersoonRecord& p) { return p.Id < plaats.size() ? plaats[p.Id] : 0; });
        }

        // A fact owned by two selected persons is written once for each of them. The owners
        // that go along, by fact id in join order, from one pass over the links; the facts
        // that have one, in the open list's order, which the new list then keeps.
        std::vector<std::pair<uint32_t, uint32_t>> eigenaars;
        for (const ClsFeitJoinRecord& k : open.feitenkoppelingen.records()) {
            if (k.Soort1 == Joinsoort::Feit && k.Soort2 == Joinsoort::Persoon && isGeschreven(k.Id2))
                eigenaars.emplace_back(k.Id1, k.Id2);
        }
        const auto eigenaarsVan = [&eigenaars](uint32_t feitId) {
            const auto van = std::lower_bound(eigenaars.begin(), eigenaars.end(), std::pair<uint32_t, uint32_t>(feitId, 0));
            auto tot = van;
            while (tot != eigenaars.end() && tot->first == feitId)
                ++tot;
            return std::pair(van, tot);
        };
        std::vector<ClsFeitRecord> feiten;
        open.feiten.voorElk([&](const ClsFeitRecord& f) {
            if (const auto [van, tot] = eigenaarsVan(f.Id); van != tot)
                feiten.push_back(f);
        });
        stap += int64_t(open.feiten.aantal()) - int64_t(feiten.size());
        for (const ClsFeitRecord& origineel : feiten) {
            const auto [van, tot] = eigenaarsVan(origineel.Id);
            for (auto eigenaar = van; eigenaar != tot; ++eigenaar) {
                ClsFeitRecord kopie = origineel;
                overzet.feit(kopie);
                if (nieuw->voegFeitToe(eigenaar->second, Joinsoort::Persoon, kopie, false) == 0)
                    return mislukt;
            }
            verder();
        }

        if (metMateriaal) {
            std::vector<ClsMateriaalRecord> materialen;
            open.materialen.voorElk([&materialen](const ClsMateriaalRecord& m) { materialen.push_back(m); });
            for (const ClsMateriaalRecord& origineel : materialen) {
                const QString pad = open.materiaalteksten.geefTekst(origineel.PadId);
                for (const ClsMateriaalJoinRecord& k : open.materiaalKoppelingen(origineel.Id, Joinsoort::Materiaal)) {
                    if (k.Soort2 != Joinsoort::Persoon || !isGeschreven(k.Id2))
                        continue;
                    ClsMateriaalRecord kopie = origineel;
                    kopie.PadId = nieuw->materiaalteksten.tekstId(pad, true);
                    kopie.Id = kopie.PadId;
                    kopie.OmschrijvingId = 0;
                    ClsMateriaalJoinRecord nieuweKoppeling;
                    nieuweKoppeling.Volgorde = k.Volgorde;
                    nieuweKoppeling.Publiek = k.Publiek;
                    nieuweKoppeling.OmschrijvingId = TekstIdOverzetten(k.OmschrijvingId, open.materiaalteksten, nieuw->materiaalteksten);
                    nieuweKoppeling.MateriaalGebeurtenis = k.MateriaalGebeurtenis;
                    nieuweKoppeling.GebeurtenisId = k.GebeurtenisId;
                    if (isRelatiegebeurtenis(k.MateriaalGebeurtenis)) {
                        // A relation event stays only with a relation that goes along.
                        const ClsRelatieRecord r = open.leesRelatie(k.GebeurtenisId, false);
                        const bool gaatMee = (r.Persoon1Id == k.Id2 || r.Persoon2Id == k.Id2) && isGeschreven(r.Persoon1Id) &&
                                             isGeschreven(r.Persoon2Id);
                        if (!gaatMee) {
                            nieuweKoppeling.MateriaalGebeurtenis = 81;
                            nieuweKoppeling.GebeurtenisId = k.Id2;
                        }
                    }
                    if (kopie.Id != 0 && nieuw->controleerMateriaalId(k.Id2, Joinsoort::Persoon, kopie, nieuweKoppeling, false))
                        kopieerMateriaalbestand(openMateriaal, materiaalmap, pad);
                }
                verder();
            }
        }

        std::set<uint32_t> relaties;
        for (const ClsKoppelingRecord& k : open.koppelingen.records()) {
            verder();
            // Each pair once: the record whose first person has the lower id.
            if (k.Persoon1Id > k.Persoon2Id || !isGeschreven(k.Persoon1Id) || !isGeschreven(k.Persoon2Id))
                continue;
            nieuw->voegBulkKoppelingToe(k);
            if ((k.KoppelingRol == 0 || k.KoppelingRol == 1) && k.RelatieId != 0 && relaties.insert(k.RelatieId).second) {
                ClsRelatieRecord r = open.leesRelatie(k.RelatieId, false);
                if (r.RelatieId == 0)
                    continue;
                overzet.relatie(r);
                if (!nieuw->schrijfRelatie(r, false))
                    return mislukt;
            }
        }
        if (!bulk.beeindig())
            return mislukt;
        EindeVoortgang();
        if (!nieuw->zetBulkModus(Directmodus, true))
            return Afsplitsing{false, nieuw->modusfout(), false};
        if (!nieuw->bewaarStamboom())
            return gemeld(nieuw->bewaarfout());
        nieuw.reset();
        opruimer.bewaard();
        return Afsplitsing{true, 0, false};
    } catch (const ClsTabelFout& fout) {
        // Logged where it was raised.
        return Afsplitsing{false, fout.fout(), false};
    } catch (const ClsIniSchrijffout& fout) {
        ClsLog::Instantie().Fout(QStringLiteral("Stamboom afsplitsen naar ") + doel + QStringLiteral(": ") + QString::fromUtf8(fout.what()));
        return Afsplitsing{false, fout.fout(), false};
    } catch (const std::exception& fout) {
        ClsLog::Instantie().Fout(QStringLiteral("Stamboom afsplitsen naar ") + doel + QStringLiteral(": ") + QString::fromUtf8(fout.what()));
        return mislukt;
    }
}

} // namespace NsStamboomAfsplitsen
