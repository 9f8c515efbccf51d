/*
 * Checks string comparison by locale rules, from one thread and from four at once, and the choice
 * of a date separator out of a format string. The tables run row by row, and a failing row prints
 * its own input.
 */
#include "platform/NsLocale.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

TEST(NsLocale, VergelijkOrdersByTheLocaleRules)
{
    // The result is compared exactly, so a comparison that gave 2 for "greater" would fail.
    const struct {
        const char16_t* a;
        const char16_t* b;
        bool negeerHoofdletters;
        bool cijfersAlsGetallen;
        int uitkomst;
    } gevallen[] = {
        {u"Item 9", u"Item 10", false, true, -1},
        {u"Item 10", u"Item 9", false, true, 1},
        {u"Item 9", u"Item 10", false, false, 1},     // digit by digit without numeric mode
        {u"de Vries", u"De Vries", true, true, 0},
        {u"de Vries", u"De Vries", false, true, -1},  // lower case sorts first
        {u"Vries", u"Vriës", true, false, -1},         // ignoring case still counts accents
        {u"", u"", false, false, 0},
        {u"", u"a", true, true, -1},
        {u"Bakker", u"aarts", true, false, 1},         // alphabet, not code order
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(NsLocale::vergelijk(g.a, g.b, g.negeerHoofdletters, g.cijfersAlsGetallen), g.uitkomst)
            << QString::fromUtf16(g.a).toStdString() << " / " << QString::fromUtf16(g.b).toStdString();
    }
}

TEST(NsLocale, VergelijkOnManyThreadsAtOnce)
{
    // The workers count their misses here, and the check on the count comes after the last wait,
    // when no worker can still change it.
    std::atomic<int> fouten = 0;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back(QThread::create([&] {
            for (int i = 0; i < 200; ++i) {
                // The parity of i switches the case flag at each call, so both settings are in use
                // side by side.
                if (NsLocale::vergelijk(u"Item 9", u"Item 10", i % 2 == 0, true) != -1)
                    ++fouten;
            }
        }));
        threads.back()->start();
    }
    for (auto& t : threads)
        t->wait();
    EXPECT_EQ(fouten, 0);
}

TEST(NsLocale, DatumScheidingstekenIsTheLocaleDateSeparator)
{
    // A space does not count as a separator: "d MMM yyyy" falls back to the hyphen, as "yyyyMMdd"
    // does.
    const struct {
        const char16_t* formaat;
        const char16_t* teken;
    } gevallen[] = {
        {u"dd-MM-yyyy", u"-"}, {u"M/d/yy", u"/"}, {u"dd.MM.yy", u"."}, {u"yyyy. MM. dd.", u"."},
        {u"d MMM yyyy", u"-"}, {u"yyyyMMdd", u"-"}, {u"", u"-"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(NsLocale::scheidingstekenUitFormaat(QStringView(g.formaat)), QStringView(g.teken)) << QString::fromUtf16(g.formaat).toStdString();
    EXPECT_FALSE(NsLocale::datumScheidingsteken().isEmpty());
}
