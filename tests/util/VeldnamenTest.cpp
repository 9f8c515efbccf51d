/*
 * Checks the lookup from field number to Dutch name with sample entries, numbers that have no
 * name, and a total count.
 */
#include "util/Veldnamen.h"

#include <gtest/gtest.h>

#include <utility>

TEST(FieldName, GivesTheNameOfAKnownField)
{
    const std::pair<uint32_t, const char*> gevallen[] = {
        {1, "Bron geboorte aangifte"},        // first entry
        {3, "Achternaam"},
        {38, "Plaats geboorte"},
        {69, "Notitie persoon"},
        {105, "Voornaam"},
        {159, "Categorie feit"},
        {259, "Uitzoeken (veld 1)"},
        {261, "Uitzoeken (veld 3)"},
        {284, "Plaats ontbintenis huwelijk"},  // last entry
    };
    for (const auto& [nummer, naam] : gevallen)
        EXPECT_EQ(Nsstringtool::FieldName(nummer), QString::fromUtf8(naam)) << nummer;
}

TEST(FieldName, IsEmptyForANumberWithoutAName)
{
    // Covers both sides of the table (0 and 285), gaps inside it, and the largest uint32_t.
    for (const uint32_t nummer : {0u, 2u, 175u, 262u, 285u, 1000u, uint32_t(-1)})
        EXPECT_TRUE(Nsstringtool::FieldName(nummer).isEmpty()) << nummer;
}

TEST(FieldName, NamesExactlyFortyNineFields)
{
    int metNaam = 0;
    // Runs well past 284, the last named field, so an entry added shortly after it changes the
    // count too.
    for (uint32_t nummer = 0; nummer <= 400; ++nummer) {
        if (!Nsstringtool::FieldName(nummer).isEmpty())
            ++metNaam;
    }
    EXPECT_EQ(metNaam, 49);
}
