#include "store/ClsIdKaart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

struct Record {
    uint32_t Id = 0;
};

// Compares every id the map was ever given, and a few it never was, with a plain hash map.
void vergelijkMet(const ClsIdKaart<Record>& kaart, const std::unordered_map<uint32_t, Record*>& model,
                  const std::vector<uint32_t>& ids)
{
    ASSERT_EQ(kaart.aantal(), model.size());
    uint32_t hoogste = 0;
    for (const auto& [id, record] : model)
        hoogste = std::max(hoogste, id);
    ASSERT_EQ(kaart.hoogste(), hoogste);
    for (const uint32_t id : ids) {
        const auto it = model.find(id);
        Record* verwacht = it == model.end() ? nullptr : it->second;
        ASSERT_EQ(kaart.zoek(id), verwacht) << "id " << id;
        ASSERT_EQ(kaart.bevat(id), verwacht != nullptr) << "id " << id;
    }
}

} // namespace

TEST(ClsIdKaartTest, ZoekAgreesWithAHashMapThroughSetsReplacementsAndRemovals)
{
    // Dense ids in shuffled order, a few far-apart ones (the extremes included), then
    // more dense ids so that the array grows over ids that first went to the hash map.
    std::vector<uint32_t> ids;
    for (uint32_t id = 0; id < 5000; ++id)
        ids.push_back(id);
    std::mt19937 toeval(7);
    std::shuffle(ids.begin(), ids.end(), toeval);
    for (const uint32_t ver : {9000u, 12000u, 1'000'000u, 4'000'000'000u, std::numeric_limits<uint32_t>::max()})
        ids.insert(ids.begin() + 10, ver);
    for (uint32_t id = 5000; id < 13000; ++id)
        ids.push_back(id);
    std::vector<Record> records(ids.size() + 1);

    ClsIdKaart<Record> kaart;
    std::unordered_map<uint32_t, Record*> model;
    std::vector<uint32_t> gevraagd = ids;
    gevraagd.insert(gevraagd.end(), {13000u, 20000u, 3'999'999'999u, std::numeric_limits<uint32_t>::max() - 1});
    for (size_t i = 0; i < ids.size(); ++i) {
        const bool nieuw = kaart.zet(ids[i], &records[i]);
        EXPECT_EQ(nieuw, model.insert_or_assign(ids[i], &records[i]).second);
    }
    vergelijkMet(kaart, model, gevraagd);

    // A second entry for an id replaces the first and is not counted again.
    EXPECT_FALSE(kaart.zet(12000u, &records.back()));
    model[12000u] = &records.back();
    EXPECT_FALSE(kaart.zet(std::numeric_limits<uint32_t>::max(), &records.back()));
    model[std::numeric_limits<uint32_t>::max()] = &records.back();
    vergelijkMet(kaart, model, gevraagd);

    // Every third id goes, an absent one changes nothing, and one that went comes back.
    for (size_t i = 0; i < ids.size(); i += 3) {
        EXPECT_TRUE(kaart.wis(ids[i]));
        model.erase(ids[i]);
    }
    EXPECT_FALSE(kaart.wis(20000u));
    EXPECT_FALSE(kaart.wis(ids[0]));
    EXPECT_TRUE(kaart.zet(ids[0], &records[0]));
    model[ids[0]] = &records[0];
    vergelijkMet(kaart, model, gevraagd);

    kaart.leeg();
    model.clear();
    vergelijkMet(kaart, model, gevraagd);
    EXPECT_EQ(kaart.dichteLengte(), 0u);
}

TEST(ClsIdKaartTest, FarApartIdsDoNotLengthenTheArray)
{
    std::vector<Record> records(10);
    ClsIdKaart<Record> kaart;
    kaart.reserveer(10);
    for (uint32_t i = 0; i < 10; ++i)
        kaart.zet(4'000'000'000u + i * 100'000'000u / 10, &records[i]);
    EXPECT_EQ(kaart.aantal(), 10u);
    EXPECT_LT(kaart.dichteLengte(), 2000u);
    for (uint32_t i = 0; i < 10; ++i)
        EXPECT_EQ(kaart.zoek(4'000'000'000u + i * 100'000'000u / 10), &records[i]);

    // Dense ids of a million records take about one place per id.
    std::vector<Record> veel(1'000'000);
    ClsIdKaart<Record> groot;
    groot.reserveer(veel.size());
    for (uint32_t id = 1; id <= veel.size(); ++id)
        groot.zet(id, &veel[id - 1]);
    EXPECT_EQ(groot.zoek(1), &veel[0]);
    EXPECT_EQ(groot.zoek(1'000'000), &veel.back());
    EXPECT_LE(groot.dichteLengte(), 1'600'000u);
}

// The next free id is the highest one plus one: ids 1, 2 and 7 give 7, and once 7 and then
// the far one beyond the array go, the highest left.
TEST(ClsIdKaartTest, TheHighestIdFollowsEverySetAndRemovalWithoutAWalkOverAll)
{
    std::vector<Record> records(4);
    ClsIdKaart<Record> kaart;
    EXPECT_EQ(kaart.hoogste(), 0u);
    kaart.zet(1, &records[0]);
    kaart.zet(2, &records[1]);
    kaart.zet(7, &records[2]);
    EXPECT_EQ(kaart.hoogste(), 7u);
    kaart.zet(3'000'000'000u, &records[3]);
    EXPECT_EQ(kaart.hoogste(), 3'000'000'000u);
    kaart.wis(3'000'000'000u);
    EXPECT_EQ(kaart.hoogste(), 7u);
    kaart.wis(1);
    EXPECT_EQ(kaart.hoogste(), 7u);
    kaart.wis(7);
    EXPECT_EQ(kaart.hoogste(), 2u);
    kaart.wis(2);
    EXPECT_EQ(kaart.hoogste(), 0u);
}
