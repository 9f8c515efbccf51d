/*
 * Finds and reports loops in the biological parent links, in two separate ways. For one person, a
 * first walk numbers the ancestors and a second collects the descendants; whoever is in both lies
 * on a loop through that person and goes into the report and the caller's list. The component
 * search instead reads all links once and returns a map, from which a caller can build the binnen
 * filter for those walks. Nothing is kept between calls: the list of reported persons belongs to
 * the caller.
 */
#include "checks/ControleerKwartierlus.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "database/ZoekKoppelingen.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Numbers from here up are no longer doubled: a father then gets this value and a mother one more.
// The largest number that is doubled, 0x3FFFFFFE, gives at most 0x7FFFFFFD, which still fits in
// int32_t. Very deep ancestors can therefore share a number.
constexpr int32_t Plafond = 0x3FFFFFFF;

// The ahnentafel numbers of the ancestors reached by biological parent links, depth
// first, parents in the order of the link search; the first number a person gets stays.
std::map<uint32_t, int32_t> nummerVoorouders(ClsDatabase& db, uint32_t start, const std::function<bool(uint32_t)>& binnen)
{
    std::map<uint32_t, int32_t> nummers;
    struct Stap {
        // The number for a male parent, 2n for a child numbered n; any other parent gets one more.
        // For child 5 that is 10 and 11.
        int32_t vader;
        PersoonKoppelingVector ouders;
        size_t volgende = 0;
    };
    std::vector<Stap> stapel;
    // A person is numbered before any of its parents is looked at. That ends the walk on a loop: a
    // link back to the start finds number 1 already given.
    const auto betreed = [&](uint32_t id, int32_t n) {
        nummers.emplace(id, n);
        stapel.push_back({n >= Plafond ? Plafond : 2 * n, ZoekKoppelingen2(db, id)});
    };
    betreed(start, 1);
    while (!stapel.empty()) {
        Stap& stap = stapel.back();
        if (stap.volgende >= stap.ouders.size()) {
            stapel.pop_back();
            continue;
        }
        const ClsPersoonKoppeling& ouder = stap.ouders[stap.volgende++];
        if (ouder.Koppeling.Koppelingsoort != 0)
            continue;
        // Copied out before betreed, whose push onto stapel may move the elements and leave stap
        // dangling.
        const uint32_t id = ouder.Persoon.Id;
        const int32_t n = ouder.Persoon.Geslacht == ClsPersoonRecord::Man ? stap.vader : stap.vader + 1;
        if (nummers.contains(id) || (binnen && !binnen(id)))
            continue;
        betreed(id, n);
    }
    return nummers;
}

std::set<uint32_t> verzamelAfstammelingen(ClsDatabase& db, uint32_t start, const std::function<bool(uint32_t)>& binnen)
{
    std::set<uint32_t> gezien{start};
    std::vector<uint32_t> stapel{start};
    while (!stapel.empty()) {
        const uint32_t id = stapel.back();
        stapel.pop_back();
        const PersoonKoppelingVector kinderen = ZoekKoppelingen3(db, id, false);
        // Reversed onto the stack, so that the first child is walked first.
        for (auto k = kinderen.rbegin(); k != kinderen.rend(); ++k) {
            if (k->Koppeling.Koppelingsoort != 0 || (binnen && !binnen(k->Persoon.Id)))
                continue;
            // Marked when stacked, not when taken off, so a person reached through two parents is
            // stacked once and a loop cannot keep the walk going.
            if (gezien.insert(k->Persoon.Id).second)
                stapel.push_back(k->Persoon.Id);
        }
    }
    return gezien;
}

} // namespace

QString ControleerKwartierlus(ClsDatabase& db, QString tekst, IdVector& gemeld, uint32_t persoonId,
                              const std::function<bool(uint32_t)>& binnen)
{
    if (!db.isGeopend)
        return tekst;
    // Someone on a loop has both a child and a parent, so a person lacking either is dismissed
    // before the costlier walks.
    const PersoonKoppelingVector kinderen = ZoekKoppelingen3(db, persoonId, false);
    if (kinderen.empty() || ZoekKoppelingen2(db, persoonId).empty())
        return tekst;
    const ClsPersoonRecord p = db.leesPersoon(persoonId);
    const std::map<uint32_t, int32_t> voorouders = nummerVoorouders(db, persoonId, binnen);
    // The children here have links of every kind, while the walks follow only Koppelingsoort 0. A
    // hit is therefore no proof yet; the intersection below decides.
    if (std::none_of(kinderen.begin(), kinderen.end(),
                     [&](const ClsPersoonKoppeling& k) { return voorouders.contains(k.Persoon.Id); }))
        return tekst;
    const std::set<uint32_t> afstammelingen = verzamelAfstammelingen(db, persoonId, binnen);
    std::map<int32_t, uint32_t> leden;
    for (const auto& [id, nummer] : voorouders) {
        // The start person is in both sets too, but is left out because the report names it
        // separately as first and last line.
        if (id == persoonId || !afstammelingen.contains(id))
            continue;
        // Every member counts as reported, also one whose number another member took, so
        // that the loop is not reported again from it.
        if (std::find(gemeld.begin(), gemeld.end(), int32_t(id)) == gemeld.end())
            gemeld.push_back(int32_t(id));
        // Keyed by number, so the report runs from low to high. Two biological fathers of one
        // child both get 2n; the ids come in ascending order, so the higher id keeps the line.
        leden[nummer] = id;
    }
    // Happens when the child found among the ancestors is attached by a non-biological link only.
    if (leden.empty())
        return tekst;
    const QString naam = db.persoonWeergavenaam(p, false, false);
    tekst += Vertaal(u"Kwartierlus "_s) + naam + u"\r\n"_s;
    tekst += u"1 "_s + naam + u"\r\n"_s;
    // If A and B are each other's parent and B is a man, the report on A reads, after the heading:
    // 1 A, 2 B, 1 A.
    for (const auto& [nummer, id] : leden)
        tekst += QString::number(nummer) + u' ' + db.persoonWeergavenaam(db.leesPersoon(id), false, false) + u"\r\n"_s;
    tekst += u"1 "_s + naam + u"\r\n"_s;
    return tekst;
}

std::unordered_map<uint32_t, uint32_t> KwartierlusComponenten(ClsDatabase& db)
{
    // The biological child -> parent links as pairs of dense numbers.
    std::vector<std::pair<uint32_t, uint32_t>> paren;
    const uint32_t aantal = db.koppelingen.aantal();
    for (uint32_t m = 0; m < aantal; ++m) {
        const ClsKoppelingRecord k = db.koppelingen.record(int32_t(m));
        // A link from a person to itself is dropped; it could only form a component of one, which
        // is not reported.
        if (k.KoppelingRol == NsKoppelingrollen::Ouder && k.Koppelingsoort == 0 && k.Persoon1Id != k.Persoon2Id)
            paren.emplace_back(k.Persoon1Id, k.Persoon2Id);
    }
    std::vector<uint32_t> ids;
    ids.reserve(paren.size() * 2);
    for (const auto& [kind, ouder] : paren) {
        ids.push_back(kind);
        ids.push_back(ouder);
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // The position in the sorted ids without duplicates: with 7, 12 and 30, person 12 becomes 1.
    // The id must be present, which holds because both ends of every pair were added.
    const auto nummer = [&ids](uint32_t id) {
        return uint32_t(std::lower_bound(ids.begin(), ids.end(), id) - ids.begin());
    };
    const size_t n = ids.size();
    // The parents of node v will be doel[begin[v]] up to, not including, doel[begin[v + 1]].
    // Counting one place further lets the running sum yield the starts: edges 0-1, 0-2 and 1-2
    // give 0, 2, 1, 0 and then 0, 2, 3, 3.
    std::vector<uint32_t> begin(n + 1, 0);
    std::vector<std::pair<uint32_t, uint32_t>> randen;
    randen.reserve(paren.size());
    for (const auto& [kind, ouder] : paren)
        randen.emplace_back(nummer(kind), nummer(ouder));
    for (const auto& r : randen)
        ++begin[r.first + 1];
    for (size_t i = 0; i < n; ++i)
        begin[i + 1] += begin[i];
    std::vector<uint32_t> doel(randen.size());
    {
        // Write positions that advance while filling; a copy, because the search below still needs
        // the starts in begin.
        std::vector<uint32_t> plek(begin.begin(), begin.end() - 1);
        for (const auto& r : randen)
            doel[plek[r.first]++] = r.second;
    }

    // Tarjan's algorithm without recursion.
    constexpr uint32_t Geen = UINT32_MAX;
    // index is the order of first visit, laag the lowest index found reachable among nodes still
    // on stapel.
    std::vector<uint32_t> index(n, Geen), laag(n, 0), component(n, Geen);
    std::vector<uint8_t> opStapel(n, 0);
    std::vector<uint32_t> stapel;
    std::vector<std::pair<uint32_t, uint32_t>> aanroep;   // node, next edge
    uint32_t teller = 0;
    uint32_t componenten = 0;
    std::unordered_map<uint32_t, uint32_t> uitkomst;
    for (uint32_t s = 0; s < n; ++s) {
        if (index[s] != Geen)
            continue;
        aanroep.emplace_back(s, begin[s]);
        index[s] = laag[s] = teller++;
        stapel.push_back(s);
        opStapel[s] = 1;
        while (!aanroep.empty()) {
            auto& [v, rand] = aanroep.back();
            if (rand < begin[v + 1]) {
                // The edge position moves on before the push, since emplace_back may move the
                // elements and invalidate v and rand. Neither may be used after it.
                const uint32_t w = doel[rand++];
                if (index[w] == Geen) {
                    index[w] = laag[w] = teller++;
                    stapel.push_back(w);
                    opStapel[w] = 1;
                    aanroep.emplace_back(w, begin[w]);
                } else if (opStapel[w]) {
                    // Only for nodes still on stapel: one already taken off belongs to a finished
                    // component and must not lower laag.
                    laag[v] = std::min(laag[v], index[w]);
                }
                continue;
            }
            // A copy, because v refers to the element removed on the next line.
            const uint32_t klaar = v;
            aanroep.pop_back();
            // Does what the return from a recursive call would do: hands the lowest index reached
            // to the calling node.
            if (!aanroep.empty())
                laag[aanroep.back().first] = std::min(laag[aanroep.back().first], laag[klaar]);
            // When equal, no path leads further back, and klaar with everything above it on stapel
            // forms one component.
            if (laag[klaar] != index[klaar])
                continue;
            uint32_t w;
            do {
                w = stapel.back();
                stapel.pop_back();
                opStapel[w] = 0;
                component[w] = componenten;
            } while (w != klaar);
            ++componenten;
        }
    }
    // Components of one are persons on no loop. They used up a number as well, so the numbers in
    // the result can have gaps.
    std::vector<uint32_t> grootte(componenten, 0);
    for (uint32_t v = 0; v < n; ++v)
        ++grootte[component[v]];
    for (uint32_t v = 0; v < n; ++v)
        if (grootte[component[v]] >= 2)
            uitkomst.emplace(ids[v], component[v]);
    return uitkomst;
}
