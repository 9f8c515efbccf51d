/*
 * Exercises saving a family tree from end to end: a tree is made or opened through the fixture's
 * boom, edited, saved, and usually opened again so that the checks read what reached the tree file
 * rather than what was in memory. Failures are provoked by wrapping the file services for the
 * length of one block, and a crash by ending a child process with the tree still open. Where a
 * test reopens a tree, the earlier ClsDatabase is destroyed first, by a block or by reset(). The
 * helpers at the top reduce a tree or a folder to sorted names, so that results compare with a
 * plain equality.
 */
#include "database/ClsDatabase.h"

#include "database/ClsBewerkingsblok.h"

#include "database/DatabaseTesthulp.h"
#include "database/Stamboombestanden.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/NsReeksvastlegging.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Nskestrum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cerrno>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray leesBytes(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sorted, so that a comparison with an expected list does not depend on the order of the records.
QStringList namenVan(ClsDatabase& db)
{
    QStringList namen;
    for (const ClsPersoonRecord& p : db.personen.records())
        namen << db.naamTekst(p, 4, false);
    namen.sort();
    return namen;
}

// Every file of a folder with its inode: the crash-safe writer puts a new file in place of
// the old one, so a file written since has another.
std::map<QString, ino_t> inodesVan(const QString& map)
{
    std::map<QString, ino_t> inodes;
    for (const QFileInfo& info : QDir(map).entryInfoList(QDir::Files)) {
        // The mark of writes outside a command is no table.
        if (info.fileName() == QString::fromUtf16(NsReeksvastlegging::Buitenmerk))
            continue;
        // A file whose stat fails is left out of the map, so verschillen reports it as gone if it
        // was in the earlier one.
        struct stat st {};
        if (::stat(QFile::encodeName(info.absoluteFilePath()).constData(), &st) == 0)
            inodes[info.fileName()] = st.st_ino;
    }
    return inodes;
}

// Names every file that is new, replaced or gone between two snapshots. With voor {a:1, b:2, d:5}
// and na {a:3, c:4, d:5} the first loop finds a (other inode) and c (new), the second finds b
// (gone), and the result is a, b, c.
QStringList verschillen(const std::map<QString, ino_t>& voor, const std::map<QString, ino_t>& na)
{
    QStringList anders;
    for (const auto& [naam, inode] : na) {
        const auto oud = voor.find(naam);
        if (oud == voor.end() || oud->second != inode)
            anders << naam;
    }
    for (const auto& [naam, inode] : voor) {
        (void)inode;
        if (!na.contains(naam))
            anders << naam;
    }
    anders.sort();
    return anders;
}

class BewarenTest : public ::testing::Test {
protected:
    Testboom boom;
};

// Runs the same edit and save once for each file operation the save performs, with that one
// operation failing, and requires the reopened tree to be wholly the old one or wholly the new
// one. A first run without a fault counts the operations, which gives the bounds of the loop.
TEST_F(BewarenTest, EenFoutInElkeStapVanHetBewarenLaatHetOudeOfHetNieuweHeel)
{
    using Stap = FoutBestandsdiensten::Stap;
    {
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
        db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Marie"_s, ClsPersoonRecord::Vrouw), false);
        ASSERT_TRUE(db->bewaarStamboom());
    }
    // Copied after the block above has closed the tree; each round below starts from this copy, so
    // no round sees the result of an earlier one.
    const QString oud = boom.map() + u"/oud.kstf"_s;
    ASSERT_TRUE(QFile::copy(boom.pad(), oud));
    const QStringList oudeNamen{u"Jan Vries"_s, u"Marie Bakker"_s};
    const QStringList nieuweNamen{u"Jan Vries"_s, u"Marie Bakker"_s, u"Piet Smit"_s};

    // The edit touches both persons and links, so a save that kept only half of it can be told
    // from either valid outcome. EXPECT is used because the ASSERT macros return without a value,
    // which a lambda that returns db does not allow.
    auto openMetWijziging = [&] {
        auto db = boom.open();
        EXPECT_TRUE(db);
        if (db) {
            db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Piet"_s), false);
            trouw(*db, 1, 2);
        }
        return db;
    };

    // How often the save takes each step.
    const Stap stappen[] = {Stap::Open,  Stap::Lees,        Stap::Schrijf,  Stap::Flush,         Stap::Sluit,
                            Stap::Grootte, Stap::HernoemOver, Stap::FlushMap, Stap::ZetAttributen, Stap::ZoekInMap};
    std::map<Stap, int> aantallen;
    {
        auto db = openMetWijziging();
        ASSERT_TRUE(db);
        // No fault is set on this one; it serves only to count. It is installed after the tree is
        // opened and dropped before it is closed, so the counts cover the save alone.
        FoutBestandsdiensten teller(&Bestandsdiensten());
        {
            TijdelijkeBestandsdiensten actief(teller);
            ASSERT_TRUE(db->bewaarStamboom());
        }
        for (const Stap s : stappen)
            aantallen[s] = teller.aantalAanroepen(s);
    }
    // Guards the loop below against becoming hollow: with few or no counted writes it would pass
    // while testing next to nothing.
    ASSERT_GT(aantallen[Stap::Schrijf], 45);

    int oudGebleven = 0;
    int nieuwGeworden = 0;
    for (const Stap s : stappen) {
        for (int n = 1; n <= aantallen[s]; ++n) {
            SCOPED_TRACE(testing::Message() << "stap " << int(s) << " aanroep " << n);
            // QFile::copy does not overwrite an existing file, so the tree of the previous round
            // has to go first.
            ASSERT_TRUE(QFile::remove(boom.pad()));
            ASSERT_TRUE(QFile::copy(oud, boom.pad()));
            {
                // Destruction runs in reverse order: the ordinary file services come back first,
                // then the tree closes, so the fault can strike the save but not the close. The
                // result of the save is ignored on purpose, since either outcome is valid as long
                // as the file stays whole.
                auto db = openMetWijziging();
                ASSERT_TRUE(db);
                FoutBestandsdiensten fouten(&Bestandsdiensten());
                fouten.faalBij(s, n);
                TijdelijkeBestandsdiensten actief(fouten);
                db->bewaarStamboom();
            }
            auto heropend = boom.open();
            ASSERT_TRUE(heropend);
            const QStringList namen = namenVan(*heropend);
            // The names decide which version was found, and the link between persons 1 and 2 must
            // then agree: none with the old names, exactly one with the new. New persons without
            // their link, or the reverse, fail here.
            if (namen == oudeNamen) {
                ++oudGebleven;
                EXPECT_TRUE(heropend->koppelingenVanPersoon(1, 1, false).empty());
            } else {
                ++nieuwGeworden;
                EXPECT_EQ(namen, nieuweNamen);
                EXPECT_EQ(heropend->koppelingenVanPersoon(1, 1, false).size(), 1u);
            }
        }
    }
    // Both outcomes must occur at least once. If one counter stayed at 0, the faults would all
    // have fallen on one side of the point where the new tree takes the place of the old.
    EXPECT_GT(oudGebleven, 0);
    EXPECT_GT(nieuwGeworden, 0);
}

TEST_F(BewarenTest, ZonderWerkmapMisluktHetBewarenEnBlijftDeStamboomGewijzigd)
{
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
    db->slotHandle.geefVrij();
    ASSERT_TRUE(QDir(db->werkMap).removeRecursively());
    EXPECT_FALSE(db->bewaarStamboom());
    EXPECT_TRUE(db->isGewijzigd());
    EXPECT_TRUE(db->isBewaard);
    // Compared whole, with a full stop straight after "bewaren": in this case no cause follows,
    // unlike the messages in the next test, which go on with a colon.
    EXPECT_EQ(boom.diensten().meldingen().back().tekst, u"Er is een fout opgetreden tijdens het bewaren."_s);
}

// A save that fails says its cause and that the edits are kept, and where; once the cause
// is gone the save goes through and the edits are all there.
TEST_F(BewarenTest, AFailedSaveSaysItsCauseAndWhereTheEditsAreKeptAndASaveAfterwardsKeepsThemAll)
{
    using Stap = FoutBestandsdiensten::Stap;
    // oorzaak is only the start of the expected message; a folder or the text of the error may
    // follow it, which is why the check below uses startsWith.
    struct Geval {
        Stap stap;
        int fout;
        QString oorzaak;
    };
    const Geval gevallen[] = {
        {Stap::Schrijf, ENOSPC, u"Er is een fout opgetreden tijdens het bewaren: de schijf is vol."_s},
        {Stap::Open, EACCES, u"Er is een fout opgetreden tijdens het bewaren: er mag niet worden geschreven in de map "_s},
        {Stap::Schrijf, EIO, u"Er is een fout opgetreden tijdens het bewaren: de schijf gaf een fout ("_s},
        // The check of the working folder itself: no folder that is gone.
        {Stap::IsMap, EIO, u"Er is een fout opgetreden tijdens het bewaren: de schijf gaf een fout ("_s},
    };
    {
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->bewaarStamboom());
    }
    // Counts on across the cases: each adds one person and in the end saves it, so after the third
    // case the reopened tree must hold Jan1, Jan2 and Jan3. An edit lost in an earlier case would
    // show in a later one too.
    int personen = 0;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.oorzaak.toStdString());
        auto db = boom.open();
        ASSERT_TRUE(db);
        db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s + QString::number(++personen)), false);
        {
            FoutBestandsdiensten fouten(&Bestandsdiensten());
            fouten.telAlleenSchrijvendOpenen();
            fouten.faalBij(g.stap, 1, g.fout, true);
            TijdelijkeBestandsdiensten actief(fouten);
            const qsizetype voor = boom.diensten().meldingen().size();
            EXPECT_FALSE(db->bewaarStamboom());
            // One message for one failure: the pack's own reasons are in the log only.
            EXPECT_EQ(boom.diensten().meldingen().size(), voor + 1);
        }
        const QString tekst = boom.diensten().meldingen().back().tekst;
        EXPECT_TRUE(tekst.startsWith(g.oorzaak)) << tekst.toStdString();
        // The working folder itself, whole, as the user can find it (not the folder above it).
        QString werkmap = VolledigPad(db->werkMap);
        while (werkmap.endsWith(u'/'))
            werkmap.chop(1);
        ASSERT_TRUE(werkmap.startsWith(u'/'));
        EXPECT_TRUE(tekst.contains(u"Uw wijzigingen zijn niet verloren: ze staan nog in de werkmap "_s + werkmap + u". "_s))
            << tekst.toStdString();
        // Only the refused write names the folder of the tree file as well, apart from the working
        // folder.
        if (g.fout == EACCES) {
            QString map = VolledigPad(db->stamboomMap);
            while (map.endsWith(u'/'))
                map.chop(1);
            EXPECT_TRUE(tekst.contains(u"in de map "_s + map + u"."_s)) << tekst.toStdString();
        }
        EXPECT_TRUE(db->isGewijzigd());
        // The faulty services went out of use with the block above, so this second save, on the
        // same open database, runs normally and must take along the edit that the first could not
        // save.
        ASSERT_TRUE(db->bewaarStamboom());
        db.reset();
        auto heropend = boom.open();
        ASSERT_TRUE(heropend);
        EXPECT_EQ(heropend->personen.aantal(), uint32_t(personen));
    }
}

// The text lists what is unsaved: the aliases of the three tables touched by the new surname and
// person, then the fixed words that go with the flags set by hand. One save must clear the tables
// and both flags, which leaves the text empty.
TEST_F(BewarenTest, GewijzigdeTabellenEnBladwijzertekst)
{
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    EXPECT_FALSE(db->isGewijzigd());
    db->achternamen.tekstId(u"Vries"_s, true);
    db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
    db->gewijzigd = true;
    BladwijzersGewijzigd = true;
    EXPECT_EQ(db->BladwijzerTekst(), db->achternamen.alias() + db->personen.alias() + db->voornamen.alias()
                                         + u"ClsDatabase Bladwijzer "_s);
    ASSERT_TRUE(db->bewaarStamboom());
    EXPECT_FALSE(db->isGewijzigd());
    EXPECT_FALSE(BladwijzersGewijzigd);
    EXPECT_EQ(db->BladwijzerTekst(), QString());
}

TEST_F(BewarenTest, SluitenSchrijftDeBouwmerkenInHetStamboomrecord)
{
    struct Geval {
        bool beta, rc;
        uint32_t vlaggen;
    };
    for (const Geval g : {Geval{true, false, 1}, Geval{false, true, 2}, Geval{false, false, 0}}) {
        // These flags are shared by the whole program, so their values are kept and put back. That
        // happens after the inner block, because the tree must be closed while the values of the
        // case still hold.
        const bool beta = Nskestrum::BetaBuild;
        const bool rc = Nskestrum::RcBuild;
        Nskestrum::BetaBuild = g.beta;
        Nskestrum::RcBuild = g.rc;
        {
            auto db = boom.maakEnOpen();
            ASSERT_TRUE(db);
        }
        Nskestrum::BetaBuild = beta;
        Nskestrum::RcBuild = rc;
        QFile f(boom.pad());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray kop = f.read(36);
        // The flags are the two lowest bits of the little-endian 32-bit number at byte 24: beta
        // gives 1, rc gives 2, neither gives 0. The mask of 3 leaves the other bits of that number
        // out of the comparison.
        EXPECT_EQ(qFromLittleEndian<uint32_t>(kop.constData() + 24) & 3u, g.vlaggen);
    }
}

TEST_F(BewarenTest, GeheugenmodusBewaartPasBijHetTerugschakelen)
{
    auto db = boom.maakEnOpen(Geheugenmodus);
    ASSERT_TRUE(db);
    for (uint32_t i = 0; i < 3; ++i)
        db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Kind"_s), false);
    const QString personenbestand = db->basisPad + u"_sp.ksf"_s;
    // In memory mode the three persons exist only in the table object and its file is still empty.
    // After the switch back the file is 3 * 272 = 816 bytes: the records alone, with nothing
    // before or after them.
    EXPECT_EQ(QFileInfo(personenbestand).size(), 0);
    // The tables' files are behind: a pack would not take them.
    EXPECT_FALSE(db->bewaarStamboom());
    EXPECT_TRUE(db->zetBulkModus(Directmodus, true));
    EXPECT_EQ(db->modus, Directmodus);
    EXPECT_EQ(db->personen.modus(), Directmodus);
    EXPECT_EQ(db->aantekeningNodes.modus(), 1);
    EXPECT_EQ(QFileInfo(personenbestand).size(), 3 * 272);
    ASSERT_TRUE(db->bewaarStamboom());
    db.reset();
    auto heropend = boom.open();
    ASSERT_TRUE(heropend);
    EXPECT_EQ(heropend->personen.aantal(), 3u);
}

TEST_F(BewarenTest, ALinkAndAPersonAddedToALargeTreeSurviveACrashThroughTheJournalsAndASaveKeepsThemInTheTreeFile)
{
    QString werkmap;
    QString kp;
    {
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        // These links run from 1-5001 to 2100-7100, so the link 7-9000 that the session adds later
        // cannot coincide with one of them. The numbers of links and persons make the tables large
        // enough for a later change to go to a journal.
        std::vector<ClsKoppelingRecord> links;
        for (uint32_t p = 1; p <= 2100; ++p)
            links.push_back(koppeling(p, p + 5000, 2));
        ASSERT_TRUE(db->koppelingen.voegRecordsToe(links));
        ASSERT_TRUE(db->zetBulkModus(Geheugenmodus, false));
        for (int i = 0; i < 300; ++i)
            db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
        ASSERT_TRUE(db->zetBulkModus(Directmodus, true));
        ASSERT_TRUE(db->bewaarStamboom());
        werkmap = db->werkMap;
        kp = db->basisPad + u"_kp.ksf"_s;
    }
    const QString journaal = kp + u".journaal"_s;
    const QString pad = boom.pad();
    // A session that adds a link and ends without closing the tree.
    ASSERT_EQ(inKindproces([pad] {
                  // Each return code from 1 to 6 names the check that failed in the child; 0 means
                  // that both journals exist. The table files are compared byte for byte around
                  // each edit, to prove that the change went to the journal and left the table
                  // itself alone. ::_exit ends the process without running destructors, so sessie
                  // is not closed and its working folder stays as a crash would leave it.
                  ClsDatabase sessie(pad, Directmodus);
                  if (!sessie.openStamboom(false))
                      return 1;
                  const QByteArray voor = leesBytes(sessie.basisPad + u"_kp.ksf"_s);
                  if (!sessie.voegKoppelingToe(koppeling(7, 9000, 1, 3), false, false, true))
                      return 2;
                  if (leesBytes(sessie.basisPad + u"_kp.ksf"_s) != voor)
                      return 3;
                  const QByteArray personen = leesBytes(sessie.basisPad + u"_sp.ksf"_s);
                  if (sessie.voegPersoonToe(maakPersoon(sessie, 0, u"Smit"_s, u"Piet"_s), false) == 0)
                      return 4;
                  if (leesBytes(sessie.basisPad + u"_sp.ksf"_s) != personen)
                      return 5;
                  ::_exit(QFileInfo::exists(sessie.basisPad + u"_kp.ksf.journaal"_s)
                                  && QFileInfo::exists(sessie.basisPad + u"_sp.ksf.journaal"_s)
                              ? 0
                              : 6);
              }),
              0);
    ASSERT_TRUE(QFileInfo::exists(journaal));

    auto heropend = boom.open();
    ASSERT_TRUE(heropend);
    // The same working folder must be taken up again, as that is where the journals of the ended
    // session are.
    EXPECT_EQ(heropend->werkMap, werkmap);
    // 2100 links from the setup and two more from the session, although it calls voegKoppelingToe
    // once.
    EXPECT_EQ(heropend->koppelingen.aantal(), 2102u);
    EXPECT_GE(heropend->koppelingPositie(koppeling(7, 9000, 1, 3)), 0);
    EXPECT_EQ(heropend->personen.aantal(), 301u);
    // Exactly one: a journal that was played twice, or not at all, would give another count.
    EXPECT_EQ(namenVan(*heropend).count(u"Piet Smit"_s), 1);
    ASSERT_TRUE(heropend->bewaarStamboom());
    // Small beside nothing, the journals stay: the tree file takes them as they stand,
    // whatever the size of their tables, and the open below plays them.
    EXPECT_TRUE(QFileInfo::exists(journaal));
    EXPECT_TRUE(QFileInfo::exists(heropend->basisPad + u"_sp.ksf.journaal"_s));
    heropend.reset();

    auto bewaard = boom.open();
    ASSERT_TRUE(bewaard);
    EXPECT_EQ(bewaard->koppelingen.aantal(), 2102u);
    EXPECT_EQ(bewaard->personen.aantal(), 301u);
}

TEST_F(BewarenTest, OfTwoJournalsPastTheirBoundASaveFoldsInOneAndTheNextTheOtherUnlessBothArePastTwiceTheirBound)
{
    // Two fold-ins in one save cost that save twice what one costs: one of two journals that
    // may wait does. The person list and the link index each keep a journal up to 64 KiB here.
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    std::vector<ClsKoppelingRecord> links;
    for (uint32_t p = 1; p <= 3000; ++p)
        links.push_back(koppeling(p, p + 5000, 2));
    ASSERT_TRUE(db->koppelingen.voegRecordsToe(links));
    ASSERT_TRUE(db->zetBulkModus(Geheugenmodus, false));
    for (int i = 0; i < 800; ++i)
        db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
    ASSERT_TRUE(db->zetBulkModus(Directmodus, true));
    ASSERT_TRUE(db->bewaarStamboom());
    const QString personen = db->basisPad + u"_sp.ksf.journaal"_s;
    const QString koppelingen = db->basisPad + u"_kp.ksf.journaal"_s;
    constexpr qint64 Grens = 64 * 1024;
    // Well above 8000, the highest number used in the links of the setup, so each link added below
    // is a new one.
    uint32_t volgende = 20000;
    // Commands that change persons and add links until both journals are past the size.
    const auto groeiTot = [&](qint64 grootte) {
        // The limit of 100 rounds turns a journal that does not grow into a failed size check
        // after the call instead of an endless loop. An ASSERT in this lambda leaves only the
        // lambda, so those size checks are also what stops the test.
        for (int keer = 0; keer < 100 && (QFileInfo(personen).size() <= grootte || QFileInfo(koppelingen).size() <= grootte);
             ++keer) {
            ClsBewerkingsblok blok(*db);
            // Read again each round, because schrijfPersoon is given the old record beside the new
            // one and the previous round changed these 60. Switching the sex makes every write a
            // real change while the number of persons stays the same.
            const std::vector<ClsPersoonRecord> alle = db->personen.records();
            for (size_t i = 0; i < 60; ++i) {
                ClsPersoonRecord nieuw = alle[i];
                nieuw.Geslacht = nieuw.Geslacht == ClsPersoonRecord::Man ? ClsPersoonRecord::Vrouw : ClsPersoonRecord::Man;
                // A journal that is past the size gets no further changes while the other catches
                // up. Without this the faster one could pass twice the bound, and the first part
                // of the test needs both between 65536 and 131072 bytes.
                if (QFileInfo(personen).size() <= grootte) {
                    ASSERT_TRUE(db->schrijfPersoon(alle[i], nieuw, false));
                }
                if (QFileInfo(koppelingen).size() <= grootte) {
                    ASSERT_GE(db->koppelingen.voegRecordToe(koppeling(volgende, volgende + 1, 2)), 0);
                }
                ++volgende;
            }
        }
    };
    groeiTot(Grens);
    ASSERT_GT(QFileInfo(personen).size(), Grens);
    ASSERT_GT(QFileInfo(koppelingen).size(), Grens);
    ASSERT_LE(QFileInfo(personen).size(), 2 * Grens);
    ASSERT_LE(QFileInfo(koppelingen).size(), 2 * Grens);
    const uint32_t aantalPersonen = db->personen.aantal();
    const uint32_t aantalKoppelingen = db->koppelingen.aantal();

    ASSERT_TRUE(db->bewaarStamboom());
    // True only when exactly one journal is left; which of the two is folded in first is left
    // open. The next save follows without an edit between, so the remaining journal alone must
    // give it reason to fold in.
    EXPECT_NE(QFileInfo::exists(personen), QFileInfo::exists(koppelingen));
    ASSERT_TRUE(db->bewaarStamboom());
    EXPECT_FALSE(QFileInfo::exists(personen));
    EXPECT_FALSE(QFileInfo::exists(koppelingen));

    // Past twice the bound neither waits.
    groeiTot(2 * Grens);
    ASSERT_GT(QFileInfo(personen).size(), 2 * Grens);
    ASSERT_GT(QFileInfo(koppelingen).size(), 2 * Grens);
    ASSERT_TRUE(db->bewaarStamboom());
    EXPECT_FALSE(QFileInfo::exists(personen));
    EXPECT_FALSE(QFileInfo::exists(koppelingen));
    const uint32_t nuPersonen = db->personen.aantal();
    const uint32_t nuKoppelingen = db->koppelingen.aantal();
    // groeiTot rewrites persons but adds links, so the first count must be unchanged and the
    // second higher.
    EXPECT_EQ(nuPersonen, aantalPersonen);
    EXPECT_GT(nuKoppelingen, aantalKoppelingen);
    db.reset();

    auto heropend = boom.open();
    ASSERT_TRUE(heropend);
    EXPECT_EQ(heropend->personen.aantal(), nuPersonen);
    EXPECT_EQ(heropend->koppelingen.aantal(), nuKoppelingen);
}

TEST_F(BewarenTest, ABulkSessionWritesOnlyTheTablesItChangedAndTheTreeReadsBackWhole)
{
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    for (int i = 0; i < 4; ++i)
        db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Kind"_s), false);
    trouw(*db, 1, 2);
    ASSERT_TRUE(db->bewaarStamboom());
    db.reset();
    db = boom.open();
    ASSERT_TRUE(db);
    // Bare file names, since inodesVan uses those as its keys.
    const QString koppelingen = BestandsnaamUitPad(db->koppelingen.bestandsnaam());
    const QString personen = BestandsnaamUitPad(db->personen.bestandsnaam());

    // Links alone.
    ASSERT_TRUE(db->zetBulkModus(Geheugenmodus, false));
    // Taken after the switch to memory mode, so only files written by the edit and the switch back
    // count as different.
    auto voor = inodesVan(db->werkMap);
    ASSERT_TRUE(db->koppelingen.voegRecordsToe(std::vector<ClsKoppelingRecord>{koppeling(3, 4, 2)}));
    ASSERT_TRUE(db->zetBulkModus(Directmodus, true));
    auto na = inodesVan(db->werkMap);
    // The joined text equals this one name only if no other file in the folder was replaced, added
    // or removed.
    EXPECT_EQ(verschillen(voor, na).join(u' '), koppelingen);

    // Nothing changed: nothing written, also after a session in direct mode between.
    ASSERT_TRUE(db->zetBulkModus(Geheugenmodus, false));
    ASSERT_TRUE(db->zetBulkModus(Directmodus, true));
    ASSERT_TRUE(db->zetBulkModus(Geheugenmodus, false));
    ASSERT_TRUE(db->zetBulkModus(Directmodus, true));
    EXPECT_EQ(verschillen(na, inodesVan(db->werkMap)).join(u' '), QString());

    // Persons changed in memory only, as a merge of texts changes them.
    ASSERT_TRUE(db->zetBulkModus(Geheugenmodus, false));
    voor = inodesVan(db->werkMap);
    ASSERT_TRUE(db->personen.wijzigInGeheugen(3, [](ClsPersoonRecord& p) { p.Geslacht = ClsPersoonRecord::Vrouw; }));
    ASSERT_TRUE(db->zetBulkModus(Directmodus, true));
    EXPECT_EQ(verschillen(voor, inodesVan(db->werkMap)).join(u' '), personen);
    ASSERT_TRUE(db->bewaarStamboom());
    db.reset();

    auto heropend = boom.open();
    ASSERT_TRUE(heropend);
    EXPECT_EQ(heropend->personen.aantal(), 4u);
    EXPECT_GE(heropend->koppelingPositie(koppeling(3, 4, 2)), 0);
    EXPECT_EQ(heropend->koppelingenVanPersoon(1, 1, false).size(), 1u);
    // Starts at a value other than the expected one, so a visit that did not take place cannot
    // pass for a correct result.
    uint8_t geslacht = ClsPersoonRecord::GeslachtOnbekend;
    EXPECT_TRUE(heropend->personen.bezoekRecord(3, [&](const ClsPersoonRecord& p) { geslacht = p.Geslacht; }));
    EXPECT_EQ(geslacht, ClsPersoonRecord::Vrouw);
}

} // namespace

// Builds a large tree in memory mode, switches to direct mode, and then makes one edit at a time
// on a freshly saved tree. As isGewijzigd is false just before each edit, a true afterwards can
// come only from that edit.
TEST_F(BewarenTest, EveryKindOfEditOfASavedTreeWhoseTablesKeepJournalsMarksItChanged)
{
    auto db = boom.maakEnOpen(Geheugenmodus);
    ASSERT_TRUE(db);
    // Tables large enough for a change to go to their journals.
    std::vector<uint32_t> personen;
    for (int i = 0; i < 1200; ++i)
        personen.push_back(db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, QString::number(i)), false));
    std::vector<uint32_t> relaties;
    // Relation k joins persons 2k and 2k+1, which gives 600 relations for 1200 persons. From i = 4
    // on, person i is tied to person i - 4 and that person's own relation: for i = 10 that is
    // person 6 and relaties[3], which joins 6 and 7. The relation has to exist already, hence the
    // start at 4.
    for (size_t i = 0; i + 1 < personen.size(); i += 2) {
        relaties.push_back(trouw(*db, personen[i], personen[i + 1]));
        if (i >= 4)
            kind(*db, personen[i], personen[i - 4], relaties[i / 2 - 2]);
    }
    // Three facts for each person, 3600 in all, which also ensures that the case of a fact's date
    // finds one to change.
    for (const uint32_t persoon : personen)
        for (const int32_t soort : {ClsFeitRecord::Beroep, ClsFeitRecord::Adres, ClsFeitRecord::Opleiding}) {
            ClsFeitRecord feit;
            feit.Soort = soort;
            db->voegFeitToe(persoon, Joinsoort::Persoon, feit, false);
        }
    ASSERT_TRUE(db->zetBulkModus(Directmodus, true));
    const ClsDatum datum = ClsDatum::Maak(3, 2, 1901);
    // The cases run in this order on the same open tree, so a later one works on the result of
    // those before it.
    const std::pair<const char*, std::function<void()>> gevallen[] = {
        {"a person's date", [&] {
             const ClsPersoonRecord oud = db->leesPersoon(personen[10]);
             ClsPersoonRecord nieuw = oud;
             nieuw.DatumGeboorte = datum;
             ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, true));
         }},
        {"a relation's date", [&] {
             ClsRelatieRecord r = db->leesRelatie(relaties[7], false);
             r.DatumAanvangRelatie = datum;
             ASSERT_TRUE(db->bewaarRelatie(r, true));
         }},
        {"a fact's date", [&] {
             std::vector<ClsFeitRecord> eigen = db->feitenVanPersoon(personen[20]);
             ASSERT_FALSE(eigen.empty());
             eigen[0].DatumBegin = datum;
             ASSERT_TRUE(db->bewaarFeit(eigen[0]));
         }},
        {"a new fact", [&] {
             ClsFeitRecord adres;
             adres.Soort = ClsFeitRecord::Adres;
             db->voegFeitToe(personen[30], Joinsoort::Persoon, adres, true);
         }},
        {"a new child", [&] { kind(*db, personen[31], personen[40], relaties[20]); }},
    };
    for (const auto& [wat, wijzig] : gevallen) {
        SCOPED_TRACE(wat);
        ASSERT_TRUE(db->bewaarStamboom());
        ASSERT_FALSE(db->isGewijzigd());
        wijzig();
        EXPECT_TRUE(db->isGewijzigd());
    }
}
