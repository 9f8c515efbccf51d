/*
 * Checks that Vertaal looks texts up through the function installed in ClsDiensten::vertaling and
 * returns the source text when there is no function or no translation. The tests swap that shared
 * service, and the fixture puts the earlier one back. TekstLengte is checked separately.
 */
#include "util/Vertaal.h"

#include "platform/Dienstvervanging.h"

#include <gtest/gtest.h>

namespace {

QString vertaalNaarEngels(const QString& tekst)
{
    if (tekst == QStringLiteral("Selecteer map"))
        return QStringLiteral("Select folder");
    // Fails the running test if Vertaal passes an empty text on instead of returning it directly.
    if (tekst.isEmpty())
        ADD_FAILURE() << "the empty text is not looked up";
    // A null result means no translation, upon which Vertaal gives back the source text.
    return {};
}

class VertaalTest : public ::testing::Test {
protected:
    // Each test starts without a table and leaves the one installed before it.
    const Dienstvervanging<Vertaalfunctie> m_vertaling{&ClsDiensten::vertaling, nullptr};
};

TEST_F(VertaalTest, TextPassesUntilATableIsInstalled)
{
    EXPECT_EQ(Vertaal(QStringLiteral("Selecteer map")), QStringLiteral("Selecteer map"));
    vervangDienst(&ClsDiensten::vertaling, &vertaalNaarEngels);
    EXPECT_EQ(Vertaal(QStringLiteral("Selecteer map")), QStringLiteral("Select folder"));
    // With false as second argument the text stays as it is, although a translation exists.
    EXPECT_EQ(Vertaal(QStringLiteral("Selecteer map"), false), QStringLiteral("Selecteer map"));
    EXPECT_EQ(Vertaal(QStringLiteral("Geen vertaling")), QStringLiteral("Geen vertaling"));
    EXPECT_EQ(Vertaal(QString()), QString());
    vervangDienst(&ClsDiensten::vertaling, nullptr);
    EXPECT_EQ(Vertaal(QStringLiteral("Selecteer map")), QStringLiteral("Selecteer map"));
}

// Tests replace the whole set of services; Vertaal must follow each replacement and its undoing.
TEST_F(VertaalTest, VertaalFollowsAReplacedSetOfServicesAndItsUndoing)
{
    vervangDienst(&ClsDiensten::vertaling, &vertaalNaarEngels);
    {
        // An empty set hides the function installed above; the inner set brings it back until its
        // scope ends.
        const ClsDienstenInstallatie zonder{ClsDiensten{}};
        EXPECT_EQ(Vertaal(QStringLiteral("Selecteer map")), QStringLiteral("Selecteer map"));
        {
            const ClsDienstenInstallatie met{ClsDiensten{.vertaling = &vertaalNaarEngels}};
            EXPECT_EQ(Vertaal(QStringLiteral("Selecteer map")), QStringLiteral("Select folder"));
        }
        EXPECT_EQ(Vertaal(QStringLiteral("Selecteer map")), QStringLiteral("Selecteer map"));
    }
    EXPECT_EQ(Vertaal(QStringLiteral("Selecteer map")), QStringLiteral("Select folder"));
}

TEST(TekstLengte, CountsCodeUnits)
{
    EXPECT_EQ(TekstLengte(QString()), 0);
    EXPECT_EQ(TekstLengte(QStringLiteral("abc")), 3);
    // U+1F600 lies beyond U+FFFF and takes a surrogate pair, hence 2.
    EXPECT_EQ(TekstLengte(QStringLiteral("\U0001F600")), 2);
}

} // namespace
