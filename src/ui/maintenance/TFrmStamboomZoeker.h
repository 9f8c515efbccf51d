#pragma once
// The tree finder: a tool window that searches the chosen folders and mount points for
// family-tree files, backup archives and the program's own files (ClsThreadStamboomzoeker)
// and lists every hit. From the list the user opens a found tree or backup, sorts by any
// column, and saves the list as a text file (UTF-16LE, a TAB between the columns, CR LF).

#include "maintenance/ClsThreadStamboomzoeker.h"
#include "ui/base/ClsVensterbasis.h"

class ClsIniVelden;

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TFrmStamboomZoeker final : public ClsVensterFrame, public ClsStamboomzoekerVenster {
public:
    // openen opens a tree file or a backup archive in the main window.
    TFrmStamboomZoeker(QObject* eigenaar, std::function<void(const QString& pad)> openen);
    ~TFrmStamboomZoeker() override;

    QGroupBox* GroupBox2;
    QCheckBox* Stambomen;
    QCheckBox* Veiligkopie;
    QCheckBox* Kestrum;
    QGroupBox* GroupBox1;
    QCheckBox* ChkStandaardlocatie;
    std::vector<QCheckBox*> schijfVakjes;   // one per mount point
    std::vector<QString> schijven;          // their root folders
    QPushButton* Button1;   // Zoek
    QPushButton* Button2;   // Stop
    QPushButton* Button5;   // Open stamboom
    QPushButton* Button3;   // Bewaar resultaat
    QTreeWidget* ListView1;
    QLabel* StatusPaneel[3];
    // The list of open windows it enters under kind 12 while shown; null: none.
    static constexpr int Vensterlijstsoort = 12;
    // Its place, client size and column widths: section "FileSearch" of this layout file
    // (empty: the program's).
    QString Layoutbestand;

    // Searches the default tree folder and the ticked mount points, plus extra folders
    // (tests give a fixture folder).
    void Button1Click(const QStringList& extraMappen = {});
    void Button2Click();
    // Writes the list in its current order; false (logged) when it could not be written.
    bool BewaarLijst(const QString& pad) const;
    void Button3Click();
    // Opens the selected row when it is a tree or a backup.
    void ListView1DblClick();
    // A click on a column header: by that column, the other way round on a second click.
    void ListView1ColumnClick(int kolom);
    bool isBezig() const { return m_thread != nullptr && !m_klaar; }
    // Shift+Delete on the selected row: after the questions its file goes and the row leaves
    // the list. A tree takes its twin of the other extension and their logs, the files of
    // its "materiaal" folder (after one more question), its component files in "genealogie"
    // and every file of "archief"; folders go only when emptied, links are not followed. The running program's own file, the open
    // tree and a tree another session holds are refused. True when something was deleted.
    bool verwijderGeselecteerd();

    // ---- ClsStamboomzoekerVenster (on the main thread)
    void toonStatus(const QString& tekst) override;
    void toonMap(const QString& tekst) override;
    void voegRijToe(const Zoekrij& rij) override;
    void zoekenKlaar(int gevonden) override;

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;
    void showEvent(QShowEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;

private:
    void bezoekIndeling(ClsIniVelden& velden, int32_t (&waarden)[10]);
    // A file deleted, its failure logged.
    static void verwijderBestand(const QString& pad);
    static void verwijderStamboomBestanden(const QString& map, const QString& naam, int modus);
    static void verwijderMateriaalMap(const QString& map);
    static void verwijderGenealogieMap(const QString& map, const QString& naam, int modus);
    static void verwijderArchiefMap(const QString& map, const QString& naam);
    bool m_geplaatst = false;
    void zetBezig(bool bezig);
    void sorteer();
    // The file a row names: for a tree its folder and name, for a backup the archive.
    static QString bestandVan(const QTreeWidgetItem& rij);

    std::function<void(const QString&)> m_openen;
    std::unique_ptr<ClsThreadStamboomzoeker> m_thread;
    bool m_klaar = true;
    int m_sorteerKolom = 5;
    int m_sorteerRichting = 1;
};
