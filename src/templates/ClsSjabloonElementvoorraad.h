#pragma once
// Elements of a large fill made in blocks: one allocation per block of elements instead of
// one per element, and none freed one by one. Each element still has an owner count of its
// own (a std::shared_ptr as std::make_shared gives), so copy-on-write and the lifetime of one
// element are unchanged; a block counts the elements made in it that are not gone and goes
// with the last of them. A set that keeps one element of a block keeps the block: a block is
// small, so that what the few survivors of a large fill keep stays a small multiple of their
// own size.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

template <class Element>
class ClsSjabloonElementvoorraad {
public:
    static constexpr size_t ElementenPerBlok = 64;

    ClsSjabloonElementvoorraad() = default;
    ClsSjabloonElementvoorraad(const ClsSjabloonElementvoorraad&) = delete;
    ClsSjabloonElementvoorraad& operator=(const ClsSjabloonElementvoorraad&) = delete;
    ~ClsSjabloonElementvoorraad()
    {
        if (m_blok)
            laat(m_blok);
    }

    template <class... Argumenten>
    std::shared_ptr<Element> Maak(Argumenten&&... argumenten)
    {
        return std::allocate_shared<Element>(Toewijzer<Element>(blokMetRuimte()),
                                             std::forward<Argumenten>(argumenten)...);
    }

private:
    // The block's head stands at its start, the elements behind it.
    struct Blok {
        // Room for the owner counts and the allocator stored beside each element.
        static constexpr size_t Eenheid = alignof(std::max_align_t);
        static constexpr size_t Grootte = (ElementenPerBlok * (sizeof(Element) + 40) + Eenheid - 1) / Eenheid * Eenheid;

        // The elements made in it and not gone, and one while it is the store's.
        std::atomic<uint32_t> houders{1};
        // Used only by the store's thread, which makes the elements.
        size_t gebruikt = (sizeof(Blok) + Eenheid - 1) / Eenheid * Eenheid;
        size_t perElement = 0;

        std::byte* begin() { return reinterpret_cast<std::byte*>(this); }
        bool bevat(const void* p)
        {
            const auto* b = static_cast<const std::byte*>(p);
            return std::less_equal<const std::byte*>()(begin(), b) && std::less<const std::byte*>()(b, begin() + Grootte);
        }
    };
    using Geheugen = std::allocator<std::max_align_t>;
    static constexpr size_t Eenheden = Blok::Grootte / sizeof(std::max_align_t);

    static Blok* nieuwBlok() { return std::construct_at(reinterpret_cast<Blok*>(Geheugen().allocate(Eenheden))); }
    static void laat(Blok* blok)
    {
        if (blok->houders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            std::destroy_at(blok);
            Geheugen().deallocate(reinterpret_cast<std::max_align_t*>(blok), Eenheden);
        }
    }

    // The allocator of one element: it takes the element's room from the block it names, and
    // its copy that std::shared_ptr keeps beside the element gives the room back.
    template <class T>
    struct Toewijzer {
        using value_type = T;

        explicit Toewijzer(Blok* b) : blok(b) {}
        template <class U>
        Toewijzer(const Toewijzer<U>& ander) : blok(ander.blok)
        {
        }

        T* allocate(size_t n)
        {
            // Room taken elsewhere holds the block too, which its giving back consults.
            blok->houders.fetch_add(1, std::memory_order_relaxed);
            const size_t begin = (blok->gebruikt + alignof(T) - 1) / alignof(T) * alignof(T);
            const size_t grootte = n * sizeof(T);
            if (alignof(T) > Blok::Eenheid || begin + grootte > Blok::Grootte)
                return std::allocator<T>().allocate(n);
            const size_t ruimte = begin + grootte - blok->gebruikt;
            if (ruimte > blok->perElement)
                blok->perElement = ruimte;
            blok->gebruikt = begin + grootte;
            return reinterpret_cast<T*>(blok->begin() + begin);
        }
        void deallocate(T* p, size_t n)
        {
            if (!blok->bevat(p))
                std::allocator<T>().deallocate(p, n);
            laat(blok);
        }
        template <class U>
        bool operator==(const Toewijzer<U>& ander) const
        {
            return blok == ander.blok;
        }

        Blok* blok;
    };

    // The block the next element is made in: one with room for it. An element is made in
    // the block its allocator names, which is chosen before the allocation asks its size, so
    // a new block is begun while the room left might not hold one.
    Blok* blokMetRuimte()
    {
        if (!m_blok || Blok::Grootte - m_blok->gebruikt < m_blok->perElement + Blok::Eenheid) {
            if (m_blok)
                laat(m_blok);
            m_blok = nieuwBlok();
        }
        return m_blok;
    }

    Blok* m_blok = nullptr;
};
