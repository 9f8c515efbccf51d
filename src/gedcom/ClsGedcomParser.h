#pragma once
// The first pass of the GEDCOM import: the open phase (version, character set, ANSEL) and
// the structure check that parses every line of the file into Lines, enters every record's
// cross-reference, hands out person ids and counts the records, notes, sources, media and
// family members.
//
// The whole file is one UTF-16 text that the parser owns and rewrites in place: tokens and
// pointers are upper-cased and "@@" is undone inside values, and each line's token, pointer
// and value are moved down to stand back to back after the line before, so that every
// parsed line is a set of views into it and parsing allocates nothing per line. What the
// lines do not use (levels, blanks, line ends, the tags the lines name by their code) goes
// back to the system as the pass goes: a part's rest once it is read, where its texts stood
// once the walk moved them down, and the text's end when the pass ends. The text stays with
// the parser for as long as its lines are used.
//
// A large text is read in parts side by side (ClsGedcomRegellezer, each part's texts kept
// in its own stretch of the text), and the parts' lines are then walked in file order for
// all that depends on the lines before: counts, references, ids, the lines left out, and
// every log line with its line number. The walk moves each part's texts down after those
// of the part before, so the text and the lines are as one reader of the whole text makes
// them.
//
// What needs the open tree, the import thread or the user comes through the virtual
// functions: the import derives from this class and fills them in.

#include "gedcom/ClsGedcomLine.h"
#include "gedcom/ClsGedcomRegellezer.h"
#include "gedcom/ClsGedcomReferenties.h"
#include "gedcom/ClsGedcomXReference.h"
#include "store/ClsTekstzoektabel.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <utility>
#include <vector>

class ClsGedcomParser {
public:
    ClsGedcomParser() = default;
    virtual ~ClsGedcomParser() = default;
    ClsGedcomParser(const ClsGedcomParser&) = delete;
    ClsGedcomParser& operator=(const ClsGedcomParser&) = delete;

    // The whole file as LeesTekstbestand read it, and the TekstCodering it read it in (-1
    // when the file could not be opened).
    void SetImportParameters(QString text, int32_t encoding);
    // Lets go of the file's text and everything read from it (lines, dates, references),
    // once a run no longer needs them: what follows an import (the save of a new tree) does
    // not carry the file in memory too.
    void LaatInvoerLos();
    // The second pass no longer reads lines [van, tot) nor the text [tekstVan, tekstTot) of
    // Text(): their memory, their dates' too, goes back to the system, and they read as empty
    // lines and zero characters from then on (whole pages only; a text range outside Text()
    // is ignored).
    void GeefTerug(int32_t van, int32_t tot, const char16_t* tekstVan, const char16_t* tekstTot);
    // The person id of the first INDI record; the next ones follow in file order.
    void SetNextPersonId(int32_t id) { m_nextPersonId = id; }
    // The structure check reads the text in parts of about this many characters side by
    // side; 0 (the default) lets it choose by the text's size and the processor's cores.
    void SetDeelgrootte(qsizetype tekens) { m_deelgrootte = tekens; }

    // Version check, then the refusal of an unreadable or empty file and of a character set
    // the program does not support or that contradicts the encoding (each a ClsGedcomFout),
    // the two character-set log lines, and the ANSEL conversion when the header asks for it.
    void OpenFile();
    // The first pass, after OpenFile; once. A wrong line is logged and left out; a stop
    // request ends the pass after the current line, without the closing log lines. Raises
    // ClsGedcomFout "Onvoldoende geheugen" when ReserveLinks fails.
    void CheckStructure();

    // Level 0 information, 1 an error. The defaults do nothing.
    virtual void Log(const QString& text, int32_t level);
    virtual void ShowStatus(const QString& text);
    virtual void ReportProgress(int32_t maximum, int32_t position);
    // Tested before every line of the structure check; the default never stops.
    virtual bool StopRequested() const;

    // The text as the lines see it: after OpenFile converted it, and after the structure
    // check the texts of the lines only.
    QStringView Text() const { return m_text; }
    const std::vector<ClsGedcomLine>& Lines() const { return m_lines; }
    // The date range of a DATE or _DATE line of Lines (or of the cursor's copy of one); two
    // empty dates for any other line and for a value without dates.
    ClsDatum DateFrom(const ClsGedcomLine& line) const { return line.DateIndex() ? m_datums[line.DateIndex() - 1].van : ClsDatum(); }
    ClsDatum DateTo(const ClsGedcomLine& line) const { return line.DateIndex() ? m_datums[line.DateIndex() - 1].tot : ClsDatum(); }
    int32_t LineCount() const { return int32_t(m_lines.size()); }
    // By cross-reference id as written (upper case, with its at signs). A later record with
    // the same id replaces the earlier entry.
    ClsGedcomReferenties& References() { return m_references; }
    const ClsGedcomReferenties& References() const { return m_references; }
    // Indexes in Lines of the INDI and FAM record lines, in file order; of the HEAD line.
    const QList<int32_t>& PersonRecords() const { return m_personRecords; }
    const QList<int32_t>& FamilyRecords() const { return m_familyRecords; }
    int32_t HeaderLine() const { return m_headerLine; }
    // First tokens already reported as missing from the tag table: views into the text, for
    // the structure check (the second pass gives text back).
    const QSet<QStringView>& UnknownTags() const { return m_unknownTags; }
    // The record lines whose record tag the tag table does not know (their token is the id),
    // by index in Lines, in file order: that tag as the file gives it, upper-cased.
    const std::vector<std::pair<int32_t, QString>>& UnknownRecordTags() const { return m_unknownRecordTags; }

    // The structure check met the TRLR line that ends a GEDCOM file.
    bool HeeftTrailer() const { return m_atTrailer; }

    int32_t Version() const { return m_version; }
    int32_t Encoding() const { return m_encoding; }
    int32_t TextLength() const { return int32_t(m_text.size()); }
    int32_t NextPersonId() const { return m_nextPersonId; }

    int32_t PersonCount() const { return m_personCount; }
    int32_t FamilyCount() const { return m_familyCount; }
    // Lines, not records: an inline note, a citation or a media link adds one.
    int32_t NoteCount() const { return m_noteCount; }
    int32_t SourceCount() const { return m_sourceCount; }
    // SOUR records only, for the summary: the header's SOUR names the sending program.
    int32_t SourceRecordCount() const { return m_sourceRecordCount; }
    // The media the file describes: OBJE records and OBJE (or _OBJE) structures in place,
    // not the pointers that link a record again.
    int32_t MaterialCount() const { return m_materialCount; }
    // Person link records the family records will add: two for every link.
    int32_t LinkCount() const { return m_linkCount; }
    // Bytes the file's texts will take in the note and source text tables.
    int64_t NoteTextSize() const { return m_noteTextSize; }
    int64_t SourceTextSize() const { return m_sourceTextSize; }

protected:
    // The relation id a FAM record receives when its line is parsed; the default gives 0.
    virtual int32_t NewRelationId();
    // Makes room in the tree's person links for linkRecords more records (those of the
    // families and of every association); false when that failed. Called once, at the end
    // of a complete pass, when there are links to come.
    virtual bool ReserveLinks(int32_t linkRecords);

private:
    // The readers of the text's parts, in file order, the references' room reserved.
    std::vector<ClsGedcomRegellezer> MaakDelen();
    // The part's lines in file order, with everything that depends on the lines before them;
    // false when a stop request ended the walk. geschreven: where the part's kept texts go.
    bool Doorloop(ClsGedcomRegellezer& deel, bool eerste, qsizetype& geschreven);
    // A line's counts, state, reference and unknown tag; false for a line left out.
    bool Verwerk(const ClsGedcomLine& line, int32_t index);
    bool StopVoorLezing();
    void LogStructuurfout(int32_t index);
    // Replays the remembered dates of a one-line read in file order: an unreadable date
    // value is logged once while it is remembered.
    void LogDatum(const ClsGedcomLine& line, int32_t index);
    // Gives back the text after the write position and what only the pass used.
    void ShrinkText();
    void CountFamilyLinks();

    QString m_text;
    char16_t* m_data = nullptr;
    qsizetype m_end = 0;
    qsizetype m_pos = 0;
    // Where the kept texts end.
    qsizetype m_write = 0;
    bool m_atTrailer = false;
    int32_t m_encoding = -1;
    int32_t m_version = -1;
    qsizetype m_deelgrootte = 0;
    // A read of a line has begun (its stop request tested) and not ended.
    bool m_inLezing = false;
    int32_t m_voortgangMaximum = 0;

    std::vector<ClsGedcomLine> m_lines;
    std::vector<ClsGedcomRegellezer::Datumbereik> m_datums;
    // The date texts of ClsGedcomRegellezer's cache as one reader of the whole file would
    // hold them, to log each unreadable one as that reader does.
    struct Datumtekst {
        uint8_t lengte = 0;
        char16_t tekst[ClsGedcomRegellezer::KorteDatum];
        QStringView Tekst() const { return QStringView(tekst, lengte); }
    };
    std::vector<Datumtekst> m_dates;
    ClsTekstzoektabel m_dateIndex;
    ClsGedcomReferenties m_references;
    QSet<QStringView> m_unknownTags;
    std::vector<std::pair<int32_t, QString>> m_unknownRecordTags;
    QList<int32_t> m_personRecords;
    QList<int32_t> m_familyRecords;
    int32_t m_headerLine = 0;
    int32_t m_nextPersonId = 1;

    bool m_inSource = false;
    bool m_inNote = false;
    int32_t m_personCount = 0;
    int32_t m_familyCount = 0;
    int32_t m_noteCount = 0;
    int32_t m_sourceCount = 0;
    int32_t m_sourceRecordCount = 0;
    int32_t m_materialCount = 0;
    int32_t m_husbandCount = 0;
    int32_t m_wifeCount = 0;
    int32_t m_childCount = 0;
    int32_t m_linkCount = 0;
    // ASSO and _ASSO lines: each may give a role link, two records.
    int32_t m_associationCount = 0;
    int64_t m_noteTextSize = 0;
    int64_t m_sourceTextSize = 0;
};
