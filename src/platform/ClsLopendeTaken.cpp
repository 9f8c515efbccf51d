/*
 * Running jobs sit in a map under ascending ids, guarded by one recursive mutex, and are cancelled
 * by calling the function stored with each. ClsLopendeTaak ties an entry to its own lifetime and
 * wraps the cancel so that it also sets the flag Afgebroken reads. With no registry installed,
 * that flag stays false.
 */
#include "platform/ClsLopendeTaken.h"

#include "platform/ClsAfsluitsignalen.h"
#include "platform/ClsDiensten.h"

ClsLopendeTaken::Id ClsLopendeTaken::Aanmelden(const QString& naam, std::function<void()> afbreken)
{
    std::lock_guard slot(m_mutex);
    const Id id = m_volgende++;
    if (m_afgebroken && afbreken)
        afbreken();
    m_taken.emplace(id, Taak{naam, std::move(afbreken)});
    return id;
}

void ClsLopendeTaken::Afmelden(Id id)
{
    std::lock_guard slot(m_mutex);
    m_taken.erase(id);
}

void ClsLopendeTaken::AllesAfbreken()
{
    std::lock_guard slot(m_mutex);
    // Set before the walk: a job that a cancel registers meanwhile is not in ids, and Aanmelden
    // cancels it instead.
    m_afgebroken = true;
    // A cancel may end its job's registration (the lock is recursive): walk a copy of the ids.
    std::vector<Id> ids;
    for (const auto& [id, taak] : m_taken)
        ids.push_back(id);
    for (const Id id : ids) {
        // Looked up afresh, as an earlier cancel may have erased it: if job 1's cancel unregisters
        // job 2, find(2) gives end and 2 is skipped.
        const auto gevonden = m_taken.find(id);
        if (gevonden != m_taken.end() && gevonden->second.afbreken)
            gevonden->second.afbreken();
    }
}

bool ClsLopendeTaken::IsAfgebroken() const
{
    std::lock_guard slot(m_mutex);
    return m_afgebroken;
}

QStringList ClsLopendeTaken::Namen() const
{
    std::lock_guard slot(m_mutex);
    QStringList namen;
    for (const auto& [id, taak] : m_taken)
        namen << taak.naam;
    return namen;
}

bool ClsLopendeTaken::HeeftOnafbreekbare() const
{
    std::lock_guard slot(m_mutex);
    for (const auto& [id, taak] : m_taken)
        if (!taak.afbreken)
            return true;
    return false;
}

ClsLopendeTaken* LopendeTaken()
{
    return Diensten()->lopendetaken;
}

ClsLopendeTaak::ClsLopendeTaak(const QString& naam, std::function<void()> afbreken) : m_register(LopendeTaken())
{
    if (!m_register)
        return;
    // A job left to finish keeps its empty cancel: that is how the registry knows it.
    if (afbreken)
        afbreken = [this, eigen = std::move(afbreken)] {
            m_afgebroken = true;
            eigen();
        };
    // The cancel may run inside this call, before m_id is set; it may touch m_afgebroken, which is
    // initialised before the constructor body.
    m_id = m_register->Aanmelden(naam, std::move(afbreken));
}

bool ClsLopendeTaak::Afgebroken()
{
    ClsAfsluitsignalen::Bedien();
    return m_afgebroken.load();
}

ClsLopendeTaak::~ClsLopendeTaak()
{
    // The cancel holds this object's address. Afmelden waits for the lock, so a cancel running on
    // another thread ends before the members go.
    if (m_register)
        m_register->Afmelden(m_id);
}
