/*
 * Checks a version value of four numbers (main, sub, release candidate, test): its conversions to
 * and from text and one packed number, its comparisons, and the ways it is read from files. The
 * first tests build versions directly; the fixture tests write small files into a temporary folder
 * and hand the path to the constructor, which reads a tree file, a plug-in description or a file
 * date by the kind of file. In these cases status 0 goes with a version that was determined and 2
 * with one that was not.
 */
#include "util/ClsProgrammaVersie.h"
#include "util/Stamboomrecord.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// The four-number constructor leaves testOrdening set, which the Ordering cases rely on, so a
// version without the mark needs this extra step.
ClsProgrammaVersie zonderOrdening(uint32_t h, uint32_t s, uint32_t rc, uint32_t t)
{
    ClsProgrammaVersie v(h, s, rc, t);
    v.testOrdening = false;
    return v;
}

QString vierGetallen(const ClsProgrammaVersie& v)
{
    return QStringLiteral("%1.%2.%3.%4").arg(v.hoofdnummer).arg(v.subnummer).arg(v.rcNummer).arg(v.testNummer);
}

} // namespace

TEST(ClsProgrammaVersie, TextForms)
{
    struct Geval {
        ClsProgrammaVersie versie;
        const char* lang;
        const char* kort;
        uint32_t getal;
    };
    const Geval gevallen[] = {
        {{11, 0, 0, 0}, "11.0", "11", 11000000},
        {{11, 2, 0, 0}, "11.2", "11.2", 11020000},
        {{11, 0, 3, 0}, "11.0 RC 3", "11.0.3", 11000300},
        {{11, 0, 3, 7}, "11.0 RC 3", "11.0.3.7", 11000307},
        {{11, 0, 0, 1}, "11.0.0.1 (Beta)", "11.0.0.1", 11000001},
        {{2, 5, 0, 1}, "2.5", "2.5.0.1", 2501},
        {{3, 0, 1, 0}, "3.0 RC 1", "3.0.1", 3010},
        {{3, 0, 2, 0}, "3.0 RC 2", "3.0.2", 3000200},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(vierGetallen(g.versie).toStdString());
        // The argument is the text for an undetermined version, so the dash must not turn up for
        // any of these.
        EXPECT_EQ(g.versie.alsTekst(QStringLiteral("-")), QString::fromLatin1(g.lang));
        EXPECT_EQ(g.versie.alsKorteTekst(), QString::fromLatin1(g.kort));
        EXPECT_EQ(g.versie.alsGetal(), g.getal);
        ClsProgrammaVersie terug;
        // The way back has to tell the two packings apart by size alone, so this round trip breaks
        // if either direction moves its limit.
        terug.uitGetal(g.getal);
        EXPECT_TRUE(terug.gelijk(g.versie));
    }
    // A test build shows as such only with the test mark.
    EXPECT_EQ(zonderOrdening(11, 0, 0, 1).alsTekst(QStringLiteral("-")), u"11.0");
    EXPECT_EQ(ClsProgrammaVersie(11, 0, 1, 0).alsKorteTekst(), u"11.0.1");
    EXPECT_EQ(ClsProgrammaVersie(11, 0, 0, 2).alsKorteTekst(), u"11.0.0.2");
}

TEST(ClsProgrammaVersie, Ordering)
{
    struct Geval {
        ClsProgrammaVersie a;
        ClsProgrammaVersie b;
        // Only the sign counts: 1 for above, 0 for equal, -1 for below. All six checks in the loop
        // derive from it.
        int verwacht;   // a compared with b
    };
    const Geval gevallen[] = {
        // A final build ranks above its test builds when either side asks for it.
        {{11, 0, 0, 0}, {11, 0, 0, 5}, 1},
        {zonderOrdening(11, 0, 0, 0), {11, 0, 0, 5}, 1},
        {{11, 0, 0, 0}, zonderOrdening(11, 0, 0, 5), 1},
        {zonderOrdening(11, 0, 0, 0), zonderOrdening(11, 0, 0, 5), -1},
        // Both test builds: the number decides.
        {{11, 0, 0, 3}, {11, 0, 0, 5}, -1},
        // The release-candidate number is compared before the test number.
        {{11, 0, 3, 0}, {11, 0, 0, 0}, 1},
        {{11, 0, 1, 0}, {11, 0, 0, 9}, 1},
        {{10, 9, 9, 9}, {11, 0, 0, 0}, -1},
        {{11, 1, 0, 0}, {11, 0, 5, 0}, 1},
        {{11, 0, 0, 0}, zonderOrdening(11, 0, 0, 0), 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE((vierGetallen(g.a) + QStringLiteral(" vs ") + vierGetallen(g.b)).toStdString());
        // vergelijk is true only for strictly greater, so false covers both less and equal. The
        // swapped call further on separates those two.
        EXPECT_EQ(g.a.vergelijk(g.b), g.verwacht > 0);
        EXPECT_EQ(g.a.kleinerDan(g.b), g.verwacht < 0);
        EXPECT_EQ(g.b.vergelijk(g.a), g.verwacht < 0);
        EXPECT_EQ(g.a.groterOfGelijk(g.b), g.verwacht >= 0);
        EXPECT_EQ(g.a.kleinerOfGelijk(g.b), g.verwacht <= 0);
        EXPECT_EQ(g.a.gelijk(g.b), g.verwacht == 0);
    }
}

TEST(ClsProgrammaVersie, IsTestversie)
{
    EXPECT_TRUE(ClsProgrammaVersie(11, 0, 0, 1).isTestversie());
    EXPECT_TRUE(ClsProgrammaVersie(11, 0, 2, 0).isTestversie());
    EXPECT_TRUE(ClsProgrammaVersie(3, 0, 1, 0).isTestversie());
    EXPECT_FALSE(ClsProgrammaVersie(11, 0, 0, 0).isTestversie());
    // Has a test number and still is no test version, in line with its long text "2.5" without a
    // beta mark.
    EXPECT_FALSE(ClsProgrammaVersie(2, 5, 0, 1).isTestversie());
    // The same numbers as the first case: without the mark a test number alone does not count.
    EXPECT_FALSE(zonderOrdening(11, 0, 0, 1).isTestversie());
}

TEST(ClsProgrammaVersie, FromNumber)
{
    ClsProgrammaVersie v;
    // 9999 is the last number read as one digit per part. From 10000 on each part has two digits,
    // so 10000 becomes sub number 1 instead of a five-digit oddity.
    v.uitGetal(9999);
    EXPECT_EQ(vierGetallen(v), u"9.9.9.9");
    v.uitGetal(10000);
    EXPECT_EQ(vierGetallen(v), u"0.1.0.0");
    EXPECT_EQ(v.status, 0);

    // Starts with real numbers to show that 0 changes only the status and leaves the old numbers
    // in place.
    ClsProgrammaVersie leeg(11, 2, 0, 0);
    leeg.uitGetal(0);
    EXPECT_EQ(leeg.status, 2);
    EXPECT_EQ(vierGetallen(leeg), u"11.2.0.0");
    EXPECT_EQ(leeg.alsTekst(QStringLiteral("-")), u"-");
    EXPECT_EQ(leeg.alsKorteTekst(), QString());
}

TEST(ClsProgrammaVersie, FromText)
{
    struct Geval {
        const char* tekst;
        const char* verwacht;
    };
    // Parts that are absent become 0 and one trailing dot is accepted. 4294967295 is the largest
    // value a uint32_t can hold; one more is among the failing texts below.
    const Geval gevallen[] = {
        {"", "0.0.0.0"},     {"11", "11.0.0.0"},        {"11.2", "11.2.0.0"},
        {"7.1.", "7.1.0.0"}, {"1.2.3.4", "1.2.3.4"},    {"11.0.3.", "11.0.3.0"},
        {"4294967295", "4294967295.0.0.0"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        // Nines in every part make a leftover visible. The status and the mark are also set
        // beforehand, to show that a successful read resets the first and does not touch the
        // second.
        ClsProgrammaVersie v(9, 9, 9, 9);
        v.status = 2;
        v.testOrdening = false;
        v.uitTekst(QString::fromLatin1(g.tekst));
        EXPECT_EQ(vierGetallen(v), QString::fromLatin1(g.verwacht));
        EXPECT_EQ(v.status, 0);
        EXPECT_FALSE(v.testOrdening);
    }

    struct Fout {
        const char* tekst;
        const char* gelezen;   // the numbers in place when it throws
    };
    const Fout fouten[] = {
        {"1.2.3.4.5", "1.2.3.0"}, {"1..2", "1.0.0.0"}, {"abc", "0.0.0.0"},
        {"1.x", "1.0.0.0"},       {"-1", "0.0.0.0"},   {"4294967296", "0.0.0.0"},
        {" 1", "0.0.0.0"},
    };
    for (const Fout& f : fouten) {
        SCOPED_TRACE(f.tekst);
        ClsProgrammaVersie v(9, 9, 9, 9);
        v.status = 2;
        EXPECT_THROW(v.uitTekst(QString::fromLatin1(f.tekst)), ClsConversieFout);
        EXPECT_EQ(vierGetallen(v), QString::fromLatin1(f.gelezen));
        // A failed read does not reach the status reset, so the 2 set beforehand remains.
        EXPECT_EQ(v.status, 2);
    }
}

TEST(ClsProgrammaVersie, OwnExecutableGivesTheBuildVersion)
{
    const ClsProgrammaVersie eigen(QCoreApplication::applicationFilePath());
    EXPECT_EQ(eigen.status, 0);
    // This is the version of the test build itself, so the expected text has to move along when
    // the build version changes.
    EXPECT_EQ(vierGetallen(eigen), u"11.0.0.0");
    EXPECT_TRUE(eigen.testOrdening);
    EXPECT_EQ(eigen.bestand, QCoreApplication::applicationFilePath());
    EXPECT_TRUE(ClsProgrammaVersie::ditProgramma().gelijk(eigen));
}

// GoogleTest makes a new fixture object for each test, so no test sees the files of another.
class ClsProgrammaVersieBestand : public ::testing::Test {
protected:
    QString schrijf(const QString& naam, const QByteArray& inhoud)
    {
        const QString pad = m_map.filePath(naam);
        QFile f(pad);
        // An ASSERT cannot be used here, since it returns without a value and this method returns
        // a QString. After a failed open the path is still handed back.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
        // The QFile closes and flushes when it leaves scope, so the content is on disk before the
        // caller opens the path.
        return pad;
    }

    // A header of the given length with the stamp at 0 and a version word at an offset.
    QString kop(const QString& naam, uint32_t stempel, int lengte, int positie, uint32_t woord)
    {
        QByteArray inhoud(lengte, '\0');
        qToLittleEndian<uint32_t>(stempel, inhoud.data());
        // Leaves the word out when it would run past the buffer: at length 843 and offset 840 it
        // would end at 844. The stamp has no such check, so the length must be at least 4.
        if (positie + 4 <= lengte)
            qToLittleEndian<uint32_t>(woord, inhoud.data() + positie);
        return schrijf(naam, inhoud);
    }

    QTemporaryDir m_map;
};

TEST_F(ClsProgrammaVersieBestand, TreeFileHeaders)
{
    struct Geval {
        uint32_t stempel;
        int lengte;
        int positie;
        const char* verwacht;   // nullptr: not determined
    };
    const uint32_t woord = 11000300;
    // The stamp selects the offset of the word and the length required. In these cases F100 and up
    // needs 36 bytes with the word at 28, C400 to F0FF needs 1956 with the word at 916, C300 to
    // C3FF needs 1964 with the same offset, and lower stamps need 844 with the word at 840.
    const Geval gevallen[] = {
        {0xB7E4F100u, 36, 28, "11.0.3.0"},
        {0xB7E4F200u, 36, 28, "11.0.3.0"},
        {0xB7E4F100u, 35, 28, nullptr},       // the record is incomplete
        {0xB7E4C400u, 1956, 916, "11.0.3.0"},
        {0xB7E4F0FFu, 1956, 916, "11.0.3.0"},
        {0xB7E4C3FFu, 1964, 916, "11.0.3.0"},
        {0xB7E4C3FFu, 1956, 916, nullptr},    // just below C400 needs the longer layout
        {0xB7E4C300u, 1964, 916, "11.0.3.0"},
        {0xB7E4C2FFu, 844, 840, "11.0.3.0"},
        {0x00000001u, 844, 840, "11.0.3.0"},
        {0xB7E4C2FFu, 843, 840, nullptr},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(g.stempel, 0, 16).arg(g.lengte).toStdString());
        // Each round writes the same name again; opening with WriteOnly truncates, so nothing of a
        // longer earlier header remains.
        const ClsProgrammaVersie v(kop(QStringLiteral("boom.kstf"), g.stempel, g.lengte, g.positie, woord));
        if (g.verwacht) {
            EXPECT_EQ(v.status, 0);
            EXPECT_EQ(vierGetallen(v), QString::fromLatin1(g.verwacht));
        } else {
            EXPECT_EQ(v.status, 2);
        }
    }

    // Three bytes cannot hold the four-byte stamp. The name also has its extension in capitals.
    const ClsProgrammaVersie kort(schrijf(QStringLiteral("kort.KST"), "abc"));
    EXPECT_EQ(kort.status, 2);
    // An old tree stores the one-digit form.
    EXPECT_EQ(vierGetallen(ClsProgrammaVersie(kop(QStringLiteral("oud.kst"), 0xB7E4C400u, 1956, 916, 2501))),
              u"2.5.0.1");
    // A complete header with version word 0 is undetermined, just as uitGetal(0) is.
    EXPECT_EQ(ClsProgrammaVersie(kop(QStringLiteral("nul.kst"), 0xB7E4F100u, 36, 28, 0)).status, 2);
}

TEST_F(ClsProgrammaVersieBestand, TreeRecordWrittenByTheRecordCode)
{
    // Ties the hand-made headers above to the real record layout: if the version field moves in
    // Stamboomrecord and the reader does not follow, this test fails.
    Stamboomrecord record;
    record.versiestempel = Stamboomrecord::HuidigVersiestempel;
    record.programmaversie = ClsProgrammaVersie(11, 2, 0, 4).alsGetal();
    const auto bytes = record.naarBytes();
    // The extra text makes the file longer than the record, which must not disturb the reading.
    const QString pad = schrijf(QStringLiteral("nieuw.kstf"),
                                QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size()) + "rest");
    const ClsProgrammaVersie v(pad);
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(vierGetallen(v), u"11.2.0.4");
}

TEST_F(ClsProgrammaVersieBestand, PluginDescriptions)
{
    // A test number in the description sets the mark; the next one has none and comes out with the
    // mark cleared. The case of key and extension and the blanks around the equals sign make no
    // difference.
    const ClsProgrammaVersie test(schrijf(QStringLiteral("a.kplg"), "pluginname=Rapporten\r\nversion=2.5.0.1\r\n"));
    EXPECT_EQ(test.status, 0);
    EXPECT_EQ(vierGetallen(test), u"2.5.0.1");
    EXPECT_TRUE(test.testOrdening);

    const ClsProgrammaVersie finaal(schrijf(QStringLiteral("b.KPLG"), "Version = 11.1\n"));
    EXPECT_EQ(vierGetallen(finaal), u"11.1.0.0");
    EXPECT_FALSE(finaal.testOrdening);

    // Not a description, and a malformed version: both read as 0.0.0.0 without a throw.
    for (const char* inhoud : {"<html>\nversion=3.0\n", "version=3.x\n", ""}) {
        SCOPED_TRACE(inhoud);
        const ClsProgrammaVersie v(schrijf(QStringLiteral("c.kplg"), inhoud));
        // Unlike a short tree file, a bad description counts as determined, so the status alone
        // does not tell it from a real 0.0.0.0.
        EXPECT_EQ(v.status, 0);
        EXPECT_EQ(vierGetallen(v), u"0.0.0.0");
        EXPECT_FALSE(v.testOrdening);
    }
}

TEST_F(ClsProgrammaVersieBestand, OtherFilesGiveTheirDate)
{
    const QString pad = schrijf(QStringLiteral("foto.jpg"), "x");
    {
        QFile f(pad);
        // setFileTime works only on an open file, hence this second open after the content was
        // written.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 3, 9), QTime(12, 0)), QFileDevice::FileModificationTime));
    }
    const ClsProgrammaVersie v(pad);
    EXPECT_EQ(v.status, 0);
    // Year, month and day of the last change fill the first three parts and the test number stays
    // 0.
    EXPECT_EQ(vierGetallen(v), u"2024.3.9.0");
    EXPECT_FALSE(v.testOrdening);

    // Another program's executable has no version that can be read here.
    EXPECT_EQ(ClsProgrammaVersie(schrijf(QStringLiteral("ander.exe"), "MZ")).status, 2);
    const ClsProgrammaVersie weg(m_map.filePath(QStringLiteral("weg.kstf")));
    EXPECT_EQ(weg.status, 2);
    EXPECT_EQ(weg.alsTekst(QStringLiteral("-")), u"-");
}
