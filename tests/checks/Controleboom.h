#pragma once
// A small open tree for the check tests: persons with names and dates, relations, parent
// links of each kind, facts and the check switches, with today fixed at 15 December 2025.
// The switches are all off at the start and come back as they were afterwards.

#include "checks/PersoonVergelijkInstellingen.h"
#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "settings/ClsControleSchakelaars.h"
#include "util/Nskestrum.h"

#include <gtest/gtest.h>

#include <memory>

class Controleboom {
public:
    static constexpr uint8_t M = ClsPersoonRecord::Man;
    static constexpr uint8_t V = ClsPersoonRecord::Vrouw;
    static constexpr uint8_t O = ClsPersoonRecord::GeslachtOnbekend;

    Controleboom() : m_vorige(Nsprogrammasettings::Check), m_db(m_boom.maakEnOpen(Geheugenmodus))
    {
        EXPECT_NE(m_db, nullptr);
        Nskestrum::OpenDatabase = m_db.get();
        Nsprogrammasettings::Check = ClsControleSchakelaars{};
        Nsprogrammasettings::Check.AgeLimit = 100;
        instellingen.Vandaag = ClsDatum::Maak(15, 12, 2025);
    }
    ~Controleboom()
    {
        Nskestrum::OpenDatabase = nullptr;
        Nsprogrammasettings::Check = m_vorige;
    }
    Controleboom(const Controleboom&) = delete;
    Controleboom& operator=(const Controleboom&) = delete;

    ClsDatabase& db() { return *m_db; }
    Databasetest::Testboom& boom() { return m_boom; }

    // A year-only date (month and day absent), as a typed "1900" gives it.
    static ClsDatum jaar(int j, DatumKwalificatie k = DatumKwalificatie::Exact)
    {
        return ClsDatum::Maak(ClsDatum::GeenDag, ClsDatum::GeenMaand, j, k);
    }

    uint32_t persoon(const QString& achternaam, const QString& voornaam, uint8_t geslacht = M,
                     ClsDatum geboren = ClsDatum(), ClsDatum overleden = ClsDatum())
    {
        ClsPersoonRecord p = Databasetest::maakPersoon(*m_db, 0, achternaam, voornaam, geslacht);
        p.DatumGeboorte = geboren;
        p.d_datumOverlijden = overleden;
        return m_db->voegPersoonToe(p, false);
    }

    ClsPersoonRecord lees(uint32_t id) { return m_db->kopieerPersoon(id); }
    void schrijf(const ClsPersoonRecord& p) { ASSERT_TRUE(m_db->schrijfPersoon(m_db->kopieerPersoon(p.Id), p, false)); }
    template <class Wijzig>
    void wijzig(uint32_t id, Wijzig&& wijzig)
    {
        ClsPersoonRecord p = lees(id);
        wijzig(p);
        schrijf(p);
    }

    // A parent link of the given kind (0 biological) with an optional relation code.
    void ouder(uint32_t kind, uint32_t ouder, int32_t soort = 0, uint32_t relatie = 0)
    {
        EXPECT_TRUE(m_db->voegKoppelingToe(Databasetest::koppeling(kind, ouder, 2, relatie, soort), false, true, true));
    }
    uint32_t trouw(uint32_t a, uint32_t b, ClsDatum aanvang = ClsDatum())
    {
        return Databasetest::trouw(*m_db, a, b, aanvang);
    }
    QString naam(uint32_t id) { return m_db->persoonWeergavenaam(m_db->leesPersoon(id), false, false); }

    PersoonVergelijkInstellingen instellingen;

private:
    ClsControleSchakelaars m_vorige;
    Databasetest::Testboom m_boom;
    std::unique_ptr<ClsDatabase> m_db;
};
