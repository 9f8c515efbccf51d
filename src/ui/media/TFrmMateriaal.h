#pragma once
// The media window (window kind 19): on its first tab the list of every media record of the
// open tree beside the record shown (its preview, file name, description, publish box and
// the grid of the persons and events it is linked to); on its second tab the files in the
// material folder that no record names, which can be linked to a person.
//
// The window is made once by the main window's View command and only hides when closed.
// Other parts reach it through the window registry under kind 19 and do nothing when it is
// not there. What it asks of the main window comes in through the hooks below, which the
// main window fills; unset, the window works on the tree alone.
//
// The publish box has three states: unchecked (neither the record nor any link may be
// published), checked (the record and every link may) and grayed (mixed). A click sets the
// record and every link to the box's value; showing a record never changes a flag.

#include "store/ClsMateriaalJoinRecord.h"
#include "store/ClsMateriaalRecord.h"
#include "ui/base/ClsVensterbasis.h"
#include "ui/lists/ClsZweefsamenvatting.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class ClsDatabase;
class ClsHtmlGrid;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class TCmpMateriaallijst;
class TCmpNietGekoppeldMateriaallijst;
class TFrmVensters;

class TFrmMateriaal : public ClsVensterFrame {
    Q_OBJECT
public:
    static constexpr uint32_t Vensterlijstsoort = 19;
    static constexpr int32_t EventFeit = 164;

    // One row of the links grid: the linked person and the link as stored.
    struct GekoppeldePersoonRij {
        uint32_t persoonId = 0;
        ClsMateriaalJoinRecord koppeling;
    };

    explicit TFrmMateriaal(QObject* eigenaar);
    ~TFrmMateriaal() override;

    // The window of kind 19, made on first use with this owner; shown and the main window's
    // material selected.
    static TFrmMateriaal* Openen(QWidget* eigenaar, TFrmVensters* vensterlijst);
    // The window of kind 19 when it exists.
    static TFrmMateriaal* Instantie();

    // ---- What the main window installs.
    // The person the main window shows (0: none) and its current material (0: none).
    std::function<uint32_t()> HoofdvensterPersoon;
    std::function<uint32_t()> HoofdvensterMateriaal;
    // The main window goes to the person with that material as its current entry.
    std::function<void(uint32_t persoonId, uint32_t materiaalId)> GaNaarMateriaalVanPersoon;
    // The main window shows the person with its last material entry current (after a link).
    std::function<void(uint32_t persoonId)> ToonLaatsteMateriaal;
    // The main window is refreshed (selecteren: select the person in its lists again).
    std::function<void(bool selecteren)> VensterVerversen;
    // The person to link files to: the add-or-link dialog unless set; 0 when cancelled.
    std::function<uint32_t()> KiesPersoon;
    // How a file is opened with its program (the desktop unless set).
    std::function<void(const QString& pad)> OpenBestand;
    QString Layoutbestand;   // empty: the program's layout file

    // ---- Components.
    QTabWidget* PageControl1;
    QWidget* TabSheetGekoppeldeBestanden;
    QWidget* TabSheetNietGekoppeldeBestanden;
    QSplitter* Splitter1;
    QSplitter* Splitter2;
    QSplitter* Splitter3;
    QSplitter* Splitter5;
    QWidget* PnlLeft;
    QWidget* PnlRightTopTop;
    QWidget* PnlRightTopBottom;
    QLabel* LblFotonaam;
    QLabel* Foto;
    QCheckBox* _MATPRIV;
    QPlainTextEdit* Omschrijving;
    ClsHtmlGrid* GrdPersonen;
    QWidget* PanelNietGekoppeldTopLeft;
    QLabel* FotoNietGekoppeld;
    QPushButton* Inlezen;
    QPushButton* BtnKoppelen;
    QAction* EditCut1;
    QAction* EditCopy1;
    QAction* EditPaste1;
    QAction* EditSelectAll1;
    QAction* EditUndo1;
    QAction* EditDelete1;

    TCmpMateriaallijst* materiaallijst;
    TCmpNietGekoppeldMateriaallijst* nietGekoppeldLijst;

    // ---- State.
    ClsMateriaalRecord materiaal;
    QString nietGekoppeldBestand;
    std::vector<GekoppeldePersoonRij> gekoppeldePersonen;
    std::vector<int32_t> keuzeGebeurtenissen;
    std::vector<uint32_t> keuzeIds;
    bool gesloten = true;

    // ---- Operations other parts call.
    void Ververs();
    void ToonMateriaal(uint32_t materiaalId);
    void SelecteerInLijst();
    void WisVoorbeeld();
    void ToonNietGekoppeld(const QString& naam);
    void VulPersonen();

    // The file (relative to the material folder) in a preview: its picture, else the icon
    // of its kind; a picture that cannot be read says so and leaves the preview empty.
    void ToonBestand(const QString& naam, QLabel* voorbeeld);
    // 0 neither the record nor a link may be published, 2 all may, 1 mixed.
    int PubliceerStatus() const;
    // The material folder and the relative name with exactly one separator between them.
    static QString VolledigPad(const QString& naam);

    // ---- Handlers.
    void OmschrijvingExit();
    void _MATPRIVClick();
    void FotoClick(Qt::KeyboardModifiers toetsen);
    void FotoDblClick(Qt::KeyboardModifiers toetsen);
    void FotoNietGekoppeldClick(Qt::KeyboardModifiers toetsen);
    void FotoNietGekoppeldDblClick(Qt::KeyboardModifiers toetsen);
    // The text of a cell of the links grid (HTML).
    QString GrdPersonenGetDisplText(int kolom, int rij);
    // The choices of the event editor for a data row (also fills the two choice lists).
    QStringList GrdPersonenGetEditorProp(int rij);
    // The event editor of a data row, opened on column 2.
    QComboBox* OpenGebeurteniskeuze(int rij);
    void GrdPersonenComboChange(int rij, int keuze);
    void GrdPersonenSelectCell(int kolom, int rij);
    void GrdPersonenDblClick();
    void InlezenClick();
    void PageControl1Change();
    void BtnKoppelenClick();
    void Standaardindeling(QObject* afzender) override;
    // The description being edited.
    bool VeldHoudtWijziging() const override;
    void VeldInnemen() override;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;
    void changeEvent(QEvent* gebeurtenis) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    ClsDatabase* database() const;
    void open(const QString& pad);
    void toonViewerOfOpen(const QString& pad, bool afbeelding);
    void bewaarIndeling();
    void rijGeschreven(size_t rij, const ClsMateriaalJoinRecord& koppeling);
    void bewerk(void (*actie)(QWidget*));

    // While Ctrl is held over a row of the links grid, the summary of its person.
    void IdleHandler();

    // Whether the record shown belongs to the tree open now (another tree's ids name other records).
    bool vanDezeStamboom() const;

    QComboBox* m_keuze = nullptr;
    int m_keuzeRij = -1;
    ClsZweefsamenvatting m_zweef;
    const ClsDatabase* m_getoondIn = nullptr;
};
