/*
 * Builds a small tree of a couple, their child and an unrelated person, and checks that the three
 * searches find partners, parents and children from the stored links.
 */
#include "database/ZoekKoppelingen.h"

#include "DatabaseTesthulp.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// Reduces the links to the ids of the persons they lead to, in the order found, so that a result
// compares with a plain list.
std::vector<uint32_t> ids(const PersoonKoppelingVector& v)
{
    std::vector<uint32_t> uit;
    for (const ClsPersoonKoppeling& k : v)
        uit.push_back(k.Persoon.Id);
    return uit;
}

} // namespace

TEST(ZoekKoppelingenTest, GeeftPartnersOudersEnKinderenMetHunRol)
{
    Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    const uint32_t jan = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
    const uint32_t marie = db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Marie"_s, ClsPersoonRecord::Vrouw), false);
    const uint32_t piet = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Piet"_s), false);
    const uint32_t alleen = db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Kees"_s), false);
    // The child's links below refer to this relation, so the test stops here if the marriage gave
    // no id.
    const uint32_t relatie = trouw(*db, jan, marie);
    ASSERT_NE(relatie, 0u);
    kind(*db, piet, jan, relatie);
    kind(*db, piet, marie, relatie);

    EXPECT_EQ(ids(ZoekKoppelingen1(*db, jan, false)), std::vector<uint32_t>{marie});
    EXPECT_EQ(ids(ZoekKoppelingen3(*db, marie, false)), std::vector<uint32_t>{piet});
    // The ids are sorted first because the test does not fix which parent comes first.
    auto ouders = ids(ZoekKoppelingen2(*db, piet));
    std::sort(ouders.begin(), ouders.end());
    EXPECT_EQ(ouders, (std::vector<uint32_t>{jan, marie}));
    for (const ClsPersoonKoppeling& k : ZoekKoppelingen2(*db, piet))
        EXPECT_EQ(k.Koppeling.KoppelingRol, NsKoppelingrollen::Ouder);

    // A person without links, and no person at all, give empty lists.
    for (const uint32_t id : {alleen, 0u}) {
        EXPECT_TRUE(ZoekKoppelingen1(*db, id, true).empty());
        EXPECT_TRUE(ZoekKoppelingen2(*db, id).empty());
        EXPECT_TRUE(ZoekKoppelingen3(*db, id, true).empty());
    }
}
