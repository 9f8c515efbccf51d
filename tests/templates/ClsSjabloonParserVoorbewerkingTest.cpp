/*
 * Runs short template texts through the parser's first pass and pins down what it reports. A
 * helper object takes the text under the name t.ksj and hands back the message lines in order,
 * while the success flag, the error count, the token list and the buffer can be read from it
 * afterwards. Exact messages come first, then the split between errors and warnings, the test
 * blocks behind a switch, the depth limit and the template functions. Random text closes the file,
 * with the error count checked against the messages.
 */
#include "SjabloonTesthulp.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// One template with the complete list of message lines it has to give, in order; an empty list
// means the parser has to stay silent.
struct Geval {
    const char* sjabloon;
    std::vector<const char*> meldingen;
};

// The literals are UTF-8, so fromUtf8 is needed for words such as één to compare equal with the
// parser's own text.
QStringList verwacht(const std::vector<const char*>& regels)
{
    QStringList uit;
    for (const char* r : regels)
        uit.append(QString::fromUtf8(r));
    return uit;
}

}

// Each row gets a new Sjabloonmap, so no token or error carries over from the row before. The
// number in square brackets is the template line: in the row with _END?x the _END stands on the
// second line and is reported as [2].
TEST(ClsSjabloonParserVoorbewerking, SmallTemplatesGiveTheirExactMessageLines)
{
    // One call may give more than one line: _VARDEF(1,2,3,4) has too many parameters and also a
    // first one that is no string, and both are expected in that order. The doubled spaces, and
    // the gap where a number word is missing, are part of the expected text because the lines are
    // compared exactly.
    const Geval gevallen[] = {
        {"_SEX(\"a\",\"b\")", {"Fout - t.ksj [1]: _SEX 'a'  heeft minimaal  en maximaal één parameters nodig."}},
        {"_VARDEF(1,2,3,4)",
         {"Fout - t.ksj [1]: _VARDEF ''  heeft minimaal één en maximaal twee parameters nodig.",
          "Fout - t.ksj [1]:  De eerste parameter in _VARDEF ''  moet een string zijn."}},
        {"_DIFFDATE(\"x\")",
         {"Fout - t.ksj [1]:  De eerste parameter in _DIFFDATE 'x'  moet een token zijn.",
          "Fout - t.ksj [1]:  De eerste parameter in _DIFFDATE 'x'  moet van het type datum zijn."}},
        {"_DIFFDATE(_BIRTDATE)", {}},
        {"_BIRTDATE(\"a\",\"b\")", {"Fout - t.ksj [1]: _BIRTDATE 'a'  heeft minimaal  en maximaal één parameters nodig."}},
        {"_FUNCBEGI(\"f\",\"a\",\"b\")\nx\n_FUNCEND\nf(\"1\")\n", {"Fout - t.ksj [4]: Functie f heeft 2 parameters nodig."}},
        {"_FUNCBEGI(\"g\",\"a\")\na\n_FUNCEND\ng(1,2) g x\n", {"Fout - t.ksj [4]: Functie g heeft 1 parameter nodig."}},
        {"_BEGI\n_END?x", {"Fout - t.ksj [2]: _END kan niet gevolgd worden door een test."}},
        {"_SEX?_NAME", {"Fout - t.ksj [1]:  Geen _BEGI achter een test."}},
        {"_SEX?_BEGI\nja\n_ELSE\nnee\n_END\n[?a?]", {}},
        {"x\n_END\n_SEX(\"a\",\"b\")", {"_END matched niet met begintoken  op regel 2 van t.ksj"}},
        {"_ELSE _SEX(\"a\",\"b\")", {}},
        {"_PHOTBEGI\n_PHOTBEGI\n_PHOTEND\n_PHOTEND",
         {"Fout - t.ksj [2]: _PHOTBEGI kan niet in een codeblok gedefinieerd worden",
          "Verwacht _PHOTEND in plaats van _PHOTBEGI op regel 2 van t.ksj"}},
        {"[?[?a?]?] _LOOPBEGI _LOOPBEGI _LOOPEND _LOOPEND", {}},
        {"_LOOPBEGI\n_ELSE\n", {"Verwacht _LOOPEND in plaats van _ELSE op regel 2 van t.ksj"}},
        {"_BEGI\nx", {"Verwacht _END op regel 2 van t.ksj"}},
        {"_METAINFO", {"Waarschuwing - t.ksj [1]: _METAINFO is verouderd en wordt niet meer verwerkt."}},
        {"_ROLATEMARAMOU", {"Waarschuwing - t.ksj [1]: _ROLATEMARAMOU wordt niet verwerkt."}},
        {"_USES(\"a\",\"b\",\"c\")", {"Fout - t.ksj [1]: _USES heeft minimaal één en maximaal twee parameters nodig"}},
        {"_USES", {"Fout - t.ksj [1]: _USES heeft minimaal één parameter nodig", "Fout - t.ksj [1]: _USES: parameters ontbreken"}},
        {"_SETDEF(\"x\", _SETDUPL, _BIRT)", {"Fout - t.ksj [1]: De 3e parameter van _SETDEF 'x' moet een string of getal zijn."}},
        {"_SETDEF(\"x\", _BIRT, 3)", {"Fout - t.ksj [1]: De tweede parameter van _SETDEF 'x' moet _SETDUPL zijn."}},
        {"_ROLE(_BIRR,_WITN,_OFFIC,_NTFR)", {"Fout - t.ksj [1]: _ROLE gebruikt maximaal 3 parameters."}},
        {"_ROLEBEGI(_MARL,_OFFIC)_ROLEEND", {"Fout - t.ksj [1]: Ongeldige parameter _OFFIC in _ROLEBEGI."}},
        {"_ROLEBEGI(_BIRR,_WITN)_ROLEEND _ROLE(_BIRR,_WITN,_MARL)", {}},
        {"_FILL(\"a\",\"b\") _FILL(_SURN,\"b\")", {"Fout - t.ksj [1]: _FILL: de tweede parameter moet een nummer zijn."}},
        {"_FACT(5) _FACT(_BIRT) _FACT(_BIRT,\"x\")",
         {"Fout - t.ksj [1]: _FACT: de parameter moet een token of een string zijn.",
          "Fout - t.ksj [1]: Ongeldige parameter _BIRT in _FACT."}},
        {"_PHOTAMOU(_PHOTNOPUB) _PHOTAMOU(_BAPT,_PHOTNOPUB) _PHOTAMOU(_BAPT,\"a\",\"b\")",
         {"Fout - t.ksj [1]: _PHOTNOPUB moet de eerste parameter zijn in _PHOTAMOU.",
          "Fout - t.ksj [1]: Ongeldige parameters in _PHOTAMOU."}},
        {"_PHOTBEGI(_BAPT,_OCCU)_PHOTEND _PHOTBEGI(_MARR,_DIV)_PHOTEND _MATBEGI(_PHOTNOPUB,_BAPT)_MATEND",
         {"Fout - t.ksj [1]: Ongeldige parameter _BAPT in _PHOTBEGI.",
          "Fout - t.ksj [1]: _PHOTNOPUB kan niet in _MATBEGI gebruikt worden."}},
        {"_DIALDEF(\"d\",_SURN,5,6)", {"Fout - t.ksj [1]: Ongeldige parameter _SURN in _DIALDEF."}},
        {"_DIALDEF(\"d\",_DIALEDIT,\"a\",\"b\",\"c\")", {}},
        {"_TESTBEGI _TESTEND", {"Fout - t.ksj [1]: Onbekende tag _TESTBEGI"}},
        {"_SEX(\"a\"\nx", {"Waarschuwing - t.ksj [2]: Verwacht ) in plaats van x. Het openingshaakje staat op regel 1 na token _SEX"}},
        {"_TRAN(\"abc",
         {"Fout - t.ksj [1]: String niet afgesloten met een \"",
          "Waarschuwing - t.ksj [1]: Verwacht ) in plaats van . Het openingshaakje staat op regel 1 na token _TRAN"}},
        {"_NAME(1,2,3) _SURN", {}},
        {"", {}},
    };
    for (const Geval& g : gevallen) {
        Sjabloonmap map;
        // The whole list is compared, so a missing, extra or reordered line fails the row.
        EXPECT_EQ(map.voorbewerk(QString::fromUtf8(g.sjabloon)), verwacht(g.meldingen)) << g.sjabloon;
    }
}

// _METAINFO gives a warning and _USES without parameters two errors, as in the table above; the
// run fails on the second alone.
TEST(ClsSjabloonParserVoorbewerking, OnlyErrorsCountAgainstTheRun)
{
    Sjabloonmap waarschuwing;
    waarschuwing.voorbewerk(QStringLiteral("_METAINFO"));
    EXPECT_TRUE(waarschuwing.geslaagd);
    EXPECT_EQ(waarschuwing.parser.AantalFouten(), 0);

    Sjabloonmap fout;
    fout.voorbewerk(QStringLiteral("_USES"));
    EXPECT_FALSE(fout.geslaagd);
    EXPECT_EQ(fout.parser.AantalFouten(), 2);

    // The same parser on a sound template afterwards: the last run's errors do not count.
    fout.voorbewerk(QStringLiteral("_METAINFO"));
    // The flag and the count describe the latest run, so a caller has to read them before it calls
    // voorbewerk again.
    EXPECT_TRUE(fout.geslaagd);
    EXPECT_EQ(fout.parser.AantalFouten(), 0);
}

// Without the switch the table above expects _TESTBEGI to be an unknown tag. The switch has to be
// set before voorbewerk reads the text.
TEST(ClsSjabloonParserVoorbewerking, TestBlocksAreOrdinaryBlocksWithTheStartSwitch)
{
    Sjabloonmap map;
    map.parser.StartSchakelaarActief = true;
    EXPECT_TRUE(map.voorbewerk(QStringLiteral("_TESTBEGI\nx\n_TESTEND\n")).isEmpty());
    // A block of this kind inside another is refused, as _PHOTBEGI is in the table. Just the first
    // message is checked, and first() needs a list that is not empty.
    EXPECT_EQ(map.voorbewerk(QStringLiteral("_TESTBEGI _TESTBEGI _TESTEND _TESTEND")).first(),
              QStringLiteral("Fout - t.ksj [1]: _TESTBEGI kan niet in een codeblok gedefinieerd worden"));
}

TEST(ClsSjabloonParserVoorbewerking, DeepNestingStopsWithOneMessageInsteadOfOverflowingTheStack)
{
    // Two ways to nest 5000 deep: blocks, each on a line of its own, and parameter lists with an
    // open list in them, all on one line. The line where the parser gives up differs between them,
    // so the checks below look at the fixed parts of the message.
    for (const QString& open : {QStringLiteral("_LOOPBEGI\n"), QStringLiteral("_SEX([:")}) {
        QString tekst;
        for (int i = 0; i < 5000; ++i)
            tekst += open;
        Sjabloonmap map;
        const QStringList meldingen = map.voorbewerk(tekst);
        // ASSERT rather than EXPECT, because the next lines read meldingen[0].
        ASSERT_EQ(meldingen.size(), 1) << open.toStdString();
        EXPECT_TRUE(meldingen[0].startsWith(QStringLiteral("Fout - t.ksj ["))) << meldingen[0].toStdString();
        EXPECT_TRUE(meldingen[0].contains(QStringLiteral("]: Sjabloon te diep genest op regel "))) << meldingen[0].toStdString();
        EXPECT_FALSE(map.geslaagd);
    }
    // Two hundred levels are still allowed.
    QString tekst;
    // 199 loops are opened before the first is closed, and each is closed again, so no unbalanced
    // block can add a message of its own.
    for (int i = 0; i < 199; ++i)
        tekst += QStringLiteral("_LOOPBEGI ");
    for (int i = 0; i < 199; ++i)
        tekst += QStringLiteral("_LOOPEND ");
    Sjabloonmap map;
    EXPECT_TRUE(map.voorbewerk(tekst).isEmpty());
}

TEST(ClsSjabloonParserVoorbewerking, TemplateFunctionsBecomeTokensWithTheirFormalParameters)
{
    Sjabloonmap map;
    map.voorbewerk(QStringLiteral("_FUNCBEGI(\"groet\",\"wie\")\nHallo wie\n_FUNCEND\n_FUNCBEGI(\"_SURN\",\"x\")_FUNCEND"));
    const ClsSjabloonIdentifierlijst& lijst = map.parser.Tokens().Lijst();
    const ClsSjabloonIdentifier& groet = lijst.At(lijst.Zoek(u"groet"));
    EXPECT_EQ(groet.Id, Token::Functie);
    EXPECT_EQ(groet.Vlaggen, TokenVlag::GeenParameterlijst);
    EXPECT_EQ(groet.Extra, 7);
    ASSERT_EQ(groet.Parameters.size(), 1u);
    EXPECT_EQ(groet.Parameters[0].Tekst, QStringLiteral("wie"));
    // The body begins on the line after the definition.
    EXPECT_EQ(groet.Definitie.Regel, 2);
    // Positie is an index into the buffer, so the five characters from there have to be the first
    // word of the body.
    EXPECT_EQ(map.sjabloon->Buffer().mid(groet.Definitie.Positie, 5), QStringLiteral("Hallo"));
    // A built-in name keeps its entry and gains the formal parameter.
    const ClsSjabloonIdentifier& surn = lijst.At(lijst.Zoek(u"_SURN"));
    // The entry keeps its own Id, unlike groet, a new name that got Token::Functie.
    EXPECT_EQ(surn.Id, 3);
    EXPECT_EQ(surn.Parameters.size(), 1u);
}

TEST(ClsSjabloonParserVoorbewerking, BrokenTemplatesEndWithoutHangingOrReadingOutOfRange)
{
    // Pieces of templates thrown together: unbalanced blocks, brackets, comments, lists and
    // strings cut anywhere, functions and libraries.
    const char* stukken[] = {"_BEGI", "_END", "_ELSE", "_LOOPBEGI", "_LOOPEND", "[?", "?]", "[:", ":]", "[&", "&]",
                             "(", ")", ",", "\"", "\"x\"", "[#", "#]", ":.", "\n", "  ", "_FUNCBEGI(\"f\",\"a\")",
                             "_FUNCEND", "f(1)", "f", "_USES(\"zelf\")", "_SEX", "_SETDEF(", "-", "12", "?", "_PHOTBEGI",
                             "_ROLEBEGI(_MARL", "_TESTBEGI", "\xC3\xA9", "_SURN_NAME", "&", "["};
    // A fixed seed gives the same 300 texts on each run, so a failure can be repeated; the text is
    // printed with it.
    std::mt19937 r(11);
    for (int ronde = 0; ronde < 300; ++ronde) {
        QString tekst;
        // One to sixty pieces, since % 60 gives 0 to 59.
        const int lengte = 1 + static_cast<int>(r() % 60);
        for (int i = 0; i < lengte; ++i)
            tekst += QString::fromUtf8(stukken[r() % std::size(stukken)]);
        Sjabloonmap map;
        // The library holds the first 20 characters of the same text. _USES("zelf") takes 13 of
        // them, so the library can name itself, and the run has to end all the same.
        map.schrijf(QStringLiteral("zelf.ksjl"), tekst.left(20));
        // Every error counted is one message line.
        int fouten = 0;
        // Three shapes of line count as errors, and each adds 1. A warning may hold the word
        // Verwacht further on, as the one for a missing bracket does, but it starts with
        // Waarschuwing, so startsWith leaves it out.
        for (const QString& regel : map.voorbewerk(tekst))
            fouten += regel.startsWith(u"Fout - ") || regel.startsWith(u"Verwacht ")
                || regel.contains(u" matched niet met begintoken ");
        EXPECT_EQ(map.parser.AantalFouten(), fouten) << tekst.toStdString();
    }
}
