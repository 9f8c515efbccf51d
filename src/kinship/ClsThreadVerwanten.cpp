#include "kinship/ClsThreadVerwanten.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "kinship/NsKwartier.h"
#include "platform/NsGeheugen.h"
#include "platform/NsGrofKlok.h"
#include "util/Nskestrum.h"

#include <QThread>
#include <algorithm>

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
      m_onVoortgang(std::move(onVoortgang)), m_regels(regels)
{
    m_regelIndex.reserveer(regelIndex.size());
    for (const auto& [id, index] : regelIndex)
        m_regelIndex.voegToe(id, index);
    m_kinderen.resize(size_t(m_maxGeneraties) + 1);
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
    grens.koppelingenGelezen = [this](uint32_t, uint64_t nummer, const std::vector<ClsKoppelingRecord>& koppelingen) {
        bewaarKinderen(nummer, koppelingen);
    };
    // The walk keeps the child links of nearly every ancestor of a long walk: room for them
    // under the bound of the ancestors (the tree's persons, the numbers within the limit)
    // saves copying the lists as they grow. Room not used is never touched.
    if (const ClsDatabase* database = Nskestrum::OpenDatabase; database != nullptr && m_maxGeneraties > 12) {
        const uint64_t hoogstens = std::min<uint64_t>(database->aantalPersonen(), (uint64_t(1) << m_maxGeneraties) - 1);
        m_kindreeksen.reserve(size_t(hoogstens));
        m_kindlinks.reserve(size_t(2 * hoogstens));
    }
    ClsVoorouderslijst voorouders(m_persoon.Id, uint32_t(m_maxGeneraties) + 1, false, nullptr, grens);
    NsKwartier::SorteerOpNummer(m_kindreeksen, [](const Kindreeks& r) { return r.nummer; });
    synchroniseer([&] {
        m_voorouders = std::move(voorouders);
        m_regels->clear();
        m_regelIndex = {};
    });
    synchroniseer([this] { MeldStart(); });
    m_positie = 0;
    // Stopped and waited for before the rows are handed to the completion, also when a
    // slice throws.
    NsGeheugen::AanwezigOpAchtergrond ruimte;
    while (m_positie < m_voorouders.Aantal() && !isStopGevraagd()) {
        maakRuimte(ruimte);
        synchroniseer([this] {
            // Read after every ancestor, so that a slow one ends the slice: the coarse clock
            // costs a few nanoseconds a read where the precise one costs tens.
            const int64_t begin = NsGrofKlok::ms();
            do {
                ++m_aantalVerwerkt;
                VerwerkVoorouder();
                MeldVoortgang();
                ++m_positie;
            } while (m_positie < m_voorouders.Aantal() && !isStopGevraagd() && NsGrofKlok::ms() - begin < TijdvakMs);
        });
        // Gives the main thread time to find the queue empty and return to its events (a
        // stop request among them) before the next slice is handed over.
        if (m_positie < m_voorouders.Aantal())
            QThread::msleep(PauzeMs);
    }
    ruimte = {};
    synchroniseer([this] { MeldEinde(); });
    // The completion event runs next, on the main thread; the large lists are freed here.
    m_voorouders = ClsVoorouderslijst();
    m_regelIndex = {};
    m_kindlinks = {};
    m_kindreeksen = {};
    m_kinderen = {};
}

void ClsThreadVerwanten::maakRuimte(NsGeheugen::AanwezigOpAchtergrond& ruimte)
{
    // Between two slices nobody else touches the list or the index: growing them here keeps
    // the copy of a large list off the main thread.
    constexpr size_t Marge = 65536;
    const size_t rijen = m_regels->size();
    if (m_regels->capacity() >= rijen + Marge)
        return;
    // Every ancestor gets a row, and the ones left add rows at the rate of those done so far:
    // room for all that at once saves copying a list of a million rows as it grows. Room not
    // used is never touched, so it costs no memory.
    const size_t resterend = m_voorouders.Aantal() - std::min(m_positie, m_voorouders.Aantal());
    const double perVoorouder = m_positie == 0 ? 1.25 : std::max(1.0, 1.25 * double(rijen) / double(m_positie));
    const size_t nodig = rijen + size_t(perVoorouder * double(resterend)) + Marge;
    ruimte = {};   // the rows may move
    m_regels->reserve(std::max(nodig, m_regels->capacity() + m_regels->capacity() / 2));
    m_regelIndex.reserveer(m_regels->capacity());
    // Nearly every ancestor left gets a row: their pages are made present in large steps,
    // which costs less than the page faults of the slices writing them one by one, and on a
    // helper while the slices write the first rows (the clearing of a million rows' pages
    // takes as long as the slices).
    const size_t zeker = std::min(m_regels->capacity(), rijen + resterend);
    ruimte = NsGeheugen::AanwezigOpAchtergrond(m_regels->data() + rijen, (zeker - rijen) * sizeof(ClsVerwantenlijstregel));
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

uint32_t ClsThreadVerwanten::voegRegelToe(const ClsPersoonRecord& persoon, uint64_t voorouder, uint64_t lijn,
                                          uint32_t zekerheid)
{
    const uint32_t index = uint32_t(m_regels->size());
    m_regelIndex.voegToe(persoon.Id, index);
    // The record is copied once, into its row.
    zetCode(m_regels->emplace_back(persoon).persoon.verwantschapCode, voorouder, lijn, zekerheid);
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
    bool vrouw = false;
    uint32_t c = 0;
    if (const uint32_t* bestaand = m_regelIndex.zoek(ingang.persoon); bestaand == nullptr) {
        // Read straight into its row: the record is copied once.
        const uint32_t index = uint32_t(m_regels->size());
        ClsPersoonRecord& persoon = m_regels->emplace_back().persoon;
        try {
            database->leesPersoonIn(ingang.persoon, persoon);
        } catch (...) {
            m_regels->pop_back();
            throw;
        }
        m_regelIndex.voegToe(persoon.Id, index);
        zetCode(persoon.verwantschapCode, a, 1, zekerheid);
        vrouw = persoon.Geslacht == ClsPersoonRecord::Vrouw;
        c = zekerheid;
    } else {
        vrouw = database->leesPersoon(ingang.persoon).Geslacht == ClsPersoonRecord::Vrouw;
        ClsPersoonRecord& eerder = (*m_regels)[*bestaand].persoon;
        if ((a & 1u) != 0 && vrouw && eerder.verwantschapCode.VoorouderNummer == a - 1
            && eerder.verwantschapCode.AfstammelingNummer == 2) {
            zetCode(eerder.tweedeVerwantschapCode, a, 3, zekerheid);
            c = zekerheid;
        }
    }
    VoegNakomelingenToe(ingang.persoon, m_maxGeneraties - NsKwartier::Generatie(a), a, vrouw ? 3 : 2, c,
                        bewaardeKinderen(a));
}

void ClsThreadVerwanten::kinderenVan(ClsDatabase& database, uint32_t persoon, const Kindreeks* reeks,
                                     Kinderen& kinderen)
{
    // The child query's rows and order without reading a listed child again: most children
    // of an ancestor were listed through an earlier ancestor, and the row holds the same
    // record. The links are sorted with the query's comparisons on the same sequence by the
    // same algorithm (which moves elements by the comparisons' outcomes alone), so children
    // that compare equal end where the query puts them.
    std::vector<Kindkoppeling>& links = kinderen.links;
    links.clear();
    kinderen.gelezen.clear();
    const auto neemOp = [&](uint32_t kindId, int32_t soort, int32_t zekerheid) {
        Kindkoppeling link{kindId, soort, zekerheid, {}, ClsTijd{0u}, -1, -1};
        if (const uint32_t* bestaand = m_regelIndex.zoek(kindId)) {
            const ClsPersoonRecord& rij = (*m_regels)[*bestaand].persoon;
            link.eerste = rij.eersteDatum();
            link.tijd = rij.TijdstipGeboorte;
            link.rij = int32_t(*bestaand);
        } else {
            ClsPersoonRecord& kind = kinderen.gelezen.emplace_back();
            database.leesPersoonIn(kindId, kind);
            if (kind.Id == 0) {
                kinderen.gelezen.pop_back();
                return;
            }
            link.eerste = kind.eersteDatum();
            link.tijd = kind.TijdstipGeboorte;
            link.gelezen = int32_t(kinderen.gelezen.size() - 1);
        }
        links.push_back(link);
    };
    if (reeks != nullptr) {
        links.reserve(reeks->aantal);
        for (uint32_t i = reeks->begin; i < reeks->begin + reeks->aantal; ++i)
            neemOp(m_kindlinks[i].kind, m_kindlinks[i].soort, m_kindlinks[i].zekerheid);
    } else {
        for (const ClsKoppelingRecord& k : database.koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(persoon)))
            if (k.KoppelingRol == NsKoppelingrollen::Kind)
                neemOp(k.Persoon2Id, k.Koppelingsoort, k.Zekerheid);
    }
    std::sort(links.begin(), links.end(), [](const Kindkoppeling& a, const Kindkoppeling& b) {
        if (const int r = ClsDatum::Vergelijk(a.eerste, b.eerste))
            return r < 0;
        if (const int r = ClsTijd::Vergelijk(a.tijd, b.tijd))
            return r < 0;
        return a.kind < b.kind;
    });
}

void ClsThreadVerwanten::VoegNakomelingenToe(uint32_t persoon, int32_t resterend, uint64_t voorouder, uint64_t lijn,
                                             uint32_t zekerheid, const Kindreeks* reeks)
{
    if (resterend <= 0)
        return;
    ClsDatabase* database = Nskestrum::OpenDatabase;
    Kinderen& kinderen = m_kinderen[size_t(resterend)];
    kinderenVan(*database, persoon, reeks, kinderen);
    for (const Kindkoppeling& k : kinderen.links) {
        if (isStopGevraagd())
            return;
        if (k.soort != 0)
            continue;
        const uint32_t kind = k.kind;
        const uint32_t t = NsKwartier::Zwakste(zekerheid, k.zekerheid);
        // Rows are never taken out, so a row found when the links were read stands; a child
        // not listed then may have been listed since (a child linked twice).
        const uint32_t gevonden = uint32_t(k.rij);
        const uint32_t* bestaand = k.rij >= 0 ? &gevonden : m_regelIndex.zoek(kind);
        if (bestaand == nullptr) {
            // Not listed when the links were read, so its record was read then.
            ClsPersoonRecord& gelezen = kinderen.gelezen[size_t(k.gelezen)];
            const uint8_t geslacht = gelezen.Geslacht;
            voegRegelToe(gelezen, voorouder, lijn, t);
            VoegNakomelingenToe(kind, resterend - 1, voorouder, metKind(lijn, geslacht), t);
            continue;
        }
        ClsPersoonRecord& eerder = (*m_regels)[*bestaand].persoon;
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

void ClsThreadVerwanten::bewaarKinderen(uint64_t nummer, const std::vector<ClsKoppelingRecord>& koppelingen)
{
    // An ancestor of the top generation walks no generation down.
    if (NsKwartier::Generatie(nummer) >= m_maxGeneraties)
        return;
    Kindreeks reeks{nummer, uint32_t(m_kindlinks.size()), 0};
    for (const ClsKoppelingRecord& k : koppelingen)
        if (k.KoppelingRol == NsKoppelingrollen::Kind) {
            m_kindlinks.push_back({k.Persoon2Id, k.Koppelingsoort, k.Zekerheid});
            ++reeks.aantal;
        }
    m_kindreeksen.push_back(reeks);
}

const ClsThreadVerwanten::Kindreeks* ClsThreadVerwanten::bewaardeKinderen(uint64_t nummer)
{
    while (m_volgendeReeks < m_kindreeksen.size() && m_kindreeksen[m_volgendeReeks].nummer < nummer)
        ++m_volgendeReeks;
    if (m_volgendeReeks < m_kindreeksen.size() && m_kindreeksen[m_volgendeReeks].nummer == nummer)
        return &m_kindreeksen[m_volgendeReeks];
    return nullptr;
}
