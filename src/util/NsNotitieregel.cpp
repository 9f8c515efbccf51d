/*
 * Writes, finds, removes and marks labelled lines inside free note text, and turns a media link
 * into such a line's text and back. Writing goes from VoegToe through Regel to Kop. Reading goes
 * through Lees, which gives offsets into the note it was handed; Neem and NeemAlle pass those to
 * Zonder to cut the lines out, so the note must not change in between. Marking with MarkeerEigen
 * and unmarking with ZonderMerk both recognise lines through Labelvormen, so they undo each other
 * only while the label translations stay the same.
 */
#include "util/NsNotitieregel.h"

#include "util/Vertaal.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// The forms in which a label may begin a line: Dutch, translated, and translated with its
// ": " (the key under which some labels were translated before).
QStringList vormen(QStringView label)
{
    const QString nederlands = label.toString();
    QStringList uit{nederlands};
    const QString vertaald = Vertaal(nederlands);
    if (!uit.contains(vertaald))
        uit << vertaald;
    QString metDubbelepunt = Vertaal(nederlands + u": "_s);
    if (metDubbelepunt.endsWith(u": "))
        metDubbelepunt.chop(2);
    // An empty form would begin every line, and then any line starting with a colon would be read
    // as labelled.
    if (!metDubbelepunt.isEmpty() && !uit.contains(metDubbelepunt))
        uit << metDubbelepunt;
    return uit;
}

// The distance from begin to volgende is greater than the length of tekst exactly when the line
// has a break; Regel relies on this. The view points into the caller's text.
struct Lijn {
    qsizetype begin = 0;
    qsizetype volgende = 0;
    QStringView tekst;   // without its line break
};

// The line that begins at begin.
Lijn lijn(QStringView notitie, qsizetype begin)
{
    qsizetype einde = begin;
    while (einde < notitie.size() && notitie[einde] != u'\n' && notitie[einde] != u'\r')
        ++einde;
    // CR LF, a lone CR and a lone LF each count as one break: in "a\r\nb" the first line is "a"
    // and volgende is 3.
    qsizetype volgende = einde;
    if (volgende < notitie.size() && notitie[volgende] == u'\r')
        ++volgende;
    if (volgende < notitie.size() && notitie[volgende] == u'\n')
        ++volgende;
    return {begin, volgende, notitie.sliced(begin, einde - begin)};
}

// The number of marks a line begins with.
qsizetype voorloopmerken(QStringView regel)
{
    qsizetype n = 0;
    while (n < regel.size() && regel[n] == NsNotitieregel::Eigenmerk)
        ++n;
    return n;
}

// What follows a label on its line: the event it names and the text, or none when the
// line does not go on as a labelled line does.
bool naLabel(QStringView rest, QString& gebeurtenis, QStringView& tekst)
{
    if (rest.startsWith(u" (")) {
        const qsizetype sluit = rest.indexOf(u"):");
        // An event word is never empty and holds no bracket.
        if (sluit < 3 || rest.sliced(2, sluit - 2).contains(u')'))
            return false;
        // For " (doop): x" sluit is 6, so the event is the 4 characters from place 2, and rest
        // goes on at the colon as ": x". A missing "):" gives -1 and empty brackets give 2, both
        // refused by the test on 3.
        gebeurtenis = rest.sliced(2, sluit - 2).toString();
        rest = rest.sliced(sluit + 1);
    } else {
        gebeurtenis.clear();
    }
    if (!rest.startsWith(u':'))
        return false;
    rest = rest.sliced(1);
    // One blank after the colon belongs to the label; a line without it is read as well.
    if (rest.startsWith(u' '))
        rest = rest.sliced(1);
    tekst = rest;
    return true;
}

} // namespace

namespace NsNotitieregel {

Notitieplek NotitieVan(QStringView gebeurtenis)
{
    for (const Gedeeldegebeurtenis& g : Gebeurtenissen)
        if (gebeurtenis == QStringView(g.woord))
            return g.notitie;
    return Notitieplek::Geen;
}

QString Kop(QStringView label, QStringView gebeurtenis)
{
    QString kop = Vertaal(label.toString());
    if (!gebeurtenis.isEmpty())
        kop += u" ("_s + gebeurtenis.toString() + u')';
    return kop + u": "_s;
}

QString Regel(QStringView label, QStringView gebeurtenis, QStringView tekst)
{
    // A line break at the end of the text says nothing.
    while (tekst.endsWith(u'\n') || tekst.endsWith(u'\r'))
        tekst.chop(1);
    // Kop ends in a colon and a blank; when the first line is empty, only the blank is taken off
    // again.
    QString uit = Kop(label, gebeurtenis);
    const Lijn eerste = lijn(tekst, 0);
    // A text whose first line is empty leaves no blank at the end of the label's line.
    if (eerste.tekst.isEmpty())
        uit.chop(1);
    uit += eerste.tekst;
    qsizetype begin = eerste.volgende;
    // There is a further line when the one just read had a break. For "a\nb" the first line has
    // size 1 and volgende 2, so the loop runs; the second ends at 3 with no break, and it stops.
    // An empty line in the middle becomes a lone tab, which Lees reads back as an empty line.
    bool verder = eerste.volgende > eerste.tekst.size();
    while (verder) {
        const Lijn l = lijn(tekst, begin);
        uit += u"\r\n\t"_s + l.tekst.toString();
        verder = l.volgende > begin + l.tekst.size();
        begin = l.volgende;
    }
    return uit;
}

QString VoegToe(const QString& notitie, QStringView label, QStringView gebeurtenis, QStringView tekst)
{
    if (tekst.isEmpty())
        return notitie;
    const QString regel = Regel(label, gebeurtenis, tekst);
    // A note that ends in LF already stands at the start of a new line, so it gets no second
    // break.
    if (notitie.isEmpty() || notitie.endsWith(u'\n'))
        return notitie + regel;
    return notitie + u"\r\n"_s + regel;
}

std::vector<Gelabeld> Lees(QStringView notitie, QStringView label)
{
    std::vector<Gelabeld> uit;
    // Nearly every note holds no labelled line: a note without a colon or without the label
    // is passed at once.
    if (!notitie.contains(u':'))
        return uit;
    const QStringList labels = vormen(label);
    bool mogelijk = false;
    for (const QString& l : labels)
        mogelijk = mogelijk || notitie.contains(l);
    if (!mogelijk)
        return uit;
    qsizetype begin = 0;
    while (begin < notitie.size()) {
        const Lijn l = lijn(notitie, begin);
        // Moving on before the forms are tried lets a line that fits none simply fall through. A
        // line holds at least one character or a break here, so the loop always advances.
        begin = l.volgende;
        for (const QString& vorm : labels) {
            if (!l.tekst.startsWith(vorm))
                continue;
            QString gebeurtenis;
            QStringView eerste;
            // Beginning with the form is not enough: "Notities: x" begins with "Notitie", but the
            // "s" that follows is neither a colon nor an opening bracket, so it is refused.
            if (!naLabel(l.tekst.sliced(vorm.size()), gebeurtenis, eerste))
                continue;
            Gelabeld g;
            g.begin = l.begin;
            g.gebeurtenis = gebeurtenis;
            g.tekst = eerste.toString();
            // The lines that go on with a tab belong to it.
            qsizetype volgende = l.volgende;
            while (volgende < notitie.size()) {
                const Lijn verder = lijn(notitie, volgende);
                if (!verder.tekst.startsWith(u'\t'))
                    break;
                // Only one tab is taken off, the one Regel put there, so tabs of the text itself
                // survive.
                g.tekst += u"\r\n"_s + verder.tekst.sliced(1).toString();
                volgende = verder.volgende;
            }
            g.volgende = volgende;
            // The continuation lines are skipped, so they are not looked at again as possible
            // labelled lines.
            begin = volgende;
            uit.push_back(std::move(g));
            // One line gives one entry at most, even if a second form would fit it too.
            break;
        }
    }
    return uit;
}

// The entries must come from this same note, in ascending order and without overlap, as Lees gives
// them; otherwise the length of a slice would become negative.
QString Zonder(QStringView notitie, const std::vector<Gelabeld>& regels)
{
    QString uit;
    qsizetype vanaf = 0;
    for (const Gelabeld& r : regels) {
        uit += notitie.sliced(vanaf, r.begin - vanaf);
        vanaf = r.volgende;
    }
    uit += notitie.sliced(vanaf);
    // When the last entry reached the end, the break that stood before it is left over: "a\r\n"
    // remains of a note "a" with one labelled line below it, and becomes "a".
    if (vanaf == notitie.size()) {
        while (uit.endsWith(u'\n') || uit.endsWith(u'\r'))
            uit.chop(1);
    }
    return uit;
}

std::optional<QString> Neem(QString& notitie, QStringView label, QStringView gebeurtenis)
{
    for (Gelabeld& g : Lees(notitie, label)) {
        // An empty event equals the default empty view, so a call without an event finds only
        // lines that name none.
        if (g.gebeurtenis != gebeurtenis)
            continue;
        // The braces copy g, so its text is still there to be moved out on the next line. The
        // offsets of the other entries no longer fit the changed note, which is why the loop ends
        // here.
        notitie = Zonder(notitie, {g});
        return std::move(g.tekst);
    }
    return std::nullopt;
}

std::optional<QString> Vind(QStringView notitie, QStringView label, QStringView gebeurtenis)
{
    for (Gelabeld& g : Lees(notitie, label))
        if (g.gebeurtenis == gebeurtenis)
            return std::move(g.tekst);
    return std::nullopt;
}

Labelvormen::Labelvormen()
{
    // A label missing from this list is not recognised by Label, so MarkeerEigen would leave a
    // user's line that begins with it unmarked. Where forms of two labels fit one line, the
    // earlier label wins.
    for (const char16_t* label : {Datum, Waarde, Notitie, Type, Zekerheid, Brondatum, Plaats, Bron, Naambron, Code, Medium,
                                Naamdeel, AndereDatum, AnderePlaats, Aanleiding})
        m_labels.push_back({label, vormen(label)});
}

// The event in gebeurtenis has meaning only when a label is returned; after nullptr it may still
// hold an older value.
const char16_t* Labelvormen::Label(QStringView regel, QString& gebeurtenis) const
{
    // A labelled line holds its colon on its first line.
    if (!regel.contains(u':'))
        return nullptr;
    QStringView tekst;
    for (const Vormen& label : m_labels)
        for (const QString& vorm : label.vormen)
            if (regel.startsWith(vorm) && naLabel(regel.sliced(vorm.size()), gebeurtenis, tekst))
                return label.label;
    return nullptr;
}

QString MarkeerEigen(const QString& tekst, QStringView behalveLabel, QStringView behalveGebeurtenis)
{
    // Tested here as well, so that a text without a colon does not cost the making of all the
    // translated forms.
    if (!tekst.contains(u':'))
        return tekst;
    return MarkeerEigen(tekst, Labelvormen(), behalveLabel, behalveGebeurtenis);
}

QString MarkeerEigen(const QString& tekst, const Labelvormen& vormen, QStringView behalveLabel,
                     QStringView behalveGebeurtenis)
{
    if (!tekst.contains(u':'))
        return tekst;
    std::vector<qsizetype> begins;
    QString gebeurtenis;
    for (qsizetype begin = 0; begin < tekst.size();) {
        const Lijn l = lijn(tekst, begin);
        begin = l.volgende;
        const qsizetype merken = voorloopmerken(l.tekst);
        const char16_t* label = vormen.Label(l.tekst.sliced(merken), gebeurtenis);
        if (label == nullptr)
            continue;
        // The exception holds only for a line without marks. A marked line was the user's own text
        // and gets one more, so that ZonderMerk brings back the number it had.
        if (merken == 0 && behalveLabel == QStringView(label) && gebeurtenis == behalveGebeurtenis)
            continue;
        begins.push_back(l.begin);
    }
    if (begins.empty())
        return tekst;
    QString uit = tekst;
    // Inserting from the back keeps the places still to come valid, since each insertion shifts
    // everything after it by one.
    for (auto it = begins.rbegin(); it != begins.rend(); ++it)
        uit.insert(*it, Eigenmerk);
    return uit;
}

QString ZonderMerk(const QString& tekst, bool houdWaardevorm)
{
    if (!tekst.contains(Eigenmerk))
        return tekst;
    if (houdWaardevorm && GemerkteWaardevorm(tekst))
        return tekst;
    const Labelvormen vormen;
    QString uit;
    uit.reserve(tekst.size());
    QString gebeurtenis;
    for (qsizetype begin = 0; begin < tekst.size();) {
        const Lijn l = lijn(tekst, begin);
        const qsizetype merken = voorloopmerken(l.tekst);
        const bool gemerkt = merken > 0 && vormen.Label(l.tekst.sliced(merken), gebeurtenis) != nullptr;
        // Takes the line with its break, less the first mark when a labelled line follows the
        // marks. Two marks become one; marks before any other text all stay.
        uit += QStringView(tekst).sliced(begin + (gemerkt ? 1 : 0), l.volgende - begin - (gemerkt ? 1 : 0));
        begin = l.volgende;
    }
    return uit;
}

// The label of the labels given of which the text is whole one labelled line naming no event.
template <class Labels>
const char16_t* heleRegelVan(QStringView tekst, const Labels& labels)
{
    for (const char16_t* label : labels) {
        const std::vector<Gelabeld> regels = Lees(tekst, label);
        // The end offset includes a closing line break, so a text that ends in one still counts as
        // whole. A second labelled line of the same label, or text before or after it, makes the
        // test fail.
        if (regels.size() == 1 && regels[0].begin == 0 && regels[0].volgende == tekst.size()
            && regels[0].gebeurtenis.isEmpty())
            return label;
    }
    return nullptr;
}

const char16_t* Waardevorm(QStringView tekst)
{
    // The list type is written out because a template parameter cannot be deduced from bare
    // braces.
    return heleRegelVan(tekst, std::initializer_list<const char16_t*>{Waarde, Type});
}

const char16_t* AndereWaardevorm(QStringView tekst)
{
    return heleRegelVan(tekst, AndereWaarden);
}

bool GemerkteWaardevorm(QStringView tekst)
{
    const qsizetype merken = voorloopmerken(tekst);
    return merken > 0 && Waardevorm(tekst.sliced(merken)) != nullptr;
}

std::vector<QString> NeemAlle(QString& notitie, QStringView label, QStringView gebeurtenis)
{
    std::vector<QString> uit;
    std::vector<Gelabeld> genomen;
    for (Gelabeld& g : Lees(notitie, label)) {
        if (g.gebeurtenis != gebeurtenis)
            continue;
        // The text is copied before g is moved. Zonder needs only the offsets, and it runs once
        // after the loop because they all refer to the unchanged note.
        uit.push_back(g.tekst);
        genomen.push_back(std::move(g));
    }
    if (!genomen.empty())
        notitie = Zonder(notitie, genomen);
    return uit;
}

QString MediumTekst(const Mediumkoppeling& koppeling)
{
    QStringList delen;
    // This tests whether an order is present, so an order of 0 is written too.
    if (koppeling.volgorde)
        delen << u"volgorde "_s + QString::number(*koppeling.volgorde);
    if (koppeling.prive)
        delen << u"niet openbaar"_s;
    QString tekst = koppeling.bestand;
    if (!delen.isEmpty())
        tekst += u" ("_s + delen.join(u", "_s) + u')';
    if (!koppeling.titel.isEmpty())
        tekst += u"\r\n"_s + koppeling.titel;
    return tekst;
}

Mediumkoppeling LeesMedium(QStringView tekst)
{
    Mediumkoppeling uit;
    // Only the first CR LF divides file from title, so a title of several lines stays whole.
    const qsizetype einde = tekst.indexOf(u"\r\n"_s);
    QStringView eerste = einde < 0 ? tekst : tekst.first(einde);
    if (einde >= 0)
        uit.titel = tekst.sliced(einde + 2).toString();
    // Only the brackets the writer makes are the link's: a file name of its own keeps its own.
    static const QRegularExpression haakjes(u" \\((?:volgorde (-?\\d+)(, niet openbaar)?|(niet openbaar))\\)$"_s);
    // For "a.jpg (volgorde 3, niet openbaar)" group 1 is "3" and group 2 is filled; "(niet
    // openbaar)" alone fills group 3. The match begins at place 5, which leaves "a.jpg". A name
    // such as "foto (1)" does not match and keeps its brackets.
    if (const QRegularExpressionMatch m = haakjes.match(eerste.toString()); m.hasMatch()) {
        if (m.hasCaptured(1))
            uit.volgorde = m.captured(1).toInt();
        uit.prive = m.hasCaptured(2) || m.hasCaptured(3);
        eerste = eerste.first(m.capturedStart(0));
    }
    uit.bestand = eerste.toString();
    return uit;
}

} // namespace NsNotitieregel
