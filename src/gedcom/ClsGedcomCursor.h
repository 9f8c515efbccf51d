#pragma once
// The one cursor through which the second pass of the import walks the parsed lines. Each
// load puts the next line into CurrentRecord with the values of the CONC and CONT lines
// that continue it joined to its own, so that a reader sees one line with its whole text.
//
// The reading convention: a reader remembers the level of the line that opens its
// structure and loads lines until there is none or one whose level is not greater; that
// line has been loaded, and a reader that returns to an outer loop unreads it.

#include "gedcom/ClsGedcomHandlers.h"
#include "gedcom/ClsGedcomLine.h"
#include "gedcom/ClsGedcomParser.h"
#include "gedcom/ClsGedcomXReference.h"

#include <QSet>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <vector>

class ClsGedcomCursor {
public:
    // The parser's lines and references, after its structure check.
    explicit ClsGedcomCursor(ClsGedcomParser& parser);

    // Forgets the loaded line and the views into the parser's text, before the parser lets
    // go of it.
    void LaatLos();

    // Loads the line at CurrentLine with its continuation; false, changing nothing, when
    // there is no line left.
    bool AppendContinuation();
    // The next load gives the line loaded last again.
    void UnreadLine() { m_currentLine = m_recordLine; }
    // Loads the lines below the loaded one and unreads the first that is not below it.
    void SkipSubstructures();

    // The line loaded last. Its value may lie in the cursor's own buffer: it is valid until
    // the next load, and a reader that needs it longer copies it.
    const ClsGedcomLine& CurrentRecord() const { return m_currentRecord; }
    // Index in Lines of the next line to load, and of the line loaded last.
    int32_t CurrentLine() const { return m_currentLine; }
    void SetCurrentLine(int32_t line) { m_currentLine = line; }
    int32_t RecordLine() const { return m_recordLine; }
    // The number of the loaded line in the import's messages.
    int32_t LineNumber() const { return m_recordLine + 1; }

    // The record the loaded line points to; nullptr when it has no pointer, when the pointer
    // is GEDCOM 7's @VOID@, or when no record of the file has that id (logged once per id).
    ClsGedcomXReference* Reference();

    // Reads the record of the entry: loads its first line, calls read(), and then loads the
    // line that was loaded before again, with CurrentLine as it was. False, without calling
    // read, when that record is being read already further up: pointers that lead back to a
    // record in reading are taken as empty.
    template <class Lezer>
    bool FollowReference(const ClsGedcomXReference& reference, Lezer&& read);

    // Runs the handler that the kind of record being read (the type of target) has for the
    // loaded line. A line whose tag has a handler only for another kind of record does not
    // fit the record: reportUnsupported() is called while it is still loaded, and it is
    // passed over with the lines below it. False when no kind of record has a handler for
    // the tag: the reader converts the line itself.
    template <class Doel, class Melder>
    bool CallHandler(const ClsGedcomHandlers& handlers, Doel& target, Melder&& reportUnsupported);

private:
    void Reload(int32_t recordLine, int32_t currentLine);

    ClsGedcomParser& m_parser;
    const std::vector<ClsGedcomLine>& m_lines;
    int32_t m_currentLine = 0;
    int32_t m_recordLine = 0;
    bool m_loaded = false;
    ClsGedcomLine m_currentRecord;
    // The joined value of the loaded line; reused, so that loading allocates only while a
    // value is longer than every value before it.
    QString m_joined;
    std::vector<int32_t> m_following;
    // Owned: the line's text may be given back, or be the joined value of a load.
    QSet<QString> m_reportedUnknown;
};

template <class Lezer>
bool ClsGedcomCursor::FollowReference(const ClsGedcomXReference& reference, Lezer&& read)
{
    const int32_t doel = reference.LineIndex;
    if (doel < 0 || size_t(doel) >= m_lines.size()
        || std::find(m_following.begin(), m_following.end(), doel) != m_following.end())
        return false;
    const int32_t recordLine = m_recordLine;
    const int32_t currentLine = m_currentLine;
    const bool loaded = m_loaded;
    m_following.push_back(doel);
    try {
        m_currentLine = doel;
        AppendContinuation();
        read();
    } catch (...) {
        // The import ends on this error; only the guard is undone.
        m_following.pop_back();
        throw;
    }
    m_following.pop_back();
    if (loaded)
        Reload(recordLine, currentLine);
    else
        m_currentLine = currentLine;
    return true;
}

template <class Doel, class Melder>
bool ClsGedcomCursor::CallHandler(const ClsGedcomHandlers& handlers, Doel& target, Melder&& reportUnsupported)
{
    const int32_t tag = m_currentRecord.Tag;
    if (const GedcomHandler<Doel>* handler = handlers.Find<Doel>(tag)) {
        (*handler)(target);
        return true;
    }
    if (!handlers.HasHandler(tag))
        return false;
    reportUnsupported();
    SkipSubstructures();
    return true;
}
