/*
 * Runs join tables for facts, groups and materials against real files and compares the records in
 * memory, the search results, the log lines and the file bytes with literal expectations. A join
 * is an (Id1, Soort1) pair tied to an (Id2, Soort2) pair, and the pair calls store it twice, once
 * reversed, so that either object can find the other. Tests open a fresh table through the fixture
 * before adding joins, then search or remove them. Later tests cover bulk entry, where records
 * wait until the end call merges them, searches after changes, and the mending of files that lost
 * half a pair.
 */
#include "store/ClsBestandMetJoinrecords.h"

#include "IndextabelTesthulp.h"
#include "platform/FoutBestandsdiensten.h"
#include "store/ClsFeitJoinRecord.h"
#include "store/ClsGroepJoinRecord.h"
#include "store/ClsMateriaalJoinRecord.h"

#include <QFile>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Feitjoins = ClsBestandMetJoinrecords<ClsFeitJoinRecord>;
using Groepjoins = ClsBestandMetJoinrecords<ClsGroepJoinRecord>;
using Materiaaljoins = ClsBestandMetJoinrecords<ClsMateriaalJoinRecord>;

// Reduces records to their four key words, so the expectations look at order and keys and leave
// the extra data of a material record out.
template <typename T>
std::vector<std::array<int64_t, 4>> sleutels(const std::vector<T>& records)
{
    // The wide signed type holds both unsigned ids and signed kinds without change: 2147483648
    // stays positive next to INT32_MIN.
    std::vector<std::array<int64_t, 4>> s;
    for (const T& r : records)
        s.push_back({r.Id1, r.Soort1, r.Id2, r.Soort2});
    return s;
}

// Gives the tests one way to open a table under a name built from the suffix: _grkp becomes
// boom_grkp.ksf. Reading must follow opening, also for a table without records yet.
class JointabelTest : public IndextabelTest {
protected:
    // ASSERT_TRUE needs a void function and returns from this one alone; the calling test goes on
    // after a failed read, with the failure recorded.
    template <typename Tabel>
    void openIn(Tabel& tabel, const QString& achtervoegsel)
    {
        tabel.open(pad(u"boom"_s + achtervoegsel + u".ksf"_s));
        ASSERT_TRUE(tabel.leesBestand());
    }
};

} // namespace

// Two pairs give four records. {7, 1, 9, 4} also yields {9, 4, 7, 1}, and {12, 1, 7, 4} also
// yields {7, 4, 12, 1}. Id 7 thus occurs as kind 1 and as kind 4, and a search on one kind must
// not return the other.
TEST_F(JointabelTest, EenKoppelingWordtVanBeideKantenGevonden)
{
    Feitjoins feiten(u"Feitenkoppelingen"_s, 13, 1);
    openIn(feiten, u"_sfkp"_s);
    // Person 7 holds fact 9; fact 7 is held by person 12.
    ASSERT_TRUE(feiten.voegJoinpaarToe({7, 1, 9, 4}));
    ASSERT_TRUE(feiten.voegJoinpaarToe({12, 1, 7, 4}));
    EXPECT_EQ(feiten.aantal(), 4u);
    using S = std::vector<std::array<int64_t, 4>>;
    EXPECT_EQ(sleutels(feiten.recordsMetSleutel(7, 1)), (S{{7, 1, 9, 4}}));
    EXPECT_EQ(sleutels(feiten.recordsMetSleutel(7, 4)), (S{{7, 4, 12, 1}}));
    EXPECT_EQ(sleutels(feiten.recordsMetSleutel(9, 4)), (S{{9, 4, 7, 1}}));
    // This search compares the first pair and ignores the zeros in the second. In join order {7,
    // 1, 9, 4} stands at 0 and {7, 4, 12, 1} at 1; a kind that does not occur gives -1.
    EXPECT_EQ(feiten.eerstePositieEerstePaar({7, 4, 0, 0}), 1);
    EXPECT_EQ(feiten.eerstePositieEerstePaar({7, 2, 0, 0}), -1);
    EXPECT_EQ(feiten.positieVanRecord({7, 4, 12, 1}), 1);
    // positieVanRecord compares all four words, so a different last kind is enough to miss the
    // record at position 1.
    EXPECT_EQ(feiten.positieVanRecord({7, 4, 12, 2}), -1);

    // The file holds the records in join order: pair 1 first, kinds apart.
    EXPECT_EQ(leesInhoud(feiten.bestandsnaam()), Bytes()
                                                     .header()
                                                     .u32(7).i32(1).u32(9).i32(4)
                                                     .u32(7).i32(4).u32(12).i32(1)
                                                     .u32(9).i32(4).u32(7).i32(1)
                                                     .u32(12).i32(1).u32(7).i32(4)
                                                     .bytes());
}

// Ids compare as unsigned: read as signed, 2147483648 would be negative and sort before 5. Kinds
// compare as signed: read as unsigned, INT32_MIN and -1 would sort after 1. The second kind
// follows the same rule, so -6 comes before 6.
TEST_F(JointabelTest, DeJoinvolgordeVergelijktIdsOngetekendEnSoortenGetekend)
{
    Groepjoins groepen(u"Groepkoppelingen"_s, 20, 0);
    openIn(groepen, u"_grkp"_s);
    // voegRecordsToe stores the records as given, without reversed ones: seven go in and seven
    // come out. It also takes kind 0, which voegJoinpaarToe refuses.
    groepen.voegRecordsToe(std::vector<ClsGroepJoinRecord>{
        {2147483648u, 1, 1, 6}, {2147483647u, 1, 1, 6}, {5, 0, 1, 6}, {5, -1, 1, 6}, {5, INT32_MIN, 1, 6},
        {5, 1, 1, 6}, {5, 1, 1, -6}});
    using S = std::vector<std::array<int64_t, 4>>;
    EXPECT_EQ(sleutels(groepen.records()), (S{{5, INT32_MIN, 1, 6},
                                              {5, -1, 1, 6},
                                              {5, 0, 1, 6},
                                              {5, 1, 1, -6},
                                              {5, 1, 1, 6},
                                              {2147483647, 1, 1, 6},
                                              {2147483648, 1, 1, 6}}));
}

// A zero in any one of the four words makes a pair invalid, and so does a record left at its
// defaults. The refusal comes before anything is stored or written.
TEST_F(JointabelTest, KoppelingMetNulWordtGeweigerd)
{
    Groepjoins groepen(u"Groepkoppelingen"_s, 20, 1);
    openIn(groepen, u"_grkp"_s);
    for (const ClsGroepJoinRecord& r : {ClsGroepJoinRecord{0, 1, 12, 6}, ClsGroepJoinRecord{7, 0, 12, 6},
                                        ClsGroepJoinRecord{7, 1, 0, 6}, ClsGroepJoinRecord{7, 1, 12, 0},
                                        ClsGroepJoinRecord{}})
        EXPECT_FALSE(groepen.voegJoinpaarToe(r));
    EXPECT_EQ(groepen.aantal(), 0u);
    // QFile reports size 0 for an absent file as well as for an empty one, so this holds either
    // way. Not even a header has been written.
    EXPECT_EQ(QFile(groepen.bestandsnaam()).size(), 0);
}

TEST_F(JointabelTest, EenPaarWordtInEenSchrijfslagToegevoegd)
{
    Groepjoins groepen(u"Groepkoppelingen"_s, 20, 1);
    openIn(groepen, u"_grkp"_s);
    ASSERT_TRUE(groepen.voegJoinpaarToe({7, 1, 12, 6}));
    // Both records go out in a single write. With one write for each, a failure in between would
    // leave a file holding half a pair.
    EXPECT_EQ(aantalRegels(u"DEBUG|Groepkoppelingen: write"_s), 1);
    EXPECT_GE(groepen.positieVanRecord({7, 1, 12, 6}), 0);
    EXPECT_GE(groepen.positieVanRecord({12, 6, 7, 1}), 0);
    // No test for a present link: it is stored a second time.
    ASSERT_TRUE(groepen.voegJoinpaarToe({7, 1, 12, 6}));
    // Group 12 now has the record {12, 6, 7, 1} twice, since the second call stored its reverse
    // again too.
    EXPECT_EQ(groepen.aantalMetSleutel(12, 6), 2u);
}

// Makes the save fail at three different steps, for an insertion, the removal of a pair and a
// removal by key. Each call must throw and put the records in memory back as they were, so that
// memory and file keep agreeing.
TEST_F(JointabelTest, MislukteSchrijfslagVoegtGeenHalvePaarToe)
{
    Groepjoins groepen(u"Groepkoppelingen"_s, 20, 1);
    openIn(groepen, u"_grkp"_s);
    ASSERT_TRUE(groepen.voegJoinpaarToe({3, 1, 4, 6}));
    // Taken after a successful save, these are the bytes that must survive all three failures.
    const QByteArray vorig = leesInhoud(groepen.bestandsnaam());
    Nskestrum::DebugLogging = false;
    // Declared before the object that takes it, so it is destroyed after that object.
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    fouten.faalBij(FoutBestandsdiensten::Stap::Flush, 1);
    EXPECT_THROW(groepen.voegJoinpaarToe({7, 1, 12, 6}), ClsTabelFout);
    fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, 1);
    EXPECT_THROW(groepen.verwijderJoinpaar({3, 1, 4, 6}, true), ClsTabelFout);
    fouten.faalBij(FoutBestandsdiensten::Stap::HernoemOver, 1);
    EXPECT_THROW(groepen.verwijderMetSleutel(4, 6), ClsTabelFout);
    using S = std::vector<std::array<int64_t, 4>>;
    // The first failure came with a pair being added and the other two with this pair being
    // removed, so a missing rollback would show as an extra or an absent record.
    EXPECT_EQ(sleutels(groepen.records()), (S{{3, 1, 4, 6}, {4, 6, 3, 1}}));
    EXPECT_EQ(leesInhoud(groepen.bestandsnaam()), vorig);
}

// Removing a pair takes out the given record first and then its reverse. The two ways to miss are
// told apart in the log: an absent first record is an error, an absent second one is corruption.
TEST_F(JointabelTest, VerwijderJoinpaarMeldtOntbrekendeRecords)
{
    Feitjoins feiten(u"Feitenkoppelingen"_s, 13, 1);
    openIn(feiten, u"_sfkp"_s);
    // A fact held by two persons is one fact with two links.
    ASSERT_TRUE(feiten.voegJoinpaarToe({7, 1, 9, 4}));
    ASSERT_TRUE(feiten.voegJoinpaarToe({8, 1, 9, 4}));
    EXPECT_TRUE(feiten.verwijderJoinpaar({7, 1, 9, 4}, true));
    // The run of fact 9 had one record for each person. Taking away the link with person 7 leaves
    // {9, 4, 8, 1}.
    EXPECT_EQ(feiten.recordsMetSleutel(9, 4).size(), 1u);
    EXPECT_TRUE(feiten.verwijderJoinpaar({8, 1, 9, 4}, false));
    EXPECT_TRUE(feiten.recordsMetSleutel(9, 4).empty());

    EXPECT_FALSE(feiten.verwijderJoinpaar({7, 1, 9, 4}, true));
    EXPECT_EQ(aantalRegels(u"FOUT|Feitenkoppelingen eerste record niet gevonden"_s), 1);

    // A broken pair: the reversed record is missing.
    ASSERT_TRUE(feiten.voegJoinpaarToe({5, 1, 6, 4}));
    // verwijderRecord takes out one record and leaves its reverse in place, which is how the
    // broken pair is made here.
    ASSERT_TRUE(feiten.verwijderRecord({6, 4, 5, 1}, true));
    EXPECT_FALSE(feiten.verwijderJoinpaar({5, 1, 6, 4}, true));
    EXPECT_EQ(aantalRegels(u"CORRUPT|Feitenkoppelingen tweede record niet gevonden, maar eerste al verwijderd"_s), 1);
    // False does not mean unchanged: {5, 1, 6, 4} was already removed when its reverse turned out
    // to be missing, and that removal stays.
    EXPECT_EQ(feiten.aantal(), 0u);
    // A table that has become empty is still saved as a header without records.
    EXPECT_EQ(leesInhoud(feiten.bestandsnaam()), Bytes().header().bytes());
}

// Zeros in the second pair are no wildcard here, unlike in eerstePositieEerstePaar: {7, 1, 0, 0}
// removes nothing although person 7 has a link.
TEST_F(JointabelTest, VerwijderRecordVraagtAlleVierWoorden)
{
    Feitjoins feiten(u"Feitenkoppelingen"_s, 13, 0);
    openIn(feiten, u"_sfkp"_s);
    ASSERT_TRUE(feiten.voegJoinpaarToe({7, 1, 9, 4}));
    EXPECT_FALSE(feiten.verwijderRecord({7, 1, 0, 0}, false));
    EXPECT_FALSE(feiten.verwijderRecord({7, 1, 9, 5}, false));
    EXPECT_TRUE(feiten.verwijderRecord({7, 1, 9, 4}, false));
    // What remains is the reverse, {9, 4, 7, 1}; removing a single record does not look for its
    // partner.
    EXPECT_EQ(feiten.aantal(), 1u);
}

// An object without links gives empty answers and no error. The same searches are then repeated
// with links present, to show that the empty answers came from the data.
TEST_F(JointabelTest, ZoekenOpEenObjectZonderKoppelingen)
{
    Groepjoins groepen(u"Groepkoppelingen"_s, 20, 1);
    openIn(groepen, u"_grkp"_s);
    // Filled beforehand to show that idsMetSleutel clears the caller's list even when it finds
    // nothing and returns false.
    std::vector<uint32_t> ids{99};
    EXPECT_TRUE(groepen.recordsMetSleutel(7, 1).empty());
    EXPECT_EQ(groepen.aantalMetSleutel(7, 1), 0u);
    EXPECT_FALSE(groepen.idsMetSleutel(7, 1, ids));
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(groepen.eerstePositieEerstePaar({7, 1, 0, 0}), -1);

    ASSERT_TRUE(groepen.voegJoinparenToe(std::vector<ClsGroepJoinRecord>{{7, 1, 12, 6}, {9, 1, 12, 6}, {7, 1, 13, 6}}));
    EXPECT_TRUE(groepen.idsMetSleutel(12, 6, ids));
    // The ids are those on the other side of the link, in join order: the run of group 12 is {12,
    // 6, 7, 1}, {12, 6, 9, 1}.
    EXPECT_EQ(ids, (std::vector<uint32_t>{7, 9}));
    EXPECT_EQ(groepen.aantalMetSleutel(7, 1), 2u);

    // A stop test that answers true ends the walk with nothing.
    int gevraagd = 0;
    // An empty result can mean a stopped walk as well as an object without links; a caller that
    // passes a stop test has to tell the two apart itself.
    EXPECT_TRUE(groepen.recordsMetSleutel(7, 1, [&] { return ++gevraagd == 1; }).empty());
    // Person 7 has two records, but after the first true the stop test is not asked again.
    EXPECT_EQ(gevraagd, 1);
    EXPECT_EQ(groepen.recordsMetSleutel(7, 1, [] { return false; }).size(), 2u);
}

// Removing by key clears the run of the object and also the reversed records that stand under the
// other objects, so no half pairs stay behind.
TEST_F(JointabelTest, VerwijderMetSleutelHaaltAlleKoppelingenVanEenObjectWeg)
{
    Groepjoins groepen(u"Groepkoppelingen"_s, 20, 0);
    openIn(groepen, u"_grkp"_s);
    // Person 12 and group 12 are different objects.
    ASSERT_TRUE(groepen.voegJoinparenToe(std::vector<ClsGroepJoinRecord>{
        {7, 1, 12, 6}, {9, 1, 12, 6}, {7, 1, 13, 6}, {12, 1, 13, 6}}));
    // The four pairs were loaded in mode 0 without a logged write. Switching now makes the counts
    // below cover the removals alone.
    groepen.zetModus(1);
    ASSERT_TRUE(groepen.verwijderMetSleutel(12, 6));
    EXPECT_EQ(aantalRegels(u"DEBUG|Groepkoppelingen: write"_s), 1);
    using S = std::vector<std::array<int64_t, 4>>;
    // Of the eight records four went: {12, 6, 7, 1} and {12, 6, 9, 1} with their reverses. Person
    // 12 keeps its link with group 13, since its kind is 1.
    EXPECT_EQ(sleutels(groepen.records()), (S{{7, 1, 13, 6}, {12, 1, 13, 6}, {13, 6, 7, 1}, {13, 6, 12, 1}}));
    ASSERT_TRUE(groepen.verwijderMetSleutel(7, 1));
    EXPECT_EQ(sleutels(groepen.records()), (S{{12, 1, 13, 6}, {13, 6, 12, 1}}));

    // An empty group: nothing removed, the file still written.
    ASSERT_TRUE(groepen.verwijderMetSleutel(99, 6));
    // Three removals, three writes: the one that matched nothing counts as well.
    EXPECT_EQ(aantalRegels(u"DEBUG|Groepkoppelingen: write"_s), 3);
    EXPECT_EQ(leesInhoud(groepen.bestandsnaam()), Bytes().header().u32(12).i32(1).u32(13).i32(6).u32(13).i32(6).u32(12).i32(1).bytes());

    // With this flag set, the four changing calls return false and leave the records alone. Person
    // 12 and its link with group 13 do exist, so the refusals of the removals are not due to a
    // missing match.
    TabellenBeperkt = true;
    EXPECT_FALSE(groepen.verwijderMetSleutel(12, 1));
    EXPECT_FALSE(groepen.voegJoinpaarToe({1, 1, 2, 6}));
    EXPECT_FALSE(groepen.verwijderJoinpaar({12, 1, 13, 6}, true));
    EXPECT_FALSE(groepen.voegJoinparenToe(std::vector<ClsGroepJoinRecord>{{1, 1, 2, 6}}));
    EXPECT_EQ(groepen.aantal(), 2u);
}

// The pairs are given with person 9 before person 7, so the expected order can come only from
// sorting. Two pairs, four records, one write.
TEST_F(JointabelTest, BatchVanParenIsEenSorteringEnEenSchrijfslag)
{
    Groepjoins groepen(u"Groepkoppelingen"_s, 20, 1);
    openIn(groepen, u"_grkp"_s);
    ASSERT_TRUE(groepen.voegJoinparenToe(std::vector<ClsGroepJoinRecord>{{9, 1, 12, 6}, {7, 1, 12, 6}}));
    EXPECT_EQ(aantalRegels(u"DEBUG|Groepkoppelingen: write"_s), 1);
    using S = std::vector<std::array<int64_t, 4>>;
    EXPECT_EQ(sleutels(groepen.records()), (S{{7, 1, 12, 6}, {9, 1, 12, 6}, {12, 6, 7, 1}, {12, 6, 9, 1}}));
}

// The data of a material link is stored in both records of the pair, so it can be read from either
// side without looking up the other half.
TEST_F(JointabelTest, MateriaalkoppelingBehoudtZijnGegevensEnSchrijftOpvullingAlsNul)
{
    Materiaaljoins materiaal(u"Materiaalkoppelingen"_s, 30, 1);
    openIn(materiaal, u"_makp"_s);
    ClsMateriaalJoinRecord r(7, 1, 40, 5);
    r.Volgorde = 2;
    r.OmschrijvingId = 300;
    r.Publiek = 1;
    // Values other than zero in memory, so that the zeros expected in the file must come from the
    // writing and not from the record.
    r.opvulling[0] = r.opvulling[1] = r.opvulling[2] = 0x5A;
    r.MateriaalGebeurtenis = 590;
    r.GebeurtenisId = 7;
    ASSERT_TRUE(materiaal.voegJoinpaarToe(r));

    // Reversing twice gives every byte back, the data included.
    ClsMateriaalJoinRecord twee = r;
    // keerOm swaps the two key pairs. Comparing the memory images also covers the padding, which a
    // comparison by field would pass over.
    twee.keerOm();
    twee.keerOm();
    EXPECT_EQ(geheugenbeeld(twee), geheugenbeeld(r));

    // Twenty bytes in field order, with the three padding bytes as zeros. The same block follows
    // both keys in the file.
    const QByteArray data = Bytes().i32(2).u32(300).u8(1).nul(3).i32(590).u32(7);
    EXPECT_EQ(leesInhoud(materiaal.bestandsnaam()),
              Bytes().header().u32(7).i32(1).u32(40).i32(5).plus(data).u32(40).i32(5).u32(7).i32(1).plus(data).bytes());

    // Same key, other data: equal for every search; an insertion stands before it.
    ClsMateriaalJoinRecord ander(7, 1, 40, 5);
    ander.Volgorde = 9;
    // The result is the position of the new record: 0, ahead of the equal key already there. No
    // reverse is added, so the run of material 40 still begins with the data of the earlier
    // record.
    EXPECT_EQ(materiaal.voegRecordToe(ander), 0);
    // Among equal keys the search gives the first position, whatever data the sought record
    // carries.
    EXPECT_EQ(materiaal.positieVanRecord(ClsMateriaalJoinRecord(7, 1, 40, 5)), 0);
    EXPECT_EQ(materiaal.record(0).Volgorde, 9);
    EXPECT_EQ(materiaal.recordsMetSleutel(40, 5).front().OmschrijvingId, 300u);
}

// In a bulk entry the reversed records of a shared material wait; a join is found and its
// data changed in both records where they stand, waiting or not, and the end merges them
// in order with the changed data.
TEST_F(JointabelTest, InEenBulkinvoerWordtEenWachtendPaarGevondenEnTerPlekkeGewijzigd)
{
    // The third argument opens the table in mode 1; mode 0 is set before the bulk entry begins.
    Materiaaljoins materiaal(u"Materiaalkoppelingen"_s, 30, 1);
    openIn(materiaal, u"_makp"_s);
    materiaal.zetModus(0);   // memory mode, as an import
    ASSERT_TRUE(materiaal.beginBulkinvoer());
    // Persons 9, 3 and 5 share material 40: person 3's own record and every reversed one wait.
    for (const uint32_t persoon : {9u, 3u, 5u})
        ASSERT_TRUE(materiaal.voegJoinpaarToe(ClsMateriaalJoinRecord(persoon, 1, 40, 5)));
    // Goes through the persons in order of entry, so both the record that was in order (person 9)
    // and those that came too early in the order (3 and 5) are looked up.
    for (const uint32_t persoon : {9u, 3u, 5u}) {
        ClsMateriaalJoinRecord nieuw(persoon, 1, 40, 5);
        ASSERT_TRUE(materiaal.zoekJoin(nieuw).has_value()) << persoon;
        // A different value for each person, 109, 103 and 105, so a change that landed in another
        // pair would show.
        nieuw.GebeurtenisId = 100 + persoon;
        EXPECT_TRUE(materiaal.vervangJoinpaar(nieuw)) << persoon;
    }
    // Id 4 falls between the stored persons 3 and 5, so the search has to reject a neighbour
    // instead of taking the nearest record.
    EXPECT_FALSE(materiaal.zoekJoin(ClsMateriaalJoinRecord(4, 1, 40, 5)).has_value());
    EXPECT_FALSE(materiaal.vervangJoinpaar(ClsMateriaalJoinRecord(4, 1, 40, 5)));
    // Must come before the full order is checked, because this call merges the waiting records
    // into the table.
    materiaal.beeindigBulkinvoer();

    using S = std::vector<std::array<int64_t, 4>>;
    EXPECT_EQ(sleutels(materiaal.records()),
              (S{{3, 1, 40, 5}, {5, 1, 40, 5}, {9, 1, 40, 5}, {40, 5, 3, 1}, {40, 5, 5, 1}, {40, 5, 9, 1}}));
    for (const ClsMateriaalJoinRecord& r : materiaal.records()) {
        // The person stands on the left in three records and on the right in their reverses.
        // Reading it from either side checks that vervangJoinpaar changed both halves.
        const uint32_t persoon = r.Soort1 == 1 ? r.Id1 : r.Id2;
        EXPECT_EQ(r.GebeurtenisId, 100 + persoon);
    }
}

// The waiting records are indexed at the first look for one; pairs that wait after that look
// are found as well, and a failed look changes nothing.
TEST_F(JointabelTest, InEenBulkinvoerWordenOokNaDeEersteZoekvraagToegevoegdeParenGevonden)
{
    // Two groups of pairs are added with a lookup in between, so that the second group arrives
    // when an index of the waiting records already exists.
    Materiaaljoins materiaal(u"Materiaalkoppelingen"_s, 30, 1);
    openIn(materiaal, u"_makp"_s);
    materiaal.zetModus(0);
    ASSERT_TRUE(materiaal.beginBulkinvoer());
    EXPECT_FALSE(materiaal.zoekJoin(ClsMateriaalJoinRecord(9, 1, 40, 5)).has_value()) << "nothing waits yet";
    ASSERT_TRUE(materiaal.voegJoinpaarToe(ClsMateriaalJoinRecord(9, 1, 40, 5)));
    ASSERT_TRUE(materiaal.voegJoinpaarToe(ClsMateriaalJoinRecord(3, 1, 40, 5)));
    // Person 3's records wait behind person 9's; looking one up indexes them.
    ASSERT_TRUE(materiaal.zoekJoin(ClsMateriaalJoinRecord(40, 5, 3, 1)).has_value());
    // Person 2 sorts before person 9 and person 7 between 3 and 9, so these pairs too are added
    // out of order, now under another material.
    for (const uint32_t persoon : {2u, 7u})
        ASSERT_TRUE(materiaal.voegJoinpaarToe(ClsMateriaalJoinRecord(persoon, 1, 41, 5)));
    for (const uint32_t persoon : {9u, 3u, 2u, 7u}) {
        const uint32_t id = persoon == 9 || persoon == 3 ? 40 : 41;
        // Looks from the material's side, while the replacement below is given from the person's
        // side; both must reach the same pair.
        ASSERT_TRUE(materiaal.zoekJoin(ClsMateriaalJoinRecord(id, 5, persoon, 1)).has_value()) << persoon;
        ClsMateriaalJoinRecord nieuw(persoon, 1, id, 5);
        nieuw.Volgorde = int32_t(persoon);
        EXPECT_TRUE(materiaal.vervangJoinpaar(nieuw)) << persoon;
    }
    // Material 41 and person 9 both occur, but not linked to each other. Finding each of the two
    // ids separately is not enough.
    EXPECT_FALSE(materiaal.zoekJoin(ClsMateriaalJoinRecord(41, 5, 9, 1)).has_value());
    materiaal.beeindigBulkinvoer();

    using S = std::vector<std::array<int64_t, 4>>;
    EXPECT_EQ(sleutels(materiaal.records()), (S{{2, 1, 41, 5}, {3, 1, 40, 5}, {7, 1, 41, 5}, {9, 1, 40, 5},
                                                {40, 5, 3, 1}, {40, 5, 9, 1}, {41, 5, 2, 1}, {41, 5, 7, 1}}));
    for (const ClsMateriaalJoinRecord& r : materiaal.records())
        EXPECT_EQ(r.Volgorde, int32_t(r.Soort1 == 1 ? r.Id1 : r.Id2));
    // A second bulk entry starts without the first one's index.
    ASSERT_TRUE(materiaal.beginBulkinvoer());
    ASSERT_TRUE(materiaal.voegJoinpaarToe(ClsMateriaalJoinRecord(1, 1, 40, 5)));
    EXPECT_TRUE(materiaal.zoekJoin(ClsMateriaalJoinRecord(1, 1, 40, 5)).has_value());
    EXPECT_TRUE(materiaal.zoekJoin(ClsMateriaalJoinRecord(40, 5, 1, 1)).has_value());
    materiaal.beeindigBulkinvoer();
    // Eight records from the first bulk entry plus the two of the new pair.
    EXPECT_EQ(materiaal.aantal(), 10u);
}

// Checks the searches by key against a plain scan, first on a loaded table and again after
// insertions and a removal. The repeated reads are there to bring the searches onto start
// positions, which must not outlive a change.
TEST_F(JointabelTest, RunsOfAnObjectStayRightWhenTheyAreFoundThroughStartPositionsAndTheTableChanges)
{
    Feitjoins feiten(u"Feitenkoppelingen"_s, 13, 0);
    openIn(feiten, u"_sfkp"_s);
    // Ids that are both a person (kind 1) and a fact (kind 4), runs of several, gaps.
    std::vector<ClsFeitJoinRecord> paren;
    // Person p gets p % 4 facts, numbered from p: person 4 gets none, 7 gets 7, 8 and 9, and 10
    // gets 10 and 11. That gives runs of different lengths, and ids that occur under both kinds.
    for (uint32_t persoon = 1; persoon <= 40; persoon += 3)
        for (uint32_t feit = persoon; feit < persoon + persoon % 4; ++feit)
            paren.push_back({persoon, 1, feit, 4});
    ASSERT_TRUE(feiten.voegJoinparenToe(paren));
    // Walks all records and compares both words of the first pair, so the expected run does not
    // depend on the searches it is held against. The order is that of the table.
    const auto verwacht = [&feiten](uint32_t id, int32_t soort) {
        std::vector<std::array<int64_t, 4>> s;
        for (const ClsFeitJoinRecord& r : feiten.records())
            if (r.Id1 == id && r.Soort1 == soort)
                s.push_back({r.Id1, r.Soort1, r.Id2, r.Soort2});
        return s;
    };
    // Ids 0 to 60 cover values before the first run, gaps between runs and values past the last
    // one. The reference to the table makes a later call see the changed records.
    const auto allesKlopt = [&] {
        // Enough reads at one change count for the positions to be built, then each asked.
        for (int ronde = 0; ronde < 3; ++ronde)
            for (uint32_t id = 0; id <= 60; ++id)
                for (const int32_t soort : {1, 4}) {
                    const auto s = verwacht(id, soort);
                    EXPECT_EQ(sleutels(feiten.recordsMetSleutel(id, soort)), s) << id << ' ' << soort;
                    EXPECT_EQ(feiten.aantalMetSleutel(id, soort), s.size()) << id << ' ' << soort;
                    std::vector<uint32_t> ids;
                    EXPECT_EQ(feiten.idsMetSleutel(id, soort, ids), !s.empty()) << id << ' ' << soort;
                }
    };
    allesKlopt();
    // A change makes the positions of before useless: a new object beyond the last id, one
    // in a gap, and a run that goes.
    ASSERT_TRUE(feiten.voegJoinpaarToe({55, 1, 2, 4}));
    ASSERT_TRUE(feiten.voegJoinpaarToe({3, 1, 30, 4}));
    // Person 13 has just one link, with fact 13, so both the run (13, 1) and the run (13, 4)
    // disappear.
    ASSERT_TRUE(feiten.verwijderMetSleutel(13, 1));
    // Asked straight after the changes, before the repeated reads of allesKlopt, so outdated
    // positions would be used here first.
    EXPECT_TRUE(feiten.recordsMetSleutel(13, 1).empty());
    EXPECT_EQ(sleutels(feiten.recordsMetSleutel(55, 1)), (std::vector<std::array<int64_t, 4>>{{55, 1, 2, 4}}));
    allesKlopt();
}

// Every link is a record and its reverse: a file that lost one of a pair (cut on a record's
// boundary, or overwritten by a copy of its neighbour) is mended in memory once read and
// said with the link, the file untouched until the save; a whole file, also one that holds a
// link twice with both its records, is said nothing of.
TEST_F(JointabelTest, ARecordWithoutItsReverseOrACopyOfItsNeighbourIsMendedAndSaid)
{
    using S = std::vector<std::array<int64_t, 4>>;
    // Persons 3, 5 and 8 in group 4: in join order 3-4, 4-3, 4-5, 4-8, 5-4, 8-4.
    const S heel{{3, 1, 4, 6}, {4, 6, 3, 1}, {4, 6, 5, 1}, {4, 6, 8, 1}, {5, 1, 4, 6}, {8, 1, 4, 6}};
    // The length of one record in bytes; the cases cut and copy at multiples of it, counted from
    // the end of the header.
    constexpr qsizetype L = sizeof(ClsGroepJoinRecord);
    // One damaged file with what must follow from it: the texts the repair has to report and the
    // records it has to leave in memory.
    struct Geval {
        const char* wat;
        std::function<QByteArray(const QByteArray&)> beschadig;
        QStringList gezegd;   // empty: nothing said
        S leden;
    };
    // The cut removes {8, 1, 4, 6}, which is rebuilt from {4, 6, 8, 1}. In the copy case {4, 6, 3,
    // 1} overwrites {4, 6, 5, 1}: the surplus copy must go and the lost record must come back from
    // {5, 1, 4, 6}. The last case has equal neighbours too, but as many reverses, so nothing may
    // be dropped.
    const Geval gevallen[] = {
        {"whole", [](const QByteArray& b) { return b; }, {}, heel},
        {"cut by its last record", [](const QByteArray& b) { return b.chopped(L); },
         {u"de koppeling persoon 8 met groep 4 stond er zonder de omgekeerde; die is hersteld"_s}, heel},
        {"its third record a copy of the second",
         [](const QByteArray& b) {
             QByteArray na = b;
             // Offset header + 2L is the third record and header + L the second, so the file keeps
             // its length and its record count.
             na.replace(NsIndexbestand::Headerlengte + 2 * L, L, b.mid(NsIndexbestand::Headerlengte + L, L));
             return na;
         },
         {u"record 3 (persoon 3 met groep 4) is een kopie van het record ervoor en is weggelaten"_s,
          u"de koppeling persoon 5 met groep 4 stond er zonder de omgekeerde; die is hersteld"_s},
         heel},
        {"a link held twice, both its records", [](const QByteArray& b) {
             // Puts together record 1, then records 1 and 2, then records 2 to 6: eight records,
             // still in join order.
             return b.left(NsIndexbestand::Headerlengte + L) + b.mid(NsIndexbestand::Headerlengte, 2 * L)
                 + b.mid(NsIndexbestand::Headerlengte + L);
         },
         {}, S{{3, 1, 4, 6}, {3, 1, 4, 6}, {4, 6, 3, 1}, {4, 6, 3, 1}, {4, 6, 5, 1}, {4, 6, 8, 1}, {5, 1, 4, 6}, {8, 1, 4, 6}}},
    };
    QByteArray bestand;
    {
        // The inner block ends the life of this table before the loop puts damaged files under the
        // same name; its bytes are kept as the starting point for the cases.
        Groepjoins groepen(u"Groepkoppelingen"_s, 16, 1);
        openIn(groepen, u"_grkp"_s);
        for (const uint32_t persoon : {3u, 5u, 8u})
            ASSERT_TRUE(groepen.voegJoinpaarToe({persoon, 1, 4, 6}));
        ASSERT_EQ(sleutels(groepen.records()), heel);
        bestand = leesInhoud(groepen.bestandsnaam());
    }
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        const QString naam = pad(u"boom_grkp.ksf"_s);
        const QByteArray beschadigd = g.beschadig(bestand);
        QFile::remove(naam);
        zetInhoud(naam, beschadigd);
        Groepjoins groepen(u"Groepkoppelingen"_s, 16, 1);
        openIn(groepen, u"_grkp"_s);
        // controleerParen is called after reading and returns true when there was nothing to mend;
        // it changes the records in memory itself.
        EXPECT_EQ(groepen.controleerParen(), g.gezegd.isEmpty());
        EXPECT_EQ(sleutels(groepen.records()), g.leden);
        const QString gezegd = groepen.herstelBijLezen();
        if (g.gezegd.isEmpty()) {
            EXPECT_EQ(gezegd, QString());
        } else {
            EXPECT_TRUE(gezegd.startsWith(u"Groepkoppelingen (boom_grkp.ksf): "_s)) << gezegd.toStdString();
            // The parts are sought separately, because one message can report several repairs: the
            // copy case has a dropped record and a restored one.
            for (const QString& deel : g.gezegd)
                EXPECT_TRUE(gezegd.contains(deel)) << deel.toStdString() << " in: " << gezegd.toStdString();
        }
        // A repair stays marked as waiting until a save, while a whole file leaves nothing
        // waiting.
        EXPECT_EQ(groepen.herstelWacht(), !g.gezegd.isEmpty());
        EXPECT_EQ(leesInhoud(naam), beschadigd) << "the check wrote the file";
    }
}
