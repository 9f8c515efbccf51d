#pragma once
// The work of a data-record table, for any record length: a 20-byte header (five zero
// words, word 4 counting deletions) followed by slots of a status word (0 live, other
// deleted) and the record's raw bytes. ClsBestandMetDatarecords puts the record type on
// top of it.
//
// In memory mode the table works on a copy of the file that bewaar writes back in one
// crash-safe step; in direct mode every change goes to the file at once. The copy holds
// only what changed (the header and slots written, by position, and the bytes appended):
// the rest is read from the file, which nothing writes while the copy lives. A copy that
// changed much of the file takes the whole file in. Under a
// ClsBewaarreeks (a command's block) a copy changed in a few places is not written whole:
// its changed bytes go into the side file "<table file>.plekken", put in place with the
// reeks's other files, and once all are in place they are written into the table file,
// flushed, and the side file removed. An open finds a side file that a crash left and
// writes it in first (it holds final bytes: writing it twice does no harm); so does the
// table's next read, write or fold-in after a write-in that failed, and the reeks stands,
// its changes being on disk.
//   side file: "KSPLEK01", u64 the table file's length after, u32 number of runs; per
//   run u64 position, u32 length, the bytes; then a u32 fingerprint of all before it.
//
// Locking: reads take the table's lock shared, changes take it exclusively. Reads share
// one file position in direct mode, so they also serialise on a small stream mutex; reads
// while reading loose (LosLezen) read at their position instead and do not take it.

#include "store/ClsBestandbasis.h"
#include "store/ClsSchrijvingslog.h"
#include "store/ClsTabelFout.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <QVarLengthArray>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class ClsDatarecordbestand : public ClsBestandbasis {
public:
    static constexpr uint32_t HeaderLengte = 20;

    // Results of leesRecord.
    static constexpr int32_t RecordVerwijderd = 0;
    static constexpr int32_t RecordLevend = 1;
    static constexpr int32_t RecordnummerTeHoog = 2;
    static constexpr int32_t RecordOnleesbaar = 3;   // logged at CORRUPT

    ~ClsDatarecordbestand() override;

    bool maakAan() override;
    uint32_t grootte() override;
    void sluit() override;
    bool bewaar() override;
    void zetModus(int32_t modus) override;
    void verwerpWijzigingen() override;
    void open(const QString& bestandsnaam) override;
    // Writes in a side file of changes left on disk, so that the file alone holds the table.
    bool voegJournaalIn() override;
    // The slots and header words written in place in direct mode since the file stood at
    // time sinds; false when the file was written otherwise since.
    bool stukkenSinds(const QDateTime& sinds, const QDateTime& nu,
                      std::vector<std::pair<uint64_t, uint64_t>>& stukken) const override;

    // While one lives, reads in direct mode that jump about take a small block each instead
    // of reading the whole file once after many jumps: for a pass over the whole tree that
    // must not hold a copy of a large table for its length (the GEDCOM export of a million
    // persons), at the cost of a read per jump. A whole file read before is still used.
    // Readers on several threads read side by side, without the stream mutex. The last one
    // to end lets go of the blocks read, unless its thread holds the table's lock shared.
    class LosLezen {
    public:
        explicit LosLezen(ClsDatarecordbestand& tabel) : m_tabel(tabel) { m_tabel.m_losLezen.fetch_add(1); }
        ~LosLezen()
        {
            if (m_tabel.m_losLezen.fetch_sub(1) == 1)
                m_tabel.vergeetLosseBlokken();
        }
        LosLezen(const LosLezen&) = delete;
        LosLezen& operator=(const LosLezen&) = delete;

    private:
        ClsDatarecordbestand& m_tabel;
    };

    // The slot length: 4 + the record's byte length.
    uint32_t recordLengte() const { return m_slotlengte; }
    // The number of slots, live and deleted, as last counted or raised by an append.
    uint32_t aantal() const { return m_aantal.load(); }
    void telRecords();
    uint32_t berekenAantalRecords();

    // Marks slot n deleted and counts the deletion in the header. False under the write
    // guard and for a slot number that the table does not have.
    bool verwijderRecord(uint32_t n, bool markeerDirty);
    // Whether the file's size is exactly the header and aantal() slots. A size that cannot
    // be read is no verdict: it raises ClsTabelFout with its cause.
    bool controleerBestandsgrootte();
    // Word 4 of the header: the deletions since the file was made or last packed.
    uint32_t aantalVerwijderingen();

    // The clean-up: the file replaced by a complete new image (header and slots), written
    // crash-safely beside it. A failed write raises ClsTabelFout with the old file whole and
    // the table unchanged. Under a ClsBewaarreeks the file is only written: the caller puts
    // it in place and then calls herlees.
    void vervangInhoud(const QByteArray& beeld);
    // Drops what the table holds of its file and counts the slots anew, after the file was
    // replaced; the table is marked changed.
    void herlees();

    static QString plekkenbestandVoor(const QString& tabelbestand);

    // What the open found of the file that no read takes whole, and what the table makes of
    // it, held in memory until the save's fold-in writes the file as read: a slot cut short
    // at the end is left out, a slot whose status word is neither 0 nor 1 (the only words
    // the table writes) is read as its store decides (zetGelezenStatus), else as deleted.
    // Said at the open (herstelBijLezen); nothing is written or marked changed before the save.
    //
    // Every slot of the file as it stands, in large pieces: doe(n, status, bytes, gelezen),
    // bytes the slot's record (gelezen of them read, the rest zero: the slot cut short at
    // the end, numbered aantal(), comes last). Slots with a damaged status word are noted
    // (beschadigdeStatus). ClsTabelFout when the file cannot be read.
    using Slotbezoek = std::function<void(uint32_t n, uint32_t status, const char* bytes, uint32_t gelezen)>;
    void bezoekSlots(const Slotbezoek& doe);
    // The slots the last bezoekSlots found with a damaged status word, with that word.
    std::vector<std::pair<uint32_t, uint32_t>> beschadigdeStatus() const;
    // The bytes of the slot cut short at the end of the file as the open found it (0: none).
    uint32_t afgekaptBijLezen() const;
    // Slot n is read as live or as deleted whatever its status word says, and the save
    // writes that word.
    void zetGelezenStatus(uint32_t n, bool levend);
    // For a table without a store: every damaged status word read as deleted, and said.
    void controleerSlots();
    // What the open says of the table after its own line on a slot cut short: the lines of
    // its store (or of controleerSlots), each naming a record.
    void zetHerstelregels(QStringList regels);
    QString herstelBijLezen() const override;
    bool herstelWacht() const override;

protected:
    ClsDatarecordbestand(const QString& alias, int32_t nummer, int32_t modus, uint32_t recordbytes);

    int32_t leesRecordBytes(void* record, uint32_t n);
    bool schrijfRecordBytes(const void* record, uint32_t n, bool markeerDirty);
    bool voegRecordBytesToe(const void* record, bool markeerDirty);

    bool isHeel(const QString& pad) override;

private:
    enum Toegang : uint16_t { Lezen = 0, Schrijven = 1 };

    // Makes the stream ready for the access. The caller holds the lock exclusively, or
    // shared together with m_stroomMutex.
    void openStroom(uint16_t toegang);
    void sluitStroom();
    bool heeftStroom() const { return m_heeftKopie || m_handle >= 0; }
    // Raise their message (logged at CORRUPT when alsCorrupt) when the bytes do not all pass.
    void schrijfOp(uint64_t positie, const void* data, int64_t lengte, const QString& tekortMelding,
                   const QString& halfMelding, bool alsCorrupt = false);
    // Reads up to one slot at positie from the file, through a block read ahead; the count.
    int64_t leesVooruit(uint64_t positie, char* doel);
    // The same while reading loose, through the read handle at stream number stroom: from
    // one of the pages read last at the thread's place, else a new page.
    int64_t leesLos(int handle, uint64_t stroom, uint64_t positie, char* doel);
    // Up to one slot at positie from the pages of a place, reading a new page when none holds it.
    struct Losplaats;
    int64_t leesLosUit(Losplaats& plaats, int handle, uint64_t positie, char* doel, size_t paginas);
    // Up to one slot at positie from a page a place holds, when one holds the slot.
    std::optional<int64_t> uitPaginas(const Losplaats& plaats, uint64_t positie, char* doel) const;
    // The places' pages dropped, when no reader can be in them.
    void vergeetLosseBlokken() noexcept;
    // Up to one slot at positie from the block read ahead, when it holds the slot.
    std::optional<int64_t> uitBlok(uint64_t positie, char* doel) const;
    // The copy of memory mode. Its first write begins it; the read stream stays open under it.
    void beginKopie();
    uint64_t kopieLengte() const { return m_staartBegin + uint64_t(m_staart.size()); }
    // The part of the copy [positie, positie + lengte) that lies at or beyond its end is cut
    // off first; false when a part comes from the file and cannot be read.
    bool leesKopie(uint64_t positie, char* doel, uint64_t lengte) const;
    // Up to one slot at positie when the copy holds it itself, without the file.
    std::optional<int64_t> uitKopie(uint64_t positie, char* doel) const;
    void schrijfKopie(uint64_t positie, const void* data, uint64_t lengte);
    void kapKopieAf(uint64_t lengte);
    // The whole file as the copy has it.
    QByteArray heleKopie() const;
    // Where the header or slot holding positie begins, and its length.
    std::pair<uint64_t, uint64_t> eenheidVan(uint64_t positie) const;
    void leesOp(uint64_t positie, void* data, int64_t lengte, const QString& tekortMelding, bool alsCorrupt = false);
    uint64_t slotPositie(uint32_t n) const { return HeaderLengte + uint64_t(n) * m_slotlengte; }
    // The caller's failing stream step (logged already), raised on with the context after it.
    [[noreturn]] void geefDoor(const ClsTabelFout& fout, const QString& achtervoegsel = QString());
    // A live slot (status word 0) holding the record's bytes.
    QVarLengthArray<char, 512> levendSlot(const void* record) const;
    // The end of every write: the dirty mark, the stream back to reading, then the write's
    // own failure, if any, raised.
    void beeindigSchrijven(bool markeerDirty, const std::optional<ClsTabelFout>& fout,
                           const QString& achtervoegsel = QString());
    // A write in place begins: the file's time before it, when the stream writes the file.
    void beginSchrijving();
    // The writes in place are forgotten: the file was written whole or replaced.
    void vergeetSchrijvingen();

    // The changed bytes of the copy into a side file of the reeks; false when the copy is
    // better written whole (unless altijd: the reeks holds a side file of this table already,
    // which a whole file put in place after it would be overwritten by).
    bool bewaarPlekken(ClsBewaarreeks& reeks, bool altijd);
    // Writes a side file's runs of bytes into the table file and removes the side file; false
    // (logged) when that fails, the side file then left for the table's next use. Never
    // raises: it also runs once a reeks is in place. The caller holds the table and has
    // closed the stream.
    bool schrijfPlekkenIn(const QByteArray& inhoud);
    // A waiting commit record is completed first (the guard of the folder), and a side file
    // of this table on disk (a write-in that failed, a reeks not finished) is written in, so
    // that the file is never read or written without either; raises ClsTabelFout when that
    // fails. The caller holds the table and has closed the stream.
    // The one playback of a side file, the open's included (bijOpenen: its message), and the
    // one place that finds none left: m_zijbestandMogelijk is set where one may appear (the
    // open, a reeks taking one) and cleared here only.
    void verwerkZijbestand(bool bijOpenen = false);
    // The same for a caller that holds the table alone, the stream closed here first.
    void voegZijbestandIn();
    // The file written whole as the reads take it: the slot cut short left out, the status
    // words the table reads otherwise written so. The caller holds the table.
    void schrijfHerstel();

    const uint32_t m_slotlengte;
    std::atomic<uint32_t> m_aantal{0};
    // Memory mode: the file's length when copied, whether the copy was cut below it, and the
    // runs of the copy written since.
    uint64_t m_kopieLengte = 0;
    bool m_kopieIngekort = false;
    std::vector<std::pair<uint64_t, uint64_t>> m_kopieStukken;
    // A side file of this table may stand on disk: set at the open and when one joins a
    // reeks, cleared by verwerkZijbestand once none is left.
    bool m_zijbestandMogelijk = false;
    // The mends of the open (see bezoekSlots): the bytes of the slot cut short as read, whether
    // it still waits for the save, the slots read otherwise than their status word says, the
    // damaged status words found, and the lines of the store.
    uint32_t m_afgekaptBijLezen = 0;
    bool m_afgekaptWacht = false;
    std::unordered_map<uint32_t, bool> m_gelezenStatus;
    std::vector<std::pair<uint32_t, uint32_t>> m_beschadigdeStatus;
    QStringList m_herstelregels;

    std::mutex m_stroomMutex;
    // Memory mode, once written: the header and slots changed, by position; the bytes from
    // m_staartBegin on (a header and slot boundary); the file's below it where none changed.
    std::unordered_map<uint64_t, QByteArray> m_plekken;
    uint64_t m_staartBegin = 0;
    QByteArray m_staart;
    bool m_heeftKopie = false;
    bool m_kopieGewijzigd = false;   // changes in the copy that bewaar has not written yet
    int m_handle = -1;               // direct mode
    uint16_t m_stroomModus = Lezen;
    QByteArray m_leesbuffer;         // direct mode: bytes read ahead from m_bufferBegin
    uint64_t m_bufferBegin = 0;
    bool m_bufferTotEinde = false;   // the block reached the end of the file
    uint32_t m_sprongen = 0;         // direct mode: reads that jumped since the stream opened
    std::atomic<int> m_losLezen{0};  // LosLezen scopes alive
    // Direct mode: the stream's handle while it is open for reading, which no one closes or
    // moves while the lock is held shared (reading loose takes it without the stream mutex),
    // else -1; and the stream's number, one more at every close, which tells pages of a
    // stream from before apart.
    std::atomic<int> m_leeshandle{-1};
    std::atomic<uint64_t> m_stroomnummer{0};
    // While reading loose: the pages read last, at places a reader takes one read at a time
    // by its thread's number, so that readers on several threads, each in its own part of
    // the table, keep theirs. A reader drops the pages of an earlier stream it finds.
    struct Pagina {
        uint64_t begin = 0;
        QByteArray bytes;
        bool totEinde = false;   // the page reached the end of the file
    };
    struct alignas(64) Losplaats {
        std::atomic<bool> bezet{false};
        uint64_t stroom = 0;         // the stream the pages were read from
        std::vector<Pagina> paginas;
        size_t volgende = 0;         // the page a new one replaces
    };
    static constexpr size_t Losplaatsen = 16;
    static constexpr size_t Lospaginas = 16;     // pages a place keeps
    std::array<Losplaats, Losplaatsen> m_losplaatsen{};
    // Direct mode and the file under a copy: the pages the reads that jumped took, kept
    // under the stream mutex until the stream closes; the bytes they read since it opened,
    // and the end of the last read, from which a read goes on.
    static constexpr size_t Sprongpaginas = 64;
    Losplaats m_sprongplaats;
    uint64_t m_sprongbytes = 0;
    uint64_t m_naLaatste = 0;
    bool m_heelBlok = false;         // direct mode: the block holds the whole file (read without the stream mutex)
    // The writes in place in direct mode since the file was opened or written whole, each
    // run of them that found the file as the one before left it taken together.
    ClsSchrijvingslog m_schrijvingen;
    bool m_schrijvingBezig = false;
    std::optional<QDateTime> m_voorSchrijving;   // the time before the write under way
    std::vector<std::pair<uint64_t, uint64_t>> m_stukkenNu;
};
