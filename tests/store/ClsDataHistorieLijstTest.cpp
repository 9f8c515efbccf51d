/*
 * Fills a history list with entries that differ in record id, kind or text, and checks that a
 * query returns just those matching both id and kind, in text order. The number given as fourth
 * argument marks each entry, so the checks can tell which one came back.
 */
#include "store/ClsDataHistorieLijst.h"

#include <gtest/gtest.h>

TEST(ClsDataHistorieLijst, EmptyListGivesNothing)
{
    const ClsDataHistorieLijst lijst;
    std::vector<ClsDataHistorie> uit(1);
    lijst.GeefItems(1, 1, uit);
    // The vector starts with one element, which shows that a query without a match does not empty
    // the caller's vector.
    EXPECT_EQ(uit.size(), 1u);
    EXPECT_TRUE(lijst.isLeeg());
}

TEST(ClsDataHistorieLijst, EntriesOfOneRecordAndKindInTextOrder)
{
    ClsDataHistorieLijst lijst;
    lijst.voegToe(ClsDataHistorie(7, 1, QStringLiteral("beta"), 1, QString()));
    lijst.voegToe(ClsDataHistorie(7, 2, QStringLiteral("a"), 2, QString()));
    // This id has its top bit set, so it must be handled as an unsigned number to be found again.
    lijst.voegToe(ClsDataHistorie(0x80000000u, 1, QStringLiteral("a"), 3, QString()));
    lijst.voegToe(ClsDataHistorie(7, 1, QStringLiteral("Alfa"), 4, QString()));
    lijst.voegToe(ClsDataHistorie(7, -1, QStringLiteral("a"), 5, QString()));
    lijst.voegToe(ClsDataHistorie(6, 1, QStringLiteral("a"), 6, QString()));
    lijst.voegToe(ClsDataHistorie(7, 1, QString(), 7, QString()));

    std::vector<ClsDataHistorie> uit;
    lijst.GeefItems(7, 1, uit);
    ASSERT_EQ(uit.size(), 3u);
    EXPECT_EQ(uit[0].Getal, 7);   // an empty text sorts first
    EXPECT_EQ(uit[1].Tekst1, u"Alfa");
    EXPECT_EQ(uit[2].Tekst1, u"beta");

    uit.clear();
    lijst.GeefItems(0x80000000u, 1, uit);
    ASSERT_EQ(uit.size(), 1u);
    EXPECT_EQ(uit[0].Getal, 3);
    uit.clear();
    lijst.GeefItems(7, -1, uit);
    ASSERT_EQ(uit.size(), 1u);
    EXPECT_EQ(uit[0].Getal, 5);
    EXPECT_TRUE(uit[0].Tijdstip.datum().isLeeg());
    EXPECT_EQ(uit[0].TijdstipTekst(), uit[0].Tijdstip.AlsTekst());
}
