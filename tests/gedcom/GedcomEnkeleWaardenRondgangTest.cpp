// Single values of a file that the tree holds in another place, through the import, both
// exports, the import of each export and its export again: a citation placed on a note, a
// cause of an event without a cause field, a note of an event's medium, a web address of a
// medium, the data and the repository of a source record; and what the import passes over
// by design (a submission, records nothing refers to, another program's own records),
// named in its summary.

#include "GedcomImportTesthulp.h"
#include "GedcomRondgangTesthulp.h"

#include "util/NsNotitieregel.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The two versions that the round-trip tests loop over. Each loop starts from the same imported
// tree, so the second version's export does not depend on what the first one produced.
constexpr int V551 = ClsGedcomSchrijver::Gedcom551;
constexpr int V70 = ClsGedcomSchrijver::Gedcom70;



// Splits on CRLF, the line ending these exports are expected to have. An export ending in CRLF
// leaves an empty last element, so a caller that looks at a line's first character must stop
// before it.
QStringList Regels(const QByteArray& export_)
{
    return QString::fromUtf8(export_).split(u"\r\n"_s);
}

// The lines of the first structure that begins with the line kop, down to the next line of
// its level or above.
QStringList Structuur(const QByteArray& export_, const QString& kop)
{
    const QStringList regels = Regels(export_);
    // Compares whole lines, so "1 BIRT" finds neither "2 BIRT" nor a line with a value after the
    // tag. Only the first match counts: when several people have a birth, this gives the one that
    // comes first in the export.
    const qsizetype begin = regels.indexOf(kop);
    if (begin < 0)
        return {};
    // The level is the line's first character, and characters are compared instead of numbers,
    // which holds as long as levels have one digit. For "1 MARR" the lines beginning with 2, 3 or
    // 4 are kept, and the next line beginning with 1 or 0 ends the structure.
    const QChar niveau = kop.front();
    QStringList uit{kop};
    for (qsizetype i = begin + 1; i < regels.size() && regels[i].front() > niveau; ++i)
        uit << regels[i];
    return uit;
}

// The text of every SOUR record of an export, its CONC and CONT lines joined.
QStringList Brontekst(const QByteArray& export_)
{
    QStringList uit;
    // Tells whether the current line lies within a SOUR record. It becomes true only together with
    // the append of a new element to uit, so uit.back() below always has an element to work on.
    bool bron = false;
    for (const QString& regel : Regels(export_)) {
        // A level 0 line closes the previous record and may open a source. "0 @S1@ SOUR" ends in "
        // SOUR" and starts an empty text; "0 @I1@ INDI" switches collecting off. A citation such
        // as "2 SOUR @S1@" is not level 0 and never gets here.
        if (regel.startsWith(u"0 "_s)) {
            bron = regel.endsWith(u" SOUR"_s);
            if (bron)
                uit << QString();
            continue;
        }
        if (!bron)
            continue;
        // The prefix includes the space after the tag, so sliced() leaves just the value. CONC
        // adds its value directly to what is there: "1 TEXT Gilde" followed by "2 CONC boek" gives
        // "Gildeboek".
        for (const char16_t* kop : {u"1 TEXT ", u"2 CONC ", u"3 CONC "})
            if (regel.startsWith(kop))
                uit.back() += regel.sliced(QStringView(kop).size());
        // CONT begins a new line of the text, so a line feed goes in before its value. Without it,
        // two lines of a source would run together and no longer equal the text held in the tree.
        for (const char16_t* kop : {u"2 CONT ", u"3 CONT "})
            if (regel.startsWith(kop))
                uit.back() += u"\n"_s + regel.sliced(QStringView(kop).size());
    }
    return uit;
}

// Turns an export into a type that a gtest message prints as readable text.
std::string Toon(const QByteArray& export_)
{
    return export_.toStdString();
}

// Exports the tree in a version, imports that export and exports its tree again: kijk sees
// each export with the tree read back from it; the second export equals the first.
void Rondgang(ClsDatabase& db, const QString& map, int versie,
              const std::function<void(const QByteArray& export_, ClsDatabase& terug)>& kijk)
{
    // The first export is made from the caller's tree with the caller's folder; the second is made
    // from the tree read back, with that import's own folder.
    const QByteArray eerste = gedcomrondgang::Exporteer(db, versie, map);
    gedcomimporttest::Import terug(eerste);
    // ASSERT leaves only this function, not the test that called it, which then goes on with the
    // next version. It must come before the dereferences of terug.db below.
    ASSERT_TRUE(terug.db);
    EXPECT_FALSE(terug.cancelled);
    // The content is checked before the second export is made, so a value lost in the first export
    // or its import is reported by the check that knows it, and not only as a difference between
    // two exports.
    kijk(eerste, *terug.db);
    const QByteArray tweede = gedcomrondgang::Exporteer(*terug.db, versie, terug.boom.map());
    EXPECT_EQ(gedcomrondgang::Records(tweede), gedcomrondgang::Records(eerste)) << Toon(eerste);
    // Equal exports alone would not show that the second one can still be read, so it is imported
    // too and goes through the same checks. In all, kijk runs twice for each version.
    gedcomimporttest::Import weer(tweede);
    ASSERT_TRUE(weer.db);
    kijk(tweede, *weer.db);
}

std::optional<ClsPersoonRecord> Persoon(ClsDatabase& db, const QString& voornaam)
{
    // The record holds only the id of the first name, so the text is looked up for each person.
    // The first match is returned as a copy; the fixtures give each person a different first name
    // to keep the answer unambiguous.
    for (const ClsPersoonRecord& p : db.personen.records())
        if (db.voornamen.geefTekst(uint32_t(p.VoornaamId)) == voornaam)
            return p;
    return std::nullopt;
}

ClsRelatieRecord Relatie(ClsDatabase& db)
{
    // Returns from the first pass of the loop: the first relation in the index. The tests that use
    // it have exactly one FAM record in their fixture; with a second, the result would depend on
    // the order of the index. With no relation at all it gives a default record.
    for (const ClsRelatieIndexRecord& r : db.relatieIndex.records())
        return db.leesRelatie(r.RelatieId, false);
    return ClsRelatieRecord();
}

std::string Log(const gedcomimporttest::Import& import)
{
    return import.log.join(u"\n"_s).toStdString();
}

} // namespace

// The tree is checked by one lambda after the first import and after every import of an export, so
// a round trip has to restore the same fields and note lines and not merely similar text.
TEST(GedcomEnkeleWaardenRondgang, ACitationOnANoteBecomesOneOfWhatTheNoteStandsInInBothVersionsAndASecondRound)
{
    // A person's, an event's, a fact's and a family's note each carry a citation; the birth's
    // note is a record, and its source is cited nowhere else. The person's, the marriage's
    // and the birth's citation give a certainty.
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
        "0 @I1@ INDI", "1 NAME Jan /Bos/", "1 SEX M", "1 FAMS @F1@",
        "1 NOTE Persoonsnotitie", "2 SOUR @S1@", "3 PAGE blad 4", "3 QUAY 2",
        "1 BIRT", "2 DATE 1800", "2 NOTE @N1@",
        "1 OCCU Bakker", "2 NOTE Beroepsnotitie", "3 SOUR @S3@",
        "0 @I2@ INDI", "1 NAME Anna /Smit/", "1 SEX F", "1 FAMS @F1@",
        "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@",
        "1 MARR", "2 DATE 1825", "2 NOTE Huwelijksnotitie", "3 SOUR @S3@", "4 PAGE akte 12", "4 QUAY 1",
        "1 NOTE Gezinsnotitie", "2 SOUR @S1@", "3 PAGE blad 9",
        "0 @N1@ NOTE Geboortenotitie", "1 SOUR @S2@", "2 PAGE folio 7", "2 QUAY 3",
        "0 @S1@ SOUR", "1 TITL Doopboek Zwolle",
        "0 @S2@ SOUR", "1 TITL Geboorteregister",
        "0 @S3@ SOUR", "1 TITL Gildeboek",
    }));
    ASSERT_TRUE(import.db);
    // None of the citations may be reported as not taken over. This catches one that was dropped
    // even when the checks on the fields below would not notice it.
    EXPECT_FALSE(import.Fouten().join(u"\n"_s).contains(u"niet overgenomen"_s)) << Log(import);
    const auto kijk = [](ClsDatabase& db) {
        const std::optional<ClsPersoonRecord> jan = Persoon(db, u"Jan"_s);
        ASSERT_TRUE(jan);
        // A source text is the title, a space and the PAGE value: "Geboorteregister" and "folio
        // 7". The birth has no citation of its own, so the one on its note record fills the
        // birth's source field.
        EXPECT_EQ(db.bronnen.geefTekst(uint32_t(jan->BronIdgeboorte)), u"Geboorteregister folio 7"_s);
        // The person's own note has its citation kept as a line in the note text, with the QUAY
        // value in brackets. The test looks at the start and at that line separately, leaving open
        // what stands between them.
        const QString notitie = db.notities.geefTekst(uint32_t(jan->NotitieIdPersoon));
        EXPECT_TRUE(notitie.startsWith(u"Persoonsnotitie"_s)) << notitie.toStdString();
        EXPECT_TRUE(notitie.contains(u"Bron in GEDCOM (zekerheid 2): Doopboek Zwolle blad 4"_s)) << notitie.toStdString();
        // The certainty is stored as a line within the birth note. Taking out the certainty lines
        // must give back exactly the text from the file, and the value is then found under its key
        // and event.
        const QString geboorte = db.notities.geefTekst(uint32_t(jan->NotitieIdGeboorte));
        EXPECT_EQ(NsNotitieregel::Zonder(geboorte, NsNotitieregel::Lees(geboorte, NsNotitieregel::Zekerheid)),
                  u"Geboortenotitie"_s);
        EXPECT_EQ(NsNotitieregel::Vind(geboorte, NsNotitieregel::Zekerheid, NsNotitieregel::Geboorte), u"3"_s)
            << geboorte.toStdString();
        // This citation has neither PAGE nor QUAY, so the source is the bare title and the note
        // stays exactly as it was, with no line added. The size is asserted first because front()
        // on an empty vector is undefined.
        const std::vector<ClsFeitRecord> feiten = db.feitenVanPersoon(jan->Id);
        ASSERT_EQ(feiten.size(), 1u);
        EXPECT_EQ(db.bronnen.geefTekst(feiten.front().BronId), u"Gildeboek"_s);
        EXPECT_EQ(db.notities.geefTekst(feiten.front().NotitieId), u"Beroepsnotitie"_s);
        const ClsRelatieRecord r = Relatie(db);
        EXPECT_EQ(db.bronnen.geefTekst(r.BronIdAanvangRelatie), u"Gildeboek akte 12"_s);
        // The marriage's note and the family's note share this one field, which is why the test
        // looks for parts of it and not for the whole. The marriage's certainty is found by the
        // event it belongs to.
        const QString gezin = db.notities.geefTekst(r.NotitieIdRelatie);
        EXPECT_TRUE(gezin.contains(u"Huwelijksnotitie"_s)) << gezin.toStdString();
        EXPECT_EQ(NsNotitieregel::Vind(gezin, NsNotitieregel::Zekerheid, NsNotitieregel::Huwelijk), u"1"_s)
            << gezin.toStdString();
        // The family's citation gives no QUAY, so the line has no brackets, unlike the person's
        // line above.
        EXPECT_TRUE(gezin.contains(u"Bron in GEDCOM: Doopboek Zwolle blad 9"_s)) << gezin.toStdString();
    };
    kijk(*import.db);
    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        Rondgang(*import.db, import.boom.map(), versie, [&](const QByteArray& export_, ClsDatabase& terug) {
            const QStringList bronnen = Brontekst(export_);
            // contains() on a string list compares whole elements. "Gildeboek" therefore needs a
            // source record of its own and is not satisfied by "Gildeboek akte 12".
            for (const QString& tekst : {u"Doopboek Zwolle blad 4"_s, u"Doopboek Zwolle blad 9"_s,
                                         u"Geboorteregister folio 7"_s, u"Gildeboek akte 12"_s, u"Gildeboek"_s})
                EXPECT_TRUE(bronnen.contains(tekst)) << tekst.toStdString() << "\n" << Toon(export_);
            // Each certainty below its own citation.
            for (const auto& [kop, zekerheid] : {std::pair(u"0 @I1@ INDI"_s, u"2 QUAY 2"_s),
                                                 std::pair(u"1 BIRT"_s, u"3 QUAY 3"_s),
                                                 std::pair(u"1 MARR"_s, u"3 QUAY 1"_s)})
                EXPECT_TRUE(Structuur(export_, kop).contains(zekerheid)) << kop.toStdString() << "\n" << Toon(export_);
            kijk(terug);
        });
    }
}

// Death and divorce have a field for one cause; the other events here have none, so their cause
// becomes a note line carrying the name of the event. The export has to turn such lines back into
// CAUS under the right event, and the next import into note lines again.
TEST(GedcomEnkeleWaardenRondgang, ACauseOfAnEventWithoutACauseFieldGoesOutUnderItsOwnEventInBothVersions)
{
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
        "0 @I1@ INDI", "1 NAME Jan /Bos/", "1 SEX M", "1 FAMS @F1@",
        "1 BIRT", "2 DATE 1800", "2 CAUS keizersnede",
        "1 CHR", "2 DATE 1800", "2 CAUS nooddoop",
        "1 EVEN", "2 TYPE birth registration", "2 CAUS aangifte door de vroedvrouw",
        "1 DEAT", "2 DATE 1850", "2 CAUS tyfus", "2 CAUS uitputting",
        "1 BURI", "2 DATE 1850", "2 CAUS besmetting",
        "1 OCCU Bakker", "2 CAUS armoede",
        "0 @I2@ INDI", "1 NAME Anna /Smit/", "1 SEX F", "1 FAMS @F1@",
        "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@",
        "1 MARR", "2 DATE 1825", "2 CAUS zwangerschap",
        "1 MARB", "2 DATE 1824", "2 CAUS verhuizing",
        "1 DIV", "2 DATE 1860", "2 CAUS overspel", "2 CAUS verlating",
    }));
    // A second cause of an event whose field holds the first is kept and counted.
    EXPECT_TRUE(import.Gelogd(u"43 Tweede oorzaak van een gebeurtenis als regel van haar notitie bewaard (2 keer)"_s))
        << Log(import);
    ASSERT_TRUE(import.db);
    const auto kijk = [](ClsDatabase& db) {
        namespace R = NsNotitieregel;
        const std::optional<ClsPersoonRecord> jan = Persoon(db, u"Jan"_s);
        ASSERT_TRUE(jan);
        // Birth, christening and birth registration share this note. The event name passed to Vind
        // keeps their three causes apart; without it, "nooddoop" could not be told from
        // "keizersnede".
        const QString geboorte = db.notities.geefTekst(uint32_t(jan->NotitieIdGeboorte));
        EXPECT_EQ(R::Vind(geboorte, R::Aanleiding, R::Geboorte), u"keizersnede"_s) << geboorte.toStdString();
        EXPECT_EQ(R::Vind(geboorte, R::Aanleiding, R::Doop), u"nooddoop"_s) << geboorte.toStdString();
        EXPECT_EQ(R::Vind(geboorte, R::Aanleiding, R::Geboorteaangifte), u"aangifte door de vroedvrouw"_s)
            << geboorte.toStdString();
        // The burial has no note of its own here: its cause stands in the death's note, next to
        // the death's second cause. The first cause, "tyfus", is in the field and is not looked
        // for in the note.
        const QString overlijden = db.notities.geefTekst(uint32_t(jan->NotitieIdOverlijden));
        EXPECT_EQ(R::Vind(overlijden, R::Aanleiding, R::Lijkbezorging), u"besmetting"_s) << overlijden.toStdString();
        EXPECT_EQ(db.oorzakenOverlijden.geefTekst(uint32_t(jan->OorzaakIdOverlijden)), u"tyfus"_s);
        EXPECT_EQ(R::Vind(overlijden, R::Aanleiding, R::Overlijden), u"uitputting"_s) << overlijden.toStdString();
        const std::vector<ClsFeitRecord> feiten = db.feitenVanPersoon(jan->Id);
        ASSERT_EQ(feiten.size(), 1u);
        // A fact has its own note, so its cause is looked up without an event name.
        EXPECT_EQ(R::Vind(db.notities.geefTekst(feiten.front().NotitieId), R::Aanleiding), u"armoede"_s);
        // Marriage, its announcement and the end of the relation all use the relation's note.
        // "overspel" fills the reason field and "verlating", the second cause, goes to the note
        // under Einde.
        const QString gezin = db.notities.geefTekst(Relatie(db).NotitieIdRelatie);
        EXPECT_EQ(R::Vind(gezin, R::Aanleiding, R::Huwelijk), u"zwangerschap"_s) << gezin.toStdString();
        EXPECT_EQ(R::Vind(gezin, R::Aanleiding, R::Ondertrouw), u"verhuizing"_s) << gezin.toStdString();
        EXPECT_EQ(db.redenenScheiding.geefTekst(Relatie(db).RedenIdOntbintenis), u"overspel"_s);
        EXPECT_EQ(R::Vind(gezin, R::Aanleiding, R::Einde), u"verlating"_s) << gezin.toStdString();
    };
    kijk(*import.db);
    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        // In the table below, the cause read from MARB is expected under MARL: the tree holds it
        // under Ondertrouw, and the export writes that event with the tag MARL. DEAT and DIV are
        // also compared as ordered lists, because the first CAUS read back has to land in the
        // field again.
        Rondgang(*import.db, import.boom.map(), versie, [&](const QByteArray& export_, ClsDatabase& terug) {
            // Each cause below its own event, and nowhere as note text.
            const struct {
                const char16_t* gebeurtenis;
                const char16_t* oorzaak;
            } gevallen[] = {{u"1 BIRT", u"2 CAUS keizersnede"}, {u"1 CHR", u"2 CAUS nooddoop"},
                            {u"1 EVEN", u"2 CAUS aangifte door de vroedvrouw"},
                            {u"1 DEAT", u"2 CAUS tyfus"},       {u"1 BURI", u"2 CAUS besmetting"},
                            {u"1 OCCU Bakker", u"2 CAUS armoede"}, {u"1 MARR", u"2 CAUS zwangerschap"},
                            {u"1 MARL", u"2 CAUS verhuizing"}};
            for (const auto& g : gevallen)
                EXPECT_TRUE(Structuur(export_, QString::fromUtf16(g.gebeurtenis)).contains(QString::fromUtf16(g.oorzaak)))
                    << QString::fromUtf16(g.gebeurtenis).toStdString() << "\n" << Toon(export_);
            // Searches the whole export, so a stored cause line that slipped through as ordinary
            // note text under any structure fails here.
            EXPECT_FALSE(export_.contains("Aanleiding")) << Toon(export_);
            // The field's cause goes first, the later one after it.
            for (const auto& [kop, oorzaken] : {std::pair(u"1 DEAT"_s, QStringList{u"2 CAUS tyfus"_s, u"2 CAUS uitputting"_s}),
                                                std::pair(u"1 DIV"_s, QStringList{u"2 CAUS overspel"_s, u"2 CAUS verlating"_s})})
                EXPECT_EQ(Structuur(export_, kop).filter(u"2 CAUS "_s), oorzaken) << Toon(export_);
            kijk(terug);
        });
    }
}

// One medium hangs under the birth and three under the person. The web addresses differ in FORM
// and extension, to show that neither of these turns an address into a local file.
TEST(GedcomEnkeleWaardenRondgang, AnEventMediumsNoteAndAWebAddressWithFormUrlComeBackInBothVersions)
{
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
        "0 @I1@ INDI", "1 NAME Jan /Bos/", "1 SEX M",
        "1 BIRT", "2 DATE 1800",
        "2 OBJE", "3 FILE akte.jpg", "3 FORM jpg", "3 NOTE Gescand in 2001", "3 TITL Geboorteakte",
        "1 OBJE", "2 FILE http://www.example.com/graf.cgi?id=12&taal=nl", "2 FORM URL", "2 TITL Graf",
        "1 OBJE", "2 FILE https://www.example.com/foto.jpg", "2 FORM URL", "2 TITL Foto op het web",
        "1 OBJE", "2 FILE https://www.example.com/akte.pdf", "2 FORM pdf", "2 TITL Akte op het web",
    }));
    ASSERT_TRUE(import.db);
    const auto kijk = [](ClsDatabase& db) {
        const std::optional<ClsPersoonRecord> jan = Persoon(db, u"Jan"_s);
        ASSERT_TRUE(jan);
        // Each medium is flattened to "path | description | type" so that one comparison covers
        // all three values and the number of media. Sorting makes the result independent of the
        // order in which the tree returns them.
        QStringList media;
        for (const ClsMateriaalHoofdvenster& m : db.materiaalVanRecord(jan->Id, Joinsoort::Persoon))
            media << db.materiaalteksten.geefTekst(m.Materiaal.PadId) + u" | "_s
                         + db.materiaalteksten.geefTekst(m.Materiaal.OmschrijvingId) + u" | "_s
                         + QString::number(m.Materiaal.Type);
        media.sort();
        // Title and note share the description, separated by CRLF: "Geboorteakte" and "Gescand in
        // 2001". The birth's medium is found among the person's. All three addresses have type 4,
        // including the one with FORM pdf, and the file has type 0.
        EXPECT_EQ(media, (QStringList{u"akte.jpg | Geboorteakte\r\nGescand in 2001 | 0"_s,
                                      u"http://www.example.com/graf.cgi?id=12&taal=nl | Graf | 4"_s,
                                      u"https://www.example.com/akte.pdf | Akte op het web | 4"_s,
                                      u"https://www.example.com/foto.jpg | Foto op het web | 4"_s}))
            << media.join(u"\n"_s).toStdString();
    };
    kijk(*import.db);
    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        Rondgang(*import.db, import.boom.map(), versie, [&](const QByteArray& export_, ClsDatabase& terug) {
            const QStringList regels = Regels(export_);
            // Gives the FORM value of a FILE line, or an empty string when the file or its FORM is
            // absent. The level is left open as any digit, and the address is escaped because its
            // dots and question mark have a meaning in a regular expression.
            const auto vorm = [&](const QString& bestand) {
                const qsizetype i = regels.indexOf(QRegularExpression(u"\\d FILE "_s + QRegularExpression::escape(bestand)));
                // Looks at no more than the two lines after FILE, so that the FORM of a later
                // medium is not taken for this one's. When nothing was found, i is -1 and the test
                // on i stops the loop at once. The 6 is the length of " FORM " with both spaces.
                for (qsizetype j = i + 1; i >= 0 && j < regels.size() && j < i + 3; ++j)
                    if (regels[j].contains(u" FORM "_s))
                        return regels[j].sliced(regels[j].indexOf(u" FORM "_s) + 6);
                return QString();
            };
            const bool v70 = versie == V70;
            // FORM URL stays as it is in 5.5.1 and becomes the media type text/html in 7.0. The
            // address ending in .jpg gets the same: the form follows from what the file said, not
            // from the extension.
            EXPECT_EQ(vorm(u"http://www.example.com/graf.cgi?id=12&taal=nl"_s), v70 ? u"text/html"_s : u"URL"_s)
                << Toon(export_);
            EXPECT_EQ(vorm(u"https://www.example.com/foto.jpg"_s), v70 ? u"text/html"_s : u"URL"_s) << Toon(export_);
            EXPECT_EQ(vorm(u"https://www.example.com/akte.pdf"_s), v70 ? u"application/pdf"_s : u"pdf"_s)
                << Toon(export_);
            kijk(terug);
        });
    }
}

// The tree has one text for a source, so the structured parts of the record are written out in
// words with the citation's PAGE at the end. A round trip must carry that text whole and not put
// labels in front of it a second time.
TEST(GedcomEnkeleWaardenRondgang, ASourceRecordsDataAndRepositoryAreWordsOfItsTextInBothVersions)
{
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
        "0 @I1@ INDI", "1 NAME Jan /Bos/", "1 SEX M",
        "1 BIRT", "2 DATE 1822", "2 SOUR @S1@", "3 PAGE Sec. 2, p. 45",
        "0 @S1@ SOUR",
        "1 DATA", "2 EVEN BIRT, DEAT, MARR", "3 DATE FROM Jan 1820 TO DEC 1825", "3 PLAC Madison, Connecticut",
        "2 AGNC Madison County Court",
        "1 TITL Madison County Birth, Death, and Marriage Records",
        "1 REPO @R1@", "2 CALN 13B-1234.01", "3 MEDI Book",
        "0 @R1@ REPO", "1 NAME Family History Library", "1 ADDR", "2 ADR1 35 N West Temple Street",
        "2 CITY Salt Lake City", "2 CTRY United States of America", "1 PHON +1 801 240 2584",
    }));
    ASSERT_TRUE(import.db);
    // The REPO record is used through the source that names it, so it may not be reported as a
    // record left out.
    EXPECT_FALSE(import.Fouten().join(u"\n"_s).contains(u"GEDCOM-records"_s)) << Log(import);
    // EVEN is followed by its DATE and PLAC in brackets, copied as written, even with "Jan" beside
    // "DEC". AGNC follows as "Instantie". The repository's name, address parts and telephone are
    // joined by commas, and CALN with MEDI becomes "13B-1234.01 (Book)". The title has no label
    // and no full stop of its own.
    const QString verwacht =
        u"Vastgelegde gebeurtenissen: BIRT, DEAT, MARR (FROM Jan 1820 TO DEC 1825; Madison, Connecticut). "
        u"Instantie: Madison County Court. Madison County Birth, Death, and Marriage Records "
        u"Bewaarplaats: Family History Library, 35 N West Temple Street, Salt Lake City, United States of America, "
        u"+1 801 240 2584; inventarisnummer: 13B-1234.01 (Book) Sec. 2, p. 45"_s;
    const auto kijk = [&](ClsDatabase& db) {
        const std::optional<ClsPersoonRecord> jan = Persoon(db, u"Jan"_s);
        ASSERT_TRUE(jan);
        EXPECT_EQ(db.bronnen.geefTekst(uint32_t(jan->BronIdgeboorte)), verwacht);
    };
    kijk(*import.db);
    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        Rondgang(*import.db, import.boom.map(), versie, [&](const QByteArray& export_, ClsDatabase& terug) {
            // Brontekst joins continuation lines first, so a long text that the export divides
            // over CONC lines is still compared as one string.
            EXPECT_TRUE(Brontekst(export_).contains(verwacht)) << Toon(export_);
            kijk(terug);
        });
    }
}

// Each kind of omission has its own summary line with a count, and names records by the line they
// begin on. Adding or removing a line in the fixture shifts every number after it, so the expected
// texts must be changed along with it.
TEST(GedcomEnkeleWaardenRondgang, WhatTheImportPassesOverByDesignIsCountedAndNamedInItsSummary)
{
    // A submission, a repository, a source and a note that nothing read refers to (the
    // repository's only source is cited by no one), and the records of another program's own,
    // with an id and without; the repository of a cited source is kept in its text.
    const QByteArray bestand = gedcomrondgang::Bestand({
        "0 @U1@ SUBN", "1 FAMF Bos",
        "0 @I1@ INDI", "1 NAME Jan /Bos/", "1 BIRT", "2 DATE 1800", "2 SOUR @S1@", "1 SOUR @S3@",
        "0 @S1@ SOUR", "1 TITL Doopboek", "1 REPO @R1@",
        "0 @S3@ SOUR",
        "0 @R1@ REPO", "1 NAME Gemeentearchief Zwolle",
        "0 @S2@ SOUR", "1 TITL Ongebruikt", "1 AUTH Iemand", "1 PUBL 1900", "1 ABBR Ong", "1 NOTE Niemand citeert",
        "2 CONT dit", "1 REPO @R2@",
        "0 @R2@ REPO", "1 NAME Rijksarchief", "1 ADDR Ergens",
        "0 @N9@ NOTE Een notitie die niemand noemt",
        "0 @E1@ _EVENT_DEFN Doop", "1 _SEN Zin een", "1 _SEN Zin twee", "2 _SEN Dieper",
        "0 @E2@ _EVENT_DEFN Huwelijk", "1 _SEN Zin drie",
        "0 _PLAC_DEFN", "1 _PLAC Zwolle",
        // A note record with a citation, named by two media, which hold no citation.
        "0 @I2@ INDI", "1 NAME Piet /Bos/", "1 BIRT", "2 OBJE", "3 FILE a.jpg", "3 NOTE @N2@",
        "1 DEAT", "2 OBJE", "3 FILE b.jpg", "3 NOTE @N2@",
        "0 @N2@ NOTE Scan", "1 SOUR @S1@",
    });
    gedcomimporttest::Import import(bestand);
    ASSERT_TRUE(import.db);
    // Leaving records out does not break off the import.
    EXPECT_FALSE(import.cancelled);
    const QStringList fouten = import.Fouten();
    // The lines of the fixture: HEAD takes 4, the SUBN record begins on line 5.
    EXPECT_TRUE(fouten.contains(u"1 GEDCOM-records niet overgenomen (de stamboom heeft er geen plaats voor): "
                                u"SUBN @U1@ (regel 5)"_s))
        << Log(import);
    EXPECT_TRUE(fouten.contains(u"3 GEDCOM-records niet overgenomen (niets in de stamboom verwijst ernaar): "
                                u"SOUR @S2@ (regel 19), REPO @R2@ (regel 27), NOTE @N9@ (regel 30)"_s))
        << Log(import);
    // The 8 counts all lines of these records, the level 0 line included: 4 for the first
    // definition, 2 for the second and 2 for the place. Records with the same tag are grouped
    // under the line of the first, so three records give two names.
    EXPECT_TRUE(fouten.contains(u"3 GEDCOM-records van een ander programma niet overgenomen (8 regels): "
                                u"_EVENT_DEFN (regel 31, 2 keer), _PLAC_DEFN (regel 37)"_s))
        << Log(import);
    // The citation of the media's note is named once, though the note is read twice.
    EXPECT_TRUE(fouten.contains(u"1 GEDCOM-gegevens niet overgenomen (de stamboom heeft er geen plaats voor): "
                                u"SOUR @S1@ (regel 50)"_s))
        << Log(import);
    // A source cited with no text at all is a citation not kept, not a record no one cites.
    EXPECT_TRUE(fouten.contains(u"1 bronvermeldingen niet overgenomen (bron zonder tekst): @S3@ (regel 12)"_s))
        << Log(import);
    const std::optional<ClsPersoonRecord> jan = Persoon(*import.db, u"Jan"_s);
    ASSERT_TRUE(jan);
    // The counterpart of the unused repository: this one is named by a cited source, so its name
    // ends up in the birth's source text.
    EXPECT_EQ(import.db->bronnen.geefTekst(uint32_t(jan->BronIdgeboorte)),
              u"Doopboek Bewaarplaats: Gemeentearchief Zwolle"_s);
    // The file read in parts side by side names the same records by the same lines.
    for (const qsizetype deel : {qsizetype(1), qsizetype(40), qsizetype(97)}) {
        // The callback sets the part size on the importer for this run; the file itself is the
        // same as above.
        gedcomimporttest::Import delen(bestand, {}, [deel](ClsGedcom& g) { g.SetDeelgrootte(deel); });
        // Compares the complete lists, so the order of the messages, the counts and the lines they
        // name must not depend on where the file is divided.
        EXPECT_EQ(delen.Fouten(), fouten) << deel;
    }
}
