#pragma once
// Every text the user sees passes through Vertaal; the Dutch text is the key. The
// program start installs the translation table's lookup (ClsDiensten::vertaling); until
// then texts pass unchanged. Replacing it is safe while other threads translate.

#include "platform/ClsDiensten.h"

#include <QString>
#include <cstdint>

QString Vertaal(const QString& tekst, bool vertaal = true);

// The number of UTF-16 code units; the usual emptiness test.
int32_t TekstLengte(const QString& tekst);
