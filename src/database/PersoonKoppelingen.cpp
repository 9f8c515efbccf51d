#include "database/PersoonKoppelingen.h"

#include "database/NsKoppelingrollen.h"

#include <algorithm>
#include <numeric>

namespace {

template <class T>
int drieweg(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int vergelijkGezin(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b)
{
    if (const int r = ClsDatum::Vergelijk(a.Persoon.eersteDatum(), b.Persoon.eersteDatum()))
        return r;
    if (const int r = ClsTijd::Vergelijk(a.Persoon.TijdstipGeboorte, b.Persoon.TijdstipGeboorte))
        return r;
    return drieweg(a.Persoon.Id, b.Persoon.Id);
}

// Links of other roles: the place of the role in its event, the role, the linked person.
int vergelijkOverige(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b)
{
    const int rolA = a.Koppeling.KoppelingRol;
    const int rolB = b.Koppeling.KoppelingRol;
    if (const int r = drieweg(NsKoppelingrollen::positieInGebeurtenis(rolA), NsKoppelingrollen::positieInGebeurtenis(rolB)))
        return r;
    if (const int r = drieweg(rolA, rolB))
        return r;
    if (const int r = ClsDatum::Vergelijk(a.Persoon.eersteDatum(), b.Persoon.eersteDatum()))
        return r;
    return drieweg(a.Koppeling.Persoon2Id, b.Koppeling.Persoon2Id);
}

int vergelijkAlgemeen(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b)
{
    switch (a.Koppeling.KoppelingRol) {
    case NsKoppelingrollen::Partner:
        if (const int r = ClsDatum::Vergelijk(a.DatumRelatie, b.DatumRelatie))
            return r;
        if (const int r = drieweg(a.Koppeling.RelatieId, b.Koppeling.RelatieId))
            return r;
        return drieweg(a.Koppeling.Persoon2Id, b.Koppeling.Persoon2Id);
    case NsKoppelingrollen::Ouder:
        if (const int r = drieweg(a.Koppeling.Koppelingsoort, b.Koppeling.Koppelingsoort))
            return r;
        // The higher sex value first: men (1) before women (0); unknown (2) before both.
        if (const int r = drieweg(b.Persoon.Geslacht, a.Persoon.Geslacht))
            return r;
        return drieweg(a.Koppeling.Persoon2Id, b.Koppeling.Persoon2Id);
    case NsKoppelingrollen::Kind:
        return vergelijkGezin(a, b);
    default:
        return vergelijkOverige(a, b);
    }
}

} // namespace

bool ClsPersoonKoppelingVergelijk::operator()(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b) const
{
    return vergelijkAlgemeen(a, b) < 0;
}

bool ClsPersoonKoppelingVergelijkGebruiker::operator()(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b) const
{
    return uint32_t(a.Koppeling.Volgorde) < uint32_t(b.Koppeling.Volgorde);
}

bool ClsPersoonKoppelingVergelijkGezin::operator()(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b) const
{
    return vergelijkGezin(a, b) < 0;
}

bool ClsPersoonKoppelingVergelijkRelatie::operator()(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b) const
{
    const ClsKoppelingRecord& x = a.Koppeling;
    const ClsKoppelingRecord& y = b.Koppeling;
    if (x.RelatieId != y.RelatieId)
        return x.RelatieId < y.RelatieId;
    if (x.KoppelingRol != y.KoppelingRol)
        return x.KoppelingRol < y.KoppelingRol;
    if (x.Persoon2Id != y.Persoon2Id)
        return x.Persoon2Id < y.Persoon2Id;
    return x.Koppelingsoort < y.Koppelingsoort;
}

namespace PersoonKoppelingen {

void sorteerAlgemeen(PersoonKoppelingVector& koppelingen)
{
    std::sort(koppelingen.begin(), koppelingen.end(), ClsPersoonKoppelingVergelijk());
}

void sorteerOpGebruikersvolgorde(PersoonKoppelingVector& koppelingen)
{
    std::sort(koppelingen.begin(), koppelingen.end(), ClsPersoonKoppelingVergelijkGebruiker());
}

void sorteerGezin(PersoonKoppelingVector& koppelingen)
{
    std::sort(koppelingen.begin(), koppelingen.end(), ClsPersoonKoppelingVergelijkGezin());
}

void sorteerOpRelatie(PersoonKoppelingVector& koppelingen)
{
    std::sort(koppelingen.begin(), koppelingen.end(), ClsPersoonKoppelingVergelijkRelatie());
}

void sorteerOpGebeurtenisdatum(PersoonKoppelingVector& koppelingen,
                               const std::function<ClsDatum(const ClsPersoonKoppeling&)>& gebeurtenisdatum)
{
    std::vector<ClsDatum> datums;
    datums.reserve(koppelingen.size());
    for (const ClsPersoonKoppeling& k : koppelingen)
        datums.push_back(gebeurtenisdatum ? gebeurtenisdatum(k) : ClsDatum());
    std::vector<size_t> volgorde(koppelingen.size());
    std::iota(volgorde.begin(), volgorde.end(), size_t(0));
    std::sort(volgorde.begin(), volgorde.end(), [&](size_t i, size_t j) {
        if (const int r = ClsDatum::Vergelijk(datums[i], datums[j]))
            return r < 0;
        return vergelijkOverige(koppelingen[i], koppelingen[j]) < 0;
    });
    PersoonKoppelingVector gesorteerd;
    gesorteerd.reserve(koppelingen.size());
    for (const size_t i : volgorde)
        gesorteerd.push_back(koppelingen[i]);
    koppelingen.swap(gesorteerd);
}

} // namespace PersoonKoppelingen
