#pragma once
// The operands of a comparison, and ancestor numbers as decimal texts of any length.

#include <QString>
#include <QStringView>
#include <cstdint>

// Operand types: the same values as the number and text value types of the token table.
constexpr int32_t WaardeSoortGetal = 0;
constexpr int32_t WaardeSoortTekst = 3;

// The type of a text and, for a number, its value (0 for a text).
int32_t WaardeSoortVanTekst(int32_t& getal, QStringView tekst);
// An empty side takes the other side's type; a text on either side makes both texts.
void MaakWaardeSoortenGelijk(int32_t& getal1, QStringView tekst1, int32_t& soort1, int32_t& getal2,
                             QStringView tekst2, int32_t& soort2);

QString HalveerGetalTekst(const QString& tekst);
QString VerdubbelGetalTekst(const QString& tekst);
QString VerdubbelGetalTekstPlusEen(const QString& tekst);
