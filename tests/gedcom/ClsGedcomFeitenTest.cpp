// Facts, vital events, family events, relation kinds, witnesses and roles of an import:
// GEDCOM fragments imported into a fresh tree, the resulting records checked field by field.

#include "GedcomImportTesthulp.h"
#include "util/Tekstbestand.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Only the one switch is set; the other options keep the defaults of a freshly made Opties. Tests
// that pass true look for unsupported lines back in the note of a fact.
gedcomimporttest::Opties opties(bool unknownToNote)
{
    gedcomimporttest::Opties o;
    o.unknownToNote = unknownToNote;
    return o;
}

// GEDCOM records imported into a fresh tree, which stays open for the checks. Persons get
// the ids 1, 2, ... in file order.
class Import {
public:
    // The fragment is set between a fixed header and the trailer, so it starts at level 0 and
    // needs no line break at its end: the one before TRLR supplies it. The import runs while
    // m_import is initialised; by the time the constructor body is reached the log, the stop flag
    // and the database can be read.
    explicit Import(const QString& records, bool unknownToNote = false)
        : m_import(u"0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"_s + records + u"\n0 TRLR\n"_s,
                   int32_t(TekstCodering::Utf8ZonderBom), opties(unknownToNote)),
          log(m_import.log), gestopt(m_import.cancelled), m_db(m_import.db)
    {
    }

    // Dereferences without a check, as the readers below do too. When the import left no database
    // open these calls are undefined, which is why many tests assert geopend() first.
    ClsDatabase& db() { return *m_db; }
    bool geopend() const { return m_db != nullptr; }

    // A person that is not found comes back as a default record, so a test sees empty fields and
    // failing comparisons instead of an exception from an empty optional.
    ClsPersoonRecord persoon(uint32_t id) { return m_db->zoekPersoonRecord(id).value_or(ClsPersoonRecord()); }
    std::vector<ClsFeitRecord> feiten(uint32_t id) { return m_db->feitenVanPersoon(id, 1, -1, false); }
    std::vector<ClsKoppelingRecord> koppelingen(uint32_t id)
    {
        // The search key is a link record made from the person's id alone, so the result holds the
        // links in which that person stands first.
        return m_db->koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(id));
    }
    // The relation of the first family: the one of the partner link of person 1, or else
    // the only relation of the tree.
    ClsRelatieRecord relatie()
    {
        // Role 1 is the partner link. The first one found decides, so for a person with several
        // partners the later relations are not reached through this method.
        for (const ClsKoppelingRecord& k : koppelingen(1))
            if (k.KoppelingRol == 1)
                return m_db->leesRelatie(k.RelatieId, false);
        // Without a partner link the caller gets a default record. Tests that compare relation ids
        // therefore first assert that RelatieId is not 0, or two missing relations could pass as
        // equal.
        return ClsRelatieRecord();
    }
    // The record fields hold only ids; the text lives in a table of the database. A field for
    // which no note was made is expected to read as an empty text here.
    QString notitie(uint32_t id) { return m_db->notities.geefTekst(id); }
    QString bron(uint32_t id) { return m_db->bronnen.geefTekst(id); }
    QString plaats(uint32_t id) { return m_db->plaatsen.geefTekst(id); }
    // The links that are neither partner, parent nor child links.
    std::vector<ClsKoppelingRecord> rolkoppelingen()
    {
        std::vector<ClsKoppelingRecord> rollen;
        // Only the persons 1 to 4 are visited, which is enough for these fragments; a test with a
        // fifth person would have to raise the bound. A link is stored from both sides, so one
        // association gives two entries in the result.
        for (uint32_t id = 1; id <= 4; ++id)
            for (const ClsKoppelingRecord& k : koppelingen(id))
                if (k.KoppelingRol > 3)
                    rollen.push_back(k);
        return rollen;
    }
    // Matches part of a log line of whatever severity. Use foutGelogd() where it matters that the
    // line was reported as an error.
    bool gelogd(const QString& deel) const
    {
        for (const QString& regel : log)
            if (regel.contains(deel))
                return true;
        return false;
    }
    bool foutGelogd(const QString& deel) const
    {
        // Error lines are told apart by their prefix "1|". The searched part may stand anywhere
        // after or across it, so a test need not know the full wording of the message.
        for (const QString& regel : log)
            if (regel.startsWith(u"1|") && regel.contains(deel))
                return true;
        return false;
    }

private:
    // Must stay the first data member. Members are initialised in the order in which they are
    // declared, and log, gestopt and m_db all read from m_import; that is also why the private and
    // public sections alternate here.
    gedcomimporttest::Import m_import;

public:
    // A reference into m_import, valid only as long as this object lives. The stop flag after it
    // is a copy taken when the import had ended.
    const QStringList& log;
    const bool gestopt;

private:
    // Refers to the owning pointer inside m_import and owns nothing itself. The database closes
    // with m_import, so records must be read before the Import goes out of scope.
    std::unique_ptr<ClsDatabase>& m_db;
};

// Puts a line break between the lines and none after the last, which is the form the Import
// constructor expects: {"0 @I1@ INDI", "1 BIRT"} becomes "0 @I1@ INDI\n1 BIRT".
QString regels(std::initializer_list<const char16_t*> lijst)
{
    QStringList uit;
    for (const char16_t* r : lijst)
        uit.append(QString::fromUtf16(r));
    return uit.join(u'\n');
}

// The value text of a fact in the table of its kind.
QString waarde(ClsDatabase& db, const ClsFeitRecord& f)
{
    // Occupation and religion have id fields of their own; the other kinds share WaardeId, whose
    // table depends on the kind. Reading WaardeId in the wrong table would give an unrelated text.
    // A kind without a case yields "?", which makes the comparison in the test fail visibly.
    switch (f.Soort) {
    case ClsFeitRecord::Adres: return db.straten.geefTekst(f.WaardeId);
    case ClsFeitRecord::Beroep: return db.beroepen.geefTekst(f.BeroepId);
    case ClsFeitRecord::Religie: return db.religies.geefTekst(f.ReligieId);
    case ClsFeitRecord::Categorie: return db.categorieen.geefTekst(f.WaardeId);
    case ClsFeitRecord::Functie: return db.functies.geefTekst(f.WaardeId);
    case ClsFeitRecord::Heerlijkheid: return db.heerlijkheden.geefTekst(f.WaardeId);
    case ClsFeitRecord::Onderscheiding: return db.onderscheidingen.geefTekst(f.WaardeId);
    case ClsFeitRecord::Opleiding: return db.opleidingen.geefTekst(f.WaardeId);
    case ClsFeitRecord::Predikaat: return db.predikaten.geefTekst(f.WaardeId);
    case ClsFeitRecord::Titel: return db.titels.geefTekst(f.WaardeId);
    case ClsFeitRecord::Vermelding: return db.vermeldingen.geefTekst(f.WaardeId);
    default: return u"?"_s;
    }
}

// Comparisons and traces go through std::string so that a failing test prints readable text.
std::string tekst(const QString& t)
{
    return t.toStdString();
}

// ---- Facts and attributes

struct Feitgeval {
    // The level 1 line and its sublines, placed under person 1. It has to produce exactly one
    // fact, since the test reads no further than the first.
    const char16_t* fragment;
    // Written as the stored number and not as the enum name, so the rows also fail when the kinds
    // are renumbered: 1 is an occupation, 2 a religion, 3 a category, 9 a title.
    int32_t soort;
    const char16_t* waarde;   // the value text in the kind's table
    int beginJaar;            // 0: empty
    int eindJaar;
    const char16_t* notitie;
    const char16_t* bron;
    // The default lets a row leave the place out, and the test then still checks that the fact has
    // none.
    const char16_t* plaats = u"";   // the fact's own place: a category's event has one
};

// A type word that names a kind decides the kind in any letter case, and also when it follows
// other sublines. Any other word after FACT becomes the category and pushes the value into the
// note: "1e klas" with TYPE Diploma gives category Diploma and the line "Waarde in GEDCOM: 1e
// klas". Without TYPE the value of FACT is itself the category, while EVEN falls back to
// "Gebeurtenis".
TEST(ClsGedcomFeiten, ElkeFeitstructuurGeeftEenFeitMetZijnVelden)
{
    // DATE and _DATE differ when a date is already there. After FROM 1900 TO 1910 a second DATE
    // 1905 leaves 1900 and 1910 standing and goes to the note, whereas _DATE 1905 replaces both
    // ends and leaves no note. A single date fills begin and end alike, so 12 MAY 1890 is expected
    // as 1890 and 1890.
    const Feitgeval gevallen[] = {
        // A second date is kept in the note.
        {u"1 OCCU Timmerman\n2 DATE FROM 1900 TO 1910\n2 DATE 1905", 1, u"Timmerman", 1900, 1910,
         u"Andere datum in GEDCOM: 1905", u""},
        {u"1 OCCU Timmerman\n2 DATE FROM 1900 TO 1910\n2 _DATE 1905", 1, u"Timmerman", 1905, 1905, u"", u""},
        {u"1 OCCU Smid\n2 DATE 12 MAY 1890", 1, u"Smid", 1890, 1890, u"", u""},
        {u"1 OCCU Visser\n2 PLAC Leeuwarden\n2 CAUS armoede", 1, u"Visser", 0, 0,
         u"Plaats: Leeuwarden\r\nAanleiding: armoede", u""},
        {u"1 RELI Katholiek\n2 SOUR Doopboek\n2 SOUR Register\n2 NOTE Trouw", 2, u"Katholiek", 0, 0, u"Trouw",
         u"Doopboek\r\nRegister"},
        {u"1 EDUC Ambachtsschool", 7, u"Ambachtsschool", 0, 0, u"", u""},
        {u"1 TITL Baron\n2 TYPE adel", 9, u"Baron", 0, 0, u"Type in GEDCOM: adel", u""},
        {u"1 _TITL3 Graaf", 9, u"Graaf", 0, 0, u"", u""},
        {u"1 FACT Dienstplicht", 3, u"Dienstplicht", 0, 0, u"", u""},
        {u"1 FACT Burgemeester\n2 TYPE Functie\n2 DATE FROM 1930 TO 1940", 4, u"Burgemeester", 1930, 1940, u"", u""},
        {u"1 FACT Ridder\n2 TYPE onderscheiding", 6, u"Ridder", 0, 0, u"", u""},
        {u"1 FACT Jonkheer\n2 TYPE PREDIKAAT", 8, u"Jonkheer", 0, 0, u"", u""},
        {u"1 FACT Krant\n2 TYPE vermelding", 10, u"Krant", 0, 0, u"", u""},
        // Beside a category the value is a labelled line of the note.
        {u"1 FACT 1e klas\n2 TYPE Diploma", 3, u"Diploma", 0, 0, u"Waarde in GEDCOM: 1e klas", u""},
        {u"1 EVEN\n2 TYPE Militaire dienst\n2 PLAC Ede", 3, u"Militaire dienst", 0, 0, u"", u"", u"Ede"},
        // A second place, and a place of a kind that has none of its own, stay note lines.
        {u"1 EVEN\n2 TYPE Reis\n2 PLAC Ede\n2 PLAC Arnhem", 3, u"Reis", 0, 0, u"Plaats: Arnhem", u"", u"Ede"},
        {u"1 FACT Burgemeester\n2 PLAC Ede\n2 TYPE functie", 4, u"Burgemeester", 0, 0, u"Plaats: Ede", u""},
        {u"1 EVEN Oorlog", 3, u"Gebeurtenis", 0, 0, u"Waarde in GEDCOM: Oorlog", u""},
        {u"1 EVEN\n2 DATE 1944", 3, u"Gebeurtenis", 1944, 1944, u"", u""},
        {u"1 PROP Ameland\n2 TYPE heerlijkheid", 5, u"Ameland", 0, 0, u"", u""},
        {u"1 PROP Boerderij\n2 TYPE grond", 3, u"Bezit", 0, 0, u"Type in GEDCOM: grond\r\nWaarde in GEDCOM: Boerderij", u""},
        {u"1 PROP Boerderij\n2 PLAC Ede", 3, u"Bezit", 0, 0, u"Waarde in GEDCOM: Boerderij", u"", u"Ede"},
        {u"1 PROP Ameland\n2 PLAC Nes\n2 TYPE heerlijkheid", 5, u"Ameland", 0, 0, u"Plaats: Nes", u""},
        {u"1 _MENT Courant\n2 TYPE Dagblad\n2 DATE 1950", 10, u"Dagblad", 1950, 1950, u"", u""},
        {u"1 IMMI Holland\n2 PLAC Rotterdam\n2 DATE 1880", 3, u"Immigratie", 1880, 1880, u"Waarde in GEDCOM: Holland", u"",
         u"Rotterdam"},
        {u"1 EMIG\n2 PLAC Rotterdam", 3, u"Emigratie", 0, 0, u"", u"", u"Rotterdam"},
        {u"1 NATU\n2 PLAC Den Haag", 3, u"Naturalisatie", 0, 0, u"", u"", u"Den Haag"},
    };
    for (const Feitgeval& g : gevallen) {
        SCOPED_TRACE(tekst(QString::fromUtf16(g.fragment)));
        // Each row gets a tree of its own, so texts, ids and facts of one row cannot satisfy the
        // checks of the next.
        Import imp(u"0 @I1@ INDI\n"_s + QString::fromUtf16(g.fragment));
        ASSERT_TRUE(imp.geopend());
        EXPECT_FALSE(imp.gestopt);
        const std::vector<ClsFeitRecord> feiten = imp.feiten(1);
        // A wrong count ends the whole test and not just this row, because feiten[0] does not
        // exist in an empty list.
        ASSERT_EQ(feiten.size(), 1u);
        const ClsFeitRecord& f = feiten[0];
        EXPECT_EQ(f.Soort, g.soort);
        EXPECT_EQ(tekst(waarde(imp.db(), f)), tekst(QString::fromUtf16(g.waarde)));
        // An empty date is translated to 0 before its year is asked for, matching the 0 in the
        // table. Only years are compared, so day and month are not covered here.
        EXPECT_EQ(f.DatumBegin.isLeeg() ? 0 : f.DatumBegin.jaar(), g.beginJaar);
        EXPECT_EQ(f.DatumEind.isLeeg() ? 0 : f.DatumEind.jaar(), g.eindJaar);
        // Note, source and place are compared for rows that expect nothing as well, so a line that
        // strays into the wrong field is caught.
        EXPECT_EQ(tekst(imp.notitie(f.NotitieId)), tekst(QString::fromUtf16(g.notitie)));
        EXPECT_EQ(tekst(imp.bron(f.BronId)), tekst(QString::fromUtf16(g.bron)));
        EXPECT_EQ(tekst(imp.plaats(f.PlaatsId)), tekst(QString::fromUtf16(g.plaats)));
    }
}

TEST(ClsGedcomFeiten, FeitMetTypewoordStaatOokAlsCategorie)
{
    Import imp(u"0 @I1@ INDI\n1 FACT Burgemeester\n2 TYPE functie\n2 _EVENAS Burgemeester A"_s);
    ASSERT_EQ(imp.feiten(1).size(), 1u);
    // Taken as a copy: feiten() returns a temporary vector, and a reference to its element would
    // dangle after this statement.
    const ClsFeitRecord f = imp.feiten(1)[0];
    // The fact is stored as a function, yet its word has to be present among the categories too.
    // vindTekst gives 0 for a text that is not in the table.
    EXPECT_NE(imp.db().categorieen.vindTekst(u"Burgemeester"_s), 0u);
    // The _EVENAS text does not replace the value. It is a second entry in the same table, reached
    // from the value's id through linkId.
    EXPECT_EQ(tekst(imp.db().functies.geefTekst(imp.db().functies.linkId(f.WaardeId))), "Burgemeester A");
}

TEST(ClsGedcomFeiten, WoonplaatsMetAdresPlaatsPostcodeEnLand)
{
    // CITY names the place whatever the order; PLAC only fills an empty one.
    for (const char16_t* plaatsregels : {u"2 PLAC Sneek\n2 CITY Joure", u"2 CITY Joure\n2 PLAC Sneek"}) {
        SCOPED_TRACE(tekst(QString::fromUtf16(plaatsregels)));
        // The same sublines are imported with CITY after PLAC and before it, and both must end the
        // same way. The postcode is made longer than the field on purpose.
        Import imp(u"0 @I1@ INDI\n1 RESI Dorpsstraat 1\n"_s + QString::fromUtf16(plaatsregels)
                   + u"\n2 POST 1234567890ABCDEFGH\n2 PHON 0513-1\n2 CTRY Nederland"_s);
        ASSERT_EQ(imp.feiten(1).size(), 1u);
        const ClsFeitRecord f = imp.feiten(1)[0];
        EXPECT_EQ(f.Soort, ClsFeitRecord::Adres);
        EXPECT_EQ(tekst(imp.db().straten.geefTekst(f.WaardeId)), "Dorpsstraat 1");
        EXPECT_EQ(tekst(imp.plaats(f.PlaatsId)), "Joure");
        EXPECT_EQ(tekst(imp.db().landen.geefTekst(f.LandId)), "Nederland");
        // Eighteen characters go in and fifteen remain: "1234567890ABCDEFGH" is cut after the E.
        EXPECT_EQ(tekst(f.postcodeTekst()), "1234567890ABCDE");
        // The comparison is on the full note, so it also shows that the place name Sneek, which
        // lost to CITY, leaves no line behind.
        EXPECT_EQ(tekst(imp.notitie(f.NotitieId)), "telefoon: 0513-1");
    }
}

TEST(ClsGedcomFeiten, NotitieVanHetAdresBlijftBijDeWoonplaats)
{
    // RESI carries no value here, so the street has to come from ADDR. The note one level deeper,
    // under ADDR, must join the residence's own note. The option is on because the unsupported
    // CAUS line should reach the note as well.
    Import imp(u"0 @I1@ INDI\n1 RESI\n2 NOTE Eigen\n2 ADDR Dorpsstraat 1\n3 NOTE Achterhuis\n2 CAUS werk"_s, true);
    ASSERT_EQ(imp.feiten(1).size(), 1u);
    const ClsFeitRecord f = imp.feiten(1)[0];
    EXPECT_EQ(tekst(imp.db().straten.geefTekst(f.WaardeId)), "Dorpsstraat 1");
    const QString notitie = imp.notitie(f.NotitieId);
    // Only the start is fixed, since the text of the unsupported line is in the same note.
    EXPECT_TRUE(notitie.startsWith(u"Eigen\r\nAchterhuis"_s)) << tekst(notitie);
    // A cause is no part of a residence.
    EXPECT_TRUE(notitie.contains(u"CAUS werk"_s)) << tekst(notitie);
    // An unsupported line is reported with its parent tag and its own tag joined by "::".
    EXPECT_TRUE(imp.foutGelogd(u"RESI::CAUS"_s));
}

TEST(ClsGedcomFeiten, OnbekendeRegelsInFeitenWordenGemeldEnGeenGetuige)
{
    // An association under an occupation is no witness there; media under an immigration
    // are not taken either. Both are unsupported lines, kept in the fact's note.
    Import imp(regels({u"0 @I1@ INDI", u"1 OCCU Bakker", u"2 ASSO @I2@", u"3 RELA baptize", u"1 IMMI",
                       u"2 OBJE", u"3 FILE foto.jpg", u"0 @I2@ INDI"}),
               true);
    ASSERT_EQ(imp.feiten(1).size(), 2u);
    EXPECT_TRUE(imp.rolkoppelingen().empty());
    EXPECT_TRUE(imp.foutGelogd(u"OCCU::ASSO"_s));
    // The subline of the unsupported ASSO must be kept too, not only the ASSO line itself.
    EXPECT_TRUE(imp.notitie(imp.feiten(1)[0].NotitieId).contains(u"RELA baptize"_s));
    EXPECT_TRUE(imp.notitie(imp.feiten(1)[1].NotitieId).contains(u"OBJE"_s));
}

TEST(ClsGedcomFeiten, GeboorteaangifteIsGeenFeit)
{
    // The first event has its date before the TYPE line and the second after it. What was read
    // before the type is known must therefore still end up with the person, and no fact may
    // remain. The type words match in either letter case.
    Import imp(regels({u"0 @I1@ INDI", u"1 EVEN", u"2 DATE 3 MAR 1900", u"2 TYPE birth registration",
                       u"2 SOUR Akte 12", u"1 EVEN", u"2 TYPE Death Registration", u"2 DATE 5 JUN 1950"}));
    EXPECT_TRUE(imp.feiten(1).empty());
    const ClsPersoonRecord p = imp.persoon(1);
    EXPECT_EQ(p.DatumGeboorteaangifte, ClsDatum::Maak(3, 3, 1900));
    EXPECT_EQ(tekst(imp.bron(uint32_t(p.BronIdGeboorteaangifte))), "Akte 12");
    EXPECT_EQ(p.DatumOverlijdenaangifte, ClsDatum::Maak(5, 6, 1950));
}

TEST(ClsGedcomFeiten, MediaHorenBijHunFeitOfGebeurtenis)
{
    // Three media lines hang under a fact, a birth and a marriage. Each must be joined to the
    // person with the event it belongs to, and the marriage's picture to both partners.
    Import imp(QString::fromUtf16(u"0 @I1@ INDI\n1 SEX M\n1 OCCU Bakker\n2 OBJE\n3 FILE bakkerij.jpg\n1 BIRT\n2 OBJE\n"
                                  u"3 FILE geboren.jpg\n0 @I2@ INDI\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n"
                                  u"2 TYPE religious\n2 OBJE\n3 FILE kerk.jpg"));
    ASSERT_EQ(imp.feiten(1).size(), 1u);
    // The ids are fetched from the imported tree because the table below needs the actual record
    // numbers.
    const uint32_t feit = imp.feiten(1)[0].Id;
    const uint32_t relatie = imp.relatie().RelatieId;
    struct Verwacht {
        uint32_t eigenaar;
        const char16_t* bestand;
        int32_t gebeurtenis;
        // Which record the event number refers to depends on the event: the fact's id for the
        // occupation, the relation's id for the marriage.
        uint32_t gebeurtenisId;
    } verwacht[] = {
        {1, u"bakkerij.jpg", 164, feit},
        {1, u"geboren.jpg", 590, 1},
        {1, u"kerk.jpg", 277, relatie},
        {2, u"kerk.jpg", 277, relatie},
    };
    for (const Verwacht& v : verwacht) {
        SCOPED_TRACE(tekst(QString::fromUtf16(v.bestand)));
        // The material is found by its file name; 0 means that it was never stored, and the joins
        // then need no check.
        const uint32_t materiaal = imp.db().materiaalteksten.vindTekst(QString::fromUtf16(v.bestand));
        ASSERT_NE(materiaal, 0u);
        // The expectations inside the loop run only for a matching join. Without this flag a join
        // that is missing altogether would go unnoticed.
        bool gevonden = false;
        for (const ClsMateriaalJoinRecord& k : imp.db().materiaalKoppelingen(v.eigenaar, 1)) {
            if (k.Id2 == materiaal) {
                gevonden = true;
                EXPECT_EQ(k.MateriaalGebeurtenis, v.gebeurtenis);
                EXPECT_EQ(k.GebeurtenisId, v.gebeurtenisId);
            }
        }
        EXPECT_TRUE(gevonden);
    }
}

// ---- Vital events of a person

struct Persoongeval {
    // Lines from level 1 on, placed under person 1. Several events may stand in one fragment, to
    // show how they share fields.
    const char16_t* fragment;
    // Gets the import besides the record, because places, sources and notes are only ids in the
    // record and need the database to be read.
    std::function<void(Import&, const ClsPersoonRecord&)> controle;
};

TEST(ClsGedcomGebeurtenissen, LevensgebeurtenissenVullenDePersoon)
{
    const Persoongeval gevallen[] = {
        {u"1 BIRT\n2 TYPE Stillborn\n2 DATE 1 JAN 1900\n2 DATE 2 JAN 1900\n2 PLAC Sneek\n2 _WEIGHT 3500\n2 _LENGTH\n"
         u"2 _KESTRUM_TIME 09:05\n2 SOUR Akte\n2 NOTE Thuis",
         [](Import& imp, const ClsPersoonRecord& p) {
             // Set by the type word Stillborn; the next row shows that a different word, "born
             // alive", leaves it off.
             EXPECT_TRUE(p.vlag(ClsPersoonRecord::LevenloosGeboren));
             // The first DATE stays when a second follows. With _DATE, in the next row, the later
             // one wins and the birth is 2 January.
             EXPECT_EQ(p.DatumGeboorte, ClsDatum::Maak(1, 1, 1900));
             EXPECT_EQ(tekst(imp.plaats(uint32_t(p.PlaatsIdGeboorte))), "Sneek");
             EXPECT_EQ(p.GewichtBijGeboorte, 3500);
             // _LENGTH has no value in the fragment and counts as absent, which is stored as 0.
             EXPECT_EQ(p.LengteBijGeboorte, 0);
             EXPECT_EQ(p.TijdstipGeboorte.uren(), 9);
             EXPECT_EQ(p.TijdstipGeboorte.minuten(), 5);
             EXPECT_EQ(tekst(imp.bron(uint32_t(p.BronIdgeboorte))), "Akte");
             // The second date is kept in the birth's note.
             EXPECT_EQ(tekst(imp.notitie(uint32_t(p.NotitieIdGeboorte))),
                       "Andere datum in GEDCOM (geboorte): 2 JAN 1900\r\nThuis");
         }},
        {u"1 BIRT\n2 TYPE born alive\n2 DATE 1 JAN 1900\n2 _DATE 2 JAN 1900",
         [](Import&, const ClsPersoonRecord& p) {
             EXPECT_FALSE(p.vlag(ClsPersoonRecord::LevenloosGeboren));
             EXPECT_EQ(p.DatumGeboorte, ClsDatum::Maak(2, 1, 1900));
         }},
        {u"1 _CIRC\n2 DATE 8 JAN 1900\n1 BAPM\n2 DATE 9 JAN 1900\n2 PLAC Joure",
         [](Import& imp, const ClsPersoonRecord& p) {
             // Circumcision and baptism share one set of fields, and this flag tells which of them
             // it was: on for circumcision. The last event read decides, so the baptism turns it
             // off.
             EXPECT_FALSE(p.vlag(ClsPersoonRecord::Geboorteritueel));
             // The date of the earlier circumcision is kept although the baptism brings its own, 9
             // January. The place was still empty and is filled by the baptism.
             EXPECT_EQ(p.DatumDoop, ClsDatum::Maak(8, 1, 1900));
             EXPECT_EQ(tekst(imp.plaats(uint32_t(p.PlaatsIdDoop))), "Joure");
         }},
        {u"1 BIRT\n2 NOTE Thuis\n1 CHR\n2 WITN Jan Jansen\n2 NOTE Kerk",
         [](Import& imp, const ClsPersoonRecord& p) {
             // The baptism's note stands apart in the birth's note, as a line of its own event.
             EXPECT_EQ(tekst(imp.notitie(uint32_t(p.NotitieIdGeboorte))),
                       "Thuis\r\nGetuige: Jan Jansen\r\nNotitie (doop): Kerk");
         }},
        {u"1 DEAT\n2 CAUS Tyfus\n2 DATE 4 APR 1940\n2 PLAC Sneek\n2 NOTE Ziek\n1 BURI\n2 PLAC Joure\n2 WITN Piet",
         [](Import& imp, const ClsPersoonRecord& p) {
             EXPECT_TRUE(p.vlag(ClsPersoonRecord::Overleden));
             EXPECT_EQ(tekst(imp.db().oorzakenOverlijden.geefTekst(uint32_t(p.OorzaakIdOverlijden))), "Tyfus");
             EXPECT_EQ(p.d_datumOverlijden, ClsDatum::Maak(4, 4, 1940));
             EXPECT_EQ(tekst(imp.plaats(uint32_t(p.PlaatsIdOverlijden))), "Sneek");
             // Burial is form 1 and cremation form 0; the four _KESTRUM tags in the rows further
             // on give 2 to 5. The witness of the burial ends up in the note of the death, after
             // the death's own note.
             EXPECT_EQ(p.Lijkbezorgingvorm, 1);
             EXPECT_EQ(tekst(imp.plaats(uint32_t(p.PlaatsIdLijkbezorging))), "Joure");
             EXPECT_EQ(tekst(imp.notitie(uint32_t(p.NotitieIdOverlijden))), "Ziek\r\nGetuige: Piet");
         }},
        {u"1 CREM\n2 PLAC Velsen\n2 DATE 3 MAY 1990",
         [](Import& imp, const ClsPersoonRecord& p) {
             // No DEAT line is present: a cremation alone is enough to mark the person as
             // deceased.
             EXPECT_TRUE(p.vlag(ClsPersoonRecord::Overleden));
             EXPECT_EQ(p.Lijkbezorgingvorm, 0);
             EXPECT_EQ(p.DatumLijkbezorging, ClsDatum::Maak(3, 5, 1990));
             EXPECT_EQ(tekst(imp.plaats(uint32_t(p.PlaatsIdLijkbezorging))), "Velsen");
         }},
        {u"1 _KESTRUM_TBS", [](Import&, const ClsPersoonRecord& p) { EXPECT_EQ(p.Lijkbezorgingvorm, 2); }},
        {u"1 _KESTRUM_VRM", [](Import&, const ClsPersoonRecord& p) { EXPECT_EQ(p.Lijkbezorgingvorm, 3); }},
        {u"1 _KESTRUM_ONB", [](Import&, const ClsPersoonRecord& p) { EXPECT_EQ(p.Lijkbezorgingvorm, 4); }},
        {u"1 _KESTRUM_RESO", [](Import&, const ClsPersoonRecord& p) { EXPECT_EQ(p.Lijkbezorgingvorm, 5); }},
        {u"1 _PRIVACY\n2 _PUBLISH\n2 NOTE Akkoord\n2 NOTE  gegeven\n2 _OBJECTION",
         [](Import& imp, const ClsPersoonRecord& p) {
             EXPECT_TRUE(p.vlag(ClsPersoonRecord::ToestemmingVoorPublicatie));
             EXPECT_TRUE(p.vlag(ClsPersoonRecord::UitsluitenVanPublicatie));
             // Two notes become two lines, and the extra space in front of the second is dropped.
             EXPECT_EQ(tekst(imp.notitie(uint32_t(p.ToestemmingsnotitieId))), "Akkoord\r\ngegeven");
         }},
        {u"1 CREA\n2 DATE 5 MAR 2001\n3 TIME 10:20:30\n2 _TYPE 1\n1 _NEW\n2 DATE 6 MAR 2002",
         [](Import&, const ClsPersoonRecord& p) {
             // CREA and _NEW fill the same fields. The first date read stays, so 6 March 2002
             // changes nothing.
             EXPECT_EQ(p.DatumRecordGemaakt, ClsDatum::Maak(5, 3, 2001));
             EXPECT_EQ(p.TijdstipRecordGemaakt.uren(), 10);
             EXPECT_EQ(p.TijdstipRecordGemaakt.minuten(), 20);
             EXPECT_EQ(p.RecordGemaaktDoor, 1);
         }},
    };
    for (const Persoongeval& g : gevallen) {
        SCOPED_TRACE(tekst(QString::fromUtf16(g.fragment)));
        Import imp(u"0 @I1@ INDI\n"_s + QString::fromUtf16(g.fragment));
        ASSERT_TRUE(imp.geopend());
        EXPECT_FALSE(imp.gestopt);
        g.controle(imp, imp.persoon(1));
    }
}

TEST(ClsGedcomGebeurtenissen, BesnijdenisNaDoopBlijftBesnijdenis)
{
    // The reverse order of the shared fields: the circumcision comes last and turns the flag on.
    // The baptism had no date, so the one under _CIRC is what both leave behind.
    Import imp(u"0 @I1@ INDI\n1 BAPM\n1 _CIRC\n2 _DATE 9 JAN 1900"_s);
    EXPECT_TRUE(imp.persoon(1).vlag(ClsPersoonRecord::Geboorteritueel));
    EXPECT_EQ(imp.persoon(1).DatumDoop, ClsDatum::Maak(9, 1, 1900));
}

TEST(ClsGedcomGebeurtenissen, GeenGetalTeltAlsAfwezigEnWordtGemeld)
{
    // A value must be a number as a whole: "5x" is refused and not read as 5. An unreadable value
    // costs only its own field; the birth date after it and the association are still taken.
    Import imp(regels({u"0 @I1@ INDI", u"1 BIRT", u"2 _WEIGHT zwaar", u"2 _LENGTH 5x", u"2 DATE 1 JAN 1900",
                       u"1 CREA", u"2 TYPE maker", u"1 ASSO @I2@", u"2 RELA baptize", u"2 _QUAY hoog",
                       u"0 @I2@ INDI"}));
    EXPECT_FALSE(imp.gestopt);
    const ClsPersoonRecord p = imp.persoon(1);
    EXPECT_EQ(p.GewichtBijGeboorte, 0);
    EXPECT_EQ(p.LengteBijGeboorte, 0);
    EXPECT_EQ(p.DatumGeboorte, ClsDatum::Maak(1, 1, 1900));
    // For an unreadable maker the expected value is 2, not the 0 used for weight and length.
    EXPECT_EQ(p.RecordGemaaktDoor, 2);
    // Each refused value must appear literally in an error line, so that the user can find it in
    // the source file.
    for (const QString& waarde : {u"zwaar"_s, u"5x"_s, u"maker"_s, u"hoog"_s})
        EXPECT_TRUE(imp.foutGelogd(waarde)) << tekst(waarde);
    // The link is made without the certainty that could not be read.
    const std::vector<ClsKoppelingRecord> rollen = imp.rolkoppelingen();
    ASSERT_EQ(rollen.size(), 2u);
    EXPECT_EQ(rollen[0].Zekerheid, 0);
}

// ---- Events and kinds of a relation

constexpr const char16_t* Gezin = u"0 @I1@ INDI\n1 SEX M\n0 @I2@ INDI\n1 SEX F\n0 @I3@ INDI\n"
                                  u"0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n";

struct Relatiegeval {
    // Follows directly on Gezin, which ends inside the FAM record, so level 1 lines belong to the
    // family. Person 3 has no part in that family and is free to serve as a witness.
    const char16_t* fragment;
    std::function<void(Import&, const ClsRelatieRecord&)> controle;
};

TEST(ClsGedcomGebeurtenissen, GezinsgebeurtenissenVullenDeRelatie)
{
    const Relatiegeval gevallen[] = {
        {u"1 MARR\n2 DATE 1 MAY 1920\n2 PLAC Sneek\n2 SOUR Akte\n2 WITN Piet",
         [](Import& imp, const ClsRelatieRecord& r) {
             EXPECT_EQ(r.Relatievorm(), 0);
             EXPECT_EQ(r.DatumAanvangRelatie, ClsDatum::Maak(1, 5, 1920));
             EXPECT_EQ(tekst(imp.plaats(r.PlaatsIdAanvangRelatie)), "Sneek");
             EXPECT_EQ(tekst(imp.bron(r.BronIdAanvangRelatie)), "Akte");
             // The civil and the church marriage have separate fields in the relation. A plain
             // MARR must leave the church date empty, and the next row checks the reverse for TYPE
             // religious.
             EXPECT_TRUE(r.DatumKerkelijkHuwelijkOfSamenlevingscontract.isLeeg());
             EXPECT_TRUE(imp.notitie(r.NotitieIdRelatie).contains(u"Getuige: Piet"_s));
         }},
        {u"1 MARR\n2 TYPE religious\n2 DATE 2 MAY 1920\n2 PLAC Joure\n2 _PLACAS Joure kerk",
         [](Import& imp, const ClsRelatieRecord& r) {
             EXPECT_EQ(r.Relatievorm(), 0);
             EXPECT_EQ(r.DatumKerkelijkHuwelijkOfSamenlevingscontract, ClsDatum::Maak(2, 5, 1920));
             EXPECT_EQ(tekst(imp.plaats(r.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract)), "Joure");
             // The extra argument asks for the second text kept with the same place id, the one
             // that _PLACAS supplied; without it the plain place name is returned.
             EXPECT_EQ(tekst(imp.db().plaatsen.geefTekst(r.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract, true)),
                       "Joure kerk");
             EXPECT_TRUE(r.DatumAanvangRelatie.isLeeg());
         }},
        {u"1 MARR\n2 TYPE registered\n2 DATE 3 MAY 2001",
         [](Import&, const ClsRelatieRecord& r) {
             EXPECT_EQ(r.Relatievorm(), ClsRelatieRecord::GeregistreerdPartnerschap);
             // A registered partnership uses the same start date field as a civil marriage; only
             // the relation form tells them apart.
             EXPECT_EQ(r.DatumAanvangRelatie, ClsDatum::Maak(3, 5, 2001));
         }},
        {u"1 MARB\n2 DATE 1 APR 1920\n2 PLAC Ee\n2 NOTE Afgekondigd\n2 WITN Klaas\n1 MARL\n2 _DATE 2 APR 1920",
         [](Import& imp, const ClsRelatieRecord& r) {
             // The licence after the banns is a fact of each partner: the notice keeps the
             // banns' own date with its place.
             EXPECT_EQ(r.DatumOndertrouwOfAangifteRegistratie, ClsDatum::Maak(1, 4, 1920));
             EXPECT_EQ(tekst(imp.plaats(r.PlaatsIdOndertrouwOfAangifteRegistratie)), "Ee");
             const QString notitie = imp.notitie(r.NotitieIdRelatie);
             EXPECT_TRUE(notitie.contains(u" Afgekondigd"_s));
             // Unlike the witness of a marriage in the first row, the name given with the banns is
             // not written to the relation's note.
             EXPECT_FALSE(notitie.contains(u"Klaas"_s));
             for (const uint32_t partner : {1u, 2u}) {
                 const std::vector<ClsFeitRecord> feiten = imp.feiten(partner);
                 // Inside a lambda a failed ASSERT leaves only the lambda, so the remaining rows
                 // of the table still run.
                 ASSERT_EQ(feiten.size(), 1u);
                 EXPECT_EQ(tekst(imp.db().categorieen.geefTekst(feiten[0].WaardeId)), "Ondertrouw");
                 EXPECT_EQ(feiten[0].DatumBegin, ClsDatum::Maak(2, 4, 1920));
             }
         }},
        {u"1 DIV\n2 TYPE uitgesproken\n2 CAUS onverenigbaarheid\n2 DATE 1950",
         [](Import& imp, const ClsRelatieRecord& r) {
             EXPECT_TRUE(r.Beeindigd());
             // The type word sets this number: uitgesproken gives 1, geregistreerd gives 2, and 0
             // stands for a divorce without a type.
             EXPECT_EQ(r.OntbintenisType(), 1u);
             EXPECT_EQ(tekst(imp.db().redenenScheiding.geefTekst(r.RedenIdOntbintenis)), "onverenigbaarheid");
             EXPECT_EQ(r.DatumOntbintenis.jaar(), 1950);
         }},
        {u"1 DIV",
         [](Import&, const ClsRelatieRecord& r) {
             // The line alone ends the relation. An empty date therefore must not be read as a
             // relation that still lasts.
             EXPECT_TRUE(r.Beeindigd());
             EXPECT_EQ(r.OntbintenisType(), 0u);
             EXPECT_TRUE(r.DatumOntbintenis.isLeeg());
         }},
        {u"1 DIV\n2 TYPE geregistreerd",
         [](Import&, const ClsRelatieRecord& r) { EXPECT_EQ(r.OntbintenisType(), 2u); }},
    };
    for (const Relatiegeval& g : gevallen) {
        SCOPED_TRACE(tekst(QString::fromUtf16(g.fragment)));
        Import imp(QString::fromUtf16(Gezin) + QString::fromUtf16(g.fragment));
        ASSERT_TRUE(imp.geopend());
        EXPECT_FALSE(imp.gestopt);
        g.controle(imp, imp.relatie());
    }
}

TEST(ClsGedcomTypen, TypewoordGeeftDeRelatievorm)
{
    // The whole word counts, in any letter case: partnership gives 1 but partners gives 2, and
    // non-marrial and non-marital differ as well. Licence and samen end at 0, the same form as
    // civil.
    const struct {
        const char16_t* woord;
        int vorm;
    } gevallen[] = {
        {u"Registered", 1},  {u"partnership", 1}, {u"civil", 0},       {u"Not Given", 5},  {u"none", 4},
        {u"partners", 2},    {u"non-marrial", 2}, {u"non-marital", 3}, {u"unknown", 3},    {u"religious", 0},
        {u"Licence", 0},     {u"samen", 0},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(tekst(QString::fromUtf16(g.woord)));
        // The TYPE line stands directly under the family here, not under a marriage event.
        Import imp(QString::fromUtf16(Gezin) + u"1 TYPE "_s + QString::fromUtf16(g.woord));
        EXPECT_EQ(imp.relatie().Relatievorm(), g.vorm);
    }
}

// ---- Witnesses and roles

struct Rolgeval {
    // May continue the family at level 1 or start a fourth person with a level 0 line, who then
    // gets id 4.
    const char16_t* records;   // after the three persons and the family's partner lines
    // The expected link; role 0: no role link at all.
    uint32_t eerste;
    // For a family the pair is partner 1 and the associated person. For an association with a
    // person, the first id is the person pointed at and the second the one whose record holds the
    // line.
    uint32_t tweede;
    int rol;
    // When false, the link is expected to carry relation id 0.
    bool metRelatie;
    // The value of _QUAY, or 0 when the association has none.
    int32_t zekerheid;
};

TEST(ClsGedcomTypen, AssociatiesGevenGetuigenEnRollen)
{
    // An association takes the marriage type known at the moment it is read: TYPE religious before
    // ASSO gives role 49, the same line after it leaves role 7, that of a plain marriage. ROLE
    // OTHER takes its meaning from the PHRASE below it. A role that does not fit the event, such
    // as godp at a marriage, a missing pointer, or a pointer to the wrong kind of record gives no
    // link.
    const Rolgeval gevallen[] = {
        // Associations under family events.
        {u"1 MARR\n2 TYPE religious\n2 ASSO @I3@\n3 ROLE witn", 1, 3, 49, true, 0},
        {u"1 MARR\n2 ASSO @I3@\n3 ROLE WITN\n2 TYPE religious", 1, 3, 7, true, 0},
        {u"1 MARR\n2 ASSO @I3@\n3 ROLE witn\n3 _QUAY 2", 1, 3, 7, true, 2},
        {u"1 MARR\n2 TYPE registered\n2 _ASSO @I3@\n3 ROLE witn", 1, 3, 8, true, 0},
        {u"1 MARR\n2 TYPE registered\n2 ASSO @I3@\n3 ROLE officiator", 1, 3, 47, true, 0},
        {u"1 MARR\n2 ASSO @I3@\n3 ROLE OTHER\n4 PHRASE notary", 1, 3, 53, true, 0},
        {u"1 MARR\n2 TYPE religious\n2 ASSO @I3@\n3 ROLE clergy", 1, 3, 51, true, 0},
        {u"1 MARB\n2 ASSO @I3@\n3 ROLE witn", 1, 3, 43, true, 0},
        {u"1 MARR\n2 ASSO @I3@\n3 ROLE godp", 0, 0, 0, false, 0},
        {u"1 MARR\n2 ASSO\n3 ROLE witn", 0, 0, 0, false, 0},
        // Associations of an individual that name their event by a RELA word.
        {u"0 @I4@ INDI\n1 ASSO @F1@\n2 RELA civil", 1, 4, 7, true, 0},
        {u"0 @I4@ INDI\n1 _ASSO @F1@\n2 TYPE FAM\n2 RELA Religious\n2 _QUAY 3", 1, 4, 49, true, 3},
        {u"0 @I4@ INDI\n1 ASSO @F1@\n2 RELA civil\n2 TYPE INDI", 0, 0, 0, false, 0},
        {u"0 @I4@ INDI\n1 ASSO @I1@\n2 TYPE INDI\n2 RELA baptize", 1, 4, 11, false, 0},
        {u"0 @I4@ INDI\n1 ASSO @I1@\n2 RELA Birth Registration", 1, 4, 9, false, 0},
        {u"0 @I4@ INDI\n1 ASSO @I1@\n2 RELA birth-registration", 0, 0, 0, false, 0},
        // The words say family, the pointer names a person: no link.
        {u"0 @I4@ INDI\n1 ASSO @I1@\n2 RELA civil", 0, 0, 0, false, 0},
        // Associations under events of an individual.
        {u"0 @I4@ INDI\n1 BAPM\n2 ASSO @I3@\n3 ROLE godp", 3, 4, 28, false, 0},
        {u"0 @I4@ INDI\n1 _CIRC\n2 ASSO @I3@\n3 ROLE godp", 3, 4, 32, false, 0},
        {u"0 @I4@ INDI\n1 BURI\n2 ASSO @I3@\n3 ROLE OTHER\n4 PHRASE funeral leader", 3, 4, 40, false, 0},
        {u"0 @I4@ INDI\n1 CREM\n2 ASSO @I3@\n3 ROLE witn", 3, 4, 18, false, 0},
        {u"0 @I4@ INDI\n1 BAPM\n2 ASSO @F1@\n3 ROLE godp", 0, 0, 0, false, 0},
    };
    for (const Rolgeval& g : gevallen) {
        SCOPED_TRACE(tekst(QString::fromUtf16(g.records)));
        Import imp(QString::fromUtf16(Gezin) + QString::fromUtf16(g.records));
        ASSERT_TRUE(imp.geopend());
        EXPECT_FALSE(imp.gestopt);
        const std::vector<ClsKoppelingRecord> rollen = imp.rolkoppelingen();
        // These rows also prove that an association that cannot be placed does not stop the
        // import, as gestopt was checked above.
        if (g.rol == 0) {
            EXPECT_TRUE(rollen.empty());
            continue;
        }
        // The pair: the link and its reverse.
        ASSERT_EQ(rollen.size(), 2u);
        const uint32_t relatie = g.metRelatie ? imp.relatie().RelatieId : 0;
        // Guards the comparison below: if the family were missing, both ids could be 0 and the
        // check would pass for the wrong reason.
        ASSERT_TRUE(!g.metRelatie || relatie != 0);
        bool gevonden = false;
        for (const ClsKoppelingRecord& k : rollen) {
            // Only the direction named in the row is compared in detail; its reverse is covered by
            // the count alone.
            if (k.Persoon1Id == g.eerste && k.Persoon2Id == g.tweede) {
                gevonden = true;
                EXPECT_EQ(k.KoppelingRol, g.rol);
                EXPECT_EQ(k.RelatieId, relatie);
                EXPECT_EQ(k.Zekerheid, g.zekerheid);
            }
        }
        EXPECT_TRUE(gevonden);
    }
}

TEST(ClsGedcomTypen, AangifteMetMelderEnGetuigeNeemtHetLaatsteWoord)
{
    // One association has two ROLE lines, first the notifier through OTHER and PHRASE, then a
    // witness. It must still give a single pair of links, with the role of the last line.
    Import imp(QString::fromUtf16(Gezin)
               + u"0 @I4@ INDI\n1 EVEN\n2 TYPE birth registration\n2 ASSO @I3@\n3 ROLE OTHER\n4 PHRASE notifier\n"
                 u"3 ROLE witn"_s);
    const std::vector<ClsKoppelingRecord> rollen = imp.rolkoppelingen();
    ASSERT_EQ(rollen.size(), 2u);
    for (const ClsKoppelingRecord& k : rollen) {
        if (k.Persoon1Id == 3) {
            EXPECT_EQ(k.KoppelingRol, 15);
        }
    }
}

// ---- Pedigree of a child

TEST(ClsGedcomGebeurtenissen, StamboomsoortVerplaatstDeKindkoppelingen)
{
    const struct {
        // Placed under person 3, the last individual before the family. The pedigree is thus read
        // before the FAM record and its CHIL line, and has to be applied to links that come later
        // in the file.
        const char16_t* famc;
        int32_t soort;   // 0: the links stay in the family
    } gevallen[] = {
        {u"1 FAMC @F1@\n2 PEDI adopted", 1},
        {u"1 FAMC @F1@\n2 PEDI FOSTER", 2},
        {u"1 FAMC @F1@\n2 PEDI OTHER\n3 PHRASE steph", 3},
        {u"1 FAMC @F1@\n2 _PEDI wettig", 4},
        {u"1 FAMC @F1@\n2 PEDI birth", 0},
        {u"1 FAMC\n2 PEDI adopted", 0},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(tekst(QString::fromUtf16(g.famc)));
        Import imp(u"0 @I1@ INDI\n0 @I2@ INDI\n0 @I3@ INDI\n"_s + QString::fromUtf16(g.famc)
                   + u"\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@"_s);
        const uint32_t familie = imp.relatie().RelatieId;
        ASSERT_NE(familie, 0u);
        std::vector<ClsKoppelingRecord> ouders;
        // Role 2 in the child's own links points to a parent.
        for (const ClsKoppelingRecord& k : imp.koppelingen(3))
            if (k.KoppelingRol == 2)
                ouders.push_back(k);
        // Still one link for each parent: the links are moved to another relation, not added
        // beside those of the family.
        ASSERT_EQ(ouders.size(), 2u);
        for (const ClsKoppelingRecord& k : ouders) {
            EXPECT_EQ(k.Koppelingsoort, g.soort);
            if (g.soort == 0) {
                EXPECT_EQ(k.RelatieId, familie);
            } else {
                EXPECT_NE(k.RelatieId, familie);
            }
        }
        // The parents' side follows.
        for (const uint32_t ouder : {1u, 2u})
            for (const ClsKoppelingRecord& k : imp.koppelingen(ouder)) {
                // Role 3 is the parent's link to the child. It must carry the same kind as the
                // child's link, or the two sides would contradict each other.
                if (k.KoppelingRol == 3) {
                    EXPECT_EQ(k.Koppelingsoort, g.soort);
                }
            }
    }
}

// ---- Facts of a couple

TEST(ClsGedcomTypen, GezinsfeitGaatNaarBeidePartners)
{
    // The family has two events, one with a title type and one without any type. Only the first
    // may pass its _TITLAS text on to a title.
    Import imp(QString::fromUtf16(Gezin) + u"1 EVEN Jonkheer\n2 TYPE titel\n2 _TITLAS Jonkheer2\n2 DATE 1900\n"
                                           u"2 PLAC Leiden\n1 EVEN Feest\n2 _TITLAS Elders"_s);
    for (const uint32_t partner : {1u, 2u}) {
        SCOPED_TRACE(partner);
        const std::vector<ClsFeitRecord> feiten = imp.feiten(partner);
        ASSERT_EQ(feiten.size(), 2u);
        // The two facts are told apart by kind, so the test does not depend on their order. If
        // neither is a title, the check of the kind below reports it.
        const ClsFeitRecord& titel = feiten[0].Soort == ClsFeitRecord::Titel ? feiten[0] : feiten[1];
        const ClsFeitRecord& ander = feiten[0].Soort == ClsFeitRecord::Titel ? feiten[1] : feiten[0];
        EXPECT_EQ(titel.Soort, ClsFeitRecord::Titel);
        EXPECT_EQ(tekst(imp.db().titels.geefTekst(titel.WaardeId)), "Jonkheer");
        // The second argument selects the text that _TITLAS gave; the plain title remains
        // Jonkheer.
        EXPECT_EQ(tekst(imp.db().titels.geefTekst(titel.WaardeId, true)), "Jonkheer2");
        EXPECT_EQ(titel.DatumBegin.jaar(), 1900);
        EXPECT_EQ(tekst(imp.notitie(titel.NotitieId)), "Plaats: Leiden");
        // Without TYPE: an event of the category of its own with its value beside it, and
        // its sort line touches no title text.
        EXPECT_EQ(ander.Soort, ClsFeitRecord::Categorie);
        EXPECT_EQ(tekst(imp.db().categorieen.geefTekst(ander.WaardeId)), "Gebeurtenis");
        EXPECT_EQ(tekst(imp.notitie(ander.NotitieId)), "Waarde in GEDCOM: Feest");
    }
    EXPECT_EQ(imp.db().titels.vindTekst(u"Elders"_s), 0u);
    // Each partner has a fact record of their own, so a change to one does not alter the other.
    EXPECT_NE(imp.feiten(1)[0].Id, imp.feiten(2)[0].Id);
}

TEST(ClsGedcomTypen, GezinsfeitZonderPartnersVoegtNietsToe)
{
    // Person 1 is only a child of this family. A family event goes to the partners, and without
    // them it must not fall to the child instead.
    Import imp(u"0 @I1@ INDI\n0 @F1@ FAM\n1 EVEN Jonkheer\n2 TYPE titel\n1 CHIL @I1@"_s);
    EXPECT_FALSE(imp.gestopt);
    EXPECT_TRUE(imp.feiten(1).empty());
    // The TYPE line is a supported one even though no fact came of it, so it must not be reported.
    EXPECT_FALSE(imp.gelogd(u"FAM::TYPE"_s));
}

// ---- Lines that do not fit their record

TEST(ClsGedcomTypen, GebeurtenisVanHetAndereRecordWordtOvergeslagen)
{
    // A birth in a family and a marriage in an individual are reported and change nothing.
    Import imp(QString::fromUtf16(Gezin) + u"1 BIRT\n2 DATE 1 JAN 1900\n0 @I4@ INDI\n1 MARR\n2 DATE 1 JAN 1920\n"
                                           u"1 DIV\n2 TYPE uitgesproken"_s);
    EXPECT_FALSE(imp.gestopt);
    const ClsRelatieRecord r = imp.relatie();
    EXPECT_TRUE(r.DatumAanvangRelatie.isLeeg());
    EXPECT_FALSE(r.Beeindigd());
    EXPECT_TRUE(imp.persoon(4).DatumGeboorte.isLeeg());
    EXPECT_TRUE(imp.gelogd(u"BIRT"_s));
    EXPECT_TRUE(imp.gelogd(u"MARR"_s));
}

TEST(ClsGedcomTypen, GenesteGebeurtenisVanHetAndereRecordNeemtZijnRegelsMee)
{
    // The birth under the marriage is passed over with its date, which is no marriage date.
    Import imp(QString::fromUtf16(Gezin) + u"1 MARR\n2 BIRT\n3 DATE 1 JAN 1900\n2 DATE 3 MAR 1921"_s);
    EXPECT_EQ(imp.relatie().DatumAanvangRelatie, ClsDatum::Maak(3, 3, 1921));
    EXPECT_TRUE(imp.foutGelogd(u"GEDCOM-tag BIRT"_s));
}

} // namespace

namespace {

TEST(ClsGedcomGebeurtenissen, DiepGenesteGebeurtenissenLopenNietVast)
{
    // Every event passes a line with a routine of its own to that routine: a file whose
    // events stand each inside the one before must not exhaust the stack.
    QString records = u"0 @I1@ INDI\n"_s;
    // The levels run without a gap from 1 to 100000, BIRT on the odd and ASSO on the even ones, so
    // each line is a child of the line before it.
    for (int niveau = 1; niveau <= 100000; ++niveau)
        records += QString::number(niveau) + (niveau % 2 ? u" BIRT\n"_s : u" ASSO @I1@\n"_s);
    // Back at level 1 after the deepest line. The death date checked below shows that the importer
    // finds its way out of the nesting and reads on.
    records += u"1 DEAT\n2 DATE 1 JAN 1950"_s;
    // A routine that called itself for each level would crash the test program here, and not
    // merely fail an expectation.
    Import imp(records);
    ASSERT_TRUE(imp.geopend());
    EXPECT_FALSE(imp.gestopt);
    EXPECT_EQ(imp.persoon(1).d_datumOverlijden, ClsDatum::Maak(1, 1, 1950));
    EXPECT_TRUE(imp.foutGelogd(u"GEDCOM-tag"_s));
}

} // namespace
