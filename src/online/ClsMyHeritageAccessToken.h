#pragma once
// The bearer token with which the program calls the matching service: its text, when it
// expires, the failed attempts to obtain a usable one, and whether it was usable at its
// last test. It lives in memory only. The request thread counts attempts while the main
// thread may read them, so the count is atomic; everything else is the main thread's.

#include "dates/ClsDatumEnTijd.h"

#include <QString>
#include <atomic>
#include <cstdint>

class ClsMyHeritageAccessToken {
public:
    ClsMyHeritageAccessToken() = default;
    ClsMyHeritageAccessToken(const ClsMyHeritageAccessToken& ander) { Assign(ander); }
    ClsMyHeritageAccessToken& operator=(const ClsMyHeritageAccessToken& ander) { return Assign(ander); }

    void Clear();
    void SetToken(QString tekst) { m_tekst = std::move(tekst); }
    // Stores the moment and tests the token afresh.
    void SetExpiry(const ClsDatumEnTijd& moment);
    ClsDatumEnTijd Expiry() const { return m_expiry; }
    // Valid until 30 minutes before it expires; an empty expiry is never valid.
    bool IsValid();
    bool Valid() const { return m_valid; }
    void CountAttempt() { ++m_attempts; }
    int32_t Attempts() const { return m_attempts.load(); }
    void ResetAttempts() { m_attempts = 0; }
    // The text while the last test found the token valid, else empty.
    QString BearerToken() const { return m_valid ? m_tekst : QString(); }
    QString Text() const { return m_tekst; }
    ClsMyHeritageAccessToken& Assign(const ClsMyHeritageAccessToken& ander);

    // The moment now plus the lifetime in minutes, counted in full 32 bits.
    static ClsDatumEnTijd ExpiryVanaf(const ClsDatumEnTijd& nu, int32_t minuten);

private:
    QString m_tekst;
    // Empty from the start: a default moment would read the clock for every answer.
    ClsDatumEnTijd m_expiry{ClsDatum(), ClsTijd(0u)};
    std::atomic<int32_t> m_attempts{0};
    bool m_valid = false;
};
