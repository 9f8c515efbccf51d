#pragma once
// The program's memory pool: blocks of power-of-two sizes with a free list per size
// class, and one spare mebibyte behind every large block. Callers hold payload pointers;
// the functions that may replace or free a block take the address of the caller's pointer
// and write the new one (or null) back.

#include <QString>
#include <array>
#include <cstdint>
#include <new>

namespace Nsgeheugen {

// Raised when the heap has no block, or when a request cannot be held by a block at all.
class OnvoldoendeGeheugen : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "Onvoldoende geheugen"; }
};

struct PoolCounters {
    uint32_t systemBlocks = 0;   // "A": blocks of this class obtained from the heap
    uint32_t allocations = 0;    // "R": successful allocations of this class
    uint32_t releases = 0;       // "V": blocks of this class given back
};
// Triple i for class i up to 20; triple 21 for every larger block together.
inline constexpr int AantalTellers = 22;
inline constexpr uint32_t KopGrootte = 8;
// The largest request a block can hold: its size field is a signed 32-bit number.
inline constexpr uint32_t GrootsteAanvraag = 0x7FFFFFFFu - KopGrootte - (1u << 20);

void* Allocate(uint32_t n);
void* AllocateZeroed(uint32_t n);
void ZeroBytes(void* buffer, uint32_t aantal);
void Free(void** p);
int32_t BlockSize(const void* p);
void Move(const void* bron, void* doel, int32_t aantal);
bool Resize(void** p, int32_t grootte);
bool RemoveBytes(void** p, int32_t van, int32_t tot, int32_t lengte);
bool RemoveElement(void** p, int32_t index, int32_t aantal, int32_t elementgrootte);
bool InsertElement(void** p, int32_t index, int32_t aantal, int32_t elementgrootte);
bool ReserveForAppend(void** p, int32_t aantal, int32_t elementgrootte);
void ResetCounters();
std::array<PoolCounters, AantalTellers> Counters();

// Typed forms, so that a caller's char16_t* or record pointer can be passed as it is.
template <typename T> void Free(T** p)
{
    void* v = *p;
    Free(&v);
    *p = static_cast<T*>(v);
}
template <typename T> bool Resize(T** p, int32_t grootte)
{
    void* v = *p;
    const bool gelukt = Resize(&v, grootte);
    *p = static_cast<T*>(v);
    return gelukt;
}
template <typename T> bool RemoveBytes(T** p, int32_t van, int32_t tot, int32_t lengte)
{
    void* v = *p;
    const bool gelukt = RemoveBytes(&v, van, tot, lengte);
    *p = static_cast<T*>(v);
    return gelukt;
}
template <typename T> bool RemoveElement(T** p, int32_t index, int32_t aantal, int32_t elementgrootte)
{
    void* v = *p;
    const bool gelukt = RemoveElement(&v, index, aantal, elementgrootte);
    *p = static_cast<T*>(v);
    return gelukt;
}
template <typename T> bool InsertElement(T** p, int32_t index, int32_t aantal, int32_t elementgrootte)
{
    void* v = *p;
    const bool gelukt = InsertElement(&v, index, aantal, elementgrootte);
    *p = static_cast<T*>(v);
    return gelukt;
}
template <typename T> bool ReserveForAppend(T** p, int32_t aantal, int32_t elementgrootte)
{
    void* v = *p;
    const bool gelukt = ReserveForAppend(&v, aantal, elementgrootte);
    *p = static_cast<T*>(v);
    return gelukt;
}

// Writes the counters as a table to the file of that name in the base folder.
void WriteUsageReport(const QString& naam);

} // namespace Nsgeheugen
