#pragma once
// The long jobs that run now (a check, a report, an import, a backup, any worker thread),
// each with the cancel its own Annuleer does, so that one call cancels them all: the
// program that is asked to end (a signal) does not wait for a job that may run for hours.
// A job that must not be cut halfway (a save) registers without a cancel: it is counted,
// so that the end waits for it, and is left to finish.
//
// The program start installs one (ClsDiensten::lopendetaken); without it a job registers
// nowhere. A cancel only asks (sets a flag the job tests) and never waits: it runs on the
// thread that cancels, under the registry's lock.

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>
#include <mutex>

class ClsLopendeTaken {
public:
    using Id = uint64_t;

    // Registers a job; once everything has been cancelled a job that registers is cancelled
    // at once (on the registering thread). An empty afbreken: a job left to finish.
    Id Aanmelden(const QString& naam, std::function<void()> afbreken);
    void Afmelden(Id id);

    // Cancels every job registered now and every one that registers from now on.
    void AllesAfbreken();
    bool IsAfgebroken() const;

    // The names of the jobs still registered, in the order they came.
    QStringList Namen() const;
    // Whether a job that is left to finish is among them.
    bool HeeftOnafbreekbare() const;

private:
    struct Taak {
        QString naam;
        std::function<void()> afbreken;
    };
    mutable std::recursive_mutex m_mutex;
    std::map<Id, Taak> m_taken;
    Id m_volgende = 1;
    bool m_afgebroken = false;
};

// The installed registry, or nullptr.
ClsLopendeTaken* LopendeTaken();

// A job registered for the lifetime of this object.
class ClsLopendeTaak {
public:
    ClsLopendeTaak(const QString& naam, std::function<void()> afbreken);
    ~ClsLopendeTaak();
    ClsLopendeTaak(const ClsLopendeTaak&) = delete;
    ClsLopendeTaak& operator=(const ClsLopendeTaak&) = delete;

    // Whether the job was cancelled, asked between two steps of a walk. A walk on the main
    // thread serves no events, so a signal to end the program is not handed over meanwhile:
    // this hands it over first (ClsAfsluitsignalen::Bedien, whose handling cancels the
    // jobs), so that a walk that asks its job cannot leave the signal waiting. Cheap enough
    // to ask at every step.
    bool Afgebroken();

private:
    ClsLopendeTaken* m_register = nullptr;
    ClsLopendeTaken::Id m_id = 0;
    std::atomic<bool> m_afgebroken{false};
};
