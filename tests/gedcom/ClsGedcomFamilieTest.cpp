// The events of a family record through the import: a family with more marriages than its
// relation has room for keeps every one, associations the tree has no link for are counted,
// and the family's own media go out as the family's OBJE lines.

#include "GedcomImportTesthulp.h"
#include "GedcomRondgangTesthulp.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The given lines land inside the F1 record because FAM is the last record before the trailer.
// They therefore start at level 1, with their own sub-lines from level 2. Jan (I1) is the husband
// and Anna (I2) the wife; Piet (I3) is a person outside the family unless the given lines name
// him.
QByteArray Gezin(std::initializer_list<const char*> familieregels)
{
    QByteArray b = gedcomimporttest::Ged({"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8", "0 @I1@ INDI",
                                          "1 NAME Jan /Smit/", "1 SEX M", "0 @I2@ INDI", "1 NAME Anna /Bos/",
                                          "1 SEX F", "0 @I3@ INDI", "1 NAME Piet /Smit/", "0 @F1@ FAM",
                                          "1 HUSB @I1@", "1 WIFE @I2@"});
    b += gedcomimporttest::Ged(familieregels);
    return b + gedcomimporttest::Ged({"0 TRLR"});
}

// Numbers are written without leading zeros, so 5 MAY 1900 reads "5-5-1900" in the expected texts.
std::string Datum(ClsDatum d)
{
    return std::to_string(d.dag()) + '-' + std::to_string(d.maand()) + '-' + std::to_string(d.jaar());
}

// The facts of a person as "category: from date, place, note".
std::vector<std::string> Feiten(ClsDatabase& db, uint32_t persoon)
{
    // The facts stay in the order in which the store returns them, so comparing with an expected
    // list checks that order too. The value id is looked up among the categories whatever the kind
    // of fact, which fits the marriage facts tested here.
    std::vector<std::string> uit;
    for (const ClsFeitRecord& f : db.feitenVanPersoon(persoon, 1, -1, false))
        uit.push_back(db.categorieen.geefTekst(f.WaardeId).toStdString() + ": " + Datum(f.DatumBegin) + ", "
                      + db.plaatsen.geefTekst(f.PlaatsId).toStdString() + ", "
                      + db.notities.geefTekst(f.NotitieId).toStdString());
    return uit;
}

} // namespace

TEST(ClsGedcomFamilie, ASecondMarriageOfAFamilyBecomesAFactOfEachPartnerWithALogLine)
{
    // Four marriages, two plain and two religious. Each kind has its own date field in the
    // relation, so the religious one of 6 May 1900 still fits although it comes third. The ones of
    // 7 and 8 June 1910 are left over. The last has no PLAC, which shows as an empty place between
    // two commas in the expected text.
    gedcomimporttest::Import import(Gezin({"1 MARR", "2 DATE 5 MAY 1900", "2 PLAC Sneek", "1 MARR", "2 DATE 7 JUN 1910",
                                           "2 PLAC Leeuwarden", "1 MARR", "2 TYPE religious", "2 DATE 6 MAY 1900",
                                           "2 PLAC Sneek", "1 MARR", "2 TYPE religious", "2 DATE 8 JUN 1910"}));
    ASSERT_TRUE(import.db);
    ClsDatabase& db = *import.db;
    const std::vector<ClsRelatieRecord> relaties = db.relatieStore.leesAlle();
    // Stops the test when the count differs, because relaties[0] is read below.
    ASSERT_EQ(relaties.size(), 1u);
    // The first of each kind stays in the relation.
    EXPECT_EQ(Datum(relaties[0].DatumAanvangRelatie), "5-5-1900");
    EXPECT_EQ(db.plaatsen.geefTekst(relaties[0].PlaatsIdAanvangRelatie), u"Sneek"_s);
    EXPECT_EQ(Datum(relaties[0].DatumKerkelijkHuwelijkOfSamenlevingscontract), "6-5-1900");
    // The later ones are facts of both partners, with date and place.
    const std::vector<std::string> verwacht = {"Huwelijk: 7-6-1910, Leeuwarden, ",
                                               "Kerkelijk huwelijk: 8-6-1910, , Soort: religious"};
    EXPECT_EQ(Feiten(db, 1), verwacht);
    // Both partners get the same two facts, four in all, while the log line counts marriages and
    // says 2.
    EXPECT_EQ(Feiten(db, 2), verwacht);
    // Information, not an error: the marriages are all kept.
    EXPECT_TRUE(
        import.log.contains(u"0|19 Volgend huwelijk (MARR) van een familie als feit bij de partners opgeslagen (2 keer)"_s))
        << import.log.join(u"\n"_s).toStdString();
    EXPECT_TRUE(import.Fouten().isEmpty()) << import.Fouten().join(u"\n"_s).toStdString();
}

TEST(ClsGedcomFamilie, AssociationsWithoutALinkAreCountedAndKeptInTheNoteWhenAsked)
{
    // The count in the log must be 2 with the option on and off: keeping the text in the note does
    // not take an association out of the count.
    for (const bool inNotitie : {false, true}) {
        SCOPED_TRACE(inNotitie);
        gedcomimporttest::Opties opties;
        opties.unknownToNote = inNotitie;
        const QByteArray bestand = gedcomimporttest::Ged(
            {"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 ASSO @I2@",
             "2 RELA Godfather", "1 ASSO @I2@", "2 RELA friend", "1 ASSO @I2@", "2 RELA burial", "0 @I2@ INDI",
             "1 NAME Anna /Bos/", "0 TRLR"});
        gedcomimporttest::Import import(bestand, opties);
        ASSERT_TRUE(import.db);
        // Three ASSO lines go in and two are counted. The one with "burial" is neither in this
        // count nor in the expected note.
        EXPECT_TRUE(import.Fout(u"7 Associatie (ASSO) zonder koppeling in de stamboom (2 keer)"_s))
            << import.log.join(u"\n"_s).toStdString();
        const ClsPersoonRecord p = *import.db->zoekPersoonRecord(1);
        // The role appears in lower case in the note, "Godfather" as "godfather", and the two
        // lines are joined by a CRLF. With the option off the note must be empty; QString() equals
        // any empty text.
        EXPECT_EQ(import.db->notities.geefTekst(uint32_t(p.NotitieIdPersoon)),
                  inNotitie ? u"Associatie met persoon 2: godfather\r\nAssociatie met persoon 2: friend"_s : QString());
    }
}

TEST(ClsGedcomFamilie, TheMediaOfAMarriageGoOutAsObjeOfTheFamilyRecord)
{
    // One picture hangs below the marriage at level 2, the other directly below the family at
    // level 1. Both must come out at the level of the family.
    gedcomimporttest::Import import(Gezin({"1 MARR", "2 DATE 5 MAY 1900", "2 OBJE", "3 FILE trouwfoto.jpg",
                                           "1 OBJE", "2 FILE gezin.jpg"}));
    ASSERT_TRUE(import.db);
    for (const int versie : {ClsGedcomSchrijver::Gedcom551, ClsGedcomSchrijver::Gedcom70}) {
        SCOPED_TRACE(versie);
        QTemporaryDir map;
        const QString export_ = QString::fromUtf8(gedcomrondgang::Exporteer(*import.db, versie, map.path()));
        // Cuts out the family record: the text after the first " FAM" line, up to the next line
        // that starts with level 0. The FAM line itself and its line break are not part of the
        // result.
        const QString familie = export_.section(u" FAM\r\n"_s, 1).section(u"\r\n0 "_s, 0, 0);
        EXPECT_FALSE(familie.contains(u"_OBJE"_s)) << familie.toStdString();
        // The search text holds the line break and the level, so an OBJE written below MARR as "2
        // OBJE" would not count. An OBJE on the very first line of the cut text would not count
        // either, as no line break precedes it there.
        EXPECT_EQ(familie.count(u"\r\n1 OBJE"_s), 2) << familie.toStdString();
        // 5.5.1 writes them in the family, 7.0 as pointers to media records.
        const QString media = versie == ClsGedcomSchrijver::Gedcom551 ? familie : export_;
        EXPECT_TRUE(media.contains(u"trouwfoto.jpg"_s)) << export_.toStdString();
        EXPECT_TRUE(media.contains(u"gezin.jpg"_s)) << export_.toStdString();
    }
}
