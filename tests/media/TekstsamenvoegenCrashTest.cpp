// A text merge in direct mode under a crash or a failure at every changing file step: the
// tree taken up again from its working folder holds the merge whole or not at all. The
// person table is large enough for a journal, the place and fact tables are written whole;
// all of it goes in place together at the merge's end.

#include "media/NsTekstverwijzingen.h"

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "database/Werkmapcrash.h"
#include "platform/Crashsweep.h"
#include "util/Nskestrum.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Uitkomst = Werkmapuitkomst;

constexpr int Personen = 400;

// Every tenth person is born in "Klein" and has an address there, the others in "Groot";
// the merge moves Klein into Groot.
class Samenvoeging {
public:
    void maakOud(const QString& map)
    {
        const QString pad = map + u"/Familie.kstf"_s;
        if (m_afdruk.leeg()) {
            std::unique_ptr<ClsDatabase> db = Databasetest::maakNieuweStamboom(pad);
            ASSERT_TRUE(db);
            ASSERT_TRUE(db->zetBulkModus(Geheugenmodus, true));
            const uint32_t klein = db->plaatsen.tekstId(u"Klein"_s, true);
            const uint32_t groot = db->plaatsen.tekstId(u"Groot"_s, true);
            for (int i = 0; i < Personen; ++i) {
                ClsPersoonRecord p = Databasetest::maakPersoon(*db, 0, u"Vries"_s, u"Kind"_s + QString::number(1000 + i));
                p.PlaatsIdGeboorte = int32_t(i % 10 == 0 ? klein : groot);
                const uint32_t id = db->voegPersoonToe(p, false);
                if (i % 10 == 0) {
                    ClsFeitRecord adres;
                    adres.Soort = ClsFeitRecord::Adres;
                    adres.PlaatsId = klein;
                    db->voegFeitToe(id, Joinsoort::Persoon, adres, false);
                }
            }
            ASSERT_TRUE(db->zetBulkModus(Directmodus, true));
            ASSERT_TRUE(db->bewaarStamboom());
            db.reset();
            m_afdruk.neem(pad, map);
        } else {
            m_afdruk.zetTerug(pad, map);
        }
        m_db = std::make_unique<ClsDatabase>(pad, Directmodus);
        ASSERT_TRUE(m_db->openStamboom(false));
    }
    bool voegSamen()
    {
        QString fout;
        const uint32_t klein = m_db->plaatsen.vindTekst(u"Klein"_s);
        const uint32_t groot = m_db->plaatsen.vindTekst(u"Groot"_s);
        Nskestrum::OpenDatabase = m_db.get();
        const bool gelukt = NsTekstverwijzingen::TekstSamenvoegen(*m_db, 39, klein, groot, fout);
        Nskestrum::OpenDatabase = nullptr;
        return gelukt;
    }
    void ruimOp() { sluitAlsGedood(m_db); }
    Uitkomst beoordeel(const QString& map)
    {
        markeerWerkmap(map);
        ClsDatabase db(map + u"/Familie.kstf"_s, Directmodus);
        if (!db.openStamboom(false))
            return Uitkomst::Anders;
        return uitkomst(db);
    }
    // The session's open tree after the merge, read as the session holds it, then saved.
    Uitkomst inSessie()
    {
        Nskestrum::OpenDatabase = m_db.get();
        const Uitkomst u = uitkomst(*m_db);
        EXPECT_TRUE(m_db->bewaarStamboom());
        EXPECT_EQ(uitkomst(*m_db), u);
        Nskestrum::OpenDatabase = nullptr;
        return u;
    }

private:
    static Uitkomst uitkomst(ClsDatabase& db)
    {
        std::map<QString, int> plaatsen;   // place of birth, and of an address, -> count
        for (const ClsPersoonRecord& p : db.personen.records())
            ++plaatsen[db.plaatsen.geefTekst(uint32_t(p.PlaatsIdGeboorte))];
        db.feiten.voorElk([&](const ClsFeitRecord& f) { ++plaatsen[u"adres "_s + db.plaatsen.geefTekst(f.PlaatsId)]; });
        const bool kleinBestaat = db.plaatsen.vindTekst(u"Klein"_s) != 0;
        const int n = Personen / 10;
        if (kleinBestaat && plaatsen == std::map<QString, int>{{u"Klein"_s, n}, {u"Groot"_s, Personen - n}, {u"adres Klein"_s, n}})
            return Uitkomst::Oud;
        if (!kleinBestaat && plaatsen == std::map<QString, int>{{u"Groot"_s, Personen}, {u"adres Groot"_s, n}})
            return Uitkomst::Nieuw;
        return Uitkomst::Anders;
    }

    std::unique_ptr<ClsDatabase> m_db;
    Boomafdruk m_afdruk;
};

} // namespace

// (step that fails or crashes) -> what the working folder holds after.
TEST(TekstsamenvoegenCrash, EveryStepThatFailsOrCrashesLeavesTheTreeWithoutTheMergeOrWithAllOfIt)
{
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    Samenvoeging samenvoeging;
    Crashwerk werk;
    werk.maakOud = [&](const QString& map) { samenvoeging.maakOud(map); };
    werk.voerUit = [&](const QString&) { return samenvoeging.voegSamen(); };
    werk.ruimOp = [&] { samenvoeging.ruimOp(); };
    sweepOudOfNieuw(werk, [&](const QString& map) { return samenvoeging.beoordeel(map); });
}

// Every rename failing from one call on, and every folder flush: the merge stands whole or
// is not made, and the message says which.
TEST(TekstsamenvoegenCrash, ADiskThatKeepsFailingFromAnyRenameOrFlushOnLeavesTheMergeWholeOrNotMade)
{
    for (const FoutBestandsdiensten::Stap stap : {FoutBestandsdiensten::Stap::HernoemOver, FoutBestandsdiensten::Stap::FlushMap}) {
        SCOPED_TRACE(int(stap));
        ScriptGebruikersdiensten gebruiker;
        const ZonderDebuglog stil;
        Samenvoeging samenvoeging;
        Crashwerk werk;
        werk.maakOud = [&](const QString& map) { samenvoeging.maakOud(map); };
        werk.voerUit = [&](const QString&) { return samenvoeging.voegSamen(); };
        werk.ruimOp = [&] { samenvoeging.ruimOp(); };
        sweepBlijvendeFout(werk, stap, gebruiker, [&](const QString& map) { return samenvoeging.beoordeel(map); },
                           [&] { return samenvoeging.inSessie(); });
    }
}
