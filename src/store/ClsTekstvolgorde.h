#pragma once
// The order and the equality of the texts of one text table: the collation of the user's
// language that Nsstringtool::CompareLocale gives (ignoring case or not), with the digit
// mode fixed when the order is made, so that a table is searched with exactly the order
// it was sorted in, also when the setting changes meanwhile.
//
// The collation calls some different texts equal (numbers with leading zeros, ignorable
// characters, "ß" and "ss" ignoring case). Such ties are broken by the texts' code units,
// case-folded where case is ignored, so that two texts are the same text only when they
// differ at most in case (and only where case is ignored).

#include <QStringView>
#include <cstdint>

class ClsTekstvolgorde {
public:
    // The digit mode is taken from Nsstringtool::UseNumericCollation now.
    explicit ClsTekstvolgorde(bool negeerHoofdletters);
    ClsTekstvolgorde(bool negeerHoofdletters, bool cijfersAlsGetallen);

    bool negeertHoofdletters() const { return m_negeer; }

    // -1, 0 or 1; 0 only for the same text.
    int vergelijk(QStringView a, QStringView b) const;
    bool gelijk(QStringView a, QStringView b) const;
    // The same for every two texts that are equal.
    uint32_t hash(QStringView tekst) const;

    // The collation alone, without the tie-break: CompareLocale's answer.
    int collatie(QStringView a, QStringView b) const;

private:
    bool m_negeer;
    bool m_cijfers;
};
