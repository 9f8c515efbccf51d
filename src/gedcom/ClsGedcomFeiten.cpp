// Facts and attributes of an individual (OCCU, RELI, EDUC, TITL, PROP, RESI, _MENT, IMMI,
// EMIG, NATU, FACT, EVEN) into fact records of the person, and the registration of every
// conversion routine of facts, events, associations and family events.

#include "gedcom/ClsGedcom.h"

#include "gedcom/GedcomDatumbereik.h"
#include "util/NsNotitieregel.h"

#include "database/ClsDatabase.h"
#include "gedcom/GedcomTagMap.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

using namespace Qt::StringLiterals;
using namespace GedcomTag;

namespace {

// FACT and EVEN name the kind of fact by their TYPE word.
struct Typewoord {
    const char16_t* woord;
    int32_t soort;
};
constexpr Typewoord Feittypes[] = {
    {u"functie", ClsFeitRecord::Functie},       {u"onderscheiding", ClsFeitRecord::Onderscheiding},
    {u"titel", ClsFeitRecord::Titel},           {u"predikaat", ClsFeitRecord::Predikaat},
    {u"vermelding", ClsFeitRecord::Vermelding},
};

} // namespace

struct ClsGedcom::Feitopzet {
    int32_t tag;                  // the structure's tag code, for unsupported lines
    int32_t soort;
    int32_t sorteerTag;           // the sort-as line of the first value; 0 none
    uint32_t regels;              // Feitregel bits
    const char16_t* plaatslabel;  // untranslated label of the PLAC note line
    bool metMedia;                // stored with its media link, else directly
    const char16_t* categorie;    // a fixed category text instead of the line's value
};

bool ClsGedcom::IsWord(QStringView value, const char16_t* word)
{
    // The words are plain ASCII and nearly every value is a word or plainly none: the
    // locale comparison, which costs far more, only decides the rest.
    const QStringView woord(word);
    if (value.size() != woord.size())
        return false;
    if (value.compare(woord, Qt::CaseInsensitive) == 0)
        return true;
    return Nsstringtool::EqualsText(value.toString(), word, Nsstringtool::IgnoreCase);
}

bool ClsGedcom::ReadSubLine(uint32_t level)
{
    if (!Cursor.AppendContinuation())
        return false;
    if (Cursor.CurrentRecord().Level <= level) {
        Cursor.UnreadLine();
        return false;
    }
    return true;
}

bool ClsGedcom::HasSubLines() const
{
    const std::vector<ClsGedcomLine>& regels = Lines();
    const size_t volgende = size_t(Cursor.CurrentLine());
    return volgende < regels.size() && regels[volgende].Level > Cursor.CurrentRecord().Level;
}

template <class Doel>
bool ClsGedcom::PassToHandlerOf(Doel& target, const int32_t* event, QString& note, int32_t recordKind)
{
    const int32_t tag = Cursor.CurrentRecord().Tag;
    if (!Handlers.HasHandler(tag) && tag != ASSO && tag != U_ASSO)
        return false;
    // Structures nest as deep as a file's levels go, and each routine runs inside the one
    // it stands in: beyond any real depth a structure is reported and passed over, so that
    // no file can exhaust the stack.
    constexpr int32_t MaximaleDiepte = 64;
    if (m_handlerDepth >= MaximaleDiepte) {
        note = LogUnsupportedTag(note, recordKind);
        Cursor.SkipSubstructures();
        return true;
    }
    struct Diepte {
        int32_t& teller;
        explicit Diepte(int32_t& t) : teller(t) { ++teller; }
        ~Diepte() { --teller; }
    } diepte(m_handlerDepth);
    if (tag == ASSO || tag == U_ASSO) {
        ReadAssociation(target, event);
        return true;
    }
    return Cursor.CallHandler(Handlers, target, [&] { note = LogUnsupportedTag(note, recordKind); });
}

bool ClsGedcom::PassToHandler(ClsPersoonRecord& person, const int32_t* event, QString& note, int32_t recordKind)
{
    return PassToHandlerOf(person, event, note, recordKind);
}

bool ClsGedcom::PassToHandler(ClsRelatieRecord& relation, const int32_t* event, QString& note, int32_t recordKind)
{
    return PassToHandlerOf(relation, event, note, recordKind);
}

ClsBestandMetTekstrecords& ClsGedcom::FactTable(int32_t kind)
{
    ClsDatabase& db = Db();
    switch (kind) {
    case ClsFeitRecord::Adres: return db.straten;
    case ClsFeitRecord::Beroep: return db.beroepen;
    case ClsFeitRecord::Religie: return db.religies;
    case ClsFeitRecord::Functie: return db.functies;
    case ClsFeitRecord::Heerlijkheid: return db.heerlijkheden;
    case ClsFeitRecord::Onderscheiding: return db.onderscheidingen;
    case ClsFeitRecord::Opleiding: return db.opleidingen;
    case ClsFeitRecord::Predikaat: return db.predikaten;
    case ClsFeitRecord::Titel: return db.titels;
    case ClsFeitRecord::Vermelding: return db.vermeldingen;
    default: return db.categorieen;
    }
}

void ClsGedcom::SortAs(ClsBestandMetTekstrecords& table, uint32_t textId)
{
    const uint32_t sorteerId = table.tekstId(Cursor.CurrentRecord().Value(), true);
    if (textId != 0)
        table.ZetDoorverwijzing(textId, sorteerId, true);
}

bool ClsGedcom::ReadCommonFactLine(ClsPersoonRecord& person, Feitlezing& lezing, uint32_t lines,
                                   const QString& placeLabel)
{
    const ClsGedcomLine& regel = Cursor.CurrentRecord();
    ClsFeitRecord& feit = lezing.feit;
    switch (regel.Tag) {
    case DATE:
        if (!(lines & Datums))
            return false;
        // The first DATE line of the structure is the fact's date; a later one is a line of
        // its note.
        if (!FirstOrOtherValue(lezing.eersteDatum, lezing.notitie))
            return true;
    {
        // The text keeper may read the line after it.
        ClsDatum van = DateFrom(regel);
        ClsDatum tot = DateTo(regel);
        if (feit.DatumBegin.isLeeg() && feit.DatumEind.isLeeg()) {
            // A date phrase (7.0 PHRASE without value, 5.5.1 "(...)") gives its dates.
            const QString tekst = KeepDateText(lezing.notitie, false);
            if (!tekst.isEmpty())
                ParseGedcomDate(tekst, van, tot);
        }
        if (feit.DatumBegin.isLeeg())
            feit.DatumBegin = van;
        if (feit.DatumEind.isLeeg())
            feit.DatumEind = tot;
        return true;
    }
    case U_DATE:
        if (!(lines & Datums))
            return false;
        feit.DatumBegin = DateFrom(regel);
        feit.DatumEind = DateTo(regel);
        return true;
    case CAUS:
        if (!(lines & Aanleiding))
            return false;
        lezing.notitie = NsNotitieregel::VoegToe(lezing.notitie, NsNotitieregel::Aanleiding, {}, regel.Value());
        return true;
    case PLAC:
        if (!(lines & Plaatsregel))
            return false;
        // A category's event (a family's later marriage, an EVEN, an IMMI) has a place of
        // its own, which the fact window, the text list and a search by place know; the other
        // kinds keep it as a line of their note, and so does a second place. A property is a
        // category unless its TYPE says lordship: its place waits for the end.
        if ((feit.Soort == ClsFeitRecord::Categorie || feit.Soort == ClsFeitRecord::Heerlijkheid)
            && feit.PlaatsId == 0 && !regel.Value().trimmed().isEmpty()) {
            feit.PlaatsId = Db().plaatsen.tekstId(regel.Value(), true);
            lezing.plaatslabel = placeLabel;
            return true;
        }
        lezing.notitie = AppendNoteLine(lezing.notitie, regel.Value().toString(), Vertaal(placeLabel) + u": "_s);
        CountPlaceAsNoteLine(Cursor.LineNumber());
        return true;
    case U_PLACAS:
        if (!(lines & Plaatsregel) || feit.PlaatsId == 0)
            return false;
        SortAs(Db().plaatsen, feit.PlaatsId);
        return true;
    case NOTE:
    case SNOTE: {
        if (!(lines & Notities))
            return false;
        // A later date of the fact as an export gives it back below the fact.
        const bool eigen = regel.Pointer().isNull();
        // A citation of the fact's note is one of the fact.
        std::vector<Notitiebron> bronnen;
        const QString tekst = ReadNoteText(&bronnen);
        const char16_t* label = eigen ? NsNotitieregel::AndereWaardevorm(tekst) : nullptr;
        lezing.notitie = label ? NsNotitieregel::VoegToe(lezing.notitie, label, {},
                                                         NsNotitieregel::Lees(tekst, label).front().tekst)
                               : AppendNoteLine(lezing.notitie, NsNotitieregel::MarkeerEigen(tekst, m_labelvormen),
                                                QString());
        for (const Notitiebron& b : bronnen)
            feit.BronId = MergeCitation(feit.BronId, b, lezing.notitie);
        return true;
    }
    case SOUR:
        if (!(lines & Bronnen))
            return false;
        feit.BronId = ReadEventCitation(feit.BronId, lezing.notitie);
        // The fact's id is filled into the joins once the fact is stored.
        for (const uint32_t id : StoreCitationMedia(person, 164, 0))
            lezing.materialen.push_back(id);
        return true;
    case OBJE:
    case U_OBJE: {
        if (!(lines & Media))
            return false;
        for (const uint32_t id : ReadMultimediaLink(person, 164, 0, &lezing.notitie))
            lezing.materialen.push_back(id);
        return true;
    }
    default:
        return false;
    }
}

void ClsGedcom::KeepPlaceOfKind(Feitlezing& lezing)
{
    // A TYPE after the place made the fact a kind without a place of its own.
    ClsFeitRecord& feit = lezing.feit;
    if (feit.Soort == ClsFeitRecord::Categorie || feit.PlaatsId == 0 || lezing.plaatslabel.isEmpty())
        return;
    lezing.notitie = AppendNoteLine(lezing.notitie, Db().plaatsen.geefTekst(feit.PlaatsId),
                                    Vertaal(lezing.plaatslabel) + u": "_s);
    feit.PlaatsId = 0;
    CountPlaceAsNoteLine(Cursor.LineNumber());
}

void ClsGedcom::CountPlaceAsNoteLine(int32_t line)
{
    // The place is kept and goes out again as the fact's PLAC, but in no place list: the
    // summary says so, as information.
    CountLoss(Vertaal(u"Plaats (PLAC) van een feit zonder eigen plaats als notitieregel van het feit opgeslagen"_s),
              line, 0);
}

void ClsGedcom::StoreFact(ClsPersoonRecord& person, Feitlezing& lezing, bool withMedia)
{
    KeepPlaceOfKind(lezing);
    lezing.feit.NotitieId = Db().notities.tekstId(lezing.notitie, true);
    if (withMedia)
        AddFactToPerson(person.Id, lezing.materialen, lezing.feit);
    else
        Db().voegFeitToe(person.Id, 1, lezing.feit, false);
}

void ClsGedcom::ReadPlainFact(ClsPersoonRecord& person, const Feitopzet& opzet)
{
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    const QString waarde = Cursor.CurrentRecord().Value().toString();
    Feitlezing lezing;
    ClsFeitRecord& feit = lezing.feit;
    feit.Soort = opzet.soort;
    // A lordship is only known to be one from its TYPE line.
    const bool heerlijkheid = opzet.soort == ClsFeitRecord::Heerlijkheid;
    if (opzet.categorie)
        feit.WaardeId = Db().categorieen.tekstId(QString::fromUtf16(opzet.categorie), true);
    else if (opzet.soort == ClsFeitRecord::Beroep)
        feit.BeroepId = FactTable(opzet.soort).tekstId(waarde, true);
    else if (opzet.soort == ClsFeitRecord::Religie)
        feit.ReligieId = FactTable(opzet.soort).tekstId(waarde, true);
    else if (!heerlijkheid)
        feit.WaardeId = FactTable(opzet.soort).tekstId(waarde, true);

    const QString plaatslabel = QString::fromUtf16(opzet.plaatslabel);
    while (ReadSubLine(niveau)) {
        if (ReadCommonFactLine(person, lezing, opzet.regels, plaatslabel))
            continue;
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        if (opzet.sorteerTag != 0 && regel.Tag == opzet.sorteerTag) {
            const uint32_t id = opzet.soort == ClsFeitRecord::Beroep   ? feit.BeroepId
                              : opzet.soort == ClsFeitRecord::Religie ? feit.ReligieId
                                                                       : feit.WaardeId;
            SortAs(FactTable(opzet.soort), id);
            continue;
        }
        if (regel.Tag == TYPE) {
            if (heerlijkheid && IsWord(regel.Value(), u"heerlijkheid")) {
                feit.WaardeId = Db().heerlijkheden.tekstId(waarde, true);
                continue;
            }
            if (opzet.soort == ClsFeitRecord::Vermelding) {
                feit.WaardeId = Db().vermeldingen.tekstId(regel.Value(), true);
                continue;
            }
            // A title's or a property's own kind ("Nobility", "Land") has no field.
            if (opzet.soort == ClsFeitRecord::Titel || heerlijkheid) {
                KeepEventType(lezing.notitie);
                continue;
            }
        }
        lezing.notitie = LogUnsupportedTag(lezing.notitie, opzet.tag);
    }
    if (heerlijkheid && feit.WaardeId == 0) {
        // Property that is no lordship: a category of its own, the value beside it.
        feit.Soort = ClsFeitRecord::Categorie;
        feit.WaardeId = Db().categorieen.tekstId(u"Bezit"_s, true);
    }
    // A category of its own (property, immigration and the like) has no field for the value.
    if (feit.Soort == ClsFeitRecord::Categorie)
        KeepFactValue(lezing.notitie, waarde);
    StoreFact(person, lezing, opzet.metMedia);
}

void ClsGedcom::ReadOccupation(ClsPersoonRecord& person)
{
    ReadPlainFact(person, {OCCU, ClsFeitRecord::Beroep, U_OCCUAS, AlleRegels, u"Plaats", true, nullptr});
}

void ClsGedcom::ReadReligion(ClsPersoonRecord& person)
{
    ReadPlainFact(person, {RELI, ClsFeitRecord::Religie, U_RELIAS, AlleRegels, u"Plaats", true, nullptr});
}

void ClsGedcom::ReadEducation(ClsPersoonRecord& person)
{
    ReadPlainFact(person, {EDUC, ClsFeitRecord::Opleiding, U_EDUCAS, AlleRegels, u"Plaats", true, nullptr});
}

void ClsGedcom::ReadTitle(ClsPersoonRecord& person)
{
    ReadPlainFact(person, {TITL, ClsFeitRecord::Titel, U_TITLAS, AlleRegels, u"Plaats", true, nullptr});
}

void ClsGedcom::ReadProperty(ClsPersoonRecord& person)
{
    ReadPlainFact(person, {PROP, ClsFeitRecord::Heerlijkheid, U_PROPAS, AlleRegels, u"Plaats", true, nullptr});
}

void ClsGedcom::ReadMention(ClsPersoonRecord& person)
{
    ReadPlainFact(person, {U_MENT, ClsFeitRecord::Vermelding, U_EVENAS, AlleRegels & ~Media, u"Plaats", false,
                           nullptr});
}

void ClsGedcom::ReadImmigration(ClsPersoonRecord& person)
{
    ReadPlainFact(person, {IMMI, ClsFeitRecord::Categorie, 0, Datums | Plaatsregel | Notities | Bronnen,
                           u"Aankomstplaats", false, u"Immigratie"});
}

void ClsGedcom::ReadEmigration(ClsPersoonRecord& person)
{
    ReadPlainFact(person, {EMIG, ClsFeitRecord::Categorie, 0, Datums | Plaatsregel | Notities | Bronnen,
                           u"Vertrekplaats", false, u"Emigratie"});
}

void ClsGedcom::ReadNaturalisation(ClsPersoonRecord& person)
{
    ReadPlainFact(person, {NATU, ClsFeitRecord::Categorie, 0, Datums | Plaatsregel | Notities | Bronnen, u"Plaats",
                           false, u"Naturalisatie"});
}

void ClsGedcom::ReadResidence(ClsPersoonRecord& person)
{
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    Feitlezing lezing;
    ClsFeitRecord& feit = lezing.feit;
    feit.Soort = ClsFeitRecord::Adres;
    feit.WaardeId = Db().straten.tekstId(Cursor.CurrentRecord().Value(), true);
    const QString plaatslabel = u"Plaats"_s;
    while (ReadSubLine(niveau)) {
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        switch (regel.Tag) {
        case ADDR:
            ReadAddress(feit);
            // The note of the address lines belongs to the residence's own note, which
            // replaces the fact's note at the end.
            if (feit.NotitieId != 0) {
                lezing.notitie = AppendNoteLine(lezing.notitie, Db().notities.geefTekst(feit.NotitieId), QString());
                feit.NotitieId = 0;
            }
            continue;
        case CITY:
            feit.PlaatsId = Db().plaatsen.tekstId(regel.Value(), true);
            continue;
        case CTRY:
            feit.LandId = Db().landen.tekstId(regel.Value(), true);
            continue;
        case PLAC:
            // CITY names the place; PLAC only fills an empty one.
            if (feit.PlaatsId == 0)
                feit.PlaatsId = Db().plaatsen.tekstId(regel.Value(), true);
            continue;
        case POST:
            feit.zetPostcode(regel.Value().left(ClsFeitRecord::PostcodeGrootte - 1).toString());
            continue;
        case PHON:
            lezing.notitie =
                AppendNoteLine(lezing.notitie, Vertaal(u"telefoon"_s) + u": "_s + regel.Value().toString(), QString());
            continue;
        default:
            break;
        }
        if (!ReadCommonFactLine(person, lezing, Datums | Notities | Bronnen | Media, plaatslabel))
            lezing.notitie = LogUnsupportedTag(lezing.notitie, RESI);
    }
    StoreFact(person, lezing, true);
}

void ClsGedcom::ReadFactOrEvent(ClsPersoonRecord& person, int32_t tag, const QString& value, bool categoryOfValue)
{
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    Feitlezing lezing;
    ClsFeitRecord& feit = lezing.feit;
    feit.Soort = ClsFeitRecord::Categorie;
    if (categoryOfValue)
        feit.WaardeId = Db().categorieen.tekstId(value, true);
    const QString plaatslabel = u"Plaats"_s;
    bool typeGelezen = false;
    while (ReadSubLine(niveau)) {
        // A fact of a record without a person is read to its end and dropped.
        if (person.Id == 0)
            continue;
        if (ReadCommonFactLine(person, lezing, AlleRegels, plaatslabel))
            continue;
        if (Cursor.CurrentRecord().Tag == TYPE) {
            ReadFactType(feit, value);
            typeGelezen = true;
        } else if (!ReadFactSortAs(feit)) {
            lezing.notitie = LogUnsupportedTag(lezing.notitie, tag);
        }
    }
    if (person.Id == 0)
        return;
    // An EVEN without a TYPE names no kind: an event of the category of its own.
    if (!categoryOfValue && !typeGelezen)
        feit.WaardeId = Db().categorieen.tekstId(QString::fromUtf16(EventCategory), true);
    // Beside a category the value has no field: a FACT without a TYPE is its category, a
    // kind's value is in the kind's table.
    if (feit.Soort == ClsFeitRecord::Categorie && (typeGelezen || !categoryOfValue))
        KeepFactValue(lezing.notitie, value);
    StoreFact(person, lezing, true);
}

void ClsGedcom::KeepFactValue(QString& note, const QString& value)
{
    if (IsOwnValue(value))
        note = NsNotitieregel::VoegToe(note, NsNotitieregel::Waarde, {}, value);
}

void ClsGedcom::ReadFactType(ClsFeitRecord& fact, const QString& value)
{
    const QStringView woord = Cursor.CurrentRecord().Value();
    for (const Typewoord& type : Feittypes) {
        if (IsWord(woord, type.woord)) {
            fact.Soort = type.soort;
            fact.WaardeId = FactTable(type.soort).tekstId(value, true);
            return;
        }
    }
    // The kind goes back to a category as well, so that the value id always belongs to the
    // kind's table.
    fact.Soort = ClsFeitRecord::Categorie;
    fact.WaardeId = Db().categorieen.tekstId(woord, true);
}

bool ClsGedcom::ReadFactSortAs(const ClsFeitRecord& fact)
{
    switch (Cursor.CurrentRecord().Tag) {
    case U_EVENAS:
        if (fact.Soort == ClsFeitRecord::Functie || fact.Soort == ClsFeitRecord::Onderscheiding
            || fact.Soort == ClsFeitRecord::Predikaat || fact.Soort == ClsFeitRecord::Vermelding)
            SortAs(FactTable(fact.Soort), fact.WaardeId);
        return true;
    case U_TITLAS:
        // Only a title's value lies in the title texts.
        if (fact.Soort == ClsFeitRecord::Titel)
            SortAs(Db().titels, fact.WaardeId);
        return true;
    default:
        return false;
    }
}

void ClsGedcom::ReadFact(ClsPersoonRecord& person)
{
    ReadFactOrEvent(person, FACT, Cursor.CurrentRecord().Value().toString(), true);
}

void ClsGedcom::ReadEvent(ClsPersoonRecord& person)
{
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    const QString waarde = Cursor.CurrentRecord().Value().toString();
    const int32_t evenRegel = Cursor.RecordLine();
    const int32_t eersteSubregel = Cursor.CurrentLine();
    // A registration of birth or death is an EVEN with that TYPE: it fills the person's
    // registration fields instead of making a fact.
    int soort = 0;
    while (soort == 0 && ReadSubLine(niveau)) {
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        if (regel.Tag != TYPE)
            continue;
        if (IsWord(regel.Value(), u"birth registration"))
            soort = 1;
        else if (IsWord(regel.Value(), u"death registration"))
            soort = 2;
    }
    if (soort != 0) {
        // The registration reader reads from the first sub-line on, so that lines before
        // the TYPE line count as well.
        Cursor.SetCurrentLine(eersteSubregel);
        Cursor.AppendContinuation();
        Cursor.UnreadLine();
        if (soort == 1)
            ReadRegistration(person, AssociatieGeboorteaangifte, person.DatumGeboorteaangifte,
                             person.BronIdGeboorteaangifte, waarde);
        else
            ReadRegistration(person, AssociatieOverlijdensaangifte, person.DatumOverlijdenaangifte,
                             person.BronIdOverlijdenaangifte, waarde);
        return;
    }
    // Back to the EVEN line, loaded, as a plain fact without a category of its own.
    Cursor.SetCurrentLine(evenRegel);
    Cursor.AppendContinuation();
    ReadFactOrEvent(person, EVEN, waarde, false);
}

void ClsGedcom::RegisterFactHandlers()
{
    using Persoonroutine = void (ClsGedcom::*)(ClsPersoonRecord&);
    using Relatieroutine = void (ClsGedcom::*)(ClsRelatieRecord&);
    const auto persoon = [this](int32_t tag, Persoonroutine routine) {
        Handlers.Set<ClsPersoonRecord>(tag, GedcomHandler<ClsPersoonRecord>(
                                                [this, routine](ClsPersoonRecord& p) { (this->*routine)(p); }));
    };
    const auto relatie = [this](int32_t tag, Relatieroutine routine) {
        Handlers.Set<ClsRelatieRecord>(tag, GedcomHandler<ClsRelatieRecord>(
                                                [this, routine](ClsRelatieRecord& r) { (this->*routine)(r); }));
    };

    persoon(FACT, &ClsGedcom::ReadFact);
    persoon(EVEN, &ClsGedcom::ReadEvent);
    persoon(OCCU, &ClsGedcom::ReadOccupation);
    persoon(RELI, &ClsGedcom::ReadReligion);
    persoon(EDUC, &ClsGedcom::ReadEducation);
    persoon(TITL, &ClsGedcom::ReadTitle);   // also _TITL2 and _TITL3
    persoon(PROP, &ClsGedcom::ReadProperty);
    persoon(RESI, &ClsGedcom::ReadResidence);
    persoon(U_MENT, &ClsGedcom::ReadMention);
    persoon(IMMI, &ClsGedcom::ReadImmigration);
    persoon(EMIG, &ClsGedcom::ReadEmigration);
    persoon(NATU, &ClsGedcom::ReadNaturalisation);

    persoon(BIRT, &ClsGedcom::ReadBirth);
    persoon(BAPM, &ClsGedcom::ReadBaptism);
    persoon(CHR, &ClsGedcom::ReadBaptism);
    persoon(CHRA, &ClsGedcom::ReadBaptism);
    persoon(U_CIRC, &ClsGedcom::ReadBaptism);
    persoon(DEAT, &ClsGedcom::ReadDeath);
    Handlers.Set<ClsPersoonRecord>(BURI, GedcomHandler<ClsPersoonRecord>(
                                             [this](ClsPersoonRecord& p) { ReadDisposal(p, nullptr); }));
    persoon(CREM, &ClsGedcom::ReadCremation);
    persoon(U_KESTRUM_RESO, &ClsGedcom::ReadResomation);
    persoon(U_KESTRUM_TBS, &ClsGedcom::ReadBodyToScience);
    persoon(U_KESTRUM_VRM, &ClsGedcom::ReadMissing);
    persoon(U_KESTRUM_ONB, &ClsGedcom::ReadDisposalUnknown);
    persoon(U_PRIVACY, &ClsGedcom::ReadPrivacy);
    persoon(CREA, &ClsGedcom::ReadCreation);
    persoon(U_NEW, &ClsGedcom::ReadCreation);
    persoon(FAMC, &ClsGedcom::ReadChildFamilyLink);
    // An association directly in a family record names no event and no person it belongs
    // to: it is reported as not fitting its record.
    for (const int32_t tag : {int32_t(ASSO), int32_t(U_ASSO)})
        Handlers.Set<ClsPersoonRecord>(tag, GedcomHandler<ClsPersoonRecord>(
                                                [this](ClsPersoonRecord& p) { ReadAssociation(p, nullptr); }));

    relatie(MARR, &ClsGedcom::ReadMarriage);
    relatie(MARB, &ClsGedcom::ReadMarriageNotice);
    relatie(MARL, &ClsGedcom::ReadMarriageNotice);
    relatie(DIV, &ClsGedcom::ReadDivorce);
}
