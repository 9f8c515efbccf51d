#pragma once
// The field condition of a selection rule: a rule group and a field of it, an operator, a
// value (a text of at most 64 UTF-16 units, or a value word) and three options. 148 bytes
// inside the stored condition record, mirrored in memory without padding:
//
//   0 Rubriek  4 Veld  8 OperatorId (16-bit)  10 WaardeTekst (65 units, zero-terminated)
//   140 TweedeWaarde  144 Opties (bit 0 case-sensitive, 1 whole words, 2 combine)

#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>

struct ClsConditie {
    static constexpr int16_t GeenOperator = -2000;
    static constexpr int MaximaleWaardelengte = 64;
    static constexpr uint32_t Optiebits = 0x7u;   // the three options

    int32_t Rubriek = 0;
    int32_t Veld = 0;                        // -999: "Publiceren volgens privacyfilter"
    int16_t OperatorId = GeenOperator;
    char16_t WaardeTekst[MaximaleWaardelengte + 1] = {};
    uint32_t TweedeWaarde = 0;
    uint32_t Opties = 0;

    ClsConditie() = default;
    ClsConditie(const ClsConditie& bron) { *this = bron; }

    void reset()
    {
        Rubriek = 0;
        Veld = 0;
        OperatorId = GeenOperator;
        std::fill(std::begin(WaardeTekst), std::end(WaardeTekst), u'\0');
        TweedeWaarde = 0;
        Opties = 0;
    }

    // Copies every field, the value text whole and the three option bits; the target's
    // other bits of the option word stay as they were.
    ClsConditie& operator=(const ClsConditie& bron)
    {
        if (this != &bron) {
            Rubriek = bron.Rubriek;
            Veld = bron.Veld;
            OperatorId = bron.OperatorId;
            std::copy(std::begin(bron.WaardeTekst), std::end(bron.WaardeTekst), std::begin(WaardeTekst));
            TweedeWaarde = bron.TweedeWaarde;
            Opties = (Opties & ~Optiebits) | (bron.Opties & Optiebits);
        }
        return *this;
    }

    // The value text up to its terminator (or the end of the field in a damaged record).
    QString Waarde() const
    {
        const char16_t* einde = std::find(std::begin(WaardeTekst), std::end(WaardeTekst), u'\0');
        return QString::fromUtf16(WaardeTekst, einde - std::begin(WaardeTekst));
    }
    // The first 64 units of the text; the rest of the field zero.
    void zetWaarde(const QString& tekst)
    {
        std::fill(std::begin(WaardeTekst), std::end(WaardeTekst), u'\0');
        const qsizetype n = std::min<qsizetype>(tekst.size(), MaximaleWaardelengte);
        std::copy_n(reinterpret_cast<const char16_t*>(tekst.utf16()), n, WaardeTekst);
    }
    int32_t Operator() const { return OperatorId; }
    bool Hoofdlettergevoelig() const { return (Opties & 1u) != 0; }
    bool HeelWoord() const { return (Opties & 2u) != 0; }
    bool Combineer() const { return (Opties & 4u) != 0; }
};
static_assert(sizeof(ClsConditie) == 148);
static_assert(std::is_standard_layout_v<ClsConditie>);
static_assert(offsetof(ClsConditie, WaardeTekst) == 10);
static_assert(offsetof(ClsConditie, TweedeWaarde) == 140);
static_assert(offsetof(ClsConditie, Opties) == 144);
