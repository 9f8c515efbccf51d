/*
 * Runs transfers on one libcurl handle that is kept between requests, either into memory (voerUit,
 * behind haal and post) or into a new file (haalNaarBestand). Each request resets the handle, sets
 * the shared options, then adds its own callbacks with pointers to locals, performs the transfer
 * and takes pointers to those locals off the handle again. The callbacks stop a transfer through
 * their return value; flags in the receiving structs, together with libcurl's result code, tell
 * afterwards why it ended.
 */
#include "platform/ClsHttpClient.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace {

// Threads that make their first client at the same moment wait here until the one initialisation
// is done.
void initialiseerCurl()
{
    static std::once_flag eenmaal;
    std::call_once(eenmaal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Target of schrijf. The body belongs to voerUit; teGroot tells a body over the limit from another
// write error, as libcurl reports both as the same failure.
struct Ontvangst {
    QByteArray* body;
    int64_t maxBytes;
    bool teGroot = false;
};

// The status line and the header lines are those of the latest response, but bytes counts on over
// the whole transfer, so a chain of redirects shares one limit.
struct Koppen {
    QByteArray statusregel;
    QList<QPair<QByteArray, QByteArray>> regels;
    int64_t bytes = 0;
};

// Header lines arrive one by one; a status line starts a new response (a redirect, an
// interim 100), whose headers replace those before it.
size_t kopregel(char* data, size_t grootte, size_t aantal, void* gebruiker)
{
    auto* koppen = static_cast<Koppen*>(gebruiker);
    const size_t lengte = grootte * aantal;
    koppen->bytes += int64_t(lengte);
    if (koppen->bytes > (1 << 20))
        return 0;   // no peer needs a megabyte of headers
    // Trimming takes the line end off, so the blank line that closes the headers holds no colon
    // and is dropped below. The split is at the first colon: "X: a:b" gives the name "X" and the
    // value "a:b".
    const QByteArray regel = QByteArray(data, qsizetype(lengte)).trimmed();
    if (regel.startsWith("HTTP/")) {
        koppen->statusregel = regel;
        koppen->regels.clear();
    } else if (const qsizetype dubbelepunt = regel.indexOf(':'); dubbelepunt > 0) {
        koppen->regels.append({regel.left(dubbelepunt).trimmed(), regel.mid(dubbelepunt + 1).trimmed()});
    }
    return lengte;
}

// A null flag means that the caller wants no way to abort, and the transfer runs on.
int voortgang(void* gebruiker, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* afbreken = static_cast<const std::atomic<bool>*>(gebruiker);
    return afbreken != nullptr && afbreken->load() ? 1 : 0;   // non-zero aborts the transfer
}

size_t schrijf(char* data, size_t grootte, size_t aantal, void* gebruiker)
{
    auto* ontvangst = static_cast<Ontvangst*>(gebruiker);
    const size_t lengte = grootte * aantal;
    // Tested before appending, so the body never grows past maxBytes: with a limit of 10 and 8
    // bytes held, a piece of 4 is refused whole and the body stays at 8.
    if (int64_t(ontvangst->body->size()) + int64_t(lengte) > ontvangst->maxBytes) {
        ontvangst->teGroot = true;
        return 0;   // any other count than lengte ends the transfer
    }
    ontvangst->body->append(data, qsizetype(lengte));
    return lengte;
}

// Target of schrijfBestand. The handle is borrowed: haalNaarBestand opens and closes it. Pieces
// count in bytes only once they are written in full.
struct Bestandsontvangst {
    int handle = -1;
    int64_t bytes = 0;
    int64_t maxBytes = 0;
    bool teGroot = false;
    bool schrijffout = false;
};

size_t schrijfBestand(char* data, size_t grootte, size_t aantal, void* gebruiker)
{
    auto* ontvangst = static_cast<Bestandsontvangst*>(gebruiker);
    const size_t lengte = grootte * aantal;
    if (ontvangst->bytes + int64_t(lengte) > ontvangst->maxBytes) {
        ontvangst->teGroot = true;
        return 0;
    }
    size_t geschreven = 0;
    // write may take less than it was offered, so the rest is offered again from where it stopped.
    while (geschreven < lengte) {
        const ssize_t n = ::write(ontvangst->handle, data + geschreven, lengte - geschreven);
        if (n <= 0) {
            ontvangst->schrijffout = true;
            return 0;
        }
        geschreven += size_t(n);
    }
    ontvangst->bytes += int64_t(lengte);
    return lengte;
}

// Points to the caller's function, which may be an empty std::function; meldVoortgang tests for
// that before the call.
struct Voortgangsdoel {
    const ClsHttpClient::Voortgang* voortgang;
    bool geannuleerd = false;
};

// libcurl passes the total first and the received count second; the caller's function takes them
// the other way round.
int meldVoortgang(void* gebruiker, curl_off_t totaal, curl_off_t ontvangen, curl_off_t, curl_off_t)
{
    auto* doel = static_cast<Voortgangsdoel*>(gebruiker);
    if (doel->voortgang && *doel->voortgang && !(*doel->voortgang)(int64_t(ontvangen), int64_t(totaal))) {
        doel->geannuleerd = true;
        return 1;   // any non-zero value aborts the transfer
    }
    return 0;
}

} // namespace

ClsHttpClient::ClsHttpClient()
{
    initialiseerCurl();
    m_handle = curl_easy_init();
}

// Cleaning up the handle also closes the connections it kept for reuse.
ClsHttpClient::~ClsHttpClient()
{
    if (m_handle)
        curl_easy_cleanup(static_cast<CURL*>(m_handle));
}

// Expects a handle that was just reset: options skipped here, such as an empty caBestand or
// userAgent, then have libcurl's default and not the value of the request before. libcurl copies
// these strings, so they need not outlive the call.
void ClsHttpClient::zetGemeenschappelijk(const QByteArray& url, const QByteArray& caBestand, const Opties& opties)
{
    CURL* curl = static_cast<CURL*>(m_handle);
    // At least 1 ms, because 0 means no time limit at all to libcurl.
    const long timeout = long(std::max<int64_t>(opties.timeout.count(), 1));
    // Connecting never gets more than the whole request: 30000 with a timeout of 20000 becomes
    // 20000. Without a value the whole timeout is passed, since a 0 would give libcurl's own
    // default for connecting.
    const long verbindTimeout =
        opties.verbindTimeout.count() > 0 ? long(std::min<int64_t>(opties.verbindTimeout.count(), timeout)) : timeout;
    const char* protocollen = opties.alleenHttps ? "https" : "http,https";
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocollen);
    // Redirects have a protocol list of their own; without this line alleenHttps would hold for
    // the first address only.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocollen);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, opties.volgDoorverwijzingen ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 asks that the certificate carries the name of the host, next to the check of its chain
    // above.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caBestand.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caBestand.constData());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, verbindTimeout);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);   // no SIGALRM in a threaded program
    if (!opties.userAgent.isEmpty())
        curl_easy_setopt(curl, CURLOPT_USERAGENT, opties.userAgent.constData());
}

// A header that came more than once gives a value for each time, in the order received; an absent
// one gives an empty list.
QList<QByteArray> ClsHttpClient::Antwoord::koppen(QByteArrayView naam) const
{
    QList<QByteArray> waarden;
    for (const auto& [sleutel, waarde] : kopregels)
        if (sleutel.compare(naam, Qt::CaseInsensitive) == 0)
            waarden.append(waarde);
    return waarden;
}

ClsHttpClient::Antwoord ClsHttpClient::haal(const QByteArray& url, const Opties& opties)
{
    return voerUit(url, nullptr, opties);
}

// The address of the body is what makes it a POST, so an empty body is still posted, with length
// 0.
ClsHttpClient::Antwoord ClsHttpClient::post(const QByteArray& url, const QByteArray& body, const Opties& opties)
{
    return voerUit(url, &body, opties);
}

ClsHttpClient::Antwoord ClsHttpClient::voerUit(const QByteArray& url, const QByteArray* postBody, const Opties& opties)
{
    Antwoord antwoord;
    if (!m_handle) {
        antwoord.fout = QStringLiteral("geen verbinding beschikbaar");
        return antwoord;
    }
    CURL* curl = static_cast<CURL*>(m_handle);
    curl_easy_reset(curl);   // keeps the connection cache

    QByteArray body;
    Ontvangst ontvangst{&body, std::max<int64_t>(opties.maxBytes, 0)};
    char foutbuffer[CURL_ERROR_SIZE] = {};
    Koppen koppen;
    curl_slist* kopLijst = nullptr;
    for (const QByteArray& regel : opties.kopregels)
        kopLijst = curl_slist_append(kopLijst, regel.constData());
    if (postBody != nullptr)
        kopLijst = curl_slist_append(kopLijst, "Expect:");   // no wait for a "100 Continue"

    const QByteArray ca = QFile::encodeName(opties.caBestand);
    zetGemeenschappelijk(url, ca, opties);
    if (postBody != nullptr) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl keeps this pointer and makes no copy, so the body must live until the transfer
        // is over. The size is given apart, so a body may hold zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(postBody->size()));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, kopLijst);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &kopregel);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &koppen);
    // Progress is off by default, and the abort flag would then never be looked at.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &voortgang);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, opties.afbreken);
    // Refuses at once when the announced length is too large; schrijf catches a body without an
    // announced length. A limit of 0 is no limit to libcurl here, but schrijf still refuses the
    // first byte.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(ontvangst.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &schrijf);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &ontvangst);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, foutbuffer);

    const CURLcode resultaat = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The buffers above die with this call.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, nullptr);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, nullptr);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, nullptr);
    // Freed only after the handle has let go of the list.
    curl_slist_free_all(kopLijst);

    // Status and headers are filled in for a failed transfer too, so a caller can see how far it
    // came.
    antwoord.status = status;
    antwoord.statusregel = koppen.statusregel;
    antwoord.kopregels = std::move(koppen.regels);
    antwoord.afgebroken = resultaat == CURLE_ABORTED_BY_CALLBACK;
    antwoord.teGroot = ontvangst.teGroot || resultaat == CURLE_FILESIZE_EXCEEDED;
    if (resultaat != CURLE_OK) {
        antwoord.fout = QString::fromUtf8(foutbuffer[0] ? foutbuffer : curl_easy_strerror(resultaat));
        return antwoord;
    }
    // A 404 with its page also ends here: FAILONERROR is not set for transfers to memory.
    antwoord.gelukt = true;
    antwoord.body = std::move(body);
    return antwoord;
}

ClsHttpClient::Download ClsHttpClient::haalNaarBestand(const QByteArray& url, const QString& pad, const Opties& opties,
                                                       const Voortgang& voortgang)
{
    Download uitslag;
    if (!m_handle) {
        uitslag.fout = QStringLiteral("geen verbinding beschikbaar");
        return uitslag;
    }
    const QByteArray bestandsnaam = QFile::encodeName(pad);
    // O_EXCL with O_NOFOLLOW: never into a file or link someone planted there.
    const int handle = ::open(bestandsnaam.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle < 0) {
        uitslag.fout = QStringLiteral("kan ") + pad + QStringLiteral(" niet maken");
        return uitslag;
    }
    CURL* curl = static_cast<CURL*>(m_handle);
    curl_easy_reset(curl);
    Bestandsontvangst ontvangst;
    ontvangst.handle = handle;
    ontvangst.maxBytes = std::max<int64_t>(opties.maxBytes, 0);
    Voortgangsdoel doel{&voortgang};
    char foutbuffer[CURL_ERROR_SIZE] = {};
    const QByteArray ca = QFile::encodeName(opties.caBestand);
    zetGemeenschappelijk(url, ca, opties);
    // A status of 400 or more ends the transfer with an error, so that the server's error page is
    // not stored as the download.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(ontvangst.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &schrijfBestand);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &ontvangst);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &meldVoortgang);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &doel);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, foutbuffer);

    const CURLcode resultaat = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // Stays below 0 when the server announced no length; the size comparison below is then
    // skipped.
    curl_off_t aangekondigd = -1;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &aangekondigd);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, nullptr);

    // Both results are kept and judged later, so the handle is closed on each outcome and a full
    // disk that shows only at flush or close still fails the download.
    const bool geflusht = ::fsync(handle) == 0;
    const bool gesloten = ::close(handle) == 0;
    uitslag.status = status;
    uitslag.bytes = ontvangst.bytes;
    uitslag.geannuleerd = doel.geannuleerd;
    // The first match gives the text. The size limit goes before libcurl's own message, which
    // would speak only of a failed write when schrijfBestand stopped the transfer.
    if (resultaat != CURLE_OK)
        uitslag.fout = ontvangst.teGroot || resultaat == CURLE_FILESIZE_EXCEEDED
                           ? QStringLiteral("het bestand is groter dan toegestaan")
                           : QString::fromUtf8(foutbuffer[0] ? foutbuffer : curl_easy_strerror(resultaat));
    else if (status >= 400)
        uitslag.fout = QStringLiteral("de server antwoordde met status ") + QString::number(status);
    else if (aangekondigd >= 0 && int64_t(aangekondigd) != ontvangst.bytes)
        uitslag.fout = QStringLiteral("%1 bytes ontvangen in plaats van %2").arg(ontvangst.bytes).arg(int64_t(aangekondigd));
    else if (!geflusht || !gesloten || ontvangst.schrijffout)
        uitslag.fout = QStringLiteral("kan ") + pad + QStringLiteral(" niet schrijven");
    else
        uitslag.gelukt = true;
    if (!uitslag.gelukt)
        ::unlink(bestandsnaam.constData());
    return uitslag;
}

bool ClsHttpClient::heeftNetwerk()
{
    ifaddrs* lijst = nullptr;
    if (getifaddrs(&lijst) != 0)
        return true;
    bool gevonden = false;
    for (const ifaddrs* i = lijst; i && !gevonden; i = i->ifa_next) {
        // An entry may lack an address, so that is tested before its family is read.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP)
            || !(i->ifa_flags & IFF_RUNNING))
            continue;
        const int familie = i->ifa_addr->sa_family;
        // An interface counts only with an IPv4 or IPv6 address; one that is up without such an
        // address does not.
        gevonden = familie == AF_INET || familie == AF_INET6;
    }
    freeifaddrs(lijst);
    return gevonden;
}
