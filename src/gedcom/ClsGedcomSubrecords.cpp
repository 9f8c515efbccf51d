// The sub-structures that the conversion routines of the import meet again and again:
// notes, sources, addresses, certainties, change dates, the registrations of a birth or a
// death, and two small operations on facts and links.

#include "gedcom/ClsGedcom.h"

#include "gedcom/GedcomDatumtekst.h"
#include "gedcom/GedcomDatumbereik.h"
#include "util/NsNotitieregel.h"

#include "database/ClsDatabase.h"
#include "gedcom/GedcomTagMap.h"
#include "store/NsBewaardeDatumtekst.h"
#include "util/ClsLog.h"
#include "util/Vertaal.h"

using namespace Qt::StringLiterals;

namespace {

const QString Regeleinde = u"\r\n"_s;

bool IsNoteTag(int32_t tag)
{
    return tag == GedcomTag::NOTE || tag == GedcomTag::SNOTE;
}

// Leaves one level of pointer following when it goes out of scope.
struct Diepte {
    int32_t& teller;
    explicit Diepte(int32_t& t) : teller(t) {}
    ~Diepte() { --teller; }
    Diepte(const Diepte&) = delete;
    Diepte& operator=(const Diepte&) = delete;
};

} // namespace

QString ClsGedcom::AppendNoteLine(const QString& note, const QString& text, const QString& label)
{
    // Nothing to add adds no empty line; a note that ends its last line already (the
    // unsupported lines do) takes no empty one either.
    if (text.isEmpty() && label.isEmpty())
        return note;
    if (note.isEmpty() || note.endsWith(u'\n'))
        return note + label + text;
    return note + Regeleinde + label + text;
}

QString ClsGedcom::AppendLine(const QString& text, const QString& more)
{
    return AppendNoteLine(text, more, QString());
}

ClsDatum ClsGedcom::SingleDate(QString& note, QStringView event)
{
    // The text keeper may read the line after the date.
    const ClsGedcomLine& regel = Cursor.CurrentRecord();
    ClsDatum van = DateFrom(regel);
    ClsDatum tot = DateTo(regel);
    uint8_t vorm = regel.DateForm;
    const QString tekst = KeepDateText(note, true, event);
    if (!tekst.isEmpty())
        vorm = ParseGedcomDate(tekst, van, tot);
    return SingleDateOf(van, tot, vorm);
}

QString ClsGedcom::KeepDateText(QString& note, bool single, QStringView event)
{
    const ClsGedcomLine& regel = Cursor.CurrentRecord();
    const uint32_t niveau = regel.Level;
    const uint8_t vorm = regel.DateForm;
    QString waarde = regel.Value().toString();
    const int32_t regelnummer = Cursor.LineNumber();
    // A GEDCOM 7 PHRASE under the DATE carries the text that the date value cannot hold.
    QString frase;
    if (Cursor.AppendContinuation()) {
        const ClsGedcomLine& volgende = Cursor.CurrentRecord();
        if (volgende.Tag == GedcomTag::PHRASE && volgende.Level == niveau + 1)
            frase = volgende.Value().toString();
        else
            Cursor.UnreadLine();
    }
    bool verlies = (vorm & GedcomDatumvorm::NietExact) != 0
                || (single && (vorm & GedcomDatumvorm::Vorm) != GedcomDatumvorm::Enkel)
                || (!single && (vorm & GedcomDatumvorm::Tussen) != 0);
    // The text the dates are to be read from when it is not the value: the PHRASE of a
    // GEDCOM 7 DATE without a value, what a 5.5.1 date phrase "(...)" standing alone says,
    // or the phrase of a 5.5.1 interpreted date that gives the date of its value. Each is
    // read as the same words on a DATE line would be, and kept without the brackets that
    // only mark it as a phrase.
    QString lezen;
    const QString kaal = waarde.trimmed();
    if (!frase.isEmpty()) {
        if (kaal.isEmpty())
            lezen = frase;
        waarde = frase;
    } else if (GedcomDatumtekst::IsHeleFrase(kaal)) {
        waarde = kaal.sliced(1, kaal.size() - 2).trimmed();
        lezen = waarde;
        verlies = true;
    } else if (const std::optional<QString> tekst = GedcomDatumtekst::UitInterpretatie(kaal)) {
        waarde = *tekst;
        lezen = waarde;
    } else if (!verlies) {
        return {};
    }
    if (waarde.isEmpty())
        return lezen;
    note = NsNotitieregel::VoegToe(note, NsNotitieregel::Datum, event, waarde);
    Log(Vertaal(u"Datum "_s) + waarde + Vertaal(u" op regel "_s) + QString::number(regelnummer)
            + Vertaal(u" is niet precies op te slaan; de tekst staat in de notitie"_s),
        0);
    return lezen;
}

bool ClsGedcom::IsOwnValue(QStringView value)
{
    const QStringView kaal = value.trimmed();
    return !kaal.isEmpty() && kaal.compare(u"Y", Qt::CaseInsensitive) != 0;
}

bool ClsGedcom::KeepEventValue(QString& note, QStringView event)
{
    const QStringView waarde = Cursor.CurrentRecord().Value();
    if (!IsOwnValue(waarde))
        return false;
    note = NsNotitieregel::VoegToe(note, NsNotitieregel::Waarde, event, waarde);
    return true;
}

void ClsGedcom::KeepEventType(QString& note, QStringView event)
{
    const QString waarde = Cursor.CurrentRecord().Value().trimmed().toString();
    if (waarde.isEmpty())
        return;
    if (NsNotitieregel::Vind(note, NsNotitieregel::Type, event)) {
        CountNotKept(u"TYPE "_s + waarde, Cursor.RecordLine());
        return;
    }
    note = NsNotitieregel::VoegToe(note, NsNotitieregel::Type, event, waarde);
}

void ClsGedcom::KeepLaterCause(QString& note, QStringView event, QStringView cause)
{
    note = NsNotitieregel::VoegToe(note, NsNotitieregel::Aanleiding, event, cause);
    CountLoss(Vertaal(u"Tweede oorzaak van een gebeurtenis als regel van haar notitie bewaard"_s), Cursor.LineNumber(), 0);
}

bool ClsGedcom::FirstOrOtherValue(std::optional<QString>& first, QString& note, QStringView event)
{
    const ClsGedcomLine& regel = Cursor.CurrentRecord();
    const QString waarde = regel.Value().trimmed().toString();
    if (!first) {
        first = waarde;
        return true;
    }
    const char16_t* label = regel.Tag == GedcomTag::DATE ? NsNotitieregel::AndereDatum : NsNotitieregel::AnderePlaats;
    const int32_t regelnummer = Cursor.LineNumber();
    Cursor.SkipSubstructures();
    // The same value again says nothing new.
    if (waarde.isEmpty() || waarde == *first)
        return false;
    note = NsNotitieregel::VoegToe(note, label, event, waarde);
    CountLoss(Vertaal(u"Tweede datum of plaats van een gebeurtenis als regel van haar notitie bewaard"_s), regelnummer, 0);
    return false;
}

int32_t ClsGedcom::SecondEventLine() const
{
    const std::vector<ClsGedcomLine>& regels = Lines();
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    bool datum = false;
    bool plaats = false;
    bool tweedeDatum = false;
    bool tweedePlaats = false;
    int32_t tweede = -1;
    for (size_t i = size_t(Cursor.CurrentLine()); i < regels.size() && regels[i].Level > niveau; ++i) {
        const ClsGedcomLine& r = regels[i];
        if (r.Level != niveau + 1 || (r.Tag != GedcomTag::DATE && r.Tag != GedcomTag::PLAC))
            continue;
        const bool isDatum = r.Tag == GedcomTag::DATE;
        if (tweede < 0 && !(isDatum ? datum : plaats)) {
            (isDatum ? datum : plaats) = true;
            continue;
        }
        if (tweede < 0)
            tweede = int32_t(i);
        (isDatum ? tweedeDatum : tweedePlaats) = true;
    }
    return datum && plaats && tweedeDatum && tweedePlaats ? tweede : -1;
}

QString ClsGedcom::AddEventNote(const QString& note, QStringView event, bool shared, std::vector<Notitiebron>* citations)
{
    namespace R = NsNotitieregel;
    const bool eigen = Cursor.CurrentRecord().Pointer().isNull();
    const QString text = ReadNoteText(citations);
    // A later date or place of the event, as an export gives it back below the event.
    if (const char16_t* label = eigen ? R::AndereWaardevorm(text) : nullptr)
        return R::VoegToe(note, label, event, R::Lees(text, label).front().tekst);
    // One value and one type per event: a second note of that form is the user's.
    if (const char16_t* label = m_gedcom7 && eigen ? R::Waardevorm(text) : nullptr; label && !R::Vind(note, label, event))
        return R::VoegToe(note, label, event, R::Lees(text, label).front().tekst);
    // A user's note that would be read as the value is written by a 7.0 export with its
    // marks, and read as it stands.
    const QString gemarkeerd = m_gedcom7 && eigen && R::GemerkteWaardevorm(text) ? text : R::MarkeerEigen(text, m_labelvormen);
    if (shared)
        return R::VoegToe(note, R::Notitie, event, gemarkeerd);
    return AppendNoteLine(note, gemarkeerd, QString());
}

std::vector<ClsGedcom::Notitiebron::Detail> ClsGedcom::CitationDetails()
{
    namespace R = NsNotitieregel;
    // The QUAY and the DATA date are read here: the source reader reads the citation's
    // lines as its text.
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    const std::vector<ClsGedcomLine>& regels = Lines();
    std::vector<Notitiebron::Detail> gevonden;
    bool inData = false;
    for (size_t i = size_t(Cursor.CurrentLine()); i < regels.size() && regels[i].Level > niveau; ++i) {
        const ClsGedcomLine& r = regels[i];
        if (r.Level == niveau + 1)
            inData = r.Tag == GedcomTag::DATA;
        const QString waarde = r.Value().trimmed().toString();
        if (r.Level == niveau + 1 && r.Tag == GedcomTag::QUAY) {
            bool getal = false;
            const int zekerheid = waarde.toInt(&getal);
            // GEDCOM knows the certainties 0 to 3; another value is no certainty.
            if (getal && zekerheid >= 0 && zekerheid <= 3)
                gevonden.push_back({R::Zekerheid, QString::number(zekerheid), int32_t(i)});
            else if (!waarde.isEmpty())
                CountNotKept(u"QUAY "_s + waarde, int32_t(i));
        } else if (inData && r.Level == niveau + 2 && r.Tag == GedcomTag::DATE) {
            // The text the date stands for, as an event's date is read: a 7.0 PHRASE, a
            // 5.5.1 phrase or interpreted date, so that an export's date reads back alike.
            QString tekst = GedcomDatumtekst::UitDatumwaarde(waarde);
            if (i + 1 < regels.size() && regels[i + 1].Level == niveau + 3 && regels[i + 1].Tag == GedcomTag::PHRASE)
                tekst = regels[i + 1].Value().trimmed().toString();
            if (!tekst.isEmpty())
                gevonden.push_back({R::Brondatum, tekst, int32_t(i)});
        }
    }
    return gevonden;
}

uint32_t ClsGedcom::ReadEventCitation(uint32_t source, QString& note, QStringView event)
{
    Notitiebron vermelding;
    vermelding.details = CitationDetails();
    vermelding.bron = ReadSourceText();
    return MergeCitation(source, vermelding, note, event);
}

uint32_t ClsGedcom::MergeCitation(uint32_t source, const Notitiebron& citation, QString& note, QStringView event)
{
    namespace R = NsNotitieregel;
    const uint32_t bron = MergeSourceText(source, citation.bron, QString());
    // An event keeps one source, into which further citations merge; a later citation's
    // certainty or date that differs from the first has no place of its own.
    for (const Notitiebron::Detail& g : citation.details) {
        if (const std::optional<QString> al = R::Vind(note, g.label, event)) {
            if (*al != g.tekst)
                CountNotKept((g.label == R::Zekerheid ? u"QUAY "_s : u"DATA DATE "_s) + g.tekst, g.regel);
            continue;
        }
        note = R::VoegToe(note, g.label, event, g.tekst);
    }
    return bron;
}

QString ClsGedcom::NietOvergenomenMelding(qsizetype aantal, const QStringList& namen)
{
    return QString::number(aantal) + Vertaal(u" GEDCOM-gegevens niet overgenomen (de stamboom heeft er geen plaats voor): "_s)
         + namen.join(u", "_s);
}

void ClsGedcom::CountNotKept(const QString& what, int32_t lineIndex)
{
    // A line that is read more than once (in a note record that several structures name)
    // is counted once.
    if (!m_notKeptLines.contains(lineIndex)) {
        m_notKeptLines.insert(lineIndex);
        m_notKept.emplace_back(lineIndex, what);
    }
}

void ClsGedcom::LogNotKept()
{
    constexpr qsizetype GenoemdeNamen = 10;
    QStringList namen;
    for (const auto& [index, wat] : m_notKept) {
        if (namen.size() == GenoemdeNamen) {
            namen << u"…"_s;
            break;
        }
        namen << wat + Vertaal(u" (regel "_s) + QString::number(index + 1) + u')';
    }
    if (!m_notKept.empty())
        Log(NietOvergenomenMelding(qsizetype(m_notKept.size()), namen), 1);
    m_notKept.clear();
    m_notKeptLines.clear();
}

std::optional<int32_t> ClsGedcom::ValueAsNumber()
{
    const QString waarde = Cursor.CurrentRecord().Value().trimmed().toString();
    bool goed = false;
    const int32_t getal = waarde.toInt(&goed);
    if (goed)
        return getal;
    Log(Vertaal(u"Ongeldig getal "_s) + waarde + Vertaal(u" op regel "_s) + QString::number(Cursor.LineNumber()), 1);
    return std::nullopt;
}

bool ClsGedcom::EnterFollow()
{
    constexpr int32_t MaximaleDiepte = 64;
    if (m_followDepth >= MaximaleDiepte) {
        Log(Vertaal(u"Verwijzingen te diep genest op regel "_s) + QString::number(Cursor.LineNumber()), 1);
        return false;
    }
    ++m_followDepth;
    return true;
}

QString ClsGedcom::ReadNoteText(std::vector<Notitiebron>* citations)
{
    if (Cursor.CurrentRecord().Pointer().isNull())
        return ReadNoteTextHere(citations);
    QString tekst;
    // An unknown id and a pointer back into a note being read give the empty text.
    ClsGedcomXReference* verwijzing = Cursor.Reference();
    if (verwijzing == nullptr || !EnterFollow())
        return tekst;
    const Diepte diepte(m_followDepth);
    MarkRecordRead(verwijzing->LineIndex);
    Cursor.FollowReference(*verwijzing, [&] { tekst = ReadNoteText(citations); });
    return tekst;
}

QString ClsGedcom::ReadOwnNoteText(QStringView exceptLabel, QStringView exceptEvent, std::vector<Notitiebron>* citations)
{
    return NsNotitieregel::MarkeerEigen(ReadNoteText(citations), m_labelvormen, exceptLabel, exceptEvent);
}

QString ClsGedcom::ReadNoteTextHere(std::vector<Notitiebron>* citations)
{
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    QString tekst = Cursor.CurrentRecord().Value().toString();
    while (ReadSubLine(niveau)) {
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        if (IsNoteTag(regel.Tag) || regel.Tag == GedcomTag::TEXT) {
            tekst += regel.Value();
        } else if (regel.Tag == GedcomTag::SOUR && regel.Level == niveau + 1) {
            // The tree holds no citation of a note: it is one of what the note stands in.
            if (citations == nullptr) {
                CountNotKept((u"SOUR "_s + regel.Pointer().toString()).trimmed(), Cursor.RecordLine());
            } else {
                Notitiebron vermelding;
                vermelding.details = CitationDetails();
                vermelding.bron = ReadSourceText();
                if (vermelding.bron != 0)
                    citations->push_back(std::move(vermelding));
            }
        }
    }
    return tekst;
}

uint32_t ClsGedcom::ReadSourceText()
{
    // Media of a citation that its reader left are no one else's.
    m_citationMedia.clear();
    if (Cursor.CurrentRecord().Pointer().isNull())
        return Db().bronnen.tekstId(ReadSourceLines(true), true);
    uint32_t id = 0;
    // Each source record is converted once; its citations share the text.
    if (ClsGedcomXReference* verwijzing = Cursor.Reference()) {
        if (verwijzing->Value == 0) {
            MarkRecordRead(verwijzing->LineIndex);
            Cursor.FollowReference(*verwijzing, [&] { verwijzing->Value = int32_t(ReadSourceTextHere()); });
        }
        id = uint32_t(verwijzing->Value);
    }
    // The lines below a citation (its page, its data, its notes) belong to the citation: they
    // are added to the source's text, and are no part of the structure around the citation.
    const QString citaat = ReadSourceLines(true);
    if (citaat.isEmpty())
        return id;
    ClsBestandMetTekstrecords& bronnen = Db().bronnen;
    // Joined where the source's text stands: one string made, not three.
    QString tekst;
    bronnen.bezoekTekst(id, [&](QStringView bron) {
        tekst.reserve(bron.size() + 1 + citaat.size());
        tekst += bron;
    });
    tekst += u' ';
    tekst += citaat;
    return bronnen.tekstId(QStringView(tekst).trimmed(), true);
}

uint32_t ClsGedcom::ReadSourceTextHere()
{
    return Db().bronnen.tekstId(ReadSourceLines(false), true);
}

QString ClsGedcom::ReadSourceLines(bool citation)
{
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    QString tekst = Cursor.CurrentRecord().Value().toString();
    if (!tekst.isEmpty())
        tekst += u' ';
    while (ReadSubLine(niveau)) {
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        switch (regel.Tag) {
        case GedcomTag::ABBR:
        case GedcomTag::AUTH:
        case GedcomTag::NAME:
        case GedcomTag::PAGE:
        case GedcomTag::PUBL:
        case GedcomTag::REFN:
        case GedcomTag::TEXT:
        case GedcomTag::TITL:
            tekst += regel.Value();
            break;
        case GedcomTag::NOTE:
        case GedcomTag::SNOTE:
            tekst += ReadNoteText();
            break;
        case GedcomTag::REPO:
            // The tree has no repositories: where the source is kept is part of its text.
            tekst += ReadRepositoryText();
            break;
        case GedcomTag::DATA:
            // A citation's DATA gives its date and text, read with the lines below; a source
            // record's names what it records.
            if (citation)
                continue;
            tekst += ReadSourceDataText();
            break;
        case GedcomTag::OBJE:
        case GedcomTag::U_OBJE:
            // A scan of the record a citation names belongs to the event it is cited for;
            // its title is the medium's, not the source's.
            if (citation)
                ReadCitationMedium();
            else
                Cursor.SkipSubstructures();
            continue;
        default:
            continue;
        }
        if (!tekst.isEmpty())
            tekst += u' ';
    }
    return tekst.trimmed();
}

QString ClsGedcom::ReadRepositoryText()
{
    QStringList delen;
    QStringList nummers;
    const auto lees = [&] {
        const uint32_t niveau = Cursor.CurrentRecord().Level;
        if (Cursor.CurrentRecord().Pointer().isNull() && !Cursor.CurrentRecord().Value().trimmed().isEmpty())
            delen << Cursor.CurrentRecord().Value().trimmed().toString();
        while (ReadSubLine(niveau)) {
            const ClsGedcomLine& regel = Cursor.CurrentRecord();
            QString waarde = regel.Value().trimmed().toString();
            switch (regel.Tag) {
            case GedcomTag::NAME:
            case GedcomTag::ADR1:
            case GedcomTag::ADR2:
            case GedcomTag::ADR3:
            case GedcomTag::CITY:
            case GedcomTag::STAE:
            case GedcomTag::POST:
            case GedcomTag::CTRY:
            case GedcomTag::PHON:
            case GedcomTag::EMAIL:
            case GedcomTag::FAX:
            case GedcomTag::WWW:
                break;
            case GedcomTag::ADDR:
                // The continuation lines of an address are its lines.
                waarde.replace(Regeleinde, u", "_s);
                break;
            case GedcomTag::NOTE:
            case GedcomTag::SNOTE:
                waarde = ReadNoteText().trimmed();
                break;
            case GedcomTag::CALN:
                // A call number may give only its medium.
                nummers << waarde;
                continue;
            case GedcomTag::MEDI:
                if (!waarde.isEmpty() && !nummers.isEmpty())
                    nummers.back() += (nummers.back().isEmpty() ? u"("_s : u" ("_s) + waarde + u')';
                continue;
            default:
                continue;
            }
            if (!waarde.isEmpty())
                delen << waarde;
        }
    };
    if (!Cursor.CurrentRecord().Pointer().isNull()) {
        ClsGedcomXReference* verwijzing = Cursor.Reference();
        if (verwijzing != nullptr && verwijzing->Tag == GedcomRecord::REPO && EnterFollow()) {
            const Diepte diepte(m_followDepth);
            MarkRecordRead(verwijzing->LineIndex);
            Cursor.FollowReference(*verwijzing, lees);
        }
    }
    // The link's own lines: the call numbers, a note.
    lees();
    nummers.removeAll(QString());
    QString tekst;
    if (!delen.isEmpty())
        tekst = Vertaal(u"Bewaarplaats: "_s) + delen.join(u", "_s);
    if (!nummers.isEmpty())
        tekst += (tekst.isEmpty() ? Vertaal(u"Inventarisnummer: "_s) : Vertaal(u"; inventarisnummer: "_s))
               + nummers.join(u", "_s);
    return tekst;
}

QString ClsGedcom::ReadSourceDataText()
{
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    QStringList gebeurtenissen;
    QStringList instanties;
    QString rest;
    while (ReadSubLine(niveau)) {
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        const QString waarde = regel.Value().trimmed().toString();
        switch (regel.Tag) {
        case GedcomTag::EVEN: {
            // The events recorded, with the period and the place of their records.
            QStringList bij;
            const uint32_t evenNiveau = regel.Level;
            const QString soorten = waarde;
            while (ReadSubLine(evenNiveau)) {
                const ClsGedcomLine& onder = Cursor.CurrentRecord();
                if ((onder.Tag == GedcomTag::DATE || onder.Tag == GedcomTag::PLAC) && !onder.Value().trimmed().isEmpty())
                    bij << onder.Value().trimmed().toString();
            }
            QString deel = soorten;
            if (!bij.isEmpty())
                deel += (deel.isEmpty() ? u"("_s : u" ("_s) + bij.join(u"; "_s) + u')';
            if (!deel.isEmpty())
                gebeurtenissen << deel;
            break;
        }
        case GedcomTag::AGNC:
            if (!waarde.isEmpty())
                instanties << waarde;
            break;
        case GedcomTag::NOTE:
        case GedcomTag::SNOTE:
            rest += ReadNoteText() + u' ';
            break;
        case GedcomTag::TEXT:
            rest += regel.Value();
            rest += u' ';
            break;
        default:
            break;
        }
    }
    QString tekst;
    if (!gebeurtenissen.isEmpty())
        tekst += Vertaal(u"Vastgelegde gebeurtenissen: "_s) + gebeurtenissen.join(u", "_s) + u". "_s;
    if (!instanties.isEmpty())
        tekst += Vertaal(u"Instantie: "_s) + instanties.join(u", "_s) + u". "_s;
    return (tekst + rest).trimmed();
}

uint32_t ClsGedcom::MergeSourceText(uint32_t oldSourceId, uint32_t newSourceId, const QString& label)
{
    ClsBestandMetTekstrecords& bronnen = Db().bronnen;
    QString tekst = oldSourceId != 0 ? bronnen.geefTekst(oldSourceId) + Regeleinde : QString();
    tekst += label + bronnen.geefTekst(newSourceId);
    return bronnen.tekstId(tekst.trimmed(), true);
}

uint32_t ClsGedcom::AppendAddressLine(uint32_t oldId, const QString& line)
{
    ClsBestandMetTekstrecords& straten = Db().straten;
    return straten.tekstId(AppendLine(straten.geefTekst(oldId), line).trimmed(), true);
}

void ClsGedcom::ReadAddress(ClsFeitRecord& fact)
{
    ClsDatabase& db = Db();
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    {
        // Only the first line: continuation lines repeat what the address lines say.
        QStringView adres = Cursor.CurrentRecord().Value();
        const qsizetype einde = adres.indexOf(Regeleinde);
        if (einde >= 0)
            adres = adres.left(einde);
        fact.WaardeId = db.straten.tekstId(adres, true);
    }
    QString notitie;
    while (ReadSubLine(niveau)) {
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        const QString waarde = regel.Value().toString();
        switch (regel.Tag) {
        case GedcomTag::ADR1:
        case GedcomTag::ADR2:
        case GedcomTag::ADR3:
            fact.WaardeId = AppendAddressLine(fact.WaardeId, waarde);
            break;
        case GedcomTag::CITY:
            fact.PlaatsId = db.plaatsen.tekstId(waarde, true);
            break;
        case GedcomTag::CTRY:
            fact.LandId = db.landen.tekstId(waarde, true);
            break;
        case GedcomTag::POST:
            fact.zetPostcode(waarde.left(15));
            break;
        case GedcomTag::NOTE:
        case GedcomTag::SNOTE:
            notitie = AppendNoteLine(notitie, ReadOwnNoteText(), QString());
            break;
        case GedcomTag::SOUR:
            fact.BronId = MergeSourceText(fact.BronId, ReadSourceText(), QString());
            break;
        case GedcomTag::U_PLACAS:
            db.plaatsen.ZetDoorverwijzing(fact.PlaatsId, db.plaatsen.tekstId(waarde, true), true);
            break;
        case GedcomTag::U_ADDRAS:
            db.straten.ZetDoorverwijzing(fact.WaardeId, db.straten.tekstId(waarde, true), true);
            break;
        case GedcomTag::U_CTRYAS:
            db.landen.ZetDoorverwijzing(fact.LandId, db.landen.tekstId(waarde, true), true);
            break;
        default:
            notitie = LogUnsupportedTag(notitie, GedcomTag::ADDR);
            break;
        }
    }
    // A note the fact had before the address is kept before the address's own.
    if (!notitie.isEmpty())
        fact.NotitieId = db.notities.tekstId(AppendLine(db.notities.geefTekst(fact.NotitieId), notitie), true);
}

void ClsGedcom::ReadQuality(int32_t& quality)
{
    quality = 0;
    if (!Cursor.AppendContinuation())
        return;
    const ClsGedcomLine& regel = Cursor.CurrentRecord();
    if (regel.Tag == GedcomTag::U_QUAY && !regel.Value().isEmpty()) {
        quality = ValueAsNumber().value_or(0);
        return;
    }
    Cursor.UnreadLine();
}

void ClsGedcom::ReadChildQuality(int32_t& fatherQuality, int32_t& motherQuality)
{
    fatherQuality = 0;
    motherQuality = 0;
    // The first of four bits that is set gives the certainty 0 to 3.
    const auto uitBits = [](int32_t getal, int32_t eersteBit, int32_t& zekerheid) {
        for (int32_t i = 0; i < 4; ++i) {
            if ((getal & (eersteBit << i)) != 0) {
                zekerheid = i;
                return;
            }
        }
    };
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    while (ReadSubLine(niveau)) {
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        if (regel.Value().isEmpty())
            continue;
        switch (regel.Tag) {
        case GedcomTag::U_QUAY:
            if (const std::optional<int32_t> getal = ValueAsNumber()) {
                uitBits(*getal, 16, fatherQuality);
                uitBits(*getal, 1, motherQuality);
            }
            break;
        case GedcomTag::U_QUAYHUSB:
            if (const std::optional<int32_t> getal = ValueAsNumber())
                fatherQuality = *getal;
            break;
        case GedcomTag::U_QUAYWIFE:
            if (const std::optional<int32_t> getal = ValueAsNumber())
                motherQuality = *getal;
            break;
        default:
            break;
        }
    }
}

void ClsGedcom::ReadChangeDate(ClsDatum& date, ClsTijd& time)
{
    date = ClsDatum();
    time = ClsTijd(0u);
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    while (ReadSubLine(niveau)) {
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        if (regel.Tag == GedcomTag::DATE || regel.Tag == GedcomTag::U_DATE)
            date.UitTekst(regel.Value().toString(), true);
        else if (regel.Tag == GedcomTag::TIME)
            time.LeesTekst(regel.Value().toString());
    }
}

void ClsGedcom::ReadRegistration(ClsPersoonRecord& person, int32_t eventCode, ClsDatum& date, int32_t& sourceId,
                                 const QString& value)
{
    // Called at the TYPE line: its siblings in the EVEN belong to the registration too.
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    const char16_t* woord = eventCode == AssociatieGeboorteaangifte ? NsNotitieregel::Geboorteaangifte
                                                                    : NsNotitieregel::Overlijdensaangifte;
    int32_t& noteId = person.*NsBewaardeDatumtekst::Notitieveld(NsNotitieregel::NotitieVan(woord));
    // What the registration's fields cannot hold goes into the note of the birth or the
    // death, as lines that name the registration.
    QString gedeeld = Db().notities.geefTekst(uint32_t(noteId));
    const QString voor = gedeeld;
    if (IsOwnValue(value))
        gedeeld = NsNotitieregel::VoegToe(gedeeld, NsNotitieregel::Waarde, woord, value);
    // What does not fit it otherwise is only reported.
    QString notitie;
    while (Cursor.AppendContinuation()) {
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        if (regel.Level < niveau) {
            Cursor.UnreadLine();
            break;
        }
        if (PassToHandler(person, &eventCode, notitie, GedcomTag::EVEN))
            continue;
        switch (regel.Tag) {
        case GedcomTag::DATE:
            if (date.isLeeg())
                date = SingleDate(gedeeld, woord);
            break;
        case GedcomTag::U_DATE:
            date = DateFrom(regel);
            break;
        case GedcomTag::SOUR:
            sourceId = int32_t(ReadEventCitation(uint32_t(sourceId), gedeeld, woord));
            StoreCitationMedia(person, eventCode, person.Id);
            break;
        case GedcomTag::NOTE:
        case GedcomTag::SNOTE: {
            // A citation of the registration's note is one of the registration.
            std::vector<Notitiebron> bronnen;
            gedeeld = AddEventNote(gedeeld, woord, true, &bronnen);
            for (const Notitiebron& b : bronnen)
                sourceId = int32_t(MergeCitation(uint32_t(sourceId), b, gedeeld, woord));
            break;
        }
        case GedcomTag::CAUS:
            gedeeld = NsNotitieregel::VoegToe(gedeeld, NsNotitieregel::Aanleiding, woord, regel.Value());
            break;
        case GedcomTag::OBJE:
        case GedcomTag::U_OBJE:
            ReadMultimediaLink(person, eventCode, person.Id, &gedeeld, woord);
            break;
        default:
            break;
        }
    }
    if (gedeeld != voor)
        noteId = int32_t(Db().notities.tekstId(gedeeld, true));
}

void ClsGedcom::AddFactToPerson(uint32_t personId, const std::vector<uint32_t>& materialIds, ClsFeitRecord& fact)
{
    ClsDatabase& db = Db();
    if (db.voegFeitToe(personId, Joinsoort::Persoon, fact, false) == 0)
        return;
    for (const uint32_t materialId : materialIds) {
        ClsMateriaalJoinRecord sleutel(personId, Joinsoort::Persoon, materialId, Joinsoort::Materiaal);
        std::optional<ClsMateriaalJoinRecord> koppeling = db.materiaalkoppeling(sleutel);
        if (!koppeling) {
            ClsLog::Instantie().Fout(db.materiaalkoppelingen.alias() + u" eerste record niet gevonden"_s);
            continue;
        }
        koppeling->GebeurtenisId = fact.Id;
        ReplaceMaterialJoin(*koppeling);
    }
}

