#include "kinship/ClsVerwantenOverzicht.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "store/ClsKinCodeVerwantschap.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <compare>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

bool biologisch(const ClsPersoonKoppeling& k)
{
    return k.Koppeling.Koppelingsoort == 0;
}

// The label handed down a line: kept while the links agree, "[...] " once they differ.
QString voorvoegsel(const QString& label, const ClsPersoonKoppeling& kind)
{
    const QString eigen = kind.KindRelatieLabel();
    if (label.isEmpty())
        return eigen;
    return label == eigen ? label : u"[...] "_s;
}

QString broerWoord(uint8_t geslacht)
{
    switch (geslacht) {
    case ClsPersoonRecord::Man: return Vertaal(u"broer"_s);
    case ClsPersoonRecord::Vrouw: return Vertaal(u"zus"_s);
    default: return Vertaal(u"broer of zus"_s);
    }
}

} // namespace

ClsVerwantenOverzicht::ClsVerwantenOverzicht(ClsDatabase& database, std::vector<ClsVerwantenlijstregel>& regels,
                                             int32_t generaties)
    : m_database(database), m_regels(regels), m_generaties(generaties)
{
    m_opgenomen.reserveer(regels.size());
    for (size_t i = 0; i < regels.size(); ++i) {
        ClsVerwantenlijstregel::VraagVooruit(regels, i, 1);
        m_opgenomen.voegToe(regels[i].persoon.Id);
    }
}

bool ClsVerwantenOverzicht::IsVerwantAlOpgenomen(uint32_t persoonId) const
{
    return m_opgenomen.bevat(persoonId);
}

void ClsVerwantenOverzicht::voegToe(uint32_t persoonId, const QString& tekst, const ClsKoppelingRecord& koppeling)
{
    m_regels.emplace_back(m_database.leesPersoon(persoonId), tekst, koppeling);
    m_opgenomen.voegToe(persoonId);
}

void ClsVerwantenOverzicht::NaasteVerwantenToevoegen(const ClsPersoonRecord& persoon)
{
    for (const ClsPersoonKoppeling& ouder : m_database.koppelingenVanPersoon(persoon.Id, NsKoppelingrollen::Ouder, false)) {
        const QString label = ouder.KindRelatieLabel();
        if (!biologisch(ouder) && !IsVerwantAlOpgenomen(ouder.Persoon.Id)) {
            voegToe(ouder.Persoon.Id, ouder.VerwantschapsWoord(1, true), ouder.Koppeling);
            BroersZussenToevoegen(ouder.Persoon.Id, label, true);
        }
        BroersZussenToevoegen(ouder.Persoon.Id, label, false);
    }
    for (const ClsPersoonKoppeling& kind : m_database.koppelingenVanPersoon(persoon.Id, NsKoppelingrollen::Kind, false)) {
        if (!biologisch(kind) && !IsVerwantAlOpgenomen(kind.Persoon.Id))
            voegToe(kind.Persoon.Id, kind.VerwantschapsWoord(1, true), kind.Koppeling);
        if (m_generaties > 1)
            NakomelingenToevoegen(kind.Persoon.Id, kind.KindRelatieLabel(), m_generaties - 1);
    }
    for (const ClsPersoonKoppeling& partner : m_database.koppelingenVanPersoon(persoon.Id, NsKoppelingrollen::Partner, false))
        if (!IsVerwantAlOpgenomen(partner.Persoon.Id))
            voegToe(partner.Persoon.Id, partner.VerwantschapsWoord(1, false), partner.Koppeling);
}

void ClsVerwantenOverzicht::BroersZussenToevoegen(uint32_t ouderId, const QString& label, bool alleenBiologisch)
{
    for (const ClsPersoonKoppeling& kind : m_database.koppelingenVanPersoon(ouderId, NsKoppelingrollen::Kind, false)) {
        if (biologisch(kind) != alleenBiologisch || IsVerwantAlOpgenomen(kind.Persoon.Id))
            continue;
        const QString prefix = alleenBiologisch ? label : voorvoegsel(label, kind);
        voegToe(kind.Persoon.Id, prefix + broerWoord(kind.Persoon.Geslacht), kind.Koppeling);
    }
}

void ClsVerwantenOverzicht::NakomelingenToevoegen(uint32_t persoonId, const QString& label, int32_t diepte)
{
    if (diepte <= 0)
        return;
    const int32_t afstand = m_generaties - diepte + 1;
    for (const ClsPersoonKoppeling& kind : m_database.koppelingenVanPersoon(persoonId, NsKoppelingrollen::Kind, false)) {
        if (IsVerwantAlOpgenomen(kind.Persoon.Id))
            continue;
        const QString prefix = voorvoegsel(label, kind);
        voegToe(kind.Persoon.Id, prefix + kind.VerwantschapsWoord(afstand, false), kind.Koppeling);
        NakomelingenToevoegen(kind.Persoon.Id, prefix, diepte - 1);
    }
}

namespace {

// What the relatives grid orders by, computed once per row, with the row's position for the
// sort of a whole list. Packed into 48 bytes: the sort moves a million of these.
struct Rangorde {
    uint64_t voorouder;
    uint64_t afstammeling;
    uint64_t tweedeVoorouder;
    uint64_t tweedeAfstammeling;
    ClsDatum datum;
    ClsTijd tijd;
    uint32_t plek;
    bool vlag;
    bool tweedeVlag;

    explicit Rangorde(const ClsPersoonRecord& p, uint32_t plek = 0)
        : datum(p.eersteDatum()), tijd(p.TijdstipGeboorte), plek(plek)
    {
        std::tie(voorouder, afstammeling, vlag) = ClsKinCodeVerwantschap::Sleutel(p.verwantschapCode);
        std::tie(tweedeVoorouder, tweedeAfstammeling, tweedeVlag) =
            ClsKinCodeVerwantschap::Sleutel(p.tweedeVerwantschapCode);
    }
    // Negative, 0 or positive as this row belongs before, with or after b (positions aside):
    // one pass over the keys where a sort would otherwise ask a < b and then b < a.
    int vergelijk(const Rangorde& b) const
    {
        if (const auto r = std::tie(voorouder, afstammeling, vlag, tweedeVoorouder, tweedeAfstammeling, tweedeVlag)
                           <=> std::tie(b.voorouder, b.afstammeling, b.vlag, b.tweedeVoorouder, b.tweedeAfstammeling,
                                        b.tweedeVlag);
            r != 0)
            return r < 0 ? -1 : 1;
        if (const int r = ClsDatum::Vergelijk(datum, b.datum); r != 0)
            return r;
        return ClsTijd::Vergelijk(tijd, b.tijd);
    }
    bool operator<(const Rangorde& b) const { return vergelijk(b) < 0; }
};
static_assert(sizeof(Rangorde) == 48);

// By key, equal keys by position.
void sorteer(std::vector<Rangorde>& volgorde)
{
    std::sort(volgorde.begin(), volgorde.end(), [](const Rangorde& a, const Rangorde& b) {
        const int r = a.vergelijk(b);
        return r != 0 ? r < 0 : a.plek < b.plek;
    });
}

// Sorts every run of one leading key where it stands, while the leading keys ascend and the
// rows to drop stand after all kinship rows. Gives the rows that stay; false when the list
// is not of that shape (the runs sorted so far change nothing a sort of the whole list
// would give, as each moved only within itself).
bool ordenInReeksen(std::vector<ClsVerwantenlijstregel>& regels, size_t& blijven)
{
    std::vector<Rangorde> reeks;
    std::vector<ClsVerwantenlijstregel> verplaatst;
    size_t begin = 0;
    bool gesorteerd = true;
    const auto sluitReeks = [&] {
        if (!gesorteerd) {
            sorteer(reeks);
            verplaatst.clear();
            for (size_t i = 0; i < reeks.size(); ++i)
                verplaatst.push_back(std::move(regels[begin + i]));
            for (size_t i = 0; i < reeks.size(); ++i)
                regels[begin + i] = std::move(verplaatst[reeks[i].plek]);
        }
        begin += reeks.size();
        reeks.clear();
        gesorteerd = true;
    };
    size_t i = 0;
    for (; i < regels.size(); ++i) {
        ClsVerwantenlijstregel::VraagVooruit(regels, i);
        if (!regels[i].isVerwantschapsregel())
            break;
        Rangorde r(regels[i].persoon, uint32_t(i - begin));
        if (!reeks.empty() && r.voorouder != reeks.back().voorouder) {
            if (r.voorouder < reeks.back().voorouder)
                return false;
            sluitReeks();
            r.plek = 0;
        }
        gesorteerd = gesorteerd && (reeks.empty() || reeks.back().vergelijk(r) <= 0);
        reeks.push_back(r);
    }
    sluitReeks();
    blijven = i;
    for (; i < regels.size(); ++i)
        if (regels[i].isVerwantschapsregel())
            return false;
    return true;
}

void ordenGeheel(std::vector<ClsVerwantenlijstregel>& regels)
{
    // The rows are large: their keys with their positions are sorted, and then the rows are
    // moved. Equal keys keep their positions' order.
    std::vector<Rangorde> volgorde;
    volgorde.reserve(regels.size());
    for (uint32_t i = 0; i < regels.size(); ++i)
        volgorde.emplace_back(regels[i].persoon, i);
    sorteer(volgorde);
    // In place, cycle by cycle: a second list of a million rows would cost more than the sort.
    std::vector<bool> geplaatst(regels.size(), false);
    for (uint32_t begin = 0; begin < regels.size(); ++begin) {
        if (geplaatst[begin])
            continue;
        ClsVerwantenlijstregel vast = std::move(regels[begin]);
        uint32_t plek = begin;
        for (uint32_t bron = volgorde[plek].plek; bron != begin; bron = volgorde[plek].plek) {
            regels[plek] = std::move(regels[bron]);
            geplaatst[plek] = true;
            plek = bron;
        }
        regels[plek] = std::move(vast);
        geplaatst[plek] = true;
    }
}

} // namespace

bool ClsVerwantenOverzicht::VerwantRegelsVergelijk(const ClsVerwantenlijstregel& a, const ClsVerwantenlijstregel& b)
{
    return Rangorde(a.persoon) < Rangorde(b.persoon);
}

void ClsVerwantenOverzicht::BloedverwantenOrdenen(std::vector<ClsVerwantenlijstregel>& regels)
{
    // Dropping first and sorting the rest gives the rows the grid would keep after sorting all.
    // The relatives thread lists the ancestors in number order, each with its own
    // descendants, so the rows' leading keys (the common ancestor, a mother counted with her
    // husband) ascend already, and the link rows to drop are added after them: then every
    // run of one leading key is sorted where it stands, which gives the order of a sort of
    // the whole list, in one pass and with moves inside a few neighbouring rows.
    size_t blijven = 0;
    if (ordenInReeksen(regels, blijven)) {
        regels.erase(regels.begin() + std::ptrdiff_t(blijven), regels.end());
        return;
    }
    std::erase_if(regels, [](const ClsVerwantenlijstregel& r) { return !r.isVerwantschapsregel(); });
    if (!ordenInReeksen(regels, blijven))
        ordenGeheel(regels);
}
