#pragma once
// The one crash-safe writer of the program: every save of a file streams its new content
// into a temporary file beside the old one, flushes and closes it, renames it over the old
// one and flushes the folder. The old file stays whole until the new one is complete.
//
// One policy for every caller: a save succeeds only when the data, the rename and the
// folder flush all succeeded. Otherwise voltooi() gives false, the caller reports the
// failure, and foutTekst() says whether the new file is already in place (the rename was
// made but the folder flush failed: the new content is there, but may not survive a crash).
//
// The writer goes through the installed file services, so that tests can fail any step.
// Without a successful voltooi() the destructor closes and removes the temporary file.

#include "platform/ClsBestandsdiensten.h"

#include <QByteArray>
#include <QString>
#include <vector>

class ClsVeiligBestand {
public:
    enum class Toestand {
        Nieuw,           // not opened yet
        Open,            // the temporary file takes data
        Voorbereid,      // the temporary file is complete, flushed and closed
        Bewaard,         // the new file is in place and its folder flushed
        Mislukt,         // failed before the rename: the old file is untouched
        NietVastgelegd,  // the new file is in place, but the folder flush failed
    };

    struct Opties {
        // The temporary file; empty gives pad + ".~" and a random hex number, a name of its
        // own for every save, so that two saves of one file never share a temporary file.
        QString tijdelijkPad;
        // When there is no old file, the rename never replaces one that appeared meanwhile.
        bool nooitVervangenAlsAfwezig = false;
        // A failed rename keeps the complete temporary file (a large container is not
        // thrown away when only its rename failed; the caller names it).
        bool houdTijdelijkAlsHernoemenFaalt = false;
        // The services to write through; the installed ones when null.
        ClsBestandsdiensten* diensten = nullptr;
        // False for output that is made again from what it shows (a report): it still
        // appears under its name only whole, but nothing waits for the disk (no data or
        // folder flush), as for a volatile folder.
        bool wachtOpSchijf = true;
    };

    explicit ClsVeiligBestand(QString pad);
    ClsVeiligBestand(QString pad, Opties opties);
    ~ClsVeiligBestand();
    ClsVeiligBestand(const ClsVeiligBestand&) = delete;
    ClsVeiligBestand& operator=(const ClsVeiligBestand&) = delete;
    ClsVeiligBestand(ClsVeiligBestand&& ander) noexcept;
    ClsVeiligBestand& operator=(ClsVeiligBestand&&) = delete;

    // Creates the temporary file (emptied when it is left over from before).
    bool open();
    // Appends; after a failed write every later one fails too, and so does voltooi().
    bool schrijf(const void* data, int64_t aantal);
    bool schrijf(const QByteArray& data) { return schrijf(data.constData(), data.size()); }
    // The handle of the temporary file, for a caller that streams through the services
    // itself; -1 when not open. Its writes are checked by the caller (meldFout).
    int handle() const { return m_handle; }
    // Records a failure of a write the caller made through handle().
    void meldFout(int fout);

    // Flushes and closes the temporary file; a read-only old file gives a read-only new one.
    bool bereidVoor();
    // Renames the prepared file into place and flushes the folder (with flushMap false the
    // caller flushes it, once for several files: zetGereed then marks the save done).
    bool zetInPlaats(bool flushMap = true);
    void zetGereed(bool mapGeflusht);
    // bereidVoor and zetInPlaats: the whole save.
    bool voltooi();
    // Names the file the content goes to, for a content whose name is settled only once it
    // is written (a report file whose name its end decides); before bereidVoor.
    void zetDoel(QString pad);
    // Drops the temporary file; the old file stays as it was.
    void annuleer();
    // Leaves the prepared temporary file where it is: a commit record names it, which puts
    // it in place (NsReeksvastlegging).
    void laatVoorVastlegging();

    Toestand toestand() const { return m_toestand; }
    bool nieuwOpPlaats() const { return m_toestand == Toestand::Bewaard || m_toestand == Toestand::NietVastgelegd; }
    // The error number of the step that failed (0 when none did).
    int fout() const { return m_fout; }
    // The system's text of that error, and whether the new file is already in place.
    QString foutTekst() const;
    const QString& pad() const { return m_pad; }
    const QString& tijdelijkPad() const { return m_tijdelijk; }

    // The whole save of one content in one call.
    static bool schrijfAlles(const QString& pad, const QByteArray& inhoud, QString* foutTekst = nullptr);
    bool schrijfAlles(const QByteArray& inhoud, QString* foutTekst = nullptr);
    // Puts a side file in place of a table file (van becomes naar) and flushes the folder,
    // under the same policy; vervang: naar may exist and is replaced.
    static bool hernoemInPlaats(const QString& van, const QString& naar, bool vervang);
    // What a write to pad that was killed left: its temporary files, which never took its
    // place. Only for a path that no other write has open.
    static void VerwijderResten(const QString& pad);

private:
    bool faal(int fout);
    void ruimOp();

    ClsBestandsdiensten& m_diensten;
    QString m_pad;
    QString m_tijdelijk;
    bool m_nooitVervangen = false;
    bool m_houdTijdelijk = false;
    bool m_wachtOpSchijf = true;
    bool m_oudBestond = false;
    bool m_alleenLezen = false;
    // Written bytes are handed to the disk in parts of this size as they come (not for a
    // volatile folder, which is never flushed).
    static constexpr int64_t Wegschrijfstuk = int64_t(8) << 20;
    // The system is given the bytes in writes of at most this. It keeps a file's pages in
    // units as large as the writes that filled them (up to 2 MiB), and a later write of one
    // record in place (a list's fold-in, the tree file's write-in) costs it the whole unit,
    // in the write and again in the flush: after writes of 1 MiB such a record cost about
    // 36 us, after writes of 64 KiB 7 us, while the whole write costs no more.
    static constexpr int64_t Schrijfeenheid = int64_t(64) << 10;
    bool m_wegschrijven = false;
    int64_t m_geschreven = 0;
    int64_t m_aangeboden = 0;
    int m_handle = -1;
    int m_fout = 0;
    Toestand m_toestand = Toestand::Nieuw;
};

// Several crash-safe saves that go in place together: every file is written first; only
// when all of them are complete and flushed are they renamed into place, and their folders
// flushed once each. A failure before that leaves every old file as it was.
class ClsVeiligeReeks {
public:
    // Takes a writer that holds its whole content: open (zetInPlaats prepares it, so that the
    // disk writes it while the next file is written) or prepared. It takes the place of an
    // append to the same file.
    void voegToe(ClsVeiligBestand bestand);
    // Bytes to write into a file that stays where it is, at positie (its end, or the end of
    // its last whole part), together with the reeks's files: after a crash the file holds
    // them exactly when the other files are the new ones. An append that continues one of
    // the same file joins it. False when the reeks holds a whole new file for pad.
    bool voegAanvullingToe(const QString& pad, uint64_t positie, const QByteArray& bytes);
    bool isLeeg() const { return m_bestanden.empty() && m_aanvullingen.empty(); }
    // The command the reeks writes (0: none), whose traces it leaves (NsReeksvastlegging).
    void zetOpdracht(uint32_t nummer) { m_opdracht = nummer; }
    // Prepares those still open, then renames all into place and flushes their folders;
    // false at the first failure (a failed preparation leaves every old file; after a failed
    // rename the files before it are in place; nieuwOpPlaats says whether any is). A reeks
    // in a folder where an earlier one waits on its commit record completes that first, or
    // fails before anything of its own is in place.
    bool zetInPlaats();
    // Drops every prepared file.
    void annuleer();
    bool nieuwOpPlaats() const { return m_opPlaats; }
    // After a false zetInPlaats: the reeks stands all the same. Its files are all in place
    // but their folder flush failed, or its commit record is in place and puts the files
    // whose rename failed in place at the next use of the folder or the next open.
    bool staat() const { return m_staat; }
    QString foutTekst() const { return m_foutTekst; }
    // After a false zetInPlaats: the error number of the call that failed, taken where it
    // failed, before the clean-up (0 when none failed).
    int fout() const { return m_fout; }

private:
    // False, with the thread's last error set back to m_fout.
    bool faal();

    struct Aanvulling {
        QString pad;
        uint64_t positie = 0;
        QByteArray bytes;
    };
    std::vector<ClsVeiligBestand> m_bestanden;
    std::vector<Aanvulling> m_aanvullingen;
    uint32_t m_opdracht = 0;
    bool m_opPlaats = false;
    bool m_staat = false;
    QString m_foutTekst;
    int m_fout = 0;
};
