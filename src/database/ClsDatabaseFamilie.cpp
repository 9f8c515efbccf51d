// The family operations of the person window: linking a child to its parents (with the
// child's other parent or a partner of the parent as second parent), unlinking a parent
// and a child, and creating a relation with the questions about the children's biological
// parents. They ask the user through the user services and run on the main thread.

#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/ClsVensteraanroepen.h"
#include "database/NsKoppelingrollen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Vertaal.h"

#include <QStringList>
#include <optional>
#include <set>

using namespace Qt::StringLiterals;
using namespace NsKoppelingrollen;

namespace {

// The answers of AskQuestion that are tested here. The first question of an unlinking goes on only
// for exactly JaGekozen; the other questions go on for anything but Nee.
constexpr int Nee = 0;
constexpr int JaGekozen = 6;
// Biologisch is the kind with limits: controleerOuderKindKoppeling allows a child two such
// parents, and refuses a second father or mother among them. The other kinds are not counted
// against these limits.
constexpr int32_t Biologisch = 0;

// Builds the link as seen from the parent: Persoon1Id is the parent, Persoon2Id the child, and the
// role Kind is that of the second person. Nothing is stored here. New links of the child linking
// get the child's id as Volgorde; links that only move to another relation are built with 0.
ClsKoppelingRecord kindkoppeling(uint32_t ouderId, uint32_t kindId, uint32_t relatieId, int32_t soort,
                                 int32_t zekerheid, int32_t volgorde)
{
    ClsKoppelingRecord k;
    k.Persoon1Id = ouderId;
    k.Persoon2Id = kindId;
    k.RelatieId = relatieId;
    k.KoppelingRol = int16_t(Kind);
    k.Koppelingsoort = soort;
    k.Zekerheid = zekerheid;
    k.Volgorde = volgorde;
    return k;
}

QString naamVan(const ClsDatabase& db, const ClsPersoonRecord& persoon)
{
    return db.naamTekst(persoon, 3, false);
}

// Tells whether the place beside this parent is still open. For a man a woman is sought, for every
// other parent, also one of unknown sex, a man. Example: a child with an adoptive mother gives
// false for a father, so none of his partners is offered.
bool geslachtGezocht(ClsDatabase& db, uint32_t kindId, const ClsPersoonRecord& ouder)
{
    // A non-biological parent of the other sex already fills the place of a second parent.
    const uint8_t gezocht = ouder.Geslacht == ClsPersoonRecord::Man ? ClsPersoonRecord::Vrouw : ClsPersoonRecord::Man;
    for (const ClsPersoonKoppeling& ouderlink : db.nietBiologischeOuders(kindId))
        if (ouderlink.Persoon.Geslacht == gezocht)
            return false;
    return true;
}

// The sexes need only differ: a partner of unknown sex is offered to a man, but not to a parent
// whose sex is unknown too. Whether the relation itself is childless is tested separately, by the
// callers or by vraagPartnerAlsTweedeOuder.
bool biedtPartnerAan(const ClsPersoonKoppeling& partner, const ClsPersoonRecord& ouder)
{
    return !partner.Persoon.vlag(ClsPersoonRecord::Kinderloos) && partner.Persoon.Geslacht != ouder.Geslacht;
}

// The relation id under which the other parent's child link may become the couple's
// relation: its own, unless that id is missing, names a relation of other persons, or is
// shared with other children of the other parent (who would then become children of the
// couple). Otherwise a new id, into which the other parent's link is moved first.
uint32_t relatieIdVoorPaar(ClsDatabase& db, uint32_t ouderId, uint32_t andereOuderId, uint32_t kindId)
{
    // Stays 0 when the other parent has no biological link to this child; a new id is then made
    // below.
    uint32_t relatieId = 0;
    for (const ClsPersoonKoppeling& kind : db.koppelingenVanPersoon(andereOuderId, Kind, false)) {
        if (kind.Koppeling.Persoon2Id == kindId && kind.Koppeling.Koppelingsoort == Biologisch) {
            relatieId = kind.Koppeling.RelatieId;
            break;
        }
    }
    bool bruikbaar = relatieId != 0;
    if (bruikbaar) {
        const ClsRelatieRecord relatie = db.leesRelatie(relatieId, false);
        // An id without a relation record stays usable: children of a single parent hold such an
        // id, and no couple has claimed it yet.
        if (relatie.RelatieId != 0) {
            // Compared as sets, because the record may name the two in either order: 7 and 9 match
            // 9 and 7.
            const std::set<uint32_t> paar{ouderId, andereOuderId};
            bruikbaar = std::set<uint32_t>{relatie.Persoon1Id, relatie.Persoon2Id} == paar;
        }
    }
    if (bruikbaar) {
        // Example: other parent 9 has children 20 and 21, both under id 5. Linking 20 to parent 7
        // under id 5 would put 21 in that couple's relation as well, so 5 is rejected and only 20
        // moves to a new id.
        for (const ClsPersoonKoppeling& kind : db.koppelingenVanPersoon(andereOuderId, Kind, false))
            if (kind.Koppeling.Persoon2Id != kindId && kind.Koppeling.RelatieId == relatieId)
                bruikbaar = false;
    }
    if (bruikbaar)
        return relatieId;
    // The other parent's link has to follow to the new id, as the caller gives this same id to the
    // parent's link, the partner link and the relation record.
    const uint32_t nieuw = db.nieuwRelatieRecord();
    db.verplaatsKindKoppelingNaarRelatie(andereOuderId, kindId, nieuw);
    return nieuw;
}

// The second parent when the child has another biological parent: the couple's relation
// when they are partners (inRelatie: the relation shown when the other parent is its
// partner), otherwise a new relation of the two.
void koppelAanAndereOuder(ClsDatabase& db, const ClsPersoonRecord& ouder, uint32_t kindId, uint32_t andereOuder,
                          ClsKoppelingRecord& werkkoppeling, std::vector<uint32_t>& gewijzigd,
                          const PersoonKoppelingVector& partners, std::optional<size_t> getoondeRelatie,
                          uint32_t partnerId)
{
    // The first partner link to the other parent decides, and the function ends there. Only when
    // the two are not partners does the code after the loop make a relation for them.
    for (const ClsPersoonKoppeling& partner : partners) {
        if (partner.Koppeling.Persoon2Id != andereOuder)
            continue;
        uint32_t relatieId = partner.Koppeling.RelatieId;
        // A couple can have several relations. When the row shown belongs to this partner, its
        // relation goes before the first one found; the index is checked against the list before
        // it is used.
        if (getoondeRelatie && andereOuder == partnerId && *getoondeRelatie < partners.size())
            relatieId = partners[*getoondeRelatie].Koppeling.RelatieId;
        // The parent's own link is only prepared: voegOuderKindKoppelingToe stores it later under
        // this id. The other parent's link is already stored and therefore moves now, so that both
        // end in one relation.
        werkkoppeling.RelatieId = relatieId;
        db.verplaatsKindKoppelingNaarRelatie(andereOuder, kindId, relatieId);
        return;
    }
    // The id must be settled first, since the partner pair and the relation record are both
    // written under it.
    const uint32_t relatieId = relatieIdVoorPaar(db, ouder.Id, andereOuder, kindId);
    werkkoppeling.RelatieId = relatieId;
    db.maakRelatieMetAndereOuder(ouder, andereOuder, relatieId, gewijzigd);
}

void meldGewijzigd(ClsDatabase& db, const std::vector<uint32_t>& gewijzigd)
{
    for (const uint32_t id : gewijzigd)
        db.persoonGewijzigd(id, 3, false);
}

} // namespace

// ---- Linking a child to its parents

void ClsDatabase::koppelKindAanOuders(uint32_t ouderId, uint32_t kindId, int32_t koppelingsoort, int vooraf)
{
    // Filled by the check, given its RelatieId by the second-parent step and stored by the last
    // step. Those three calls therefore have to stay in this order.
    ClsKoppelingRecord werkkoppeling;
    uint32_t andereOuder = 0;
    // False does not always mean a refusal: a link that is not biological has already been stored
    // by the check, and there is no second parent to deal with.
    if (!controleerOuderKindKoppeling(ouderId, kindId, koppelingsoort, werkkoppeling, andereOuder))
        return;
    // The links to both parents and the relation they share: one unit on disk.
    ClsBewerkingsblok blok(*this, ClsBewerkingsblok::Foutmelding());
    // Must come before the parent's own link is stored, because it chooses the shared relation id.
    // When it leaves RelatieId at 0, the next call treats the parent as a single one.
    koppelTweedeOuder(ouderId, kindId, koppelingsoort, werkkoppeling, andereOuder, vooraf);
    voegOuderKindKoppelingToe(ouderId, kindId, koppelingsoort, werkkoppeling);
}

// The variant for a row shown in the person's list of partners: only the partner of that row can
// be offered as second parent, without a choice from a list. relatieIndex is a position in the
// partners as koppelingenVanPersoon orders them for this parent; a negative value means no row.
void ClsDatabase::koppelKindAanOudersInRelatie(uint32_t ouderId, uint32_t partnerId, int32_t relatieIndex,
                                               uint32_t kindId, int32_t koppelingsoort, int vooraf)
{
    ClsKoppelingRecord werkkoppeling;
    uint32_t andereOuder = 0;
    if (!controleerOuderKindKoppeling(ouderId, kindId, koppelingsoort, werkkoppeling, andereOuder))
        return;
    ClsBewerkingsblok blok(*this, ClsBewerkingsblok::Foutmelding());
    koppelTweedeOuderInRelatie(ouderId, kindId, partnerId, relatieIndex, koppelingsoort, werkkoppeling, andereOuder,
                               vooraf);
    voegOuderKindKoppelingToe(ouderId, kindId, koppelingsoort, werkkoppeling);
}

// Returns true only when a biological link may go on to the next steps; werkkoppeling is then
// filled with RelatieId 0 and andereOuder is the child's other biological parent, or 0. Refusals
// show their reason and return false. A link of another kind is completed here and returns false
// as well.
bool ClsDatabase::controleerOuderKindKoppeling(uint32_t ouderId, uint32_t kindId, int32_t koppelingsoort,
                                               ClsKoppelingRecord& werkkoppeling, uint32_t& andereOuder)
{
    andereOuder = 0;
    const auto weiger = [](const QString& tekst) {
        ShowError(tekst);
        return false;
    };
    const ClsPersoonRecord ouder = leesPersoon(ouderId);
    if (ouder.vlag(ClsPersoonRecord::Kinderloos))
        return weiger(u"Ouder is kinderloos"_s);
    if (ouder.Id == 0)
        return weiger(u"Ouder niet gevonden"_s);
    if (leesPersoon(kindId).Id == 0)
        return weiger(u"Kind niet gevonden"_s);
    if (ouderId == kindId)
        return weiger(u"Ouder en kind zijn gelijk"_s);

    // RelatieId 0 stands for not chosen yet; voegOuderKindKoppelingToe tests for it.
    werkkoppeling = kindkoppeling(ouderId, kindId, 0, koppelingsoort, 0, int32_t(kindId));
    if (koppelingsoort != Biologisch) {
        // An adoptive, foster, step or legal parent stands alone in a relation id of its own.
        werkkoppeling.RelatieId = nieuwRelatieRecord();
        // Stored here with the id of its own, so the caller must not add it again: hence the false
        // that follows.
        voegKoppelingToe(werkkoppeling, false, true, true);
        return false;
    }

    const uint32_t biologischeVader = vader(kindId);
    const uint32_t biologischeMoeder = moeder(kindId);
    // A biological parent whose sex is unknown is asked for separately, so that he or she can also
    // be found as the other parent below.
    const uint32_t zonderGeslacht = ouderMetGeslacht(kindId, Biologisch, ClsPersoonRecord::GeslachtOnbekend, 0);
    if (ouder.Geslacht == ClsPersoonRecord::Man && biologischeVader != 0)
        return weiger(u"Er is al een biologische vader aanwezig."_s);
    if (ouder.Geslacht == ClsPersoonRecord::Vrouw && biologischeMoeder != 0)
        return weiger(u"Er is al een biologische moeder aanwezig."_s);
    // Catches what the two tests by sex let through. Example: a parent of unknown sex passes both,
    // but is refused here when the child has a father and a mother.
    if (aantalOudersVanSoort(kindId, Biologisch) >= 2)
        return weiger(u"Er zijn al twee biologische ouders aanwezig."_s);

    // With fewer than two biological parents left at this point, the order mother, father, unknown
    // sex only decides where to look first. The parent being linked is passed over, as nobody can
    // be his own second parent.
    for (const uint32_t kandidaat : {biologischeMoeder, biologischeVader, zonderGeslacht}) {
        if (kandidaat != 0 && kandidaat != ouderId) {
            andereOuder = kandidaat;
            break;
        }
    }
    if (andereOuder == 0)
        return true;
    if (leesPersoon(andereOuder).vlag(ClsPersoonRecord::Partnerloos))
        return weiger(u"Andere biologische ouder is partnerloos"_s);
    // Every relation between the two is looked at, so one childless relation is enough to refuse,
    // even when they have another that is not.
    for (const ClsPersoonKoppeling& partner :
         koppelingenVanPersoon(ouderId, Partner, ouder.vlag(ClsPersoonRecord::HandmatigeSorteringPartner))) {
        if (partner.Koppeling.Persoon2Id == andereOuder && relatieIsKinderloos(partner.Koppeling.RelatieId))
            return weiger(u"De relatie met de andere biologische ouder is kinderloos"_s);
    }
    return true;
}

// Settles the second parent and with it the relation id in werkkoppeling. A known other biological
// parent is used without a question; otherwise the parent's suitable partners are offered. When
// there are none, or the user declines, RelatieId stays 0 and the child gets one parent.
void ClsDatabase::koppelTweedeOuder(uint32_t ouderId, uint32_t kindId, int32_t koppelingsoort,
                                    ClsKoppelingRecord& werkkoppeling, uint32_t andereOuder, int vooraf)
{
    std::vector<uint32_t> gewijzigd{ouderId, kindId};
    const ClsPersoonRecord ouder = leesPersoon(ouderId);
    const PersoonKoppelingVector partners =
        koppelingenVanPersoon(ouderId, Partner, ouder.vlag(ClsPersoonRecord::HandmatigeSorteringPartner));
    if (andereOuder != 0) {
        koppelAanAndereOuder(*this, ouder, kindId, andereOuder, werkkoppeling, gewijzigd, partners, std::nullopt, 0);
    } else if (geslachtGezocht(*this, kindId, ouder)) {
        // Childless relations are left out beforehand, so that the number of candidates decides
        // rightly between one direct question and a choice from a list.
        PersoonKoppelingVector kandidaten;
        for (const ClsPersoonKoppeling& partner : partners)
            if (biedtPartnerAan(partner, ouder) && !relatieIsKinderloos(partner.Koppeling.RelatieId))
                kandidaten.push_back(partner);
        if (kandidaten.size() == 1) {
            vraagPartnerAlsTweedeOuder(kandidaten.front(), ouder, kindId, koppelingsoort, werkkoppeling, gewijzigd,
                                       vooraf);
        } else if (kandidaten.size() > 1) {
            const QString vraag = Vertaal(u"Ook koppelen aan een van de partners van "_s) + naamVan(*this, ouder) + u"?"_s;
            // With several candidates there are two steps: first whether a partner is to be linked
            // at all, then which one.
            if (AskQuestion(vraag, 0, vooraf) != Nee) {
                QStringList namen;
                for (const ClsPersoonKoppeling& kandidaat : kandidaten)
                    namen.append(naamVan(*this, kandidaat.Persoon));
                const int keuze = Vensteraanroepen().kiesPersoon(Vertaal(u"Tweede ouder selecteren"_s), namen);
                // The names were added in the order of kandidaten, so the answer is an index into
                // both. An answer outside the list links no partner.
                if (keuze >= 0 && keuze < int(kandidaten.size())) {
                    const ClsPersoonKoppeling& gekozen = kandidaten[size_t(keuze)];
                    // Set before the partner's link is built from it, and kept for the parent's
                    // own link: both then carry the id of the relation chosen.
                    werkkoppeling.RelatieId = gekozen.Koppeling.RelatieId;
                    voegKoppelingToe(kindkoppeling(gekozen.Koppeling.Persoon2Id, kindId, werkkoppeling.RelatieId,
                                                   koppelingsoort, 0, int32_t(kindId)),
                                     false, true, true);
                    gewijzigd.push_back(gekozen.Koppeling.Persoon2Id);
                }
            }
        }
    }
    meldGewijzigd(*this, gewijzigd);
}

void ClsDatabase::koppelTweedeOuderInRelatie(uint32_t ouderId, uint32_t kindId, uint32_t partnerId,
                                             int32_t relatieIndex, int32_t koppelingsoort,
                                             ClsKoppelingRecord& werkkoppeling, uint32_t andereOuder, int vooraf)
{
    std::vector<uint32_t> gewijzigd{ouderId, kindId};
    const ClsPersoonRecord ouder = leesPersoon(ouderId);
    const PersoonKoppelingVector partners =
        koppelingenVanPersoon(ouderId, Partner, ouder.vlag(ClsPersoonRecord::HandmatigeSorteringPartner));
    // Only a negative index is dealt with here. An index past the end of the list is caught where
    // it is used, here and in koppelAanAndereOuder.
    const std::optional<size_t> getoond =
        relatieIndex >= 0 ? std::optional<size_t>(size_t(relatieIndex)) : std::nullopt;
    if (andereOuder != 0) {
        koppelAanAndereOuder(*this, ouder, kindId, andereOuder, werkkoppeling, gewijzigd, partners, getoond,
                             partnerId);
    } else if (!partners.empty() && getoond && *getoond < partners.size() && geslachtGezocht(*this, kindId, ouder)) {
        const ClsPersoonKoppeling& partner = partners[*getoond];
        // A childless relation needs no test here: vraagPartnerAlsTweedeOuder returns without
        // asking for one.
        if (biedtPartnerAan(partner, ouder))
            vraagPartnerAlsTweedeOuder(partner, ouder, kindId, koppelingsoort, werkkoppeling, gewijzigd, vooraf);
    }
    meldGewijzigd(*this, gewijzigd);
}

// The last step of a biological linking: gives the parent's link a relation id when the earlier
// steps chose none, and stores it.
void ClsDatabase::voegOuderKindKoppelingToe(uint32_t ouderId, uint32_t kindId, int32_t koppelingsoort,
                                            ClsKoppelingRecord& werkkoppeling)
{
    if (werkkoppeling.RelatieId == 0) {
        // The children of one single parent share a relation id: that of a child whom this
        // parent alone is parent of, in this kind.
        const ClsPersoonRecord ouder = leesPersoon(ouderId);
        for (const ClsPersoonKoppeling& kind :
             koppelingenVanPersoon(ouderId, Kind, ouder.vlag(ClsPersoonRecord::HandmatigeSorteringKinderen))) {
            // Example: parent 7 alone has child 20 under id 5, so a new child 21 of 7 gets 5 too.
            // A child with a second parent of this kind is passed over, since its id belongs to a
            // couple and 21 would end up among their children.
            if (kind.Koppeling.Koppelingsoort == koppelingsoort
                && aantalOudersVanSoort(kind.Koppeling.Persoon2Id, koppelingsoort) == 1) {
                werkkoppeling.RelatieId = kind.Koppeling.RelatieId;
                break;
            }
        }
    }
    // Reached with 0 for a first child, or when all the parent's children of this kind have
    // another parent as well.
    if (werkkoppeling.RelatieId == 0)
        werkkoppeling.RelatieId = nieuwRelatieRecord();
    // Built anew, so that of the earlier steps only the relation id counts.
    werkkoppeling = kindkoppeling(ouderId, kindId, werkkoppeling.RelatieId, koppelingsoort, 0, int32_t(kindId));
    voegKoppelingToe(werkkoppeling, false, true, true);
}

// Moves the first link found from this parent to the child and stops; without such a link nothing
// changes. The kind and Zekerheid of the link are carried over, so that only its relation differs.
void ClsDatabase::verplaatsKindKoppelingNaarRelatie(uint32_t andereOuderId, uint32_t kindId, uint32_t relatieId)
{
    for (const ClsPersoonKoppeling& kind : koppelingenVanPersoon(andereOuderId, Kind, false)) {
        if (kind.Koppeling.Persoon2Id != kindId)
            continue;
        // The link is built with relation 0 because the target is passed as an argument of its
        // own.
        koppelKindAanRelatie(
            kindkoppeling(andereOuderId, kindId, 0, kind.Koppeling.Koppelingsoort, kind.Koppeling.Zekerheid, 0),
            relatieId);
        return;
    }
}

// Makes the two parents partners under an id already chosen. The partner link is stored first and
// taken back when the relation record cannot be written, so false leaves neither behind. The other
// parent is added to gewijzigd only on success.
bool ClsDatabase::maakRelatieMetAndereOuder(const ClsPersoonRecord& ouder, uint32_t andereOuderId, uint32_t relatieId,
                                            std::vector<uint32_t>& gewijzigd)
{
    ClsKoppelingRecord partner;
    partner.Persoon1Id = ouder.Id;
    partner.Persoon2Id = andereOuderId;
    partner.RelatieId = relatieId;
    partner.KoppelingRol = int16_t(Partner);
    partner.Koppelingsoort = 5;
    if (!voegKoppelingToe(partner, false, true, true))
        return false;
    ClsRelatieRecord relatie;
    relatie.Init(relatieId);
    // A man who is the parent comes first in the record. In all other cases the other parent does,
    // whatever his or her sex.
    const bool ouderIsMan = ouder.Geslacht == ClsPersoonRecord::Man;
    relatie.Persoon1Id = ouderIsMan ? ouder.Id : andereOuderId;
    relatie.Persoon2Id = ouderIsMan ? andereOuderId : ouder.Id;
    relatie.zetSoort(ClsRelatieRecord::OnbekendeRelatie);
    if (!schrijfRelatie(relatie, true)) {
        // No partner pair without its relation.
        verwijderKoppeling(partner, false);
        return false;
    }
    gewijzigd.push_back(andereOuderId);
    return true;
}

// Asks whether this partner is the second parent and, if so, stores the partner's link. The
// relation id goes back through werkkoppeling, so that the parent's own link follows under the
// same one.
void ClsDatabase::vraagPartnerAlsTweedeOuder(const ClsPersoonKoppeling& partner, const ClsPersoonRecord& ouder,
                                             uint32_t kindId, int32_t koppelingsoort,
                                             ClsKoppelingRecord& werkkoppeling, std::vector<uint32_t>& gewijzigd,
                                             int vooraf)
{
    // Needed for the call from koppelTweedeOuderInRelatie, which does not filter on this;
    // koppelTweedeOuder already has.
    if (relatieIsKinderloos(partner.Koppeling.RelatieId))
        return;
    QString vraag = Vertaal(u"Ook koppelen aan "_s) + naamVan(*this, partner.Persoon);
    if (partner.Relatievorm != ClsRelatieRecord::GeenRelatie)
        vraag += Vertaal(u" (de partner van "_s) + naamVan(*this, ouder) + u")"_s;
    vraag += u"?"_s;
    if (AskQuestion(vraag, 0, vooraf) == Nee)
        return;
    // Set only after consent: a refusal leaves 0, on which voegOuderKindKoppelingToe looks for a
    // single parent's id.
    werkkoppeling.RelatieId = partner.Koppeling.RelatieId;
    voegKoppelingToe(kindkoppeling(partner.Koppeling.Persoon2Id, kindId, werkkoppeling.RelatieId, koppelingsoort, 0,
                                   int32_t(kindId)),
                     false, true, true);
    gewijzigd.push_back(partner.Koppeling.Persoon2Id);
}

// ---- Unlinking a parent and a child

void ClsDatabase::ontkoppelOuderEnKind(uint32_t ouderId, uint32_t kindId,
                                       const ClsPersoonKoppeling& getoondeKoppeling, int vooraf)
{
    // Every link the unlinking removes or changes: one unit on disk.
    ClsBewerkingsblok blok(*this, ClsBewerkingsblok::Foutmelding());
    const ClsPersoonRecord ouder = leesPersoon(ouderId);
    if (ouder.Id == 0) {
        ShowInformation(u"Ouder niet gevonden"_s);
        return;
    }
    const ClsPersoonRecord kind = leesPersoon(kindId);
    if (kind.Id == 0) {
        ShowInformation(u"Kind niet gevonden"_s);
        return;
    }
    // The list row's link starts at the person shown.
    const ClsPersoonRecord getoonde = leesPersoon(getoondeKoppeling.Koppeling.Persoon1Id);
    // The other end of the link shown, used for the text of the questions. It refers to one of the
    // two records read above, which live until the end of the function.
    const ClsPersoonRecord& ander = ouderId == getoonde.Id ? kind : ouder;
    // The person shown is the child (a row of his parents) or the parent (a row of his
    // children, with or without a partner).
    const bool oudersLijst = getoonde.Id == kindId;
    // A value other than 0 for vooraf skips this first question and removes the link straight
    // away; it is passed on to the second question.
    if (vooraf == 0) {
        const QString vraag = Vertaal(u"Koppeling opheffen tussen"_s) + u" "_s
            + Vertaal(oudersLijst ? u"kind"_s : u"ouder"_s) + u" "_s + naamVan(*this, getoonde) + u" "_s
            + Vertaal(u"en"_s) + u" "_s + Vertaal(oudersLijst ? u"ouder"_s : u"kind"_s) + u" "_s
            + naamVan(*this, ander) + u"?"_s;
        if (AskQuestion(vraag, 0, 0) != JaGekozen)
            return;
    }
    verwijderKoppeling(getoondeKoppeling.Koppeling, false);
    // A link that is still stored (the tables refused, the write failed) ends the operation:
    // the other parent's link is only dealt with once this one is gone.
    if (koppelingPositie(getoondeKoppeling.Koppeling) != -1)
        return;
    persoonGewijzigd(ouderId, 3, false);
    persoonGewijzigd(kindId, 3, false);
    // Only a biological link has a counterpart to ask about; links of other kinds stand in a
    // relation of their own.
    if (getoondeKoppeling.Koppeling.Koppelingsoort != Biologisch)
        return;

    uint32_t andereOuder = 0;
    // Looked up after the removal, so this is the biological parent the child still has.
    for (const uint32_t kandidaat : {moeder(kindId), vader(kindId)}) {
        if (kandidaat != 0 && kandidaat != ouderId) {
            andereOuder = kandidaat;
            break;
        }
    }
    if (andereOuder == 0)
        return;
    // The second question is asked only when the two parents are partners; otherwise the other
    // parent's link stays as it is.
    uint32_t relatieId = 0;
    bool partners = false;
    for (const ClsPersoonKoppeling& partner :
         koppelingenVanPersoon(ouderId, Partner, ouder.vlag(ClsPersoonRecord::HandmatigeSorteringPartner))) {
        if (partner.Koppeling.Persoon2Id == andereOuder) {
            relatieId = partner.Koppeling.RelatieId;
            partners = true;
            break;
        }
    }
    if (!partners)
        return;

    const ClsPersoonRecord andere = leesPersoon(andereOuder);
    QString vraag = Vertaal(u"Ook de koppeling opheffen tussen"_s) + u" "_s;
    if (oudersLijst)
        vraag += Vertaal(u"kind"_s) + u" "_s + naamVan(*this, getoonde) + u" "_s + Vertaal(u"en"_s) + u" "_s
            + Vertaal(u"de andere ouder"_s) + u" "_s + naamVan(*this, andere);
    else if (vooraf == 0)
        vraag += Vertaal(u"de andere ouder"_s) + u" ("_s + naamVan(*this, andere) + u") "_s + Vertaal(u"en"_s) + u" "_s
            + Vertaal(u"kind"_s) + u" "_s + naamVan(*this, ander);
    vraag += u"?"_s;
    if (AskQuestion(vraag, 0, vooraf) != Nee) {
        verwijderKoppeling(kindkoppeling(andereOuder, kindId, relatieId, Biologisch, 0, 0), false);
        persoonGewijzigd(andereOuder, 3, false);
        return;
    }
    // The other parent stays linked, but no longer within the couple's relation: the link moves to
    // a new id below. Its Zekerheid is read first, because the link is built anew and would
    // otherwise lose it.
    int32_t zekerheid = 0;
    for (const ClsPersoonKoppeling& biologisch : biologischeOuders(kindId)) {
        // These links start at the child, so the parent is Persoon2Id here, unlike in the links
        // kindkoppeling builds.
        if (biologisch.Koppeling.Persoon2Id == andereOuder) {
            zekerheid = biologisch.Koppeling.Zekerheid;
            break;
        }
    }
    koppelKindAanRelatie(kindkoppeling(andereOuder, kindId, relatieId, Biologisch, zekerheid, 0), nieuwRelatieRecord());
}

// ---- Creating a relation

void ClsDatabase::maakRelatie(const ClsPersoonRecord& huidige, uint32_t aantalPartners, const ClsPersoonNieuw& verzoek,
                              int vooraf)
{
    // The partner links, the relation and the children moved into it: one unit on disk.
    ClsBewerkingsblok blok(*this, ClsBewerkingsblok::Foutmelding());
    const ClsPersoonRecord& partner = verzoek.persoon;
    ClsKoppelingRecord koppeling;
    koppeling.Persoon1Id = huidige.Id;
    koppeling.Persoon2Id = partner.Id;
    // A tree without relations or links gets 1; a child of one parent already holds an id
    // without a relation record, which the new id passes.
    koppeling.RelatieId = nieuwRelatieRecord();
    koppeling.KoppelingRol = int16_t(Partner);
    // The new partner comes last: with two partners already there, this one gets 3.
    koppeling.Volgorde = int32_t(aantalPartners + 1);
    if (!voegKoppelingToe(koppeling, false, true, true))
        return;   // the children are not moved into a relation that does not exist
    ClsRelatieRecord relatie;
    relatie.Init(koppeling.RelatieId);
    // As in maakRelatieMetAndereOuder, a man who is the current person takes the first place, and
    // otherwise the partner does.
    const bool huidigeIsMan = huidige.Geslacht == ClsPersoonRecord::Man;
    relatie.Persoon1Id = huidigeIsMan ? huidige.Id : partner.Id;
    relatie.Persoon2Id = huidigeIsMan ? partner.Id : huidige.Id;
    relatie.zetSoort(uint16_t(verzoek.keuze));
    if (!schrijfRelatie(relatie, true)) {
        // Takes the partner link back, so that no pair remains without a relation record, and ends
        // before any child is moved into it.
        verwijderKoppeling(koppeling, false);
        return;
    }
    // Asked in both directions: first about the children of huidige with the partner as parent,
    // then the reverse. The second call reads the links afresh, so a child that got its second
    // biological parent in the first is passed over.
    vraagBiologischeOuder(huidige, partner, koppeling, vooraf);
    vraagBiologischeOuder(partner, huidige, koppeling, vooraf);
}

// Offers b as the missing parent of a's children and brings the links of both into the relation of
// koppeling. The question depends on b's sex, so nothing is asked when that is unknown.
void ClsDatabase::vraagBiologischeOuder(const ClsPersoonRecord& a, const ClsPersoonRecord& b,
                                        ClsKoppelingRecord& koppeling, int vooraf)
{
    const bool man = b.Geslacht == ClsPersoonRecord::Man;
    if (!man && b.Geslacht != ClsPersoonRecord::Vrouw)
        return;
    const PersoonKoppelingVector kinderen =
        koppelingenVanPersoon(a.Id, Kind, a.vlag(ClsPersoonRecord::HandmatigeSorteringKinderen));
    // The children the question is about: those without a biological parent of b's sex,
    // and those of whom b is that parent already.
    const auto betreft = [&](uint32_t kindId) {
        const uint32_t ouder = man ? vader(kindId) : moeder(kindId);
        return ouder == 0 || ouder == b.Id;
    };
    // One child without a parent of b's sex is enough to ask. Children who have b already do not
    // bring up the question by themselves, but take part once it is answered with yes.
    bool nodig = false;
    for (const ClsPersoonKoppeling& kind : kinderen)
        if ((man ? vader(kind.Koppeling.Persoon2Id) : moeder(kind.Koppeling.Persoon2Id)) == 0) {
            nodig = true;
            break;
        }
    if (!nodig)
        return;
    const QString vraag = Vertaal(u"Is "_s) + naamVan(*this, b)
        + Vertaal(man ? u" de biologische vader van die kinderen van "_s : u" de biologische moeder van die kinderen van "_s)
        + naamVan(*this, a)
        + Vertaal(man ? u" aan wie nog geen biologische vader is gekoppeld?"_s
                      : u" aan wie nog geen biologische moeder is gekoppeld?"_s);
    if (AskQuestion(vraag, 0, vooraf) == Nee)
        return;
    const uint32_t relatieId = koppeling.RelatieId;
    // The list is a copy taken before the changes, so moving links does not disturb the loop.
    for (const ClsPersoonKoppeling& kind : kinderen) {
        const uint32_t kindId = kind.Koppeling.Persoon2Id;
        // Example: a child with only a as biological parent counts 1 and goes on. One with both a
        // and b counts 2 and keeps its links. One adopted by a with b as biological parent counts
        // 1 and goes to the first branch below.
        if (aantalOudersVanSoort(kindId, Biologisch) >= 2 || !betreft(kindId))
            continue;
        const int32_t soort = kind.Koppeling.Koppelingsoort;
        const int32_t zekerheid = kind.Koppeling.Zekerheid;
        // Since fewer than two biological parents are counted here, a's own link is of another
        // kind. It keeps that kind, while b's link stays biological; only the relation becomes the
        // same.
        if (isBiologischeOuder(b.Id, kindId)) {
            // b is the child's biological parent already: that link moves into the relation
            // too, rather than b becoming a parent of a's kind as well.
            int32_t zekerheidB = 0;
            for (const ClsPersoonKoppeling& biologisch : biologischeOuders(kindId))
                if (biologisch.Koppeling.Persoon2Id == b.Id) {
                    zekerheidB = biologisch.Koppeling.Zekerheid;
                    break;
                }
            koppelKindAanRelatie(kindkoppeling(a.Id, kindId, relatieId, soort, zekerheid, 0), relatieId);
            koppelKindAanRelatie(kindkoppeling(b.Id, kindId, relatieId, Biologisch, zekerheidB, 0), relatieId);
        } else {
            // b gets a's kind of link; one of that kind that b has already moves instead of
            // being doubled.
            std::optional<int32_t> zekerheidB;
            // The optional keeps no link apart from a link whose Zekerheid is 0: the first is
            // added, the second moved.
            for (const ClsPersoonKoppeling& k : koppelingenVanPersoon(b.Id, Kind, false))
                if (k.Koppeling.Persoon2Id == kindId && k.Koppeling.Koppelingsoort == soort) {
                    zekerheidB = k.Koppeling.Zekerheid;
                    break;
                }
            if (zekerheidB)
                koppelKindAanRelatie(kindkoppeling(b.Id, kindId, relatieId, soort, *zekerheidB, 0), relatieId);
            else
                voegKoppelingToe(kindkoppeling(b.Id, kindId, relatieId, soort, 0, 0), false, true, true);
            // a's link moves in either case, so that the child hangs under the couple with both
            // parents.
            koppelKindAanRelatie(kindkoppeling(a.Id, kindId, relatieId, soort, zekerheid, 0), relatieId);
        }
    }
}

// True when the two partners share a child within this very relation, not just any child. Example:
// 7 and 9 both have child 20 and 7's link carries id 5: a partner link with id 5 gives true, one
// with id 6 false. The id is read from the first person's link.
bool ClsDatabase::gemeenschappelijkeKinderen(const ClsKoppelingRecord& partnerkoppeling)
{
    std::set<uint32_t> vanTweede;
    for (const ClsPersoonKoppeling& kind : koppelingenVanPersoon(partnerkoppeling.Persoon2Id, Kind, false))
        vanTweede.insert(kind.Koppeling.Persoon2Id);
    for (const ClsPersoonKoppeling& kind : koppelingenVanPersoon(partnerkoppeling.Persoon1Id, Kind, false))
        if (vanTweede.contains(kind.Koppeling.Persoon2Id) && kind.Koppeling.RelatieId == partnerkoppeling.RelatieId)
            return true;
    return false;
}

// The number is the index into the names, 0 for Biologisch up to 4 for Wettig. Any other gives an
// empty text, such as the 5 that maakRelatieMetAndereOuder puts on a partner link. The name is not
// passed through Vertaal here.
QString ClsDatabase::koppelingsoortNaam(int32_t soort)
{
    static const char16_t* const namen[] = {u"Biologisch", u"Adoptie", u"Pleeg", u"Stief", u"Wettig"};
    if (soort < 0 || soort > 4)
        return QString();
    return QString::fromUtf16(namen[soort]);
}
