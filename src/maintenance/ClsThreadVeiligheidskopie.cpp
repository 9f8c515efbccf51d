/*
 * Writes one backup on a worker thread and reports to a dialog, if there is one.
 * SchrijfVeiligheidskopie does the work and calls back for stop requests, progress and low space;
 * its result and error text are stored in members before kopieKlaar hands them to the dialog.
 */
#include "maintenance/ClsThreadVeiligheidskopie.h"

#include "util/ClsLog.h"

#include <exception>

ClsThreadVeiligheidskopie::ClsThreadVeiligheidskopie(QString archiefPad, ClsVeiligheidskopieInhoud inhoud,
                                                     ClsVeiligheidskopieDialoog* dialoog)
    : m_archiefPad(std::move(archiefPad)), m_inhoud(std::move(inhoud)), m_dialoog(dialoog)
{
    zetNaam(QStringLiteral("Veiligheidskopie"));
}

ClsThreadVeiligheidskopie::~ClsThreadVeiligheidskopie()
{
    // The callbacks use this object, so the thread has to end before its members go.
    beeindig();
}

void ClsThreadVeiligheidskopie::voerUit()
{
    NsVeiligheidskopie::Kopievoortgang voortgang;
    voortgang.stoppen = [this] { return isStopGevraagd(); };
    if (m_dialoog != nullptr) {
        // Starting at -1 lets position 0 through; repeats of a position are dropped, which saves a
        // wait on the dialog's thread.
        voortgang.voortgang = [this, vorige = -1](int32_t maximum, int32_t positie) mutable {
            if (positie == vorige)
                return;
            vorige = positie;
            synchroniseer([this, maximum, positie] { m_dialoog->toonVoortgang(maximum, positie); });
        };
        // The warning does not hold the copy up while it shows.
        voortgang.weinigRuimte = [this](const QString& melding) { inWachtrij([this, melding] { m_dialoog->toonWeinigRuimte(melding); }); };
    }
    try {
        m_uitslag = NsVeiligheidskopie::SchrijfVeiligheidskopie(m_archiefPad, m_inhoud, m_fout, voortgang, &m_aantalMateriaal,
                                                                &m_weggelaten);
    } catch (const std::exception& fout) {
        // Turns an exception into an ordinary failure, so the logging and the closing kopieKlaar
        // call below still run.
        m_uitslag = NsVeiligheidskopie::Kopieuitslag::Mislukt;
        m_fout = QString::fromUtf8(fout.what());
    }
    if (m_uitslag == NsVeiligheidskopie::Kopieuitslag::Mislukt)
        ClsLog::Instantie().Fout(QStringLiteral("Veiligheidskopie ") + m_archiefPad + QStringLiteral(" niet gemaakt: ") + m_fout);
    else if (m_uitslag == NsVeiligheidskopie::Kopieuitslag::Gestopt)
        ClsLog::Instantie().Schrijf(QStringLiteral("Veiligheidskopie gestopt"));
    if (m_dialoog != nullptr)
        synchroniseer([this] { m_dialoog->kopieKlaar(m_uitslag, m_fout); });
}
