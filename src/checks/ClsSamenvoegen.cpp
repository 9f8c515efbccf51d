/*
 * Merges two person records into one, step by step: the person to keep (persoon1) takes over
 * chosen values, links, facts and material of the person to delete (persoon2). zetPersonen loads
 * both records and the Vul methods build two row lists per step, aligned so that the same index
 * means the same thing on both sides. Cell texts, hidden rows, allowed boxes and default ticks are
 * all worked out from those lists. Bevestig writes the ticked rows of one step under a restore
 * point and then reads everything again, so rows and ticks do not outlive a confirmation.
 * VerwijderPersoon2 comes last: it hands over the groups and then deletes the second record.
 */
#include "checks/ClsSamenvoegen.h"

#include "checks/ClsSamenvoegHerstelpunt.h"
#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/ClsVensteraanroepen.h"
#include "database/NsKoppelingrollen.h"
#include "database/PersoonKoppelingen.h"
#include "database/ZoekKoppelingen.h"
#include "store/ClsBestandbasis.h"
#include "store/ClsFeitVergelijkRecord.h"
#include "store/ClsTabelFout.h"
#include "store/NsKoppelingTekst.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Getuigen.h"
#include "util/HtmlTekstconversies.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;
using namespace NsKoppelingrollen;

namespace {

// A write of a confirmation that did not reach the tree; the text names it for the user.
struct Samenvoegfout {
    // Untranslated Dutch text. Bevestig passes it through Vertaal and fills it in as the %1 of its
    // failure message, so it has to read as the subject of "kon niet worden opgeslagen", as "een
    // getuige" does.
    QString wat;
};

// Turns a false result into a Samenvoegfout, so that the neem methods can write one thing after
// another and leave at the first failure. It belongs inside a call from Bevestig or
// VerwijderPersoon2, which catch the exception; Bevestig then also puts the earlier writes back.
void eis(bool gelukt, const QString& wat)
{
    if (!gelukt)
        throw Samenvoegfout{wat};
}

// The kind of a person row decides which member of Persoonrij is used, how persoonCel makes text
// of the value and how neemPersoonOver copies it. The last four kinds have no member pointer: both
// switches name their record fields directly. A new kind therefore needs a case in both methods.
enum class Soort { TekstId, Datum, Tijd, Getal, Vlag, Ritueel, Lijkbezorging, Kleur, Geslacht };

// One row of the person tab, described as data, so that showing and copying a field share a single
// definition. Of the three member pointers at most one is set, the one that goes with soort; the
// others stay null and must not be followed.
struct Persoonrij {
    // The number by which code finds a row without knowing its place: Geslachtvraag looks up 46,
    // and neemPersoonOver treats 61 and 62 apart. It has nothing to do with the row's position in
    // the grid.
    int veld;
    const char16_t* label;
    Soort soort;
    int32_t ClsPersoonRecord::*getal = nullptr;
    ClsDatum ClsPersoonRecord::*datum = nullptr;
    ClsTijd ClsPersoonRecord::*tijd = nullptr;
    // Notitie is also the default for rows that hold no text at all, such as dates and flags. That
    // is why a test for a note checks soort == TekstId first and the table second.
    Teksttabel tabel = Teksttabel::Notitie;
    // The P::Vlag number for rows of kind Vlag; -1 on the other rows, which do not read it.
    int bit = -1;
};

using P = ClsPersoonRecord;
// These five helpers fill Persoonrij by position, with a nullptr for each pointer that does not
// apply. Changing the order of the struct's members means changing the helpers as well.
Persoonrij id(int veld, const char16_t* label, int32_t P::*m, Teksttabel t) { return {veld, label, Soort::TekstId, m, nullptr, nullptr, t}; }
Persoonrij datum(int veld, const char16_t* label, ClsDatum P::*m) { return {veld, label, Soort::Datum, nullptr, m}; }
Persoonrij tijd(int veld, const char16_t* label, ClsTijd P::*m) { return {veld, label, Soort::Tijd, nullptr, nullptr, m}; }
Persoonrij getal(int veld, const char16_t* label, int32_t P::*m) { return {veld, label, Soort::Getal, m}; }
Persoonrij vlag(int veld, const char16_t* label, P::Vlag bit) { return {veld, label, Soort::Vlag, nullptr, nullptr, nullptr, Teksttabel::Notitie, bit}; }

// The order here is the order of the grid: row r shows element r - 1, as row 0 is the heading. A
// row too many does not compile, but a row too few does and leaves an entry with null pointers at
// the end, so AantalPersoonvelden has to move along with the list.
const std::array<Persoonrij, ClsSamenvoegen::AantalPersoonvelden>& persoonrijen()
{
    using T = Teksttabel;
    // Built once, at the first call, and handed out by reference from then on, so that asking for
    // a row per cell costs no copying.
    static const std::array<Persoonrij, ClsSamenvoegen::AantalPersoonvelden> rijen{{
        id(106, u"Code", &P::CodeId, T::Code),
        id(3, u"Achternaam", &P::AchternaamId, T::Achternaam),
        id(104, u"Tussenvoegsels", &P::TussenvoegselId, T::Tussenvoegsel),
        id(105, u"Voornamen", &P::VoornaamId, T::Voornaam),
        id(96, u"Roepnaam", &P::RoepnaamId, T::Voornaam),
        // A man merged with a woman is seen and decided, never settled by the kept record alone.
        {46, u"Geslacht", Soort::Geslacht},
        id(69, u"Notitie Persoon", &P::NotitieIdPersoon, T::Notitie),
        datum(35, u"Datum geboorte", &P::DatumGeboorte),
        id(38, u"Plaats geboorte", &P::PlaatsIdGeboorte, T::Plaats),
        tijd(39, u"Tijdstip geboorte", &P::TijdstipGeboorte),
        getal(37, u"Lengte bij geboorte", &P::LengteBijGeboorte),
        getal(36, u"Gewicht bij geboorte", &P::GewichtBijGeboorte),
        id(34, u"Bron geboorte", &P::BronIdgeboorte, T::Bron),
        datum(2, u"Datum geboorteaangifte", &P::DatumGeboorteaangifte),
        id(1, u"Bron geboorteaangifte", &P::BronIdGeboorteaangifte, T::Bron),
        datum(17, u"Datum doop", &P::DatumDoop),
        id(18, u"Plaats doop", &P::PlaatsIdDoop, T::Plaats),
        id(16, u"Bron doop", &P::BronIdDoop, T::Bron),
        {644, u"Geboorteritueel", Soort::Ritueel},
        id(70, u"Notitie geboorte", &P::NotitieIdGeboorte, T::Notitie),
        vlag(107, u"Levenloos geboren", P::LevenloosGeboren),
        datum(75, u"Datum overlijden", &P::d_datumOverlijden),
        id(77, u"Plaats overlijden", &P::PlaatsIdOverlijden, T::Plaats),
        tijd(78, u"Tijdstip overlijden", &P::TijdstipOverlijden),
        id(76, u"Oorzaak overlijden", &P::OorzaakIdOverlijden, T::OorzaakOverlijden),
        id(74, u"Bron overlijden", &P::BronIdOverlijden, T::Bron),
        datum(114, u"Datum aangifte overlijden", &P::DatumOverlijdenaangifte),
        id(115, u"Bron aangifte overlijden", &P::BronIdOverlijdenaangifte, T::Bron),
        {6, u"Lijkbezorgingsvorm", Soort::Lijkbezorging},
        datum(9, u"Datum lijkbezorging", &P::DatumLijkbezorging),
        id(10, u"Plaats lijkbezorging", &P::PlaatsIdLijkbezorging, T::Plaats),
        id(8, u"Bron lijkbezorging", &P::BronIdLijkbezorging, T::Bron),
        id(72, u"Notitie overlijden", &P::NotitieIdOverlijden, T::Notitie),
        vlag(62, u"Ongehuwd", P::Partnerloos),
        vlag(61, u"Kinderloos", P::Kinderloos),
        vlag(252, u"Uitzoeken geboorte", P::CheckGeboorte),
        vlag(253, u"Uitzoeken relatie", P::CheckRelatie),
        vlag(254, u"Uitzoeken kinderen", P::CheckKinderen),
        vlag(255, u"Uitzoeken overlijden", P::CheckOverlijden),
        id(259, u"Uitzoeken vrije tekst 1", &P::Check1Id, T::Uitzoeken),
        id(260, u"Uitzoeken vrije tekst 2", &P::Check2Id, T::Uitzoeken),
        id(261, u"Uitzoeken vrije tekst 3", &P::Check3Id, T::Uitzoeken),
        vlag(459, u"Presentatie vet", P::Bold),
        vlag(460, u"Presentatie schuin", P::Italic),
        vlag(461, u"Presentatie onderstreept", P::Underline),
        vlag(558, u"Presentatie gebruik kleur", P::GebruikKleur),
        {462, u"Presentatie kleur", Soort::Kleur},
        vlag(458, u"Niet meenemen in persoonscontrole", P::NietMeenemenInPersoonscontrole),
        vlag(84, u"Uitsluiten van publicatie", P::UitsluitenVanPublicatie),
        vlag(262, u"Toestemming voor publicatie", P::ToestemmingVoorPublicatie),
        id(263, u"Notitie privacy", &P::ToestemmingsnotitieId, T::Notitie),
    }};
    return rijen;
}

// Vorm, Kinderloos and Einde go through methods of the relation record and have no member pointer.
// neemRelatieOver copies those three by their field numbers 95, 600 and 281, and the dates and
// text ids in one loop over the table.
enum class RSoort { Vorm, Datum, Kinderloos, TekstId, Einde };
// The counterpart of Persoonrij for a relation. The text ids are unsigned here and signed in the
// person record, hence the casts where notitieNaOvername is called for a relation. A row sets
// datum or id or neither, and the copying loop relies on the null ones to skip the rest.
struct Relatierij {
    int veld;
    const char16_t* label;
    RSoort soort;
    ClsDatum ClsRelatieRecord::*datum = nullptr;
    uint32_t ClsRelatieRecord::*id = nullptr;
    Teksttabel tabel = Teksttabel::Plaats;
};

const std::array<Relatierij, ClsSamenvoegen::AantalRelatievelden>& relatierijen()
{
    using R = ClsRelatieRecord;
    using T = Teksttabel;
    // Relatievorm has to stay the first row. MagWijzigen refuses row 1 to the user,
    // vulRelatieRijen ticks row 1 for a new relation, and RijVerborgen hides from row 2 on when
    // the two forms differ; all three count on that place.
    static const std::array<Relatierij, ClsSamenvoegen::AantalRelatievelden> rijen{{
        {95, u"Relatievorm", RSoort::Vorm},
        {89, u"Datum start relatie", RSoort::Datum, &R::DatumAanvangRelatie},
        {600, u"Kinderloos", RSoort::Kinderloos},
        {93, u"Plaats start relatie", RSoort::TekstId, nullptr, &R::PlaatsIdAanvangRelatie, T::Plaats},
        {273, u"Bron start relatie", RSoort::TekstId, nullptr, &R::BronIdAanvangRelatie, T::Bron},
        {274, u"Datum ondertrouw", RSoort::Datum, &R::DatumOndertrouwOfAangifteRegistratie},
        {275, u"Plaats ondertrouw", RSoort::TekstId, nullptr, &R::PlaatsIdOndertrouwOfAangifteRegistratie, T::Plaats},
        {276, u"Bron ondertrouw", RSoort::TekstId, nullptr, &R::BronIdOndertrouwOfAangifteRegistratie, T::Bron},
        {131, u"Datum kerkelijk huwelijk", RSoort::Datum, &R::DatumKerkelijkHuwelijkOfSamenlevingscontract},
        {132, u"Plaats kerkelijk huwelijk", RSoort::TekstId, nullptr, &R::PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract, T::Plaats},
        {133, u"Bron kerkelijk huwelijk", RSoort::TekstId, nullptr, &R::BronIdKerkelijkHuwelijkOfSamenlevingscontract, T::Bron},
        {281, u"Ontbintenistype", RSoort::Einde},
        {283, u"Datum ontbintenis", RSoort::Datum, &R::DatumOntbintenis},
        {284, u"Plaats ontbintenis", RSoort::TekstId, nullptr, &R::PlaatsIdOntbintenis, T::Plaats},
        {280, u"Bron ontbintenis", RSoort::TekstId, nullptr, &R::BronIdOntbintenis, T::Bron},
        {279, u"Reden ontbintenis", RSoort::TekstId, nullptr, &R::RedenIdOntbintenis, T::RedenScheiding},
        {71, u"Notitie relatie", RSoort::TekstId, nullptr, &R::NotitieIdRelatie, T::Notitie},
    }};
    return rijen;
}

// Row 0 is the heading and the fields take rows 1 up to their count, so the first row after them
// is the count plus one. With 17 relation fields the first child stands on row 18; the witnesses
// follow the children, at eersteRij[130].
constexpr int EersteRelatieKindRij = ClsSamenvoegen::AantalRelatievelden + 1;
constexpr int EersteGetuigeRij = ClsSamenvoegen::AantalPersoonvelden + 1;

// An empty date gives an empty text, which the grid reads as "no value": it is what hides a row
// and what makes a value of the other person start ticked.
QString datumTekst(const ClsDatum& d)
{
    return d.isLeeg() ? QString() : d.AlsTekst();
}

// Looks at the date, place, reason and source of the end, not at the type of the end. relatieCel
// uses it to leave the type blank for a relation that shows none of these four.
bool heeftEinde(const ClsRelatieRecord& r)
{
    return !r.DatumOntbintenis.isLeeg() || r.PlaatsIdOntbintenis != 0 || r.RedenIdOntbintenis != 0 || r.BronIdOntbintenis != 0;
}

// Stands in where no stored relation can be read: nothing chosen, or a partner who is still to be
// added. The cells can then read its fields like those of a stored one, without a separate test.
ClsRelatieRecord legeRelatie()
{
    ClsRelatieRecord r;
    r.Init(0);
    r.zetSoort(ClsRelatieRecord::OnbekendeRelatie);
    return r;
}

// Builds one half of a pair, seen from van: link(persoon1Id, kind, Kind, ...) says that naar is
// the child of van. The other half follows from keerKoppelingOm. The role is narrowed to 16 bits
// here, so callers pass it as a plain int.
ClsKoppelingRecord link(uint32_t van, uint32_t naar, int rol, uint32_t relatie, int32_t soort, int32_t zekerheid, int32_t volgorde)
{
    ClsKoppelingRecord k;
    k.Persoon1Id = van;
    k.Persoon2Id = naar;
    k.RelatieId = relatie;
    k.KoppelingRol = int16_t(rol);
    k.Koppelingsoort = soort;
    k.Zekerheid = zekerheid;
    k.Volgorde = volgorde;
    return k;
}

// A pair that is stored whole, or a failure that names what it was for.
void voegToe(ClsDatabase& db, const ClsKoppelingRecord& k, const QString& wat)
{
    // A position of -1 means that the link is not in the table. Finding it is no error: the ticked
    // row then asks for something the person to keep has already, and nothing is written.
    if (db.koppelingPositie(k) != -1)
        return;   // the person to keep has it already
    eis(db.voegKoppelingToe(k, false, false, true), wat);
}

void verwijder(ClsDatabase& db, const ClsKoppelingRecord& k, const QString& wat)
{
    eis(db.verwijderKoppeling(k, false), wat);
}

// A link of the person to delete handed to another holder: voegToe(nieuw) and then
// verwijder(oud), but both records of the pair move to their new places in one change and
// one write, instead of two insertions and two removals that each shift the whole link
// table behind them. A pair that is not stored whole, or that meets itself, takes the two
// steps, which report it as they do.
void verhang(ClsDatabase& db, const ClsKoppelingRecord& oud, const ClsKoppelingRecord& nieuw, const QString& wat)
{
    if (db.koppelingPositie(nieuw) != -1) {
        verwijder(db, oud, wat);   // the person to keep has it already
        return;
    }
    ClsKoppelingRecord n = nieuw;
    n.wisOpvulling();
    ClsKoppelingRecord nOm = n;
    ClsDatabase::keerKoppelingOm(nOm);
    ClsKoppelingRecord oOm = oud;
    ClsDatabase::keerKoppelingOm(oOm);
    const ClsKoppelingRecord::Sorteervolgorde kleiner;
    // Equality taken from the sort order: two links are the same when neither sorts before the
    // other. Fields the order does not look at can differ without making them two different links.
    const auto gelijk = [&](const ClsKoppelingRecord& a, const ClsKoppelingRecord& b) { return !kleiner(a, b) && !kleiner(b, a); };
    // The move touches four records: the old link, the new one, and the reverse of each. They have
    // to be four different ones. The pairing of oud with n is not tested, because nieuw was just
    // looked up and not found, while the next condition wants oud to be found.
    const bool apart = !gelijk(oud, oOm) && !gelijk(n, nOm) && !gelijk(oud, nOm) && !gelijk(oOm, n) && !gelijk(oOm, nOm);
    // The single move needs both old halves present, the new reverse half absent and writing
    // allowed. In every other case the two separate steps do the work, with their own handling of
    // a half pair or a refused write.
    if (!apart || ClsBestandbasis::schrijfwachtHoudtTegen() || db.koppelingPositie(oud) == -1
        || db.koppelingPositie(oOm) == -1 || db.koppelingPositie(nOm) != -1) {
        // Adding comes before removing: when the first write fails the exception leaves with the
        // old link still in place, and the other person is at no moment without either of the two.
        voegToe(db, nieuw, wat);
        verwijder(db, oud, wat);
        return;
    }
    ClsLog& log = ClsLog::Instantie();
    log.Schrijf(u"Koppeling toevoegen: "_s + NsKoppelingTekst::AlsTekst(n));
    log.Schrijf(u"Koppeling verwijderen: "_s + NsKoppelingTekst::AlsTekst(oud));
    // Each pair is the record as it is now and the record that takes over from it. The forward
    // half goes with the forward half and the reverse with the reverse, and both are passed in one
    // call so that the table never holds a link without its other half.
    const std::pair<ClsKoppelingRecord, ClsKoppelingRecord> paren[] = {{oud, n}, {oOm, nOm}};
    eis(db.koppelingen.verplaatsRecords(paren), wat);
    // What the two steps do after their change: the groups of the new link's persons, and
    // of the old one's while the groups window shows them.
    db.werkGroepenBijNaKoppeling(n.Persoon1Id);
    db.werkGroepenBijNaKoppeling(n.Persoon2Id);
    if (!Nskestrum::IndexSavingSuspended.load() && Vensteraanroepen().groepenvensterOpen()) {
        bool veranderd = db.werkGroepenBijNaKoppeling(oud.Persoon1Id);
        // The call stands to the left of the or on purpose: with veranderd in front, a change
        // found for the first person would skip the update for the second.
        veranderd = db.werkGroepenBijNaKoppeling(oud.Persoon2Id) || veranderd;
        if (veranderd)
            Vensteraanroepen().toonGroepRij();
    }
}

// A row that only one person has is filled up with a default fact on the other side. Id 0 marks
// that filler.
bool leeg(const ClsFeitRecord& f)
{
    return f.Id == 0;
}

// The loop does not stop at the first match, so with two fathers in the list the last one counts.
// The result points into lijst itself and is null without a match; it is valid as long as that
// vector is not refilled. neemOudersOver keeps such pointers across its writes, which works
// because ouders1 and ouders2 are filled again only after the step.
const ClsPersoonKoppeling* laatsteMetGeslacht(const PersoonKoppelingVector& lijst, uint8_t geslacht)
{
    const ClsPersoonKoppeling* gevonden = nullptr;
    for (const ClsPersoonKoppeling& k : lijst)
        if (k.Persoon.Geslacht == geslacht)
            gevonden = &k;
    return gevonden;
}

// The parents tab has the father on row 1 and the mother on row 2.
uint8_t ouderGeslacht(int rij)
{
    return rij == 1 ? P::Man : P::Vrouw;
}

// The reverse of ouderGeslacht, and the two must agree: the tick is set by sex through this one
// and shown by row through the other.
int ouderRij(uint8_t geslacht)
{
    return geslacht == P::Man ? 1 : 2;
}

} // namespace

ClsSamenvoegen::ClsSamenvoegen(ClsDatabase& db) : m_db(db) {}

bool ClsSamenvoegen::SchrijvenToegestaan()
{
    return !ClsBestandbasis::schrijfwachtHoudtTegen();
}

// Loads both records and everything that depends on the pair alone. It does not fill the rows:
// AllesVullen has to follow, as PersonenHerladen does it, or the grids still show the previous
// pair. An id of 0 gives an empty record for that side.
void ClsSamenvoegen::zetPersonen(uint32_t behouden, uint32_t verwijderen)
{
    // Compared before the members are overwritten. The list of replaced values belongs to one pair
    // and has to survive the reload after each confirmation, since Verwijdervraag shows the values
    // replaced in all steps together; another pair starts with an empty list.
    if (behouden != persoon1Id || verwijderen != persoon2Id)
        m_vervangen.clear();
    persoon1 = behouden != 0 ? m_db.kopieerPersoon(behouden) : ClsPersoonRecord();
    persoon2 = verwijderen != 0 ? m_db.kopieerPersoon(verwijderen) : ClsPersoonRecord();
    persoon1Id = persoon1.Id;
    persoon2Id = persoon2.Id;
    // Uses the ids of the records just read, so it has to come after them. The Vul methods and
    // eigenVerwantschap ask m_kring whether a link would make the merged person his own kin.
    m_kring = NsDirecteVerwantschap::Verwanten(m_db, persoon1Id, persoon2Id);
    m_verwantschap = TweeVerschillendePersonen() ? NsDirecteVerwantschap::Omschrijving(m_db, persoon1Id, persoon2Id) : QString();
}

// Joins two notes without losing or doubling text. An empty kept note gives the other one; a note
// that already stands inside the kept one adds nothing; otherwise the other follows on a new line,
// so "Smid" and "Soldaat" become "Smid", a line break and "Soldaat". Because of the containment
// test, taking the same note over a second time changes nothing.
QString ClsSamenvoegen::SamengevoegdeNotitie(const QString& behouden, const QString& verwijderen)
{
    if (behouden.isEmpty() || behouden.contains(verwijderen))
        return behouden.isEmpty() ? verwijderen : behouden;
    return behouden + u"\r\n"_s + verwijderen;
}

// The same joining, but on text ids. When one id is 0 or both are equal no text has to be read: 0
// and 7 give 7, 5 and 0 give 5, 7 and 7 give 7. For two different notes the texts are joined and
// the id of the result is returned.
int32_t ClsSamenvoegen::notitieNaOvername(int32_t behouden, int32_t verwijderen)
{
    if (behouden == 0 || verwijderen == 0 || behouden == verwijderen)
        return verwijderen != 0 ? verwijderen : behouden;
    const QString een = m_db.geefTekst(Teksttabel::Notitie, uint32_t(behouden), false);
    const QString samen = SamengevoegdeNotitie(een, m_db.geefTekst(Teksttabel::Notitie, uint32_t(verwijderen), false));
    // The other note was contained in the kept one, so the kept id can stay and no text is added
    // to the table.
    if (samen == een)
        return behouden;
    const uint32_t id = m_db.tekstIdZonderEigenaar(m_db.notities, samen, true);
    // An id of 0 counts as a text that could not be stored. It has to stop the step here: returned
    // as it is, it would be written as "no note" and the kept person would lose his own note as
    // well.
    eis(id != 0, u"een samengevoegde notitie"_s);
    return int32_t(id);
}

// Empty when the two are not known as direct kin, or when there are no two different persons to
// compare; the window then has nothing to ask. Otherwise the text names the relationship worked
// out by zetPersonen.
QString ClsSamenvoegen::Verwantschapsvraag() const
{
    if (m_verwantschap.isEmpty())
        return {};
    return Vertaal(u"De te verwijderen persoon (%1) is de %2 van de te behouden persoon (%3). Twee records van één persoon "
                   u"zijn geen verwanten van elkaar. Wat van de een de ander tot zijn eigen voorouder, nakomeling of partner "
                   u"van zijn ouder of kind zou maken, kan niet worden overgenomen. Toch samenvoegen?"_s)
        .arg(PersoonTekst(persoon2).trimmed(), m_verwantschap, PersoonTekst(persoon1).trimmed());
}

QString ClsSamenvoegen::Verwantschapsweigering() const
{
    if (m_verwantschap.isEmpty())
        return {};
    return Vertaal(u"Niet samengevoegd: de te verwijderen persoon is de %1 van de te behouden persoon."_s).arg(m_verwantschap);
}

// Translates a grid row back to the link behind it and asks what that link would make of the
// merged person. Empty means that nothing stands in the way, and so does a row without such a
// link: a field, a witness, or a number outside the list. The boolean passed on is false for a
// child and true for a parent.
QString ClsSamenvoegen::eigenVerwantschap(int stap, int rij) const
{
    const auto alsKind = [this](const ClsPersoonKoppeling& k) {
        return NsDirecteVerwantschap::EigenVerwantschap(m_kring, k.Koppeling.Persoon2Id, false, persoon1.Geslacht);
    };
    switch (stap) {
    case StapRelaties: {
        // Negative for the field rows and past the end for the witness rows; both fall outside the
        // range test and count as no obstacle.
        const int k = rij - EersteRelatieKindRij;
        return k >= 0 && k < int(relatieKinderen2.size()) ? alsKind(relatieKinderen2[size_t(k)]) : QString();
    }
    case StapOverigeKinderen:
        return rij >= 1 && rij <= int(kinderRijen2.size()) ? alsKind(kinderRijen2[size_t(rij - 1)]) : QString();
    case StapOuders: {
        const ClsPersoonKoppeling* ouder = rij == 1 || rij == 2 ? laatsteMetGeslacht(ouders2, ouderGeslacht(rij)) : nullptr;
        return ouder != nullptr
            ? NsDirecteVerwantschap::EigenVerwantschap(m_kring, ouder->Koppeling.Persoon2Id, true, persoon1.Geslacht)
            : QString();
    }
    default: return {};
    }
}

bool ClsSamenvoegen::maaktEigenVerwant(int stap, int rij) const
{
    return !eigenVerwantschap(stap, rij).isEmpty();
}

QString ClsSamenvoegen::Blokkering(int stap, int rij) const
{
    const QString wat = eigenVerwantschap(stap, rij);
    return wat.isEmpty() ? QString() : Vertaal(u"kan niet: %1"_s).arg(wat);
}

// Reads both persons again under the same ids and rebuilds every step. The order matters, because
// the filling uses the ids and the kinship circle zetPersonen has just set. The ticks of all steps
// go back to their defaults, also those of steps the user has not confirmed yet.
void ClsSamenvoegen::PersonenHerladen()
{
    zetPersonen(persoon1Id, persoon2Id);
    AllesVullen();
}

// Gives the first reason that applies, or an empty text when merging can start. Equality is tested
// first, so two empty choices, 0 and 0, are reported as equal persons and not as a missing one.
QString ClsSamenvoegen::Weigering() const
{
    if (persoon1Id == persoon2Id)
        return u"De te behouden en de te verwijderen persoon zijn gelijk"_s;
    if (persoon1Id == 0)
        return u"Er is geen te behouden persoon"_s;
    if (persoon2Id == 0)
        return u"Er is geen te verwijderen persoon"_s;
    return {};
}

// ---- Texts

QString ClsSamenvoegen::KolomKop(int kolom)
{
    switch (kolom) {
    case KolomKenmerk: return Vertaal(u"Kenmerk"_s);
    case KolomPersoon1OudeWaarde: return Vertaal(u"Huidige waarde"_s) + u"\r\n"_s + Vertaal(u"te behouden persoon"_s);
    case KolomPersoon2Waarde: return Vertaal(u"Waarde"_s) + u"\r\n"_s + Vertaal(u"te verwijderen persoon"_s);
    case KolomOvernemen: return Vertaal(u"Overnemen van"_s) + u"\r\n"_s + Vertaal(u"te verwijderen persoon"_s);
    case KolomPersoon1NieuweWaarde: return Vertaal(u"Nieuwe waarde"_s) + u"\r\n"_s + Vertaal(u"te behouden persoon"_s);
    default: return {};
    }
}

QString ClsSamenvoegen::PersoonTekst(const ClsPersoonRecord& persoon) const
{
    return u"Id "_s + QString::number(persoon.Id) + u"; "_s + m_db.persoonWeergavenaam(persoon, false, false);
}

// Gives HTML, where PersoonTekst gives plain text: the name is converted before the font tag goes
// round it. The filler entry with person id 0 gives an empty text, which is how a row shows that
// one side lacks the link.
QString ClsSamenvoegen::linkTekst(const ClsPersoonKoppeling& k) const
{
    if (k.Persoon.Id == 0)
        return {};
    return PersoonFontColor(k.Persoon) + Nsstringtool::TextToHtml(PersoonTekst(k.Persoon), 0, false, false) + u"</FONT>"_s;
}

// The table comes in as an int and is cast back to Teksttabel. Id 0 means no text and does not
// reach the database.
QString ClsSamenvoegen::tekst(int tabel, int64_t id) const
{
    return id != 0 ? m_db.geefTekst(Teksttabel(tabel), uint32_t(id), true) : QString();
}

// Last step of almost every cell: picks the text for the column out of the two values. The new
// value is the other person's when the row is ticked and the kept one otherwise, so the preview
// follows the box at once. The label is translated here; a caller with a label that is already
// translated returns it before calling.
QString ClsSamenvoegen::kies(int stap, int kolom, int rij, const QString& label, const QString& een, const QString& twee) const
{
    switch (kolom) {
    case KolomKenmerk: return Vertaal(label);
    case KolomPersoon1OudeWaarde: return een;
    case KolomPersoon2Waarde: return twee;
    case KolomPersoon1NieuweWaarde: return Aangevinkt(stap, rij) ? twee : een;
    default: return {};
    }
}

// One of the two entries can be a filler without a usable role, so the role name and the event
// name are each taken from the kept side first and from the other side when that gives nothing. A
// role that is not in the table counts as 0 for both names.
QString ClsSamenvoegen::GetuigeLabel(const ClsPersoonKoppeling& behouden, const ClsPersoonKoppeling& verwijderen)
{
    const auto& tabel = RolBetekenisMap();
    const auto betekenis = [&tabel](const ClsPersoonKoppeling& k) {
        const auto it = tabel.find(k.Koppeling.KoppelingRol);
        return it != tabel.end() ? it->second : std::pair<int32_t, int32_t>{0, 0};
    };
    const auto [rol1, gebeurtenis1] = betekenis(behouden);
    const auto [rol2, gebeurtenis2] = betekenis(verwijderen);
    QString rol = WitnessRoleName(rol1);
    if (rol.isEmpty())
        rol = WitnessRoleName(rol2);
    QString gebeurtenis = WitnessEventName(gebeurtenis1);
    if (gebeurtenis.isEmpty())
        gebeurtenis = WitnessEventName(gebeurtenis2);
    return Vertaal(rol) + u" "_s + Vertaal(gebeurtenis.toLower());
}

int ClsSamenvoegen::Persoonveld(int rij)
{
    return rij >= 1 && rij <= AantalPersoonvelden ? persoonrijen()[size_t(rij - 1)].veld : 0;
}

int ClsSamenvoegen::Relatieveld(int rij)
{
    return rij >= 1 && rij <= AantalRelatievelden ? relatierijen()[size_t(rij - 1)].veld : 0;
}

// Gives -1 for an unknown field number. Aangevinkt answers false to that, so looking up a field
// that is not in the table reads as an unticked row.
int ClsSamenvoegen::RijVanPersoonveld(int veld)
{
    for (int r = 1; r <= AantalPersoonvelden; ++r)
        if (Persoonveld(r) == veld)
            return r;
    return -1;
}

// Used by neemRelatieOver to test a tick by field number, so that the copying does not depend on
// the order of the rows.
int ClsSamenvoegen::RijVanRelatieveld(int veld)
{
    for (int r = 1; r <= AantalRelatievelden; ++r)
        if (Relatieveld(r) == veld)
            return r;
    return -1;
}

// Rows up to AantalPersoonvelden are fields of the record, the rows after them are the witnesses
// of birth (265) and of death (269). The same method answers for all text columns, and
// MagWijzigen, RijVerborgen and standaardVinken compare its texts; a change in how a value is
// written therefore also changes which boxes can be ticked.
QString ClsSamenvoegen::persoonCel(int kolom, int rij) const
{
    if (rij >= 1 && rij <= AantalPersoonvelden) {
        const Persoonrij& v = persoonrijen()[size_t(rij - 1)];
        const auto waarde = [&](const ClsPersoonRecord& p) -> QString {
            switch (v.soort) {
            case Soort::TekstId: return tekst(int(v.tabel), p.*v.getal);
            case Soort::Datum: return datumTekst(p.*v.datum);
            // A time or a number of 0 counts as not filled in and shows as empty, so that such a
            // row can start ticked when the other person does have a value.
            case Soort::Tijd: return (p.*v.tijd).waarde() == 0 ? QString() : (p.*v.tijd).Tekst(1);
            case Soort::Getal: return p.*v.getal == 0 ? QString() : QString::number(p.*v.getal);
            case Soort::Vlag: return p.vlag(P::Vlag(v.bit)) ? Vertaal(u"ja"_s) : QString();
            // One of the two words is shown for every person, so the kept cell is not empty and
            // the row does not tick itself. A difference here is taken over only when the user
            // ticks it.
            case Soort::Ritueel: return Vertaal(p.vlag(P::Geboorteritueel) ? u"Besnijdenis"_s : u"Doop"_s);
            case Soort::Lijkbezorging: {
                if (!p.vlag(P::Overleden))
                    return {};
                static const std::array<const char16_t*, 6> namen{u"Crematie", u"Begrafenis",
                                                                  u"Terbeschikkingstelling aan wetenschap", u"Vermist",
                                                                  u"Onbekend", u"Resomatie"};
                // The stored form is used as an index: 0 is Crematie and 5 is Resomatie. A value
                // of 6 or more has no name of its own and gets the general word instead of reading
                // past the array.
                return Vertaal(p.Lijkbezorgingvorm < namen.size() ? QString::fromUtf16(namen[p.Lijkbezorgingvorm])
                                                                  : u"Lijkbezorging"_s);
            }
            case Soort::Kleur: return HexColorText(uint32_t(p.Kleur));
            case Soort::Geslacht: return GeslachtTekst(p.Geslacht);
            }
            return {};
        };
        // Blank in every column when neither person uses a colour, which hides the row. As soon as
        // one of them does, both colours are shown.
        if (v.soort == Soort::Kleur && !persoon1.vlag(P::GebruikKleur) && !persoon2.vlag(P::GebruikKleur))
            return {};
        // A note taken over is added to the kept one, never put in its place.
        if (kolom == KolomPersoon1NieuweWaarde && v.soort == Soort::TekstId && v.tabel == Teksttabel::Notitie
            && Aangevinkt(StapPersoon, rij))
            return SamengevoegdeNotitie(waarde(persoon1), waarde(persoon2));
        return kies(StapPersoon, kolom, rij, QString::fromUtf16(v.label), waarde(persoon1), waarde(persoon2));
    }
    // The block is found by subtracting its first row. With three birth witnesses from row 52 the
    // death witnesses start at 55; row 56 gives index 4 in the first block, which is outside its
    // three entries, and index 1 in the second. find and at are used because this method is const
    // and must not add an empty block by looking.
    for (const int blok : {265, 269}) {
        const auto een = koppelingRijen1.find(blok);
        const auto twee = koppelingRijen2.find(blok);
        if (een == koppelingRijen1.end() || twee == koppelingRijen2.end())
            continue;
        const int i = rij - eersteRij.at(blok);
        if (i >= 0 && i < int(een->second.size()))
            return kies(StapPersoon, kolom, rij, GetuigeLabel(een->second[size_t(i)], twee->second[size_t(i)]),
                        linkTekst(een->second[size_t(i)]), linkTekst(twee->second[size_t(i)]));
    }
    return {};
}

// kant 1 is the person to keep, any other value the person to delete. A partner who is still to be
// added has relation id 0 and no stored record, so he gets the empty relation, just like a choice
// that is missing.
ClsRelatieRecord ClsSamenvoegen::gekozenRelatie(int kant) const
{
    const PersoonKoppelingVector& lijst = kant == 1 ? relaties1 : relaties2;
    const int i = kant == 1 ? gekozenRelatie1 : gekozenRelatie2;
    if (i < 0 || i >= int(lijst.size()) || lijst[size_t(i)].Koppeling.RelatieId == 0)
        return legeRelatie();
    return m_db.leesRelatie(lijst[size_t(i)].Koppeling.RelatieId, true);
}

QString ClsSamenvoegen::relatieCel(int kolom, int rij) const
{
    if (relaties2.empty())
        return {};
    if (rij >= 1 && rij <= AantalRelatievelden) {
        const Relatierij& v = relatierijen()[size_t(rij - 1)];
        const ClsRelatieRecord r1 = gekozenRelatie(1);
        const ClsRelatieRecord r2 = gekozenRelatie(2);
        // Without any detail of an end in the old relation the whole row is blank. It is then
        // hidden and cannot be ticked, so no end type is copied from a relation that did not end.
        if (v.soort == RSoort::Einde && !heeftEinde(r2))
            return {};
        const auto waarde = [&](const ClsRelatieRecord& r) -> QString {
            switch (v.soort) {
            case RSoort::Vorm: return r.RelationFormName();
            case RSoort::Datum: return datumTekst(r.*v.datum);
            case RSoort::Kinderloos: return r.Kinderloos() ? Vertaal(u"ja"_s) : QString();
            case RSoort::TekstId: return tekst(int(v.tabel), r.*v.id);
            case RSoort::Einde: return r.EndTypeName();
            }
            return {};
        };
        // Shows the joined text, as neemRelatieOver will store it through notitieNaOvername, so
        // that the user does not expect the kept note to disappear.
        if (kolom == KolomPersoon1NieuweWaarde && v.soort == RSoort::TekstId && v.tabel == Teksttabel::Notitie
            && Aangevinkt(StapRelaties, rij))
            return SamengevoegdeNotitie(waarde(r1), waarde(r2));
        return kies(StapRelaties, kolom, rij, QString::fromUtf16(v.label), waarde(r1), waarde(r2));
    }
    const int k = rij - EersteRelatieKindRij;
    if (k >= 0 && k < int(relatieKinderen1.size()))
        return kies(StapRelaties, kolom, rij, u"Kind"_s, linkTekst(relatieKinderen1[size_t(k)]),
                    linkTekst(relatieKinderen2[size_t(k)]));
    const auto een = koppelingRijen1.find(130);
    const auto twee = koppelingRijen2.find(130);
    if (een != koppelingRijen1.end() && twee != koppelingRijen2.end()) {
        const int w = rij - eersteRij.at(130);
        if (w >= 0 && w < int(een->second.size()))
            return kies(StapRelaties, kolom, rij, GetuigeLabel(een->second[size_t(w)], twee->second[size_t(w)]),
                        linkTekst(een->second[size_t(w)]), linkTekst(twee->second[size_t(w)]));
    }
    return {};
}

QString ClsSamenvoegen::overigeCel(int stap, int kolom, int rij) const
{
    // Row 1 is element 0. A row of 0 or below becomes a very large unsigned number and is caught
    // by the size tests.
    const size_t k = size_t(rij - 1);
    switch (stap) {
    case StapOverigeKinderen: {
        if (k >= kinderRijen1.size())
            return {};
        QString label = Vertaal(u"Kind"_s) + u" "_s;
        for (const ClsPersoonKoppeling* e : {&kinderRijen1[k], &kinderRijen2[k]})
            if (e->Persoon.Id != 0)
                if (const QString soort = e->KindRelatieLabel().trimmed(); !soort.isEmpty())
                    label += u" "_s + soort;
        // Returned here and not through kies, because the label is already translated and has the
        // kinds of child behind it; kies would translate the whole of it once more.
        if (kolom == KolomKenmerk)
            return label;
        return kies(stap, kolom, rij, label, linkTekst(kinderRijen1[k]), linkTekst(kinderRijen2[k]));
    }
    case StapOuders: {
        if (rij != 1 && rij != 2)
            return {};
        const uint8_t geslacht = ouderGeslacht(rij);
        const auto ouder = [&](const PersoonKoppelingVector& lijst) {
            const ClsPersoonKoppeling* o = laatsteMetGeslacht(lijst, geslacht);
            return o != nullptr ? linkTekst(*o) : Vertaal(u"Geen"_s);
        };
        // A parent who is not known shows as "Geen" and not as an empty text. The parents step
        // therefore cannot use empty cells to see who is missing: the default ticks and
        // MagWijzigen ask laatsteMetGeslacht instead.
        const QString een = ouder(ouders1);
        const QString twee = ouder(ouders2);
        if (kolom == KolomPersoon1NieuweWaarde)   // a parent the person to delete lacks stays
            return Aangevinkt(stap, rij) && laatsteMetGeslacht(ouders2, geslacht) != nullptr ? twee : een;
        return kies(stap, kolom, rij, rij == 1 ? u"Vader"_s : u"Moeder"_s, een, twee);
    }
    case StapFeiten: {
        if (k >= feitRijen1.size())
            return {};
        const auto feittekst = [this](const ClsFeitRecord& f) -> QString {
            if (leeg(f))
                return {};
            QString t = f.Soort == ClsFeitRecord::Categorie ? f.NotitieTekst(&m_db) : f.AlsTekst(&m_db);
            if (const QString periode = f.PeriodeTekst(); !periode.isEmpty())
                t += (t.isEmpty() ? QString() : u"; "_s) + periode;
            return Nsstringtool::TextToHtml(t, 0, false, false);
        };
        const ClsFeitRecord& a = feitRijen1[k];
        const ClsFeitRecord& b = feitRijen2[k];
        const QString label = (leeg(a) ? b : a).SoortNaam(&m_db);
        return kies(stap, kolom, rij, label, feittekst(a), feittekst(b));
    }
    case StapBetrokkenBij: {
        if (k >= betrokkenBijRijen1.size())
            return {};
        const auto t = [this](const ClsPersoonKoppeling& e) {
            // Here the person part of an entry can be empty while the link does name someone, so
            // only an entry without either of the two counts as a filler.
            return e.Persoon.Id == 0 && e.Koppeling.Persoon2Id == 0 ? QString() : e.Beschrijving(m_db, true);
        };
        return kies(stap, kolom, rij, GetuigeLabel(betrokkenBijRijen1[k], betrokkenBijRijen2[k]), t(betrokkenBijRijen1[k]),
                    t(betrokkenBijRijen2[k]));
    }
    case StapMateriaal: {
        if (k >= materiaalRijen1.size())
            return {};
        const auto t = [this](const ClsMateriaalHoofdvenster& m) {
            return Nsstringtool::TextToHtml(tekst(int(Teksttabel::Materiaal), m.Materiaal.PadId), 0, false, false);
        };
        if (kolom == KolomKenmerk)
            return {};
        return kies(stap, kolom, rij, QString(), t(materiaalRijen1[k]), t(materiaalRijen2[k]));
    }
    default: return {};
    }
}

// The one entrance to the cell texts. Row 0 gives the column heading for every step, and the
// column of the tick boxes has no text.
QString ClsSamenvoegen::CelTekst(int stap, int kolom, int rij) const
{
    if (rij == 0)
        return KolomKop(kolom);
    if (kolom < 0 || kolom > KolomPersoon1NieuweWaarde || kolom == KolomOvernemen)
        return {};
    switch (stap) {
    case StapPersoon: return persoonCel(kolom, rij);
    case StapRelaties: return relatieCel(kolom, rij);
    default: return overigeCel(stap, kolom, rij);
    }
}

// The number of rows including the heading, so the last data row is Rijen - 1. Three facts give 4;
// without facts the result is still 2, a heading and one blank row. Only the lists of the kept
// side are counted, which is enough because the filling adds to both sides at the same time.
int ClsSamenvoegen::Rijen(int stap) const
{
    const auto blok = [this](int id) {
        const auto it = koppelingRijen1.find(id);
        return it != koppelingRijen1.end() ? int(it->second.size()) : 0;
    };
    switch (stap) {
    case StapPersoon: return EersteGetuigeRij + blok(265) + blok(269);
    case StapRelaties: return EersteRelatieKindRij + int(relatieKinderen1.size()) + blok(130);
    case StapOverigeKinderen: return std::max(2, int(kinderRijen1.size()) + 1);
    // Father and mother each have their row, whoever of the two is known.
    case StapOuders: return 3;
    case StapFeiten: return std::max(2, int(feitRijen1.size()) + 1);
    case StapBetrokkenBij: return std::max(2, int(betrokkenBijRijen1.size()) + 1);
    case StapMateriaal: return std::max(2, int(materiaalRijen1.size()) + 1);
    default: return 0;
    }
}

// The row must exist, must not make the person his own kin, and the two values must differ. For a
// field of the person or the relation an empty other value is allowed, so ticking it clears the
// kept one; for a link, fact or material an empty other side means there is nothing to take over.
bool ClsSamenvoegen::MagWijzigen(int stap, int rij) const
{
    if (rij < 1 || rij >= Rijen(stap) || !TweeVerschillendePersonen() || maaktEigenVerwant(stap, rij))
        return false;
    const QString een = CelTekst(stap, KolomPersoon1OudeWaarde, rij);
    const QString twee = CelTekst(stap, KolomPersoon2Waarde, rij);
    switch (stap) {
    case StapPersoon: return een != twee && (rij <= AantalPersoonvelden || !twee.isEmpty());
    case StapRelaties:
        // The form of the relation is not for the user to tick. It is set by vulRelatieRijen when
        // the relation is new, and two existing relations can be merged only when their forms are
        // equal already.
        if (rij == 1 || RijVerborgen(stap, rij))
            return false;
        return een != twee && (rij < EersteRelatieKindRij || !twee.isEmpty());
    case StapOuders:   // a parent the person to delete lacks has nothing to take over
        return een != twee && laatsteMetGeslacht(ouders2, ouderGeslacht(rij)) != nullptr;
    default: return een != twee && !twee.isEmpty();
    }
}

// Also answers for steps and rows that do not exist, with false. The neem methods rely on this
// when they compute a row number from a block start and an index.
bool ClsSamenvoegen::Aangevinkt(int stap, int rij) const
{
    if (stap < 0 || stap >= AantalGridstappen)
        return false;
    const auto& v = m_vinken[size_t(stap)];
    return rij >= 0 && rij < int(v.size()) && v[size_t(rij)] != 0;
}

void ClsSamenvoegen::ZetVink(int stap, int rij, bool aan)
{
    if (stap < 0 || stap >= AantalGridstappen)
        return;
    auto& v = m_vinken[size_t(stap)];
    // Switching off works for each existing data row, switching on only where MagWijzigen agrees;
    // otherwise the box ends up off. The list has to have its size already, so a tick set before
    // nieuweVinken is ignored.
    if (rij >= 1 && rij < int(v.size()))
        v[size_t(rij)] = aan && MagWijzigen(stap, rij);
}

bool ClsSamenvoegen::RijVerborgen(int stap, int rij) const
{
    // Two chosen relations of different forms cannot be merged. Row 1 stays visible, so that the
    // user sees the two forms that stand in the way, and the rest is hidden; MagWijzigen refuses
    // hidden rows of this step.
    if (stap == StapRelaties && rij >= 2 && gekozenRelatie1 >= 0 && gekozenRelatie2 >= 0 && !RelatiesSamenvoegbaar())
        return true;
    return CelTekst(stap, KolomPersoon1OudeWaarde, rij).isEmpty() && CelTekst(stap, KolomPersoon2Waarde, rij).isEmpty();
}

bool ClsSamenvoegen::TabZichtbaar(int stap) const
{
    if (stap == StapPersoon || stap == StapAfsluiten)
        return true;
    if (!TweeVerschillendePersonen())
        return false;
    switch (stap) {
    case StapRelaties: return !relaties2.empty();
    // kinderRijen2 is an aligned list and also holds fillers for children only the kept person
    // has, so its being filled says nothing. The facts, involvements and material are judged by
    // lists of the second person without fillers.
    case StapOverigeKinderen: return std::any_of(kinderRijen2.begin(), kinderRijen2.end(), [](const auto& k) { return k.Persoon.Id != 0; });
    case StapOuders: return !ouders1.empty() || !ouders2.empty();
    case StapFeiten: return !feiten2.empty();
    case StapBetrokkenBij: return !betrokkenBij2.empty();
    case StapMateriaal: return !materiaal2.empty();
    default: return false;
    }
}

// ---- Filling

void ClsSamenvoegen::nieuweVinken(int stap)
{
    // Takes its size from Rijen, so the rows of the step must be filled first. All boxes start
    // off, and old ticks do not move to rows that now mean something else.
    m_vinken[size_t(stap)].assign(size_t(std::max(0, Rijen(stap))), 0);
}

void ClsSamenvoegen::AllesVullen()
{
    for (int stap = 0; stap < AantalGridstappen; ++stap)
        Vul(stap);
}

void ClsSamenvoegen::Vul(int stap)
{
    switch (stap) {
    case StapPersoon: vulPersoon(); break;
    case StapRelaties: vulRelaties(); break;
    case StapOverigeKinderen: vulOverigeKinderen(); break;
    case StapOuders: vulOuders(); break;
    case StapFeiten: vulFeiten(); break;
    case StapBetrokkenBij: vulBetrokkenBij(); break;
    case StapMateriaal: vulMateriaal(); break;
    default: return;
    }
    // The relations step sets its own ticks in vulRelatieRijen, because choosing another partner
    // rebuilds those rows without coming through here. Doing it here as well would undo the ticks
    // of a new relation.
    if (stap != StapRelaties) {
        nieuweVinken(stap);
        standaardVinken(stap);
    }
}

// What only the person to delete has is taken over unless the user unticks it: a row whose
// kept value is empty and whose other value is not starts ticked. A row where both have a
// value starts unticked, so that nothing of the person to keep is replaced unasked.
void ClsSamenvoegen::standaardVinken(int stap)
{
    if (!TweeVerschillendePersonen())
        return;
    if (stap == StapOuders) {
        // A parent the person to keep lacks is brought; one he has is never replaced unasked.
        for (const uint8_t geslacht : {P::Man, P::Vrouw})
            if (laatsteMetGeslacht(ouders1, geslacht) == nullptr && laatsteMetGeslacht(ouders2, geslacht) != nullptr)
                ZetVink(StapOuders, ouderRij(geslacht), true);   // not where it would make kin
        return;
    }
    for (int r = 1; r < Rijen(stap); ++r)
        if (CelTekst(stap, KolomPersoon1OudeWaarde, r).isEmpty() && !CelTekst(stap, KolomPersoon2Waarde, r).isEmpty())
            ZetVink(stap, r, true);   // only where the box can change
}

// Puts two lists next to each other: the union of both is sorted, and each entry is then looked up
// in both lists, with an empty entry where it is missing. A and B against B and C give A, B, empty
// and empty, B, C. Entries are the same when the other person and the role are equal; the relation
// id does not count. The output lists are cleared first, so they must not be the input lists.
void ClsSamenvoegen::KoppelingenUitlijnen(const PersoonKoppelingVector& een, const PersoonKoppelingVector& twee,
                                          PersoonKoppelingVector& rijen1, PersoonKoppelingVector& rijen2)
{
    const auto zelfde = [](const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b) {
        return a.Koppeling.Persoon2Id == b.Koppeling.Persoon2Id && a.Koppeling.KoppelingRol == b.Koppeling.KoppelingRol;
    };
    const auto zoek = [&](const PersoonKoppelingVector& lijst, const ClsPersoonKoppeling& x) {
        return std::find_if(lijst.begin(), lijst.end(), [&](const auto& y) { return zelfde(x, y); });
    };
    rijen1.clear();
    rijen2.clear();
    PersoonKoppelingVector unie = een;
    for (const ClsPersoonKoppeling& k : twee)
        if (zoek(een, k) == een.end())
            unie.push_back(k);
    PersoonKoppelingen::sorteerAlgemeen(unie);
    for (const ClsPersoonKoppeling& k : unie) {
        const auto a = zoek(een, k);
        rijen1.push_back(a != een.end() ? *a : ClsPersoonKoppeling());
        const auto b = zoek(twee, k);
        rijen2.push_back(b != twee.end() ? *b : ClsPersoonKoppeling());
    }
}

void ClsSamenvoegen::vulPersoon()
{
    const auto blok = [this](int id, int eerste, auto lees) {
        PersoonKoppelingVector een = persoon1Id != 0 ? lees(persoon1Id) : PersoonKoppelingVector();
        PersoonKoppelingVector twee = persoon2Id != 0 ? lees(persoon2Id) : PersoonKoppelingVector();
        // Where the person to keep is a witness of the person to delete, taking the link over
        // would make him a witness of himself. Such a row is left out.
        std::erase_if(twee, [this](const ClsPersoonKoppeling& k) { return k.Koppeling.Persoon2Id == persoon1Id; });
        KoppelingenUitlijnen(een, twee, koppelingRijen1[id], koppelingRijen2[id]);
        // Written together with the two row lists, because persoonCel and neemPersoonOver find a
        // witness by its distance from this first row. The value returned is the first free row,
        // where the next block begins.
        eersteRij[id] = eerste;
        return eerste + int(koppelingRijen1[id].size());
    };
    const int na = blok(265, EersteGetuigeRij, [this](uint32_t p) { return m_db.personenBijGeboorte(p); });
    blok(269, na, [this](uint32_t p) { return m_db.personenBijOverlijden(p); });
}

// The left list gets the kept person's own partners plus an entry, with relation id 0, for each
// partner only the other person has. Choosing such an entry makes neemRelatieOver create a new
// relation. Adding to relaties1 inside the loop also keeps a partner who occurs twice in relaties2
// from being added twice.
void ClsSamenvoegen::vulRelaties()
{
    relaties1 = persoon1Id != 0 ? ZoekKoppelingen1(m_db, persoon1Id, true) : PersoonKoppelingVector();
    relaties2 = persoon2Id != 0 && persoon1Id != persoon2Id ? ZoekKoppelingen1(m_db, persoon2Id, true) : PersoonKoppelingVector();
    for (const ClsPersoonKoppeling& p : relaties2) {
        const uint32_t partner = p.Koppeling.Persoon2Id;
        if (partner == persoon1Id)
            continue;   // the two persons' own relation is not merged into itself
        if (std::any_of(relaties1.begin(), relaties1.end(), [&](const auto& e) { return e.Koppeling.Persoon2Id == partner; }))
            continue;
        if (m_kring.verbodenPartner(partner))
            continue;   // never offered: the merged person would be the partner of his parent or child
        ClsPersoonKoppeling nieuw;
        nieuw.Koppeling = link(partner, persoon1Id, Partner, 0, int32_t(p.Relatievorm), 0, int32_t(relaties1.size()) + 1);
        // Seen from the person to keep, as the partner entries are.
        ClsDatabase::keerKoppelingOm(nieuw.Koppeling);
        // The partner's record is copied along, so that the entry can show his name like a stored
        // one.
        nieuw.Persoon = p.Persoon;
        relaties1.push_back(nieuw);
    }
    standaardPartnerKeuze();
    vulRelatieRijen();
}

// Starts with the first partner of the person to delete and looks for the same person on the left;
// with several matches the last one counts. The left choice stays -1 when that partner was not
// offered there, which happens for the person to keep himself and for a forbidden partner. The
// relation rows are then left without children and witnesses.
void ClsSamenvoegen::standaardPartnerKeuze()
{
    gekozenRelatie1 = -1;
    gekozenRelatie2 = -1;
    if (relaties2.empty())
        return;
    gekozenRelatie2 = 0;
    for (size_t i = 0; i < relaties1.size(); ++i)
        if (relaties1[i].Koppeling.Persoon2Id == relaties2[0].Koppeling.Persoon2Id)
            gekozenRelatie1 = int(i);
}

// Rebuilds the rows for the two chosen relations, and runs after the filling and after every new
// choice. Children come first, because the first witness row depends on how many there are; the
// ticks come after both, as they need the final number of rows.
void ClsSamenvoegen::vulRelatieRijen()
{
    relatieKinderen1.clear();
    relatieKinderen2.clear();
    koppelingRijen1[130].clear();
    koppelingRijen2[130].clear();
    if (gekozenRelatie1 >= 0 && gekozenRelatie2 >= 0) {
        const ClsPersoonKoppeling& e1 = relaties1[size_t(gekozenRelatie1)];
        const ClsPersoonKoppeling& e2 = relaties2[size_t(gekozenRelatie2)];
        // An added partner has no relation with the person to keep yet, so that side starts
        // without children and witnesses, and what the old relation has stands alone in its row.
        const PersoonKoppelingVector kinderen1 =
            IsToegevoegdePartner(e1) ? PersoonKoppelingVector() : KinderenInRelatie(persoon1Id, e1.Koppeling.RelatieId);
        KoppelingenUitlijnen(kinderen1, KinderenInRelatie(persoon2Id, e2.Koppeling.RelatieId), relatieKinderen1,
                             relatieKinderen2);
        const auto getuigen = [this](const ClsPersoonKoppeling& e) {
            if (IsToegevoegdePartner(e))
                return PersoonKoppelingVector();
            const ClsRelatieRecord r = m_db.leesRelatie(e.Koppeling.RelatieId, false);
            // Witnesses of a relation hang from its first person, whoever of the two that is, so
            // the holder is read from the relation and not taken to be persoon1 or persoon2.
            // neemRelatieOver writes them back under the first person too.
            return m_db.koppelingenMetRolSet(r.Persoon1Id, r.RelatieId, RolSetRelatie);
        };
        KoppelingenUitlijnen(getuigen(e1), getuigen(e2), koppelingRijen1[130], koppelingRijen2[130]);
    }
    eersteRij[130] = EersteRelatieKindRij + int(relatieKinderen1.size());
    nieuweVinken(StapRelaties);
    // A new partner takes everything of the relation; a child, a witness or a value only the
    // old relation has starts ticked, so that it is not lost by an oversight.
    const bool alles = gekozenRelatie1 >= 0 && IsToegevoegdePartner(relaties1[size_t(gekozenRelatie1)]);
    for (int r = 1; r < Rijen(StapRelaties); ++r) {
        const bool alleenOud =
            CelTekst(StapRelaties, KolomPersoon1OudeWaarde, r).isEmpty() && !CelTekst(StapRelaties, KolomPersoon2Waarde, r).isEmpty();
        // Set directly in the list, as ZetVink would refuse row 1. A new relation starts with an
        // unknown form, and without this tick it would keep that form.
        if (alles && r == 1)
            m_vinken[StapRelaties][1] = 1;   // the new relation takes the old one's kind
        else if (alles || alleenOud)
            ZetVink(StapRelaties, r, true);
    }
}

// The children a person has under exactly this relation id. For the person to delete the kept
// person is left out, so that he is not offered as his own child. The result is a new list, which
// lets callers change links while they walk through it.
PersoonKoppelingVector ClsSamenvoegen::KinderenInRelatie(uint32_t persoonId, uint32_t relatieId)
{
    PersoonKoppelingVector uit;
    if (persoonId == 0)
        return uit;
    // The person to keep is never taken over as its own child.
    for (const ClsPersoonKoppeling& k : ZoekKoppelingen3(m_db, persoonId, false))
        if (k.Koppeling.RelatieId == relatieId && (persoonId != persoon2Id || k.Koppeling.Persoon2Id != persoon1Id))
            uit.push_back(k);
    return uit;
}

// A child counts as part of a relation when a partner of this person has the same child under the
// same relation id. A child under id 9 whose other parent is a partner and also has it under 9 is
// left out; a child the partner has under 12 is returned, like one without a second parent.
PersoonKoppelingVector ClsSamenvoegen::KinderenBuitenRelaties(uint32_t persoonId)
{
    PersoonKoppelingVector uit;
    if (persoonId == 0)
        return uit;
    const PersoonKoppelingVector partners = ZoekKoppelingen1(m_db, persoonId, false);
    std::vector<PersoonKoppelingVector> partnerKinderen;
    for (const ClsPersoonKoppeling& p : partners)
        partnerKinderen.push_back(ZoekKoppelingen3(m_db, p.Koppeling.Persoon2Id, false));
    for (const ClsPersoonKoppeling& kind : ZoekKoppelingen3(m_db, persoonId, false)) {
        const bool inRelatie = std::any_of(partnerKinderen.begin(), partnerKinderen.end(), [&](const auto& lijst) {
            return std::any_of(lijst.begin(), lijst.end(), [&](const ClsPersoonKoppeling& k) {
                return k.Koppeling.Persoon2Id == kind.Koppeling.Persoon2Id && k.Koppeling.RelatieId == kind.Koppeling.RelatieId;
            });
        });
        if (!inRelatie && (persoonId != persoon2Id || kind.Koppeling.Persoon2Id != persoon1Id))
            uit.push_back(kind);
    }
    return uit;
}

void ClsSamenvoegen::vulOverigeKinderen()
{
    KoppelingenUitlijnen(KinderenBuitenRelaties(persoon1Id), KinderenBuitenRelaties(persoon2Id), kinderRijen1, kinderRijen2);
}

// Filled from the biological parents only; the other kinds of parent do not appear in this step,
// but NietOvergenomen does report them before the delete.
void ClsSamenvoegen::vulOuders()
{
    ouders1 = persoon1Id != 0 ? m_db.biologischeOuders(persoon1Id) : PersoonKoppelingVector();
    ouders2 = persoon2Id != 0 ? m_db.biologischeOuders(persoon2Id) : PersoonKoppelingVector();
    // Nor as its own parent.
    std::erase_if(ouders2, [this](const ClsPersoonKoppeling& k) { return k.Koppeling.Persoon2Id == persoon1Id; });
}

// Facts are compared by content through IsGelijk and not by id, so the same fact entered with both
// persons becomes one row with two filled sides and is not offered again. The kept person's facts
// come first, in their own order, followed by what only the other one has.
void ClsSamenvoegen::vulFeiten()
{
    std::vector<ClsFeitRecord> feiten1 = persoon1Id != 0 ? m_db.feitenVanPersoon(persoon1Id, Joinsoort::Persoon, -1, true)
                                                         : std::vector<ClsFeitRecord>();
    feiten2 = persoon2Id != 0 ? m_db.feitenVanPersoon(persoon2Id, Joinsoort::Persoon, -1, true) : std::vector<ClsFeitRecord>();
    feitRijen1.clear();
    feitRijen2.clear();
    const auto bevat = [](const std::vector<ClsFeitRecord>& lijst, const ClsFeitRecord& f) {
        return std::any_of(lijst.begin(), lijst.end(), [&](const ClsFeitRecord& g) { return g.IsGelijk(f); });
    };
    std::vector<ClsFeitRecord> unie = feiten1;
    for (const ClsFeitRecord& f : feiten2)
        if (!bevat(feiten1, f))
            unie.push_back(f);
    for (const ClsFeitRecord& f : unie) {
        const auto a = std::find_if(feiten1.begin(), feiten1.end(), [&](const auto& g) { return g.IsGelijk(f); });
        feitRijen1.push_back(a != feiten1.end() ? *a : ClsFeitRecord());
        const auto b = std::find_if(feiten2.begin(), feiten2.end(), [&](const auto& g) { return g.IsGelijk(f); });
        feitRijen2.push_back(b != feiten2.end() ? *b : ClsFeitRecord());
    }
}

void ClsSamenvoegen::vulBetrokkenBij()
{
    const PersoonKoppelingVector een = persoon1Id != 0 ? m_db.koppelingenMetRollenB(persoon1Id, 1000) : PersoonKoppelingVector();
    betrokkenBij2 = persoon2Id != 0 ? m_db.koppelingenMetRollenB(persoon2Id, 1000) : PersoonKoppelingVector();
    std::erase_if(betrokkenBij2, [this](const ClsPersoonKoppeling& k) { return k.Koppeling.Persoon2Id == persoon1Id; });
    // Stricter than KoppelingenUitlijnen, which compares person and role alone. Here the relation
    // id and the kind of link count too: somebody can be a witness for the same person at two
    // different relations, and those have to stay two rows.
    const auto zelfde = [](const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b) {
        return a.Koppeling.Persoon2Id == b.Koppeling.Persoon2Id && a.Koppeling.KoppelingRol == b.Koppeling.KoppelingRol
            && a.Koppeling.RelatieId == b.Koppeling.RelatieId && a.Koppeling.Koppelingsoort == b.Koppeling.Koppelingsoort;
    };
    const auto zoek = [&](const PersoonKoppelingVector& lijst, const ClsPersoonKoppeling& x) {
        return std::find_if(lijst.begin(), lijst.end(), [&](const auto& y) { return zelfde(x, y); });
    };
    betrokkenBijRijen1.clear();
    betrokkenBijRijen2.clear();
    PersoonKoppelingVector unie = een;
    for (const ClsPersoonKoppeling& k : betrokkenBij2)
        if (zoek(een, k) == een.end())
            unie.push_back(k);
    for (const ClsPersoonKoppeling& k : unie) {
        const auto a = zoek(een, k);
        betrokkenBijRijen1.push_back(a != een.end() ? *a : ClsPersoonKoppeling());
        const auto b = zoek(betrokkenBij2, k);
        betrokkenBijRijen2.push_back(b != betrokkenBij2.end() ? *b : ClsPersoonKoppeling());
    }
}

// Two materials are the same when they have the same path id. Both lists are sorted by Volgorde
// first, with equal numbers keeping their order, so the rows follow the order in which each person
// shows his material.
void ClsSamenvoegen::vulMateriaal()
{
    std::vector<ClsMateriaalHoofdvenster> een =
        persoon1Id != 0 ? m_db.materiaalVanRecord(persoon1Id, Joinsoort::Persoon) : std::vector<ClsMateriaalHoofdvenster>();
    materiaal2 = persoon2Id != 0 ? m_db.materiaalVanRecord(persoon2Id, Joinsoort::Persoon) : std::vector<ClsMateriaalHoofdvenster>();
    const auto opVolgorde = [](const ClsMateriaalHoofdvenster& a, const ClsMateriaalHoofdvenster& b) { return a.Volgorde < b.Volgorde; };
    std::stable_sort(een.begin(), een.end(), opVolgorde);
    std::stable_sort(materiaal2.begin(), materiaal2.end(), opVolgorde);
    const auto zoek = [](const std::vector<ClsMateriaalHoofdvenster>& lijst, const ClsMateriaalHoofdvenster& m) {
        return std::find_if(lijst.begin(), lijst.end(), [&](const auto& x) { return x.Materiaal.PadId == m.Materiaal.PadId; });
    };
    materiaalRijen1.clear();
    materiaalRijen2.clear();
    std::vector<ClsMateriaalHoofdvenster> unie = een;
    for (const ClsMateriaalHoofdvenster& m : materiaal2)
        if (zoek(een, m) == een.end())
            unie.push_back(m);
    for (const ClsMateriaalHoofdvenster& m : unie) {
        const auto a = zoek(een, m);
        materiaalRijen1.push_back(a != een.end() ? *a : ClsMateriaalHoofdvenster(0));
        const auto b = zoek(materiaal2, m);
        materiaalRijen2.push_back(b != materiaal2.end() ? *b : ClsMateriaalHoofdvenster(0));
    }
}

// ---- Partner choice

QString ClsSamenvoegen::PartnerTekst(int kant, int index) const
{
    const PersoonKoppelingVector& lijst = kant == 1 ? relaties1 : relaties2;
    if (index < 0 || index >= int(lijst.size()))
        return {};
    const ClsPersoonKoppeling& e = lijst[size_t(index)];
    QString t = linkTekst(e);
    if (kant == 1 && IsToegevoegdePartner(e))
        t = u"("_s + Vertaal(u"relatie toevoegen"_s) + u") "_s + t;
    return t;
}

// On the right side each partner in the list can be chosen. On the left a stored relation can be
// too, but a relation still to be added only while the right side has that same partner: a new
// relation is meant to receive the old one with him.
bool ClsSamenvoegen::MagPartnerKiezen(int kant, int index) const
{
    if (kant == 2)
        return index >= 0 && index < int(relaties2.size());
    if (index < 0 || index >= int(relaties1.size()))
        return false;
    const ClsPersoonKoppeling& e = relaties1[size_t(index)];
    if (!IsToegevoegdePartner(e))
        return true;
    return gekozenRelatie2 >= 0 && gekozenRelatie2 < int(relaties2.size())
        && relaties2[size_t(gekozenRelatie2)].Koppeling.Persoon2Id == e.Koppeling.Persoon2Id;
}

void ClsSamenvoegen::KiesPartner(int kant, int index)
{
    if (!MagPartnerKiezen(kant, index))
        return;
    if (kant == 2) {
        // When the left choice is a relation to be added, it belongs to the old right choice and
        // has to follow to the new partner. A stored relation chosen on the left stays, so that
        // the user can compare it with another one on the right.
        const bool volg = gekozenRelatie1 >= 0 && gekozenRelatie1 < int(relaties1.size())
            && IsToegevoegdePartner(relaties1[size_t(gekozenRelatie1)]);
        gekozenRelatie2 = index;
        if (volg)
            for (size_t i = 0; i < relaties1.size(); ++i)
                if (relaties1[i].Koppeling.Persoon2Id == relaties2[size_t(index)].Koppeling.Persoon2Id)
                    gekozenRelatie1 = int(i);
    } else {
        gekozenRelatie1 = index;
    }
    vulRelatieRijen();
}

// A relation to be added takes the form of the old one, so it fits in each case; two stored
// relations must have the same form. neemRelatieOver asks this again before it writes.
bool ClsSamenvoegen::RelatiesSamenvoegbaar() const
{
    if (gekozenRelatie1 < 0 || gekozenRelatie2 < 0 || gekozenRelatie1 >= int(relaties1.size())
        || gekozenRelatie2 >= int(relaties2.size()))
        return false;
    const ClsPersoonKoppeling& e1 = relaties1[size_t(gekozenRelatie1)];
    return IsToegevoegdePartner(e1) || e1.Relatievorm == relaties2[size_t(gekozenRelatie2)].Relatievorm;
}

// ---- Applying

ClsSamenvoegen::Uitslag ClsSamenvoegen::Bevestig(int stap)
{
    if (!SchrijvenToegestaan())
        return {false, Vertaal(u"De stamboom kan nu niet worden gewijzigd. Er is niets samengevoegd."_s)};
    if (!TweeVerschillendePersonen() || stap < 0 || stap >= AantalGridstappen)
        return {false, {}};
    ClsLog::Instantie().Schrijf(u"Samenvoegen: stap "_s + QString::number(stap + 1) + u", persoon "_s
                                + QString::number(persoon1Id) + u" en "_s + QString::number(persoon2Id));
    // Made before the block and before the first write, because it has to hold the state to return
    // to.
    ClsSamenvoegHerstelpunt herstelpunt(m_db, persoon1Id, persoon2Id);
    QString fout;
    // Remembers how many replaced values earlier steps had noted. A neem method can add to the
    // list before a later write fails, and the lines added since are then cut off again, or the
    // question before the delete would name replacements that did not happen.
    const qsizetype alVervangen = m_vervangen.size();
    // Ids drawn for an earlier step are in use by now or were taken back, so each confirmation
    // starts with an empty list.
    m_getrokkenIds.clear();
    try {
        // The step's changes reach the disk together at its end; an error takes them back.
        ClsBewerkingsblok blok(m_db);
        switch (stap) {
        case StapPersoon: neemPersoonOver(); break;
        case StapRelaties: neemRelatieOver(); break;
        case StapOverigeKinderen: neemKinderenOver(); break;
        case StapOuders: neemOudersOver(); break;
        case StapFeiten: neemFeitenOver(); break;
        case StapBetrokkenBij: neemGetuigeBijOver(); break;
        case StapMateriaal: neemMateriaalOver(); break;
        default: break;
        }
        // The writes can all succeed and the closing of the block still fail. That is treated like
        // a failed write. On an exception the block goes out of scope before the handler runs, so
        // it is closed by the time herstel starts to write.
        if (!blok.voltooi())
            fout = u"de samengevoegde gegevens"_s;   // logged by the block
    } catch (const Samenvoegfout& f) {
        fout = f.wat;
    } catch (const ClsTabelFout&) {
        fout = u"een wijziging van een persoon"_s;   // the table logged which
    }
    Uitslag uitslag;
    if (!fout.isEmpty()) {
        m_vervangen.erase(m_vervangen.begin() + alVervangen, m_vervangen.end());
        const bool hersteld = herstelpunt.herstel();
        uitslag.gelukt = false;
        uitslag.melding = Vertaal(u"Het samenvoegen is niet gelukt: %1 kon niet worden opgeslagen."_s).arg(Vertaal(fout))
            + u" "_s
            + (hersteld ? Vertaal(u"Er is niets gewijzigd."_s)
                        : Vertaal(u"Niet alles kon worden teruggezet; voer bestandscontrole en -reparatie uit."_s));
        ClsLog::Instantie().Fout(uitslag.melding);
    }
    // Done after success and after failure alike: the rows hold copies of records and links, and
    // both the step and the restore can have changed what lies behind them.
    PersonenHerladen();
    return uitslag;
}

bool ClsSamenvoegen::VerwijderPersoon2()
{
    if (!SchrijvenToegestaan() || !TweeVerschillendePersonen())
        return false;
    bool gelukt = false;
    {
        // The person and everything that hangs from it go from every table at once.
        ClsBewerkingsblok blok(m_db);
        try {
            // The groups go over first, because deleting the person also takes the group rules
            // that name him. Both happen in one block: when the handover or the delete fails, the
            // block is rejected and false is returned.
            neemGroepenOver();
            gelukt = m_db.verwijderPersoon(m_db.kopieerPersoon(persoon2Id));
        } catch (const Samenvoegfout& f) {
            ClsLog::Instantie().Fout(u"Samenvoegen: "_s + f.wat + u" kon niet worden opgeslagen"_s);
        }
        if (gelukt)
            gelukt = blok.voltooi();
        else
            blok.verwerp();
    }
    // The second person is cleared only when the delete has been stored. After a failure the pair
    // stays as it was, and the user can try again.
    if (gelukt) {
        persoon2 = ClsPersoonRecord();
        persoon2Id = 0;
    }
    return gelukt;
}

namespace {

// The rules of every group that name the person (person-scope rules), by group.
std::vector<ClsConditieRecord> regelsMet(ClsDatabase& db, uint32_t persoonId)
{
    std::vector<ClsConditieRecord> uit;
    for (const ClsGroepRecord& g : db.gesorteerdeGroepen())
        for (const ClsConditieRecord& c : db.conditiesVanGroep(g.Id))
            if (c.Soort == ClsConditieRecord::Persoonconditie && uint32_t(c.PersoonId) == persoonId)
                uit.push_back(c);
    return uit;
}

// Same group, same person and the same ConditiePersoon. When the person to keep has a rule in that
// group with another value it is not the same rule, and the one of the person to delete is taken
// over beside it.
bool heeftRegel(ClsDatabase& db, const ClsConditieRecord& regel, uint32_t persoonId)
{
    const std::vector<ClsConditieRecord> regels = db.conditiesVanGroep(uint32_t(regel.GroepId));
    return std::any_of(regels.begin(), regels.end(), [&](const ClsConditieRecord& c) {
        return c.Soort == ClsConditieRecord::Persoonconditie && uint32_t(c.PersoonId) == persoonId
            && c.ConditiePersoon == regel.ConditiePersoon;
    });
}

} // namespace

// The announcement of what neemGroepenOver will do. Both use the same two tests, membership and
// heeftRegel, so a change in one has to be made in the other, or the user agrees to something else
// than what happens.
QStringList ClsSamenvoegen::Groepsovername()
{
    QStringList uit;
    if (!TweeVerschillendePersonen())
        return uit;
    for (const ClsGroepRecord& g : m_db.groepenVanPersoon(persoon2Id))
        if (!m_db.isLidVanGroep(persoon1Id, g.Id))
            uit << Vertaal(u"Groep"_s) + u": "_s + m_db.groepteksten.geefTekst(g.NaamId);
    for (const ClsConditieRecord& c : regelsMet(m_db, persoon2Id))
        if (!heeftRegel(m_db, c, persoon1Id))
            uit << Vertaal(u"Groepsregel van %1"_s).arg(m_db.groepteksten.geefTekst(m_db.groepOpId(uint32_t(c.GroepId)).NaamId))
                    + u": "_s + m_db.conditieOmschrijving(c);
    return uit;
}

void ClsSamenvoegen::neemGroepenOver()
{
    std::vector<ClsGroepJoinRecord> leden;
    for (const ClsGroepRecord& g : m_db.groepenVanPersoon(persoon2Id))
        if (!m_db.isLidVanGroep(persoon1Id, g.Id))
            leden.emplace_back(persoon1Id, Joinsoort::Persoon, g.Id, Joinsoort::Groep);
    // Memberships are collected and stored in one call; with nothing to add, no write takes place.
    if (!leden.empty())
        eis(m_db.voegGroepLedenToe(leden), u"een groepslidmaatschap"_s);
    // The delete takes the rules that name the person to delete; those of the kept one stay.
    for (const ClsConditieRecord& c : regelsMet(m_db, persoon2Id))
        if (!heeftRegel(m_db, c, persoon1Id))
            eis(m_db.voegConditieToe(uint32_t(c.GroepId), persoon1Id, c.ConditiePersoon), u"een groepsregel"_s);
}

// Lists what the delete would lose, by comparing the stored state of both persons and not the
// ticks: a row that was ticked but never confirmed is still reported. Persons already on the kept
// side are left out of the lines for parents, children and witnesses.
QStringList ClsSamenvoegen::NietOvergenomen()
{
    QStringList uit;
    if (!TweeVerschillendePersonen())
        return uit;
    // Ticks set since the last confirmation disappear here. The ids are tested once more
    // afterwards, because they are taken from the records that were read again.
    PersonenHerladen();
    if (!TweeVerschillendePersonen())
        return uit;
    const auto regel = [&uit](const char16_t* soort, const QString& wat) {
        uit << Vertaal(QString::fromUtf16(soort)) + u": "_s + wat.trimmed();
    };
    const auto heeftPersoon = [](const PersoonKoppelingVector& lijst, uint32_t id) {
        return std::any_of(lijst.begin(), lijst.end(), [id](const ClsPersoonKoppeling& k) { return k.Koppeling.Persoon2Id == id; });
    };
    // Every row of the person tab: data, marks and presentation; a colour only where the
    // person to delete shows it.
    for (int r = 1; r <= AantalPersoonvelden; ++r) {
        const Persoonrij& v = persoonrijen()[size_t(r - 1)];
        if (v.soort == Soort::Kleur && !persoon2.vlag(P::GebruikKleur))
            continue;
        const QString twee = CelTekst(StapPersoon, KolomPersoon2Waarde, r);
        const QString een = CelTekst(StapPersoon, KolomPersoon1OudeWaarde, r);
        const bool notitie = v.soort == Soort::TekstId && v.tabel == Teksttabel::Notitie;
        // A field is lost when the other person has a value that differs from the kept one. A note
        // is joined and not replaced, so it counts as kept as soon as its text stands somewhere
        // inside the kept note.
        if (!twee.isEmpty() && (notitie ? !een.contains(twee) : twee != een))
            uit << Vertaal(QString::fromUtf16(v.label)) + u": "_s + twee;
    }
    for (const int blok : {265, 269}) {
        const PersoonKoppelingVector& een = koppelingRijen1[blok];
        const PersoonKoppelingVector& twee = koppelingRijen2[blok];
        for (size_t i = 0; i < twee.size() && i < een.size(); ++i)
            if (twee[i].Persoon.Id != 0 && een[i].Persoon.Id == 0)
                regel(u"Getuige", GetuigeLabel(een[i], twee[i]) + u": "_s + PersoonTekst(twee[i].Persoon));
    }
    // Parents, partners and children of every kind: the tabs show only some of them, the
    // delete drops them all.
    const PersoonKoppelingVector ouders = ZoekKoppelingen2(m_db, persoon1Id);
    for (const ClsPersoonKoppeling& o : ZoekKoppelingen2(m_db, persoon2Id))
        if (o.Koppeling.Persoon2Id != persoon1Id && !heeftPersoon(ouders, o.Koppeling.Persoon2Id)) {
            const QString soort = o.KindRelatieLabel().trimmed();
            regel(u"Ouder", PersoonTekst(o.Persoon).trimmed() + (soort.isEmpty() ? QString() : u" "_s + soort));
        }
    // No comparison with the partners of the person to keep is needed: a relation that was taken
    // over has lost its old partner link, so each one still here was not merged, also when both
    // have the same partner.
    for (const ClsPersoonKoppeling& p : ZoekKoppelingen1(m_db, persoon2Id, true))
        if (p.Koppeling.Persoon2Id != persoon1Id)
            regel(u"Relatie met", PersoonTekst(p.Persoon));
    const PersoonKoppelingVector kinderen = ZoekKoppelingen3(m_db, persoon1Id, false);
    for (const ClsPersoonKoppeling& k : ZoekKoppelingen3(m_db, persoon2Id, true))
        if (k.Koppeling.Persoon2Id != persoon1Id && !heeftPersoon(kinderen, k.Koppeling.Persoon2Id))
            regel(u"Kind", PersoonTekst(k.Persoon));
    for (size_t i = 0; i < feitRijen2.size() && i < feitRijen1.size(); ++i) {
        const ClsFeitRecord& f = feitRijen2[i];
        if (leeg(f) || !leeg(feitRijen1[i]))
            continue;
        QString t = f.Soort == ClsFeitRecord::Categorie ? f.NotitieTekst(&m_db) : f.AlsTekst(&m_db);
        if (const QString periode = f.PeriodeTekst(); !periode.isEmpty())
            t += (t.isEmpty() ? QString() : u"; "_s) + periode;
        regel(u"Feit", f.SoortNaam(&m_db) + (t.isEmpty() ? QString() : u" "_s + t));
    }
    for (size_t i = 0; i < betrokkenBijRijen2.size() && i < betrokkenBijRijen1.size(); ++i) {
        const ClsPersoonKoppeling& b = betrokkenBijRijen2[i];
        // Judged by the link and not by the person part, which can be empty in this list; the name
        // is therefore read from the database by the id in the link.
        if (b.Koppeling.Persoon2Id != 0 && betrokkenBijRijen1[i].Koppeling.Persoon2Id == 0)
            regel(u"Getuigenrol",
                  GetuigeLabel(ClsPersoonKoppeling(), b) + u": "_s + PersoonTekst(m_db.kopieerPersoon(b.Koppeling.Persoon2Id)));
    }
    for (size_t i = 0; i < materiaalRijen2.size() && i < materiaalRijen1.size(); ++i)
        if (materiaalRijen2[i].Materiaal.PadId != 0 && materiaalRijen1[i].Materiaal.PadId == 0)
            regel(u"Materiaal", tekst(int(Teksttabel::Materiaal), materiaalRijen2[i].Materiaal.PadId));
    return uit;
}

// Empty for any other value than man or woman. Geslachtvraag asks nothing in that case, since an
// unknown sex does not contradict a known one.
QString ClsSamenvoegen::GeslachtTekst(uint8_t geslacht)
{
    if (geslacht == P::Man)
        return Vertaal(u"man"_s);
    return geslacht == P::Vrouw ? Vertaal(u"vrouw"_s) : QString();
}

QString ClsSamenvoegen::Geslachtvraag() const
{
    if (!TweeVerschillendePersonen())
        return {};
    const QString een = GeslachtTekst(persoon1.Geslacht);
    const QString twee = GeslachtTekst(persoon2.Geslacht);
    if (een.isEmpty() || twee.isEmpty() || een == twee)
        return {};
    const int rij = RijVanPersoonveld(46);
    // The question names the sex the merged person will have, so it follows the box of row 46 at
    // this moment: ticked gives that of the person to delete, unticked that of the person to keep.
    const QString wordt = Aangevinkt(StapPersoon, rij) ? twee : een;
    return Vertaal(u"De twee personen verschillen in geslacht: de te behouden persoon is een %1, de te verwijderen persoon een %2. "
                   u"De samengevoegde persoon wordt een %3. Toch samenvoegen?"_s)
        .arg(een, twee, wordt);
}

QString ClsSamenvoegen::Verwijdervraag()
{
    // Has to run first, as it reads both persons again. The replaced values in m_vervangen survive
    // that, because the pair stays the same. An empty result means that nothing is lost, replaced
    // or handed over, and no question is needed.
    const QStringList verloren = NietOvergenomen();
    const QStringList groepen = Groepsovername();
    // Notes and their citations first.
    QStringList vervangen = m_vervangen;
    std::stable_partition(vervangen.begin(), vervangen.end(),
                          [](const QString& r) { return r.startsWith(Vertaal(u"Notitie"_s)); });
    if (verloren.isEmpty() && vervangen.isEmpty() && groepen.isEmpty())
        return {};
    // A screenful each; the rest is counted.
    constexpr qsizetype Getoond = 20;
    const auto lijst = [](const QString& kop, const QStringList& regels) {
        if (regels.isEmpty())
            return QString();
        QString t = kop + u"\n"_s;
        for (qsizetype i = 0; i < regels.size() && i < Getoond; ++i)
            t += u"- "_s + regels[i] + u"\n"_s;
        // With 23 lines the first 20 are shown, followed by "en nog 3"; with exactly 20 this line
        // does not appear.
        if (regels.size() > Getoond)
            t += u"- "_s + Vertaal(u"en nog %1"_s).arg(regels.size() - Getoond) + u"\n"_s;
        return t + u"\n"_s;
    };
    return lijst(Vertaal(u"Van de te behouden persoon is bij het overnemen vervangen:"_s), vervangen)
        + lijst(Vertaal(u"Van de te verwijderen persoon is het volgende niet overgenomen; het gaat met het verwijderen verloren:"_s),
                verloren)
        + lijst(Vertaal(u"De te behouden persoon neemt de groepen en groepsregels van de te verwijderen persoon over:"_s), groepen)
        + Vertaal(u"De te verwijderen persoon toch verwijderen?"_s);
}

// Draws a relation id that was not handed out before in this confirmation. Some callers put the id
// in a child or parent link without storing a relation under it, so the database cannot be counted
// on to know that it is taken; m_getrokkenIds remembers it. An id of 0 is passed over, as it means
// "no relation".
uint32_t ClsSamenvoegen::nieuweRelatieId()
{
    uint32_t id = m_db.nieuwRelatieRecord();
    while (id == 0 || std::find(m_getrokkenIds.begin(), m_getrokkenIds.end(), id) != m_getrokkenIds.end())
        id = m_db.nieuwRelatieRecord();
    m_getrokkenIds.push_back(id);
    return id;
}

void ClsSamenvoegen::neemPersoonOver()
{
    ClsPersoonRecord oud = m_db.kopieerPersoon(persoon1Id);
    ClsPersoonRecord w = oud;
    // Looked up once, before the loop. The marks for unmarried (62) and childless (61) are not
    // copied to a person who has a partner or a child in the tree at this moment, even when their
    // rows are ticked.
    const bool zonderPartner = ZoekKoppelingen1(m_db, persoon1Id, false).empty();
    const bool zonderKind = ZoekKoppelingen3(m_db, persoon1Id, false).empty();
    QStringList vervangen;
    for (int r = 1; r <= AantalPersoonvelden; ++r) {
        if (!Aangevinkt(StapPersoon, r))
            continue;
        const Persoonrij& v = persoonrijen()[size_t(r - 1)];
        const QString was = CelTekst(StapPersoon, KolomPersoon1OudeWaarde, r);
        const QString wordt = CelTekst(StapPersoon, KolomPersoon1NieuweWaarde, r);
        const bool notitie = v.soort == Soort::TekstId && v.tabel == Teksttabel::Notitie;
        // Notes a value as replaced only when it really disappears: a kept note that is still
        // contained in the new text has lost nothing, and an empty old value had nothing to lose.
        if (!was.isEmpty() && (notitie ? !wordt.contains(was) : wordt != was))
            vervangen << Vertaal(QString::fromUtf16(v.label)) + u": "_s + was;
        switch (v.soort) {
        case Soort::TekstId:
            // Starts from the note in the record just read from the database, so that the joined
            // text builds on what is stored now. Texts of other kinds are replaced by their id
            // alone.
            w.*v.getal = v.tabel == Teksttabel::Notitie ? notitieNaOvername(oud.*v.getal, persoon2.*v.getal) : persoon2.*v.getal;
            break;
        case Soort::Getal: w.*v.getal = persoon2.*v.getal; break;
        case Soort::Datum: w.*v.datum = persoon2.*v.datum; break;
        case Soort::Tijd: w.*v.tijd = persoon2.*v.tijd; break;
        case Soort::Kleur: w.Kleur = persoon2.Kleur; break;
        case Soort::Ritueel: w.zetVlag(P::Geboorteritueel, persoon2.vlag(P::Geboorteritueel)); break;
        case Soort::Lijkbezorging: w.Lijkbezorgingvorm = persoon2.Lijkbezorgingvorm; break;
        case Soort::Geslacht: w.Geslacht = persoon2.Geslacht; break;
        case Soort::Vlag:
            if ((v.veld == 62 && !zonderPartner) || (v.veld == 61 && !zonderKind))
                break;
            w.zetVlag(P::Vlag(v.bit), persoon2.vlag(P::Vlag(v.bit)));
            break;
        }
    }
    std::set<uint32_t> gewijzigd;
    for (const int blok : {265, 269}) {
        const PersoonKoppelingVector& rijen = koppelingRijen2[blok];
        for (size_t i = 0; i < rijen.size(); ++i) {
            const ClsPersoonKoppeling& e = rijen[i];
            if (e.Persoon.Id == 0 || !Aangevinkt(StapPersoon, eersteRij[blok] + int(i)))
                continue;
            const ClsKoppelingRecord& k = e.Koppeling;
            // The witness is hung under the person to keep with the same role and certainty. Birth
            // and death belong to the person and not to a relation, hence relation id 0.
            verhang(m_db, k, link(persoon1Id, k.Persoon2Id, k.KoppelingRol, 0, 0, k.Zekerheid, 0), u"een getuige"_s);
            gewijzigd.insert(k.Persoon2Id);
        }
    }
    // The mark for deceased has no row of its own, so it is derived: taking over just a place of
    // death sets it. Without it persoonCel would show no form of burial either. It is only set
    // here and not cleared, also when ticked rows emptied the last death detail.
    if (!w.vlag(P::Overleden)) {
        const bool dood = !w.d_datumOverlijden.isLeeg() || w.PlaatsIdOverlijden != 0 || !w.DatumLijkbezorging.isLeeg()
            || w.PlaatsIdLijkbezorging != 0 || w.NotitieIdOverlijden != 0 || w.vlag(P::LevenloosGeboren)
            || w.TijdstipOverlijden.waarde() != 0 || w.OorzaakIdOverlijden != 0 || w.BronIdOverlijden != 0
            || !w.DatumOverlijdenaangifte.isLeeg() || w.BronIdOverlijdenaangifte != 0 || w.BronIdLijkbezorging != 0;
        if (dood)
            w.zetVlag(P::Overleden, true);
    }
    for (const uint32_t id : gewijzigd)
        m_db.markeerPersoonGewijzigd(id, Joinsoort::Persoon, true);
    // schrijfPersoon receives the old and the new record. After links have moved and persons have
    // been marked, the old one is read again, so that it matches what is stored at the time of
    // writing.
    if (!gewijzigd.empty())
        oud = m_db.kopieerPersoon(persoon1Id);
    eis(m_db.schrijfPersoon(oud, w, true), u"de te behouden persoon"_s);
    m_vervangen << vervangen;
}

void ClsSamenvoegen::neemRelatieOver()
{
    if (gekozenRelatie1 < 0 || gekozenRelatie2 < 0 || !RelatiesSamenvoegbaar())
        return;
    // Copies and not references: e1 gets the id of a newly made relation below, while the entry in
    // relaties1 has to keep its id 0, by which it is still recognised as added.
    ClsPersoonKoppeling e1 = relaties1[size_t(gekozenRelatie1)];
    const ClsPersoonKoppeling e2 = relaties2[size_t(gekozenRelatie2)];
    const uint32_t partner1 = e1.Koppeling.Persoon2Id;   // the partner in the kept relation
    const uint32_t partner2 = e2.Koppeling.Persoon2Id;   // the partner of the person to delete
    const uint32_t oudId = e2.Koppeling.RelatieId;
    std::set<uint32_t> gewijzigd{persoon1Id, persoon2Id, partner1, partner2};

    // The kept relation K: the chosen one, or a new one with the added partner.
    ClsRelatieRecord k;
    bool oudePartnerlinkWeg = false;
    if (!IsToegevoegdePartner(e1)) {
        k = m_db.leesRelatie(e1.Koppeling.RelatieId, false);
    } else {
        const uint32_t id = nieuweRelatieId();
        // Without the partner link nothing further is done: no relation, nothing dissolved.
        // The old relation's link to the same partner is the one that goes at the end:
        // it moves over now.
        const ClsKoppelingRecord partnerlink = link(persoon1Id, partner1, Partner, id, 0, 0, int32_t(relaties1.size()) + 1);
        // With the same partner on both sides his link is moved from the old relation to the new
        // one, and the flag keeps the dissolving below from removing it a second time. Otherwise a
        // separate link is made and the old one goes at the end.
        if (partner1 == partner2) {
            verhang(m_db, e2.Koppeling, partnerlink, u"de partnerkoppeling van de nieuwe partner"_s);
            oudePartnerlinkWeg = true;
        } else {
            voegToe(m_db, partnerlink, u"de partnerkoppeling van de nieuwe partner"_s);
        }
        k.Init(id);
        // In a new relation the man is the first person. Where the kept person is not a man the
        // partner comes first. The witnesses below are hung under whoever ends up first.
        const bool man = persoon1.Geslacht == P::Man;
        k.Persoon1Id = man ? persoon1Id : partner1;
        k.Persoon2Id = man ? partner1 : persoon1Id;
        k.zetSoort(ClsRelatieRecord::OnbekendeRelatie);
        eis(m_db.schrijfRelatie(k, false), u"de nieuwe relatie"_s);
        e1.Koppeling.RelatieId = id;
    }
    const uint32_t kId = k.RelatieId;
    // Read before anything of the old relation is taken away; the fields are copied from it, and
    // its two persons are needed again for dissolving it.
    const ClsRelatieRecord o = m_db.leesRelatie(oudId, false);
    const auto neem = [this](int veld) { return Aangevinkt(StapRelaties, RijVanRelatieveld(veld)); };
    QStringList vervangen;
    // Looks at the entry in relaties1 and not at e1, which has an id by now. A relation that was
    // just made had no values that could be replaced.
    if (!IsToegevoegdePartner(relaties1[size_t(gekozenRelatie1)]))
        for (int r = 1; r <= AantalRelatievelden; ++r) {
            const QString was = CelTekst(StapRelaties, KolomPersoon1OudeWaarde, r);
            const QString wordt = CelTekst(StapRelaties, KolomPersoon1NieuweWaarde, r);
            const bool notitie = relatierijen()[size_t(r - 1)].tabel == Teksttabel::Notitie
                && relatierijen()[size_t(r - 1)].soort == RSoort::TekstId;
            if (Aangevinkt(StapRelaties, r) && !was.isEmpty() && (notitie ? !wordt.contains(was) : wordt != was))
                vervangen << Vertaal(u"Relatie met %1, %2"_s).arg(PersoonTekst(e1.Persoon), Vertaal(QString::fromUtf16(relatierijen()[size_t(r - 1)].label)))
                        + u": "_s + was;
        }
    if (neem(95))
        k.zetSoort(o.Relatievorm());
    if (neem(281))
        k.ZetEindeSoort(o.OntbintenisType());
    if (neem(600))
        k.ZetKinderloos(o.Kinderloos());
    // Form, end type and childless have neither pointer and pass through here without effect; they
    // were copied just above. For a note the two texts are joined, as in the preview.
    for (const Relatierij& v : relatierijen()) {
        if (!neem(v.veld))
            continue;
        if (v.datum != nullptr)
            k.*v.datum = o.*v.datum;
        if (v.id != nullptr)
            k.*v.id = v.tabel == Teksttabel::Notitie ? uint32_t(notitieNaOvername(int32_t(k.*v.id), int32_t(o.*v.id))) : o.*v.id;
    }
    // Written before children and witnesses are linked to it, so that their links name a relation
    // that is stored with its final values.
    eis(m_db.bewaarRelatie(k, false), u"de relatie"_s);
    m_vervangen << vervangen;

    // Ticked children: first linked to the kept relation, then taken from the old one.
    const PersoonKoppelingVector kinderenPartner2 = KinderenInRelatie(partner2, oudId);
    // The partner's children were listed just before this loop, while the old relation still had
    // them all. Each ticked child moves twice: from the person to delete to the person to keep,
    // and, when the partner is the same, the partner's own link to the kept relation, so that both
    // parents have the child under one relation id.
    for (size_t i = 0; i < relatieKinderen2.size(); ++i) {
        const ClsPersoonKoppeling& c = relatieKinderen2[i];
        if (c.Persoon.Id == 0 || !Aangevinkt(StapRelaties, EersteRelatieKindRij + int(i)))
            continue;
        const uint32_t kind = c.Koppeling.Persoon2Id;
        verhang(m_db, c.Koppeling,
                link(persoon1Id, kind, Kind, kId, c.Koppeling.Koppelingsoort, c.Koppeling.Zekerheid, int32_t(kind)),
                u"een kind"_s);
        for (const ClsPersoonKoppeling& pk : kinderenPartner2) {
            // Only the same partner follows into the kept relation; another one keeps the child
            // (under an id of its own, below).
            if (pk.Koppeling.Persoon2Id != kind || partner1 != partner2)
                continue;
            verhang(m_db, pk.Koppeling,
                    link(partner1, kind, Kind, kId, c.Koppeling.Koppelingsoort, pk.Koppeling.Zekerheid, int32_t(kind)),
                    u"een kind"_s);
        }
        gewijzigd.insert(kind);
    }
    // Ticked witnesses of the old relation become witnesses of the kept one.
    const PersoonKoppelingVector& getuigen = koppelingRijen2[130];
    for (size_t i = 0; i < getuigen.size(); ++i) {
        const ClsPersoonKoppeling& w = getuigen[i];
        if (w.Persoon.Id == 0 || !Aangevinkt(StapRelaties, eersteRij[130] + int(i)))
            continue;
        verhang(m_db, w.Koppeling,
                link(k.Persoon1Id, w.Koppeling.Persoon2Id, w.Koppeling.KoppelingRol, kId, 0, w.Koppeling.Zekerheid, 0),
                u"een getuige"_s);
        gewijzigd.insert(w.Koppeling.Persoon2Id);
    }

    // Dissolving the old relation. Its children left with the person to delete lose only
    // that link; the partner keeps every child, under a relation id of its own unless the
    // child is the partner's already.
    for (const ClsPersoonKoppeling& c : KinderenInRelatie(persoon2Id, oudId)) {
        verwijder(m_db, c.Koppeling, u"een kind"_s);
        gewijzigd.insert(c.Koppeling.Persoon2Id);
    }
    for (const ClsPersoonKoppeling& c : KinderenInRelatie(partner2, oudId)) {
        const uint32_t kind = c.Koppeling.Persoon2Id;
        const PersoonKoppelingVector alle = ZoekKoppelingen3(m_db, partner2, false);
        // Looks whether the partner has this child under another relation id as well. If so the
        // link under the old id can simply go. If not it would be his last link to the child, and
        // it moves to an id drawn for this child alone.
        const bool alElders = std::any_of(alle.begin(), alle.end(), [&](const ClsPersoonKoppeling& x) {
            return x.Koppeling.Persoon2Id == kind && x.Koppeling.RelatieId != oudId;
        });
        if (!alElders)
            verhang(m_db, c.Koppeling,
                    link(partner2, kind, Kind, nieuweRelatieId(), c.Koppeling.Koppelingsoort, c.Koppeling.Zekerheid,
                         c.Koppeling.Volgorde),
                    u"een kind"_s);
        else
            verwijder(m_db, c.Koppeling, u"een kind"_s);
        gewijzigd.insert(kind);
    }
    // Every link of the relation's events goes with it (all eight roles), so none names a
    // relation that is gone.
    for (const uint32_t houder : {o.Persoon1Id, o.Persoon2Id})
        for (const ClsPersoonKoppeling& w : m_db.koppelingenMetRolSet(houder, oudId, RolSetRelatie))
            if (m_db.koppelingPositie(w.Koppeling) != -1)
                verwijder(m_db, w.Koppeling, u"een getuige van de oude relatie"_s);
    if (!oudePartnerlinkWeg)
        verwijder(m_db, e2.Koppeling, u"de partnerkoppeling van de oude relatie"_s);
    // Gives no result, so whether it worked is read from the store in the next line: the old
    // relation must no longer be in it.
    m_db.verwijderHuwelijk(o.Persoon1Id, o.Persoon2Id, oudId);
    eis(!m_db.relatieStore.bevat(oudId), u"de oude relatie"_s);
    for (const uint32_t id : gewijzigd)
        if (id != 0 && id != persoon1Id)
            m_db.markeerPersoonGewijzigd(id, Joinsoort::Persoon, true);
    m_db.markeerPersoonGewijzigd(persoon1Id, Joinsoort::Persoon, true);
}

// Moves the ticked children who do not belong to a relation. The main question for each is the
// relation id of the new link, because two parents who share a child outside a relation are
// recognised by having the same id.
void ClsSamenvoegen::neemKinderenOver()
{
    std::set<uint32_t> gewijzigd{persoon2Id};
    for (size_t i = 0; i < kinderRijen2.size(); ++i) {
        const ClsPersoonKoppeling& c = kinderRijen2[i];
        if (c.Persoon.Id == 0 || !Aangevinkt(StapOverigeKinderen, int(i) + 1))
            continue;
        const uint32_t kind = c.Koppeling.Persoon2Id;
        // A child with another parent outside a relation shares that parent's relation id,
        // so that its parents' codes agree.
        uint32_t relatie = 0;
        // Looks for another parent of the same kind whose id is filled but belongs to no stored
        // relation. If the mother has the child under 40 and no relation 40 exists, the person to
        // keep gets 40 too. An id of a stored relation is passed over, since it would place the
        // child inside a relation this person is no part of. Without a match a new id is drawn.
        for (const ClsPersoonKoppeling& ouder : ZoekKoppelingen2(m_db, kind))
            if (ouder.Koppeling.Persoon2Id != persoon2Id && ouder.Koppeling.Koppelingsoort == c.Koppeling.Koppelingsoort
                && ouder.Koppeling.RelatieId != 0 && !m_db.relatieStore.bevat(ouder.Koppeling.RelatieId))
                relatie = ouder.Koppeling.RelatieId;
        if (relatie == 0)
            relatie = nieuweRelatieId();
        verhang(m_db, c.Koppeling,
                link(persoon1Id, kind, Kind, relatie, c.Koppeling.Koppelingsoort, c.Koppeling.Zekerheid, int32_t(kind)),
                u"een kind"_s);
        gewijzigd.insert(kind);
    }
    for (const uint32_t id : gewijzigd)
        m_db.markeerPersoonGewijzigd(id, Joinsoort::Persoon, true);
    m_db.markeerPersoonGewijzigd(persoon1Id, Joinsoort::Persoon, true);
}

// Handles father and mother one after the other: add the new parent, remove the one he replaces,
// and remove the link from the person to delete. Adding comes first, so a failed write does not
// leave the person to keep without either parent.
void ClsSamenvoegen::neemOudersOver()
{
    std::set<uint32_t> gewijzigd{persoon2Id};
    for (const uint8_t geslacht : {P::Man, P::Vrouw}) {
        const ClsPersoonKoppeling* nieuw = laatsteMetGeslacht(ouders2, geslacht);
        if (nieuw == nullptr || !Aangevinkt(StapOuders, ouderRij(geslacht)))
            continue;   // a parent the person to delete lacks stays with the person to keep
        const ClsKoppelingRecord& n = nieuw->Koppeling;
        const ClsPersoonKoppeling* oud = laatsteMetGeslacht(ouders1, geslacht);
        // One parent taken without the other of their relation is a child of that parent
        // alone, under a relation id of its own, as an unlinked parent leaves it.
        const uint8_t ander = geslacht == P::Man ? P::Vrouw : P::Man;
        const ClsPersoonKoppeling* partner = laatsteMetGeslacht(ouders2, ander);
        // Example: father and mother of the person to delete share relation id 8. With both ticked
        // the links keep 8, and the person to keep becomes a child of that relation. With only the
        // father ticked he gets a new id, since under 8 the mother would be expected as well.
        const bool alleen = partner != nullptr && partner->Koppeling.RelatieId == n.RelatieId
            && !Aangevinkt(StapOuders, ouderRij(ander));
        // A parent both have stays as the person to keep has it: a copy under the other's
        // relation id would make it that parent's child twice.
        if (oud == nullptr || oud->Koppeling.Persoon2Id != n.Persoon2Id)
            voegToe(m_db, link(persoon1Id, n.Persoon2Id, Ouder, alleen ? nieuweRelatieId() : n.RelatieId, 0, n.Zekerheid, n.Volgorde),
                    u"een ouder"_s);
        // The present parent goes only when the new one is somebody else and his link is still in
        // the table. He is noted as replaced, so that the question before the delete names him.
        if (oud != nullptr && m_db.koppelingPositie(oud->Koppeling) != -1 && oud->Koppeling.Persoon2Id != n.Persoon2Id) {
            m_vervangen << Vertaal(geslacht == P::Man ? u"Vader"_s : u"Moeder"_s) + u": "_s + PersoonTekst(oud->Persoon);
            verwijder(m_db, oud->Koppeling, u"een ouder"_s);
            gewijzigd.insert(oud->Koppeling.Persoon2Id);
        }
        verwijder(m_db, n, u"een ouder"_s);
        gewijzigd.insert(n.Persoon2Id);
    }
    for (const uint32_t id : gewijzigd)
        m_db.markeerPersoonGewijzigd(id, Joinsoort::Persoon, true);
    m_db.markeerPersoonGewijzigd(persoon1Id, Joinsoort::Persoon, true);
}

void ClsSamenvoegen::neemFeitenOver()
{
    std::vector<ClsFeitRecord> wees;
    for (size_t i = 0; i < feitRijen2.size(); ++i) {
        const ClsFeitRecord f = feitRijen2[i];
        if (leeg(f) || !Aangevinkt(StapFeiten, int(i) + 1))
            continue;
        // A copy is handed to voegFeitToe, because f is still needed as it was: its id finds the
        // old join, and the record itself may have to be deleted below.
        ClsFeitRecord kopie = f;
        eis(m_db.voegFeitToe(persoon1Id, Joinsoort::Persoon, kopie, true) != 0, u"een feit"_s);
        eis(m_db.feitenkoppelingen.verwijderJoinpaar(ClsFeitJoinRecord(persoon2Id, Joinsoort::Persoon, f.Id, Joinsoort::Feit), true),
            u"een feit"_s);
        // A fact can be joined to more than one record. Only when the join just removed was the
        // last one is the fact put on the list for deletion.
        if (m_db.feitenkoppelingen.aantalMetSleutel(f.Id, Joinsoort::Feit) == 0)
            wees.push_back(f);
    }
    // A fact nobody refers to any more goes last, when its copy is safe.
    const ClsFeitVergelijkRecord volgorde(&m_db);
    for (const ClsFeitRecord& f : wees)
        m_db.feiten.verwijderRecord(f, volgorde);
    m_db.markeerPersoonGewijzigd(persoon2Id, Joinsoort::Persoon, true);
}

// Moves the places where the person to delete was a witness for someone else. Apart from the
// holder the link stays as it is, including its relation id, as the event it belongs to does not
// change.
void ClsSamenvoegen::neemGetuigeBijOver()
{
    std::set<uint32_t> gewijzigd{persoon2Id};
    for (size_t i = 0; i < betrokkenBijRijen2.size(); ++i) {
        const ClsPersoonKoppeling& b = betrokkenBijRijen2[i];
        if (b.Koppeling.Persoon2Id == 0 || !Aangevinkt(StapBetrokkenBij, int(i) + 1))
            continue;
        ClsKoppelingRecord nieuw = b.Koppeling;
        nieuw.Persoon1Id = persoon1Id;
        verhang(m_db, b.Koppeling, nieuw, u"een betrokkenheid"_s);
        gewijzigd.insert(b.Koppeling.Persoon2Id);
    }
    for (const uint32_t id : gewijzigd)
        m_db.markeerPersoonGewijzigd(id, Joinsoort::Persoon, true);
    m_db.markeerPersoonGewijzigd(persoon1Id, Joinsoort::Persoon, true);
}

void ClsSamenvoegen::neemMateriaalOver()
{
    using M = ClsMateriaalHoofdvenster;
    const std::vector<M> eigen = m_db.materiaalVanRecord(persoon1Id, Joinsoort::Persoon);
    // New material goes behind what the person to keep has: the highest number plus one. Numbers
    // 1, 2 and 4 give 5 as the next; without material it starts at 0.
    int32_t volgorde = 0;
    for (const M& m : eigen)
        volgorde = std::max(volgorde, m.Volgorde + 1);
    const std::vector<ClsMateriaalJoinRecord> joins = m_db.materiaalkoppelingen.recordsMetSleutel(persoon2Id, Joinsoort::Persoon);
    for (size_t i = 0; i < materiaalRijen2.size(); ++i) {
        const M& m = materiaalRijen2[i];
        if (m.Materiaal.PadId == 0 || !Aangevinkt(StapMateriaal, int(i) + 1))
            continue;
        // A material without id stays with the person to delete, its join untouched.
        if (m.Materiaal.Id == 0) {
            ShowError(u"Materiaalbestand heeft geen ID"_s);
            continue;
        }
        // The row shows the material, but the description and the public mark belong to the join.
        // The joins were read once before the loop, so this finds them by material id also after
        // earlier ones were removed. Without a join there is nothing to move.
        const auto oud = std::find_if(joins.begin(), joins.end(), [&](const auto& j) { return j.Id2 == m.Materiaal.Id; });
        if (oud == joins.end())
            continue;
        ClsMateriaalJoinRecord j;
        j.Volgorde = volgorde++;
        j.OmschrijvingId = oud->OmschrijvingId;
        j.Publiek = oud->Publiek;
        // Material of a birth or a death keeps that event; any other is attached to the person as
        // a whole. The event id becomes that of the person to keep, as the old one would still
        // point to the person who is about to be deleted.
        j.MateriaalGebeurtenis = m.IsGeboorteGebeurtenis() || m.IsOverlijdenGebeurtenis() ? m.MateriaalGebeurtenis : M::GebeurtenisPersoon;
        j.GebeurtenisId = persoon1Id;
        // The new join is stored before the old one is removed, so the material does not lose its
        // last reference in between.
        eis(m_db.controleerMateriaalId(persoon1Id, Joinsoort::Persoon, m.Materiaal, j, true), u"een materiaalkoppeling"_s);
        eis(m_db.materiaalkoppelingen.verwijderJoinpaar(*oud, true), u"een materiaalkoppeling"_s);
    }
    m_db.markeerPersoonGewijzigd(persoon2Id, Joinsoort::Persoon, true);
}
