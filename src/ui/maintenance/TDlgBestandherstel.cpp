/*
 * Runs one maintenance job, clean-up or repair, behind a small progress window. The constructor
 * restricts the tables and creates the job, Start sets it going, and the job reports back through
 * the ClsOnderhoudsvoortgang methods. The end arrives in herstelKlaar, which stores the result and
 * queues the creator's callback; Stop empties that callback and closes the window itself. The
 * restriction is lifted in vrijgeven, reached from an accepted close or from the destructor.
 */
#include "ui/maintenance/TDlgBestandherstel.h"

#include "database/ClsDatabase.h"
#include "maintenance/ClsThreadBestandherstel.h"
#include "maintenance/ClsThreadBestandreparatie.h"
#include "platform/widgets/NsKleuren.h"
#include "store/ClsBestandbasis.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/TFrmVoortgangsbalk.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QCloseEvent>
#include <QFrame>
#include <QMetaObject>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace {

QProgressBar* balk(QWidget* ouder, const QString& naam)
{
    auto* b = new QProgressBar(ouder);
    b->setObjectName(naam);
    b->setMinimumSize(207, 18);
    b->setRange(0, 100);
    b->setValue(0);
    b->setTextVisible(false);
    b->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid #808080; border-radius: 0px; }"
                                    "QProgressBar::chunk { background-color: %1; }")
                         .arg(NsKleuren::NaarQColor(TFrmVoortgangsbalk::Balkkleur).name()));
    return b;
}

} // namespace

TDlgBestandherstel::TDlgBestandherstel(QObject* eigenaar, ClsDatabase& database, bool veiligheidskopieNa, bool opschonen,
                                       std::function<void()> klaar)
    : ClsVensterDialoog(eigenaar), m_database(database), m_veiligheidskopieNa(veiligheidskopieNa), m_opschonen(opschonen),
      m_klaar(std::move(klaar))
{
    setObjectName(QStringLiteral("DlgBestandherstel"));
    // CustomizeWindowHint with only a title hint leaves out the close button, so the user ends the
    // job with Stop.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);

    Bevel2 = new QFrame(this);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFrameShape(QFrame::Box);
    Bevel2->setFrameShadow(QFrame::Sunken);
    lblBestand = new QLabel(QStringLiteral("Bestand"), Bevel2);
    lblBestand->setObjectName(QStringLiteral("lblBestand"));
    pb = balk(Bevel2, QStringLiteral("pb"));
    lblTotaal = new QLabel(QStringLiteral("Totaal"), Bevel2);
    lblTotaal->setObjectName(QStringLiteral("lblTotaal"));
    total = balk(Bevel2, QStringLiteral("total"));
    butStop = new QPushButton(QStringLiteral("Stop"), this);
    butStop->setObjectName(QStringLiteral("butStop"));
    butStop->setMinimumSize(75, 25);
    {
        ClsFormulierbouwer b(this);
        b.minimumBreedte(244);
        ClsFormulierbouwer& vak = b.groep(Bevel2, 1);
        for (QWidget* w : {static_cast<QWidget*>(lblBestand), static_cast<QWidget*>(pb),
                           static_cast<QWidget*>(lblTotaal), static_cast<QWidget*>(total)})
            vak.breedRij({w}, 0);
        b.knoppen({butStop}, Qt::AlignHCenter);
        layout()->setSizeConstraint(QLayout::SetMinimumSize);
    }
    connect(butStop, &QPushButton::clicked, this, [this] { butStopClick(); });

    zetVensterkind({.vertalen = true});
    Construeer();

    // From here on only the job's thread writes to the tables.
    TabellenBeperkt = true;
    AlleenLezenModus = true;
    // Just one of the two pointers is ever set; taak and hersteld rely on this to find the job.
    if (m_opschonen)
        m_herstel = std::make_unique<ClsThreadBestandherstel>(m_database, false, this);
    else
        m_reparatie = std::make_unique<ClsThreadBestandreparatie>(m_database, this);
}

ClsThreadBasis* TDlgBestandherstel::taak() const
{
    if (m_herstel)
        return m_herstel.get();
    return m_reparatie.get();
}

QStringList TDlgBestandherstel::hersteld() const
{
    if (m_herstel)
        return m_herstel->hersteld();
    if (m_reparatie)
        return m_reparatie->hersteld();
    return {};
}

TDlgBestandherstel::~TDlgBestandherstel()
{
    // The order matters: the callback is emptied so that nothing reaches the creator during
    // teardown, then the jobs, which hold this dialog and the database, are ended. Only after that
    // is the restriction on the tables lifted.
    m_klaar = nullptr;
    m_herstel.reset();   // stops and waits for a job that still runs
    m_reparatie.reset();
    vrijgeven();
}

void TDlgBestandherstel::vrijgeven()
{
    // A closed dialog may be deleted much later. Without this guard its destructor would clear the
    // shared flags a second time, possibly while a newer dialog relies on them.
    if (m_vrijgegeven)
        return;
    m_vrijgegeven = true;
    Nskestrum::VrijgesteldeThreadId = 0;
    TabellenBeperkt = false;
    AlleenLezenModus = false;
    // After the flags are cleared, so that the owner's controls are set from the new state. An
    // owner that is no ClsVensterbasis, or no owner, is passed over.
    if (auto* basis = dynamic_cast<ClsVensterbasis*>(eigenaar()))
        basis->AlleenLezenToepassen(eigenaar());
}

void TDlgBestandherstel::showEvent(QShowEvent* gebeurtenis)
{
    ClsVensterDialoog::showEvent(gebeurtenis);
    butStop->setEnabled(true);
    setWindowTitle(Vertaal(m_opschonen ? QStringLiteral("Bestand opschonen") : QStringLiteral("Bestandscontrole en -reparatie")));
}

void TDlgBestandherstel::closeEvent(QCloseEvent* gebeurtenis)
{
    // m_sluitenToegestaan is needed beside isKlaar because herstelKlaar is called by the job
    // itself, which may not yet count as finished when the creator closes the window.
    if (!m_sluitenToegestaan && taak() != nullptr && !taak()->isKlaar()) {
        gebeurtenis->ignore();
        return;
    }
    // Not the dialog's own close, which would reject (and reject does nothing here).
    gebeurtenis->accept();
    vrijgeven();
}

void TDlgBestandherstel::reject()
{
}

void TDlgBestandherstel::Start()
{
    total->setValue(0);
    // At least 1, because a QProgressBar whose range is 0 to 0 shows a busy animation instead of
    // progress.
    total->setMaximum(std::max<int>(1, int(m_database.tabellen.size())));
    if (ClsThreadBasis* t = taak())
        t->start();
}

void TDlgBestandherstel::butStopClick()
{
    // The disabled button also prevents a second click while the job is being ended.
    butStop->setText(Vertaal(QStringLiteral("Moment")));
    butStop->setEnabled(false);
    // The creator hears nothing of a job the user stopped.
    m_klaar = nullptr;
    if (ClsThreadBasis* t = taak())
        t->beeindig();
    m_sluitenToegestaan = true;
    close();
}

void TDlgBestandherstel::toonStatus(const QString& tekst)
{
    lblBestand->setText(tekst);
}

void TDlgBestandherstel::toonBestandVoortgang(int32_t maximum, int32_t positie)
{
    pb->setMaximum(std::max(1, maximum));
    // QProgressBar ignores a value outside its range, so the position is clamped to keep the bar
    // moving: 250 of 200 shows 200, and 5 of 0 shows 1 of 1.
    pb->setValue(std::clamp(positie, 0, std::max(1, maximum)));
}

void TDlgBestandherstel::toonTotaalVoortgang(int32_t maximum, int32_t positie)
{
    total->setMaximum(std::max(1, maximum));
    total->setValue(std::clamp(positie, 0, std::max(1, maximum)));
}

void TDlgBestandherstel::zetStopKnop(bool aan)
{
    butStop->setEnabled(aan);
}

void TDlgBestandherstel::herstelKlaar(bool foutOpgetreden, const QString& foutTekst)
{
    lblBestand->setText(QString());
    butStop->setText(Vertaal(QStringLiteral("Gereed")));
    // Stored before the callback is queued, since the creator reads the outcome from the dialog.
    m_foutOpgetreden = foutOpgetreden;
    m_foutTekst = foutTekst;
    m_sluitenToegestaan = true;
    // The callback runs from the event loop once the job's call has returned, so that it may
    // close and delete the dialog; a stop before then empties it, and nothing is called.
    QMetaObject::invokeMethod(this, [this] {
        if (m_klaar) {
            // A copy, because the callback may delete the dialog and with it m_klaar, while the
            // function is still running.
            const auto klaar = m_klaar;
            klaar();
        }
    }, Qt::QueuedConnection);
}
