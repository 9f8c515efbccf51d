#pragma once
// Collects the persons related to a person into a set, as the loops over related records
// and the fill with relatives take them from the tree: witnesses, events witnessed,
// relations, children, parents and role holders, each with the link that found it.
//
// A person (or relation) already in a set that keeps each once is passed over, so a link
// stored twice loses nobody after it; only a lack of memory ends a collection (result 9).

#include "templates/ClsSjabloonBlokContext.h"
#include "templates/ClsSjabloonSetPersonen.h"

#include <span>
#include <vector>

class ClsDatabase;
struct ClsPersoonKoppeling;

class ClsSjabloonVerzamelaar {
public:
    ClsSjabloonVerzamelaar(ClsDatabase& boom, ClsSjabloonSetPersonen& set) : m_boom(boom), m_set(set) {}

    // 3 while every addition went well, else the code of the one that ended the collection.
    int32_t resultaat = 3;

    // The witnesses of one of the person's events (kind 0 links of the role), as far as
    // they may be published.
    void gebeurtenisgetuigen(const ClsPersoonRecord& p, int rol);
    // The persons whose events the person witnessed, of one witnessed-event token (0: all).
    void getuigdBij(const ClsPersoonRecord& p, int32_t filter);
    // Witnesses stored on the context's current relation, one role after the other; with
    // metSoort the witness kind of role 8.
    void relatiegetuigen(const ClsSjabloonBlokContext& context, std::span<const int> rollen, bool metSoort);
    // The partners, of one relation form (-1: all).
    void relaties(const ClsPersoonRecord& p, int32_t vorm);
    // The children, of the relation when one is given, of one child-relation kind (-1: all).
    void kinderen(const ClsPersoonRecord& p, const ClsKoppelingRecord& relatie, int32_t soort);
    // The parents of one sex, of one child-relation kind (-1: all).
    void ouders(const ClsPersoonRecord& p, int32_t soort, uint8_t geslacht);
    // The holders of the roles at the person's events, by the date of the event.
    void rolhouders(const ClsPersoonRecord& p, std::vector<int> rollen);
    // The holders of the roles at the context's current relation, in the general link order.
    void relatierolhouders(const ClsSjabloonBlokContext& context, std::vector<int> rollen);

    // The kind tokens of a relation form, a child link's kind, a witness-side role and the
    // kind of a relation witness; 0 for any other value.
    static int32_t RelatievormToken(uint32_t vorm);
    static int32_t KindRelatieToken(int32_t soort);
    static int32_t GetuigeRolToken(int rol);
    static int32_t HuwelijksgebeurtenisToken(int32_t soort);

private:
    bool toegestaan(const ClsPersoonKoppeling& k);
    bool voeg(const ClsSjabloonPersoonData& e);

    ClsDatabase& m_boom;
    ClsSjabloonSetPersonen& m_set;
};
