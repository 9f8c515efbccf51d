#pragma once
// "Versiebeheer": the small modal window shown while the plug-in thread collects the
// packages and reads their published descriptions for a version-management window. It
// starts the thread when it is shown and closes when the thread reports its end (accepted),
// or when the user cancels, which aborts the thread and waits for it (rejected). However it
// closes, no thread is left that would call back into it.

#include "plugins/PluginInfoList.h"
#include "ui/base/ClsVensterbasis.h"

class ClsThreadOndersteuningPlugin;
class QLabel;
class QPushButton;

class TDlgWachtOpPlugin : public ClsVensterDialoog {
    Q_OBJECT
public:
    TDlgWachtOpPlugin(QObject* eigenaar, ClsThreadOndersteuningPlugin& ondersteuning, int32_t modus,
                      PluginInfoList& lijst);
    ~TDlgWachtOpPlugin() override;

    QLabel* Memo1 = nullptr;
    QPushButton* ButAnnuleer = nullptr;

    bool Gelukt = true;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void reject() override;

private:
    void ThreadKlaar();
    void ButAnnuleerClick();

    int32_t Modus;
    PluginInfoList& PluginLijst;
    ClsThreadOndersteuningPlugin& Ondersteuning;
    bool m_gestart = false;
};
