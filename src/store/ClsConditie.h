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

    static constexpr int16_t IsLeeg = -1989;
    static constexpr int16_t IsNietLeeg = -1988;

    ClsConditie() = default;
    ClsConditie(const ClsConditie& bron) { kopieer(bron); }

    void reset()
    {
        Rubriek = 0;
        Veld = 0;
        OperatorId = GeenOperator;
        std::fill(std::begin(WaardeTekst), std::end(WaardeTekst), u'\0');
        TweedeWaarde = 0;
        Opties = 0;
    }

    // A rule with a text value. The emptiness operators carry no value, whatever text is
    // given; a longer text keeps its first 64 units. Only a combine value of 1 combines.
    void ZetTekst(int32_t rubriek, int32_t veld, int16_t operatorId, const QString& tekst, bool hoofdlettergevoelig,
                  bool heelWoord, int32_t combineer)
    {
        zetKop(rubriek, veld, operatorId, hoofdlettergevoelig, heelWoord, combineer);
        TweedeWaarde = 0;
        zetWaarde(operatorId == IsLeeg || operatorId == IsNietLeeg ? QString() : tekst);
    }
    // A rule with a value word (a number, a list code or a packed date).
    void ZetWaarde(int32_t rubriek, int32_t veld, int16_t operatorId, uint32_t waarde, bool hoofdlettergevoelig,
                   bool heelWoord, int32_t combineer)
    {
        zetKop(rubriek, veld, operatorId, hoofdlettergevoelig, heelWoord, combineer);
        TweedeWaarde = waarde;
        zetWaarde(QString());
    }
    void ZetGetal(int32_t rubriek, int32_t veld, int16_t operatorId, uint32_t waarde, int32_t combineer)
    {
        ZetWaarde(rubriek, veld, operatorId, waarde, false, false, combineer);
    }

    // Every field; the value text whole, of the option word the three option bits (the
    // others are never set).
    void kopieer(const ClsConditie& bron)
    {
        Rubriek = bron.Rubriek;
        Veld = bron.Veld;
        OperatorId = bron.OperatorId;
        std::copy(std::begin(bron.WaardeTekst), std::end(bron.WaardeTekst), std::begin(WaardeTekst));
        TweedeWaarde = bron.TweedeWaarde;
        Opties = bron.Opties & Optiebits;
    }
    ClsConditie& toewijzing(const ClsConditie& bron)
    {
        if (this != &bron)
            kopieer(bron);
        return *this;
    }
    ClsConditie& operator=(const ClsConditie& bron) { return toewijzing(bron); }

    // The same rule: ids, operator, value word, the case and whole-word options, and value
    // texts that collate equal with case ignored. Whether it combines does not count.
    bool operator==(const ClsConditie& ander) const;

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

private:
    void zetKop(int32_t rubriek, int32_t veld, int16_t operatorId, bool hoofdlettergevoelig, bool heelWoord,
                int32_t combineer)
    {
        Rubriek = rubriek;
        Veld = veld;
        OperatorId = operatorId;
        Opties = (hoofdlettergevoelig ? 1u : 0u) | (heelWoord ? 2u : 0u) | (combineer == 1 ? 4u : 0u);
    }
};
static_assert(sizeof(ClsConditie) == 148);
static_assert(std::is_standard_layout_v<ClsConditie>);
static_assert(offsetof(ClsConditie, WaardeTekst) == 10);
static_assert(offsetof(ClsConditie, TweedeWaarde) == 140);
static_assert(offsetof(ClsConditie, Opties) == 144);
