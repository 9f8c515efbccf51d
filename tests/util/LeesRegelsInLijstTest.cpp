/*
 * Checks a reader that appends the lines of a file to a list the caller owns. The table covers
 * line ends, zero characters and encodings, with and without a byte order mark; the other tests
 * show that existing entries stay when files are added, absent or unreadable.
 */
#include "util/LeesRegelsInLijst.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

class LeesRegelsInLijstTest : public ::testing::Test {
protected:
    QString maak(const QByteArray& bytes, const char* naam = "regels.txt")
    {
        const QString pad = m_map.filePath(QString::fromUtf8(naam));
        QFile bestand(pad);
        EXPECT_TRUE(bestand.open(QIODevice::WriteOnly));
        EXPECT_EQ(bestand.write(bytes), bytes.size());
        return pad;
    }

    QTemporaryDir m_map;
};

}

TEST_F(LeesRegelsInLijstTest, Regels)
{
    // A final line feed adds no empty line, and a carriage return stays part of its line. Arrays
    // with a zero byte need an explicit length, since a plain literal would stop there. Without a
    // byte order mark the byte E9 is still read as é.
    const struct {
        QByteArray bytes;
        QStringList regels;
    } gevallen[] = {
        {"a\n\nb", {u"a"_qs, u""_qs, u"b"_qs}},
        {"a\nb\n", {u"a"_qs, u"b"_qs}},
        {"a\r\nb\r\n", {u"a\r"_qs, u"b\r"_qs}},
        {"\n", {u""_qs}},
        {"\n\n", {u""_qs, u""_qs}},
        {"zonder einde", {u"zonder einde"_qs}},
        {QByteArray("x\0y\nz", 5), {u"x"_qs, u"z"_qs}},        // a line ends at its first U+0000
        {"", {}},
        {QByteArray("\xFF\xFE" "a\x00\n\x00" "b\x00", 8), {u"a"_qs, u"b"_qs}},
        {"\xEF\xBB\xBF" "\xC3\xA9\n\xE2\x82\xAC", {u"\u00E9"_qs, u"\u20AC"_qs}},
        {"caf\xE9\n", {u"caf\u00E9"_qs}},
    };
    for (const auto& g : gevallen) {
        QStringList lijst;
        LeesRegelsInLijst(maak(g.bytes), lijst);
        EXPECT_EQ(lijst, g.regels) << g.bytes.toHex().toStdString();
    }
}

TEST_F(LeesRegelsInLijstTest, TweeBestandenAchterElkaar)
{
    QStringList lijst{u"al"_qs};
    LeesRegelsInLijst(maak("een\ntwee\n", "1.txt"), lijst);
    LeesRegelsInLijst(maak("drie", "2.txt"), lijst);
    // An absent file adds nothing and does not throw.
    LeesRegelsInLijst(m_map.filePath("ontbreekt.txt"), lijst);
    EXPECT_EQ(lijst, QStringList({u"al"_qs, u"een"_qs, u"twee"_qs, u"drie"_qs}));
}

TEST_F(LeesRegelsInLijstTest, FoutVanDeLezerVoorDeEersteRegel)
{
    QStringList lijst{u"al"_qs};
    // FF FE 00 00 is the UTF-32 mark, which begins like the UTF-16 one used above, so the longer
    // mark has to be recognised to end in this exception.
    EXPECT_THROW(LeesRegelsInLijst(maak(QByteArray("\xFF\xFE\x00\x00" "a\x00\x00\x00", 8)), lijst), std::runtime_error);
    // The exception comes before the first line is appended, so the caller's list is unchanged.
    EXPECT_EQ(lijst, QStringList({u"al"_qs}));
}
