#pragma once
// The base of every named set of a template run: elements with an order number each, a
// lookup order that is searched by bisection, and a sort order of up to three keys that
// the template chooses (each key may be reversed). The element-typed operations are those
// of ClsSjabloonSet; this base holds the order state and the sort.

#include <cstdint>
#include <vector>

class ClsSjabloonSetBasis {
public:
    // Values of the current order besides a key token.
    static constexpr int32_t VolgordeOpzoeken = 0;
    static constexpr int32_t VolgordeInvoeging = 245;   // _SORTORDE
    static constexpr int32_t VolgordeOnbepaald = 214;

    // Set kinds.
    static constexpr int32_t SoortDialoogitems = 3;
    static constexpr int32_t SoortTabbladen = 4;
    static constexpr int32_t SoortEvents = 5;
    static constexpr int32_t SoortPersonen = 6;

    // Results.
    static constexpr int32_t Aanwezig = 0;
    static constexpr int32_t Toegevoegd = 3;
    static constexpr int32_t Afwezig = 1;
    static constexpr int32_t Verwijderd = 8;
    static constexpr int32_t BuitenBereik = 2;
    static constexpr int32_t Geweigerd = 7;
    static constexpr int32_t Vervangen = 6;

    ClsSjabloonSetBasis(int32_t soort, bool uniek) : m_soort(soort), m_uniek(uniek) {}
    virtual ~ClsSjabloonSetBasis() = default;
    ClsSjabloonSetBasis(const ClsSjabloonSetBasis&) = delete;
    ClsSjabloonSetBasis& operator=(const ClsSjabloonSetBasis&) = delete;

    int32_t Soort() const { return m_soort; }
    uint32_t Aantal() const { return static_cast<uint32_t>(m_volgnummers.size()); }
    bool Uniek() const { return m_uniek; }
    int32_t HuidigeVolgorde() const { return m_staartOngesorteerd ? VolgordeOnbepaald : m_huidigeVolgorde; }
    int32_t Sorteersleutel1() const { return m_sleutel1; }
    int32_t Sorteersleutel2() const { return m_sleutel2; }
    int32_t Sorteersleutel3() const { return m_sleutel3; }
    uint16_t Omgekeerd() const { return m_omgekeerdMasker; }
    uint32_t Gereserveerd() const { return m_gereserveerd; }
    uint32_t VolgnummerOp(uint32_t index)
    {
        werkAf();
        return m_volgnummers[index];
    }

    void ZetSorteersleutel1(int32_t token) { m_sleutel1 = token; m_huidigeVolgorde = VolgordeOnbepaald; }
    void ZetSorteersleutel2(int32_t token) { m_sleutel2 = token; m_huidigeVolgorde = VolgordeOnbepaald; }
    void ZetSorteersleutel3(int32_t token) { m_sleutel3 = token; m_huidigeVolgorde = VolgordeOnbepaald; }
    void ZetOmgekeerd(uint16_t masker) { m_omgekeerdMasker = masker; m_huidigeVolgorde = VolgordeOnbepaald; }

    // Sorts by the keys when the set is in another order, or always with forceer.
    void Sorteer(bool forceer);
    // 1 removed, 0 out of range.
    int32_t VerwijderOp(int64_t index);
    virtual void Leeg();
    // Copies another set of the same kind; a set of another kind is ignored. The unique
    // flag stays this set's own.
    void KopieerVan(const ClsSjabloonSetBasis& ander);

protected:
    // Element operations of the typed set.
    virtual int vergelijkOp(uint32_t a, uint32_t b) const = 0;
    virtual void wisselElementen(uint32_t a, uint32_t b) = 0;
    virtual void verwijderElement(uint32_t index) = 0;
    virtual void leegElementen() = 0;
    virtual bool kopieerElementenVan(const ClsSjabloonSetBasis& ander) = 0;
    // Around a sort: a typed set may rank its keys once instead of per comparison.
    virtual void bereidSorteringVoor() {}
    virtual void sorteringKlaar() {}
    // After bereidSorteringVoor: puts the elements and their order numbers in the order of
    // the keys at once, without the sort's calls per comparison, where the kind can and no
    // two elements compare equal (so the order is the one the sort would give); false
    // leaves everything as it was, for the sort.
    virtual bool sorteerOpSleutels() { return false; }

    void sorteerAlles();
    // Whether the order numbers are distinct and ascend, as a set only ever appended to has them.
    bool volgnummersOplopend() const;
    void herstelOpzoekvolgorde();
    // Puts elements appended by a unique add without search into lookup order.
    void werkAf()
    {
        if (!m_staartOngesorteerd)
            return;
        m_staartOngesorteerd = false;
        m_huidigeVolgorde = VolgordeOpzoeken;
        sorteerAlles();
    }
    // Order numbers for an element added at index; grows the reserve in steps.
    void voegVolgnummerToe(uint32_t index)
    {
        const auto nummer = static_cast<uint32_t>(m_volgnummers.size() + 1);
        if (nummer > m_gereserveerd)
            groeiReserve();
        if (index == m_volgnummers.size())
            m_volgnummers.push_back(nummer);
        else
            m_volgnummers.insert(m_volgnummers.begin() + index, nummer);
    }
    void groeiReserve();
    // Reverse bit of key position 1 to 3.
    bool isOmgekeerd(int positie) const { return (m_omgekeerdMasker >> (positie - 1)) & 1u; }

    int32_t m_soort;
    bool m_uniek;
    std::vector<uint32_t> m_volgnummers;
    int32_t m_huidigeVolgorde = VolgordeOpzoeken;
    uint32_t m_gereserveerd = 100;
    uint16_t m_omgekeerdMasker = 0;
    int32_t m_sleutel1 = VolgordeInvoeging;
    int32_t m_sleutel2 = 0;
    int32_t m_sleutel3 = 0;
    // Set by a unique add that appended instead of inserting at the sorted place.
    bool m_staartOngesorteerd = false;
};
