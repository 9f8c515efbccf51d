#include "ui/base/ClsVensterGebruikersdiensten.h"

#include "platform/ClsThreadBasis.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/TDlgVraag.h"
#include "ui/base/TFrmVoortgangsbalk.h"
#include "util/ClsLog.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QThread>

#include <stdexcept>

namespace {

bool metVensters()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

bool opHoofdthread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

AntwoordOnthouden onthoudmodus(int waarde)
{
    switch (waarde) {
    case 0: return AntwoordOnthouden::Onthoud;
    case 6: return AntwoordOnthouden::AltijdJa;
    case 7: return AntwoordOnthouden::AltijdNee;
    default: return AntwoordOnthouden::Geen;
    }
}

// The shared dialog, or a window of its own while the shared one shows (or before the
// main window made it). That one lives on the main window, which may go while it shows,
// so it is handed to the event loop to be deleted rather than deleted here.
class Vraagvenster {
public:
    Vraagvenster()
    {
        if (DlgVraag && !DlgVraag->busy) {
            m_venster = DlgVraag;
            return;
        }
        m_eigen = new TDlgVraag(ClsVensterbasis::Hoofdvenster());
        if (DlgVraag)
            m_eigen->zetLayoutpad(DlgVraag->layoutpad());
        m_venster = m_eigen;
    }
    ~Vraagvenster()
    {
        if (m_eigen)
            m_eigen->deleteLater();
    }
    Vraagvenster(const Vraagvenster&) = delete;
    Vraagvenster& operator=(const Vraagvenster&) = delete;

    // Null when the window went during its showing.
    TDlgVraag* operator->() const { return m_venster; }
    explicit operator bool() const { return !m_venster.isNull(); }

private:
    QPointer<TDlgVraag> m_venster;
    QPointer<TDlgVraag> m_eigen;
};

} // namespace

QString ClsVensterGebruikersdiensten::voorkeurenpad() const
{
    return m_voorkeurenpad.isEmpty() ? Nsprogrammasettings::PreferencesPath() : m_voorkeurenpad;
}

void ClsVensterGebruikersdiensten::toonMelding(Meldingsoort soort, const QString& titel, const QString& tekst,
                                               int autoSluitenMs)
{
    if (!metVensters())
        return;
    // A worker does not wait for its message: a window shown while a thread waits for it
    // could lead to that thread's deletion, whose wait would never end.
    ClsThreadBasis::naarHoofdthread([soort, titel, tekst, autoSluitenMs] {
        // One message at a time: a message that comes while the dialog shows is only in the log.
        if (DlgVraag && DlgVraag->busy)
            return;
        Vraagvenster d;
        d->setWindowTitle(titel);
        d->zetTekst(tekst);
        d->rememberMode = AntwoordOnthouden::Geen;
        d->autoCloseMs = static_cast<uint32_t>(qMax(0, autoSluitenMs));
        d->kind = soort;
        d->showCancel = false;
        d->defaultNo = false;
        d->exec();
    });
}

int ClsVensterGebruikersdiensten::stelVraag(const ClsVraag& vraag, bool* onthouden)
{
    if (!metVensters())
        return m_zonderVensters.stelVraag(vraag, onthouden);
    int antwoord = Antwoord::Annuleer;
    bool aangevinkt = false;
    ClsThreadBasis::synchroniseer([&] {
        Vraagvenster d;
        d->setWindowTitle(vraag.titel);
        d->zetTekst(vraag.tekst);
        d->rememberMode = onthoudmodus(vraag.onthoudmodus);
        d->kind = MeldingSoort::Vraag;
        d->showCancel = vraag.metAnnuleren;
        d->defaultNo = vraag.neeStandaard;
        antwoord = d->exec();
        aangevinkt = d && d->isOnthoudenAangevinkt();
    });
    if (onthouden)
        *onthouden = aangevinkt;
    return antwoord;
}

int ClsVensterGebruikersdiensten::onthoudenAntwoord(int vraagnummer)
{
    return Nsinstellingen::OnthoudenAntwoord(voorkeurenpad(), vraagnummer);
}

void ClsVensterGebruikersdiensten::onthoudAntwoord(int vraagnummer, int antwoord)
{
    try {
        Nsinstellingen::OnthoudAntwoord(voorkeurenpad(), vraagnummer, antwoord);
    } catch (const std::runtime_error& fout) {
        // The answer itself stands; only remembering it failed.
        ClsLog::Instantie().Fout(QString::fromUtf8(fout.what()));
    }
}

void ClsVensterGebruikersdiensten::startVoortgang(const QString& tekst, int maximum)
{
    ClsThreadBasis::synchroniseer([&] {
        if (m_voortgang)
            m_voortgang->Start(tekst, tekst, maximum);
    });
}

void ClsVensterGebruikersdiensten::stapVoortgang(int positie, const QString& tekst)
{
    ClsThreadBasis::synchroniseer([&] {
        if (!m_voortgang)
            return;
        if (!tekst.isEmpty())
            m_voortgang->Label->setText(tekst);
        m_voortgang->Stap(positie);
    });
}

void ClsVensterGebruikersdiensten::eindeVoortgang()
{
    ClsThreadBasis::synchroniseer([&] {
        if (m_voortgang)
            m_voortgang->Einde();
    });
}

void ClsVensterGebruikersdiensten::verwerkWachtendeGebeurtenissen()
{
    // Only the main thread's own events; a worker has none to hand over.
    if (opHoofdthread())
        QCoreApplication::processEvents();
}

void ClsVensterGebruikersdiensten::vensterVerversen()
{
    if (!m_verversen)
        return;
    ClsThreadBasis::synchroniseer([this] { m_verversen(); });
}

void ClsVensterGebruikersdiensten::zetVoortgangsvenster(TFrmVoortgangsbalk* venster)
{
    m_voortgang = venster;
}
