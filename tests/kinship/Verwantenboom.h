#pragma once
// A small tree for the kinship tests, open as the program's open tree for the life of the
// object. Persons are added with a sex and a birth year (which orders a parent's children);
// parent links are added with their kind and certainty, both sides of the pair.

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "util/Nskestrum.h"

#include <gtest/gtest.h>

#include <memory>

class Verwantenboom {
public:
    static constexpr uint8_t M = ClsPersoonRecord::Man;
    static constexpr uint8_t V = ClsPersoonRecord::Vrouw;
    static constexpr uint8_t O = ClsPersoonRecord::GeslachtOnbekend;

    Verwantenboom() : m_db(m_boom.maakEnOpen(Geheugenmodus))
    {
        EXPECT_NE(m_db, nullptr);
        Nskestrum::OpenDatabase = m_db.get();
    }
    ~Verwantenboom() { Nskestrum::OpenDatabase = nullptr; }
    Verwantenboom(const Verwantenboom&) = delete;
    Verwantenboom& operator=(const Verwantenboom&) = delete;

    ClsDatabase& db() { return *m_db; }

    uint32_t persoon(uint8_t geslacht, int geboren = 1900)
    {
        ClsPersoonRecord p;
        p.Geslacht = geslacht;
        p.DatumGeboorte = ClsDatum::Maak(1, 1, geboren);
        return m_db->voegPersoonToe(p, false);
    }

    void ouder(uint32_t kind, uint32_t ouder, int32_t soort = 0, int32_t zekerheid = 0)
    {
        EXPECT_TRUE(probeerOuder(kind, ouder, soort, zekerheid));
    }

    // False when the two are linked already.
    bool probeerOuder(uint32_t kind, uint32_t ouder, int32_t soort = 0, int32_t zekerheid = 0)
    {
        ClsKoppelingRecord k = Databasetest::koppeling(kind, ouder, 2, 0, soort);
        k.Zekerheid = zekerheid;
        return m_db->voegKoppelingToe(k, false, true, true);
    }

    // A child of both, born in the given year.
    uint32_t kind(uint8_t geslacht, uint32_t vader, uint32_t moeder, int geboren = 1900)
    {
        const uint32_t k = persoon(geslacht, geboren);
        if (vader)
            ouder(k, vader);
        if (moeder)
            ouder(k, moeder);
        return k;
    }

    // A man whose father and mother are both his own children: every generation of his
    // ancestors doubles the paths.
    struct Ouderlus {
        uint32_t persoon, vader, moeder;
    };
    Ouderlus ouderlus()
    {
        const uint32_t w = persoon(M);
        const Ouderlus lus{w, kind(M, w, 0), kind(V, w, 0)};
        ouder(w, lus.vader);
        ouder(w, lus.moeder);
        return lus;
    }

private:
    Databasetest::Testboom m_boom;
    std::unique_ptr<ClsDatabase> m_db;
};
