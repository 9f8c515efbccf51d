/*
 * Tests how calendar entries are collected from the persons in a database, how they are ordered
 * and how the first entry from a given day is found. The fixture adds persons with chosen dates
 * and clears the two shared date limits around a test. Today is passed in as an argument, so the
 * results don't depend on the system clock.
 */
#include "reports/NsKalender.h"

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "settings/Nsinstellingen.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

class KalenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        Nsinstellingen::PreferencesScreenCalendar.BornAfter = 0;
        Nsinstellingen::PreferencesScreenCalendar.DiedAfter = 0;
    }
    void TearDown() override
    {
        // The limits are static settings; left in place, they would filter the persons of a later
        // test.
        Nsinstellingen::PreferencesScreenCalendar.BornAfter = 0;
        Nsinstellingen::PreferencesScreenCalendar.DiedAfter = 0;
    }
    // The optional dates go in the order birth, baptism, death, burial or cremation. The last
    // argument decides how that fourth date is listed: 1 gives reason 3 (burial), 0 gives reason 4
    // (cremation).
    uint32_t persoon(const QString& naam, ClsDatum geboren, ClsDatum gedoopt = {}, ClsDatum overleden = {},
                     ClsDatum begraven = {}, uint8_t vorm = 1)
    {
        ClsPersoonRecord p = maakPersoon(*db, 0, naam, u"X"_s);
        p.DatumGeboorte = geboren;
        p.DatumDoop = gedoopt;
        p.d_datumOverlijden = overleden;
        p.DatumLijkbezorging = begraven;
        p.Lijkbezorgingvorm = vorm;
        return db->voegPersoonToe(p, false);
    }
    static ClsDatum d(int dag, int maand, int jaar) { return ClsDatum::Maak(dag, maand, jaar); }

    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
};

TEST_F(KalenderTest, EntriesComeInMonthDayYearReasonPersonOrderWithTheirReasons)
{
    const uint32_t a = persoon(u"A"_s, d(5, 3, 1900), {}, d(1, 2, 1950));
    const uint32_t b = persoon(u"B"_s, {}, d(5, 3, 1890));                    // only a baptism: Doop
    const uint32_t c = persoon(u"C"_s, d(5, 3, 1900), {}, {}, d(9, 9, 1980), 0);   // cremation
    const uint32_t e = persoon(u"E"_s, d(5, 3, 16381));                       // marker year sorts last of its day
    persoon(u"F"_s, ClsDatum::Maak(0, 3, 1900));                              // no day: not listed
    const uint32_t g = persoon(u"G"_s, {}, {}, {}, d(9, 9, 1980), 1);         // burial
    const ClsDatum vandaag = d(5, 3, 2026);
    // The Vandaag flag compares day and month and ignores the year: with today at 5 March 2026,
    // the entries of 5 March 1890 and 1900 are both marked.
    const std::vector<KalenderItem> items = NsKalender::CollectEntries(*db, vandaag);
    std::vector<std::tuple<int32_t, uint32_t, bool>> gezien;
    for (const KalenderItem& i : items)
        gezien.emplace_back(i.PersoonId, i.Soort, i.Vandaag);
    // Reason weighs more than person id: g was added after c, yet its burial (3) precedes the
    // cremation (4) of c on the same date. Year weighs more than both, so b from 1890 precedes a
    // from 1900.
    const std::vector<std::tuple<int32_t, uint32_t, bool>> verwacht = {
        {int32_t(a), 2, false},      // 1 February
        {int32_t(b), 1, true},       // 5 March 1890
        {int32_t(a), 0, true},       // 5 March 1900, birth, the lower id first
        {int32_t(c), 0, true},
        {int32_t(e), 0, true},       // 5 March 16381
        {int32_t(g), 3, false},      // 9 September 1980: Begraven (3) before Crematie (4)
        {int32_t(c), 4, false},
    };
    EXPECT_EQ(gezien, verwacht);
    // The search also ignores the year. Index 0 is 1 February, so index 1 is the first entry on or
    // after 5 March.
    EXPECT_EQ(NsKalender::EersteVanaf(items, vandaag), 1u);
    // After the last entry, 9 September, the result is the list size and does not wrap to the
    // start; it must not be used as an index unchecked.
    EXPECT_EQ(NsKalender::EersteVanaf(items, d(10, 9, 2026)), items.size());
}

TEST_F(KalenderTest, BornAfterAndDiedAfterLeaveOutPersonsWithoutThoseDates)
{
    persoon(u"Oud"_s, d(1, 1, 1850), {}, d(1, 1, 1900));
    const uint32_t jong = persoon(u"Jong"_s, d(2, 2, 1950), {}, d(3, 3, 2000));
    persoon(u"Levend"_s, d(4, 4, 1960));
    persoon(u"Zonder"_s, {});
    // Limits are set as the packed number of a date, and 0 means no limit. Oud fails both limits,
    // Levend has no death date and Zonder has no dates, which leaves the birth and death of Jong.
    Nsinstellingen::PreferencesScreenCalendar.BornAfter = int32_t(d(1, 1, 1900).waarde());
    Nsinstellingen::PreferencesScreenCalendar.DiedAfter = int32_t(d(1, 1, 1950).waarde());
    const std::vector<KalenderItem> items = NsKalender::CollectEntries(*db, d(1, 1, 2026));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].PersoonId, int32_t(jong));
    EXPECT_EQ(items[1].PersoonId, int32_t(jong));
}

} // namespace
