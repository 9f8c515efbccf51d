/*
 * Indexes the rows of RuleVocabularyList by kind, by id and by the two combined, and converts the
 * number a condition stores into the value row or word it stands for. The constructor fills the
 * four maps in one pass; after that the member lookups only read them. The maps hold pointers to
 * the rows, so the list must stay in place as long as the index lives. The static conversions use
 * the fixed tables below instead and need no index.
 */
#include "selection/ClsSelectieVocabulaire.h"

#include "dates/ClsDatum.h"
#include "dates/ClsTijd.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Puts the kind in the upper 32 bits and the id in the lower. The cast to uint32_t stops the sign
// of a negative id from overwriting the kind: kind 3 with id -1 gives 0x3FFFFFFFF, where a plain
// -1 would give the same key for every kind.
int64_t sleutel(int32_t kind, int32_t id)
{
    return (int64_t(kind) << 32) | uint32_t(id);
}

// The fields whose stored number is one of a fixed list, and that list: the number is
// the position in the list of value-row ids, and of words for ValueText.
struct Waardelijst {
    std::vector<int32_t> velden;
    std::vector<int32_t> rijIds;
    std::vector<const char16_t*> woorden;
};

// The order within a list is the stored format, so a new value goes at the end of both rijIds and
// woorden; inserting or moving one changes the meaning of numbers already stored. For field 46 the
// number 1 is row 79 and "man". A field may stand in one list only, because lijstVanVeld stops at
// the first match, and a row id too, because ValueOfEntryId searches without knowing the field.
const std::vector<Waardelijst>& waardelijsten()
{
    static const std::vector<Waardelijst> lijsten{
        {{-999, 61, 62, 73, 84, 107, 251, 252, 253, 254, 255, 256, 259, 262, 278, 281, 282, 458, 459, 460, 461, 462,
          464, 465, 600, 641},
         {-1999, -1998},
         {u"nee", u"ja"}},
        {{-969, -968, -967},
         {-973, -972, -971, -970},
         {u"zeker", u"waarschijnlijk", u"twijfelachtig", u"onbetrouwbaar"}},
        {{6},
         {14, 7, 112, 113, 468, 601},
         {u"gecremeerd", u"begraven", u"ter beschikking wetenschap", u"vermist", u"onbekend", u"geresomeerd"}},
        {{46}, {63, 79, -979}, {u"vrouw", u"man", u"m/v"}},
        {{53, 54}, {122, 120, 121, 417, 418}, {u"biologisch", u"adoptie", u"pleeg", u"stief", u"gewettigd"}},
        {{95},
         {123, 124, 125, 126, 128, 127},
         {u"huwelijk", u"geregistreerd partnerschap", u"samenleven", u"overig", u"geen relatie",
          u"onbekende relatievorm"}},
        {{644}, {15, 643}, {u"gedoopt", u"besneden"}},
    };
    return lijsten;
}

const Waardelijst* lijstVanVeld(int32_t veld)
{
    for (const Waardelijst& l : waardelijsten())
        if (std::find(l.velden.begin(), l.velden.end(), veld) != l.velden.end())
            return &l;
    return nullptr;
}

// This field stores a row id rather than a position, so both EntryIdOfValue and ValueText test for
// it before they look for a list.
constexpr int32_t VeldGebeurtenis = 593;

// The events of a media link: the stored number is the row id itself.
constexpr std::array<std::pair<int32_t, const char16_t*>, 9> Gebeurtenissen{{
    {15, u"doop"},
    {73, u"overlijden"},
    {81, u"persoon"},
    {123, u"relatie"},
    {164, u"feit"},
    {589, u"geboorte-aangifte"},
    {590, u"geboorte"},
    {591, u"overlijdensaangifte"},
    {592, u"lijkbezorging"},
}};

// ValueText tests these fields, and then Tijdvelden, before the event field and the word lists, so
// a field named here is shown as a date whatever else lists it.
constexpr std::array<int32_t, 19> Datumvelden{-1000, -997, -976, -962, 2,   9,   12,  17,  35, 75,
                                              89,    114,  131,  141,  142, 274, 283, 291, 299};
constexpr std::array<int32_t, 2> Tijdvelden{39, 78};

template <class Lijst>
bool bevat(const Lijst& lijst, int32_t waarde)
{
    return std::find(lijst.begin(), lijst.end(), waarde) != lijst.end();
}

} // namespace

const ClsSelectieVocabulaire& ClsSelectieVocabulaire::Instance()
{
    // A function-local static is built exactly once, also when threads ask together.
    static const ClsSelectieVocabulaire index;
    return index;
}

ClsSelectieVocabulaire::ClsSelectieVocabulaire()
{
    for (const RuleVocabularyEntry& rij : RuleVocabularyList()) {
        // Caption and row are appended together, which keeps a position found by IndexOf valid for
        // EntryAt.
        m_captions[rij.kind].append(rij.caption);
        m_rijen[rij.kind].push_back(&rij);
        // try_emplace leaves an existing key alone, so with duplicate ids the earliest row in the
        // vocabulary wins.
        m_eersteMetId.try_emplace(rij.id, &rij);
        m_eersteMetKindEnId.try_emplace(sleutel(rij.kind, rij.id), &rij);
    }
}

const QStringList* ClsSelectieVocabulaire::FieldsOfGroup(int32_t kind) const
{
    const auto it = m_captions.find(kind);
    return it == m_captions.end() ? nullptr : &it->second;
}

const RuleVocabularyEntry& ClsSelectieVocabulaire::EntryAt(int32_t kind, int positie) const
{
    // Both at() calls check: a kind without rows or a position past the end throws
    // std::out_of_range. A negative position becomes a huge size_t and throws as well.
    return *m_rijen.at(kind).at(size_t(positie));
}

int ClsSelectieVocabulaire::IndexOf(int32_t kind, const QString& caption) const
{
    const QStringList* lijst = FieldsOfGroup(kind);
    if (!lijst)
        return -1;
    for (int i = 0; i < lijst->size(); ++i)
        if (Nsstringtool::Equals(lijst->at(i), caption, Nsstringtool::IgnoreCase))
            return i;
    return -1;
}

const RuleVocabularyEntry& ClsSelectieVocabulaire::EntryById(int32_t id) const
{
    const auto it = m_eersteMetId.find(id);
    if (it == m_eersteMetId.end())
        throw ClsOnbekendToken();
    return *it->second;
}

const RuleVocabularyEntry* ClsSelectieVocabulaire::ZoekOpKindEnId(int32_t kind, int32_t id) const
{
    const auto it = m_eersteMetKindEnId.find(sleutel(kind, id));
    return it == m_eersteMetKindEnId.end() ? nullptr : it->second;
}

const RuleVocabularyEntry& ClsSelectieVocabulaire::EntryByKindAndId(int32_t kind, int32_t id) const
{
    if (const RuleVocabularyEntry* rij = ZoekOpKindEnId(kind, id))
        return *rij;
    throw ClsOnbekendToken();
}

QString ClsSelectieVocabulaire::CaptionOf(int32_t id) const
{
    const auto it = m_eersteMetId.find(id);
    return it == m_eersteMetId.end() ? QString() : it->second->caption;
}

// The position is taken from the list that holds the id: 112 is third in its list and gives 2.
int32_t ClsSelectieVocabulaire::ValueOfEntryId(int32_t id)
{
    for (const Waardelijst& l : waardelijsten()) {
        const auto it = std::find(l.rijIds.begin(), l.rijIds.end(), id);
        if (it != l.rijIds.end())
            return int32_t(it - l.rijIds.begin());
    }
    return -1;
}

// Kept apart from ValueOfEntryId because some ids occur in both tables: 15 gives 15 here, but 0
// there.
int32_t ClsSelectieVocabulaire::EventValueOfEntryId(int32_t id)
{
    for (const auto& [gebeurtenis, woord] : Gebeurtenissen)
        if (gebeurtenis == id)
            return id;
    return -1;
}

int32_t ClsSelectieVocabulaire::EntryIdOfValue(int32_t veld, int32_t waarde)
{
    constexpr int32_t Geen = 127;
    if (veld == VeldGebeurtenis)
        return EventValueOfEntryId(waarde) == -1 ? Geen : waarde;
    const Waardelijst* lijst = lijstVanVeld(veld);
    // The negative test comes before the cast, which would otherwise turn -1 into a very large
    // position.
    if (!lijst || waarde < 0 || size_t(waarde) >= lijst->rijIds.size())
        return Geen;
    return lijst->rijIds[size_t(waarde)];
}

// A number without a word falls through to its digits: for field 46, 2 gives the word "m/v" and 3
// gives "3". The same happens to an event number outside Gebeurtenissen.
QString ClsSelectieVocabulaire::ValueText(int32_t veld, int32_t waarde)
{
    if (bevat(Datumvelden, veld))
        return ClsDatum(uint32_t(waarde), true).AlsTekst(Numeriek, false, true);
    if (bevat(Tijdvelden, veld))
        return ClsTijd(uint32_t(waarde)).Tekst(1);
    if (veld == VeldGebeurtenis) {
        for (const auto& [gebeurtenis, woord] : Gebeurtenissen)
            if (gebeurtenis == waarde)
                return Vertaal(QString::fromUtf16(woord));
    } else if (const Waardelijst* lijst = lijstVanVeld(veld)) {
        if (waarde >= 0 && size_t(waarde) < lijst->woorden.size())
            return Vertaal(QString::fromUtf16(lijst->woorden[size_t(waarde)]));
    }
    return Nsstringtool::IntToText(waarde);
}
