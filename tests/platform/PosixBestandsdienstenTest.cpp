/*
 * Drives the POSIX file services against real files in a fresh temporary folder: sharing and
 * locks, reading and writing, attributes, renaming and copying, listings and reads at a position.
 * Files are mostly prepared and inspected through Qt or plain system calls, so that the services
 * are judged by another route than their own. Handles are integers, negative on failure, and the
 * reason for a failure is read from laatsteFout as an errno value right after the failing call.
 * The attribute tests run once for each of two archive stores. The last two tests also put a
 * wrapping service in front, which can be told to fail at a chosen step.
 */
#include "platform/PosixBestandsdiensten.h"

#include "platform/FoutBestandsdiensten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// gtest builds a new fixture for each test, so no test sees the files or open handles of another.
// The names given to the helpers are relative to the temporary folder.
class PosixBestandsdienstenTest : public ::testing::Test {
protected:
    QString pad(const QString& naam) const { return map.filePath(naam); }

    void maak(const QString& naam, const QByteArray& inhoud = "inhoud")
    {
        // Written through QFile and not through the services, so the file starts without an
        // archive mark or a sharing claim. A file already at that name is emptied, and f closes
        // when the helper returns. A failed ASSERT ends this helper but not the test that called
        // it.
        QFile f(pad(naam));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }

    QByteArray inhoud(const QString& naam) const
    {
        // A file that cannot be opened gives "<ontbreekt>" and not an empty array, so a test that
        // expects an empty file cannot pass on one that is gone.
        QFile f(pad(naam));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ontbreekt>");
    }

    mode_t modus(const QString& naam) const
    {
        // The zeroed struct makes a failed stat come back as mode 0. A link is followed, so its
        // answer is the mode of the target.
        struct stat st {};
        ::stat(QFile::encodeName(pad(naam)).constData(), &st);
        return st.st_mode;
    }

    // The names come back sorted by character code ("B.KSX" before "a.ksx"), so an expected list
    // does not depend on the order in which the file system hands them out. The entries "." and
    // ".." are in it when the pattern fits them.
    QStringList namen(const QString& patroon, const QString& in = {})
    {
        QStringList uit;
        for (const ClsMapItem& item : fs.zoekInMap(in.isEmpty() ? map.path() : in, patroon))
            uit << item.naam;
        uit.sort();
        return uit;
    }

    // Members are destroyed in reverse order, so fs goes first and the folder is removed after it.
    QTemporaryDir map;
    PosixBestandsdiensten fs;
};

// --- Sharing and locks ---------------------------------------------------------------------

TEST_F(PosixBestandsdienstenTest, DelenTussenTweeOpensInEenProces)
{
    maak("f");
    // Each row opens the same file twice, with the first handle still open. A claim without
    // sharing clashes from both sides: it fails when a reader is already there (first row) and
    // keeps a later reader out (fourth row). Two opens that both share go together.
    struct Geval {
        Openmodus eerste;
        Openmodus tweede;
        bool tweedeLukt;
    };
    const Geval gevallen[] = {
        {Openmodus::LezenDeelLezen, Openmodus::LezenNietDelen, false},
        {Openmodus::SchrijvenDeelLezen, Openmodus::LezenNietDelen, false},
        {Openmodus::LezenSchrijven, Openmodus::LezenNietDelen, false},
        {Openmodus::LezenNietDelen, Openmodus::LezenDeelLezen, false},
        {Openmodus::LezenNietDelen, Openmodus::SchrijvenNieuw, false},
        {Openmodus::LezenNietDelen, Openmodus::LezenNietDelen, false},
        {Openmodus::LezenDeelLezen, Openmodus::LezenDeelLezen, true},
        {Openmodus::SchrijvenDeelLezen, Openmodus::LezenDeelLezen, true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(testing::Message() << int(g.eerste) << " dan " << int(g.tweede));
        const int a = fs.open(pad("f"), g.eerste);
        ASSERT_GE(a, 0);
        const int b = fs.open(pad("f"), g.tweede);
        EXPECT_EQ(b >= 0, g.tweedeLukt);
        if (b >= 0)
            fs.sluit(b);
        else
            EXPECT_EQ(fs.laatsteFout(), EBUSY);
        fs.sluit(a);
        // Once the first is closed the second always opens.
        const int c = fs.open(pad("f"), g.tweede);
        // In the row with SchrijvenNieuw this open empties f. The rows after it do not notice,
        // since they look at handles and not at bytes.
        EXPECT_GE(c, 0);
        fs.sluit(c);
    }
}

TEST_F(PosixBestandsdienstenTest, GeweigerdeNieuweOpenLaatBestandHeel)
{
    maak("f", "blijft");
    const int a = fs.open(pad("f"), Openmodus::LezenNietDelen);
    ASSERT_GE(a, 0);
    // The clash has to be found before the file is emptied. If the truncation were part of the
    // system open itself, "blijft" would be gone by the time the open is refused.
    EXPECT_LT(fs.open(pad("f"), Openmodus::SchrijvenNieuw), 0);
    fs.sluit(a);
    EXPECT_EQ(inhoud("f"), "blijft");
}

// A FIFO in a working folder must not hang the in-use test or any read.
TEST_F(PosixBestandsdienstenTest, FifoWordtGeweigerdZonderTeBlokkeren)
{
    // Nobody is at the other end of the FIFO. A plain blocking open for reading alone or writing
    // alone would wait for a partner, so a service that did that would hang here instead of
    // failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pad("fifo")).constData(), 0600), 0);
    for (Openmodus modus : {Openmodus::LezenNietDelen, Openmodus::LezenDeelLezen, Openmodus::SchrijvenDeelLezen}) {
        EXPECT_LT(fs.open(pad("fifo"), modus), 0);
    }
}

TEST_F(PosixBestandsdienstenTest, SlotVanTweeOpenFileDescriptions)
{
    maak("zl");
    // These three modes share with one another, so all three opens succeed and the lock alone
    // decides who comes first.
    const int houder = fs.open(pad("zl"), Openmodus::SchrijvenDeelLezen);
    const int ander = fs.open(pad("zl"), Openmodus::LezenSchrijven);
    const int lezer = fs.open(pad("zl"), Openmodus::LezenDeelLezen);
    ASSERT_GE(houder, 0);
    ASSERT_GE(ander, 0);
    ASSERT_GE(lezer, 0);

    ASSERT_TRUE(fs.vergrendel(houder));
    EXPECT_FALSE(fs.vergrendel(ander));
    EXPECT_EQ(fs.laatsteFout(), EBUSY);
    EXPECT_FALSE(fs.vergrendel(lezer));     // a read-only open cannot take it either

    // The close of an unrelated descriptor of the same file drops a classic record lock of
    // the whole process; this lock belongs to its own open and stays.
    const int los = fs.open(pad("zl"), Openmodus::LezenDeelLezen);
    ASSERT_GE(los, 0);
    fs.sluit(los);
    EXPECT_FALSE(fs.vergrendel(ander));

    EXPECT_TRUE(fs.vergrendel(houder));     // taking it again through the same open is fine
    // The lock changes hands: once released it goes to ander, and now houder is the one refused,
    // although both belong to the same process.
    ASSERT_TRUE(fs.ontgrendel(houder));
    EXPECT_TRUE(fs.vergrendel(ander));
    EXPECT_FALSE(fs.vergrendel(houder));
    fs.sluit(ander);                        // closing drops it
    // The same read-only handle that was refused above now gets the lock, so the refusal came from
    // the holder and not from the mode of the handle.
    EXPECT_TRUE(fs.vergrendel(lezer));
    EXPECT_FALSE(fs.vergrendel(houder));    // a read-only holder keeps writers out
    fs.sluit(lezer);
    EXPECT_TRUE(fs.vergrendel(houder));
    fs.sluit(houder);
}

// A holder of the lock that did not open the file through these services (another program)
// still keeps an open without sharing out.
TEST_F(PosixBestandsdienstenTest, OpenZonderDelenFaaltBijVreemdeSlothouder)
{
    maak("zl");
    // Opened with the system call, so the services have no record of this handle and must learn of
    // its lock from the kernel.
    const int vreemd = ::open(QFile::encodeName(pad("zl")).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(vreemd, 0);
    // The zeros for l_start and l_len mean the whole file, whatever its length. F_OFD_SETLK ties
    // the lock to this one open and not to the process, so it also stands in the way of another
    // open made here; it demands an l_pid of 0, which the braces give as well.
    struct flock slot {};
    slot.l_type = F_WRLCK;
    slot.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(vreemd, F_OFD_SETLK, &slot), 0);
    EXPECT_LT(fs.open(pad("zl"), Openmodus::LezenNietDelen), 0);
    ::close(vreemd);
    // The close above took the last descriptor of that open away and the lock with it, so the same
    // call now succeeds.
    const int h = fs.open(pad("zl"), Openmodus::LezenNietDelen);
    EXPECT_GE(h, 0);
    fs.sluit(h);
}

// The session lock: made when missing, held by one taker only (another open of this
// process counts as another taker), seen by the question and by an unshared open while it
// is held, and neither a question nor an open of these services gets in a taker's way.
TEST_F(PosixBestandsdienstenTest, TheSessionLockHasOneHolderAndIsAskedWithoutBeingTaken)
{
    const QString zl = pad("ZL");
    // A lock file that does not exist yet answers false, not an empty optional: nobody can hold
    // it.
    EXPECT_EQ(fs.slotGenomen(zl), std::optional<bool>(false));
    const int houder = fs.neemSlot(zl);
    ASSERT_GE(houder, 0);
    EXPECT_TRUE(QFileInfo::exists(zl));
    EXPECT_EQ(fs.slotGenomen(zl), std::optional<bool>(true));
    EXPECT_LT(fs.neemSlot(zl), 0);
    EXPECT_EQ(fs.laatsteFout(), EBUSY);
    EXPECT_LT(fs.open(zl, Openmodus::LezenNietDelen), 0);
    ASSERT_TRUE(fs.ontgrendel(houder));
    ASSERT_TRUE(fs.sluit(houder));
    // The file outlives its lock. The open for reading below, a mode that gives ENOENT for a
    // missing file, still finds it.
    EXPECT_EQ(fs.slotGenomen(zl), std::optional<bool>(false));

    // An open of these services held meanwhile, and questions, leave the take to succeed.
    const int lezer = fs.open(zl, Openmodus::LezenDeelLezen);
    ASSERT_GE(lezer, 0);
    const int tweede = fs.neemSlot(zl);
    EXPECT_GE(tweede, 0);
    fs.sluit(lezer);
    fs.sluit(tweede);

    // Neither a link at the name nor a folder is taken.
    ASSERT_TRUE(QFile::link(pad("elders"), pad("link")));
    // The link points at a name that does not exist. Had neemSlot followed it, making the missing
    // lock file would have created elders at the far end.
    EXPECT_LT(fs.neemSlot(pad("link")), 0);
    EXPECT_FALSE(QFileInfo::exists(pad("elders")));
    ASSERT_TRUE(QDir(map.path()).mkdir("map"));
    EXPECT_LT(fs.neemSlot(pad("map")), 0);
}

// The session test of another program instance: a separate process opens without sharing
// and locks, while this one holds the lock file the way an open tree does.
TEST_F(PosixBestandsdienstenTest, AnderProcesZietVergrendeldBestandInGebruik)
{
    maak("zl");
    const QByteArray zl = QFile::encodeName(pad("zl"));
    // Answers 0 when a second process finds the file free, 1 when it finds it in use and -1 when
    // the child did not end normally. In use means that either the open without sharing or the
    // lock after it was refused.
    auto inGebruikVolgensKind = [&]() -> int {
        const pid_t kind = ::fork();
        // The child has to end in _exit. If it returned, it would run on into the rest of the
        // test, and its copy of the fixture would remove the folder that the parent still uses.
        if (kind == 0) {
            // The child works through a services object of its own and not through the copy of fs
            // that fork gave it, as another program instance would.
            PosixBestandsdiensten eigen;
            const int h = eigen.open(QFile::decodeName(zl), Openmodus::LezenNietDelen);
            bool inGebruik = h < 0;
            if (!inGebruik) {
                inGebruik = !eigen.vergrendel(h);
                if (!inGebruik)
                    eigen.ontgrendel(h);
                eigen.sluit(h);
            }
            ::_exit(inGebruik ? 1 : 0);
        }
        int status = 0;
        ::waitpid(kind, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    EXPECT_EQ(inGebruikVolgensKind(), 0);
    const int houder = fs.open(pad("zl"), Openmodus::SchrijvenDeelLezen);
    ASSERT_GE(houder, 0);
    // The child inherits a descriptor of this open. Its own open of the file is a separate one,
    // though, so the lock still stands in its way.
    ASSERT_TRUE(fs.vergrendel(houder));
    EXPECT_EQ(inGebruikVolgensKind(), 1);
    fs.sluit(houder);
    EXPECT_EQ(inGebruikVolgensKind(), 0);
}

// --- Open, read, write --------------------------------------------------------------------

TEST_F(PosixBestandsdienstenTest, OpenSchrijvenLezenEnPositie)
{
    maak("f", "abcdef");
    int h = fs.open(pad("f"), Openmodus::SchrijvenDeelLezen);   // keeps what is there
    ASSERT_GE(h, 0);
    // Position -1 means the end of the file, so "gh" lands behind the six bytes already there.
    // Position 0 then overwrites the first byte, which turns "abcdefgh" into "Abcdefgh".
    ASSERT_TRUE(fs.zoekPositie(h, -1));
    EXPECT_EQ(fs.schrijf(h, "gh", 2), 2);
    ASSERT_TRUE(fs.zoekPositie(h, 0));
    EXPECT_EQ(fs.schrijf(h, "A", 1), 1);
    EXPECT_TRUE(fs.flush(h));
    EXPECT_TRUE(fs.sluit(h));
    EXPECT_EQ(inhoud("f"), "Abcdefgh");

    h = fs.open(pad("f"), Openmodus::LezenDeelLezen);
    char buffer[16] = {};
    EXPECT_EQ(fs.lees(h, buffer, sizeof buffer), 8);           // less at the end of the file
    EXPECT_EQ(fs.lees(h, buffer, sizeof buffer), 0);
    EXPECT_EQ(fs.schrijf(h, "x", 1), -1);                       // opened for reading only
    fs.sluit(h);

    // Nothing is written before the close, so the empty file is the work of the open alone.
    h = fs.open(pad("f"), Openmodus::SchrijvenNieuw);
    fs.sluit(h);
    EXPECT_EQ(inhoud("f"), QByteArray());

    EXPECT_LT(fs.open(pad("ontbreekt"), Openmodus::LezenDeelLezen), 0);
    EXPECT_EQ(fs.laatsteFout(), ENOENT);
    EXPECT_FALSE(fs.foutTekst(ENOENT).isEmpty());
    EXPECT_LT(fs.open(map.path(), Openmodus::LezenDeelLezen), 0);   // a folder is no file
    // LezenSchrijven creates a missing file, where LezenDeelLezen gave ENOENT above.
    EXPECT_GE(h = fs.open(pad("nieuw"), Openmodus::LezenSchrijven), 0);
    fs.sluit(h);
    EXPECT_TRUE(fs.bestaat(pad("nieuw")));
}

// Whatever already holds the name (a link, a dangling link, a folder, a FIFO) is handled as
// by any open of an existing name: a refused link is not followed, not even to create its
// target.
TEST_F(PosixBestandsdienstenTest, SchrijvenNieuwAtANameThatIsNoPlainFileFollowsTheRulesOfAnExistingName)
{
    // The targets lie in a second temporary folder, so a link that was followed by mistake shows
    // as a change outside the folder under test.
    QTemporaryDir buiten;
    const QString doel = buiten.filePath(QStringLiteral("doel"));
    const QString ontbrekend = buiten.filePath(QStringLiteral("ontbrekend"));
    {
        QFile f(doel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("van een ander");
    }
    ASSERT_TRUE(QFile::link(doel, pad("link")));
    ASSERT_TRUE(QFile::link(ontbrekend, pad("los")));
    ASSERT_TRUE(fs.maakMap(pad("map")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pad("fifo")).constData(), 0600), 0);
    struct Geval {
        const char* naam;
        Linkregel links;
        int fout;   // 0: opened
    };
    // The order counts. The last row follows los and so creates ontbrekend; it has to come after
    // the rows that check that this file is still absent. ENXIO is what the system answers when a
    // FIFO without a reader is opened for writing without waiting.
    const Geval gevallen[] = {
        {"link", Linkregel::Weigeren, ELOOP},
        {"los", Linkregel::Weigeren, ELOOP},
        {"map", Linkregel::Volgen, EISDIR},
        {"fifo", Linkregel::Volgen, ENXIO},
        {"los", Linkregel::Volgen, 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const int h = fs.open(pad(QString::fromLatin1(g.naam)), Openmodus::SchrijvenNieuw, g.links);
        EXPECT_EQ(h >= 0, g.fout == 0);
        if (h >= 0)
            fs.sluit(h);
        else
            EXPECT_EQ(fs.laatsteFout(), g.fout);
        if (g.fout) {
            // 13 is the length of "van een ander"; emptying the file through the refused link
            // would make it 0.
            EXPECT_EQ(QFile(doel).size(), 13);
            EXPECT_FALSE(QFile::exists(ontbrekend));
        }
    }
    // A link that may be followed leads to the file it names, created when missing.
    EXPECT_TRUE(QFile::exists(ontbrekend));
    // The new file came into being at the target, and the link at los was kept and not replaced by
    // a plain file.
    EXPECT_TRUE(QFileInfo(pad("los")).isSymLink());
}

TEST_F(PosixBestandsdienstenTest, OpenOnderKeepsEveryStepInsideTheFolderCreatesOnlyNewFilesAndOpensExistingOnesAsOpenDoes)
{
    QTemporaryDir buiten;
    const QString doel = buiten.filePath(QStringLiteral("doel"));
    {
        QFile f(doel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("van een ander");
    }
    ASSERT_TRUE(fs.maakMap(pad("sub")));
    ASSERT_TRUE(QFile::link(buiten.path(), pad("uit")));               // a folder link out
    ASSERT_TRUE(QFile::link(doel, pad("link")));                       // a file link out
    ASSERT_TRUE(QFile::link(QStringLiteral("sub"), pad("binnen")));   // a folder link that stays inside
    ASSERT_TRUE(fs.maakMap(pad("map")));
    maak("oud", "oud en lang");
    // The names given to openOnder are looked up from this handle and not from a path. It is
    // closed with sluit, like a file handle.
    const int handvat = fs.openMap(map.path());
    ASSERT_GE(handvat, 0);
    // A link at the folder's own name is never the folder, with or without a slash after it.
    for (const QString& link : {pad("uit"), pad("uit") + u'/', pad("binnen") + u'/'}) {
        EXPECT_EQ(fs.openMap(link), -1) << link.toStdString();
        // A link refused where a folder is wanted can surface as either of these two errors, so
        // both are accepted.
        EXPECT_TRUE(fs.laatsteFout() == ENOTDIR || fs.laatsteFout() == ELOOP) << fs.laatsteFout();
    }
    // binnen leads to sub, whose parent is the test folder, so the path ends at the real folder
    // map.
    const int via = fs.openMap(pad("binnen/../map"));   // links on the way are followed
    EXPECT_GE(via, 0);
    fs.sluit(via);
    struct Geval {
        const char* naam;
        Openmodus modus;
        int fout;   // 0: opened
    };
    constexpr Openmodus Nieuw = Openmodus::SchrijvenNieuwOngemarkeerd;
    constexpr Openmodus Bestaand = Openmodus::LezenSchrijven;
    // EXDEV marks a name that leaves the folder, through a link or through "..": "sub/../../x"
    // goes one step down and two up, and so ends above it. "binnen/via.html" also passes a link,
    // but one that stays inside, and is allowed. A new file gives way to whatever holds its name
    // (EEXIST), a link included, while opening an existing name refuses a link at the last step
    // with ELOOP.
    const Geval gevallen[] = {
        {"nieuw.html", Nieuw, 0},         {"sub/nieuw.html", Nieuw, 0}, {"binnen/via.html", Nieuw, 0},
        {"oud", Nieuw, EEXIST},           {"link", Nieuw, EEXIST},      {"map", Nieuw, EEXIST},
        {"uit/nieuw", Nieuw, EXDEV},      {"../x", Nieuw, EXDEV},       {"sub/../../x", Nieuw, EXDEV},
        {"ontbreekt/x", Nieuw, ENOENT},   {"oud", Bestaand, 0},         {"link", Bestaand, ELOOP},
        {"map", Bestaand, EISDIR},        {"uit/doel", Bestaand, EXDEV}, {"ontbreekt", Bestaand, ENOENT},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.naam) + (g.modus == Nieuw ? " new" : " existing"));
        const int h = fs.openOnder(handvat, QString::fromLatin1(g.naam), g.modus);
        EXPECT_EQ(h >= 0, g.fout == 0);
        if (h >= 0) {
            // The byte goes to position 0. In oud it replaces the "o" of "oud en lang" and leaves
            // the rest, which gives the "xud en lang" checked below.
            EXPECT_EQ(fs.schrijf(h, "x", 1), 1);
            fs.sluit(h);
        } else {
            EXPECT_EQ(fs.laatsteFout(), g.fout);
        }
    }
    EXPECT_EQ(inhoud("oud"), QByteArray("xud en lang"));   // an existing file keeps its bytes
    // The file made by way of binnen turns up in sub, where that link leads.
    EXPECT_EQ(inhoud("sub/via.html"), QByteArray("x"));
    EXPECT_EQ(QFile(doel).size(), 13);
    // The outer folder still holds doel and nothing else, so none of the refused rows left a file
    // there.
    EXPECT_EQ(QDir(buiten.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"doel"});
    EXPECT_FALSE(fs.attributen(pad("nieuw.html")).value_or(0) & Bestandsattribuut::Archief);
    EXPECT_FALSE(QFile::exists(pad("ontbreekt")));

    // Reading beneath the folder, and the sharing guard as for any other open.
    const int lezen = fs.openOnder(handvat, QStringLiteral("oud"), Openmodus::LezenDeelLezen);
    ASSERT_GE(lezen, 0);
    EXPECT_LT(fs.open(pad("oud"), Openmodus::LezenNietDelen), 0);
    EXPECT_EQ(fs.laatsteFout(), EBUSY);
    fs.sluit(lezen);
    // This mode is not offered beneath a folder handle: the answer is ENOSYS even though oud
    // exists and nobody holds it any more.
    EXPECT_LT(fs.openOnder(handvat, QStringLiteral("oud"), Openmodus::SchrijvenDeelLezen), 0);
    EXPECT_EQ(fs.laatsteFout(), ENOSYS);
    fs.sluit(handvat);
}

TEST_F(PosixBestandsdienstenTest, GrootteVoorbijVierGigabyte)
{
    const int h = fs.open(pad("groot"), Openmodus::SchrijvenNieuw);
    ASSERT_GE(h, 0);
    // 5 << 30 is 5,368,709,120, more than 32 bits can hold. Cut to 32 bits it would become
    // 1,073,741,824, so a position or size that lost its upper half would show in the check on
    // grootte. The one byte written there accounts for the + 1.
    const int64_t voorbij = (int64_t(5) << 30);    // sparse, so it costs no disk space
    ASSERT_TRUE(fs.zoekPositie(h, voorbij));
    ASSERT_EQ(fs.schrijf(h, "x", 1), 1);
    fs.sluit(h);
    EXPECT_EQ(fs.grootte(pad("groot")), uint64_t(voorbij) + 1);
    // A folder has size 0 and a missing name has no size at all, so a caller can tell the two
    // apart.
    EXPECT_EQ(fs.grootte(map.path()), 0u);
    EXPECT_EQ(fs.grootte(pad("ontbreekt")), std::nullopt);
}

// --- Attributes ------------------------------------------------------------------------------

class AttributenTest : public PosixBestandsdienstenTest,
                       public ::testing::WithParamInterface<PosixBestandsdiensten::Archiefopslag> {
protected:
    // opslag works with the store under test, beside the inherited fs, which keeps its default.
    // The helper namen still lists through fs, whichever store the parameter names.
    AttributenTest() : opslag(GetParam()) {}
    PosixBestandsdiensten opslag;
};

TEST_P(AttributenTest, ZettenEnTeruglezen)
{
    using namespace Bestandsattribuut;
    maak("f");
    struct Geval {
        uint32_t zet;
        uint32_t verwacht;
    };
    // The rows run in order on one file, so a row also has to undo what the one before it set.
    // Hidden, system, temporary and offline have no counterpart here and are dropped without an
    // error. When nothing is left, the answer is Normaal.
    const Geval gevallen[] = {
        {Normaal, Normaal},
        {AlleenLezen | Archief, AlleenLezen | Archief},
        {Archief, Archief},
        {AlleenLezen, AlleenLezen},
        {Normaal, Normaal},           // read-only and archive both cleared from a read-only file
        {Verborgen | Systeem | Tijdelijk | Offline, Normaal},
        {Verborgen | Archief, Archief},
        {0, Normaal},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.zet);
        ASSERT_TRUE(opslag.zetAttributen(pad("f"), g.zet));
        EXPECT_EQ(opslag.attributen(pad("f")), g.verwacht);
        // AlleenLezen lives in the owner's write bit, so the flag and the bit must be each other's
        // opposite in every row.
        EXPECT_EQ((modus("f") & S_IWUSR) == 0, (g.verwacht & AlleenLezen) != 0);
    }
    EXPECT_EQ(opslag.attributen(pad("ontbreekt")), std::nullopt);
    EXPECT_EQ(opslag.laatsteFout(), ENOENT);
    EXPECT_FALSE(opslag.zetAttributen(pad("ontbreekt"), Normaal));
}

TEST_P(AttributenTest, MapBlijftSchrijfbaar)
{
    using namespace Bestandsattribuut;
    ASSERT_TRUE(opslag.maakMap(pad("sub")));
    // A folder takes the archive mark but not AlleenLezen: without its write bit no files could be
    // made in it. The Map flag is reported without ever having been set.
    ASSERT_TRUE(opslag.zetAttributen(pad("sub"), AlleenLezen | Archief));
    EXPECT_EQ(opslag.attributen(pad("sub")), Map | Archief);
    EXPECT_TRUE(modus("sub") & S_IWUSR);
    ASSERT_TRUE(opslag.zetAttributen(pad("sub"), Normaal));
    EXPECT_EQ(opslag.attributen(pad("sub")), Map);
}

TEST_P(AttributenTest, SchrijvenMaakenEnKopierenZettenArchief)
{
    using namespace Bestandsattribuut;
    maak("f");
    ASSERT_TRUE(opslag.zetAttributen(pad("f"), Normaal));
    int h = opslag.open(pad("f"), Openmodus::LezenDeelLezen);
    opslag.sluit(h);
    EXPECT_EQ(opslag.attributen(pad("f")), Normaal);             // reading leaves it
    // Opening for writing is enough to set the mark; no byte is written here.
    h = opslag.open(pad("f"), Openmodus::SchrijvenDeelLezen);
    opslag.sluit(h);
    EXPECT_EQ(opslag.attributen(pad("f")), Archief);

    ASSERT_TRUE(opslag.maakLeegBestand(pad("leeg")));
    EXPECT_EQ(opslag.attributen(pad("leeg")), Archief);

    ASSERT_TRUE(opslag.zetAttributen(pad("f"), AlleenLezen));
    // The source has just lost its archive mark, so the copy takes AlleenLezen from it and gets
    // Archief for being newly written.
    ASSERT_TRUE(opslag.kopieerBestand(pad("f"), pad("kopie"), true));
    EXPECT_EQ(opslag.attributen(pad("kopie")), AlleenLezen | Archief);
}

// A listing without attributes gives the same entries, sizes and times, and no marks: a
// caller that reads them must ask for them. Times are instants in UTC.
TEST_P(AttributenTest, AListingWithoutAttributesGivesTheSameEntriesAndTimesAndNoMarks)
{
    using namespace Bestandsattribuut;
    maak("gemerkt", "123");
    maak("alleen");
    ASSERT_TRUE(opslag.zetAttributen(pad("gemerkt"), Archief));
    ASSERT_TRUE(opslag.zetAttributen(pad("alleen"), AlleenLezen));
    ASSERT_TRUE(opslag.maakMap(pad("sub")));
    const QList<ClsMapItem> met = opslag.zoekInMap(map.path(), "*");
    const QList<ClsMapItem> zonder = opslag.zoekInMap(map.path(), "*", Mapvelden::ZonderAttributen);
    ASSERT_EQ(met.size(), zonder.size());
    ASSERT_EQ(met.size(), 5);   // ".", "..", the two files and the folder; no marker file
    for (qsizetype i = 0; i < met.size(); ++i) {
        SCOPED_TRACE(met[i].naam.toStdString());
        EXPECT_EQ(zonder[i].naam, met[i].naam);
        EXPECT_EQ(zonder[i].grootte, met[i].grootte);
        EXPECT_EQ(zonder[i].isMap, met[i].isMap);
        EXPECT_EQ(zonder[i].attributen, 0u);
        EXPECT_EQ(met[i].gewijzigd.timeSpec(), Qt::UTC);
        EXPECT_EQ(zonder[i].gewijzigd, met[i].gewijzigd);
        // QFileInfo answers in local time and the listing in UTC. QDateTime compares moments, so
        // the two are equal when they name the same instant.
        EXPECT_EQ(met[i].gewijzigd, QFileInfo(pad(met[i].naam)).lastModified());
        if (met[i].naam != "." && met[i].naam != "..") {
            EXPECT_EQ(std::optional<uint32_t>(met[i].attributen), opslag.attributen(pad(met[i].naam)));
        }
    }
}

// A name that does not exist yet is created by the open itself; the new file gets the same
// mark and the same sharing guard as an existing one, and a later open empties it again.
TEST_P(AttributenTest, ANewFileOfSchrijvenNieuwIsMarkedAndGuardedLikeAnExistingOne)
{
    using namespace Bestandsattribuut;
    int h = opslag.open(pad("nieuw"), Openmodus::SchrijvenNieuw);
    ASSERT_GE(h, 0);
    EXPECT_EQ(opslag.attributen(pad("nieuw")), Archief);
    EXPECT_LT(opslag.open(pad("nieuw"), Openmodus::LezenNietDelen), 0);
    EXPECT_EQ(opslag.laatsteFout(), EBUSY);
    EXPECT_EQ(opslag.schrijf(h, "eerste", 6), 6);
    opslag.sluit(h);
    EXPECT_EQ(inhoud("nieuw"), "eerste");

    // With the mark cleared, the Archief checked at the end must come from the second open. That
    // open also has to empty the file, or the "2" would overwrite one byte and leave "2erste".
    ASSERT_TRUE(opslag.zetAttributen(pad("nieuw"), Normaal));
    h = opslag.open(pad("nieuw"), Openmodus::SchrijvenNieuw);
    ASSERT_GE(h, 0);
    EXPECT_EQ(opslag.schrijf(h, "2", 1), 1);
    opslag.sluit(h);
    EXPECT_EQ(inhoud("nieuw"), "2");
    EXPECT_EQ(opslag.attributen(pad("nieuw")), Archief);
}

// A report file needs no archive mark: neither a new nor an emptied one gets it, and no
// folder marker file is written for it; the sharing guard is the same.
TEST_P(AttributenTest, SchrijvenNieuwOngemarkeerdSetsNoMarkButGuardsTheFile)
{
    using namespace Bestandsattribuut;
    // The first round finds the name free, the second finds a file that maak has just filled.
    // Removing the file at the end of the round clears the name for the next one.
    for (const bool bestond : {false, true}) {
        SCOPED_TRACE(bestond);
        if (bestond)
            maak("rapport", "oud");
        const int h = opslag.open(pad("rapport"), Openmodus::SchrijvenNieuwOngemarkeerd, Linkregel::Weigeren);
        ASSERT_GE(h, 0);
        EXPECT_LT(opslag.open(pad("rapport"), Openmodus::LezenNietDelen), 0);
        EXPECT_EQ(opslag.laatsteFout(), EBUSY);
        EXPECT_EQ(opslag.schrijf(h, "nieuw", 5), 5);
        opslag.sluit(h);
        EXPECT_EQ(inhoud("rapport"), "nieuw");
        EXPECT_EQ(opslag.attributen(pad("rapport")), Normaal);
        EXPECT_FALSE(QFile::exists(pad(PosixBestandsdiensten::markeringsbestand)));
        ASSERT_TRUE(QFile::remove(pad("rapport")));
    }
}

// The mark follows the file when it is renamed and goes when it is deleted, in either store.
TEST_P(AttributenTest, ArchiefVolgtHernoemenEnVerwijderen)
{
    using namespace Bestandsattribuut;
    maak("a");
    maak("b");
    ASSERT_TRUE(opslag.zetAttributen(pad("a"), Archief));
    ASSERT_TRUE(opslag.zetAttributen(pad("b"), Normaal));
    ASSERT_TRUE(opslag.maakMap(pad("sub")));
    // The file moves to another folder, so a mark that is stored per folder has to leave the one
    // and arrive in the other. hernoemOver below then brings it back onto b, whose own state,
    // Normaal, must give way to the mark of the file that takes its place.
    ASSERT_TRUE(opslag.hernoem(pad("a"), pad("sub/a2")));
    EXPECT_EQ(opslag.attributen(pad("sub/a2")), Archief);
    ASSERT_TRUE(opslag.hernoemOver(pad("sub/a2"), pad("b")));
    EXPECT_EQ(opslag.attributen(pad("b")), Archief);
    // A store that keeps marks by name must forget this one now, or it would pass to the unrelated
    // file that is made under the same name next.
    ASSERT_TRUE(opslag.verwijderBestand(pad("b")));
    maak("b");      // a new file of the old name, written outside these services
    EXPECT_EQ(opslag.attributen(pad("b")), Normaal);
    // The marker file is no entry of the folder and does not keep it from being removed.
    EXPECT_EQ(namen("*", pad("sub")), QStringList({".", ".."}));
    EXPECT_TRUE(opslag.verwijderLegeMap(pad("sub")));
}

INSTANTIATE_TEST_SUITE_P(, AttributenTest,
                         ::testing::Values(PosixBestandsdiensten::Archiefopslag::Automatisch,
                                           PosixBestandsdiensten::Archiefopslag::AlleenMarkering),
                         [](const auto& info) {
                             // gtest builds the test names from this text, as in
                             // AttributenTest.ZettenEnTeruglezen/Automatisch. The texts must
                             // therefore be unique and free of spaces and punctuation.
                             return info.param == PosixBestandsdiensten::Archiefopslag::Automatisch ? "Automatisch"
                                                                                                   : "AlleenMarkering";
                         });

TEST_F(PosixBestandsdienstenTest, ArchiefAlsUitgebreidAttribuut)
{
    maak("f");
    ASSERT_TRUE(fs.zetAttributen(pad("f"), Bestandsattribuut::Archief));
    const QByteArray p = QFile::encodeName(pad("f"));
    // ENOTSUP means that the file system cannot hold extended attributes, and then there is none
    // to look for. With a null buffer and size 0, getxattr gives just the length of the value, so
    // 0 or more means that the attribute is there, even when its value is empty.
    if (::getxattr(p.constData(), PosixBestandsdiensten::archiefAttribuut, nullptr, 0) < 0 && errno == ENOTSUP)
        GTEST_SKIP() << "file system without extended attributes";
    EXPECT_GE(::getxattr(p.constData(), PosixBestandsdiensten::archiefAttribuut, nullptr, 0), 0);
    EXPECT_FALSE(QFile::exists(pad(PosixBestandsdiensten::markeringsbestand)));
}

// --- Delete, copy, rename, folders -------------------------------------------------------------

TEST_F(PosixBestandsdienstenTest, VerwijderWeigertAlleenLezenOntbrekendEnMap)
{
    maak("f");
    ASSERT_TRUE(fs.zetAttributen(pad("f"), Bestandsattribuut::AlleenLezen));
    // On POSIX the right to delete comes from the folder and not from the file, so unlink would
    // remove a read-only file. The service therefore has to look at the write bit itself.
    EXPECT_FALSE(fs.verwijderBestand(pad("f")));
    EXPECT_EQ(fs.laatsteFout(), EACCES);
    EXPECT_TRUE(QFile::exists(pad("f")));
    ASSERT_TRUE(fs.zetAttributen(pad("f"), Bestandsattribuut::Normaal));
    EXPECT_TRUE(fs.verwijderBestand(pad("f")));
    EXPECT_FALSE(QFile::exists(pad("f")));

    EXPECT_FALSE(fs.verwijderBestand(pad("f")));
    EXPECT_EQ(fs.laatsteFout(), ENOENT);
    ASSERT_TRUE(fs.maakMap(pad("sub")));
    // A folder is refused here; verwijderLegeMap is the call that removes one.
    EXPECT_FALSE(fs.verwijderBestand(pad("sub")));
}

TEST_F(PosixBestandsdienstenTest, VerwijderenVanLinkLaatDoelStaan)
{
    maak("doel");
    ASSERT_TRUE(fs.zetAttributen(pad("doel"), Bestandsattribuut::AlleenLezen));
    ASSERT_EQ(::symlink("doel", QFile::encodeName(pad("link")).constData()), 0);
    // The target is read-only and the deletion still succeeds, so the test for read-only must look
    // at the link itself and not through it.
    EXPECT_TRUE(fs.verwijderBestand(pad("link")));
    EXPECT_EQ(inhoud("doel"), "inhoud");
}

TEST_F(PosixBestandsdienstenTest, IsSymbolischeLinkGewijzigdAndEchtPadTellALinkFromItsTargetAndAMissingPath)
{
    maak("doel");
    ASSERT_TRUE(QDir(map.path()).mkdir("sub"));
    ASSERT_EQ(::symlink("doel", QFile::encodeName(pad("link")).constData()), 0);
    ASSERT_EQ(::symlink("sub", QFile::encodeName(pad("maplink")).constData()), 0);
    ASSERT_EQ(::symlink("weg", QFile::encodeName(pad("los")).constData()), 0);
    // The temporary folder may itself be reached through a link. echtPad resolves the whole path,
    // so the expected answers are built on the canonical form of that folder.
    const QString echteMap = QFileInfo(map.path()).canonicalFilePath();

    struct Geval {
        const char* naam;
        bool link;
        bool heeftTijd;
        QString echt;
    };
    // heeftTijd is false for los although the link itself exists, because gewijzigd follows a link
    // and here finds no target to take the time from. echtPad is empty for the same reason.
    const Geval gevallen[] = {
        {"doel", false, true, echteMap + "/doel"},
        {"sub/", false, true, echteMap + "/sub"},
        {"link", true, true, echteMap + "/doel"},
        {"maplink", true, true, echteMap + "/sub"},
        {"maplink/", false, true, echteMap + "/sub"},   // a trailing slash names the target
        {"sub/../link", true, true, echteMap + "/doel"},
        {"los", true, false, QString()},                    // a link whose target is gone
        {"ontbreekt", false, false, QString()},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const QString p = pad(QString::fromLatin1(g.naam));
        EXPECT_EQ(fs.isSymbolischeLink(p), g.link);
        EXPECT_EQ(fs.gewijzigd(p).has_value(), g.heeftTijd);
        EXPECT_EQ(fs.echtPad(p), g.echt);
    }
    ASSERT_TRUE(fs.gewijzigd(pad("doel")));
    EXPECT_EQ(*fs.gewijzigd(pad("doel")), QFileInfo(pad("doel")).lastModified());
    // With the error cleared first, ENOENT must come from this call and not from one of the rows
    // above.
    fs.zetLaatsteFout(0);
    EXPECT_TRUE(fs.echtPad(pad("ontbreekt")).isEmpty());
    EXPECT_EQ(fs.laatsteFout(), ENOENT);
}

TEST_F(PosixBestandsdienstenTest, IdentiteitIsOneForAHardLinkAndALinkFollowedAndTheLinkItselfWhenRefused)
{
    maak("doel");
    maak("ander");
    // A hard link is a second name for the same inode, so it must count as the same file. ander
    // has the same bytes as doel but an inode of its own, which shows that identity does not go by
    // content.
    ASSERT_EQ(::link(QFile::encodeName(pad("doel")).constData(), QFile::encodeName(pad("hard")).constData()), 0);
    ASSERT_EQ(::symlink("doel", QFile::encodeName(pad("link")).constData()), 0);
    const auto doel = fs.identiteit(pad("doel"));
    ASSERT_TRUE(doel);
    EXPECT_FALSE(doel->isMap);
    EXPECT_FALSE(doel->isSymbolischeLink);
    EXPECT_TRUE(fs.identiteit(pad("hard"))->isZelfde(*doel));
    EXPECT_TRUE(fs.identiteit(pad("link"))->isZelfde(*doel));
    EXPECT_FALSE(fs.identiteit(pad("ander"))->isZelfde(*doel));
    // Weigeren does not make the call fail on a link here: it describes the link itself, with an
    // identity other than that of the target.
    const auto link = fs.identiteit(pad("link"), Linkregel::Weigeren);
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->isSymbolischeLink);
    EXPECT_FALSE(link->isZelfde(*doel));
    EXPECT_TRUE(fs.identiteit(map.path())->isMap);
    EXPECT_FALSE(fs.identiteit(pad("ontbreekt")));
    EXPECT_EQ(fs.laatsteFout(), ENOENT);
}

TEST_F(PosixBestandsdienstenTest, IsSchrijfbaarFollowsTheWriteBitsOfFilesAndFolders)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write everything";
    maak("vrij");
    maak("dicht");
    ASSERT_TRUE(QDir(map.path()).mkdir("slot"));
    ASSERT_EQ(::chmod(QFile::encodeName(pad("dicht")).constData(), 0444), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(pad("slot")).constData(), 0555), 0);
    EXPECT_TRUE(fs.isSchrijfbaar(pad("vrij")));
    EXPECT_TRUE(fs.isSchrijfbaar(map.path()));
    EXPECT_FALSE(fs.isSchrijfbaar(pad("dicht")));
    EXPECT_FALSE(fs.isSchrijfbaar(pad("slot")));
    EXPECT_EQ(fs.laatsteFout(), EACCES);
    EXPECT_FALSE(fs.isSchrijfbaar(pad("ontbreekt")));
    EXPECT_EQ(fs.laatsteFout(), ENOENT);
    ::chmod(QFile::encodeName(pad("slot")).constData(), 0755);
}

TEST_F(PosixBestandsdienstenTest, HernoemVervangtNooit)
{
    maak("a", "A");
    maak("b", "B");
    // The plain rename call replaces an existing file without asking, so hernoem has to refuse it
    // expressly. Both files must come out of the refusal unchanged.
    EXPECT_FALSE(fs.hernoem(pad("a"), pad("b")));
    EXPECT_EQ(fs.laatsteFout(), EEXIST);
    EXPECT_EQ(inhoud("a"), "A");
    EXPECT_EQ(inhoud("b"), "B");

    EXPECT_TRUE(fs.hernoem(pad("a"), pad("c")));
    EXPECT_FALSE(QFile::exists(pad("a")));
    EXPECT_EQ(inhoud("c"), "A");
    EXPECT_FALSE(fs.hernoem(pad("ontbreekt"), pad("d")));

    ASSERT_TRUE(fs.maakMap(pad("m1")));
    ASSERT_TRUE(fs.maakMap(pad("m2")));
    // m2 is empty, which is just the case in which a plain rename would let one folder take the
    // place of another.
    EXPECT_FALSE(fs.hernoem(pad("m1"), pad("m2")));   // folders too
    EXPECT_TRUE(fs.hernoem(pad("m1"), pad("m3")));

    // hernoemOver is the replacing form: b loses "B" and gets the "A" that began in a and went by
    // way of c.
    EXPECT_TRUE(fs.hernoemOver(pad("c"), pad("b")));
    EXPECT_EQ(inhoud("b"), "A");
}

TEST_F(PosixBestandsdienstenTest, KopieerMetEnZonderOverschrijven)
{
    maak("bron", "nieuw");
    maak("doel", "oud");
    // The last argument true makes the copy fail when the target exists; false lets it replace the
    // target.
    EXPECT_FALSE(fs.kopieerBestand(pad("bron"), pad("doel"), true));
    EXPECT_EQ(fs.laatsteFout(), EEXIST);
    EXPECT_EQ(inhoud("doel"), "oud");

    ASSERT_TRUE(fs.zetAttributen(pad("doel"), Bestandsattribuut::AlleenLezen));
    // Permission to replace does not override the read-only bit, so the old contents stay.
    EXPECT_FALSE(fs.kopieerBestand(pad("bron"), pad("doel"), false));   // read-only target
    EXPECT_EQ(inhoud("doel"), "oud");
    ASSERT_TRUE(fs.zetAttributen(pad("doel"), Bestandsattribuut::Normaal));
    EXPECT_TRUE(fs.kopieerBestand(pad("bron"), pad("doel"), false));
    EXPECT_EQ(inhoud("doel"), "nieuw");

    EXPECT_TRUE(fs.kopieerBestand(pad("bron"), pad("nieuw"), true));
    EXPECT_EQ(inhoud("nieuw"), "nieuw");
    // The copy carries the modification time of its source and not the moment of copying.
    EXPECT_EQ(QFileInfo(pad("nieuw")).lastModified(), QFileInfo(pad("bron")).lastModified());
    EXPECT_FALSE(fs.kopieerBestand(pad("ontbreekt"), pad("x"), false));
    // A missing source must not leave an empty target behind.
    EXPECT_FALSE(QFile::exists(pad("x")));
    // No temporary copy is left behind.
    EXPECT_EQ(namen("*"), QStringList({".", "..", "bron", "doel", "nieuw"}));
}

TEST_F(PosixBestandsdienstenTest, MappenMakenEnVerwijderen)
{
    // Missing parents are made along the way, and the slash at the end does not count as a further
    // step.
    EXPECT_TRUE(fs.maakMap(pad("a/b/c/")));
    EXPECT_TRUE(fs.isMap(pad("a/b/c")));
    EXPECT_TRUE(fs.maakMap(pad("a/b")));         // already there
    maak("bestand");
    // A file in the way is an error both at the name itself and as a parent of the new folder,
    // unlike a folder that is already there.
    EXPECT_FALSE(fs.maakMap(pad("bestand")));
    EXPECT_FALSE(fs.maakMap(pad("bestand/sub")));

    EXPECT_FALSE(fs.verwijderLegeMap(pad("a/b")));   // not empty
    EXPECT_TRUE(fs.verwijderLegeMap(pad("a/b/c")));
    EXPECT_FALSE(fs.isMap(pad("a/b/c")));
    EXPECT_FALSE(fs.verwijderLegeMap(pad("ontbreekt")));

    EXPECT_TRUE(fs.maakLeegBestand(pad("leeg")));
    EXPECT_EQ(fs.grootte(pad("leeg")), 0u);
    // maakLeegBestand makes new files; it refuses an existing one and does not empty it.
    EXPECT_FALSE(fs.maakLeegBestand(pad("bestand")));
    EXPECT_EQ(inhoud("bestand"), "inhoud");
}

// --- Search, paths, free space -----------------------------------------------------------------

TEST_F(PosixBestandsdienstenTest, ZoekInMapMetPatroon)
{
    maak("a.ksx", "12345");
    maak("B.KSX");
    maak("c.log");
    maak(".verborgen");
    maak("zonder");
    ASSERT_TRUE(fs.maakMap(pad("sub")));
    ASSERT_EQ(::symlink("sub", QFile::encodeName(pad("link")).constData()), 0);

    // Matching ignores case, so "B.KSX" fits as well. It comes first because the sorting does look
    // at case.
    EXPECT_EQ(namen("*.ksx"), QStringList({"B.KSX", "a.ksx"}));
    EXPECT_EQ(namen("?.log"), QStringList({"c.log"}));
    // As with DOS wildcards, "*.*" also takes names without a dot, such as "sub" and "zonder".
    EXPECT_EQ(namen("*.*"), QStringList({".", "..", ".verborgen", "B.KSX", "a.ksx", "c.log", "link", "sub", "zonder"}));
    EXPECT_EQ(namen("zonder.*"), QStringList({"zonder"}));
    EXPECT_EQ(namen("x*"), QStringList());

    for (const ClsMapItem& item : fs.zoekInMap(map.path(), "*")) {
        SCOPED_TRACE(item.naam.toStdString());
        if (item.naam == "a.ksx") {
            EXPECT_EQ(item.grootte, 5u);
            EXPECT_FALSE(item.isMap);
            EXPECT_TRUE(item.gewijzigd.isValid());
        } else if (item.naam == "sub") {
            EXPECT_TRUE(item.isMap);
            EXPECT_TRUE(item.attributen & Bestandsattribuut::Map);
        } else if (item.naam == "link") {
            // Shown as a link, not as the folder it leads to, so a walk does not enter it.
            EXPECT_TRUE(item.isSymbolischeLink);
            EXPECT_FALSE(item.isMap);
            EXPECT_FALSE(item.attributen & Bestandsattribuut::Map);
        }
    }
    EXPECT_TRUE(fs.zoekInMap(pad("ontbreekt"), "*").isEmpty());
    EXPECT_EQ(fs.laatsteFout(), ENOENT);
}

TEST_F(PosixBestandsdienstenTest, ZoekInMapAndLijstMapTellAPlainFileAndWhatALinkLeadsTo)
{
    maak("bestand");
    ASSERT_TRUE(fs.maakMap(pad("sub")));
    ASSERT_EQ(::symlink("bestand", QFile::encodeName(pad("naarBestand")).constData()), 0);
    ASSERT_EQ(::symlink("sub", QFile::encodeName(pad("naarMap")).constData()), 0);
    ASSERT_EQ(::symlink("weg", QFile::encodeName(pad("gebroken")).constData()), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pad("fifo")).constData(), 0600), 0);

    // isMap holds for a real folder, and isLinkNaarMap for a link that leads to one. isBestand
    // looks through the link, so naarBestand has it together with isSymbolischeLink. A broken link
    // keeps just its link flag, and a FIFO has none of the four.
    struct Verwacht {
        const char* naam;
        bool isBestand, isMap, isLinkNaarMap, isSymbolischeLink;
    };
    const Verwacht gevallen[] = {
        {"bestand", true, false, false, false},    {"sub", false, true, false, false},
        {"naarBestand", true, false, false, true}, {"naarMap", false, false, true, true},
        {"gebroken", false, false, false, true},   {"fifo", false, false, false, false},
    };
    // Both ways of listing must agree on these flags, so one table serves for the two.
    for (const bool snel : {false, true}) {
        const QList<ClsMapItem> items = snel ? fs.lijstMap(map.path()) : fs.zoekInMap(map.path(), "*");
        for (const Verwacht& v : gevallen) {
            SCOPED_TRACE(std::string(v.naam) + (snel ? " (lijstMap)" : " (zoekInMap)"));
            const auto item = std::find_if(items.begin(), items.end(), [&](const ClsMapItem& i) { return i.naam == v.naam; });
            // A missing entry ends the test here, before the end iterator would be read below.
            ASSERT_NE(item, items.end());
            EXPECT_EQ(item->isBestand, v.isBestand);
            EXPECT_EQ(item->isMap, v.isMap);
            EXPECT_EQ(item->isLinkNaarMap, v.isLinkNaarMap);
            EXPECT_EQ(item->isSymbolischeLink, v.isSymbolischeLink);
        }
        if (snel) {
            // The rows name everything that was made in the folder, six entries, so an extra entry
            // such as "." would raise the count.
            EXPECT_EQ(items.size(), qsizetype(std::size(gevallen))) << "no \".\" or \"..\"";
        }
    }
    EXPECT_TRUE(fs.lijstMap(pad("ontbreekt")).isEmpty());
    EXPECT_EQ(fs.laatsteFout(), ENOENT);
}

TEST_F(PosixBestandsdienstenTest, MaakPriveMapAndMaakUniekeMapMakeFoldersOnlyTheOwnerMayEnter)
{
    ASSERT_TRUE(fs.maakPriveMap(pad("prive")));
    // The mask 07777 takes in the setuid, setgid and sticky bits too, so the check also proves
    // that none of these is set.
    EXPECT_EQ(modus("prive") & 07777, 0700u);
    // Exclusive: a second maker learns that it did not make it.
    EXPECT_FALSE(fs.maakPriveMap(pad("prive")));
    EXPECT_EQ(fs.laatsteFout(), EEXIST);
    // Unlike maakMap, this call does not make missing parents.
    EXPECT_FALSE(fs.maakPriveMap(pad("ontbreekt/prive")));
    EXPECT_EQ(fs.laatsteFout(), ENOENT);

    // The argument is the beginning of the name, and the service adds a part that makes it unique.
    // The same prefix twice therefore gives two folders.
    const QString eerste = fs.maakUniekeMap(pad("job-"));
    const QString tweede = fs.maakUniekeMap(pad("job-"));
    ASSERT_FALSE(eerste.isEmpty());
    ASSERT_FALSE(tweede.isEmpty());
    EXPECT_NE(eerste, tweede);
    EXPECT_TRUE(eerste.startsWith(pad("job-")));
    // modus puts the test folder in front of its argument, so it gets the bare name and not the
    // full path.
    EXPECT_EQ(modus(QFileInfo(eerste).fileName()) & 07777, 0700u);
    EXPECT_TRUE(fs.maakUniekeMap(pad("ontbreekt/job-")).isEmpty());
    EXPECT_EQ(fs.laatsteFout(), ENOENT);
}

TEST_F(PosixBestandsdienstenTest, VolumesAndBestandssysteemTypeNameTheMountedFileSystems)
{
    const QList<ClsVolume> volumes = fs.volumes();
    // The root is the one mount a test can count on; the rest of the list differs from machine to
    // machine.
    EXPECT_TRUE(std::any_of(volumes.begin(), volumes.end(), [](const ClsVolume& v) { return v.wortel == u"/" && !v.type.isEmpty(); }));
    // Checked where /proc is mounted and passed over elsewhere.
    if (fs.isMap("/proc/self")) {
        EXPECT_EQ(fs.bestandssysteemType("/proc/self"), u"proc");
    }
    EXPECT_FALSE(fs.bestandssysteemType(map.path()).isEmpty());
}

TEST_F(PosixBestandsdienstenTest, IsUitvoerbaarAndIsLeesbaarFollowTheModeBits)
{
    maak("gewoon");
    maak("programma");
    ASSERT_EQ(::chmod(QFile::encodeName(pad("gewoon")).constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(pad("programma")).constData(), 0755), 0);
    // Even for root the system wants at least one execute bit on a file, so this test needs no
    // exception for root as the one for isSchrijfbaar does.
    EXPECT_FALSE(fs.isUitvoerbaar(pad("gewoon")));
    EXPECT_EQ(fs.laatsteFout(), EACCES);
    EXPECT_TRUE(fs.isUitvoerbaar(pad("programma")));
    EXPECT_TRUE(fs.isLeesbaar(pad("gewoon")));
    EXPECT_FALSE(fs.isLeesbaar(pad("ontbreekt")));
    EXPECT_EQ(fs.laatsteFout(), ENOENT);
}

TEST(PatroonTest, Jokertekens)
{
    struct Geval {
        const char* naam;
        const char* patroon;
        bool past;
    };
    // The star takes zero or more characters, the question mark exactly one, and the pattern must
    // cover the whole name: "familie.ksx.bak" does not fit "*.ksx". For "abcabd" against "*abd"
    // the match at the first "ab" breaks off at the "c", so the star has to go back and take in
    // "abc" before "abd" fits. A closing ".*" also fits a name without a dot, and ignoring case
    // goes beyond ASCII, as "Ééntje" shows. An empty pattern does not fit a name that has
    // characters.
    const Geval gevallen[] = {
        {"familie.ksx", "*.ksx", true},   {"familie.KSX", "*.ksx", true},  {"familie.ksx.bak", "*.ksx", false},
        {"a", "?", true},                 {"ab", "?", false},              {"", "*", true},
        {"abcabd", "*abd", true},         {"abcab", "*abd", false},        {"a.b.c", "*.c", true},
        {"zonder", "*.*", true},          {"zonder", "zonder.*", true},    {"zonder", "zond*r", true},
        {"Ééntje", "éé*", true},          {"x", "", false},                {"Familie.KSP.~1", "familie.ksp.~*", true},
        {"Familie.ksp", "familie.ksp.~*", false},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(PosixBestandsdiensten::pastOpPatroon(QString::fromUtf8(g.naam), QString::fromUtf8(g.patroon)), g.past)
            << g.naam << " ~ " << g.patroon;
}

TEST_F(PosixBestandsdienstenTest, VolledigPadEnHuidigeMap)
{
    EXPECT_EQ(fs.huidigeMap(), QDir::currentPath());
    const QString huidig = fs.huidigeMap();
    struct Geval {
        QString in;
        QString uit;
    };
    // The expected answers follow from the text of the path, whether or not these folders exist. A
    // slash at the end is kept, double slashes become one, ".." at the root stays there, and a
    // relative path is put behind the current folder.
    const Geval gevallen[] = {
        {"/a/b/../c/./d", "/a/c/d"},
        {"/a//b/", "/a/b/"},
        {"/..", "/"},
        {"x/../y", huidig + "/y"},
        {".", huidig},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(fs.volledigPad(g.in), g.uit) << g.in.toStdString();
    // An empty path stays empty; it does not stand for the current folder as "." does.
    EXPECT_EQ(fs.volledigPad(""), QString());
}

TEST_F(PosixBestandsdienstenTest, VrijeRuimte)
{
    const std::optional<uint64_t> hier = fs.vrijeRuimte(map.path());
    ASSERT_TRUE(hier.has_value());
    EXPECT_GT(*hier, 0u);
    // A folder that does not exist yet is answered for its nearest existing parent.
    const std::optional<uint64_t> straks = fs.vrijeRuimte(pad("nog/niet/gemaakt"));
    ASSERT_TRUE(straks.has_value());
    EXPECT_GT(*straks, 0u);
    // Without a path there is no answer, which is not the same as 0 bytes free.
    EXPECT_EQ(fs.vrijeRuimte(""), std::nullopt);
}

} // namespace

// --- Copying between two open files ---------------------------------------------------------

// The kernel copy and the copy through lees and schrijf (what a wrapping service gets) both start where the files stand, move both on and stop at the end.
TEST_F(PosixBestandsdienstenTest, KopieerBegintOpDePositiesEnStoptAanHetEinde)
{
    // doorgever hands its calls on to fs, so a handle opened through the one also works through
    // the other. The end of this test depends on that.
    FoutBestandsdiensten doorgever(&fs);

    // More than one block of the buffered copy.
    QByteArray bron(3 * (1 << 20) + 17, Qt::Uninitialized);
    // i * 7 alone would repeat every 256 bytes, and a block copied from the wrong multiple of 256
    // would look right. The term i / 251 shifts the pattern as it goes on, so such a block shows
    // up.
    for (qsizetype i = 0; i < bron.size(); ++i)
        bron[i] = char(i * 7 + i / 251);
    maak("bron", bron);
    for (ClsBestandsdiensten* d : {static_cast<ClsBestandsdiensten*>(&fs), static_cast<ClsBestandsdiensten*>(&doorgever)}) {
        SCOPED_TRACE(d == &fs ? "kernel" : "buffer");
        const int van = d->open(pad("bron"), Openmodus::LezenDeelLezen);
        const int naar = d->open(pad("doel"), Openmodus::SchrijvenNieuw);
        ASSERT_GE(van, 0);
        ASSERT_GE(naar, 0);
        char kop[5];
        ASSERT_EQ(d->lees(van, kop, 5), 5);
        ASSERT_EQ(d->schrijf(naar, "begin", 5), 5);
        // Starts at position 5, behind the bytes that lees took. Of the 3,145,745 bytes this
        // leaves 3,145,745 - 5 - 2,097,152 = 1,048,588, which the second call returns although it
        // asks for 2,097,152. At the end of the source the answer is 0 and not an error.
        EXPECT_EQ(d->kopieer(van, naar, 2 * (1 << 20)), 2 * (1 << 20));
        // Asked for more than is left: what is left.
        EXPECT_EQ(d->kopieer(van, naar, 2 * (1 << 20)), bron.size() - 5 - 2 * (1 << 20));
        EXPECT_EQ(d->kopieer(van, naar, 10), 0);
        // Written without setting a position, so it ends up right behind the copied bytes only
        // when kopieer has moved the target handle on.
        EXPECT_EQ(d->schrijf(naar, "eind", 4), 4);
        d->sluit(van);
        d->sluit(naar);
        // The == stands inside EXPECT_TRUE, so a difference does not print two arrays of three
        // megabytes.
        EXPECT_TRUE(inhoud("doel") == "begin" + bron.mid(5) + "eind");
    }
    // A copy into a file not open for writing fails, as does one whose write fails.
    const int van = fs.open(pad("bron"), Openmodus::LezenDeelLezen);
    const int ook = fs.open(pad("bron"), Openmodus::LezenDeelLezen);
    EXPECT_EQ(fs.kopieer(van, ook, 10), -1);
    fs.sluit(ook);
    const int naar = fs.open(pad("doel"), Openmodus::SchrijvenNieuw);
    // The count starts here and not at the first use of doorgever, which has already written in
    // the loop above: the next schrijf is the one that fails. The copy must then report -1.
    doorgever.faalBij(FoutBestandsdiensten::Stap::Schrijf, 1);
    EXPECT_EQ(doorgever.kopieer(van, naar, 10), -1);
    fs.sluit(van);
    fs.sluit(naar);
}

// --- Reading at a position -------------------------------------------------------------------

// Threads that read one handle side by side each get the bytes of their own position, and
// the handle's own position stays where lees left it; a read that runs past the end gives
// what is there.
TEST_F(PosixBestandsdienstenTest, LeesBijReadsAtItsOwnPositionWithoutMovingTheHandle)
{
    QByteArray bron(1 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < bron.size(); ++i)
        bron[i] = char(i * 13 + i / 509);
    maak("bron", bron);
    const int h = fs.open(pad("bron"), Openmodus::LezenDeelLezen);
    ASSERT_GE(h, 0);
    char kop[3];
    // Puts the handle at position 3. The lees after the threads has to go on from there, however
    // many calls of leesBij came between.
    ASSERT_EQ(fs.lees(h, kop, 3), 3);

    std::atomic<int> verkeerd = 0;
    std::vector<std::thread> lezers;
    // The threads share h, but each takes its own copy of l, because the loop changes that
    // variable while they run.
    for (int l = 0; l < 6; ++l)
        lezers.emplace_back([&, l] {
            char stuk[300];
            for (int k = 0; k < 2'000; ++k) {
                // Spreads the reads over the file, with a different start for each thread. The
                // remainder stays below the size less 300, so a full 300 bytes follow every
                // position. Thread 1 at k = 1 reads at 7,919 + 104,729 = 112,648.
                const uint64_t positie = (uint64_t(k) * 7'919 + uint64_t(l) * 104'729) % uint64_t(bron.size() - 300);
                if (fs.leesBij(h, positie, stuk, 300) != 300 || QByteArray(stuk, 300) != bron.mid(qsizetype(positie), 300))
                    ++verkeerd;
            }
        });
    for (auto& l : lezers)
        l.join();
    EXPECT_EQ(verkeerd, 0);

    char rest[100];
    // Ten bytes before the end a request for 100 gives 10. At the end and beyond it the answer is
    // 0, which is no failure.
    EXPECT_EQ(fs.leesBij(h, uint64_t(bron.size()) - 10, rest, 100), 10);
    EXPECT_EQ(QByteArray(rest, 10), bron.right(10));
    EXPECT_EQ(fs.leesBij(h, uint64_t(bron.size()), rest, 100), 0);
    EXPECT_EQ(fs.leesBij(h, uint64_t(bron.size()) + 5'000, rest, 100), 0);
    ASSERT_EQ(fs.lees(h, kop, 3), 3);
    EXPECT_EQ(QByteArray(kop, 3), bron.mid(3, 3));

    // Failures leave their error: a negative count or a position past what the system
    // addresses, a handle that is closed or not open for reading.
    struct Geval {
        const char* wat;
        int handle;
        uint64_t positie;
        int64_t aantal;
        int fout;
    };
    const int schrijvend = fs.open(pad("doel"), Openmodus::SchrijvenNieuw);
    ASSERT_GE(schrijvend, 0);
    // 1 << 63 is one more than a signed 64-bit file offset can hold, so it has to be refused
    // before it turns negative. The handle opened by SchrijvenNieuw cannot read, which gives the
    // same EBADF as a number that is not open.
    for (const Geval& g : {Geval{"negatief", h, 0, -1, EINVAL}, Geval{"te ver", h, uint64_t(1) << 63, 1, EINVAL},
                           Geval{"gesloten", 9'999, 0, 10, EBADF}, Geval{"schrijvend", schrijvend, 0, 10, EBADF}}) {
        // Clearing the error for each row keeps the EINVAL of one row from passing for that of the
        // next.
        fs.zetLaatsteFout(0);
        EXPECT_EQ(fs.leesBij(g.handle, g.positie, rest, g.aantal), -1) << g.wat;
        EXPECT_EQ(fs.laatsteFout(), g.fout) << g.wat;
    }
    fs.sluit(schrijvend);

    // The test services fail it like any other step, and pass it on otherwise.
    FoutBestandsdiensten fouten(&fs);
    // The second leesBij from here on fails with the given error. The third succeeds again, so one
    // failure uses the setting up.
    fouten.faalBij(FoutBestandsdiensten::Stap::LeesBij, 2, ENOSPC);
    EXPECT_EQ(fouten.leesBij(h, 0, rest, 10), 10);
    EXPECT_EQ(fouten.leesBij(h, 0, rest, 10), -1);
    EXPECT_EQ(fouten.laatsteFout(), ENOSPC);
    EXPECT_EQ(fouten.leesBij(h, 20, rest, 10), 10);
    EXPECT_EQ(QByteArray(rest, 10), bron.mid(20, 10));
    fs.sluit(h);
}
