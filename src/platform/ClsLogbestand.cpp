#include "platform/ClsLogbestand.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<ClsLogbestand::Schrijffunctie> g_schrijf{&::write};

bool schrijfAlles(int fd, const char* data, qsizetype aantal)
{
    const ClsLogbestand::Schrijffunctie schrijf = g_schrijf.load();
    while (aantal > 0) {
        const ssize_t n = schrijf(fd, data, static_cast<size_t>(aantal));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        aantal -= n;
    }
    return true;
}

} // namespace

ClsLogbestand::Schrijffunctie ClsLogbestand::zetSchrijffunctie(Schrijffunctie functie)
{
    return g_schrijf.exchange(functie ? functie : &::write);
}

ClsLogbestand::Opening ClsLogbestand::open(const QString& pad, const QByteArray& kop)
{
    sluit();
    const QByteArray p = QFile::encodeName(pad);
    if (p.isEmpty())
        return Opening::Mislukt;
    struct stat vooraf;
    if (::lstat(p.constData(), &vooraf) == 0) {
        if (S_ISLNK(vooraf.st_mode))
            return Opening::IsLink;
        // A log left read-only by a pack of the tree is appended to all the same.
        if (S_ISREG(vooraf.st_mode) && !(vooraf.st_mode & S_IWUSR))
            ::chmod(p.constData(), (vooraf.st_mode & 07777) | S_IWUSR);
    }
    const int fd = ::open(p.constData(), O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == ELOOP ? Opening::IsLink : Opening::Mislukt;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Opening::Mislukt;
    }
    if (const int vlaggen = ::fcntl(fd, F_GETFL); vlaggen >= 0)
        ::fcntl(fd, F_SETFL, vlaggen & ~O_NONBLOCK);
    // A log of another form is started anew; one of ours goes on where it ended.
    // Zeros right after the mark make it another one (FF FE 00 00 marks UTF-32). Without a
    // mark (the conversion log) every file is one of ours.
    QByteArray begin(2 * kop.size(), '\1');
    const ssize_t gelezen = ::pread(fd, begin.data(), size_t(begin.size()), 0);
    const bool eigen = kop.isEmpty()
        || (gelezen >= kop.size() && begin.startsWith(kop)
            && (gelezen < begin.size() || begin.mid(kop.size()) != QByteArray(kop.size(), '\0')));
    if (!eigen) {
        if (::ftruncate(fd, 0) != 0 || !schrijfAlles(fd, kop.constData(), kop.size())) {
            ::close(fd);
            return Opening::Mislukt;
        }
    } else if (st.st_size % 2 != 0 && ::ftruncate(fd, st.st_size - 1) != 0) {
        ::close(fd);
        return Opening::Mislukt;
    }
    m_fd = fd;
    return Opening::Geopend;
}

bool ClsLogbestand::schrijf(const QByteArray& bytes)
{
    if (m_fd < 0)
        return false;
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        return false;
    if (schrijfAlles(m_fd, bytes.constData(), bytes.size()))
        return true;
    // What went out of the line is taken back, so the next line starts where this one began.
    const int fout = errno;
    if (::ftruncate(m_fd, st.st_size) != 0) {
        errno = fout;
        return false;
    }
    errno = fout;
    return false;
}

bool ClsLogbestand::verwijder(const QString& pad)
{
    const QByteArray p = QFile::encodeName(pad);
    return !p.isEmpty() && ::unlink(p.constData()) == 0;
}

void ClsLogbestand::sluit()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
