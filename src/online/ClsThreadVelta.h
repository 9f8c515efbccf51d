#pragma once
// One online request on a worker thread: a token request to the online search service
// (mode 5) or a match request (mode 4), straight to the matching service or relayed through
// the online search service. The thread waits for the rate limit, POSTs the body over
// HTTPS, takes over the rate-limit headers, parses the answer into a result record, turns
// the outcome into a server state, writes its (masked) test lines, and runs its end handler
// on the main thread before it ends.
//
// The stop flag ends the rate wait, skips a request that has not left yet and aborts one
// under way; it is the only thing another thread touches. The token and the rate record
// are shared, so a thread that outlives its owner never uses freed objects.
//
// Every answer is untrusted: the body is capped, header numbers must be digits, a
// Retry-After is capped at one day, and JSON goes through a real parser that maps only the
// fields the program knows, a value of the wrong type counting as absent.

#include "online/ClsMyHeritageAccessToken.h"
#include "online/ClsMyHeritageMatchCompleteRecord.h"
#include "online/ClsMyHeritageRateLimitingRecord.h"
#include "platform/ClsHttpClient.h"
#include "platform/ClsThreadBasis.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>

class ClsThreadVelta final : public ClsThreadBasis {
    Q_OBJECT
public:
    static constexpr int32_t ModeMatch = 4;
    static constexpr int32_t ModeToken = 5;

    // The server states (ServerStatus).
    enum Serverstatus : int32_t {
        Online = 0, Wacht = 1, Offline = 2, Uitgeschakeld = 3, FoutToken = 4, FoutVerzoek = 5, OnbekendeFout = 6
    };

    static constexpr int32_t MaximumRetryAfter = 86400;   // one day
    static constexpr int64_t MaximumAntwoord = 1 << 20;

    struct Verbinding {
        QByteArray caBestand;
        std::chrono::milliseconds timeout{30000};
        std::chrono::milliseconds verbindTimeout{10000};
        // True when a match answer is bare JSON (the direct route), false when it comes in
        // the online search service's envelope.
        bool direct = true;
    };

    // A failure that a parser or a header check raises; the request ends with unknownError.
    struct Antwoordfout : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // A number that does not fit; fails the request (offline).
    struct Conversiefout : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    ClsThreadVelta(QByteArray url, QByteArray body, int32_t mode, std::shared_ptr<ClsMyHeritageRateLimitingRecord> rateLimits,
                   std::shared_ptr<ClsMyHeritageAccessToken> accessToken, Verbinding verbinding);
    ~ClsThreadVelta() override;

    int32_t Mode() const { return m_mode; }
    int32_t ResultCode() const { return m_resultCode.load(); }
    // The parsed answer, handed over once.
    std::unique_ptr<ClsMyHeritageMatchCompleteRecord> NeemResult() { return std::move(m_result); }
    bool HeeftResult() const { return m_result != nullptr; }
    // Ends the rate wait, skips the request, or aborts the transfer under way.
    void ZetStop() { m_stop = true; }
    void annuleer() override
    {
        ZetStop();
        vraagStop();
    }
    bool Stop() const { return m_stop.load(); }
    // The number of POSTs this thread made (0 or 1).
    int Verzonden() const { return m_verzonden.load(); }

    // ---- Rate limits

    // The two waits before a request, in milliseconds: the retry-after, then the spacing.
    static std::pair<int64_t, int64_t> Wachttijden(const ClsMyHeritageRateLimitingRecord& rate);
    // Sleeps in slices of at most 100 ms; false when the stop flag ended the wait.
    static bool WaitForRateLimit(const ClsMyHeritageRateLimitingRecord& rate, const std::atomic<bool>& stop);
    // Digits only; false for anything else. Raises Conversiefout beyond 32 bits.
    static bool HeaderNumber(QByteArrayView waarde, int32_t& getal);
    static void ReadRateLimitHeaders(const ClsHttpClient::Antwoord& antwoord, ClsMyHeritageRateLimitingRecord& rate);
    static void ReadRetryAfter(const ClsHttpClient::Antwoord& antwoord, ClsMyHeritageRateLimitingRecord& rate);
    static void ReadRetryAfter503(const ClsHttpClient::Antwoord& antwoord, ClsMyHeritageRateLimitingRecord& rate);
    // Stores a retry-after, capped at one day (logged when capped).
    static void ZetRetryAfter(ClsMyHeritageRateLimitingRecord& rate, int32_t seconden);

    // ---- Answers

    // Chooses the reader: a bare match answer on the direct route, else the envelope.
    // Nothing when the text holds no usable answer; Antwoordfout for malformed input.
    static std::unique_ptr<ClsMyHeritageMatchCompleteRecord> ParseResponse(const QByteArray& tekst, int32_t mode,
                                                                           bool direct,
                                                                           ClsMyHeritageRateLimitingRecord* rate);
    static std::unique_ptr<ClsMyHeritageMatchCompleteRecord> ParseEnvelope(const QByteArray& tekst,
                                                                           ClsMyHeritageRateLimitingRecord* rate);
    static std::unique_ptr<ClsMyHeritageMatchCompleteRecord> ParseMatchResponse(const QByteArray& json,
                                                                                ClsMyHeritageRateLimitingRecord* rate);
    static std::unique_ptr<ClsMyHeritageMatchCompleteRecord> ParseTokenResponse(const QByteArray& json);
    static std::unique_ptr<ClsMyHeritageMatchCompleteRecord> ServerErrorResult(int32_t code, int32_t uren, int32_t count);
    static int32_t ValueAddFieldKind(const QString& naam);
    // The text between the first opening marker and the next closing one; null when either is missing.
    static QByteArray TextBetween(const QByteArray& tekst, QByteArrayView open, QByteArrayView sluit);

protected:
    void voerUit() override;

private:
    void Request();
    void Log(const QString& tekst) const;
    void MonitorLog(const QString& tekst) const;
    void verwerkStatus(const ClsHttpClient::Antwoord& antwoord);

    QByteArray m_url;
    QByteArray m_body;
    int32_t m_mode;
    std::shared_ptr<ClsMyHeritageRateLimitingRecord> m_rate;
    std::shared_ptr<ClsMyHeritageAccessToken> m_token;
    Verbinding m_verbinding;
    std::unique_ptr<ClsMyHeritageMatchCompleteRecord> m_result;
    std::atomic<int32_t> m_resultCode{0};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_verzonden{0};
};
