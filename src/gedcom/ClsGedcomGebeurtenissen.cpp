// The vital events of an individual (birth, baptism or circumcision, death, disposal), its
// publication choices, creation stamp and pedigree in a family, the associations, and the
// events of a relation in a family record (marriage, notice or licence, end, and the church
// relation record that PRO-GEN writes inside a family).

#include "gedcom/ClsGedcom.h"

#include "database/ClsDatabase.h"
#include "gedcom/GedcomDatumtekst.h"
#include "util/NsNotitieregel.h"
#include "gedcom/GedcomTagMap.h"
#include "store/ClsMateriaalHoofdvenster.h"
#include "store/NsBewaardeDatumtekst.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;
using namespace GedcomTag;

namespace {

bool isEenVan(QStringView waarde, std::initializer_list<const char16_t*> woorden)
{
    for (const char16_t* woord : woorden)
        if (ClsGedcom::IsWord(waarde, woord))
            return true;
    return false;
}

} // namespace

// Where a vital event of a person is kept, and what its sub-lines stand in.
struct ClsGedcom::Levensgebeurtenis {
    int32_t tag;          // the structure's tag code, for unsupported lines
    int32_t gebeurtenis;  // the event code nested associations stand in; 0 none
    int32_t media;        // what media under the event are joined to
    ClsDatum ClsPersoonRecord::*datum;
    int32_t ClsPersoonRecord::*plaats;
    int32_t ClsPersoonRecord::*bron;
    // The event's word in the note it shares (birth and baptism share one, as death and
    // disposal do), which also names that note.
    const char16_t* datumwoord;
    bool getuigen;        // WITN lines as note lines
    // A baptism's and a disposal's notes stand in the note of the birth and of the death as
    // labelled lines of their own event, so that they go out under it again.
    bool gedeeldeNotitie = false;
};

void ClsGedcom::ReadVitalEvent(ClsPersoonRecord& person, const Levensgebeurtenis& opzet, const Eigenregel& ownLine)
{
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    ClsDatabase& db = Db();
    int32_t ClsPersoonRecord::*const notitieveld =
        NsBewaardeDatumtekst::Notitieveld(NsNotitieregel::NotitieVan(opzet.datumwoord));
    QString notitie = db.notities.geefTekst(uint32_t(person.*notitieveld));
    if (!KeepEventValue(notitie, opzet.datumwoord) && opzet.tag != DEAT && IsWord(Cursor.CurrentRecord().Value(), u"Y")
        && !HasSubLines())
        // "1 BIRT Y" alone only says that the event took place: nothing else keeps that.
        notitie = NsNotitieregel::VoegToe(notitie, NsNotitieregel::Waarde, opzet.datumwoord, u"Y");
    const int32_t* gebeurtenis = opzet.gebeurtenis != 0 ? &opzet.gebeurtenis : nullptr;
    // The person holds one date and one place of the event: a later one is a line of its note.
    std::optional<QString> eersteDatum;
    std::optional<QString> eerstePlaats;
    while (ReadSubLine(niveau)) {
        if (PassToHandler(person, gebeurtenis, notitie, opzet.tag))
            continue;
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        switch (regel.Tag) {
        case DATE:
            if (FirstOrOtherValue(eersteDatum, notitie, opzet.datumwoord) && (person.*opzet.datum).isLeeg())
                person.*opzet.datum = SingleDate(notitie, opzet.datumwoord);
            break;
        case U_DATE:
            person.*opzet.datum = DateFrom(regel);
            break;
        case PLAC:
            if (FirstOrOtherValue(eerstePlaats, notitie, opzet.datumwoord))
                person.*opzet.plaats = int32_t(db.plaatsen.tekstId(regel.Value(), true));
            break;
        case SOUR:
            person.*opzet.bron = int32_t(ReadEventCitation(uint32_t(person.*opzet.bron), notitie, opzet.datumwoord));
            StoreCitationMedia(person, opzet.media, person.Id);
            break;
        case NOTE:
        case SNOTE: {
            // A citation of the event's note is one of the event.
            std::vector<Notitiebron> bronnen;
            notitie = AddEventNote(notitie, opzet.datumwoord, opzet.gedeeldeNotitie, &bronnen);
            for (const Notitiebron& b : bronnen)
                person.*opzet.bron = int32_t(MergeCitation(uint32_t(person.*opzet.bron), b, notitie, opzet.datumwoord));
            break;
        }
        case TYPE:
            if (opzet.tag == BIRT
                && isEenVan(regel.Value(), {u"stillborn", u"stillbirth", u"inanimate", u"doodgeboren", u"levenloos"}))
                person.zetVlag(ClsPersoonRecord::LevenloosGeboren, true);
            else
                KeepEventType(notitie, opzet.datumwoord);
            break;
        case U_PLACAS:
            SortAs(db.plaatsen, uint32_t(person.*opzet.plaats));
            break;
        case OBJE:
        case U_OBJE:
            ReadMultimediaLink(person, opzet.media, person.Id, &notitie, opzet.datumwoord);
            break;
        case WITN:
            if (opzet.getuigen) {
                notitie = AppendNoteLine(notitie, ReadNoteText(), u"Getuige: "_s);
                break;
            }
            [[fallthrough]];
        default:
            // Only a death has a field for its cause.
            if (regel.Tag == CAUS && opzet.tag != DEAT)
                notitie = NsNotitieregel::VoegToe(notitie, NsNotitieregel::Aanleiding, opzet.datumwoord, regel.Value());
            else if (ownLine)
                ownLine(regel, notitie);
            break;
        }
    }
    person.*notitieveld = int32_t(db.notities.tekstId(notitie, true));
}

void ClsGedcom::ReadBirth(ClsPersoonRecord& person)
{
    const Levensgebeurtenis geboorte{.tag = BIRT,
                                     .gebeurtenis = 0,
                                     .media = ClsMateriaalHoofdvenster::GebeurtenisGeboorte,
                                     .datum = &ClsPersoonRecord::DatumGeboorte,
                                     .plaats = &ClsPersoonRecord::PlaatsIdGeboorte,
                                     .bron = &ClsPersoonRecord::BronIdgeboorte,
                                     .datumwoord = NsNotitieregel::Geboorte,
                                     .getuigen = false};
    ReadVitalEvent(person, geboorte, [&](const ClsGedcomLine& regel, QString&) {
        switch (regel.Tag) {
        case U_KESTRUM_TIME:
            person.TijdstipGeboorte.LeesTekst(regel.Value().toString());
            break;
        case U_WEIGHT:
            if (!regel.Value().isEmpty())
                if (const std::optional<int32_t> getal = ValueAsNumber())
                    person.GewichtBijGeboorte = *getal;
            break;
        case U_LENGTH:
            if (!regel.Value().isEmpty())
                if (const std::optional<int32_t> getal = ValueAsNumber())
                    person.LengteBijGeboorte = *getal;
            break;
        default:
            break;
        }
    });
}

void ClsGedcom::ReadBaptism(ClsPersoonRecord& person)
{
    person.zetVlag(ClsPersoonRecord::Geboorteritueel, Cursor.CurrentRecord().Tag == U_CIRC);
    ReadVitalEvent(person,
                   {.tag = BAPM,
                    .gebeurtenis = AssociatieDoop,
                    .media = ClsMateriaalHoofdvenster::GebeurtenisDoop,
                    .datum = &ClsPersoonRecord::DatumDoop,
                    .plaats = &ClsPersoonRecord::PlaatsIdDoop,
                    .bron = &ClsPersoonRecord::BronIdDoop,
                    .datumwoord = NsNotitieregel::Doop,
                    .getuigen = true,
                    .gedeeldeNotitie = true},
                   nullptr);
}

void ClsGedcom::ReadDeath(ClsPersoonRecord& person)
{
    ClsDatabase& db = Db();
    person.zetVlag(ClsPersoonRecord::Overleden, true);
    const Levensgebeurtenis overlijden{.tag = DEAT,
                                       .gebeurtenis = 0,
                                       .media = ClsMateriaalHoofdvenster::GebeurtenisOverlijden,
                                       .datum = &ClsPersoonRecord::d_datumOverlijden,
                                       .plaats = &ClsPersoonRecord::PlaatsIdOverlijden,
                                       .bron = &ClsPersoonRecord::BronIdOverlijden,
                                       .datumwoord = NsNotitieregel::Overlijden,
                                       .getuigen = false};
    ReadVitalEvent(person, overlijden, [&](const ClsGedcomLine& regel, QString& notitie) {
        switch (regel.Tag) {
        case CAUS:
            // The field holds the first cause; a later one is a line of the death's note.
            if (person.OorzaakIdOverlijden != 0 && !regel.Value().isEmpty())
                KeepLaterCause(notitie, NsNotitieregel::Overlijden, regel.Value());
            else
                person.OorzaakIdOverlijden = int32_t(db.oorzakenOverlijden.tekstId(regel.Value(), true));
            break;
        case U_KESTRUM_TIME:
            person.TijdstipOverlijden.LeesTekst(regel.Value().toString());
            break;
        case U_CAUSAS:
            SortAs(db.oorzakenOverlijden, uint32_t(person.OorzaakIdOverlijden));
            break;
        default:
            break;
        }
    });
}

void ClsGedcom::ReadDisposal(ClsPersoonRecord& person, const int32_t* kind)
{
    person.Lijkbezorgingvorm = uint8_t(kind ? *kind : 1);
    person.zetVlag(ClsPersoonRecord::Overleden, true);
    ReadVitalEvent(person,
                   {.tag = BURI,
                    .gebeurtenis = AssociatieLijkbezorging,
                    .media = ClsMateriaalHoofdvenster::GebeurtenisLijkbezorging,
                    .datum = &ClsPersoonRecord::DatumLijkbezorging,
                    .plaats = &ClsPersoonRecord::PlaatsIdLijkbezorging,
                    .bron = &ClsPersoonRecord::BronIdLijkbezorging,
                    .datumwoord = NsNotitieregel::Lijkbezorging,
                    .getuigen = true,
                    .gedeeldeNotitie = true},
                   nullptr);
}

void ClsGedcom::ReadCremation(ClsPersoonRecord& person)
{
    const int32_t vorm = 0;
    ReadDisposal(person, &vorm);
}

void ClsGedcom::ReadBodyToScience(ClsPersoonRecord& person)
{
    const int32_t vorm = 2;
    ReadDisposal(person, &vorm);
}

void ClsGedcom::ReadMissing(ClsPersoonRecord& person)
{
    const int32_t vorm = 3;
    ReadDisposal(person, &vorm);
}

void ClsGedcom::ReadDisposalUnknown(ClsPersoonRecord& person)
{
    const int32_t vorm = 4;
    ReadDisposal(person, &vorm);
}

void ClsGedcom::ReadResomation(ClsPersoonRecord& person)
{
    const int32_t vorm = 5;
    ReadDisposal(person, &vorm);
}

void ClsGedcom::ReadPrivacy(ClsPersoonRecord& person)
{
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    QString notitie;
    while (ReadSubLine(niveau)) {
        switch (Cursor.CurrentRecord().Tag) {
        case NOTE:
        case SNOTE:
            notitie = AppendLine(notitie, ReadNoteText());
            break;
        case U_PUBLISH:
            person.zetVlag(ClsPersoonRecord::ToestemmingVoorPublicatie, true);
            break;
        case U_PRIVATE:
        case U_OBJECTION:
            person.zetVlag(ClsPersoonRecord::UitsluitenVanPublicatie, true);
            break;
        default:
            break;
        }
    }
    person.ToestemmingsnotitieId = int32_t(Db().notities.tekstId(notitie, true));
}

void ClsGedcom::ReadCreation(ClsPersoonRecord& person)
{
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    while (ReadSubLine(niveau)) {
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        switch (regel.Tag) {
        case DATE:
            if (person.DatumRecordGemaakt.isLeeg())
                person.DatumRecordGemaakt.UitTekst(regel.Value().toString(), true);
            break;
        case U_DATE:
            person.DatumRecordGemaakt.UitTekst(regel.Value().toString(), true);
            break;
        case TIME:
            person.TijdstipRecordGemaakt.LeesTekst(regel.Value().toString());
            break;
        case TYPE:
        case U_TYPE:
            if (!regel.Value().isEmpty()) {
                // The field holds one byte: a larger number is no maker the program knows.
                const std::optional<int32_t> getal = ValueAsNumber();
                if (getal && *getal >= 0 && *getal <= std::numeric_limits<uint8_t>::max())
                    person.RecordGemaaktDoor = uint8_t(*getal);
            }
            break;
        default:
            break;
        }
    }
}

std::vector<size_t> ClsGedcom::ChildLinkPlaces(uint32_t child, uint32_t relationId, const Familielinks& family)
{
    const std::vector<ClsKoppelingRecord>& links = NewLinks();
    const size_t eind = std::min(family.eind, links.size());
    std::vector<size_t> plaatsen;
    constexpr size_t KleinGezin = 64;
    if (eind < family.begin + KleinGezin) {
        for (size_t i = family.begin; i < eind; ++i)
            if (links[i].Persoon1Id == child)
                plaatsen.push_back(i);
        return plaatsen;
    }
    auto [index, nieuw] = m_childLinkPlaces.try_emplace(relationId);
    if (nieuw) {
        // A link's first person never changes, so the places stay right while links change.
        for (size_t i = family.begin; i < eind; ++i)
            index->second.emplace(links[i].Persoon1Id, i);
    }
    const auto [van, tot] = index->second.equal_range(child);
    for (auto it = van; it != tot; ++it)
        plaatsen.push_back(it->second);
    std::sort(plaatsen.begin(), plaatsen.end());
    return plaatsen;
}

void ClsGedcom::RelinkChild(uint32_t child, uint32_t relationId, int32_t kind, uint32_t parents)
{
    // The family's links are still waiting in the bulk entry: they change where they are,
    // each pair (a link and its reversal beside it) under a relation id of its own.
    const auto familie = m_familyLinks.constFind(relationId);
    if (familie == m_familyLinks.cend())
        return;
    std::vector<ClsKoppelingRecord>& links = NewLinks();
    const Familielinks& f = *familie;
    for (const size_t i : ChildLinkPlaces(child, relationId, f)) {
        ClsKoppelingRecord& link = links[i];
        if (link.Persoon1Id != child || link.RelatieId != relationId)
            continue;
        if ((link.Persoon2Id == f.man && !(parents & Vader)) || (link.Persoon2Id == f.vrouw && !(parents & Moeder)))
            continue;
        ClsKoppelingRecord& omgekeerd = links[i ^ 1];
        // A family of one partner has no other parent to keep apart from: the child stays in
        // it, so that the family and what it holds stay reachable.
        const bool eenOuder = f.man == 0 || f.vrouw == 0;
        const uint32_t nieuw = eenOuder ? relationId : uint32_t(NewRelationId());
        if (omgekeerd.Persoon1Id == link.Persoon2Id && omgekeerd.Persoon2Id == child
            && omgekeerd.RelatieId == relationId) {
            omgekeerd.RelatieId = nieuw;
            omgekeerd.Koppelingsoort = kind;
        }
        link.RelatieId = nieuw;
        link.Koppelingsoort = kind;
    }
}

void ClsGedcom::ReadAdoption(ClsPersoonRecord& person, QString& note)
{
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    while (ReadSubLine(niveau)) {
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        const ClsGedcomXReference* familie = regel.Tag == FAMC ? Cursor.Reference() : nullptr;
        if (!familie || familie->Tag != GedcomRecord::FAM) {
            // The event itself (its date, place, notes) has no place in the person.
            note = LogUnsupportedTag(note, ADOP);
            Cursor.SkipSubstructures();
            continue;
        }
        const uint32_t relatieId = uint32_t(familie->Value);
        uint32_t ouders = BeideOuders;
        const uint32_t famcNiveau = regel.Level;
        while (ReadSubLine(famcNiveau)) {
            const ClsGedcomLine& adop = Cursor.CurrentRecord();
            if (adop.Tag != ADOP)
                continue;
            if (IsWord(adop.Value(), u"HUSB"))
                ouders = Vader;
            else if (IsWord(adop.Value(), u"WIFE"))
                ouders = Moeder;
        }
        if (person.Id != 0 && relatieId != 0)
            RelinkChild(person.Id, relatieId, 1, ouders);
    }
}

void ClsGedcom::SkipSecondEvent(QString& note)
{
    note = LogUnsupportedTag(note, GedcomTag::INDI);
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    while (ReadSubLine(niveau)) {
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        if (UnknownToNote)
            note += QString::number(regel.Level) + u' ' + regel.Token().toString() + u' ' + regel.Value().toString()
                  + u"\r\n"_s;
    }
}

void ClsGedcom::ReadChildFamilyLink(ClsPersoonRecord& person)
{
    const ClsGedcomXReference* familie = Cursor.Reference();
    // Only a family record gives a relation id; a pointer to another kind of record is
    // no family.
    if (!familie || familie->Tag != GedcomRecord::FAM) {
        Cursor.SkipSubstructures();
        return;
    }
    const uint32_t relatieId = uint32_t(familie->Value);
    m_childFamilies.push_back(relatieId);
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    QString notitie;
    while (ReadSubLine(niveau)) {
        if (PassToHandler(person, nullptr, notitie, FAMC))
            continue;
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        int32_t soort = 0;
        if (regel.Tag == PEDI || regel.Tag == U_PEDI) {
            if (ClsGedcom::IsWord(regel.Value(), u"birth"))
                soort = 0;
            else if (isEenVan(regel.Value(), {u"adopted", u"adoptie"}))
                soort = 1;
            else if (isEenVan(regel.Value(), {u"foster", u"pleeg"}))
                soort = 2;
            else if (isEenVan(regel.Value(), {u"stief", u"steph"}))
                soort = 3;
            else if (isEenVan(regel.Value(), {u"sealing", u"legal", u"wettig"}))
                soort = 4;
        } else if (regel.Tag == PHRASE && ClsGedcom::IsWord(regel.Value(), u"steph")) {
            soort = 3;
        }
        if (soort != 0 && person.Id != 0 && relatieId != 0)
            RelinkChild(person.Id, relatieId, soort);
    }
    if (!notitie.isEmpty())
        person.NotitieIdPersoon = int32_t(
            Db().notities.tekstId(AppendNoteLine(Db().notities.geefTekst(uint32_t(person.NotitieIdPersoon)), notitie,
                                                 QString()),
                                  true));
}

void ClsGedcom::ReadAssociation(ClsPersoonRecord& person, const int32_t* event)
{
    if (Cursor.CurrentRecord().Pointer().isNull()) {
        CountLoss(Vertaal(u"Associatie (ASSO) zonder verwijzing naar een persoon"_s), Cursor.LineNumber());
        Cursor.SkipSubstructures();
        return;
    }
    if (event)
        ConvertRoles(person, *event);
    else
        ConvertEventTypes(person);
}

void ClsGedcom::ReadAssociation(ClsRelatieRecord& relation, const int32_t* event)
{
    // An association of a relation names its part only through the event it stands in.
    if (Cursor.CurrentRecord().Pointer().isNull() || !event) {
        CountLoss(Vertaal(u"Associatie (ASSO) van een familie buiten een gebeurtenis"_s), Cursor.LineNumber());
        Cursor.SkipSubstructures();
        return;
    }
    ConvertRoles(relation, *event);
}

void ClsGedcom::ReadMarriage(ClsRelatieRecord& relation)
{
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    ClsDatabase& db = Db();
    // Its TYPE says which of the relation's two marriages this is, the civil or the church
    // one; a marriage whose place the family's earlier MARR took is kept as a fact of the
    // partners, never over the first.
    const int32_t marrRegel = Cursor.RecordLine();
    bool kerkelijkType = false;
    while (ReadSubLine(niveau)) {
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        if (regel.Tag == TYPE && regel.Level == niveau + 1)
            kerkelijkType = RelationTypeResult(regel.Value()) == 1;
    }
    Cursor.SetCurrentLine(marrRegel);
    Cursor.AppendContinuation();
    const bool bezet = kerkelijkType ? !relation.DatumKerkelijkHuwelijkOfSamenlevingscontract.isLeeg()
                                           || relation.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract != 0
                                           || relation.BronIdKerkelijkHuwelijkOfSamenlevingscontract != 0
                                     : !relation.DatumAanvangRelatie.isLeeg() || relation.PlaatsIdAanvangRelatie != 0
                                           || relation.BronIdAanvangRelatie != 0;
    if (bezet) {
        CountLoss(Vertaal(u"Volgend huwelijk (MARR) van een familie als feit bij de partners opgeslagen"_s),
                  Cursor.LineNumber(), 0);
        ReadFamilyEvent(relation.Persoon1Id, relation.Persoon2Id,
                        kerkelijkType ? Vertaal(u"Kerkelijk huwelijk"_s) : Vertaal(u"Huwelijk"_s));
        return;
    }
    ClsDatum datum;
    uint32_t plaats = 0;
    uint32_t bron = 0;
    uint32_t plaatsSortering = 0;
    int32_t typeUitslag = 0;
    int32_t gebeurtenis = AssociatieHuwelijk;
    QString notitie;
    const QStringView woord = kerkelijkType ? NsNotitieregel::KerkelijkHuwelijk : NsNotitieregel::Huwelijk;
    KeepEventValue(notitie, woord);
    // A MARR that gives its date and place twice describes two marriages: the second is a fact
    // of the partners, as a later MARR is.
    const int32_t tweede = SecondEventLine();
    std::optional<QString> eersteDatum;
    std::optional<QString> eerstePlaats;
    while ((tweede < 0 || Cursor.CurrentLine() < tweede) && ReadSubLine(niveau)) {
        if (PassToHandler(relation, &gebeurtenis, notitie, MARR))
            continue;
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        switch (regel.Tag) {
        case DATE:
            if (FirstOrOtherValue(eersteDatum, notitie, woord) && datum.isLeeg())
                datum = SingleDate(notitie, woord);
            break;
        case U_DATE:
            datum = DateFrom(regel);
            break;
        case PLAC:
            if (FirstOrOtherValue(eerstePlaats, notitie, woord))
                plaats = db.plaatsen.tekstId(regel.Value(), true);
            break;
        case SOUR:
            bron = ReadEventCitation(bron, notitie, woord);
            StoreCitationMedia(relation, typeUitslag == 1 ? ClsMateriaalHoofdvenster::GebeurtenisKerkelijkHuwelijk
                                                          : ClsMateriaalHoofdvenster::GebeurtenisHuwelijk);
            break;
        case NOTE:
        case SNOTE:
            // The civil marriage's note is the relation's own; a church marriage's is a line
            // of its own event in it. A citation of the note is one of the event.
        {
            std::vector<Notitiebron> bronnen;
            notitie = AddEventNote(notitie, woord, kerkelijkType, &bronnen);
            for (const Notitiebron& b : bronnen)
                bron = MergeCitation(bron, b, notitie, woord);
            break;
        }
        case TYPE:
            typeUitslag = ConvertRelationType(relation);
            // From here on the associations stand in a church wedding.
            if (typeUitslag == 1)
                gebeurtenis = AssociatieKerkelijkHuwelijk;
            // A marriage's own word for its kind ("Religious ceremony") is kept beside the
            // kind it gives; the words of the kinds themselves are the kind.
            else if (typeUitslag == 0 && !IsWord(regel.Value().trimmed(), u"civil"))
                KeepEventType(notitie, woord);
            break;
        case WITN:
            notitie = AppendNoteLine(notitie, regel.Value().toString(), u"Getuige: "_s);
            break;
        case CAUS:
            notitie = NsNotitieregel::VoegToe(notitie, NsNotitieregel::Aanleiding, woord, regel.Value());
            break;
        case U_PLACAS:
            plaatsSortering = db.plaatsen.tekstId(regel.Value(), true);
            break;
        case OBJE:
        case U_OBJE:
            ReadRelationMultimedia(relation,
                                   typeUitslag == 1 ? ClsMateriaalHoofdvenster::GebeurtenisKerkelijkHuwelijk
                                                    : ClsMateriaalHoofdvenster::GebeurtenisHuwelijk,
                                   &notitie, woord);
            break;
        default:
            break;
        }
    }
    if (typeUitslag == 1) {
        relation.DatumKerkelijkHuwelijkOfSamenlevingscontract = datum;
        relation.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract = plaats;
        relation.BronIdKerkelijkHuwelijkOfSamenlevingscontract = bron;
    } else {
        relation.DatumAanvangRelatie = datum;
        relation.PlaatsIdAanvangRelatie = plaats;
        relation.BronIdAanvangRelatie = bron;
    }
    if (plaatsSortering != 0 && plaats != 0)
        db.plaatsen.ZetDoorverwijzing(plaats, plaatsSortering, true);
    relation.NotitieIdRelatie = db.notities.tekstId(notitie, true);
    if (tweede >= 0) {
        CountLoss(Vertaal(u"Tweede huwelijk in één MARR van een familie als feit bij de partners opgeslagen"_s),
                  tweede + 1, 0);
        // The MARR line loaded again, its lines read on from the second marriage.
        Cursor.SetCurrentLine(marrRegel);
        Cursor.AppendContinuation();
        Cursor.SetCurrentLine(tweede);
        ReadFamilyEvent(relation.Persoon1Id, relation.Persoon2Id,
                        kerkelijkType ? Vertaal(u"Kerkelijk huwelijk"_s) : Vertaal(u"Huwelijk"_s));
    }
}

// Where an event of a relation other than its marriage is kept.
struct ClsGedcom::Relatiegebeurtenis {
    int32_t tag;          // the structure's tag code, for unsupported lines
    int32_t gebeurtenis;  // the event code nested associations stand in; 0 none
    // What media under the event are joined to; 0 for a structure that takes neither media
    // nor the sort text of its place.
    int32_t media;
    ClsDatum ClsRelatieRecord::*datum;
    uint32_t ClsRelatieRecord::*plaats;
    uint32_t ClsRelatieRecord::*bron;
    const char16_t* datumwoord;   // the event a kept date text names
};

QString ClsGedcom::ReadRelationEvent(ClsRelatieRecord& relation, const Relatiegebeurtenis& opzet,
                                     const Eigenregel& ownLine)
{
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    ClsDatabase& db = Db();
    const int32_t* gebeurtenis = opzet.gebeurtenis != 0 ? &opzet.gebeurtenis : nullptr;
    QString notitie;
    KeepEventValue(notitie, opzet.datumwoord);
    std::optional<QString> eersteDatum;
    std::optional<QString> eerstePlaats;
    while (ReadSubLine(niveau)) {
        if (PassToHandler(relation, gebeurtenis, notitie, opzet.tag))
            continue;
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        switch (regel.Tag) {
        case DATE:
            if (FirstOrOtherValue(eersteDatum, notitie, opzet.datumwoord) && (relation.*opzet.datum).isLeeg())
                relation.*opzet.datum = SingleDate(notitie, opzet.datumwoord);
            break;
        case U_DATE:
            relation.*opzet.datum = DateFrom(regel);
            break;
        case PLAC:
            if (FirstOrOtherValue(eerstePlaats, notitie, opzet.datumwoord))
                relation.*opzet.plaats = db.plaatsen.tekstId(regel.Value(), true);
            break;
        case SOUR:
            relation.*opzet.bron = ReadEventCitation(relation.*opzet.bron, notitie, opzet.datumwoord);
            // An event that takes no media of its own gives them to the family.
            StoreCitationMedia(relation, opzet.media != 0 ? opzet.media : ClsMateriaalHoofdvenster::GebeurtenisHuwelijk);
            break;
        case NOTE:
        case SNOTE:
            // The relation has one note: the event's notes are lines of their own event in it.
            // A citation of the note is one of the event.
        {
            std::vector<Notitiebron> bronnen;
            notitie = AddEventNote(notitie, opzet.datumwoord, true, &bronnen);
            for (const Notitiebron& b : bronnen)
                relation.*opzet.bron = MergeCitation(relation.*opzet.bron, b, notitie, opzet.datumwoord);
            break;
        }
        case U_PLACAS:
            if (opzet.media != 0)
                SortAs(db.plaatsen, relation.*opzet.plaats);
            break;
        case OBJE:
        case U_OBJE:
            if (opzet.media != 0)
                ReadRelationMultimedia(relation, opzet.media, &notitie, opzet.datumwoord);
            break;
        default:
            if (ownLine)
                ownLine(regel, notitie);
            else if (regel.Tag == TYPE)
                KeepEventType(notitie, opzet.datumwoord);
            else if (regel.Tag == CAUS)
                notitie = NsNotitieregel::VoegToe(notitie, NsNotitieregel::Aanleiding, opzet.datumwoord, regel.Value());
            break;
        }
    }
    return notitie;
}

bool ClsGedcom::ReadLaterFamilyEvent(const ClsRelatieRecord& relation, bool taken, const QString& category,
                                     const QString& message)
{
    if (!taken)
        return false;
    // The relation holds one event of the kind: a later one is a fact of each partner with
    // its own date and place, never its date or place in the first one's. Nothing is lost:
    // the line informs.
    CountLoss(message, Cursor.LineNumber(), 0);
    ReadFamilyEvent(relation.Persoon1Id, relation.Persoon2Id, category);
    return true;
}

void ClsGedcom::ReadMarriageNotice(ClsRelatieRecord& relation)
{
    if (ReadLaterFamilyEvent(relation,
                             !relation.DatumOndertrouwOfAangifteRegistratie.isLeeg()
                                 || relation.PlaatsIdOndertrouwOfAangifteRegistratie != 0
                                 || relation.BronIdOndertrouwOfAangifteRegistratie != 0,
                             Vertaal(u"Ondertrouw"_s),
                             Vertaal(u"Volgende ondertrouw (MARB of MARL) van een familie als feit bij de partners opgeslagen"_s)))
        return;
    const QString notitie =
        ReadRelationEvent(relation,
                          {.tag = MARB,
                           .gebeurtenis = AssociatieOndertrouw,
                           .media = ClsMateriaalHoofdvenster::GebeurtenisOndertrouw,
                           .datum = &ClsRelatieRecord::DatumOndertrouwOfAangifteRegistratie,
                           .plaats = &ClsRelatieRecord::PlaatsIdOndertrouwOfAangifteRegistratie,
                           .bron = &ClsRelatieRecord::BronIdOndertrouwOfAangifteRegistratie,
                           .datumwoord = NsNotitieregel::Ondertrouw},
                          nullptr);
    relation.NotitieIdRelatie = Db().notities.tekstId(notitie, true);
}

void ClsGedcom::ReadDivorce(ClsRelatieRecord& relation)
{
    // "DIV N": there was no divorce.
    if (IsWord(Cursor.CurrentRecord().Value(), u"N")) {
        Cursor.SkipSubstructures();
        return;
    }
    ClsDatabase& db = Db();
    if (ReadLaterFamilyEvent(relation,
                             !relation.DatumOntbintenis.isLeeg() || relation.PlaatsIdOntbintenis != 0
                                 || relation.BronIdOntbintenis != 0 || relation.RedenIdOntbintenis != 0,
                             Vertaal(u"Scheiding"_s),
                             Vertaal(u"Volgende scheiding (DIV) van een familie als feit bij de partners opgeslagen"_s)))
        return;
    relation.ZetEindeSoort(0);
    relation.ZetBeeindigd(true);
    const Relatiegebeurtenis einde{.tag = DIV,
                                   .gebeurtenis = AssociatieEinde,
                                   .media = ClsMateriaalHoofdvenster::GebeurtenisScheiding,
                                   .datum = &ClsRelatieRecord::DatumOntbintenis,
                                   .plaats = &ClsRelatieRecord::PlaatsIdOntbintenis,
                                   .bron = &ClsRelatieRecord::BronIdOntbintenis,
                                   .datumwoord = NsNotitieregel::Einde};
    const QString notitie = ReadRelationEvent(relation, einde, [&](const ClsGedcomLine& regel, QString& gelezen) {
        switch (regel.Tag) {
        case CAUS:
            if (relation.RedenIdOntbintenis != 0 && !regel.Value().isEmpty())
                KeepLaterCause(gelezen, NsNotitieregel::Einde, regel.Value());
            else
                relation.RedenIdOntbintenis = db.redenenScheiding.tekstId(regel.Value(), true);
            break;
        case TYPE:
            if (ClsGedcom::IsWord(regel.Value(), u"uitgesproken"))
                relation.ZetEindeSoort(1);
            else if (ClsGedcom::IsWord(regel.Value(), u"geregistreerd"))
                relation.ZetEindeSoort(2);
            else
                KeepEventType(gelezen, NsNotitieregel::Einde);
            break;
        case U_CAUSAS:
            SortAs(db.redenenScheiding, relation.RedenIdOntbintenis);
            break;
        default:
            break;
        }
    });
    relation.NotitieIdRelatie = db.notities.tekstId(notitie, true);
}

void ClsGedcom::ReadChurchRelationRecord(ClsRelatieRecord& relation)
{
    const Relatiegebeurtenis kerkelijk{.tag = GedcomTag::FAM,
                                       .gebeurtenis = 0,
                                       .media = 0,
                                       .datum = &ClsRelatieRecord::DatumKerkelijkHuwelijkOfSamenlevingscontract,
                                       .plaats = &ClsRelatieRecord::PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract,
                                       .bron = &ClsRelatieRecord::BronIdKerkelijkHuwelijkOfSamenlevingscontract,
                                       .datumwoord = NsNotitieregel::KerkelijkHuwelijk};
    const QString notitie = ReadRelationEvent(relation, kerkelijk, [](const ClsGedcomLine& regel, QString& gelezen) {
        if (regel.Tag == WITN)
            gelezen = AppendNoteLine(gelezen, regel.Value().toString(), u"Kerkelijk relatierecord (getuige): "_s);
        else if (regel.Tag == U_CHUR)
            gelezen = AppendNoteLine(gelezen, regel.Value().toString(), u"Kerkelijk relatierecord (kerk): "_s);
    });
    // The family reader takes the note into the family's note.
    if (!notitie.isEmpty())
        relation.NotitieIdRelatie = Db().notities.tekstId(notitie, true);
}
