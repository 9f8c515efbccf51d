// The second pass gives the lines and texts of the records it has read back to the system
// as it goes. A file large enough for that must give the tree that the same records give
// when a line of another kind stands between every two of them, so that no run of records
// read in a row fills a page and nothing is given back.

#include "GedcomRondgangTesthulp.h"
#include "gedcom/ClsGedcomSchrijver.h"
#include "gedcom/GedcomImportTesthulp.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;
using gedcomimporttest::Import;

namespace {

using Record = std::vector<QByteArray>;

// Records that later records read again, or ask the kind of, after many records read in a
// row behind them; and at the end the persons that do so.
std::vector<Record> Records()
{
    std::vector<Record> r;
    r.push_back({"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8"});
    // Named by a note pointer at the end: its lines are read then.
    r.push_back({"0 @I1@ INDI", "1 NAME Anna /Vroeg/", "1 NOTE Notitie van Anna", "2 CONC  met vervolg", "1 SEX F",
                 "1 CHAN", "2 DATE 1 JAN 2000"});
    r.push_back({"0 @F0@ FAM", "1 HUSB @I2@", "1 CHAN", "2 DATE 1 JAN 2000"});
    // Not the first of the families read in a row: the child at the end asks its kind.
    r.push_back({"0 @F1@ FAM", "1 HUSB @I2@", "1 WIFE @I1@", "1 MARR", "2 DATE 3 MAY 1920", "1 CHAN",
                 "2 DATE 1 JAN 2000"});
    // A person inside a family: read with the persons, long after the families.
    r.push_back({"0 @F2@ FAM", "1 WIFE @I1@", "1 @I9@ INDI", "2 NAME Genest /Persoon/", "2 SEX M"});
    for (int i = 0; i < 400; ++i)
        r.push_back({"0 @F" + QByteArray::number(100 + i) + "@ FAM", "1 HUSB @I" + QByteArray::number(100 + 2 * i) + "@",
                     "1 WIFE @I" + QByteArray::number(101 + 2 * i) + "@", "1 CHAN", "2 DATE 1 JAN 2000"});
    r.push_back({"0 @I2@ INDI", "1 NAME Bram /Vroeg/", "1 SEX M", "1 FAMS @F1@", "1 CHAN", "2 DATE 1 JAN 2000"});
    // Far more than a megabyte of lines read in a row.
    for (int i = 0; i < 7000; ++i) {
        const QByteArray n = QByteArray::number(100 + i);
        r.push_back({"0 @I" + n + "@ INDI", "1 NAME Persoon" + n + " /Rij/", "1 SEX " + QByteArray(i % 2 ? "F" : "M"),
                     "1 BIRT", "2 DATE " + QByteArray::number(1 + i % 28) + " JUN " + QByteArray::number(1800 + i % 150),
                     "2 PLAC Plaats" + QByteArray::number(i % 50), "1 CHAN", "2 DATE 1 JAN 2000"});
        // Named by an association at the end; in the middle of the run.
        if (i == 3000)
            r.push_back({"0 @I4@ INDI", "1 NAME Getuige /Midden/", "1 SEX M", "1 CHAN", "2 DATE 1 JAN 2000"});
    }
    r.push_back({"0 @I50@ INDI", "1 NAME Bert /Laat/", "1 SEX M", "1 NOTE @I1@", "1 FAMC @F1@", "1 ASSO @I4@",
                 "2 RELA Getuige", "1 SOUR @S1@", "2 PAGE blad 7", "1 CHAN", "2 DATE 1 JAN 2000"});
    r.push_back({"0 @S1@ SOUR", "1 TITL Doopboek", "1 NOTE Bron met notitie"});
    r.push_back({"0 TRLR"});
    return r;
}

QByteArray Bestand(const std::vector<Record>& records, bool scheiding)
{
    QByteArray uit;
    for (const Record& record : records) {
        if (scheiding && !uit.isEmpty() && record.front() != "0 TRLR")
            uit += "0 _SCHEIDING\r\n";
        for (const QByteArray& regel : record)
            uit += regel + "\r\n";
    }
    return uit;
}

// The export without its header, which holds the time of the export.
QByteArray ZonderKop(const QByteArray& ged)
{
    const qsizetype eersteRecord = ged.indexOf("\r\n0 @");
    return eersteRecord < 0 ? ged : ged.mid(eersteRecord);
}

} // namespace

TEST(ClsGedcomTeruggave, RecordsReadAgainAfterALongRunReadAsInAFileWhereNothingIsGivenBack)
{
    const std::vector<Record> records = Records();
    Import groot(Bestand(records, false));
    Import gescheiden(Bestand(records, true));
    ASSERT_TRUE(groot.db && gescheiden.db);
    ASSERT_FALSE(groot.cancelled);
    ASSERT_FALSE(gescheiden.cancelled);
    EXPECT_EQ(groot.db->personen.aantal(), gescheiden.db->personen.aantal());

    for (const int versie : {int(ClsGedcomSchrijver::Gedcom551), int(ClsGedcomSchrijver::Gedcom70)}) {
        const QByteArray a = ZonderKop(gedcomrondgang::Exporteer(*groot.db, versie, groot.boom.map()));
        const QByteArray b = ZonderKop(gedcomrondgang::Exporteer(*gescheiden.db, versie, gescheiden.boom.map()));
        ASSERT_FALSE(a.isEmpty());
        EXPECT_TRUE(a == b) << "version " << versie;
        EXPECT_TRUE(a.contains("Genest")) << "version " << versie;
    }
    // The late person read the early one's note through its pointer.
    int metNotitie = 0;
    for (const ClsPersoonRecord& p : groot.db->personen.records())
        metNotitie += groot.db->notities.geefTekst(uint32_t(p.NotitieIdPersoon)).contains(u"Notitie van Anna met vervolg"_s);
    EXPECT_EQ(metNotitie, 2);
}
