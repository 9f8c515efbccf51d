// The header and the person records of the second pass.

#include "gedcom/ClsGedcom.h"

#include "database/ClsDatabase.h"
#include "gedcom/ClsGedcomFout.h"
#include "dates/ClsTijd.h"
#include "settings/Nseigenschappen.h"
#include "store/ClsBestandMetGenericListRecords.h"
#include "store/ClsFeitRecord.h"
#include "store/ClsMateriaalHoofdvenster.h"
#include "util/NsNotitieregel.h"
#include "util/Vertaal.h"

#include <algorithm>

using namespace Qt::StringLiterals;

void ClsGedcom::ReadHeaderRecord()
{
    const uint32_t level = Cursor.CurrentRecord().Level;
    while (Cursor.AppendContinuation()) {
        const ClsGedcomLine& line = Cursor.CurrentRecord();
        if (line.Level <= level) {
            Cursor.UnreadLine();
            return;
        }
        // A SOUR or SUBM deeper in the header (a citation, a note's source) is not the file's own.
        if (line.Level != level + 1)
            continue;
        switch (line.Tag) {
        case GedcomTag::GEDC:
            LogGedcomVersion();
            break;
        case GedcomTag::SOUR:
            DetectSourceProgram();
            break;
        case GedcomTag::SUBM:
            ReadSubmitter();
            break;
        default:
            break;
        }
    }
}

namespace {

// The kind of vital event a tag of a person record opens, a bit each; 0 for other tags.
uint32_t VitalEventKind(int32_t tag)
{
    switch (tag) {
    case GedcomTag::BIRT: return 1;
    // A circumcision (the program's own tag) marks the baptism it joins.
    case GedcomTag::BAPM:
    case GedcomTag::CHR:
    case GedcomTag::CHRA: return 2;
    case GedcomTag::DEAT: return 4;
    case GedcomTag::BURI:
    case GedcomTag::CREM:
    case GedcomTag::U_KESTRUM_RESO:
    case GedcomTag::U_KESTRUM_TBS:
    case GedcomTag::U_KESTRUM_VRM:
    case GedcomTag::U_KESTRUM_ONB: return 8;
    default: return 0;
    }
}

}

void ClsGedcom::ReadPersonRecord()
{
    ClsDatabase& db = *Database;
    const ClsGedcomLine& indi = Cursor.CurrentRecord();
    RecordId = indi.Token().toString();
    const int32_t lineNumber = Cursor.LineNumber();
    const uint32_t level = indi.Level;

    ClsPersoonRecord person;
    if (const ClsGedcomXReference* entry = References().Find(indi.Token()))
        person.Id = uint32_t(entry->Value);
    person.RecordGemaaktDoor = 2;

    QString note;
    QString codes;
    QString citations;
    QString laterMedia;
    int32_t mediaCount = 0;
    const auto unsupported = [&] { note = LogUnsupportedTag(note, GedcomTag::INDI); };
    std::vector<uint32_t>& spouseFamilies = m_spouseFamilies;
    spouseFamilies.clear();
    m_childFamilies.clear();

    // The vital events the record has had: a second one of a kind never mixes into the first.
    uint32_t vitalEvents = 0;
    while (Cursor.AppendContinuation()) {
        const ClsGedcomLine& line = Cursor.CurrentRecord();
        if (line.Level <= level) {
            Cursor.UnreadLine();
            break;
        }
        if (const uint32_t soort = VitalEventKind(line.Tag)) {
            if (vitalEvents & soort) {
                SkipSecondEvent(note);
                continue;
            }
            vitalEvents |= soort;
        }
        if (Cursor.CallHandler(Handlers, person, unsupported))
            continue;
        if (ReadPersonFlag(person, line))
            continue;
        const QStringView value = line.Value();
        switch (line.Tag) {
        case GedcomTag::U_REFERENCE:
            if (Nseigenschappen::ReferencePerson == 0)
                Nseigenschappen::ReferencePerson = int32_t(person.Id);
            break;
        case GedcomTag::REFN:
            // The person holds one code; a later one is kept in its note, which the export
            // gives back after the first, as a family's codes.
            if (person.CodeId == 0)
                person.CodeId = int32_t(db.codes.tekstId(value, true));
            else if (!value.trimmed().isEmpty())
                codes = NsNotitieregel::VoegToe(codes, NsNotitieregel::Code, {}, value.trimmed());
            break;
        case GedcomTag::U_REFNAS: {
            const uint32_t id = db.codes.tekstId(value, true);
            if (person.CodeId != 0)
                db.codes.ZetDoorverwijzing(uint32_t(person.CodeId), id, true);
            break;
        }
        case GedcomTag::SEX:
            if (value.isEmpty())
                person.Geslacht = ClsPersoonRecord::GeslachtOnbekend;
            else if (value.front() == u'M')
                person.Geslacht = ClsPersoonRecord::Man;
            else if (value.front() == u'F')
                person.Geslacht = ClsPersoonRecord::Vrouw;
            else
                person.Geslacht = ClsPersoonRecord::GeslachtOnbekend;
            break;
        case GedcomTag::U_PATR: {
            const QString voornamen = db.voornamen.geefTekst(uint32_t(person.VoornaamId));
            person.VoornaamId = int32_t(db.voornamen.tekstId((voornamen + u' ' + value.toString()).trimmed(), true));
            break;
        }
        case GedcomTag::NOTE:
        case GedcomTag::SNOTE:
            // The death's note of a person not marked deceased stands here as a line of the
            // death (TakeDeathNote).
        {
            // A citation of the note is one of the person's own.
            std::vector<Notitiebron> bronnen;
            note = AppendLine(note, ReadOwnNoteText(NsNotitieregel::Notitie, NsNotitieregel::Overlijden, &bronnen));
            citations = AppendLine(citations, NoteCitationLines(bronnen));
            break;
        }
        case GedcomTag::SOUR:
            // Only the record's own citation is the person's; one deeper (of a note or of a
            // structure not held) gives its note text as it always did.
            if (line.Level == level + 1) {
                citations = AppendLine(citations, ReadOwnCitation(false));
                StoreCitationMedia(person, ClsMateriaalHoofdvenster::GebeurtenisPersoon, person.Id);
            } else {
                note = AppendLine(note, ReadOwnNoteText());
            }
            break;
        case GedcomTag::ADOP:
            ReadAdoption(person, note);
            break;
        case GedcomTag::ADDR: {
            ClsFeitRecord fact;
            fact.Soort = ClsFeitRecord::Adres;
            fact.WaardeId = db.straten.tekstId(value, true);
            ReadAddress(fact);
            db.voegFeitToe(person.Id, 1, fact, false);
            break;
        }
        case GedcomTag::CHAN: {
            ClsDatum datum;
            ClsTijd tijd{0u};
            ReadChangeDate(datum, tijd);
            person.DatumRecordAangepast = datum;
            person.TijdstipRecordAangepast = tijd;
            break;
        }
        case GedcomTag::OBJE:
            ReadMultimediaObject(person, mediaCount++, laterMedia);
            break;
        case GedcomTag::FAMS:
            if (const ClsGedcomXReference* familie = Cursor.Reference(); familie && familie->Tag == GedcomRecord::FAM)
                spouseFamilies.push_back(uint32_t(familie->Value));
            Cursor.SkipSubstructures();
            break;
        case GedcomTag::EXID:
        case GedcomTag::PEDI:
        case GedcomTag::U_PEDI:
        case GedcomTag::RFN:
        case GedcomTag::RIN:
            Cursor.SkipSubstructures();
            break;
        default:
            unsupported();
            break;
        }
    }

    if (person.DatumRecordGemaakt.isLeeg()) {
        // Reading the clock reads the time zone: once per run is enough.
        if (m_stampDate.isLeeg()) {
            m_stampDate.Vandaag();
            m_stampTime.Nu();
        }
        person.DatumRecordGemaakt = m_stampDate;
        person.TijdstipRecordGemaakt = m_stampTime;
    }
    TakeDeathNote(person, note);
    KeepFamilyOrder(person, spouseFamilies);
    // The citations close the note, in their order, wherever the file has them: the export
    // writes them apart from the note, and a file read again gives the same note.
    // The later links to a file (ReadMultimediaObject) stand before them.
    // The later codes open it, as the export writes them first.
    note = AppendLine(AppendLine(AppendLine(codes, note), laterMedia), citations);
    if (!note.isEmpty())
        person.NotitieIdPersoon = int32_t(
            db.notities.tekstId(AppendLine(db.notities.geefTekst(uint32_t(person.NotitieIdPersoon)), note), true));

    if (!AddPerson(person)) {
        // Two INDI records with one id share the later record's person id.
        StopMetFout(Vertaal(u"Fout: Referentie "_s + RecordId + u" is niet uniek"_s), lineNumber);
    }
}

namespace {

// The date by which the general order of a person's partners places a relation: that of its
// first event with a date or a place, as the tree's link query takes it.
ClsDatum Relatiedatum(const ClsRelatieRecord& r)
{
    const uint32_t vorm = r.Relatievorm();
    const auto heeft = [](ClsDatum datum, uint32_t plaats) { return !datum.isLeeg() || plaats != 0; };
    if (vorm == ClsRelatieRecord::GeenRelatie)
        return {};
    if (heeft(r.DatumAanvangRelatie, r.PlaatsIdAanvangRelatie))
        return r.DatumAanvangRelatie;
    if (vorm == 0 && heeft(r.DatumKerkelijkHuwelijkOfSamenlevingscontract, r.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract))
        return r.DatumKerkelijkHuwelijkOfSamenlevingscontract;
    if (vorm <= 2 && heeft(r.DatumOndertrouwOfAangifteRegistratie, r.PlaatsIdOndertrouwOfAangifteRegistratie))
        return r.DatumOndertrouwOfAangifteRegistratie;
    return {};
}

} // namespace

void ClsGedcom::KeepFamilyOrder(ClsPersoonRecord& person, const std::vector<uint32_t>& spouseFamilies)
{
    // The family records were read before the persons: their links wait in the bulk entry,
    // and each family's partner pair stands first among its links.
    std::vector<ClsKoppelingRecord>& links = NewLinks();
    if (spouseFamilies.size() >= 2) {
        struct Partnerlink {
            ClsKoppelingRecord* link;
            ClsDatum datum;
        };
        std::vector<Partnerlink> inBestand;
        for (const uint32_t relatie : spouseFamilies) {
            const auto familie = m_familyLinks.constFind(relatie);
            if (familie == m_familyLinks.cend() || familie->man == 0 || familie->vrouw == 0)
                continue;
            const size_t plek = familie->begin + (person.Id == familie->man ? 1 : 0);
            if (plek >= links.size())
                continue;
            ClsKoppelingRecord& link = links[plek];
            if (link.Persoon1Id != person.Id || link.KoppelingRol != 1 || link.RelatieId != relatie
                || std::any_of(inBestand.begin(), inBestand.end(), [&](const Partnerlink& p) { return p.link == &link; }))
                continue;
            inBestand.push_back({&link, Relatiedatum(Database->leesRelatie(relatie, false))});
        }
        // The order the tree gives without a hand-set order (by date, then by relation id)
        // against the file's where no date decides.
        std::vector<Partnerlink> algemeen = inBestand;
        std::stable_sort(inBestand.begin(), inBestand.end(), [](const Partnerlink& a, const Partnerlink& b) {
            return ClsDatum::Vergelijk(a.datum, b.datum) < 0;
        });
        std::sort(algemeen.begin(), algemeen.end(), [](const Partnerlink& a, const Partnerlink& b) {
            if (const int r = ClsDatum::Vergelijk(a.datum, b.datum))
                return r < 0;
            return a.link->RelatieId < b.link->RelatieId;
        });
        const bool anders = !std::equal(inBestand.begin(), inBestand.end(), algemeen.begin(),
                                        [](const Partnerlink& a, const Partnerlink& b) { return a.link == b.link; });
        // A record that sets the order by hand gives it in its FAMS lines as well.
        if (anders || person.vlag(ClsPersoonRecord::HandmatigeSorteringPartner)) {
            person.zetVlag(ClsPersoonRecord::HandmatigeSorteringPartner, true);
            for (size_t i = 0; i < inBestand.size(); ++i)
                inBestand[i].link->Volgorde = int32_t(i + 1);
        }
    }
    // A child's parent families have no order of the user's: their order among parents of
    // one kind and sex is that of the links to them.
    if (m_childFamilies.size() >= 2) {
        for (size_t i = 0; i < m_childFamilies.size(); ++i) {
            const uint32_t relatie = m_childFamilies[i];
            const auto familie = m_familyLinks.constFind(relatie);
            if (familie == m_familyLinks.cend())
                continue;
            for (const size_t plek : ChildLinkPlaces(person.Id, relatie, *familie)) {
                ClsKoppelingRecord& link = links[plek];
                if (link.Persoon1Id == person.Id && link.KoppelingRol == 2 && link.RelatieId == relatie)
                    link.Volgorde = int32_t(i + 1);
            }
        }
    }
}

void ClsGedcom::TakeDeathNote(ClsPersoonRecord& person, QString& note)
{
    // The death's note of a person not marked deceased stands in the person's note as a
    // line of the death (there is no death event to hold it): it goes back to the death's
    // note, and the person stays as the file has them.
    if (!note.contains(QStringView(NsNotitieregel::Overlijden)))
        return;
    // A person with a death or a disposal holds the death's note under that event, and an
    // export never writes such a line for them: the line is the user's.
    if (person.vlag(ClsPersoonRecord::Overleden)) {
        std::vector<qsizetype> begins;
        for (const NsNotitieregel::Gelabeld& g : NsNotitieregel::Lees(note, NsNotitieregel::Notitie))
            if (g.gebeurtenis == QStringView(NsNotitieregel::Overlijden))
                begins.push_back(g.begin);
        for (auto it = begins.rbegin(); it != begins.rend(); ++it)
            note.insert(*it, NsNotitieregel::Eigenmerk);
        return;
    }
    const std::vector<QString> teksten = NsNotitieregel::NeemAlle(note, NsNotitieregel::Notitie, NsNotitieregel::Overlijden);
    if (teksten.empty())
        return;
    ClsBestandMetTekstrecords& notities = Database->notities;
    QString overlijden = notities.geefTekst(uint32_t(person.NotitieIdOverlijden));
    for (const QString& tekst : teksten)
        overlijden = AppendLine(overlijden, NsNotitieregel::MarkeerEigen(tekst, m_labelvormen));
    person.NotitieIdOverlijden = int32_t(notities.tekstId(overlijden, true));
}

bool ClsGedcom::ReadPersonFlag(ClsPersoonRecord& person, const ClsGedcomLine& line)
{
    ClsDatabase& db = *Database;
    const auto flag = [&](ClsPersoonRecord::Vlag bit) { person.zetVlag(bit, true); };
    switch (line.Tag) {
    case GedcomTag::U_BOLD: flag(ClsPersoonRecord::Bold); break;
    case GedcomTag::U_ITALIC: flag(ClsPersoonRecord::Italic); break;
    case GedcomTag::U_UNDERLINE: flag(ClsPersoonRecord::Underline); break;
    case GedcomTag::U_INQUBIRT: flag(ClsPersoonRecord::CheckGeboorte); break;
    case GedcomTag::U_INQURELA: flag(ClsPersoonRecord::CheckRelatie); break;
    case GedcomTag::U_INQUCHIL: flag(ClsPersoonRecord::CheckKinderen); break;
    case GedcomTag::U_INQUDEAT: flag(ClsPersoonRecord::CheckOverlijden); break;
    case GedcomTag::U_INQUVAR1: flag(ClsPersoonRecord::CheckAnders1); break;
    case GedcomTag::U_INQUVAR2: flag(ClsPersoonRecord::CheckAnders2); break;
    case GedcomTag::U_INQUVAR3: flag(ClsPersoonRecord::CheckAnders3); break;
    case GedcomTag::U_INQUVAR1CAT: person.Check1Id = int32_t(db.uitzoeken.tekstId(line.Value(), true)); break;
    case GedcomTag::U_INQUVAR2CAT: person.Check2Id = int32_t(db.uitzoeken.tekstId(line.Value(), true)); break;
    case GedcomTag::U_INQUVAR3CAT: person.Check3Id = int32_t(db.uitzoeken.tekstId(line.Value(), true)); break;
    case GedcomTag::U_NOCHECK: flag(ClsPersoonRecord::NietMeenemenInPersoonscontrole); break;
    case GedcomTag::U_NOCHILD: flag(ClsPersoonRecord::Kinderloos); break;
    case GedcomTag::U_NOPARTNER: flag(ClsPersoonRecord::Partnerloos); break;
    case GedcomTag::U_SORTCHILD: flag(ClsPersoonRecord::HandmatigeSorteringKinderen); break;
    case GedcomTag::U_SORTPARTNER: flag(ClsPersoonRecord::HandmatigeSorteringPartner); break;
    case GedcomTag::U_PRIVATE:
    case GedcomTag::U_OBJECTION: flag(ClsPersoonRecord::UitsluitenVanPublicatie); break;
    case GedcomTag::U_PUBLISH: flag(ClsPersoonRecord::ToestemmingVoorPublicatie); break;
    case GedcomTag::U_COLOR:
        if (const QString value = line.Value().toString(); !value.isEmpty()) {
            // A colour that is no number counts as absent.
            bool goed = false;
            const int32_t kleur = value.trimmed().toInt(&goed);
            if (goed) {
                person.Kleur = kleur;
                flag(ClsPersoonRecord::GebruikKleur);
            } else {
                Log(Vertaal(u"Ongeldige kleur "_s) + value + Vertaal(u" op regel "_s)
                        + QString::number(Cursor.LineNumber()), 1);
            }
        }
        break;
    default:
        return false;
    }
    return true;
}

bool ClsGedcom::AddPerson(const ClsPersoonRecord& person)
{
    ClsDatabase& db = *Database;
    if (person.Id == 0 || db.personen.bevat(person.Id))
        return false;
    if (ClsBestandbasis::schrijfwachtHoudtTegen())
        throw ClsGedcomFout(Vertaal(u"Persoon "_s) + RecordId + Vertaal(u" kan niet worden opgeslagen"_s));
    return db.voegBulkPersoonToe(person);
}
