#pragma once
// Memory that is about to be written in full, such as the rows of a list of a million
// relatives: its pages are made present in one call, which costs less than a page fault
// for every page as the rows are written one by one. The content does not change.

#include <cstddef>

namespace NsGeheugen {
// The whole pages inside [begin, begin + lengte); a request the system does not support
// changes nothing.
void MaakAanwezig(void* begin, size_t lengte);
}
