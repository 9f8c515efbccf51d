/*
 * Judges an archive in two passes and stops at the first objection. The first pass checks what is
 * recorded for each entry, its name, kind, mode and size; only an archive that passes is read
 * through in full, which is the costly part. The reason is written only on failure.
 */
#include "util/NsArchieftoets.h"

#include "platform/ClsZipArchief.h"
#include "util/Vertaal.h"

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace NsArchieftoets {

bool ToetsArchief(ClsZipArchief& zip, uint64_t maxUitgepakt, QString& reden)
{
    uint64_t totaal = 0;
    const int64_t aantal = zip.aantal();
    if (aantal <= 0) {
        reden = Vertaal(u"het archief is leeg"_s);
        return false;
    }
    for (int64_t i = 0; i < aantal; ++i) {
        const QString naam = zip.naam(i);
        if (!ClsZipArchief::VeiligeNaam(naam)) {
            reden = Vertaal(u"onveilige naam in het archief:"_s) + u' ' + naam;
            return false;
        }
        if (zip.isLink(i)) {
            reden = Vertaal(u"het archief bevat een koppeling:"_s) + u' ' + naam;
            return false;
        }
        if (zip.unixModus(i) & (S_ISUID | S_ISGID)) {
            reden = Vertaal(u"het archief bevat een bestand met set-uid of set-gid:"_s) + u' ' + naam;
            return false;
        }
        const uint64_t grootte = zip.grootte(i);
        // The limit itself is still allowed. With a limit of 100, entries of 60 and 50 each pass
        // alone, but their sum of 110 fails.
        if (grootte > maxUitgepakt || totaal + grootte > maxUitgepakt) {
            reden = Vertaal(u"het archief is uitgepakt groter dan toegestaan"_s);
            return false;
        }
        totaal += grootte;
    }
    if (!zip.leesAllesNa()) {
        reden = Vertaal(u"het archief is beschadigd:"_s) + u' ' + zip.foutTekst();
        return false;
    }
    return true;
}

} // namespace NsArchieftoets
