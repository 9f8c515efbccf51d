#pragma once
// File services for tests: every call goes to the real services, except the N-th call of a
// chosen operation, which fails with a chosen error. So a test can make a write, a flush or
// a rename fail at exactly the step it wants and check what is left on disk.
//
//     FoutBestandsdiensten fouten;
//     TijdelijkeBestandsdiensten actief(fouten);        // Bestandsdiensten() is now `fouten`
//     fouten.faalBij(FoutBestandsdiensten::Stap::Flush, 1);
//     EXPECT_FALSE(Bestandsdiensten().schrijfVeilig(pad, inhoud));

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsDiensten.h"
#include "platform/PosixBestandsdiensten.h"

#include <array>
#include <cerrno>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

class FoutBestandsdiensten final : public ClsBestandsdiensten {
public:
    enum class Stap {
        Attributen, ZetAttributen, Bestaat, IsMap, VerwijderBestand, KopieerBestand, Hernoem,
        HernoemOver, MaakLeegBestand, MaakMap, VerwijderLegeMap, Grootte, VrijeRuimte, ZoekInMap,
        VolledigPad, HuidigeMap, Open, Lees, Schrijf, ZoekPositie, Flush, Sluit, Vergrendel,
        Ontgrendel, FlushMap, IsSymbolischeLink, Gewijzigd, Identiteit, IsSchrijfbaar, EchtPad,
        FlushVolume, IsLeesbaar, IsUitvoerbaar, MaakUniekeMap, MaakPriveMap, Volumes,
        BestandssysteemType, LijstMap, LeesBij, MaakHardeLink,
        Aantal_
    };

    // Wraps real services of its own, or the ones given.
    explicit FoutBestandsdiensten(ClsBestandsdiensten* echt = nullptr) : m_echt(echt ? *echt : m_eigen) {}

    // Makes the n-th call (1-based, counted from now) of stap fail with fout; with blijvend,
    // that call and every later one fail. A failing schrijf first writes half of its bytes,
    // as a full disk does; a failing sluit still closes the handle, so nothing leaks.
    void faalBij(Stap stap, int n, int fout = EIO, bool blijvend = false)
    {
        std::lock_guard slot(m_mutex);
        Regel& r = m_regels[index(stap)];
        r.faalBij = r.aantal + n;
        r.fout = fout;
        r.blijvend = blijvend;
    }
    // Clears every planned failure; the counts stay.
    void herstel()
    {
        std::lock_guard slot(m_mutex);
        for (Regel& r : m_regels)
            r.faalBij = 0;
    }
    // Only opens for writing count (and fail) as Stap::Open: the reads around a save (a
    // table's check of a side file) have a way around a failure of their own.
    void telAlleenSchrijvendOpenen(bool aan = true)
    {
        std::lock_guard slot(m_mutex);
        m_alleenSchrijvend = aan;
    }
    int aantalAanroepen(Stap stap) const
    {
        std::lock_guard slot(m_mutex);
        return m_regels[index(stap)].aantal;
    }

    std::optional<uint32_t> attributen(const QString& pad) override
    {
        if (faalt(Stap::Attributen))
            return std::nullopt;
        return m_echt.attributen(pad);
    }
    bool zetAttributen(const QString& pad, uint32_t a) override { return !faalt(Stap::ZetAttributen) && m_echt.zetAttributen(pad, a); }
    bool bestaat(const QString& pad) override { return !faalt(Stap::Bestaat) && m_echt.bestaat(pad); }
    bool isMap(const QString& pad) override { return !faalt(Stap::IsMap) && m_echt.isMap(pad); }
    bool isSymbolischeLink(const QString& pad) override
    {
        return !faalt(Stap::IsSymbolischeLink) && m_echt.isSymbolischeLink(pad);
    }
    bool isSchrijfbaar(const QString& pad) override { return !faalt(Stap::IsSchrijfbaar) && m_echt.isSchrijfbaar(pad); }
    bool isLeesbaar(const QString& pad) override { return !faalt(Stap::IsLeesbaar) && m_echt.isLeesbaar(pad); }
    bool isUitvoerbaar(const QString& pad) override { return !faalt(Stap::IsUitvoerbaar) && m_echt.isUitvoerbaar(pad); }
    std::optional<ClsBestandsidentiteit> identiteit(const QString& pad, Linkregel links = Linkregel::Volgen) override
    {
        if (faalt(Stap::Identiteit))
            return std::nullopt;
        return m_echt.identiteit(pad, links);
    }
    std::optional<QDateTime> gewijzigd(const QString& pad) override
    {
        if (faalt(Stap::Gewijzigd))
            return std::nullopt;
        return m_echt.gewijzigd(pad);
    }
    bool verwijderBestand(const QString& pad) override { return !faalt(Stap::VerwijderBestand) && m_echt.verwijderBestand(pad); }
    bool kopieerBestand(const QString& van, const QString& naar, bool faalAlsBestaat) override
    {
        return !faalt(Stap::KopieerBestand) && m_echt.kopieerBestand(van, naar, faalAlsBestaat);
    }
    bool hernoem(const QString& van, const QString& naar) override { return !faalt(Stap::Hernoem) && m_echt.hernoem(van, naar); }
    bool hernoemOver(const QString& van, const QString& naar) override { return !faalt(Stap::HernoemOver) && m_echt.hernoemOver(van, naar); }
    bool maakLeegBestand(const QString& pad) override { return !faalt(Stap::MaakLeegBestand) && m_echt.maakLeegBestand(pad); }
    bool maakHardeLink(const QString& b, const QString& n) override { return !faalt(Stap::MaakHardeLink) && m_echt.maakHardeLink(b, n); }
    bool maakMap(const QString& pad) override { return !faalt(Stap::MaakMap) && m_echt.maakMap(pad); }
    bool verwijderLegeMap(const QString& pad) override { return !faalt(Stap::VerwijderLegeMap) && m_echt.verwijderLegeMap(pad); }
    QString maakUniekeMap(const QString& voorvoegsel) override
    {
        if (faalt(Stap::MaakUniekeMap))
            return {};
        return m_echt.maakUniekeMap(voorvoegsel);
    }
    bool maakPriveMap(const QString& pad) override { return !faalt(Stap::MaakPriveMap) && m_echt.maakPriveMap(pad); }
    QList<ClsVolume> volumes() override
    {
        if (faalt(Stap::Volumes))
            return {};
        return m_echt.volumes();
    }
    QString bestandssysteemType(const QString& pad) override
    {
        if (faalt(Stap::BestandssysteemType))
            return {};
        return m_echt.bestandssysteemType(pad);
    }
    std::optional<uint64_t> grootte(const QString& pad) override
    {
        if (faalt(Stap::Grootte))
            return std::nullopt;
        return m_echt.grootte(pad);
    }
    std::optional<uint64_t> vrijeRuimte(const QString& pad) override
    {
        if (faalt(Stap::VrijeRuimte))
            return std::nullopt;
        {
            std::lock_guard slot(m_mutex);
            if (m_vrijeRuimte)
                return *m_vrijeRuimte;
        }
        return m_echt.vrijeRuimte(pad);
    }
    // Every volume reports this much free space (nullopt: the real figure again).
    void zetVrijeRuimte(std::optional<uint64_t> ruimte)
    {
        std::lock_guard slot(m_mutex);
        m_vrijeRuimte = ruimte;
    }
    QList<ClsMapItem> zoekInMap(const QString& map, const QString& patroon,
                                Mapvelden velden = Mapvelden::MetAttributen) override
    {
        if (faalt(Stap::ZoekInMap))
            return {};
        return m_echt.zoekInMap(map, patroon, velden);
    }
    QList<ClsMapItem> lijstMap(const QString& map) override
    {
        if (faalt(Stap::LijstMap))
            return {};
        return m_echt.lijstMap(map);
    }
    QString echtPad(const QString& pad) override
    {
        if (faalt(Stap::EchtPad))
            return {};
        return m_echt.echtPad(pad);
    }
    QString volledigPad(const QString& pad) override
    {
        if (faalt(Stap::VolledigPad))
            return {};
        return m_echt.volledigPad(pad);
    }
    QString huidigeMap() override
    {
        if (faalt(Stap::HuidigeMap))
            return {};
        return m_echt.huidigeMap();
    }

    int open(const QString& pad, Openmodus modus, Linkregel links = Linkregel::Volgen) override
    {
        const bool lezen = modus == Openmodus::LezenDeelLezen || modus == Openmodus::LezenNietDelen;
        bool tellen = true;
        {
            std::lock_guard slot(m_mutex);
            tellen = !(m_alleenSchrijvend && lezen);
        }
        const int handle = tellen && faalt(Stap::Open) ? -1 : m_echt.open(pad, modus, links);
        if (m_naOpenen)
            m_naOpenen(pad, handle);
        return handle;
    }
    // Called after every open with its path and result, on the thread that opened: lets a
    // test hold a worker at a chosen point. Set before the services are shared.
    void zetNaOpenen(std::function<void(const QString& pad, int handle)> na) { m_naOpenen = std::move(na); }
    int64_t lees(int handle, void* buffer, int64_t aantal) override { return faalt(Stap::Lees) ? -1 : m_echt.lees(handle, buffer, aantal); }
    int64_t leesBij(int handle, uint64_t positie, void* buffer, int64_t aantal) override
    {
        return faalt(Stap::LeesBij) ? -1 : m_echt.leesBij(handle, positie, buffer, aantal);
    }
    int64_t schrijf(int handle, const void* data, int64_t aantal) override
    {
        if (faalt(Stap::Schrijf)) {
            const int fout = laatsteFout();
            m_echt.schrijf(handle, data, aantal / 2);
            zetLaatsteFout(fout);
            return -1;
        }
        return m_echt.schrijf(handle, data, aantal);
    }
    bool zoekPositie(int handle, int64_t positie) override { return !faalt(Stap::ZoekPositie) && m_echt.zoekPositie(handle, positie); }
    bool zetLengte(int handle, uint64_t lengte) override { return m_echt.zetLengte(handle, lengte); }
    bool flush(int handle) override { return !faalt(Stap::Flush) && m_echt.flush(handle); }
    // Passed on, and noted: the stretches handed to the disk, in order.
    void startWegschrijven(int handle, uint64_t positie, uint64_t aantal) override
    {
        {
            std::lock_guard slot(m_mutex);
            m_weggeschreven.emplace_back(positie, aantal);
        }
        m_echt.startWegschrijven(handle, positie, aantal);
    }
    std::vector<std::pair<uint64_t, uint64_t>> weggeschreven() const
    {
        std::lock_guard slot(m_mutex);
        return m_weggeschreven;
    }
    bool sluit(int handle) override
    {
        if (faalt(Stap::Sluit)) {
            const int fout = laatsteFout();
            m_echt.sluit(handle);
            zetLaatsteFout(fout);
            return false;
        }
        return m_echt.sluit(handle);
    }
    bool vergrendel(int handle) override { return !faalt(Stap::Vergrendel) && m_echt.vergrendel(handle); }
    bool ontgrendel(int handle) override { return !faalt(Stap::Ontgrendel) && m_echt.ontgrendel(handle); }
    bool flushMap(const QString& map) override { return !faalt(Stap::FlushMap) && m_echt.flushMap(map); }
    bool flushVolume(const QString& map) override { return !faalt(Stap::FlushVolume) && m_echt.flushVolume(map); }

    int laatsteFout() const override { return m_echt.laatsteFout(); }
    void zetLaatsteFout(int fout) override { m_echt.zetLaatsteFout(fout); }
    QString foutTekst(int fout) const override { return m_echt.foutTekst(fout); }

private:
    std::optional<uint64_t> m_vrijeRuimte;
    std::vector<std::pair<uint64_t, uint64_t>> m_weggeschreven;
    struct Regel {
        int aantal = 0;
        int faalBij = 0;     // 0: no failure planned
        int fout = EIO;
        bool blijvend = false;
    };

    static constexpr size_t index(Stap stap) { return static_cast<size_t>(stap); }

    bool faalt(Stap stap)
    {
        int fout = 0;
        {
            std::lock_guard slot(m_mutex);
            Regel& r = m_regels[index(stap)];
            ++r.aantal;
            if (r.faalBij == 0 || r.aantal < r.faalBij || (r.aantal > r.faalBij && !r.blijvend))
                return false;
            fout = r.fout;
        }
        m_echt.zetLaatsteFout(fout);
        return true;
    }

    PosixBestandsdiensten m_eigen;
    ClsBestandsdiensten& m_echt;
    mutable std::mutex m_mutex;
    bool m_alleenSchrijvend = false;
    std::function<void(const QString& pad, int handle)> m_naOpenen;
    std::array<Regel, static_cast<size_t>(Stap::Aantal_)> m_regels{};
};

// Installs file services for the lifetime of a scope and puts the previous ones back.
class TijdelijkeBestandsdiensten {
public:
    explicit TijdelijkeBestandsdiensten(ClsBestandsdiensten& diensten)
        : m_vorige(vervangDienst(&ClsDiensten::bestandsdiensten, &diensten))
    {
    }
    ~TijdelijkeBestandsdiensten() { vervangDienst(&ClsDiensten::bestandsdiensten, m_vorige); }
    TijdelijkeBestandsdiensten(const TijdelijkeBestandsdiensten&) = delete;
    TijdelijkeBestandsdiensten& operator=(const TijdelijkeBestandsdiensten&) = delete;

private:
    ClsBestandsdiensten* m_vorige;
};
