/*
 * Exercises a table of numbered texts that lives in one file, comparing what the table answers
 * with the exact bytes on disk. Most tests fill the file or the table, act on it, and then open a
 * second table on the same path to see what really arrived there. Mode 0 keeps changes in memory
 * until a save, mode 1 writes them directly, and several tests run in both. Later parts replace
 * the file services to make a chosen step fail, feed in damaged files, and read from other threads
 * during writing. The write guard, the exempt thread and the digit setting are shared state
 * outside the table.
 */
#include "store/ClsBestandMetTekstrecords.h"

#include "platform/FoutBestandsdiensten.h"
#include "platform/NsThreadId.h"
#include "store/ClsTabelFout.h"
#include "store/IndextabelTesthulp.h"
#include "util/Nsstringtool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The marker opens a record. On the first record it also carries the case form of the whole table,
// E0 for ignoring case and E1 for heeding it; later records have E2, which says nothing about
// case.
constexpr uint32_t E0 = 0x0B17C5E0;
constexpr uint32_t E1 = 0x0B17C5E1;
constexpr uint32_t E2 = 0x0B17C5E2;

// One record as the layout gives it: head, UTF-16LE text, 16-bit terminator.
QByteArray rec(uint32_t marker, uint32_t id, uint32_t link, const QString& tekst)
{
    Bytes b;
    // The length counts the text in bytes plus the two of the terminator. "Een" gives 3 * 2 + 2 =
    // 8, so with the 16-byte head the record takes 24 bytes.
    b.u32(marker).u32(id).u32(link).u32(uint32_t(tekst.size() * 2 + 2));
    // This goes by UTF-16 code unit, not by character: a sign such as 𝄞 is written as two units,
    // and size() above counted it as two as well.
    for (QChar c : tekst)
        b.i16(static_cast<int16_t>(c.unicode()));
    b.i16(0);
    return b;
}

// Fixture for the tests below, built around one table path in the test folder. Tables made through
// geopend share that path, so a second one shows what the first left on disk.
class TeksttabelTest : public IndextabelTest {
protected:
    QString naam() const { return pad(u"boom_pl.ksf"_s); }
    // Builds the table without opening it, for tests that choose their own path. The mode comes
    // first here but last in the constructor, because it is the argument the tests vary most.
    static std::unique_ptr<ClsBestandMetTekstrecords> tabel(int32_t modus = 0, int32_t nummer = 7, int32_t gevoelig = 0)
    {
        return std::make_unique<ClsBestandMetTekstrecords>(u"Plaats"_s, nummer, gevoelig, modus);
    }
    // Opens at naam(). A missing file is created by the open, and an existing one is read, so
    // tests that want given contents must place them before this call.
    std::unique_ptr<ClsBestandMetTekstrecords> geopend(int32_t modus = 0, int32_t nummer = 7, int32_t gevoelig = 0) const
    {
        auto t = tabel(modus, nummer, gevoelig);
        t->open(naam());
        return t;
    }
    // The texts in alphabetical order.
    static QStringList lijst(const ClsBestandMetTekstrecords& t)
    {
        // Passing false asks for the text of the record itself, so a text that refers to another
        // is still listed under its own name.
        QStringList uit;
        for (uint32_t i = 0; i < t.aantal(); ++i) {
            uint32_t id = 0;
            uit << t.tekstOpPositie(i, id, false);
        }
        return uit;
    }
    // The pattern also matches side files, whose names begin with the table's name. Comparing this
    // list with the one table name therefore proves that no side file was left behind.
    QStringList bestandenInMap() const { return QDir(m_map.path()).entryList({u"boom*"_s}, QDir::Files); }
};

// The parameter is the mode, so each test on this fixture runs once in memory mode and once in
// direct mode and must end with the same file.
class TeksttabelModusTest : public TeksttabelTest, public ::testing::WithParamInterface<int32_t> {};

} // namespace

// ---- The file layout

TEST_P(TeksttabelModusTest, WritesRecordsAsTheLayoutGivesThemAndReadsThemBack)
{
    const int32_t modus = GetParam();
    auto t = geopend(modus);
    // Opening a table that has no file creates an empty one, which is already read-only between
    // writes.
    EXPECT_TRUE(QFile::exists(naam()));
    EXPECT_TRUE(leesInhoud(naam()).isEmpty());
    EXPECT_TRUE(isAlleenLezen(naam()));

    EXPECT_EQ(t->schrijfTekstrecord(u"Jansen"_s, true), 1u);
    EXPECT_EQ(t->schrijfTekstrecord(u"de Vries"_s, true), 2u);
    EXPECT_EQ(t->schrijfTekstrecord(u"JANSEN"_s, true), 1u);   // case ignored: the same text
    // Deleting sets the id in the record's head to 0 and leaves the text where it is, as the first
    // expected record below shows.
    t->verwijderTekst(1, true);
    EXPECT_EQ(t->schrijfTekstrecord(u"Zoë 𝄞"_s, false), 3u);
    EXPECT_TRUE(t->ZetDoorverwijzing(3, 2, true));
    // Three texts added, one deleted and one redirect set make five. The second "JANSEN" found an
    // existing text and does not count, while "Zoë 𝄞" counts although its flag is false.
    EXPECT_EQ(t->aantalWijzigingen(), 5);

    // The deleted first record keeps its marker E0, so the case form of the table survives the
    // deletion of the text that carried it.
    const QByteArray verwacht = rec(E0, 0, 0, u"Jansen"_s) + rec(E2, 2, 0, u"de Vries"_s) + rec(E2, 3, 2, u"Zoë 𝄞"_s);
    // Direct mode writes at once; memory mode only when saved.
    EXPECT_EQ(leesInhoud(naam()), modus == 1 ? verwacht : QByteArray());
    EXPECT_TRUE(t->bewaar());
    EXPECT_EQ(leesInhoud(naam()), verwacht);
    // The size includes deleted records, since it describes the file and not the live texts.
    EXPECT_EQ(t->grootte(), uint32_t(verwacht.size()));
    EXPECT_TRUE(isAlleenLezen(naam()));
    EXPECT_TRUE(heeftArchief(naam()));
    t->sluit();
    EXPECT_TRUE(isAlleenLezen(naam()));

    auto terug = geopend(modus);
    // Three records are read but the one with id 0 is not counted as a text. The next id is one
    // above the highest live id, 3.
    EXPECT_EQ(terug->aantal(), 2u);
    EXPECT_EQ(terug->aantalRecords(), 3u);
    EXPECT_EQ(terug->volgendId(), 4u);
    EXPECT_TRUE(terug->geefTekst(1).isNull());
    EXPECT_EQ(terug->geefTekst(2), u"de Vries"_s);
    EXPECT_EQ(terug->geefTekst(3), u"Zoë 𝄞"_s);
    // Record 3 refers to 2, so the variant that follows links gives the text of 2 while geefTekst
    // above gives the record's own.
    EXPECT_EQ(terug->geefTekstMetLink(3), u"de Vries"_s);
    EXPECT_EQ(terug->linkId(3), 2u);
    EXPECT_EQ(terug->vindTekst(u"zoë 𝄞"_s), 3u);
    EXPECT_EQ(terug->vindTekst(u"Jansen"_s), 0u);
    EXPECT_EQ(regels().filter(u"CORRUPT"_s).size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modi, TeksttabelModusTest, ::testing::Values(0, 1));

// Three sources can decide the form: the marker of the first record, the table number, and the
// value passed to the constructor. The cases set them against each other to fix which one wins.
TEST_F(TeksttabelTest, CaseFormComesFromTheFirstMarkerOrForAnEmptyFileFromTheTableNumber)
{
    struct Geval {
        QByteArray inhoud;
        int32_t nummer;
        int32_t gegeven;
        int32_t verwacht;
    };
    // A file that begins with E2 has no form in its first marker, so the constructor's value stays
    // in force.
    const QByteArray een = rec(E2, 1, 0, u"x"_s);
    const Geval gevallen[] = {
        {{}, 3, 1, 0},                        // surnames ignore case
        {{}, 50, 0, 1},                       // name prefixes do not
        {{}, 7, 1, 1},                        // any other table keeps its form
        {rec(E1, 1, 0, u"x"_s), 7, 0, 1},
        {rec(E0, 1, 0, u"x"_s), 50, 1, 0},
        {een, 7, 1, 1},                       // a later record's marker says nothing
        {een, 7, 0, 0},
    };
    for (const Geval& g : gevallen) {
        zetInhoud(naam(), g.inhoud);
        // A marker in the file outranks the rest: with E0 on disk, number 50 and a given form of 1
        // still end as 0.
        auto t = geopend(1, g.nummer, g.gegeven);
        EXPECT_EQ(t->hoofdlettergevoelig(), g.verwacht) << g.nummer << ' ' << g.inhoud.size();
    }

    // The first text of an empty file carries the form.
    for (const auto& [nummer, marker] : {std::pair{50, E1}, std::pair{3, E0}}) {
        // The file is emptied in each round, because the first text written to it is the one that
        // gets the form in its marker.
        zetInhoud(naam(), {});
        auto t = geopend(1, nummer);
        ASSERT_EQ(t->schrijfTekstrecord(u"x"_s, false), 1u);
        ASSERT_EQ(t->schrijfTekstrecord(u"y"_s, false), 2u);
        EXPECT_EQ(leesInhoud(naam()), rec(marker, 1, 0, u"x"_s) + rec(E2, 2, 0, u"y"_s));
    }
}

TEST_F(TeksttabelTest, ADirectWriteLeavesTheArchiveMarkAlsoWhenItIsNoChangeOfTheTree)
{
    // Direct mode is needed here: in memory mode the write would not reach the file before a save.
    auto t = geopend(1);
    EXPECT_FALSE(heeftArchief(naam()));
    t->schrijfTekstrecord(u"x"_s, false);
    // The false flag keeps the table from counting as changed, yet the file did change, so the
    // archive mark must be set and the read-only state put back after the write.
    EXPECT_FALSE(t->dirty());
    EXPECT_TRUE(isAlleenLezen(naam()));
    EXPECT_TRUE(heeftArchief(naam()));
}

// ---- Finding and adding

TEST_F(TeksttabelTest, TheSameTextDependsOnTheCaseFormAndTiesOfTheCollationAreBrokenByTheCodeUnits)
{
    auto ongevoelig = geopend(1);
    ASSERT_EQ(ongevoelig->schrijfTekstrecord(u"Van"_s, true), 1u);
    // Adding "van" to a table that ignores case finds "Van", so neither the bytes nor the number
    // of changes may move.
    const QByteArray voor = leesInhoud(naam());
    EXPECT_EQ(ongevoelig->schrijfTekstrecord(u"van"_s, true), 1u);
    EXPECT_EQ(leesInhoud(naam()), voor);
    EXPECT_EQ(ongevoelig->aantalWijzigingen(), 1);

    // The second table needs a path of its own and an empty start, since its form is taken from
    // the constructor only when no first marker says otherwise.
    QFile::remove(pad(u"gevoelig.ksf"_s));
    ClsBestandMetTekstrecords gevoelig(u"Code"_s, 7, 1, 1);
    gevoelig.open(pad(u"gevoelig.ksf"_s));
    EXPECT_EQ(gevoelig.schrijfTekstrecord(u"Van"_s, true), 1u);
    EXPECT_EQ(gevoelig.schrijfTekstrecord(u"van"_s, true), 2u);
    EXPECT_EQ(gevoelig.vindTekst(u"van"_s), 2u);

    // The collation calls these pairs equal (an ignorable soft hyphen, leading zeros with
    // digits as numbers), yet they are different texts.
    for (ClsBestandMetTekstrecords* t : {ongevoelig.get(), &gevoelig}) {
        // The four ids are collected in a set, so a size of 4 proves that no two of these texts
        // were taken for the same one, in either case form.
        const uint32_t ab = t->schrijfTekstrecord(u"ab"_s, false);
        const uint32_t zacht = t->schrijfTekstrecord(u"a\u00ADb"_s, false);
        const uint32_t nul = t->schrijfTekstrecord(u"a01"_s, false);
        const uint32_t een = t->schrijfTekstrecord(u"a1"_s, false);
        EXPECT_EQ(std::set<uint32_t>({ab, zacht, nul, een}).size(), 4u);
        EXPECT_EQ(t->vindTekst(u"a\u00ADb"_s), zacht);
        EXPECT_EQ(t->vindTekst(u"a1"_s), een);
        // Adding "ab" again must find the first record even though the soft-hyphen text now lies
        // beside it in the order.
        EXPECT_EQ(t->schrijfTekstrecord(u"ab"_s, false), ab);
    }
    EXPECT_EQ(ongevoelig->vindTekst(u"AB"_s), ongevoelig->vindTekst(u"ab"_s));
    EXPECT_EQ(gevoelig.vindTekst(u"AB"_s), 0u);
}

TEST_F(TeksttabelTest, NewIdsFollowTheHighestLiveIdAndDeletedRecordsStayInTheFile)
{
    auto t = geopend(1);
    for (const QString& s : {u"A"_s, u"B"_s, u"C"_s})
        t->schrijfTekstrecord(s, true);
    // With 3 deleted the highest live id is 2, so "D" becomes 3. Deleting 1 does not lower the
    // highest, so "E" becomes 4 and id 1 is not filled again.
    t->verwijderTekst(3, true);
    EXPECT_EQ(t->schrijfTekstrecord(u"D"_s, true), 3u);   // the deleted highest id again
    t->verwijderTekst(1, true);
    EXPECT_EQ(t->schrijfTekstrecord(u"E"_s, true), 4u);   // the gap at 1 stays
    t->verwijderTekst(99, true);                          // unknown: nothing
    EXPECT_EQ(t->volgendId(), 5u);
    // "C" stays in the file with id 0 and "D" gets a new record behind it. An id that is used
    // again does not mean that the old record is.
    EXPECT_EQ(leesInhoud(naam()), rec(E0, 0, 0, u"A"_s) + rec(E2, 2, 0, u"B"_s) + rec(E2, 0, 0, u"C"_s)
                                      + rec(E2, 3, 0, u"D"_s) + rec(E2, 4, 0, u"E"_s));
    // The table is closed before the next one opens the same path.
    t.reset();

    // Reading back in the other mode must give the same result: five records, three of them live.
    auto terug = geopend(0);
    EXPECT_EQ(terug->aantal(), 3u);
    EXPECT_EQ(terug->aantalRecords(), 5u);
    EXPECT_EQ(lijst(*terug), (QStringList{u"B"_s, u"D"_s, u"E"_s}));
}

TEST_F(TeksttabelTest, ZetTekstDeletesOnlyForAnAbsentText)
{
    // The field oudBlijft says whether "Oud" can still be read under id 1 afterwards. The old text
    // also stays when a new one is stored, because zetTekst gives back an id for the new text and
    // does not overwrite the old record.
    struct Geval {
        uint32_t oudId;
        std::optional<QString> tekst;
        uint32_t verwacht;
        bool oudBlijft;
    };
    // Only an absent optional together with an existing id deletes. An empty or null text gives 0
    // but leaves the record alone, and "OUD" gives 1 because this file ignores case.
    const Geval gevallen[] = {
        {1, std::nullopt, 0, false},
        {1, u""_s, 0, true},
        {1, QString(), 0, true},        // a null text is present, only empty
        {0, std::nullopt, 0, true},
        {1, u"Nieuw"_s, 2, true},
        {1, u"OUD"_s, 1, true},
    };
    for (const Geval& g : gevallen) {
        // Each case starts from the same single record, so that a deletion or addition of the
        // previous round has no influence.
        zetInhoud(naam(), rec(E0, 1, 0, u"Oud"_s));
        auto t = geopend(1);
        EXPECT_EQ(t->zetTekst(g.oudId, g.tekst, true), g.verwacht) << g.tekst.value_or(u"<afwezig>"_s).toStdString();
        EXPECT_EQ(t->geefTekst(1).isNull(), !g.oudBlijft) << g.tekst.value_or(u"<afwezig>"_s).toStdString();
    }
    zetInhoud(naam(), rec(E0, 1, 0, u"Oud"_s));
    auto t = geopend(1);
    EXPECT_EQ(t->tekstId(u"Oud"_s, false), 1u);
    // An empty text has no record; its id is 0, the same value that means "not found" elsewhere.
    EXPECT_EQ(t->tekstId(u""_s, false), 0u);
}

// ---- The text order

TEST_F(TeksttabelTest, TekstOpPositieListsAlphabeticallyAndFollowsRedirects)
{
    // The ids follow the order of adding: Zwolle 1, amsterdam 2, Utrecht 3, Breda 4 and then Assen
    // 5. Positions follow the alphabet and shift with additions and deletions.
    auto t = geopend(0);
    for (const QString& s : {u"Zwolle"_s, u"amsterdam"_s, u"Utrecht"_s, u"Breda"_s})
        t->schrijfTekstrecord(s, false);
    EXPECT_EQ(lijst(*t), (QStringList{u"amsterdam"_s, u"Breda"_s, u"Utrecht"_s, u"Zwolle"_s}));
    // The order already exists here, so this addition and the deletion of Breda must be worked
    // into it before the next listing.
    t->schrijfTekstrecord(u"Assen"_s, false);
    t->verwijderTekst(4, false);
    EXPECT_EQ(lijst(*t), (QStringList{u"amsterdam"_s, u"Assen"_s, u"Utrecht"_s, u"Zwolle"_s}));

    // Four texts remain, so position 4 is just past the end. There the id is left as the caller
    // set it, which the odd starting value makes visible.
    uint32_t id = 99;
    EXPECT_TRUE(t->tekstOpPositie(4, id, false).isNull());
    EXPECT_EQ(id, 99u);
    EXPECT_EQ(t->tekstOpPositie(2, id, false), u"Utrecht"_s);
    EXPECT_EQ(id, 3u);
    // Asked to follow a redirect that is not there, the call gives a null text and sets the id to
    // 0, unlike the call past the end above.
    EXPECT_TRUE(t->tekstOpPositie(2, id, true).isNull());   // no redirect
    EXPECT_EQ(id, 0u);
    ASSERT_TRUE(t->ZetDoorverwijzing(3, 2, false));
    // Position 2 is still that of Utrecht, but both text and id now come from amsterdam, the
    // record it refers to.
    EXPECT_EQ(t->tekstOpPositie(2, id, true), u"amsterdam"_s);
    EXPECT_EQ(id, 2u);
}

TEST_F(TeksttabelTest, TheTextOrderStaysSortedThroughAdditionsAndDeletionsInAnyMix)
{
    auto t = geopend(0);
    // A fixed seed makes the sequence the same on each run, so a failure can be repeated.
    std::mt19937 toeval(7);
    // A set, because the small alphabet below often yields a text that exists already. The table
    // then returns the existing id, which must not be counted twice.
    std::set<uint32_t> levend;
    const ClsTekstvolgorde volgorde(true);
    for (int ronde = 0; ronde < 12; ++ronde) {
        const int erbij = ronde % 3 == 0 ? 60 : 3;   // both the full sort and the merge
        for (int i = 0; i < erbij; ++i) {
            QString s;
            // The length runs from 1 to 6, so the text is never empty and always gets an id. The
            // nine characters mix case, an accent, a space, a hyphen and a digit to provoke
            // near-equal texts.
            for (uint32_t n = 1 + toeval() % 6; n > 0; --n)
                s += QChar(u"aAbBéE -1"[toeval() % 9]);
            levend.insert(t->schrijfTekstrecord(s, false));
        }
        // Deletions follow additions without a listing in between, so the order has to absorb both
        // kinds of change together.
        for (int i = 0; i < 4 && !levend.empty(); ++i) {
            auto it = std::next(levend.begin(), long(toeval() % levend.size()));
            t->verwijderTekst(*it, false);
            levend.erase(it);
        }
        const QStringList l = lijst(*t);
        ASSERT_EQ(uint32_t(l.size()), uint32_t(levend.size()));
        // Neighbours must be strictly ascending. Two that compare equal would mean one text listed
        // twice, and this check would catch that as well as a wrong order.
        for (qsizetype i = 1; i < l.size(); ++i)
            ASSERT_LT(volgorde.vergelijk(l[i - 1], l[i]), 0) << l[i - 1].toStdString() << " / " << l[i].toStdString();
    }
}

TEST_P(TeksttabelModusTest, DeletingManyTextsAtOnceLeavesTheTableAsDeletingThemOneByOne)
{
    // Two tables with the same texts, the second one also with a text added after its order
    // was made; one loses its texts one by one, the other all at once.
    std::unique_ptr<ClsBestandMetTekstrecords> tabellen[2];
    // Refilled for each table. Both receive the same texts in the same sequence, so the ids of the
    // second round, 1 to 7, hold for both tables.
    std::vector<uint32_t> ids;
    for (int k = 0; k < 2; ++k) {
        tabellen[k] = tabel(GetParam());
        tabellen[k]->open(pad(u"boom%1_pl.ksf"_s.arg(k)));
        ids.clear();
        for (const QString& s : {u"Delft"_s, u"Adam"_s, u"Zwolle"_s, u"Breda"_s, u"Ede"_s, u"Hoorn"_s})
            ids.push_back(tabellen[k]->schrijfTekstrecord(s, false));
        // Adam refers to Breda, which is deleted further on, to see what becomes of a link whose
        // target disappears.
        ASSERT_TRUE(tabellen[k]->ZetDoorverwijzing(ids[1], ids[3], false));
        static_cast<void>(lijst(*tabellen[k]));   // the order is made
        // Baarn comes after the order was made, so the deletion below meets a text that the order
        // may not yet contain.
        ids.push_back(tabellen[k]->schrijfTekstrecord(u"Baarn"_s, false));
    }
    // These are Delft, Breda and Baarn, then Breda a second time and an id that does not exist.
    // The last two must change nothing.
    const std::vector<uint32_t> weg{ids[0], ids[3], ids[6], ids[3], 999};
    for (const uint32_t id : weg)
        tabellen[0]->verwijderTekst(id, true);
    tabellen[1]->verwijderTeksten(weg, true);
    for (const auto& t : tabellen) {
        EXPECT_EQ(lijst(*t), (QStringList{u"Adam"_s, u"Ede"_s, u"Hoorn"_s, u"Zwolle"_s}));
        EXPECT_EQ(t->aantal(), 4u);
        for (const uint32_t id : {ids[0], ids[3], ids[6]})
            EXPECT_TRUE(t->geefTekst(id).isNull());
        EXPECT_EQ(t->vindTekst(u"Breda"_s), 0u);
        EXPECT_EQ(t->vindTekst(u"Hoorn"_s), ids[5]);
        // Deleting a text does not clear the links to it: Adam still names the id of Breda,
        // although that id no longer gives a text.
        EXPECT_EQ(t->linkId(ids[1]), ids[3]);
        EXPECT_TRUE(t->dirty());
        // A text added afterwards is found, in its place, with the next id.
        const uint32_t nieuw = t->schrijfTekstrecord(u"Breda"_s, false);
        // The highest live id is that of Hoorn, 6, so the new text gets 7, the id Baarn had. It
        // does not get Breda's old id, although the text is the same.
        EXPECT_EQ(nieuw, ids[5] + 1);
        EXPECT_EQ(t->vindTekst(u"Breda"_s), nieuw);
        EXPECT_EQ(lijst(*t), (QStringList{u"Adam"_s, u"Breda"_s, u"Ede"_s, u"Hoorn"_s, u"Zwolle"_s}));
    }
}

TEST_F(TeksttabelTest, TheOrderKeepsTheDigitModeItWasMadeWith)
{
    // The digit setting is global to the program, so its value is kept and put back on the last
    // line. The checks in between are EXPECT and not ASSERT, so a failed one does not skip that.
    const bool vorige = Nsstringtool::UseNumericCollation.load();
    Nsstringtool::UseNumericCollation = true;
    auto t = geopend(0);
    t->schrijfTekstrecord(u"a10"_s, false);
    t->schrijfTekstrecord(u"a9"_s, false);
    EXPECT_EQ(lijst(*t), (QStringList{u"a9"_s, u"a10"_s}));
    Nsstringtool::UseNumericCollation = false;
    t->schrijfTekstrecord(u"a2"_s, false);
    // Without digits as numbers the order would be a10, a2, a9. The expected list shows that the
    // new text is placed by the mode in force when the order was made.
    EXPECT_EQ(lijst(*t), (QStringList{u"a2"_s, u"a9"_s, u"a10"_s}));
    Nsstringtool::UseNumericCollation = vorige;
}

// ---- Case sensitivity

TEST_F(TeksttabelTest, TheCheckBeforeIgnoringCaseFindsTextsThatDifferOnlyInCase)
{
    {
        // This table heeds case, as it must to hold both "Van" and "van" at all.
        ClsBestandMetTekstrecords t(u"Code"_s, 7, 1, 1);
        t.open(naam());
        for (const QString& s : {u"Van"_s, u"Berg"_s, u"van"_s})
            t.schrijfTekstrecord(s, false);
        QString paar;
        // True means that a pair was found. The table then stays as it was, with its form, its
        // marker and its three texts. The names may come in either sequence.
        EXPECT_TRUE(t.controleerDubbeleTeksten(paar));
        EXPECT_TRUE(paar == u"Van en van"_s || paar == u"van en Van"_s) << paar.toStdString();
        EXPECT_EQ(t.hoofdlettergevoelig(), 1);
        EXPECT_EQ(leesInhoud(naam()).left(4), Bytes().u32(E1).bytes());
        EXPECT_EQ(t.aantal(), 3u);
    }
    {
        zetInhoud(naam(), {});
        // The same check without a pair, now in memory mode. It returns false and switches the
        // table to ignoring case.
        ClsBestandMetTekstrecords t(u"Code"_s, 7, 1, 0);
        t.open(naam());
        t.schrijfTekstrecord(u"Van"_s, false);
        t.schrijfTekstrecord(u"Berg"_s, false);
        ASSERT_TRUE(t.bewaar());
        // The bytes are taken after a save, so that the comparison below sees just what the switch
        // itself wrote.
        const QByteArray voor = leesInhoud(naam());
        QString paar;
        EXPECT_FALSE(t.controleerDubbeleTeksten(paar));
        EXPECT_EQ(t.hoofdlettergevoelig(), 0);
        // Only the first four bytes may differ: the marker goes from E1 to E0 and the rest of the
        // file stays equal.
        EXPECT_EQ(leesInhoud(naam()), Bytes().u32(E0).bytes() + voor.mid(4));
        EXPECT_EQ(t.schrijfTekstrecord(u"VAN"_s, false), 1u);   // the order ignores case now
    }
    for (const auto& [nummer, vorm] : {std::pair{3, 0}, std::pair{50, 1}}) {
        // An empty table has no first record to carry a marker, so nothing is written, and the
        // form remains the one that follows from the table number.
        zetInhoud(naam(), {});
        auto t = geopend(1, nummer);
        QString paar;
        EXPECT_FALSE(t->controleerDubbeleTeksten(paar));
        EXPECT_EQ(t->hoofdlettergevoelig(), vorm);
        EXPECT_TRUE(leesInhoud(naam()).isEmpty());
    }
}

TEST_F(TeksttabelTest, SwitchingCaseOnAnEmptyTableClosesItAndTheNextTextOpensItAgain)
{
    auto t = geopend(0);
    // With no text in the table the request does not stick: the form is still 0 afterwards, and
    // the table is closed.
    t->zetHoofdlettergevoeligheid(1);
    EXPECT_FALSE(t->isOpen());
    EXPECT_EQ(t->hoofdlettergevoelig(), 0);
    // A search on the closed table finds nothing and does not fail.
    EXPECT_EQ(t->vindTekst(u"x"_s), 0u);
    // Writing is what opens the table again, and the first record then gets E0, so the refused
    // form does not appear in the file either.
    EXPECT_EQ(t->schrijfTekstrecord(u"x"_s, true), 1u);
    EXPECT_TRUE(t->isOpen());
    ASSERT_TRUE(t->bewaar());
    EXPECT_EQ(leesInhoud(naam()), rec(E0, 1, 0, u"x"_s));
}

TEST_F(TeksttabelTest, AWriteToAClosedTableReadsItFirstSoThatIdsStayUnique)
{
    zetInhoud(naam(), rec(E0, 1, 0, u"Een"_s) + rec(E2, 2, 0, u"Twee"_s));
    auto t = geopend(1);
    // Closed, the table no longer has its texts at hand. A write that skipped reading them would
    // hand out id 1 again, or store "een" beside "Een".
    t->sluit();
    EXPECT_EQ(t->schrijfTekstrecord(u"Drie"_s, false), 3u);
    EXPECT_EQ(t->schrijfTekstrecord(u"een"_s, false), 1u);
}

// ---- Modes and the write guard

TEST_F(TeksttabelTest, ZetModusSavesFirstAndThenWorksInTheNewMode)
{
    auto t = geopend(0);
    t->schrijfTekstrecord(u"Een"_s, true);
    EXPECT_TRUE(leesInhoud(naam()).isEmpty());
    // The switch to direct mode has to save first, since from then on single records are written
    // into the file and must follow what is already there.
    t->zetModus(1);
    EXPECT_EQ(t->modus(), 1);
    EXPECT_EQ(leesInhoud(naam()), rec(E0, 1, 0, u"Een"_s));
    t->schrijfTekstrecord(u"Twee"_s, true);
    EXPECT_EQ(leesInhoud(naam()), rec(E0, 1, 0, u"Een"_s) + rec(E2, 2, 0, u"Twee"_s));

    t->zetModus(0);
    // Back in memory mode the third text stays out of the file, which keeps its 24 + 26 = 50 bytes
    // for the first two records.
    t->schrijfTekstrecord(u"Drie"_s, true);
    EXPECT_EQ(leesInhoud(naam()).size(), rec(E0, 1, 0, u"Een"_s).size() + rec(E2, 2, 0, u"Twee"_s).size());

    // Changes that the guard keeps from being saved are not dropped by a mode switch.
    TabellenBeperkt = true;
    // The guard blocks the save that the switch needs. The switch is therefore refused with one
    // log line, and "Drie" remains in memory.
    t->zetModus(1);
    EXPECT_EQ(t->modus(), 0);
    EXPECT_EQ(t->vindTekst(u"Drie"_s), 3u);
    EXPECT_EQ(aantalRegels(u"FOUT|Plaats: modus niet gewijzigd"_s), 1);
    TabellenBeperkt = false;
    // The same call succeeds once the guard is lifted, which shows that the refusal left the
    // pending change intact.
    t->zetModus(1);
    EXPECT_EQ(t->modus(), 1);
    EXPECT_EQ(t->vindTekst(u"Drie"_s), 3u);
}

// A switch from memory mode keeps the saved image without reading it again; changes thrown
// away must still not survive the switch.
TEST_F(TeksttabelTest, ZetModusFromMemoryKeepsWhatWasSavedAndDropsWhatWasThrownAway)
{
    zetInhoud(naam(), rec(E0, 1, 0, u"Een"_s));
    auto t = geopend(0);
    t->schrijfTekstrecord(u"Twee"_s, true);
    // After this switch both ways of searching must work on the kept image, the whole text through
    // vindTekst and the beginning "Tw" through ZoekTekst.
    t->zetModus(1);
    EXPECT_EQ(t->vindTekst(u"Twee"_s), 2u);
    EXPECT_EQ(t->ZoekTekst(u"Tw"_s), 2u);
    EXPECT_EQ(t->schrijfTekstrecord(u"Drie"_s, true), 3u);
    const QByteArray drie = rec(E0, 1, 0, u"Een"_s) + rec(E2, 2, 0, u"Twee"_s) + rec(E2, 3, 0, u"Drie"_s);
    EXPECT_EQ(leesInhoud(naam()), drie);

    t->zetModus(0);
    EXPECT_EQ(t->schrijfTekstrecord(u"Vier"_s, true), 4u);
    // "Vier" had id 4 in memory only. Once it is thrown away the number is free again, so "Vijf"
    // gets 4 and is written directly behind "Drie".
    t->verwerpWijzigingen();
    t->zetModus(1);
    EXPECT_EQ(t->vindTekst(u"Vier"_s), 0u);
    EXPECT_EQ(t->aantal(), 3u);
    EXPECT_EQ(t->schrijfTekstrecord(u"Vijf"_s, true), 4u);
    EXPECT_EQ(leesInhoud(naam()), drie + rec(E2, 4, 0, u"Vijf"_s));
}

TEST_F(TeksttabelTest, TheWriteGuardHoldsBackEveryWriteButNotTheReads)
{
    // The file starts with E1, so the refused switch to ignoring case further down would be
    // visible if it went through.
    zetInhoud(naam(), rec(E1, 1, 0, u"Een"_s));
    auto t = geopend(0);
    t->schrijfTekstrecord(u"Twee"_s, true);
    ASSERT_TRUE(t->bewaar());
    const QByteArray voor = leesInhoud(naam());

    TabellenBeperkt = true;   // read-only mode: no thread is exempt
    // Under the guard a write reports 0 or false and does not throw, so callers must look at the
    // result.
    EXPECT_EQ(t->schrijfTekstrecord(u"Drie"_s, true), 0u);
    EXPECT_EQ(t->zetTekst(1, std::nullopt, true), 0u);
    t->verwijderTekst(1, true);
    EXPECT_FALSE(t->ZetDoorverwijzing(1, 2, true));
    t->zetHoofdlettergevoeligheid(0);
    QString paar;
    // False here does not mean that the form was switched: the guard stopped that, and the form
    // below is still 1.
    EXPECT_FALSE(t->controleerDubbeleTeksten(paar));
    // The save reports success, since the refused writes left nothing pending. The file keeps its
    // bytes.
    EXPECT_TRUE(t->bewaar());
    EXPECT_EQ(leesInhoud(naam()), voor);
    EXPECT_EQ(t->hoofdlettergevoelig(), 1);
    EXPECT_EQ(t->aantal(), 2u);
    EXPECT_EQ(t->geefTekst(1), u"Een"_s);
    EXPECT_EQ(t->vindTekst(u"Twee"_s), 2u);
    EXPECT_EQ(t->grootte(), uint32_t(voor.size()));

    // A maintenance job's own thread passes; every other thread is held back.
    Nskestrum::VrijgesteldeThreadId = NsThreadId::huidig();
    std::thread ander([&] { EXPECT_EQ(t->schrijfTekstrecord(u"Vier"_s, true), 0u); });
    // Joined before the next write, so the refused attempt is over by then. "Drie" gets id 3, so
    // the attempt used up no number.
    ander.join();
    EXPECT_EQ(t->schrijfTekstrecord(u"Drie"_s, true), 3u);
}

// ---- Side files at open

TEST_F(TeksttabelTest, SideFilesAtOpenAreResolvedWithoutLosingTheLastWholeCopy)
{
    const QByteArray oud = rec(E0, 1, 0, u"Oud"_s);
    const QByteArray nieuw = rec(E0, 1, 0, u"Nieuw"_s) + rec(E2, 2, 0, u"Twee"_s);
    const QString bak = naam() + u"bak"_s;
    const QString dollars = naam() + u"$$$"_s;
    const QString tijdelijk = naam() + u".~1a2b"_s;
    // An absent optional means that the file does not exist, which differs from an empty file. The
    // last field is what the table file must hold after opening.
    struct Geval {
        const char* wat;
        std::optional<QByteArray> hoofd, bakInhoud, dollarInhoud, tijdelijkInhoud;
        QByteArray verwacht;
    };
    // The cut $$$ file has 10 bytes, less than one 16-byte head, and is dropped in favour of the
    // table. A complete one wins over the bak when the table itself is missing. A leftover of a
    // save does not replace the table, even though it is newer and whole.
    const Geval gevallen[] = {
        {"partial $$$ beside the table", oud, {}, nieuw.left(10), {}, oud},
        {"bak and complete $$$, no table", {}, oud, nieuw, {}, nieuw},
        {"rewritten table beside bak", nieuw, oud, {}, {}, nieuw},
        {"only bak", {}, oud, {}, {}, oud},
        {"nothing", {}, {}, {}, {}, {}},
        {"a save cut short", oud, {}, {}, nieuw, oud},
    };
    for (const Geval& g : gevallen) {
        // The four files are removed first, because a file from the previous case would change
        // which copy is chosen.
        for (const QString& p : {naam(), bak, dollars, tijdelijk})
            QFile::remove(p);
        auto zet = [](const QString& p, const std::optional<QByteArray>& inhoud) {
            if (inhoud)
                zetInhoud(p, *inhoud);
        };
        zet(naam(), g.hoofd);
        zet(bak, g.bakInhoud);
        zet(dollars, g.dollarInhoud);
        zet(tijdelijk, g.tijdelijkInhoud);

        auto t = geopend(0);
        EXPECT_EQ(leesInhoud(naam()), g.verwacht) << g.wat;
        // Opening settles the choice for good: the side files are gone and only the table file
        // remains.
        EXPECT_EQ(bestandenInMap(), QStringList{u"boom_pl.ksf"_s}) << g.wat;
        EXPECT_EQ(t->grootte(), uint32_t(g.verwacht.size())) << g.wat;
        EXPECT_EQ(t->geefTekst(1), g.verwacht.isEmpty() ? QString() : g.verwacht == oud ? u"Oud"_s : u"Nieuw"_s) << g.wat;
    }
}

// ---- Failures while writing

class TeksttabelBewaarfoutTest : public TeksttabelTest, public ::testing::WithParamInterface<FoutBestandsdiensten::Stap> {};

// Runs once for each step listed below the test. Whichever step fails, the old file must be whole,
// no side file may remain, and the change must still be pending in memory.
TEST_P(TeksttabelBewaarfoutTest, AFailedSaveLeavesThePreviousFileWholeAndTheNextSaveWritesAll)
{
    const QByteArray oud = rec(E0, 1, 0, u"Een"_s);
    zetInhoud(naam(), oud);
    auto t = geopend(0);
    t->schrijfTekstrecord(u"Twee"_s, true);

    Nskestrum::DebugLogging = false;   // the log's own writes are no step of the save
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    // The number says which call of that step fails, here the first. herstel further on lets the
    // steps succeed again.
    fouten.faalBij(GetParam(), 1);
    EXPECT_THROW(t->bewaar(), ClsTabelFout);
    EXPECT_EQ(leesInhoud(naam()), oud);
    EXPECT_EQ(bestandenInMap(), QStringList{u"boom_pl.ksf"_s});
    EXPECT_EQ(aantalRegels(u"FOUT|Fout bij schrijven bestand Plaats"_s), 1);

    fouten.herstel();
    // The failed save must not have marked the changes as saved, otherwise this call would have
    // nothing to write and "Twee" would be lost.
    EXPECT_TRUE(t->bewaar());
    const QByteArray nieuw = oud + rec(E2, 2, 0, u"Twee"_s);
    EXPECT_EQ(leesInhoud(naam()), nieuw);
    auto terug = geopend(0);
    EXPECT_EQ(terug->vindTekst(u"Twee"_s), 2u);
}

// The list runs from opening the new file to renaming it over the old one, so a failure is tried
// both before and after the new bytes were written.
INSTANTIATE_TEST_SUITE_P(Stappen, TeksttabelBewaarfoutTest,
                         ::testing::Values(FoutBestandsdiensten::Stap::Open, FoutBestandsdiensten::Stap::Schrijf,
                                           FoutBestandsdiensten::Stap::Flush, FoutBestandsdiensten::Stap::Sluit,
                                           FoutBestandsdiensten::Stap::HernoemOver));

TEST_F(TeksttabelTest, AFailedDirectWriteLeavesTableAndFileAgreeing)
{
    const QByteArray een = rec(E0, 1, 0, u"Een"_s);
    zetInhoud(naam(), een);
    auto t = geopend(1);
    // The log writes through the file services too; without DEBUG lines the failing call
    // is the table's own.
    Nskestrum::DebugLogging = false;
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    // Whatever reached the file, the table says the same as a table opened on it afresh.
    auto stemtOvereen = [&](const char* wat) {
        // The failure is switched off first, so that the fresh table can be read. Opening does not
        // write, so the comparison leaves the file as the failed call left it.
        fouten.herstel();
        auto vers = geopend(1);
        EXPECT_EQ(t->aantal(), vers->aantal()) << wat;
        // Ids 1 to 3 cover what this test hands out, including the id of a text that was only
        // partly written.
        for (uint32_t id = 1; id <= 3; ++id)
            EXPECT_EQ(t->geefTekst(id), vers->geefTekst(id)) << wat << " id " << id;
    };

    fouten.faalBij(FoutBestandsdiensten::Stap::Open, 1);
    EXPECT_THROW(t->schrijfTekstrecord(u"Twee"_s, true), ClsTabelFout);
    EXPECT_EQ(t->vindTekst(u"Twee"_s), 0u);
    stemtOvereen("open");
    fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, 1);   // half of the record reaches the file
    EXPECT_THROW(t->schrijfTekstrecord(u"Twee"_s, true), ClsTabelFout);
    EXPECT_EQ(t->vindTekst(u"Twee"_s), 0u);
    EXPECT_EQ(aantalRegels(u"FOUT|Kan recordinformatie niet schrijven naar Plaats"_s), 1);
    stemtOvereen("schrijf");

    // The next text goes where the failed one began, over what of it reached the file; it
    // takes an id above the one those bytes named.
    EXPECT_EQ(t->schrijfTekstrecord(u"Een langere tekst"_s, true), 3u);
    EXPECT_EQ(leesInhoud(naam()), een + rec(E2, 3, 0, u"Een langere tekst"_s));

    fouten.faalBij(FoutBestandsdiensten::Stap::Flush, 1);
    // When the flush fails the bytes may already be in the file. The check therefore does not say
    // whether "Drie" exists, only that table and file agree about it.
    EXPECT_THROW(t->schrijfTekstrecord(u"Drie"_s, true), ClsTabelFout);
    stemtOvereen("flush");
    fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, 1);   // a head half written
    EXPECT_THROW(t->verwijderTekst(1, true), ClsTabelFout);
    stemtOvereen("verwijder");
    fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, 1);
    EXPECT_THROW(t->ZetDoorverwijzing(3, 1, true), ClsTabelFout);
    stemtOvereen("doorverwijzing");
    // The failed redirect touched the head of this record, and its text must have come through.
    EXPECT_EQ(t->geefTekst(3), u"Een langere tekst"_s);
}

// ---- Damaged files

TEST_F(TeksttabelTest, DamagedFilesOpenWithACorruptLineAndNothingReadPastTheEnd)
{
    const QByteArray een = rec(E0, 1, 0, u"Een"_s);
    const QByteArray twee = rec(E2, 2, 0, u"Twee"_s);
    const QByteArray drie = rec(E2, 3, 0, u"Drie"_s);
    // Overwrites bytes 12 to 15, the fourth field of the head, with the lowest byte first. The
    // text itself keeps its real length, so the head and the bytes contradict each other.
    auto metLengte = [](QByteArray r, uint32_t lengte) {
        for (int i = 0; i < 4; ++i)
            r[12 + i] = char((lengte >> (8 * i)) & 0xFF);
        return r;
    };
    // The last byte belongs to the terminator, so changing it makes the 16-bit end sign non-zero
    // while the length in the head stays right.
    QByteArray zonderNul = een;
    zonderNul[zonderNul.size() - 1] = 'X';
    struct Geval {
        const char* wat;
        QByteArray inhoud;
        QStringList teksten;   // by id 1, 2, 3; empty for none
        QString gezegd;        // what the open says of it
    };
    // What can be read of a damaged record is kept under its id, made whole; the rest is left
    // out. Every damage is said, naming the file.
    const Geval gevallen[] = {
        {"cut inside the last record", een + twee + drie.left(drie.size() - 3), {u"Een"_s, u"Twee"_s, u"Dri"_s}, u"\"Dri\""_s},
        {"only the beginning of a head", een + twee + drie.left(3), {u"Een"_s, u"Twee"_s, {}}, u"weggelaten"_s},
        {"length past the end", metLengte(een, 0x7FFFFFF0) + twee + drie, {u"Een"_s, u"Twee"_s, u"Drie"_s}, u"\"Een\""_s},
        {"odd length", metLengte(een, 7) + twee, {u"Een"_s, u"Twee"_s, {}}, u"\"Een\""_s},
        {"length 0", metLengte(een, 0) + twee, {u"Een"_s, u"Twee"_s, {}}, u"\"Een\""_s},
        {"no terminator", zonderNul + twee, {u"Een"_s, u"Twee"_s, {}}, u"\"Een\""_s},
        {"stray bytes first", "abc" + een + twee, {u"Een"_s, u"Twee"_s, {}}, u"3 onleesbare bytes zijn weggelaten"_s},
        {"nothing but stray bytes", QByteArray(50, 'x'), {{}, {}, {}}, u"50 onleesbare bytes aan het einde zijn weggelaten"_s},
        // Of two records with one id the first in the file holds the text, as a search finds it.
        {"two records with one id", een + twee + rec(E2, 2, 0, u"Twee bis"_s), {u"Een"_s, u"Twee"_s, {}},
         u"teksten met hetzelfde id (2)"_s},
    };
    for (const Geval& g : gevallen) {
        zetInhoud(naam(), g.inhoud);
        // The log keeps growing over the cases, so the count before the open is needed to see a
        // new line.
        const int corruptVoor = aantalRegels(u"CORRUPT|"_s);
        {
            auto t = geopend(1);
            EXPECT_GT(aantalRegels(u"CORRUPT|"_s), corruptVoor) << g.wat;
            const QString herstel = t->herstelBijLezen();
            EXPECT_TRUE(herstel.contains(QFileInfo(naam()).fileName())) << g.wat << ": " << herstel.toStdString();
            EXPECT_TRUE(herstel.contains(g.gezegd)) << g.wat << ": " << herstel.toStdString();
            for (uint32_t id = 1; id <= 3; ++id)
                EXPECT_EQ(t->geefTekst(id), g.teksten[id - 1]) << g.wat << " id " << id;
            // The open wrote nothing.
            EXPECT_EQ(leesInhoud(naam()), g.inhoud) << g.wat;
            // Added texts stay readable: nothing damaged swallows them.
            const uint32_t nieuw = t->schrijfTekstrecord(u"Nieuw"_s, false);
            EXPECT_NE(nieuw, 0u) << g.wat;
        }
        auto terug = geopend(1);
        // The first write replaced the damaged file by the table as read, so a fresh open has
        // nothing left to report.
        EXPECT_TRUE(terug->herstelBijLezen().isEmpty()) << g.wat << ": the first write wrote the table as read";
        EXPECT_NE(terug->vindTekst(u"Nieuw"_s), 0u) << g.wat;
        for (uint32_t id = 1; id <= 3; ++id) {
            // Ids without an expected text are passed over, because "Nieuw" may have taken one of
            // them.
            if (!g.teksten[id - 1].isEmpty()) {
                EXPECT_EQ(terug->geefTekst(id), g.teksten[id - 1]) << g.wat << " id " << id;
            }
        }
    }
}

// The file of a table whose last record was cut short holds other bytes than the table read:
// the save's fold-in writes it as read, in either mode, so that the tree file takes that and
// its size is the table's; a table read whole writes nothing there.
TEST_F(TeksttabelTest, ALastRecordCutShortIsWrittenAsReadByTheFoldInOfTheSave)
{
    const QByteArray een = rec(E0, 1, 0, u"Een"_s);
    const QByteArray twee = rec(E2, 2, 0, u"Twee"_s);
    const QByteArray drie = rec(E2, 3, 0, u"Drie"_s);
    // Both modes must end with the same bytes, although only direct mode writes the added text at
    // once.
    for (const int32_t modus : {0, 1}) {
        SCOPED_TRACE(modus);
        zetInhoud(naam(), een + twee + drie.left(drie.size() - 3));
        auto t = geopend(modus);
        // The size is that of the table as read, 24 + 26 + 24 = 74 bytes, while the file still
        // holds 73: the last record lacks 3 of its 26.
        EXPECT_EQ(t->grootte(), uint32_t((een + twee + rec(E2, 3, 0, u"Dri"_s)).size()));
        EXPECT_TRUE(t->voegJournaalIn());
        EXPECT_EQ(leesInhoud(naam()), een + twee + rec(E2, 3, 0, u"Dri"_s));
        EXPECT_EQ(t->grootte(), uint32_t(leesInhoud(naam()).size()));
        // The new record must begin behind a whole one. Placed after the 73 bytes, it would not
        // line up with the size the table reports.
        EXPECT_EQ(t->schrijfTekstrecord(u"Vier"_s, true), 4u);
        t->bewaar();
        EXPECT_EQ(leesInhoud(naam()), een + twee + rec(E2, 3, 0, u"Dri"_s) + rec(E2, 4, 0, u"Vier"_s));
    }
    zetInhoud(naam(), een + twee);
    auto heel = geopend(1);
    EXPECT_TRUE(heel->herstelBijLezen().isEmpty());
    // Removing the file makes a needless write visible: if the fold-in wrote anything, the file
    // would be back.
    QFile::remove(naam());
    EXPECT_TRUE(heel->voegJournaalIn());
    EXPECT_FALSE(QFile::exists(naam())) << "a table read whole is not written by the fold-in";
}

TEST_F(TeksttabelTest, GeefTekstAndBezoekTekstFindEveryIdAmongGapsRecordsOutOfOrderAndARepeatedId)
{
    // A damaged file: ids out of file order, gaps, a deleted record and id 4 twice (the
    // first one in the file is the one found).
    zetInhoud(naam(), rec(E0, 4, 0, u"Vier"_s) + rec(E2, 2, 0, u"Twee"_s) + rec(E2, 4, 0, u"Vier bis"_s)
                          + rec(E2, 0, 0, u"Weg"_s) + rec(E2, 5, 0, u"Vijf"_s) + rec(E2, 9, 0, u"Negen"_s));
    // The live ids in file order are 4, 2, 5 and 9, so a search that takes the id for a place or
    // expects ascending ids would go wrong here.
    auto beschadigd = geopend(1);
    // A table of consecutive ids with one deleted in the middle.
    auto doorlopend = tabel(0, 8);
    doorlopend->open(pad(u"boom_vn.ksf"_s));
    for (const QString& s : {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s})
        doorlopend->schrijfTekstrecord(s, false);
    // Deleting 3 leaves a hole in an otherwise unbroken row, so the ids behind it, 4 and 6, must
    // still be found.
    doorlopend->verwijderTekst(3, false);

    struct Geval {
        const ClsBestandMetTekstrecords* tabel;
        uint32_t id;
        QString tekst;   // null: none
    };
    // The edges matter most: id 0 must not yield the deleted record, which has that id in its
    // head, and 10 and the largest 32-bit number lie beyond the highest id.
    const Geval gevallen[] = {
        {beschadigd.get(), 0, {}},         {beschadigd.get(), 1, {}},       {beschadigd.get(), 2, u"Twee"_s},
        {beschadigd.get(), 3, {}},         {beschadigd.get(), 4, u"Vier"_s}, {beschadigd.get(), 5, u"Vijf"_s},
        {beschadigd.get(), 9, u"Negen"_s}, {beschadigd.get(), 10, {}},      {beschadigd.get(), 0xFFFFFFFFu, {}},
        {doorlopend.get(), 1, u"A"_s},     {doorlopend.get(), 2, u"B"_s},   {doorlopend.get(), 3, {}},
        {doorlopend.get(), 4, u"D"_s},     {doorlopend.get(), 6, u"F"_s},   {doorlopend.get(), 7, {}},
    };
    for (const Geval& g : gevallen) {
        EXPECT_EQ(g.tabel->geefTekst(g.id), g.tekst) << "id " << g.id;
        QString bezocht;
        // The text is copied inside the callback. If the id does not exist the callback is not run
        // and bezocht stays null.
        const bool gevonden = g.tabel->bezoekTekst(g.id, [&](QStringView t) { bezocht = t.toString(); });
        EXPECT_EQ(gevonden, !g.tekst.isNull()) << "id " << g.id;
        EXPECT_EQ(bezocht, g.tekst) << "id " << g.id;
    }
}

TEST_F(TeksttabelTest, AFileTooLargeForItsOffsetsIsRefused)
{
    {
        QFile f(naam());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // This is 4294967296 bytes, one more than the largest 32-bit number, so offsets of that
        // width could not reach the whole file.
        ASSERT_TRUE(f.resize(qint64(1) << 32));   // sparse: takes no room
    }
    EXPECT_THROW(geopend(0), ClsTabelFout);
    EXPECT_EQ(aantalRegels(u"CORRUPT|Bestand Plaats is te groot"_s), 1);
    // The large file is removed at once, whether or not the checks above passed.
    QFile::remove(naam());
}

TEST_F(TeksttabelTest, AMissingTableWithoutWayToCreateItIsNotOpened)
{
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    // The first creation is the folder's mark of a write outside a command; the second the table's.
    fouten.faalBij(FoutBestandsdiensten::Stap::MaakLeegBestand, 2);
    // A try block and not EXPECT_THROW, because the message and the error code are checked too.
    // Should the open succeed, FAIL reports it.
    try {
        geopend(0);
        FAIL() << "geopend";
    } catch (const ClsTabelFout& fout) {
        // The make's own failure, said at once, not a later look's "not there".
        EXPECT_TRUE(fout.melding().endsWith(u" ("_s + naam() + u") kan niet worden aangemaakt: de schijf gaf een fout (invoer-/uitvoerfout)."_s))
            << fout.melding().toStdString();
        EXPECT_EQ(fout.fout(), EIO);
    }
}

// ---- Concurrency

TEST_F(TeksttabelTest, ReadersOnOtherThreadsGetWholeCopiesWhileTextsAreAdded)
{
    // Memory mode keeps the writer quick, so that reads and additions overlap often.
    auto t = geopend(0);
    constexpr uint32_t Aantal = 3000;
    std::atomic<bool> klaar{false};
    std::atomic<int> fouten{0};
    auto lezer = [&] {
        // Each reader has its own generator, since the two threads could not share one without a
        // lock.
        std::mt19937 toeval(1);
        while (!klaar.load()) {
            const uint32_t id = 1 + toeval() % Aantal;
            // A null text only means that the writer has not got that far. Ids are handed out in
            // sequence from 1, so a text that is there must be "Tekst " followed by its own id.
            const QString s = t->geefTekst(id);
            if (!s.isNull() && s != u"Tekst "_s + QString::number(id))
                ++fouten;
            // Once position 0 gives a text it must also give its id. A text with id 0 would mean
            // that the two came from different moments.
            uint32_t gevonden = 0;
            if (!t->tekstOpPositie(0, gevonden, false).isNull() && gevonden == 0)
                ++fouten;
            // "Tekst 5" is either not there yet or has id 5, whatever part of the order has been
            // built.
            const uint32_t v = t->vindTekst(u"Tekst 5"_s);
            if (v != 0 && v != 5)
                ++fouten;
        }
    };
    std::thread a(lezer);
    std::thread b(lezer);
    for (uint32_t i = 1; i <= Aantal; ++i)
        t->schrijfTekstrecord(u"Tekst "_s + QString::number(i), false);
    // Set before the joins, because the readers loop until they see it and the joins would
    // otherwise wait for ever.
    klaar = true;
    a.join();
    b.join();
    EXPECT_EQ(fouten.load(), 0);
    EXPECT_EQ(t->aantal(), Aantal);
}

TEST_F(TeksttabelTest, ABatchDeletionLeavesTableAndFileAsDeletingOneByOneDoesAndAFailedWriteLeavesThemAgreeing)
{
    // Two tables in direct mode with the same texts; one deletes text by text, the other
    // in one batch (with an unknown id and one asked twice).
    const QString tweede = pad(u"boom2_pl.ksf"_s);
    auto los = geopend(1);
    auto samen = tabel(1);
    samen->open(tweede);
    std::mt19937 toeval(11);
    std::vector<uint32_t> ids;
    // Short texts from nine characters repeat often, so there are fewer ids than rounds. The find
    // below keeps each id once, in the order it was handed out.
    for (int i = 0; i < 300; ++i) {
        QString s;
        for (uint32_t n = 1 + toeval() % 5; n > 0; --n)
            s += QChar(u"aAbBéE -1"[toeval() % 9]);
        const uint32_t id = los->schrijfTekstrecord(s, true);
        // The two tables must agree on each id from the start, as ids from the one are used to ask
        // the other.
        ASSERT_EQ(samen->schrijfTekstrecord(s, true), id);
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    (void)lijst(*los);   // the order is made before the deletions, as in a clean-up
    (void)lijst(*samen);
    std::vector<uint32_t> weg;
    // Steps of 1 to 3 leave gaps of varying size, so that neighbours as well as scattered texts
    // are deleted.
    for (size_t i = 0; i < ids.size(); i += 1 + toeval() % 3)
        weg.push_back(ids[i]);
    for (const uint32_t id : weg)
        los->verwijderTekst(id, true);
    std::vector<uint32_t> gevraagd = weg;
    gevraagd.push_back(9999);
    gevraagd.push_back(weg.front());
    // The result names the ids that were really deleted, once each and in the order asked; 9999
    // and the repeated first id are missing from it.
    EXPECT_EQ(samen->verwijderTeksten(gevraagd, true), weg);

    EXPECT_EQ(lijst(*samen), lijst(*los));
    for (const uint32_t id : ids) {
        EXPECT_EQ(samen->geefTekst(id), los->geefTekst(id)) << id;
        if (!los->geefTekst(id).isNull()) {
            // Searching by text goes through the order, so this also finds an order that the batch
            // left out of step with the records.
            EXPECT_EQ(samen->vindTekst(los->geefTekst(id)), id) << id;
        }
    }
    // Equal bytes, so the batch marks the same heads as deleted and leaves the records where they
    // are.
    EXPECT_EQ(leesInhoud(tweede), leesInhoud(naam()));
    // What is added next gets the same id and place in both.
    EXPECT_EQ(samen->schrijfTekstrecord(u"Terug"_s, true), los->schrijfTekstrecord(u"Terug"_s, true));
    EXPECT_EQ(lijst(*samen), lijst(*los));

    // A write that fails on the way: the table says what a table opened on the file says.
    Nskestrum::DebugLogging = false;
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    // Only live texts are asked for, so the batch has real deletions to write and the failure at
    // the second write falls within its work.
    std::vector<uint32_t> rest;
    for (const uint32_t id : ids)
        if (!samen->geefTekst(id).isNull())
            rest.push_back(id);
    ASSERT_GE(rest.size(), 3u);
    fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, 2);
    EXPECT_THROW(samen->verwijderTeksten(rest, true), ClsTabelFout);
    fouten.herstel();
    // Opened after herstel, so it reads what the broken batch left in the file. How many deletions
    // arrived is left open; table and file just have to agree.
    auto vers = tabel(1);
    vers->open(tweede);
    EXPECT_EQ(lijst(*samen), lijst(*vers));
    for (const uint32_t id : ids)
        EXPECT_EQ(samen->geefTekst(id), vers->geefTekst(id)) << id;
}
