// Persons: reading (with the privacy filter), writing back, adding, ids and the order of
// the person list; deleting persons with everything that hangs from them; the reduced
// forms of the privacy filter and the key dates of a person.

#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/ClsTijdelijkeGeheugenmodus.h"
#include "database/ClsVensteraanroepen.h"
#include "database/NsKoppelingrollen.h"
#include "settings/Lijstindelingen.h"
#include "settings/Nsinstellingen.h"
#include "store/ClsFeitVergelijkRecord.h"
#include "store/NsVolgendId.h"
#include "store/ClsTabelFout.h"
#include "store/NsKoppelingTekst.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t SleutelGeneratie = ClsPersoonVergelijk::SleutelKoppelingenGeneraties;
// The column kind "Generatie", as the settings store sort columns (kind + 1).
constexpr int32_t GeneratieKolom = 18;

void stempelAangepast(ClsPersoonRecord& persoon)
{
    persoon.DatumRecordAangepast.Vandaag();
    persoon.TijdstipRecordAangepast.Nu();
}

// Suspends index writing for the length of a deletion and, on every way out, resumes it
// and writes every table's changes once, so that no index stays unwritten and no change
// unsaved. In direct mode they go to the tables' journals as one edit's would: a deletion
// costs what it removes, not a rewrite of every table it touched.
class IndexBewarenUitgesteld {
public:
    explicit IndexBewarenUitgesteld(ClsDatabase& database)
        : m_database(database), m_vorige(Nskestrum::IndexSavingSuspended.exchange(true))
    {
    }
    ~IndexBewarenUitgesteld()
    {
        Nskestrum::IndexSavingSuspended.store(m_vorige);
        if (!m_vorige)
            bewaarWijzigingen();
    }
    IndexBewarenUitgesteld(const IndexBewarenUitgesteld&) = delete;
    IndexBewarenUitgesteld& operator=(const IndexBewarenUitgesteld&) = delete;

private:
    void bewaarWijzigingen()
    {
        // Within a command's block the block writes every table once at its end.
        if (ClsBewerkingsblok::houdtVast(m_database))
            return;
        for (const auto& [sleutel, tabel] : m_database.tabellen) {
            (void)sleutel;
            try {
                tabel->bewaarWijzigingen();
            } catch (const std::exception& fout) {
                // One table that cannot be written does not keep the others from being written.
                ClsLog::Instantie().Fout(tabel->alias() + u": "_s + QString::fromUtf8(fout.what()));
            }
        }
    }

    ClsDatabase& m_database;
    const bool m_vorige;
};

} // namespace

// ---- The order of the person list

ClsDatabase::Persoonvolgorde ClsDatabase::persoonvolgorde(const ClsPersoonRecord* extra)
{
    std::shared_ptr<const std::vector<int32_t>> sleutels;
    {
        std::lock_guard slot(m_sleutelMutex);
        if (!m_persoonSleutels) {
            const QList<int32_t> velden = Nsprogrammasettings::PersonSortFields;
            m_persoonSleutels = std::make_shared<const std::vector<int32_t>>(velden.begin(), velden.end());
        }
        sleutels = m_persoonSleutels;
    }
    Persoonvolgorde volgorde{sleutels, ClsPersoonVergelijk(sleutels.get(), 1, this)};
    if (std::find(sleutels->begin(), sleutels->end(), SleutelGeneratie) != sleutels->end()) {
        // Read before the values: a link changed while they are taken makes the next use take
        // them again.
        const uint64_t stand = koppelingen.wijzigingsstand();
        std::shared_ptr<const ClsPersoonVergelijk::Koppelwaardenkaart> kaart;
        {
            std::lock_guard slot(m_sleutelMutex);
            if (m_koppelwaarden.kaart && m_koppelwaarden.stand == stand)
                kaart = m_koppelwaarden.kaart;
        }
        if (!kaart) {
            // A person added since without links counts as having none, which is what he has.
            personen.voorElk([&](const ClsPersoonRecord& p) { volgorde.vergelijk.neemOp(p); });
            kaart = volgorde.vergelijk.geefKoppelwaardenAf();
            std::lock_guard slot(m_sleutelMutex);
            m_koppelwaarden = {stand, kaart};
        }
        volgorde.vergelijk.gebruikKoppelwaarden(std::move(kaart));
        if (extra)
            volgorde.vergelijk.neemOp(*extra);
    }
    return volgorde;
}

void ClsDatabase::herbouwSorteersleutels()
{
    const QList<int32_t> velden = Nsprogrammasettings::BuildPersonSortFields();
    std::lock_guard slot(m_sleutelMutex);
    m_persoonSleutels = std::make_shared<const std::vector<int32_t>>(velden.begin(), velden.end());
    // The values of every person are held only while an order reads them.
    if (!velden.contains(SleutelGeneratie))
        m_koppelwaarden = {};
}

void ClsDatabase::sorteerPersonen()
{
    // Every row may show another person after it: each list keeps its own.
    const ClsPersoonWijzigingsmelding vensters(0);
    herbouwSorteersleutels();
    const uint64_t stand = koppelingen.wijzigingsstand();
    const Persoonvolgorde volgorde = persoonvolgorde();
    personen.sorteer(volgorde.vergelijk);
    const bool opGeneratie = std::find(volgorde.sleutels->begin(), volgorde.sleutels->end(), SleutelGeneratie)
        != volgorde.sleutels->end();
    std::lock_guard slot(m_sleutelMutex);
    m_gesorteerdBijKoppelingen = opGeneratie ? std::optional<uint64_t>(stand) : std::nullopt;
}

void ClsDatabase::hersorteerOpGeneratie()
{
    for (const int32_t kolom : Nsprogrammasettings::PersonsListColumnSort) {
        if (kolom == 0)
            break;
        if (kolom == GeneratieKolom) {
            sorteerPersonen();
            return;
        }
    }
}

int32_t ClsDatabase::positieInPersonenlijst(const ClsPersoonRecord& persoon)
{
    const uint32_t n = personen.aantal();
    if (n == 0)
        return -1;
    const Persoonvolgorde volgorde = persoonvolgorde(&persoon);
    // The lower bound, by bisection over copies of the list's records.
    uint32_t laag = 0;
    uint32_t hoog = n;
    while (laag < hoog) {
        const uint32_t midden = laag + (hoog - laag) / 2;
        if (volgorde(personen[midden], persoon))
            laag = midden + 1;
        else
            hoog = midden;
    }
    return int32_t(std::min(laag, n - 1));
}

// ---- Reading

ClsPersoonRecord ClsDatabase::kopieerPersoon(uint32_t id) const
{
    return personen.kopieerRecord(id);
}

std::optional<ClsPersoonRecord> ClsDatabase::zoekPersoonRecord(uint32_t id) const
{
    return personen.zoekRecord(id);
}

ClsPersoonRecord ClsDatabase::leesPersoon(uint32_t id)
{
    // One copy out of the table, made in the record returned; no empty record made for a
    // person who is there.
    ClsPersoonRecord persoon = personen.kopieerRecord(id);
    privacyToegestaan(persoon, true);
    return persoon;
}

bool ClsDatabase::privacyToegestaan(ClsPersoonRecord& persoon, bool filter)
{
    if (!privacyAan())
        return true;
    return bepaalPublicatie(persoon, filter).Publiceren;
}

bool ClsDatabase::eigenaarToegestaan(uint32_t eigenaarId)
{
    // Read only when the settings can refuse: a whole-tree pass asks this of every person.
    if (!privacyAan())
        return true;
    ClsPersoonRecord eigenaar = leesPersoon(eigenaarId);
    return privacyToegestaan(eigenaar, false);
}

QString ClsDatabase::roepnaamOfVoornaam(const ClsPersoonRecord& persoon) const
{
    const int32_t id = persoon.RoepnaamId != 0 ? persoon.RoepnaamId : persoon.VoornaamId;
    return voornamen.geefTekst(uint32_t(id));
}

// ---- Ids

// Above every id a lost record may have held: the tables keep a bound for those.
uint32_t ClsDatabase::volgendPersoonId() const
{
    return NsVolgendId::na({personen.hoogsteVergevenId()});
}

uint32_t ClsDatabase::nieuwFeitId() const
{
    return NsVolgendId::na({feiten.hoogsteVergevenId()});
}

// ---- Writing

void ClsDatabase::zetVerwantschapWaarde(const ClsPersoonRecord& persoon, int32_t waarde)
{
    // In place: the walks that mark a whole line of persons call this for each, and only the
    // generation order reads the value (the caller of the walks sorts once after them).
    personen.wijzigInGeheugen(persoon.Id, [waarde](ClsPersoonRecord& p) { p.zetVerwantschapWaarde(int64_t(waarde)); });
}

void ClsDatabase::wijzigVerwantschapAllePersonen(const std::function<void(ClsPersoonRecord&)>& wijzig)
{
    // In place: only the generation order reads these values, and it is sorted once after.
    personen.wijzigAllesInGeheugen([&](ClsPersoonRecord& p) {
        wijzig(p);
        p.bepaalVerwantschapsklasse();
    });
    hersorteerOpGeneratie();
}

bool ClsDatabase::schrijfPersoon(const ClsPersoonRecord& oud, const ClsPersoonRecord& nieuw, bool stempel)
{
    if (!isGeopend)
        return true;
    if (oud.Id == 0)
        return false;
    if (oud.naarBytes() == nieuw.naarBytes())
        return true;
    // The user's read-only mode and a maintenance job's exclusive thread hold for the
    // person table as for every other table.
    if (ClsBestandbasis::schrijfwachtHoudtTegen())
        return false;
    // The lists follow the person to his new place, also when the write fails (the tables are
    // then read anew): the notice ends after the block.
    const ClsPersoonWijzigingsmelding vensters(oud.Id);
    // The record, its place in the order and its groups: one unit on disk.
    ClsBewerkingsblok blok(*this, ClsBewerkingsblok::Foutmelding());

    ClsPersoonRecord kopie = nieuw;
    if (stempel)
        stempelAangepast(kopie);
    const Persoonvolgorde volgorde = persoonvolgorde(&kopie);
    // A change that leaves the person's place in the order is made where the record stands:
    // out and in again moves every record after it twice, which a command that edits many
    // persons would pay for each of them.
    if (personen.vervangOpZijnPlaats(oud, kopie, volgorde.vergelijk)) {
        werkGroepLidmaatschapBij(oud, nieuw);
        return blok.voltooi();
    }
    const std::optional<ClsPersoonRecord> opgeslagen = personen.zoekRecord(oud.Id);
    // A person deleted meanwhile (a window or a job still holding the record) is not
    // written back: it would come back without its links.
    if (!opgeslagen) {
        ClsLog::Instantie().Fout(u"Persoon "_s + QString::number(oud.Id)
                                 + u" staat niet (meer) in de stamboom; de wijziging is niet opgeslagen"_s);
        return false;
    }
    {
        // Out and in with one write of the file: a failed write leaves the file and the
        // list as they were.
        const ClsTijdelijkeGeheugenmodus geheugen(personen);
        personen.verwijderRecord(oud, volgorde.vergelijk);
    }
    try {
        personen.voegRecordToe(kopie, volgorde.vergelijk);
    } catch (...) {
        if (opgeslagen) {
            const ClsTijdelijkeGeheugenmodus geheugen(personen);
            personen.voegRecordToe(*opgeslagen, volgorde.vergelijk);
        }
        throw;
    }
    werkGroepLidmaatschapBij(oud, nieuw);
    return blok.voltooi();
}

void ClsDatabase::markeerPersoonGewijzigd(uint32_t recordId, int32_t eigenaarSoort, bool stempel)
{
    // Without the stamp the record would be written back as it is: nothing changes.
    if (eigenaarSoort != 1 || !stempel)
        return;
    const ClsPersoonRecord oud = kopieerPersoon(recordId);
    if (oud.Id == 0)
        return;
    ClsPersoonRecord nieuw = oud;
    if (stempel)
        stempelAangepast(nieuw);
    schrijfPersoon(oud, nieuw, stempel);
}

uint32_t ClsDatabase::voegPersoonToe(const ClsPersoonRecord& persoon, bool melding)
{
    ClsPersoonRecord kopie = persoon;
    if (kopie.Id == 0)
        kopie.Id = volgendPersoonId();
    if (personen.bevat(kopie.Id)) {
        ClsLog::Instantie().Fout(u"Persoon toevoegen ("_s + QString::number(kopie.Id)
                                 + u"): intern nummer is niet uniek."_s);
        if (melding)
            ShowError(u"Intern nummer is niet uniek."_s);
        return 0;
    }
    if (ClsBestandbasis::schrijfwachtHoudtTegen())
        return 0;
    if (kopie.DatumRecordGemaakt.isLeeg() && kopie.RecordGemaaktDoor != 3) {
        kopie.DatumRecordGemaakt.Vandaag();
        kopie.TijdstipRecordGemaakt.Nu();
    }
    if (kopie.RecordGemaaktDoor == 0)
        kopie.RecordGemaaktDoor = 1;
    // Every open list shows the new row in its place (a sort by generation below tells the
    // lists of the whole list instead).
    const ClsPersoonWijzigingsmelding vensters(kopie.Id);
    ClsBewerkingsblok blok(*this, ClsBewerkingsblok::Foutmelding());
    personen.voegRecordToe(kopie, persoonvolgorde(&kopie).vergelijk);
    // The order put the new person in his place: with the links as they stood at the last sort
    // by generation, no other person's place can have changed.
    bool opZijnPlaats = false;
    {
        std::lock_guard slot(m_sleutelMutex);
        opZijnPlaats = m_gesorteerdBijKoppelingen == koppelingen.wijzigingsstand();
    }
    if (!opZijnPlaats)
        hersorteerOpGeneratie();
    return blok.voltooi() ? kopie.Id : 0;
}

// ---- Deleting persons

bool ClsDatabase::verwijderPersoon(const ClsPersoonRecord& persoon)
{
    if (persoon.Id == 0)
        return false;
    // A deletion that the tables would refuse halfway is not begun.
    if (ClsBestandbasis::schrijfwachtHoudtTegen())
        return false;
    ClsLog::Instantie().Schrijf(u"Persoon verwijderen ("_s + QString::number(persoon.Id) + u')');
    // The person, the links, facts, media, conditions and groups: one unit on disk, so that
    // no crash leaves the person gone and the links still there.
    bool bewaard = false;
    {
        const ClsPersonenVerwijderingsmelding vensters;
        try {
            ClsBewerkingsblok blok(*this, ClsBewerkingsblok::Foutmelding());
            {
                const IndexBewarenUitgesteld uitgesteld(*this);
                verwijderPersoonVoorbereiden(persoon);
                verwijderPersoonGegevens(std::span(&persoon, 1));
                hersorteerOpGeneratie();
            }
            bewaard = blok.voltooi();
        } catch (const ClsTabelFout&) {
            // Logged where it was raised; the block took the deletion back.
        }
    }
    if (!bewaard)
        return false;
    Vensteraanroepen().toonGroepRij();
    return true;
}

bool ClsDatabase::verwijderPersonenMetVoortgang(const std::vector<ClsPersoonRecord>& personenlijst)
{
    if (ClsBestandbasis::schrijfwachtHoudtTegen())
        return false;
    {
        // Which persons, as a single deletion names its person; a long list by its first ones.
        QString ids;
        constexpr size_t Genoemd = 20;
        for (size_t i = 0; i < std::min(personenlijst.size(), Genoemd); ++i)
            ids += (i ? u", "_s : QString()) + QString::number(personenlijst[i].Id);
        if (personenlijst.size() > Genoemd)
            ids += u", ..."_s;
        ClsLog::Instantie().Schrijf(u"Personen verwijderen ("_s + QString::number(personenlijst.size()) + u": "_s + ids + u')');
    }
    struct Voortgang {
        explicit Voortgang(int maximum) { StartVoortgang(Vertaal(u"Personen verwijderen"_s), maximum); }
        ~Voortgang() { EindeVoortgang(); }
    };
    bool bewaard = false;
    {
        const ClsPersonenVerwijderingsmelding vensters;
        const Voortgang voortgang(int(personenlijst.size()));
        try {
            // One command: one pass over each table and one write of them all at its end.
            ClsBewerkingsblok blok(*this, ClsBewerkingsblok::Foutmelding());
            {
                const IndexBewarenUitgesteld uitgesteld(*this);
                for (const ClsPersoonRecord& persoon : personenlijst) {
                    if (persoon.Id != 0)
                        verwijderPersoonVoorbereiden(persoon);
                }
                // A step for each hundredth: the window redraws at each.
                const int elk = std::max(1, int(personenlijst.size()) / 100);
                verwijderPersoonGegevens(personenlijst, [elk](int n) {
                    if (n % elk == 0)
                        StapVoortgang(n);
                });
                hersorteerOpGeneratie();
            }
            bewaard = blok.voltooi();
        } catch (const ClsTabelFout&) {
            // Logged where it was raised; the block took the deletion back.
        }
    }
    Vensteraanroepen().toonGroepRij();
    return bewaard;
}

void ClsDatabase::verwijderPersoonVoorbereiden(const ClsPersoonRecord& persoon)
{
    const PersoonKoppelingVector ouders = koppelingenVanPersoon(persoon.Id, NsKoppelingrollen::Ouder, false);
    for (const ClsPersoonKoppeling& broer : kinderenVanPersonen(persoon.Id, ouders, false)) {
        if (broer.Koppeling.Persoon2Id != persoon.Id && broer.Koppeling.Koppelingsoort == 0)
            werkAfgeleideGegevensBij(broer.Koppeling.Persoon2Id, 3, 6, false);
    }
    Vensteraanroepen().bladwijzerTabsBijwerken(persoon);
}

void ClsDatabase::verwijderPersoonGegevens(std::span<const ClsPersoonRecord> lijst, const std::function<void(int)>& stap)
{
    ClsLog& log = ClsLog::Instantie();
    // What goes from the join and link tables, gathered over all persons and removed once
    // per table after: a removal one at a time would move the records behind it each time.
    std::vector<ClsPersoonRecord> personenWeg;
    std::vector<ClsFeitJoinRecord> feitjoins;
    std::vector<uint32_t> feitIds;
    std::vector<ClsMateriaalJoinRecord> materiaaljoins;
    std::vector<uint32_t> materiaalIds;
    std::vector<ClsGroepJoinRecord> groepjoins;
    std::vector<ClsKoppelingRecord> weg;   // each link with its reversed record
    struct Huwelijk {
        uint32_t persoon, partner, relatie;
    };
    std::vector<Huwelijk> huwelijken;
    // One person's deletion names each link and relation; a list's sums them up, so that its
    // log grows with the command, not with every record it touches.
    const bool elkeRegel = lijst.size() == 1;
    const auto neemWeg = [&](const ClsKoppelingRecord& k) {
        if (elkeRegel)
            log.Schrijf(u"Koppeling verwijderen: "_s + NsKoppelingTekst::AlsTekst(k));
        weg.push_back(k);
        ClsKoppelingRecord omgekeerd = k;
        keerKoppelingOm(omgekeerd);
        weg.push_back(omgekeerd);
    };
    size_t eigen = 0;   // links of the persons themselves among them

    int gedaan = 0;
    for (const ClsPersoonRecord& persoon : lijst) {
        const uint32_t P = persoon.Id;
        if (P == 0)
            continue;

        // 1. The person record, with the others after the walk.
        personenWeg.push_back(persoon);

        // 2. and 3. Fact and media links; the facts and media themselves once all are gone.
        for (const ClsFeitJoinRecord& koppeling : feitKoppelingen(P, Joinsoort::Persoon)) {
            feitjoins.push_back(koppeling);
            feitIds.push_back(koppeling.Soort1 == Joinsoort::Feit ? koppeling.Id1 : koppeling.Id2);
        }
        for (const ClsMateriaalJoinRecord& koppeling : materiaalKoppelingen(P, Joinsoort::Persoon)) {
            materiaaljoins.push_back(koppeling);
            materiaalIds.push_back(koppeling.Soort1 == Joinsoort::Materiaal ? koppeling.Id1 : koppeling.Id2);
        }

        // 4. Person conditions of groups that name the person.
        std::set<uint32_t> behandeld;
        for (uint32_t positie = 0; positie < conditieIndex.aantal();) {
            const uint32_t sleutel = conditieIndex.record(int32_t(positie)).SleutelId;
            if (!behandeld.insert(sleutel).second) {
                ++positie;
                continue;
            }
            bool verwijderd = false;
            for (const ClsConditieRecord& conditie : groepLijstQuery(sleutel)) {
                if (conditie.Soort == ClsConditieRecord::Persoonconditie && uint32_t(conditie.PersoonId) == P
                    && verwijderConditiesVanPersoon(sleutel, uint32_t(conditie.Id)))
                    verwijderd = true;
            }
            if (!verwijderd)
                ++positie;
        }

        // 5. Group memberships.
        for (const ClsGroepJoinRecord& koppeling : groepkoppelingen.recordsMetSleutel(P, Joinsoort::Persoon))
            groepjoins.push_back(koppeling);

        // 6. The witnesses and officials of the person's relations.
        for (const ClsPersoonKoppeling& koppeling : koppelingenNaarPersoon(P)) {
            if (koppeling.Koppeling.KoppelingRol != NsKoppelingrollen::Partner)
                continue;
            for (const uint32_t partner : {koppeling.Koppeling.Persoon1Id, koppeling.Koppeling.Persoon2Id}) {
                for (const ClsPersoonKoppeling& getuige : gemeenschappelijkeKoppelingen(partner, koppeling.Koppeling.RelatieId))
                    neemWeg(getuige.Koppeling);
            }
        }

        // 7. Every link from and to the person; its relations go once the links are gone.
        for (const ClsKoppelingRecord& koppeling : koppelingenVan(P)) {
            const int rol = koppeling.KoppelingRol;
            if (rol == NsKoppelingrollen::Partner
                || ((rol == NsKoppelingrollen::Ouder || rol == NsKoppelingrollen::Kind) && koppeling.Koppelingsoort == 0))
                werkAfgeleideGegevensBij(koppeling.Persoon2Id, 3, rol, false);
            if (rol == NsKoppelingrollen::Partner)
                huwelijken.push_back({P, koppeling.Persoon2Id, koppeling.RelatieId});
            neemWeg(koppeling);
            ++eigen;
        }

        // 8. The stored online match.
        verwijderOnlineMatch(P, 1);
        if (stap)
            stap(++gedaan);
    }

    personen.verwijderRecords(personenWeg, persoonvolgorde().vergelijk);
    feitenkoppelingen.verwijderJoinparen(feitjoins, false);
    std::sort(feitIds.begin(), feitIds.end());
    feitIds.erase(std::unique(feitIds.begin(), feitIds.end()), feitIds.end());
    std::vector<ClsFeitRecord> feitenWeg;
    for (const uint32_t feitId : feitIds) {
        if (feitKoppelingen(feitId, Joinsoort::Feit).empty()) {
            if (const std::optional<ClsFeitRecord> feit = feiten.zoekRecord(feitId))
                feitenWeg.push_back(*feit);
        }
    }
    feiten.verwijderRecords(feitenWeg, ClsFeitVergelijkRecord(this));
    materiaalkoppelingen.verwijderJoinparen(materiaaljoins, false);
    std::sort(materiaalIds.begin(), materiaalIds.end());
    materiaalIds.erase(std::unique(materiaalIds.begin(), materiaalIds.end()), materiaalIds.end());
    // A material left without links goes (those of the deleted persons only: the command
    // touches no other material); the others have their public mark set anew.
    std::vector<ClsMateriaalRecord> materialenWeg;
    for (const uint32_t materiaalId : materiaalIds) {
        if (materiaalkoppelingen.aantalMetSleutel(materiaalId, Joinsoort::Materiaal) != 0) {
            ontkoppelMateriaal(materiaalId);
        } else if (const std::optional<ClsMateriaalRecord> m = materialen.zoekRecord(materiaalId)) {
            materialenWeg.push_back(*m);
        }
    }
    if (!materialenWeg.empty()) {
        materialen.verwijderRecords(materialenWeg, materiaalvolgorde());
        Vensteraanroepen().ververMateriaalvenster();
    }
    groepkoppelingen.verwijderJoinparen(groepjoins, false);

    // The persons' own links are all there (each with its reversed record), unless a write
    // guard refused the removal.
    const size_t koppelingenWeg = koppelingen.verwijderRecords(weg, false).size();
    if (koppelingenWeg < eigen)
        log.Fout(u"Persoon verwijderen: niet alle koppelingen konden verwijderd worden"_s);
    if (elkeRegel) {
        for (const Huwelijk& h : huwelijken)
            verwijderHuwelijk(h.persoon, h.partner, h.relatie);
        return;
    }
    // A relation of two deleted partners is listed by both: it goes once.
    std::sort(huwelijken.begin(), huwelijken.end(), [](const Huwelijk& a, const Huwelijk& b) { return a.relatie < b.relatie; });
    huwelijken.erase(std::unique(huwelijken.begin(), huwelijken.end(),
                                 [](const Huwelijk& a, const Huwelijk& b) { return a.relatie == b.relatie; }),
                     huwelijken.end());
    size_t relatiesWeg = 0;
    size_t nietGevonden = 0;
    for (const Huwelijk& h : huwelijken)
        ++(verwijderHuwelijkStil(h.persoon, h.partner, h.relatie) ? relatiesWeg : nietGevonden);
    // Each link is stored with its reversed record: a pair is one link.
    log.Schrijf(u"Koppelingen verwijderd: "_s + QString::number(koppelingenWeg / 2) + u", relaties verwijderd: "_s
                + QString::number(relatiesWeg));
    if (nietGevonden != 0)
        log.Schrijf(QString::number(nietGevonden) + u" relaties niet gevonden"_s);
}

bool ClsDatabase::verwijderFeitKoppelingPaar(const ClsFeitJoinRecord& koppeling)
{
    return feitenkoppelingen.verwijderJoinpaar(koppeling, false);
}

bool ClsDatabase::verwijderMateriaalKoppelingPaar(const ClsMateriaalJoinRecord& koppeling)
{
    return materiaalkoppelingen.verwijderJoinpaar(koppeling, false);
}

// ---- Privacy reduction and key dates

uint32_t ClsDatabase::geboortezijdeDatum(const ClsPersoonRecord& p)
{
    if (!p.DatumGeboorte.isLeeg())
        return p.DatumGeboorte.waarde();
    if (!p.DatumGeboorteaangifte.isLeeg())
        return p.DatumGeboorteaangifte.waarde();
    return p.DatumDoop.waarde();
}

uint32_t ClsDatabase::overlijdenszijdeDatum(const ClsPersoonRecord& p)
{
    if (!p.d_datumOverlijden.isLeeg())
        return p.d_datumOverlijden.waarde();
    if (!p.DatumOverlijdenaangifte.isLeeg())
        return p.DatumOverlijdenaangifte.waarde();
    return p.DatumLijkbezorging.waarde();
}

int32_t ClsDatabase::geboortejaar(const ClsPersoonRecord& p)
{
    const ClsDatum eerste = p.eersteDatum();
    if (!eerste.isLeeg() && eerste.JaarMetTeken() != 0)
        return eerste.JaarMetTeken();
    if (!p.DatumGeboorteaangifte.isLeeg() && p.DatumGeboorteaangifte.JaarMetTeken() != 0)
        return p.DatumGeboorteaangifte.JaarMetTeken();
    return p.DatumDoop.isLeeg() ? 0 : p.DatumDoop.JaarMetTeken();
}

int32_t ClsDatabase::overlijdensjaar(const ClsPersoonRecord& p)
{
    if (!p.d_datumOverlijden.isLeeg() && p.d_datumOverlijden.JaarMetTeken() != 0)
        return p.d_datumOverlijden.JaarMetTeken();
    if (!p.DatumOverlijdenaangifte.isLeeg() && p.DatumOverlijdenaangifte.JaarMetTeken() != 0)
        return p.DatumOverlijdenaangifte.JaarMetTeken();
    return p.DatumLijkbezorging.isLeeg() ? 0 : p.DatumLijkbezorging.JaarMetTeken();
}

bool ClsDatabase::vulPrivacyPersoon(ClsPersoonRecord& persoon) const
{
    const auto& privacy = Nsinstellingen::PreferencesPrivacy;
    using P = ClsPersoonRecord;
    if (privacy.PublishNothing) {
        persoon = ClsPersoonRecord();
        return false;
    }
    if (!privacy.PublishName && !privacy.PublishNameBirth && !privacy.PublishText)
        return false;

    const ClsPersoonRecord oud = persoon;
    ClsPersoonRecord nieuw;
    nieuw.Id = oud.Id;
    nieuw.Geslacht = oud.Geslacht;
    nieuw.zetVlag(P::HandmatigeSorteringPartner, oud.vlag(P::HandmatigeSorteringPartner));
    nieuw.zetVlag(P::HandmatigeSorteringKinderen, oud.vlag(P::HandmatigeSorteringKinderen));
    const auto namenEnVlaggen = [&] {
        nieuw.AchternaamId = oud.AchternaamId;
        nieuw.TussenvoegselId = oud.TussenvoegselId;
        nieuw.VoornaamId = oud.VoornaamId;
        nieuw.RoepnaamId = oud.RoepnaamId;
        nieuw.zetVlag(P::UitsluitenVanPublicatie, oud.vlag(P::UitsluitenVanPublicatie));
        nieuw.zetVlag(P::ToestemmingVoorPublicatie, oud.vlag(P::ToestemmingVoorPublicatie));
    };
    if (privacy.PublishName) {
        namenEnVlaggen();
        nieuw.PrivacyfilterStartdatum = ClsDatum(geboortezijdeDatum(oud), true);
        nieuw.d_privacyfilterEinddatum = ClsDatum(overlijdenszijdeDatum(oud), true);
    } else if (privacy.PublishNameBirth) {
        namenEnVlaggen();
        nieuw.DatumGeboorte = oud.DatumGeboorte;
        if (oud.DatumGeboorte.isLeeg())
            nieuw.DatumDoop = oud.DatumDoop;
        nieuw.d_privacyfilterEinddatum = ClsDatum(overlijdenszijdeDatum(oud), true);
    } else {
        nieuw.AchternaamId = -1;
        nieuw.PrivacyfilterStartdatum = ClsDatum(geboortezijdeDatum(oud), true);
        nieuw.d_privacyfilterEinddatum = ClsDatum(overlijdenszijdeDatum(oud), true);
    }
    persoon = nieuw;
    return true;
}

ClsDatum ClsDatabase::peildatumLeeftijd(const ClsPersoonRecord& persoon)
{
    if (!persoon.vlag(ClsPersoonRecord::Overleden)) {
        ClsDatum vandaag;
        vandaag.Vandaag();
        return vandaag;
    }
    if (const uint32_t dood = overlijdenszijdeDatum(persoon))
        return ClsDatum(dood, true);

    ClsDatum resultaat;
    const auto verhoog = [&resultaat](ClsDatum kandidaat, int dagen) {
        if (ClsDatum::Kleiner(resultaat, kandidaat))
            resultaat = dagen == 0 ? kandidaat : kandidaat.TelDagenOp(dagen);
    };

    const PersoonKoppelingVector kinderen = koppelingenVanPersoon(persoon.Id, NsKoppelingrollen::Kind, false);
    if (!kinderen.empty()) {
        ClsDatum datum = geboorteOfDoopDatum(kinderen.back().Persoon);
        if (!datum.isLeeg() && persoon.Geslacht == ClsPersoonRecord::Man) {
            // A father: a year before the last child, and three months on.
            if (datum.voorChristus())
                datum.zetJaar(datum.jaar() + 1);
            else if (datum.jaar() > 1)
                datum.zetJaar(datum.jaar() - 1);
            else {
                datum.zetVoorChristus(true);
                datum.zetJaar(1);
            }
            datum = datum.TelDagenOp(91);
        }
        verhoog(datum, 0);
    }
    const PersoonKoppelingVector partners = koppelingenVanPersoon(
        persoon.Id, NsKoppelingrollen::Partner, persoon.vlag(ClsPersoonRecord::HandmatigeSorteringPartner));
    if (!partners.empty())
        verhoog(partners.back().DatumRelatie, 1);
    for (const ClsFeitRecord& feit : feitenVanPersoon(persoon.Id, 1, -1, true)) {
        verhoog(feit.DatumBegin, 1);
        verhoog(feit.DatumEind, 1);
    }
    for (const ClsPersoonKoppeling& getuige : koppelingenMetRollenA(persoon.Id, 1000)) {
        verhoog(gebeurtenisDatum(getuige.Persoon, getuige.Koppeling.KoppelingRol, getuige.Koppeling.Koppelingsoort,
                                 getuige.Koppeling.RelatieId),
                1);
    }
    return resultaat;
}
