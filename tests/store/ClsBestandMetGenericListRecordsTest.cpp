#include "store/ClsBestandMetGenericListRecords.h"

#include "platform/FoutBestandsdiensten.h"
#include "store/IndextabelTesthulp.h"
#include "util/Nskestrum.h"

#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <limits>
#include <sys/stat.h>
#include <thread>

namespace {

// A plain record stored as its bytes, ordered by its key and then its id.
struct Materiaal {
    uint32_t Id = 0;
    uint32_t sleutel = 0;
    uint32_t rest[4] = {};
    bool operator==(const Materiaal&) const = default;
};
static_assert(sizeof(Materiaal) == 24);

Materiaal materiaal(uint32_t id, uint32_t sleutel)
{
    return Materiaal{id, sleutel, {id * 10, id * 11, id * 12, id * 13}};
}

// Key, then id, as the person list's order is: a total order. It counts what it compares.
struct OpSleutelEnIdGeteld {
    static constexpr bool VolledigeOrde = true;
    int* vergeleken;
    bool operator()(const Materiaal& a, const Materiaal& b) const
    {
        ++*vergeleken;
        return a.sleutel != b.sleutel ? a.sleutel < b.sleutel : a.Id < b.Id;
    }
};

struct OpSleutel {
    bool operator()(const Materiaal& a, const Materiaal& b) const
    {
        return a.sleutel != b.sleutel ? a.sleutel < b.sleutel : a.Id < b.Id;
    }
};
struct OpIdAflopend {
    bool operator()(const Materiaal& a, const Materiaal& b) const { return a.Id > b.Id; }
};

// A record that writes itself: in memory it has padding, in the file a zero byte.
struct Zelfschrijver {
    static constexpr int Grootte = 8;
    uint32_t Id = 0;
    uint16_t waarde = 0;
    uint8_t vlag = 0;
    void naarBytes(uint8_t* doel) const
    {
        for (int i = 0; i < 4; ++i)
            doel[i] = uint8_t(Id >> (8 * i));
        doel[4] = uint8_t(waarde);
        doel[5] = uint8_t(waarde >> 8);
        doel[6] = vlag;
        doel[7] = 0;
    }
    static Zelfschrijver uitBytes(const uint8_t* b)
    {
        Zelfschrijver z;
        z.Id = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        z.waarde = uint16_t(b[4] | b[5] << 8);
        z.vlag = b[6];
        return z;
    }
};
struct OpId {
    template <class T>
    bool operator()(const T& a, const T& b) const { return a.Id < b.Id; }
};

// A record of 4 KiB: a few thousand fill several parts of a whole write.
struct Blad {
    uint32_t Id = 0;
    uint32_t inhoud[1023] = {};
    bool operator==(const Blad&) const = default;
};

Blad blad(uint32_t id, uint32_t versie)
{
    Blad b;
    b.Id = id;
    for (uint32_t i = 0; i < std::size(b.inhoud); ++i)
        b.inhoud[i] = id * 7919 + i + versie;
    return b;
}

using Tabel = ClsBestandMetGenericListRecords<Materiaal>;

class GenericListTest : public IndextabelTest {
protected:
    QString naam() const { return pad(QStringLiteral("boom_ma.ksf")); }
    std::unique_ptr<Tabel> tabel(int32_t modus = 0)
    {
        auto t = std::make_unique<Tabel>(QStringLiteral("Materiaal"), 29, modus);
        t->open(naam());
        return t;
    }
    static QByteArray beeld(std::initializer_list<Materiaal> records)
    {
        QByteArray b;
        for (const Materiaal& m : records)
            b += geheugenbeeld(m);
        return b;
    }
};

// The file's inode: the crash-safe writer puts a new file in place of the old one.
ino_t inodeVan(const QString& pad)
{
    struct stat st {};
    return ::stat(QFile::encodeName(pad).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

TEST_F(GenericListTest, ASaveSkipsAListItsFileHoldsButNeverAChangeNorAWriteThatWasNotPutInPlace)
{
    auto t = tabel();
    ASSERT_TRUE(t->leesBestand(OpSleutel()));
    t->voegRecordToe(materiaal(1, 2), OpSleutel());
    t->voegRecordToe(materiaal(2, 1), OpSleutel());
    ASSERT_TRUE(t->bewaar());
    const QByteArray eerst = leesInhoud(naam());
    const ino_t geschreven = inodeVan(naam());
    ASSERT_TRUE(t->bewaar());
    EXPECT_EQ(inodeVan(naam()), geschreven);

    // A write that a reeks dropped did not reach the file: the next save writes it.
    Materiaal gewijzigd = materiaal(1, 2);
    gewijzigd.rest[0] = 99;
    ASSERT_TRUE(t->wijzigInGeheugen(1, [&](Materiaal& m) { m = gewijzigd; }));
    {
        ClsBewaarreeks reeks;
        ASSERT_TRUE(t->bewaar());
        reeks.annuleer();
    }
    EXPECT_EQ(leesInhoud(naam()), eerst);
    ASSERT_TRUE(t->bewaar());
    EXPECT_EQ(leesInhoud(naam()), beeld({materiaal(2, 1), gewijzigd}));

    // A pass over every record that reports no change keeps the file; one that changes writes.
    const ino_t na = inodeVan(naam());
    t->wijzigAllesInGeheugen([](Materiaal&) { return false; });
    ASSERT_TRUE(t->bewaar());
    EXPECT_EQ(inodeVan(naam()), na);
    t->wijzigAllesInGeheugen([](Materiaal& m) {
        m.rest[1] = 7;
        return true;
    });
    ASSERT_TRUE(t->bewaar());
    EXPECT_NE(inodeVan(naam()), na);
    const auto records = t->records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].rest[1], 7u);

    // Read back whole, the list is its file: a save writes nothing.
    auto terug = tabel();
    ASSERT_TRUE(terug->leesBestand(OpSleutel()));
    const ino_t gelezen = inodeVan(naam());
    ASSERT_TRUE(terug->bewaar());
    EXPECT_EQ(inodeVan(naam()), gelezen);
    EXPECT_EQ(terug->records(), records);
}

TEST_F(GenericListTest, FileIsTheRecordsInListOrder)
{
    auto t = tabel();
    EXPECT_TRUE(QFileInfo::exists(naam()));
    EXPECT_EQ(leesInhoud(naam()).size(), 0);
    EXPECT_TRUE(t->leesBestand(OpSleutel()));
    EXPECT_EQ(t->voegRecordToe(materiaal(1, 30), OpSleutel()), 0u);
    EXPECT_EQ(t->voegRecordToe(materiaal(2, 10), OpSleutel()), 0u);
    EXPECT_EQ(t->voegRecordToe(materiaal(3, 20), OpSleutel()), 1u);
    EXPECT_EQ(t->grootte(), 72u);
    EXPECT_EQ(leesInhoud(naam()).size(), 0);   // memory mode: nothing written yet

    EXPECT_TRUE(t->bewaar());
    EXPECT_EQ(leesInhoud(naam()), beeld({materiaal(2, 10), materiaal(3, 20), materiaal(1, 30)}));
    EXPECT_TRUE(isAlleenLezen(naam()));
    EXPECT_TRUE(t->dirty());

    auto terug = tabel();
    ASSERT_TRUE(terug->leesBestand(OpIdAflopend()));
    EXPECT_EQ(terug->records(), (std::vector<Materiaal>{materiaal(3, 20), materiaal(2, 10), materiaal(1, 30)}));
    EXPECT_EQ(terug->kopieerRecord(1), materiaal(1, 30));
    EXPECT_EQ(terug->kopieerRecord(9), Materiaal{});
    EXPECT_FALSE(terug->zoekRecord(9).has_value());
    EXPECT_TRUE(terug->bevat(2));
    EXPECT_EQ((*terug)[1], materiaal(2, 10));
    EXPECT_FALSE(terug->dirty());
}

TEST_F(GenericListTest, AWholeWriteOfSeveralPartsIsEveryRecordInListOrderAndTheJournalAfterItPlaysBack)
{
    using Bladen = ClsBestandMetGenericListRecords<Blad>;
    const uint32_t perDeel = uint32_t(ClsBestandbasis::Schrijfdeel / sizeof(Blad));
    const uint32_t aantal = perDeel * 2 + perDeel / 2;
    {
        Bladen t(QStringLiteral("Blad"), 29, 0);
        t.open(naam());
        ASSERT_TRUE(t.leesBestand(OpId()));
        for (uint32_t id = 1; id <= aantal; ++id)
            t.voegAchteraanToe(blad(id, 0));
        ASSERT_TRUE(t.bewaar());
        const QByteArray inhoud = leesInhoud(naam());
        ASSERT_EQ(inhoud.size(), qsizetype(aantal) * qsizetype(sizeof(Blad)));
        for (uint32_t id = 1; id <= aantal; ++id)
            ASSERT_EQ(inhoud.mid(qsizetype(id - 1) * qsizetype(sizeof(Blad)), sizeof(Blad)), geheugenbeeld(blad(id, 0)))
                << "record " << id << " of " << aantal;

        // In direct mode a change goes to the journal, which names the file just written.
        t.zetModus(1);
        for (const uint32_t id : {1u, perDeel + 1, aantal})
            ASSERT_TRUE(t.vervangOpZijnPlaats(blad(id, 0), blad(id, 1), OpId()));
        ASSERT_TRUE(QFile::exists(naam() + QStringLiteral(".journaal")));
    }
    Bladen terug(QStringLiteral("Blad"), 29, 0);
    terug.open(naam());
    ASSERT_TRUE(terug.leesBestand(OpId()));
    EXPECT_TRUE(terug.leesschade().isEmpty()) << terug.leesschade().toStdString();
    ASSERT_EQ(terug.aantal(), aantal);
    for (const uint32_t id : {1u, 2u, perDeel, perDeel + 1, perDeel + 2, aantal - 1, aantal}) {
        const bool gewijzigd = id == 1 || id == perDeel + 1 || id == aantal;
        EXPECT_EQ(terug.kopieerRecord(id), blad(id, gewijzigd ? 1 : 0)) << "record " << id;
    }
}

TEST_F(GenericListTest, SelfWritingRecordsUseTheirOwnLayout)
{
    ClsBestandMetGenericListRecords<Zelfschrijver> t(QStringLiteral("Z"), 5, 0);
    t.open(pad(QStringLiteral("z.ksf")));
    t.voegRecordToe(Zelfschrijver{0x01020304, 0xBEEF, 1}, OpId());
    t.voegRecordToe(Zelfschrijver{7, 2, 0}, OpId());
    t.bewaar();
    EXPECT_EQ(leesInhoud(pad(QStringLiteral("z.ksf"))),
              Bytes().u32(7).u8(2).u8(0).u8(0).u8(0).u32(0x01020304).u8(0xEF).u8(0xBE).u8(1).u8(0).bytes());
    ClsBestandMetGenericListRecords<Zelfschrijver> terug(QStringLiteral("Z"), 5, 0);
    terug.open(pad(QStringLiteral("z.ksf")));
    ASSERT_TRUE(terug.leesBestand(OpId()));
    EXPECT_EQ(terug.kopieerRecord(0x01020304).waarde, 0xBEEF);
}

TEST_F(GenericListTest, TrailingBytesAreIgnoredAndDropped)
{
    QByteArray inhoud;
    for (uint32_t i = 1; i <= 10; ++i)
        inhoud += geheugenbeeld(materiaal(i, i));
    zetInhoud(naam(), inhoud + "12345");
    auto t = tabel();
    ASSERT_TRUE(t->leesBestand(OpSleutel()));
    EXPECT_EQ(t->aantal(), 10u);
    EXPECT_EQ(aantalRegels(QStringLiteral("CORRUPT|Materiaal: ") + naam() + QStringLiteral(" eindigt niet op een hele record")), 1);
    t->bewaar();
    EXPECT_EQ(leesInhoud(naam()), inhoud);
}

TEST_F(GenericListTest, DuplicateIdsStayConsistentWhenOneIsRemoved)
{
    zetInhoud(naam(), beeld({materiaal(4, 1), materiaal(4, 2), materiaal(5, 3)}));
    auto t = tabel();
    ASSERT_TRUE(t->leesBestand(OpSleutel()));
    EXPECT_EQ(t->aantal(), 3u);
    EXPECT_EQ(t->kopieerRecord(4), materiaal(4, 2));
    EXPECT_EQ(aantalRegels(QStringLiteral("bevat records met hetzelfde id")), 1);

    EXPECT_EQ(t->verwijderRecord(materiaal(4, 2), OpSleutel()), 1u);
    EXPECT_EQ(t->records(), (std::vector<Materiaal>{materiaal(4, 1), materiaal(5, 3)}));
    // The map now leads to the one that is left, so it can be removed in turn.
    EXPECT_EQ(t->kopieerRecord(4), materiaal(4, 1));
    t->verwijderRecord(materiaal(4, 1), OpSleutel());
    EXPECT_EQ(t->records(), (std::vector<Materiaal>{materiaal(5, 3)}));
    EXPECT_FALSE(t->bevat(4));
}

TEST_F(GenericListTest, FarApartIdsAreFoundThroughLoadAddAndRemoval)
{
    constexpr uint32_t Ver = 4'000'000'000u;
    constexpr uint32_t Laatste = std::numeric_limits<uint32_t>::max();
    // Two records with the far id: the later one takes the map entry.
    zetInhoud(naam(), beeld({materiaal(Ver, 1), materiaal(0, 2), materiaal(Laatste, 3), materiaal(Ver, 4), materiaal(2, 5)}));
    auto t = tabel();
    ASSERT_TRUE(t->leesBestand(OpSleutel()));
    EXPECT_EQ(t->kopieerRecord(Ver), materiaal(Ver, 4));
    EXPECT_EQ(t->kopieerRecord(0), materiaal(0, 2));
    EXPECT_EQ(t->kopieerRecord(Laatste), materiaal(Laatste, 3));
    EXPECT_FALSE(t->bevat(1));
    EXPECT_FALSE(t->bevat(Ver + 1));

    t->voegRecordToe(materiaal(1, 6), OpSleutel());
    EXPECT_EQ(t->voegAchteraanToe(materiaal(Laatste - 1, 7)), 6u);
    EXPECT_EQ(t->voegAchteraanToe(materiaal(Laatste, 9)), 2u);   // present: its position
    EXPECT_EQ(t->kopieerRecord(1), materiaal(1, 6));
    EXPECT_EQ(t->kopieerRecord(Laatste - 1), materiaal(Laatste - 1, 7));

    t->verwijderRecord(materiaal(Ver, 4), OpSleutel());
    EXPECT_EQ(t->kopieerRecord(Ver), materiaal(Ver, 1));
    t->verwijderRecord(materiaal(Ver, 1), OpSleutel());
    t->verwijderRecord(materiaal(0, 2), OpSleutel());
    EXPECT_FALSE(t->bevat(Ver));
    EXPECT_FALSE(t->bevat(0));
    EXPECT_EQ(t->records(), (std::vector<Materiaal>{materiaal(Laatste, 3), materiaal(2, 5), materiaal(1, 6),
                                                     materiaal(Laatste - 1, 7)}));
    t->wisRecords();
    EXPECT_FALSE(t->bevat(Laatste));
    EXPECT_EQ(t->aantal(), 0u);
}

TEST_F(GenericListTest, BezoekRecordSeesTheStoredRecordAndNothingForAnAbsentId)
{
    zetInhoud(naam(), beeld({materiaal(4, 1), materiaal(4, 2), materiaal(5, 3)}));
    auto t = tabel();
    ASSERT_TRUE(t->leesBestand(OpSleutel()));
    const auto bezoek = [&t](uint32_t id) {
        std::optional<Materiaal> gezien;
        const bool gevonden = t->bezoekRecord(id, [&gezien](const Materiaal& m) { gezien = m; });
        EXPECT_EQ(gevonden, gezien.has_value());
        return gezien;
    };
    // Of two records with one id, the one a copy gives.
    EXPECT_EQ(bezoek(4), t->kopieerRecord(4));
    EXPECT_FALSE(bezoek(6));
    // A change in memory is seen where it stands; a removed record is gone.
    t->wijzigInGeheugen(5, [](Materiaal& m) { m.rest[0] = 99; });
    ASSERT_TRUE(bezoek(5));
    EXPECT_EQ(bezoek(5)->rest[0], 99u);
    t->verwijderRecord(materiaal(5, 3), OpSleutel());
    EXPECT_FALSE(bezoek(5));
}

TEST_F(GenericListTest, RemovalFindsTheRecordWhoseKeysChanged)
{
    auto t = tabel();
    for (uint32_t i = 1; i <= 5; ++i)
        t->voegRecordToe(materiaal(i, 100 + i), OpSleutel());
    // The caller's copy no longer carries the key the record was stored under.
    EXPECT_EQ(t->verwijderRecord(materiaal(3, 999), OpSleutel()), 2u);
    EXPECT_EQ(t->aantal(), 4u);
    EXPECT_FALSE(t->bevat(3));
    t->bewaar();
    EXPECT_EQ(leesInhoud(naam()), beeld({materiaal(1, 101), materiaal(2, 102), materiaal(4, 104), materiaal(5, 105)}));
    // An id that is not there changes nothing.
    EXPECT_EQ(t->verwijderRecord(materiaal(8, 1), OpSleutel()), 4u);
    EXPECT_EQ(t->aantal(), 4u);
}

// Against a twin table that takes each change out and puts it in again: the record is
// changed where it stands only where that gives the same list, and declined where it would
// move, also past a neighbour with an equal key, which an insertion puts it before.
TEST_F(GenericListTest, VervangOpZijnPlaatsChangesInPlaceOnlyWhereAnInsertionWouldPutTheRecordBack)
{
    struct OpSleutelAlleen {
        bool operator()(const Materiaal& a, const Materiaal& b) const { return a.sleutel < b.sleutel; }
    };
    struct Geval {
        uint32_t id, sleutel;
        bool opZijnPlaats;
    };
    const Geval gevallen[] = {
        {4, 40, true},    // the last, further out
        {1, 5, true},     // the first, further out
        {1, 25, false},   // past two others
        {3, 20, true},    // first of the equal keys, same key, other bytes
        {2, 20, false},   // second of the equal keys: an insertion puts it before the first
        {9, 1, false},    // absent
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.id * 1000 + g.sleutel);
        Tabel a;
        Tabel b;
        for (Tabel* t : {&a, &b})
            for (const Materiaal& m : {materiaal(1, 10), materiaal(2, 20), materiaal(3, 20), materiaal(4, 30)})
                t->voegRecordToe(m, OpSleutelAlleen());
        const std::optional<Materiaal> oud = a.zoekRecord(g.id);
        Materiaal nieuw = oud.value_or(materiaal(g.id, 0));
        nieuw.sleutel = g.sleutel;
        nieuw.rest[0] += 7;
        const std::vector<Materiaal> voor = a.records();
        const bool gedaan = a.vervangOpZijnPlaats(oud.value_or(nieuw), nieuw, OpSleutelAlleen());
        EXPECT_EQ(gedaan, g.opZijnPlaats);
        if (!gedaan) {
            EXPECT_EQ(a.records(), voor);
            a.verwijderRecord(oud.value_or(nieuw), OpSleutelAlleen());
            a.voegRecordToe(nieuw, OpSleutelAlleen());
        }
        b.verwijderRecord(oud.value_or(nieuw), OpSleutelAlleen());
        b.voegRecordToe(nieuw, OpSleutelAlleen());
        EXPECT_EQ(a.records(), b.records());
    }

    // In direct mode the change is in the file at once; a write that fails puts the old
    // record back and raises.
    using Stap = FoutBestandsdiensten::Stap;
    Nskestrum::DebugLogging = false;
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    auto t = tabel(1);
    t->voegRecordToe(materiaal(1, 10), OpSleutel());
    t->voegRecordToe(materiaal(2, 20), OpSleutel());
    ASSERT_TRUE(t->vervangOpZijnPlaats(materiaal(2, 20), materiaal(2, 25), OpSleutel()));
    EXPECT_EQ(leesInhoud(naam()), beeld({materiaal(1, 10), materiaal(2, 25)}));
    fouten.faalBij(Stap::Schrijf, 1);
    EXPECT_THROW(t->vervangOpZijnPlaats(materiaal(2, 25), materiaal(2, 26), OpSleutel()), ClsTabelFout);
    EXPECT_EQ(t->records(), (std::vector<Materiaal>{materiaal(1, 10), materiaal(2, 25)}));
    EXPECT_EQ(leesInhoud(naam()), beeld({materiaal(1, 10), materiaal(2, 25)}));
}

TEST_F(GenericListTest, VervangOpZijnPlaatsUnderATotalOrderChangesARecordOfEqualKeysWithoutSearchingTheList)
{
    int vergeleken = 0;
    const OpSleutelEnIdGeteld volgorde{&vergeleken};
    Tabel t;
    for (uint32_t id = 1; id <= 5000; ++id)
        t.voegRecordToe(materiaal(id, id % 7), volgorde);
    const std::vector<Materiaal> voor = t.records();
    Materiaal nieuw = *t.zoekRecord(2500);
    nieuw.rest[0] += 7;
    vergeleken = 0;
    ASSERT_TRUE(t.vervangOpZijnPlaats(*t.zoekRecord(2500), nieuw, volgorde));
    EXPECT_LE(vergeleken, 2);
    std::vector<Materiaal> verwacht = voor;
    std::replace(verwacht.begin(), verwacht.end(), *std::find_if(voor.begin(), voor.end(), [](const Materiaal& m) {
        return m.Id == 2500;
    }), nieuw);
    EXPECT_EQ(t.records(), verwacht);
    // A key that moves it is still refused, with the list as it was.
    nieuw.sleutel += 1;
    EXPECT_FALSE(t.vervangOpZijnPlaats(*t.zoekRecord(2500), nieuw, volgorde));
    EXPECT_EQ(t.records(), verwacht);
}

TEST_F(GenericListTest, DirectModeWritesEveryChange)
{
    FoutBestandsdiensten diensten;
    TijdelijkeBestandsdiensten actief(diensten);
    using Stap = FoutBestandsdiensten::Stap;
    auto t = tabel(1);
    t->voegRecordToe(materiaal(1, 5), OpSleutel());
    EXPECT_EQ(leesInhoud(naam()), beeld({materiaal(1, 5)}));
    const int saves = diensten.aantalAanroepen(Stap::HernoemOver);

    // A present id: its position, nothing written.
    EXPECT_EQ(t->voegRecordToe(materiaal(1, 5), OpSleutel()), 0u);
    EXPECT_EQ(diensten.aantalAanroepen(Stap::HernoemOver), saves);
    // Removing an absent id still writes the file.
    t->verwijderRecord(materiaal(9, 9), OpSleutel());
    EXPECT_EQ(diensten.aantalAanroepen(Stap::HernoemOver), saves + 1);
    t->verwijderRecord(materiaal(1, 5), OpSleutel());
    EXPECT_EQ(leesInhoud(naam()).size(), 0);
    t->zetModus(0);
    EXPECT_EQ(t->modus(), 0);
}

TEST_F(GenericListTest, PositionOutsideTheListRaises)
{
    auto t = tabel();
    t->voegRecordToe(materiaal(1, 1), OpSleutel());
    EXPECT_EQ((*t)[0], materiaal(1, 1));
    try {
        (*t)[1];
        FAIL() << "geen fout";
    } catch (const ClsTabelFout& fout) {
        EXPECT_EQ(fout.melding(), QStringLiteral("Onjuiste positie in ClsGenericList[]"));
    }
    EXPECT_EQ(t->aantal(), 1u);
}

TEST_F(GenericListTest, TableWithoutNumberHasNoFile)
{
    // As the register of open windows is built: number 0, no alias, no file.
    ClsBestandMetGenericListRecords<ClsVensterverwijzing> register_;
    auto opSoort = [](const ClsVensterverwijzing& a, const ClsVensterverwijzing& b) { return a.soort < b.soort; };
    register_.open(naam());
    EXPECT_TRUE(register_.bestandsnaam().isEmpty());
    EXPECT_FALSE(register_.maakAan());
    EXPECT_TRUE(register_.leesBestand(opSoort));
    register_.voegRecordToe(ClsVensterverwijzing{0x80000000u, nullptr}, opSoort);
    register_.voegRecordToe(ClsVensterverwijzing{3, nullptr}, opSoort);
    EXPECT_TRUE(register_.bewaar());
    EXPECT_EQ(register_.grootte(), 2 * sizeof(ClsVensterverwijzing));
    EXPECT_EQ(register_[1].soort, 0x80000000u);
    EXPECT_TRUE(register_.bevat(3));
    EXPECT_FALSE(QFileInfo::exists(naam()));
}

TEST_F(GenericListTest, NewOrderReachesTheFileAtTheNextSave)
{
    auto t = tabel();
    t->voegRecordToe(materiaal(1, 2), OpSleutel());
    t->voegRecordToe(materiaal(2, 1), OpSleutel());
    t->bewaar();
    const QByteArray eerst = leesInhoud(naam());
    t->sorteer(OpId());
    EXPECT_EQ(leesInhoud(naam()), eerst);
    t->bewaar();
    EXPECT_EQ(leesInhoud(naam()), beeld({materiaal(1, 2), materiaal(2, 1)}));
}

TEST_F(GenericListTest, FailedSaveKeepsTheOldFileAndTakesTheChangeBack)
{
    using Stap = FoutBestandsdiensten::Stap;
    // Without DEBUG lines the log writes nothing here, so each counted call is the table's.
    Nskestrum::DebugLogging = false;
    for (const Stap stap : {Stap::Open, Stap::Schrijf, Stap::Flush, Stap::HernoemOver}) {
        SCOPED_TRACE(int(stap));
        zetInhoud(naam(), beeld({materiaal(1, 1)}));
        FoutBestandsdiensten fouten;
        TijdelijkeBestandsdiensten actief(fouten);
        auto t = tabel(1);
        ASSERT_TRUE(t->leesBestand(OpSleutel()));
        fouten.faalBij(stap, 1);
        try {
            t->voegRecordToe(materiaal(2, 2), OpSleutel());
            ADD_FAILURE() << "geen fout";
        } catch (const ClsTabelFout& fout) {
            EXPECT_EQ(fout.melding(), QStringLiteral("Fout bij schrijven bestand Materiaal"));
        }
        EXPECT_FALSE(t->bevat(2)) << int(stap);
        EXPECT_EQ(t->aantal(), 1u);
        EXPECT_EQ(leesInhoud(naam()), beeld({materiaal(1, 1)})) << int(stap);
        EXPECT_EQ(QDir(m_map.path()).entryList({QStringLiteral("boom*")}, QDir::Files).size(), 1);

        fouten.faalBij(stap, 1);
        EXPECT_THROW(t->verwijderRecord(materiaal(1, 1), OpSleutel()), ClsTabelFout);
        EXPECT_EQ(t->records(), std::vector<Materiaal>{materiaal(1, 1)});
        EXPECT_EQ(leesInhoud(naam()), beeld({materiaal(1, 1)}));
    }
}

TEST_F(GenericListTest, ShortReadFailsTheLoad)
{
    zetInhoud(naam(), beeld({materiaal(1, 1), materiaal(2, 2)}));
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    auto t = tabel();
    fouten.faalBij(FoutBestandsdiensten::Stap::Lees, 1);
    EXPECT_FALSE(t->leesBestand(OpSleutel()));
    fouten.faalBij(FoutBestandsdiensten::Stap::Open, 1);
    EXPECT_THROW(t->leesBestand(OpSleutel()), ClsTabelFout);
    // The lock was released on both ways out.
    EXPECT_TRUE(t->leesBestand(OpSleutel()));
    EXPECT_EQ(t->aantal(), 2u);
}

TEST_F(GenericListTest, ReadersOnOtherThreadsGetWholeCopies)
{
    auto t = tabel();
    t->voegRecordToe(materiaal(1, 1), OpSleutel());
    std::atomic<bool> klaar = false;
    std::atomic<int> fouten = 0;
    std::vector<std::thread> lezers;
    for (int i = 0; i < 3; ++i) {
        lezers.emplace_back([&] {
            while (!klaar) {
                const auto r = t->zoekRecord(1);
                if (!r || !(*r == materiaal(1, 1)))
                    ++fouten;
                const std::vector<Materiaal> alle = t->records();
                for (const Materiaal& m : alle)
                    if (!(m == materiaal(m.Id, m.sleutel)))
                        ++fouten;
            }
        });
    }
    for (uint32_t i = 2; i < 400; ++i)
        t->voegRecordToe(materiaal(i, 1000 - i), OpSleutel());
    klaar = true;
    for (auto& l : lezers)
        l.join();
    EXPECT_EQ(fouten, 0);
    EXPECT_EQ(t->aantal(), 399u);
}

TEST_F(GenericListTest, LeftoverOfAnInterruptedSaveIsResolvedAtOpen)
{
    const QByteArray oud = beeld({materiaal(1, 1)});
    const QByteArray nieuw = beeld({materiaal(1, 1), materiaal(2, 2)});
    const QString tijdelijk = naam() + QStringLiteral(".~7c0ffee");

    // The table file is whole: the temporary goes. A "bak" is no side file of this kind.
    zetInhoud(naam(), oud);
    zetInhoud(tijdelijk, nieuw);
    zetInhoud(naam() + QStringLiteral("bak"), nieuw);
    auto t = tabel();
    EXPECT_FALSE(QFileInfo::exists(tijdelijk));
    EXPECT_TRUE(QFileInfo::exists(naam() + QStringLiteral("bak")));
    ASSERT_TRUE(t->leesBestand(OpSleutel()));
    EXPECT_EQ(t->aantal(), 1u);

    // The table file has gone: the temporary is all there is, and it is taken.
    QFile::remove(naam());
    zetInhoud(tijdelijk, nieuw);
    auto terug = tabel();
    EXPECT_FALSE(QFileInfo::exists(tijdelijk));
    ASSERT_TRUE(terug->leesBestand(OpSleutel()));
    EXPECT_EQ(terug->aantal(), 2u);
}

// A sort by a coarse key and a comparison that sees only the key: the records it calls
// equal come out by id, and two records with one id in the order they were stored, so that
// every storage order of the same records gives one list.
TEST_F(GenericListTest, ASortByKeyOrdersRecordsTheComparisonCallsEqualByIdWhateverTheirStoredOrder)
{
    Materiaal tweedeVier = materiaal(4, 1);
    tweedeVier.rest[0] = 99;
    const std::vector<Materiaal> records = {materiaal(5, 1), materiaal(2, 1), materiaal(9, 0), materiaal(4, 1),
                                            materiaal(7, 0), tweedeVier,      materiaal(3, 2), materiaal(1, 1)};
    const auto alleenSleutel = [](const Materiaal& a, const Materiaal& b) { return a.sleutel < b.sleutel; };
    for (size_t draai = 0; draai < records.size(); ++draai) {
        SCOPED_TRACE(draai);
        std::vector<Materiaal> opgeslagen = records;
        std::rotate(opgeslagen.begin(), opgeslagen.begin() + std::ptrdiff_t(draai), opgeslagen.end());
        QByteArray inhoud;
        for (const Materiaal& m : opgeslagen)
            inhoud += geheugenbeeld(m);
        zetInhoud(naam(), inhoud);
        auto t = tabel();
        ASSERT_TRUE(t->leesBestand(ClsBestandMetGenericListRecords<Materiaal>::InBestandsvolgorde()));
        t->sorteerOpSleutel([](const Materiaal& m) { return m.sleutel / 2; }, alleenSleutel);

        // The two with id 4 in the order they were stored.
        const bool eersteVoorop = std::find(opgeslagen.begin(), opgeslagen.end(), materiaal(4, 1))
                                  < std::find(opgeslagen.begin(), opgeslagen.end(), tweedeVier);
        const std::vector<Materiaal> verwacht = {materiaal(7, 0),
                                                 materiaal(9, 0),
                                                 materiaal(1, 1),
                                                 materiaal(2, 1),
                                                 eersteVoorop ? materiaal(4, 1) : tweedeVier,
                                                 eersteVoorop ? tweedeVier : materiaal(4, 1),
                                                 materiaal(5, 1),
                                                 materiaal(3, 2)};
        EXPECT_EQ(t->records(), verwacht);
    }
}
