#include "store/ClsIndexjournaal.h"

#include "IndextabelTesthulp.h"
#include "platform/CrashBestandsdiensten.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/NsReeksvastlegging.h"
#include "store/ClsBestandMetGenericListRecords.h"
#include "store/ClsBestandMetIndexrecords.h"
#include "store/ClsBestandMetJoinrecords.h"
#include "store/ClsGroepJoinRecord.h"
#include "store/ClsInvoegjournaal.h"
#include "store/ClsKoppelingRecord.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <random>

using namespace Qt::StringLiterals;

namespace {

using Koppelingtabel = ClsBestandMetIndexrecords<ClsKoppelingRecord, ClsKoppelingRecordIdVergelijk>;
using Groepjointabel = ClsBestandMetJoinrecords<ClsGroepJoinRecord>;

// A link whose padding is not zero in memory; links of one person differ in the fields of
// the full order and in certainty, which is outside it.
ClsKoppelingRecord link(uint32_t persoon, uint32_t ander, int32_t zekerheid = 0)
{
    ClsKoppelingRecord r(persoon);
    r.Persoon2Id = ander;
    r.RelatieId = ander % 7;
    r.KoppelingRol = static_cast<int16_t>(ander % 3);
    r.opvulling[0] = 0xAB;
    r.Zekerheid = zekerheid;
    r.Koppelingsoort = static_cast<int32_t>(ander % 2);
    r.Volgorde = static_cast<int32_t>(ander);
    return r;
}

// The records as the file would hold them: padding zero.
template <typename Tabel>
QByteArray beeld(const Tabel& tabel)
{
    QByteArray b;
    for (auto r : tabel.records()) {
        if constexpr (requires { r.wisOpvulling(); })
            r.wisOpvulling();
        b.append(geheugenbeeld(r));
    }
    return b;
}

// Links as the file would hold them, from a model of the table.
QByteArray alsBeeld(std::vector<ClsKoppelingRecord> r)
{
    QByteArray b;
    for (ClsKoppelingRecord& k : r) {
        k.wisOpvulling();
        b.append(geheugenbeeld(k));
    }
    return b;
}

class IndexjournaalTest : public IndextabelTest {
protected:
    QString naam() const { return pad(u"boom_kp.ksf"_s); }
    QString journaal() const { return ClsIndexjournaal::bestandsnaamVoor(naam()); }

    // A saved table of links of persons 1 to n (two each), now in direct mode; from 1024
    // persons on, large enough for a journal.
    void maakBasis(Koppelingtabel& tabel, uint32_t n)
    {
        tabel.open(naam());
        ASSERT_TRUE(tabel.leesBestand());
        std::vector<ClsKoppelingRecord> basis;
        for (uint32_t p = 1; p <= n; ++p) {
            basis.push_back(link(p * 10, p + 1, 1));
            basis.push_back(link(p * 10, p + 2, 2));
        }
        ASSERT_TRUE(tabel.voegRecordsToe(basis));
        ASSERT_TRUE(tabel.bewaar());
        tabel.zetModus(1);
    }

    // What a fresh table object loads from the files now.
    QByteArray heropend(uint32_t* aantal = nullptr)
    {
        Koppelingtabel weer(u"Koppelingen"_s, 17, 1);
        weer.open(naam());
        EXPECT_TRUE(weer.leesBestand());
        if (aantal)
            *aantal = weer.aantal();
        return beeld(weer);
    }

    // The journal's length after each of a series of edits.
    std::vector<qint64> lengtes;
};

// Each kind of edit of a link table in direct mode; between edits the journal's length is
// noted, so that tests can cut it back to any edit.
std::vector<QByteArray> bewerkEnNoteer(Koppelingtabel& t, const QString& journaal, std::vector<qint64>& lengtes)
{
    std::vector<QByteArray> staten{beeld(t)};
    auto na = [&] {
        staten.push_back(beeld(t));
        lengtes.push_back(QFile(journaal).size());
    };
    lengtes.clear();
    t.voegRecordToe(link(20, 99));                                 // into the middle
    na();
    t.voegRecordToe(link(20, 99, 5));                              // before an equal link
    na();
    t.voegRecordToe(link(5, 1));                                   // at the front
    na();
    t.voegRecordToe(link(1000, 1));                                // at the end
    na();
    EXPECT_TRUE(t.verwijderOpPositie(3, true));
    na();
    EXPECT_TRUE(t.verwijderReeks(6, 9, true));
    na();
    ClsKoppelingRecord zeker = t.record(4);
    zeker.Zekerheid = 9;
    EXPECT_TRUE(t.zetRecord(4, zeker));                            // the caller writes
    EXPECT_TRUE(t.schrijfBestand(false));
    na();
    // Several changes written once.
    EXPECT_TRUE(t.verwijderOpPositie(0, false));
    t.voegRecordToe(link(30, 50));
    na();
    // A batch merged in, with keys equal to ones already there.
    const std::vector<ClsKoppelingRecord> batch{link(40, 3), link(10, 2, 7), link(40, 1), link(1001, 1)};
    EXPECT_TRUE(t.voegRecordsToe(batch));
    na();
    EXPECT_TRUE(t.verwijderRecord(ClsKoppelingRecord(40), true));
    na();
    return staten;
}

} // namespace

TEST_F(IndexjournaalTest, EditsInDirectModeGoToTheJournalAndAReopenWithoutSavePlaysThemBack)
{
    Koppelingtabel tabel(u"Koppelingen"_s, 17, 0);
    maakBasis(tabel, 1100);
    const QByteArray bestand = leesInhoud(naam());
    const std::vector<QByteArray> staten = bewerkEnNoteer(tabel, journaal(), lengtes);

    // The table file is as it was saved; every edit grew the journal, by a few dozen bytes.
    EXPECT_EQ(leesInhoud(naam()), bestand);
    for (size_t i = 0; i < lengtes.size(); ++i) {
        const qint64 vorige = i == 0 ? 0 : lengtes[i - 1];
        EXPECT_GT(lengtes[i], vorige) << "edit " << i;
        EXPECT_LT(lengtes[i] - vorige, 400) << "edit " << i;
    }
    EXPECT_TRUE(heeftArchief(naam()));
    EXPECT_TRUE(tabel.dirty());

    uint32_t aantal = 0;
    EXPECT_EQ(heropend(&aantal), staten.back());
    EXPECT_EQ(aantal, tabel.aantal());
    EXPECT_EQ(aantalRegels(u"CORRUPT|"_s), 0);

    // A table that was opened on the journal goes on appending to it.
    {
        Koppelingtabel weer(u"Koppelingen"_s, 17, 1);
        weer.open(naam());
        ASSERT_TRUE(weer.leesBestand());
        const qint64 voor = QFile(journaal()).size();
        weer.voegRecordToe(link(25, 1));
        EXPECT_GT(QFile(journaal()).size(), voor);
        EXPECT_EQ(leesInhoud(naam()), bestand);
        const QByteArray verwacht = beeld(weer);
        EXPECT_EQ(heropend(), verwacht);
    }
}

TEST_F(IndexjournaalTest, ASaveFoldsTheJournalIntoTheFileAndRemovesIt)
{
    Koppelingtabel tabel(u"Koppelingen"_s, 17, 0);
    maakBasis(tabel, 1100);
    const QByteArray na = bewerkEnNoteer(tabel, journaal(), lengtes).back();
    ASSERT_TRUE(QFile::exists(journaal()));

    ASSERT_TRUE(tabel.voegJournaalIn());
    EXPECT_FALSE(QFile::exists(journaal()));
    EXPECT_EQ(leesInhoud(naam()), Bytes().header().plus(na).bytes());
    EXPECT_TRUE(isAlleenLezen(naam()));
    EXPECT_EQ(heropend(), na);
    // Nothing left to fold: no write.
    EXPECT_TRUE(tabel.voegJournaalIn());

    // A save (a forced write) folds in too, and the next edit starts a new journal.
    tabel.voegRecordToe(link(7, 7));
    ASSERT_TRUE(QFile::exists(journaal()));
    ASSERT_TRUE(tabel.bewaar());
    EXPECT_FALSE(QFile::exists(journaal()));
    EXPECT_EQ(heropend(), beeld(tabel));
    tabel.voegRecordToe(link(8, 8));
    EXPECT_TRUE(QFile::exists(journaal()));
    EXPECT_EQ(heropend(), beeld(tabel));

    // A change larger than the journal takes is written whole at once.
    std::vector<ClsKoppelingRecord> groot;
    for (uint32_t i = 0; i < 40'000; ++i)
        groot.push_back(link(i, 1));
    ASSERT_TRUE(tabel.voegRecordsToe(groot));
    EXPECT_FALSE(QFile::exists(journaal()));
    EXPECT_EQ(leesInhoud(naam()), Bytes().header().plus(beeld(tabel)).bytes());
}

TEST_F(IndexjournaalTest, AnEditCutShortByACrashIsLeftOutWithoutACorruptLine)
{
    Koppelingtabel tabel(u"Koppelingen"_s, 17, 0);
    maakBasis(tabel, 1100);
    const std::vector<QByteArray> staten = bewerkEnNoteer(tabel, journaal(), lengtes);
    const QByteArray heel = leesInhoud(journaal());
    tabel.sluit();

    // The last edit cut in its entry head, in its records, and in its closing fingerprint.
    const qint64 begin = lengtes[lengtes.size() - 2];
    const qint64 eind = lengtes.back();
    for (const qint64 snede : {begin + 1, begin + 15, begin + 17, eind - 1}) {
        SCOPED_TRACE(snede);
        zetInhoud(journaal(), heel.left(snede));
        const int corrupt = aantalRegels(u"CORRUPT|"_s);
        EXPECT_EQ(heropend(), staten[staten.size() - 2]);
        EXPECT_EQ(aantalRegels(u"CORRUPT|"_s), corrupt);
    }

    // Edits after such a playback are not appended behind the cut bytes: they stand at the
    // next open.
    zetInhoud(journaal(), heel.left(begin + 17));
    Koppelingtabel weer(u"Koppelingen"_s, 17, 1);
    weer.open(naam());
    ASSERT_TRUE(weer.leesBestand());
    weer.voegRecordToe(link(33, 3));
    weer.voegRecordToe(link(34, 3));
    EXPECT_EQ(heropend(), beeld(weer));
    EXPECT_EQ(aantalRegels(u"CORRUPT|"_s), 0);
}

TEST_F(IndexjournaalTest, ADamagedEntryGivesACorruptLineAndTheTableAsOfTheLastWholeEntry)
{
    Koppelingtabel tabel(u"Koppelingen"_s, 17, 0);
    maakBasis(tabel, 1100);
    const std::vector<QByteArray> staten = bewerkEnNoteer(tabel, journaal(), lengtes);
    const QByteArray heel = leesInhoud(journaal());
    tabel.sluit();

    // A byte of the third entry changed: in its head (the kind, the position), in a record,
    // in its closing fingerprint.
    const qint64 begin = lengtes[1];
    for (const qint64 plek : {begin, begin + 4, begin + 20, lengtes[2] - 1}) {
        SCOPED_TRACE(plek);
        QByteArray kapot = heel;
        kapot[plek] = static_cast<char>(kapot[plek] ^ 0x5A);
        zetInhoud(journaal(), kapot);
        const int corrupt = aantalRegels(u"CORRUPT|"_s);
        EXPECT_EQ(heropend(), staten[2]);
        EXPECT_EQ(aantalRegels(u"CORRUPT|"_s), corrupt + 1);
    }

    // A journal with a damaged header is not used at all.
    QByteArray kapot = heel;
    kapot[3] = 'x';
    zetInhoud(journaal(), kapot);
    EXPECT_EQ(heropend(), staten[0]);
}

TEST_F(IndexjournaalTest, AJournalLeftBesideAFileThatWasFoldedSinceIsNotPlayedBack)
{
    Koppelingtabel tabel(u"Koppelingen"_s, 17, 0);
    maakBasis(tabel, 1100);
    bewerkEnNoteer(tabel, journaal(), lengtes);
    const QByteArray oud = leesInhoud(journaal());
    const QDateTime tijd = QFileInfo(journaal()).lastModified();
    // The fold-in wrote the file, and a crash came before the journal was removed: the
    // journal stays as it was, its time with it.
    ASSERT_TRUE(tabel.bewaar());
    const QByteArray na = beeld(tabel);
    zetInhoud(journaal(), oud);
    {
        QFile f(journaal());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(tijd, QFileDevice::FileModificationTime));
    }

    EXPECT_EQ(heropend(), na);
    EXPECT_EQ(aantalRegels(u"CORRUPT|"_s), 0);

    // The next edit replaces it by a journal of its own.
    Koppelingtabel weer(u"Koppelingen"_s, 17, 1);
    weer.open(naam());
    ASSERT_TRUE(weer.leesBestand());
    weer.voegRecordToe(link(3, 3));
    EXPECT_EQ(heropend(), beeld(weer));
}

TEST_F(IndexjournaalTest, AFailedAppendTakesTheEditBackInMemoryAndOnDisk)
{
    // The append half written, not flushed, or its handle not closed; and the creation of
    // the journal failing.
    const struct {
        FoutBestandsdiensten::Stap stap;
        bool eersteEdit;
    } gevallen[] = {
        {FoutBestandsdiensten::Stap::Schrijf, false},
        {FoutBestandsdiensten::Stap::Flush, false},
        {FoutBestandsdiensten::Stap::Sluit, false},
        {FoutBestandsdiensten::Stap::Flush, true},
        {FoutBestandsdiensten::Stap::FlushMap, true},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(static_cast<int>(geval.stap) * 10 + geval.eersteEdit);
        QFile::remove(naam());
        QFile::remove(journaal());
        Koppelingtabel tabel(u"Koppelingen"_s, 17, 0);
        maakBasis(tabel, 1100);
        if (!geval.eersteEdit)
            tabel.voegRecordToe(link(20, 99));
        const QByteArray voor = beeld(tabel);
        const QByteArray journaalVoor = leesInhoud(journaal());
        {
            FoutBestandsdiensten fouten;
            TijdelijkeBestandsdiensten actief(fouten);
            fouten.faalBij(geval.stap, 1);
            EXPECT_THROW(tabel.voegRecordToe(link(21, 1)), ClsTabelFout);
        }
        EXPECT_EQ(beeld(tabel), voor);
        EXPECT_EQ(leesInhoud(journaal()), journaalVoor);
        EXPECT_EQ(QFile::exists(journaal()), !geval.eersteEdit);
        EXPECT_EQ(heropend(), voor);

        // The edit after a failure is written whole, and the journal starts again.
        tabel.voegRecordToe(link(22, 1));
        EXPECT_FALSE(QFile::exists(journaal()));
        EXPECT_EQ(heropend(), beeld(tabel));
        tabel.voegRecordToe(link(23, 1));
        EXPECT_TRUE(QFile::exists(journaal()));
        EXPECT_EQ(heropend(), beeld(tabel));
    }
}

TEST_F(IndexjournaalTest, JoinPairsAndRemovalsOfAnObjectArePlayedBack)
{
    const QString bestand = pad(u"boom_grkp.ksf"_s);
    Groepjointabel tabel(u"Groepkoppelingen"_s, 31, 0);
    tabel.open(bestand);
    ASSERT_TRUE(tabel.leesBestand());
    std::vector<ClsGroepJoinRecord> leden;
    for (uint32_t p = 1; p <= 2100; ++p)
        leden.push_back({p, 1, 1 + p % 4, 6});
    ASSERT_TRUE(tabel.voegJoinparenToe(leden));
    ASSERT_TRUE(tabel.bewaar());
    const QByteArray bestandVoor = leesInhoud(bestand);
    tabel.zetModus(1);

    ASSERT_TRUE(tabel.voegJoinpaarToe({5000, 1, 2, 6}));
    ASSERT_TRUE(tabel.verwijderJoinpaar({7, 1, 4, 6}, true));
    ASSERT_TRUE(tabel.verwijderMetSleutel(3, 6));      // group 3 and all its members
    EXPECT_EQ(tabel.aantalMetSleutel(3, 6), 0u);
    EXPECT_EQ(leesInhoud(bestand), bestandVoor);
    EXPECT_TRUE(QFile::exists(ClsIndexjournaal::bestandsnaamVoor(bestand)));

    Groepjointabel weer(u"Groepkoppelingen"_s, 31, 1);
    weer.open(bestand);
    ASSERT_TRUE(weer.leesBestand());
    EXPECT_EQ(beeld(weer), beeld(tabel));
    EXPECT_EQ(weer.aantalMetSleutel(5000, 1), 1u);
}

TEST_F(IndexjournaalTest, RandomEditsOfALargerTablePlayBackExactly)
{
    // Enough records for the playback to work across many blocks.
    Koppelingtabel tabel(u"Koppelingen"_s, 17, 0);
    maakBasis(tabel, 3000);
    std::mt19937 toeval(7);
    for (int i = 0; i < 400; ++i) {
        const uint32_t n = tabel.aantal();
        switch (toeval() % 4) {
        case 0:
        case 1:
            tabel.voegRecordToe(link(toeval() % 40000, toeval() % 50, static_cast<int32_t>(i)));
            break;
        case 2: {
            const auto van = static_cast<int32_t>(toeval() % n);
            const auto tot = std::min<int32_t>(static_cast<int32_t>(n), van + static_cast<int32_t>(toeval() % 20));
            ASSERT_TRUE(tabel.verwijderReeks(van, tot, true));
            break;
        }
        default: {
            const auto p = static_cast<int32_t>(toeval() % n);
            ClsKoppelingRecord r = tabel.record(p);
            r.Zekerheid = -i;
            ASSERT_TRUE(tabel.zetRecord(p, r));
            ASSERT_TRUE(tabel.schrijfBestand(false));
        }
        }
    }
    ASSERT_TRUE(QFile::exists(journaal()));
    EXPECT_EQ(heropend(), beeld(tabel));
}

// The playback works on the table's blocks themselves: insertions that split a block,
// removals across the border of two blocks and replacements come back as the table held
// them, and the bound of the ids its records name covers the records only the journal holds.
TEST_F(IndexjournaalTest, AJournalIsTakenUpIntoTheBlocksOfALargeTableAsTheTableHeldIt)
{
    Koppelingtabel tabel(u"Koppelingen"_s, 17, 0);
    maakBasis(tabel, 12000);
    // Many into one place, a thousand at a time: the block there splits, more than once.
    for (uint32_t keer = 0; keer < 9; ++keer) {
        std::vector<ClsKoppelingRecord> reeks;
        for (uint32_t i = 0; i < 1000; ++i)
            reeks.push_back(link(50'000, 10 + (keer * 1000 + i) % 300, static_cast<int32_t>(keer * 1000 + i)));
        ASSERT_TRUE(tabel.voegRecordsToe(reeks));
    }
    // A run across the border of the first blocks, and another near the end.
    ASSERT_TRUE(tabel.verwijderReeks(4000, 4300, true));
    ASSERT_TRUE(tabel.verwijderReeks(static_cast<int32_t>(tabel.aantal()) - 5000,
                                     static_cast<int32_t>(tabel.aantal()) - 4900, true));
    for (int32_t p : {0, 4095, 4096, 8191, 8192, static_cast<int32_t>(tabel.aantal()) - 1}) {
        ClsKoppelingRecord r = tabel.record(p);
        r.Zekerheid = -p - 1;
        ASSERT_TRUE(tabel.zetRecord(p, r));
        ASSERT_TRUE(tabel.schrijfBestand(false));
    }
    ClsKoppelingRecord hoog = link(60'000, 1);
    hoog.RelatieId = 777'777;
    tabel.voegRecordToe(hoog);
    ASSERT_TRUE(QFile::exists(journaal()));

    Koppelingtabel weer(u"Koppelingen"_s, 17, 1);
    weer.open(naam());
    ASSERT_TRUE(weer.leesBestand());
    EXPECT_EQ(weer.aantal(), tabel.aantal());
    EXPECT_EQ(beeld(weer), beeld(tabel));
    EXPECT_GE(weer.hoogsteGevolgdId(), 777'777u);
    EXPECT_EQ(aantalRegels(u"CORRUPT|"_s), 0);
}

// A move is a removal followed by an insertion at the lower bound: the model below does
// exactly that, and the table must agree with it in memory and after the journal's playback.
TEST_F(IndexjournaalTest, MovedRecordsLandWhereARemovalAndAnInsertionPutThemAndTheJournalPlaysThemBack)
{
    Koppelingtabel tabel(u"Koppelingen"_s, 17, 0);
    maakBasis(tabel, 1100);
    std::vector<ClsKoppelingRecord> model = tabel.records();
    const ClsKoppelingRecordVolledigVergelijk kleiner;
    const auto verplaatsInModel = [&](const ClsKoppelingRecord& oud, const ClsKoppelingRecord& nieuw) {
        model.erase(std::lower_bound(model.begin(), model.end(), oud, kleiner));
        model.insert(std::lower_bound(model.begin(), model.end(), nieuw, kleiner), nieuw);
    };
    // Far forward, far back, to the neighbouring place either side, and two moves in one
    // call whose second crosses the first.
    const std::vector<std::vector<std::pair<ClsKoppelingRecord, ClsKoppelingRecord>>> gevallen{
        {{link(30, 4, 1), link(9000, 4)}},
        {{link(8000, 802, 2), link(20, 7)}},
        {{link(700, 71, 1), link(700, 70)}},
        {{link(700, 70), link(700, 73)}},
        {{link(40, 5, 1), link(6000, 9)}, {link(6000, 602, 2), link(41, 1)}},
    };
    for (const auto& paren : gevallen) {
        SCOPED_TRACE(paren.front().second.Persoon1Id);
        const qint64 voor = QFile(journaal()).size();
        ASSERT_TRUE(tabel.verplaatsRecords(paren));
        for (const auto& [oud, nieuw] : paren)
            verplaatsInModel(oud, nieuw);
        EXPECT_EQ(beeld(tabel), alsBeeld(model));
        EXPECT_GT(QFile(journaal()).size(), voor);
    }
    EXPECT_EQ(heropend(), alsBeeld(model));

    // Refused whole: a first record that is not there, a second that is (also the first
    // itself), and a call whose second move is refused after its first was made.
    const QByteArray journaalVoor = leesInhoud(journaal());
    for (const auto& paren : std::vector<std::vector<std::pair<ClsKoppelingRecord, ClsKoppelingRecord>>>{
             {{link(31, 1), link(9001, 1)}},
             {{link(50, 6, 1), link(60, 7, 1)}},
             {{link(500, 52, 2), link(500, 52, 77)}},
             {{link(70, 8, 1), link(9002, 1)}, {link(80, 9, 1), link(9002, 1)}},
         }) {
        EXPECT_FALSE(tabel.verplaatsRecords(paren));
        EXPECT_EQ(beeld(tabel), alsBeeld(model));
    }
    EXPECT_EQ(leesInhoud(journaal()), journaalVoor);

    // A journal cut after a move's insertion holds the record at both places, never at none.
    const qint64 voor = QFile(journaal()).size();
    const ClsKoppelingRecord oud = link(90, 11, 2);
    const ClsKoppelingRecord nieuw = link(9500, 1);
    const std::pair<ClsKoppelingRecord, ClsKoppelingRecord> zet[] = {{oud, nieuw}};
    ASSERT_TRUE(tabel.verplaatsRecords(zet));
    const QByteArray heel = leesInhoud(journaal());
    tabel.sluit();
    const qint64 invoeging = NsIndexjournaal::Entrykop + qint64(sizeof(ClsKoppelingRecord)) + 4;
    ASSERT_GT(heel.size(), voor + invoeging);
    zetInhoud(journaal(), heel.left(voor + invoeging));
    Koppelingtabel weer(u"Koppelingen"_s, 17, 1);
    weer.open(naam());
    ASSERT_TRUE(weer.leesBestand());
    EXPECT_EQ(weer.aantal(), model.size() + 1);
    EXPECT_NE(weer.zoekExact(oud), -1);
    EXPECT_NE(weer.zoekExact(nieuw), -1);
}

TEST_F(IndexjournaalTest, ASmallTableIsWrittenWholeAtEveryEdit)
{
    Koppelingtabel tabel(u"Koppelingen"_s, 17, 0);
    maakBasis(tabel, 20);
    tabel.voegRecordToe(link(20, 99));
    EXPECT_FALSE(QFile::exists(journaal()));
    EXPECT_EQ(leesInhoud(naam()), Bytes().header().plus(beeld(tabel)).bytes());
}

// ---- List tables (persons, facts, materials): changes by id.

namespace {

// A plain 24-byte record, kept in the order of its key and then its id.
struct Lijstrecord {
    uint32_t Id = 0;
    uint32_t sleutel = 0;
    uint32_t rest[4] = {};
    bool operator==(const Lijstrecord&) const = default;
};
static_assert(sizeof(Lijstrecord) == 24);

struct OpSleutel {
    bool operator()(const Lijstrecord& a, const Lijstrecord& b) const
    {
        return a.sleutel != b.sleutel ? a.sleutel < b.sleutel : a.Id < b.Id;
    }
};

Lijstrecord lijstrecord(uint32_t id, uint32_t sleutel, uint32_t versie = 0)
{
    return Lijstrecord{id, sleutel, {id * 10, versie, 0, 0}};
}

using Lijsttabel = ClsBestandMetGenericListRecords<Lijstrecord>;

class LijstjournaalTest : public IndextabelTest {
protected:
    QString naam() const { return pad(u"boom_ma.ksf"_s); }
    QString journaal() const { return ClsIndexjournaal::bestandsnaamVoor(naam()); }

    // A saved list of n records, now in direct mode; from 2731 records on, large enough for
    // a journal.
    void maakBasis(Lijsttabel& tabel, uint32_t n)
    {
        tabel.open(naam());
        ASSERT_TRUE(tabel.leesBestand(OpSleutel()));
        for (uint32_t id = 1; id <= n; ++id)
            tabel.voegAchteraanToe(lijstrecord(id, id % 97));
        tabel.sorteer(OpSleutel());
        ASSERT_TRUE(tabel.bewaar());
        tabel.zetModus(1);
    }

    std::vector<Lijstrecord> heropend()
    {
        Lijsttabel weer(u"Materialen"_s, 29, 1);
        weer.open(naam());
        EXPECT_TRUE(weer.leesBestand(OpSleutel()));
        return weer.records();
    }
};

} // namespace

TEST_F(LijstjournaalTest, AddedChangedAndRemovedRecordsAreJournalledAndPlayedBackInOrder)
{
    Lijsttabel tabel(u"Materialen"_s, 29, 0);
    maakBasis(tabel, 3000);
    const QByteArray bestand = leesInhoud(naam());
    // As the database leaves it once the whole tree is saved.
    tabel.zetDirtyDirect(false);

    tabel.voegRecordToe(lijstrecord(5000, 3), OpSleutel());                 // new
    ASSERT_TRUE(QFile::exists(journaal()));
    EXPECT_TRUE(tabel.dirty()) << "the tree file is behind the journal";
    tabel.verwijderRecord(lijstrecord(17, 17), OpSleutel());                // gone
    // Changed as the database changes a record: out in memory mode, in with the write.
    tabel.zetModus(0);
    tabel.verwijderRecord(lijstrecord(40, 40), OpSleutel());
    tabel.zetModus(1);
    tabel.voegRecordToe(lijstrecord(40, 2, 7), OpSleutel());
    // Out and in again, and a record added at the end.
    tabel.verwijderRecord(lijstrecord(5000, 3), OpSleutel());
    tabel.voegRecordToe(lijstrecord(5000, 90, 1), OpSleutel());
    tabel.voegAchteraanToe(lijstrecord(6000, 0));
    tabel.sorteer(OpSleutel());

    EXPECT_EQ(leesInhoud(naam()), bestand);
    ASSERT_TRUE(QFile::exists(journaal()));
    EXPECT_LT(QFile(journaal()).size(), 600);
    EXPECT_EQ(heropend(), tabel.records());
    EXPECT_EQ(aantalRegels(u"CORRUPT|"_s), 0);

    // The fold-in writes the list and removes the journal.
    ASSERT_TRUE(tabel.voegJournaalIn());
    EXPECT_FALSE(QFile::exists(journaal()));
    EXPECT_EQ(heropend(), tabel.records());
    EXPECT_EQ(QFile(naam()).size(), 3001 * 24);
}

TEST_F(LijstjournaalTest, ACutLastEntryIsLeftOutAndADamagedOneReported)
{
    Lijsttabel tabel(u"Materialen"_s, 29, 0);
    maakBasis(tabel, 3000);
    tabel.voegRecordToe(lijstrecord(5000, 3), OpSleutel());
    const std::vector<Lijstrecord> naEen = tabel.records();
    const qint64 een = QFile(journaal()).size();
    tabel.verwijderRecord(lijstrecord(17, 17), OpSleutel());
    const QByteArray heel = leesInhoud(journaal());

    zetInhoud(journaal(), heel.left(heel.size() - 3));
    EXPECT_EQ(heropend(), naEen);
    EXPECT_EQ(aantalRegels(u"CORRUPT|"_s), 0);

    QByteArray kapot = heel;
    kapot[een + 4] = static_cast<char>(kapot[een + 4] ^ 1);   // the id of the removal
    zetInhoud(journaal(), kapot);
    EXPECT_EQ(heropend(), naEen);
    EXPECT_EQ(aantalRegels(u"CORRUPT|"_s), 1);
}

TEST_F(LijstjournaalTest, AnEditAfterACutEntryTakesItsPlaceWithoutAWholeWrite)
{
    Lijsttabel tabel(u"Materialen"_s, 29, 0);
    maakBasis(tabel, 3000);
    const QByteArray bestand = leesInhoud(naam());
    tabel.voegRecordToe(lijstrecord(5000, 3), OpSleutel());
    const qint64 een = QFile(journaal()).size();
    tabel.verwijderRecord(lijstrecord(17, 17), OpSleutel());
    const QByteArray heel = leesInhoud(journaal());
    zetInhoud(journaal(), heel.left(heel.size() - 3));

    // The next session finds the cut entry and writes behind the whole one.
    Lijsttabel weer(u"Materialen"_s, 29, 1);
    weer.open(naam());
    ASSERT_TRUE(weer.leesBestand(OpSleutel()));
    weer.voegRecordToe(lijstrecord(6000, 4), OpSleutel());
    EXPECT_EQ(leesInhoud(naam()), bestand);
    const QByteArray nu = leesInhoud(journaal());
    // The cut bytes are gone; the new entry follows the whole one.
    EXPECT_EQ(nu.left(een), heel.left(een));
    EXPECT_EQ(nu.size(), een + qint64(NsIndexjournaal::Entrykop) + 24 + 4);
    std::vector<Lijstrecord> verwacht = weer.records();
    EXPECT_EQ(heropend(), verwacht);
    EXPECT_EQ(std::count_if(verwacht.begin(), verwacht.end(), [](const Lijstrecord& r) { return r.Id == 17; }), 1);
    EXPECT_EQ(aantalRegels(u"CORRUPT|"_s), 0);
}

TEST_F(LijstjournaalTest, AReeksAppendsTheEditsItHoldsAsOneGroupThatACutLeavesOutWhole)
{
    Lijsttabel tabel(u"Materialen"_s, 29, 0);
    maakBasis(tabel, 3000);
    tabel.voegRecordToe(lijstrecord(5000, 3), OpSleutel());
    const std::vector<Lijstrecord> voor = tabel.records();
    const qint64 lengteVoor = QFile(journaal()).size();
    {
        // A command: its edits held in memory mode, written once into the reeks.
        ClsBewaarreeks reeks;
        tabel.zetModus(0);
        tabel.voegRecordToe(lijstrecord(5001, 4), OpSleutel());
        tabel.verwijderRecord(lijstrecord(17, 17), OpSleutel());
        tabel.zetModus(1);
        ASSERT_TRUE(tabel.bewaarWijzigingen());
        // Nothing is on disk before the reeks goes in place.
        EXPECT_EQ(QFile(journaal()).size(), lengteVoor);
        ASSERT_TRUE(reeks.zetInPlaats());
    }
    const std::vector<Lijstrecord> na = tabel.records();
    EXPECT_EQ(heropend(), na);
    const QByteArray heel = leesInhoud(journaal());
    ASSERT_GT(heel.size(), lengteVoor + 2 * 24);
    // Cut anywhere in the command's part: neither of its edits, and no damage reported.
    for (const qint64 rest : {qint64(1), qint64(28), heel.size() - lengteVoor - 1}) {
        SCOPED_TRACE(rest);
        zetInhoud(journaal(), heel.left(lengteVoor + rest));
        EXPECT_EQ(heropend(), voor);
    }
    EXPECT_EQ(aantalRegels(u"CORRUPT|"_s), 0);
}

TEST_F(LijstjournaalTest, AGroupWithAnEntryThatCannotApplyIsLeftOutWholeAndACutGroupOfSeveralTablesIsDamage)
{
    Lijsttabel tabel(u"Materialen"_s, 29, 0);
    maakBasis(tabel, 3000);
    tabel.voegRecordToe(lijstrecord(5000, 3), OpSleutel());
    const std::vector<Lijstrecord> voor = tabel.records();
    const qint64 lengteVoor = QFile(journaal()).size();
    {
        ClsBewaarreeks reeks;
        reeks.zetOpdracht(7, true);
        tabel.zetModus(0);
        tabel.voegRecordToe(lijstrecord(5001, 4), OpSleutel());
        tabel.verwijderRecord(lijstrecord(17, 17), OpSleutel());
        tabel.zetModus(1);
        ASSERT_TRUE(tabel.bewaarWijzigingen());
        ASSERT_TRUE(reeks.zetInPlaats());
    }
    const QByteArray heel = leesInhoud(journaal());
    const auto u32 = [](const char* p) { return qFromLittleEndian<uint32_t>(p); };
    const auto zet32 = [](char* p, uint32_t w) { qToLittleEndian<uint32_t>(w, p); };
    // The group's head names the command and that it spans several tables.
    ASSERT_EQ(u32(heel.constData() + lengteVoor), 6u);
    EXPECT_EQ(u32(heel.constData() + lengteVoor + 4), 7u | ClsBewaarreeks::Meerdelig);

    // The removal names a record that is not there, its fingerprints made right: the put
    // before it in the group is not applied either.
    QByteArray fout = heel;
    char* groep = fout.data() + lengteVoor + NsIndexjournaal::Entrykop;
    const uint32_t lengte = u32(fout.constData() + lengteVoor + 8);
    bool gevonden = false;
    for (uint32_t plek = 0; plek < lengte;) {
        char* e = groep + plek;
        const uint32_t records = u32(e) == 4 ? 24 : 0;
        if (u32(e) == 5) {
            zet32(e + 4, 99999);
            zet32(e + 12, NsIndexjournaal::vingerafdruk(e, 12));
            gevonden = true;
        }
        plek += NsIndexjournaal::Entrykop + records + 4;
    }
    ASSERT_TRUE(gevonden);
    zet32(groep + lengte, NsIndexjournaal::vingerafdruk(groep, lengte));
    zetInhoud(journaal(), fout);
    {
        Lijsttabel weer(u"Materialen"_s, 29, 1);
        weer.open(naam());
        ASSERT_TRUE(weer.leesBestand(OpSleutel()));
        EXPECT_EQ(weer.records(), voor);
        EXPECT_FALSE(weer.leesschade().isEmpty());
    }
    // Cut by a byte: a group of a command over several tables is never what a crash leaves.
    zetInhoud(journaal(), heel.left(heel.size() - 1));
    {
        Lijsttabel weer(u"Materialen"_s, 29, 1);
        weer.open(naam());
        ASSERT_TRUE(weer.leesBestand(OpSleutel()));
        EXPECT_EQ(weer.records(), voor);
        EXPECT_TRUE(weer.leesschade().contains(journaal())) << weer.leesschade().toStdString();
        EXPECT_EQ(weer.hoogsteOpdracht(), 0u);
    }
    zetInhoud(journaal(), heel);
    Lijsttabel weer(u"Materialen"_s, 29, 1);
    weer.open(naam());
    ASSERT_TRUE(weer.leesBestand(OpSleutel()));
    EXPECT_TRUE(weer.leesschade().isEmpty());
    EXPECT_EQ(weer.hoogsteOpdracht(), 7u);
}

// A command on one table writes its one entry as a group too, so that the journal says which
// command wrote it; cut, it is what a crash leaves (no record writes it again): left out,
// no damage.
TEST_F(LijstjournaalTest, TheOneEntryOfACommandOnOneTableIsAGroupNamingTheCommand)
{
    Lijsttabel tabel(u"Materialen"_s, 29, 0);
    maakBasis(tabel, 3000);
    tabel.voegRecordToe(lijstrecord(5000, 3), OpSleutel());
    const std::vector<Lijstrecord> voor = tabel.records();
    const qint64 lengteVoor = QFile(journaal()).size();
    {
        ClsBewaarreeks reeks;
        reeks.zetOpdracht(9, false);
        tabel.zetModus(0);
        tabel.voegRecordToe(lijstrecord(5001, 4), OpSleutel());
        tabel.zetModus(1);
        ASSERT_TRUE(tabel.bewaarWijzigingen());
        ASSERT_TRUE(reeks.zetInPlaats());
    }
    const std::vector<Lijstrecord> na = tabel.records();
    const QByteArray heel = leesInhoud(journaal());
    const auto u32 = [](const char* p) { return qFromLittleEndian<uint32_t>(p); };
    ASSERT_GT(heel.size(), lengteVoor + qint64(NsIndexjournaal::Entrykop));
    EXPECT_EQ(u32(heel.constData() + lengteVoor), 6u);
    EXPECT_EQ(u32(heel.constData() + lengteVoor + 4), 9u);
    {
        Lijsttabel weer(u"Materialen"_s, 29, 1);
        weer.open(naam());
        ASSERT_TRUE(weer.leesBestand(OpSleutel()));
        EXPECT_EQ(weer.records(), na);
        EXPECT_EQ(weer.hoogsteOpdracht(), 9u);
    }
    zetInhoud(journaal(), heel.left(heel.size() - 1));
    Lijsttabel weer(u"Materialen"_s, 29, 1);
    weer.open(naam());
    ASSERT_TRUE(weer.leesBestand(OpSleutel()));
    EXPECT_EQ(weer.records(), voor);
    EXPECT_TRUE(weer.leesschade().isEmpty()) << weer.leesschade().toStdString();
    EXPECT_EQ(weer.hoogsteOpdracht(), 0u);
}

TEST_F(LijstjournaalTest, AFailedAppendPutsTheRecordBackAndASmallListIsWrittenWhole)
{
    Lijsttabel tabel(u"Materialen"_s, 29, 0);
    maakBasis(tabel, 3000);
    tabel.voegRecordToe(lijstrecord(5000, 3), OpSleutel());
    const std::vector<Lijstrecord> voor = tabel.records();
    const QByteArray journaalVoor = leesInhoud(journaal());
    {
        FoutBestandsdiensten fouten;
        TijdelijkeBestandsdiensten actief(fouten);
        fouten.faalBij(FoutBestandsdiensten::Stap::Flush, 1);
        EXPECT_THROW(tabel.verwijderRecord(lijstrecord(17, 17), OpSleutel()), ClsTabelFout);
    }
    EXPECT_EQ(tabel.records(), voor);
    EXPECT_EQ(leesInhoud(journaal()), journaalVoor);
    EXPECT_EQ(heropend(), voor);

    QFile::remove(naam());
    QFile::remove(journaal());
    Lijsttabel klein(u"Materialen"_s, 29, 0);
    maakBasis(klein, 100);
    klein.voegRecordToe(lijstrecord(5000, 3), OpSleutel());
    EXPECT_FALSE(QFile::exists(journaal()));
    EXPECT_EQ(QFile(naam()).size(), 101 * 24);
}

namespace {

// The records of the file, as a set: after a fold-in in place the file is not in the list's
// order.
std::vector<Lijstrecord> opId(std::vector<Lijstrecord> records)
{
    std::sort(records.begin(), records.end(), [](const Lijstrecord& a, const Lijstrecord& b) { return a.Id < b.Id; });
    return records;
}

// How many records of the two images differ, place by place, and by how many records the
// lengths differ.
int verschillendeRecords(const QByteArray& a, const QByteArray& b)
{
    int verschil = int(std::abs(a.size() - b.size()) / 24);
    for (qsizetype p = 0; p + 24 <= std::min(a.size(), b.size()); p += 24)
        verschil += std::memcmp(a.constData() + p, b.constData() + p, 24) != 0 ? 1 : 0;
    return verschil;
}

} // namespace

TEST_F(LijstjournaalTest, AFoldInWritesOnlyTheChangedRecordsInPlaceAndLaterEditsJournalOnTheNewFile)
{
    struct Geval {
        const char* naam;
        std::function<void(Lijsttabel&)> bewerk;
        int hoogstens;   // records of the file that may change
    };
    const std::vector<Geval> gevallen = {
        {"changed in place, key and all", [](Lijsttabel& t) {
             t.verwijderRecord(lijstrecord(40, 40), OpSleutel());
             t.voegRecordToe(lijstrecord(40, 2, 7), OpSleutel());
         }, 1},
        {"added at the end", [](Lijsttabel& t) {
             t.voegRecordToe(lijstrecord(5000, 3), OpSleutel());
             t.voegRecordToe(lijstrecord(5001, 96), OpSleutel());
         }, 2},
        {"removed: the last records move into the holes", [](Lijsttabel& t) {
             t.verwijderRecord(lijstrecord(17, 17), OpSleutel());
             t.verwijderRecord(lijstrecord(2500, 2500 % 97), OpSleutel());
             t.verwijderRecord(lijstrecord(3, 3), OpSleutel());
         }, 6},
        {"removed and added: the new ones take the holes", [](Lijsttabel& t) {
             t.verwijderRecord(lijstrecord(17, 17), OpSleutel());
             t.voegRecordToe(lijstrecord(5000, 3), OpSleutel());
             t.verwijderRecord(lijstrecord(18, 18), OpSleutel());
         }, 3},
        {"added, then removed again", [](Lijsttabel& t) {
             t.voegRecordToe(lijstrecord(5000, 3), OpSleutel());
             t.verwijderRecord(lijstrecord(5000, 3), OpSleutel());
             t.verwijderRecord(lijstrecord(9, 9), OpSleutel());
         }, 2},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        QFile::remove(naam());
        QFile::remove(journaal());
        Lijsttabel tabel(u"Materialen"_s, 29, 0);
        maakBasis(tabel, 3000);
        const QByteArray voor = leesInhoud(naam());
        geval.bewerk(tabel);
        ASSERT_TRUE(QFile::exists(journaal()));

        ASSERT_TRUE(tabel.voegJournaalIn());
        EXPECT_FALSE(QFile::exists(journaal()));
        EXPECT_FALSE(QFile::exists(NsInvoegjournaal::pad(naam())));
        const QByteArray na = leesInhoud(naam());
        EXPECT_EQ(na.size(), qsizetype(tabel.aantal()) * 24);
        EXPECT_LE(verschillendeRecords(voor, na), geval.hoogstens);
        EXPECT_EQ(heropend(), tabel.records());

        // The journal of the next edit names the file as it now is, so a load plays it back.
        tabel.voegRecordToe(lijstrecord(7000, 5), OpSleutel());
        ASSERT_TRUE(QFile::exists(journaal()));
        EXPECT_EQ(heropend(), tabel.records());
        EXPECT_EQ(aantalRegels(u"CORRUPT|"_s), 0);
        EXPECT_EQ(aantalRegels(u"hoort bij een eerdere versie"_s), 0);
    }
}

// (edits) -> the pages of the file their fold-in would write: one per page of the places
// changed, however many records of it changed, and those the new records fill at the end.
TEST_F(LijstjournaalTest, TheFoldInsPagesAreThoseOfThePlacesChangedAndOfTheNewRecordsAtTheEnd)
{
    constexpr uint32_t PerPagina = 4096 / 24;
    struct Geval {
        const char* naam;
        std::vector<uint32_t> plaatsen;   // the places changed, by their index in the file
        uint32_t nieuw;                   // records added
        uint64_t paginas;
    };
    const Geval gevallen[] = {
        {"nothing", {}, 0, 0},
        {"three records of one page", {PerPagina + 1, PerPagina + 2, 2 * PerPagina - 1}, 0, 1},
        {"three records of three pages far apart", {0, 7 * PerPagina, 16 * PerPagina + 3}, 0, 3},
        {"a record on either side of a page's end", {PerPagina - 1, PerPagina}, 0, 2},
        {"records added", {}, PerPagina + 1, 2},
        {"one changed and one added", {5 * PerPagina}, 1, 2},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        QFile::remove(naam());
        QFile::remove(journaal());
        Lijsttabel tabel(u"Materialen"_s, 29, 0);
        maakBasis(tabel, 3000);
        const std::vector<Lijstrecord> opSchijf = tabel.records();
        for (const uint32_t plaats : geval.plaatsen) {
            const Lijstrecord oud = opSchijf[plaats];
            tabel.verwijderRecord(oud, OpSleutel());
            tabel.voegRecordToe(lijstrecord(oud.Id, oud.sleutel, 7), OpSleutel());
        }
        for (uint32_t i = 0; i < geval.nieuw; ++i)
            tabel.voegRecordToe(lijstrecord(5000 + i, 3), OpSleutel());
        EXPECT_EQ(tabel.invoegpaginas(), std::optional<uint64_t>(geval.paginas));
        ASSERT_TRUE(tabel.voegJournaalIn());
        EXPECT_EQ(tabel.invoegpaginas(), std::optional<uint64_t>(0));
        EXPECT_EQ(heropend(), tabel.records());
    }
}

// The first fold-in after a save marks the folder as written outside a command; the side
// file's folder flush makes that mark lasting with it, so that fold-in costs no flush more
// than a later one that finds the mark made.
TEST_F(LijstjournaalTest, AFoldInThatMakesTheMarkOfAWriteOutsideACommandCostsNoFlushMoreThanOneAfterIt)
{
    using Stap = FoutBestandsdiensten::Stap;
    Lijsttabel tabel(u"Materialen"_s, 29, 0);
    maakBasis(tabel, 3000);
    const QString map = QFileInfo(naam()).path();
    const QString merk = map + u'/' + QString::fromUtf16(NsReeksvastlegging::Buitenmerk);
    FoutBestandsdiensten teller;
    std::vector<int> flushes;
    for (int ronde = 0; ronde < 2; ++ronde) {
        tabel.verwijderRecord(lijstrecord(uint32_t(17 + ronde), uint32_t(17 + ronde)), OpSleutel());
        tabel.voegRecordToe(lijstrecord(uint32_t(5000 + ronde), 3), OpSleutel());
        ASSERT_TRUE(QFile::exists(journaal()));
        if (ronde == 0) {
            // As a save leaves the folder: no mark.
            ASSERT_TRUE(NsReeksvastlegging::ruimSporenOp(map));
            ASSERT_FALSE(QFile::exists(merk));
        }
        const int voor = teller.aantalAanroepen(Stap::Flush) + teller.aantalAanroepen(Stap::FlushMap);
        {
            TijdelijkeBestandsdiensten actief(teller);
            ASSERT_TRUE(tabel.voegJournaalIn());
        }
        flushes.push_back(teller.aantalAanroepen(Stap::Flush) + teller.aantalAanroepen(Stap::FlushMap) - voor);
        EXPECT_TRUE(QFile::exists(merk)) << ronde;
        EXPECT_FALSE(QFile::exists(journaal())) << ronde;
        EXPECT_EQ(heropend(), tabel.records());
    }
    EXPECT_EQ(flushes[0], flushes[1]);
}

TEST_F(LijstjournaalTest, FoldInsOneAfterAnotherWriteOnlyWhatChangedSinceTheLastAndTheFileHoldsTheTable)
{
    // Each fold-in finds the places of what changed from what the one before left: a place
    // kept wrong shows as a whole write (most records differ) or as a file that is not the table.
    Lijsttabel tabel(u"Materialen"_s, 29, 0);
    maakBasis(tabel, 3000);
    std::mt19937 toeval(109);
    std::vector<uint32_t> ids(3000);
    for (uint32_t i = 0; i < 3000; ++i)
        ids[i] = i + 1;
    uint32_t volgend = 3001;
    for (int ronde = 0; ronde < 8; ++ronde) {
        SCOPED_TRACE(testing::Message() << "round " << ronde);
        const QByteArray voor = leesInhoud(naam());
        int bewerkt = 0;
        for (int i = 0; i < 12; ++i) {
            // A removal, an addition and a change of the key.
            const size_t weg = toeval() % ids.size();
            tabel.verwijderRecord(lijstrecord(ids[weg], ids[weg] % 97), OpSleutel());
            ids.erase(ids.begin() + std::ptrdiff_t(weg));
            tabel.voegRecordToe(lijstrecord(volgend, volgend % 97), OpSleutel());
            ids.push_back(volgend++);
            const uint32_t id = ids[toeval() % ids.size()];
            std::optional<Lijstrecord> oud;
            for (const Lijstrecord& r : tabel.records())
                if (r.Id == id)
                    oud = r;
            ASSERT_TRUE(oud);
            const Lijstrecord nieuw = lijstrecord(id, (oud->sleutel + 1) % 97, uint32_t(ronde + 1));
            tabel.verwijderRecord(*oud, OpSleutel());
            tabel.voegRecordToe(nieuw, OpSleutel());
            bewerkt += 3;
        }
        ASSERT_TRUE(QFile::exists(journaal()));
        ASSERT_TRUE(tabel.voegJournaalIn());
        EXPECT_FALSE(QFile::exists(journaal()));
        const QByteArray na = leesInhoud(naam());
        EXPECT_EQ(na.size(), qsizetype(tabel.aantal()) * 24);
        EXPECT_LE(verschillendeRecords(voor, na), bewerkt);
        EXPECT_EQ(heropend(), tabel.records());
    }
    EXPECT_EQ(aantalRegels(u"CORRUPT|"_s), 0);
}

TEST_F(LijstjournaalTest, ACrashAtAnyStepOfTwoFoldInsInARowLeavesATableOfOneOfTheirStates)
{
    // The side file's removal is not flushed: one that a crash brings back is written again
    // into the file it was written into, also when a later fold-in came between.
    const QString map = QFileInfo(naam()).path();
    const auto bewerkEen = [](Lijsttabel& t) {
        t.verwijderRecord(lijstrecord(17, 17), OpSleutel());
        t.voegRecordToe(lijstrecord(5000, 3), OpSleutel());
        t.verwijderRecord(lijstrecord(2999, 2999 % 97), OpSleutel());
        t.verwijderRecord(lijstrecord(40, 40), OpSleutel());
        t.voegRecordToe(lijstrecord(40, 2, 7), OpSleutel());
    };
    const auto bewerkTwee = [](Lijsttabel& t) {
        t.verwijderRecord(lijstrecord(5, 5), OpSleutel());
        t.voegRecordToe(lijstrecord(5001, 8), OpSleutel());
        t.verwijderRecord(lijstrecord(41, 41), OpSleutel());
        t.voegRecordToe(lijstrecord(41, 9, 3), OpSleutel());
    };
    const auto begin = [&](Lijsttabel& t) {
        QFile::remove(naam());
        QFile::remove(journaal());
        QFile::remove(NsInvoegjournaal::pad(naam()));
        maakBasis(t, 3000);
        bewerkEen(t);
    };
    const auto beide = [&](Lijsttabel& t) {
        try {
            return t.voegJournaalIn() && (bewerkTwee(t), t.voegJournaalIn());
        } catch (const ClsTabelFout&) {
            return false;
        }
    };
    std::vector<Lijstrecord> oud, een, twee;
    int stappen = 0;
    {
        Lijsttabel tabel(u"Materialen"_s, 29, 0);
        begin(tabel);
        een = opId(tabel.records());
        oud = een;
        std::erase_if(oud, [](const Lijstrecord& r) { return r.Id == 5000 || r.Id == 40; });
        oud.push_back(lijstrecord(17, 17));
        oud.push_back(lijstrecord(2999, 2999 % 97));
        oud.push_back(lijstrecord(40, 40));
        oud = opId(oud);
        CrashBestandsdiensten teller(map);
        {
            const TijdelijkeBestandsdiensten actief(teller);
            ASSERT_TRUE(beide(tabel));
            stappen = teller.aantalStappen();
        }
        twee = opId(tabel.records());
    }
    std::vector<std::vector<Lijstrecord>> tussen;
    {
        std::vector<Lijstrecord> stap = een;
        std::erase_if(stap, [](const Lijstrecord& r) { return r.Id == 5; });
        tussen.push_back(opId(stap));
        stap.push_back(lijstrecord(5001, 8));
        tussen.push_back(opId(stap));
        std::erase_if(stap, [](const Lijstrecord& r) { return r.Id == 41; });
        tussen.push_back(opId(stap));
    }
    ASSERT_NE(oud, een);
    ASSERT_NE(een, twee);
    ASSERT_GT(stappen, 10);
    std::map<int, int> uitkomsten;   // 0 old, 1 after the first, 2 after both
    // One step past the last: a crash after both fold-ins ended, with only what was flushed.
    for (int n = 1; n <= stappen + 1; ++n) {
        SCOPED_TRACE(testing::Message() << "crash at step " << n << " of " << stappen);
        {
            Lijsttabel tabel(u"Materialen"_s, 29, 0);
            begin(tabel);
            CrashBestandsdiensten crash(map);
            crash.crashBij(n);
            {
                const TijdelijkeBestandsdiensten actief(crash);
                beide(tabel);
            }
            crash.herstelNaCrash();
        }
        const std::vector<Lijstrecord> nu = opId(heropend());
        // Each edit of the second batch is an append of its own: what a crash leaves of them
        // is a run of the first.
        const int staat = nu == oud ? 0 : nu == een ? 1 : nu == twee ? 2 : -1;
        EXPECT_TRUE(staat != -1 || std::find(tussen.begin(), tussen.end(), nu) != tussen.end());
        ++uitkomsten[staat];
        EXPECT_FALSE(QFile::exists(NsInvoegjournaal::pad(naam())));
        EXPECT_EQ(aantalRegels(u"CORRUPT|"_s), 0);
    }
    EXPECT_GT(uitkomsten[1], 0);
    EXPECT_GT(uitkomsten[2], 0);
}

TEST_F(LijstjournaalTest, AFailureAtAnyStepOfAFoldInInPlaceLeavesTheOldOrTheNewTableAndTheNextWriteCompletesIt)
{
    const std::vector<FoutBestandsdiensten::Stap> stappen = {
        FoutBestandsdiensten::Stap::Open,         FoutBestandsdiensten::Stap::Schrijf,
        FoutBestandsdiensten::Stap::ZoekPositie,  FoutBestandsdiensten::Stap::Flush,
        FoutBestandsdiensten::Stap::Sluit,        FoutBestandsdiensten::Stap::Hernoem,
        FoutBestandsdiensten::Stap::HernoemOver,  FoutBestandsdiensten::Stap::FlushMap,
        FoutBestandsdiensten::Stap::VerwijderBestand, FoutBestandsdiensten::Stap::ZetAttributen,
    };
    int gefaald = 0;
    for (const FoutBestandsdiensten::Stap stap : stappen) {
        for (int n = 1;; ++n) {
            SCOPED_TRACE(testing::Message() << "stap " << int(stap) << ", aanroep " << n);
            QFile::remove(naam());
            QFile::remove(journaal());
            QFile::remove(NsInvoegjournaal::pad(naam()));
            Lijsttabel tabel(u"Materialen"_s, 29, 0);
            maakBasis(tabel, 3000);
            const std::vector<Lijstrecord> oud = opId(tabel.records());
            tabel.verwijderRecord(lijstrecord(17, 17), OpSleutel());
            tabel.voegRecordToe(lijstrecord(5000, 3), OpSleutel());
            tabel.verwijderRecord(lijstrecord(18, 18), OpSleutel());
            tabel.verwijderRecord(lijstrecord(40, 40), OpSleutel());
            tabel.voegRecordToe(lijstrecord(40, 2, 7), OpSleutel());
            const std::vector<Lijstrecord> nieuw = opId(tabel.records());
            bool gelukt = false;
            bool faalde = false;
            {
                FoutBestandsdiensten fouten;
                TijdelijkeBestandsdiensten actief(fouten);
                fouten.faalBij(stap, n);
                try {
                    gelukt = tabel.voegJournaalIn();
                } catch (const ClsTabelFout&) {
                    gelukt = false;
                }
                faalde = fouten.aantalAanroepen(stap) >= n;
            }
            // What a crash at this point leaves: the old table or the new one.
            const std::vector<Lijstrecord> nu = opId(heropend());
            EXPECT_TRUE(nu == oud || nu == nieuw);
            if (gelukt) {
                EXPECT_EQ(nu, nieuw);
            }
            // The table goes on: its next write gives the new table.
            ASSERT_TRUE(tabel.voegJournaalIn() && tabel.bewaar());
            EXPECT_EQ(opId(heropend()), nieuw);
            EXPECT_FALSE(QFile::exists(NsInvoegjournaal::pad(naam())));
            if (!faalde)
                break;
            ++gefaald;
        }
    }
    EXPECT_GT(gefaald, 10);
}

TEST_F(LijstjournaalTest, ALoadCompletesAFoldInThatACrashLeftAndDropsASideFileOfAnotherState)
{
    Lijsttabel tabel(u"Materialen"_s, 29, 0);
    maakBasis(tabel, 3000);
    const QByteArray oud = leesInhoud(naam());
    tabel.verwijderRecord(lijstrecord(17, 17), OpSleutel());
    tabel.voegRecordToe(lijstrecord(5000, 3), OpSleutel());
    tabel.verwijderRecord(lijstrecord(2999, 2999 % 97), OpSleutel());
    const QByteArray journaalInhoud = leesInhoud(journaal());
    // The fold-in as a crash after the side file leaves it: the side file, the old table
    // file and its journal.
    QByteArray zijbestand;
    {
        FoutBestandsdiensten fouten;
        TijdelijkeBestandsdiensten actief(fouten);
        fouten.telAlleenSchrijvendOpenen();
        // The first open for writing after the side file's own is the table file's.
        fouten.faalBij(FoutBestandsdiensten::Stap::Open, 2, EIO, true);
        EXPECT_THROW(tabel.voegJournaalIn(), ClsTabelFout);
    }
    zijbestand = leesInhoud(NsInvoegjournaal::pad(naam()));
    ASSERT_FALSE(zijbestand.isEmpty());
    const std::vector<Lijstrecord> nieuw = opId(tabel.records());

    struct Geval {
        const char* naam;
        QByteArray zij;
        qsizetype tabellengte;   // the table file's length when the load begins
        bool toegepast;
    };
    const std::vector<Geval> gevallen = {
        {"whole, table file at its old length", zijbestand, oud.size(), true},
        {"whole, table file already at its new length", zijbestand, oud.size() - 24, true},
        {"cut short", zijbestand.left(zijbestand.size() - 5), oud.size(), false},
        {"damaged", [&] { QByteArray z = zijbestand; z[40] = char(z[40] ^ 1); return z; }(), oud.size(), false},
        {"of another length of the table file", zijbestand, oud.size() + 24, false},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        QByteArray tabelbestand = oud;
        tabelbestand.resize(geval.tabellengte, '\0');
        QFile::setPermissions(naam(), QFile::ReadOwner | QFile::WriteOwner);
        zetInhoud(naam(), tabelbestand);
        zetInhoud(journaal(), journaalInhoud);
        zetInhoud(NsInvoegjournaal::pad(naam()), geval.zij);
        const std::vector<Lijstrecord> nu = opId(heropend());
        EXPECT_FALSE(QFile::exists(NsInvoegjournaal::pad(naam())));
        // Applied, or not: then the old file and its journal played back.
        if (geval.toegepast || geval.tabellengte == oud.size()) {
            EXPECT_EQ(nu, nieuw);
        }
    }
}

TEST_F(LijstjournaalTest, AListLargeEnoughToBeWrittenInPartsSideBySideIsItsFileAndTheBaseItsJournalNames)
{
    // Past twice the smallest part, the image and the fingerprints of the places are made in
    // parts: the file must be the list in order, and the sum the journal names the base by
    // must be the one a load computes, or the journal's edits are taken for another file's.
    constexpr uint32_t Aantal = 140000;
    Lijsttabel tabel(u"Materialen"_s, 29, 0);
    maakBasis(tabel, Aantal);
    const std::vector<Lijstrecord> gesorteerd = tabel.records();
    QByteArray verwacht;
    for (const Lijstrecord& r : gesorteerd)
        verwacht += geheugenbeeld(r);
    EXPECT_EQ(leesInhoud(naam()), verwacht);

    tabel.voegRecordToe(lijstrecord(Aantal + 1, 3), OpSleutel());
    tabel.verwijderRecord(lijstrecord(Aantal - 1, (Aantal - 1) % 97), OpSleutel());
    ASSERT_TRUE(QFile::exists(journaal()));
    EXPECT_EQ(heropend(), tabel.records());
    EXPECT_EQ(aantalRegels(u"hoort bij een eerdere versie"_s), 0);
    EXPECT_EQ(aantalRegels(u"CORRUPT|"_s), 0);

    // And the fold-in in place finds the records at the places the parts noted.
    const QByteArray voor = leesInhoud(naam());
    ASSERT_TRUE(tabel.voegJournaalIn());
    EXPECT_LE(verschillendeRecords(voor, leesInhoud(naam())), 2);
    EXPECT_EQ(opId(heropend()), opId(tabel.records()));
}

TEST_F(IndexjournaalTest, VerwijderRecordsRemovesScatteredRecordsInOnePassAndTheJournalPlaysThemBack)
{
    Koppelingtabel tabel(u"Koppelingen"_s, 17, 0);
    maakBasis(tabel, 1100);
    std::vector<ClsKoppelingRecord> model = tabel.records();
    const ClsKoppelingRecordVolledigVergelijk kleiner;
    const auto uitModel = [&](const ClsKoppelingRecord& r) {
        const auto plek = std::lower_bound(model.begin(), model.end(), r, kleiner);
        if (plek != model.end() && !kleiner(r, *plek))
            model.erase(plek);
    };
    // Front, back, a run of neighbours, one given twice (there once), one not there, given
    // out of order; the certainty (outside the order) of a given one does not matter.
    const std::vector<ClsKoppelingRecord> weg{link(11000, 1102, 9), link(10, 2), link(5000, 502), link(5000, 501),
                                              link(5010, 502), link(10, 2), link(77, 1), link(10, 3)};
    for (const ClsKoppelingRecord& r : weg)
        uitModel(r);
    const std::vector<ClsKoppelingRecord> weggenomen = tabel.verwijderRecords(weg, true);
    EXPECT_EQ(weggenomen.size(), 6u);
    EXPECT_TRUE(std::is_sorted(weggenomen.begin(), weggenomen.end(), kleiner));
    // What was removed is handed back as it was stored.
    EXPECT_EQ(weggenomen.back().Zekerheid, 2);
    EXPECT_EQ(beeld(tabel), alsBeeld(model));
    EXPECT_TRUE(QFile::exists(journaal()));
    EXPECT_EQ(heropend(), beeld(tabel));
    EXPECT_TRUE(tabel.verwijderRecords(std::vector<ClsKoppelingRecord>{link(77, 1)}, true).empty());

    // A failed append puts every removed record back where it stood.
    const QByteArray voor = beeld(tabel);
    {
        FoutBestandsdiensten fouten;
        TijdelijkeBestandsdiensten actief(fouten);
        fouten.faalBij(FoutBestandsdiensten::Stap::Flush, 1);
        EXPECT_THROW(tabel.verwijderRecords(std::vector<ClsKoppelingRecord>{link(20, 3), link(9000, 902), link(30, 4)}, true),
                     ClsTabelFout);
    }
    EXPECT_EQ(beeld(tabel), voor);
    EXPECT_EQ(heropend(), voor);
}
