#include "kinship/ClsThreadVerwanten.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "kinship/NsKwartier.h"
#include "util/Nskestrum.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <numeric>

namespace {

// The number of a child: its sex bit (1 a woman) right below the leading 1 of its parent's.
uint64_t metKind(uint64_t lijn, uint8_t geslacht)
{
    const int g = NsKwartier::Generatie(lijn);
    const uint64_t top = uint64_t(1) << g;
    const uint64_t bit = geslacht == ClsPersoonRecord::Vrouw ? 1 : 0;
    return (top << 1) | (bit << g) | (lijn & (top - 1));
}

void zetCode(ClsKinCode& code, uint64_t voorouder, uint64_t lijn, uint32_t zekerheid)
{
    code.VoorouderNummer = voorouder;
    code.AfstammelingNummer = lijn;
    code.Zekerheid = zekerheid;
}

} // namespace

ClsThreadVerwanten::ClsThreadVerwanten(const ClsPersoonRecord& persoon, std::vector<ClsVerwantenlijstregel>* regels,
                                       const Regelindex& regelIndex, int32_t maxGeneraties, Voortgang onVoortgang)
    : m_maxGeneraties(std::clamp(maxGeneraties, int32_t(0), MaxGeneratieLimiet)), m_persoon(persoon),
      m_onVoortgang(std::move(onVoortgang)), m_regels(regels), m_regelIndex(regelIndex)
{
    m_privacymodus.emplace(threadId(), PrivacyModusPerThread::HuidigeModus());
    zetVrijBijEinde(true);
    zetNaam(QStringLiteral("Verwantschap"));
}

ClsThreadVerwanten::~ClsThreadVerwanten()
{
    // voerUit uses the members; they must outlive the thread.
    beeindig();
}

void ClsThreadVerwanten::voerUit()
{
    ClsWandelgrens grens;
    grens.stopGevraagd = [this] { return isStopGevraagd(); };
    ClsVoorouderslijst voorouders(m_persoon.Id, uint32_t(m_maxGeneraties) + 1, false, nullptr, grens);
    synchroniseer([&] {
        m_voorouders = std::move(voorouders);
        m_regels->clear();
        m_regelIndex.clear();
    });
    synchroniseer([this] { MeldStart(); });
    m_positie = 0;
    while (m_positie < m_voorouders.Aantal() && !isStopGevraagd()) {
        maakRuimte();
        synchroniseer([this] {
            QElapsedTimer klok;
            klok.start();
            do {
                ++m_aantalVerwerkt;
                VerwerkVoorouder();
                MeldVoortgang();
                ++m_positie;
            } while (m_positie < m_voorouders.Aantal() && !isStopGevraagd() && klok.elapsed() < TijdvakMs);
        });
        // Gives the main thread time to find the queue empty and return to its events (a
        // stop request among them) before the next slice is handed over.
        if (m_positie < m_voorouders.Aantal())
            QThread::msleep(PauzeMs);
    }
    synchroniseer([this] { MeldEinde(); });
    // The completion event runs next, on the main thread; the large lists are freed here.
    m_voorouders = ClsVoorouderslijst();
    m_regelIndex = Regelindex();
}

void ClsThreadVerwanten::maakRuimte()
{
    // Between two slices nobody else touches the list or the index: growing them here keeps
    // the copy of a large list off the main thread.
    constexpr size_t Marge = 65536;
    // Every ancestor gets a row: room for all of them at once saves the copies of growing
    // a list of a million rows step by step.
    const size_t nodig = std::max(m_regels->size(), size_t(m_voorouders.Aantal())) + Marge;
    if (m_regels->capacity() < nodig)
        m_regels->reserve(std::max(nodig, 2 * m_regels->capacity()));
    if (m_regelIndex.bucket_count() * m_regelIndex.max_load_factor() < double(m_regelIndex.size() + Marge))
        m_regelIndex.reserve(std::max(m_regelIndex.size() + Marge, 2 * m_regelIndex.size()));
}

void ClsThreadVerwanten::MeldStart()
{
    if (!isStopGevraagd() && m_onVoortgang)
        m_onVoortgang(totaal(), 0);
}

void ClsThreadVerwanten::MeldVoortgang()
{
    if (!isStopGevraagd() && m_onVoortgang)
        m_onVoortgang(totaal(), m_aantalVerwerkt);
}

void ClsThreadVerwanten::MeldEinde()
{
    if (m_onVoortgang)
        m_onVoortgang(totaal(), totaal());
}

uint32_t ClsThreadVerwanten::voegRegelToe(ClsPersoonRecord persoon, uint64_t voorouder, uint64_t lijn,
                                          uint32_t zekerheid)
{
    zetCode(persoon.verwantschapCode, voorouder, lijn, zekerheid);
    const uint32_t index = uint32_t(m_regels->size());
    m_regelIndex.emplace(persoon.Id, index);
    m_regels->emplace_back(persoon);
    return index;
}

void ClsThreadVerwanten::VerwerkVoorouder()
{
    ClsDatabase* database = Nskestrum::OpenDatabase;
    if (database == nullptr)
        return;
    const ClsVoorouderslijst::Ingang& ingang = m_voorouders.ingangen()[m_positie];
    const uint64_t a = ingang.nummer;
    const uint32_t zekerheid = ingang.zekerheid;
    const ClsPersoonRecord persoon = database->leesPersoon(ingang.persoon);
    const bool vrouw = persoon.Geslacht == ClsPersoonRecord::Vrouw;
    uint32_t c = 0;
    const auto bestaand = m_regelIndex.find(ingang.persoon);
    if (bestaand == m_regelIndex.end()) {
        voegRegelToe(persoon, a, 1, zekerheid);
        c = zekerheid;
    } else {
        ClsPersoonRecord& eerder = (*m_regels)[bestaand->second].persoon;
        if ((a & 1u) != 0 && vrouw && eerder.verwantschapCode.VoorouderNummer == a - 1
            && eerder.verwantschapCode.AfstammelingNummer == 2) {
            zetCode(eerder.tweedeVerwantschapCode, a, 3, zekerheid);
            c = zekerheid;
        }
    }
    VoegNakomelingenToe(ingang.persoon, m_maxGeneraties - NsKwartier::Generatie(a), a, vrouw ? 3 : 2, c);
}

std::vector<ClsThreadVerwanten::Kindkoppeling> ClsThreadVerwanten::kinderenVan(ClsDatabase& database, uint32_t persoon)
{
    // The child query's rows and order without reading a listed child again: most children
    // of an ancestor were listed through an earlier ancestor, and the row holds the same
    // record. The positions are sorted with the query's comparisons on the same sequence,
    // so children that compare equal end where the query puts them.
    std::vector<Kindkoppeling> links;
    for (const ClsKoppelingRecord& k : database.koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(persoon))) {
        if (k.KoppelingRol != NsKoppelingrollen::Kind)
            continue;
        Kindkoppeling link{k.Persoon2Id, k.Koppelingsoort, k.Zekerheid, {}, ClsTijd{0u}, std::nullopt};
        if (const auto bestaand = m_regelIndex.find(k.Persoon2Id); bestaand != m_regelIndex.end()) {
            const ClsPersoonRecord& rij = (*m_regels)[bestaand->second].persoon;
            link.eerste = rij.eersteDatum();
            link.tijd = rij.TijdstipGeboorte;
        } else {
            ClsPersoonRecord kind = database.leesPersoon(k.Persoon2Id);
            if (kind.Id == 0)
                continue;
            link.eerste = kind.eersteDatum();
            link.tijd = kind.TijdstipGeboorte;
            link.persoon = std::move(kind);
        }
        links.push_back(std::move(link));
    }
    if (links.size() < 2)
        return links;
    std::vector<uint32_t> volgorde(links.size());
    std::iota(volgorde.begin(), volgorde.end(), 0u);
    std::sort(volgorde.begin(), volgorde.end(), [&links](uint32_t i, uint32_t j) {
        const Kindkoppeling& a = links[i];
        const Kindkoppeling& b = links[j];
        if (const int r = ClsDatum::Vergelijk(a.eerste, b.eerste))
            return r < 0;
        if (const int r = ClsTijd::Vergelijk(a.tijd, b.tijd))
            return r < 0;
        return a.kind < b.kind;
    });
    std::vector<Kindkoppeling> gesorteerd;
    gesorteerd.reserve(links.size());
    for (const uint32_t i : volgorde)
        gesorteerd.push_back(std::move(links[i]));
    return gesorteerd;
}

void ClsThreadVerwanten::VoegNakomelingenToe(uint32_t persoon, int32_t resterend, uint64_t voorouder, uint64_t lijn,
                                             uint32_t zekerheid)
{
    if (resterend <= 0)
        return;
    ClsDatabase* database = Nskestrum::OpenDatabase;
    for (Kindkoppeling& k : kinderenVan(*database, persoon)) {
        if (isStopGevraagd())
            return;
        if (k.soort != 0)
            continue;
        const uint32_t kind = k.kind;
        const uint32_t t = NsKwartier::Zwakste(zekerheid, k.zekerheid);
        const auto bestaand = m_regelIndex.find(kind);
        if (bestaand == m_regelIndex.end()) {
            // Not listed when the links were read, so its record was read then.
            const uint8_t geslacht = k.persoon->Geslacht;
            voegRegelToe(std::move(*k.persoon), voorouder, lijn, t);
            VoegNakomelingenToe(kind, resterend - 1, voorouder, metKind(lijn, geslacht), t);
            continue;
        }
        ClsPersoonRecord& eerder = (*m_regels)[bestaand->second].persoon;
        ClsKinCode& code = eerder.verwantschapCode;
        if ((voorouder & 1u) != 0 && (lijn & 1u) != 0 && code.VoorouderNummer == voorouder - 1
            && code.AfstammelingNummer == lijn - 1) {
            // Reached again through the other member of the couple: a full relative.
            zetCode(eerder.tweedeVerwantschapCode, voorouder, lijn, t);
            const uint8_t geslacht = eerder.Geslacht;
            VoegNakomelingenToe(kind, resterend - 1, voorouder, metKind(lijn, geslacht), t);
        } else if (voorouder == 1 && lijn < code.AfstammelingNummer) {
            code.AfstammelingNummer = lijn;
        }
    }
}
