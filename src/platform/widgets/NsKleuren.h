#pragma once
// Colours as the program stores them: one byte each for red, green and blue, red in the
// lowest byte. A value with the top byte set names a system colour by its index in the
// low byte (15 the button face); it takes the matching colour of the palette at use.

#include <QColor>
#include <cstdint>

namespace NsKleuren {

inline constexpr int32_t Systeemkleur = static_cast<int32_t>(0xFF000000u);
inline constexpr int32_t Knopvlak = Systeemkleur | 15;   // the button face

QColor NaarQColor(int32_t kleurwaarde);
// The stored value of an RGB colour (the alpha is not kept).
int32_t VanQColor(const QColor& kleur);
// The stored value from the three parts.
constexpr int32_t Rgb(int rood, int groen, int blauw)
{
    return (rood & 0xFF) | ((groen & 0xFF) << 8) | ((blauw & 0xFF) << 16);
}

} // namespace NsKleuren
