#pragma once
// File services in which the given folders are read-only, as for a user without the right
// to write there: no entry in such a folder is made, removed or renamed (EACCES), and the
// folder says it may not be written; files already in it are read and written as before.
// Root writes everywhere, so a test that runs as root sees a read-only folder only here.

#include "platform/ClsDoorgeefbestandsdiensten.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <cerrno>
#include <mutex>

class AlleenLezenMapdiensten final : public ClsDoorgeefbestandsdiensten {
public:
    AlleenLezenMapdiensten(ClsBestandsdiensten& echt, const QStringList& mappen) : ClsDoorgeefbestandsdiensten(echt)
    {
        for (const QString& map : mappen)
            m_mappen << QDir::cleanPath(map);
    }

    bool isSchrijfbaar(const QString& p) override
    {
        return m_mappen.contains(QDir::cleanPath(p)) ? weiger() : ClsDoorgeefbestandsdiensten::isSchrijfbaar(p);
    }
    bool verwijderBestand(const QString& p) override { return !inMap(p) ? ClsDoorgeefbestandsdiensten::verwijderBestand(p) : weiger(); }
    bool kopieerBestand(const QString& v, const QString& n, bool f) override
    {
        return !inMap(n) ? ClsDoorgeefbestandsdiensten::kopieerBestand(v, n, f) : weiger();
    }
    bool hernoem(const QString& v, const QString& n) override
    {
        return !inMap(v) && !inMap(n) ? ClsDoorgeefbestandsdiensten::hernoem(v, n) : weiger();
    }
    bool hernoemOver(const QString& v, const QString& n) override
    {
        return !inMap(v) && !inMap(n) ? ClsDoorgeefbestandsdiensten::hernoemOver(v, n) : weiger();
    }
    bool maakLeegBestand(const QString& p) override
    {
        return !inMap(p) || echt().bestaat(p) ? ClsDoorgeefbestandsdiensten::maakLeegBestand(p) : weiger();
    }
    bool maakMap(const QString& p) override { return !inMap(p) ? ClsDoorgeefbestandsdiensten::maakMap(p) : weiger(); }
    bool verwijderLegeMap(const QString& p) override { return !inMap(p) ? ClsDoorgeefbestandsdiensten::verwijderLegeMap(p) : weiger(); }
    QString maakUniekeMap(const QString& v) override
    {
        if (inMap(v)) {
            weiger();
            return {};
        }
        return ClsDoorgeefbestandsdiensten::maakUniekeMap(v);
    }
    int open(const QString& p, Openmodus m, Linkregel l = Linkregel::Volgen) override
    {
        if (maaktAan(m) && inMap(p) && !echt().bestaat(p)) {
            weiger();
            return -1;
        }
        return ClsDoorgeefbestandsdiensten::open(p, m, l);
    }
    int openMap(const QString& p) override
    {
        const int handle = ClsDoorgeefbestandsdiensten::openMap(p);
        if (handle >= 0 && m_mappen.contains(QDir::cleanPath(p))) {
            const std::lock_guard slot(m_mutex);
            m_mapHandles.insert(handle);
        }
        return handle;
    }
    int openOnder(int map, const QString& naam, Openmodus m) override
    {
        if (maaktAan(m) && isMapHandle(map)) {
            weiger();
            return -1;
        }
        return ClsDoorgeefbestandsdiensten::openOnder(map, naam, m);
    }
    bool sluit(int h) override
    {
        {
            const std::lock_guard slot(m_mutex);
            m_mapHandles.remove(h);
        }
        return ClsDoorgeefbestandsdiensten::sluit(h);
    }
    int neemSlot(const QString& p) override
    {
        if (inMap(p) && !echt().bestaat(p)) {
            weiger();
            return -1;
        }
        return ClsDoorgeefbestandsdiensten::neemSlot(p);
    }

private:
    static bool maaktAan(Openmodus m) { return m != Openmodus::LezenNietDelen && m != Openmodus::LezenDeelLezen; }
    // An entry directly in one of the folders.
    bool inMap(const QString& p) const { return m_mappen.contains(QFileInfo(QDir::cleanPath(p)).path()); }
    bool isMapHandle(int h)
    {
        const std::lock_guard slot(m_mutex);
        return m_mapHandles.contains(h);
    }
    bool weiger()
    {
        zetLaatsteFout(EACCES);
        return false;
    }

    QSet<QString> m_mappen;
    std::mutex m_mutex;
    QSet<int> m_mapHandles;   // folders of m_mappen opened as folders
};
