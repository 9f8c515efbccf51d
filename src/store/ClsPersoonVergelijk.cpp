/*
 * Orders two person records by a list of sort keys, with the id as the last word, and speeds up
 * large sorts by replacing text comparison with numbers. Before a sort, bereidVoor ranks the texts
 * that the keys need and settles how many leading keys fit in 64 bits; voorsleutel then packs
 * those keys for one person, so that most pairs can be told apart by one integer. Vergelijk walks
 * the whole key list, reading ranks where they exist and the texts themselves where they do not.
 * Link values take a separate path: neemOp stores them per person and the comparison looks them
 * up. Prefix, ranks and full comparison must give one and the same order, so a change to a key's
 * rule has to be made in each of them.
 */
#include "store/ClsPersoonVergelijk.h"

#include "util/Nsstringtool.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

// Ranks the texts of those ids (side by side) into perId, from 1 up: texts the comparison
// calls equal share a rank, so that they tie as before; 0 stays for an id not ranked.
void rangschik(std::vector<uint32_t>& perId, uint32_t& hoogste, const std::vector<int32_t>& ids,
               const std::vector<QString>& teksten)
{
    // The caller must have sized perId beyond the largest id. The highest rank is kept because its
    // bit width fixes the room that this key takes in the prefix.
    const std::vector<uint32_t> rangen = Nsstringtool::RankStrings(teksten, Nsstringtool::IgnoreCase);
    hoogste = 0;
    for (size_t k = 0; k < ids.size(); ++k) {
        perId[uint32_t(ids[k])] = rangen[k] + 1;
        hoogste = std::max(hoogste, rangen[k] + 1);
    }
}

constexpr uint32_t GeneratieLimiet = 4;

// Needs no more than operator<, and gives exactly -1, 0 or 1, so the result can be negated. For
// flags false sorts before true.
int Drieweg(auto a, auto b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The person with the bit set comes first.
int VergelijkOnderzoek(const ClsPersoonRecord& a, const ClsPersoonRecord& b)
{
    using P = ClsPersoonRecord;
    // The order of this list is the precedence: the first bit in which the two differ decides. A
    // person with CheckAnders1 alone comes before one with all the other marks but not that one.
    for (const P::Vlag bit : {P::CheckAnders1, P::CheckAnders2, P::CheckAnders3, P::CheckGeboorte, P::CheckRelatie,
                              P::CheckKinderen, P::CheckOverlijden}) {
        if (a.vlag(bit) != b.vlag(bit))
            return a.vlag(bit) ? -1 : 1;
    }
    return 0;
}

int VergelijkLaatsteWijziging(const ClsPersoonRecord& a, const ClsPersoonRecord& b)
{
    const auto datum = [](const ClsPersoonRecord& p) {
        return p.DatumRecordAangepast.isLeeg() ? p.DatumRecordGemaakt : p.DatumRecordAangepast;
    };
    const auto tijd = [](const ClsPersoonRecord& p) {
        return p.TijdstipRecordAangepast.waarde() != 0 ? p.TijdstipRecordAangepast : p.TijdstipRecordGemaakt;
    };
    // The time counts only between equal dates.
    const int r = ClsDatum::Vergelijk(datum(a), datum(b));
    return r != 0 ? r : ClsTijd::Vergelijk(tijd(a), tijd(b));
}

// A person without the mark Overleden comes first.
int VergelijkOverleden(const ClsPersoonRecord& a, const ClsPersoonRecord& b)
{
    return Drieweg(a.vlag(ClsPersoonRecord::Overleden), b.vlag(ClsPersoonRecord::Overleden));
}

// The text table and text id that a text key compares; false for other keys. Key 106 is
// left out: persons without a code are placed apart from the text order.
bool TekstVanSleutel(int32_t sleutel, const ClsPersoonRecord& p, Teksttabel& tabel, int32_t& id)
{
    switch (sleutel) {
    case ClsPersoonVergelijk::SleutelAchternaam:
        tabel = Teksttabel::Achternaam;
        id = p.AchternaamId;
        return true;
    case ClsPersoonVergelijk::SleutelGeboorteplaats:
        tabel = Teksttabel::Plaats;
        // The place of baptism stands in when the birth place id is 0. vergelijkSleutel applies
        // the same rule; if the two differed, the prefix would contradict the full comparison.
        id = p.PlaatsIdGeboorte != 0 ? p.PlaatsIdGeboorte : p.PlaatsIdDoop;
        return true;
    case ClsPersoonVergelijk::SleutelOverlijdensplaats:
        tabel = Teksttabel::Plaats;
        // Same arrangement for death, with the place of disposal as the substitute.
        id = p.PlaatsIdOverlijden != 0 ? p.PlaatsIdOverlijden : p.PlaatsIdLijkbezorging;
        return true;
    case ClsPersoonVergelijk::SleutelRoepnaam:
        // Shares its text table with SleutelVoornamen, so one rank table serves both keys and a
        // name used in both fields is ranked once.
        tabel = Teksttabel::Voornaam;
        id = p.RoepnaamId;
        return true;
    case ClsPersoonVergelijk::SleutelTussenvoegsel:
        tabel = Teksttabel::Tussenvoegsel;
        id = p.TussenvoegselId;
        return true;
    case ClsPersoonVergelijk::SleutelVoornamen:
        tabel = Teksttabel::Voornaam;
        id = p.VoornaamId;
        return true;
    default:
        // In bereidVoor this answer also ends the prefix at that key.
        return false;
    }
}

} // namespace

// The key list and the context are kept as pointers, so both must outlive the comparator, and the
// list must not change between bereidVoor and the sort. A richting of 1 is ascending, any other
// value descending. The link map exists from the start because neemOp and koppelwaarden
// dereference it without a test.
ClsPersoonVergelijk::ClsPersoonVergelijk(const std::vector<int32_t>* sleutels, int32_t richting,
                                         const ClsStamboomContext* context)
    : m_sleutels(sleutels), m_richting(richting), m_context(context),
      m_koppelwaarden(std::make_shared<Koppelwaardenkaart>())
{
}

bool ClsPersoonVergelijk::heeftSleutel(int32_t sleutel) const
{
    return m_sleutels != nullptr && std::find(m_sleutels->begin(), m_sleutels->end(), sleutel) != m_sleutels->end();
}

// Takes the link values of one person out of the tree once, so that a sort does not walk the links
// at every comparison. Call it before the person is compared on that key, and again when its links
// change: a second call overwrites the entry. Without the key in the list it costs nothing but the
// search for it.
void ClsPersoonVergelijk::neemOp(const ClsPersoonRecord& persoon)
{
    if (m_context == nullptr || !heeftSleutel(SleutelKoppelingenGeneraties))
        return;
    Koppelwaarden w;
    w.heeftKoppelingen = m_context->heeftKoppelingen(persoon.Id);
    w.voorgeslacht = m_context->aantalGeneratiesVoorgeslacht(persoon.Id, GeneratieLimiet);
    w.nageslacht = m_context->aantalGeneratiesNageslacht(persoon.Id, GeneratieLimiet);
    (*m_koppelwaarden)[persoon.Id] = w;
}

// Works in four steps: collect the text ids per key, rank the texts per table, rank the initials
// if a key asks for them, and lay out the prefix. Without a context, a key list or persons it
// returns early and leaves earlier ranks as they were.
void ClsPersoonVergelijk::bereidVoor(const std::vector<const ClsPersoonRecord*>& personen)
{
    // Tables are addressed by their enum value, and the loop over t turns each index back into a
    // Teksttabel. Plaats must therefore remain the last one that is ranked.
    static_assert(size_t(Teksttabel::Plaats) + 1 == AantalRangtabellen);
    if (m_context == nullptr || m_sleutels == nullptr || personen.empty())
        return;
    // The keys before the id decide; none after it is ever read.
    std::vector<int32_t> sleutels;
    for (const int32_t sleutel : *m_sleutels) {
        if (sleutel == SleutelInternNummer)
            break;
        sleutels.push_back(sleutel);
    }
    // The text ids of every text key, per person, in one pass over the persons: their records
    // lie anywhere in memory, and each table below reads its keys' ids more than once.
    struct Sleutelids {
        int32_t sleutel;
        size_t tabel;
        std::vector<int32_t> ids;
    };
    std::vector<Sleutelids> tekstsleutels;
    for (const int32_t sleutel : sleutels) {
        Teksttabel tabel{};
        int32_t id = 0;
        // The first person serves only to ask which table the key reads; its id is not used.
        if (TekstVanSleutel(sleutel, *personen.front(), tabel, id) && size_t(tabel) < AantalRangtabellen)
            tekstsleutels.push_back({sleutel, size_t(tabel), {}});
    }
    for (Sleutelids& s : tekstsleutels)
        s.ids.reserve(personen.size());
    for (const ClsPersoonRecord* p : personen) {
        for (Sleutelids& s : tekstsleutels) {
            Teksttabel tabel{};
            int32_t id = 0;
            TekstVanSleutel(s.sleutel, *p, tabel, id);
            s.ids.push_back(id);
        }
    }
    auto rangen = std::make_shared<Rangen>();
    // Keys that read the same table are pooled here, since their ranks must be comparable within
    // one table.
    for (size_t t = 0; t < AantalRangtabellen; ++t) {
        std::vector<int32_t> ids;
        uint64_t hoogsteId = 0;
        bool gebruikt = false;
        for (const Sleutelids& s : tekstsleutels) {
            if (s.tabel != t)
                continue;
            gebruikt = true;
            // A negative id becomes at least 2^31 through the cast, so it raises the maximum
            // instead of hiding below it. With 1000 persons the limit below is 4000 + 1048576 =
            // 1052576, and such a table is left unranked.
            for (const int32_t id : s.ids)
                hoogsteId = std::max<uint64_t>(hoogsteId, uint32_t(id));
        }
        // Ids far beyond what the persons can use (a damaged record) keep the collator.
        if (!gebruikt || hoogsteId > 4 * uint64_t(personen.size()) + (uint64_t(1) << 20))
            continue;
        Rangtabel& rangtabel = rangen->tabellen[t];
        // Marks an id as already listed, so a surname shared by 500 persons is fetched and ranked
        // once. Every mark is replaced by a real rank in rangschik, because exactly the marked ids
        // are in the list. Id 0 takes part like the others, which gives persons without a text a
        // rank too.
        constexpr uint32_t Gezien = UINT32_MAX;
        rangtabel.perId.assign(size_t(hoogsteId) + 1, 0);
        for (const Sleutelids& s : tekstsleutels) {
            if (s.tabel != t)
                continue;
            for (const int32_t id : s.ids) {
                if (rangtabel.perId[uint32_t(id)] == 0) {
                    rangtabel.perId[uint32_t(id)] = Gezien;
                    ids.push_back(id);
                }
            }
        }
        std::vector<QString> teksten;
        teksten.reserve(ids.size());
        // Fetched with the same arguments as in vergelijkTekst, so that ranks and direct
        // comparison judge the same texts.
        for (const int32_t id : ids)
            teksten.push_back(m_context->geefTekst(Teksttabel(t), uint32_t(id), true));
        rangschik(rangtabel.perId, rangtabel.hoogste, ids, teksten);
    }
    // Initials have ranks of their own because they are derived from the name texts. They do not
    // enter the prefix: TekstVanSleutel does not know this key.
    if (std::find(sleutels.begin(), sleutels.end(), SleutelVoorletters) != sleutels.end())
        rangschikVoorletters(*rangen, personen);
    uint32_t bitsTotaal = 0;
    size_t genomen = 0;
    // The prefix has to stop at the first key it cannot hold, because a later key may speak only
    // when all earlier ones tie. With surname, sex and first names as keys, it holds the surname
    // alone.
    for (const int32_t sleutel : sleutels) {
        Teksttabel tabel{};
        int32_t id = 0;
        // A highest rank of 0 means that the table was not ranked; a ranked one has at least rank
        // 1.
        if (!TekstVanSleutel(sleutel, *personen.front(), tabel, id) || rangen->tabellen[size_t(tabel)].hoogste == 0)
            break;
        // Key 77 decides ties of the place by the mark Overleden: one bit more.
        const uint32_t bits = uint32_t(std::bit_width(rangen->tabellen[size_t(tabel)].hoogste))
                              + (sleutel == SleutelOverlijdensplaats ? 1 : 0);
        // Highest ranks of 1000 and 5000 take 10 and 13 bits, 23 together. A key that would pass
        // 64 bits is left out with everything behind it, and Vergelijk decides those.
        if (bitsTotaal + bits > 64)
            break;
        bitsTotaal += bits;
        rangen->voorsleutel.push_back({sleutel, bits});
        ++genomen;
    }
    // When the prefix holds every key before the id, the id decides next: with it the
    // prefix decides every comparison of two persons.
    if (genomen == sleutels.size()) {
        uint32_t hoogsteId = 0;
        for (const ClsPersoonRecord* p : personen)
            hoogsteId = std::max(hoogsteId, p->Id);
        // A highest id of 70000 takes 17 bits. When the id does not fit, idBits keeps its initial
        // value and ties in the prefix remain for Vergelijk. If the id is the first key, the
        // prefix consists of the id alone.
        const uint32_t bits = uint32_t(std::bit_width(hoogsteId));
        if (bitsTotaal + bits <= 64)
            rangen->idBits = bits;
    }
    // The ranks are put in place only when complete, replacing those of an earlier preparation.
    m_rangen = std::move(rangen);
}

void ClsPersoonVergelijk::rangschikVoorletters(Rangen& rangen, const std::vector<const ClsPersoonRecord*>& personen) const
{
    uint64_t hoogsteId = 0;
    for (const ClsPersoonRecord* p : personen)
        hoogsteId = std::max<uint64_t>({hoogsteId, uint32_t(p->VoornaamId), uint32_t(p->RoepnaamId)});
    // The same limit as for the text tables. Returning here leaves the highest rank at 0, at which
    // vergelijkSleutel builds the initials from the texts at each comparison.
    if (hoogsteId > 4 * uint64_t(personen.size()) + (uint64_t(1) << 20))
        return;
    // The initials of each first-name text once, ranked as the comparison orders them.
    std::vector<uint8_t> gezien(size_t(hoogsteId) + 1, 0);
    std::vector<int32_t> ids;
    for (const ClsPersoonRecord* p : personen) {
        // Both fields point into the first-name table, so one set of marks covers them and each id
        // is listed once.
        for (const int32_t id : {p->VoornaamId, p->RoepnaamId}) {
            if (gezien[uint32_t(id)] == 0) {
                gezien[uint32_t(id)] = 1;
                ids.push_back(id);
            }
        }
    }
    // 1 stands for a name without text; the comparison then turns to RoepnaamId.
    rangen.voornaamLeeg.assign(size_t(hoogsteId) + 1, 1);
    std::vector<QString> initialen;
    initialen.reserve(ids.size());
    for (const int32_t id : ids) {
        // Emptiness is judged after TextToHtml but before NormalizeName, just as in the text path
        // of vergelijkSleutel. Testing at another stage could make the two paths choose different
        // names.
        const QString naam = Nsstringtool::TextToHtml(m_context->geefTekst(Teksttabel::Voornaam, uint32_t(id), false));
        rangen.voornaamLeeg[uint32_t(id)] = naam.isEmpty() ? 1 : 0;
        initialen.push_back(Nsstringtool::NormalizeName(naam));
    }
    Rangtabel& tabel = rangen.voorletters;
    tabel.perId.assign(size_t(hoogsteId) + 1, 0);
    rangschik(tabel.perId, tabel.hoogste, ids, initialen);
}

// Shifts the keys together with the most important one in the highest bits, so that comparing the
// numbers compares the keys in order. Ranks 5 and 3 with a second width of 13 bits give 5 * 8192 +
// 3 = 40963. Before any preparation every person gets 0, which decides nothing.
uint64_t ClsPersoonVergelijk::voorsleutel(const ClsPersoonRecord& persoon) const
{
    if (!m_rangen)
        return 0;
    uint64_t sleutel = 0;
    for (const Rangen::Deel& deel : m_rangen->voorsleutel) {
        Teksttabel tabel{};
        int32_t id = 0;
        TekstVanSleutel(deel.sleutel, persoon, tabel, id);
        const uint64_t rang = m_rangen->tabellen[size_t(tabel)].rang(id);
        // The width of this key includes the bit for the mark, so the rank moves in with one bit
        // less and the mark follows as the lowest. Rank 6 gives 12 without Overleden and 13 with
        // it, both below the 14 of rank 7.
        if (deel.sleutel == SleutelOverlijdensplaats)
            sleutel = (((sleutel << (deel.bits - 1)) | rang) << 1) | (persoon.vlag(ClsPersoonRecord::Overleden) ? 1 : 0);
        else
            sleutel = (sleutel << deel.bits) | rang;
    }
    // An id above the prepared ones (a person added since) takes the prefix of the last.
    if (m_rangen->idBits != 0)
        sleutel = (sleutel << m_rangen->idBits) | std::min<uint64_t>(persoon.Id, (uint64_t(1) << m_rangen->idBits) - 1);
    // Descending reverses every key, and so the whole prefix.
    return m_richting == 1 ? sleutel : ~sleutel;
}

// The comparator's own map goes first, so values taken by neemOp take precedence over shared ones.
// A person in neither map gets the default values.
ClsPersoonVergelijk::Koppelwaarden ClsPersoonVergelijk::koppelwaarden(uint32_t persoonId) const
{
    if (const auto it = m_koppelwaarden->find(persoonId); it != m_koppelwaarden->end())
        return it->second;
    if (m_gedeeldeKoppelwaarden)
        if (const auto it = m_gedeeldeKoppelwaarden->find(persoonId); it != m_gedeeldeKoppelwaarden->end())
            return it->second;
    return Koppelwaarden();
}

// Hands the collected values over as read-only and starts a new empty map. The new map is needed
// because the moved pointer is null, and the next neemOp or lookup would dereference it.
std::shared_ptr<const ClsPersoonVergelijk::Koppelwaardenkaart> ClsPersoonVergelijk::geefKoppelwaardenAf()
{
    std::shared_ptr<const Koppelwaardenkaart> kaart = std::move(m_koppelwaarden);
    m_koppelwaarden = std::make_shared<Koppelwaardenkaart>();
    return kaart;
}

int ClsPersoonVergelijk::vergelijkTekst(Teksttabel tabel, int32_t idA, int32_t idB) const
{
    // One text: equal without reading it (a surname shared by many meets itself at most
    // steps of a search).
    if (m_context == nullptr || idA == idB)
        return 0;
    // Ranks decide only when both ids have one. The index test keeps a table outside the ranked
    // range away from the array.
    if (m_rangen && size_t(tabel) < AantalRangtabellen) {
        const Rangtabel& rangtabel = m_rangen->tabellen[size_t(tabel)];
        const uint32_t a = rangtabel.rang(idA);
        const uint32_t b = rangtabel.rang(idB);
        if (a != 0 && b != 0)
            return Drieweg(a, b);
    }
    return Nsstringtool::CompareLocale(m_context->geefTekst(tabel, uint32_t(idA), true),
                                       m_context->geefTekst(tabel, uint32_t(idB), true), Nsstringtool::IgnoreCase);
}

// Compares on one key, ascending; Vergelijk applies the direction. Only the sign of the result has
// meaning, and 0 passes the decision to the next key, also for an unknown key. eersteSleutel
// matters to SleutelCode alone.
int ClsPersoonVergelijk::vergelijkSleutel(int32_t sleutel, bool eersteSleutel, const ClsPersoonRecord& a,
                                          const ClsPersoonRecord& b) const
{
    switch (sleutel) {
    case SleutelOnderzoek:
        return VergelijkOnderzoek(a, b);
    case SleutelLaatsteWijziging:
        return VergelijkLaatsteWijziging(a, b);
    case SleutelKoppelingenGeneraties: {
        const Koppelwaarden x = koppelwaarden(a.Id);
        const Koppelwaarden y = koppelwaarden(b.Id);
        // Persons without links come first, then those with fewer generations of ancestors, then
        // those with fewer generations of descendants.
        if (x.heeftKoppelingen != y.heeftKoppelingen)
            return x.heeftKoppelingen ? 1 : -1;
        if (x.voorgeslacht != y.voorgeslacht)
            return Drieweg(x.voorgeslacht, y.voorgeslacht);
        return Drieweg(x.nageslacht, y.nageslacht);
    }
    case SleutelVoorletters: {
        if (m_context == nullptr)
            return 0;
        if (m_rangen && m_rangen->voorletters.hoogste != 0) {
            // The ranks of the prepared sort; a person added since is compared by its texts.
            const auto& leeg = m_rangen->voornaamLeeg;
            const auto rang = [&](const ClsPersoonRecord& p) {
                const uint32_t v = uint32_t(p.VoornaamId);
                // The bound matters for a name id above the prepared ones, which has no entry in
                // this list.
                const bool voornaam = v < leeg.size() && leeg[v] == 0;
                return m_rangen->voorletters.rang(voornaam ? p.VoornaamId : p.RoepnaamId);
            };
            const uint32_t ra = rang(a);
            const uint32_t rb = rang(b);
            if (ra != 0 && rb != 0)
                return Drieweg(ra, rb);
        }
        const auto voorletters = [this](const ClsPersoonRecord& p) {
            QString naam = Nsstringtool::TextToHtml(m_context->geefTekst(Teksttabel::Voornaam, uint32_t(p.VoornaamId), false));
            if (naam.isEmpty())
                naam = Nsstringtool::TextToHtml(m_context->geefTekst(Teksttabel::Voornaam, uint32_t(p.RoepnaamId), false));
            return Nsstringtool::NormalizeName(naam);
        };
        return Nsstringtool::CompareLocale(voorletters(a), voorletters(b), Nsstringtool::IgnoreCase);
    }
    case SleutelAchternaam:
        return vergelijkTekst(Teksttabel::Achternaam, a.AchternaamId, b.AchternaamId);
    case SleutelGeboorte: {
        const int r = ClsDatum::Vergelijk(a.eersteDatum(), b.eersteDatum());
        return r != 0 ? r : ClsTijd::Vergelijk(a.TijdstipGeboorte, b.TijdstipGeboorte);
    }
    case SleutelGeboorteplaats: {
        const auto plaats = [](const ClsPersoonRecord& p) {
            return p.PlaatsIdGeboorte != 0 ? p.PlaatsIdGeboorte : p.PlaatsIdDoop;
        };
        return vergelijkTekst(Teksttabel::Plaats, plaats(a), plaats(b));
    }
    case SleutelGeslacht:
        return Drieweg(a.Geslacht, b.Geslacht);
    case SleutelOverlijden: {
        const int r = ClsDatum::Vergelijk(a.tweedeDatum(), b.tweedeDatum());
        return r != 0 ? r : VergelijkOverleden(a, b);
    }
    case SleutelOverlijdensplaats: {
        const auto plaats = [](const ClsPersoonRecord& p) {
            return p.PlaatsIdOverlijden != 0 ? p.PlaatsIdOverlijden : p.PlaatsIdLijkbezorging;
        };
        // Place first, then the mark: voorsleutel packs these two in the same order.
        const int r = vergelijkTekst(Teksttabel::Plaats, plaats(a), plaats(b));
        return r != 0 ? r : VergelijkOverleden(a, b);
    }
    case SleutelRoepnaam:
        return vergelijkTekst(Teksttabel::Voornaam, a.RoepnaamId, b.RoepnaamId);
    case SleutelTussenvoegsel:
        return vergelijkTekst(Teksttabel::Tussenvoegsel, a.TussenvoegselId, b.TussenvoegselId);
    case SleutelVoornamen:
        return vergelijkTekst(Teksttabel::Voornaam, a.VoornaamId, b.VoornaamId);
    case SleutelCode:
        if (a.CodeId == 0 && b.CodeId == 0)
            return 0;
        if (a.CodeId == 0 || b.CodeId == 0) {
            // Leading the list, coded persons come first; behind another key the uncoded do.
            const int zonderCodeEerst = a.CodeId == 0 ? -1 : 1;
            // If a has no code and b has one, the result is 1 as the first key, so a goes behind
            // b, and -1 as a later key.
            return eersteSleutel ? -zonderCodeEerst : zonderCodeEerst;
        }
        return vergelijkTekst(Teksttabel::Code, a.CodeId, b.CodeId);
    case SleutelOnlineMatches:
        return Drieweg(a.MyHeritageMatches, b.MyHeritageMatches);
    default:
        return 0;
    }
}

// The first key that differs decides, and keys behind SleutelInternNummer are not reached. The
// result is 0 only for equal ids, so different persons have a fixed order even when all their keys
// tie.
int16_t ClsPersoonVergelijk::Vergelijk(const ClsPersoonRecord& a, const ClsPersoonRecord& b) const
{
    // Descending negates every result, the id included, which matches the inverted prefix of
    // voorsleutel.
    const auto gericht = [this](int r) { return int16_t(m_richting == 1 ? r : -r); };
    if (m_sleutels != nullptr) {
        bool eerste = true;
        for (const int32_t sleutel : *m_sleutels) {
            if (sleutel == SleutelInternNummer) {
                if (a.Id == b.Id)
                    return 0;
                return gericht(a.Id < b.Id ? -1 : 1);
            }
            const int r = vergelijkSleutel(sleutel, eerste, a, b);
            // Cleared after the first key even when that key tied, since the flag is about the
            // place in the list.
            eerste = false;
            // Reduced to -1 or 1 before the narrowing to 16 bits: a text comparison result such as
            // 65536 would otherwise become 0 and count as a tie.
            if (r != 0)
                return gericht(r < 0 ? -1 : 1);
        }
    }
    // Reached without a key list, or when the list does not contain the id key.
    return gericht(Drieweg(a.Id, b.Id));
}
