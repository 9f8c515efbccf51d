#include "gedcom/ClsGedcomCursor.h"

#include "GedcomLezerTesthulp.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using gedcomlezertest::Lees;
using gedcomlezertest::Parser;

namespace {

// The values of the lines the cursor loads from the start, one by one, with a pointer in
// brackets.
QStringList Geladen(Parser& p)
{
    ClsGedcomCursor cursor(p);
    QStringList waarden;
    while (cursor.AppendContinuation()) {
        const ClsGedcomLine& regel = cursor.CurrentRecord();
        const QString pointer = regel.Pointer().isNull() ? QString() : u'[' + regel.Pointer().toString() + u']';
        waarden.append(regel.Token().toString() + pointer + u'=' + regel.Value().toString());
    }
    return waarden;
}

TEST(ClsGedcomCursor, Continuation)
{
    const struct {
        QString tekst;
        QStringList verwacht;
    } gevallen[] = {
        {u"1 NOTE Eerste\n2 CONC deel \n2 CONT tweede regel\n1 NAME x"_s,
         {u"NOTE=Eerstedeel \r\ntweede regel"_s, u"NAME=x"_s}},
        // Not at the same level; an empty CONT adds the line break only; deeper CONC and
        // CONT lines below a CONT continue the same text.
        {u"1 NOTE a\n1 CONT b"_s, {u"NOTE=a"_s, u"CONT=b"_s}},
        {u"1 NOTE a\n2 CONT\n2 CONT\n2 CONC b"_s, {u"NOTE=a\r\n\r\nb"_s}},
        {u"1 NOTE a\n2 CONT b\n3 CONC c\n2 CONC d\n1 NOTE e"_s, {u"NOTE=a\r\nbcd"_s, u"NOTE=e"_s}},
        // A line of blanks is a level-0 line and ends the text.
        {u"1 NOTE a\n   \n2 CONT b"_s, {u"NOTE=a"_s, u"="_s, u"CONT=b"_s}},
        // A file that ends in a continuation line.
        {u"0 @N1@ NOTE x\n1 CONC y"_s, {u"@N1@=xy"_s}},
        // A pointer keeps its place when its line is continued, and goes with it.
        {u"1 FAMC @F1@\n1 NOTE @N1@\n2 CONC a\n2 CONT b\n1 NOTE c\n2 CONC d"_s,
         {u"FAMC[@F1@]="_s, u"NOTE[@N1@]=a\r\nb"_s, u"NOTE=cd"_s}},
        // A token kept in the text (a synonym, an unknown tag) goes in front of the joined
        // text too.
        {u"1 _XYZ @N1@\n2 CONC a\n1 _DIV b\n2 CONT c\n1 _COMM d\n2 CONC e"_s,
         {u"_XYZ[@N1@]=a"_s, u"_DIV=b\r\nc"_s, u"_COMM=de"_s}},
    };
    for (const auto& g : gevallen) {
        const auto p = Lees(g.tekst);
        EXPECT_EQ(Geladen(*p), g.verwacht) << g.tekst.toStdString();
    }
}

TEST(ClsGedcomCursor, UnreadAndSkip)
{
    const auto p = Lees(u"0 @I1@ INDI\n1 NOTE a\n2 CONT b\n2 CONT c\n1 BIRT\n2 DATE 1900\n3 _X y\n1 SEX M\n"_s);
    ClsGedcomCursor cursor(*p);
    ASSERT_TRUE(cursor.AppendContinuation());
    ASSERT_TRUE(cursor.AppendContinuation());
    EXPECT_EQ(cursor.CurrentLine(), 4);
    cursor.UnreadLine();
    ASSERT_TRUE(cursor.AppendContinuation());
    EXPECT_EQ(cursor.CurrentRecord().Value(), u"a\r\nb\r\nc");
    EXPECT_EQ(cursor.CurrentLine(), 4);
    EXPECT_EQ(cursor.LineNumber(), 2);

    ASSERT_TRUE(cursor.AppendContinuation());
    EXPECT_EQ(cursor.CurrentRecord().Tag, GedcomTag::BIRT);
    cursor.SkipSubstructures();
    ASSERT_TRUE(cursor.AppendContinuation());
    EXPECT_EQ(cursor.CurrentRecord().Tag, GedcomTag::SEX);

    // At the end nothing changes.
    EXPECT_FALSE(cursor.AppendContinuation());
    EXPECT_EQ(cursor.CurrentRecord().Tag, GedcomTag::SEX);
    EXPECT_EQ(cursor.CurrentLine(), 8);
}

TEST(ClsGedcomCursor, ReferencesAndTheirRecords)
{
    const auto p = Lees(u"0 HEAD\n1 GEDC\n2 VERS 7.0\n0 @I1@ INDI\n1 NOTE @N1@\n1 FAMC @VOID@\n1 NOTE @NX@\n"
                        u"1 SOUR @NX@\n1 NOTE @N2@\n1 NAME n\n"
                        u"0 @N1@ NOTE first\n1 CONT line\n"
                        u"0 @N2@ NOTE @N3@\n0 @N3@ NOTE @N2@\n"_s);
    ClsGedcomCursor cursor(*p);
    cursor.SetCurrentLine(4);

    // A pointer to a record: read there, then back where the reader was.
    ASSERT_TRUE(cursor.AppendContinuation());
    ClsGedcomXReference* n1 = cursor.Reference();
    ASSERT_NE(n1, nullptr);
    QString gelezen;
    EXPECT_TRUE(cursor.FollowReference(*n1, [&] { gelezen = cursor.CurrentRecord().Value().toString(); }));
    EXPECT_EQ(gelezen, u"first\r\nline");
    EXPECT_EQ(cursor.CurrentRecord().Pointer(), u"@N1@");
    EXPECT_EQ(cursor.CurrentLine(), 5);

    // @VOID@ points nowhere, silently; an id no record has gives nothing and is logged once.
    ASSERT_TRUE(cursor.AppendContinuation());
    EXPECT_EQ(cursor.Reference(), nullptr);
    ASSERT_TRUE(cursor.AppendContinuation());
    EXPECT_EQ(cursor.Reference(), nullptr);
    ASSERT_TRUE(cursor.AppendContinuation());
    EXPECT_EQ(cursor.Reference(), nullptr);
    EXPECT_EQ(p->Fouten(), QStringList{u"Onbekende verwijzing @NX@ op regel 7"_s});

    // Two notes that point to each other: the cycle is cut where it comes back.
    ASSERT_TRUE(cursor.AppendContinuation());
    int diepte = 0;
    std::function<void()> volg = [&] {
        ++diepte;
        if (ClsGedcomXReference* verder = cursor.Reference())
            cursor.FollowReference(*verder, volg);
    };
    volg();
    EXPECT_EQ(diepte, 3);
    EXPECT_EQ(cursor.CurrentRecord().Pointer(), u"@N2@");
    ASSERT_TRUE(cursor.AppendContinuation());
    EXPECT_EQ(cursor.CurrentRecord().Tag, GedcomTag::NAME);
}

TEST(ClsGedcomCursor, HandlersGetTheirOwnKindOfRecordOnly)
{
    ClsGedcomHandlers handlers;
    QStringList geroepen;
    handlers.Set<ClsPersoonRecord>(GedcomTag::BIRT, [&](ClsPersoonRecord& persoon) {
        geroepen.append(u"BIRT van persoon "_s + QString::number(persoon.Id));
    });
    handlers.Set<ClsRelatieRecord>(GedcomTag::MARR, [&](ClsRelatieRecord& relatie) {
        geroepen.append(u"MARR van relatie "_s + QString::number(relatie.RelatieId));
    });
    EXPECT_THROW(handlers.Set<ClsPersoonRecord>(0, [](ClsPersoonRecord&) {}), std::out_of_range);
    EXPECT_THROW(handlers.Set<ClsPersoonRecord>(GedcomTag::HoogsteCode + 1, [](ClsPersoonRecord&) {}),
                 std::out_of_range);

    const auto p = Lees(u"0 @I1@ INDI\n1 BIRT\n2 DATE 1900\n1 MARR\n2 DATE 1920\n2 PLAC x\n1 NAME n\n"
                        u"0 @F1@ FAM\n1 MARR\n1 BIRT\n2 DATE 1900\n1 HUSB @I1@\n"_s);
    ClsGedcomCursor cursor(*p);
    ClsPersoonRecord persoon;
    persoon.Id = 7;
    ClsRelatieRecord relatie;
    relatie.RelatieId = 9;
    QStringList ongeschikt;
    QStringList zelf;
    const auto leesRecord = [&](auto& doel) {
        const uint32_t level = cursor.CurrentRecord().Level;
        while (cursor.AppendContinuation() && cursor.CurrentRecord().Level > level) {
            const bool gedaan = cursor.CallHandler(handlers, doel, [&] {
                ongeschikt.append(cursor.CurrentRecord().Token().toString() + u" op regel "_s
                                  + QString::number(cursor.LineNumber()));
            });
            if (!gedaan)
                zelf.append(cursor.CurrentRecord().Token().toString());
        }
        cursor.UnreadLine();
    };
    ASSERT_TRUE(cursor.AppendContinuation());
    leesRecord(persoon);
    ASSERT_TRUE(cursor.AppendContinuation());
    leesRecord(relatie);

    // The handlers do not read their own sub-lines here, so those reach the reader.
    EXPECT_EQ(geroepen, (QStringList{u"BIRT van persoon 7"_s, u"MARR van relatie 9"_s}));
    EXPECT_EQ(ongeschikt, (QStringList{u"MARR op regel 4"_s, u"BIRT op regel 10"_s}));
    EXPECT_EQ(zelf, (QStringList{u"DATE"_s, u"NAME"_s, u"HUSB"_s}));
}

}
