#pragma once
// The map from a record's id to the record of a table held in memory. Ids are mostly
// handed out one after the other, so the usual id is an index into an array of pointers;
// an id far beyond the number of records (a damaged file, or ids from elsewhere) goes to a
// hash map instead, so that one huge id never costs an array of that length. The array
// never holds more than about twice as many places as the map has held entries, or the
// number expected by reserveer(), whichever is more. The caller guards it with its lock.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

template <class T>
class ClsIdKaart {
public:
    // The record with that id, or nullptr.
    T* zoek(uint32_t id) const
    {
        if (id < m_dicht.size())
            return m_dicht[id];
        if (m_verspreid.empty())
            return nullptr;
        const auto it = m_verspreid.find(id);
        return it == m_verspreid.end() ? nullptr : it->second;
    }

    bool bevat(uint32_t id) const { return zoek(id) != nullptr; }
    // Where the id's entry lies in the array, for a read asked for ahead; nullptr for an id
    // beyond it.
    T* const* plaatsVan(uint32_t id) const { return id < m_dicht.size() ? &m_dicht[id] : nullptr; }

    // Points the id at the record (not nullptr), replacing what it pointed at; true when
    // the id had no entry yet.
    bool zet(uint32_t id, T* record)
    {
        if (id >= m_dicht.size() && id < dichtGrens())
            groei(id);
        if (id < m_dicht.size()) {
            T*& plaats = m_dicht[id];
            const bool nieuw = plaats == nullptr;
            plaats = record;
            m_aantal += nieuw ? 1 : 0;
            m_hoogste = std::max(m_hoogste, id);
            return nieuw;
        }
        const bool nieuw = m_verspreid.insert_or_assign(id, record).second;
        m_aantal += nieuw ? 1 : 0;
        m_hoogste = std::max(m_hoogste, id);
        return nieuw;
    }

    // Removes the id's entry; true when it had one.
    bool wis(uint32_t id)
    {
        bool weg = false;
        if (id < m_dicht.size()) {
            weg = m_dicht[id] != nullptr;
            m_dicht[id] = nullptr;
        } else {
            weg = m_verspreid.erase(id) != 0;
        }
        m_aantal -= weg ? 1 : 0;
        if (weg && id == m_hoogste)
            zoekHoogste(id);
        return weg;
    }

    // The highest id with an entry, 0 when there is none: kept, so that the next free id
    // costs no walk over all records.
    uint32_t hoogste() const { return m_hoogste; }

    // Empties the map and gives its memory back.
    void leeg()
    {
        std::vector<T*>().swap(m_dicht);
        std::unordered_map<uint32_t, T*>().swap(m_verspreid);
        m_aantal = 0;
        m_hoogste = 0;
        m_verwacht = 0;
    }

    // Expects about n entries: ids up to about twice that go to the array at once.
    void reserveer(size_t n) { m_verwacht = std::max(m_verwacht, n); }

    size_t aantal() const { return m_aantal; }
    // For checks: the number of places in the array.
    size_t dichteLengte() const { return m_dicht.size(); }

private:
    // The array is never made longer than this; a longer one would mostly hold nothing.
    size_t dichtGrens() const { return 2 * std::max(m_aantal, m_verwacht) + 1024; }

    // Lengthens the array to take in the id (below dichtGrens()) and moves the entries of
    // the hash map that now fall inside it.
    void groei(uint32_t id)
    {
        const size_t lengte = std::min(dichtGrens(), std::max(size_t(id) + 1, m_dicht.size() + m_dicht.size() / 2));
        m_dicht.resize(lengte, nullptr);
        for (auto it = m_verspreid.begin(); it != m_verspreid.end();) {
            if (it->first < lengte) {
                m_dicht[it->first] = it->second;
                it = m_verspreid.erase(it);
            } else {
                ++it;
            }
        }
    }

    // After the highest went: the ids beyond the array are all above those in it; else the
    // array is walked down from where the highest stood, mostly a step or two.
    void zoekHoogste(uint32_t was)
    {
        m_hoogste = 0;
        for (const auto& [id, record] : m_verspreid)
            m_hoogste = std::max(m_hoogste, id);
        if (m_hoogste != 0)
            return;
        for (size_t i = std::min(size_t(was), m_dicht.size()); i-- > 0;) {
            if (m_dicht[i] != nullptr) {
                m_hoogste = uint32_t(i);
                return;
            }
        }
    }

    std::vector<T*> m_dicht;                        // by id; nullptr where there is none
    std::unordered_map<uint32_t, T*> m_verspreid;   // the ids beyond the array
    size_t m_aantal = 0;
    size_t m_verwacht = 0;
    uint32_t m_hoogste = 0;
};
