#pragma once
// The small progress window of a backup: it makes the backup job (ClsThreadVeiligheidskopie),
// starts it, shows its progress on one bar and lets the user stop it. Its creator's
// completion callback hears the end of every job (written, stopped or failed with the
// reason) and is expected to close the window; a stopped or failed job has left what was
// at the archive path and no temporary file.

#include "maintenance/ClsThreadVeiligheidskopie.h"
#include "ui/base/ClsVensterbasis.h"

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

class TDlgVeiligheidskopie final : public ClsVensterDialoog, public ClsVeiligheidskopieDialoog {
    Q_OBJECT
public:
    using Klaar = std::function<void(NsVeiligheidskopie::Kopieuitslag uitslag, const QString& fout)>;

    // wachten: Start returns only when the job has ended and the callback has run (the
    // backup while the tree closes).
    TDlgVeiligheidskopie(QObject* eigenaar, bool wachten, const QString& archiefPad, ClsVeiligheidskopieInhoud inhoud,
                         Klaar opKlaar);
    ~TDlgVeiligheidskopie() override;

    QGroupBox* Bevel2;
    QLabel* lblTotaal;
    QProgressBar* pbTotaal;
    QPushButton* ButStop;

    // The completion callback, when the creator could not give it at construction.
    void zetKlaar(Klaar opKlaar) { m_klaar = std::move(opKlaar); }
    void Start();
    void ButStopClick();
    ClsThreadVeiligheidskopie* kopieThread() const { return m_thread.get(); }

    // ---- ClsVeiligheidskopieDialoog (on the main thread)
    void toonVoortgang(int32_t maximum, int32_t positie) override;
    void toonWeinigRuimte(const QString& melding) override;
    void kopieKlaar(NsVeiligheidskopie::Kopieuitslag uitslag, const QString& fout) override;

    // Escape and the close box do nothing while the job runs.
    void reject() override;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;

private:
    void afronden();

    const QString m_archiefPad;
    const bool m_wachten;
    Klaar m_klaar;
    std::unique_ptr<ClsThreadVeiligheidskopie> m_thread;
    bool m_inStart = false;
    bool m_klaarGemeld = false;
    NsVeiligheidskopie::Kopieuitslag m_uitslag = NsVeiligheidskopie::Kopieuitslag::Mislukt;
    QString m_fout;
};
