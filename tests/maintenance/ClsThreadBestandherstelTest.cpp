#include "maintenance/ClsThreadBestandherstel.h"

#include "database/DatabaseTesthulp.h"

#include <gtest/gtest.h>

namespace {

TEST(ThreadBestandherstelTest, HeeftHerstelNodigNeedsMoreThanTheMinimumAndTheShare)
{
    const struct {
        uint32_t verwijderd, aantal;
        bool nodig;
    } gevallen[] = {
        {0, 100, false}, {10, 50, false}, {11, 110, true}, {11, 111, false}, {11, 0, false}, {500, 1000, true}, {99, 1000, false},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(ClsThreadBestandherstel::HeeftHerstelNodig(g.verwijderd, g.aantal, 10, 10), g.nodig) << g.verwijderd << "/" << g.aantal;
    EXPECT_FALSE(ClsThreadBestandherstel::HeeftHerstelNodig(5, 10, 10, 10));
    EXPECT_TRUE(ClsThreadBestandherstel::HeeftHerstelNodig(5, 10, 4, 50));
}

TEST(ThreadBestandherstelTest, TheCheckOnlyRunOnAFreshTreeAdvisesNoCleaningAndChangesNoFile)
{
    Databasetest::Testboom boom;
    auto database = boom.maakEnOpen();
    ASSERT_TRUE(database);
    const QByteArray voor = [&] {
        QFile f(database->componentbestand("_rl"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ClsThreadBestandherstel thread(*database, true);
    EXPECT_EQ(thread.naam(), "Bestandherstel");
    thread.start();
    thread.wachtOpEinde();
    EXPECT_TRUE(thread.isKlaar());
    EXPECT_FALSE(thread.isOpschonenAangeraden());
    QFile f(database->componentbestand("_rl"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), voor);
}

} // namespace
