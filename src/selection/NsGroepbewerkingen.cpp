/*
 * Combines the member lists of several groups into one list of persons: union, intersection, in
 * exactly one, or in none. Leden delivers each group as ascending, unique ids of existing persons,
 * and Telling counts in how many groups each id occurs; the operations differ mainly in the count
 * they accept. Idset returns the bare set, while Bewerking and the Groepen functions also put it
 * in member order.
 */
#include "selection/NsGroepbewerkingen.h"

#include "database/ClsDatabase.h"
#include "selection/NsGroepsledenvolgorde.h"
#include "util/ClsLog.h"

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace NsGroepbewerkingen {

bool GroepZoekLid(const ClsBestandMetJoinrecords<ClsGroepJoinRecord>& tabel, uint32_t groepId, int32_t rol,
                  std::vector<uint32_t>& ids)
{
    return tabel.idsMetSleutel(groepId, rol, ids);
}

// The result is ascending and without duplicates, and Telling depends on both.
std::vector<uint32_t> Leden(ClsDatabase& database, uint32_t groepId)
{
    std::vector<uint32_t> ids;
    if (!GroepZoekLid(database.groepkoppelingen, groepId, Joinsoort::Groep, ids))
        return ids;
    // The joins of one group lie in the order of their linked ids already.
    if (!std::is_sorted(ids.begin(), ids.end()))
        std::sort(ids.begin(), ids.end());
    // std::unique drops only adjacent repeats, so the ids must be sorted by now.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // A plain bool array, since std::vector<bool> has no bool storage that a span could refer to.
    // The trailing () starts every entry at false.
    const std::unique_ptr<bool[]> aanwezig(new bool[ids.size()]());
    database.personen.bevatElk(ids, std::span<bool>(aanwezig.get(), ids.size()));
    // Compacts in place: uit never passes i, so no id is overwritten before it is read. From 3, 5,
    // 9 with 5 absent, 3 and 9 remain and 5 is logged.
    size_t uit = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (aanwezig[i])
            ids[uit++] = ids[i];
        else
            ClsLog::Instantie().Corrupt(u"Groep "_s + QString::number(groepId) + u": lid "_s + QString::number(ids[i])
                                        + u" is geen persoon van de stamboom"_s);
    }
    ids.resize(uit);
    return ids;
}

namespace {

// How many of the given member lists (each ascending, each person once) hold each person:
// a count per id over a dense table, or, where the ids are too far apart for one (ids far
// beyond the number of members), the lists merged by one sort.
class Telling {
public:
    explicit Telling(const std::vector<std::vector<uint32_t>>& lijsten)
    {
        uint32_t hoogste = 0;
        size_t totaal = 0;
        for (const std::vector<uint32_t>& lijst : lijsten) {
            // The last id is the highest only because each list is ascending.
            if (!lijst.empty())
                hoogste = std::max(hoogste, lijst.back());
            totaal += lijst.size();
        }
        // The table is used up to id 16,777,216, or up to 16 times the number of members if that
        // is more: 2,000,000 members allow ids up to 32,000,000. This bounds the memory that one
        // stray high id can claim.
        m_dicht = hoogste <= std::max<size_t>(totaal * 16, size_t(1) << 24);
        if (m_dicht) {
            // One extra entry, because the highest id is itself an index. Without members this
            // leaves a single zero, which waar skips.
            m_aantal.assign(size_t(hoogste) + 1, 0);
            for (const std::vector<uint32_t>& lijst : lijsten)
                for (const uint32_t id : lijst)
                    if (m_aantal[id] < UINT16_MAX)
                        ++m_aantal[id];
            return;
        }
        std::vector<uint32_t> alle;
        alle.reserve(totaal);
        for (const std::vector<uint32_t>& lijst : lijsten)
            alle.insert(alle.end(), lijst.begin(), lijst.end());
        std::sort(alle.begin(), alle.end());
        // Each run of equal ids becomes one entry with its length as the count: 4, 4, 9 gives ids
        // 4 and 9 with counts 2 and 1.
        for (size_t i = 0; i < alle.size();) {
            size_t j = i;
            while (j < alle.size() && alle[j] == alle[i])
                ++j;
            m_ids.push_back(alle[i]);
            m_aantal.push_back(uint16_t(std::min<size_t>(j - i, UINT16_MAX)));
            i = j;
        }
    }
    // Returns the ids whose count passes the test, ascending in both forms. Ids with count 0 never
    // reach the test.
    template <class Test>
    std::vector<uint32_t> waar(Test&& test) const
    {
        std::vector<uint32_t> ids;
        for (size_t i = 0; i < m_aantal.size(); ++i)
            if (m_aantal[i] != 0 && test(uint32_t(m_aantal[i])))
                ids.push_back(m_dicht ? uint32_t(i) : m_ids[i]);
        return ids;
    }
    bool bevat(uint32_t id) const
    {
        if (m_dicht)
            return id < m_aantal.size() && m_aantal[id] != 0;
        return std::binary_search(m_ids.begin(), m_ids.end(), id);
    }

private:
    bool m_dicht = true;
    // Counts stop at 65535 instead of wrapping, so a person in very many groups cannot appear to
    // be in none or in one.
    std::vector<uint16_t> m_aantal;   // per id, or per entry of m_ids
    // Ascending, as binary_search in bevat requires; stays empty when the dense table is used.
    std::vector<uint32_t> m_ids;
};

std::vector<std::vector<uint32_t>> ledenVan(ClsDatabase& database, const std::vector<ClsGroepRecord>& groepen)
{
    std::vector<std::vector<uint32_t>> lijsten;
    lijsten.reserve(groepen.size());
    std::vector<uint32_t> gezien;
    // Counting a group twice would raise the count of its members to 2 and drop them from the
    // symmetric difference.
    for (const ClsGroepRecord& groep : groepen) {
        // A group listed twice counts once.
        if (std::find(gezien.begin(), gezien.end(), groep.Id) != gezien.end())
            continue;
        gezien.push_back(groep.Id);
        lijsten.push_back(Leden(database, groep.Id));
    }
    return lijsten;
}

std::vector<uint32_t> gesorteerd(ClsDatabase& database, std::vector<uint32_t> ids)
{
    NsGroepsledenvolgorde::SorteerIds(database, ids);
    return ids;
}

} // namespace

namespace {

std::vector<uint32_t> vereniging(ClsDatabase& database, const std::vector<ClsGroepRecord>& groepen)
{
    auto lijsten = ledenVan(database, groepen);
    if (lijsten.size() == 1)
        return std::move(lijsten.front());
    // The test can accept everything, since waar has already left out the ids that no list holds.
    return Telling(lijsten).waar([](uint32_t) { return true; });
}

std::vector<uint32_t> doorsnede(ClsDatabase& database, const std::vector<ClsGroepRecord>& groepen)
{
    auto lijsten = ledenVan(database, groepen);
    if (lijsten.empty())
        return {};
    // One empty group settles the outcome, so the counting is skipped.
    for (const std::vector<uint32_t>& lijst : lijsten)
        if (lijst.empty())
            return {};
    if (lijsten.size() == 1)
        return std::move(lijsten.front());
    // Capped at the same limit as the counts; a higher number could never be reached. With three
    // groups a person needs count 3, which takes all three because each list names a person once.
    const auto alle = uint32_t(std::min<size_t>(lijsten.size(), UINT16_MAX));
    return Telling(lijsten).waar([alle](uint32_t n) { return n >= alle; });
}

// Exactly one group, which differs from applying a pairwise difference repeatedly: someone in all
// three of three groups is left out.
std::vector<uint32_t> symmetrischVerschil(ClsDatabase& database, const std::vector<ClsGroepRecord>& groepen)
{
    return Telling(ledenVan(database, groepen)).waar([](uint32_t n) { return n == 1; });
}

// Walks all persons and keeps those without a count, so an empty selection of groups yields
// everyone.
std::vector<uint32_t> complement(ClsDatabase& database, const std::vector<ClsGroepRecord>& groepen)
{
    const Telling leden(ledenVan(database, groepen));
    std::vector<uint32_t> ids;
    ids.reserve(database.personen.aantal());
    database.personen.voorElk([&](const ClsPersoonRecord& p) {
        if (!leden.bevat(p.Id))
            ids.push_back(p.Id);
    });
    return ids;
}

} // namespace

std::vector<uint32_t> GroepenVereniging(ClsDatabase& database, const std::vector<ClsGroepRecord>& groepen)
{
    return gesorteerd(database, vereniging(database, groepen));
}

std::vector<uint32_t> GroepenDoorsnede(ClsDatabase& database, const std::vector<ClsGroepRecord>& groepen)
{
    return gesorteerd(database, doorsnede(database, groepen));
}

std::vector<uint32_t> GroepenSymmetrischVerschil(ClsDatabase& database, const std::vector<ClsGroepRecord>& groepen)
{
    return gesorteerd(database, symmetrischVerschil(database, groepen));
}

std::vector<uint32_t> GroepenComplement(ClsDatabase& database, const std::vector<ClsGroepRecord>& groepen)
{
    return gesorteerd(database, complement(database, groepen));
}

// Gives the set without the member sorting, for a caller that needs only the ids. An unknown
// number returns false and leaves ids as it was.
bool Idset(ClsDatabase& database, int32_t nummer, const std::vector<ClsGroepRecord>& groepen, std::vector<uint32_t>& ids)
{
    switch (nummer) {
    case Complement: ids = complement(database, groepen); return true;
    case Doorsnede: ids = doorsnede(database, groepen); return true;
    case SymmetrischVerschil: ids = symmetrischVerschil(database, groepen); return true;
    case Vereniging: ids = vereniging(database, groepen); return true;
    default: return false;
    }
}

bool Bewerking(ClsDatabase& database, int32_t nummer, const std::vector<ClsGroepRecord>& groepen,
               std::vector<uint32_t>& personen)
{
    // Collected in a local list, so personen keeps its content when the number is unknown.
    std::vector<uint32_t> ids;
    if (!Idset(database, nummer, groepen, ids))
        return false;
    personen = gesorteerd(database, std::move(ids));
    return true;
}

QString Bewerkingstitel(int32_t nummer)
{
    switch (nummer) {
    case Complement: return u"Personen in GEEN van de geselecteerde groepen"_s;
    case Doorsnede: return u"Personen in ELK van de geselecteerde groepen"_s;
    case SymmetrischVerschil: return u"Personen in precies ÉÉN van de geselecteerde groepen"_s;
    case Vereniging: return u"Personen in minstens ÉÉN van de geselecteerde groepen"_s;
    default: return QString();
    }
}

} // namespace NsGroepbewerkingen
