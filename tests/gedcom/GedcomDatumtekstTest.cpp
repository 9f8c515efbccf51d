// The file's own date texts go out again: a date the stored date cannot hold whole (dual
// years, BET ... AND ..., ranges, other calendars, phrases) is exported as the file wrote
// it in 5.5.1 and in its 7.0 form in 7.0, and its "Datum in GEDCOM" line leaves the note;
// an edited date goes out from the stored date and the line stays.

#include "GedcomImportTesthulp.h"
#include "GedcomRondgangTesthulp.h"
#include "gedcom/GedcomDatumbereik.h"
#include "gedcom/GedcomDatumtekst.h"
#include "Notitieregelgevallen.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int V551 = ClsGedcomSchrijver::Gedcom551;
constexpr int V70 = ClsGedcomSchrijver::Gedcom70;

// The lines of the export from the line that starts with kop up to the next line of that
// level, and whether a note of the file still holds a kept date.
struct Blok {
    std::vector<std::string> regels;
    bool notitieMetDatum = false;
};

Blok BlokVan(const QByteArray& export_, const QString& kop)
{
    Blok blok;
    const QStringList regels = QString::fromUtf8(export_).split(u"\r\n"_s);
    bool binnen = false;
    for (const QString& r : regels) {
        if (r.contains(u"Datum in GEDCOM"_s))
            blok.notitieMetDatum = true;
        if (binnen && (r.startsWith(kop.first(2)) || r.startsWith(u"0 "_s)))
            binnen = false;
        if (r.startsWith(kop))
            binnen = true;
        if (binnen && (r.contains(u" DATE"_s) || r.contains(u" PHRASE "_s)))
            blok.regels.push_back(r.toStdString());
    }
    return blok;
}

struct Geval {
    const char* datum;     // the DATE value in the file
    int versie;
    bool bewerkt;          // the stored date edited to 5 MAR 1900 after the import
    std::vector<std::string> verwacht;
};

QByteArray Bestand(const char* gebeurtenis, const char* datum)
{
    QByteArray b = gedcomimporttest::Ged({"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8", "0 @I1@ INDI",
                                          "1 NAME Jan /Smit/", "1 SEX M", "0 @I2@ INDI", "1 NAME Anna /Bos/",
                                          "1 SEX F"});
    if (QByteArray(gebeurtenis) == "1 MARR") {
        b += gedcomimporttest::Ged({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@"});
    } else {
        // The first person's event.
        b = gedcomimporttest::Ged({"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8", "0 @I1@ INDI",
                                   "1 NAME Jan /Smit/", "1 SEX M"});
    }
    b += QByteArray(gebeurtenis) + "\r\n2 DATE " + datum + "\r\n";
    b += gedcomimporttest::Ged({"0 TRLR"});
    return b;
}

void Toets(const char* gebeurtenis, const Geval& g)
{
    SCOPED_TRACE(std::string(gebeurtenis) + " / " + g.datum + " / versie " + std::to_string(g.versie)
                 + (g.bewerkt ? " / bewerkt" : ""));
    gedcomimporttest::Import import(Bestand(gebeurtenis, g.datum));
    ASSERT_TRUE(import.db);
    ClsDatum bewerkt;
    ASSERT_TRUE(ParseSimpleDate(u"5 MAR 1900", bewerkt));
    if (g.bewerkt) {
        if (QByteArray(gebeurtenis) == "1 MARR") {
            for (ClsRelatieRecord r : import.db->relatieStore.leesAlle()) {
                r.DatumAanvangRelatie = bewerkt;
                ASSERT_TRUE(import.db->bewaarRelatie(r, false));
            }
        } else if (QByteArray(gebeurtenis) == "1 OCCU Bakker") {
            for (ClsFeitRecord f : import.db->feitenVanPersoon(1, 1, -1, false)) {
                f.DatumBegin = f.DatumEind = bewerkt;
                ASSERT_TRUE(import.db->bewaarFeit(f));
            }
        } else {
            const ClsPersoonRecord oud = import.db->zoekPersoonRecord(1).value_or(ClsPersoonRecord());
            ClsPersoonRecord nieuw = oud;
            nieuw.DatumGeboorte = bewerkt;
            ASSERT_TRUE(import.db->schrijfPersoon(oud, nieuw, false));
        }
    }
    QTemporaryDir map;
    const QByteArray export_ = gedcomrondgang::Exporteer(*import.db, g.versie, map.path());
    const Blok blok = BlokVan(export_, QString::fromUtf8(gebeurtenis).section(u' ', 0, 1));
    EXPECT_EQ(blok.regels, g.verwacht) << export_.toStdString();
    // The text leaves the note exactly when the export writes it as the date.
    EXPECT_EQ(blok.notitieMetDatum, g.bewerkt) << export_.toStdString();
}

} // namespace

TEST(GedcomBewaardeDatum, AnEventWritesTheFilesOwnDateTextUnlessTheDateWasEdited)
{
    const Geval gevallen[] = {
        {"1708/9", V551, false, {"2 DATE 1708/9"}},
        {"1708/9", V70, false, {"2 DATE 1708", "3 PHRASE 1708/9"}},
        {"1708/9", V551, true, {"2 DATE 5 MAR 1900"}},
        {"BET 1670 AND 1675", V551, false, {"2 DATE BET 1670 AND 1675"}},
        {"BET 1670 AND 1675", V70, false, {"2 DATE BET 1670 AND 1675"}},
        {"BET 1670 AND 1675", V70, true, {"2 DATE 5 MAR 1900"}},
        {"FROM 1 JAN 1980 TO 1 FEB 1982", V551, false, {"2 DATE FROM 1 JAN 1980 TO 1 FEB 1982"}},
        {"@#DFRENCH R@ 2 PLUV 1", V551, false, {"2 DATE @#DFRENCH R@ 2 PLUV 1"}},
        {"@#DFRENCH R@ 2 PLUV 1", V70, false, {"2 DATE FRENCH_R 2 PLUV 1"}},
        {"2 TVT 5758", V551, false, {"2 DATE 2 TVT 5758"}},
        {"2 TVT 5758", V70, false, {"2 DATE HEBREW 2 TVT 5758"}},
        {"BET 5 VEND 10 AND @#DFRENCH R@ 8 BRUM 10", V70, false, {"2 DATE BET FRENCH_R 5 VEND 10 AND FRENCH_R 8 BRUM 10"}},
        {"@#DJULIAN@ 12 MAR 1700", V70, false, {"2 DATE JULIAN 12 MAR 1700"}},
        {"5 AUG 1100 B.C.", V70, false, {"2 DATE 5 AUG 1100 BCE"}},
        {"INT 1995 (from estimated age)", V551, false, {"2 DATE INT 1995 (from estimated age)"}},
        {"INT 1995 (from estimated age)", V70, false, {"2 DATE 1995", "3 PHRASE 1995 (from estimated age)"}},
        {"(No idea of the date)", V551, false, {"2 DATE (No idea of the date)"}},
        {"(No idea of the date)", V70, false, {"2 DATE", "3 PHRASE No idea of the date"}},
        {"gisteren", V551, false, {"2 DATE (gisteren)"}},
        {"gisteren", V70, false, {"2 DATE", "3 PHRASE gisteren"}},
        {"ABT 1900 OR 1901", V70, false, {"2 DATE", "3 PHRASE ABT 1900 OR 1901"}},
    };
    for (const Geval& g : gevallen)
        Toets("1 BIRT", g);
}

TEST(GedcomBewaardeDatum, AFactAndAFamilyEventKeepTheirRanges)
{
    const Geval feiten[] = {
        {"BET 1900 AND 1910", V551, false, {"2 DATE BET 1900 AND 1910"}},
        {"FROM 1900 TO 1910", V551, false, {"2 DATE FROM 1900 TO 1910"}},
        {"FROM 1712/13 TO 1714/15", V70, false, {"2 DATE FROM 1712 TO 1714", "3 PHRASE FROM 1712/13 TO 1714/15"}},
        {"BET 1900 AND 1910", V551, true, {"2 DATE 5 MAR 1900"}},
    };
    for (const Geval& g : feiten)
        Toets("1 OCCU Bakker", g);
    const Geval huwelijken[] = {
        {"BET 1670 AND 1675", V551, false, {"2 DATE BET 1670 AND 1675"}},
        {"27 OCT 1699/00", V70, false, {"2 DATE 27 OCT 1699", "3 PHRASE 27 OCT 1699/00"}},
        {"BET 1670 AND 1675", V551, true, {"2 DATE 5 MAR 1900"}},
    };
    for (const Geval& g : huwelijken)
        Toets("1 MARR", g);
}

TEST(GedcomBewaardeDatum, OtherCalendarsNeverBecomeAGregorianYear)
{
    for (const char* tekst : {"@#DFRENCH R@ 2 PLUV 1", "5 VEND 0010", "@#DHEBREW@ 2 TVT 5758", "FRENCH_R 2 PLUV 1",
                              "_CALENDAR 8 _MONTH 190 _EPOCH", "@#DROMAN@ 5 MAR 20"}) {
        SCOPED_TRACE(tekst);
        ClsDatum van;
        ClsDatum tot;
        const uint8_t vorm = ParseGedcomDate(QString::fromUtf8(tekst), van, tot);
        EXPECT_TRUE(van.isLeeg());
        EXPECT_TRUE(tot.isLeeg());
        EXPECT_NE(vorm & GedcomDatumvorm::NietExact, 0);
    }
}

// A date text that comes back from a GEDCOM 7 file's PHRASE is the text of the file that
// was exported: a round trip through 7.0 gives the 5.5.1 text again.
TEST(GedcomBewaardeDatum, APhraseOf70CarriesTheTextBack)
{
    for (const char* datum : {"1708/9", "INT 1995 (from estimated age)", "(No idea of the date)", "BET 1670 AND 1675"}) {
        SCOPED_TRACE(datum);
        gedcomimporttest::Import eerste(Bestand("1 BIRT", datum));
        ASSERT_TRUE(eerste.db);
        QTemporaryDir map;
        gedcomimporttest::Import tweede(gedcomrondgang::Exporteer(*eerste.db, V70, map.path()));
        ASSERT_TRUE(tweede.db);
        QTemporaryDir map2;
        const Blok blok = BlokVan(gedcomrondgang::Exporteer(*tweede.db, V551, map2.path()), u"1 BIRT"_s);
        EXPECT_EQ(blok.regels, std::vector<std::string>{"2 DATE " + GedcomDatumtekst::Vorm551(QString::fromUtf8(datum)).toStdString()});
        EXPECT_FALSE(blok.notitieMetDatum);
    }
}

// Every kind of date a file gives, through the import and both exports: a date read whole
// goes out from the stored date, any other as the file's own text in the form the
// version's grammar takes (a 5.5.1 phrase in brackets, a 7.0 PHRASE under an empty DATE
// where 7.0 has no date value for it), never as the reader's guess.
TEST(GedcomBewaardeDatum, EveryKindOfDateGoesOutInTheFormOfEachVersion)
{
    struct Datumgeval {
        const char* datum;
        std::vector<std::string> v551;
        std::vector<std::string> v70;
    };
    const Datumgeval gevallen[] = {
        // read whole
        {"12 MAR 1900", {"2 DATE 12 MAR 1900"}, {"2 DATE 12 MAR 1900"}},
        {"ABT 1900", {"2 DATE ABT 1900"}, {"2 DATE ABT 1900"}},
        // read in part
        {"1076 or 1088", {"2 DATE (1076 or 1088)"}, {"2 DATE", "3 PHRASE 1076 or 1088"}},
        {"30 Apr 782 - 783", {"2 DATE (30 Apr 782 - 783)"}, {"2 DATE", "3 PHRASE 30 Apr 782 - 783"}},
        {"ABT 1900 OR 1901", {"2 DATE (ABT 1900 OR 1901)"}, {"2 DATE", "3 PHRASE ABT 1900 OR 1901"}},
        // free text
        {"tussen 1875 en 1877", {"2 DATE (tussen 1875 en 1877)"}, {"2 DATE", "3 PHRASE tussen 1875 en 1877"}},
        {"(unknown)", {"2 DATE (unknown)"}, {"2 DATE", "3 PHRASE unknown"}},
        // dual years
        {"19 FEB 1583/84", {"2 DATE 19 FEB 1583/84"}, {"2 DATE 19 FEB 1583", "3 PHRASE 19 FEB 1583/84"}},
        // no year
        {"10 JAN", {"2 DATE (10 JAN)"}, {"2 DATE", "3 PHRASE 10 JAN"}},
        // before Christ
        {"18 to 26 BC", {"2 DATE (18 to 26 BC)"}, {"2 DATE", "3 PHRASE 18 to 26 BC"}},
        {"BET 26 B.C. AND 18 B.C.", {"2 DATE BET 26 B.C. AND 18 B.C."}, {"2 DATE BET 26 BCE AND 18 BCE"}},
        // ranges
        {"BET 1875 AND 1877", {"2 DATE BET 1875 AND 1877"}, {"2 DATE BET 1875 AND 1877"}},
        {"FROM 1900 TO 1910", {"2 DATE FROM 1900 TO 1910"}, {"2 DATE FROM 1900 TO 1910"}},
        {"BET 1875 AND", {"2 DATE (BET 1875 AND)"}, {"2 DATE", "3 PHRASE BET 1875 AND"}},
    };
    for (const Datumgeval& g : gevallen) {
        Toets("1 BIRT", {g.datum, V551, false, g.v551});
        Toets("1 BIRT", {g.datum, V70, false, g.v70});
    }
}

// Death, burial and death registration share one note: each kept text goes back to its own
// event, also when another event's stored date is the same.
TEST(GedcomBewaardeDatum, AKeptTextBelongsToItsEventNotToAnEqualDate)
{
    const QByteArray bestand = gedcomimporttest::Ged(
        {"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 DEAT",
         "2 DATE 19 FEB 1583", "1 BURI", "2 DATE 19 FEB 1583/84", "1 BIRT", "2 DATE 1550/51", "1 CHR",
         "2 DATE 1550", "0 TRLR"});
    gedcomimporttest::Import import(bestand);
    ASSERT_TRUE(import.db);
    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        QTemporaryDir map;
        const QByteArray export_ = gedcomrondgang::Exporteer(*import.db, versie, map.path());
        EXPECT_EQ(BlokVan(export_, u"1 DEAT"_s).regels, std::vector<std::string>{"2 DATE 19 FEB 1583"});
        EXPECT_EQ(BlokVan(export_, u"1 CHR"_s).regels, std::vector<std::string>{"2 DATE 1550"});
        if (versie == V551) {
            EXPECT_EQ(BlokVan(export_, u"1 BURI"_s).regels, std::vector<std::string>{"2 DATE 19 FEB 1583/84"});
            EXPECT_EQ(BlokVan(export_, u"1 BIRT"_s).regels, std::vector<std::string>{"2 DATE 1550/51"});
        } else {
            EXPECT_EQ(BlokVan(export_, u"1 BURI"_s).regels,
                      (std::vector<std::string>{"2 DATE 19 FEB 1583", "3 PHRASE 19 FEB 1583/84"}));
            EXPECT_EQ(BlokVan(export_, u"1 BIRT"_s).regels,
                      (std::vector<std::string>{"2 DATE 1550", "3 PHRASE 1550/51"}));
        }
    }
}

TEST(GedcomBewaardeDatum, EveryFormOfAKeptDateLineATreeHoldsGoesOutAsTheDisplayShowsIt)
{
    for (const notitieregelgevallen::Geval& g : notitieregelgevallen::Gevallen) {
        SCOPED_TRACE(QString::fromUtf16(g.regel).toStdString());
        const notitieregelgevallen::MetVertaling vertaling(g.vertaald);
        const QString notitie = u"Eigen regel\r\n"_s + QString::fromUtf16(g.regel);
        const bool leesbaar = g.tekst && *g.tekst != u'\0';
        const QString gebeurtenis = *g.gebeurtenis ? QString::fromUtf16(g.gebeurtenis) : u"geboorte"_s;
        ClsBewaardeDatums bewaard(notitie);
        if (*g.gebeurtenis) {
            EXPECT_EQ(bewaard.NeemEnkel(GedcomDatumtekst::EnkeleDatum(u"1951"), u"huwelijk"), std::nullopt);
        }
        EXPECT_EQ(bewaard.NeemEnkel(GedcomDatumtekst::EnkeleDatum(u"1951"), gebeurtenis),
                  leesbaar ? std::optional(QString::fromUtf16(g.tekst)) : std::nullopt);
        // A line taken leaves the note's own text.
        EXPECT_EQ(bewaard.Notitie(), leesbaar ? u"Eigen regel"_s : notitie);
    }
}
