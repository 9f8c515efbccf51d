/*
 * Works out kinship by walking the links of the tree from person to person, one role at a time.
 * metRol gives the persons one step away and langs repeats that step until nobody new turns up;
 * Omschrijving and Verwanten are built on these two. Verwanten gathers the kin of a pair in a
 * Kring once, after which EigenVerwantschap answers from that Kring without the database. Both
 * text functions take their nouns from the same word helpers, so they name kin alike.
 */
#include "checks/NsDirecteVerwantschap.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "kinship/ClsVerwantschapsbeschrijvingslijst.h"
#include "util/Vertaal.h"

#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace NsDirecteVerwantschap {

namespace {

// Keeps the far end of the links with this role, passing over an empty end and a link to the
// person himself. Somebody linked twice comes back twice, which the callers bear: they search the
// list, walk it or insert it into a set or map.
std::vector<uint32_t> metRol(ClsDatabase& db, uint32_t persoon, int rol)
{
    std::vector<uint32_t> uit;
    for (const ClsKoppelingRecord& k : db.koppelingenVan(persoon))
        if (k.KoppelingRol == rol && k.Persoon2Id != 0 && k.Persoon2Id != persoon)
            uit.push_back(k.Persoon2Id);
    return uit;
}

// Every person reached from the start along links of one role, with its number of steps
// (the nearest way); the starts themselves are not in it unless a loop leads back.
std::map<uint32_t, int> langs(ClsDatabase& db, const std::vector<uint32_t>& begin, int rol)
{
    // Breadth first: emplace refuses a person already reached, so the lowest step stays and a loop
    // in the links comes to an end. Somebody who is both parent and grandparent of the start keeps
    // 1.
    std::map<uint32_t, int> bereikt;
    std::vector<uint32_t> rand = begin;
    for (int stap = 1; !rand.empty(); ++stap) {
        std::vector<uint32_t> volgende;
        for (const uint32_t p : rand)
            for (const uint32_t q : metRol(db, p, rol))
                if (bereikt.emplace(q, stap).second)
                    volgende.push_back(q);
        rand = std::move(volgende);
    }
    return bereikt;
}

QString woord(uint8_t geslacht, const char16_t* man, const char16_t* vrouw, const char16_t* onbekend)
{
    return Vertaal(QString::fromUtf16(geslacht == ClsPersoonRecord::Man ? man : geslacht == ClsPersoonRecord::Vrouw ? vrouw : onbekend));
}

// An ancestor so many generations up: "vader", "grootvader", "overgrootvader".
QString voorouderwoord(int generaties, uint8_t geslacht)
{
    const QString ouder = woord(geslacht, u"vader", u"moeder", u"ouder");
    if (generaties <= 1)
        return ouder;
    const QString voorvoegsel = ClsVerwantschapsbeschrijvingslijst::GeneratieVoorvoegsel(uint64_t(generaties) + 1);
    return voorvoegsel.isEmpty() ? Vertaal(u"voorouder"_s) : voorvoegsel + ouder;
}

// A descendant so many generations down: "zoon", "kleinzoon", "achterkleinzoon".
QString nakomelingwoord(int generaties, uint8_t geslacht)
{
    switch (generaties) {
    case 1: return woord(geslacht, u"zoon", u"dochter", u"kind");
    case 2: return woord(geslacht, u"kleinzoon", u"kleindochter", u"kleinkind");
    case 3: return woord(geslacht, u"achterkleinzoon", u"achterkleindochter", u"achterkleinkind");
    default: return Vertaal(u"afstammeling in de %1e generatie"_s).arg(generaties);
    }
}

bool bevat(const std::vector<uint32_t>& lijst, uint32_t id)
{
    return std::find(lijst.begin(), lijst.end(), id) != lijst.end();
}

} // namespace

// The tests run from the line of descent to the relations by marriage, and the first match wins.
// So a's own child with a partner is found as a descendant before the stepchild test, and a's
// mother, partner of his father, as an ancestor before the stepparent test.
QString Omschrijving(ClsDatabase& db, uint32_t a, uint32_t b)
{
    using namespace NsKoppelingrollen;
    if (a == 0 || b == 0 || a == b)
        return {};
    const uint8_t geslacht = db.kopieerPersoon(b).Geslacht;
    const std::map<uint32_t, int> voorouders = langs(db, {a}, Ouder);
    if (const auto v = voorouders.find(b); v != voorouders.end())
        return voorouderwoord(v->second, geslacht);
    const std::map<uint32_t, int> nakomelingen = langs(db, {a}, Kind);
    if (const auto n = nakomelingen.find(b); n != nakomelingen.end())
        return nakomelingwoord(n->second, geslacht);
    const std::vector<uint32_t> partners = metRol(db, a, Partner);
    if (bevat(partners, b))
        return Vertaal(u"partner"_s);
    for (const uint32_t p : partners) {
        if (bevat(metRol(db, p, Ouder), b))
            return woord(geslacht, u"schoonvader", u"schoonmoeder", u"schoonouder");
        if (bevat(metRol(db, p, Kind), b))
            return woord(geslacht, u"stiefzoon", u"stiefdochter", u"stiefkind");
    }
    for (const uint32_t kind : metRol(db, a, Kind))
        if (bevat(metRol(db, kind, Partner), b))
            return woord(geslacht, u"schoonzoon", u"schoondochter", u"schoonkind");
    for (const uint32_t ouder : metRol(db, a, Ouder))
        if (bevat(metRol(db, ouder, Partner), b))
            return woord(geslacht, u"stiefvader", u"stiefmoeder", u"stiefouder");
    return {};
}

Kring Verwanten(ClsDatabase& db, uint32_t a, uint32_t b)
{
    using namespace NsKoppelingrollen;
    Kring kring;
    std::vector<uint32_t> twee;
    for (const uint32_t id : {a, b})
        if (id != 0)
            twee.push_back(id);
    // Both start together, so a person two steps above a and one above b is stored with 1.
    kring.voorouders = langs(db, twee, Ouder);
    kring.nakomelingen = langs(db, twee, Kind);
    for (const uint32_t id : twee)
        for (const uint32_t p : metRol(db, id, Partner))
            kring.partners.insert(p);
    // If one of the two is an ancestor of the other, he stands in these lists himself. He goes out
    // before the partners of the lines are gathered, so that his own partners are not taken for
    // those of an ancestor or descendant.
    for (const uint32_t id : twee) {
        kring.voorouders.erase(id);
        kring.nakomelingen.erase(id);
        kring.partners.erase(id);
    }
    const auto partnersVan = [&db, &twee](const std::map<uint32_t, int>& lijn, std::map<uint32_t, Kring::Via>& uit) {
        for (const auto& [verwant, generaties] : lijn) {
            const uint8_t geslacht = db.kopieerPersoon(verwant).Geslacht;
            // The map runs by ascending id and emplace keeps the first entry: a partner of two
            // relatives is stored with the one of the lowest id, not the nearest.
            for (const uint32_t p : metRol(db, verwant, Partner))
                if (!bevat(twee, p))
                    uit.emplace(p, Kring::Via{generaties, geslacht});
        }
    };
    partnersVan(kring.nakomelingen, kring.partnersVanNakomelingen);
    partnersVan(kring.voorouders, kring.partnersVanVoorouders);
    return kring;
}

// The three lookups use the same sets as verbodenOuder and verbodenKind; they must change
// together, or a forbidden link would have no text.
QString EigenVerwantschap(const Kring& kring, uint32_t id, bool alsOuder, uint8_t geslacht)
{
    const QString zijn = woord(geslacht, u"zijn", u"haar", u"zijn");
    const auto eigen = [&zijn](const QString& wat) { return Vertaal(u"zou %1 eigen %2 worden"_s).arg(zijn, wat); };
    // A descendant as his parent, or an ancestor as his child, closes a line through him
    // one generation longer than the way between them.
    const std::map<uint32_t, int>& lijn = alsOuder ? kring.nakomelingen : kring.voorouders;
    // A son (1) taken as his father gives 2: the merged man would become his own grandfather.
    if (const auto l = lijn.find(id); l != lijn.end())
        return eigen(voorouderwoord(l->second + 1, geslacht));
    // His partner as his parent makes him his partner's child; as his child, his partner's parent.
    if (kring.partners.contains(id))
        return eigen(alsOuder ? woord(geslacht, u"stiefzoon", u"stiefdochter", u"stiefkind")
                              : woord(geslacht, u"schoonvader", u"schoonmoeder", u"schoonouder"));
    // A descendant's partner as his parent makes that descendant his stepparent; an
    // ancestor's partner as his child makes that ancestor his child's partner.
    const std::map<uint32_t, Kring::Via>& via = alsOuder ? kring.partnersVanNakomelingen : kring.partnersVanVoorouders;
    if (const auto v = via.find(id); v != via.end()) {
        const Kring::Via& w = v->second;
        // The possessive follows the sex of the merged person, while both nouns follow that of the
        // relative in between.
        return Vertaal(u"%1 %2 zou %1 %3 worden"_s)
            .arg(zijn, alsOuder ? nakomelingwoord(w.generaties, w.geslacht) : voorouderwoord(w.generaties, w.geslacht),
                 alsOuder ? woord(w.geslacht, u"stiefvader", u"stiefmoeder", u"stiefouder")
                          : woord(w.geslacht, u"schoonzoon", u"schoondochter", u"schoonkind"));
    }
    return {};
}

} // namespace NsDirecteVerwantschap
