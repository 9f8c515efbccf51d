/*
 * Keeps a modal window open for exactly as long as one run of the plug-in thread needs it. The
 * first showEvent plans the start, and after that either ThreadKlaar or ButAnnuleerClick stops the
 * thread and calls done(). Gelukt carries the outcome between them. The list and the thread object
 * are references, so the caller keeps both alive until the dialog is gone.
 */
#include "ui/plugins/TDlgWachtOpPlugin.h"

#include "plugins/ClsThreadOndersteuningPlugin.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsVertaaltabel.h"
#include "util/ClsLog.h"
#include "util/Vertaal.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

TDlgWachtOpPlugin::TDlgWachtOpPlugin(QObject* eigenaar, ClsThreadOndersteuningPlugin& ondersteuning, int32_t modus,
                                     PluginInfoList& lijst)
    : ClsVensterDialoog(eigenaar), Modus(modus), PluginLijst(lijst), Ondersteuning(ondersteuning)
{
    setObjectName(u"DlgWachtOpPlugin"_s);
    setWindowTitle(u"Versiebeheer"_s);
    // No close box: the window ends through the thread's end or Annuleer.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(200, 136);
    Memo1 = NsFormulier::label(this, QString(), "Memo1");
    Memo1->setAlignment(Qt::AlignCenter);
    ButAnnuleer = NsFormulier::drukknop(this, "ButAnnuleer", u"Annuleer"_s);
    ClsFormulierbouwer b(this);
    b.ruim(Memo1);
    b.knoppen({ButAnnuleer});
    connect(ButAnnuleer, &QPushButton::clicked, this, [this] { ButAnnuleerClick(); });
    zetVensterkind({.vertalen = true});
    Construeer();
}

// A dialog that was never shown has not started the thread and leaves it alone.
TDlgWachtOpPlugin::~TDlgWachtOpPlugin()
{
    // A window going away in any other way never leaves a thread that calls back into it.
    if (m_gestart && !Ondersteuning.IsGestopt())
        Ondersteuning.Stop(false);
}

void TDlgWachtOpPlugin::showEvent(QShowEvent* gebeurtenis)
{
    ClsVensterDialoog::showEvent(gebeurtenis);
    // A second show event must not start the thread twice.
    if (m_gestart)
        return;
    m_gestart = true;
    ButAnnuleer->setFocus();
    Memo1->setText(Vertaal(u"Het venster voor versiebeheer"_s) + u'\n' + Vertaal(u"samenstellen."_s) + u"\n\n"_s
                   + Vertaal(u"Een ogenblik geduld"_s));
    // Started once the window is painted; the end-of-work handler may then close it at once.
    QPointer<TDlgWachtOpPlugin> zelf(this);
    QTimer::singleShot(0, this, [this, zelf] {
        // Between planning and running, the user may have cancelled, which sets Gelukt to false;
        // the thread is then not started at all.
        if (!zelf || !Gelukt)
            return;
        try {
            // The thread's end reports through the QPointer, so a call that arrives after the
            // dialog is destroyed does nothing.
            Ondersteuning.Start(&PluginLijst, Modus, [zelf](ClsThreadBasis&) {
                if (zelf)
                    zelf->ThreadKlaar();
            });
        } catch (const std::exception& fout) {
            ClsLog::Instantie().Fout(u"Versiebeheer: de thread start niet: "_s + QString::fromUtf8(fout.what()));
            Gelukt = false;
        }
    });
}

// The thread is stopped before done(), since the caller may use the list as soon as exec()
// returns.
void TDlgWachtOpPlugin::ThreadKlaar()
{
    Ondersteuning.Stop(true);
    done(Gelukt ? QDialog::Accepted : QDialog::Rejected);
}

void TDlgWachtOpPlugin::ButAnnuleerClick()
{
    // Gelukt goes first: should ThreadKlaar still run during the stop, it ends with Rejected as
    // well.
    Gelukt = false;
    Ondersteuning.Stop(false);
    // done() is called directly, because reject() is overridden to come back to this method.
    done(QDialog::Rejected);
}

// Escape counts as Annuleer.
void TDlgWachtOpPlugin::reject() { ButAnnuleerClick(); }
