#include "maintenance/ClsThreadBestandherstel.h"

#include "database/DatabaseTesthulp.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Both conditions must hold: more deleted records than the third argument, and a share of at least
// the fourth argument in percent. With 10 and 10, 10 of 50 fails on the count although it is 20%,
// 11 of 110 is exactly 10% and passes, 11 of 111 falls just short, and an empty table gives false.
TEST(ThreadBestandherstelTest, HeeftHerstelNodigNeedsMoreThanTheMinimumAndTheShare)
{
    const struct {
        uint32_t verwijderd, aantal;
        bool nodig;
    } gevallen[] = {
        {0, 100, false}, {10, 50, false}, {11, 110, true}, {11, 111, false}, {11, 0, false}, {500, 1000, true}, {99, 1000, false},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(ClsThreadBestandherstel::HeeftHerstelNodig(g.verwijderd, g.aantal, 10, 10), g.nodig) << g.verwijderd << "/" << g.aantal;
    EXPECT_FALSE(ClsThreadBestandherstel::HeeftHerstelNodig(5, 10, 10, 10));
    // Same table as the line above, other limits: 5 is more than 4, and 5 of 10 just reaches 50%.
    // Swapping the last two arguments would make this false.
    EXPECT_TRUE(ClsThreadBestandherstel::HeeftHerstelNodig(5, 10, 4, 50));
}

TEST(ThreadBestandherstelTest, TheCheckOnlyRunOnAFreshTreeAdvisesNoCleaningAndChangesNoFile)
{
    Databasetest::Testboom boom;
    auto database = boom.maakEnOpen();
    ASSERT_TRUE(database);
    // Read before the job exists, so the comparison at the end covers its constructor as well as
    // its run.
    const QByteArray voor = [&] {
        QFile f(database->componentbestand("_rl"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ClsThreadBestandherstel thread(*database, true);
    EXPECT_EQ(thread.naam(), "Bestandherstel");
    thread.start();
    thread.wachtOpEinde();
    EXPECT_TRUE(thread.isKlaar());
    EXPECT_FALSE(thread.isOpschonenAangeraden());
    QFile f(database->componentbestand("_rl"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), voor);
}

} // namespace

#include "maintenance/ClsOnderhoudsvoortgang.h"
#include "util/Nskestrum.h"

namespace {

// Records what a job tells its dialog, one line per call.
class Opnamedialoog final : public ClsOnderhoudsvoortgang {
public:
    void toonStatus(const QString& tekst) override { regels << QStringLiteral("status ") + tekst; }
    void toonBestandVoortgang(int32_t maximum, int32_t positie) override
    {
        // The maximum comes in first but is written last: a call with (40, 1) is recorded as 1/40.
        regels << QStringLiteral("tabel %1/%2").arg(positie).arg(maximum);
    }
    void toonTotaalVoortgang(int32_t maximum, int32_t positie) override
    {
        regels << QStringLiteral("totaal %1/%2").arg(positie).arg(maximum);
    }
    void zetStopKnop(bool aan) override { regels << (aan ? QStringLiteral("stop aan") : QStringLiteral("stop uit")); }
    void herstelKlaar(bool fout, const QString& tekst) override
    {
        // The outcome is kept out of the line itself, so tests can compare the last line without
        // knowing the text.
        regels << QStringLiteral("klaar");
        klaarFout = fout;
        klaarTekst = tekst;
    }
    QStringList regels;
    bool klaarFout = false;
    QString klaarTekst;
};

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray inhoud(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ThreadBestandherstelTest, AFullRunOnACleanTreeReportsEveryStepAndEndsWithFullBarsAndNoError)
{
    Databasetest::Testboom boom;
    auto database = boom.maakEnOpen();
    ASSERT_TRUE(database);
    // Declared outside the block below because the job holds a pointer to it and must be gone
    // first.
    Opnamedialoog dialoog;
    {
        ClsThreadBestandherstel thread(*database, false, &dialoog);
        // The id is already set by construction, before start().
        EXPECT_EQ(Nskestrum::VrijgesteldeThreadId.load(), thread.threadId());
        thread.start();
        thread.wachtOpEinde();
        EXPECT_FALSE(thread.isFoutOpgetreden());
        EXPECT_FALSE(thread.isOpschonenAangeraden());
    }
    // This is a process-wide value, so it is put back to 0 for the tests that follow.
    Nskestrum::VrijgesteldeThreadId = 0;
    // Three data tables, the three join tables, two more data tables, then one step per text table.
    const int tekstTabellen = int(database->tekstTabellen.size());
    QStringList totalen;
    for (const QString& r : dialoog.regels)
        if (r.startsWith(u"totaal"))
            totalen << r;
    // One line per step plus the closing 100/100. With three text tables that would be 12 lines:
    // 1/40 up to 11/40, then 100/100. The assert also keeps the fixed indexes below within the
    // list.
    ASSERT_EQ(totalen.size(), 8 + tekstTabellen + 1);
    EXPECT_EQ(totalen[0], u"totaal 1/40");
    EXPECT_EQ(totalen[5], u"totaal 6/40");
    EXPECT_EQ(totalen[8 + tekstTabellen - 1], QStringLiteral("totaal %1/40").arg(8 + tekstTabellen));
    for (const char16_t* koppeling : {u"Materialenkoppeling", u"Feitenkoppeling", u"Groepenkoppeling"})
        EXPECT_TRUE(dialoog.regels.contains(u"status "_s + QString::fromUtf16(koppeling)));
    // The order matters here: both bars are filled before the dialog hears that the job is done.
    EXPECT_EQ(dialoog.regels.mid(dialoog.regels.size() - 3), (QStringList{QStringLiteral("tabel 100/100"), QStringLiteral("totaal 100/100"), QStringLiteral("klaar")}));
    EXPECT_TRUE(dialoog.regels.contains(QStringLiteral("status ") + database->relaties.alias()));
    EXPECT_FALSE(dialoog.klaarFout);
}

TEST(ThreadBestandherstelTest, ATextTableInNeedOfPackingIsAdvisedByTheCheckAndRewrittenWithItsLiveTextsByTheFullRun)
{
    Databasetest::Testboom boom;
    auto database = boom.maakEnOpen();
    ASSERT_TRUE(database);
    ClsBestandMetTekstrecords* plaatsen = database->tekstTabellen.front();
    // Kept in order of writing: indexes 0 to 19 are deleted below, 20 to 29 stay and are checked
    // again after the run.
    std::vector<uint32_t> ids;
    for (int i = 0; i < 30; ++i)
        ids.push_back(plaatsen->schrijfTekstrecord(QStringLiteral("Plaats %1").arg(i), true));
    for (int i = 0; i < 20; ++i)
        plaatsen->verwijderTekst(ids[size_t(i)], true);
    // The places left are used: the full run deletes unused texts as well.
    for (int i = 20; i < 30; ++i) {
        ClsPersoonRecord p = Databasetest::maakPersoon(*database, 0, u"Jansen"_s, u"P"_s);
        p.CodeId = decltype(p.CodeId)(ids[size_t(i)]);   // the first text table holds the codes
        database->voegPersoonToe(p, false);
    }
    // The job is judged by the file on disk, so the deletions and the new persons have to be saved
    // before its bytes are taken.
    ASSERT_TRUE(database->bewaarAlleTabellen());
    const QString bestand = plaatsen->bestandsnaam();
    const QByteArray voor = inhoud(bestand);

    {
        ClsThreadBestandherstel controle(*database, true);
        controle.start();
        controle.wachtOpEinde();
        EXPECT_TRUE(controle.isOpschonenAangeraden());
        EXPECT_FALSE(controle.isFoutOpgetreden());
        EXPECT_EQ(inhoud(bestand), voor);
    }

    Opnamedialoog dialoog;
    {
        ClsThreadBestandherstel thread(*database, false, &dialoog);
        thread.start();
        thread.wachtOpEinde();
        EXPECT_FALSE(thread.isFoutOpgetreden()) << thread.foutmelding().toStdString();
        // The advice stays set after a full run that did the packing, so it tells what was found,
        // not what is left to do.
        EXPECT_TRUE(thread.isOpschonenAangeraden());
    }
    Nskestrum::VrijgesteldeThreadId = 0;
    EXPECT_FALSE(dialoog.klaarFout);
    EXPECT_EQ(dialoog.regels.last(), u"klaar");
    EXPECT_LT(inhoud(bestand).size(), voor.size());
    EXPECT_EQ(plaatsen->aantalRecords(), plaatsen->aantal());
    // Packing may move texts but not renumber them: the persons store these ids in CodeId and
    // would otherwise point at another text.
    for (int i = 20; i < 30; ++i)
        EXPECT_EQ(plaatsen->geefTekst(ids[size_t(i)]), QStringLiteral("Plaats %1").arg(i));
    EXPECT_TRUE(plaatsen->geefTekst(ids[0]).isEmpty());
}

TEST(ThreadBestandherstelTest, FouttekstPutsTheMessageBetweenTheTwoSentencesWithTwoLineBreaksEachSide)
{
    const QString tekst = ClsThreadBestandherstel::Fouttekst(QStringLiteral("Schijf vol"));
    // Only the start of the closing sentence is compared, so its remainder can change without
    // breaking this test.
    EXPECT_TRUE(tekst.startsWith(u"Tijdens het bestand opschonen is de volgende fout opgetreden:\r\n\r\nSchijf vol\r\n\r\nHerstart Kestrum"));
}

} // namespace
