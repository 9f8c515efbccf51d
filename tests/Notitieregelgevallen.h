#pragma once
// The forms of a labelled note line as trees hold them, for every reader of such lines: the
// line unit itself, the display of kept dates and the export's kept dates all read each of
// these lines alike. The label is the kept date's, the texts dates of 1951.

#include "platform/ClsDiensten.h"

#include <QString>

namespace notitieregelgevallen {

struct Geval {
    const char16_t* regel;         // the line as the note holds it
    const char16_t* gebeurtenis;   // the event it names
    const char16_t* tekst;         // its text; nullptr: the line is no labelled line
    bool vertaald = false;         // only read while Vertaling is installed
};

inline constexpr Geval Gevallen[] = {
    {u"Datum in GEDCOM: 1951/1952", u"", u"1951/1952"},
    {u"Datum in GEDCOM (overlijden): 1951/1952", u"overlijden", u"1951/1952"},
    {u"Datum in GEDCOM (kerkelijk huwelijk): 1951/52", u"kerkelijk huwelijk", u"1951/52"},
    // Without the blank after the colon, as notes written by earlier versions or by hand.
    {u"Datum in GEDCOM (overlijden):1951/1952", u"overlijden", u"1951/1952"},
    {u"Datum in GEDCOM:1951/52", u"", u"1951/52"},
    // Only the one blank after the colon is the label's.
    {u"Datum in GEDCOM (doop):  1951/52", u"doop", u" 1951/52"},
    // The label in the program's language, and under the key translated with its colon.
    {u"Date in GEDCOM (overlijden): 1951/1952", u"overlijden", u"1951/1952", true},
    {u"GEDCOM date: 1951/52", u"", u"1951/52", true},
    // A labelled line without a text.
    {u"Datum in GEDCOM (overlijden):", u"overlijden", u""},
    // Lines of the note's own that only begin like one.
    {u"Datum in GEDCOM is 1951", u"", nullptr},
    {u"Datum in GEDCOM (overlijden) 1951", u"", nullptr},
    {u"Datum in GEDCOM (): 1951", u"", nullptr},
    {u"Datum in GEDCOM (over (lijden)): 1951", u"", nullptr},
    {u" Datum in GEDCOM: 1951", u"", nullptr},
    {u"Date in GEDCOM: 1951", u"", nullptr},
    // A user's line that an import marked, and one a file began with the mark itself.
    {u"\u2060Datum in GEDCOM: 1951", u"", nullptr},
    {u"\u2060\u2060Datum in GEDCOM (doop): 1951", u"", nullptr},
};

// The translation under which the translated forms are read.
inline QString Vertaling(const QString& tekst)
{
    if (tekst == QStringLiteral("Datum in GEDCOM"))
        return QStringLiteral("Date in GEDCOM");
    if (tekst == QStringLiteral("Datum in GEDCOM: "))
        return QStringLiteral("GEDCOM date: ");
    return {};
}

// Installs the translation while it lives, for the cases that need it.
class MetVertaling {
public:
    explicit MetVertaling(bool aan) : m_vorige(aan ? vervangDienst(&ClsDiensten::vertaling, &Vertaling) : nullptr), m_aan(aan) {}
    ~MetVertaling()
    {
        if (m_aan)
            vervangDienst(&ClsDiensten::vertaling, m_vorige);
    }
    MetVertaling(const MetVertaling&) = delete;
    MetVertaling& operator=(const MetVertaling&) = delete;

private:
    Vertaalfunctie m_vorige;
    bool m_aan;
};

} // namespace notitieregelgevallen
