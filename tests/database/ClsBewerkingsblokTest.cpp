// A block around a command's edits: nothing reaches the working folder until the outermost
// block ends, then every changed table at once, flushed a fixed number of times whatever
// the command's size; an exception takes the changes back; an edit outside a block is on
// disk at once.

#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "platform/AlleenLezenMapdiensten.h"
#include "platform/FoutBestandsdiensten.h"
#include "settings/Nseigenschappen.h"
#include "util/Bestandsbewerkingen.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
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

} // namespace
