#pragma once
// The operating system's id of the calling thread, as the log and the thread roles store it.

#include <cstdint>

namespace NsThreadId {
uint32_t huidig();
}
