#pragma once
// The small stay-on-top window under which one file-maintenance job runs on the open tree:
// the clean-up ("Bestand opschonen", ClsThreadBestandherstel) or the check and repair
// ("Bestandscontrole en -reparatie"). The dialog makes the job thread, restricts the tables
// to that thread while it exists, relays the user's stop and holds the job's result for the
// completion callback of its creator, which is expected to close it. It shows no result
// itself. The window stays responsive: the job reports through synchronized calls.

#include "maintenance/ClsOnderhoudsvoortgang.h"
#include "ui/base/ClsVensterbasis.h"

#include <QStringList>
#include <functional>
#include <memory>

class ClsDatabase;
class ClsThreadBasis;
class ClsThreadBestandherstel;
class ClsThreadBestandreparatie;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

class TDlgBestandherstel final : public ClsVensterDialoog, public ClsOnderhoudsvoortgang {
    Q_OBJECT
public:
    static constexpr bool Reparatiebeschikbaar = true;

    // Sets the tables' restriction (read-only for every thread but the job's) and makes the
    // job suspended.
    TDlgBestandherstel(QObject* eigenaar, ClsDatabase& database, bool veiligheidskopieNa, bool opschonen,
                       std::function<void()> klaar);
    ~TDlgBestandherstel() override;

    QFrame* Bevel2;
    QLabel* lblBestand;
    QLabel* lblTotaal;
    QPushButton* butStop;
    QProgressBar* pb;
    QProgressBar* total;

    // Starts the job; the creator has shown the window.
    void Start();
    void butStopClick();

    bool isOpschonen() const { return m_opschonen; }
    bool isVeiligheidskopieNa() const { return m_veiligheidskopieNa; }
    bool isFoutOpgetreden() const { return m_foutOpgetreden; }
    const QString& foutTekst() const { return m_foutTekst; }
    // What the job mended, one line each; empty when it found nothing (or has not ended).
    QStringList hersteld() const;
    ClsThreadBestandherstel* herstelthread() const { return m_herstel.get(); }
    ClsThreadBestandreparatie* reparatiethread() const { return m_reparatie.get(); }

    // ---- ClsOnderhoudsvoortgang (on the main thread)
    void toonStatus(const QString& tekst) override;
    void toonBestandVoortgang(int32_t maximum, int32_t positie) override;
    void toonTotaalVoortgang(int32_t maximum, int32_t positie) override;
    void zetStopKnop(bool aan) override;
    void herstelKlaar(bool foutOpgetreden, const QString& foutTekst) override;

    // Only the job's end or Stop closes the window; Escape does nothing.
    void reject() override;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;

private:
    // The restriction lifted and the read-only state of the owner's controls applied again;
    // once, at the first close or at destruction.
    void vrijgeven();

    ClsDatabase& m_database;
    bool m_veiligheidskopieNa;
    bool m_opschonen;
    std::function<void()> m_klaar;
    std::unique_ptr<ClsThreadBestandherstel> m_herstel;
    std::unique_ptr<ClsThreadBestandreparatie> m_reparatie;
    // The job of either kind.
    ClsThreadBasis* taak() const;
    bool m_foutOpgetreden = false;
    QString m_foutTekst;
    bool m_vrijgegeven = false;
    bool m_sluitenToegestaan = false;
};
