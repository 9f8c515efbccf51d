/*
 * Checks the log by writing through the one ClsLog instance and reading the raw file back from a
 * temporary folder. A line is UTF-16 little endian in the form date|time|[thread]|level|text with
 * CR LF at its end; regels() cuts the file into lines and regelvorm() cuts a line into its fields.
 * The tests go from the form of a line to how an existing file is opened, then to two threads,
 * failing writes, large batches and bundles that hold lines back. The instance and its write
 * function are shared by all tests, so TearDown closes the log and a test that swaps the write
 * function puts the previous one back.
 */
#include "util/ClsLog.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsLogbestand.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/NsLocale.h"
#include "platform/NsThreadId.h"
#include "util/Nskestrum.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <unistd.h>

namespace {

// Builds file contents without a byte-order mark; callers put FF FE in front themselves. Every
// UTF-16 unit takes two bytes, so "oud\r\n" gives ten.
QByteArray utf16Le(const QString& tekst)
{
    QByteArray bytes(tekst.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(tekst.utf16(), tekst.size(), bytes.data());
    return bytes;
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_debug = Nskestrum::DebugLogging;
        // The name has no extension: Open adds ".log" itself, which is what pad() mirrors.
        m_basis = m_tmp.path() + QStringLiteral("/familie");
    }
    void TearDown() override
    {
        // Must come before m_tmp is destroyed, and keeps an open log from leaking into the next
        // test through the shared instance.
        log().Sluit();
        Nskestrum::DebugLogging = m_debug;
    }

    static ClsLog& log() { return ClsLog::Instantie(); }
    QString pad() const { return m_basis + QStringLiteral(".log"); }

    QByteArray bytes() const
    {
        QFile f(pad());
        // A file that cannot be opened gives empty bytes, which regels() then reports as a missing
        // mark.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }
    void schrijfBestand(const QByteArray& inhoud) const
    {
        QFile f(pad());
        // Truncating makes the given bytes the whole file, so every case starts from known
        // contents whatever the previous one left.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhoud);
    }
    // The lines after the byte-order mark; each must end with CR LF.
    QStringList regels() const
    {
        const QByteArray b = bytes();
        EXPECT_TRUE(b.startsWith("\xFF\xFE"));
        QString tekst((b.size() - 2) / 2, Qt::Uninitialized);
        qFromLittleEndian<char16_t>(b.constData() + 2, tekst.size(), tekst.data());
        EXPECT_TRUE(tekst.isEmpty() || tekst.endsWith(QStringLiteral("\r\n")));
        QStringList lijst = tekst.split(QStringLiteral("\r\n"));
        // The text ends with a line end, so split() gives one empty piece too many: "a\r\nb\r\n"
        // becomes "a", "b" and "". A file with just the mark gives an empty list. Empty lines in
        // the middle are kept, so they count in the sizes that tests compare.
        lijst.removeLast();
        return lijst;
    }
    static QRegularExpression regelvorm()
    {
        // The date separator comes from the locale and may be a point, which unescaped would match
        // any character.
        const QString s = QRegularExpression::escape(NsLocale::datumScheidingsteken());
        // Groups 1 to 3 are the date, 4 to 7 the time, 8 the thread number in hexadecimal, 9 the
        // level and 10 the text. The level may be empty, as it is for Schrijf. Group 10 takes all
        // that remains, so bars in the text do not shift the fields.
        return QRegularExpression(QStringLiteral("^(\\d\\d)%1(\\d\\d)%1(\\d+)\\|(\\d\\d):(\\d\\d):(\\d\\d):(\\d\\d)"
                                                 "\\|\\[0x([0-9A-F]{8})\\]\\|([A-Z]*)\\|(.*)$")
                                      .arg(s),
                                  QRegularExpression::DotMatchesEverythingOption);
    }

    QTemporaryDir m_tmp;
    QString m_basis;
    bool m_debug = false;
};

TEST_F(LogTest, NieuwBestandKrijgtBomEnEenVolledigeRegel)
{
    log().Open(m_basis);
    ASSERT_TRUE(log().IsOpen());
    EXPECT_EQ(log().Bestandsnaam(), pad());
    // Open writes the mark at once, before there is any line.
    EXPECT_EQ(bytes(), QByteArray("\xFF\xFE"));

    // The text holds a field separator and a letter outside ASCII, to show that both come back
    // unchanged.
    log().Fout(QStringLiteral("Verwijderen bestand x is niet gelukt|ë"));
    const QByteArray b = bytes();
    // The length is given because the literal contains zero bytes; without it the array would stop
    // after the first character.
    EXPECT_TRUE(b.endsWith(QByteArray("\r\0\n\0", 4)));
    const QStringList lijst = regels();
    ASSERT_EQ(lijst.size(), 1);
    const auto m = regelvorm().match(lijst[0]);
    ASSERT_TRUE(m.hasMatch()) << lijst[0].toStdString();
    const QDate vandaag = QDate::currentDate();
    EXPECT_EQ(m.captured(1).toInt(), vandaag.day());
    EXPECT_EQ(m.captured(2).toInt(), vandaag.month());
    EXPECT_EQ(m.captured(3), QString::number(vandaag.year()));
    EXPECT_LT(m.captured(4).toInt(), 24);
    EXPECT_LT(m.captured(5).toInt(), 60);
    EXPECT_EQ(m.captured(8).toUInt(nullptr, 16), NsThreadId::huidig());
    EXPECT_EQ(m.captured(9), QStringLiteral("FOUT"));
    EXPECT_EQ(m.captured(10), QStringLiteral("Verwijderen bestand x is niet gelukt|ë"));
}

TEST_F(LogTest, NiveausEnLegeTeksten)
{
    log().Open(m_basis);
    // Needed for the Debug row of the table, which would otherwise write nothing.
    Nskestrum::DebugLogging = true;
    using Schrijver = void (ClsLog::*)(const QString&);
    struct Geval {
        Schrijver schrijver;
        const char* niveau;
    };
    const Geval gevallen[] = {
        {&ClsLog::Actie, "ACTIE"}, {&ClsLog::Corrupt, "CORRUPT"}, {&ClsLog::Debug, "DEBUG"},
        {&ClsLog::Fout, "FOUT"}, {&ClsLog::Informatie, "INFORMATIE"}, {&ClsLog::Waarschuwing, "WAARSCHUWING"},
        {&ClsLog::Schrijf, ""},
    };
    for (const Geval& g : gevallen) {
        const qsizetype voor = bytes().size();
        (log().*g.schrijver)(QString());
        // An empty text adds no bytes at all, not even the fields in front of it.
        EXPECT_EQ(bytes().size(), voor) << g.niveau;
        (log().*g.schrijver)(QStringLiteral("Bestand -> Open"));
        const auto m = regelvorm().match(regels().last());
        ASSERT_TRUE(m.hasMatch()) << g.niveau;
        EXPECT_EQ(m.captured(9), QString::fromLatin1(g.niveau));
        EXPECT_EQ(m.captured(10), QStringLiteral("Bestand -> Open"));
    }
    // One line for each row of the table, so none of the calls with an empty text left a line.
    EXPECT_EQ(regels().size(), 7);
}

TEST_F(LogTest, DebugAlleenMetDebugLogging)
{
    log().Open(m_basis);
    Nskestrum::DebugLogging = false;
    log().Debug(QStringLiteral("spoor"));
    // The call is dropped as a whole: the file still holds just the mark.
    EXPECT_EQ(bytes(), QByteArray("\xFF\xFE"));
    Nskestrum::DebugLogging = true;
    log().Debug(QStringLiteral("spoor"));
    EXPECT_EQ(regelvorm().match(regels().value(0)).captured(9), QStringLiteral("DEBUG"));
}

TEST_F(LogTest, ScheidingslijnenEnLegeRegel)
{
    log().Open(m_basis);
    log().Scheidingslijn();
    log().DubbeleScheidingslijn();
    const QStringList lijst = regels();
    ASSERT_EQ(lijst.size(), 2);
    // The "]" closes the thread field and the two bars enclose an empty level, so a separator is
    // an ordinary line with 83 dashes as its text.
    EXPECT_TRUE(lijst[0].endsWith(QStringLiteral("]||") + QString(83, u'-')));
    EXPECT_TRUE(lijst[1].endsWith(QStringLiteral("]||") + QString(83, u'=')));
    EXPECT_EQ(regelvorm().match(lijst[1]).captured(10), QString(83, u'='));

    const QByteArray voor = bytes();
    log().LegeRegel();
    // An empty line is a bare CR LF in UTF-16, four bytes, without date or other fields.
    EXPECT_EQ(bytes(), voor + QByteArray("\r\0\n\0", 4));
}

TEST_F(LogTest, RegeleindeInDeTekstBlijftOngewijzigd)
{
    log().Open(m_basis);
    log().Schrijf(QStringLiteral("eerste\r\nvervolg"));
    const QStringList lijst = regels();
    ASSERT_EQ(lijst.size(), 2);
    EXPECT_TRUE(lijst[0].endsWith(QStringLiteral("]||eerste")));
    // The text is not split or escaped, so what follows the break stands in the file without
    // fields. A reader of the log must allow for lines that do not match regelvorm().
    EXPECT_EQ(lijst[1], QStringLiteral("vervolg"));
}

TEST_F(LogTest, ZonderOpenBestandWordtNietsGeschreven)
{
    log().Fout(QStringLiteral("voor het openen"));
    log().LegeRegel();
    // Writing does not open or create the file; that takes an explicit Open.
    EXPECT_FALSE(QFile::exists(pad()));

    log().Open(m_basis);
    log().Schrijf(QStringLiteral("een"));
    log().Sluit();
    EXPECT_FALSE(log().IsOpen());
    const QByteArray gesloten = bytes();
    log().Fout(QStringLiteral("na het sluiten"));
    log().Scheidingslijn();
    log().LegeRegel();
    EXPECT_EQ(bytes(), gesloten);
    // The name outlives closing, so the file can still be found afterwards.
    EXPECT_EQ(log().Bestandsnaam(), pad());

    // A folder that does not exist: no file, no open log, and writing still returns.
    log().Open(m_tmp.path() + QStringLiteral("/geen/map/familie"));
    EXPECT_FALSE(log().IsOpen());
    log().Fout(QStringLiteral("verloren"));
}

TEST_F(LogTest, BestaandLogWordtAangevuld)
{
    log().Open(m_basis);
    log().Schrijf(QStringLiteral("eerste sessie"));
    log().Sluit();
    log().Open(m_basis);
    log().Schrijf(QStringLiteral("tweede sessie"));
    const QStringList lijst = regels();
    // An Open that emptied the file would leave one line here.
    ASSERT_EQ(lijst.size(), 2);
    EXPECT_TRUE(lijst[0].endsWith(QStringLiteral("eerste sessie")));
    EXPECT_TRUE(lijst[1].endsWith(QStringLiteral("tweede sessie")));
}

// The log viewer keeps the log open for reading while the tree is reopened.
TEST_F(LogTest, LogDatGelezenWordtBlijftBewaard)
{
    log().Open(m_basis);
    log().Schrijf(QStringLiteral("eerste sessie"));
    log().Sluit();
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const int lezer = diensten.open(pad(), Openmodus::LezenDeelLezen);
    ASSERT_GE(lezer, 0);
    // The reader's handle is still open at this point, so reopening must get by with another
    // reader on the file and may not start the log afresh because of it.
    log().Open(m_basis);
    log().Schrijf(QStringLiteral("tweede sessie"));
    diensten.sluit(lezer);
    const QStringList lijst = regels();
    ASSERT_EQ(lijst.size(), 2);
    EXPECT_TRUE(lijst[0].endsWith(QStringLiteral("eerste sessie")));
}

TEST_F(LogTest, LogInEenAndereCoderingWordtVervangen)
{
    struct Geval {
        const char* naam;
        QByteArray inhoud;
    };
    // Each of these must end as a new log with one line. The UTF-32 case begins with the same FF
    // FE as a valid log, so the two zero bytes behind it have to be looked at as well. Contents
    // with zero bytes are given with their length.
    const Geval gevallen[] = {
        {"8-bits", QByteArray("oude regel \xE9 in ANSI\r\n")},
        {"UTF-8 met BOM", QByteArray("\xEF\xBB\xBFoude regel\r\n")},
        {"UTF-8 zonder BOM", QByteArray("oude regel\r\n")},
        {"UTF-16 big endian", QByteArray("\xFE\xFF\0o\0u\0d", 8)},
        {"UTF-32 little endian", QByteArray("\xFF\xFE\0\0o\0\0\0", 8)},
        {"alleen de BOM", QByteArray("\xFF\xFE")},
        {"leeg", QByteArray()},
    };
    for (const Geval& g : gevallen) {
        schrijfBestand(g.inhoud);
        log().Open(m_basis);
        log().Schrijf(QStringLiteral("nieuw"));
        log().Sluit();
        const QStringList lijst = regels();
        ASSERT_EQ(lijst.size(), 1) << g.naam;
        EXPECT_TRUE(lijst[0].endsWith(QStringLiteral("||nieuw"))) << g.naam;
    }

    // UTF-16 little endian with its mark is kept.
    const QByteArray goed = QByteArray("\xFF\xFE") + utf16Le(QStringLiteral("oud\r\n"));
    schrijfBestand(goed);
    log().Open(m_basis);
    log().Schrijf(QStringLiteral("nieuw"));
    EXPECT_TRUE(bytes().startsWith(goed));
}

TEST_F(LogTest, AlleenLezenLogWordtBeschrijfbaarGemaakt)
{
    schrijfBestand(QByteArray("\xFF\xFE") + utf16Le(QStringLiteral("oud\r\n")));
    ASSERT_TRUE(Bestandsdiensten().zetAttributen(pad(), Bestandsattribuut::AlleenLezen));
    ASSERT_TRUE(*Bestandsdiensten().attributen(pad()) & Bestandsattribuut::AlleenLezen);
    log().Open(m_basis);
    // Open itself clears the attribute; without that the log could not be opened for writing.
    EXPECT_FALSE(*Bestandsdiensten().attributen(pad()) & Bestandsattribuut::AlleenLezen);
    log().Schrijf(QStringLiteral("nieuw"));
    const QStringList lijst = regels();
    ASSERT_EQ(lijst.size(), 2);
    // The old line is still there, so the file was made writable and not replaced.
    EXPECT_EQ(lijst[0], QStringLiteral("oud"));
}

TEST_F(LogTest, SluitEnVerwijderBeginOpnieuw)
{
    log().Open(m_basis);
    log().Schrijf(QStringLiteral("voor de veiligheidskopie"));
    log().SluitEnVerwijder();
    EXPECT_FALSE(QFile::exists(pad()));
    log().Open(m_basis);
    // The line written before is gone, and the new file starts with its own mark.
    EXPECT_EQ(bytes(), QByteArray("\xFF\xFE"));
}

TEST_F(LogTest, TweeThreadsGevenHeleRegels)
{
    log().Open(m_basis);
    constexpr int Aantal = 2000;
    auto schrijver = [](QString naam) {
        for (int i = 0; i < Aantal; ++i)
            ClsLog::Instantie().Informatie(naam + QString::number(i));
    };
    std::thread a(schrijver, QStringLiteral("thread a regel "));
    std::thread b(schrijver, QStringLiteral("thread b regel met een langere tekst "));
    a.join();
    b.join();

    const QStringList lijst = regels();
    ASSERT_EQ(lijst.size(), 2 * Aantal);
    const QRegularExpression vorm = regelvorm();
    // Lines of the two threads may alternate in any way, but within one thread the numbers must
    // run 0, 1, 2 and so on. A counter for each thread finds lost, doubled and swapped lines.
    int volgendeA = 0;
    int volgendeB = 0;
    for (const QString& regel : lijst) {
        const auto m = vorm.match(regel);
        // Two lines mixed together would break the pattern, so a match shows that each line went
        // out whole.
        ASSERT_TRUE(m.hasMatch()) << regel.toStdString();
        const QString tekst = m.captured(10);
        if (tekst.startsWith(QStringLiteral("thread a regel ")))
            EXPECT_EQ(tekst, QStringLiteral("thread a regel ") + QString::number(volgendeA++));
        else
            EXPECT_EQ(tekst, QStringLiteral("thread b regel met een langere tekst ") + QString::number(volgendeB++));
    }
    EXPECT_EQ(volgendeA, Aantal);
    EXPECT_EQ(volgendeB, Aantal);
}

// A write that fails or stops short, as on a full disk, may lose its own line but never
// shifts the lines after it: the file holds whole UTF-16 lines only.
namespace storing {
ssize_t g_geschreven = -1;   // what the first write gives: -1, or a short count; later ones fail
bool g_eerste = true;
ssize_t schrijf(int fd, const void* data, size_t aantal)
{
    // exchange() reads the flag and clears it in one step, so at most the first call after arming
    // writes anything. The min keeps the count within the data that was handed over.
    if (std::exchange(g_eerste, false) && g_geschreven >= 0)
        return ::write(fd, data, std::min<size_t>(aantal, size_t(g_geschreven)));
    // errno is set because a write function with the signature of ::write reports its reason that
    // way.
    errno = ENOSPC;
    return -1;
}
}

TEST_F(LogTest, AFailedOrShortWriteNeverShiftsLaterLines)
{
    // The counts cover a plain failure, a write of nothing, a stop in the middle of a UTF-16 unit
    // (3 bytes is one and a half) and a stop on a whole unit (40 bytes is twenty, still before the
    // text). An odd count left in the file would shift every later character by a byte.
    for (const ssize_t geschreven : {ssize_t(-1), ssize_t(0), ssize_t(3), ssize_t(40)}) {
        SCOPED_TRACE(geschreven);
        QFile::remove(pad());
        log().Open(m_basis);
        log().Schrijf(QStringLiteral("ervoor"));
        // Armed again in every round, as the previous round has used it up.
        storing::g_eerste = true;
        storing::g_geschreven = geschreven;
        const auto vorige = ClsLogbestand::zetSchrijffunctie(&storing::schrijf);
        log().Schrijf(QStringLiteral("deze regel gaat verloren"));
        // Put back before the next line is written, so that "erna" meets a working disk again.
        ClsLogbestand::zetSchrijffunctie(vorige);
        log().Schrijf(QStringLiteral("erna"));
        log().Sluit();
        const QStringList lijst = regels();
        // The failed line leaves no part of itself behind, not even the bytes that were written.
        ASSERT_EQ(lijst.size(), 2);
        EXPECT_TRUE(lijst[0].endsWith(QStringLiteral("||ervoor")));
        EXPECT_TRUE(lijst[1].endsWith(QStringLiteral("||erna")));
    }
}

// The log is outside the file services that tests make fail: a data save that fails does
// not take the log with it, and a log line takes no step of a data save.
TEST_F(LogTest, TheLogIsOutsideTheReplaceableFileServices)
{
    log().Open(m_basis);
    FoutBestandsdiensten fouten;
    // Declared after fouten, so it is destroyed first and the services it points to outlive their
    // use.
    TijdelijkeBestandsdiensten actief(fouten);
    fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, 1, ENOSPC, true);
    log().Schrijf(QStringLiteral("voor het bewaren"));
    EXPECT_FALSE(Bestandsdiensten().schrijfVeilig(m_tmp.filePath(QStringLiteral("tabel")), "inhoud"));
    log().Fout(QStringLiteral("na het bewaren"));
    // The one counted write is that of the failed save; the two log lines went past these services
    // and were not counted.
    EXPECT_EQ(fouten.aantalAanroepen(FoutBestandsdiensten::Stap::Schrijf), 1);
    const QStringList lijst = regels();
    ASSERT_EQ(lijst.size(), 2);
    EXPECT_TRUE(lijst[1].endsWith(QStringLiteral("|FOUT|na het bewaren")));
}

TEST_F(LogTest, ALogThatIsALinkIsNotOpened)
{
    QTemporaryDir buiten;
    const QString doel = buiten.filePath(QStringLiteral("elders.txt"));
    {
        QFile f(doel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("niet van ons");
    }
    // The link first points to an existing file, then to a name that does not exist. The second
    // case matters because creating a file through such a link would make its target.
    for (const bool bungelend : {false, true}) {
        SCOPED_TRACE(bungelend);
        // Removes the link of the previous round, not the file it points to.
        QFile::remove(pad());
        ASSERT_TRUE(QFile::link(bungelend ? buiten.filePath(QStringLiteral("weg")) : doel, pad()));
        ScriptGebruikersdiensten gebruiker;
        log().Open(m_basis);
        log().Schrijf(QStringLiteral("regel"));
        EXPECT_FALSE(log().IsOpen());
        // One message, from Open; the write that follows adds none.
        ASSERT_EQ(gebruiker.meldingen().size(), 1);
        EXPECT_TRUE(gebruiker.meldingen()[0].tekst.contains(QStringLiteral("koppeling")));
        QFile f(doel);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("niet van ons"));
        // Neither writing nor creating may reach beyond the link.
        EXPECT_FALSE(QFile::exists(buiten.filePath(QStringLiteral("weg"))));
    }
}

} // namespace

TEST_F(LogTest, ManyLinesAtOnceAreWrittenInOrderAsSingleLinesAcrossPartsAndSkipEmptyTexts)
{
    log().Open(m_basis);
    ASSERT_TRUE(log().IsOpen());
    // Enough lines that the batch is written in more than one part.
    std::vector<QString> teksten;
    // Each thousand has one empty text, at 7, 1007, 2007 and so on, which makes 30 in all.
    for (int i = 0; i < 30000; ++i)
        teksten.push_back(i % 1000 == 7 ? QString() : QStringLiteral("Tekst (%1) \"plaats %1\" verwijderd.").arg(i));
    log().Schrijf(QStringLiteral("ervoor"));
    log().SchrijfRegels(teksten);
    // An empty batch is allowed and leaves nothing in the file.
    log().SchrijfRegels({});
    log().Schrijf(QStringLiteral("erna"));
    const QStringList lijst = regels();
    // 29972 lines: the 30 empty texts are left out, and one line before and one after the batch
    // are added.
    ASSERT_EQ(lijst.size(), 30000 - 30 + 2);
    QStringList verwacht{QStringLiteral("ervoor")};
    for (const QString& t : teksten)
        if (!t.isEmpty())
            verwacht.push_back(t);
    verwacht.push_back(QStringLiteral("erna"));
    for (qsizetype i = 0; i < lijst.size(); ++i) {
        const auto m = regelvorm().match(lijst[i]);
        ASSERT_TRUE(m.hasMatch()) << lijst[i].toStdString();
        EXPECT_EQ(m.captured(9), QString());
        // Comparing by position also shows that the parts of the batch follow each other without a
        // gap or a swap.
        ASSERT_EQ(m.captured(10), verwacht[i]);
    }
}

namespace tellen {
std::atomic<int> g_schrijfacties{0};
ssize_t schrijf(int fd, const void* data, size_t aantal)
{
    // Counts and then writes for real, so a test can compare the number of writes with what is in
    // the file.
    ++g_schrijfacties;
    return ::write(fd, data, aantal);
}
}

TEST_F(LogTest, ABundleWritesItsLinesTogetherAtItsEndExceptThatAFoutLineGoesOutAtOnceWithThoseBeforeIt)
{
    log().Open(m_basis);
    // Swapped in after Open, so the write of the byte-order mark is not counted.
    const auto vorige = ClsLogbestand::zetSchrijffunctie(&tellen::schrijf);
    tellen::g_schrijfacties = 0;
    {
        // The bundle lasts as long as this object, so it needs a name; a temporary would end at
        // once and hold nothing.
        const ClsLog::Bundel buiten;
        for (int i = 0; i < 1000; ++i)
            log().Schrijf(QStringLiteral("regel %1").arg(i));
        {
            const ClsLog::Bundel binnen;   // nested: nothing goes out at its end
            log().Schrijf(QStringLiteral("binnen"));
        }
        EXPECT_EQ(tellen::g_schrijfacties, 0);
        // The file has its mark but no line yet: the 1001 lines so far are all held.
        EXPECT_EQ(regels().size(), 0);
        log().Fout(QStringLiteral("fout"));
        EXPECT_EQ(tellen::g_schrijfacties, 1);
        // The 1000 lines, "binnen" and the error itself went out in one write, in the order in
        // which they were made.
        EXPECT_EQ(regels().size(), 1002);
        log().Schrijf(QStringLiteral("na de fout"));
        // The bundle goes on after an error: this line is held again until the block ends.
        EXPECT_EQ(regels().size(), 1002);
    }
    // The second write is the end of the outer bundle, with the one line still held.
    EXPECT_EQ(tellen::g_schrijfacties, 2);
    // Without a bundle every line goes out on its own, as before.
    log().Schrijf(QStringLiteral("los"));
    EXPECT_EQ(tellen::g_schrijfacties, 3);
    ClsLogbestand::zetSchrijffunctie(vorige);
    const QStringList lijst = regels();
    ASSERT_EQ(lijst.size(), 1004);
    EXPECT_TRUE(lijst[0].endsWith(QStringLiteral("||regel 0")));
    EXPECT_TRUE(lijst[1000].endsWith(QStringLiteral("||binnen")));
    EXPECT_TRUE(lijst[1001].endsWith(QStringLiteral("|FOUT|fout")));
    EXPECT_TRUE(lijst[1002].endsWith(QStringLiteral("||na de fout")));
    EXPECT_TRUE(lijst[1003].endsWith(QStringLiteral("||los")));
}

TEST_F(LogTest, WhatABundleHoldsIsWrittenWhenTheLogIsClosedAndDroppedWhenItIsRemoved)
{
    log().Open(m_basis);
    {
        const ClsLog::Bundel bundel;
        log().Schrijf(QStringLiteral("wacht"));
        log().Sluit();
        // Sluit writes the held line although the bundle is still alive.
        EXPECT_EQ(regels().size(), 1);
        log().Open(m_basis);
        // The same bundle also holds lines for the log that was opened again, so this one has not
        // reached the file.
        log().Schrijf(QStringLiteral("weg"));
        log().SluitEnVerwijder();
    }
    // Checked after the bundle has ended, to show that its end does not bring the removed file
    // back.
    EXPECT_FALSE(QFile::exists(pad()));
}
