#pragma once
// One link of a person as the link queries give it: the link record from the person's
// side, a copy of the linked person's record (as read, after the privacy filter) and, for
// a partner, what the relation says about the partnership. A plain value.

#include "dates/ClsDatum.h"
#include "platform/ClsDiensten.h"
#include "store/ClsKoppelingRecord.h"
#include "store/ClsPersoonRecord.h"

#include <QString>
#include <cstdint>
#include <vector>

class ClsDatabase;

struct ClsPersoonKoppeling {
    ClsKoppelingRecord Koppeling;
    ClsPersoonRecord Persoon;
    ClsDatum DatumRelatie;            // partners: the date of the event that dates the relation
    ClsDatum DatumOntbintenis;        // partners: the end of the relation
    uint32_t AnderOuderId = 0;        // children: filled by the person window
    uint32_t NotitieIdRelatie = 0;
    uint32_t PlaatsIdRelatie = 0;
    uint32_t PlaatsIdOntbintenis = 0;
    uint32_t AnderOuderKoppelingsoort = 0;
    uint32_t Relatievorm = 0;         // partners: 0-4, 5 when the relation could not be read

    ClsPersoonKoppeling() = default;
    ClsPersoonKoppeling(const ClsKoppelingRecord& koppeling, const ClsPersoonRecord& persoon)
        : Koppeling(koppeling), Persoon(persoon)
    {
    }
    ClsPersoonKoppeling(const ClsPersoonRecord& persoon, const ClsKoppelingRecord& koppeling)
        : Koppeling(koppeling), Persoon(persoon)
    {
    }

    // Dutch words for the row, translated; the texts never change the row.
    // "[adoptie] " and the like for a non-biological child link; empty for biological.
    QString KindRelatieLabel() const;
    // The linked person seen from the row's person ("echtgenote", "grootvader",
    // "kleinzoon"); generatie 1 for parent or child.
    QString VerwantschapsWoord(int32_t generatie, bool metLabel) const;
    // The relation behind a partner row, as a noun or in verb form.
    QString HuwelijksTekst(bool werkwoordsvorm, bool hoofdletter) const;

    // Witness rows. The name of the event a witness row belongs to, or empty.
    QString GebeurtenisNaam() const;
    QString GebeurtenisNaam(ClsDatabase& database) const;
    // The person or couple of the event behind an as-witness row, in colour markup with the
    // names escaped, and the date; empty for any other row.
    QString Beschrijving(bool metId) const;
    QString Beschrijving(ClsDatabase& database, bool metId) const;
    // The date of the event behind an as-witness row; the empty date for any other row.
    ClsDatum GebeurtenisDatum() const;
    ClsDatum GebeurtenisDatum(ClsDatabase& database) const;
    // The display position of a witness-side role (1-23), 0 for every other role.
    uint32_t RolVolgorde() const;
};
static_assert(sizeof(ClsPersoonKoppeling) == 336);

using PersoonKoppelingVector = std::vector<ClsPersoonKoppeling>;
