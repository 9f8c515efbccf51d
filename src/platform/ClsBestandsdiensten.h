#pragma once
// The file services of the operating system that the program rests on, behind one
// interface so that tests can make any step (open, write, flush, rename) fail.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

namespace Bestandsattribuut {
constexpr uint32_t AlleenLezen = 1;
constexpr uint32_t Verborgen = 2;
constexpr uint32_t Systeem = 4;
constexpr uint32_t Map = 16;
constexpr uint32_t Archief = 32;
constexpr uint32_t Normaal = 128;
constexpr uint32_t Tijdelijk = 256;
constexpr uint32_t SymbolischeLink = 1024;   // only in folder searches; never set
constexpr uint32_t Offline = 4096;
}

// How a file is opened; the sharing part says what other openers may still do.
// No mode but SchrijvenNieuw truncates: an existing file keeps its bytes and the position
// starts at 0 (zoekPositie(h, -1) appends). Opening a folder fails.
// Sharing holds among the openers that use these services (in this and other processes):
// LezenNietDelen fails while any other open exists or anyone holds the lock of vergrendel,
// and every open fails while a LezenNietDelen open exists. The shared modes do not exclude
// one another. A refused open leaves the error EBUSY.
enum class Openmodus {
    LezenNietDelen,        // read, nobody else may have it open
    LezenDeelLezen,        // read, others may read
    SchrijvenDeelLezen,    // write (created when missing), others may read
    LezenSchrijven,        // read and write (created when missing), others may read
    SchrijvenNieuw,        // write a new, empty file (created or truncated), others may read
    // As SchrijvenNieuw, for files no archive mark is read of (report output): no mark is
    // set, so a folder of thousands of them costs no attribute or marker write per file.
    SchrijvenNieuwOngemarkeerd,
};

// Whether an open follows a symbolic link at the path's last name. Files in a tree's
// working folder and the log are opened with Weigeren: a link there fails with ELOOP, so
// nothing outside is read, truncated or written through it.
enum class Linkregel {
    Volgen,
    Weigeren,
};

struct ClsMapItem {
    QString naam;          // name only, no folder
    uint32_t attributen = 0;       // 0 when the listing was asked without them
    uint64_t grootte = 0;
    QDateTime gewijzigd;           // in UTC: an instant to compare; shown with toLocalTime
    bool isMap = false;             // never for a symbolic link, so walks do not follow one
    bool isSymbolischeLink = false;
    bool isBestand = false;         // a regular file, or a link whose target is one
    bool isLinkNaarMap = false;     // a symbolic link whose target is a folder
};

// What a folder listing reads of each entry beside its name, kind, size and time (one stat
// each). The attributes cost a look-up of the archive mark per entry: a caller that does not
// read them leaves them out.
enum class Mapvelden {
    MetAttributen,
    ZonderAttributen,
};

// A mounted file system.
struct ClsVolume {
    QString wortel;   // where it is mounted
    QString type;     // its file-system type ("ext4", "nfs4", "proc", ...)
};

// What a path leads to on its volume: two paths with the same volume and number are one file
// (hard links and links followed included).
struct ClsBestandsidentiteit {
    uint64_t apparaat = 0;
    uint64_t inode = 0;
    bool isMap = false;
    bool isSymbolischeLink = false;   // only when links are not followed
    bool isZelfde(const ClsBestandsidentiteit& ander) const
    {
        return apparaat == ander.apparaat && inode == ander.inode;
    }
};

// A write-back that startWegschrijvenOpAchtergrond runs on a thread of its own. Its end asks
// the thread to stop and waits for the step under way (a few mebibytes of one file); one
// made empty holds no thread.
class ClsAchtergrondwegschrijving {
public:
    ClsAchtergrondwegschrijving() = default;
    explicit ClsAchtergrondwegschrijving(std::jthread werker) : m_werker(std::move(werker)) {}

private:
    std::jthread m_werker;
};

// A handle is an int; -1 is "no handle". Every failing operation leaves its error number
// (errno) for laatsteFout() on the calling thread; a success leaves it as it was.
class ClsBestandsdiensten {
public:
    virtual ~ClsBestandsdiensten() = default;

    // Attributes: nullopt when the path does not exist (the last error is set).
    // Read-only is the owner's write bit (ignored on folders, which stay writable); the
    // archive mark is kept by this layer and is set on every file opened for writing,
    // created or copied. Hidden, system, temporary and offline are accepted and ignored.
    // zetAttributen replaces the whole set.
    virtual std::optional<uint32_t> attributen(const QString& pad) = 0;
    virtual bool zetAttributen(const QString& pad, uint32_t attributen) = 0;

    // False both for a path that is not there and for one the system cannot say of (the
    // last error tells them apart); a caller that must not take a failure for "absent"
    // asks bestaatZeker (isMap and grootte: isBestandZeker, grootteZeker).
    virtual bool bestaat(const QString& pad) = 0;
    virtual bool isMap(const QString& pad) = 0;
    // Whether the path's last name is a symbolic link itself, whatever its target is. With a
    // trailing "/" the path names the link's target, so it is no link.
    virtual bool isSymbolischeLink(const QString& pad) = 0;
    // Time of the last change (of a link's target), in UTC; nullopt when the path does not exist.
    virtual std::optional<QDateTime> gewijzigd(const QString& pad) = 0;
    // The volume and number of what the path names; with Weigeren a link at the last name is
    // described itself. nullopt when the path does not exist.
    virtual std::optional<ClsBestandsidentiteit> identiteit(const QString& pad, Linkregel links = Linkregel::Volgen) = 0;
    // Whether this process may write the file or change the folder (EACCES when not).
    virtual bool isSchrijfbaar(const QString& pad) = 0;
    // Whether this process may read the file or list the folder (EACCES when not).
    virtual bool isLeesbaar(const QString& pad) = 0;
    // Whether this process may run the file (EACCES when not).
    virtual bool isUitvoerbaar(const QString& pad) = 0;
    // Fails for a read-only file, a missing one and a folder; removes a link, not its target.
    virtual bool verwijderBestand(const QString& pad) = 0;
    // The copy gets the source's read-only bit and time of last change, and the archive mark;
    // an existing target (refused when read-only) is replaced only once the copy is complete.
    // It is flushed, unless its folder is one written without flushes (ClsVluchtigeMap).
    virtual bool kopieerBestand(const QString& van, const QString& naar, bool faalAlsBestaat) = 0;
    // Never replaces an existing target.
    virtual bool hernoem(const QString& van, const QString& naar) = 0;
    // Replaces the target in one atomic step; used only by schrijfVeilig-like saves.
    virtual bool hernoemOver(const QString& van, const QString& naar) = 0;
    virtual bool maakLeegBestand(const QString& pad) = 0;  // fails when the path exists
    // A second name for the file at bestaand (not what a link there points to), in the same
    // file system; fails when nieuw exists. Nothing is copied: the bytes stay one file.
    virtual bool maakHardeLink(const QString& bestaand, const QString& nieuw) = 0;
    virtual bool maakMap(const QString& pad) = 0;          // with all missing parents; true when it exists
    virtual bool verwijderLegeMap(const QString& pad) = 0;
    // A new folder only its owner may enter (mode 0700), named voorvoegsel followed by
    // characters chosen so that no existing name is taken; its path, or empty on a failure.
    virtual QString maakUniekeMap(const QString& voorvoegsel) = 0;
    // Makes the one folder (its parent must exist) only its owner may enter (mode 0700);
    // fails with EEXIST when the path exists, so that the caller knows it made it.
    virtual bool maakPriveMap(const QString& pad) = 0;
    // The mounted volumes that are ready, in the system's order (a root may come twice).
    virtual QList<ClsVolume> volumes() = 0;
    // The file-system type of the volume that holds the path; empty when unknown.
    virtual QString bestandssysteemType(const QString& pad) = 0;
    virtual std::optional<uint64_t> grootte(const QString& pad) = 0;    // 0 for a folder
    // Bytes available to the user on the volume of the path (or of its nearest existing parent).
    virtual std::optional<uint64_t> vrijeRuimte(const QString& pad) = 0;
    // Entries of a folder whose names match a wildcard pattern ("*", "?"); hidden entries included.
    // Matching ignores case; "*.*" matches every name, "." and ".." included.
    virtual QList<ClsMapItem> zoekInMap(const QString& map, const QString& patroon,
                                        Mapvelden velden = Mapvelden::MetAttributen) = 0;
    // The entries of a folder, "." and ".." left out, hidden ones included, in the system's
    // order, with only their name and kind (isMap, isBestand, isSymbolischeLink,
    // isLinkNaarMap): what a walk of a whole volume needs, at little more than the cost of
    // the listing itself (no size, time, attributes or archive mark). Empty when the folder
    // cannot be listed.
    virtual QList<ClsMapItem> lijstMap(const QString& map) = 0;
    // Absolute, with "." and ".." resolved by name (links are not followed).
    virtual QString volledigPad(const QString& pad) = 0;
    // Absolute, with every link and "." and ".." resolved; empty when the path does not exist.
    virtual QString echtPad(const QString& pad) = 0;
    virtual QString huidigeMap() = 0;

    virtual int open(const QString& pad, Openmodus modus, Linkregel links = Linkregel::Volgen) = 0;
    // A handle of the folder pad for openOnder; closed with sluit. Links on the way to it are
    // followed, none at the folder's own name (ENOTDIR or ELOOP there).
    // Services without it fail with ENOSYS, and callers then open by the full path.
    virtual int openMap(const QString& pad);
    // Opens naam (relative, "/" between its parts) below the folder of the handle map, with
    // no link at the last name followed. The system resolves every step beneath the folder,
    // whatever changed there since a check: a step or link that leads out fails with EXDEV,
    // a link at the name with ELOOP. The modes: LezenDeelLezen and LezenSchrijven open an
    // existing file as open does (never creating one); SchrijvenNieuwOngemarkeerd only
    // creates a new file, EEXIST when the name exists, without the sharing guard (no one
    // else can have opened what the call itself made). Other modes, and services without
    // it, fail with ENOSYS.
    virtual int openOnder(int map, const QString& naam, Openmodus modus);
    // Both loop until everything is done; they give the count (lees: less at the end of the
    // file, 0 there) or -1 on an error.
    virtual int64_t lees(int handle, void* buffer, int64_t aantal) = 0;
    virtual int64_t schrijf(int handle, const void* data, int64_t aantal) = 0;
    // Reads as lees does, from positie on, without using or moving the handle's position:
    // threads may read one handle side by side, each at its own place, without a lock.
    virtual int64_t leesBij(int handle, uint64_t positie, void* buffer, int64_t aantal) = 0;
    // Copies up to aantal bytes from the position of van to the position of naar, both
    // moving on: the count (less at the end of van) or -1 on an error of either side. This
    // one goes through lees and schrijf; a system that copies inside the kernel does that.
    virtual int64_t kopieer(int van, int naar, int64_t aantal);
    virtual bool zoekPositie(int handle, int64_t positie) = 0;   // -1: to the end
    // Cuts the file off (or extends it with zeros) at lengte; the position stays. Services
    // that cannot do it fail with ENOSYS.
    virtual bool zetLengte(int handle, uint64_t lengte);
    virtual bool flush(int handle) = 0;                         // fsync
    // Has the system start writing the stretch's bytes to disk without waiting for them, so
    // that the flush after waits only for the last of them. Only a hint: what is safe on
    // disk is still the flush's to say, so nothing is reported. Services without it do nothing.
    virtual void startWegschrijven(int handle, uint64_t positie, uint64_t aantal)
    {
        (void)handle;
        (void)positie;
        (void)aantal;
    }
    // startWegschrijven for the whole of each file, on a thread of its own, so that the one
    // who wrote them (the open that unpacked a tree) does not wait while the system takes them
    // in: the system would otherwise keep them in memory for minutes, and the first flush of
    // each would write the whole file back. A path that is gone by then is passed over. Only
    // a hint, as that one, and none of the services' calls: services without it do nothing.
    virtual ClsAchtergrondwegschrijving startWegschrijvenOpAchtergrond(QStringList paden)
    {
        (void)paden;
        return {};
    }
    virtual bool sluit(int handle) = 0;
    // Zero-length lock at offset 0; fails while another holder has it. Held by this open
    // (not by the process): closing another handle of the same file keeps it.
    virtual bool vergrendel(int handle) = 0;
    virtual bool ontgrendel(int handle) = 0;
    // A session's lock on the file pad (made, empty, when missing; no link at the name is
    // followed): a handle that holds it until ontgrendel and sluit, or -1, EBUSY while
    // another holder has it. Of takers at the same instant exactly one gets it, and a test
    // of it (slotGenomen, an open of these services) never makes a taker fail. Services
    // without their own take it by an unshared open and vergrendel.
    virtual int neemSlot(const QString& pad);
    // Whether a holder (this process's included) has the lock of neemSlot or vergrendel on
    // pad, asked without taking anything, so that asking never makes a taker fail; false
    // when the file is not there, nothing when the check itself failed.
    virtual std::optional<bool> slotGenomen(const QString& pad);
    virtual bool flushMap(const QString& map) = 0;
    // Makes everything written on the volume that holds map durable in one call, as the
    // flush of each file and folder there would. Services without such a call fail with
    // ENOSYS, and callers then flush file by file.
    virtual bool flushVolume(const QString& map);

    virtual int laatsteFout() const = 0;
    virtual void zetLaatsteFout(int fout) = 0;
    virtual QString foutTekst(int fout) const = 0;
    // The text of the last failure on the calling thread.
    QString laatsteFoutTekst() const { return foutTekst(laatsteFout()); }

    // The whole content in one save of the crash-safe writer (ClsVeiligBestand) through
    // these services: true only when data, rename and folder flush all succeeded.
    bool schrijfVeilig(const QString& pad, const QByteArray& inhoud);
    // The one way to ask whether a path is there, and what it is, where the answer decides
    // a write, a replace or a "not found": three answers, true (there), false (absent:
    // ENOENT, ENOTDIR) or nullopt (the check failed: EIO, ESTALE, EACCES on the way), with
    // the failed call's error left for laatsteFout().
    std::optional<bool> bestaatZeker(const QString& pad);
    // There and no folder (a link counts as its target); false for a folder too.
    std::optional<bool> isBestandZeker(const QString& pad);
    // There, with its size in grootte (0 for a folder); grootte is 0 otherwise.
    std::optional<bool> grootteZeker(const QString& pad, uint64_t& grootte);
    // Reads a whole file; false when it cannot be opened or read.
    bool leesAlles(const QString& pad, QByteArray& inhoud, Openmodus modus = Openmodus::LezenDeelLezen);

    // A folder whose files need not survive a crash: the working folder of a tree that is
    // being made, whose tree file is written durably once it is complete and which is not
    // taken up again after a crash. The crash-safe writer and the tables skip their flushes
    // of files directly in it (flushVoor), and its folder flushes.
    void zetVluchtigeMap(const QString& map, bool vluchtig);
    bool isVluchtig(const QString& pad) const;
    // flush(handle) for the file pad, unless its folder is volatile.
    bool flushVoor(const QString& pad, int handle) { return isVluchtig(pad) || flush(handle); }

private:
    mutable std::mutex m_vluchtigSlot;
    QStringList m_vluchtigeMappen;
};

// Marks a folder volatile for the length of a scope.
class ClsVluchtigeMap {
public:
    explicit ClsVluchtigeMap(const QString& map);
    ~ClsVluchtigeMap();
    ClsVluchtigeMap(const ClsVluchtigeMap&) = delete;
    ClsVluchtigeMap& operator=(const ClsVluchtigeMap&) = delete;

private:
    ClsBestandsdiensten& m_diensten;
    QString m_map;
};

// The file services in force: ClsDiensten::bestandsdiensten, which tests replace, or the
// operating system's.
ClsBestandsdiensten& Bestandsdiensten();
