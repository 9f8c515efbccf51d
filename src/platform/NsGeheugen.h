#pragma once
// Memory that is about to be written in full, such as the rows of a list of a million
// relatives: its pages are made present in one call, which costs less than a page fault
// for every page as the rows are written one by one. The content does not change.
//
// And large pages for the heap: a tree's records are read from anywhere in hundreds of
// megabytes, and with small pages nearly every such read also misses the processor's cache
// of page addresses.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace NsGeheugen {
// The whole pages inside [begin, begin + lengte); a request the system does not support
// changes nothing.
void MaakAanwezig(void* begin, size_t lengte);

// The whole pages inside [begin, begin + lengte) go back to the system: they take no memory
// until they are written again, and read as zero bytes until then. Only for memory of the
// caller's own that nothing reads for what it held any more; a request the system does not
// support changes nothing.
void GeefTerug(void* begin, size_t lengte);

// MaakAanwezig on a thread of its own, from the front to the back of the range a step at a
// time, while the caller goes on writing the range from its front: the system's clearing of
// new pages is then done beside the writer instead of before it (a writer that catches up
// makes its pages present itself, as without it). The content does not change, so a range
// freed meanwhile comes to no harm, only to memory made present for nothing. The destructor
// stops the work and waits for it.
class AanwezigOpAchtergrond {
public:
    AanwezigOpAchtergrond() = default;
    AanwezigOpAchtergrond(void* begin, size_t lengte);
    AanwezigOpAchtergrond(AanwezigOpAchtergrond&&) = default;
    AanwezigOpAchtergrond& operator=(AanwezigOpAchtergrond&&) = default;
    ~AanwezigOpAchtergrond() = default;

private:
    std::jthread m_werker;   // declared last: stopped and joined first
};

// Keeps the pages of a growing range present a stretch ahead of its writer, on a thread
// of its own: for a range that grows by appends (a text table's image) whose end is not
// known in advance, so that the system's clearing of its new pages is done beside the
// writer, while no more than the stretch ahead is held beyond what the writer has written.
// The writer tells where the range stands (volg), as often as it likes: a call that moves
// the end by less than a step only compares. The content never changes, so a range that
// moved or was freed meanwhile comes to no harm. The destructor stops the work and waits
// for it (for one step at most).
class AanwezigVooruit {
public:
    explicit AanwezigVooruit(size_t voorsprong);
    ~AanwezigVooruit();
    AanwezigVooruit(const AanwezigVooruit&) = delete;
    AanwezigVooruit& operator=(const AanwezigVooruit&) = delete;

    // The range now begins at begin, holds gevuld written bytes and has room for ruimte.
    void volg(const void* begin, size_t gevuld, size_t ruimte);

private:
    void werk(std::stop_token stop);

    const size_t m_voorsprong;
    // The writer's own: the end last handed to the helper.
    uintptr_t m_gegevenTot = 0;
    std::mutex m_mutex;
    std::condition_variable_any m_wens;
    // What the helper is to make present: [m_van, m_tot).
    uintptr_t m_van = 0;
    uintptr_t m_tot = 0;
    std::jthread m_werker;   // declared last: stopped and joined first
};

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
