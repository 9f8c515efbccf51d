#include "platform/NsGeheugen.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The request for the whole pages that lie inside [begin, begin + lengte), when there are any.
[[maybe_unused]] void vraagVoorHelePaginas(void* begin, size_t lengte, int advies)
{
    static const uintptr_t pagina = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t van = (uintptr_t(begin) + pagina - 1) & ~(pagina - 1);
    const uintptr_t tot = (uintptr_t(begin) + lengte) & ~(pagina - 1);
    if (tot > van)
        (void)madvise(reinterpret_cast<void*>(van), tot - van, advies);
}

} // namespace

void NsGeheugen::MaakAanwezig(void* begin, size_t lengte)
{
#ifdef MADV_POPULATE_WRITE
    // Only a speed-up: a kernel without the request (before 5.14) refuses it, and the
    // pages then come one fault at a time as before.
    vraagVoorHelePaginas(begin, lengte, MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)lengte;
#endif
}

void NsGeheugen::GeefTerug(void* begin, size_t lengte)
{
#ifdef MADV_DONTNEED
    vraagVoorHelePaginas(begin, lengte, MADV_DONTNEED);
#else
    (void)begin;
    (void)lengte;
#endif
}

NsGeheugen::AanwezigOpAchtergrond::AanwezigOpAchtergrond(void* begin, size_t lengte)
{
    if (lengte == 0)
        return;
    m_werker = std::jthread([van = static_cast<char*>(begin), eind = static_cast<char*>(begin) + lengte](std::stop_token stop) {
        // Steps of a few large pages, on their bounds: the writer's first pages come in
        // soon, no page is left out between two steps, and a stop waits for one step.
        constexpr uintptr_t Stap = uintptr_t(8) << 20;
        for (char* stuk = van; stuk < eind && !stop.stop_requested();) {
            char* const tot = std::min(eind, reinterpret_cast<char*>((uintptr_t(stuk) + Stap) & ~(Stap - 1)));
            MaakAanwezig(stuk, size_t(tot - stuk));
            stuk = tot;
        }
    });
}

NsGeheugen::AanwezigVooruit::AanwezigVooruit(size_t voorsprong)
    : m_voorsprong(voorsprong), m_werker([this](std::stop_token stop) { werk(stop); })
{
}

NsGeheugen::AanwezigVooruit::~AanwezigVooruit() = default;

void NsGeheugen::AanwezigVooruit::volg(const void* begin, size_t gevuld, size_t ruimte)
{
    // A step of a large page: the helper is woken once per step, not per call.
    constexpr uintptr_t Stap = uintptr_t(2) << 20;
    const uintptr_t van = uintptr_t(begin) + gevuld;
    const uintptr_t tot = uintptr_t(begin) + std::min(ruimte, gevuld + m_voorsprong);
    if (tot < m_gegevenTot + Stap && tot >= m_gegevenTot && van <= m_gegevenTot)
        return;
    m_gegevenTot = tot;
    {
        std::lock_guard slot(m_mutex);
        // What the helper made present already of the same range is not asked again.
        if (m_van < van || m_van > tot)
            m_van = van;
        m_tot = tot;
    }
    m_wens.notify_one();
}

void NsGeheugen::AanwezigVooruit::werk(std::stop_token stop)
{
    constexpr uintptr_t Stap = uintptr_t(2) << 20;
    std::unique_lock slot(m_mutex);
    while (m_wens.wait(slot, stop, [this] { return m_tot > m_van; })) {
        // A step at a time, so that a new range and a stop are seen soon.
        const uintptr_t van = m_van;
        const uintptr_t tot = std::min(m_tot, van + Stap);
        m_van = tot;
        slot.unlock();
        MaakAanwezig(reinterpret_cast<void*>(van), size_t(tot - van));
        slot.lock();
    }
}

std::string NsGeheugen::MetGroteBladzijden(const char* instellingen)
{
    std::string uit = instellingen ? instellingen : "";
    if (uit.find("glibc.malloc.hugetlb") != std::string::npos)
        return uit;
    if (!uit.empty())
        uit += ':';
    uit += "glibc.malloc.hugetlb=1";
    return uit;
}

bool NsGeheugen::GroteBladzijdenOpVerzoek(const std::string& systeeminstelling)
{
    return systeeminstelling.find("[madvise]") != std::string::npos;
}

void NsGeheugen::GroteBladzijdenBijStart(char** argv)
{
    const char* const gegeven = std::getenv("GLIBC_TUNABLES");
    const std::optional<std::string> huidig = gegeven ? std::optional<std::string>(gegeven) : std::nullopt;
    const std::string gewenst = MetGroteBladzijden(gegeven);
    if (argv == nullptr || argv[0] == nullptr || (huidig && gewenst == *huidig))
        return;
    std::ifstream bestand("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string systeem;
    if (!std::getline(bestand, systeem) || !GroteBladzijdenOpVerzoek(systeem))
        return;
    // The program file itself (not the link to it, whose name the process would take).
    std::error_code fout;
    const std::filesystem::path programma = std::filesystem::read_symlink("/proc/self/exe", fout);
    if (fout || programma.empty() || setenv("GLIBC_TUNABLES", gewenst.c_str(), 1) != 0)
        return;
    execv(programma.c_str(), argv);
    // Not started anew: the program runs on with small pages, the setting taken back so
    // that programs it starts see what it was given.
    if (huidig)
        setenv("GLIBC_TUNABLES", huidig->c_str(), 1);
    else
        unsetenv("GLIBC_TUNABLES");
}
