/*
 * Orders groups by name, member count and Id, with the counts looked up beforehand through neemOp
 * and read from the shared map during the sort.
 */
#include "store/ClsGroepVergelijkRecord.h"

#include "store/ClsStamboomContext.h"
#include "util/Nsstringtool.h"

ClsGroepVergelijkRecord::ClsGroepVergelijkRecord(const ClsStamboomContext* context)
    : m_context(context), m_leden(std::make_shared<std::unordered_map<uint32_t, uint32_t>>())
{
}

void ClsGroepVergelijkRecord::neemOp(const ClsGroepRecord& groep)
{
    // Taking a group in again overwrites its count, for existing copies of the comparator too.
    if (m_context != nullptr)
        (*m_leden)[groep.Id] = m_context->aantalGroepsleden(groep.Id);
}

uint32_t ClsGroepVergelijkRecord::leden(uint32_t groepId) const
{
    // find, unlike operator[], adds no entry, so comparing leaves the shared map unchanged.
    const auto it = m_leden->find(groepId);
    return it != m_leden->end() ? it->second : 0;
}

int16_t ClsGroepVergelijkRecord::Vergelijk(const ClsGroepRecord& a, const ClsGroepRecord& b) const
{
    if (m_context != nullptr) {
        const int r = Nsstringtool::CompareLocale(m_context->geefTekst(Teksttabel::Groep, a.NaamId, true),
                                                  m_context->geefTekst(Teksttabel::Groep, b.NaamId, true),
                                                  Nsstringtool::IgnoreCase);
        if (r != 0)
            return int16_t(r < 0 ? -1 : 1);
    }
    const uint32_t x = leden(a.Id);
    const uint32_t y = leden(b.Id);
    if (x != y)
        return int16_t(x < y ? -1 : 1);
    // Equal names with 3 members each: Id 4 comes before Id 9, so only equal Ids reach 0.
    if (a.Id != b.Id)
        return int16_t(a.Id < b.Id ? -1 : 1);
    return 0;
}
