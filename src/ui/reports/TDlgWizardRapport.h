#pragma once
// The report wizard "Rapportage wizard": six steps in which the user describes a website of
// the open tree (the folder, the part of the tree, the name indexes, colours and font, the
// report's name). OK on the last step writes a web-publication template into the plug-in
// folder, which the report menus then offer under "Overige rapporten"; running it makes
// the pages. Every opening starts from the defaults.

#include "reports/NsWebpublicatie.h"
#include "ui/base/ClsVensterbasis.h"

#include <QFont>

#include <cstdint>

class QCheckBox;
class QColorDialog;
class QFontDialog;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTextEdit;
class QToolButton;

class TDlgWizardRapport : public ClsVensterDialoog {
    Q_OBJECT
public:
    explicit TDlgWizardRapport(QObject* eigenaar);
    ~TDlgWizardRapport() override;

    // The main window's command: the wizard made, shown modally and destroyed.
    static void Openen(QWidget* hoofdvenster);

    // The pages, in the order of the steps.
    enum Pagina : int32_t { PaginaSoort, PaginaMap, PaginaBereik, PaginaIndex, PaginaStijl, PaginaNaam };

    // Back to the defaults of a new opening (also at the first showing).
    void ZetBeginwaarden();
    void ZetVolgendeKnop();
    void WizzardVolgendClick();
    void WizzardPreviousClick();
    void PlaatsMapKnopClick();
    void ZetBereikopties(int32_t keuze);
    void ExtraNaamClick();
    void ExtraHoofdClick();
    // Edits one of the five colours with the colour dialog (its custom colours are saved
    // afterwards, also after a cancel); false when not confirmed.
    bool KiesKleur(uint32_t& kleur);
    void StijlTekstClick();
    void ToonStijlvoorbeeld();
    // The choices as the controls hold them.
    WizardKeuzes Keuzes() const;
    // Writes the template and closes the wizard.
    void GenereerWebpublicatie();

    // Where the wizard files are read (default: the template folder's "Wizard" folder).
    QString Wizardmap;

    int32_t Soort = 2;
    int32_t HuidigePagina = PaginaSoort;
    int32_t Stapnummer = 1;
    uint32_t KleurTekst = 0x000000;
    uint32_t KleurLink = 0xFF0000;
    uint32_t KleurBezocht = 0x990000;
    uint32_t KleurMuisOver = 0x0000FF;
    uint32_t KleurAchtergrond = 0xCCFFFF;
    uint32_t KleurBlad = 0x99FFFF;
    QFont Lettertype;
    uint32_t Letterkleur = 0x000000;

    QStackedWidget* PageControl1;
    QGroupBox* Stapkaders[6];
    QPlainTextEdit* Staphulp[6];
    QPushButton* WizzardPrevious;
    QPushButton* WizzardVolgend;
    QPushButton* WizzardStop;
    QRadioButton* SoortWeb;
    QLineEdit* PlaatsMap;
    QToolButton* PlaatsMapKnop;
    QCheckBox* PlaatsGenereer;
    QRadioButton* BereikVolledig;
    QRadioButton* BereikDeel;
    QRadioButton* BereikPersoon;
    QCheckBox* BereikVoor;
    QCheckBox* BereikNa;
    QRadioButton* BereikMan;
    QRadioButton* BereikVrouw;
    QRadioButton* BereikBeide;
    QCheckBox* ExtraNaam;
    QCheckBox* ExtraHoofd;
    QSpinBox* ExtraLetters;
    QTextEdit* demotekst;
    QTextEdit* Demoblad;
    QPushButton* StijlTekst;
    QPushButton* StijlLink;
    QPushButton* StijlVisited;
    QPushButton* StijlHover;
    QPushButton* StijlAchtergrond;
    QPushButton* StijlAchtergrond2;
    QLineEdit* NaamMenuNaam;
    QColorDialog* ColorDialog2;
    QFontDialog* FontDialog2;

private:
    void bouwOntwerp();
    void toonPagina(int32_t pagina);
    void vulStaphulp();
    static Pagina WizardStap(int32_t stapnummer);
};
