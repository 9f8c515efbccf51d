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
    // Far more keys and characters than the table and the pool hold: pairs are shared and
    // the pool starts again several times; what is found must still be the key's own text.
    Tekstgeheugen geheugen;
    EXPECT_FALSE(geheugen.zoek({1, 2, 3}));
    constexpr uint32_t Aantal = 30000;
    uint32_t gevonden = 0;
    for (int ronde = 0; ronde < 2; ++ronde) {
        for (uint32_t i = 0; i < Aantal; ++i) {
            const Tekstgeheugen::Sleutel sleutel{i % 200, i % 3, i};
            if (const auto tekst = geheugen.zoek(sleutel)) {
                ASSERT_EQ(tekst->toString(), tekstVan(i)) << i;
                ++gevonden;
            } else {
                geheugen.bewaar(sleutel, tekstVan(i));
            }
        }
    }
    // The last keys kept before the second round are found in it.
    EXPECT_GT(gevonden, 0u);
    const Tekstgeheugen::Sleutel laatste{(Aantal - 1) % 200, (Aantal - 1) % 3, Aantal - 1};
    geheugen.bewaar(laatste, tekstVan(Aantal - 1));
    ASSERT_TRUE(geheugen.zoek(laatste));
    EXPECT_EQ(geheugen.zoek(laatste)->toString(), tekstVan(Aantal - 1));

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
