#pragma once
// Small conversions for the program's HTML and XML output: character escaping,
// colours as "#RRGGBB" and scaling a picture size into a box.

#include <QChar>
#include <QString>
#include <cstdint>

// For XML output: the text with numeric character references; a line feed becomes
// the escaped characters of a break tag and a carriage return is dropped.
QString HtmlNumericEntities(const QString& tekst);

// For HTML output, one character at a time: its entity or replacement, or the
// character itself. The ampersand is left to the caller, which writes "&amp;".
QString HtmlEntityOfChar(QChar teken);

// "#" and the red, green and blue bytes of a colour (red in the lowest byte) as six
// upper-case hexadecimal digits; the top byte is not looked at.
QString HexColorText(uint32_t kleur);

// Scales a picture of breedte x hoogte into a box of boxBreedte x boxHoogte, keeping
// its aspect; a size of -1 means unknown and gives the box itself. The single-precision
// ratios and truncations are kept on purpose, so that pictures in reports get the
// sizes they always had, even where plain proportional scaling differs by a pixel.
// Without a positive size on both sides a picture that does not fit gives 0 x 0.
void FitInBox(int breedte, int hoogte, int boxBreedte, int boxHoogte, int& uitBreedte, int& uitHoogte);
