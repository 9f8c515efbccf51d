#include "ui/base/ClsVensterPersoonkeuze.h"

#include "ui/base/TFrmPersoonSelecteren.h"

int ClsVensterPersoonkeuze::kiesPersoon(const QString& titel, const QStringList& keuzes)
{
    // A fresh window per question, gone when it is answered.
    TFrmPersoonSelecteren venster(ClsVensterbasis::Hoofdvenster(), keuzes);
    venster.setWindowTitle(titel);
    if (venster.exec() != 1)
        return -1;
    return venster.GekozenIndex();
}
