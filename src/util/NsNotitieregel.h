#pragma once
// Labelled lines of a note: what an import keeps of a file in the note of the event, fact
// or record it belongs to where the tree has no field for it, so that an export can give
// it back where the file had it, and the display can show it.
//
// A labelled line is "<label>: <text>", or "<label> (<event>): <text>" in a note that
// several events share (the birth's note holds the baptism's, the death's the disposal's,
// a relation's those of all its events). A text of several lines goes on in lines that
// each begin with a tab; a text whose first line is empty leaves the label's line ending
// in the colon. The blank after the colon may be missing, as in notes that were written by
// hand or by earlier versions. The label is a Dutch text, translated where it is written
// and recognised in Dutch or translated; the event words are part of the note and are never
// translated, so that a tree keeps them in any language.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace NsNotitieregel {

// The labels.
inline constexpr char16_t Datum[] = u"Datum in GEDCOM";       // a date text the date cannot hold
inline constexpr char16_t Waarde[] = u"Waarde in GEDCOM";     // an event's or fact's own value
inline constexpr char16_t Notitie[] = u"Notitie";             // a note of an event that shares its note
inline constexpr char16_t Type[] = u"Type in GEDCOM";         // an event's or fact's own TYPE
inline constexpr char16_t Zekerheid[] = u"Zekerheid in GEDCOM";   // the QUAY of an event's citation
inline constexpr char16_t Brondatum[] = u"Brondatum in GEDCOM";   // the DATA date of an event's citation
inline constexpr char16_t Plaats[] = u"Plaats";               // a fact's place where it has no field
inline constexpr char16_t Bron[] = u"Bron in GEDCOM";         // a person's or family's citation
inline constexpr char16_t Naambron[] = u"Bron van de naam in GEDCOM";   // a citation of a name
inline constexpr char16_t Code[] = u"Code in GEDCOM";       // a family's REFN
inline constexpr char16_t Medium[] = u"Medium in GEDCOM";   // a later link of a person to a file
// A title that is the suffix of the person's name (NSFX, or what follows the surname's
// slashes): the line's text is the word Achtervoegsel, never translated.
inline constexpr char16_t Naamdeel[] = u"Naamdeel in GEDCOM";
inline constexpr char16_t Achtervoegsel[] = u"achtervoegsel";
// The text of a Medium line: the file on its first line, with the link's order and whether
// it is private in brackets after it where the file gives them ("a.jpg (volgorde 3, niet
// openbaar)"), and the link's title on the lines after it. The words are never translated.
struct Mediumkoppeling {
    QString bestand;
    QString titel;
    std::optional<int32_t> volgorde;
    bool prive = false;
};
QString MediumTekst(const Mediumkoppeling& koppeling);
Mediumkoppeling LeesMedium(QStringView tekst);
inline constexpr char16_t AndereDatum[] = u"Andere datum in GEDCOM";     // a later DATE of one event
inline constexpr char16_t AnderePlaats[] = u"Andere plaats in GEDCOM";   // a later PLAC of one event
// The labels of the later values of one event, which go out as notes below it.
inline constexpr const char16_t* AndereWaarden[] = {AndereDatum, AnderePlaats};
// The label of a text that is whole one labelled line of those labels naming no event: the
// note in which an export gives such a value back below its event; nullptr for any other.
const char16_t* AndereWaardevorm(QStringView tekst);
inline constexpr char16_t Aanleiding[] = u"Aanleiding";       // the CAUS of an event or fact that has no field for it

// The events whose lines stand in a note that other events share, by the word the line
// names them with.
inline constexpr char16_t Geboorte[] = u"geboorte";
inline constexpr char16_t Doop[] = u"doop";
inline constexpr char16_t Geboorteaangifte[] = u"geboorteaangifte";
inline constexpr char16_t Overlijden[] = u"overlijden";
inline constexpr char16_t Lijkbezorging[] = u"lijkbezorging";
inline constexpr char16_t Overlijdensaangifte[] = u"overlijdensaangifte";
inline constexpr char16_t Ondertrouw[] = u"ondertrouw";
inline constexpr char16_t Huwelijk[] = u"huwelijk";
inline constexpr char16_t KerkelijkHuwelijk[] = u"kerkelijk huwelijk";
inline constexpr char16_t Einde[] = u"einde relatie";

// Which note holds an event's lines: birth, baptism and birth registration the birth's,
// death, disposal and death registration the death's, the events of a relation the
// relation's.
enum class Notitieplek { Geen, Geboorte, Overlijden, Relatie };
struct Gedeeldegebeurtenis {
    const char16_t* woord;
    Notitieplek notitie;
};
inline constexpr Gedeeldegebeurtenis Gebeurtenissen[] = {
    {Geboorte, Notitieplek::Geboorte},     {Doop, Notitieplek::Geboorte},
    {Geboorteaangifte, Notitieplek::Geboorte}, {Overlijden, Notitieplek::Overlijden},
    {Lijkbezorging, Notitieplek::Overlijden}, {Overlijdensaangifte, Notitieplek::Overlijden},
    {Ondertrouw, Notitieplek::Relatie},    {Huwelijk, Notitieplek::Relatie},
    {KerkelijkHuwelijk, Notitieplek::Relatie}, {Einde, Notitieplek::Relatie},
};
// The note of the event word; Geen for a word that is none of these.
Notitieplek NotitieVan(QStringView gebeurtenis);

// The start of a labelled line: "<label>: " or "<label> (<event>): ", the label translated.
QString Kop(QStringView label, QStringView gebeurtenis = {});
// The labelled line of a text, its further lines each on a line that begins with a tab.
QString Regel(QStringView label, QStringView gebeurtenis, QStringView tekst);
// The note with the labelled line added on a line of its own (CR LF before it); the note
// unchanged for an empty text.
QString VoegToe(const QString& notitie, QStringView label, QStringView gebeurtenis, QStringView tekst);

// One labelled line found in a note.
struct Gelabeld {
    qsizetype begin = 0;      // where its first line begins in the note
    qsizetype volgende = 0;   // where the line after its last line begins
    QString gebeurtenis;      // the event it names; empty when it names none
    QString tekst;            // its text, its lines joined by CR LF
};
// Every labelled line of the label in the note, in their order.
std::vector<Gelabeld> Lees(QStringView notitie, QStringView label);
// The note without the lines of the labelled lines given (in their order); a line taken
// from the end leaves no line break behind.
QString Zonder(QStringView notitie, const std::vector<Gelabeld>& regels);
// The text of the first labelled line of the label that names the event (none: names no
// event), taken out of the note.
std::optional<QString> Neem(QString& notitie, QStringView label, QStringView gebeurtenis = {});
// The same, the note left as it is.
std::optional<QString> Vind(QStringView notitie, QStringView label, QStringView gebeurtenis = {});
// The texts of every labelled line of the label that names the event, in their order,
// taken out of the note.
std::vector<QString> NeemAlle(QString& notitie, QStringView label, QStringView gebeurtenis = {});

// A line of a user's note that only begins like a labelled line ("Zekerheid in GEDCOM
// (geboorte): zeer hoog" in a NOTE of a file) is the note's own text: an import puts a word
// joiner (U+2060) before it, which no reader of labelled lines passes and nothing shows, so
// that no export takes it as data. An export writes the note with one mark less, and the next
// import puts it back. A line that begins with marks and then like a labelled line gets one
// more, so that a line of a file that begins with the mark itself comes back as it was; a line
// that begins with a mark and then with anything else is never changed. A line that a user
// types in the program has no mark: it is taken as data only where it is what an import
// writes there.
inline constexpr char16_t Eigenmerk = u'\u2060';
// The forms in which each label may begin a line, as the translation stands when it is made:
// made once for the notes of a whole import instead of once for each.
class Labelvormen {
public:
    Labelvormen();
    // The label of which a form begins the line as a labelled line (its event in gebeurtenis);
    // nullptr when none does.
    const char16_t* Label(QStringView regel, QString& gebeurtenis) const;

private:
    struct Vormen {
        const char16_t* label;
        QStringList vormen;
    };
    std::vector<Vormen> m_labels;
};
// The text with every line that begins, after any marks, like a labelled line of any label
// marked once more; a line without marks of the label and event given (behalveLabel,
// behalveGebeurtenis) is left as it is.
QString MarkeerEigen(const QString& tekst, QStringView behalveLabel = {}, QStringView behalveGebeurtenis = {});
// MarkeerEigen with the forms made before.
QString MarkeerEigen(const QString& tekst, const Labelvormen& vormen, QStringView behalveLabel = {},
                     QStringView behalveGebeurtenis = {});
// The text with one mark less on each line that MarkeerEigen marked. With houdWaardevorm a
// marked text that without its marks would be a Waardevorm keeps them (GemerkteWaardevorm):
// it is a user's note that an import would otherwise read as a value.
QString ZonderMerk(const QString& tekst, bool houdWaardevorm);
// The label (Waarde or Type) of a text that is whole one labelled line of that label naming no
// event: the note in which a GEDCOM 7 export gives a vital or family event its own value or
// type, which takes only Y; nullptr for every other text.
const char16_t* Waardevorm(QStringView tekst);
// Whether the text is a Waardevorm after one or more marks: a user's note that a GEDCOM 7
// export writes with its marks, and its import reads as it stands.
bool GemerkteWaardevorm(QStringView tekst);

} // namespace NsNotitieregel
