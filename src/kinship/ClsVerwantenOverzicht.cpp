#include "kinship/ClsVerwantenOverzicht.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "store/ClsKinCodeVerwantschap.h"
#include "util/Vertaal.h"

#include <algorithm>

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
    m_opgenomen.reserve(regels.size() * 2);
    for (const ClsVerwantenlijstregel& r : regels)
        m_opgenomen.insert(r.persoon.Id);
}

bool ClsVerwantenOverzicht::IsVerwantAlOpgenomen(uint32_t persoonId) const
{
    return m_opgenomen.contains(persoonId);
}

void ClsVerwantenOverzicht::voegToe(uint32_t persoonId, const QString& tekst, const ClsKoppelingRecord& koppeling)
{
    m_regels.emplace_back(m_database.leesPersoon(persoonId), tekst, koppeling);
    m_opgenomen.insert(persoonId);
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

bool ClsVerwantenOverzicht::VerwantRegelsVergelijk(const ClsVerwantenlijstregel& a, const ClsVerwantenlijstregel& b)
{
    const auto code = [](const ClsKinCode& x, const ClsKinCode& y) -> int {
        if (ClsKinCodeVerwantschap::Vergelijk(x, y))
            return -1;
        return ClsKinCodeVerwantschap::Vergelijk(y, x) ? 1 : 0;
    };
    int r = code(a.persoon.verwantschapCode, b.persoon.verwantschapCode);
    if (r == 0)
        r = code(a.persoon.tweedeVerwantschapCode, b.persoon.tweedeVerwantschapCode);
    if (r == 0)
        r = ClsDatum::Vergelijk(a.persoon.eersteDatum(), b.persoon.eersteDatum());
    if (r == 0)
        r = ClsTijd::Vergelijk(a.persoon.TijdstipGeboorte, b.persoon.TijdstipGeboorte);
    return r < 0;
}

void ClsVerwantenOverzicht::BloedverwantenOrdenen(std::vector<ClsVerwantenlijstregel>& regels)
{
    // Dropping first and sorting the rest gives the rows the grid would keep after sorting all.
    std::erase_if(regels, [](const ClsVerwantenlijstregel& r) { return !r.isVerwantschapsregel(); });
    // The rows are large: their positions are sorted, and each row is moved once.
    std::vector<uint32_t> volgorde(regels.size());
    for (uint32_t i = 0; i < volgorde.size(); ++i)
        volgorde[i] = i;
    std::stable_sort(volgorde.begin(), volgorde.end(),
                     [&regels](uint32_t a, uint32_t b) { return VerwantRegelsVergelijk(regels[a], regels[b]); });
    std::vector<ClsVerwantenlijstregel> gesorteerd;
    gesorteerd.reserve(regels.size());
    for (const uint32_t i : volgorde)
        gesorteerd.push_back(std::move(regels[i]));
    regels = std::move(gesorteerd);
}
