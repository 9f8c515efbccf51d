/*
 * Pins the table that turns a GEDCOM tag into its numeric code. One test looks up chosen tags and
 * expects 0 for text that is no tag; the other walks the table, feeds each key back through the
 * lookup and checks that the codes fill their range. A tag added to the table needs the totals in
 * the second test changed with it.
 */
#include "gedcom/GedcomTagMap.h"

#include <QSet>
#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(GedcomTagMap, TagsAndTheirCodes)
{
    const struct {
        const char16_t* tag;
        int32_t code;
    } gevallen[] = {
        {u"ABBR", 1},   {u"ADOP", 6},    {u"ADR3", 5},      {u"DEST", 49},  {u"DEAT", 50},
        {u"DIV", 53},   {u"_DIV", 53},   {u"NOTE", 103},    {u"_COMM", 103}, {u"TITL", 152},
        {u"_TITL2", 152}, {u"_TITL3", 152}, {u"_ALIA", 10}, {u"_WITN", 162}, {u"_EMAI", 201},
        {u"EMAIL", 57}, {u"_QUAY", 198}, {u"QUAY", 121},    {u"_DATE", 48}, {u"DATE", 47},
        {u"_PEDI", 113}, {u"PEDI", 112}, {u"_CIRC", 33},    {u"TEMP", 149}, {u"WWW", 163},
        {u"_KESTRUM_TIME", 164}, {u"_KESTRUM_NOREL", 168},  {u"_TYPE", 229}, {u"TRLR", 155},
        // Not tags: a near miss, lower case, too short and too long.
        {u"_TITL", 0},  {u"note", 0},    {u"Note", 0},      {u"", 0},       {u"NO", 0},
        {u"_KESTRUM_NORELX", 0}, {u"INDI ", 0},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(GedcomTagMap::Code(QStringView(g.tag)), g.code) << QString::fromUtf16(g.tag).toStdString();
}

TEST(GedcomTagMap, EveryKeyFindsItsCodeAndTheCodesAreComplete)
{
    QSet<QString> sleutels;
    QSet<int32_t> codes;
    for (const GedcomTagMap::Vermelding& v : GedcomTagMap::Alle()) {
        EXPECT_EQ(GedcomTagMap::Code(v.tag), v.code) << v.tag.toString().toStdString();
        EXPECT_GE(v.tag.size(), 3);
        EXPECT_LE(v.tag.size(), 14);
        EXPECT_EQ(v.tag.toString().toUpper(), v.tag.toString());
        sleutels.insert(v.tag.toString());
        codes.insert(v.code);
    }
    // Fewer codes than keys, because some tags share one: TITL, _TITL2 and _TITL3 all give 152.
    // The sets drop duplicates, so a key listed twice would lower the first total.
    EXPECT_EQ(sleutels.size(), 234);
    EXPECT_EQ(codes.size(), 228);
    // 148 is the one gap in the range; a code missing elsewhere, or 148 coming into use, fails
    // here.
    for (int32_t code = 1; code <= GedcomTag::HoogsteCode; ++code)
        EXPECT_EQ(codes.contains(code), code != 148) << code;
}

}
