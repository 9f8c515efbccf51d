#include "app/commands/ClsPersoonVerwijderen.h"

#include "NepStamboomvenster.h"
#include "database/DatabaseTesthulp.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// Three persons in sort order Aa, Bb, Cc: deleting the last shows the one before it,
// deleting another the one after it, deleting the only one none.
TEST(PersoonVerwijderenTest, TheNextPersonIsTheFollowingOneOrTheNewLastOrNone)
{
    Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    const uint32_t a = db->voegPersoonToe(maakPersoon(*db, 0, u"Aa"_s, u"Jan"_s), false);
    const uint32_t b = db->voegPersoonToe(maakPersoon(*db, 0, u"Bb"_s, u"Piet"_s), false);
    const uint32_t c = db->voegPersoonToe(maakPersoon(*db, 0, u"Cc"_s, u"Kees"_s), false);
    NepStamboomvenster venster;
    venster.ZetDatabase(std::move(db));
    ClsDatabase& open = *venster.Database();
    // The expected neighbours rest on this order by name.
    ASSERT_EQ(open.personen[0].Id, a);
    ASSERT_EQ(open.personen[2].Id, c);

    boom.diensten().antwoord(Antwoord::Nee);
    ClsPersoonVerwijderen::Verwijder(venster, c);
    EXPECT_EQ(open.personen.aantal(), 3u) << "No changes nothing";
    EXPECT_TRUE(venster.getoond.empty());

    // Each step starts from what the last one left: [a, b, c] without c shows b, [a, b] without a
    // shows b, and [b] without b shows 0.
    const struct {
        uint32_t weg, daarna;
    } stappen[] = {{c, b}, {a, b}, {b, 0}};
    for (const auto& s : stappen) {
        boom.diensten().antwoord(Antwoord::Ja);
        ClsPersoonVerwijderen::Verwijder(venster, s.weg);
        ASSERT_FALSE(venster.getoond.empty());
        EXPECT_EQ(venster.getoond.back(), s.daarna) << s.weg;
        EXPECT_FALSE(open.zoekPersoonRecord(s.weg).has_value());
    }
    EXPECT_EQ(open.personen.aantal(), 0u);
}

} // namespace
