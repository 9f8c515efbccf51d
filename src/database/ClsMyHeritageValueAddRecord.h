#pragma once
// One value-add item of a person's online match: a field of the person that the matches of
// one kind could add (new) or complete. It belongs to the person's match record by sharing
// its person id and provider. 28 bytes, seven little-endian words, kept as they lie in
// memory:
//
//   0 person id  4 provider  8 category (1 record match, 2 smart match; 0 all)
//   12 field kind (1-17)  16 modifier (0 new, 1 completes, -1 none)  20 reserved  24 flags

#include <QString>
#include <bit>
#include <cstdint>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "value-add records are stored as their little-endian memory image");

struct ClsMyHeritageValueAddRecord {
    static constexpr int Grootte = 28;

    uint32_t PersoonId = 0;
    int32_t MatchSoort = 0;      // the provider
    int32_t MatchType = -1;      // the category
    int32_t Veld = 0;            // the field kind
    int32_t Aanvulling = -1;     // the modifier: 0 when the value is new to the person
    int32_t Gereserveerd = 0;
    uint32_t Vlaggen = 0;

    uint32_t PersonId() const { return PersoonId; }
    void SetPersonId(uint32_t id) { PersoonId = id; }
    int32_t Provider() const { return MatchSoort; }
    void SetProvider(int32_t provider) { MatchSoort = provider; }
    int32_t Category() const { return MatchType; }
    void SetCategory(int32_t categorie) { MatchType = categorie; }
    int32_t VeldSoort() const { return Veld; }
    void SetVeldSoort(int32_t soort) { Veld = soort; }
    int32_t Modifier() const { return Aanvulling; }
    void SetModifier(int32_t modifier) { Aanvulling = modifier; }

    void Clear() { *this = ClsMyHeritageValueAddRecord(); }

    // The translated name of a field kind; "Onbekend" outside 1 to 17.
    static QString VeldSoortNaam(uint32_t soort);
};
static_assert(sizeof(ClsMyHeritageValueAddRecord) == ClsMyHeritageValueAddRecord::Grootte);
static_assert(std::is_trivially_copyable_v<ClsMyHeritageValueAddRecord>);
static_assert(std::is_standard_layout_v<ClsMyHeritageValueAddRecord>);
static_assert(std::has_unique_object_representations_v<ClsMyHeritageValueAddRecord>);
