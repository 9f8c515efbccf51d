#include "app/ClsVersiebeheer.h"

#include "app/ClsIdleOpbouwen.h"
#include "app/TFrmPersoon.h"
#include "dates/ClsDatum.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/plugins/TDlgAutoUpdate.h"
#include "ui/plugins/TDlgWachtOpPlugin.h"
#include "ui/plugins/TFrmPluginNieuw.h"

#include <algorithm>

ClsVersiebeheer::ClsVersiebeheer(TFrmPersoon& venster) : m_venster(venster)
{
    if (auto* idle = m_venster.findChild<ClsIdleOpbouwen*>())
        idle->updateDialoogTonen = [this] { ToonUpdateDialoog(); };
}

ClsVersiebeheer::~ClsVersiebeheer()
{
    if (auto* idle = m_venster.findChild<ClsIdleOpbouwen*>())
        idle->updateDialoogTonen = {};
    m_ondersteuning.Stop(false);
}

void ClsVersiebeheer::StopOndersteuning() { m_ondersteuning.Stop(false); }

bool ClsVersiebeheer::WachtOpBeschrijvingen(int modus)
{
    TDlgWachtOpPlugin wacht(&m_venster, m_ondersteuning, modus, m_lijst);
    return wacht.exec() == QDialog::Accepted;
}

QWidget* ClsVersiebeheer::MaakBeheervenster(int modus)
{
    auto* venster = new TFrmPluginNieuw(&m_venster, modus, m_lijst);
    TFrmPersoon* hoofd = &m_venster;
    venster->menuTaalVernieuwen = [hoofd] { hoofd->MenuTaalClick(); };
    return venster;
}

void ClsVersiebeheer::StartControle()
{
    m_ondersteuning.Stop(false);
    m_ondersteuning.Start(&m_lijst, 0, [this](ClsThreadBasis&) { ControleKlaar(); });
}

void ClsVersiebeheer::ControleKlaar()
{
    m_ondersteuning.Stop(true);
    const bool nieuw = std::any_of(m_lijst.cbegin(), m_lijst.cend(),
                                   [](const ClsPlugin& p) { return TDlgAutoUpdate::Kwalificeert(p); });
    ClsDatum vandaag;
    vandaag.Vandaag();
    const uint32_t uitgesteld = uint32_t(Nsprogrammasettings::Main.ShowAutoUpdate);
    if (!nieuw || (uitgesteld != 0 && uitgesteld > vandaag.waarde()))
        return;
    if (auto* idle = m_venster.findChild<ClsIdleOpbouwen*>())
        idle->UpdateGevonden = true;
}

void ClsVersiebeheer::ToonUpdateDialoog()
{
    if (!m_ondersteuning.IsGestopt())
        return;
    TDlgAutoUpdate dialoog(&m_venster, m_lijst, false);
    dialoog.exec();
}
