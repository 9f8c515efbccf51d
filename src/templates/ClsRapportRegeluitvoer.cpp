/*
 * Takes the files a report run produces and writes them, at once on the calling thread or through
 * a bounded queue that one writer thread empties in order. Texts and temporary streams pass the
 * same steps: stop flag, size bound, register, and then the write or the queue. The size total and
 * the register are used on the caller's side; the queue and the first failure are shared under the
 * queue's lock. A failure of a queued file therefore surfaces at a later write or in
 * WachtOpBestanden. The message and dialog functions are defaults that a derived class can
 * replace.
 */
#include "templates/ClsRapportRegeluitvoer.h"

#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonSetContainer.h"
#include "templates/ClsSjabloonSetDialoogitems.h"
#include "templates/ClsSjabloonUitvoerstroom.h"
#include "templates/ClsUitvoerregister.h"
#include "templates/NsSjabloonPaden.h"
#include "settings/Nsinstellingen.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>

using namespace Qt::StringLiterals;

// The files of a run on their way to the writer thread. What waits is bounded, so a run
// that makes pages faster than the disk takes them waits instead of holding them all.
struct ClsRapportRegeluitvoer::Schrijfrij {
    // One queued output. Either tekst holds the content or stroom does; a set stroom decides which
    // way the writer takes.
    struct Bestand {
        QString pad;
        QString tekst;
        int32_t modus = 0;
        QString toegestaan;
        // An output on its way in a temporary file, in place of the text.
        std::unique_ptr<ClsSjabloonUitvoerstroom> stroom;
    };
    static constexpr qsizetype MaximumWachtend = 256;
    // 16,777,216 characters, about 32 MB as UTF-16. The bound is tested before a text is added, so
    // a single text may carry the total past it; a text larger than the bound still gets through.
    static constexpr int64_t MaximumWachtendeTekens = int64_t(16) << 20;

    std::mutex slot;
    std::condition_variable veranderd;
    std::deque<Bestand> wachtend;
    int64_t wachtendeTekens = 0;
    // True from the moment the writer takes a file out of the queue until it is done with it. An
    // empty queue alone does not mean that everything is written.
    bool bezig = false;
    bool stoppen = false;
    // Threads waiting on veranderd: a change wakes someone only when someone waits, so a
    // page handed to a busy writer costs no system call.
    int wachtenden = 0;
    // Call it with the lock held: wachtenden is a plain counter that this lock guards. The
    // condition is tested before the first sleep, so a change made earlier is not missed.
    template <typename Voorwaarde>
    void wacht(std::unique_lock<std::mutex>& slot, Voorwaarde voorwaarde)
    {
        ++wachtenden;
        veranderd.wait(slot, voorwaarde);
        --wachtenden;
    }
    // Call it after changing the state and before releasing the lock, otherwise the count of
    // waiting threads may be stale and a waiter may sleep on.
    void meld()
    {
        if (wachtenden > 0)
            veranderd.notify_all();
    }
    QString eersteFout;
    std::thread draad;
};

ClsRapportRegeluitvoer::ClsRapportRegeluitvoer() = default;

// Joins the writer before any member is destroyed, because that thread uses m_padcontrole and the
// queue. The derived part is already gone here, so what the writer calls on this object must stay
// non-virtual.
ClsRapportRegeluitvoer::~ClsRapportRegeluitvoer()
{
    if (!m_rij)
        return;
    {
        const std::lock_guard slot(m_rij->slot);
        m_rij->stoppen = true;
        m_rij->wachtend.clear();
    }
    // Notifies without looking at wachtenden, which may be read only under the lock that has just
    // been released.
    m_rij->veranderd.notify_all();
    m_rij->draad.join();
}

void ClsRapportRegeluitvoer::HoudUitvoerBij(const QString& sjabloonpad, const QString& registermap,
                                            const QString& zonderRegister)
{
    m_register = std::make_unique<ClsUitvoerregister>(sjabloonpad, registermap, zonderRegister);
}

// A second call changes nothing, so there is one writer at most and the order of the files holds.
void ClsRapportRegeluitvoer::SchrijfBestandenErnaast()
{
    if (m_rij)
        return;
    m_rij = std::make_unique<Schrijfrij>();
    Schrijfrij& rij = *m_rij;
    rij.draad = std::thread([this, &rij] {
        std::unique_lock slot(rij.slot);
        for (;;) {
            rij.wacht(slot, [&] { return rij.stoppen || !rij.wachtend.empty(); });
            if (rij.stoppen)
                return;
            Schrijfrij::Bestand bestand = std::move(rij.wachtend.front());
            rij.wachtend.pop_front();
            rij.wachtendeTekens -= bestand.tekst.size();
            // Set under the same lock as the removal from the queue. Otherwise WachtOpBestanden
            // could see an empty queue and an idle writer while this file still has to be written.
            rij.bezig = true;
            // After a failure nothing more is written; the run ends with the first one.
            const bool schrijven = rij.eersteFout.isEmpty();
            rij.meld();
            slot.unlock();
            const QString fout = !schrijven   ? QString()
                : bestand.stroom ? zetNuInPlaats(bestand.pad, *bestand.stroom, bestand.modus, bestand.toegestaan)
                                 : schrijfNu(bestand.pad, bestand.tekst, bestand.modus, bestand.toegestaan);
            // Frees the text, or the stream with what it holds, while the lock is open, so that
            // the run can queue its next file meanwhile.
            bestand = {};
            slot.lock();
            rij.bezig = false;
            if (!fout.isEmpty() && rij.eersteFout.isEmpty())
                rij.eersteFout = fout;
            rij.meld();
        }
    });
}

// The path check's confirmations are dropped only when the writer is idle, because the writer uses
// the same object. The failure is kept: a later call returns it again and later writes are refused
// with it.
QString ClsRapportRegeluitvoer::WachtOpBestanden()
{
    if (!m_rij) {
        m_padcontrole.VergeetBevestigingen();
        return {};
    }
    std::unique_lock slot(m_rij->slot);
    m_rij->wacht(slot, [&] { return m_rij->wachtend.empty() && !m_rij->bezig; });
    m_padcontrole.VergeetBevestigingen();
    return m_rij->eersteFout;
}

// With the setting at 2 the bound is 2,097,152 characters: after 2,000,000 a file of 100,000 is
// refused. The total is raised even then, so the files after it are refused as well. A setting
// below 1 counts as 1.
QString ClsRapportRegeluitvoer::telUitvoer(int64_t tekens)
{
    // The bound of the run's text counts what was handed over, on the run's own thread.
    const int64_t maximum = int64_t{std::max(1, Nsinstellingen::Mystery.ReportRunMegabytes)} << 20;
    const bool teVeel = m_uitvoerTotaal + tekens > maximum;
    m_uitvoerTotaal += tekens;
    if (!teVeel)
        return {};
    return u"De uitvoer van het rapport wordt groter dan "_s + QString::number(maximum >> 20)
        + u" MB tekst; het rapport wordt afgebroken"_s;
}

// For a stopped run the empty text makes schrijfNu test only whether the file is in use. The
// register is asked here, before queueing, so it sees the files in the order of the run and on one
// thread.
QString ClsRapportRegeluitvoer::WriteFile(const QString& pad, const QString& tekst, int32_t modus,
                                          const QString& toegestaan)
{
    if (Afbreken())
        return schrijfNu(pad, QString(), modus, toegestaan);
    if (QString fout = telUitvoer(tekst.size()); !fout.isEmpty())
        return fout;
    // The fingerprint of the text is made only where the record asks for it.
    if (m_register && !tekst.isEmpty())
        modus = m_register->Schrijfmodus(pad, modus, [&tekst] { return ClsUitvoerregister::VingerafdrukVanTekst(tekst); });
    if (!m_rij)
        return schrijfNu(pad, tekst, modus, toegestaan);
    Schrijfrij& rij = *m_rij;
    std::unique_lock slot(rij.slot);
    rij.wacht(slot, [&] {
        return !rij.eersteFout.isEmpty()
            || (rij.wachtend.size() < Schrijfrij::MaximumWachtend
                && rij.wachtendeTekens < Schrijfrij::MaximumWachtendeTekens);
    });
    if (!rij.eersteFout.isEmpty())
        return rij.eersteFout;
    rij.wachtend.push_back({pad, tekst, modus, toegestaan, nullptr});
    rij.wachtendeTekens += tekst.size();
    rij.meld();
    return {};
}

QString ClsRapportRegeluitvoer::SchrijfStroom(const QString& pad, std::unique_ptr<ClsSjabloonUitvoerstroom> stroom,
                                              int32_t modus, const QString& toegestaan)
{
    if (!stroom)
        return {};
    // A cancelled run drops the stream with its temporary file.
    if (Afbreken())
        return schrijfNu(pad, QString(), modus, toegestaan);
    if (QString fout = telUitvoer(stroom->Tekens()); !fout.isEmpty())
        return fout;
    if (m_register)
        modus = m_register->Schrijfmodus(pad, modus, [&stroom] { return stroom->Vingerafdruk(); });
    if (!m_rij)
        return zetNuInPlaats(pad, *stroom, modus, toegestaan);
    Schrijfrij& rij = *m_rij;
    std::unique_lock slot(rij.slot);
    // Only the number of files is bounded here: the text of a stream is not in the queue's memory,
    // and wachtendeTekens stays unchanged both on adding and on removal.
    rij.wacht(slot, [&] { return !rij.eersteFout.isEmpty() || rij.wachtend.size() < Schrijfrij::MaximumWachtend; });
    if (!rij.eersteFout.isEmpty())
        return rij.eersteFout;
    rij.wachtend.push_back({pad, QString(), modus, toegestaan, std::move(stroom)});
    rij.meld();
    return {};
}

QString ClsRapportRegeluitvoer::zetNuInPlaats(const QString& pad, ClsSjabloonUitvoerstroom& stroom, int32_t modus,
                                              const QString& toegestaan)
{
    if (IsBestandInGebruik(pad))
        return BestandNietTeOpenenMelding(pad, QString(), toegestaan, EBUSY);
    return stroom.ZetInPlaats(pad, modus, toegestaan, &m_padcontrole);
}

// May run on the writer thread, where an exception that escapes would end the program; hence
// failures come back as a message.
QString ClsRapportRegeluitvoer::schrijfNu(const QString& pad, const QString& tekst, int32_t modus,
                                          const QString& toegestaan)
{
    // Where files are opened beneath the folder's handle (from the run's second file on), an
    // existing one is tested for another holder when it is opened; a new one needs no test.
    const bool bijOpenen = (modus == ClsSjabloonBestand::Overschrijven || modus == ClsSjabloonBestand::AlsNieuwer)
        && !toegestaan.isEmpty() && m_padcontrole.HeeftMaphandvat(NsSjabloonPaden::Absoluut(toegestaan));
    if ((!bijOpenen || tekst.isEmpty()) && IsBestandInGebruik(pad))
        return BestandNietTeOpenenMelding(pad, QString(), toegestaan, EBUSY);
    if (tekst.isEmpty())
        return {};
    try {
        ClsSjabloonBestand bestand(nullptr, pad, modus);
        bestand.ZetToegestaneMap(toegestaan, &m_padcontrole);
        bestand.ZetInGebruikTesten(bijOpenen);
        bestand.Open(false);
        bestand.WriteText(tekst);
        // Closed explicitly, since closing can still write. The destructor would only log a
        // failure there, and the run would count the file as written.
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

// Marks the dialog as shown and leaves its items alone, so the starting values become the answers
// and the job goes on.
bool ClsRapportRegeluitvoer::ShowSimpleDialog(ClsSjabloonSetDialoogitems& dialoog)
{
    dialoog.getoond = true;
    return true;
}

// A name that is not found, or an item of another type, is passed over and still counts as
// confirmed.
bool ClsRapportRegeluitvoer::ShowComposedDialog(const QString& naam, ClsSjabloonSetContainer& tabbladen,
                                                ClsSjabloonSetContainer&)
{
    ClsSjabloonSetIdentifier item;
    if (tabbladen.Lees(naam, item) == ClsSjabloonSetContainer::Gelezen)
        if (auto* tabs = dynamic_cast<ClsSjabloonSetDialoogTabbladen*>(item.setObject))
            tabs->getoond = true;
    return true;
}
