// The scaled layouts of the person panel and of tabs Diversen and Geboorte at the font
// sizes 10 and 12, and the stacking of the person panel's date rows.

#include "app/tabs/ClsPersoonPaneelIndeling.h"
#include "app/tabs/ClsTabDiversenIndeling.h"
#include "app/tabs/ClsTabGeboorteIndeling.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One expected place of a named control at one font size. ClsPlaats takes height before width,
// unlike QRect, so numbers copied from a geometry must be swapped.
struct Geval {
    int fontSize;
    const char16_t* control;
    ClsPlaats verwacht;
};

// An ASSERT in a helper leaves only the helper, so after a missing control the calling loop still
// goes on with its next row. The message repeats the found place in the order of the table.
void controleer(const ClsIndeling& l, const Geval& g)
{
    const QString naam = QString::fromUtf16(g.control);
    ASSERT_TRUE(l.bevat(naam)) << naam.toStdString();
    EXPECT_EQ(l.plaats(naam), g.verwacht) << naam.toStdString() << " at " << g.fontSize << ": got "
                                          << l.plaats(naam).links << "," << l.plaats(naam).boven << ","
                                          << l.plaats(naam).hoogte << "," << l.plaats(naam).breedte;
}

} // namespace

// The rows follow from each other: at size 10 birth is at 60, baptism at 60 + 14 + 3 = 77, death
// at 77 + 14 + 6 = 97 and burial at 97 + 14 + 3 = 114. Fields at the right edge end at the panel
// width, such as 156 + 144 = 300 for _BIRTPLAC and 183 + 117 = 300 for _BURIPLAC.
TEST(ClsPersoonPaneelIndeling, PlacesEveryRowAtFontSizeTenAndTwelve)
{
    // {left, top, height, width} on a panel 300 wide with a short age text.
    const Geval gevallen[] = {
        {10, u"LblCode", {8, 3, 14, 42}},        {10, u"_CODE", {53, 3, 14, 160}},
        {10, u"_AGE", {279, 3, 14, 21}},         {10, u"_SURN", {53, 23, 14, 124}},
        {10, u"_NAMEFIRS", {53, 40, 14, 124}},   {10, u"_NAMENICK", {180, 40, 14, 120}},
        {10, u"_BIRTDATE", {53, 60, 14, 83}},    {10, u"_BIRTPLAC", {156, 60, 14, 144}},
        {10, u"_BAPTDATE", {53, 77, 14, 83}},    {10, u"_DEAT", {14, 95, 19, 15}},
        {10, u"_DEATDATE", {53, 97, 14, 83}},    {10, u"_BURIDATE", {53, 114, 14, 83}},
        {12, u"LblCode", {9, 3, 16, 50}},        {12, u"_BIRTDATE", {62, 66, 16, 99}},
        {12, u"_DEAT", {16, 105, 22, 18}},       {12, u"_BURIPLAC", {183, 126, 16, 117}},
    };
    for (const Geval& g : gevallen)
        controleer(ClsPersoonPaneelIndeling::Schalen(g.fontSize, 300, u"42"_s), g);
    EXPECT_EQ(ClsPersoonPaneelIndeling::Rijhoogte(10), 14);
    EXPECT_EQ(ClsPersoonPaneelIndeling::Rijhoogte(12), 16);
}

TEST(ClsPersoonPaneelIndeling, ANarrowPanelKeepsWidthOneAndALongAgeWidensTheAgeField)
{
    // On a panel 50 wide these fields would start past the right edge, _CODE at 53 and _BIRTPLAC
    // at 156, so the width left is negative and is held at 1.
    const ClsIndeling smal = ClsPersoonPaneelIndeling::Schalen(10, 50, u"42"_s);
    for (const QString& naam : {u"_CODE"_s, u"_SURN"_s, u"_NAMEFIRS"_s, u"_BIRTPLAC"_s, u"_DEATPLAC"_s})
        EXPECT_EQ(smal.plaats(naam).breedte, 1) << naam.toStdString();
    // Four characters still fit the 21 that "42" gets as well; the eight of "41 of 42" need 60 at
    // size 10 and 72 at size 12.
    EXPECT_EQ(ClsPersoonPaneelIndeling::Schalen(10, 300, u"1234"_s).plaats(u"_AGE"_s).breedte, 21);
    EXPECT_EQ(ClsPersoonPaneelIndeling::Schalen(10, 300, u"41 of 42"_s).plaats(u"_AGE"_s).breedte, 60);
    EXPECT_EQ(ClsPersoonPaneelIndeling::Schalen(12, 300, u"41 of 42"_s).plaats(u"_AGE"_s).breedte, 72);
}

TEST(ClsPersoonPaneelIndeling, ShowsAndStacksTheBaptismAndBurialRows)
{
    ClsPersoonRecord p;
    p.Id = 5;
    p.DatumGeboorte = ClsDatum::Maak(1, 1, 1900);
    p.DatumDoop = ClsDatum::Maak(3, 1, 1900);
    // A known birth date hides the baptism row even though a baptism date is filled in; the second
    // argument shows it regardless.
    EXPECT_FALSE(ClsPersoonPaneelIndeling::DoopregelZichtbaar(p, false));
    EXPECT_TRUE(ClsPersoonPaneelIndeling::DoopregelZichtbaar(p, true));
    p.DatumGeboorte = ClsDatum();
    p.DatumDoop = ClsDatum();
    // Without a birth date a baptism place alone is enough to show the row, with no baptism date
    // needed. The burial row below follows the same rule with the death date and the burial place.
    p.PlaatsIdDoop = 7;
    EXPECT_TRUE(ClsPersoonPaneelIndeling::DoopregelZichtbaar(p, false));
    p.d_datumOverlijden = ClsDatum();
    p.PlaatsIdLijkbezorging = 3;
    EXPECT_TRUE(ClsPersoonPaneelIndeling::BegrafenisregelZichtbaar(p, false));
    p.d_datumOverlijden = ClsDatum::Maak(1, 1, 1950);
    EXPECT_FALSE(ClsPersoonPaneelIndeling::BegrafenisregelZichtbaar(p, false));
    const ClsPersoonRecord niemand;
    EXPECT_FALSE(ClsPersoonPaneelIndeling::DoopregelZichtbaar(niemand, false));
    EXPECT_FALSE(ClsPersoonPaneelIndeling::BegrafenisregelZichtbaar(niemand, false));

    // Starts from 54, the bottom of the first names row (40 + 14). A hidden row gets -1 and takes
    // no space, so death follows birth directly at 80 and the panel is 104 high.
    const auto zonder = ClsPersoonPaneelIndeling::RijenPlaatsen(54, 14, false, false, 0);
    EXPECT_EQ(zonder.geboorte, 60);
    EXPECT_EQ(zonder.doop, -1);
    EXPECT_EQ(zonder.overlijden, 60 + 14 + 6);
    EXPECT_EQ(zonder.paneelhoogte, 80 + 14 + 10);
    // With both rows shown the tops are 60, 77, 97 and 114. The last argument is taken off the
    // height only: 114 + 14 + 10 - 4 = 134.
    const auto met = ClsPersoonPaneelIndeling::RijenPlaatsen(54, 14, true, true, 4);
    EXPECT_EQ(met.doop, 60 + 14 + 3);
    EXPECT_EQ(met.overlijden, 77 + 14 + 6);
    EXPECT_EQ(met.begrafenis, 97 + 14 + 3);
    EXPECT_EQ(met.paneelhoogte, 114 + 14 + 10 - 4);
}

TEST(ClsTabDiversenIndeling, PlacesTheGroupsAtFontSizeTenAndTwelve)
{
    // The right edges must agree: 299 + 524 and 9 + 814 both give 823, and at size 12 352 + 471
    // gives 823 again, so Bevel2 absorbs the wider groups to its left. The top of _PRIV adds up to
    // 230.
    const Geval gevallen[] = {
        {10, u"Bevel2", {299, 5, 136, 524}},      {10, u"_PERMNOTE", {14, 270, 284, 797}},
        {10, u"Bevel8", {9, 151, 408, 814}},      {10, u"_INQUCHIL", {110, 29, 14, 68}},
        {10, u"_PERSBOLD", {200, 29, 14, 81}},    {10, u"_EXCLVERI", {307, 29, 14, 150}},
        {10, u"_PERSUNDE", {200, 67, 14, 81}},    {10, u"ButKleur", {214, 86, 14, 46}},
        {10, u"LblPresentatie", {219, 105, 14, 65}},
        {12, u"Bevel3", {226, 5, 163, 116}},      {12, u"Bevel2", {352, 5, 163, 471}},
        {12, u"_PRIV", {17, 178 + 5 + 16 + 10 + 16 + 5, 16, 241}},
    };
    for (const Geval& g : gevallen)
        controleer(ClsTabDiversenIndeling::Schalen(g.fontSize, 832, 564), g);
    EXPECT_EQ(ClsTabDiversenIndeling::Tabvolgorde().size(), 18);
    EXPECT_EQ(ClsTabDiversenIndeling::Tabvolgorde().last(), u"_PERMNOTE"_s);
}

TEST(ClsTabGeboorteIndeling, PlacesTheFieldsAtFontSizeTenAndTwelve)
{
    // The sum for _BAPTDATE2 starts at the top of _BIRRDATE, 95, and comes to 149, so the two
    // entries must be changed together.
    const Geval gevallen[] = {
        {10, u"_BIRRDATE", {41, 85, 14, 83}},    {10, u"_BIRRSOUR", {168, 85, 14, 420}},
        {10, u"_BIRTLENG", {150, 20, 14, 33}},   {10, u"_STIL", {303, 14, 19, 110}},
        {10, u"PnlGeboorteGegevens", {3, 6, 170, 593}},
        {12, u"_BIRRDATE", {48, 95, 16, 99}},    {12, u"_BAPTDATE2", {48, 95 + 32 + 3 + 16 + 3, 16, 99}},
        {12, u"ThumbnailListGeboorte", {3, 3, 120, 591}},
    };
    for (const Geval& g : gevallen)
        controleer(ClsTabGeboorteIndeling::Schalen(g.fontSize, 600, 0), g);
    // The third argument is the height taken above the panel: 120 moves its top from 6 to 126.
    EXPECT_EQ(ClsTabGeboorteIndeling::Schalen(10, 600, 120).plaats(u"PnlGeboorteGegevens"_s).boven, 126);
    EXPECT_EQ(ClsTabGeboorteIndeling::BovenpaneelHoogte(900), 600);
    // The image needs both the flag and a text; either one missing gives -1, which stands for no
    // image.
    EXPECT_EQ(ClsTabGeboorteIndeling::TabAfbeelding(true, u"notitie"_s), 1);
    EXPECT_EQ(ClsTabGeboorteIndeling::TabAfbeelding(true, QString()), -1);
    EXPECT_EQ(ClsTabGeboorteIndeling::TabAfbeelding(false, u"notitie"_s), -1);
}
