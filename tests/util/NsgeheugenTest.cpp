/*
 * Exercises a memory pool that hands out blocks by size class, keeps freed blocks for reuse and
 * counts what it does. The functions that free, resize or edit a block take the address of the
 * caller's pointer, because they may move the block or set the pointer to null. The counters are
 * shared by the whole process, so most tests take a snapshot first and compare differences. The
 * last tests redirect the user's folders to a temporary directory and check the usage report
 * written from those counters.
 */
#include "util/Nsgeheugen.h"

#include "platform/ClsBestandsdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrumfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Nsgeheugen::PoolCounters;

// Gives how far one class's counters moved since the snapshot, so allocations made by earlier
// tests do not matter.
PoolCounters verschil(int klasse, const std::array<PoolCounters, Nsgeheugen::AantalTellers>& voor)
{
    const PoolCounters na = Nsgeheugen::Counters()[size_t(klasse)];
    const PoolCounters& v = voor[size_t(klasse)];
    return {na.systemBlocks - v.systemBlocks, na.allocations - v.allocations, na.releases - v.releases};
}

TEST(Geheugenpool, GrootteklassenEnHunBlokken)
{
    struct Geval {
        uint32_t n;
        int32_t blok;
        int klasse;
    };
    // A block needs the request plus 9 bytes: 7 + 9 fits in 16, while 8 + 9 = 17 moves up to 32.
    // Class 20 ends at 1048567 + 9 = 1048576. Beyond that, class 21 takes the request plus 8 plus
    // 1048576, so 1048568 gives 2097152.
    const Geval gevallen[] = {
        {1, 16, 4}, {7, 16, 4}, {8, 32, 5}, {23, 32, 5}, {24, 64, 6},
        {1048567, 1048576, 20}, {1048568, 2097152, 21}, {5000000, 5000000 + 8 + 1048576, 21},
    };
    for (const Geval& g : gevallen) {
        const auto voor = Nsgeheugen::Counters();
        void* p = Nsgeheugen::Allocate(g.n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Nsgeheugen::BlockSize(p), g.blok) << g.n;
        EXPECT_EQ(verschil(g.klasse, voor).allocations, 1u) << g.n;
        // The payload always holds one byte more than asked (a terminating zero).
        std::memset(p, 0xAB, g.n + 1);
        Nsgeheugen::Free(&p);
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(verschil(g.klasse, voor).releases, 1u) << g.n;
        // Both rows of class 21 must take a new system block, even though the first was freed
        // before the second was requested. For the smaller classes the count is not checked, since
        // a block left by an earlier test may be reused.
        if (g.klasse == 21) {
            EXPECT_EQ(verschil(21, voor).systemBlocks, 1u);
        }
    }
    EXPECT_EQ(Nsgeheugen::BlockSize(nullptr), 0);
}

TEST(Geheugenpool, NulBytesGeeftNullEnTeltNiets)
{
    // All counters are compared, not just one class, so neither an empty request nor freeing null
    // may be booked anywhere.
    const auto voor = Nsgeheugen::Counters();
    EXPECT_EQ(Nsgeheugen::Allocate(0), nullptr);
    EXPECT_EQ(Nsgeheugen::AllocateZeroed(0), nullptr);
    void* p = nullptr;
    Nsgeheugen::Free(&p);
    const auto na = Nsgeheugen::Counters();
    for (int i = 0; i < Nsgeheugen::AantalTellers; ++i) {
        EXPECT_EQ(na[size_t(i)].allocations, voor[size_t(i)].allocations);
        EXPECT_EQ(na[size_t(i)].releases, voor[size_t(i)].releases);
    }
}

TEST(Geheugenpool, LaatstVrijgegevenBlokKomtEerstTerug)
{
    void* a = Nsgeheugen::Allocate(100);
    void* b = Nsgeheugen::Allocate(100);
    void* eerstA = a;
    void* eerstB = b;
    // Freed in the order a, b, the blocks must come back as b, a. The request for 119 bytes still
    // fits the class, as 119 + 9 = 128, and no system block may be added.
    Nsgeheugen::Free(&a);
    Nsgeheugen::Free(&b);
    const auto voor = Nsgeheugen::Counters();
    void* c = Nsgeheugen::Allocate(119);   // the same class (7, 128 bytes)
    void* d = Nsgeheugen::Allocate(100);
    EXPECT_EQ(c, eerstB);
    EXPECT_EQ(d, eerstA);
    EXPECT_EQ(verschil(7, voor).allocations, 2u);
    EXPECT_EQ(verschil(7, voor).systemBlocks, 0u);
    Nsgeheugen::Free(&c);
    Nsgeheugen::Free(&d);
}

TEST(Geheugenpool, TeGroteAanvraagWordtGeweigerd)
{
    QTemporaryDir tmp;
    // The log is opened in the temporary directory so that the refusals below can be counted
    // afterwards.
    ClsLog::Instantie().Open(tmp.path() + QStringLiteral("/pool"));
    EXPECT_THROW(Nsgeheugen::Allocate(0xFFFFFFFFu), Nsgeheugen::OnvoldoendeGeheugen);
    EXPECT_THROW(Nsgeheugen::Allocate(Nsgeheugen::GrootsteAanvraag + 1), Nsgeheugen::OnvoldoendeGeheugen);

    // (count + 1) x size would wrap in 32 bits and give a small block for a large array.
    void* p = Nsgeheugen::Allocate(64);
    void* oud = p;
    // Here (0x10000000 + 1) x 16 is 0x100000010, which cut to 32 bits would be a request for just
    // 16 bytes.
    EXPECT_THROW(Nsgeheugen::InsertElement(&p, 0, 0x10000000, 16), Nsgeheugen::OnvoldoendeGeheugen);
    EXPECT_THROW(Nsgeheugen::ReserveForAppend(&p, 0x7FFFFFFF, 0x7FFFFFFF), Nsgeheugen::OnvoldoendeGeheugen);
    // A refused call leaves the caller's pointer as it was, so the old block can still be used and
    // must still be freed.
    EXPECT_EQ(p, oud);
    try {
        Nsgeheugen::ReserveForAppend(&p, 0x20000000, 8);
        ADD_FAILURE() << "geen uitzondering";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Onvoldoende geheugen");
    }
    Nsgeheugen::Free(&p);
    // The log is closed before the test reads its file back.
    ClsLog::Instantie().Sluit();

    QFile f(tmp.path() + QStringLiteral("/pool.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first two bytes are skipped and the rest is decoded as UTF-16 little-endian.
    const QByteArray b = f.readAll().mid(2);
    QString log(b.size() / 2, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(b.constData(), log.size(), log.data());
    // Five refusals went before: two from Allocate, one from InsertElement and two from
    // ReserveForAppend, each logged once.
    EXPECT_EQ(log.count(QStringLiteral("|FOUT|Onvoldoende geheugen\r\n")), 5);
}

TEST(Geheugenpool, ResizeHoudtHetBlokZolangHetPast)
{
    auto* p = static_cast<char*>(Nsgeheugen::Allocate(20));   // 32-byte block, 24 usable
    char* oud = p;
    std::memcpy(p, "abcdefghij", 10);
    // Resize accepts all 24 usable bytes, whereas Allocate(24) would go to a 64-byte block to keep
    // its extra byte. Shrinking to 1 does not move the block either.
    EXPECT_TRUE(Nsgeheugen::Resize(&p, 24));
    EXPECT_TRUE(Nsgeheugen::Resize(&p, 1));
    EXPECT_EQ(p, oud);
    // Zero and negative sizes are refused rather than treated as a request to free.
    EXPECT_FALSE(Nsgeheugen::Resize(&p, 0));
    EXPECT_FALSE(Nsgeheugen::Resize(&p, -5));
    EXPECT_EQ(p, oud);

    // One byte past the usable 24 forces a move: 25 + 9 = 34 needs a 64-byte block, and the old
    // contents must come along.
    EXPECT_TRUE(Nsgeheugen::Resize(&p, 25));
    EXPECT_EQ(Nsgeheugen::BlockSize(p), 64);
    EXPECT_EQ(std::memcmp(p, "abcdefghij", 10), 0);
    Nsgeheugen::Free(&p);

    // Free has set p to null, so this Resize acts as a first allocation.
    EXPECT_TRUE(Nsgeheugen::Resize(&p, 10));
    EXPECT_EQ(Nsgeheugen::BlockSize(p), 32);
    Nsgeheugen::Free(&p);
}

TEST(Geheugenpool, RemoveBytesEnRemoveElement)
{
    auto* p = static_cast<char*>(Nsgeheugen::Allocate(10));
    std::memcpy(p, "0123456789", 10);
    // The range runs from the first index up to but not including the second. An empty range such
    // as 3 to 3 succeeds and changes nothing, and 2 to 5 takes out "234".
    EXPECT_TRUE(Nsgeheugen::RemoveBytes(&p, 3, 3, 10));
    EXPECT_EQ(std::memcmp(p, "0123456789", 10), 0);
    EXPECT_TRUE(Nsgeheugen::RemoveBytes(&p, 2, 5, 10));
    EXPECT_EQ(std::memcmp(p, "0156789", 7), 0);

    struct Geval {
        int32_t van, tot, lengte;
    };
    // The start must lie inside the length, so 7 to 7 of 7 is refused although it is empty. The
    // last row claims 1000 bytes, more than the 16-byte block... holds.
    const Geval geweigerd[] = {{-1, 2, 7}, {7, 7, 7}, {0, 8, 7}, {4, 3, 7}, {0, 0, 0}, {0, 1, 1000}};
    for (const Geval& g : geweigerd) {
        EXPECT_FALSE(Nsgeheugen::RemoveBytes(&p, g.van, g.tot, g.lengte)) << g.van << ' ' << g.tot << ' ' << g.lengte;
        EXPECT_NE(p, nullptr);
    }
    // Removing the whole contents frees the block and sets the pointer to null, after which a
    // further removal is refused.
    EXPECT_TRUE(Nsgeheugen::RemoveBytes(&p, 0, 7, 7));
    EXPECT_EQ(p, nullptr);
    EXPECT_FALSE(Nsgeheugen::RemoveBytes(&p, 0, 1, 1));

    auto* rij = static_cast<int32_t*>(Nsgeheugen::Allocate(3 * 4));
    rij[0] = 10;
    rij[1] = 20;
    rij[2] = 30;
    // RemoveElement takes an index and a count in elements, so index 1 of 3 closes the gap over
    // the value 20. An index equal to the count is refused.
    EXPECT_TRUE(Nsgeheugen::RemoveElement(&rij, 1, 3, 4));
    EXPECT_EQ(rij[0], 10);
    EXPECT_EQ(rij[1], 30);
    EXPECT_FALSE(Nsgeheugen::RemoveElement(&rij, 2, 2, 4));
    EXPECT_TRUE(Nsgeheugen::RemoveElement(&rij, 0, 2, 4));
    EXPECT_TRUE(Nsgeheugen::RemoveElement(&rij, 0, 1, 4));
    EXPECT_EQ(rij, nullptr);
}

TEST(Geheugenpool, InsertElementOpentEenGat)
{
    int32_t* rij = nullptr;
    // On null: one zeroed element, whatever the count says.
    EXPECT_TRUE(Nsgeheugen::InsertElement(&rij, 0, 3, 4));
    ASSERT_NE(rij, nullptr);
    EXPECT_EQ(rij[0], 0);
    EXPECT_EQ(Nsgeheugen::BlockSize(rij), 16);
    rij[0] = 1;
    int aantal = 1;
    // Grows through several blocks; each insert at the front keeps the order of the rest.
    for (int32_t w = 2; w <= 40; ++w) {
        // The count passed is the number before the insert. The pointer may change here, so the
        // new element is written through rij afterwards.
        ASSERT_TRUE(Nsgeheugen::InsertElement(&rij, 0, aantal, 4));
        rij[0] = w;
        ++aantal;
    }
    for (int i = 0; i < aantal; ++i)
        EXPECT_EQ(rij[i], 40 - i);
    EXPECT_TRUE(Nsgeheugen::InsertElement(&rij, aantal, aantal, 4));   // at the end
    rij[aantal++] = 99;
    // After the insert at the end, index 5 still holds 40 - 5 = 35. The gap pushes that value to
    // index 6, while index 4 keeps 36.
    EXPECT_TRUE(Nsgeheugen::InsertElement(&rij, 5, aantal, 4));        // in the middle
    rij[5] = 77;
    ++aantal;
    EXPECT_EQ(rij[4], 36);
    EXPECT_EQ(rij[5], 77);
    EXPECT_EQ(rij[6], 35);
    EXPECT_EQ(rij[aantal - 1], 99);

    int32_t* voor = rij;
    // An index equal to the count is allowed, as used above, but one further is not. A negative
    // index and an element size of zero are refused too, and none of these calls may move the
    // array.
    EXPECT_FALSE(Nsgeheugen::InsertElement(&rij, -1, aantal, 4));
    EXPECT_FALSE(Nsgeheugen::InsertElement(&rij, aantal + 1, aantal, 4));
    EXPECT_FALSE(Nsgeheugen::InsertElement(&rij, 0, aantal, 0));
    // A count beyond what the block holds would copy bytes that are not there.
    EXPECT_FALSE(Nsgeheugen::InsertElement(&rij, 0, 5000, 4));
    EXPECT_EQ(rij, voor);
    Nsgeheugen::Free(&rij);
}

TEST(Geheugenpool, ReserveForAppendMaaktRuimteAchteraan)
{
    int64_t* rij = nullptr;
    // On null there is room for one element whatever the count says: 8 + 9 = 17 gives a 32-byte
    // block, where eight elements would have needed 128.
    EXPECT_TRUE(Nsgeheugen::ReserveForAppend(&rij, 7, 8));
    EXPECT_EQ(Nsgeheugen::BlockSize(rij), 32);
    for (int i = 0; i < 100; ++i) {
        // With count i there is room up to and including index i, so the reservation must come
        // before the write.
        ASSERT_TRUE(Nsgeheugen::ReserveForAppend(&rij, i, 8));
        rij[i] = i * 3;
    }
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(rij[i], i * 3);
    EXPECT_FALSE(Nsgeheugen::ReserveForAppend(&rij, -1, 8));
    EXPECT_FALSE(Nsgeheugen::ReserveForAppend(&rij, 1, 0));
    Nsgeheugen::Free(&rij);
}

TEST(Geheugenpool, AllocateZeroedZetAlleenDeGevraagdeBytesOpNul)
{
    auto* p = static_cast<unsigned char*>(Nsgeheugen::Allocate(20));
    // Fills the usable bytes with a non-zero value, so that zeros found later must come from
    // AllocateZeroed.
    std::memset(p, 0xFF, 24);
    unsigned char* oud = p;
    Nsgeheugen::Free(&p);
    p = static_cast<unsigned char*>(Nsgeheugen::AllocateZeroed(10));
    // Unless the same block comes back, the zero check below could pass on memory that happened to
    // be zero.
    ASSERT_EQ(p, oud);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(p[i], 0);
    Nsgeheugen::Move("abc", p, 3);
    // Move takes the source first. A plain forward copy would read bytes it had just overwritten
    // and give "aaaa" instead of "aabc".
    Nsgeheugen::Move(p, p + 1, 3);   // overlapping
    EXPECT_EQ(std::memcmp(p, "aabc", 4), 0);
    Nsgeheugen::Move(nullptr, p, 3);
    Nsgeheugen::Free(&p);
}

TEST(Geheugenpool, GelijktijdigeThreadsKrijgenNooitHetzelfdeBlok)
{
    const auto voor = Nsgeheugen::Counters();
    constexpr int AantalThreads = 8;
    std::vector<std::thread> threads;
    // Each thread writes only its own element, so the error counts need no lock.
    std::vector<int> fouten(AantalThreads, 0);
    for (int t = 0; t < AantalThreads; ++t) {
        threads.emplace_back([t, &fouten] {
            std::vector<std::pair<unsigned char*, uint32_t>> blokken;
            for (int ronde = 0; ronde < 3000; ++ronde) {
                // The sizes vary from 1 to 600, so the threads compete for blocks in several
                // classes at once.
                const uint32_t n = 1 + uint32_t((ronde * 37 + t * 11) % 600);
                auto* p = static_cast<unsigned char*>(Nsgeheugen::Allocate(n));
                // Each thread fills its blocks with its own number from 1 to 8. If two threads
                // held the same block, one would find the other's value when it checks.
                std::memset(p, t + 1, n);
                blokken.emplace_back(p, n);
                // Holding 21 blocks before checking and freeing them leaves time for an overlap to
                // show.
                if (blokken.size() > 20) {
                    for (auto& [b, lengte] : blokken) {
                        for (uint32_t i = 0; i < lengte; ++i)
                            if (b[i] != t + 1)
                                ++fouten[size_t(t)];
                        Nsgeheugen::Free(&b);
                    }
                    blokken.clear();
                }
            }
            for (auto& [b, lengte] : blokken)
                Nsgeheugen::Free(&b);
        });
    }
    for (auto& t : threads)
        t.join();
    for (int t = 0; t < AantalThreads; ++t)
        EXPECT_EQ(fouten[size_t(t)], 0);
    // The totals are taken after all threads have joined. Counter updates lost between threads
    // would make them fall short of 8 x 3000 = 24000.
    uint32_t toegewezen = 0;
    uint32_t vrijgegeven = 0;
    for (int k = 0; k < Nsgeheugen::AantalTellers; ++k) {
        toegewezen += verschil(k, voor).allocations;
        vrijgegeven += verschil(k, voor).releases;
    }
    EXPECT_EQ(toegewezen, uint32_t(AantalThreads * 3000));
    EXPECT_EQ(vrijgegeven, toegewezen);
}

// ---- The usage report.

class Omgeving {
public:
    // Sets an environment variable for the lifetime of the object. An empty m_oud means the
    // variable did not exist, which the destructor must tell apart from an existing but empty one.
    // The name is kept as a pointer, so it must outlive the object, as a string literal does.
    Omgeving(const char* naam, const QByteArray& waarde) : m_naam(naam)
    {
        if (qEnvironmentVariableIsSet(naam))
            m_oud = qgetenv(naam);
        qputenv(naam, waarde);
    }
    ~Omgeving()
    {
        if (m_oud)
            qputenv(m_naam, *m_oud);
        else
            qunsetenv(m_naam);
    }

private:
    const char* m_naam;
    std::optional<QByteArray> m_oud;
};

class GebruiksrapportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Places the documents folder under the temporary HOME through the XDG settings file. The
        // base folder itself is not created, because one test needs it to be absent.
        ASSERT_TRUE(m_tmp.isValid());
        QDir().mkpath(m_tmp.path() + QStringLiteral("/config"));
        QFile f(m_tmp.path() + QStringLiteral("/config/user-dirs.dirs"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("XDG_DOCUMENTS_DIR=\"$HOME/Documenten\"\n");
    }
    QString basis() const { return Nskestrumfolder::BaseFolder(); }
    QStringList leesRegels(const QString& pad, QByteArray* bytes = nullptr) const
    {
        QFile f(pad);
        // ASSERT_TRUE cannot be used here, as it needs a function that returns void.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray inhoud = f.readAll();
        if (bytes)
            *bytes = inhoud;
        QString tekst(inhoud.size() / 2, Qt::Uninitialized);
        qFromLittleEndian<char16_t>(inhoud.constData(), tekst.size(), tekst.data());
        return tekst.split(QStringLiteral("\r\n"));
    }

    // The order matters: the two variables take their values from m_tmp, so it must be built
    // first. On destruction the environment is restored before the directory is removed.
    QTemporaryDir m_tmp;
    Omgeving m_home{"HOME", m_tmp.path().toUtf8()};
    Omgeving m_xdg{"XDG_CONFIG_HOME", m_tmp.path().toUtf8() + "/config"};
};

TEST_F(GebruiksrapportTest, TabelMetKopEnTweeentwintigRegels)
{
    ASSERT_TRUE(QDir().mkpath(basis()));
    const QString pad = basis() + QStringLiteral("Geheugengebruik.txt");
    {
        // An earlier, longer report is replaced.
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // These 20000 bytes are more than the report needs, so leftovers of the old text would
        // break the line count below.
        f.write(QByteArray(20000, 'x'));
    }
    // The report shows absolute numbers, so the counters must start from zero here.
    Nsgeheugen::ResetCounters();
    // With 9 bytes added the three small requests come to 19, 29 and 32, so all of them land in
    // class 5 with 32-byte blocks.
    void* a = Nsgeheugen::Allocate(10);
    void* b = Nsgeheugen::Allocate(20);
    void* c = Nsgeheugen::Allocate(23);
    void* groot = Nsgeheugen::Allocate(3000000);
    Nsgeheugen::Free(&a);
    // How many system blocks class 5 needed depends on what earlier tests left for reuse, so the
    // number is read instead of fixed.
    const uint32_t blokken5 = Nsgeheugen::Counters()[5].systemBlocks;
    // The report is written while b, c and groot are still held, which gives class 5 one release
    // and class 21 none.
    Nsgeheugen::WriteUsageReport(QStringLiteral("Geheugengebruik.txt"));
    Nsgeheugen::Free(&b);
    Nsgeheugen::Free(&c);
    Nsgeheugen::Free(&groot);

    QByteArray bytes;
    const QStringList regels = leesRegels(pad, &bytes);
    EXPECT_FALSE(bytes.startsWith("\xFF\xFE"));
    ASSERT_EQ(regels.size(), 2 + 22 + 1);   // header, empty line, 22 lines, nothing after the last line end
    EXPECT_EQ(regels[0], QStringLiteral("\tB\tR\tV\tA"));
    EXPECT_EQ(regels[1], QString());
    // Classes 0 to 3 stand for 1 to 8 bytes and stay at zero, because the smallest block handed
    // out is 16.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(regels[2 + i], QStringLiteral("%1\t%2\t0\t0\t0").arg(i).arg(1 << i));
    EXPECT_EQ(regels[2 + 5], QStringLiteral("5\t32\t3\t1\t%1").arg(blokken5));
    EXPECT_EQ(regels[2 + 20], QStringLiteral("20\t1048576\t0\t0\t0"));
    EXPECT_EQ(regels[2 + 21], QStringLiteral("21\tDe rest\t1\t0\t1"));
    EXPECT_EQ(regels[24], QString());
}

TEST_F(GebruiksrapportTest, ZonderBasismapWordtNietsGeschreven)
{
    // Without the base folder the report is skipped without an exception, and the folder must not
    // be created as a side effect.
    ASSERT_FALSE(QFileInfo::exists(basis()));
    EXPECT_NO_THROW(Nsgeheugen::WriteUsageReport(QStringLiteral("Geheugengebruik.txt")));
    EXPECT_FALSE(QFileInfo::exists(basis()));
}

} // namespace
