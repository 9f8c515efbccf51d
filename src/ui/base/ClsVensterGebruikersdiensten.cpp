#include "ui/base/ClsVensterGebruikersdiensten.h"

#include "platform/ClsThreadBasis.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/TDlgVraag.h"
#include "util/ClsLog.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QThread>

#include <memory>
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
// main window made it).
TDlgVraag* dialoog(std::unique_ptr<TDlgVraag>& eigen)
{
    if (DlgVraag && !DlgVraag->busy)
        return DlgVraag;
    eigen = std::make_unique<TDlgVraag>(ClsVensterbasis::Hoofdvenster());
    if (DlgVraag)
        eigen->zetLayoutpad(DlgVraag->layoutpad());
    return eigen.get();
}

} // namespace

ClsVensterGebruikersdiensten::ClsVensterGebruikersdiensten() : m_vorige(installeerGebruikersdiensten(this)) {}

ClsVensterGebruikersdiensten::~ClsVensterGebruikersdiensten()
{
    installeerGebruikersdiensten(m_vorige);
}

QString ClsVensterGebruikersdiensten::voorkeurenpad() const
{
    return m_voorkeurenpad.isEmpty() ? Nsprogrammasettings::PreferencesPath() : m_voorkeurenpad;
}

void ClsVensterGebruikersdiensten::toonMelding(Meldingsoort soort, const QString& titel, const QString& tekst,
                                               int autoSluitenMs)
{
    if (!metVensters())
        return;
    ClsThreadBasis::synchroniseer([&] {
        // One message at a time: a message that comes while the dialog shows is only in the log.
        if (DlgVraag && DlgVraag->busy)
            return;
        std::unique_ptr<TDlgVraag> eigen;
        TDlgVraag* d = dialoog(eigen);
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
        std::unique_ptr<TDlgVraag> eigen;
        TDlgVraag* d = dialoog(eigen);
        d->setWindowTitle(vraag.titel);
        d->zetTekst(vraag.tekst);
        d->rememberMode = onthoudmodus(vraag.onthoudmodus);
        d->kind = MeldingSoort::Vraag;
        d->showCancel = vraag.metAnnuleren;
        d->defaultNo = vraag.neeStandaard;
        antwoord = d->exec();
        aangevinkt = d->isOnthoudenAangevinkt();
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

void ClsVensterGebruikersdiensten::startVoortgang(const QString&, int) {}
void ClsVensterGebruikersdiensten::stapVoortgang(int, const QString&) {}
void ClsVensterGebruikersdiensten::eindeVoortgang() {}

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
