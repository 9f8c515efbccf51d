/*
 * Pins the two word tables that map date words to numbers, checking their sizes, lower-case month
 * keys, value range and exact-match lookup.
 */
#include "dates/DatumKwalificatieMap.h"
#include "dates/MaandNaamMap.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(MaandNaamMap, HoldsEveryMonthWordOnce)
{
    const QHash<QString, int>& tabel = MaandNaamMap();
    EXPECT_EQ(tabel.size(), 61);
    for (auto it = tabel.cbegin(); it != tabel.cend(); ++it) {
        EXPECT_EQ(it.key(), it.key().toLower());
        EXPECT_GE(it.value(), 0);
        EXPECT_LE(it.value(), 14);
    }
}

TEST(DatumKwalificatieMap, MapsTheQualifierWords)
{
    const QHash<QString, int>& tabel = DatumKwalificatieMap();
    EXPECT_EQ(tabel.size(), 19);
    EXPECT_EQ(tabel.value(u"ca"_s, -1), 2);
    EXPECT_EQ(tabel.value(u"cal"_s, -1), 2);
    EXPECT_EQ(tabel.value(u"\u00B1"_s, -1), 2);
    // The explicit default of -1 matters here: without it a missing key would give 0, the very
    // value expected, and the check would pass.
    EXPECT_EQ(tabel.value(u"from"_s, -1), 0);
    EXPECT_EQ(tabel.value(u"to"_s, -1), 0);
    EXPECT_EQ(tabel.value(u"na"_s, -1), 3);
    EXPECT_EQ(tabel.value(u"voor"_s, -1), 1);
    for (const char16_t* geenSleutel : {u"before", u"after", u"abt.", u"Voor", u" na"})
        EXPECT_FALSE(tabel.contains(QString::fromUtf16(geenSleutel)));
}

} // namespace
