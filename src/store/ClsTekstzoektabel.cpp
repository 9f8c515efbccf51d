#include "store/ClsTekstzoektabel.h"

#include <algorithm>
#include <bit>

void ClsTekstzoektabel::wis()
{
    std::vector<Slot>().swap(m_slots);
    m_masker = 0;
    m_aantal = 0;
}

void ClsTekstzoektabel::reserveer(uint32_t n)
{
    // At most half full, so that probe runs stay short.
    const size_t nodig = std::bit_ceil(std::max<size_t>(16, size_t(n) * 2));
    if (nodig > m_slots.size())
        groei(nodig);
}

void ClsTekstzoektabel::groei(size_t capaciteit)
{
    std::vector<Slot> oud(capaciteit);
    oud.swap(m_slots);
    m_masker = capaciteit - 1;
    for (const Slot& s : oud) {
        if (s.offsetPlusEen != 0)
            plaats(s);
    }
}

void ClsTekstzoektabel::plaats(Slot slot)
{
    size_t i = slot.hash & m_masker;
    while (m_slots[i].offsetPlusEen != 0)
        i = (i + 1) & m_masker;
    m_slots[i] = slot;
}

void ClsTekstzoektabel::voegToe(uint32_t hash, uint32_t offset)
{
    if ((size_t(m_aantal) + 1) * 2 > m_slots.size())
        groei(std::max<size_t>(16, m_slots.size() * 2));
    plaats(Slot{hash, offset + 1});
    ++m_aantal;
}

bool ClsTekstzoektabel::verwijder(uint32_t hash, uint32_t offset)
{
    if (m_slots.empty())
        return false;
    size_t i = hash & m_masker;
    for (;; i = (i + 1) & m_masker) {
        const Slot& s = m_slots[i];
        if (s.offsetPlusEen == 0)
            return false;
        if (s.hash == hash && s.offsetPlusEen == offset + 1)
            break;
    }
    // Backward shift: every entry of the run behind the gap that may move into it does,
    // so that no lookup stops early at the gap.
    size_t gat = i;
    for (size_t j = (gat + 1) & m_masker; m_slots[j].offsetPlusEen != 0; j = (j + 1) & m_masker) {
        const size_t thuis = m_slots[j].hash & m_masker;
        // j may fill the gap unless its home lies cyclically in (gat, j].
        const bool thuisNaGat = gat <= j ? (gat < thuis && thuis <= j) : (gat < thuis || thuis <= j);
        if (!thuisNaGat) {
            m_slots[gat] = m_slots[j];
            gat = j;
        }
    }
    m_slots[gat] = Slot{};
    --m_aantal;
    return true;
}
