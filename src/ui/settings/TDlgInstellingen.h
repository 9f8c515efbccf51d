#pragma once
// The settings dialog: the program's preferences (Nsinstellingen::Voorkeuren) on sixteen
// pages, chosen in the tree on the left. It edits copies: SettingsToControls fills the
// controls before it is shown, and ControlsToSettings copies them back after the user
// confirmed. The caller's protocol is Uitvoeren.
//
// Confirming ("Opslaan", or "Opslaan als..." with a new profile name) first checks every
// page: a number field that holds no whole number, a date that cannot be read or a
// folder that cannot be made keeps the dialog open on that page with a message, and no
// value changes. Only a dialog whose pages are all valid closes, and ControlsToSettings
// then changes every value at once.
//
// Three things act at once, whatever the result: the page chosen in the tree is kept in
// PreferencesMain Tab, "Toon alle dialogen" erases the remembered answers, and showing and
// closing read and write the colour dialog's custom colours in the layout file.

#include "settings/ClsVoorkeuren.h"
#include "ui/base/ClsVensterbasis.h"
#include "ui/base/ClsVertaaltabel.h"
#include "util/Nskestrum.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QColorDialog;
class QComboBox;
class QFileDialog;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// True while code, not the user, sets check boxes: the click handlers that react to a
// check box then leave the other controls alone. Main thread only.
extern bool VullenBezig;

// The switch of the page "Test" for this run only: a tree found corrupt is cleaned up,
// then checked and repaired. Never stored.
inline bool& BestandOpschonenBijCorrupt = Nskestrum::RepairCorruptFile;

class TDlgInstellingen : public ClsVensterDialoog {
    Q_OBJECT
public:
    // The pages by their index in PageMain, which is also the value of PreferencesMain Tab.
    enum Pagina : int32_t {
        PaginaAlgemeen = 0,
        PaginaRapporten = 1,
        PaginaBestanden = 2,
        PaginaGrafisch = 3,
        PaginaTekst = 4,
        PaginaVensters = 5,
        PaginaHoofdvenster = 6,
        PaginaKalender = 7,
        PaginaPrivacy = 8,
        PaginaGedcom = 9,
        PaginaVeiligheidskopie = 10,
        PaginaGebruiker = 11,
        PaginaOnline = 12,
        PaginaMyHeritage = 13,
        PaginaBronnen = 14,
        PaginaTest = 15,
        AantalPaginas = 16,
    };

    // The working colours, one per colour button, in this order.
    enum Werkkleur : int {
        KleurStandaard, KleurVoorouders, KleurReferentie, KleurNageslacht, KleurMan, KleurVrouw,
        KleurOnbekend, KleurSelectie, KleurKaders, KleurInvoerSecundair, KleurInvoerPrimair,
        AantalWerkkleuren
    };

    // OK applies the preferences to the main window through the registry's
    // instellingentoepasser (platform/ClsDiensten.h), which the program start installs.

    explicit TDlgInstellingen(QObject* eigenaar);
    ~TDlgInstellingen() override;

    // Fills every page from the preferences; a report font size of 0 becomes 12 in the
    // preference itself.
    void SettingsToControls();
    // Checks every page and, when all are valid, makes the folders and copies the
    // controls into the preferences; false (with the message shown, nothing changed)
    // otherwise.
    bool ControlsToSettings();

    // The protocol of every caller: the page to start on (PreferencesMain Tab; -1 keeps
    // the stored one), fill, show; after OK copy back, save the preferences when opslaan
    // is set, and apply them. True when the user confirmed.
    bool Uitvoeren(int32_t pagina, bool opslaan, bool opbouwen);

    // The program folder (profiles) and the layout file this dialog uses; empty: the
    // program's own.
    void ZetBestandsplaatsen(const QString& programmamap, const QString& layoutpad);

    void accept() override;

    // ---- The form.
    QTreeWidget* TreeViewMenu;
    QFrame* AdvPanel1;
    QTabWidget* PageMain;
    QPushButton* ButOK;
    QPushButton* butBewaarProfiel;
    QPushButton* ButCancel;
    QColorDialog* ColorDialog;
    QFileDialog* OpenDialog;

    QWidget* TabKestrumAlgemeen;
    QWidget* TabOverzichtAlgemeen;
    QWidget* TabOverzichtBestanden;
    QWidget* TabOverzichtGrafisch;
    QWidget* TabOverzichtTekst;
    QWidget* TabSchermAlgemeen;
    QWidget* TabSchermHoofdscherm;
    QWidget* TabSchermKalender;
    QWidget* tabPrivacy;
    QWidget* TabUitvoer;
    QWidget* TabVeiligheidskopie;
    QWidget* TabGebruiker;
    QWidget* TabOnline;
    QWidget* TabVelta;
    QWidget* TabSchermBronnen;
    QWidget* TabTest;

    // Page 0 "Algemeen".
    QCheckBox* ChkUpdate;
    QPushButton* butToonDialogen;
    QSpinBox* UpDownLettergrootte;   // the size field and its up-down control in one
    QCheckBox* ChkHint;
    QCheckBox* ChkUrl;

    // Page 1 "Rapporten".
    QCheckBox* ChkKCode;
    QCheckBox* ChkKIndex;
    QComboBox* CmbFont;
    QComboBox* CmbFontSize;
    QCheckBox* ChkRapportZekerheid;
    QLineEdit* EdtZeker0;
    QLineEdit* EdtZeker1;
    QLineEdit* EdtZeker2;
    QLineEdit* EdtZeker3;
    QRadioButton* ChkGNumOp;
    QRadioButton* ChkGNumSub;
    QRadioButton* ChkGNumRom;
    QRadioButton* RadHedenVerleden;
    QRadioButton* RadVerledenHeden;
    QCheckBox* ChkKLijnMan;
    QCheckBox* ChkKLijnVrouw;
    QCheckBox* ChkKAantal;
    QLineEdit* KGeslachten;
    QCheckBox* ChkGendex;
    QComboBox* CmbIECompatibilityMode;

    // Page 2 "Bestanden".
    QLineEdit* EdtMapOverzichten;
    QToolButton* ButMapOverzichten;
    QLineEdit* EdtMapSjablonen;
    QToolButton* ButMapSjablonen;
    QLineEdit* edtSjabloonVG;
    QToolButton* ButsjabloonVG;
    QLineEdit* edtSjabloonPersoon;
    QToolButton* ButSjabloonPersoon;
    QLineEdit* edtSjabloonNG;
    QToolButton* ButSjabloonNG;
    QLineEdit* edtSjabloonGrafischVG;
    QToolButton* ButSjabloonGrafischVG;
    QLineEdit* edtSjabloonGrafischNG;
    QToolButton* ButSjabloonGrafischNG;

    // Page 3 "Grafisch". The check boxes named "_PREF..." on the form carry that object
    // name; their members drop the leading underscore.
    QToolButton* ButGrafischMan;
    QToolButton* ButGrafischVrouw;
    QToolButton* ButGrafischMV;
    QLineEdit* EdtGrafischBreed;
    QCheckBox* ChkGeslachtsaanduiding;
    QCheckBox* ChkGeregistreerdeVoorouders;
    QLineEdit* EdtGrafischVoorgeslacht;
    QCheckBox* PREFDATA;
    QCheckBox* PREFDESCCOLL;
    QLineEdit* EdtGrafischNageslacht;
    QCheckBox* ChkKwartierherhaling;
    QCheckBox* ChkKwartiernummer;

    // Page 4 "Tekst".
    QCheckBox* ChkKFoto;
    QCheckBox* ChkFotoSingle;
    QCheckBox* ChkPREFPHOTPART;
    QCheckBox* ChkKKinderen;
    QCheckBox* ChkKBron;
    QCheckBox* ChkKGetuigen;
    QCheckBox* ChkLeeftijdsoverzicht;
    QCheckBox* chkSecret;
    QCheckBox* ChkKNotPersoon;
    QCheckBox* ChkKNotGeboorte;
    QCheckBox* ChkKNotHuwelijk;
    QCheckBox* ChkKNotOverlijden;
    QCheckBox* ChkNotDiversen;
    QCheckBox* ChkKAdres;
    QCheckBox* ChkKBeroep;
    QCheckBox* ChkFunctie;
    QCheckBox* ChkHeerlijkheid;
    QCheckBox* ChkOnderscheiding;
    QCheckBox* ChkOpleiding;
    QCheckBox* ChkPredikaat;
    QCheckBox* ChkReligie;
    QCheckBox* ChkTitel;
    QCheckBox* ChkVermelding;
    QCheckBox* ChkKOverig;
    QCheckBox* chkOvl;
    QLabel* lblOvl1;
    QLineEdit* edtOvlLeeftijd;
    QLabel* lblOvl2;
    QLabel* lblOvl3;
    QLineEdit* edtOvlTekst;
    QRadioButton* RadGeneratie;
    QRadioButton* RadTak;
    QCheckBox* ChkDateDayName;
    QCheckBox* ChkDateMonthName;
    QLineEdit* EdtFotoBreedte;
    QLineEdit* EdtFotoHoogte;
    QCheckBox* ChkTekstKwartierherhaling;

    // Page 5 "Vensters".
    QLabel* LblColActief;
    QToolButton* ButActief;
    QLabel* LblColVoorouders;
    QToolButton* ButVoorouders;
    QLabel* LblColReferentie;
    QToolButton* ButReferentie;
    QLabel* LblColNageslacht;
    QToolButton* ButNageslacht;
    QLabel* LblSelBack;
    QToolButton* ButSelBack;
    QLabel* LblSelFront;
    QToolButton* ButSelFront;
    QLabel* LblColEdit;
    QToolButton* ButColEdit;
    QLabel* LblColInput;
    QToolButton* ButColInput;
    QCheckBox* chkLijst;
    QPushButton* ButStandaard;
    QCheckBox* ChkAanduidingNotitieTab;
    QCheckBox* ChkAanduidingBestandTab;
    QCheckBox* ChkAanduidingFeitenTab;
    QCheckBox* ChkAanduidingTodoTab;
    QCheckBox* ChkAanduidingNotitieLijst;
    QCheckBox* ChkAanduidingBestandLijst;
    QCheckBox* ChkAanduidingFeitenLijst;
    QCheckBox* ChkAanduidingTodoLijst;
    QCheckBox* ChkAanduidingNotitiePersoon;
    QCheckBox* ChkAanduidingBestandPersoon;
    QCheckBox* ChkAanduidingFeitenPersoon;
    QCheckBox* ChkAanduidingTodoPersoon;

    // Page 6 "Hoofdvenster".
    QCheckBox* ChkDtbVast;
    QCheckBox* ChkZekerheid;
    QCheckBox* ChkGeslacht;
    QCheckBox* ChkVisLeeftijd;
    QCheckBox* ChkAutoTab;
    QCheckBox* ChkVerwantGraad;
    QCheckBox* ChkVisMateriaal;
    QCheckBox* ChkVisNotitie;
    QCheckBox* ChkVisPersonenlijst;
    QCheckBox* ChkVisThumbnail;
    QCheckBox* ChkTabKopteksten;

    // Page 7 "Kalender".
    QLineEdit* GeboorteNa;
    QLineEdit* OverlijdenNa;

    // Page 8 "Privacy". "Aan alle voorwaarden" has no preference and stays hidden.
    QCheckBox* chkPrivacy;
    QLineEdit* edtPrivacyOverlijden;
    QLineEdit* edtPrivacyRelatie;
    QLineEdit* edtPrivacyGeboorte;
    QCheckBox* chkPrivacyAll;
    QRadioButton* chkPrivacyNiets;
    QRadioButton* chkPrivacyAanduiding;
    QLineEdit* edtAanduiding;
    QRadioButton* chkPrivacyNaam;
    QRadioButton* chkPrivacyNaamEnGeboortedatum;
    QPushButton* ButPFStandaard;

    // Page 9 "GEDCOM-Export".
    QCheckBox* ChkGedcomUitbreidingen;
    QCheckBox* ChkGedcomBeveiligdeTekst;
    QCheckBox* ChkGedcomBeveiligdeTekstZonderMarkering;
    QCheckBox* ChkGedcomBron;
    QCheckBox* ChkGedcomCode;
    QCheckBox* ChkGedcomGetuigen;
    QCheckBox* ChkGedcomKinderen;
    QCheckBox* ChkGedcomMateriaal;
    QCheckBox* PREFGEDCPHOTPRIV;
    QCheckBox* PREFGEDCONEPHOT;
    QCheckBox* PREFGEDCPHOTCOPY;
    QCheckBox* ChkGedcomNotitieGeboorte;
    QCheckBox* ChkGedcomNotitieOverlijden;
    QCheckBox* ChkGedcomNotitiePersoon;
    QCheckBox* ChkGedcomNotitieDiversen;
    QCheckBox* ChkGedcomNotitieRelatie;
    QCheckBox* ChkGedcomTussenvoegselApart;
    QCheckBox* ChkGedcomFeitAdres;
    QCheckBox* ChkGedcomFeitBeroep;
    QCheckBox* ChkGedcomFeitFunctie;
    QCheckBox* ChkGedcomFeitHeerlijkheid;
    QCheckBox* ChkGedcomFeitOnderscheiding;
    QCheckBox* ChkGedcomFeitOpleiding;
    QCheckBox* ChkGedcomFeitPredikaat;
    QCheckBox* ChkGedcomFeitReligie;
    QCheckBox* ChkGedcomFeitTitel;
    QCheckBox* ChkGedcomFeitVermelding;
    QCheckBox* ChkGedcomFeitOverig;
    QComboBox* CmbGedcomVersie;
    QComboBox* CmbKarakterset;

    // Page 10 "Veiligheidskopie".
    QLineEdit* EdtMapVeiligheidskopie;
    QToolButton* ButMapVeiligheidskopie;
    QCheckBox* ChkBestandscontrole;
    QCheckBox* ChkInclusiefMateriaal;
    QLabel* LblInhoudVeiligheidskopie;   // what a manual backup holds, as the box is now
    QCheckBox* ChkCopyAfsluiten;
    QLineEdit* EdtCopyMax;
    QLabel* LblInhoudSluitkopie;

    // Page 11 "Gebruiker".
    QLineEdit* edtNaam;
    QLineEdit* edtStraat;
    QLineEdit* edtPostcode;
    QLineEdit* edtPlaats;
    QLineEdit* edtProvincie;
    QLineEdit* edtLand;
    QLineEdit* edtTelefoon;
    QLineEdit* edtFax;
    QLineEdit* edtEmail;
    QLineEdit* edtWeb;

    // Page 12 "Online diensten". The second service has no preference and stays hidden.
    QCheckBox* chkPrivacyOnline;
    QCheckBox* ChkTabOnlineInformatie;
    QCheckBox* ChkVelta;
    QCheckBox* ChkTweedeDienst;

    // Page 13 "MyHeritage"; the controls from BvlMatchNotVisibleFinal on are never shown
    // and pass their values through unchanged.
    QComboBox* CmbMatchtype;
    QCheckBox* ChkMatchConfirmed;
    QCheckBox* ChkMatchPending;
    QCheckBox* ChkMatchRejected;
    QSlider* TBMinimalmatchconfidence;
    QLabel* LblMinimaleBetrouwbaarheid;
    QLabel* LblLearnAboutMH;
    QPushButton* ButVeltaDefault;
    QFrame* BvlMatchNotVisibleFinal;
    QLabel* LblMatchNietZichtbaar;
    QCheckBox* ChkOffline;
    QLineEdit* MHErrorcode;
    QLabel* LblMHHTTPStatus;
    QCheckBox* ChkCallMMAPIFromKestrum;

    // Page 14 "Bronnen", reached only through a stored start page.
    QCheckBox* ChkVisBronnenlijst;

    // Page 15 "Test", in a test build only.
    QCheckBox* ChkSimuleerProductieversie;
    QCheckBox* ChkSimuleerXP;
    QCheckBox* ChkMyHeritageMonitor;
    QCheckBox* ChkToonRelatieId;
    QCheckBox* ChkBestandOCR;

    // The colours the colour buttons show, between the preferences and the buttons.
    std::array<int32_t, AantalWerkkleuren> Werkkleuren{};
    // The text a number field had when it received the focus.
    QString OpgeslagenVeldtekst;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    class ClsOverdracht;

    // TDlgInstellingenOntwerp.cpp: the controls and the tree.
    void bouwOntwerp();
    void bouwAlgemeen();
    void bouwRapporten();
    void bouwBestanden();
    void bouwGrafisch();
    void bouwTekst();
    void bouwVensters();
    void bouwHoofdvenster();
    void bouwKalender();
    void bouwPrivacy();
    void bouwGedcom();
    void bouwVeiligheidskopie();
    void bouwGebruiker();
    void bouwOnline();
    void bouwMyHeritage();
    void bouwBronnen();
    void bouwTest();
    void bouwBoom();
    void verbindHandlers();

    // TDlgInstellingenOverdracht.cpp: both directions of the transfer.
    void overdracht(ClsOverdracht& o, ClsVoorkeuren& v);
    // The preferences as the controls would make them, with the folders made when
    // mappenMaken is set; nothing when a page is not valid (the message shown, the page
    // brought forward).
    std::optional<ClsVoorkeuren> leesControls(bool mappenMaken);
    bool maakMappen(const ClsVoorkeuren& v);
    void toonFout(QWidget* veld, const QString& melding);

    // TDlgInstellingen.cpp: the handlers.
    void FormCreate();
    void FormShow();
    void FormClose();
    void vertaal(Vertaalrichting richting);
    void TreeViewMenuChange(QTreeWidgetItem* knoop);
    void PageMainChange(int pagina);
    QTreeWidgetItem* knoopVanPagina(int pagina) const;
    void kiesPagina(int pagina);
    void kleurKnop(int werkkleur);
    void kiesKleur(int werkkleur);
    void ButStandaardClick();
    void kiesMapVoor(QLineEdit* veld, const QString& standaardmap);
    void kiesSjabloonVoor(QLineEdit* veld, const QString& standaardmap);
    void butToonDialogenClick();
    void ButPFStandaardClick();
    void ButVeltaDefaultClick();
    void butBewaarProfielClick();
    void groepKlik(QCheckBox* geklikt, const QList<QCheckBox*>& groep, bool bewaking);
    void ChkHintClick(QCheckBox* geklikt);
    void chkSecretClick(QCheckBox* geklikt);
    void ChkGedcomBeveiligdeTekstClick(QCheckBox* geklikt);
    void ChkTabOnlineInformatieClick(QCheckBox* geklikt);
    void zetAfhankelijkTekst();
    void zetAfhankelijkGedcom();
    void zetAfhankelijkOnline();
    void zetAfhankelijkTest();
    void numeriekVeldGebeurtenis(QLineEdit* veld, QEvent* gebeurtenis);
    void edtAlleenNumeriekeWaardeChange(QLineEdit* veld);
    void CmbGedcomVersieChange();
    void vulKaraktersets(int versie, int kiesIndex);
    void ClickPlaceEvent();
    void LblLearnAboutMHClick();
    void TBMinimalmatchconfidenceChange(int positie);
    void zetCursors();
    void zetMatchtypes();

    QString programmamap() const;
    QString layoutpad() const;

    QList<QCheckBox*> m_groepTab;
    QList<QCheckBox*> m_groepLijst;
    QList<QCheckBox*> m_groepPersoon;
    QList<QCheckBox*> m_groepHint;
    QList<QCheckBox*> m_groepTekst;
    QList<QCheckBox*> m_groepGedcom;
    QList<QCheckBox*> m_groepOnline;
    QList<QLineEdit*> m_numeriekeVelden;
    QList<QLineEdit*> m_adresvelden;
    std::array<QToolButton*, AantalWerkkleuren> m_kleurknoppen{};
    QString m_programmamap;
    QString m_layoutpad;
    bool m_paginaWisselLos = false;   // PageMainChange detached
};
