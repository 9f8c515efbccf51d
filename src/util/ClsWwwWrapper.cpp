/*
 * Fetches a small text over HTTP and turns its bytes into a string. LeesUrl first checks and
 * normalises the address, then accepts the answer on status 200 alone and converts it block by
 * block.
 */
#include "util/ClsWwwWrapper.h"

#include "platform/ClsHttpClient.h"
#include "platform/NsWindows1252.h"

#include <QUrl>

namespace {

constexpr char Gebruikersagent[] = "InetURL/1.0";
// The longest canonical address and the largest block converted at once.
constexpr qsizetype MaxUrlLengte = 1023;
constexpr qsizetype Bloklengte = 1023;

// Gives the encoded address without its fragment, or nothing for another scheme, a missing host or
// more than 1023 bytes after encoding.
QByteArray canoniek(const QString& url)
{
    const QUrl adres(url.trimmed(), QUrl::TolerantMode);
    if (!adres.isValid() || adres.host().isEmpty())
        return {};
    const QString schema = adres.scheme().toLower();
    if (schema != u"http" && schema != u"https")
        return {};
    const QByteArray tekst = adres.toEncoded(QUrl::RemoveFragment);
    return tekst.size() > MaxUrlLengte ? QByteArray() : tekst;
}

} // namespace

ClsWwwWrapper::ClsWwwWrapper(std::chrono::milliseconds timeout)
    : m_client(std::make_unique<ClsHttpClient>()), m_timeout(timeout)
{
    // An unusable client becomes null, which LeesUrl tests before anything else.
    if (!m_client->isGeldig())
        m_client.reset();
}

ClsWwwWrapper::~ClsWwwWrapper() = default;

bool ClsWwwWrapper::IsOnline() const
{
    return ClsHttpClient::heeftNetwerk();
}

QString ClsWwwWrapper::LeesUrl(const QString& url)
{
    if (!m_client)
        return {};
    const QByteArray adres = canoniek(url);
    if (adres.isEmpty())
        return {};

    ClsHttpClient::Opties opties;
    opties.timeout = m_timeout;
    opties.maxBytes = MaxBytes;
    opties.userAgent = Gebruikersagent;
    const ClsHttpClient::Antwoord antwoord = m_client->haal(adres, opties);
    if (!antwoord.gelukt || antwoord.status != 200)
        return {};

    // Each block ends at its first zero byte; the blocks after it still count.
    QString tekst;
    // Windows-1252 has one byte per character, so a block boundary cannot split one. In a body of
    // 2000 bytes a zero at 10 drops bytes 10 to 1022, and reading resumes at 1023.
    for (qsizetype begin = 0; begin < antwoord.body.size(); begin += Bloklengte) {
        QByteArrayView blok = QByteArrayView(antwoord.body).sliced(
            begin, std::min(Bloklengte, antwoord.body.size() - begin));
        const qsizetype nul = blok.indexOf('\0');
        if (nul >= 0)
            blok = blok.first(nul);
        tekst += NsWindows1252::naarUtf16(blok);
    }
    return tekst;
}
