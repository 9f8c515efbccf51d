/*
 * Small templates are run through the parser, and the exact text they write is compared with what
 * is expected. Messages go to the same output as the report text, so a comparison also fixes where
 * in the output a message appears. Table rows pass through controleer and draai, which build a new
 * Draai per row: preprocess first, then run against an empty person record. Tests that set limits,
 * a stop flag or folders change the parser between preprocessing and the run. The last tests keep
 * template and output in memory and run one parser several times, to see that nothing it remembers
 * leaks from one text or thread into another.
 */
#include "SjabloonRunhulp.h"

#include "store/ClsPersoonRecord.h"
#include "templates/ClsSjabloonPersoonData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A template run: the preprocessor, then the run into a text buffer that also receives
// the messages.
struct Draai {
    // With voorbewerken false the text is written to t.ksj and opened as it stands, so the run can
    // meet input that preprocessing would stop. When preprocessing fails the constructor returns
    // early, and map.geslaagd tells the caller so.
    explicit Draai(const QString& tekst, bool voorbewerken = true)
    {
        if (voorbewerken) {
            voorbewerking = map.voorbewerk(tekst);
            if (!map.geslaagd)
                return;
        } else {
            map.schrijf(QStringLiteral("t.ksj"), tekst);
            map.sjabloon = std::make_unique<ClsSjabloonBestand>(nullptr, map.pad(QStringLiteral("t.ksj")), 0);
            map.sjabloon->Open(true);
        }
    }
    // The return value is copied before uit is destroyed, so what Run writes has to be in uitvoer
    // by the time it returns. The verdict of Run goes to resultaat, because the text alone does
    // not say whether the run was broken off.
    QString uitvoeren()
    {
        ClsSjabloonBestand uit(nullptr, &uitvoer);
        uit.Open(false);
        resultaat = map.parser.Run(*map.sjabloon, uit, ClsPersoonRecord());
        return uitvoer;
    }

    Sjabloonmap map;
    QStringList voorbewerking;
    QString uitvoer;
    bool resultaat = false;
};

// The check is an EXPECT because a fatal ASSERT can only stand in a function that returns void.
QString draai(const char* sjabloon)
{
    Draai d(QString::fromUtf8(sjabloon));
    EXPECT_TRUE(d.map.geslaagd) << sjabloon << ": " << d.voorbewerking.join(u'|').toStdString();
    return d.uitvoeren();
}

struct Geval {
    const char* sjabloon;
    const char* uitvoer;
};

// Every row has its own parser, so a variable defined in one row does not exist in the next. A row
// that differs is reported with its template and the rows after it still run.
void controleer(std::initializer_list<Geval> gevallen)
{
    for (const Geval& g : gevallen)
        EXPECT_EQ(draai(g.sjabloon), QString::fromUtf8(g.uitvoer)) << g.sjabloon;
}

}

TEST(ClsSjabloonParserRun, CopiesLiteralTextAndDropsComments)
{
    // A ":." comment also takes its line end and the spaces that open the next line, hence "ab".
    // Block comments nest: if the first "#]" closed the outer one, " c #]" would be left in the
    // output.
    controleer({
        {"Hallo wereld", "Hallo wereld"},
        {"a:. weg\n   b", "ab"},
        {"x[# a [# b #] c #]y", "xy"},
        {"_SURN_NAME", "_SURN_NAME"},
    });
}

// Values are 32 bits wide and wrap: 65536 times 65536 is 2^32, which leaves 0, and 2147483647 plus
// 1 becomes -2147483648. Dividing that lowest value by -1 has no 32-bit answer and is undefined
// for a plain C++ int, so it needs its own handling; the rows fix the quotient at the value itself
// and the remainder at 0.
TEST(ClsSjabloonParserRun, VariablesDoWrappingArithmeticWithoutTraps)
{
    // Division truncates towards zero, so -7 by 2 gives -3 with remainder -1. With two operands
    // _VARSUB stores their difference: 10 and 4 give 6, not 0-10-4. _VARCLRALL sets values to 0
    // but keeps the names, which is why "10" appears: 1 for "exists", then the value 0. A second
    // _VARDEF without a value leaves the 4 in place.
    controleer({
        {"_VARDEF(\"a\")_VAROUT(\"a\")", "0"},
        {"_VARDEF(\"a\",-7)_VARDIV(\"a\",2)_VAROUT(\"a\")", "-3"},
        {"_VARDEF(\"a\",-7)_VARMOD(\"a\",2)_VAROUT(\"a\")", "-1"},
        {"_VARDEF(\"n\",5)_VARADD(\"n\",3)_VAROUT(\"n\")", "8"},
        {"_VARDEF(\"n\")_VARSUB(\"n\",10,4)_VAROUT(\"n\")", "6"},
        {"_VARDEF(\"n\",65536)_VARMUL(\"n\",65536)_VAROUT(\"n\")", "0"},
        {"_VARDEF(\"n\",2147483647)_VARADD(\"n\",1)_VAROUT(\"n\")", "-2147483648"},
        {"_VARDEF(\"m\",-2147483647)_VARSUB(\"m\",1)_VARDIV(\"m\",-1)_VAROUT(\"m\")", "-2147483648"},
        {"_VARDEF(\"m\",-2147483647)_VARSUB(\"m\",1)_VARMOD(\"m\",-1)_VAROUT(\"m\")", "0"},
        {"_VARDEF(\"m\",-2147483647)_VARSUB(\"m\",1)_VARABS(\"m\")_VAROUT(\"m\")", "-2147483648"},
        {"_VARDEF(\"a\",3)_VARDEF(\"b\",\"a\")_VARMAX(\"b\",\"12\")_VAROUT(\"b\") _VARMIN(\"b\",1,-4)_VAROUT(\"b\")",
         "12 -4"},
        {"_VARDEF(\"a\",\"0x10\")_VAROUT(\"a\")", "16"},
        {"_VARDEF(\"a\",4)_VARCLRALL\n_VAREXIS(\"a\")_VAROUT(\"a\")", "10"},
        {"_VARDEF(\"a\",4)_VARDEF(\"a\")_VAROUT(\"a\")", "4"},
    });
}

TEST(ClsSjabloonParserRun, VariableFaultsAreReportedAndLeaveTheValue)
{
    // A fault does not end these runs: after the division by 0 the variable still writes its 7.
    // _VARADD on an unknown name does not create it either, since the _VAREXIS behind it writes
    // nothing. Deleting an unknown variable is only a warning.
    controleer({
        {"_VARADD(\"x\",1)_VAREXIS(\"x\")", "Fout - t.ksj [1]: Variabele 'x' onbekend.\n"},
        {"_VARDEF(\"a\",7)_VARDIV(\"a\",0)_VAROUT(\"a\")", "Fout - t.ksj [1]: Delen door 0\n7"},
        {"_VARDEF(\"a\")_VARIN(\"a\",\"b\")", "Fout - t.ksj [1]: De parameter in 'b' moet een nummer zijn.\n"},
        {"_VARDEF(\"a\")_VARIN(\"a\",\"12ab\")", "Fout - t.ksj [1]: De parameter in '12ab' moet een nummer zijn.\n"},
        {"_VARDEF(\"a\")_VARIN(\"a\",\"\")", "Fout - t.ksj [1]: De parameter in '' ontbreekt.\n"},
        {"_VAROUT(\"q\")", "Fout - t.ksj [1]: Variabele 'q' onbekend.\n"},
        {"_VARDEL(\"q\")", "Waarschuwing - t.ksj [1]: Variabele 'q' bestaat niet\n"},
    });
}

TEST(ClsSjabloonParserRun, NumbersAreWrittenThroughChoiceLists)
{
    // The number is an index from 0 into the choices; outside the list, as with 3 or -1 for three
    // choices, the number itself is written. "\;" puts a semicolon inside a choice, so "a\;b;c"
    // has two choices. An empty choice is still a choice: index 1 of "a;" writes nothing rather
    // than "1".
    controleer({
        {"_VARDEF(\"n\",1)_VAROUT(\"n\",\"nul;een;twee\")", "een"},
        {"_VARDEF(\"n\")_VAROUT(\"n\",\"nul;een;twee\")", "nul"},
        {"_VARDEF(\"n\",3)_VAROUT(\"n\",\"nul;een;twee\")", "3"},
        {"_VARDEF(\"n\",-1)_VAROUT(\"n\",\"nul;een;twee\")", "-1"},
        {"_VARDEF(\"n\")_VAROUT(\"n\",\"a\\;b;c\")", "a;b"},
        {"_VARDEF(\"n\",1)_VAROUT(\"n\",\"a;\")", ""},
        // A number 0 without parameters writes nothing, with a number parameter "0".
        {"<_VAREXIS(\"n\")>", "<>"},
        {"<_VAREXIS(\"n\",5)>", "<0>"},
    });
}

TEST(ClsSjabloonParserRun, BracketsKeepTheirTextOnlyWhenTheirValuesAllowIt)
{
    // The two brackets treat text without any value in opposite ways: "[&abc&]" keeps it and
    // "[:abc:]" drops it. An empty value makes "[&" drop its whole text, while "[:" needs just one
    // filled value to keep everything. In "a  b 1" the empty value of n leaves the spaces on both
    // sides of it.
    controleer({
        {"[&abc&]", "abc"},
        {"[:abc:]", ""},
        {"_VARDEF(\"j\")x[& (_VAREXIS(\"j\"))&]y", "x (1)y"},
        {"x[& (_VAREXIS(\"n\"))&]y", "xy"},
        // The token after an empty value is not executed.
        {"_VARDEF(\"k\")[&_VAREXIS(\"n\"), _VARADD(\"k\",1)&]_VAROUT(\"k\")", "0"},
        {"_VARDEF(\"j\")[:a _VAREXIS(\"n\") b _VAREXIS(\"j\"):]", "a  b 1"},
        {"[:a _VAREXIS(\"n\") b:]", ""},
    });
}

TEST(ClsSjabloonParserRun, ConditionsDecideTests)
{
    controleer({
        {"[?9<10?]?_BEGI\nja\n_ELSE\nnee\n_END\n", "ja\n"},
        {"[?abc=abd?]?_BEGI\nja\n_ELSE\nnee\n_END\n", "nee\n"},
        {"[?9=09?]?_BEGI\nja\n_ELSE\nnee\n_END\n", "ja\n"},
        {"[??]?_BEGI\nja\n_ELSE\nnee\n_END\n", "nee\n"},
        {"[?x?]?_BEGI\nja\n_ELSE\nnee\n_END\n", "ja\n"},
        {"_VARDEF(\"n\",4)[?_VAROUT(\"n\")>=4?]?_BEGI\nja\n_END\n", "ja\n"},
        {"[?_VAREXIS(\"n\")?]?_BEGI\nja\n_END\nna", "na"},
        // The value of a condition is never written.
        {"<[?1=1?]>", "<>"},
    });
}

TEST(ClsSjabloonParserRun, AlternativesWriteTheFirstValueAndRunNothingAfterIt)
{
    // The second _VAROUT after "!" shows whether a later alternative ran: had one _VARADD been
    // executed, the output would be "7!8". The spaces around "|" belong to the notation and are
    // not written.
    controleer({
        {"_VARDEF(\"n\",7)_VAREXIS(\"x\")|_VAROUT(\"n\")", "7"},
        {"_VARDEF(\"n\",7)_VAROUT(\"n\") | _VARADD(\"n\",1) | [&x&]!_VAROUT(\"n\")", "7!7"},
        {"_VARDEF(\"n\",7)_VAROUT(\"n\")|[:_VARADD(\"n\",1):]|_VARADD(\"n\",1)!_VAROUT(\"n\")", "7!7"},
    });
}

TEST(ClsSjabloonParserRun, LoopsRunUntilBreakAndControlLinesLeaveNoBlankLines)
{
    // In the nested case the outer loop needs two passes before i is above 1, so "2" is written.
    // If the inner _BRK also ended the outer loop, i would still be 1.
    controleer({
        {"_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)_VAROUT(\"i\")\n[?_VAROUT(\"i\")=3?]?_BEGI\n_BRK\n_END\n_LOOPEND\nna",
         "1\n2\n3\nna"},
        // A _BRK stops the loop it stands in, not the one around it.
        {"_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)_LOOPBEGI\n_BRK\n_LOOPEND\n[?_VAROUT(\"i\")>1?]?_BEGI\n_BRK\n_END\n"
         "_LOOPEND\n_VAROUT(\"i\")",
         "2"},
    });
}

TEST(ClsSjabloonParserRun, TemplateFunctionsRunWithTheirArguments)
{
    // Parameter names are replaced where they stand in the body, so "[a-b]" called with 1 and "x"
    // gives "[1-x]". The line end after "Hallo Jan!" is part of the function's output and
    // therefore comes before the ">".
    controleer({
        {"_FUNCBEGI(\"groet\",\"wie\")\nHallo wie!\n_FUNCEND\n<groet(\"Jan\")>", "<Hallo Jan!\n>"},
        {"_FUNCBEGI(\"f\",\"a\",\"b\")\n[a-b]_FUNCEND\nf(1,\"x\") f(\"y\",2)", "[1-x] [y-2]"},
        // A function's output without visible characters is an empty value.
        {"_FUNCBEGI(\"leeg\")\n  \n_FUNCEND\n<leeg|x>", "<x>"},
    });
}

TEST(ClsSjabloonParserRun, ReturnEndsTheFunctionFromInsideNestedBlocks)
{
    // _RETU has to leave the blocks and loops inside the function, yet stop at the call: in the
    // first case the text after the call still runs and writes 5. In the second it breaks out of a
    // loop on the third pass, giving "(3)" and never "nooit". A bare _RETU adds no text of its
    // own.
    controleer({
        {"_FUNCBEGI(\"f\")\nvoor [?1=1?]?_BEGI\n_RETU(\"klaar\")\n_END\nna\n_FUNCEND\n<f>_VARDEF(\"z\",5)_VAROUT(\"z\")",
         "<voor klaar>5"},
        {"_FUNCBEGI(\"g\")\n_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)[?_VAROUT(\"i\")=3?]?_BEGI\n_VAROUT(\"i\")_RETU\n_END\n"
         "_LOOPEND\nnooit\n_FUNCEND\n(g)",
         "(3)"},
        {"_FUNCBEGI(\"h\")\n_RETU\nweg\n_FUNCEND\n[h]", "[]"},
    });
}

TEST(ClsSjabloonParserRun, TokensNotBuiltYetGiveAnErrorAndPassOverTheirBlock)
{
    {
        // With the start-up switch a test block runs its body.
        Sjabloonmap map;
        map.parser.StartSchakelaarActief = true;
        // A variable defined inside the test block lives on after it, so _VAREXIS writes 1. The
        // line end behind _VARDEF is not written, which puts "x " and "b" on one line.
        map.voorbewerk(u"a\n_TESTBEGI\nx _VARDEF(\"n\")\n_TESTEND\nb _VAREXIS(\"n\",1)"_s);
        ASSERT_TRUE(map.geslaagd);
        QString uitvoer;
        ClsSjabloonBestand uit(nullptr, &uitvoer);
        uit.Open(false);
        map.parser.Run(*map.sjabloon, uit, ClsPersoonRecord());
        EXPECT_EQ(uitvoer, u"a\nx b 1"_s);
    }
    controleer({
        {"_TESTPRIVFILTON", "Fout - t.ksj [1]: _TESTPRIVFILTON kan alleen binnen _TESTBEGI en _TESTEND gebruikt worden.\n"},
        {"_UPPE", "Waarschuwing - t.ksj [1]: _UPPE kan niet zelfstandig gebruikt worden.\n"},
        {"_SORTCASE", "Waarschuwing - t.ksj [1]: _SORTCASE is niet geïmplementeerd.\n"},
    });
}

TEST(ClsSjabloonParserRun, ARecursiveFunctionEndsTheRunWithOneMessage)
{
    // The function calls itself without end. Reaching the nesting limit must stop the run as a
    // whole: if only the innermost call failed, each level above could report again and "na" would
    // still follow.
    Draai d(QStringLiteral("_FUNCBEGI(\"f\")\nx f\n_FUNCEND\nf na"));
    ASSERT_TRUE(d.map.geslaagd);
    const QString uit = d.uitvoeren();
    EXPECT_EQ(uit.count(u"Fout - "_s), 1);
    EXPECT_TRUE(uit.endsWith(u"]: Sjabloon te diep genest\n"_s)) << uit.right(80).toStdString();
    EXPECT_FALSE(uit.contains(u"na"_s));
    // The depth is back at 0 although the run was cut off deep inside the calls. A count left
    // behind would make a later run with the same parser reach the limit too early.
    EXPECT_EQ(d.map.parser.FunctieDiepte(), 0);
}

TEST(ClsSjabloonParserRun, TenThousandNestedBlocksEndTheRunWithOneMessage)
{
    // Run without the preprocessor, which already refuses this nesting.
    const QString diep = u"[&"_s.repeated(10000) + u"x"_s + u"&]"_s.repeated(10000);
    // The second template reaches the same nesting as an alternative: n is undefined, so the part
    // before "|" is empty and the parser has to go on to the blocks.
    for (const QString& sjabloon : QStringList{diep, u"_VAREXIS(\"n\")|"_s + diep}) {
        Draai d(sjabloon, false);
        const QString uit = d.uitvoeren();
        EXPECT_EQ(uit.count(u"Fout - "_s), 1);
        EXPECT_TRUE(uit.contains(u"Sjabloon te diep genest"_s)) << uit.left(200).toStdString();
        EXPECT_FALSE(d.resultaat);
    }
}

TEST(ClsSjabloonParserRun, ALoopWithoutBreakEndsAtItsLimit)
{
    Draai d(QStringLiteral("_LOOPBEGI\nx\n_LOOPEND\nna"));
    ASSERT_TRUE(d.map.geslaagd);
    // The low limit keeps the test short, and the number in the expected message follows this
    // setting. All 1000 passes write their line before the message, and "na" is not reached.
    d.map.parser.MaximaleLusdoorgangen = 1000;
    const QString uit = d.uitvoeren();
    EXPECT_TRUE(uit.startsWith(u"x\n"_s.repeated(1000) + u"Fout - t.ksj ["_s)) << uit.right(100).toStdString();
    EXPECT_EQ(uit.count(u"x\n"_s), 1000);
    EXPECT_TRUE(uit.endsWith(u"]: _LOOPBEGI is 1000 keer doorlopen zonder _BRK; het rapport wordt afgebroken\n"_s));
}

TEST(ClsSjabloonParserRun, ACancelFromAnotherThreadStopsTheRunAtTheNextToken)
{
    // The loop has no _BRK, so the stop flag has to end it. As the line end after _VARDEF is not
    // written, each pass adds just "tekst ", and output cut off at a token ends with that text
    // whatever the number of passes.
    Draai d(QStringLiteral("_LOOPBEGI\ntekst _VARDEF(\"x\")\n_LOOPEND\nna"));
    ASSERT_TRUE(d.map.geslaagd);
    std::atomic<bool> stop{false};
    d.map.parser.Stopvlag = &stop;
    // Stappen is static and counts for all parsers in the process, so only the growth since this
    // moment says something about this run.
    const uint64_t voor = ClsSjabloonParser::Stappen();
    // A run that ends on its own (a budget left small elsewhere) must fail the test, not hang it.
    std::atomic<bool> klaar{false};
    // The count the other thread saw: a parser counts its steps in blocks it takes ahead and
    // gives back what it did not use when the run ends.
    bool geteld = false;
    std::thread annuleer([&] {
        while (!klaar && ClsSjabloonParser::Stappen() < voor + 1000)
            std::this_thread::yield();
        // False when the wait ended because the run was over, not because the count was reached.
        // The plain bool is enough, since it is read only after join.
        geteld = !klaar;
        stop = true;
    });
    const QString uit = d.uitvoeren();
    // This must come before join: if the run ended early, the other thread would otherwise keep
    // waiting for steps that no longer come.
    klaar = true;
    annuleer.join();
    EXPECT_TRUE(geteld) << "the run ended before it was cancelled";
    EXPECT_FALSE(d.resultaat);
    // Nothing after the cancel, not even literal text.
    EXPECT_TRUE(uit.endsWith(u"tekst "_s) || uit.isEmpty()) << uit.right(20).toStdString();
    EXPECT_FALSE(uit.contains(u"na"_s));
}

TEST(ClsSjabloonParserRun, CallsOutsideTheTemplateReaderWriteTheirName)
{
    // A function name in text that is not the run's template is not called.
    Draai d(QStringLiteral("_FUNCBEGI(\"f\")\nx\n_FUNCEND\n"));
    ASSERT_TRUE(d.map.geslaagd);
    // The run passes the definition of f first, so the name in the text below belongs to a
    // declared function and is left uncalled only because another reader holds it.
    d.uitvoeren();
    QString tekst = u"[f]"_s;
    ClsSjabloonBestand ander(nullptr, &tekst);
    ander.Open(true);
    QString uit;
    ClsSjabloonBestand doel(nullptr, &uit);
    doel.Open(false);
    ClsSjabloonPersoonData persoon;
    ClsSjabloonBlokContext context;
    d.map.parser.VoerBlokUit(ander, doel, persoon, context, false);
    EXPECT_EQ(uit, u"[f]"_s);
}

TEST(ClsSjabloonParserRun, EvalueerVoorwaardeComparesNumbersOrTexts)
{
    struct Voorwaarde {
        const char* tekst;
        bool waar;
    };
    // Operators stand between "[&" and "&]". Texts are compared with regard to case, so M and m
    // differ, and an empty side sorts before "5". Two empty sides are equal and give true, but
    // wholly empty text is false. A second comparison behind the first, as in a=b=c, gives false
    // here.
    const Voorwaarde gevallen[] = {
        {"M[&=&]M", true}, {"M[&=&]m", false}, {"9[&<&]10", true}, {"10[&>=&]10", true}, {"[&>=&]5", false},
        {"5[&>=&]", true}, {"a[&=&]b[&=&]c", false}, {"x[&=&]x[&&]", true}, {"b[&!&]a", true}, {"b[&<=&]a", false},
        {"", false}, {"x", true}, {"[&=&]", true}, {"-3[&<&]2", true},
    };
    for (const Voorwaarde& g : gevallen)
        EXPECT_EQ(ClsSjabloonParser::EvalueerVoorwaarde(QString::fromUtf8(g.tekst)), g.waar) << g.tekst;
}

TEST(ClsSjabloonParserRun, NumeriekeOperandReadsNumbersAndVariables)
{
    // The function returns an empty string for success or else the message, and puts the number in
    // n. An empty operand is no error but leaves n alone, as the failures do, so n is still 12 at
    // the end. "-5" is looked up as a variable name, and index 5 is one past a list of five.
    ClsSjabloonParser parser;
    ClsSjabloonParameters lijst(5);
    lijst[0].ZetString(u"12"_s);
    lijst[1].ZetString(u"12ab"_s);
    lijst[2].ZetString(u"2147483647"_s);
    lijst[3].ZetString(u"-5"_s);
    lijst[4].ZetString(QString());
    // No operand in the list is 99, so a later 12 proves that the function wrote it.
    int32_t n = 99;
    EXPECT_EQ(parser.NumeriekeOperand(lijst, 0, n), QString());
    EXPECT_EQ(n, 12);
    EXPECT_EQ(parser.NumeriekeOperand(lijst, 1, n), u"Operand '12ab' is niet numeriek."_s);
    EXPECT_EQ(parser.NumeriekeOperand(lijst, 2, n), u"Operand '2147483647' is niet numeriek."_s);
    EXPECT_EQ(parser.NumeriekeOperand(lijst, 3, n), u"Variabele '-5' onbekend."_s);
    EXPECT_EQ(parser.NumeriekeOperand(lijst, 4, n), QString());
    EXPECT_EQ(parser.NumeriekeOperand(lijst, 5, n),
              u"Index moet kleiner zijn dan grootte van de vector sjabloonparameters"_s);
    EXPECT_EQ(n, 12);
}

namespace {

// A report output folder "uit" with a sub-folder holding a file and a link to a decoy
// folder beside it, and a sibling "Uit" that differs only in case.
struct Uitvoer {
    // The tree needs a file system that tells upper from lower case; otherwise "uit" and "Uit"
    // would be one folder.
    Uitvoer()
    {
        QDir(root.path()).mkpath(u"uit/sub/diep"_s);
        QDir(root.path()).mkpath(u"Uit"_s);
        QDir(root.path()).mkpath(u"lokaas"_s);
        SchrijfBestand(pad(u"lokaas/geheim.txt"_s), "geheim");
        SchrijfBestand(pad(u"Uit/a.txt"_s), "a");
        SchrijfBestand(pad(u"uit/sub/b.txt"_s), "b");
        SchrijfBestand(pad(u"uit/sub/diep/c.txt"_s), "c");
        // The first link offers a way out of the output folder by path. The second lies inside
        // "sub", the folder that is cleared and deleted later, so a deletion that followed links
        // would empty the decoy.
        EXPECT_EQ(symlink(pad(u"lokaas"_s).toLocal8Bit().constData(), pad(u"uit/link"_s).toLocal8Bit().constData()), 0);
        EXPECT_EQ(symlink(pad(u"lokaas"_s).toLocal8Bit().constData(), pad(u"uit/sub/ln"_s).toLocal8Bit().constData()),
                  0);
    }
    QString pad(const QString& naam) const { return root.filePath(naam); }
    // Runs the template with "uit" as the report output folder.
    QString draai(const QString& sjabloon, QString* jobMap = nullptr)
    {
        Draai d(sjabloon);
        EXPECT_TRUE(d.map.geslaagd) << sjabloon.toStdString() << d.voorbewerking.join(u'|').toStdString();
        // The folders are set per call because every call builds a new parser. The tree under root
        // stays as it is between calls, so what one template deletes is gone for the next.
        d.map.parser.Uitvoermap = pad(u"uit/"_s);
        d.map.parser.GedcomExportMap = pad(u"gedcom/"_s);
        const QString uit = d.uitvoeren();
        // JobMap is copied here because the parser disappears with d at the end of the function.
        if (jobMap)
            *jobMap = d.map.parser.JobMap;
        return uit;
    }
    // The complete listing is compared, so a file added to the decoy shows up as well as one
    // removed.
    bool lokaasOngeschonden() const
    {
        return QDir(pad(u"lokaas"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot) == QStringList{u"geheim.txt"_s}
            && QFileInfo::exists(pad(u"Uit/a.txt"_s));
    }
    // QTemporaryDir removes the whole tree when the struct is destroyed.
    QTemporaryDir root;
};

}

TEST(ClsSjabloonParserRun, MetapathStaysInsideTheReportOutputFolder)
{
    Uitvoer u;
    QString job;
    // Backslashes in the path become slashes. "sub/nieuw" did not exist yet and is made during the
    // run with "G"; the "geen" row below, with an unsupported letter, gets no folder and reports
    // that the target does not exist.
    EXPECT_EQ(u.draai(u"_METAPATH(\"sub\\nieuw\\\",\"G\")x"_s, &job), u"x"_s);
    EXPECT_EQ(job, u.pad(u"uit/sub/nieuw/"_s));
    EXPECT_TRUE(QFileInfo(u.pad(u"uit/sub/nieuw"_s)).isDir());

    struct Geval {
        QString sjabloon;
        QString uitvoer;
    };
    // An absolute path ends the run, so "na" is missing there; after the other errors the text
    // goes on. In the last row _METAPATH succeeds and _METAWINDOW empties the job folder again,
    // which is why an empty JobMap can be expected of all rows.
    const Geval gevallen[] = {
        {u"_METAPATH(\"../lokaas/\",\"g\")na"_s, u"Fout - t.ksj [1]: Gebruik .. in het pad niet toegestaan\nna"_s},
        {u"_METAPATH(\"link/x/\",\"g\")na"_s, u"Fout - t.ksj [1]: Het pad in _METAPATH ligt buiten de uitvoermap\nna"_s},
        {u"_METAPATH(\"%1/\")na"_s.arg(u.pad(u"lokaas"_s)),
         u"Fout - t.ksj [1]: Een absoluut pad in _METAPATH is niet toegestaan. Gebruik een relatief pad tov de "
         u"uitvoermap\n"_s},
        {u"_METAPATH(\"%1/\")na"_s.arg(u.pad(u"Uit"_s)),
         u"Fout - t.ksj [1]: Een absoluut pad in _METAPATH is niet toegestaan. Gebruik een relatief pad tov de "
         u"uitvoermap\n"_s},
        {u"_METAPATH(\"geen\",\"q\")na"_s,
         u"Informatie - t.ksj [1]: Parameter q bij _METAPATH wordt niet ondersteund\nFout - t.ksj [1]: Doelmap bestaat "
         u"niet\nna"_s},
        {u"_METAPATH(\"sub/\")_METAWINDOW\nna"_s, u"na"_s},
    };
    for (const Geval& g : gevallen) {
        EXPECT_EQ(u.draai(g.sjabloon, &job), g.uitvoer) << g.sjabloon.toStdString();
        EXPECT_EQ(job, QString()) << g.sjabloon.toStdString();
    }
    EXPECT_TRUE(u.lokaasOngeschonden());
    // The row with "link/x/" and "g" would have made this folder if the link had been followed.
    EXPECT_FALSE(QFileInfo::exists(u.pad(u"lokaas/x"_s)));
}

TEST(ClsSjabloonParserRun, CleapathAndDelepathActOnlyOnSubFoldersAndFollowNoLinks)
{
    Uitvoer u;
    const QString absoluut = u"Fout - t.ksj [1]: Een absoluut pad in _CLEAPATH is niet toegestaan. Gebruik een relatief "
                             u"pad tov de uitvoermap\n"_s;
    const QString submap = u"Fout - t.ksj [1]: _CLEAPATH kan alleen op een submap in de uitvoermap uitgevoerd worden\n"_s;
    struct Geval {
        QString sjabloon;
        QString uitvoer;
    };
    // The output folder itself, written in full or as ".", is refused with its own message. Paths
    // that lead elsewhere, among them a link and the sibling that differs only in case, get the
    // other one. "sub/.." also falls in that group, although it resolves to the output folder.
    const Geval gevallen[] = {
        {u"_CLEAPATH(\"%1\")"_s.arg(u.pad(u"uit"_s)), submap},
        {u"_CLEAPATH(\"%1/\")"_s.arg(u.pad(u"uit"_s)), submap},
        {u"_CLEAPATH(\".\")"_s, submap},
        {u"_CLEAPATH(\"%1\")"_s.arg(u.pad(u"Uit"_s)), absoluut},
        {u"_CLEAPATH(\"sub/..\")"_s, absoluut},
        {u"_CLEAPATH(\"..\\lokaas\")"_s, absoluut},
        {u"_CLEAPATH(\"link\")"_s, absoluut},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(u.draai(g.sjabloon), g.uitvoer) << g.sjabloon.toStdString();
    EXPECT_TRUE(QFileInfo::exists(u.pad(u"uit/sub/b.txt"_s)));

    // Clearing removes files at every depth but leaves the folders, so "diep" remains without
    // c.txt. _DELEPATH below takes the folder itself away, and the link in it goes without
    // touching its target.
    EXPECT_EQ(u.draai(u"_CLEAPATH(\"sub\")"_s), QString());
    EXPECT_FALSE(QFileInfo::exists(u.pad(u"uit/sub/b.txt"_s)));
    EXPECT_FALSE(QFileInfo::exists(u.pad(u"uit/sub/diep/c.txt"_s)));
    EXPECT_TRUE(QFileInfo(u.pad(u"uit/sub/diep"_s)).isDir());
    EXPECT_TRUE(u.lokaasOngeschonden());

    EXPECT_EQ(u.draai(u"_DELEPATH(\"sub\")"_s), QString());
    EXPECT_FALSE(QFileInfo::exists(u.pad(u"uit/sub"_s)));
    EXPECT_TRUE(u.lokaasOngeschonden());
}

TEST(ClsSjabloonParserRun, FileexisAnswersOnlyInsideTheReportAndTreeFolders)
{
    Uitvoer u;
    const QString buiten = u"Fout - t.ksj [1]: Het pad '%1' in _FILEEXIS ligt buiten de mappen van rapporten en stamboom\n"_s;
    struct Geval {
        QString sjabloon;
        QString uitvoer;
    };
    // For a path outside the folders the answer is 0 even though geheim.txt exists, and the
    // message comes first. That holds for the direct path and for the way through the link inside
    // "uit".
    const Geval gevallen[] = {
        {u"_FILEEXIS(\"%1\",1)"_s.arg(u.pad(u"uit/sub/b.txt"_s)), u"1"_s},
        {u"_FILEEXIS(\"%1\",1)"_s.arg(u.pad(u"uit/sub/x.txt"_s)), u"0"_s},
        {u"_FILEEXIS(\"%1\",\"nee;ja\")"_s.arg(u.pad(u"uit\\sub\\b.txt"_s)), u"ja"_s},
        {u"_FILEEXIS(\"%1\",1)"_s.arg(u.pad(u"lokaas/geheim.txt"_s)), buiten.arg(u.pad(u"lokaas/geheim.txt"_s)) + u"0"_s},
        {u"_FILEEXIS(\"%1\",1)"_s.arg(u.pad(u"uit/link/geheim.txt"_s)),
         buiten.arg(u.pad(u"uit/link/geheim.txt"_s)) + u"0"_s},
        {u"<_FILEPATH>"_s, u"<"_s + u.pad(u"uit/"_s) + u">"_s},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(u.draai(g.sjabloon), g.uitvoer) << g.sjabloon.toStdString();
}

TEST(ClsSjabloonParserRun, ALoopReadsItsParameterListsAlikeOnEveryPassAndKeepsTheLinesOfItsMessages)
{
    // A list over two lines read again on every pass leaves the reader on the right line:
    // the message after the loop names line 7.
    Sjabloonrun run;
    const QString uit = run.draai("_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",\n1)_VAROUT(\"i\")[?_VAROUT(\"i\")=3?]?_BEGI\n"
                                  "_BRK\n_END\n_LOOPEND\n_VAROUT(\"weg\")\n");
    EXPECT_TRUE(uit.startsWith(u"123"_s)) << uit.toStdString();
    EXPECT_TRUE(uit.contains(u"[7]: Variabele 'weg' onbekend."_s)) << uit.toStdString();
    // A "[:" parameter runs on every pass: i doubles.
    Sjabloonrun verdubbel;
    // From 1 the passes give 2, 4 and 8, and 8 ends the loop. A parameter value kept from the
    // first pass would add 1 each time and write 2345678.
    EXPECT_EQ(verdubbel.draai("_VARDEF(\"i\",1)_LOOPBEGI\n_VARADD(\"i\",[:_VAROUT(\"i\"):])_VAROUT(\"i\")"
                              "[?_VAROUT(\"i\")>7?]?_BEGI\n_BRK\n_END\n_LOOPEND\n"),
              u"248"_s);
}

namespace {

// Preprocesses and runs the text the reader holds with the parser; the output with the
// messages of both phases.
QString draaiTekst(ClsSjabloonParser& parser, ClsSjabloonBestand& sjabloon)
{
    QString uitvoer;
    ClsSjabloonBestand uit(nullptr, &uitvoer);
    uit.Open(false);
    ClsSjabloonBlokContext context;
    if (parser.Preprocess(sjabloon, uit, context))
        parser.Run(sjabloon, uit, ClsPersoonRecord());
    return uitvoer;
}

// A loop whose step and end are its parameters (i begins at 0 in every run of a parser),
// with plain text behind it long enough for its words and stretches to be remembered.
QString stappenlus(int stap, int eind)
{
    return u"_VARDEF(\"i\",0)_LOOPBEGI\n_VARADD(\"i\","_s + QString::number(stap) + u")_VAROUT(\"i\") [?_VAROUT(\"i\")="_s
        + QString::number(eind) + u"?]?_BEGI\n_BRK\n_END\n_LOOPEND\n"_s
        + u"Een regel tekst die de lezer onthoudt, met woorden als _NAME erin. "_s.repeated(5);
}

}

TEST(ClsSjabloonParserRun, AParserRunAgainOnATextReplacedInPlaceReadsTheNewTextNotWhatItRememberedOfTheOld)
{
    // The new text lies where the old one lay and has its length, as a text freed and
    // another made may: only the text's version tells them apart.
    const QString eerste = stappenlus(1, 3);
    const QString tweede = stappenlus(2, 6);
    // Single digits for step and end keep the lengths equal, so the copy below fits exactly over
    // the old text.
    ASSERT_EQ(eerste.size(), tweede.size());
    std::vector<char16_t> tekens(eerste.utf16(), eerste.utf16() + eerste.size());
    // fromRawData does not copy: the string points into tekens, which must therefore stay alive
    // and keep its size while the reader uses it.
    const QString rauw = QString::fromRawData(reinterpret_cast<const QChar*>(tekens.data()), qsizetype(tekens.size()));
    QString doel = rauw;
    ClsSjabloonBestand sjabloon(nullptr, &doel);
    ClsSjabloonParser parser;
    ASSERT_EQ(sjabloon.Open(true), ClsSjabloonBestand::OpenGereed);
    const QString uitEerste = draaiTekst(parser, sjabloon);
    EXPECT_TRUE(uitEerste.startsWith(u"1 2 3 "_s)) << uitEerste.toStdString();

    std::copy(tweede.utf16(), tweede.utf16() + tweede.size(), tekens.begin());
    // The characters changed behind the reader's back, so opening again is what tells it that
    // there is a new text.
    ASSERT_EQ(sjabloon.Open(true), ClsSjabloonBestand::OpenGereed);
    // If the text had been copied elsewhere, the old and new text would differ in address and the
    // test would show nothing.
    ASSERT_EQ(sjabloon.Buffer().data(), rauw.constData());
    const QString uitTweede = draaiTekst(parser, sjabloon);
    EXPECT_TRUE(uitTweede.startsWith(u"2 4 6 "_s)) << uitTweede.toStdString();
    // What a parser and reader that never saw the first text make of it.
    QString kopie = tweede;
    ClsSjabloonBestand vers(nullptr, &kopie);
    vers.Open(true);
    ClsSjabloonParser nieuw;
    EXPECT_EQ(uitTweede, draaiTekst(nieuw, vers));
}

TEST(ClsSjabloonParserRun, OneTemplateRunByParsersOnSeveralThreadsAtOnceGivesEachTheOutputOfARunAlone)
{
    // Each run has its template reader and parser, as the report threads have; what one
    // learns of the text may never reach another's run.
    const QString tekst = stappenlus(3, 300);
    const auto alleen = [&tekst] {
        QString kopie = tekst;
        ClsSjabloonBestand sjabloon(nullptr, &kopie);
        sjabloon.Open(true);
        ClsSjabloonParser parser;
        QString uit;
        // The second and third run can use what the first one stored, so sharing between threads
        // is tried both while it is being built up and while it is being used.
        for (int keer = 0; keer < 3; ++keer)
            uit += draaiTekst(parser, sjabloon);
        return uit;
    };
    const QString verwacht = alleen();
    ASSERT_TRUE(verwacht.contains(u" 300 "_s)) << verwacht.toStdString();
    // The vector gets its full size before the threads start, because each keeps a reference to
    // its element and growing the vector could move them.
    std::vector<QString> uitkomsten(6);
    std::vector<std::thread> draden;
    for (QString& uitkomst : uitkomsten)
        draden.emplace_back([&uitkomst, &alleen] { uitkomst = alleen(); });
    for (std::thread& draad : draden)
        draad.join();
    for (const QString& uitkomst : uitkomsten)
        EXPECT_EQ(uitkomst, verwacht);
}
