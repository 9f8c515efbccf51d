#pragma once
// File services for tests whose disk fails the first look-up of one file's state (existence,
// size, kind, attributes) with EIO, once; every other call goes to the real services. So a
// test shows what a caller does when the one check that decides a write or a "not found"
// cannot be answered.
//
//     EenmaligeStatfout fouten;
//     TijdelijkeBestandsdiensten actief(fouten);
//     fouten.faalBij(pad);            // the next look at pad fails, once

#include "platform/ClsDoorgeefbestandsdiensten.h"
#include "platform/PosixBestandsdiensten.h"

#include <QDir>

#include <atomic>
#include <cerrno>
#include <mutex>

class EenmaligeStatfout final : public ClsDoorgeefbestandsdiensten {
public:
    EenmaligeStatfout() : ClsDoorgeefbestandsdiensten(m_echt) {}
    void faalBij(const QString& pad)
    {
        std::lock_guard slot(m_mutex);
        m_pad = QDir::cleanPath(pad);
        m_gefaald = false;
    }
    // Whether the look it was set for came.
    bool gefaald() const
    {
        std::lock_guard slot(m_mutex);
        return m_gefaald;
    }

    bool bestaat(const QString& p) override { return !faalt(p) && ClsDoorgeefbestandsdiensten::bestaat(p); }
    bool isMap(const QString& p) override { return !faalt(p) && ClsDoorgeefbestandsdiensten::isMap(p); }
    std::optional<uint64_t> grootte(const QString& p) override
    {
        return faalt(p) ? std::nullopt : ClsDoorgeefbestandsdiensten::grootte(p);
    }
    std::optional<uint32_t> attributen(const QString& p) override
    {
        return faalt(p) ? std::nullopt : ClsDoorgeefbestandsdiensten::attributen(p);
    }

private:
    bool faalt(const QString& p)
    {
        {
            std::lock_guard slot(m_mutex);
            if (m_gefaald || m_pad.isEmpty() || QDir::cleanPath(p) != m_pad)
                return false;
            m_gefaald = true;
        }
        zetLaatsteFout(EIO);
        return true;
    }

    PosixBestandsdiensten m_echt;
    mutable std::mutex m_mutex;
    QString m_pad;
    bool m_gefaald = false;
};
