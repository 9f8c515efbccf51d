#pragma once
// One parsed line of an imported GEDCOM file. Its texts are views: into the text of the
// whole file for the lines of the first pass, and into the cursor's own buffer for a line
// whose value the cursor has joined with its continuation lines. A line therefore lives no
// longer than the text it was parsed from. The texts of a line stand back to back: its
// token, its pointer's characters, its value; the line keeps where the value begins and the
// lengths only. A token that is the standard text of its tag is not kept in the text at all:
// the line names it by its tag.

#include "gedcom/GedcomTagMap.h"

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
    // CONT lines); empty when the line holds a pointer, null when the line has no value.
    QStringView Value() const { return m_hasValue ? QStringView(m_value, qsizetype(m_valueLength)) : QStringView(); }
    // The pointer of the value (an id between at signs, upper-cased); a null view when the
    // line has none.
    QStringView Pointer() const
    {
        return m_pointerLength == 0 ? QStringView() : QStringView(m_value - m_pointerLength, qsizetype(m_pointerLength));
    }
    // The first token after the level, upper-cased: the tag, or the cross-reference id of a
    // record line; empty for a line that holds a level only, null for a line of blanks.
    QStringView Token() const
    {
        if (m_value == nullptr)
            return {};
        if (m_tokenByTag)
            return GedcomTagMap::Naam(Tag);
        return QStringView(m_value - m_pointerLength - m_tokenLength, qsizetype(m_tokenLength));
    }
    // Where the line's texts begin, and how many characters its token and pointer take
    // there before the value.
    const char16_t* TextsBegin() const { return m_value - m_pointerLength - m_tokenLength; }
    qsizetype LengthBeforeValue() const { return qsizetype(m_pointerLength) + m_tokenLength; }
    // Where the line's texts end: null for a line of blanks.
    const char16_t* TextsEnd() const { return m_value ? m_value + m_valueLength : nullptr; }

    // Views at most 4 Gi long; tokens and pointers at most 255 characters. Each setter
    // keeps what stands before: the token must stand right before the pointer, and both
    // right before the value.
    // The token; the line has no pointer and no value yet.
    void SetToken(QStringView token);
    // The token is the standard text of Tag: it is not kept in the text, and the pointer or
    // value follows where it began.
    void SetTokenByTag();
    // The pointer, with the empty value right after it.
    void SetPointer(QStringView pointer);
    // The value.
    void SetValue(QStringView value);
    // The texts were moved by delta characters.
    void MoveTexts(std::ptrdiff_t delta) { if (m_value) m_value += delta; }

    // The date range of a DATE or _DATE value stands in the parser's date table (only a
    // minority of lines carry one): its place there plus one, 0 for a line without dates.
    uint32_t DateIndex() const { return m_dateIndex; }
    void SetDateIndex(uint32_t plaats) { m_dateIndex = plaats; }
    // The part's date table went after the dates of the parts before it.
    void MoveDate(uint32_t delta) { if (m_dateIndex) m_dateIndex += delta; }

private:
    const char16_t* m_value = nullptr;
    uint32_t m_valueLength = 0;

public:
    // Every level a file's line can give: 0 to 2^31 - 1.
    uint32_t Level : 31 = 0;
    // A record line whose cross-reference was entered in the reference map.
    uint32_t HasReference : 1 = false;

private:
    uint32_t m_dateIndex = 0;

public:
    // 0 when the tag is not in the tag table, a GedcomTag code, or a GedcomRecord code.
    int16_t Tag : 10 = 0;
    // The GedcomDatumvorm bits of a DATE or _DATE value.
    uint16_t DateForm : 4 = 0;

private:
    uint16_t m_hasValue : 1 = false;
    uint16_t m_tokenByTag : 1 = false;
    uint8_t m_pointerLength = 0;
    uint8_t m_tokenLength = 0;
};

// A large file has tens of millions of lines.
static_assert(sizeof(ClsGedcomLine) <= 24, "keep the parsed line small");
static_assert(GedcomTag::HoogsteCode < 512 && GedcomRecord::REPO >= -512, "every tag code fits the line");

inline void ClsGedcomLine::SetToken(QStringView token)
{
    m_value = reinterpret_cast<const char16_t*>(token.utf16()) + token.size();
    m_tokenLength = uint8_t(token.size());
    m_pointerLength = 0;
    m_valueLength = 0;
    m_hasValue = false;
    m_tokenByTag = false;
}

inline void ClsGedcomLine::SetTokenByTag()
{
    m_value -= m_tokenLength;
    m_tokenLength = 0;
    m_tokenByTag = true;
}

inline void ClsGedcomLine::SetPointer(QStringView pointer)
{
    m_value = reinterpret_cast<const char16_t*>(pointer.utf16()) + pointer.size();
    m_valueLength = 0;
    m_pointerLength = uint8_t(pointer.size());
    m_hasValue = true;
}

inline void ClsGedcomLine::SetValue(QStringView value)
{
    m_value = reinterpret_cast<const char16_t*>(value.utf16());
    m_valueLength = uint32_t(value.size());
    m_hasValue = true;
}
