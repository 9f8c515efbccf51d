#pragma once
// A citation of a person, a family or a name, which the tree has no source field for: the
// import keeps it as a line of the person's or the relation's note that names the source
// text (the source with the citation's page, notes and data text, as an event's citation
// keeps it) and its certainty:
//     "Bron in GEDCOM: <source text>"                 a person's or a family's citation
//     "Bron in GEDCOM (zekerheid 2): <source text>"   the same with its QUAY
//     "Bron van de naam in GEDCOM: <source text>"     a citation of the person's name
// The export writes each line back as the citation (SOUR with its QUAY) as long as the
// source text is in the tree, and the line then leaves the note; otherwise it stays note
// text. The lines are labelled lines (NsNotitieregel), the certainty in the event's place.

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

namespace GedcomBronvermelding {

struct Vermelding {
    QString bron;          // the source text, on one line
    int zekerheid = -1;    // the QUAY, -1 when the citation has none
    bool naam = false;     // a citation of the name
};

// The note line of a citation, without a line break; a line break of the source text
// becomes a blank.
QString Regel(const Vermelding& vermelding);
// The citation a note line holds, none for any other line.
std::optional<Vermelding> LeesRegel(QStringView regel);
// Takes the citation lines out of the note that neem takes (it may write them), in their
// order; the other lines stay.
void Neem(QString& notitie, const std::function<bool(const Vermelding&)>& neem);
// Every citation line of the note, in its order: each counts as a use of its source.
std::vector<Vermelding> Alle(QStringView notitie);
// Gives every citation line whose source isOud takes the source nieuw, its certainty and
// kind kept: a renamed source goes on naming its citations. False when no line changed.
bool VervangBron(QString& notitie, const std::function<bool(const QString& bron)>& isOud, const QString& nieuw);

} // namespace GedcomBronvermelding
