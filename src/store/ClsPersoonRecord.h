#pragma once
// Everything the tree stores about one person apart from links, facts, groups and media:
// id, creation and change stamps, sex, the dates, times, places, sources and notes of
// birth, baptism, death and disposal, the ids of the name texts, 32 flag bits and the
// online matching counters. Texts are ids into the tree's text tables (0 = none).
//
// 272 bytes in the person table, little-endian, written field by field with the padding
// as zero. The in-memory layout mirrors it, the flag word included at its odd offset 33
// (kept as four bytes). The last 80 bytes (192-271) are run-time kinship values: written
// with the record, meaningless when read.

#include "dates/ClsDatum.h"
#include "dates/ClsDatumEnTijd.h"
#include "dates/ClsTijd.h"
#include "store/ClsKinCode.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

class Tekstbouwer;

class ClsPersoonRecord {
public:
    static constexpr int Grootte = 272;

    // The bits of the flag word. Bits 13, 19, 20, 22 and 28-31 are reserved: copied,
    // compared and written, never interpreted.
    enum Vlag : int {
        Bold = 0,
        Italic = 1,
        Underline = 2,
        Geboorteritueel = 3,           // the birth ritual was a circumcision
        CheckGeboorte = 4,
        CheckRelatie = 5,
        CheckKinderen = 6,
        CheckOverlijden = 7,
        CheckAnders1 = 8,
        CheckAnders2 = 9,
        CheckAnders3 = 10,
        Overleden = 11,
        UitsluitenVanPublicatie = 12,
        LevenloosGeboren = 14,
        Kinderloos = 15,
        Partnerloos = 16,
        HandmatigeSorteringPartner = 17,
        HandmatigeSorteringKinderen = 18,
        NietMeenemenInPersoonscontrole = 21,
        ToestemmingVoorPublicatie = 23,
        GebruikKleur = 24,
        MyHeritageMatchesGezocht = 25,
        MyHeritageMatchesGezochtMaarFout = 26,
        MyHeritageMatchesGezochtMaarWacht = 27,
    };

    // Values of Geslacht; 100 only in the holder of the add-or-link dialog.
    static constexpr uint8_t Vrouw = 0;
    static constexpr uint8_t Man = 1;
    static constexpr uint8_t GeslachtOnbekend = 2;
    static constexpr uint8_t GeenGeslachtGekozen = 100;

    // Values of verwantschapsklasse.
    static constexpr int32_t KlasseOverig = 0;
    static constexpr int32_t KlasseReferentiepersoon = 1;
    static constexpr int32_t KlasseVoorouder = 2;
    static constexpr int32_t KlasseNakomeling = 3;

    uint32_t Id = 0;                                   //   0
    ClsDatum DatumRecordGemaakt;                       //   4
    ClsTijd TijdstipRecordGemaakt{0u};                 //   8
    ClsDatum DatumRecordAangepast;                     //  12
    ClsTijd TijdstipRecordAangepast{0u};               //  16
    uint8_t RecordGemaaktDoor = 0;                     //  20: 1 entered, 2 GEDCOM
    uint8_t Lijkbezorgingvorm = 1;                     //  21: 0 cremation ... 5 resomation
    ClsDatum DatumGeboorte;                            //  24
    ClsDatum d_datumOverlijden;                        //  28
    uint8_t Geslacht = GeslachtOnbekend;               //  32
    uint8_t Vlagbytes[4] = {0, 0, 0, 0};               //  33: the flag word, little-endian
    int32_t Reserve40 = 0;                             //  40
    int32_t MyHeritageMatches = 0;                     //  44
    int32_t Kleur = 0;                                 //  48
    ClsDatum DatumDoop;                                //  52
    ClsDatum DatumLijkbezorging;                       //  56
    ClsDatum PrivacyfilterStartdatum;                  //  60
    ClsDatum d_privacyfilterEinddatum;                 //  64
    uint8_t MyHeritageValueAdd = 0;                    //  68
    ClsTijd TijdstipGeboorte{0u};                      //  72
    int32_t CodeId = 0;                                //  76
    int32_t AchternaamId = 0;                          //  80
    int32_t TussenvoegselId = 0;                       //  84
    int32_t VoornaamId = 0;                            //  88
    int32_t RoepnaamId = 0;                            //  92
    int32_t Reserve96 = 0;                             //  96
    int32_t PlaatsIdGeboorte = 0;                      // 100
    int32_t PlaatsIdDoop = 0;                          // 104
    int32_t PlaatsIdOverlijden = 0;                    // 108
    int32_t PlaatsIdLijkbezorging = 0;                 // 112
    int32_t Check1Id = 0;                              // 116
    int32_t Check2Id = 0;                              // 120
    int32_t Check3Id = 0;                              // 124
    int32_t NotitieIdPersoon = 0;                      // 128
    int32_t NotitieIdGeboorte = 0;                     // 132
    int32_t NotitieIdOverlijden = 0;                   // 136
    int32_t ToestemmingsnotitieId = 0;                 // 140
    ClsDatum DatumGeboorteaangifte;                    // 144
    int32_t GewichtBijGeboorte = 0;                    // 148
    int32_t LengteBijGeboorte = 0;                     // 152
    int32_t BronIdGeboorteaangifte = 0;                // 156
    int32_t BronIdgeboorte = 0;                        // 160
    int32_t BronIdDoop = 0;                            // 164
    ClsTijd TijdstipOverlijden{0u};                    // 168
    ClsDatum DatumOverlijdenaangifte;                  // 172
    int32_t OorzaakIdOverlijden = 0;                   // 176
    int32_t BronIdOverlijden = 0;                      // 180
    int32_t BronIdLijkbezorging = 0;                   // 184
    int32_t BronIdOverlijdenaangifte = 0;              // 188
    ClsKinCode verwantschapCode;                       // 192
    ClsKinCode tweedeVerwantschapCode;                 // 224
    // 0 outside the reference person's direct line, -1 the reference person, the negated
    // ancestor number for an ancestor, the generations below it for a descendant.
    int64_t verwantschapWaarde = 0;                    // 256
    int32_t verwantschapsklasse = KlasseOverig;        // 264

    ClsPersoonRecord() = default;
    ClsPersoonRecord(const ClsPersoonRecord&) = default;
    // The fields before the kinship codes hold plain values and are copied as one block (a
    // walk copies a million records so); the codes as they copy themselves.
    ClsPersoonRecord& operator=(const ClsPersoonRecord& ander)
    {
        static_assert(std::is_trivially_copyable_v<ClsDatum> && std::is_trivially_copyable_v<ClsTijd>);
        if (this != &ander) {
            std::memcpy(reinterpret_cast<unsigned char*>(this), reinterpret_cast<const unsigned char*>(&ander),
                        offsetof(ClsPersoonRecord, verwantschapCode));
            verwantschapCode = ander.verwantschapCode;
            tweedeVerwantschapCode = ander.tweedeVerwantschapCode;
            verwantschapWaarde = ander.verwantschapWaarde;
            verwantschapsklasse = ander.verwantschapsklasse;
        }
        return *this;
    }

    // The flag word and its bits.
    uint32_t vlagwoord() const;
    void zetVlagwoord(uint32_t woord);
    bool vlag(Vlag bit) const;
    void zetVlag(Vlag bit, bool aan);

    // Member-wise copy; the kinship codes keep only bit 0 of their flags.
    static void kopieerVelden(ClsPersoonRecord& doel, const ClsPersoonRecord& bron) { doel = bron; }

    // Beginning of the life: birth, baptism, privacy start; for a stillborn child then death
    // and disposal.
    ClsDatum eersteDatum() const;
    // The same with the baptism first.
    ClsDatum doopOfGeboorteDatum() const;
    // End of the life: death, disposal, privacy end.
    ClsDatum tweedeDatum() const;
    // The last-change stamp: the change date and time when the change date is known, else
    // the creation date and time.
    ClsDatumEnTijd UitEersteBekende() const;

    // The length of the period from van to tot ("42", "41 of 42", "±42", "5 maanden",
    // "1 dag"); empty for a start after today or an unknown year.
    static QString PeriodeTekst(ClsDatum van, ClsDatum tot, bool alleenJaren);
    // The age at peildatum, from the birth or else the baptism ("~" in front for a baptism
    // or when benaderd).
    QString LeeftijdTekst(ClsDatum peildatum, bool benaderd, bool alleenJaren) const;
    // The age now, or at death for a deceased person.
    QString LeeftijdNuOfBijOverlijden(bool alleenJaren) const;
    // The same appended to tekst, without texts of its own (the age in every list row).
    void VoegLeeftijdNuOfBijOverlijdenToe(Tekstbouwer& tekst, bool alleenJaren) const;
    // Today with its order key, for the ages of many rows: the key made once.
    struct Peildag {
        ClsDatum datum;
        uint64_t sleutel = 0;
        static Peildag Vandaag();
        // Brought to today; the key made again only when the day changed.
        void Volg();
    };
    // A person without a death date counts as living only while the privacy rule would
    // (YearsAfterBirth of PreferencesPrivacy); past it no age is shown.
    void VoegLeeftijdNuOfBijOverlijdenToe(Tekstbouwer& tekst, bool alleenJaren, const Peildag& vandaag) const;
    // Whether the person, born or baptised that many years before jaarVandaag, is past the
    // privacy rule's years after birth.
    bool kanNietLeven(int32_t jaarVandaag) const;
    // Untranslated event words; the callers translate them where they show them.
    QString GeboorteRitueelTekst() const;
    QString OverlijdenTekst() const;
    QString Lijkbezorgingstekst() const;
    QString LijkbezorgingNaam() const;

    // The kinship class from the first code and verwantschapWaarde.
    void bepaalVerwantschapsklasse();
    void zetVerwantschapWaarde(int64_t waarde);
    void wisVerwantschap();

    // The dump: a line of 70 field names and a line of 70 values, each followed by ";".
    static QString FieldNames();
    QString FieldValues() const;

    void naarBytes(uint8_t* doel) const;
    std::array<uint8_t, Grootte> naarBytes() const;
    static ClsPersoonRecord uitBytes(const uint8_t* bron);
};

static_assert(sizeof(ClsPersoonRecord) == ClsPersoonRecord::Grootte);
static_assert(std::is_standard_layout_v<ClsPersoonRecord>);
static_assert(offsetof(ClsPersoonRecord, Lijkbezorgingvorm) == 21);
static_assert(offsetof(ClsPersoonRecord, Geslacht) == 32);
static_assert(offsetof(ClsPersoonRecord, Vlagbytes) == 33);
static_assert(offsetof(ClsPersoonRecord, Reserve40) == 40);
static_assert(offsetof(ClsPersoonRecord, MyHeritageValueAdd) == 68);
static_assert(offsetof(ClsPersoonRecord, TijdstipGeboorte) == 72);
static_assert(offsetof(ClsPersoonRecord, Reserve96) == 96);
static_assert(offsetof(ClsPersoonRecord, DatumGeboorteaangifte) == 144);
static_assert(offsetof(ClsPersoonRecord, BronIdOverlijdenaangifte) == 188);
static_assert(offsetof(ClsPersoonRecord, verwantschapCode) == 192);
static_assert(offsetof(ClsPersoonRecord, tweedeVerwantschapCode) == 224);
static_assert(offsetof(ClsPersoonRecord, verwantschapWaarde) == 256);
static_assert(offsetof(ClsPersoonRecord, verwantschapsklasse) == 264);
