// The shared sub-structures of an import (notes, sources, addresses, media links), the
// header (program, version, submitter) and the log of unsupported lines: GEDCOM fragments
// imported into a fresh tree, the resulting records checked field by field.

#include "gedcom/GedcomImportTesthulp.h"
#include "settings/Nsinstellingen.h"
#include "util/Nskestrum.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using gedcomimporttest::Import;
using gedcomimporttest::Opties;

const QString Kop = u"0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n"_s;

// The lines as a file after a plain header.
QByteArray Bestand(const QStringList& regels, const QString& kop = Kop)
{
    // The header must end in its own line break, since nothing is put between it and the first
    // line; the same holds for a header passed by a test.
    return (kop + regels.join(u"\r\n"_s) + u"\r\n0 TRLR\r\n"_s).toUtf8();
}

// Needs an import whose database exists, so callers assert import.db first.
QString NotitieVan(Import& import, uint32_t persoon)
{
    // An absent person falls back to a default record instead of dereferencing an empty optional.
    // An empty note therefore doesn't prove that the person exists, which is why some tests check
    // that separately.
    const ClsPersoonRecord p = import.db->zoekPersoonRecord(persoon).value_or(ClsPersoonRecord());
    return import.db->notities.geefTekst(uint32_t(p.NotitieIdPersoon));
}

int Aantal(const QStringList& log, const QString& deel)
{
    // Counts log lines, not occurrences: a line that holds the text twice adds one. The comparison
    // is case-sensitive.
    return int(std::count_if(log.begin(), log.end(), [&](const QString& r) { return r.contains(deel); }));
}

// ---- Notes

struct Notitiegeval {
    const char* naam;
    QStringList regels;
    // The exact text expected, line breaks included; an empty string means that no note text may
    // be left.
    QString notitie;
};

TEST(ClsGedcomSubrecords, NotitiesInlineEnAlsVerwijzing)
{
    // CONT starts a new line, while CONC and nested NOTE or TEXT lines are glued on without a
    // separator: "Eerste", CONT "tweede", then a, b and c give "Eerste\r\ntweedeabc", and the DATE
    // drops out. Pointers look ahead to records further down and ignore case, as @n1@ finds @N1@.
    // Two separate NOTE lines get a line break between them, but a pointer that yields nothing
    // leaves no stray break before "rest".
    const std::vector<Notitiegeval> gevallen = {
        {"vervolg en onderregels",
         {u"0 @I1@ INDI"_s, u"1 NOTE Eerste"_s, u"2 CONT tweede"_s, u"2 NOTE a"_s, u"3 TEXT b"_s, u"2 DATE 1900"_s,
          u"2 NOTE c"_s},
         u"Eerste\r\ntweedeabc"_s},
        {"verwijzing",
         {u"0 @I1@ INDI"_s, u"1 NOTE @n1@"_s, u"0 @N1@ NOTE Tekst"_s, u"1 CONT meer"_s, u"1 CONC nog"_s},
         u"Tekst\r\nmeernog"_s},
        {"verwijzing gevolgd door eigen tekst",
         {u"0 @I1@ INDI"_s, u"1 NOTE @N1@"_s, u"1 NOTE eigen"_s, u"0 @N1@ NOTE Gedeeld"_s},
         u"Gedeeld\r\neigen"_s},
        {"kring van verwijzingen", {u"0 @I1@ INDI"_s, u"1 NOTE @N1@"_s, u"0 @N1@ NOTE @N2@"_s, u"0 @N2@ NOTE @N1@"_s},
         QString()},
        {"verwijzing naar zichzelf", {u"0 @I1@ INDI"_s, u"1 NOTE @N1@"_s, u"0 @N1@ NOTE @N1@"_s}, QString()},
        {"verwijzing naar niets", {u"0 @I1@ INDI"_s, u"1 NOTE @N9@"_s, u"1 NOTE @N9@"_s, u"1 NOTE rest"_s},
         u"rest"_s},
    };
    for (const Notitiegeval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        Import import(Bestand(geval.regels));
        // A failed ASSERT leaves the whole test function, so the remaining cases are not run; the
        // EXPECT lines below let them go on.
        ASSERT_TRUE(import.db);
        EXPECT_FALSE(import.cancelled);
        EXPECT_EQ(NotitieVan(import, 1), geval.notitie);
        // The person is there whatever its note became.
        EXPECT_TRUE(import.db->zoekPersoonRecord(1).has_value());
    }
}

TEST(ClsGedcomSubrecords, LangeKetenVanVerwijzingenWordtAfgebroken)
{
    // Every note and medium points at the next one: far deeper than any file goes.
    QStringList regels = {u"0 @I1@ INDI"_s, u"1 NOTE @N1@"_s, u"1 OBJE @O1@"_s};
    // Deep enough that following the chain by plain recursion would risk exhausting the stack, so
    // the import has to stop by a limit of its own.
    constexpr int Lengte = 20000;
    for (int i = 1; i <= Lengte; ++i) {
        // For i = 1 this gives "0 @N1@ NOTE @N2@", so following one note leads through the whole
        // chain.
        regels.append(u"0 @N%1@ NOTE @N%2@"_s.arg(i).arg(i + 1));
        regels.append(u"0 @O%1@ OBJE @O%2@"_s.arg(i).arg(i + 1));
    }
    // Gives the note chain a real end. Its text would turn up in the person's note if the chain
    // were followed to the last record; the media chain ends in a pointer without a record.
    regels.append(u"0 @N%1@ NOTE einde"_s.arg(Lengte + 1));
    Import import(Bestand(regels));
    ASSERT_TRUE(import.db);
    EXPECT_FALSE(import.cancelled);
    EXPECT_TRUE(import.db->zoekPersoonRecord(1).has_value());
    // Breaking off leaves no text at all, neither "einde" nor a part of the chain.
    EXPECT_EQ(NotitieVan(import, 1), QString());
    // One message for the note chain and one for the media chain, not one for each link.
    EXPECT_EQ(Aantal(import.log, u"Verwijzingen te diep genest op regel "_s), 2);
}

TEST(ClsGedcomSubrecords, VerwijzingNaarNietsWordtEenmaalGemeld)
{
    // Two persons name the same absent note, so a message per use would give two lines for @N9@
    // where one is expected.
    Import import(Bestand({u"0 @I1@ INDI"_s, u"1 NOTE @N9@"_s, u"0 @I2@ INDI"_s, u"1 NOTE @N9@"_s, u"1 OBJE @O9@"_s}));
    ASSERT_TRUE(import.db);
    EXPECT_EQ(Aantal(import.log, u"@N9@"_s), 1);
    EXPECT_EQ(Aantal(import.log, u"@O9@"_s), 1);
    // An absent media record must not leave an empty material behind.
    EXPECT_EQ(import.db->materialen.aantal(), 0u);
}

// ---- Addresses and sources

TEST(ClsGedcomSubrecords, AdresMetRegelsPlaatsLandPostcodeEnBronnen)
{
    // The citation @S1@ and the note it names stand after the person, so the address can be
    // completed only by looking ahead in the file. REPO and the DATE below the first citation are
    // there to show that they stay out of the source text.
    Import import(Bestand({u"0 @I1@ INDI"_s, u"1 ADDR Dorpsstraat 1"_s, u"2 CONT 1234 AB"_s, u"2 ADR1 Achterom"_s,
                           u"2 CITY Joure"_s, u"2 _PLACAS Joure2"_s, u"2 CTRY Nederland"_s,
                           u"2 POST 12345678901234567890"_s, u"2 SOUR Akte 12"_s, u"3 PAGE blz. 3"_s,
                           u"3 NOTE nagekeken"_s, u"3 DATE 1900"_s, u"2 SOUR @S1@"_s, u"2 NOTE bij het adres"_s,
                           u"2 _XY onbekend"_s, u"0 @S1@ SOUR"_s, u"1 TITL Doopboek"_s, u"1 AUTH Kerk"_s,
                           u"1 NOTE @N1@"_s, u"1 REPO @R1@"_s, u"0 @N1@ NOTE deel 2"_s}),
                  Opties{.unknownToNote = true});
    ASSERT_TRUE(import.db);
    ClsDatabase& db = *import.db;
    const std::vector<ClsFeitRecord> feiten = db.feitenVanPersoon(1, 1, -1, false);
    // Must stop the test on failure, because the next line takes the first element.
    ASSERT_EQ(feiten.size(), 1u);
    const ClsFeitRecord& f = feiten[0];
    EXPECT_EQ(f.Soort, ClsFeitRecord::Adres);
    // The continuation of the value is dropped, the address line kept.
    EXPECT_EQ(db.straten.geefTekst(f.WaardeId), u"Dorpsstraat 1\r\nAchterom"_s);
    EXPECT_EQ(db.plaatsen.geefTekst(f.PlaatsId), u"Joure"_s);
    // The sort-as name from _PLACAS is a place text of its own, reached through the link of the
    // place it belongs to.
    EXPECT_EQ(db.plaatsen.geefTekst(db.plaatsen.linkId(f.PlaatsId)), u"Joure2"_s);
    EXPECT_EQ(db.landen.geefTekst(f.LandId), u"Nederland"_s);
    // The file gives twenty digits; the postcode keeps the first fifteen.
    EXPECT_EQ(f.postcodeTekst(), u"123456789012345"_s);
    // Within one citation the parts are joined by spaces: "Akte 12", page and note. The second
    // citation, built from the title, author and note of its record, follows on a new line.
    EXPECT_EQ(db.bronnen.geefTekst(f.BronId), u"Akte 12 blz. 3 nagekeken\r\nDoopboek Kerk deel 2"_s);
    // With unknownToNote the unsupported line goes, tag and value, straight behind the note
    // already there, and ends in a line break of its own.
    EXPECT_EQ(db.notities.geefTekst(f.NotitieId), u"bij het adres_XY onbekend\r\n"_s);
    EXPECT_TRUE(import.Fout(u"19 GEDCOM-tag ADDR::_XY wordt niet ondersteund"_s));
}

TEST(ClsGedcomSubrecords, BronrecordWordtEenmaalOmgezet)
{
    // The source record comes last and is cited four times by three persons, in an address and in
    // a birth, so a conversion that used up or altered the record would show in the later
    // citations.
    Import import(Bestand({u"0 @I1@ INDI"_s, u"1 ADDR a"_s, u"2 SOUR @S1@"_s, u"0 @I2@ INDI"_s, u"1 ADDR b"_s,
                           u"2 SOUR @S1@"_s, u"2 SOUR @S1@"_s, u"0 @I3@ INDI"_s, u"1 BIRT"_s, u"2 SOUR @S1@"_s,
                           u"3 PAGE blz. 4"_s, u"3 DATA"_s, u"4 DATE 1 JAN 2000"_s, u"4 TEXT gezien"_s,
                           u"2 DATE 1 MAY 1900"_s, u"0 @S1@ SOUR Register"_s, u"1 TEXT inhoud"_s}));
    ASSERT_TRUE(import.db);
    ClsDatabase& db = *import.db;
    // Using at() makes a missing fact fail the test with an exception instead of reading past the
    // end.
    const ClsFeitRecord a = db.feitenVanPersoon(1, 1, -1, false).at(0);
    const ClsFeitRecord b = db.feitenVanPersoon(2, 1, -1, false).at(0);
    EXPECT_EQ(db.bronnen.geefTekst(a.BronId), u"Register inhoud"_s);
    // Two citations in one structure are merged into one text.
    EXPECT_EQ(db.bronnen.geefTekst(b.BronId), u"Register inhoud\r\nRegister inhoud"_s);
    // The lines of a citation are the citation's: its page and text join the source, and
    // the date of its data is not the event's date.
    const ClsPersoonRecord c = *db.zoekPersoonRecord(3);
    // The page and the text below DATA are added for this citation alone; the texts of the other
    // two persons stay as they were.
    EXPECT_EQ(db.bronnen.geefTekst(uint32_t(c.BronIdgeboorte)), u"Register inhoud blz. 4 gezien"_s);
    EXPECT_EQ(c.DatumGeboorte, ClsDatum::Maak(1, 5, 1900));
    // The three are the plain text, the doubled one and the one with the page. Intermediate texts
    // made while joining may not be stored.
    EXPECT_EQ(db.bronnen.aantal(), 3u);
}

// ---- Media

struct Koppeling {
    ClsMateriaalJoinRecord join;
    ClsMateriaalRecord materiaal;
    // Both texts come from the same table, but the path id is kept in the material and the
    // description id in the join, so two persons can describe one file differently.
    QString bestand, omschrijving;
};

// Collects the media linked to the person directly, in the order the database returns them; tests
// that index into several results sort them or search by file name.
std::vector<Koppeling> MediaVan(Import& import, uint32_t persoon)
{
    std::vector<Koppeling> uit;
    ClsDatabase& db = *import.db;
    for (const ClsMateriaalJoinRecord& k : db.materiaalKoppelingen(persoon, Joinsoort::Persoon)) {
        const ClsMateriaalRecord m = db.materiaalOpId(k.Id2);
        // Id2 of the join is the material's id; a copy of both records is kept, so the result
        // doesn't depend on later reads.
        uit.push_back({k, m, db.materiaalteksten.geefTekst(m.PadId), db.materiaalteksten.geefTekst(k.OmschrijvingId)});
    }
    return uit;
}

TEST(ClsGedcomSubrecords, MediumVanDePersoon)
{
    // The three blocks vary the order of their lines and the place of FORM, which stands beside
    // FILE in the first two and below it in the third.
    Import import(Bestand({u"0 @I1@ INDI"_s, u"1 OBJE"_s, u"2 FILE foto\\portret.JPG"_s, u"2 FORM JPG"_s,
                           u"2 TITL Portret"_s, u"2 NOTE bij de foto"_s, u"2 _ORDER 7"_s, u"2 _PRIVATE"_s,
                           u"1 OBJE"_s, u"2 NOTE eerst"_s, u"2 TITL Akte"_s, u"2 FILE akte.wmv"_s, u"2 FORM wmv"_s,
                           u"2 _ORDER x"_s, u"1 OBJE"_s, u"2 FILE scan.png"_s, u"3 FORM image/png"_s,
                           u"2 _TITLAS Scan2"_s, u"2 TITL Scan"_s}));
    ASSERT_TRUE(import.db);
    std::vector<Koppeling> media = MediaVan(import, 1);
    ASSERT_EQ(media.size(), 3u);
    // Sorting by path fixes the indexes used below: akte.wmv, foto\portret.JPG, scan.png.
    std::sort(media.begin(), media.end(), [](const Koppeling& a, const Koppeling& b) { return a.bestand < b.bestand; });

    const Koppeling& akte = media[0];
    EXPECT_EQ(akte.bestand, u"akte.wmv"_s);
    EXPECT_EQ(akte.materiaal.Type, ClsMateriaalRecord::Overig);
    // Here the note precedes the title and the two are glued together; in the portrait the title
    // comes first and the note gets a new line.
    EXPECT_EQ(akte.omschrijving, u"eerstAkte"_s);
    // A number that is not one counts as absent: the order of the OBJE line stays.
    EXPECT_EQ(akte.join.Volgorde, 1);
    EXPECT_TRUE(import.Fout(u"Ongeldig getal x op regel 18"_s));

    const Koppeling& portret = media[1];
    EXPECT_EQ(portret.bestand, u"foto\\portret.JPG"_s);
    // A material takes the id of its path text as its own, which ties one path to one material.
    EXPECT_EQ(portret.materiaal.Id, portret.materiaal.PadId);
    EXPECT_EQ(portret.materiaal.Type, ClsMateriaalRecord::Afbeelding);
    EXPECT_EQ(portret.omschrijving, u"Portret\r\nbij de foto"_s);
    // Without _ORDER the number is the position of the OBJE line counted from 0; the 7 replaces
    // the 0 here and doesn't shift the 1 and 2 of the blocks after it.
    EXPECT_EQ(portret.join.Volgorde, 7);
    // _PRIVATE clears the flag on the link as well as on the material; the scan, which lacks the
    // tag, keeps 1 on its link.
    EXPECT_EQ(portret.join.Publiek, 0);
    EXPECT_EQ(portret.materiaal.Publiek, 0);
    EXPECT_EQ(portret.join.MateriaalGebeurtenis, 81);
    EXPECT_EQ(portret.join.GebeurtenisId, 1u);

    const Koppeling& scan = media[2];
    EXPECT_EQ(scan.materiaal.Type, ClsMateriaalRecord::Afbeelding);
    EXPECT_EQ(scan.join.Publiek, 1);
    EXPECT_EQ(scan.join.Volgorde, 2);
    // The sort-as text goes with the description that the block ends with.
    ClsDatabase& db = *import.db;
    EXPECT_EQ(db.materiaalteksten.geefTekst(db.materiaalteksten.linkId(scan.join.OmschrijvingId)), u"Scan2"_s);
}

TEST(ClsGedcomSubrecords, EenBestandIsEenMateriaal)
{
    // Person 1 reaches gedeeld.jpg both through the record @O1@ and through an inline block, and
    // person 2 through the same record with a title of its own.
    Import import(Bestand({u"0 @I1@ INDI"_s, u"1 OBJE @O1@"_s, u"1 OBJE"_s, u"2 FILE gedeeld.jpg"_s, u"0 @I2@ INDI"_s,
                           u"1 OBJE @O1@"_s, u"2 TITL Titel van de koppeling"_s, u"1 OBJE"_s,
                           u"0 @O1@ OBJE"_s, u"1 FILE gedeeld.jpg"_s, u"1 TITL Gedeeld"_s}));
    ASSERT_TRUE(import.db);
    ClsDatabase& db = *import.db;
    EXPECT_EQ(db.materialen.aantal(), 1u);
    // The same file twice for one person: one join.
    EXPECT_EQ(MediaVan(import, 1).size(), 1u);
    ASSERT_EQ(MediaVan(import, 2).size(), 1u);
    // The TITL below the pointer is the title of this link, not of the person (no title
    // fact) nor of the record, which person 1 links under the record's own.
    EXPECT_EQ(MediaVan(import, 2)[0].omschrijving, u"Titel van de koppeling"_s);
    EXPECT_EQ(MediaVan(import, 1)[0].omschrijving, u"Gedeeld"_s);
    EXPECT_TRUE(db.feitenVanPersoon(2, 1, -1, false).empty());
    // An OBJE without a file stores nothing and says so.
    EXPECT_TRUE(import.Fout(u"Materiaalbestand heeft geen ID op regel 12"_s));
}

TEST(ClsGedcomSubrecords, GezinsmediumEnZekerheidVanDeKinderen)
{
    // The family precedes its members in the file, so its links and media concern persons whose
    // records are still to come.
    Import import(Bestand({u"0 @F1@ FAM"_s, u"1 HUSB @I1@"_s, u"1 WIFE @I2@"_s, u"1 CHIL @I3@"_s, u"2 _QUAY 34"_s,
                           u"1 CHIL @I4@"_s, u"2 _QUAYHUSB 2"_s, u"2 _QUAY 0"_s, u"1 MARR"_s, u"2 OBJE"_s,
                           u"3 FILE trouwfoto.jpg"_s, u"3 TITL Bruiloft"_s, u"1 DIV"_s, u"2 _OBJE"_s,
                           u"3 FILE akte.pdf"_s, u"3 _PARTNER @I2@"_s, u"0 @I1@ INDI"_s, u"0 @I2@ INDI"_s,
                           u"0 @I3@ INDI"_s, u"0 @I4@ INDI"_s}));
    ASSERT_TRUE(import.db);
    ClsDatabase& db = *import.db;

    // The certainty of each parent's link to the child.
    const auto zekerheid = [&](uint32_t ouder, uint32_t kind) {
        for (const ClsKoppelingRecord& k : db.koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(ouder)))
            if (k.Persoon2Id == kind)
                return k.Zekerheid;
        // 0 is a valid certainty, so an absent link needs a value outside the range.
        return -1;
    };
    // A _QUAY without a parent's name counts for both parents; the 34 in the file is stored as 1.
    EXPECT_EQ(zekerheid(1, 3), 1);
    EXPECT_EQ(zekerheid(2, 3), 1);
    // The value meant for the husband stands, although the general _QUAY 0 comes after it; the
    // wife gets that 0.
    EXPECT_EQ(zekerheid(1, 4), 2);
    EXPECT_EQ(zekerheid(2, 4), 0);

    const std::vector<Koppeling> man = MediaVan(import, 1);
    const std::vector<Koppeling> vrouw = MediaVan(import, 2);
    ASSERT_EQ(man.size(), 1u);
    ASSERT_EQ(vrouw.size(), 2u);
    // A medium of the wedding is linked to both partners, while _PARTNER below the divorce's
    // medium limits that one to the wife. Hence one link for him and two for her.
    EXPECT_EQ(man[0].bestand, u"trouwfoto.jpg"_s);
    EXPECT_EQ(man[0].omschrijving, u"Bruiloft"_s);
    EXPECT_EQ(man[0].join.MateriaalGebeurtenis, 123);
    EXPECT_NE(man[0].join.GebeurtenisId, 0u);
    const auto akte =
        std::find_if(vrouw.begin(), vrouw.end(), [](const Koppeling& k) { return k.bestand == u"akte.pdf"_s; });
    ASSERT_NE(akte, vrouw.end());
    EXPECT_EQ(akte->join.MateriaalGebeurtenis, 278);
    // Wedding and divorce belong to one relation, so both links carry the same event id and differ
    // in the kind of event.
    EXPECT_EQ(akte->join.GebeurtenisId, man[0].join.GebeurtenisId);
}

// ---- Header

TEST(ClsGedcomSubrecords, KopNoemtProgrammaEnVersie)
{
    Import import(Bestand({u"0 @I1@ INDI"_s},
                          u"0 HEAD\r\n1 SOUR Kroniek\r\n2 VERS 3.1\r\n2 NAME Kroniek\r\n1 GEDC\r\n2 VERS 5.5.1\r\n"
                          u"2 FORM LINEAGE-LINKED\r\n1 CHAR UTF-8\r\n"_s));
    ASSERT_TRUE(import.db);
    EXPECT_TRUE(import.Gelogd(u"GEDCOM gemaakt met Kroniek 3.1"_s));
    EXPECT_TRUE(import.Gelogd(u"GEDCOM-versie 5.5.1"_s));
    EXPECT_FALSE(import.cancelled);

    Import zonderNaam(Bestand({u"0 @I1@ INDI"_s}, u"0 HEAD\r\n1 SOUR\r\n1 GEDC\r\n2 VERS 5.5.1\r\n"_s));
    // A SOUR line without a value still gives a message, with a fixed phrase in place of the name.
    EXPECT_TRUE(zonderNaam.Gelogd(u"GEDCOM gemaakt met onbekend programma"_s));

    // Only the header's own SOUR names the program, not one deeper in it.
    Import dieper(Bestand({u"0 @I1@ INDI"_s}, u"0 HEAD\r\n1 SOUR Kroniek\r\n1 NOTE Overgenomen\r\n2 SOUR PRO-GEN\r\n"
                                              u"1 GEDC\r\n2 VERS 5.5.1\r\n"_s));
    // The count catches a second message, which the check for Kroniek alone would let pass.
    EXPECT_EQ(dieper.log.filter(u"GEDCOM gemaakt met"_s).size(), 1);
    EXPECT_TRUE(dieper.Gelogd(u"GEDCOM gemaakt met Kroniek"_s));
}

TEST(ClsGedcomSubrecords, KerkelijkRelatierecordAlleenVanProGen)
{
    const QStringList regels = {u"0 @F1@ FAM"_s, u"1 HUSB @I1@"_s, u"1 WIFE @I2@"_s, u"1 ORDI"_s,
                                u"2 DATE 3 MAY 1901"_s, u"2 PLAC Sneek"_s, u"2 _CHUR Hervormd"_s, u"2 WITN Piet"_s,
                                u"2 SOUR Lidmatenboek"_s, u"1 _LIV"_s, u"2 PLAC Joure"_s, u"0 @I1@ INDI"_s,
                                u"0 @I2@ INDI"_s};
    // The second name differs in case and carries a version in the value itself; the branches
    // below expect it not to count as Pro-Gen.
    for (const QString& programma : {u"Pro-Gen"_s, u"PRO-GEN 3.2"_s}) {
        SCOPED_TRACE(programma.toStdString());
        Import import(Bestand(regels, u"0 HEAD\r\n1 SOUR "_s + programma + u"\r\n1 GEDC\r\n2 VERS 5.5.1\r\n"_s));
        ASSERT_TRUE(import.db);
        ClsDatabase& db = *import.db;
        uint32_t relatieId = 0;
        // Links without a relation have id 0 and are skipped; the assertion after the loop makes
        // sure that a relation was found before it is read.
        for (const ClsKoppelingRecord& k : db.koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(1)))
            if (k.RelatieId != 0)
                relatieId = k.RelatieId;
        ASSERT_NE(relatieId, 0u);
        const ClsRelatieRecord r = db.leesRelatie(relatieId, false);
        const QString notitie = db.notities.geefTekst(r.NotitieIdRelatie);
        if (programma == u"Pro-Gen"_s) {
            EXPECT_EQ(r.DatumKerkelijkHuwelijkOfSamenlevingscontract.jaar(), 1901);
            EXPECT_EQ(db.plaatsen.geefTekst(r.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract), u"Sneek"_s);
            EXPECT_EQ(db.bronnen.geefTekst(r.BronIdKerkelijkHuwelijkOfSamenlevingscontract), u"Lidmatenboek"_s);
            // Church and witness have no field of their own here, so they end up in the relation's
            // note, each behind a label and in file order.
            EXPECT_TRUE(notitie.contains(
                u"Kerkelijk relatierecord (kerk): Hervormd\r\nKerkelijk relatierecord (getuige): Piet"_s))
                << notitie.toStdString();
            EXPECT_TRUE(notitie.contains(u"Samenleven (plaats): Joure"_s)) << notitie.toStdString();
            EXPECT_FALSE(import.Gelogd(u"8 GEDCOM-tag FAM::ORDI wordt niet ondersteund"_s));
        } else {
            // For another program ORDI must leave the church wedding untouched, not merely be
            // reported.
            EXPECT_TRUE(r.DatumKerkelijkHuwelijkOfSamenlevingscontract.isLeeg());
            EXPECT_TRUE(import.Fout(u"8 GEDCOM-tag FAM::ORDI wordt niet ondersteund"_s));
            EXPECT_TRUE(import.Fout(u"14 GEDCOM-tag FAM::_LIV wordt niet ondersteund"_s));
        }
    }
}

TEST(ClsGedcomSubrecords, InzenderVervangtGebruikersgegevensAlleenOpVerzoek)
{
    // The preferences are global to the process, so they are kept here and put back at the end for
    // the tests that follow.
    const auto bewaard = Nsinstellingen::PreferencesUser;
    const QByteArray bestand =
        Bestand({u"0 @U1@ SUBM"_s, u"1 NAME Jan Jansen"_s, u"1 ADDR Dorpsstraat 1"_s, u"2 CONT Friesland"_s,
                 u"1 POST 8501 AB"_s, u"1 CITY Joure"_s, u"1 CTRY Nederland"_s, u"1 PHON 0513"_s, u"1 _FAX 0514"_s,
                 u"1 _EMAI jan@@voorbeeld.nl"_s, u"1 WWW voorbeeld.nl"_s, u"0 @I1@ INDI"_s},
                u"0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 SUBM @U1@\r\n"_s);
    for (const bool overnemen : {false, true}) {
        SCOPED_TRACE(overnemen);
        // Clearing before each round keeps values of one round out of the next; the name set after
        // it shows whether the import overwrites existing data.
        Nsinstellingen::PreferencesUser = {};
        Nsinstellingen::PreferencesUser.Name = u"Eigen naam"_s;
        Import import(bestand, Opties{.importUserSettings = overnemen});
        ASSERT_TRUE(import.db);
        const auto& g = Nsinstellingen::PreferencesUser;
        if (!overnemen) {
            EXPECT_EQ(g.Name, u"Eigen naam"_s);
            EXPECT_TRUE(g.Email.isEmpty());
            continue;
        }
        EXPECT_EQ(g.Name, u"Jan Jansen"_s);
        // The continuation line is kept here, unlike in the address of a person, where it is
        // dropped.
        EXPECT_EQ(g.Street, u"Dorpsstraat 1\r\nFriesland"_s);
        EXPECT_EQ(g.Zip, u"8501 AB"_s);
        EXPECT_EQ(g.Place, u"Joure"_s);
        EXPECT_EQ(g.Land, u"Nederland"_s);
        EXPECT_EQ(g.Telephone, u"0513"_s);
        EXPECT_EQ(g.Fax, u"0514"_s);
        // A doubled @ in the file stands for a single one in the value.
        EXPECT_EQ(g.Email, u"jan@voorbeeld.nl"_s);
        EXPECT_EQ(g.WWW, u"voorbeeld.nl"_s);
    }
    Nsinstellingen::PreferencesUser = bewaard;
}

// ---- Unsupported lines

TEST(ClsGedcomSubrecords, OnbekendeRegelEenmaalGemeldEnPerPersoonInDeNotitie)
{
    const QByteArray bestand = Bestand({u"0 @I1@ INDI"_s, u"1 _XY een"_s, u"0 @I2@ INDI"_s, u"1 _XY twee"_s,
                                        u"1 NAME Jan /Jansen/"_s, u"2 _XY drie"_s});
    const bool testbouw = Nskestrum::BetaBuild;
    // 0 keeps unknown lines out of the notes, 1 adds them, and 2 adds them with the beta build
    // switched on.
    for (const int stand : {0, 1, 2}) {
        SCOPED_TRACE(stand);
        Nskestrum::BetaBuild = stand == 2;
        Import import(bestand, Opties{.unknownToNote = stand != 0});
        ASSERT_TRUE(import.db);
        // One line per record kind, level and tag, with its first line and its count.
        EXPECT_EQ(Aantal(import.log, u"_XY wordt niet ondersteund"_s), 2);
        EXPECT_TRUE(import.Fout(u"6 GEDCOM-tag INDI::_XY wordt niet ondersteund (2 keer)"_s));
        EXPECT_TRUE(import.Fout(u"10 GEDCOM-tag INDI::_XY wordt niet ondersteund"_s));
        if (stand == 0) {
            EXPECT_EQ(NotitieVan(import, 1), QString());
        } else if (stand == 1) {
            EXPECT_EQ(NotitieVan(import, 1), u"_XY een\r\n"_s);
            // The line below NAME comes first, although "twee" stands earlier in the file; the
            // order of the note isn't the order of the lines.
            EXPECT_EQ(NotitieVan(import, 2), u"_XY drie\r\n_XY twee\r\n"_s);
        } else {
            // The beta build puts the message and the line number before the text, so the note
            // itself tells where it came from.
            EXPECT_EQ(NotitieVan(import, 1), u"GEDCOM-tag wordt niet ondersteund [regel 6] _XY een\r\n"_s);
        }
    }
    Nskestrum::BetaBuild = testbouw;
}

TEST(ClsGedcomSubrecords, ATweedeNAMEIsCountedAndKeptInTheNoteNotDroppedSilently)
{
    const QByteArray bestand = Bestand({u"0 @I1@ INDI"_s, u"1 NAME Jan /Jansen/"_s, u"1 NAME Johannes /Janssen/"_s,
                                        u"2 TYPE aka"_s, u"0 @I2@ INDI"_s, u"1 NAME Piet /Smit/"_s,
                                        u"1 NAME Pieter /Smid/"_s});
    for (const bool naarNotitie : {false, true}) {
        SCOPED_TRACE(naarNotitie);
        Import import(bestand, Opties{.unknownToNote = naarNotitie});
        ASSERT_TRUE(import.db);
        EXPECT_TRUE(import.Fout(u"7 GEDCOM-tag INDI::NAME wordt niet ondersteund (2 keer)"_s)) << import.log.join(u'\n').toStdString();
        // The surplus name is kept in the note of its own person when asked for; otherwise the log
        // is its only trace.
        EXPECT_EQ(NotitieVan(import, 1), naarNotitie ? u"NAME Johannes /Janssen/\r\n"_s : QString());
        EXPECT_EQ(NotitieVan(import, 2), naarNotitie ? u"NAME Pieter /Smid/\r\n"_s : QString());
    }
}

}
