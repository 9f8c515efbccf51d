#pragma once
// A sorted index table: every record of a fixed-length type T in memory, in an array of
// blocks (ClsBlokrij) kept in the order of the comparator C, so that a change moves the
// records of its block only, and on disk a 20-byte zero header followed by the
// records' raw bytes in array order. A whole write is crash-safe: the complete new file
// beside the old one, flushed, renamed over it. In direct mode the changes since the last
// whole write go to the table's journal instead (ClsIndexjournaal), one flushed append per
// write; a save folds it in, and loading the file plays it back.
//
// Changes are all-or-nothing: when the write that follows a change fails, the change is
// taken back, so memory and file never disagree about what a caller was told.
//
// Lookups hand out copies; positions are 0-based, -1 for "not found". The table's lock
// guards the array: reads shared, changes exclusive.

#include "platform/ClsBestandsdiensten.h"
#include "store/ClsBestandbasis.h"
#include "store/ClsBlokrij.h"
#include "store/ClsIdStartposities.h"
#include "store/ClsSchrijvingslog.h"
#include "store/ClsIndexjournaal.h"
#include "store/ClsTabelFout.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <concepts>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

static_assert(std::endian::native == std::endian::little, "index files hold the records' little-endian memory image");

namespace NsIndexbestand {

constexpr uint32_t Headerlengte = 20;

// Whether a file of this size is a whole table of records of length L: the empty file, or
// the header followed by whole records.
bool isHeleVorm(uint64_t grootte, uint32_t recordlengte);

// Puts the side file "<name>old" of an interrupted write of the earlier format back when
// the table file is missing or not whole, else removes it. Raises ClsTabelFout when the
// side file can neither go nor be put back.
void herstelZijbestanden(const QString& bestandsnaam, const QString& alias, uint32_t recordlengte);

// Reads a table file's records from byte 20 on, piece after piece, each straight where it
// is kept; raises ClsTabelFout (logged at FOUT) when the file cannot be opened or reads short.
class Recordlezer {
public:
    Recordlezer(const QString& bestandsnaam, const QString& alias);
    ~Recordlezer();
    Recordlezer(const Recordlezer&) = delete;
    Recordlezer& operator=(const Recordlezer&) = delete;
    void lees(void* doel, uint64_t bytes);

private:
    QString m_alias;
    int m_handle = -1;
};

QString leesFoutMelding(const QString& alias);
QString schrijfFoutMelding(const QString& alias);
QString positieFoutMelding(const QString& alias);
QString reeksFoutMelding();

}

// The order a table sorts and inserts in: its comparator, unless the record names a finer
// one that refines it (the full order of person links).
template <typename T, typename C>
struct IndexSorteervolgorde {
    using Type = C;
};
template <typename T, typename C>
    requires requires { typename T::Sorteervolgorde; }
struct IndexSorteervolgorde<T, C> {
    using Type = typename T::Sorteervolgorde;
};

// A comparator whose order is by one id of the record alone, rising, names that id
// (C::sleutelId): all records with one id are equivalent, and the table finds their run
// through a start position per id.
template <typename T, typename C>
concept OrdeOpSleutelId = requires(const T& r) {
    { C::sleutelId(r) } -> std::same_as<uint32_t>;
};

// A record that names an id the table keeps a bound above (T::gevolgdId): the relation id
// of a link, so that a new relation id is found without a walk over the links.
template <typename T>
concept MetGevolgdId = requires(const T& r) {
    { T::gevolgdId(r) } -> std::same_as<uint32_t>;
};

template <typename T, typename C>
class ClsBestandMetIndexrecords : public ClsBestandbasis {
    static_assert(std::is_trivially_copyable_v<T>, "index records are copied as raw bytes");

public:
    using Record = T;
    using Vergelijk = C;
    using Sorteervolgorde = typename IndexSorteervolgorde<T, C>::Type;
    static constexpr uint32_t Recordlengte = sizeof(T);

    ClsBestandMetIndexrecords(const QString& alias, int32_t nummer, int32_t modus)
        : ClsBestandbasis(alias, nummer, modus)
    {
    }
    // Nothing is written: changes that memory mode has not saved are gone.
    ~ClsBestandMetIndexrecords() override { sluit(); }

    bool maakAan() override
    {
        return this->maakLeegTabelbestand(bestandsnaam(), AttribuutAlleenLezen);
    }

    uint32_t grootte() override { return static_cast<uint32_t>(this->bestandsgrootte()); }

    // Empties the array; the file is not touched (there is no stream between calls).
    void sluit() override
    {
        MutexGrendel grendel(slot());
        m_records.clear();
        m_hoogsteGevolgdId = 0;
        m_journaal.sluit();
        m_schrijvingen.vergeet();
    }

    // The file is written whole only; its changes since go to the journal. So the file has
    // not changed when it has the time it had when loaded and nothing wrote it since.
    bool stukkenSinds(const QDateTime& sinds, const QDateTime& nu,
                      std::vector<std::pair<uint64_t, uint64_t>>& stukken) const override
    {
        LeesGrendel grendel(slot());
        return m_schrijvingen.stukkenSinds(sinds, nu, stukken);
    }
    bool journaalStukkenSinds(const QDateTime& sinds, const QDateTime& nu,
                              std::vector<std::pair<uint64_t, uint64_t>>& stukken) const override
    {
        return m_journaal.stukkenSinds(sinds, nu, stukken);
    }

    bool bewaar() override { return schrijfBestand(true); }
    bool bewaarWijzigingen() override
    {
        if (modus() != 1)
            return bewaar();
        if (schrijfwachtHoudtTegen())
            return false;
        MutexGrendel grendel(slot());
        // Asked before anything under this hold, as in schrijfBestand.
        if (gelijkAanBestand() && !m_journaal.heeftBestand()) {
            noteerGelijkAanBestand();
            return true;
        }
        // Every change is in the file and its journal already.
        if (m_journaal.neemtOp() && !m_journaal.heeftWachtende())
            return true;
        return schrijfBestand(false);
    }

    void zetModus(int32_t modus) override { zetModusWaarde(modus); }

    void open(const QString& naam) override
    {
        MutexGrendel grendel(slot());
        ClsBestandbasis::open(naam);
        NsIndexbestand::herstelZijbestanden(naam, alias(), Recordlengte);
        // A save of ours cut short leaves only its temporary beside a whole table file.
        verwijderTijdelijkeBestanden();
        m_journaal.open(naam, alias());
        maakAan();
        if (!isAanwezig(naam))
            ClsTabelFout::gooi(Vertaal(QStringLiteral("Bestand")) + u' ' + naam + u' '
                                   + Vertaal(QStringLiteral("is niet aanwezig")),
                               ENOENT);
        ZetBestandAttribuut(naam, AttribuutAlleenLezen);
        ClsLog::Instantie().Debug(naam + QStringLiteral(" alias '") + alias() + QStringLiteral("': initialized"));
    }

    // Appends a copy of each record and sorts the whole array; then writes without force.
    // The batch is sorted and merged in, so records already present keep their order.
    virtual bool voegRecordsToe(std::span<const T> records)
    {
        if (schrijfwachtHoudtTegen())
            return false;
        MutexGrendel grendel(slot());
        std::vector<T> nieuw(records.begin(), records.end());
        std::stable_sort(nieuw.begin(), nieuw.end(), Sorteervolgorde());
        return voegGeordendToe(nieuw);
    }
    // The same for records that stand in the table's order already (as the stable sort by
    // Sorteervolgorde leaves them): they are taken over, not copied and sorted again.
    bool voegGeordendeRecordsToe(std::vector<T> nieuw)
    {
        if (schrijfwachtHoudtTegen())
            return false;
        MutexGrendel grendel(slot());
        return voegGeordendToe(nieuw);
    }

private:
    // Under the write lock; nieuw in Sorteervolgorde.
    bool voegGeordendToe(std::vector<T>& nieuw)
    {
        volg(nieuw);
        noteerSamenvoeging(nieuw);
        if (nieuw.size() * 64 > m_records.size()) {
            // Many against the table: one merge of the whole array (into an empty table, the
            // records as they are).
            std::vector<T> vorige = m_records.naarVector();
            std::vector<T> samen;
            if (vorige.empty()) {
                samen = std::move(nieuw);
            } else {
                samen.reserve(vorige.size() + nieuw.size());
                std::merge(vorige.begin(), vorige.end(), nieuw.begin(), nieuw.end(), std::back_inserter(samen),
                           Sorteervolgorde());
            }
            m_records.assign(std::move(samen));
            return schrijfOfHerstel([&] { m_records.assign(std::move(vorige)); });
        }
        // A few: each behind the records not greater, those of the batch before it included.
        std::vector<size_t> posities;
        posities.reserve(nieuw.size());
        for (const T& r : nieuw) {
            const size_t plek = m_records.bovengrens(r, Sorteervolgorde());
            m_records.insert(plek, r);
            posities.push_back(plek);
        }
        return schrijfOfHerstel([&] {
            // Each later one stands behind the earlier: taken out from the back, the earlier
            // ones keep their places.
            for (size_t i = posities.size(); i-- > 0;)
                m_records.erase(posities[i], posities[i] + 1);
        });
    }

public:
    // Loads the file into the array: the header is skipped, then every whole record is
    // read in one block; then the journal beside it is played back. True, or ClsTabelFout.
    bool leesBestand()
    {
        MutexGrendel grendel(slot());
        // Its size and its journal are asked before the records are read: all behind the guard.
        bewaakBestand();
        m_schrijvingen.vergeet();
        const bool zoalsBestand = leesTabelbestand();
        const bool journaal = m_journaal.heeftBestand();
        speelJournaalAf();
        m_schrijvingen.geladen(Bestandsdiensten().gewijzigd(bestandsnaam()));
        if (zoalsBestand && !journaal)
            noteerGelijkAanBestand();
        return true;
    }

    // What the last read found of its file that does not take it whole (the last record cut
    // short, the records out of order, or what its data table's store took out); the table
    // holds what it read, and the save writes the file so.
    QString herstelBijLezen() const override
    {
        LeesGrendel grendel(slot());
        return m_herstel;
    }
    bool herstelWacht() const override
    {
        LeesGrendel grendel(slot());
        return m_herstelWacht;
    }
    // The store of a data table took records out at the open that no longer name a record
    // (held in memory, said by the data table): the save writes the file without them.
    void zetHerstelWacht()
    {
        MutexGrendel grendel(slot());
        m_herstelWacht = true;
    }

    Journaalstand journaalstand() const override
    {
        LeesGrendel grendel(slot());
        return {m_journaal.schade(), m_journaal.weggelaten(), m_journaal.hoogsteOpdracht(), m_journaal.vanAnderBestand(),
                m_journaal.heelTot()};
    }

    // Writes the journal into the file (a whole write, the journal removed), when there is
    // one. True when none is left; false under the write guard; a failed write raises.
    bool voegJournaalIn() override
    {
        MutexGrendel grendel(slot());
        if (!m_journaal.heeftBestand() && !m_herstelWacht) {
            blijftGelijkAanBestand();
            return true;
        }
        return schrijfBestand(true);
    }

    // Writes the whole file when forced or in direct mode. False under the write guard;
    // true without writing while index saving is suspended, or in memory mode unforced.
    // A failed write leaves the previous file whole and raises ClsTabelFout.
    bool schrijfBestand(bool forceer)
    {
        if (schrijfwachtHoudtTegen())
            return false;
        MutexGrendel grendel(slot());
        // Nothing changed since the file was read or written whole: it holds the table.
        // Asked before anything under this hold, so only an outer hold can hide a change.
        if (forceer && zalSchrijven(true) && gelijkAanBestand() && !m_journaal.heeftBestand() && !m_herstelWacht) {
            noteerGelijkAanBestand();
            return true;
        }
        schrijfIntern(forceer);
        return true;
    }

    // The clean-up: every record replaced by the given ones, sorted here, and the whole file
    // written (also in memory mode); the earlier array is given back. A failed write raises
    // ClsTabelFout with array and file as before. The caller folds the journal in first.
    std::vector<T> vervangAlles(std::vector<T> nieuw)
    {
        if (schrijfwachtHoudtTegen() || Nskestrum::NietBewaren.load())
            ClsTabelFout::gooi(NsIndexbestand::schrijfFoutMelding(alias()), ClsTabelFout::GeenBestandsfout);
        MutexGrendel grendel(slot());
        // A clean-up mostly hands the records over in their order already.
        if (!std::is_sorted(nieuw.begin(), nieuw.end(), Sorteervolgorde()))
            std::stable_sort(nieuw.begin(), nieuw.end(), Sorteervolgorde());
        volg(nieuw);
        std::vector<T> vorige = m_records.naarVector();
        m_records.assign(std::move(nieuw));
        m_schrijvingen.vergeet();
        NsIndexjournaal::ClsVingerafdruk afdruk;
        try {
            bewaarBestandsbeeld(afdruk);
        } catch (const ClsTabelFout&) {
            m_records.assign(std::move(vorige));
            m_journaal.nietInStap();
            throw;
        }
        m_journaal.naSchrijven(bestandslengte(), afdruk.waarde());
        m_herstelWacht = false;
        noteerGelijkAanBestand();
        noteerHeelGeschreven();
        zetDirty(true);
        return vorige;
    }
    uint32_t aantal() const
    {
        LeesGrendel grendel(slot());
        return static_cast<uint32_t>(m_records.size());
    }

    // For records with T::gevolgdId: at least the highest such id of every record held
    // since the file was read. A removal never lowers it, so that no record held names an
    // id above it; 0 for an empty table.
    uint32_t hoogsteGevolgdId() const
        requires MetGevolgdId<T>
    {
        LeesGrendel grendel(slot());
        return m_hoogsteGevolgdId;
    }

    // A copy of the record at a position; a position not below the count (a negative one
    // included) is logged and raised.
    T record(int32_t positie) const
    {
        LeesGrendel grendel(slot());
        if (static_cast<uint32_t>(positie) >= m_records.size())
            ClsTabelFout::gooi(NsIndexbestand::positieFoutMelding(alias()), ClsTabelFout::GeenBestandsfout);
        return m_records[static_cast<size_t>(positie)];
    }
    // The same access; the join tables know it by this name.
    T recordOpPositie(int32_t positie) const { return record(positie); }

    // Replaces the record at a position by a changed copy (fields outside the order: the
    // certainty or order value of a link); the caller writes the file. Refused (false, with
    // a FOUT line) when the copy would not stand in order there.
    bool zetRecord(int32_t positie, const T& nieuw)
    {
        if (schrijfwachtHoudtTegen())
            return false;
        MutexGrendel grendel(slot());
        if (static_cast<uint32_t>(positie) >= m_records.size())
            ClsTabelFout::gooi(NsIndexbestand::positieFoutMelding(alias()), ClsTabelFout::GeenBestandsfout);
        const auto p = static_cast<size_t>(positie);
        const Sorteervolgorde kleiner;
        if ((p > 0 && kleiner(nieuw, m_records[p - 1])) || (p + 1 < m_records.size() && kleiner(m_records[p + 1], nieuw))) {
            ClsLog::Instantie().Fout(alias() + QStringLiteral(": gewijzigd record past niet op positie ")
                                     + QString::number(positie));
            return false;
        }
        m_records[p] = nieuw;
        volg(std::span<const T>(&nieuw, 1));
        noteerVervanging(positie, nieuw);
        return true;
    }

    // A copy of the whole array, in order.
    std::vector<T> records() const
    {
        LeesGrendel grendel(slot());
        return m_records.naarVector();
    }

    // The first position whose record equals the key under the given order, or -1; the
    // array must be sorted by an order that this one agrees with.
    template <typename V>
    int32_t eerstePositie(const T& sleutel, V vergelijk) const
    {
        LeesGrendel grendel(slot());
        return eerstePositieOnvergrendeld(sleutel, vergelijk);
    }
    int32_t zoek(const T& sleutel) const
    {
        LeesGrendel grendel(slot());
        if (const auto reeks = sleutelreeks(sleutel))
            return reeks->first == reeks->second ? -1 : static_cast<int32_t>(reeks->first);
        return eerstePositieOnvergrendeld(sleutel, C());
    }
    bool bevat(const T& sleutel) const { return zoek(sleutel) != -1; }
    // The first record equal to the given one in the sort order (for person links: in all
    // the fields of the full order), or -1.
    int32_t zoekExact(const T& record) const { return eerstePositie(record, Sorteervolgorde()); }

    // Copies of the run of records equal to the key under the given order, in table order.
    template <typename V>
    std::vector<T> recordsGelijkAan(const T& sleutel, V vergelijk) const
    {
        LeesGrendel grendel(slot());
        return kopieVan(m_records.gelijkeReeks(sleutel, vergelijk));
    }
    // The same appended to room of the caller's (a QVarLengthArray): a short run in room on
    // the stack costs no allocation. Under the table's own order the run is found through
    // the start positions, where the table has them.
    template <typename V, typename Uit>
    void kopieerRecordsGelijkAan(const T& sleutel, V vergelijk, Uit& uit) const
    {
        LeesGrendel grendel(slot());
        if constexpr (std::is_same_v<V, C> && OrdeOpSleutelId<T, C>) {
            std::optional<ClsIdStartposities::Reeks> reeks = geradenEnkeleReeks(C::sleutelId(sleutel));
            if (!reeks)
                reeks = sleutelreeks(sleutel);
            if (reeks) {
                m_records.voorStukken(reeks->first, reeks->second, [&uit](std::span<const T> stuk) {
                    uit.append(stuk.data(), static_cast<qsizetype>(stuk.size()));
                });
                return;
            }
        }
        const auto [van, tot] = m_records.gelijkeReeks(sleutel, vergelijk);
        m_records.voorStukken(van, tot, [&uit](std::span<const T> stuk) {
            uit.append(stuk.data(), static_cast<qsizetype>(stuk.size()));
        });
    }
    std::vector<T> recordsMetSleutelVan(const T& sleutel) const
    {
        LeesGrendel grendel(slot());
        if (const auto reeks = sleutelreeks(sleutel))
            return kopieVan({reeks->first, reeks->second});
        return kopieVan(m_records.gelijkeReeks(sleutel, C()));
    }
    // How many records equal the key under the table's comparator: the length of the run
    // of recordsMetSleutelVan, found as it is, without a copy.
    size_t aantalMetSleutelVan(const T& sleutel) const
    {
        LeesGrendel grendel(slot());
        if (const auto reeks = sleutelreeks(sleutel))
            return reeks->second - reeks->first;
        const auto [van, tot] = m_records.gelijkeReeks(sleutel, C());
        return tot - van;
    }
    // Calls doe(record) where it stands for each record equal to the key under the table's
    // comparator, in table order, under the shared lock: the run of recordsMetSleutelVan
    // without a copy. doe must not change this table nor take another table's lock.
    template <typename Doe>
    void voorElkMetSleutelVan(const T& sleutel, Doe&& doe) const
    {
        LeesGrendel grendel(slot());
        const auto [van, tot] = [&] {
            if (const auto reeks = sleutelreeks(sleutel))
                return std::pair{reeks->first, reeks->second};
            return m_records.gelijkeReeks(sleutel, C());
        }();
        m_records.voorStukken(van, tot, [&doe](std::span<const T> stuk) {
            for (const T& r : stuk)
                doe(r);
        });
    }

    // Calls doe(stretch) for the records at positions [van, tot) (cut at the end), in table
    // order, where they stand, under the shared lock: a part of one walk without a copy, for
    // helpers that walk the parts side by side. doe must not change this table nor take
    // another table's lock.
    template <typename Doe>
    void voorStukkenTussen(size_t van, size_t tot, Doe&& doe) const
    {
        LeesGrendel grendel(slot());
        m_records.voorStukken(van, std::min(tot, m_records.size()), doe);
    }

    // Calls doe(records) once with the whole array in table order, under the shared lock:
    // one walk of a large table by position, over a copy in one piece. doe must not change
    // this table nor take another table's lock (helpers of its own may read the records).
    template <typename Doe>
    void metAlleRecords(Doe&& doe) const
    {
        LeesGrendel grendel(slot());
        const std::vector<T> alle = m_records.naarVector();
        doe(std::span<const T>(alle.data(), alle.size()));
    }

    // Reads asked of memory ahead of the runs of these ids (ids(doe) calls doe(id) for each),
    // for a table whose order is by the record's first id and whose start positions are
    // built: vraagSleutelsVooruit the runs' start positions, then, after some other work,
    // vraagReeksenVooruit the first records of the runs. Nothing changes, no read is
    // counted; otherwise nothing happens.
    template <class Ids>
    void vraagSleutelsVooruit(Ids&& ids) const
    {
        voorStartplaatsen(ids, [](const uint32_t* plaats) { __builtin_prefetch(plaats); });
    }
    template <class Ids>
    void vraagReeksenVooruit(Ids&& ids) const
    {
        voorStartplaatsen(ids, [this](const uint32_t* plaats) {
            if (*plaats >= m_records.size())
                return;
            // A person's run is a few records: two lines hold most of them.
            const char* begin = reinterpret_cast<const char*>(&m_records[*plaats]);
            __builtin_prefetch(begin);
            __builtin_prefetch(begin + 64);
        });
    }

    // As vraagReeksenVooruit, every cache line of each run (up to a bound): a run longer
    // than a few records (a parent's, with its partners and children) misses past two.
    template <class Ids>
    void vraagHeleReeksenVooruit(Ids&& ids) const
    {
        constexpr size_t MeesteLijnen = 12;
        voorStartplaatsen(ids, [this](const uint32_t* plaats) {
            // The next id's start stands beside it: the run's end costs no other miss.
            const size_t begin = plaats[0];
            const size_t eind = std::min<size_t>({plaats[1], m_records.size(), begin + MeesteLijnen * 64 / sizeof(T)});
            if (begin >= eind)
                return;
            size_t n = 0;
            m_records.voorStukken(begin, eind, [&n](std::span<const T> stuk) {
                const uintptr_t van = reinterpret_cast<uintptr_t>(stuk.data()) & ~uintptr_t(63);
                const uintptr_t tot = reinterpret_cast<uintptr_t>(stuk.data() + stuk.size());
                for (uintptr_t lijn = van; lijn < tot && n < MeesteLijnen; lijn += 64, ++n)
                    __builtin_prefetch(reinterpret_cast<const void*>(lijn));
            });
        });
    }

    // For checks: whether the start positions per id are built for the table as it is.
    bool heeftSleutelstarts() const
    {
        LeesGrendel grendel(slot());
        return m_sleutelstarts.klaarVoor(wijzigingsstand());
    }

    // The value-add index: the first item of the key's match (its person and match kind),
    // whatever its list, or -1; and copies of all items of that match.
    int32_t eerstePositieVanMatch(const T& sleutel) const
        requires requires { typename T::Matchvolgorde; }
    {
        return eerstePositie(sleutel, typename T::Matchvolgorde());
    }
    std::vector<T> recordsVanMatch(const T& sleutel) const
        requires requires { typename T::Matchvolgorde; }
    {
        return recordsGelijkAan(sleutel, typename T::Matchvolgorde());
    }

    // Removes the records from van up to, not including, tot; van equal to tot removes the
    // one record there. With schrijf the file is written (without force) after.
    bool verwijderReeks(int32_t van, int32_t tot, bool schrijf)
    {
        if (schrijfwachtHoudtTegen())
            return false;
        MutexGrendel grendel(slot());
        const auto aantalRecords = static_cast<uint32_t>(m_records.size());
        // A range that names no record (an empty one, or one that runs backwards) is
        // refused like one outside the array.
        const bool goed = van >= 0 && static_cast<uint32_t>(tot) <= aantalRecords
            && (van == tot ? static_cast<uint32_t>(van) < aantalRecords : van < tot);
        if (!goed) {
            ClsLog::Instantie().Fout(NsIndexbestand::reeksFoutMelding());
            return false;
        }
        const auto begin = static_cast<size_t>(van);
        const auto eind = static_cast<size_t>(van == tot ? van + 1 : tot);
        std::vector<T> weg;
        if (schrijf && zalSchrijven(false))
            weg = kopieVan({begin, eind});
        const auto weggenomen = static_cast<uint32_t>(eind - begin);
        m_records.erase(begin, eind);
        m_journaal.noteerVerwijdering(static_cast<uint32_t>(van), weggenomen);
        if (!schrijf)
            return true;
        return schrijfOfHerstel([&] { m_records.insert(begin, weg.data(), weg.size()); });
    }

    // Removes, for each given record, one record equal to it in the sort order (given k
    // times, up to k of them); given ones that are not there are passed over. Each block is
    // closed up once: removing many records costs what is removed. With schrijf the file is
    // written (without force) after; a failed write puts them back and raises. The records
    // removed, in table order.
    std::vector<T> verwijderRecords(std::span<const T> weg, bool schrijf)
    {
        if (schrijfwachtHoudtTegen() || weg.empty())
            return {};
        MutexGrendel grendel(slot());
        const Sorteervolgorde kleiner;
        std::vector<T> gezocht(weg.begin(), weg.end());
        std::sort(gezocht.begin(), gezocht.end(), kleiner);
        std::vector<size_t> posities;
        posities.reserve(gezocht.size());
        for (size_t i = 0; i < gezocht.size();) {
            size_t j = i + 1;
            while (j < gezocht.size() && !kleiner(gezocht[i], gezocht[j]))
                ++j;
            const auto [van, tot] = m_records.gelijkeReeks(gezocht[i], kleiner);
            const size_t n = std::min(j - i, tot - van);
            for (size_t k = 0; k < n; ++k)
                posities.push_back(van + k);
            i = j;
        }
        if (posities.empty())
            return {};
        std::vector<T> weggenomen;
        weggenomen.reserve(posities.size());
        for (const size_t p : posities)
            weggenomen.push_back(m_records[p]);
        // Told front to back as runs: each run's position counts the runs before it as gone.
        for (size_t i = 0; i < posities.size();) {
            size_t eind = i + 1;
            while (eind < posities.size() && posities[eind] == posities[eind - 1] + 1)
                ++eind;
            noteerVerwijdering(posities[i] - i, eind - i);
            i = eind;
        }
        m_records.eraseMany(posities);
        if (!schrijf)
            return weggenomen;
        schrijfOfHerstel([&] {
            // Front to back, each into the place it had: the ones before it stand as they stood.
            for (size_t i = 0; i < posities.size(); ++i)
                m_records.insert(posities[i], weggenomen[i]);
        });
        return weggenomen;
    }

    bool verwijderOpPositie(int32_t positie, bool schrijf)
    {
        if (schrijfwachtHoudtTegen())
            return false;
        MutexGrendel grendel(slot());
        if (static_cast<uint32_t>(positie) >= m_records.size())
            return false;
        return verwijderReeks(positie, positie, schrijf);
    }

    // Removes the first record equal to the key under the table's comparator.
    bool verwijderRecord(const T& sleutel, bool schrijf)
    {
        if (schrijfwachtHoudtTegen())
            return false;
        MutexGrendel grendel(slot());
        const int32_t positie = eerstePositieOnvergrendeld(sleutel, C());
        if (positie < 0)
            return false;
        return verwijderReeks(positie, positie, schrijf);
    }

    // Inserts a copy at the lower bound of its key in the sort order (before records with
    // an equal key) and writes without force. The position, or -1 when refused or when the
    // write did not succeed; the copy is then taken out again. Without schrijf (an open's
    // mend, held for the save) nothing is written.
    int32_t voegRecordToe(const T& record, bool schrijf = true)
    {
        if (schrijfwachtHoudtTegen())
            return -1;
        MutexGrendel grendel(slot());
        if (m_records.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
            ClsLog::Instantie().Fout(alias() + QStringLiteral(": te veel records"));
            return -1;
        }
        const size_t plek = m_records.ondergrens(record, Sorteervolgorde());
        m_records.insert(plek, record);
        volg(std::span<const T>(&record, 1));
        noteerInvoeging(plek, record);
        if (schrijf)
            schrijfOfHerstel([&] { m_records.erase(plek, plek + 1); });
        return static_cast<int32_t>(plek);
    }

    // Replaces records by changed copies that may belong elsewhere in the order, in the
    // order given, and writes once (without force): each record equal to the first of a
    // pair in the sort order becomes the second, which lands where voegRecordToe would put
    // it. The records between its old and new place move up by one, which costs the two
    // blocks, however far apart the runs. Refused (false,
    // nothing changed) under the write guard, or when the first of a pair is not there or
    // the second is there already at its turn; a failed write raises with all undone.
    bool verplaatsRecords(std::span<const std::pair<T, T>> paren)
    {
        if (schrijfwachtHoudtTegen())
            return false;
        MutexGrendel grendel(slot());
        const Sorteervolgorde kleiner;
        // Where each moved record stands now and stood before, to undo in reverse.
        std::vector<std::pair<size_t, size_t>> gedaan;
        gedaan.reserve(paren.size());
        // Out of its block and into the other: the records between move up by one, at the
        // cost of the two blocks.
        const auto zet = [&](size_t van, size_t naar, const T& record) {
            if (naar == van) {
                m_records[naar] = record;
                return;
            }
            m_records.erase(van, van + 1);
            m_records.insert(naar, record);
        };
        std::vector<T> oude;
        oude.reserve(paren.size());
        for (const auto& [oud, nieuw] : paren) {
            const int32_t van = eerstePositieOnvergrendeld(oud, Sorteervolgorde());
            const size_t plek = m_records.ondergrens(nieuw, kleiner);
            if (van < 0 || (plek != m_records.size() && !kleiner(nieuw, m_records[plek]))) {
                // Nothing was told to the journal yet: the array alone is put back.
                for (size_t i = gedaan.size(); i-- > 0;)
                    zet(gedaan[i].first, gedaan[i].second, oude[i]);
                return false;
            }
            const auto a = static_cast<size_t>(van);
            const size_t invoeg = plek;
            // The new place once the record has left the old one.
            const size_t naar = invoeg > a ? invoeg - 1 : invoeg;
            oude.push_back(m_records[a]);
            zet(a, naar, nieuw);
            volg(std::span<const T>(&nieuw, 1));
            gedaan.emplace_back(naar, a);
        }
        // Told as the insertion before the removal: a journal cut between the two holds
        // the record twice rather than not at all. Each move's positions are those of the
        // array as the moves before it left it.
        for (size_t i = 0; i < gedaan.size(); ++i) {
            const auto [naar, van] = gedaan[i];
            noteerInvoeging(naar < van ? naar : naar + 1, paren[i].second);
            noteerVerwijdering(naar < van ? van + 1 : van, 1);
        }
        return schrijfOfHerstel([&] {
            for (size_t i = gedaan.size(); i-- > 0;)
                zet(gedaan[i].first, gedaan[i].second, oude[i]);
        });
    }

protected:
    // Whether a write of the file would really happen now.
    bool zalSchrijven(bool forceer) const
    {
        if (Nskestrum::NietBewaren.load())
            return false;
        return forceer || modus() != 0;
    }

    template <typename V>
    int32_t eerstePositieOnvergrendeld(const T& sleutel, V vergelijk) const
    {
        const size_t plek = m_records.ondergrens(sleutel, vergelijk);
        if (plek == m_records.size() || vergelijk(sleutel, m_records[plek]))
            return -1;
        return static_cast<int32_t>(plek);
    }

    // The write of schrijfBestand, for a caller that holds the lock and has passed the
    // write guard.
    void schrijfIntern(bool forceer)
    {
        if (!zalSchrijven(forceer))
            return;
        vergeetNieuwOpPlaats();
        if (!forceer && schrijfJournaal())
            return;
        ClsLog::Instantie().Debug(alias() + QStringLiteral(": write"));
        m_schrijvingen.vergeet();
        NsIndexjournaal::ClsVingerafdruk afdruk;
        try {
            bewaarBestandsbeeld(afdruk);
        } catch (const ClsTabelFout& fout) {
            zetDirty(true);
            // Only the folder flush failed: the new file is in place, so memory and file
            // agree and the change stands; the write is a failure all the same.
            if (nieuwOpPlaats()) {
                m_journaal.naSchrijven(bestandslengte(), afdruk.waarde());
                ClsTabelFout::gooi(NsIndexbestand::schrijfFoutMelding(alias())
                                       + QStringLiteral(" (de nieuwe inhoud staat wel op schijf)"),
                                   fout.fout());
            }
            m_journaal.nietInStap();
            // The previous file is still whole; the table stays marked changed.
            ClsTabelFout::gooi(NsIndexbestand::schrijfFoutMelding(alias()), fout.fout());
        }
        m_journaal.naSchrijven(bestandslengte(), afdruk.waarde());
        m_herstelWacht = false;
        noteerGelijkAanBestand();
        noteerHeelGeschreven();
        zetDirty(true);
    }

    // The file was written whole: from the time it stands at once in place, a save that finds
    // it at that time finds it unchanged (its journal's appends mark it changed for the pack,
    // and without this every later save would compare the whole table). Under a reeks the
    // time is known only once the reeks has put it in place.
    void noteerHeelGeschreven()
    {
        ClsBewaarreeks* reeks = ClsBewaarreeks::actief();
        if (!reeks) {
            m_schrijvingen.geladen(Bestandsdiensten().gewijzigd(bestandsnaam()));
            return;
        }
        reeks->naInPlaats([this] {
            MutexGrendel grendel(slot());
            // The records do not change under this hold.
            blijftGelijkAanBestand();
            m_schrijvingen.geladen(Bestandsdiensten().gewijzigd(bestandsnaam()));
            return true;
        });
    }

    // Writes without force after a change; when that write fails, herstel takes the change
    // back before the failure (logged where it was raised) goes on. True otherwise.
    template <typename Herstel>
    bool schrijfOfHerstel(Herstel herstel)
    {
        try {
            schrijfIntern(false);
        } catch (const ClsTabelFout&) {
            // A change whose new file is in place is not taken back: the file holds it.
            if (!nieuwOpPlaats())
                herstel();
            throw;
        }
        return true;
    }

    // What a change did to the array, for the journal; the caller holds the lock. A change
    // that is not told makes the next write a whole one (journaalNietInStap).
    void noteerInvoeging(size_t positie, const T& record)
    {
        if (!m_journaal.neemtOp())
            return;
        const T r = zonderOpvulling(record);
        m_journaal.noteerInvoeging(static_cast<uint32_t>(positie), &r, 1);
    }
    void noteerVerwijdering(size_t positie, size_t aantal)
    {
        m_journaal.noteerVerwijdering(static_cast<uint32_t>(positie), static_cast<uint32_t>(aantal));
    }
    void noteerVervanging(int32_t positie, const T& record)
    {
        if (!m_journaal.neemtOp())
            return;
        const T r = zonderOpvulling(record);
        m_journaal.noteerVervanging(static_cast<uint32_t>(positie), &r);
    }
    void journaalNietInStap() { m_journaal.nietInStap(); }

    // A line of what the read found damaged, held for the save (herstelBijLezen).
    void voegHerstelToe(const QString& regel)
    {
        voegSchadeToe(m_herstel, regel);
        m_herstelWacht = true;
    }

    // The array itself, for the operations of derived tables; they hold the lock.
    ClsBlokrij<T>& recordsIntern() { return m_records; }
    const ClsBlokrij<T>& recordsIntern() const { return m_records; }
    // Copies of the records at the positions [van, tot).
    std::vector<T> kopieVan(std::pair<size_t, size_t> reeks) const
    {
        std::vector<T> uit;
        uit.reserve(reeks.second - reeks.first);
        m_records.voorStukken(reeks.first, reeks.second,
                              [&uit](std::span<const T> stuk) { uit.insert(uit.end(), stuk.begin(), stuk.end()); });
        return uit;
    }

private:
    // The positions [from, to) of the run equal to the key under C, from the start positions
    // per id when the order allows them and they are worth having; nullopt when the caller
    // should search. The caller holds the lock shared. Inside a change (the exclusive
    // holder reading its own table) the array may be between two states of one hold, so
    // that read searches.
    // Calls doe(plaats) with where each id's start position is kept (ids(doe) names the
    // ids), under the shared lock, when the positions are built for the table as it is and
    // no thread is changing it; otherwise nothing happens.
    template <class Ids, class Doe>
    void voorStartplaatsen(Ids&& ids, Doe&& doe) const
    {
        if constexpr (OrdeOpSleutelId<T, C>) {
            LeesGrendel grendel(slot());
            if (slot().exclusiefBezet())
                return;
            const uint64_t stand = wijzigingsstand();
            ids([&](uint32_t id) {
                if (const uint32_t* plaats = m_sleutelstarts.plaatsVan(id, stand))
                    doe(plaats);
            });
        } else {
            (void)ids;
            (void)doe;
        }
    }

    // Ids handed out one after the other, at any step, stand about evenly from the first to
    // the last: the place that spread gives is tried before the start positions and a search.
    // The run there when it holds the id alone; nullopt otherwise.
    std::optional<ClsIdStartposities::Reeks> geradenEnkeleReeks(uint32_t id) const
    {
        const size_t n = m_records.size();
        if (n == 0)
            return std::nullopt;
        const uint32_t eerste = C::sleutelId(m_records.front());
        const uint32_t laatste = C::sleutelId(m_records.back());
        if (id < eerste || id > laatste)
            return std::nullopt;
        const size_t gok = laatste == eerste ? 0 : size_t(uint64_t(id - eerste) * (n - 1) / (laatste - eerste));
        if (C::sleutelId(m_records[gok]) != id || (gok > 0 && C::sleutelId(m_records[gok - 1]) == id)
            || (gok + 1 < n && C::sleutelId(m_records[gok + 1]) == id))
            return std::nullopt;
        return ClsIdStartposities::Reeks{gok, gok + 1};
    }

    std::optional<ClsIdStartposities::Reeks> sleutelreeks(const T& sleutel) const
    {
        if constexpr (OrdeOpSleutelId<T, C>) {
            if (slot().exclusiefBezet())
                return std::nullopt;
            return m_sleutelstarts.reeks(C::sleutelId(sleutel), wijzigingsstand(), m_records.size(),
                                         [this](size_t i) { return C::sleutelId(m_records[i]); });
        } else {
            (void)sleutel;
            return std::nullopt;
        }
    }

    // The load of the table file alone: the array, and what the journal must know of the
    // file to tell whether it belongs to it.
    // True when the records in memory are the file's as they stand in it: a whole write
    // would write the same bytes.
    bool leesTabelbestand()
    {
        m_records.clear();
        m_hoogsteGevolgdId = 0;
        m_herstel.clear();
        m_herstelWacht = false;
        const QString naam = bestandsnaam();
        // A size that cannot be read is no empty table: it raises with its cause.
        const uint64_t lengte = grootteVan(naam);
        m_journaal.zetBasis(lengte, nullptr, 0);
        // An empty file reads as the empty table that a whole write would give.
        if (lengte == 0)
            return true;
        const bool heel = NsIndexbestand::isHeleVorm(lengte, Recordlengte);
        if (!heel) {
            ClsLog::Instantie().Corrupt(alias() + QStringLiteral(": lengte van ") + naam + QStringLiteral(" (")
                                        + QString::number(lengte) + QStringLiteral(") is geen geheel aantal records van ")
                                        + QString::number(Recordlengte) + QStringLiteral(" bytes"));
            // The record cut short is left out and said; the save writes the file without it.
            const uint64_t rest = lengte < NsIndexbestand::Headerlengte ? lengte
                                                                         : (lengte - NsIndexbestand::Headerlengte) % Recordlengte;
            voegHerstelToe(lengte < NsIndexbestand::Headerlengte
                               ? QStringLiteral("de kop van het bestand is onvolledig (") + QString::number(rest)
                                     + QStringLiteral(" bytes); de tabel is leeg gelezen")
                               : QStringLiteral("het laatste record is onvolledig (") + QString::number(rest)
                                     + QStringLiteral(" van de ") + QString::number(Recordlengte)
                                     + QStringLiteral(" bytes) en is weggelaten"));
        }
        if (lengte < NsIndexbestand::Headerlengte)
            return false;
        const uint64_t n = (lengte - NsIndexbestand::Headerlengte) / Recordlengte;
        if (n == 0)
            return heel;
        if (n > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            ClsTabelFout::gooiCorrupt(NsIndexbestand::leesFoutMelding(alias()));
        // Straight into the blocks, without a copy of the whole file beside them.
        {
            NsIndexbestand::Recordlezer lezer(naam, alias());
            NsIndexjournaal::ClsVingerafdruk vingerafdruk;
            m_records.vulUit(static_cast<size_t>(n), [&](T* doel, size_t aantal) {
                lezer.lees(doel, uint64_t(aantal) * Recordlengte);
                vingerafdruk.voegToe(doel, uint64_t(aantal) * Recordlengte);
                volg(std::span<const T>(doel, aantal));
            });
            m_journaal.zetBasis(lengte, vingerafdruk.waarde());
        }
        // The searches rely on the order; a file out of it (damaged, or written in a
        // coarser order by an older program) is put in order, equal records kept as they
        // stood.
        if (!opVolgorde(Sorteervolgorde())) {
            // Out of even the coarser order no program writes: damage, said, and the save
            // writes the table in order.
            if (!opVolgorde(C())) {
                ClsLog::Instantie().Corrupt(alias() + QStringLiteral(": records van ") + naam
                                            + QStringLiteral(" niet op volgorde; opnieuw gesorteerd"));
                voegHerstelToe(QStringLiteral("de records stonden niet op volgorde en zijn opnieuw gesorteerd"));
            }
            std::vector<T> gelezen = m_records.neemAlles();
            std::stable_sort(gelezen.begin(), gelezen.end(), Sorteervolgorde());
            m_records.assign(std::move(gelezen));
            return false;
        }
        return heel;
    }

    // The write after a change in direct mode, when the journal takes it: true when it is
    // on disk. A failed append raises ClsTabelFout.
    bool schrijfJournaal()
    {
        if (!m_journaal.schrijfWachtende())
            return false;
        zetDirty(true);
        return true;
    }

    // A sorted batch, before it is merged in: each record lands behind the records already
    // there that are not greater, and behind the batch records before it. Told as
    // insertions in the order of the batch, runs taken together.
    void noteerSamenvoeging(const std::vector<T>& batch)
    {
        if (!m_journaal.neemtOp() || batch.empty())
            return;
        if (!m_journaal.kanOpnemen(uint64_t(batch.size()) * Recordlengte)) {
            m_journaal.nietInStap();
            return;
        }
        std::vector<T> run;
        size_t runBegin = 0;
        for (size_t k = 0; k < batch.size(); ++k) {
            const T& r = batch[k];
            const size_t plek = m_records.bovengrens(r, Sorteervolgorde()) + k;
            if (!run.empty() && plek != runBegin + run.size()) {
                m_journaal.noteerInvoeging(static_cast<uint32_t>(runBegin), run.data(), static_cast<uint32_t>(run.size()));
                run.clear();
            }
            if (run.empty())
                runBegin = plek;
            run.push_back(zonderOpvulling(r));
        }
        m_journaal.noteerInvoeging(static_cast<uint32_t>(runBegin), run.data(), static_cast<uint32_t>(run.size()));
    }

    // Raises the bound of hoogsteGevolgdId over records that come into the array; the
    // caller holds the lock exclusive. Records read from the file pass here while they are
    // still in the cache, so that the open walks nothing for it.
    void volg(std::span<const T> records)
    {
        if constexpr (MetGevolgdId<T>) {
            uint32_t hoogste = m_hoogsteGevolgdId;
            for (const T& r : records)
                hoogste = std::max(hoogste, T::gevolgdId(r));
            m_hoogsteGevolgdId = hoogste;
        } else {
            (void)records;
        }
    }

    static T zonderOpvulling(const T& record)
    {
        T r = record;
        if constexpr (requires(T& t) { t.wisOpvulling(); })
            r.wisOpvulling();
        return r;
    }

    // Whether the records stand in that order, block by block.
    template <class Kleiner>
    bool opVolgorde(Kleiner kleiner) const
    {
        bool op = true;
        const T* vorige = nullptr;
        m_records.voorStukken([&](std::span<const T> stuk) {
            if (op && ((vorige && kleiner(stuk.front(), *vorige)) || !std::is_sorted(stuk.begin(), stuk.end(), kleiner)))
                op = false;
            vorige = &stuk.back();
        });
        return op;
    }

    // Plays the journal beside the file back onto the array just read.
    void speelJournaalAf()
    {
        if (!m_journaal.heeftBestand()) {
            m_journaal.zonderJournaal();
            return;
        }
        // Onto the blocks themselves: a copy of a large table beside them would cost its size
        // at every open of an edited tree.
        class Records : public ClsIndexjournaal::Indexrecords {
        public:
            explicit Records(ClsBestandMetIndexrecords& tabel) : m_tabel(tabel) {}
            uint64_t aantal() const override { return m_tabel.m_records.size(); }
            void voegIn(uint64_t positie, const char* records, uint64_t aantal) override
            {
                const std::vector<T> nieuw = alsRecords(records, aantal);
                m_tabel.m_records.insert(size_t(positie), nieuw.data(), nieuw.size());
                m_tabel.volg(nieuw);
            }
            void verwijder(uint64_t positie, uint64_t aantal) override
            {
                m_tabel.m_records.erase(size_t(positie), size_t(positie + aantal));
            }
            void vervang(uint64_t positie, const char* records, uint64_t aantal) override
            {
                const std::vector<T> nieuw = alsRecords(records, aantal);
                for (size_t i = 0; i < nieuw.size(); ++i)
                    m_tabel.m_records[size_t(positie) + i] = nieuw[i];
                m_tabel.volg(nieuw);
            }

        private:
            static std::vector<T> alsRecords(const char* records, uint64_t aantal)
            {
                std::vector<T> uit(static_cast<size_t>(aantal));
                std::memcpy(static_cast<void*>(uit.data()), records, size_t(aantal) * Recordlengte);
                return uit;
            }
            ClsBestandMetIndexrecords& m_tabel;
        } records{*this};
        m_journaal.speelAf(records);
    }

    uint64_t bestandslengte() const { return NsIndexbestand::Headerlengte + uint64_t(m_records.size()) * Recordlengte; }

    // The whole file through the one crash-safe writer, a header of zeros and the records,
    // written as they lie in their blocks: an image of a large table whole beside them would
    // cost as much memory again. afdruk takes the fingerprint of the records as written.
    void bewaarBestandsbeeld(NsIndexjournaal::ClsVingerafdruk& afdruk)
    {
        bewaarVeiligInDelen([&](ClsVeiligBestand& bestand) {
            const char kop[NsIndexbestand::Headerlengte] = {};
            bool goed = bestand.schrijf(kop, sizeof kop);
            if constexpr (requires(T& t) { t.wisOpvulling(); }) {
                // Padding carries nothing; whatever a loaded file had there is not passed on.
                std::vector<T> deel;
                deel.reserve(std::min(m_records.size(), std::max<size_t>(1, Schrijfdeel / sizeof(T))));
                const auto schrijfDeel = [&] {
                    const std::span<const T> klaar(deel);
                    afdruk.voegToe(klaar.data(), klaar.size_bytes());
                    goed = goed && bestand.schrijf(klaar.data(), int64_t(klaar.size_bytes()));
                    deel.clear();
                };
                m_records.voorStukken([&](std::span<const T> stuk) {
                    for (const T& record : stuk) {
                        deel.push_back(record);
                        deel.back().wisOpvulling();
                        if (deel.size() == deel.capacity())
                            schrijfDeel();
                    }
                });
                if (!deel.empty())
                    schrijfDeel();
            } else {
                m_records.voorStukken([&](std::span<const T> stuk) {
                    afdruk.voegToe(stuk.data(), stuk.size_bytes());
                    goed = goed && bestand.schrijf(stuk.data(), int64_t(stuk.size_bytes()));
                });
            }
            return goed;
        }, AttribuutAlleenLezenArchief);
    }

    ClsBlokrij<T> m_records;
    uint32_t m_hoogsteGevolgdId = 0;   // see hoogsteGevolgdId
    // What the last read mended (herstelBijLezen), and whether the file still waits for it.
    QString m_herstel;
    bool m_herstelWacht = false;
    // Only the file's time when loaded: nothing is written in place.
    ClsSchrijvingslog m_schrijvingen;
    ClsIndexjournaal m_journaal{Recordlengte};
    mutable ClsIdStartposities m_sleutelstarts;
};
