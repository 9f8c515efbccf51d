#pragma once
// A GEDCOM file read into one UTF-16 text for the import. Every encoding the text-file
// reader knows is read as it reads it; a file in UTF-16 without a byte-order mark, which
// that reader takes for 8-bit text, is recognised by its first line: a GEDCOM file starts
// with a level number and a blank, so a zero byte beside each of the first two characters
// tells UTF-16 and its byte order.

#include "util/Tekstbestand.h"

#include <QString>
#include <cstdint>

namespace NsGedcomBestand {

// As LeesTekstbestand, with UTF-16 without mark given as Utf16LittleEndian or
// Utf16BigEndian.
QString LeesTekst(const QString& pad, uint32_t& lengte, TekstCodering& codering);

// Whether a text read by LeesTekst is a GEDCOM file: its first line that is not empty is the
// header record "0 HEAD", and its start holds no control characters but tabs and line
// ends (an image or other binary file read as text has them).
bool IsGedcomTekst(const QString& tekst);
// The message for a file that IsGedcomTekst refuses (translated).
QString GeenGedcomMelding(const QString& pad);
// Why the GEDCOM file at pad cannot be imported, said before anything is made (translated);
// empty for a file that opens for reading. A look or open that fails names its own cause,
// never "not found".
QString NietTeImporterenMelding(const QString& pad);

}
