#include "util/ClsLog.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/NsLocale.h"
#include "platform/NsThreadId.h"
#include "util/Nskestrum.h"
#include "util/Tekstbestand.h"

#include <QDateTime>
#include <QtEndian>
#include <new>
#include <stdexcept>

namespace {

constexpr char16_t Regeleinde[] = u"\r\n";

QString tweeCijfers(int waarde)
{
    return QString::number(waarde).rightJustified(2, u'0');
}

QByteArray alsUtf16Le(const QString& tekst)
{
    QByteArray bytes(tekst.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(tekst.utf16(), tekst.size(), bytes.data());
    return bytes;
}

// Only a log in another encoding is started anew. One that cannot be opened for the
// check (the log viewer has it open) is kept: deleting a file that another process holds
// open succeeds here and would lose the log.
bool moetOpnieuwBeginnen(const QString& pad)
{
    try {
        const TekstCodering codering = BepaalTekstcodering(pad);
        return codering != TekstCodering::Utf16LittleEndian && codering != TekstCodering::Onleesbaar;
    } catch (const std::runtime_error&) {
        return true;
    }
}

} // namespace

ClsLog& ClsLog::Instantie()
{
    // Never destroyed: worker threads and static destructors may still log while the
    // process ends.
    alignas(ClsLog) static unsigned char opslag[sizeof(ClsLog)];
    static ClsLog* const instantie = ::new (opslag) ClsLog();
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
    regel.reserve(40 + tekst.size());
    regel += tweeCijfers(datum.day()) + scheiding + tweeCijfers(datum.month()) + scheiding
           + QString::number(datum.year());
    regel += u'|';
    regel += tweeCijfers(tijd.hour()) + u':' + tweeCijfers(tijd.minute()) + u':' + tweeCijfers(tijd.second())
           + u':' + tweeCijfers(tijd.msec() / 10);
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
    if (!tekst.isEmpty())
        SchrijfRegel(QStringLiteral("CORRUPT|") + tekst);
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
        SchrijfRegel(QStringLiteral("FOUT|") + tekst);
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
    if (!tekst.isEmpty())
        SchrijfRegel(u'|' + tekst);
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
    schrijfTekst(QString::fromUtf16(Regeleinde));
}

void ClsLog::SchrijfRegel(const QString& tekst)
{
    // Composed before the lock; text and line end go out in one write, so that lines of
    // two threads never mix, not even a line end.
    schrijfTekst(MaakRegel(tekst) + QString::fromUtf16(Regeleinde));
}

void ClsLog::schrijfTekst(const QString& tekst)
{
    const QByteArray bytes = alsUtf16Le(tekst);
    const std::lock_guard grendel(m_mutex);
    if (m_handle < 0)
        return;
    // A failed write (disk full) is not reported: the log has nobody to tell.
    Bestandsdiensten().schrijf(m_handle, bytes.constData(), bytes.size());
}

void ClsLog::Open(const QString& basis)
{
    const std::lock_guard grendel(m_mutex);
    sluitOnvergrendeld();
    m_naam = basis + QStringLiteral(".log");
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    diensten.zetAttributen(m_naam, Bestandsattribuut::Normaal);
    // When a log that should start anew cannot be deleted it is appended to as it is.
    if (diensten.bestaat(m_naam) && moetOpnieuwBeginnen(m_naam))
        diensten.verwijderBestand(m_naam);
    if (!diensten.bestaat(m_naam)) {
        const int nieuw = diensten.open(m_naam, Openmodus::SchrijvenNieuw);
        if (nieuw < 0)
            return;
        diensten.schrijf(nieuw, "\xFF\xFE", 2);
        diensten.sluit(nieuw);
    }
    const int handle = diensten.open(m_naam, Openmodus::SchrijvenDeelLezen);
    if (handle < 0)
        return;
    if (!diensten.zoekPositie(handle, -1)) {
        diensten.sluit(handle);
        return;
    }
    m_handle = handle;
}

void ClsLog::sluitOnvergrendeld()
{
    if (m_handle < 0)
        return;
    Bestandsdiensten().sluit(m_handle);
    m_handle = -1;
}

void ClsLog::Sluit()
{
    const std::lock_guard grendel(m_mutex);
    sluitOnvergrendeld();
}

void ClsLog::SluitEnVerwijder()
{
    const std::lock_guard grendel(m_mutex);
    sluitOnvergrendeld();
    if (!m_naam.isEmpty())
        Bestandsdiensten().verwijderBestand(m_naam);
}

bool ClsLog::IsOpen() const
{
    const std::lock_guard grendel(m_mutex);
    return m_handle >= 0;
}

QString ClsLog::Bestandsnaam() const
{
    const std::lock_guard grendel(m_mutex);
    return m_naam;
}
