#pragma once
// The online matching in the running program: the one online search with its access token
// and request thread, the monitor window (made hidden at start, shown from the Tonen menu
// under test logging), the page "Online informatie" of the main window, and the main
// window's idle steps, match button and refreshes. ClsProgrammastart installs the online
// search as the program's online services.

#include "ui/online/ClsOnlineTab.h"
#include "ui/online/TFrmMyHeritageMonitor.h"

#include <QObject>
#include <QPointer>
#include <memory>

class ClsDatabase;
class ClsOnlineZoeken;
class TFrmHint;
class TFrmPersoon;

class ClsOnlineKoppeling final : public QObject {
    Q_OBJECT
public:
    explicit ClsOnlineKoppeling(TFrmPersoon& venster);
    ~ClsOnlineKoppeling() override;

    ClsOnlineZoeken& zoeken() { return *m_zoeken; }
    TFrmMyHeritageMonitor* monitor() const { return m_monitor; }
    ClsOnlineTab* tab() const { return m_tab; }

    // Shows the online state of the person shown on the page and the indicator.
    void OnlineMatchDetails();
    // One idle step: the online search, then the monitor's state while it is shown.
    void IdleStap();
    // The state of the online service from the settings, after a tree is opened and after
    // the settings changed: switched off (3) unless both online settings are on; paused (2)
    // in the developer mode until the pause command resumes. Switched off, the running
    // request ends and the queue is closed and emptied.
    void OnlineModusBepalen();

    // After an online event for the person: the page and the indicator of the person shown,
    // the family grids when the person is one of those shown, the tab image and the menus.
    void OnlineWeergaveBijwerken(uint32_t persoonId);

    // Null until the indicator's hint was first shown.
    TFrmHint* Hint() const;

protected:
    // The indicator's hint: the person's stored results while the mouse is on it.
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    // Brings the view's copy of a family member up to date and refills the four family
    // grids, whose rows carry each person's online indicator; false when the person is not
    // one of those the window shows.
    bool familieBijwerken(uint32_t persoonId);
    void tabAfbeeldingBijwerken();

    TFrmPersoon& m_venster;
    std::unique_ptr<ClsOnlineZoeken> m_zoeken;
    QPointer<TFrmMyHeritageMonitor> m_monitor;
    QPointer<ClsOnlineTab> m_tab;
    QPointer<TFrmHint> m_hint;
    int m_tabAfbeelding = -1;
    ClsDatabase* m_laatsteStamboom = nullptr;
    uint32_t m_getoond = 0;
};
