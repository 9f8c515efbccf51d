#pragma once
// The HTML overviews of the kinship window, appended to a report text: the total overview
// (the lines), the detail overview (the kwartier table of one line), the two together,
// and the table of kinship names. Every data text (display names, line descriptions) is
// escaped. Appending in place means that the part built before an exception still reaches
// the page that the report object finishes.
//
// Also the two number texts every kinship view shares.

#include <QChar>
#include <QString>
#include <cstdint>

class ClsAfstammingslijst;
class ClsVerwantschapsstand;

namespace NsVerwantschapsoverzichten {

// A fraction as a percentage: times 100, brought to the nearest multiple of 0.0001 (halves
// to the even one), at most 15 significant digits, no trailing zeros, with the separator.
QString Percentage(double fractie, QChar decimaalteken);
// The degree of a line a.d: g1 + g2, with " (g1 + g2)" when both sides have generations;
// empty when a number is 0.
QString Graad(uint64_t a, uint64_t d);

// The builders; the state must have lines (the first three).
void MaakTotaaloverzicht(QString& uit, const ClsVerwantschapsstand& stand, QChar decimaalteken);
void MaakDetailoverzicht(QString& uit, const ClsVerwantschapsstand& stand, uint32_t lijn, QChar decimaalteken);
void MaakTotaalEnDetailoverzicht(QString& uit, const ClsVerwantschapsstand& stand, QChar decimaalteken);
void MaakBenamingenoverzicht(QString& uit);

// The parts of the three overviews of a result.
void SchrijfOverzichtKop(QString& uit, const ClsVerwantschapsstand& stand, bool alleenTotaal, uint32_t lijn,
                         QChar decimaalteken);
void SchrijfKwartierRegels(QString& uit, const ClsAfstammingslijst& a, const ClsAfstammingslijst& b);
void SchrijfOverzichtVoet(QString& uit);

} // namespace NsVerwantschapsoverzichten
