#include "database/ClsStamboomslot.h"

#include "database/Stamboombestanden.h"
#include "platform/ClsBestandsdiensten.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"

#include <QFileInfo>

bool ClsStamboomslot::neem(const QString& werkmap)
{
    geefVrij();
    QString pad = NormaliseerPad(werkmap);
    if (!pad.endsWith(u'/'))
        pad += u'/';
    pad += QString::fromUtf16(Slotbestandsnaam);
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // A link in its place is never followed: it is removed (the lock holds nothing), and
    // the opens below refuse one that appears meanwhile.
    if (diensten.isSymbolischeLink(pad)) {
        ClsLog::Instantie().Waarschuwing(QStringLiteral("Slotbestand ") + pad
                                         + QStringLiteral(" is een link; de link wordt verwijderd"));
        if (!diensten.verwijderBestand(pad)) {
            ClsLog::Instantie().Fout(QStringLiteral("Slotbestand ") + pad + QStringLiteral(" kan niet gemaakt worden"));
            return false;
        }
    }
    if (IsBestandInGebruik(pad))
        return false;

    // Every save leaves the files of the working folder read-only, "ZL" among them.
    if (diensten.bestaat(pad))
        ZetBestandAttribuut(pad, Bestandsattribuut::Normaal);
    // Made anew and empty; its contents are never read.
    const int nieuw = diensten.open(pad, Openmodus::SchrijvenNieuw, Linkregel::Weigeren);
    if (nieuw < 0 || !diensten.sluit(nieuw)) {
        ClsLog::Instantie().Fout(QStringLiteral("Slotbestand ") + pad + QStringLiteral(" kan niet gemaakt worden"));
        return false;
    }
    const int handle = diensten.open(pad, Openmodus::LezenNietDelen, Linkregel::Weigeren);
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
