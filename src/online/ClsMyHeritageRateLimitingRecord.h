#pragma once
// The rate limits that the matching service announces: the window in seconds, the requests
// allowed and left in it, and the seconds to wait before the next request. One record lives
// as long as the online search support object and is shared with every request thread;
// the monitor reads it from the main thread, so each field is an atomic word of its own.

#include <atomic>
#include <cstdint>

class ClsMyHeritageRateLimitingRecord {
public:
    ClsMyHeritageRateLimitingRecord() = default;
    // A copy of one moment, field by field.
    ClsMyHeritageRateLimitingRecord(const ClsMyHeritageRateLimitingRecord& b)
        : m_window(b.Window()), m_limit(b.Limit()), m_remaining(b.Remaining()), m_retryAfter(b.RetryAfter())
    {
    }
    ClsMyHeritageRateLimitingRecord& operator=(const ClsMyHeritageRateLimitingRecord&) = delete;

    int32_t Window() const { return m_window.load(); }
    int32_t Limit() const { return m_limit.load(); }
    int32_t Remaining() const { return m_remaining.load(); }
    int32_t RetryAfter() const { return m_retryAfter.load(); }
    void SetWindow(int32_t w) { m_window = w; }
    void SetLimit(int32_t w) { m_limit = w; }
    void SetRemaining(int32_t w) { m_remaining = w; }
    void SetRetryAfter(int32_t w) { m_retryAfter = w; }

private:
    std::atomic<int32_t> m_window{60};
    std::atomic<int32_t> m_limit{30};
    std::atomic<int32_t> m_remaining{30};
    std::atomic<int32_t> m_retryAfter{0};
};
