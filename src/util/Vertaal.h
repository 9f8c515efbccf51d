#pragma once
// Every text the user sees passes through Vertaal; the Dutch text is the key. The
// program start installs the translation table's lookup; until then texts pass unchanged.

#include "platform/ClsDiensten.h"

#include <QString>
#include <cstdint>

// Installs the lookup alone (ClsDiensten::vertaling; nullptr removes it). Safe to call
// while other threads translate.
void ZetVertaalfunctie(Vertaalfunctie functie);

QString Vertaal(const QString& tekst, bool vertaal = true);

// The number of UTF-16 code units; the usual emptiness test.
int32_t TekstLengte(const QString& tekst);
