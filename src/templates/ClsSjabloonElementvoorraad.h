#pragma once
// Elements of a large fill made in blocks: one allocation per block of elements instead of
// one per element, and none freed one by one. Each element still has an owner count of its
// own (a std::shared_ptr as std::make_shared gives), so copy-on-write and the lifetime of one
// element are unchanged; every element holds its block, whose memory goes with its last
// element. A set that keeps one element of a block keeps the block: a block is small, so
// that what few survivors of a large fill keep stays a small multiple of their own size.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

template <class Element>
class ClsSjabloonElementvoorraad {
public:
    static constexpr size_t ElementenPerBlok = 64;

    template <class... Argumenten>
    std::shared_ptr<Element> Maak(Argumenten&&... argumenten)
    {
        return std::allocate_shared<Element>(Toewijzer<Element>(blokMetRuimte()),
                                             std::forward<Argumenten>(argumenten)...);
    }

private:
    struct Blok {
        // The owner count and the allocator stored beside each element: a first guess of the
        // room one takes, until the first allocation tells.
        static constexpr size_t Grootte = ElementenPerBlok * (sizeof(Element) + 48);
        std::unique_ptr<std::byte[]> geheugen = std::make_unique_for_overwrite<std::byte[]>(Grootte);
        size_t gebruikt = 0;
        size_t perElement = 0;

        bool bevat(const void* p) const
        {
            const auto* b = static_cast<const std::byte*>(p);
            return std::less_equal<const std::byte*>()(geheugen.get(), b)
                && std::less<const std::byte*>()(b, geheugen.get() + Grootte);
        }
    };

    // The allocator of one element: it takes the element's room from the block it names, and
    // the copy that std::shared_ptr keeps beside the element holds that block.
    template <class T>
    struct Toewijzer {
        using value_type = T;

        explicit Toewijzer(std::shared_ptr<Blok> b) : blok(std::move(b)) {}
        template <class U>
        Toewijzer(const Toewijzer<U>& ander) : blok(ander.blok)
        {
        }

        T* allocate(size_t n)
        {
            const size_t begin = (blok->gebruikt + alignof(T) - 1) / alignof(T) * alignof(T);
            const size_t grootte = n * sizeof(T);
            if (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__ || begin + grootte > Blok::Grootte)
                return std::allocator<T>().allocate(n);
            const size_t ruimte = begin + grootte - blok->gebruikt;
            if (ruimte > blok->perElement)
                blok->perElement = ruimte;
            blok->gebruikt = begin + grootte;
            return reinterpret_cast<T*>(blok->geheugen.get() + begin);
        }
        void deallocate(T* p, size_t n)
        {
            // Room in the block goes with the block.
            if (!blok->bevat(p))
                std::allocator<T>().deallocate(p, n);
        }
        template <class U>
        bool operator==(const Toewijzer<U>& ander) const
        {
            return blok == ander.blok;
        }

        std::shared_ptr<Blok> blok;
    };

    // The block the next element is made in: one with room for it. An element is made in
    // the block its allocator names, which is chosen before the allocation asks its size, so
    // a new block is begun while the room left might not hold one.
    const std::shared_ptr<Blok>& blokMetRuimte()
    {
        if (!m_blok || Blok::Grootte - m_blok->gebruikt < m_blok->perElement + alignof(std::max_align_t))
            m_blok = std::make_shared<Blok>();
        return m_blok;
    }

    std::shared_ptr<Blok> m_blok;
};
