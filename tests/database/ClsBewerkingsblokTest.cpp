// A block around a command's edits: nothing reaches the working folder until the outermost
// block ends, then every changed table at once, flushed a fixed number of times whatever
// the command's size; an exception takes the changes back; an edit outside a block is on
// disk at once.

#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "platform/AlleenLezenMapdiensten.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/NsReeksvastlegging.h"
#include "settings/Nseigenschappen.h"
#include "store/ClsTabelFout.h"
#include "database/Stamboombestanden.h"
#include "util/Bestandsbewerkingen.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <semaphore>
#include <stdexcept>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

using Stap = FoutBestandsdiensten::Stap;

std::map<QString, QByteArray> inhoudVan(const QString& map)
{
    std::map<QString, QByteArray> inhoud;
    QDirIterator it(map, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            inhoud[it.fileName()] = f.readAll();
    }
    return inhoud;
}

class BewerkingsblokTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        for (int i = 0; i < 60; ++i)
            db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Vries"_s, u"Kind"_s + QString::number(i)), false);
    }
    // Gives the first aantal persons a new first name, each as its own edit.
    void hernoem(int aantal, const QString& naam)
    {
        const int32_t id = int32_t(db->voornamen.tekstId(naam, true));
        const std::vector<ClsPersoonRecord> personen = db->personen.records();
        for (int i = 0; i < aantal; ++i) {
            ClsPersoonRecord nieuw = personen[size_t(i)];
            nieuw.VoornaamId = id;
            ASSERT_TRUE(db->schrijfPersoon(personen[size_t(i)], nieuw, false));
        }
    }
    int metNaam(const QString& naam) const
    {
        int n = 0;
        for (const ClsPersoonRecord& p : db->personen.records())
            n += db->voornamen.geefTekst(uint32_t(p.VoornaamId)) == naam;
        return n;
    }

    Databasetest::Testboom boom;
    std::unique_ptr<ClsDatabase> db;
};

TEST_F(BewerkingsblokTest, NothingReachesTheFolderUntilTheOutermostBlockEndsThenAllOfIt)
{
    const std::map<QString, QByteArray> voor = inhoudVan(db->werkMap);
    {
        ClsBewerkingsblok buiten(*db);
        hernoem(10, u"Buiten"_s);
        {
            ClsBewerkingsblok binnen(*db);
            hernoem(5, u"Binnen"_s);
            EXPECT_TRUE(binnen.voltooi());   // joins the outer block: nothing written yet
        }
        EXPECT_EQ(inhoudVan(db->werkMap), voor);
        EXPECT_EQ(metNaam(u"Binnen"_s), 5);
        ASSERT_TRUE(buiten.voltooi());
    }
    EXPECT_NE(inhoudVan(db->werkMap), voor);
    // The tree opens from its folder with the whole command, as after a crash.
    db->isGeopend = false;
    db.reset();
    db = boom.open();
    ASSERT_TRUE(db);
    EXPECT_EQ(metNaam(u"Binnen"_s), 5);
    EXPECT_EQ(metNaam(u"Buiten"_s), 5);
    EXPECT_FALSE(QFile::exists(db->werkMap + u'/' + u"~reeks.vastlegging"_s));
}

TEST_F(BewerkingsblokTest, AnExceptionOutOfTheBlockTakesItsChangesBack)
{
    const std::map<QString, QByteArray> voor = inhoudVan(db->werkMap);
    try {
        ClsBewerkingsblok blok(*db);
        hernoem(10, u"Half"_s);
        throw std::runtime_error("afgebroken");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(metNaam(u"Half"_s), 0);
    EXPECT_EQ(db->personen.aantal(), 60u);
    EXPECT_EQ(inhoudVan(db->werkMap), voor);
    // The tables work on as before: the next edit is written at once.
    hernoem(1, u"Daarna"_s);
    EXPECT_NE(inhoudVan(db->werkMap), voor);
}

// A command that cannot be written says why, as a failed save does, and is taken back.
TEST_F(BewerkingsblokTest, ABlockThatCannotBeWrittenNamesTheCauseTheUserCanActOnAndIsTakenBack)
{
    // A block writes only in the working folder.
    QString map = VolledigPad(db->werkMap);
    while (map.endsWith(u'/'))
        map.chop(1);
    struct Geval {
        Stap stap;
        int fout;
        QString oorzaak;
    };
    const Geval gevallen[] = {
        {Stap::Schrijf, ENOSPC, u" Oorzaak: de schijf is vol. Maak ruimte vrij en probeer het opnieuw."_s},
        {Stap::Open, EACCES, u" Oorzaak: er mag niet worden geschreven in de map "_s + map + u". Verhelp de oorzaak"_s},
        {Stap::Open, EROFS,
         u" Oorzaak: er mag niet worden geschreven in de map "_s + map + u": de schijf mag alleen worden gelezen. Verhelp"_s},
        {Stap::Flush, EIO, u" Oorzaak: de schijf gaf een fout (invoer-/uitvoerfout). Verhelp de oorzaak"_s},
        {Stap::Open, ENAMETOOLONG,
         u" Oorzaak: het pad van een bestand in de map is te lang voor het bestandssysteem. Zet de stamboom in een map"_s},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.oorzaak.toStdString());
        const qsizetype voor = boom.diensten().meldingen().size();
        {
            FoutBestandsdiensten fouten(&Bestandsdiensten());
            fouten.telAlleenSchrijvendOpenen();
            fouten.faalBij(g.stap, 1, g.fout, true);
            TijdelijkeBestandsdiensten actief(fouten);
            ClsBewerkingsblok blok(*db, ClsBewerkingsblok::Foutmelding());
            hernoem(5, u"Vol"_s);
            EXPECT_FALSE(blok.voltooi());
        }
        ASSERT_EQ(boom.diensten().meldingen().size(), voor + 1);
        const QString tekst = boom.diensten().meldingen().back().tekst;
        EXPECT_TRUE(tekst.startsWith(ClsBewerkingsblok::Foutmelding() + g.oorzaak)) << tekst.toStdString();
        EXPECT_EQ(metNaam(u"Vol"_s), 0);
    }
}

// A command on one table (a new place: the text table written whole) and two on several in
// one commit record (a new first name given to persons: the text table and the persons; a
// new relation: its data table's changed bytes in a side file, and the relation index).
struct Opdracht {
    const char* naam;
    std::function<void(ClsDatabase&, const QString&)> doe;
    std::function<bool(const ClsDatabase&, const QString&)> gedaan;
};

const Opdracht opdrachten[] = {
    {"a command on one table", [](ClsDatabase& db, const QString& naam) { db.plaatsen.tekstId(naam, true); },
     [](const ClsDatabase& db, const QString& naam) { return db.plaatsen.vindTekst(naam) != 0; }},
    {"a command on several tables",
     [](ClsDatabase& db, const QString& naam) {
         const int32_t id = int32_t(db.voornamen.tekstId(naam, true));
         const std::vector<ClsPersoonRecord> personen = db.personen.records();
         for (size_t i = 0; i < 5 && i < personen.size(); ++i) {
             ClsPersoonRecord nieuw = personen[i];
             nieuw.VoornaamId = id;
             db.schrijfPersoon(personen[i], nieuw, false);
         }
     },
     [](const ClsDatabase& db, const QString& naam) { return db.voornamen.vindTekst(naam) != 0; }},
    {"a command on a data table and its index",
     [](ClsDatabase& db, const QString&) {
         const std::vector<ClsPersoonRecord> personen = db.personen.records();
         ClsRelatieRecord relatie;
         relatie.Init(db.nieuwRelatieRecord());
         relatie.Persoon1Id = personen.at(0).Id;
         relatie.Persoon2Id = personen.at(1).Id;
         db.schrijfRelatie(relatie, false);
     },
     // The tree holds no relation but the one of the healed command at the end.
     [](const ClsDatabase& db, const QString&) { return db.relatieIndex.aantal() != 0; }},
};

// Runs the command in a block that fails; gives the message shown (empty: none).
QString geweigerd(ClsDatabase& db, Databasetest::Testboom& boom, const Opdracht& opdracht, const QString& naam,
                  const std::function<void(FoutBestandsdiensten&)>& faal = {})
{
    const qsizetype voor = boom.diensten().meldingen().size();
    {
        FoutBestandsdiensten fouten(&Bestandsdiensten());
        fouten.telAlleenSchrijvendOpenen();
        if (faal)
            faal(fouten);
        TijdelijkeBestandsdiensten actief(fouten);
        ClsBewerkingsblok blok(db, ClsBewerkingsblok::Foutmelding());
        opdracht.doe(db, naam);
        EXPECT_FALSE(blok.voltooi());
    }
    EXPECT_FALSE(opdracht.gedaan(db, naam)) << "taken back";
    if (boom.diensten().meldingen().size() != voor + 1)
        return {};
    return boom.diensten().meldingen().back().tekst;
}

// The cause a refused command names is the error of the call that failed, kept before the
// clean-up after it (which meets files that are not there) runs: for every step of the
// write of a command on one table and of one on several.
TEST_F(BewerkingsblokTest, ARefusedCommandNamesTheErrorOfTheCallThatFailedNotOneOfItsCleanUp)
{
    const QString schijffout = ClsBewerkingsblok::Foutmelding()
        + u" Oorzaak: de schijf gaf een fout (invoer-/uitvoerfout). Verhelp de oorzaak en probeer het opnieuw."_s;
    const struct Geval {
        const char* naam;
        Stap stap;
    } gevallen[] = {
        {"the open of a new file", Stap::Open},
        {"a write", Stap::Schrijf},
        {"the flush of a file", Stap::Flush},
        {"a rename", Stap::HernoemOver},
    };
    int ronde = 0;
    for (const Opdracht& opdracht : opdrachten) {
        for (const Geval& g : gevallen) {
            SCOPED_TRACE(std::string(opdracht.naam) + ", " + g.naam);
            const QString naam = u"Weg"_s + QString::number(++ronde);
            const QString tekst = geweigerd(*db, boom, opdracht, naam,
                                            [&g](FoutBestandsdiensten& fouten) { fouten.faalBij(g.stap, 1, EIO, true); });
            EXPECT_EQ(tekst, schijffout);
        }
        // Healed, the same command goes through.
        ClsBewerkingsblok blok(*db, ClsBewerkingsblok::Foutmelding());
        opdracht.doe(*db, u"Heel"_s + QString::number(++ronde));
        EXPECT_TRUE(blok.voltooi());
    }
}

// A tree in a folder whose path leaves room for the names of its files but not for the
// longer names a command's write makes beside them: it opens, and a command on one table or
// on several is refused, saying that the path is too long (not that a file is missing).
TEST(Bewerkingsblok, ACommandRefusedForAPathTooLongForTheNamesItsWriteMakesSaysSo)
{
    Databasetest::Testboom boom(u"Diep"_s);
    {
        std::unique_ptr<ClsDatabase> db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        for (int i = 0; i < 10; ++i)
            db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Vries"_s, u"Kind"_s + QString::number(i)), false);
        ASSERT_TRUE(db->bewaarStamboom());
    }
    ASSERT_FALSE(QFileInfo::exists(WerkmapVanStamboom(boom.pad())));
    // The longest name the open leaves in the working folder, found at a short path.
    qsizetype langste = 0;
    {
        std::unique_ptr<ClsDatabase> db = boom.open();
        ASSERT_TRUE(db);
        for (const QString& naam : QDir(db->werkMap).entryList(QDir::Files | QDir::Hidden))
            langste = std::max(langste, naam.toUtf8().size());
    }
    // Moved into folders so deep that the working folder's path, a separator and that name
    // leave 12 bytes of the most a path may hold (PATH_MAX, 4096 with the closing zero):
    // room for the temporary beside each file (".~" and up to eight hex digits), which the
    // open writes, not for the longer names of a command's write (the mark of a file it
    // writes whole, a data table's side file and its temporary).
    const qsizetype marge = 12;
    const QString naam = BestandsnaamUitPad(WerkmapVanStamboom(boom.pad()));
    QString diep = boom.map();
    const qsizetype map = 4095 - marge - langste - 1 - naam.toUtf8().size() - 1;
    while (diep.size() < map)
        diep += u'/' + QString(std::min<qsizetype>(200, std::max<qsizetype>(1, map - diep.size() - 1)), u'd');
    ASSERT_EQ(diep.size(), map);
    ASSERT_TRUE(QDir().mkpath(diep));
    const QString pad = diep + u"/Diep.kstf"_s;
    ASSERT_TRUE(QFile::rename(boom.pad(), pad));
    ASSERT_EQ(WerkmapVanStamboom(pad).toUtf8().size() + 1 + langste, 4095 - marge);
    auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
    ASSERT_TRUE(db->openStamboom(false)) << "the tree opens";
    const QString telang = ClsBewerkingsblok::Foutmelding()
        + u" Oorzaak: het pad van een bestand in de map is te lang voor het bestandssysteem. "
          u"Zet de stamboom in een map met een korter pad en probeer het opnieuw."_s;
    int ronde = 0;
    for (const Opdracht& opdracht : opdrachten) {
        SCOPED_TRACE(opdracht.naam);
        EXPECT_EQ(geweigerd(*db, boom, opdracht, u"Lang"_s + QString::number(++ronde)), telang);
    }
}

// A read-only folder is named as the one that refused: with only the working folder
// read-only the refused edit and the save of a changed property name it, not the tree's
// folder above it; with only the tree's folder read-only the edit is made and the save
// names that folder.
TEST_F(BewerkingsblokTest, ARefusedEditOrSaveNamesTheReadOnlyFolderThatRefused)
{
    const auto heel = [](const QString& map) {
        QString pad = VolledigPad(map);
        while (pad.endsWith(u'/'))
            pad.chop(1);
        return pad;
    };
    ASSERT_TRUE(db->bewaarStamboom());
    const QString werkmap = heel(db->werkMap);
    const QString boommap = heel(db->stamboomMap);
    const struct Geval {
        const char* naam;
        QString alleenLezen;
        bool bewerkt;
    } gevallen[] = {
        {"only the working folder read-only", werkmap, false},
        {"only the tree's folder read-only", boommap, true},
    };
    int ronde = 0;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const QString naam = u"Dicht"_s + QString::number(++ronde);
        const QString inDeMap = u"er mag niet worden geschreven in de map "_s + g.alleenLezen + u"."_s;
        const qsizetype voor = boom.diensten().meldingen().size();
        {
            AlleenLezenMapdiensten dicht(Bestandsdiensten(), {g.alleenLezen});
            TijdelijkeBestandsdiensten actief(dicht);
            {
                ClsBewerkingsblok blok(*db, ClsBewerkingsblok::Foutmelding());
                hernoem(5, naam);
                EXPECT_EQ(blok.voltooi(), g.bewerkt);
            }
            EXPECT_EQ(metNaam(naam), g.bewerkt ? 5 : 0);
            if (!g.bewerkt) {
                ASSERT_EQ(boom.diensten().meldingen().size(), voor + 1);
                const QString tekst = boom.diensten().meldingen().back().tekst;
                EXPECT_TRUE(tekst.contains(inDeMap)) << tekst.toStdString();
            }
            // A changed property: the save writes its file in the working folder too.
            Nseigenschappen::ReferencePerson = ronde;
            const qsizetype voorBewaren = boom.diensten().meldingen().size();
            db->zetGewijzigd(1);
            EXPECT_FALSE(db->bewaarStamboom());
            ASSERT_EQ(boom.diensten().meldingen().size(), voorBewaren + 1);
            const QString tekst = boom.diensten().meldingen().back().tekst;
            EXPECT_TRUE(tekst.contains(inDeMap)) << tekst.toStdString();
        }
        ASSERT_TRUE(db->bewaarStamboom());
    }
    Nseigenschappen::ReferencePerson = 0;
}

// (edits) -> flushes of the block: the same for 1 edit and for 50. Outside a block every
// edit is flushed on its own, before the next.
TEST_F(BewerkingsblokTest, ABlockIsFlushedAFixedNumberOfTimesWhateverItsSizeAndASingleEditAtOnce)
{
    FoutBestandsdiensten teller(&Bestandsdiensten());
    TijdelijkeBestandsdiensten actief(teller);
    std::map<int, int> flushes;
    for (const int aantal : {1, 50}) {
        const int voor = teller.aantalAanroepen(Stap::Flush) + teller.aantalAanroepen(Stap::FlushMap);
        ClsBewerkingsblok blok(*db);
        hernoem(aantal, u"Blok"_s + QString::number(aantal));
        EXPECT_EQ(teller.aantalAanroepen(Stap::Flush) + teller.aantalAanroepen(Stap::FlushMap), voor);
        ASSERT_TRUE(blok.voltooi());
        flushes[aantal] = teller.aantalAanroepen(Stap::Flush) + teller.aantalAanroepen(Stap::FlushMap) - voor;
    }
    EXPECT_GT(flushes[1], 0);
    EXPECT_EQ(flushes[50], flushes[1]);
    for (int i = 0; i < 3; ++i) {
        const int voor = teller.aantalAanroepen(Stap::Flush);
        hernoem(1, u"Los"_s + QString::number(i));
        EXPECT_GT(teller.aantalAanroepen(Stap::Flush), voor) << i;
    }
}

// A job opens its block on its own thread (the maintenance job removing unused texts): the
// tree's writes are held until that block ends, whichever thread edits, and a block opened
// on another thread meanwhile joins it instead of writing half of it.
TEST_F(BewerkingsblokTest, ABlockOnAJobsThreadHoldsTheTreesWritesUntilItEndsAndABlockMeanwhileJoinsIt)
{
    const std::map<QString, QByteArray> voor = inhoudVan(db->werkMap);
    std::binary_semaphore geopend(0);
    std::binary_semaphore verder(0);
    bool gelukt = false;
    std::thread job([&] {
        ClsBewerkingsblok blok(*db);
        hernoem(5, u"Taak"_s);
        geopend.release();
        verder.acquire();
        gelukt = blok.voltooi();
    });
    geopend.acquire();
    EXPECT_TRUE(ClsBewerkingsblok::houdtVast(*db));
    {
        ClsBewerkingsblok hier(*db);
        hernoem(1, u"Hier"_s);
        EXPECT_TRUE(hier.voltooi());   // joined: written with the job's block
    }
    EXPECT_EQ(inhoudVan(db->werkMap), voor);
    verder.release();
    job.join();
    ASSERT_TRUE(gelukt);
    EXPECT_FALSE(ClsBewerkingsblok::houdtVast(*db));
    db->isGeopend = false;
    db.reset();
    db = boom.open();
    ASSERT_TRUE(db);
    // The main thread's edit renamed the first person in the order, one of the job's or not.
    EXPECT_GE(metNaam(u"Taak"_s), 4);
    EXPECT_EQ(metNaam(u"Hier"_s), 1);
}

// A failure that leaves a command's own block inside the dialog's block is told by the outer
// block with the error that failure carried, not without a cause.
TEST_F(BewerkingsblokTest, ACommandLeftByAFailureInAnInnerBlockIsToldWithThatFailuresCause)
{
    const qsizetype voor = boom.diensten().meldingen().size();
    {
        ClsBewerkingsblok buiten(*db, ClsBewerkingsblok::Foutmelding());
        hernoem(3, u"Binnen"_s);
        try {
            ClsBewerkingsblok binnen(*db, ClsBewerkingsblok::Foutmelding());
            ClsTabelFout::gooi(u"proef"_s, ENOSPC);
        } catch (const ClsTabelFout&) {
            // The command catches it, as the commands do.
        }
        EXPECT_FALSE(buiten.voltooi());
        EXPECT_EQ(buiten.fout(), ENOSPC);
    }
    ASSERT_EQ(boom.diensten().meldingen().size(), voor + 1);
    EXPECT_EQ(boom.diensten().meldingen().back().tekst,
              ClsBewerkingsblok::Foutmelding() + u" Oorzaak: de schijf is vol. Maak ruimte vrij en probeer het opnieuw."_s);
    EXPECT_EQ(metNaam(u"Binnen"_s), 0);
}

// A refused command whose tables could not be read back leaves the tree marked; once the disk
// heals, the next command and the next save read the tables back before anything else, so
// that what memory held of the refused command is gone from memory and never reaches a file.
// Fails without the read back in the block's start and without the one in the save.
TEST_F(BewerkingsblokTest, AfterAFailedReadBackTheNextCommandAndTheNextSaveReadTheTablesBackFirst)
{
    ASSERT_TRUE(db->bewaarStamboom());
    for (const bool metBewaren : {false, true}) {
        SCOPED_TRACE(metBewaren ? "the save" : "the next command");
        {
            // Every open fails: the command's write and the read back after it.
            FoutBestandsdiensten fouten(&Bestandsdiensten());
            fouten.faalBij(Stap::Open, 1, EIO, true);
            TijdelijkeBestandsdiensten actief(fouten);
            ClsBewerkingsblok blok(*db, ClsBewerkingsblok::Foutmelding());
            hernoem(5, u"Geweigerd"_s);
            EXPECT_FALSE(blok.voltooi());
        }
        ASSERT_TRUE(db->tabellenNietInStap.load());
        EXPECT_EQ(db->tabellenNietInStapFout.load(), EIO);
        if (metBewaren) {
            ASSERT_TRUE(db->bewaarStamboom());
        } else {
            ClsBewerkingsblok blok(*db, ClsBewerkingsblok::Foutmelding());
            hernoem(1, u"Later"_s);
            ASSERT_TRUE(blok.voltooi());
            EXPECT_EQ(metNaam(u"Later"_s), 1);
        }
        EXPECT_FALSE(db->tabellenNietInStap.load());
        EXPECT_EQ(metNaam(u"Geweigerd"_s), 0) << "memory still holds the refused command";
        // Nor does the folder or the tree file: the saved tree opens without it.
        ASSERT_TRUE(db->bewaarStamboom());
        db->isGeopend = false;
        db.reset();
        db = boom.open();
        ASSERT_TRUE(db);
        EXPECT_EQ(metNaam(u"Geweigerd"_s), 0);
        EXPECT_EQ(metNaam(u"Later"_s), 1);
    }
}

// A command whose renames fail after its commit record stands, and whose record is then lost
// (a file system check, a user removing "~" files): its second name, kept beside it, still
// names what is left to put in place, and the next open completes the command from it. Fails
// when the second name is not made, and when the open's completion passes it over.
TEST_F(BewerkingsblokTest, ACommandWhoseCommitRecordIsLostAfterItStoodIsCompletedFromItsKeptRecordAtTheNextOpen)
{
    ASSERT_TRUE(db->bewaarStamboom());
    const qsizetype voor = boom.diensten().meldingen().size();
    {
        // The record's own rename is the first; every one after it fails.
        FoutBestandsdiensten fouten(&Bestandsdiensten());
        fouten.faalBij(Stap::HernoemOver, 2, EIO, true);
        TijdelijkeBestandsdiensten actief(fouten);
        ClsBewerkingsblok blok(*db, ClsBewerkingsblok::Foutmelding());
        hernoem(5, u"Bewaard"_s);   // a new first name and five persons: a command on several tables
        EXPECT_TRUE(blok.voltooi()) << "the command stands once its record is written";
    }
    ASSERT_EQ(boom.diensten().meldingen().size(), voor + 1);
    EXPECT_TRUE(boom.diensten().meldingen().back().tekst.startsWith(ClsBewerkingsblok::Vastgelegdbegin()));
    const QString record = db->werkMap + u'/' + QString::fromUtf16(NsReeksvastlegging::Bestandsnaam);
    ASSERT_TRUE(QFile::exists(record)) << "the record waits";
    ASSERT_TRUE(QFile::remove(record));
    // The session ends as in a crash, and the folder is opened as it stands.
    db->isGeopend = false;
    db.reset();
    db = boom.open();
    ASSERT_TRUE(db);
    EXPECT_EQ(metNaam(u"Bewaard"_s), 5);
}

} // namespace
