/*
 * Writes small ini texts to a temporary file, reads the three list layouts from it and checks
 * columns, sort keys and log lines. Damaged values must fall back to the defaults, valid ones must
 * stay, and the standard layouts may reset only part of a list. Sort keys are then turned into the
 * field numbers by which persons are sorted. The readers depend on the process-wide Layout and
 * OnlineMode, which the fixture clears before a test and puts back after it.
 */
#include "settings/Lijstindelingen.h"

#include "settings/InstellingenTesthulp.h"
#include "util/BestandstestHulp.h"
#include "util/Nskestrum.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace Nsprogrammasettings;

namespace {

class LijstindelingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_layout = Layout;
        m_onlineModus = Nskestrum::OnlineMode;
        Layout = {};
        Nskestrum::OnlineMode = 0;
    }
    void TearDown() override
    {
        Layout = m_layout;
        Nskestrum::OnlineMode = m_onlineModus;
    }

    QString pad() const { return m_map.filePath(u"kestrum.iniprogram"_s); }

    // Each call overwrites the same file and reads into a new layout, so the cases of a loop do
    // not affect one another. Empty bytes give a file without keys, and thus the defaults of all
    // three lists.
    ClsLayout lees(const QByteArray& tekst)
    {
        schrijfBytes(pad(), tekst);
        ClsLayout layout;
        ReadMaterialList(pad(), layout);
        ReadUnlinkedMaterialList(pad(), layout);
        ReadPersonsList(pad(), layout);
        return layout;
    }

    QTemporaryDir m_map;

private:
    ClsLayout m_layout;
    uint32_t m_onlineModus = 0;
};

// The kinds that a list shows, from left to right.
template <std::size_t N>
QList<int> zichtbaar(const ClsKolomindeling<N>& k)
{
    // A kind with a ColumnVWidth of 0 is hidden but keeps its place in ColumnOrder. The kinds
    // serve as indexes into the widths, so the order must hold valid kinds only.
    QList<int> soorten;
    for (int32_t soort : k.ColumnOrder) {
        if (k.ColumnVWidth[std::size_t(soort)] > 0)
            soorten.append(soort);
    }
    return soorten;
}

} // namespace

TEST_F(LijstindelingTest, DefaultListsShowTheirStandardColumns)
{
    ClsLayout layout = lees({});
    // Eight of the nine kinds show: kind 0 has a place in the default order, between 6 and 7, but
    // no width.
    EXPECT_EQ(zichtbaar(layout.MaterialList), QList<int>({3, 4, 2, 1, 5, 6, 7, 8}));
    EXPECT_EQ(zichtbaar(layout.UnlinkedList), QList<int>({0, 1, 2, 3}));
    EXPECT_EQ(zichtbaar(layout.PersonsList.Kolommen), QList<int>({13, 18, 1, 2, 4, 5, 16, 7, 8, 10, 14, 19}));
    EXPECT_EQ(layout.PersonsList.Kolommen.NotSortable[2], 19);
    EXPECT_EQ(layout.PersonsList.Kolommen.NotSearchable[4], 20);
    EXPECT_EQ(layout.PersonsList.Kolommen.NotSearchable[5], 0);
    EXPECT_EQ(BuildPersonSortFields(layout), QList<int32_t>({3, 105}));

    // With online matching off the Match column is hidden, also by "Standaardinstelling".
    Nskestrum::OnlineMode = 3;
    ClsLayout zonderMatch = lees({});
    EXPECT_EQ(zonderMatch.PersonsList.Kolommen.ColumnWidth[18], 0);
    EXPECT_FALSE(zichtbaar(zonderMatch.PersonsList.Kolommen).contains(18));
    Nskestrum::OnlineMode = 0;
    // The mode counts at the moment of the call: with 0 set again, the layout that was read under
    // mode 3 gets its width of 50 back.
    DefaultPersonsListColumns(zonderMatch);
    EXPECT_EQ(zonderMatch.PersonsList.Kolommen.ColumnVWidth[18], 50);
}

TEST_F(LijstindelingTest, DamagedColumnModelsFallBackToTheirDefaults)
{
    struct Geval {
        QByteArray regels;
        QString gelogdeSleutel;     // empty: nothing logged
        std::function<bool(const ClsLayout&)> verwacht;
    };
    // Read through the same path from an empty file, so the cases compare with the real defaults
    // and need no copy of the tables.
    const ClsLayout standaard = lees({});
    // The return type is spelled out because a lambda without it would return a copy of the whole
    // column model.
    const auto personen = [](const ClsLayout& l) -> const ClsKolomindeling<21>& { return l.PersonsList.Kolommen; };
    // Order and sort tables fall back as a whole, and the log names entry 0 even when another
    // entry is bad: ColumnOrder3=-1 is logged as ColumnOrder0. Widths fall back one by one under
    // their own key. Kinds count from 0, but sort keys from 1 with 0 as the end, so key 4 is valid
    // in the list of four kinds, while kind 21 is not valid among the 21 person kinds.
    const Geval gevallen[] = {
        // A kind twice, a kind that does not exist, a number that is none.
        {"[PersonsList]\r\nColumnOrder0=1\r\n", u"ColumnOrder0"_s,
         [&](const ClsLayout& l) { return personen(l).ColumnOrder == personen(standaard).ColumnOrder; }},
        {"[PersonsList]\r\nColumnOrder0=21\r\nColumnOrder1=13\r\n", u"ColumnOrder0"_s,
         [&](const ClsLayout& l) { return personen(l).ColumnOrder == personen(standaard).ColumnOrder; }},
        {"[MaterialList]\r\nColumnOrder3=-1\r\n", u"ColumnOrder0"_s,
         [&](const ClsLayout& l) { return l.MaterialList.ColumnOrder == standaard.MaterialList.ColumnOrder; }},
        {"[MaterialList]\r\nNietGekoppeldColumnOrder0=x\r\nNietGekoppeldColumnOrder1=0\r\n", u"NietGekoppeldColumnOrder0"_s,
         [&](const ClsLayout& l) { return l.UnlinkedList.ColumnOrder == standaard.UnlinkedList.ColumnOrder; }},
        // Sort keys outside the kinds, anywhere in the table.
        {"[PersonsList]\r\nColumnSort0=22\r\n", u"ColumnSort0"_s,
         [&](const ClsLayout& l) { return personen(l).ColumnSort == personen(standaard).ColumnSort; }},
        {"[MaterialList]\r\nNietGekoppeldColumnSort3=-4\r\n", u"NietGekoppeldColumnSort0"_s,
         [&](const ClsLayout& l) { return l.UnlinkedList.ColumnSort == standaard.UnlinkedList.ColumnSort; }},
        // Negative widths.
        {"[PersonsList]\r\nColumnVWidth4=-70\r\nColumnWidth4=-1\r\n", u"ColumnVWidth4"_s,
         [&](const ClsLayout& l) { return personen(l).ColumnVWidth[4] == 70 && personen(l).ColumnWidth[4] == 70; }},
        // What is valid stays as stored: another order, keys after the end, a hidden column.
        {"[MaterialList]\r\nNietGekoppeldColumnOrder0=3\r\nNietGekoppeldColumnOrder3=0\r\nNietGekoppeldColumnSort0=0\r\n"
         "NietGekoppeldColumnSort1=4\r\nNietGekoppeldColumnVWidth2=0\r\n", QString(),
         [&](const ClsLayout& l) {
             // Entries 1 and 2 come from the default order, so the stored 3 and 0 still make up a
             // complete order without duplicates.
             return l.UnlinkedList.ColumnOrder == std::array<int32_t, 4>{3, 1, 2, 0}
                 && l.UnlinkedList.ColumnSort == std::array<int32_t, 4>{0, 4, 0, 0} && l.UnlinkedList.ColumnVWidth[2] == 0;
         }},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.regels.toStdString());
        TijdelijkLog log;
        const ClsLayout layout = lees(geval.regels);
        EXPECT_TRUE(geval.verwacht(layout));
        // The "] " before the key ties the match to its start, so a line about
        // NietGekoppeldColumnOrder0 cannot pass for one about ColumnOrder0.
        if (geval.gelogdeSleutel.isEmpty())
            EXPECT_FALSE(heeftRegel(log.regels(), {u"CORRUPT"_s})) << log.regels().join(u'\n').toStdString();
        else
            EXPECT_TRUE(heeftRegel(log.regels(), {u"CORRUPT"_s, u"] "_s + geval.gelogdeSleutel + u'='}))
                << log.regels().join(u'\n').toStdString();
    }
}

TEST_F(LijstindelingTest, SortFieldsFollowTheSortKeysToTheFirstEnd)
{
    struct Geval {
        std::array<int32_t, 4> sleutels;
        QList<int32_t> velden;
    };
    // Keys are translated up to the first one that is 0 or outside the kinds. In {19, 1, 0, 21}
    // the 19 gives 502 and the 1 gives 104, then the 0 ends the list and 21 is not reached.
    const Geval gevallen[] = {
        {{2, 3, 0, 0}, {3, 105}},
        {{0, 2, 3, 0}, {}},
        {{19, 1, 0, 21}, {502, 104}},
        {{14, 22, 2, 0}, {-961}},     // changed in place past the kinds: the list ends there
        {{11, -1, 2, 0}, {-960}},
    };
    for (const Geval& geval : gevallen) {
        ClsLayout layout;
        // The keys go straight into the layout, past the reader that would have replaced a table
        // with 22 or -1 by the default.
        std::copy(geval.sleutels.begin(), geval.sleutels.end(), layout.PersonsList.Kolommen.ColumnSort.begin());
        EXPECT_EQ(BuildPersonSortFields(layout), geval.velden);
        EXPECT_EQ(layout.PersonSortFields, geval.velden);
    }
}

TEST_F(LijstindelingTest, StandardLayoutsResetOnlyWhatTheyOwn)
{
    ClsLayout layout = lees("[MaterialList]\r\nColumnOrder0=0\r\nColumnOrder6=3\r\nColumnSort0=2\r\nColumnSort1=3\r\nColumnSort2=5\r\n"
                            "NietGekoppeldColumnWidth3=99\r\nNietGekoppeldColumnVWidth3=98\r\nNietGekoppeldColumnSort3=4\r\n"
                            "[PersonsList]\r\nScreenTop=5\r\nLockSort=1\r\nColumnSort3=9\r\nColumnVWidth0=44\r\n");
    DefaultMaterialListColumns(layout);
    EXPECT_EQ(layout.MaterialList.ColumnOrder, (std::array<int32_t, 9>{3, 4, 2, 1, 5, 6, 0, 7, 8}));
    // Only the first two sort keys are reset: the stored 2, 3, 5 becomes 4, 0, 5. The 0 in second
    // place ends the sort, so the 5 that stays has no effect.
    EXPECT_EQ(layout.MaterialList.ColumnSort, (std::array<int32_t, 9>{4, 0, 5, 0, 0, 0, 0, 0, 0}));

    DefaultUnlinkedMaterialListColumns(layout);
    // The reset covers the first three columns. The fourth keeps its stored widths 99 and 98 and
    // its sort key 4.
    EXPECT_EQ(layout.UnlinkedList.ColumnWidth, (std::array<int32_t, 4>{125, 130, 65, 99}));
    EXPECT_EQ(layout.UnlinkedList.ColumnVWidth, (std::array<int32_t, 4>{125, 130, 65, 98}));
    EXPECT_EQ(layout.UnlinkedList.ColumnSort, (std::array<int32_t, 4>{1, 2, 0, 4}));

    DefaultPersonsListColumns(layout);
    // The width of 44 goes back to hidden, while the sort key, the window position and the sort
    // lock stay as stored.
    EXPECT_EQ(layout.PersonsList.Kolommen.ColumnVWidth[0], 0);
    EXPECT_EQ(layout.PersonsList.Kolommen.ColumnSort[3], 9);
    EXPECT_EQ(layout.PersonsList.Top, 5);
    EXPECT_TRUE(layout.PersonsList.Kolommen.SortLock);
}

TEST_F(LijstindelingTest, TheSortFieldsOfTheProgramComeFromTheStoredList)
{
    schrijfBytes(pad(), "[PersonsList]\r\nColumnSort0=8\r\nColumnSort1=0\r\n");
    // No person list exists yet: the stored sort still counts.
    EXPECT_EQ(BuildPersonSortFields(pad()), QList<int32_t>({75}));
    EXPECT_TRUE(PersonsListRead);
    EXPECT_EQ(PersonSortFields, QList<int32_t>({75}));
}
