#pragma once
// The roles of person links: what the second person of a link is to the first, the role
// of the reversed link, the sets of witness and official roles by kind of event, and the
// place of a role among the parts of its event.
//
//   1 partner, 2 parent, 3 child, 20 no duplicate of each other;
//   7-12 and odd 21-53: a person with a part in an event of the first person (or of a
//   relation of it), reversed as 13-18 and even 22-54.

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

namespace NsKoppelingrollen {

constexpr int Partner = 1;
constexpr int Ouder = 2;
constexpr int Kind = 3;
constexpr int GeenDubbel = 20;

// The inverse role; every role without one is its own.
constexpr int omgekeerdeRol(int rol)
{
    if (rol == Ouder)
        return Kind;
    if (rol == Kind)
        return Ouder;
    if (rol >= 7 && rol <= 12)
        return rol + 6;
    if (rol >= 13 && rol <= 18)
        return rol - 6;
    if (rol >= 21 && rol <= 54)
        return rol % 2 == 1 ? rol + 1 : rol - 1;
    return rol;
}

inline constexpr std::array<int, 9> RolSetGeboorte{9, 11, 21, 23, 25, 27, 29, 31, 33};
inline constexpr std::array<int, 6> RolSetOverlijden{10, 12, 35, 37, 39, 41};
inline constexpr std::array<int, 8> RolSetRelatie{7, 8, 43, 45, 47, 49, 51, 53};
inline constexpr std::array<int, 9> RolSetGeboorteVanAnderen{15, 17, 22, 24, 26, 28, 30, 32, 34};
inline constexpr std::array<int, 6> RolSetOverlijdenVanAnderen{16, 18, 36, 38, 40, 42};
inline constexpr std::array<int, 8> RolSetRelatieVanAnderen{13, 14, 44, 46, 48, 50, 52, 54};
inline constexpr std::array<int, 23> RolSetVanAnderen{13, 14, 15, 16, 17, 18, 22, 24, 26, 28, 30, 32,
                                                      34, 36, 38, 40, 42, 44, 46, 48, 50, 52, 54};
inline constexpr std::array<int, 9> RolSetGetuigeBijAnderen{13, 14, 15, 16, 17, 18, 34, 44, 50};

constexpr bool bevat(std::span<const int> rollen, int rol)
{
    for (const int r : rollen)
        if (r == rol)
            return true;
    return false;
}

// The place (from 1) of a role among the parts of its event: the official or clergy
// first, the witnesses last. A reversed role has the place of its counterpart; 0 for a
// role of no event.
int positieInGebeurtenis(int rol);

// The display position (1-23) of a witness-side role: the events in the order birth
// registration, baptism, circumcision, death registration, burial, marriage notice, civil
// marriage, church marriage, registration, living together, and within an event the
// further participants before the witness. 0 for every other role, reversed roles included.
constexpr unsigned rolVolgorde(int rol)
{
    constexpr int volgorde[] = {21, 23, 9, 25, 27, 11, 29, 31, 33, 35, 37, 10,
                                39, 41, 12, 43, 45, 7, 51, 49, 47, 8, 53};
    for (unsigned i = 0; i < sizeof(volgorde) / sizeof(volgorde[0]); ++i)
        if (volgorde[i] == rol)
            return i + 1;
    return 0;
}

// The ten events with parts for other persons, keyed by their token in the report
// language (589 _BIRR, 15 _BAPT, 643 _CIRC, 591 _DEAR, 7 _BURI, 130 _MARL, 123 _MARR,
// 277 _MARC, 124 _REGI, 125 _TOGE). Built once, never changed; a lookup of another token
// finds nothing.
using Rolparen = std::vector<std::pair<int32_t, int32_t>>;
// Event token -> (role token, link role) per part, in the order the report language lists them.
const std::map<int32_t, Rolparen>& GebeurtenisRollenMap();
// Event token -> (link role, place in the event), official or clergy first, witnesses last.
const std::map<int32_t, Rolparen>& GebeurtenisRolVolgordeMap();

// Link role -> (role kind 1-10, event kind 1-10) for every witness and official role and
// its inverse; the names are those of WitnessRoleName and WitnessEventName. Nothing for
// partner, parent, child and no-duplicate links.
const std::map<int32_t, std::pair<int32_t, int32_t>>& RolBetekenisMap();

} // namespace NsKoppelingrollen
