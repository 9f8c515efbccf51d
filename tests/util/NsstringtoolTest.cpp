/*
 * Tests the text helpers: locale comparison and ranking, name formatting, editing, numbers as
 * text, raw UTF-16 buffers, HTML conversion and the marking of links. Two process-wide switches
 * change results, UseNumericCollation for comparisons and MarkUrl for links, so fixtures set them
 * back to true after each test. Ranking must give the same order as pairwise comparison, and this
 * is checked on every pair of a list of awkward texts. Link marking wraps links in nt blocks,
 * which TextToHtml can then pass through unescaped.
 */
#include "util/Nsstringtool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>
#include <climits>

using namespace Nsstringtool;
using namespace Qt::StringLiterals;

namespace {

// Comparisons read the process-wide collation switch; every test leaves it as it was.
class CompareLocaleTest : public ::testing::Test {
protected:
    // Sets the switch to true instead of to a saved value, so the tests rely on true being its
    // normal state.
    void TearDown() override { UseNumericCollation = true; }
};

TEST_F(CompareLocaleTest, NullSortsBeforeEveryText)
{
    // The results are exactly -1, 0 or 1. Null is smaller than the empty text, and two nulls are
    // equal.
    EXPECT_EQ(CompareLocale(nullptr, nullptr, 0), 0);
    EXPECT_EQ(CompareLocale(nullptr, u"", 0), -1);
    EXPECT_EQ(CompareLocale(u"", nullptr, 0), 1);
    // The null QString arrives as empty text and the raw pointer as null, so the two differ; the
    // same holds for EqualsText below.
    EXPECT_EQ(CompareLocaleText(QString(), nullptr, 0), 1);
    EXPECT_TRUE(EqualsWide(nullptr, nullptr));
    EXPECT_FALSE(EqualsText(QString(), nullptr));
    // A null QString is handed on as the empty text, never as null.
    EXPECT_EQ(CompareStrings(QString(), QStringLiteral(""), 0), 0);
}

TEST_F(CompareLocaleTest, DigitsOrderAsNumbersOnlyWhileSwitchedOn)
{
    EXPECT_EQ(CompareLocale(u"Item 9", u"Item 10", 0), -1);
    EXPECT_EQ(CompareStrings(QStringLiteral("foto10.jpg"), QStringLiteral("foto9.jpg")), 1);
    UseNumericCollation = false;
    // Without numeric order the characters decide: '9' comes after '1', so "Item 9" now follows
    // "Item 10".
    EXPECT_EQ(CompareLocale(u"Item 9", u"Item 10", 0), 1);
    EXPECT_EQ(CompareLocaleText(QStringLiteral("Item 10"), u"Item 9", 0), -1);
}

TEST_F(CompareLocaleTest, CaseCountsUnlessFlagged)
{
    // The switch selects between two ways of comparing, and both must treat case alike.
    for (bool numeriek : {true, false}) {
        UseNumericCollation = numeriek;
        SCOPED_TRACE(numeriek);
        EXPECT_EQ(CompareLocale(u"de Vries", u"De Vries", IgnoreCase), 0);
        EXPECT_NE(CompareLocale(u"de Vries", u"De Vries", 0), 0);
        EXPECT_TRUE(Equals(QStringLiteral("BC"), QStringLiteral("bc"), 1));
        EXPECT_FALSE(Equals(QStringLiteral("BC"), QStringLiteral("bc"), 0));
        // Ignoring case must not make the comparison looser in other ways: a doubled letter still
        // counts.
        EXPECT_FALSE(Equals(QStringLiteral("Jansen"), QStringLiteral("Janssen"), 1));
    }
}

TEST_F(CompareLocaleTest, PlainPathComparesWhatTheCodePageKeeps)
{
    UseNumericCollation = false;
    // U+0100 is not in Windows-1252 and becomes '?', as the code page stores it.
    EXPECT_EQ(CompareLocale(u"\u0100", u"?", 0), 0);
    EXPECT_EQ(CompareLocale(u"\u00E9", u"e", 0), 1);
    // Buffer handed to AnsiFromWide for the narrow bytes. A length of -1 takes the text up to its
    // end, 2 takes the first two characters, and null gives an empty result.
    QByteArray smal;
    EXPECT_EQ(AnsiFromWide(smal, u"\u20ACx\u00E9", -1), QByteArray("\x80x\xE9"));
    EXPECT_EQ(AnsiFromWide(smal, u"abc", 2), QByteArray("ab"));
    EXPECT_TRUE(AnsiFromWide(smal, nullptr).isEmpty());
    // For Collate only the sign or being zero is tested, not an exact -1 or 1.
    EXPECT_LT(Collate("a", "b"), 0);
    EXPECT_EQ(CollateNoCase("ABC", "abc"), 0);
    EXPECT_NE(Collate("ABC", "abc"), 0);
}

// Ranks stand in for the comparison in large sorts, so every pair must come out alike.
TEST_F(CompareLocaleTest, RankStringsAgreesWithCompareStringsOnEveryPair)
{
    // The list mixes what tends to order differently: empty and null, accents as one or two
    // characters, leading zeros in numbers, punctuation, ligatures, an invisible character and
    // characters outside the code page. "a" occurs twice, so equal texts must also share a rank.
    const std::vector<QString> teksten = {
        u""_s, QString(), u"a"_s, u"A"_s, u"\u00E1"_s, u"\u00C1"_s, u"a\u0301"_s, u"b"_s,
        u"foto 9.jpg"_s, u"foto 10.jpg"_s, u"foto 09.jpg"_s, u"Foto 9.JPG"_s, u"foto9.jpg"_s,
        u"een"_s, u"\u00E9\u00E9n"_s, u"\u00C9\u00E9n"_s, u"Een"_s, u"IJs"_s, u"ijs"_s, u"\u0132s"_s,
        u"-a"_s, u"a-"_s, u" a"_s, u"\\"_s, u"map\\"_s, u"Map\\"_s, u"\u200B"_s, u"\u200Ba"_s,
        u"\u0100"_s, u"?"_s, u"\u20AC"_s, u"z"_s, u"\u00DF"_s, u"ss"_s, u"2"_s, u"10"_s, u"a"_s,
    };
    for (const bool numeriek : {true, false}) {
        UseNumericCollation = numeriek;
        for (const int flags : {0, IgnoreCase}) {
            const std::vector<uint32_t> rang = RankStrings(teksten, flags);
            ASSERT_EQ(rang.size(), teksten.size());
            EXPECT_EQ(*std::min_element(rang.begin(), rang.end()), 0u);
            for (size_t i = 0; i < teksten.size(); ++i)
                for (size_t j = 0; j < teksten.size(); ++j) {
                    // Gives -1, 0 or 1 from two unsigned ranks; subtracting them would wrap around
                    // when the first is smaller.
                    const int r = (rang[i] > rang[j]) - (rang[i] < rang[j]);
                    EXPECT_EQ(r, CompareStrings(teksten[i], teksten[j], flags))
                        << numeriek << ' ' << flags << " \"" << teksten[i].toStdString() << "\" \""
                        << teksten[j].toStdString() << '"';
                }
            // Enough texts that their keys are made and sorted side by side: every copy of a
            // text takes the rank it has among the few.
            std::vector<QString> veel;
            // Adds whole copies of the list, each in reverse order, until there are at least 40000
            // texts. With 37 texts that is 1082 copies, or 40034 entries.
            while (veel.size() < 40000)
                veel.insert(veel.end(), teksten.rbegin(), teksten.rend());
            const std::vector<uint32_t> veelRang = RankStrings(veel, flags);
            ASSERT_EQ(veelRang.size(), veel.size());
            // Entry k comes from position 36 - k % 37 of the original list: k = 0 and k = 37 are
            // both its last text. The assertion stops at the first difference instead of reporting
            // thousands.
            for (size_t k = 0; k < veel.size(); ++k)
                ASSERT_EQ(veelRang[k], rang[teksten.size() - 1 - k % teksten.size()])
                    << numeriek << ' ' << flags << ' ' << k;
        }
    }
    EXPECT_TRUE(RankStrings({}).empty());
}

TEST(NsstringtoolNames, NameCase)
{
    const std::array<std::pair<const char*, const char*>, 9> gevallen{{
        {"IJSSEL", "IJssel"},
        {"jan-pieter de jong", "Jan-Pieter De Jong"},
        {"o'neil", "o'Neil"},
        {"x'", "X'"},
        {"D'ANCONA", "d'Ancona"},
        {"ijsselstein", "IJsselstein"},
        {"van ijsselstein", "Van Ijsselstein"},
        {"van der berg", "Van Der Berg"},
        {"", ""},
    }};
    for (const auto& [naam, verwacht] : gevallen)
        EXPECT_EQ(NameCase(QString::fromUtf8(naam)), QString::fromUtf8(verwacht)) << naam;
    // An opening bracket starts a new word, while the digit in "2e" does not give the e a capital.
    EXPECT_EQ(NameCase(QStringLiteral("émile (jan) 2e")), QStringLiteral("Émile (Jan) 2e"));
}

TEST(NsstringtoolNames, NormalizeName)
{
    // Words keep the case of their first letter. A hyphen stays when it joins two name parts
    // directly, as in J-P., but is dropped after a space or another separator. The last row starts
    // with a character of two UTF-16 units, which must be taken whole; half of it would be invalid
    // text.
    const std::array<std::pair<QString, QString>, 9> gevallen{{
        {QStringLiteral("Jan Pieter"), QStringLiteral("J.P.")},
        {QStringLiteral("Anna Maria"), QStringLiteral("A.M.")},
        {QStringLiteral("Jean-Pierre"), QStringLiteral("J-P.")},
        {QStringLiteral("J. (Jan) de Vries"), QStringLiteral("J.J.d.V.")},
        {QStringLiteral("anna"), QStringLiteral("a.")},
        {QStringLiteral("--"), QString()},
        {QStringLiteral("  (Piet)  "), QStringLiteral("P.")},
        {QStringLiteral("Jan\u00A0-Kees/Piet;-x-"), QStringLiteral("J.K.P.x.")},
        {QStringLiteral("\U0001D49C\U0001D49C bo"), QStringLiteral("\U0001D49C.b.")},
    }};
    for (const auto& [naam, verwacht] : gevallen)
        EXPECT_EQ(NormalizeName(naam), verwacht) << naam.toStdString();
}

TEST(NsstringtoolNames, IsNumber)
{
    // The empty text counts as a number, so a caller that needs at least one digit has to test for
    // that itself.
    EXPECT_TRUE(IsNumber(QString()));
    EXPECT_TRUE(IsNumber(QStringLiteral("007")));
    EXPECT_FALSE(IsNumber(QStringLiteral("12a")));
    EXPECT_FALSE(IsNumber(QStringLiteral("-1")));
    // Only the digits 0 to 9 count, not every character that Unicode calls a digit.
    EXPECT_FALSE(IsNumber(QStringLiteral("\u0661"))); // Arabic-Indic one
}

TEST(NsstringtoolEditing, EscapeQuotes)
{
    EXPECT_EQ(EscapeQuotes(QStringLiteral("gewoon")), QStringLiteral("gewoon"));
    EXPECT_EQ(EscapeQuotes(QStringLiteral("\\")), QStringLiteral("\\\\"));
    EXPECT_EQ(EscapeQuotes(QStringLiteral("\"")), QStringLiteral("\\\""));
    // The backslash and the quote are escaped independently, giving three backslashes and the
    // quote. Escaping quotes first and backslashes afterwards would also double the added
    // backslash and give four.
    EXPECT_EQ(EscapeQuotes(QStringLiteral("a\\\"b")), QStringLiteral("a\\\\\\\"b"));
}

TEST(NsstringtoolEditing, ReplaceAllRepeatsUntilNoneIsLeft)
{
    struct Geval {
        QString tekst, zoek, vervanging, verwacht;
    };
    // "aaaa" goes to "aa" and then to "a", since the search runs again over its own result. An
    // empty search text changes nothing, and the search is case-sensitive, so "Abc" stays.
    const std::array<Geval, 8> gevallen{{
        {"aaaa", "aa", "a", "a"},
        {"a\\b\\c", "\\", " > ", "a > b > c"},
        {"xaabby", "ab", "", "xy"}, // the deletion joins a new occurrence
        {"abc", "", "x", "abc"},
        {"abc", "b", "b", "abc"},
        {"", "a", "b", ""},
        {"a\r\n\r\nb", "\r\n", "\n", "a\n\nb"},
        {"Abc abc", "abc", "x", "Abc x"},
    }};
    for (const auto& g : gevallen)
        EXPECT_EQ(ReplaceAll(g.tekst, g.zoek, g.vervanging), g.verwacht) << g.tekst.toStdString();
}

TEST(NsstringtoolEditing, ReplaceAllEndsWhenTheReplacementBringsTheSearchBack)
{
    // Each of these would go on for ever when repeated; the occurrences of the original
    // text are replaced once instead.
    EXPECT_EQ(ReplaceAll(QStringLiteral("a.b.c"), QStringLiteral("."), QStringLiteral("..")),
              QStringLiteral("a..b..c"));
    EXPECT_EQ(ReplaceAll(QStringLiteral("$MAP\\x"), QStringLiteral("$MAP"),
                         QStringLiteral("D:\\$MAP")),
              QStringLiteral("D:\\$MAP\\x"));
    // The replacement "bbaa" does not contain "ab", but the a before it makes a new one: "aab"
    // becomes "abbaa", then "bbaabaa", and so on. Looking for the search text in the replacement
    // alone would therefore not detect this case.
    EXPECT_EQ(ReplaceAll(QStringLiteral("aab"), QStringLiteral("ab"), QStringLiteral("bbaa")),
              QStringLiteral("abbaa"));
}

TEST(NsstringtoolEditing, LeftRightAndPadding)
{
    const QString abc = QStringLiteral("abc");
    // Zero and negative lengths return the whole text and not an empty one, so a computed length
    // of 0 does not cut anything away.
    EXPECT_EQ(LeftPart(abc, 0), abc);
    EXPECT_EQ(LeftPart(abc, -1), abc);
    EXPECT_EQ(LeftPart(abc, 2), QStringLiteral("ab"));
    EXPECT_EQ(RightPart(abc, 2), QStringLiteral("bc"));
    // A length beyond the text is no error and gives the whole text.
    EXPECT_EQ(RightPart(abc, 5), abc);
    EXPECT_EQ(RightPart(abc, 0), abc);

    const QString naam = QStringLiteral("Naam");
    EXPECT_EQ(PadRightToWidth(naam, u'.', 6), QStringLiteral("Naam.."));
    EXPECT_EQ(PadLeftToWidth(naam, u'.', 6), QStringLiteral("..Naam"));
    EXPECT_EQ(PadRightToWidth(naam, u'.', 2), QStringLiteral("Na"));
    // A text that is too long is cut to the width, and both functions keep its beginning. Padding
    // on the left does not mean keeping the right end.
    EXPECT_EQ(PadLeftToWidth(naam, u'.', 2), QStringLiteral("Na"));
    EXPECT_EQ(PadLeftToWidth(naam, u'.', 4), naam);
    EXPECT_EQ(PadRightToWidth(QString(), u'=', 3), QStringLiteral("==="));
}

TEST(NsstringtoolNumbers, NumbersAsText)
{
    EXPECT_EQ(IntToText(0), QStringLiteral("0"));
    EXPECT_EQ(IntToText(-42), QStringLiteral("-42"));
    EXPECT_EQ(IntToString(INT_MIN), QStringLiteral("-2147483648"));
    EXPECT_EQ(SignedToText(INT_MIN), QStringLiteral("-2147483648"));
    // This value does not fit a signed 32-bit int, so a detour through int would turn it into -1.
    EXPECT_EQ(Int64ToText(int64_t(UINT32_MAX)), QStringLiteral("4294967295"));
    EXPECT_EQ(Int64ToText(INT64_MIN), QStringLiteral("-9223372036854775808"));
}

TEST(NsstringtoolNumbers, SizeToTextRoundsUp)
{
    // Any remainder rounds up to the next whole unit: 1025 bytes is 2 kB. 1048575 bytes would
    // round to 1024 kB and is shown as 1 MB. The largest 32-bit size gives 4 GB, so rounding up
    // may not overflow.
    const std::array<std::pair<uint32_t, const char*>, 9> gevallen{{
        {0, "0 b"},
        {1023, "1023 b"},
        {1024, "1 kB"},
        {1025, "2 kB"},
        {1048575, "1 MB"},
        {1048576, "1 MB"},
        {1048577, "2 MB"},
        {1073741824, "1 GB"},
        {4294967295u, "4 GB"},
    }};
    for (const auto& [bytes, verwacht] : gevallen)
        EXPECT_EQ(SizeToText(bytes), QString::fromLatin1(verwacht)) << bytes;
}

TEST(NsstringtoolWide, LengthsAndSearch)
{
    EXPECT_EQ(WideLength(nullptr), 0u);
    EXPECT_EQ(ByteLength(nullptr), 0u);
    EXPECT_EQ(WideLength(u"abc"), 3u);
    // Counts two bytes for each UTF-16 unit, without the terminating null.
    EXPECT_EQ(ByteLength(u"abc"), 6u);

    const char16_t* tekst = u"van der Berg";
    // The result points into the searched text itself, so it is valid only as long as that text
    // is.
    EXPECT_EQ(FindWide(tekst, u"der"), tekst + 4);
    EXPECT_EQ(FindWide(tekst, u""), tekst);
    EXPECT_EQ(FindWide(tekst, u"Der"), nullptr);
    EXPECT_EQ(FindWide(nullptr, u"a"), nullptr);
    EXPECT_EQ(FindWide(tekst, nullptr), nullptr);
}

TEST(NsstringtoolWide, CopyWideLikeWcsncpy)
{
    // Larger than the 64 that is passed as the limit and filled with '#', so a write past the
    // limit becomes visible at index 64.
    std::array<char16_t, 72> buffer;
    const QString lang(70, u'x');

    buffer.fill(u'#');
    EXPECT_EQ(CopyWideText(buffer.data(), lang, 64), buffer.data());
    // The text has 70 characters, of which exactly 64 arrive.
    EXPECT_EQ(std::u16string_view(buffer.data(), 64), std::u16string(64, u'x'));
    EXPECT_EQ(buffer[64], u'#'); // no terminating null, nothing past n

    buffer.fill(u'#');
    CopyWide(buffer.data(), u"abc", 64);
    EXPECT_EQ(std::u16string_view(buffer.data(), 3), u"abc");
    // A shorter text is filled up with nulls to the full count: 64 - 3 = 61.
    EXPECT_EQ(std::count(buffer.begin() + 3, buffer.begin() + 64, u'\0'), 61);
    EXPECT_EQ(buffer[64], u'#');

    buffer.fill(u'#');
    CopyWide(buffer.data(), u"abc");
    // Without a count one null follows the text and the rest stays untouched. The view needs its
    // explicit length 5, otherwise it would end at that null.
    EXPECT_EQ(std::u16string_view(buffer.data(), 5), std::u16string_view(u"abc\0#", 5));

    buffer.fill(u'#');
    CopyWideText(buffer.data(), QString(), 2);
    // An empty text still fills the count with nulls, so the old contents do not survive.
    EXPECT_EQ(std::u16string_view(buffer.data(), 3), std::u16string_view(u"\0\0#", 3));

    EXPECT_EQ(CopyWide(nullptr, u"abc", 0), nullptr);
    buffer.fill(u'#');
    // With a null source nothing is written, not even a terminating null.
    EXPECT_EQ(CopyWide(buffer.data(), nullptr, 4), buffer.data());
    EXPECT_EQ(buffer[0], u'#');
}

TEST(NsstringtoolHtml, CharactersAndSpaceModes)
{
    struct Geval {
        QString tekst;
        int spatie;
        QString verwacht;
    };
    const std::array<Geval, 11> gevallen{{
        {"", 0, ""},
        {"Jan de Vries", 0, "Jan de Vries"},
        {"Jansen & Zn.", 0, "Jansen &amp; Zn."},
        {"a<b>c \"d\"", 0, "a&lt;b&gt;c &quot;d&quot;"},
        {"regel 1\r\nregel 2\r\n", 0, "regel 1<br />regel 2<br />"},
        {"a\rb\tc'", 0, "ab\tc'"},
        {"Jan de Vries", 1, "Jan%20de%20Vries"},
        {"Jan de Vries", 2, "Jan+de+Vries"},
        {"Jan de Vries", 3, "Jan-de-Vries"},
        {"Jan de Vries", 7, "Jan de Vries"},
        {"\u00A9 \u20AC \u00E9", 0, "&copy; \u20AC \u00E9"},
    }};
    for (const auto& g : gevallen)
        EXPECT_EQ(TextToHtml(g.tekst, g.spatie, false, false), g.verwacht) << g.tekst.toStdString();

    QString uit = QStringLiteral("oud");
    // This overload writes into the given string and returns a reference to it, so the addresses
    // are equal. The old contents are replaced, not extended.
    EXPECT_EQ(&TextToHtml(uit, QStringLiteral("a&b"), 0, false, false), &uit);
    EXPECT_EQ(uit, QStringLiteral("a&amp;b"));
    // A text with nothing to replace, after one with something, and the reverse.
    EXPECT_EQ(TextToHtml(uit, QStringLiteral("Jansen"), 0, false, false), QStringLiteral("Jansen"));
    EXPECT_EQ(TextToHtml(uit, QStringLiteral("Jan de Vries"), 1, false, false), QStringLiteral("Jan%20de%20Vries"));
}

TEST(NsstringtoolHtml, PassThroughBlocks)
{
    const QString blok = QStringLiteral(
        "<nt><a href=\"http://www.kestrum.nl\">www.kestrum.nl</a></nt>");
    // nt and links choose which blocks pass through unescaped: nt blocks, and anchors from their
    // opening tag up to the closing one.
    struct Geval {
        QString tekst;
        bool nt, links;
        QString verwacht;
    };
    // Tags are recognised in any case but copied as written. An opening tag without its closing
    // tag is ordinary text and is escaped, as in the third row and at the end of the last one.
    const std::array<Geval, 7> gevallen{{
        {blok + " & Zn", true, false, blok + " &amp; Zn"},
        {"x<NT>a & b</Nt>y", true, false, "x<NT>a & b</Nt>y"},
        {"<nt>a & b", true, true, "&lt;nt&gt;a &amp; b"},
        // Only links kept: the nt tags are escaped, the anchor stays.
        {blok, false, true,
         "&lt;nt&gt;<a href=\"http://www.kestrum.nl\">www.kestrum.nl</a>&lt;/nt&gt;"},
        {blok, false, false,
         "&lt;nt&gt;&lt;a href=&quot;http://www.kestrum.nl&quot;&gt;www.kestrum.nl&lt;/a&gt;"
         "&lt;/nt&gt;"},
        // A block ends at the first closing text, whatever opens inside it.
        {"<nt>a<nt>b</nt>c</nt>", true, false, "<nt>a<nt>b</nt>c&lt;/nt&gt;"},
        {"<A HREF=\"x\">&</a> & <a href", false, true, "<A HREF=\"x\">&</a> &amp; &lt;a href"},
    }};
    for (const auto& g : gevallen)
        EXPECT_EQ(TextToHtml(g.tekst, 0, g.nt, g.links), g.verwacht) << g.tekst.toStdString();
}

// Link recognition follows the preference; every test leaves it on, as it starts.
class LinksTest : public ::testing::Test {
protected:
    void TearDown() override { MarkUrl = true; }
    // Builds the markup that MarkLinks is expected to add, with doel as the target and link as the
    // visible text. Nothing is escaped here, so callers pass ampersands already written as
    // entities.
    static QString gemarkeerd(const QString& doel, const QString& link)
    {
        return QStringLiteral("<nt><a href=\"") + doel + QStringLiteral("\">") + link
               + QStringLiteral("</a></nt>");
    }
};

TEST_F(LinksTest, FindLinksGivesDistinctLinksInOrdinalOrder)
{
    const QString tekst = QStringLiteral(
        "Zie www.b.nl en http://a.nl/pad/x.html?q=1&r=2 ook www.b.nl en file:///C:/map/foto-1.jpg");
    EXPECT_EQ(FindLinks(tekst),
              QStringList({"file:///C:/map/foto-1.jpg", "http://a.nl/pad/x.html?q=1&r=2", "www.b.nl"}));
}

TEST_F(LinksTest, FindLinksWhereALinkEnds)
{
    struct Geval {
        QString tekst;
        QStringList verwacht;
    };
    // After a bare host a full stop, comma or # ends the link, but once a path or query has begun
    // a final full stop belongs to it. The last part of a host is cut at nine letters. The scheme
    // https is found in capitals, file is not. A file link may have a hyphen in its file name, but
    // a space, dot or hyphen in a folder name rejects it.
    const std::array<Geval, 14> gevallen{{
        {"Zie www.kestrum.nl.", {"www.kestrum.nl"}},
        {"(www.kestrum.nl), www.a.nl: www.b.nl#x", {"www.a.nl", "www.b.nl", "www.kestrum.nl"}},
        {"Zie http://a.nl/map/.", {"http://a.nl/map/."}},
        {"Zie http://a.nl/?q=1,2.", {"http://a.nl/?q=1,2."}},
        {"HTTPS://WwW.A.NL/x", {"HTTPS://WwW.A.NL/x"}},
        {"www.a.abcdefghijkl", {"www.a.abcdefghi"}},
        {"www.a.nl", {"www.a.nl"}},
        {"www.a.n", {}},                    // seven characters
        {"Geen adres in deze tekst.", {}},
        {"file:///C:/mijn map/x.jpg FILE:///C:/y.jpg", {}},
        {"file:///C:/map.d/x.jpg file:///C:/a-b/x.jpg", {}},
        // A file link from the root has the same rules for its folders and its name.
        {"Zie file:///home/jan/foto-1.jpg.", {"file:///home/jan/foto-1.jpg"}},
        {"file:///home/mijn map/x.jpg FILE:///tmp/y.jpg", {}},
        {"file:///tmp/map.d/x.jpg file:///tmp/a-b/x.jpg", {}},
    }};
    for (const auto& g : gevallen)
        EXPECT_EQ(FindLinks(g.tekst), g.verwacht) << g.tekst.toStdString();
}

TEST_F(LinksTest, FindLinksInTextWithBrokenUtf16)
{
    QString tekst = QStringLiteral("x www.a.nl ");
    // Half of a surrogate pair makes the whole string invalid UTF-16. The link after it must still
    // be found, where a matcher that refuses invalid input would return nothing.
    tekst[0] = QChar(0xD800);
    EXPECT_EQ(FindLinks(tekst), QStringList({"www.a.nl"}));
}

TEST_F(LinksTest, NothingIsFoundOrMarkedWithThePreferenceOff)
{
    MarkUrl = false;
    QString tekst = QStringLiteral("Zie www.kestrum.nl");
    EXPECT_TRUE(FindLinks(tekst).isEmpty());
    MarkLinks(tekst);
    EXPECT_EQ(tekst, QStringLiteral("Zie www.kestrum.nl"));
}

TEST_F(LinksTest, MarkLinksWrapsTheFirstOccurrenceOnce)
{
    QString tekst = QStringLiteral("Zie www.kestrum.nl. Of www.kestrum.nl");
    MarkLinks(tekst);
    const QString verwacht = QStringLiteral("Zie ")
                             + gemarkeerd("http://www.kestrum.nl", "www.kestrum.nl")
                             + QStringLiteral(". Of www.kestrum.nl");
    EXPECT_EQ(tekst, verwacht);
    // A second run finds the link already wrapped and changes nothing, so marking a text again
    // does not nest the blocks.
    MarkLinks(tekst);
    EXPECT_EQ(tekst, verwacht);
    // The nt block that MarkLinks added passes through the conversion; with false in that place
    // the anchor would appear as escaped text.
    EXPECT_EQ(TextToHtml(tekst, 0, true, false).count(QStringLiteral("<a href")), 1);
}

TEST_F(LinksTest, MarkLinksTargets)
{
    struct Geval {
        QString tekst, verwacht;
    };
    const std::array<Geval, 4> gevallen{{
        {"https://a.nl", gemarkeerd("https://a.nl", "https://a.nl")},
        {"HTTP://a.nl/", gemarkeerd("HTTP://a.nl/", "HTTP://a.nl/")},
        {"zie file:///D:/foto/x.jpg", "zie " + gemarkeerd("file:///D:/foto/x.jpg", "file:///D:/foto/x.jpg")},
        // HTML would read "&copy" in the link text as a character.
        {"www.a.nl/?x=1&copy=2", gemarkeerd("http://www.a.nl/?x=1&amp;copy=2", "www.a.nl/?x=1&amp;copy=2")},
    }};
    for (const auto& g : gevallen) {
        // MarkLinks changes its argument in place, so each row is copied first.
        QString tekst = g.tekst;
        MarkLinks(tekst);
        EXPECT_EQ(tekst, g.verwacht) << g.tekst.toStdString();
    }
}

TEST_F(LinksTest, HandWrittenAnchorsAreLeftAlone)
{
    // The extra spaces around href and the equals sign must not hide the anchor. Because the link
    // already has one, the bare occurrence at the end stays unmarked too.
    QString tekst = QStringLiteral("<a  href = \"www.a.nl\">hier</a> en www.a.nl");
    MarkLinks(tekst);
    EXPECT_EQ(tekst, QStringLiteral("<a  href = \"www.a.nl\">hier</a> en www.a.nl"));

    tekst = QStringLiteral("<IMG SRC=\"http://b.nl/x.jpg\">");
    MarkLinks(tekst);
    EXPECT_EQ(tekst, QStringLiteral("<IMG SRC=\"http://b.nl/x.jpg\">"));

    // An anchor to "http://" + the link does not start with the bare link.
    tekst = QStringLiteral("<a href=\"http://www.a.nl\">x</a> www.a.nl");
    MarkLinks(tekst);
    EXPECT_TRUE(tekst.endsWith(gemarkeerd("http://www.a.nl", "www.a.nl")));
    EXPECT_TRUE(tekst.startsWith(QStringLiteral("<a href=\"http://www.a.nl\">x</a> ")));
}

TEST_F(LinksTest, AShorterLinkDoesNotCutALongerOne)
{
    QString tekst = QStringLiteral("Zie www.a.nl/stamboom en www.a.nl");
    MarkLinks(tekst);
    EXPECT_TRUE(tekst.contains(gemarkeerd("http://www.a.nl/stamboom", "www.a.nl/stamboom")))
        << tekst.toStdString();
    EXPECT_EQ(tekst.count(QStringLiteral("<nt>")), 1);
}

TEST_F(LinksTest, FindAllDoesNotOverlap)
{
    // Positions count from 1, and the search goes on after the end of a match: "aa" in "aaaa" is
    // found at 1 and 3, not at 2.
    EXPECT_EQ(FindAll(QStringLiteral("aaaa"), QStringLiteral("aa")), QList<int>({1, 3}));
    EXPECT_EQ(FindAll(QStringLiteral("x www.a.nl www.a.nl"), QStringLiteral("www.a.nl")),
              QList<int>({3, 12}));
    // An empty search text gives no positions, and the search on the next line shows that case
    // matters.
    EXPECT_TRUE(FindAll(QStringLiteral("aaaa"), QString()).isEmpty());
    EXPECT_TRUE(FindAll(QStringLiteral("aaaa"), QStringLiteral("A")).isEmpty());
}

} // namespace

namespace {

TEST(InitialsTest, InitialsTakeTheFirstCharacterOfEveryWordAndHyphenatedPart)
{
    // Double spaces and runs of separators give no empty initials, and a name of only hyphens
    // gives an empty text. Between hyphenated parts the hyphen replaces the full stop, as in
    // A-M.E. for "Anne-Marie  Els".
    const struct {
        const char16_t* naam;
        const char16_t* initialen;
    } gevallen[] = {
        {u"Jan Pieter", u"J.P."}, {u"Anne-Marie  Els", u"A-M.E."}, {u"J.(Jan),Piet;Kees/Bo", u"J.J.P.K.B."},
        {u"Jan\u00A0Piet", u"J.P."}, {u"--", u""}, {u"", u""},
    };
    for (const auto& geval : gevallen)
        EXPECT_EQ(Initials(QString::fromUtf16(geval.naam)), QString::fromUtf16(geval.initialen))
            << QString::fromUtf16(geval.naam).toStdString();
}

} // namespace
