#include "gedcom/ClsGedcomReferenties.h"

#include <QHashFunctions>

void ClsGedcomReferenties::Reserve(qsizetype n)
{
    m_entries.reserve(size_t(n));
    m_index.reserveer(uint32_t(n));
}

uint32_t ClsGedcomReferenties::Hash(QStringView id)
{
    const size_t h = qHash(id, size_t(0x5EED));
    return uint32_t(h ^ (uint64_t(h) >> 32));
}

int64_t ClsGedcomReferenties::Index(QStringView id, uint32_t hash) const
{
    const auto gevonden = m_index.zoek(hash, [&](uint32_t i) { return m_entries[i].Id == id; });
    return gevonden ? int64_t(*gevonden) : -1;
}

void ClsGedcomReferenties::Insert(const ClsGedcomXReference& entry)
{
    const uint32_t hash = Hash(entry.Id);
    const int64_t bestaand = Index(entry.Id, hash);
    if (bestaand >= 0) {
        m_entries[size_t(bestaand)] = entry;
        return;
    }
    m_index.voegToe(hash, uint32_t(m_entries.size()));
    m_entries.push_back(entry);
}

ClsGedcomXReference* ClsGedcomReferenties::Find(QStringView id)
{
    const int64_t i = Index(id, Hash(id));
    return i >= 0 ? &m_entries[size_t(i)] : nullptr;
}

const ClsGedcomXReference* ClsGedcomReferenties::Find(QStringView id) const
{
    const int64_t i = Index(id, Hash(id));
    return i >= 0 ? &m_entries[size_t(i)] : nullptr;
}

void ClsGedcomReferenties::MoveIds(std::ptrdiff_t delta)
{
    for (ClsGedcomXReference& entry : m_entries)
        entry.Id = QStringView(entry.Id.utf16() + delta, entry.Id.size());
}
