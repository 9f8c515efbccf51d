// The date forms that real GEDCOM files write, through the import, both exports and the
// import of each export: a form the tree holds whole goes out as its date; a form it holds
// only in part keeps the file's text with its event, and every export writes that text
// (5.5.1 as its date or date phrase, 7.0 as PHRASE), never the reader's guess alone.

#include "GedcomImportTesthulp.h"
#include "GedcomRondgangTesthulp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Datumvorm {
    const char* naam;
    const char* tekst;        // the DATE value of the birth
    bool bewaard;             // the text is kept with the birth
    const char* regel551;     // the birth's DATE line in 5.5.1
    const char* regel70;      // and in 7.0
    const char* frase70;      // the PHRASE under it in 7.0, or none
};

const Datumvorm Vormen[] = {
    // Read whole.
    {"a plain date", "5 MAR 1900", false, "2 DATE 5 MAR 1900", "2 DATE 5 MAR 1900", nullptr},
    {"a day past the 28th", "31 DEC 1900", false, "2 DATE 31 DEC 1900", "2 DATE 31 DEC 1900", nullptr},
    {"a qualifier with a full stop", "Abt. 1800", false, "2 DATE ABT 1800", "2 DATE ABT 1800", nullptr},
    {"a month written out", "1 January 1900", false, "2 DATE 1 JAN 1900", "2 DATE 1 JAN 1900", nullptr},
    {"an epoch with full stops", "500 B.C.", false, "2 DATE 500 BC", "2 DATE 500 BCE", nullptr},
    // A range inside a year or a month.
    {"a range of years after a month", "Feb 1498-1499", true, "2 DATE (Feb 1498-1499)", "2 DATE",
     "3 PHRASE Feb 1498-1499"},
    {"a range of days with a dash", "1\u20133 July 1035", true, "2 DATE (1\u20133 July 1035)", "2 DATE",
     "3 PHRASE 1\u20133 July 1035"},
    {"a range of days with a hyphen", "1-3 JUL 1035", true, "2 DATE (1-3 JUL 1035)", "2 DATE",
     "3 PHRASE 1-3 JUL 1035"},
    {"a range of months", "JUN-JUL 1800", true, "2 DATE (JUN-JUL 1800)", "2 DATE", "3 PHRASE JUN-JUL 1800"},
    {"a range of years", "BET 1800 AND 1810", true, "2 DATE BET 1800 AND 1810", "2 DATE BET 1800 AND 1810",
     nullptr},
    // Alternatives and signs.
    {"alternatives", "1076 or 1088", true, "2 DATE (1076 or 1088)", "2 DATE", "3 PHRASE 1076 or 1088"},
    {"a year and more", "10+", true, "2 DATE (10+)", "2 DATE", "3 PHRASE 10+"},
    {"a year in doubt", "1800?", true, "2 DATE (1800?)", "2 DATE", "3 PHRASE 1800?"},
    {"numbers with full stops", "1.2.1800", true, "2 DATE (1.2.1800)", "2 DATE", "3 PHRASE 1.2.1800"},
    // Misspelt months and unknown words.
    {"a misspelt month", "28 SPE 1611", true, "2 DATE (28 SPE 1611)", "2 DATE", "3 PHRASE 28 SPE 1611"},
    {"a month abbreviated otherwise", "Sept 1800", true, "2 DATE (Sept 1800)", "2 DATE", "3 PHRASE Sept 1800"},
    {"a word only", "unknown", true, "2 DATE (unknown)", "2 DATE", "3 PHRASE unknown"},
    // Qualifiers stacked.
    {"an unknown word before a qualifier", "POSS ABT 1500", true, "2 DATE (POSS ABT 1500)", "2 DATE",
     "3 PHRASE POSS ABT 1500"},
    {"two qualifiers", "ABT BEF 1500", true, "2 DATE (ABT BEF 1500)", "2 DATE", "3 PHRASE ABT BEF 1500"},
    // Qualifiers the tree holds as "about", and range words out of their place.
    {"an estimate", "EST 1800", true, "2 DATE EST 1800", "2 DATE EST 1800", nullptr},
    {"a calculation", "CAL 1800", true, "2 DATE CAL 1800", "2 DATE CAL 1800", nullptr},
    {"two years joined by and", "1450 and 1456", true, "2 DATE (1450 and 1456)", "2 DATE",
     "3 PHRASE 1450 and 1456"},
    {"a range of years without its first word", "18 to 26 BC", true, "2 DATE (18 to 26 BC)", "2 DATE",
     "3 PHRASE 18 to 26 BC"},
};

// One person per form, each born on the form's date: person n + 1 has form n.
QByteArray Bestand()
{
    QByteArray uit = gedcomimporttest::Ged({"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8"});
    int n = 0;
    for (const Datumvorm& v : Vormen)
        uit += "0 @I" + QByteArray::number(++n) + "@ INDI\r\n1 BIRT\r\n2 DATE " + QByteArray(v.tekst) + "\r\n";
    return uit + "0 TRLR\r\n";
}

// The lines of the person's birth in an export, from its BIRT line to the next line of
// level 1 or 0.
std::vector<std::string> Geboorteregels(const QByteArray& export_, uint32_t persoon)
{
    std::vector<std::string> uit;
    const QString kop = u"0 @I"_s + QString::number(persoon) + u"@ INDI"_s;
    bool inPersoon = false;
    bool binnen = false;
    for (const QString& regel : QString::fromUtf8(export_).split(u"\r\n"_s)) {
        if (regel.startsWith(u"0 ")) {
            if (inPersoon)
                break;
            inPersoon = regel == kop;
        } else if (inPersoon && regel == u"1 BIRT") {
            binnen = true;
        } else if (binnen && !regel.startsWith(u"2 ") && !regel.startsWith(u"3 ")) {
            break;
        } else if (binnen) {
            uit.push_back(regel.toStdString());
        }
    }
    return uit;
}

struct Opgeslagen {
    QString datum;
    QString notitie;
    bool operator==(const Opgeslagen&) const = default;
};

Opgeslagen Geboorte(ClsDatabase& db, uint32_t persoon)
{
    const ClsPersoonRecord p = db.zoekPersoonRecord(persoon).value_or(ClsPersoonRecord());
    return {p.DatumGeboorte.AlsTekst(), db.notities.geefTekst(uint32_t(p.NotitieIdGeboorte))};
}

} // namespace

TEST(GedcomDatumvormen, EveryFormTheTreeCannotHoldWholeKeepsItsTextThroughBothExportsAndBack)
{
    gedcomimporttest::Import import(Bestand());
    ASSERT_TRUE(import.db);
    for (const int versie : {ClsGedcomSchrijver::Gedcom551, ClsGedcomSchrijver::Gedcom70}) {
        SCOPED_TRACE(versie);
        const bool v551 = versie == ClsGedcomSchrijver::Gedcom551;
        const QByteArray bestand = gedcomrondgang::Exporteer(*import.db, versie, import.boom.map());
        // The export read again holds what the first import held, and writes it alike.
        gedcomimporttest::Import terug(bestand);
        ASSERT_TRUE(terug.db);
        const QByteArray opnieuw = gedcomrondgang::Exporteer(*terug.db, versie, terug.boom.map());
        uint32_t persoon = 0;
        for (const Datumvorm& v : Vormen) {
            SCOPED_TRACE(v.naam);
            ++persoon;
            const Opgeslagen eerst = Geboorte(*import.db, persoon);
            EXPECT_EQ(eerst.notitie, v.bewaard ? u"Datum in GEDCOM (geboorte): "_s + QString::fromUtf8(v.tekst) : QString());
            const std::vector<std::string> regels = Geboorteregels(bestand, persoon);
            ASSERT_FALSE(regels.empty()) << bestand.toStdString();
            EXPECT_EQ(regels[0], v551 ? v.regel551 : v.regel70);
            if (!v551 && v.frase70) {
                ASSERT_GE(regels.size(), 2u);
                EXPECT_EQ(regels[1], v.frase70);
            }
            // The text is the date: it goes out once, not again as a note or as a guess of
            // the program's own.
            for (const std::string& r : regels) {
                EXPECT_EQ(r.find("Datum in GEDCOM"), std::string::npos) << r;
                EXPECT_NE(r.rfind("2 _DATE", 0), 0u) << r;
            }
            EXPECT_EQ(Geboorte(*terug.db, persoon), eerst);
            EXPECT_EQ(Geboorteregels(opnieuw, persoon), regels);
        }
    }
}
