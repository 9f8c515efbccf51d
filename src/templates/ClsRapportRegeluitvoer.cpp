#include "templates/ClsRapportRegeluitvoer.h"

#include "templates/ClsSjabloonBestand.h"
#include "util/Bestandsbewerkingen.h"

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
