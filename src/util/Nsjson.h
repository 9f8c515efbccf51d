#pragma once
// JSON written as fragments: each call returns one piece of text and the caller joins
// them in order. No state, no nesting checks, no line breaks or indentation; a comma
// follows a closing or member fragment only when the caller asks for it.

#include <QString>
#include <cstdint>

namespace Nsjson {

QString BeginObject();                       // "{"
QString EndObject(bool komma);               // "}" [","]
QString BeginArray(const QString& sleutel);  // "key" : [
QString EndArray(bool komma);                // "]" [","]

// Keys are the caller's constants and are written as they are; values are escaped.
QString WriteString(const QString& sleutel, const QString& waarde, bool komma);
QString WriteNumber(const QString& sleutel, int32_t waarde, bool komma);

// The text as the contents of a JSON string: quotation marks, backslashes and
// control characters escaped; everything else, non-ASCII included, unchanged.
QString Escape(const QString& tekst);
// The same escape appended to a buffer, for writers that build a document in one piece.
void AppendEscaped(QString& uit, QStringView tekst);
// The same escape written at doel, which has room for six units per unit of the text;
// gives the end of what was written.
char16_t* EscapeInto(char16_t* doel, QStringView tekst);

// Two-letter code of a user-interface language by its language number (the number
// in the translation file's header, 0 while none is loaded); "NL" for any number
// without a code.
QString LanguageCode(int taalnummer);

}
