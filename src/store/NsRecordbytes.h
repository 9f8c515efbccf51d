#pragma once
// How a record type becomes the bytes of its table file and back. Two kinds of record
// qualify: a record class that writes itself (a Grootte constant, naarBytes(uint8_t*) and
// a static uitBytes(const uint8_t*)), and a plain struct of fixed-width fields without
// hidden padding, stored as its raw bytes. A record's id is its first 32-bit word.

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace NsRecordbytes {

static_assert(std::endian::native == std::endian::little, "records are stored as their little-endian bytes");

template <class T>
concept SchrijftZichzelf = requires(const T& r, uint8_t* doel, const uint8_t* bron) {
    { T::Grootte } -> std::convertible_to<int>;
    r.naarBytes(doel);
    { T::uitBytes(bron) } -> std::same_as<T>;
};

template <class T>
concept RuwRecord = std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T>
                    && std::has_unique_object_representations_v<T>;

template <class T>
concept Opslaanbaar = SchrijftZichzelf<T> || RuwRecord<T>;

template <Opslaanbaar T>
constexpr uint32_t lengte()
{
    if constexpr (SchrijftZichzelf<T>)
        return uint32_t(T::Grootte);
    else
        return uint32_t(sizeof(T));
}

template <Opslaanbaar T>
void naarBytes(const T& record, uint8_t* doel)
{
    if constexpr (SchrijftZichzelf<T>)
        record.naarBytes(doel);
    else
        std::memcpy(doel, &record, sizeof(T));
}

template <Opslaanbaar T>
T uitBytes(const uint8_t* bron)
{
    if constexpr (SchrijftZichzelf<T>) {
        return T::uitBytes(bron);
    } else {
        T record;
        std::memcpy(&record, bron, sizeof(T));
        return record;
    }
}

// The id: an Id member where the type has one, else the first 32-bit word of the object.
template <class T>
uint32_t id(const T& record)
{
    if constexpr (requires { { record.Id } -> std::convertible_to<uint32_t>; }) {
        return uint32_t(record.Id);
    } else {
        static_assert(std::is_standard_layout_v<T> && sizeof(T) >= 4, "the id is the first 32-bit word");
        uint32_t waarde = 0;
        std::memcpy(&waarde, &record, 4);
        return waarde;
    }
}

} // namespace NsRecordbytes
