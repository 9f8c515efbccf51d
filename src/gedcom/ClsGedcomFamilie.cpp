// The family records of the second pass: a relation with the links between its partners
// and between each partner and each child.

#include "gedcom/ClsGedcom.h"

#include "database/ClsDatabase.h"
#include "gedcom/ClsGedcomFout.h"
#include "store/ClsMateriaalHoofdvenster.h"
#include "util/NsNotitieregel.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

ClsKoppelingRecord Link(uint32_t from, uint32_t to, int16_t role, uint32_t relation, int32_t certainty, int32_t order)
{
    ClsKoppelingRecord k;
    k.Persoon1Id = from;
    k.Persoon2Id = to;
    k.RelatieId = relation;
    k.KoppelingRol = role;
    k.Zekerheid = certainty;
    k.Koppelingsoort = 0;
    k.Volgorde = order;
    return k;
}

}

void ClsGedcom::ReadFamilyRecord()
{
    ClsDatabase& db = *Database;
    const ClsGedcomLine& fam = Cursor.CurrentRecord();
    RecordId = fam.Token().toString();
    const uint32_t level = fam.Level;
    const ClsGedcomXReference* entry = References().Find(fam.Token());
    if (!entry) {
        Cursor.SkipSubstructures();
        return;
    }
    const auto stop = [&](const QString& message, int32_t line) { StopMetFout(message, line); };
    // Two FAM records with one id would both take the later one's relation, and the
    // second would silently take over the first family's links.
    if (entry->LineIndex != Cursor.RecordLine()) {
        stop(Vertaal(u"Fout: Referentie "_s + RecordId + u" is niet uniek"_s), Cursor.LineNumber());
        return;
    }
    const uint32_t relationId = uint32_t(entry->Value);
    const int32_t startLine = Cursor.CurrentLine();
    const int32_t famLine = Cursor.RecordLine();
    std::vector<ClsKoppelingRecord>& links = NewLinks();
    const size_t linksBefore = links.size();

    // The person id of the INDI record the loaded line points to; 0 for a pointer to
    // nothing or to a record of another kind.
    const auto person = [&]() -> uint32_t {
        const ClsGedcomXReference* doel = Cursor.Reference();
        if (!doel || doel->Tag != GedcomRecord::INDI)
            return 0;
        return uint32_t(doel->Value);
    };

    uint32_t husband = 0;
    uint32_t wife = 0;
    int32_t partnerQuality = 0;
    if (!ReadFamilyPartners(husband, wife, partnerQuality))
        return;

    ClsRelatieRecord relation;
    relation.Init(relationId);
    const auto pair = [&](const ClsKoppelingRecord& first, const ClsKoppelingRecord& second) {
        links.push_back(first);
        links.push_back(second);
        NextLinkSlot += 2;
    };
    // A family of one partner keeps that partner in the place the file gave, so that the
    // relation and its events stay the partner's.
    relation.Persoon1Id = husband;
    relation.Persoon2Id = wife;
    if (husband != 0 && wife != 0) {
        const int32_t slot = NextLinkSlot;
        pair(Link(wife, husband, 1, relationId, partnerQuality, slot),
             Link(husband, wife, 1, relationId, partnerQuality, slot));
        if (!db.schrijfRelatie(relation, false))
            NotStored(linksBefore);
    }
    // A family's own notes and witnesses belong to the relation of its partners, also of one.
    const bool partners = husband != 0 || wife != 0;

    QString note;
    QString citations;
    // The family's codes open its note, wherever the record gives them, as the export
    // writes them first.
    QString codes;
    bool marriageStated = false;
    // Each CHIL line's child and the place of its parents' links to it, in the file's order.
    struct Kindregel {
        uint32_t kind;
        size_t begin;
        size_t eind;
    };
    std::vector<Kindregel> kindregels;
    // A family without partners has nothing in the tree to hold it (no sibling group without
    // a parent): it is named with its children, and with its note.
    QStringList kinderenZonderOuders;
    bool notitieZonderOuders = false;
    // A child by its pointer and the name its record gives, as the file names it.
    const auto kindnaam = [&](const QString& wijzer) {
        const ClsGedcomXReference* doel = Cursor.Reference();
        const std::vector<ClsGedcomLine>& regels = Lines();
        if (doel && doel->LineIndex >= 0) {
            for (size_t i = size_t(doel->LineIndex) + 1; i < regels.size() && regels[i].Level > 0; ++i)
                if (regels[i].Level == 1 && regels[i].Tag == GedcomTag::NAME)
                    return wijzer + u" ("_s + regels[i].Value().toString().remove(u'/').simplified() + u')';
        }
        return wijzer;
    };
    const auto unsupported = [&] { note = LogUnsupportedTag(note, GedcomTag::FAM); };
    Cursor.SetCurrentLine(startLine);
    while (Cursor.AppendContinuation()) {
        const ClsGedcomLine& line = Cursor.CurrentRecord();
        if (line.Level <= level) {
            Cursor.UnreadLine();
            break;
        }
        marriageStated = marriageStated || StatesMarriage(line);
        if (line.Tag == GedcomTag::EVEN) {
            ReadFamilyEvent(husband, wife);
            continue;
        }
        if (Cursor.CallHandler(Handlers, relation, unsupported)) {
            // A handler leaves a note of its own in the relation; it joins the family's note,
            // once.
            if (relation.NotitieIdRelatie != 0) {
                note = AppendNoteLine(note, db.notities.geefTekst(relation.NotitieIdRelatie), QString());
                relation.NotitieIdRelatie = 0;
            }
            continue;
        }
        switch (line.Tag) {
        case GedcomTag::HUSB:
        case GedcomTag::WIFE:
        case GedcomTag::U_KESTRUM_NOREL:
        case GedcomTag::U_QUAY:
            break;
        case GedcomTag::CHIL: {
            if (line.Pointer().isEmpty())
                break;
            const uint32_t child = person();
            if (!partners && child != 0)
                kinderenZonderOuders << kindnaam(line.Pointer().toString());
            int32_t fatherQuality = 0;
            int32_t motherQuality = 0;
            ReadChildQuality(fatherQuality, motherQuality);
            if (child == 0)
                break;
            const int32_t order = int32_t(child);
            const size_t begin = links.size();
            if (husband != 0)
                pair(Link(husband, child, 3, relationId, fatherQuality, order),
                     Link(child, husband, 2, relationId, fatherQuality, order));
            if (wife != 0)
                pair(Link(wife, child, 3, relationId, motherQuality, order),
                     Link(child, wife, 2, relationId, motherQuality, order));
            kindregels.push_back({child, begin, links.size()});
            break;
        }
        case GedcomTag::NOTE:
        case GedcomTag::SNOTE:
            if (partners) {
                // A citation of the note is one of the family's own.
                std::vector<Notitiebron> bronnen;
                note = AppendNoteLine(note, ReadOwnNoteText({}, {}, &bronnen), QString());
                citations = AppendNoteLine(citations, NoteCitationLines(bronnen), QString());
            } else {
                notitieZonderOuders = true;
                Cursor.SkipSubstructures();
            }
            break;
        case GedcomTag::SOUR:
            // The family's own citation, kept at the end of its note as a person's is; one
            // deeper gives its note text as it always did.
            if (partners && line.Level == level + 1) {
                citations = AppendNoteLine(citations, ReadOwnCitation(false), QString());
                StoreCitationMedia(relation, ClsMateriaalHoofdvenster::GebeurtenisHuwelijk);
            } else if (partners) {
                note = AppendNoteLine(note, ReadOwnNoteText(), QString());
            } else {
                Cursor.SkipSubstructures();
            }
            break;
        case GedcomTag::OBJE:
        case GedcomTag::U_OBJE:
            // A family's own medium is the relation's: it stays with the partners.
            if (partners)
                ReadRelationMultimedia(relation, ClsMateriaalHoofdvenster::GebeurtenisHuwelijk, &note,
                                       NsNotitieregel::Huwelijk);
            else
                unsupported();
            break;
        case GedcomTag::WITN:
            if (partners && !line.Value().isEmpty())
                note = AppendNoteLine(note, line.Value().toString(), Vertaal(u"Getuige: "_s));
            break;
        case GedcomTag::TYPE:
            ConvertRelationType(relation);
            break;
        case GedcomTag::REFN:
            // The relation has no field for the family's own code: its note keeps it, and the
            // export gives it back on the FAM record.
            if (partners && !line.Value().trimmed().isEmpty()) {
                codes = NsNotitieregel::VoegToe(codes, NsNotitieregel::Code, {}, line.Value().trimmed());
                const uint32_t refnNiveau = line.Level;
                while (ReadSubLine(refnNiveau))
                    unsupported();
            } else {
                Cursor.SkipSubstructures();
            }
            break;
        case GedcomTag::CHAN:
        case GedcomTag::EXID:
        case GedcomTag::RFN:
        case GedcomTag::RIN:
            Cursor.SkipSubstructures();
            break;
        default:
            unsupported();
            break;
        }
    }

    if (!partners) {
        QString wat = u"FAM "_s + RecordId + Vertaal(u" zonder partners"_s);
        if (!kinderenZonderOuders.isEmpty())
            wat += Vertaal(u", kinderen: "_s) + kinderenZonderOuders.join(u", "_s);
        if (notitieZonderOuders)
            wat += Vertaal(u", met notitie"_s);
        CountNotKept(wat, famLine);
    }
    // A family that states no marriage (no marriage event, no word for its kind) is a
    // relation of a kind not given, so that no marriage is made up for it.
    if (!marriageStated && relation.Relatievorm() == ClsRelatieRecord::Huwelijk)
        relation.zetSoort(ClsRelatieRecord::OnbekendeRelatie);
    note = AppendNoteLine(AppendNoteLine(codes, note, QString()), citations, QString());
    relation.NotitieIdRelatie = note.isEmpty() ? 0 : db.notities.tekstId(note, true);
    if (!db.bewaarRelatie(relation, false))
        NotStored(linksBefore);
    // The parents' links to their children take the children's ids in the order of the CHIL
    // lines: the tree orders undated children by them, and a family whose lines follow the
    // persons' order keeps each child's own id, as a link the program makes has it.
    if (kindregels.size() >= 2) {
        std::vector<uint32_t> ids;
        ids.reserve(kindregels.size());
        for (const Kindregel& r : kindregels)
            ids.push_back(r.kind);
        std::sort(ids.begin(), ids.end());
        for (size_t i = 0; i < kindregels.size(); ++i)
            for (size_t plek = kindregels[i].begin; plek < kindregels[i].eind; ++plek)
                if (links[plek].KoppelingRol == 3)
                    links[plek].Volgorde = int32_t(ids[i]);
    }
    if (links.size() > linksBefore)
        m_familyLinks.insert(relationId, {linksBefore, links.size(), husband, wife});
}

bool ClsGedcom::ReadFamilyPartners(uint32_t& husband, uint32_t& wife, int32_t& quality)
{
    const uint32_t level = Cursor.CurrentRecord().Level;
    while (Cursor.AppendContinuation()) {
        const ClsGedcomLine& line = Cursor.CurrentRecord();
        if (line.Level <= level)
            break;
        const bool isHusband = line.Tag == GedcomTag::HUSB;
        // Only the partners of the family itself: an event's HUSB or WIFE lies deeper.
        if ((!isHusband && line.Tag != GedcomTag::WIFE) || line.Level != level + 1 || line.Pointer().isEmpty())
            continue;
        uint32_t& partner = isHusband ? husband : wife;
        if (partner != 0) {
            StopMetFout(isHusband ? Vertaal(u"Fout: Meer dan een HUSB in FAM-record"_s)
                                  : Vertaal(u"Fout: Meer dan een WIFE in FAM-record"_s),
                        Cursor.LineNumber());
            return false;
        }
        const ClsGedcomXReference* doel = Cursor.Reference();
        partner = doel && doel->Tag == GedcomRecord::INDI ? uint32_t(doel->Value) : 0;
        ReadQuality(quality);
    }
    return true;
}

bool ClsGedcom::StatesMarriage(const ClsGedcomLine& line)
{
    switch (line.Tag) {
    case GedcomTag::MARR:
    case GedcomTag::MARB:
    case GedcomTag::MARL:
    case GedcomTag::TYPE:
    case GedcomTag::ORDI:
    case GedcomTag::U_LIV:
        return true;
    case GedcomTag::DIV:
        // "DIV N" says there was none.
        return !IsWord(line.Value(), u"N");
    default:
        return false;
    }
}

void ClsGedcom::NotStored(size_t linksBefore)
{
    // The family's links go with it: none may name a relation the tree does not hold.
    std::vector<ClsKoppelingRecord>& links = NewLinks();
    NextLinkSlot -= int32_t(links.size() - linksBefore);
    links.resize(linksBefore);
    throw ClsGedcomFout(Vertaal(u"Relatie "_s) + RecordId + Vertaal(u" kan niet worden opgeslagen"_s));
}
