#include "templates/ClsRapportRegeluitvoer.h"

#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonSetContainer.h"
#include "templates/ClsSjabloonSetDialoogitems.h"
#include "settings/Nsinstellingen.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"

#include <algorithm>
#include <new>
#include <stdexcept>

using namespace Qt::StringLiterals;

QString ClsRapportRegeluitvoer::WriteFile(const QString& pad, const QString& tekst, int32_t modus,
                                          const QString& toegestaan)
{
    if (IsBestandInGebruik(pad))
        return BestandNietTeOpenenMelding(pad, QString(), toegestaan);
    if (tekst.isEmpty() || Afbreken())
        return {};
    const int64_t maximum = int64_t{std::max(1, Nsinstellingen::Mystery.ReportRunMegabytes)} << 20;
    m_uitvoerTotaal += tekst.size();
    if (m_uitvoerTotaal > maximum)
        return u"De uitvoer van het rapport wordt groter dan "_s + QString::number(maximum >> 20)
            + u" MB tekst; het rapport wordt afgebroken"_s;
    try {
        ClsSjabloonBestand bestand(nullptr, pad, modus);
        bestand.ZetToegestaneMap(toegestaan, &m_padcontrole);
        bestand.Open(false);
        bestand.WriteText(tekst);
        bestand.SluitStream();
    } catch (const std::runtime_error& fout) {
        return QString::fromUtf8(fout.what());
    } catch (const std::bad_alloc&) {
        return u"Onvoldoende geheugen om "_s + pad + u" te schrijven; het rapport wordt afgebroken"_s;
    }
    return {};
}

// Inside a test block a template's messages are logged, never shown.
void ClsRapportRegeluitvoer::ShowError(const QString& tekst)
{
    if (Nskestrum::TestblokActief)
        ClsLog::Instantie().Schrijf(u"Rapport: "_s + tekst);
    else
        ::ShowError(tekst);
}

void ClsRapportRegeluitvoer::ShowInformation(const QString& tekst)
{
    if (Nskestrum::TestblokActief)
        ClsLog::Instantie().Schrijf(u"Rapport: "_s + tekst);
    else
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
