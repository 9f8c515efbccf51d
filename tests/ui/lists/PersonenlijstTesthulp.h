#pragma once
// A small open tree for the person-list tests: the Jansen family of the link tests and a
// few persons of other names, with the list's column layout at its defaults and put back
// afterwards.

#include "database/DatabaseTesthulp.h"
#include "Schermafdruk.h"
#include "database/FamilieFixture.h"
#include "settings/Lijstindelingen.h"
#include "settings/Nsinstellingen.h"
#include "util/Nskestrum.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace Personenlijsttest {

using namespace Databasetest;

class Boom : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_layout = Nsprogrammasettings::Layout;
        m_voorkeuren = Nsinstellingen::Voorkeuren;
        // The lists take their colours from the screen preferences: the program's defaults,
        // as a new preferences file holds them, so the pictures show the windows as a user
        // first sees them (at zero the header row is a black band without captions).
        ClsVoorkeuren standaard;
        Nsinstellingen::Read(boom.map() + QStringLiteral("/geen.ini"), standaard, ClsVoorkeurvlaggen{});
        Nsinstellingen::PreferencesScreen = standaard.PreferencesScreen;
        Nsprogrammasettings::PersonsListRead = true;   // the defaults, not a file of this machine
        Nsprogrammasettings::DefaultPersonsListColumns();
        Nsprogrammasettings::PersonsListLockSort = false;
        Nskestrum::OnlineMode = 3;
        db = boom.maakEnOpen();
        ASSERT_NE(db, nullptr);
        ASSERT_TRUE(familie.bouw(*db));
        const auto voeg = [this](const QString& achternaam, const QString& voornaam, const QString& voorvoegsel = {}) {
            ClsPersoonRecord p = maakPersoon(*db, 0, achternaam, voornaam, ClsPersoonRecord::Vrouw);
            if (!voorvoegsel.isEmpty())
                p.TussenvoegselId = int32_t(db->tussenvoegsels.tekstId(voorvoegsel, true));
            return db->voegPersoonToe(p, false);
        };
        anneDeVries = voeg(QStringLiteral("Vries"), QStringLiteral("Anne"), QStringLiteral("de"));
        bakker = voeg(QStringLiteral("Bakker"), QStringLiteral("Kees"));
        zwart = voeg(QStringLiteral("Zwart & <Wit>"), QStringLiteral("Mies"));
        Nskestrum::OpenDatabase = db.get();
        db->sorteerPersonen();
    }
    void TearDown() override
    {
        Nskestrum::OpenDatabase = nullptr;
        db.reset();
        Nsprogrammasettings::Layout = m_layout;
        Nsinstellingen::Voorkeuren = m_voorkeuren;
    }

    // The person at a grid row.
    ClsPersoonRecord opRij(int rij) const { return db->personen[uint32_t(rij - 1)]; }
    QString voornaam(int rij) const { return db->voornamen.geefTekst(uint32_t(opRij(rij).VoornaamId)); }
    QString achternaam(int rij) const { return db->achternamen.geefTekst(uint32_t(opRij(rij).AchternaamId)); }

    // A picture of the widget under the build folder, to look at.
    static void bewaarAfbeelding(QWidget& venster, const QString& naam)
    {
        ASSERT_TRUE(QDir().mkpath(Schermafdrukmap()));
        EXPECT_TRUE(venster.grab().save(Schermafdrukmap() + QStringLiteral("/") + naam + QStringLiteral(".png")));
    }

    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    FamilieFixture familie;
    uint32_t anneDeVries = 0;
    uint32_t bakker = 0;
    uint32_t zwart = 0;

private:
    ClsLayout m_layout;
    ClsVoorkeuren m_voorkeuren;
};

} // namespace Personenlijsttest
