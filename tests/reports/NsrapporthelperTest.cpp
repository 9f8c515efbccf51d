/*
 * Tests the smaller reports and the text helpers behind them: event names, holiday dates per year,
 * the holiday table, the calendar and the list of excluded duplicates. The helpers rij and koprij
 * build the expected markup, and a test compares it with the body read back from the written file.
 * The holiday tests need no database; the fixture further down supplies one for the reports that
 * print persons. Names with markup characters run through those reports to show that they come out
 * escaped.
 */
#include "reports/Nsrapporthelper.h"
#include "database/DatabaseTesthulp.h"
#include "reports/RapportTesthulp.h"
#include "settings/Lijstindelingen.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Databasetest;
using namespace Rapporttest;
using namespace Qt::StringLiterals;

namespace {

const QString CRLF = u"\r\n"_s;

// Cells are inserted as they stand, so a caller passes text that is already escaped, or markup
// such as a nobr pair.
QString rij(const QStringList& cellen)
{
    QString tekst = u"<tr>"_s;
    for (const QString& cel : cellen)
        tekst += u"<td>"_s + cel + u"</td>"_s;
    return tekst + u"</tr>"_s + CRLF;
}

// Leaves the table open; the rows and the closing tag are appended by the test.
QString koprij(const QStringList& koppen, bool regelNaTr = false)
{
    QString tekst = u"<table><tr>"_s + (regelNaTr ? CRLF : QString());
    for (const QString& kop : koppen)
        tekst += u"<td><i>"_s + kop + u"</i></td>"_s;
    return tekst + u"</tr>"_s + CRLF;
}

TEST(Nsrapporthelper, EventTypeNameNamesPersonEventsThenRelationKindsAndNothingAbove14)
{
    // Person events run from 0 to 8 and relation kinds from 9 to 14, so the cases sit on the edges
    // of both ranges. The largest unsigned value must give an empty name too; read as a signed
    // number it would be -1 and slip under an upper limit of 14.
    const struct {
        uint32_t soort;
        const char16_t* naam;
    } gevallen[] = {{0, u"Geboorte"}, {8, u"Resomatie"}, {9, u"Huwelijk"}, {14, u"Onbekende relatie"},
                    {15, u""}, {0xFFFFFFFFu, u""}};
    for (const auto& geval : gevallen)
        EXPECT_EQ(Nsrapporthelper::EventTypeName(geval.soort), QString::fromUtf16(geval.naam)) << geval.soort;
}

TEST(Nsrapporthelper, FeestdagenFollowTheJulianEasterUpTo1582AndTheGregorianAfter)
{
    // The cells follow the table header: New Year, Good Friday, Easter, Ascension, Pentecost,
    // Christmas, New Year's Eve, with weekdays for the fixed days and dates for the others. The
    // movable days hang on Easter at -2, +39 and +49 days: 20 April 2025 gives 18 April, 29 May
    // and 8 June. 1818 and 1943 hold the earliest and latest possible Gregorian Easter, 22 March
    // and 25 April. In 1582 New Year is still a Julian weekday while Christmas is already a
    // Gregorian one.
    const struct {
        int32_t jaar;
        QStringList cellen;   // from the second cell on; empty cells are not compared
    } gevallen[] = {
        {2025, {u"woensdag"_s, u"18 april"_s, u"20 april"_s, u"29 mei"_s, u"8 juni"_s, u"donderdag"_s, u"woensdag"_s}},
        {2024, {u"maandag"_s, u"29 maart"_s, u"31 maart"_s, u"9 mei"_s, u"19 mei"_s, u"woensdag"_s, u"dinsdag"_s}},
        {1943, {u""_s, u"23 april"_s, u"25 april"_s, u"3 juni"_s, u"13 juni"_s, u""_s, u""_s}},
        {1818, {u""_s, u"20 maart"_s, u"22 maart"_s, u"30 april"_s, u"10 mei"_s, u""_s, u""_s}},
        {1582, {u"maandag"_s, u"13 april"_s, u"15 april"_s, u""_s, u""_s, u"zaterdag"_s, u""_s}},
        {1583, {u""_s, u"8 april"_s, u"10 april"_s, u"19 mei"_s, u"29 mei"_s, u""_s, u""_s}},
        {326, {u""_s, u""_s, u"3 april"_s, u""_s, u""_s, u""_s, u""_s}},
        {4098, {u""_s, u""_s, u"6 april"_s, u""_s, u""_s, u""_s, u""_s}},
    };
    for (const auto& geval : gevallen) {
        const QStringList cellen = Nsrapporthelper::Feestdagen(geval.jaar);
        // Stops the test on a wrong count, because the loop below reads up to index 7.
        ASSERT_EQ(cellen.size(), 8) << geval.jaar;
        EXPECT_EQ(cellen[0], QString::number(geval.jaar));
        // Cell 0 is the year, so expected item i belongs to cell i + 1.
        for (int i = 0; i < geval.cellen.size(); ++i)
            if (!geval.cellen[i].isEmpty()) {
                EXPECT_EQ(cellen[i + 1], geval.cellen[i]) << geval.jaar << " cel " << i + 1;
            }
    }
}

TEST(Nsrapporthelper, HolidaysHtmlWritesTheHeadingTheHeaderAndOneRowPerYear)
{
    Rapportomgeving omgeving;
    const QString pad = omgeving.bestand(u"feestdagen.html"_s);
    // The years are given in descending order and the rows are expected in that same order, so the
    // report does not sort them.
    Nsrapporthelper::HolidaysHtml({2025, 2024}, false, pad);
    EXPECT_EQ(romp(lees(pad)),
              u"<p><b>Feestdagen</b></p>"_s + CRLF +
                  koprij({u"Jaar"_s, u"Nieuwjaar"_s, u"Goede vrijdag"_s, u"Pasen"_s, u"Hemelvaart"_s,
                          u"Pinksteren"_s, u"Kerst"_s, u"Oudjaar"_s}) +
                  rij({u"2025"_s, u"woensdag"_s, u"18 april"_s, u"20 april"_s, u"29 mei"_s, u"8 juni"_s,
                       u"donderdag"_s, u"woensdag"_s}) +
                  rij({u"2024"_s, u"maandag"_s, u"29 maart"_s, u"31 maart"_s, u"9 mei"_s, u"19 mei"_s,
                       u"woensdag"_s, u"dinsdag"_s}) +
                  u"</table>"_s);
    // An empty list, shown: heading, header row, end of table.
    Nsrapporthelper::HolidaysHtml({}, false, QString());
    // With an empty path the report is shown, and getoond records the file it was written to. A
    // count of one also means that the earlier call, which had a path, showed nothing.
    ASSERT_EQ(omgeving.getoond.size(), 1u);
    EXPECT_TRUE(romp(lees(omgeving.getoond[0].first)).endsWith(u"</tr>\r\n</table>"_s));
}

class LijstenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        // The markup characters make the heading of the duplicates list prove that the tree name
        // is escaped.
        db->naam = u"Boom <&>"_s;
    }
    Rapportomgeving omgeving;
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
};

TEST_F(LijstenTest, CalendarHtmlEscapesNamesNamesTheKindAndSkipsPersonsNoLongerThere)
{
    const uint32_t jan = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"<script>x</script> & Jan"_s), false);
    // An item holds a packed date, a person id and an event kind. No person has id 999, so the
    // second item must give no row, and the third must still follow the first. The third has year
    // 0, so a date without a year has to be printable as well.
    const std::vector<KalenderItem> items = {
        {ClsDatum::Maak(5, 3, 1990).waarde(), int32_t(jan), 0},
        {ClsDatum::Maak(1, 1, 2000).waarde(), 999, 2},
        {ClsDatum::Maak(7, 8, 0).waarde(), int32_t(jan), 8},
    };
    const QString pad = omgeving.bestand(u"kalender.html"_s);
    Nsrapporthelper::CalendarHtml(*db, items, false, pad);
    const QString naam = u"&lt;script&gt;x&lt;/script&gt; &amp; Jan Vries"_s;
    EXPECT_EQ(romp(lees(pad)),
              u"<p><b>Kalender</b></p>"_s + CRLF + koprij({u"Datum"_s, u"Soort"_s, u"Persoon"_s}) +
                  rij({u"<nobr>"_s + ClsDatum::Maak(5, 3, 1990).AlsKorteTekst() + u"</nobr>"_s, u"Geboorte"_s, naam}) +
                  rij({u"<nobr>"_s + ClsDatum(ClsDatum::Maak(7, 8, 0).waarde(), true).AlsKorteTekst() + u"</nobr>"_s,
                       u"Resomatie"_s, naam}) +
                  u"</table>"_s);
}

TEST_F(LijstenTest, ExcludedDuplicatesHtmlWritesOneCellForAPairWhoseSecondPersonIsGone)
{
    // The persons are read back after being added, so that a and b carry the Id that the report
    // prints.
    ClsPersoonRecord a = db->leesPersoon(db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false));
    ClsPersoonRecord b = db->leesPersoon(db->voegPersoonToe(maakPersoon(*db, 0, u"B&B"_s, u"Piet"_s), false));
    const QString pad = omgeving.bestand(u"dubbel.html"_s);
    // Three cases in one call: a full pair gives two cells, a pair with an empty second record
    // gives a row of one cell, and a pair with an empty first record gives no row, even though its
    // second person exists.
    Nsrapporthelper::ExcludedDuplicatesHtml(*db, {{a, b}, {b, ClsPersoonRecord()}, {ClsPersoonRecord(), a}}, false,
                                            pad);
    const QString celA = u"<td><nobr>Id "_s + QString::number(a.Id) + u"; Vries, Jan</nobr></td>"_s;
    const QString celB = u"<td><nobr>Id "_s + QString::number(b.Id) + u"; B&amp;B, Piet</nobr></td>"_s;
    EXPECT_EQ(romp(lees(pad)), u"<p><b>Lijst van uitgesloten dubbelen Boom &lt;&amp;&gt;</b></p>"_s + CRLF +
                                   koprij({u"Persoon1"_s, u"Persoon2"_s}) + u"<tr>"_s + celA + celB + u"</tr>"_s +
                                   CRLF + u"<tr>"_s + celB + u"</tr>"_s + CRLF + u"</table>"_s)
        << romp(lees(pad)).toStdString();
}

} // namespace
