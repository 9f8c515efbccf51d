#include "app/tabs/ClsKoppeldialoog.h"

#include "ui/person/TFrmKoppelen.h"

int ClsKoppelvenster::Toon(ClsPersoonNieuw& verzoek, int helpContext)
{
    m_dialoog.setProperty("HelpContext", helpContext);
    m_dialoog.Voorbereiden(verzoek);
    const int resultaat = m_dialoog.exec();
    if (resultaat != 1 && resultaat != 4)
        return resultaat;
    // A refused entry keeps the dialog open; one that still fails here links nobody.
    if (!m_dialoog.Uitvoeren(verzoek))
        return 2;
    return resultaat;
}
