#include "platform/PosixBestandsdiensten.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <limits>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

// The error of the last failed call of this thread; each thread has its own.
thread_local int t_laatsteFout = 0;

bool faal(int fout)
{
    t_laatsteFout = fout;
    return false;
}

bool faal() { return faal(errno); }

QByteArray naarBytes(const QString& pad) { return QFile::encodeName(pad); }

QByteArray zonderSlotSlash(QByteArray pad)
{
    while (pad.size() > 1 && pad.endsWith('/'))
        pad.chop(1);
    return pad;
}

// Folder and name of a path; a name without folder lies in ".".
std::pair<QByteArray, QByteArray> splits(const QByteArray& pad)
{
    const QByteArray p = zonderSlotSlash(pad);
    const qsizetype slash = p.lastIndexOf('/');
    if (slash < 0)
        return {QByteArrayLiteral("."), p};
    return {slash == 0 ? QByteArrayLiteral("/") : p.left(slash), p.mid(slash + 1)};
}

QByteArray binnen(const QByteArray& map, const QByteArray& naam)
{
    return map.endsWith('/') ? map + naam : map + '/' + naam;
}

QByteArray tijdelijkeNaam(const QByteArray& pad)
{
    return zonderSlotSlash(pad) + ".~" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
}

// Closes a descriptor on every way out.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int f) : fd(f) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int geefVrij() { return std::exchange(fd, -1); }
};

bool isMarkeringsnaam(const QByteArray& naam)
{
    return naam.startsWith(PosixBestandsdiensten::markeringsbestand);
}

bool geenXattr(int fout) { return fout == ENOTSUP || fout == EOPNOTSUPP; }

QSet<QByteArray> leesMarkering(const QByteArray& map)
{
    QSet<QByteArray> namen;
    Descriptor fd(::open(binnen(map, PosixBestandsdiensten::markeringsbestand).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.fd < 0)
        return namen;
    QByteArray inhoud;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        inhoud.append(buffer, n);
    }
    for (const QByteArray& regel : inhoud.split('\n'))
        if (!regel.isEmpty())
            namen.insert(regel);
    return namen;
}

bool schrijfAlles(int fd, const char* data, qsizetype aantal)
{
    while (aantal > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(aantal));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        aantal -= n;
    }
    return true;
}

bool schrijfMarkering(const QByteArray& map, const QSet<QByteArray>& namen)
{
    const QByteArray pad = binnen(map, PosixBestandsdiensten::markeringsbestand);
    if (namen.isEmpty())
        return ::unlink(pad.constData()) == 0 || errno == ENOENT;
    QList<QByteArray> gesorteerd(namen.begin(), namen.end());
    std::sort(gesorteerd.begin(), gesorteerd.end());
    QByteArray inhoud;
    for (const QByteArray& naam : gesorteerd)
        inhoud += naam + '\n';
    // Replaced by a rename, so a reader never sees half a list.
    const QByteArray tijdelijk = pad + ".~";
    Descriptor fd(::open(tijdelijk.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.fd < 0)
        return false;
    if (!schrijfAlles(fd.fd, inhoud.constData(), inhoud.size()) || ::fsync(fd.fd) != 0
        || ::close(fd.geefVrij()) != 0 || ::rename(tijdelijk.constData(), pad.constData()) != 0) {
        const int fout = errno;
        ::unlink(tijdelijk.constData());
        errno = fout;
        return false;
    }
    return true;
}

// Changes entries of one folder's marker file. The flock on the folder serialises the
// read-modify-write between threads and processes.
bool wijzigMarkering(const QByteArray& map, const QList<std::pair<QByteArray, bool>>& wijzigingen)
{
    for (const auto& [naam, aan] : wijzigingen)
        if (aan && (naam.contains('\n') || naam.isEmpty()))
            return faal(EINVAL);
    Descriptor fd(::open(map.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.fd < 0)
        return faal();
    while (::flock(fd.fd, LOCK_EX) != 0) {
        if (errno != EINTR)
            break;      // without a lock the update is still made, merely unguarded
    }
    QSet<QByteArray> namen = leesMarkering(map);
    const QSet<QByteArray> oud = namen;
    for (const auto& [naam, aan] : wijzigingen) {
        if (aan)
            namen.insert(naam);
        else
            namen.remove(naam);
    }
    if (namen == oud)
        return true;
    return schrijfMarkering(map, namen) || faal();
}

bool statPad(const QByteArray& pad, struct stat& st)
{
    if (pad.isEmpty()) {
        errno = ENOENT;
        return false;
    }
    return ::stat(pad.constData(), &st) == 0;
}

// In UTC: a time in local time looks the zone up (tzset reads the zone file again) for each
// entry of a listing, and the callers compare times or show them in local time themselves.
QDateTime wijzigtijd(const struct stat& st)
{
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000,
                                          Qt::UTC);
}

uint32_t basisAttributen(const struct stat& st)
{
    uint32_t a = 0;
    if (S_ISDIR(st.st_mode))
        a |= Bestandsattribuut::Map;
    if (!(st.st_mode & S_IWUSR))
        a |= Bestandsattribuut::AlleenLezen;
    return a;
}

uint32_t metNormaal(uint32_t a) { return a == 0 ? Bestandsattribuut::Normaal : a; }

bool isOpBestand(const QByteArray& pad)
{
    struct stat st;
    return ::lstat(pad.constData(), &st) == 0;
}

bool hernoemZonderVervangen(const QByteArray& van, const QByteArray& naar)
{
    if (::renameat2(AT_FDCWD, van.constData(), AT_FDCWD, naar.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    // The file system has no such rename: a hard link cannot replace a name either.
    if (::link(van.constData(), naar.constData()) == 0) {
        if (::unlink(van.constData()) == 0)
            return true;
        const int fout = errno;
        ::unlink(naar.constData());
        errno = fout;
        return false;
    }
    if (errno == EEXIST)
        return false;
    // Folders, and file systems without hard links: test, then rename. Not atomic, but
    // the best these file systems allow.
    if (isOpBestand(naar)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(van.constData(), naar.constData()) == 0;
}

// Reads until aantal bytes came or the file ended, past interruptions: the count, or -1 on an
// error. lees(p, n, gelezen) is one system read of n bytes into p, gelezen bytes in.
template <class Lees>
int64_t leesTotAantal(void* buffer, int64_t aantal, Lees lees)
{
    char* p = static_cast<char*>(buffer);
    int64_t gelezen = 0;
    while (gelezen < aantal) {
        const ssize_t n = lees(p + gelezen, static_cast<size_t>(aantal - gelezen), gelezen);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            faal();
            return -1;
        }
        if (n == 0)
            break;
        gelezen += n;
    }
    return gelezen;
}

} // namespace

PosixBestandsdiensten::PosixBestandsdiensten(Archiefopslag opslag) : m_opslag(opslag) {}

// Whether the archive mark of names in this path's folder lives in the marker file.
bool PosixBestandsdiensten::gebruiktMarkering(const QByteArray& pad) const
{
    if (m_opslag == Archiefopslag::AlleenMarkering)
        return true;
    const QByteArray map = splits(pad).first;
    return ::getxattr(map.constData(), archiefAttribuut, nullptr, 0) < 0 && geenXattr(errno);
}

bool PosixBestandsdiensten::inMarkering(const QByteArray& pad) const
{
    const auto [map, naam] = splits(pad);
    return leesMarkering(map).contains(naam);
}

bool PosixBestandsdiensten::heeftArchief(const QByteArray& pad) const
{
    if (m_opslag == Archiefopslag::AlleenMarkering)
        return inMarkering(pad);
    if (::getxattr(pad.constData(), archiefAttribuut, nullptr, 0) >= 0)
        return true;
    return geenXattr(errno) && inMarkering(pad);
}

bool PosixBestandsdiensten::zetArchiefMarkering(const QByteArray& pad, bool aan)
{
    const auto [map, naam] = splits(pad);
    return wijzigMarkering(map, {{naam, aan}});
}

bool PosixBestandsdiensten::zetArchief(const QByteArray& pad, bool aan)
{
    if (m_opslag != Archiefopslag::AlleenMarkering) {
        const int r = aan ? ::setxattr(pad.constData(), archiefAttribuut, "1", 1, 0)
                          : ::removexattr(pad.constData(), archiefAttribuut);
        if (r == 0 || (!aan && errno == ENODATA))
            return true;
        if (!geenXattr(errno))
            return faal();
    }
    return zetArchiefMarkering(pad, aan);
}

// A file opened for writing, created or copied is marked as written since it was last
// archived. The mark is a side matter: a file whose mark cannot be set is still written.
// A file just created has no mark yet, so it is set without reading it first.
void PosixBestandsdiensten::markeerGeschreven(int fd, const QByteArray& pad, bool nieuw)
{
    if (m_opslag != Archiefopslag::AlleenMarkering) {
        if (!nieuw && ::fgetxattr(fd, archiefAttribuut, nullptr, 0) >= 0)
            return;
        if ((nieuw || errno == ENODATA) && ::fsetxattr(fd, archiefAttribuut, "1", 1, 0) == 0)
            return;
        if (!geenXattr(errno))
            return;
    }
    zetArchiefMarkering(pad, true);
}

void PosixBestandsdiensten::verplaatsMarkering(const QByteArray& van, const QByteArray& naar, bool gemarkeerd)
{
    const auto [mapVan, naamVan] = splits(van);
    const auto [mapNaar, naamNaar] = splits(naar);
    // The data is already in place; a marker that cannot be written loses only the mark.
    if (mapVan == mapNaar) {
        wijzigMarkering(mapVan, {{naamVan, false}, {naamNaar, gemarkeerd}});
    } else {
        wijzigMarkering(mapVan, {{naamVan, false}});
        wijzigMarkering(mapNaar, {{naamNaar, gemarkeerd}});
    }
}

std::optional<uint32_t> PosixBestandsdiensten::attributen(const QString& pad)
{
    const QByteArray p = naarBytes(pad);
    struct stat st;
    if (!statPad(p, st)) {
        faal();
        return std::nullopt;
    }
    uint32_t a = basisAttributen(st);
    if (heeftArchief(p))
        a |= Bestandsattribuut::Archief;
    return metNormaal(a);
}

bool PosixBestandsdiensten::zetAttributen(const QString& pad, uint32_t attributen)
{
    const QByteArray p = naarBytes(pad);
    struct stat st;
    if (!statPad(p, st))
        return faal();
    const mode_t huidig = st.st_mode & 07777;
    mode_t doel = huidig;
    // A read-only folder would refuse new files, which the read-only mark never meant.
    if (!S_ISDIR(st.st_mode))
        doel = (attributen & Bestandsattribuut::AlleenLezen) ? (huidig & ~mode_t(0222)) : (huidig | S_IWUSR);

    const bool archief = (attributen & Bestandsattribuut::Archief) != 0;
    if (heeftArchief(p) != archief) {
        // An extended attribute can only be changed while the file is writable.
        const bool tijdelijkSchrijfbaar = !(huidig & S_IWUSR) && !gebruiktMarkering(p);
        if (tijdelijkSchrijfbaar && ::chmod(p.constData(), huidig | S_IWUSR) != 0)
            return faal();
        if (!zetArchief(p, archief)) {
            const int fout = t_laatsteFout;
            if (tijdelijkSchrijfbaar)
                ::chmod(p.constData(), huidig);
            return faal(fout);
        }
        if (tijdelijkSchrijfbaar && doel == huidig && ::chmod(p.constData(), huidig) != 0)
            return faal();
    }
    if (doel != huidig && ::chmod(p.constData(), doel) != 0)
        return faal();
    return true;
}

bool PosixBestandsdiensten::bestaat(const QString& pad)
{
    struct stat st;
    return statPad(naarBytes(pad), st) || faal();
}

bool PosixBestandsdiensten::isMap(const QString& pad)
{
    struct stat st;
    if (!statPad(naarBytes(pad), st))
        return faal();
    return S_ISDIR(st.st_mode) || faal(ENOTDIR);
}

bool PosixBestandsdiensten::isSymbolischeLink(const QString& pad)
{
    const QByteArray p = naarBytes(pad);
    struct stat st;
    if (p.isEmpty())
        return faal(ENOENT);
    if (::lstat(p.constData(), &st) != 0)
        return faal();
    return S_ISLNK(st.st_mode) || faal(EINVAL);
}

std::optional<QDateTime> PosixBestandsdiensten::gewijzigd(const QString& pad)
{
    struct stat st;
    if (!statPad(naarBytes(pad), st)) {
        faal();
        return std::nullopt;
    }
    return wijzigtijd(st);
}

std::optional<ClsBestandsidentiteit> PosixBestandsdiensten::identiteit(const QString& pad, Linkregel links)
{
    const QByteArray p = naarBytes(pad);
    struct stat st;
    if (p.isEmpty()) {
        faal(ENOENT);
        return std::nullopt;
    }
    if ((links == Linkregel::Volgen ? ::stat(p.constData(), &st) : ::lstat(p.constData(), &st)) != 0) {
        faal();
        return std::nullopt;
    }
    ClsBestandsidentiteit uit;
    uit.apparaat = static_cast<uint64_t>(st.st_dev);
    uit.inode = static_cast<uint64_t>(st.st_ino);
    uit.isMap = S_ISDIR(st.st_mode);
    uit.isSymbolischeLink = S_ISLNK(st.st_mode);
    return uit;
}

bool PosixBestandsdiensten::isSchrijfbaar(const QString& pad)
{
    const QByteArray p = naarBytes(pad);
    if (p.isEmpty())
        return faal(ENOENT);
    return ::access(p.constData(), W_OK) == 0 || faal();
}

bool PosixBestandsdiensten::isLeesbaar(const QString& pad)
{
    const QByteArray p = naarBytes(pad);
    if (p.isEmpty())
        return faal(ENOENT);
    return ::access(p.constData(), R_OK) == 0 || faal();
}

bool PosixBestandsdiensten::isUitvoerbaar(const QString& pad)
{
    const QByteArray p = naarBytes(pad);
    if (p.isEmpty())
        return faal(ENOENT);
    return ::access(p.constData(), X_OK) == 0 || faal();
}

bool PosixBestandsdiensten::verwijderBestand(const QString& pad)
{
    const QByteArray p = naarBytes(pad);
    struct stat st;
    if (p.isEmpty())
        return faal(ENOENT);
    if (::lstat(p.constData(), &st) != 0)
        return faal();
    if (S_ISDIR(st.st_mode))
        return faal(EISDIR);
    if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
        return faal(EACCES);
    const bool markering = gebruiktMarkering(p);
    if (::unlink(p.constData()) != 0)
        return faal();
    if (markering)
        zetArchiefMarkering(p, false);
    return true;
}

bool PosixBestandsdiensten::kopieerBestand(const QString& van, const QString& naar, bool faalAlsBestaat)
{
    const QByteArray bron = naarBytes(van);
    const QByteArray doel = zonderSlotSlash(naarBytes(naar));
    if (bron.isEmpty() || doel.isEmpty())
        return faal(ENOENT);
    Descriptor in(::open(bron.constData(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0)
        return faal();
    struct stat st;
    if (::fstat(in.fd, &st) != 0)
        return faal();
    if (S_ISDIR(st.st_mode))
        return faal(EISDIR);
    struct stat bestaand;
    if (::stat(doel.constData(), &bestaand) == 0) {
        if (faalAlsBestaat)
            return faal(EEXIST);
        if (S_ISDIR(bestaand.st_mode))
            return faal(EISDIR);
        // A read-only target is not overwritten.
        if (!(bestaand.st_mode & S_IWUSR))
            return faal(EACCES);
    }

    // The copy is made under a temporary name and renamed into place once complete, so a
    // failed copy never leaves a truncated target.
    const QByteArray tijdelijk = tijdelijkeNaam(doel);
    Descriptor uit(::open(tijdelijk.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (uit.fd < 0)
        return faal();
    auto ruimOp = [&] {
        const int fout = errno;
        if (uit.fd >= 0)
            ::close(uit.geefVrij());
        ::unlink(tijdelijk.constData());
        return faal(fout);
    };
    const auto buffer = std::make_unique_for_overwrite<char[]>(1 << 20);
    for (;;) {
        const ssize_t n = ::read(in.fd, buffer.get(), 1 << 20);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ruimOp();
        if (n == 0)
            break;
        if (!schrijfAlles(uit.fd, buffer.get(), n))
            return ruimOp();
    }
    // The copy is a newly written file and carries the archive mark. In the marker file it
    // is set once the copy has its final name.
    const bool markering = gebruiktMarkering(doel);
    if (!markering)
        ::fsetxattr(uit.fd, archiefAttribuut, "1", 1, 0);
    const struct timespec tijden[2] = {st.st_atim, st.st_mtim};
    // A copy into a folder written without flushes is made durable with that folder.
    if ((!isVluchtig(naar) && ::fsync(uit.fd) != 0) || ::fchmod(uit.fd, st.st_mode & 07777) != 0
        || ::futimens(uit.fd, tijden) != 0)
        return ruimOp();
    if (::close(uit.geefVrij()) != 0)
        return ruimOp();
    const bool hernoemd = faalAlsBestaat ? hernoemZonderVervangen(tijdelijk, doel)
                                         : ::rename(tijdelijk.constData(), doel.constData()) == 0;
    if (!hernoemd)
        return ruimOp();
    if (markering)
        zetArchiefMarkering(doel, true);
    return true;
}

bool PosixBestandsdiensten::hernoem(const QString& van, const QString& naar)
{
    const QByteArray oud = zonderSlotSlash(naarBytes(van));
    const QByteArray nieuw = zonderSlotSlash(naarBytes(naar));
    if (oud.isEmpty() || nieuw.isEmpty())
        return faal(ENOENT);
    const bool markering = gebruiktMarkering(oud);
    const bool gemarkeerd = markering && inMarkering(oud);
    if (!hernoemZonderVervangen(oud, nieuw))
        return faal();
    if (markering)
        verplaatsMarkering(oud, nieuw, gemarkeerd);
    return true;
}

bool PosixBestandsdiensten::hernoemOver(const QString& van, const QString& naar)
{
    const QByteArray oud = zonderSlotSlash(naarBytes(van));
    const QByteArray nieuw = zonderSlotSlash(naarBytes(naar));
    if (oud.isEmpty() || nieuw.isEmpty())
        return faal(ENOENT);
    const bool markering = gebruiktMarkering(oud);
    const bool gemarkeerd = markering && inMarkering(oud);
    if (::rename(oud.constData(), nieuw.constData()) != 0)
        return faal();
    if (markering)
        verplaatsMarkering(oud, nieuw, gemarkeerd);
    return true;
}

bool PosixBestandsdiensten::maakHardeLink(const QString& bestaand, const QString& nieuw)
{
    const QByteArray oud = zonderSlotSlash(naarBytes(bestaand));
    const QByteArray naam = zonderSlotSlash(naarBytes(nieuw));
    if (oud.isEmpty() || naam.isEmpty())
        return faal(ENOENT);
    if (::linkat(AT_FDCWD, oud.constData(), AT_FDCWD, naam.constData(), 0) != 0)
        return faal();
    return true;
}

bool PosixBestandsdiensten::maakLeegBestand(const QString& pad)
{
    const QByteArray p = naarBytes(pad);
    if (p.isEmpty())
        return faal(ENOENT);
    Descriptor fd(::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.fd < 0)
        return faal();
    markeerGeschreven(fd.fd, p);
    if (::close(fd.geefVrij()) != 0)
        return faal();
    return true;
}

bool PosixBestandsdiensten::maakMap(const QString& pad)
{
    const QByteArray p = zonderSlotSlash(naarBytes(pad));
    if (p.isEmpty())
        return faal(ENOENT);
    struct stat st;
    if (::stat(p.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) || faal(EEXIST);
    // Each missing folder from the top down; one made meanwhile by someone else is fine.
    for (qsizetype i = 1; i <= p.size(); ++i) {
        if (i < p.size() && p[i] != '/')
            continue;
        const QByteArray deel = p.left(i);
        if (::mkdir(deel.constData(), 0777) != 0 && errno != EEXIST)
            return faal();
    }
    if (::stat(p.constData(), &st) != 0)
        return faal();
    return S_ISDIR(st.st_mode) || faal(EEXIST);
}

bool PosixBestandsdiensten::verwijderLegeMap(const QString& pad)
{
    const QByteArray p = zonderSlotSlash(naarBytes(pad));
    if (p.isEmpty())
        return faal(ENOENT);
    const bool markering = gebruiktMarkering(p);
    if (::rmdir(p.constData()) != 0) {
        if (errno != ENOTEMPTY && errno != EEXIST)
            return faal();
        // A folder that holds nothing but our own marker file counts as empty.
        DIR* d = ::opendir(p.constData());
        if (!d)
            return faal(ENOTEMPTY);
        bool alleenMarkering = true;
        while (const dirent* e = ::readdir(d)) {
            const QByteArray naam(e->d_name);
            if (naam != "." && naam != ".." && !isMarkeringsnaam(naam)) {
                alleenMarkering = false;
                break;
            }
        }
        ::closedir(d);
        if (!alleenMarkering)
            return faal(ENOTEMPTY);
        ::unlink(binnen(p, QByteArray(markeringsbestand) + ".~").constData());
        ::unlink(binnen(p, markeringsbestand).constData());
        if (::rmdir(p.constData()) != 0)
            return faal();
    }
    if (markering)
        zetArchiefMarkering(p, false);
    return true;
}

std::optional<uint64_t> PosixBestandsdiensten::grootte(const QString& pad)
{
    struct stat st;
    if (!statPad(naarBytes(pad), st)) {
        faal();
        return std::nullopt;
    }
    return S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
}

QString PosixBestandsdiensten::maakUniekeMap(const QString& voorvoegsel)
{
    // mkdtemp makes it 0700 and never takes a name that exists.
    QByteArray sjabloon = naarBytes(voorvoegsel) + QByteArrayLiteral("XXXXXX");
    if (::mkdtemp(sjabloon.data()) == nullptr) {
        faal();
        return {};
    }
    return QFile::decodeName(sjabloon);
}

bool PosixBestandsdiensten::maakPriveMap(const QString& pad)
{
    const QByteArray p = naarBytes(pad);
    if (p.isEmpty())
        return faal(ENOENT);
    return ::mkdir(p.constData(), 0700) == 0 || faal();
}

QList<ClsVolume> PosixBestandsdiensten::volumes()
{
    QList<ClsVolume> lijst;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady())
            lijst.append({v.rootPath(), QString::fromLatin1(v.fileSystemType())});
    return lijst;
}

QString PosixBestandsdiensten::bestandssysteemType(const QString& pad)
{
    const QStorageInfo volume(pad);
    if (!volume.isValid()) {
        faal(ENOENT);
        return {};
    }
    return QString::fromLatin1(volume.fileSystemType());
}

std::optional<uint64_t> PosixBestandsdiensten::vrijeRuimte(const QString& pad)
{
    if (pad.isEmpty()) {
        faal(ENOENT);
        return std::nullopt;
    }
    // A folder that is still to be made lies on the volume of its nearest existing parent.
    QByteArray p = zonderSlotSlash(naarBytes(volledigPad(pad)));
    for (;;) {
        struct statvfs vfs;
        if (::statvfs(p.constData(), &vfs) == 0)
            return static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
        if ((errno != ENOENT && errno != ENOTDIR) || p == "/") {
            faal();
            return std::nullopt;
        }
        p = splits(p).first;
    }
}

bool PosixBestandsdiensten::pastOpPatroon(const QString& naam, const QString& patroon)
{
    if (patroon == QLatin1String("*.*") || patroon == QLatin1String("*"))
        return true;
    if (patroon.endsWith(QLatin1String(".*")) && pastOpPatroon(naam, patroon.chopped(2)))
        return true;
    // A name followed by "*", as the side files of a table are looked for: a folder listing
    // asks this of every entry, so without folding copies of both.
    const QStringView voor = QStringView(patroon).chopped(patroon.endsWith(u'*') ? 1 : 0);
    if (voor.size() < patroon.size() && !voor.contains(u'*') && !voor.contains(u'?'))
        return QStringView(naam).startsWith(voor, Qt::CaseInsensitive);
    const QString n = naam.toCaseFolded();
    const QString p = patroon.toCaseFolded();
    // Greedy match with one back-tracking point per "*": linear enough for file names.
    qsizetype i = 0, j = 0, ster = -1, terug = 0;
    while (i < n.size()) {
        if (j < p.size() && (p[j] == QLatin1Char('?') || p[j] == n[i])) {
            ++i;
            ++j;
        } else if (j < p.size() && p[j] == QLatin1Char('*')) {
            ster = j++;
            terug = i;
        } else if (ster >= 0) {
            j = ster + 1;
            i = ++terug;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == QLatin1Char('*'))
        ++j;
    return j == p.size();
}

QList<ClsMapItem> PosixBestandsdiensten::zoekInMap(const QString& map, const QString& patroon, Mapvelden velden)
{
    QList<ClsMapItem> items;
    const QByteArray m = map.isEmpty() ? QByteArrayLiteral(".") : naarBytes(map);
    DIR* d = ::opendir(m.constData());
    if (!d) {
        faal();
        return items;
    }
    const int mapFd = ::dirfd(d);
    const bool attributen = velden == Mapvelden::MetAttributen;
    const bool markering = attributen
        && (m_opslag == Archiefopslag::AlleenMarkering
            || (::fgetxattr(mapFd, archiefAttribuut, nullptr, 0) < 0 && geenXattr(errno)));
    const QSet<QByteArray> gemarkeerd = markering ? leesMarkering(m) : QSet<QByteArray>();
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(d);
        if (!e)
            break;
        const QByteArray naamBytes(e->d_name);
        if (isMarkeringsnaam(naamBytes))
            continue;
        ClsMapItem item;
        item.naam = QFile::decodeName(naamBytes);
        if (!pastOpPatroon(item.naam, patroon))
            continue;
        struct stat st;
        if (::fstatat(mapFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;   // gone since it was listed
        uint32_t a = 0;
        if (S_ISLNK(st.st_mode)) {
            // A link is shown as a link, never as a folder, so that no walk follows it.
            item.isSymbolischeLink = true;
            a |= Bestandsattribuut::SymbolischeLink;
            struct stat doel;
            if (::fstatat(mapFd, e->d_name, &doel, 0) == 0) {
                item.isLinkNaarMap = S_ISDIR(doel.st_mode);
                if (!item.isLinkNaarMap) {
                    st = doel;
                    a |= basisAttributen(doel);
                }
            }
        } else {
            a |= basisAttributen(st);
            item.isMap = S_ISDIR(st.st_mode);
        }
        if (attributen) {
            const bool archief = markering ? gemarkeerd.contains(naamBytes)
                                           : (!item.isSymbolischeLink
                                              && ::getxattr(binnen(m, naamBytes).constData(), archiefAttribuut, nullptr, 0) >= 0);
            if (archief)
                a |= Bestandsattribuut::Archief;
            item.attributen = metNormaal(a);
        }
        item.isBestand = S_ISREG(st.st_mode);
        item.grootte = item.isBestand ? static_cast<uint64_t>(st.st_size) : 0;
        item.gewijzigd = wijzigtijd(st);
        items.append(item);
    }
    if (errno != 0)
        faal();
    ::closedir(d);
    return items;
}

QList<ClsMapItem> PosixBestandsdiensten::lijstMap(const QString& map)
{
    QList<ClsMapItem> items;
    const QByteArray m = map.isEmpty() ? QByteArrayLiteral(".") : naarBytes(map);
    DIR* d = ::opendir(m.constData());
    if (!d) {
        faal();
        return items;
    }
    const int mapFd = ::dirfd(d);
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(d);
        if (!e)
            break;
        const QByteArray naamBytes(e->d_name);
        if (naamBytes == "." || naamBytes == ".." || isMarkeringsnaam(naamBytes))
            continue;
        ClsMapItem item;
        item.naam = QFile::decodeName(naamBytes);
        // The kind the listing gives is trusted; a stat only where it gives none, and for a
        // link, to learn what it leads to.
        unsigned char soort = e->d_type;
        if (soort == DT_UNKNOWN) {
            struct stat st;
            if (::fstatat(mapFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;   // gone since it was listed
            soort = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        if (soort == DT_LNK) {
            item.isSymbolischeLink = true;
            struct stat doel;
            if (::fstatat(mapFd, e->d_name, &doel, 0) == 0) {
                item.isLinkNaarMap = S_ISDIR(doel.st_mode);
                item.isBestand = S_ISREG(doel.st_mode);
            }
        } else {
            item.isMap = soort == DT_DIR;
            item.isBestand = soort == DT_REG;
        }
        items.append(item);
    }
    if (errno != 0)
        faal();
    ::closedir(d);
    return items;
}

QString PosixBestandsdiensten::echtPad(const QString& pad)
{
    const QByteArray p = naarBytes(pad);
    if (p.isEmpty()) {
        faal(ENOENT);
        return {};
    }
    char* echt = ::realpath(p.constData(), nullptr);
    if (!echt) {
        faal();
        return {};
    }
    const QString uitkomst = QFile::decodeName(echt);
    std::free(echt);
    return uitkomst;
}

QString PosixBestandsdiensten::volledigPad(const QString& pad)
{
    if (pad.isEmpty()) {
        faal(ENOENT);
        return {};
    }
    const QString volledig = pad.startsWith(QLatin1Char('/')) ? pad : huidigeMap() + QLatin1Char('/') + pad;
    QStringList delen;
    for (const QString& deel : volledig.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (deel == QLatin1String("."))
            continue;
        if (deel == QLatin1String("..")) {
            if (!delen.isEmpty())
                delen.removeLast();
            continue;
        }
        delen.append(deel);
    }
    QString uit = QLatin1Char('/') + delen.join(QLatin1Char('/'));
    if (pad.endsWith(QLatin1Char('/')) && uit.size() > 1)
        uit += QLatin1Char('/');
    return uit;
}

QString PosixBestandsdiensten::huidigeMap()
{
    QByteArray buffer(4096, Qt::Uninitialized);
    for (;;) {
        if (::getcwd(buffer.data(), static_cast<size_t>(buffer.size())))
            return QFile::decodeName(buffer.constData());
        if (errno != ERANGE) {
            faal();
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
}

// The sharing guard of an open; false (EBUSY) while another open excludes it.
bool PosixBestandsdiensten::neemDeelslot(int fd, int soort)
{
    if (::flock(fd, soort | LOCK_NB) == 0)
        return true;
    if (errno == EWOULDBLOCK || errno == EINTR)
        return faal(EBUSY);
    // A file system without flock: the open goes on without the sharing guard.
    return true;
}

int PosixBestandsdiensten::open(const QString& pad, Openmodus gevraagd, Linkregel links)
{
    const bool markeren = gevraagd != Openmodus::SchrijvenNieuwOngemarkeerd;
    const Openmodus modus = markeren ? gevraagd : Openmodus::SchrijvenNieuw;
    const QByteArray p = naarBytes(pad);
    if (p.isEmpty()) {
        faal(ENOENT);
        return -1;
    }
    // Non-blocking, so that a FIFO left in a folder cannot hang the open; such files are
    // refused below.
    int vlaggen = O_CLOEXEC | O_NONBLOCK;
    if (links == Linkregel::Weigeren)
        vlaggen |= O_NOFOLLOW;
    bool schrijven = true;
    switch (modus) {
    case Openmodus::LezenNietDelen:
    case Openmodus::LezenDeelLezen:
        vlaggen |= O_RDONLY;
        schrijven = false;
        break;
    case Openmodus::SchrijvenDeelLezen:
    case Openmodus::SchrijvenNieuw:
    case Openmodus::SchrijvenNieuwOngemarkeerd:
        vlaggen |= O_WRONLY | O_CREAT;
        break;
    case Openmodus::LezenSchrijven:
        vlaggen |= O_RDWR | O_CREAT;
        break;
    }
    if (modus == Openmodus::SchrijvenNieuw) {
        // A file this open creates is a regular, empty one: it needs neither the test of
        // its kind nor a truncate (which on ext4 also forces the data out at close).
        // O_EXCL follows no link, so a link at the name takes the way of an existing file.
        Descriptor nieuw(::open(p.constData(), O_CLOEXEC | O_WRONLY | O_CREAT | O_EXCL, 0666));
        if (nieuw.fd >= 0) {
            if (!neemDeelslot(nieuw.fd, LOCK_SH))
                return -1;
            if (markeren)
                markeerGeschreven(nieuw.fd, p, true);
            return nieuw.geefVrij();
        }
        if (errno != EEXIST) {
            faal();
            return -1;
        }
    }
    const int fd = ::open(p.constData(), vlaggen, 0666);
    if (fd < 0) {
        faal();
        return -1;
    }
    if (bestaandGeopend(fd, modus) < 0)
        return -1;
    if (schrijven && markeren)
        markeerGeschreven(fd, p);
    return fd;
}

int PosixBestandsdiensten::bestaandGeopend(int handle, Openmodus modus)
{
    Descriptor fd(handle);
    struct stat st;
    if (::fstat(fd.fd, &st) != 0) {
        faal();
        return -1;
    }
    if (S_ISDIR(st.st_mode)) {
        faal(EISDIR);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        faal(EINVAL);
        return -1;
    }
    if (const int huidig = ::fcntl(fd.fd, F_GETFL); huidig >= 0)
        ::fcntl(fd.fd, F_SETFL, huidig & ~O_NONBLOCK);
    if (!neemDeelslot(fd.fd, modus == Openmodus::LezenNietDelen ? LOCK_EX : LOCK_SH))
        return -1;
    if (modus == Openmodus::LezenNietDelen) {
        // Nor while someone holds the zero-length lock without an open of these services.
        struct flock slot {};
        slot.l_type = F_WRLCK;
        slot.l_whence = SEEK_SET;
        if (::fcntl(fd.fd, F_OFD_GETLK, &slot) == 0 && slot.l_type != F_UNLCK) {
            faal(EBUSY);
            return -1;
        }
    }
    // Truncated only now, so that an open refused for sharing leaves the file as it was.
    if ((modus == Openmodus::SchrijvenNieuw || modus == Openmodus::SchrijvenNieuwOngemarkeerd)
        && ::ftruncate(fd.fd, 0) != 0) {
        faal();
        return -1;
    }
    return fd.geefVrij();
}

int PosixBestandsdiensten::openMap(const QString& pad)
{
    QByteArray p = naarBytes(pad);
    // A slash at the end would make the system follow a link at the folder's name.
    while (p.size() > 1 && p.endsWith('/'))
        p.chop(1);
    const int fd = p.isEmpty() ? (errno = ENOENT, -1) : ::open(p.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        faal();
    return fd;
}

namespace {

int openBeneden(int map, const QByteArray& naam, uint64_t vlaggen)
{
    open_how hoe {};
    hoe.flags = vlaggen;
    hoe.mode = (vlaggen & O_CREAT) ? 0666 : 0;
    hoe.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    for (;;) {
        const long fd = ::syscall(SYS_openat2, map, naam.constData(), &hoe, sizeof hoe);
        if (fd >= 0 || errno != EAGAIN)
            return int(fd);
    }
}

}

int PosixBestandsdiensten::openOnder(int map, const QString& naam, Openmodus modus)
{
    const QByteArray p = naarBytes(naam);
    if (p.isEmpty() || p.startsWith('/')) {
        faal(p.isEmpty() ? ENOENT : EXDEV);
        return -1;
    }
    if (modus == Openmodus::SchrijvenNieuwOngemarkeerd) {
        // A file this open creates needs neither the test of its kind nor a truncate, nor
        // the sharing guard: the exclusive create shows that no one else has it open.
        const int nieuw = openBeneden(map, p, O_CLOEXEC | O_WRONLY | O_CREAT | O_EXCL);
        if (nieuw < 0)
            faal();
        return nieuw;
    }
    if (modus != Openmodus::LezenDeelLezen && modus != Openmodus::LezenSchrijven) {
        faal(ENOSYS);
        return -1;
    }
    const uint64_t vlaggen = O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | (modus == Openmodus::LezenDeelLezen ? O_RDONLY : O_RDWR);
    const int fd = openBeneden(map, p, vlaggen);
    if (fd < 0) {
        faal();
        return -1;
    }
    return bestaandGeopend(fd, modus);
}

int64_t PosixBestandsdiensten::lees(int handle, void* buffer, int64_t aantal)
{
    if (aantal < 0) {
        faal(EINVAL);
        return -1;
    }
    return leesTotAantal(buffer, aantal, [handle](char* p, size_t n, int64_t) { return ::read(handle, p, n); });
}

int64_t PosixBestandsdiensten::leesBij(int handle, uint64_t positie, void* buffer, int64_t aantal)
{
    constexpr auto grootste = uint64_t(std::numeric_limits<off_t>::max());
    if (aantal < 0 || positie > grootste || uint64_t(aantal) > grootste - positie) {
        faal(EINVAL);
        return -1;
    }
    return leesTotAantal(buffer, aantal, [handle, positie](char* p, size_t n, int64_t gelezen) {
        return ::pread(handle, p, n, off_t(positie + uint64_t(gelezen)));
    });
}

int64_t PosixBestandsdiensten::schrijf(int handle, const void* data, int64_t aantal)
{
    if (aantal < 0) {
        faal(EINVAL);
        return -1;
    }
    if (!schrijfAlles(handle, static_cast<const char*>(data), aantal)) {
        faal();
        return -1;
    }
    return aantal;
}

int64_t PosixBestandsdiensten::kopieer(int van, int naar, int64_t aantal)
{
    if (aantal < 0) {
        faal(EINVAL);
        return -1;
    }
    // In the kernel, page to page: a large file is not copied through a buffer of ours twice.
    int64_t gedaan = 0;
    while (gedaan < aantal) {
        const ssize_t n = ::copy_file_range(van, nullptr, naar, nullptr, size_t(aantal - gedaan), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)) {
            // Files this call cannot join: the rest through a buffer.
            const int64_t rest = ClsBestandsdiensten::kopieer(van, naar, aantal - gedaan);
            return rest < 0 ? -1 : gedaan + rest;
        }
        if (n < 0) {
            faal();
            return -1;
        }
        if (n == 0)
            break;
        gedaan += n;
    }
    return gedaan;
}

bool PosixBestandsdiensten::zoekPositie(int handle, int64_t positie)
{
    if (positie < -1)
        return faal(EINVAL);
    const off_t r = positie == -1 ? ::lseek(handle, 0, SEEK_END) : ::lseek(handle, positie, SEEK_SET);
    return r >= 0 || faal();
}

bool PosixBestandsdiensten::zetLengte(int handle, uint64_t lengte)
{
    if (lengte > uint64_t(std::numeric_limits<off_t>::max()))
        return faal(EINVAL);
    int r;
    do {
        r = ::ftruncate(handle, off_t(lengte));
    } while (r != 0 && errno == EINTR);
    return r == 0 || faal();
}

bool PosixBestandsdiensten::flush(int handle)
{
    return ::fsync(handle) == 0 || faal();
}

void PosixBestandsdiensten::startWegschrijven(int handle, uint64_t positie, uint64_t aantal)
{
    if (positie > uint64_t(std::numeric_limits<off_t>::max()) || aantal > uint64_t(std::numeric_limits<off_t>::max()))
        return;
    // A refusal leaves the bytes to the flush, as without the hint; errno stays the caller's.
    const int fout = errno;
    (void)::sync_file_range(handle, off_t(positie), off_t(aantal), SYNC_FILE_RANGE_WRITE);
    errno = fout;
}

ClsAchtergrondwegschrijving PosixBestandsdiensten::startWegschrijvenOpAchtergrond(QStringList paden)
{
    std::vector<QByteArray> namen;
    namen.reserve(size_t(paden.size()));
    for (const QString& pad : paden)
        namen.push_back(naarBytes(pad));
    // The thread holds nothing of the services: only its own opens, none of which takes the
    // sharing guard or a lock, so no other open of these files sees it.
    return ClsAchtergrondwegschrijving(std::jthread([namen = std::move(namen)](std::stop_token stop) {
        // Steps of a few mebibytes: the call waits while the disk's queue is full, and a stop
        // waits for one step only.
        constexpr off_t Stap = off_t(8) << 20;
        for (const QByteArray& naam : namen) {
            if (stop.stop_requested())
                return;
            Descriptor fd(::open(naam.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
            struct stat st;
            if (fd.fd < 0 || ::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode))
                continue;
            for (off_t positie = 0; positie < st.st_size && !stop.stop_requested(); positie += Stap)
                (void)::sync_file_range(fd.fd, positie, Stap, SYNC_FILE_RANGE_WRITE);
        }
    }));
}

bool PosixBestandsdiensten::sluit(int handle)
{
    // On Linux the descriptor is gone even when close reports EINTR.
    return ::close(handle) == 0 || errno == EINTR || faal();
}

bool PosixBestandsdiensten::vergrendel(int handle)
{
    const int vlaggen = ::fcntl(handle, F_GETFL);
    if (vlaggen < 0)
        return faal();
    struct flock slot {};
    slot.l_whence = SEEK_SET;
    slot.l_start = 0;
    slot.l_len = 0;
    if ((vlaggen & O_ACCMODE) == O_RDONLY) {
        // A write lock needs a writable descriptor. A read-only one first asks whether anyone
        // holds any lock, then holds a read lock, which still keeps every writer out.
        slot.l_type = F_WRLCK;
        if (::fcntl(handle, F_OFD_GETLK, &slot) != 0)
            return faal();
        if (slot.l_type != F_UNLCK)
            return faal(EBUSY);
        slot = {};
        slot.l_whence = SEEK_SET;
        slot.l_type = F_RDLCK;
    } else {
        slot.l_type = F_WRLCK;
    }
    if (::fcntl(handle, F_OFD_SETLK, &slot) == 0)
        return true;
    return faal(errno == EAGAIN || errno == EACCES ? EBUSY : errno);
}

bool PosixBestandsdiensten::ontgrendel(int handle)
{
    struct flock slot {};
    slot.l_whence = SEEK_SET;
    slot.l_type = F_UNLCK;
    return ::fcntl(handle, F_OFD_SETLK, &slot) == 0 || faal();
}

// The lock is a write lock on a writable open, which the system gives to one taker only.
// The open takes no sharing guard and nothing is ever held for a moment: a guard or a lock
// that a test held for an instant would make a taker fail while nobody has the file.
int PosixBestandsdiensten::neemSlot(const QString& pad)
{
    const QByteArray p = naarBytes(pad);
    if (p.isEmpty()) {
        faal(ENOENT);
        return -1;
    }
    // A holder that ends removes or moves the file before it lets go of the lock (a session
    // removing or setting aside its working folder): a lock got on the file this open found
    // is then that of a file the name no longer gives, shared with nobody, and is taken
    // again on the file there now. Each round needs another holder to end: a few suffice.
    for (int poging = 0; poging < 100; ++poging) {
        Descriptor fd(::open(p.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
        if (fd.fd < 0) {
            faal();
            return -1;
        }
        struct stat st;
        if (::fstat(fd.fd, &st) != 0) {
            faal();
            return -1;
        }
        if (!S_ISREG(st.st_mode)) {
            faal(EINVAL);
            return -1;
        }
        struct flock slot {};
        slot.l_type = F_WRLCK;
        slot.l_whence = SEEK_SET;
        if (::fcntl(fd.fd, F_OFD_SETLK, &slot) != 0) {
            faal(errno == EAGAIN || errno == EACCES ? EBUSY : errno);
            return -1;
        }
        struct stat nu;
        if (::lstat(p.constData(), &nu) == 0 && nu.st_dev == st.st_dev && nu.st_ino == st.st_ino)
            return fd.geefVrij();
    }
    faal(EBUSY);
    return -1;
}

std::optional<bool> PosixBestandsdiensten::slotGenomen(const QString& pad)
{
    const QByteArray p = naarBytes(pad);
    if (p.isEmpty())
        return false;
    Descriptor fd(::open(p.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.fd < 0) {
        if (errno == ENOENT)
            return false;
        faal();
        return std::nullopt;
    }
    struct flock slot {};
    slot.l_type = F_WRLCK;
    slot.l_whence = SEEK_SET;
    if (::fcntl(fd.fd, F_OFD_GETLK, &slot) != 0) {
        faal();
        return std::nullopt;
    }
    return slot.l_type != F_UNLCK;
}

bool PosixBestandsdiensten::flushMap(const QString& map)
{
    const QByteArray m = map.isEmpty() ? QByteArrayLiteral(".") : naarBytes(map);
    Descriptor fd(::open(m.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.fd < 0)
        return faal();
    // Some file systems cannot flush a folder; there is nothing more to be done then.
    if (::fsync(fd.fd) != 0 && errno != EINVAL && errno != EROFS)
        return faal();
    return true;
}

bool PosixBestandsdiensten::flushVolume(const QString& map)
{
    const QByteArray m = map.isEmpty() ? QByteArrayLiteral(".") : naarBytes(map);
    Descriptor fd(::open(m.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.fd < 0)
        return faal();
    // syncfs reports a write-back error of any file on the volume since it was last asked.
    return ::syncfs(fd.fd) == 0 || faal();
}

int PosixBestandsdiensten::laatsteFout() const
{
    return t_laatsteFout;
}

void PosixBestandsdiensten::zetLaatsteFout(int fout)
{
    t_laatsteFout = fout;
}

QString PosixBestandsdiensten::foutTekst(int fout) const
{
    char buffer[256];
    return QString::fromLocal8Bit(::strerror_r(fout, buffer, sizeof buffer));
}
