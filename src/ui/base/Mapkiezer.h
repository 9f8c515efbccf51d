#pragma once
// The folder chooser behind KiesMap (util/Bestandsbewerkingen.h), the registry's
// ClsDiensten::mapkiezer: the desktop's folder dialog, where a new folder can be made too.

#include <QString>

class QObject;

// Shows the folder dialog over the owner's window with the caption and the start folder;
// true when the user chose a folder, which map then holds. After a cancel map keeps the
// start folder. The dialog has no place for a second title line, so titel is not shown.
bool KiesMapMetVenster(QObject* eigenaar, const QString& bijschrift, const QString& titel, QString& map);

// Where the dialog starts for the folder in a field: that folder, or the nearest folder
// above it that exists (a name typed in a field is not made yet); the working folder when
// none does. The dialog itself would fall back to the working folder at once.
QString Startmap(const QString& map);
