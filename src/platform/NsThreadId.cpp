#include "platform/NsThreadId.h"

#include <unistd.h>

namespace NsThreadId {

uint32_t huidig()
{
    // Linux thread ids are positive pids, which fit in 32 bits.
    static thread_local const uint32_t id = static_cast<uint32_t>(::gettid());
    return id;
}

} // namespace NsThreadId
