/*
 * Fetches a description page, reads the announced version from its lines and compares it with the
 * running program. The overload without arguments supplies the connection and the fixed page
 * address.
 */
#include "util/NieuweVersie.h"

#include "util/ClsPlugin.h"
#include "util/ClsProgrammaVersie.h"
#include "util/ClsWwwWrapper.h"

#include <QRegularExpression>

namespace Nskestrum {

bool IsNewerVersionAvailable()
{
    ClsWwwWrapper www;
    return IsNewerVersionAvailable(www, QString::fromUtf16(DownloadPagina));
}

bool IsNewerVersionAvailable(ClsWwwWrapper& www, const QString& pagina)
{
    ClsPlugin beschrijving;
    if (!www.IsOnline())
        return false;
    // CR LF stands first among the alternatives, so it counts as one break and adds no empty line.
    static const QRegularExpression regeleinde(QStringLiteral("\r\n|\r|\n"));
    const QStringList regels = www.LeesUrl(pagina).split(regeleinde);
    // A page that is no description leaves currentversion at 0.0.0.0.
    beschrijving.LeesBeschrijving(&regels);
    return beschrijving.currentversion.vergelijk(ClsProgrammaVersie::ditProgramma());
}

} // namespace Nskestrum
