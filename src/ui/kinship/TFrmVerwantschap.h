#pragma once
// The kinship window (window kind 13, one instance, only hidden when closed): the proband
// is chosen in the left person list, the relative in the right one; the window finds every
// line that joins them through a common ancestor within the generations asked for, shows a
// summary line, a drop-down of the lines and two grids (total view: the lines and the path
// of the selected line; detail view: the two kwartier lists), and makes HTML overviews.
//
// The search follows every path on the main thread, bounded by a time limit and a cap on
// its steps: a search that hits either shows no result and says so, instead of freezing the
// program in a tree with much pedigree collapse. The layout is kept in the section
// "Relationship" of the layout file, the generations in the tree property
// "MaxRelationScreen".

#include "settings/ClsIniVelden.h"
#include "ui/base/ClsVensterbasis.h"
#include "ui/kinship/ClsVerwantschapsstand.h"
#include "ui/lists/ClsZweefsamenvatting.h"

#include <QString>
#include <cstdint>

class ClsHtmlGrid;
class ClsPersoonRecord;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QToolButton;
class TCmpPersonenlijst;
class TFrmVensters;

class TFrmVerwantschap : public ClsVensterFrame {
    Q_OBJECT
public:
    static constexpr uint32_t Vensterlijstsoort = 13;
    static constexpr int Helpcontext = 60000000;

    explicit TFrmVerwantschap(QObject* eigenaar);
    ~TFrmVerwantschap() override;

    // The one window, made on first use and kept in VensterRegister; the two persons are
    // preset and the window shown.
    static TFrmVerwantschap* Openen(QWidget* eigenaar, const ClsPersoonRecord& proband, const ClsPersoonRecord& verwant,
                                    TFrmVensters* vensterlijst = nullptr);

    // The layout values of section "Relationship", program-wide: the last values read or
    // written. Tijdlimiet is in seconds.
    struct Indeling {
        int32_t ScreenTop = 70, ScreenLeft = 70, ScreenHeight = 600, ScreenWidth = 600;
        int32_t SplitHorizontal = 325, SplitVertical = 300;
        bool AutomaticCalculation = false;
        int32_t CalculationTimeLimit = 10;
    };
    static Indeling& Waarden();
    void LeesIndeling();
    void SchrijfIndeling();

    void ZetProband(const ClsPersoonRecord& persoon);
    void ZetVerwant(const ClsPersoonRecord& persoon);

    void Bereken();
    void BouwKwartierlijsten();
    void ZetWeergave(bool totaal);
    void PlaatsComponenten();
    void Standaardindeling(QObject* afzender) override;
    void ToonZweefSamenvatting();

    // The handlers, as the controls call them.
    void lstLeftGrdPersonenSelectionChanged();
    void edtGeneratiesChange();
    void chkAutomatischClick();
    void butBerekenClick();
    void cmbVerwantschapChange();
    void butTotaalClick();
    void butDetailClick();
    void GrdLinksSelectCell(int rij);
    void GrdLinksDblClick();
    void GrdRechtsDblClick();
    void GridEndColumnSize(ClsHtmlGrid* grid);
    void butUitvoerClick();
    void MitTotaaloverzichtClick();
    void MitDetailoverzichtClick();
    void MitTotaalEnDetailoverzichtClick();
    void MitVerwantschapsbenamingenClick();

    // The overviews (Part of the report menu); built and shown in a new preview.
    void MaakTotaaloverzicht();
    void MaakDetailoverzicht(uint32_t lijn);
    void MaakTotaalEnDetailoverzicht();
    static void MaakBenamingenoverzicht();

    const ClsVerwantschapsstand& Stand() const { return m_stand; }
    // The time limit of one search in milliseconds (the setting, in seconds, unless set).
    int32_t TijdlimietMs = 0;
    // The cap on the steps of one search.
    uint64_t Stappenmaximum = 0;
    // The decimal separator of the percentages (the locale's unless set).
    QChar Decimaalteken;

    QString Layoutbestand;

    // The controls (names as the handlers use them).
    QSplitter* splTop;
    QSplitter* splTopLeft;
    QSplitter* splBottomLeft;
    QWidget* pnlTop;
    QWidget* pnlLeftTop;
    QWidget* pnlRightTop;
    QWidget* pnlLeftBottom;
    QWidget* pnlRightBottom;
    TCmpPersonenlijst* LijstLinks;
    TCmpPersonenlijst* LijstRechts;
    QLabel* lblNaamLinks;
    QLabel* lblNaamRechts;
    QPushButton* butBereken;
    QCheckBox* chkAutomatisch;
    QToolButton* butUitvoer;
    QComboBox* cmbVerwantschap;
    QToolButton* butTotaal;
    QToolButton* butDetail;
    QLabel* lblGeneraties;
    QLineEdit* edtGeneraties;
    QToolButton* butGeneratiesOp;
    QToolButton* butGeneratiesNeer;
    ClsHtmlGrid* GrdLinks;
    ClsHtmlGrid* GrdRechts;
    QLabel* lblVerwantschap;
    QMenu* PopupMenuRapport;
    QAction* MitTotaaloverzicht;
    QAction* MitDetailoverzicht;
    QAction* MitTotaalEnDetailoverzicht;
    QAction* MitVerwantschapsbenamingen;

    double BreedteVerhouding = 0.0;
    double HoogteVerhouding = 0.0;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    // The generations typed are the tree's: taken in before every save, close and whole-tree
    // command, as a field of the main window is, and when the window hides.
    bool VeldHoudtWijziging() const override;
    void VeldInnemen() override;
    void hideEvent(QHideEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;
    void changeEvent(QEvent* gebeurtenis) override;
    void resizeEvent(QResizeEvent* gebeurtenis) override;

private:
    void bezoekIndeling(ClsIniVelden::Richting richting);
    void bouwOntwerp();
    void bindRapportmenu();
    void zetGeneratiesStil(const QString& tekst);
    // The generations shown become the tree's property, the tree then changed.
    void neemGeneratiesIn();
    // Empties the result shown: the summary, the names, the drop-down and the grids.
    void wisUitkomst();
    void selecteerLinksStil(int rij);
    void vernieuwGrids();
    void pasKolommenAan();
    void splitterBoven();
    void splitterOnder();
    void zetLinkerbreedte(int breedte);
    // The report items of a result: asks the privacy question, builds, and puts the thread's
    // mode back on every way out.
    void rapportMetPrivacyvraag(int32_t soort);
    uint32_t generaties() const;
    QChar decimaalteken() const;

    ClsVerwantschapsstand m_stand;
    ClsZweefsamenvatting m_zweef;
    bool m_bezigMetIndeling = false;
};
