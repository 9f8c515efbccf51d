/*
 * Fetches the notice for the running version behind a daily gate: it compares today with the
 * stored date, moves that date on, and only then tests the connection and downloads.
 */
#include "settings/HaalVersieWaarschuwing.h"

#include "dates/ClsDatum.h"
#include "util/ClsProgrammaVersie.h"
#include "util/ClsWwwWrapper.h"
#include "util/Nsstringtool.h"

namespace Nsprogrammasettings {

int32_t DateCheckWarning = 0;
QString DownloadMap = QString::fromUtf16(StandaardDownloadMap);

} // namespace Nsprogrammasettings

QString HaalVersieWaarschuwing()
{
    ClsWwwWrapper www;
    return HaalVersieWaarschuwing(www);
}

QString HaalVersieWaarschuwing(ClsWwwWrapper& www)
{
    using Nsprogrammasettings::DateCheckWarning;
    ClsDatum vandaag;
    vandaag.Vandaag();
    if (DateCheckWarning != 0) {
        const ClsDatum volgende(uint32_t(DateCheckWarning), true);
        // Strictly earlier: a check on the 5th stores the 6th, so later calls on the 5th return
        // empty and one on the 6th goes on.
        if (ClsDatum::Vergelijk(vandaag, volgende) < 0)
            return QString();
    }
    // Before the download, so that a failed one is not retried the same day.
    DateCheckWarning = int32_t(vandaag.TelDagenOp(1).waarde());

    // The date has already moved, so being offline also uses up today's attempt.
    if (!www.IsOnline())
        return QString();
    return www.LeesUrl(VersieWaarschuwingUrl());
}

QString VersieWaarschuwingUrl()
{
    const ClsProgrammaVersie versie = ClsProgrammaVersie::ditProgramma();
    return Nsprogrammasettings::DownloadMap + QStringLiteral("Waarschuwing_")
           + Nsstringtool::IntToString(int32_t(versie.hoofdnummer)) + u'.'
           + Nsstringtool::IntToString(int32_t(versie.subnummer)) + QStringLiteral(".txt");
}
