/*
 * Decides which of two persons comes first by comparing names, then dates and times, moving to the
 * next step only on a tie.
 */
#include "store/ClsPersonenInGroepVergelijk.h"

#include "store/ClsStamboomContext.h"
#include "util/Nsstringtool.h"

bool ClsPersonenInGroepVergelijk::Vergelijk(const ClsPersoonRecord& a, const ClsPersoonRecord& b) const
{
    // Without a context the names cannot be looked up, and the order starts at the birth date.
    if (m_context != nullptr) {
        const auto vergelijk = [this](Teksttabel tabel, int32_t idA, int32_t idB) {
            return Nsstringtool::CompareLocale(m_context->geefTekst(tabel, uint32_t(idA), true),
                                               m_context->geefTekst(tabel, uint32_t(idB), true),
                                               Nsstringtool::IgnoreCase);
        };
        int r = vergelijk(Teksttabel::Achternaam, a.AchternaamId, b.AchternaamId);
        if (r == 0)
            r = vergelijk(Teksttabel::Tussenvoegsel, a.TussenvoegselId, b.TussenvoegselId);
        if (r == 0) {
            // The call name's id is looked up in the same Voornaam table, so a call name compares
            // directly with another person's given names.
            const auto voornaam = [](const ClsPersoonRecord& p) { return p.VoornaamId != 0 ? p.VoornaamId : p.RoepnaamId; };
            r = vergelijk(Teksttabel::Voornaam, voornaam(a), voornaam(b));
        }
        if (r != 0)
            return r < 0;
    }
    // Chosen per person: one person's birth date may be compared with the other's baptism date.
    const auto geboorte = [](const ClsPersoonRecord& p) { return p.DatumGeboorte.isLeeg() ? p.DatumDoop : p.DatumGeboorte; };
    int r = ClsDatum::Vergelijk(geboorte(a), geboorte(b));
    if (r != 0)
        return r < 0;
    r = ClsTijd::Vergelijk(a.TijdstipGeboorte, b.TijdstipGeboorte);
    if (r != 0)
        return r < 0;
    const auto overlijden = [](const ClsPersoonRecord& p) {
        return p.d_datumOverlijden.isLeeg() ? p.DatumLijkbezorging : p.d_datumOverlijden;
    };
    r = ClsDatum::Vergelijk(overlijden(a), overlijden(b));
    if (r != 0)
        return r < 0;
    // Persons with different Ids therefore never tie.
    return a.Id < b.Id;
}
