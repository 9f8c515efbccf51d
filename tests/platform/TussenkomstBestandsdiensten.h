#pragma once
// File services that run a second session's work once, in the middle of the first's: at
// the n-th call of the first to the folder, lock and marker calls (the ones where two
// sessions on one tree meet). Stepping n over every such call brings the second session
// in at each point of the first, in one thread and without any timing.

#include "platform/ClsDoorgeefbestandsdiensten.h"

#include <functional>
#include <utility>

class TussenkomstBestandsdiensten final : public ClsDoorgeefbestandsdiensten {
public:
    explicit TussenkomstBestandsdiensten(ClsBestandsdiensten& echt) : ClsDoorgeefbestandsdiensten(echt) {}

    // Runs tweede at the n-th call from now (1-based); its own calls count for nothing.
    void komTussenBij(int n, std::function<void()> tweede)
    {
        m_bij = m_aantal + n;
        m_tweede = std::move(tweede);
    }
    int aantal() const { return m_aantal; }

    bool bestaat(const QString& p) override { return tel(), ClsDoorgeefbestandsdiensten::bestaat(p); }
    bool isMap(const QString& p) override { return tel(), ClsDoorgeefbestandsdiensten::isMap(p); }
    bool isSymbolischeLink(const QString& p) override { return tel(), ClsDoorgeefbestandsdiensten::isSymbolischeLink(p); }
    bool maakMap(const QString& p) override { return tel(), ClsDoorgeefbestandsdiensten::maakMap(p); }
    bool maakLeegBestand(const QString& p) override { return tel(), ClsDoorgeefbestandsdiensten::maakLeegBestand(p); }
    bool verwijderBestand(const QString& p) override { return tel(), ClsDoorgeefbestandsdiensten::verwijderBestand(p); }
    bool verwijderLegeMap(const QString& p) override { return tel(), ClsDoorgeefbestandsdiensten::verwijderLegeMap(p); }
    bool hernoem(const QString& v, const QString& n) override { return tel(), ClsDoorgeefbestandsdiensten::hernoem(v, n); }
    bool flushMap(const QString& m) override { return tel(), ClsDoorgeefbestandsdiensten::flushMap(m); }
    QList<ClsMapItem> zoekInMap(const QString& m, const QString& p) override
    {
        tel();
        return ClsDoorgeefbestandsdiensten::zoekInMap(m, p);
    }
    int neemSlot(const QString& p) override { return tel(), ClsDoorgeefbestandsdiensten::neemSlot(p); }
    std::optional<bool> slotGenomen(const QString& p) override
    {
        tel();
        return ClsDoorgeefbestandsdiensten::slotGenomen(p);
    }

private:
    void tel()
    {
        if (m_binnen)
            return;
        if (++m_aantal != m_bij || !m_tweede)
            return;
        const std::function<void()> tweede = std::exchange(m_tweede, {});
        m_binnen = true;
        tweede();
        m_binnen = false;
    }

    int m_aantal = 0;
    int m_bij = 0;
    bool m_binnen = false;
    std::function<void()> m_tweede;
};
