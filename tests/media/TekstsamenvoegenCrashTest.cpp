// A text merge in direct mode under a crash or a failure at every changing file step: the
// tree taken up again from its working folder holds the merge whole or not at all. The
// person table is large enough for a journal, the place and fact tables are written whole;
// all of it goes in place together at the merge's end.

#include "media/NsTekstverwijzingen.h"

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "database/Stamboombestanden.h"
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

enum class Uitkomst { Oud, Nieuw, Anders };

constexpr int Personen = 400;

QByteArray lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(inhoud), inhoud.size());
}

// Every tenth person is born in "Klein" and has an address there, the others in "Groot";
// the merge moves Klein into Groot.
class Samenvoeging {
public:
    void maakOud(const QString& map)
    {
        const QString pad = map + u"/Familie.kstf"_s;
        if (m_boombestand.isEmpty()) {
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
            m_boombestand = lees(pad);
            m_ini = lees(map + u"/Familie.ini"_s);
        } else {
            schrijf(pad, m_boombestand);
            if (!m_ini.isEmpty())
                schrijf(map + u"/Familie.ini"_s, m_ini);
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
    // The session ends as a killed process does, without the close that would throw the
    // unsaved working folder away.
    void ruimOp()
    {
        if (m_db)
            m_db->isGeopend = false;
        m_db.reset();
    }
    Uitkomst beoordeel(const QString& map)
    {
        Databasetest::markeerWerkbestandenGewijzigd(map + u'/' + QString::fromUtf16(Werkmapmarkering) + u"Familie"_s);
        ClsDatabase db(map + u"/Familie.kstf"_s, Directmodus);
        if (!db.openStamboom(false))
            return Uitkomst::Anders;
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

private:
    std::unique_ptr<ClsDatabase> m_db;
    QByteArray m_boombestand;
    QByteArray m_ini;
};

} // namespace

// (step that fails or crashes) -> what the working folder holds after.
TEST(TekstsamenvoegenCrash, EveryStepThatFailsOrCrashesLeavesTheTreeWithoutTheMergeOrWithAllOfIt)
{
    ScriptGebruikersdiensten gebruiker;
    struct Stil {
        const bool vorige = Nskestrum::DebugLogging;
        Stil() { Nskestrum::DebugLogging = false; }
        ~Stil() { Nskestrum::DebugLogging = vorige; }
    } stil;
    Samenvoeging samenvoeging;
    Crashwerk werk;
    werk.maakOud = [&](const QString& map) { samenvoeging.maakOud(map); };
    werk.voerUit = [&](const QString&) { return samenvoeging.voegSamen(); };
    werk.ruimOp = [&] { samenvoeging.ruimOp(); };
    int stappen = 0;
    {
        QTemporaryDir map;
        const Crashrun schoon = voerCrashrunUit(werk, map.path());
        ASSERT_TRUE(schoon.gelukt);
        stappen = schoon.stappen;
        ASSERT_EQ(samenvoeging.beoordeel(map.path()), Uitkomst::Nieuw);
    }
    ASSERT_GT(stappen, 3);
    std::map<std::pair<bool, Uitkomst>, int> tabel;
    crashsweep(werk, stappen, [&](const Crashrun& run, const QString& map) {
        const Uitkomst u = samenvoeging.beoordeel(map);
        EXPECT_NE(u, Uitkomst::Anders);
        // A merge that says it succeeded has left all of it.
        if (run.gelukt) {
            EXPECT_EQ(u, Uitkomst::Nieuw);
        }
        ++tabel[{run.soort == Crashstap::Crash, u}];
    });
    EXPECT_GT((tabel[{true, Uitkomst::Oud}]), 0);
    EXPECT_GT((tabel[{false, Uitkomst::Oud}]), 0);
    EXPECT_GT((tabel[{true, Uitkomst::Nieuw}]), 0);
}
