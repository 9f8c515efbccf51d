// A merge in a tree whose person and link tables are large enough for journals: its writes
// go to those journals instead of new table files, the relation it merges is written in
// place, and a crash or a failure at any step of the save that follows leaves the tree
// opening as before the merge or as after it.

#include "checks/ClsSamenvoegen.h"
#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "database/NsKoppelingrollen.h"
#include "database/Werkmapcrash.h"
#include "store/ClsTabelFout.h"
#include "util/Nskestrum.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Enough for journals of the person and the link table.
constexpr int Kinderen = 1'200;

QString kindnaam(int i) { return u"Kind"_s + QString::number(1000 + i); }

ino_t inode(const QString& pad)
{
    struct stat st {};
    return ::stat(QFile::encodeName(pad).constData(), &st) == 0 ? st.st_ino : 0;
}

// Jan with a long note and thousands of children (by default); the second child has a
// partner and a child in that relation, which the merge moves to the first.
class Samenvoegstamboom {
public:
    explicit Samenvoegstamboom(int kinderen = Kinderen, int notitielengte = 600'000)
    {
        Databasetest::zorgVoorPakker();
        QTemporaryDir map;
        const QString pad = map.filePath(u"Familie.kstf"_s);
        {
            ClsDatabase nieuw(pad, Directmodus);
            EXPECT_TRUE(nieuw.nieuweStamboom(QString()));
        }
        auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
        EXPECT_TRUE(db->openStamboom(false));
        Nskestrum::OpenDatabase = db.get();
        EXPECT_TRUE(db->zetBulkModus(Geheugenmodus, true));
        ClsPersoonRecord jan = Databasetest::maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s);
        if (notitielengte > 0)
            jan.NotitieIdPersoon = int32_t(db->notities.tekstId(QString(notitielengte, u'n'), true));
        const uint32_t janId = db->voegPersoonToe(jan, false);
        uint32_t tweede = 0;
        for (int i = 0; i < kinderen; ++i) {
            const uint32_t kind = db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Vries"_s, kindnaam(i)), false);
            Databasetest::kind(*db, kind, janId, 0);
            if (i == 1)
                tweede = kind;
        }
        const uint32_t kleinkind = db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Vries"_s, u"Kleinkind"_s), false);
        const uint32_t partner
            = db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Bos"_s, u"Partner"_s, ClsPersoonRecord::Vrouw), false);
        const uint32_t relatie = Databasetest::trouw(*db, tweede, partner);
        EXPECT_NE(relatie, 0u);
        Databasetest::kind(*db, kleinkind, tweede, relatie);
        EXPECT_TRUE(db->zetBulkModus(Directmodus, true));
        EXPECT_TRUE(db->bewaarStamboom());
        db.reset();
        Nskestrum::OpenDatabase = nullptr;
        QFile f(pad);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        m_boombestand = f.readAll();
    }

    // Puts the tree in map, opens it and merges the second child into the first through
    // every tab of the merge window, deleting the second child; the save is left to the caller.
    // With vervangen, whether the merge replaced the person or the link table's file.
    std::unique_ptr<ClsDatabase> samengevoegd(const QString& map, bool* vervangen = nullptr) const
    {
        auto db = geopend(map);
        const uint32_t behouden = id(*db, kindnaam(0));
        const uint32_t weg = id(*db, kindnaam(1));
        EXPECT_NE(behouden, 0u);
        EXPECT_NE(weg, 0u);
        const ino_t personen = inode(db->personen.bestandsnaam());
        const ino_t koppelingen = inode(db->koppelingen.bestandsnaam());
        ClsSamenvoegen samenvoegen(*db);
        samenvoegen.zetPersonen(behouden, weg);
        samenvoegen.AllesVullen();
        for (int stap = 0; stap < AantalGridstappen; ++stap) {
            if (samenvoegen.TabZichtbaar(stap)) {
                EXPECT_TRUE(samenvoegen.Bevestig(stap).gelukt) << stap;
            }
        }
        EXPECT_TRUE(samenvoegen.VerwijderPersoon2());
        if (vervangen)
            *vervangen = inode(db->personen.bestandsnaam()) != personen || inode(db->koppelingen.bestandsnaam()) != koppelingen;
        return db;
    }

    // Puts the tree in map and opens it as the open tree.
    std::unique_ptr<ClsDatabase> geopend(const QString& map) const
    {
        const QString pad = map + u"/Familie.kstf"_s;
        {
            QFile f(pad);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(m_boombestand);
        }
        auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
        EXPECT_TRUE(db->openStamboom(false));
        Nskestrum::OpenDatabase = db.get();
        return db;
    }

    // Puts the tree in map, opens it and confirms the merge's steps before the relations
    // step; the merge object is left ready for that step.
    std::unique_ptr<ClsDatabase> totRelaties(const QString& map, std::unique_ptr<ClsSamenvoegen>& samenvoegen) const
    {
        auto db = geopend(map);
        samenvoegen = std::make_unique<ClsSamenvoegen>(*db);
        samenvoegen->zetPersonen(id(*db, kindnaam(0)), id(*db, kindnaam(1)));
        samenvoegen->AllesVullen();
        for (int stap = 0; stap < StapRelaties; ++stap) {
            if (samenvoegen->TabZichtbaar(stap)) {
                EXPECT_TRUE(samenvoegen->Bevestig(stap).gelukt) << stap;
            }
        }
        return db;
    }

    // What the tree in map opens with: whether the second child is there, the parents of the
    // grandchild, and the partners of both children with whether their relation is stored
    // with them. Empty when it does not open.
    static QStringList toestand(const QString& map)
    {
        ClsDatabase db(map + u"/Familie.kstf"_s, Directmodus);
        if (!db.openStamboom(false))
            return {};
        QStringList uit{QString::number(db.personen.aantal())};
        if (id(db, kindnaam(1)) != 0)
            uit << kindnaam(1);
        for (const ClsPersoonKoppeling& ouder : db.koppelingenVanPersoon(id(db, u"Kleinkind"_s), NsKoppelingrollen::Ouder, false))
            uit << u"ouder "_s + db.naamTekst(db.kopieerPersoon(ouder.Koppeling.Persoon2Id), 4, false);
        for (const QString& wie : {kindnaam(0), kindnaam(1)}) {
            const uint32_t p = id(db, wie);
            if (p == 0)
                continue;
            for (const ClsPersoonKoppeling& k : db.koppelingenVanPersoon(p, NsKoppelingrollen::Partner, false)) {
                const ClsRelatieRecord r = db.leesRelatie(k.Koppeling.RelatieId, false);
                uit << wie + u" partner "_s + db.naamTekst(db.kopieerPersoon(k.Koppeling.Persoon2Id), 4, false)
                        + (r.Persoon1Id == p || r.Persoon2Id == p ? u" in relatie"_s : u" zonder relatie"_s);
            }
        }
        return uit;
    }

    static QStringList oud()
    {
        return {QString::number(Kinderen + 3), kindnaam(1), u"ouder "_s + kindnaam(1) + u" Vries"_s,
                kindnaam(1) + u" partner Partner Bos in relatie"_s};
    }
    static QStringList nieuw()
    {
        return {QString::number(Kinderen + 2), u"ouder "_s + kindnaam(0) + u" Vries"_s,
                kindnaam(0) + u" partner Partner Bos in relatie"_s};
    }

private:
    static uint32_t id(ClsDatabase& db, const QString& voornaam)
    {
        const int32_t naam = int32_t(db.voornamen.vindTekst(voornaam));
        for (const ClsPersoonRecord& p : db.personen.records())
            if (p.VoornaamId == naam)
                return p.Id;
        return 0;
    }

    QByteArray m_boombestand;
};

} // namespace

TEST(SamenvoegenCrash, AMergeWritesTheTableJournalsAndEveryStepOfItsSaveLeavesTheOldOrTheNewTree)
{
    const Samenvoegstamboom boom;
    std::unique_ptr<ClsDatabase> db;
    bool vervangen = true;
    ino_t personen = 0;
    bool personenOpPlaats = false;
    Crashwerk werk;
    werk.maakOud = [&](const QString& map) {
        db = boom.samengevoegd(map, &vervangen);
        personen = inode(db->personen.bestandsnaam());
    };
    werk.voerUit = [&](const QString&) {
        const bool gelukt = db->bewaarStamboom();
        personenOpPlaats = inode(db->personen.bestandsnaam()) == personen;
        return gelukt;
    };
    werk.ruimOp = [&] {
        db.reset();
        Nskestrum::OpenDatabase = nullptr;
    };
    int stappen = 0;
    {
        QTemporaryDir map;
        const Crashrun schoon = voerCrashrunUit(werk, map.path());
        EXPECT_FALSE(vervangen);
        ASSERT_TRUE(schoon.gelukt);
        stappen = schoon.stappen;
        // The save folds the person table's journal in in place.
        EXPECT_TRUE(personenOpPlaats);
        ASSERT_EQ(Samenvoegstamboom::toestand(map.path()), Samenvoegstamboom::nieuw());
    }
    ASSERT_GT(stappen, 3);
    int oud = 0;
    crashsweep(werk, stappen, [&](const Crashrun& run, const QString& map) {
        const QStringList nu = Samenvoegstamboom::toestand(map);
        if (run.gelukt) {
            EXPECT_EQ(nu, Samenvoegstamboom::nieuw());
        } else if (nu == Samenvoegstamboom::oud()) {
            ++oud;
        } else {
            EXPECT_EQ(nu, Samenvoegstamboom::nieuw());
        }
    });
    EXPECT_GT(oud, 0);
}

// The relations step of a merge on its own, under a failure or a crash at each of its
// changing file steps: the relation it keeps goes to the relation table as the slots it
// changed (a side file put in place with the other tables, then written in), not the
// table; the tree taken up again from its working folder holds the step whole or not at all.
TEST(SamenvoegenCrash, TheRelationsStepWritesOnlyWhatItChangedOfTheRelationTableAndIsOneUnitAtEveryStep)
{
    const ZonderDebuglog stil;
    // The step changes the relation table, which is written in slots at any size: a handful of
    // children shows it, and every run of the sweep opens the tree twice.
    const Samenvoegstamboom boom(6, 0);
    std::unique_ptr<ClsDatabase> db;
    std::unique_ptr<ClsSamenvoegen> samenvoegen;
    qint64 relatiebytes = 0;
    qint64 geschrevenInRelaties = -1;
    Crashwerk werk;
    werk.maakOud = [&](const QString& map) {
        db = boom.totRelaties(map, samenvoegen);
        relatiebytes = QFile(db->relaties.bestandsnaam()).size();
    };
    werk.voerUit = [&](const QString&) {
        const ino_t voor = inode(db->relaties.bestandsnaam());
        bool gelukt = false;
        try {
            gelukt = samenvoegen->Bevestig(StapRelaties).gelukt;
        } catch (const ClsTabelFout&) {
            // After a crash nothing runs on.
        }
        // Written in place: the relation table's file is the one it was.
        if (gelukt)
            geschrevenInRelaties = inode(db->relaties.bestandsnaam()) == voor ? 0 : relatiebytes;
        return gelukt;
    };
    werk.ruimOp = [&] {
        samenvoegen.reset();
        sluitAlsGedood(db);
        Nskestrum::OpenDatabase = nullptr;
    };
    QStringList oud;
    {
        QTemporaryDir map;
        ASSERT_TRUE(zonderFataleFout([&] { werk.maakOud(map.path()); }));
        werk.ruimOp();
        markeerWerkmap(map.path());
        oud = Samenvoegstamboom::toestand(map.path());
    }
    QStringList nieuw;
    int stappen = 0;
    {
        QTemporaryDir map;
        const Crashrun schoon = voerCrashrunUit(werk, map.path());
        ASSERT_TRUE(schoon.gelukt);
        stappen = schoon.stappen;
        EXPECT_EQ(geschrevenInRelaties, 0);
        markeerWerkmap(map.path());
        nieuw = Samenvoegstamboom::toestand(map.path());
    }
    ASSERT_FALSE(oud.isEmpty());
    ASSERT_NE(oud, nieuw);
    ASSERT_GT(stappen, 3);
    std::map<std::pair<bool, bool>, int> tabel;   // (crash, new) -> runs
    crashsweep(werk, stappen, [&](const Crashrun& run, const QString& map) {
        markeerWerkmap(map);
        const QStringList nu = Samenvoegstamboom::toestand(map);
        if (run.gelukt || nu != oud) {
            EXPECT_EQ(nu, nieuw);
        }
        ++tabel[{run.soort == Crashstap::Crash, nu == nieuw}];
    });
    EXPECT_GT((tabel[{true, false}]), 0);
    EXPECT_GT((tabel[{false, false}]), 0);
    EXPECT_GT((tabel[{true, true}]), 0);
}
