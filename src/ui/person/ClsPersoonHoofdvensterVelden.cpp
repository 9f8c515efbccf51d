// The field setters of the person view: the person window's controls are named after
// template tokens; a setter converts the control's value, writes it into the person or the
// current relation, stores that record and answers the value as stored.

#include "ui/person/ClsPersoonHoofdvenster.h"
#include "ui/person/NsDatuminvoer.h"

#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/ClsVensteraanroepen.h"
#include "database/NsKoppelingrollen.h"
#include "settings/PrivacyModusPerThread.h"
#include "store/NsBewaardeDatumtekst.h"
#include "templates/ClsSjabloonTokens.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <array>
#include <optional>
#include <variant>

using namespace Qt::StringLiterals;

namespace {

using P = ClsPersoonRecord;
using R = ClsRelatieRecord;

// The ways a text field is stored.
enum class Soort { Tekst, Datum, Tijd, Getal };

// One row ties a token to the member that holds its value. `soort` decides how text is parsed and
// shown, while the type of the pointer in `veld` decides how the stored word is converted, and
// nothing checks that they agree. Pair D with a `ClsDatum` member, Tm with `ClsTijd`, and T and N
// with `int32_t`.
struct Persoonveld {
    int32_t token;
    Soort soort;
    Teksttabel tabel;
    std::variant<int32_t P::*, ClsDatum P::*, ClsTijd P::*> veld;
    bool overleden;   // a value marks the person deceased
};

// The relation's counterpart of `Persoonveld`. Text ids are `uint32_t` here and `int32_t` in the
// person record, and the variant has no alternative for times, so a row with Tm would need one
// added, along with a branch in the relation versions of `lees` and `schrijf`.
struct Relatieveld {
    int32_t token;
    Soort soort;
    Teksttabel tabel;
    std::variant<uint32_t R::*, ClsDatum R::*> veld;
    bool beeindigd;   // a value marks the relation ended
};

constexpr auto T = Soort::Tekst;
constexpr auto D = Soort::Datum;
constexpr auto Tm = Soort::Tijd;
constexpr auto N = Soort::Getal;
// This is the value of a real table, harmless only because `zetWaarde` and `toonTekst` look at the
// table for `Soort::Tekst` alone. A text row that used it would put its texts among the surnames.
constexpr auto Geen = Teksttabel::Achternaam;   // unused for dates, times and numbers

// The length is written out, so it must grow with the table: a row too many does not compile,
// while a length too large leaves rows with token 0 and a null member pointer. `ZetTekstveld`
// turns token 0 away before it searches, so such rows are not matched.
const std::array<Persoonveld, 33> Persoonvelden{{
    {3, T, Teksttabel::Achternaam, &P::AchternaamId, false},
    {104, T, Teksttabel::Tussenvoegsel, &P::TussenvoegselId, false},
    {105, T, Teksttabel::Voornaam, &P::VoornaamId, false},
    {96, T, Teksttabel::Voornaam, &P::RoepnaamId, false},
    {106, T, Teksttabel::Code, &P::CodeId, false},
    {259, T, Teksttabel::Uitzoeken, &P::Check1Id, false},
    {260, T, Teksttabel::Uitzoeken, &P::Check2Id, false},
    {261, T, Teksttabel::Uitzoeken, &P::Check3Id, false},
    {69, T, Teksttabel::Notitie, &P::NotitieIdPersoon, false},
    {263, T, Teksttabel::Notitie, &P::ToestemmingsnotitieId, false},
    {70, T, Teksttabel::Notitie, &P::NotitieIdGeboorte, false},
    {38, T, Teksttabel::Plaats, &P::PlaatsIdGeboorte, false},
    {34, T, Teksttabel::Bron, &P::BronIdgeboorte, false},
    {1, T, Teksttabel::Bron, &P::BronIdGeboorteaangifte, false},
    {18, T, Teksttabel::Plaats, &P::PlaatsIdDoop, false},
    {16, T, Teksttabel::Bron, &P::BronIdDoop, false},
    {77, T, Teksttabel::Plaats, &P::PlaatsIdOverlijden, true},
    {76, T, Teksttabel::OorzaakOverlijden, &P::OorzaakIdOverlijden, true},
    {74, T, Teksttabel::Bron, &P::BronIdOverlijden, true},
    {115, T, Teksttabel::Bron, &P::BronIdOverlijdenaangifte, true},
    {10, T, Teksttabel::Plaats, &P::PlaatsIdLijkbezorging, true},
    {8, T, Teksttabel::Bron, &P::BronIdLijkbezorging, true},
    {72, T, Teksttabel::Notitie, &P::NotitieIdOverlijden, true},
    {35, D, Geen, &P::DatumGeboorte, false},
    {2, D, Geen, &P::DatumGeboorteaangifte, false},
    {17, D, Geen, &P::DatumDoop, false},
    {75, D, Geen, &P::d_datumOverlijden, true},
    {114, D, Geen, &P::DatumOverlijdenaangifte, true},
    {9, D, Geen, &P::DatumLijkbezorging, true},
    {39, Tm, Geen, &P::TijdstipGeboorte, false},
    {78, Tm, Geen, &P::TijdstipOverlijden, true},
    {37, N, Geen, &P::LengteBijGeboorte, false},
    {36, N, Geen, &P::GewichtBijGeboorte, false},
}};

// Searched after `Persoonvelden`, so a token present in both tables would be taken as a person
// field. The rows with true are the end data that `heeftEindgegevens` tests; keep the two in step.
const std::array<Relatieveld, 14> Relatievelden{{
    {274, D, Geen, &R::DatumOndertrouwOfAangifteRegistratie, false},
    {275, T, Teksttabel::Plaats, &R::PlaatsIdOndertrouwOfAangifteRegistratie, false},
    {276, T, Teksttabel::Bron, &R::BronIdOndertrouwOfAangifteRegistratie, false},
    {89, D, Geen, &R::DatumAanvangRelatie, false},
    {93, T, Teksttabel::Plaats, &R::PlaatsIdAanvangRelatie, false},
    {273, T, Teksttabel::Bron, &R::BronIdAanvangRelatie, false},
    {131, D, Geen, &R::DatumKerkelijkHuwelijkOfSamenlevingscontract, false},
    {132, T, Teksttabel::Plaats, &R::PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract, false},
    {133, T, Teksttabel::Bron, &R::BronIdKerkelijkHuwelijkOfSamenlevingscontract, false},
    {283, D, Geen, &R::DatumOntbintenis, true},
    {284, T, Teksttabel::Plaats, &R::PlaatsIdOntbintenis, true},
    {279, T, Teksttabel::RedenScheiding, &R::RedenIdOntbintenis, true},
    {280, T, Teksttabel::Bron, &R::BronIdOntbintenis, true},
    {71, T, Teksttabel::Notitie, &R::NotitieIdRelatie, false},
}};

const QString GeenCijfers = u"Alleen cijfers zijn toegestaan."_s;

// A decimal whole number; nothing for any other text.
std::optional<int64_t> leesGetal(const QString& tekst)
{
    // `toLongLong` reports failure through this flag for empty text, for stray characters such as
    // "12a" and for numbers beyond 64 bits. A caller that accepts an empty field has to test for
    // that first, as `zetWaarde` does.
    bool goed = false;
    const qlonglong waarde = tekst.trimmed().toLongLong(&goed, 10);
    return goed ? std::optional<int64_t>(waarde) : std::nullopt;
}

// The text of a text id, a date, a time or a number as the person window shows it.
QString toonTekst(ClsDatabase& db, Soort soort, Teksttabel tabel, uint32_t waarde)
{
    // A zero word stands for no value and is shown as empty text; for dates the decision is left
    // to `isLeeg`. A number field into which 0 was typed therefore looks the same as one that was
    // cleared.
    switch (soort) {
    case Soort::Tekst: return waarde == 0 ? QString() : db.teksttabel(tabel).geefTekst(waarde);
    case Soort::Datum: return ClsDatum(waarde).isLeeg() ? QString() : ClsDatum(waarde).AlsTekst();
    case Soort::Tijd: return waarde == 0 ? QString() : ClsTijd(waarde).Tekst(1);
    case Soort::Getal: return waarde == 0 ? QString() : QString::number(waarde);
    }
    return QString();
}

// The event of a person's own date field, whose date a text kept from a GEDCOM file may
// stand for; none for the other fields.
std::optional<NsBewaardeDatumtekst::Gebeurtenis> datumgebeurtenis(int32_t token)
{
    using G = NsBewaardeDatumtekst::Gebeurtenis;
    // The declaration dates, tokens 2 and 114, end in the default branch, so `ZetTekstveld` shows
    // their stored date and looks for no kept text.
    switch (token) {
    case 35: return G::Geboorte;
    case 17: return G::Doop;
    case 75: return G::Overlijden;
    case 9:
    case 12: return G::Lijkbezorging;
    default: return std::nullopt;
    }
}

// The new stored word for a typed value; nothing when the value is refused (the user has
// been told), so that the field keeps what it held (oud).
std::optional<uint32_t> zetWaarde(ClsDatabase& db, Soort soort, Teksttabel tabel, const QString& waarde, uint32_t oud)
{
    // Each kind of value ends up as one 32-bit word, so the caller can store it through `schrijf`
    // without knowing the kind. An optional holding 0 means the field was cleared; an empty
    // optional means it must be left alone.
    switch (soort) {
    case Soort::Tekst: {
        // Id 0 serves both for no text and for a text that could not be stored. Only the test on
        // `waarde` tells them apart: empty input with id 0 is a normal clearing, typed text with
        // id 0 is a failure.
        const uint32_t id = db.tekstIdZonderEigenaar(db.teksttabel(tabel), waarde, true);
        if (id == 0 && !waarde.isEmpty()) {
            ShowError(u"De tekst kon niet worden opgeslagen; het veld is niet gewijzigd."_s);
            return std::nullopt;
        }
        return id;
    }
    case Soort::Datum: {
        // The old date goes along because the reading of typed input may need what the field held
        // before. An empty result is passed on as a refusal, without a second message here.
        const std::optional<ClsDatum> datum = NsDatuminvoer::LeesGetypt(waarde, NsDatuminvoer::Veld::Opgeslagen, ClsDatum(oud));
        if (!datum)
            return std::nullopt;
        return datum->waarde();
    }
    case Soort::Tijd: {
        // A time has no refusal path: whatever `LeesTekst` leaves in this zero time is what gets
        // stored.
        ClsTijd tijd(0u);
        tijd.LeesTekst(waarde);
        return tijd.waarde();
    }
    case Soort::Getal: {
        // Empty input has to be caught before `leesGetal`, which would reject it; here it means
        // clear the field and gives 0.
        if (waarde.trimmed().isEmpty())
            return 0u;
        const std::optional<int64_t> getal = leesGetal(waarde);
        if (!getal) {
            ShowError(GeenCijfers);
            return std::nullopt;
        }
        return uint32_t(*getal);
    }
    }
    return std::nullopt;
}

// Reads the member as the same kind of word that `zetWaarde` produces, so it can serve as the old
// value there and as the value to show in `toonTekst`.
uint32_t lees(const P& p, const Persoonveld& v)
{
    return std::visit(
        [&](auto lid) -> uint32_t {
            using Lid = decltype(lid);
            // The choice must be made at compile time: the visitor is instantiated for each
            // alternative, and a plain integer has no `waarde()` to call.
            if constexpr (std::is_same_v<Lid, int32_t P::*>)
                return uint32_t(p.*lid);
            else
                return (p.*lid).waarde();
        },
        v.veld);
}

// The inverse of `lees`. The casts between `int32_t` and `uint32_t` keep all the bits, so a word
// written here is read back unchanged. The record is only changed in memory; the caller still has
// to store it.
void schrijf(P& p, const Persoonveld& v, uint32_t waarde)
{
    std::visit(
        [&](auto lid) {
            using Lid = decltype(lid);
            // The last branch takes whatever is not an id or a date to be a time. A new
            // alternative in the variant needs a branch of its own above it.
            if constexpr (std::is_same_v<Lid, int32_t P::*>)
                p.*lid = int32_t(waarde);
            else if constexpr (std::is_same_v<Lid, ClsDatum P::*>)
                p.*lid = ClsDatum(waarde);
            else
                p.*lid = ClsTijd(waarde);
        },
        v.veld);
}

// Same contract as the person version. The overloads let `ZetTekstveld` handle both record types
// with the same sequence of steps.
uint32_t lees(const R& r, const Relatieveld& v)
{
    return std::visit(
        [&](auto lid) -> uint32_t {
            using Lid = decltype(lid);
            if constexpr (std::is_same_v<Lid, uint32_t R::*>)
                return r.*lid;
            else
                return (r.*lid).waarde();
        },
        v.veld);
}

// Changes the relation in memory only; `bewaarHuidigeRelatie` has to follow. Anything that is not
// a plain id is written as a date.
void schrijf(R& r, const Relatieveld& v, uint32_t waarde)
{
    std::visit(
        [&](auto lid) {
            using Lid = decltype(lid);
            if constexpr (std::is_same_v<Lid, uint32_t R::*>)
                r.*lid = waarde;
            else
                r.*lid = ClsDatum(waarde);
        },
        v.veld);
}

// Linear search in which the first row with the token wins. The result points into the table
// itself, which lives as long as the program, so callers may keep it; null means the token is not
// in this table.
template <class Tabel>
const auto* zoek(const Tabel& tabel, int32_t token)
{
    for (const auto& v : tabel)
        if (v.token == token)
            return &v;
    // The cast gives the null pointer the same type as `&v`. The return type is deduced, and a
    // bare `nullptr` would not match the other return.
    return static_cast<decltype(&tabel[0])>(nullptr);
}

} // namespace

// A negative index means no partner is selected. The upper bound is checked too, because
// `huidigePartner` is kept apart from the list and is not tied to its length.
bool ClsPersoonHoofdvenster::heeftHuidigeRelatie() const
{
    return huidigePartner >= 0 && size_t(huidigePartner) < relaties.size();
}

// Call this only after `heeftHuidigeRelatie()` answered true: the index is not checked here. The
// result refers to the element inside `relaties`, so a change through it is at once visible in the
// view, before anything is stored.
ClsRelatieRecord& ClsPersoonHoofdvenster::huidigeRelatieRecord()
{
    return relaties[size_t(huidigePartner)].relatie;
}

// Stores `persoon`, with `opgeslagenPersoon` as the state before the change. After a successful
// store this method does not itself update `opgeslagenPersoon`; the Wijzig methods copy it once
// the setter is done.
void ClsPersoonHoofdvenster::bewaarPersoon()
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return;
    if (db->schrijfPersoon(opgeslagenPersoon, persoon, true))
        return;
    // The view must not show what the tree did not take.
    ShowError(u"De wijziging kon niet worden opgeslagen."_s);
    // Both copies are taken from the tree again, so the refused change disappears from the view
    // and the next store compares with what is really there. Other changes in `persoon` that were
    // not yet stored are lost with it.
    persoon = db->leesPersoon(uint32_t(persoonId));
    opgeslagenPersoon = persoon;
}

// Does nothing without a database or a selected relation, so callers need not test for that again
// before storing.
void ClsPersoonHoofdvenster::bewaarHuidigeRelatie()
{
    ClsDatabase* db = database();
    if (db == nullptr || !heeftHuidigeRelatie())
        return;
    ClsRelatieRecord& relatie = huidigeRelatieRecord();
    if (db->bewaarRelatie(relatie, true))
        return;
    ShowError(u"De wijziging kon niet worden opgeslagen."_s);
    // The reload overwrites the same element of `relaties`, so references that callers hold stay
    // valid and then show the stored state.
    relatie = db->leesRelatie(relatie.RelatieId, true);
}

// With `schrijfAan` false this only answers the current value. A name is looked up among the
// person fields, then the relation fields, then the special cases in the switch. An unknown name,
// a missing database or a relation field without a current relation gives empty text.
QString ClsPersoonHoofdvenster::ZetTekstveld(bool schrijfAan, const QString& naam, const QString& waarde)
{
    ClsDatabase* db = database();
    const int32_t token = ClsSjabloonTokens::TokenVanNaam(naam);
    if (db == nullptr || token == 0)
        return QString();

    if (const Persoonveld* v = zoek(Persoonvelden, token)) {
        const std::optional<NsBewaardeDatumtekst::Gebeurtenis> gebeurtenis = datumgebeurtenis(token);
        // A lambda rather than a value, because it is needed twice with different contents of
        // `persoon`: before writing, to compare with the input, and afterwards, to choose the text
        // to answer.
        const auto bewaardeTekst = [&]() -> std::optional<QString> {
            return gebeurtenis ? NsBewaardeDatumtekst::VanPersoon(*db, persoon, *gebeurtenis) : std::nullopt;
        };
        // The kept text given back as it is shown changes nothing: read as a typed date it
        // would lose what the stored date holds of it.
        const std::optional<QString> getoond = schrijfAan ? bewaardeTekst() : std::nullopt;
        if (schrijfAan && !(getoond && waarde.trimmed() == *getoond)) {
            // The condition tests whether there is a word, not whether it differs from 0. Clearing
            // a field gives 0 and must still be written, while a refused value skips the store.
            if (const std::optional<uint32_t> nieuw = zetWaarde(*db, v->soort, v->tabel, waarde, lees(persoon, *v))) {
                schrijf(persoon, *v, *nieuw);
                // The flag is set before the store, so field and flag are written together. It
                // works one way: filling in a place of death (77) marks the person deceased, but
                // emptying it again leaves the mark, which is removed through `_DEAT`.
                if (v->overleden && *nieuw != 0)
                    persoon.zetVlag(P::Overleden, true);
                bewaarPersoon();
            }
        }
        // A kept text goes before the stored date in what is shown. It is looked up again here
        // because the write above may have changed the record.
        if (std::optional<QString> tekst = bewaardeTekst())
            return *std::move(tekst);
        return toonTekst(*db, v->soort, v->tabel, lees(persoon, *v));
    }
    if (const Relatieveld* v = zoek(Relatievelden, token)) {
        if (!heeftHuidigeRelatie())
            return QString();
        ClsRelatieRecord& relatie = huidigeRelatieRecord();
        if (schrijfAan) {
            if (const std::optional<uint32_t> nieuw = zetWaarde(*db, v->soort, v->tabel, waarde, lees(relatie, *v))) {
                schrijf(relatie, *v, *nieuw);
                // As with death data, a value marks the relation ended, while clearing the field
                // does not take that mark away; `_DIV` does that, once no end data is left.
                if (v->beeindigd && *nieuw != 0)
                    relatie.ZetBeeindigd(true);
                bewaarHuidigeRelatie();
            }
        }
        return toonTekst(*db, v->soort, v->tabel, lees(huidigeRelatieRecord(), *v));
    }

    switch (token) {
    case 46: {   // _SEX
        if (schrijfAan) {
            // The input is compared with the translated words, so it must be in the language
            // `Vertaal` uses at this moment. Any other text, including the "M/V" that is shown for
            // an unknown sex, stores unknown.
            persoon.Geslacht = waarde == Vertaal(u"Vrouw"_s) ? P::Vrouw : waarde == Vertaal(u"Man"_s) ? P::Man
                                                                                                   : P::GeslachtOnbekend;
            bewaarPersoon();
        }
        if (persoon.Geslacht == P::GeslachtOnbekend)
            return Vertaal(u"M/V"_s);
        return Vertaal(persoon.Geslacht == P::Man ? u"Man"_s : u"Vrouw"_s);
    }
    case 503:   // _MHVLAD
        // This field answers the text it was given instead of reading the record. Only the lowest
        // byte of the number is stored, so 255 is the highest value kept whole.
        if (schrijfAan) {
            const std::optional<int64_t> getal = leesGetal(waarde);
            if (!getal) {
                ShowError(GeenCijfers);
                return waarde;
            }
            persoon.MyHeritageValueAdd = uint8_t(*getal & 0xFF);
            bewaarPersoon();
        }
        return waarde;
    case 179:   // _CODEINTE
        return QString::number(persoon.Id);
    case 57:    // _AGE
        return persoon.LeeftijdNuOfBijOverlijden(false);
    case 463: { // _PRIVREAS: the full check, not the one this thread normally gets
        // The check gets a copy, so nothing it may do to the record reaches `persoon`.
        ClsPersoonRecord kopie = persoon;
        // This must be a named local: it then lives until the check below has run. An unnamed
        // temporary would be gone before the call.
        const ClsTijdelijkePrivacymodus volledig(PrivacyModusPerThread::Controle);
        return db->bepaalPublicatie(kopie, false).Reden;
    }
    case 21:    // _PHOTTITL
        return mediaTitel(schrijfAan, waarde);
    default:
        return QString();
    }
}

// The writing entry point for text fields: `ZetTekstveld` with the store switched on, wrapped in
// one edit block.
QString ClsPersoonHoofdvenster::WijzigTekstveld(const QString& naam, const QString& waarde)
{
    // A new text of the field, the record and what the change brings with it: one unit.
    std::optional<ClsBewerkingsblok> blok;
    // The block is declared outside the `if` so that it lasts to the end of the method and covers
    // the store as well. Without a database it stays empty and the setter answers empty text.
    if (ClsDatabase* db = database())
        blok.emplace(*db, ClsBewerkingsblok::Foutmelding());
    const QString antwoord = ZetTekstveld(true, naam, waarde);
    // The state just handled becomes the old state for the next change. This has to come after the
    // setter, since the store inside it still needs the previous record.
    opgeslagenPersoon = persoon;
    return antwoord;
}

// Handles the fields with a whole number as value. An unknown name or a missing database gives 0,
// which a caller cannot tell from a stored 0.
int32_t ClsPersoonHoofdvenster::ZetOverigVeld(bool schrijfAan, const QString& naam, int32_t waarde)
{
    if (database() == nullptr)
        return 0;
    switch (ClsSjabloonTokens::TokenVanNaam(naam)) {
    // Token 462 occurs twice: here it is the colour itself, in `Vlagvelden` it is the flag
    // `GebruikKleur`. Which of them is meant depends on whether this method or `ZetKeuzeveld` is
    // called.
    case 462:   // _PERSCOLO
        if (schrijfAan) {
            persoon.Kleur = waarde;
            bewaarPersoon();
        }
        return persoon.Kleur;
    case 504:   // _MHALL
        if (schrijfAan) {
            persoon.MyHeritageMatches = waarde;
            bewaarPersoon();
        }
        return persoon.MyHeritageMatches;
    case 593:   // _PHOTEVNT
        return mediaGebeurtenis(schrijfAan, waarde);
    default:
        return 0;
    }
}

// Number counterpart of `WijzigTekstveld`, with the same order: open the block, write, then take
// over the new state.
int32_t ClsPersoonHoofdvenster::WijzigOverigVeld(const QString& naam, int32_t waarde)
{
    // A new text of the field, the record and what the change brings with it: one unit.
    std::optional<ClsBewerkingsblok> blok;
    if (ClsDatabase* db = database())
        blok.emplace(*db, ClsBewerkingsblok::Foutmelding());
    const int32_t antwoord = ZetOverigVeld(true, naam, waarde);
    opgeslagenPersoon = persoon;
    return antwoord;
}

// ---- Choice fields

namespace {

// For flags that simply follow the control: no other field changes with them. A flag with side
// effects belongs in the switch of `ZetKeuzeveld`.
struct Vlagveld {
    int32_t token;
    P::Vlag bit;
};

constexpr std::array<Vlagveld, 16> Vlagvelden{{
    {459, P::Bold}, {460, P::Italic}, {461, P::Underline}, {252, P::CheckGeboorte}, {253, P::CheckRelatie},
    {254, P::CheckKinderen}, {255, P::CheckOverlijden}, {256, P::CheckAnders1}, {257, P::CheckAnders2},
    {258, P::CheckAnders3}, {84, P::UitsluitenVanPublicatie}, {458, P::NietMeenemenInPersoonscontrole},
    {262, P::ToestemmingVoorPublicatie}, {462, P::GebruikKleur}, {465, P::HandmatigeSorteringPartner},
    {464, P::HandmatigeSorteringKinderen},
}};

// One button of a group. Several tokens share one byte of the person, and a button is on when that
// byte equals its `waarde`. Token 490, for example, stands for `Geslacht` 2 and token 113 for
// `Lijkbezorgingvorm` 3.
struct Keuzeveld {
    int32_t token;
    bool geslacht;   // else the disposal kind
    uint8_t waarde;
};

constexpr std::array<Keuzeveld, 9> Keuzevelden{{
    {63, true, 0}, {79, true, 1}, {490, true, 2}, {14, false, 0}, {7, false, 1},
    {112, false, 2}, {113, false, 3}, {468, false, 4}, {601, false, 5},
}};

struct Vormveld {
    int32_t token;
    uint16_t vorm;
};

// The forms do not follow the token order at the end: 128 is form 4 and 127 is form 5.
constexpr std::array<Vormveld, 6> Vormvelden{{{123, 0}, {124, 1}, {125, 2}, {126, 3}, {128, 4}, {127, 5}}};

// The birth-ritual roles: (baptism role, circumcision role) for witness, clergy, godparent.
constexpr std::array<std::pair<int, int>, 3> Ritueelrollen{{{11, 33}, {25, 29}, {27, 31}}};

// Tests the eleven fields that have `overleden` set in `Persoonvelden`, plus the stillborn flag. A
// new row of that kind must be added here too, or `_DEAT` could be cleared while its data remains.
// The witnesses are not in the record, so the caller passes whether there are any.
bool heeftOverlijdensgegevens(const P& p, bool getuigen)
{
    return !p.d_datumOverlijden.isLeeg() || !p.DatumLijkbezorging.isLeeg() || !p.DatumOverlijdenaangifte.isLeeg()
        || p.PlaatsIdOverlijden != 0 || p.PlaatsIdLijkbezorging != 0 || p.NotitieIdOverlijden != 0
        || p.OorzaakIdOverlijden != 0 || p.BronIdOverlijden != 0 || p.BronIdOverlijdenaangifte != 0
        || p.BronIdLijkbezorging != 0 || p.TijdstipOverlijden.waarde() != 0 || p.vlag(P::LevenloosGeboren) || getuigen;
}

// Besides the four end fields of `Relatievelden`, a kind of ending other than 0 counts as end
// data.
bool heeftEindgegevens(const R& r)
{
    return !r.DatumOntbintenis.isLeeg() || r.PlaatsIdOntbintenis != 0 || r.BronIdOntbintenis != 0
        || r.RedenIdOntbintenis != 0 || r.OntbintenisType() != 0;
}

} // namespace

// The token is tried as a flag, a person choice, a special case, a relation form and last a
// relation flag. The answer is the state the control should show after the call, which can differ
// from the requested `waarde`. `shift` matters for the media field only.
bool ClsPersoonHoofdvenster::ZetKeuzeveld(bool schrijfAan, const QString& naam, bool waarde, bool shift)
{
    ClsDatabase* db = database();
    const int32_t token = ClsSjabloonTokens::TokenVanNaam(naam);
    if (db == nullptr || token == 0)
        return false;

    for (const Vlagveld& v : Vlagvelden) {
        if (v.token != token)
            continue;
        if (schrijfAan) {
            persoon.zetVlag(v.bit, waarde);
            bewaarPersoon();
        }
        return persoon.vlag(v.bit);
    }
    for (const Keuzeveld& v : Keuzevelden) {
        if (v.token != token)
            continue;
        uint8_t& veld = v.geslacht ? persoon.Geslacht : persoon.Lijkbezorgingvorm;
        if (schrijfAan) {
            // Selecting a button writes its own number and ignores `waarde`; a choice is undone by
            // selecting another button of the group.
            veld = v.waarde;
            bewaarPersoon();
        }
        // The byte is read again, because a failed store has put back the old record and the
        // button must then show as off.
        return (v.geslacht ? persoon.Geslacht : persoon.Lijkbezorgingvorm) == v.waarde;
    }

    switch (token) {
    case 499:   // _MHSRCH: the person only; a later store writes it along
    case 500:   // _MHSRCHERR
    {
        const P::Vlag bit = token == 499 ? P::MyHeritageMatchesGezocht : P::MyHeritageMatchesGezochtMaarFout;
        if (schrijfAan)
            persoon.zetVlag(bit, waarde);
        return persoon.vlag(bit);
    }
    case 61:    // _CHILLESS
    case 62: {  // _RELALESS
        // These two act as toggles: a write flips the stored flag whatever `waarde` says, so two
        // writes in a row bring back the first state.
        const P::Vlag bit = token == 61 ? P::Kinderloos : P::Partnerloos;
        if (schrijfAan) {
            persoon.zetVlag(bit, !persoon.vlag(bit));
            bewaarPersoon();
        }
        return persoon.vlag(bit);
    }
    case 107:   // _STIL
        if (schrijfAan) {
            persoon.zetVlag(P::LevenloosGeboren, waarde);
            // Stillborn implies deceased, but clearing it leaves the person deceased. While it is
            // set, `heeftOverlijdensgegevens` is true and `_DEAT` cannot be switched off.
            if (waarde)
                persoon.zetVlag(P::Overleden, true);
            bewaarPersoon();
        }
        return persoon.vlag(P::LevenloosGeboren);
    case 73:    // _DEAT: not cleared while death data exists
        if (schrijfAan) {
            if (waarde) {
                persoon.zetVlag(P::Overleden, true);
                bewaarPersoon();
            } else if (heeftOverlijdensgegevens(persoon, !getuigenOverlijden.empty())) {
                // Nothing is written, and the answer true keeps the control ticked although the
                // user tried to clear it.
                return true;
            } else {
                persoon.zetVlag(P::Overleden, false);
                bewaarPersoon();
            }
        }
        return persoon.vlag(P::Overleden);
    case 643:   // _CIRC
    case 15: {  // _BAPT
        // Two buttons on one flag: true is circumcision, false is baptism. A write selects the
        // button that was named and ignores `waarde`.
        const bool besneden = token == 643;
        if (schrijfAan) {
            persoon.zetVlag(P::Geboorteritueel, besneden);
            // The comparison needs `opgeslagenPersoon`, as `persoon` already holds the new choice.
            // The linked people change roles only on a real switch, and before the store, while
            // the old state is still known.
            if (opgeslagenPersoon.vlag(P::Geboorteritueel) != besneden) {
                for (const auto& [doop, besnijdenis] : Ritueelrollen) {
                    // Going from baptism to circumcision turns role 11 into 33, 25 into 29 and 27
                    // into 31; the other way round the same pairs are read backwards.
                    const int van = besneden ? doop : besnijdenis;
                    const int naar = besneden ? besnijdenis : doop;
                    for (ClsPersoonKoppeling& k : db->koppelingenVanPersoon(uint32_t(persoonId), van, false))
                        db->wijzigKoppelingRol(k.Koppeling, naar);
                }
            }
            bewaarPersoon();
        }
        return persoon.vlag(P::Geboorteritueel) == besneden;
    }
    case 467:   // _PHOTPRIV
        return mediaPubliceren(schrijfAan, waarde, shift);
    default: break;
    }

    // The current relation.
    for (const Vormveld& v : Vormvelden) {
        if (v.token != token)
            continue;
        // The relation and the partner link are found with the same index in two separate lists,
        // so both lengths are checked before either is used.
        if (!heeftHuidigeRelatie() || size_t(huidigePartner) >= partners.size())
            return false;
        ClsRelatieRecord& relatie = huidigeRelatieRecord();
        if (schrijfAan) {
            ClsPersoonKoppeling& partner = partners[size_t(huidigePartner)];
            // Form 0 takes its ids from the partner link. With a link of persons 10 and 20, a man
            // as `persoon` gives 10 and 20, and any other sex, unknown included, gives 20 and 10.
            if (v.vorm == 0) {
                relatie.RelatieId = partner.Koppeling.RelatieId;
                const bool man = persoon.Geslacht == P::Man;
                relatie.Persoon1Id = man ? partner.Koppeling.Persoon1Id : partner.Koppeling.Persoon2Id;
                relatie.Persoon2Id = man ? partner.Koppeling.Persoon2Id : partner.Koppeling.Persoon1Id;
            }
            // Choosing form 4 empties the data of the relation: the kind of ending, childlessness,
            // the dates, places and sources, the reason and the note. A field added to the
            // relation has to be considered here as well.
            if (v.vorm == 4) {
                relatie.ZetEindeSoort(0);
                relatie.ZetKinderloos(false);
                relatie.DatumOndertrouwOfAangifteRegistratie = relatie.DatumAanvangRelatie =
                    relatie.DatumKerkelijkHuwelijkOfSamenlevingscontract = relatie.DatumOntbintenis = ClsDatum();
                relatie.PlaatsIdOndertrouwOfAangifteRegistratie = relatie.BronIdOndertrouwOfAangifteRegistratie = 0;
                relatie.PlaatsIdAanvangRelatie = relatie.BronIdAanvangRelatie = 0;
                relatie.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract = 0;
                relatie.BronIdKerkelijkHuwelijkOfSamenlevingscontract = 0;
                relatie.PlaatsIdOntbintenis = relatie.RedenIdOntbintenis = relatie.BronIdOntbintenis = 0;
                relatie.NotitieIdRelatie = 0;
            }
            relatie.zetSoort(v.vorm);
            // The partner list carries its own copy of the form, which has to follow the relation
            // record.
            partner.Relatievorm = v.vorm;
            bewaarHuidigeRelatie();
        }
        return huidigeRelatieRecord().Relatievorm() == v.vorm;
    }

    // A list of the tokens handled by the switch below. A new case there has no effect until its
    // token is added here.
    if (token != 278 && token != 641 && token != 281 && token != 282 && token != 600)
        return false;
    if (!heeftHuidigeRelatie())
        return false;
    ClsRelatieRecord& relatie = huidigeRelatieRecord();
    switch (token) {
    case 278:   // _DIV: not cleared while end data exists
        if (schrijfAan) {
            if (waarde) {
                relatie.ZetBeeindigd(true);
                bewaarHuidigeRelatie();
            } else if (heeftEindgegevens(relatie)) {
                // Answers true without a store, so the control stays ticked as long as end data is
                // present.
                return true;
            } else {
                relatie.ZetBeeindigd(false);
                bewaarHuidigeRelatie();
            }
        }
        return huidigeRelatieRecord().Beeindigd();
    // A write sets the kind to 0 whatever `waarde` is. Kind 0 is also the state in which no kind
    // was chosen, so this button shows as on there too.
    case 641:   // _DIVUNKN
        if (schrijfAan) {
            relatie.ZetEindeSoort(0);
            bewaarHuidigeRelatie();
        }
        return huidigeRelatieRecord().OntbintenisType() == 0;
    case 281:   // _DIVSPOK
    case 282: { // _DIVREG
        const uint32_t type = token == 281 ? 1 : 2;
        if (schrijfAan) {
            // The kind is set first because the next line reads it. Ticking `_DIVREG` gives kind 2
            // and marks the relation ended; unticking gives kind 0, but the relation stays ended
            // because its earlier mark is kept.
            relatie.ZetEindeSoort(waarde ? type : 0);
            relatie.ZetBeeindigd(relatie.Beeindigd() || relatie.OntbintenisType() != 0);
            bewaarHuidigeRelatie();
        }
        return huidigeRelatieRecord().OntbintenisType() == type;
    }
    case 600: { // _RELACHILLESS: refused while the partners have a child in common
        if (!schrijfAan)
            return relatie.Kinderloos();
        // The length test comes first, as it guards the index into `partners`. When a common child
        // exists the flag is stored as false, so an earlier true is removed as well.
        if (waarde && size_t(huidigePartner) < partners.size()
            && db->gemeenschappelijkeKinderen(partners[size_t(huidigePartner)].Koppeling)) {
            relatie.ZetKinderloos(false);
            bewaarHuidigeRelatie();
            return false;
        }
        relatie.ZetKinderloos(waarde);
        bewaarHuidigeRelatie();
        return huidigeRelatieRecord().Kinderloos();
    }
    default: return false;
    }
}

// Choice counterpart of `WijzigTekstveld`. Changing the ritual can alter several links besides the
// person, and the block holds these together.
bool ClsPersoonHoofdvenster::WijzigKeuzeveld(const QString& naam, bool waarde, bool shift)
{
    // A new text of the field, the record and what the change brings with it: one unit.
    std::optional<ClsBewerkingsblok> blok;
    if (ClsDatabase* db = database())
        blok.emplace(*db, ClsBewerkingsblok::Foutmelding());
    const bool antwoord = ZetKeuzeveld(true, naam, waarde, shift);
    // Must wait until the setter is done: the ritual choice compares against the old
    // `opgeslagenPersoon` to see whether roles have to move.
    opgeslagenPersoon = persoon;
    return antwoord;
}

// ---- The current media link

namespace {

// Builds the complete link between a person and a file from a row of the view, so that a caller
// changes one field and passes on the rest as the row has it. The constants 1 and 5 must match
// those in the `zoekMateriaalKoppeling` calls, or the link would not be found again.
ClsMateriaalJoinRecord koppelingVan(uint32_t persoon, const ClsMateriaalHoofdvenster& rij)
{
    ClsMateriaalJoinRecord k(persoon, 1, rij.Materiaal.Id, 5);
    k.Volgorde = rij.Volgorde;
    k.OmschrijvingId = rij.Materiaal.OmschrijvingId;
    k.Publiek = rij.Materiaal.Publiek;
    k.MateriaalGebeurtenis = rij.MateriaalGebeurtenis;
    k.GebeurtenisId = rij.GebeurtenisId;
    return k;
}

const QString MediaNietGewijzigd = u"De koppeling van het bestand is beschadigd; er is niets gewijzigd."_s;

} // namespace

// Answers the title of the current media link, after storing a new one if asked. Without a
// database or a valid selection the answer is empty.
QString ClsPersoonHoofdvenster::mediaTitel(bool schrijfAan, const QString& waarde)
{
    ClsDatabase* db = database();
    if (db == nullptr || huidigMateriaal < 0 || size_t(huidigMateriaal) >= materiaal.size())
        return QString();
    ClsMateriaalHoofdvenster& rij = materiaal[size_t(huidigMateriaal)];
    if (schrijfAan) {
        const uint32_t id = db->tekstIdZonderEigenaar(db->materiaalteksten, waarde, true);
        // As in `zetWaarde`, id 0 is a failure only when there was text to store; empty input
        // removes the title.
        if (id == 0 && !waarde.isEmpty()) {
            ShowError(u"De tekst kon niet worden opgeslagen; het veld is niet gewijzigd."_s);
        } else {
            ClsMateriaalJoinRecord k = koppelingVan(persoon.Id, rij);
            k.OmschrijvingId = id;
            if (!db->vervangMateriaal(db->materiaalkoppelingen, k)) {
                ShowError(MediaNietGewijzigd);
            } else {
                // Counted after the link was replaced, so a result of one means that this person's
                // link is the only one and the file's own description can follow it.
                const auto koppelingen = db->materiaalKoppelingen(rij.Materiaal.Id, 5);
                if (koppelingen.size() == 1) {
                    // A file with no other link takes the link's description as its own.
                    rij.Materiaal.OmschrijvingId = koppelingen.front().OmschrijvingId;
                    db->wijzigMateriaal(rij.Materiaal);
                    Vensteraanroepen().ververMateriaalvenster();
                }
            }
        }
    }
    // The answer comes from the database and not from the row, so after a refused change the old
    // title is shown again.
    ClsMateriaalJoinRecord opgeslagen;
    if (!db->zoekMateriaalKoppeling(db->materiaalkoppelingen, rij.Materiaal.Id, 5, persoon.Id, 1, opgeslagen))
        return QString();
    return opgeslagen.OmschrijvingId == 0 ? QString() : db->materiaalteksten.geefTekst(opgeslagen.OmschrijvingId);
}

// Here `waarde` is an index into the event lists, not an event code, and it is returned unchanged
// on each path, also when nothing was stored.
int32_t ClsPersoonHoofdvenster::mediaGebeurtenis(bool schrijfAan, int32_t waarde)
{
    ClsDatabase* db = database();
    // An index outside the event lists counts as no event.
    const bool geldig = waarde >= 0 && size_t(waarde) < gebeurtenisCodes.size()
                     && size_t(waarde) < gebeurtenisRecordIds.size();
    if (db == nullptr || !schrijfAan || !geldig || huidigMateriaal < 0 || size_t(huidigMateriaal) >= materiaal.size())
        return waarde;
    ClsMateriaalJoinRecord k = koppelingVan(uint32_t(persoonId), materiaal[size_t(huidigMateriaal)]);
    // Code and record id come from two parallel lists at the same index; taken from different
    // positions, they would tie the file to the wrong event.
    k.MateriaalGebeurtenis = gebeurtenisCodes[size_t(waarde)];
    k.GebeurtenisId = uint32_t(gebeurtenisRecordIds[size_t(waarde)]);
    if (!db->vervangMateriaal(db->materiaalkoppelingen, k)) {
        ShowError(MediaNietGewijzigd);
        return waarde;
    }
    db->schrijfGroepJoinEnkel(persoon);
    return waarde;
}

// Sets whether the current media link is public; with `shift` the same value goes to the links of
// all the files in the list. The answer concerns the current file in both cases.
bool ClsPersoonHoofdvenster::mediaPubliceren(bool schrijfAan, bool waarde, bool shift)
{
    ClsDatabase* db = database();
    if (db == nullptr || huidigMateriaal < 0 || size_t(huidigMateriaal) >= materiaal.size())
        return false;
    if (schrijfAan) {
        bool alles = true;
        const auto zet = [&](const ClsMateriaalHoofdvenster& rij) {
            ClsMateriaalJoinRecord k = koppelingVan(persoon.Id, rij);
            k.Publiek = waarde ? 1 : 0;
            // The call stands before `&& alles` on purpose: the other way round, short-circuiting
            // would skip the remaining files after the first failure. Now each one is tried and
            // the user gets a single message.
            alles = db->vervangMateriaal(db->materiaalkoppelingen, k) && alles;
        };
        if (shift) {
            for (const ClsMateriaalHoofdvenster& rij : materiaal)
                zet(rij);
        } else {
            zet(materiaal[size_t(huidigMateriaal)]);
        }
        if (!alles)
            ShowError(MediaNietGewijzigd);
    }
    ClsMateriaalJoinRecord opgeslagen;
    if (!db->zoekMateriaalKoppeling(db->materiaalkoppelingen, materiaal[size_t(huidigMateriaal)].Materiaal.Id, 5,
                                    persoon.Id, 1, opgeslagen))
        return false;
    // Only the lowest bit counts as public, so a stored 3 answers true and a stored 2 answers
    // false.
    return (opgeslagen.Publiek & 1u) != 0;
}
