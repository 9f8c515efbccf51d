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

// The text as a 5.5.1 interpreted date, "INT <date> (<phrase>)", for a text that is no 5.5.1
// date (Vorm551 is empty) but whose words outside its brackets are one exact 5.5.1 date that
// the text gives, the phrase its words in brackets ("941 (or 926)": "INT 941 (or 926)"), so
// that other readers take the date and the text both. Empty for every other text, which
// 5.5.1 can give only as the phrase "(<text>)": as in 7.0 (Vorm7), the date is never a guess
// at what the text means.
QString Interpretatie551(QStringView tekst);
// The text of an interpreted date whose text the date cannot hold whole and which gives the
// date of the value: "INT <date> (<phrase>)" as Interpretatie551 writes it gives "<date>
// (<phrase>)", and one whose phrase is the whole text, as earlier versions wrote it, the
// phrase. None for every other value (whose whole text is kept).
std::optional<QString> UitInterpretatie(QStringView waarde);
// The text a DATE value of a 5.5.1 file stands for: a phrase "(...)" without its brackets,
// an interpreted date's text (UitInterpretatie), else the value trimmed.
QString UitDatumwaarde(QStringView waarde);
// Whether the text is one phrase "(...)": the bracket it opens with closes at its end.
bool IsHeleFrase(QStringView tekst);

// The text in 7.0 form: a DATE value, and a PHRASE with the original text when 7.0 cannot
// hold it whole (dual years, INT, phrases, alternatives, unknown words). A text whose
// words the 7.0 date grammar does not accept gives the empty value with the PHRASE.
struct Vorm70 {
    QString waarde;
    QString frase;
};
Vorm70 Vorm7(QStringView tekst);

// The single date a structure of one date keeps of the text (as the import stores it).
ClsDatum EnkeleDatum(QStringView tekst);
// The end of the range or period of the text ("BET 1450 AND 1456": 1456, "FROM 1800 TO
// 1810": 1810), which the single date does not hold; empty for a text of one date or FROM alone.
ClsDatum Einde(QStringView tekst);

// The place of the first line "Plaats: <place>" of a fact's note (the import's line for
// a PLAC, in Dutch or in the program's language), taken out of the note; none when no
// line names one.
std::optional<QString> NeemPlaats(QString& notitie);

} // namespace GedcomDatumtekst

// The kept date texts of one note, taken by the events that the note belongs to. Birth,
// baptism and birth registration share the birth's note, death, disposal and death
// registration the death's, and the events of a relation the relation's: each line names
// its event ("Datum in GEDCOM (doop): ..."), so that a text goes back to its own event
// whatever the other events' dates are. A line without an event (a fact's own note, or a
// tree imported before lines named their event) is taken by the first event with its date.
class ClsBewaardeDatums {
public:
    explicit ClsBewaardeDatums(const QString& notitie);

    // The kept text of a structure of one date whose stored date is datum, of the event
    // (one of the event words of NsNotitieregel): the line of that event, else the first line
    // without an event, not yet taken, whose text gives that date. The line is taken out
    // of the note.
    std::optional<QString> NeemEnkel(ClsDatum datum, QStringView gebeurtenis = {});
    // The same for a period (a fact) from van to tot.
    std::optional<QString> NeemPeriode(ClsDatum van, ClsDatum tot);
    // The note without the lines taken.
    QString Notitie() const;

private:
    struct Regel {
        qsizetype begin = 0;   // of the line, in the note
        qsizetype eind = 0;    // after the line and its line break
        QString tekst;         // the kept date text
        QString gebeurtenis;   // the event it belongs to; empty when the line names none
        bool genomen = false;
    };

    QString m_notitie;
    std::vector<Regel> m_regels;
};
