/*
 * Carries one settings file from opening through use to closing; closing saves changes, while
 * destruction logs and discards them.
 */
#include "settings/ClsIniHouder.h"

#include "settings/ClsIniVelden.h"
#include "util/ClsLog.h"

#include <stdexcept>

ClsIniHouder::~ClsIniHouder()
{
    if (m_ini && m_ini->isGewijzigd()) {
        ClsLog::Instantie().Waarschuwing(QStringLiteral("Wijzigingen in %1 niet bewaard").arg(m_ini->pad()));
        m_ini->herlaad();
    }
}

void OpenIniHouder(ClsIniHouder& houder, const QString& pad)
{
    // Closing comes first: if its save raises, the new path is not opened and the holder stays
    // empty.
    if (houder.m_ini)
        SluitIniHouder(houder);
    houder.m_ini = std::make_unique<ClsIniBestand>(pad);
}

ClsIniBestand& IniVanHouder(ClsIniHouder& houder)
{
    if (!houder.m_ini)
        throw std::logic_error("Geen INI-bestand geopend");
    return *houder.m_ini;
}

void SluitIniHouder(ClsIniHouder& houder)
{
    // Taken out first, so that the holder is empty also when the save raises.
    const std::unique_ptr<ClsIniBestand> ini = std::move(houder.m_ini);
    // An unchanged file is not written at all.
    if (!ini || !ini->isGewijzigd())
        return;
    NsIniVelden::Bewaar(*ini, IniCodering::Utf8);
}
