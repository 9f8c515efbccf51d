#pragma once
// The check options as the program holds them (Nsprogrammasettings::Check) and their keys
// in section "Check" of the layout file, read and written in one order. Booleans are
// written "1" or "0" and any other integer than 0 reads as true; a value that is not an
// integer counts as absent.

#include "settings/ClsControleSchakelaars.h"

#include <QString>

using ControleInstellingen = ClsControleSchakelaars;

namespace NsControleInstellingen {

// pad: the layout file (empty: the program's).
void Lees(ControleInstellingen& instellingen, const QString& pad = QString());
void Schrijf(const ControleInstellingen& instellingen, const QString& pad = QString());

} // namespace NsControleInstellingen
