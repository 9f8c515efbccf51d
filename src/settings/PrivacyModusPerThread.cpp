/*
 * Keeps two things per thread id: the mode, in the process-wide thread roles, and the tally, in a
 * map here behind its own mutex. They are stored in separate steps, so another thread can see the
 * new mode while the old tally still stands. The scope classes change them through these stores
 * and undo it in their destructors, so nested scopes on one thread must end in reverse order.
 */
#include "settings/PrivacyModusPerThread.h"

#include "platform/NsThreadId.h"
#include "util/Nskestrum.h"

#include <mutex>
#include <unordered_map>

namespace {

// The tallies beside the thread roles: a thread works for at most one job at a time.
struct Tellingen {
    std::mutex mutex;
    std::unordered_map<uint32_t, std::shared_ptr<ClsPrivacytelling>> perThread;
};

// Built at the first call; C++ makes that initialisation happen once, even when threads race for
// it.
Tellingen& tellingen()
{
    static Tellingen t;
    return t;
}

} // namespace

namespace PrivacyModusPerThread {

int32_t Modus(uint32_t threadId)
{
    return Nskestrum::ThreadRoles.rol(threadId).value_or(Controle);
}

void ZetModus(uint32_t threadId, int32_t modus)
{
    Nskestrum::ThreadRoles.zet(threadId, modus);
}

void Verwijder(uint32_t threadId)
{
    Nskestrum::ThreadRoles.herstel(threadId, std::nullopt);
}

int32_t HuidigeModus()
{
    return Modus(NsThreadId::huidig());
}

void ZetHuidigeModus(int32_t modus)
{
    ZetModus(NsThreadId::huidig(), modus);
}

// The returned shared_ptr keeps the tally alive after the lock is released, even when another
// thread removes the entry.
std::shared_ptr<ClsPrivacytelling> Telling(uint32_t threadId)
{
    Tellingen& t = tellingen();
    const std::lock_guard slot(t.mutex);
    const auto plek = t.perThread.find(threadId);
    return plek == t.perThread.end() ? nullptr : plek->second;
}

std::shared_ptr<ClsPrivacytelling> HuidigeTelling()
{
    return Telling(NsThreadId::huidig());
}

void ZetTelling(uint32_t threadId, std::shared_ptr<ClsPrivacytelling> telling)
{
    Tellingen& t = tellingen();
    const std::lock_guard slot(t.mutex);
    if (telling)
        t.perThread[threadId] = std::move(telling);
    else
        t.perThread.erase(threadId);
}

void NoteerWeerhouden(uint32_t persoonId)
{
    if (const std::shared_ptr<ClsPrivacytelling> telling = HuidigeTelling())
        telling->voegToe(persoonId);
}

} // namespace PrivacyModusPerThread

ClsPrivacymodusVanWerker::ClsPrivacymodusVanWerker(uint32_t threadId, int32_t modus,
                                                   std::shared_ptr<ClsPrivacytelling> telling)
    : m_threadId(threadId)
{
    PrivacyModusPerThread::ZetModus(m_threadId, modus);
    PrivacyModusPerThread::ZetTelling(m_threadId, std::move(telling));
}

// Removes the entries outright; unlike ClsTijdelijkePrivacymodus it brings back no earlier mode or
// tally.
ClsPrivacymodusVanWerker::~ClsPrivacymodusVanWerker()
{
    PrivacyModusPerThread::Verwijder(m_threadId);
    PrivacyModusPerThread::ZetTelling(m_threadId, nullptr);
}

ClsTijdelijkePrivacymodus::ClsTijdelijkePrivacymodus(int32_t modus)
    : m_threadId(NsThreadId::huidig()), m_vorige(Nskestrum::ThreadRoles.zet(m_threadId, modus))
{
}

ClsTijdelijkePrivacymodus::ClsTijdelijkePrivacymodus(int32_t modus, std::shared_ptr<ClsPrivacytelling> telling)
    : ClsTijdelijkePrivacymodus(modus)
{
    // The delegated constructor has finished, so the destructor puts the mode back even if storing
    // the tally throws.
    m_metTelling = true;
    m_vorigeTelling = PrivacyModusPerThread::Telling(m_threadId);
    PrivacyModusPerThread::ZetTelling(m_threadId, std::move(telling));
}

ClsTijdelijkePrivacymodus::~ClsTijdelijkePrivacymodus()
{
    Nskestrum::ThreadRoles.herstel(m_threadId, m_vorige);
    // The flag tells an earlier tally that was null, which must be put back as none, from a tally
    // never touched.
    if (m_metTelling)
        PrivacyModusPerThread::ZetTelling(m_threadId, std::move(m_vorigeTelling));
}

ClsTellingOpzij::ClsTellingOpzij()
    : m_threadId(NsThreadId::huidig()), m_telling(PrivacyModusPerThread::Telling(m_threadId))
{
    if (m_telling)
        PrivacyModusPerThread::ZetTelling(m_threadId, nullptr);
}

ClsTellingOpzij::~ClsTellingOpzij()
{
    if (m_telling)
        PrivacyModusPerThread::ZetTelling(m_threadId, std::move(m_telling));
}
