/*
 * Finds the entry of a record by its id. The entries stand in one vector, and two indexes hold
 * positions in it: tables addressed directly by the number in an id such as "@I12@", one for each
 * group of letters, and a hash table for the other ids. Insert chooses the index and Lookup tries
 * the number first. Reserve comes before the inserts, as it sets how far the number tables may
 * grow. The ids are views into text held elsewhere until HoudIdsZelf copies those still needed, so
 * MoveIds belongs before that call.
 */
#include "gedcom/ClsGedcomReferenties.h"

#include "util/NsParallel.h"

#include <QHashFunctions>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// Tables for this many kinds of letters at most: a file numbers its records with a few.
constexpr size_t MaximaalNummertabellen = 16;
// Four UTF-16 units of 16 bits just fill the 64-bit key, so different groups of letters never
// share one.
constexpr qsizetype MaximaalLetters = 4;

// The letters (packed) and the number of "@" letters number "@", the number without
// leading zeros; false for any other id.
bool leesNummer(QStringView id, uint64_t& letters, uint32_t& nummer)
{
    const qsizetype n = id.size();
    if (n < 4 || id[0] != u'@' || id[n - 1] != u'@')
        return false;
    qsizetype i = 1;
    letters = 0;
    while (i < n - 1 && id[i] >= u'A' && id[i] <= u'Z' && i <= MaximaalLetters) {
        letters = (letters << 16) | id[i].unicode();
        ++i;
    }
    // A leading zero is refused because "@I01@" and "@I1@" are different ids and would share a
    // slot.
    if (i == 1 || i == n - 1 || id[i] < u'1' || id[i] > u'9')
        return false;
    uint64_t waarde = 0;
    for (; i < n - 1; ++i) {
        if (id[i] < u'0' || id[i] > u'9')
            return false;
        waarde = waarde * 10 + uint64_t(id[i].unicode() - u'0');
        // Tested at each digit, so the 64-bit value cannot overflow however long the id is.
        if (waarde > std::numeric_limits<uint32_t>::max())
            return false;
    }
    nummer = uint32_t(waarde);
    return true;
}

}

void ClsGedcomReferenties::Reserve(qsizetype n)
{
    m_entries.reserve(size_t(n));
    // For 1000 records the tables may hold 67536 slots together.
    m_numberBudget = uint32_t(std::clamp<qsizetype>(2 * n + 65536, 0, std::numeric_limits<int32_t>::max()));
}

uint32_t ClsGedcomReferenties::Hash(QStringView id)
{
    const size_t h = qHash(id, size_t(0x5EED));
    // The cast keeps the shift by 32 defined where size_t has 32 bits.
    return uint32_t(h ^ (uint64_t(h) >> 32));
}

// A slot holds the entry's position plus one, and 0 means empty, so a caller must test the value
// as well as the pointer.
const uint32_t* ClsGedcomReferenties::NumberSlot(QStringView id) const
{
    uint64_t letters = 0;
    uint32_t nummer = 0;
    if (!leesNummer(id, letters, nummer))
        return nullptr;
    for (const Nummertabel& t : m_numbered)
        if (t.letters == letters)
            return nummer < t.entries.size() ? &t.entries[nummer] : nullptr;
    return nullptr;
}

// Null sends the id to the hash table. The pointer holds only until the table grows again, so
// Insert fills the slot at once.
uint32_t* ClsGedcomReferenties::MakeNumberSlot(QStringView id)
{
    uint64_t letters = 0;
    uint32_t nummer = 0;
    if (!leesNummer(id, letters, nummer))
        return nullptr;
    auto tabel = std::find_if(m_numbered.begin(), m_numbered.end(),
                              [&](const Nummertabel& t) { return t.letters == letters; });
    if (tabel == m_numbered.end()) {
        if (m_numbered.size() >= MaximaalNummertabellen)
            return nullptr;
        m_numbered.push_back({letters, {}});
        tabel = m_numbered.end() - 1;
    }
    if (nummer >= tabel->entries.size()) {
        // All tables together stay within the budget: numbers far apart go to the hash table.
        const size_t over = m_numberBudget - m_numberSlots;
        const size_t nodig = size_t(nummer) + 1 - tabel->entries.size();
        if (nodig > over)
            return nullptr;
        // Growing by half keeps ascending numbers from resizing each time. A table of 100 slots
        // asked for number 120 needs 21 more and gets 50, if the budget has them.
        const size_t groei = std::min(std::max(nodig, tabel->entries.size() / 2), over);
        tabel->entries.resize(tabel->entries.size() + groei, 0);
        m_numberSlots += uint32_t(groei);
    }
    return &tabel->entries[nummer];
}

int64_t ClsGedcomReferenties::Index(QStringView id, uint32_t hash) const
{
    if (m_index.aantal() == 0)
        return -1;
    const auto gevonden = m_index.zoek(hash, [&](uint32_t i) { return m_entries[i].Id == id; });
    return gevonden ? int64_t(*gevonden) : -1;
}

int64_t ClsGedcomReferenties::Lookup(QStringView id) const
{
    // An id is in one of the two places: its number's slot, or else the hash table.
    if (const uint32_t* slot = NumberSlot(id); slot && *slot != 0)
        return int64_t(*slot) - 1;
    return m_index.aantal() == 0 ? -1 : Index(id, Hash(id));
}

// An id that is already known keeps its position and the later entry replaces the earlier one.
void ClsGedcomReferenties::Insert(const ClsGedcomXReference& entry)
{
    if (const uint32_t* slot = NumberSlot(entry.Id); slot && *slot != 0) {
        m_entries[*slot - 1] = entry;
        return;
    }
    const uint32_t hash = Hash(entry.Id);
    const int64_t bestaand = Index(entry.Id, hash);
    if (bestaand >= 0) {
        m_entries[size_t(bestaand)] = entry;
        return;
    }
    // The size before the push_back is the new entry's position, so the index is filled first. The
    // first entry gets slot value 1.
    if (uint32_t* slot = MakeNumberSlot(entry.Id))
        *slot = uint32_t(m_entries.size()) + 1;
    else
        m_index.voegToe(hash, uint32_t(m_entries.size()));
    m_entries.push_back(entry);
}

// The pointer leads into the vector, and a later Insert of a new id can make it invalid.
ClsGedcomXReference* ClsGedcomReferenties::Find(QStringView id)
{
    const int64_t i = Lookup(id);
    return i >= 0 ? &m_entries[size_t(i)] : nullptr;
}

const ClsGedcomXReference* ClsGedcomReferenties::Find(QStringView id) const
{
    const int64_t i = Lookup(id);
    return i >= 0 ? &m_entries[size_t(i)] : nullptr;
}

// The distance is in UTF-16 units, not bytes, and is the same for all ids.
void ClsGedcomReferenties::MoveIds(std::ptrdiff_t delta)
{
    for (ClsGedcomXReference& entry : m_entries)
        entry.Id = QStringView(entry.Id.utf16() + delta, entry.Id.size());
}

void ClsGedcomReferenties::HoudIdsZelf()
{
    // Only the hash table compares an entry's id; one found by its number is never read again.
    // Each id is read where the file has it, a place of its own in the text for each: looked
    // at side by side.
    std::vector<char> opNummer(m_entries.size(), 0);
    NsParallel::VoorDelen(m_entries.size(), [&](size_t van, size_t tot) {
        for (size_t i = van; i < tot; ++i) {
            const uint32_t* slot = NumberSlot(m_entries[i].Id);
            // The slot must lead back to this very entry. An id with a number that went to the
            // hash table fails this and keeps its text.
            opNummer[i] = slot && *slot == i + 1;
        }
    });
    std::vector<size_t> opTekst;
    size_t lengte = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        ClsGedcomXReference& entry = m_entries[i];
        if (opNummer[i]) {
            entry.Id = QStringView();
            continue;
        }
        opTekst.push_back(i);
        lengte += size_t(entry.Id.size());
    }
    // Left unfilled, as the loop below writes exactly this many units.
    auto tekst = std::make_unique_for_overwrite<char16_t[]>(lengte);
    char16_t* doel = tekst.get();
    for (const size_t i : opTekst) {
        ClsGedcomXReference& entry = m_entries[i];
        const qsizetype n = entry.Id.size();
        std::copy_n(entry.Id.utf16(), n, doel);
        entry.Id = QStringView(doel, n);
        doel += n;
    }
    // Replaced last: after an earlier call the ids copied above still pointed into the old block.
    // Moving the pointer leaves the characters in place, so the new views hold.
    m_idTekst = std::move(tekst);
}

void ClsGedcomReferenties::NoteerSoorten(const std::vector<ClsGedcomLine>& regels)
{
    NsParallel::VoorDelen(m_entries.size(), [&](size_t van, size_t tot) {
        for (size_t i = van; i < tot; ++i) {
            ClsGedcomXReference& entry = m_entries[i];
            // An entry whose line index lies outside the lines gets tag 0.
            entry.Tag = entry.LineIndex >= 0 && size_t(entry.LineIndex) < regels.size() ? regels[size_t(entry.LineIndex)].Tag : 0;
        }
    });
}
