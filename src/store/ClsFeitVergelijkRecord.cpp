/*
 * Decides which of two facts comes first, and can turn that decision into numbers before a large
 * sort. The comparison goes step by step from category to kind name, dates, texts and Id, and
 * stops at the first difference. bereidVoor collects the distinct names, texts and dates of a set
 * of facts, ranks each group and fixes the bit widths that voorsleutel then uses to pack the ranks
 * into one integer. The field list from tekstvelden drives collecting, packing and comparing
 * alike, so the three stay in step. Without ranks, or for a key that has none, the comparison
 * reads the texts themselves.
 */
#include "store/ClsFeitVergelijkRecord.h"

#include "store/ClsStamboomContext.h"
#include "util/Nsstringtool.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace {

ClsDatum Vandaag()
{
    ClsDatum d;
    d.Vandaag();
    return d;
}

} // namespace

// m_rangen starts empty, so until bereidVoor has run every name and text comparison goes through
// the strings.
ClsFeitVergelijkRecord::ClsFeitVergelijkRecord(const ClsStamboomContext* context)
    : m_context(context), m_vandaag(Vandaag())
{
}

// The order in which fields are added here is the order in which they are compared and packed. An
// address uses all five places of the array (street, place, country, note, source); another field
// for it would need a larger array.
ClsFeitVergelijkRecord::Tekstvelden ClsFeitVergelijkRecord::tekstvelden(int32_t soort)
{
    Tekstvelden t;
    const auto voegToe = [&t](Teksttabel tabel, uint32_t ClsFeitRecord::*veld) { t.velden[t.aantal++] = {tabel, veld}; };
    switch (soort) {
    case ClsFeitRecord::Adres:
        voegToe(Teksttabel::Straat, &ClsFeitRecord::WaardeId);
        voegToe(Teksttabel::Plaats, &ClsFeitRecord::PlaatsId);
        voegToe(Teksttabel::Land, &ClsFeitRecord::LandId);
        break;
    case ClsFeitRecord::Beroep: voegToe(Teksttabel::Beroep, &ClsFeitRecord::BeroepId); break;
    case ClsFeitRecord::Religie: voegToe(Teksttabel::Religie, &ClsFeitRecord::ReligieId); break;
    case ClsFeitRecord::Functie: voegToe(Teksttabel::Functie, &ClsFeitRecord::WaardeId); break;
    case ClsFeitRecord::Heerlijkheid: voegToe(Teksttabel::Heerlijkheid, &ClsFeitRecord::WaardeId); break;
    case ClsFeitRecord::Onderscheiding: voegToe(Teksttabel::Onderscheiding, &ClsFeitRecord::WaardeId); break;
    case ClsFeitRecord::Opleiding: voegToe(Teksttabel::Opleiding, &ClsFeitRecord::WaardeId); break;
    case ClsFeitRecord::Predikaat: voegToe(Teksttabel::Predikaat, &ClsFeitRecord::WaardeId); break;
    case ClsFeitRecord::Titel: voegToe(Teksttabel::Titel, &ClsFeitRecord::WaardeId); break;
    case ClsFeitRecord::Vermelding: voegToe(Teksttabel::Vermeld, &ClsFeitRecord::WaardeId); break;
    // A category lands here too: its value text has already been compared as its kind name, so
    // only the note and the source remain.
    default: break;
    }
    voegToe(Teksttabel::Notitie, &ClsFeitRecord::NotitieId);
    voegToe(Teksttabel::Bron, &ClsFeitRecord::BronId);
    return t;
}

uint64_t ClsFeitVergelijkRecord::soortSleutel(const ClsFeitRecord& f)
{
    // A category's name is its value text; every other kind has one name.
    const uint32_t waarde = f.Soort == ClsFeitRecord::Categorie ? f.WaardeId : 0;
    // The kind sits in the high half and the value in the low half, so bereidVoor can split the
    // key again. Category 7 gives (3 << 32) | 7; kind -1 survives the trip through uint32_t and
    // back.
    return (uint64_t(uint32_t(f.Soort)) << 32) | waarde;
}

std::optional<int> ClsFeitVergelijkRecord::vergelijkRang(const std::unordered_map<uint64_t, uint32_t>& rangen,
                                                         uint64_t a, uint64_t b)
{
    // Both keys must be present: a rank means nothing against a text that was not ranked with it,
    // so the caller then compares the strings.
    const auto ra = rangen.find(a);
    if (ra == rangen.end())
        return std::nullopt;
    const auto rb = rangen.find(b);
    if (rb == rangen.end())
        return std::nullopt;
    return ra->second < rb->second ? -1 : (ra->second > rb->second ? 1 : 0);
}

namespace {

// Ranks distinct texts by a three-way comparison: texts that compare equal share a rank.
template <class Vergelijk>
std::unordered_map<uint64_t, uint32_t> Rangschik(std::vector<std::pair<uint64_t, QString>> teksten, Vergelijk vergelijk)
{
    std::sort(teksten.begin(), teksten.end(), [&](const auto& a, const auto& b) { return vergelijk(a.second, b.second) < 0; });
    std::unordered_map<uint64_t, uint32_t> rangen;
    rangen.reserve(teksten.size());
    uint32_t rang = 0;
    for (size_t i = 0; i < teksten.size(); ++i) {
        // With case ignored, "a", "A" and "b" get ranks 0, 0 and 1. The shared rank keeps a tie a
        // tie, so that the next criterion decides just as it does without ranks.
        if (i > 0 && vergelijk(teksten[i - 1].second, teksten[i].second) != 0)
            ++rang;
        rangen.emplace(teksten[i].first, rang);
    }
    return rangen;
}

} // namespace

void ClsFeitVergelijkRecord::bereidVoor(const std::vector<const ClsFeitRecord*>& feiten)
{
    std::unordered_set<uint64_t> soorten;
    std::unordered_set<uint64_t> teksten;
    // A list in order holds its kinds in runs: a key like the one before is not looked up again.
    std::optional<uint64_t> vorigeSoort;
    std::optional<uint64_t> vorigeTekst;
    for (const ClsFeitRecord* f : feiten) {
        const uint64_t soort = soortSleutel(*f);
        if (soort != vorigeSoort) {
            soorten.insert(soort);
            vorigeSoort = soort;
        }
        const Tekstvelden t = tekstvelden(f->Soort);
        for (size_t i = 0; i < t.aantal; ++i) {
            const uint64_t tekst = tekstSleutel(t.velden[i].tabel, f->*t.velden[i].veld);
            if (tekst != vorigeTekst) {
                teksten.insert(tekst);
                vorigeTekst = tekst;
            }
        }
    }
    std::vector<std::pair<uint64_t, QString>> namen;
    namen.reserve(soorten.size());
    for (const uint64_t sleutel : soorten) {
        // A scratch fact with just the two parts of the key is enough to ask for the name.
        ClsFeitRecord f;
        f.Soort = int32_t(sleutel >> 32);
        f.WaardeId = uint32_t(sleutel);
        namen.emplace_back(sleutel, f.SoortNaam(m_context));
    }
    std::vector<std::pair<uint64_t, QString>> waarden;
    if (m_context != nullptr) {
        waarden.reserve(teksten.size());
        for (const uint64_t sleutel : teksten)
            waarden.emplace_back(sleutel, m_context->geefTekst(Teksttabel(int32_t(sleutel >> 32)), uint32_t(sleutel), true));
    }
    auto rangen = std::make_shared<Rangen>();
    // The comparison functions and flags here must match those in vergelijkSoortnaam and
    // vergelijkTekst; otherwise ranked and unranked facts would be ordered differently within one
    // list.
    rangen->soortnamen = Rangschik(std::move(namen), [](const QString& a, const QString& b) {
        return Nsstringtool::CompareStrings(a, b, Nsstringtool::IgnoreCase);
    });
    if (m_context != nullptr) {
        rangen->teksten = Rangschik(std::move(waarden), [](const QString& a, const QString& b) {
            return Nsstringtool::CompareLocale(a, b, Nsstringtool::IgnoreCase);
        });
    }
    // The begin and end dates as the order takes them, ranked once for the pre-key.
    std::vector<uint32_t> datums;
    datums.reserve(2 * feiten.size());
    for (const ClsFeitRecord* f : feiten) {
        // These are the substituted dates, not the stored fields: an empty begin takes the end
        // date and an empty end takes today. voorsleutel looks them up by the same two functions.
        datums.push_back(begindatum(*f).waarde());
        datums.push_back(einddatum(*f).waarde());
    }
    const auto sleutel = [](uint32_t w) {
        ClsDatum d;
        d.zetWaarde(w);
        return ClsDatum::Volgordesleutel(d);
    };
    std::sort(datums.begin(), datums.end());
    datums.erase(std::unique(datums.begin(), datums.end()), datums.end());
    std::vector<std::pair<uint64_t, uint32_t>> opVolgorde;
    opVolgorde.reserve(datums.size());
    for (const uint32_t w : datums)
        opVolgorde.emplace_back(sleutel(w), w);
    std::sort(opVolgorde.begin(), opVolgorde.end());
    rangen->datums.reserve(opVolgorde.size());
    uint32_t rang = 0;
    for (size_t i = 0; i < opVolgorde.size(); ++i) {
        // Different packed values with the same order key share a rank and leave the decision to
        // the parts after them.
        if (i > 0 && opVolgorde[i - 1].first != opVolgorde[i].first)
            ++rang;
        rangen->datums.emplace(opVolgorde[i].second, rang);
    }
    // The smallest number of bits that can hold this many ranks, at least 1 and at most 32: 5
    // ranks need 3 bits, 1 rank still takes 1.
    const auto breedte = [](size_t aantal) {
        int bits = 1;
        while (bits < 32 && (uint64_t(1) << bits) < aantal)
            ++bits;
        return bits;
    };
    uint32_t hoogsteSoort = 0;
    for (const auto& [sleutel, r] : rangen->soortnamen)
        hoogsteSoort = std::max(hoogsteSoort, r);
    // Ranks count from 0, hence the +1: a highest rank of 5 means 6 values and 3 bits.
    rangen->soortBits = breedte(size_t(hoogsteSoort) + 1);
    rangen->datumBits = breedte(size_t(rang) + 1);
    uint32_t hoogsteTekst = 0;
    for (const auto& [sleutel, r] : rangen->teksten)
        hoogsteTekst = std::max(hoogsteTekst, r);
    rangen->tekstBits = breedte(size_t(hoogsteTekst) + 1);
    // A part that does not fit leaves it and what follows to the comparison.
    int bits = 1 + rangen->soortBits;
    // Nothing may follow a part that was left out, since a later part would then outvote it.
    // Without dates the texts and the Id therefore stay out as well. With 4 kind bits, 14 date
    // bits and 12 text bits the key grows from 5 to 33, 45 and 57; a third text would make 69, so
    // two texts go in and no Id.
    if (bits + 2 * rangen->datumBits > 64) {
        rangen->datumBits = 0;
    } else {
        bits += 2 * rangen->datumBits;
        const size_t meesteDelen = Tekstvelden().velden.size();
        while (rangen->tekstDelen < meesteDelen && bits + rangen->tekstBits <= 64) {
            bits += rangen->tekstBits;
            ++rangen->tekstDelen;
        }
        rangen->metId = rangen->tekstDelen == meesteDelen && bits + 32 <= 64;
    }
    // The ranks are replaced as a whole once complete; copies of the comparator that hold the
    // earlier set keep it unchanged.
    m_rangen = std::move(rangen);
}

uint64_t ClsFeitVergelijkRecord::voorsleutel(const ClsFeitRecord& f) const
{
    if (!m_rangen)
        return 0;
    const Rangen& r = *m_rangen;
    const auto rang = [](const auto& rangen, auto sleutel) -> uint64_t {
        const auto it = rangen.find(sleutel);
        return it == rangen.end() ? 0 : it->second;
    };
    uint64_t sleutel = f.Soort == ClsFeitRecord::Categorie ? 1 : 0;
    const auto soort = r.soortnamen.find(soortSleutel(f));
    // A fact outside the prepared set: it cannot be placed by ranks.
    if (soort == r.soortnamen.end())
        return 0;
    // Each part shifts the earlier ones up, so the first criterion ends in the highest bits. For a
    // kind that is no category, with kind rank 2 in 2 bits and date ranks 5 and 6 in 3 bits each,
    // the key goes 2, 21, 174.
    sleutel = (sleutel << r.soortBits) | soort->second;
    if (r.datumBits > 0) {
        sleutel = (sleutel << r.datumBits) | rang(r.datums, begindatum(f).waarde());
        sleutel = (sleutel << r.datumBits) | rang(r.datums, einddatum(f).waarde());
    }
    // The texts of one kind are the same fields, so a kind with fewer ends in zeros.
    const Tekstvelden t = tekstvelden(f.Soort);
    for (size_t i = 0; i < r.tekstDelen; ++i) {
        const uint64_t tekst = i < t.aantal ? rang(r.teksten, tekstSleutel(t.velden[i].tabel, f.*t.velden[i].veld)) : 0;
        sleutel = (sleutel << r.tekstBits) | tekst;
    }
    // The Id goes in only when all five texts did, because it may decide only after they tie.
    if (r.metId)
        sleutel = (sleutel << 32) | f.Id;
    return sleutel;
}

int ClsFeitVergelijkRecord::vergelijkSoortnaam(const ClsFeitRecord& a, const ClsFeitRecord& b) const
{
    // Neighbours in a list in order mostly share their kind and texts: no name is made and
    // no rank looked up then.
    if (soortSleutel(a) == soortSleutel(b))
        return 0;
    if (m_rangen) {
        if (const std::optional<int> r = vergelijkRang(m_rangen->soortnamen, soortSleutel(a), soortSleutel(b)))
            return *r;
    }
    // Two categories with different ids but the same name apart from case compare equal here and
    // are ordered by their dates next.
    return Nsstringtool::CompareStrings(a.SoortNaam(m_context), b.SoortNaam(m_context), Nsstringtool::IgnoreCase);
}

int ClsFeitVergelijkRecord::vergelijkTekst(Teksttabel tabel, uint32_t idA, uint32_t idB) const
{
    // Without a context there are no texts to read, so all texts tie and the Id decides after the
    // dates.
    if (m_context == nullptr || idA == idB)
        return 0;
    if (m_rangen) {
        if (const std::optional<int> r = vergelijkRang(m_rangen->teksten, tekstSleutel(tabel, idA), tekstSleutel(tabel, idB)))
            return *r;
    }
    return Nsstringtool::CompareLocale(m_context->geefTekst(tabel, idA, true), m_context->geefTekst(tabel, idB, true),
                                       Nsstringtool::IgnoreCase);
}

bool ClsFeitVergelijkRecord::operator()(const ClsFeitRecord& a, const ClsFeitRecord& b) const
{
    const bool aCategorie = a.Soort == ClsFeitRecord::Categorie;
    const bool bCategorie = b.Soort == ClsFeitRecord::Categorie;
    // When just one of the two is a category, a goes first exactly when b is that one.
    if (aCategorie != bCategorie)
        return bCategorie;

    int r = vergelijkSoortnaam(a, b);
    if (r != 0)
        return r < 0;

    r = ClsDatum::Vergelijk(begindatum(a), begindatum(b));
    if (r != 0)
        return r < 0;
    r = ClsDatum::Vergelijk(einddatum(a), einddatum(b));
    if (r != 0)
        return r < 0;

    // The value texts by a's kind, then the note and the source.
    const Tekstvelden t = tekstvelden(a.Soort);
    for (size_t i = 0; i < t.aantal; ++i) {
        r = vergelijkTekst(t.velden[i].tabel, a.*t.velden[i].veld, b.*t.velden[i].veld);
        if (r != 0)
            return r < 0;
    }
    // Facts with different Ids never tie, so equal content still has one fixed order; a fact
    // compared with itself gives false, as std::sort requires.
    return a.Id < b.Id;
}
