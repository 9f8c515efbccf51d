/*
 * Puts materials in order in two ways that must agree. Vergelijk decides one pair straight from
 * the records, while Sorteervolgorde first turns the keys of all rows into numbers and then sorts
 * positions. Both walk m_sleutels from the front and end with the Id, and both read keys 7 to 9
 * from m_waarden, which neemOp has to fill before the sort starts. Texts and link counts come from
 * the context, file facts from the disk or from the facts the caller kept.
 */
#include "store/ClsMateriaalVergelijkRecords.h"

#include "platform/ClsBestandsdiensten.h"
#include "store/ClsStamboomContext.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Nsstringtool.h"

#include <algorithm>

namespace {

int Drieweg(auto a, auto b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int VergelijkTekst(const QString& a, const QString& b)
{
    return Nsstringtool::CompareStrings(a, b, Nsstringtool::IgnoreCase);
}

} // namespace

ClsMateriaalVergelijkRecords::ClsMateriaalVergelijkRecords(const Sleutels& sleutels, const ClsStamboomContext* context)
    : m_sleutels(sleutels), m_context(context),
      m_waarden(std::make_shared<std::unordered_map<uint32_t, Bestandswaarden>>())
{
}

QString ClsMateriaalVergelijkRecords::tekst(uint32_t id) const
{
    // Without a context every text is empty, so keys 2 to 5 tie and a later key or the Id decides.
    return m_context != nullptr ? m_context->geefTekst(Teksttabel::Materiaal, id, false) : QString();
}

bool ClsMateriaalVergelijkRecords::neemtOp() const
{
    if (m_context == nullptr)
        return false;
    // Keys behind the first 0 do not count: with 4, 0, 9 the answer is false and no file is
    // touched.
    for (const int32_t sleutel : m_sleutels) {
        if (sleutel == 0)
            break;
        if (sleutel >= 7 && sleutel <= 9)
            return true;
    }
    return false;
}

void ClsMateriaalVergelijkRecords::neemOp(const ClsMateriaalRecord& materiaal)
{
    neemOp(materiaal, nullptr);
}

void ClsMateriaalVergelijkRecords::neemOp(const ClsMateriaalRecord& materiaal, Bestandsfeiten& bewaard)
{
    neemOp(materiaal, &bewaard);
}

void ClsMateriaalVergelijkRecords::neemOp(const ClsMateriaalRecord& materiaal, Bestandsfeiten* bewaard)
{
    // The first values taken for an Id stay for the life of the shared map, so a material whose
    // path or links change later needs a newly constructed comparator.
    if (!neemtOp() || m_waarden->contains(materiaal.Id))
        return;
    bool bestand = false;
    bool koppelingen = false;
    for (const int32_t sleutel : m_sleutels) {
        if (sleutel == 0)
            break;
        // Only what the keys ask for is gathered: key 8 alone never reads the disk, and keys 7 and
        // 9 alone never count links.
        bestand = bestand || sleutel == 7 || sleutel == 9;
        koppelingen = koppelingen || sleutel == 8;
    }
    Bestandswaarden w;
    if (bestand) {
        const Bestandsfeit* oud = nullptr;
        // A kept fact is used only if it was read for the same PadId. A material that now points
        // to another path is read again and its entry is overwritten.
        if (bewaard != nullptr)
            if (const auto plek = bewaard->find(materiaal.Id); plek != bewaard->end() && plek->second.padId == materiaal.PadId)
                oud = &plek->second;
        if (oud != nullptr) {
            w.bestaat = oud->bestaat;
            w.kilobytes = oud->kilobytes;
        } else {
            const QString pad = NormaliseerPad(m_context->materiaalLokatie() + tekst(materiaal.PadId));
            w.bestaat = Bestandsdiensten().bestaat(pad);
            // The size is asked only of a file that exists. A missing file gets 0 and so ties
            // under key 9 with files of 0 kilobytes.
            w.kilobytes = w.bestaat ? BestandsGrootteInEenheden(pad) : 0;
            // A missing file is kept as well, so the next order does not look for it again.
            if (bewaard != nullptr)
                (*bewaard)[materiaal.Id] = Bestandsfeit{materiaal.PadId, w.bestaat, w.kilobytes};
        }
    }
    // Link counts are not put in bewaard: each newly constructed comparator counts them afresh.
    if (koppelingen)
        w.koppelingen = m_context->aantalMateriaalKoppelingen(materiaal.Id);
    (*m_waarden)[materiaal.Id] = w;
}

ClsMateriaalVergelijkRecords::Bestandswaarden ClsMateriaalVergelijkRecords::waarden(uint32_t materiaalId) const
{
    // Uses find, because operator[] would add entries to the map that all copies share while a
    // sort is running.
    const auto it = m_waarden->find(materiaalId);
    return it != m_waarden->end() ? it->second : Bestandswaarden();
}

bool ClsMateriaalVergelijkRecords::Vergelijk(const ClsMateriaalRecord& a, const ClsMateriaalRecord& b) const
{
    const QString padA = tekst(a.PadId);
    const QString padB = tekst(b.PadId);
    const QString naamA = ClsMateriaalRecord::Bestandsnaam(padA);
    const QString naamB = ClsMateriaalRecord::Bestandsnaam(padB);

    for (const int32_t sleutel : m_sleutels) {
        if (sleutel == 0)
            break;
        int r = 0;
        switch (sleutel) {
        case 1:
            return a.Id < b.Id;
        case 2:
            r = VergelijkTekst(ClsMateriaalRecord::Extensie(padA).toLower(), ClsMateriaalRecord::Extensie(padB).toLower());
            break;
        case 3:
            // The folder is what remains of the path without its file name: for "foto/jan.jpg"
            // with the name "jan.jpg", 12 - 7 = 5 characters leave "foto/".
            r = VergelijkTekst(padA.left(padA.size() - naamA.size()), padB.left(padB.size() - naamB.size()));
            break;
        case 4:
            r = VergelijkTekst(naamA, naamB);
            break;
        case 5:
            r = VergelijkTekst(tekst(a.OmschrijvingId), tekst(b.OmschrijvingId));
            break;
        case 6:
            r = Drieweg(a.isPubliek(), b.isPubliek());
            break;
        case 7:
            // False is less than true, which puts missing files first.
            r = Drieweg(waarden(a.Id).bestaat, waarden(b.Id).bestaat);
            break;
        case 8:
            r = Drieweg(waarden(a.Id).koppelingen, waarden(b.Id).koppelingen);
            break;
        case 9:
            r = Drieweg(waarden(a.Id).kilobytes, waarden(b.Id).kilobytes);
            break;
        default:
            break;
        }
        if (r != 0)
            return r < 0;
    }
    // Without the Id, two materials with equal keys would have no fixed order between them.
    return a.Id < b.Id;
}

std::vector<uint32_t> ClsMateriaalVergelijkRecords::Sorteervolgorde(const std::vector<ClsMateriaalRecord>& rijen) const
{
    // The keys before the id; the id decides after them as in Vergelijk.
    std::vector<int32_t> sleutels;
    // Key 1 ends the list just as 0 does, since the final comparison is by Id anyway: 4, 1, 9
    // leaves only key 4.
    for (const int32_t sleutel : m_sleutels) {
        if (sleutel == 0 || sleutel == 1)
            break;
        if (sleutel >= 2 && sleutel <= 9)
            sleutels.push_back(sleutel);
    }
    const size_t n = rijen.size();
    const size_t k = sleutels.size();
    std::vector<QString> paden;
    // The paths are fetched once per row and shared by keys 2, 3 and 4; paden stays empty when
    // none of these is present.
    if (std::any_of(sleutels.begin(), sleutels.end(), [](int32_t s) { return s >= 2 && s <= 4; })) {
        paden.reserve(n);
        for (const ClsMateriaalRecord& m : rijen)
            paden.push_back(tekst(m.PadId));
    }
    // One table with k numbers per row: key j of row i stands at i * k + j, so with two keys, key
    // 1 of row 3 is at 7. Without keys the table is empty and the Id alone decides.
    std::vector<int64_t> waarde(n * k, 0);
    for (size_t j = 0; j < k; ++j) {
        const int32_t sleutel = sleutels[j];
        if (sleutel >= 2 && sleutel <= 5) {
            std::vector<QString> teksten;
            teksten.reserve(n);
            for (size_t i = 0; i < n; ++i) {
                if (sleutel == 5) {
                    teksten.push_back(tekst(rijen[i].OmschrijvingId));
                    continue;
                }
                const QString& pad = paden[i];
                if (sleutel == 2)
                    teksten.push_back(ClsMateriaalRecord::Extensie(pad).toLower());
                else if (sleutel == 3)
                    teksten.push_back(pad.left(pad.size() - ClsMateriaalRecord::Bestandsnaam(pad).size()));
                else
                    teksten.push_back(ClsMateriaalRecord::Bestandsnaam(pad));
            }
            // Rows with equal texts need equal ranks, or the next key would never get its turn.
            const std::vector<uint32_t> rang = Nsstringtool::RankStrings(teksten, Nsstringtool::IgnoreCase);
            for (size_t i = 0; i < n; ++i)
                waarde[i * k + j] = rang[i];
            continue;
        }
        for (size_t i = 0; i < n; ++i) {
            const ClsMateriaalRecord& m = rijen[i];
            int64_t& w = waarde[i * k + j];
            switch (sleutel) {
            case 6: w = m.isPubliek() ? 1 : 0; break;
            case 7: w = waarden(m.Id).bestaat ? 1 : 0; break;
            case 8: w = waarden(m.Id).koppelingen; break;
            default: w = waarden(m.Id).kilobytes; break;
            }
        }
    }
    std::vector<uint32_t> volgorde(n);
    for (uint32_t i = 0; i < n; ++i)
        volgorde[i] = i;
    // Sorts positions and leaves rijen as it is: volgorde[0] is the index in rijen of the row that
    // comes first.
    std::sort(volgorde.begin(), volgorde.end(), [&](uint32_t a, uint32_t b) {
        const int64_t* wa = waarde.data() + size_t(a) * k;
        const int64_t* wb = waarde.data() + size_t(b) * k;
        for (size_t j = 0; j < k; ++j)
            if (wa[j] != wb[j])
                return wa[j] < wb[j];
        return rijen[a].Id < rijen[b].Id;
    });
    return volgorde;
}
