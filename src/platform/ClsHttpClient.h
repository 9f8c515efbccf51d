#pragma once
// A blocking HTTP(S) GET or POST to memory over libcurl. Certificates and host names are
// checked; a proxy is taken from the environment (http_proxy, https_proxy, no_proxy) as
// libcurl does. One client belongs to one thread at a time; another thread stops a transfer
// only through the abort flag, which the transfer tests while it runs.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

class ClsHttpClient {
public:
    struct Opties {
        std::chrono::milliseconds timeout{20000};   // the whole request, connecting included
        int64_t maxBytes = 1 << 20;                 // a longer body fails the request
        QByteArray userAgent;
        // Connecting alone; 0 leaves it to the whole timeout.
        std::chrono::milliseconds verbindTimeout{0};
        // Refuses plain http, also for redirects.
        bool alleenHttps = false;
        bool volgDoorverwijzingen = true;
        // A file of trusted certificates (PEM) in place of the system's; empty: the system's.
        QString caBestand;
        // Set by another thread: the transfer ends as soon as libcurl next reports progress.
        const std::atomic<bool>* afbreken = nullptr;
        // Request header lines, "Name: value".
        QList<QByteArray> kopregels;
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
        bool afgebroken = false;  // ended by the abort flag
        QByteArray statusregel;   // the last response's status line, without its line end
        // The last response's header lines, in order, as name and value (trimmed).
        QList<QPair<QByteArray, QByteArray>> kopregels;

        // The values of a header, its name compared without regard to case.
        QList<QByteArray> koppen(QByteArrayView naam) const;
    };

    ClsHttpClient();
    ~ClsHttpClient();
    ClsHttpClient(const ClsHttpClient&) = delete;
    ClsHttpClient& operator=(const ClsHttpClient&) = delete;

    // False when libcurl could not give a handle.
    bool isGeldig() const { return m_handle != nullptr; }

    // Only http and https, also for redirects.
    Antwoord haal(const QByteArray& url, const Opties& opties);
    // POST of the body as it is; the body of an error status is kept as well.
    Antwoord post(const QByteArray& url, const QByteArray& body, const Opties& opties);

    // Downloads into a new file at pad (which must not exist; it is made only readable and
    // writable by the user). A status of 400 or more, a size other than the announced one, a
    // cut transfer, a body above maxBytes or a cancel fails, and the partial file is removed.
    Download haalNaarBestand(const QByteArray& url, const QString& pad, const Opties& opties,
                             const Voortgang& voortgang = {});

    // False only when no network interface other than loopback is up; true when the
    // system cannot tell.
    static bool heeftNetwerk();

private:
    Antwoord voerUit(const QByteArray& url, const QByteArray* body, const Opties& opties);
    // What every request sets: address, protocols, redirects, certificates, time-outs.
    void zetGemeenschappelijk(const QByteArray& url, const QByteArray& caBestand, const Opties& opties);

    void* m_handle = nullptr;   // CURL*
};
