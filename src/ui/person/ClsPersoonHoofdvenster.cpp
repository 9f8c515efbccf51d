/*
 * Fills the person view from the open database and keeps its current partner, current media row
 * and child order consistent. Vul reads the person first and then the lists that depend on it;
 * partners come before children, because LeesKinderen uses them to find each child's other parent.
 * The relaties list runs parallel to partners, so one index serves both. The order methods change
 * the copies in the view, the stored links and the other parent's links together, and write the
 * link file once at the end. A method that finds no open database returns without changing the
 * view.
 */
#include "ui/person/ClsPersoonHoofdvenster.h"

#include "database/ClsDatabase.h"
#include "database/ClsVensteraanroepen.h"
#include "database/NsKoppelingrollen.h"
#include "util/Nskestrum.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The grids whose clicks KiesRelatie handles. The grid texts of this class use the same two
// numbers for the child and relation lists, so both sets must change together.
constexpr int32_t TokenKind = 49;
constexpr int32_t TokenRelatie = 86;

} // namespace

// With id 0 or no open database the view stays unfilled: empty lists and both current indexes at
// -1.
ClsPersoonHoofdvenster::ClsPersoonHoofdvenster(uint32_t id, bool levensloopLegen) : persoonId(int32_t(id))
{
    if (database() != nullptr && id != 0)
        Vul(levensloopLegen);
}

// A view that is no longer PersonView leaves the job and the pointer alone, so destroying an old
// view after a new one was installed does not cut off the new one.
ClsPersoonHoofdvenster::~ClsPersoonHoofdvenster()
{
    // The persons-in-group job hands its list to the main window's view; it must be gone
    // before that view is.
    if (Nskestrum::PersonView == this) {
        Vensteraanroepen().stopPersonenInGroep();
        Nskestrum::PersonView = nullptr;
    }
}

// A database object that exists but is not opened counts as none, so callers have to test for null
// only.
ClsDatabase* ClsPersoonHoofdvenster::database() const
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    return db != nullptr && db->isGeopend ? db : nullptr;
}

void ClsPersoonHoofdvenster::neemGroepPersonenOver(std::vector<ClsPersoonRecord> personen)
{
    groepPersonen = std::move(personen);
}

void ClsPersoonHoofdvenster::Vul(bool levensloopLegen)
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return;
    // The job must be stopped before the list is cleared, or it could still hand over members that
    // belong to the previous fill.
    if (Nskestrum::PersonView == this)
        Vensteraanroepen().stopPersonenInGroep();
    groepPersonen.clear();
    if (levensloopLegen)
        levensloop.clear();

    const uint32_t id = uint32_t(persoonId);
    persoon = db->leesPersoon(id);
    // Taken before the corrections below, so it keeps the values as they were read, including a
    // length or weight that the view shows as 0.
    opgeslagenPersoon = persoon;
    // The cast catches negative values as well: -1 becomes 4294967295, which is above 1000, and
    // the length turns into 0. The weight works the same way.
    if (uint32_t(persoon.LengteBijGeboorte) > 1000)
        persoon.LengteBijGeboorte = 0;
    if (uint32_t(persoon.GewichtBijGeboorte) > 30000)
        persoon.GewichtBijGeboorte = 0;

    // Uses persoon.Id, so the person must have been read. The block below then brings the media
    // row back into the new list: row 4 of a list that now has 3 items becomes 2, and an empty
    // list gives -1.
    LeesMateriaal();
    if (materiaal.empty())
        huidigMateriaal = -1;
    else if (huidigMateriaal < 0)
        huidigMateriaal = 0;
    else if (size_t(huidigMateriaal) >= materiaal.size())
        huidigMateriaal = int32_t(materiaal.size()) - 1;

    groepen = db->groepenVanPersoon(id);
    feiten = db->feitenVanPersoon(id, 1, -1, true);
    partners = db->koppelingenVanPersoon(id, NsKoppelingrollen::Partner,
                                         persoon.vlag(ClsPersoonRecord::HandmatigeSorteringPartner));

    // The current partner follows the relation, not the position.
    if (huidigePartner == -1 && !partners.empty()) {
        huidigePartner = 0;
        huidigeRelatieId = int32_t(partners[0].Koppeling.RelatieId);
    } else if (uint32_t(huidigePartner) >= partners.size() && !partners.empty()) {
        // An index past the end moves to the last partner and takes over that partner's relation,
        // so the search by relation below has nothing left to correct.
        huidigePartner = int32_t(partners.size()) - 1;
        huidigeRelatieId = int32_t(partners.back().Koppeling.RelatieId);
    }
    if (partners.empty()) {
        huidigePartner = -1;
        huidigeRelatieId = 0;
    } else if (partners.size() >= 2
               && partners[size_t(huidigePartner)].Koppeling.RelatieId != uint32_t(huidigeRelatieId)) {
        // Finds the relation again after the list changed order. With relation 12 current at index
        // 1 and now listed first, huidigePartner becomes 0. If the relation is gone, the index
        // stays where it was.
        for (size_t i = 0; i < partners.size(); ++i) {
            if (partners[i].Koppeling.RelatieId == uint32_t(huidigeRelatieId)) {
                huidigePartner = int32_t(i);
                break;
            }
        }
    }

    ouders = db->koppelingenVanPersoon(id, NsKoppelingrollen::Ouder, false);
    // Needs partners and huidigePartner settled, since it matches children to partners and picks
    // the row to select by the current one.
    LeesKinderen();
    // The first parent's flag decides for the whole family whether brothers and sisters come in
    // manual order; without parents it is off.
    const bool gezinHandmatig =
        !ouders.empty() && ouders.front().Persoon.vlag(ClsPersoonRecord::HandmatigeSorteringKinderen);
    broersEnZussen = db->kinderenVanPersonen(id, ouders, gezinHandmatig);
    getuigenGeboorte = db->personenBijGeboorte(id);
    getuigenOverlijden = db->personenBijOverlijden(id);
    alsGetuige = db->koppelingenMetRollenB(id, 1000);

    relaties.clear();
    // Copying a RelatieRij drops its witness list. The reserve keeps the rows from being relocated
    // while the list grows, and the move below carries the list along.
    relaties.reserve(partners.size());
    for (const ClsPersoonKoppeling& partner : partners) {
        RelatieRij rij(db->leesRelatie(partner.Koppeling.RelatieId, true));
        rij.getuigen = db->gemeenschappelijkeKoppelingen(rij.relatie.Persoon1Id, rij.relatie.RelatieId);
        relaties.push_back(std::move(rij));
    }
    LeesOnlineGegevens();
}

void ClsPersoonHoofdvenster::LeesMateriaal()
{
    if (ClsDatabase* db = database())
        materiaal = db->materiaalVanRecord(persoon.Id, 1);
}

void ClsPersoonHoofdvenster::LeesOnlineGegevens()
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return;
    // Both lists are emptied before the test on the match, so a person without one does not keep
    // the additions of the person shown before.
    onlineMatch = db->leesOnlineMatch(uint32_t(persoonId), 1);
    aanvullingenRecordMatches.clear();
    aanvullingenSmartMatches.clear();
    if (onlineMatch.PersoonId == 0)
        return;
    // Additions with a MatchType other than 1 or 2 are left out of both lists.
    for (const ClsMyHeritageValueAddRecord& r : db->onlineValueAddsVanMatch(onlineMatch, 0)) {
        if (r.MatchType == 1)
            aanvullingenRecordMatches.push_back(r);
        else if (r.MatchType == 2)
            aanvullingenSmartMatches.push_back(r);
    }
}

void ClsPersoonHoofdvenster::LeesKinderen()
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return;
    const bool handmatig = persoon.vlag(ClsPersoonRecord::HandmatigeSorteringKinderen);
    kinderen = db->koppelingenVanPersoon(uint32_t(persoonId), NsKoppelingrollen::Kind, handmatig);
    if (!kinderen.empty() && !partners.empty()) {
        // The first row of each child, found by id: with thousands of children a search of
        // the list per child of every partner would cost more than all the reads.
        std::unordered_map<uint32_t, size_t> rijVanKind;
        rijVanKind.reserve(kinderen.size());
        for (size_t i = 0; i < kinderen.size(); ++i)
            rijVanKind.emplace(kinderen[i].Persoon.Id, i);
        // If two partners are both linked to the same child, the later one in the list overwrites
        // the earlier one as the other parent.
        for (const ClsPersoonKoppeling& partner : partners) {
            const uint32_t partnerId = partner.Persoon.Id;
            for (const ClsPersoonKoppeling& k : db->koppelingenVanPersoon(partnerId, NsKoppelingrollen::Kind, handmatig)) {
                const auto eigen = rijVanKind.find(k.Persoon.Id);
                if (eigen != rijVanKind.end()) {
                    kinderen[eigen->second].AnderOuderId = partnerId;
                    kinderen[eigen->second].AnderOuderKoppelingsoort = uint32_t(k.Koppeling.Koppelingsoort);
                }
            }
        }
    }
    if (selecteerKindrij && !kinderen.empty()) {
        // Stays -1, no selection, when no child has the current partner as other parent. With
        // several, the first row is taken. An empty child list skips the callback altogether.
        int32_t rij = -1;
        if (huidigePartner >= 0 && size_t(huidigePartner) < partners.size()) {
            const uint32_t partnerId = partners[size_t(huidigePartner)].Persoon.Id;
            for (size_t i = 0; i < kinderen.size(); ++i) {
                if (kinderen[i].AnderOuderId == partnerId) {
                    rij = int32_t(i);
                    break;
                }
            }
        }
        selecteerKindrij(rij);
    }
}

// Makes the partner that belongs to a clicked row current, and returns false only for a relation
// row outside the list. A child row without a usable partner changes nothing and still returns
// true.
bool ClsPersoonHoofdvenster::KiesRelatie(int32_t token, int32_t rij)
{
    if (token == TokenKind) {
        if (kinderen.empty() || partners.empty() || rij < 0 || size_t(rij) >= kinderen.size())
            return true;
        const ClsPersoonKoppeling& kind = kinderen[size_t(rij)];
        // The relation on the child's link goes first; the other parent found by LeesKinderen is
        // the fallback. With partners in relations 7 and 12, a child of relation 12 makes index 1
        // and relation 12 current.
        auto gevonden = std::find_if(partners.begin(), partners.end(), [&](const ClsPersoonKoppeling& p) {
            return p.Koppeling.RelatieId == kind.Koppeling.RelatieId;
        });
        if (gevonden == partners.end())
            gevonden = std::find_if(partners.begin(), partners.end(),
                                    [&](const ClsPersoonKoppeling& p) { return p.Persoon.Id == kind.AnderOuderId; });
        if (gevonden != partners.end())
            huidigePartner = int32_t(gevonden - partners.begin());
        if (huidigePartner >= 0 && size_t(huidigePartner) < partners.size())
            huidigeRelatieId = int32_t(partners[size_t(huidigePartner)].Koppeling.RelatieId);
        return true;
    }
    if (token == TokenRelatie) {
        if (rij == huidigePartner)
            return true;
        if (rij < 0 || size_t(rij) >= partners.size())
            return false;
        huidigePartner = rij;
        huidigeRelatieId = int32_t(partners[size_t(rij)].Koppeling.RelatieId);
        return true;
    }
    return true;
}

// Returns the empty partner instead of failing when nothing is current. The reference points into
// the view, so it must not be kept across a fill.
const ClsPersoonKoppeling& ClsPersoonHoofdvenster::huidigeRelatie() const
{
    if (huidigePartner < 0 || size_t(huidigePartner) >= partners.size())
        return legePartner;
    return partners[size_t(huidigePartner)];
}

const ClsMateriaalHoofdvenster& ClsPersoonHoofdvenster::MateriaalRij(int32_t index) const
{
    if (index < 0 || size_t(index) >= materiaal.size())
        return legeMateriaalRij;
    return materiaal[size_t(index)];
}

const ClsMateriaalHoofdvenster& ClsPersoonHoofdvenster::HuidigMateriaal() const
{
    return MateriaalRij(huidigMateriaal);
}

int32_t ClsPersoonHoofdvenster::zetRij(int32_t index)
{
    // The test is needed because the upper bound would be -1 for an empty list, below the lower
    // bound, which std::clamp does not allow. With 3 items, 7 becomes 2 and -4 becomes 0.
    if (!materiaal.empty())
        huidigMateriaal = std::clamp(index, 0, int32_t(materiaal.size()) - 1);
    return huidigMateriaal;
}

uint32_t ClsPersoonHoofdvenster::HuidigMateriaalRecord() const
{
    return materiaal.empty() ? 0 : HuidigMateriaal().Materiaal.Id;
}

// ---- Child and relation order

uint32_t ClsPersoonHoofdvenster::anderOuder(int32_t rij)
{
    ClsDatabase* db = database();
    if (db == nullptr || rij < 0 || size_t(rij) >= kinderen.size())
        return 0;
    const ClsPersoonKoppeling& kind = kinderen[size_t(rij)];
    // A person who is not recorded as a man gets a man looked up as the other parent, also when
    // the sex is not stated.
    const int geslacht = persoon.Geslacht == ClsPersoonRecord::Man ? ClsPersoonRecord::Vrouw : ClsPersoonRecord::Man;
    return db->ouderMetGeslacht(kind.Persoon.Id, kind.Koppeling.Koppelingsoort, geslacht, 0);
}

void ClsPersoonHoofdvenster::BewaarRelatieVolgorde()
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return;
    WijzigKeuzeveld(QStringLiteral("_RELASORT"), true);
    // Numbers the relations 1, 2, 3 in the order shown, both in the view and in the stored links.
    // A link that has no position in the table is skipped; the file is written once, after the
    // loop.
    for (size_t i = 0; i < partners.size(); ++i) {
        partners[i].Koppeling.Volgorde = int32_t(i + 1);
        const int32_t positie = db->koppelingPositie(partners[i].Koppeling);
        if (positie >= 0) {
            ClsKoppelingRecord opgeslagen = db->koppelingen.record(positie);
            opgeslagen.Volgorde = int32_t(i + 1);
            db->koppelingen.zetRecord(positie, opgeslagen);
        }
    }
    db->koppelingen.schrijfBestand(false);
}

void ClsPersoonHoofdvenster::BewaarKinderVolgorde()
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return;
    WijzigKeuzeveld(QStringLiteral("_CHILSORT"), true);
    // The children's ids, sorted, handed out in the order shown: the values stay unique and
    // shared with the other parent, and the order on screen stays as it was.
    std::vector<int32_t> waarden;
    waarden.reserve(kinderen.size());
    for (const ClsPersoonKoppeling& k : kinderen)
        waarden.push_back(int32_t(k.Persoon.Id));
    std::sort(waarden.begin(), waarden.end());
    for (size_t i = 0; i < kinderen.size(); ++i) {
        // With children 30, 10 and 20 shown in that order, the sorted values are 10, 20 and 30, so
        // child 30 gets 10, child 10 gets 20 and child 20 gets 30.
        kinderen[i].Koppeling.Volgorde = waarden[i];
        const int32_t positie = db->koppelingPositie(kinderen[i].Koppeling);
        if (positie >= 0) {
            ClsKoppelingRecord opgeslagen = db->koppelingen.record(positie);
            opgeslagen.Volgorde = kinderen[i].Koppeling.Volgorde;
            db->koppelingen.zetRecord(positie, opgeslagen);
        }
        // Done per child because each may have a different other parent. It reads the Volgorde
        // just set, so it has to come after that.
        VolgordeNaarAnderOuder(int32_t(i));
    }
    db->koppelingen.schrijfBestand(false);
}

void ClsPersoonHoofdvenster::VerplaatsRij(int32_t a, int32_t richting)
{
    ClsDatabase* db = database();
    if (db == nullptr || (richting != -1 && richting != 1))
        return;
    // A row outside the list moves nothing.
    if (a < 0 || size_t(a) >= kinderen.size())
        return;
    const int32_t b = a + richting;
    if (b < 0 || size_t(b) >= kinderen.size())
        return;
    // Only the order values change places, not the rows. If rows 1 and 2 hold 20 and 30, row 1 now
    // holds 30 and row 2 holds 20, and the re-read at the end brings them back in their new
    // places.
    std::swap(kinderen[size_t(a)].Koppeling.Volgorde, kinderen[size_t(b)].Koppeling.Volgorde);
    db->wijzigKoppelingVolgorde(kinderen[size_t(b)].Koppeling);
    db->wijzigKoppelingVolgorde(kinderen[size_t(a)].Koppeling);
    VolgordeNaarAnderOuder(b);
    VolgordeNaarAnderOuder(a);
    db->koppelingen.schrijfBestand(false);
    LeesKinderen();
}

// Puts the other parent on manual child order and gives that parent's link to this child the same
// order value. It does not write the link file; the callers above do that when they are done.
void ClsPersoonHoofdvenster::VolgordeNaarAnderOuder(int32_t rij)
{
    ClsDatabase* db = database();
    const uint32_t ander = anderOuder(rij);
    if (db == nullptr || ander == 0)
        return;
    const ClsPersoonRecord oud = db->kopieerPersoon(ander);
    ClsPersoonRecord nieuw = oud;
    nieuw.zetVlag(ClsPersoonRecord::HandmatigeSorteringKinderen, true);
    db->schrijfPersoon(oud, nieuw, true);
    // The index is in range here: anderOuder returns 0 for a row outside the list, and that has
    // already led to a return.
    const ClsPersoonKoppeling& kind = kinderen[size_t(rij)];
    ClsKoppelingRecord koppeling = db->doorloopKoppelingen(ander, kind.Persoon.Id, NsKoppelingrollen::Kind);
    if (koppeling.Persoon1Id == 0)
        return;
    koppeling.Volgorde = kind.Koppeling.Volgorde;
    db->wijzigKoppelingVolgorde(koppeling);
}

// Switches only the flag of the other parent, on or off; the order values of the links stay as
// they are.
void ClsPersoonHoofdvenster::ZetKindervolgordeAnderOuder(int32_t rij, bool aan)
{
    ClsDatabase* db = database();
    const uint32_t ander = anderOuder(rij);
    if (db == nullptr || ander == 0)
        return;
    const ClsPersoonRecord oud = db->kopieerPersoon(ander);
    ClsPersoonRecord nieuw = oud;
    nieuw.zetVlag(ClsPersoonRecord::HandmatigeSorteringKinderen, aan);
    db->schrijfPersoon(oud, nieuw, true);
}
