// The clean-up on table files damaged in each way the store detects: afterwards every
// table opens, its index matches its data, no live record is lost, and a second run
// changes nothing. A write that fails leaves the old files.

#include "maintenance/ClsThreadBestandherstel.h"
#include "maintenance/NsTabelherstel.h"

#include "database/DatabaseTesthulp.h"
#include "platform/FoutBestandsdiensten.h"
#include "util/Nskestrum.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray inhoud(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schrijf(const QString& pad, const QByteArray& bytes)
{
    QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A full run without a dialog; its error text, empty when it succeeded.
QString schoonOp(ClsDatabase& db)
{
    QString fout;
    {
        ClsThreadBestandherstel thread(db, false);
        thread.start();
        thread.wachtOpEinde();
        if (thread.isFoutOpgetreden())
            fout = thread.foutmelding();
    }
    Nskestrum::VrijgesteldeThreadId = 0;
    return fout;
}

// A tree with 12 relations, ids 1 to 12.
struct Relatieboom {
    Databasetest::Testboom boom;
    std::unique_ptr<ClsDatabase> db = boom.maakEnOpen();

    Relatieboom()
    {
        for (uint32_t id = 1; id <= 12; ++id) {
            ClsRelatieRecord r;
            r.RelatieId = id;
            r.Persoon1Id = 100 + id;
            r.Persoon2Id = 200 + id;
            EXPECT_TRUE(db->relatieStore.voegToe(r, true));
        }
        EXPECT_TRUE(db->bewaarAlleTabellen());
    }
    QString bestand() const { return db->relaties.bestandsnaam(); }
    QString indexbestand() const { return db->relatieIndex.bestandsnaam(); }
    // The tables read again from their files, as an open after the damage would.
    void herlees()
    {
        db->relaties.open(bestand());
        db->relatieIndex.sluit();
        db->relatieIndex.leesBestand();
    }
    // Every index entry leads to a live record with its key, one per live record.
    void verwachtHeel(const std::vector<uint32_t>& ids)
    {
        const std::vector<ClsRelatieIndexRecord> index = db->relatieIndex.records();
        ASSERT_EQ(index.size(), ids.size());
        for (const ClsRelatieIndexRecord& ir : index) {
            ClsRelatieRecord r;
            ASSERT_EQ(db->relaties.leesRecord(r, ir.Recordnummer), ClsDatarecordbestand::RecordLevend);
            EXPECT_EQ(r.RelatieId, ir.RelatieId);
        }
        for (uint32_t id : ids) {
            ClsRelatieRecord r;
            EXPECT_TRUE(db->relatieStore.lees(id, r)) << id;
            EXPECT_EQ(r.Persoon1Id, 100 + id);
        }
        EXPECT_EQ(db->relaties.aantal(), ids.size());
        EXPECT_EQ(db->relaties.aantalVerwijderingen(), 0u);
        EXPECT_EQ(uint64_t(inhoud(bestand()).size()), 20 + uint64_t(ids.size()) * db->relaties.recordLengte());
    }
};

std::vector<uint32_t> reeks(uint32_t van, uint32_t tot)
{
    std::vector<uint32_t> ids;
    for (uint32_t i = van; i <= tot; ++i)
        ids.push_back(i);
    return ids;
}

TEST(TabelherstelTest, EachDamageOfARelationTableIsCleanedUpWithoutLosingALiveRecordAndASecondRunChangesNothing)
{
    const uint32_t slot = 76;
    const struct Geval {
        const char* naam;
        std::function<void(Relatieboom&)> beschadig;
        std::vector<uint32_t> over;
    } gevallen[] = {
        {"deleted records", [](Relatieboom& b) {
             EXPECT_TRUE(b.db->relatieStore.verwijder(3, true));
             EXPECT_TRUE(b.db->relatieStore.verwijder(7, true));
         }, [] { auto v = reeks(1, 12); std::erase(v, 3u); std::erase(v, 7u); return v; }()},
        {"a wrong deleted count", [](Relatieboom& b) {
             QByteArray f = inhoud(b.bestand());
             qToLittleEndian<uint32_t>(5, f.data() + 16);
             schrijf(b.bestand(), f);
             b.herlees();
         }, reeks(1, 12)},
        {"a size not in whole slots", [](Relatieboom& b) {
             schrijf(b.bestand(), inhoud(b.bestand()) + QByteArray(30, 'x'));
             b.herlees();
         }, reeks(1, 12)},
        {"a slot with a status that is neither live nor deleted", [slot](Relatieboom& b) {
             QByteArray f = inhoud(b.bestand());
             qToLittleEndian<uint32_t>(0xDEADBEEF, f.data() + 20 + 4 * slot);
             schrijf(b.bestand(), f);
             b.herlees();
         }, [] { auto v = reeks(1, 12); std::erase(v, 5u); return v; }()},
        {"an index out of order", [](Relatieboom& b) {
             QByteArray f = inhoud(b.indexbestand());
             const qsizetype n = sizeof(ClsRelatieIndexRecord);
             const QByteArray eerste = f.mid(20, n);
             f.replace(20, n, f.mid(20 + 5 * n, n));
             f.replace(20 + 5 * n, n, eerste);
             schrijf(b.indexbestand(), f);
             b.herlees();
         }, reeks(1, 12)},
        {"an index that misses records", [](Relatieboom& b) {
             schrijf(b.indexbestand(), inhoud(b.indexbestand()).left(20 + 4 * qsizetype(sizeof(ClsRelatieIndexRecord))));
             b.herlees();
         }, reeks(1, 12)},
        {"a file of 11 bytes", [](Relatieboom& b) {
             schrijf(b.bestand(), QByteArray(11, '\0'));
             b.herlees();
         }, {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Relatieboom b;
        ASSERT_TRUE(b.db);
        g.beschadig(b);
        EXPECT_EQ(schoonOp(*b.db), QString());
        b.verwachtHeel(g.over);
        const QByteArray tabel = inhoud(b.bestand());
        const QByteArray index = inhoud(b.indexbestand());
        EXPECT_EQ(schoonOp(*b.db), QString());
        EXPECT_EQ(inhoud(b.bestand()), tabel);
        EXPECT_EQ(inhoud(b.indexbestand()), index);
        // What the clean-up left is what an open reads.
        b.herlees();
        b.verwachtHeel(g.over);
    }
}

TEST(TabelherstelTest, AFailureAtEachWriteOfAPackLeavesTheOldTableAndIndexFilesAndTablesThatMatchThem)
{
    for (const FoutBestandsdiensten::Stap stap :
         {FoutBestandsdiensten::Stap::Schrijf, FoutBestandsdiensten::Stap::Flush, FoutBestandsdiensten::Stap::HernoemOver}) {
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE(testing::Message() << int(stap) << " #" << n);
            Relatieboom b;
            ASSERT_TRUE(b.db);
            EXPECT_TRUE(b.db->relatieStore.verwijder(4, true));
            const QByteArray tabel = inhoud(b.bestand());
            const QByteArray index = inhoud(b.indexbestand());
            QString fout;
            {
                FoutBestandsdiensten fouten;
                TijdelijkeBestandsdiensten actief(fouten);
                fouten.faalBij(stap, n);
                fout = schoonOp(*b.db);
            }
            if (fout.isEmpty()) {
                // The failing call was not one the pack needed: it went through.
                b.verwachtHeel([] { auto v = reeks(1, 12); std::erase(v, 4u); return v; }());
                continue;
            }
            EXPECT_TRUE(fout.contains(u"Tijdens het bestand opschonen")) << fout.toStdString();
            // Both old files, or (a rename failing after the first went through) both new
            // ones: never a table and an index that disagree.
            const bool oud = inhoud(b.bestand()) == tabel;
            EXPECT_EQ(oud, inhoud(b.indexbestand()) == index);
            ClsRelatieRecord r;
            for (uint32_t id : {1u, 5u, 12u})
                EXPECT_TRUE(b.db->relatieStore.lees(id, r)) << id;
            b.herlees();
            for (uint32_t id : {1u, 5u, 12u})
                EXPECT_TRUE(b.db->relatieStore.lees(id, r)) << id;
        }
    }
}

// A text file built by the table, then damaged.
struct Tekstboom {
    Databasetest::Testboom boom;
    std::unique_ptr<ClsDatabase> db = boom.maakEnOpen();
    ClsBestandMetTekstrecords* tabel = db->tekstTabellen.front();
    std::vector<uint32_t> ids;
    std::vector<qsizetype> begin;   // the offset of each text's record

    Tekstboom()
    {
        for (int i = 0; i < 6; ++i) {
            begin.push_back(inhoud(tabel->bestandsnaam()).size());
            ids.push_back(tabel->schrijfTekstrecord(QStringLiteral("Plaats %1").arg(i), true));
        }
        // Each text is used (the first table holds the codes): the clean-up keeps used texts only.
        for (const uint32_t id : ids) {
            ClsPersoonRecord p = Databasetest::maakPersoon(*db, 0, QStringLiteral("Jansen"), QStringLiteral("P"));
            p.CodeId = decltype(p.CodeId)(id);
            db->voegPersoonToe(p, false);
        }
        EXPECT_TRUE(db->bewaarAlleTabellen());
    }
    void herlees()
    {
        tabel->sluitBestand();
        tabel->open(tabel->bestandsnaam());
    }
};

TEST(TabelherstelTest, EachDamageOfATextTableIsRewrittenKeepingEveryWholeText)
{
    const struct Geval {
        const char* naam;
        std::function<void(Tekstboom&)> beschadig;
        std::vector<int> weg;   // texts no longer readable
        // A last record that does not end whole keeps what can be read of it under its id.
        QString laatsteDeels = {};
    } gevallen[] = {
        {"garbage between texts", [](Tekstboom& t) {
             QByteArray f = inhoud(t.tabel->bestandsnaam());
             f.insert(t.begin[3], QByteArray("\xAB\xCD\xEF\x01\x02\x03", 6));
             schrijf(t.tabel->bestandsnaam(), f);
             t.herlees();
         }, {}},
        {"garbage of an odd length", [](Tekstboom& t) {
             QByteArray f = inhoud(t.tabel->bestandsnaam());
             f.insert(t.begin[2], QByteArray("\x11\x22\x33", 3));
             schrijf(t.tabel->bestandsnaam(), f);
             t.herlees();
         }, {}},
        {"a cut-off last text", [](Tekstboom& t) {
             schrijf(t.tabel->bestandsnaam(), inhoud(t.tabel->bestandsnaam()).chopped(5));
             t.herlees();
         }, {}, QStringLiteral("Plaats")},
        {"a length past the end", [](Tekstboom& t) {
             QByteArray f = inhoud(t.tabel->bestandsnaam());
             qToLittleEndian<uint32_t>(0x7FFFFFF0, f.data() + t.begin[5] + 12);
             schrijf(t.tabel->bestandsnaam(), f);
             t.herlees();
         }, {}, QStringLiteral("Plaats 5")},
        {"a wrong marker", [](Tekstboom& t) {
             QByteArray f = inhoud(t.tabel->bestandsnaam());
             qToLittleEndian<uint32_t>(0x12345678, f.data() + t.begin[2]);
             schrijf(t.tabel->bestandsnaam(), f);
             t.herlees();
         }, {}},
        // A record whose marker alone is damaged keeps its text, as any record its head names whole.
        {"a wrong marker on the first text", [](Tekstboom& t) {
             QByteArray f = inhoud(t.tabel->bestandsnaam());
             qToLittleEndian<uint32_t>(0x12345678, f.data());
             schrijf(t.tabel->bestandsnaam(), f);
             t.herlees();
         }, {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Tekstboom t;
        ASSERT_TRUE(t.db);
        const int32_t hoofdletters = t.tabel->hoofdlettergevoelig();
        g.beschadig(t);
        EXPECT_EQ(schoonOp(*t.db), QString());
        const QByteArray na = inhoud(t.tabel->bestandsnaam());
        t.herlees();
        EXPECT_EQ(t.tabel->aantalRecords(), t.tabel->aantal());
        EXPECT_EQ(t.tabel->hoofdlettergevoelig(), hoofdletters);
        for (int i = 0; i < 6; ++i) {
            const bool weg = std::find(g.weg.begin(), g.weg.end(), i) != g.weg.end();
            const QString verwacht = weg                                   ? QString()
                : i == 5 && !g.laatsteDeels.isNull() ? g.laatsteDeels
                                                       : QStringLiteral("Plaats %1").arg(i);
            EXPECT_EQ(t.tabel->geefTekst(t.ids[size_t(i)]), verwacht) << i;
        }
        // The file holds whole records only: the next run leaves it alone.
        EXPECT_EQ(schoonOp(*t.db), QString());
        EXPECT_EQ(inhoud(t.tabel->bestandsnaam()), na);
    }
}

} // namespace
