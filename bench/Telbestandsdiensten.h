/*
 * Passes each file call shown here on to the service that was in use before and keeps a tally on
 * the way. Opens tie a handle number to a file name and mark handles of tree files; later reads
 * and writes carry just the handle, so they look it up in those two tables. Results go back to the
 * caller unchanged, failures included. Totals run from construction on and are not reset here.
 */
#pragma once
// The real file services, counting what a job asks of them: bytes read and written (and of
// those, into a tree file), flushes, opens and look-ups. Installed for its lifetime.

#include "platform/ClsDoorgeefbestandsdiensten.h"
#include "platform/ClsDiensten.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>

namespace {

class Telbestandsdiensten final : public ClsDoorgeefbestandsdiensten {
public:
    // The base gets its service before the body installs this object; in the other order calls
    // could be forwarded to this object itself.
    Telbestandsdiensten() : ClsDoorgeefbestandsdiensten(Bestandsdiensten())
    {
        m_vorige = vervangDienst(&ClsDiensten::bestandsdiensten, static_cast<ClsBestandsdiensten*>(this));
    }
    // Puts back the service found at construction, whatever is installed by now, so nested
    // counters must end in reverse order.
    ~Telbestandsdiensten() override { vervangDienst(&ClsDiensten::bestandsdiensten, m_vorige); }

    uint64_t gelezen = 0;
    uint64_t geschreven = 0;
    // A part of geschreven, not an addition to it.
    uint64_t naarBoom = 0;   // into the tree file, its journal and its temporary file
    int flushes = 0;
    int openen = 0;
    int opzoeken = 0;
    // Bytes read, by the name of the file read (without its folder).
    QHash<QString, uint64_t> gelezenUit;

    // The bytes read from files whose name ends in achtervoegsel.
    uint64_t gelezenUitBestanden(QStringView achtervoegsel) const
    {
        // The comparison is case-sensitive: for ".kstf", 300 bytes from a.kstf and 200 from b.kstf
        // give 500, while a.kstf.tmp stays out.
        uint64_t som = 0;
        for (auto it = gelezenUit.cbegin(); it != gelezenUit.cend(); ++it)
            if (it.key().endsWith(achtervoegsel))
                som += it.value();
        return som;
    }

    // The comma operator counts first and then returns the real answer, so a look-up that finds
    // nothing counts too.
    std::optional<uint32_t> attributen(const QString& p) override { return ++opzoeken, echt().attributen(p); }
    bool bestaat(const QString& p) override { return ++opzoeken, echt().bestaat(p); }
    bool isMap(const QString& p) override { return ++opzoeken, echt().isMap(p); }
    bool isSymbolischeLink(const QString& p) override { return ++opzoeken, echt().isSymbolischeLink(p); }
    std::optional<QDateTime> gewijzigd(const QString& p) override { return ++opzoeken, echt().gewijzigd(p); }
    std::optional<ClsBestandsidentiteit> identiteit(const QString& p, Linkregel l) override
    {
        return ++opzoeken, echt().identiteit(p, l);
    }
    bool isSchrijfbaar(const QString& p) override { return ++opzoeken, echt().isSchrijfbaar(p); }
    bool isLeesbaar(const QString& p) override { return ++opzoeken, echt().isLeesbaar(p); }
    bool isUitvoerbaar(const QString& p) override { return ++opzoeken, echt().isUitvoerbaar(p); }
    std::optional<uint64_t> grootte(const QString& p) override { return ++opzoeken, echt().grootte(p); }
    QList<ClsMapItem> zoekInMap(const QString& m, const QString& p, Mapvelden v = Mapvelden::MetAttributen) override
    {
        return ++opzoeken, echt().zoekInMap(m, p, v);
    }
    QList<ClsMapItem> lijstMap(const QString& m) override { return ++opzoeken, echt().lijstMap(m); }
    int open(const QString& p, Openmodus m, Linkregel l) override { return neem(p, echt().open(p, m, l)); }
    int openMap(const QString& p) override { return ++openen, echt().openMap(p); }
    int openOnder(int map, const QString& naam, Openmodus m) override { return neem(naam, echt().openOnder(map, naam, m)); }
    int64_t lees(int h, void* d, int64_t n) override { return telGelezen(h, echt().lees(h, d, n)); }
    int64_t leesBij(int h, uint64_t p, void* d, int64_t n) override { return telGelezen(h, echt().leesBij(h, p, d, n)); }
    int64_t schrijf(int h, const void* d, int64_t n) override
    {
        // Counts what was really written, not what was asked: a request for 4096 bytes that
        // returns 1000 adds 1000, and an error adds nothing.
        const int64_t r = echt().schrijf(h, d, n);
        if (r > 0) {
            geschreven += uint64_t(r);
            if (m_boomhandles.contains(h))
                naarBoom += uint64_t(r);
        }
        return r;
    }
    int64_t kopieer(int van, int naar, int64_t n) override
    {
        const int64_t r = echt().kopieer(van, naar, n);
        if (r > 0) {
            geschreven += uint64_t(r);
            // A copy also reads its source, so 500 bytes copied add 500 to both totals.
            telGelezen(van, r);
        }
        return r;
    }
    bool flush(int h) override { return ++flushes, echt().flush(h); }
    bool flushMap(const QString& m) override { return ++flushes, echt().flushMap(m); }
    bool flushVolume(const QString& m) override { return ++flushes, echt().flushVolume(m); }

private:
    int64_t telGelezen(int h, int64_t r)
    {
        if (r > 0) {
            gelezen += uint64_t(r);
            auto naam = m_namen.constFind(h);
            if (naam == m_namen.cend()) {
                // Opened before the count began: the name the system gives the handle.
                const QString pad = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/") + QString::number(h));
                // Storing the name limits the link look-up to once per handle. An unresolved link
                // gives an empty name, under which the bytes are then counted.
                naam = m_namen.insert(h, pad.mid(pad.lastIndexOf(u'/') + 1));
            }
            gelezenUit[*naam] += uint64_t(r);
        }
        return r;
    }

    int neem(const QString& pad, int h)
    {
        // Failed opens count as well.
        ++openen;
        if (h >= 0)
            m_namen.insert(h, pad.mid(pad.lastIndexOf(u'/') + 1));
        // Matches anywhere in the path, so names with something after .kstf count too. The system
        // reuses handle numbers after a close, hence the removal: an old mark would book another
        // file's writes as tree writes.
        if (h >= 0 && pad.contains(QStringLiteral(".kstf")))
            m_boomhandles.insert(h);
        else
            m_boomhandles.remove(h);
        return h;
    }

    ClsBestandsdiensten* m_vorige = nullptr;
    QSet<int> m_boomhandles;
    QHash<int, QString> m_namen;
};

} // namespace
