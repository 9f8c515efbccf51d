// The import from end to end: the driver, the second pass with its families and persons,
// stopping, bad input and the GEDCOM files of other programs.

#include "GedcomImportTesthulp.h"

#include "settings/Nseigenschappen.h"
#include "store/ClsBestandbasis.h"
#include "EigenTestbestanden.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>

using namespace Qt::StringLiterals;
using gedcomimporttest::Ged;
using gedcomimporttest::Import;
using gedcomimporttest::Opties;

namespace {

QString Testmap()
{
    return gedcomtestbestanden::Testmap();
}

// The name is appended to the directory as it stands, so the directory must end in a separator. A
// file that cannot be opened gives an empty array and no failure here, which leaves it to the
// checks on the import to notice.
QByteArray LeesBytes(const QString& naam)
{
    QFile f(Testmap() + naam);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A link as (from, to, role, certainty, order).
using Link = std::tuple<uint32_t, uint32_t, int, int, int>;

// Keeps the order in which the index holds its records, so comparing two results checks the
// sorting as well as the content. The relation id and Koppelingsoort are left out; a test that
// depends on those has to read the records themselves.
std::vector<Link> Links(ClsDatabase& db)
{
    std::vector<Link> uit;
    for (const ClsKoppelingRecord& k : db.koppelingen.records())
        uit.emplace_back(k.Persoon1Id, k.Persoon2Id, k.KoppelingRol, k.Zekerheid, k.Volgorde);
    return uit;
}

std::vector<ClsRelatieRecord> Relaties(ClsDatabase& db)
{
    return db.relatieStore.leesAlle();
}

// What every import must leave: a link index in its order, without empty records, whose
// links name persons that are in the tree.
void ExpectWholeLinkIndex(ClsDatabase& db)
{
    const std::vector<ClsKoppelingRecord> links = db.koppelingen.records();
    // is_sorted lets equal neighbours pass, so a link that is stored twice is not noticed here.
    // Tests that care about doubles count the records.
    EXPECT_TRUE(std::is_sorted(links.begin(), links.end(), ClsKoppelingRecordVolledigVergelijk()));
    for (const ClsKoppelingRecord& k : links) {
        EXPECT_NE(k.Persoon1Id, 0u);
        EXPECT_NE(k.Persoon2Id, 0u);
        EXPECT_TRUE(db.personen.bevat(k.Persoon1Id)) << k.Persoon1Id;
        EXPECT_TRUE(db.personen.bevat(k.Persoon2Id)) << k.Persoon2Id;
        // A biological family link lies in its family; a child relinked as adopted, foster
        // and the like carries a relation id of its own.
        ClsRelatieRecord r;
        // Role 1 joins partners, role 2 runs from a child to its parent and role 3 from a parent
        // to its child. For links with another role, or with a Koppelingsoort other than 0, no
        // relation record is looked up.
        if (k.Koppelingsoort == 0 && k.KoppelingRol >= 1 && k.KoppelingRol <= 3) {
            EXPECT_TRUE(db.relatieStore.lees(k.RelatieId, r)) << k.RelatieId;
        }
    }
}

// The import's closing message. Tests look for it as proof that a run reached its end, and for its
// absence as proof that a stopped run did not claim success.
const QString Gereed = u"GEDCOM-bestand verwerken gereed"_s;

// ---- The driver

TEST(GedcomImport, WithoutAnOpenTreeNothingHappens)
{
    QStringList log;
    ClsGedcom import({}, [&](const QString& t, int32_t) { log.append(t); }, {});
    import.SetImportParameters(u"0 HEAD\r\n0 TRLR\r\n"_s, int32_t(TekstCodering::Utf8ZonderBom));
    // The import finds its tree through this global pointer. The former value goes back before the
    // checks, so that a test which runs later does not inherit the change.
    ClsDatabase* const vorige = Nskestrum::OpenDatabase;
    Nskestrum::OpenDatabase = nullptr;
    import.Execute();
    Nskestrum::OpenDatabase = vorige;
    // A run without a tree is silent: it logs nothing and does not count as cancelled, so a caller
    // cannot tell it from a success by Cancelled alone.
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(import.Cancelled);
}

TEST(GedcomImport, RefusedTextsEndWithTheMessageAndLineZero)
{
    // Both cases pass a null text and differ only in the encoding. With -1 the text is just as
    // empty, yet the message is that the file cannot be opened, so the encoding is judged before
    // the length.
    struct Geval {
        QString tekst;
        int32_t codering;
        QString melding;
    } gevallen[] = {
        {QString(), int32_t(TekstCodering::Utf8ZonderBom), u"Bestand is leeg."_s},
        {QString(), -1, u"Het bestand kan niet geopend worden."_s},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.melding.toStdString());
        Import import(g.tekst, g.codering);
        ASSERT_TRUE(import.db);
        EXPECT_TRUE(import.cancelled);
        // The whole list is compared, so one refusal gives exactly two errors: the reason and the
        // stop. The line is 0 because no line has been read yet.
        EXPECT_EQ(import.Fouten(), (QStringList{g.melding, u"Het importeren van de GEDCOM is gestopt op regel 0"_s}));
        EXPECT_EQ(import.db->personen.aantal(), 0u);
        ASSERT_FALSE(import.voortgang.isEmpty());
        // Progress is a pair of maximum and position. The closing pair of zeros is reported after
        // a refused text too, so whoever shows the progress can rely on it as the end.
        EXPECT_EQ(import.voortgang.back(), std::make_pair(0, 0));
    }
}

TEST(GedcomImport, FamiliesComeFirstAndProgressCountsEveryRecord)
{
    QByteArray ged = "0 HEAD\r\n1 CHAR UTF-8\r\n";
    for (int i = 1; i <= 5; ++i)
        ged += "0 @I" + QByteArray::number(i) + "@ INDI\r\n1 SEX M\r\n";
    for (int i = 1; i <= 3; ++i)
        ged += "0 @F" + QByteArray::number(i) + "@ FAM\r\n1 HUSB @I" + QByteArray::number(i) + "@\r\n1 WIFE @I"
            + QByteArray::number(i + 1) + "@\r\n";
    ged += "0 TRLR\r\n";
    Import import(ged);
    ASSERT_TRUE(import.db);
    EXPECT_FALSE(import.cancelled);
    EXPECT_TRUE(import.Gelogd(Gereed));
    // Reports with another maximum are passed over. The pass that converts records has 8 as its
    // maximum here, for five INDI and three FAM records; HEAD and TRLR are not counted.
    QList<std::pair<int32_t, int32_t>> tweede;
    for (const auto& v : import.voortgang)
        if (v.first == 8)
            tweede.append(v);
    ASSERT_EQ(tweede.size(), 8);
    // The positions must run 1, 2, 3 up to 8, so no record is skipped or reported twice, whether
    // it is a family or a person.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(tweede[i].second, i + 1);
    EXPECT_EQ(import.voortgang.back(), std::make_pair(0, 0));
    EXPECT_EQ(import.db->personen.aantal(), 5u);
    EXPECT_EQ(Relaties(*import.db).size(), 3u);
    // Each of the three couples is stored from both sides, so 3 families without children give 3 *
    // 2 = 6 link records.
    EXPECT_EQ(import.db->koppelingen.aantal(), 6u);
    ExpectWholeLinkIndex(*import.db);
}

TEST(GedcomImport, MissingHeaderIsReportedAndTheRestConverted)
{
    Import import(Ged({"0 @I1@ INDI", "1 SEX F", "0 TRLR"}));
    ASSERT_TRUE(import.db);
    EXPECT_TRUE(import.Fout(u"GEDCOM-bestand heeft geen HEADER record"_s));
    EXPECT_FALSE(import.cancelled);
    // The first INDI record gets number 1 in an empty tree, also when the header is missing. The
    // missing header is an error in the log but does not cancel the run.
    EXPECT_EQ(import.db->leesPersoon(1).Geslacht, ClsPersoonRecord::Vrouw);
}

TEST(GedcomImport, ATextWithoutLinesIsNotASuccess)
{
    Import import("\r\n\r\n\r\n"_ba);
    ASSERT_TRUE(import.db);
    EXPECT_TRUE(import.Fout(u"Kan GEDCOM-bestand niet verwerken"_s));
    // Unlike a missing header, a text of nothing but line ends does count as cancelled, because
    // there is no record to convert.
    EXPECT_TRUE(import.cancelled);
}

TEST(GedcomImport, ATestBuildReportsTheTextTablesMemoryBeforeAndAfter)
{
    // The Import helper runs the whole import in its constructor, so the flag has to be set before
    // the object is made and can be put back directly after it.
    const bool vorige = Nskestrum::BetaBuild;
    Nskestrum::BetaBuild = true;
    Import import(Ged({"0 HEAD", "0 @I1@ INDI", "1 NOTE Een notitie", "0 TRLR"}));
    Nskestrum::BetaBuild = vorige;
    ASSERT_TRUE(import.db);
    QStringList regels;
    // A log entry is the level, a bar and the text. For "0|Geheugengebruik notitie: 1 kB/2 kB",
    // mid(2) drops "0|" and section keeps what stands before the colon, which leaves
    // "Geheugengebruik notitie" without the amounts, as those differ from run to run.
    for (const QString& r : import.log)
        if (r.startsWith(u"0|Geheugengebruik"_s))
            regels.append(r.mid(2).section(u':', 0, 0));
    EXPECT_EQ(regels, (QStringList{u"Geheugengebruik notitie"_s, u"Geheugengebruik bron"_s, u"Geheugengebruik notitie"_s,
                                   u"Geheugengebruik bron"_s}));
    // The amounts are checked on their form only: a whole number and a unit, twice, with a slash
    // between. The bar after the level is escaped because it would otherwise split the pattern
    // into alternatives.
    const QRegularExpression vorm(u"^0\\|Geheugengebruik notitie: \\d+ (b|kB|MB|GB)/\\d+ (b|kB|MB|GB)$"_s);
    EXPECT_EQ(import.log.filter(vorm).size(), 2);
    // Without the test build there is no such line.
    Import gewoon(Ged({"0 HEAD", "0 TRLR"}));
    EXPECT_TRUE(gewoon.log.filter(u"Geheugengebruik"_s).isEmpty());
}

// ---- Families

struct Familiegeval {
    const char* naam;
    QByteArray ged;
    std::vector<Link> links;   // in index order
    // The partners expected in the relation record, as Persoon1Id and Persoon2Id. 0 stands for a
    // partner the family does not have or whose pointer leads to no person.
    uint32_t man;
    uint32_t vrouw;
};

TEST(GedcomImport, FamilyLinks)
{
    // Persons 1 (husband), 2 (wife), 3, 4, 5 (children).
    const QByteArray personen = "0 @I1@ INDI\r\n0 @I2@ INDI\r\n0 @I3@ INDI\r\n0 @I4@ INDI\r\n0 @I5@ INDI\r\n";
    // Each link is stored from both ends. Partners have role 1 and order 0. A child's links carry
    // its own number as order: child 4 gives {1, 4, 3, 0, 4} from the father and {4, 1, 2, 0, 4}
    // back. The first case therefore has 2 partner records and 3 children * 2 parents * 2
    // directions = 12 others, 14 in all.
    const Familiegeval gevallen[] = {
        {"both partners and three children",
         Ged({"1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@", "1 CHIL @I4@", "1 CHIL @I5@"}),
         {{1, 2, 1, 0, 0}, {1, 3, 3, 0, 3}, {1, 4, 3, 0, 4}, {1, 5, 3, 0, 5},
          {2, 1, 1, 0, 0}, {2, 3, 3, 0, 3}, {2, 4, 3, 0, 4}, {2, 5, 3, 0, 5},
          {3, 1, 2, 0, 3}, {3, 2, 2, 0, 3}, {4, 1, 2, 0, 4}, {4, 2, 2, 0, 4}, {5, 1, 2, 0, 5}, {5, 2, 2, 0, 5}},
         1, 2},
        {"wife before husband", Ged({"1 WIFE @I2@", "1 HUSB @I1@"}), {{1, 2, 1, 0, 0}, {2, 1, 1, 0, 0}}, 1, 2},
        {"only a mother", Ged({"1 WIFE @I2@", "1 CHIL @I3@", "1 CHIL @I4@"}),
         {{2, 3, 3, 0, 3}, {2, 4, 3, 0, 4}, {3, 2, 2, 0, 3}, {4, 2, 2, 0, 4}}, 0, 2},
        {"pointers to nothing, to a family and void give no link",
         Ged({"1 HUSB @I1@", "1 WIFE @I9@", "1 CHIL @F1@", "1 CHIL @VOID@", "1 CHIL @I3@"}),
         {{1, 3, 3, 0, 3}, {3, 1, 2, 0, 3}}, 1, 0},
        {"a second husband without pointer and event partners are passed by",
         Ged({"1 HUSB @I1@", "1 HUSB", "1 WIFE @I2@", "1 MARR", "2 HUSB", "3 AGE 30"}),
         {{1, 2, 1, 0, 0}, {2, 1, 1, 0, 0}}, 1, 2},
    };
    for (const Familiegeval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The persons come first and in order, so @I1@ to @I5@ get the numbers 1 to 5 and the
        // expected links can use the digits of the pointers.
        Import import("0 HEAD\r\n" + personen + "0 @F1@ FAM\r\n" + g.ged + "0 TRLR\r\n");
        ASSERT_TRUE(import.db);
        EXPECT_FALSE(import.cancelled) << import.Fouten().join(u'\n').toStdString();
        EXPECT_EQ(Links(*import.db), g.links);
        const std::vector<ClsRelatieRecord> relaties = Relaties(*import.db);
        // A family gets its relation record even if only one partner is known; the children's
        // links to that one parent need it.
        ASSERT_EQ(relaties.size(), 1u);
        EXPECT_EQ(relaties[0].Persoon1Id, g.man);
        // The tag decides the place, not the order of the lines: with WIFE before HUSB the husband
        // still becomes Persoon1Id.
        EXPECT_EQ(relaties[0].Persoon2Id, g.vrouw);
        ExpectWholeLinkIndex(*import.db);
    }
}

TEST(GedcomImport, PartnerLinksOrderedByTheirSlotAfterEarlierLinks)
{
    // The tree holds links before the import: the new partner pair's order value is its slot.
    Databasetest::Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    for (uint32_t id : {1u, 2u})
        ASSERT_NE(db->voegPersoonToe(Databasetest::maakPersoon(*db, id, u"Jansen"_s, u"Jan"_s), false), 0u);
    ASSERT_NE(Databasetest::trouw(*db, 1, 2), 0u);
    ASSERT_EQ(db->koppelingen.aantal(), 2u);
    // Numbers 1 and 2 are taken by the persons already in the tree, so @A@ becomes 3 and @B@
    // becomes 4. The pointers have no digits, which shows that the numbers come from the tree and
    // not from the file.
    QString tekst = QString::fromLatin1(Ged({"0 HEAD", "0 @A@ INDI", "0 @B@ INDI", "0 @F@ FAM", "1 HUSB @A@",
                                             "1 WIFE @B@", "0 TRLR"}));
    ClsGedcom import({}, {}, {});
    import.SetImportParameters(tekst, int32_t(TekstCodering::Utf8ZonderBom));
    // The tree is local to this test, so the global pointer must be put back before the test ends;
    // otherwise it would be left pointing at a destroyed object.
    ClsDatabase* const vorige = Nskestrum::OpenDatabase;
    Nskestrum::OpenDatabase = db.get();
    import.Execute();
    Nskestrum::OpenDatabase = vorige;
    EXPECT_FALSE(import.Cancelled);
    const std::vector<Link> links = Links(*db);
    ASSERT_EQ(links.size(), 4u);
    // The old pair fills slots 0 and 1, so the new couple gets order 2, the same value in both
    // directions. Its records stand last because the index sorts on the persons' numbers and 3 and
    // 4 come after 1 and 2.
    EXPECT_EQ(links[2], Link(3, 4, 1, 0, 2));
    EXPECT_EQ(links[3], Link(4, 3, 1, 0, 2));
    ExpectWholeLinkIndex(*db);
}

// Every person link of a file, of families, pedigrees and associations, joins the tree's
// index in one sorted merge at the end: a pedigree changes the waiting family links where
// they are, and a link the file gives twice is stored once.
TEST(GedcomImport, PersonLinksOfAFileJoinAnOpenTreeInOneMergeWithoutDoubles)
{
    Databasetest::Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    for (uint32_t id : {1u, 2u})
        ASSERT_NE(db->voegPersoonToe(Databasetest::maakPersoon(*db, id, u"Jansen"_s, u"Jan"_s), false), 0u);
    ASSERT_NE(Databasetest::trouw(*db, 1, 2), 0u);
    // @A@, @B@ and @C@ become 3, 4 and 5. The family stands last in the file but is converted
    // before the persons, so its links are already waiting when the FAMC line of @C@ with its PEDI
    // is read.
    QString tekst = QString::fromLatin1(
        Ged({"0 HEAD", "0 @A@ INDI", "1 SEX M", "0 @B@ INDI", "1 SEX F", "1 BAPM", "2 ASSO @A@", "3 ROLE GODP",
             "0 @C@ INDI", "1 FAMC @F@", "2 PEDI adopted", "1 ASSO @A@", "2 RELA baptize", "1 ASSO @A@",
             "2 RELA baptize", "0 @F@ FAM", "1 HUSB @A@", "1 WIFE @B@", "1 CHIL @C@", "0 TRLR"}));
    ClsGedcom import({}, {}, {});
    import.SetImportParameters(tekst, int32_t(TekstCodering::Utf8ZonderBom));
    ClsDatabase* const vorige = Nskestrum::OpenDatabase;
    Nskestrum::OpenDatabase = db.get();
    import.Execute();
    Nskestrum::OpenDatabase = vorige;
    EXPECT_FALSE(import.Cancelled);
    ExpectWholeLinkIndex(*db);

    // The total asked for below is six pairs in two directions: 1 old couple, 1 new couple, 2 for
    // child and parents, 1 for the witness and 1 for the godparent. Had the repeated ASSO with
    // RELA baptize been kept, there would be 14 records instead of 12.
    const std::vector<ClsKoppelingRecord> links = db->koppelingen.records();
    // The tree's pair, the couple, the adopted child's two pairs, one baptism witness pair
    // and the godparent's pair.
    EXPECT_EQ(links.size(), 12u);
    for (const ClsKoppelingRecord& k : links) {
        // Turning a link round must give another link of the index, whatever its role. A count of
        // exactly 1 rejects both a link that misses its counterpart and one that was stored twice.
        ClsKoppelingRecord omgekeerd = k;
        ClsDatabase::keerKoppelingOm(omgekeerd);
        EXPECT_EQ(std::count_if(links.begin(), links.end(),
                                [&](const ClsKoppelingRecord& o) {
                                    // Two records are equal if neither sorts before the other.
                                    // This uses the index's own full comparison, so every field
                                    // that counts for the order counts here too.
                                    return !ClsKoppelingRecordVolledigVergelijk()(o, omgekeerd)
                                        && !ClsKoppelingRecordVolledigVergelijk()(omgekeerd, o);
                                }),
                  1)
            << k.Persoon1Id << ">" << k.Persoon2Id << " rol " << k.KoppelingRol;
    }
    // The relation ids on the links from the adopted child to its parents. As a set it also shows
    // whether both parents were given the same id.
    std::set<uint32_t> eigenRelaties;
    uint32_t gezin = 0;
    for (const ClsKoppelingRecord& k : links) {
        // Person 3 is the husband @A@, so his partner link tells which relation id the family
        // itself has.
        if (k.Persoon1Id == 3 && k.KoppelingRol == 1)
            gezin = k.RelatieId;
        // Person 5 is the child @C@ and role 2 leads to a parent. Adoption has changed the kind of
        // link to 1 on both.
        if (k.Persoon1Id == 5 && k.KoppelingRol == 2) {
            EXPECT_EQ(k.Koppelingsoort, 1);
            eigenRelaties.insert(k.RelatieId);
        }
    }
    EXPECT_NE(gezin, 0u);
    // Father and mother each get a relation id of their own, so two ids are expected, and neither
    // may be the family's: a link that shared it would be tied to the couple's relation again.
    EXPECT_EQ(eigenRelaties.size(), 2u);
    EXPECT_FALSE(eigenRelaties.contains(gezin));
}

TEST(GedcomImport, WitnessesAndNotesOfAFamilyGoToItsNoteAlsoWithOnePartner)
{
    for (bool beide : {true, false}) {
        SCOPED_TRACE(beide);
        // @I2@ is in the file in both rounds. Only the WIFE line differs, so the second round
        // tests a family with one partner and not a missing person.
        QByteArray ged = Ged({"0 HEAD", "0 @I1@ INDI", "0 @I2@ INDI", "0 @F1@ FAM", "1 HUSB @I1@"});
        if (beide)
            ged += "1 WIFE @I2@\r\n";
        ged += Ged({"1 _WITN Jan Jansen", "1 NOTE Eerste regel", "2 CONT tweede regel", "2 CONT derde",
                    "1 WITN Piet Pietersen", "1 _WITN", "0 TRLR"});
        Import import(ged);
        ASSERT_TRUE(import.db);
        const std::vector<ClsRelatieRecord> relaties = Relaties(*import.db);
        ASSERT_EQ(relaties.size(), 1u);
        // The parts stand in the order of the file, with a line end between them. Both _WITN and
        // WITN get the prefix, each CONT starts a new line, and the _WITN without a value adds
        // nothing, not even an empty line.
        EXPECT_EQ(import.db->notities.geefTekst(relaties[0].NotitieIdRelatie),
                  u"Getuige: Jan Jansen\r\nEerste regel\r\ntweede regel\r\nderde\r\nGetuige: Piet Pietersen"_s);
    }
}

TEST(GedcomImport, FamiliesThatStopTheImport)
{
    struct Geval {
        const char* naam;
        QByteArray ged;
        QStringList fouten;
    } gevallen[] = {
        {"second husband",
         Ged({"0 HEAD", "0 @I1@ INDI", "0 @I2@ INDI", "0 @F1@ FAM", "1 HUSB @I1@", "1 HUSB @I2@", "1 CHIL @I2@",
              "0 TRLR"}),
         {u"Fout: Meer dan een HUSB in FAM-record"_s, u"Het importeren van de GEDCOM is gestopt op regel 6"_s}},
        {"second wife",
         Ged({"0 HEAD", "0 @I1@ INDI", "0 @I2@ INDI", "0 @F1@ FAM", "1 WIFE @I1@", "1 CHIL @I2@", "1 WIFE @I2@",
              "0 TRLR"}),
         {u"Fout: Meer dan een WIFE in FAM-record"_s, u"Het importeren van de GEDCOM is gestopt op regel 7"_s}},
        {"one id for two families",
         Ged({"0 HEAD", "0 @I1@ INDI", "0 @I2@ INDI", "0 @F1@ FAM", "1 HUSB @I1@", "0 @F1@ FAM", "1 WIFE @I2@",
              "0 TRLR"}),
         {u"Fout: Referentie @F1@ is niet uniek"_s, u"Het importeren van de GEDCOM is gestopt op regel 4"_s}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Import import(g.ged);
        ASSERT_TRUE(import.db);
        EXPECT_TRUE(import.cancelled);
        EXPECT_EQ(import.Fouten(), g.fouten);
        // What was read of the family before the refused line is dropped as well: the first
        // husband or wife and the child leave neither a relation nor a link.
        EXPECT_TRUE(Relaties(*import.db).empty());
        EXPECT_EQ(import.db->koppelingen.aantal(), 0u);
        // The stop ends the pass: no person is read.
        EXPECT_EQ(import.db->personen.aantal(), 0u);
        EXPECT_FALSE(import.Gelogd(Gereed));
    }
}

// ---- Persons

TEST(GedcomImport, PersonValues)
{
    // M gives 1 and F gives 0. The comparison is exact: a small m or an unknown letter gives 2,
    // the same as a person without a SEX line.
    struct Geval {
        const char* regels;
        // The check gets the tree as well, because texts such as codes and names are held in the
        // tree's stores and the person record has only their ids.
        std::function<bool(const ClsPersoonRecord&, ClsDatabase&)> klopt;
    } gevallen[] = {
        {"", [](const ClsPersoonRecord& p, ClsDatabase&) {
             ClsDatum vandaag;
             vandaag.Vandaag();
             return p.Geslacht == 2 && p.RecordGemaaktDoor == 2 && p.DatumRecordGemaakt == vandaag;
         }},
        {"1 SEX M", [](const ClsPersoonRecord& p, ClsDatabase&) { return p.Geslacht == 1; }},
        {"1 SEX F", [](const ClsPersoonRecord& p, ClsDatabase&) { return p.Geslacht == 0; }},
        {"1 SEX m", [](const ClsPersoonRecord& p, ClsDatabase&) { return p.Geslacht == 2; }},
        {"1 SEX X", [](const ClsPersoonRecord& p, ClsDatabase&) { return p.Geslacht == 2; }},
        {"1 _BOLD\r\n1 _NOCHILD N\r\n1 _PRIVATE\r\n1 _INQUVAR2",
         [](const ClsPersoonRecord& p, ClsDatabase&) {
             // The tag itself sets the flag and its value is not weighed, so "_NOCHILD N" sets
             // Kinderloos too. Italic has no line in this case and shows that flags are not set
             // along with others.
             return p.vlag(ClsPersoonRecord::Bold) && p.vlag(ClsPersoonRecord::Kinderloos)
                 && p.vlag(ClsPersoonRecord::UitsluitenVanPublicatie) && p.vlag(ClsPersoonRecord::CheckAnders2)
                 && !p.vlag(ClsPersoonRecord::Italic);
         }},
        {"1 _COLOR 255", [](const ClsPersoonRecord& p, ClsDatabase&) {
             // The colour goes together with a flag that says it is in use. Without the flag, a
             // chosen colour 0 could not be told from no colour.
             return p.Kleur == 255 && p.vlag(ClsPersoonRecord::GebruikKleur);
         }},
        {"1 _COLOR rood", [](const ClsPersoonRecord& p, ClsDatabase&) {
             // A value that is not a number changes neither the colour nor the flag, so the person
             // looks as if the line were absent.
             return p.Kleur == 0 && !p.vlag(ClsPersoonRecord::GebruikKleur);
         }},
        {"1 REFN A-12\r\n1 _REFNAS 0012", [](const ClsPersoonRecord& p, ClsDatabase& db) {
             // Both codes hang on one CodeId; the second argument selects the _REFNAS text. It is
             // kept as text, so the leading zeros of 0012 survive.
             return db.codes.geefTekst(uint32_t(p.CodeId)) == u"A-12"_s
                 && db.codes.geefTekst(uint32_t(p.CodeId), true) == u"0012"_s;
         }},
        {"1 _INQUVAR1CAT Archief Leiden", [](const ClsPersoonRecord& p, ClsDatabase& db) {
             return db.uitzoeken.geefTekst(uint32_t(p.Check1Id)) == u"Archief Leiden"_s;
         }},
        {"1 _PATR Jansz", [](const ClsPersoonRecord& p, ClsDatabase& db) {
             // Without a NAME line the patronymic is the whole of the text that VoornaamId leads
             // to.
             return db.voornamen.geefTekst(uint32_t(p.VoornaamId)) == u"Jansz"_s;
         }},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.regels);
        QByteArray ged = "0 HEAD\r\n0 @I1@ INDI\r\n";
        // The first case has no lines; adding a line end for it would put an empty line in the
        // file.
        if (*g.regels)
            ged += QByteArray(g.regels) + "\r\n";
        ged += "0 TRLR\r\n";
        Import import(ged);
        ASSERT_TRUE(import.db);
        EXPECT_FALSE(import.cancelled);
        ASSERT_TRUE(import.db->personen.bevat(1));
        ClsPersoonRecord p = import.db->leesPersoon(1);
        EXPECT_TRUE(g.klopt(p, *import.db));
    }
}

TEST(GedcomImport, ABadColourIsLoggedAndTheImportGoesOn)
{
    Import import(Ged({"0 HEAD", "0 @I1@ INDI", "1 _COLOR rood", "0 @I2@ INDI", "0 TRLR"}));
    ASSERT_TRUE(import.db);
    EXPECT_FALSE(import.cancelled);
    EXPECT_TRUE(import.Fout(u"Ongeldige kleur rood op regel 3"_s));
    EXPECT_EQ(import.db->personen.aantal(), 2u);
}

TEST(GedcomImport, TheFirstReferenceMarkWins)
{
    // This setting is global and outlives a run. It must be 0 beforehand, because a person chosen
    // earlier could decide the result, and it goes back to 0 so that it does not point at a person
    // of a tree that is gone.
    Nseigenschappen::ReferencePerson = 0;
    Import import(Ged({"0 HEAD", "0 @I1@ INDI", "0 @I2@ INDI", "1 _REFERENCE", "0 @I3@ INDI", "1 _REFERENCE",
                       "0 TRLR"}));
    ASSERT_TRUE(import.db);
    // Persons 2 and 3 both carry the mark. The later one must not replace the first.
    EXPECT_EQ(Nseigenschappen::ReferencePerson, 2);
    Nseigenschappen::ReferencePerson = 0;
}

TEST(GedcomImport, TwoPersonsWithOneIdStopTheImport)
{
    Import import(Ged({"0 HEAD", "0 @I5@ INDI", "1 SEX M", "0 @I5@ INDI", "1 SEX F", "0 @I6@ INDI", "0 TRLR"}));
    ASSERT_TRUE(import.db);
    EXPECT_TRUE(import.cancelled);
    EXPECT_EQ(import.Fouten().mid(import.Fouten().size() - 2),
              (QStringList{u"Fout: Referentie @I5@ is niet uniek"_s, u"Het importeren van de GEDCOM is gestopt op regel 4"_s}));
    // The first record took the later one's id; nothing after the refused one is read.
    EXPECT_EQ(import.db->personen.aantal(), 1u);
    // Numbers are given out before the records are converted: the first @I5@ gets 1, and the
    // second then claims the same pointer with 2. When the first record is converted, its pointer
    // leads to 2, so the man of the first record is stored there.
    EXPECT_EQ(import.db->leesPersoon(2).Geslacht, ClsPersoonRecord::Man);
    EXPECT_FALSE(import.Gelogd(Gereed));
}

TEST(GedcomImport, RecordsTheTreeRefusesEndTheRunAsFailed)
{
    // While another thread holds the tables, nothing is written: the import must not end
    // as if it had succeeded.
    struct Geval {
        const char* naam;
        QByteArray ged;
        QString melding;
    } gevallen[] = {
        {"a family", Ged({"0 HEAD", "0 @I1@ INDI", "0 @I2@ INDI", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "0 TRLR"}),
         u"Relatie @F1@ kan niet worden opgeslagen|7"_s},
        {"a person", Ged({"0 HEAD", "0 @I1@ INDI", "1 SEX M", "0 TRLR"}), u"Persoon @I1@ kan niet worden opgeslagen|4"_s},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Opties opties;
        // This hook is called with the importer before it runs. The restriction starts only there,
        // so the helper can still open its tree normally; the exempted thread is set to another
        // one than the import's.
        Import import(g.ged, opties, [](ClsGedcom&) {
            Nskestrum::VrijgesteldeThreadId = 0xFFFFFFF0u;
            TabellenBeperkt = true;
        });
        // Both globals are lifted before the checks, because these read the same tables and the
        // next case has to open a new tree.
        TabellenBeperkt = false;
        Nskestrum::VrijgesteldeThreadId = 0;
        ASSERT_TRUE(import.db);
        EXPECT_TRUE(import.cancelled);
        // The family's links went with it: no second error for links that name no relation.
        EXPECT_EQ(import.Fouten(), (QStringList{g.melding.section(u'|', 0, 0),
                                                u"Het importeren van de GEDCOM is gestopt op regel "_s
                                                    + g.melding.section(u'|', 1)}));
        EXPECT_EQ(import.db->personen.aantal(), 0u);
        EXPECT_EQ(import.db->koppelingen.aantal(), 0u);
    }
}

// ---- Stopping

QByteArray Stamboom(int gezinnen)
{
    // Family g has father 3g, mother 3g + 1 and child 3g + 2; family 2 has @I6@, @I7@ and @I8@.
    // Each family adds three persons and one FAM record, so the progress maximum is 4 * gezinnen.
    // Pointers start at 0 but the tree's numbers at 1, so @I0@ becomes person 1.
    QByteArray ged = "0 HEAD\r\n1 CHAR UTF-8\r\n";
    for (int i = 0; i < gezinnen * 3; ++i)
        ged += "0 @I" + QByteArray::number(i) + "@ INDI\r\n1 SEX " + (i % 3 == 1 ? "F" : "M") + "\r\n";
    for (int g = 0; g < gezinnen; ++g) {
        const QByteArray n = QByteArray::number(g * 3);
        ged += "0 @F" + QByteArray::number(g) + "@ FAM\r\n1 HUSB @I" + n + "@\r\n1 WIFE @I" + QByteArray::number(g * 3 + 1)
            + "@\r\n1 CHIL @I" + QByteArray::number(g * 3 + 2) + "@\r\n";
    }
    return ged + "0 TRLR\r\n";
}

TEST(GedcomImport, AStopInTheFamilyStageLeavesAWholeSortedIndex)
{
    Opties opties;
    // The maximum of 40 is 30 persons and 10 families, which tells this pass from others that
    // report progress. Families have positions 1 to 10, so position 3 lies in the family stage.
    opties.bijVoortgang = [](ClsGedcom& import, int32_t maximum, int32_t positie) {
        if (maximum == 40 && positie == 3)
            import.Terminate();
    };
    Import import(Stamboom(10), opties);
    ASSERT_TRUE(import.db);
    EXPECT_TRUE(import.cancelled);
    // A stop that was asked for is not an error: the run is cancelled but the log has no error
    // line, unlike a run that ends on a refused record.
    EXPECT_TRUE(import.Fouten().isEmpty()) << import.Fouten().join(u'\n').toStdString();
    EXPECT_FALSE(import.Gelogd(Gereed));
    // The stop takes effect between records. The third family is completed, with its relation, and
    // the fourth is not begun.
    EXPECT_EQ(Relaties(*import.db).size(), 3u);
    EXPECT_EQ(import.db->personen.aantal(), 0u);
    // The families' links name persons the run never added: kept, they would point into
    // nothing, and a person added later under one of those numbers would find relatives.
    EXPECT_TRUE(import.db->koppelingen.records().empty());
    ExpectWholeLinkIndex(*import.db);
}

TEST(GedcomImport, AStopInThePersonStageKeepsWhatWasRead)
{
    Opties opties;
    opties.bijVoortgang = [](ClsGedcom& import, int32_t maximum, int32_t positie) {
        // The ten families take positions 1 to 10, so position 15 is the fifth person.
        if (maximum == 40 && positie == 15)
            import.Terminate();
    };
    Import import(Stamboom(10), opties);
    ASSERT_TRUE(import.db);
    EXPECT_TRUE(import.cancelled);
    EXPECT_TRUE(import.Fouten().isEmpty());
    EXPECT_FALSE(import.Gelogd(Gereed));
    EXPECT_EQ(Relaties(*import.db).size(), 10u);
    // Persons 1, 2 and 3 are the whole first family; 4 and 5 are the couple of the second, whose
    // child 6 has not been read. The links among the first three and between 4 and 5 can stay,
    // those to 6 cannot.
    EXPECT_EQ(import.db->personen.aantal(), 5u);
    // The links between the persons read stay; those to persons not read yet go.
    EXPECT_FALSE(import.db->koppelingen.records().empty());
    ExpectWholeLinkIndex(*import.db);
}

TEST(GedcomImport, StoppingTheThreadMidImport)
{
    Databasetest::Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    // The loop below waits for three reports. It also looks at isKlaar(), because an import that
    // ended sooner would never send the third and the loop would not end.
    std::atomic<int> rapporten{0};
    bool geeindigd = false;
    ClsGedcom import([&](int32_t, int32_t) { ++rapporten; }, {}, {});
    import.SetOnEnd([&](ClsGedcom&) { geeindigd = true; });
    import.SetImportParameters(QString::fromLatin1(Stamboom(3000)), int32_t(TekstCodering::Utf8ZonderBom));
    // The import's thread works on this tree, so the pointer may go back only after Stop() has
    // returned.
    ClsDatabase* const vorige = Nskestrum::OpenDatabase;
    Nskestrum::OpenDatabase = db.get();
    import.Start();
    // The reports are served here, on the main thread, until the import is well under way.
    while (rapporten < 3 && !import.isKlaar())
        ClsThreadBasis::verwerkSynchronisatie();
    import.Stop();
    Nskestrum::OpenDatabase = vorige;
    // Directly after Stop() the thread must be finished and the end handler must have run, without
    // any further waiting. Only then can the importer and the tree be destroyed at the end of the
    // test.
    EXPECT_TRUE(import.isKlaar());
    EXPECT_TRUE(geeindigd);
    EXPECT_TRUE(import.Cancelled);
    // 3000 families have 9000 persons. Fewer than that shows that the stop cut the import short
    // and did not merely wait for it.
    EXPECT_LT(db->personen.aantal(), 9000u);
    ExpectWholeLinkIndex(*db);
    const std::vector<ClsKoppelingRecord> links = db->koppelingen.records();
    EXPECT_TRUE(std::is_sorted(links.begin(), links.end(), ClsKoppelingRecordVolledigVergelijk()));
}

TEST(GedcomImport, AStopBeforeTheStartImportsNothing)
{
    Databasetest::Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    QStringList log;
    ClsGedcom import({}, [&](const QString& t, int32_t) { log.append(t); }, {});
    import.SetImportParameters(QString::fromLatin1(Stamboom(2)), int32_t(TekstCodering::Utf8ZonderBom));
    // Start() is never called. Stop() must still return, mark the import as cancelled and leave it
    // finished, and no part of the text may reach the tree.
    ClsDatabase* const vorige = Nskestrum::OpenDatabase;
    Nskestrum::OpenDatabase = db.get();
    import.Stop();
    Nskestrum::OpenDatabase = vorige;
    EXPECT_TRUE(import.Cancelled);
    EXPECT_TRUE(import.isKlaar());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(db->personen.aantal(), 0u);
}

TEST(GedcomImport, OptionsAreBackAtTheirDefaultsAfterARun)
{
    Databasetest::Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    // The four options below are set to the opposite of their defaults, so that the reset shows
    // for each of them.
    ClsGedcom import({}, {}, {});
    import.SetImportParameters(u"0 HEAD\r\n0 TRLR\r\n"_s, int32_t(TekstCodering::Utf8ZonderBom));
    import.ConvertName = false;
    import.ConvertPrefix = false;
    import.UnknownToNote = true;
    import.ImportUserSettings = true;
    ClsDatabase* const vorige = Nskestrum::OpenDatabase;
    Nskestrum::OpenDatabase = db.get();
    import.Execute();
    Nskestrum::OpenDatabase = vorige;
    // Options hold for one run. Whoever uses the same importer again has to set them again before
    // the next Execute().
    EXPECT_TRUE(import.ConvertName);
    EXPECT_TRUE(import.ConvertPrefix);
    EXPECT_FALSE(import.UnknownToNote);
    EXPECT_FALSE(import.ImportUserSettings);
}

// ---- Bad input

TEST(GedcomImport, MalformedFilesEndWithTheirMessagesAndAWholeTree)
{
    QByteArray lang = "0 HEAD\r\n0 @I1@ INDI\r\n1 NOTE ";
    lang += QByteArray(100000, 'x');
    lang += "\r\n0 @I2@ INDI\r\n0 TRLR\r\n";
    QByteArray willekeurig(65536, '\0');
    // The seed is fixed, so the bytes are the same in each run and a failure can be repeated.
    // bounded(256) gives 0 to 255, so every byte value can occur, including zero bytes and line
    // ends.
    QRandomGenerator bron(20261226);
    for (char& c : willekeurig)
        c = char(bron.bounded(256));

    // The number of persons is checked for broken files too: what can be read before and after a
    // bad line has to arrive. In "wrong levels" both persons do, although three lines between them
    // are malformed.
    struct Geval {
        const char* naam;
        QByteArray ged;
        uint32_t personen;
        QString melding;   // a level-1 line that must be there; empty: none at all
    } gevallen[] = {
        {"cut off in a record", "0 HEAD\r\n0 @I1@ INDI\r\n1 SEX M\r\n0 @I2@ INDI\r\n1 SE", 2, QString()},
        {"cut off in a level", "0 HEAD\r\n0 @I1@ INDI\r\n1 SEX M\r\nX", 1,
         u"GEDCOM-structuur onjuist op regel 4"_s},
        {"wrong levels", Ged({"0 HEAD", "0 @I1@ INDI", "3 SEX M", "-1 NAME", "1NAME Jan", "0 @I2@ INDI", "0 TRLR"}), 2,
         u"GEDCOM-structuur onjuist op regel 4"_s},
        {"a cycle of note pointers",
         Ged({"0 HEAD", "0 @I1@ INDI", "1 NOTE @N1@", "0 @N1@ NOTE", "1 NOTE @N2@", "0 @N2@ NOTE", "1 NOTE @N1@",
              "0 TRLR"}),
         1, QString()},
        {"a pointer to nothing", Ged({"0 HEAD", "0 @I1@ INDI", "1 FAMS @F9@", "0 @F1@ FAM", "1 CHIL @I9@", "0 TRLR"}),
         1, u"Onbekende verwijzing @I9@ op regel 5"_s},
        {"a line of 100,000 characters", lang, 2, QString()},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Import import(g.ged);
        ASSERT_TRUE(import.db);
        EXPECT_EQ(import.db->personen.aantal(), g.personen);
        if (g.melding.isEmpty()) {
            EXPECT_FALSE(import.cancelled) << import.Fouten().join(u'\n').toStdString();
        } else {
            // Only the presence of this message is asked for. Other errors may stand beside it,
            // and whether the run was cancelled is left open for these cases.
            EXPECT_TRUE(import.Fout(g.melding)) << import.Fouten().join(u'\n').toStdString();
        }
        ExpectWholeLinkIndex(*import.db);
        // Saving goes through the whole tree once more and shows that it is still usable after a
        // bad file.
        EXPECT_TRUE(import.db->bewaarStamboom());
    }

    // Random bytes: refused or read line by line, never a crash, and the tree stays usable.
    Import ruis(willekeurig);
    ASSERT_TRUE(ruis.db);
    EXPECT_TRUE(ruis.uitgevoerd);
    EXPECT_FALSE(ruis.Fouten().isEmpty());
    ExpectWholeLinkIndex(*ruis.db);
    EXPECT_TRUE(ruis.db->bewaarStamboom());
}

// ---- Files of other programs

TEST(GedcomImport, FilesOfOtherPrograms)
{
    // Without the test files this is a failure and not a skipped test, so a badly set up
    // environment cannot pass unnoticed. FAIL() also leaves the test at once.
    if (Testmap().isEmpty())
        FAIL() << "KESTRUM_TESTDATA is not set";
    struct Bestand {
        const char* naam;
        uint32_t personen;   // the file's INDI records
        uint32_t families;   // its FAM records
        int links;           // link records; -1: not counted here
    } bestanden[] = {
        {"555SAMPLE.GED", 3, 2, -1},       {"555SAMPLE16BE.GED", 3, 2, -1}, {"555SAMPLE16LE.GED", 3, 2, -1},
        {"MINIMAL555.GED", 0, 0, 0},       {"REMARR.GED", 3, 3, 6},         {"SSMARR.GED", 2, 1, 2},
        {"TGC551.ged", 15, 7, -1},         {"TGC55C.ged", 15, 7, -1},       {"sample-5.51.ged", 3, 2, -1},
        {"age.ged", 1, 0, 0},              {"escapes.ged", 1, 0, 0},        {"extension-record.ged", 1, 0, 0},
        {"extensions.ged", 1, 0, 0},       {"filename-1.ged", 0, 0, 0},     {"lang.ged", 0, 0, 0},
        {"long-url.ged", 0, 0, 0},         {"maximal70.ged", 4, 2, -1},     {"minimal70.ged", 0, 0, 0},
        {"notes-1.ged", 0, 0, 0},          {"obje-1.ged", 1, 0, 0},         {"remarriage1.ged", 3, 2, 4},
        {"remarriage2.ged", 3, 3, 6},      {"same-sex-marriage.ged", 2, 1, 2}, {"voidptr.ged", 2, 1, 2},
        {"xref.ged", 6, 0, 0},
    };
    // Ties the table to the directory: a file that is added or removed without changing the table
    // makes the test fail, so no file stays untested.
    EXPECT_EQ(QDir(Testmap()).entryList({u"*.ged"_s, u"*.GED"_s}, QDir::Files).size(), int(std::size(bestanden)));
    for (const Bestand& b : bestanden) {
        SCOPED_TRACE(b.naam);
        Import import(LeesBytes(QString::fromLatin1(b.naam)));
        ASSERT_TRUE(import.db);
        EXPECT_FALSE(import.cancelled) << import.Fouten().join(u'\n').toStdString();
        // The closing message is asked for files without persons or families as well; a valid file
        // with nothing to convert is a success.
        EXPECT_TRUE(import.Gelogd(Gereed));
        EXPECT_EQ(import.db->personen.aantal(), b.personen);
        EXPECT_EQ(Relaties(*import.db).size(), b.families);
        // In the counted files the links are those of couples, two for each: the three families of
        // remarriage2.ged give 6. The same couple married twice keeps both pairs, since these
        // belong to different relations and are not doubles.
        if (b.links >= 0) {
            EXPECT_EQ(int(import.db->koppelingen.aantal()), b.links);
        }
        ExpectWholeLinkIndex(*import.db);
    }
}

TEST(GedcomImport, FamilyContentOfOtherProgramsFiles)
{
    if (Testmap().isEmpty())
        FAIL() << "KESTRUM_TESTDATA is not set";
    // remarriage2: I1 (man) married I2 (woman) twice and I3 in between.
    Import import(LeesBytes(u"remarriage2.ged"_s));
    ASSERT_TRUE(import.db);
    EXPECT_EQ(import.db->leesPersoon(1).Geslacht, ClsPersoonRecord::Man);
    EXPECT_EQ(import.db->leesPersoon(2).Geslacht, ClsPersoonRecord::Vrouw);
    std::vector<std::pair<uint32_t, uint32_t>> paren;
    for (const ClsRelatieRecord& r : Relaties(*import.db))
        paren.emplace_back(r.Persoon1Id, r.Persoon2Id);
    std::sort(paren.begin(), paren.end());
    // The pairs are sorted first, so the order in the relation store does not matter. A second
    // marriage of the same two persons stays a relation of its own, which is why {1, 2} is
    // expected twice.
    EXPECT_EQ(paren, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 2}, {1, 2}, {1, 3}}));

    // The 5.5.5 sample in UTF-16 gives the same tree as in UTF-8.
    Import utf8(LeesBytes(u"555SAMPLE.GED"_s));
    Import utf16(LeesBytes(u"555SAMPLE16BE.GED"_s));
    ASSERT_TRUE(utf8.db && utf16.db);
    EXPECT_EQ(Links(*utf8.db), Links(*utf16.db));
    // Two empty lists would be equal too, so this makes sure that the comparison above had links
    // to compare.
    EXPECT_GT(utf8.db->koppelingen.aantal(), 0u);
}

}

namespace {

TEST(GedcomImport, ImportedPersonsStandInThePersonListOrder)
{
    Databasetest::Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    // The persons already in the tree have names at both ends of the alphabet, so the imported
    // Bakker, Meijer and Visser belong between them and simply adding them at the end would give a
    // wrong order.
    ASSERT_NE(db->voegPersoonToe(Databasetest::maakPersoon(*db, 1, u"Zwart"_s, u"Jan"_s), false), 0u);
    ASSERT_NE(db->voegPersoonToe(Databasetest::maakPersoon(*db, 2, u"Aalders"_s, u"Piet"_s), false), 0u);
    ClsGedcom import({}, {}, {});
    import.SetImportParameters(QString::fromLatin1(Ged({"0 HEAD", "0 @A@ INDI", "1 NAME Kees /Visser/", "0 @B@ INDI",
                                                        "1 NAME Anna /Bakker/", "0 @C@ INDI", "1 NAME Dirk /Meijer/",
                                                        "0 TRLR"})),
                               int32_t(TekstCodering::Utf8ZonderBom));
    ClsDatabase* const vorige = Nskestrum::OpenDatabase;
    Nskestrum::OpenDatabase = db.get();
    import.Execute();
    Nskestrum::OpenDatabase = vorige;
    ASSERT_FALSE(import.Cancelled);
    // Takes the ids in the order the person list has at that moment, so calling it before and
    // after sorting shows whether anything moved.
    const auto ids = [&] {
        std::vector<uint32_t> uit;
        for (const ClsPersoonRecord& p : db->personen.records())
            uit.push_back(p.Id);
        return uit;
    };
    const std::vector<uint32_t> naImport = ids();
    EXPECT_EQ(naImport.size(), 5u);
    // Sorting must change nothing. If the import left the list unsorted, persons would move here
    // and the two lists of ids would differ.
    db->sorteerPersonen();
    EXPECT_EQ(naImport, ids());
    // The tree goes on handing out ids after the imported ones.
    EXPECT_EQ(db->volgendPersoonId(), 6u);
    // Adding a person by the normal way after an import must still work; with the 2 first and 3
    // imported persons the tree then holds 6.
    EXPECT_NE(db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Bos"_s, u"Klaas"_s), false), 0u);
    EXPECT_EQ(db->personen.aantal(), 6u);
}

}

namespace {

// The torture test's own notes: every person is a descendant of the matriarch or the spouse
// of one, so the tree is one whole; the three children have no SEX line, and from each of
// them five generations of ancestors are shown, as from the matriarch five of descendants.
TEST(GedcomImport, TortureTestFamiliesAsItsNotesDescribeThem)
{
    if (Testmap().isEmpty())
        FAIL() << "KESTRUM_TESTDATA is not set";
    for (const char* naam : {"TGC551.ged", "TGC55C.ged"}) {
        SCOPED_TRACE(naam);
        Import import(LeesBytes(QString::fromLatin1(naam)));
        ASSERT_TRUE(import.db);
        ClsDatabase& db = *import.db;
        // Parents of each person, from the role 2 links, and in buren everyone a person is linked
        // to in whatever role. As links are stored from both sides, buren can be walked in either
        // direction.
        std::map<uint32_t, std::set<uint32_t>> ouders;
        std::map<uint32_t, std::set<uint32_t>> buren;
        for (const ClsKoppelingRecord& k : db.koppelingen.records()) {
            buren[k.Persoon1Id].insert(k.Persoon2Id);
            if (k.KoppelingRol == 2)
                ouders[k.Persoon1Id].insert(k.Persoon2Id);
        }
        // A walk over all links, starting at person 1. Since a whole tree can be reached from any
        // of its persons, the choice of the start does not matter. rij is used as a stack; its
        // order has no influence on the result.
        std::set<uint32_t> bereikt{1};
        std::vector<uint32_t> rij{1};
        while (!rij.empty()) {
            const uint32_t p = rij.back();
            rij.pop_back();
            // insert() reports true only for a person not met before, so each one is put on the
            // stack once and the walk ends although families form circles.
            for (uint32_t b : buren[p])
                if (bereikt.insert(b).second)
                    rij.push_back(b);
        }
        EXPECT_EQ(bereikt.size(), size_t(db.personen.aantal()));

        // Generations of ancestors above a person.
        std::function<int(uint32_t)> generaties = [&](uint32_t p) {
            // Without parents the result is 0; otherwise it is one more than the highest result of
            // the parents, so a person with known grandparents and nobody above them gives 2. The
            // recursion ends only if nobody is their own ancestor.
            int hoogste = 0;
            // Looking up a person without parents adds an empty set to the map while this loop
            // runs over another of its sets. That is allowed, because inserting into a std::map
            // leaves references to its other elements valid.
            for (uint32_t o : ouders[p])
                hoogste = std::max(hoogste, generaties(o) + 1);
            return hoogste;
        };
        int kinderenZonderGeslacht = 0;
        for (const ClsPersoonRecord& p : db.personen.records()) {
            // Unknown sex alone is not enough: a person without parents, such as someone who
            // married in, is not one of the three children.
            if (p.Geslacht == ClsPersoonRecord::GeslachtOnbekend && !ouders[p.Id].empty()) {
                ++kinderenZonderGeslacht;
                EXPECT_EQ(generaties(p.Id), 5) << p.Id;
            }
        }
        // The check on five generations runs only for the persons found, so this count also guards
        // against a loop that found nobody.
        EXPECT_EQ(kinderenZonderGeslacht, 3);
    }
}

}

TEST(GedcomImport, TheSummaryCountsSourceRecordsNotTheHeadersProgramNorCitationsAndMediaNotTheirPointers)
{
    struct Geval {
        const char* naam;
        std::vector<const char*> regels;
        // The summary line without its level. The check puts "0|" before it.
        const char* verwacht;
    };
    // In the last case @O1@ counts once for its three pointers, and the two media in place count
    // one each: 1 + 1 + 1 = 3. Counting pointers and structures alike would give 5. In the second
    // case the two citations of @S1@ leave the source count at 1.
    const std::vector<Geval> gevallen = {
        {"no source record", {"0 @I1@ INDI", "1 NAME Jan /Smit/"}, "Bronnen: 0"},
        {"one record, two citations",
         {"0 @I1@ INDI", "1 NAME Jan /Smit/", "1 SOUR @S1@", "1 BIRT", "2 SOUR @S1@", "0 @S1@ SOUR", "1 TITL Doopboek"},
         "Bronnen: 1"},
        // The media count counts the media: a record once however often it is pointed at, and
        // each structure in place, the program's own _OBJE of an event as well.
        {"one media record pointed at three times, a medium in place and one of an event",
         {"0 @I1@ INDI", "1 NAME Jan /Smit/", "1 OBJE @O1@", "1 OBJE", "2 FILE a.jpg", "1 BIRT", "2 OBJE @O1@",
          "2 _OBJE", "3 FILE b.jpg", "0 @I2@ INDI", "1 NAME Piet /Smit/", "1 OBJE @O1@", "0 @O1@ OBJE", "1 FILE c.jpg"},
         "Materiaal: 3"},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        // Every case gets a header with a SOUR line that names the sending program. The first case
        // expects 0 sources in spite of it, so a count of all SOUR lines would fail there.
        std::vector<const char*> regels = {"0 HEAD", "1 SOUR Zendprogramma", "2 VERS 3.1", "1 GEDC", "2 VERS 5.5.1",
                                           "1 CHAR UTF-8"};
        regels.insert(regels.end(), geval.regels.begin(), geval.regels.end());
        regels.push_back("0 TRLR");
        QByteArray bestand;
        for (const char* regel : regels)
            bestand += QByteArray(regel) + "\r\n";
        const Import import(bestand);
        ASSERT_TRUE(import.db);
        // contains() on a string list compares whole entries, so "Bronnen: 1" is not satisfied by
        // a line with "Bronnen: 10".
        EXPECT_TRUE(import.log.contains(u"0|"_s + QString::fromLatin1(geval.verwacht)))
            << import.log.join(u"\n"_s).toStdString();
    }
}
