#pragma once
// A small open tree whose places are used by persons, a marriage, an address and an
// occupation, with a sort-as link and a text nobody uses; for the text-list tests.

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "util/Nskestrum.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tekstlijsttest {

using namespace Qt::StringLiterals;

// The user's read-only mode for the length of a scope.
struct AlleenLezen {
    AlleenLezen() { TabellenBeperkt.store(true); }
    ~AlleenLezen() { TabellenBeperkt.store(false); }
};

// An empty tree in memory mode, the program's open tree for as long as it lives (also when
// a test ends early), for tests that fill it with thousands of persons.
class Geheugenboom {
public:
    Geheugenboom() : m_db(m_boom.maakEnOpen(Geheugenmodus)) { Nskestrum::OpenDatabase = m_db.get(); }
    ~Geheugenboom() { Nskestrum::OpenDatabase = nullptr; }
    Geheugenboom(const Geheugenboom&) = delete;
    Geheugenboom& operator=(const Geheugenboom&) = delete;

    bool geopend() const { return m_db != nullptr; }
    ClsDatabase& db() { return *m_db; }

private:
    Databasetest::Testboom m_boom;
    std::unique_ptr<ClsDatabase> m_db;
};

// A small tree whose places are used by persons, a marriage, an address and an occupation,
// with a sort-as chain and texts nobody uses.
class Plaatsenboom {
public:
    Plaatsenboom() : m_db(m_boom.maakEnOpen())
    {
        EXPECT_NE(m_db, nullptr);
        ClsDatabase& d = *m_db;
        amsterdam = d.plaatsen.tekstId(u"amsterdam"_s, true);
        leiden = d.plaatsen.tekstId(u"Leiden"_s, true);
        adam = d.plaatsen.tekstId(u"Adam"_s, true);
        ongebruikt = d.plaatsen.tekstId(u"Zwolle"_s, true);
        EXPECT_TRUE(d.plaatsen.ZetDoorverwijzing(adam, amsterdam, true));
        ClsPersoonRecord jan = Databasetest::maakPersoon(d, 0, u"Jansen"_s, u"Jan"_s);
        jan.PlaatsIdGeboorte = int32_t(amsterdam);
        jan.PlaatsIdDoop = int32_t(adam);
        janId = d.voegPersoonToe(jan, false);
        ClsPersoonRecord piet = Databasetest::maakPersoon(d, 0, u"Pietersen"_s, u"Marie"_s, ClsPersoonRecord::Vrouw);
        piet.PlaatsIdOverlijden = int32_t(leiden);
        marieId = d.voegPersoonToe(piet, false);
        relatie = Databasetest::trouw(d, janId, marieId);
        ClsRelatieRecord r = d.leesRelatie(relatie, false);
        r.PlaatsIdAanvangRelatie = amsterdam;
        r.RedenIdOntbintenis = d.redenenScheiding.tekstId(u"Onenigheid"_s, true);
        EXPECT_TRUE(d.bewaarRelatie(r, false));
        ClsFeitRecord adres;
        adres.Soort = ClsFeitRecord::Adres;
        adres.PlaatsId = amsterdam;
        adresId = d.voegFeitToe(marieId, Joinsoort::Persoon, adres, false);
        ClsFeitRecord beroep;
        beroep.Soort = ClsFeitRecord::Beroep;
        beroep.PlaatsId = amsterdam;
        beroep.BeroepId = d.beroepen.tekstId(u"smid"_s, true);
        beroepId = d.voegFeitToe(janId, Joinsoort::Persoon, beroep, false);
        Nskestrum::OpenDatabase = m_db.get();
    }
    ~Plaatsenboom() { Nskestrum::OpenDatabase = nullptr; }
    Plaatsenboom(const Plaatsenboom&) = delete;
    Plaatsenboom& operator=(const Plaatsenboom&) = delete;

    ClsDatabase& db() { return *m_db; }
    Databasetest::Testboom& boom() { return m_boom; }
    void heropen()
    {
        ASSERT_TRUE(m_db->bewaarStamboom());
        Nskestrum::OpenDatabase = nullptr;
        m_db.reset();
        m_db = m_boom.open();
        ASSERT_NE(m_db, nullptr);
        Nskestrum::OpenDatabase = m_db.get();
    }

    uint32_t amsterdam = 0, leiden = 0, adam = 0, ongebruikt = 0;
    uint32_t janId = 0, marieId = 0, relatie = 0, adresId = 0, beroepId = 0;

private:
    Databasetest::Testboom m_boom;
    std::unique_ptr<ClsDatabase> m_db;
};

} // namespace Tekstlijsttest
