#include "templates/ClsRapportRegeluitvoer.h"

#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonSetContainer.h"
#include "templates/ClsSjabloonSetDialoogitems.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"

#include <stdexcept>

QString ClsRapportRegeluitvoer::WriteFile(const QString& pad, const QString& tekst, int32_t modus,
                                          const QString& toegestaan)
{
    if (IsBestandInGebruik(pad))
        return BestandNietTeOpenenMelding(pad, QString(), toegestaan);
    if (tekst.isEmpty() || Afbreken())
        return {};
    try {
        ClsSjabloonBestand bestand(nullptr, pad, modus);
        bestand.ZetToegestaneMap(toegestaan, &m_padcontrole);
        bestand.Open(false);
        bestand.WriteText(tekst);
        bestand.SluitStream();
    } catch (const std::runtime_error& fout) {
        return QString::fromUtf8(fout.what());
    }
    return {};
}

void ClsRapportRegeluitvoer::ShowError(const QString& tekst)
{
    ::ShowError(tekst);
}

void ClsRapportRegeluitvoer::ShowInformation(const QString& tekst)
{
    ::ShowInformation(tekst);
}

bool ClsRapportRegeluitvoer::ShowSimpleDialog(ClsSjabloonSetDialoogitems& dialoog)
{
    dialoog.getoond = true;
    return true;
}

bool ClsRapportRegeluitvoer::ShowComposedDialog(const QString& naam, ClsSjabloonSetContainer& tabbladen,
                                                ClsSjabloonSetContainer&)
{
    ClsSjabloonSetIdentifier item;
    if (tabbladen.Lees(naam, item) == ClsSjabloonSetContainer::Gelezen)
        if (auto* tabs = dynamic_cast<ClsSjabloonSetDialoogTabbladen*>(item.setObject))
            tabs->getoond = true;
    return true;
}
