#pragma once
// A text table: every distinct text of one kind (surnames, places, notes, ...) stored once
// under a 32-bit text id, which the records of other tables hold instead of the text.
//
// The file is a sequence of records without a file header: a 16-byte head (marker, id,
// link id, byte length of the text) followed by the text in UTF-16LE with a 16-bit 0. The
// marker of the first record says whether the table ignores case; records are only ever
// appended, and a deleted record keeps its bytes with id 0.
//
// The table holds the whole file in memory (the image) with the offsets of its live
// records in id order, a hash table for finding a text by its value, and the text order
// (alphabetical), which is sorted when it is first needed. In memory mode changes go to
// the image and bewaar writes the complete image crash-safely; in direct mode every change
// is also written to the file at once (an appended record, a rewritten head).
//
// Lookups hand out copies. Reads take the table's lock shared, changes exclusively.

#include "store/ClsBestandbasis.h"
#include "store/ClsSchrijvingslog.h"
#include "store/ClsTekstvolgorde.h"
#include "store/ClsTekstzoektabel.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace NsGeheugen {
class AanwezigVooruit;
}

// The head of every record of a text-table file, as it lies in the file (little endian).
struct Tekstrecordkop {
    uint32_t marker = 0;
    uint32_t id = 0;        // 0: deleted
    uint32_t linkId = 0;    // 0: no redirect
    uint32_t lengte = 0;    // bytes of the text field: 2 per UTF-16 unit + 2 for the terminator
};
static_assert(sizeof(Tekstrecordkop) == 16);

class ClsBestandMetTekstrecords : public ClsBestandbasis {
public:
    static constexpr uint32_t MarkerOngevoelig = 0x0B17C5E0;   // first record, case ignored
    static constexpr uint32_t MarkerGevoelig = 0x0B17C5E1;     // first record, case counts
    static constexpr uint32_t MarkerVolgend = 0x0B17C5E2;      // every later record
    static constexpr uint32_t Koplengte = sizeof(Tekstrecordkop);

    // The table numbers whose empty file decides the case form: surnames ignore case,
    // name prefixes do not.
    static constexpr int32_t NummerAchternamen = 3;
    static constexpr int32_t NummerTussenvoegsels = 50;

    ClsBestandMetTekstrecords(const QString& alias, int32_t nummer, int32_t hoofdlettergevoelig, int32_t modus);
    // Closes the table; memory-mode changes that bewaar has not written are dropped.
    ~ClsBestandMetTekstrecords() override;

    bool maakAan() override;
    uint32_t grootte() override;
    void sluit() override;
    // Memory mode: writes the image over the file when it holds unsaved changes. True, also
    // under the write guard (without writing); a failed write raises ClsTabelFout and leaves
    // the previous file whole.
    bool bewaar() override;
    // Saves, switches and reads the table again. Memory-mode changes that could not be
    // saved (the write guard) keep the table in its mode, with a FOUT line.
    void zetModus(int32_t modus) override;
    void verwerpWijzigingen() override;
    // A file whose last record the open mended or left out is written whole as the table
    // read it, so that the tree file takes what the open said; nothing otherwise.
    bool voegJournaalIn() override;
    QString herstelBijLezen() const override;
    // The records and heads written in place in direct mode since the file stood at time
    // sinds; false when the file was written otherwise since.
    bool stukkenSinds(const QDateTime& sinds, const QDateTime& nu,
                      std::vector<std::pair<uint64_t, uint64_t>>& stukken) const override;
    // Resolves the side files, creates a missing file, reads it and builds the indexes.
    // Raises ClsTabelFout when the table cannot be opened.
    void open(const QString& bestandsnaam) override;

    void sluitBestand();
    // 1: case-sensitive, other values: case ignored. Stored in the first record's marker
    // and the table read again; an empty table keeps its form. Nothing under the write guard.
    void zetHoofdlettergevoeligheid(int32_t waarde);

    // Setting a field's text. Absent text (std::nullopt) with an old id deletes the old
    // text; an empty text gives 0; otherwise schrijfTekstrecord. 0 under the write guard.
    uint32_t zetTekst(uint32_t oudId, const std::optional<QString>& tekst, bool dirty);
    // The id of the stored text equal to tekst, adding it when there is none; 0 for an
    // empty text and under the write guard.
    uint32_t schrijfTekstrecord(QStringView tekst, bool dirty);
    // Deletes the text with that id; nothing when there is none or the guard holds.
    void verwijderTekst(uint32_t id, bool dirty);
    // verwijderTekst of each id, with the file flushed once and the lists of ids and of the
    // text order mended once instead of once per text: a clean-up deletes many texts of a
    // large list. Gives the ids deleted (unknown and repeated ids are passed over). A failed
    // write reads the table again from its file and raises, as verwijderTekst does.
    std::vector<uint32_t> verwijderTeksten(std::span<const uint32_t> ids, bool dirty);
    // The id the next added text gets: above every live id and every id the bound holds;
    // 0 when the ids are used up.
    uint32_t volgendId() const;
    // Raises the bound that new ids stay above: an id that the file named in bytes it could
    // not read whole, or that records of other tables name (a text lost to damage keeps its
    // id from a new text). Never lowered while the table lives.
    void verhoogIdGrens(uint32_t id);
    // For a table that lacks texts that records name: a record read as deleted is added to
    // what the table holds (written by the next whole write), unless it holds one, so that
    // every later open, which looks for lost texts only in a table with damage or deleted
    // records, finds them again and keeps their ids from new texts, also after a save.
    void houdVerliesBij();
    uint32_t aantal() const;
    // The text at a 0-based position of the text order. With redirect the text that the
    // record's link names, and id the link id. A null text (id unchanged) past the end; a
    // null text and id 0 with redirect on a text without a link.
    QString tekstOpPositie(uint32_t positie, uint32_t& id, bool redirect) const;
    // The ids of the live texts, rising: a walk over all texts that needs no text order.
    std::vector<uint32_t> ids() const;
    // The check before a table is made case-insensitive: makes it so, and when texts are
    // found that differ only in case, makes it case-sensitive again and gives true with
    // the pair ("Van en van") in paar.
    bool controleerDubbeleTeksten(QString& paar);
    bool zoekDubbeleTekst(QString& paar);

    // The text with that id; a null text for 0 and unknown ids. With volgLink the text of
    // the record's link id when it has one that is found (one level).
    QString geefTekst(uint32_t id, bool volgLink = false) const;
    QString geefTekstMetLink(uint32_t id) const { return geefTekst(id, true); }
    // Calls doe(QStringView) with the text with that id where it stands, under the shared
    // lock, and gives true; false, without a call, for 0 and unknown ids (no link is
    // followed). For readers that only look at a text: no copy is made. doe must not keep
    // the view nor take another table's lock.
    template <class Doe>
    bool bezoekTekst(uint32_t id, Doe&& doe) const
    {
        if (id == 0)
            return false;
        LeesGrendel grendel(slot());
        const int64_t i = idPositie(id);
        if (i < 0)
            return false;
        QString opslag;
        doe(tekstOp(m_idIndex[size_t(i)], opslag));
        return true;
    }
    // The id of the stored text equal to tekst, or 0.
    uint32_t vindTekst(const QString& tekst) const;
    // The nearest text: the id of the first text of the text order that does not collate
    // before tekst (case ignored unless the table is case-sensitive), of the last text when
    // all do, and 0 for an empty table or an empty text.
    uint32_t ZoekTekst(const QString& tekst) const;
    // Completion of typed texts from this table (the main window's data fields); off
    // until switched on. The proposal is the record's own text of the nearest text
    // (ZoekTekst), without following its link; null while completion is off or nothing is
    // found.
    void zetAutomatischAanvullen(bool aan) { m_automatischAanvullen = aan; }
    bool automatischAanvullen() const { return m_automatischAanvullen; }
    QString aanvulTekst(const QString& tekst) const;
    // zetTekst without an old id: never deletes. A view, so that a text read from
    // elsewhere is only copied when it is new.
    uint32_t tekstId(QStringView tekst, bool dirty) { return schrijfTekstrecord(tekst, dirty); }
    // A new form of a stored text that the table's comparison finds equal to it (a change of
    // case in a table that ignores case): the text keeps its id, its link and its place in
    // the text order. A form of the same byte length is written over the stored characters;
    // another length marks the old record deleted and appends one with the same id and link.
    // The id; nothing when no stored text equals tekst and under the write guard. A failed
    // write raises ClsTabelFout.
    std::optional<uint32_t> wijzigSpelling(const QString& tekst, bool markeerGewijzigd);
    // Redirects the text with that id to the text doelId (0 removes the redirect). False
    // when the id is unknown or the write guard holds.
    bool ZetDoorverwijzing(uint32_t id, uint32_t doelId, bool dirty);
    // The link id of the text with that id; 0 when it has none or is unknown.
    uint32_t linkId(uint32_t id) const;
    // The ids of the texts whose link names doel, in rising order: one pass over the records.
    std::vector<uint32_t> idsMetLink(uint32_t doel) const;

    int32_t hoofdlettergevoelig() const;
    // Room for an image of bytes and for teksten live texts, so that adding that much does
    // not grow the memory step by step; what the table holds stays, and a table that
    // already holds more is left as it is. False when the image could never be that large
    // (its offsets are 32-bit); std::bad_alloc when the memory cannot be had.
    bool reserveer(int64_t bytes, int64_t teksten);
    // The image size in bytes, and the bytes of memory held for it.
    int64_t beeldgrootte() const;
    int64_t beeldcapaciteit() const;
    // Tells vooruit where the image stands, so that it keeps the next pages of its room
    // present while many texts are appended (an import).
    void volgBeeld(NsGeheugen::AanwezigVooruit& vooruit) const;
    // Records in the file, deleted ones included.
    uint32_t aantalRecords() const;
    // The clean-up: the file rewritten with its live records alone, in id order, the first
    // carrying the case marker; deleted records, damaged stretches and a cut-off tail drop
    // out. Nothing is written when the file is that already. Gives the bytes dropped (0 when
    // nothing was written); a failed write raises ClsTabelFout, file and table as before.
    int64_t pak();
    // Record writes since the table was last closed.
    int32_t aantalWijzigingen() const;
    // Counts, for every text table of the process, each text added or deleted, each redirect
    // set and each load; a reader that remembers texts by id forgets them when it changed.
    static uint64_t tekstwijzigingen() { return s_tekstwijzigingen.load(std::memory_order_acquire); }
    bool isOpen() const;

protected:
    bool isHeel(const QString& pad) override;

private:
    enum Toegang : uint16_t { Lezen = 0, Schrijven = 1 };

    // Process-wide: a reader asks it for every text it writes from its memo.
    static inline std::atomic<uint64_t> s_tekstwijzigingen{0};

    Tekstrecordkop kopOp(uint32_t positie) const;
    // The text of the record at positie: a view into the image, or into opslag when the
    // record lies on an odd offset.
    QStringView tekstOp(uint32_t positie, QString& opslag) const;
    uint32_t idOp(uint32_t positie) const { return kopOp(positie).id; }

    void laad();
    void maakIndex();
    // A stretch of the image [begin, einde) where no whole record starts.
    struct Stuk {
        uint64_t begin = 0;
        uint64_t einde = 0;
    };
    // Finds the whole records of the image (m_idIndex, m_aantalRecords), giving the
    // stretches between them.
    std::vector<Stuk> leesRecords();
    // The image made of its whole records and what can be kept of the damaged ones, the
    // rest left out; m_herstel says what, m_idGrens takes the ids the damaged bytes name.
    void herstelBeschadigd(const std::vector<Stuk>& beschadigd);
    void openStream(uint16_t toegang);
    // Direct mode: writes the bytes at positie of the file and flushes them; memory mode:
    // only notes that the image holds unsaved changes. Raises ClsTabelFout.
    void schrijfNaarStroom(uint32_t positie, QByteArrayView bytes);
    // schrijfNaarStroom of many stretches with one open and one flush of the file.
    void schrijfStukken(std::span<const std::pair<uint32_t, QByteArrayView>> stukken);
    void zorgDatOpen();
    // The position in m_idIndex of the live record with that id; -1 when there is none.
    int64_t idPositie(uint32_t id) const;
    // volgendId for a caller that holds the lock.
    uint32_t volgendIdOnderSlot() const;
    std::optional<uint32_t> zoekGelijk(QStringView tekst, uint32_t hash) const;
    void schrijfKop(uint32_t positie, const Tekstrecordkop& kop);
    // schrijfKop of many heads with one open and one flush of the file.
    void schrijfKoppen(std::span<const std::pair<uint32_t, Tekstrecordkop>> koppen);
    // Raises the failure of a write, with the error of the call that failed (fout).
    [[noreturn]] void schrijfFout(int fout) const;
    // The image written whole over the file; the caller holds the lock. Raises ClsTabelFout.
    void schrijfBeeldHeel();
    QString tekstBijId(uint32_t id, bool volgLink) const;

    // The text order; the caller holds m_volgordeMutex.
    void zorgVoorVolgorde() const;
    bool kleinerInVolgorde(uint32_t a, uint32_t b) const;
    void verwijderUitVolgorde(uint32_t positie);

    int32_t m_hoofdlettergevoelig;
    std::atomic<bool> m_automatischAanvullen{false};
    ClsTekstvolgorde m_vergelijking;

    QByteArray m_beeld;                    // the image: the file's bytes
    std::vector<uint32_t> m_idIndex;       // offsets of the live records, ascending id
    ClsTekstzoektabel m_zoektabel;         // the same offsets by the hash of their text
    uint32_t m_aantalRecords = 0;
    int32_t m_aantalWijzigingen = 0;
    bool m_open = false;
    bool m_ongeschreven = false;           // memory mode: the image holds unsaved changes
    bool m_herlezen = false;               // memory mode: changes were thrown away, the file holds the table
    int m_handle = -1;                     // direct mode, while writing
    bool m_geschreven = false;             // direct mode: the file written since it was opened
    uint16_t m_stroomModus = Lezen;
    // The file holds records the read mended or left out (m_herstel says which): the
    // image is not the file's bytes until it is written whole.
    bool m_bestandWijkt = false;
    QString m_herstel;
    // New ids stay above this (verhoogIdGrens, and the ids of damaged records read).
    std::atomic<uint32_t> m_idGrens{0};
    // What direct mode wrote in place since the file was read, so that a save of the tree
    // file takes an appended text without comparing the whole table.
    ClsSchrijvingslog m_schrijvingen;

    // The text order: m_volgorde sorted, m_volgordeNieuw added since and not yet sorted
    // in. Readers build it under m_volgordeMutex (they share the table's lock).
    mutable std::mutex m_volgordeMutex;
    mutable std::vector<uint32_t> m_volgorde;
    mutable std::vector<uint32_t> m_volgordeNieuw;
    mutable bool m_volgordeGeldig = false;
};
