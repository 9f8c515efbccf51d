/*
 * Walks the parser's lines by index, folding CONC and CONT lines into the line they continue, and
 * looks up the record a loaded line points to. Every load goes through AppendContinuation, which
 * moves two indexes: the line loaded last and the next one to load. Skipping and reloading work by
 * setting the second index and loading again.
 */
#include "gedcom/ClsGedcomCursor.h"

#include "gedcom/GedcomTagMap.h"
#include "util/Vertaal.h"

using namespace Qt::StringLiterals;

ClsGedcomCursor::ClsGedcomCursor(ClsGedcomParser& parser) : m_parser(parser), m_lines(parser.Lines())
{
}

bool ClsGedcomCursor::AppendContinuation()
{
    if (m_currentLine < 0 || size_t(m_currentLine) >= m_lines.size())
        return false;
    // With a line at index 4 and continuations at 5 and 6, the record line stays 4 and the current
    // line ends at 7, so unreading goes back to 4 and joins the whole value again.
    m_recordLine = m_currentLine;
    m_currentRecord = m_lines[size_t(m_currentLine++)];
    m_loaded = true;

    // A line of blanks continues nothing: the continuation after it stands on its own.
    bool samengevoegd = false;
    while (!m_currentRecord.Token().isNull() && size_t(m_currentLine) < m_lines.size()) {
        const ClsGedcomLine& volgende = m_lines[size_t(m_currentLine)];
        if (volgende.Level <= m_currentRecord.Level
            || (volgende.Tag != GedcomTag::CONC && volgende.Tag != GedcomTag::CONT))
            break;
        if (!samengevoegd) {
            // The token and the pointer go in front, where the line finds them.
            m_joined.resize(0);
            m_joined.append(QStringView(m_currentRecord.TextsBegin(), m_currentRecord.LengthBeforeValue()));
            m_joined.append(m_currentRecord.Value());
            samengevoegd = true;
        }
        // "Jan", CONC "sen", CONT "Smid" becomes "Jansen", a line break, "Smid".
        if (volgende.Tag == GedcomTag::CONT)
            m_joined.append(u"\r\n");
        m_joined.append(volgende.Value());
        ++m_currentLine;
    }
    // Set only after the last append: a growing buffer can move, which would leave an earlier view
    // dangling.
    if (samengevoegd)
        m_currentRecord.SetValue(QStringView(m_joined).sliced(m_currentRecord.LengthBeforeValue()));
    return true;
}

void ClsGedcomCursor::SkipSubstructures()
{
    // Copied first, because each load overwrites the current record.
    const uint32_t level = m_currentRecord.Level;
    while (AppendContinuation()) {
        if (m_currentRecord.Level <= level) {
            UnreadLine();
            return;
        }
    }
}

ClsGedcomXReference* ClsGedcomCursor::Reference()
{
    const QStringView pointer = m_currentRecord.Pointer();
    if (pointer.isNull() || pointer == u"@VOID@")
        return nullptr;
    if (ClsGedcomXReference* gevonden = m_parser.References().Find(pointer))
        return gevonden;
    if (!m_reportedUnknown.contains(pointer.toString())) {
        m_reportedUnknown.insert(pointer.toString());
        m_parser.Log(Vertaal(u"Onbekende verwijzing "_s) + pointer.toString() + Vertaal(u" op regel "_s)
                         + QString::number(LineNumber()),
                     1);
    }
    return nullptr;
}

void ClsGedcomCursor::LaatLos()
{
    m_currentRecord = ClsGedcomLine();
    m_loaded = false;
    m_joined = QString();
    m_following.clear();
    m_reportedUnknown = {};
}

void ClsGedcomCursor::Reload(int32_t recordLine, int32_t currentLine)
{
    // Following a reference may have overwritten the joined buffer, so the value is rebuilt by
    // loading. That load moves the current line, which is therefore restored last.
    m_currentLine = recordLine;
    AppendContinuation();
    m_currentLine = currentLine;
}
