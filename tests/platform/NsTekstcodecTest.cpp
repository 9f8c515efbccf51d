/*
 * Checks the conversions between QString and UTF-8 or UTF-16 bytes in both directions, with byte
 * order marks, malformed bytes and an odd length.
 */
#include "platform/NsTekstcodec.h"

#include <gtest/gtest.h>

TEST(NsTekstcodec, Utf8HoudtMarkeringEnVervangtOngeldig)
{
    bool geldig = false;
    EXPECT_EQ(NsTekstcodec::vanUtf8("\xEF\xBB\xBFh\xC3\xA9", &geldig), u"\uFEFFh\u00E9");
    EXPECT_TRUE(geldig);
    EXPECT_EQ(NsTekstcodec::vanUtf8("a\xFF" "b", &geldig), u"a\uFFFDb");
    EXPECT_FALSE(geldig);
    EXPECT_EQ(NsTekstcodec::naarUtf8(u"\u00E9"), QByteArray("\xC3\xA9"));
    EXPECT_EQ(NsTekstcodec::naarUtf8(u"\u00E9", true), QByteArray("\xEF\xBB\xBF\xC3\xA9"));
}

TEST(NsTekstcodec, Utf16BeideVolgordes)
{
    const QString tekst = QStringLiteral("A\u20AC");
    // The length is given because the bytes hold a zero, at which a plain C string would end.
    EXPECT_EQ(NsTekstcodec::naarUtf16LE(tekst), QByteArray("A\x00\xAC\x20", 4));
    EXPECT_EQ(NsTekstcodec::naarUtf16LE(tekst, true), QByteArray("\xFF\xFE" "A\x00\xAC\x20", 6));
    EXPECT_EQ(NsTekstcodec::naarUtf16BE(tekst, true), QByteArray("\xFE\xFF\x00" "A\x20\xAC", 6));
    // The fifth byte is half a code unit and is dropped.
    EXPECT_EQ(NsTekstcodec::vanUtf16LE(QByteArray("\xFF\xFE" "A\x00" "B", 5)), u"\uFEFFA");
    EXPECT_EQ(NsTekstcodec::vanUtf16BE(QByteArray("\x00" "A\x20\xAC", 4)), tekst);
}
