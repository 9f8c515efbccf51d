#pragma once
// The month words of a date text (numbers, Dutch and English names and abbreviations,
// and the words for an unknown or absent month), by the month field value of ClsDatum
// they stand for. All keys are lower case; a lookup is exact.

#include <QHash>
#include <QString>

const QHash<QString, int>& MaandNaamMap();
