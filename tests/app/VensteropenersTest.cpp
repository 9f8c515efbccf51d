/*
 * Checks how menu items and remembered tool windows depend on the openers registered per window
 * number. The first test follows one QAction as its opener is set, used and cleared. The second
 * passes the set of open windows through the shared Nsprogrammasettings::Visible and records which
 * openers run on reopening.
 */
#include "app/commands/ClsVensteropeners.h"

#include "settings/Nsprogrammasettings.h"

#include <QAction>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(VensteropenersTest, AnItemWithoutItsWindowIsDisabledWithAHintUntilAnOpenerIsSet)
{
    ClsVensteropeners openers;
    QAction kalender(QStringLiteral("Kalender"));
    // Set before koppel, because this is the tip that must come back once an opener exists.
    kalender.setStatusTip(QStringLiteral("De kalender"));
    openers.koppel(&kalender, 4, QStringLiteral("Beeld -> Kalender"));
    EXPECT_FALSE(kalender.isEnabled());
    EXPECT_EQ(kalender.statusTip(), ClsVensteropeners::NietBeschikbaarHint());
    EXPECT_FALSE(openers.open(4));

    int geopend = 0;
    openers.zetOpener(4, [&geopend] { ++geopend; });
    EXPECT_TRUE(kalender.isEnabled());
    EXPECT_EQ(kalender.statusTip(), QStringLiteral("De kalender"));
    kalender.trigger();
    EXPECT_EQ(geopend, 1);
    // An empty function counts as no opener, so the item is disabled again.
    openers.zetOpener(4, {});
    EXPECT_FALSE(kalender.isEnabled());
}

TEST(VensteropenersTest, TheToolWindowsOfTheLastVisitReopenInTheirFixedOrder)
{
    const std::vector<int32_t> open{ClsVensteropeners::UitgeslotenDubbelen, ClsVensteropeners::Personenlijst,
                                    ClsVensteropeners::Aantekeningen, ClsVensteropeners::Rapporten};
    ClsVensteropeners::OpenVenstersOnthouden(
        [&open](int32_t soort) { return std::find(open.begin(), open.end(), soort) != open.end(); });
    EXPECT_TRUE(Nsprogrammasettings::Visible.PersonsList);
    EXPECT_FALSE(Nsprogrammasettings::Visible.Calendar);
    ClsVensteropeners openers;
    std::vector<int32_t> geopend;
    // Each lambda copies soort, since the loop variable is gone by the time the openers run.
    for (int32_t soort : {2, 4, 5, 10, 13, 14, 15, 19})
        openers.zetOpener(soort, [&geopend, soort] { geopend.push_back(soort); });
    openers.VenstersHeropenen();
    // 10 was registered before 15 yet opens after it, so registration order does not decide.
    EXPECT_EQ(geopend, (std::vector<int32_t>{2, 15, 10})) << "the excluded pairs have no window yet";
    // Visible is global and outlives the test, so it is put back to its defaults.
    Nsprogrammasettings::Visible = {};
}

} // namespace
