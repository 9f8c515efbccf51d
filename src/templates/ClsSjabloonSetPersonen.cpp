/*
 * Orders person records by up to three keys with the identity as the last tie-break, along two
 * routes that must give one order. Outside a sort, Vergelijk reads the dates and texts of both
 * records anew. For a sort, bereidSorteringVoor turns key values into integer ranks and stores the
 * identities; sorteerOpSleutels then sorts small integer items or declines, and vergelijkOp
 * compares element positions by the same ranks. sorteringKlaar drops ranks and identities again. A
 * key added to vergelijkSleutel therefore needs a matching branch in rangschik.
 */
#include "templates/ClsSjabloonSetPersonen.h"

#include "settings/Nsinstellingen.h"
#include "store/ClsStamboomContext.h"
#include "util/Materiaalpaden.h"
#include "util/NsParallel.h"
#include "util/Nsstringtool.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace {

namespace Sleutel {
constexpr int32_t Surn = 3;
constexpr int32_t Buriplac = 10;
constexpr int32_t Baptdate = 17;
constexpr int32_t Baptplac = 18;
constexpr int32_t Birtdate = 35;
constexpr int32_t Birtplac = 38;
constexpr int32_t Deatdate = 75;
constexpr int32_t Deatplac = 77;
constexpr int32_t Relastar = 89;
constexpr int32_t Namenick = 96;
constexpr int32_t Namepref = 104;
constexpr int32_t Namefirs = 105;
constexpr int32_t Code = 106;
constexpr int32_t Codeinte = 179;
constexpr int32_t Descgene = 243;
constexpr int32_t Descbran = 244;
constexpr int32_t Namesort = 471;
}

// Where a text key's text lives.
struct Tekstbron {
    Teksttabel tabel;
    // Passed on to geefTekst. Surn and Namesort take the same table and the same id, so this flag
    // is what sets their texts apart.
    bool volgLink;
};

// Doubles as the test for a text key: vergelijkSleutel and rangschik take nullopt to mean a date,
// a number, a numbering or an unknown key.
std::optional<Tekstbron> tekstbron(int32_t sleutel)
{
    switch (sleutel) {
    case Sleutel::Surn: return Tekstbron{Teksttabel::Achternaam, false};
    case Sleutel::Namesort: return Tekstbron{Teksttabel::Achternaam, true};
    case Sleutel::Namepref: return Tekstbron{Teksttabel::Tussenvoegsel, false};
    case Sleutel::Namefirs:
    case Sleutel::Namenick: return Tekstbron{Teksttabel::Voornaam, false};
    case Sleutel::Code: return Tekstbron{Teksttabel::Code, true};
    case Sleutel::Birtplac:
    case Sleutel::Baptplac:
    case Sleutel::Deatplac:
    case Sleutel::Buriplac: return Tekstbron{Teksttabel::Plaats, false};
    default: return std::nullopt;
    }
}

uint32_t tekstId(const ClsPersoonRecord& p, int32_t sleutel)
{
    int32_t id = 0;
    switch (sleutel) {
    case Sleutel::Surn:
    case Sleutel::Namesort: id = p.AchternaamId; break;
    case Sleutel::Namepref: id = p.TussenvoegselId; break;
    // Without a VoornaamId the RoepnaamId stands in; both are looked up in the Voornaam table.
    case Sleutel::Namefirs: id = p.VoornaamId != 0 ? p.VoornaamId : p.RoepnaamId; break;
    case Sleutel::Namenick: id = p.RoepnaamId; break;
    case Sleutel::Code: id = p.CodeId; break;
    case Sleutel::Birtplac: id = p.PlaatsIdGeboorte; break;
    case Sleutel::Baptplac: id = p.PlaatsIdDoop; break;
    case Sleutel::Deatplac: id = p.PlaatsIdOverlijden; break;
    case Sleutel::Buriplac: id = p.PlaatsIdLijkbezorging; break;
    default: break;
    }
    return static_cast<uint32_t>(id);
}

int vergelijkDatum(ClsDatum a, ClsDatum b)
{
    if (DatumVergelijkGroter(a, b))
        return 1;
    return ClsDatum::Kleiner(a, b) ? -1 : 0;
}

int vergelijkTekst(const QString& a, const QString& b)
{
    // An empty text comes before a filled one and two empty ones tie: "" against "Jan" gives 0 - 1
    // = -1.
    if (a.isEmpty() || b.isEmpty())
        return int(!a.isEmpty()) - int(!b.isEmpty());
    return Nsstringtool::CompareStrings(a, b, Nsstringtool::IgnoreCase);
}

template <class T>
int drieweg(T a, T b)
{
    return (a > b) - (a < b);
}

// Ranks from (key, element) pairs: equal keys equal ranks, in the keys' order.
void rangschikSleutels(std::vector<std::pair<uint64_t, uint32_t>>& sleutels, std::vector<uint32_t>& rang)
{
    NsParallel::Sorteer(sleutels, [](const auto& a, const auto& b) { return a.first < b.first; }, size_t(1) << 15);
    // rang must already have a place for each element, as it is written by index. The rank grows
    // at a new key, not at each element: keys 5, 5, 9 get ranks 0, 0, 1.
    uint32_t r = 0;
    for (size_t i = 0; i < sleutels.size(); ++i) {
        if (i > 0 && sleutels[i - 1].first != sleutels[i].first)
            ++r;
        rang[sleutels[i].second] = r;
    }
}

}

// The preference is read once, here. A later change of it does not reach this set;
// ZetGeheimeTekstTonen does.
ClsSjabloonSetPersonen::ClsSjabloonSetPersonen(bool uniek, const ClsStamboomContext* teksten)
    : ClsSjabloonSet(SoortPersonen, uniek), m_teksten(teksten),
      m_geheimeTekst(Nsinstellingen::PreferencesReportText.PublishSecretText)
{
}

// Without a context every text key gives an empty text, so persons tie on it and the next key or
// the identity decides.
QString ClsSjabloonSetPersonen::SleutelTekst(const ClsSjabloonPersoonData& element, int32_t sleutel) const
{
    const auto bron = tekstbron(sleutel);
    if (!bron || !m_teksten)
        return QString();
    const QString tekst = m_teksten->geefTekst(bron->tabel, tekstId(element.persoon, sleutel), bron->volgLink);
    if (tekst.isEmpty())
        return tekst;
    return ExpandMaterialPath(tekst, m_geheimeTekst ? 1 : 0, true, MateriaalMappen{});
}

// Builds the numbering as a text for ordinal comparison. A filled KwartierNummer takes precedence
// over generation and slots. Otherwise generation 2 with slots 1 and 12 gives "002.01.12"; the
// first slot that is 0 ends the row.
QString ClsSjabloonSetPersonen::SorteerSleutelTekst(const ClsSjabloonPersoonData& e)
{
    // The spaces in front make a shorter number sort first; without them "10" would come before
    // "9".
    if (const QString& kwartier = e.KwartierNummer(); !kwartier.isEmpty())
        return kwartier.size() >= 40 ? kwartier : QString(40 - kwartier.size(), u' ') + kwartier;
    // "%03d" of the generation, then ".%02u" per slot, without a printf per number.
    QString tekst;
    tekst.reserve(4 + 3 * 12);
    auto getal = [&tekst](int64_t waarde, int breedte) {
        // The minus sign takes one place of the width, so -5 at width 3 becomes "-05".
        if (waarde < 0) {
            tekst += u'-';
            waarde = -waarde;
            --breedte;
        }
        char16_t cijfers[24];
        int n = 0;
        // Digits come out lowest first and are written back to front below. The test at the end
        // gives 0 its one digit.
        do {
            cijfers[n++] = static_cast<char16_t>(u'0' + waarde % 10);
            waarde /= 10;
        } while (waarde > 0);
        for (int i = n; i < breedte; ++i)
            tekst += u'0';
        while (n > 0)
            tekst += QChar(cijfers[--n]);
    };
    getal(e.generatie, 3);
    for (int32_t i = 0; i < e.aantalVakken && e.Vak(i) != 0; ++i) {
        tekst += u'.';
        getal(e.Vak(i), 2);
    }
    return tekst;
}

// Drops the three generation digits and the point, so "002.01.12" becomes "01.12" and branches
// compare across generations. A text without slots, such as "002", becomes empty and sorts first.
QString ClsSjabloonSetPersonen::TakSleutelTekst(const ClsSjabloonPersoonData& e)
{
    const QString tekst = SorteerSleutelTekst(e);
    return tekst.size() <= 4 ? QString() : tekst.mid(4);
}

// ia and ib are element positions that give access to the ranks of a running sort. With -1, or
// without ranks for this position, the key is worked out from the two records themselves.
int ClsSjabloonSetPersonen::vergelijkSleutel(const ClsSjabloonPersoonData& a, const ClsSjabloonPersoonData& b,
                                             int32_t sleutel, int positie, int64_t ia, int64_t ib) const
{
    int c = 0;
    const std::vector<uint32_t>& rang = m_rang[static_cast<size_t>(positie - 1)];
    if (ia >= 0 && ib >= 0 && !rang.empty()) {
        c = drieweg(rang[static_cast<size_t>(ia)], rang[static_cast<size_t>(ib)]);
    } else if (tekstbron(sleutel)) {
        c = vergelijkTekst(SleutelTekst(a, sleutel), SleutelTekst(b, sleutel));
    } else {
        switch (sleutel) {
        case Sleutel::Birtdate:
            c = vergelijkDatum(a.persoon->eersteDatum(), b.persoon->eersteDatum());
            // Equal birth dates are split by the time of birth; rangschik packs the same pair into
            // one number.
            if (c == 0)
                c = drieweg(ClsTijd::Vergelijk(a.persoon->TijdstipGeboorte, b.persoon->TijdstipGeboorte), 0);
            break;
        case Sleutel::Baptdate:
            c = vergelijkDatum(a.persoon->doopOfGeboorteDatum(), b.persoon->doopOfGeboorteDatum());
            break;
        case Sleutel::Deatdate: c = vergelijkDatum(a.persoon->tweedeDatum(), b.persoon->tweedeDatum()); break;
        case Sleutel::Relastar:
            c = vergelijkDatum(ClsDatum(a.Verband().relatieStartdatum, true), ClsDatum(b.Verband().relatieStartdatum, true));
            break;
        case Sleutel::Codeinte: c = drieweg(a.persoon.Id(), b.persoon.Id()); break;
        case Sleutel::Descgene:
            c = drieweg(QStringView(SorteerSleutelTekst(a)).compare(QStringView(SorteerSleutelTekst(b))), 0);
            break;
        case Sleutel::Descbran:
            c = drieweg(QStringView(TakSleutelTekst(a)).compare(QStringView(TakSleutelTekst(b))), 0);
            break;
        default: return 0;
        }
    }
    return isOmgekeerd(positie) ? -c : c;
}

int ClsSjabloonSetPersonen::VergelijkOpSleutel(const ClsSjabloonPersoonData& a, const ClsSjabloonPersoonData& b,
                                               int32_t sleutel, int positie) const
{
    return vergelijkSleutel(a, b, sleutel, positie, -1, -1);
}

int ClsSjabloonSetPersonen::vergelijk(const ClsSjabloonPersoonData& a, const ClsSjabloonPersoonData& b, int64_t ia,
                                      int64_t ib) const
{
    const uint32_t ida = identiteit(a);
    const uint32_t idb = identiteit(b);
    // One identity is equal to itself whatever the keys say, even if two records of it hold
    // different values.
    if (ida == idb)
        return 0;
    int r = vergelijkSleutel(a, b, m_huidigeVolgorde, 1, ia, ib);
    // The second and third key refine the first sort key alone. Under another order a tie goes
    // straight to the identity.
    if (r == 0 && m_huidigeVolgorde == m_sleutel1 && m_sleutel2 != 0) {
        r = vergelijkSleutel(a, b, m_sleutel2, 2, ia, ib);
        if (r == 0 && m_sleutel3 != 0)
            r = vergelijkSleutel(a, b, m_sleutel3, 3, ia, ib);
    }
    // The identity stays ascending even where keys are reversed. Equal identities have returned
    // above, so this never gives 0.
    return r != 0 ? r : drieweg(ida, idb);
}

int ClsSjabloonSetPersonen::Vergelijk(const ClsSjabloonPersoonData& a, const ClsSjabloonPersoonData& b) const
{
    return vergelijk(a, b, -1, -1);
}

// a and b are current positions in m_elementen. Once the identities are prepared, ranks and
// identities decide without reading a record.
int ClsSjabloonSetPersonen::vergelijkOp(uint32_t a, uint32_t b) const
{
    if (m_identiteiten.empty())
        return vergelijk(*m_elementen[a], *m_elementen[b], a, b);
    const uint32_t ida = m_identiteiten[a];
    const uint32_t idb = m_identiteiten[b];
    if (ida == idb)
        return 0;
    for (int positie = 1; positie <= 3; ++positie) {
        const std::vector<uint32_t>& rang = m_rang[static_cast<size_t>(positie - 1)];
        // An empty list means that no key was prepared from this position on, which leaves the
        // identity to decide.
        if (rang.empty())
            break;
        const int c = drieweg(rang[a], rang[b]);
        if (c != 0)
            return isOmgekeerd(positie) ? -c : c;
    }
    return drieweg(ida, idb);
}

// Must accompany each swap of two elements: ranks and identities are found by position, and
// vergelijkOp would otherwise compare the values of another element.
void ClsSjabloonSetPersonen::wisselExtra(uint32_t a, uint32_t b)
{
    for (auto& rang : m_rang)
        if (!rang.empty())
            std::swap(rang[a], rang[b]);
    if (!m_identiteiten.empty())
        std::swap(m_identiteiten[a], m_identiteiten[b]);
}

// Fills the ranks of one position along one of three routes: numbers for dates and ids, sorted
// texts for the numbering, and shared texts by id for the text keys. The ranks must follow the
// order of vergelijkSleutel, ties included, or a sort and Vergelijk would disagree. Reversal is
// left to the code that reads the ranks.
void ClsSjabloonSetPersonen::rangschik(int positie, int32_t sleutel)
{
    std::vector<uint32_t>& rang = m_rang[static_cast<size_t>(positie - 1)];
    rang.clear();
    const bool nummering = sleutel == Sleutel::Descgene || sleutel == Sleutel::Descbran;
    const size_t n = m_elementen.size();
    if (!tekstbron(sleutel) && !nummering) {
        // An unknown key keeps these zeros: the elements tie, yet the list is not empty, so
        // vergelijkOp still goes on to the next position.
        rang.assign(n, 0);
        // Ids are numbers already and serve as ranks; gaps between them do no harm, since ranks
        // are just compared.
        if (sleutel == Sleutel::Codeinte) {
            for (size_t i = 0; i < n; ++i)
                rang[i] = m_elementen[i]->persoon.Id();
            return;
        }
        const bool metTijd = sleutel == Sleutel::Birtdate;
        if (!metTijd && sleutel != Sleutel::Baptdate && sleutel != Sleutel::Deatdate && sleutel != Sleutel::Relastar)
            return;
        // Each date taken out once as one number in the date order, the birth time below it,
        // so the ranking sorts numbers and reads no record again.
        constexpr int TijdBits = 27;   // hours, minutes, seconds, hundredths: ClsTijd::Vergelijk's order
        std::vector<std::pair<uint64_t, uint32_t>> sleutels(n);
        for (size_t i = 0; i < n; ++i) {
            const ClsSjabloonPersoonData& e = *m_elementen[i];
            ClsDatum datum;
            uint32_t tijd = 0;
            switch (sleutel) {
            case Sleutel::Birtdate:
                datum = e.persoon->eersteDatum();
                // The mask holds the time within the low 27 bits, out of reach of the date above
                // it: the date decides first and the time splits equal dates.
                tijd = e.persoon->TijdstipGeboorte.waarde() & ((uint32_t(1) << TijdBits) - 1);
                break;
            case Sleutel::Baptdate: datum = e.persoon->doopOfGeboorteDatum(); break;
            case Sleutel::Deatdate: datum = e.persoon->tweedeDatum(); break;
            default: datum = ClsDatum(e.Verband().relatieStartdatum, true); break;
            }
            sleutels[i] = {uint64_t(ClsDatum::KorteVolgordesleutel(datum)) << TijdBits | tijd, uint32_t(i)};
        }
        rangschikSleutels(sleutels, rang);
        return;
    }
    if (nummering) {
        // Ordinal order of the numbering texts, each built once.
        std::vector<QString> teksten(n);
        for (size_t i = 0; i < n; ++i)
            teksten[i] = sleutel == Sleutel::Descgene ? SorteerSleutelTekst(*m_elementen[i]) : TakSleutelTekst(*m_elementen[i]);
        // The first four characters ride along as a number (the end below any character):
        // most comparisons end there without reading the text. Not for surrogates, where
        // the order of code units need not be the comparison's.
        constexpr uint64_t GeenBegin = ~uint64_t(0);
        struct Item {
            uint64_t begin;
            QStringView tekst;
            uint32_t index;
        };
        std::vector<Item> items(n);
        for (size_t i = 0; i < n; ++i) {
            const QString& t = teksten[i];
            uint64_t begin = 0;
            for (qsizetype k = 0; k < 4 && begin != GeenBegin; ++k) {
                const char16_t c = k < t.size() ? t[k].unicode() : 0;
                // Each character takes 16 bits and is stored plus one, which keeps 0 for the end:
                // "01" gives 0x0031003200000000. Below 0xD800 the plus one cannot overflow its 16
                // bits, and no packed value can equal GeenBegin.
                begin = c >= 0xD800 ? GeenBegin : begin << 16 | (k < t.size() ? uint64_t(c) + 1 : 0);
            }
            // The view points into teksten, which is complete by now and must stay unchanged until
            // the ranks are given out.
            items[i] = {begin, QStringView(t), uint32_t(i)};
        }
        NsParallel::Sorteer(items, [](const Item& a, const Item& b) {
            if (a.begin != b.begin && a.begin != GeenBegin && b.begin != GeenBegin)
                return a.begin < b.begin;
            return a.tekst.compare(b.tekst) < 0;
        }, size_t(1) << 15);
        rang.assign(n, 0);
        uint32_t r = 0;
        for (size_t i = 0; i < n; ++i) {
            // Whole texts are compared here, since an equal beginning is not enough: "002.01" and
            // "002.02" share their first four characters.
            if (i > 0 && items[i - 1].tekst != items[i].tekst)
                ++r;
            rang[items[i].index] = r;
        }
        return;
    }
    // Texts are shared by many persons: each distinct id is looked up and ranked once.
    std::unordered_map<uint32_t, uint32_t> plekVanId;
    std::vector<QString> teksten;
    std::vector<uint32_t> plekken(n);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t id = tekstId(m_elementen[i]->persoon, sleutel);
        // The place offered is the index the text is about to get; a known id keeps its earlier
        // one. Ids 7, 9, 7 give places 0, 1, 0 and two texts.
        const auto [plek, nieuw] = plekVanId.try_emplace(id, static_cast<uint32_t>(teksten.size()));
        if (nieuw)
            teksten.push_back(SleutelTekst(*m_elementen[i], sleutel));
        plekken[i] = plek->second;
    }
    // Ranked in the order of the text comparison: empty texts first, case ignored.
    const std::vector<uint32_t> tekstrang = Nsstringtool::RankStrings(teksten, Nsstringtool::IgnoreCase);
    rang.resize(n);
    for (size_t i = 0; i < n; ++i)
        rang[i] = tekstrang[plekken[i]];
}

// Prepares ranks for the positions that vergelijk would look at. With fewer than two elements, or
// in insertion order, nothing is prepared and sorteerOpSleutels declines.
void ClsSjabloonSetPersonen::bereidSorteringVoor()
{
    if (m_elementen.size() < 2 || m_huidigeVolgorde == VolgordeInvoeging)
        return;
    rangschik(1, m_huidigeVolgorde);
    if (m_huidigeVolgorde == m_sleutel1 && m_sleutel2 != 0) {
        rangschik(2, m_sleutel2);
        if (m_sleutel3 != 0)
            rangschik(3, m_sleutel3);
    }
    m_identiteiten.resize(m_elementen.size());
    for (size_t i = 0; i < m_elementen.size(); ++i)
        m_identiteiten[i] = identiteit(*m_elementen[i]);
}

// True means that the elements are in order. False leaves them untouched, for want of prepared
// identities or because an identity occurs twice.
bool ClsSjabloonSetPersonen::sorteerOpSleutels()
{
    const size_t n = m_elementen.size();
    if (n < 2 || m_identiteiten.size() != n)
        return false;
    // Elements of one identity compare equal whatever their keys: the sort decides. Ascending
    // identities (a fill in the order of the ids) are distinct without a sort.
    if (std::adjacent_find(m_identiteiten.begin(), m_identiteiten.end(), std::greater_equal<uint32_t>())
        != m_identiteiten.end()) {
        // Not ascending need not mean a duplicate: 5, 3, 9 passes once a copy is sorted, while 3,
        // 5, 3 shows 3 twice and is declined.
        std::vector<uint32_t> identiteiten = m_identiteiten;
        std::sort(identiteiten.begin(), identiteiten.end());
        if (std::adjacent_find(identiteiten.begin(), identiteiten.end()) != identiteiten.end())
            return false;
    }
    // The ranks of the three positions (a reversed one complemented) and the identity:
    // the order of vergelijkOp, compared as integers in small items.
    struct Item {
        std::array<uint32_t, 3> rang;
        uint32_t identiteit;
        uint32_t index;
    };
    std::vector<Item> items(n);
    for (size_t i = 0; i < n; ++i) {
        Item& item = items[i];
        item.identiteit = m_identiteiten[i];
        item.index = static_cast<uint32_t>(i);
        bool verder = true;
        for (int positie = 1; positie <= 3; ++positie) {
            const std::vector<uint32_t>& rang = m_rang[static_cast<size_t>(positie - 1)];
            // After a position without ranks the later ones hold 0 in each item and so tie. The
            // complement turns an order round: rank 0 becomes 4294967295 and rank 1 becomes
            // 4294967294, which sorts first.
            verder = verder && !rang.empty();
            // vergelijkOp stops at the first position without ranks.
            item.rang[static_cast<size_t>(positie - 1)] = !verder ? 0 : isOmgekeerd(positie) ? ~rang[i] : rang[i];
        }
    }
    // Arrays compare from the first position on, so the first key weighs most. The identities are
    // distinct here, so no two items tie and the result does not depend on the sort being stable.
    const auto ervoor = [](const Item& a, const Item& b) {
        return a.rang != b.rang ? a.rang < b.rang : a.identiteit < b.identiteit;
    };
    // Already in that order (the lookup order of a fill in the order of the ids): nothing moves.
    if (std::is_sorted(items.begin(), items.end(), ervoor))
        return true;
    NsParallel::Sorteer(items, ervoor, size_t(1) << 15);
    // Elements and their m_volgnummers move by the same index and stay paired. Ranks and
    // identities keep the old positions, so they no longer match the elements after this.
    decltype(m_elementen) elementen;
    elementen.reserve(n);
    std::vector<uint32_t> volgnummers(n);
    for (size_t i = 0; i < n; ++i) {
        elementen.push_back(std::move(m_elementen[items[i].index]));
        volgnummers[i] = m_volgnummers[items[i].index];
    }
    m_elementen = std::move(elementen);
    m_volgnummers = std::move(volgnummers);
    return true;
}

// Empty lists are the sign that nothing is prepared. A list left behind would count in the next
// sort, as bereidSorteringVoor does not clear a position it has no key for.
void ClsSjabloonSetPersonen::sorteringKlaar()
{
    for (auto& rang : m_rang)
        rang.clear();
    m_identiteiten.clear();
}
