#pragma once
// The client for plain downloads of small texts (notices, published descriptions, the
// download page). Each user makes its own for one task; it is never shared between
// threads. Callers ask IsOnline first and skip the download when it answers false.

#include <QString>
#include <chrono>
#include <memory>

class ClsHttpClient;

class ClsWwwWrapper {
public:
    static constexpr int64_t MaxBytes = 1 << 20;
    static constexpr std::chrono::milliseconds StandaardTimeout{20000};

    explicit ClsWwwWrapper(std::chrono::milliseconds timeout = StandaardTimeout);
    virtual ~ClsWwwWrapper();
    ClsWwwWrapper(const ClsWwwWrapper&) = delete;
    ClsWwwWrapper& operator=(const ClsWwwWrapper&) = delete;

    // True unless the system plainly has no network.
    virtual bool IsOnline() const;

    // The body of an http(s) response with status 200, read as Windows-1252; empty on any
    // failure: no answer, another status, a timeout, a broken transfer or a body above
    // MaxBytes.
    QString LeesUrl(const QString& url);

private:
    std::unique_ptr<ClsHttpClient> m_client;   // null when no handle could be had
    std::chrono::milliseconds m_timeout;
};
