#include "app/commands/ClsVensteropeners.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

TEST(VensteropenersTest, AnItemWithoutItsWindowIsDisabledWithAHintUntilAnOpenerIsSet)
{
    ClsVensteropeners openers;
    QAction kalender(QStringLiteral("Kalender"));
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
    openers.zetOpener(4, {});
    EXPECT_FALSE(kalender.isEnabled());
}

} // namespace
