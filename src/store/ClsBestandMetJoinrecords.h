#pragma once
// A join table: an index table of join records in the full join order. Every link is held
// as a record and its reversed record, added and removed together, so that the run of
// records whose first pair names an object holds all its links, whichever side made them.

#include "store/ClsBestandMetIndexrecords.h"
#include "store/ClsJoinRecord.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <functional>
#include <span>
#include <vector>

template <typename T>
class ClsBestandMetJoinrecords : public ClsBestandMetIndexrecords<T, ClsJoinRecordVergelijk> {
    static_assert(std::is_base_of_v<ClsJoinRecord, T>, "a join record begins with the join key");
    using Basis = ClsBestandMetIndexrecords<T, ClsJoinRecordVergelijk>;

public:
    using Basis::Basis;

    // Ends a walk over a run early when it answers true.
    using Stoptest = std::function<bool()>;

    // The first record whose first pair equals the key's, or -1; words 2 and 3 of the key
    // are not read.
    int32_t eerstePositieEerstePaar(const T& sleutel) const
    {
        return this->eerstePositie(sleutel, JoinEerstePaarVergelijk());
    }

    // The first record equal to the key in all four key words, or -1.
    int32_t positieVanRecord(const T& sleutel) const { return this->zoek(sleutel); }

    // The record with the key's four key words, also one that a bulk entry holds back;
    // nothing when there is none.
    std::optional<T> zoekJoin(const T& sleutel) const
    {
        {
            LeesGrendel grendel(this->slot());
            if (m_wachtend.empty() || m_plekkenBijgehouden) {
                if (const T* r = plekVan(sleutel))
                    return *r;
                return std::nullopt;
            }
        }
        // The first look among the waiting records places them all, which is a change.
        MutexGrendel grendel(this->slot());
        if (const T* r = const_cast<ClsBestandMetJoinrecords*>(this)->plekVan(sleutel))
            return *r;
        return std::nullopt;
    }

    // Puts the link's data (everything after the key) into both records of its pair. The key
    // stays, so nothing moves, also in a bulk entry; written once. False when the pair is
    // not there whole, or under the write guard.
    bool vervangJoinpaar(const T& record)
    {
        if (this->schrijfwachtHoudtTegen())
            return false;
        MutexGrendel grendel(this->slot());
        T omgekeerd = record;
        omgekeerd.keerOm();
        T* eerste = plekVan(record);
        T* tweede = plekVan(omgekeerd);
        if (!eerste || !tweede)
            return false;
        const T oudEerste = *eerste;
        const T oudTweede = *tweede;
        *eerste = record;
        *tweede = omgekeerd;
        return this->schrijfOfHerstel([&] {
            *eerste = oudEerste;
            *tweede = oudTweede;
        });
    }

    // Adds the link and its reversed record, written once. False when a key word is 0,
    // under the write guard, or (raised) when the write fails; nothing is added then.
    bool voegJoinpaarToe(const T& record)
    {
        if (!record.isVolledig() || this->schrijfwachtHoudtTegen())
            return false;
        MutexGrendel grendel(this->slot());
        T omgekeerd = record;
        omgekeerd.keerOm();
        if (m_bulkinvoer && !this->zalSchrijven(false)) {
            plaatsInBulk(record, omgekeerd);
            return true;
        }
        voegInOnvergrendeld(record);
        voegInOnvergrendeld(omgekeerd);
        return this->schrijfOfHerstel([&] {
            verwijderOnvergrendeld(record);
            verwijderOnvergrendeld(omgekeerd);
        });
    }

    // Removes the link and its reversed record; with schrijf the file is written once
    // after. A missing first record changes nothing; a missing reversed record leaves the
    // first removed (the pair was broken already) and is reported as damage.
    bool verwijderJoinpaar(const T& record, bool schrijf)
    {
        if (this->schrijfwachtHoudtTegen())
            return false;
        MutexGrendel grendel(this->slot());
        voegWachtendeToe();
        auto& records = this->recordsIntern();
        const int32_t eerste = this->eerstePositieOnvergrendeld(record, ClsJoinRecordVergelijk());
        if (eerste < 0) {
            ClsLog::Instantie().Fout(this->alias() + QStringLiteral(" eerste record niet gevonden"));
            return false;
        }
        const T eersteRecord = records[static_cast<size_t>(eerste)];
        records.erase(records.begin() + eerste);
        this->noteerVerwijdering(static_cast<size_t>(eerste), 1);
        T omgekeerd = record;
        omgekeerd.keerOm();
        const int32_t tweede = this->eerstePositieOnvergrendeld(omgekeerd, ClsJoinRecordVergelijk());
        if (tweede < 0) {
            ClsLog::Instantie().Corrupt(this->alias()
                                        + QStringLiteral(" tweede record niet gevonden, maar eerste al verwijderd"));
            if (schrijf)
                this->schrijfOfHerstel([&] { voegInOnvergrendeld(eersteRecord); });
            return false;
        }
        const T tweedeRecord = records[static_cast<size_t>(tweede)];
        records.erase(records.begin() + tweede);
        this->noteerVerwijdering(static_cast<size_t>(tweede), 1);
        if (!schrijf)
            return true;
        return this->schrijfOfHerstel([&] {
            voegInOnvergrendeld(eersteRecord);
            voegInOnvergrendeld(tweedeRecord);
        });
    }

    // Copies, in table order, of the records whose first pair is (id, soort). A stop test
    // that answers true after a record ends the walk with an empty result.
    std::vector<T> recordsMetSleutel(uint32_t id, int32_t soort, const Stoptest& stop = {}) const
    {
        LeesGrendel grendel(this->slot());
        std::vector<T> gevonden;
        const auto& records = this->recordsIntern();
        for (auto it = records.begin() + std::ptrdiff_t(eersteVanRun(id, soort)); it != records.end() && it->heeftEerstePaar(id, soort);
             ++it) {
            gevonden.push_back(*it);
            if (stop && stop())
                return {};
        }
        if (!m_wachtend.empty()) {
            for (const T& r : m_wachtend) {
                if (r.heeftEerstePaar(id, soort))
                    gevonden.push_back(r);
            }
            std::stable_sort(gevonden.begin(), gevonden.end(), ClsJoinRecordVergelijk());
        }
        return gevonden;
    }

    // The number of records whose first pair is (id, soort).
    uint32_t aantalMetSleutel(uint32_t id, int32_t soort) const
    {
        LeesGrendel grendel(this->slot());
        const auto [van, tot] = run(id, soort);
        const auto wachtend = std::count_if(m_wachtend.begin(), m_wachtend.end(),
                                            [&](const T& r) { return r.heeftEerstePaar(id, soort); });
        return static_cast<uint32_t>(tot - van) + static_cast<uint32_t>(wachtend);
    }

    // Word 2 of every record whose first pair is (id, soort), in table order; false when
    // there is none.
    bool idsMetSleutel(uint32_t id, int32_t soort, std::vector<uint32_t>& ids) const
    {
        ids.clear();
        LeesGrendel grendel(this->slot());
        if (!m_wachtend.empty()) {
            for (const T& r : recordsMetSleutel(id, soort))
                ids.push_back(r.Id2);
            return !ids.empty();
        }
        const auto [van, tot] = run(id, soort);
        for (auto it = van; it != tot; ++it)
            ids.push_back(it->Id2);
        return !ids.empty();
    }

    // Reads asked of memory ahead of the runs of these first ids (ids(doe) calls doe(id) for
    // each), once the start positions per first id are built: vraagStartsVooruit their
    // start positions, then, after some other work, vraagRunsVooruit the runs' first
    // records. Nothing changes, no read is counted; otherwise nothing happens.
    template <class Ids>
    void vraagStartsVooruit(Ids&& ids) const
    {
        voorStartplaats(ids, [](const uint32_t* plaats) { __builtin_prefetch(plaats); });
    }
    template <class Ids>
    void vraagRunsVooruit(Ids&& ids) const
    {
        voorStartplaats(ids, [this](const uint32_t* plaats) {
            const auto& records = this->recordsIntern();
            if (*plaats < records.size())
                __builtin_prefetch(&records[*plaats]);
        });
    }

    // Removes every link of the object (the records whose first pair is (id, soort)) with
    // its reversed record, in one pass over the table, and writes once. The order of what
    // stays is kept. False under the write guard.
    bool verwijderMetSleutel(uint32_t id, int32_t soort)
    {
        if (this->schrijfwachtHoudtTegen())
            return false;
        MutexGrendel grendel(this->slot());
        voegWachtendeToe();
        const auto& records = this->recordsIntern();
        std::vector<T> weg;
        for (auto it = records.begin() + std::ptrdiff_t(eersteVanRun(id, soort)); it != records.end() && it->heeftEerstePaar(id, soort);
             ++it)
            weg.push_back(*it);
        // An object without links writes all the same, as any change does.
        if (weg.empty())
            return this->schrijfOfHerstel([] {});
        verwijderJoinparen(weg, true);
        return true;
    }

    // Removes each given link with its reversed record, the table closed up once (see
    // verwijderRecords); with schrijf written once after. The records removed.
    std::vector<T> verwijderJoinparen(std::span<const T> koppelingen, bool schrijf)
    {
        // Nothing to remove takes no lock: a table taken for a change is written at the end
        // of a command's block, also when it then changes nothing.
        if (koppelingen.empty() || this->schrijfwachtHoudtTegen())
            return {};
        MutexGrendel grendel(this->slot());
        voegWachtendeToe();
        std::vector<T> paren;
        paren.reserve(koppelingen.size() * 2);
        for (const T& r : koppelingen) {
            paren.push_back(r);
            paren.push_back(r);
            paren.back().keerOm();
        }
        return Basis::verwijderRecords(paren, schrijf);
    }

    // Adds every given record with its reversed record in one batch: one sort, one write.
    bool voegJoinparenToe(std::span<const T> records)
    {
        std::vector<T> paren;
        paren.reserve(records.size() * 2);
        for (const T& r : records) {
            paren.push_back(r);
            paren.push_back(r);
            paren.back().keerOm();
        }
        return this->voegRecordsToe(paren);
    }

    bool voegRecordsToe(std::span<const T> records) override
    {
        MutexGrendel grendel(this->slot());
        voegWachtendeToe();
        return Basis::voegRecordsToe(records);
    }

    // A bulk entry (an import), in memory mode: of each pair added, a record that belongs at
    // the end of the table is appended, the other one waits (an insertion in the middle
    // would move every record after it), and the waiting ones are merged in at once when
    // the entry ends, before any other change, and before a save or a change of mode. The
    // runs of one object (recordsMetSleutel, aantalMetSleutel, idsMetSleutel) hold the
    // waiting records too; reads by position and whole copies see them once merged, so a
    // table read that way is not to be put in bulk entry. True when this call started it.
    bool beginBulkinvoer()
    {
        MutexGrendel grendel(this->slot());
        if (m_bulkinvoer)
            return false;
        m_bulkinvoer = true;
        return true;
    }

    void beeindigBulkinvoer()
    {
        MutexGrendel grendel(this->slot());
        m_bulkinvoer = false;
        voegWachtendeToe();
    }

    bool bewaar() override
    {
        {
            MutexGrendel grendel(this->slot());
            voegWachtendeToeOngewijzigdBewaard();
        }
        return Basis::bewaar();
    }
    bool bewaarWijzigingen() override
    {
        {
            MutexGrendel grendel(this->slot());
            voegWachtendeToeOngewijzigdBewaard();
        }
        return Basis::bewaarWijzigingen();
    }

    void zetModus(int32_t modus) override
    {
        MutexGrendel grendel(this->slot());
        voegWachtendeToeOngewijzigdBewaard();
        Basis::zetModus(modus);
    }

    void sluit() override
    {
        MutexGrendel grendel(this->slot());
        m_wachtend = {};
        m_wachtendePlek = {};
        m_plekkenBijgehouden = false;
        Basis::sluit();
    }

    // Every link is held as a record and its reversed record, so the keys read are their own
    // reversed keys, counted alike: checked once the table is read (the database does so at
    // the open, after the journal), under a shared hold, in one pass that sums a hash of each
    // key and of its reverse. Only where the sums differ are the keys counted, under the
    // exclusive hold: a key more often than its reverse (a record that copies its neighbour)
    // loses the copies; a key without one (its reverse cut off or overwritten) gets it again,
    // with the same data; a record with a zero key word is no link and goes. Each is said
    // (herstelBijLezen), nothing is marked changed, and the save writes the table so. True
    // when every record has its reverse.
    bool controleerParen()
    {
        {
            LeesGrendel grendel(this->slot());
            if (paarsomKlopt())
                return true;
        }
        MutexGrendel grendel(this->slot());
        return herstelParen();
    }

private:
    bool paarsomKlopt() const
    {
        uint64_t heen = 0;
        uint64_t terug = 0;
        this->recordsIntern().voorStukken([&](std::span<const T> stuk) {
            for (const T& r : stuk) {
                const uint64_t a = paarhash(r.Id1, r.Soort1);
                const uint64_t b = paarhash(r.Id2, r.Soort2);
                heen += a ^ (b * 0xD6E8FEB86659FD93ull);
                terug += b ^ (a * 0xD6E8FEB86659FD93ull);
            }
        });
        return heen == terug;
    }

    bool herstelParen()
    {
        auto& records = this->recordsIntern();
        std::vector<T> alle = records.neemAlles();
        std::vector<T> uit;
        uit.reserve(alle.size() + 1);
        QStringList delen;
        const auto zeg = [&delen](QString deel) {
            if (delen.size() < MaxGenoemd)
                delen << std::move(deel);
            else if (delen.size() == MaxGenoemd)
                delen << QStringLiteral("en meer");
        };
        const ClsJoinRecordVergelijk kleiner;
        for (size_t i = 0; i < alle.size();) {
            size_t j = i + 1;
            while (j < alle.size() && alle[j].sleutelGelijk(alle[i]))
                ++j;
            const size_t aantal = j - i;
            T omgekeerd = alle[i];
            omgekeerd.keerOm();
            const bool zelf = omgekeerd.sleutelGelijk(alle[i]);
            const auto [van, tot] = std::equal_range(alle.begin(), alle.end(), omgekeerd, kleiner);
            const size_t tegen = size_t(tot - van);
            if (!alle[i].isVolledig()) {
                zeg(QStringLiteral("record ") + QString::number(i + 1) + QStringLiteral(" (") + paarnaam(alle[i])
                    + QStringLiteral(") is geen koppeling en is weggelaten"));
            } else if (zelf ? aantal % 2 == 0 : aantal == tegen) {
                uit.insert(uit.end(), alle.begin() + std::ptrdiff_t(i), alle.begin() + std::ptrdiff_t(j));
            } else if (!zelf && tegen == 0) {
                uit.push_back(alle[i]);
                uit.push_back(omgekeerd);
                zeg(QStringLiteral("de koppeling ") + paarnaam(alle[i])
                    + QStringLiteral(" stond er zonder de omgekeerde; die is hersteld")
                    + (aantal > 1 ? QStringLiteral(" en ") + QString::number(aantal - 1)
                                        + QStringLiteral(" kopie(ën) ervan zijn weggelaten")
                                  : QString()));
            } else if (zelf && aantal == 1) {
                uit.push_back(alle[i]);
                uit.push_back(alle[i]);
                zeg(QStringLiteral("de koppeling ") + paarnaam(alle[i])
                    + QStringLiteral(" stond er zonder de omgekeerde; die is hersteld"));
            } else if (aantal > tegen || zelf) {
                const size_t houden = zelf ? aantal - 1 : tegen;
                uit.insert(uit.end(), alle.begin() + std::ptrdiff_t(i), alle.begin() + std::ptrdiff_t(i + houden));
                zeg(QStringLiteral("record ") + QString::number(i + houden + 1) + QStringLiteral(" (") + paarnaam(alle[i])
                    + QStringLiteral(") is een kopie van het record ervoor en is weggelaten"));
            } else {
                // Fewer than its reverse: the reverse's run is mended when the walk gets there.
                uit.insert(uit.end(), alle.begin() + std::ptrdiff_t(i), alle.begin() + std::ptrdiff_t(j));
            }
            i = j;
        }
        std::stable_sort(uit.begin(), uit.end(), typename Basis::Sorteervolgorde());
        records.assign(std::move(uit));
        if (delen.isEmpty())
            return true;
        ClsLog::Instantie().Corrupt(this->schaderegel(delen));
        for (const QString& deel : delen)
            this->voegHerstelToe(deel);
        return false;
    }

    static constexpr qsizetype MaxGenoemd = 10;

    static uint64_t paarhash(uint32_t id, int32_t soort)
    {
        uint64_t x = (uint64_t(id) << 32 | uint32_t(soort)) + 0x9E3779B97F4A7C15ull;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    }
    static QString soortnaam(int32_t soort)
    {
        switch (soort) {
        case Joinsoort::Persoon: return QStringLiteral("persoon");
        case Joinsoort::Feit: return QStringLiteral("feit");
        case Joinsoort::Materiaal: return QStringLiteral("medium");
        case Joinsoort::Groep: return QStringLiteral("groep");
        default: return QStringLiteral("soort ") + QString::number(soort);
        }
    }
    // A link named alike from either of its records: the person (the lower kind) first.
    static QString paarnaam(const T& r)
    {
        const bool om = r.Soort2 < r.Soort1;
        return soortnaam(om ? r.Soort2 : r.Soort1) + u' ' + QString::number(om ? r.Id2 : r.Id1) + QStringLiteral(" met ")
            + soortnaam(om ? r.Soort1 : r.Soort2) + u' ' + QString::number(om ? r.Id1 : r.Id2);
    }

    // Both records of a pair or neither: a failed append takes the first one out again.
    void plaatsInBulk(const T& record, const T& omgekeerd)
    {
        // A bulk entry ends in a whole write.
        this->journaalNietInStap();
        auto& records = this->recordsIntern();
        enum class Waar { Nergens, Tabel, Wachtend } eerste = Waar::Nergens;
        try {
            for (const T* r : {&record, &omgekeerd}) {
                // In order behind the table's last record it goes into the table; else it waits.
                if (records.empty() || !ClsJoinRecordVergelijk()(*r, records.back())) {
                    records.push_back(*r);
                    if (eerste == Waar::Nergens)
                        eerste = Waar::Tabel;
                } else {
                    m_wachtend.push_back(*r);
                    if (m_plekkenBijgehouden)
                        m_wachtendePlek.emplace(sleutelVan(*r), m_wachtend.size() - 1);
                    if (eerste == Waar::Nergens)
                        eerste = Waar::Wachtend;
                }
            }
        } catch (...) {
            if (eerste == Waar::Tabel) {
                records.pop_back();
            } else if (eerste == Waar::Wachtend) {
                if (m_plekkenBijgehouden)
                    m_wachtendePlek.erase(sleutelVan(m_wachtend.back()));
                m_wachtend.pop_back();
            }
            throw;
        }
    }

    using Sleutel = std::array<uint32_t, 4>;
    static Sleutel sleutelVan(const T& r)
    {
        return {r.Id1, static_cast<uint32_t>(r.Soort1), r.Id2, static_cast<uint32_t>(r.Soort2)};
    }
    struct Sleutelhash {
        size_t operator()(const Sleutel& s) const
        {
            uint64_t h = 0x9E3779B97F4A7C15ull;
            for (const uint32_t w : s)
                h = (h ^ w) * 0x100000001B3ull;
            return static_cast<size_t>(h ^ (h >> 29));
        }
    };

    // Where the record with the key's four key words is, in the table or among the waiting
    // ones; the caller holds the lock exclusively, or shared when none waits or the waiting
    // ones are placed already (m_plekkenBijgehouden).
    T* plekVan(const T& sleutel)
    {
        auto& records = this->recordsIntern();
        const int32_t positie = this->eerstePositieOnvergrendeld(sleutel, ClsJoinRecordVergelijk());
        if (positie >= 0)
            return &records[static_cast<size_t>(positie)];
        if (!m_plekkenBijgehouden && !m_wachtend.empty()) {
            m_wachtendePlek.reserve(m_wachtend.size());
            for (size_t i = 0; i < m_wachtend.size(); ++i)
                m_wachtendePlek.emplace(sleutelVan(m_wachtend[i]), i);
            m_plekkenBijgehouden = true;
        }
        const auto gevonden = m_wachtendePlek.find(sleutelVan(sleutel));
        return gevonden == m_wachtendePlek.end() ? nullptr : &m_wachtend[gevonden->second];
    }
    const T* plekVan(const T& sleutel) const { return const_cast<ClsBestandMetJoinrecords*>(this)->plekVan(sleutel); }

    // Merges the waiting records in; what was in the table keeps its order. The room is
    // taken first, so that a lack of memory leaves both where they were.
    // voegWachtendeToe under the outermost hold: with nothing waiting, a table that agreed
    // with its file still does after this hold.
    void voegWachtendeToeOngewijzigdBewaard()
    {
        if (m_wachtend.empty()) {
            this->blijftGelijkAanBestand();
            return;
        }
        voegWachtendeToe();
    }

    void voegWachtendeToe()
    {
        if (m_wachtend.empty())
            return;
        this->journaalNietInStap();
        auto& records = this->recordsIntern();
        std::vector<T> wachtend = m_wachtend;
        std::stable_sort(wachtend.begin(), wachtend.end(), ClsJoinRecordVergelijk());
        std::vector<T> bestaand = records.naarVector();
        std::vector<T> samen;
        samen.reserve(bestaand.size() + wachtend.size());
        std::merge(bestaand.begin(), bestaand.end(), wachtend.begin(), wachtend.end(), std::back_inserter(samen),
                   ClsJoinRecordVergelijk());
        records.assign(std::move(samen));
        m_wachtend = {};
        m_wachtendePlek = {};
        m_plekkenBijgehouden = false;
    }

    bool m_bulkinvoer = false;   // guarded by the table's lock
    std::vector<T> m_wachtend;   // records of the bulk entry not yet in the table, unsorted
    // Key -> place in m_wachtend, made at the first look for a waiting record and kept from
    // then on: a bulk entry that is only added to pays no hash per record.
    std::unordered_map<Sleutel, size_t, Sleutelhash> m_wachtendePlek;
    bool m_plekkenBijgehouden = false;
    mutable ClsIdStartposities m_eersteIdStarts;   // first position per first id (Id1)

    template <class Ids, class Doe>
    void voorStartplaats(Ids&& ids, Doe&& doe) const
    {
        LeesGrendel grendel(this->slot());
        if (this->slot().exclusiefBezet())
            return;
        const uint64_t stand = this->wijzigingsstand();
        ids([&](uint32_t id) {
            if (const uint32_t* plaats = m_eersteIdStarts.plaatsVan(id, stand))
                doe(plaats);
        });
    }

    // Where the records of the first id lie: the id's run through the start positions per
    // first id, once reads at one change count have paid for building them; else the
    // whole table. A whole-tree pass asks one run per object, and a bisection of a large
    // table costs a cache miss per step. The caller holds the lock.
    std::pair<typename ClsBlokrij<T>::const_iterator, typename ClsBlokrij<T>::const_iterator> runVanId(uint32_t id) const
    {
        const auto& records = this->recordsIntern();
        if (!this->slot().exclusiefBezet()) {
            const auto reeks = m_eersteIdStarts.reeks(id, this->wijzigingsstand(), records.size(),
                                                      [&records](size_t i) { return records[i].Id1; });
            if (reeks)
                return {records.begin() + static_cast<std::ptrdiff_t>(reeks->first),
                        records.begin() + static_cast<std::ptrdiff_t>(reeks->second)};
        }
        return {records.begin(), records.end()};
    }

    size_t eersteVanRun(uint32_t id, int32_t soort) const
    {
        return static_cast<size_t>(run(id, soort).first - this->recordsIntern().begin());
    }

    auto run(uint32_t id, int32_t soort) const
    {
        T sleutel;
        sleutel.Id1 = id;
        sleutel.Soort1 = soort;
        const auto [van, tot] = runVanId(id);
        if (van == this->recordsIntern().begin() && tot == this->recordsIntern().end()) {
            // The whole table: bisected by its blocks, not record by record through them.
            const auto [a, b] = this->recordsIntern().gelijkeReeks(sleutel, JoinEerstePaarVergelijk());
            return std::pair{van + std::ptrdiff_t(a), van + std::ptrdiff_t(b)};
        }
        return std::equal_range(van, tot, sleutel, JoinEerstePaarVergelijk());
    }

    // Inserts at the lower bound of the full key, before any record with an equal key.
    void voegInOnvergrendeld(const T& record)
    {
        auto& records = this->recordsIntern();
        const size_t positie = records.ondergrens(record, ClsJoinRecordVergelijk());
        records.insert(positie, record);
        this->noteerInvoeging(positie, record);
    }

    // Takes out the first record equal to the key (used only to undo an insertion).
    void verwijderOnvergrendeld(const T& sleutel)
    {
        auto& records = this->recordsIntern();
        const int32_t positie = this->eerstePositieOnvergrendeld(sleutel, ClsJoinRecordVergelijk());
        if (positie >= 0) {
            records.erase(records.begin() + positie);
            this->noteerVerwijdering(static_cast<size_t>(positie), 1);
        }
    }
};
