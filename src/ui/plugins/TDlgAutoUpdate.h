#pragma once
// "Automatische update": tells the user which components of the program and which plug-ins
// have a new version, and installs the plug-ins on request through the plug-in thread with
// three progress bars. The program itself is never replaced or restarted from here: on this
// system the package manager installs and verifies it, so a newer program version is named
// with the place to get it. A plug-in without a published digest or without an https
// download is named with a link to its download page and not installed.
//
// In bonus mode the dialog offers the one entry of the bonus-report package; once that is
// installed, the folder of the outdated bonus reports is removed, which ends the offer.

#include "plugins/PluginInfoList.h"
#include "ui/base/ClsVensterbasis.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTextBrowser;
class QWidget;

class TDlgAutoUpdate : public ClsVensterDialoog {
    Q_OBJECT
public:
    // Where the maker offers the program for download; a setting of the build.
    static QString Downloadadres;
    // The bonus-report package and its published description, over https.
    static QString Bonuspakketadres;
    static QString Bonusbeschrijvingsadres;

    // The bonus-report package as offered: a plug-in entry whose published description gives
    // the digest that its installation needs.
    static ClsPlugin Bonuspakket(const QString& pluginmap);

    TDlgAutoUpdate(QObject* eigenaar, const PluginInfoList& lijst, bool bonusModus);

    // Whether an entry at position index of a start-up check is offered: a newer version
    // that the running program may use.
    static bool Kwalificeert(const ClsPlugin& plugin);
    // Whether that entry can be installed from here (a verified plug-in package).
    static bool IsInstalleerbaar(const ClsPlugin& plugin);

    QPushButton* ButBijwerken = nullptr;
    QPushButton* ButAnnuleer = nullptr;
    QTextBrowser* Memo = nullptr;
    QWidget* PanelBottom = nullptr;
    QProgressBar* ProgressDownload = nullptr;
    QProgressBar* ProgressUnzip = nullptr;
    QProgressBar* ProgressTotal = nullptr;
    QLabel* LabelPluginNaam = nullptr;

    // The entries offered for installation, in order.
    PluginInfoList InstallatieLijst;
    // The folder of the outdated bonus reports, removed after the bonus package installed.
    QString OudeBonusmap;
    // The installation settings handed to the thread (a test's own certificates).
    std::function<void(class ClsThreadOndersteuningPlugin&)> ondersteuningInstellen;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;

private:
    void vulMemo();
    void ButBijwerkenClick();
    void ButAnnuleerClick();

    const PluginInfoList& PluginLijst;
    bool BonusModus;
    bool m_gevuld = false;
};
