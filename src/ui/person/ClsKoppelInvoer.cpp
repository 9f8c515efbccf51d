/*
 * Turns what the add-or-link dialog holds into plain values, without touching a widget. Titel,
 * Soorten, Levenloos and GekozenSoort are answers derived from the mode number, with rolwoord
 * deciding which modes count as a role. MaakPersoon checks the typed texts first, then looks up or
 * adds them in the text tables of the database and fills a copy of the basis record. It returns
 * that record and leaves storing it to the caller.
 */
#include "ui/person/ClsKoppelInvoer.h"

#include "database/ClsDatabase.h"
#include "platform/widgets/NsKleuren.h"

using namespace Qt::StringLiterals;

namespace ClsKoppelInvoer {

namespace {

// Cuts characters with a code up to that of the space from both ends, so tabs, line ends and other
// control characters go too, while a no-break space stays. " \tJan " becomes "Jan", and a text of
// blanks alone becomes empty.
QString bijgesneden(const QString& tekst)
{
    qsizetype begin = 0;
    qsizetype einde = tekst.size();
    while (begin < einde && tekst[begin].unicode() <= u' ')
        ++begin;
    while (einde > begin && tekst[einde - 1].unicode() <= u' ')
        --einde;
    return tekst.mid(begin, einde - begin);
}

bool in(int modus, std::initializer_list<int> waarden)
{
    return std::find(waarden.begin(), waarden.end(), modus) != waarden.end();
}

// The role word of the witness and official modes; empty for any other mode.
QString rolwoord(int modus)
{
    if ((modus >= 7 && modus <= 18) || in(modus, {33, 34, 43, 44, 49, 50}))
        return u"Getuige"_s;
    if (in(modus, {21, 22, 35, 36, 45, 46, 47, 48}))
        return u"Ambtenaar"_s;
    if (in(modus, {23, 24, 37, 38}))
        return u"Aangever"_s;
    if (in(modus, {25, 26}))
        return u"Doper"_s;
    if (in(modus, {27, 28}))
        return u"Peetouder"_s;
    if (in(modus, {29, 30}))
        return u"Besnijder"_s;
    if (in(modus, {31, 32}))
        return u"Sandak"_s;
    if (in(modus, {39, 40}))
        return u"Uitvaartleider"_s;
    if (in(modus, {41, 42, 51, 52}))
        return u"Voorganger"_s;
    if (in(modus, {53, 54}))
        return u"Notaris"_s;
    // Reached by modes 4 to 6, 19 and 20, by those above 54 and by those up to 3. Titel and
    // Levenloos take the empty word to mean that the mode has no role.
    return QString();
}

// A blank text gives id 0 before the table is asked, so an empty field never adds an entry.
uint32_t id(ClsBestandMetTekstrecords& tabel, const QString& tekst)
{
    const QString t = bijgesneden(tekst);
    return t.isEmpty() ? 0 : tabel.tekstId(t, true);
}

ClsDatum datum(const QString& tekst)
{
    ClsDatum d;
    d.UitTekst(tekst, true);
    return d;
}

} // namespace

// Adding a person has one fixed caption whatever toevoegen says. Otherwise the word and the verb
// are joined: ModusKind with toevoegen false gives "Kind koppelen", and mode 5 gives an empty
// text.
QString Titel(int modus, bool toevoegen)
{
    if (modus == ModusPersoonToevoegen)
        return u"Persoon toevoegen"_s;
    QString woord;
    switch (modus) {
    case ModusPartner: woord = u"Partner"_s; break;
    case ModusOuder: woord = u"Ouder"_s; break;
    case ModusKind: woord = u"Kind"_s; break;
    default: woord = rolwoord(modus); break;
    }
    if (woord.isEmpty())
        return QString();
    return woord + (toevoegen ? u" toevoegen"_s : u" koppelen"_s);
}

// The position in each list is the kind number that GekozenSoort hands back, so reordering or
// inserting a name changes the meaning of the stored kinds.
QStringList Soorten(int modus)
{
    switch (modus) {
    case ModusPartner:
        return {u"Huwelijk"_s, u"Geregistreerd partnerschap"_s, u"Samenleven"_s, u"Relatie"_s, u"Geen relatie"_s,
                u"Onbekende relatievorm"_s};
    case ModusOuder:
        return {u"Biologische ouder"_s, u"Adoptieouder"_s, u"Pleegouder"_s, u"Stiefouder"_s, u"Wettige ouder"_s};
    case ModusKind:
        return {u"Biologisch kind"_s, u"Adoptiekind"_s, u"Pleegkind"_s, u"Stiefkind"_s, u"Wettig kind"_s};
    default: return {};
    }
}

Levenloosvak Levenloos(int modus)
{
    if (modus == ModusPersoonToevoegen || modus == ModusKind)
        return Levenloosvak::Tonen;
    // Goes through rolwoord, so a mode that gets a role word there hides the box here as well.
    if (modus == ModusPartner || modus == ModusOuder || !rolwoord(modus).isEmpty())
        return Levenloosvak::Verbergen;
    return Levenloosvak::Laten;
}

// An index outside the list, such as -1 for no selection, falls back to kind 0. The upper bounds 5
// and 4 must keep step with the lengths of the lists in Soorten.
int32_t GekozenSoort(int modus, int lijstindex, int32_t soortVanAanroeper)
{
    if (modus == ModusPartner)
        return lijstindex >= 0 && lijstindex <= 5 ? lijstindex : 0;
    if (modus == ModusOuder || modus == ModusKind)
        return lijstindex >= 0 && lijstindex <= 4 ? lijstindex : 0;
    if ((modus >= 9 && modus <= 12) || (modus >= 15 && modus <= 18) || modus == 33 || modus == 34)
        return soortVanAanroeper;
    return 0;
}

uint8_t VolgendGeslacht(uint8_t geslacht)
{
    if (geslacht == ClsPersoonRecord::Man)
        return ClsPersoonRecord::Vrouw;
    if (geslacht == ClsPersoonRecord::Vrouw)
        return ClsPersoonRecord::GeslachtOnbekend;
    // A value other than man or woman enters the cycle here, at man.
    return ClsPersoonRecord::Man;
}

std::optional<ClsPersoonRecord> MaakPersoon(ClsDatabase& database, const KoppelTeksten& t,
                                            const ClsPersoonRecord& basis)
{
    const bool geenNaam =
        bijgesneden(t.achternaam).isEmpty() && bijgesneden(t.roepnaam).isEmpty() && bijgesneden(t.voornaam).isEmpty();
    const bool geenGeslacht = t.geslacht != ClsPersoonRecord::Man && t.geslacht != ClsPersoonRecord::Vrouw
        && t.geslacht != ClsPersoonRecord::GeslachtOnbekend;
    // Refused before the first table lookup and before an id is taken, so an incomplete form
    // leaves the database as it was.
    if (geenNaam || geenGeslacht)
        return std::nullopt;

    ClsPersoonRecord p = basis;
    if (p.Id == 0)
        p.Id = database.volgendPersoonId();
    p.CodeId = int32_t(id(database.codes, t.code));
    p.AchternaamId = int32_t(id(database.achternamen, t.achternaam));
    p.TussenvoegselId = int32_t(id(database.tussenvoegsels, t.tussenvoegsel));
    p.VoornaamId = int32_t(id(database.voornamen, t.voornaam));
    // Call names share the table of first names; there is no separate one.
    p.RoepnaamId = int32_t(id(database.voornamen, t.roepnaam));
    p.PlaatsIdGeboorte = int32_t(id(database.plaatsen, t.geborenPlaats));
    p.PlaatsIdDoop = int32_t(id(database.plaatsen, t.doopPlaats));
    p.PlaatsIdOverlijden = int32_t(id(database.plaatsen, t.overlijdenPlaats));
    p.PlaatsIdLijkbezorging = int32_t(id(database.plaatsen, t.begravenPlaats));
    p.DatumGeboorte = datum(t.geborenDatum);
    p.DatumDoop = datum(t.doopDatum);
    p.d_datumOverlijden = datum(t.overlijdenDatum);
    p.DatumLijkbezorging = datum(t.begravenDatum);
    p.zetVlag(ClsPersoonRecord::LevenloosGeboren, t.levenloos);
    // Needs the dates and place ids set above. One trace of death or burial is enough: with only a
    // burial place typed, PlaatsIdLijkbezorging is not 0 and the person counts as deceased, even
    // with the box unticked.
    const bool dood = t.levenloos || t.overleden || !p.d_datumOverlijden.isLeeg() || p.PlaatsIdOverlijden != 0
        || !p.DatumLijkbezorging.isLeeg() || p.PlaatsIdLijkbezorging != 0;
    p.zetVlag(ClsPersoonRecord::Overleden, dood);
    p.Lijkbezorgingvorm = 1;
    p.zetVlag(ClsPersoonRecord::UitsluitenVanPublicatie, false);
    p.Kleur = NsKleuren::Systeemkleur | 8;   // the system window-text colour, as the file keeps it
    p.Geslacht = t.geslacht;
    return p;
}

} // namespace ClsKoppelInvoer
