#pragma once
// A template set of one element type. Elements are held one by one, so sorting and
// insertion move pointers. A copy of a set shares its elements until either side writes
// one (a loop walks a copy of a set of a million persons); an element keeps its address
// while it is in the set and not shared.

#include "templates/ClsSjabloonIdentiteiten.h"
#include "templates/ClsSjabloonSetBasis.h"

#include <memory>
#include <utility>
#include <vector>

template <class Element>
class ClsSjabloonSet : public ClsSjabloonSetBasis {
public:
    using ClsSjabloonSetBasis::ClsSjabloonSetBasis;

    // Negative when a comes first in the current order, 0 when equal, positive after.
    virtual int Vergelijk(const Element& a, const Element& b) const = 0;

    // 0 an equal element is present (unique set), 3 added.
    int32_t VoegToe(Element element) { return VoegToe(std::make_shared<Element>(std::move(element))); }
    // The same for an element made elsewhere, which the set then holds as it is: a large
    // fill hands its elements over without a copy.
    int32_t VoegToe(std::shared_ptr<Element> element)
    {
        if (m_uniek && heeftIdentiteit()) {
            const uint64_t identiteit = identiteitVan(*element);
            const bool opVolgorde = opzoekvolgordeIsIdentiteit() && !m_elementen.empty()
                && identiteitVan(*m_elementen.back()) < identiteit;
            return voegToeAchteraan(std::move(element), identiteit, opVolgorde);
        } else if (m_uniek) {
            herstelOpzoekvolgorde();
            size_t plek = 0;
            if (zoek(*element, plek))
                return Aanwezig;
            voegIn(plek, std::move(element));
        } else {
            m_huidigeVolgorde = VolgordeOnbepaald;
            voegIn(m_elementen.size(), std::move(element));
        }
        return Toegevoegd;
    }

    // VoegToe for many elements one after another (a fill of a whole file): what cannot
    // change between two of them is asked of the set once, and the last identity is kept,
    // so nothing else may change the set while one is in use.
    class Aanvulling {
    public:
        explicit Aanvulling(ClsSjabloonSet& set)
            : m_set(set), m_opIdentiteit(set.m_uniek && set.heeftIdentiteit()),
              m_identiteitIsVolgorde(set.opzoekvolgordeIsIdentiteit())
        {
            if (m_opIdentiteit && !set.m_elementen.empty()) {
                m_laatste = set.identiteitVan(*set.m_elementen.back());
                m_heeftLaatste = true;
            }
        }
        int32_t VoegToe(std::shared_ptr<Element> element)
        {
            if (!m_opIdentiteit)
                return m_set.VoegToe(std::move(element));
            const uint64_t identiteit = m_set.identiteitVan(*element);
            const bool opVolgorde = m_identiteitIsVolgorde && m_heeftLaatste && m_laatste < identiteit;
            const int32_t code = m_set.voegToeAchteraan(std::move(element), identiteit, opVolgorde);
            if (code == Toegevoegd) {
                m_laatste = identiteit;
                m_heeftLaatste = true;
            }
            return code;
        }

    private:
        ClsSjabloonSet& m_set;
        const bool m_opIdentiteit;
        const bool m_identiteitIsVolgorde;
        bool m_heeftLaatste = false;
        uint64_t m_laatste = 0;
    };

    // Room for n more elements, for a fill that knows how many it brings.
    void Reserveer(size_t n)
    {
        m_elementen.reserve(m_elementen.size() + n);
        m_volgnummers.reserve(m_volgnummers.size() + n);
        if (m_uniek && heeftIdentiteit())
            m_aanwezig.reserve(m_aanwezig.size() + n);
    }

    // 1 none equal, 8 every equal element removed.
    int32_t Verwijder(const Element& sleutel)
    {
        herstelOpzoekvolgorde();
        size_t plek = 0;
        if (!zoek(sleutel, plek))
            return Afwezig;
        do
            VerwijderOp(static_cast<int64_t>(plek));
        while (zoek(sleutel, plek));
        return Verwijderd;
    }

    const Element* ItemAt(int64_t index) const
    {
        const_cast<ClsSjabloonSet*>(this)->werkAf();   // the same elements, in lookup order
        return index < 0 || index >= static_cast<int64_t>(m_elementen.size()) ? nullptr
                                                                               : m_elementen[static_cast<size_t>(index)].get();
    }
    // For writing: an element shared with a copy of the set is first made this set's own.
    Element* ItemAt(int64_t index)
    {
        werkAf();
        return index < 0 || index >= static_cast<int64_t>(m_elementen.size()) ? nullptr
                                                                               : eigen(static_cast<size_t>(index));
    }

    int64_t IndexVan(const Element& sleutel)
    {
        herstelOpzoekvolgorde();
        size_t plek = 0;
        return zoek(sleutel, plek) ? static_cast<int64_t>(plek) : -1;
    }

    // Whether an element equal to the key by the lookup comparison is present (IndexVan
    // >= 0, and like it leaves the set in lookup order). A unique set of a kind with
    // identities answers from its identities, without a bisection through the elements.
    bool Bevat(const Element& sleutel)
    {
        herstelOpzoekvolgorde();
        if (m_uniek && heeftIdentiteit() && m_aanwezig.size() == m_elementen.size())
            return m_aanwezig.contains(identiteitVan(sleutel));
        size_t plek = 0;
        return zoek(sleutel, plek);
    }

    uint32_t VolgnummerVan(const Element& sleutel)
    {
        herstelOpzoekvolgorde();
        size_t plek = 0;
        return zoek(sleutel, plek) ? m_volgnummers[plek] : 0;
    }

    // Insertion order: the order number; else the place from 1 in the sort order; 0 absent.
    uint32_t Positie(const Element& sleutel)
    {
        size_t plek = 0;
        if (m_sleutel1 == VolgordeInvoeging) {
            herstelOpzoekvolgorde();
            return zoek(sleutel, plek) ? m_volgnummers[plek] : 0;
        }
        Sorteer(false);
        return zoek(sleutel, plek) ? static_cast<uint32_t>(plek + 1) : 0;
    }

    // Removes what lies before the key in the current order.
    uint32_t VerwijderVooraan(const Element& sleutel)
    {
        werkAf();
        uint32_t weg = 0;
        if (m_huidigeVolgorde == VolgordeInvoeging) {
            // In insertion order every key compares equal; the element is found by identity.
            const int64_t gevonden = zoekInLookupVolgorde(sleutel);
            const int64_t tot = gevonden < 0 ? static_cast<int64_t>(Aantal()) : gevonden;
            for (int64_t i = 0; i < tot; ++i)
                weg += static_cast<uint32_t>(VerwijderOp(0));
            return weg;
        }
        while (Aantal() > 0 && Vergelijk(*m_elementen.front(), sleutel) < 0)
            weg += static_cast<uint32_t>(VerwijderOp(0));
        return weg;
    }

    // Removes what lies after the key in the current order.
    uint32_t VerwijderAchteraan(const Element& sleutel)
    {
        werkAf();
        int64_t vanaf = -1;
        if (m_huidigeVolgorde == VolgordeInvoeging) {
            const int64_t gevonden = zoekInLookupVolgorde(sleutel);
            if (gevonden < 0)
                return 0;
            vanaf = gevonden + 1;
        } else {
            for (size_t i = 0; i < m_elementen.size(); ++i) {
                if (Vergelijk(*m_elementen[i], sleutel) > 0) {
                    vanaf = static_cast<int64_t>(i);
                    break;
                }
            }
            if (vanaf < 0)
                return 0;
        }
        uint32_t weg = 0;
        while (static_cast<int64_t>(Aantal()) > vanaf)
            weg += static_cast<uint32_t>(VerwijderOp(static_cast<int64_t>(Aantal()) - 1));
        return weg;
    }

    // 2 out of range, 7 refused (unique set: equal to another element), 6 replaced.
    int32_t Vervang(int64_t index, const Element* element)
    {
        if (index < 0 || index >= static_cast<int64_t>(Aantal()))
            return BuitenBereik;
        if (!element)
            return Geweigerd;
        if (m_uniek) {
            const uint32_t p = Positie(*element);
            if (p != 0 && static_cast<int64_t>(p) != index + 1)
                return Geweigerd;
        }
        Sorteer(true);
        Element& oud = *eigen(static_cast<size_t>(index));
        if (heeftIdentiteit()) {
            m_aanwezig.erase(identiteitVan(oud));
            m_aanwezig.insert(identiteitVan(*element));
        }
        oud = *element;
        Sorteer(true);
        return Vervangen;
    }

protected:
    int vergelijkOp(uint32_t a, uint32_t b) const override { return Vergelijk(*m_elementen[a], *m_elementen[b]); }
    void wisselElementen(uint32_t a, uint32_t b) override
    {
        std::swap(m_elementen[a], m_elementen[b]);
        wisselExtra(a, b);
    }
    virtual void wisselExtra(uint32_t, uint32_t) {}
    // A key equal exactly for the elements that the lookup order calls equal, where the
    // kind has one; it lets a unique set add without a sorted insert. The identity of an
    // element in the set must not be changed through ItemAt.
    virtual bool heeftIdentiteit() const { return false; }
    virtual uint64_t identiteitVan(const Element&) const { return 0; }
    // Whether the lookup order is that of the identities, ascending, as it is while no key
    // but the identity decides it.
    virtual bool opzoekvolgordeIsIdentiteit() const { return false; }

    void verwijderElement(uint32_t index) override
    {
        if (heeftIdentiteit())
            m_aanwezig.erase(identiteitVan(*m_elementen[index]));
        m_elementen.erase(m_elementen.begin() + index);
    }
    void leegElementen() override
    {
        m_elementen.clear();
        m_aanwezig.clear();
    }
    bool kopieerElementenVan(const ClsSjabloonSetBasis& ander) override
    {
        const auto* zelfde = dynamic_cast<const ClsSjabloonSet*>(&ander);
        if (!zelfde)
            return false;
        m_elementen.reserve(m_elementen.size() + zelfde->m_elementen.size());
        // The identities of a large set would rehash the table again and again.
        if (heeftIdentiteit())
            m_aanwezig.reserve(m_aanwezig.size() + zelfde->m_elementen.size());
        for (const auto& e : zelfde->m_elementen) {
            m_elementen.push_back(e);
            if (heeftIdentiteit())
                m_aanwezig.insert(identiteitVan(*e));
        }
        return true;
    }

    // Bisection in the current order: the first equal element, or where the key belongs.
    bool zoek(const Element& sleutel, size_t& plek) const
    {
        size_t lo = 0;
        size_t hi = m_elementen.size();
        while (lo < hi) {
            const size_t mid = lo + (hi - lo) / 2;
            if (Vergelijk(sleutel, *m_elementen[mid]) > 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        plek = lo;
        return lo < m_elementen.size() && Vergelijk(sleutel, *m_elementen[lo]) == 0;
    }

    // The index, in the current order, of the first element equal to the key by the
    // lookup comparison; -1 when none is.
    int64_t zoekInLookupVolgorde(const Element& sleutel)
    {
        const int32_t volgorde = m_huidigeVolgorde;
        m_huidigeVolgorde = VolgordeOpzoeken;
        int64_t gevonden = -1;
        for (size_t i = 0; i < m_elementen.size() && gevonden < 0; ++i)
            if (Vergelijk(*m_elementen[i], sleutel) == 0)
                gevonden = static_cast<int64_t>(i);
        m_huidigeVolgorde = volgorde;
        return gevonden;
    }

    // The add of a unique set with identities: equal exactly when the identities are, so a
    // hash answers, and the new element is appended; the set is put in lookup order when it
    // is next read, unless the element follows the last of a set in lookup order by it
    // (opVolgorde: a fill in the order of the ids), which leaves the set in lookup order.
    int32_t voegToeAchteraan(std::shared_ptr<Element>&& element, uint64_t identiteit, bool opVolgorde)
    {
        if (!m_aanwezig.insert(identiteit))
            return Aanwezig;
        if (m_elementen.empty())
            m_huidigeVolgorde = VolgordeOpzoeken;
        else if (!m_staartOngesorteerd && !(opVolgorde && m_huidigeVolgorde == VolgordeOpzoeken))
            m_staartOngesorteerd = true;
        // voegIn at the end, in line: a fill of a whole file comes this way for each person.
        const auto plek = static_cast<uint32_t>(m_elementen.size());
        m_elementen.push_back(std::move(element));
        voegVolgnummerToe(plek);
        return Toegevoegd;
    }

    void voegIn(size_t plek, std::shared_ptr<Element>&& element)
    {
        if (plek == m_elementen.size())
            m_elementen.push_back(std::move(element));
        else
            m_elementen.insert(m_elementen.begin() + static_cast<std::ptrdiff_t>(plek), std::move(element));
        voegVolgnummerToe(static_cast<uint32_t>(plek));
    }

    // The element at index as this set's own, copied first while a copy of the set shares it.
    Element* eigen(size_t index)
    {
        std::shared_ptr<Element>& houder = m_elementen[index];
        if (houder.use_count() > 1)
            houder = std::make_shared<Element>(std::as_const(*houder));
        return houder.get();
    }

    // Shared with the sets copied from this one (or it from): see eigen.
    std::vector<std::shared_ptr<Element>> m_elementen;
    // The identities present, while the kind has identities.
    ClsSjabloonIdentiteiten m_aanwezig;
};
