#pragma once
// Every text the user sees passes through Vertaal; the Dutch text is the key. The
// translation table installs its lookup when it is loaded; until then texts pass
// unchanged.

#include <QString>
#include <cstdint>

// Gives the translation of tekst, or an empty text when there is none.
using Vertaalfunctie = QString (*)(const QString& tekst);

// Installs the lookup (nullptr removes it). Safe to call while other threads translate.
void ZetVertaalfunctie(Vertaalfunctie functie);

QString Vertaal(const QString& tekst, bool vertaal = true);

// The number of UTF-16 code units; the usual emptiness test.
int32_t TekstLengte(const QString& tekst);
