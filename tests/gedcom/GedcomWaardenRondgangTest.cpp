// What a file says beside the fields of the tree, through the import, both exports, the
// import of each export and its export again: an event's or fact's own value, a later
// notice, licence or divorce of a family, the date forms the date reader does not read
// whole on facts, and the notes of a baptism and a burial. The second export equals the
// first, and each value and date text of the file is in it or counted in the summary.

#include "GedcomImportTesthulp.h"
#include "GedcomRondgangTesthulp.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int V551 = ClsGedcomSchrijver::Gedcom551;
constexpr int V70 = ClsGedcomSchrijver::Gedcom70;




// The lines of the first structure of a record that begins with the given lines.
QStringList Structuur(const QStringList& record, const QStringList& begin)
{
    // The sum on the left keeps the window inside the record, so a record shorter than begin skips
    // the loop and falls through to the empty result.
    for (qsizetype i = 0; i + begin.size() <= record.size(); ++i) {
        // Whole lines are compared, in order and adjacent. With begin "1 CHR" a line "1 CHR Y"
        // does not match, and "1 FACT" followed by "2 TYPE Reis" skips a FACT of another type.
        // Tests rely on this to tell a bare event line from one with a value.
        if (record.mid(i, begin.size()) != begin)
            continue;
        QStringList uit = record.mid(i, begin.size());
        // Deeper levels all belong to the structure, so only the next level 1 line ends it. The
        // blank in the prefix keeps the test on the level number alone.
        for (qsizetype j = i + begin.size(); j < record.size() && !record[j].startsWith(u"1 "); ++j)
            uit << record[j];
        return uit;
    }
    // An empty list means not found, as a match holds at least the begin lines. Tests use isEmpty
    // for absence, and contains on it is simply false.
    return {};
}

// Puts a record on one line for a failure message, so that a failed check shows the lines it
// searched.
std::string Toon(const QStringList& regels)
{
    return regels.join(u" | "_s).toStdString();
}

// The file through the import, the export in one version, its import and the export of
// that: the two exports, after the checks that they say the same.
struct Rondgang {
    QByteArray eerste;
    // Stays empty when the first export cannot be imported.
    QByteArray tweede;
};

// Failures here are recorded without ending the test, as the fatal ASSERT macros of GoogleTest
// cannot be used in a function that returns a value. The caller gets a Rondgang either way and
// goes on with its own checks on eerste.
Rondgang Rondgaan(ClsDatabase& db, const QString& map, int versie)
{
    Rondgang r;
    r.eerste = gedcomrondgang::Exporteer(db, versie, map);
    gedcomimporttest::Import terug(r.eerste);
    // Without a database there is nothing to export a second time, so the function leaves before
    // the pointer is dereferenced below.
    if (!terug.db) {
        ADD_FAILURE() << "the export does not import";
        return r;
    }
    EXPECT_FALSE(terug.cancelled);
    // Written in the same version as the first, and with the directory of the second import, the
    // one that goes with its database.
    r.tweede = gedcomrondgang::Exporteer(*terug.db, versie, terug.boom.map());
    // The comparison is on what Records makes of each export, not on the raw bytes. A value that
    // the export writes but the import puts elsewhere shows up here as a difference, even if the
    // test has no check of its own for it.
    EXPECT_EQ(gedcomrondgang::Records(r.tweede), gedcomrondgang::Records(r.eerste)) << r.eerste.toStdString();
    return r;
}

// "category | note | year | place" of each of a person's facts of a category, and "kind N"
// of the others, sorted.
std::vector<std::string> Feiten(ClsDatabase& db, uint32_t persoon)
{
    std::vector<std::string> uit;
    for (const ClsFeitRecord& f : db.feitenVanPersoon(persoon)) {
        // A kind other than a category gives only its number, so its note, date and place are not
        // compared through this function.
        if (f.Soort != ClsFeitRecord::Categorie) {
            uit.push_back("kind " + std::to_string(f.Soort));
            continue;
        }
        // Four parts, with an empty one leaving its separators in place: a fact without date or
        // place ends in "| 0 | ", and one without a note reads "Ondertrouw |  | 1816 | Breda".
        // Only the year of the begin date is taken, with 0 for an empty date.
        uit.push_back((db.categorieen.geefTekst(f.WaardeId) + u" | "_s + db.notities.geefTekst(f.NotitieId) + u" | "_s
                       + QString::number(f.DatumBegin.isLeeg() ? 0 : f.DatumBegin.jaar()) + u" | "_s
                       + db.plaatsen.geefTekst(f.PlaatsId))
                          .toStdString());
    }
    // Sorting makes the result independent of the order in which the database gives the facts, so
    // expected lists have to be written in sorted order too.
    std::sort(uit.begin(), uit.end());
    return uit;
}

// The relation of the file's only family.
ClsRelatieRecord Relatie(ClsDatabase& db)
{
    // The loop returns on its first pass; it serves to take the first index entry without a
    // separate test for an empty index.
    for (const ClsRelatieIndexRecord& r : db.relatieIndex.records())
        return db.leesRelatie(r.RelatieId, false);
    // With no relation in the index the caller gets a default record, and its checks on dates and
    // notes fail instead of the test crashing.
    return ClsRelatieRecord();
}

} // namespace

// Covers three places a value can end up: the note of the person's or family's event, the note of
// a category fact, and a field of its own.
TEST(GedcomWaardenRondgang, AnEventsOrFactsOwnValueGoesOutAsTheValueTheFileHad)
{
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
        "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 SEX M",
        "1 BIRT Birth date needs to be confirmed",
        "1 CHR Y", "2 DATE 1800",
        "1 DEAT Whitesides Cemetery",
        "1 BURI Ebenezer Methodist Cemetery",
        "1 EVEN Gave gold to his runaway nephew.",
        "1 EVEN White", "2 TYPE Race",
        "1 FACT Blauw", "2 TYPE Ogen",
        "1 FACT Burgemeester", "2 TYPE functie",
        "1 IMMI Holland", "2 DATE 1880",
        "0 @I2@ INDI", "1 NAME Anna /Bos/", "1 SEX F", "1 DEAT Y",
        "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR St. Francis Xavier", "2 DATE 1825", "1 DIV Y",
    }));
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_TRUE(import.db);
    ClsDatabase& db = *import.db;
    // Where the tree has no field, each value is a labelled line of its event's note.
    const ClsPersoonRecord jan = db.zoekPersoonRecord(1).value_or(ClsPersoonRecord());
    EXPECT_EQ(db.notities.geefTekst(uint32_t(jan.NotitieIdGeboorte)),
              u"Waarde in GEDCOM (geboorte): Birth date needs to be confirmed"_s);
    // Death and burial share one note field, so the word in brackets is what tells the export
    // which event each line returns to.
    EXPECT_EQ(db.notities.geefTekst(uint32_t(jan.NotitieIdOverlijden)),
              u"Waarde in GEDCOM (overlijden): Whitesides Cemetery\r\n"
              u"Waarde in GEDCOM (lijkbezorging): Ebenezer Methodist Cemetery"_s);
    // In sorted order, as Feiten returns them. EVEN without a TYPE falls under "Gebeurtenis" and
    // IMMI under "Immigratie", while EVEN and FACT with a TYPE take that as their category. The
    // exception is "functie", which becomes a kind.
    const std::vector<std::string> feiten = {
        "Gebeurtenis | Waarde in GEDCOM: Gave gold to his runaway nephew. | 0 | ",
        "Immigratie | Waarde in GEDCOM: Holland | 1880 | ",
        "Ogen | Waarde in GEDCOM: Blauw | 0 | ",
        "Race | Waarde in GEDCOM: White | 0 | ",
        // A kind's value has its field.
        "kind 4",
    };
    EXPECT_EQ(Feiten(db, 1), feiten);
    // The flag Y is no value.
    const ClsPersoonRecord anna = db.zoekPersoonRecord(2).value_or(ClsPersoonRecord());
    // Anna's "1 DEAT Y" has to set the flag and leave no note; taking Y for a value would have
    // made a line "Waarde in GEDCOM (overlijden): Y".
    EXPECT_TRUE(anna.vlag(ClsPersoonRecord::Overleden));
    EXPECT_EQ(anna.NotitieIdOverlijden, 0);
    const ClsRelatieRecord relatie = Relatie(db);
    EXPECT_EQ(db.notities.geefTekst(relatie.NotitieIdRelatie), u"Waarde in GEDCOM (huwelijk): St. Francis Xavier"_s);

    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        const Rondgang r = Rondgaan(db, import.boom.map(), versie);
        const QStringList i1 = gedcomrondgang::Record(r.eerste, u"0 @I1@ INDI"_s);
        const QStringList i2 = gedcomrondgang::Record(r.eerste, u"0 @I2@ INDI"_s);
        const QStringList gezin = gedcomrondgang::Record(r.eerste, u"0 @F1@ FAM"_s);
        // Facts carry their value on their line in both versions.
        EXPECT_EQ(Structuur(i1, {u"1 FACT White"_s}), (QStringList{u"1 FACT White"_s, u"2 TYPE Race"_s})) << Toon(i1);
        EXPECT_EQ(Structuur(i1, {u"1 FACT Blauw"_s}), (QStringList{u"1 FACT Blauw"_s, u"2 TYPE Ogen"_s}));
        // The category's name goes out as TYPE, so an EVEN that had none gains "2 TYPE
        // Gebeurtenis", and EVEN and IMMI both become FACT. The next import then finds the same
        // category again.
        EXPECT_EQ(Structuur(i1, {u"1 FACT Gave gold to his runaway nephew."_s}),
                  (QStringList{u"1 FACT Gave gold to his runaway nephew."_s, u"2 TYPE Gebeurtenis"_s}));
        EXPECT_EQ(Structuur(i1, {u"1 FACT Holland"_s}),
                  (QStringList{u"1 FACT Holland"_s, u"2 TYPE Immigratie"_s, u"2 DATE 1880"_s}));
        EXPECT_FALSE(Structuur(i1, {u"1 FACT Burgemeester"_s, u"2 TYPE functie"_s}).isEmpty());
        EXPECT_TRUE(i2.contains(u"1 DEAT Y"_s)) << Toon(i2);
        EXPECT_TRUE(gezin.contains(u"1 DIV Y"_s)) << Toon(gezin);
        const QString tekst = QString::fromUtf8(r.eerste);
        if (versie == V551) {
            // The vital and family events take their value on their line, as the file had it.
            for (const QString& regel : {u"1 BIRT Birth date needs to be confirmed"_s, u"1 DEAT Whitesides Cemetery"_s,
                                         u"1 BURI Ebenezer Methodist Cemetery"_s})
                EXPECT_TRUE(i1.contains(regel)) << regel.toStdString() << ": " << Toon(i1);
            // Jan's baptism has a date, so the Y of the file is not written back. The line may end
            // in a blank or not; both count as no value.
            EXPECT_TRUE(i1.contains(u"1 CHR "_s) || i1.contains(u"1 CHR"_s)) << Toon(i1);
            EXPECT_TRUE(gezin.contains(u"1 MARR St. Francis Xavier"_s)) << Toon(gezin);
            // In 5.5.1 the label is wholly used up: each labelled line has gone back onto an event
            // or fact, and none may remain as note text.
            EXPECT_FALSE(tekst.contains(u"Waarde in GEDCOM"_s)) << tekst.toStdString();
        } else {
            // 7.0 gives these events no value (Y or nothing): the value is a note of its own
            // event, and of no other.
            const struct {
                const QStringList& record;
                const char16_t* begin;
                const char16_t* waarde;
            } gebeurtenissen[] = {
                {i1, u"1 BIRT", u"Birth date needs to be confirmed"},
                {i1, u"1 DEAT", u"Whitesides Cemetery"},
                {i1, u"1 BURI", u"Ebenezer Methodist Cemetery"},
                {gezin, u"1 MARR", u"St. Francis Xavier"},
            };
            for (const auto& g : gebeurtenissen) {
                EXPECT_TRUE(Structuur(g.record, {QString::fromUtf16(g.begin)})
                                .contains(u"2 NOTE Waarde in GEDCOM: "_s + QString::fromUtf16(g.waarde)))
                    << Toon(g.record);
                // A count over the whole export catches a value that is written under its event
                // and also left in a shared note.
                EXPECT_EQ(tekst.count(QString::fromUtf16(g.waarde)), 1) << QString::fromUtf16(g.waarde).toStdString();
            }
            // With the opening bracket this finds only the tree's own form that names an event.
            // The plain "Waarde in GEDCOM: " is expected here, since the event above the note
            // already says which one is meant.
            EXPECT_FALSE(tekst.contains(u"Waarde in GEDCOM ("_s)) << tekst.toStdString();
            // The tags end in a blank, so a bare "1 BIRT" is passed over and only a line with
            // something after the tag is looked at. Of those, Anna's DEAT and the family's DIV may
            // carry their Y.
            for (const QString& regel : QString::fromUtf8(r.eerste).split(u"\r\n"_s))
                for (const char* tag : {"1 BIRT ", "1 DEAT ", "1 BURI ", "1 MARR ", "1 DIV ", "1 CHR "})
                    EXPECT_TRUE(!regel.startsWith(QLatin1String(tag)) || regel == u"1 DEAT Y"_s || regel == u"1 DIV Y"_s)
                        << regel.toStdString();
        }
        // Read again, every value is where the first import put it.
        gedcomimporttest::Import terug(r.eerste);
        ASSERT_TRUE(terug.db);
        // Compared with the list of the first import, so a label doubled or dropped on the way
        // back would show.
        EXPECT_EQ(Feiten(*terug.db, 1), feiten);
    }
}

// The relation has one set of fields for a notice or licence and one for a divorce, so what
// follows the first of each needs another home. Facts belong to a person, hence a copy for both
// partners.
TEST(GedcomWaardenRondgang, ALaterNoticeLicenceOrDivorceIsAFactOfEachPartnerWithItsOwnDateAndPlace)
{
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
        "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 SEX M", "0 @I2@ INDI", "1 NAME Anna /Bos/", "1 SEX F",
        "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@",
        "1 MARB", "2 DATE 1815", "2 PLAC Zwolle",
        "1 MARB", "2 DATE 1816", "2 PLAC Breda",
        "1 MARL", "2 DATE 1817", "2 PLAC Assen",
        "1 DIV", "2 DATE 1830", "2 PLAC Den Haag",
        "1 DIV Gescheiden", "2 DATE 1840", "2 PLAC Rotterdam", "2 CAUS Overspel",
    }));
    ASSERT_TRUE(import.db);
    ClsDatabase& db = *import.db;
    // The first of each stays the relation's, with its own date and place.
    const ClsRelatieRecord r = Relatie(db);
    // MARB and MARL compete for the same fields, and the first in the file wins. The MARL of 1817
    // is therefore a later notice, although it is the only MARL.
    EXPECT_EQ(r.DatumOndertrouwOfAangifteRegistratie.jaar(), 1815);
    EXPECT_EQ(db.plaatsen.geefTekst(r.PlaatsIdOndertrouwOfAangifteRegistratie), u"Zwolle"_s);
    EXPECT_EQ(r.DatumOntbintenis.jaar(), 1830);
    EXPECT_EQ(db.plaatsen.geefTekst(r.PlaatsIdOntbintenis), u"Den Haag"_s);
    // The cause belongs to the second divorce. A value here would mean that it had leaked into the
    // first, which has none.
    EXPECT_EQ(r.RedenIdOntbintenis, 0u);
    // Both notices give the category "Ondertrouw", whichever tag they had. For the divorce, cause
    // and value are two labelled lines in one note, the cause first.
    const std::vector<std::string> feiten = {
        "Ondertrouw |  | 1816 | Breda",
        "Ondertrouw |  | 1817 | Assen",
        "Scheiding | Aanleiding: Overspel\r\nWaarde in GEDCOM: Gescheiden | 1840 | Rotterdam",
    };
    for (const uint32_t partner : {1u, 2u})
        EXPECT_EQ(Feiten(db, partner), feiten) << partner;
    // Counted in the summary, each kind once with its number, as information: nothing is lost.
    EXPECT_TRUE(import.log.contains(u"0|17 Volgende ondertrouw (MARB of MARL) van een familie als feit bij de "
                                    u"partners opgeslagen (2 keer)"_s))
        << import.log.join(u"\n"_s).toStdString();
    // The number after the bar is the line in the file: the second DIV is the 22nd line given
    // above and four head lines precede it, so 26. In the same way the second MARB is the 13th and
    // gives 17. A count in brackets appears only for the notices, of which there are two.
    EXPECT_TRUE(import.log.contains(
        u"0|26 Volgende scheiding (DIV) van een familie als feit bij de partners opgeslagen"_s))
        << import.log.join(u"\n"_s).toStdString();
    // Lines that begin with 0 are information; the same texts must not turn up among the errors.
    EXPECT_FALSE(import.Fouten().join(u"\n"_s).contains(u"Volgend"_s)) << import.Fouten().join(u"\n"_s).toStdString();

    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        const Rondgang rondgang = Rondgaan(db, import.boom.map(), versie);
        const QStringList gezin = gedcomrondgang::Record(rondgang.eerste, u"0 @F1@ FAM"_s);
        // The first notice was a MARB in the file and goes out as MARL. The whole structure is
        // compared, so nothing of the later notices may hang under it.
        EXPECT_EQ(Structuur(gezin, {u"1 MARL"_s}), (QStringList{u"1 MARL"_s, u"2 DATE 1815"_s, u"2 PLAC Zwolle"_s}))
            << Toon(gezin);
        EXPECT_EQ(Structuur(gezin, {u"1 DIV"_s}), (QStringList{u"1 DIV"_s, u"2 DATE 1830"_s, u"2 PLAC Den Haag"_s}))
            << Toon(gezin);
        for (const char16_t* indi : {u"0 @I1@ INDI", u"0 @I2@ INDI"}) {
            const QStringList persoon = gedcomrondgang::Record(rondgang.eerste, QString::fromUtf16(indi));
            // The value returns to the fact's own line, in both versions, because a FACT may carry
            // text where a 7.0 DIV may not.
            const QStringList scheiding = Structuur(persoon, {u"1 FACT Gescheiden"_s, u"2 TYPE Scheiding"_s});
            EXPECT_TRUE(scheiding.contains(u"2 PLAC Rotterdam"_s)) << Toon(persoon);
            EXPECT_TRUE(scheiding.contains(u"2 DATE 1840"_s)) << Toon(persoon);
            for (const char16_t* plaats : {u"2 PLAC Breda", u"2 PLAC Assen"})
                EXPECT_TRUE(persoon.contains(QString::fromUtf16(plaats))) << Toon(persoon);
        }
        // The facts now stand under the persons instead of the family. Reading them must give the
        // same list once more, not a second copy for each partner.
        gedcomimporttest::Import terug(rondgang.eerste);
        ASSERT_TRUE(terug.db);
        for (const uint32_t partner : {1u, 2u})
            EXPECT_EQ(Feiten(*terug.db, partner), feiten) << partner;
    }
}

// The date of a fact goes through two paths, that of a kind with its own field and that of a
// category, so each form is put on one of both.
TEST(GedcomWaardenRondgang, ADateFormOfAFactThatTheDateReaderDoesNotReadWholeKeepsItsText)
{
    // A date text with what is expected of it: whether the tree keeps it as a note line, and the
    // lines below the fact in each version.
    struct Vorm {
        const char* tekst;
        bool bewaard;
        QStringList regels551;
        QStringList regels70;
    };
    // Three cases. A period is read whole and leaves no note. EST keeps its text and goes out
    // unchanged. A text that is no GEDCOM date goes out as a phrase: in brackets in 5.5.1, and in
    // 7.0 as an empty DATE with a PHRASE below it.
    const Vorm vormen[] = {
        {"FROM 1800 TO 1810", false, {u"2 DATE FROM 1800 TO 1810"_s}, {u"2 DATE FROM 1800 TO 1810"_s}},
        {"EST 1800", true, {u"2 DATE EST 1800"_s}, {u"2 DATE EST 1800"_s}},
        {"1450 and 1456", true, {u"2 DATE (1450 and 1456)"_s}, {u"2 DATE"_s, u"3 PHRASE 1450 and 1456"_s}},
        {"18 to 26 BC", true, {u"2 DATE (18 to 26 BC)"_s}, {u"2 DATE"_s, u"3 PHRASE 18 to 26 BC"_s}},
    };
    for (const Vorm& v : vormen) {
        SCOPED_TRACE(v.tekst);
        // A named variable, because constData below points into it and must stay valid while the
        // file is put together.
        const QByteArray datum = QByteArray("2 DATE ") + v.tekst;
        gedcomimporttest::Import import(
            gedcomrondgang::Bestand({"0 @I1@ INDI", "1 NAME Jan /Smit/", "1 OCCU Smid", datum.constData(), "1 EVEN", "2 TYPE Reis",
                     datum.constData()}));
        ASSERT_TRUE(import.db);
        ClsDatabase& db = *import.db;
        const std::vector<ClsFeitRecord> feiten = db.feitenVanPersoon(1);
        ASSERT_EQ(feiten.size(), 2u);
        for (const ClsFeitRecord& f : feiten)
            EXPECT_EQ(db.notities.geefTekst(f.NotitieId),
                      v.bewaard ? u"Datum in GEDCOM: "_s + QString::fromUtf8(v.tekst) : QString());
        for (const int versie : {V551, V70}) {
            SCOPED_TRACE(versie);
            const Rondgang r = Rondgaan(db, import.boom.map(), versie);
            const QStringList persoon = gedcomrondgang::Record(r.eerste, u"0 @I1@ INDI"_s);
            const QStringList verwacht = versie == V551 ? v.regels551 : v.regels70;
            for (const QStringList& begin : {QStringList{u"1 OCCU Smid"_s}, QStringList{u"1 FACT"_s, u"2 TYPE Reis"_s}}) {
                const QStringList feit = Structuur(persoon, begin);
                // With the begin lines cut off, the rest has to be the date lines and nothing
                // else, so a leftover note under the fact fails here as well.
                EXPECT_EQ(feit.mid(begin.size()), verwacht) << Toon(persoon);
            }
            EXPECT_FALSE(QString::fromUtf8(r.eerste).contains(u"Datum in GEDCOM"_s));
        }
    }
}

// Birth and baptism share one note field, as do death and burial. The file gives the baptism
// before the birth, so the order alone cannot tell whose text is whose.
TEST(GedcomWaardenRondgang, TheNotesOfABaptismAndABurialStayApartAndGoOutUnderTheirOwnEvents)
{
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
        "0 @I1@ INDI", "1 NAME Jan /Smit/",
        "1 CHR", "2 DATE 1800", "2 NOTE Gedoopt door ds. Jansen", "3 CONT in de Grote Kerk",
        "1 BIRT", "2 DATE 1800", "2 NOTE Thuis geboren",
        "1 DEAT", "2 DATE 1870", "2 NOTE Aan de koorts",
        "1 BURI", "2 DATE 1870", "2 NOTE Begraven bij de kerk", "2 NOTE Onder de toren",
        "0 @I2@ INDI", "1 NAME Anna /Bos/",
        "1 BAPM", "2 NOTE Nooddoop",
        "1 BURI", "2 NOTE Op zee",
    }));
    ASSERT_TRUE(import.db);
    ClsDatabase& db = *import.db;
    // Gives the birth note and the death note of a person as a pair. An unknown id yields a
    // default record, so the comparison fails without reading an empty optional.
    const auto notities = [&db](uint32_t id) {
        const ClsPersoonRecord p = db.zoekPersoonRecord(id).value_or(ClsPersoonRecord());
        return std::pair(db.notities.geefTekst(uint32_t(p.NotitieIdGeboorte)),
                         db.notities.geefTekst(uint32_t(p.NotitieIdOverlijden)));
    };
    // A label covers its own line and the lines after it that start with a tab. That is why "in de
    // Grote Kerk" has one, and "Thuis geboren", without tab or label, is the birth's own text. Two
    // burial notes give two labels, which keeps them two notes on the way out.
    EXPECT_EQ(notities(1), std::pair(u"Notitie (doop): Gedoopt door ds. Jansen\r\n\tin de Grote Kerk\r\nThuis geboren"_s,
                                     u"Aan de koorts\r\nNotitie (lijkbezorging): Begraven bij de kerk\r\n"
                                     u"Notitie (lijkbezorging): Onder de toren"_s));
    EXPECT_EQ(notities(2), std::pair(u"Notitie (doop): Nooddoop"_s, u"Notitie (lijkbezorging): Op zee"_s));
    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        const Rondgang r = Rondgaan(db, import.boom.map(), versie);
        // The event's own note is a pointer to a shared note record, which 7.0 writes with the tag
        // SNOTE. A note of a baptism or burial is written out in place, so this text does not
        // match it.
        const QString notitie = versie == V551 ? u"2 NOTE @"_s : u"2 SNOTE @"_s;
        const QStringList jan = gedcomrondgang::Record(r.eerste, u"0 @I1@ INDI"_s);
        // The birth's and the death's own notes under their events, the others below theirs.
        EXPECT_EQ(Structuur(jan, {u"1 BIRT"_s}).filter(notitie).size(), 1) << Toon(jan);
        // The first two lines are the event and its date; from there on only the note may follow,
        // with the tab turned back into a CONT line.
        EXPECT_EQ(Structuur(jan, {u"1 CHR"_s}).mid(2),
                  (QStringList{u"2 NOTE Gedoopt door ds. Jansen"_s, u"3 CONT in de Grote Kerk"_s}))
            << Toon(jan);
        EXPECT_EQ(Structuur(jan, {u"1 DEAT"_s}).filter(notitie).size(), 1) << Toon(jan);
        EXPECT_EQ(Structuur(jan, {u"1 BURI"_s}).mid(2),
                  (QStringList{u"2 NOTE Begraven bij de kerk"_s, u"2 NOTE Onder de toren"_s}))
            << Toon(jan);
        const QStringList anna = gedcomrondgang::Record(r.eerste, u"0 @I2@ INDI"_s);
        // BAPM and CHR come in as the same event, so Anna's BAPM goes out as CHR.
        EXPECT_EQ(Structuur(anna, {u"1 CHR"_s}), (QStringList{u"1 CHR"_s, u"2 NOTE Nooddoop"_s})) << Toon(anna);
        EXPECT_EQ(Structuur(anna, {u"1 BURI"_s}), (QStringList{u"1 BURI"_s, u"2 NOTE Op zee"_s})) << Toon(anna);
        // Her baptism note is stored in the birth's note field, but that must not make the export
        // invent a birth.
        EXPECT_TRUE(Structuur(anna, {u"1 BIRT"_s}).isEmpty()) << Toon(anna);
        // The shared notes hold only their own events' text.
        const QString tekst = QString::fromUtf8(r.eerste);
        EXPECT_FALSE(tekst.contains(u"Notitie ("_s)) << tekst.toStdString();
        // Once in the whole export: in the shared note, and not again under another event.
        for (const char16_t* eigen : {u"Thuis geboren", u"Aan de koorts"})
            EXPECT_EQ(tekst.count(QString::fromUtf16(eigen)), 1) << QString::fromUtf16(eigen).toStdString();
    }
}

// Occupation and religion stand for the facts that have no place field. The place has to travel
// through the note and come out as a real PLAC.
TEST(GedcomWaardenRondgang, ThePlaceOfAnOccupationIsANoteLineThatIsLoggedAndGoesOutAsItsPlace)
{
    gedcomimporttest::Import import(gedcomimporttest::Ged({
        "0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8",
        "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 OCCU Bakker", "2 PLAC Brugge", "1 RELI Katholiek", "2 PLAC Gent",
        "0 TRLR",
    }));
    ASSERT_TRUE(import.db);
    ClsDatabase& db = *import.db;
    const std::vector<ClsFeitRecord> feiten = db.feitenVanPersoon(1);
    ASSERT_EQ(feiten.size(), 2u);
    for (const ClsFeitRecord& f : feiten) {
        // The order of the two facts is not assumed; the kind decides which place to expect.
        const QString plaats = f.Soort == ClsFeitRecord::Beroep ? u"Brugge"_s : u"Gent"_s;
        EXPECT_EQ(db.notities.geefTekst(f.NotitieId), u"Plaats: "_s + plaats);
    }
    // Counted once with its first line, as information: the place is kept.
    EXPECT_TRUE(import.log.contains(
        u"0|8 Plaats (PLAC) van een feit zonder eigen plaats als notitieregel van het feit opgeslagen (2 keer)"_s))
        << import.log.join(u"\n"_s).toStdString();

    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        const Rondgang r = Rondgaan(db, import.boom.map(), versie);
        const QStringList i1 = gedcomrondgang::Record(r.eerste, u"0 @I1@ INDI"_s);
        // Equality of the whole structure also shows that no NOTE with "Plaats: " is left beside
        // the PLAC.
        EXPECT_EQ(Structuur(i1, {u"1 OCCU Bakker"_s}), (QStringList{u"1 OCCU Bakker"_s, u"2 PLAC Brugge"_s}))
            << Toon(i1);
        EXPECT_EQ(Structuur(i1, {u"1 RELI Katholiek"_s}), (QStringList{u"1 RELI Katholiek"_s, u"2 PLAC Gent"_s}))
            << Toon(i1);
    }
}

namespace {

// Whether the structure holds every one of the lines.
bool Bevat(const QStringList& structuur, const QStringList& regels)
{
    // Neither order nor nesting is looked at: a DATE found anywhere in the structure counts,
    // whether or not it stands below its DATA. An empty list of lines gives true.
    return std::all_of(regels.begin(), regels.end(), [&](const QString& r) { return structuur.contains(r); });
}

} // namespace

TEST(GedcomWaardenRondgang, TheCertaintyAndDateOfAnEventsCitationGoBackOnItsCitation)
{
    // The certainties differ between neighbouring events, so one that lands on the wrong citation
    // is noticed. The death cites the same source twice; its second QUAY is the 21st line here,
    // after four head lines, which gives the 25 in the message.
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
        "0 @S1@ SOUR", "1 TITL Kerkboek",
        "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 SEX M",
        "1 BIRT", "2 DATE 1800", "2 SOUR @S1@", "3 PAGE 12", "3 DATA", "4 DATE 2 JAN 1800", "4 TEXT Jan", "3 QUAY 3",
        "1 DEAT", "2 DATE 1870", "2 SOUR @S1@", "3 PAGE 228", "3 QUAY 0", "2 SOUR @S1@", "3 PAGE 229", "3 QUAY 2",
        "1 BURI", "2 DATE 1870", "2 SOUR @S1@", "3 QUAY 1",
        "1 EVEN", "2 TYPE birth registration", "2 DATE 1800", "2 SOUR @S1@", "3 QUAY 2",
        "1 OCCU Smid", "2 SOUR @S1@", "3 DATA", "4 DATE ABT 1830", "3 QUAY 1",
        "0 @I2@ INDI", "1 NAME Anna /Bos/", "1 SEX F",
        "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 1825", "2 SOUR @S1@", "3 QUAY 3",
        "1 DIV", "2 DATE 1830", "2 SOUR @S1@", "3 QUAY 0",
    }));
    ASSERT_TRUE(import.db);
    // The death keeps one source, into which its second citation merges: that one's other
    // certainty has no place, and is named with its line.
    EXPECT_TRUE(import.Fout(u"1 GEDCOM-gegevens niet overgenomen (de stamboom heeft er geen plaats voor): "
                            u"QUAY 2 (regel 25)"_s))
        << import.log.join(u"\n"_s).toStdString();
    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        const Rondgang r = Rondgaan(*import.db, import.boom.map(), versie);
        const QStringList jan = gedcomrondgang::Record(r.eerste, u"0 @I1@ INDI"_s);
        const QStringList gezin = gedcomrondgang::Record(r.eerste, u"0 @F1@ FAM"_s);
        EXPECT_TRUE(Bevat(Structuur(jan, {u"1 BIRT"_s}), {u"3 DATA"_s, u"4 DATE 2 JAN 1800"_s, u"3 QUAY 3"_s}))
            << Toon(jan);
        // A certainty of 0 is a real value and must not be mistaken for none. The first citation
        // of the death wins over the QUAY 2 that follows.
        EXPECT_TRUE(Bevat(Structuur(jan, {u"1 DEAT"_s}), {u"3 QUAY 0"_s})) << Toon(jan);
        EXPECT_TRUE(Bevat(Structuur(jan, {u"1 BURI"_s}), {u"3 QUAY 1"_s})) << Toon(jan);
        // An EVEN with this type has a field of its own in the tree, so it goes out as EVEN again
        // and not as a FACT.
        EXPECT_TRUE(Bevat(Structuur(jan, {u"1 EVEN"_s, u"2 TYPE birth registration"_s}), {u"3 QUAY 2"_s})) << Toon(jan);
        EXPECT_TRUE(Bevat(Structuur(jan, {u"1 OCCU Smid"_s}), {u"3 DATA"_s, u"4 DATE ABT 1830"_s, u"3 QUAY 1"_s})) << Toon(jan);
        EXPECT_TRUE(Bevat(Structuur(gezin, {u"1 MARR"_s}), {u"3 QUAY 3"_s})) << Toon(gezin);
        EXPECT_TRUE(Bevat(Structuur(gezin, {u"1 DIV"_s}), {u"3 QUAY 0"_s})) << Toon(gezin);
        // Nothing of it is left as note text.
        const QString tekst = QString::fromUtf8(r.eerste);
        // Matches the tail shared by the labels for values, types and dates, so none of them may
        // be left behind.
        EXPECT_FALSE(tekst.contains(u"in GEDCOM"_s)) << tekst.toStdString();
    }
}

// TYPE is the hard part: on an event it is free text to keep, but on a category fact the same tag
// already carries the category's name.
TEST(GedcomWaardenRondgang, AnEventsOwnTypeAndValueGoOutUnderItsOwnEventInBothVersions)
{
    // The death has two TYPE lines. The second is the 12th line given here and comes after four
    // head lines, which makes the 16 in the message.
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
        "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 SEX M",
        "1 BIRT", "2 TYPE Natural child", "2 DATE 1800",
        "1 CHR In de Grote Kerk", "2 DATE 1800",
        "1 DEAT", "2 DATE 1870", "2 TYPE Verdronken", "2 TYPE Op zee",
        "1 BURI Ebenezer", "2 TYPE Reburied in the family vault", "2 DATE 1871",
        "1 EVEN Registered at town hall", "2 TYPE birth registration", "2 DATE 1800",
        "1 TITL Graaf", "2 TYPE Nobility",
        "1 PROP Hoeve", "2 TYPE Land",
        "0 @I2@ INDI", "1 NAME Anna /Bos/", "1 SEX F", "1 BIRT Y", "1 CHR Y",
        "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@",
        "1 MARL", "2 TYPE Kerkelijke afkondiging", "2 DATE 1824",
        "1 MARR", "2 TYPE Religious ceremony", "2 DATE 1825",
        "1 DIV", "2 TYPE Annulment", "2 DATE 1830",
    }));
    ASSERT_TRUE(import.db);
    ClsDatabase& db = *import.db;
    const ClsPersoonRecord jan = db.zoekPersoonRecord(1).value_or(ClsPersoonRecord());
    // Birth, baptism and birth registration all write into the birth's note, each with its own
    // word in brackets. The export has to divide these three lines over three events.
    EXPECT_EQ(db.notities.geefTekst(uint32_t(jan.NotitieIdGeboorte)),
              u"Type in GEDCOM (geboorte): Natural child\r\nWaarde in GEDCOM (doop): In de Grote Kerk\r\n"
              u"Waarde in GEDCOM (geboorteaangifte): Registered at town hall"_s);
    // The free text of the TYPE does not change the form of the relation: a MARR stays a marriage.
    EXPECT_EQ(Relatie(db).Relatievorm(), ClsRelatieRecord::Huwelijk);
    // An event keeps one TYPE: the second is named with its line.
    EXPECT_TRUE(import.Fout(u"1 GEDCOM-gegevens niet overgenomen (de stamboom heeft er geen plaats voor): "
                            u"TYPE Op zee (regel 16)"_s))
        << import.log.join(u"\n"_s).toStdString();
    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        const Rondgang r = Rondgaan(db, import.boom.map(), versie);
        const QStringList i1 = gedcomrondgang::Record(r.eerste, u"0 @I1@ INDI"_s);
        const QStringList i2 = gedcomrondgang::Record(r.eerste, u"0 @I2@ INDI"_s);
        const QStringList gezin = gedcomrondgang::Record(r.eerste, u"0 @F1@ FAM"_s);
        EXPECT_EQ(Structuur(i1, {u"1 BIRT"_s}), (QStringList{u"1 BIRT"_s, u"2 TYPE Natural child"_s, u"2 DATE 1800"_s}))
            << Toon(i1);
        EXPECT_TRUE(Structuur(i1, {u"1 DEAT"_s}).contains(u"2 TYPE Verdronken"_s)) << Toon(i1);
        EXPECT_EQ(Structuur(i1, {u"1 EVEN Registered at town hall"_s}),
                  (QStringList{u"1 EVEN Registered at town hall"_s, u"2 TYPE birth registration"_s, u"2 DATE 1800"_s}))
            << Toon(i1);
        EXPECT_EQ(Structuur(i1, {u"1 TITL Graaf"_s}), (QStringList{u"1 TITL Graaf"_s, u"2 TYPE Nobility"_s})) << Toon(i1);
        // A property is a category: its own kind stays a line of its note.
        EXPECT_EQ(Structuur(i1, {u"1 FACT Hoeve"_s}).mid(0, 2), (QStringList{u"1 FACT Hoeve"_s, u"2 TYPE Bezit"_s}))
            << Toon(i1);
        const QString tekst = QString::fromUtf8(r.eerste);
        EXPECT_EQ(tekst.count(u"Type in GEDCOM: Land"_s), 1) << tekst.toStdString();
        // A marriage's own TYPE is never replaced by the kind's word.
        EXPECT_EQ(Structuur(gezin, {u"1 MARR"_s}).mid(1, 2), (QStringList{u"2 TYPE Religious ceremony"_s, u"2 DATE 1825"_s}))
            << Toon(gezin);
        // Searched in the whole export, so the word may not turn up as a second TYPE either.
        EXPECT_FALSE(tekst.contains(u"2 TYPE civil"_s));
        // Here and at the divorce the TYPE follows the date, while under BIRT and MARR it comes
        // first. The comparison is exact on that order.
        EXPECT_EQ(Structuur(gezin, {u"1 MARL"_s}).mid(1, 2),
                  (QStringList{u"2 DATE 1824"_s, u"2 TYPE Kerkelijke afkondiging"_s}))
            << Toon(gezin);
        EXPECT_EQ(Structuur(gezin, {u"1 DIV"_s}).mid(1, 2), (QStringList{u"2 DATE 1830"_s, u"2 TYPE Annulment"_s}))
            << Toon(gezin);
        // An event that is only said to have taken place.
        EXPECT_TRUE(i2.contains(u"1 BIRT Y"_s)) << Toon(i2);
        EXPECT_TRUE(i2.contains(u"1 CHR Y"_s)) << Toon(i2);
        // The values on their own events: on the line, or in 7.0 as the event's note.
        const QStringList doop = Structuur(i1, {versie == V551 ? u"1 CHR In de Grote Kerk"_s : u"1 CHR"_s});
        const QStringList begrafenis = Structuur(i1, {versie == V551 ? u"1 BURI Ebenezer"_s : u"1 BURI"_s});
        // For 5.5.1 finding the structure is itself the check, as the value is part of the line
        // searched for. For 7.0 it only shows that the event exists, and the block below looks for
        // the note.
        EXPECT_FALSE(doop.isEmpty()) << Toon(i1);
        EXPECT_TRUE(begrafenis.contains(u"2 TYPE Reburied in the family vault"_s)) << Toon(i1);
        if (versie == V70) {
            EXPECT_TRUE(doop.contains(u"2 NOTE Waarde in GEDCOM: In de Grote Kerk"_s)) << Toon(i1);
            EXPECT_TRUE(begrafenis.contains(u"2 NOTE Waarde in GEDCOM: Ebenezer"_s)) << Toon(i1);
        }
        EXPECT_EQ(tekst.count(u"In de Grote Kerk"_s), 1) << tekst.toStdString();
        // The event names in brackets belong to the tree's notes and may not reach the file in any
        // form.
        EXPECT_FALSE(tekst.contains(u"(doop)"_s) || tekst.contains(u"(lijkbezorging)"_s)) << tekst.toStdString();
    }
}

// The relation has a single note field for the family and all its events, so the export has to
// take it apart again by the labels.
TEST(GedcomWaardenRondgang, ANoteOfANoticeOrADivorceGoesOutUnderItsOwnEventWithoutALeadingBlank)
{
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
        "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 SEX M", "0 @I2@ INDI", "1 NAME Anna /Bos/", "1 SEX F",
        "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 NOTE Het gezin woonde in Zwolle",
        "1 MARL", "2 DATE 1824", "2 NOTE Afgekondigd in Assen",
        "1 MARR", "2 DATE 1825", "2 NOTE Getrouwd in de kerk",
        "1 DIV", "2 DATE 1830", "2 NOTE The divorce was final", "3 CONT after a year",
    }));
    ASSERT_TRUE(import.db);
    // Parts follow the order of the file. The family's own text and that of the marriage have no
    // label, only the notice and the divorce do, and the tab again marks a line that continues the
    // one above.
    EXPECT_EQ(import.db->notities.geefTekst(Relatie(*import.db).NotitieIdRelatie),
              u"Het gezin woonde in Zwolle\r\nNotitie (ondertrouw): Afgekondigd in Assen\r\nGetrouwd in de kerk\r\n"
              u"Notitie (einde relatie): The divorce was final\r\n\tafter a year"_s);
    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        const Rondgang r = Rondgaan(*import.db, import.boom.map(), versie);
        const QStringList gezin = gedcomrondgang::Record(r.eerste, u"0 @F1@ FAM"_s);
        EXPECT_EQ(Structuur(gezin, {u"1 DIV"_s}),
                  (QStringList{u"1 DIV"_s, u"2 DATE 1830"_s, u"2 NOTE The divorce was final"_s, u"3 CONT after a year"_s}))
            << Toon(gezin);
        EXPECT_EQ(Structuur(gezin, {u"1 MARL"_s}),
                  (QStringList{u"1 MARL"_s, u"2 DATE 1824"_s, u"2 NOTE Afgekondigd in Assen"_s}))
            << Toon(gezin);
        const QString tekst = QString::fromUtf8(r.eerste);
        // Two blanks after CONC would mean that a continued piece of text starts with a blank.
        EXPECT_FALSE(tekst.contains(u"CONC  "_s) || tekst.contains(u"Notitie ("_s)) << tekst.toStdString();
        // Only its single presence is checked: without a label, the marriage's text cannot be told
        // from the family's own.
        EXPECT_EQ(tekst.count(u"Getrouwd in de kerk"_s), 1);
    }
}

// The note is kept in the death's field but travels as a labelled NOTE of the person. Writing a
// DEAT to carry it would declare the person dead on the next import.
TEST(GedcomWaardenRondgang, TheDeathNoteOfAPersonNotMarkedDeceasedComesBackWithoutMakingThemDeceased)
{
    // As an export writes it: there is no death event to hold the note.
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
        "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 SEX M", "1 NOTE Eigen notitie",
        "1 NOTE Notitie (overlijden): Overleden in de oorlog,", "2 CONT \tdatum onbekend",
    }));
    ASSERT_TRUE(import.db);
    ClsDatabase& db = *import.db;
    const ClsPersoonRecord jan = db.zoekPersoonRecord(1).value_or(ClsPersoonRecord());
    EXPECT_FALSE(jan.vlag(ClsPersoonRecord::Overleden));
    // The import removes the label and also the tab of the continued line, so the field holds
    // plain text; the export below has to put both back.
    EXPECT_EQ(db.notities.geefTekst(uint32_t(jan.NotitieIdOverlijden)), u"Overleden in de oorlog,\r\ndatum onbekend"_s);
    // The label decides between the fields; the note without one stays with the person.
    EXPECT_EQ(db.notities.geefTekst(uint32_t(jan.NotitieIdPersoon)), u"Eigen notitie"_s);
    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        const Rondgang r = Rondgaan(db, import.boom.map(), versie);
        const QStringList i1 = gedcomrondgang::Record(r.eerste, u"0 @I1@ INDI"_s);
        EXPECT_TRUE(Bevat(i1, {u"1 NOTE Notitie (overlijden): Overleden in de oorlog,"_s, u"2 CONT \tdatum onbekend"_s}))
            << Toon(i1);
        // This looks for the exact line "1 DEAT Y", the form that only states that the death took
        // place.
        EXPECT_TRUE(Structuur(i1, {u"1 DEAT Y"_s}).isEmpty()) << Toon(i1);
        gedcomimporttest::Import terug(r.eerste);
        ASSERT_TRUE(terug.db);
        const ClsPersoonRecord weer = terug.db->zoekPersoonRecord(1).value_or(ClsPersoonRecord());
        // The flag is checked on the second import too, since the first one read a hand-written
        // file and this one reads the program's own export.
        EXPECT_FALSE(weer.vlag(ClsPersoonRecord::Overleden));
        EXPECT_EQ(terug.db->notities.geefTekst(uint32_t(weer.NotitieIdOverlijden)),
                  u"Overleden in de oorlog,\r\ndatum onbekend"_s);
    }
}
