#pragma once
// The qualifier words and signs of a date text (Dutch, English and the genealogical
// abbreviations), by their DatumKwalificatie value. All keys are lower case; a lookup
// is exact.

#include <QHash>
#include <QString>

const QHash<QString, int>& DatumKwalificatieMap();
