/*
 * Writes a source citation as one labelled line of a note and finds such lines again. Regel
 * composes the line; LeesRegel and Neem both read through vermeldingen, which accepts a line only
 * when alsVermelding can make a citation of it. The naam flag picks one of two labels on writing
 * and is set again from the label on reading.
 */
#include "gedcom/GedcomBronvermelding.h"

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
    // Zero is a real certainty and is written as "zekerheid 0"; a negative value gives an empty
    // text.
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
        // The prefix with its blank is 10 characters, so "zekerheid 3" leaves "3". Trailing text
        // or a negative number rejects the whole line.
        v.zekerheid = regel.gebeurtenis.sliced(10).toInt(&getal);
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
    // The loop collects one label after the other; sorting by position restores the note's order,
    // on which the front() in LeesRegel depends.
    std::sort(lijst.begin(), lijst.end(), [](const Gevonden& a, const Gevonden& b) { return a.regel.begin < b.regel.begin; });
    return lijst;
}

} // namespace

QString Regel(const Vermelding& vermelding)
{
    QString bron = vermelding.bron;
    // The pair goes first, so that CR LF becomes one blank instead of two.
    bron.replace(u"\r\n"_s, u" "_s).replace(u'\r', u' ').replace(u'\n', u' ');
    return NsNotitieregel::Regel(vermelding.naam ? Naamlabel : Persoonslabel, zekerheidswoord(vermelding.zekerheid),
                                     bron.trimmed());
}

std::optional<Vermelding> LeesRegel(QStringView regel)
{
    const std::vector<Gevonden> lijst = vermeldingen(regel);
    // Text before the first citation makes the reading fail; a later citation is ignored.
    if (lijst.empty() || lijst.front().regel.begin != 0)
        return std::nullopt;
    return lijst.front().vermelding;
}

void Neem(QString& notitie, const std::function<bool(const Vermelding&)>& neem)
{
    if (!notitie.contains(u" GEDCOM"))
        return;
    std::vector<NsNotitieregel::Gelabeld> genomen;
    for (Gevonden& g : vermeldingen(notitie)) {
        if (neem(g.vermelding))
            genomen.push_back(std::move(g.regel));
    }
    // The lines are removed together after the loop, because their positions belong to the note as
    // it was read.
    if (!genomen.empty())
        notitie = NsNotitieregel::Zonder(notitie, genomen);
}

} // namespace GedcomBronvermelding
