// The table converters of the conversion of a tree of the previous format: facts and
// materials (carried over byte for byte), persons (the old record is the first 144 bytes
// of the new one), births and deaths (fields of the person record now), links (the witness
// roles and partner kinds of the current format) and relations (the end flag derived).
//
// Each reads its old table slot by slot and fills the new tree in memory; the new tree's
// tables are written once, when the driver leaves memory mode. Bulk work appends and sorts
// once. Of two live records with one id the one the id maps keep stays (the later person,
// fact or material, the earlier relation or link); the other is logged at CORRUPT.

#include "database/ClsConversieNaar11.h"

#include "database/ClsDatabase.h"
#include "store/ClsBestandMetDatarecords.h"
#include "store/ClsBestandMetIndexrecords.h"
#include "store/ClsFeitVergelijkRecord.h"
#include "store/ClsGeboorteRecord_Vervallen.h"
#include "store/ClsOverlijdenRecord_Vervallen.h"
#include "store/ClsPersoonRecord_Vervallen.h"
#include "store/ClsTabelFout.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Reads every slot of an old table; doe(record) for each live one. The progress advances
// for a live slot, or for every slot when elkSlot.
template <class Record>
uint32_t leesOudeTabel(ClsConversievoortgang& voortgang, const QString& alias, int32_t nummer, const QString& pad,
                       bool elkSlot, const std::function<void(const Record&)>& doe,
                       const std::function<void(uint32_t)>& bijAantal = {})
{
    ClsBestandMetDatarecords<Record> tabel(alias, nummer, Directmodus);
    tabel.open(pad);
    const uint32_t n = tabel.aantal();
    if (bijAantal)
        bijAantal(n);
    voortgang.zetBestandMaximum(n);
    voortgang.zetBestandPositie(0);
    uint32_t positie = 0;
    for (uint32_t i = 0; i < n; ++i) {
        voortgang.verwerkGebeurtenissen();
        Record record{};
        const int32_t r = tabel.leesRecord(record, i);
        // Every slot counted lies within the file: one that cannot be read whole is a read
        // error, and going on would leave its record out of the new tree.
        if (r == ClsDatarecordbestand::RecordOnleesbaar)
            ClsTabelFout::gooi(u"Kan record "_s + QString::number(i) + u" van "_s + pad + u" niet lezen"_s,
                               Bestandsdiensten().laatsteFout());
        if (r == ClsDatarecordbestand::RecordLevend)
            doe(record);
        if (r == ClsDatarecordbestand::RecordLevend || elkSlot)
            voortgang.zetBestandPositie(++positie);
    }
    tabel.sluit();
    return n;
}

// The records in slot order with one per id: a later record with an id takes the place of
// the earlier one, which is logged.
template <class Record>
class Eenperid {
public:
    explicit Eenperid(QString alias) : m_alias(std::move(alias)) {}
    void reserveer(size_t n)
    {
        m_records.reserve(n);
        m_weg.reserve(n);
        m_plaats.reserve(n);
    }
    void voegToe(const Record& record, uint32_t id)
    {
        const auto [plaats, nieuw] = m_plaats.try_emplace(id, m_records.size());
        if (!nieuw) {
            ClsLog::Instantie().Corrupt(m_alias + u": twee records met id "_s + QString::number(id)
                                        + u"; het eerdere is niet overgenomen"_s);
            m_weg[plaats->second] = true;
            plaats->second = m_records.size();
        }
        m_records.push_back(record);
        m_weg.push_back(false);
    }
    template <class Doe>
    void voorElk(Doe&& doe) const
    {
        for (size_t i = 0; i < m_records.size(); ++i)
            if (!m_weg[i])
                doe(m_records[i]);
    }

private:
    QString m_alias;
    std::vector<Record> m_records;
    std::vector<bool> m_weg;
    std::unordered_map<uint32_t, size_t> m_plaats;
};

bool isVastgelegd(const ClsDatum& datum, uint32_t plaats)
{
    return datum.waarde() != 0 || plaats != 0;
}

// The kind of a partner link from its relation; nullopt keeps it.
std::optional<int32_t> partnersoort(const ClsRelatieRecord& r)
{
    const uint16_t vorm = r.Relatievorm();
    if (vorm == ClsRelatieRecord::GeenRelatie)
        return std::nullopt;
    if (isVastgelegd(r.DatumAanvangRelatie, r.PlaatsIdAanvangRelatie))
        return 0;
    if (isVastgelegd(r.DatumKerkelijkHuwelijkOfSamenlevingscontract, r.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract)
        && vorm == ClsRelatieRecord::Huwelijk)
        return 1;
    if (isVastgelegd(r.DatumOndertrouwOfAangifteRegistratie, r.PlaatsIdOndertrouwOfAangifteRegistratie) && vorm <= 2)
        return 2;
    return std::nullopt;
}

// The links in the order of a stable sort. The old index is in this order already but for
// the links whose role or kind changed: those are sorted alone and merged in, ties going to
// the earlier position as a stable sort keeps them.
template <class Volgorde>
std::vector<ClsKoppelingRecord> opVolgorde(std::vector<ClsKoppelingRecord> links, const std::vector<uint32_t>& gewijzigd,
                                           const Volgorde& volgorde)
{
    std::vector<uint32_t> vast;
    vast.reserve(links.size() - gewijzigd.size());
    size_t g = 0;
    for (uint32_t i = 0; i < uint32_t(links.size()); ++i) {
        if (g < gewijzigd.size() && gewijzigd[g] == i)
            ++g;
        else
            vast.push_back(i);
    }
    const auto voor = [&](uint32_t a, uint32_t b) {
        if (volgorde(links[a], links[b]))
            return true;
        return !volgorde(links[b], links[a]) && a < b;
    };
    if (!std::is_sorted(vast.begin(), vast.end(), voor)) {
        std::stable_sort(links.begin(), links.end(), volgorde);
        return links;
    }
    std::vector<uint32_t> verplaatst = gewijzigd;
    std::sort(verplaatst.begin(), verplaatst.end(), voor);
    std::vector<uint32_t> plaatsen(links.size());
    std::merge(vast.begin(), vast.end(), verplaatst.begin(), verplaatst.end(), plaatsen.begin(), voor);
    std::vector<ClsKoppelingRecord> uit;
    uit.reserve(links.size());
    for (const uint32_t i : plaatsen)
        uit.push_back(links[i]);
    return uit;
}

} // namespace

void ClsConversieNaar11::begin(const QString& naam)
{
    Log(QString(), true);
    Log(Vertaal(naam) + u": begin conversie"_s, true);
    m_voortgang.toonBestand(Vertaal(u"Bestand"_s) + u": "_s + Vertaal(naam));
    m_voortgang.verwerkGebeurtenissen();
}

void ClsConversieNaar11::einde(const QString& naam)
{
    Log(Vertaal(naam) + u": einde conversie"_s, true);
    m_voortgang.zetTotaalPositie(++m_totaal);
}

template <class Oud, class Nieuw>
void ClsConversieNaar11::converteerLijst(Nieuw& tabel, int32_t nummer, const QString& naam, const QString& achtervoegsel)
{
    begin(naam);
    Eenperid<Oud> records(Vertaal(naam));
    leesOudeTabel<Oud>(m_voortgang, Vertaal(naam), nummer, FSourceDatabase->basisPad + achtervoegsel + u".ksf"_s, true,
                       [&records](const Oud& r) { records.voegToe(r, r.Id); },
                       [&records](uint32_t n) { records.reserveer(n); });
    tabel.wisRecords();
    records.voorElk([&tabel](const Oud& r) { tabel.voegAchteraanToe(r); });
    einde(naam);
}

void ClsConversieNaar11::converteerFeiten()
{
    converteerLijst<ClsFeitRecord>(FNewDatabase->feiten, 12, u"Feit"_s, u"_sf"_s);
    // The fact list is searched in its order.
    FNewDatabase->feiten.sorteer(ClsFeitVergelijkRecord(FNewDatabase.get()));
    m_tellingen.feiten = FNewDatabase->feiten.aantal();
}

void ClsConversieNaar11::converteerMaterialen()
{
    converteerLijst<ClsMateriaalRecord>(FNewDatabase->materialen, 29, u"Materiaal"_s, u"_ma"_s);
    m_tellingen.materialen = FNewDatabase->materialen.aantal();
}

void ClsConversieNaar11::converteerPersonen()
{
    const QString naam = u"Persoon"_s;
    begin(naam);
    const QString pad = FSourceDatabase->basisPad + u"_sp.ksf"_s;
    Eenperid<ClsPersoonRecord> personen(Vertaal(naam));
    std::array<uint8_t, ClsPersoonRecord::Grootte> leeg{};
    ClsPersoonRecord().naarBytes(leeg.data());
    leesOudeTabel<ClsPersoonRecord_Vervallen>(m_voortgang, Vertaal(naam), 38, pad, false,
                                              [&](const ClsPersoonRecord_Vervallen& oud) {
        std::array<uint8_t, ClsPersoonRecord::Grootte> bytes = leeg;
        std::copy(oud.Bytes.begin(), oud.Bytes.end(), bytes.begin());
        ClsPersoonRecord p = ClsPersoonRecord::uitBytes(bytes.data());
        p.zetVlag(ClsPersoonRecord::Geboorteritueel, false);
        personen.voegToe(p, p.Id);
    }, [&personen](uint32_t n) { personen.reserveer(n); });
    ClsPersoonStore& tabel = FNewDatabase->personen;
    tabel.wisRecords();
    personen.voorElk([&tabel](const ClsPersoonRecord& p) { tabel.voegAchteraanToe(p); });
    FNewDatabase->sorteerPersonen();
    m_tellingen.personen = tabel.aantal();
    // A table that reads as empty while it holds slots would give a tree without persons.
    const uint64_t grootte = ClsBestandbasis::grootteVan(pad, naam);
    if (grootte >= 20 + 148 && m_tellingen.personen == 0)
        throw std::runtime_error(Vertaal(u"geen van de personen kon worden gelezen"_s).toStdString());
    einde(naam);
}

template <class Oud>
void ClsConversieNaar11::converteerGebeurtenis(const QString& woord, const QString& achtervoegsel)
{
    begin(woord);
    ClsPersoonStore& personen = FNewDatabase->personen;
    leesOudeTabel<Oud>(m_voortgang, Vertaal(woord), 15, FSourceDatabase->basisPad + achtervoegsel, false,
                       [&personen](const Oud& r) {
        personen.wijzigInGeheugen(uint32_t(r.PersoonId), [&r](ClsPersoonRecord& p) {
            if constexpr (std::is_same_v<Oud, ClsGeboorteRecord_Vervallen>) {
                p.DatumGeboorteaangifte.zetWaarde(r.DatumGeboorteaangifte);
                p.GewichtBijGeboorte = r.GewichtBijGeboorte;
                p.LengteBijGeboorte = r.LengteBijGeboorte;
                p.TijdstipGeboorte = ClsTijd(r.TijdstipGeboorte);
                p.BronIdGeboorteaangifte = r.BronIdGeboorteaangifte;
                p.BronIdgeboorte = r.BronIdgeboorte;
                p.BronIdDoop = r.BronIdDoop;
            } else {
                p.TijdstipOverlijden = ClsTijd(r.TijdstipOverlijden);
                p.DatumOverlijdenaangifte.zetWaarde(r.DatumOverlijdenaangifte);
                p.OorzaakIdOverlijden = r.OorzaakIdOverlijden;
                p.BronIdOverlijden = r.BronIdOverlijden;
                p.BronIdLijkbezorging = r.BronIdLijkbezorging;
                p.BronIdOverlijdenaangifte = r.BronIdOverlijdenaangifte;
            }
        });
    });
    einde(woord);
}

void ClsConversieNaar11::converteerGeboorten()
{
    converteerGebeurtenis<ClsGeboorteRecord_Vervallen>(u"Geboorte"_s, u"_sr.ksf"_s);
}

void ClsConversieNaar11::converteerOverlijdens()
{
    converteerGebeurtenis<ClsOverlijdenRecord_Vervallen>(u"Overlijden"_s, u"_so.ksf"_s);
}

void ClsConversieNaar11::converteerKoppelingen()
{
    const QString naam = u"Koppelingen"_s;
    begin(naam);
    ClsDatabase& bron = *FSourceDatabase;
    std::vector<ClsKoppelingRecord> nieuw;
    std::vector<uint32_t> gewijzigd;   // positions in nieuw whose role or kind changed
    {
        ClsBestandMetIndexrecords<ClsKoppelingRecord, ClsKoppelingRecordIdVergelijk> tijdelijk(
            Vertaal(naam) + u" index"_s, 22, Geheugenmodus);
        tijdelijk.open(bron.basisPad + u"_kp.ksf"_s);
        tijdelijk.leesBestand();
        bron.relatieIndex.open(bron.basisPad + u"_xhi.ksf"_s);
        bron.relatieIndex.leesBestand();
        bron.relaties.open(bron.basisPad + u"_sh.ksf"_s);
        const std::vector<ClsKoppelingRecord> oud = tijdelijk.records();
        tijdelijk.sluit();
        m_voortgang.zetBestandMaximum(uint32_t(oud.size()));
        m_voortgang.zetBestandPositie(0);
        nieuw.reserve(oud.size());
        uint32_t positie = 0;
        for (const ClsKoppelingRecord& k : oud) {
            ClsKoppelingRecord kopie = k;
            kopie.wisOpvulling();
            const int16_t rol = k.KoppelingRol;
            const int32_t soort = k.Koppelingsoort;
            if (rol == 1) {
                // The kind never depends on the privacy filter.
                if (const std::optional<int32_t> s = partnersoort(bron.leesRelatie(k.RelatieId, false)))
                    kopie.Koppelingsoort = *s;
            }
            const auto zet = [&kopie](int16_t nieuweRol) {
                kopie.KoppelingRol = nieuweRol;
                kopie.Koppelingsoort = 0;
            };
            switch (rol) {
            case 7: zet(soort == 1 ? 49 : soort == 2 ? 43 : 7); break;
            case 13: zet(soort == 1 ? 50 : soort == 2 ? 44 : 13); break;
            case 9: zet(soort == 1 ? 11 : 9); break;
            case 15: zet(soort == 1 ? 17 : 15); break;
            case 10: zet(soort == 1 ? 12 : 10); break;
            case 16: zet(soort == 1 ? 18 : 16); break;
            case 8:
            case 14: zet(rol); break;
            default: break;
            }
            if (kopie.KoppelingRol != k.KoppelingRol || kopie.Koppelingsoort != k.Koppelingsoort)
                gewijzigd.push_back(uint32_t(nieuw.size()));
            nieuw.push_back(kopie);
            m_voortgang.zetBestandPositie(++positie);
        }
        bron.relatieIndex.sluit();
        bron.relaties.sluit();
    }
    // One sorted merge into the new link index; a link whose key is there already is
    // refused, as an addition of it would be.
    const ClsKoppelingRecordVolledigVergelijk volgorde;
    nieuw = opVolgorde(std::move(nieuw), gewijzigd, volgorde);
    const auto gelijk = [&volgorde](const ClsKoppelingRecord& a, const ClsKoppelingRecord& b) {
        return !volgorde(a, b) && !volgorde(b, a);
    };
    auto einde_ = nieuw.begin();
    for (auto it = nieuw.begin(); it != nieuw.end(); ++it) {
        if (einde_ != nieuw.begin() && gelijk(*(einde_ - 1), *it)) {
            ClsLog::Instantie().Fout(u"De eerste toe te voegen koppeling bestaat al"_s);
            continue;
        }
        *einde_++ = *it;
    }
    nieuw.erase(einde_, nieuw.end());
    ClsDatabase& doel = *FNewDatabase;
    if (!nieuw.empty() && !doel.koppelingen.voegRecordsToe(nieuw))
        throw std::runtime_error(Vertaal(u"de koppelingen konden niet worden opgeslagen"_s).toStdString());
    m_tellingen.koppelingen = doel.koppelingen.aantal();
    einde(naam);
}

void ClsConversieNaar11::converteerRelaties()
{
    const QString naam = u"Relaties"_s;
    begin(naam);
    std::vector<ClsRelatieRecord> relaties;
    std::unordered_map<uint32_t, bool> gezien;
    leesOudeTabel<ClsRelatieRecord>(m_voortgang, Vertaal(u"Relatie"_s), 42, FSourceDatabase->basisPad + u"_sh.ksf"_s,
                                    false, [&](const ClsRelatieRecord& oud) {
        if (!gezien.try_emplace(oud.RelatieId, true).second) {
            ClsLog::Instantie().Corrupt(Vertaal(u"Relatie"_s) + u": twee relaties met id "_s
                                        + QString::number(oud.RelatieId) + u"; de latere is niet overgenomen"_s);
            return;
        }
        ClsRelatieRecord r = oud;
        r.ZetBeeindigd(r.DatumOntbintenis.waarde() != 0 || r.PlaatsIdOntbintenis != 0 || r.BronIdOntbintenis != 0
                       || r.OntbintenisType() != 0 || r.RedenIdOntbintenis != 0);
        relaties.push_back(r);
    });
    ClsDatabase& doel = *FNewDatabase;
    if (!relaties.empty() && !doel.relatieStore.voegNieuweToe(relaties, true))
        throw std::runtime_error(Vertaal(u"de relaties konden niet worden opgeslagen"_s).toStdString());
    m_tellingen.relaties = doel.relatieIndex.aantal();
    einde(naam);
}
