/*
 * Checks the window that writes template output into a text. It holds characters back at first,
 * counts them against the file size limit, and hands them over when its room runs out, on Sluit or
 * when it is destroyed. After that the text has to be complete and zero-terminated.
 */
#include "settings/Nsinstellingen.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonSchrijfvenster.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

TEST(ClsSjabloonSchrijfvenster, WritesCountAgainstTheLimitBeforeTheyReachTheTextAndALongWriteTakesTheLongWay)
{
    const ClsVoorkeuren oud = Nsinstellingen::Voorkeuren;
    Nsinstellingen::Mystery.ReportFileMegabytes = 1;
    const int64_t grens = int64_t(1) << 20;
    QString tekst;
    // A small reserve, so that the 40 characters written below exceed the text's room.
    tekst.reserve(16);
    ClsSjabloonBestand b(nullptr, &tekst);
    b.Open(false);
    {
        ClsSjabloonSchrijfvenster venster(b);
        EXPECT_TRUE(venster.Past(grens));
        venster.Schrijf(u"abc", 3);
        // Not yet the text's, but counted.
        EXPECT_TRUE(tekst.isEmpty());
        // Three characters are counted, so grens - 3 just fits and one more does not.
        EXPECT_TRUE(venster.Past(grens - 3));
        EXPECT_FALSE(venster.Past(grens - 2));
        // More than the text's room: what came before goes first, then this the long way.
        const QString lang(40, u'x');
        venster.Schrijf(reinterpret_cast<const char16_t*>(lang.constData()), lang.size());
        EXPECT_EQ(tekst, u"abc"_s + lang);
        venster.Schrijf(u"de", 2);
        // 3 + 40 + 2 = 45 characters are counted, so grens - 44 is one too many.
        EXPECT_FALSE(venster.Past(grens - 44));
        venster.Sluit();
        EXPECT_EQ(tekst, u"abc"_s + lang + u"de"_s);
        // Nothing flushes this character before the destructor does: 45 + 1 = 46.
        venster.Schrijf(u"f", 1);
    }
    // Closed with the window.
    EXPECT_EQ(tekst.size(), 46);
    EXPECT_EQ(tekst.back(), u'f');
    EXPECT_EQ(tekst.constData()[tekst.size()], QChar(0));
    // A write past the limit ends the run, as WriteChars does.
    {
        ClsSjabloonSchrijfvenster venster(b);
        EXPECT_FALSE(venster.Past(grens - 45));
        // Fills the text exactly to the limit, so a single character more has to throw, and the
        // size stays at grens.
        const QString rest(qsizetype(grens - 46), u'y');
        venster.Schrijf(reinterpret_cast<const char16_t*>(rest.constData()), rest.size());
        EXPECT_THROW(venster.Schrijf(u"z", 1), std::runtime_error);
    }
    EXPECT_EQ(tekst.size(), grens);
    Nsinstellingen::Voorkeuren = oud;
}

TEST(ClsSjabloonSchrijfvenster, AFileWrittenToDiskRatherThanIntoATextFitsNothing)
{
    ClsSjabloonBestand bestand(nullptr, u"uit.txt"_s, ClsSjabloonBestand::Overschrijven);
    ClsSjabloonSchrijfvenster venster(bestand);
    // Even zero characters are refused here, while in the test above an exact fit passes.
    EXPECT_FALSE(venster.Past(0));
}
