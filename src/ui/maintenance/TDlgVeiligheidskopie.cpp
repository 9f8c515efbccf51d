/*
 * Runs one backup job behind a small progress window. The constructor builds the widgets and the
 * job, Start launches it, and the job answers through toonVoortgang and kopieKlaar. kopieKlaar
 * records the outcome and afronden passes it to the creator's callback, directly from Start when
 * it waits and through the event loop otherwise. m_klaarGemeld links these steps: once it is set,
 * the window may close and afronden may act.
 */
#include "ui/maintenance/TDlgVeiligheidskopie.h"

#include "platform/widgets/NsKleuren.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/TFrmVoortgangsbalk.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Vertaal.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

TDlgVeiligheidskopie::TDlgVeiligheidskopie(QObject* eigenaar, bool wachten, const QString& archiefPad,
                                           ClsVeiligheidskopieInhoud inhoud, Klaar opKlaar)
    : ClsVensterDialoog(eigenaar), m_archiefPad(archiefPad), m_wachten(wachten), m_klaar(std::move(opKlaar))
{
    setObjectName(QStringLiteral("DlgVeiligheidskopie"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(227, 107);

    Bevel2 = NsFormulier::maak<QGroupBox>(this, "Bevel2");
    lblTotaal = NsFormulier::maak<QLabel>(Bevel2, "lblTotaal");
    lblTotaal->setText(QStringLiteral("Veiligheidskopie"));
    pbTotaal = NsFormulier::maak<QProgressBar>(Bevel2, "pbTotaal");
    pbTotaal->setMinimumSize(192, 18);
    pbTotaal->setRange(0, 2);
    pbTotaal->setValue(0);
    pbTotaal->setTextVisible(false);
    pbTotaal->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid #808080; border-radius: 0px; }"
                                           "QProgressBar::chunk { background-color: %1; }")
                                .arg(NsKleuren::NaarQColor(TFrmVoortgangsbalk::Balkkleur).name()));
    ButStop = NsFormulier::drukknop(this, "ButStop", QStringLiteral("Stop"));
    ButStop->setMinimumWidth(75);
    connect(ButStop, &QPushButton::clicked, this, [this] { ButStopClick(); });

    ClsFormulierbouwer b(this);
    ClsFormulierbouwer& kader = b.groep(Bevel2);
    kader.voeg(lblTotaal, 0);
    kader.breedRij({pbTotaal}, 0);
    b.knoppen({ButStop});

    Construeer();
    // As large as its contents need, at any font size, and no larger.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_thread = std::make_unique<ClsThreadVeiligheidskopie>(archiefPad, std::move(inhoud), this);
    // A job that ends without its report (stopped before it ran, or an escaped error) is
    // reported all the same.
    m_thread->zetBijEinde([this](ClsThreadBasis& thread) {
        if (m_klaarGemeld)
            return;
        kopieKlaar(thread.isStopGevraagd() ? NsVeiligheidskopie::Kopieuitslag::Gestopt : NsVeiligheidskopie::Kopieuitslag::Mislukt,
                   thread.foutTekst());
    });
    // Replaces the provisional maximum of 2. QProgressBar shows a busy animation when minimum and
    // maximum are both 0, so a job without steps gets a maximum of 1.
    pbTotaal->setMaximum(std::max(1, m_thread->totaalMax()));
}

TDlgVeiligheidskopie::~TDlgVeiligheidskopie()
{
    // The callback and the end hook go first: the reset below can still wait for the job, whose
    // end must not reach the creator or a window that is being destroyed.
    m_klaar = nullptr;
    if (m_thread)
        m_thread->wisBijEinde();
    m_thread.reset();   // stops and waits for a job that still runs
}

void TDlgVeiligheidskopie::showEvent(QShowEvent* gebeurtenis)
{
    ClsVensterDialoog::showEvent(gebeurtenis);
    setWindowTitle(Vertaal(QStringLiteral("Veiligheidskopie")));
    lblTotaal->setText(Vertaal(QStringLiteral("Veiligheidskopie")));
}

void TDlgVeiligheidskopie::closeEvent(QCloseEvent* gebeurtenis)
{
    // Closing is refused only between the start of the job and its report.
    if (m_thread && m_thread->isGestart() && !m_klaarGemeld) {
        gebeurtenis->ignore();
        return;
    }
    gebeurtenis->accept();
}

void TDlgVeiligheidskopie::reject()
{
}

void TDlgVeiligheidskopie::Start()
{
    m_thread->start();
    if (!m_wachten)
        return;
    // While this is set, kopieKlaar queues nothing, because afronden follows directly below and
    // the callback must have run before Start returns.
    m_inStart = true;
    m_thread->wachtOpEinde();
    m_inStart = false;
    // Without a report the outcome is derived here. m_inStart is already false, so kopieKlaar also
    // queues an afronden; the direct call empties m_klaar and the queued one then does nothing.
    if (!m_klaarGemeld)
        kopieKlaar(m_thread->isStopGevraagd() ? NsVeiligheidskopie::Kopieuitslag::Gestopt : NsVeiligheidskopie::Kopieuitslag::Mislukt,
                   m_thread->foutTekst());
    afronden();
}

void TDlgVeiligheidskopie::ButStopClick()
{
    ButStop->setText(Vertaal(QStringLiteral("Moment")));
    ButStop->setEnabled(false);
    m_thread->vraagStop();
}

void TDlgVeiligheidskopie::toonVoortgang(int32_t maximum, int32_t positie)
{
    pbTotaal->setMaximum(std::max(1, maximum));
    // For example, maximum 0 with position 5 gives the range 0 to 1 and the value 1.
    pbTotaal->setValue(std::clamp(positie, 0, std::max(1, maximum)));
}

void TDlgVeiligheidskopie::toonWeinigRuimte(const QString& melding)
{
    ShowInformation(melding);
}

void TDlgVeiligheidskopie::kopieKlaar(NsVeiligheidskopie::Kopieuitslag uitslag, const QString& fout)
{
    m_uitslag = uitslag;
    m_fout = fout;
    m_klaarGemeld = true;
    // The callback may close and delete the window: it runs once the job's call has
    // returned, from Start's wait or from the event loop.
    if (!m_inStart)
        QMetaObject::invokeMethod(this, [this] { afronden(); }, Qt::QueuedConnection);
}

void TDlgVeiligheidskopie::afronden()
{
    if (!m_klaarGemeld || !m_klaar)
        return;
    // Emptying the member before the call makes the callback run once, and the local copy stays
    // alive if the callback deletes this window.
    const Klaar klaar = std::exchange(m_klaar, nullptr);
    klaar(m_uitslag, m_fout);
}
