/*
 * Looks up a field's Dutch name by binary search in a constant table built into the program. The
 * order which that search needs is checked while compiling, so a row put in the wrong place stops
 * the build instead of making lookups miss. The numbers have gaps, so the row found is compared
 * with the number asked for before its name is given.
 */
#include "util/Veldnamen.h"

#include <QStringView>
#include <algorithm>
#include <array>
#include <iterator>

namespace {

// The name is a view on a string literal, which lives as long as the program, so a row owns
// nothing and the table can be constexpr.
struct Veldnaam {
    uint32_t nummer;
    QStringView naam;
};

// Sorted by number, so that a lookup can search it.
constexpr std::array<Veldnaam, 49> veldnamen{{
    {1, u"Bron geboorte aangifte"},
    {3, u"Achternaam"},
    {8, u"Bron begrafenis"},
    {10, u"Plaats lijkbezorging"},
    {16, u"Bron doop"},
    {18, u"Plaats doop"},
    {25, u"Gekoppeld bestand bijschrift"},
    {26, u"Gekoppeld bestand padnaam"},
    {34, u"Bron geboorte"},
    {38, u"Plaats geboorte"},
    {69, u"Notitie persoon"},
    {70, u"Notitie geboorte"},
    {71, u"Notitie huwelijk"},
    {72, u"Notitie overlijden"},
    {74, u"Bron overlijden"},
    {76, u"Oorzaak overlijden"},
    {77, u"Plaats overlijden"},
    {93, u"Plaats burgerlijk huwelijk"},
    {96, u"Roepnaam"},
    {104, u"Tussenvoegsel"},
    {105, u"Voornaam"},
    {106, u"Code"},
    {115, u"Bron overlijden aangifte"},
    {132, u"Plaats kerkelijk huwelijk"},
    {133, u"Bron kerkelijk huwelijk"},
    {143, u"Bron feit"},
    {144, u"Notitie feit"},
    {145, u"Feit straat"},
    {147, u"Plaats feit adres"},
    {148, u"Feit land"},
    {150, u"Feit beroep"},
    {151, u"Feit gezindte"},
    {152, u"Feit titel"},
    {153, u"Feit onderscheiding"},
    {154, u"Feit predikaat"},
    {156, u"Feit opleiding"},
    {157, u"Feit functie"},
    {158, u"Feit heerlijkheid"},
    {159, u"Categorie feit"},
    {259, u"Uitzoeken (veld 1)"},
    {260, u"Uitzoeken (veld 2)"},
    {261, u"Uitzoeken (veld 3)"},
    {263, u"Notitie privacy"},
    {273, u"Bron burgerlijk huwelijk"},
    {275, u"Plaats ondertrouw"},
    {276, u"Bron huwelijk ondertrouw"},
    {279, u"Reden scheiding"},
    {280, u"Bron ontbintenis huwelijk"},
    {284, u"Plaats ontbintenis huwelijk"},
}};

// Strictly ascending: equal neighbours fail too, so a number cannot have two names.
constexpr bool isOplopend()
{
    for (std::size_t i = 1; i < veldnamen.size(); ++i) {
        if (veldnamen[i - 1].nummer >= veldnamen[i].nummer)
            return false;
    }
    return true;
}
static_assert(isOplopend(), "the field table must stay sorted by number");

}

namespace Nsstringtool {

QString FieldName(uint32_t veldnummer)
{
    // The first row whose number is not below the one asked for: 2 lands on the row of 3, 285 on
    // end().
    const auto it = std::lower_bound(veldnamen.begin(), veldnamen.end(), veldnummer,
                                     [](const Veldnaam& v, uint32_t n) { return v.nummer < n; });
    // end() is tested first because it may not be dereferenced; without the second test 2 would
    // give "Achternaam".
    if (it == veldnamen.end() || it->nummer != veldnummer)
        return {};
    return it->naam.toString();
}

}
