#include "platform/ClsHttpClient.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <mutex>

namespace {

void initialiseerCurl()
{
    static std::once_flag eenmaal;
    std::call_once(eenmaal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Ontvangst {
    QByteArray* body;
    int64_t maxBytes;
    bool teGroot = false;
};

size_t schrijf(char* data, size_t grootte, size_t aantal, void* gebruiker)
{
    auto* ontvangst = static_cast<Ontvangst*>(gebruiker);
    const size_t lengte = grootte * aantal;
    if (int64_t(ontvangst->body->size()) + int64_t(lengte) > ontvangst->maxBytes) {
        ontvangst->teGroot = true;
        return 0;   // any other count than lengte ends the transfer
    }
    ontvangst->body->append(data, qsizetype(lengte));
    return lengte;
}

} // namespace

ClsHttpClient::ClsHttpClient()
{
    initialiseerCurl();
    m_handle = curl_easy_init();
}

ClsHttpClient::~ClsHttpClient()
{
    if (m_handle)
        curl_easy_cleanup(static_cast<CURL*>(m_handle));
}

ClsHttpClient::Antwoord ClsHttpClient::haal(const QByteArray& url, const Opties& opties)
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
    const long timeout = long(std::max<int64_t>(opties.timeout.count(), 1));
    char foutbuffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);   // no SIGALRM in a threaded program
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(ontvangst.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &schrijf);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &ontvangst);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, foutbuffer);
    if (!opties.userAgent.isEmpty())
        curl_easy_setopt(curl, CURLOPT_USERAGENT, opties.userAgent.constData());

    const CURLcode resultaat = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The buffers above die with this call.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);

    antwoord.status = status;
    antwoord.teGroot = ontvangst.teGroot || resultaat == CURLE_FILESIZE_EXCEEDED;
    if (resultaat != CURLE_OK) {
        antwoord.fout = QString::fromUtf8(foutbuffer[0] ? foutbuffer : curl_easy_strerror(resultaat));
        return antwoord;
    }
    antwoord.gelukt = true;
    antwoord.body = std::move(body);
    return antwoord;
}

bool ClsHttpClient::heeftNetwerk()
{
    ifaddrs* lijst = nullptr;
    if (getifaddrs(&lijst) != 0)
        return true;
    bool gevonden = false;
    for (const ifaddrs* i = lijst; i && !gevonden; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP)
            || !(i->ifa_flags & IFF_RUNNING))
            continue;
        const int familie = i->ifa_addr->sa_family;
        gevonden = familie == AF_INET || familie == AF_INET6;
    }
    freeifaddrs(lijst);
    return gevonden;
}
