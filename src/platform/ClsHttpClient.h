#pragma once
// A blocking HTTP(S) GET to memory over libcurl. Certificates are checked; a proxy is
// taken from the environment (http_proxy, https_proxy, no_proxy) as libcurl does.
// One client belongs to one thread at a time.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdint>

class ClsHttpClient {
public:
    struct Opties {
        std::chrono::milliseconds timeout{20000};   // the whole request, connecting included
        int64_t maxBytes = 1 << 20;                 // a longer body fails the request
        QByteArray userAgent;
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

    // False only when no network interface other than loopback is up; true when the
    // system cannot tell.
    static bool heeftNetwerk();

private:
    void* m_handle = nullptr;   // CURL*
};
