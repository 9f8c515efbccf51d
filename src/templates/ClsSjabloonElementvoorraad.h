#pragma once
// Elements of a large fill made in blocks: one allocation per block of elements instead of
// one per element, and none freed one by one. Each element still has an owner count of its
// own (a std::shared_ptr as std::make_shared gives), so copy-on-write and the lifetime of one
// element are unchanged; a block counts the elements made in it that are not gone and goes
// with the last of them. A set that keeps one element of a block keeps the block: a block is
// small, so that what the few survivors of a large fill keep stays a small multiple of their
// own size.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

template <class Element>
class ClsSjabloonElementvoorraad {
public:
    // The first block is small, for the many fills of a few persons; each next one twice the
    // last, up to this many elements.
    static constexpr size_t ElementenPerBlok = 64;
    static constexpr size_t ElementenInEersteBlok = 8;

    ClsSjabloonElementvoorraad() = default;
    ClsSjabloonElementvoorraad(const ClsSjabloonElementvoorraad&) = delete;
    ClsSjabloonElementvoorraad& operator=(const ClsSjabloonElementvoorraad&) = delete;
    ~ClsSjabloonElementvoorraad()
    {
        if (m_blok)
            geefOp(m_blok);
    }

    template <class... Argumenten>
    std::shared_ptr<Element> Maak(Argumenten&&... argumenten)
    {
        return std::allocate_shared<Element>(Toewijzer<Element>(blokMetRuimte()),
                                             std::forward<Argumenten>(argumenten)...);
    }

private:
    // More elements than a block can ever hold.
    static constexpr uint32_t Voorschot = uint32_t(1) << 31;

    // The block's head stands at its start, the elements behind it.
    struct Blok {
        static constexpr size_t Eenheid = alignof(std::max_align_t);
        // Room for n elements with the owner counts and the allocator stored beside each.
        static constexpr size_t GrootteVoor(size_t n) { return (n * (sizeof(Element) + 40) + Eenheid - 1) / Eenheid * Eenheid; }

        explicit Blok(size_t g) : grootte(g) {}

        const size_t grootte;
        // The elements made in it and not gone, plus, while it is the store's, Voorschot less
        // the elements made so far: an element made counts nothing, one gone takes one off,
        // and the store takes off the rest of its advance when it lets go.
        std::atomic<uint32_t> houders{Voorschot};
        // Used only by the store's thread, which makes the elements.
        uint32_t gemaakt = 0;
        size_t gebruikt = (sizeof(Blok) + Eenheid - 1) / Eenheid * Eenheid;   // the head's room
        size_t perElement = 0;

        std::byte* begin() { return reinterpret_cast<std::byte*>(this); }
        bool bevat(const void* p)
        {
            const auto* b = static_cast<const std::byte*>(p);
            return std::less_equal<const std::byte*>()(begin(), b) && std::less<const std::byte*>()(b, begin() + grootte);
        }
    };
    // The head's room, before the first element.
    static constexpr size_t Kop = (sizeof(Blok) + Blok::Eenheid - 1) / Blok::Eenheid * Blok::Eenheid;
    using Geheugen = std::allocator<std::max_align_t>;

    static Blok* nieuwBlok(size_t grootte)
    {
        return std::construct_at(reinterpret_cast<Blok*>(Geheugen().allocate(grootte / sizeof(std::max_align_t))), grootte);
    }
    static void laat(Blok* blok, uint32_t aantal = 1)
    {
        if (blok->houders.fetch_sub(aantal, std::memory_order_acq_rel) == aantal) {
            const size_t eenheden = blok->grootte / sizeof(std::max_align_t);
            std::destroy_at(blok);
            Geheugen().deallocate(reinterpret_cast<std::max_align_t*>(blok), eenheden);
        }
    }
    // The store lets go of a block: what it held in advance for elements not made goes.
    static void geefOp(Blok* blok) { laat(blok, Voorschot - blok->gemaakt); }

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
            ++blok->gemaakt;
            const size_t begin = (blok->gebruikt + alignof(T) - 1) / alignof(T) * alignof(T);
            const size_t grootte = n * sizeof(T);
            if (alignof(T) > Blok::Eenheid || begin + grootte > blok->grootte)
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
        if (!m_blok || m_blok->grootte - m_blok->gebruikt < m_blok->perElement + Blok::Eenheid) {
            const size_t elementen = m_blok ? m_volgendeElementen : ElementenInEersteBlok;
            m_volgendeElementen = std::min(elementen * 2, ElementenPerBlok);
            if (m_blok)
                geefOp(m_blok);
            m_blok = nieuwBlok(Kop + Blok::GrootteVoor(elementen));
        }
        return m_blok;
    }

    Blok* m_blok = nullptr;
    size_t m_volgendeElementen = ElementenInEersteBlok;
};
