#include "platform/ClsVeiligBestand.h"
#include "platform/Crashsweep.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/NsReeksvastlegging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using Stap = FoutBestandsdiensten::Stap;

class VeiligBestandTest : public ::testing::Test {
protected:
    QString pad(const char* naam = "tabel.ksf") const { return map.filePath(QString::fromLatin1(naam)); }

    QByteArray lees(const QString& p) const
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ontbreekt>");
    }
    void zet(const QString& p, const QByteArray& inhoud) const
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhoud);
    }
    QStringList namen() const { return QDir(map.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    QTemporaryDir map;
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief{fouten};
};

// One policy for every step of a save: success only when data, rename and folder flush all
// succeeded; the message tells whether the new file is in place.
TEST_F(VeiligBestandTest, EveryFailingStepIsAFailureThatSaysWhetherTheNewFileIsInPlace)
{
    struct Geval {
        Stap stap;
        ClsVeiligBestand::Toestand toestand;
        bool nieuwOpSchijf;
    };
    const Geval gevallen[] = {
        {Stap::Open, ClsVeiligBestand::Toestand::Mislukt, false},
        {Stap::Schrijf, ClsVeiligBestand::Toestand::Mislukt, false},
        {Stap::Flush, ClsVeiligBestand::Toestand::Mislukt, false},
        {Stap::Sluit, ClsVeiligBestand::Toestand::Mislukt, false},
        {Stap::HernoemOver, ClsVeiligBestand::Toestand::Mislukt, false},
        {Stap::FlushMap, ClsVeiligBestand::Toestand::NietVastgelegd, true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(int(g.stap));
        fouten.herstel();
        zet(pad(), "oud");
        fouten.faalBij(g.stap, 1, ENOSPC);
        ClsVeiligBestand bestand(pad());
        // Streamed in two pieces, as the container and the export write.
        const bool gelukt = bestand.open() && bestand.schrijf(QByteArray("nie")) && bestand.schrijf(QByteArray("uw"))
            && bestand.voltooi();
        EXPECT_FALSE(gelukt);
        EXPECT_EQ(bestand.toestand(), g.toestand);
        EXPECT_EQ(bestand.nieuwOpPlaats(), g.nieuwOpSchijf);
        EXPECT_EQ(bestand.fout(), ENOSPC);
        EXPECT_EQ(lees(pad()), g.nieuwOpSchijf ? QByteArray("nieuw") : QByteArray("oud"));
        EXPECT_EQ(bestand.foutTekst().contains(QStringLiteral("staat al op zijn plaats")), g.nieuwOpSchijf)
            << bestand.foutTekst().toStdString();
        EXPECT_EQ(namen(), QStringList{QStringLiteral("tabel.ksf")});
    }
    fouten.herstel();
    ClsVeiligBestand bestand(pad());
    EXPECT_TRUE(bestand.open() && bestand.schrijf(QByteArray("heel")) && bestand.voltooi());
    EXPECT_EQ(bestand.toestand(), ClsVeiligBestand::Toestand::Bewaard);
    EXPECT_EQ(lees(pad()), "heel");
}

TEST_F(VeiligBestandTest, AWriterThatIsNotCompletedLeavesTheOldFileAndNoTemporary)
{
    zet(pad(), "oud");
    {
        ClsVeiligBestand bestand(pad());
        ASSERT_TRUE(bestand.open());
        ASSERT_TRUE(bestand.schrijf(QByteArray("half")));
    }
    EXPECT_EQ(lees(pad()), "oud");
    EXPECT_EQ(namen(), QStringList{QStringLiteral("tabel.ksf")});
}

// A fixed temporary name (the container's "_tmp") is never written through a link there.
TEST_F(VeiligBestandTest, ALinkAtTheTemporaryNameIsNotFollowed)
{
    QTemporaryDir buiten;
    const QString doel = buiten.filePath(QStringLiteral("doel"));
    zet(doel, "van een ander");
    ASSERT_TRUE(QFile::link(doel, pad("tabel.ksf_tmp")));
    ClsVeiligBestand::Opties opties;
    opties.tijdelijkPad = pad("tabel.ksf_tmp");
    ClsVeiligBestand bestand(pad(), opties);
    EXPECT_FALSE(bestand.open());
    EXPECT_EQ(bestand.fout(), ELOOP);
    EXPECT_EQ(lees(doel), "van een ander");
    EXPECT_TRUE(QFileInfo(pad("tabel.ksf_tmp")).isSymLink());
}

TEST_F(VeiligBestandTest, AFailedRenameCanKeepTheCompleteTemporaryFile)
{
    zet(pad(), "oud");
    ClsVeiligBestand::Opties opties;
    opties.tijdelijkPad = pad("tabel.ksf_tmp");
    opties.houdTijdelijkAlsHernoemenFaalt = true;
    ClsVeiligBestand bestand(pad(), opties);
    fouten.faalBij(Stap::HernoemOver, 1);
    EXPECT_FALSE(bestand.open() && bestand.schrijf(QByteArray("nieuw")) && bestand.voltooi());
    EXPECT_EQ(lees(pad()), "oud");
    EXPECT_EQ(lees(pad("tabel.ksf_tmp")), "nieuw");
}

// Files of a reeks go in place together: a failure of any of them before the renames
// leaves every old file; once all are prepared, all are renamed.
TEST_F(VeiligBestandTest, AReeksPutsAllFilesInPlaceOrNone)
{
    const char* namenVanDeReeks[] = {"a.ksf", "b.ksf", "c.ksf"};
    for (const char* n : namenVanDeReeks)
        zet(pad(n), "oud");
    for (int mislukt = 1; mislukt <= 3; ++mislukt) {
        SCOPED_TRACE(mislukt);
        fouten.herstel();
        fouten.faalBij(Stap::Schrijf, mislukt);
        ClsVeiligeReeks reeks;
        bool alles = true;
        for (const char* n : namenVanDeReeks) {
            ClsVeiligBestand b(pad(n));
            if (!(b.open() && b.schrijf(QByteArray("nieuw")) && b.bereidVoor())) {
                alles = false;
                break;
            }
            reeks.voegToe(std::move(b));
        }
        EXPECT_FALSE(alles);
        reeks.annuleer();
        for (const char* n : namenVanDeReeks)
            EXPECT_EQ(lees(pad(n)), "oud") << n;
        EXPECT_EQ(namen().size(), 3);
    }
    fouten.herstel();
    ClsVeiligeReeks reeks;
    for (const char* n : namenVanDeReeks) {
        ClsVeiligBestand b(pad(n));
        ASSERT_TRUE(b.open() && b.schrijf(QByteArray("nieuw")) && b.bereidVoor());
        reeks.voegToe(std::move(b));
    }
    EXPECT_EQ(lees(pad("a.ksf")), "oud");   // nothing in place before the reeks says so
    // The first folder flush is that of the commit record, the second that of the renames.
    fouten.faalBij(Stap::FlushMap, 2);
    EXPECT_FALSE(reeks.zetInPlaats());
    EXPECT_TRUE(reeks.nieuwOpPlaats());
    EXPECT_TRUE(reeks.foutTekst().contains(QStringLiteral("staan al op hun plaats")));
    for (const char* n : namenVanDeReeks)
        EXPECT_EQ(lees(pad(n)), "nieuw") << n;
}

// The commit record of a reeks: a failure before it is in place leaves every old file, a
// rename that fails after it is tried again, and what a crash left of it the next open
// completes, renaming only within the folder.
TEST_F(VeiligBestandTest, AReeksGoesInPlaceThroughItsCommitRecordAllOrNone)
{
    const char* namenVanDeReeks[] = {"a.ksf", "b.ksf"};
    const auto reeksMet = [&](ClsVeiligeReeks& reeks) {
        for (const char* n : namenVanDeReeks) {
            zet(pad(n), "oud");
            ClsVeiligBestand b(pad(n));
            ASSERT_TRUE(b.open() && b.schrijf(QByteArray("nieuw")));
            reeks.voegToe(std::move(b));
        }
    };
    const QString record = map.filePath(QString::fromUtf16(NsReeksvastlegging::Bestandsnaam));
    struct Reeksgeval {
        Stap stap;
        int bij;
        bool gelukt;
        const char* inhoud;
        qsizetype bestanden;
    };
    // The record's write, its rename and its folder flush; then the second rename (tried
    // again), and the folder flush after the renames, which keeps the record: should the
    // renames not last, the next open makes them again.
    for (const Reeksgeval& g :
         {Reeksgeval{Stap::Schrijf, 1, false, "oud", 2}, Reeksgeval{Stap::HernoemOver, 1, false, "oud", 2},
          Reeksgeval{Stap::FlushMap, 1, false, "oud", 2}, Reeksgeval{Stap::HernoemOver, 3, true, "nieuw", 2},
          Reeksgeval{Stap::FlushMap, 2, false, "nieuw", 3}}) {
        SCOPED_TRACE(testing::Message() << int(g.stap) << " bij " << g.bij);
        fouten.herstel();
        QFile::remove(record);
        ClsVeiligeReeks reeks;
        reeksMet(reeks);
        fouten.faalBij(g.stap, g.bij);
        EXPECT_EQ(reeks.zetInPlaats(), g.gelukt);
        for (const char* n : namenVanDeReeks)
            EXPECT_EQ(lees(pad(n)), g.inhoud) << n;
        EXPECT_EQ(namen().size(), g.bestanden) << namen().join(u' ').toStdString();
    }
    fouten.herstel();
    EXPECT_TRUE(NsReeksvastlegging::voltooi(map.path()));
    EXPECT_FALSE(QFile::exists(record));

    // A crash after the record went in place: the temporaries and the record are there, the
    // old files too. The open completes it; a name that leaves the folder is not followed.
    zet(pad("a.ksf"), "oud");
    zet(pad("a.ksf.~1"), "nieuw");
    QFile::remove(pad("b.ksf"));
    zet(pad("b.ksf.~2"), "nieuw");   // b is new: it had no old file
    zet(record, NsReeksvastlegging::inhoud({{QStringLiteral("a.ksf.~1"), QStringLiteral("a.ksf")},
                                            {QStringLiteral("b.ksf.~2"), QStringLiteral("b.ksf")}}));
    EXPECT_TRUE(NsReeksvastlegging::voltooi(map.path()));
    EXPECT_EQ(lees(pad("a.ksf")), "nieuw");
    EXPECT_EQ(lees(pad("b.ksf")), "nieuw");
    EXPECT_EQ(namen(), (QStringList{QStringLiteral("a.ksf"), QStringLiteral("b.ksf")}));
    // Completed once more (the record's removal did not last): nothing changes.
    zet(record, NsReeksvastlegging::inhoud({{QStringLiteral("a.ksf.~1"), QStringLiteral("a.ksf")}}));
    EXPECT_TRUE(NsReeksvastlegging::voltooi(map.path()));
    EXPECT_EQ(lees(pad("a.ksf")), "nieuw");

    // A record that names a path outside its folder, or is cut short, was damaged after its
    // crash-safe write: not applied, never removed, but set aside and named.
    QTemporaryDir buiten;
    const QString opzij = record + QStringLiteral(".beschadigd");
    for (const QString& naar : {QStringLiteral("../x.ksf"), buiten.filePath(QStringLiteral("x.ksf"))}) {
        zet(pad("a.ksf.~1"), "vreemd");
        const QByteArray bytes = NsReeksvastlegging::inhoud({{QStringLiteral("a.ksf.~1"), naar}});
        zet(record, bytes);
        QString gezet;
        EXPECT_TRUE(NsReeksvastlegging::voltooi(map.path(), gezet));
        EXPECT_EQ(gezet, opzij);
        EXPECT_EQ(lees(opzij), bytes);
        QFile::remove(opzij);
        EXPECT_FALSE(QFile::exists(record));
        EXPECT_TRUE(QFile::exists(pad("a.ksf.~1"))) << naar.toStdString();
        EXPECT_FALSE(QFile::exists(buiten.filePath(QStringLiteral("x.ksf"))));
    }
    QByteArray kort = NsReeksvastlegging::inhoud({{QStringLiteral("a.ksf.~1"), QStringLiteral("a.ksf")}});
    kort.chop(3);
    zet(record, kort);
    // Set aside is not completed: the one-argument form says the folder is not as it was left.
    EXPECT_FALSE(NsReeksvastlegging::voltooi(map.path()));
    EXPECT_EQ(lees(pad("a.ksf")), "nieuw");
    EXPECT_FALSE(QFile::exists(record));
    EXPECT_EQ(lees(opzij), kort);
}

TEST_F(VeiligBestandTest, ARecordWritesItsAppendsOnlyIntoTheFilesTheyWereMadeForAndAFailedRemovalLeavesItWaiting)
{
    const QString record = map.filePath(QString::fromUtf16(NsReeksvastlegging::Bestandsnaam));
    zet(pad("a.journaal"), QByteArray(40, 'k'));
    zet(pad("b.journaal"), QByteArray(40, 'm'));
    {
        ClsVeiligeReeks reeks;
        ASSERT_TRUE(reeks.voegAanvullingToe(pad("a.journaal"), 40, QByteArray("eerste")));
        ASSERT_TRUE(reeks.voegAanvullingToe(pad("b.journaal"), 40, QByteArray("tweede")));
        // The record's removal fails: the change stands, said, and the record waits.
        fouten.faalBij(FoutBestandsdiensten::Stap::VerwijderBestand, 1);
        EXPECT_FALSE(reeks.zetInPlaats());
        EXPECT_TRUE(reeks.staat());
        EXPECT_TRUE(reeks.foutTekst().contains(QString::fromUtf16(NsReeksvastlegging::Bestandsnaam)));
    }
    fouten.herstel();
    EXPECT_TRUE(QFile::exists(record));
    EXPECT_TRUE(NsReeksvastlegging::wacht(map.path()));
    const QByteArray bewaard = lees(record);
    EXPECT_EQ(lees(pad("a.journaal")), QByteArray(40, 'k') + "eerste");
    // A later file under the name of a and the same name of b written anew: the record's
    // appends belong to neither and go into neither.
    zet(pad("a.journaal"), QByteArray(60, 'z'));
    QFile::remove(pad("b.journaal"));
    zet(pad("b.journaal"), QByteArray(40, 'n'));
    EXPECT_TRUE(NsReeksvastlegging::bewaakMap(map.path()));
    EXPECT_EQ(lees(pad("a.journaal")), QByteArray(60, 'z'));
    EXPECT_EQ(lees(pad("b.journaal")), QByteArray(40, 'n'));
    EXPECT_FALSE(QFile::exists(record));
    // Into the file it was made for it goes again, as after a crash.
    zet(pad("a.journaal"), QByteArray(40, 'k'));
    zet(record, bewaard);
    EXPECT_TRUE(NsReeksvastlegging::voltooi(map.path()));
    EXPECT_EQ(lees(pad("a.journaal")), QByteArray(40, 'k') + "eerste");
}

// A disk that keeps failing from some rename on: before the commit record is in place the
// reeks leaves every old file; after it the reeks stands, its temporaries kept for the
// record, and nothing in the folder goes in place before the record is completed (by the
// next reeks there once renames work again, or the next open).
TEST_F(VeiligBestandTest, ARenameThatKeepsFailingAfterTheCommitRecordLeavesTheReeksStandingAndCompletedLater)
{
    const char* namenVanDeReeks[] = {"a.ksf", "b.ksf", "c.ksf"};
    const QString record = map.filePath(QString::fromUtf16(NsReeksvastlegging::Bestandsnaam));
    const auto maakReeks = [&](ClsVeiligeReeks& reeks, const QByteArray& inhoud) {
        for (const char* n : namenVanDeReeks) {
            ClsVeiligBestand b(pad(n));
            ASSERT_TRUE(b.open() && b.schrijf(inhoud));
            reeks.voegToe(std::move(b));
        }
    };
    // The first rename is the record's own, then one for each file when none fails.
    for (int vanaf = 1; vanaf <= 4; ++vanaf) {
        SCOPED_TRACE(vanaf);
        fouten.herstel();
        for (const char* n : namenVanDeReeks)
            zet(pad(n), "oud");
        {
            ClsVeiligeReeks reeks;
            maakReeks(reeks, "nieuw");
            fouten.faalBij(Stap::HernoemOver, vanaf, EIO, true);
            EXPECT_FALSE(reeks.zetInPlaats());
            EXPECT_EQ(reeks.staat(), vanaf > 1);
        }
        if (vanaf == 1) {
            for (const char* n : namenVanDeReeks)
                EXPECT_EQ(lees(pad(n)), "oud") << n;
            EXPECT_EQ(namen().size(), 3) << namen().join(u' ').toStdString();
            continue;
        }
        EXPECT_TRUE(QFile::exists(record));
        EXPECT_TRUE(NsReeksvastlegging::wacht(map.path()));
        // While the disk still fails, a later save in the folder fails before its own files
        // go in place: the record would otherwise put older files over them.
        {
            ClsVeiligeReeks later;
            maakReeks(later, "later");
            EXPECT_FALSE(later.zetInPlaats());
            EXPECT_FALSE(later.staat());
            ClsVeiligBestand alleen(pad("a.ksf"));
            EXPECT_FALSE(alleen.schrijfAlles("later"));
        }
        // Renames work again: the next save in the folder completes the record first.
        fouten.herstel();
        {
            ClsVeiligBestand alleen(pad("c.ksf"));
            EXPECT_TRUE(alleen.schrijfAlles("later"));
        }
        EXPECT_FALSE(NsReeksvastlegging::wacht(map.path()));
        EXPECT_EQ(lees(pad("a.ksf")), "nieuw");
        EXPECT_EQ(lees(pad("b.ksf")), "nieuw");
        EXPECT_EQ(lees(pad("c.ksf")), "later");
        EXPECT_EQ(namen().size(), 3) << namen().join(u' ').toStdString();
    }
    // The same record left for the open: it completes it whole.
    fouten.herstel();
    for (const char* n : namenVanDeReeks)
        zet(pad(n), "oud");
    {
        ClsVeiligeReeks reeks;
        maakReeks(reeks, "nieuw");
        fouten.faalBij(Stap::HernoemOver, 3, EIO, true);
        EXPECT_FALSE(reeks.zetInPlaats());
        EXPECT_TRUE(reeks.staat());
    }
    fouten.herstel();
    EXPECT_TRUE(NsReeksvastlegging::voltooi(map.path()));
    for (const char* n : namenVanDeReeks)
        EXPECT_EQ(lees(pad(n)), "nieuw") << n;
    EXPECT_EQ(namen().size(), 3) << namen().join(u' ').toStdString();
}

// A check that cannot say whether a file is there is no "absent": the services tell the two
// apart, and the completion of a commit record stops at it rather than passing its files over.
TEST_F(VeiligBestandTest, AFailingExistenceCheckIsToldFromAnAbsentFileAndStopsTheCompletionOfARecord)
{
    EXPECT_EQ(Bestandsdiensten().bestaatZeker(pad("nergens.ksf")), std::optional<bool>(false));
    EXPECT_EQ(Bestandsdiensten().bestaatZeker(pad("nergens.ksf") + QStringLiteral("/onder")), std::optional<bool>(false));
    zet(pad("a.ksf"), "oud");
    EXPECT_EQ(Bestandsdiensten().bestaatZeker(pad("a.ksf")), std::optional<bool>(true));
    fouten.faalBij(Stap::Bestaat, 1, ESTALE);
    EXPECT_EQ(Bestandsdiensten().bestaatZeker(pad("a.ksf")), std::nullopt);
    EXPECT_EQ(Bestandsdiensten().laatsteFout(), ESTALE);

    const QString record = map.filePath(QString::fromUtf16(NsReeksvastlegging::Bestandsnaam));
    zet(pad("a.ksf.~1"), "nieuw");
    zet(record, NsReeksvastlegging::inhoud({{QStringLiteral("a.ksf.~1"), QStringLiteral("a.ksf")}}));
    // The record's own check, then that of the temporary file it names.
    for (int bij = 1; bij <= 2; ++bij) {
        SCOPED_TRACE(bij);
        fouten.herstel();
        fouten.faalBij(Stap::Bestaat, bij, EIO);
        EXPECT_FALSE(NsReeksvastlegging::voltooi(map.path()));
        EXPECT_TRUE(QFile::exists(record));
        EXPECT_EQ(lees(pad("a.ksf")), "oud");
    }
    fouten.herstel();
    EXPECT_TRUE(NsReeksvastlegging::voltooi(map.path()));
    EXPECT_EQ(lees(pad("a.ksf")), "nieuw");
    EXPECT_FALSE(QFile::exists(record));
}

} // namespace

// A large save hands what it wrote to the disk in parts while it writes on, so that the
// flush waits for the last part alone; the file is the bytes given, in any pieces, and a
// write that fails halfway leaves the old file. A volatile folder is never flushed, so
// nothing is sent there.
TEST_F(VeiligBestandTest, ALargeSaveIsHandedToTheDiskInPartsAsItIsWrittenButNotInAVolatileFolder)
{
    constexpr int64_t Mib = int64_t(1) << 20;
    QByteArray groot(20 * Mib + 5, Qt::Uninitialized);
    for (qsizetype i = 0; i < groot.size(); ++i)
        groot[i] = char(i * 7 + i / 4099);
    const QByteArray staart(13 * Mib, 'x');
    const auto bewaar = [&] {
        ClsVeiligBestand bestand(pad());
        return bestand.open() && bestand.schrijf("kop", 3) && bestand.schrijf(groot) && bestand.schrijf(staart)
            && bestand.voltooi();
    };

    zet(pad(), "oud");
    ASSERT_TRUE(bewaar());
    EXPECT_EQ(lees(pad()), QByteArray("kop") + groot + staart);
    const std::vector<std::pair<uint64_t, uint64_t>> delen = fouten.weggeschreven();
    ASSERT_EQ(delen.size(), 4u);   // 33 MiB + 8 bytes: four whole parts, the rest left to the flush
    for (size_t i = 0; i < delen.size(); ++i)
        EXPECT_EQ(delen[i], std::make_pair(uint64_t(i) * 8 * Mib, uint64_t(8 * Mib))) << i;

    // The second write call of the large piece fails: nothing of the new file is in place.
    zet(pad(), "oud");
    fouten.faalBij(Stap::Schrijf, 3, ENOSPC);
    EXPECT_FALSE(bewaar());
    EXPECT_EQ(lees(pad()), "oud");
    EXPECT_EQ(namen(), QStringList{QStringLiteral("tabel.ksf")});

    fouten.herstel();
    const size_t voor = fouten.weggeschreven().size();
    {
        ClsVluchtigeMap vluchtig(map.path());
        ASSERT_TRUE(bewaar());
    }
    EXPECT_EQ(lees(pad()), QByteArray("kop") + groot + staart);
    EXPECT_EQ(fouten.weggeschreven().size(), voor);
}

// Output that waits for no disk still appears under its name only whole, without a flush of
// its data or its folder.
TEST_F(VeiligBestandTest, AFileThatWaitsForNoDiskIsRenamedIntoPlaceWithoutAnyFlush)
{
    const QByteArray groot(9 << 20, 'r');
    zet(pad(), "oud");
    ClsVeiligBestand::Opties opties;
    opties.wachtOpSchijf = false;
    ClsVeiligBestand bestand(pad(), opties);
    ASSERT_TRUE(bestand.open() && bestand.schrijf(groot));
    EXPECT_EQ(lees(pad()), "oud");
    ASSERT_TRUE(bestand.voltooi());
    EXPECT_EQ(bestand.toestand(), ClsVeiligBestand::Toestand::Bewaard);
    EXPECT_EQ(lees(pad()), groot);
    EXPECT_EQ(namen(), QStringList{QStringLiteral("tabel.ksf")});
    EXPECT_EQ(fouten.aantalAanroepen(Stap::Flush), 0);
    EXPECT_EQ(fouten.aantalAanroepen(Stap::FlushMap), 0);
    EXPECT_TRUE(fouten.weggeschreven().empty());
}

// A command's reeks leaves a trace of what it wrote until the next save: its commit record
// kept under its number, or beside a file it writes alone an empty mark. Whatever step fails
// or crashes, once the open has completed what a crash left, the folder holds the trace
// exactly when it holds the command's files, never the record under its waiting name.
TEST_F(VeiligBestandTest, ACommandsReeksLeavesItsTraceExactlyWhenItsFilesAreInPlaceWhateverStepFailsOrCrashes)
{
    struct Geval {
        const char* wat;
        bool tweeBestanden;
        bool aanvulling;
        const char* spoor;
    };
    for (const Geval& g : {Geval{"two files and an append", true, true, "~opdracht.7.vastlegging"},
                           Geval{"an append and a file", false, true, "~opdracht.7.vastlegging"},
                           Geval{"one file alone", false, false, "~opdracht.7.a.ksf.heel"}}) {
        SCOPED_TRACE(g.wat);
        const QByteArray journaalOud(40, 'k');
        Crashwerk werk;
        werk.maakOud = [&](const QString& m) {
            zet(m + QStringLiteral("/a.ksf"), "oud");
            zet(m + QStringLiteral("/b.ksf"), "oud");
            zet(m + QStringLiteral("/c.journaal"), journaalOud);
        };
        werk.voerUit = [&](const QString& m) {
            ClsVeiligeReeks reeks;
            reeks.zetOpdracht(7);
            for (const char* n : {"/a.ksf", "/b.ksf"}) {
                if (n[1] == 'b' && !g.tweeBestanden)
                    break;
                ClsVeiligBestand b(m + QString::fromLatin1(n));
                if (!b.open() || !b.schrijf(QByteArray("nieuw")))
                    return false;
                reeks.voegToe(std::move(b));
            }
            if (g.aanvulling && !reeks.voegAanvullingToe(m + QStringLiteral("/c.journaal"), 40, QByteArray("erbij")))
                return false;
            return reeks.zetInPlaats();
        };
        QTemporaryDir schoonMap;
        const Crashrun schoon = voerCrashrunUit(werk, schoonMap.path());
        ASSERT_TRUE(schoon.gelukt);
        EXPECT_TRUE(QFile::exists(schoonMap.filePath(QString::fromLatin1(g.spoor))));
        crashsweep(werk, schoon.stappen, [&](const Crashrun&, const QString& m) {
            fouten.herstel();
            ASSERT_TRUE(NsReeksvastlegging::voltooi(m));
            const bool nieuw = lees(m + QStringLiteral("/a.ksf")) == "nieuw";
            EXPECT_EQ(QFile::exists(m + u'/' + QString::fromLatin1(g.spoor)), nieuw);
            EXPECT_FALSE(QFile::exists(m + u'/' + QString::fromUtf16(NsReeksvastlegging::Bestandsnaam)));
            EXPECT_EQ(lees(m + QStringLiteral("/b.ksf")), nieuw && g.tweeBestanden ? "nieuw" : "oud");
            EXPECT_EQ(lees(m + QStringLiteral("/c.journaal")), nieuw && g.aanvulling ? journaalOud + "erbij" : journaalOud);
            EXPECT_EQ(NsReeksvastlegging::hoogsteSpoor(m), nieuw ? 7u : 0u);
            // What a save does once the tree file holds the command.
            ASSERT_TRUE(NsReeksvastlegging::ruimSporenOp(m));
            EXPECT_EQ(NsReeksvastlegging::hoogsteSpoor(m), 0u);
        });
    }
    // A record of a command that a crash left is completed, then kept under its number; one
    // of an earlier version is removed as before.
    zet(pad("a.ksf"), "oud");
    zet(pad("a.ksf.~1"), "nieuw");
    const QString record = map.filePath(QString::fromUtf16(NsReeksvastlegging::Bestandsnaam));
    zet(record, NsReeksvastlegging::inhoud({{QStringLiteral("a.ksf.~1"), QStringLiteral("a.ksf")}}, {}, 12));
    EXPECT_TRUE(NsReeksvastlegging::voltooi(map.path()));
    EXPECT_EQ(lees(pad("a.ksf")), "nieuw");
    EXPECT_EQ(namen(), (QStringList{QStringLiteral("a.ksf"), QStringLiteral("~opdracht.12.vastlegging")}));
    EXPECT_EQ(NsReeksvastlegging::hoogsteSpoor(map.path()), 12u);
    zet(pad("a.ksf.~1"), "later");
    zet(record, NsReeksvastlegging::inhoud({{QStringLiteral("a.ksf.~1"), QStringLiteral("a.ksf")}}));
    EXPECT_TRUE(NsReeksvastlegging::voltooi(map.path()));
    EXPECT_EQ(lees(pad("a.ksf")), "later");
    EXPECT_EQ(namen(), (QStringList{QStringLiteral("a.ksf"), QStringLiteral("~opdracht.12.vastlegging")}));
}

// A journal shorter than a command's trace says that command left it was cut: a mark of a
// command's length or the end of an append its kept record holds, unless a later command wrote
// the file whole; a write outside a command makes the traces say nothing of it.
TEST_F(VeiligBestandTest, AFileShorterThanACommandsTraceSaysIsCutUnlessALaterCommandWroteItWhole)
{
    using NsReeksvastlegging::lengteNaam;
    const QString j = QStringLiteral("boom_sp.ksf.journaal");
    const auto record = [&](uint32_t opdracht, std::vector<std::pair<QString, QString>> hernoemingen, uint64_t plek) {
        zet(pad(qPrintable(NsReeksvastlegging::bewaardeNaam(opdracht))),
            NsReeksvastlegging::inhoud(std::move(hernoemingen), {{j, plek, QByteArray(10, 'x'), 0u}}, opdracht));
    };
    struct Geval {
        const char* naam;
        std::function<void()> sporen;
        std::optional<uint32_t> ingekortDoor;   // the command it was cut below, if any
    };
    const std::vector<Geval> gevallen = {
        {"a mark within the journal", [&] { zet(pad(qPrintable(lengteNaam(3, j, 100))), {}); }, std::nullopt},
        {"a mark beyond it", [&] {
             zet(pad(qPrintable(lengteNaam(3, j, 100))), {});
             zet(pad(qPrintable(lengteNaam(4, j, 140))), {});
         }, 4u},
        {"a kept record's append beyond it", [&] { record(5, {}, 95); }, 5u},
        {"a later command wrote it whole", [&] {
             zet(pad(qPrintable(lengteNaam(4, j, 140))), {});
             zet(pad(qPrintable(NsReeksvastlegging::heelNaam(6, j))), {});
         }, std::nullopt},
        {"a later record renamed it into place", [&] {
             zet(pad(qPrintable(lengteNaam(4, j, 140))), {});
             zet(pad(qPrintable(NsReeksvastlegging::bewaardeNaam(7))),
                 NsReeksvastlegging::inhoud({{j + QStringLiteral(".~1"), j}}, {}, 7));
         }, std::nullopt},
        {"a write outside a command since", [&] {
             zet(pad(qPrintable(lengteNaam(4, j, 140))), {});
             zet(pad(qPrintable(QString::fromUtf16(NsReeksvastlegging::Buitenmerk))), {});
         }, std::nullopt},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        for (const QString& n : namen())
            QFile::remove(pad(qPrintable(n)));
        zet(pad(qPrintable(j)), QByteArray(100, 'j'));
        g.sporen();
        const std::vector<NsReeksvastlegging::Ingekort> uit = NsReeksvastlegging::ingekort(map.path());
        ASSERT_EQ(uit.size(), g.ingekortDoor ? 1u : 0u);
        if (g.ingekortDoor) {
            EXPECT_EQ(uit.front().bestand, j);
            EXPECT_EQ(uit.front().opdracht, *g.ingekortDoor);
            EXPECT_EQ(uit.front().nu, 100u);
        }
    }
    // Gone altogether, it is cut to nothing.
    QFile::remove(pad(qPrintable(j)));
    QFile::remove(pad(qPrintable(QString::fromUtf16(NsReeksvastlegging::Buitenmerk))));
    const std::vector<NsReeksvastlegging::Ingekort> weg = NsReeksvastlegging::ingekort(map.path());
    ASSERT_EQ(weg.size(), 1u);
    EXPECT_EQ(weg.front().nu, 0u);

    // A save whose clean-up leaves a trace keeps the mark of a write outside a command beside
    // it: the trace may name a journal folded in since.
    zet(pad(qPrintable(QString::fromUtf16(NsReeksvastlegging::Buitenmerk))), {});
    fouten.herstel();
    fouten.faalBij(Stap::VerwijderBestand, 1);
    EXPECT_FALSE(NsReeksvastlegging::ruimSporenOp(map.path()));
    EXPECT_TRUE(QFile::exists(pad(qPrintable(QString::fromUtf16(NsReeksvastlegging::Buitenmerk)))));
    EXPECT_TRUE(NsReeksvastlegging::ingekort(map.path()).empty());
    fouten.herstel();
    EXPECT_TRUE(NsReeksvastlegging::ruimSporenOp(map.path()));
    EXPECT_EQ(namen(), QStringList());
}

// A kept version holds a replaced file's blocks until the save, so a folder keeps no more than
// a bound of them between two saves; past it a command keeps none, and a save makes room again.
// The bound is the folder's: versions a session before this process left there (a folder
// taken up after a kill) count, so that a folder never holds more than the bound between saves.
TEST_F(VeiligBestandTest, TheBoundOnOldVersionsCountsTheVersionsTheFolderAlreadyHolds)
{
    const QString bestand = pad("a.ksf");
    const auto vervang = [&](uint32_t opdracht, const QByteArray& inhoud) {
        ClsVeiligeReeks reeks;
        reeks.zetOpdracht(opdracht);
        ClsVeiligBestand b(bestand);
        ASSERT_TRUE(b.open());
        ASSERT_TRUE(b.schrijf(inhoud));
        reeks.voegToe(std::move(b));
        ASSERT_TRUE(reeks.zetInPlaats());
    };
    const auto bewaard = [&](uint32_t opdracht) {
        return QFileInfo::exists(map.path() + u'/' + NsReeksvastlegging::vorigeNaam(opdracht, QStringLiteral("a.ksf")));
    };
    // Left by the session before: 60 MiB of a version (sparse, as its size is what counts).
    {
        QFile oud(map.path() + u'/' + NsReeksvastlegging::vorigeNaam(1, QStringLiteral("b.ksf")));
        ASSERT_TRUE(oud.open(QIODevice::WriteOnly));
        ASSERT_TRUE(oud.resize(qint64(60) << 20));
        QFile a(bestand);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        ASSERT_TRUE(a.resize(qint64(8) << 20));
    }
    vervang(2, "klein");
    vervang(3, "x");
    EXPECT_FALSE(bewaard(2)); // 8 MiB more would pass the bound
    EXPECT_TRUE(bewaard(3));  // a small one still fits
}

TEST_F(VeiligBestandTest, TheOldVersionsCommandsKeepStayWithinABoundUntilTheSave)
{
    const QString bestand = pad("a.ksf");
    const QByteArray groot(40 << 20, 'g');
    const auto vervang = [&](uint32_t opdracht, const QByteArray& inhoud) {
        ClsVeiligeReeks reeks;
        reeks.zetOpdracht(opdracht);
        ClsVeiligBestand b(bestand);
        ASSERT_TRUE(b.open());
        ASSERT_TRUE(b.schrijf(inhoud));
        reeks.voegToe(std::move(b));
        ASSERT_TRUE(reeks.zetInPlaats());
    };
    const auto bewaard = [&](uint32_t opdracht) {
        return QFileInfo::exists(map.path() + u'/' + NsReeksvastlegging::vorigeNaam(opdracht, QStringLiteral("a.ksf")));
    };
    zet(bestand, groot);
    vervang(1, groot);
    vervang(2, "klein");
    vervang(3, "x");
    EXPECT_TRUE(bewaard(1));
    EXPECT_FALSE(bewaard(2)); // a second 40 MiB would pass the bound
    EXPECT_TRUE(bewaard(3));  // a small one still fits
    EXPECT_EQ(lees(map.path() + u'/' + NsReeksvastlegging::vorigeNaam(1, QStringLiteral("a.ksf"))), groot);

    ASSERT_TRUE(NsReeksvastlegging::ruimSporenOp(map.path()));
    EXPECT_FALSE(bewaard(1));
    zet(bestand, groot);
    vervang(4, "y");
    EXPECT_TRUE(bewaard(4));
}
