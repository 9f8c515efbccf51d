#pragma once
// The person page (TabPersoon, page 0): the age overview (its grid GrdLevensloop is filled
// by the life-course part), the material panel with the current linked file and its
// controls, and the person's note. The panels follow the settings ChronologyVisible,
// ShowImages and ShowNote; the material panel shows a picture through QImageReader or the
// desktop's icon of any other file, and "Kan bestand niet tonen:" for a file that is
// missing, lies outside the material folder or cannot be decoded.

#include "app/ClsHoofdvensterToegang.h"
#include "media/ClsMateriaalGebeurtenissen.h"
#include "app/tabs/ClsMateriaalbewerkingen.h"

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class ClsHtmlGrid;
class ClsKolompassing;
class ClsSplitterpassing;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSlider;
class QSplitter;
class QToolButton;

class ClsTabPersoon final : public QObject, public ClsVensterdeel {
public:
    static constexpr int Pagina = 0;

    explicit ClsTabPersoon(ClsHoofdvensterToegang& venster);
    ~ClsTabPersoon() override;

    QWidget* Widget() override;
    void Opbouwen(bool getoond) override;
    void Leegmaken() override;

    int Afbeeldingsindex() const { return m_afbeelding; }
    ClsMateriaalbewerkingen& Bewerkingen() { return m_bewerkingen; }
    // The file chooser of "Bestand koppelen..." and the location question; the window
    // installs its dialogs, tests a script.
    std::function<QStringList()> kiesBestanden;
    ClsMateriaalbewerkingen::Locatievraag vraagLocatie;

    // Controls the tests and the window reach.
    ClsHtmlGrid* GrdLevensloop = nullptr;
    // After a fill of the age overview: its "Persoon" column takes the width of its texts
    // while it has its starting width.
    void LevensloopGevuld();
    QGroupBox* pnlChronologie = nullptr;
    QGroupBox* pnlMateriaal = nullptr;
    QGroupBox* pnlPersoonBottom = nullptr;
    QPlainTextEdit* Notitie = nullptr;       // _NOTE
    QLabel* Foto = nullptr;
    QLabel* StaticTextMelding = nullptr;
    QLabel* LabelMateriaalGebeurtenis = nullptr;
    QComboBox* PhotEvnt = nullptr;           // _PHOTEVNT
    QPlainTextEdit* PhotTitl = nullptr;      // _PHOTTITL
    QCheckBox* PhotPriv = nullptr;           // _PHOTPRIV
    QSlider* TrackBarFoto = nullptr;
    QLabel* LblMateriaal = nullptr;
    QLabel* LblAantalKoppelingen = nullptr;
    QToolButton* ButFotoStart = nullptr;
    QToolButton* ButFotoPrev = nullptr;
    QToolButton* ButMediaPlay = nullptr;
    QToolButton* ButFotoNext = nullptr;
    QToolButton* ButFotoEnd = nullptr;
    QToolButton* ImgKoppelingen = nullptr;
    QMenu* PupFoto = nullptr;
    QAction* Koppelen = nullptr;
    QAction* Ontkoppelen = nullptr;
    QAction* MitMatVooraan = nullptr;
    QAction* MitMatNaarvoren = nullptr;
    QAction* MitMatNaarachteren = nullptr;
    QAction* MitMatAchteraan = nullptr;

    // The "Hoort bij" entries of the current build, item k of _PHOTEVNT.
    const std::vector<ClsMateriaalGebeurtenissen::Item>& HoortBij() const { return m_hoortBij; }
    const std::vector<uint32_t>& AnderePersonenMetBestand() const { return m_anderen; }
    // The path of the file shown, or of the file that could not be shown.
    QString ToonMateriaalBestand(const ClsMateriaalHoofdvenster& rij);
    void FotoDubbelklik();
    void FotoKlik(Qt::KeyboardModifiers toetsen);
    void KoppelBestanden();
    // The other persons of the file, as the menu of imgKoppelingen lists them.
    QMenu* AnderePersonenMenu();

private:
    void indeling();
    void materiaalTonen();
    void knoppenBijwerken();
    void toonFout(const QString& logtekst, const QString& pad);

    ClsHoofdvensterToegang& m_venster;
    ClsMateriaalbewerkingen m_bewerkingen;
    QWidget* m_widget = nullptr;
    QSplitter* m_verticaal = nullptr;
    QSplitter* m_boven = nullptr;
    QMenu* m_anderenMenu = nullptr;
    std::vector<ClsMateriaalGebeurtenissen::Item> m_hoortBij;
    std::vector<uint32_t> m_anderen;
    bool m_chronologie = true;
    bool m_materiaal = true;
    bool m_notitie = true;
    bool m_bezig = false;
    int m_afbeelding = -1;
    ClsKolompassing* m_levensloopKolom = nullptr;   // child of this page
    // The age overview's pane widens beside the material to show that column whole.
    ClsSplitterpassing* m_levensloopPaneel = nullptr;
};
