// A GEDCOM file that breaks off (a copy or download that stopped) imports what it holds, and
// the import says that the file ends early and on which line; a whole file says nothing of it.

#include "gedcom/GedcomImportTesthulp.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray Voorbeeld()
{
    QFile f(qEnvironmentVariable("KESTRUM_TESTDATA") + u"/gedcom/555SAMPLE.GED"_s);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file's lines as an editor counts them.
int Regels(const QByteArray& tekst)
{
    return int(tekst.count('\n')) + (tekst.endsWith('\n') ? 0 : 1);
}

TEST(GedcomIngekort, AFileWithoutItsTrailerOrCutInsideARecordIsSaidToEndEarlyAtItsLastLine)
{
    const QByteArray heel = Voorbeeld();
    ASSERT_TRUE(heel.endsWith("0 TRLR\r\n"));
    const qsizetype inMaria = heel.indexOf("1 NAME Mary") + 9;   // "1 NAME Ma", inside the second person
    ASSERT_GT(inMaria, 9);
    struct Geval {
        const char* naam;
        QByteArray tekst;
        bool ingekort;
        uint32_t personen;
    };
    const Geval gevallen[] = {
        {"whole", heel, false, 3},
        {"without its TRLR line", heel.chopped(8), true, 3},
        {"cut inside a record", heel.left(inMaria), true, 2},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        gedcomimporttest::Import import(geval.tekst);
        ASSERT_TRUE(import.db);
        // What the file holds is imported; keeping it is the caller's choice.
        EXPECT_FALSE(import.cancelled);
        EXPECT_EQ(import.db->aantalPersonen(), geval.personen);
        const QString melding = u"Het bestand lijkt ingekort: het eindigt op regel "_s
            + QString::number(Regels(geval.tekst)) + u" zonder 0 TRLR"_s;
        EXPECT_EQ(import.Fout(melding), geval.ingekort) << import.log.join(u'\n').toStdString();
        EXPECT_EQ(import.log.filter(u"ingekort"_s).size(), geval.ingekort ? 1 : 0);
        EXPECT_EQ(ClsGedcom::IngekortMelding(Regels(geval.tekst)), melding);
    }
}

} // namespace
