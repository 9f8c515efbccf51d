#pragma once
// The user's own order of partners and material files: the order values each move gives.
// A move takes the values of the list as shown and the current index, and gives the new
// value of every row (unchanged rows keep theirs); an empty result means nothing changes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace NsVolgorde {

using Waarden = std::vector<int32_t>;

// Partners (values 1, 2, 3, ... after the switch to own order).
Waarden PartnerBovenaan(const Waarden& waarden, int huidig);
Waarden PartnerNaarboven(const Waarden& waarden, int huidig);
Waarden PartnerNaaronderen(const Waarden& waarden, int huidig);
Waarden PartnerOnderaan(const Waarden& waarden, int huidig);

// Material rows (0-based positions). The guards look at the current row's value.
Waarden MateriaalVooraan(const Waarden& waarden, int huidig);
Waarden MateriaalNaarvoren(const Waarden& waarden, int huidig);
Waarden MateriaalNaarachteren(const Waarden& waarden, int huidig);
Waarden MateriaalAchteraan(const Waarden& waarden, int huidig);

// Where a newly linked file goes: behind the current row, or first without rows.
int32_t MateriaalInvoegpositie(int aantal, int huidig);

} // namespace NsVolgorde
