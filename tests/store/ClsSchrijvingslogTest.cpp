#include "store/ClsSchrijvingslog.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Stukken = ClsSchrijvingslog::Stukken;

QDateTime tijd(int s)
{
    return QDateTime::fromSecsSinceEpoch(1'700'000'000 + s);
}

// The stretches since sinds, nu; nullopt when the log does not know them.
std::optional<Stukken> sinds(const ClsSchrijvingslog& log, int van, int nu)
{
    Stukken stukken;
    if (!log.stukkenSinds(tijd(van), tijd(nu), stukken))
        return std::nullopt;
    return stukken;
}

} // namespace

TEST(ClsSchrijvingslog, NamesTheStretchesOfAnUnbrokenChainOfWritesFromTheTimeAskedForOnly)
{
    ClsSchrijvingslog log;
    EXPECT_EQ(sinds(log, 0, 0), std::nullopt);
    log.geladen(tijd(0));
    EXPECT_EQ(sinds(log, 0, 0), Stukken{});
    EXPECT_EQ(sinds(log, 0, 1), std::nullopt);

    log.noteer(tijd(0), tijd(1), {{20, 76}}, false);
    log.noteer(tijd(1), tijd(2), {{96, 4}, {0, 20}}, false);
    EXPECT_EQ(sinds(log, 0, 2), (Stukken{{20, 76}, {96, 4}, {0, 20}}));
    EXPECT_EQ(sinds(log, 1, 2), (Stukken{{96, 4}, {0, 20}}));
    // Not the time the file stands at now, or one no write found it at.
    EXPECT_EQ(sinds(log, 0, 1), std::nullopt);
    EXPECT_EQ(sinds(log, 5, 2), std::nullopt);
    // Found again where the last write left it (the file only marked changed since): nothing.
    EXPECT_EQ(sinds(log, 2, 2), Stukken{});
    // A write that found the file otherwise than the last left it breaks the chain before it.
    log.noteer(tijd(7), tijd(8), {{172, 4}}, false);
    EXPECT_EQ(sinds(log, 0, 8), std::nullopt);
    EXPECT_EQ(sinds(log, 7, 8), (Stukken{{172, 4}}));
}

TEST(ClsSchrijvingslog, JoinedWritesCountAsOneAndAnUnknownTimeOrAWholeWriteForgetsEverything)
{
    ClsSchrijvingslog log;
    log.geladen(tijd(0));
    log.noteer(tijd(0), tijd(1), {{20, 76}}, true);
    log.noteer(tijd(1), tijd(2), {{96, 76}}, true);
    EXPECT_EQ(sinds(log, 0, 2), (Stukken{{20, 76}, {96, 76}}));
    // A save that found the file between them (the next command's write joined the last
    // one) is told what was written since; a time the run never passed stays unknown. A
    // write in the same tick of the clock is told, and so is what came after the time.
    EXPECT_EQ(sinds(log, 1, 2), (Stukken{{96, 76}}));
    EXPECT_EQ(sinds(log, 3, 2), std::nullopt);
    log.noteer(tijd(2), tijd(2), {{0, 20}}, true);
    EXPECT_EQ(sinds(log, 2, 2), (Stukken{{0, 20}}));
    EXPECT_EQ(sinds(log, 1, 2), (Stukken{{96, 76}, {0, 20}}));

    // The time the file was loaded at is forgotten as well: it was written since.
    log.noteer(tijd(2), std::nullopt, {{20, 76}}, true);
    EXPECT_EQ(sinds(log, 0, 0), std::nullopt);
    EXPECT_EQ(sinds(log, 0, 2), std::nullopt);

    log.geladen(tijd(3));
    log.noteer(tijd(3), tijd(4), {{20, 4}}, false);
    log.vergeet();
    EXPECT_EQ(sinds(log, 3, 3), std::nullopt);
    EXPECT_EQ(sinds(log, 3, 4), std::nullopt);
}

TEST(ClsSchrijvingslog, KeepsTheLast64WritesAndForgetsAJoinedRunOfTooManyStretches)
{
    ClsSchrijvingslog log;
    for (int i = 0; i < 65; ++i)
        log.noteer(tijd(i), tijd(i + 1), {{uint64_t(i), 1}}, false);
    EXPECT_EQ(sinds(log, 0, 65), std::nullopt);
    ASSERT_TRUE(sinds(log, 1, 65).has_value());
    EXPECT_EQ(sinds(log, 1, 65)->size(), 64u);

    ClsSchrijvingslog lang;
    Stukken veel(40'000, {0, 4});
    lang.noteer(tijd(0), tijd(1), veel, true);
    ASSERT_TRUE(sinds(lang, 0, 1).has_value());
    lang.noteer(tijd(1), tijd(2), veel, true);
    EXPECT_EQ(sinds(lang, 0, 2), std::nullopt);
}
