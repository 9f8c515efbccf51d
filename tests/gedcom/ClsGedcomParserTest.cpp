#include "gedcom/ClsGedcomParser.h"

#include "GedcomLezerTesthulp.h"
#include "gedcom/GedcomTagMap.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;
using gedcomlezertest::Lees;
using gedcomlezertest::Parser;

namespace {

// A single line after a GEDCOM 5.5.1 header of three lines, so that it is line 4.
const QString Kop551 = u"0 HEAD\n1 GEDC\n2 VERS 5.5.1\n"_s;
const QString Kop70 = u"0 HEAD\n1 GEDC\n2 VERS 7.0\n"_s;

struct Regelgeval {
    const char16_t* invoer;
    uint32_t level;
    int32_t tag;
    const char16_t* token;
    const char16_t* pointer;   // nullptr: no pointer
    const char16_t* waarde;
};

void VergelijkRegel(const ClsGedcomLine& regel, const Regelgeval& g)
{
    EXPECT_EQ(regel.Level, g.level);
    EXPECT_EQ(regel.Tag, g.tag);
    EXPECT_EQ(regel.Token().toString(), QString::fromUtf16(g.token));
    if (g.pointer)
        EXPECT_EQ(regel.Pointer().toString(), QString::fromUtf16(g.pointer));
    else
        EXPECT_TRUE(regel.Pointer().isNull()) << regel.Pointer().toString().toStdString();
    EXPECT_EQ(regel.Value().toString(), QString::fromUtf16(g.waarde));
}

TEST(ClsGedcomParser, LineFragments)
{
    const QString lang(300, u'a');
    const QString langeTag = u"1 "_s + lang + u" v"_s;
    const Regelgeval gevallen[] = {
        {u"0 @i1@ indi", 0, GedcomRecord::INDI, u"@I1@", nullptr, u""},
        {u"0 @N1@ NOTE First text  ", 0, GedcomRecord::NOTE, u"@N1@", nullptr, u"First text"},
        {u"0 @C1@ _COMM", 0, GedcomRecord::NOTE, u"@C1@", nullptr, u""},
        {u"0 @S1@ SOUR", 0, GedcomRecord::SOUR, u"@S1@", nullptr, u""},
        {u"0 @R1@ REPO", 0, GedcomRecord::REPO, u"@R1@", nullptr, u""},
        {u"1HUSB @F1@", 1, GedcomTag::HUSB, u"HUSB", u"@F1@", u""},
        {u"1 FAMS @f1@", 1, GedcomTag::FAMS, u"FAMS", u"@F1@", u""},
        {u"1 NOTE @N1@ more words", 1, GedcomTag::NOTE, u"NOTE", u"@N1@", u""},
        {u"1 NOTE @", 1, GedcomTag::NOTE, u"NOTE", u"@", u""},
        {u"1 NOTE a@@b@@c", 1, GedcomTag::NOTE, u"NOTE", nullptr, u"a@b@c"},
        {u"1 NOTE @@x", 1, GedcomTag::NOTE, u"NOTE", nullptr, u"@x"},
        {u"1 NOTE @@@@", 1, GedcomTag::NOTE, u"NOTE", nullptr, u"@@"},
        {u"1 NOTE    text  ", 1, GedcomTag::NOTE, u"NOTE", nullptr, u"text"},
        {u"2 CONC    text  ", 2, GedcomTag::CONC, u"CONC", nullptr, u"   text  "},
        {u"2 CONT   indented", 2, GedcomTag::CONT, u"CONT", nullptr, u"  indented"},
        {u"2 DATE @#DJULIAN@ 12 MAR 1637", 2, GedcomTag::DATE, u"DATE", nullptr, u"@#DJULIAN@ 12 MAR 1637"},
        {u"  3   NAME   Jan /Jansen/ ", 3, GedcomTag::NAME, u"NAME", nullptr, u"Jan /Jansen/"},
        {u"1\tNOTE\tx\t", 1, GedcomTag::NOTE, u"NOTE", nullptr, u"x"},
        {u"007 note x", 7, GedcomTag::NOTE, u"NOTE", nullptr, u"x"},
        {u"1 _XYZ value", 1, 0, u"_XYZ", nullptr, u"value"},
        {u"0 @X@ _EXT val", 0, 0, u"@X@", nullptr, u"val"},
        {u"2", 2, 0, u"", nullptr, u""},
        {u"2147483647 NOTE x", 2147483647u, GedcomTag::NOTE, u"NOTE", nullptr, u"x"},
        {u"1 _DIV", 1, GedcomTag::DIV, u"_DIV", nullptr, u""},
        {u"1 NAME \u00e9mile /\u00c9tienne/", 1, GedcomTag::NAME, u"NAME", nullptr, u"\u00e9mile /\u00c9tienne/"},
        {u"1 \u00e9xyz v", 1, 0, u"\u00c9XYZ", nullptr, u"v"},
    };
    for (const Regelgeval& g : gevallen) {
        SCOPED_TRACE(QString::fromUtf16(g.invoer).toStdString());
        const auto p = Lees(Kop551 + QString::fromUtf16(g.invoer));
        ASSERT_EQ(p->LineCount(), 4) << p->log.join(u'\n').toStdString();
        VergelijkRegel(p->Lines()[3], g);
    }

    // A token is cut at 254 characters; the rest of it begins the value, nothing is lost.
    const auto p = Lees(Kop551 + langeTag);
    ASSERT_EQ(p->LineCount(), 4);
    EXPECT_EQ(p->Lines()[3].Token().toString(), QString(254, u'A'));
    EXPECT_EQ(p->Lines()[3].Value().toString(), QString(46, u'a') + u" v"_s);
}

TEST(ClsGedcomParser, LineEndsOfEveryKind)
{
    for (const QString& eind : {u"\n"_s, u"\r\n"_s, u"\r"_s, u"\n\r"_s}) {
        const auto p = Lees(u"0 HEAD"_s + eind + u"1 NOTE a"_s + eind + u"2 CONT b"_s + eind + u"0 TRLR"_s + eind);
        ASSERT_EQ(p->LineCount(), 4);
        EXPECT_EQ(p->Lines()[1].Value(), u"a");
        EXPECT_EQ(p->Lines()[2].Value(), u"b");
        EXPECT_TRUE(p->Fouten().isEmpty());
    }
}

TEST(ClsGedcomParser, AtSignsByVersion)
{
    const struct {
        QString kop;
        const char16_t* waarde;
        const char16_t* verwacht;
    } gevallen[] = {
        {Kop551, u"a@@b@@c", u"a@b@c"}, {Kop70, u"a@@b@@c", u"a@@b@@c"},
        {Kop551, u"@@home", u"@home"},  {Kop70, u"@@home", u"@home"},
        {Kop70, u"@@@@@ four", u"@@@@ four"}, {u""_s, u"x@@y", u"x@y"},
    };
    for (const auto& g : gevallen) {
        const auto p = Lees(g.kop + u"1 NOTE "_s + QString::fromUtf16(g.waarde));
        EXPECT_EQ(p->Lines().back().Value().toString(), QString::fromUtf16(g.verwacht));
        EXPECT_TRUE(p->Lines().back().Pointer().isNull());
    }
}

TEST(ClsGedcomParser, WrongLinesAreReportedAndLeftOut)
{
    const struct {
        QString tekst;
        int regels;
        QStringList fouten;
    } gevallen[] = {
        // No level, a level beyond 32 bits, a negative level.
        {u"x NOTE a\n0 HEAD"_s, 1, {u"GEDCOM-structuur onjuist op regel 1"_s}},
        {u"0 HEAD\n2147483648 NOTE x\n-1 NOTE\n"_s, 1,
         {u"GEDCOM-structuur onjuist op regel 2"_s, u"GEDCOM-structuur onjuist op regel 2"_s}},
        // A cross-reference id before a tag that no record has.
        {u"0 HEAD\n0 @S1@ HEAD\n1 NOTE x"_s, 2, {u"GEDCOM-structuur onjuist op regel 2"_s}},
        // After four good lines, two bad lines both have number 5.
        {u"0 HEAD\n1 NOTE\n1 NOTE\n1 NOTE\nbad\nbad\n0 TRLR"_s, 5,
         {u"GEDCOM-structuur onjuist op regel 5"_s, u"GEDCOM-structuur onjuist op regel 5"_s}},
        // A wrong last line without a line end is reported too.
        {u"0 HEAD\n0 @S1@ HEAD"_s, 1, {u"GEDCOM-structuur onjuist op regel 2"_s}},
        // An unknown tag is reported once, with the line it first stood on.
        {u"0 HEAD\n1 NOTE\n1 NOTE\n1 NOTE\n1 _XYZ a\n1 NOTE\n1 NOTE\n1 NOTE\n1 _XYZ b"_s, 9,
         {u"Onbekende tag _XYZ op regel 5"_s}},
        {u"0 HEAD\n2\n"_s, 2, {u"Regel 2 is leeg"_s}},
        // An id followed by a tag missing from the table: unknown, unless the id is taken.
        {u"0 @S1@ _XYZ"_s, 1, {u"Onbekende tag @S1@ op regel 1"_s}},
        {u"0 @S1@ SOUR\n0 @S1@ _XYZ"_s, 1, {u"@S1@ is niet uniek."_s, u"GEDCOM-structuur onjuist op regel 2"_s}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst.toStdString());
        const auto p = Lees(g.tekst);
        EXPECT_EQ(p->LineCount(), g.regels);
        EXPECT_EQ(p->Fouten(), g.fouten);
    }
}

TEST(ClsGedcomParser, BlankAndEmptyLines)
{
    // Leading empty lines and empty lines between lines leave no entry; a line of blanks
    // keeps its place as an empty level-0 line.
    const auto p = Lees(u"\n\r\n0 HEAD\n\n\n1 NOTE a\n   \t \n2 CONT b\n\0\n0 TRLR"_s);
    ASSERT_EQ(p->LineCount(), 5);
    EXPECT_EQ(p->Lines()[0].Tag, GedcomTag::HEAD);
    EXPECT_EQ(p->Lines()[1].Tag, GedcomTag::NOTE);
    EXPECT_EQ(p->Lines()[2].Level, 0u);
    EXPECT_EQ(p->Lines()[2].Tag, 0);
    EXPECT_TRUE(p->Lines()[2].Token().isEmpty());
    EXPECT_EQ(p->Lines()[3].Tag, GedcomTag::CONT);
    EXPECT_EQ(p->Lines()[4].Tag, GedcomTag::TRLR);
    EXPECT_TRUE(p->Fouten().isEmpty());
}

TEST(ClsGedcomParser, RecordsReferencesAndIds)
{
    Parser p;
    p.SetNextPersonId(41);
    Lees(p, u"0 HEAD\n0 @i1@ INDI\n0 @F1@ FAM\n1 HUSB @I1@\n0 @I2@ indi\n0 @i1@ INDI\n0 @N1@ SNOTE x\n"
            u"0 @F2@ FAM\n0 TRLR\n0 @I9@ INDI\n"_s);
    EXPECT_EQ(p.PersonCount(), 3);
    EXPECT_EQ(p.FamilyCount(), 2);
    EXPECT_EQ(p.PersonRecords(), (QList<int32_t>{1, 4, 5}));
    EXPECT_EQ(p.FamilyRecords(), (QList<int32_t>{2, 7}));
    EXPECT_EQ(p.HeaderLine(), 0);
    EXPECT_EQ(p.NextPersonId(), 44);
    ASSERT_EQ(p.References().Size(), 5);
    // The later record with the same id keeps the entry.
    ASSERT_NE(p.References().Find(u"@I1@"), nullptr);
    const ClsGedcomXReference i1 = *p.References().Find(u"@I1@");
    EXPECT_EQ(i1.Id, u"@I1@");
    EXPECT_EQ(i1.LineIndex, 5);
    EXPECT_EQ(i1.Value, 43);
    EXPECT_EQ(p.References().Find(u"@I2@")->Value, 42);
    EXPECT_EQ(p.References().Find(u"@F1@")->Value, 1000);
    EXPECT_EQ(p.References().Find(u"@F2@")->Value, 1001);
    EXPECT_EQ(p.References().Find(u"@N1@")->Value, 0);
    EXPECT_TRUE(p.Lines()[1].HasReference);
    EXPECT_FALSE(p.Lines()[3].HasReference);
    // Nothing after the trailer is read.
    EXPECT_EQ(p.LineCount(), 9);
    EXPECT_FALSE(p.References().Contains(u"@I9@"));
}

TEST(ClsGedcomParser, CountsAndTheLinkEstimate)
{
    Parser p;
    Lees(p, u"0 HEAD\n"
            u"0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I4@\n1 CHIL @I5@\n"   // 14
            u"0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n"                                        // 2
            u"0 @F3@ FAM\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I4@\n"                           // 4
            u"0 @F4@ FAM\n1 CHIL @I3@\n1 CHIL @I4@\n1 CHIL @I5@\n"                           // 0
            u"0 @F5@ FAM\n1 HUSB @I1@\n1 HUSB @I6@\n1 CHIL @I3@\n"                           // 2
            u"0 @I1@ INDI\n1 NOTE text\n1 NOTE @N1@\n1 SOUR @S1@\n2 NOTE x\n1 OBJE @O1@\n"
            u"0 @N1@ NOTE\n0 @S1@ SOUR\n0 @O1@ OBJE\n0 TRLR\n"_s);
    EXPECT_EQ(p.LinkCount(), 22);
    EXPECT_EQ(p.gereserveerd, 22);
    EXPECT_EQ(p.NoteCount(), 3);
    EXPECT_EQ(p.SourceCount(), 1);
    EXPECT_EQ(p.MaterialCount(), 1);
    const QStringList verwacht = {
        u"0|GEDCOM-bestand controleren"_s, u"0|GEDCOM-bestand controleren gereed"_s, u"0|Personen: 1"_s,
        u"0|Families: 5"_s, u"0|Notities: 3"_s, u"0|Bronnen: 1"_s, u"0|Materiaal: 1"_s, u"0|Koppelingen: 11"_s,
    };
    EXPECT_EQ(p.log.mid(p.log.size() - verwacht.size()), verwacht);

    // An association may add a link pair of its own: room for it is made at once, so that
    // the links never outgrow their room and are copied midway; the count stays the families'.
    Parser metAssociaties;
    Lees(metAssociaties, u"0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 ASSO @I3@\n3 ROLE WITN\n"
                         u"0 @I1@ INDI\n1 ASSO @I2@\n2 RELA Godfather\n1 BIRT\n2 _ASSO @I3@\n0 TRLR\n"_s);
    EXPECT_EQ(metAssociaties.LinkCount(), 2);
    EXPECT_EQ(metAssociaties.gereserveerd, 8);

    // Without families nothing is reserved.
    Parser zonder;
    Lees(zonder, u"0 @I1@ INDI\n"_s);
    EXPECT_EQ(zonder.gereserveerd, -1);
    EXPECT_TRUE(zonder.Gelogd(u"Koppelingen: 0"_s));
}

TEST(ClsGedcomParser, FailedReservationStopsWithoutCounts)
{
    Parser p;
    p.reserveerGelukt = false;
    p.SetImportParameters(u"0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n"_s, int32_t(TekstCodering::Utf8ZonderBom));
    p.OpenFile();
    try {
        p.CheckStructure();
        FAIL() << "no error";
    } catch (const ClsGedcomFout& fout) {
        EXPECT_EQ(fout.melding(), u"Onvoldoende geheugen"_s);
    }
    EXPECT_EQ(p.Fouten(), QStringList{u"Onvoldoende geheugen"_s});
    EXPECT_FALSE(p.Gelogd(u"GEDCOM-bestand controleren gereed"_s));
}

TEST(ClsGedcomParser, StopRequestEndsThePassAfterTheCurrentLine)
{
    Parser p;
    p.stopNa = 2;
    Lees(p, u"0 HEAD\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n0 TRLR\n"_s);
    EXPECT_EQ(p.LineCount(), 2);
    EXPECT_EQ(p.gereserveerd, -1);
    EXPECT_EQ(p.log.back(), u"0|GEDCOM-bestand controleren"_s);
}

TEST(ClsGedcomParser, TextSizeEstimates)
{
    Parser p;
    // A NOTE record's own value and its continuation count; an inline NOTE line's own
    // value does not, its CONT does (2 x 10 + 16).
    Lees(p, u"0 @N1@ NOTE abc\n1 CONC de\n0 @I1@ INDI\n1 NOTE not counted\n2 CONT 0123456789\n"
            u"1 SOUR x\n2 CONC abcd\n2 CONT\n1 NAME n\n2 CONC ignored\n"_s);
    EXPECT_EQ(p.NoteTextSize(), (2 * 3 + 16) + (2 * 2 + 16) + 36);
    EXPECT_EQ(p.SourceTextSize(), 2 * 4 + 16);
}

TEST(ClsGedcomParser, DatesAreParsedWithTheLine)
{
    const auto p = Lees(u"0 @I1@ INDI\n1 BIRT\n2 DATE FROM 1 JAN 1900 TO 5 MAY 1910\n2 _DATE 12 OCTOBER 1900\n"
                        u"2 PLAC 1900\n"_s);
    ASSERT_EQ(p->LineCount(), 5);
    EXPECT_EQ(p->DateFrom(p->Lines()[2]), ClsDatum::Maak(1, 1, 1900));
    EXPECT_EQ(p->DateTo(p->Lines()[2]), ClsDatum::Maak(5, 5, 1910));
    EXPECT_EQ(p->DateFrom(p->Lines()[3]), ClsDatum::Maak(12, 10, 1900));
    EXPECT_EQ(p->DateTo(p->Lines()[3]), ClsDatum::Maak(12, 10, 1900));
    EXPECT_TRUE(p->DateFrom(p->Lines()[4]).isLeeg());

    // A value the date parser cannot read is no date, and is logged once.
    const auto q = Lees(u"0 @I1@ INDI\n1 BIRT\n2 DATE (geen idee)\n1 DEAT\n2 DATE (geen idee)\n2 DATE 5 MAY 1910\n"_s);
    EXPECT_TRUE(q->DateFrom(q->Lines()[2]).isLeeg());
    EXPECT_TRUE(q->DateTo(q->Lines()[4]).isLeeg());
    EXPECT_EQ(q->DateTo(q->Lines()[5]), ClsDatum::Maak(5, 5, 1910));
    EXPECT_EQ(q->Fouten(), QStringList{u"Datum (geen idee) op regel 3 kan niet gelezen worden"_s});
}

TEST(ClsGedcomParser, LinesGivenBackTakeOnlyTheirOwnDates)
{
    // Runs of a line without a date and 513 lines with one, read in parts and given back a run
    // at a time: a run's end falls at every place of a page of dates once, and the lines after
    // each run keep their dates.
    constexpr int Runs = 512;
    constexpr int Datums = 513;
    QString tekst = u"0 HEAD\n"_s;
    tekst.reserve(Runs * (Datums + 1) * 18);
    for (int i = 0; i < Runs; ++i) {
        tekst += u"1 PLAC x\n"_s;
        for (int j = 0; j < Datums; ++j)
            tekst += u"2 DATE "_s + QString::number(j % 28 + 1) + u" JAN "_s + QString::number(1000 + i) + u'\n';
    }
    Parser p;
    p.SetDeelgrootte(qsizetype(1) << 16);
    Lees(p, tekst);
    ASSERT_EQ(p.LineCount(), 1 + Runs * (Datums + 1));
    std::vector<ClsDatum> datums;
    for (const ClsGedcomLine& regel : p.Lines())
        datums.push_back(p.DateFrom(regel));
    EXPECT_EQ(datums[3], ClsDatum::Maak(2, 1, 1000));
    for (int32_t van = 1; van < p.LineCount(); van += Datums + 1) {
        const int32_t tot = van + Datums + 1;
        p.GeefTerug(van, tot, nullptr, nullptr);
        for (int32_t r = tot; r < std::min(tot + 3, p.LineCount()); ++r)
            ASSERT_EQ(p.DateFrom(p.Lines()[size_t(r)]), datums[size_t(r)]) << "after giving back " << van << " to " << tot;
    }
}

TEST(ClsGedcomParser, LinesOfAHundredThousandCharacters)
{
    const QString tekst(100000, u'x');
    const QString blanks(100000, u' ');
    const QString cijfers(100000, u'1');
    const auto p = Lees(u"0 @N1@ NOTE "_s + tekst + u"\n1 CONC "_s + tekst + u"\n"_s + blanks + u"1 NOTE y\n"_s
                        + cijfers + u" NOTE z\n1 "_s + tekst + u"\n0 TRLR"_s);
    ASSERT_EQ(p->LineCount(), 5);
    EXPECT_EQ(p->Lines()[0].Value().size(), 100000);
    EXPECT_EQ(p->Lines()[1].Value().size(), 100000);
    EXPECT_EQ(p->Lines()[2].Value(), u"y");
    EXPECT_EQ(p->Lines()[3].Token().size(), 254);
    EXPECT_EQ(p->Lines()[3].Value().size(), 100000 - 254);
    EXPECT_EQ(p->Fouten(), (QStringList{u"GEDCOM-structuur onjuist op regel 4"_s,
                                        u"Onbekende tag "_s + QString(254, u'X') + u" op regel 4"_s}));
}

// The texts of the lines stand back to back and fill the parser's text, the codes are
// codes, and a token that is not in the text is the standard text of its tag.
void ControleerRegels(const Parser& p)
{
    const QStringView tekst = p.Text();
    const char16_t* volgende = reinterpret_cast<const char16_t*>(tekst.utf16());
    for (const ClsGedcomLine& regel : p.Lines()) {
        ASSERT_TRUE(regel.Tag >= GedcomRecord::REPO && regel.Tag <= GedcomTag::HoogsteCode);
        if (regel.Token().isNull())
            continue;
        ASSERT_EQ(regel.TextsBegin(), volgende);
        volgende += regel.LengthBeforeValue() + regel.Value().size();
        if (regel.Token().utf16() != reinterpret_cast<const char16_t*>(regel.TextsBegin())) {
            ASSERT_EQ(regel.Token(), GedcomTagMap::Naam(regel.Tag));
        }
        ASSERT_LE(regel.Token().size(), 254);
        ASSERT_LE(regel.Pointer().size(), 254);
    }
    ASSERT_EQ(volgende, reinterpret_cast<const char16_t*>(tekst.utf16()) + tekst.size());
}

TEST(ClsGedcomParser, TheTextKeepsOnlyWhatTheLinesShowBackToBack)
{
    // Levels, blanks, line ends, wrong lines and the standard texts of tags go; a synonym,
    // an unknown tag and a record's id stay, and the reference map finds the moved ids.
    Parser p;
    Lees(p, u"0 HEAD\n0 @i1@ INDI\n1 NAME Jan /Jansen/\n1 _DIV x\n0 @S1@ HEAD\n1 FAMS @F1@ rest\n"
            u"1 _xyz  v \n2 CONC  w\nbad line\n1 NOTE a@@b\n0 @N1@ NOTE\n0 TRLR\n"_s);
    EXPECT_EQ(p.Text(), u"@I1@Jan /Jansen/_DIVx@F1@_XYZv  wa@b@N1@");
    ControleerRegels(p);
    ASSERT_EQ(p.LineCount(), 10);
    EXPECT_EQ(p.Lines()[0].Token(), u"HEAD");
    EXPECT_EQ(p.Lines()[4].Token(), u"FAMS");
    EXPECT_EQ(p.Lines()[4].Pointer(), u"@F1@");
    EXPECT_EQ(p.Lines()[5].Token(), u"_XYZ");
    EXPECT_EQ(p.Lines()[5].Value(), u"v ");
    EXPECT_TRUE(p.Lines()[0].Value().isNull());
    const ClsGedcomXReference* n1 = p.References().Find(u"@N1@");
    ASSERT_NE(n1, nullptr);
    EXPECT_EQ(n1->Id.utf16(), p.Lines()[8].Token().utf16());
    EXPECT_EQ(p.References().Find(u"@I1@")->LineIndex, 1);
}

TEST(ClsGedcomParser, RandomBytesNeverBreakIt)
{
    std::mt19937 toeval(20240611);
    for (int ronde = 0; ronde < 40; ++ronde) {
        QString tekst(20000, Qt::Uninitialized);
        for (QChar& c : tekst) {
            // Half the rounds any code unit (lone surrogates included), half bytes as
            // Windows-1252 would give them, rich in digits, blanks, at signs and line ends.
            const uint32_t r = toeval();
            if (ronde % 2 == 0)
                c = QChar(char16_t(r));
            else
                c = QChar(char16_t(u"0123 @@\r\n\t\0AbIN"[r % 16] + (r % 97 == 0 ? 0xA0 : 0)));
        }
        Parser p;
        Lees(p, tekst, TekstCodering::Ansi);
        ControleerRegels(p);
        EXPECT_TRUE(p.Gelogd(u"GEDCOM-bestand controleren gereed"_s));
    }
}

TEST(ClsGedcomParser, ShuffledGedcomPiecesNeverBreakIt)
{
    const QStringList stukken = {u"0 "_s, u"1 "_s, u"2 "_s, u"99999999999 "_s, u"@I1@ "_s, u"@F1@ "_s, u"@"_s,
                                 u"@@"_s, u"INDI "_s, u"FAM "_s, u"NOTE "_s, u"CONC "_s, u"CONT "_s,
                                 u"HUSB "_s, u"CHIL "_s, u"DATE "_s, u"FROM 1900 TO "_s, u"BET "_s, u"AND "_s,
                                 u"TRLR"_s, u"_X "_s, u"\n"_s, u"\r"_s, u" "_s, u"text "_s, u"HEAD "_s};
    std::mt19937 toeval(7);
    for (int ronde = 0; ronde < 200; ++ronde) {
        QString tekst;
        for (int i = 0; i < 300; ++i)
            tekst += stukken[int(toeval() % stukken.size())];
        Parser p;
        Lees(p, tekst);
        ControleerRegels(p);
    }
}

// Everything the first pass leaves for the second, and what it logged, as text.
QStringList Uitkomst(const Parser& p)
{
    QStringList uit = p.log;
    const auto datum = [](ClsDatum d) { return QString::number(d.waarde()); };
    for (const ClsGedcomLine& r : p.Lines()) {
        uit.append(QStringList{QString::number(r.Level), QString::number(r.Tag),
                               r.Token().isNull() ? u"<null>"_s : r.Token().toString(), r.Pointer().toString(),
                               r.Value().isNull() ? u"<null>"_s : r.Value().toString(), QString::number(r.DateForm),
                               datum(p.DateFrom(r)), datum(p.DateTo(r)), QString::number(r.HasReference)}
                       .join(u'|'));
    }
    for (const ClsGedcomXReference& e : p.References().Entries())
        uit.append(e.Id.toString() + u'>' + QString::number(e.LineIndex) + u'=' + QString::number(e.Value));
    QStringList onbekend;
    for (const QStringView t : p.UnknownTags())
        onbekend.append(t.toString());
    onbekend.sort();
    uit += onbekend;
    QStringList tellingen;
    for (const int64_t n : {int64_t(p.LineCount()), int64_t(p.HeaderLine()), int64_t(p.NextPersonId()),
                            int64_t(p.PersonCount()), int64_t(p.FamilyCount()), int64_t(p.NoteCount()),
                            int64_t(p.SourceCount()), int64_t(p.MaterialCount()), int64_t(p.LinkCount()),
                            p.NoteTextSize(), p.SourceTextSize()})
        tellingen.append(QString::number(n));
    for (const int32_t i : p.PersonRecords())
        tellingen.append(u'P' + QString::number(i));
    for (const int32_t i : p.FamilyRecords())
        tellingen.append(u'F' + QString::number(i));
    uit.append(tellingen.join(u' '));
    uit.append(p.Text().toString());
    return uit;
}

// The text read in parts of these many characters (0: as one part) side by side.
QStringList LeesInDelen(const QString& tekst, qsizetype deelgrootte, int stopNa = -1,
                        TekstCodering codering = TekstCodering::Utf8ZonderBom)
{
    Parser p;
    p.SetDeelgrootte(deelgrootte == 0 ? tekst.size() + 1 : deelgrootte);
    p.stopNa = stopNa;
    Lees(p, tekst, codering);
    return Uitkomst(p);
}

void VergelijkDelen(const QString& tekst, std::initializer_list<qsizetype> deelgroottes, int stopNa = -1)
{
    const QStringList geheel = LeesInDelen(tekst, 0, stopNa);
    for (const qsizetype deel : deelgroottes) {
        SCOPED_TRACE("parts of " + std::to_string(deel) + ", stop after " + std::to_string(stopNa));
        const QStringList delen = LeesInDelen(tekst, deel, stopNa);
        ASSERT_EQ(delen.size(), geheel.size());
        for (qsizetype i = 0; i < geheel.size(); ++i)
            ASSERT_EQ(delen[i].toStdString(), geheel[i].toStdString()) << "at " << i;
    }
}

TEST(ClsGedcomParser, TextReadInPartsGivesWhatOnePartGives)
{
    // Every shape a part's edge may cut: continuation runs whose first line keeps its
    // trailing blank only when a CONC follows, a CONC after lines of blanks, line ends of
    // every kind and NULs after them, records and their lines, a repeated id, wrong lines,
    // unknown and empty tags, dates that cannot be read, a value longer than many parts, a
    // token cut at its maximum, and a TRLR before the end.
    const QString lang(700, u'w');
    const QString fixture =
        u"\r\n\n0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
        u"0 @S1@ SOUR\n1 TITL Title \n2 CONC after blank \n2 CONT   indented\n1 NOTE x  \n   \n  \t\n2 CONC joined\n"
        u"1 OBJE\n2 FILE a.jpg\n0 @N1@ NOTE note text \n1 CONC more\n1 CONT next@@line\n"
        u"0 @I1@ INDI\n1 NAME Jan /Jansen/\n1 BIRT\n2 DATE 12 MAR 1850\n2 PLAC Gouda\n1 DEAT\n2 DATE ABT 1900\n"
        u"1 _XYZ custom\n1 FAMS @F1@\n1 NOTE @N1@\n0 @I2@ INDI\n1 NAME Piet\n1 BIRT\n2 DATE (vague)\n1 _XYZ again\n"
        u"0 @I3@ INDI\r\n1 NAME Mies\r1 CHR\n\r2 DATE (vague)\n\x00\x00\n1 DEAT\n2 DATE BET 1800 AND 1810\n"
        u"0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 MARR\n2 DATE FROM 1870 TO 1871\n"
        u"0 @I1@ extra\n0 @S1@ DATE 1900\nno level\n1\n2147483648 NOTE\n1 NOTE "_s
        + lang + u" end\n1 "_s + QString(300, u't') + u" v\n"_s
        + u"0 @O1@ OBJE\n1 FILE b.png\n1 NOTE inside\n2 CONT c\n0 @F2@ FAM\n1 CHIL @I1@\n1 HUSB @I2@\n"
        u"0 @R1@ REPO\n1 NAME r\n0 @U1@ SUBM\n1 NAME u\n0 TRLR\n1 NOTE after\n0 @I9@ INDI\n"_s;
    VergelijkDelen(fixture, {1, 2, 3, 5, 8, 13, 40, 97, 400});
    // The part that ends the text, in blanks with and without a line end.
    VergelijkDelen(u"0 HEAD\n1 NOTE a \n2 CONC b\n  \n   "_s, {1, 2, 7});
    VergelijkDelen(u"0 HEAD\n1 NOTE a \n  \n  2 CONC b"_s, {1, 3});

    // A read that finds only blanks up to the end of the text is tested for a stop as every
    // read is: the third test stops the pass before its closing lines.
    for (const qsizetype deel : {qsizetype(0), qsizetype(1)}) {
        for (const bool blanks : {false, true}) {
            Parser p;
            p.SetDeelgrootte(deel);
            p.stopNa = 3;
            Lees(p, u"0 HEAD\n1 NOTE a\n"_s + (blanks ? u"   "_s : QString()));
            EXPECT_EQ(p.Gelogd(u"GEDCOM-bestand controleren gereed"_s), !blanks) << deel;
        }
    }

    // Lines of blanks belong to the read of the line after them: one test for all, in parts
    // too (a wrong line after them is still reported).
    for (const qsizetype deel : {qsizetype(0), qsizetype(1)}) {
        Parser p;
        p.SetDeelgrootte(deel);
        p.stopNa = 2;
        Lees(p, u"0 HEAD\n  \n\t\nbad\n1 NOTE a\n"_s);
        EXPECT_EQ(p.LineCount(), 3) << deel;
        EXPECT_EQ(p.Fouten(), QStringList{u"GEDCOM-structuur onjuist op regel 4"_s}) << deel;
    }

    // A stop request after every number of lines lands where one part lands.
    for (int stop = 0; stop < 60; stop += 3)
        VergelijkDelen(fixture, {1, 13}, stop);

    // Shuffled pieces of GEDCOM, NULs and line ends of every kind.
    const QStringList stukken = {u"0 "_s, u"1 "_s, u"2 "_s, u"@I1@ "_s, u"@F1@ "_s, u"@"_s, u"@@"_s, u"INDI "_s,
                                 u"FAM "_s, u"NOTE "_s, u"CONC "_s, u"CONT "_s, u"HUSB "_s, u"CHIL "_s, u"WIFE "_s,
                                 u"DATE "_s, u"FROM 1900 TO "_s, u"(x) "_s, u"SOUR "_s, u"OBJE "_s, u"_X "_s,
                                 u"\n"_s, u"\r"_s, u"\r\n"_s, u" "_s, u"\t"_s, QString(1, QChar(0)), u"text "_s,
                                 u"HEAD "_s};
    std::mt19937 toeval(11);
    for (int ronde = 0; ronde < 60; ++ronde) {
        QString tekst = u"0 HEAD\n"_s;
        for (int i = 0; i < 400; ++i)
            tekst += stukken[int(toeval() % stukken.size())];
        SCOPED_TRACE(ronde);
        VergelijkDelen(tekst, {1, 4, 31});
    }
    // Parts of many pages: what a part read and did not keep goes back to the system as it
    // is read, and where its kept texts stood before the walk moved them down, as the walk
    // goes on; none of what the lines still show.
    QString groot = u"0 HEAD\n"_s;
    while (groot.size() < (qsizetype(1) << 20))
        groot += stukken[int(toeval() % stukken.size())];
    VergelijkDelen(groot, {qsizetype(1) << 14, qsizetype(1) << 17});
}

TEST(ClsGedcomParser, AnUnreadableDateIsLoggedAgainAfterTheRememberedDatesStartedAgain)
{
    // The first read of a date is remembered, a repeat is not logged; once 2^20 dates are
    // remembered the next new one starts them again empty, and the date is logged a second
    // time, in a text read in parts as in one.
    QString tekst = u"0 HEAD\n0 @I1@ INDI\n1 BIRT\n2 DATE (eerst)\n2 DATE (eerst)\n"_s;
    tekst.reserve(25 << 20);
    for (int i = 0; i < (1 << 20); ++i)
        tekst += u"2 DATE BET "_s + QString::number(1000 + i / 1024) + u" AND "_s + QString::number(1000 + i % 1024)
            + u'\n';
    tekst += u"2 DATE (eerst)\n2 DATE (eerst)\n"_s;
    Parser p;
    p.SetDeelgrootte(qsizetype(1) << 16);
    Lees(p, tekst);
    const QString eerst = u"Datum (eerst) op regel "_s;
    EXPECT_EQ(p.Fouten(), QStringList({eerst + u"4 kan niet gelezen worden"_s,
                                       eerst + QString::number(6 + (1 << 20)) + u" kan niet gelezen worden"_s}));
}

}
