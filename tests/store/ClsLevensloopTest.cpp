/*
 * Checks the starting values of a life event row, that a copy has its own name, and the order of
 * rows: by date, then order key, then relation, then role.
 */
#include "store/ClsLevensloop.h"
#include "dates/DatumTesthulp.h"

#include <gtest/gtest.h>

using namespace datumtest;

TEST(ClsLevensloop, DefaultsAndIndependentCopies)
{
    ClsLevensloop regel;
    EXPECT_TRUE(regel.Datum.isLeeg());
    // A new row does not start with role 0, since 0 would be a value like any other in the
    // comparison of roles.
    EXPECT_EQ(regel.KoppelingRol, 1000);
    EXPECT_EQ(regel.PersoonId, 0u);
    EXPECT_EQ(regel.Extra, 0);
    EXPECT_TRUE(regel.Naam.isEmpty());
    regel.Naam = QStringLiteral("Jan");
    ClsLevensloop kopie = regel;
    kopie.Naam += QStringLiteral("tje");
    EXPECT_EQ(regel.Naam, u"Jan");
}

TEST(ClsLevensloop, ChronologyOrder)
{
    const auto regel = [](ClsDatum datum, int32_t volgorde, uint32_t relatie, int32_t rol) {
        ClsLevensloop r;
        r.Datum = datum;
        r.Volgorde = volgorde;
        r.RelatieId = relatie;
        r.KoppelingRol = rol;
        return r;
    };
    struct Geval {
        const char* wat;
        ClsLevensloop a, b;
        bool aEerst, bEerst;
    };
    // The keys after the deciding one favour the other row, so a wrong priority shows. As a signed
    // number, relation 0x80000000 would be negative and come before 1.
    const Geval gevallen[] = {
        {"date", regel(J(1900), 9, 9, 9), regel(J(1901), 0, 0, 0), true, false},
        {"order key", regel(J(1900), -1, 9, 9), regel(J(1900), 0, 0, 0), true, false},
        {"relation unsigned", regel(J(1900), 0, 1, 9), regel(J(1900), 0, 0x80000000u, 0), true, false},
        {"role before no role", regel(J(1900), 0, 0, 1), regel(J(1900), 0, 0, ClsLevensloop::GeenRol), true, false},
        {"all equal", regel(J(1900), 0, 0, 1), regel(J(1900), 0, 0, 1), false, false},
    };
    for (const Geval& g : gevallen) {
        EXPECT_EQ(LevensloopVergelijk(g.a, g.b), g.aEerst) << g.wat;
        EXPECT_EQ(LevensloopVergelijk(g.b, g.a), g.bEerst) << g.wat;
    }
}
