/*
 * Composes log lines and writes them to one file as UTF-16LE. The level methods put their name
 * before the text, MaakRegel adds date, time and thread, and schrijfTekst converts the result and
 * writes it under the lock. While a bundle is alive and the file is open, the bytes gather in
 * m_wachtend instead, and leegWachtendOnvergrendeld sends them out in their order of arrival. The
 * methods ending in Onvergrendeld take no lock themselves: their caller must hold m_mutex.
 */
#include "util/ClsLog.h"

#include "platform/NsLocale.h"
#include "platform/NsThreadId.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QDateTime>
#include <QtEndian>
#include <cstdlib>
#include <new>

namespace {

constexpr char16_t Regeleinde[] = u"\r\n";

QString tweeCijfers(int waarde)
{
    // Pads but does not cut: 7 gives "07", 123 stays "123".
    return QString::number(waarde).rightJustified(2, u'0');
}

QByteArray alsUtf16Le(const QString& tekst)
{
    // Two bytes for each UTF-16 unit, so a character outside the basic plane takes four. The
    // buffer may start uninitialized because the conversion fills it completely.
    QByteArray bytes(tekst.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(tekst.utf16(), tekst.size(), bytes.data());
    return bytes;
}

} // namespace

ClsLog& ClsLog::Instantie()
{
    // Never destroyed: worker threads and static destructors may still log while the
    // process ends.
    alignas(ClsLog) static unsigned char opslag[sizeof(ClsLog)];
    static ClsLog* const instantie = [] {
        ClsLog* log = ::new (opslag) ClsLog();
        // An exit inside a bundle still writes what waits.
        std::atexit([] {
            // std::exit does not unwind the stack, so the destructor of a living Bundel does not
            // run then and its lines would be lost. Calling Instantie() is allowed here because
            // the handler runs long after the initialization that registers it.
            const std::lock_guard grendel(Instantie().m_mutex);
            Instantie().leegWachtendOnvergrendeld();
        });
        return log;
    }();
    return *instantie;
}

QString ClsLog::MaakRegel(const QString& tekst)
{
    // One reading of the clock, so that date and time agree around midnight.
    const QDateTime nu = QDateTime::currentDateTime();
    const QDate datum = nu.date();
    const QTime tijd = nu.time();
    const QString scheiding = NsLocale::datumScheidingsteken();
    QString regel;
    // The fixed part takes 36 characters with a separator of one character: 10 for the date, 11
    // for the time, 8 for the thread number and 7 for the signs around them.
    regel.reserve(40 + tekst.size());
    regel += tweeCijfers(datum.day()) + scheiding + tweeCijfers(datum.month()) + scheiding
           + QString::number(datum.year());
    regel += u'|';
    // The last field is in hundredths of a second: 987 ms gives 98.
    regel += tweeCijfers(tijd.hour()) + u':' + tweeCijfers(tijd.minute()) + u':' + tweeCijfers(tijd.second())
           + u':' + tweeCijfers(tijd.msec() / 10);
    // toUpper works on the digits alone, so the x stays small: 0x1a2b becomes [0x00001A2B].
    regel += QStringLiteral("|[0x") + QStringLiteral("%1").arg(NsThreadId::huidig(), 8, 16, QChar(u'0')).toUpper()
           + u']';
    regel += u'|';
    regel += tekst;
    return regel;
}

void ClsLog::Actie(const QString& tekst)
{
    if (!tekst.isEmpty())
        SchrijfRegel(QStringLiteral("ACTIE|") + tekst);
}

void ClsLog::Corrupt(const QString& tekst)
{
    // Does not go through SchrijfRegel, because the line must be marked urgent: it then leaves the
    // buffer at once, with all that waits before it.
    if (!tekst.isEmpty())
        schrijfTekst(MaakRegel(QStringLiteral("CORRUPT|") + tekst) + QString::fromUtf16(Regeleinde), true);
}

void ClsLog::Debug(const QString& tekst)
{
    if (!Nskestrum::DebugLogging)
        return;
    if (!tekst.isEmpty())
        SchrijfRegel(QStringLiteral("DEBUG|") + tekst);
}

void ClsLog::Fout(const QString& tekst)
{
    if (!tekst.isEmpty())
        schrijfTekst(MaakRegel(QStringLiteral("FOUT|") + tekst) + QString::fromUtf16(Regeleinde), true);
}

void ClsLog::Informatie(const QString& tekst)
{
    if (!tekst.isEmpty())
        SchrijfRegel(QStringLiteral("INFORMATIE|") + tekst);
}

void ClsLog::Waarschuwing(const QString& tekst)
{
    if (!tekst.isEmpty())
        SchrijfRegel(QStringLiteral("WAARSCHUWING|") + tekst);
}

void ClsLog::Schrijf(const QString& tekst)
{
    // The extra bar leaves the level field empty, so the text stays in the same column as in the
    // other lines.
    if (!tekst.isEmpty())
        SchrijfRegel(u'|' + tekst);
}

void ClsLog::SchrijfRegels(const std::vector<QString>& teksten)
{
    // In parts of a bounded size, each part one write of whole lines.
    constexpr qsizetype Deel = qsizetype(1) << 20;
    const QString einde = QString::fromUtf16(Regeleinde);
    QString deel;
    for (const QString& tekst : teksten) {
        if (tekst.isEmpty())
            continue;
        deel += MaakRegel(u'|' + tekst);
        deel += einde;
        if (deel.size() >= Deel) {
            schrijfTekst(deel);
            deel.clear();
        }
    }
    if (!deel.isEmpty())
        schrijfTekst(deel);
}

void ClsLog::Scheidingslijn()
{
    SchrijfRegel(u'|' + QString(83, u'-'));
}

void ClsLog::DubbeleScheidingslijn()
{
    SchrijfRegel(u'|' + QString(83, u'='));
}

void ClsLog::LegeRegel()
{
    // Just the line end, without date, time or thread.
    schrijfTekst(QString::fromUtf16(Regeleinde));
}

void ClsLog::SchrijfRegel(const QString& tekst)
{
    // Composed before the lock; text and line end go out in one write, so that lines of
    // two threads never mix, not even a line end.
    schrijfTekst(MaakRegel(tekst) + QString::fromUtf16(Regeleinde));
}

void ClsLog::schrijfTekst(const QString& tekst, bool dringend)
{
    constexpr qsizetype Wachtruimte = qsizetype(1) << 20;
    constexpr auto Wachttijd = std::chrono::seconds(1);
    // Converted before the lock is taken, so that other threads wait no longer than needed.
    const QByteArray bytes = alsUtf16Le(tekst);
    const std::lock_guard grendel(m_mutex);
    if (m_bundels > 0 && m_bestand.isOpen()) {
        const auto nu = std::chrono::steady_clock::now();
        // The age counts from the first line in an empty buffer; later lines do not renew it.
        if (m_wachtend.isEmpty())
            m_eersteWachtend = nu;
        m_wachtend += bytes;
        // There is no timer: the age is tested when a line arrives, so a quiet bundle can hold its
        // lines for more than a second. The size is in bytes here, so 1,048,576 stands for 524,288
        // characters.
        if (dringend || m_wachtend.size() >= Wachtruimte || nu - m_eersteWachtend >= Wachttijd)
            leegWachtendOnvergrendeld();
        return;
    }
    // Waiting lines go out before this one, to keep the order of arrival.
    leegWachtendOnvergrendeld();
    // A failed write (disk full) is not reported: the log has nobody to tell. The sink
    // takes back what went out of a failed line.
    m_bestand.schrijf(bytes);
}

void ClsLog::leegWachtendOnvergrendeld()
{
    if (m_wachtend.isEmpty())
        return;
    m_bestand.schrijf(m_wachtend);
    // Emptied whether or not the write succeeded, so a failed block is not tried again and the
    // buffer cannot keep growing on a full disk.
    m_wachtend.clear();
}

ClsLog::Bundel::Bundel()
{
    ClsLog& log = Instantie();
    const std::lock_guard grendel(log.m_mutex);
    ++log.m_bundels;
}

ClsLog::Bundel::~Bundel()
{
    ClsLog& log = Instantie();
    const std::lock_guard grendel(log.m_mutex);
    // With two bundles alive the count goes from 2 to 1 and the lines keep waiting; they go out at
    // 0.
    if (--log.m_bundels == 0)
        log.leegWachtendOnvergrendeld();
}

void ClsLog::Open(const QString& basis)
{
    bool link = false;
    {
        const std::lock_guard grendel(m_mutex);
        // Must come before the new name and the new file, so that waiting lines still reach the
        // log they were meant for.
        sluitOnvergrendeld();
        m_naam = basis + QStringLiteral(".log");
        // FF FE is the byte order mark of UTF-16LE and must agree with alsUtf16Le. Only a link is
        // reported to the user; another failure shows in IsOpen.
        link = m_bestand.open(m_naam, QByteArray("\xFF\xFE", 2)) == ClsLogbestand::Opening::IsLink;
    }
    // Told outside the lock: the message is logged as well, and the log is closed.
    if (link)
        ShowError(Vertaal(QStringLiteral("Het logbestand ")) + basis + QStringLiteral(".log")
                  + Vertaal(QStringLiteral(" is een koppeling naar een andere plaats en wordt niet gebruikt.")));
}

void ClsLog::sluitOnvergrendeld()
{
    // Before the closing, while the file can still take the lines.
    leegWachtendOnvergrendeld();
    m_bestand.sluit();
}

void ClsLog::Sluit()
{
    const std::lock_guard grendel(m_mutex);
    sluitOnvergrendeld();
}

void ClsLog::SluitEnVerwijder()
{
    const std::lock_guard grendel(m_mutex);
    // Cleared first, so that the closing does not write lines to a file that is about to be
    // deleted.
    m_wachtend.clear();
    sluitOnvergrendeld();
    // The name is empty until the first Open. It is kept after the deletion, so Bestandsnaam still
    // gives it.
    if (!m_naam.isEmpty())
        ClsLogbestand::verwijder(m_naam);
}

bool ClsLog::IsOpen() const
{
    const std::lock_guard grendel(m_mutex);
    // Another thread can open or close the log right after the lock is released, so the answer
    // holds for this moment alone.
    return m_bestand.isOpen();
}

QString ClsLog::Bestandsnaam() const
{
    const std::lock_guard grendel(m_mutex);
    return m_naam;
}
