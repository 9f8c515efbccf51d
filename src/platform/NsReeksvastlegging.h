#pragma once
// The commit record of a reeks of crash-safe saves in one folder (ClsVeiligeReeks): once
// every new file is complete and flushed beside its old one, the list of renames still to
// make is put down crash-safely in the folder (Bestandsnaam); only then are the files
// renamed into place, the folder flushed and the record removed. A crash before the record
// is in place leaves every old file (the temporaries are removed at the next open); a crash
// after it is completed by voltooi at the next open, which makes the renames the record
// names whose temporary files are still there. The files of the reeks are then all old or
// all new, however many renames the crash cut short. A rename that fails in a running
// session keeps its temporary file for the record: the reeks stands, and the record is
// played forward at once, else by the guard (bewaak) at the next read or write of a file in
// the folder, or at the next open (the folder is noted as waiting meanwhile). So is a record
// whose folder flush failed after all its renames.
//
// A reeks may also append to files that stay where they are (a table's journal): the record
// then holds the bytes and where they go, and they are written after the renames, flushed
// before the record goes. Writing them twice does no harm, so a crash anywhere leaves each
// such file with all of them or, before the record, none.
//
// Layout, little endian: "KSREEKS1", u32 number of renames; per rename the temporary and
// the final name (plain names in the record's folder), each a u32 length and its UTF-8
// bytes; at the end a u32 fingerprint of everything before it. A record with appends is
// marked "KSREEKS2" and holds after the renames a u32 number of appends, per append the
// file's name as above, u64 position, u32 length and the bytes; one marked "KSREEKS3" holds
// after each append's bytes the u32 mark of the file it was made for (kenmerkVoor), and an
// append goes only into a file that still bears it. The record's own write is crash-safe, so
// one that is not whole or names a path outside its folder was damaged after: it is set aside
// as "~reeks.vastlegging.beschadigd", never removed, and the open says so.
//
// A record of a command ("KSREEKS4") holds after the mark the u32 number of the command,
// then the layout of "KSREEKS3". Once done it is not removed but kept as the command's trace
// ("~opdracht.<n>.vastlegging", bewaardeNaam), and so is a record that a crash left and the
// open completes: until the next save the folder says what each command wrote. A command
// that writes one file alone needs no record; an empty "~opdracht.<n>.<file>.heel" beside it
// (heelNaam), made lasting by the flush of that write's folder, says the same; one that
// appends to one journal alone leaves "~opdracht.<n>.<journal>.<length>" once that append is
// flushed (lengteNaam), so that a journal later cut back to a group's end is told. A write of a
// table file outside a command (direct mode, a bulk entry, a fold-in, a repair) leaves the
// mark "~buiten.opdracht" instead, lasting before that write (merkBuitenOpdracht): the traces
// then no longer say what state each file holds. A save that wrote the tree file removes
// them all (ruimSporenOp).

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace NsReeksvastlegging {

inline constexpr char16_t Bestandsnaam[] = u"~reeks.vastlegging";

// Bytes written into a file of the record's folder at a position; what the file held from
// there on is cut off behind them.
struct Aanvulling {
    QString naam;   // plain name in the folder
    uint64_t positie = 0;
    QByteArray bytes;
    // The mark of the file it was made for (kenmerkVoor); none in a record of an earlier version.
    std::optional<uint32_t> kenmerk;
};

// A mark of the file at pad as it stands before positie (its head and the bytes right before
// the place, and the place): the record writes an append only into a file that still bears
// the mark it was made with. Nullopt when the file cannot be read there.
std::optional<uint32_t> kenmerkVoor(const QString& pad, uint64_t positie);

// The record for these renames (temporary, final; both in map) and appends as it is written.
// With opdracht (not 0) the record of that command.
QByteArray inhoud(const std::vector<std::pair<QString, QString>>& hernoemingen,
                  const std::vector<Aanvulling>& aanvullingen = {}, uint32_t opdracht = 0);

// The plain names of a command's traces in its folder: its record kept once done, and the
// mark of a command that wrote one file whole and nothing else.
inline constexpr char16_t Spoorvoorvoegsel[] = u"~opdracht.";
QString bewaardeNaam(uint32_t opdracht);
QString heelNaam(uint32_t opdracht, const QString& bestand);
// The file as it stood before a command's reeks replaced it whole, kept under this second name
// (a hard link, made before the rename and lasting with it by the folder's flush).
QString vorigeNaam(uint32_t opdracht, const QString& bestand);
// The mark a command that appended to one journal alone leaves beside it once that append is
// flushed: the journal's length after it. Created unflushed after that flush, so that its
// presence proves the append lasted; its absence proves nothing.
QString lengteNaam(uint32_t opdracht, const QString& bestand, uint64_t lengte);

// The one reader of a trace's name: which of the names above it is, of which command, about
// which file.
enum class Spoorsoort { Geen, Record, Heel, Vorige, Lengte };
struct Spoornaam {
    Spoorsoort soort = Spoorsoort::Geen;
    uint32_t opdracht = 0;   // also for a name of the prefix of no known kind; 0 for none
    QString bestand;         // the file it is about (Heel, Vorige, Lengte)
    uint64_t lengte = 0;     // Lengte
};
Spoornaam leesSpoornaam(const QString& naam);
// The number of the command a trace's name gives (0 when naam is no trace or gives none).
uint32_t spoornummer(const QString& naam);
// The file and length a length mark names (nullopt when naam is none).
std::optional<std::pair<QString, uint64_t>> lengteVan(const QString& naam);

// What a command's kept record says it wrote into files that stay where they are; nullopt
// for one that is not whole or of no command.
struct Opdrachtspoor {
    uint32_t opdracht = 0;
    std::vector<Aanvulling> aanvullingen;
    // The plain names of the files it wrote whole.
    std::vector<QString> bestanden;
};
std::optional<Opdrachtspoor> leesSpoor(const QByteArray& record);

// Every trace of a folder, read once: the one reader the open's checks and its take-up of
// whole commands share.
struct Sporen {
    bool buitenmerk = false;         // a write outside a command stands (Buitenmerk)
    std::vector<QString> namen;      // the plain names of the traces
    std::set<uint32_t> nummers;      // the commands they name
    std::map<uint32_t, Opdrachtspoor> records;   // the kept records that read whole
    std::vector<QString> beschadigd;             // those that do not
    // Per file the commands that wrote it whole: a kept record's renames, a mark of a whole write.
    std::map<QString, std::set<uint32_t>> schrijvers;
    // Per file the versions kept of it, by the command that replaced it.
    std::map<QString, std::map<uint32_t, QString>> vorige;
    struct Lengte {
        QString bestand;
        uint32_t opdracht = 0;
        uint64_t lengte = 0;
    };
    std::vector<Lengte> lengtes;
    // The last command that wrote the file whole (0 for none).
    uint32_t laatsteSchrijver(const QString& bestand) const;
};
Sporen leesSporen(const QString& map);

// A file of map shorter than a command's trace says that command left it (a mark of its
// length, the end of an append its kept record holds), where no later command's trace names
// it written whole. Nothing cuts a file the traces name, nor a crash what lasted: it was
// damaged. None when a write outside a command stands, after which a journal may have been
// written anew or removed without a trace.
struct Ingekort {
    QString bestand;   // plain name in map
    uint32_t opdracht = 0;
    uint64_t lengte = 0;
    uint64_t nu = 0;   // 0 for a file that is gone
};
std::vector<Ingekort> ingekort(const QString& map);
inline constexpr char16_t Buitenmerk[] = u"~buiten.opdracht";
// Before a write of the file pad outside a command: the mark in its folder that such a write
// was made since the last save, created and made lasting by a flush of the folder at the
// first such write after each save; false (the file services' error left) when it could not
// be, and the write must then not be made. With flushVolgt the caller flushes the folder
// itself before it changes a table's bytes (a fold-in's side file): the mark is only created
// then, and counts as lasting once the caller says that flush succeeded (buitenmerkBlijvend).
bool merkBuitenOpdracht(const QString& pad, bool flushVolgt = false);
void buitenmerkBlijvend(const QString& pad);
// The highest command number a trace in map names (0 for none), so that a session goes on
// above every command an earlier one left a trace of.
uint32_t hoogsteSpoor(const QString& map);
// Removes every trace in map, the mark of a write outside a command with them; false (the file services' error left) when a removal failed.
bool ruimSporenOp(const QString& map);

// Writes an append into the file at pad, which holds at least positie bytes, and with flush
// flushes it; false when the file is not there or shorter, or a step failed. With
// terugBijFout a failure cuts the file back to the position.
bool vulAan(const QString& pad, uint64_t positie, const QByteArray& bytes, bool flush, bool terugBijFout);

// Completes a reeks that a crash cut short in map, before the files there are opened; true
// when there was none or it is completed, false when a check, a rename or the removal of the
// record failed (it stays for the next open; the caller says so).
bool voltooi(const QString& map);
// The same; a record that is not whole (damaged after it was put in place, perhaps once part
// of it was applied) is never removed: it is set aside beside it, opzij naming where, and
// the folder's files must then not be taken up as they stand.
bool voltooi(const QString& map, QString& opzij);

// Notes that a record in map waits on renames that failed in this session; voltooi clears it.
void noteerWachtend(const QString& map);
// Whether a record in map waits on renames that failed in this session.
bool wacht(const QString& map);

// The one guard of every read and write of a file in a folder where a record of this session
// waits: the record is completed first, so that nothing reads a file the record is still to
// put in place, nor writes one that the record would then put an older file over. True when
// nothing waits in map or the record is completed; false while the disk still fails (its
// error left for the caller), and the file must then not be used.
bool bewaakMap(const QString& map);
// The same for the folder of the file pad.
bool bewaak(const QString& pad);
// What a caller says of a use of the file pad that the guard refused, with the error fout that
// the guard's failure left (taken right after it).
QString geweigerdTekst(const QString& pad, int fout);

}
