// The FAM records of an export: one per relation that the individual records registered,
// with its partners, its events and its children.

#include "gedcom/GedcomSubstructuren.h"
#include "gedcom/GedcomIndividu.h"

#include "database/ClsDatabase.h"
#include "util/GedcomBronvermelding.h"
#include "gedcom/GedcomDatumtekst.h"
#include "util/NsNotitieregel.h"
#include "util/NsParallel.h"
#include "store/ClsMateriaalHoofdvenster.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QString getal(int64_t waarde)
{
    return QString::number(waarde);
}

constexpr std::array<Getuigerol, 1> GetuigenOndertrouw{{{43, u"WITN"}}};
constexpr std::array<Getuigerol, 5> GetuigenHuwelijk{
    {{45, u"OFFICIATOR"}, {7, u"WITN"}, {47, u"OFFICIATOR"}, {8, u"WITN"}, {53, u"notary", true}}};
constexpr std::array<Getuigerol, 2> GetuigenKerkelijk{{{51, u"CLERGY"}, {49, u"WITN"}}};

bool plaatsAanwezig(const ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t plaatsId)
{
    return !ExportText(schrijver, db.plaatsen, plaatsId).isEmpty();
}

bool heeftGegevens(const ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsRelatieRecord& relatie,
                   ClsDatum datum, uint32_t plaatsId, uint32_t bronId, std::span<const Getuigerol> rollen)
{
    return !datum.isLeeg() || plaatsAanwezig(schrijver, db, plaatsId) || HasSourceText(schrijver, db, bronId)
        || HasWitnesses(schrijver, db, relatie.Persoon1Id, rollen, relatie.RelatieId);
}

// One event of a family.
struct Gebeurtenisblok {
    int nummer;                     // the note placement that puts the relation note here
    int32_t gebeurtenis;            // the event code of its media
    ClsDatum datum;
    uint32_t plaatsId;
    uint32_t bronId;
    std::span<const Getuigerol> getuigen;
    bool einde = false;
    std::optional<QString> bewaard;   // the file's own date text, kept in the relation note
    // What the event kept of its own in the relation note: its value, its TYPE, its notes
    // and the details of its citation.
    std::optional<QString> waarde;
    std::optional<QString> type;
    std::vector<QString> notities;
    Brondetails bron;
    // Its later dates and places, each as the labelled line naming no event that goes out as
    // a note below it.
    std::vector<QString> andere;
    std::vector<QString> oorzaken;    // its CAUS lines, where the relation has no field for them
    std::vector<QString> media;       // its later links to a file it links (NsNotitieregel::Medium)
};

void schrijfBlok(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsRelatieRecord& relatie, int32_t husband,
                 int32_t wife, int notitiePlaats, const QString& notitie, const Gebeurtenisblok& blok)
{
    schrijver.WriteDate(2, blok.datum, blok.bewaard);
    if (blok.einde && relatie.OntbintenisType() == 1)
        schrijver.WriteLine(2, u"2 TYPE uitgesproken"_s);
    else if (blok.einde && relatie.OntbintenisType() == 2)
        schrijver.WriteLine(2, u"2 TYPE geregistreerd"_s);
    else if (blok.type)
        schrijver.WriteLine(2, u"2 TYPE "_s + *blok.type, true);
    const QString plaats = ExportText(schrijver, db.plaatsen, blok.plaatsId);
    if (!plaats.isEmpty()) {
        schrijver.WriteLine(2, u"2 PLAC "_s + plaats, true);
        WriteSortAs(schrijver, 3, u"_PLAC", SortText(db.plaatsen, blok.plaatsId));
    }
    // The end's field holds its first cause, its later ones follow it.
    if (blok.einde) {
        const QString reden = ExportText(schrijver, db.redenenScheiding, relatie.RedenIdOntbintenis);
        if (!reden.isEmpty()) {
            schrijver.WriteLine(2, u"2 CAUS "_s + reden, true);
            WriteSortAs(schrijver, 3, u"_CAUS", SortText(db.redenenScheiding, relatie.RedenIdOntbintenis));
        }
    }
    for (const QString& oorzaak : blok.oorzaken)
        schrijver.WriteLine(2, u"2 CAUS "_s + oorzaak, true);
    WriteSourceLink(schrijver, db, 2, blok.bronId, blok.bron);
    if (notitiePlaats == blok.nummer && blok.nummer != 2)
        WriteNoteLink(schrijver, db, 2, relatie.NotitieIdRelatie, notitie);
    if (schrijver.Instellingen().gedcom.ExportNoteRelation) {
        for (const QString& n : blok.notities)
            schrijver.WriteLine(2, u"2 NOTE "_s + NoteText(schrijver, n, true), true);
    }
    for (const QString& a : blok.andere)
        schrijver.WriteLine(2, u"2 NOTE "_s + a, true);
    // The marriage's media are the family's own: standard OBJE lines of the FAM record.
    if (schrijver.EigenTags() && blok.gebeurtenis != ClsMateriaalHoofdvenster::GebeurtenisHuwelijk) {
        for (const int32_t partner : {husband, wife})
            if (partner != 0)
                WriteEventMedia(schrijver, db, uint32_t(partner), Joinsoort::Persoon, blok.gebeurtenis,
                                relatie.RelatieId, true, blok.media);
    }
    WriteWitnessRoles(schrijver, db, relatie.Persoon1Id, blok.getuigen, 2, relatie.RelatieId);
}

// Whether schrijfBlok writes a line below the end of the relation.
bool eindeHeeftRegels(const ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsRelatieRecord& relatie,
                      int32_t husband, int32_t wife, int notitiePlaats, const QString& notitie,
                      const Gebeurtenisblok& blok)
{
    const auto& g = schrijver.Instellingen().gedcom;
    if (!blok.datum.isLeeg() || blok.bewaard || blok.type || relatie.OntbintenisType() == 1
        || relatie.OntbintenisType() == 2 || plaatsAanwezig(schrijver, db, blok.plaatsId)
        || !ExportText(schrijver, db.redenenScheiding, relatie.RedenIdOntbintenis).isEmpty()
        || (g.ExportSource && HasSourceText(schrijver, db, blok.bronId))
        || (notitiePlaats == blok.nummer && !notitie.isEmpty())
        || (g.ExportNoteRelation && !blok.notities.empty()) || !blok.andere.empty() || !blok.oorzaken.empty())
        return true;
    if (!schrijver.EigenTags() || !g.ExportImage)
        return false;
    for (const int32_t partner : {husband, wife})
        if (partner != 0
            && !db.materiaalMetGebeurtenis(uint32_t(partner), Joinsoort::Persoon, blok.gebeurtenis, relatie.RelatieId)
                    .empty())
            return true;
    return false;
}

// The relation note with what the import kept in it for the family's events and for the
// family itself taken out: each event's block, the note's own text and the family's
// citations (source, certainty).
struct Gezinsnotitie {
    Gebeurtenisblok ondertrouw, huwelijk, kerkelijk, einde;
    QString tekst;
    std::vector<std::pair<uint32_t, int>> bronvermeldingen;
};

Gezinsnotitie leesGezinsnotitie(const ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsRelatieRecord& r)
{
    namespace R = NsNotitieregel;
    Gezinsnotitie n;
    n.ondertrouw = {1, ClsMateriaalHoofdvenster::GebeurtenisOndertrouw, r.DatumOndertrouwOfAangifteRegistratie,
                    r.PlaatsIdOndertrouwOfAangifteRegistratie, r.BronIdOndertrouwOfAangifteRegistratie,
                    GetuigenOndertrouw, false, {}, {}, {}, {}, {}, {}, {}, {}};
    n.huwelijk = {2, ClsMateriaalHoofdvenster::GebeurtenisHuwelijk, r.DatumAanvangRelatie, r.PlaatsIdAanvangRelatie,
                  r.BronIdAanvangRelatie, GetuigenHuwelijk, false, {}, {}, {}, {}, {}, {}, {}, {}};
    n.kerkelijk = {3, ClsMateriaalHoofdvenster::GebeurtenisKerkelijkHuwelijk,
                   r.DatumKerkelijkHuwelijkOfSamenlevingscontract, r.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract,
                   r.BronIdKerkelijkHuwelijkOfSamenlevingscontract, GetuigenKerkelijk, false, {}, {}, {}, {}, {}, {}, {}, {}};
    n.einde = {4, ClsMateriaalHoofdvenster::GebeurtenisScheiding, r.DatumOntbintenis, r.PlaatsIdOntbintenis,
               r.BronIdOntbintenis, {}, true, {}, {}, {}, {}, {}, {}, {}, {}};
    const std::pair<Gebeurtenisblok*, const char16_t*> blokken[] = {
        {&n.huwelijk, R::Huwelijk}, {&n.kerkelijk, R::KerkelijkHuwelijk}, {&n.ondertrouw, R::Ondertrouw},
        {&n.einde, R::Einde}};
    // The file's own date texts of the family's events; the events with a stored date take
    // theirs first.
    ClsBewaardeDatums bewaard(ExportText(schrijver, db.notities, r.NotitieIdRelatie));
    for (const bool leeg : {false, true})
        for (const auto& [blok, woord] : blokken)
            if (blok->datum.isLeeg() == leeg && !blok->bewaard)
                blok->bewaard = bewaard.NeemEnkel(blok->datum, woord);
    n.tekst = bewaard.Notitie();
    // The family's own citations that its note keeps go out as citations of the FAM record.
    if (schrijver.Instellingen().gedcom.ExportSource) {
        GedcomBronvermelding::Neem(n.tekst, [&](const GedcomBronvermelding::Vermelding& v) {
            const uint32_t bron = db.bronnen.vindTekst(v.bron);
            if (bron == 0 || v.naam || !HasSourceText(schrijver, db, bron))
                return false;
            n.bronvermeldingen.emplace_back(bron, v.zekerheid);
            return true;
        });
    }
    // What the file gave the events beside their fields: the values go out on the event
    // lines (WriteEventLine), the types, notes and citation details below their own events.
    // Only an event that the family can write takes them (a notice and a church marriage only
    // in a marriage, an end only in a relation that ended); what stays goes out as note text.
    const bool huwelijk = r.Relatievorm() == ClsRelatieRecord::Huwelijk;
    for (const auto& [blok, woord] : blokken) {
        const bool plaats = blok == &n.huwelijk || (blok == &n.einde ? r.Beeindigd() : huwelijk);
        if (!plaats)
            continue;
        blok->waarde = R::Neem(n.tekst, R::Waarde, woord);
        blok->type = R::Neem(n.tekst, R::Type, woord);
        blok->notities = R::NeemAlle(n.tekst, R::Notitie, woord);
        blok->andere = NeemAndereWaarden(n.tekst, woord);
        blok->oorzaken = R::NeemAlle(n.tekst, R::Aanleiding, woord);
        blok->media = R::NeemAlle(n.tekst, R::Medium, woord);
        blok->bron = NeemBrondetails(n.tekst, woord,
                                     schrijver.Instellingen().gedcom.ExportSource && HasSourceText(schrijver, db, blok->bronId));
    }
    return n;
}

}

bool HasNoticeData(const ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsRelatieRecord& relatie)
{
    if (relatie.Relatievorm() != ClsRelatieRecord::Huwelijk)
        return false;
    return heeftGegevens(schrijver, db, relatie, relatie.DatumOndertrouwOfAangifteRegistratie,
                         relatie.PlaatsIdOndertrouwOfAangifteRegistratie, relatie.BronIdOndertrouwOfAangifteRegistratie,
                         GetuigenOndertrouw);
}

bool HasMarriageData(const ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsRelatieRecord& relatie)
{
    return heeftGegevens(schrijver, db, relatie, relatie.DatumAanvangRelatie, relatie.PlaatsIdAanvangRelatie,
                         relatie.BronIdAanvangRelatie, GetuigenHuwelijk);
}

bool HasChurchMarriageData(const ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsRelatieRecord& relatie)
{
    if (relatie.Relatievorm() != ClsRelatieRecord::Huwelijk)
        return false;
    return heeftGegevens(schrijver, db, relatie, relatie.DatumKerkelijkHuwelijkOfSamenlevingscontract,
                         relatie.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract,
                         relatie.BronIdKerkelijkHuwelijkOfSamenlevingscontract, GetuigenKerkelijk);
}

int RelationNotePlacement(const ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsRelatieRecord& relatie)
{
    if (!schrijver.Instellingen().gedcom.ExportNoteRelation || relatie.NotitieIdRelatie == 0)
        return 0;
    if (HasMarriageData(schrijver, db, relatie))
        return 2;
    if (HasChurchMarriageData(schrijver, db, relatie))
        return 3;
    if (HasNoticeData(schrijver, db, relatie))
        return 1;
    if (relatie.Beeindigd())
        return 4;
    return 2;
}

void WriteRelationNoteLink(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsRelatieRecord& relatie)
{
    WriteNoteLink(schrijver, db, 2, relatie.NotitieIdRelatie);
}

void WriteMarriageLine(ClsGedcomSchrijver& schrijver, const ClsRelatieRecord& relatie,
                       const std::optional<QString>& waarde, const std::optional<QString>& type)
{
    const auto soortwoord = [&relatie] {
        switch (relatie.Relatievorm()) {
        case ClsRelatieRecord::GeregistreerdPartnerschap: return u"registered"_s;
        case ClsRelatieRecord::Samenleven: return u"partners"_s;
        case ClsRelatieRecord::Relatie: return u"unknown"_s;
        case ClsRelatieRecord::GeenRelatie: return u"none"_s;
        case ClsRelatieRecord::OnbekendeRelatie: return u"not given"_s;
        default: return u"civil"_s;
        }
    };
    WriteEventLine(schrijver, u"1 MARR"_s, waarde);
    // The marriage's own word for its kind, which an import keeps only beside a marriage, as
    // long as the relation is still one.
    if (type && relatie.Relatievorm() == ClsRelatieRecord::Huwelijk)
        schrijver.WriteLine(2, u"2 TYPE "_s + *type, true);
    else
        schrijver.WriteLine(2, u"2 TYPE "_s + soortwoord());
}

bool WriteFamily(ClsGedcomSchrijver& schrijver, ClsDatabase& db, int32_t husband, int32_t wife, int32_t relatieId,
                 int32_t quality)
{
    if (husband == 0 && wife == 0)
        return false;
    schrijver.WriteLine(0, u"0 "_s + schrijver.FamilyPointer(relatieId) + u" FAM"_s);
    if (husband != 0)
        schrijver.WriteLine(1, u"1 HUSB @I"_s + getal(husband) + u'@');
    if (wife != 0)
        schrijver.WriteLine(1, u"1 WIFE @I"_s + getal(wife) + u'@');
    if (schrijver.EigenTags() && quality != 0)
        schrijver.WriteLine(2, u"2 _QUAY "_s + getal(quality));
    if (relatieId == 0)
        return true;
    // A family with one partner in the file keeps its events; the children of one parent
    // share an id that no relation holds, and have none.
    const ClsRelatieRecord relatie = db.leesRelatie(uint32_t(relatieId), true);
    if (relatie.RelatieId == 0)
        return true;
    Gezinsnotitie n = leesGezinsnotitie(schrijver, db, relatie);
    // The family's own codes, as a person's stand after its record line.
    for (const QString& code : NsNotitieregel::NeemAlle(n.tekst, NsNotitieregel::Code))
        if (schrijver.Instellingen().gedcom.ExportCode)
            schrijver.WriteLine(1, u"1 REFN "_s + code, true);
    const auto gebeurtenisregel = [&](const char16_t* tag, const Gebeurtenisblok& blok) {
        WriteEventLine(schrijver, u"1 "_s + QString::fromUtf16(tag), blok.waarde);
    };
    const auto eigenGegevens = [](const Gebeurtenisblok& b) {
        return b.bewaard || b.waarde || b.type || !b.notities.empty() || b.bron.zekerheid || b.bron.datum
            || !b.andere.empty() || !b.oorzaken.empty();
    };
    const bool huwelijkstype = relatie.Relatievorm() == ClsRelatieRecord::Huwelijk;
    const bool ondertrouw = HasNoticeData(schrijver, db, relatie) || (huwelijkstype && eigenGegevens(n.ondertrouw));
    const bool kerkelijk = HasChurchMarriageData(schrijver, db, relatie) || (huwelijkstype && eigenGegevens(n.kerkelijk));
    const bool einde = relatie.Beeindigd();
    // A relation whose kind was not given has no marriage to state without its data.
    const bool huwelijk = HasMarriageData(schrijver, db, relatie) || eigenGegevens(n.huwelijk)
                       || (!(ondertrouw || kerkelijk || einde) && relatie.Relatievorm() != ClsRelatieRecord::OnbekendeRelatie);
    const int notitie = RelationNotePlacement(schrijver, db, relatie);

    if (ondertrouw) {
        gebeurtenisregel(u"MARL", n.ondertrouw);
        schrijfBlok(schrijver, db, relatie, husband, wife, notitie, n.tekst, n.ondertrouw);
    }
    if (huwelijk) {
        // The marriage's own type goes on its TYPE line.
        WriteMarriageLine(schrijver, relatie, n.huwelijk.waarde, std::exchange(n.huwelijk.type, std::nullopt));
        schrijfBlok(schrijver, db, relatie, husband, wife, notitie, n.tekst, n.huwelijk);
        if (notitie == 2)
            WriteNoteLink(schrijver, db, 2, relatie.NotitieIdRelatie, n.tekst);
    }
    if (kerkelijk) {
        gebeurtenisregel(u"MARR", n.kerkelijk);
        schrijver.WriteLine(2, u"2 TYPE religious"_s);
        n.kerkelijk.type.reset();
        schrijfBlok(schrijver, db, relatie, husband, wife, notitie, n.tekst, n.kerkelijk);
    }
    GedcomIndividu::WriteLaterMarriages(schrijver, db, husband, wife, relatieId);
    // The note of a relation with no event to hold it stands in the family itself, as its media always do.
    if (notitie == 2 && !huwelijk)
        WriteNoteLink(schrijver, db, 1, relatie.NotitieIdRelatie, n.tekst);
    for (const auto& [bron, zekerheid] : n.bronvermeldingen) {
        WriteSourceLink(schrijver, db, 1, bron);
        if (zekerheid >= 0)
            schrijver.WriteLine(2, u"2 QUAY "_s + getal(zekerheid));
    }
    WriteRelationMedia(schrijver, db, relatie.RelatieId, husband, wife, n.huwelijk.media);
    if (einde) {
        // An end that says nothing more is "DIV Y", as a death without data is "DEAT Y".
        if (!n.einde.waarde && !eindeHeeftRegels(schrijver, db, relatie, husband, wife, notitie, n.tekst, n.einde))
            WriteEventLine(schrijver, u"1 DIV"_s, u"Y"_s);
        else
            gebeurtenisregel(u"DIV", n.einde);
        schrijfBlok(schrijver, db, relatie, husband, wife, notitie, n.tekst, n.einde);
    }
    return true;
}

void WriteFamilies(ClsGedcomSchrijver& schrijver, ClsDatabase& db)
{
    // No line may point at a person who is not in the file, whoever registered the family.
    auto inBestand = [&schrijver](int32_t id) { return id != 0 && schrijver.BevatPersoon(id); };
    // In ascending relation id, which is the order the tree made its relations in: an import
    // numbers the relations of a file in the order of its FAM records, so the tree read back
    // orders a person's undated marriages as this one does (by date, then relation id).
    std::vector<const GedcomFamily*> volgorde;
    volgorde.reserve(schrijver.Families.size());
    schrijver.Families.voorElk([&](int32_t, const GedcomFamily& familie) { volgorde.push_back(&familie); });
    NsParallel::Sorteer(volgorde, [](const GedcomFamily* a, const GedcomFamily* b) { return a->relatieId < b->relatieId; });
    // Only walked from here on.
    schrijver.Families.vergeetPlaatsen();
    // The pointers are numbered in this order, as each family's record line names it, so
    // that the records can be written side by side.
    for (const GedcomFamily* familie : volgorde) {
        if (inBestand(familie->man) || inBestand(familie->vrouw))
            schrijver.FamilyPointer(familie->relatieId);
    }
    ClsGedcomSchrijver::Stukken stukken;
    stukken.aantal = volgorde.size();
    stukken.schrijf = [&](ClsGedcomSchrijver& deel, size_t i, std::vector<GedcomKoppelstap>&, qsizetype&) {
        const GedcomFamily& familie = *volgorde[i];
        const int32_t man = inBestand(familie.man) ? familie.man : 0;
        const int32_t vrouw = inBestand(familie.vrouw) ? familie.vrouw : 0;
        if (!WriteFamily(deel, db, man, vrouw, familie.relatieId, familie.kwaliteit))
            return false;
        for (const GedcomFamilyChild& kind : familie.kinderen) {
            if (!inBestand(kind.kind))
                continue;
            deel.WriteLine(1, u"1 CHIL @I"_s + getal(kind.kind) + u'@');
            if (!deel.EigenTags())
                continue;
            if (kind.zekerheidMan != 0)
                deel.WriteLine(2, u"2 _QUAYHUSB "_s + getal(kind.zekerheidMan));
            if (kind.zekerheidVrouw != 0)
                deel.WriteLine(2, u"2 _QUAYWIFE "_s + getal(kind.zekerheidVrouw));
        }
        return true;
    };
    stukken.na = [&](size_t, bool) { schrijver.MeldRecord(); };
    schrijver.SchrijfNaastElkaar(stukken);
    schrijver.Families.clear();
}
