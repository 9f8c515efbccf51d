#pragma once
// The GEDCOM import: reads one GEDCOM file into the open family tree, on its own worker
// thread (Start) or directly on the calling thread (Execute).
//
// The first pass is the parser's (OpenFile, CheckStructure); this class adds the tree, the
// thread, the callbacks, the reservation of the tree's text tables and the second pass that
// converts the header, the families and the persons. The conversion routines of the tags are
// registered in Handlers before the second pass and read the lines through Cursor.
//
// The callbacks run on the main thread while the import thread waits for them. The outcome
// is Cancelled, read by the caller once the run has ended: true when an error or a stop
// ended it. Records written before that remain in the tree; the caller decides what to do
// with a tree it made for the import.

#include "gedcom/ClsGedcomCursor.h"
#include "gedcom/ClsGedcomHandlers.h"
#include "gedcom/ClsGedcomParser.h"
#include "gedcom/ClsGedcomTeruggave.h"
#include "platform/ClsThreadBasis.h"
#include "settings/PrivacyModusPerThread.h"
#include "store/ClsKoppelingRecord.h"
#include "store/ClsPersoonRecord.h"
#include "store/ClsRelatieRecord.h"
#include "store/ClsFeitRecord.h"
#include "store/ClsMateriaalJoinRecord.h"
#include "store/ClsMateriaalRecord.h"
#include "util/NsNotitieregel.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class ClsDatabase;
class ClsBestandMetTekstrecords;

class ClsGedcom : public ClsThreadBasis, public ClsGedcomParser {
public:
    using ProgressCallback = std::function<void(int32_t maximum, int32_t position)>;
    using LogCallback = std::function<void(const QString& text, int32_t level)>;
    using StatusCallback = std::function<void(const QString& text)>;
    using EndCallback = std::function<void(ClsGedcom& import)>;

    // Each callback may be empty. The thread is created suspended.
    ClsGedcom(ProgressCallback onProgress, LogCallback onLog, StatusCallback onStatus);
    ~ClsGedcom() override;

    // Inherited: SetImportParameters(text, encoding). The text is the whole file as
    // LeesTekstbestand read it; the import keeps it for the run.

    // Options: set after construction and before the run; back at these defaults after it.
    bool ConvertName = true;          // names in upper and lower case
    bool ConvertPrefix = true;        // name prefixes in their own field
    bool UnknownToNote = false;       // unsupported data into a note
    bool ImportUserSettings = false;  // read the submitter data
    // The second pass finds the records it gives back in stretches of at least this many
    // lines side by side (a test walks a small file in several).
    void SetTeruggavestuk(size_t regels) { m_teruggavestuk = regels; }

    // Runs on the main thread once the thread has ended (also after an error).
    void SetOnEnd(EndCallback onEnd);
    // Lets the thread run Execute.
    void Start() { start(); }
    // Main thread: asks the thread to stop and waits for its end, serving its callbacks
    // meanwhile; the run is cancelled unless it had imported the whole file before it saw
    // the stop. A thread that never ran does not run any more, and is cancelled.
    void Stop();
    // The import itself, into the open tree (Nskestrum::OpenDatabase); nothing when no tree is
    // open. Called by the thread, or directly on the main thread.
    void Execute();

    // The run failed or was stopped.
    std::atomic<bool> Cancelled{false};
    // Set by the run once it has looked at a stop for the last time.
    std::atomic<bool> m_laatsteKijkVoorbij{false};
    // Why an error stopped the last run, with its line where it has one ("... (regel 12)");
    // empty after a run that ended, or that the user stopped.
    QString Stopreden;
    // An error that stops the run at a line: logged with the line, and kept as Stopreden.
    void StopMetFout(const QString& message, int32_t line);
    // The file ends without its "0 TRLR" line, at the end of a record or inside one (a copy
    // or download that broke off): the number of its last line as the import counts lines;
    // 0 for a file that ends as it should. Set by the structure check of the last run.
    int32_t IngekortOpRegel = 0;
    // What the summary and the log say of such a file.
    static QString IngekortMelding(int32_t regel);

    // Level 0 information, 1 an error; each runs its callback on the main thread.
    void Log(const QString& text, int32_t level) override;
    void ShowStatus(const QString& text) override;
    void ReportProgress(int32_t maximum, int32_t position) override;
    bool StopRequested() const override { return isStopGevraagd(); }
    // A reader's stop request: ends the run at the next record.
    void Terminate() { vraagStop(); }
    // As Stop without its wait: the import's Annuleer.
    void annuleer() override
    {
        Cancelled = true;
        vraagStop();
    }

    // The last values handed to the callbacks.
    QString MessageText;
    int32_t LogLevel = 0;
    int32_t ProgressMaximum = 0;
    int32_t ProgressPosition = 0;

    // Makes room in a text table for byteCount bytes of text and recordCount texts; raises
    // ClsGedcomFout "Te weinig geheugen " + the table's name when the room cannot be had.
    static void ReserveMemory(ClsBestandMetTekstrecords& table, int64_t byteCount, int64_t recordCount);
    // The image size of a text table and the size of the block that holds it, in bytes.
    static std::pair<int64_t, int64_t> TextTableMemoryUse(const ClsBestandMetTekstrecords& table);

    // ---- The second pass.

    // The tree being imported into; set by Execute for the run.
    ClsDatabase* Database = nullptr;
    ClsDatabase& Db() { return *Database; }
    // The one cursor of the second pass.
    ClsGedcomCursor Cursor{*this};
    // The conversion routines by tag, filled before the second pass.
    ClsGedcomHandlers Handlers;
    // Position in the person-link index for the next link the family records add: the
    // index's record count before the import, advanced per link record.
    int32_t NextLinkSlot = 0;
    // The person links the import made, in pairs: the tree's bulk entry, in the room
    // reserved from the structure check's estimate. A pedigree changes them in place; they
    // join the index in one sorted merge when the run ends, on every way out, so the index
    // never holds unfilled or unsorted records.
    std::vector<ClsKoppelingRecord>& NewLinks();
    // The cross-reference id of the record being read (INDI or FAM).
    QString RecordId;

    // Header, families, persons; the links and persons join the tree when the run ends.
    void Process();
    // The loaded HEAD record.
    void ReadHeaderRecord();
    // The loaded INDI record, into a new person.
    void ReadPersonRecord();
    // A flag line of the program's own in an INDI record into the person; false for any
    // other line.
    bool ReadPersonFlag(ClsPersoonRecord& person, const ClsGedcomLine& line);
    // The lines of the death in the person's note (a death note without a death event)
    // taken into the person's death note.
    void TakeDeathNote(ClsPersoonRecord& person, QString& note);
    // The loaded FAM record, into a relation with its links.
    void ReadFamilyRecord();
    // The partners of the loaded FAM record (its HUSB and WIFE lines) with the certainty of
    // their link; false when the record names a partner twice, which stops the import.
    bool ReadFamilyPartners(uint32_t& husband, uint32_t& wife, int32_t& quality);
    // Whether a line of a FAM record states a marriage.
    static bool StatesMarriage(const ClsGedcomLine& line);

    // ==== Facts, attributes, birth, family and witness details, relation and event types and roles
    void RegisterFactHandlers();

    // Every conversion routine reads the lines below the line it was called on: this loads
    // the next of them, and gives false, with the line that ends the structure unread, once
    // a line is not below that level.
    bool ReadSubLine(uint32_t level);
    // Whether the loaded line has lines below it.
    bool HasSubLines() const;
    // Whether a value is the word, compared as the locale compares, case ignored.
    static bool IsWord(QStringView value, const char16_t* word);
    // Passes the loaded line to the routine its tag has for this kind of record: an
    // association with the event, any other line through Handlers. A line whose routine
    // converts into the other kind of record is reported as unsupported (into note, with the
    // record kind) and passed over with its lines. False when the tag has no routine.
    // Readers of an event pass their sub-lines here, so that associations get its code.
    bool PassToHandler(ClsPersoonRecord& person, const int32_t* event, QString& note, int32_t recordKind);
    bool PassToHandler(ClsRelatieRecord& relation, const int32_t* event, QString& note, int32_t recordKind);

    // Facts and attributes of a person. Sub-lines they do not convert are reported as
    // unsupported, also lines that have a routine of their own.
    void ReadFact(ClsPersoonRecord& person);
    void ReadEvent(ClsPersoonRecord& person);
    void ReadOccupation(ClsPersoonRecord& person);
    void ReadReligion(ClsPersoonRecord& person);
    void ReadEducation(ClsPersoonRecord& person);
    void ReadTitle(ClsPersoonRecord& person);
    void ReadProperty(ClsPersoonRecord& person);
    void ReadResidence(ClsPersoonRecord& person);
    void ReadMention(ClsPersoonRecord& person);
    void ReadImmigration(ClsPersoonRecord& person);
    void ReadEmigration(ClsPersoonRecord& person);
    void ReadNaturalisation(ClsPersoonRecord& person);

    // Vital events, publication choices, creation stamp and pedigree of a person. A sub-line
    // with a routine of its own goes to that routine (associations with the event code);
    // other sub-lines they do not list are passed over.
    void ReadBirth(ClsPersoonRecord& person);
    void ReadBaptism(ClsPersoonRecord& person);
    void ReadDeath(ClsPersoonRecord& person);
    // kind: the disposal form (0 cremation ... 5 resomation); none is a burial.
    void ReadDisposal(ClsPersoonRecord& person, const int32_t* kind);
    void ReadCremation(ClsPersoonRecord& person);
    void ReadResomation(ClsPersoonRecord& person);
    void ReadBodyToScience(ClsPersoonRecord& person);
    void ReadMissing(ClsPersoonRecord& person);
    void ReadDisposalUnknown(ClsPersoonRecord& person);
    void ReadPrivacy(ClsPersoonRecord& person);
    void ReadCreation(ClsPersoonRecord& person);
    void ReadChildFamilyLink(ClsPersoonRecord& person);
    // ADOP: its FAMC makes the child's links to the parents its ADOP line names (both when
    // it names none) adoptive; the other lines of the event are unsupported.
    void ReadAdoption(ClsPersoonRecord& person, QString& note);
    // A second birth, baptism, death or disposal of a person: the first stays whole, this one
    // is reported as unsupported and, with UnknownToNote, kept in the note with its lines.
    void SkipSecondEvent(QString& note);
    // The codes of the events an association can stand in. Media under an event are joined
    // with the codes of ClsMateriaalHoofdvenster: the same numbers, but for the disposal.
    static constexpr int32_t AssociatieLijkbezorging = 7;
    static constexpr int32_t AssociatieDoop = 15;
    static constexpr int32_t AssociatieHuwelijk = 123;
    static constexpr int32_t AssociatieOndertrouw = 130;
    static constexpr int32_t AssociatieKerkelijkHuwelijk = 277;
    static constexpr int32_t AssociatieEinde = 278;
    static constexpr int32_t AssociatieGeboorteaangifte = 589;
    static constexpr int32_t AssociatieOverlijdensaangifte = 591;
    // ASSO and _ASSO: under an event (its code) role links, otherwise witness links named by
    // a RELA word. Without a pointer the structure is passed over.
    void ReadAssociation(ClsPersoonRecord& person, const int32_t* event);
    void ReadAssociation(ClsRelatieRecord& relation, const int32_t* event);
    // Events of a relation in a family record.
    void ReadMarriage(ClsRelatieRecord& relation);
    void ReadMarriageNotice(ClsRelatieRecord& relation);
    void ReadDivorce(ClsRelatieRecord& relation);

    // The loaded TYPE line's word as the kind of the relation; the result is 1 for a church
    // wedding, 2 registered, 3 living together, 4 another relation, 5 none, 6 not given,
    // 0 a marriage or an unknown word.
    int32_t ConvertRelationType(ClsRelatieRecord& relation);
    // The result ConvertRelationType gives for a TYPE word, without changing a relation.
    static int32_t RelationTypeResult(QStringView word);
    // An association outside any event: at most one witness link named by its RELA word.
    void ConvertEventTypes(ClsPersoonRecord& person);
    // An association under an event (its code): at most one role link.
    void ConvertRoles(ClsPersoonRecord& person, int32_t event);
    void ConvertRoles(ClsRelatieRecord& relation, int32_t event);
    // An EVEN line of a family record: the fact goes to each known partner. With a
    // category, the loaded event (a marriage the relation has no room for) becomes a fact
    // of that category, its TYPE a note line.
    void ReadFamilyEvent(uint32_t husband, uint32_t wife, const QString& category = {});
    // The category of an EVEN without a TYPE, which names no kind of event.
    static constexpr char16_t EventCategory[] = u"Gebeurtenis";
    // A notice, licence or end of a relation whose own event is taken already (taken) is
    // read as a fact of each partner of that category and counted under message; false
    // otherwise.
    bool ReadLaterFamilyEvent(const ClsRelatieRecord& relation, bool taken, const QString& category,
                              const QString& message);

private:
    // What one fact structure is made of, and how one fact is read.
    struct Feitopzet;
    // The fact being read, its note and the material of its media link.
    struct Feitlezing {
        ClsFeitRecord feit;
        QString notitie;
        std::vector<uint32_t> materialen;
        QString plaatslabel;   // the label of its place, should it become a note line
        std::optional<QString> eersteDatum;   // the value of its first DATE (FirstOrOtherValue)
    };
    // The place of a fact whose kind keeps none goes into its note after all.
    void KeepPlaceOfKind(Feitlezing& lezing);
    // Counts a place kept as a labelled line of its fact's note, at the file's line.
    void CountPlaceAsNoteLine(int32_t line);
    void ReadPlainFact(ClsPersoonRecord& person, const Feitopzet& opzet);
    // A sub-line that only one kind of event converts, with the note being collected.
    using Eigenregel = std::function<void(const ClsGedcomLine& line, QString& note)>;
    // The fields of a vital event of a person, and of a relation's event other than its
    // marriage.
    struct Levensgebeurtenis;
    struct Relatiegebeurtenis;
    // The sub-lines of the loaded event: the lines every such event takes into its fields,
    // the others to ownLine (when given). A vital event stores its note; the relation's
    // event gives it.
    void ReadVitalEvent(ClsPersoonRecord& person, const Levensgebeurtenis& opzet, const Eigenregel& ownLine);
    QString ReadRelationEvent(ClsRelatieRecord& relation, const Relatiegebeurtenis& opzet, const Eigenregel& ownLine);
    void ReadFactOrEvent(ClsPersoonRecord& person, int32_t tag, const QString& value, bool categoryOfValue);
    // The sub-lines that most fact structures convert the same way, a bit per kind of line.
    enum Feitregel : uint32_t {
        Datums = 1,        // DATE, _DATE
        Aanleiding = 2,    // CAUS
        Plaatsregel = 4,   // PLAC: a category's place, else a note line
        Notities = 8,      // NOTE, SNOTE, _COMM
        Bronnen = 16,      // SOUR
        Media = 32,        // OBJE, _OBJE
    };
    static constexpr uint32_t AlleRegels = Datums | Aanleiding | Plaatsregel | Notities | Bronnen | Media;
    // A sub-line that most fact structures convert the same way; false when it is not one
    // of the lines the structure takes.
    bool ReadCommonFactLine(ClsPersoonRecord& person, Feitlezing& lezing, uint32_t lines, const QString& placeLabel);
    // The TYPE line of a FACT or EVEN: a kind's word puts the value into that kind's table;
    // any other word is the category, and the value is dropped.
    void ReadFactType(ClsFeitRecord& fact, const QString& value);
    // _EVENAS and _TITLAS of a FACT or EVEN: the sort text of a value of the kinds that have
    // one; false for other lines.
    bool ReadFactSortAs(const ClsFeitRecord& fact);
    void StoreFact(ClsPersoonRecord& person, Feitlezing& lezing, bool withMedia);
    // The fact structure's own value (not empty, not Y) as the labelled line of its note.
    static void KeepFactValue(QString& note, const QString& value);
    // The loaded line's value becomes the text by which the text id sorts.
    void SortAs(ClsBestandMetTekstrecords& table, uint32_t textId);
    ClsBestandMetTekstrecords& FactTable(int32_t kind);
    // The parents a relink takes: the husband's link, the wife's, or both.
    enum Ouders : uint32_t { Vader = 1, Moeder = 2, BeideOuders = 3 };
    // Each link of the child into the family (to the parents given) leaves the family's
    // relation for a relation id of its own and takes the kind.
    void RelinkChild(uint32_t child, uint32_t relationId, int32_t kind, uint32_t parents = BeideOuders);
    // The links a family record made: their place in NewLinks and its partners.
    struct Familielinks {
        size_t begin = 0;
        size_t eind = 0;
        uint32_t man = 0;
        uint32_t vrouw = 0;
    };
    QHash<uint32_t, Familielinks> m_familyLinks;
    size_t m_teruggavestuk = ClsGedcomTeruggave::Stukregels;
    // The places in NewLinks of each child's links out of a large family, by relation and
    // child, made the first time one of its children is linked again: a family of many
    // children is then not searched once for each.
    std::unordered_map<uint32_t, std::unordered_multimap<uint32_t, size_t>> m_childLinkPlaces;
    // The places of the child's links that RelinkChild looks at, in the family's order.
    std::vector<size_t> ChildLinkPlaces(uint32_t child, uint32_t relationId, const Familielinks& family);
    // The families of the person record being read, in the order of its FAMC lines.
    std::vector<uint32_t> m_childFamilies;
    // Those of its FAMS lines; kept from record to record, so that its room is taken once.
    std::vector<uint32_t> m_spouseFamilies;
    // The person's families in the order the record gives them (its FAMS lines, its FAMC
    // lines), where no date orders them: written into the person's waiting links.
    void KeepFamilyOrder(ClsPersoonRecord& person, const std::vector<uint32_t>& spouseFamilies);
    void AddRoleLink(uint32_t first, uint32_t second, uint32_t relationId, int32_t role, int32_t certainty);
    template <class Doel>
    bool PassToHandlerOf(Doel& target, const int32_t* event, QString& note, int32_t recordKind);
    // How many routines PassToHandler has running inside each other.
    int32_t m_handlerDepth = 0;

public:
    // A citation below a note: its source text id and the details the source text does not
    // hold (a QUAY, a DATA date: the label they are kept under, their text, their line).
    struct Notitiebron {
        struct Detail {
            const char16_t* label;
            QString tekst;
            int32_t regel;
        };
        uint32_t bron = 0;
        std::vector<Detail> details;
    };

    // ==== Date ranges, header details, unsupported tags, parsed lines, names, sub-record readers, media, surnames
    // The NAME handler.
    void RegisterNameHandlers();

    // Header: the loaded HEAD.SOUR, HEAD.GEDC and HEAD.SUBM line (or SUBM record line). Each
    // reads the lines below it and unreads the first line that is not below it.
    void DetectSourceProgram();
    void LogGedcomVersion();
    // Whether the header gives GEDCOM 7: only its exports give an event's value as a note.
    bool m_gedcom7 = false;
    void ReadSubmitter();
    // Handlers of two record kinds that only PRO-GEN writes inside a family: its church
    // relation record (ORDI) and its living together (_LIV).
    void ReadChurchRelationRecord(ClsRelatieRecord& relation);
    void ReadLivingTogether(ClsRelatieRecord& relation);
    // Counts the loaded line as unsupported (per record kind, level and tag) and gives the
    // note being collected, with the line added when UnknownToNote is on. The record kind
    // is the tag code of the structure the line stands in (GedcomTag::INDI, FAM, ADDR,
    // EVEN, ...). The lines below it are not skipped.
    QString LogUnsupportedTag(const QString& note, int32_t recordKind);
    // One log line per kind counted by LogUnsupportedTag: its first line and, when it
    // came more than once, how often. Written when the run ends, however it ends.
    void LogUnsupportedTags();
    // Counts what the tree could not take as the file gave it (text: what happened to it),
    // at the file's line; LogUnsupportedTags writes one line per text with its count, at
    // level (1 an error; 0 for what the tree kept another way).
    void CountLoss(const QString& text, int32_t line, int32_t level = 1);

    // Shared sub-record readers. Each starts at the loaded line, reads the lines below it
    // and unreads the first line that is not below it.
    // The text of the loaded NOTE or SNOTE line: the value with the values of its NOTE,
    // SNOTE and TEXT lines glued on; with a pointer the text of the record it names (a
    // pointer to no record, back into a record being read, or at the end of a chain of
    // records deeper than any file needs, gives the empty text).
    // A citation below the note (SOUR) goes, as its source text id with its QUAY and DATA
    // date, into citations, for the structure the note stands in; without citations it is
    // counted as not kept.
    QString ReadNoteText(std::vector<Notitiebron>* citations = nullptr);
    // The same as a note of the user's: its lines that begin like labelled lines marked
    // (NsNotitieregel::MarkeerEigen), the lines of the label and event given excepted.
    QString ReadOwnNoteText(QStringView exceptLabel = {}, QStringView exceptEvent = {},
                            std::vector<Notitiebron>* citations = nullptr);
    // The citations of a person's or a family's note as the note lines of the person's or
    // the family's own citations (GedcomBronvermelding) with their certainty, one a line; a
    // DATA date, which those lines have no place for, is counted as not kept.
    QString NoteCitationLines(const std::vector<Notitiebron>& citations);
    // note + CR LF + label + text; label + text when the note is empty.
    static QString AppendNoteLine(const QString& note, const QString& text, const QString& label);
    // text + CR LF + more; more when the text is empty.
    static QString AppendLine(const QString& text, const QString& more);
    // The source text id of the loaded SOUR line (a citation or an inline source). A SOUR
    // record is converted once; every citation of it without lines of its own shares its
    // id, a citation with a page or notes adds them to the record's text. 0 for no text.
    uint32_t ReadSourceText();
    // The old source's text + CR LF + label + the new source's text, as a source text id.
    uint32_t MergeSourceText(uint32_t oldSourceId, uint32_t newSourceId, const QString& label);
    // Fills the address fields of the fact from the loaded ADDR line (street text, the
    // address lines, place, country, postal code, source); the note of its lines is added
    // after a note the fact has.
    void ReadAddress(ClsFeitRecord& fact);
    // The address text of oldId with line added on a line of its own, as an address text id.
    uint32_t AppendAddressLine(uint32_t oldId, const QString& line);
    // Loads the next line: a _QUAY line with a value gives its number, anything else 0 and
    // is unread.
    void ReadQuality(int32_t& quality);
    // The certainty of the father and of the mother from the lines below a CHIL line.
    void ReadChildQuality(int32_t& fatherQuality, int32_t& motherQuality);
    // The date and time below a change or creation line.
    void ReadChangeDate(ClsDatum& date, ClsTijd& time);
    // Called at the TYPE line of an EVEN that is a birth or death registration; reads that
    // line's siblings and their lines into the person's registration fields.
    // Adds the fact to the person; the materials that media links of the fact made are
    // then attached to the fact.
    void AddFactToPerson(uint32_t personId, const std::vector<uint32_t>& materialIds, ClsFeitRecord& fact);
    // The date of the loaded DATE line for a structure that holds one date (SingleDateOf);
    // event names the event whose note is shared (its word in NsNotitieregel), empty for none.
    ClsDatum SingleDate(QString& note, QStringView event = {});
    // When the loaded DATE line's dates do not hold its value whole (for a structure of one
    // date, single, also a range), the value goes into note as "Datum in GEDCOM: ..." (with
    // the event it belongs to) so that nothing the file said is lost, and the log says so.
    // Gives the text the dates are to be read from when it is not the value (a 7.0 PHRASE
    // under a DATE without a value, the words of a 5.5.1 date phrase alone), else empty.
    QString KeepDateText(QString& note, bool single, QStringView event = {});
    // The loaded structure's own value, unless it is empty or the flag Y, as a labelled line
    // of note ("Waarde in GEDCOM: ...", with the event it belongs to in a shared note),
    // where the tree has no field for it. False when it has none.
    bool KeepEventValue(QString& note, QStringView event = {});
    // Whether a structure's value is one of its own (not empty, not the flag Y).
    static bool IsOwnValue(QStringView value);
    // The loaded TYPE line's value as a labelled line of note ("Type in GEDCOM: ..."), where
    // the tree has no field for it; a second TYPE of one structure is counted as not kept.
    void KeepEventType(QString& note, QStringView event = {});
    // A later CAUS of an event whose field holds the first (a death, an end of a relation):
    // a labelled line of the event's note (Aanleiding), counted in the summary; an export
    // writes it after the field's cause.
    void KeepLaterCause(QString& note, QStringView event, QStringView cause);
    // The loaded DATE or PLAC of an event: the first of its kind (first empty) gives its value
    // to first and true, to be read into the field; a later one that differs from first is a
    // labelled line of the event's note (AndereDatum, AnderePlaats), counted in the summary,
    // and its lines are passed over. An export writes it back as a note below the event.
    bool FirstOrOtherValue(std::optional<QString>& first, QString& note, QStringView event = {});
    // The line at which the loaded event describes a second event of its kind: where its DATE
    // and its PLAC, both given, come both again; -1 for an event that describes one.
    int32_t SecondEventLine() const;
    // The loaded NOTE below an event read into the event's note: in a note the event shares, a
    // labelled line of its own event; in a GEDCOM 7 file a note of the event's own (not a
    // pointer) that is one labelled line of a value or a type naming no event (as its exports
    // carry them below their events) is that event's line again, once. Every other note is the
    // user's (MarkeerEigen).
    QString AddEventNote(const QString& note, QStringView event, bool shared,
                         std::vector<Notitiebron>* citations = nullptr);
    // The loaded SOUR line of an event or fact: its source text merged into source, and the
    // citation's QUAY and DATA date as labelled lines of the event's note.
    uint32_t ReadEventCitation(uint32_t source, QString& note, QStringView event = {});
    // The QUAY and DATA date below the loaded SOUR line; a QUAY that is no certainty is
    // counted as not kept.
    std::vector<Notitiebron::Detail> CitationDetails();
    // A citation of an event or fact (one read at its SOUR line or below its note): its
    // source merged into source, its certainty and date labelled lines of the event's note
    // where the note has none yet; one that differs from the first is counted as not kept.
    uint32_t MergeCitation(uint32_t source, const Notitiebron& citation, QString& note, QStringView event = {});
    // What the tree has no place for, by the line that said it, named when the run ends.
    void CountNotKept(const QString& what, int32_t lineIndex);
    std::vector<std::pair<int32_t, QString>> m_notKept;
    QSet<int32_t> m_notKeptLines;
    void LogNotKept();
    static QString NietOvergenomenMelding(qsizetype aantal, const QStringList& namen);
    // The loaded line's value as a decimal number; a value that is not one counts as absent
    // (nothing, and a log line).
    std::optional<int32_t> ValueAsNumber();

    // Media. Each reads the loaded OBJE (or _OBJE) line, inline or by pointer, stores the
    // material and its join and gives the material id (0 when there is none). The lines
    // below a pointer describe the link and are passed over.
    // A medium of the person itself; order is the join's order unless _ORDER gives one.
    // A later link of the person to a file it links already, under another title, is a
    // labelled line of note (NsNotitieregel::Medium: the file, then the title).
    uint32_t ReadMultimediaObject(ClsPersoonRecord& person, int32_t order, QString& note);
    // A medium of an event or fact of the person: event code and the id it belongs to.
    // Every file of the medium is a material: their ids. A later link of the same event to a
    // file it links already, under another title, is a labelled line of the event's note
    // (NsNotitieregel::Medium with the event's word; none when note is null).
    std::vector<uint32_t> ReadMultimediaLink(ClsPersoonRecord& person, int32_t eventCode, uint32_t belongsTo,
                                             QString* note = nullptr, QStringView event = {});
    // A medium of a family event: joined to both partners, or to the _PARTNER alone. A later
    // link of the same event to a file it links already, under another title, is a labelled
    // line of the relation's note (NsNotitieregel::Medium with the event's word; with note
    // null it is named in the summary).
    uint32_t ReadRelationMultimedia(const ClsRelatieRecord& relation, int32_t eventCode, QString* note = nullptr,
                                    QStringView event = {});
    // The media below the citations read since the last call, joined as a medium of the
    // event (or fact: the material ids) or of the family event that holds the citations.
    std::vector<uint32_t> StoreCitationMedia(ClsPersoonRecord& person, int32_t eventCode, uint32_t belongsTo);
    void StoreCitationMedia(const ClsRelatieRecord& relation, int32_t eventCode);
    // What the summary and the log say of media files that the tree did not take.
    static QString MediaNietOvergenomenMelding(qsizetype aantal, const QStringList& namen);
    // "N bronvermeldingen niet overgenomen (bron zonder tekst): …", the citations of a
    // person, a family or a name whose source gives no text.
    static QString BronvermeldingenNietOvergenomenMelding(qsizetype aantal, const QStringList& namen);
    bool MaterialJoinExists(uint32_t ownerId, int32_t ownerKind, uint32_t materialId, int32_t role);
    // The stored file name of a FILE value.
    QString FileName(QStringView value) const;

    // Names: the NAME handler, and the name case and prefix options applied to names.
    void ReadName(ClsPersoonRecord& person);
    QString NameCaseIfSet(const QString& text) const;
    QString LowerCaseIfSet(const QString& text) const;
    // Surname and prefix of a name text (prefix split by ConvertPrefix).
    void StoreSurname(ClsPersoonRecord& person, const QString& name);
    // The surname text without the person's prefix before it.
    void StoreSurnameWithoutPrefix(ClsPersoonRecord& person, const QString& surname);
    // The surname with the person's prefix taken off its start.
    QString WithoutPrefix(const ClsPersoonRecord& person, const QString& surname);

private:
    // The readers behind ReadNoteText, ReadSourceText and the media readers, at the loaded
    // line (pointers already resolved).
    QString ReadNoteTextHere(std::vector<Notitiebron>* citations);
    uint32_t ReadSourceTextHere();
    // The text of the loaded SOUR line's value and lines, trimmed. The media below a
    // citation are read into m_citationMedia; those of a source record are not its own
    // and are passed over (and said when the run ends).
    QString ReadSourceLines(bool citation);
    // The loaded REPO line of a source (a pointer or inline) with its call numbers, as the
    // words of the source's text: the repository's name, address and contacts.
    QString ReadRepositoryText();
    // The loaded DATA line of a source record: the events it records (their period and
    // place), the agency and its notes, as the words of the source's text.
    QString ReadSourceDataText();
    // The NOTE, SOUR and REPO records read (by the index of their line); what the run passed
    // over by design, found before the lines go and named when the run ends.
    std::vector<bool> m_recordsRead;
    void MarkRecordRead(int32_t lineIndex);
    struct Recordsoort {
        QString tag;
        int32_t eersteRegel = 0;
        int64_t aantal = 0;
        int64_t regels = 0;
    };
    std::vector<Recordsoort> m_foreignRecords;
    QStringList m_recordsNotKept;
    // Another program's own records (level-0 lines of tags the tag table does not know), by
    // tag: before the second pass, which gives lines back. Makes room for the records read.
    void FindForeignRecords();
    // The SUBN records, and the SOUR, NOTE and REPO records that nothing read refers to, as
    // the messages LogRecordsNotKept writes: once the second pass has ended.
    void FindRecordsNotKept();
    void LogRecordsNotKept();
    void ReadSubmitterHere();
    // One OBJE structure as read: a material for every FILE it names, all with the one
    // description and join data.
    struct Mediumbestand {
        uint32_t padId = 0;
        int32_t type = -1;    // from its FORM; -1 when it has none
        int32_t regel = 0;    // the index of its FILE line
    };
    struct Mediumlezing {
        ClsMateriaalRecord materiaal;   // what every file's material shares
        std::vector<Mediumbestand> bestanden;
        ClsMateriaalJoinRecord koppeling;
        QString omschrijving;
        QString sorteerAls;
        std::optional<int32_t> volgorde;
        uint32_t partner = 0;
        int32_t koppelregel = 0;   // the index of the OBJE line that binds it where it stands
        // The material of each file, in file order.
        std::vector<ClsMateriaalRecord> Materialen() const;
    };
    // The lines below an inline OBJE; kind 0 a person's own medium, 1 an event's, 2 a
    // family event's.
    Mediumlezing ReadMediumHere(int32_t kind);
    // Follows the pointer of the loaded OBJE line with read, and keeps the first material
    // id it gives in the record's entry.
    std::vector<uint32_t> FollowMedium(const std::function<std::vector<uint32_t>()>& read);
    // Stores the join of the material (owner, kind and the rest as set), replacing a join
    // with the same key; the material is added when it is new.
    void StoreMaterialJoin(const ClsMateriaalRecord& material, ClsMateriaalJoinRecord& join);
    // The joins of an event's medium as read: every file's material joined to the person.
    std::vector<uint32_t> StoreEventMedium(const Mediumlezing& lezing, uint32_t personId, int32_t eventCode,
                                           uint32_t belongsTo, QString* note = nullptr, QStringView event = {});
    void StoreRelationMedium(const Mediumlezing& lezing, const ClsRelatieRecord& relation, int32_t eventCode,
                             QString* note = nullptr, QStringView event = {});
    // A family event's later link to a file of one of its links (first), under another title:
    // a line of the note, once; named in the summary without a note.
    void KeepLaterRelationMedium(const Mediumlezing& lezing, const ClsMateriaalRecord& material,
                                 const ClsMateriaalJoinRecord& join, const ClsMateriaalJoinRecord& first, QString* note,
                                 QStringView event);
    // The media of the citations read since the last call: an OBJE below a citation
    // belongs to what the citation stands in.
    std::vector<Mediumlezing> m_citationMedia;
    // Reads the loaded OBJE line below a citation into m_citationMedia.
    void ReadCitationMedium();
    // Every FILE line of an OBJE in the file (line index, file name), and the lines whose
    // file became a material; what is left over is said when the run ends.
    std::vector<std::pair<int32_t, QString>> m_mediaFiles;
    QSet<int32_t> m_mediaFilesKept;
    void FindMediaFiles();
    void LogMediaFilesNotKept();
    // Counts the binding a join of an event's medium takes the place of: the person had the
    // file for another event (line: the index of the OBJE line that binds it now).
    void CountBindingReplaced(const ClsMateriaalRecord& material, const ClsMateriaalJoinRecord& join, int32_t line);
    std::vector<std::pair<int32_t, QString>> m_bindingsNotKept;   // OBJE line index, file name
    // The OBJE line of the binding each person's file has now, by person and material.
    QHash<quint64, int32_t> m_bindingLines;
    // The OBJE line in the record whose pointer the media reader follows.
    int32_t m_followedMediumLine = 0;
    // What stands below that pointer, the link's own, until the record's reader takes it:
    // its TITL, its NOTE (which follows the title in the link's description, as a medium's
    // notes do), and the program's own _ORDER and _PRIVATE.
    struct Koppelwaarden {
        std::optional<QString> titel;
        QString notitie;
        std::optional<int32_t> volgorde;
        bool prive = false;
        bool heeft() const { return titel || !notitie.isEmpty() || volgorde || prive; }
    };
    Koppelwaarden m_linkValues;
    // A citation of a person, a family (name false) or a name (the loaded SOUR line): the
    // note line that keeps it (GedcomBronvermelding), its media left in m_citationMedia. A
    // citation whose source and lines give no text is counted, and gives the empty text.
    QString ReadOwnCitation(bool name);
    // The citations not kept (line index, the source pointer), said when the run ends.
    std::vector<std::pair<int32_t, QString>> m_citationsNotKept;
    void LogCitationsNotKept();
    // Puts the join with its data in the place of the stored pair with the same key.
    bool ReplaceMaterialJoin(const ClsMateriaalJoinRecord& join);
    // The registration of a birth or a death (eventCode), from the TYPE line of its EVEN
    // with that EVEN's value; what its fields cannot hold goes into the note of the birth
    // or the death.
    void ReadRegistration(ClsPersoonRecord& person, int32_t eventCode, ClsDatum& date, int32_t& sourceId,
                          const QString& value);
    // The unsupported lines of this run per record kind, level and tag, in the order met.
    struct OnbekendeTag {
        QString tekst;
        int32_t eersteRegel = 0;
        int64_t aantal = 0;
        int32_t niveau = 1;
    };
    QHash<QString, qsizetype> m_reportedTagIndex;
    std::vector<OnbekendeTag> m_reportedTags;
    QHash<QString, qsizetype> m_lossIndex;
    std::vector<OnbekendeTag> m_losses;
    // Pointers being followed by the note and media readers; a chain of records deeper
    // than any file needs is crafted, and is cut off before it exhausts the stack.
    int32_t m_followDepth = 0;
    bool EnterFollow();

protected:
    void voerUit() override;
    int32_t NewRelationId() override;
    bool ReserveLinks(int32_t linkRecords) override;

private:
    void ReportMemoryUse();
    // Adds a person read from the file to the tree's bulk entry, which puts the person list
    // in its order once when the run ends; false when its id is in use.
    bool AddPerson(const ClsPersoonRecord& person);
    // Raises the error of a relation the tree did not take, after taking back the links
    // the family made from linksBefore on.
    [[noreturn]] void NotStored(size_t linksBefore);
    void ResetAfterRun();

    ProgressCallback m_onProgress;
    LogCallback m_onLog;
    StatusCallback m_onStatus;
    // The relation ids handed to this file's FAM records, which the tree does not hold yet.
    QSet<uint32_t> m_drawnRelationIds;
    // The creation stamp of the persons without one, read from the clock once per run.
    ClsDatum m_stampDate;
    ClsTijd m_stampTime{0u};
    // The labels' forms for marking the file's notes, made as a run begins.
    NsNotitieregel::Labelvormen m_labelvormen;
    // The import thread reads the tree as the main thread does, without the privacy filter.
    ClsPrivacymodusVanWerker m_privacyMode{threadId(), PrivacyModusPerThread::GeenControle};
};
