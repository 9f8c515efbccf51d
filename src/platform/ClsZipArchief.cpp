/*
 * Reads, checks, unpacks and writes ZIP archives through libzip. For writing, sources are only
 * registered until sluit() runs zip_close, which pulls each added file through its Deflatiebron
 * and pushes the archive through Schrijfbron into a temporary file that is optionally read back
 * and then renamed. For reading, entries are addressed by index, and unpacking goes through
 * doelInMap and pakUitNaar, which refuse names and links that lead outside the chosen folder. One
 * object either reads or writes at a time: m_zip with m_schrijven tells which, and opening again
 * drops what was open. libzip keeps raw pointers to the source objects, so these have to outlive
 * m_zip. The last failure is kept in m_fout and m_bestandsfout.
 */
#include "platform/ClsZipArchief.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsVeiligBestand.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <exception>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// What a path holds without following a link at its last name.
enum class Soort { Geen, Bestand, Map, Link, Anders };

// Uses lstat, so a link to a folder gives Link and not Map. Any failure of lstat gives Geen,
// whatever the reason.
Soort soortVan(const QString& pad)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(pad).constData(), &st) != 0)
        return Soort::Geen;
    if (S_ISLNK(st.st_mode))
        return Soort::Link;
    if (S_ISDIR(st.st_mode))
        return Soort::Map;
    if (S_ISREG(st.st_mode))
        return Soort::Bestand;
    return Soort::Anders;
}

// What went wrong in the user's language; libzip's own (English) text for the rare rest.
QString libzipTekst(zip_error_t* fout)
{
    // Only the ZIP code chooses the text. The three codes about encryption share one, since no
    // password can be given here.
    switch (zip_error_code_zip(fout)) {
    case ZIP_ER_NOZIP: return QStringLiteral("het bestand is geen ZIP-archief");
    case ZIP_ER_CRC: return QStringLiteral("de controlesom (CRC) klopt niet: de inhoud is beschadigd");
    case ZIP_ER_INCONS: return QStringLiteral("de inhoudsopgave van het archief klopt niet met de inhoud");
    case ZIP_ER_ZLIB: return QStringLiteral("de gecomprimeerde gegevens zijn beschadigd");
    case ZIP_ER_EOF: return QStringLiteral("het archief houdt te vroeg op");
    case ZIP_ER_READ: return QStringLiteral("het archief kan niet gelezen worden");
    case ZIP_ER_SEEK: return QStringLiteral("het archief kan niet doorzocht worden");
    case ZIP_ER_NOENT: return QStringLiteral("het bestand bestaat niet");
    case ZIP_ER_OPEN: return QStringLiteral("het bestand kan niet geopend worden");
    case ZIP_ER_MEMORY: return QStringLiteral("onvoldoende geheugen");
    case ZIP_ER_COMPNOTSUPP: return QStringLiteral("de compressiemethode wordt niet ondersteund");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return QStringLiteral("het archief is versleuteld");
    case ZIP_ER_MULTIDISK: return QStringLiteral("archieven over meer delen worden niet ondersteund");
    case ZIP_ER_EXISTS: return QStringLiteral("het archief bevat twee bestanden met dezelfde naam");
    default: return QString::fromUtf8(zip_error_strerror(fout));
    }
}

// For zip_open, which on failure gives only a number and no archive to ask. The text is a QString
// of its own, so it outlives the error freed below.
QString libzipTekst(int code)
{
    zip_error_t fout;
    zip_error_init_with_code(&fout, code);
    const QString tekst = libzipTekst(&fout);
    zip_error_fini(&fout);
    return tekst;
}

} // namespace

// The archive being written: libzip's writes go into a crash-safe writer over the installed
// file services, so a new archive replaces the old file only once it is complete.
struct ClsZipArchief::Schrijfbron {
    QString pad;
    std::unique_ptr<ClsVeiligBestand> bestand;
    // Set at BEGIN_WRITE. The seeks and writes on the handle have to go through the same services
    // that opened it.
    ClsBestandsdiensten* diensten = nullptr;
    // libzip sees only the -1 of a failed command and then asks for this with ZIP_SOURCE_ERROR.
    zip_error_t fout{};
    // The offset of the next write, which libzip may move back to fill in a header. After 1000
    // bytes, a seek to 0 and a write of 30, positie is 30 and einde still 1000.
    int64_t positie = 0;
    int64_t einde = 0;
    // The text of the services or the writer, which sluit() adds in brackets after libzip's more
    // general one.
    QString foutTekst;
    int foutnummer = 0;     // of the write's own file call that failed
    // Checks the complete temporary file before it is put in place.
    std::function<bool(const QString& tijdelijk, QString& fout)> controle;

    explicit Schrijfbron(QString p) : pad(std::move(p)) { zip_error_init(&fout); }
    ~Schrijfbron() { zip_error_fini(&fout); }

    // Returns -1 so that a command can fail in one statement. A failure without a system number
    // leaves an earlier foutnummer standing, so the first known cause is not lost to a later
    // general one.
    zip_int64_t mislukt(int code, int systeemfout)
    {
        zip_error_set(&fout, code, systeemfout);
        if (systeemfout != 0)
            foutnummer = systeemfout;
        return -1;
    }

    zip_int64_t opdracht(void* data, zip_uint64_t lengte, zip_source_cmd_t cmd)
    {
        switch (cmd) {
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_WRITABLE;
        case ZIP_SOURCE_STAT:
            // Always a new archive: whatever is at the path now is replaced as a whole.
            zip_error_set(&fout, ZIP_ER_READ, ENOENT);
            // READ with ENOENT is how libzip recognises an archive that does not exist yet, which
            // ZIP_CREATE then allows. It is set directly and not through mislukt(), because
            // foutnummer would otherwise hold ENOENT and sluit() would report it as a failed
            // write.
            return -1;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&fout, data, lengte);
        // The object belongs to m_bron, so libzip's release frees nothing here.
        case ZIP_SOURCE_FREE:
            return 0;
        // Comes from zip_close, so no temporary file exists before sluit(). Both offsets start
        // again with the new, empty file.
        case ZIP_SOURCE_BEGIN_WRITE:
            diensten = &Bestandsdiensten();
            bestand = std::make_unique<ClsVeiligBestand>(pad);
            positie = einde = 0;
            if (!bestand->open()) {
                foutTekst = bestand->foutTekst();
                return mislukt(ZIP_ER_OPEN, bestand->fout());
            }
            return 0;
        case ZIP_SOURCE_WRITE: {
            if (!bestand || bestand->handle() < 0)
                return mislukt(ZIP_ER_INTERNAL, 0);
            // Written straight to the handle, since libzip also seeks in this file. The writer
            // does not see these calls and has to be told of a failure with meldFout, or it would
            // still put the file in place.
            const int64_t n = diensten->schrijf(bestand->handle(), data, static_cast<int64_t>(lengte));
            if (n != static_cast<int64_t>(lengte)) {
                // A short write sets no error number and is taken as a full disk: 1000 of 4096
                // bytes written gives ENOSPC.
                const int e = n < 0 ? diensten->laatsteFout() : ENOSPC;
                bestand->meldFout(e);
                foutTekst = diensten->foutTekst(e);
                return mislukt(ZIP_ER_WRITE, e);
            }
            positie += n;
            einde = std::max(einde, positie);
            return n;
        }
        case ZIP_SOURCE_SEEK_WRITE: {
            if (!bestand || bestand->handle() < 0)
                return mislukt(ZIP_ER_INTERNAL, 0);
            // Turns libzip's offset and origin into an absolute position and refuses one outside 0
            // to einde, setting fout itself. With einde 1000, a seek to 14 from the start gives 14
            // and a seek to 1001 fails.
            const zip_int64_t nieuw = zip_source_seek_compute_offset(static_cast<zip_uint64_t>(positie),
                                                                     static_cast<zip_uint64_t>(einde), data, lengte, &fout);
            if (nieuw < 0)
                return -1;
            if (!diensten->zoekPositie(bestand->handle(), nieuw)) {
                const int e = diensten->laatsteFout();
                bestand->meldFout(e);
                foutTekst = diensten->foutTekst(e);
                return mislukt(ZIP_ER_SEEK, e);
            }
            positie = nieuw;
            return 0;
        }
        case ZIP_SOURCE_TELL_WRITE:
            return positie;
        // The order matters: the file is flushed and closed first, so that the check reads it
        // complete, and renamed last, so that a rejected archive leaves the old file as it was.
        case ZIP_SOURCE_COMMIT_WRITE:
            if (!bestand || !bestand->bereidVoor()) {
                if (bestand)
                    foutTekst = bestand->foutTekst();
                return mislukt(ZIP_ER_WRITE, bestand ? bestand->fout() : 0);
            }
            if (controle && !controle(bestand->tijdelijkPad(), foutTekst)) {
                // Drops the rejected temporary file at once. foutTekst was filled by the check;
                // there is no system error to report, hence the 0.
                bestand->annuleer();
                return mislukt(ZIP_ER_WRITE, 0);
            }
            if (!bestand->zetInPlaats()) {
                foutTekst = bestand->foutTekst();
                return mislukt(ZIP_ER_WRITE, bestand->fout());
            }
            return 0;
        // Throws away the writer and its temporary file after a failed or stopped zip_close. The
        // error text and number live in this object and not in the writer, so sluit() can still
        // read them.
        case ZIP_SOURCE_ROLLBACK_WRITE:
            if (bestand)
                bestand->annuleer();
            bestand.reset();
            return 0;
        case ZIP_SOURCE_REMOVE:
            // An archive left without entries is not written; the old file stays.
            return 0;
        // Among others the commands for reading: this source only takes an archive in.
        default:
            return mislukt(ZIP_ER_OPNOTSUPP, 0);
        }
    }

    // libzip calls a plain function with a pointer; ud is the Schrijfbron given to
    // zip_source_function_create.
    static zip_int64_t terugroep(void* ud, void* data, zip_uint64_t lengte, zip_source_cmd_t cmd)
    {
        return static_cast<Schrijfbron*>(ud)->opdracht(data, lengte, cmd);
    }
};

// A file added to a new archive, compressed here rather than by libzip: the file is cut into
// blocks that worker threads deflate at once, each block primed with the 32 KiB before it
// and ended on a byte boundary (a sync flush; the last one finishes the stream), so that the
// blocks joined are one ordinary deflate stream. libzip stores the compressed bytes as they
// come, with the CRC and sizes this source reports at its end. The file is read in order on
// the calling thread; only the compression runs in parallel.
struct ClsZipArchief::Deflatiebron {
    static constexpr size_t Blokgrootte = size_t(4) << 20;
    // Deflate refers back at most 32 KiB, so a longer dictionary would bring nothing.
    static constexpr size_t Venster = 32 * 1024;
    static constexpr int Niveau = 1;   // the fastest deflate: a tree file shrinks almost as far

    struct Blok {
        std::vector<char> data;        // compressed
        uLong crc = 0;                 // of the uncompressed bytes
        uint64_t lengte = 0;           // uncompressed bytes
        // Stays false until the whole block is compressed, so each early return of comprimeer
        // counts as a failure.
        bool goed = false;
    };

    QString pad;
    // The size when the file was added. It guides the buffer sizes and is the size reported before
    // reading; the file may have changed by the time it is read, so the final size is the counted
    // one.
    uint64_t opgegevenGrootte = 0;
    time_t gewijzigd = 0;
    mode_t modus = S_IFREG | 0644;
    int handle = -1;
    bool invoerOp = false;             // the last block has been handed to a worker
    uint64_t aangeboden = 0;           // bytes read from the file so far
    bool klaar = false;                // every block has been read by libzip
    // The CRC of all blocks taken so far, joined from the blocks' own.
    uLong crc = 0;
    uint64_t gelezen = 0;              // uncompressed bytes of the blocks taken so far
    uint64_t gecomprimeerd = 0;
    std::vector<char> staart;          // the last 32 KiB read, the next block's dictionary
    // In the order of the file, not of completion: the front is the next block of the stream even
    // when a later one is finished first.
    std::deque<std::future<Blok>> bezig;
    // The block being handed to libzip, with inHuidig the number of its bytes already given.
    Blok huidig;
    size_t inHuidig = 0;
    zip_error_t fout{};

    // A failed stat is not reported here: the defaults stay, and the open that follows later gives
    // the error.
    explicit Deflatiebron(QString p) : pad(std::move(p))
    {
        zip_error_init(&fout);
        struct stat st {};
        if (::stat(QFile::encodeName(pad).constData(), &st) == 0) {
            opgegevenGrootte = static_cast<uint64_t>(st.st_size);
            gewijzigd = st.st_mtime;
            modus = st.st_mode;
        }
    }
    // Waits for the running workers before the object goes.
    ~Deflatiebron()
    {
        sluit();
        zip_error_fini(&fout);
    }
    // libzip holds the address of this object, so it may not be copied to another place.
    Deflatiebron(const Deflatiebron&) = delete;
    Deflatiebron& operator=(const Deflatiebron&) = delete;

    // The cores this process may run on, not all the machine has.
    static unsigned werkers() { return unsigned(std::clamp(QThread::idealThreadCount(), 1, 4)); }

    // Whether the block shrinks under the fastest deflate, judged by samples at its start,
    // middle and end. Bytes that shrink in none of them (a photograph, a video, an archive)
    // go into stored deflate blocks: the stream stays an ordinary deflate stream, written at
    // the speed of a copy instead of a tenth of it.
    static bool krimpt(const std::vector<char>& invoer)
    {
        constexpr size_t Proef = 8 * 1024;
        // Too few bytes to judge by: such a block is simply compressed.
        if (invoer.size() < 512)
            return true;
        const size_t n = std::min(Proef, invoer.size());
        // A block of 4 MiB is sampled at 0, 2093056 and 4186112. A block under 8 KiB is its own
        // sample, and the three starts are then all 0.
        for (const size_t begin : {size_t(0), (invoer.size() - n) / 2, invoer.size() - n}) {
            z_stream z{};
            // A judgement that cannot be made counts as shrinking, so the block goes the ordinary
            // way.
            if (deflateInit2(&z, Niveau, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
                return true;
            std::vector<char> uit(deflateBound(&z, uLong(n)));
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(invoer.data() + begin));
            z.avail_in = uInt(n);
            z.next_out = reinterpret_cast<Bytef*>(uit.data());
            z.avail_out = uInt(uit.size());
            deflate(&z, Z_FINISH);
            const uLong uitvoer = z.total_out;
            deflateEnd(&z);
            // A saving of more than 5% in one sample is enough: of 8192 bytes, 7782 or fewer must
            // be left. The first sample that passes ends the test.
            if (uitvoer * 100 < uLong(n) * 95)
                return true;
        }
        return false;
    }

    // Runs on a worker and uses only its arguments, which it owns, so it needs no lock. An error
    // of zlib comes back as goed false; an exception, such as no memory, stays in the future and
    // is thrown again by get() in lees().
    static Blok comprimeer(std::vector<char> invoer, std::vector<char> woordenboek, bool laatste)
    {
        Blok blok;
        blok.lengte = invoer.size();
        // Started from 0 for every block, since the CRC of the bytes before it is not known yet;
        // lees() joins them.
        blok.crc = crc32_z(0, reinterpret_cast<const Bytef*>(invoer.data()), invoer.size());
        z_stream z{};
        // The -15 asks for raw deflate with a 32 KiB window. A zlib header and trailer around each
        // block would make it impossible to join them, and a ZIP entry holds none.
        if (deflateInit2(&z, krimpt(invoer) ? Niveau : Z_NO_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return blok;
        // Empty for the first block. For the others these are the bytes just before the block,
        // which a reader of the joined stream has already unpacked, so references into them
        // resolve.
        if (!woordenboek.empty()
            && deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(woordenboek.data()), uInt(woordenboek.size())) != Z_OK) {
            deflateEnd(&z);
            return blok;
        }
        // The bound covers a finished stream; a sync flush adds at most a few bytes more.
        blok.data.resize(deflateBound(&z, uLong(invoer.size())) + 64);
        z.next_in = reinterpret_cast<Bytef*>(invoer.data());
        z.avail_in = uInt(invoer.size());
        z.next_out = reinterpret_cast<Bytef*>(blok.data.data());
        z.avail_out = uInt(blok.data.size());
        const int uitkomst = deflate(&z, laatste ? Z_FINISH : Z_SYNC_FLUSH);
        // All input must be taken, and the last block must also have ended the stream; otherwise
        // the joined stream would be cut off in the middle.
        blok.goed = z.avail_in == 0 && (laatste ? uitkomst == Z_STREAM_END : uitkomst == Z_OK);
        blok.data.resize(z.total_out);
        deflateEnd(&z);
        return blok;
    }

    zip_int64_t mislukt(int code, int systeemfout)
    {
        zip_error_set(&fout, code, systeemfout);
        return -1;
    }

    // Can be called more than once: the handle becomes -1 when it is closed, so the destructor
    // does not close it again after a CLOSE. A deferred block nobody asked for is dropped without
    // being compressed.
    void sluit()
    {
        // A future of std::async waits for its worker when it goes.
        bezig.clear();
        if (handle >= 0)
            ::close(std::exchange(handle, -1));
    }

    // Reads the next block and hands it to a worker; false on a read error.
    bool volgendBlok()
    {
        // No more room than the file's size asks (and a little over, so that the read of its
        // end is seen as the end): a small file costs no block of megabytes to clear.
        const uint64_t rest = opgegevenGrootte > aangeboden ? opgegevenGrootte - aangeboden : 0;
        // A file of 10 MiB is read as 4 MiB, 4 MiB and a buffer of 2 MiB plus one byte, which
        // stays one short and so shows the end. A file that has grown past its size goes on in
        // buffers of 64 KiB until a read finds the end.
        std::vector<char> invoer(size_t(std::clamp<uint64_t>(rest + 1, 64 * 1024, Blokgrootte)));
        size_t n = 0;
        // A read may give less than asked, so it goes on until the buffer is full or the file
        // ends. Only then does a buffer that is not full mean the end.
        while (n < invoer.size()) {
            const ssize_t r = ::read(handle, invoer.data() + n, invoer.size() - n);
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0)
                return false;
            if (r == 0)
                break;
            n += size_t(r);
        }
        const bool vol = n == invoer.size();
        invoer.resize(n);
        aangeboden += n;
        // A file of exactly 8 MiB fills two blocks, neither of which is the last. A third, empty
        // block follows, and it is the one that finishes the deflate stream.
        invoerOp = !vol;
        // Copied before staart is renewed below: the dictionary is what came before this block,
        // not its own end.
        std::vector<char> woordenboek = staart;
        if (n >= Venster)
            staart.assign(invoer.end() - Venster, invoer.end());
        else {
            // Only the last block can be this short, since a full buffer holds at least 64 KiB.
            staart.insert(staart.end(), invoer.begin(), invoer.end());
            if (staart.size() > Venster)
                staart.erase(staart.begin(), staart.end() - Venster);
        }
        // A small file that is one block gains nothing from a thread of its own, whose start
        // costs more than the block: it is compressed when libzip asks for it.
        const bool klein = invoerOp && bezig.empty() && n < Venster * 8;
        // The vectors are moved to the worker, so a block of 4 MiB is not copied. The last
        // argument is the value of invoerOp now, which makes the block that reached the end finish
        // the stream.
        bezig.push_back(std::async(klein ? std::launch::deferred : std::launch::async, &comprimeer, std::move(invoer),
                                   std::move(woordenboek), invoerOp));
        return true;
    }

    // Keeps at most two blocks per worker under way, which also bounds the memory: with 4 workers
    // that is 8 blocks, or 32 MiB of input, however large the file is. False means that a read
    // failed, with its error in errno.
    bool vulAan()
    {
        while (!invoerOp && bezig.size() < 2 * werkers()) {
            if (!volgendBlok())
                return false;
        }
        return true;
    }

    // Fills the buffer from as many blocks as it takes. With 10000 compressed bytes in the block
    // and a buffer of 8192, the first call gives 8192; the next gives the other 1808 and goes on
    // with the following block. Less than asked is given only at the end of the stream.
    zip_int64_t lees(char* data, zip_uint64_t lengte)
    {
        zip_uint64_t gegeven = 0;
        while (gegeven < lengte) {
            // Also true before the first block, when huidig is empty and inHuidig is 0.
            if (inHuidig == huidig.data.size()) {
                // vulAan() refills the queue after every block taken, so an empty queue means the
                // whole file is through. Only from here on are the CRC and the sizes final.
                if (bezig.empty()) {
                    klaar = true;
                    break;
                }
                // Waits for the worker when the block is not ready yet.
                huidig = bezig.front().get();
                bezig.pop_front();
                inHuidig = 0;
                if (!huidig.goed)
                    return mislukt(ZIP_ER_INTERNAL, 0);
                // Gives the CRC of two joined parts from the CRC of each and the length of the
                // second, without the bytes. It depends on the order, so the blocks must be taken
                // in file order.
                crc = crc32_combine64(crc, huidig.crc, z_off64_t(huidig.lengte));
                gelezen += huidig.lengte;
                gecomprimeerd += huidig.data.size();
                // A place in the queue came free, so the next block is read before this one is
                // handed out and the workers stay busy.
                if (!vulAan())
                    return mislukt(ZIP_ER_READ, errno);
                continue;
            }
            const size_t stuk = std::min<size_t>(huidig.data.size() - inHuidig, size_t(lengte - gegeven));
            std::copy_n(huidig.data.data() + inHuidig, stuk, data + gegeven);
            inHuidig += stuk;
            gegeven += stuk;
        }
        return zip_int64_t(gegeven);
    }

    zip_int64_t opdracht(void* data, zip_uint64_t lengte, zip_source_cmd_t cmd)
    {
        // libzip is C code and calls this function, so no exception may leave it.
        try {
            switch (cmd) {
            case ZIP_SOURCE_SUPPORTS:
                // Seeking is not among the commands, so libzip reads the stream from start to end.
                // The list ends at -1.
                return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                      ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS,
                                                      ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
            // Sets everything back to the start of the file, so that the source can be opened and
            // read again.
            case ZIP_SOURCE_OPEN:
                sluit();
                handle = ::open(QFile::encodeName(pad).constData(), O_RDONLY | O_CLOEXEC);
                if (handle < 0)
                    return mislukt(ZIP_ER_OPEN, errno);
                invoerOp = klaar = false;
                crc = 0;
                gelezen = gecomprimeerd = aangeboden = 0;
                staart.clear();
                huidig = Blok{};
                inHuidig = 0;
                // Compression starts here, before libzip asks for the first byte.
                if (!vulAan())
                    return mislukt(ZIP_ER_READ, errno);
                return 0;
            case ZIP_SOURCE_READ:
                return lees(static_cast<char*>(data), lengte);
            case ZIP_SOURCE_CLOSE:
                sluit();
                return 0;
            case ZIP_SOURCE_STAT: {
                if (lengte < sizeof(zip_stat_t))
                    return mislukt(ZIP_ER_INVAL, 0);
                auto* st = static_cast<zip_stat_t*>(data);
                zip_stat_init(st);
                st->valid |= ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_MTIME;
                // libzip asks both before and after reading. A file that grew from 1000 to 1200
                // bytes in between gives 1000 first and 1200 at the end.
                st->size = klaar ? gelezen : opgegevenGrootte;
                // Names the data as already deflated, so that libzip does not compress it once
                // more.
                st->comp_method = ZIP_CM_DEFLATE;
                st->encryption_method = ZIP_EM_NONE;
                st->mtime = gewijzigd;
                // Marked as known only at the end, since the CRC and the compressed size exist
                // only once every block has been taken.
                if (klaar) {
                    st->valid |= ZIP_STAT_CRC | ZIP_STAT_COMP_SIZE;
                    st->crc = uint32_t(crc);
                    st->comp_size = gecomprimeerd;
                }
                return sizeof(zip_stat_t);
            }
            case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
                if (lengte < sizeof(zip_file_attributes_t))
                    return mislukt(ZIP_ER_INVAL, 0);
                // The file's mode, and the general-purpose bits that say "fast deflate".
                auto* a = static_cast<zip_file_attributes_t*>(data);
                a->valid |= ZIP_FILE_ATTRIBUTES_HOST_SYSTEM | ZIP_FILE_ATTRIBUTES_EXTERNAL_FILE_ATTRIBUTES
                            | ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
                a->host_system = ZIP_OPSYS_UNIX;
                // ZIP keeps a Unix mode in the upper 16 bits: a regular file with 0644 is 0x81A4
                // and becomes 0x81A40000.
                a->external_file_attributes = (uint32_t(modus) & 0xFFFFu) << 16;
                a->general_purpose_bit_flags = 2 << 1;
                // Limits the change to bits 1 and 2, which hold the deflate level; the other flags
                // stay libzip's.
                a->general_purpose_bit_mask = 0x0006;
                return sizeof(zip_file_attributes_t);
            }
            case ZIP_SOURCE_ERROR:
                return zip_error_to_data(&fout, data, lengte);
            // The object belongs to m_invoer, which is emptied only after libzip has let go of the
            // archive.
            case ZIP_SOURCE_FREE:
                return 0;
            default:
                return mislukt(ZIP_ER_OPNOTSUPP, 0);
            }
        } catch (const std::exception&) {
            // Memory or a thread that could not be had; libzip reports the entry as failed.
            return mislukt(ZIP_ER_MEMORY, 0);
        }
    }

    static zip_int64_t terugroep(void* ud, void* data, zip_uint64_t lengte, zip_source_cmd_t cmd)
    {
        return static_cast<Deflatiebron*>(ud)->opdracht(data, lengte, cmd);
    }
};

ClsZipArchief::ClsZipArchief() = default;

// An archive being written that was not finished with sluit() is dropped, and the old file stays.
ClsZipArchief::~ClsZipArchief()
{
    annuleer();
}

// Returns false so that a caller can fail in one statement. The file error is replaced together
// with the text, so an old number never stays beside a new message.
bool ClsZipArchief::faal(const QString& tekst, Bestandsfout bestandsfout)
{
    m_fout = tekst;
    m_bestandsfout = std::move(bestandsfout);
    return false;
}

// Adds libzip's reason for the last call on m_zip, so it has to be called before another libzip
// call can change that.
bool ClsZipArchief::libzipFout(const QString& wat)
{
    QString tekst = wat;
    if (m_zip)
        tekst += QStringLiteral(": ") + libzipTekst(zip_get_error(m_zip));
    return faal(tekst);
}

// Drops what was open first, including an archive still being written.
bool ClsZipArchief::openLezen(const QString& pad)
{
    annuleer();
    m_fout.clear();
    m_pad = pad;
    int code = 0;
    // CHECKCONS makes libzip compare the directory with the entries' own headers, so an archive
    // that contradicts itself is refused here and not halfway through unpacking.
    m_zip = zip_open(QFile::encodeName(pad).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!m_zip) {
        // libzip leaves the system's error of a failed open or read in errno.
        const int systeemfout = errno;
        // Only for these codes does errno belong to the failure. For a damaged archive it could be
        // left from something else, so no file error is given then.
        const bool bestandscall = code == ZIP_ER_OPEN || code == ZIP_ER_READ || code == ZIP_ER_SEEK || code == ZIP_ER_TELL;
        return faal(pad + QStringLiteral(": ") + libzipTekst(code),
                    bestandscall ? Bestandsfout{systeemfout, pad, false} : Bestandsfout{});
    }
    m_schrijven = false;
    return true;
}

// Gives 0 while writing, so that index loops and range checks find no entry to read.
int64_t ClsZipArchief::aantal() const
{
    return m_zip && !m_schrijven ? zip_get_num_entries(m_zip, 0) : 0;
}

QString ClsZipArchief::naam(int64_t i) const
{
    if (!m_zip)
        return {};
    // A name not marked as UTF-8 is converted from the encoding libzip guesses, so the result can
    // be read as UTF-8 in each case.
    const char* n = zip_get_name(m_zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    return n ? QString::fromUtf8(n) : QString();
}

// An unknown size also gives 0, and kopieerInhoud() then refuses the entry at its first byte.
uint64_t ClsZipArchief::grootte(int64_t i) const
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (!m_zip || zip_stat_index(m_zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return 0;
    return st.size;
}

bool ClsZipArchief::isLink(int64_t i) const
{
    zip_uint8_t systeem = 0;
    zip_uint32_t attributen = 0;
    if (!m_zip || zip_file_get_external_attributes(m_zip, static_cast<zip_uint64_t>(i), 0, &systeem, &attributen) != 0)
        return false;
    // The upper 16 bits are a Unix mode only when a Unix system made the entry. For a link,
    // 0xA1FF0000 gives 0xA1FF, whose type bits 0xA000 are S_IFLNK.
    return systeem == ZIP_OPSYS_UNIX && ((attributen >> 16) & S_IFMT) == S_IFLNK;
}

// 0 means that the entry carries no Unix mode.
uint32_t ClsZipArchief::unixModus(int64_t i) const
{
    zip_uint8_t systeem = 0;
    zip_uint32_t attributen = 0;
    if (!m_zip || zip_file_get_external_attributes(m_zip, static_cast<zip_uint64_t>(i), 0, &systeem, &attributen) != 0
        || systeem != ZIP_OPSYS_UNIX)
        return 0;
    return attributen >> 16;
}

// Copies into a writer that is already open and leaves finishing it to the caller. libzip can
// compare the CRC only at the end of the entry, after the bytes were written, so doel may be put
// in place only when this gives true.
bool ClsZipArchief::kopieerInhoud(int64_t i, ClsVeiligBestand& doel)
{
    const uint64_t opgegeven = grootte(i);
    zip_file_t* bestand = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(i), 0);
    if (!bestand)
        return libzipFout(naam(i));
    std::vector<char> buffer(1 << 16);
    uint64_t totaal = 0;
    bool goed = true;
    for (;;) {
        const zip_int64_t n = zip_fread(bestand, buffer.data(), buffer.size());
        if (n < 0) {
            // The text is taken before zip_fclose, since the error belongs to the open entry.
            goed = faal(naam(i) + QStringLiteral(": ") + libzipTekst(zip_file_get_error(bestand)));
            break;
        }
        if (n == 0)
            break;
        // Counted and compared before the write. With 70000 bytes declared, a first read of 65536
        // is written; a second one of the same size makes 131072 and stops the copy with nothing
        // of it written.
        totaal += static_cast<uint64_t>(n);
        // An entry never grows past what the directory declares (a crafted archive could
        // otherwise fill the disk).
        if (totaal > opgegeven) {
            goed = faal(naam(i) + QStringLiteral(": de inhoud is groter dan de opgegeven ") + QString::number(opgegeven) +
                        QStringLiteral(" bytes"));
            break;
        }
        if (!doel.schrijf(buffer.data(), n)) {
            goed = faal(doel.pad() + QStringLiteral(": ") + doel.foutTekst(), {doel.fout(), doel.pad(), true});
            break;
        }
    }
    zip_fclose(bestand);
    return goed;
}

// Unpacks every entry and throws the bytes away: reading to the end makes libzip check the CRC.
// The first entry that fails ends it.
bool ClsZipArchief::leesAllesNa()
{
    if (!m_zip || m_schrijven)
        return faal(QStringLiteral("Het archief is niet geopend om te lezen"));
    std::vector<char> buffer(1 << 16);
    for (int64_t i = 0; i < aantal(); ++i) {
        zip_file_t* bestand = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(i), 0);
        if (!bestand)
            return libzipFout(naam(i));
        uint64_t totaal = 0;
        zip_int64_t n = 0;
        while ((n = zip_fread(bestand, buffer.data(), buffer.size())) > 0)
            totaal += static_cast<uint64_t>(n);
        // Taken before the entry is closed, as the error goes with it.
        const QString fout = n < 0 ? libzipTekst(zip_file_get_error(bestand)) : QString();
        zip_fclose(bestand);
        if (n < 0)
            return faal(naam(i) + QStringLiteral(": ") + fout);
        if (totaal != grootte(i))
            return faal(naam(i) + QStringLiteral(": ") + QString::number(totaal) + QStringLiteral(" bytes in plaats van ")
                        + QString::number(grootte(i)));
    }
    return true;
}

// For an entry that a rule keeps out, as opposed to mislukt(), where a call or the archive failed.
// No file error goes with it.
Uitpakuitslag ClsZipArchief::weiger(const QString& tekst)
{
    m_fout = tekst;
    m_bestandsfout = {};
    return Uitpakuitslag::Geweigerd;
}

Uitpakuitslag ClsZipArchief::mislukt(const QString& tekst, Bestandsfout bestandsfout)
{
    m_fout = tekst;
    m_bestandsfout = std::move(bestandsfout);
    return Uitpakuitslag::Mislukt;
}

// Writes one entry to a path the caller chose; the stored name is not judged here. An old file at
// doel is replaced only by voltooi(), after the whole entry has been read and its CRC compared.
Uitpakuitslag ClsZipArchief::pakUitNaar(int64_t i, const QString& doel)
{
    if (!m_zip || m_schrijven || i < 0 || i >= aantal())
        return mislukt(QStringLiteral("Geen onderdeel ") + QString::number(i) + QStringLiteral(" in het archief"));
    if (isLink(i))
        return weiger(naam(i) + QStringLiteral(": een koppeling wordt niet uitgepakt"));
    switch (soortVan(doel)) {
    case Soort::Geen:
    case Soort::Bestand:
        break;
    case Soort::Link:
        return weiger(doel + QStringLiteral(" is een koppeling naar een andere plaats en wordt niet overschreven"));
    default:
        return weiger(doel + QStringLiteral(" is geen bestand"));
    }
    ClsVeiligBestand bestand(doel);
    if (!bestand.open())
        return mislukt(doel + QStringLiteral(": ") + bestand.foutTekst(), {bestand.fout(), doel, true});
    // kopieerInhoud() has already recorded the error. The writer goes out of scope without
    // voltooi() and removes its temporary file.
    if (!kopieerInhoud(i, bestand))
        return Uitpakuitslag::Mislukt;
    if (!bestand.voltooi())
        return mislukt(doel + QStringLiteral(": ") + bestand.foutTekst(), {bestand.fout(), doel, true});
    return Uitpakuitslag::Uitgepakt;
}

// Works out where an entry lands inside map and checks the way there. Uitgepakt with an empty doel
// means a folder entry, with nothing left to write. With maakMappen false it only looks and makes
// nothing, so a caller can ask for the target beforehand.
Uitpakuitslag ClsZipArchief::doelInMap(int64_t i, const QString& map, bool maakMappen, QString& doel)
{
    doel.clear();
    const QString opgeslagen = naam(i);
    const std::optional<QString> veilig = VeiligeNaam(opgeslagen);
    if (!veilig)
        return weiger(QStringLiteral("Onveilige naam in het archief: ") + opgeslagen);
    // Looks at the stored name, because VeiligeNaam() drops the slash at the end.
    const bool isMapRegel = opgeslagen.endsWith(QLatin1Char('/')) || opgeslagen.endsWith(QLatin1Char('\\'));
    const QString basis = QDir::cleanPath(map);
    const QStringList delen = veilig->split(QLatin1Char('/'));
    // Every folder on the way is a real folder inside map, never a link to somewhere else.
    QString pad = basis;
    // The number of parts that must be folders: 2 for "a/b/c.txt", whose last part is the file,
    // and also 2 for "a/b/".
    const qsizetype mappen = isMapRegel ? delen.size() : delen.size() - 1;
    bool ontbreekt = false;
    for (qsizetype d = 0; d < mappen; ++d) {
        pad += QLatin1Char('/') + delen[d];
        // The look at the disk is skipped, but pad still had to grow, since the full path is
        // needed below.
        if (ontbreekt)
            continue;
        // Goes from the top down, so a link is met before anything is made beneath it.
        switch (soortVan(pad)) {
        case Soort::Map:
            break;
        case Soort::Geen:
            if (!maakMappen) {
                ontbreekt = true;   // nothing below a missing folder can be in the way
                break;
            }
            // Looked at again after making it: only a real folder at this path lets the loop go
            // deeper.
            if (!Bestandsdiensten().maakMap(pad) || soortVan(pad) != Soort::Map)
                return mislukt(QStringLiteral("Kan map ") + pad + QStringLiteral(" niet maken"));
            break;
        case Soort::Link:
            return weiger(pad + QStringLiteral(" is een koppeling naar een andere plaats; ") + opgeslagen + QStringLiteral(" wordt niet uitgepakt"));
        default:
            return weiger(pad + QStringLiteral(" is geen map; ") + opgeslagen + QStringLiteral(" wordt niet uitgepakt"));
        }
    }
    if (isMapRegel)
        return Uitpakuitslag::Uitgepakt;
    const QString bestand = pad + QLatin1Char('/') + delen.last();
    // A second check, on the finished path. The slash after basis matters: without it
    // "/data/uit2/x" would pass as lying inside "/data/uit".
    if (!QDir::cleanPath(bestand).startsWith(basis + QLatin1Char('/')))
        return weiger(QStringLiteral("Onveilige naam in het archief: ") + opgeslagen);
    switch (soortVan(bestand)) {
    case Soort::Geen:
    case Soort::Bestand:
        break;
    case Soort::Link:
        return weiger(bestand + QStringLiteral(" is een koppeling naar een andere plaats en wordt niet overschreven"));
    default:
        return weiger(bestand + QStringLiteral(" is geen bestand"));
    }
    // Filled only here, so every refusal or failure leaves it empty.
    doel = bestand;
    return Uitpakuitslag::Uitgepakt;
}

// The folders are made first and then the file is written. The refusal of entries that are
// themselves links comes from pakUitNaar().
Uitpakuitslag ClsZipArchief::pakUitInMap(int64_t i, const QString& map)
{
    QString doel;
    const Uitpakuitslag uitslag = doelInMap(i, map, true, doel);
    if (uitslag != Uitpakuitslag::Uitgepakt || doel.isEmpty())
        return uitslag;
    return pakUitNaar(i, doel);
}

// Gives at most aantal bytes: an entry of 10 bytes asked for 100 gives 10, and 0 asked gives an
// empty array, not nullopt. The CRC of an entry that is not read to its end stays unchecked.
std::optional<QByteArray> ClsZipArchief::leesBegin(int64_t i, qsizetype aantal)
{
    if (!m_zip || m_schrijven || aantal < 0)
        return std::nullopt;
    zip_file_t* bestand = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(i), 0);
    if (!bestand) {
        libzipFout(naam(i));
        return std::nullopt;
    }
    QByteArray begin(aantal, '\0');
    qsizetype gelezen = 0;
    // One zip_fread may give less than asked.
    while (gelezen < aantal) {
        const zip_int64_t n = zip_fread(bestand, begin.data() + gelezen, zip_uint64_t(aantal - gelezen));
        if (n < 0) {
            // Called for the message only; the failure itself is the nullopt.
            faal(naam(i) + QStringLiteral(": ") + libzipTekst(zip_file_get_error(bestand)));
            zip_fclose(bestand);
            return std::nullopt;
        }
        if (n == 0)
            break;
        gelezen += qsizetype(n);
    }
    zip_fclose(bestand);
    begin.truncate(gelezen);
    return begin;
}

// For reading an entry piece by piece. The reader reports its failures through this archive, which
// therefore has to outlive it.
std::unique_ptr<ClsZipArchief::Entrylezer> ClsZipArchief::leesEntry(int64_t i)
{
    if (!m_zip || m_schrijven)
        return nullptr;
    zip_file_t* bestand = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(i), 0);
    if (!bestand) {
        libzipFout(naam(i));
        return nullptr;
    }
    return std::make_unique<Entrylezer>(*this, i, bestand);
}

ClsZipArchief::Entrylezer::~Entrylezer()
{
    zip_fclose(m_bestand);
}

// Gives exactly aantal bytes or fails. An entry that ends early is an error, and the buffer may
// then be partly filled.
bool ClsZipArchief::Entrylezer::lees(void* buffer, int64_t aantal)
{
    auto* doel = static_cast<char*>(buffer);
    while (aantal > 0) {
        const zip_int64_t n = zip_fread(m_bestand, doel, zip_uint64_t(aantal));
        if (n < 0)
            return m_archief.faal(m_archief.naam(m_i) + QStringLiteral(": ") + libzipTekst(zip_file_get_error(m_bestand)));
        if (n == 0)
            return m_archief.faal(m_archief.naam(m_i) + QStringLiteral(": ") + libzipTekst(ZIP_ER_EOF));
        doel += n;
        aantal -= n;
    }
    return true;
}

// Compares size and CRC-32 with those in the archive's directory, so the entry need not be
// unpacked. Anything that cannot be established, such as a missing CRC or a path that is a link,
// gives false.
bool ClsZipArchief::zelfdeInhoud(int64_t i, const QString& pad) const
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (!m_zip || zip_stat_index(m_zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)
        || !(st.valid & ZIP_STAT_CRC) || soortVan(pad) != Soort::Bestand)
        return false;
    QFile bestand(pad);
    // The size comes first: a difference there saves reading the file.
    if (bestand.size() != qint64(st.size) || !bestand.open(QIODevice::ReadOnly))
        return false;
    uLong crc = crc32_z(0, nullptr, 0);
    std::vector<char> buffer(1 << 16);
    qint64 n = 0;
    while ((n = bestand.read(buffer.data(), qint64(buffer.size()))) > 0)
        crc = crc32_z(crc, reinterpret_cast<const Bytef*>(buffer.data()), size_t(n));
    // The loop also ends at -1, a read error, which must not count as the same content.
    return n == 0 && uint32_t(crc) == st.crc;
}

// Prepares the archive in memory only; the path is first touched in sluit(). m_bron is made before
// libzip gets its address and stays until m_zip is gone.
bool ClsZipArchief::openSchrijven(const QString& pad)
{
    annuleer();
    m_fout.clear();
    m_namen.clear();
    m_pad = pad;
    m_bron = std::make_unique<Schrijfbron>(pad);
    zip_error_t fout;
    zip_error_init(&fout);
    zip_source_t* bron = zip_source_function_create(&Schrijfbron::terugroep, m_bron.get(), &fout);
    if (bron)
        m_zip = zip_open_from_source(bron, ZIP_CREATE | ZIP_TRUNCATE, &fout);
    if (!m_zip) {
        const QString tekst = QString::fromUtf8(zip_error_strerror(&fout));
        // zip_open_from_source takes over the source only when it succeeds. It is freed before
        // m_bron, because freeing it calls the callback once more.
        if (bron)
            zip_source_free(bron);
        zip_error_fini(&fout);
        m_bron.reset();
        return faal(pad + QStringLiteral(": ") + tekst);
    }
    zip_error_fini(&fout);
    m_schrijven = true;
    return true;
}

// Only registers the file: it is read in sluit() and has to stay where it is until then. stat
// follows links, so a link to a file adds that file's content.
bool ClsZipArchief::voegBestandToe(const QString& bron, const QString& naamInArchief)
{
    if (!m_zip || !m_schrijven)
        return faal(QStringLiteral("Het archief is niet geopend om te schrijven"));
    struct stat st {};
    const QByteArray bronnaam = QFile::encodeName(bron);
    // Asked now, so that a missing or unreadable file is reported by its own name here and not
    // halfway through the writing.
    if (::stat(bronnaam.constData(), &st) != 0 || ::access(bronnaam.constData(), R_OK) != 0) {
        // Saved first, as building the message could change errno.
        const int systeemfout = errno;
        return faal(bron + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(systeemfout)), {systeemfout, bron, false});
    }
    if (!S_ISREG(st.st_mode))
        return faal(bron + QStringLiteral(" is geen bestand"));
    // Held by pointer, so that its address, which libzip keeps, stays the same when m_invoer
    // grows.
    m_invoer.push_back(std::make_unique<Deflatiebron>(bron));
    Deflatiebron* invoer = m_invoer.back().get();
    zip_error_t fout;
    zip_error_init(&fout);
    zip_source_t* bestand = zip_source_function_create(&Deflatiebron::terugroep, invoer, &fout);
    zip_error_fini(&fout);
    if (!bestand) {
        m_invoer.pop_back();
        return libzipFout(bron);
    }
    // On success libzip owns bestand. An entry that already has this name is replaced instead of
    // giving an error.
    const zip_int64_t index = zip_file_add(m_zip, naamInArchief.toUtf8().constData(), bestand, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        // Freed before the pop_back below: libzip calls the callback with FREE, and its object
        // must still exist.
        zip_source_free(bestand);
        m_invoer.pop_back();
        return libzipFout(naamInArchief);
    }
    // Kept in the order of adding, for the comparison in sluit().
    m_namen.push_back(naamInArchief);
    return true;
}

// For a new archive all the work happens here: zip_close reads and compresses the files, writes
// the archive and puts it in place. Afterwards the object is closed, whether it succeeded or not.
bool ClsZipArchief::sluit()
{
    if (!m_zip)
        return true;
    if (!m_schrijven) {
        zip_discard(std::exchange(m_zip, nullptr));
        return true;
    }
    // libzip writes no file for an archive without entries, which would otherwise pass as a
    // success.
    if (zip_get_num_entries(m_zip, 0) <= 0) {
        annuleer();
        return faal(m_pad + QStringLiteral(": het archief heeft geen inhoud"));
    }
    m_gestopt = false;
    if (m_nalezen) {
        // Called inside zip_close, between the flush and the rename. A second ClsZipArchief reads
        // the temporary file back, so this object's own state is not touched. The number of
        // entries, the name at every index and all contents have to match, or the old file stays.
        m_bron->controle = [namen = m_namen](const QString& tijdelijk, QString& fout) {
            ClsZipArchief lezer;
            if (!lezer.openLezen(tijdelijk)) {
                fout = lezer.foutTekst();
                return false;
            }
            if (lezer.aantal() != int64_t(namen.size())) {
                fout = QStringLiteral("het archief bevat ") + QString::number(lezer.aantal()) + QStringLiteral(" bestanden in plaats van ") +
                       QString::number(namen.size());
                return false;
            }
            for (int64_t i = 0; i < lezer.aantal(); ++i) {
                if (lezer.naam(i) != namen[size_t(i)]) {
                    fout = QStringLiteral("onverwacht bestand in het archief: ") + lezer.naam(i);
                    return false;
                }
            }
            if (!lezer.leesAllesNa()) {
                fout = lezer.foutTekst();
                return false;
            }
            return true;
        };
    }
    // The step of 0.005 limits the calls to about one for every half percent. libzip keeps the
    // address of m_voortgang, so it may not be replaced while zip_close runs.
    if (m_voortgang)
        zip_register_progress_callback_with_state(m_zip, 0.005, [](zip_t*, double deel, void* ud) {
            (*static_cast<std::function<void(double)>*>(ud))(deel);
        }, nullptr, &m_voortgang);
    if (m_stoppen)
        zip_register_cancel_callback_with_state(m_zip, [](zip_t*, void* ud) {
            auto& archief = *static_cast<ClsZipArchief*>(ud);
            if (!archief.m_stoppen())
                return 0;
            // A stop also makes zip_close fail; this flag lets it be told apart from an error.
            archief.m_gestopt = true;
            return 1;
        }, nullptr, this);
    // On success libzip has freed the archive. On failure it still exists, which is why its error
    // can be read and why it has to be discarded.
    if (zip_close(m_zip) != 0) {
        QString tekst = m_pad + QStringLiteral(": ") + libzipTekst(zip_get_error(m_zip));
        if (m_bron && !m_bron->foutTekst.isEmpty())
            tekst += QStringLiteral(" (") + m_bron->foutTekst + QLatin1Char(')');
        // The call that failed: the archive's own write, or the read of a file added.
        Bestandsfout bestandsfout;
        // A failed write of the archive itself comes before a failed read. The last field tells
        // them apart: true for writing, false for reading.
        if (m_bron && m_bron->foutnummer != 0)
            bestandsfout = {m_bron->foutnummer, m_pad, true};
        // Takes the first added file with a system error; once a number is set, the test skips the
        // rest. The type is checked too, because only for ZIP_ET_SYS is the number an errno.
        for (const std::unique_ptr<Deflatiebron>& invoer : m_invoer)
            if (bestandsfout.nummer == 0 && zip_error_code_system(&invoer->fout) != 0
                && zip_error_system_type(&invoer->fout) == ZIP_ET_SYS)
                bestandsfout = {zip_error_code_system(&invoer->fout), invoer->pad, false};
        // Goes before the sources below, since libzip still calls them while it discards the
        // archive.
        zip_discard(std::exchange(m_zip, nullptr));
        m_invoer.clear();
        m_bron.reset();
        m_schrijven = false;
        return faal(tekst, std::move(bestandsfout));
    }
    m_zip = nullptr;
    m_invoer.clear();
    m_bron.reset();
    m_schrijven = false;
    return true;
}

// Drops the archive without writing it and can be called when nothing is open. m_zip goes first,
// as it uses the sources. The last error text stays.
void ClsZipArchief::annuleer()
{
    if (m_zip)
        zip_discard(std::exchange(m_zip, nullptr));
    m_invoer.clear();
    m_bron.reset();
    m_schrijven = false;
}

// Makes a stored name into a relative path with single slashes, or gives nullopt. "a\b//./c/"
// becomes "a/b/c"; "/etc/x", "C:x" and "a/../b" are refused.
std::optional<QString> ClsZipArchief::VeiligeNaam(const QString& opgeslagen)
{
    QString naam = opgeslagen;
    // Comes before the checks, so that "..\x" is seen as a step upwards too.
    naam.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A root, a share ("//server") or a drive ("C:") names a place outside the target.
    if (naam.isEmpty() || naam.startsWith(QLatin1Char('/')) || naam.contains(QLatin1Char(':')))
        return std::nullopt;
    QStringList delen;
    for (const QString& deel : naam.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Refused and not worked out, even where the result would stay inside the folder.
        if (deel == QLatin1String(".."))
            return std::nullopt;
        if (deel != QLatin1String("."))
            delen << deel;
    }
    // Names such as "./" have nothing left that could be a file or folder.
    if (delen.isEmpty())
        return std::nullopt;
    return delen.join(QLatin1Char('/'));
}
