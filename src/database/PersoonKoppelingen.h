#pragma once
// The orders in which the link queries hand out a person's links. Each order ends on
// something that tells two different links apart where the data allows, so that a list
// comes out the same every time.
//
//   general      partners by the date of their relation, then relation id; parents by
//                kind, men before women; children by their first date, birth time and id;
//                other roles by the place of the role in its event, the role, the linked
//                person's first date and id
//   user         the link's Volgorde, unsigned
//   event date   the date of the event (given by the caller), then as the other roles
//   family       the linked person's first date, birth time, id
//   relation     relation id, role, linked person id, kind

#include "database/ClsPersoonKoppeling.h"

#include <functional>

struct ClsPersoonKoppelingVergelijk {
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

void sorteerAlgemeen(PersoonKoppelingVector& koppelingen);
void sorteerOpGebruikersvolgorde(PersoonKoppelingVector& koppelingen);
void sorteerGezin(PersoonKoppelingVector& koppelingen);
void sorteerOpRelatie(PersoonKoppelingVector& koppelingen);
// The date of each entry's event is taken once per entry, before the sort.
void sorteerOpGebeurtenisdatum(PersoonKoppelingVector& koppelingen,
                               const std::function<ClsDatum(const ClsPersoonKoppeling&)>& gebeurtenisdatum);

} // namespace PersoonKoppelingen
