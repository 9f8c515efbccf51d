#pragma once
// The base of every table of a family tree: its identity (alias and number), its mode, its
// dirty flag and its file name, the six operations through which the database drives any
// table, the table's lock, and the file conventions every table kind shares (side files
// resolved at open, crash-safe saves, the write guard).

#include "platform/ClsVeiligBestand.h"
#include "store/ClsTabelslot.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>
#include <functional>
#include <vector>

// Access to the tables is restricted: read-only mode, or a file-maintenance job running.
// Set by the main window and the maintenance dialog; read here without a lock.
extern std::atomic<bool> TabellenBeperkt;

class ClsBestandbasis {
public:
    // The alias arrives translated; it names the table in log lines and messages.
    explicit ClsBestandbasis(const QString& alias = QString(), int32_t nummer = 0, int32_t modus = 0);
    // The most a whole write of a table holds of its file's bytes at once (bewaarVeiligInDelen).
    static constexpr size_t Schrijfdeel = size_t(8) << 20;
    virtual ~ClsBestandbasis();
    ClsBestandbasis(const ClsBestandbasis&) = delete;
    ClsBestandbasis& operator=(const ClsBestandbasis&) = delete;

    // The six operations, in the order the database knows them.
    // Creates the file as an empty table when missing: true when it made it. A create that
    // fails raises ClsTabelFout with that call's own error (maakLeegTabelbestand).
    virtual bool maakAan() = 0;
    // Size in bytes. A table that reads its file's size raises ClsTabelFout, with the
    // failing call's error, when the size cannot be read: never 0 for a file that is there.
    virtual uint32_t grootte() = 0;
    virtual void sluit() = 0;                 // releases what the table holds of its file
    virtual bool bewaar() = 0;                // writes pending changes
    virtual void zetModus(int32_t modus) = 0; // 0 memory, 1 direct
    virtual void open(const QString& bestandsnaam);   // derived versions call this first
    // Folds what the table keeps beside its file (the journal of an index table) into the
    // file, so that the file alone holds the table. True when nothing is left beside it.
    virtual bool voegJournaalIn() { return true; }
    // Whether the fold-in writes only what changed, in place (a list table), rather than
    // the whole file: a save keeps such a journal to a size that does not grow with the table.
    virtual bool voegtJournaalInOpPlaats() const { return false; }
    // The pages of its file (NsOpslaggrenzen::Paginagrootte) that a fold-in in place of what
    // changed would write, where the table knows its places (a list table); nothing otherwise.
    virtual std::optional<uint64_t> invoegpaginas() const { return std::nullopt; }
    // Writes what changed since the last write the way one change in direct mode is
    // written (to the journal of a table that keeps one, else the whole file), for a caller
    // that made several changes with the writes held back. In memory mode, and for a table
    // without a journal, the same as bewaar.
    virtual bool bewaarWijzigingen() { return bewaar(); }
    // Drops what memory mode holds and has not written, so that the next switch of mode
    // writes nothing; the tables that keep a whole copy of their file in memory override it.
    virtual void verwerpWijzigingen() {}
    // What the last read found of the journal beside the file; a table with a journal
    // overrides journaalstand, under its lock, and the four questions below read it.
    struct Journaalstand {
        // What it found damaged and could not take up (a journal's damaged or cut change of
        // a command over several tables), naming the file; empty when nothing. The table then
        // holds less than its files were given, and the database does not take the folder
        // up as it stands.
        QString schade;
        // What it left out that a crash may have cut (the last change of one table alone);
        // said, the rest stands whole. Empty when nothing.
        QString weggelaten;
        // The highest command number the journal named (0: none).
        uint32_t hoogsteOpdracht = 0;
        // Whether the journal named another state of the file, so that it was not played
        // back (ClsIndexjournaal::vanAnderBestand).
        bool vanAnderBestand = false;
        // How far from its start the journal was taken up (0: not at all).
        uint64_t heelTot = 0;
    };
    virtual Journaalstand journaalstand() const { return {}; }
    // What the last read of the table's own file found of records it could not read whole
    // (cut short, damaged, two with one id) and kept or left out, naming the table and the
    // file; empty when nothing. The open says it and writes nothing: the table holds what it
    // read, and the next save writes that.
    virtual QString herstelBijLezen() const { return {}; }
    // The one form a table's damage is said in, at the open and in the log alike: "alias
    // (file): part; part". Empty for no parts. voegSchadeToe adds a part to such a line,
    // beginning it when it is empty.
    QString schaderegel(const QStringList& delen) const;
    void voegSchadeToe(QString& regel, const QString& deel) const;
    // Whether what the read mended is held in memory only and still waits for its write: the
    // save then folds the table in, whatever its journal, so that its file holds the mend.
    virtual bool herstelWacht() const { return false; }
    QString leesschade() const { return journaalstand().schade; }
    QString weggelatenBijLezen() const { return journaalstand().weggelaten; }
    uint32_t hoogsteOpdracht() const { return journaalstand().hoogsteOpdracht; }
    bool journaalVanAnderBestand() const { return journaalstand().vanAnderBestand; }
    // The stretches (position, length) of the file that changed since it stood at time
    // sinds, now that it stands at time nu, as far as the table wrote them in place; a
    // stretch may be named more than once. False when the table does not know (the file
    // was written otherwise since).
    virtual bool stukkenSinds(const QDateTime& sinds, const QDateTime& nu,
                              std::vector<std::pair<uint64_t, uint64_t>>& stukken) const
    {
        (void)sinds;
        (void)nu;
        (void)stukken;
        return false;
    }
    // The same for the journal beside the file ("<file>.journaal"), which is only appended to.
    virtual bool journaalStukkenSinds(const QDateTime& sinds, const QDateTime& nu,
                                      std::vector<std::pair<uint64_t, uint64_t>>& stukken) const
    {
        (void)sinds;
        (void)nu;
        (void)stukken;
        return false;
    }

    // Marks the table changed. A set flag stays set; only the database clears it.
    void zetDirty(bool waarde);
    // The database's own write of the flag (after a save of the tree): no log line.
    void zetDirtyDirect(bool waarde) { m_dirty.store(waarde ? 1 : 0); }

    int32_t nummer() const { return m_nummer; }
    int32_t modus() const { return m_modus.load(); }
    bool dirty() const { return m_dirty.load() != 0; }
    const QString& alias() const { return m_alias; }
    // Grows with every hold of the table's lock that may change it; unchanged means the
    // table is as it was.
    uint64_t wijzigingsstand() const { return m_slot.aantalExclusieveHouders(); }
    QString bestandsnaam() const;
    // A whole write noted as agreeing with memory did not reach the file after all (a
    // ClsBewaarreeks not put in place): the next save writes the table again.
    void vergeetGelijkAanBestand() { m_standBijBestand.store(GeenStand, std::memory_order_relaxed); }

    // The write guard: restricted access, and the caller is not the one exempt thread.
    // Operations that change a table refuse while it holds.
    static bool schrijfwachtHoudtTegen();
    // Removes what an interrupted save left beside a file of a table (the table file, its
    // journal, its side file): "<name>.~<hex>".
    static void verwijderTijdelijkeBestandenVan(const QString& naam);
    // Only the maintenance exclusion (a job thread is registered and the caller is another
    // thread). Sizes and counts give way to this one alone, so that read-only mode still
    // answers them.
    static bool onderhoudHoudtTegen();

    // Attribute values the tables set on their files.
    static constexpr uint32_t AttribuutNormaal = 128;
    static constexpr uint32_t AttribuutAlleenLezen = 1;
    static constexpr uint32_t AttribuutAlleenLezenArchief = 33;

    // Sets a table file's attributes, keeping its archive mark: the mark tells that the
    // file was written since the tree was last packed, and only packing clears it.
    static void zetTabelattributen(const QString& pad, uint32_t attributen);

    // Asked before every write of a table's file or a file beside it (journal, side file):
    // a write outside a command marks the folder first (NsReeksvastlegging::merkBuitenOpdracht),
    // so that an open of a damaged folder never takes such a file for the state a command
    // left. Only a write into the reeks of a command on this thread (inReeks: the write goes
    // into the active reeks, if any) is one the command's traces name; a write in place never
    // is. Raises ClsTabelFout when the mark cannot be made lasting; the write must then not be
    // made. With flushVolgt the writer flushes the folder before its first change of a
    // table's bytes (a fold-in through its side file, which a crash leaves only with that
    // flush): the mark is then created without a flush of its own, and the writer says
    // NsReeksvastlegging::buitenmerkBlijvend once its flush succeeded.
    static void merkSchrijven(const QString& pad, const QString& alias, bool inReeks, bool flushVolgt = false);
    // The one way a table's file or a file beside it (journal, side file) is read: the guard
    // of a waiting commit record first (bewaakBestand, raising ClsTabelFout with alias), then
    // the file opened for reading; the handle, or -1 with the services' error. No read may
    // open a table's file otherwise: one that skipped the guard would give the records from
    // before a change that stands, and the next whole write would drop it.
    static int openLezen(const QString& pad, const QString& alias);
    // The whole file at pad, read behind the same guard; false when it cannot be read.
    static bool leesGeheel(const QString& pad, const QString& alias, QByteArray& inhoud);
    // isAanwezig and grootteVan for a file of the table alias, for code beside a table.
    static bool isAanwezig(const QString& pad, const QString& alias);
    static uint64_t grootteVan(const QString& pad, const QString& alias);

protected:
    void zetModusWaarde(int32_t modus) { m_modus.store(modus); }

    // The lock of this table: shared for reads, exclusive for writes.
    ClsTabelslot& slot() const { return m_slot; }

    // The base open, the side files resolved, then maakAan. The side files are "bak" and
    // "$$$" (data-record and text tables only, metBakEnDollars) and the temporaries of an
    // interrupted save (every kind). A missing or damaged table file is replaced by the
    // first whole one of "$$$", "bak", the temporaries; side files are removed only once a
    // whole table file is in place. Raises ClsTabelFout when a side file cannot be
    // removed or put in place.
    void openMetZijbestanden(const QString& bestandsnaam, bool metBakEnDollars = true);
    // Whether the file at pad can serve as this table (used to choose among side files).
    // The default only asks that it exists.
    virtual bool isHeel(const QString& pad);
    // Removes what an interrupted save left beside the table file ("<name>.~<hex>").
    void verwijderTijdelijkeBestanden();
    // The crash-safe save through the one writer: the complete new file beside the old one,
    // flushed, renamed over it, the folder flushed; then the attributes given. On a failure
    // "Fout bij schrijven bestand " + alias is logged and raised; nieuwOpPlaats() then tells
    // whether the new file is in place all the same (only the folder flush failed).
    // While a ClsBewaarreeks is active on this thread the file is only written, and the
    // reeks flushes it and puts it in place together with the others.
    void bewaarVeilig(const QByteArray& inhoud, uint32_t attributenNa);
    // The same for content made in parts as it is written: schrijfDelen writes every part
    // through the writer and gives false once a write failed. For a large table, whose whole
    // image beside its records would cost as much memory again; a part holds at most
    // Schrijfdeel bytes.
    void bewaarVeiligInDelen(const std::function<bool(ClsVeiligBestand&)>& schrijfDelen, uint32_t attributenNa);
    bool nieuwOpPlaats() const { return m_nieuwOpPlaats; }
    // Every read and write of a table's file passes the one guard of a folder where a commit
    // record waits (NsReeksvastlegging::bewaak) first: raises ClsTabelFout, naming the file
    // and the disk's error, while that record cannot be completed.
    void bewaakBestand(const QString& pad) const;
    void bewaakBestand() const { bewaakBestand(bestandsnaam()); }
    // The same for a reader of a table's file beside the table (its journal, a side file).
    int openLezen(const QString& pad) const { return openLezen(pad, m_alias); }
    bool leesGeheel(const QString& pad, QByteArray& inhoud) const { return leesGeheel(pad, m_alias, inhoud); }
    void merkSchrijven(const QString& pad, bool inReeks = false) const { merkSchrijven(pad, m_alias, inReeks); }
    void merkSchrijvenVoorZijbestand(const QString& pad) const { merkSchrijven(pad, m_alias, false, true); }
    // Whether the file at pad is there; a check that fails is no "absent" and raises
    // ClsTabelFout, naming the file and the disk's error.
    bool isAanwezig(const QString& pad) const { return isAanwezig(pad, m_alias); }
    // maakAan's empty file at pad, with the attributes given: false when one is there. A
    // check or create that fails raises ClsTabelFout at once, naming the file and that call's
    // own cause, never a later look-up's "absent".
    bool maakLeegTabelbestand(const QString& pad, uint32_t attributen) const;
    // The size of the file at pad; a size that cannot be read is no empty file and raises
    // ClsTabelFout the same way (a missing file too: ask isAanwezig first where it may be).
    uint64_t grootteVan(const QString& pad) const { return grootteVan(pad, m_alias); }
    // The size of the table's own file, for grootte(): 0 for a table without a file or whose
    // file is not there; a check or size that cannot be read raises as above, so that no
    // caller takes the table for empty.
    uint64_t bestandsgrootte() const
    {
        const QString naam = bestandsnaam();
        return naam.isEmpty() || !isAanwezig(naam) ? 0 : grootteVan(naam);
    }
    // Forgets what an earlier failed save left, before a write that may fail elsewhere (the
    // journal's append), so that its failure is never taken for a new file in place.
    void vergeetNieuwOpPlaats() { m_nieuwOpPlaats = false; }

    // Memory and file agree: called under the exclusive hold that wrote the whole file or
    // read it whole (nothing damaged, no journal beside it). Under a nested hold it notes
    // nothing agreeing: the hold around it may change the table after.
    void noteerGelijkAanBestand();
    // Asked first under the calling thread's outermost exclusive hold, before that hold
    // changed anything: true when no other exclusive hold came since noteerGelijkAanBestand,
    // so that a whole write would write the file as it stands. A nested hold answers false:
    // the hold around it may have changed the table.
    bool gelijkAanBestand() const;
    // For an outermost exclusive hold that changed nothing: a table that agreed with its
    // file still does after it.
    void blijftGelijkAanBestand()
    {
        if (gelijkAanBestand())
            noteerGelijkAanBestand();
    }

private:
    QStringList tijdelijkeBestanden() const;
    static QStringList tijdelijkeBestandenVan(const QString& naam);

    const int32_t m_nummer;
    std::atomic<int32_t> m_modus;
    std::atomic<int32_t> m_dirty{0};
    const QString m_alias;
    mutable std::mutex m_naamMutex;
    QString m_bestandsnaam;
    mutable ClsTabelslot m_slot;
    bool m_nieuwOpPlaats = false;
    static constexpr uint64_t GeenStand = ~uint64_t(0);
    // wijzigingsstand() when memory and file last agreed, or GeenStand.
    std::atomic<uint64_t> m_standBijBestand{GeenStand};
};

// The saves of several tables as one: while it is active on its thread, every bewaarVeilig
// writes its file without flushing it or putting it in place; zetInPlaats then flushes all
// of them and renames them together, so that a failure of any write or flush leaves every
// old table file as it was.
// Without zetInPlaats (or after annuleer) the prepared files are dropped.
class ClsBewaarreeks {
public:
    ClsBewaarreeks();
    ~ClsBewaarreeks();
    ClsBewaarreeks(const ClsBewaarreeks&) = delete;
    ClsBewaarreeks& operator=(const ClsBewaarreeks&) = delete;

    // The reeks of this thread, or null.
    static ClsBewaarreeks* actief();
    // tabel (may be null) forgets that its file agrees with memory when the reeks is not
    // put in place whole.
    void voegToe(ClsVeiligBestand bestand, uint32_t attributenNa, ClsBestandbasis* tabel = nullptr);

    // Work that may begin only once every file is in place (a table's changes written into
    // its file from a file of the reeks that holds them); run by zetInPlaats, in order,
    // after the files are in place. False from one (logged there) makes zetInPlaats false.
    void naInPlaats(std::function<bool()> werk) { m_naInPlaats.push_back(std::move(werk)); }
    // Whether a file for pad was added.
    bool heeftBestand(const QString& pad) const;
    // The command this reeks writes (ClsBewerkingsblok): its number, and whether it changes
    // more than one table. Each journal group it appends carries both (ClsIndexjournaal), so
    // that an open tells a group of a command over several tables, which no crash cuts (the
    // commit record writes it again), from the single append a crash may cut.
    void zetOpdracht(uint32_t nummer, bool meerTabellen)
    {
        m_opdracht = (nummer & ~Meerdelig) | (meerTabellen ? Meerdelig : 0u);
        m_reeks.zetOpdracht(nummer & ~Meerdelig);
    }
    uint32_t opdracht() const { return m_opdracht; }
    static constexpr uint32_t Meerdelig = 0x80000000u;
    // Bytes appended to a file that stays where it is, at positie, in place with the reeks's
    // files (ClsVeiligeReeks::voegAanvullingToe); false when the reeks holds pad whole.
    bool vulAan(const QString& pad, uint64_t positie, const QByteArray& bytes)
    {
        return m_reeks.voegAanvullingToe(pad, positie, bytes);
    }

    // Puts every prepared file in place and sets its attributes; false (logged) when a
    // rename or the folder flush fails, foutTekst() saying what is already in place.
    bool zetInPlaats();
    void annuleer();
    QString foutTekst() const { return m_reeks.foutTekst(); }
    // After a false zetInPlaats: the error number of the file call that failed, taken where
    // it failed (the attributes set after it may fail on files that are not there).
    int fout() const { return m_reeks.fout(); }
    // After a false zetInPlaats: the saves stand all the same, their way to the disk not
    // complete (ClsVeiligeReeks::staat).
    bool staat() const { return m_reeks.staat(); }

private:
    ClsVeiligeReeks m_reeks;
    std::vector<std::pair<QString, uint32_t>> m_attributen;
    std::vector<ClsBestandbasis*> m_tabellen;
    std::vector<std::function<bool()>> m_naInPlaats;
    ClsBewaarreeks* m_vorige;
    uint32_t m_opdracht = 0;
    bool m_klaar = false;
};
