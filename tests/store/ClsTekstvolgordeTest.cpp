#include "store/ClsTekstvolgorde.h"

#include <gtest/gtest.h>

#include <QString>

using namespace Qt::StringLiterals;

TEST(TekstvolgordeTest, EqualTextsHaveOneHashAndCollationTiesAreBrokenByCodeUnits)
{
    struct Geval {
        QString a, b;
        bool negeer;
        bool gelijk;
    };
    const Geval gevallen[] = {
        {u"Van"_s, u"van"_s, true, true},
        {u"Van"_s, u"van"_s, false, false},
        {u"ÉÉN"_s, u"één"_s, true, true},
        {u"𐐀x"_s, u"𐐨X"_s, true, true},            // case folding beyond the first plane
        {u"ab"_s, u"a\u00ADb"_s, true, false},        // the collation ignores the soft hyphen
        {u"a01"_s, u"a1"_s, true, false},             // and, with digits as numbers, leading zeros
        {u"Straße"_s, u"STRASSE"_s, true, false},
        {u"een"_s, u"één"_s, true, false},
    };
    for (bool cijfers : {true, false}) {
        for (const Geval& g : gevallen) {
            const ClsTekstvolgorde v(g.negeer, cijfers);
            const std::string wat = (g.a + u" / "_s + g.b).toStdString() + (cijfers ? " #" : "");
            EXPECT_EQ(v.gelijk(g.a, g.b), g.gelijk) << wat;
            EXPECT_EQ(v.vergelijk(g.a, g.b) == 0, g.gelijk) << wat;
            EXPECT_EQ(v.vergelijk(g.a, g.b), -v.vergelijk(g.b, g.a)) << wat;
            if (g.gelijk) {
                EXPECT_EQ(v.hash(g.a), v.hash(g.b)) << wat;
            }
        }
    }
    // Digits as numbers or as characters, fixed when the order is made.
    EXPECT_LT(ClsTekstvolgorde(true, true).vergelijk(u"a9"_s, u"a10"_s), 0);
    EXPECT_GT(ClsTekstvolgorde(true, false).vergelijk(u"a9"_s, u"a10"_s), 0);
}
