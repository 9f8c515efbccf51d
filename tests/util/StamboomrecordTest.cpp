#include "util/Stamboomrecord.h"

#include <gtest/gtest.h>

#include <QByteArray>

TEST(Stamboomrecord, WrittenAndReadBackByteForByte)
{
    Stamboomrecord record;
    record.versiestempel = Stamboomrecord::HuidigVersiestempel;
    record.gereserveerd = 0x01020304u;
    record.stamboomId = GuidNaarWindowsBytes(QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}")));
    record.zetTestversie(true);
    record.zetRcVersie(true);
    record.zetTestversie(false);
    record.programmaversie = 11000300;
    record.aantalPersonen = 0x00ABCDEFu;

    const auto bytes = record.naarBytes();
    const QByteArray verwacht = QByteArray::fromHex("00f1e4b7"
                                                    "04030201"
                                                    "33221100554477668899aabbccddeeff"
                                                    "02000000"
                                                    "ecd9a700"
                                                    "efcdab00");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size()).toHex(), verwacht.toHex());

    const Stamboomrecord terug = Stamboomrecord::uitBytes(bytes);
    EXPECT_EQ(terug.naarBytes(), bytes);
    EXPECT_FALSE(terug.testversie());
    EXPECT_TRUE(terug.rcVersie());
    EXPECT_EQ(terug.programmaversie, 11000300u);
    EXPECT_EQ(GuidUitWindowsBytes(terug.stamboomId), QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}")));
}

TEST(Stamboomrecord, UnknownFlagBitsAreKept)
{
    std::array<uint8_t, Stamboomrecord::Grootte> bytes{};
    bytes[24] = 0x05;   // test build plus a bit of a later program
    Stamboomrecord record = Stamboomrecord::uitBytes(bytes);
    EXPECT_TRUE(record.testversie());
    record.zetTestversie(false);
    EXPECT_EQ(record.naarBytes()[24], 0x04);
}

TEST(Stamboomrecord, KopInitKeepsTheTreeId)
{
    Stamboomrecord record;
    record.versiestempel = 1;
    record.gereserveerd = 2;
    record.vlaggen = 3;
    record.programmaversie = 4;
    record.aantalPersonen = 5;
    record.stamboomId = NieuweStamboomId();
    const auto id = record.stamboomId;
    StamboomKopInit(record);
    const auto bytes = record.naarBytes();
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.begin() + 8, [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(bytes.begin() + 24, bytes.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(record.stamboomId, id);
}

TEST(Stamboomrecord, NewTreeIdsAreRandomGuids)
{
    const auto a = NieuweStamboomId();
    const auto b = NieuweStamboomId();
    EXPECT_NE(a, b);
    const QUuid guid = GuidUitWindowsBytes(a);
    EXPECT_EQ(guid.version(), QUuid::Random);
    EXPECT_EQ(GuidNaarWindowsBytes(guid), a);
}
