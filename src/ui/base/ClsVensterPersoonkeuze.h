#pragma once
// The choice of a person that the database asks of the windows, answered by the person
// selection window (TFrmPersoonSelecteren). The program start's window calls
// (ClsDiensten::vensteraanroepen) pass it here.

#include <QString>
#include <QStringList>

class ClsVensterPersoonkeuze final {
public:
    // The index of the chosen text; -1 when none was chosen.
    int kiesPersoon(const QString& titel, const QStringList& keuzes);
};
