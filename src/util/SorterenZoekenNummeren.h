#pragma once
// Sorting any indexed collection through callbacks, binary search in a sorted array of
// fixed-size elements, and the process-wide unique numbers.

#include <cstddef>
#include <cstdint>
#include <functional>

// Negative when element a belongs before element b, 0 when equal, positive after.
using SortCompare = std::function<int(int a, int b)>;
// Exchanges elements a and b.
using SortSwap = std::function<void(int a, int b)>;
// The same with the caller's pointer handed back on every call.
using SortCompareData = std::function<int(int a, int b, void* data)>;
using SortSwapData = std::function<void(int a, int b, void* data)>;

// Sorts the elements first to end - 1 (end is the element count when first is 0); equal
// elements are never swapped, their order is not kept. The callbacks travel with the
// sort, so sorts on several threads, and a sort inside a callback, are safe.
void SortRange(int first, int end, const SortCompare& compare, const SortSwap& swap);
void SortRange(int first, int end, const SortCompareData& compare, const SortSwapData& swap,
               void* data);

// Negative when the key belongs before the element, 0 when equal, positive after.
using SearchCompare = std::function<int(const void* key, const void* element)>;

// True when an element equals the key; position is then the first equal element.
// Otherwise false with the position at which the key belongs (count when after all). A
// null array gives false and position 0.
bool BinarySearch(const void* key, unsigned& position, const void* array, size_t elementSize,
                  int count, const SearchCompare& compare);

// The next number of a process-wide counter that starts at the clock (seconds since
// 1970) on its first use: that time + 1, then one more on every call, also when threads
// draw at the same time.
uint32_t NextUniqueNumber();
// The same on a 64-bit counter of its own, for names that must never wrap (job folders).
uint64_t NextUniqueNumber64();
