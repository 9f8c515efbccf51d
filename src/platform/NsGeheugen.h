#pragma once
// Memory that is about to be written in full, such as the rows of a list of a million
// relatives: its pages are made present in one call, which costs less than a page fault
// for every page as the rows are written one by one. The content does not change.
//
// And large pages for the heap: a tree's records are read from anywhere in hundreds of
// megabytes, and with small pages nearly every such read also misses the processor's cache
// of page addresses.

#include <cstddef>
#include <string>

namespace NsGeheugen {
// The whole pages inside [begin, begin + lengte); a request the system does not support
// changes nothing.
void MaakAanwezig(void* begin, size_t lengte);

// The C library's settings (the value of GLIBC_TUNABLES, or null) with the one that backs
// its heap with large pages added; unchanged when they already say how.
std::string MetGroteBladzijden(const char* instellingen);
// Whether the system's large-page setting (the text of its settings file, the chosen
// word in brackets) gives them only to memory that asks for them.
bool GroteBladzijdenOpVerzoek(const std::string& systeeminstelling);
// First thing in main, before anything is allocated that matters: when the system gives
// large pages only on request and the C library's settings do not say how, starts the
// program anew with them (the same arguments; the library reads them only as a process
// starts). Returns when nothing is to be done or starting anew failed.
void GroteBladzijdenBijStart(char** argv);
}
