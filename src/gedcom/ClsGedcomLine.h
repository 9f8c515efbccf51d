#pragma once
// One parsed line of an imported GEDCOM file. Its texts are views: into the decoded text of
// the whole file for the lines of the first pass, and into the cursor's own buffer for a
// line whose value the cursor has joined with its continuation lines. A line therefore
// lives no longer than the text it was parsed from. A pointer's characters stand right
// before the value (which is then empty, or the continuations the cursor joined to it):
// the line keeps only the pointer's length.

#include "dates/ClsDatum.h"

#include <QStringView>
#include <cstdint>

// The tag code of a record line (a cross-reference id followed by a record tag).
namespace GedcomRecord {
enum Code : int32_t {
    INDI = -1,
    FAM = -2,
    NOTE = -3,      // also _COMM and SNOTE
    SOUR = -4,
    OBJE = -5,
    SUBM = -6,
    SUBN = -7,
    REPO = -8,
};
}

class ClsGedcomLine {
public:
    // The value: the text after the tag, reworked for "@@" and trimmed (not on CONC and
    // CONT lines); empty when the line holds a pointer.
    QStringView Value() const { return QStringView(m_value, qsizetype(m_valueLength)); }
    // The pointer of the value (an id between at signs, upper-cased); a null view when the
    // line has none.
    QStringView Pointer() const
    {
        return m_pointerLength == 0 ? QStringView() : QStringView(m_value - m_pointerLength, qsizetype(m_pointerLength));
    }
    // The first token after the level, upper-cased: the tag, or the cross-reference id of a
    // record line; empty for a line that holds a level only, null for a line of blanks.
    QStringView Token() const { return QStringView(m_token, qsizetype(m_tokenLength)); }

    // Views at most 4 Gi long; tokens and pointers at most 255 characters.
    // The value; the pointer is kept, and must stand right before it.
    void SetValue(QStringView value);
    // The pointer, with the empty value right after it.
    void SetPointer(QStringView pointer);
    void SetToken(QStringView token);

private:
    const char16_t* m_value = nullptr;
    const char16_t* m_token = nullptr;

public:
    uint32_t Level = 0;
    // 0 when the tag is not in the tag table, a GedcomTag code, or a GedcomRecord code.
    int32_t Tag = 0;
    // The date range of a DATE or _DATE value.
    ClsDatum DateFrom;
    ClsDatum DateTo;

private:
    uint32_t m_valueLength = 0;
    uint8_t m_pointerLength = 0;
    uint8_t m_tokenLength = 0;

public:
    // A record line whose cross-reference was entered in the reference map.
    bool HasReference = false;
    // The GedcomDatumvorm bits of a DATE or _DATE value.
    uint8_t DateForm = 0;
};

// A large file has tens of millions of lines.
static_assert(sizeof(ClsGedcomLine) <= 40, "keep the parsed line small");

inline void ClsGedcomLine::SetValue(QStringView value)
{
    m_value = reinterpret_cast<const char16_t*>(value.utf16());
    m_valueLength = uint32_t(value.size());
}

inline void ClsGedcomLine::SetPointer(QStringView pointer)
{
    m_value = reinterpret_cast<const char16_t*>(pointer.utf16()) + pointer.size();
    m_valueLength = 0;
    m_pointerLength = uint8_t(pointer.size());
}

inline void ClsGedcomLine::SetToken(QStringView token)
{
    m_token = reinterpret_cast<const char16_t*>(token.utf16());
    m_tokenLength = uint8_t(token.size());
}
