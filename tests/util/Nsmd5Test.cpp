/*
 * Checks the MD5 functions against fixed digests and against Qt's own implementation. HexDigest
 * hashes bytes in one call, HexDigestOfText first converts the text to a code page, and Init,
 * Update and Final work on a context that takes a message in pieces. The lengths and piece sizes
 * are chosen around the 64-byte block, where buffering and padding change course.
 */
#include "util/Nsmd5.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

namespace {

// Computes the expected digest with Qt in the same lowercase hexadecimal form that HexDigest
// returns.
QString referentie(QByteArrayView bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

}

TEST(Nsmd5, GivesTheDigestsOfTheReferenceSuite)
{
    // The input of 62 characters fits one block but its padding needs a second; the one of 80
    // characters fills a block and leaves 16 bytes.
    const struct {
        const char* invoer;
        const char* digest;
    } gevallen[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(Nsmd5::HexDigest(g.invoer), QString::fromLatin1(g.digest)) << g.invoer;
}

TEST(Nsmd5, HashesEveryLengthAroundTheBlockAndPaddingEdges)
{
    // All 256 byte values, so bytes above 127 are hashed as they are.
    QByteArray bytes;
    for (int i = 0; i < 300; ++i)
        bytes += char(1 + (i * 37) % 255);
    bytes += char(0x80);
    bytes += char(0xFF);
    // Padding needs one marker byte and eight length bytes, so 55 bytes still fit one block of 64
    // and 56 need another. 119 and 120 are the same edge one block later, and 302 is the whole
    // array.
    for (const qsizetype lengte : {1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 302}) {
        const QByteArrayView stuk = QByteArrayView(bytes).first(lengte);
        const QString digest = Nsmd5::HexDigest(stuk);
        EXPECT_EQ(digest, referentie(stuk)) << lengte;
        EXPECT_EQ(digest.size(), 32);
    }
}

TEST(Nsmd5, StopsAtTheFirstZeroByte)
{
    // The explicit length keeps the bytes after the zero in the array; without it QByteArray
    // itself would stop there.
    EXPECT_EQ(Nsmd5::HexDigest(QByteArray("abc\0def", 7)), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(Nsmd5::HexDigest(QByteArray("\0abc", 4)), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
}

TEST(Nsmd5, UpdateInPiecesEqualsOneUpdateAndFinalStartsTheContextOver)
{
    QByteArray bytes(1000, 'x');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());

    Nsmd5::Context context;
    Nsmd5::Init(context);
    std::size_t gedaan = 0;
    // The pieces cover an empty update, a block filled exactly by 1 + 62 + 1, a whole block at
    // once, and pieces that start or end inside a block. Together they are 1000 bytes.
    for (const std::size_t stuk : {0u, 1u, 62u, 1u, 64u, 200u, 3u, 669u}) {
        Nsmd5::Update(context, data + gedaan, stuk);
        gedaan += stuk;
    }
    ASSERT_EQ(gedaan, std::size_t(bytes.size()));
    std::array<uint8_t, 16> digest{};
    Nsmd5::Final(digest, context);

    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(digest.data()), 16),
              QCryptographicHash::hash(bytes, QCryptographicHash::Md5));
    // Nothing of the first message is left in the context.
    Nsmd5::Update(context, reinterpret_cast<const uint8_t*>("abc"), 3);
    Nsmd5::Final(digest, context);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(digest.data()), 16).toHex(),
              QByteArray("900150983cd24fb0d6963f7d28e17f72"));
}

TEST(Nsmd5, HashesATextInTheWindowsCodePage)
{
    // é is 0xE9 and € is 0x80 in Windows-1252; Ω has no place there and becomes '?'.
    EXPECT_EQ(Nsmd5::HexDigestOfText(u"abc"), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    // The expected literal is split because a hexadecimal escape takes every hex digit that
    // follows, so the 5 would become part of it.
    EXPECT_EQ(Nsmd5::HexDigestOfText(u"Caf\u00e9 \u20ac5"), referentie("Caf\xe9 \x80" "5"));
    EXPECT_EQ(Nsmd5::HexDigestOfText(u"\u03a9"), referentie("?"));
    EXPECT_EQ(Nsmd5::HexDigestOfText(u""), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
}
