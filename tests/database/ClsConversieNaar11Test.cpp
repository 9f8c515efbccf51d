/*
 * Converts synthetic old family tree files to version 11 and checks both the result and what stays
 * on disk. The fixture writes a container built with OudeStamboom into a temporary folder, runs
 * ClsConversieNaar11 on it, and keeps the converter's messages; the tests then open the result
 * with ClsDatabase or compare the folder's entries by name. A group of tests swaps in other file
 * services for the length of a scope, to count calls, make one fail, stop at a chosen step or let
 * another session in between. Those tests usually measure a clean run first and spread their
 * points over its number of calls, so they follow the conversion when its number of steps changes.
 */
#include "database/ClsConversieNaar11.h"

#include "database/DatabaseTesthulp.h"
#include "database/OudeStamboomTesthulp.h"
#include "database/ClsStamboomslot.h"
#include "database/Stamboombestanden.h"
#include "platform/ClsZipArchief.h"
#include "platform/CrashBestandsdiensten.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/TussenkomstBestandsdiensten.h"
#include "store/ClsBestandMetDatarecords.h"
#include "store/ClsGeboorteRecord_Vervallen.h"
#include "store/ClsOverlijdenRecord_Vervallen.h"
#include "store/ClsPersoonRecord_Vervallen.h"
#include "util/Nskestrum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <map>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;
using namespace Oudestamboomtest;

namespace {

// Records what the converter reports, so a test can check order and counts afterwards. Maximum and
// position hold only the latest values, which is why the end state of a table has to be saved when
// the next one is announced.
struct Voortgang : ClsConversievoortgang {
    QStringList stappen;
    QStringList bestanden;
    uint32_t bestandMax = 0, bestandPos = 0, totaalMax = 0, totaalPos = 0;
    std::vector<std::pair<uint32_t, uint32_t>> bestandEinde;   // (max, position) at each table's end
    int gebeurtenissen = 0;
    void toonStap(const QString& t) override { stappen << t; }
    void toonBestand(const QString& t) override
    {
        // The first announcement has no table before it, so nothing is saved then, and the last
        // table has no announcement after it. Seven announced tables therefore give six pairs.
        if (!bestanden.isEmpty())
            bestandEinde.emplace_back(bestandMax, bestandPos);
        bestanden << t;
    }
    void zetBestandMaximum(uint32_t m) override { bestandMax = m; }
    void zetBestandPositie(uint32_t p) override { bestandPos = p; }
    void zetTotaalMaximum(uint32_t m) override { totaalMax = m; }
    void zetTotaalPositie(uint32_t p) override { totaalPos = p; }
    void verwerkGebeurtenissen() override { ++gebeurtenissen; }
};

// A file that cannot be opened reads the same as an empty one. Comparisons with non-empty contents
// therefore also prove that the file exists.
QByteArray leesBestand(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because a fatal assertion can only stand in a void function. A failed open ends
// this helper and marks the test failed, but the calling test runs on. The file is closed on
// return, so the bytes are there for the code that reads them next.
void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhoud);
}

// Hidden entries are included, so a leftover with a leading dot also breaks a comparison. The
// result is sorted by name and can be compared directly with a list written in that order.
QStringList bestandenIn(const QString& map)
{
    return QDir(map).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Builds the 64 bytes of a fact: id at 0, kind at 4, an empty date at 8, and the filler everywhere
// else. The filler makes any byte that the conversion drops or shifts visible. A kind of -1 is
// stored as 0xFFFFFFFF and reads back as -1.
QByteArray feitBytes(uint32_t id, int32_t soort, uint8_t vulling)
{
    QByteArray b(64, char(vulling));
    zetWoord(b, 0, id);
    zetWoord(b, 4, uint32_t(soort));
    zetWoord(b, 8, 0);   // an empty begin date
    return b;
}

// Builds the 24 bytes of a material. The test of the whole tree reads the word at 4 back as PadId,
// the byte at 12 as Publiek and the word at 16 as Type, so a change of these constants has to be
// followed there.
QByteArray materiaalBytes(uint32_t id, uint32_t pad)
{
    QByteArray b(24, '\0');
    zetWoord(b, 0, id);
    zetWoord(b, 4, pad);
    zetWoord(b, 8, 7);
    b[12] = 1;
    zetWoord(b, 16, 2);
    return b;
}

// Sets only the two persons and the kind; all other fields are as Init leaves them, and callers
// add dates or reasons to the returned copy.
ClsRelatieRecord relatie(uint32_t id, uint32_t a, uint32_t b, uint16_t vorm)
{
    ClsRelatieRecord r;
    r.Init(id);
    r.Persoon1Id = a;
    r.Persoon2Id = b;
    r.zetSoort(vorm);
    return r;
}

// Three persons, a relation of the first two with both its links and a fact.
OudeStamboom kleineOudeStamboomZonderMateriaal()
{
    // The links go both ways, 1 to 2 and 2 to 1, and both name relation 100, so the relation and
    // its links agree. Tests that use this tree expect three persons and one relation after the
    // conversion.
    OudeStamboom oud;
    for (uint32_t id = 1; id <= 3; ++id)
        oud.persoon(OudePersoon(id).woord(88, 1));
    oud.relatie(relatie(100, 1, 2, 0));
    oud.koppeling(koppeling(1, 2, 1, 100));
    oud.koppeling(koppeling(2, 1, 1, 100));
    oud.feit(feitBytes(10, 0, 0));
    return oud;
}

// The same with a material: a record for every converter to work on.
QByteArray kleineOudeStamboom()
{
    OudeStamboom oud = kleineOudeStamboomZonderMateriaal();
    oud.materiaal(materiaalBytes(20, 1));
    return oud.container();
}

// The record type decides the slot size, which is the record's bytes plus a status word of 4. A
// missing file is not an error here: the open creates it, and the count is then 0.
template <class T>
uint32_t aantalSlots(const QString& pad)
{
    ClsBestandMetDatarecords<T> tabel(u"Test"_s, 1, Directmodus);
    tabel.open(pad);
    return tabel.aantal();
}

// Gives each test its own temporary folder, which goes when the fixture is destroyed. The two
// message members hold the outcome of the latest conversion only.
class ConversieTest : public ::testing::Test {
protected:
    QTemporaryDir map;
    ScriptGebruikersdiensten diensten;
    // Member initialisers run in the order of declaration, so map must stay declared above pad.
    QString pad = map.filePath(u"Familie.kstf"_s);

    void SetUp() override
    {
        zorgVoorPakker();
        Nseigenschappen::SetDefaults();
    }

    // Replaces whatever is at pad with the old tree and converts it, so it can be called again on
    // a tree that is already converted. If the write fails, no conversion runs and the messages
    // are still those of the run before.
    bool converteer(const OudeStamboom& oud, Voortgang* v = nullptr)
    {
        if (!oud.schrijf(pad))
            return false;
        return converteerBestaand(v);
    }
    // Converts the file as it lies at pad, for tests that prepare damaged contents or leftovers
    // themselves. Each call makes a new converter, so nothing carries over between runs except
    // what is on disk.
    bool converteerBestaand(Voortgang* v = nullptr)
    {
        Voortgang eigen;
        // Both branches are lvalues of the same type, so the expression is the caller's own object
        // and not a copy. A derived recorder such as Meter therefore keeps its overrides. The
        // local recorder is declared first so that it outlives the converter.
        ClsConversieNaar11 conversie(v ? *v : eigen);
        const bool gelukt = conversie.Convert(pad);
        // The messages are taken over on success and on failure alike, because the converter is
        // gone once this method returns.
        m_melding = conversie.melding();
        m_gereed = conversie.gereedMelding();
        return gelukt;
    }
    QString m_melding;
    QString m_gereed;
};

} // namespace

// ---- The tables of the previous format

TEST_F(ConversieTest, OldTablesCountWholeSlotsOnlyAndAFileShorterThanItsHeaderIsEmpty)
{
    // A table is a head of 20 bytes followed by slots of recordbytes + 4. The expected count is
    // the number of whole slots after the head, with any rest ignored.
    struct Geval {
        int recordbytes;
        int lengte;
        uint32_t verwacht;
    };
    // For 144 bytes a slot is 148: a length of 20 + 2 * 148 + 100 leaves 396 bytes after the head,
    // which is 2 slots and 100 bytes over. A length of 95 with slots of 76 leaves 75 bytes, one
    // too few, so 0. Lengths 7 and 0 are below the head and must give 0 rather than a count from a
    // negative length.
    const Geval gevallen[] = {
        {144, 20, 0}, {144, 20 + 2 * 148 + 100, 2}, {144, 7, 0}, {144, 0, 0},
        {40, 20 + 3 * 44 + 43, 3}, {64, 20 + 68 + 1, 1}, {24, 20 + 5 * 28, 5}, {72, 95, 0}, {72, 20 + 3 * 76 + 75, 3},
    };
    for (const Geval& g : gevallen) {
        // Size and length together make the name unique, so no case finds the file of another one.
        const QString bestand = map.filePath(u"t%1_%2.ksf"_s.arg(g.recordbytes).arg(g.lengte));
        schrijf(bestand, QByteArray(g.lengte, '\0'));
        uint32_t n = 0;
        // The record type is a template argument and must be known when compiling, so the size
        // from the table is turned into a type here. The default branch stands for the 72 bytes of
        // a relation; another size in the table needs its own case.
        switch (g.recordbytes) {
        case 144: n = aantalSlots<ClsPersoonRecord_Vervallen>(bestand); break;
        case 40: n = aantalSlots<ClsGeboorteRecord_Vervallen>(bestand); break;
        case 64: n = aantalSlots<ClsFeitRecord>(bestand); break;
        case 24: n = aantalSlots<ClsMateriaalRecord>(bestand); break;
        default: n = aantalSlots<ClsRelatieRecord>(bestand); break;
        }
        EXPECT_EQ(n, g.verwacht) << g.recordbytes << " " << g.lengte;
    }
}

// Makes three slots with status 0, 1 and 7 and reads them by a number that starts at 0. The count
// covers every slot, whatever its status.
TEST_F(ConversieTest, OldTableReadGivesLiveDeletedTooHighAndUnreadable)
{
    const QString bestand = map.filePath(u"Oud_sp.ksf"_s);
    QByteArray b(20, '\0');
    for (uint32_t status : {0u, 1u, 7u}) {
        // The filler is the status plus one, so the first byte of the record tells which slot was
        // read: 1 for slot 0 and 2 for slot 1. The status word then overwrites the first four
        // bytes of the slot.
        QByteArray slot(148, char(status + 1));
        zetWoord(slot, 0, status);
        b += slot;
    }
    schrijf(bestand, b);
    ClsBestandMetDatarecords<ClsPersoonRecord_Vervallen> tabel(u"Persoon"_s, 38, Directmodus);
    tabel.open(bestand);
    ASSERT_EQ(tabel.aantal(), 3u);
    ClsPersoonRecord_Vervallen r;
    EXPECT_EQ(tabel.leesRecord(r, 0), ClsDatarecordbestand::RecordLevend);
    EXPECT_EQ(r.Bytes[0], 1);
    EXPECT_EQ(tabel.leesRecord(r, 1), ClsDatarecordbestand::RecordVerwijderd);
    EXPECT_EQ(r.Bytes[0], 2) << "a deleted slot still fills the record";
    // With three slots the highest number is 2, so 3 is the first one that is too high.
    EXPECT_EQ(tabel.leesRecord(r, 3), ClsDatarecordbestand::RecordnummerTeHoog);
    tabel.sluit();
    // A file cut short after it was counted.
    QFile::setPermissions(bestand, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Leaves 376 bytes: the head, two whole slots and 60 bytes of a third. The open therefore
    // counts two slots.
    QFile(bestand).resize(20 + 148 + 148 + 60);
    tabel.open(bestand);
    // Now 268 bytes are left: slot 0 is whole and slot 1 has 100 of its 148 bytes. The count from
    // the open still includes slot 1, so the read must answer unreadable and not too high.
    QFile(bestand).resize(20 + 148 + 100);
    EXPECT_EQ(tabel.leesRecord(r, 1), ClsDatarecordbestand::RecordOnleesbaar);
    EXPECT_EQ(tabel.leesRecord(r, 0), ClsDatarecordbestand::RecordLevend) << "the next read positions afresh";
}

// Opening a table has effects on disk: it makes a missing file of 20 zero bytes, and it uses up a
// side file whose name ends in three dollar signs.
TEST_F(ConversieTest, OldTableOpenCreatesAMissingFileAndTakesTheDollarSideFile)
{
    const QString leeg = map.filePath(u"Leeg_sr.ksf"_s);
    EXPECT_EQ(aantalSlots<ClsGeboorteRecord_Vervallen>(leeg), 0u);
    EXPECT_EQ(leesBestand(leeg), QByteArray(20, '\0'));
    // The created file has no write permission for its owner afterwards. A test that wants to
    // change a table file after an open has to give that permission back first.
    EXPECT_FALSE(QFile::permissions(leeg) & QFileDevice::WriteOwner);

    const QString tabel = map.filePath(u"Zij_so.ksf"_s);
    // Only the side file is written and the table itself does not exist, so a count of 2 can only
    // come from the side file: 108 bytes less the head is 88, or two slots of 44.
    schrijf(tabel + u"$$$"_s, QByteArray(20 + 2 * 44, '\0'));
    EXPECT_EQ(aantalSlots<ClsOverlijdenRecord_Vervallen>(tabel), 2u);
    EXPECT_FALSE(QFile::exists(tabel + u"$$$"_s));
}

// ---- A whole old tree

TEST_F(ConversieTest, AnOldTreeWithEveryTableConvertsAndOnlyTheTreeTheArchiveAndTheLogRemain)
{
    OudeStamboom oud;
    oud.vlaggen = 3;
    // The number of persons that remain: ids 1, 2, 4 and 5. Id 3 is in a deleted slot and id 4,
    // present twice, counts once.
    oud.personenInKop = 4;
    // Persons: bit 3 and its neighbours, the unnamed words, a deleted slot, an id twice.
    oud.persoon(OudePersoon(1).byte(32, 1).byte(33, 0x0F).byte(34, 0x20).byte(36, 0xF0).woord(40, 0xAAAA).woord(96, 0xBBBB)
                    .woord(72, 0x00C30000).woord(88, 1).byte(22, 9).byte(69, 9));
    oud.persoon(OudePersoon(2).byte(32, 0).woord(80, 1));
    oud.persoon(OudePersoon(3), 1);
    oud.persoon(OudePersoon(4).woord(88, 2).woord(100, 1));
    oud.persoon(OudePersoon(4).woord(88, 2).woord(100, 1).woord(128, 1));   // the later one stays
    oud.persoon(OudePersoon(5));
    // Births and deaths: every mapped field, a person without a record, an unknown id, a
    // record twice (the later wins).
    oud.geboorte({1, 0x11, 0xEE, 3500, 51, 0x00C00000, 0xEE, 21, 22, 23});
    // Person 99 does not exist in this tree. The record must be passed over without making a
    // person and without stopping the conversion.
    oud.geboorte({99, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    oud.overlijden({2, 0x00400000, 0xEE, 0x44, 0xEE, 31, 32, 0xEE, 33, 34});
    // The second death record of person 2 differs from the first in every value checked below, so
    // a mix of the two records would show.
    oud.overlijden({2, 0x00800000, 0, 0x55, 0, 41, 42, 0, 43, 44});
    // The last argument is the slot's status. All values are 9, so if the deleted record were
    // used, person 5 would get a weight of 9 instead of 0.
    oud.geboorte({5, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 1);
    // Facts and materials byte for byte, with a deleted slot and an id twice.
    oud.feit(feitBytes(10, -1, 0x5A));
    // Together with the facts around it this makes four slots, of which ids 10 and 12 remain. The
    // fillers 0x11 and 0x22 tell the two records with id 12 apart, and the later one is expected.
    oud.feit(feitBytes(11, 3, 0x00), 1);
    oud.feit(feitBytes(12, 2, 0x11));
    oud.feit(feitBytes(12, 2, 0x22));
    oud.materiaal(materiaalBytes(20, 1));
    // Status 5 shows that a value other than 1 also keeps a slot out of the result; materials 20
    // and 22 remain.
    oud.materiaal(materiaalBytes(21, 2), 5);
    oud.materiaal(materiaalBytes(22, 3));
    // Relations: the end flag, a deleted slot, an id twice.
    ClsRelatieRecord r1 = relatie(100, 1, 2, ClsRelatieRecord::Huwelijk);
    r1.DatumKerkelijkHuwelijkOfSamenlevingscontract = ClsDatum::Maak(1, 5, 1900);
    // The reason is the only end field filled in and the flag itself is not set here, so a flag
    // found after the conversion was derived from this field.
    r1.RedenIdOntbintenis = 3;
    ClsRelatieRecord r2 = relatie(101, 4, 5, ClsRelatieRecord::GeregistreerdPartnerschap);
    r2.PlaatsIdOndertrouwOfAangifteRegistratie = 1;
    // The flag goes in as true and must come out as false. The conversion works it out again from
    // the fields about the end, and this relation has only a note.
    r2.ZetBeeindigd(true);
    r2.NotitieIdRelatie = 1;
    ClsRelatieRecord r3 = relatie(102, 1, 5, ClsRelatieRecord::Relatie);
    // The opposite of the relation above: no flag goes in, but the kind of the end is filled, so
    // the flag must come out set while the kind itself stays 2.
    r3.ZetEindeSoort(2);
    r3.PlaatsIdOndertrouwOfAangifteRegistratie = 1;
    ClsRelatieRecord r4 = relatie(103, 2, 4, ClsRelatieRecord::GeenRelatie);
    r4.DatumAanvangRelatie = ClsDatum::Maak(1, 1, 1890);
    oud.relatie(r1);
    oud.relatie(relatie(104, 2, 5, 0), 1);
    oud.relatie(r2);
    oud.relatie(r3);
    oud.relatie(r4);
    // Uses id 101 again with other persons. Unlike persons and facts, where the later record wins,
    // the first relation with an id is kept, so Persoon1Id must still be 4 and not 9.
    ClsRelatieRecord dubbel = relatie(101, 9, 9, 0);
    oud.relatie(dubbel, 0, 99);
    // Links: the witness roles, the partner kinds.
    struct Link {
        // Each row holds a link as it goes in and the role and kind expected after the conversion.
        // The persons and the relation id do not change.
        uint32_t a, b;
        int rol;
        int32_t soort;
        uint32_t rel;
        int nieuweRol;
        int32_t nieuweSoort;
    };
    // For a link with role 1 the relation decides the new kind. For roles 7 to 10 and 13 to 16 the
    // kind is folded into the role and becomes 0: role 9 with kind 1 becomes 11, role 7 with kind
    // 1 becomes 49 and with kind 2 becomes 43. Where no other role fits, as for role 9 with kind
    // 4, the role stays and only the kind is cleared. The rows with roles 2, 3, 11 and 17 come
    // through unchanged.
    const Link links[] = {
        {1, 2, 1, 5, 100, 1, 1},     // marriage with a church wedding: 1
        {2, 1, 1, 5, 100, 1, 1},
        {4, 5, 1, 5, 101, 1, 2},     // partnership, only the notice: 2
        {1, 5, 1, 5, 102, 1, 5},     // a relation with only the banns: unchanged
        {2, 4, 1, 5, 103, 1, 5},     // no relation: unchanged
        {4, 2, 1, 6, 777, 1, 6},     // no such relation: unchanged
        {1, 4, 7, 1, 0, 49, 0},  {4, 1, 13, 1, 0, 50, 0}, {1, 4, 7, 2, 0, 43, 0}, {4, 1, 13, 2, 0, 44, 0},
        {2, 4, 7, 3, 0, 7, 0},   {4, 2, 13, 0, 0, 13, 0}, {1, 5, 9, 1, 0, 11, 0}, {5, 1, 15, 1, 0, 17, 0},
        {2, 5, 9, 4, 0, 9, 0},   {1, 2, 10, 1, 0, 12, 0}, {2, 1, 16, 1, 0, 18, 0}, {5, 2, 10, 2, 0, 10, 0},
        {1, 2, 8, 7, 0, 8, 0},   {2, 1, 14, 7, 0, 14, 0}, {4, 5, 11, 3, 0, 11, 3}, {5, 4, 17, 3, 0, 17, 3},
        {1, 4, 2, 4, 0, 2, 4},   {4, 1, 3, 4, 0, 3, 4},
        {5, 4, 8, 2, 0, 8, 0},   {5, 4, 8, 3, 0, 8, 0},   // equal after mapping: the second is refused
    };
    // The helper takes the relation before the kind, while the struct holds the kind before the
    // relation. Both are plain numbers, so the compiler does not notice when they are swapped.
    for (const Link& l : links)
        oud.koppeling(koppeling(l.a, l.b, l.rol, l.rel, l.soort));
    // A program log beside the tree.
    schrijf(map.filePath(u"Familie.log"_s), QByteArray("\xFF\xFE" "a\0", 4));
    // Kept before the run, because pad holds the new tree afterwards; the copy in the archive is
    // compared with these bytes.
    const QByteArray origineel = oud.container();

    Voortgang v;
    ASSERT_TRUE(converteer(oud, &v)) << m_melding.toStdString();
    // What the user is told: the tree converted, where the original and the log are.
    EXPECT_TRUE(m_gereed.startsWith(u"De stamboom "_s + pad + u" is geconverteerd naar versie 11."_s)) << m_gereed.toStdString();
    EXPECT_TRUE(m_gereed.contains(map.filePath(u"Familie - voor conversie vs 11.ksx"_s))) << m_gereed.toStdString();
    EXPECT_TRUE(m_gereed.contains(map.filePath(u"Familie conversie.log"_s))) << m_gereed.toStdString();

    EXPECT_EQ(bestandenIn(map.path()), (QStringList{u"Familie - voor conversie vs 11.ksx"_s, u"Familie conversie.log"_s,
                                                   u"Familie.kstf"_s, u"Familie.log"_s}));
    EXPECT_EQ(v.totaalPos, 7u);
    EXPECT_EQ(v.totaalMax, 7u);
    EXPECT_EQ(v.bestanden.first(), u"Bestand: Feit"_s);
    // Seven announced tables leave six saved ends. The size is asserted first, because the lines
    // below index into the list.
    ASSERT_EQ(v.bestandEinde.size(), 6u);
    // Four slots went in, one deleted and one with a repeated id, and all of them move the
    // position.
    EXPECT_EQ(v.bestandEinde[0], std::make_pair(4u, 4u)) << "facts advance for every slot";
    // Six slots went in and the one of id 3 is deleted, which leaves 5. The repeated id 4 counts
    // both times, because the position follows the slots read and not the persons kept.
    EXPECT_EQ(v.bestandEinde[2], std::make_pair(6u, 5u)) << "persons advance for live slots";

    // The archive holds the old file byte for byte, and its log.
    ClsZipArchief archief;
    ASSERT_TRUE(archief.openLezen(map.filePath(u"Familie - voor conversie vs 11.ksx"_s)));
    ASSERT_EQ(archief.aantal(), 2);
    EXPECT_EQ(archief.naam(0), u"Familie - voor conversie vs 11.kstf"_s);
    EXPECT_EQ(archief.naam(1), u"Familie - voor conversie vs 11.log"_s);
    // The entry is unpacked beside the tree, compared and removed again, since the archive gives
    // its contents to a file.
    ASSERT_EQ(archief.pakUitNaar(0, map.filePath(u"uit.kstf"_s)), Uitpakuitslag::Uitgepakt);
    EXPECT_EQ(leesBestand(map.filePath(u"uit.kstf"_s)), origineel);
    QFile::remove(map.filePath(u"uit.kstf"_s));

    // The conversion log: no mark, entries in UTF-16LE.
    const QByteArray logbytes = leesBestand(map.filePath(u"Familie conversie.log"_s));
    // The length is halved because each character takes two bytes. Without a byte order mark
    // fromUtf16 assumes the order of the host, so this reading is right on a little-endian
    // machine.
    const QString log = QString::fromUtf16(reinterpret_cast<const char16_t*>(logbytes.constData()), logbytes.size() / 2);
    EXPECT_TRUE(log.contains(u"Start conversie "_s + pad));
    EXPECT_FALSE(logbytes.startsWith("\xFF\xFE"));
    // Looks for each entry with its line end, so an entry that is merely the start of a longer one
    // does not count.
    for (const QString& regel : {u"Feit: begin conversie"_s, u"Persoon: einde conversie"_s, u"Relaties: einde conversie"_s,
                                 u"Kopieer bestanden"_s, u"Afsluiten"_s, u"Gereed"_s})
        EXPECT_TRUE(log.contains(regel + u"\r\n"_s)) << regel.toStdString();

    // Held by pointer so that the tree can be closed in the middle of the test, before the same
    // path is converted again.
    auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
    ASSERT_TRUE(db->openStamboom(false));
    EXPECT_EQ(db->stamboomrecord().versiestempel, Versiestempel);
    EXPECT_EQ(db->stamboomrecord().gereserveerd, 0x12345678u);

    // Persons.
    ASSERT_EQ(db->personen.aantal(), 4u);
    const ClsPersoonRecord p1 = db->kopieerPersoon(1);
    EXPECT_EQ(p1.Geslacht, 1);
    // The word consists of bytes 33 to 36, lowest first. They went in as 0F, 20, 00 and F0;
    // clearing bit 3 turns 0F into 07, which gives 0xF0002007.
    EXPECT_EQ(p1.vlagwoord(), 0xF000'2007u) << "bit 3 cleared, every other bit kept";
    EXPECT_EQ(p1.Reserve40, 0xAAAA);
    EXPECT_EQ(p1.Reserve96, 0xBBBB);
    EXPECT_EQ(p1.TijdstipGeboorte.waarde(), 0x00C00000u) << "the birth record's time replaces the person's";
    EXPECT_EQ(p1.DatumGeboorteaangifte.waarde(), 0x11u);
    EXPECT_EQ(p1.GewichtBijGeboorte, 3500);
    EXPECT_EQ(p1.LengteBijGeboorte, 51);
    EXPECT_EQ(p1.BronIdGeboorteaangifte, 21);
    EXPECT_EQ(p1.BronIdgeboorte, 22);
    EXPECT_EQ(p1.BronIdDoop, 23);
    EXPECT_EQ(db->naamTekst(p1, 0, false).contains(u"Jan"_s), true);
    const ClsPersoonRecord p2 = db->kopieerPersoon(2);
    EXPECT_EQ(p2.TijdstipOverlijden.waarde(), 0x00800000u);
    EXPECT_EQ(p2.DatumOverlijdenaangifte.waarde(), 0x55u);
    EXPECT_EQ(p2.OorzaakIdOverlijden, 41);
    EXPECT_EQ(p2.BronIdOverlijden, 42);
    EXPECT_EQ(p2.BronIdLijkbezorging, 43);
    EXPECT_EQ(p2.BronIdOverlijdenaangifte, 44);
    // Person 2 has a death record but no birth record, so the birth fields stay at zero.
    EXPECT_EQ(p2.GewichtBijGeboorte, 0);
    EXPECT_FALSE(db->zoekPersoonRecord(3)) << "a deleted slot is not converted";
    EXPECT_EQ(db->kopieerPersoon(4).NotitieIdPersoon, 1) << "of two persons with one id the later stays";
    EXPECT_EQ(db->kopieerPersoon(5).GewichtBijGeboorte, 0) << "a deleted birth record changes nothing";

    // Facts and materials.
    ASSERT_EQ(db->feiten.aantal(), 2u);
    const auto f10 = db->feiten.records();
    for (const ClsFeitRecord& f : f10) {
        // Facts are matched by id, so this check does not depend on their order in the list. For
        // id 12 the filler 0x22 belongs to the later of the two slots.
        const QByteArray verwacht = f.Id == 10 ? feitBytes(10, -1, 0x5A) : feitBytes(12, 2, 0x22);
        const auto bytes = f.naarBytes();
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes.data()), 64), verwacht) << f.Id;
    }
    ASSERT_EQ(db->materialen.aantal(), 2u);
    EXPECT_EQ(db->materiaalOpId(22).PadId, 3u);
    EXPECT_EQ(db->materiaalOpId(20).Type, 2);
    EXPECT_EQ(db->materiaalOpId(20).Publiek, 1);

    // Relations.
    ASSERT_EQ(db->relatieIndex.aantal(), 4u);
    // Relation 100 was given a reason id of 3 and nothing else about an end.
    EXPECT_TRUE(db->leesRelatie(100, false).Beeindigd()) << "a reason of the end alone sets the flag";
    EXPECT_FALSE(db->leesRelatie(101, false).Beeindigd()) << "a note is no end";
    EXPECT_EQ(db->leesRelatie(101, false).Persoon1Id, 4u) << "of two relations with one id the first stays";
    EXPECT_TRUE(db->leesRelatie(102, false).Beeindigd()) << "the kind of the end alone sets it";
    EXPECT_FALSE(db->leesRelatie(103, false).Beeindigd());
    EXPECT_EQ(db->leesRelatie(102, false).OntbintenisType(), 2u);

    // Links.
    EXPECT_EQ(db->koppelingen.aantal(), std::size(links) - 1);
    for (const Link& l : links) {
        ClsKoppelingRecord k = koppeling(l.a, l.b, l.nieuweRol, l.rel, l.nieuweSoort);
        EXPECT_NE(db->koppelingPositie(k), -1) << l.a << "-" << l.b << " role " << l.rol << " kind " << l.soort;
    }
    // Closes the tree before the next conversion replaces the file at this path.
    db.reset();

    // A second conversion of a tree of the same name appends to the log.
    const qint64 lengte = logbytes.size();
    // Writes the old tree over the converted one and runs again. The log must grow and still begin
    // with the exact bytes of the first run.
    ASSERT_TRUE(converteer(oud));
    EXPECT_GT(QFileInfo(map.filePath(u"Familie conversie.log"_s)).size(), lengte);
    EXPECT_TRUE(leesBestand(map.filePath(u"Familie conversie.log"_s)).startsWith(logbytes));
}

TEST_F(ConversieTest, TextTablesTheTwelveFilesAndThePropertiesArriveUnchanged)
{
    OudeStamboom oud;
    oud.persoon(OudePersoon(1).woord(88, 1));
    ASSERT_TRUE(converteer(oud));
    auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
    ASSERT_TRUE(db->openStamboom(false));
    // Compares the working files of the opened tree with what went into the old container. The
    // skipped suffixes are not held to byte equality here; among them are the tables of records
    // that the conversion rewrites. Those with a dot, such as "_sf.", match only that table and
    // not a longer suffix that begins the same way.
    for (const QString& a : OudeStamboom::achtervoegsels()) {
        if (a == u".ini"_s || a.startsWith(u"_sp"_s) || a.startsWith(u"_sr"_s) || a.startsWith(u"_so"_s)
            || a.startsWith(u"_sf."_s) || a.startsWith(u"_ma."_s) || a.startsWith(u"_sh"_s) || a.startsWith(u"_kp"_s)
            || a.startsWith(u"_xhi"_s))
            continue;
        EXPECT_EQ(leesBestand(db->basisPad + a), oud.bestandsinhoud(a)) << a.toStdString();
    }
    EXPECT_EQ(db->voornamen.geefTekst(1), u"Jan"_s);
}

TEST_F(ConversieTest, ARefusedConversionLeavesTheOldFileAsItWas)
{
    // The description is more than a label: the loop compares it to choose the truncated input and
    // the read-only guard. Changing such a text in the table without changing it below would turn
    // the case into an ordinary conversion.
    struct Geval {
        const char* wat;
        std::function<void(OudeStamboom&)> maak;
        QString reden;
    };
    const Geval gevallen[] = {
        {"a missing text table", [](OudeStamboom& o) { o.laatWeg(u"_pl.ksf"_s); }, u"_pl.ksf niet gekopieerd"_s},
        {"a short head", [](OudeStamboom&) {}, u"Kan het bestand niet uitpakken"_s},
        {"the read-only guard", [](OudeStamboom&) {}, u"alleen te lezen"_s},
    };
    for (const Geval& g : gevallen) {
        OudeStamboom oud;
        oud.persoon(OudePersoon(1));
        g.maak(oud);
        // The container is built after maak has run, so a table that was left out is missing from
        // the bytes. These same bytes must still be at pad after the refusal.
        QByteArray inhoud = oud.container();
        if (QString::fromLatin1(g.wat) == u"a short head"_s)
            inhoud = inhoud.left(1000);
        schrijf(pad, inhoud);
        const bool beperkt = QString::fromLatin1(g.wat) == u"the read-only guard"_s;
        // This switch is global. It is set just before the run and put back before the first
        // check, so that neither the checks nor later tests work under it.
        TabellenBeperkt = beperkt;
        const bool gelukt = converteerBestaand();
        TabellenBeperkt = false;
        EXPECT_FALSE(gelukt) << g.wat;
        EXPECT_TRUE(m_gereed.isEmpty()) << g.wat;
        EXPECT_EQ(leesBestand(pad), inhoud) << g.wat;
        EXPECT_TRUE(m_melding.startsWith(u"Kan het bestand "_s + pad + u" niet converteren naar versie 11 ("_s)) << g.wat;
        EXPECT_TRUE(m_melding.contains(g.reden)) << g.wat << ": " << m_melding.toStdString();
        // The archive may be there, because a conversion can fail after it was written. The folder
        // is not emptied between the cases either, so a log or archive of an earlier case is also
        // allowed. Anything else is a leftover.
        for (const QString& b : bestandenIn(map.path()))
            EXPECT_TRUE(b == u"Familie.kstf"_s || b == u"Familie conversie.log"_s
                        || b == u"Familie - voor conversie vs 11.ksx"_s) << g.wat << ": " << b.toStdString();
    }
}

TEST_F(ConversieTest, AParkedFileOfAnOlderProgramDoesNotBlock)
{
    OudeStamboom oud;
    oud.persoon(OudePersoon(1));
    // Occupies a name next to the tree before the conversion starts. The conversion must get
    // through without using this file, and its contents must be the same afterwards.
    schrijf(pad + u" $rename $ "_s, "oud");
    ASSERT_TRUE(converteer(oud)) << m_melding.toStdString();
    EXPECT_EQ(leesBestand(pad + u" $rename $ "_s), QByteArray("oud"));
}

TEST_F(ConversieTest, TheNewTreeIsWrittenUnflushedInAMarkedFolderAndMadeDurableByItsPack)
{
    // A crash before the pack leaves a folder that is never taken up as a tree: it carries the
    // mark from the first table write on, and no table of it is flushed on the way.
    struct Meter : Voortgang {
        // The pointer and the folder must be filled in before the conversion runs, because the
        // first announced table already uses them. The value -1 means that the moment has not been
        // reached yet.
        FoutBestandsdiensten* diensten = nullptr;
        QString werkmap;
        bool gemarkeerd = false;
        int flushesBijEersteTabel = -1;
        int flushesBijAfsluiten = -1;
        void toonBestand(const QString& t) override
        {
            Voortgang::toonBestand(t);
            // Only the first announcement counts. That fixes the number of flushes, and the
            // presence of the mark, at the moment when table work begins.
            if (flushesBijEersteTabel < 0) {
                flushesBijEersteTabel = diensten->aantalAanroepen(FoutBestandsdiensten::Stap::Flush);
                gemarkeerd = QFileInfo::exists(werkmap + u"/ZV"_s);
            }
        }
        void toonStap(const QString& t) override
        {
            Voortgang::toonStap(t);
            // This step comes after the tables, so the difference between the two counts is
            // exactly what was flushed while they were written.
            if (t == u"Afsluiten"_s)
                flushesBijAfsluiten = diensten->aantalAanroepen(FoutBestandsdiensten::Stap::Flush);
        }
    };
    const OudeStamboom oud = kleineOudeStamboomZonderMateriaal();
    FoutBestandsdiensten tel;
    Meter meter;
    meter.diensten = &tel;
    // The database object is made only to learn which working folder belongs to the temporary tree
    // name; it is not opened. The name must equal the one the conversion gives to its new tree.
    meter.werkmap = ClsDatabase(map.filePath(u"Familie - conversie vs11.kstf"_s), Geheugenmodus).werkMap;
    {
        // The counting services are in place only inside this block, so opening the result below
        // goes through the ordinary ones.
        TijdelijkeBestandsdiensten actief(tel);
        ASSERT_TRUE(converteer(oud, &meter)) << m_melding.toStdString();
    }
    EXPECT_TRUE(meter.gemarkeerd);
    // Equal counts mean no flush in between. Flushes before the first table, and those of the pack
    // at the end, do not matter here.
    EXPECT_EQ(meter.flushesBijAfsluiten, meter.flushesBijEersteTabel);
    EXPECT_FALSE(QFileInfo::exists(meter.werkmap));
    auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
    ASSERT_TRUE(db->openStamboom(false));
    EXPECT_EQ(db->personen.aantal(), 3u);
}

TEST_F(ConversieTest, AFaultAtAnyFileStepLeavesTheOldFileAndNothingButTheLogAndACompleteArchive)
{
    const QByteArray inhoud = kleineOudeStamboom();

    // The calls of a clean run, then a fault at points spread over each operation's calls.
    FoutBestandsdiensten tel;
    // One counter for each kind of file operation; the last enumerator is used as their number.
    std::array<int, int(FoutBestandsdiensten::Stap::Aantal_)> aantallen{};
    {
        TijdelijkeBestandsdiensten actief(tel);
        schrijf(pad, inhoud);
        ASSERT_TRUE(converteerBestaand());
        for (int s = 0; s < int(FoutBestandsdiensten::Stap::Aantal_); ++s)
            aantallen[size_t(s)] = tel.aantalAanroepen(FoutBestandsdiensten::Stap(s));
    }
    int mislukt = 0;
    for (int s = 0; s < int(FoutBestandsdiensten::Stap::Aantal_); ++s) {
        const int n = aantallen[size_t(s)];
        std::set<int> punten;
        // Picks at most four calls, always with the first and the last. With n = 10 these are 1,
        // 4, 7 and 10; with n = 2 the formula gives 1, 1, 1 and 2, and the set keeps two. An
        // operation that was not called gives no points.
        for (int k = 0; k < 4 && n > 0; ++k)
            punten.insert(1 + (n - 1) * k / 3);
        for (const int punt : punten) {
            // Each run starts clean: a folder that a successful run could not remove is no
            // longer removed by a later run that fails before it makes its new tree.
            QDir(map.path()).removeRecursively();
            QDir().mkpath(map.path());
            schrijf(pad, inhoud);
            FoutBestandsdiensten fouten;
            bool gelukt = false;
            {
                // The input is already written and the fault applies only inside this block, so it
                // hits the conversion and not the preparation or the checks.
                TijdelijkeBestandsdiensten actief(fouten);
                fouten.faalBij(FoutBestandsdiensten::Stap(s), punt);
                gelukt = converteerBestaand();
            }
            const std::string wat = "operation " + std::to_string(s) + " call " + std::to_string(punt);
            // Some faults do not stop the conversion. Then the new tree must open and be complete,
            // and the checks for an untouched old file do not apply.
            if (gelukt) {
                auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
                EXPECT_TRUE(db->openStamboom(false)) << wat;
                // A failed expectation does not end the test, so the table is read only if the
                // tree is really open.
                if (db->isGeopend) {
                    EXPECT_EQ(db->personen.aantal(), 3u) << wat;
                }
                continue;
            }
            ++mislukt;
            EXPECT_EQ(leesBestand(pad), inhoud) << wat;
            EXPECT_TRUE(m_melding.startsWith(u"Kan het bestand "_s + pad + u" niet converteren naar versie 11 ("_s)) << wat;
            for (const QString& b : bestandenIn(map.path())) {
                EXPECT_TRUE(b == u"Familie.kstf"_s || b == u"Familie conversie.log"_s
                            || b == u"Familie - voor conversie vs 11.ksx"_s) << wat << ": " << b.toStdString();
                // An archive that remains after a failure must be readable to its end; a
                // half-written one would look like a backup without being one.
                if (b.endsWith(u".ksx"_s)) {
                    ClsZipArchief a;
                    EXPECT_TRUE(a.openLezen(map.filePath(b)) && a.leesAllesNa()) << wat << " " << a.foutTekst().toStdString();
                }
            }
        }
    }
    // Guards the test itself: if nearly every fault were absorbed, the loop would say little about
    // refused conversions.
    EXPECT_GT(mislukt, 20);
}

TEST_F(ConversieTest, AConversionRemovesWhatAKilledOneLeftOfItsArchivesWriteAndNothingElse)
{
    schrijf(pad, kleineOudeStamboom());
    // The archive's write killed before its rename, and a file of another name beside it.
    schrijf(map.filePath(u"Familie - voor conversie vs 11.ksx.~1f2e3d"_s), QByteArray("half"));
    // Has the whole archive name as its beginning, just like the killed write's file. A cleanup
    // that looked only at that beginning would delete a file of the user.
    schrijf(map.filePath(u"Familie - voor conversie vs 11.ksx.oud"_s), QByteArray("van de gebruiker"));
    ASSERT_TRUE(converteerBestaand()) << m_melding.toStdString();
    QStringList rest = bestandenIn(map.path());
    rest.removeAll(u"Familie.log"_s);
    EXPECT_EQ(rest, (QStringList{u"Familie - voor conversie vs 11.ksx"_s, u"Familie - voor conversie vs 11.ksx.oud"_s,
                                 u"Familie conversie.log"_s, u"Familie.kstf"_s}))
        << rest.join(u", "_s).toStdString();
}

TEST_F(ConversieTest, AConversionKilledAtAnyFileStepDoesNotStopTheNextOne)
{
    const QByteArray inhoud = kleineOudeStamboom();
    const QStringList blijven = {u"Familie - voor conversie vs 11.ksx"_s, u"Familie conversie.log"_s, u"Familie.kstf"_s};

    // Counts the steps of an undisturbed run. The block ends before the real rounds, so its
    // services are no longer in place there.
    int stappen = 0;
    {
        schrijf(pad, inhoud);
        CrashBestandsdiensten tel(map.path());
        TijdelijkeBestandsdiensten actief(tel);
        ASSERT_TRUE(converteerBestaand()) << m_melding.toStdString();
        stappen = tel.aantalStappen();
    }
    // Also keeps the points below in range: the smallest is the number of steps less 7, which
    // stays positive.
    ASSERT_GT(stappen, 20);
    // Points spread over the run, and each of its last steps (the rename and what follows).
    std::set<int> punten;
    // Sixteen points from the first step to the last. With 31 steps these are 1, 3, 5 and so on up
    // to 31; points that fall together with the last eight are kept once.
    for (int k = 0; k < 16; ++k)
        punten.insert(1 + (stappen - 1) * k / 15);
    for (int k = 0; k < 8; ++k)
        punten.insert(stappen - k);

    for (const int punt : punten) {
        const std::string wat = "killed at step " + std::to_string(punt) + " of " + std::to_string(stappen);
        QDir(map.path()).removeRecursively();
        QDir().mkpath(map.path());
        schrijf(pad, inhoud);
        // Runs in a child process, because the kill must end the conversion without ending the
        // test. The answer -1 stands for a killed child; the 0 returned at the end would mean that
        // the chosen step was not reached.
        const int uitkomst = inKindproces([&] {
            CrashBestandsdiensten crash(map.path());
            // SIGKILL cannot be caught, so no destructor or cleanup code of the conversion runs
            // and the folder is left exactly as it was at that step.
            crash.bijCrash = [] { ::kill(::getpid(), SIGKILL); };
            crash.crashBij(punt);
            TijdelijkeBestandsdiensten actief(crash);
            converteerBestaand();
            return 0;
        });
        ASSERT_EQ(uitkomst, -1) << wat << ": the child was not killed";

        // Tells on which side of the rename the kill fell. If the old file is still there the
        // conversion is run again; if not, pad must already hold the complete new tree and is
        // opened as it is.
        const bool oudNogDaar = leesBestand(pad) == inhoud;
        const QString tijdelijk = map.filePath(u"Familie - conversie vs11.kstf"_s);
        // Read before the second conversion, so that it can be shown below that this run left the
        // file alone.
        const QByteArray tijdelijkVoor = leesBestand(tijdelijk);
        if (oudNogDaar) {
            ASSERT_TRUE(converteerBestaand()) << wat << ": " << m_melding.toStdString();
        }
        // The converted tree opens whole; a folder the killed run left under its name is
        // not taken up.
        auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
        ASSERT_TRUE(db->openStamboom(false)) << wat;
        EXPECT_EQ(db->personen.aantal(), 3u) << wat;
        EXPECT_EQ(db->relatieIndex.aantal(), 1u) << wat;
        db.reset();
        QStringList rest = bestandenIn(map.path());
        rest.removeAll(u"Familie.log"_s);
        // Killed after the rename, before the temporary program log went: that one stays.
        if (!oudNogDaar)
            rest.removeAll(u"Familie - conversie vs11.log"_s);
        // Killed while the new tree was being made, before its folder was marked: nothing
        // proves that the file holds no edits of a user who opened it by hand, so it stays
        // as it was with what belongs to it, and the conversion took another name.
        if (oudNogDaar && rest.contains(u"Familie - conversie vs11.kstf"_s)) {
            EXPECT_EQ(leesBestand(tijdelijk), tijdelijkVoor) << wat;
            const QByteArray logbytes = leesBestand(map.filePath(u"Familie conversie.log"_s));
            EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t*>(logbytes.constData()), logbytes.size() / 2)
                            .contains(tijdelijk + u" is niet van een afgebroken conversie en blijft staan"_s)) << wat;
            for (const QString& b : {u"Familie - conversie vs11.kstf"_s, u"Familie - conversie vs11.kstf_tmp"_s,
                                     u"Familie - conversie vs11.log"_s, u"_0xB7E4C350_Familie - conversie vs11"_s})
                rest.removeAll(b);
        }
        // What is left after the allowed exceptions must be exactly the archive, the log and the
        // tree, whichever step the run was killed at.
        EXPECT_EQ(rest, blijven) << wat << ": " << rest.join(u", "_s).toStdString();
    }
}

TEST_F(ConversieTest, WhatIsLeftUnderATreesNameGoesOnlyWhenAConversionProvablyLeftItAndNobodyUsesIt)
{
    const QString bronmap = WerkmapVanStamboom(pad);
    const QString nieuwPad = map.filePath(u"Familie - conversie vs11.kstf"_s);
    const QString nieuwemap = WerkmapVanStamboom(nieuwPad);
    const QString tweedePad = map.filePath(u"Familie - conversie vs11 (2).kstf"_s);
    // A case prepares leftovers and says how the conversion must end. On a refusal the folder in
    // map must stay as it is, and on success the entries in blijven must.
    struct Geval {
        const char* wat;
        std::function<void()> maak;
        bool gelukt;
        QString map;            // for a refusal: the folder that stays as it was
        QStringList blijven;    // files and folders that stay as they were, the conversion going on
    };
    // Makes the folder above the file first, so a case can put files straight into a working
    // folder that does not exist yet.
    const auto bestand = [](const QString& p, const QByteArray& inhoud = "x") {
        QDir().mkpath(QFileInfo(p).path());
        schrijf(p, inhoud);
    };
    // Declared outside the cases because the lock must stay taken while the conversion runs, long
    // after the preparing function has returned.
    ClsStamboomslot slot;
    // For the old tree's folder, a mark, no contents or only a lock file allow removal; other
    // contents or a lock in use lead to a refusal. For the new tree the conversion goes on in each
    // case. It removes what is marked and not in use, or has no tree file, and otherwise leaves
    // everything and takes another temporary name.
    const Geval gevallen[] = {
        {"the old tree's folder, marked", [&] { bestand(bronmap + u"/ZV"_s, {}); bestand(bronmap + u"/Familie_pk.ksf"_s); }, true, {}, {}},
        {"the old tree's folder, empty", [&] { QDir().mkpath(bronmap); }, true, {}, {}},
        {"the old tree's folder with only its lock", [&] { bestand(bronmap + u"/ZL"_s, {}); }, true, {}, {}},
        {"the old tree's folder of a session", [&] { bestand(bronmap + u"/Familie_pk.ksf"_s); }, false, bronmap, {}},
        {"the old tree's folder, marked but in use",
         [&] {
             bestand(bronmap + u"/ZV"_s, {});
             // The mark alone would allow removal; the lock that is held must weigh more.
             ASSERT_TRUE(slot.neem(bronmap));
         },
         false, bronmap, {}},
        {"the new tree, its folder marked, its pack's and its log's leftovers",
         [&] {
             bestand(nieuwemap + u"/ZV"_s, {});
             bestand(nieuwemap + u"/Familie - conversie vs11_pk.ksf"_s);
             bestand(nieuwPad);
             bestand(nieuwPad + u"_tmp"_s);
             bestand(map.filePath(u"Familie - conversie vs11.log"_s));
         },
         true, {}, {}},
        {"the new tree's folder without its tree file", [&] { bestand(nieuwemap + u"/Familie - conversie vs11.ini"_s); }, true, {}, {}},
        // Opened by hand after a crash (which removes the mark), perhaps with edits saved.
        {"the new tree file alone", [&] { bestand(nieuwPad, "bewerkt"); }, true, {}, {nieuwPad}},
        {"the new tree, its folder unmarked, beside the copy of the old tree the same run left",
         [&] {
             bestand(bronmap + u"/ZV"_s, {});
             bestand(nieuwemap + u"/Familie - conversie vs11_pk.ksf"_s);
             bestand(nieuwPad);
             bestand(nieuwPad + u"_tmp"_s);
         },
         true, {}, {nieuwPad, nieuwPad + u"_tmp"_s, nieuwemap}},
        {"the new tree open in a session, its folder marked",
         [&] {
             bestand(nieuwemap + u"/ZV"_s, {});
             bestand(nieuwPad);
             ASSERT_TRUE(slot.neem(nieuwemap));
         },
         true, {}, {nieuwPad, nieuwemap}},
        {"the first two temporary names taken by hand",
         [&] {
             bestand(nieuwPad, "eerste");
             bestand(tweedePad, "tweede");
         },
         true, {}, {nieuwPad, tweedePad}},
    };
    for (const Geval& g : gevallen) {
        QDir(map.path()).removeRecursively();
        QDir().mkpath(map.path());
        OudeStamboom oud;
        oud.persoon(OudePersoon(1));
        const QByteArray inhoud = oud.container();
        schrijf(pad, inhoud);
        g.maak();
        const QStringList voor = g.map.isEmpty() ? QStringList() : bestandenIn(g.map);
        std::map<QString, QByteArray> bewaard;
        // Remembers a file by its bytes and a folder by the names in it. For a kept folder the
        // comparison below therefore notices added and missing files, but not changed contents.
        for (const QString& b : g.blijven)
            bewaard[b] = QFileInfo(b).isDir() ? bestandenIn(b).join(u'|').toUtf8() : leesBestand(b);
        const bool gelukt = converteerBestaand();
        // Lets go of the lock before the checks open the tree and before the next case empties the
        // folder. It is called for every case, also for those that took no lock.
        slot.geefVrij();
        EXPECT_EQ(gelukt, g.gelukt) << g.wat << ": " << m_melding.toStdString();
        if (g.gelukt) {
            QStringList verwacht = {u"Familie - voor conversie vs 11.ksx"_s, u"Familie conversie.log"_s, u"Familie.kstf"_s};
            for (const QString& b : g.blijven) {
                verwacht.append(QFileInfo(b).fileName());
                EXPECT_EQ(QFileInfo(b).isDir() ? bestandenIn(b).join(u'|').toUtf8() : leesBestand(b), bewaard[b]) << g.wat;
            }
            // The kept entries were added at the end, while the folder listing comes sorted by
            // name.
            verwacht.sort();
            QStringList rest = bestandenIn(map.path());
            rest.removeAll(u"Familie.log"_s);
            EXPECT_EQ(rest, verwacht) << g.wat << ": " << rest.join(u", "_s).toStdString();
            // Each tree file kept is named in the conversion log.
            const QByteArray logbytes = leesBestand(map.filePath(u"Familie conversie.log"_s));
            const QString log = QString::fromUtf16(reinterpret_cast<const char16_t*>(logbytes.constData()), logbytes.size() / 2);
            for (const QString& b : g.blijven) {
                if (b.endsWith(u".kstf"_s)) {
                    EXPECT_TRUE(log.contains(b + u" is niet van een afgebroken conversie en blijft staan"_s)) << g.wat << ": " << b.toStdString();
                }
            }
            auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
            EXPECT_TRUE(db->openStamboom(false)) << g.wat;
            EXPECT_EQ(db->personen.aantal(), 1u) << g.wat;
            continue;
        }
        // Reached only by a refused case: the old file is untouched, the message names the folder
        // that stood in the way, and that folder still lists the same entries.
        EXPECT_EQ(leesBestand(pad), inhoud) << g.wat;
        EXPECT_TRUE(m_melding.contains(g.map + u" bestaat al"_s)) << g.wat << ": " << m_melding.toStdString();
        EXPECT_EQ(bestandenIn(g.map), voor) << g.wat;
    }
}

// Another session that opens the old tree between the conversion's look at its working folder
// and its take of the lock: the conversion is refused, says why, and leaves that session's
// folder and the old tree file as they are, also as it cleans up after itself.
TEST_F(ConversieTest, AnOpenThatTakesTheOldTreesFolderFirstKeepsItAndTheConversionIsRefusedWithWhy)
{
    OudeStamboom oud;
    oud.persoon(OudePersoon(1));
    const QByteArray inhoud = oud.container();
    schrijf(pad, inhoud);
    const QString bronmap = WerkmapVanStamboom(pad);
    const QString uitgepakt = bronmap + u"/Familie_pk.ksf"_s;
    ClsStamboomslot andere;
    TussenkomstBestandsdiensten tussenkomst(Bestandsdiensten(), {bronmap});
    // Starts as true, so the check for a refusal below can only pass if the conversion really ran
    // and returned false.
    bool gelukt = true;
    {
        const TijdelijkeBestandsdiensten actief(tussenkomst);
        // At the conversion's first call on the folder after its look: the make.
        tussenkomst.komTussenBij(2, [&] {
            ASSERT_TRUE(QDir().mkpath(bronmap));
            // A fatal assertion here leaves only this function and not the test. That the lock was
            // really taken is therefore checked again after the run.
            ASSERT_TRUE(andere.neem(bronmap));
            schrijf(uitgepakt, "van de andere sessie");
        });
        gelukt = converteerBestaand();
    }
    EXPECT_TRUE(andere.isGenomen());
    EXPECT_FALSE(gelukt);
    EXPECT_TRUE(m_melding.contains(u"in een andere Kestrum-sessie geopend"_s)) << m_melding.toStdString();
    EXPECT_EQ(leesBestand(uitgepakt), QByteArray("van de andere sessie"));
    // The lock file must still lie in the folder: the conversion's own cleanup may not take away
    // the lock of the other session.
    EXPECT_TRUE(QFileInfo::exists(bronmap + u"/ZL"_s));
    EXPECT_EQ(leesBestand(pad), inhoud);
    andere.geefVrij();
}

TEST_F(ConversieTest, TheReadBackOfTheNewTreeFileFindsEveryEntryThatDiffersFromTheFileItWasPackedFrom)
{
    // Makes an empty tree in its own block, so that it is closed before it is opened again for the
    // test.
    const QString boom = map.filePath(u"Nieuw.kstf"_s);
    {
        ClsDatabase maker(boom, Directmodus);
        ASSERT_TRUE(maker.nieuweStamboom(QString()));
    }
    ClsDatabase db(boom, Directmodus);
    ASSERT_TRUE(db.openStamboom(false));
    // Puts a name in the first-name table, so that the table has contents that can be found in the
    // packed file.
    ASSERT_TRUE(db.voornamen.tekstId(u"Anna"_s, true) != 0);
    const QString gepakt = map.filePath(u"Gepakt.kstf"_s);
    ASSERT_TRUE(db.pakStamboomIn(gepakt));
    const QByteArray heel = leesBestand(gepakt);
    const QString voornamen = db.werkMap + u'/' + db.naam + u"_vn.ksf"_s;
    const QByteArray voornamenHeel = leesBestand(voornamen);
    const uint32_t personen = db.stamboomrecord().aantalPersonen;
    const auto componenten = StamboomBestandenLijst(&db, db.werkMap + u'/', db.naam);
    // The first-name table's contents inside the tree file.
    const qsizetype plek = heel.indexOf(voornamenHeel.right(16));
    // The position comes from a search for the last 16 bytes of the table. A search without result
    // gives -1, and the case that changes a byte would then write at the wrong place, so the test
    // stops here.
    ASSERT_GT(plek, 0);

    struct Geval {
        const char* wat;
        // Works on a copy of the packed file. The cases that leave the bytes alone differ instead
        // in the number of persons or in the list of components that is passed.
        std::function<void(QByteArray& bestand)> wijzig;
        bool heel;
        uint32_t personen;
        bool extraComponent = false;
    };
    // Changing one bit keeps the length the same, so only a comparison of contents can find it.
    // The cases after it cover an end that is too early, an entry too many, a count that does not
    // match and a component that the file does not hold.
    const Geval gevallen[] = {
        {"as packed", [](QByteArray&) {}, true, personen},
        {"one byte of a table changed", [&](QByteArray& b) { b[plek + 3] = char(b[plek + 3] ^ 0x20); }, false, personen},
        {"cut short by a byte", [](QByteArray& b) { b.chop(1); }, false, personen},
        {"cut inside the leading record", [](QByteArray& b) { b.truncate(20); }, false, personen},
        {"an entry with an empty name after the last", [](QByteArray& b) { b.append(QByteArray(8, '\0')); }, false, personen},
        {"another person count in its record", [](QByteArray&) {}, false, personen + 1},
        {"a component of the tree missing", [](QByteArray&) {}, false, personen, true},
    };
    for (const Geval& g : gevallen) {
        QByteArray bestand = heel;
        g.wijzig(bestand);
        schrijf(gepakt, bestand);
        auto lijst = componenten;
        if (g.extraComponent)
            lijst.push_back({db.werkMap + u'/' + db.naam + u"_zz.ksf"_s, 0});
        const QString reden = ClsConversieNaar11::leesStamboombestandNa(gepakt, db.werkMap, db.naam, g.personen, lijst);
        // An empty reason means that everything matched, so only the first case may return one.
        EXPECT_EQ(reden.isEmpty(), g.heel) << g.wat << ": " << reden.toStdString();
    }
    // A working file that changed after the pack.
    schrijf(gepakt, heel);
    // Here the packed file is whole and the working file is one byte longer, which shows that the
    // comparison reads the working files as they are now.
    schrijf(voornamen, voornamenHeel + "x");
    EXPECT_FALSE(ClsConversieNaar11::leesStamboombestandNa(gepakt, db.werkMap, db.naam, personen, componenten).isEmpty());
    schrijf(voornamen, voornamenHeel);
}

TEST_F(ConversieTest, TheConvertedTreeIsOnDiskBeforeItTakesTheOldTreesPlace)
{
    // A power loss at any step from shortly before the rename on: what the disk then holds at
    // the tree path is the old tree or the whole converted one.
    OudeStamboom oud;
    for (uint32_t id = 1; id <= 3; ++id)
        oud.persoon(OudePersoon(id));
    oud.feit(feitBytes(10, 0, 0));
    const QByteArray inhoud = oud.container();
    int stappen = 0;
    {
        schrijf(pad, inhoud);
        // Measures the number of steps of a clean run, from which the points near the end are
        // worked out.
        CrashBestandsdiensten tel(map.path());
        TijdelijkeBestandsdiensten actief(tel);
        ASSERT_TRUE(converteerBestaand()) << m_melding.toStdString();
        stappen = tel.aantalStappen();
    }
    int vervangen = 0;
    // Tries every fifth step of the last 150, at most 31 points. With 400 steps these run from 250
    // to 400; with fewer than 152 steps the loop starts at 1.
    for (int punt = std::max(1, stappen - 150); punt <= stappen; punt += 5) {
        const std::string wat = "power lost at step " + std::to_string(punt) + " of " + std::to_string(stappen);
        QDir(map.path()).removeRecursively();
        QDir().mkpath(map.path());
        schrijf(pad, inhoud);
        // Lives outside the inner block, because the state after the power loss is restored once
        // the ordinary services are back in place.
        CrashBestandsdiensten crash(map.path());
        {
            TijdelijkeBestandsdiensten actief(crash);
            crash.crashBij(punt);
            converteerBestaand();
        }
        crash.herstelNaCrash();
        // The old tree being there complete is a good outcome; only files that differ from it must
        // prove to be a whole new tree.
        if (leesBestand(pad) == inhoud)
            continue;
        ++vervangen;
        auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
        ASSERT_TRUE(db->openStamboom(false)) << wat;
        EXPECT_EQ(db->personen.aantal(), 3u) << wat;
        EXPECT_EQ(db->feiten.aantal(), 1u) << wat;
    }
    // Without at least one run that got past the rename, the checks in the loop would not have
    // been carried out at all.
    EXPECT_GT(vervangen, 0);
}

TEST_F(ConversieTest, AConvertedTreeHoldsItsFactsInTheOrderItsOpenKeepsAndEveryFactByteForByte)
{
    // Facts of every kind and of none, with and without a period, a place and a note, in slots
    // in another order than the fact order and with a deleted one among them.
    OudeStamboom oud;
    oud.persoon(OudePersoon(1).woord(88, 1));
    std::map<uint32_t, QByteArray> feiten;
    for (uint32_t i = 0; i < 60; ++i) {
        // Mixes the ids so that slot order and id order differ: 0, 1, 2 and 3 give 1, 38, 14 and
        // 51. Because 61 is prime and i stays below it, no id occurs twice.
        const uint32_t id = (i * 37u) % 61u + 1;
        // The kinds run from -1 to 11 and then start again, so each occurs several times with
        // different dates.
        QByteArray b = feitBytes(id, int32_t(i % 13) - 1, 0);
        // Every third fact has no begin date. The others fall in 1800 to 1806 on the first of a
        // month, so years often coincide and the remaining fields matter to the order.
        zetWoord(b, 8, i % 3 == 0 ? 0u : ClsDatum::Maak(1, 1 + int(i % 12), 1800 + int(i % 7)).waarde());
        zetWoord(b, 32, i % 4 == 0 ? ClsDatum::Maak(1, 1, 1850).waarde() : 0u);
        zetWoord(b, 44, i % 2);   // Utrecht
        zetWoord(b, 60, (i / 2) % 2);   // the note
        // Slot 30 is written as deleted and is left out of the expected facts, so 59 remain.
        oud.feit(b, i == 30 ? 1 : 0);
        if (i != 30)
            feiten[id] = b;
    }
    ASSERT_TRUE(converteer(oud)) << m_melding.toStdString();

    auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
    ASSERT_TRUE(db->openStamboom(false));
    std::vector<uint32_t> inLijst;
    std::map<uint32_t, QByteArray> nieuw;
    // Goes through the opened list once and keeps both its order and the bytes by id. The bytes
    // are compared without regard to order; the order is compared with the file further down.
    db->feiten.voorElk([&](const ClsFeitRecord& f) {
        inLijst.push_back(f.Id);
        const auto bytes = f.naarBytes();
        nieuw[f.Id] = QByteArray(reinterpret_cast<const char*>(bytes.data()), 64);
    });
    EXPECT_EQ(nieuw, feiten);
    const QByteArray bestand = leesBestand(db->feiten.bestandsnaam());
    std::vector<uint32_t> inBestand;
    // The new table has no head and no status words: records of 64 bytes follow each other and
    // each begins with its id in little-endian order.
    for (qsizetype p = 0; p + 64 <= bestand.size(); p += 64)
        inBestand.push_back(qFromLittleEndian<uint32_t>(bestand.constData() + p));
    EXPECT_EQ(inBestand, inLijst) << "the open sorted the facts";
    // The open found the list as its file holds it: a session that changes nothing leaves
    // the file alone.
    const auto inode = [&] {
        // A file that is written anew and renamed into place gets another inode, so an equal
        // number before and after shows that it was not replaced, which equal contents would not
        // show.
        struct stat st {};
        return ::stat(QFile::encodeName(db->feiten.bestandsnaam()).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const ino_t voor = inode();
    // Switching to memory mode and back to direct mode without changing a fact in between stands
    // for the session that changes nothing.
    ASSERT_TRUE(db->zetBulkModus(Geheugenmodus, false));
    ASSERT_TRUE(db->zetBulkModus(Directmodus, true));
    EXPECT_EQ(inode(), voor);
}
