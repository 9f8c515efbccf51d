/*
 * Writes citations as labelled note lines and finds them again in a note. All reading goes through
 * vermeldingen, which runs the labelled-line reader once per label, lets alsVermelding accept or
 * refuse each hit, and sorts the rest back into the note's order. Neem, Alle and VervangBron
 * return early when the note lacks " GEDCOM", so an ordinary note costs one search and no parse.
 * The positions in a found line belong to the note as it was read, so the functions that change a
 * note must use them before an edit shifts them.
 */
#include "util/GedcomBronvermelding.h"

#include "util/NsNotitieregel.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace GedcomBronvermelding {

namespace {

constexpr const char16_t* Persoonslabel = NsNotitieregel::Bron;
constexpr const char16_t* Naamlabel = NsNotitieregel::Naambron;

QString zekerheidswoord(int zekerheid)
{
    return zekerheid >= 0 ? u"zekerheid "_s + QString::number(zekerheid) : QString();
}

// The citation of a labelled line of one of the two labels; none for a line of another shape.
std::optional<Vermelding> alsVermelding(const NsNotitieregel::Gelabeld& regel, bool naam)
{
    Vermelding v;
    v.naam = naam;
    v.bron = regel.tekst;
    if (!regel.gebeurtenis.isEmpty()) {
        if (!regel.gebeurtenis.startsWith(u"zekerheid "_s))
            return std::nullopt;
        bool getal = false;
        // "zekerheid " is ten characters long, so the slice leaves the number alone: "zekerheid 2"
        // gives 2.
        v.zekerheid = regel.gebeurtenis.sliced(10).toInt(&getal);
        // A negative number is refused because -1 already means that there is no certainty; such a
        // line is then no citation and stays plain note text.
        if (!getal || v.zekerheid < 0)
            return std::nullopt;
    }
    if (v.bron.isEmpty())
        return std::nullopt;
    return v;
}

struct Gevonden {
    NsNotitieregel::Gelabeld regel;
    Vermelding vermelding;
};

// Every citation line of the note, in the note's order.
std::vector<Gevonden> vermeldingen(QStringView notitie)
{
    std::vector<Gevonden> lijst;
    for (const bool naam : {false, true}) {
        for (NsNotitieregel::Gelabeld& r : NsNotitieregel::Lees(notitie, naam ? Naamlabel : Persoonslabel)) {
            if (std::optional<Vermelding> v = alsVermelding(r, naam))
                lijst.push_back({std::move(r), std::move(*v)});
        }
    }
    // The list holds the lines of the person label first and those of the name label after them;
    // sorting on their start mixes them as they stand in the note.
    std::sort(lijst.begin(), lijst.end(), [](const Gevonden& a, const Gevonden& b) { return a.regel.begin < b.regel.begin; });
    return lijst;
}

} // namespace

QString Regel(const Vermelding& vermelding)
{
    QString bron = vermelding.bron;
    // The CR LF pair goes first, so that it becomes one blank and not two.
    bron.replace(u"\r\n"_s, u" "_s).replace(u'\r', u' ').replace(u'\n', u' ');
    return NsNotitieregel::Regel(vermelding.naam ? Naamlabel : Persoonslabel, zekerheidswoord(vermelding.zekerheid),
                                     bron.trimmed());
}

std::optional<Vermelding> LeesRegel(QStringView regel)
{
    const std::vector<Gevonden> lijst = vermeldingen(regel);
    // After the sort the front entry is the earliest one; unless it starts at position 0, the text
    // begins with something else and is no citation line.
    if (lijst.empty() || lijst.front().regel.begin != 0)
        return std::nullopt;
    return lijst.front().vermelding;
}

void Neem(QString& notitie, const std::function<bool(const Vermelding&)>& neem)
{
    if (!notitie.contains(u" GEDCOM"))
        return;
    // The lines are gathered first and cut out in one call, so every position still fits the
    // unchanged note while neem runs.
    std::vector<NsNotitieregel::Gelabeld> genomen;
    for (Gevonden& g : vermeldingen(notitie)) {
        if (neem(g.vermelding))
            genomen.push_back(std::move(g.regel));
    }
    if (!genomen.empty())
        notitie = NsNotitieregel::Zonder(notitie, genomen);
}

std::vector<Vermelding> Alle(QStringView notitie)
{
    std::vector<Vermelding> alle;
    if (!notitie.contains(u" GEDCOM"))
        return alle;
    for (Gevonden& g : vermeldingen(notitie))
        alle.push_back(std::move(g.vermelding));
    return alle;
}

bool VervangBron(QString& notitie, const std::function<bool(const QString& bron)>& isOud, const QString& nieuw)
{
    if (!notitie.contains(u" GEDCOM"))
        return false;
    bool veranderd = false;
    const std::vector<Gevonden> lijst = vermeldingen(notitie);
    // From the last line back: the places of the lines before it stay as they were read.
    for (auto g = lijst.rbegin(); g != lijst.rend(); ++g) {
        if (!isOud(g->vermelding.bron))
            continue;
        Vermelding v = g->vermelding;
        v.bron = nieuw;
        qsizetype eind = g->regel.volgende;
        // The line breaks before the next line are left out of the replaced range, so the new text
        // does not join the line that follows.
        while (eind > g->regel.begin && (notitie[eind - 1] == u'\n' || notitie[eind - 1] == u'\r'))
            --eind;
        notitie.replace(g->regel.begin, eind - g->regel.begin, Regel(v));
        veranderd = true;
    }
    return veranderd;
}

} // namespace GedcomBronvermelding
