#pragma once
// Test file services: the real ones, passed on, counting the bytes read from each file by
// name; in use while the object lives.

#include "platform/ClsDoorgeefbestandsdiensten.h"
#include "platform/FoutBestandsdiensten.h"

#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <map>

// The file services as they are, counting the bytes read from each file, by name.
class LeestellerPerBestand final : public ClsDoorgeefbestandsdiensten {
public:
    LeestellerPerBestand() : ClsDoorgeefbestandsdiensten(Bestandsdiensten()), m_actief(*this) {}
    int open(const QString& p, Openmodus m, Linkregel l) override
    {
        const int h = echt().open(p, m, l);
        if (h >= 0)
            m_namen[h] = QFileInfo(p).fileName();
        return h;
    }
    int64_t lees(int h, void* d, int64_t n) override { return tel(h, echt().lees(h, d, n)); }
    int64_t leesBij(int h, uint64_t p, void* d, int64_t n) override { return tel(h, echt().leesBij(h, p, d, n)); }
    std::map<QString, uint64_t> gelezen;

private:
    int64_t tel(int h, int64_t r)
    {
        if (r > 0)
            gelezen[m_namen.count(h) ? m_namen[h] : QString()] += uint64_t(r);
        return r;
    }
    std::map<int, QString> m_namen;
    TijdelijkeBestandsdiensten m_actief;
};
