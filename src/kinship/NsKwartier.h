#pragma once
// Ahnentafel numbers: 1 is the person itself, the father of n is 2n and the mother 2n + 1;
// 0 is no number.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace NsKwartier {

// How often n is halved before it reaches 1 (0 for 0 and 1): at most 63.
inline int Generatie(uint64_t n)
{
    return n <= 1 ? 0 : std::bit_width(n) - 1;
}

// The larger of two certainties, compared unsigned as the links store them.
inline uint32_t Zwakste(uint32_t a, int32_t b)
{
    const uint32_t z = uint32_t(b);
    return z > a ? z : a;
}

// Puts items with distinct numbers in ascending number order. A walk depth first, fathers
// first, meets the numbers of one generation in ascending order, so one pass by generation
// mostly sorts them; a generation that is not in order yet is sorted on its own.
template <class T, class Nummer>
void SorteerOpNummer(std::vector<T>& items, Nummer nummer)
{
    std::array<size_t, 65> begin{};
    for (const T& item : items)
        ++begin[size_t(Generatie(nummer(item))) + 1];
    for (size_t g = 1; g < begin.size(); ++g)
        begin[g] += begin[g - 1];
    std::array<size_t, 65> plek = begin;
    std::vector<T> gesorteerd(items.size());
    for (T& item : items)
        gesorteerd[plek[size_t(Generatie(nummer(item)))]++] = std::move(item);
    const auto kleiner = [&nummer](const T& a, const T& b) { return nummer(a) < nummer(b); };
    for (size_t g = 0; g + 1 < begin.size(); ++g) {
        const auto van = gesorteerd.begin() + std::ptrdiff_t(begin[g]);
        const auto tot = gesorteerd.begin() + std::ptrdiff_t(begin[g + 1]);
        if (!std::is_sorted(van, tot, kleiner))
            std::sort(van, tot, kleiner);
    }
    items = std::move(gesorteerd);
}

} // namespace NsKwartier
