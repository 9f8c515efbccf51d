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

void ClsTabelslot::vergrendelExclusief()
{
    const std::thread::id ik = std::this_thread::get_id();
    std::unique_lock slot(m_mutex);
    if (m_schrijfdiepte > 0 && m_schrijver == ik) {
        ++m_schrijfdiepte;
        return;
    }
    if (lezer(ik) != m_lezers.end() || heeftEigenPlaats())
        throw std::logic_error("ClsTabelslot: exclusive lock asked while holding it shared");
    ++m_wachtendeSchrijvers;
    // Announced before the places are looked at; a reader takes its place before it looks
    // at the announcement: one of the two sees the other.
    m_schrijfwens.fetch_add(1);
    m_vrij.wait(slot, [this] { return m_schrijfdiepte == 0 && m_lezers.empty() && plaatsenVrij(); });
    --m_wachtendeSchrijvers;
    m_schrijver = ik;
    m_schrijfdiepte = 1;
    m_exclusiefBezet.store(true, std::memory_order_relaxed);
    // Counted as the hold begins, before anything changes: a reader that read the count
    // before this hold sees another count after it.
    m_exclusieveHouders.fetch_add(1, std::memory_order_acq_rel);
}

void ClsTabelslot::ontgrendelExclusief()
{
    std::lock_guard slot(m_mutex);
    if (--m_schrijfdiepte == 0) {
        m_schrijver = std::thread::id();
        m_exclusiefBezet.store(false, std::memory_order_relaxed);
        m_schrijfwens.fetch_sub(1);
        m_vrij.notify_all();
    }
}

void ClsTabelslot::wijkVoorSchrijver(Lezerplaats& plaats)
{
    plaats.diepte = 0;
    plaats.draad.store(nullptr);
    wekSchrijver();
}

void ClsTabelslot::vergrendelGedeeldTraag(std::thread::id ik)
{
    std::unique_lock slot(m_mutex);
    if (m_schrijfdiepte > 0 && m_schrijver == ik) {
        // Counted as a nested exclusive hold; the matching release undoes it.
        ++m_schrijfdiepte;
        return;
    }
    if (auto it = lezer(ik); it != m_lezers.end()) {
        ++it->second;
        return;
    }
    ++m_wachtendeLezers;
    m_vrij.wait(slot, [this] { return m_schrijfdiepte == 0 && m_wachtendeSchrijvers == 0; });
    --m_wachtendeLezers;
    m_lezers.emplace_back(ik, 1);
    m_aantalTraag.store(int(m_lezers.size()), std::memory_order_relaxed);
}

void ClsTabelslot::ontgrendelGedeeldTraag()
{
    const std::thread::id ik = std::this_thread::get_id();
    std::lock_guard slot(m_mutex);
    if (m_schrijfdiepte > 0 && m_schrijver == ik) {
        if (--m_schrijfdiepte == 0) {
            m_schrijver = std::thread::id();
            m_exclusiefBezet.store(false, std::memory_order_relaxed);
            m_schrijfwens.fetch_sub(1);
            m_vrij.notify_all();
        }
        return;
    }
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
    return m_wachtendeSchrijvers + m_wachtendeLezers;
}

bool ClsTabelslot::heeftExclusief() const
{
    std::lock_guard slot(m_mutex);
    return m_schrijfdiepte > 0 && m_schrijver == std::this_thread::get_id();
}

int ClsTabelslot::eigenSchrijfdiepte() const
{
    std::lock_guard slot(m_mutex);
    return m_schrijver == std::this_thread::get_id() ? m_schrijfdiepte : 0;
}
