#pragma once
// The orders in which the link queries hand out a person's links.
//
//   general      by the role group first (partners, parents, children, others), so that a
//                mixed list is still one strict weak order; then partners by the date of
//                their relation and relation id; parents by kind, unknown sex before men
//                before women, then the link's Volgorde; children by first date, birth
//                time, the link's child order (PersoonKoppelingen::kindvolgorde) and id;
//                other roles by display position of the role, role, first date, birth
//                time, last date, surname and id
//   event date   the date of the event the row belongs to, then position, first date,
//                birth time, last date, surname and id
//   user         the link's Volgorde, unsigned
//   family       the linked person's first date, birth time, child order, id
//   person       the linked person's id
//   relation     relation id, role, linked person id, kind
//
// The partner date: on a thread that reads without the privacy filter the date the query
// filled in; on a filtered thread the relation's own dates, read afresh from the open tree.
// The surname and the event dates are read from the open tree (Nskestrum::OpenDatabase).

#include "database/ClsPersoonKoppeling.h"

#include <functional>

struct ClsPersoonKoppelingVergelijk {
    bool operator()(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b) const;
};
struct ClsPersoonKoppelingVergelijkGebeurtenisdatum {
    bool operator()(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b) const;
};
struct ClsPersoonKoppelingVergelijkPersoon {
    bool operator()(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b) const;
};
struct ClsPersoonKoppelingVergelijkGebruiker {
    bool operator()(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b) const;
};
struct ClsPersoonKoppelingVergelijkGezin {
    bool operator()(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b) const;
};
struct ClsPersoonKoppelingVergelijkRelatie {
    bool operator()(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b) const;
};

namespace PersoonKoppelingen {

// The order among undated children of a child link: its Volgorde, which is the child's id
// unless an import gave the file's order of the family's children (the family's ids in the
// order of its CHIL lines); a link moved into a relation has 0 and counts as its child's id.
inline uint32_t kindvolgorde(const ClsKoppelingRecord& k)
{
    return k.Volgorde != 0 ? uint32_t(k.Volgorde) : k.Persoon2Id;
}

void sorteerAlgemeen(PersoonKoppelingVector& koppelingen);
void sorteerOpGebruikersvolgorde(PersoonKoppelingVector& koppelingen);
void sorteerGezin(PersoonKoppelingVector& koppelingen);
void sorteerOpRelatie(PersoonKoppelingVector& koppelingen);
// The event-date order with the date of each entry's event taken once per entry, before
// the sort (the same order as ClsPersoonKoppelingVergelijkGebeurtenisdatum).
void sorteerOpGebeurtenisdatum(PersoonKoppelingVector& koppelingen,
                               const std::function<ClsDatum(const ClsPersoonKoppeling&)>& gebeurtenisdatum);
// The event date of a row as the event-date order uses it: the date of the event behind an
// as-witness row, the empty date for every other row.
ClsDatum gebeurtenisdatum(const ClsPersoonKoppeling& koppeling);

} // namespace PersoonKoppelingen
