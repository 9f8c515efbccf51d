#pragma once
// The plug-in subsystem as the main window uses it: the main window's plug-in list and its
// support object, the start-up check for newer versions (which offers the update dialog at
// idle time once the postponement date has come), and the version management of the Help
// menu (the wait dialog, then the manager window of the mode).

#include "app/commands/ClsPluginbeheer.h"
#include "plugins/ClsThreadOndersteuningPlugin.h"
#include "plugins/PluginInfoList.h"

#include <QPointer>
#include <functional>

class TFrmPersoon;
class ClsIdleOpbouwen;

class ClsVersiebeheer final : public ClsPluginbeheer {
public:
    explicit ClsVersiebeheer(TFrmPersoon& venster);
    ~ClsVersiebeheer() override;

    void StopOndersteuning() override;
    bool WachtOpBeschrijvingen(int modus) override;
    QWidget* MaakBeheervenster(int modus) override;

    // The check at start-up (with the preference on): collects everything and reads the
    // published descriptions; an entry with a newer version that may be used is offered.
    void StartControle();
    // The end of the check, on the main thread.
    void ControleKlaar();
    // Shows the update dialog on the list of the check, and first the offer of the bonus
    // package when that is ready.
    void ToonUpdateDialoog();
    // While the outdated bonus reports lie set aside in the template folder, reads the bonus
    // package's published description and then offers the package at idle time, in the
    // update dialog's bonus mode.
    void BiedBonusAan(const QString& oudeBonusmap);

    PluginInfoList& Lijst() { return m_lijst; }
    ClsThreadOndersteuningPlugin& Ondersteuning() { return m_ondersteuning; }

private:
    TFrmPersoon& m_venster;
    PluginInfoList m_lijst;
    ClsThreadOndersteuningPlugin m_ondersteuning;
    PluginInfoList m_bonuslijst;
    ClsThreadOndersteuningPlugin m_bonusOndersteuning;
    QString m_oudeBonusmap;
    bool m_bonusKlaar = false;
    bool m_updateGevonden = false;
};
