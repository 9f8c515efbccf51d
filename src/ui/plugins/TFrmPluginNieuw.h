#pragma once
// The plug-in manager: the program's own components (mode 1) or the plug-ins (mode 2) of the
// shared plug-in list in a tree, with the selected package's versions below it and its
// information on the right. In mode 2 the user names a package by file or web address,
// views it and installs it; a plug-in can be removed or updated. Tree nodes are tied to
// list entries by their index, never by name.
//
// Remote information pages are not rendered here: the pane shows the description, and the
// package's own page opens in the external browser. A "[PLUGIN]" link in the pane views a
// plug-in only for an https address or a file the user picked.

#include "plugins/ClsThreadPlugin.h"
#include "plugins/PluginInfoList.h"
#include "ui/base/ClsVensterbasis.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class ClsThreadOndersteuningPlugin;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

class TFrmPluginNieuw : public ClsVensterFrame {
    Q_OBJECT
public:
    TFrmPluginNieuw(QObject* eigenaar, int32_t modus, PluginInfoList& lijst);
    ~TFrmPluginNieuw() override;

    // What the program installs; each may stay empty.
    std::function<void()> menuTaalVernieuwen;                          // after "Bonus rapporten"
    std::function<void(ClsThreadOndersteuningPlugin&)> ondersteuningInstellen;
    std::function<QString()> kiesBestand;                             // in place of the file dialog

    // The window-layout file whose section "Plugin" keeps the place; empty: the program's.
    QString Layoutbestand;
    // The folders collected and installed into; empty: those of the settings at the time.
    ClsThreadPlugin::Mappen mappen;

    // Components.
    QLabel* LblLocatie = nullptr;
    QToolButton* ButPluginDelete = nullptr;
    QTreeWidget* Tree = nullptr;
    QLabel* LblLblNaam = nullptr;
    QLabel* LblLblGeinstalleerd = nullptr;
    QLabel* LblLblNieuwsteVersie = nullptr;
    QLabel* LblNaam = nullptr;
    QLabel* LblGeinstalleerd = nullptr;
    QLabel* LblNieuwsteVersie = nullptr;
    QPushButton* ButBijwerken = nullptr;
    QTextBrowser* Browser = nullptr;
    QWidget* PnlRightClientBottom = nullptr;
    QLineEdit* URL = nullptr;
    QPushButton* ButInformatie = nullptr;
    QPushButton* ButOpenDialoog = nullptr;
    QPushButton* ButToevoegen = nullptr;
    QLabel* LabelPluginNaam = nullptr;
    QProgressBar* ProgressDownload = nullptr;
    QProgressBar* ProgressUnzip = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* MitBijwerken = nullptr;
    QAction* MitVerwijderen = nullptr;

    QString GekozenBron;
    bool KanInstalleren = false;
    bool BezigMetInstalleren = false;
    int32_t Modus;

    // The operations of the window.
    void BekijkInvoegtoepassing(const QString& bron);
    // The description's lines of a file or an address; nothing when there is none.
    // viaHttps says whether it was fetched over https (a file: false).
    std::optional<QStringList> LeesBeschrijving(const QString& bron, bool* viaHttps = nullptr);
    // The server of the address LeesBeschrijving last read that gave no answer at all; empty
    // when it answered (or the source was a file).
    const QString& geenVerbinding() const { return m_geenVerbinding; }
    bool ControleerInstallatie(const QStringList& regels);
    bool VergelijkMetGeinstalleerd(const ClsPlugin& nieuw);
    void Installeer(const QString& bron);
    void VersiebeheerOpbouwen();
    // The entry behind a node, a copy; an empty entry for none.
    ClsPlugin PluginVanKnoop(QTreeWidgetItem* knoop) const;
    void BoomOpbouwen();
    // What the window says (and logs) when its list is empty: which folder holds nothing.
    QString LegeLijstMelding() const;
    void Vernieuwen();
    // The default place and size.
    void Standaardindeling(QObject* afzender) override;
    void TreeChange(QTreeWidgetItem* knoop);
    void ButVerwijderen1Click();
    void ButBijwerkenClick();
    // A link clicked in the information pane.
    void BrowserLink(const QUrl& adres);
    // The node of a list entry, or none.
    QTreeWidgetItem* KnoopVan(qsizetype index) const;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;

private:
    void bouwOntwerp();
    void URLChange();
    void ButToevoegenClick();
    void ButOpenDialoogClick();
    void toonBeschrijving(const ClsPlugin& plugin, const QString& opmerking = QString());
    NsPakketinstallatie::Instellingen instellingen() const;
    ClsThreadPlugin::Mappen huidigeMappen() const;
    // Installs the list's packages on the plug-in thread (mode 3), the two bars showing it.
    void installeerMetVoortgang(PluginInfoList& lijst);
    QString pluginmap() const;

    PluginInfoList& PluginLijst;
    QSet<QString> m_gekozenBestanden;   // files the user named or picked
    QString m_geenVerbinding;
};
