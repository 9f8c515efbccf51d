#pragma once
// A tree with a pair of duplicates for the merge tests, stored at once (direct mode) so
// that a file write can fail in the middle of a confirmation:
//   K (to keep) and D (to delete), both "Jan Vries";
//   partner M shared by both (relations RK and RD, marriages, RD with a start date), partner Z of D only (RZ);
//   child C1 in RK and RD, C2 only in RD, C3 in RZ, C4 of D outside any relation;
//   D's biological father F and adoptive mother A, K's biological mother Mo;
//   a fact of each, witnesses of D's birth (W1), death (W2) and marriage RD (W3),
//   D as witness at X's birth, and D's media of birth, plain and death events.

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "database/NsKoppelingrollen.h"
#include "store/ClsFeitVergelijkRecord.h"
#include "store/ClsMateriaalHoofdvenster.h"
#include "util/Nskestrum.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

class Samenvoegboom {
public:
    using P = ClsPersoonRecord;

    Samenvoegboom() : m_db(m_boom.maakEnOpen(Directmodus))
    {
        EXPECT_NE(m_db, nullptr);
        Nskestrum::OpenDatabase = m_db.get();
        ClsDatabase& d = *m_db;
        K = persoon(u"Jan"_s);
        D = persoon(u"Jan"_s);
        M = persoon(u"Marie"_s, P::Vrouw);
        Z = persoon(u"Zus"_s, P::Vrouw);
        for (uint32_t* kind : {&C1, &C2, &C3, &C4})
            *kind = persoon(u"Kind"_s);
        F = persoon(u"Frans"_s);
        A = persoon(u"Anna"_s, P::Vrouw);
        Mo = persoon(u"Moeder"_s, P::Vrouw);
        W1 = persoon(u"Getuige1"_s);
        W2 = persoon(u"Getuige2"_s);
        W3 = persoon(u"Getuige3"_s);
        X = persoon(u"Xander"_s);
        RK = Databasetest::trouw(d, K, M);
        RD = Databasetest::trouw(d, D, M, ClsDatum::Maak(1, 5, 1900));
        RZ = Databasetest::trouw(d, D, Z);
        using Databasetest::kind;
        kind(d, C1, K, RK);
        kind(d, C1, M, RK);
        kind(d, C1, D, RD);
        kind(d, C2, D, RD);
        kind(d, C2, M, RD);
        kind(d, C3, D, RZ);
        kind(d, C3, Z, RZ);
        kind(d, C4, D, d.nieuwRelatieRecord());
        kind(d, D, F, d.nieuwRelatieRecord());
        kind(d, D, A, 0, 1);
        kind(d, K, Mo, d.nieuwRelatieRecord());
        voeg(Databasetest::koppeling(D, W1, 9));
        voeg(Databasetest::koppeling(D, W2, 10));
        voeg(Databasetest::koppeling(D, W3, 7, RD));
        voeg(Databasetest::koppeling(X, D, 9));
        // Facts of a category of the user's own show their note.
        ClsFeitRecord f0;
        f0.Soort = ClsFeitRecord::Categorie;
        f0.WaardeId = d.categorieen.tekstId(u"Hobby"_s, true);
        f0.NotitieId = d.notities.tekstId(u"eigen feit"_s, true);
        d.voegFeitToe(K, Joinsoort::Persoon, f0, false);
        ClsFeitRecord f1 = f0;
        f1.Id = 0;
        f1.NotitieId = d.notities.tekstId(u"feit van D"_s, true);
        d.voegFeitToe(D, Joinsoort::Persoon, f1, false);
        Feit1 = f1.Id;
        using H = ClsMateriaalHoofdvenster;
        materiaal(D, 1, u"geboren.jpg"_s, H::GebeurtenisGeboorte, 1);
        materiaal(D, 2, u"portret.jpg"_s, H::GebeurtenisPersoon, 2);
        materiaal(D, 3, u"graf.jpg"_s, H::GebeurtenisOverlijden, 3);
        materiaal(K, 4, u"eigen.jpg"_s, H::GebeurtenisPersoon, 1);
    }
    ~Samenvoegboom() { Nskestrum::OpenDatabase = nullptr; }
    Samenvoegboom(const Samenvoegboom&) = delete;
    Samenvoegboom& operator=(const Samenvoegboom&) = delete;

    ClsDatabase& db() { return *m_db; }
    Databasetest::Testboom& boom() { return m_boom; }

    uint32_t persoon(const QString& voornaam, uint8_t geslacht = P::Man)
    {
        return m_db->voegPersoonToe(Databasetest::maakPersoon(*m_db, 0, u"Vries"_s, voornaam, geslacht), false);
    }
    void voeg(const ClsKoppelingRecord& k) { ASSERT_TRUE(m_db->voegKoppelingToe(k, false, false, true)); }
    void materiaal(uint32_t eigenaar, uint32_t id, const QString& pad, int32_t gebeurtenis, int32_t volgorde)
    {
        ClsMateriaalRecord m(id);
        m.PadId = m_db->materiaalteksten.tekstId(pad, true);
        ClsMateriaalJoinRecord j;
        j.Volgorde = volgorde;
        j.MateriaalGebeurtenis = gebeurtenis;
        j.GebeurtenisId = eigenaar;
        ASSERT_TRUE(m_db->controleerMateriaalId(eigenaar, Joinsoort::Persoon, m, j, false));
    }

    // The link of a person to another in a role (all zero when there is none).
    ClsKoppelingRecord link(uint32_t van, uint32_t naar, int rol)
    {
        for (const ClsKoppelingRecord& k : m_db->koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(van)))
            if (k.Persoon2Id == naar && k.KoppelingRol == rol)
                return k;
        return {};
    }
    bool heeft(uint32_t van, uint32_t naar, int rol) { return link(van, naar, rol).Persoon1Id != 0; }
    std::vector<uint32_t> materiaalVan(uint32_t id)
    {
        std::vector<uint32_t> uit;
        for (const ClsMateriaalJoinRecord& j : m_db->materiaalkoppelingen.recordsMetSleutel(id, Joinsoort::Persoon))
            uit.push_back(j.Id2);
        std::sort(uit.begin(), uit.end());
        return uit;
    }

    // What must hold between the tables after any merge step: every link has its reverse,
    // no link names a relation that is gone (partner and relation-event roles), every
    // relation has its partner links, every fact join names a fact, no media link names
    // an event of a relation that is gone.
    QStringList samenhangsfouten()
    {
        ClsDatabase& db = *m_db;
        QStringList fouten;
        const auto& relatierollen = NsKoppelingrollen::RolSetRelatie;
        for (const ClsKoppelingRecord& k : db.koppelingen.records()) {
            ClsKoppelingRecord omgekeerd = k;
            ClsDatabase::keerKoppelingOm(omgekeerd);
            if (db.koppelingPositie(omgekeerd) == -1)
                fouten << u"half paar %1-%2 rol %3"_s.arg(k.Persoon1Id).arg(k.Persoon2Id).arg(k.KoppelingRol);
            const bool relatierol = k.KoppelingRol == 1
                || std::find(relatierollen.begin(), relatierollen.end(), k.KoppelingRol) != relatierollen.end();
            if (relatierol && !db.relatieStore.bevat(k.RelatieId))
                fouten << u"koppeling naar verdwenen relatie %1 rol %2"_s.arg(k.RelatieId).arg(k.KoppelingRol);
        }
        for (const ClsRelatieIndexRecord& index : db.relatieIndex.records()) {
            ClsRelatieRecord r;
            if (!db.relatieStore.lees(index.RelatieId, r))
                fouten << u"indexregel zonder relatie %1"_s.arg(index.RelatieId);
            else if (link(r.Persoon1Id, r.Persoon2Id, 1).RelatieId != r.RelatieId
                     && link(r.Persoon2Id, r.Persoon1Id, 1).RelatieId != r.RelatieId)
                fouten << u"relatie %1 zonder partners"_s.arg(r.RelatieId);
        }
        for (const ClsFeitJoinRecord& j : db.feitenkoppelingen.records()) {
            const uint32_t feit = j.Soort1 == Joinsoort::Feit ? j.Id1 : j.Id2;
            if (!db.feiten.bevat(feit))
                fouten << u"koppeling naar ontbrekend feit %1"_s.arg(feit);
        }
        using H = ClsMateriaalHoofdvenster;
        for (const ClsMateriaalJoinRecord& j : db.materiaalkoppelingen.records()) {
            const int32_t g = j.MateriaalGebeurtenis;
            if ((g == H::GebeurtenisOndertrouw || g == H::GebeurtenisHuwelijk || g == H::GebeurtenisKerkelijkHuwelijk
                 || g == H::GebeurtenisScheiding)
                && !db.relatieStore.bevat(j.GebeurtenisId))
                fouten << u"materiaal bij verwijderde relatie %1"_s.arg(j.GebeurtenisId);
        }
        return fouten;
    }

    uint32_t K = 0, D = 0, M = 0, Z = 0, C1 = 0, C2 = 0, C3 = 0, C4 = 0, F = 0, A = 0, Mo = 0, W1 = 0, W2 = 0, W3 = 0,
             X = 0;
    uint32_t RK = 0, RD = 0, RZ = 0, Feit1 = 0;

private:
    Databasetest::Testboom m_boom;
    std::unique_ptr<ClsDatabase> m_db;
};
