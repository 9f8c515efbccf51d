/*
 * Issues numbers per generation from counters that grow on demand. Wis zeroes the counters but
 * keeps the capacity reached.
 */
#include "templates/ClsSjabloonLaatstUitgegevenVolgnummerVanGeneratie.h"

#include "util/ClsLog.h"

#include <new>
#include <stdexcept>

int32_t ClsSjabloonLaatstUitgegevenVolgnummerVanGeneratie::VolgendNummer(int32_t generatie)
{
    // A negative generation counts as generation 0.
    if (generatie < 0)
        generatie = 0;
    size_t capaciteit = m_tellers.size();
    // From 10 counters, generation 25 gives 20, then 40. Doubling ends only because the
    // constructor starts above zero.
    while (static_cast<size_t>(generatie) >= capaciteit)
        capaciteit *= 2;
    if (capaciteit != m_tellers.size()) {
        try {
            m_tellers.resize(capaciteit, 0);
        } catch (const std::bad_alloc&) {
            ClsLog::Instantie().Fout(QStringLiteral("Onvoldoende geheugen"));
            throw std::runtime_error("Onvoldoende geheugen");
        }
    }
    // Counters start at 0, so incrementing first makes the first number 1.
    return ++m_tellers[static_cast<size_t>(generatie)];
}

void ClsSjabloonLaatstUitgegevenVolgnummerVanGeneratie::Wis()
{
    std::fill(m_tellers.begin(), m_tellers.end(), 0);
}

bool ClsSjabloonLaatstUitgegevenVolgnummerVanGeneratie::IsEen(int32_t generatie) const
{
    return generatie >= 0 && static_cast<size_t>(generatie) < m_tellers.size()
        && m_tellers[static_cast<size_t>(generatie)] == 1;
}
