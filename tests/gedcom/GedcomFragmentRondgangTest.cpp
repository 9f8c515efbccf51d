// GEDCOM fragments that other programs write, imported into a fresh tree: what is stored of
// each, and what the 5.5.1 and 7.0 exports of that tree give back. Each case is a structure
// that was invented, inverted, mixed or cut on its way through the program.

#include "GedcomImportTesthulp.h"
#include "GedcomRondgangTesthulp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Regels = std::vector<std::string>;

// One row of the table that the first test walks: it imports the records, runs opgeslagen on the
// tree, and looks up the four line lists in both exports. Rows are filled by position, so a new
// field belongs at the end and with a default, as unknownToNote has; elsewhere it would shift the
// lists of the existing rows.
struct Fragment {
    const char* naam;
    // Pointers, not copies: the strings must live as long as the row. The rows pass string
    // literals, which do.
    std::vector<const char*> records;   // between the header and the trailer
    // Checks the tree itself, before any export. It may be left empty for a case that shows in the
    // exports alone.
    std::function<void(ClsDatabase&, const gedcomimporttest::Import&)> opgeslagen;
    Regels wel;        // lines both exports hold (a value in a note: part of a line)
    // Matched by the same rule as wel: an entry of up to 12 characters rules out that exact line,
    // a longer one also rules out the text inside a longer line, such as a note's.
    Regels niet;       // lines neither holds
    Regels wel551;     // only in 5.5.1
    Regels wel70;      // only in 7.0
    bool unknownToNote = false;
};

// The header says 5.5.1 for every case, also for those whose records hold structures of 7.0, such
// as an ASSO with a ROLE under an event. The records follow the header directly, so this relies on
// Ged ending its last line with a line break.
QByteArray Bestand(const std::vector<const char*>& records)
{
    QByteArray uit = gedcomimporttest::Ged({"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8"});
    for (const char* r : records)
        uit += QByteArray(r) + "\r\n";
    return uit + "0 TRLR\r\n";
}

// Entries of up to 12 characters must be a whole line. "2 DATE 1700" has 11, so the line "2 DATE
// 1700/1" does not satisfy it; "Alleen de vader" has 15 and is also found behind the tag of a note
// line. The whole-line test uses the raw text, the partial one the text with its at signs made
// single again.
bool BevatRegel(const QString& tekst, const std::string& regel)
{
    // A whole line, or, for a text that a note carries, a part of one.
    const QString r = QString::fromStdString(regel);
    // 5.5.1 doubles every at sign of a text.
    const QString leesbaar = QString(tekst).replace(u"@@"_s, u"@"_s);
    return tekst.split(u"\r\n"_s).contains(r) || (r.size() > 12 && leesbaar.contains(r));
}

// A person that is not there reads as a default record, so a check goes on to compare fields
// instead of reading an empty optional.
ClsPersoonRecord Persoon(ClsDatabase& db, uint32_t id)
{
    return db.zoekPersoonRecord(id).value_or(ClsPersoonRecord());
}

// Takes the first link with role 1 or 2, in the order the table gives them. The cases ask for
// person 1, who is in one family, so the first is the one meant. Without such a link the result is
// a default record.
ClsRelatieRecord Relatie(ClsDatabase& db, uint32_t persoon)
{
    for (const ClsKoppelingRecord& k : db.koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(persoon)))
        if (k.KoppelingRol == 1 || k.KoppelingRol == 2)
            return db.leesRelatie(k.RelatieId, false);
    return ClsRelatieRecord();
}

// The person's record holds its note ids signed while the text table takes them unsigned, hence
// the cast. Relations and facts hold unsigned ids, and their checks call geefTekst directly.
QString Notitie(ClsDatabase& db, int32_t id)
{
    return db.notities.geefTekst(uint32_t(id));
}

// The kinds of the links of a child to its parents, by parent.
std::vector<std::pair<uint32_t, int32_t>> Ouderlinks(ClsDatabase& db, uint32_t kind)
{
    std::vector<std::pair<uint32_t, int32_t>> uit;
    for (const ClsKoppelingRecord& k : db.koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(kind)))
        if (k.KoppelingRol == 2)
            uit.emplace_back(k.Persoon2Id, k.Koppelingsoort);
    return uit;
}

// These come first in the file and so become persons 1 and 2, the numbers that the checks and the
// exported @I1@ and @I2@ count on.
const char* const Paar[] = {"0 @I1@ INDI", "1 NAME Jan /Smit/", "1 SEX M", "0 @I2@ INDI", "1 NAME Anna /Bos/",
                            "1 SEX F"};

// The couple goes before the rest, so that an @I3@ in the rest becomes person 3.
std::vector<const char*> MetPaar(std::vector<const char*> rest)
{
    std::vector<const char*> uit(std::begin(Paar), std::end(Paar));
    uit.insert(uit.end(), rest.begin(), rest.end());
    return uit;
}

// One date on a birth: what is stored, the note line with the file's own text, and the
// lines each export writes. A kept text goes out as the date, and its note line with it:
// where 5.5.1 has no date for the text it goes out as a date phrase.
Fragment Geboortedatum(const char* naam, const char* datumregel, ClsDatum verwacht, Regels regels551,
                       Regels regels70, bool notitie, bool notitie551 = false)
{
    // By position: opgeslagen, wel and niet start empty, and the two lists of lines go to wel551
    // and wel70. The check is set below, since it needs the text of the date.
    Fragment f{naam, {"0 @I1@ INDI", "1 BIRT", datumregel}, {}, {}, {}, std::move(regels551), std::move(regels70)};
    // Drops "2 DATE ", seven characters: "2 DATE 1700/1" leaves "1700/1". A line of another level
    // or tag length would be cut in the wrong place.
    const QString tekst = QString::fromLatin1(datumregel).mid(7);
    // Captured by value, because the check runs long after this function has returned.
    f.opgeslagen = [verwacht, tekst, notitie](ClsDatabase& db, const gedcomimporttest::Import&) {
        const ClsPersoonRecord p = Persoon(db, 1);
        EXPECT_EQ(p.DatumGeboorte.AlsTekst(), verwacht.AlsTekst());
        // Where no note is expected the text must be empty: a date that is stored whole leaves no
        // note line behind.
        EXPECT_EQ(Notitie(db, p.NotitieIdGeboorte), notitie ? u"Datum in GEDCOM (geboorte): "_s + tekst : QString());
    };
    // Without the flag the note line must stay out of both exports, also as part of a longer line:
    // the date structure already carries the file's text, and writing the note as well would give
    // it twice.
    if (notitie551)
        f.wel551.push_back("Datum in GEDCOM (geboorte): " + tekst.toStdString());
    else
        f.niet.push_back("Datum in GEDCOM (geboorte): " + tekst.toStdString());
    return f;
}

// GD and GM fill the parts a date does not give: 1700 alone is D(GD, GM, 1700), and FEB 636 is
// D(GD, 2, 636).
ClsDatum D(int dag, int maand, int jaar, DatumKwalificatie k = DatumKwalificatie::Exact)
{
    return ClsDatum::Maak(dag, maand, jaar, k);
}
constexpr int GD = ClsDatum::GeenDag;
constexpr int GM = ClsDatum::GeenMaand;

// The ids in the expected lines are those of the export, which numbers persons in the order of
// their INDI records and not by the ids in the file. Moving or adding an INDI record in a case
// therefore changes its expected lines.
std::vector<Fragment> Fragmenten()
{
    std::vector<Fragment> f;
    // ---- Relations
    f.push_back({"a family that states no marriage", MetPaar({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@"}),
                 [](ClsDatabase& db, const gedcomimporttest::Import&) {
                     // Two partners alone are no proof of a marriage. Storing one here would make
                     // the export state a MARR that the file never had.
                     EXPECT_EQ(Relatie(db, 1).Relatievorm(), ClsRelatieRecord::OnbekendeRelatie);
                 },
                 {"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@"}, {"1 MARR", "2 TYPE civil"}, {}, {}});
    f.push_back({"a family with a marriage", MetPaar({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR"}),
                 [](ClsDatabase& db, const gedcomimporttest::Import&) {
                     // A bare MARR, without date or place, is enough to make it a marriage. The
                     // exports then add the type civil, which the file did not give.
                     EXPECT_EQ(Relatie(db, 1).Relatievorm(), ClsRelatieRecord::Huwelijk);
                 },
                 {"1 MARR", "2 TYPE civil"}, {}, {}, {}});
    f.push_back({"DIV N says there was no divorce",
                 MetPaar({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 1900", "1 DIV N"}),
                 [](ClsDatabase& db, const gedcomimporttest::Import&) {
                     const ClsRelatieRecord r = Relatie(db, 1);
                     // DIV with the value N denies the event. Reading the tag without its value
                     // would end the marriage.
                     EXPECT_FALSE(r.Beeindigd());
                     EXPECT_EQ(r.Relatievorm(), ClsRelatieRecord::Huwelijk);
                 },
                 {"1 MARR", "2 DATE 1900"}, {"1 DIV"}, {}, {}});
    f.push_back({"a divorce", MetPaar({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 DIV Y"}),
                 [](ClsDatabase& db, const gedcomimporttest::Import&) { EXPECT_TRUE(Relatie(db, 1).Beeindigd()); },
                 {"1 DIV Y"}, {}, {}, {}});
    // With no sex to tell the partners apart, only the order HUSB and WIFE of the file can place
    // them. The swapped pair stands in niet, so that an exchange shows.
    f.push_back({"partners of unknown sex keep their places",
                 {"0 @I1@ INDI", "1 SEX U", "0 @I2@ INDI", "1 SEX U", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@",
                  "1 MARR"},
                 {}, {"1 HUSB @I1@", "1 WIFE @I2@"}, {"1 HUSB @I2@", "1 WIFE @I1@"}, {}, {}});
    // The child is @I3@ in the file but its second INDI record, so it comes back as @I2@. The
    // family has one partner, and its marriage, note and child must survive without a WIFE.
    f.push_back({"one partner with a marriage and a child",
                 {"0 @I1@ INDI", "1 SEX M", "0 @I3@ INDI", "0 @F1@ FAM", "1 HUSB @I1@", "1 MARR", "2 DATE 1900",
                  "1 NOTE Alleen de vader", "1 CHIL @I3@"},
                 {}, {"0 @F1@ FAM", "1 HUSB @I1@", "1 MARR", "2 DATE 1900", "1 CHIL @I2@", "Alleen de vader"}, {}, {},
                 {}});
    f.push_back({"a standard adoption by both parents",
                 MetPaar({"0 @I3@ INDI", "1 ADOP", "2 FAMC @F1@", "3 ADOP BOTH", "0 @F1@ FAM", "1 HUSB @I1@",
                          "1 WIFE @I2@", "1 CHIL @I3@"}),
                 [](ClsDatabase& db, const gedcomimporttest::Import&) {
                     for (const auto& [ouder, soort] : Ouderlinks(db, 3))
                         EXPECT_EQ(soort, 1) << ouder;
                     // The loop passes when there are no links at all, so the count is what proves
                     // that both parents are there.
                     EXPECT_EQ(Ouderlinks(db, 3).size(), 2u);
                 },
                 {}, {}, {"2 PEDI adopted"}, {"2 PEDI ADOPTED"}});
    f.push_back({"an adoption by the husband alone",
                 MetPaar({"0 @I3@ INDI", "1 ADOP", "2 FAMC @F1@", "3 ADOP HUSB", "0 @F1@ FAM", "1 HUSB @I1@",
                          "1 WIFE @I2@", "1 CHIL @I3@"}),
                 [](ClsDatabase& db, const gedcomimporttest::Import&) {
                     // Parent 1 gets kind 1 and parent 2 kind 0. A PEDI of adopted speaks of the
                     // child's link to the whole family and would make the wife adoptive too; ADOP
                     // HUSB under the FAMC names the one parent.
                     for (const auto& [ouder, soort] : Ouderlinks(db, 3))
                         EXPECT_EQ(soort, ouder == 1 ? 1 : 0) << ouder;
                 },
                 // The child born to the wife is adopted by the husband in their family.
                 {"1 ADOP", "3 ADOP HUSB"}, {"2 PEDI adopted", "2 PEDI ADOPTED"}, {}, {}});

    // ---- Vital events
    f.push_back({"a second birth stays out of the first",
                 {"0 @I1@ INDI", "1 BIRT", "2 DATE 1 JAN 1900", "2 PLAC Sneek", "1 BIRT", "2 DATE 5 MAY 1901",
                  "2 PLAC Joure"},
                 [](ClsDatabase& db, const gedcomimporttest::Import& import) {
                     const ClsPersoonRecord p = Persoon(db, 1);
                     EXPECT_EQ(p.DatumGeboorte, D(1, 1, 1900));
                     EXPECT_EQ(db.plaatsen.geefTekst(uint32_t(p.PlaatsIdGeboorte)).toStdString(), "Sneek");
                     // With unknownToNote the second BIRT goes into the person's note as its own
                     // GEDCOM lines. The entry "2 PLAC Joure" in niet has exactly 12 characters
                     // and so must match a whole line: the copy in the note does not count, a real
                     // place line would.
                     EXPECT_TRUE(Notitie(db, p.NotitieIdPersoon).contains(u"2 DATE 5 MAY 1901"_s));
                     EXPECT_TRUE(import.log.join(u'\n').contains(u"GEDCOM-tag INDI::BIRT wordt niet ondersteund"_s))
                         << import.log.join(u'\n').toStdString();
                 },
                 {"2 DATE 1 JAN 1900", "2 PLAC Sneek"}, {"2 PLAC Joure"}, {}, {}, true});
    f.push_back({"a burial beside CREM Y stays a burial",
                 {"0 @I1@ INDI", "1 BURI", "2 PLAC Joure", "1 CREM Y"},
                 [](ClsDatabase& db, const gedcomimporttest::Import&) {
                     const ClsPersoonRecord p = Persoon(db, 1);
                     // CREM Y comes after the burial and must not overwrite its form. Both "1
                     // CREM" and "1 CREM Y" are in niet, as entries this short match whole lines
                     // and neither covers the other.
                     EXPECT_EQ(p.Lijkbezorgingvorm, 1);
                     EXPECT_EQ(db.plaatsen.geefTekst(uint32_t(p.PlaatsIdLijkbezorging)).toStdString(), "Joure");
                 },
                 {"2 PLAC Joure"}, {"1 CREM", "1 CREM Y"}, {}, {}});
    // Here unknownToNote stays off, unlike with the second birth, and the date in niet is 17
    // characters long: it may not turn up inside a note line either.
    f.push_back({"a second death stays out of the first",
                 {"0 @I1@ INDI", "1 DEAT", "2 DATE 2 FEB 1950", "1 DEAT", "2 DATE 3 MAR 1951"},
                 [](ClsDatabase& db, const gedcomimporttest::Import&) {
                     EXPECT_EQ(Persoon(db, 1).d_datumOverlijden, D(2, 2, 1950));
                 },
                 {"2 DATE 2 FEB 1950"}, {"2 DATE 3 MAR 1951"}, {}, {}});

    // ---- Dates the packed date cannot hold whole
    f.push_back(Geboortedatum("a dual year", "2 DATE 1700/1", D(GD, GM, 1700), {"2 DATE 1700/1"},
                              {"2 DATE 1700", "3 PHRASE 1700/1"}, true));
    // The first of the two years is the one stored. In 5.5.1 the dual year goes out as a date; 7.0
    // gets the first year with the file's text as a phrase.
    f.push_back(Geboortedatum("a dual year of two digits", "2 DATE 1693/94", D(GD, GM, 1693), {"2 DATE 1693/94"},
                              {"2 DATE 1693", "3 PHRASE 1693/94"}, true));
    f.push_back(Geboortedatum("a dual year with its month", "2 DATE FEB 636/37", D(GD, 2, 636), {"2 DATE FEB 636/37"},
                              {"2 DATE FEB 636", "3 PHRASE FEB 636/37"}, true));
    // The tree keeps the lower end with the qualifier Na; the upper end, 985, lives in the note
    // alone. Both versions can write a range, so the text goes out as it came.
    f.push_back(Geboortedatum("a range on an event", "2 DATE BET 925 AND 985", D(GD, GM, 925, DatumKwalificatie::Na),
                              {"2 DATE BET 925 AND 985"}, {"2 DATE BET 925 AND 985"}, true));
    // Neither version has a date form for alternatives: 5.5.1 gets the text in brackets as a
    // phrase, 7.0 an empty DATE with a PHRASE.
    f.push_back(Geboortedatum("alternatives", "2 DATE ABT 1066 OR 1094", D(GD, GM, 1066, DatumKwalificatie::Omstreeks),
                              {"2 DATE (ABT 1066 OR 1094)"}, {"2 DATE", "3 PHRASE ABT 1066 OR 1094"}, true));
    // The file has no ABT here, yet the date is stored as Omstreeks: with a second year offered,
    // the first is not exact.
    f.push_back(Geboortedatum("alternatives without a qualifier", "2 DATE 1066 OR 1094",
                              D(GD, GM, 1066, DatumKwalificatie::Omstreeks), {"2 DATE (1066 OR 1094)"},
                              {"2 DATE", "3 PHRASE 1066 OR 1094"}, true));
    f.push_back(Geboortedatum("a range with a dash", "2 DATE 30 APR 782 - 783", D(30, 4, 782, DatumKwalificatie::Na),
                              {"2 DATE (30 APR 782 - 783)"}, {"2 DATE", "3 PHRASE 30 APR 782 - 783"}, true));
    // Day, month and year are stored as written, not converted to another calendar. The note is
    // what keeps the calendar, and both exports take it from there.
    f.push_back(Geboortedatum("a Julian date", "2 DATE @#DJULIAN@ 12 MAR 1637", D(12, 3, 1637),
                              {"2 DATE @#DJULIAN@ 12 MAR 1637"}, {"2 DATE JULIAN 12 MAR 1637"}, true));
    // Gregorian is the calendar a date has when none is named, so the escape can go without loss
    // and no note is needed.
    f.push_back(Geboortedatum("a Gregorian date", "2 DATE @#DGREGORIAN@ 12 MAR 1637", D(12, 3, 1637),
                              {"2 DATE 12 MAR 1637"}, {"2 DATE 12 MAR 1637"}, false));
    f.push_back(Geboortedatum("TO alone", "2 DATE TO 1910", D(GD, GM, 1910, DatumKwalificatie::Voor), {"2 DATE TO 1910"},
                              {"2 DATE TO 1910"}, true));
    f.push_back(Geboortedatum("FROM alone", "2 DATE FROM 1900", D(GD, GM, 1900, DatumKwalificatie::Na),
                              {"2 DATE FROM 1900"}, {"2 DATE FROM 1900"}, true));
    // Nothing of this date fits the packed date, which stays empty; the note is the only source
    // for the export. 7.0 spells the calendar FRENCH_R.
    f.push_back(Geboortedatum("a French Republican date", "2 DATE @#DFRENCH R@ 2 PLUV 1", ClsDatum(),
                              {"2 DATE @#DFRENCH R@ 2 PLUV 1"}, {"2 DATE FRENCH_R 2 PLUV 1"}, true));
    f.push_back(Geboortedatum("a plain date", "2 DATE 5 MAR 1900", D(5, 3, 1900), {"2 DATE 5 MAR 1900"},
                              {"2 DATE 5 MAR 1900"}, false));
    f.push_back({"a marriage on a range keeps the file's text",
                 MetPaar({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE BET 1900 AND 1905"}),
                 [](ClsDatabase& db, const gedcomimporttest::Import&) {
                     const ClsRelatieRecord r = Relatie(db, 1);
                     EXPECT_EQ(r.DatumAanvangRelatie, D(GD, GM, 1900, DatumKwalificatie::Na));
                     EXPECT_EQ(db.notities.geefTekst(r.NotitieIdRelatie).toStdString(),
                               "Datum in GEDCOM (huwelijk): BET 1900 AND 1905");
                 },
                 {"2 DATE BET 1900 AND 1905"}, {"Datum in GEDCOM (huwelijk): BET 1900 AND 1905"}, {}, {}});
    f.push_back({"a fact keeps its range; a dual year goes to its note",
                 {"0 @I1@ INDI", "1 OCCU Bakker", "2 DATE FROM 1900 TO 1910", "1 RELI Katholiek", "2 DATE 1750/1"},
                 [](ClsDatabase& db, const gedcomimporttest::Import&) {
                     // A fact has a begin and an end, so FROM 1900 TO 1910 fits whole and leaves
                     // NotitieId at 0. A dual year is one date with two years: 1750 is stored and
                     // the text goes to the note, whose label names no event.
                     for (const ClsFeitRecord& feit : db.feitenVanPersoon(1, 1, -1, false)) {
                         if (feit.Soort == ClsFeitRecord::Beroep) {
                             EXPECT_EQ(feit.DatumBegin, D(GD, GM, 1900));
                             EXPECT_EQ(feit.DatumEind, D(GD, GM, 1910));
                             EXPECT_EQ(feit.NotitieId, 0u);
                         } else {
                             EXPECT_EQ(feit.DatumBegin, D(GD, GM, 1750));
                             EXPECT_EQ(db.notities.geefTekst(feit.NotitieId).toStdString(), "Datum in GEDCOM: 1750/1");
                         }
                     }
                 },
                 {"2 DATE FROM 1900 TO 1910"}, {"Datum in GEDCOM: 1750/1"}, {"2 DATE 1750/1"},
                 {"2 DATE 1750", "3 PHRASE 1750/1"}});

    // ---- Names and notes
    f.push_back({"a prefix in SPFX and in SURN is written once",
                 {"0 @I1@ INDI", "1 NAME Agnes /de Paganel/", "2 GIVN Agnes", "2 SPFX de", "2 SURN de Paganel"},
                 [](ClsDatabase& db, const gedcomimporttest::Import&) {
                     const ClsPersoonRecord p = Persoon(db, 1);
                     // SURN repeats the prefix that SPFX gives. If it stayed in the surname, the
                     // name would be built as "de de Paganel".
                     EXPECT_EQ(db.achternamen.geefTekst(uint32_t(p.AchternaamId)).toStdString(), "Paganel");
                     EXPECT_EQ(db.tussenvoegsels.geefTekst(uint32_t(p.TussenvoegselId)).toStdString(), "de");
                 },
                 {"1 NAME Agnes /de Paganel/", "2 SPFX de", "2 SURN Paganel"}, {"2 SURN De Paganel"}, {}, {}});
    f.push_back({"NOTE lines of one record each on a line",
                 {"0 @I1@ INDI", "1 NOTE Eerste", "1 NOTE Tweede"},
                 [](ClsDatabase& db, const gedcomimporttest::Import&) {
                     // Two NOTE lines become one text with a line break between them. On export
                     // 5.5.1 starts that text on a CONC line, while 7.0, which has no CONC, puts
                     // it on the SNOTE line itself.
                     EXPECT_EQ(Notitie(db, Persoon(db, 1).NotitieIdPersoon).toStdString(), "Eerste\r\nTweede");
                 },
                 {}, {}, {"1 CONC Eerste", "1 CONT Tweede"}, {"0 @N1@ SNOTE Eerste", "1 CONT Tweede"}});
    f.push_back({"CONC after a blank and CONT with leading blanks",
                 {"0 @I1@ INDI", "1 NOTE Perhaps ", "2 CONC because", "2 CONT   of this"},
                 [](ClsDatabase& db, const gedcomimporttest::Import&) {
                     // CONC joins without adding a blank, so the one at the end of "Perhaps " must
                     // survive or the words run together. After CONT one blank separates tag and
                     // value; of the three in the file the other two are text.
                     EXPECT_EQ(Notitie(db, Persoon(db, 1).NotitieIdPersoon).toStdString(), "Perhaps because\r\n  of this");
                 },
                 {}, {}, {"1 CONC Perhaps because", "1 CONT   of this"},
                 {"0 @N1@ SNOTE Perhaps because", "1 CONT   of this"}});

    // ---- What 5.5.1 and 7.0 write differently
    f.push_back({"a date before Christ",
                 {"0 @I1@ INDI", "1 BIRT", "2 DATE 44 BC"},
                 [](ClsDatabase& db, const gedcomimporttest::Import&) {
                     const ClsDatum d = Persoon(db, 1).DatumGeboorte;
                     // The year is stored as a positive number with the era as a flag beside it,
                     // so a check on the year alone would also accept 44 AD.
                     EXPECT_EQ(d.jaar(), 44);
                     EXPECT_TRUE(d.voorChristus());
                 },
                 {}, {}, {"2 DATE 44 BC"}, {"2 DATE 44 BCE"}});
    // 5.5.1 keeps the path as written and puts FORM below FILE. 7.0 wants a file reference in URL
    // form and a media type: the backslash becomes a slash, a blank becomes %20 and jpg becomes
    // image/jpeg. There FILE is at level 1, in a media record of its own.
    f.push_back({"a medium of the person",
                 {"0 @I1@ INDI", "1 OBJE", "2 FILE foto\\jan de Vries.jpg", "2 FORM jpg"},
                 [](ClsDatabase& db, const gedcomimporttest::Import&) {
                     EXPECT_EQ(db.materiaalKoppelingen(1, Joinsoort::Persoon).size(), 1u);
                 },
                 {}, {},
                 {"2 FILE foto\\jan de Vries.jpg", "3 FORM jpg"},
                 {"1 FILE foto/jan%20de%20Vries.jpg", "2 FORM image/jpeg"}});

    // ---- Associations the import keeps, and a family's media
    f.push_back({"a witness of a marriage",
                 MetPaar({"0 @I3@ INDI", "1 NAME Kees /Dijk/", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR",
                          "2 DATE 1900", "2 ASSO @I3@", "3 ROLE WITN"}),
                 {}, {}, {}, {"1 _ASSO @F1@", "2 TYPE FAM", "2 RELA civil"}, {"2 ASSO @I3@", "3 ROLE WITN"}});
    f.push_back({"a godparent of a baptism",
                 {"0 @I1@ INDI", "1 BAPM", "2 DATE 1900", "2 ASSO @I3@", "3 ROLE GODP", "0 @I3@ INDI"},
                 {}, {"2 ASSO @I2@", "3 ROLE GODP"}, {"1 ASSO @I1@"}, {}, {}});
    // @I3@ and @I4@ are the second and third INDI records and go out as @I2@ and @I3@. In 5.5.1
    // the witness becomes an ASSO in the witness's own record that points to the child; the
    // notifier stays under the event in both versions, since the phrase has to go with it.
    f.push_back({"a witness and a notifier of a birth registration",
                 {"0 @I1@ INDI", "1 EVEN", "2 TYPE birth registration", "2 DATE 1900", "2 ASSO @I3@", "3 ROLE WITN",
                  "2 ASSO @I4@", "3 ROLE OTHER", "4 PHRASE notifier", "0 @I3@ INDI", "0 @I4@ INDI"},
                 {}, {"2 ASSO @I3@", "3 ROLE OTHER", "4 PHRASE notifier"}, {}, {"1 ASSO @I1@", "2 RELA birth registration"},
                 {"2 ASSO @I2@", "3 ROLE WITN"}});
    // The inverse form: the association stands with the witness, and its RELA names the event. 7.0
    // turns it round into an ASSO under the burial, pointing to the witness as @I2@.
    f.push_back({"a witness of a burial in the form of an individual's association",
                 {"0 @I1@ INDI", "1 BURI", "2 DATE 1900", "0 @I3@ INDI", "1 ASSO @I1@", "2 RELA burial"},
                 {}, {}, {}, {"1 ASSO @I1@", "2 RELA burial"}, {"2 ASSO @I2@", "3 ROLE WITN"}});
    // Makes the check for the family's media cases from the partners that should have the photo.
    // The list is copied into the returned function, which runs after this call has ended.
    const auto relatiemedia = [](std::vector<uint32_t> partners) {
        return [partners](ClsDatabase& db, const gedcomimporttest::Import&) {
            const uint32_t relatie = Relatie(db, 1).RelatieId;
            for (const uint32_t p : {1u, 2u}) {
                const bool verwacht = std::ranges::find(partners, p) != partners.end();
                // Counts per partner the media tied to the marriage of this very relation: one for
                // a partner in the list, none for the other. So a photo given to the wrong partner
                // fails as well as a missing one.
                EXPECT_EQ(db.materiaalMetGebeurtenis(p, Joinsoort::Persoon,
                                                     ClsMateriaalHoofdvenster::GebeurtenisHuwelijk, relatie)
                              .size(),
                          verwacht ? 1u : 0u)
                    << p;
            }
        };
    };
    f.push_back({"a medium of the family",
                 MetPaar({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 OBJE", "2 FILE trouwfoto.jpg", "2 FORM jpg"}),
                 relatiemedia({1, 2}), {}, {"2 _PARTNER @I1@", "2 _PARTNER @I2@"},
                 {"1 OBJE", "2 FILE trouwfoto.jpg", "3 FORM jpg"}, {"1 OBJE @O1_1@", "1 FILE trouwfoto.jpg"}});
    // A _PARTNER line limits the photo to one partner. It is written only for such a case: with
    // both partners, as in the case before, no _PARTNER line goes out.
    f.push_back({"a medium of the family that one partner has",
                 MetPaar({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 OBJE", "2 FILE trouwfoto.jpg",
                          "2 _PARTNER @I2@"}),
                 relatiemedia({2}), {"2 _PARTNER @I2@"}, {"2 _PARTNER @I1@"}, {"2 FILE trouwfoto.jpg"},
                 {"1 OBJE @O2_1@"}});
    // The marriage's media are the family's: standard OBJE lines of the FAM record.
    f.push_back({"a medium of a marriage",
                 MetPaar({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 OBJE", "3 FILE trouwfoto.jpg"}),
                 relatiemedia({1, 2}), {}, {"2 _OBJE", "2 _PARTNER @I1@", "2 _PARTNER @I2@"},
                 {"1 OBJE", "2 FILE trouwfoto.jpg"}, {"1 OBJE @O1_1@", "1 FILE trouwfoto.jpg"}});

    // ---- Residence
    f.push_back({"a residence with a place only",
                 {"0 @I1@ INDI", "1 RESI", "2 PLAC Sneek"},
                 [](ClsDatabase& db, const gedcomimporttest::Import&) {
                     const std::vector<ClsFeitRecord> feiten = db.feitenVanPersoon(1, 1, -1, false);
                     // Guards the index on the next line. In a lambda ASSERT leaves only the
                     // lambda, so the exports of this case are still compared.
                     ASSERT_EQ(feiten.size(), 1u);
                     EXPECT_EQ(db.plaatsen.geefTekst(feiten[0].PlaatsId).toStdString(), "Sneek");
                 },
                 {"2 PLAC Sneek"}, {"2 ADDR", "3 CITY Sneek"}, {}, {}});
    return f;
}

TEST(GedcomFragmentRondgang, StoresWhatTheFileSaysAndExportsItBack)
{
    for (const Fragment& f : Fragmenten()) {
        SCOPED_TRACE(f.naam);
        gedcomimporttest::Opties opties;
        opties.unknownToNote = f.unknownToNote;
        gedcomimporttest::Import import(Bestand(f.records), opties);
        // Ends the whole test, and with it the remaining cases, since everything below
        // dereferences the tree.
        ASSERT_TRUE(import.db);
        EXPECT_FALSE(import.cancelled) << import.log.join(u'\n').toStdString();
        // Calling an empty std::function throws, and several cases have none.
        if (f.opgeslagen)
            f.opgeslagen(*import.db, import);
        for (const int versie : {ClsGedcomSchrijver::Gedcom551, ClsGedcomSchrijver::Gedcom70}) {
            SCOPED_TRACE(versie);
            const QString tekst = QString::fromUtf8(gedcomrondgang::Exporteer(*import.db, versie, import.boom.map()));
            SCOPED_TRACE(tekst.toStdString());
            for (const std::string& r : f.wel)
                EXPECT_TRUE(BevatRegel(tekst, r)) << r;
            for (const std::string& r : versie == ClsGedcomSchrijver::Gedcom551 ? f.wel551 : f.wel70)
                EXPECT_TRUE(BevatRegel(tekst, r)) << r;
            for (const std::string& r : f.niet)
                EXPECT_FALSE(BevatRegel(tekst, r)) << r;
        }
    }
}

// With only person 1 in the export set the family must still be written, because the FAMS line
// points to it. The other partner has to vanish entirely: an @I2@ left anywhere would point to a
// record that is not in the file.
TEST(GedcomFragmentRondgang, AFamilyIsWrittenWithThePartnerInTheExportSet)
{
    gedcomimporttest::Import import(
        Bestand(MetPaar({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 1900", "1 DIV", "1 NOTE Apart"})));
    ASSERT_TRUE(import.db);
    for (const int versie : {ClsGedcomSchrijver::Gedcom551, ClsGedcomSchrijver::Gedcom70}) {
        SCOPED_TRACE(versie);
        const QString tekst = QString::fromUtf8(gedcomrondgang::Exporteer(*import.db, versie, import.boom.map(), {1}));
        SCOPED_TRACE(tekst.toStdString());
        // The end says nothing more: "DIV Y".
        for (const char* r : {"1 FAMS @F1@", "0 @F1@ FAM", "1 HUSB @I1@", "1 MARR", "2 DATE 1900", "1 DIV Y"})
            EXPECT_TRUE(BevatRegel(tekst, r)) << r;
        // "Apart" is too short for BevatRegel to find inside a line, and here it stands behind a
        // note's tag, so the text is searched directly.
        EXPECT_TRUE(tekst.contains(u"Apart"_s));
        EXPECT_FALSE(tekst.contains(u"@I2@"_s));
    }
}

// Guards against output that depends on anything but the file, such as the order of a container.
// One husband has two families, which must keep their own numbers and wives.
TEST(GedcomFragmentRondgang, TwoImportsOfOneFileExportTheSameBytes)
{
    // Creation stamps of their own, so that the clock of the import does not show.
    const QByteArray bestand = Bestand(
        {"0 @I1@ INDI", "1 SEX M", "1 CREA", "2 DATE 1 JAN 2000", "0 @I2@ INDI", "1 SEX F", "1 CREA", "2 DATE 1 JAN 2000",
         "0 @I3@ INDI", "1 SEX F", "1 CREA", "2 DATE 1 JAN 2000", "0 @I4@ INDI", "1 CREA", "2 DATE 1 JAN 2000",
         "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I4@", "0 @F2@ FAM", "1 HUSB @I1@", "1 WIFE @I3@",
         "1 MARR", "2 DATE 1920"});
    for (const int versie : {ClsGedcomSchrijver::Gedcom551, ClsGedcomSchrijver::Gedcom70}) {
        gedcomimporttest::Import a(bestand);
        gedcomimporttest::Import b(bestand);
        ASSERT_TRUE(a.db && b.db);
        const QByteArray eerste = gedcomrondgang::Exporteer(*a.db, versie, a.boom.map());
        EXPECT_EQ(eerste, gedcomrondgang::Exporteer(*b.db, versie, b.boom.map()));
        // Compared as one run of bytes, so the lines must follow each other directly and in this
        // order. That the two exports are equal would not show a swap that both make.
        EXPECT_TRUE(eerste.contains("0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n"));
        EXPECT_TRUE(eerste.contains("0 @F2@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I3@\r\n"));
    }
}

} // namespace
