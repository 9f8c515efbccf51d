#pragma once
// Reading a partner link corrects its stored kind when the relation says otherwise; only
// the main thread writes that correction, any other thread gets the corrected kind in its
// copy and counts the correction it left undone. Work read ahead on helper threads uses the
// count to find the persons whose reading on the main thread would write.

#include <cstdint>

namespace NsKoppelingsoortcorrecties {

// The corrections the calling thread has left undone so far. Any thread.
uint64_t Overgeslagen();

// For its scope the calling thread leaves every correction undone and counts it, the main
// thread too: for work read ahead out of turn, which the main thread redoes in turn.
class Uitgesteld {
public:
    Uitgesteld();
    ~Uitgesteld();
    Uitgesteld(const Uitgesteld&) = delete;
    Uitgesteld& operator=(const Uitgesteld&) = delete;
};

} // namespace NsKoppelingsoortcorrecties
