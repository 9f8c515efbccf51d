/*
 * Checks the GEDCOM text that ClsGedcomSchrijver produces for versions 5.5, 5.5.1 and 7.0:
 * doubling of "@", cutting into CONC and CONT lines, line ends per character set, the header, the
 * submitter and the handling of protected text. Most tests build settings with Instellingen(), let
 * the writer write, and compare the lines that come back with literal ones; the line-end and hash
 * tests compare bytes, so they also cover the CR LF. Tables of cases feed the parameterised tests.
 * One test changes the program's global settings and puts them back at its end, so the other tests
 * can go on without depending on their order.
 */
#include "gedcom/ClsGedcomSchrijver.h"

#include "GedcomSchrijverTesthulp.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "util/Nskestrum.h"

#include <QCryptographicHash>
#include <QDate>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gedcomtest;
using namespace Qt::StringLiterals;

namespace {

using Regels = std::vector<std::string>;
constexpr int V55 = ClsGedcomSchrijver::Gedcom55;
constexpr int V551 = ClsGedcomSchrijver::Gedcom551;
constexpr int V70 = ClsGedcomSchrijver::Gedcom70;

// The level is passed apart from the text, although the text already starts with it: the writer
// needs the number for the lines it adds, such as "4 CONT b" below "3 PAGE a".
Regels Regel(int versie, int level, const QString& tekst, bool escape = false)
{
    return Geschreven(Instellingen(versie), [&](ClsGedcomSchrijver& s) { s.WriteLine(level, tekst, escape); });
}

// ---- Escaping

struct Ontsnapping {
    // Read up to its terminating null by QString::fromUtf16, so a value may not contain a null
    // character or be a null pointer.
    const char16_t* waarde;
    // The expected value only, without "1 NOTE ". An empty string stands for a line that ends
    // right after the tag.
    const char* in55;     // 5.5 and 5.5.1
    const char* in70;
};

class GedcomApenstaart : public testing::TestWithParam<Ontsnapping> {};

TEST_P(GedcomApenstaart, DoublesAtSignsAsTheVersionRequires)
{
    const Ontsnapping& o = GetParam();
    const QString regel = u"1 NOTE "_s + QString::fromUtf16(o.waarde);
    // Both 5.x versions share one column in the table, so their equality is checked here and the
    // next line needs to look at 5.5 only.
    EXPECT_EQ(Regel(V55, 1, regel, true), Regel(V551, 1, regel, true));
    // No version writes a blank behind a tag without a value.
    EXPECT_EQ(Regel(V55, 1, regel, true).front(), *o.in55 ? std::string("1 NOTE ") + o.in55 : "1 NOTE");
    // 7.0 doubles only an "@" at the start of the value: "a@b" stays, "@b" becomes "@@b", and "@@"
    // becomes "@@@" because just its first sign is doubled.
    EXPECT_EQ(Regel(V70, 1, regel, true).front(), *o.in70 ? std::string("1 NOTE ") + o.in70 : "1 NOTE");
    // Without the flag nothing changes.
    EXPECT_EQ(Regel(V55, 1, regel, false).front(), regel.trimmed().toStdString());
}

// The 5.x versions double each "@", also one that is already part of a pair: "x@@y" has two and
// comes out with four. Escaping is therefore not repeatable, and a text may pass through it only
// once.
INSTANTIATE_TEST_SUITE_P(Waarden, GedcomApenstaart,
                         testing::Values(Ontsnapping{u"a@b", "a@@b", "a@b"}, Ontsnapping{u"@b", "@@b", "@@b"},
                                         Ontsnapping{u"x@@y", "x@@@@y", "x@@y"},
                                         Ontsnapping{u"@@", "@@@@", "@@@"}, Ontsnapping{u"", "", ""}));

// Escaping applies to the value behind the tag. In "0 @I1@ INDI" the signs delimit the record's
// identifier; doubled, they would no longer match the pointers to it.
TEST(GedcomApenstaartRegels, LeavesLevelAndTagAlone)
{
    EXPECT_EQ(Regel(V55, 0, u"0 @I1@ INDI"_s, true), Regels{"0 @I1@ INDI"});
    EXPECT_EQ(Regel(V55, 1, u"1 NAME"_s, true), Regels{"1 NAME"});
    EXPECT_EQ(Regel(V55, 1, u"1 NAME @"_s, true), Regels{"1 NAME @@"});
}

TEST(GedcomApenstaartRegels, In70EscapesEveryLineThatBeginsWithAnAtSign)
{
    // A CONT line is a line value of its own: "@b" there would read as a pointer.
    EXPECT_EQ(Regel(V70, 1, u"1 NOTE a@\r\n@b\r\nc @d\n@e"_s, true),
              (Regels{"1 NOTE a@", "2 CONT @@b", "2 CONT c @d", "2 CONT @@e"}));
    ClsGedcomSchrijver schrijver(Instellingen(V70));
    // EscapeAt works on a bare value with its breaks still in it, and treats the start of each
    // line as the start of a value. The last "@" in "@b@" is not at a line start and stays single.
    EXPECT_EQ(schrijver.EscapeAt(u"@a\r\n@b@").toStdString(), "@@a\r\n@@b@");
}

TEST(GedcomApenstaartRegels, TreatsAnUnknownVersionAs70)
{
    // The header then says 7.0, so the file must be written by its rules.
    EXPECT_EQ(Regel(7, 1, u"1 NOTE a@b"_s, true), Regels{"1 NOTE a@b"});
    // 307 characters in one line show that the 5.x limit does not apply either; under 5.5 rules
    // this text would give a CONC line.
    EXPECT_EQ(Regel(-1, 1, u"1 NOTE "_s + QString(300, u'x')).size(), 1u);
}

// ---- Splitting

struct Splitsing {
    // Shown by PrintTo when a case fails.
    const char* naam;
    int versie;
    // Starts with the level digit, from which the test derives the level argument. Signs that need
    // doubling must be doubled here already, because this suite writes without the escape flag.
    QString tekst;
    Regels verwacht;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay in the
// same namespace as the struct. Without it a failing case is printed as raw bytes.
void PrintTo(const Splitsing& s, std::ostream* os)
{
    *os << s.naam;
}

// The count is in pieces, not in UTF-16 units: Herhaal(Emoji, 120) is 240 units long. A count of
// zero gives an empty string.
QString Herhaal(QStringView stuk, qsizetype aantal)
{
    QString uit;
    for (qsizetype i = 0; i < aantal; ++i)
        uit += stuk;
    return uit;
}

std::string S(const QString& tekst)
{
    return tekst.toStdString();
}

class GedcomSplitsing : public testing::TestWithParam<Splitsing> {};

TEST_P(GedcomSplitsing, CutsIntoPhysicalLines)
{
    const Splitsing& s = GetParam();
    // An empty text has no first character to read, so it gets level 1; the expected result is
    // then no line at all.
    const int level = s.tekst.isEmpty() ? 1 : s.tekst.front().digitValue();
    EXPECT_EQ(Regel(s.versie, level, s.tekst), s.verwacht);
}

// These constants are initialised from top to bottom, and the two below are built from Kop, so it
// has to stay above them.
const QString Kop = u"1 NOTE "_s;                                   // 7 characters
const QString Vol249 = Kop + Herhaal(u"x", 242);                    // 249 characters
// The shortest text that 5.5 cuts: 7 + 243 = 250. The cut comes at 248, not 249, which leaves "xx"
// for the CONC line.
const QString Vol250 = Kop + Herhaal(u"x", 243);
const QString Emoji = u"\U0001F600"_s;                              // one character, two units

// A first line in 5.x may have 249 characters, but a longer text is cut at 248 at the latest. For
// 600 x's that gives 248 - 7 = 241 on the first line, then 245 behind "2 CONC " and the last 114:
// 241 + 245 + 114 = 600. A cut moves forward in the text to avoid a blank beside it, since a blank
// at the end of a line would be lost when the lines are joined again.
INSTANTIATE_TEST_SUITE_P(
    Limieten, GedcomSplitsing,
    testing::Values(
        Splitsing{"249 tekens", V55, Vol249, {S(Vol249)}},
        Splitsing{"250 tekens", V55, Vol250, {S(Vol250.first(248)), "2 CONC xx"}},
        Splitsing{"250 tekens 5.5.1", V551, Vol250, {S(Vol250.first(248)), "2 CONC xx"}},
        Splitsing{"1000 tekens 7.0", V70, Kop + Herhaal(u"x", 993), {S(Kop + Herhaal(u"x", 993))}},
        // Blanks at 248 and 249: the cut comes before the last character before them.
        Splitsing{"spaties op 248 en 249", V55, Kop + Herhaal(u"x", 240) + u"  yz"_s,
                  {S(Kop + Herhaal(u"x", 239)), "2 CONC x  yz"}},
        Splitsing{"tab en spatie", V55, Kop + Herhaal(u"x", 240) + u"\t yy"_s,
                  {S(Kop + Herhaal(u"x", 239)), "2 CONC x\t yy"}},
        // Only blanks from position 2 to 249: a fixed cut before 249; no line keeps a
        // blank at its end.
        Splitsing{"alleen spaties", V55, u"1"_s + Herhaal(u" ", 260), {"1", "2 CONC"}},
        // A long text is cut more than once; a CONC line stays within 255 characters with
        // its level, tag and CR LF.
        Splitsing{"twee keer", V55, Kop + Herhaal(u"x", 600),
                  {S(Kop + Herhaal(u"x", 241)), "2 CONC " + std::string(245, 'x'), "2 CONC " + std::string(114, 'x')}},
        // Neither side of a cut is a blank.
        Splitsing{"woorden", V551, Kop + Herhaal(u"ab ", 100),
                  {S(Kop + Herhaal(u"ab ", 80) + u"a"_s), S(u"2 CONC b "_s + Herhaal(u"ab ", 18) + u"ab"_s)}}));

// A break gives a CONT line only if something follows it: "a\r\n" stays one line, while
// "a\r\n\r\nb" gets an empty CONT in between. CR LF counts as one break, so "c\r\n\nd" holds two
// breaks and yields one empty CONT. In 7.0 a blank inside a value is kept, but the separator
// behind a tag without a value is dropped.
INSTANTIATE_TEST_SUITE_P(
    Regeleinden, GedcomSplitsing,
    testing::Values(
        Splitsing{"a CR LF b", V55, u"1 NOTE a\r\nb"_s, {"1 NOTE a", "2 CONT b"}},
        Splitsing{"lege regel", V55, u"1 NOTE a\r\n\r\nb"_s, {"1 NOTE a", "2 CONT", "2 CONT b"}},
        Splitsing{"CR LF aan het einde", V55, u"1 NOTE a\r\n"_s, {"1 NOTE a"}},
        Splitsing{"alleen CR LF", V70, u"1 NOTE \r\n"_s, {"1 NOTE"}},
        Splitsing{"lege regel in 7.0", V70, u"1 NOTE a\r\n\r\nb"_s, {"1 NOTE a", "2 CONT", "2 CONT b"}},
        Splitsing{"id zonder waarde in 7.0", V70, u"0 @I1@ INDI "_s, {"0 @I1@ INDI"}},
        Splitsing{"blank in de waarde blijft in 7.0", V70, u"1 NOTE a "_s, {"1 NOTE a "}},
        // A lone CR or LF would end the line in the file; it breaks it like CR LF.
        Splitsing{"losse LF en CR", V55, u"1 NOTE a\nb\rc\r\n\nd"_s,
                  {"1 NOTE a", "2 CONT b", "2 CONT c", "2 CONT", "2 CONT d"}},
        Splitsing{"niveau", V70, u"3 PAGE a\r\nb"_s, {"3 PAGE a", "4 CONT b"}},
        Splitsing{"leeg", V55, QString(), {}},
        // A break after position 248 in 5.5 is reached through CONC first.
        Splitsing{"late breuk", V55, Kop + Herhaal(u"x", 250) + u"\r\nb"_s,
                  {S(Kop + Herhaal(u"x", 241)), "2 CONC " + std::string(9, 'x'), "2 CONT b"}},
        Splitsing{"late breuk 7.0", V70, Kop + Herhaal(u"x", 250) + u"\r\nb"_s,
                  {S(Kop + Herhaal(u"x", 250)), "2 CONT b"}}));

// Lengths count UTF-16 units, so a cut can fall inside a surrogate pair and must then move back.
// With 200 pairs, position 248 is 241 units behind "1 NOTE ", the middle of a pair; the cut
// becomes 247 and leaves 120 pairs. For "@@@@" from position 247 on, 248 would split a doubled
// sign and 247 would start the CONC line with "@", so the cut goes back to 246 and takes one x
// along.
INSTANTIATE_TEST_SUITE_P(
    HeleTekens, GedcomSplitsing,
    testing::Values(
        // A pair at 248-249 is moved whole onto the CONC line.
        Splitsing{"paar op 248", V55, Kop + Herhaal(u"x", 240) + Emoji + u"yz"_s,
                  {S(Kop + Herhaal(u"x", 240)), S(u"2 CONC "_s + Emoji + u"yz"_s)}},
        // A pair at 249-250 starts the CONC line.
        Splitsing{"paar op 249", V55, Kop + Herhaal(u"x", 241) + Emoji + u"yz"_s,
                  {S(Kop + Herhaal(u"x", 241)), S(u"2 CONC "_s + Emoji + u"yz"_s)}},
        Splitsing{"alleen paren", V55, Kop + Herhaal(Emoji, 200),
                  {S(Kop + Herhaal(Emoji, 120)), S(u"2 CONC "_s + Herhaal(Emoji, 80))}},
        Splitsing{"paren in 7.0", V70, Kop + Herhaal(Emoji, 200), {S(Kop + Herhaal(Emoji, 200))}},
        // An escaped pair is never cut in two, nor does a CONC line begin with "@".
        Splitsing{"apenstaart op de snede", V55, Kop + Herhaal(u"x", 240) + u"@@@@yz"_s,
                  {S(Kop + Herhaal(u"x", 239)), "2 CONC x@@@@yz"}}));

TEST(GedcomSplitsingRegels, In70WritesNoConcLines)
{
    // Long values with breaks and pairs: only CONT, and each piece whole.
    const QString waarde = Herhaal(u"woord "_s + Emoji + u' ', 80) + u"\r\n"_s + Herhaal(u"@x ", 200);
    ClsGedcomSchrijver schrijver(Instellingen(V70));
    schrijver.WriteLine(1, u"1 NOTE "_s + waarde, true);
    // The qualification is needed: the type alias Regels in this namespace hides the helper
    // function of the same name.
    const QStringList regels = gedcomtest::Regels(schrijver);
    ASSERT_EQ(regels.size(), 2);
    for (const QString& r : regels)
        EXPECT_FALSE(r.contains(u" CONC "_s)) << S(r);
    // The piece ends in a blank, which 7.0 must keep as part of the value.
    EXPECT_EQ(S(regels[0]), S(u"1 NOTE "_s + Herhaal(u"woord "_s + Emoji + u' ', 80)));
    // Only the first of the 200 signs starts a line value, so the line holds 201 of them.
    EXPECT_EQ(S(regels[1]), S(u"2 CONT @"_s + Herhaal(u"@x ", 200)));
}

TEST(GedcomSplitsingRegels, NeverSeparatesTheHalvesOfAPair)
{
    // Every offset of a pair around the limit, in a text long enough for several cuts.
    for (int voor = 230; voor <= 252; ++voor) {
        // With "1 NOTE " the first pair starts at offsets 237 to 259, on both sides of the limit.
        // The "a" behind each pair makes the pattern three units long, so later cuts also meet the
        // pairs at varying offsets.
        const QString tekst = Kop + Herhaal(u"x", voor) + Herhaal(Emoji + u"a"_s, 150);
        ClsGedcomSchrijver schrijver(Instellingen(V55));
        schrijver.WriteLine(1, tekst);
        QString samen;
        for (const QString& r : gedcomtest::Regels(schrijver)) {
            ASSERT_FALSE(r.isEmpty());
            // Takes off "2 CONC ", 7 characters. The first line keeps its level and tag, because
            // they are part of the text that the pieces are compared with.
            const QString stuk = r.startsWith(u"2 CONC "_s) ? r.sliced(7) : r;
            EXPECT_LE(stuk.size(), 249) << voor;
            EXPECT_FALSE(stuk.front().isLowSurrogate()) << voor;
            EXPECT_FALSE(stuk.back().isHighSurrogate()) << voor;
            samen += stuk;
        }
        // Joining the pieces must give the text back exactly, so no character is lost or written
        // twice at a cut. This works because the text has no blank at a place where a line could
        // end.
        EXPECT_EQ(samen, tekst) << voor;
    }
}

TEST(GedcomSplitsingRegels, ALongNoteIsCutIntoTheSameLinesAsBefore)
{
    // A text of mixed pieces, long enough for hundreds of cuts: words, runs without a
    // blank, blanks before breaks, lone CR and LF, tabs, "@" and pairs. The hashes are those
    // of the lines written when every cut searched the rest of the text for its break.
    QString tekst;
    // A fixed seed with its own generator gives the same text on every platform and run, which the
    // hashes depend on. Any change to the seed, the cases or the number of draws per piece changes
    // the text and makes the hashes invalid.
    uint32_t n = 12345;
    // The comma operator first advances n, wrapping at 32 bits, and then returns 15 bits of it, 0
    // to 32767. The first draw from 12345 is 21468, and 21468 % 12 is 0, so the text opens with CR
    // LF.
    const auto volgend = [&n] { return n = n * 1103515245u + 12345u, (n >> 16) & 0x7fff; };
    while (tekst.size() < 60'000) {
        switch (volgend() % 12) {
        case 0: tekst += u"\r\n"_s; break;
        case 1: tekst += u" \r\n"_s; break;
        case 2: tekst += u'\n'; break;
        case 3: tekst += u'\r'; break;
        // From 0 to 399 characters without a blank; the longer runs exceed a whole line and force
        // cuts where no blank is near.
        case 4: tekst += Herhaal(u"x", int(volgend() % 400)); break;
        case 5: tekst += u"@a@ "_s; break;
        case 6: tekst += Emoji + u' '; break;
        case 7: tekst += u"\t "_s; break;
        // Takes the draws 8 to 11, so a third of the values give an ordinary word of 1 to 9
        // letters.
        default: tekst += Herhaal(u"w", int(1 + volgend() % 9)) + u' '; break;
        }
    }
    const struct {
        int versie;
        // Hash of the complete output, line ends included. 5.5 and 5.5.1 share a value because
        // their cutting and escaping are the same; the header, where they differ, is not written
        // here.
        const char* sha1;
    } gevallen[] = {{V55, "5a2220400584486a6cef4afc4c4aa88fa288cb3f"}, {V551, "5a2220400584486a6cef4afc4c4aa88fa288cb3f"}, {V70, "2be23fa1f6f74d30989a5bdaa4a612937906e06f"}};
    for (const auto& g : gevallen) {
        ClsGedcomSchrijver schrijver(Instellingen(g.versie));
        schrijver.WriteLine(1, u"1 NOTE "_s + tekst, true);
        const QByteArray uit = schrijver.NeemUitvoer();
        EXPECT_EQ(QCryptographicHash::hash(uit, QCryptographicHash::Sha1).toHex().toStdString(), g.sha1) << g.versie;
    }
}

// For "ab cd  e" the limits 249 and 7 both lead back to 5, the first of the two blanks behind
// "cd"; limit 3 gives the blank at 2. Without a blank the result is one below the smaller of limit
// and length: 0 for "a", 3 for two pairs with limit 4. That last value lies between the halves of
// a pair, so the result does not take pairs into account and cannot be used as a cut without
// checking for them.
TEST(GedcomSplitsingRegels, FindSplitPositionGivesTheCut)
{
    const QString tekst = u"ab cd  e"_s;
    EXPECT_EQ(ClsGedcomSchrijver::FindSplitPosition(tekst, u" \t", 249), 5);
    EXPECT_EQ(ClsGedcomSchrijver::FindSplitPosition(tekst, u" \t", 7), 5);
    EXPECT_EQ(ClsGedcomSchrijver::FindSplitPosition(tekst, u" \t", 3), 2);
    EXPECT_EQ(ClsGedcomSchrijver::FindSplitPosition(u"a   "_s, u" ", 249), 4);
    EXPECT_EQ(ClsGedcomSchrijver::FindSplitPosition(u"a"_s, u" ", 249), 0);
    EXPECT_EQ(ClsGedcomSchrijver::FindSplitPosition(u"a"_s + Emoji, u" ", 3), 2);
    EXPECT_EQ(ClsGedcomSchrijver::FindSplitPosition(Emoji + Emoji, u" ", 4), 3);
}

// ---- Line ends in every character set

TEST(GedcomRegeleinde, IsEncodedLikeTheText)
{
    // The length has to be given, since the bytes contain nulls at which a plain literal would
    // end: 8 characters of 2 bytes make 16. The first "\0" stands in a literal of its own because
    // "\00" would be read as a single escape. The set with a byte order mark expects the same
    // bytes as plain UTF-8, so the trailer carries no mark.
    const std::pair<int, QByteArray> gevallen[] = {
        {NsGedcomCodering::Utf16BE, QByteArray("\0" "0\0 \0T\0R\0L\0R\0\r\0\n", 16)},
        {NsGedcomCodering::Utf16LE, QByteArray("0\0 \0T\0R\0L\0R\0\r\0\n\0", 16)},
        {NsGedcomCodering::Ascii, "0 TRLR\r\n"},   {NsGedcomCodering::Ansel, "0 TRLR\r\n"},
        {NsGedcomCodering::Ansi, "0 TRLR\r\n"},    {NsGedcomCodering::Utf8, "0 TRLR\r\n"},
        {NsGedcomCodering::Utf8MetBom, "0 TRLR\r\n"},
    };
    for (const auto& [set, bytes] : gevallen) {
        ClsGedcomSchrijver schrijver(Instellingen(V551, set));
        schrijver.WriteTrailer();
        EXPECT_EQ(Zichtbaar(schrijver.NeemUitvoer()), Zichtbaar(bytes)) << set;
    }
}

// ---- Header

struct Kopgeval {
    int versie;
    int karakterset;
    // Only the part that depends on version and character set; the test itself supplies the fixed
    // lines before it.
    Regels staart;   // the lines from "1 GEDC" on
};

class GedcomKop : public testing::TestWithParam<Kopgeval> {};

TEST_P(GedcomKop, NamesVersionAndCharacterSet)
{
    const Kopgeval& k = GetParam();
    // Removing the null bytes below reduces two-byte output to the same text in either byte order.
    // A byte order mark in the output would remain, stand before "0 HEAD" and fail the comparison.
    ClsGedcomSchrijver schrijver(Instellingen(k.versie, k.karakterset));
    schrijver.WriteHeader();
    // Every character set writes these lines as plain ASCII bytes.
    QStringList regels = QString::fromLatin1(schrijver.NeemUitvoer().replace('\0', QByteArray()))
                             .split(u"\r\n"_s, Qt::SkipEmptyParts);
    // 7.0 ends the header with its declarations of extension tags, which another test reads.
    const qsizetype schema = regels.indexOf(u"1 SCHMA"_s);
    // The condition is "not 5.x" rather than "7.0", so an unknown version such as 5 is also
    // expected to have the declarations.
    EXPECT_EQ(schema >= 0, k.versie != V55 && k.versie != V551);
    if (schema >= 0)
        regels = regels.first(schema);
    // Version, date and time are fixed values here because the test settings leave the template
    // test mode on; otherwise the lines would change with each run.
    Regels verwacht = {"0 HEAD", "1 SOUR KESTRUM", "2 VERS 0.0", "2 NAME Kestrum", "2 CORP Stichting Kestrum",
                       "3 ADDR https://www.kestrum.nl", "1 DATE 11 DEC 1582", "2 TIME 01:23:45", "1 SUBM @SUBM1@"};
    verwacht.insert(verwacht.end(), k.staart.begin(), k.staart.end());
    EXPECT_EQ(Std(regels), verwacht);
}

// A set without a known name, 12, leaves out the CHAR line instead of guessing one. 7.0 writes
// neither FORM nor CHAR, whichever set is chosen, and version 5 falls under the 7.0 rules.
INSTANTIATE_TEST_SUITE_P(
    Versies, GedcomKop,
    testing::Values(
        Kopgeval{V55, 0, {"1 GEDC", "2 VERS 5.5", "2 FORM Lineage-Linked", "1 CHAR ASCII"}},
        Kopgeval{V55, 1, {"1 GEDC", "2 VERS 5.5", "2 FORM Lineage-Linked", "1 CHAR ANSEL"}},
        Kopgeval{V551, 2, {"1 GEDC", "2 VERS 5.5.1", "2 FORM LINEAGE-LINKED", "1 CHAR ANSI"}},
        Kopgeval{V551, 3, {"1 GEDC", "2 VERS 5.5.1", "2 FORM LINEAGE-LINKED", "1 CHAR UTF-8"}},
        Kopgeval{V551, 4, {"1 GEDC", "2 VERS 5.5.1", "2 FORM LINEAGE-LINKED", "1 CHAR UTF-8"}},
        Kopgeval{V55, 5, {"1 GEDC", "2 VERS 5.5", "2 FORM Lineage-Linked", "1 CHAR UNICODE"}},
        Kopgeval{V551, 6, {"1 GEDC", "2 VERS 5.5.1", "2 FORM LINEAGE-LINKED", "1 CHAR UNICODE"}},
        Kopgeval{V55, 12, {"1 GEDC", "2 VERS 5.5", "2 FORM Lineage-Linked"}},
        Kopgeval{V70, 1, {"1 GEDC", "2 VERS 7.0"}}, Kopgeval{V70, 3, {"1 GEDC", "2 VERS 7.0"}},
        Kopgeval{5, 0, {"1 GEDC", "2 VERS 7.0"}}));

TEST(GedcomKopDatum, OutsideTemplateTestsCarriesVersionDateAndTime)
{
    ClsGedcomExportInstellingen instellingen = Instellingen(V551);
    instellingen.sjabloontest = false;
    instellingen.programmaversie = u"11.2 RC 1 @ test"_s;
    // The date is read before and after writing, and either is accepted, so a run across midnight
    // does not fail.
    const QDate voor = QDate::currentDate();
    const Regels regels = Geschreven(instellingen, [](ClsGedcomSchrijver& s) { s.WriteHeader(); });
    const QDate na = QDate::currentDate();
    // Stops the test here if lines are missing; the indexes up to 7 below would otherwise read
    // past the end of the vector.
    ASSERT_GE(regels.size(), 8u);
    EXPECT_EQ(regels[2], "2 VERS 11.2 RC 1 @@ test");
    // GEDCOM prescribes English month abbreviations, so they are spelled out here rather than
    // taken from a locale that could differ per machine.
    static const char* const maanden[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    auto datumregel = [](QDate d) {
        return "1 DATE " + std::to_string(d.day()) + ' ' + maanden[d.month() - 1] + ' ' + std::to_string(d.year());
    };
    EXPECT_TRUE(regels[6] == datumregel(voor) || regels[6] == datumregel(na)) << regels[6];
    EXPECT_TRUE(QRegularExpression(u"^2 TIME \\d\\d:\\d\\d:\\d\\d$"_s).match(QString::fromStdString(regels[7])).hasMatch())
        << regels[7];
}

// ---- Settings and protected text

TEST(GedcomInstellingen, AreTakenFromTheProgramWhenTheExportStarts)
{
    // These are program-wide variables that other tests in the same process can read, hence the
    // copies of their old values.
    const auto gedcom = Nsinstellingen::PreferencesGedcom;
    const auto gebruiker = Nsinstellingen::PreferencesUser;
    const QString materiaal = Nseigenschappen::MaterialFolder;
    const bool test = Nskestrum::TemplateTestMode;
    Nsinstellingen::PreferencesGedcom.ExportVersion = V55;
    Nsinstellingen::PreferencesGedcom.CharacterSet = NsGedcomCodering::Ansel;
    Nsinstellingen::PreferencesUser.Name = u"Piet"_s;
    Nseigenschappen::MaterialFolder = u"/bomen/media"_s;
    Nskestrum::TemplateTestMode = true;

    // The constructor without arguments takes its settings from the program at this moment, so all
    // assignments above must come before it.
    ClsGedcomSchrijver schrijver;
    Nsinstellingen::PreferencesGedcom.ExportVersion = V70;   // a change later does not count
    EXPECT_EQ(schrijver.Versie(), V55);
    EXPECT_EQ(schrijver.Karakterset(), NsGedcomCodering::Ansel);
    EXPECT_EQ(schrijver.Instellingen().gebruiker.Name.toStdString(), "Piet");
    EXPECT_EQ(schrijver.Instellingen().mappen.materiaal.toStdString(), "/bomen/media");
    EXPECT_TRUE(schrijver.Instellingen().sjabloontest);
    EXPECT_FALSE(schrijver.Instellingen().programmaversie.isEmpty());

    // The checks above use EXPECT and not ASSERT: a failing ASSERT would leave the test at once
    // and skip this restoring.
    Nsinstellingen::PreferencesGedcom = gedcom;
    Nsinstellingen::PreferencesUser = gebruiker;
    Nseigenschappen::MaterialFolder = materiaal;
    Nskestrum::TemplateTestMode = test;
}

TEST(GedcomBeschermdeTekst, FollowsTheTwoSettings)
{
    // Leaving out the marks has no effect while the protected text itself is not exported: the
    // mode is then 0. With export on, 1 drops the marks and 2 keeps them.
    GedcomVoorkeuren v;
    v.ExportSecretTextWithoutMarks = true;
    EXPECT_EQ(ClsGedcomSchrijver::BeschermdeTekstModus(v), 0);
    v.ExportSecretText = true;
    EXPECT_EQ(ClsGedcomSchrijver::BeschermdeTekstModus(v), 1);
    v.ExportSecretTextWithoutMarks = false;
    EXPECT_EQ(ClsGedcomSchrijver::BeschermdeTekstModus(v), 2);

    ClsGedcomExportInstellingen instellingen = Instellingen(V70);
    instellingen.mappen.materiaal = u"/media"_s;
    ClsGedcomSchrijver schrijver(instellingen);
    const QString tekst = u"a[*geheim*]b $MATERIAAL"_s;
    // This writer starts in mode 0, which removes the text together with its marks. $MATERIAAL is
    // replaced by the folder from the settings in all three modes.
    EXPECT_EQ(schrijver.ExpandMaterialPath(tekst).toStdString(), "ab /media");
    // Changes the mode of an existing writer; the next calls follow it, without a new set of
    // settings.
    schrijver.ZetBeschermdeTekstModus(1);
    EXPECT_EQ(schrijver.ExpandMaterialPath(tekst).toStdString(), "ageheimb /media");
    schrijver.ZetBeschermdeTekstModus(2);
    EXPECT_EQ(schrijver.ExpandMaterialPath(tekst).toStdString(), "a[*geheim*]b /media");
}

// ---- Submitter

struct Inzendergeval {
    const char* naam;
    int versie;
    bool eigenTags;
    GebruikerVoorkeuren gebruiker;
    // Without the first line, "0 @SUBM1@ SUBM", which the test puts in front.
    Regels verwacht;
};

void PrintTo(const Inzendergeval& g, std::ostream* os)
{
    *os << g.naam;
}

class GedcomInzender : public testing::TestWithParam<Inzendergeval> {};

TEST_P(GedcomInzender, WritesTheUserDataInItsOrder)
{
    const Inzendergeval& g = GetParam();
    ClsGedcomExportInstellingen instellingen = Instellingen(g.versie, NsGedcomCodering::Utf8, g.eigenTags);
    instellingen.gebruiker = g.gebruiker;
    Regels verwacht = {"0 @SUBM1@ SUBM"};
    verwacht.insert(verwacht.end(), g.verwacht.begin(), g.verwacht.end());
    EXPECT_EQ(Geschreven(instellingen, [](ClsGedcomSchrijver& s) { s.WriteSubmitter(); }), verwacht);
}

// Fills just the listed fields through member pointers and leaves the rest at their defaults, so a
// case names only what matters to it. The order in the list has no influence on the result.
GebruikerVoorkeuren Gebruiker(std::initializer_list<std::pair<QString GebruikerVoorkeuren::*, const char16_t*>> velden)
{
    GebruikerVoorkeuren g;
    for (const auto& [veld, waarde] : velden)
        g.*veld = QString::fromUtf16(waarde);
    return g;
}

using G = GebruikerVoorkeuren;

// POST, CITY and CTRY need an ADDR line above them, so one is written even when there is no
// street. The county has no tag of its own: it fills the ADDR line if there is no street and
// otherwise follows as CONT. 5.5 writes fax, e-mail and web address only as _FAX, _EMAI and _WWW,
// and drops them when own tags are off; in 7.0 FAX is written regardless of that setting. An empty
// name becomes "Unknown".
INSTANTIATE_TEST_SUITE_P(
    Gebruikers, GedcomInzender,
    testing::Values(
        Inzendergeval{"leeg", V551, true, {}, {"1 NAME Unknown"}},
        Inzendergeval{"alleen postcode", V551, true, Gebruiker({{&G::Zip, u"1234 AB"}}), {"1 NAME Unknown", "1 ADDR", "2 POST 1234 AB"}},
        Inzendergeval{"alleen provincie", V551, true, Gebruiker({{&G::County, u"Friesland"}}), {"1 NAME Unknown", "1 ADDR Friesland"}},
        Inzendergeval{"straat en provincie", V551, true, Gebruiker({{&G::Street, u"Dorpsstraat 1"}, {&G::County, u"Friesland"}}),
                      {"1 NAME Unknown", "1 ADDR Dorpsstraat 1", "2 CONT Friesland"}},
        Inzendergeval{"alles", V551, true,
                      Gebruiker({{&G::WWW, u"https://a.nl"}, {&G::Email, u"j@a.nl"}, {&G::Fax, u"f"}, {&G::Telephone, u"t"},
                                 {&G::Land, u"NL"}, {&G::County, u"Fr"}, {&G::Place, u"Sneek"}, {&G::Zip, u"8600"},
                                 {&G::Street, u"Markt 1"}, {&G::Name, u"Jan @ Vries"}}),
                      {"1 NAME Jan @@ Vries", "1 ADDR Markt 1", "2 POST 8600", "2 CITY Sneek", "2 CONT Fr", "2 CTRY NL",
                       "1 PHON t", "1 FAX f", "1 EMAIL j@@a.nl", "1 WWW https://a.nl"}},
        Inzendergeval{"land opent het adres", V70, true, Gebruiker({{&G::Land, u"NL"}, {&G::Email, u"j@a.nl"}}),
                      {"1 NAME Unknown", "1 ADDR", "2 CTRY NL", "1 EMAIL j@a.nl"}},
        Inzendergeval{"5.5 zonder eigen tags", V55, false,
                      Gebruiker({{&G::Fax, u"f"}, {&G::Email, u"e"}, {&G::WWW, u"w"}}), {"1 NAME Unknown"}},
        Inzendergeval{"5.5 met eigen tags", V55, true, Gebruiker({{&G::Fax, u"f"}, {&G::Email, u"e"}, {&G::WWW, u"w"}}),
                      {"1 NAME Unknown", "1 _FAX f", "1 _EMAI e", "1 _WWW w"}},
        Inzendergeval{"7.0 zonder eigen tags", V70, false, Gebruiker({{&G::Fax, u"f"}}), {"1 NAME Unknown", "1 FAX f"}}));

} // namespace
