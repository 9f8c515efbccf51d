/*
 * Checks the menu that offers the reference person and the recently visited persons. The fixture
 * fills a test tree with persons, and the unit asks for the visit stacks through a callback, so a
 * test only has to assign stapels and call MenuVullen(). The person ids are read back from the
 * action data, and a click is followed to the window, which records the visits.
 */
#include "app/ClsReferentiepersoon.h"

#include "Boomomgeving.h"
#include "Testhoofdvenster.h"
#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "settings/Nseigenschappen.h"
#include "ui/base/DialoogTesthulp.h"
#include "util/Nskestrum.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

class ClsReferentiepersoonTest : public Boomomgeving {
protected:
    void SetUp() override
    {
        // The macro leaves SetUp when the base failed to set up, since the next lines use db
        // without a check.
        ASSERT_NO_FATAL_FAILURE(Boomomgeving::SetUp());
        // More persons than the menu takes, so that its limit can be reached.
        for (int i = 0; i < 32; ++i)
            ids.append(db->voegPersoonToe(maakPersoon(*db, 0, u"Persoon"_s, QString::number(i)), false));
        Nseigenschappen::ReferencePerson = 0;
    }
    void TearDown() override
    {
        // The view is released before the base tears down its own part.
        venster.view.reset();
        Nseigenschappen::ReferencePerson = 0;
        Boomomgeving::TearDown();
    }

    // The tags of the items, 0 for a separator; and the checked ones.
    QList<uint32_t> tags() const
    {
        QList<uint32_t> t;
        for (QAction* a : menu.actions())
            t << (a->isSeparator() ? 0u : a->data().toUInt());
        return t;
    }

    QList<uint32_t> ids;
    Testhoofdvenster venster;
    QMenu menu;
    ClsReferentiepersoon::Bezoekstapels stapels;
    ClsReferentiepersoon referentie{venster, menu, [this] { return stapels; }};
};

TEST_F(ClsReferentiepersoonTest, TheMenuListsTheReferencePersonThenTheForwardAndBackStacksFromTheirTops)
{
    referentie.MenuVullen();
    // Without a reference person and with empty stacks nothing is added, not even a separator.
    EXPECT_TRUE(menu.actions().isEmpty());

    Nseigenschappen::ReferencePerson = int32_t(ids[5]);
    referentie.MenuVullen();
    // The separator follows the reference person even when no visited person comes after it.
    EXPECT_EQ(tags(), (QList<uint32_t>{ids[5], 0}));

    // A, B and C shown in turn, back twice: A shown, B and C on the forward stack (B on top).
    Nseigenschappen::ReferencePerson = 0;
    // The first list is the back stack, the second the forward stack, and the last element of each
    // is its top; so ids[1] is listed before ids[2].
    stapels = {{}, {ids[2], ids[1]}};
    venster.toon(ids[0]);
    referentie.MenuVullen();
    EXPECT_EQ(tags(), (QList<uint32_t>{ids[1], ids[2]}));
    EXPECT_EQ(menu.actions()[0]->text(), db->persoonWeergavenaam(db->leesPersoon(ids[1]), false, false));

    // A person on both stacks is listed once, where it comes first; a missing person and
    // the reference person are skipped; the person shown is checked.
    Nseigenschappen::ReferencePerson = int32_t(ids[0]);
    // Traced from the tops: forward gives ids[3] and skips ids[0], the reference person; back then
    // skips the missing 999, gives ids[1] and drops the second ids[3].
    stapels = {{ids[3], ids[1], 999}, {ids[0], ids[3]}};
    referentie.MenuVullen();
    EXPECT_EQ(tags(), (QList<uint32_t>{ids[0], 0, ids[3], ids[1]}));
    EXPECT_TRUE(menu.actions()[0]->isChecked());
    EXPECT_FALSE(menu.actions()[2]->isChecked());

    // Index 2 is ids[3], because the separator takes index 1.
    menu.actions()[2]->trigger();
    EXPECT_EQ(venster.bezocht.last(), ids[3]);
    EXPECT_TRUE(venster.bezoekOnthouden.last());

    // Without an open tree the menu must be emptied, not left with persons of the earlier one.
    Nskestrum::OpenDatabase = nullptr;
    referentie.MenuVullen();
    EXPECT_TRUE(menu.actions().isEmpty());
}

TEST_F(ClsReferentiepersoonTest, OnlyTheTwentyFiveMostRecentCandidatesCountAndTheReferencePersonTakesOneOfThem)
{
    stapels.terug.clear();
    for (int i = 0; i < 30; ++i)
        stapels.terug.append(ids[i]);
    referentie.MenuVullen();
    QList<uint32_t> verwacht;
    // The top is ids[29], and 25 candidates counted down from there end at ids[5].
    for (int i = 29; i >= 5; --i)
        verwacht << ids[i];
    EXPECT_EQ(tags(), verwacht);

    Nseigenschappen::ReferencePerson = int32_t(ids[20]);
    referentie.MenuVullen();
    // The reference person was already among the 25, so 24 others remain and ids[4] does not move
    // up. With the separator that makes 1 + 1 + 24 = 26 actions.
    verwacht.removeOne(ids[20]);
    verwacht.prepend(0);
    verwacht.prepend(ids[20]);
    EXPECT_EQ(tags(), verwacht);
    EXPECT_EQ(menu.actions().size(), 26);
}

} // namespace
