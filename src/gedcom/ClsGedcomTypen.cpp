// The English words under TYPE, RELA, ROLE and PHRASE back into the program's values: the
// kind of a relation, witness and role links of associations, and the facts of a couple.

#include "gedcom/ClsGedcom.h"

#include "database/ClsDatabase.h"
#include "gedcom/GedcomTagMap.h"
#include "util/Vertaal.h"

using namespace Qt::StringLiterals;
using namespace GedcomTag;

namespace {

struct Relatietype {
    const char16_t* woord;
    int32_t uitslag;
    uint16_t vorm;
};
constexpr Relatietype Relatietypes[] = {
    {u"religious", 1, ClsRelatieRecord::Huwelijk},
    {u"licence", 1, ClsRelatieRecord::Huwelijk},
    {u"church marriage", 1, ClsRelatieRecord::Huwelijk},
    {u"registered", 2, ClsRelatieRecord::GeregistreerdPartnerschap},
    {u"partnership", 2, ClsRelatieRecord::GeregistreerdPartnerschap},
    {u"partners", 3, ClsRelatieRecord::Samenleven},
    {u"non-marrial", 3, ClsRelatieRecord::Samenleven},
    {u"non-marital", 4, ClsRelatieRecord::Relatie},
    {u"unknown", 4, ClsRelatieRecord::Relatie},
    {u"not given", 6, ClsRelatieRecord::OnbekendeRelatie},
    {u"none", 5, ClsRelatieRecord::GeenRelatie},
};

// What the event's record says about the roles it allows.
struct Rolcontext {
    int32_t gebeurtenis = 0;
    bool besneden = false;        // the baptism is a circumcision
    bool geregistreerd = false;   // the relation is a registered partnership
    bool kerkelijk = false;       // the relation has a church wedding
};

// The role a ROLE word (or, with phrase, a PHRASE word) gives at the event; 0 when the
// word has no role there.
int32_t rolVan(bool phrase, const QString& woord, const Rolcontext& c)
{
    const int32_t e = c.gebeurtenis;
    if (phrase) {
        if (woord == u"notifier")
            return e == ClsGedcom::AssociatieGeboorteaangifte      ? 24
                 : e == ClsGedcom::AssociatieOverlijdensaangifte ? 38
                                                                 : 0;
        if (woord == u"funeral leader")
            return e == ClsGedcom::AssociatieLijkbezorging ? 40 : 0;
        if (woord == u"notary")
            return e == ClsGedcom::AssociatieHuwelijk ? 53 : 0;
        return 0;
    }
    if (woord == u"clergy") {
        if (e == ClsGedcom::AssociatieLijkbezorging)
            return 42;
        if (e == ClsGedcom::AssociatieDoop)
            return c.besneden ? 30 : 26;
        return e == ClsGedcom::AssociatieKerkelijkHuwelijk ? 51 : 0;
    }
    if (woord == u"godp")
        return e == ClsGedcom::AssociatieDoop ? (c.besneden ? 32 : 28) : 0;
    if (woord == u"officiator") {
        if (e == ClsGedcom::AssociatieHuwelijk)
            return c.geregistreerd ? 47 : 45;
        return e == ClsGedcom::AssociatieGeboorteaangifte      ? 22
             : e == ClsGedcom::AssociatieOverlijdensaangifte ? 36
                                                             : 0;
    }
    if (woord == u"witn") {
        switch (e) {
        case ClsGedcom::AssociatieLijkbezorging: return 18;
        case ClsGedcom::AssociatieDoop: return c.besneden ? 34 : 17;
        case ClsGedcom::AssociatieHuwelijk: return c.geregistreerd ? 8 : c.kerkelijk ? 49 : 7;
        case ClsGedcom::AssociatieOndertrouw: return c.geregistreerd ? 0 : 43;
        case ClsGedcom::AssociatieKerkelijkHuwelijk: return c.geregistreerd ? 0 : 49;
        case ClsGedcom::AssociatieGeboorteaangifte: return 15;
        case ClsGedcom::AssociatieOverlijdensaangifte: return 16;
        default: return 0;
        }
    }
    return 0;
}

} // namespace

int32_t ClsGedcom::RelationTypeResult(QStringView word)
{
    for (const Relatietype& type : Relatietypes)
        if (ClsGedcom::IsWord(word, type.woord))
            return type.uitslag;
    return 0;
}

int32_t ClsGedcom::ConvertRelationType(ClsRelatieRecord& relation)
{
    const QStringView waarde = Cursor.CurrentRecord().Value();
    for (const Relatietype& type : Relatietypes) {
        if (ClsGedcom::IsWord(waarde, type.woord)) {
            relation.zetSoort(type.vorm);
            return type.uitslag;
        }
    }
    // "civil" and every other word: a marriage. A later TYPE line overrides an earlier one.
    relation.zetSoort(ClsRelatieRecord::Huwelijk);
    return 0;
}

void ClsGedcom::AddRoleLink(uint32_t first, uint32_t second, uint32_t relationId, int32_t role, int32_t certainty)
{
    if (first == 0 || second == 0 || role == 0)
        return;
    ClsKoppelingRecord koppeling;
    koppeling.Persoon1Id = first;
    koppeling.Persoon2Id = second;
    koppeling.RelatieId = relationId;
    koppeling.KoppelingRol = int16_t(role);
    koppeling.Zekerheid = certainty;
    // Into the bulk entry: a pair that the tree or the file has already is dropped there.
    Db().voegBulkKoppelingToe(koppeling);
}

void ClsGedcom::ConvertEventTypes(ClsPersoonRecord& person)
{
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    // What the pointer names: a person for an individual, a relation for a family.
    uint32_t object = 0;
    int32_t recordsoort = 0;
    const int32_t regelnummer = Cursor.LineNumber();
    const QString verwijzing = Cursor.CurrentRecord().Pointer().toString();
    if (const ClsGedcomXReference* doelrecord = Cursor.Reference()) {
        object = uint32_t(doelrecord->Value);
        recordsoort = doelrecord->Tag;
    }
    enum Doelsoort { Onbepaald, Individu, Familie };
    Doelsoort doel = Onbepaald;
    QString woord;
    int32_t zekerheid = 0;
    QString notitie;
    while (ReadSubLine(niveau)) {
        if (PassToHandler(person, nullptr, notitie, ASSO))
            continue;
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        switch (regel.Tag) {
        case RELA:
            if (regel.Value().isEmpty())
                break;
            woord = regel.Value().toString().toLower();
            if (doel == Onbepaald) {
                if (woord == u"birth registration" || woord == u"baptize" || woord == u"death registration"
                    || woord == u"burial")
                    doel = Individu;
                else if (woord == u"civil" || woord == u"religious" || woord == u"licence" || woord == u"registered")
                    doel = Familie;
            }
            break;
        case TYPE:
            if (ClsGedcom::IsWord(regel.Value(), u"INDI"))
                doel = Individu;
            else if (ClsGedcom::IsWord(regel.Value(), u"FAM"))
                doel = Familie;
            break;
        case U_QUAY:
            if (!regel.Value().isEmpty())
                if (const std::optional<int32_t> getal = ValueAsNumber())
                    zekerheid = *getal;
            break;
        default:
            break;
        }
    }
    // The link is made only when the pointer names the kind of record the words say: a
    // person id is never taken for a relation id or the reverse.
    if (person.Id == 0)
        return;
    int32_t rol = 0;
    if (object != 0 && doel == Familie && recordsoort == GedcomRecord::FAM) {
        rol = woord == u"registered" ? 8
            : woord == u"civil"      ? 7
            : woord == u"licence"    ? 43
            : woord == u"religious"  ? 49
                                     : 0;
        if (rol != 0) {
            const ClsRelatieRecord relatie = Db().leesRelatie(object, true);
            AddRoleLink(relatie.Persoon1Id, person.Id, object, rol, zekerheid);
        }
    } else if (object != 0 && doel == Individu && recordsoort == GedcomRecord::INDI) {
        rol = woord == u"birth registration" ? 9
            : woord == u"baptize"            ? 11
            : woord == u"death registration" ? 10
            : woord == u"burial"             ? 12
                                             : 0;
        AddRoleLink(object, person.Id, 0, rol, zekerheid);
    }
    if (rol != 0)
        return;
    // An association the tree has no link for ("friend", "godfather" outside an event):
    // counted, and with unsupported data kept in the note of the person.
    CountLoss(Vertaal(u"Associatie (ASSO) zonder koppeling in de stamboom"_s), regelnummer);
    if (UnknownToNote) {
        const QString wie = recordsoort == GedcomRecord::INDI ? Vertaal(u"persoon "_s) + QString::number(object)
                          : recordsoort == GedcomRecord::FAM  ? Vertaal(u"relatie "_s) + QString::number(object)
                                                              : verwijzing;
        const QString regel = Vertaal(u"Associatie met "_s) + wie + (woord.isEmpty() ? QString() : u": "_s + woord);
        person.NotitieIdPersoon = int32_t(Db().notities.tekstId(
            AppendNoteLine(Db().notities.geefTekst(uint32_t(person.NotitieIdPersoon)), regel, QString()), true));
    }
}

namespace {

// The witness or official an association under an event names: only an individual.
uint32_t persoonVan(const ClsGedcomXReference* verwijzing)
{
    if (!verwijzing || verwijzing->Tag != GedcomRecord::INDI)
        return 0;
    return uint32_t(verwijzing->Value);
}

} // namespace

// Reads the association's lines into a role and a certainty; the handler lines go to
// their routines with the record.
template <class Doel>
static int32_t leesRol(ClsGedcom& import, Doel& doel, const Rolcontext& context, int32_t& zekerheid)
{
    const uint32_t niveau = import.Cursor.CurrentRecord().Level;
    int32_t rol = 0;
    QString notitie;
    while (import.ReadSubLine(niveau)) {
        if (import.PassToHandler(doel, nullptr, notitie, ASSO))
            continue;
        const ClsGedcomLine& regel = import.Cursor.CurrentRecord();
        if (regel.Value().isEmpty())
            continue;
        if (regel.Tag == PHRASE || regel.Tag == ROLE) {
            // A later word replaces an earlier one; a word without a role here changes nothing.
            if (const int32_t nieuw = rolVan(regel.Tag == PHRASE, regel.Value().toString().toLower(), context))
                rol = nieuw;
        } else if (regel.Tag == U_QUAY) {
            if (const std::optional<int32_t> getal = import.ValueAsNumber())
                zekerheid = *getal;
        }
    }
    return rol;
}

void ClsGedcom::ConvertRoles(ClsPersoonRecord& person, int32_t event)
{
    const uint32_t getuige = persoonVan(Cursor.Reference());
    Rolcontext context;
    context.gebeurtenis = event;
    context.besneden = person.vlag(ClsPersoonRecord::Geboorteritueel);
    int32_t zekerheid = 0;
    const int32_t regelnummer = Cursor.LineNumber();
    const int32_t rol = leesRol(*this, person, context, zekerheid);
    if (getuige == 0 || rol == 0)
        CountLoss(Vertaal(u"Associatie (ASSO) bij een gebeurtenis zonder rol in de stamboom"_s), regelnummer);
    AddRoleLink(getuige, person.Id, 0, rol, zekerheid);
}

void ClsGedcom::ConvertRoles(ClsRelatieRecord& relation, int32_t event)
{
    const uint32_t getuige = persoonVan(Cursor.Reference());
    Rolcontext context;
    context.gebeurtenis = event;
    context.geregistreerd = relation.Relatievorm() == ClsRelatieRecord::GeregistreerdPartnerschap;
    context.kerkelijk = !relation.DatumKerkelijkHuwelijkOfSamenlevingscontract.isLeeg()
                     || relation.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract != 0
                     || relation.BronIdKerkelijkHuwelijkOfSamenlevingscontract != 0;
    int32_t zekerheid = 0;
    const int32_t regelnummer = Cursor.LineNumber();
    const int32_t rol = leesRol(*this, relation, context, zekerheid);
    if (getuige == 0 || rol == 0 || relation.Persoon1Id == 0)
        CountLoss(Vertaal(u"Associatie (ASSO) bij een gebeurtenis zonder rol in de stamboom"_s), regelnummer);
    AddRoleLink(relation.Persoon1Id, getuige, relation.RelatieId, rol, zekerheid);
}

void ClsGedcom::ReadFamilyEvent(uint32_t husband, uint32_t wife, const QString& category)
{
    // Without partners there is nobody to give the fact to; its lines are passed over.
    if (husband == 0 && wife == 0) {
        Cursor.SkipSubstructures();
        return;
    }
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    const QString waarde = Cursor.CurrentRecord().Value().toString();
    Feitlezing lezing;
    ClsFeitRecord& feit = lezing.feit;
    feit.Soort = ClsFeitRecord::Categorie;
    if (!category.isEmpty())
        feit.WaardeId = Db().categorieen.tekstId(category, true);
    ClsPersoonRecord geenPersoon;   // family facts take no media
    const QString plaatslabel = u"Plaats"_s;
    bool typeGelezen = false;
    while (ReadSubLine(niveau)) {
        // Lines with a routine of their own are judged by their tag here too.
        if (ReadCommonFactLine(geenPersoon, lezing, Datums | Aanleiding | Plaatsregel | Notities | Bronnen,
                               plaatslabel))
            continue;
        if (Cursor.CurrentRecord().Tag == TYPE && !category.isEmpty()) {
            lezing.notitie = AppendNoteLine(lezing.notitie, Cursor.CurrentRecord().Value().toString(),
                                            Vertaal(u"Soort: "_s));
        } else if (Cursor.CurrentRecord().Tag == TYPE) {
            ReadFactType(feit, waarde);
            typeGelezen = true;
        } else if (!ReadFactSortAs(feit)) {
            lezing.notitie = LogUnsupportedTag(lezing.notitie, category.isEmpty() ? EVEN : MARR);
        }
    }
    // An EVEN without a TYPE is an event of the category of its own; beside a category the
    // value is a line of the note.
    if (category.isEmpty() && !typeGelezen)
        feit.WaardeId = Db().categorieen.tekstId(QString::fromUtf16(EventCategory), true);
    if (feit.Soort == ClsFeitRecord::Categorie)
        KeepFactValue(lezing.notitie, waarde);
    KeepPlaceOfKind(lezing);
    feit.NotitieId = Db().notities.tekstId(lezing.notitie, true);
    // Each partner gets a fact of its own.
    for (const uint32_t partner : {husband, wife}) {
        if (partner == 0)
            continue;
        ClsFeitRecord kopie = feit;
        Db().voegFeitToe(partner, 1, kopie, false);
    }
}
