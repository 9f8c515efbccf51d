/*
 * Checks the fixed table of rule vocabulary rows, the shared index over it and the static
 * conversions around it. The first test pins rows by their position in the list, the next two look
 * rows up through the index and compare the instance that several threads receive, and the last
 * two turn stored numbers into row ids and into text. The expected values depend on the row order
 * of the table, because a lookup by id alone or by position inside a kind changes its answer when
 * rows move.
 */
#include "selection/ClsSelectieVocabulaire.h"

#include "dates/ClsDatum.h"
#include "dates/ClsTijd.h"

#include <QThread>
#include <gtest/gtest.h>
#include <set>

using namespace Qt::StringLiterals;

TEST(ClsSelectieVocabulaire, TheListHasItsRowsAtTheirPositions)
{
    const std::vector<RuleVocabularyEntry>& lijst = RuleVocabularyList();
    // Ends the test on another count, because the loop below indexes the list up to position 316
    // without a bounds check.
    ASSERT_EQ(lijst.size(), 317u);
    // The samples include the one at position 28, which has kind 0, id 0, no caption and value
    // type -1.
    const struct {
        size_t positie;
        int32_t kind, id;
        QString caption;
        int32_t valueType;
    } rijen[] = {
        {0, 3, -980, u"Alle gegevens"_s, 31}, {27, 3, 502, u"Online zoekresultaat"_s, 41},
        {28, 0, 0, QString(), -1},            {33, 15, -1997, u"is gelijk aan"_s, 0},
        {64, 16, -1988, u"is niet leeg"_s, 1}, {103, 31, 69, u"Minimaal één van de notities"_s, 15},
        {119, 6, 69, u"Notitie"_s, 15},       {186, 11, 73, u"Overleden"_s, 4},
        {224, 13, 149, u"Aantal feiten"_s, 17}, {293, 24, 144, u"Omschrijving"_s, 15},
        {306, 43, -1991, u"bevat"_s, 1},      {316, 42, 164, u"Feit"_s, 2},
    };
    for (const auto& r : rijen) {
        SCOPED_TRACE(r.positie);
        EXPECT_EQ(lijst[r.positie].kind, r.kind);
        EXPECT_EQ(lijst[r.positie].id, r.id);
        EXPECT_EQ(lijst[r.positie].caption, r.caption);
        EXPECT_EQ(lijst[r.positie].valueType, r.valueType);
    }
    // No kind and id twice; every value type names a kind that has rows (or -1).
    std::set<std::pair<int32_t, int32_t>> paren;
    // Filled completely before the value types are checked, because a row can name a kind that
    // comes later: row 0 has value type 31, and a row of kind 31 stands at position 103.
    std::set<int32_t> kinds;
    for (const RuleVocabularyEntry& r : lijst) {
        EXPECT_TRUE(paren.insert({r.kind, r.id}).second) << r.kind << " " << r.id;
        kinds.insert(r.kind);
    }
    EXPECT_EQ(kinds.size(), 44u);
    // Kind 30 is a gap in the numbering; the lookup test uses it as a kind without rows.
    EXPECT_FALSE(kinds.contains(30));
    for (const RuleVocabularyEntry& r : lijst)
        EXPECT_TRUE(r.valueType == -1 || kinds.contains(r.valueType)) << r.id;
}

TEST(ClsSelectieVocabulaire, LookupsFindTheFirstRowAndRaiseOnAMiss)
{
    const ClsSelectieVocabulaire& v = ClsSelectieVocabulaire::Instance();
    EXPECT_EQ(&v, &ClsSelectieVocabulaire::Instance());
    ASSERT_NE(v.FieldsOfGroup(3), nullptr);
    EXPECT_EQ(v.FieldsOfGroup(3)->size(), 28);
    EXPECT_EQ(v.FieldsOfGroup(30), nullptr);
    // The position counts from zero within the kind, not in the whole list, where the same row
    // stands at 119.
    EXPECT_EQ(v.EntryAt(6, 12).caption, u"Notitie"_s);

    // Id 73 occurs under more than one kind. The id alone gives the first row that has it, and
    // only kind 11 together with the id reaches "Overleden".
    EXPECT_EQ(v.EntryById(73).caption, u"Overlijden"_s);
    EXPECT_EQ(v.EntryByKindAndId(11, 73).caption, u"Overleden"_s);
    try {
        v.EntryByKindAndId(3, 1);
        ADD_FAILURE() << "no exception";
    } catch (const ClsOnbekendToken& fout) {
        EXPECT_STREQ(fout.what(), "Unknow token");
    }
    EXPECT_THROW(v.EntryById(9999), ClsOnbekendToken);

    // Id 69 stands at position 103 under kind 31 and again at 119 under kind 6, so the earlier
    // caption wins. An id without a row gives an empty text here, where EntryById throws.
    EXPECT_EQ(v.CaptionOf(69), u"Minimaal één van de notities"_s);
    EXPECT_EQ(v.CaptionOf(144), u"Notitie"_s);
    EXPECT_EQ(v.CaptionOf(278), u"Einde relatie"_s);
    EXPECT_TRUE(v.CaptionOf(9999).isEmpty());
    // Captions are matched without regard to case; a caption or a kind that is not there gives -1.
    EXPECT_EQ(v.IndexOf(6, u"notitie"_s), 12);
    EXPECT_EQ(v.IndexOf(6, u"xyz"_s), -1);
    EXPECT_EQ(v.IndexOf(30, u"Notitie"_s), -1);
}

TEST(ClsSelectieVocabulaire, TheIndexIsBuiltOnceWhenThreadsAskTogether)
{
    // Sized before the threads start, so each thread writes its own element and the vector never
    // moves while they run.
    std::vector<const ClsSelectieVocabulaire*> gezien(8, nullptr);
    std::vector<std::unique_ptr<QThread>> threads;
    for (size_t i = 0; i < gezien.size(); ++i)
        threads.emplace_back(QThread::create([&gezien, i] { gezien[i] = &ClsSelectieVocabulaire::Instance(); }));
    for (auto& t : threads)
        t->start();
    // All threads must have ended before their results are read below.
    for (auto& t : threads)
        t->wait();
    for (const auto* p : gezien)
        EXPECT_EQ(p, &ClsSelectieVocabulaire::Instance());
}

TEST(ClsSelectieVocabulaire, StoredNumbersAndValueRowsConvertBothWays)
{
    using V = ClsSelectieVocabulaire;
    // Row 127 is the answer for numbers outside a field's range, such as 5 and -1 for field 46,
    // while field 593 takes 590 as its own row id.
    const struct {
        int32_t veld, waarde, rij;
    } naarRij[] = {{95, 4, 128}, {95, 3, 126}, {46, 5, 127}, {3, 0, 127}, {593, 590, 590}, {593, 1, 127},
                   {46, -1, 127}, {-968, 2, -971}, {6, 5, 601}, {644, 1, 643}};
    for (const auto& g : naarRij)
        EXPECT_EQ(V::EntryIdOfValue(g.veld, g.waarde), g.rij) << g.veld << " " << g.waarde;
    EXPECT_EQ(V::ValueOfEntryId(-1998), 1);
    EXPECT_EQ(V::ValueOfEntryId(643), 1);
    EXPECT_EQ(V::ValueOfEntryId(15), 0);
    // The two conversions cover different rows and answer -1 outside their own: 590 has a number
    // only as an event, 643 only as an ordinary value.
    EXPECT_EQ(V::ValueOfEntryId(590), -1);
    EXPECT_EQ(V::EventValueOfEntryId(590), 590);
    EXPECT_EQ(V::EventValueOfEntryId(643), -1);

    // Every stored number of every enumerated field comes back from its row; each row
    // stands in the field's own value list.
    const ClsSelectieVocabulaire& v = V::Instance();
    const struct {
        std::vector<int32_t> velden;
        std::vector<int32_t> nummers;
        int32_t lijst;
    } lijnen[] = {
        {{-999, 61, 62, 73, 84, 107, 251, 252, 253, 254, 255, 256, 259, 262, 278, 281, 282, 458, 459, 460, 461, 462, 464,
          465, 600, 641},
         {0, 1},
         4},
        {{-969, -968, -967}, {0, 1, 2, 3}, 37},
        {{6}, {0, 1, 2, 3, 4, 5}, 12},
        {{46}, {0, 1, 2}, 5},
        {{53, 54}, {0, 1, 2, 3, 4}, 38},
        {{95}, {0, 1, 2, 3, 4, 5}, 10},
        {{644}, {0, 1}, 44},
        {{593}, {81, 590, 589, 15, 73, 591, 592, 123, 164}, 42},
    };
    for (const auto& l : lijnen)
        for (const int32_t veld : l.velden)
            for (const int32_t n : l.nummers) {
                const int32_t rij = V::EntryIdOfValue(veld, n);
                EXPECT_NE(v.ZoekOpKindEnId(l.lijst, rij), nullptr) << veld << " " << n;
                // Field 593 has to come back through the event conversion, since the ordinary one
                // gives -1 for a row such as 590.
                EXPECT_EQ(veld == 593 ? V::EventValueOfEntryId(rij) : V::ValueOfEntryId(rij), n) << veld << " " << n;
            }
}

TEST(ClsSelectieVocabulaire, ValueTextWritesWordsDatesTimesAndNumbers)
{
    const ClsDatum datum = ClsDatum::Maak(5, 3, 1850, DatumKwalificatie::Voor);
    // A number without a word in its field is written in digits, such as 3 for field 46 or -1 for
    // field -999. The time of field 39 shows hours and minutes only, so the 30 is dropped from
    // 07:05.
    const struct {
        int32_t veld, waarde;
        QString tekst;
    } gevallen[] = {
        {46, 0, u"vrouw"_s},   {46, 2, u"m/v"_s},        {46, 3, u"3"_s},         {95, 3, u"overig"_s},
        {95, 5, u"onbekende relatievorm"_s},             {95, 6, u"6"_s},         {-999, 1, u"ja"_s},
        {-999, 2, u"2"_s},     {-999, -1, u"-1"_s},      {259, 0, u"nee"_s},      {593, 589, u"geboorte-aangifte"_s},
        {593, 0, u"0"_s},      {644, 1, u"besneden"_s},  {78, 0, QString()},      {3, 7, u"7"_s},
        {6, 4, u"onbekend"_s}, {-967, 3, u"onbetrouwbaar"_s}, {53, 4, u"gewettigd"_s},
        {39, int32_t(ClsTijd::Pak(7, 5, 30, 0)), u"07:05"_s},
        {12, int32_t(datum.waarde()), datum.AlsTekst(Numeriek, false, true)},
        {283, int32_t(datum.waarde()), datum.AlsTekst(Numeriek, false, true)},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(ClsSelectieVocabulaire::ValueText(g.veld, g.waarde), g.tekst) << g.veld << " " << g.waarde;
    // The date keeps its qualifier as a sign.
    EXPECT_TRUE(ClsSelectieVocabulaire::ValueText(283, int32_t(datum.waarde())).startsWith(u'<'));
}
