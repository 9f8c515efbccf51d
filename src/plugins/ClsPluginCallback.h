#pragma once
// A progress reporter: moves one bar of a window. The thread and the download call it on the
// plug-in thread; the bar is moved on the main thread while the caller waits. A download
// reports often, so only a change of a whole percent (or of the maximum) is passed on.

#include <cstdint>
#include <functional>

class ClsPluginCallback {
public:
    // Runs on the main thread with the position and the maximum.
    using Balk = std::function<void(int64_t positie, int64_t maximum)>;

    explicit ClsPluginCallback(Balk balk);

    // From any thread; a maximum of 0 leaves the bar empty.
    void OnProgress(int64_t positie, int64_t maximum);

private:
    Balk m_balk;
    int64_t m_maximum = -1;
    int64_t m_procent = -1;
};
