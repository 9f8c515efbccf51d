#pragma once
// File services for crash tests: every call goes to the real services while the double
// keeps account of what is safe on disk under a root folder, the way a strict file system
// promises it: a file's content as of its last flush (fsync), a folder's entries as of the
// last flush of that folder. At a chosen step the process "crashes": that call and every
// later one fail. herstelNaCrash() then puts on disk only what was safe, as a machine that
// lost its power would find it, so that a test can reopen what was saved.
//
//     CrashBestandsdiensten crash(map);
//     crash.crashBij(7);                 // the 7th changing call does not happen
//     { TijdelijkeBestandsdiensten actief(crash); bewaar(); }
//     crash.herstelNaCrash();
//
// Changing calls are counted one by one: opens for writing, writes, length changes, flushes, closes of
// written files, renames, deletes, copies, new files, hard links and folders, attribute changes,
// folder flushes and volume flushes. Every file under the root at construction counts as safe. faalBij makes
// one changing call fail without a crash, with the same count, so that one table of steps
// serves both. Calls from several threads are taken one at a time; their count then
// depends on how the threads met.

#include "platform/ClsBestandsdiensten.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cerrno>
#include <functional>
#include <mutex>

class CrashBestandsdiensten final : public ClsBestandsdiensten {
public:
    explicit CrashBestandsdiensten(const QString& wortel) : m_echt(Bestandsdiensten()), m_wortel(schoon(wortel))
    {
        neemOp(m_wortel);
    }

    void crashBij(int stap) { m_crashBij = stap; }
    void faalBij(int stap) { m_faalBij = stap; }
    int aantalStappen() const { return m_stappen; }
    bool gecrasht() const { return m_dood; }
    // Called at the crash, before that call fails: a test in a child process can end the
    // process there, as a kill does, so that nothing after the crash runs at all.
    std::function<void()> bijCrash;

    // Empties the root and puts back what was safe on disk when the crash came.
    void herstelNaCrash()
    {
        maakLeeg(m_wortel);
        zetTerug(m_wortel);
    }

    std::optional<uint32_t> attributen(const QString& p) override
    {
        const std::lock_guard slot(m_slot);
        if (dood())
            return std::nullopt;
        return m_echt.attributen(p);
    }
    bool zetAttributen(const QString& p, uint32_t a) override
    {
        const std::lock_guard slot(m_slot);
        return stap() && m_echt.zetAttributen(p, a);
    }
    bool bestaat(const QString& p) override
    {
        const std::lock_guard slot(m_slot);
        return !dood() && m_echt.bestaat(p);
    }
    bool isMap(const QString& p) override
    {
        const std::lock_guard slot(m_slot);
        return !dood() && m_echt.isMap(p);
    }
    bool isSymbolischeLink(const QString& p) override
    {
        const std::lock_guard slot(m_slot);
        return !dood() && m_echt.isSymbolischeLink(p);
    }
    std::optional<ClsBestandsidentiteit> identiteit(const QString& p, Linkregel links = Linkregel::Volgen) override
    {
        const std::lock_guard slot(m_slot);
        if (dood())
            return std::nullopt;
        return m_echt.identiteit(p, links);
    }
    bool isSchrijfbaar(const QString& p) override
    {
        const std::lock_guard slot(m_slot);
        return !dood() && m_echt.isSchrijfbaar(p);
    }
    bool isLeesbaar(const QString& p) override
    {
        const std::lock_guard slot(m_slot);
        return !dood() && m_echt.isLeesbaar(p);
    }
    bool isUitvoerbaar(const QString& p) override
    {
        const std::lock_guard slot(m_slot);
        return !dood() && m_echt.isUitvoerbaar(p);
    }
    std::optional<QDateTime> gewijzigd(const QString& p) override
    {
        const std::lock_guard slot(m_slot);
        if (dood())
            return std::nullopt;
        return m_echt.gewijzigd(p);
    }
    bool verwijderBestand(const QString& p) override
    {
        const std::lock_guard slot(m_slot);
        if (!stap() || !m_echt.verwijderBestand(p))
            return false;
        m_levend.remove(schoon(p));
        return true;
    }
    bool kopieerBestand(const QString& v, const QString& n, bool f) override
    {
        const std::lock_guard slot(m_slot);
        if (!stap() || !m_echt.kopieerBestand(v, n, f))
            return false;
        // A copy is flushed by the copy itself, unless its folder is written without flushes.
        const int id = ++m_volgende;
        m_levend[schoon(n)] = id;
        if (!isVluchtig(n))
            neemVeiligOp(id, n);
        return true;
    }
    bool hernoem(const QString& v, const QString& n) override
    {
        const std::lock_guard slot(m_slot);
        return stap() && m_echt.hernoem(v, n) && verplaats(v, n);
    }
    bool hernoemOver(const QString& v, const QString& n) override
    {
        const std::lock_guard slot(m_slot);
        return stap() && m_echt.hernoemOver(v, n) && verplaats(v, n);
    }
    // One file under two names: what is safe of it is safe under both.
    bool maakHardeLink(const QString& b, const QString& n) override
    {
        const std::lock_guard slot(m_slot);
        if (!stap() || !m_echt.maakHardeLink(b, n))
            return false;
        m_levend[schoon(n)] = m_levend.value(schoon(b), 0);
        return true;
    }
    bool maakLeegBestand(const QString& p) override
    {
        const std::lock_guard slot(m_slot);
        if (!stap() || !m_echt.maakLeegBestand(p))
            return false;
        m_levend[schoon(p)] = ++m_volgende;
        return true;
    }
    bool maakMap(const QString& p) override
    {
        const std::lock_guard slot(m_slot);
        return stap() && m_echt.maakMap(p);
    }
    QString maakUniekeMap(const QString& v) override
    {
        const std::lock_guard slot(m_slot);
        return stap() ? m_echt.maakUniekeMap(v) : QString();
    }
    bool maakPriveMap(const QString& p) override
    {
        const std::lock_guard slot(m_slot);
        return stap() && m_echt.maakPriveMap(p);
    }
    QList<ClsVolume> volumes() override
    {
        const std::lock_guard slot(m_slot);
        return dood() ? QList<ClsVolume>() : m_echt.volumes();
    }
    QString bestandssysteemType(const QString& p) override
    {
        const std::lock_guard slot(m_slot);
        return dood() ? QString() : m_echt.bestandssysteemType(p);
    }
    bool verwijderLegeMap(const QString& p) override
    {
        const std::lock_guard slot(m_slot);
        return stap() && m_echt.verwijderLegeMap(p);
    }
    std::optional<uint64_t> grootte(const QString& p) override
    {
        const std::lock_guard slot(m_slot);
        if (dood())
            return std::nullopt;
        return m_echt.grootte(p);
    }
    std::optional<uint64_t> vrijeRuimte(const QString& p) override
    {
        const std::lock_guard slot(m_slot);
        if (dood())
            return std::nullopt;
        return m_echt.vrijeRuimte(p);
    }
    QList<ClsMapItem> zoekInMap(const QString& m, const QString& p, Mapvelden v = Mapvelden::MetAttributen) override
    {
        const std::lock_guard slot(m_slot);
        if (dood())
            return {};
        return m_echt.zoekInMap(m, p, v);
    }
    QList<ClsMapItem> lijstMap(const QString& m) override
    {
        const std::lock_guard slot(m_slot);
        if (dood())
            return {};
        return m_echt.lijstMap(m);
    }
    QString volledigPad(const QString& p) override { return m_echt.volledigPad(p); }
    QString echtPad(const QString& p) override { return m_echt.echtPad(p); }
    QString huidigeMap() override { return m_echt.huidigeMap(); }

    int open(const QString& p, Openmodus modus, Linkregel links = Linkregel::Volgen) override
    {
        const std::lock_guard slot(m_slot);
        const bool lezen = modus == Openmodus::LezenDeelLezen || modus == Openmodus::LezenNietDelen;
        if (lezen ? dood() : !stap())
            return -1;
        const QString pad = schoon(p);
        const bool bestond = QFileInfo::exists(pad);
        const int h = m_echt.open(p, modus, links);
        if (h < 0)
            return h;
        if (!lezen) {
            if (!bestond || !m_levend.contains(pad))
                m_levend[pad] = ++m_volgende;
            m_schrijvend.insert(h);
        }
        m_handleId[h] = m_levend.value(pad, 0);
        return h;
    }
    int64_t lees(int h, void* b, int64_t n) override
    {
        const std::lock_guard slot(m_slot);
        if (dood())
            return -1;
        return m_echt.lees(h, b, n);
    }
    int64_t leesBij(int h, uint64_t p, void* b, int64_t n) override
    {
        const std::lock_guard slot(m_slot);
        if (dood())
            return -1;
        return m_echt.leesBij(h, p, b, n);
    }
    int64_t schrijf(int h, const void* d, int64_t n) override
    {
        const std::lock_guard slot(m_slot);
        return stap() ? m_echt.schrijf(h, d, n) : -1;
    }
    bool zoekPositie(int h, int64_t p) override
    {
        const std::lock_guard slot(m_slot);
        return !dood() && m_echt.zoekPositie(h, p);
    }
    bool zetLengte(int h, uint64_t n) override
    {
        const std::lock_guard slot(m_slot);
        return stap() && m_echt.zetLengte(h, n);
    }
    bool flush(int h) override
    {
        const std::lock_guard slot(m_slot);
        if (!stap() || !m_echt.flush(h))
            return false;
        if (const int id = m_handleId.value(h, 0); id != 0)
            neemVeiligOp(id, QStringLiteral("/proc/self/fd/") + QString::number(h));
        return true;
    }
    bool sluit(int h) override
    {
        const std::lock_guard slot(m_slot);
        const bool geschreven = m_schrijvend.remove(h);
        m_handleId.remove(h);
        // A dead process leaks nothing: its handles are closed all the same.
        if (geschreven ? !stap() : dood()) {
            m_echt.sluit(h);
            m_echt.zetLaatsteFout(EIO);
            return false;
        }
        return m_echt.sluit(h);
    }
    bool vergrendel(int h) override
    {
        const std::lock_guard slot(m_slot);
        return !dood() && m_echt.vergrendel(h);
    }
    bool ontgrendel(int h) override
    {
        const std::lock_guard slot(m_slot);
        return !dood() && m_echt.ontgrendel(h);
    }
    bool flushMap(const QString& m) override
    {
        const std::lock_guard slot(m_slot);
        if (!stap() || !m_echt.flushMap(m))
            return false;
        legVast(schoon(m));
        return true;
    }
    // The whole volume: every file under the root as it is now, and every folder's entries.
    bool flushVolume(const QString& m) override
    {
        const std::lock_guard slot(m_slot);
        if (!stap() || !m_echt.flushVolume(m))
            return false;
        for (auto it = m_levend.cbegin(); it != m_levend.cend(); ++it)
            if (QFileInfo(it.key()).isFile())
                neemVeiligOp(it.value(), it.key());
        legVastAlles(m_wortel);
        return true;
    }
    int laatsteFout() const override { return m_echt.laatsteFout(); }
    void zetLaatsteFout(int f) override { m_echt.zetLaatsteFout(f); }
    QString foutTekst(int f) const override { return m_echt.foutTekst(f); }

private:
    std::recursive_mutex m_slot;
    static QString schoon(const QString& p) { return QDir::cleanPath(QFileInfo(p).absoluteFilePath()); }

    static QByteArray leesPad(const QString& p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    bool dood()
    {
        if (m_dood)
            m_echt.zetLaatsteFout(EIO);
        return m_dood;
    }

    // Counts a changing call; false (and dead from then on) at the crash.
    bool stap()
    {
        if (dood())
            return false;
        ++m_stappen;
        if (m_stappen == m_faalBij) {
            m_echt.zetLaatsteFout(ENOSPC);
            return false;
        }
        if (m_stappen == m_crashBij) {
            if (bijCrash)
                bijCrash();
            m_dood = true;
            m_echt.zetLaatsteFout(EIO);
            return false;
        }
        return true;
    }

    bool verplaats(const QString& v, const QString& n)
    {
        const QString van = schoon(v);
        const QString naar = schoon(n);
        QHash<QString, int> nieuw;
        for (auto it = m_levend.cbegin(); it != m_levend.cend(); ++it) {
            if (it.key() == van)
                nieuw[naar] = it.value();
            else if (it.key().startsWith(van + u'/'))
                nieuw[naar + it.key().mid(van.size())] = it.value();
            else if (it.key() != naar)
                nieuw[it.key()] = it.value();
        }
        m_levend = std::move(nieuw);
        return true;
    }

    // The entries of a folder as they are now are what its flush makes safe.
    void legVast(const QString& map)
    {
        QHash<QString, int>& bestanden = m_veiligeBestanden[map];
        QSet<QString>& mappen = m_veiligeMappen[map];
        bestanden.clear();
        mappen.clear();
        const QDir d(map);
        for (const QFileInfo& i : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (i.isDir() && !i.isSymLink())
                mappen.insert(i.fileName());
            else if (i.isFile())
                bestanden[i.fileName()] = m_levend.value(schoon(i.filePath()), 0);
        }
    }

    void neemOp(const QString& map)
    {
        QDirIterator it(map, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo i(it.next());
            if (i.isFile() && !i.isSymLink()) {
                const int id = ++m_volgende;
                m_levend[schoon(i.filePath())] = id;
                neemVeiligOp(id, i.filePath());
            }
        }
        legVastAlles(map);
    }
    void legVastAlles(const QString& map)
    {
        legVast(map);
        const QSet<QString> mappen = m_veiligeMappen.value(map);
        for (const QString& sub : mappen)
            legVastAlles(map + u'/' + sub);
    }

    static void maakLeeg(const QString& map)
    {
        QDirIterator it(map, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            QFile::setPermissions(it.next(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const QFileInfo& i : QDir(map).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (i.isDir() && !i.isSymLink())
                QDir(i.filePath()).removeRecursively();
            else
                QFile::remove(i.filePath());
        }
    }

    // A flush keeps a file's time of change with its content: the open compares those times.
    void neemVeiligOp(int id, const QString& pad)
    {
        m_veilig[id] = leesPad(pad);
        m_tijd[id] = QFileInfo(pad).lastModified();
    }

    void zetTerug(const QString& map)
    {
        const QHash<QString, int> bestanden = m_veiligeBestanden.value(map);
        for (auto it = bestanden.cbegin(); it != bestanden.cend(); ++it) {
            QFile f(map + u'/' + it.key());
            if (f.open(QIODevice::WriteOnly)) {
                f.write(m_veilig.value(it.value()));
                f.flush();
                if (const QDateTime tijd = m_tijd.value(it.value()); tijd.isValid())
                    f.setFileTime(tijd, QFileDevice::FileModificationTime);
            }
        }
        const QSet<QString> mappen = m_veiligeMappen.value(map);
        for (const QString& sub : mappen) {
            QDir(map).mkdir(sub);
            zetTerug(map + u'/' + sub);
        }
    }

    ClsBestandsdiensten& m_echt;
    const QString m_wortel;
    int m_crashBij = 0;
    int m_faalBij = 0;
    int m_stappen = 0;
    bool m_dood = false;
    int m_volgende = 0;
    QHash<QString, int> m_levend;                          // path -> file
    QHash<int, QByteArray> m_veilig;                       // file -> content at its last flush
    QHash<int, QDateTime> m_tijd;                          // file -> its time of change then
    QHash<QString, QHash<QString, int>> m_veiligeBestanden;   // folder -> name -> file
    QHash<QString, QSet<QString>> m_veiligeMappen;            // folder -> subfolders
    QHash<int, int> m_handleId;
    QSet<int> m_schrijvend;
};
