#include "kinship/ClsAfstammingslijst.h"

#include "kinship/ClsOudercache.h"
#include "kinship/NsKwartier.h"
#include "store/ClsTabelFout.h"
#include "util/Nskestrum.h"

ClsAfstammingslijst::ClsAfstammingslijst(uint32_t persoon, uint64_t doelnummer)
    : m_persoon(persoon), m_doelnummer(doelnummer)
{
    ClsDatabase* database = Nskestrum::OpenDatabase;
    if (database == nullptr)
        return;
    try {
        volgLijn(*database, persoon, NsKwartier::Generatie(doelnummer), 1, 0);
    } catch (const ClsTabelFout&) {
        // A line that cannot be read further ends where it got to; its users compare it as
        // far as it goes.
    }
}

void ClsAfstammingslijst::volgLijn(ClsDatabase& database, uint32_t persoon, int resterend, uint64_t nummer,
                                   uint32_t zekerheid)
{
    // One generation per step, from the person upwards.
    while (persoon != 0) {
        m_personen.push_back(persoon);
        m_nummers.push_back(nummer);
        m_zekerheden.push_back(zekerheid);
        if (resterend == 0)
            return;
        --resterend;
        const bool vrouw = ((m_doelnummer >> resterend) & 1u) != 0;
        const BiologischeOuders ouders = ClsOudercache::lees(database, persoon);
        const ClsBiologischeOuder* ouder = ClsOudercache::eerste(ouders, vrouw);
        if (ouder == nullptr)
            return;
        persoon = ouder->persoon;
        nummer = 2 * nummer + (vrouw ? 1 : 0);
        zekerheid = NsKwartier::Zwakste(zekerheid, ouder->zekerheid);
    }
}
