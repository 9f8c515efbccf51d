#pragma once
// The file-recovery worker (thread name "Bestandherstel"). In check-only mode, as the main
// window starts it after every open, it examines the relation, group, condition,
// online-match and online value-add tables and then the text tables, changes no file, and
// logs for each table whether it needs recovery; at the first that does, it sets the
// cleaning-advised flag and ends. The recovery itself belongs to the maintenance dialog.

#include "platform/ClsThreadBasis.h"

#include <QString>
#include <atomic>
#include <cstdint>

class ClsDatabase;

class ClsThreadBestandherstel : public ClsThreadBasis {
    Q_OBJECT
public:
    // Created suspended: start() lets it run. Only check-only mode is built here; without it
    // the thread ends at once (logged).
    ClsThreadBestandherstel(ClsDatabase& database, bool alleenControleren, QObject* eigenaarDialoog = nullptr);
    ~ClsThreadBestandherstel() override;

    bool isOpschonenAangeraden() const { return m_opschonenAangeraden.load(); }

    // A table needs recovery when its deleted records are not 0, are more than
    // packMinimum and at least packFactor percent of its records, which are not 0.
    static bool HeeftHerstelNodig(uint32_t verwijderd, uint32_t aantal, int32_t packMinimum, int32_t packFactor);

protected:
    void voerUit() override;

private:
    // Logs the verdict for one table; true when it needs recovery.
    bool beoordeel(const QString& alias, uint32_t verwijderd, uint32_t aantal);

    ClsDatabase& m_database;
    bool m_alleenControleren;
    int32_t m_packMinimum;
    int32_t m_packFactor;
    std::atomic<bool> m_opschonenAangeraden{false};
};
