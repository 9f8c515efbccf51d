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
    QString citations;
    int32_t mediaCount = 0;
    const auto unsupported = [&] { note = LogUnsupportedTag(note, GedcomTag::INDI); };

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
        const QString value = line.Value().toString();
        switch (line.Tag) {
        case GedcomTag::U_REFERENCE:
            if (Nseigenschappen::ReferencePerson == 0)
                Nseigenschappen::ReferencePerson = int32_t(person.Id);
            break;
        case GedcomTag::REFN: person.CodeId = int32_t(db.codes.tekstId(value, true)); break;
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
            person.VoornaamId = int32_t(db.voornamen.tekstId((voornamen + u' ' + value).trimmed(), true));
            break;
        }
        case GedcomTag::NOTE:
        case GedcomTag::SNOTE:
            note = AppendLine(note, ReadNoteText());
            break;
        case GedcomTag::SOUR:
            // Only the record's own citation is the person's; one deeper (of a note or of a
            // structure not held) gives its note text as it always did.
            if (line.Level == level + 1) {
                citations = AppendLine(citations, ReadOwnCitation(false));
                StoreCitationMedia(person, ClsMateriaalHoofdvenster::GebeurtenisPersoon, person.Id);
            } else {
                note = AppendLine(note, ReadNoteText());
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
            ReadMultimediaObject(person, mediaCount++);
            break;
        case GedcomTag::EXID:
        case GedcomTag::FAMS:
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
    // The citations close the note, in their order, wherever the file has them: the export
    // writes them apart from the note, and a file read again gives the same note.
    note = AppendLine(note, citations);
    if (!note.isEmpty())
        person.NotitieIdPersoon = int32_t(
            db.notities.tekstId(AppendLine(db.notities.geefTekst(uint32_t(person.NotitieIdPersoon)), note), true));

    if (!AddPerson(person)) {
        // Two INDI records with one id share the later record's person id.
        StopMetFout(Vertaal(u"Fout: Referentie "_s + RecordId + u" is niet uniek"_s), lineNumber);
    }
}

void ClsGedcom::TakeDeathNote(ClsPersoonRecord& person, QString& note)
{
    // The death's note of a person not marked deceased stands in the person's note as a
    // line of the death (there is no death event to hold it): it goes back to the death's
    // note, and the person stays as the file has them.
    if (!note.contains(QStringView(NsNotitieregel::Overlijden)))
        return;
    const std::vector<QString> teksten = NsNotitieregel::NeemAlle(note, NsNotitieregel::Notitie, NsNotitieregel::Overlijden);
    if (teksten.empty())
        return;
    ClsBestandMetTekstrecords& notities = Database->notities;
    QString overlijden = notities.geefTekst(uint32_t(person.NotitieIdOverlijden));
    for (const QString& tekst : teksten)
        overlijden = AppendLine(overlijden, tekst);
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
    case GedcomTag::U_INQUVAR1CAT: person.Check1Id = int32_t(db.uitzoeken.tekstId(line.Value().toString(), true)); break;
    case GedcomTag::U_INQUVAR2CAT: person.Check2Id = int32_t(db.uitzoeken.tekstId(line.Value().toString(), true)); break;
    case GedcomTag::U_INQUVAR3CAT: person.Check3Id = int32_t(db.uitzoeken.tekstId(line.Value().toString(), true)); break;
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
