#include "database/ClsStamboomslot.h"

#include "database/Stamboombestanden.h"
#include "platform/ClsBestandsdiensten.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"

bool ClsStamboomslot::neem(const QString& werkmap)
{
    geefVrij();
    QString pad = NormaliseerPad(werkmap);
    if (!pad.endsWith(u'/'))
        pad += u'/';
    pad += QString::fromUtf16(Slotbestandsnaam);
    if (IsBestandInGebruik(pad))
        return false;

    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // Every save leaves the files of the working folder read-only, "ZL" among them.
    if (diensten.bestaat(pad))
        ZetBestandAttribuut(pad, Bestandsattribuut::Normaal);
    // Made anew and empty; its contents are never read.
    const int nieuw = diensten.open(pad, Openmodus::SchrijvenNieuw);
    if (nieuw < 0 || !diensten.sluit(nieuw)) {
        ClsLog::Instantie().Fout(QStringLiteral("Slotbestand ") + pad + QStringLiteral(" kan niet gemaakt worden"));
        return false;
    }
    const int handle = diensten.open(pad, Openmodus::LezenNietDelen);
    if (handle < 0)
        return false;
    if (!diensten.vergrendel(handle)) {
        diensten.sluit(handle);
        return false;
    }
    m_diensten = &diensten;
    m_handle = handle;
    m_pad = pad;
    return true;
}

void ClsStamboomslot::geefVrij()
{
    if (m_handle < 0)
        return;
    m_diensten->ontgrendel(m_handle);
    m_diensten->sluit(m_handle);
    m_handle = -1;
    m_diensten = nullptr;
    m_pad.clear();
}
