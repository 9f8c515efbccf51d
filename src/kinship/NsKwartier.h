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

// Sorts [van, tot) by kleiner and gives false, with the range in no particular order, as
// soon as stop() says so. stop is asked between blocks and between merges, each a few
// milliseconds of work on any range, so a large sort answers a stop request at once.
template <class It, class Kleiner, class Stop>
bool SorteerTenzijGestopt(It van, It tot, Kleiner kleiner, const Stop& stop)
{
    constexpr std::ptrdiff_t Blok = std::ptrdiff_t(1) << 15;
    const std::ptrdiff_t n = tot - van;
    for (std::ptrdiff_t i = 0; i < n; i += Blok) {
        if (stop())
            return false;
        std::sort(van + i, van + std::min(n, i + Blok), kleiner);
    }
    for (std::ptrdiff_t breedte = Blok; breedte < n; breedte *= 2) {
        for (std::ptrdiff_t i = 0; i + breedte < n; i += 2 * breedte) {
            if (stop())
                return false;
            std::inplace_merge(van + i, van + i + breedte, van + std::min(n, i + 2 * breedte), kleiner);
        }
    }
    return true;
}

// Puts items with distinct numbers in ascending number order. A walk depth first, fathers
// first, meets the numbers of one generation in ascending order, so one pass by generation
// mostly sorts them; a generation that is not in order yet is sorted on its own. Gives false,
// leaving items in no particular order, when stop() asks to stop first.
template <class T, class Nummer, class Stop>
bool SorteerOpNummer(std::vector<T>& items, Nummer nummer, const Stop& stop)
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
    items = std::move(gesorteerd);
    const auto kleiner = [&nummer](const T& a, const T& b) { return nummer(a) < nummer(b); };
    for (size_t g = 0; g + 1 < begin.size(); ++g) {
        const auto van = items.begin() + std::ptrdiff_t(begin[g]);
        const auto tot = items.begin() + std::ptrdiff_t(begin[g + 1]);
        if (!std::is_sorted(van, tot, kleiner) && !SorteerTenzijGestopt(van, tot, kleiner, stop))
            return false;
    }
    return true;
}

template <class T, class Nummer>
void SorteerOpNummer(std::vector<T>& items, Nummer nummer)
{
    SorteerOpNummer(items, nummer, [] { return false; });
}

} // namespace NsKwartier
