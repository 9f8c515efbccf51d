#pragma once
// The persons that the privacy filter held back in one job (a report, a website, a GEDCOM
// export): each person whose record the filter withheld or reduced, counted once however
// often the job read it. The threads that make the job share one tally (PrivacyModusPerThread
// hands it to them with their mode); the job says at its end what it held back. Any thread.

#include <QString>
#include <cstdint>
#include <mutex>
#include <unordered_set>

class ClsPrivacytelling {
public:
    void voegToe(uint32_t persoonId);
    bool bevat(uint32_t persoonId) const;
    size_t aantal() const;

    // What a job made with privacy mode `modus` says of it at its end: how many persons the
    // filter held back ("551 personen niet opgenomen wegens privacy", or "afgeschermd" when
    // the settings show them reduced), or that the filter was not applied.
    QString Verslag(int32_t modus) const;
    // The same with another count (a job that counts only the persons it meant to write).
    static QString Verslag(int32_t modus, size_t aantal);

private:
    mutable std::mutex m_mutex;
    std::unordered_set<uint32_t> m_ids;
};
