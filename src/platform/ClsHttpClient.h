#pragma once
// A blocking HTTP(S) GET to memory over libcurl. Certificates are checked; a proxy is
// taken from the environment (http_proxy, https_proxy, no_proxy) as libcurl does.
// One client belongs to one thread at a time.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>

class ClsHttpClient {
public:
    struct Opties {
        std::chrono::milliseconds timeout{20000};   // the whole request, connecting included
        int64_t maxBytes = 1 << 20;                 // a longer body fails the request
        QByteArray userAgent;
        // Only https, also for redirects: an http address or a redirect to one fails.
        bool alleenHttps = false;
        // A file of trusted certificates in place of the system's (a test's own CA).
        QString caBestand;
    };

    // Progress of a download: bytes received and the announced total (0 while unknown).
    // Answering false cancels the transfer.
    using Voortgang = std::function<bool(int64_t ontvangen, int64_t totaal)>;

    struct Download {
        bool gelukt = false;      // status below 400, the whole announced size received
        long status = 0;
        bool geannuleerd = false;
        int64_t bytes = 0;
        QString fout;             // why it failed
    };

    struct Antwoord {
        bool gelukt = false;      // the transfer completed (whatever the status)
        long status = 0;          // the HTTP status of the last response; 0 without one
        bool teGroot = false;     // the body exceeded maxBytes
        QByteArray body;          // empty unless gelukt
        QString fout;             // why the transfer failed
    };

    ClsHttpClient();
    ~ClsHttpClient();
    ClsHttpClient(const ClsHttpClient&) = delete;
    ClsHttpClient& operator=(const ClsHttpClient&) = delete;

    // False when libcurl could not give a handle.
    bool isGeldig() const { return m_handle != nullptr; }

    // Only http and https, also for redirects.
    Antwoord haal(const QByteArray& url, const Opties& opties);

    // Downloads into a new file at pad (which must not exist; it is made only readable and
    // writable by the user). A status of 400 or more, a size other than the announced one, a
    // cut transfer, a body above maxBytes or a cancel fails, and the partial file is removed.
    Download haalNaarBestand(const QByteArray& url, const QString& pad, const Opties& opties,
                             const Voortgang& voortgang = {});

    // False only when no network interface other than loopback is up; true when the
    // system cannot tell.
    static bool heeftNetwerk();

private:
    void* m_handle = nullptr;   // CURL*
};
