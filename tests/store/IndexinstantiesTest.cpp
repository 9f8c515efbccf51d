// Every index and join table of a tree, driven through a long run of random insertions,
// searches, removals by key, position and range, and batch appends: after each step the
// records stand in the full order the table sorts in, no record is lost or made up, the
// searches find the first of equal records, and a reload from disk gives the same array.

#include "store/ClsBestandMetIndexrecords.h"
#include "store/ClsBestandMetJoinrecords.h"
#include "store/ClsFeitJoinRecord.h"
#include "store/ClsGroepJoinRecord.h"
#include "store/ClsIndexRecord.h"
#include "store/ClsKoppelingRecord.h"
#include "store/ClsMateriaalJoinRecord.h"
#include "store/ClsMyHeritageMatchIndexRecord.h"
#include "store/ClsMyHeritageValueAddIndexRecord.h"
#include "store/ClsRelatieIndexRecord.h"
#include "store/IndextabelTesthulp.h"

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// Key words from small sets, so that equal keys are common, with the values where signed
// and unsigned orders part.
uint32_t Id(std::mt19937& r)
{
    // 0x7FFFFFFF and 0x80000000 are neighbours as unsigned values, but read as signed the second
    // is the lowest of all, so a comparison of the wrong signedness shows up as a wrong order.
    static constexpr uint32_t ids[] = {1, 2, 7, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
    return ids[r() % std::size(ids)];
}
int32_t Soort(std::mt19937& r)
{
    static constexpr int32_t soorten[] = {-1, 1, 4, 6, 0x7FFFFFFF};
    return soorten[r() % std::size(soorten)];
}

template <class J>
J Join(std::mt19937& r)
{
    // C++ leaves the order in which these arguments are evaluated open, so one seed may give other
    // records under another compiler.
    J j(Id(r), Soort(r), Id(r), Soort(r));
    // The branch is discarded at compile time for the other join records, which therefore need not
    // have these fields.
    if constexpr (std::is_same_v<J, ClsMateriaalJoinRecord>) {
        j.Volgorde = int32_t(r() % 5);
        j.MateriaalGebeurtenis = 590;
    }
    return j;
}

// Ties a record type to its table class, so that the typed suite can pass both as one parameter.
template <class T, class C>
struct Tabelsoort {
    using Record = T;
    using Tabel = ClsBestandMetIndexrecords<T, C>;
};
template <class T>
struct JoinTabelsoort {
    using Record = T;
    using Tabel = ClsBestandMetJoinrecords<T>;
};

// Declared without a body: a record type added to the suite needs its own specialization, or the
// test does not link.
template <class T>
T Maak(std::mt19937& r);
template <>
ClsMateriaalJoinRecord Maak(std::mt19937& r) { return Join<ClsMateriaalJoinRecord>(r); }
template <>
ClsFeitJoinRecord Maak(std::mt19937& r) { return Join<ClsFeitJoinRecord>(r); }
template <>
ClsGroepJoinRecord Maak(std::mt19937& r) { return Join<ClsGroepJoinRecord>(r); }
template <>
ClsKoppelingRecord Maak(std::mt19937& r)
{
    ClsKoppelingRecord k(Id(r));
    k.Persoon2Id = Id(r);
    k.RelatieId = Id(r);
    // The narrowing keeps the low 16 bits, so 0x7FFFFFFF becomes -1 here and equals the role drawn
    // as -1.
    k.KoppelingRol = int16_t(Soort(r));
    k.Koppelingsoort = Soort(r);
    k.Zekerheid = int32_t(r() % 3);   // outside every order
    return k;
}
template <>
ClsRelatieIndexRecord Maak(std::mt19937& r) { return ClsRelatieIndexRecord(Id(r), Id(r), r() % 50, Id(r)); }
template <>
ClsIndexRecord Maak(std::mt19937& r) { return ClsIndexRecord(Id(r), r() % 50); }
template <>
ClsMyHeritageMatchIndexRecord Maak(std::mt19937& r) { return ClsMyHeritageMatchIndexRecord(Id(r), Soort(r), r() % 50); }
template <>
ClsMyHeritageValueAddIndexRecord Maak(std::mt19937& r)
{
    return ClsMyHeritageValueAddIndexRecord::InitAt(Id(r), Soort(r), Soort(r), r() % 50);
}

// Compares all bytes of the records, so fields that no order looks at count too, as would any
// padding. Two records can tie in the full order and still differ here.
template <class T>
bool Gelijk(const T& a, const T& b)
{
    return geheugenbeeld(a) == geheugenbeeld(b);
}

// Runs one table type against a model, a plain vector holding the records that should be in the
// table. Volgorde is the full order the array stands in; C is the comparison that the search and
// removal by key go by.
template <class S>
class IndexinstantieTest : public IndextabelTest {
protected:
    using T = typename S::Record;
    using Tabel = typename S::Tabel;
    using Volgorde = typename Tabel::Sorteervolgorde;
    using C = typename Tabel::Vergelijk;

    // The file name depends on the mode, so a second call with the same mode reads back the file
    // of the first, while the two modes never share one.
    std::unique_ptr<Tabel> open(int32_t modus)
    {
        auto t = std::make_unique<Tabel>(QStringLiteral("Index"), 22, modus);
        t->open(pad(QStringLiteral("boom_x%1.ksf").arg(modus)));
        t->leesBestand();
        return t;
    }

    // The array is in the full order; it holds exactly the model's records.
    void verwacht(const Tabel& t, std::vector<T> model, const char* na)
    {
        const std::vector<T> records = t.records();
        ASSERT_TRUE(std::is_sorted(records.begin(), records.end(), Volgorde())) << na;
        std::vector<QByteArray> a, b;
        for (const T& r : records)
            a.push_back(geheugenbeeld(r));
        for (const T& r : model)
            b.push_back(geheugenbeeld(r));
        // The model is in order of insertion and the table in its own, so both are sorted as bytes
        // first. Duplicates stay in, so a lost or doubled copy of a repeated record is noticed
        // too.
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        ASSERT_EQ(a, b) << na;
    }

    // A search gives the first record equal to the key under the order, or -1 for none.
    template <class V>
    static void verwachtZoek(const std::vector<T>& records, const T& sleutel, int32_t positie, V kleiner)
    {
        // Equal means that neither record comes before the other, which is all an order can tell.
        const auto gelijk = [&](const T& r) { return !kleiner(r, sleutel) && !kleiner(sleutel, r); };
        if (positie < 0) {
            EXPECT_TRUE(std::none_of(records.begin(), records.end(), gelijk));
            return;
        }
        ASSERT_LT(size_t(positie), records.size());
        EXPECT_TRUE(gelijk(records[size_t(positie)]));
        // With keys 2, 7, 7 a search for 7 must give position 1; position 2 would fail here
        // because an equal record precedes it.
        EXPECT_TRUE(std::none_of(records.begin(), records.begin() + positie, gelijk));
    }

    void draai(int32_t modus)
    {
        // A fixed seed per mode makes a failing run repeatable, while the two modes get different
        // sequences.
        std::mt19937 r(1234 + modus);
        auto t = open(modus);
        std::vector<T> model;
        for (int stap = 0; stap < 400; ++stap) {
            // Insertion takes four of the ten values and each other action one, so the table tends
            // to grow. A 5 drawn while the table is empty fails its condition and ends in the last
            // branch, the reload.
            const unsigned keuze = r() % 10;
            if (keuze < 4) {
                const T nieuw = Maak<T>(r);
                const int32_t p = t->voegRecordToe(nieuw);
                ASSERT_GE(p, 0);
                // In front of the records equal to it in the full order.
                const std::vector<T> records = t->records();
                ASSERT_TRUE(Gelijk(records[size_t(p)], nieuw));
                EXPECT_TRUE(p == 0 || Volgorde()(records[size_t(p) - 1], nieuw));
                model.push_back(nieuw);
                verwacht(*t, model, "voegRecordToe");
            } else if (keuze == 4) {
                std::vector<T> batch;
                for (int i = 0; i < 15; ++i)
                    batch.push_back(Maak<T>(r));
                ASSERT_TRUE(t->voegRecordsToe(batch));
                model.insert(model.end(), batch.begin(), batch.end());
                verwacht(*t, model, "voegRecordsToe");
            } else if (keuze == 5 && t->aantal() > 0) {
                const std::vector<T> records = t->records();
                const int32_t van = int32_t(r() % records.size());
                // The end lies from van up to the number of records: with 10 records and van 7 it
                // is 7, 8, 9 or 10.
                const int32_t tot = van + int32_t(r() % (records.size() - size_t(van) + 1));
                ASSERT_TRUE(t->verwijderReeks(van, tot, true));
                // The end is exclusive, but an end equal to van still removes the record at van:
                // van 7 and tot 7 take out record 7, van 7 and tot 9 take out 7 and 8. The copy
                // made before the removal tells which records those were.
                for (int32_t i = van; i < std::max(tot, van + 1); ++i)
                    model.erase(std::find_if(model.begin(), model.end(), [&](const T& m) { return Gelijk(m, records[size_t(i)]); }));
                verwacht(*t, model, "verwijderReeks");
            } else if (keuze == 6) {
                const T sleutel = Maak<T>(r);
                const std::vector<T> records = t->records();
                // The position is taken before the removal, because removing by key must take out
                // this very record. It can differ from the key in fields that C ignores, so the
                // model drops the record found and not the key.
                const int32_t p = t->zoek(sleutel);
                verwachtZoek(records, sleutel, p, C());
                EXPECT_EQ(t->verwijderRecord(sleutel, true), p >= 0);
                if (p >= 0)
                    model.erase(std::find_if(model.begin(), model.end(), [&](const T& m) { return Gelijk(m, records[size_t(p)]); }));
                verwacht(*t, model, "verwijderRecord");
            } else if (keuze == 7) {
                // Reaches one place beyond either end: with 3 records p runs from -1 to 3, and -1
                // and 3 must be refused and leave the table as it was.
                const int32_t p = int32_t(r() % (t->aantal() + 2)) - 1;
                const std::vector<T> records = t->records();
                const bool binnen = p >= 0 && size_t(p) < records.size();
                EXPECT_EQ(t->verwijderOpPositie(p, true), binnen);
                if (binnen)
                    model.erase(std::find_if(model.begin(), model.end(), [&](const T& m) { return Gelijk(m, records[size_t(p)]); }));
                verwacht(*t, model, "verwijderOpPositie");
            } else if (keuze == 8) {
                // The searches of the finer orders the tables offer.
                const T sleutel = Maak<T>(r);
                const std::vector<T> records = t->records();
                // Each search is checked with the order it goes by, since a coarser order may have
                // an earlier first match. Nothing changes here, so the model is not compared.
                verwachtZoek(records, sleutel, t->zoekExact(sleutel), Volgorde());
                if constexpr (std::is_base_of_v<ClsJoinRecord, T>)
                    verwachtZoek(records, sleutel, t->eerstePositieEerstePaar(sleutel), JoinEerstePaarVergelijk());
                // Compiled only for record types that declare a Matchvolgorde; the others skip
                // this search.
                if constexpr (requires { typename T::Matchvolgorde; })
                    verwachtZoek(records, sleutel, t->eerstePositieVanMatch(sleutel), typename T::Matchvolgorde());
            } else {
                // Reload: in memory mode after a save, in direct mode as the file stands.
                if (modus == 0) {
                    ASSERT_TRUE(t->bewaar());
                }
                const std::vector<T> voor = t->records();
                // The new table is opened and read before the assignment destroys the old one, so
                // for a moment both exist on the same file.
                t = open(modus);
                const std::vector<T> na = t->records();
                // Equal sizes must be certain before the loop indexes both arrays. The records are
                // compared place by place and not as sets, so records that tie in the order must
                // also keep their places.
                ASSERT_EQ(na.size(), voor.size());
                for (size_t i = 0; i < na.size(); ++i)
                    ASSERT_TRUE(Gelijk(na[i], voor[i])) << "record " << i << " na herladen";
            }
        }
    }
};

using Instanties = ::testing::Types<
    JoinTabelsoort<ClsMateriaalJoinRecord>, JoinTabelsoort<ClsFeitJoinRecord>, JoinTabelsoort<ClsGroepJoinRecord>,
    Tabelsoort<ClsKoppelingRecord, ClsKoppelingRecordIdVergelijk>,
    Tabelsoort<ClsRelatieIndexRecord, ClsRelatieIndexRecordVergelijk>, Tabelsoort<ClsIndexRecord, ClsIndexRecordVergelijk>,
    Tabelsoort<ClsMyHeritageMatchIndexRecord, ClsMyHeritageMatchIndexRecordVergelijk>,
    Tabelsoort<ClsMyHeritageValueAddIndexRecord, ClsMyHeritageValueAddIndexRecordVergelijk>>;
// The suite runs once for each type in the list, with a new fixture and so a new folder each time.
TYPED_TEST_SUITE(IndexinstantieTest, Instanties);

} // namespace

TYPED_TEST(IndexinstantieTest, KeepsItsFullOrderThroughEveryChangeAndReload)
{
    // A failed ASSERT leaves only the call it happens in, so the second mode runs even when the
    // first one fails. The this-> is needed because draai belongs to a base class that depends on
    // the type parameter.
    this->draai(0);
    this->draai(1);
}
