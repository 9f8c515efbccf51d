#pragma once
// Whole numbers read from text: the one reader that templates and number fields share.

#include <QString>
#include <QStringView>
#include <cstdint>

namespace NsGetal {

// The value that stands for "not a number".
constexpr int32_t GeenGetal = 2147483647;

// An optional sign, then decimal digits, or "$" or "0x" followed by hexadecimal digits;
// the whole text must be the number and it must fit in 32 bits (hexadecimal as the bit
// pattern, so "$FFFFFFFF" is -1). Anything else gives fout.
int32_t LeesGeheelGetal(QStringView tekst, int32_t fout = GeenGetal);

// The decimal text of a whole number ("-" before a negative one), as QString::number gives
// it, without the locale's formatting: templates write a number at almost every step.
QString GetalTekst(int32_t getal);
// Sets doel to that text: left as it is when it holds it already (a template value's text is
// often made twice), else written in doel's own room.
void ZetGetalTekst(QString& doel, int32_t getal);

}
