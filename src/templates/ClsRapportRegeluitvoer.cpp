#include "templates/ClsRapportRegeluitvoer.h"

#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonSetContainer.h"
#include "templates/ClsSjabloonSetDialoogitems.h"
#include "templates/NsSjabloonPaden.h"
#include "settings/Nsinstellingen.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

// The files of a run on their way to the writer threads. What waits is bounded, so a run
// that makes pages faster than the disk takes them waits instead of holding them all.
struct ClsRapportRegeluitvoer::Schrijfrij {
    struct Bestand {
        QString pad;
        QString tekst;
        int32_t modus = 0;
        QString toegestaan;
        uint64_t volgnummer = 0;
    };
    struct Geopend {
        uint64_t volgnummer = 0;
        QString pad;
        QString tekst;
        std::unique_ptr<ClsSjabloonBestand> bestand;
    };
    static constexpr qsizetype MaximumWachtend = 256;
    static constexpr int64_t MaximumWachtendeTekens = int64_t(16) << 20;
    static constexpr uint64_t GeenFout = std::numeric_limits<uint64_t>::max();
    static constexpr uint64_t Niemand = std::numeric_limits<uint64_t>::max();

    std::mutex slot;
    std::condition_variable veranderd;
    std::deque<Bestand> wachtend;
    int64_t wachtendeTekens = 0;
    uint64_t volgende = 0;
    // The file being opened (or written whole) and the one being written: their numbers,
    // Niemand when none; the name of the one being written.
    uint64_t opent = Niemand;
    uint64_t schrijft = Niemand;
    QString schrijftPad;
    // Opened, waiting to be written.
    std::deque<Geopend> geopend;
    bool stoppen = false;
    // The earliest failed file and its message.
    uint64_t foutVolgnummer = GeenFout;
    QString eersteFout;
    // Threads waiting on veranderd: a change wakes someone only when someone waits, so a
    // page handed to a busy writer costs no system call.
    int wachtenden = 0;
    template <typename Voorwaarde>
    void wacht(std::unique_lock<std::mutex>& slot, Voorwaarde voorwaarde)
    {
        ++wachtenden;
        veranderd.wait(slot, voorwaarde);
        --wachtenden;
    }
    void meld()
    {
        if (wachtenden > 0)
            veranderd.notify_all();
    }
    // The writer waits on a wake-up of its own: only an opened file (or the end) concerns it.
    std::condition_variable schrijverWekker;
    bool schrijverWacht = false;
    void wekSchrijver()
    {
        if (schrijverWacht && (!geopend.empty() || stoppen))
            schrijverWekker.notify_one();
    }
    bool schrijftNaam(const QString& pad) const
    {
        return (schrijft != Niemand && schrijftPad == pad)
            || std::any_of(geopend.begin(), geopend.end(), [&](const Geopend& g) { return g.pad == pad; });
    }
    bool niemandSchrijft() const { return schrijft == Niemand && geopend.empty(); }
    // Whether a file before this one is still on its way.
    bool eerderOnderweg(uint64_t volgnummer) const
    {
        return opent < volgnummer || schrijft < volgnummer
            || (!geopend.empty() && geopend.front().volgnummer < volgnummer);
    }
    void noteer(uint64_t volgnummer, const QString& fout)
    {
        if (!fout.isEmpty() && volgnummer < foutVolgnummer) {
            foutVolgnummer = volgnummer;
            eersteFout = fout;
        }
    }
    std::thread opener;
    std::thread schrijver;
};

ClsRapportRegeluitvoer::ClsRapportRegeluitvoer() = default;

ClsRapportRegeluitvoer::~ClsRapportRegeluitvoer()
{
    if (!m_rij)
        return;
    {
        // What is not opened yet is dropped; what is opened is written whole.
        const std::lock_guard slot(m_rij->slot);
        m_rij->stoppen = true;
        m_rij->wachtend.clear();
    }
    m_rij->veranderd.notify_all();
    m_rij->schrijverWekker.notify_all();
    m_rij->opener.join();
    m_rij->schrijver.join();
}

void ClsRapportRegeluitvoer::SchrijfBestandenErnaast()
{
    if (m_rij)
        return;
    m_rij = std::make_unique<Schrijfrij>();
    m_rij->opener = std::thread([this] { open(*m_rij); });
    m_rij->schrijver = std::thread([this] { schrijfGeopend(*m_rij); });
}

void ClsRapportRegeluitvoer::open(Schrijfrij& rij)
{
    std::unique_lock slot(rij.slot);
    for (;;) {
        bool alleen = false;
        rij.wacht(slot, [&] {
            if (rij.stoppen)
                return true;
            if (rij.wachtend.empty())
                return false;
            const Schrijfrij::Bestand& voorste = rij.wachtend.front();
            if (voorste.volgnummer > rij.foutVolgnummer)
                return true;
            // Beneath a folder's handle the kernel keeps every open inside the folder by
            // itself; by name each open is checked around itself, and a file is written
            // whole before the next is opened.
            alleen = voorste.modus == ClsSjabloonBestand::Toevoegen || voorste.toegestaan.isEmpty()
                || !m_padcontrole.HeeftMaphandvat(NsSjabloonPaden::Absoluut(voorste.toegestaan));
            if (alleen)
                return rij.niemandSchrijft();
            return rij.geopend.size() < Vooruit && !rij.schrijftNaam(voorste.pad);
        });
        if (rij.stoppen)
            return;
        Schrijfrij::Bestand bestand = std::move(rij.wachtend.front());
        rij.wachtend.pop_front();
        rij.wachtendeTekens -= bestand.tekst.size();
        // After a failure nothing behind it is opened; the run ends with the first one.
        if (bestand.volgnummer > rij.foutVolgnummer) {
            rij.meld();
            continue;
        }
        rij.opent = bestand.volgnummer;
        rij.meld();
        slot.unlock();
        std::unique_ptr<ClsSjabloonBestand> geopend;
        const QString fout = alleen ? schrijfNu(bestand.pad, bestand.tekst, bestand.modus, bestand.toegestaan)
                                    : openNu(bestand.pad, bestand.tekst, bestand.modus, bestand.toegestaan, geopend);
        if (!geopend)
            bestand.tekst = {};
        slot.lock();
        if (geopend && rij.wachtend.empty() && rij.niemandSchrijft()) {
            // Nothing behind it and the writer idle: a hand-over would only add its wait.
            slot.unlock();
            const QString schrijffout = maakAf(*geopend, bestand.pad, bestand.tekst);
            geopend.reset();
            bestand = {};
            slot.lock();
            rij.noteer(rij.opent, schrijffout);
        }
        const uint64_t volgnummer = std::exchange(rij.opent, Schrijfrij::Niemand);
        rij.noteer(volgnummer, fout);
        if (geopend)
            rij.geopend.push_back({volgnummer, std::move(bestand.pad), std::move(bestand.tekst), std::move(geopend)});
        rij.meld();
        rij.wekSchrijver();
    }
}

void ClsRapportRegeluitvoer::schrijfGeopend(Schrijfrij& rij)
{
    std::unique_lock slot(rij.slot);
    for (;;) {
        // Every file opened is written whole, also after a failure or the end of the run.
        rij.schrijverWacht = true;
        rij.schrijverWekker.wait(slot, [&] { return !rij.geopend.empty() || (rij.stoppen && rij.opent == Schrijfrij::Niemand); });
        rij.schrijverWacht = false;
        if (rij.geopend.empty())
            return;
        Schrijfrij::Geopend bestand = std::move(rij.geopend.front());
        rij.geopend.pop_front();
        rij.schrijft = bestand.volgnummer;
        rij.schrijftPad = bestand.pad;
        slot.unlock();
        const QString fout = maakAf(*bestand.bestand, bestand.pad, bestand.tekst);
        const uint64_t volgnummer = bestand.volgnummer;
        bestand = {};
        slot.lock();
        rij.schrijft = Schrijfrij::Niemand;
        rij.noteer(volgnummer, fout);
        rij.meld();
    }
}

QString ClsRapportRegeluitvoer::WachtOpBestanden()
{
    if (!m_rij) {
        m_padcontrole.VergeetBevestigingen();
        return {};
    }
    std::unique_lock slot(m_rij->slot);
    m_rij->wacht(slot, [&] {
        return m_rij->wachtend.empty() && m_rij->opent == Schrijfrij::Niemand && m_rij->niemandSchrijft();
    });
    m_padcontrole.VergeetBevestigingen();
    return m_rij->eersteFout;
}

QString ClsRapportRegeluitvoer::WriteFile(const QString& pad, const QString& tekst, int32_t modus,
                                          const QString& toegestaan)
{
    if (Afbreken())
        return schrijfNu(pad, QString(), modus, toegestaan);
    // The bound of the run's text counts what was handed over, on the run's own thread.
    const int64_t maximum = int64_t{std::max(1, Nsinstellingen::Mystery.ReportRunMegabytes)} << 20;
    if (m_uitvoerTotaal + tekst.size() > maximum) {
        m_uitvoerTotaal += tekst.size();
        return u"De uitvoer van het rapport wordt groter dan "_s + QString::number(maximum >> 20)
            + u" MB tekst; het rapport wordt afgebroken"_s;
    }
    m_uitvoerTotaal += tekst.size();
    if (!m_rij)
        return schrijfNu(pad, tekst, modus, toegestaan);
    Schrijfrij& rij = *m_rij;
    std::unique_lock slot(rij.slot);
    rij.wacht(slot, [&] {
        return rij.foutVolgnummer != Schrijfrij::GeenFout
            || (rij.wachtend.size() < Schrijfrij::MaximumWachtend
                && rij.wachtendeTekens < Schrijfrij::MaximumWachtendeTekens);
    });
    if (rij.foutVolgnummer != Schrijfrij::GeenFout) {
        // A file before the failed one may still fail: the earliest failure is told.
        rij.wacht(slot, [&] { return !rij.eerderOnderweg(rij.foutVolgnummer); });
        return rij.eersteFout;
    }
    rij.wachtend.push_back({pad, tekst, modus, toegestaan, rij.volgende++});
    rij.wachtendeTekens += tekst.size();
    rij.meld();
    return {};
}

QString ClsRapportRegeluitvoer::schrijfNu(const QString& pad, const QString& tekst, int32_t modus,
                                          const QString& toegestaan)
{
    std::unique_ptr<ClsSjabloonBestand> bestand;
    if (QString fout = openNu(pad, tekst, modus, toegestaan, bestand); !fout.isEmpty() || !bestand)
        return fout;
    return maakAf(*bestand, pad, tekst);
}

QString ClsRapportRegeluitvoer::openNu(const QString& pad, const QString& tekst, int32_t modus,
                                       const QString& toegestaan, std::unique_ptr<ClsSjabloonBestand>& bestand)
{
    // Where files are opened beneath the folder's handle (from the run's second file on), an
    // existing one is tested for another holder when it is opened; a new one needs no test.
    const bool bijOpenen = (modus == ClsSjabloonBestand::Overschrijven || modus == ClsSjabloonBestand::AlsNieuwer)
        && !toegestaan.isEmpty() && m_padcontrole.HeeftMaphandvat(NsSjabloonPaden::Absoluut(toegestaan));
    if ((!bijOpenen || tekst.isEmpty()) && IsBestandInGebruik(pad))
        return BestandNietTeOpenenMelding(pad, QString(), toegestaan);
    if (tekst.isEmpty())
        return {};
    try {
        auto nieuw = std::make_unique<ClsSjabloonBestand>(nullptr, pad, modus);
        nieuw->ZetToegestaneMap(toegestaan, &m_padcontrole);
        nieuw->ZetInGebruikTesten(bijOpenen);
        nieuw->Open(false);
        bestand = std::move(nieuw);
    } catch (const std::runtime_error& fout) {
        return QString::fromUtf8(fout.what());
    } catch (const std::bad_alloc&) {
        return u"Onvoldoende geheugen om "_s + pad + u" te schrijven; het rapport wordt afgebroken"_s;
    }
    return {};
}

QString ClsRapportRegeluitvoer::maakAf(ClsSjabloonBestand& bestand, const QString& pad, const QString& tekst)
{
    try {
        bestand.WriteText(tekst);
        bestand.SluitStream();
    } catch (const std::runtime_error& fout) {
        return QString::fromUtf8(fout.what());
    } catch (const std::bad_alloc&) {
        return u"Onvoldoende geheugen om "_s + pad + u" te schrijven; het rapport wordt afgebroken"_s;
    }
    return {};
}

// Inside a test block a template's messages are logged, never shown.
void ClsRapportRegeluitvoer::ShowError(const QString& tekst)
{
    if (Nskestrum::TestblokActief)
        ClsLog::Instantie().Schrijf(u"Rapport: "_s + tekst);
    else
        ::ShowError(tekst);
}

void ClsRapportRegeluitvoer::ShowInformation(const QString& tekst)
{
    if (Nskestrum::TestblokActief)
        ClsLog::Instantie().Schrijf(u"Rapport: "_s + tekst);
    else
        ::ShowInformation(tekst);
}

bool ClsRapportRegeluitvoer::ShowSimpleDialog(ClsSjabloonSetDialoogitems& dialoog)
{
    dialoog.getoond = true;
    return true;
}

bool ClsRapportRegeluitvoer::ShowComposedDialog(const QString& naam, ClsSjabloonSetContainer& tabbladen,
                                                ClsSjabloonSetContainer&)
{
    ClsSjabloonSetIdentifier item;
    if (tabbladen.Lees(naam, item) == ClsSjabloonSetContainer::Gelezen)
        if (auto* tabs = dynamic_cast<ClsSjabloonSetDialoogTabbladen*>(item.setObject))
            tabs->getoond = true;
    return true;
}
