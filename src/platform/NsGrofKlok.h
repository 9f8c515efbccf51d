#pragma once
// A clock for bounding a stretch of work that is checked after every small step, such as a
// time slice of a million steps: a read costs a few nanoseconds where the precise clock
// costs tens, and it advances in steps of the system's timer tick (1 to 10 ms).

#include <cstdint>

namespace NsGrofKlok {
// Milliseconds since an arbitrary moment; never goes back.
int64_t ms();
}
