/*
 * Checks how template text is split into literal output and tokens, and how the sorted name table
 * behind that split is searched and extended. Most tests wrap a QString in a reader and another in
 * a writer, then call VolgendToken until it returns 0. Literal text reaches the writer as a side
 * effect of each call, while the token comes back as an index into Lijst(). Appending the token's
 * name to that same output string puts text and tokens in reading order, so one string comparison
 * covers both. The last two tests read one text repeatedly through a single reader and compare the
 * results.
 */
#include "SjabloonTesthulp.h"

#include "settings/Nsinstellingen.h"
#include "templates/ClsSjabloonTokens.h"

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace {

// Tokenizes the text in copy mode: literal text as it is written, every token as <name>.
// After a control token the blank rest of its line is swallowed, as a run does.
QString kopieer(const QString& invoer, bool haakjes = false, const ClsSjabloonBlokContext& context = {})
{
    ClsSjabloonTokens tokens;
    // The reader takes a pointer to a non-const string, so the const argument is copied first. The
    // copy has to live as long as the reader.
    QString tekst = invoer;
    QString uit;
    ClsSjabloonBestand bron(nullptr, &tekst);
    bron.Open(true);
    ClsSjabloonBestand doel(nullptr, &uit);
    doel.Open(false);
    int32_t index = 0;
    // A return of 0 means the text has ended. By then the literal text before that end has also
    // been written to the output, so nothing needs flushing after the loop.
    while (tokens.VolgendToken(bron, doel, index, context, true, haakjes) != 0) {
        const ClsSjabloonIdentifier& item = tokens.Lijst().At(index);
        // This appends straight to the string the writer fills. It works because text in front of
        // the token is already in that string when the call returns.
        uit += u'<' + item.Naam + u'>';
        if (IsBesturingsSoort(item.Soort))
            bron.SlaRegeleindeOver();
    }
    return uit;
}

}

TEST(ClsSjabloonTokens, TheTableHoldsEveryNameWithItsFixedId)
{
    const ClsSjabloonTokens tokens;
    const ClsSjabloonIdentifierlijst& lijst = tokens.Lijst();
    ASSERT_EQ(lijst.Aantal(), 661);
    EXPECT_EQ(lijst.At(0).Naam, QString());
    EXPECT_EQ(lijst.At(0).Id, 0);
    EXPECT_EQ(lijst.At(-1).Id, -1);
    EXPECT_EQ(lijst.At(661).Naam, QStringLiteral("error"));
    std::set<int32_t> ids;
    for (int32_t i = 1; i < lijst.Aantal(); ++i) {
        // Strictly ascending by case-sensitive comparison, which also rules out two equal names in
        // the built-in table.
        EXPECT_LT(QStringView(lijst.At(i - 1).Naam).compare(QStringView(lijst.At(i).Naam)), 0);
        ids.insert(lijst.At(i).Id);
    }
    // The 660 names carry 656 distinct ids because some names are aliases, such as _FACTREMA and
    // _FACTNOTE, which both have 144.
    EXPECT_EQ(ids.size(), 656u);
    // Together with the lowest and highest id below, this pins the whole numbering: 1 to 672 is
    // 672 values, less these 16 gaps, is the 656 counted above.
    for (int32_t ongebruikt : {25, 26, 94, 214, 404, 405, 501, 502, 517, 527, 559, 561, 596, 599, 603, 637})
        EXPECT_FALSE(ids.count(ongebruikt)) << ongebruikt;
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 672);

    struct Naam {
        const char16_t* naam;
        int32_t id;
    };
    // An unknown name gives 0, the same as the empty name. Matching is exact: _SURNXY is one
    // letter too long and _surn differs in case.
    for (const Naam& n : {Naam{u"_SURN", 3}, Naam{u"_SURNX", 3}, Naam{u"_SURNXY", 0}, Naam{u"_surn", 0}, Naam{u"", 0},
                          Naam{u"_FACTREMA", 144}, Naam{u"_FACTNOTE", 144}, Naam{u"_ROLATEMARAMOU", 661},
                          Naam{u"_TESTAANTALGENERATIESINLEVENSLOOP", 639}})
        EXPECT_EQ(ClsSjabloonTokens::TokenVanNaam(n.naam), n.id) << QString::fromUtf16(n.naam).toStdString();
    // Going back from an id shared by aliases gives one fixed name, here the one that sorts first.
    EXPECT_EQ(tokens.TokenNaam(144), QStringLiteral("_FACTNOTE"));
    EXPECT_EQ(tokens.TokenNaam(370), QStringLiteral("_PREFPRIVFILT"));
    EXPECT_EQ(tokens.TokenNaam(661), QStringLiteral("_ROLATEMARAMOU"));
    EXPECT_EQ(tokens.TokenNaam(9999), QStringLiteral("onbekende token"));
    EXPECT_EQ(tokens.TokenNaam(-1), QStringLiteral("onbekende token"));
    EXPECT_EQ(tokens.TokenNaam(0), QString());
    EXPECT_EQ(tokens.TokenSoort(35), 3);
    EXPECT_EQ(tokens.TokenSoort(-1), 0);
    for (int32_t soort : {1, 2, 3, 4, 5, 6})
        EXPECT_FALSE(IsBesturingsSoort(soort));
    // Kind 0 and the unlisted kind 99 count as control tokens too, so the kinds 1 to 6 are the
    // exceptions.
    for (int32_t soort : {0, 7, 8, 9, 10, 11, 12, 99})
        EXPECT_TRUE(IsBesturingsSoort(soort));
}

TEST(ClsSjabloonTokens, TemplateFunctionsShareOneIdAndNeverShadowAName)
{
    ClsSjabloonTokens tokens;
    // _SURN is already in the table, so this registration adds nothing and the name keeps id 3.
    // The second zeta is ignored likewise and the first definition {10, 3} stays. Only zeta and
    // alfa are new, which makes 661 + 2 = 663.
    tokens.RegistreerFunctie(QStringLiteral("_SURN"), {5, 2});
    tokens.RegistreerFunctie(QStringLiteral("zeta"), {10, 3});
    tokens.RegistreerFunctie(QStringLiteral("zeta"), {20, 4});
    tokens.RegistreerFunctie(QStringLiteral("alfa"), {30, 5});
    EXPECT_EQ(tokens.Lijst().Aantal(), 663);
    EXPECT_EQ(tokens.Lijst().At(tokens.Lijst().Zoek(u"_SURN")).Id, 3);
    EXPECT_EQ(tokens.Lijst().At(tokens.Lijst().Zoek(u"zeta")).Definitie, (ClsSjabloonBestandMarkeerpunt{10, 3}));
    // Every registered function has the id Token::Functie, so the id alone cannot tell which
    // function was meant. The name returned is alfa, first in sort order although it was added
    // last. The index into the list is what identifies a function.
    EXPECT_EQ(tokens.TokenNaam(Token::Functie), QStringLiteral("alfa"));

    ClsSjabloonIdentifierlijst leeg;
    EXPECT_EQ(leeg.Zoek(u"_BEGI"), -1);
    EXPECT_EQ(leeg.At(0).Naam, QStringLiteral("error"));
    // The same name twice: both are kept and the one added last is found, also in a copy.
    ClsSjabloonIdentifier eerst;
    eerst.Naam = QStringLiteral("_SEX");
    eerst.Id = 1;
    ClsSjabloonIdentifier later = eerst;
    later.Id = 2;
    ClsSjabloonIdentifier langer;
    langer.Naam = QStringLiteral("_SEXUN");
    // Added with the longest name first, yet _SEXUN ends up at index 2, behind both _SEX entries,
    // because the list keeps itself sorted.
    for (const auto* item : {&langer, &eerst, &later})
        leeg.VoegToe(*item);
    const ClsSjabloonIdentifierlijst kopie = leeg;
    EXPECT_EQ(kopie.Aantal(), 3);
    EXPECT_EQ(kopie.At(kopie.Zoek(u"_SEX")).Id, 2);
    EXPECT_EQ(kopie.Zoek(u"_SEXUN"), 2);
    // A prefix of existing names is no match.
    EXPECT_EQ(kopie.Zoek(u"_SE"), -1);
}

// Names of every shape are found, and words that share a first letter or a length with a
// name are not taken for it.
TEST(ClsSjabloonTokens, ZoekFindsNamesOfAnyLengthAndFirstCharacter)
{
    ClsSjabloonIdentifierlijst lijst;
    // Lengths 63 and 70, an accented first letter and a first character that takes two UTF-16
    // units are mixed with ordinary names. The words searched below differ from these by one
    // character at the end or in length.
    const QString namen[] = {u"a"_s, u"alfa"_s, QString(70, u'l'), QString(63, u'm'), u"\u00e9t\u00e9"_s,
                             u"\U0001F600x"_s, u"_BEGI"_s};
    for (const QString& naam : namen) {
        ClsSjabloonIdentifier item;
        item.Naam = naam;
        lijst.VoegToe(item);
    }
    for (const QString& naam : namen)
        EXPECT_EQ(lijst.At(lijst.Zoek(naam)).Naam, naam) << naam.toStdString();
    for (const QString& woord : {u"al"_s, u"alfab"_s, u"b"_s, QString(69, u'l'), QString(71, u'l'), QString(64, u'm'),
                                 QString(62, u'm'), u"\u00e9t"_s, u"\U0001F600y"_s, u"_BEG"_s, QString()})
        EXPECT_EQ(lijst.Zoek(woord), -1) << woord.toStdString();
    // The copy must be searchable by itself, so whatever the list keeps to speed up Zoek has to be
    // valid there too.
    const ClsSjabloonIdentifierlijst kopie = lijst;
    EXPECT_EQ(kopie.At(kopie.Zoek(u"alfa")).Naam, u"alfa"_s);
}

TEST(ClsSjabloonTokens, CopyModeSeparatesLiteralTextCommentsAndTokens)
{
    struct Geval {
        std::string invoer;
        std::string uitvoer;
    };
    const std::string lang(2000, 'w');
    // A ":." comment runs through its line end and the indentation of the next line, so "a:. weg\n
    // b" becomes "ab". Bracket comments nest, and an unclosed one swallows the rest of the text. A
    // token must be a whole word: _SURN_NAME is literal, as is _SURN glued to 2000 letters, but a
    // blank in between makes it a token again.
    const Geval gevallen[] = {
        {"Hallo wereld", "Hallo wereld"},
        {"a:. weg\n   b", "ab"},
        {"x[# a [# b #] c #]y", "xy"},
        {"x[# nooit dicht _SURN", "x"},
        {"_SURN_NAME", "_SURN_NAME"},
        {"_SURN _NAME.", "<_SURN> <_NAME>."},
        {"a:b &x [x ?y a&]b [&c&]", "a:b &x [x ?y a<&]>b <[&>c<&]>"},
        {"_NAME:. commentaar\n  verder", "<_NAME>verder"},
        {"ijs ÿ×÷ é", "ijs ÿ×÷ é"},
        {lang, lang},
        {lang + "_SURN", lang + "_SURN"},
        {lang + " _SURN", lang + " <_SURN>"},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(kopieer(QString::fromStdString(g.invoer)), QString::fromStdString(g.uitvoer)) << g.invoer;
}

TEST(ClsSjabloonTokens, BracketModeMarksComparisonOperators)
{
    // The operators come out as literal text between [& and &]. Had they been tokens, kopieer
    // would show them as <[&>. "<=" and "==" are taken as one operator, while "<>" is marked as
    // two separate ones.
    EXPECT_EQ(kopieer(QStringLiteral("a<=b<>c!d==e>f"), true), QStringLiteral("a[&<=&]b[&<&][&>&]c[&!&]d[&==&]e[&>&]f"));
    EXPECT_EQ(kopieer(QStringLiteral("a<=b!c"), false), QStringLiteral("a<=b!c"));
}

TEST(ClsSjabloonTokens, FunctionParametersAreReplacedButTokenNamesAreNot)
{
    ClsSjabloonBlokContext context;
    ClsSjabloonParameter wie;
    wie.Naam = QStringLiteral("wie");
    wie.ZetString(QStringLiteral("Jan"));
    ClsSjabloonParameter hoeveel;
    hoeveel.Naam = QStringLiteral("n");
    hoeveel.ZetGetal(-3);
    ClsSjabloonParameter token;
    token.Naam = QStringLiteral("_SURN");
    token.ZetString(QStringLiteral("weg"));
    // Replacement works on whole words, so "wie" becomes Jan but "wiel" stays. The parameter
    // called _SURN has no effect because the token table goes first.
    context.Parameters = {wie, hoeveel, token};
    EXPECT_EQ(kopieer(QStringLiteral("Dag wie, n keer _SURN; wiel"), false, context),
              QStringLiteral("Dag Jan, -3 keer <_SURN>; wiel"));
}

TEST(ClsSjabloonTokens, PeekModeReadsOnlyATokenThatStartsHere)
{
    ClsSjabloonTokens tokens;
    QString tekst = QStringLiteral("[# c #]_SURN rest");
    QString uit;
    ClsSjabloonBestand bron(nullptr, &tekst);
    bron.Open(true);
    ClsSjabloonBestand doel(nullptr, &uit);
    doel.Open(false);
    int32_t index = -5;
    // The comment in front is skipped, then _SURN is read and consumed. Its id is returned and
    // also remembered as the last token.
    EXPECT_EQ(tokens.VolgendTokenZonderContext(bron, doel, index), 3);
    EXPECT_EQ(tokens.LaatsteTokenId(), 3);
    // A blank and a literal word give nothing and leave the position.
    EXPECT_EQ(tokens.VolgendTokenZonderContext(bron, doel, index), 0);
    // A failed read still overwrites the index, with 0, the entry of the empty name. Callers
    // cannot count on their old value surviving.
    EXPECT_EQ(index, 0);
    EXPECT_EQ(bron.KijkTeken(), u' ');
    bron.LeesTeken();
    EXPECT_EQ(tokens.VolgendTokenZonderContext(bron, doel, index), 0);
    EXPECT_EQ(bron.KijkTeken(), u'r');
    EXPECT_TRUE(uit.isEmpty());
    // A token pushed back comes first, without reading.
    tokens.TeruggezetteIndex = tokens.Lijst().Zoek(u"_BEGI");
    // The pushed-back value is an index in the list, not a token id. It is used once and reset to
    // -1, and the reader stays at the "r" of "rest".
    EXPECT_EQ(tokens.VolgendTokenZonderContext(bron, doel, index), Token::Begi);
    EXPECT_EQ(tokens.TeruggezetteIndex, -1);
    EXPECT_EQ(bron.KijkTeken(), u'r');
}

TEST(ClsSjabloonTokens, BlankLinesAndControlTokensOnLinesOfTheirOwn)
{
    struct Geval {
        const char* invoer;
        const char* uitvoer;
    };
    // Indentation after a line end is dropped, but line ends are kept in number and style, and
    // blanks at the very start of the text stay. After a control token SlaRegeleindeOver removes
    // one line end at most: "_BEGI\n\ny" leaves one "\n" before y. When text follows on the same
    // line, as in "_BEGI y", the blank is kept.
    const Geval gevallen[] = {
        {"a\nb", "a\nb"},
        {"a\n\nb", "a\n\nb"},
        {"a\n\n\nb", "a\n\n\nb"},
        {"a\n\n\n\nb", "a\n\n\n\nb"},
        {"a\n\n\n\n\nb", "a\n\n\n\n\nb"},
        {"a\r\n\r\nb", "a\r\n\r\nb"},
        {"a\r\n\r\n\r\n\r\n\r\nb", "a\r\n\r\n\r\n\r\n\r\nb"},
        {"a\n  \n\t\n b", "a\n\n\nb"},
        {"a\r\n  \r\n    b", "a\r\n\r\nb"},
        {"  a  b", "  a  b"},
        {"x\n_BEGI\ny\n_END\nz", "x\n<_BEGI>y\n<_END>z"},
        {"x\r\n  _LOOPBEGI  \r\n  y\r\n  _LOOPEND\r\nz", "x\r\n<_LOOPBEGI>y\r\n<_LOOPEND>z"},
        {"x\n_BEGI y\n", "x\n<_BEGI> y\n"},
        {"x\n\n_BEGI\n\ny", "x\n\n<_BEGI>\ny"},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(kopieer(QString::fromUtf8(g.invoer)), QString::fromUtf8(g.uitvoer)) << g.invoer;
}

TEST(ClsSjabloonTokens, WordsReadAgainGiveTheSameTokensAndSeeAFunctionRegisteredSinceAndANewTextOfTheReader)
{
    ClsSjabloonTokens tokens;
    // Long enough for the reader to keep what it learned of its words.
    QString tekst = u"<p>_SURN Mijnfunctie _NAME woord</p>\n"_s.repeated(20);
    ClsSjabloonBestand bron(nullptr, &tekst);
    const auto lees = [&] {
        QString uit;
        ClsSjabloonBestand doel(nullptr, &uit);
        doel.Open(false);
        // Returns to the start of the text without reopening, so what the reader has learned about
        // its words stays in use for the next round.
        bron.NaarMarkeerpunt({0, 1});
        int32_t index = 0;
        while (tokens.VolgendToken(bron, doel, index, {}, true, false) != 0)
            uit += u'<' + tokens.Lijst().At(index).Naam + u'>';
        return uit;
    };
    bron.Open(true);
    const QString eerst = lees();
    EXPECT_EQ(eerst.count(u"<_SURN>"_s), 20);
    EXPECT_EQ(eerst.count(u"Mijnfunctie"_s), 20);
    EXPECT_EQ(lees(), eerst);
    // By now the word has been read twice as literal text. A remembered "not a token" must not
    // outlive a change to the name table.
    tokens.RegistreerFunctie(u"Mijnfunctie"_s, {});
    EXPECT_EQ(lees().count(u"<Mijnfunctie>"_s), 20);
    // Another text of the same length in the same reader.
    tekst.replace(u"_SURN"_s, u"abcde"_s);
    // Opening again must discard what was learned from the old text. The equal length means a
    // comparison of sizes would not reveal the change.
    bron.Open(true);
    const QString daarna = lees();
    EXPECT_EQ(daarna.count(u"<_SURN>"_s), 0);
    EXPECT_EQ(daarna.count(u"abcde"_s), 20);
    EXPECT_EQ(daarna.count(u"<_NAME>"_s), 20);
}

TEST(ClsSjabloonTokens, ACopyingReadIntoMemoryWritesAgainWhatItFirstWroteButNotPastTheLimitOrWithParameters)
{
    ClsSjabloonTokens tokens;
    // Long enough to be learned: indented lines, comments, a bracket, a function parameter's name.
    QString tekst = u"<li>\n    tekst x1 :.weg\n  [#ook weg#] _SURN[&, _NAME&]\t eind\n"_s.repeated(12);
    ClsSjabloonBestand bron(nullptr, &tekst);
    bron.Open(true);
    // Besides the output, the line number after each token is recorded, since a repeated read that
    // reuses earlier results must also leave the reader on the right line.
    struct Lezing {
        QString uit;
        QList<int32_t> regels;
        bool afgebroken = false;
    };
    const auto lees = [&](ClsSjabloonBestand& lezer, const ClsSjabloonBlokContext& context, int64_t vooraf) {
        Lezing l;
        ClsSjabloonBestand doel(nullptr, &l.uit);
        doel.Open(false);
        if (vooraf > 0)
            doel.WriteText(QString(qsizetype(vooraf), u'.'));
        lezer.NaarMarkeerpunt({0, 1});
        int32_t index = 0;
        try {
            while (tokens.VolgendToken(lezer, doel, index, context, true, false) != 0) {
                l.uit += u'<' + tokens.Lijst().At(index).Naam + u'>';
                l.regels.push_back(lezer.Regel());
            }
        } catch (const std::runtime_error&) {
            l.afgebroken = true;
        }
        return l;
    };
    const Lezing eerst = lees(bron, {}, 0);
    EXPECT_EQ(eerst.uit.count(u"<_SURN>"_s), 12);
    EXPECT_FALSE(eerst.uit.contains(u"weg"_s));
    const Lezing weer = lees(bron, {}, 0);
    EXPECT_EQ(weer.uit, eerst.uit);
    EXPECT_EQ(weer.regels, eerst.regels);
    // A function's parameter is its value at every read.
    ClsSjabloonBlokContext metParameter;
    ClsSjabloonParameter p;
    p.Naam = u"x1"_s;
    p.ZetString(u"WAARDE"_s);
    metParameter.Parameters.push_back(p);
    EXPECT_EQ(lees(bron, metParameter, 0).uit.count(u"WAARDE"_s), 12);
    // Close to the limit the output holds what is written as the text is read (the line output
    // always is) before it raises, wherever in a stretch the limit falls.
    const int oudeGrens = Nsinstellingen::Mystery.ReportFileMegabytes;
    Nsinstellingen::Mystery.ReportFileMegabytes = 1;
    // Fills the output up to the wanted distance from the limit, then reads the template from its
    // start. Returns true when the limit raised the exception and false when the text ended first.
    const auto totDeGrens = [&](ClsSjabloonBestand& doel, int64_t vooraf) {
        doel.WriteText(QString(qsizetype(vooraf), u'.'));
        bron.NaarMarkeerpunt({0, 1});
        int32_t index = 0;
        try {
            while (tokens.VolgendToken(bron, doel, index, {}, true, false) != 0) {
            }
        } catch (const std::runtime_error&) {
            return true;
        }
        return false;
    };
    // Each step moves the limit one character further into the output. The output begins with
    // "<li>\ntekst", so with room for 3 the limit falls inside the tag and with room for 8 inside
    // the word.
    for (int ruimte = 1; ruimte <= 40; ++ruimte) {
        const int64_t vooraf = ClsSjabloonBestand::MaximumTekens() - ruimte;
        // Declared before the writer that holds a pointer to it, so it is destroyed after that
        // writer.
        OpgenomenRegeluitvoer draad;
        ClsSjabloonBestand regels = ClsSjabloonBestand::MaakRegeluitvoer(&draad, QString());
        regels.Open(false);
        QString tekstUit;
        ClsSjabloonBestand geheugen(nullptr, &tekstUit);
        geheugen.Open(false);
        EXPECT_TRUE(totDeGrens(regels, vooraf)) << ruimte;
        EXPECT_TRUE(totDeGrens(geheugen, vooraf)) << ruimte;
        // The pieces received by the line output, joined, are the reference for what the in-memory
        // output must hold at the moment of the exception.
        const QString verwacht = draad.stukken.join(QString());
        EXPECT_EQ(tekstUit.size(), verwacht.size()) << ruimte;
        // Comparing inside EXPECT_TRUE keeps a failure message short, where EXPECT_EQ would print
        // both very long texts.
        EXPECT_TRUE(tekstUit == verwacht) << ruimte;
    }
    Nsinstellingen::Mystery.ReportFileMegabytes = oudeGrens;
}
