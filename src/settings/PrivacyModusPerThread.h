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
//
// Beside its mode a thread may carry the tally of the job it works for
// (ClsPrivacytelling): each person the publication check holds back on that thread is
// counted there, so that the job can say what it left out. The tally goes with the mode:
// to the worker that ClsPrivacymodusVanWerker enters, to the helper that
// ClsTijdelijkePrivacymodus lends the caller's mode.

#include "settings/ClsPrivacytelling.h"

#include <cstdint>
#include <memory>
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

// The tally of the job the thread works for; null when it counts for none.
std::shared_ptr<ClsPrivacytelling> Telling(uint32_t threadId);
std::shared_ptr<ClsPrivacytelling> HuidigeTelling();
// Null removes the thread's tally.
void ZetTelling(uint32_t threadId, std::shared_ptr<ClsPrivacytelling> telling);
// The publication check held the person back on the calling thread: counted in the
// thread's tally, if it has one.
void NoteerWeerhouden(uint32_t persoonId);

} // namespace PrivacyModusPerThread

// The entry of a worker thread, made by the thread that starts it: set at construction,
// before the worker runs, and removed at destruction.
// A tally given here is the worker's for as long.
class ClsPrivacymodusVanWerker {
public:
    ClsPrivacymodusVanWerker(uint32_t threadId, int32_t modus, std::shared_ptr<ClsPrivacytelling> telling = {});
    ~ClsPrivacymodusVanWerker();
    ClsPrivacymodusVanWerker(const ClsPrivacymodusVanWerker&) = delete;
    ClsPrivacymodusVanWerker& operator=(const ClsPrivacymodusVanWerker&) = delete;

    uint32_t threadId() const { return m_threadId; }

private:
    uint32_t m_threadId;
};

// The calling thread's mode for the length of a scope; what the thread had before (its
// mode, or no entry at all) comes back at the end, also when an exception passes. With a
// tally the thread counts for that tally as long (a helper thread lent a job's mode and
// tally); without, its tally stays as it is.
class ClsTijdelijkePrivacymodus {
public:
    explicit ClsTijdelijkePrivacymodus(int32_t modus);
    ClsTijdelijkePrivacymodus(int32_t modus, std::shared_ptr<ClsPrivacytelling> telling);
    ~ClsTijdelijkePrivacymodus();
    ClsTijdelijkePrivacymodus(const ClsTijdelijkePrivacymodus&) = delete;
    ClsTijdelijkePrivacymodus& operator=(const ClsTijdelijkePrivacymodus&) = delete;

private:
    uint32_t m_threadId;
    std::optional<int32_t> m_vorige;
    bool m_metTelling = false;
    std::shared_ptr<ClsPrivacytelling> m_vorigeTelling;
};

// The calling thread's tally set aside for the length of a scope: what the thread reads
// there only to follow links to persons that the job takes, or not, elsewhere is no person
// that the job held back. The tally comes back at the end, also when an exception passes.
class ClsTellingOpzij {
public:
    ClsTellingOpzij();
    ~ClsTellingOpzij();
    ClsTellingOpzij(const ClsTellingOpzij&) = delete;
    ClsTellingOpzij& operator=(const ClsTellingOpzij&) = delete;

private:
    uint32_t m_threadId;
    std::shared_ptr<ClsPrivacytelling> m_telling;
};
