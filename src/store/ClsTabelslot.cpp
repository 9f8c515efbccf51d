#include "store/ClsTabelslot.h"

#include <algorithm>
#include <stdexcept>

std::vector<std::pair<std::thread::id, int>>::iterator ClsTabelslot::lezer(std::thread::id id)
{
    return std::find_if(m_lezers.begin(), m_lezers.end(), [id](const auto& l) { return l.first == id; });
}

namespace {

// The numbers that running threads hold. A number is only a hint for a place (each place
// names the thread that holds it), so a thread still reading after it gave its number back
// at its end costs at most a shared place.
class Draadnummers {
public:
    static Draadnummers& alle()
    {
        static Draadnummers nummers;
        return nummers;
    }
    size_t neem()
    {
        const std::lock_guard slot(m_slot);
        const auto vrij = std::find(m_bezet.begin(), m_bezet.end(), false);
        if (vrij != m_bezet.end()) {
            *vrij = true;
            return size_t(vrij - m_bezet.begin());
        }
        m_bezet.push_back(true);
        return m_bezet.size() - 1;
    }
    void geefTerug(size_t nummer)
    {
        const std::lock_guard slot(m_slot);
        m_bezet[nummer] = false;
    }

private:
    std::mutex m_slot;
    std::vector<bool> m_bezet;
};

// Gives the thread's number back when the thread ends.
struct Draadnummer {
    size_t nummer = Draadnummers::alle().neem();
    ~Draadnummer() { Draadnummers::alle().geefTerug(nummer); }
};

} // namespace

size_t ClsTabelslot::kiesNummer()
{
    // The smallest number no running thread holds: threads that read side by side (the
    // helpers of a pass, started anew for each round of it, beside the thread that started
    // them) get different places, where numbers counted on would meet the older threads'.
    // One whose place is taken all the same reads through the mutex.
    static thread_local const Draadnummer eigen;
    return eigen.nummer + 1;
}

bool ClsTabelslot::plaatsenVrij() const
{
    return std::all_of(m_plaatsen.begin(), m_plaatsen.end(), [](const Lezerplaats& p) { return p.draad.load() == nullptr; });
}

void ClsTabelslot::wekSchrijver()
{
    if (m_schrijfwens.load() == 0)
        return;
    std::lock_guard slot(m_mutex);
    m_vrij.notify_all();
}

void ClsTabelslot::vergrendelExclusiefEerst()
{
    // Announced before the readers are looked at; a reader takes its place (or its entry
    // among the readers without one) before it looks at the announcement: one of the two
    // sees the other. No one else wanting it, no reader and a free token: taken here.
    int geen = 0;
    bool aangekondigd = m_schrijfwens.compare_exchange_strong(geen, 1);
    if (aangekondigd && m_aantalTraag.load() == 0 && plaatsenVrij()) {
        const void* vrij = nullptr;
        if (m_schrijver.compare_exchange_strong(vrij, eigenTeken())) {
            m_schrijfdiepte = 1;
            // Counted as the hold begins, before anything changes: a reader that read the
            // count before this hold sees another count after it.
            m_exclusieveHouders.fetch_add(1, std::memory_order_acq_rel);
            return;
        }
    }
    std::unique_lock slot(m_mutex);
    if (lezer(std::this_thread::get_id()) != m_lezers.end() || heeftEigenPlaats()) {
        if (aangekondigd) {
            m_schrijfwens.fetch_sub(1);
            m_vrij.notify_all();
        }
        throw std::logic_error("ClsTabelslot: exclusive lock asked while holding it shared");
    }
    if (!aangekondigd)
        m_schrijfwens.fetch_add(1);
    wachtOpSchrijfbeurt(slot);
}

void ClsTabelslot::wachtOpSchrijfbeurt(std::unique_lock<std::mutex>& slot)
{
    // Counted before the token is looked at: a writer that frees it without the mutex looks
    // at the count after it freed the token, so one of the two sees the other.
    m_wachtendeSchrijvers.fetch_add(1);
    for (;;) {
        m_vrij.wait(slot, [this] { return m_schrijver.load() == nullptr && m_lezers.empty() && plaatsenVrij(); });
        // A writer that took it without the mutex may have come in between.
        const void* vrij = nullptr;
        if (m_schrijver.compare_exchange_strong(vrij, eigenTeken()))
            break;
    }
    m_wachtendeSchrijvers.fetch_sub(1);
    m_schrijfdiepte = 1;
    m_exclusieveHouders.fetch_add(1, std::memory_order_acq_rel);
}

void ClsTabelslot::geefSchrijverVrij()
{
    m_schrijfdiepte = 0;
    // Freed before the waiting are looked at (see wachtOpSchrijfbeurt).
    m_schrijver.store(nullptr);
    m_schrijfwens.fetch_sub(1);
    wekWachtenden();
}

void ClsTabelslot::wekWachtenden()
{
    if (m_wachtendeSchrijvers.load() == 0 && m_wachtendeLezers.load() == 0)
        return;
    std::lock_guard slot(m_mutex);
    m_vrij.notify_all();
}

void ClsTabelslot::wijkVoorSchrijver(Lezerplaats& plaats)
{
    plaats.diepte = 0;
    plaats.draad.store(nullptr);
    wekSchrijver();
}

void ClsTabelslot::vergrendelGedeeldTraag(std::thread::id ik)
{
    if (m_schrijver.load(std::memory_order_relaxed) == eigenTeken()) {
        // Counted as a nested exclusive hold; the matching release undoes it.
        ++m_schrijfdiepte;
        return;
    }
    std::unique_lock slot(m_mutex);
    if (auto it = lezer(ik); it != m_lezers.end()) {
        ++it->second;
        return;
    }
    // Waiting writers go first. The entry is made before the writers are looked at again;
    // a writer that announced itself meanwhile without the mutex sees it, or is seen.
    m_wachtendeLezers.fetch_add(1);
    for (;;) {
        m_vrij.wait(slot, [this] { return m_schrijfwens.load() == 0; });
        m_lezers.emplace_back(ik, 1);
        m_aantalTraag.store(int(m_lezers.size()));
        if (m_schrijfwens.load() == 0)
            break;
        m_lezers.pop_back();
        m_aantalTraag.store(int(m_lezers.size()));
        m_vrij.notify_all();
    }
    m_wachtendeLezers.fetch_sub(1);
}

void ClsTabelslot::ontgrendelGedeeldTraag()
{
    if (m_schrijver.load(std::memory_order_relaxed) == eigenTeken()) {
        ontgrendelExclusief();
        return;
    }
    const std::thread::id ik = std::this_thread::get_id();
    std::lock_guard slot(m_mutex);
    auto it = lezer(ik);
    if (it == m_lezers.end())
        return;
    if (--it->second == 0) {
        m_lezers.erase(it);
        m_aantalTraag.store(int(m_lezers.size()), std::memory_order_relaxed);
        // Only a writer waits for the last reader to leave; readers that wait, wait for a
        // writer, whose release wakes them. All are woken: a reader woken in place of the
        // writer would leave it asleep.
        if (m_lezers.empty() && m_wachtendeSchrijvers > 0)
            m_vrij.notify_all();
    }
}

int ClsTabelslot::aantalWachtenden() const
{
    std::lock_guard slot(m_mutex);
    return m_wachtendeSchrijvers.load() + m_wachtendeLezers.load();
}

bool ClsTabelslot::heeftExclusief() const
{
    return m_schrijver.load(std::memory_order_relaxed) == eigenTeken();
}

int ClsTabelslot::eigenSchrijfdiepte() const
{
    return heeftExclusief() ? m_schrijfdiepte : 0;
}
