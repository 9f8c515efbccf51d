#include "database/ClsStamboomslot.h"

#include "database/Stamboombestanden.h"
#include "platform/ClsBestandsdiensten.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"

#include <QFileInfo>

#include <cerrno>

namespace {

QString slotpadIn(const QString& werkmap)
{
    QString pad = werkmap;
    if (!pad.endsWith(u'/'))
        pad += u'/';
    return pad + QString::fromUtf16(Slotbestandsnaam);
}

} // namespace

bool ClsStamboomslot::neem(const QString& werkmap)
{
    geefVrij();
    const QString pad = slotpadIn(werkmap);
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // A link in its place is never followed: it is removed (the lock holds nothing), and
    // the take below refuses one that appears meanwhile.
    if (diensten.isSymbolischeLink(pad)) {
        ClsLog::Instantie().Waarschuwing(QStringLiteral("Slotbestand ") + pad
                                         + QStringLiteral(" is een link; de link wordt verwijderd"));
        if (!diensten.verwijderBestand(pad)) {
            ClsLog::Instantie().Fout(QStringLiteral("Slotbestand ") + pad + QStringLiteral(" kan niet gemaakt worden"));
            return false;
        }
    }
    // Every save leaves the files of the working folder read-only, "ZL" among them.
    if (diensten.bestaat(pad))
        ZetBestandAttribuut(pad, Bestandsattribuut::Normaal);
    // Its contents are never read.
    const int handle = diensten.neemSlot(pad);
    if (handle < 0) {
        const int fout = diensten.laatsteFout();
        // A folder that a session closing the tree removed or set aside meanwhile is no
        // failure: nobody holds the tree, and the caller may make the folder again.
        if (fout != EBUSY && !(fout == ENOENT && !diensten.isMap(werkmap)))
            ClsLog::Instantie().Fout(QStringLiteral("Slotbestand ") + pad + QStringLiteral(" kan niet gemaakt worden: ")
                                     + diensten.foutTekst(fout));
        diensten.zetLaatsteFout(fout);
        return false;
    }
    m_diensten = &diensten;
    m_handle = handle;
    m_pad = pad;
    return true;
}

bool ClsStamboomslot::IsGenomen(const QString& werkmap)
{
    return Bestandsdiensten().slotGenomen(slotpadIn(werkmap)).value_or(false);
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
