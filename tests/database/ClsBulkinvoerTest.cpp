// The bulk entry of facts, materials and links: appended while it lasts, sorted once when
// it ends, on every way out.

#include "database/ClsBulkinvoer.h"
#include "database/DatabaseTesthulp.h"
#include "database/NsKoppelingrollen.h"
#include "store/ClsFeitVergelijkRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;
using Databasetest::maakPersoon;

namespace {

struct Feit {
    int32_t soort;
    const char* tekst;
    ClsDatum begin;
};

// Kinds, texts that differ only in case, dates and the lack of one, and facts alike but for
// their id: every step of the order has its say.
const std::vector<Feit> Feiten = {
    {ClsFeitRecord::Beroep, "smid", ClsDatum::Maak(1, 1, 1880)},
    {ClsFeitRecord::Categorie, "Alias", {}},
    {ClsFeitRecord::Beroep, "Bakker", {}},
    {ClsFeitRecord::Religie, "katholiek", ClsDatum::Maak(3, 4, 1850)},
    {ClsFeitRecord::Beroep, "bakker", {}},
    {ClsFeitRecord::Beroep, "smid", ClsDatum::Maak(1, 1, 1870)},
    {ClsFeitRecord::Categorie, "Alias", {}},
    {ClsFeitRecord::Beroep, "Zeeman", ClsDatum::Maak(1, 1, 1870)},
    {ClsFeitRecord::Religie, "doopsgezind", ClsDatum::Maak(3, 4, 1850)},
    {ClsFeitRecord::Beroep, "bakker", {}},
};

const char* const Paden[] = {"z\\laatste.jpg", "a\\eerste.png", "m\\midden.jpg", "a\\Eerste.jpg"};

class ClsBulkinvoerTest : public ::testing::Test {
protected:
    std::unique_ptr<ClsDatabase> maakBoom(Databasetest::Testboom& boom)
    {
        auto db = boom.maakEnOpen(Geheugenmodus);
        if (db) {
            db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
            db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Marie"_s, ClsPersoonRecord::Vrouw), false);
        }
        return db;
    }

    static uint32_t voegFeitToe(ClsDatabase& db, const Feit& f, uint32_t persoon)
    {
        ClsFeitRecord feit;
        feit.Soort = f.soort;
        feit.DatumBegin = f.begin;
        const QString tekst = QString::fromUtf8(f.tekst);
        if (f.soort == ClsFeitRecord::Beroep)
            feit.BeroepId = db.beroepen.tekstId(tekst, true);
        else if (f.soort == ClsFeitRecord::Religie)
            feit.ReligieId = db.religies.tekstId(tekst, true);
        else
            feit.WaardeId = db.categorieen.tekstId(tekst, true);
        return db.voegFeitToe(persoon, Joinsoort::Persoon, feit, false);
    }

    static bool voegMateriaalToe(ClsDatabase& db, const char* pad)
    {
        ClsMateriaalRecord m;
        m.Id = m.PadId = db.materiaalteksten.tekstId(QString::fromUtf8(pad), true);
        m.Type = ClsMateriaalRecord::Afbeelding;
        ClsMateriaalJoinRecord k;
        k.MateriaalGebeurtenis = ClsMateriaalHoofdvenster::GebeurtenisPersoon;
        return db.controleerMateriaalId(1, Joinsoort::Persoon, m, k, false);
    }

    // A fact that is there before the entry starts, then everything else.
    static void vul(ClsDatabase& db, const std::function<void()>& naEersteFeit)
    {
        ASSERT_NE(voegFeitToe(db, Feiten[0], 1), 0u);
        naEersteFeit();
        for (size_t i = 1; i < Feiten.size(); ++i)
            ASSERT_NE(voegFeitToe(db, Feiten[i], uint32_t(1 + i % 2)), 0u);
        for (const char* pad : Paden)
            ASSERT_TRUE(voegMateriaalToe(db, pad));
    }

    template <class T>
    static std::vector<uint32_t> ids(const std::vector<T>& records)
    {
        std::vector<uint32_t> uit;
        for (const T& r : records)
            uit.push_back(r.Id);
        return uit;
    }

    static bool feitenGesorteerd(ClsDatabase& db)
    {
        const std::vector<ClsFeitRecord> lijst = db.feiten.records();
        return std::is_sorted(lijst.begin(), lijst.end(), ClsFeitVergelijkRecord(&db));
    }
};

} // namespace

TEST_F(ClsBulkinvoerTest, GeeftDezelfdeVolgordeAlsEenVoorEenToevoegen)
{
    Databasetest::Testboom boomA;
    auto eenVoorEen = maakBoom(boomA);
    ASSERT_TRUE(eenVoorEen);
    vul(*eenVoorEen, [] {});

    Databasetest::Testboom boomB;
    auto bulk = maakBoom(boomB);
    ASSERT_TRUE(bulk);
    {
        std::optional<ClsBulkinvoer> invoer;
        vul(*bulk, [&] { invoer.emplace(*bulk); });
        // While it lasts: unique ids, every record found by its id, the list not yet sorted.
        const std::vector<uint32_t> feitIds = ids(bulk->feiten.records());
        EXPECT_EQ(std::set<uint32_t>(feitIds.begin(), feitIds.end()).size(), Feiten.size());
        for (const uint32_t id : feitIds)
            EXPECT_TRUE(bulk->feiten.zoekRecord(id).has_value()) << id;
        EXPECT_FALSE(feitenGesorteerd(*bulk));
        EXPECT_EQ(bulk->materialen.aantal(), std::size(Paden));
        // The links of both sides are found, those that wait to be merged in included.
        EXPECT_EQ(bulk->feitenVanPersoon(1, Joinsoort::Persoon, -1, true).size(), 5u);
        EXPECT_EQ(bulk->feitenVanPersoon(2, Joinsoort::Persoon, -1, true).size(), 5u);
        for (const uint32_t id : feitIds)
            EXPECT_EQ(bulk->feitenkoppelingen.aantalMetSleutel(id, Joinsoort::Feit), 1u) << id;
        {
            // A guard made inside another leaves the ending to the outer one.
            const ClsBulkinvoer binnen(*bulk);
        }
        EXPECT_TRUE(bulk->feiten.inBulkinvoer());
    }
    EXPECT_FALSE(bulk->feiten.inBulkinvoer());
    EXPECT_FALSE(bulk->materialen.inBulkinvoer());

    EXPECT_TRUE(feitenGesorteerd(*eenVoorEen));
    EXPECT_EQ(ids(bulk->feiten.records()), ids(eenVoorEen->feiten.records()));
    EXPECT_EQ(ids(bulk->materialen.records()), ids(eenVoorEen->materialen.records()));
    const auto sleutels = [](const ClsDatabase& db) {
        std::vector<std::array<uint32_t, 4>> uit;
        for (const ClsFeitJoinRecord& k : db.feitenkoppelingen.records())
            uit.push_back({k.Id1, uint32_t(k.Soort1), k.Id2, uint32_t(k.Soort2)});
        return uit;
    };
    EXPECT_EQ(sleutels(*bulk), sleutels(*eenVoorEen));
    // A fact added after the entry is placed by the order again.
    ASSERT_NE(voegFeitToe(*bulk, {ClsFeitRecord::Beroep, "arbeider", {}}, 2), 0u);
    EXPECT_TRUE(feitenGesorteerd(*bulk));
}

TEST_F(ClsBulkinvoerTest, EenFoutHalverwegeLaatEenGesorteerdeLijstAchter)
{
    Databasetest::Testboom boom;
    auto db = maakBoom(boom);
    ASSERT_TRUE(db);
    try {
        const ClsBulkinvoer invoer(*db);
        for (size_t i = 0; i < Feiten.size(); ++i) {
            ASSERT_NE(voegFeitToe(*db, Feiten[i], 1), 0u);
            if (i == 6) {
                // Unlinking during the entry finds the links that wait to be merged in.
                db->verwijderFeitKoppeling(1, Joinsoort::Persoon, 2);
                EXPECT_FALSE(db->feiten.bevat(2));
                throw std::runtime_error("afgebroken");
            }
        }
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(db->feiten.inBulkinvoer());
    EXPECT_EQ(db->feiten.aantal(), 6u);
    EXPECT_TRUE(feitenGesorteerd(*db));
    // The joins were made as they came: every fact still belongs to its owner, both ways.
    EXPECT_EQ(db->feitenVanPersoon(1, Joinsoort::Persoon, -1, true).size(), 6u);
    EXPECT_EQ(db->feitenkoppelingen.aantal(), 12u);
    const std::vector<ClsFeitJoinRecord> koppelingen = db->feitenkoppelingen.records();
    EXPECT_TRUE(std::is_sorted(koppelingen.begin(), koppelingen.end(), ClsJoinRecordVergelijk()));
}

// Persons of a bulk entry come in any order of ids, and may be put in an order of the
// caller's before it ends: the end gives the order that adding them one by one gives.
TEST_F(ClsBulkinvoerTest, VoegBulkPersoonToeInAnyIdOrderAndOrdenBulkPersonenEndInThePersonListOrder)
{
    const std::vector<std::pair<uint32_t, const char*>> namen = {
        {3, "Zwart"}, {4, "Bakker"}, {5, "Vries"}, {6, "bakker"}, {7, "Aa"}, {8, "Meer"}, {9, "Bakker"}};
    Databasetest::Testboom referentieboom;
    auto referentie = maakBoom(referentieboom);
    ASSERT_TRUE(referentie);
    for (const auto& [id, naam] : namen)
        ASSERT_EQ(referentie->voegPersoonToe(maakPersoon(*referentie, id, QString::fromUtf8(naam), u"Jan"_s), false), id);
    const std::vector<uint32_t> verwacht = ids(referentie->personen.records());

    struct Geval {
        const char* wat;
        std::vector<uint32_t> invoer;
        std::function<uint64_t(const ClsPersoonRecord&)> orden;   // empty: not ordered beforehand
    };
    const std::vector<Geval> gevallen = {
        {"rising ids", {3, 4, 5, 6, 7, 8, 9}, {}},
        {"falling ids", {9, 8, 7, 6, 5, 4, 3}, {}},
        {"mixed ids", {6, 3, 9, 4, 8, 5, 7}, {}},
        {"ordered by falling id", {3, 4, 5, 6, 7, 8, 9}, [](const ClsPersoonRecord& p) { return uint64_t(100 - p.Id); }},
        {"ordered as the list", {9, 3, 8, 4, 7, 5, 6},
         [&verwacht](const ClsPersoonRecord& p) {
             return uint64_t(std::find(verwacht.begin(), verwacht.end(), p.Id) - verwacht.begin());
         }},
    };
    for (const Geval& g : gevallen) {
        Databasetest::Testboom boom;
        auto db = maakBoom(boom);
        ASSERT_TRUE(db) << g.wat;
        {
            ClsBulkinvoer invoer(*db);
            for (const uint32_t id : g.invoer) {
                const auto naam = std::find_if(namen.begin(), namen.end(), [id](const auto& n) { return n.first == id; });
                ASSERT_TRUE(db->voegBulkPersoonToe(maakPersoon(*db, id, QString::fromUtf8(naam->second), u"Jan"_s))) << g.wat;
            }
            EXPECT_FALSE(db->voegBulkPersoonToe(maakPersoon(*db, 5, u"Dubbel"_s, u"Jan"_s))) << g.wat;
            if (g.orden)
                db->ordenBulkPersonen(g.orden);
            ASSERT_TRUE(invoer.beeindig()) << g.wat;
        }
        EXPECT_EQ(ids(db->personen.records()), verwacht) << g.wat;
        for (const uint32_t id : g.invoer)
            EXPECT_TRUE(db->personen.bevat(id)) << g.wat << " " << id;
    }
}

// Of links the order calls alike (they differ only in their certainty) the one the entry was
// given first is kept, also in an entry large enough to be sorted on several threads.
TEST_F(ClsBulkinvoerTest, OfLinksAlikeTheFirstGivenIsKeptInALargeEntry)
{
    Databasetest::Testboom boom;
    auto db = maakBoom(boom);
    ASSERT_TRUE(db);
    constexpr uint32_t Aantal = 70000;
    {
        const ClsBulkinvoer invoer(*db);
        for (uint32_t i = 0; i < Aantal; ++i) {
            for (const int32_t zekerheid : {1, 2}) {
                ClsKoppelingRecord k;
                k.Persoon1Id = 1 + i % 2;
                k.Persoon2Id = 2 - i % 2;
                k.RelatieId = 1000 + (i * 7919) % Aantal;
                k.KoppelingRol = NsKoppelingrollen::Partner;
                k.Zekerheid = zekerheid;
                db->voegBulkKoppelingToe(k);
            }
        }
    }
    const std::vector<ClsKoppelingRecord> koppelingen = db->koppelingen.records();
    ASSERT_EQ(koppelingen.size(), 2u * Aantal);
    EXPECT_TRUE(std::is_sorted(koppelingen.begin(), koppelingen.end(), ClsKoppelingRecordVolledigVergelijk()));
    EXPECT_TRUE(std::all_of(koppelingen.begin(), koppelingen.end(), [](const ClsKoppelingRecord& k) {
        return k.Zekerheid == 1;
    }));
}
