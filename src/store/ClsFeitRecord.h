#pragma once
// One fact of a person's life that may carry a period: an address, occupation, religion,
// function, lordship, distinction, education, predicate, title, mention, or an item of a
// category of the user's own. Linked to persons by fact joins.
//
// 64 bytes in the fact table, little-endian, mirrored in memory:
//
//   0 Id  4 Soort  8 DatumBegin  12 Postcode (16 bytes, 8-bit, zero-terminated)
//   28 reserved  32 DatumEind  36 BronId  40 WaardeId  44 PlaatsId  48 LandId
//   52 BeroepId  56 ReligieId  60 NotitieId

#include "dates/ClsDatum.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

class ClsStamboomContext;

class ClsFeitRecord {
public:
    static constexpr int Grootte = 64;
    static constexpr int PostcodeGrootte = 16;

    // The kinds of fact.
    enum Soortcode : int32_t {
        Adres = 0,
        Beroep = 1,
        Religie = 2,
        Categorie = 3,      // a category of the user's own, named by WaardeId
        Functie = 4,
        Heerlijkheid = 5,
        Onderscheiding = 6,
        Opleiding = 7,
        Predikaat = 8,
        Titel = 9,
        Vermelding = 10,
    };

    uint32_t Id = 0;
    int32_t Soort = -1;                          // -1: not given a kind yet
    ClsDatum DatumBegin;
    uint8_t Postcode[PostcodeGrootte] = {};      // Windows-1252, at most 15 characters
    uint32_t Gereserveerd = 0;
    ClsDatum DatumEind;
    uint32_t BronId = 0;
    uint32_t WaardeId = 0;      // street, category or the value of kinds 4-10
    uint32_t PlaatsId = 0;
    uint32_t LandId = 0;
    uint32_t BeroepId = 0;
    uint32_t ReligieId = 0;
    uint32_t NotitieId = 0;

    explicit ClsFeitRecord(uint32_t id = 0) : Id(id) {}

    QString postcodeTekst() const;
    // Keeps at most 15 bytes of the text in the code page; the rest of the field is zero.
    void zetPostcode(const QString& postcode);

    // The kind's translated name; for a category its text as stored. No context: empty
    // for a category.
    QString SoortNaam(const ClsStamboomContext* context) const;
    // Qualifier mark, "-" before Christ, and the year of a packed date.
    static QString JaarTekst(uint32_t gepakteDatum);
    // "±1850", "1850 - 1851", "vanaf 1870", "tot 1900" or empty.
    QString PeriodeTekst() const;
    // The value, the source and the note as HTML; empty without a context.
    QString AlsTekst(const ClsStamboomContext* context) const;
    QString BronOmschrijving(const ClsStamboomContext* context) const;
    QString NotitieTekst(const ClsStamboomContext* context) const;

    // Address, occupation, religion, lordship and education may be added to relatives too.
    bool OokToevoegenMogelijk() const;
    // Same content: everything but Id and the reserved word; the postal codes as texts.
    bool IsGelijk(const ClsFeitRecord& ander) const;
    // Every field equal, the ids and the reserved word included; the postal codes as texts.
    static bool ZelfdeInhoud(const ClsFeitRecord& a, const ClsFeitRecord& b);
    // Takes the content of bron; Id and the reserved word stay.
    void kopieerGegevens(const ClsFeitRecord& bron);
    // Whether one of the persons already has a fact with this content and another Id.
    bool BestaatBijPersonen(const std::vector<uint32_t>& persoonIds, const ClsStamboomContext* context) const;

    void naarBytes(uint8_t* doel) const;
    std::array<uint8_t, Grootte> naarBytes() const;
    static ClsFeitRecord uitBytes(const uint8_t* bron);
};

static_assert(sizeof(ClsFeitRecord) == ClsFeitRecord::Grootte);
static_assert(std::is_standard_layout_v<ClsFeitRecord>);
static_assert(std::is_trivially_copyable_v<ClsFeitRecord>);
static_assert(offsetof(ClsFeitRecord, Postcode) == 12);
static_assert(offsetof(ClsFeitRecord, Gereserveerd) == 28);
static_assert(offsetof(ClsFeitRecord, DatumEind) == 32);
static_assert(offsetof(ClsFeitRecord, NotitieId) == 60);
