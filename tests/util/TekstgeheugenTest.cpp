#include "util/Tekstgeheugen.h"

#include <QString>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString tekstVan(uint32_t i)
{
    return u"Naam "_s + QString::number(i) + QString(qsizetype(i % 40), u'x');
}

TEST(TekstgeheugenTest, AFoundTextIsAlwaysTheOneKeptForItsKeyAcrossCollisionsAndPoolRestarts)
{
    Tekstgeheugen geheugen;
    EXPECT_FALSE(geheugen.zoek({1, 2, 3}));
    // Two rounds over the keys: what the second round finds must be the key's own text.
    const auto tweeRondes = [&geheugen](uint32_t aantal) {
        uint32_t gevonden = 0;
        for (int ronde = 0; ronde < 2; ++ronde) {
            for (uint32_t i = 0; i < aantal; ++i) {
                const Tekstgeheugen::Sleutel sleutel{i % 200, i % 3, i};
                if (const auto tekst = geheugen.zoek(sleutel)) {
                    EXPECT_EQ(tekst->toString(), tekstVan(i)) << i;
                    ++gevonden;
                } else {
                    geheugen.bewaar(sleutel, tekstVan(i));
                }
            }
        }
        return gevonden;
    };
    // The names of a list that fit are nearly all found the second time round, also where
    // keys share a pair.
    EXPECT_GE(tweeRondes(2000), 1800u);
    // Far more keys and characters than the table and the pool hold: the pool starts again
    // several times over.
    geheugen.wis();
    tweeRondes(30000);
    const Tekstgeheugen::Sleutel laatste{7, 7, 70000};
    geheugen.bewaar(laatste, tekstVan(1));
    ASSERT_TRUE(geheugen.zoek(laatste));
    EXPECT_EQ(geheugen.zoek(laatste)->toString(), tekstVan(1));

    // Empty and overlong texts are not kept; wis forgets everything.
    geheugen.bewaar({7, 7, 7}, QString());
    EXPECT_FALSE(geheugen.zoek({7, 7, 7}));
    geheugen.bewaar({8, 8, 8}, QString(Tekstgeheugen::LangsteTekst + 1, u'a'));
    EXPECT_FALSE(geheugen.zoek({8, 8, 8}));
    geheugen.bewaar({9, 9, 9}, QString(Tekstgeheugen::LangsteTekst, u'a'));
    EXPECT_EQ(geheugen.zoek({9, 9, 9})->size(), Tekstgeheugen::LangsteTekst);
    geheugen.wis();
    EXPECT_FALSE(geheugen.zoek(laatste));
    EXPECT_FALSE(geheugen.zoek({9, 9, 9}));
}

} // namespace
