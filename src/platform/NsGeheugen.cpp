#include "platform/NsGeheugen.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

void NsGeheugen::MaakAanwezig(void* begin, size_t lengte)
{
#ifdef MADV_POPULATE_WRITE
    static const uintptr_t pagina = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t van = (uintptr_t(begin) + pagina - 1) & ~(pagina - 1);
    const uintptr_t tot = (uintptr_t(begin) + lengte) & ~(pagina - 1);
    // Only a speed-up: a kernel without the request (before 5.14) refuses it, and the
    // pages then come one fault at a time as before.
    if (tot > van)
        (void)madvise(reinterpret_cast<void*>(van), tot - van, MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)lengte;
#endif
}
