#pragma once
// The real file services, counting what a job asks of them: bytes written (and of those,
// into a tree file), flushes, opens and look-ups. Installed for its lifetime.

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsDiensten.h"

#include <QSet>
#include <QString>

#include <cstdint>

namespace {

class Telbestandsdiensten final : public ClsBestandsdiensten {
public:
    Telbestandsdiensten() : m_echt(Bestandsdiensten())
    {
        m_vorige = vervangDienst(&ClsDiensten::bestandsdiensten, static_cast<ClsBestandsdiensten*>(this));
    }
    ~Telbestandsdiensten() override { vervangDienst(&ClsDiensten::bestandsdiensten, m_vorige); }

    uint64_t geschreven = 0;
    uint64_t naarBoom = 0;   // into the tree file, its journal and its temporary file
    int flushes = 0;
    int openen = 0;
    int opzoeken = 0;

    std::optional<uint32_t> attributen(const QString& p) override { return ++opzoeken, m_echt.attributen(p); }
    bool zetAttributen(const QString& p, uint32_t a) override { return m_echt.zetAttributen(p, a); }
    bool bestaat(const QString& p) override { return ++opzoeken, m_echt.bestaat(p); }
    bool isMap(const QString& p) override { return ++opzoeken, m_echt.isMap(p); }
    bool isSymbolischeLink(const QString& p) override { return ++opzoeken, m_echt.isSymbolischeLink(p); }
    std::optional<QDateTime> gewijzigd(const QString& p) override { return ++opzoeken, m_echt.gewijzigd(p); }
    std::optional<ClsBestandsidentiteit> identiteit(const QString& p, Linkregel l) override
    {
        return ++opzoeken, m_echt.identiteit(p, l);
    }
    bool isSchrijfbaar(const QString& p) override { return ++opzoeken, m_echt.isSchrijfbaar(p); }
    bool isLeesbaar(const QString& p) override { return ++opzoeken, m_echt.isLeesbaar(p); }
    bool isUitvoerbaar(const QString& p) override { return ++opzoeken, m_echt.isUitvoerbaar(p); }
    QString echtPad(const QString& p) override { return m_echt.echtPad(p); }
    bool verwijderBestand(const QString& p) override { return m_echt.verwijderBestand(p); }
    bool kopieerBestand(const QString& v, const QString& n, bool f) override { return m_echt.kopieerBestand(v, n, f); }
    bool hernoem(const QString& v, const QString& n) override { return m_echt.hernoem(v, n); }
    bool hernoemOver(const QString& v, const QString& n) override { return m_echt.hernoemOver(v, n); }
    bool maakLeegBestand(const QString& p) override { return m_echt.maakLeegBestand(p); }
    bool maakMap(const QString& p) override { return m_echt.maakMap(p); }
    bool verwijderLegeMap(const QString& p) override { return m_echt.verwijderLegeMap(p); }
    QString maakUniekeMap(const QString& v) override { return m_echt.maakUniekeMap(v); }
    bool maakPriveMap(const QString& p) override { return m_echt.maakPriveMap(p); }
    QList<ClsVolume> volumes() override { return m_echt.volumes(); }
    QString bestandssysteemType(const QString& p) override { return m_echt.bestandssysteemType(p); }
    std::optional<uint64_t> grootte(const QString& p) override { return ++opzoeken, m_echt.grootte(p); }
    std::optional<uint64_t> vrijeRuimte(const QString& p) override { return m_echt.vrijeRuimte(p); }
    QList<ClsMapItem> zoekInMap(const QString& m, const QString& p) override { return ++opzoeken, m_echt.zoekInMap(m, p); }
    QList<ClsMapItem> lijstMap(const QString& m) override { return ++opzoeken, m_echt.lijstMap(m); }
    QString volledigPad(const QString& p) override { return m_echt.volledigPad(p); }
    QString huidigeMap() override { return m_echt.huidigeMap(); }
    int open(const QString& p, Openmodus m, Linkregel l) override
    {
        ++openen;
        const int h = m_echt.open(p, m, l);
        if (h >= 0 && p.contains(QStringLiteral(".kstf")))
            m_boomhandles.insert(h);
        else
            m_boomhandles.remove(h);
        return h;
    }
    int64_t lees(int h, void* b, int64_t n) override { return m_echt.lees(h, b, n); }
    int64_t leesBij(int h, uint64_t p, void* b, int64_t n) override { return m_echt.leesBij(h, p, b, n); }
    int64_t schrijf(int h, const void* d, int64_t n) override
    {
        const int64_t r = m_echt.schrijf(h, d, n);
        if (r > 0) {
            geschreven += uint64_t(r);
            if (m_boomhandles.contains(h))
                naarBoom += uint64_t(r);
        }
        return r;
    }
    int64_t kopieer(int van, int naar, int64_t n) override
    {
        const int64_t r = m_echt.kopieer(van, naar, n);
        if (r > 0)
            geschreven += uint64_t(r);
        return r;
    }
    bool zoekPositie(int h, int64_t p) override { return m_echt.zoekPositie(h, p); }
    bool zetLengte(int h, uint64_t n) override { return m_echt.zetLengte(h, n); }
    bool flush(int h) override { return ++flushes, m_echt.flush(h); }
    bool sluit(int h) override { return m_echt.sluit(h); }
    bool vergrendel(int h) override { return m_echt.vergrendel(h); }
    bool ontgrendel(int h) override { return m_echt.ontgrendel(h); }
    bool flushMap(const QString& m) override { return ++flushes, m_echt.flushMap(m); }
    bool flushVolume(const QString& m) override { return ++flushes, m_echt.flushVolume(m); }
    int laatsteFout() const override { return m_echt.laatsteFout(); }
    void zetLaatsteFout(int f) override { m_echt.zetLaatsteFout(f); }
    QString foutTekst(int f) const override { return m_echt.foutTekst(f); }

private:
    ClsBestandsdiensten& m_echt;
    ClsBestandsdiensten* m_vorige = nullptr;
    QSet<int> m_boomhandles;
};

} // namespace
