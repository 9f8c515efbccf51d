#pragma once
// The window calls of the database with the choice of a person answered by the person
// selection window (TFrmPersoonSelecteren), owned by the main window. Installed for its
// lifetime; the calls installed before come back after.

#include "database/ClsVensteraanroepen.h"

class ClsVensterPersoonkeuze final : public ClsVensteraanroepen {
public:
    ClsVensterPersoonkeuze();
    ~ClsVensterPersoonkeuze() override;
    ClsVensterPersoonkeuze(const ClsVensterPersoonkeuze&) = delete;
    ClsVensterPersoonkeuze& operator=(const ClsVensterPersoonkeuze&) = delete;

    int kiesPersoon(const QString& titel, const QStringList& keuzes) override;

private:
    ClsVensteraanroepen* m_vorige;
};
