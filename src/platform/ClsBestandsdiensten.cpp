/*
 * Builds the composite file operations (copying, session locks, whole-file reads, queries with
 * three answers) out of the primitive calls that a derived class supplies. Optional operations
 * without such a fallback set ENOSYS and fail until overridden. Control enters through
 * Bestandsdiensten(), which picks the installed services or else the operating system's. The
 * methods work together through the last error: several clear, save or restore it around a
 * primitive call. The list of volatile folders is the object's own state, guarded by its mutex.
 */
#include "platform/ClsBestandsdiensten.h"

#include "platform/ClsDiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "platform/PosixBestandsdiensten.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

PosixBestandsdiensten& echteDiensten()
{
    // Built on first use, so a call during static initialisation of another source file still
    // finds a constructed object.
    static PosixBestandsdiensten diensten;
    return diensten;
}

} // namespace

ClsBestandsdiensten& Bestandsdiensten()
{
    ClsBestandsdiensten* diensten = geinstalleerdeBestandsdiensten();
    return diensten ? *diensten : echteDiensten();
}

int64_t ClsBestandsdiensten::kopieer(int van, int naar, int64_t aantal)
{
    constexpr int64_t Blok = int64_t(1) << 20;
    // A negative aantal gives an empty buffer and no loop, so the result is 0. For 2.5 MiB the
    // pieces are 1, 1 and 0.5 MiB.
    std::vector<char> buffer(size_t(std::min(std::max<int64_t>(aantal, 0), Blok)));
    int64_t gedaan = 0;
    while (gedaan < aantal) {
        const int64_t stuk = std::min(aantal - gedaan, Blok);
        const int64_t gelezen = lees(van, buffer.data(), stuk);
        if (gelezen < 0 || (gelezen > 0 && schrijf(naar, buffer.data(), gelezen) != gelezen))
            return -1;
        gedaan += gelezen;
        // lees fills the whole request unless the file ends, so a short count means the end and
        // spares another read.
        if (gelezen < stuk)
            break;
    }
    return gedaan;
}

bool ClsBestandsdiensten::zetLengte(int, uint64_t)
{
    zetLaatsteFout(ENOSYS);
    return false;
}

int ClsBestandsdiensten::openMap(const QString&)
{
    zetLaatsteFout(ENOSYS);
    return -1;
}

bool ClsBestandsdiensten::flushVolume(const QString&)
{
    zetLaatsteFout(ENOSYS);
    return false;
}

int ClsBestandsdiensten::openOnder(int, const QString&, Openmodus)
{
    zetLaatsteFout(ENOSYS);
    return -1;
}

int ClsBestandsdiensten::neemSlot(const QString& pad)
{
    // The creating handle must be closed before the open below: LezenNietDelen is refused while
    // another open exists.
    if (!bestaat(pad)) {
        const int nieuw = open(pad, Openmodus::SchrijvenNieuw, Linkregel::Weigeren);
        if (nieuw < 0 || !sluit(nieuw))
            return -1;
    }
    const int handle = open(pad, Openmodus::LezenNietDelen, Linkregel::Weigeren);
    if (handle < 0)
        return -1;
    if (!vergrendel(handle)) {
        // Kept because a failing sluit would replace the error that tells the caller why the lock
        // was refused.
        const int fout = laatsteFout();
        sluit(handle);
        zetLaatsteFout(fout);
        return -1;
    }
    return handle;
}

std::optional<bool> ClsBestandsdiensten::slotGenomen(const QString& pad)
{
    const int handle = open(pad, Openmodus::LezenNietDelen, Linkregel::Weigeren);
    if (handle < 0) {
        const int fout = laatsteFout();
        if (fout == ENOENT)
            return false;
        // The unshared open is itself refused while a holder has the file open, so EBUSY already
        // answers the question.
        if (fout == EBUSY)
            return true;
        return std::nullopt;
    }
    const bool vrij = vergrendel(handle);
    if (vrij)
        ontgrendel(handle);
    sluit(handle);
    return !vrij;
}

namespace {

QString schoneMap(const QString& map)
{
    // Works by name, without resolving links: "/a/x/../b/" and "/a/b" become the same entry, a
    // link to that folder does not.
    return QDir::cleanPath(QFileInfo(map).absoluteFilePath());
}

} // namespace

void ClsBestandsdiensten::zetVluchtigeMap(const QString& map, bool vluchtig)
{
    const QString schoon = schoneMap(map);
    std::lock_guard slot(m_vluchtigSlot);
    // Duplicates are kept on purpose, as a count: with two scopes on one folder, the first to end
    // removes one entry and the folder stays volatile.
    if (vluchtig)
        m_vluchtigeMappen.append(schoon);
    else
        m_vluchtigeMappen.removeOne(schoon);
}

bool ClsBestandsdiensten::isVluchtig(const QString& pad) const
{
    std::lock_guard slot(m_vluchtigSlot);
    if (m_vluchtigeMappen.isEmpty())
        return false;
    const QString map = schoneMap(QFileInfo(pad).path());
    // With "/a/b" marked, "/a/b/f" matches by its parent and "/a/b" by itself (for folder
    // flushes), but "/a/b/c/f" does not.
    return m_vluchtigeMappen.contains(map) || m_vluchtigeMappen.contains(schoneMap(pad));
}

// The reference is bound once, so the destructor unmarks the same object even if other services
// were installed meanwhile; that object must outlive this one.
ClsVluchtigeMap::ClsVluchtigeMap(const QString& map) : m_diensten(Bestandsdiensten()), m_map(map)
{
    m_diensten.zetVluchtigeMap(m_map, true);
}

ClsVluchtigeMap::~ClsVluchtigeMap()
{
    m_diensten.zetVluchtigeMap(m_map, false);
}

bool ClsBestandsdiensten::schrijfVeilig(const QString& pad, const QByteArray& inhoud)
{
    ClsVeiligBestand::Opties opties;
    // Saves through this object, not the installed services, so a replacement's overridden steps
    // are the ones used.
    opties.diensten = this;
    return ClsVeiligBestand(pad, std::move(opties)).schrijfAlles(inhoud);
}

namespace {
// Services that answer "no" without an error say it is absent.
bool isAfwezig(int fout)
{
    return fout == 0 || fout == ENOENT || fout == ENOTDIR;
}
} // namespace

std::optional<bool> ClsBestandsdiensten::bestaatZeker(const QString& pad)
{
    const int vorige = laatsteFout();
    // A success leaves the error untouched, so an old EIO would otherwise turn a plain "absent"
    // into a failed check.
    zetLaatsteFout(0);
    const bool daar = bestaat(pad);
    if (!daar && !isAfwezig(laatsteFout()))
        return std::nullopt;
    // Reached only with a definite answer: the caller gets its earlier error back, while nullopt
    // leaves the new one.
    zetLaatsteFout(vorige);
    return daar;
}

std::optional<bool> ClsBestandsdiensten::isBestandZeker(const QString& pad)
{
    const std::optional<bool> daar = bestaatZeker(pad);
    if (!daar || !*daar)
        return daar;
    const int vorige = laatsteFout();
    zetLaatsteFout(0);
    const bool map = isMap(pad);
    // ENOTDIR is isMap's own "no folder"; ENOENT a path gone since the first look.
    if (!map && laatsteFout() != 0 && laatsteFout() != ENOTDIR && laatsteFout() != ENOENT)
        return std::nullopt;
    // Must be read before the error is restored. A path that vanished between the two looks counts
    // as absent.
    const bool bestand = !map && laatsteFout() != ENOENT;
    zetLaatsteFout(vorige);
    return bestand;
}

std::optional<bool> ClsBestandsdiensten::grootteZeker(const QString& pad, uint64_t& grootte)
{
    grootte = 0;
    const int vorige = laatsteFout();
    zetLaatsteFout(0);
    const std::optional<uint64_t> gelezen = this->grootte(pad);
    if (!gelezen && !isAfwezig(laatsteFout()))
        return std::nullopt;
    zetLaatsteFout(vorige);
    grootte = gelezen.value_or(0);
    return gelezen.has_value();
}

bool ClsBestandsdiensten::leesAlles(const QString& pad, QByteArray& inhoud, Openmodus modus)
{
    inhoud.clear();
    const int handle = open(pad, modus);
    if (handle < 0)
        return false;
    QByteArray gelezen;
    // The size only saves reallocations; when it is unknown or 2 GiB and up, the buffer grows as
    // it is read.
    if (const std::optional<uint64_t> verwacht = grootte(pad); verwacht && *verwacht < (uint64_t(1) << 31))
        gelezen.reserve(static_cast<qsizetype>(*verwacht));
    // Read to the end rather than to the size asked before, which may have changed since.
    constexpr int64_t blok = 1 << 16;
    for (;;) {
        const qsizetype begin = gelezen.size();
        gelezen.resize(begin + blok);
        const int64_t n = lees(handle, gelezen.data() + begin, blok);
        if (n < 0) {
            sluit(handle);
            return false;
        }
        gelezen.resize(begin + n);
        // 150000 bytes arrive as 65536, 65536 and 18928, and the last ends the loop. A file of
        // exactly 65536 needs a second read, which gives 0.
        if (n < blok)
            break;
    }
    if (!sluit(handle))
        return false;
    // Filled only after the close succeeded, so every failure leaves inhoud empty rather than
    // partial.
    inhoud = std::move(gelezen);
    return true;
}
