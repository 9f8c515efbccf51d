// The second pass gives the lines and texts of the records it has read back to the system
// as it goes. A file large enough for that must give the tree that the same records give
// when a line of another kind stands between every two of them, so that no run of records
// read in a row fills a page and nothing is given back.

#include "GedcomRondgangTesthulp.h"
#include "gedcom/ClsGedcomSchrijver.h"
#include "gedcom/ClsGedcomTeruggave.h"
#include "gedcom/GedcomImportTesthulp.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;
using gedcomimporttest::Import;

namespace {

using Record = std::vector<QByteArray>;

// Families that later records read again, or ask the kind of, amid runs of families read in
// a row (given back when the families are done); and at the end the persons that do so.
std::vector<Record> Records(int perRij)
{
    std::vector<Record> r;
    r.push_back({"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8"});
    int gezin = 100;
    // Many pages of lines and texts.
    const auto rij = [&] {
        for (int i = 0; i < perRij; ++i, ++gezin) {
            const QByteArray n = QByteArray::number(gezin);
            r.push_back({"0 @F" + n + "@ FAM", "1 HUSB @I" + n + "@", "1 MARR", "2 PLAC Plaats" + QByteArray::number(i % 50),
                         "1 CHAN", "2 DATE 1 JAN 2000"});
        }
    };
    rij();
    // The child at the end asks its kind (an adoption).
    r.push_back({"0 @F1@ FAM", "1 HUSB @I2@", "1 WIFE @I1@", "1 CHIL @I50@", "1 MARR", "2 DATE 3 MAY 1920",
                 "1 CHAN", "2 DATE 1 JAN 2000"});
    rij();
    // Named by a note pointer at the end: its lines are read then.
    r.push_back({"0 @F2@ FAM", "1 WIFE @I1@", "1 NOTE Notitie van het gezin", "2 CONC  met vervolg", "1 CHAN",
                 "2 DATE 1 JAN 2000"});
    rij();
    // A person inside a family: read with the persons, after the families.
    r.push_back({"0 @F3@ FAM", "1 WIFE @I1@", "1 @I9@ INDI", "2 NAME Genest /Persoon/", "2 SEX M", "2 CHAN",
                 "3 DATE 1 JAN 2000"});
    rij();
    r.push_back({"0 @I1@ INDI", "1 NAME Anna /Vroeg/", "1 SEX F", "1 FAMS @F1@", "1 CHAN", "2 DATE 1 JAN 2000"});
    r.push_back({"0 @I2@ INDI", "1 NAME Bram /Vroeg/", "1 SEX M", "1 FAMS @F1@", "1 CHAN", "2 DATE 1 JAN 2000"});
    for (int n = 100; n < gezin; ++n)
        r.push_back({"0 @I" + QByteArray::number(n) + "@ INDI", "1 NAME Persoon" + QByteArray::number(n) + " /Rij/",
                     "1 SEX M", "1 CHAN", "2 DATE 1 JAN 2000"});
    // The family of the association (a role at its wedding) lies amid a run.
    r.push_back({"0 @I50@ INDI", "1 NAME Bert /Laat/", "1 SEX M", "1 NOTE @F2@", "1 FAMC @F1@", "2 PEDI adopted",
                 "1 ASSO @F220@", "2 RELA civil", "1 SOUR @S1@", "2 PAGE blad 7", "1 CHAN", "2 DATE 1 JAN 2000"});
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

// The export without its header and its times (of the export, of the import's stamps: the
// file has no times of its own).
QByteArray ZonderTijden(const QByteArray& ged)
{
    QByteArray uit;
    for (const QByteArray& regel : ged.mid(ged.indexOf("\r\n0 @")).split('\n'))
        if (!regel.mid(regel.indexOf(' ') + 1).startsWith("TIME "))
            uit += regel + '\n';
    return uit;
}

// The tree of the records with runs of perRij families against the one of the same file
// with a line between every two records, both imported in the mode given; the first's
// records are found in stretches of stukregels lines.
void VergelijkMetGescheiden(int perRij, Tabelmodus modus = Directmodus, size_t stukregels = ClsGedcomTeruggave::Stukregels)
{
    const std::vector<Record> records = Records(perRij);
    gedcomimporttest::Opties opties;
    opties.modus = modus;
    Import groot(Bestand(records, false), opties, [stukregels](ClsGedcom& import) { import.SetTeruggavestuk(stukregels); });
    Import gescheiden(Bestand(records, true), opties);
    ASSERT_TRUE(groot.db && gescheiden.db);
    ASSERT_FALSE(groot.cancelled);
    ASSERT_FALSE(gescheiden.cancelled);
    EXPECT_EQ(groot.db->personen.aantal(), gescheiden.db->personen.aantal());

    for (const int versie : {int(ClsGedcomSchrijver::Gedcom551), int(ClsGedcomSchrijver::Gedcom70)}) {
        const QByteArray a = ZonderTijden(gedcomrondgang::Exporteer(*groot.db, versie, groot.boom.map()));
        const QByteArray b = ZonderTijden(gedcomrondgang::Exporteer(*gescheiden.db, versie, gescheiden.boom.map()));
        ASSERT_FALSE(a.isEmpty());
        const QList<QByteArray> regelsA = a.split('\n');
        const QList<QByteArray> regelsB = b.split('\n');
        qsizetype eerste = 0;
        while (eerste < regelsA.size() && eerste < regelsB.size() && regelsA[eerste] == regelsB[eerste])
            ++eerste;
        EXPECT_TRUE(a == b) << "version " << versie << ", line " << eerste << ": "
                            << regelsA.value(eerste).toStdString() << " | " << regelsB.value(eerste).toStdString();
        EXPECT_TRUE(a.contains("Genest")) << "version " << versie;
    }
    // The late person read the family's note through its pointer.
    int metNotitie = 0;
    for (const ClsPersoonRecord& p : groot.db->personen.records())
        metNotitie += groot.db->notities.geefTekst(uint32_t(p.NotitieIdPersoon)).contains(u"Notitie van het gezin met vervolg"_s);
    EXPECT_EQ(metNotitie, 1);
}

} // namespace

TEST(ClsGedcomTeruggave, RecordsReadAgainAfterALongRunReadAsInAFileWhereNothingIsGivenBack)
{
    VergelijkMetGescheiden(80);
}

// The lines are walked in stretches side by side, and a record that a stretch's records
// name, or one inside another, stays all the same: a file of some thousands of lines in
// stretches of a few hundred, their bounds at other records each time. Imported in memory,
// as the program imports.
TEST(ClsGedcomTeruggave, ALargeFileWalkedInStretchesGivesTheSameTree)
{
    for (const size_t stukregels : {size_t(250), size_t(377), size_t(1000)}) {
        SCOPED_TRACE(stukregels);
        VergelijkMetGescheiden(80, Geheugenmodus, stukregels);
    }
}
