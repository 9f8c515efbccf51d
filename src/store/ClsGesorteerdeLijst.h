#pragma once
// A generic-list table bound to the one comparator type its list is kept in: loading,
// sorting, placing and removing all take that order, so that no caller can place a record
// by another order than the list was sorted by.
//
// An order that reads values which can change between two uses (file facts, link counts)
// takes them once per record before it sorts or places (the comparator's neemOp), so that
// it never changes while it is used. A load or a sort holds the table's lock once, from
// the first record read to the last comparison.
//
// Lock order: this table first, then the tables the comparator reads (texts, links).

#include "store/ClsBestandMetGenericListRecords.h"

#include <algorithm>
#include <cstdint>
#include <vector>

template <class T, class V>
class ClsGesorteerdeLijst : public ClsBestandMetGenericListRecords<T> {
    using Basis = ClsBestandMetGenericListRecords<T>;

public:
    using Basis::Basis;
    using Vergelijk = V;

    // Loads the whole file and puts the list in the comparator's order. False when a
    // record could not be read whole: what was read stays, in file order.
    bool leesBestand(const V& vergelijk)
    {
        if (this->nummer() == 0)
            return true;
        MutexGrendel grendel(this->slot());
        // In file order first: the order's values are taken once every record is in, and
        // a file saved in this order needs no sort at all.
        if (!Basis::leesBestand(typename Basis::InBestandsvolgorde()))
            return false;
        if (!sorteer(vergelijk) && this->geladenZoalsBestand())
            this->noteerGelijkAanBestand();
        return true;
    }

    // Puts the list in the comparator's order again; the file follows at the next save.
    // A list that is in order already (a file saved in this order, a re-sort after edits
    // that moved nothing) is left as it is: one pass instead of a sort. True when records
    // moved.
    bool sorteer(const V& vergelijk)
    {
        MutexGrendel grendel(this->slot());
        const bool zoalsBestand = this->gelijkAanBestand();
        V volgorde = vergelijk;
        std::vector<const T*> records;
        records.reserve(this->aantal());
        this->voorElk([&](const T& r) {
            if constexpr (NeemtOp)
                volgorde.neemOp(r);
            records.push_back(&r);
        });
        // A list that is in order: one that agreed with its file still does.
        const auto inVolgorde = [&] {
            if (zoalsBestand)
                this->noteerGelijkAanBestand();
            return false;
        };
        // An order that compares texts ranks them once here rather than through the collator
        // at every comparison; ranked or not it answers alike. An order whose neighbours
        // differ mostly in what it compares without a text is asked first whether the list is
        // in order at all, so that a list in order ranks nothing.
        if constexpr (requires { volgorde.bereidVoor(records); }) {
            if constexpr (ControleVoorRangen) {
                if (std::is_sorted(records.begin(), records.end(),
                                   [&volgorde](const T* a, const T* b) { return bool(volgorde(*a, *b)); }))
                    return inVolgorde();
            }
            volgorde.bereidVoor(records);
        }
        // Both records of every step down are out of place, as far as one pass tells.
        const size_t n = records.size();
        std::vector<bool> buiten(n, false);
        size_t aantalBuiten = 0;
        for (size_t i = 1; i < n && aantalBuiten <= n / 8; ++i) {
            if (volgorde(*records[i], *records[i - 1])) {
                aantalBuiten += buiten[i - 1] ? 1 : 2;
                buiten[i - 1] = true;
                buiten[i] = true;
            }
        }
        if (aantalBuiten == 0)
            return inVolgorde();
        // A file written in place holds its changed and new records out of place and the rest
        // in order: those few are sorted and merged in, instead of a sort of all.
        if (aantalBuiten <= n / 8 && voegBuitenstaandenIn(records, buiten, volgorde))
            return true;
        if constexpr (requires(const T& r) { volgorde.voorsleutel(r); })
            Basis::sorteerOpSleutel([&volgorde](const T& r) { return volgorde.voorsleutel(r); }, volgorde);
        else
            Basis::sorteer(volgorde);
        return true;
    }

    // Adds a copy at its place (before records that compare equal) when its id is new;
    // the place either way. In direct mode the file is written at once. During a bulk entry
    // the copy is appended instead and the comparator not used.
    uint32_t voegRecordToe(const T& record, const V& vergelijk)
    {
        return voegRecordToeMet(record, [&vergelijk]() -> const V& { return vergelijk; });
    }

    // The same, with the comparator made by maakVergelijk() only when it is used: an order
    // that is costly to make (one that takes values of every record) is not made for an
    // append.
    template <class Maak>
    uint32_t voegRecordToeMet(const T& record, Maak&& maakVergelijk)
    {
        MutexGrendel grendel(this->slot());
        if (m_bulkinvoer) {
            const uint32_t positie = Basis::voegAchteraanToe(record);
            m_bulkOngesorteerd = m_bulkOngesorteerd || positie + 1 == this->aantal();
            return positie;
        }
        V volgorde = maakVergelijk();
        if constexpr (NeemtOp)
            volgorde.neemOp(record);
        return Basis::voegRecordToe(record, volgorde);
    }

    // Removes the record with this id from the list and the map, found by its id when its
    // sort values changed since it was placed; no entry ever points at a freed record. The
    // position after it, or aantal() when the list did not hold it. In direct mode the file
    // is written, also when nothing was removed.
    uint32_t verwijderRecord(const T& record, const V& vergelijk) { return Basis::verwijderRecord(record, vergelijk); }
    // The same for many records, the list closed up once (see the base).
    size_t verwijderRecords(std::span<const T> records, const V& vergelijk)
    {
        return Basis::verwijderRecords(records, vergelijk);
    }

    // The record's place in the list (0-based), found by binary search, else by its id;
    // -1 when the id is not in the list.
    int32_t positie(const T& record, const V& vergelijk) const
    {
        LeesGrendel grendel(this->slot());
        const uint32_t id = NsRecordbytes::id(record);
        uint32_t laag = 0;
        uint32_t hoog = this->aantal();
        while (laag < hoog) {
            const uint32_t midden = laag + (hoog - laag) / 2;
            if (vergelijk((*this)[midden], record))
                laag = midden + 1;
            else
                hoog = midden;
        }
        if (laag < this->aantal() && NsRecordbytes::id((*this)[laag]) == id)
            return static_cast<int32_t>(laag);
        int32_t gevonden = -1;
        int32_t i = 0;
        this->voorElk([&](const T& r) {
            if (gevonden < 0 && NsRecordbytes::id(r) == id)
                gevonden = i;
            ++i;
        });
        return gevonden;
    }

    // A bulk entry: while it is on, voegRecordToe appends (the ids stay unique and the lookups
    // by id work) and the list is out of order; beeindigBulkinvoer sorts it once, when
    // anything was added. One sort gives the order that adding one by one gives, as long as
    // the comparator ranks no two records alike (the orders end on the id). True when this
    // call started it, false when it was on already.
    bool beginBulkinvoer()
    {
        MutexGrendel grendel(this->slot());
        if (m_bulkinvoer)
            return false;
        m_bulkinvoer = true;
        m_bulkOngesorteerd = false;
        return true;
    }

    bool inBulkinvoer() const
    {
        LeesGrendel grendel(this->slot());
        return m_bulkinvoer;
    }

    // Ends a bulk entry and, when anything was appended, puts the list in the order that
    // maakVergelijk() makes; in direct mode the file follows. A sort that fails leaves the
    // entry ended.
    template <class Maak>
    void beeindigBulkinvoer(Maak&& maakVergelijk)
    {
        MutexGrendel grendel(this->slot());
        if (!m_bulkinvoer)
            return;
        m_bulkinvoer = false;
        if (!m_bulkOngesorteerd)
            return;
        m_bulkOngesorteerd = false;
        sorteer(maakVergelijk());
        if (this->modus() == 1)
            this->bewaar();
    }

private:
    // The records not marked buiten in order: the marked ones sorted and merged in, the list
    // put in that order. False, with nothing changed, when the rest is not in order.
    static bool gaatVoor(const V& volgorde, const T* a, const T* b) { return bool(volgorde(*a, *b)); }
    bool voegBuitenstaandenIn(const std::vector<const T*>& records, const std::vector<bool>& buiten, const V& volgorde)
    {
        std::vector<size_t> rest;
        std::vector<size_t> los;
        rest.reserve(records.size());
        for (size_t i = 0; i < records.size(); ++i)
            (buiten[i] ? los : rest).push_back(i);
        for (size_t k = 1; k < rest.size(); ++k)
            if (gaatVoor(volgorde, records[rest[k]], records[rest[k - 1]]))
                return false;
        const auto kleiner = [&](size_t a, size_t b) { return gaatVoor(volgorde, records[a], records[b]); };
        std::sort(los.begin(), los.end(), kleiner);
        std::vector<size_t> nieuw(records.size());
        std::merge(rest.begin(), rest.end(), los.begin(), los.end(), nieuw.begin(), kleiner);
        Basis::herschik(nieuw);
        return true;
    }

    bool m_bulkinvoer = false;         // guarded by the table's lock
    bool m_bulkOngesorteerd = false;   // something was appended during the bulk entry
    static constexpr bool NeemtOp = requires(V v, const T& r) { v.neemOp(r); };
    static constexpr bool ControleVoorRangen = requires { requires V::ControleVoorRangen; };
};
