/*
 * Puts the links between persons in the orders that lists need. Three-way comparisons try one key
 * after another, and the first that differs decides; the comparator types turn their sign into the
 * "comes before" that sorting asks for. The sort functions order positions first and then rebuild
 * the vector in that order. Surnames, and in one privacy mode relation dates, are read from the
 * open tree during the comparing, so that tree must not change while a sort runs.
 */
#include "database/PersoonKoppelingen.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"

#include <algorithm>
#include <numeric>

namespace {

// Needs only the less-than operator. Subtracting instead would go wrong for unsigned ids, where 2
// - 5 wraps to a large positive number.
template <class T>
int drieweg(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Children born on the same day are told apart by birth time, then by the order stored in the
// link. The person id comes last, so rows of two different persons never tie.
int vergelijkGezin(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b)
{
    if (const int r = ClsDatum::Vergelijk(a.Persoon.eersteDatum(), b.Persoon.eersteDatum()))
        return r;
    if (const int r = ClsTijd::Vergelijk(a.Persoon.TijdstipGeboorte, b.Persoon.TijdstipGeboorte))
        return r;
    if (const int r = drieweg(PersoonKoppelingen::kindvolgorde(a.Koppeling), PersoonKoppelingen::kindvolgorde(b.Koppeling)))
        return r;
    return drieweg(a.Persoon.Id, b.Persoon.Id);
}

// An absent surname (no text under the id) goes first; case is ignored.
int vergelijkAchternaam(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b)
{
    const ClsDatabase* db = Nskestrum::OpenDatabase;
    // Without a tree all surnames count as equal and the next key, the id, decides.
    if (db == nullptr)
        return 0;
    const QString x = db->achternamen.geefTekst(uint32_t(a.Persoon.AchternaamId), false);
    const QString y = db->achternamen.geefTekst(uint32_t(b.Persoon.AchternaamId), false);
    // The test is for null, not for empty, so a stored empty text still counts as present. If only
    // the first is absent, false against true gives -1 and it goes first; if both are, the result
    // is 0 and the next key decides.
    if (x.isNull() || y.isNull())
        return drieweg(!x.isNull(), !y.isNull());
    return Nsstringtool::CompareLocale(x, y, Nsstringtool::IgnoreCase);
}

// The persons' own keys after the role steps: first date, birth time, last date, surname, id.
int vergelijkPersonen(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b)
{
    if (const int r = ClsDatum::Vergelijk(a.Persoon.eersteDatum(), b.Persoon.eersteDatum()))
        return r;
    if (const int r = ClsTijd::Vergelijk(a.Persoon.TijdstipGeboorte, b.Persoon.TijdstipGeboorte))
        return r;
    if (const int r = ClsDatum::Vergelijk(a.Persoon.tweedeDatum(), b.Persoon.tweedeDatum()))
        return r;
    if (const int r = vergelijkAchternaam(a, b))
        return r;
    return drieweg(a.Persoon.Id, b.Persoon.Id);
}

int vergelijkOverige(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b)
{
    const int rolA = a.Koppeling.KoppelingRol;
    const int rolB = b.Koppeling.KoppelingRol;
    if (const int r = drieweg(NsKoppelingrollen::rolVolgorde(rolA), NsKoppelingrollen::rolVolgorde(rolB)))
        return r;
    // Roles that share a rank are separated by their number, so that their rows do not mix.
    if (const int r = drieweg(rolA, rolB))
        return r;
    return vergelijkPersonen(a, b);
}

// The date of a partner row's relation; see the header for the two threads' sources.
ClsDatum relatiedatum(const ClsPersoonKoppeling& k)
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    // Outside the Controle mode the date already in the row is used and the tree is not read.
    if (PrivacyModusPerThread::HuidigeModus() != PrivacyModusPerThread::Controle || db == nullptr)
        return k.DatumRelatie;
    const ClsRelatieRecord relatie = db->leesRelatie(k.Koppeling.RelatieId, false);
    // The first filled date wins, in this order: with no DatumAanvangRelatie, the church or
    // contract date is taken even if the registration date is filled too. If none is filled the
    // result is an empty date.
    for (const ClsDatum d : {relatie.DatumAanvangRelatie, relatie.DatumKerkelijkHuwelijkOfSamenlevingscontract,
                             relatie.DatumOndertrouwOfAangifteRegistratie})
        if (!d.isLeeg())
            return d;
    return ClsDatum();
}

// Gives each of the three close roles a group of its own and puts the rest together in the last.
int rolgroep(int rol)
{
    switch (rol) {
    case NsKoppelingrollen::Partner: return 0;
    case NsKoppelingrollen::Ouder: return 1;
    case NsKoppelingrollen::Kind: return 2;
    default: return 3;
    }
}

int vergelijkAlgemeen(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b)
{
    // Rows of different groups would otherwise be compared by different keys each way.
    if (const int r = drieweg(rolgroep(a.Koppeling.KoppelingRol), rolgroep(b.Koppeling.KoppelingRol)))
        return r;
    // Both rows are in the same group here, so the role of the first settles the keys for both.
    switch (a.Koppeling.KoppelingRol) {
    case NsKoppelingrollen::Partner:
        // In the Controle mode this reads two relation records for each comparison.
        if (const int r = ClsDatum::Vergelijk(relatiedatum(a), relatiedatum(b)))
            return r;
        return drieweg(a.Koppeling.RelatieId, b.Koppeling.RelatieId);
    case NsKoppelingrollen::Ouder:
        if (const int r = drieweg(a.Koppeling.Koppelingsoort, b.Koppeling.Koppelingsoort))
            return r;
        // The higher sex value first: unknown (2), then men (1), then women (0).
        if (const int r = drieweg(b.Persoon.Geslacht, a.Persoon.Geslacht))
            return r;
        // Then the order of the links, which an import gives as the file lists the families.
        return drieweg(uint32_t(a.Koppeling.Volgorde), uint32_t(b.Koppeling.Volgorde));
    case NsKoppelingrollen::Kind:
        return vergelijkGezin(a, b);
    default:
        return vergelijkOverige(a, b);
    }
}

// The tie-break after equal event dates, shared by the comparator and the sort that takes its
// dates beforehand. Unlike the general order it does not separate roles of equal rank by number,
// so their rows are mixed by the persons' dates.
int vergelijkNaGebeurtenis(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b)
{
    if (const int r = drieweg(NsKoppelingrollen::rolVolgorde(a.Koppeling.KoppelingRol),
                              NsKoppelingrollen::rolVolgorde(b.Koppeling.KoppelingRol)))
        return r;
    return vergelijkPersonen(a, b);
}

} // namespace

bool ClsPersoonKoppelingVergelijk::operator()(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b) const
{
    // Strictly below zero: equal rows must give false both ways, or std::sort has undefined
    // behaviour.
    return vergelijkAlgemeen(a, b) < 0;
}

bool ClsPersoonKoppelingVergelijkGebeurtenisdatum::operator()(const ClsPersoonKoppeling& a,
                                                            const ClsPersoonKoppeling& b) const
{
    if (const int r = ClsDatum::Vergelijk(a.GebeurtenisDatum(), b.GebeurtenisDatum()))
        return r < 0;
    return vergelijkNaGebeurtenis(a, b) < 0;
}

bool ClsPersoonKoppelingVergelijkPersoon::operator()(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b) const
{
    // Links to the same person count as equal, whatever their role or relation.
    return a.Persoon.Id < b.Persoon.Id;
}

bool ClsPersoonKoppelingVergelijkGebruiker::operator()(const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b) const
{
    // Volgorde is compared as unsigned, here and for parents, so a value with the top bit set goes
    // last instead of first.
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
    // Brings the rows of one relation together. Only fields of the link take part, so two rows are
    // equal when all four agree, whatever their person records hold.
    if (x.RelatieId != y.RelatieId)
        return x.RelatieId < y.RelatieId;
    if (x.KoppelingRol != y.KoppelingRol)
        return x.KoppelingRol < y.KoppelingRol;
    if (x.Persoon2Id != y.Persoon2Id)
        return x.Persoon2Id < y.Persoon2Id;
    return x.Koppelingsoort < y.Koppelingsoort;
}

namespace PersoonKoppelingen {

namespace {

// Sorts positions instead of the links, which are large, and moves each link once. The
// sort makes the same comparisons in the same order as a sort of the links themselves,
// so links that compare equal end where they would have. kleiner compares two positions,
// so that an order can take its keys once before.
template <class Kleiner>
void sorteerOpPositie(PersoonKoppelingVector& koppelingen, const Kleiner& kleiner)
{
    if (koppelingen.size() < 2)
        return;
    std::vector<uint32_t> volgorde(koppelingen.size());
    std::iota(volgorde.begin(), volgorde.end(), 0u);
    // The comparison looks the links up by position, so the vector must stay untouched until the
    // sort is done; the moving starts after it.
    std::sort(volgorde.begin(), volgorde.end(), kleiner);
    // Mostly the rows stand in order already: nothing to move then.
    if (std::is_sorted(volgorde.begin(), volgorde.end()))
        return;
    PersoonKoppelingVector gesorteerd;
    gesorteerd.reserve(koppelingen.size());
    // Each entry is the old position of the link that comes next: 2, 0, 1 puts the third link
    // first. A position occurs once, so no link is read after it was moved away.
    for (const uint32_t i : volgorde)
        gesorteerd.push_back(std::move(koppelingen[i]));
    // The links now live in new storage, so references and iterators taken before the call must
    // not be used afterwards.
    koppelingen.swap(gesorteerd);
}

template <class Vergelijk>
void sorteerVia(PersoonKoppelingVector& koppelingen, const Vergelijk& vergelijk)
{
    // Turns a comparison of links into one of positions, reading them where they stand.
    sorteerOpPositie(koppelingen, [&](uint32_t i, uint32_t j) { return vergelijk(koppelingen[i], koppelingen[j]); });
}

} // namespace

void sorteerAlgemeen(PersoonKoppelingVector& koppelingen)
{
    sorteerVia(koppelingen, ClsPersoonKoppelingVergelijk());
}

void sorteerOpGebruikersvolgorde(PersoonKoppelingVector& koppelingen)
{
    sorteerVia(koppelingen, ClsPersoonKoppelingVergelijkGebruiker());
}

void sorteerGezin(PersoonKoppelingVector& koppelingen)
{
    // The family order's first date, taken once per link rather than in every comparison;
    // the comparisons give what ClsPersoonKoppelingVergelijkGezin gives.
    std::vector<ClsDatum> datums;
    datums.reserve(koppelingen.size());
    for (const ClsPersoonKoppeling& k : koppelingen)
        datums.push_back(k.Persoon.eersteDatum());
    sorteerOpPositie(koppelingen, [&](uint32_t i, uint32_t j) {
        // These steps repeat vergelijkGezin key by key; a key changed in one must be changed in
        // the other, or the two family orders drift apart.
        if (const int r = ClsDatum::Vergelijk(datums[i], datums[j]))
            return r < 0;
        const ClsPersoonRecord& a = koppelingen[i].Persoon;
        const ClsPersoonRecord& b = koppelingen[j].Persoon;
        if (const int r = ClsTijd::Vergelijk(a.TijdstipGeboorte, b.TijdstipGeboorte))
            return r < 0;
        const uint32_t x = kindvolgorde(koppelingen[i].Koppeling);
        const uint32_t y = kindvolgorde(koppelingen[j].Koppeling);
        return x != y ? x < y : a.Id < b.Id;
    });
}

void sorteerOpRelatie(PersoonKoppelingVector& koppelingen)
{
    sorteerVia(koppelingen, ClsPersoonKoppelingVergelijkRelatie());
}

void sorteerOpGebeurtenisdatum(PersoonKoppelingVector& koppelingen,
                               const std::function<ClsDatum(const ClsPersoonKoppeling&)>& gebeurtenisdatum)
{
    std::vector<ClsDatum> datums;
    datums.reserve(koppelingen.size());
    // The parameter hides the free function of the same name. It is called once per link, before
    // the sort, so a costly lookup is not repeated in the comparisons. With an empty function all
    // dates are equal, and the role and the persons' own keys give the order.
    for (const ClsPersoonKoppeling& k : koppelingen)
        datums.push_back(gebeurtenisdatum ? gebeurtenisdatum(k) : ClsDatum());
    std::vector<size_t> volgorde(koppelingen.size());
    std::iota(volgorde.begin(), volgorde.end(), size_t(0));
    std::sort(volgorde.begin(), volgorde.end(), [&](size_t i, size_t j) {
        if (const int r = ClsDatum::Vergelijk(datums[i], datums[j]))
            return r < 0;
        return vergelijkNaGebeurtenis(koppelingen[i], koppelingen[j]) < 0;
    });
    PersoonKoppelingVector gesorteerd;
    gesorteerd.reserve(koppelingen.size());
    for (const size_t i : volgorde)
        gesorteerd.push_back(koppelingen[i]);
    // The vector is replaced on each call, even when the order was right already.
    koppelingen.swap(gesorteerd);
}

ClsDatum gebeurtenisdatum(const ClsPersoonKoppeling& koppeling)
{
    // Has the form that sorteerOpGebeurtenisdatum takes, for callers content with the date the
    // link itself gives.
    return koppeling.GebeurtenisDatum();
}

} // namespace PersoonKoppelingen
