#include "platform/NsWindows1252.h"

#include <gtest/gtest.h>

#include <QSet>

TEST(NsWindows1252, AlleBytesHeenEnTerug)
{
    QByteArray alle;
    for (int b = 0; b < 256; ++b)
        alle.append(static_cast<char>(b));
    const QString tekst = NsWindows1252::naarUtf16(alle);
    ASSERT_EQ(tekst.size(), 256);
    EXPECT_EQ(QSet<QChar>(tekst.begin(), tekst.end()).size(), 256);   // no two bytes share a character
    bool verlies = true;
    EXPECT_EQ(NsWindows1252::vanUtf16(tekst, &verlies), alle);
    EXPECT_FALSE(verlies);
    EXPECT_TRUE(NsWindows1252::kanAlles(tekst));
}

TEST(NsWindows1252, TekensVanDeCodepagina)
{
    const struct {
        uint8_t byte;
        char16_t teken;
    } gevallen[] = {
        {0x41, u'A'}, {0x80, 0x20AC}, {0x8A, 0x0160}, {0x92, 0x2019}, {0x9F, 0x0178},
        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
        {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const auto& g : gevallen) {
        const char byte = static_cast<char>(g.byte);
        EXPECT_EQ(NsWindows1252::naarUtf16(QByteArrayView(&byte, 1)), QString(QChar(g.teken))) << int(g.byte);
        EXPECT_EQ(NsWindows1252::vanUtf16(QString(QChar(g.teken))), QByteArray(1, byte)) << int(g.byte);
    }
}

TEST(NsWindows1252, OnbekendeTekensWordenVraagteken)
{
    // U+0100 and U+0080 are not in the code page (0x80 is the euro sign); an emoji is one
    // character of two code units and gives one question mark.
    const QString tekst = QStringLiteral("a\u20AC\u0100\u0080") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("b");
    bool verlies = false;
    EXPECT_EQ(NsWindows1252::vanUtf16(tekst, &verlies), QByteArray("a\x80???b"));
    EXPECT_TRUE(verlies);
    EXPECT_FALSE(NsWindows1252::kanAlles(tekst));
    // A lone surrogate is a character of its own.
    EXPECT_EQ(NsWindows1252::vanUtf16(QString(QChar(0xD800)) + QLatin1Char('x')), QByteArray("?x"));
}
