#pragma once
// The privacy mode of each thread, by the operating system's thread id: what the
// publication check does for the persons that thread reads. The entries live in the
// process-wide thread roles (Nskestrum::ThreadRoles); start-up enters the main thread
// with GeenControle.
//
// A thread without an entry is checked (Controle). Thread ids come back for new threads,
// so an entry must not outlive its thread: whoever starts a job that runs publication
// checks gives the worker its entry before the worker starts (ClsPrivacymodusVanWerker)
// and keeps that object as long as the thread, which removes the entry when it goes.
// Every look-up and store is serialised by the thread roles' lock. Any thread.

#include <cstdint>
#include <optional>

namespace PrivacyModusPerThread {

inline constexpr int32_t Controle = 0;          // the privacy rules decide per person
inline constexpr int32_t GeenControleLijst = 1; // no check; a report or list made without the filter
inline constexpr int32_t GeenControle = 2;      // no check; the main thread's standing mode

// The thread's mode; Controle for a thread without an entry (no entry is made).
int32_t Modus(uint32_t threadId);
void ZetModus(uint32_t threadId, int32_t modus);
void Verwijder(uint32_t threadId);

// The same for the calling thread.
int32_t HuidigeModus();
void ZetHuidigeModus(int32_t modus);

} // namespace PrivacyModusPerThread

// The entry of a worker thread, made by the thread that starts it: set at construction,
// before the worker runs, and removed at destruction.
class ClsPrivacymodusVanWerker {
public:
    ClsPrivacymodusVanWerker(uint32_t threadId, int32_t modus);
    ~ClsPrivacymodusVanWerker();
    ClsPrivacymodusVanWerker(const ClsPrivacymodusVanWerker&) = delete;
    ClsPrivacymodusVanWerker& operator=(const ClsPrivacymodusVanWerker&) = delete;

    uint32_t threadId() const { return m_threadId; }

private:
    uint32_t m_threadId;
};

// The calling thread's mode for the length of a scope; what the thread had before (its
// mode, or no entry at all) comes back at the end, also when an exception passes.
class ClsTijdelijkePrivacymodus {
public:
    explicit ClsTijdelijkePrivacymodus(int32_t modus);
    ~ClsTijdelijkePrivacymodus();
    ClsTijdelijkePrivacymodus(const ClsTijdelijkePrivacymodus&) = delete;
    ClsTijdelijkePrivacymodus& operator=(const ClsTijdelijkePrivacymodus&) = delete;

private:
    uint32_t m_threadId;
    std::optional<int32_t> m_vorige;
};
