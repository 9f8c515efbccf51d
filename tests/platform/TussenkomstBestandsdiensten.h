#pragma once
// File services that run a second session's work once, in the middle of the first's: at
// the n-th call of the first on one of the given paths (a tree's working folder, its lock
// and its mark: where two sessions on one tree meet). Stepping n over every such call
// brings the second session in at each point of the first, in one thread and without any
// timing.

#include "platform/ClsDoorgeefbestandsdiensten.h"

#include <QDir>
#include <QStringList>

#include <functional>
#include <utility>

class TussenkomstBestandsdiensten final : public ClsDoorgeefbestandsdiensten {
public:
    TussenkomstBestandsdiensten(ClsBestandsdiensten& echt, QStringList paden)
        : ClsDoorgeefbestandsdiensten(echt), m_paden(std::move(paden))
    {
        for (QString& pad : m_paden)
            pad = QDir::cleanPath(pad);
    }

    // Runs tweede at the n-th call from now (1-based); its own calls count for nothing.
    void komTussenBij(int n, std::function<void()> tweede)
    {
        m_bij = m_aantal + n;
        m_tweede = std::move(tweede);
    }
    int aantal() const { return m_aantal; }

    bool bestaat(const QString& p) override { return tel(p), ClsDoorgeefbestandsdiensten::bestaat(p); }
    bool isMap(const QString& p) override { return tel(p), ClsDoorgeefbestandsdiensten::isMap(p); }
    bool isSymbolischeLink(const QString& p) override { return tel(p), ClsDoorgeefbestandsdiensten::isSymbolischeLink(p); }
    bool maakMap(const QString& p) override { return tel(p), ClsDoorgeefbestandsdiensten::maakMap(p); }
    bool maakLeegBestand(const QString& p) override { return tel(p), ClsDoorgeefbestandsdiensten::maakLeegBestand(p); }
    bool verwijderBestand(const QString& p) override { return tel(p), ClsDoorgeefbestandsdiensten::verwijderBestand(p); }
    bool verwijderLegeMap(const QString& p) override { return tel(p), ClsDoorgeefbestandsdiensten::verwijderLegeMap(p); }
    bool hernoem(const QString& v, const QString& n) override { return tel(v), ClsDoorgeefbestandsdiensten::hernoem(v, n); }
    bool flushMap(const QString& m) override { return tel(m), ClsDoorgeefbestandsdiensten::flushMap(m); }
    QList<ClsMapItem> zoekInMap(const QString& m, const QString& p, Mapvelden v = Mapvelden::MetAttributen) override
    {
        tel(m);
        return ClsDoorgeefbestandsdiensten::zoekInMap(m, p, v);
    }
    int neemSlot(const QString& p) override { return tel(p), ClsDoorgeefbestandsdiensten::neemSlot(p); }
    std::optional<bool> slotGenomen(const QString& p) override
    {
        tel(p);
        return ClsDoorgeefbestandsdiensten::slotGenomen(p);
    }

private:
    void tel(const QString& pad)
    {
        if (m_binnen || !m_paden.contains(QDir::cleanPath(pad)))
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
    QStringList m_paden;
};
