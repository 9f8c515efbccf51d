/*
 * Runs texts through RelatiegraadUitTekst: "0" after 3 must give 1, while "3a", "-2", " 7", an
 * empty text and one beyond int32_t give back the previous degree, 0 again becoming 1.
 */
#include "settings/Relatiegraad.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(Relatiegraad, GeldigeTekstOfDeVorigeGraad)
{
    struct Geval {
        QString tekst;
        int32_t vorige;
        int32_t verwacht;
    };
    const Geval gevallen[] = {
        {u"5"_s, 3, 5},           {u"0"_s, 3, 1},  {u""_s, 4, 4},
        {u"3a"_s, 4, 4},          {u"-2"_s, 4, 4}, {u" 7"_s, 4, 4},
        {u"99999999999"_s, 6, 6}, {u"x"_s, 0, 1},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(RelatiegraadUitTekst(g.tekst, g.vorige), g.verwacht) << g.tekst.toStdString();
}

} // namespace
