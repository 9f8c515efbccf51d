/*
 * Writes byte sequences to a temporary folder and checks which encoding and text come back.
 * BepaalTekstcodering gives the encoding alone; LeesTekstbestand returns the text and reports
 * length and encoding through two reference arguments, which the tests preset to see whether they
 * are written. Failures show in two ways: a missing or locked file gives a null text, while a
 * failed read, an oversized file or UTF-32 raises an exception whose message foutVan returns.
 * Utf8Automaat is also tested directly, without a file.
 */
#include "util/Tekstbestand.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/NsWindows1252.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

class TekstbestandTest : public ::testing::Test {
protected:
    // WriteOnly truncates, so a second call with the same name replaces the earlier content, as
    // the loops over cases need. The local QFile closes on return, so the bytes are written and
    // the file is free before the caller opens it.
    QString maak(const QByteArray& bytes, const char* naam = "tekst.txt")
    {
        const QString pad = m_map.filePath(QString::fromUtf8(naam));
        QFile bestand(pad);
        EXPECT_TRUE(bestand.open(QIODevice::WriteOnly));
        EXPECT_EQ(bestand.write(bytes), bytes.size());
        return pad;
    }

    // GoogleTest builds a new fixture for each test, so no test sees another's files; the folder
    // is deleted with the fixture.
    QTemporaryDir m_map;
};

// The message of what the reader raises, or "" when it raised nothing.
QString foutVan(const QString& pad)
{
    uint32_t lengte = 0;
    TekstCodering codering = TekstCodering::Onleesbaar;
    try {
        LeesTekstbestand(pad, lengte, codering);
    } catch (const std::runtime_error& fout) {
        return QString::fromUtf8(fout.what());
    }
    return {};
}

}

TEST_F(TekstbestandTest, CoderingEnTekst)
{
    // Files under four bytes give Ansi, even when they hold a whole mark. Without a mark, valid
    // UTF-8 gives Utf8ZonderBom, and one invalid sequence turns the whole file into Ansi; a
    // sequence merely cut off at the end still passes and decodes to U+FFFD. U+FEFF after the
    // leading mark comes back as U+2060. Bytes containing zeros need an explicit length, because
    // QByteArray otherwise stops at the first zero.
    const struct {
        const char* naam;
        QByteArray bytes;
        TekstCodering codering;
        QString tekst;      // null: the reader gives no text
    } gevallen[] = {
        {"leeg", "", TekstCodering::Ansi, QString()},
        {"alleen UTF-8-markering", "\xEF\xBB\xBF", TekstCodering::Ansi, u"\u00EF\u00BB\u00BF"_qs},
        {"alleen UTF-16-markering", "\xFF\xFE", TekstCodering::Ansi, u"\u00FF\u00FE"_qs},
        {"drie bytes", "\xFF\xFE" "A", TekstCodering::Ansi, u"\u00FF\u00FE" "A"_qs},
        {"ASCII", "abcd", TekstCodering::Utf8ZonderBom, u"abcd"_qs},
        {"UTF-8 met markering", "\xEF\xBB\xBFh\xC3\xA9", TekstCodering::Utf8MetBom, u"h\u00E9"_qs},
        {"UTF-8 zonder markering", "Andr\xC3\xA9", TekstCodering::Utf8ZonderBom, u"Andr\u00E9"_qs},
        {"UTF-8 afgebroken aan het eind", "abc\xC3", TekstCodering::Utf8ZonderBom, u"abc\uFFFD"_qs},
        {"8-bit", "caf\xE9 \x80", TekstCodering::Ansi, u"caf\u00E9 \u20AC"_qs},
        {"te lange vorm", "\xC0\xAFxx", TekstCodering::Ansi, u"\u00C0\u00AFxx"_qs},
        {"surrogaat in UTF-8", "\xED\xA0\x80x", TekstCodering::Ansi, u"\u00ED\u00A0\u20ACx"_qs},
        {"boven U+10FFFF", "\xF4\x90\x80\x80", TekstCodering::Ansi, u"\u00F4\u0090\u20AC\u20AC"_qs},
        {"vier bytes UTF-8", "\xF0\x9F\x98\x80", TekstCodering::Utf8ZonderBom, QString::fromUtf8("\xF0\x9F\x98\x80")},
        {"UTF-16LE", QByteArray("\xFF\xFE" "A\x00" "B\x00", 6), TekstCodering::Utf16LittleEndian, u"AB"_qs},
        {"UTF-16LE oneven", QByteArray("\xFF\xFE" "A\x00" "B", 5), TekstCodering::Utf16LittleEndian, u"A"_qs},
        {"UTF-16BE", QByteArray("\xFE\xFF\x00" "A\x20\xAC", 6), TekstCodering::Utf16BigEndian, u"A\u20AC"_qs},
        {"UTF-16LE met nul", QByteArray("\xFF\xFE" "A\x00\x00\x00", 6), TekstCodering::Utf16LittleEndian, QString(u"A"_qs + QChar(0))},
        {"tweede markering UTF-8", "ab\xEF\xBB\xBF" "cd", TekstCodering::Utf8ZonderBom, u"ab\u2060cd"_qs},
        {"tweede markering UTF-16LE", QByteArray("\xFF\xFE" "A\x00\xFF\xFE", 6), TekstCodering::Utf16LittleEndian, u"A\u2060"_qs},
        {"tweede markering UTF-16BE", QByteArray("\xFE\xFF\xFE\xFF", 4), TekstCodering::Utf16BigEndian, u"\u2060"_qs},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const QString pad = maak(g.bytes);
        EXPECT_EQ(BepaalTekstcodering(pad), g.codering);
        // No case expects 99, so the empty file passes only if the reader really sets the length
        // to 0.
        uint32_t lengte = 99;
        TekstCodering codering = TekstCodering::Onleesbaar;
        const QString tekst = LeesTekstbestand(pad, lengte, codering);
        EXPECT_EQ(codering, g.codering);
        // QString treats null and empty as equal, so the comparison below could not tell them
        // apart.
        EXPECT_EQ(tekst.isNull(), g.tekst.isNull());
        EXPECT_EQ(tekst, g.tekst);
        // The length counts UTF-16 code units, not bytes. In the odd UTF-16LE case, five bytes
        // give 1: two for the mark, two for the A, and the lone last byte is dropped.
        EXPECT_EQ(lengte, static_cast<uint32_t>(g.tekst.size()));
    }
}

TEST_F(TekstbestandTest, Utf32WordtGeweigerd)
{
    // Also UTF-16 whose first character is U+0000 starts FF FE 00 00.
    const QString le = maak(QByteArray("\xFF\xFE\x00\x00" "A\x00", 6), "le.txt");
    const QString be = maak(QByteArray("\x00\x00\xFE\xFF\x00\x00\x00" "A", 8), "be.txt");
    // Detection still names the UTF-32 variant; only reading the text is refused.
    EXPECT_EQ(BepaalTekstcodering(le), TekstCodering::Utf32LittleEndian);
    EXPECT_EQ(BepaalTekstcodering(be), TekstCodering::Utf32BigEndian);
    EXPECT_EQ(foutVan(le), "Kestrum kan geen UTF32-bestanden lezen");
    EXPECT_EQ(foutVan(be), "Kestrum kan geen UTF32-bestanden lezen");
}

TEST_F(TekstbestandTest, OntbrekendOfBezetBestand)
{
    // Values a reader would not leave by chance: the checks after the two failed reads show that
    // neither argument is touched when there is no file.
    uint32_t lengte = 7;
    TekstCodering codering = TekstCodering::Utf8MetBom;
    EXPECT_TRUE(LeesTekstbestand(m_map.filePath("weg.txt"), lengte, codering).isNull());
    EXPECT_TRUE(LeesTekstbestand(m_map.path(), lengte, codering).isNull());    // a folder is no file
    EXPECT_EQ(lengte, 7u);
    EXPECT_EQ(codering, TekstCodering::Utf8MetBom);
    EXPECT_EQ(BepaalTekstcodering(m_map.filePath("weg.txt")), TekstCodering::Onleesbaar);

    // Read by someone else at the same time (another report on the same template): both read.
    const QString pad = maak("abcdef");
    const int lezer = Bestandsdiensten().open(pad, Openmodus::LezenDeelLezen);
    ASSERT_GE(lezer, 0);
    EXPECT_EQ(BepaalTekstcodering(pad), TekstCodering::Utf8ZonderBom);
    EXPECT_EQ(LeesTekstbestand(pad, lengte, codering), u"abcdef");
    // This handle must be gone before the open without sharing below, which would otherwise fail.
    Bestandsdiensten().sluit(lezer);

    // Held by someone who lets nobody else open it: no text, and no error.
    const int alleen = Bestandsdiensten().open(pad, Openmodus::LezenNietDelen);
    ASSERT_GE(alleen, 0);
    EXPECT_EQ(BepaalTekstcodering(pad), TekstCodering::Onleesbaar);
    EXPECT_TRUE(LeesTekstbestand(pad, lengte, codering).isNull());
    // Unlike with a missing file, the encoding is overwritten here: it was Utf8ZonderBom after the
    // successful read above.
    EXPECT_EQ(codering, TekstCodering::Onleesbaar);
    Bestandsdiensten().sluit(alleen);
    EXPECT_EQ(LeesTekstbestand(pad, lengte, codering), u"abcdef");
}

TEST_F(TekstbestandTest, Leesfouten)
{
    // Each case picks the step that fails and the number passed along with it. Plain ASCII goes
    // through the UTF-8 test, while the FF FE mark leads to the UTF-16 text, so both routes meet a
    // failing read and a failing size request.
    const struct {
        const char* naam;
        QByteArray bytes;
        FoutBestandsdiensten::Stap stap;
        int n;
    } gevallen[] = {
        {"UTF-8-test", "abcdef", FoutBestandsdiensten::Stap::Lees, 2},
        {"grootte voor de UTF-8-test", "abcdef", FoutBestandsdiensten::Stap::Grootte, 1},
        {"tekst", QByteArray("\xFF\xFE" "A\x00" "B\x00", 6), FoutBestandsdiensten::Stap::Lees, 2},
        {"grootte voor de tekst", QByteArray("\xFF\xFE" "A\x00" "B\x00", 6), FoutBestandsdiensten::Stap::Grootte, 1},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const QString pad = maak(g.bytes);
        FoutBestandsdiensten fouten;
        // Declared after fouten and so destroyed before it: the replacement never outlives the
        // object it refers to. Both are new for each case, so no fault carries over.
        TijdelijkeBestandsdiensten actief(fouten);
        fouten.faalBij(g.stap, g.n);
        EXPECT_EQ(foutVan(pad), "Fout tijdens inlezen bestand " + pad);
        // Every handle was closed on the way out: an open without sharing succeeds again.
        const int handle = Bestandsdiensten().open(pad, Openmodus::LezenNietDelen);
        EXPECT_GE(handle, 0);
        Bestandsdiensten().sluit(handle);
    }
}

TEST_F(TekstbestandTest, TeGrootBestand)
{
    const QString pad = maak(QByteArray("\xFF\xFE" "A\x00", 4));
    // The resize keeps the first four bytes, so the mark stays. Even without its two bytes, the
    // size is still one past the maximum.
    ASSERT_TRUE(QFile::resize(pad, static_cast<qint64>(MaximaleTekstbestandsgrootte) + 3));   // sparse
    EXPECT_EQ(foutVan(pad), "Bestand " + pad + " is te groot om in te kunnen lezen.");
}

TEST_F(TekstbestandTest, Utf8TestOverDeGrensVanEenLeesblok)
{
    // The two bytes of é lie on either side of the first mebibyte.
    QByteArray bytes(1024 * 1024 - 1, 'a');
    bytes += "\xC3\xA9";
    const QString pad = maak(bytes);
    EXPECT_EQ(BepaalTekstcodering(pad), TekstCodering::Utf8ZonderBom);
    // Now C3 is followed by x, which is invalid. The result turns to Ansi only if the state after
    // C3 is carried into the next block.
    bytes[bytes.size() - 1] = 'x';
    EXPECT_EQ(BepaalTekstcodering(maak(bytes)), TekstCodering::Ansi);
}

TEST(Utf8Automaat, Toestanden)
{
    const struct {
        QByteArray bytes;
        // State 0 means between characters and 1 invalid, which later bytes cannot undo. State 2
        // waits for one continuation byte and 3 for two. States 4, 5, 6 and 8 follow E0, ED, F0
        // and F4, whose second byte has a narrower range: E0 9F fails where E0 A0 80 passes. State
        // 7 follows F1.
        int toestand;
    } gevallen[] = {
        {"", 0}, {"abc", 0}, {"\xC3\xA9", 0}, {"\xC3", 2}, {"\xE2\x82\xAC", 0}, {"\xE2\x82", 2},
        {"\xE2", 3}, {"\xE0", 4}, {"\xE0\xA0\x80", 0}, {"\xE0\x9F", 1}, {"\xED", 5}, {"\xED\x9F\xBF", 0},
        {"\xED\xA0", 1}, {"\xF0", 6}, {"\xF0\x90\x80\x80", 0}, {"\xF0\x8F", 1}, {"\xF1", 7}, {"\xF3\xBF\xBF\xBF", 0},
        {"\xF4", 8}, {"\xF4\x8F\xBF\xBF", 0}, {"\xF4\x90", 1}, {"\x80", 1}, {"\xBF", 1}, {"\xC0", 1}, {"\xC1", 1},
        {"\xF5", 1}, {"\xFF", 1}, {"\xC3\x41", 1}, {"\x80\xC3\xA9", 1},
    };
    for (const auto& g : gevallen) {
        int toestand = 0;
        // The state is both returned and written back through the argument, so both are checked.
        EXPECT_EQ(Utf8Automaat(toestand, g.bytes), g.toestand) << g.bytes.toHex().toStdString();
        EXPECT_EQ(toestand, g.toestand);
    }
    // A sequence split over two calls goes on from the state reached.
    int toestand = 0;
    // F0 9F leaves two bytes to come; 98 80 in the next call completes the character and z keeps
    // the state at 0.
    Utf8Automaat(toestand, "a\xF0\x9F");
    EXPECT_EQ(Utf8Automaat(toestand, "\x98\x80z"), 0);
    static_assert(WisselBytes16(0x0041) == 0x4100);
}

TEST_F(TekstbestandTest, GrootBestandInDelenGelijkAanHeleBestand)
{
    // Over 8 MiB, so that the test and the decoding run in parts side by side; characters of
    // one to four bytes and marks stand close together, so that every part's edge falls in
    // or beside one.
    QByteArray patroon = QByteArray("a\xC3\xA9" "b\xE2\x82\xAC" "\xF0\x9F\x98\x80" "c\xEF\xBB\xBF" "\r\n");
    QByteArray groot;
    while (groot.size() < 9 * 1024 * 1024 + 7)
        groot += patroon;
    // The reference result: one decoding of the whole, with later marks replaced as the reader
    // does. The text starts with a letter, so fromUtf8 has no leading mark to drop.
    const auto heel = [](QByteArrayView bytes) {
        return QString::fromUtf8(bytes).replace(QChar(0xFEFF), QChar(0x2060));
    };
    // Subtracting the remainder moves the insertion point back to the start of a pattern, so the
    // 0x80 lands between two whole characters and not inside one.
    const qsizetype midden = groot.size() / 2;
    const struct {
        const char* naam;
        QByteArray bytes;
        TekstCodering codering;
        QString tekst;
    } gevallen[] = {
        {"geldig", groot, TekstCodering::Utf8ZonderBom, heel(groot)},
        {"met markering", "\xEF\xBB\xBF" + groot, TekstCodering::Utf8MetBom, heel(groot)},
        {"afgebroken aan het eind", groot + "\xF0\x9F", TekstCodering::Utf8ZonderBom, heel(groot + "\xF0\x9F")},
        {"losse vervolgbyte in het midden", QByteArray(groot).insert(midden - midden % patroon.size(), '\x80'),
         TekstCodering::Ansi, QString()},
        {"ongeldig vlak voor het eind", groot + "\xC3" "a", TekstCodering::Ansi, QString()},
        {"ongeldig aan het begin", "\xFF" + groot, TekstCodering::Ansi, QString()},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        uint32_t lengte = 0;
        TekstCodering codering = TekstCodering::Onleesbaar;
        const QString tekst = LeesTekstbestand(maak(g.bytes), lengte, codering);
        EXPECT_EQ(codering, g.codering);
        // Ansi cases leave their text empty in the table; the expected text is the Windows-1252
        // decoding of all their bytes.
        const QString verwacht = g.codering == TekstCodering::Ansi ? NsWindows1252::naarUtf16(g.bytes) : g.tekst;
        EXPECT_EQ(lengte, uint32_t(verwacht.size()));
        // A plain truth check keeps a mismatch from printing millions of characters.
        EXPECT_TRUE(tekst == verwacht);
    }
}
