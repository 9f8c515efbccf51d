/*
 * Imports a GEDCOM sample file, writes the persons list of the resulting tree as HTML, and
 * compares the body of that page line by line. The column choice goes through program-wide
 * settings, so the test sets them just before the report and returns to the defaults right after
 * it.
 */
#include "reports/Nsrapporthelper.h"
#include "gedcom/GedcomImportTesthulp.h"
#include "reports/RapportTesthulp.h"
#include "settings/Lijstindelingen.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Rapporttest;
using namespace Qt::StringLiterals;

namespace {

// A real file from another program: the persons list of its tree, with names, the
// baptism-or-birth mark and the parents.
TEST(Gedcomlijst, PersonsListHtmlOfAnImportedSampleFile)
{
    // The directory with test data comes from the environment; without the sample there the test
    // fails at the next line.
    QFile bestand(qEnvironmentVariable("KESTRUM_TESTDATA") + u"/gedcom/555SAMPLE.GED"_s);
    ASSERT_TRUE(bestand.open(QIODevice::ReadOnly));
    gedcomimporttest::Import import(bestand.readAll());
    ASSERT_TRUE(import.db);
    import.db->naam = u"555SAMPLE"_s;
    Rapportomgeving omgeving;
    Nsprogrammasettings::DefaultPersonsListColumns();
    auto& volgorde = Nsprogrammasettings::PersonsListColumnOrder;
    auto& breedtes = Nsprogrammasettings::PersonsListColumnVWidth;
    // Widths are indexed by the kind of column, the order by position. A column of width 0 is left
    // out, so just the six kinds given 50 below appear in the heading, in the order of soorten.
    breedtes.fill(0);
    const std::array<int32_t, 6> soorten = {15, 1, 2, 4, 5, 19};
    std::copy(soorten.begin(), soorten.end(), volgorde.begin());
    int32_t positie = int32_t(soorten.size());
    // Puts the other 15 kinds behind the chosen six, in positions 6 to 20, so that each of the 21
    // kinds occurs exactly once in the order.
    for (int32_t soort = 0; soort < 21; ++soort)
        if (std::find(soorten.begin(), soorten.end(), soort) == soorten.end())
            volgorde[std::size_t(positie++)] = soort;
    for (const int32_t soort : soorten)
        breedtes[std::size_t(soort)] = 50;

    QList<int32_t> ids;
    for (uint32_t id = 1; id <= import.db->aantalPersonen(); ++id)
        ids.append(int32_t(id));
    const QString pad = omgeving.bestand(u"555.html"_s);
    Nsrapporthelper::PersonsListHtml(*import.db, ids, false, pad);
    // Done before the checks, because a failing ASSERT leaves the test at once and would skip it.
    Nsprogrammasettings::DefaultPersonsListColumns();
    const QString body = romp(lees(pad));
    const QStringList regels = body.split(u"\r\n"_s);
    // The title, the heading, three persons and the end of the table.
    ASSERT_EQ(regels.size(), 6) << body.toStdString();
    EXPECT_EQ(regels[0], u"<p><b>Personenlijst 555SAMPLE</b></p>"_s);
    EXPECT_EQ(regels[1], u"<table><tr><td><i>Intern#</i></td><td><i>Achternaam</i></td><td><i>Voornaam</i></td>"
                         u"<td><i>*Geboren/~gedoopt</i></td><td><i>*Plaats geboren/~gedoopt</i></td>"
                         u"<td><i>Ouders</i></td></tr>"_s);
    EXPECT_EQ(regels[2], u"<tr><td>1</td><td>Williams</td><td>Robert Eugene</td><td><nobr>*02-10-1822</nobr></td>"
                         u"<td>*Weston, Madison, Connecticut, United States of America</td><td></td></tr>"_s);
    EXPECT_EQ(regels[3], u"<tr><td>2</td><td>Wilson</td><td>Mary Ann</td><td><nobr>*&lt;1828</nobr></td>"
                         u"<td>*Connecticut, United States of America</td><td></td></tr>"_s);
    // Joe's parents: both biological ones, then Robert again as adoptive father. (Mary
    // Ann, never given a death, has her age today in her name, which is not compared.)
    EXPECT_TRUE(regels[4].startsWith(u"<tr><td>3</td><td>Williams</td><td>Joe</td><td><nobr>*11-06-1861</nobr></td>"
                                     u"<td>*Idaho Falls, Bonneville, Idaho, United States of America</td>"
                                     u"<td>Robert Eugene Williams, 82, 1822-1905 (x1859, 2k) <br>Mary Ann Wilson, "_s))
        << regels[4].toStdString();
    // Checked from the end, so that the changing age in the middle is passed over. The years
    // differ by 83, yet the age is 82, as for someone who dies before his birthday in that year.
    EXPECT_TRUE(regels[4].endsWith(u"<br>[A] Robert Eugene Williams, 82, 1822-1905 (x1859, 2k) </td></tr>"_s));
    EXPECT_EQ(regels[5], u"</table>"_s);
}

} // namespace
