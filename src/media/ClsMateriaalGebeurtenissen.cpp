/*
 * Decides which events of a person a media file can be linked to, builds their texts, and works
 * out where a link goes once its event no longer holds data. One set of data tests feeds both the
 * offered list and the repair of links, so a change to a test shifts both together. Events of the
 * person carry the person's id and relation events the relation's id, and that pair of code and id
 * is what a stored link is matched on. The wording of a relation event depends on the relation
 * form, a number from 0 to 5.
 */
#include "media/ClsMateriaalGebeurtenissen.h"

#include "util/Vertaal.h"

using namespace Qt::StringLiterals;
using M = ClsMateriaalHoofdvenster;

// A source or a date is enough, either one alone; no place is looked at here, unlike the baptism
// and disposal tests.
bool HeeftGeboorteaangifte(const ClsPersoonRecord& p)
{
    return p.BronIdGeboorteaangifte != 0 || !p.DatumGeboorteaangifte.isLeeg();
}

// Place, date and source count equally: a baptism with only a place filled in already has data.
bool HeeftDoop(const ClsPersoonRecord& p)
{
    return p.PlaatsIdDoop != 0 || !p.DatumDoop.isLeeg() || p.BronIdDoop != 0;
}

// Looks at the data alone, not at whether the person is marked as deceased; the list adds that
// condition itself.
bool HeeftOverlijdensaangifte(const ClsPersoonRecord& p)
{
    return p.BronIdOverlijdenaangifte != 0 || !p.DatumOverlijdenaangifte.isLeeg();
}

bool HeeftLijkbezorging(const ClsPersoonRecord& p)
{
    return p.PlaatsIdLijkbezorging != 0 || !p.DatumLijkbezorging.isLeeg() || p.BronIdLijkbezorging != 0;
}

// The relation form plays no part here. Callers must check it themselves, because a form may not
// offer this event even when the fields are filled.
bool HeeftOndertrouw(const ClsRelatieRecord& r)
{
    return !r.DatumOndertrouwOfAangifteRegistratie.isLeeg() || r.PlaatsIdOndertrouwOfAangifteRegistratie != 0
        || r.BronIdOndertrouwOfAangifteRegistratie != 0;
}

// These fields serve two events: the church wedding for form 0 and the contract for form 2. The
// caller picks the wording by form.
bool HeeftKerkelijkHuwelijk(const ClsRelatieRecord& r)
{
    return !r.DatumKerkelijkHuwelijkOfSamenlevingscontract.isLeeg()
        || r.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract != 0
        || r.BronIdKerkelijkHuwelijkOfSamenlevingscontract != 0;
}

// Gives the untranslated Dutch label, so callers pass it through Vertaal. Kind 4 is a real choice,
// "Onbekend", while a number above 5 falls back to the general word.
QString ClsMateriaalGebeurtenissen::LijkbezorgingLabel(uint8_t vorm)
{
    switch (vorm) {
    case 0: return u"Crematie"_s;
    case 1: return u"Begrafenis"_s;
    case 2: return u"Terbeschikkingstelling aan wetenschap"_s;
    case 3: return u"Vermist"_s;
    case 4: return u"Onbekend"_s;
    case 5: return u"Resomatie"_s;
    default: return u"Lijkbezorging"_s;
    }
}

// Empty parts bring no extra space: kind "Beroep", period "1900" and no text give "Feit: Beroep
// 1900". The kind and period are used as passed in; the word "Feit" and the text go through
// Vertaal.
QString ClsMateriaalGebeurtenissen::FeitTekst(const QString& soortNaam, const QString& periode, const QString& tekst)
{
    QString uit = Vertaal(u"Feit"_s) + u": "_s + soortNaam;
    if (!periode.isEmpty())
        uit += u' ' + periode;
    if (!tekst.isEmpty())
        uit += u' ' + Vertaal(tekst);
    return uit;
}

// Person events come first, then the events of each relation in the order given, then the facts.
// Person and birth are present even without data, so a file can be linked to something for every
// person.
std::vector<ClsMateriaalGebeurtenissen::Item> ClsMateriaalGebeurtenissen::Lijst(const ClsPersoonRecord& p,
                                                                                const std::vector<Relatie>& relaties,
                                                                                const std::vector<Feit>& feiten)
{
    std::vector<Item> items;
    const auto voeg = [&items](bool toevoegen, const QString& tekst, int32_t code, uint32_t record) {
        if (toevoegen)
            items.push_back({Vertaal(tekst), code, record});
    };
    // Gates all three death events: data left in those fields of a person not marked as deceased
    // yields no item.
    const bool overleden = p.vlag(ClsPersoonRecord::Overleden);
    voeg(true, u"Persoon"_s, M::GebeurtenisPersoon, p.Id);
    voeg(true, u"Geboorte"_s, M::GebeurtenisGeboorte, p.Id);
    voeg(HeeftGeboorteaangifte(p), u"Geboorteaangifte"_s, M::GebeurtenisGeboorteaangifte, p.Id);
    voeg(HeeftDoop(p), u"Doop"_s, M::GebeurtenisDoop, p.Id);
    voeg(overleden, u"Overlijden"_s, M::GebeurtenisOverlijden, p.Id);
    voeg(overleden && HeeftOverlijdensaangifte(p), u"Overlijdensaangifte"_s, M::GebeurtenisOverlijdensaangifte, p.Id);
    voeg(overleden && HeeftLijkbezorging(p), LijkbezorgingLabel(p.Lijkbezorgingvorm), M::GebeurtenisLijkbezorging, p.Id);

    for (const Relatie& r : relaties) {
        // Relation items store this id instead of the person's; the repair compares the same id
        // with the link's GebeurtenisId.
        const uint32_t id = r.partner.Koppeling.RelatieId;
        // The whole phrase, preposition included, is one translation key, and the partner's name
        // is added untranslated. The media window text translates kind and preposition separately,
        // so new wording needs keys for both.
        const auto rel = [&](bool toevoegen, const QString& label, int32_t code) {
            if (toevoegen)
                items.push_back({Vertaal(label) + u' ' + r.partnerNaam, code, id});
        };
        const bool ondertrouw = HeeftOndertrouw(r.relatie);
        const bool kerk = HeeftKerkelijkHuwelijk(r.relatie);
        const bool einde = r.relatie.Beeindigd();
        // The form changes the label, not the code: a marriage and a registered partnership both
        // use GebeurtenisHuwelijk. Events a form does not know are left out here, and the repair
        // has to move links away from those same combinations.
        switch (r.partner.Relatievorm) {
        case 0:
            rel(ondertrouw, u"Ondertrouw met"_s, M::GebeurtenisOndertrouw);
            rel(true, u"Huwelijk met"_s, M::GebeurtenisHuwelijk);
            rel(kerk, u"Kerkelijk huwelijk met"_s, M::GebeurtenisKerkelijkHuwelijk);
            rel(einde, u"Scheiding van"_s, M::GebeurtenisScheiding);
            break;
        case 1:
            rel(ondertrouw, u"Melding voorgenomen partnerschapsregistratie met"_s, M::GebeurtenisOndertrouw);
            rel(true, u"Geregistreerd partnerschap met"_s, M::GebeurtenisHuwelijk);
            rel(einde, u"Beëindiging geregistreerd partnerschap met"_s, M::GebeurtenisScheiding);
            break;
        case 2:
            rel(kerk, u"Contract met"_s, M::GebeurtenisKerkelijkHuwelijk);
            rel(true, u"Samenleven met"_s, M::GebeurtenisHuwelijk);
            rel(einde, u"Beëindiging samenleven met"_s, M::GebeurtenisScheiding);
            break;
        case 3:
            rel(true, u"Relatie met"_s, M::GebeurtenisHuwelijk);
            rel(einde, u"Beëindiging relatie met"_s, M::GebeurtenisScheiding);
            break;
        // Without a relation there is nothing to end, so only the main item is offered.
        case 4:
            rel(true, u"Geen relatie met"_s, M::GebeurtenisHuwelijk);
            break;
        case 5:
            rel(true, u"Onbekende relatie met"_s, M::GebeurtenisHuwelijk);
            rel(einde, u"Beëindiging onbekende relatie met"_s, M::GebeurtenisScheiding);
            break;
        default:
            break;
        }
    }
    // Fact texts arrive already composed and translated, so they are added unchanged.
    for (const Feit& f : feiten)
        items.push_back({f.tekst, 164, f.id});
    return items;
}

std::optional<QString> ClsMateriaalGebeurtenissen::Gebeurtenistekst(int32_t code, uint8_t lijkbezorgingvorm,
                                                                   std::optional<uint32_t> vorm,
                                                                   const QString& partnerNaam,
                                                                   const std::optional<QString>& feit)
{
    switch (code) {
    case M::GebeurtenisPersoon: return Vertaal(u"Persoon"_s);
    case M::GebeurtenisGeboorte: return Vertaal(u"Geboorte"_s);
    case M::GebeurtenisGeboorteaangifte: return Vertaal(u"Geboorteaangifte"_s);
    case M::GebeurtenisDoop: return Vertaal(u"Doop"_s);
    case M::GebeurtenisOverlijden: return Vertaal(u"Overlijden"_s);
    case M::GebeurtenisOverlijdensaangifte: return Vertaal(u"Overlijdensaangifte"_s);
    case M::GebeurtenisLijkbezorging: return Vertaal(LijkbezorgingLabel(lijkbezorgingvorm));
    // A missing fact still gives a value, an empty text, which differs from the nothing returned
    // for an unknown code.
    case 164: return feit ? Vertaal(*feit) : QString();
    case M::GebeurtenisHuwelijk:
    case M::GebeurtenisOndertrouw:
    case M::GebeurtenisKerkelijkHuwelijk:
    // Only these four codes get past this switch; they need the relation form to find their words.
    case M::GebeurtenisScheiding: break;
    default: return std::nullopt;
    }
    if (!vorm)
        return std::nullopt;
    // The kind word of each relation code by form; a form without one leaves the word out.
    QString soort;
    const uint32_t v = *vorm;
    switch (code) {
    case M::GebeurtenisHuwelijk: {
        // Indexed by relation form, so the order must follow the form numbers used in the list:
        // form 2 gives "Samenleven". The bound check below keeps a higher form from reading past
        // the end.
        static constexpr const char16_t* woorden[] = {u"Huwelijk", u"Geregistreerd partnerschap", u"Samenleven",
                                                      u"Relatie", u"Geen relatie", u"Onbekende relatie"};
        if (v < 6)
            soort = QString::fromUtf16(woorden[v]);
        break;
    }
    case M::GebeurtenisOndertrouw:
        soort = v == 0 ? u"Ondertrouw"_s : v == 1 ? u"Melding voorgenomen partnerschapsregistratie"_s : QString();
        break;
    case M::GebeurtenisKerkelijkHuwelijk:
        soort = v == 0 ? u"Kerkelijk huwelijk"_s : v == 2 ? u"Contract"_s : QString();
        break;
    // Reached only for GebeurtenisScheiding, since the first switch let no other code through. The
    // null entry holds the place of form 4, which has no ending, so that form 5 keeps its own
    // index.
    default: {
        static constexpr const char16_t* woorden[] = {u"Scheiding", u"Beëindiging geregistreerd partnerschap",
                                                      u"Beëindiging samenleven", u"Beëindiging relatie", nullptr,
                                                      u"Beëindiging onbekende relatie"};
        if (v < 6 && woorden[v] != nullptr)
            soort = QString::fromUtf16(woorden[v]);
        break;
    }
    }
    const QString voorzetsel = code == M::GebeurtenisScheiding ? u"van"_s : u"met"_s;
    return (soort.isEmpty() ? QString() : Vertaal(soort)) + u' ' + Vertaal(voorzetsel) + u' ' + partnerNaam;
}

// Both code and id must match, since several relations share the same codes. The loop runs on
// after a match, so with matches at 3 and 5 the result is 5.
int ClsMateriaalGebeurtenissen::GekozenItem(const std::vector<Item>& items, int32_t code, uint32_t record)
{
    int gekozen = -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].code == code && items[i].record == record)
            gekozen = int(i);
    return gekozen;
}

// Nothing means the link stays as it is. Person, birth, main relation events, facts and unknown
// codes are never moved; the first two and the main relation event are themselves the targets
// others fall back to.
std::optional<ClsMateriaalGebeurtenissen::Verplaatsing>
ClsMateriaalGebeurtenissen::Herstel(const ClsMateriaalHoofdvenster& rij, const ClsPersoonRecord& p,
                                    const std::vector<Relatie>& relaties)
{
    const bool overleden = p.vlag(ClsPersoonRecord::Overleden);
    // Fallback for a lost death registration or disposal: the death event if the person is marked
    // as deceased, otherwise the person, because the list offers no death event then.
    const int32_t naDood = overleden ? M::GebeurtenisOverlijden : M::GebeurtenisPersoon;
    const auto naar = [&](int32_t code) { return Verplaatsing{code, p.Id}; };
    switch (rij.MateriaalGebeurtenis) {
    case M::GebeurtenisDoop:
        if (!HeeftDoop(p))
            return naar(M::GebeurtenisGeboorte);
        return std::nullopt;
    case M::GebeurtenisGeboorteaangifte:
        if (!HeeftGeboorteaangifte(p))
            return naar(M::GebeurtenisGeboorte);
        return std::nullopt;
    case M::GebeurtenisOverlijden:
        if (!overleden)
            return naar(M::GebeurtenisPersoon);
        return std::nullopt;
    case M::GebeurtenisOverlijdensaangifte:
        if (!HeeftOverlijdensaangifte(p))
            return naar(naDood);
        return std::nullopt;
    case M::GebeurtenisLijkbezorging:
        if (!HeeftLijkbezorging(p))
            return naar(naDood);
        return std::nullopt;
    case M::GebeurtenisOndertrouw:
    case M::GebeurtenisKerkelijkHuwelijk:
    case M::GebeurtenisScheiding:
        break;
    default:
        return std::nullopt;
    }
    // A link whose relation is not in the list passes through the loop without a match and stays
    // unchanged.
    for (const Relatie& r : relaties) {
        if (r.partner.Koppeling.RelatieId != rij.GebeurtenisId)
            continue;
        const uint32_t vorm = r.partner.Relatievorm;
        bool verplaatsen = false;
        // A link moves when the data is gone or when the form has no such event. With form 2 a
        // link to the Ondertrouw event of relation 7 moves even if its date is filled, as the list
        // offers that event only for forms 0 and 1.
        if (rij.MateriaalGebeurtenis == M::GebeurtenisOndertrouw)
            verplaatsen = !HeeftOndertrouw(r.relatie) || (vorm >= 2 && vorm <= 5);
        else if (rij.MateriaalGebeurtenis == M::GebeurtenisKerkelijkHuwelijk)
            verplaatsen = !HeeftKerkelijkHuwelijk(r.relatie) || vorm == 1 || (vorm >= 3 && vorm <= 5);
        else
            verplaatsen = !r.relatie.Beeindigd() || vorm == 4;
        // The relation id is kept and only the code changes, so the file stays with the same
        // partner under the main event, which the list offers for each form from 0 to 5.
        if (verplaatsen)
            return Verplaatsing{M::GebeurtenisHuwelijk, rij.GebeurtenisId};
    }
    return std::nullopt;
}
