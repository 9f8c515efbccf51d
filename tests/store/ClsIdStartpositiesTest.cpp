#include "store/ClsIdStartposities.h"

#include "IndextabelTesthulp.h"
#include "store/ClsBestandMetIndexrecords.h"
#include "store/ClsKoppelingRecord.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The link table, with its lock at hand for a change that reads its own table.
struct Koppelingtabel : ClsBestandMetIndexrecords<ClsKoppelingRecord, ClsKoppelingRecordIdVergelijk> {
    using ClsBestandMetIndexrecords::ClsBestandMetIndexrecords;
    using ClsBestandMetIndexrecords::slot;
};

// Every link has a relation id of its own, so a run is known by its relation ids.
ClsKoppelingRecord link(uint32_t persoon, uint32_t partner, uint32_t relatie)
{
    ClsKoppelingRecord r(persoon);
    r.Persoon2Id = partner;
    r.RelatieId = relatie;
    return r;
}

std::vector<uint32_t> relaties(const std::vector<ClsKoppelingRecord>& run)
{
    std::vector<uint32_t> r;
    for (const ClsKoppelingRecord& k : run)
        r.push_back(k.RelatieId);
    return r;
}

class SleutelstartsTest : public IndextabelTest {
protected:
    SleutelstartsTest() { m_tabel.open(pad(u"boom_kp.ksf"_s)); }

    // Asks for every person's links often enough that the start positions are worth
    // building, and for the ids around and beyond them.
    void leesVaak(uint32_t hoogste)
    {
        for (int ronde = 0; ronde < 4; ++ronde)
            for (uint32_t p = 0; p <= hoogste + 2; ++p)
                (void)m_tabel.zoek(ClsKoppelingRecord(p));
    }

    // Every run the table gives, in each of its three reads, is the run a binary search
    // over a copy of the table finds.
    void vergelijkMetZoeken(std::vector<uint32_t> personen)
    {
        // Reads asked for ahead, of every id (absent ones, the last run, ids beyond it)
        // read nothing outside the table's arrays and change nothing the reads below see.
        const auto ids = [&personen](auto&& doe) {
            for (const uint32_t p : personen)
                doe(p);
        };
        m_tabel.vraagSleutelsVooruit(ids);
        m_tabel.vraagReeksenVooruit(ids);
        m_tabel.vraagHeleReeksenVooruit(ids);
        const std::vector<ClsKoppelingRecord> alle = m_tabel.records();
        for (const uint32_t p : personen) {
            SCOPED_TRACE(p);
            const auto [van, tot] = std::equal_range(alle.begin(), alle.end(), ClsKoppelingRecord(p), ClsKoppelingRecordIdVergelijk());
            const std::vector<uint32_t> verwacht = relaties(std::vector<ClsKoppelingRecord>(van, tot));
            EXPECT_EQ(relaties(m_tabel.recordsMetSleutelVan(ClsKoppelingRecord(p))), verwacht);
            std::vector<ClsKoppelingRecord> bezocht;
            m_tabel.voorElkMetSleutelVan(ClsKoppelingRecord(p), [&bezocht](const ClsKoppelingRecord& k) { bezocht.push_back(k); });
            EXPECT_EQ(relaties(bezocht), verwacht);
            EXPECT_EQ(m_tabel.zoek(ClsKoppelingRecord(p)), van == tot ? -1 : int32_t(van - alle.begin()));
        }
    }

    Koppelingtabel m_tabel{u"Koppelingen index"_s, 22, 0};
};

} // namespace

TEST_F(SleutelstartsTest, RunsFromTheStartPositionsAreTheRunsOfTheBinarySearchThroughChanges)
{
    // Id 0 and the highest id have links, 1 to 3 none, several persons many, ids missing in
    // between.
    std::vector<ClsKoppelingRecord> begin;
    uint32_t relatie = 1;
    for (uint32_t p = 0; p <= 600; ++p) {
        if (p >= 1 && p <= 3)
            continue;
        for (uint32_t k = 0; k < (p % 7 == 0 ? 0 : p % 5 + 1); ++k)
            begin.push_back(link(p, (p * 31 + k * 17) % 601, relatie++));
    }
    begin.push_back(link(600, 1, relatie++));
    ASSERT_TRUE(m_tabel.voegRecordsToe(begin));
    std::vector<uint32_t> personen;
    for (uint32_t p = 0; p <= 603; ++p)
        personen.push_back(p);

    EXPECT_FALSE(m_tabel.heeftSleutelstarts());
    leesVaak(600);
    EXPECT_TRUE(m_tabel.heeftSleutelstarts());
    vergelijkMetZoeken(personen);

    // Each change makes the next reads search until the positions are built again for
    // the table as it then is: a link inserted in front, links of an absent id, links
    // beyond the highest id, a removed run and a removed first record.
    const auto naWijziging = [&](const char* wat) {
        SCOPED_TRACE(wat);
        EXPECT_FALSE(m_tabel.heeftSleutelstarts());
        vergelijkMetZoeken(personen);
        leesVaak(602);
        EXPECT_TRUE(m_tabel.heeftSleutelstarts());
        vergelijkMetZoeken(personen);
    };
    m_tabel.voegRecordToe(link(0, 0, relatie++));
    naWijziging("invoeging vooraan");
    ASSERT_TRUE(m_tabel.voegRecordsToe(std::vector{link(2, 5, relatie), link(2, 4, relatie + 1), link(14, 1, relatie + 2)}));
    relatie += 3;
    naWijziging("reeks van een afwezig id");
    m_tabel.voegRecordToe(link(602, 1, relatie++));
    naWijziging("achter het hoogste id");
    const int32_t van = m_tabel.zoek(ClsKoppelingRecord(8));
    ASSERT_GE(van, 0);
    ASSERT_TRUE(m_tabel.verwijderReeks(van, van + int32_t(m_tabel.recordsMetSleutelVan(ClsKoppelingRecord(8)).size()), false));
    naWijziging("reeks verwijderd");
    ASSERT_TRUE(m_tabel.verwijderOpPositie(0, false));
    naWijziging("eerste verwijderd");
    m_tabel.sluit();
    naWijziging("leeg");
}

TEST_F(SleutelstartsTest, FarApartIdsAndReadsInsideAChangeSearchInstead)
{
    ASSERT_TRUE(m_tabel.voegRecordsToe(std::vector{link(1, 2, 1), link(2, 1, 2), link(4'000'000'000u, 1, 3),
                                                    link(4'000'000'000u, 2, 4)}));
    leesVaak(10);
    EXPECT_FALSE(m_tabel.heeftSleutelstarts());
    vergelijkMetZoeken({0, 1, 2, 3, 3'999'999'999u, 4'000'000'000u, 4'000'000'001u});

    // A read under the table's own exclusive hold, between two changes of that hold,
    // sees the first change.
    ASSERT_TRUE(m_tabel.verwijderReeks(2, 4, false));
    leesVaak(10);
    EXPECT_TRUE(m_tabel.heeftSleutelstarts());
    {
        MutexGrendel grendel(m_tabel.slot());
        m_tabel.voegRecordToe(link(1, 5, 5));
        leesVaak(10);
        EXPECT_EQ(relaties(m_tabel.recordsMetSleutelVan(ClsKoppelingRecord(1))), (std::vector<uint32_t>{1, 5}));
        m_tabel.voegRecordToe(link(0, 5, 6));
        EXPECT_EQ(relaties(m_tabel.recordsMetSleutelVan(ClsKoppelingRecord(1))), (std::vector<uint32_t>{1, 5}));
        EXPECT_EQ(m_tabel.zoek(ClsKoppelingRecord(2)), 3);
    }
    vergelijkMetZoeken({0, 1, 2, 3, 4'000'000'000u});
}

TEST_F(SleutelstartsTest, TwoReadersShareThePositionsWhileAWriterMovesEveryRun)
{
    Nskestrum::DebugLogging = false;
    // Odd persons keep their links; the writer adds and removes links of even persons
    // only, so every change moves the odd persons' runs but never their contents.
    constexpr uint32_t Personen = 400;
    std::vector<ClsKoppelingRecord> begin;
    for (uint32_t p = 1; p <= Personen; p += 2)
        for (uint32_t k = 0; k < p % 4 + 1; ++k)
            begin.push_back(link(p, k, p * 10 + k));
    ASSERT_TRUE(m_tabel.voegRecordsToe(begin));

    std::atomic<bool> klaar{false};
    std::atomic<int> fouten{0};
    std::atomic<int> lezingen{0};
    const auto lees = [&] {
        while (!klaar.load()) {
            for (uint32_t p = 1; p <= Personen; p += 2) {
                std::vector<uint32_t> verwacht;
                for (uint32_t k = 0; k < p % 4 + 1; ++k)
                    verwacht.push_back(p * 10 + k);
                if (relaties(m_tabel.recordsMetSleutelVan(ClsKoppelingRecord(p))) != verwacht)
                    ++fouten;
                uint32_t gezien = 0;
                m_tabel.voorElkMetSleutelVan(ClsKoppelingRecord(p), [&](const ClsKoppelingRecord& k) {
                    if (k.Persoon1Id != p)
                        ++fouten;
                    ++gezien;
                });
                if (gezien != verwacht.size())
                    ++fouten;
            }
            ++lezingen;
        }
    };
    std::thread een(lees);
    std::thread twee(lees);
    for (uint32_t k = 0; k < 300; ++k) {
        const uint32_t even = (k * 37) % Personen / 2 * 2;
        m_tabel.voegRecordToe(link(even, k, 100'000 + k));
        if (k % 3 == 0)
            m_tabel.verwijderRecord(ClsKoppelingRecord((k * 53) % Personen / 2 * 2), false);
        if (k % 50 == 0) {
            const int voor = lezingen.load();
            while (lezingen.load() < voor + 4)
                std::this_thread::yield();
        }
    }
    klaar = true;
    een.join();
    twee.join();
    EXPECT_EQ(fouten.load(), 0);
}
