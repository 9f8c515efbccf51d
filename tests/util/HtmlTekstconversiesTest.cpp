/*
 * Checks two ways of turning characters into HTML, the text form of a colour number, and the
 * scaling of a size to fit a box. The two HTML functions have different tables, so their cases are
 * not interchangeable. The box function is tested first for exact results and then only for its
 * limits.
 */
#include "util/HtmlTekstconversies.h"

#include <gtest/gtest.h>

TEST(HtmlNumericEntities, EscapesTheTableAndDropsCarriageReturns)
{
    const struct {
        QString invoer;
        QString verwacht;
    } gevallen[] = {
        {QStringLiteral("a<b\r\n"), QStringLiteral("a&#60;b&#60;br/&#62;")},
        {QString(), QString()},
        {QStringLiteral("\r\r"), QString()},
        {QStringLiteral("\"Jansen & Zn.\" > 3"), QStringLiteral("&#34;Jansen &#38; Zn.&#34; &#62; 3")},
        {QString::fromUtf8("± † € ©"), QStringLiteral("&#177; &#8224; &#8364; &#169;")},
        {QString::fromUtf8("é'®~"), QString::fromUtf8("é'®~")},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(HtmlNumericEntities(g.invoer), g.verwacht) << qPrintable(g.invoer);
}

TEST(HtmlEntityOfChar, GivesTheEntityOrTheCharacterItself)
{
    const struct {
        char16_t teken;
        QString verwacht;
    } gevallen[] = {
        {10, QStringLiteral("<br />")},
        {13, QString()},
        {u'"', QStringLiteral("&quot;")},
        {u'\'', QStringLiteral("&rsquo;")},
        {u'<', QStringLiteral("&lt;")},
        {u'>', QStringLiteral("&gt;")},
        {u'~', QStringLiteral("&#126;")},
        {174, QStringLiteral("&reg;")},
        {177, QStringLiteral("&plusmn;")},
        {u'&', QStringLiteral("&")},
        {0xE9, QString(QChar(0xE9))},
        {169, QString(QChar(169))},
        {0, QString(QChar(0))},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(HtmlEntityOfChar(QChar(g.teken)), g.verwacht) << int(g.teken);
}

TEST(HexColorText, WritesRedGreenBlueAndIgnoresTheTopByte)
{
    // The lowest byte is red: 0x0080FF holds FF for red, 80 for green and 00 for blue, so the
    // order is reversed in the text.
    EXPECT_EQ(HexColorText(0x0080FF), QStringLiteral("#FF8000"));
    EXPECT_EQ(HexColorText(0x030201), QStringLiteral("#010203"));
    EXPECT_EQ(HexColorText(0x80000005), QStringLiteral("#050000"));  // a system colour is not resolved
    EXPECT_EQ(HexColorText(0), QStringLiteral("#000000"));
    EXPECT_EQ(HexColorText(0xFFFFFFFF), QStringLiteral("#FFFFFF"));
    // 7798844 is 0x77003C, so red is 3C, green 00 and blue 77.
    EXPECT_EQ(HexColorText(7798844), QStringLiteral("#3C0077"));
}

TEST(FitInBox, KeepsItsExactTruncations)
{
    // A negative size gives the whole box, and a size that already fits is not enlarged. Otherwise
    // the side that exceeds the box most sets the scale: 200 x 100 in 100 x 100 becomes 100 x 50.
    const struct {
        int b, h, boxB, boxH, verwachtB, verwachtH;
    } gevallen[] = {
        {-1, 50, 120, 80, 120, 80},
        {50, -1, 120, 80, 120, 80},
        {50, 40, 120, 80, 50, 40},
        {120, 80, 120, 80, 120, 80},
        {200, 100, 100, 100, 100, 50},
        {100, 300, 150, 150, 50, 150},
        {57, 34, 50, 50, 50, 30},   // plain proportional scaling would give 29
        {8, 100, 50, 50, 3, 50},
        {622, 622, 10, 10, 9, 10},  // single-precision ratio loses the last pixel
    };
    for (const auto& g : gevallen) {
        // -7 is never a valid result, so an output that the function fails to set shows up.
        int b = -7, h = -7;
        FitInBox(g.b, g.h, g.boxB, g.boxH, b, h);
        EXPECT_EQ(b, g.verwachtB) << g.b << "x" << g.h << " in " << g.boxB << "x" << g.boxH;
        EXPECT_EQ(h, g.verwachtH) << g.b << "x" << g.h << " in " << g.boxB << "x" << g.boxH;
    }
}

TEST(FitInBox, NeverExceedsTheBoxAndSurvivesDegenerateSizes)
{
    // Zero, negative and very large sizes; with INT_MAX on both sides a product in int would
    // overflow. Only the limits are checked here, not the exact results.
    const struct {
        int b, h, boxB, boxH;
    } gevallen[] = {
        {0, 100, 50, 50},  {100, 0, 50, 50},   {100, 100, 0, 50},   {100, 100, 50, 0},
        {100, 100, 0, 0},  {100, 100, -5, 50}, {INT_MAX, 1, 10, INT_MAX}, {1, INT_MAX, INT_MAX, 10},
        {INT_MAX, INT_MAX, 1, 1}, {3000, 2000, 640, 480}, {1, 1000000, 7, 3},
    };
    for (const auto& g : gevallen) {
        int b = -7, h = -7;
        FitInBox(g.b, g.h, g.boxB, g.boxH, b, h);
        EXPECT_GE(b, 0) << g.b << "x" << g.h << " in " << g.boxB << "x" << g.boxH;
        EXPECT_GE(h, 0) << g.b << "x" << g.h << " in " << g.boxB << "x" << g.boxH;
        // A box side below zero counts as 0, so for the box of -5 wide the width must be exactly
        // 0.
        EXPECT_LE(b, std::max(g.boxB, 0)) << g.b << "x" << g.h << " in " << g.boxB << "x" << g.boxH;
        EXPECT_LE(h, std::max(g.boxH, 0)) << g.b << "x" << g.h << " in " << g.boxB << "x" << g.boxH;
    }
}
