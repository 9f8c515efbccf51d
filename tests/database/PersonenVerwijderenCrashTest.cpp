// Deleting persons in direct mode, one person or a list as one command, under a crash or a
// failure at every changing file step: the tree taken up again from its working folder, as
// the next start opens it, holds the deletion whole or not at all. The person and link
// tables are large enough for journals; all of it goes in place together at the command's end.

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "database/NsKoppelingrollen.h"
#include "database/Werkmapcrash.h"
#include "store/ClsIndexjournaal.h"
#include "store/ClsTabelFout.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Uitkomst = Werkmapuitkomst;

// Just enough for journals of the person and the link table (checked): every run of a sweep
// opens the tree twice, so a larger one only costs time.
constexpr int Kinderen = 260;
// Each child is also a witness of three kinds at Jan's birth: with its link to him, eight
// link records, so that the link table too is large enough at this size.
constexpr std::array<int, 3> Getuigerollen{9, 11, 21};
// The deleted children: every fortieth; the first of them has a partner, a child and a fact.
constexpr int Stap = 40;

QString kindnaam(int i) { return u"Kind"_s + QString::number(1000 + i); }

// What a tree holds, for telling the old state from the new one.
struct Toestand {
    std::map<QString, int> namen;
    uint32_t koppelingen = 0;
    uint32_t feiten = 0;
    uint32_t relaties = 0;
    // The partners of each relation as the relation table's records name them.
    std::map<QString, int> partners;
    bool operator==(const Toestand&) const = default;
};

Toestand toestandVan(ClsDatabase& db)
{
    Toestand t;
    for (const ClsPersoonRecord& p : db.personen.records())
        ++t.namen[db.naamTekst(p, 4, false)];
    t.koppelingen = db.koppelingen.aantal();
    t.feiten = db.feiten.aantal();
    t.relaties = db.relatieIndex.aantal();
    for (const ClsRelatieIndexRecord& r : db.relatieIndex.records()) {
        const ClsRelatieRecord relatie = db.leesRelatie(r.RelatieId, false);
        ++t.partners[db.naamTekst(db.kopieerPersoon(relatie.Persoon1Id), 4, false) + u" & "_s
                     + db.naamTekst(db.kopieerPersoon(relatie.Persoon2Id), 4, false)];
    }
    return t;
}

class Verwijdering {
public:
    explicit Verwijdering(bool alsLijst) : m_alsLijst(alsLijst) {}

    void maakOud(const QString& map)
    {
        const QString pad = map + u"/Familie.kstf"_s;
        if (m_afdruk.leeg()) {
            Databasetest::zorgVoorPakker();
            {
                ClsDatabase nieuw(pad, Directmodus);
                ASSERT_TRUE(nieuw.nieuweStamboom(QString()));
            }
            auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
            ASSERT_TRUE(db->openStamboom(false));
            Nskestrum::OpenDatabase = db.get();
            ASSERT_TRUE(db->zetBulkModus(Geheugenmodus, true));
            const uint32_t jan = db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
            for (int i = 0; i < Kinderen; ++i) {
                const uint32_t kind = db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Vries"_s, kindnaam(i)), false);
                Databasetest::kind(*db, kind, jan, 0);
                for (const int rol : Getuigerollen)
                    db->voegKoppelingToe(Databasetest::koppeling(kind, jan, rol), false, true, true);
                if (i == Stap) {
                    const uint32_t partner = db->voegPersoonToe(
                        Databasetest::maakPersoon(*db, 0, u"Bos"_s, u"Partner"_s, ClsPersoonRecord::Vrouw), false);
                    const uint32_t relatie = Databasetest::trouw(*db, kind, partner);
                    const uint32_t kleinkind
                        = db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Vries"_s, u"Kleinkind"_s), false);
                    Databasetest::kind(*db, kleinkind, kind, relatie);
                    ClsFeitRecord adres;
                    adres.Soort = ClsFeitRecord::Adres;
                    db->voegFeitToe(kind, Joinsoort::Persoon, adres, false);
                }
            }
            ASSERT_TRUE(db->zetBulkModus(Directmodus, true));
            ASSERT_TRUE(db->bewaarStamboom());
            ASSERT_GE(uint64_t(QFile(db->personen.bestandsnaam()).size()), NsIndexjournaal::Kleinste);
            ASSERT_GE(uint64_t(QFile(db->koppelingen.bestandsnaam()).size()), NsIndexjournaal::Kleinste);
            m_oud = toestandVan(*db);
            db.reset();
            Nskestrum::OpenDatabase = nullptr;
            m_afdruk.neem(pad, map);
        } else {
            m_afdruk.zetTerug(pad, map);
        }
        m_db = std::make_unique<ClsDatabase>(pad, Directmodus);
        ASSERT_TRUE(m_db->openStamboom(false));
    }

    bool verwijder()
    {
        std::vector<ClsPersoonRecord> weg;
        for (const ClsPersoonRecord& p : m_db->personen.records()) {
            const QString naam = m_db->naamTekst(p, 4, false);
            for (int i = Stap; i < Kinderen && (m_alsLijst || weg.empty()); i += Stap) {
                if (naam == kindnaam(i) + u" Vries"_s)
                    weg.push_back(p);
            }
        }
        Nskestrum::OpenDatabase = m_db.get();
        bool gelukt = true;
        try {
            if (m_alsLijst)
                gelukt = m_db->verwijderPersonenMetVoortgang(weg);
            else
                gelukt = m_db->verwijderPersoon(weg.front());
        } catch (const ClsTabelFout& fout) {
            // Said to the user by the program's handler; after a crash nothing runs on.
            ShowError(fout.melding());
            gelukt = false;
        }
        Nskestrum::OpenDatabase = nullptr;
        return gelukt && m_db->personen.aantal() + weg.size() == uint32_t(Kinderen + 3);
    }

    void ruimOp() { sluitAlsGedood(m_db); }

    // The session's open tree after the command: every table read as the session holds it,
    // then saved; what it read.
    Uitkomst inSessie()
    {
        Nskestrum::OpenDatabase = m_db.get();
        Uitkomst u = Uitkomst::Anders;
        try {
            const Toestand nu = toestandVan(*m_db);
            u = nu == m_oud ? Uitkomst::Oud : nu == nieuw() ? Uitkomst::Nieuw : Uitkomst::Anders;
        } catch (const ClsTabelFout&) {
            // A table the session could not read back.
        }
        // A tree the session does not hold whole is never packed over the tree file: the save
        // reads the tables back as the folder holds them first, or refuses.
        const QByteArray boom = leesBestandsinhoud(m_db->stamboomBestand);
        const bool bewaard = m_db->bewaarStamboom();
        if (u != Uitkomst::Anders) {
            EXPECT_TRUE(bewaard);
        }
        if (!bewaard) {
            EXPECT_EQ(leesBestandsinhoud(m_db->stamboomBestand), boom);
        } else if (u != Uitkomst::Anders) {
            EXPECT_TRUE(toestandVan(*m_db) == (u == Uitkomst::Oud ? m_oud : nieuw()));
        } else {
            // Read back at the save: what it kept is what the folder holds.
            const Toestand na = toestandVan(*m_db);
            EXPECT_TRUE(na == m_oud || na == nieuw());
            u = na == m_oud ? Uitkomst::Oud : na == nieuw() ? Uitkomst::Nieuw : Uitkomst::Anders;
        }
        Nskestrum::OpenDatabase = nullptr;
        return u;
    }

    Uitkomst beoordeel(const QString& map)
    {
        markeerWerkmap(map);
        ClsDatabase db(map + u"/Familie.kstf"_s, Directmodus);
        if (!db.openStamboom(false))
            return Uitkomst::Anders;
        const Toestand nu = toestandVan(db);
        if (nu == m_oud)
            return Uitkomst::Oud;
        if (nu == nieuw())
            return Uitkomst::Nieuw;
        return Uitkomst::Anders;
    }

    // The tree without the deleted children: each took its links to Jan (two records each);
    // the first also its partner link, its child's link and its fact, and its relation.
    Toestand nieuw() const
    {
        Toestand t = m_oud;
        int weg = 0;
        for (int i = Stap; i < Kinderen && (m_alsLijst || weg == 0); i += Stap, ++weg)
            t.namen.erase(kindnaam(i) + u" Vries"_s);
        t.koppelingen -= uint32_t(2 * (1 + int(Getuigerollen.size())) * weg + 4);
        t.feiten -= 1;
        t.relaties -= 1;
        t.partners.erase(kindnaam(Stap) + u" Vries & Partner Bos"_s);
        return t;
    }

private:
    const bool m_alsLijst;
    std::unique_ptr<ClsDatabase> m_db;
    Boomafdruk m_afdruk;
    Toestand m_oud;
};

void sweep(bool alsLijst)
{
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    Verwijdering verwijdering(alsLijst);
    Crashwerk werk;
    werk.maakOud = [&](const QString& map) { verwijdering.maakOud(map); };
    werk.voerUit = [&](const QString&) { return verwijdering.verwijder(); };
    werk.ruimOp = [&] { verwijdering.ruimOp(); };
    sweepOudOfNieuw(werk, [&](const QString& map) { return verwijdering.beoordeel(map); });
}

void sweepBlijvend(bool alsLijst, FoutBestandsdiensten::Stap stap, bool voorbijVastlegging = true)
{
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    Verwijdering verwijdering(alsLijst);
    Crashwerk werk;
    werk.maakOud = [&](const QString& map) { verwijdering.maakOud(map); };
    werk.voerUit = [&](const QString&) { return verwijdering.verwijder(); };
    werk.ruimOp = [&] { verwijdering.ruimOp(); };
    sweepBlijvendeFout(werk, stap, gebruiker, [&](const QString& map) { return verwijdering.beoordeel(map); },
                       [&] { return verwijdering.inSessie(); }, voorbijVastlegging);
}

} // namespace

// Every existence check and size query failing from one call on: the deletion stands whole or
// is not made, the message says which, and no file that is there is said to be missing.
TEST(PersonenVerwijderenCrash, ADiskWhoseChecksKeepFailingFromAnyCallOnNamesADiskErrorAndLeavesTheDeletionWholeOrNotMade)
{
    for (const FoutBestandsdiensten::Stap stap : {FoutBestandsdiensten::Stap::Bestaat, FoutBestandsdiensten::Stap::Grootte}) {
        SCOPED_TRACE(testing::Message() << "stap " << int(stap));
        sweepBlijvend(false, stap, false);
    }
}

// Every rename failing from one call on, and every folder flush: the deletion stands whole
// or is not made, and the message says which.
TEST(PersonenVerwijderenCrash, ADiskThatKeepsFailingFromAnyRenameOrFlushOnLeavesTheDeletionWholeOrNotMadeAndSaysWhich)
{
    for (const bool alsLijst : {false, true}) {
        for (const FoutBestandsdiensten::Stap stap : {FoutBestandsdiensten::Stap::HernoemOver, FoutBestandsdiensten::Stap::FlushMap}) {
            SCOPED_TRACE(testing::Message() << (alsLijst ? "lijst" : "een persoon") << ", stap " << int(stap));
            sweepBlijvend(alsLijst, stap);
        }
    }
}

TEST(PersonenVerwijderenCrash, DeletingOnePersonLeavesTheTreeWithoutTheDeletionOrWithAllOfItAtEveryStep)
{
    sweep(false);
}

TEST(PersonenVerwijderenCrash, VerwijderPersonenMetVoortgangIsOneUnitAtEveryStepThatFailsOrCrashes)
{
    sweep(true);
}
