/*
 * Writes fixed numbers from two tables onto the window's menu items, found by object name, in the
 * property named by ClsVertaaltabel::TagEigenschap. A number is unique only within its own group:
 * 9 occurs in both tables, so a reader must know which group an item belongs to. NsAutoAanvullen
 * reads the same property on input fields with a numbering of its own.
 */
#include "app/NsMenuTags.h"

#include "ui/base/ClsVertaaltabel.h"

#include <QObject>
#include <QVariant>
#include <array>

namespace NsMenuTags {

namespace {

// The numbers run from 0 to 23 in table order, so each equals its row's index. An item without the
// property also reads as 0 through toInt, just like the first row. The size is written out, so an
// extra row does not compile until 24 is raised.
constexpr std::array<Tag, 24> OnderhoudTags{{
    {"MenuItemStamboomOnderhoudCode", 0},
    {"MenuItemStamboomOnderhoudVoornaam", 1},
    {"MenuItemStamboomOnderhoudTussenvoegsel", 2},
    {"MenuItemStamboomOnderhoudAchternaam", 3},
    {"MenuItemStamboomOnderhoudVermeld", 4},
    {"MenuItemStamboomOnderhoudStraat", 5},
    {"MenuItemStamboomOnderhoudPlaats", 6},
    {"MenuItemStamboomOnderhoudLand", 7},
    {"MenuItemStamboomOnderhoudHeerlijkheid", 8},
    {"MenuItemStamboomOnderhoudOnderscheiding", 9},
    {"MenuItemStamboomOnderhoudPredikaat", 10},
    {"MenuItemStamboomOnderhoudTitel", 11},
    {"MenuItemStamboomOnderhoudOpleiding", 12},
    {"MenuItemStamboomOnderhoudBeroep", 13},
    {"MenuItemStamboomOnderhoudFunctie", 14},
    {"MenuItemStamboomOnderhoudReligie", 15},
    {"MenuItemStamboomOnderhoudOorzaakoverlijden", 16},
    {"MenuItemStamboomOnderhoudRedenscheiding", 17},
    {"MenuItemStamboomOnderhoudUitzoeken", 18},
    {"MenuItemStamboomOnderhoudBronnen", 19},
    {"MenuItemStamboomOnderhoudNotities", 20},
    {"MenuItemStamboomOnderhoudCategorie", 21},
    {"MenuItemStamboomOnderhoudMateriaal", 22},
    {"MenuItemStamboomOnderhoudGroepen", 23},
}};

// Rows come in pairs, a "Nieuw" item and a "MenuItemRolWijzigen" item with the same number, so the
// 46 rows hold 23 numbers: 7 to 12 and the odd ones from 21 to 53. Change both halves of a pair
// together. Unlike above, the number does not follow from the row's place.
constexpr std::array<Tag, 46> RolTags{{
    {"GetuigeAangifteNieuw", 9},
    {"MenuItemRolWijzigenGetuigeAangifteGeboorte", 9},
    {"AmbtenaarGeboorteNieuw", 21},
    {"MenuItemRolWijzigenAmbtenaarAangifteGeboorte", 21},
    {"AangeverGeboorteNieuw", 23},
    {"MenuItemRolWijzigenAangeverGeboorte", 23},
    {"GetuigeGNieuw", 11},
    {"MenuItemRolWijzigenGetuigeDoop", 11},
    {"DoperGeboorteNieuw", 25},
    {"MenuItemRolWijzigenDoper", 25},
    {"PeetouderGeboorteNieuw", 27},
    {"MenuItemRolWijzigenPeetouder", 27},
    {"BesnijderGeboorteNieuw", 29},
    {"MenuItemRolWijzigenBesnijder", 29},
    {"SandakGeboorteNieuw", 31},
    {"MenuItemRolWijzigenSandak", 31},
    {"GetuigeBesnijdenisNieuw", 33},
    {"MenuItemRolWijzigenGetuigeBesnijdenis", 33},
    {"GetuigeOverlijdenNieuw", 10},
    {"MenuItemRolWijzigenGetuigeOverlijden", 10},
    {"AmbtenaarOverlijdenNieuw", 35},
    {"MenuItemRolWijzigenAmbtenaarOverlijden", 35},
    {"AangeverOverlijdenNieuw", 37},
    {"MenuItemRolWijzigenAangeverOverlijden", 37},
    {"GetuigeBegrafenisNieuw", 12},
    {"MenuItemRolWijzigenGetuigeLijkbezorging", 12},
    {"UitvaartleiderBegrafenisNieuw", 39},
    {"MenuItemRolWijzigenUitvaartleiderLijkbezorging", 39},
    {"VoorgangerBegrafenisNieuw", 41},
    {"MenuItemRolWijzigenVoorgangerLijkbezorging", 41},
    {"GetuigeOndertrouwNieuw", 43},
    {"MenuItemRolWijzigenGetuigeOndertrouw", 43},
    {"AmbtenaarBugerlijkHuwelijkNieuw", 45},
    {"MenuItemRolWijzigenAmbtenaarBurgerlijkHuwelijk", 45},
    {"GetuigeBurgerlijkHuwelijkNieuw", 7},
    {"MenuItemRolWijzigenGetuigeBurgerlijkHuwelijk", 7},
    {"VoorgangerKerkelijkHuwelijkNieuw", 51},
    {"MenuItemRolWijzigenVoorgangerKerkelijkHuwelijk", 51},
    {"GetuigeKerkelijkHuwelijkNieuw", 49},
    {"MenuItemRolWijzigenGetuigeKerkelijkHuwelijk", 49},
    {"AmbtenaarGeregistreerdPartnerschapNieuw", 47},
    {"MenuItemRolWijzigenAmbtenaarGeregistreerdPartnerschap", 47},
    {"GetuigeGeregistreerdPartnerschapNieuw", 8},
    {"MenuItemRolWijzigenGetuigeGeregistreerdPartnerschap", 8},
    {"NotarisSamenlevenNieuw", 53},
    {"MenuItemRolWijzigenNotarisSamenleven", 53},
}};

} // namespace

std::span<const Tag> Onderhoud()
{
    // The span only views the table, which lives as long as the program, so callers may keep it.
    return OnderhoudTags;
}

std::span<const Tag> Rollen()
{
    return RolTags;
}

// Searches all levels below the window, so the items must exist and be named before the call; one
// added later stays untagged until the next call. Calling again is harmless, as it writes the same
// numbers.
int TagsZetten(QObject& venster)
{
    // Counts objects, not rows: a name without an object adds nothing and a name borne by two adds
    // 2. With each name present exactly once the result is 24 + 46 = 70.
    int gevonden = 0;
    for (const std::span<const Tag> tabel : {Onderhoud(), Rollen()})
        for (const Tag& t : tabel)
            for (QObject* item : venster.findChildren<QObject*>(QString::fromLatin1(t.naam))) {
                item->setProperty(ClsVertaaltabel::TagEigenschap, t.tag);
                ++gevonden;
            }
    return gevonden;
}

} // namespace NsMenuTags
