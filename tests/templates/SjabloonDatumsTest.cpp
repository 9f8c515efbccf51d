/*
 * Checks how dates reach the text of a report template. The first test calls DatumTekst directly
 * with packed date values and patterns. The other two run whole templates through Sjabloonrun,
 * which preprocesses the text and then runs it for the person record that the test has filled. The
 * dates must therefore be set before draai is called. A template that fails preprocessing gives
 * its messages instead of output, so it shows up as a failed comparison.
 */
#include "SjabloonRunhulp.h"

#include "dates/ClsDatum.h"
#include "templates/SjabloonDatums.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(SjabloonDatums, PatternsWriteTheDatePartsTheyName)
{
    const uint32_t maart = ClsDatum::Maak(5, 3, 1907).waarde();
    const uint32_t oktober = ClsDatum::Maak(5, 10, 1907).waarde();
    // YYY is read as YY followed by a plain Y, so 1907 gives 07Y. An unknown day or month writes
    // nothing but its separators stay, which gives --1907; a day of 0 does write 0 for D.
    const struct {
        uint32_t datum;
        const char* patroon;
        const char* uit;
    } gevallen[] = {
        {maart, "D-M-YYYY", "5-3-1907"},
        {maart, "DD.MM.YY", "05.03.07"},
        {maart, "DDD D MMMM YYYY", "dinsdag 5 maart 1907"},
        {maart, "D MMM YYYY", "5 maart 1907"},
        {oktober, "D MMM YYYY", "5 okt. 1907"},
        {maart, "Year YYYY", "Year 1907"},
        {maart, "YYY", "07Y"},
        {ClsDatum::Maak(ClsDatum::OnbekendeDag, ClsDatum::OnbekendeMaand, 1907).waarde(), "DD-MM-YYYY", "--1907"},
        {ClsDatum::Maak(0, 3, 1907).waarde(), "D|DDD|MMM", "0||maart"},
        {ClsDatum::Maak(1, 0, 1907).waarde(), "MM MMMM", "00 ?"},
        {ClsDatum::Maak(1, 1, ClsDatum::OnbekendJaar).waarde(), "D-M-YYYY", "1-1-"},
        {ClsDatum::Maak(1, 1, 50, DatumKwalificatie::Omstreeks, true).waarde(), "YYYY", "0050"},
        {ClsDatum::Maak(9, 11, 5).waarde(), "DD-MM-YYYY YY", "09-11-0005 05"},
        {ClsDatum::Maak(31, 12, 9999).waarde(), "D M YYYY", "31 12 9999"},
        {0, "D-M-YYYY", ""},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(DatumTekst(g.datum, QString::fromUtf8(g.patroon), false, false), QString::fromUtf8(g.uit)) << g.patroon;
    // An empty pattern gives the standard text.
    EXPECT_EQ(DatumTekst(maart, QString(), false, false), ClsDatum(maart).AlsTekst(Numeriek, false));
}

TEST(SjabloonDatums, DatePartTokensReadTheDateWhoseParametersTheyStandIn)
{
    // _WD counts from Sunday as 1: Saturday 1-1-2000 gives 7, and its ISO week is still week 52 of
    // 1999. In 1582, 4 October was followed directly by 15 October, hence 5 and 6.
    const struct {
        ClsDatum datum;
        const char* sjabloon;
        const char* uit;
    } gevallen[] = {
        {ClsDatum::Maak(1, 1, 2000), "_BIRRDATE([:_D-_M-_Y _WD _W:])", "1-1-2000 7 52"},
        {ClsDatum::Maak(15, 10, 1582), "_BIRRDATE([:_WD:])", "6"},
        {ClsDatum::Maak(4, 10, 1582), "_BIRRDATE([:_WD:])", "5"},
        {ClsDatum::Maak(1, 1, 1900, DatumKwalificatie::Voor), "_BIRRDATE([:_E:])", "2"},
        {ClsDatum::Maak(1, 1, 1900, DatumKwalificatie::Na), "_BIRRDATE([:_E:])", "1"},
        {ClsDatum::Maak(1, 1, 1900, DatumKwalificatie::Omstreeks), "_BIRRDATE([:_E:])", "3"},
        {ClsDatum::Maak(1, 1, 44, DatumKwalificatie::Exact, true), "_BIRRDATE([:_Y/_S:])", "44/1"},
        {ClsDatum::Maak(ClsDatum::OnbekendeDag, 5, 1900), "_BIRRDATE([:_D|_M:])", "5"},
        {ClsDatum::Maak(5, 3, 1907), "_BIRRDATE(\"DD-MM-YYYY\")", "05-03-1907"},
        // Outside a date token's parameters there is no current date.
        {ClsDatum::Maak(5, 3, 1907), "<_Y>", "<>"},
        {ClsDatum::Maak(5, 3, 1907), "_BIRRDATE([:_CALLTYPE(\"n;d\"):]) <_CALLTYPE(\"n;d\")>", "d <n>"},
    };
    for (const auto& g : gevallen) {
        Sjabloonrun run;
        run.persoon.DatumGeboorteaangifte = g.datum;
        EXPECT_EQ(run.draai(g.sjabloon), QString::fromUtf8(g.uit)) << g.sjabloon;
    }
}

TEST(SjabloonDatums, IntervalsAndAgesComeFromTheDateOfTheTokenNamed)
{
    Sjabloonrun run;
    run.persoon.DatumGeboorte = ClsDatum::Maak(1, 1, 1900);
    run.persoon.DatumGeboorteaangifte = ClsDatum::Maak(1, 1, 1900);
    run.persoon.DatumOverlijdenaangifte = ClsDatum::Maak(1, 6, 1950);
    // From 1-1-1900 to 1-6-1950 is 50 whole years and 5 months. _M gives the months left after the
    // years, not the total of 605.
    EXPECT_EQ(run.draai("_DEARDATE([:_DIFFDATE(_BIRRDATE)_Y jaar, _M maanden:]) _AGE(_DEARDATE)"),
              u"50 jaar, 5 maanden 50"_s);
}
