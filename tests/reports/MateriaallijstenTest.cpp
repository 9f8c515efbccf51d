/*
 * Checks the HTML lists of linked and unlinked material by writing each to a file and comparing
 * its body with the exact expected markup. The fixture opens a test database and fills a material
 * folder with files of known size, so the size and existence cells rest on real files. Column
 * layout lives in shared program settings, which the fixture resets before and after a test. A
 * test builds its input, changes widths where needed, calls the report and reads the file back.
 */
#include "reports/Nsrapporthelper.h"
#include "database/DatabaseTesthulp.h"
#include "reports/RapportTesthulp.h"
#include "settings/Lijstindelingen.h"
#include "settings/Nseigenschappen.h"
#include "store/ClsMateriaalRecord.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Databasetest;
using namespace Rapporttest;
using namespace Qt::StringLiterals;

namespace {

class MateriaallijstenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = boom.maakEnOpen();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can
        // dereference db without a check.
        ASSERT_TRUE(db);
        db->naam = u"Boom"_s;
        Nseigenschappen::MaterialFolder = omgeving.bestand(u"materiaal/"_s);
        maakBestand(u"foto/2020/a.JPG"_s, 1);
        // The sizes sit around a kilobyte boundary: 1 and 1024 bytes are both expected as 1 kB and
        // 1025 bytes as 2, so a started kilobyte counts in full.
        maakBestand(u"kilo.txt"_s, 1024);
        maakBestand(u"meer <b>.png"_s, 1025);
        Nsprogrammasettings::DefaultMaterialListColumns();
        Nsprogrammasettings::DefaultUnlinkedMaterialListColumns();
    }
    void TearDown() override
    {
        // Both tests overwrite the width arrays, which outlive the fixture; without this reset a
        // later test in the same process would start with those widths.
        Nsprogrammasettings::DefaultMaterialListColumns();
        Nsprogrammasettings::DefaultUnlinkedMaterialListColumns();
    }

    void maakBestand(const QString& naam, int grootte)
    {
        // No separator is added, so MaterialFolder has to end in a slash.
        const QString pad = Nseigenschappen::MaterialFolder + naam;
        // QFile creates no directories, so foto/2020 must exist before the open.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(pad).path()));
        QFile bestand(pad);
        ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
        bestand.write(QByteArray(grootte, 'x'));
    }

    ClsMateriaalRecord materiaal(const QString& naam, const QString& omschrijving)
    {
        ClsMateriaalRecord m;
        m.Id = m.PadId = db->materiaalteksten.tekstId(naam, true);
        m.OmschrijvingId = db->materiaalteksten.tekstId(omschrijving, true);
        m.Publiek = 1;
        return m;
    }

    Rapportomgeving omgeving;
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
};

TEST_F(MateriaallijstenTest, MaterialListHtmlWritesTheDefaultColumnsWithSizesExistenceAndEscapedTexts)
{
    const ClsMateriaalRecord a = materiaal(u"foto\\2020\\a.JPG"_s, u"Doop & feest"_s);
    const ClsMateriaalRecord ontbreekt = materiaal(u"weg.pdf"_s, QString());
    const ClsMateriaalRecord meer = materiaal(u"meer <b>.png"_s, u"x"_s);
    const ClsMateriaalRecord kilo = materiaal(u"kilo.txt"_s, u"y"_s);
    const QString pad = omgeving.bestand(u"materiaal.html"_s);
    // weg.pdf was never created, hence "-" and size 0. The stored name of a.JPG has backslashes
    // while its file was made with forward slashes, and the row still expects it to be found. Its
    // type cell is lower case, but the name keeps its own case.
    Nsrapporthelper::MaterialListHtml(*db, {a, ontbreekt, meer, kilo}, false, pad);
    const auto rij = [](const QStringList& cellen) {
        return u"<tr><td>"_s + cellen.join(u"</td><td>"_s) + u"</td></tr>\r\n"_s;
    };
    // Default order 3, 4, 2, 1, 5, 6, 0 (hidden), 7, 8.
    EXPECT_EQ(romp(lees(pad)),
              u"<p><b>Materiaallijst Boom</b></p>\r\n<table><tr>\r\n<td><i>Naam</i></td><td><i>Omschrijving</i></td>"
              u"<td><i>Pad</i></td><td><i>Type</i></td><td><i>Publiek</i></td><td><i>Bestaand</i></td>"
              u"<td><i>Koppelingen</i></td><td><i>Grootte (kB)</i></td></tr>\r\n"_s +
                  rij({u"a.JPG"_s, u"Doop &amp; feest"_s, u"foto\\2020\\"_s, u".jpg"_s, u"✓"_s, u"✓"_s, u"0"_s, u"1"_s}) +
                  rij({u"weg.pdf"_s, u""_s, u""_s, u".pdf"_s, u"✓"_s, u"-"_s, u"0"_s, u"0"_s}) +
                  rij({u"meer &lt;b&gt;.png"_s, u"x"_s, u""_s, u".png"_s, u"✓"_s, u"✓"_s, u"0"_s, u"2"_s}) +
                  rij({u"kilo.txt"_s, u"y"_s, u""_s, u".txt"_s, u"✓"_s, u"✓"_s, u"0"_s, u"1"_s}) + u"</table>"_s);

    // With every column hidden only the row markup is left.
    Nsprogrammasettings::MaterialListColumnVWidth.fill(0);
    Nsrapporthelper::MaterialListHtml(*db, {a}, false, pad);
    EXPECT_EQ(romp(lees(pad)), u"<p><b>Materiaallijst Boom</b></p>\r\n<table><tr>\r\n</tr>\r\n<tr></tr>\r\n</table>"_s);
}

TEST_F(MateriaallijstenTest, UnlinkedMaterialHtmlSplitsTheStoredNameAndMeasuresTheFile)
{
    const QString pad = omgeving.bestand(u"ongekoppeld.html"_s);
    Nsprogrammasettings::UnlinkedListColumnVWidth.fill(60);
    // The name weg has no folder, no extension and no file, which gives an empty path, an empty
    // type and size 0.
    Nsrapporthelper::UnlinkedMaterialHtml(*db, {u"foto\\2020\\a.JPG"_s, u"meer <b>.png"_s, u"weg"_s}, false, pad);
    EXPECT_EQ(romp(lees(pad)),
              u"<p><b>Lijst van niet-gekoppeld materiaal Boom</b></p>\r\n<table><tr><td><i>Pad</i></td>"
              u"<td><i>Naam</i></td><td><i>Type</i></td><td><i>Grootte (kB)</i></td></tr>\r\n"
              u"<tr><td>foto\\2020\\</td><td>a.JPG</td><td>.jpg</td><td>1</td></tr>\r\n"
              u"<tr><td></td><td>meer &lt;b&gt;.png</td><td>.png</td><td>2</td></tr>\r\n"
              u"<tr><td></td><td>weg</td><td></td><td>0</td></tr>\r\n</table>"_s)
        << romp(lees(pad)).toStdString();
}

} // namespace
