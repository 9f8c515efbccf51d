#pragma once
// The person summary: building its rows from the tree, painting them, and the plain-text
// and HTML forms of the rows. The pop-up, the summary window and the summary frame share
// all of it; the frame adds the id to the name row and colours the person rows.

#include "ui/person/SummaryLine.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

class ClsDatabase;
class ClsPersoonRecord;
class QPainter;

namespace NsSamenvatting {

struct Opties {
    QString kop = QStringLiteral("Persoon");   // untranslated heading word
    bool metId = false;                        // " (Id n)" after the name
    // The colour of a row naming that person; none gives 0 on every row.
    std::function<int32_t(const ClsPersoonRecord&)> persoonKleur;
};

// The most rows a list of partners, children, parents or family gets; a longer list ends
// in one row "... en nog n" for the rest. A summary is a pop-up sized to its rows: a
// family of thousands would make it taller than any screen and slow to build.
inline constexpr size_t GrootsteBlok = 50;

// The rows for the person with that id (read through the privacy filter); no rows when
// there is no such person.
SummaryLines Bouw(ClsDatabase& database, uint32_t persoonId, const Opties& opties = {});

// The label of a disposal kind (0 to 5), untranslated; empty for any other value.
QString LijkbezorgingLabel(int vorm);

// One line per row: the text of styles 0, 1, 3 and 4, an empty line for 2, 5 and 6.
QString AlsPlatteTekst(const SummaryLines& regels);
// The body of the HTML overview: every text escaped, headings bold, rules a blank line.
QString AlsHtml(const SummaryLines& regels);

// Paints the rows in widget coordinates, row i at y = i × regelHoogte. metKleur takes each
// row's colour for its text (the frame); otherwise all text is black.
void Teken(QPainter& painter, const SummaryLines& regels, int regelHoogte, int breedte, bool metKleur);
// The width the rows take as Teken paints them, on a device of that dpi.
int Breedte(const SummaryLines& regels, int regelHoogte, int dpi);
// The indent of person and relative rows: h for each of the reliability and sex marks shown.
int Inspringing(int regelHoogte);

// The line height of the font-size setting.
int RegelHoogte();

} // namespace NsSamenvatting
