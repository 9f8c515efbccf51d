/*
 * Checks how values are shaped before they reach a report: the filter functions called directly,
 * the same filters written after tokens in a template, and the escaping for each output format. A
 * value first passes its filters in the order written and is escaped last, unless its token
 * already produced markup. Passages between NT marks go through the HTML escaping as they are,
 * which is how links marked in note texts survive it.
 */
#include "SjabloonRunhulp.h"

#include "templates/ClsSjabloonParser.h"
#include "templates/SjabloonFilters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(SjabloonFilters, InitialsPartsSpacesPathsAndNumerals)
{
    // A single letter gets no full stop, a text that already holds initials stays whole, and a
    // small letter stays small, so "de Vries" gives "d.V.".
    const std::pair<const char*, const char*> initialen[] = {
        {"Pieter Jan", "P.J."}, {"Jan.", "J."}, {"A", "A"}, {"J.P. de Vries", "J.P. de Vries"}, {"de Vries", "d.V."},
        {"", ""},
    };
    for (const auto& [in, uit] : initialen)
        EXPECT_EQ(MaakInitialen(QString::fromUtf8(in)), QString::fromUtf8(uit)) << in;

    // Positions count from 1 and the end is included: 2,4 gives bcd. An end of 0 means the last
    // sign, and a begin of 0 or less counts back from it, so -2 becomes 6 - 2 = 4 and gives def.
    // Positions beyond the text are cut to it, a begin after the end gives nothing, and the
    // extreme 32-bit values must not wrap round.
    const struct {
        int32_t begin, eind;
        const char* uit;
    } delen[] = {{2, 4, "bcd"}, {3, 0, "cdef"}, {0, 0, "f"}, {-2, 0, "def"}, {5, 2, ""}, {-100, 2, "ab"}, {7, 9, ""},
                 {2, 100, "bcdef"}, {INT32_MIN, INT32_MAX, "abcdef"}};
    for (const auto& d : delen)
        EXPECT_EQ(DeelVanTekst(u"abcdef"_s, d.begin, d.eind), QString::fromUtf8(d.uit)) << d.begin << "," << d.eind;

    // Runs of white space become one space, the ends are trimmed, and the space before a comma or
    // full stop goes.
    EXPECT_EQ(NormaliseerSpaties(u"  a \t b  , c\n. d  "_s), u"a b, c. d"_s);
    // Letters become small and lose their accents, spaces become underscores and hyphens stay.
    EXPECT_EQ(MaakPadnaam(u"Ëlsa de Vries-Özdemir"_s), u"elsa_de_vries-ozdemir"_s);
    EXPECT_EQ(MaakPadnaam(u"../a/b.HTML"_s), u".._a_b.html"_s);
    // A name the pages escaped: each entity is one sign, a numeric one its own letter.
    EXPECT_EQ(MaakPadnaam(u"Smith&rsquo;s Tom &amp; Jerry &lt;"_s), u"smith_s_tom___jerry__"_s);
    // The entity for é gives e, the space one underscore and the ampersand another, hence two in a
    // row.
    EXPECT_EQ(MaakPadnaam(u"Ren&#233; &#38;co"_s), u"rene__co"_s);
    // "&b;" has the shape of an entity and becomes one underscore, the space the second; the last
    // & has no semicolon and is replaced on its own.
    EXPECT_EQ(MaakPadnaam(u"a&b; c&d"_s), u"a__c_d"_s);

    EXPECT_EQ(RomeinsCijfer(1994, 0, QString(), true, false), u"MCMXCIV"_s);
    EXPECT_EQ(RomeinsCijfer(4, 0, QString(), true, false), u"IV"_s);
    EXPECT_EQ(RomeinsCijfer(40, 0, QString(), true, false), u"XL"_s);
    // The second number becomes letters after the separator, counting without a zero: 26 is z and
    // 28 is 26 + 2, ab.
    EXPECT_EQ(RomeinsCijfer(2, 28, u"-"_s, false, false), u"II-ab"_s);
    EXPECT_EQ(RomeinsCijfer(2, 26, u"/"_s, false, false), u"II/z"_s);
    // The last flag leaves the letters and their separator out.
    EXPECT_EQ(RomeinsCijfer(3, 1, u"-"_s, false, true), u"III"_s);
    EXPECT_EQ(RomeinsCijfer(0, 0, u"-"_s, false, false), QString());
    // Numbers too large for a readable numeral stay digits, so no huge text is built.
    EXPECT_EQ(RomeinsCijfer(2000000000, 0, QString(), true, false), u"2000000000"_s);
}

TEST(ClsSjabloonParserFilters, FiltersAfterAValueChangeItInTheOrderWritten)
{
    // The order of _FILL's parameters chooses the side: ("0",5) pads in front, (5,"-") behind, and
    // a text longer than the width is cut. The width is capped at 100000. The ancestor filters
    // double a number for the father, add 1 for the mother and halve it for the child: 12 gives 24
    // and 25, 13 gives 6. A filter that cannot read its parameter reports it and leaves the value
    // unchanged.
    ControleerGevallen({
        {"_TRAN(\"Jan Pieter\"). Hij", "Jan Pieter. Hij"},
        {"_TRAN(\"Jan Pieter\")._UPPE. Hij", "JAN PIETER. Hij"},
        {"_TRAN(\" jan   pieter \")._UPPE._SPAC|", "JAN PIETER|"},
        {"_TRAN(\"Jan Pieter\")._ABBR._LOWE", "j.p."},
        {"_TRAN(\"straße\")._UPPE", "STRAßE"},
        {"_VARDEF(\"n\",42)_VAROUT(\"n\")._FILL(\"0\",5)", "00042"},
        {"_VARDEF(\"n\",42)_VAROUT(\"n\")._FILL(5,\"-\")", "42---"},
        {"_TRAN(\"abcdef\")._FILL(3,\"*\")", "abc"},
        {"_TRAN(\"abcdef\")._FILL(2000000000,\"*\")._LEN", "100000"},
        {"_VARDEF(\"n\",14)_VAROUT(\"n\")._ROMA", "XIV"},
        {"_TRAN(\"abc\")._ROMA _TRAN(\"-3\")._ROMA _TRAN(\"0\")._ROMA", "abc -3 0"},
        {"_VARDEF(\"n\",12345)_VAROUT(\"n\")._LEN", "5"},
        {"_TRAN(\"abcdef\")._SUBS(2,4) _TRAN(\"abcdef\")._SUBS(-2) _TRAN(\"abc\")._SUBS(2)", "bcd def bc"},
        {"_VARDEF(\"b\",2)_TRAN(\"abcdef\")._SUBS(\"b\",3)", "bc"},
        {"_TRAN(\"abcabc\")._POS(\"ca\") _TRAN(\"abc\")._POS(\"x\")", "3 0"},
        {"_TRAN(\"12\")._ASCEFATH _TRAN(\"12\")._ASCEMOTH _TRAN(\"13\")._ASCECHIL", "24 25 6"},
        {"_TRAN(\"a\\b\")._QUOT", "a\\\\b"},
        {"_TRAN(\"Ëlsa Özdemir\")._PATH", "elsa_ozdemir"},
        // A token after the full stop that is no filter leaves the full stop as text.
        {"_VARDEF(\"n\",3)_TRAN(\"x\")._VAROUT(\"n\")", "x.3"},
        {"_TRAN(\"abc\")._SUBS(\"q\")", "Fout - t.ksj [1]: Dialoogaanroep (SUBS) met onjuiste of geen parameters\nabc"},
    });
}

TEST(ClsSjabloonParserFilters, EscapingFollowsTheOutputFormat)
{
    // The format name is compared without regard to case, and an empty or unlisted one changes
    // nothing. Between NT marks HTML and RTF keep the text as it is, while XML drops the marks but
    // still writes the brackets as entities.
    const struct {
        const char* modus;
        const char* in;
        const char* uit;
    } gevallen[] = {
        {"html", "a & b<c>", "a &amp; b&lt;c&gt;"},
        {"HTM", "a\r\nb", "a<br />b"},
        {"html", "x<NT><b></NT>\"y\"", "x<b>&quot;y&quot;"},
        {"html", "<nt><i>&</nt>&", "<i>&&amp;"},
        {"html", "it's ~ ±", "it&rsquo;s &#126; &plusmn;"},
        {"XML", "<NT><b></NT>", "&#60;b&#62;"},
        {"xml", "a\r\nb & \"c\"", "a&#60;br/&#62;b &#38; &#34;c&#34;"},
        {"rtf", "a\r\nb<NT>\r\n</NT>", "a\\par\nb\r\n"},
        {"", "a & b<c>", "a & b<c>"},
        {"txt", "a & b", "a & b"},
    };
    for (const auto& g : gevallen) {
        // The function changes its argument in place, so each row works on a copy of its own.
        QString tekst = QString::fromUtf8(g.in);
        ClsSjabloonParser::SchrijfUitvoerTekst(tekst, QString::fromUtf8(g.modus));
        EXPECT_EQ(tekst, QString::fromUtf8(g.uit)) << g.modus << " " << g.in;
    }
}

TEST(ClsSjabloonParserFilters, ValuesAreEscapedUnlessTheirTokenProducedMarkup)
{
    // Filtering before escaping matters: in the other order _UPPE would also raise the letters of
    // the entities. In the last row the later _FILEMODE sets the format to txt, so nothing is
    // escaped.
    ControleerGevallen({
        // A value is escaped after its filters; the text of brackets and translations already was.
        {"_FILEMODE(\"html\",\"overwrite\")_METALINK(\"a & <b>\")_FILENAME(_METALINK)<i>_FILENAME</i>",
         "<i>a &amp; &lt;b&gt;</i>"},
        {"_FILEMODE(\"html\",\"overwrite\")_METALINK(\"<b>\")_FILENAME(_METALINK)_FILENAME._UPPE", "&lt;B&gt;"},
        {"_FILEMODE(\"html\",\"overwrite\")_TRAN(\"<b>\")", "<b>"},
        {"_FILEMODE(\"html\",\"overwrite\")_FILEMODE(\"txt\")_METALINK(\"<b>\")_FILENAME(_METALINK)_FILENAME", "<b>"},
    });
}

TEST(ClsSjabloonParserFilters, LinksInNoteTextsAreMarkedForHtmlOnly)
{
    // One text goes through three calls; the first two must leave it untouched, or the third would
    // not start from the plain link.
    QString tekst = u"zie https://example.org/x"_s;
    ClsSjabloonParser::NotitieVoorHtml(69, tekst, u"txt"_s);
    EXPECT_EQ(tekst, u"zie https://example.org/x"_s);
    ClsSjabloonParser::NotitieVoorHtml(3, tekst, u"html"_s);
    EXPECT_EQ(tekst, u"zie https://example.org/x"_s);
    ClsSjabloonParser::NotitieVoorHtml(69, tekst, u"HTML"_s);
    EXPECT_TRUE(tekst.contains(u"<nt>"_s, Qt::CaseInsensitive)) << tekst.toStdString();
    // The escaping leaves the marked link whole.
    QString ontsnapt = tekst;
    // Works on a copy of the marked text: the link's "<a " comes through only because it stands
    // between NT marks.
    ClsSjabloonParser::SchrijfUitvoerTekst(ontsnapt, u"html"_s);
    EXPECT_TRUE(ontsnapt.contains(u"<a "_s)) << ontsnapt.toStdString();
}
