/*
 * Carries out the user's changes to the family links of the shown person: partners, children,
 * parents and involved persons. A command first asks for the open database and the shown view, and
 * does nothing when one is missing or TabellenBeperkt is set. Linking runs the shared dialog in a
 * loop: result 1 links and ends, 4 links and asks again, and other results stop. Writes that
 * belong together sit in a ClsBewerkingsblok, and verversen brings the window up to date after a
 * change.
 */
#include "app/tabs/ClsFamiliebewerkingen.h"

#include "app/ClsHoofdvensterToegang.h"
#include "app/tabs/ClsKoppeldialoog.h"
#include "app/tabs/NsPaneelteksten.h"
#include "app/tabs/NsVolgorde.h"
#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "settings/Nsinstellingen.h"
#include "store/ClsBestandbasis.h"
#include "store/ClsTabelFout.h"
#include "ui/person/ClsKoppelInvoer.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <optional>

using namespace Qt::StringLiterals;
using M = ClsMateriaalHoofdvenster;

namespace {

bool alleenLezen()
{
    return TabellenBeperkt.load();
}

} // namespace

ClsDatabase* ClsFamiliebewerkingen::database() const
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    return db != nullptr && db->isGeopend ? db : nullptr;
}

// Goes through database(), so a view that is not null also means that a database is open.
ClsPersoonHoofdvenster* ClsFamiliebewerkingen::view() const
{
    return database() != nullptr ? m_venster.HuidigePersoon() : nullptr;
}

void ClsFamiliebewerkingen::verversen()
{
    m_venster.VensterVerversen(false, 1, true);
}

// ---- Partners

void ClsFamiliebewerkingen::KoppelPartner()
{
    ClsDatabase* db = database();
    ClsPersoonHoofdvenster* v = view();
    if (db == nullptr || v == nullptr || alleenLezen())
        return;
    int resultaat = 4;
    bool gekoppeld = false;
    while (resultaat == 4) {
        // A partner added in the dialog and the relation made with him: one unit on disk.
        ClsBewerkingsblok blok(*db, ClsBewerkingsblok::Foutmelding());
        ClsPersoonNieuw verzoek;
        verzoek.actie = ClsKoppelInvoer::ModusPartner;
        verzoek.keuze = 5;
        const uint8_t eigen = v->persoon.Geslacht;
        // Proposes the opposite sex: a woman gets Man, a man gets Vrouw, and another value gives
        // 2.
        verzoek.persoon.Geslacht = eigen == ClsPersoonRecord::Vrouw ? ClsPersoonRecord::Man
            : eigen == ClsPersoonRecord::Man                      ? ClsPersoonRecord::Vrouw
                                                                  : uint8_t(2);
        resultaat = m_dialoog.Toon(verzoek, HelpPartner);
        if (resultaat != 1 && resultaat != 4)
            break;
        // Both refusals use continue, which tests the loop condition again: after result 4 the
        // dialog comes back, after 1 the command ends without linking this person.
        if (verzoek.persoon.Id == v->persoon.Id) {
            ShowError(Vertaal(u"Persoon kan geen partner van zichzelf zijn"_s));
            continue;
        }
        if (verzoek.persoon.vlag(ClsPersoonRecord::Partnerloos)) {
            ShowError(Vertaal(u"Partner is gekenmerkt als ongehuwd"_s));
            continue;
        }
        db->maakRelatie(v->persoon, uint32_t(v->partners.size()), verzoek, 0);
        gekoppeld = true;
        // The new partner has to become the current one. Index and relation id are cleared before
        // Vul reloads the lists; the partner is then looked up by person id, because he can stand
        // anywhere in the reloaded list.
        v->huidigePartner = -1;
        v->huidigeRelatieId = 0;
        v->Vul(false);
        for (size_t i = 0; i < v->partners.size(); ++i) {
            if (v->partners[i].Persoon.Id == verzoek.persoon.Id) {
                v->KiesRelatie(86, int32_t(i));
                break;
            }
        }
        verversen();
        // The partner list is tested before huidigeRelatie is asked, and a relation without a form
        // (GeenRelatie) does not lead on to page 2.
        if (Nsinstellingen::PreferencesScreenMain.AutomaticTab && !v->partners.empty()
            && v->huidigeRelatie().Relatievorm != ClsRelatieRecord::GeenRelatie)
            m_venster.ZetHuidigePagina(2);
    }
    // Done once for the whole series of partners, and not at all when nobody was linked.
    if (gekoppeld)
        db->persoonGewijzigd(v->persoon.Id, 3, false);
}

// Rewrites the material links of both persons that hang on a marriage, ondertrouw, church marriage
// or divorce of this relation, so that they hang on the person. They would otherwise keep pointing
// at a relation that OntkoppelPartner has just removed. For person 12 in relation 7, a link with
// GebeurtenisId 7 becomes GebeurtenisPersoon with GebeurtenisId 12. On failure the changed records
// are put back; the result is true when there was nothing to move.
bool ClsFamiliebewerkingen::materiaalNaarPersonen(ClsDatabase& db, uint32_t persoon1, uint32_t persoon2,
                                                  uint32_t relatieId)
{
    auto& tabel = db.materiaalkoppelingen;
    std::vector<std::pair<int32_t, ClsMateriaalJoinRecord>> oud;
    bool gelukt = true;
    for (const uint32_t persoon : {persoon1, persoon2}) {
        for (const ClsMateriaalJoinRecord& k : db.materiaalKoppelingen(persoon, 1)) {
            const int32_t code = k.MateriaalGebeurtenis;
            if (k.GebeurtenisId != relatieId
                || (code != M::GebeurtenisHuwelijk && code != M::GebeurtenisOndertrouw
                    && code != M::GebeurtenisKerkelijkHuwelijk && code != M::GebeurtenisScheiding))
                continue;
            ClsMateriaalJoinRecord nieuw = k;
            nieuw.MateriaalGebeurtenis = M::GebeurtenisPersoon;
            nieuw.GebeurtenisId = persoon;
            ClsMateriaalJoinRecord omgekeerd = nieuw;
            omgekeerd.keerOm();
            // The link and its reversed record have to change alike; one that is not found in the
            // table is skipped.
            for (const ClsMateriaalJoinRecord& r : {nieuw, omgekeerd}) {
                const int32_t positie = tabel.positieVanRecord(r);
                if (positie < 0)
                    continue;
                oud.emplace_back(positie, tabel.record(positie));
                // zetRecord stands left of &&, so it still runs after an earlier failure, while
                // gelukt stays false.
                gelukt = tabel.zetRecord(positie, r) && gelukt;
            }
        }
    }
    if (oud.empty())
        return true;
    if (gelukt) {
        try {
            gelukt = tabel.schrijfBestand(false);
        } catch (const ClsTabelFout&) {
            gelukt = false;   // logged where it was raised
        }
    }
    if (!gelukt) {
        // Goes backwards, so that a position overwritten twice ends with its first, oldest
        // content.
        for (auto it = oud.rbegin(); it != oud.rend(); ++it)
            tabel.zetRecord(it->first, it->second);
        ClsLog::Instantie().Fout(u"Materiaal van relatie "_s + QString::number(relatieId)
                                 + u" niet naar de personen verplaatst"_s);
    }
    return gelukt;
}

void ClsFamiliebewerkingen::OntkoppelPartner()
{
    ClsDatabase* db = database();
    ClsPersoonHoofdvenster* v = view();
    if (db == nullptr || v == nullptr || alleenLezen() || v->partners.empty() || v->huidigePartner < 0)
        return;
    // A copy, because the record is still needed after the links in the database have been
    // removed.
    const ClsKoppelingRecord k = v->huidigeRelatie().Koppeling;
    // Common children stop the command before anything is asked or deleted.
    if (db->gemeenschappelijkeKinderen(k)) {
        ShowInformation(Vertaal(u"Er zijn kinderen aan deze relatie gekoppeld."_s) + u"\r\n"_s
                        + Vertaal(u"Ontkoppelen van deze partner is niet mogelijk."_s));
        return;
    }
    const RelatieRij* rij = size_t(v->huidigePartner) < v->relaties.size() ? &v->relaties[size_t(v->huidigePartner)]
                                                                           : nullptr;
    const PersoonKoppelingVector rollen = rij != nullptr ? rij->getuigen : PersoonKoppelingVector{};
    if (rollen.empty()) {
        const ClsPersoonRecord partner = db->leesPersoon(k.Persoon2Id);
        if (AskQuestion(NsPaneelteksten::PartnerOntkoppelVraag(db->naamTekst(partner, 3, false))) != Antwoord::Ja)
            return;
    } else if (rij != nullptr && ClsDatabase::aantalGevuldeVelden(rij->relatie) > 0) {
        if (AskQuestion(Vertaal(u"De informatie die u bij deze relatie hebt ingevoerd zal ook worden verwijderd."_s)
                        + u"\r\n"_s + Vertaal(u"Wilt u doorgaan?"_s))
            != Antwoord::Ja)
            return;
    }
    // The questions are answered by now, so the block covers only the writes and is not held open
    // while the user decides.
    ClsBewerkingsblok blok(*db, ClsBewerkingsblok::Foutmelding());
    for (const ClsPersoonKoppeling& r : rollen)
        db->verwijderKoppeling(r.Koppeling, false);
    // A partner link that stays (its removal refused) keeps its relation and its material.
    if (!db->verwijderKoppeling(k, false)) {
        verversen();
        return;
    }
    // Reached only when the partner link is gone. A material move that fails restores its own
    // records and logs it, and the unlinking still goes on to report both persons as changed.
    db->verwijderHuwelijk(k.Persoon1Id, k.Persoon2Id, k.RelatieId);
    materiaalNaarPersonen(*db, k.Persoon1Id, k.Persoon2Id, k.RelatieId);
    db->persoonGewijzigd(k.Persoon1Id, 3, false);
    db->persoonGewijzigd(k.Persoon2Id, 3, false);
    verversen();
}

void ClsFamiliebewerkingen::PartnersAutomatisch()
{
    ClsPersoonHoofdvenster* v = view();
    if (v == nullptr || alleenLezen())
        return;
    v->WijzigKeuzeveld(u"_RELASORT"_s, false);
    verversen();
}

void ClsFamiliebewerkingen::PartnersHandmatig()
{
    ClsPersoonHoofdvenster* v = view();
    if (v == nullptr || alleenLezen())
        return;
    v->BewaarRelatieVolgorde();
    verversen();
}

void ClsFamiliebewerkingen::VerplaatsPartner(Zet zet)
{
    ClsDatabase* db = database();
    ClsPersoonHoofdvenster* v = view();
    if (db == nullptr || v == nullptr || alleenLezen())
        return;
    // NsVolgorde works on bare order numbers, one per partner row, so index r in waarden, nieuw
    // and partners means the same partner. An empty answer ends the command without a write.
    NsVolgorde::Waarden waarden;
    for (const ClsPersoonKoppeling& p : v->partners)
        waarden.push_back(p.Koppeling.Volgorde);
    const int i = v->huidigePartner;
    NsVolgorde::Waarden nieuw;
    switch (zet) {
    case Zet::Bovenaan: nieuw = NsVolgorde::PartnerBovenaan(waarden, i); break;
    case Zet::Naarboven: nieuw = NsVolgorde::PartnerNaarboven(waarden, i); break;
    case Zet::Naaronderen: nieuw = NsVolgorde::PartnerNaaronderen(waarden, i); break;
    case Zet::Onderaan: nieuw = NsVolgorde::PartnerOnderaan(waarden, i); break;
    }
    if (nieuw.empty())
        return;
    ClsBewerkingsblok blok(*db, ClsBewerkingsblok::Foutmelding());
    for (size_t r = 0; r < nieuw.size(); ++r) {
        // Only links whose number changes are written: going from 1, 2, 3 to 2, 1, 3 leaves the
        // third link alone.
        if (nieuw[r] == waarden[r])
            continue;
        ClsKoppelingRecord k = v->partners[r].Koppeling;
        k.Volgorde = nieuw[r];
        db->wijzigKoppelingVolgorde(k);
    }
    verversen();
}

// ---- Children

void ClsFamiliebewerkingen::KoppelKind(uint8_t geslacht)
{
    ClsDatabase* db = database();
    ClsPersoonHoofdvenster* v = view();
    if (db == nullptr || v == nullptr || alleenLezen())
        return;
    const ClsPersoonKoppeling partner = v->huidigeRelatie();
    const bool heeftPartners = !v->partners.empty();
    const bool partnerKinderloos = partner.Persoon.vlag(ClsPersoonRecord::Kinderloos);
    // 0 means no second parent: without partners, or with a partner marked childless, the child is
    // linked to this parent alone.
    const uint32_t partnerId = heeftPartners && !partnerKinderloos ? partner.Persoon.Id : 0;
    int resultaat = 4;
    while (resultaat == 4) {
        // A child added in the dialog and its links to both parents: one unit on disk.
        ClsBewerkingsblok blok(*db, ClsBewerkingsblok::Foutmelding());
        ClsPersoonNieuw verzoek;
        verzoek.actie = ClsKoppelInvoer::ModusKind;
        verzoek.keuze = 0;
        verzoek.persoon.Geslacht = geslacht;
        // The surname is proposed from the father: the shown person if a man, or the male partner
        // of a shown woman. A person without partners passes on their own name whatever the sex.
        // In other cases, such as two women, both name ids keep their defaults.
        if (v->persoon.Geslacht == ClsPersoonRecord::Man || !heeftPartners) {
            verzoek.persoon.AchternaamId = v->persoon.AchternaamId;
            verzoek.persoon.TussenvoegselId = v->persoon.TussenvoegselId;
        } else if (v->persoon.Geslacht == ClsPersoonRecord::Vrouw && partner.Persoon.Geslacht == ClsPersoonRecord::Man) {
            verzoek.persoon.AchternaamId = partner.Persoon.AchternaamId;
            verzoek.persoon.TussenvoegselId = partner.Persoon.TussenvoegselId;
        }
        resultaat = m_dialoog.Toon(verzoek, HelpKind);
        if (resultaat != 1 && resultaat != 4)
            return;
        uint32_t tweede = partnerId;
        // Asked only for keuze 0 with a partner present. Any answer but yes ends the command
        // before the link is made; yes drops the second parent.
        if (heeftPartners && verzoek.keuze == 0) {
            const bool relatieKinderloos = size_t(v->huidigePartner) < v->relaties.size()
                && v->relaties[size_t(v->huidigePartner)].relatie.Kinderloos();
            const QString vraag = NsPaneelteksten::KinderloosVraag(
                db->naamTekst(partner.Persoon, 3, false), partnerKinderloos, relatieKinderloos,
                db->naamTekst(v->persoon, 3, false));
            if (!vraag.isEmpty()) {
                if (AskQuestion(vraag) != Antwoord::Ja)
                    return;
                // "alone": the child gets this parent only.
                tweede = 0;
            }
        }
        // The relation index goes with the second parent: when tweede is 0 it becomes -1, so the
        // current relation is not passed for a child of one parent.
        db->koppelKindAanOudersInRelatie(v->persoon.Id, tweede, tweede != 0 ? v->huidigePartner : -1,
                                         verzoek.persoon.Id, verzoek.keuze, 0);
        verversen();
    }
}

void ClsFamiliebewerkingen::OntkoppelKind(int rij)
{
    ClsDatabase* db = database();
    ClsPersoonHoofdvenster* v = view();
    if (db == nullptr || v == nullptr || alleenLezen() || rij < 0 || size_t(rij) >= v->kinderen.size())
        return;
    const ClsPersoonKoppeling kind = v->kinderen[size_t(rij)];
    db->ontkoppelOuderEnKind(v->persoon.Id, kind.Persoon.Id, kind, 0);
    verversen();
}

void ClsFamiliebewerkingen::KinderenAutomatisch()
{
    ClsPersoonHoofdvenster* v = view();
    if (v == nullptr || alleenLezen())
        return;
    ClsDatabase* db = database();
    if (db == nullptr)
        return;
    ClsBewerkingsblok blok(*db, ClsBewerkingsblok::Foutmelding());
    v->WijzigKeuzeveld(u"_CHILSORT"_s, false);
    // Each child row is also handled for the other parent, in the same block as the change of the
    // sort field.
    for (size_t i = 0; i < v->kinderen.size(); ++i)
        v->ZetKindervolgordeAnderOuder(int32_t(i), false);
    verversen();
}

void ClsFamiliebewerkingen::KinderenHandmatig()
{
    ClsPersoonHoofdvenster* v = view();
    if (v == nullptr || alleenLezen())
        return;
    if (ClsDatabase* db = database()) {
        ClsBewerkingsblok blok(*db, ClsBewerkingsblok::Foutmelding());
        v->BewaarKinderVolgorde();
    }
    verversen();
}

int ClsFamiliebewerkingen::VerplaatsKind(Zet zet, int rij)
{
    ClsPersoonHoofdvenster* v = view();
    if (v == nullptr || alleenLezen())
        return rij;
    ClsDatabase* db = database();
    if (db == nullptr)
        return rij;
    const int n = int(v->kinderen.size());
    int kies = n == 0 ? 0 : rij;
    // Every link the move renumbers: one unit on disk.
    std::optional<ClsBewerkingsblok> blok(std::in_place, *db, ClsBewerkingsblok::Foutmelding());
    switch (zet) {
    case Zet::Bovenaan:
        // The child moves in single steps, so the others keep their order among themselves: from
        // row 3 the calls are for rows 3, 2 and 1, and the child ends on row 0.
        for (int k = rij; k >= 1; --k)
            v->VerplaatsRij(k, -1);
        kies = 0;
        break;
    case Zet::Naarboven:
        v->VerplaatsRij(rij, -1);
        // The first row has nothing above it, so the selection stays there; Naaronderen treats the
        // last row in the same way.
        if (rij > 0)
            kies = rij - 1;
        break;
    case Zet::Naaronderen:
        v->VerplaatsRij(rij, +1);
        if (rij + 1 < n)
            kies = rij + 1;
        break;
    case Zet::Onderaan:
        // With five children and rij 1 the calls are for rows 1, 2 and 3, which brings the child
        // to row 4.
        for (int k = rij; k >= 0 && k + 1 < n; ++k)
            v->VerplaatsRij(k, +1);
        kies = n - 1;
        break;
    }
    // Ends the block before the refresh; the optional makes this possible without putting the
    // whole switch in an extra scope.
    blok.reset();
    verversen();
    return kies;
}

// ---- Parents

void ClsFamiliebewerkingen::KoppelOuder(uint8_t geslacht)
{
    ClsDatabase* db = database();
    ClsPersoonHoofdvenster* v = view();
    if (db == nullptr || v == nullptr || alleenLezen())
        return;
    int resultaat = 4;
    while (resultaat == 4) {
        // A parent added in the dialog and the links to him: one unit on disk.
        ClsBewerkingsblok blok(*db, ClsBewerkingsblok::Foutmelding());
        ClsPersoonNieuw verzoek;
        verzoek.actie = ClsKoppelInvoer::ModusOuder;
        verzoek.keuze = 0;
        verzoek.persoon.Geslacht = geslacht;
        // Only a father gets the person's surname proposed; otherwise both name ids keep their
        // defaults.
        if (geslacht == ClsPersoonRecord::Man) {
            verzoek.persoon.AchternaamId = v->persoon.AchternaamId;
            verzoek.persoon.TussenvoegselId = v->persoon.TussenvoegselId;
        }
        resultaat = m_dialoog.Toon(verzoek, HelpOuder);
        if (resultaat != 1 && resultaat != 4)
            return;
        // The chosen person is the parent here and the shown person the child, the reverse of
        // KoppelKind.
        db->koppelKindAanOuders(verzoek.persoon.Id, v->persoon.Id, verzoek.keuze, 0);
        verversen();
    }
}

void ClsFamiliebewerkingen::OntkoppelOuder(int rij)
{
    ClsDatabase* db = database();
    ClsPersoonHoofdvenster* v = view();
    if (db == nullptr || v == nullptr || alleenLezen() || rij < 0 || size_t(rij) >= v->ouders.size())
        return;
    const ClsPersoonKoppeling ouder = v->ouders[size_t(rij)];
    db->ontkoppelOuderEnKind(ouder.Persoon.Id, v->persoon.Id, ouder, 0);
    verversen();
}

// ---- Involved persons

const ClsPersoonKoppeling* ClsFamiliebewerkingen::betrokkene(Betrokkenheid soort, int rij) const
{
    ClsPersoonHoofdvenster* v = view();
    if (v == nullptr || rij < 0)
        return nullptr;
    // Stays null on the relation page without a current relation. The pointer returned leads into
    // the view's own list, so callers copy what they need before they change anything.
    const PersoonKoppelingVector* lijst = nullptr;
    switch (soort) {
    case Betrokkenheid::Geboorte: lijst = &v->getuigenGeboorte; break;
    case Betrokkenheid::Overlijden: lijst = &v->getuigenOverlijden; break;
    case Betrokkenheid::Relatie:
        if (v->huidigePartner >= 0 && size_t(v->huidigePartner) < v->relaties.size())
            lijst = &v->relaties[size_t(v->huidigePartner)].getuigen;
        break;
    }
    if (lijst == nullptr || size_t(rij) >= lijst->size())
        return nullptr;
    return &(*lijst)[size_t(rij)];
}

void ClsFamiliebewerkingen::NieuweBetrokkene(Betrokkenheid soort, int rol)
{
    ClsDatabase* db = database();
    ClsPersoonHoofdvenster* v = view();
    if (db == nullptr || v == nullptr || alleenLezen())
        return;
    uint32_t relatieId = 0;
    uint32_t hoofdpersoon = v->persoon.Id;
    int help = soort == Betrokkenheid::Geboorte ? HelpGeboorte : HelpOverlijden;
    if (soort == Betrokkenheid::Relatie) {
        help = HelpRelatie;
        // A role at a relation hangs on the relation's first person, whoever of the two is shown.
        // Starting from 0 makes a missing relation recognisable below.
        hoofdpersoon = 0;
        if (v->huidigePartner >= 0 && size_t(v->huidigePartner) < v->relaties.size()) {
            const ClsRelatieRecord& r = v->relaties[size_t(v->huidigePartner)].relatie;
            relatieId = r.RelatieId;
            hoofdpersoon = r.Persoon1Id;
        }
    }
    // Without a current relation there is no one to link to.
    if (hoofdpersoon == 0)
        return;
    // The persons added in the dialog, their links and the deceased mark they bring: one
    // unit on disk.
    ClsBewerkingsblok blok(*db, ClsBewerkingsblok::Foutmelding());
    // Kept outside the loop, so that the kind of link chosen for one person is proposed for the
    // next.
    int32_t soortKoppeling = 0;
    int resultaat = 4;
    while (resultaat == 4) {
        ClsPersoonNieuw verzoek;
        verzoek.actie = rol;
        verzoek.keuze = soortKoppeling;
        verzoek.persoon.Geslacht = 2;
        resultaat = m_dialoog.Toon(verzoek, help);
        if (resultaat != 1 && resultaat != 4)
            break;
        ClsKoppelingRecord k;
        k.Persoon1Id = hoofdpersoon;
        k.Persoon2Id = verzoek.persoon.Id;
        k.RelatieId = relatieId;
        k.KoppelingRol = int16_t(rol);
        k.Zekerheid = 0;
        k.Koppelingsoort = verzoek.keuze;
        db->voegKoppelingToe(k, false, true, true);
        soortKoppeling = verzoek.keuze;
        verversen();
    }
    if (soort == Betrokkenheid::Overlijden) {
        // Anyone at the death registration or the disposal makes the person deceased.
        const ClsPersoonRecord oud = db->kopieerPersoon(v->persoon.Id);
        // The test is on who is linked now, so it also runs after a cancelled dialog and can mark
        // a person whose links were made earlier. An id of 0 and persons already marked are passed
        // over.
        if (oud.Id != 0 && !oud.vlag(ClsPersoonRecord::Overleden)
            && !db->personenBijOverlijden(oud.Id).empty()) {
            ClsPersoonRecord nieuw = oud;
            nieuw.zetVlag(ClsPersoonRecord::Overleden, true);
            db->schrijfPersoon(oud, nieuw, true);
            verversen();
        }
    }
}

void ClsFamiliebewerkingen::OntkoppelBetrokkene(Betrokkenheid soort, int rij)
{
    ClsDatabase* db = database();
    const ClsPersoonKoppeling* gekozen = betrokkene(soort, rij);
    if (db == nullptr || gekozen == nullptr || alleenLezen())
        return;
    // The pointer leads into the view's list; the copy does not depend on that list while the
    // question is open.
    const ClsPersoonKoppeling entry = *gekozen;
    std::span<const int> rollen;
    switch (soort) {
    case Betrokkenheid::Geboorte: rollen = NsKoppelingrollen::RolSetGeboorte; break;
    case Betrokkenheid::Relatie: rollen = NsKoppelingrollen::RolSetRelatie; break;
    case Betrokkenheid::Overlijden: rollen = NsKoppelingrollen::RolSetOverlijden; break;
    }
    const ClsPersoonRecord persoon = db->leesPersoon(entry.Persoon.Id);
    const QString vraag = NsPaneelteksten::BetrokkeneOntkoppelVraag(entry.Koppeling.KoppelingRol, rollen,
                                                                    db->naamTekst(persoon, 3, false));
    if (AskQuestion(vraag) != Antwoord::Ja)
        return;
    {
        // The link and its reverse together.
        ClsBewerkingsblok blok(*db, ClsBewerkingsblok::Foutmelding());
        db->verwijderKoppeling(entry.Koppeling, false);
    }
    verversen();
}

void ClsFamiliebewerkingen::WijzigRol(Betrokkenheid soort, int rij, int nieuweRol)
{
    ClsDatabase* db = database();
    const ClsPersoonKoppeling* gekozen = betrokkene(soort, rij);
    if (db == nullptr || gekozen == nullptr || alleenLezen())
        return;
    // The database gets a copy, so the entry in the view changes only through the refresh.
    ClsKoppelingRecord k = gekozen->Koppeling;
    db->wijzigKoppelingRol(k, nieuweRol);
    verversen();
}
