#pragma once
// Text tools shared by the whole program: comparing in the user's language order,
// capitalising and abbreviating names, escaping and replacing, padding, numbers as
// text, the helpers on null-terminated UTF-16 texts, plain text as HTML and the
// recognition and marking of links.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <vector>

namespace Nsstringtool {

// Digits compare as numbers ("Item 9" before "Item 10") while this is on. The program
// start and the settings set it; tests may switch it off to try the plain path.
inline std::atomic<bool> UseNumericCollation{true};

// The user's preference "MarkUrl": while it is off no link is recognised or marked.
// The settings set it when they are read or changed.
inline std::atomic<bool> MarkUrl{true};

// Comparison flags: bit 0 ignores letter case.
constexpr int IgnoreCase = 1;

// Comparisons give -1, 0 or 1. A null text sorts before every text, the empty one
// included; two null texts are equal. The QString forms never pass null.
int CompareLocale(const char16_t* a, const char16_t* b, int flags = 0);
int CompareLocale(const QString& a, const QString& b, int flags = 0);
int CompareLocaleText(const QString& a, const char16_t* b, int flags = 0);
int CompareStrings(const QString& a, const QString& b, int flags = 0);
bool EqualsWide(const char16_t* a, const char16_t* b, int flags = 0);
bool EqualsText(const QString& a, const char16_t* b, int flags = 0);
bool Equals(const QString& a, const QString& b, int flags = 0);
// The ranks of texts in the order of CompareStrings (flags as there): texts it calls equal
// share a rank, the lowest is 0. Each text is collated once, so ordering many rows by
// their ranks costs far less than comparing their texts.
std::vector<uint32_t> RankStrings(const std::vector<QString>& texts, int flags = 0);

// Collation of two texts in the 8-bit code page, character by character.
int Collate(QByteArrayView a, QByteArrayView b);
int CollateNoCase(QByteArrayView a, QByteArrayView b);
// The text (length -1: up to its terminating null) in the 8-bit code page; returns out.
QByteArray& AnsiFromWide(QByteArray& out, const char16_t* text, int length = -1);

// Names and words.
QString NameCase(const QString& name);
QString NormalizeName(const QString& name);
// Whether a name prefix ends in an apostrophe (' or its typographic form): such a prefix
// joins the surname without a blank ("d'Avranches").
bool TussenvoegselSluitAan(QStringView tussenvoegsel);
// A surname with its prefix as every display shows it: "van Dijk", "d'Avranches"; either
// part may be empty.
QString AchternaamMetTussenvoegsel(const QString& tussenvoegsel, const QString& achternaam);
// First names, prefix and surname in one line, each blank only between parts present.
QString VolledigeNaam(const QString& voornamen, const QString& tussenvoegsel, const QString& achternaam);
bool IsNumber(const QString& text);

// Editing.
QString EscapeQuotes(const QString& text);
QString ReplaceAll(const QString& text, const QString& search, const QString& replacement);
QString LeftPart(const QString& text, int n);
QString RightPart(const QString& text, int n);
QString PadRightToWidth(const QString& text, QChar fill, unsigned width);
QString PadLeftToWidth(const QString& text, QChar fill, unsigned width);

// Numbers as text: decimal, "-" for negative values, no grouping.
QString IntToText(int32_t value);
QString IntToString(int32_t value);
QString SignedToText(int32_t value);
QString Int64ToText(int64_t value);
// A byte count with " b", " kB", " MB" or " GB", always rounded up.
QString SizeToText(uint32_t bytes);

// Null-terminated UTF-16 texts; each tolerates null pointers.
uint32_t WideLength(const char16_t* text);
uint32_t ByteLength(const char16_t* text);
const char16_t* FindWide(const char16_t* text, const char16_t* part);
// n = 0 copies the whole source with its null; n > 0 copies like wcsncpy.
char16_t* CopyWide(char16_t* buffer, const char16_t* source, unsigned n = 0);
char16_t* CopyWideText(char16_t* buffer, const QString& source, unsigned n = 0);

// The initials of a name: words split at blanks, full stops, slashes, semicolons,
// parentheses, commas and non-breaking spaces, parts of a word at hyphens; per word the
// first character of each part, joined by "-", then ".". "Jan Pieter" gives "J.P.".
QString Initials(const QString& naam);

// Plain text as HTML. Space mode: 0 a space, 1 "%20", 2 "+", 3 "-", anything else 0.
// keepNtBlocks copies "<nt>" ... "</nt>" unchanged, keepLinks "<a href" ... "</a>".
QString TextToHtml(const QString& text, int spaceMode = 0, bool keepNtBlocks = false,
                   bool keepLinks = false);
QString& TextToHtml(QString& result, const QString& text, int spaceMode, bool keepNtBlocks,
                    bool keepLinks);

// The distinct links of a text, sorted ordinally; empty while MarkUrl is off.
QStringList FindLinks(const QString& text);
// The 1-based positions of every occurrence of part, not overlapping.
QList<int> FindAll(const QString& text, const QString& part);
// Wraps the first occurrence of every link in an anchor inside an "<nt>" block.
void MarkLinks(QString& text);

} // namespace Nsstringtool
