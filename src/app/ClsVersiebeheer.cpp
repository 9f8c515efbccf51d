/*
 * Runs two separate plug-in checks, each with its own list and support object, and turns their
 * results into dialogs later. A finished check opens nothing itself: it raises a flag here and
 * UpdateGevonden on the window's ClsIdleOpbouwen child. The dialogs open when the callback
 * installed by the constructor calls ToonUpdateDialoog, which reads those flags and lowers them
 * again.
 */
#include "app/ClsVersiebeheer.h"

#include "app/ClsIdleOpbouwen.h"
#include "app/TFrmPersoon.h"
#include "dates/ClsDatum.h"
#include "platform/ClsBestandsdiensten.h"
#include "settings/Nsprogrammasettings.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrumfolder.h"
#include "ui/plugins/TDlgAutoUpdate.h"
#include "ui/plugins/TDlgWachtOpPlugin.h"
#include "ui/plugins/TFrmPluginNieuw.h"

#include <QFileInfo>

#include <algorithm>

ClsVersiebeheer::ClsVersiebeheer(TFrmPersoon& venster) : m_venster(venster)
{
    // The idle object must already be a child of the window here; the callback is not installed
    // later on.
    if (auto* idle = m_venster.findChild<ClsIdleOpbouwen*>())
        idle->updateDialoogTonen = [this] { ToonUpdateDialoog(); };
}

ClsVersiebeheer::~ClsVersiebeheer()
{
    // The callback holds this object's address, so it is emptied before the members go.
    if (auto* idle = m_venster.findChild<ClsIdleOpbouwen*>())
        idle->updateDialoogTonen = {};
    m_ondersteuning.Stop(false);
    m_bonusOndersteuning.Stop(false);
}

void ClsVersiebeheer::StopOndersteuning()
{
    m_ondersteuning.Stop(false);
    m_bonusOndersteuning.Stop(false);
}

bool ClsVersiebeheer::WachtOpBeschrijvingen(int modus)
{
    TDlgWachtOpPlugin wacht(&m_venster, m_ondersteuning, modus, m_lijst);
    if (wacht.exec() != QDialog::Accepted)
        return false;
    // The window shows what is installed; that the newest versions are missing is said.
    if (const QString melding = ClsThreadPlugin::GeenVerbindingMelding(m_lijst); !melding.isEmpty())
        ShowError(melding);
    return true;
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
    // An earlier run is stopped first, because the new one works on the same m_lijst.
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
    // Zero means no postponement. Otherwise the offer waits for the stored day: with 100 stored,
    // day 99 returns here and day 100 goes on.
    const uint32_t uitgesteld = uint32_t(Nsprogrammasettings::Main.ShowAutoUpdate);
    if (!nieuw || (uitgesteld != 0 && uitgesteld > vandaag.waarde()))
        return;
    m_updateGevonden = true;
    if (auto* idle = m_venster.findChild<ClsIdleOpbouwen*>())
        idle->UpdateGevonden = true;
}

void ClsVersiebeheer::BiedBonusAan(const QString& oudeBonusmap)
{
    if (!Bestandsdiensten().isMap(oudeBonusmap))
        return;
    // Kept in a member, as the dialog that needs it opens only after this call has ended.
    m_oudeBonusmap = oudeBonusmap;
    m_bonuslijst = {TDlgAutoUpdate::Bonuspakket(Nskestrumfolder::PluginFolder())};
    m_bonusOndersteuning.Stop(false);
    m_bonusOndersteuning.Start(&m_bonuslijst, 4, [this](ClsThreadBasis&) {
        m_bonusOndersteuning.Stop(true);
        m_bonusKlaar = true;
        if (auto* idle = m_venster.findChild<ClsIdleOpbouwen*>())
            idle->UpdateGevonden = true;
    });
}

void ClsVersiebeheer::ToonUpdateDialoog()
{
    if (m_bonusKlaar && m_bonusOndersteuning.IsGestopt()) {
        // Lowered before exec, whose nested event loop could otherwise bring a second call in here
        // and open the dialog twice.
        m_bonusKlaar = false;
        TDlgAutoUpdate bonus(&m_venster, m_bonuslijst, true);
        bonus.OudeBonusmap = m_oudeBonusmap;
        bonus.exec();
    }
    // While the check still runs the flag stays up, so a later call can still show the dialog.
    if (!m_updateGevonden || !m_ondersteuning.IsGestopt())
        return;
    m_updateGevonden = false;
    TDlgAutoUpdate dialoog(&m_venster, m_lijst, false);
    dialoog.exec();
}
