#pragma once
// "Overzicht rapporten": every report the user can run as a tree (the standard text and
// graphic reports and the other reports, by folder), the description page of the selected
// item in a browser, and "Toon rapport". A description page may start a report by a link
// holding "[REPORT]", but only one inside the template or plug-in folders. The folder walks
// follow no directory links and leave out "-" folders and the library folders.

#include "ui/base/ClsVensterbasis.h"

#include "store/ClsPersoonRecord.h"

#include <QString>
#include <QUrl>
#include <functional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWebEngineView;
class TFrmVensters;

class TFrmRapporten : public ClsVensterFrame {
    Q_OBJECT
public:
    explicit TFrmRapporten(QObject* eigenaar);
    ~TFrmRapporten() override;

    static constexpr uint32_t Vensterlijstsoort = 15;
    // Node data: the order of the tree (greater first).
    static constexpr int Informatie = 0, Map = 1, Overige = 2, Grafisch = 3, Tekst = 4;

    // Builds the tree anew (each showing does).
    void VulBoom();
    QString KnooppuntPad(const QTreeWidgetItem* knoop) const;
    // The report file of a node, resolved by its kind; empty when none.
    QString Rapportbestand(const QTreeWidgetItem* knoop) const;
    // The description page for a node, and what the browser is sent to.
    QUrl Beschrijving(const QTreeWidgetItem* knoop) const;
    void TreeViewRapportenChange();
    void VoerRapportUit(const QTreeWidgetItem* knoop);
    // A navigation of the description page: true when the browser may follow it.
    bool BrowserBeforeNavigate2(const QUrl& url);
    void Standaardindeling(QObject* afzender) override;

    QTreeWidget* TreeViewRapporten = nullptr;
    QPushButton* ButRapport = nullptr;
    QWebEngineView* Browser = nullptr;
    // The person the main window shows (a copy; none installed: an empty person).
    std::function<ClsPersoonRecord()> HuidigePersoon;
    QString Layoutbestand;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;

private:
    void vulMap(QTreeWidgetItem* ouder, const QString& map, int modus, int diepte);
    void bezoekIndeling(bool schrijven);

    const QString m_mapMarkering = QStringLiteral("...");
    int32_t m_top = 90, m_left = 90, m_hoogte = 600, m_breedte = 600, m_splitsing = 200;
};
