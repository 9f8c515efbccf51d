/*
 * Sorts and searches collections it knows only through callbacks, and hands out unique numbers.
 * Both SortRange forms end in sorteer, which works on positions and never sees an element. The two
 * counters are the only state kept between calls.
 */
#include "util/SorterenZoekenNummeren.h"

#include <atomic>
#include <ctime>

namespace {

// A partition sort that keeps track of where its pivot element moves, so that the pivot
// need not be copied out of the collection.
void sorteer(int lo, int hi, const SortCompare& compare, const SortSwap& swap)
{
    while (lo < hi) {
        int i = lo;
        int j = hi;
        int p = lo + (hi - lo) / 2;
        do {
            // The pivot is never compared with itself. The bounds are needed because it may
            // already lie behind i or j after a swap.
            while (i <= hi && i != p && compare(i, p) < 0)
                ++i;
            while (j >= lo && j != p && compare(j, p) > 0)
                --j;
            if (i > j)
                break;
            // Here i is not below the pivot and j not above it, so a result of 0 means both equal
            // it and may stay.
            if (i != j && compare(i, j) != 0) {
                swap(i, j);
                // The pivot may be one of the two just swapped, so p follows it. With 5 2 4 the
                // pivot 2 is at 1; swapping 0 and 1 gives 2 5 4 and p becomes 0.
                if (p == j)
                    p = i;
                else if (p == i)
                    p = j;
            }
            ++i;
            --j;
        } while (i <= j);

        // The smaller part is sorted by recursion and the larger one by the loop, so the
        // depth stays logarithmic whatever the order of the elements.
        if (j - lo < hi - i) {
            if (lo < j)
                sorteer(lo, j, compare, swap);
            lo = i;
        } else {
            if (i < hi)
                sorteer(i, hi, compare, swap);
            hi = j;
        }
    }
}

std::atomic<uint32_t> teller{0};
std::atomic<uint64_t> teller64{0};

} // namespace

void SortRange(int first, int end, const SortCompare& compare, const SortSwap& swap)
{
    if (end <= 1 || first >= end - 1)
        return;
    sorteer(first, end - 1, compare, swap);
}

void SortRange(int first, int end, const SortCompareData& compare, const SortSwapData& swap,
               void* data)
{
    SortRange(
        first, end, [&](int a, int b) { return compare(a, b, data); },
        [&](int a, int b) { swap(a, b, data); });
}

bool BinarySearch(const void* key, unsigned& position, const void* array, size_t elementSize,
                  int count, const SearchCompare& compare)
{
    // Holds for a null array and a count of 0 alike.
    position = 0;
    if (array == nullptr)
        return false;
    const auto* basis = static_cast<const unsigned char*>(array);
    auto element = [&](int index) { return basis + elementSize * size_t(index); };
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        position = unsigned(mid);
        const int uitkomst = compare(key, element(mid));
        if (uitkomst < 0) {
            hi = mid - 1;
        } else if (uitkomst > 0) {
            lo = mid + 1;
        } else {
            // The hit can be anywhere in a run of equals: in 1 3 3 3 5 key 3 is met at 2 and
            // walked back to 1. A long run costs one comparison per step.
            while (position > 0 && compare(key, element(int(position) - 1)) == 0)
                --position;
            return true;
        }
    }
    // Everything before lo sorts before the key: key 4 in that array gives 4.
    position = unsigned(lo);
    return false;
}

uint32_t NextUniqueNumber()
{
    uint32_t huidig = teller.load();
    for (;;) {
        const uint32_t basis = huidig == 0 ? uint32_t(std::time(nullptr)) : huidig;
        // On failure huidig receives the current value and the loop tries again. If two threads
        // start at time 1000, one gets 1001 and the other 1002.
        if (teller.compare_exchange_weak(huidig, basis + 1))
            return basis + 1;
    }
}

uint64_t NextUniqueNumber64()
{
    uint64_t huidig = teller64.load();
    for (;;) {
        const uint64_t basis = huidig == 0 ? uint64_t(std::time(nullptr)) : huidig;
        if (teller64.compare_exchange_weak(huidig, basis + 1))
            return basis + 1;
    }
}
