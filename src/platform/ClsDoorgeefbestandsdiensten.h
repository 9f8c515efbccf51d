/*
 * Puts one file service behind the same interface again and hands each overridden call straight to
 * it, arguments and result unchanged. The object keeps a reference to that service and no state of
 * its own, so handles and the last error stay those of the wrapped service. A derived class steps
 * in by overriding a call and reaches the wrapped service through echt(). Calls go one way: what
 * the wrapped service calls on itself does not come back through an override made here or in a
 * derived class.
 */
#pragma once
// File services that pass every call on to other ones: a service that watches or changes a
// few calls (counts them, refuses one file, acts between a check and an open) derives from
// this and overrides those alone. The calls that a service may leave out (openMap,
// openOnder, zetLengte, flushVolume, startWegschrijven and its background form) are passed on as well; one that
// should look like a service without such a call overrides it with the base's own.

#include "platform/ClsBestandsdiensten.h"

// Each member is marked override, so a changed signature in the base stops the build here instead
// of leaving a call that is no longer passed on. A call of the base without a line here runs the
// base's own code on this object.
class ClsDoorgeefbestandsdiensten : public ClsBestandsdiensten {
public:
    explicit ClsDoorgeefbestandsdiensten(ClsBestandsdiensten& echt) : m_echt(echt) {}

    std::optional<uint32_t> attributen(const QString& p) override { return m_echt.attributen(p); }
    bool zetAttributen(const QString& p, uint32_t a) override { return m_echt.zetAttributen(p, a); }
    bool bestaat(const QString& p) override { return m_echt.bestaat(p); }
    bool isMap(const QString& p) override { return m_echt.isMap(p); }
    bool isSymbolischeLink(const QString& p) override { return m_echt.isSymbolischeLink(p); }
    std::optional<QDateTime> gewijzigd(const QString& p) override { return m_echt.gewijzigd(p); }
    // A default argument is taken from the class the caller names, not from the object behind it,
    // so the defaults here, in zoekInMap and in open must be kept equal to the base's.
    std::optional<ClsBestandsidentiteit> identiteit(const QString& p, Linkregel l = Linkregel::Volgen) override
    {
        return m_echt.identiteit(p, l);
    }
    bool isSchrijfbaar(const QString& p) override { return m_echt.isSchrijfbaar(p); }
    bool isLeesbaar(const QString& p) override { return m_echt.isLeesbaar(p); }
    bool isUitvoerbaar(const QString& p) override { return m_echt.isUitvoerbaar(p); }
    bool verwijderBestand(const QString& p) override { return m_echt.verwijderBestand(p); }
    bool kopieerBestand(const QString& v, const QString& n, bool f) override { return m_echt.kopieerBestand(v, n, f); }
    bool hernoem(const QString& v, const QString& n) override { return m_echt.hernoem(v, n); }
    bool hernoemOver(const QString& v, const QString& n) override { return m_echt.hernoemOver(v, n); }
    bool maakLeegBestand(const QString& p) override { return m_echt.maakLeegBestand(p); }
    bool maakHardeLink(const QString& b, const QString& n) override { return m_echt.maakHardeLink(b, n); }
    bool maakMap(const QString& p) override { return m_echt.maakMap(p); }
    bool verwijderLegeMap(const QString& p) override { return m_echt.verwijderLegeMap(p); }
    QString maakUniekeMap(const QString& v) override { return m_echt.maakUniekeMap(v); }
    bool maakPriveMap(const QString& p) override { return m_echt.maakPriveMap(p); }
    QList<ClsVolume> volumes() override { return m_echt.volumes(); }
    QString bestandssysteemType(const QString& p) override { return m_echt.bestandssysteemType(p); }
    std::optional<uint64_t> grootte(const QString& p) override { return m_echt.grootte(p); }
    std::optional<uint64_t> vrijeRuimte(const QString& p) override { return m_echt.vrijeRuimte(p); }
    QList<ClsMapItem> zoekInMap(const QString& m, const QString& p, Mapvelden v = Mapvelden::MetAttributen) override
    {
        return m_echt.zoekInMap(m, p, v);
    }
    QList<ClsMapItem> lijstMap(const QString& m) override { return m_echt.lijstMap(m); }
    QString volledigPad(const QString& p) override { return m_echt.volledigPad(p); }
    QString echtPad(const QString& p) override { return m_echt.echtPad(p); }
    QString huidigeMap() override { return m_echt.huidigeMap(); }
    // The handle comes back as the wrapped service gave it, so it can be used on this object and
    // on the wrapped service alike.
    int open(const QString& p, Openmodus m, Linkregel l = Linkregel::Volgen) override { return m_echt.open(p, m, l); }
    int openMap(const QString& p) override { return m_echt.openMap(p); }
    int openOnder(int map, const QString& naam, Openmodus m) override { return m_echt.openOnder(map, naam, m); }
    int64_t lees(int h, void* b, int64_t n) override { return m_echt.lees(h, b, n); }
    int64_t schrijf(int h, const void* d, int64_t n) override { return m_echt.schrijf(h, d, n); }
    int64_t leesBij(int h, uint64_t p, void* b, int64_t n) override { return m_echt.leesBij(h, p, b, n); }
    int64_t kopieer(int van, int naar, int64_t n) override { return m_echt.kopieer(van, naar, n); }
    bool zoekPositie(int h, int64_t p) override { return m_echt.zoekPositie(h, p); }
    bool zetLengte(int h, uint64_t n) override { return m_echt.zetLengte(h, n); }
    bool flush(int h) override { return m_echt.flush(h); }
    void startWegschrijven(int h, uint64_t p, uint64_t n) override { m_echt.startWegschrijven(h, p, n); }
    // The list is taken by value and moved on, so passing it through adds no copy of the paths.
    ClsAchtergrondwegschrijving startWegschrijvenOpAchtergrond(QStringList p) override
    {
        return m_echt.startWegschrijvenOpAchtergrond(std::move(p));
    }
    bool sluit(int h) override { return m_echt.sluit(h); }
    bool vergrendel(int h) override { return m_echt.vergrendel(h); }
    bool ontgrendel(int h) override { return m_echt.ontgrendel(h); }
    int neemSlot(const QString& p) override { return m_echt.neemSlot(p); }
    std::optional<bool> slotGenomen(const QString& p) override { return m_echt.slotGenomen(p); }
    bool flushMap(const QString& m) override { return m_echt.flushMap(m); }
    bool flushVolume(const QString& m) override { return m_echt.flushVolume(m); }
    int laatsteFout() const override { return m_echt.laatsteFout(); }
    // The error state is the wrapped service's. An override that refuses a call by itself has to
    // set the error here, or laatsteFout goes on to tell of an earlier call.
    void zetLaatsteFout(int f) override { m_echt.zetLaatsteFout(f); }
    QString foutTekst(int f) const override { return m_echt.foutTekst(f); }

protected:
    // Gives a service that can be changed even from a const member: the const covers the
    // reference, not what it refers to.
    ClsBestandsdiensten& echt() const { return m_echt; }

private:
    // Not owned: the wrapped service must outlive this object. Being a reference it is never null
    // and cannot be pointed at another service later.
    ClsBestandsdiensten& m_echt;
};
