#pragma once
// File services for tests whose disk fails every look-up of a file's state from one call on:
// existence, size, attributes, time, identity, whether it is a folder or a link. Every
// other call goes to the real services.
//
//     Statfouten fouten;
//     fouten.faalVanaf(40);                              // the 40th look-up and every later one
//     TijdelijkeBestandsdiensten actief(fouten);
//     ... fouten.herstel();                              // the disk works again

#include "platform/ClsDoorgeefbestandsdiensten.h"
#include "platform/PosixBestandsdiensten.h"

#include <atomic>
#include <cerrno>

// Every look-up of a file's state (existence, size, attributes, time, identity) failing from
// one call on, and every later one: the failing disk the test sweeps.
class Statfouten final : public ClsDoorgeefbestandsdiensten {
public:
    Statfouten() : ClsDoorgeefbestandsdiensten(m_echt) {}
    void faalVanaf(int n) { m_vanaf = n; }
    void herstel() { m_vanaf = 0; }
    int aantal() const { return m_aantal; }

    std::optional<uint32_t> attributen(const QString& p) override
    {
        return faalt() ? std::nullopt : ClsDoorgeefbestandsdiensten::attributen(p);
    }
    bool bestaat(const QString& p) override { return !faalt() && ClsDoorgeefbestandsdiensten::bestaat(p); }
    bool isMap(const QString& p) override { return !faalt() && ClsDoorgeefbestandsdiensten::isMap(p); }
    bool isSymbolischeLink(const QString& p) override
    {
        return !faalt() && ClsDoorgeefbestandsdiensten::isSymbolischeLink(p);
    }
    std::optional<QDateTime> gewijzigd(const QString& p) override
    {
        return faalt() ? std::nullopt : ClsDoorgeefbestandsdiensten::gewijzigd(p);
    }
    std::optional<ClsBestandsidentiteit> identiteit(const QString& p, Linkregel l = Linkregel::Volgen) override
    {
        return faalt() ? std::nullopt : ClsDoorgeefbestandsdiensten::identiteit(p, l);
    }
    std::optional<uint64_t> grootte(const QString& p) override
    {
        return faalt() ? std::nullopt : ClsDoorgeefbestandsdiensten::grootte(p);
    }

private:
    bool faalt()
    {
        const int n = ++m_aantal;
        if (m_vanaf == 0 || n < m_vanaf)
            return false;
        zetLaatsteFout(EIO);
        return true;
    }

    PosixBestandsdiensten m_echt;
    std::atomic<int> m_aantal{0};
    std::atomic<int> m_vanaf{0};
};
