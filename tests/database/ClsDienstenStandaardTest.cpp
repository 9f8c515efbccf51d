#include "database/ClsDatabase.h"
#include "database/ClsOnlinediensten.h"
#include "database/ClsSelectiediensten.h"
#include "database/ClsVensteraanroepen.h"
#include "platform/ClsDiensten.h"
#include "platform/NsShell.h"
#include "platform/PosixBestandsdiensten.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Vertaal.h"

#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// With nothing installed every service answers with its default, reached through the
// functions that callers use.
TEST(ClsDiensten, EachServiceThatIsNotInstalledAnswersWithItsDefault)
{
    const ClsDienstenInstallatie leeg{ClsDiensten{}};
    QTemporaryDir map;

    // User services: the log; a question gets its default button.
    EXPECT_EQ(AskQuestion(QStringLiteral("Doorgaan?")), 6);
    EXPECT_EQ(AskYesNo(QStringLiteral("Verwijderen?")), 0);
    EXPECT_EQ(Vertaal(QStringLiteral("Fout")), QStringLiteral("Fout"));
    QString gekozen = map.path();
    EXPECT_FALSE(KiesMap(nullptr, gekozen));
    EXPECT_EQ(gekozen, map.path());
    EXPECT_FALSE(PakStamboomIn(nullptr, map.path(), QStringLiteral("Boom"), map.filePath(QStringLiteral("Boom.kstf"))));
    EXPECT_FALSE(PakStamboomUit(nullptr, map.filePath(QStringLiteral("Boom.kstf")), QStringLiteral("Boom"), map.path()));
    EXPECT_FALSE(HuidigeStamboomconversie());
    EXPECT_EQ(PersoonFontColor(ClsPersoonRecord{}), QStringLiteral("<FONT color=\"#000000\">"));
    EXPECT_FALSE(Vensteraanroepen().groepenvensterOpen());
    EXPECT_EQ(Vensteraanroepen().kiesPersoon(QStringLiteral("Kies"), {QStringLiteral("Jan")}), -1);
    EXPECT_EQ(Onlinediensten(), nullptr);
    EXPECT_EQ(Selectiediensten(), nullptr);
    // Without a GUI application the desktop cannot open anything, and Shift is not held.
    EXPECT_FALSE(NsShell::open(QUrl(QStringLiteral("https://example.org"))));
    EXPECT_FALSE(NsShell::isShiftIngedrukt());
    // The files are the operating system's.
    EXPECT_NE(dynamic_cast<PosixBestandsdiensten*>(&Bestandsdiensten()), nullptr);
}

} // namespace
