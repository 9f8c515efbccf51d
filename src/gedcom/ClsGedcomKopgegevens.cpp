// What the import reads of the header (the program that wrote the file, the GEDCOM
// version, the submitter), the living together that PRO-GEN writes inside a family, and the
// log of the lines the import does not convert.

#include "gedcom/ClsGedcom.h"

#include "database/ClsDatabase.h"
#include "gedcom/GedcomTagMap.h"
#include "settings/Nsinstellingen.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

using namespace Qt::StringLiterals;

namespace {

// The path before the tag in the log line of an unsupported line.
QString Recordpad(int32_t recordKind)
{
    // The kinds listed get their name as path, so an unsupported _FOO below a person reads
    // INDI::_FOO. A kind outside the list gives an empty path and the log shows the bare tag.
    switch (recordKind) {
    case GedcomTag::ADDR: return u"ADDR::"_s;
    case GedcomTag::ADOP: return u"ADOP::"_s;
    case GedcomTag::EDUC: return u"EDUC::"_s;
    case GedcomTag::EVEN: return u"EVEN::"_s;
    case GedcomTag::FAM: return u"FAM::"_s;
    case GedcomTag::INDI: return u"INDI::"_s;
    case GedcomTag::OCCU: return u"OCCU::"_s;
    case GedcomTag::PROP: return u"PROP::"_s;
    case GedcomTag::RELI: return u"RELI::"_s;
    case GedcomTag::RESI: return u"RESI::"_s;
    case GedcomTag::TITL: return u"TITL::"_s;
    default: return QString();
    }
}

} // namespace

// Tallies the cursor's current line under its kind and returns the note, with the line's text
// added when UnknownToNote is set. Nothing goes to the log here: LogUnsupportedTags writes the
// tally out later.
QString ClsGedcom::LogUnsupportedTag(const QString& note, int32_t recordKind)
{
    const ClsGedcomLine& regel = Cursor.CurrentRecord();
    const QString tag = regel.Token().toString();
    // The level is part of the key but not of the logged text: _FOO at level 2 and _FOO at level 3
    // of the same record kind are counted apart, yet both show the same path and tag.
    const QString sleutel = QString::number(recordKind) + u':' + QString::number(regel.Level) + tag;
    const auto gevonden = m_reportedTagIndex.constFind(sleutel);
    if (gevonden == m_reportedTagIndex.constEnd()) {
        // The size before the push_back is the place the new entry gets, so the index has to be
        // filled first.
        m_reportedTagIndex.insert(sleutel, qsizetype(m_reportedTags.size()));
        m_reportedTags.push_back({Recordpad(recordKind) + tag, int32_t(Cursor.LineNumber()), 1});
    } else {
        ++m_reportedTags[size_t(*gevonden)].aantal;
    }
    // The tally above is kept whatever this setting says; it decides just whether the text also
    // ends up in the note.
    if (!UnknownToNote)
        return note;
    QString tekst;
    if (Nskestrum::BetaBuild)
        tekst = u"GEDCOM-tag wordt niet ondersteund [regel "_s + QString::number(Cursor.LineNumber()) + u"] "_s;
    tekst += tag + u' ' + regel.Value().toString();
    return note + tekst + u"\r\n"_s;
}

// Empties both tallies into the log, unsupported tags first, in the order in which their first
// lines were met. Unsupported tags go out at level 1, a loss at the level it was counted with.
void ClsGedcom::LogUnsupportedTags()
{
    for (const OnbekendeTag& soort : m_reportedTags) {
        QString regel = QString::number(soort.eersteRegel) + Vertaal(u" GEDCOM-tag "_s) + soort.tekst
                + Vertaal(u" wordt niet ondersteund"_s);
        if (soort.aantal > 1)
            regel += u" ("_s + QString::number(soort.aantal) + Vertaal(u" keer)"_s);
        Log(regel, 1);
    }
    // The index holds places in the vector, so the two are cleared together; an old place would
    // otherwise point into a new tally.
    m_reportedTags.clear();
    m_reportedTagIndex.clear();
    for (const OnbekendeTag& verlies : m_losses) {
        QString regel = QString::number(verlies.eersteRegel) + u' ' + verlies.tekst;
        if (verlies.aantal > 1)
            regel += u" ("_s + QString::number(verlies.aantal) + Vertaal(u" keer)"_s);
        Log(regel, verlies.niveau);
    }
    m_losses.clear();
    m_lossIndex.clear();
}

// Losses are grouped by their text alone. The first call fixes the line and the level; a later
// call with the same text just raises the count. The line is logged as given, so a caller holding
// a zero-based line adds one first.
void ClsGedcom::CountLoss(const QString& text, int32_t line, int32_t level)
{
    const auto gevonden = m_lossIndex.constFind(text);
    if (gevonden == m_lossIndex.constEnd()) {
        m_lossIndex.insert(text, qsizetype(m_losses.size()));
        m_losses.push_back({text, line, 1, level});
    } else {
        ++m_losses[size_t(*gevonden)].aantal;
    }
}

void ClsGedcom::DetectSourceProgram()
{
    // Copied out of the line, because the value is a view and ReadSubLine moves the cursor on.
    QString programma = Cursor.CurrentRecord().Value().toString();
    if (programma.isEmpty())
        programma = Vertaal(u"onbekend programma"_s);
    QString tekst = Vertaal(u"GEDCOM gemaakt met "_s) + programma;
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    while (ReadSubLine(niveau)) {
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        if (regel.Tag == GedcomTag::VERS)
            tekst += u' ' + regel.Value().toString();
    }
    Log(tekst, 0);
    // The whole name has to match, in upper or lower case: "Pro-Gen" does, "PRO-GEN 3" does not.
    // The handlers must be in place before the first family is converted, since a line's handler
    // is looked up when that line is read.
    if (programma.toUpper() == u"PRO-GEN"_s) {
        Handlers.Set<ClsRelatieRecord>(GedcomTag::ORDI, [this](ClsRelatieRecord& r) { ReadChurchRelationRecord(r); });
        Handlers.Set<ClsRelatieRecord>(GedcomTag::U_LIV, [this](ClsRelatieRecord& r) { ReadLivingTogether(r); });
    }
}

void ClsGedcom::LogGedcomVersion()
{
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    while (ReadSubLine(niveau)) {
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        if (regel.Tag == GedcomTag::VERS) {
            Log(Vertaal(u"GEDCOM-versie "_s) + regel.Value().toString(), 0);
            // Looks at the first character after blanks: "7.0.11" sets the flag, "5.5.1" clears
            // it. Without a VERS line the flag stays as it was.
            m_gedcom7 = regel.Value().trimmed().startsWith(u'7');
        }
    }
}

void ClsGedcom::ReadSubmitter()
{
    // Without the user's settings the export writes the user's own details as its
    // submitter: the file's are read aside and, where they differ, said to be passed over.
    auto& gebruiker = Nsinstellingen::PreferencesUser;
    // A full copy, not a reference: ReadSubmitterHere writes straight into the user's settings,
    // and this copy is what puts them back.
    const auto eigen = gebruiker;
    // Line and pointer are noted before reading moves the cursor; the report at the end names
    // them.
    const int32_t regel = Cursor.RecordLine();
    const QString wijzer = Cursor.CurrentRecord().Pointer().toString();
    if (Cursor.CurrentRecord().Pointer().isNull()) {
        ReadSubmitterHere();
    } else if (const ClsGedcomXReference* verwijzing = Cursor.Reference();
               verwijzing != nullptr && verwijzing->Value == 0) {
        Cursor.FollowReference(*verwijzing, [this] { ReadSubmitterHere(); });
    }
    if (ImportUserSettings)
        return;
    const auto velden = [](const auto& g) {
        return QStringList{g.Name, g.Street, g.Zip, g.Place, g.County, g.Land, g.Telephone, g.Fax, g.Email, g.WWW};
    };
    // Has to be taken before the user's own details are restored below. A field the file does not
    // give still holds the user's value here, so it does not count as a difference.
    QStringList uitBestand = velden(gebruiker);
    // The name an export writes for a user who gave none.
    if (eigen.Name.isEmpty() && uitBestand.front() == u"Unknown"_s)
        uitBestand.front().clear();
    gebruiker = eigen;
    if (uitBestand != velden(eigen))
        CountNotKept(wijzer.isEmpty() ? u"SUBM"_s : u"SUBM "_s + wijzer, regel);
}

// Overwrites the shared settings field by field; a field without a line of its own keeps its
// value. Saving and restoring is up to ReadSubmitter.
void ClsGedcom::ReadSubmitterHere()
{
    auto& gebruiker = Nsinstellingen::PreferencesUser;
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    while (ReadSubLine(niveau)) {
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        QString* veld = nullptr;
        // The level is not looked at, so a CITY or POST below an ADDR fills its field just like
        // one directly below the submitter.
        switch (regel.Tag) {
        case GedcomTag::NAME: veld = &gebruiker.Name; break;
        case GedcomTag::ADDR: veld = &gebruiker.Street; break;
        case GedcomTag::POST: veld = &gebruiker.Zip; break;
        case GedcomTag::CITY: veld = &gebruiker.Place; break;
        // A CONT that continues nothing: the export writes the county so.
        case GedcomTag::CONT: veld = &gebruiker.County; break;
        case GedcomTag::CTRY: veld = &gebruiker.Land; break;
        case GedcomTag::PHON: veld = &gebruiker.Telephone; break;
        case GedcomTag::FAX:
        case GedcomTag::U_FAX: veld = &gebruiker.Fax; break;
        case GedcomTag::EMAIL:
        case GedcomTag::U_EMAI: veld = &gebruiker.Email; break;
        case GedcomTag::WWW:
        case GedcomTag::U_WWW: veld = &gebruiker.WWW; break;
        default: break;
        }
        // Assigns rather than appends: of two PHON lines the last one stays, and a tag without a
        // value empties its field.
        if (veld != nullptr)
            *veld = regel.Value().toString();
    }
}

// Gathers the lines below the structure into one labelled text and stores it as the relation's
// note after the last line.
void ClsGedcom::ReadLivingTogether(ClsRelatieRecord& relation)
{
    ClsDatabase& db = Db();
    QString notitie;
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    while (ReadSubLine(niveau)) {
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        // Handlers go first; the switch below sees just the lines that PassToHandler did not take.
        if (PassToHandler(relation, nullptr, notitie, GedcomTag::FAM))
            continue;
        switch (regel.Tag) {
        case GedcomTag::DATE:
        case GedcomTag::U_DATE:
            notitie = AppendNoteLine(notitie, u"Samenleven (datum): "_s + DateFrom(regel).AlsTekst(Woorden), QString());
            break;
        case GedcomTag::PLAC:
            notitie = AppendNoteLine(notitie, regel.Value().toString(), u"Samenleven (plaats): "_s);
            break;
        case GedcomTag::NOTE:
        case GedcomTag::SNOTE:
            notitie = AppendNoteLine(notitie, ReadNoteText(), u"Samenleven (notitie): "_s);
            break;
        case GedcomTag::SOUR:
            notitie = AppendNoteLine(notitie, ReadNoteText(), u"Samenleven (bron): "_s);
            break;
        default:
            break;
        }
    }
    // With nothing gathered the relation keeps the note id it had.
    if (!notitie.isEmpty())
        relation.NotitieIdRelatie = db.notities.tekstId(notitie, true);
}
