#pragma once
// The file's own date texts that an import kept in the note of an event or fact, as lines
// "Datum in GEDCOM: <text>", and their forms in the versions an export writes.
//
// A kept text is written again as the date of its event as long as the stored date is the
// one the text gives (the date was not edited since); the line then leaves the note. An
// edited date is written from the stored date and the line stays note text.

#include "dates/ClsDatum.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace GedcomDatumtekst {

// The text in 5.5 / 5.5.1 form: calendar words become escapes ("JULIAN" "@#DJULIAN@"),
// "BCE" becomes "B.C."; every other word stays as the file wrote it. Empty when the text
// holds a word that no 5.5.1 date has (it is then no date but a phrase).
QString Vorm551(QStringView tekst);

// The text in 7.0 form: a DATE value, and a PHRASE with the original text when 7.0 cannot
// hold it whole (dual years, INT, phrases, alternatives, unknown words). Without a value
// that 7.0 can hold, the value is fallback (the stored date's text, maybe empty).
struct Vorm70 {
    QString waarde;
    QString frase;
};
Vorm70 Vorm7(QStringView tekst, const QString& fallback);

// The single date a structure of one date keeps of the text (as the import stores it).
ClsDatum EnkeleDatum(QStringView tekst);

} // namespace GedcomDatumtekst

// The kept date texts of one note, taken by the events that the note belongs to.
class ClsBewaardeDatums {
public:
    // versie: the export's GEDCOM version, which decides whether a text can be written.
    ClsBewaardeDatums(const QString& notitie, int versie);

    // The kept text of a structure of one date whose stored date is datum: the first line
    // not yet taken whose text gives that date and that this version can write. The line
    // is taken out of the note.
    std::optional<QString> NeemEnkel(ClsDatum datum);
    // The same for a period (a fact) from van to tot.
    std::optional<QString> NeemPeriode(ClsDatum van, ClsDatum tot);
    // The note without the lines taken.
    QString Notitie() const;

private:
    struct Regel {
        qsizetype begin = 0;   // of the line, in the note
        qsizetype eind = 0;    // after the line and its line break
        QString tekst;         // the kept date text
        bool genomen = false;
    };
    bool schrijfbaar(const QString& tekst, bool leeg) const;

    QString m_notitie;
    int m_versie;
    std::vector<Regel> m_regels;
};
