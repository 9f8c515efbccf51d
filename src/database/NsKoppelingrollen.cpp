#include "database/NsKoppelingrollen.h"

namespace NsKoppelingrollen {

namespace {

// Per event: its token and its parts as (role token, link role, place in the event).
struct Deel {
    int32_t roltoken;
    int32_t rol;
    int32_t plaats;
};
struct Gebeurtenis {
    int32_t token;
    std::vector<Deel> delen;
};

const std::vector<Gebeurtenis>& gebeurtenissen()
{
    // Role tokens: 40 _WITN, 663 _CIRCSC, 664 _CLERG, 665 _FLDR, 666 _GODP, 667 _NTFR,
    // 668 _OFFIC, 669 _SNDK, 670 _NTRY.
    static const std::vector<Gebeurtenis> lijst{
        {589, {{40, 9, 3}, {668, 21, 1}, {667, 23, 2}}},    // _BIRR
        {15, {{40, 11, 3}, {664, 25, 1}, {666, 27, 2}}},    // _BAPT
        {643, {{40, 33, 3}, {663, 29, 1}, {669, 31, 2}}},   // _CIRC
        {591, {{40, 10, 3}, {668, 35, 1}, {667, 37, 2}}},   // _DEAR
        {7, {{40, 12, 3}, {665, 39, 2}, {664, 41, 1}}},     // _BURI
        {130, {{40, 43, 1}}},                               // _MARL
        {123, {{40, 7, 2}, {668, 45, 1}}},                  // _MARR
        {277, {{40, 49, 2}, {664, 51, 1}}},                 // _MARC
        {124, {{40, 8, 2}, {668, 47, 1}}},                  // _REGI
        {125, {{670, 53, 1}}},                              // _TOGE
    };
    return lijst;
}

} // namespace

const std::map<int32_t, Rolparen>& GebeurtenisRollenMap()
{
    static const std::map<int32_t, Rolparen> kaart = [] {
        std::map<int32_t, Rolparen> m;
        for (const Gebeurtenis& g : gebeurtenissen())
            for (const Deel& d : g.delen)
                m[g.token].emplace_back(d.roltoken, d.rol);
        return m;
    }();
    return kaart;
}

const std::map<int32_t, Rolparen>& GebeurtenisRolVolgordeMap()
{
    static const std::map<int32_t, Rolparen> kaart = [] {
        std::map<int32_t, Rolparen> m;
        for (const Gebeurtenis& g : gebeurtenissen()) {
            Rolparen& paren = m[g.token];
            for (int32_t plaats = 1; plaats <= int32_t(g.delen.size()); ++plaats)
                for (const Deel& d : g.delen)
                    if (d.plaats == plaats)
                        paren.emplace_back(d.rol, plaats);
        }
        return m;
    }();
    return kaart;
}

const std::map<int32_t, std::pair<int32_t, int32_t>>& RolBetekenisMap()
{
    static const std::map<int32_t, std::pair<int32_t, int32_t>> kaart = [] {
        // (role, role kind, event kind) of the roles stored under the person whose event it is.
        static constexpr int32_t rollen[][3] = {
            {7, 1, 5},   {8, 1, 7},   {9, 1, 1},   {10, 1, 9},  {11, 1, 2},  {12, 1, 10}, {21, 6, 1},  {23, 7, 1},
            {25, 2, 2},  {27, 3, 2},  {29, 4, 3},  {31, 5, 3},  {33, 1, 3},  {35, 6, 9},  {37, 7, 9},  {39, 10, 10},
            {41, 9, 10}, {43, 1, 4},  {45, 6, 5},  {47, 6, 7},  {49, 1, 6},  {51, 9, 6},  {53, 8, 8},
        };
        std::map<int32_t, std::pair<int32_t, int32_t>> m;
        for (const auto& [rol, rolsoort, gebeurtenissoort] : rollen) {
            m[rol] = {rolsoort, gebeurtenissoort};
            m[omgekeerdeRol(rol)] = {rolsoort, gebeurtenissoort};
        }
        return m;
    }();
    return kaart;
}

int positieInGebeurtenis(int rol)
{
    // Asked for in every comparison of the link orders: one table by role, made once.
    static const std::array<int, 55> plaatsen = [] {
        std::array<int, 55> a{};
        for (const auto& [token, paren] : GebeurtenisRolVolgordeMap())
            for (const auto& [r, plaats] : paren) {
                a[size_t(r)] = plaats;
                a[size_t(omgekeerdeRol(r))] = plaats;
            }
        return a;
    }();
    return rol >= 0 && rol < int(plaatsen.size()) ? plaatsen[size_t(rol)] : 0;
}

} // namespace NsKoppelingrollen
