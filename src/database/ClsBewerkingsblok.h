#pragma once
// A command that edits many records as one unit of work: while the block is open, the
// tables of an open tree in direct mode hold their changes in memory (as in memory mode),
// so that an edit no longer reaches its file and the disk on its own. At the end of the
// block every changed table is written once, the way one change in direct mode is (to
// its journal where the journal takes it, else the whole file), and all of those files go
// in place together (ClsBewaarreeks): a crash at any step leaves the tree as before the
// block or as after it, never with part of it. A block opened while another is open on
// the tree joins the outer one, also on another thread (the check run and the maintenance
// job open theirs on their own threads): its edits reach the disk with the outer block's,
// at its end. A tree in memory mode is left as it is. Every command that changes the tree,
// one record or many, runs in a block, so that no crash leaves part of it in the working
// folder (which the next open would offer back as kept edits).
//
//     ClsBewerkingsblok blok(db);
//     ... many edits ...
//     if (!blok.voltooi()) ... // the changes are gone, the tables read anew from disk
//
// Without voltooi, the destructor ends the block the same way (its failure logged); an
// exception that leaves the block's scope takes its changes back instead (verwerp).

#include "util/ClsLog.h"

#include <QString>
#include <cstdint>
#include <vector>

class ClsBestandbasis;
class ClsDatabase;

class ClsBewerkingsblok {
public:
    // meldingBijFout, when given, is shown to the user when the block's changes cannot be
    // written (the tree is then as it was before the block).
    explicit ClsBewerkingsblok(ClsDatabase& database, QString meldingBijFout = {});
    ~ClsBewerkingsblok();
    ClsBewerkingsblok(const ClsBewerkingsblok&) = delete;
    ClsBewerkingsblok& operator=(const ClsBewerkingsblok&) = delete;

    // Ends the block: true when its changes are on disk (or, for a nested block or a tree
    // not in direct mode, when they are where the outer work keeps them). False (logged)
    // when they could not be written: the tables are read back as they were before it.
    // Also true when the changes stand but their way to the disk was cut short after their
    // commit record (a rename or the folder flush failed): the rest is done at the next
    // use or open, and the user is told with Vastgelegdmelding.
    bool voltooi();
    // Ends the block without writing: its changes are taken back, the tables read anew as
    // their files hold them (the outermost block; a nested one leaves it to the outer one).
    void verwerp();

    // The message of a command whose block could not be written.
    static QString Foutmelding();
    // The message of a command whose changes stand but may not be safe on disk yet, with the
    // cause of the call that failed (errno fout, in the folder map); it begins with
    // Vastgelegdbegin.
    static QString Vastgelegdmelding(int fout, const QString& map);
    static QString Vastgelegdbegin();
    // A failure's message with the cause of the write that failed (errno fout, in the
    // folder map), as a failed save names it; the message alone when none is known.
    static QString metOorzaak(const QString& melding, int fout, const QString& map);

    // After a voltooi that gave false: the error of the file call that failed, as the failure
    // carried it (0 when none was carried), for a caller that tells the failure itself.
    int fout() const { return m_fout; }

    // Whether a block holds the writes of this tree (on any thread).
    static bool houdtVast(const ClsDatabase& database);

private:
    // Whether the changes stand; staat tells a reeks that stands though its end failed, fout
    // the error of the file call that failed.
    bool schrijfAlles(bool& staat, int& fout);
    void leesOpnieuw();

    // The command's log lines go out together, after its end write.
    ClsLog::Bundel m_logbundel;
    ClsDatabase& m_db;
    bool m_buitenste = false;
    bool m_klaar = false;
    int m_uitzonderingen = 0;   // exceptions in flight when the block began
    // The tables were not as their files hold them and could not be read anew: the block
    // writes nothing (errno of that read).
    bool m_nietInStap = false;
    int m_nietInStapFout = 0;
    int m_fout = 0;   // of the failed voltooi
    QString m_melding;
    struct Tabel {
        ClsBestandbasis* tabel;
        int32_t modus;     // before the block
        uint64_t stand;    // wijzigingsstand once in memory mode: unchanged, nothing to write
    };
    std::vector<Tabel> m_modi;   // the tables switched
};
