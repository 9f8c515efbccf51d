#pragma once
// A data-record table and the key index beside it, kept in step: the index leads from a
// key to the record number (slot) of the record in the data table. The tables belong to
// the database; this holds references to them and does every change that touches both.
//
// The rules that keep them consistent, whatever fails:
// - An addition enters the index record first, naming the slot the append will fill (the
//   table's count), then appends. When the append is refused or fails, the index record is
//   taken out of memory at once, also when the index file cannot be rewritten then: left
//   in, it would name the slot that the next append fills with another record.
// - A deletion marks the slot deleted, then removes the index record. An index record that
//   still points at a deleted slot (its removal was refused or not written) harms nothing:
//   reads treat a slot that is not live as absent and an addition replaces such a record.
// - An index record that names a slot the table does not have (left by a session that
//   ended between the two writes) is removed before the first addition, and by
//   controleerVerwijzingen, which the database calls after loading.
//
// Additions, writes and deletions through this object are serialised by a lock of its
// own, so that the count an addition reads is still the count when it appends. Reads take
// none beyond the tables' own.
//
// Traits gives the record types, the key of a record, the index record for a record at a
// slot, whether a key is unique, and whether two records are equal.

#include "store/ClsBestandMetDatarecords.h"
#include "store/ClsBestandMetIndexrecords.h"
#include "store/ClsTabelFout.h"
#include "util/ClsLog.h"

#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <span>
#include <vector>

template <class Traits>
class ClsDatarecordsMetIndex {
public:
    using Record = typename Traits::Record;
    using Indexrecord = typename Traits::Indexrecord;
    using Vergelijk = typename Traits::Vergelijk;
    using Sleutel = typename Traits::Sleutel;
    using Datatabel = ClsBestandMetDatarecords<Record>;
    using Indextabel = ClsBestandMetIndexrecords<Indexrecord, Vergelijk>;

    ClsDatarecordsMetIndex(Datatabel& data, Indextabel& index) : m_data(data), m_index(index) {}
    ClsDatarecordsMetIndex(const ClsDatarecordsMetIndex&) = delete;
    ClsDatarecordsMetIndex& operator=(const ClsDatarecordsMetIndex&) = delete;

    Datatabel& data() { return m_data; }
    Indextabel& index() { return m_index; }
    const Datatabel& data() const { return m_data; }
    const Indextabel& index() const { return m_index; }

    // The check of an open or a read back, which writes nothing and marks nothing changed:
    // what it mends is held in memory, said by the data table (herstelBijLezen) and written
    // by the save's fold-in of both tables. It reads every slot of the data table once:
    // - index records that name a slot the table does not have are taken out; where the
    //   table's last slot was cut short, the record it held is named as left out;
    // - a slot whose status word is damaged is read as live when an index record of its own
    //   key names it (the deletion takes the index record out after it marks the slot), else
    //   as deleted; each is said;
    // - where a key is unique, a second live slot with a key the index leads to another live
    //   slot for is read as deleted, and an index record of it taken out; said; a live slot
    //   no index record names whose key the index lacks (its record cut from the index) gets
    //   its index record again; said;
    // - the highest id (Traits::gevolgdId) of what it could not take up is kept
    //   (hoogsteVerlorenId): of the slot cut short as far as its bytes were read, of slots
    //   with a damaged status word, of live slots no index record names, and of the index
    //   records taken out, so that a new id never meets a lost record's. The number of index
    //   records taken out.
    uint32_t controleerVerwijzingen()
    {
        std::lock_guard wijzig(m_wijzigSlot);
        return controleerBijOpenen();
    }

    // The highest id (Traits::gevolgdId) of what the last check could not take up; 0 for none.
    uint32_t hoogsteVerlorenId() const { return m_hoogsteVerloren.load(); }

    // Whether the index holds the key (its record may be deleted).
    bool bevat(Sleutel sleutel) const { return m_index.bevat(Traits::zoeksleutel(sleutel)); }

    // The live record with the key (the first, where a key can occur more than once), and
    // its index record when asked. False when there is none.
    bool lees(Sleutel sleutel, Record& record, Indexrecord* indexrecord = nullptr) const
    {
        // Read for every displayed partner's relation: the run (mostly one) is copied to
        // the stack, not to the heap.
        QVarLengthArray<Indexrecord, 4> run;
        m_index.kopieerRecordsGelijkAan(Traits::zoeksleutel(sleutel), Vergelijk(), run);
        for (const Indexrecord& ir : run) {
            Record gelezen;
            if (m_data.leesRecord(gelezen, Traits::recordnummer(ir)) == ClsDatarecordbestand::RecordLevend) {
                record = gelezen;
                if (indexrecord != nullptr)
                    *indexrecord = ir;
                return true;
            }
        }
        return false;
    }

    // The live records with the key, in index order.
    std::vector<Record> leesMetSleutel(Sleutel sleutel) const
    {
        return leesLevend(m_index.recordsGelijkAan(Traits::zoeksleutel(sleutel), Vergelijk()));
    }
    // Every live record, in index order.
    std::vector<Record> leesAlle() const { return leesLevend(m_index.records()); }

    // Adds the record in a new slot. Where a key is unique, a key that is present with a
    // live record changes nothing and counts as added. False when refused (write guard);
    // ClsTabelFout when a write failed, with both tables as before. The slot number of
    // the record is given back when asked.
    bool voegToe(const Record& record, bool markeerDirty, uint32_t* recordnummer = nullptr)
    {
        if (ClsBestandbasis::schrijfwachtHoudtTegen())
            return false;
        std::lock_guard wijzig(m_wijzigSlot);
        if (!m_gecontroleerd)
            controleerOnvergrendeld();
        const Sleutel sleutel = Traits::sleutel(record);
        if constexpr (Traits::Uniek) {
            const int32_t positie = m_index.zoek(Traits::zoeksleutel(sleutel));
            if (positie >= 0) {
                const uint32_t n = Traits::recordnummer(m_index.record(positie));
                Record gelezen;
                if (m_data.leesRecord(gelezen, n) == ClsDatarecordbestand::RecordLevend) {
                    if (recordnummer != nullptr)
                        *recordnummer = n;
                    return true;
                }
                // A record left pointing at a dead slot would hide the new one.
                if (!m_index.verwijderOpPositie(positie, false))
                    return false;
            }
        }
        const uint32_t n = m_data.aantal();
        Record nieuw = record;
        Traits::zetRecordnummer(nieuw, n);
        if (m_index.voegRecordToe(Traits::indexrecord(nieuw, n)) < 0)
            return false;
        bool toegevoegd = false;
        try {
            toegevoegd = m_data.voegNieuwRecordToeAanHetEindeVanHetDatabestand(nieuw, markeerDirty);
        } catch (...) {
            neemIndexrecordTerug(sleutel, n);
            throw;
        }
        if (!toegevoegd) {
            neemIndexrecordTerug(sleutel, n);
            return false;
        }
        if (recordnummer != nullptr)
            *recordnummer = n;
        return true;
    }

    // Bulk work into tables that hold none of these keys (a conversion into a new tree):
    // appends every record in a new slot, in the order given, and enters their index
    // records in one sorted merge. False when refused (write guard); ClsTabelFout when a
    // write failed.
    bool voegNieuweToe(std::span<const Record> records, bool markeerDirty)
    {
        if (ClsBestandbasis::schrijfwachtHoudtTegen())
            return false;
        std::lock_guard wijzig(m_wijzigSlot);
        std::vector<Indexrecord> indexrecords;
        indexrecords.reserve(records.size());
        for (const Record& record : records) {
            const uint32_t n = m_data.aantal();
            Record nieuw = record;
            Traits::zetRecordnummer(nieuw, n);
            if (!m_data.voegNieuwRecordToeAanHetEindeVanHetDatabestand(nieuw, markeerDirty))
                return false;
            indexrecords.push_back(Traits::indexrecord(nieuw, n));
        }
        return indexrecords.empty() || m_index.voegRecordsToe(indexrecords);
    }

    // Overwrites the stored record with the same key when it is live and differs. True when
    // it is stored (written now or already equal); false when absent, not live or refused.
    // A write that fails puts the old record back where it can, then raises.
    bool schrijf(const Record& record, bool markeerDirty)
        requires Traits::Uniek
    {
        std::lock_guard wijzig(m_wijzigSlot);
        const int32_t positie = m_index.zoek(Traits::zoeksleutel(Traits::sleutel(record)));
        if (positie < 0)
            return false;
        const uint32_t n = Traits::recordnummer(m_index.record(positie));
        Record oud;
        if (m_data.leesRecord(oud, n) != ClsDatarecordbestand::RecordLevend)
            return false;
        if (Traits::gelijk(oud, record))
            return true;
        try {
            return m_data.schrijfRecord(record, n, markeerDirty);
        } catch (const ClsTabelFout&) {
            zetTerug(oud, n);
            throw;
        }
    }

    // Deletes the first record with the key. False when the key is absent or the deletion
    // was refused.
    bool verwijder(Sleutel sleutel, bool markeerDirty)
    {
        std::lock_guard wijzig(m_wijzigSlot);
        const int32_t positie = m_index.zoek(Traits::zoeksleutel(sleutel));
        if (positie < 0)
            return false;
        return verwijderOp(positie, markeerDirty, true);
    }

    // Deletes the record with the key in slot n. False when the index has no such record or
    // the deletion was refused.
    bool verwijderRecordnummer(Sleutel sleutel, uint32_t n, bool markeerDirty)
    {
        std::lock_guard wijzig(m_wijzigSlot);
        const int32_t positie = positieVan(sleutel, n);
        if (positie < 0)
            return false;
        return verwijderOp(positie, markeerDirty, true);
    }

    // Deletes every record with the key and writes the index once. True when at least one
    // was found and all went; false when none was found or a deletion was refused, which
    // ends the walk (a refused record would be found again and again).
    bool verwijderAlle(Sleutel sleutel, bool markeerDirty)
    {
        std::lock_guard wijzig(m_wijzigSlot);
        const Indexrecord zoek = Traits::zoeksleutel(sleutel);
        bool gevonden = false;
        for (int32_t positie = m_index.zoek(zoek); positie >= 0; positie = m_index.zoek(zoek)) {
            if (!verwijderOp(positie, markeerDirty, false)) {
                m_index.schrijfBestand(false);
                return false;
            }
            gevonden = true;
        }
        if (gevonden)
            m_index.schrijfBestand(false);
        return gevonden;
    }

protected:
    // Held by every change; a derived store holds it across a choice and the change it
    // leads to (a new id and its addition).
    std::recursive_mutex& wijzigSlot() { return m_wijzigSlot; }

private:
    std::vector<Record> leesLevend(const std::vector<Indexrecord>& verwijzingen) const
    {
        std::vector<Record> gevonden;
        gevonden.reserve(verwijzingen.size());
        for (const Indexrecord& ir : verwijzingen) {
            Record r;
            if (m_data.leesRecord(r, Traits::recordnummer(ir)) == ClsDatarecordbestand::RecordLevend)
                gevonden.push_back(r);
        }
        return gevonden;
    }

    // The position of the index record with the key and slot n, or -1.
    int32_t positieVan(Sleutel sleutel, uint32_t n) const
    {
        const Indexrecord zoek = Traits::zoeksleutel(sleutel);
        const int32_t eerste = m_index.zoek(zoek);
        if (eerste < 0)
            return -1;
        const std::vector<Indexrecord> run = m_index.recordsGelijkAan(zoek, Vergelijk());
        for (size_t i = 0; i < run.size(); ++i) {
            if (Traits::recordnummer(run[i]) == n)
                return eerste + static_cast<int32_t>(i);
        }
        return -1;
    }

    // Marks the slot of the index record at the position deleted, then removes the index
    // record (writing the index when schrijf). An index record that names no slot of the
    // table only goes.
    bool verwijderOp(int32_t positie, bool markeerDirty, bool schrijf)
    {
        const uint32_t n = Traits::recordnummer(m_index.record(positie));
        if (n < m_data.aantal()) {
            bool verwijderd = false;
            try {
                verwijderd = m_data.verwijderRecord(n, markeerDirty);
            } catch (const ClsTabelFout&) {
                // The slot may be marked all the same (only the header count failed): then
                // the record is gone and its index record with it.
                if (slotIsVerwijderd(n)) {
                    try {
                        m_index.verwijderOpPositie(positie, schrijf);
                    } catch (const ClsTabelFout&) {
                        // Logged where it was raised; the data table's failure goes on.
                    }
                }
                throw;
            }
            if (!verwijderd)
                return false;
        }
        return m_index.verwijderOpPositie(positie, schrijf);
    }

    bool slotIsVerwijderd(uint32_t n) const
    {
        Record r;
        try {
            return m_data.leesRecord(r, n) == ClsDatarecordbestand::RecordVerwijderd;
        } catch (const ClsTabelFout&) {
            return false;   // logged by the read; the slot keeps its index record
        }
    }

    // Takes the index record of a failed addition out of memory, then brings the file in
    // line; a failure of that write is logged and leaves the file behind memory until the
    // next write of the index.
    void neemIndexrecordTerug(Sleutel sleutel, uint32_t n)
    {
        const int32_t positie = positieVan(sleutel, n);
        if (positie < 0 || !m_index.verwijderOpPositie(positie, false)) {
            ClsLog::Instantie().Corrupt(m_index.alias() + QStringLiteral(": indexrecord van mislukte toevoeging niet verwijderd (record ")
                                        + QString::number(n) + QStringLiteral(")"));
            return;
        }
        try {
            m_index.schrijfBestand(false);
        } catch (const ClsTabelFout&) {
            // Logged where it was raised.
        }
    }

    void zetTerug(const Record& oud, uint32_t n)
    {
        try {
            m_data.schrijfRecord(oud, n, false);
        } catch (const ClsTabelFout& fout) {
            ClsLog::Instantie().Corrupt(m_data.alias() + QStringLiteral(": record ") + QString::number(n)
                                        + QStringLiteral(" na mislukt schrijven niet hersteld: ") + fout.melding());
        }
    }

    uint32_t controleerOnvergrendeld()
    {
        const uint32_t aantal = m_data.aantal();
        uint32_t weg = 0;
        bool af = true;
        for (int32_t positie = static_cast<int32_t>(m_index.aantal()) - 1; positie >= 0; --positie) {
            const uint32_t n = Traits::recordnummer(m_index.record(positie));
            if (n < aantal)
                continue;
            if (!m_index.verwijderOpPositie(positie, false)) {
                af = false;   // write guard: the check waits for a session that may write
                break;
            }
            ++weg;
        }
        m_gecontroleerd = af;
        if (weg > 0) {
            ClsLog::Instantie().Corrupt(m_index.alias() + QStringLiteral(": ") + QString::number(weg)
                                        + QStringLiteral(" indexrecords zonder record in ") + m_data.alias()
                                        + QStringLiteral(" verwijderd"));
            try {
                m_index.schrijfBestand(false);
            } catch (const ClsTabelFout&) {
                // Logged where it was raised. Memory is right; the next write of the index
                // brings the file along.
            }
        }
        return weg;
    }

    static QString beschrijving(const Indexrecord& ir)
    {
        if constexpr (requires { Traits::beschrijf(ir); })
            return Traits::beschrijf(ir);
        else
            return QStringLiteral("het record");
    }

    static bool zelfdeSleutel(const Indexrecord& a, const Indexrecord& b)
    {
        const Vergelijk kleiner;
        return !kleiner(a, b) && !kleiner(b, a);
    }

    uint32_t controleerBijOpenen()
    {
        const uint32_t aantal = m_data.aantal();
        const std::vector<Indexrecord> index = m_index.records();
        // The first index record that names each slot.
        std::vector<int32_t> noemer(aantal, -1);
        std::vector<int32_t> weg;
        QStringList regels;
        const bool afgekapt = m_data.afgekaptBijLezen() > 0;
        for (size_t i = 0; i < index.size(); ++i) {
            const uint32_t n = Traits::recordnummer(index[i]);
            if (n >= aantal) {
                weg.push_back(static_cast<int32_t>(i));
                // Also a file cut on a record's boundary, which reads whole: the index says
                // how far it reached.
                if (afgekapt && n == aantal)
                    regels << beschrijving(index[i]) + QStringLiteral(" is daardoor weggelaten");
                else
                    regels << beschrijving(index[i]) + QStringLiteral(" is weggelaten: record ") + QString::number(n + 1)
                                + QStringLiteral(" ontbreekt in het bestand");
                continue;
            }
            if (noemer[n] < 0)
                noemer[n] = static_cast<int32_t>(i);
        }
        // One pass over the slots: the highest id, the damaged status words' records, and the
        // live slots no index record names.
        uint32_t hoogste = 0;
        std::vector<std::pair<uint32_t, Record>> beschadigd;
        std::vector<std::pair<uint32_t, Record>> ongenoemd;
        std::vector<std::pair<uint32_t, Record>> anders;
        m_data.bezoekSlots([&](uint32_t n, uint32_t status, const char* bytes, uint32_t gelezen) {
            // A deleted slot is what it should be: not even read as a record, so that the pass
            // costs what reading the file costs. A live slot named by the index holds its key,
            // or it holds another record (a copy of its neighbour) and the named one is lost.
            if (n < aantal && status == 1)
                return;
            const Record record = NsRecordbytes::uitBytes<Record>(reinterpret_cast<const uint8_t*>(bytes));
            if (n < aantal && status == 0 && noemer[n] >= 0) {
                if (!zelfdeSleutel(Traits::indexrecord(record, n), index[size_t(noemer[n])]))
                    anders.emplace_back(n, record);
                return;
            }
            if constexpr (requires { Traits::gevolgdId(record); }) {
                uint32_t id = Traits::gevolgdId(record);
                if (gelezen < Datatabel::Recordbytes) {
                    // Of a slot cut short the id counts where its bytes were all read: filled
                    // otherwise, the missing bytes would give another id.
                    std::array<uint8_t, Datatabel::Recordbytes> vol;
                    vol.fill(0xFF);
                    std::memcpy(vol.data(), bytes, gelezen);
                    if (Traits::gevolgdId(NsRecordbytes::uitBytes<Record>(vol.data())) != id)
                        id = 0;
                }
                hoogste = std::max(hoogste, id);
            }
            if (n >= aantal)
                return;
            if (status > 1)
                beschadigd.emplace_back(n, record);
            else if (status == 0 && Traits::Uniek && noemer[n] < 0)
                ongenoemd.emplace_back(n, record);
        });
        for (const auto& [n, record] : anders) {
            const int32_t i = noemer[size_t(n)];
            weg.push_back(i);
            regels << beschrijving(index[size_t(i)]) + QStringLiteral(" is weggelaten: record ") + QString::number(n + 1)
                        + QStringLiteral(" bevat ") + beschrijving(Traits::indexrecord(record, n));
            // The record it holds is then a slot no index record names: a copy, or its own.
            noemer[size_t(n)] = -1;
            if constexpr (Traits::Uniek)
                ongenoemd.emplace_back(n, record);
        }
        for (const auto& [n, record] : beschadigd) {
            const int32_t i = noemer[n];
            const bool levend = i >= 0 && zelfdeSleutel(Traits::indexrecord(record, n), index[size_t(i)]);
            m_data.zetGelezenStatus(n, levend);
            if (levend) {
                regels << beschrijving(index[size_t(i)]) + QStringLiteral(": de status van het record (")
                            + QString::number(n + 1) + QStringLiteral(") was beschadigd; het is behouden");
            } else {
                regels << QStringLiteral("record ") + QString::number(n + 1)
                            + QStringLiteral(": de status was beschadigd en geen index verwijst ernaar; het record is niet gebruikt");
                if (i >= 0)
                    weg.push_back(i);
            }
        }
        if constexpr (Traits::Uniek) {
            // Two index records of one key: the first whose slot is live stands, the others go.
            for (size_t i = 1; i < index.size(); ++i) {
                if (!zelfdeSleutel(index[i - 1], index[i]))
                    continue;
                size_t eerste = i - 1;
                while (eerste > 0 && zelfdeSleutel(index[eerste - 1], index[i]))
                    --eerste;
                bool eerderLevend = false;
                for (size_t j = eerste; j < i && !eerderLevend; ++j)
                    eerderLevend = isLevend(Traits::recordnummer(index[j]), aantal);
                const uint32_t n = Traits::recordnummer(index[i]);
                if (!eerderLevend || !isLevend(n, aantal))
                    continue;
                // A copy of the index record before it names the same slot: only the copy goes.
                if (Traits::recordnummer(index[i - 1]) == n) {
                    weg.push_back(static_cast<int32_t>(i));
                    regels << beschrijving(index[i]) + QStringLiteral(" staat twee keer in ") + m_index.alias()
                                + QStringLiteral("; de tweede verwijzing is weggelaten");
                    continue;
                }
                m_data.zetGelezenStatus(n, false);
                weg.push_back(static_cast<int32_t>(i));
                regels << beschrijving(index[i]) + QStringLiteral(" staat ook in record ") + QString::number(n + 1)
                            + QStringLiteral("; alleen het eerste is behouden");
            }
        }
        std::sort(weg.begin(), weg.end());
        weg.erase(std::unique(weg.begin(), weg.end()), weg.end());
        if constexpr (requires(const Indexrecord& ir) { Traits::gevolgdId(ir); }) {
            for (const int32_t i : weg)
                hoogste = std::max(hoogste, Traits::gevolgdId(index[size_t(i)]));
        }
        m_hoogsteVerloren.store(hoogste);
        uint32_t verwijderd = 0;
        bool af = true;
        for (size_t k = weg.size(); k-- > 0;) {
            if (!m_index.verwijderOpPositie(weg[k], false)) {
                af = false;   // write guard: the check waits for a session that may write
                break;
            }
            ++verwijderd;
        }
        // A live slot no index record names, once the index holds only what stands: with a key
        // the index leads to another live slot it is a copy and read as deleted; else its index
        // record was lost (a cut index) and is made again from the slot, in memory, so that the
        // record is reached by its key.
        uint32_t hersteld = 0;
        if constexpr (Traits::Uniek) {
            for (const auto& [n, record] : ongenoemd) {
                const Indexrecord sleutel = Traits::indexrecord(record, n);
                Record ander;
                Indexrecord gevonden;
                if (!lees(Traits::sleutel(record), ander, &gevonden)) {
                    if (!af || m_index.voegRecordToe(sleutel, false) < 0) {
                        af = false;
                        continue;
                    }
                    ++hersteld;
                    regels << beschrijving(sleutel) + QStringLiteral(" (record ") + QString::number(n + 1)
                                + QStringLiteral(") stond niet in ") + m_index.alias() + QStringLiteral(" (")
                                + BestandsnaamUitPad(m_index.bestandsnaam())
                                + QStringLiteral("); de verwijzing is hersteld");
                    continue;
                }
                if (Traits::recordnummer(gevonden) == n)
                    continue;
                m_data.zetGelezenStatus(n, false);
                regels << beschrijving(sleutel) + QStringLiteral(" staat ook in record ") + QString::number(n + 1)
                            + QStringLiteral("; alleen het record waar de index naar verwijst is behouden");
            }
        }
        m_gecontroleerd = af;
        if (verwijderd > 0)
            ClsLog::Instantie().Corrupt(m_index.alias() + QStringLiteral(": ") + QString::number(verwijderd)
                                        + QStringLiteral(" indexrecords zonder record in ") + m_data.alias()
                                        + QStringLiteral(" verwijderd"));
        if (verwijderd > 0 || hersteld > 0)
            m_index.zetHerstelWacht();
        m_data.zetHerstelregels(regels);
        if (!regels.isEmpty())
            ClsLog::Instantie().Corrupt(m_data.schaderegel(regels));
        return verwijderd;
    }

    bool isLevend(uint32_t n, uint32_t aantal) const
    {
        Record r;
        return n < aantal && m_data.leesRecord(r, n) == ClsDatarecordbestand::RecordLevend;
    }

    Datatabel& m_data;
    Indextabel& m_index;
    std::recursive_mutex m_wijzigSlot;
    bool m_gecontroleerd = false;
    std::atomic<uint32_t> m_hoogsteVerloren{0};
};
