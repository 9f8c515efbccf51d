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

}
