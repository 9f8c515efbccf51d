// The kind of a parent link (biological, adoption, foster, step, legal) and, when a parent
// becomes biological, the second biological parent of the child.

#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/ClsVensteraanroepen.h"
#include "database/NsKoppelingrollen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Vertaal.h"

using namespace Qt::StringLiterals;
using namespace NsKoppelingrollen;

// Changing a parent link's kind starts in wijzigOuderKoppeling, which sends the change down one of
// three paths: between two kinds other than 0, away from 0, or to 0, the biological kind. Leaving
// 0 splits two biological parents over separate relation ids; becoming 0 brings them together
// under one shared id, if needed with a new partner link and relation record, or offers a partner
// as second parent. Links are rewritten through vervangKoppelingpaar, within the block that
// wijzigOuderKoppeling opens. Parents of a kind are counted here from the child's own parent
// links.
int ClsDatabase::aantalOudersVanSoort(uint32_t kindId, int32_t soort)
{
    int n = 0;
    for (const ClsPersoonKoppeling& k : koppelingenVanPersoon(kindId, Ouder, false))
        n += k.Koppeling.Koppelingsoort == soort;
    return n;
}

// Returns true without opening a block when the kind stays the same. The helpers count on the case
// split here: one is entered only with an old kind of 0, the other only with a new kind of 0.
bool ClsDatabase::wijzigOuderKoppeling(ClsKoppelingRecord& koppeling, uint32_t ouderId, uint32_t kindId,
                                       int32_t nieuweSoort, int geforceerd)
{
    const int32_t oud = koppeling.Koppelingsoort;
    if (oud == nieuweSoort)
        return true;
    // Both directions of the link and the other parent's links it changes: one unit.
    ClsBewerkingsblok blok(*this, ClsBewerkingsblok::Foutmelding());
    bool gewijzigd = false;
    if (oud != 0 && nieuweSoort != 0)
        gewijzigd = vervangKoppelingsoort(koppeling, nieuweSoort);
    else if (oud == 0)
        gewijzigd = maakOuderKoppelingNietBiologisch(koppeling, ouderId, kindId, nieuweSoort);
    else
        gewijzigd = maakOuderKoppelingBiologisch(koppeling, ouderId, kindId, geforceerd);
    // voltooi stands first so that the block is completed also when a helper returned false, for
    // instance after refusing a second father.
    return blok.voltooi() && gewijzigd;
}

// The count includes the link being changed, so 1 means there is no other biological parent to
// separate from and only the kind changes. With parents 10 and 11 sharing relation 7, making 10 a
// foster parent gives the links of 10 and 11 each an id from nieuwRelatieRecord; 11 stays
// biological.
bool ClsDatabase::maakOuderKoppelingNietBiologisch(ClsKoppelingRecord& koppeling, uint32_t ouderId, uint32_t kindId,
                                                   int32_t nieuweSoort)
{
    const int n = aantalOudersVanSoort(kindId, 0);
    if (n == 1)
        return vervangKoppelingsoort(koppeling, nieuweSoort);
    if (n != 2)
        return true;
    // The parent order puts the biological parents first.
    const PersoonKoppelingVector ouders = koppelingenVanPersoon(kindId, Ouder, false);
    const ClsPersoonKoppeling* deze = nullptr;
    const ClsPersoonKoppeling* andere = nullptr;
    // Only the first two entries are looked at, as these are the biological pair; an adoptive
    // parent further on must not be taken for the other one.
    for (size_t i = 0; i < 2 && i < ouders.size(); ++i) {
        if (ouders[i].Koppeling.Persoon2Id == ouderId && !deze)
            deze = &ouders[i];
        else
            andere = &ouders[i];
    }
    if (!deze || !andere)
        return false;
    // Each parent keeps the child in a family of its own, without a relation record.
    ClsKoppelingRecord vanAndere = andere->Koppeling;
    const uint32_t eigenRelatieAndere = nieuwRelatieRecord();
    if (!vervangKoppelingpaar(vanAndere, [eigenRelatieAndere](ClsKoppelingRecord& k) { k.RelatieId = eigenRelatieAndere; }))
        return false;
    ClsKoppelingRecord vanDeze = deze->Koppeling;
    const uint32_t eigenRelatie = nieuwRelatieRecord();
    if (!vervangKoppelingpaar(vanDeze, [eigenRelatie, nieuweSoort](ClsKoppelingRecord& k) {
            k.RelatieId = eigenRelatie;
            k.Koppelingsoort = nieuweSoort;
        }))
        return false;
    // The pair was written through the copy vanDeze, so the caller's record is brought into line
    // here, once both replacements have succeeded.
    koppeling.RelatieId = eigenRelatie;
    koppeling.Koppelingsoort = nieuweSoort;
    return true;
}

// The checks on sex come before the first write: a child gets at most one biological parent of
// each sex here, and a parent of unknown sex is refused without a message. After that, an existing
// biological parent of the opposite sex decides the relation; without one, the parent's partners
// are considered.
bool ClsDatabase::maakOuderKoppelingBiologisch(ClsKoppelingRecord& koppeling, uint32_t ouderId, uint32_t kindId,
                                               int geforceerd)
{
    const ClsPersoonRecord P = leesPersoon(ouderId);
    const PersoonKoppelingVector biologisch = biologischeOuders(kindId);
    for (const ClsPersoonKoppeling& b : biologisch) {
        if (b.Persoon.Geslacht == P.Geslacht) {
            ShowInformation(P.Geslacht == ClsPersoonRecord::Man ? u"Er is al een biologische vader aanwezig."_s
                                                                : u"Er is al een biologische moeder aanwezig."_s);
            return false;
        }
    }
    if (P.Geslacht == ClsPersoonRecord::GeslachtOnbekend)
        return false;
    const int gezocht = P.Geslacht == ClsPersoonRecord::Man ? ClsPersoonRecord::Vrouw : ClsPersoonRecord::Man;
    const ClsPersoonKoppeling* O = nullptr;
    for (const ClsPersoonKoppeling& b : biologisch)
        if (b.Persoon.Geslacht == gezocht)
            O = &b;

    // Builds the change for a given relation id. The id is captured by value, so the returned
    // function stays valid after this call ends.
    const auto maakBiologisch = [](uint32_t relatie) {
        return [relatie](ClsKoppelingRecord& k) {
            k.Koppelingsoort = 0;
            k.RelatieId = relatie;
        };
    };
    const PersoonKoppelingVector partners = koppelingenVanPersoon(ouderId, Partner, false);

    if (O) {
        if (O->Persoon.Id != 0 && O->Persoon.vlag(ClsPersoonRecord::Partnerloos)) {
            ShowInformation(u"Andere biologische ouder is partnerloos"_s);
            return false;
        }
        const uint32_t anderId = O->Koppeling.Persoon2Id;
        // When the two are already partners, the first relation found between them is used for
        // both child links, so no partner link or relation record is added.
        for (const ClsPersoonKoppeling& q : partners) {
            if (q.Koppeling.Persoon2Id != anderId)
                continue;
            if (relatieIsKinderloos(q.Koppeling.RelatieId)) {
                ShowInformation(u"De relatie met de andere biologische ouder is kinderloos"_s);
                return false;
            }
            const uint32_t R = q.Koppeling.RelatieId;
            if (!vervangKoppelingpaar(koppeling, maakBiologisch(R)))
                return false;
            ClsKoppelingRecord vanAnder = O->Koppeling;
            return vervangKoppelingpaar(vanAnder, [R](ClsKoppelingRecord& k) { k.RelatieId = R; });
        }
        // Not partners yet: the two become a couple of unknown form. The other parent's
        // family id becomes their relation, unless it is missing or already names a
        // relation (with a third person); then both child links move to a fresh id.
        uint32_t R = O->Koppeling.RelatieId;
        ClsRelatieRecord bestaand;
        ClsRelatieIndexRecord index;
        // An id that is not 0 and has no relation record is kept, so the other parent's link
        // already carries the right id and needs no rewrite.
        if (R == 0 || relatieStore.lees(R, bestaand, &index)) {
            R = nieuwRelatieRecord();
            ClsKoppelingRecord vanAnder = O->Koppeling;
            if (!vervangKoppelingpaar(vanAnder, [R](ClsKoppelingRecord& k) { k.RelatieId = R; }))
                return false;
        }
        if (!vervangKoppelingpaar(koppeling, maakBiologisch(R)))
            return false;
        ClsKoppelingRecord partner;
        partner.Persoon1Id = ouderId;
        partner.Persoon2Id = anderId;
        partner.RelatieId = R;
        partner.KoppelingRol = Partner;
        partner.Koppelingsoort = 5;
        // Places the new partner after the existing ones: with two partners the new one gets 3.
        partner.Volgorde = int32_t(partners.size()) + 1;
        if (!voegKoppelingToe(partner, false, true, true))
            return false;
        ClsRelatieRecord relatie;
        relatie.Init(R);
        const bool isMan = P.Geslacht == ClsPersoonRecord::Man;
        // The relation record puts the man first, whichever parent is being changed, while the
        // partner link above starts from ouderId. If woman 10 is changed and man 11 is the other
        // parent, Persoon1Id becomes 11.
        relatie.Persoon1Id = isMan ? ouderId : anderId;
        relatie.Persoon2Id = isMan ? anderId : ouderId;
        relatie.zetSoort(5);
        return schrijfRelatie(relatie, true);
    }

    // Holds pointers into partners, which stays unchanged until the method returns.
    std::vector<const ClsPersoonKoppeling*> kandidaten;
    bool anderSoortOuder = false;
    for (const ClsPersoonKoppeling& k : nietBiologischeOuders(kindId))
        anderSoortOuder = anderSoortOuder || k.Persoon.Geslacht == gezocht;
    // A non-biological parent of the sought sex, such as an adoptive mother beside a biological
    // father, already fills the second place, so no partner is proposed and only the kind changes.
    if (!anderSoortOuder) {
        for (const ClsPersoonKoppeling& q : partners)
            if (!q.Persoon.vlag(ClsPersoonRecord::Kinderloos) && q.Persoon.Geslacht == gezocht
                && !relatieIsKinderloos(q.Koppeling.RelatieId))
                kandidaten.push_back(&q);
    }
    const auto alleenBiologisch = [&] {
        return vervangKoppelingpaar(koppeling, [](ClsKoppelingRecord& k) { k.Koppelingsoort = 0; });
    };
    // Moves the parent's link to the relation with the partner, then adds the partner's link to
    // the child under the same id. With partner 11 in relation 7 and child 30, the added link runs
    // from 11 to 30 with relation 7.
    const auto koppelAan = [&](const ClsPersoonKoppeling& C) {
        if (!vervangKoppelingpaar(koppeling, maakBiologisch(C.Koppeling.RelatieId)))
            return false;
        ClsKoppelingRecord kind;
        kind.Persoon1Id = C.Koppeling.Persoon2Id;
        kind.Persoon2Id = kindId;
        kind.RelatieId = C.Koppeling.RelatieId;
        kind.KoppelingRol = Kind;
        kind.Koppelingsoort = 0;
        kind.Volgorde = int32_t(kindId);
        return voegKoppelingToe(kind, false, true, true);
    };
    if (kandidaten.empty())
        return alleenBiologisch();
    const QString naamP = naamTekst(P, 3, false);
    if (kandidaten.size() == 1) {
        const ClsPersoonKoppeling& C = *kandidaten.front();
        QString vraag = Vertaal(u"Ook koppelen aan "_s) + naamTekst(C.Persoon, 3, false);
        if (C.Relatievorm != ClsRelatieRecord::GeenRelatie)
            vraag += Vertaal(u" (de partner van "_s) + naamP + u')';
        vraag += u'?';
        // Answering no declines only the second parent; the link itself still becomes biological,
        // with its relation id unchanged.
        if (AskQuestion(vraag, 0, geforceerd) != 0)
            return koppelAan(C);
        return alleenBiologisch();
    }
    if (AskQuestion(Vertaal(u"Ook koppelen aan een van de partners van "_s) + naamP + u'?', 0, geforceerd) == 0)
        return alleenBiologisch();
    // Filled in the order of kandidaten, because the chosen row is used as an index into that
    // list.
    QStringList namen;
    for (const ClsPersoonKoppeling* C : kandidaten)
        namen.append(naamTekst(C->Persoon, 3, false));
    const int keuze = Vensteraanroepen().kiesPersoon(Vertaal(u"Tweede ouder selecteren"_s), namen);
    // A choice outside the list leaves the link with its old kind and still returns true, unlike a
    // no to the question before it.
    if (keuze < 0 || keuze >= int(kandidaten.size()))
        return true;
    return koppelAan(*kandidaten[size_t(keuze)]);
}
