#pragma once
// The family of the person-window tab tests, open as the program's open tree for the life
// of the object:
//
//   Gerrit (1890-1960): Frans (1920-1990), Udo (1925)
//   Frans x Mies (1922-2000), married 1945: Bas (1948), Piet (1950); Frans adopted Aaf
//       (1958) and fostered Gijs (1960)
//   Mies x2 Sjoerd (1915-1980), married 1985: Sjoerd is Piet's step-father
//   Sjoerd x Wil (1918): Quirine (1952), Zeger (1955)
//   Udo: Karin (1950), married to Bas 1972, divorced 1990
//   Piet x1 Rita (1951-1972), living together from 1970, ended by her death
//   Piet x2 Quirine (his step-sister), married 1974: Cor (1975); Eva (1970) is Piet's
//       step-daughter and adopted Eppo (1995)
//   Cor adopted Dora (2000), whose own son is Daan (2025)
//
// Piet has a fact of every one of the 11 kinds, five persons in the roles of his birth
// events, a note on his birth, the research marks "Geboorte" and permission to publish,
// and belongs to the groups "Familie" (marked, with Bas and Quirine) and "Club".

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "database/NsKoppelingrollen.h"
#include "util/Nskestrum.h"

#include <gtest/gtest.h>
#include <memory>

class Tabfamilie {
public:
    static constexpr uint8_t M = ClsPersoonRecord::Man;
    static constexpr uint8_t V = ClsPersoonRecord::Vrouw;

    uint32_t gerrit, frans, mies, udo, bas, piet, aaf, gijs, sjoerd, wil, quirine, zeger, karin, rita, cor, eva,
        eppo, dora, daan;
    uint32_t rFransMies, rMiesSjoerd, rSjoerdWil, rBasKarin, rPietRita, rPietQuirine;
    uint32_t groepFamilie = 0, groepClub = 0;

    Tabfamilie() : m_db(m_boom.maakEnOpen(Geheugenmodus))
    {
        EXPECT_NE(m_db, nullptr);
        Nskestrum::OpenDatabase = m_db.get();
        bouw();
    }
    ~Tabfamilie() { Nskestrum::OpenDatabase = nullptr; }
    Tabfamilie(const Tabfamilie&) = delete;
    Tabfamilie& operator=(const Tabfamilie&) = delete;

    ClsDatabase& db() { return *m_db; }

    uint32_t persoon(const QString& naam, uint8_t geslacht, int geboren, int overleden = 0)
    {
        ClsPersoonRecord p = Databasetest::maakPersoon(*m_db, 0, QStringLiteral("Tabstra"), naam, geslacht);
        p.DatumGeboorte = ClsDatum::Maak(1, 3, geboren);
        if (overleden) {
            p.d_datumOverlijden = ClsDatum::Maak(1, 6, overleden);
            p.zetVlag(ClsPersoonRecord::Overleden, true);
        }
        const uint32_t id = m_db->voegPersoonToe(p, false);
        EXPECT_NE(id, 0u);
        return id;
    }
    void ouder(uint32_t kind, uint32_t ouder, uint32_t relatie = 0, int32_t soort = 0)
    {
        EXPECT_TRUE(m_db->voegKoppelingToe(Databasetest::koppeling(kind, ouder, NsKoppelingrollen::Ouder, relatie, soort),
                                           false, true, true));
    }
    uint32_t relatie(uint32_t a, uint32_t b, ClsDatum begin, ClsDatum einde = {}, uint16_t vorm = 0)
    {
        ClsRelatieRecord r;
        r.Init(m_db->nieuwRelatieRecord());
        r.Persoon1Id = a;
        r.Persoon2Id = b;
        r.DatumAanvangRelatie = begin;
        r.DatumOntbintenis = einde;
        r.zetSoort(vorm);
        EXPECT_TRUE(m_db->schrijfRelatie(r, false));
        EXPECT_TRUE(m_db->voegKoppelingToe(Databasetest::koppeling(a, b, NsKoppelingrollen::Partner, r.RelatieId), false,
                                           true, true));
        return r.RelatieId;
    }
    uint32_t groep(const QString& naam, bool gemarkeerd, std::initializer_list<uint32_t> leden)
    {
        ClsGroepRecord g;
        g.NaamId = m_db->groepteksten.tekstId(naam, true);
        g.zetSoort(ClsGroepRecord::Samengesteld);
        g.Vlaggen = gemarkeerd ? 1u : 0u;
        EXPECT_TRUE(m_db->voegGroepToe(g));
        std::vector<ClsGroepJoinRecord> joins;
        for (const uint32_t lid : leden)
            joins.emplace_back(lid, Joinsoort::Persoon, g.Id, Joinsoort::Groep);
        std::sort(joins.begin(), joins.end(), ClsJoinRecordVergelijk());
        EXPECT_TRUE(m_db->voegGroepLedenToe(joins));
        return g.Id;
    }

private:
    void bouw()
    {
        const auto d = [](int jaar) { return ClsDatum::Maak(1, 5, jaar); };
        gerrit = persoon(QStringLiteral("Gerrit"), M, 1890, 1960);
        frans = persoon(QStringLiteral("Frans"), M, 1920, 1990);
        mies = persoon(QStringLiteral("Mies"), V, 1922, 2000);
        udo = persoon(QStringLiteral("Udo"), M, 1925);
        bas = persoon(QStringLiteral("Bas"), M, 1948);
        piet = persoon(QStringLiteral("Piet"), M, 1950);
        aaf = persoon(QStringLiteral("Aaf"), V, 1958);
        gijs = persoon(QStringLiteral("Gijs"), M, 1960);
        sjoerd = persoon(QStringLiteral("Sjoerd"), M, 1915, 1980);
        wil = persoon(QStringLiteral("Wil"), V, 1918);
        quirine = persoon(QStringLiteral("Quirine"), V, 1952);
        zeger = persoon(QStringLiteral("Zeger"), M, 1955);
        karin = persoon(QStringLiteral("Karin"), V, 1950);
        rita = persoon(QStringLiteral("Rita"), V, 1951, 1972);
        cor = persoon(QStringLiteral("Cor"), M, 1975);
        eva = persoon(QStringLiteral("Eva"), V, 1970);
        eppo = persoon(QStringLiteral("Eppo"), M, 1995);
        dora = persoon(QStringLiteral("Dora"), V, 2000);
        daan = persoon(QStringLiteral("Daan"), M, 2025);

        rFransMies = relatie(frans, mies, d(1945));
        rMiesSjoerd = relatie(sjoerd, mies, d(1985));
        rSjoerdWil = relatie(sjoerd, wil, d(1950));
        rBasKarin = relatie(bas, karin, d(1972), d(1990));
        rPietRita = relatie(piet, rita, d(1970), ClsDatum::Maak(1, 6, 1972), ClsRelatieRecord::Samenleven);
        rPietQuirine = relatie(piet, quirine, d(1974));

        ouder(frans, gerrit);
        ouder(udo, gerrit);
        for (const uint32_t k : {bas, piet}) {
            ouder(k, frans, rFransMies);
            ouder(k, mies, rFransMies);
        }
        ouder(aaf, frans, 0, 1);
        ouder(gijs, frans, 0, 2);
        ouder(piet, sjoerd, rMiesSjoerd, 3);
        for (const uint32_t k : {quirine, zeger}) {
            ouder(k, sjoerd, rSjoerdWil);
            ouder(k, wil, rSjoerdWil);
        }
        ouder(karin, udo);
        ouder(cor, piet, rPietQuirine);
        ouder(cor, quirine, rPietQuirine);
        ouder(eva, piet, 0, 3);
        ouder(eppo, eva, 0, 1);
        ouder(dora, cor, 0, 1);
        ouder(daan, dora);

        // Piet's birth: a note, the research mark and permission; five persons in its roles.
        ClsPersoonRecord oud = m_db->kopieerPersoon(piet);
        ClsPersoonRecord nieuw = oud;
        nieuw.NotitieIdGeboorte = int32_t(m_db->notities.tekstId(QStringLiteral("Thuis geboren"), true));
        nieuw.DatumDoop = ClsDatum::Maak(8, 3, 1950);
        nieuw.zetVlag(ClsPersoonRecord::CheckGeboorte, true);
        nieuw.zetVlag(ClsPersoonRecord::ToestemmingVoorPublicatie, true);
        EXPECT_TRUE(m_db->schrijfPersoon(oud, nieuw, false));
        const std::pair<uint32_t, int> rollen[] = {{gerrit, 21}, {udo, 23}, {sjoerd, 9}, {wil, 27}, {mies, 11}};
        for (const auto& [wie, rol] : rollen)
            EXPECT_TRUE(m_db->voegKoppelingToe(Databasetest::koppeling(piet, wie, rol), false, true, true));

        // One fact of each kind.
        for (int32_t soort = 0; soort <= 10; ++soort) {
            ClsFeitRecord f;
            f.Soort = soort;
            f.DatumBegin = ClsDatum::Maak(1, 1, 1970 + soort);
            f.WaardeId = soort == ClsFeitRecord::Adres
                ? m_db->straten.tekstId(QStringLiteral("Dorpsstraat 1"), true)
                : soort == ClsFeitRecord::Categorie ? m_db->categorieen.tekstId(QStringLiteral("Hobby"), true)
                                                    : m_db->beroepen.tekstId(QStringLiteral("Waarde ") + QString::number(soort), true);
            EXPECT_NE(m_db->voegFeitToe(piet, 1, f, false), 0u) << soort;
        }
        groepFamilie = groep(QStringLiteral("Familie"), true, {bas, piet, quirine});
        groepClub = groep(QStringLiteral("Club"), false, {piet, zeger});
    }

    Databasetest::Testboom m_boom;
    std::unique_ptr<ClsDatabase> m_db;
};
