#pragma once
// The pieces of a GEDCOM export that several record writers share: sort-as lines, note and
// source references, the media of one event, the 7.0 witness structures, the link from a
// person to a medium and the test whether a linked person belongs in the file. Beside them
// the writers of the records that the individuals point to (families, sources, notes,
// media) and the function that hands all record writers to ClsGedcomSchrijver::WriteFile.
//
// Every routine writes through the writer's WriteLine and reads the tree it is given; none
// keeps state of its own beyond the writer's tables.

#include "gedcom/ClsGedcomSchrijver.h"
#include "util/NsNotitieregel.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class ClsDatabase;
class ClsBestandMetTekstrecords;
struct ClsPersoonKoppeling;
struct ClsMateriaalHoofdvenster;
class ClsRelatieRecord;

// ---- Sort-as lines

// The text that the entry of a text table redirects to through its link id; nothing when
// the id is 0, unknown or has no link.
std::optional<QString> SortText(const ClsBestandMetTekstrecords& tabel, uint32_t tekstId);
// "L " + tag + "AS " + sort text, escaped; nothing without the program's own tags or
// without a sort text. The tag is passed without "AS" ("_PLAC" writes "_PLACAS").
void WriteSortAs(ClsGedcomSchrijver& schrijver, int level, QStringView tag, const std::optional<QString>& sortText);

// ---- Notes and sources

// A note's text as a file holds it: without the marks of the user's lines that begin like
// labelled lines (NsNotitieregel::ZonderMerk). 7.0 keeps them on a note written in a vital
// or family event itself (onderGebeurtenis) that an import would read as the event's value.
QString NoteText(const ClsGedcomSchrijver& schrijver, const QString& tekst, bool onderGebeurtenis = false);
// "L NOTE @N" (5.5, 5.5.1) or "L SNOTE @N" (7.0); the caller appends the id and "@".
QString NoteLinkPrefix(const ClsGedcomSchrijver& schrijver, int level);
// Registers a note ("Notitie" text, filtered) in the notes table and writes its reference
// line at that level. Nothing (and no entry) for id 0 or a text that comes out empty.
// True when the line was written.
bool WriteNoteLink(ClsGedcomSchrijver& schrijver, ClsDatabase& db, int level, uint32_t notitieId);
// The same with the note's text as it is to be written (filtered already): the notes table
// holds it only where it is not the note's own text.
bool WriteNoteLink(ClsGedcomSchrijver& schrijver, ClsDatabase& db, int level, uint32_t notitieId, const QString& tekst);
// The same with a text the table holds as it is.
bool WriteNoteLink(ClsGedcomSchrijver& schrijver, int level, uint32_t notitieId, const QString& tekst);
// Whether a source ("Bron" text, filtered) has a text that is not empty.
bool HasSourceText(const ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t bronId);
// With ExportSource on and a source text: registers the source and writes "L SOUR @S" + id
// + "@". True when the line was written.
bool WriteSourceLink(ClsGedcomSchrijver& schrijver, ClsDatabase& db, int level, uint32_t bronId);
// What an import kept of an event's citation beside its source text: its QUAY and its DATA
// date, as labelled lines of the event's note (event: its word in a shared note, else empty).
struct Brondetails {
    std::optional<QString> zekerheid;
    std::optional<QString> datum;
};
// The details of the event's citation, taken out of the note: only where the export writes
// the citation (metBron), each once, and a certainty only as GEDCOM knows it (0 to 3);
// every other such line stays note text, as the user wrote it.
Brondetails NeemBrondetails(QString& notitie, QStringView gebeurtenis, bool metBron);
// The later dates and places of an event (its word; empty for one whose note is its own)
// that an import kept in the note, taken out of it in their order, each as the labelled line
// naming no event that goes out as a note below the event.
std::vector<QString> NeemAndereWaarden(QString& notitie, QStringView gebeurtenis);
// WriteSourceLink with the citation's DATA date and QUAY below the SOUR line.
bool WriteSourceLink(ClsGedcomSchrijver& schrijver, ClsDatabase& db, int level, uint32_t bronId,
                     const Brondetails& details);
// An event line (kop: "1 BIRT ", "1 DIV", as it is written without a value) with the value
// the event had in the file: on the line in 5.5 and 5.5.1; in 7.0, whose vital and family
// events take only Y, as a note of the event that holds the labelled value line, which an
// import reads back.
void WriteEventLine(ClsGedcomSchrijver& schrijver, const QString& kop, const std::optional<QString>& waarde);
// A text of one of the tree's text tables after the export's filter; empty for id 0.
QString ExportText(const ClsGedcomSchrijver& schrijver, const ClsBestandMetTekstrecords& tabel, uint32_t tekstId);

// ---- Media

// The media linked to one event of an owner (callers call it only with the program's own
// tags on): each as WriteEmbeddedMedia writes it under "2 _OBJE", and with partnerFlag
// "3 _PARTNER @I" + owner + "@". Honours ExportImage, ImagePublic and ImageOne. later: the
// event's later links to its files (NsNotitieregel::Medium), each after the link of its file.
void WriteEventMedia(ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t ownerId, int32_t ownerKind,
                     int32_t eventCode, uint32_t secondKey, bool partnerFlag, const std::vector<QString>& later = {});
// The standard links below one event of a person (OBJE at level 2: the embedded structure,
// a pointer for 7.0), for a structure with a standard tag; the material ids written, which
// the person's own media pass leaves out. Honours ExportImage, ImagePublic and ImageOne.
// later: the texts of the event's later links to its files that its note keeps
// (NsNotitieregel::Medium), each written after the link of its file.
std::vector<uint32_t> WriteEventMediaLinks(ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t persoonId,
                                           int32_t eventCode, uint32_t secondKey, const std::vector<QString>& later = {});
// The one image of a person that ImageOne writes: the first public one in the record's order.
std::optional<uint32_t> OnlyImage(const ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t persoonId);
// The media of a relation written in the family itself, each medium once, when no marriage
// block holds them: a pointer for 7.0, else the embedded structure, with "2 _PARTNER" when
// only one partner has it. later: the marriage's later links to its files
// (NsNotitieregel::Medium), each after the link of its file.
void WriteRelationMedia(ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t relatieId, int32_t husband,
                        int32_t wife, const std::vector<QString>& later = {});
// The media pass of an individual record: the person's media entries linked in list order
// (ExportImage, ImagePublic, ImageOne).
// The media written below events already are left out. The later links to a file that the
// person's note keeps (notitie: its export text; NsNotitieregel::Medium) follow the link of
// their file.
void WritePersonMedia(ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t persoonId,
                      const std::vector<uint32_t>& onderGebeurtenis = {}, const QString& notitie = {});
// A later link of the person to the file of the entry under a title of its own: in 7.0 a
// pointer to the entry's record with its TITL below it, else the embedded structure; with
// the program's own tags its own _ORDER and _PRIVATE below it. tag "_OBJE" (an event of the
// program's own) embeds it in every version.
void WriteLaterMediaLink(ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t persoonId,
                         const ClsMateriaalHoofdvenster& entry, const NsNotitieregel::Mediumkoppeling& koppeling,
                         int level = 1, QStringView tag = u"OBJE");
// The link from a person to one medium: a pointer for 7.0, else the embedded structure.
void WriteMediaLink(ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t persoonId,
                    const ClsMateriaalHoofdvenster& entry, int level = 1);
// "1 OBJE" (or the tag given) with FILE, FORM, TITL and the program's own lines; in 7.0 the
// FILE as a URL with its media type below it.
void WriteEmbeddedMedia(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsMateriaalHoofdvenster& entry,
                        int level = 1, QStringView tag = u"OBJE");
// 7.0: registers the pair for the OBJE records and writes "1 OBJE @O" + person + "_" + material + "@".
void WriteMediaPointer(ClsGedcomSchrijver& schrijver, int32_t persoonId, int32_t materiaalId, int level = 1);
// The extension of a stored file name without its full stop, in its stored case; empty
// when it has none.
QString MediaForm(const QString& bestandsnaam);
// The GEDCOM 7 media type of a file name by its extension ("image/jpeg");
// "application/octet-stream" for one the list does not know.
QString MediaType(const QString& bestandsnaam);
// The GEDCOM 7 FILE value of a stored file name: a URL reference with forward slashes,
// percent-encoded; an absolute name becomes a file URL, a relative one stays relative, and a
// web address stays one (only what no URL holds as it is encoded).
QString FileReference(const QString& bestandsnaam);
// Whether a stored file name is a web address: a scheme of its own before "://" (not file).
bool IsWebAddress(const QString& bestandsnaam);
// The 5.5.1 FORM of a material's file: "URL" for a web address of the type "other" whose
// path names no file of that type (a page, a script, another type's extension: what a FORM
// URL gives), else the extension of its name (of a web address's path).
QString FileForm(const QString& bestandsnaam, int32_t type);
// The 7.0 FORM of the same: a web page ("text/html") where 5.5.1 writes URL, else MediaType.
QString FileMediaType(const QString& bestandsnaam, int32_t type);

// ---- Persons reached through links

// One part that a linked person plays in an event, with the word the 7.0 file uses; with
// frase the word stands in a PHRASE under "ROLE OTHER".
struct Getuigerol {
    int rol;
    const char16_t* woord;
    bool frase = false;
};

// 7.0 association structures of one event: one "L ASSO @I..@" per person linked to the
// owner in that role (only links of relatieId when one is given, and only persons that
// IsLinkExported lets through), with "L+1 ROLE word", or with phraseForm "L+1 ROLE OTHER"
// and "L+2 PHRASE word", and "L+1 _QUAY n" for a certainty with the program's own tags.
void WriteWitnesses(ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t ownerId, int linkRole,
                    QStringView roleWord, int level, bool phraseForm, std::optional<uint32_t> relatieId = std::nullopt);
// Whether a role is written in its event: always in 7.0; in 5.5 and 5.5.1 only a role that
// the individual's own ASSO with its RELA word does not carry back.
bool IsRoleWrittenAtEvent(const ClsGedcomSchrijver& schrijver, int linkRole);
// WriteWitnesses for each of the roles of an event that IsRoleWrittenAtEvent lets through.
void WriteWitnessRoles(ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t ownerId,
                       std::span<const Getuigerol> rollen, int level,
                       std::optional<uint32_t> relatieId = std::nullopt);
// Whether the person at the other end of a link is in the file and allowed by privacy;
// for roles 13 and 14 the partner in that relation must be in the file as well.
bool IsLinkExported(const ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsPersoonKoppeling& link);
// Whether WriteWitnessRoles (witnesses on) would write a line for one of these roles.
bool HasWitnesses(const ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t ownerId,
                  std::span<const Getuigerol> rollen, uint32_t relatieId);

// ---- Family records

// Writes every registered family (ascending relation id) with its CHIL lines, then empties
// the family table. Partners and children who are not in the file are left out.
void WriteFamilies(ClsGedcomSchrijver& schrijver, ClsDatabase& db);
// The FAM record of one family up to its CHIL lines; false (nothing written) when both
// partners are 0.
bool WriteFamily(ClsGedcomSchrijver& schrijver, ClsDatabase& db, int32_t husband, int32_t wife, int32_t relatieId,
                 int32_t quality);
bool HasNoticeData(const ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsRelatieRecord& relatie);
bool HasMarriageData(const ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsRelatieRecord& relatie);
bool HasChurchMarriageData(const ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsRelatieRecord& relatie);
// 0 no note, 1 under the notice, 2 under the marriage, 3 under the church marriage, 4 under
// the end of the relation.
int RelationNotePlacement(const ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsRelatieRecord& relatie);
void WriteRelationNoteLink(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsRelatieRecord& relatie);
// "1 MARR" (with the marriage's value when one is given) and the TYPE line of the kind of
// relation.
void WriteMarriageLine(ClsGedcomSchrijver& schrijver, const ClsRelatieRecord& relatie,
                       const std::optional<QString>& waarde = {}, const std::optional<QString>& type = {});

// ---- Source, note and media records

// One SOUR record per registered source, then the table is emptied.
void WriteSources(ClsGedcomSchrijver& schrijver, ClsDatabase& db);
// One NOTE (5.5, 5.5.1) or SNOTE (7.0) record per registered note, then the table is emptied.
// A note registered with its own text reads it from the tree again.
void WriteNotes(ClsGedcomSchrijver& schrijver, ClsDatabase& db);
// One OBJE record per registered person and material (7.0), then the table is emptied.
void WriteMediaRecords(ClsGedcomSchrijver& schrijver, ClsDatabase& db);

// ---- The individual record, written by the individual writer.
void WriteIndividual(ClsGedcomSchrijver& schrijver, ClsDatabase& db, int32_t persoonId);
// The same in two steps (ClsGedcomRecordschrijvers::WriteIndividualApart): the record with
// its family links left as steps, their place marked.
bool WriteIndividualApart(ClsGedcomSchrijver& deel, ClsDatabase& db, int32_t persoonId,
                          std::vector<GedcomKoppelstap>& stappen, qsizetype& koppelingenOp);

// All record writers of an export of that tree, for ClsGedcomSchrijver::WriteFile.
ClsGedcomRecordschrijvers GedcomRecordschrijvers(ClsDatabase& db);

// ClsGedcomSchrijver::WriteFile of that tree's records, with its tables in the mode they are
// in (nothing is copied into memory for the export). True only when the file was written whole.
bool WriteGedcomFile(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const QString& pad, int overwriteAnswer,
                     const ClsGedcomRecordschrijvers& records);
