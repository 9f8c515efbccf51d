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
//
// Sorting a large table through the collator takes seconds, so texts made only of common
// characters (ASCII, the Latin-1 letters, a few quotes and dashes) are compared through
// weights per character taken from the collator itself: level by level, as the collator
// does. The weights are made once per process and mode and used only after they have been
// checked to give the collator's answer on every text of up to two of those characters and
// on thousands of longer ones; where the check fails (a language whose collation joins
// letters, say), fewer characters or none take the quick way.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

class ClsTekstvolgorde {
public:
    // The digit mode is taken from Nsstringtool::UseNumericCollation now.
    explicit ClsTekstvolgorde(bool negeerHoofdletters);
    // snel false: every comparison goes through the collator (for checks).
    ClsTekstvolgorde(bool negeerHoofdletters, bool cijfersAlsGetallen, bool snel = true);

    bool negeertHoofdletters() const { return m_negeer; }

    // -1, 0 or 1; 0 only for the same text.
    int vergelijk(QStringView a, QStringView b) const;
    bool gelijk(QStringView a, QStringView b) const;
    // The same for every two texts that are equal.
    uint32_t hash(QStringView tekst) const;

    // The collation alone, without the tie-break: CompareLocale's answer.
    int collatie(QStringView a, QStringView b) const;

    // What a sort computes once per text: whether the quick comparison serves it, and its
    // first weights, which decide most comparisons without reading the texts again.
    struct Sleutel {
        uint64_t begin = 0;     // primary weights 1 to 8, the first in the highest byte
        uint64_t vervolg = 0;   // weights 9 to 16
        bool snel = false;
    };
    Sleutel sleutel(QStringView tekst) const;
    int vergelijk(QStringView a, const Sleutel& sa, QStringView b, const Sleutel& sb) const;
    // -1 or 1 where the keys alone decide; 0 where the texts are needed.
    static int vergelijkSleutels(const Sleutel& sa, const Sleutel& sb)
    {
        if (!sa.snel || !sb.snel)
            return 0;
        if (sa.begin != sb.begin)
            return sa.begin < sb.begin ? -1 : 1;
        if (sa.vervolg != sb.vervolg)
            return sa.vervolg < sb.vervolg ? -1 : 1;
        return 0;
    }
    // Whether common texts take the quick way in this mode (the weights passed their check).
    bool snelleWeg() const { return gewichten() != nullptr; }

    struct Gewichten;

    // The weights are cached per installation: a file in the user's cache folder holds those
    // of a mode, keyed by the locale of the collation and the library version, with a
    // checksum; any other file is not used, and the weights are made and checked again.
    static QString gewichtenbestand(bool negeerHoofdletters, bool cijfersAlsGetallen);
    // The weights of a mode made and checked now, as the bytes the cache holds.
    static QByteArray maakGewichtenbeeld(bool negeerHoofdletters, bool cijfersAlsGetallen);
    // Those bytes from a cache file, when it holds them whole for this locale, library and mode.
    static std::optional<QByteArray> leesGewichtenbeeld(const QString& pad, bool negeerHoofdletters,
                                                        bool cijfersAlsGetallen);
    static bool schrijfGewichtenbeeld(const QString& pad, bool negeerHoofdletters, bool cijfersAlsGetallen,
                                      const QByteArray& beeld);

private:
    int traag(QStringView a, QStringView b) const;
    int tieBreak(QStringView a, QStringView b) const;
    const Gewichten* gewichten() const;

    bool m_negeer;
    bool m_cijfers;
    bool m_snel;
};
