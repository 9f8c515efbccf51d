#pragma once
// Per generation the last number that the descendant walk issued since the last clearing.

#include <cstdint>
#include <vector>

class ClsSjabloonLaatstUitgegevenVolgnummerVanGeneratie {
public:
    ClsSjabloonLaatstUitgegevenVolgnummerVanGeneratie() : m_tellers(10, 0) {}

    // The next number of the generation (from 1); the capacity doubles until it fits.
    int32_t VolgendNummer(int32_t generatie);
    void Wis();
    // True when exactly one number was issued for the generation; false beyond the capacity.
    bool IsEen(int32_t generatie) const;
    int32_t Capaciteit() const { return static_cast<int32_t>(m_tellers.size()); }

private:
    std::vector<int32_t> m_tellers;
};
