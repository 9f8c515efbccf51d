// The progress switches, the message switches and the library, translation and character tokens.

#include "SjabloonRunhulp.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the real progress output: it counts the steps and keeps the positions it is given,
// in the order of the calls.
class TellendeRegeluitvoer : public OpgenomenRegeluitvoer {
public:
    void Voortgangsstap() override { ++stappen; }
    void ZetVoortgang(int32_t positie) override { posities.push_back(positie); }

    int stappen = 0;
    std::vector<int32_t> posities;
};

// The steps the bar moves for a template that announces n units and counts m.
int stappenVoor(int n, int m, bool *automatisch = nullptr)
{
    Sjabloonrun run;
    TellendeRegeluitvoer draad;
    run.map.parser.Draad = &draad;
    // The loop raises i first and breaks once i exceeds m, so the _PROGRESS inside it runs m
    // times: for m = 3 at i = 1, 2 and 3, while i = 4 leaves the loop.
    QString sjabloon = u"_PROGRESS(\"%1\")\n_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)[?_VAROUT(\"i\")>%2?]?_BEGI\n_BRK\n_END\n"
                       "_PROGRESS\n_LOOPEND\n"_s.arg(n).arg(m);
    EXPECT_EQ(run.draai(sjabloon), QString());
    if (automatisch)
        *automatisch = !run.map.parser.GeenVoortgang;
    return draad.stappen;
}

}

TEST(ClsSjabloonParserVoortgang, TheTemplateDrivesTheBarByItsOwnUnits)
{
    // A full bar is 100 steps. With 200 units each is worth half a step, so 3 units give 1.5, cut
    // to 1. With 50 units each is worth two steps, so 1 unit gives 2.
    EXPECT_EQ(stappenVoor(200, 200), 100);
    EXPECT_EQ(stappenVoor(200, 3), 1);
    EXPECT_EQ(stappenVoor(50, 50), 100);
    EXPECT_EQ(stappenVoor(50, 1), 2);
    // Counting past the announced number goes on moving the bar.
    EXPECT_EQ(stappenVoor(50, 100), 200);
    bool automatisch = false;
    // Eleven announced units take the bar over even when none is counted; ten leave it automatic,
    // and then 20 counts move nothing.
    stappenVoor(11, 0, &automatisch);
    EXPECT_FALSE(automatisch);
    EXPECT_EQ(stappenVoor(10, 20, &automatisch), 0);
    EXPECT_TRUE(automatisch);
    ControleerGevallen({{"_PROGRESS(\"x\")", "Fout - t.ksj [1]: Variabele 'x' onbekend.\n"}});
}

TEST(ClsSjabloonParserVoortgang, MessageSwitchesSilenceInformationAndWarningsButNotErrors)
{
    ControleerGevallen({
        {"_WARNOFF\n_SORTCASE _WARNON\n_SORTCASE", " Waarschuwing - t.ksj [3]: _SORTCASE is niet geïmplementeerd.\n"},
        {"_INFOOFF\n_METAPATH(\"x\",\"q\")", "Fout - t.ksj [2]: Doelmap bestaat niet\n"},
        {"_METAPATH(\"x\",\"q\")",
         "Informatie - t.ksj [1]: Parameter q bij _METAPATH wordt niet ondersteund\nFout - t.ksj [1]: Doelmap bestaat niet\n"},
    });
}

TEST(ClsSjabloonParserVoortgang, UsesGivesWhereEachLibraryWasFoundInTextOrder)
{
    Sjabloonrun run;
    run.map.schrijf(u"naast.ksjl"_s, u":. bibliotheek"_s);
    run.map.schrijf(u"programma/lib Kestrum/kestrum.ksjl"_s, u":. bibliotheek"_s);
    // The library beside the template gives 1, the one in the program's folder 4, and one not
    // found the second parameter up to its semicolon. The _USES in the loop answers in the first
    // pass and gives nothing in the second.
    EXPECT_EQ(run.draai("_USES(\"naast\")<_USES(\"kestrum\")>[_USES(\"nergens\",\"niets;naast\")]\n"
                        "_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)<_USES(\"naast\")>\n[?_VAROUT(\"i\")=2?]?_BEGI\n_BRK\n"
                        "_END\n_LOOPEND\n"),
              u"1<4>[niets]\n<1>\n<>\n"_s);
}

TEST(ClsSjabloonParserVoortgang, CharactersAndTranslatedTextsAreValues)
{
    // _UNICODE keeps 16 bits: 65601 - 65536 = 65, an A. Zero and the lone surrogate 55296 become
    // U+FFFD, in UTF-8 the bytes EF BF BD.
    ControleerGevallen({
        {"_UNICODE(65)_UNICODE(65601)", "AA"},
        {"_UNICODE(0)_UNICODE(55296)", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"_VARDEF(\"n\",3)_TRAN(\"<_VAROUT(n)>\")", "<3>"},
        {"_TRAN(\"gewoon\")", "gewoon"},
        {"_SORT(_SORTCASE)x", "x"},
    });
}
