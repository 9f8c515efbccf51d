#pragma once
// The journal of an index or list table in direct mode: the changes since the table file was last
// written whole, appended and flushed one write at a time in a file beside it, so that an
// edit costs what it changes instead of a rewrite of the whole file. The table file keeps
// its own layout; the journal is folded in (the whole file written, the journal removed)
// at a save, and played back onto the loaded records at open. The journal is only ever
// appended to: a command's entries go to its end, under a reeks together with the reeks's
// other files (ClsBewaarreeks::vulAan).
//
// The journal file "<table file>.journaal": a 32-byte header, then entries.
//   header: "KSJOURN1", record length (u32), 1 (u32; 0 from an earlier version: the
//           journal may have been packed beside a table it no longer belongs to), length of the table file it belongs
//           to (u64), fingerprint of that file's records (u32), fingerprint of the 28
//           bytes before it (u32)
//   entry:  kind (u32: 1 insert, 2 remove, 3 replace at a position of an index; 4 put,
//           5 remove the record with an id of a list; 6 a group), position or id (u32; 0
//           for a group), count (u32; 1 for kinds 4 and 5; for a group the length of its
//           entries in bytes), fingerprint of those 12 bytes (u32), the records (count x
//           record length; none for a removal; for a group its entries, of kinds 1 to 5),
//           fingerprint of the records (u32)
// All little endian. The entries a command writes (under a reeks) go in one group when they
// are more than one, so that a crash leaves all of them or none; a group's position field
// holds the command's number, its top bit set when the command changes more than one table
// (such a group is written even for one entry; 0 in a journal of an earlier version). No
// crash cuts such a group (its commit record writes it again), so a damaged or cut one is
// damage the open says (schade), never a change it leaves out in silence. Only a table file of some size
// (NsIndexjournaal::Kleinste) gets a journal; a smaller one is written whole. An entry cut
// short at the end of the file (a crash during its write) is left out, and the next write
// takes its place; a damaged one ends the playback with a CORRUPT line, the records as of
// the last whole entry. A journal whose header names another table file is not played
// back: left by a fold-in that a crash cut short when the table file was written after the
// journal's last change, else (a journal of this version) the table is damaged (schade).
//
// Every call comes from the table under its exclusive lock.

#include "store/ClsSchrijvingslog.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace NsIndexjournaal {

constexpr uint32_t Headerlengte = 32;
constexpr uint32_t Entrykop = 16;
// Below this size a table file is written whole at every change: that costs no more than an
// append, and one file is simpler to recover than two.
constexpr uint64_t Kleinste = 64 * 1024;

// The command groups of a journal's bytes from vanaf to tot (whole entries, as a playback
// took them up), each its command number and where it ends; nullopt when an entry there is
// no group of a command (a single edit outside a command, or one of an earlier version).
std::optional<std::vector<std::pair<uint32_t, uint64_t>>> opdrachtgroepen(const QByteArray& journaal, uint64_t vanaf,
                                                                          uint64_t tot);

// A 32-bit fingerprint of bytes, for telling damaged or foreign bytes apart; given in
// pieces or at once, the same bytes give the same fingerprint.
class ClsVingerafdruk {
public:
    void voegToe(const void* data, uint64_t lengte);
    uint32_t waarde() const;

private:
    // Inline: the load of a large table feeds it every eight bytes of the file.
    void meng(uint64_t woord)
    {
        m_h ^= woord * 0xFF51AFD7ED558CCDull;
        m_h = (m_h << 31 | m_h >> 33) * 0xC4CEB9FE1A85EC53ull;
    }
    uint64_t m_h = 0x9E3779B97F4A7C15ull;
    uint64_t m_lengte = 0;
    uint64_t m_rest = 0;   // the bytes of a word not yet whole, lowest first
};
uint32_t vingerafdruk(const void* data, uint64_t lengte);

}

class ClsIndexjournaal {
public:
    explicit ClsIndexjournaal(uint32_t recordlengte) : m_recordlengte(recordlengte) {}
    ClsIndexjournaal(const ClsIndexjournaal&) = delete;
    ClsIndexjournaal& operator=(const ClsIndexjournaal&) = delete;

    static QString bestandsnaamVoor(const QString& tabelbestand);
    QString bestandsnaam() const { return m_naam; }

    // The table was opened under this name: what a crash left of the journal's own
    // crash-safe creation is removed. Nothing else is touched.
    void open(const QString& tabelbestand, const QString& alias);
    // The table let go of its records: what is known of the file and pending is forgotten.
    void sluit();

    // The table file as it was read: its length and the bytes of its whole records.
    void zetBasis(uint64_t bestandslengte, const void* records, uint64_t bytes);
    void zetBasis(uint64_t bestandslengte, uint32_t vingerafdruk);
    // The same, with a second fingerprint of the same file that a journal may name too (one
    // made under an earlier definition of the table's fingerprint).
    void zetBasis(uint64_t bestandslengte, uint32_t vingerafdruk, uint32_t ander);
    // Whether a journal file lies beside the table file.
    bool heeftBestand() const;
    // No journal lies beside the file just read: changes are recorded from here.
    void zonderJournaal();
    // The records of an index as a playback changes them, in table order: the table's own
    // sequence, so that the journal is taken up where the records are, without a copy.
    class Indexrecords {
    public:
        virtual ~Indexrecords() = default;
        virtual uint64_t aantal() const = 0;
        virtual void voegIn(uint64_t positie, const char* records, uint64_t aantal) = 0;
        virtual void verwijder(uint64_t positie, uint64_t aantal) = 0;
        virtual void vervang(uint64_t positie, const char* records, uint64_t aantal) = 0;
    };
    // Plays the journal back onto the records just read; an entry at a position they do not
    // have counts as damaged. Raises ClsTabelFout when the journal exists but cannot be read.
    void speelAf(Indexrecords& records);
    // The same for a list: every entry is handed to zet (id, record bytes) or weg (id) in
    // journal order; an answer false counts the entry as damaged.
    void speelAf(const std::function<bool(uint32_t id, const char* record)>& zet,
                 const std::function<bool(uint32_t id)>& weg, const std::function<bool(uint32_t id)>& aanwezig,
                 const std::function<uint32_t(const char* record)>& idVan);
    // What the last playback found damaged and left out, naming the journal (a damaged
    // entry or header, or a cut group of a command over several tables) or the table file
    // (one that no longer matches the journal and was not written since); empty when none.
    const QString& schade() const { return m_schade; }
    // What it left out that a crash may have cut: the last append of one table alone.
    const QString& weggelaten() const { return m_weggelaten; }
    // The highest command number a group of the journal carried (0: none).
    uint32_t hoogsteOpdracht() const { return m_hoogsteOpdracht; }
    // Whether the last playback found a journal of this version that names another state of
    // the table file (a fold-in cut short, or a table damaged since); a save never keeps one.
    bool vanAnderBestand() const { return m_vanAnderBestand; }
    // How far from its start the last playback took the journal up (0: not at all).
    uint64_t heelTot() const { return m_heelTot; }

    // Whether changes are being recorded (the file, its journal and what is pending give
    // the records in memory). Callers that would have to compute an entry ask first.
    bool neemtOp() const { return m_inStap; }
    // Whether recorded changes wait to be appended.
    bool heeftWachtende() const { return !m_wachtend.isEmpty(); }
    // Whether entries of this many record bytes still fit in the journal.
    bool kanOpnemen(uint64_t bytes) const;
    // Records a change of the records in memory; a change beyond what the journal takes
    // stops the recording until the next whole write.
    void noteerInvoeging(uint32_t positie, const void* records, uint32_t aantal);
    void noteerVerwijdering(uint32_t positie, uint32_t aantal);
    void noteerVervanging(uint32_t positie, const void* record);
    // A list's record with this id now holds these bytes, or is gone.
    void noteerZet(uint32_t id, const void* record);
    void noteerWeg(uint32_t id);
    // A change that is not recorded: the next write must be a whole one.
    void nietInStap();

    // Appends what is pending to the journal and flushes it (under a reeks: hands it to the
    // reeks, which appends and flushes it with its other files). False when the change must be
    // written as a whole file instead (recording stopped, or the journal has grown to a
    // size where a fold-in costs less than what it would keep); true when it is on disk.
    // A failed write is logged and raised as ClsTabelFout, the journal put back as it was.
    bool schrijfWachtende();
    // The table file now has this length and fingerprint (written whole or in place): the
    // journal is removed.
    void naSchrijven(uint64_t bestandslengte, uint32_t vingerafdruk);

    // The stretches of the journal file written since it stood at time sinds, now that it
    // stands at time nu (its appends), for the tree file's save; false when not known.
    bool stukkenSinds(const QDateTime& sinds, const QDateTime& nu, ClsSchrijvingslog::Stukken& stukken) const;

private:
    struct Basis {
        uint64_t lengte = 0;
        uint32_t vingerafdruk = 0;
        std::optional<uint32_t> ander;
    };

    void voegEntryToe(uint32_t soort, uint32_t positie, uint32_t aantal, const void* records);
    void wisWachtende();
    // What is pending as it is appended: one entry as it is, several of one command in a group.
    QByteArray wachtendeVoorSchijf(bool groeperen, uint32_t opdracht) const;
    // The journal on disk ends where the entries that belong to it end (a cut entry behind
    // them is cut off, flushed); false when it is shorter or cannot be told.
    bool eindigtBijLengte();
    uint64_t grens() const;
    bool groot() const { return m_basis && m_basis->lengte >= NsIndexjournaal::Kleinste; }
    QByteArray header() const;
    [[noreturn]] void schrijfFout(int fout);
    using Entrydoener = std::function<bool(uint32_t soort, uint64_t positie, uint64_t aantal, const char* data)>;
    // doe applies an entry; proef gives for each group a checker that tells, entry by entry
    // and without applying any, whether doe would take it: a group is applied whole or not.
    void speelEntriesAf(const Entrydoener& doe, const std::function<Entrydoener()>& proef);
    void zetTerug();

    const uint32_t m_recordlengte;
    QString m_naam;
    QString m_tabelbestand;
    QString m_alias;
    std::optional<Basis> m_basis;   // the table file as last read or written
    uint64_t m_lengte = 0;          // bytes of the journal on disk that belong to it; 0: none
    bool m_inStap = false;
    QByteArray m_wachtend;          // entries not yet on disk
    uint32_t m_wachtendeEntries = 0;
    QString m_schade;
    QString m_weggelaten;
    uint32_t m_hoogsteOpdracht = 0;
    uint64_t m_heelTot = 0;
    bool m_vanAnderBestand = false;
    // The appends since the journal file was read or written whole. Its own lock: a reeks
    // notes an append once it is in place, outside the table's lock.
    mutable std::mutex m_schrijvingenSlot;
    ClsSchrijvingslog m_schrijvingen;
    void vergeetSchrijvingen();
    void noteerGeheel();
    void noteerAanvulling(const std::optional<QDateTime>& voor, uint64_t positie, uint64_t lengte);
};
