/*
 * Runs the settings dialog from filling its controls to putting the accepted values in force.
 * Uitvoeren is the entry: it fills the controls, runs the dialog, takes the values over, saves
 * them if asked and tells the application what changed. The tree and the hidden tab bar are two
 * views of one page number, kept equal by kiesPagina. Click handlers enable dependent controls
 * and, with Shift held, give a whole group of check boxes the same state; the shared flag
 * VullenBezig silences them and the digit check. The paths from ZetBestandsplaatsen must be set
 * before the dialog is shown, because showing and hiding already use the layout file.
 */
#include "ui/settings/TDlgInstellingen.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsDiensten.h"
#include "platform/NsShell.h"
#include "platform/NsWindows1252.h"
#include "maintenance/ClsVeiligheidskopie.h"
#include "platform/widgets/NsKleuren.h"
#include "settings/ClsIniVelden.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsmatchingdienst.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/AangepasteKleuren.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/TDlgVraagInvoer.h"
#include "util/BestandenOpenen.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nsjson.h"
#include "util/Nskestrumfolder.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <stdexcept>

using namespace Qt::StringLiterals;

// While this is true the group click handlers and the digit check do nothing. It is one flag for
// the whole program, so whoever sets it must clear it again before the user can act.
bool VullenBezig = false;

namespace {

// A profile is a file of its own in the program folder, so its name must be a plain file
// name that every file system the program folder may lie on accepts: no folder part, no
// "." or "..", none of the characters reserved in a name there. The name is judged in the code page, where
// a character it cannot hold becomes "?", which is refused too.
bool isGeldigeProfielnaam(const QString& naam)
{
    if (naam.isEmpty() || naam == u"."_s || naam == u".."_s)
        return false;
    for (const char teken : NsWindows1252::vanUtf16(naam)) {
        // The cast matters where char is signed: a byte such as 0xE9 would be negative there, fall
        // below 0x20 and be refused as a control character.
        const auto code = static_cast<unsigned char>(teken);
        if (code < 0x20 || code == 0x7F || QByteArrayView("/\\:*?'<>|\"").contains(teken))
            return false;
    }
    return true;
}

// The order is that of the list in ButStandaardClick, which pairs the two by index; change both
// together. The last value does not fit a signed 32-bit literal, so it needs the cast to be
// allowed between the braces.
constexpr std::array<int32_t, 8> Standaardschermkleuren{
    0x000000, 0x77003C, 0x0000FF, 0x008000, 0xE8E8E8, 0xD3D9DC, 0xF0FBFF, static_cast<int32_t>(0xFF000005u)};

} // namespace

// The order of the steps counts. The groups copy the control pointers, so the controls must exist
// before the lists are filled, and verbindHandlers loops over those lists, so it must come after
// them. A box added to a list later would get no handler.
TDlgInstellingen::TDlgInstellingen(QObject* eigenaar) : ClsVensterDialoog(eigenaar)
{
    bouwOntwerp();
    Construeer();
    m_groepTab = {ChkAanduidingNotitieTab, ChkAanduidingBestandTab, ChkAanduidingFeitenTab, ChkAanduidingTodoTab};
    m_groepLijst = {ChkAanduidingNotitieLijst, ChkAanduidingBestandLijst, ChkAanduidingFeitenLijst,
                    ChkAanduidingTodoLijst};
    m_groepPersoon = {ChkAanduidingNotitiePersoon, ChkAanduidingBestandPersoon, ChkAanduidingFeitenPersoon,
                      ChkAanduidingTodoPersoon};
    m_groepHint = {ChkHint,         ChkDtbVast,   ChkVisPersonenlijst,    ChkZekerheid,    ChkGeslacht,
                   ChkVisLeeftijd,  ChkVisMateriaal, ChkVisThumbnail,     ChkVisNotitie,   ChkAutoTab,
                   ChkVerwantGraad, ChkTabOnlineInformatie, ChkTweedeDienst, ChkVelta,     ChkTabKopteksten};
    m_groepTekst = {chkSecret,   ChkKNotPersoon,   ChkKNotGeboorte,       ChkKNotHuwelijk, ChkKNotOverlijden,
                    ChkNotDiversen, ChkKBron,      ChkKFoto,              ChkReligie,      ChkFunctie,
                    ChkKAdres,   ChkKBeroep,       ChkKOverig,            ChkKGetuigen,    ChkKKinderen,
                    ChkLeeftijdsoverzicht, ChkOpleiding, ChkOnderscheiding, ChkHeerlijkheid, ChkPredikaat,
                    ChkTitel,    ChkVermelding,    ChkFotoSingle,         ChkPREFPHOTPART, chkOvl};
    // ChkGedcomBeveiligdeTekstZonderMarkering is in this list so that it follows the group, but
    // verbindHandlers leaves it out of the boxes that can start a group change.
    m_groepGedcom = {ChkGedcomFeitAdres,      ChkGedcomFeitBeroep,         ChkGedcomFeitFunctie,
                     ChkGedcomFeitHeerlijkheid, ChkGedcomFeitOnderscheiding, ChkGedcomFeitOpleiding,
                     ChkGedcomFeitPredikaat,  ChkGedcomFeitReligie,        ChkGedcomFeitTitel,
                     ChkGedcomFeitVermelding, ChkGedcomFeitOverig,         ChkGedcomBeveiligdeTekst,
                     ChkGedcomBeveiligdeTekstZonderMarkering,               ChkGedcomBron,
                     ChkGedcomCode,           ChkGedcomGetuigen,           ChkGedcomKinderen,
                     ChkGedcomMateriaal,      ChkGedcomNotitieDiversen,    ChkGedcomNotitieGeboorte,
                     ChkGedcomNotitieOverlijden, ChkGedcomNotitiePersoon,  ChkGedcomNotitieRelatie,
                     ChkGedcomUitbreidingen,  ChkGedcomTussenvoegselApart, PREFGEDCONEPHOT,
                     PREFGEDCPHOTPRIV,        PREFGEDCPHOTCOPY};
    m_groepOnline = {ChkTabOnlineInformatie, ChkVelta, ChkTweedeDienst};
    // A field in this list gets both halves of the number check: the event filter, which remembers
    // the text and refuses an empty field, and the textChanged handler, which refuses other
    // characters than digits.
    m_numeriekeVelden = {KGeslachten,    EdtGrafischBreed, EdtGrafischVoorgeslacht, EdtGrafischNageslacht,
                         edtOvlLeeftijd, EdtFotoBreedte,   EdtFotoHoogte,           edtPrivacyGeboorte,
                         edtPrivacyRelatie, edtPrivacyOverlijden, EdtCopyMax};
    verbindHandlers();
    FormCreate();
}

TDlgInstellingen::~TDlgInstellingen() = default;

// Only stores the two paths. FormShow and FormClose use the layout path for the custom colours,
// and saving uses the program folder, so call this before Uitvoeren.
void TDlgInstellingen::ZetBestandsplaatsen(const QString& programmamap, const QString& layoutpad)
{
    m_programmamap = programmamap;
    m_layoutpad = layoutpad;
}

QString TDlgInstellingen::programmamap() const
{
    return m_programmamap;
}

QString TDlgInstellingen::layoutpad() const
{
    return m_layoutpad;
}

void TDlgInstellingen::verbindHandlers()
{
    connect(ButOK, &QPushButton::clicked, this, &TDlgInstellingen::accept);
    connect(ButCancel, &QPushButton::clicked, this, &TDlgInstellingen::reject);
    connect(butBewaarProfiel, &QPushButton::clicked, this, [this] { butBewaarProfielClick(); });
    connect(TreeViewMenu, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* knoop) { TreeViewMenuChange(knoop); });
    connect(PageMain, &QTabWidget::currentChanged, this, [this](int pagina) { PageMainChange(pagina); });

    // Colour buttons; their labels answer a click too (eventFilter).
    for (int i = 0; i < AantalWerkkleuren; ++i)
        connect(m_kleurknoppen[static_cast<size_t>(i)], &QToolButton::clicked, this, [this, i] { kiesKleur(i); });
    for (QLabel* l : {LblColActief, LblColVoorouders, LblColReferentie, LblColNageslacht, LblSelBack, LblSelFront,
                      LblColEdit, LblColInput})
        l->installEventFilter(this);
    connect(ButStandaard, &QPushButton::clicked, this, [this] { ButStandaardClick(); });

    // The default folder is passed as a function and asked for at the click, not while connecting,
    // so a folder that changes in between is still right. The function pointer is copied into the
    // inner lambda, which outlives this one.
    const auto mapknop = [this](QToolButton* k, QLineEdit* veld, QString (*standaard)()) {
        connect(k, &QToolButton::clicked, this, [this, veld, standaard] { kiesMapVoor(veld, standaard()); });
    };
    mapknop(ButMapOverzichten, EdtMapOverzichten, &Nskestrumfolder::ReportOutputFolder);
    mapknop(ButMapSjablonen, EdtMapSjablonen, &Nskestrumfolder::PluginFolder);
    mapknop(ButMapVeiligheidskopie, EdtMapVeiligheidskopie, &Nskestrumfolder::BackupFolder);
    const auto sjabloonknop = [this](QToolButton* k, QLineEdit* veld, QString (*standaard)()) {
        connect(k, &QToolButton::clicked, this, [this, veld, standaard] { kiesSjabloonVoor(veld, standaard()); });
    };
    sjabloonknop(ButsjabloonVG, edtSjabloonVG, &Nskestrumfolder::ReportFolder);
    sjabloonknop(ButSjabloonPersoon, edtSjabloonPersoon, &Nskestrumfolder::ReportFolder);
    sjabloonknop(ButSjabloonNG, edtSjabloonNG, &Nskestrumfolder::ReportFolder);
    sjabloonknop(ButSjabloonGrafischVG, edtSjabloonGrafischVG, &Nskestrumfolder::GraphicReportFolder);
    sjabloonknop(ButSjabloonGrafischNG, edtSjabloonGrafischNG, &Nskestrumfolder::GraphicReportFolder);

    connect(butToonDialogen, &QPushButton::clicked, this, [this] { butToonDialogenClick(); });
    connect(ButPFStandaard, &QPushButton::clicked, this, [this] { ButPFStandaardClick(); });
    connect(ButVeltaDefault, &QPushButton::clicked, this, [this] { ButVeltaDefaultClick(); });

    // Check-box groups.
    const auto bind = [this](const QList<QCheckBox*>& vakken, auto handler) {
        // The handlers hang on clicked, which Qt sends for a user's click but not for setChecked.
        // That is why groepKlik can set a whole group without starting the handler of each box in
        // it.
        for (QCheckBox* vak : vakken)
            connect(vak, &QCheckBox::clicked, this, [this, vak, handler] { (this->*handler)(vak); });
    };
    // The lambda keeps a pointer to the member list itself, not to a copy; the lists live as long
    // as the dialog, so the pointer stays valid.
    for (const QList<QCheckBox*>* groep : {&m_groepTab, &m_groepLijst, &m_groepPersoon}) {
        for (QCheckBox* vak : *groep)
            connect(vak, &QCheckBox::clicked, this, [this, vak, groep] { groepKlik(vak, *groep, false); });
    }
    bind({ChkHint, ChkDtbVast, ChkZekerheid, ChkGeslacht, ChkVisLeeftijd, ChkAutoTab, ChkVerwantGraad,
          ChkVisMateriaal, ChkVisNotitie, ChkVisPersonenlijst, ChkVisThumbnail, ChkTabKopteksten, ChkVisBronnenlijst},
         &TDlgInstellingen::ChkHintClick);
    bind(m_groepTekst, &TDlgInstellingen::chkSecretClick);
    // Works on a copy, because the box taken out here must stay in m_groepGedcom to follow the
    // group.
    QList<QCheckBox*> gedcomKlikkers = m_groepGedcom;
    gedcomKlikkers.removeOne(ChkGedcomBeveiligdeTekstZonderMarkering);
    bind(gedcomKlikkers, &TDlgInstellingen::ChkGedcomBeveiligdeTekstClick);
    bind(m_groepOnline, &TDlgInstellingen::ChkTabOnlineInformatieClick);

    // Single boxes with dependent controls.
    connect(ChkKAantal, &QCheckBox::clicked, this, [this] { KGeslachten->setEnabled(ChkKAantal->isChecked()); });
    connect(ChkCopyAfsluiten, &QCheckBox::clicked, this,
            [this] { EdtCopyMax->setEnabled(ChkCopyAfsluiten->isChecked()); });
    // Also when the settings fill the box: the page always says what a backup holds.
    connect(ChkInclusiefMateriaal, &QCheckBox::toggled, this,
            [this](bool aan) { LblInhoudVeiligheidskopie->setText(NsVeiligheidskopie::Inhoudsuitleg(aan)); });
    connect(chkPrivacyAanduiding, &QRadioButton::clicked, this,
            [this] { edtAanduiding->setEnabled(chkPrivacyAanduiding->isChecked()); });
    connect(ChkSimuleerProductieversie, &QCheckBox::clicked, this, [this] { zetAfhankelijkTest(); });

    for (QLineEdit* veld : m_numeriekeVelden) {
        veld->installEventFilter(this);
        connect(veld, &QLineEdit::textChanged, this, [this, veld] { edtAlleenNumeriekeWaardeChange(veld); });
    }
    for (QLineEdit* veld : m_adresvelden)
        veld->installEventFilter(this);
    LblLearnAboutMH->installEventFilter(this);

    // activated comes only from a choice by the user, so setting the version from code does not
    // refill the character sets; such code has to call vulKaraktersets itself. The slider's
    // valueChanged below does fire from code, which keeps the percentage label right.
    connect(CmbGedcomVersie, &QComboBox::activated, this, [this] { CmbGedcomVersieChange(); });
    connect(TBMinimalmatchconfidence, &QSlider::valueChanged, this,
            [this](int positie) { TBMinimalmatchconfidenceChange(positie); });
}

// ---- Creation, showing and closing.

void TDlgInstellingen::FormCreate()
{
    PageMain->setCurrentIndex(PaginaAlgemeen);
    CmbFont->addItems(QFontDatabase::families());
    // Without an exact match the second family is taken. With one family installed that becomes
    // index 0, and with none it becomes -1, no selection.
    const int times = CmbFont->findText(u"Times New Roman"_s, Qt::MatchExactly | Qt::MatchCaseSensitive);
    CmbFont->setCurrentIndex(times >= 0 ? times : std::min(1, CmbFont->count() - 1));
    // The selected node keeps the caption colours when the tree has no focus.
    QPalette boom = TreeViewMenu->palette();
    for (const QPalette::ColorGroup groep : {QPalette::Active, QPalette::Inactive}) {
        boom.setColor(groep, QPalette::Highlight, NsKleuren::NaarQColor(static_cast<int32_t>(0xFF000002u)));
        boom.setColor(groep, QPalette::HighlightedText, NsKleuren::NaarQColor(static_cast<int32_t>(0xFF000009u)));
    }
    TreeViewMenu->setPalette(boom);
}

// A spontaneous event comes from the window system, for instance when a minimised window is
// restored. Only a showing by the program runs FormShow; otherwise the texts would be translated a
// second time and the page chosen again. The work is done before the base class handles the event.
void TDlgInstellingen::showEvent(QShowEvent* gebeurtenis)
{
    if (!gebeurtenis->spontaneous())
        FormShow();
    ClsVensterDialoog::showEvent(gebeurtenis);
}

// The counterpart of showEvent with the same test, so that each FormShow is followed by one
// FormClose and minimising does not turn the texts back.
void TDlgInstellingen::hideEvent(QHideEvent* gebeurtenis)
{
    ClsVensterDialoog::hideEvent(gebeurtenis);
    if (!gebeurtenis->spontaneous())
        FormClose();
}

// The translation walk comes first, since the title and the match types set after it are already
// translated. Runs at every showing, after Uitvoeren has filled the controls.
void TDlgInstellingen::FormShow()
{
    vertaal(Vertaalrichting::Heen);
    setWindowTitle(Vertaal(u"Instellingen"_s) + u" ["_s + Nsprogrammasettings::SettingsFileName() + u']');
    PageMain->tabBar()->hide();
    TreeViewMenu->expandAll();
    zetMatchtypes();
    // zetMatchtypes has just emptied the list and with it the selection, so the stored choice must
    // be set again here.
    CmbMatchtype->setCurrentIndex(Nsinstellingen::PreferencesOnlineServicesMyHeritage.Type);
    kiesPagina(Nsinstellingen::PreferencesMain.Tab);
    TreeViewMenu->setFocus();
    butToonDialogen->setEnabled(true);
    ReadCustomColors(ColorDialog, layoutpad());
}

// Turns the texts back to their source form, so that the walk in FormShow finds them untranslated
// at the next showing. The custom colours read there are written back here.
void TDlgInstellingen::FormClose()
{
    vertaal(Vertaalrichting::Terug);
    SaveCustomColors(ColorDialog, layoutpad());
}

void TDlgInstellingen::vertaal(Vertaalrichting richting)
{
    // The walk puts an editable list back on its selected entry; the size typed must
    // stay, for the caller reads it after the dialog has closed.
    const QString lettergrootte = CmbFontSize->currentText();
    Vertaaltabel().VertaalComponent(this, richting);
    CmbFontSize->setEditText(lettergrootte);
}


void TDlgInstellingen::zetMatchtypes()
{
    // The position in this list is the stored value: FormShow selects by
    // PreferencesOnlineServicesMyHeritage.Type and ButVeltaDefaultClick uses 0 for all matches.
    // Adding or moving an entry changes the meaning of settings already kept.
    CmbMatchtype->clear();
    CmbMatchtype->addItems({Vertaal(u"Alle Matches"_s), u"Record Matches "_s + Vertaal(u"(historische gegevens)"_s),
                            u"Smart Matches "_s + Vertaal(u"(stamboomgegevens)"_s)});
}

void TDlgInstellingen::zetCursors()
{
    const std::initializer_list<QCheckBox*> vakken{
        ChkHint,         ChkUrl,          ChkDtbVast,      ChkZekerheid,     ChkGeslacht,
        ChkAanduidingNotitieTab,   ChkAanduidingBestandTab,   ChkAanduidingFeitenTab,   ChkAanduidingTodoTab,
        ChkAanduidingNotitieLijst, ChkAanduidingBestandLijst, ChkAanduidingFeitenLijst, ChkAanduidingTodoLijst,
        ChkAanduidingNotitiePersoon, ChkAanduidingBestandPersoon, ChkAanduidingFeitenPersoon,
        ChkAanduidingTodoPersoon, ChkKNotPersoon, ChkKNotGeboorte, ChkKNotHuwelijk, ChkKNotOverlijden,
        ChkKBron,        ChkKFoto,        ChkReligie,      ChkKAdres,        ChkKBeroep,
        ChkKOverig,      ChkKGetuigen,    ChkKCode,        ChkKKinderen,     ChkKIndex};
    // The right-mouse-button cursor says that the box has a hint; this system has no
    // cursor of that picture, so the "what's this" cursor stands in for it.
    const bool hints = Nsinstellingen::PreferencesScreenMain.ShowHint;
    for (QCheckBox* vak : vakken) {
        if (hints)
            vak->setCursor(Qt::WhatsThisCursor);
        else
            vak->unsetCursor();
    }
}

// ---- The caller's protocol.

bool TDlgInstellingen::Uitvoeren(int32_t pagina, bool opslaan, bool opbouwen)
{
    // A negative page keeps the page of the last time, which FormShow then opens.
    if (pagina >= 0)
        Nsinstellingen::PreferencesMain.Tab = pagina;
    SettingsToControls();
    // These three are noted before the dialog runs, because ControlsToSettings overwrites them;
    // the comparison further down needs the old values.
    const int32_t fontSize = Nsinstellingen::PreferencesMain.FontSize;
    const int32_t ieModus = Nsinstellingen::PreferencesReport.IECompatibilityMode;
    const bool markUrl = Nsinstellingen::PreferencesScreenMain.MarkUrl;
    // The order of the two tests matters: after Cancel ControlsToSettings is not called, so the
    // settings keep the values they had, apart from the page number, which navigation stores at
    // once.
    if (exec() != QDialog::Accepted || !ControlsToSettings())
        return false;
    if (opslaan) {
        // The values are in force; only keeping them may fail.
        NsIniVelden::BewaarOfMeld(Vertaal(QStringLiteral("De voorkeuren konden niet worden bewaard")), Nsprogrammasettings::PreferencesPath(programmamap()),
                                  [this] { Nsprogrammasettings::SavePreferences(programmamap()); });
    }
    // Passes the old font size itself, but for the other two only whether they changed. Without
    // opslaan the new values are still applied, they are just not written. Without a registered
    // function this step is left out.
    if (const auto diensten = Diensten(); diensten->instellingentoepasser)
        diensten->instellingentoepasser(fontSize, ieModus != Nsinstellingen::PreferencesReport.IECompatibilityMode,
                  markUrl != Nsinstellingen::PreferencesScreenMain.MarkUrl, opbouwen);
    return true;
}

// The dialog closes only if leesControls accepts the input; otherwise it stays open with the
// user's entries in place.
void TDlgInstellingen::accept()
{
    if (leesControls(true))
        ClsVensterDialoog::accept();
}

// ---- Navigation.

QTreeWidgetItem* TDlgInstellingen::knoopVanPagina(int pagina) const
{
    // Depth first, each node before its children: the first node of that page.
    for (QTreeWidgetItemIterator it(TreeViewMenu); *it != nullptr; ++it) {
        // A node without page data reads as 0 and would thus count as a node of page 0, so give
        // every new node its number.
        if ((*it)->data(0, Qt::UserRole).toInt() == pagina)
            return *it;
    }
    return nullptr;
}

void TDlgInstellingen::kiesPagina(int pagina)
{
    {
        // Switching the page fires PageMainChange, which would select a node and come back here;
        // the lock stops that. A number outside the range leaves the shown page as it is.
        const QScopedValueRollback los(m_paginaWisselLos, true);
        if (pagina >= 0 && pagina < PageMain->count())
            PageMain->setCurrentIndex(pagina);
    }
    // With the tree silenced, selecting the node does not start TreeViewMenuChange again. If two
    // nodes carry the same page, the selection ends on the first one, whichever was clicked.
    const QSignalBlocker stil(TreeViewMenu);
    TreeViewMenu->setCurrentItem(knoopVanPagina(pagina));
    // F1 on the tree shows the help of the page shown.
    if (QWidget* actief = PageMain->currentWidget())
        TreeViewMenu->setProperty(HelpContextEigenschap, actief->property(HelpContextEigenschap));
}

void TDlgInstellingen::TreeViewMenuChange(QTreeWidgetItem* knoop)
{
    // The tree reports null when it has no current node any more, for instance when it is emptied.
    if (knoop == nullptr)
        return;
    const int pagina = knoop->data(0, Qt::UserRole).toInt();
    // Stored at the moment of navigating, so the page is remembered even if the dialog is
    // cancelled afterwards.
    Nsinstellingen::PreferencesMain.Tab = pagina;
    kiesPagina(pagina);
}

void TDlgInstellingen::PageMainChange(int pagina)
{
    // During kiesPagina the tree is set there. For any other page change the node is selected
    // here, and that runs TreeViewMenuChange, which stores the page.
    if (m_paginaWisselLos)
        return;
    if (QTreeWidgetItem* knoop = knoopVanPagina(pagina))
        TreeViewMenu->setCurrentItem(knoop);
}

// ---- Colours.

void TDlgInstellingen::kleurKnop(int werkkleur)
{
    QToolButton* knop = m_kleurknoppen[static_cast<size_t>(werkkleur)];
    QPalette palet = knop->palette();
    // The colour is shown as the button's text colour, so call this after every change in
    // Werkkleuren or the button keeps the old one.
    palet.setColor(QPalette::ButtonText, NsKleuren::NaarQColor(Werkkleuren[static_cast<size_t>(werkkleur)]));
    knop->setPalette(palet);
}

// Takes an index into Werkkleuren. Cancel leaves both the colour and the button unchanged.
void TDlgInstellingen::kiesKleur(int werkkleur)
{
    ColorDialog->setCurrentColor(NsKleuren::NaarQColor(Werkkleuren[static_cast<size_t>(werkkleur)]));
    if (ColorDialog->exec() != QDialog::Accepted)
        return;
    Werkkleuren[static_cast<size_t>(werkkleur)] = NsKleuren::VanQColor(ColorDialog->selectedColor());
    kleurKnop(werkkleur);
}

void TDlgInstellingen::ButStandaardClick()
{
    // Pairs with Standaardschermkleuren by index: at i = 2 KleurReferentie gets the third value.
    // KleurInvoerSecundair stands before KleurInvoerPrimair here, the reverse of the label table
    // in eventFilter.
    const std::array<int, 8> schermkleuren{KleurStandaard, KleurVoorouders, KleurReferentie, KleurNageslacht,
                                           KleurSelectie,  KleurKaders,     KleurInvoerSecundair,
                                           KleurInvoerPrimair};
    for (size_t i = 0; i < schermkleuren.size(); ++i) {
        Werkkleuren[static_cast<size_t>(schermkleuren[i])] = Standaardschermkleuren[i];
        kleurKnop(schermkleuren[i]);
    }
    chkLijst->setChecked(false);
}

// ---- Folders and templates.

void TDlgInstellingen::kiesMapVoor(QLineEdit* veld, const QString& standaardmap)
{
    // The variable is both the starting folder and the result; the field is written only when
    // KiesMap reports a choice, so Cancel never fills in the default folder.
    QString map = veld->text().isEmpty() ? standaardmap : veld->text();
    QObject* eigenaarVanKeuze = eigenaar() != nullptr ? eigenaar() : this;
    if (KiesMap(eigenaarVanKeuze, map))
        veld->setText(map);
}

void TDlgInstellingen::kiesSjabloonVoor(QLineEdit* veld, const QString& standaardmap)
{
    const QString tekst = veld->text();
    // The path as the user typed or chose it: a backslash is a character of a name.
    const QString map = MapVanSysteempad(tekst);
    // An empty field, or a bare file name without a folder, starts in the default folder.
    OpenDialog->setDirectory(map.isEmpty() ? standaardmap : map);
    OpenDialog->selectFile(tekst);
    if (OpenDialog->exec() != QDialog::Accepted || OpenDialog->selectedFiles().isEmpty())
        return;
    veld->setText(OpenDialog->selectedFiles().constFirst());
}

// ---- Buttons that act at once.

void TDlgInstellingen::butToonDialogenClick()
{
    try {
        Nsinstellingen::WisOnthoudenAntwoorden(Nsprogrammasettings::PreferencesPath(programmamap()));
    } catch (const std::runtime_error& fout) {
        // A failure is shown but does not stop the rest: the update notice is still reset and the
        // button still goes grey, until FormShow enables it again.
        ShowError(QString::fromUtf8(fout.what()));
    }
    // The update notice may show again at the next check; the date reaches the layout file
    // with its main section, so that section must be read first.
    Nsprogrammasettings::ReadMain(layoutpad());
    Nsprogrammasettings::Main.ShowAutoUpdate = 0;
    butToonDialogen->setEnabled(false);
}

// Changes the controls only; Cancel still drops these values. The three numbers pass the digit
// check, because setText fires textChanged as typing does.
void TDlgInstellingen::ButPFStandaardClick()
{
    edtPrivacyOverlijden->setText(u"0"_s);
    edtPrivacyRelatie->setText(u"75"_s);
    edtPrivacyGeboorte->setText(u"100"_s);
    chkPrivacy->setChecked(true);
    chkPrivacyAll->setChecked(false);
    chkPrivacyNiets->setChecked(true);
    edtAanduiding->setText(Vertaal(u"Niet publiceren"_s));
}

void TDlgInstellingen::ButVeltaDefaultClick()
{
    CmbMatchtype->setCurrentIndex(0);
    ChkMatchConfirmed->setChecked(false);
    ChkMatchPending->setChecked(true);
    ChkMatchRejected->setChecked(false);
    // Moving the slider also sets the label to "10%" through TBMinimalmatchconfidenceChange.
    TBMinimalmatchconfidence->setValue(10);
}

void TDlgInstellingen::butBewaarProfielClick()
{
    QString naam;
    {
        // The block ends the question dialog before a message about the name can appear. Its exec
        // gives 1 for OK; any other result leaves without a word, as an empty name does.
        TDlgVraagInvoer vraag(this, Vertaal(u"Als profiel opslaan"_s), Vertaal(u"Profielnaam"_s), false);
        if (vraag.exec() != 1)
            return;
        naam = vraag.antwoord();
    }
    if (naam.isEmpty())
        return;
    // The name is checked before anything is asked about the file it would be.
    if (!isGeldigeProfielnaam(naam)) {
        ShowError(Vertaal(u"De opgegeven tekst bevat een ongeldig teken"_s));
        return;
    }
    const QString bestandsnaam = naam + u".ini"_s;
    // An existing profile is overwritten only after a yes. A no returns to the settings dialog
    // with nothing changed.
    if (Bestandsdiensten().bestaat(Nsprogrammasettings::Programmamap(programmamap()) + bestandsnaam)
        && AskYesNo(Vertaal(u"Profiel bestaat al. Overschrijven?"_s)) != 1)
        return;
    if (!leesControls(true))
        return;
    // Nothing is written here. The new file name is in place before the dialog closes, so that
    // Uitvoeren saves after it has been set. The base class's accept is called because
    // leesControls has already run; the own accept would run it twice.
    Nsprogrammasettings::PreferencesFileName = bestandsnaam;
    ClsVensterDialoog::accept();
}

// ---- Check-box groups.

void TDlgInstellingen::groepKlik(QCheckBox* geklikt, const QList<QCheckBox*>& groep, bool bewaking)
{
    // A plain click ends here and changes just the box itself. The group follows only with Shift
    // held.
    if (VullenBezig || !NsShell::isShiftIngedrukt())
        return;
    // The box has already changed when clicked arrives, so this is its new state: a Shift-click
    // that ticks it ticks the whole group, one that clears it clears them all.
    const bool stand = geklikt->isChecked();
    if (bewaking)
        VullenBezig = true;
    for (QCheckBox* vak : groep)
        vak->setChecked(stand);
    if (bewaking)
        VullenBezig = false;
}

void TDlgInstellingen::ChkHintClick(QCheckBox* geklikt)
{
    groepKlik(geklikt, m_groepHint, true);
}

void TDlgInstellingen::chkSecretClick(QCheckBox* geklikt)
{
    if (VullenBezig)
        return;
    // groepKlik may return at once without Shift, but the dependent controls must be updated after
    // every click. Updating comes last, so that it sees the states the group change has set.
    groepKlik(geklikt, m_groepTekst, false);
    zetAfhankelijkTekst();
}

void TDlgInstellingen::ChkGedcomBeveiligdeTekstClick(QCheckBox* geklikt)
{
    groepKlik(geklikt, m_groepGedcom, false);
    zetAfhankelijkGedcom();
}

void TDlgInstellingen::ChkTabOnlineInformatieClick(QCheckBox* geklikt)
{
    if (VullenBezig)
        return;
    // The dependent controls are set after groepKlik, when all three boxes have their final state
    // and VullenBezig is false again.
    groepKlik(geklikt, m_groepOnline, true);
    zetAfhankelijkOnline();
}

void TDlgInstellingen::zetAfhankelijkTekst()
{
    for (QWidget* w : std::initializer_list<QWidget*>{ChkFotoSingle, ChkPREFPHOTPART})
        w->setEnabled(ChkKFoto->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{edtOvlLeeftijd, edtOvlTekst, lblOvl1, lblOvl2, lblOvl3})
        w->setEnabled(chkOvl->isChecked());
}

void TDlgInstellingen::zetAfhankelijkGedcom()
{
    ChkGedcomBeveiligdeTekstZonderMarkering->setEnabled(ChkGedcomBeveiligdeTekst->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{PREFGEDCONEPHOT, PREFGEDCPHOTPRIV, PREFGEDCPHOTCOPY})
        w->setEnabled(ChkGedcomMateriaal->isChecked());
}

void TDlgInstellingen::zetAfhankelijkOnline()
{
    const bool diensten = ChkTabOnlineInformatie->isChecked();
    ChkVelta->setEnabled(diensten);
    ChkTweedeDienst->setEnabled(diensten);
    // Two levels: without the online tab everything below is disabled; with the tab but without
    // ChkVelta only the two service boxes are enabled. A box that is ticked but disabled therefore
    // does not count.
    const bool online = diensten && ChkVelta->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{ChkMatchPending, ChkMatchConfirmed, ChkMatchRejected, CmbMatchtype,
                                                     TBMinimalmatchconfidence, ChkOffline, MHErrorcode,
                                                     ButVeltaDefault, ChkCallMMAPIFromKestrum})
        w->setEnabled(online);
}

void TDlgInstellingen::zetAfhankelijkTest()
{
    // The dependency is reversed here: ticking the box disables the four others.
    const bool vrij = !ChkSimuleerProductieversie->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{ChkSimuleerXP, ChkToonRelatieId, ChkMyHeritageMonitor, ChkBestandOCR})
        w->setEnabled(vrij);
}

// ---- Number fields, the address fields, the colour labels and the privacy link.

bool TDlgInstellingen::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    const QEvent::Type soort = gebeurtenis->type();
    // Events of edit fields are only watched and then passed on, so typing, clicking and focus
    // work as usual. The labels further down do swallow their clicks.
    if (auto* veld = qobject_cast<QLineEdit*>(object)) {
        if (m_numeriekeVelden.contains(veld))
            numeriekVeldGebeurtenis(veld, gebeurtenis);
        // The type is tested first, which makes the cast to a mouse event valid. Ctrl with a click
        // in an address field opens the map.
        if (soort == QEvent::MouseButtonPress && m_adresvelden.contains(veld)
            && static_cast<QMouseEvent*>(gebeurtenis)->modifiers().testFlag(Qt::ControlModifier))
            ClickPlaceEvent();
        return ClsVensterDialoog::eventFilter(object, gebeurtenis);
    }
    if (soort != QEvent::MouseButtonPress && soort != QEvent::MouseButtonDblClick)
        return ClsVensterDialoog::eventFilter(object, gebeurtenis);
    if (object == LblLearnAboutMH) {
        // A double click arrives as a press followed by a double-click event. Only the press opens
        // the page, so it opens once; the second event is swallowed.
        if (soort == QEvent::MouseButtonPress)
            LblLearnAboutMHClick();
        return true;
    }
    const std::array<std::pair<QLabel*, int>, 8> kleurlabels{{{LblColActief, KleurStandaard},
                                                              {LblColVoorouders, KleurVoorouders},
                                                              {LblColReferentie, KleurReferentie},
                                                              {LblColNageslacht, KleurNageslacht},
                                                              {LblSelBack, KleurSelectie},
                                                              {LblSelFront, KleurKaders},
                                                              {LblColEdit, KleurInvoerPrimair},
                                                              {LblColInput, KleurInvoerSecundair}}};
    for (const auto& [l, werkkleur] : kleurlabels) {
        if (object == l) {
            kiesKleur(werkkleur);
            return true;
        }
    }
    return ClsVensterDialoog::eventFilter(object, gebeurtenis);
}

void TDlgInstellingen::numeriekVeldGebeurtenis(QLineEdit* veld, QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == QEvent::FocusIn) {
        // One remembered text serves all number fields, because only one field can have the focus.
        // Both the empty check and the digit check restore from it.
        OpgeslagenVeldtekst = veld->text();
        return;
    }
    if (gebeurtenis->type() != QEvent::FocusOut || !veld->text().isEmpty())
        return;
    // A pop-up or another window taking the focus is no leaving of the field.
    const Qt::FocusReason reden = static_cast<QFocusEvent*>(gebeurtenis)->reason();
    if (reden == Qt::PopupFocusReason || reden == Qt::ActiveWindowFocusReason)
        return;
    veld->setText(OpgeslagenVeldtekst);
    ShowError(Vertaal(u"Dit veld mag niet leeg zijn."_s));
    // The focus is still moving while this event is handled, so it is taken back only once the
    // event loop runs again. With the field as context the call lapses if the field is destroyed
    // first.
    QTimer::singleShot(0, veld, [veld] { veld->setFocus(Qt::OtherFocusReason); });
}

void TDlgInstellingen::edtAlleenNumeriekeWaardeChange(QLineEdit* veld)
{
    // Filling shows the stored numbers as they are, negative ones too.
    if (VullenBezig || veld->text().isEmpty() || Nsstringtool::IsNumber(veld->text()))
        return;
    {
        // Without the blocker setText would fire textChanged and enter this handler again. The
        // restored text is that from when the field got the focus: after 10, typing 12x brings
        // back 10, not 12.
        const QSignalBlocker stil(veld);
        veld->setText(OpgeslagenVeldtekst);
    }
    ShowError(Vertaal(u"Dit veld mag alleen cijfers bevatten."_s));
}

void TDlgInstellingen::ClickPlaceEvent()
{
    const QStringList delen{edtStraat->text(), edtPostcode->text(), edtPlaats->text(), edtProvincie->text(),
                            edtLand->text()};
    // The parts are tested rather than the joined text: five empty fields still join to four
    // spaces, which would start a search for nothing.
    const bool iets = std::any_of(delen.begin(), delen.end(), [](const QString& deel) { return !deel.isEmpty(); });
    if (iets)
        SearchPlaceOnMap(delen.join(u' '));
}

void TDlgInstellingen::LblLearnAboutMHClick()
{
    NsShell::open(Nsmatchingdienst::PrivacypaginaAdres(Nsjson::LanguageCode(Vertaaltabel().taalnummer())));
}

void TDlgInstellingen::TBMinimalmatchconfidenceChange(int positie)
{
    // Runs for changes by code as well as by the user; position 35 shows as "35%".
    LblMinimaleBetrouwbaarheid->setText(QString::number(positie) + u'%');
}

// ---- GEDCOM version.

void TDlgInstellingen::vulKaraktersets(int versie, int kiesIndex)
{
    CmbKarakterset->clear();
    // Index 2 of the version list allows a single character set, so kiesIndex is ignored. For the
    // other versions the positions in the long list are the choice, with UTF-8 at 3; an index
    // outside the list selects nothing.
    if (versie == 2) {
        CmbKarakterset->addItem(u"UTF-8"_s);
        CmbKarakterset->setCurrentIndex(0);
        return;
    }
    CmbKarakterset->addItems({u"ASCII"_s, u"ANSEL"_s, u"ANSI"_s, u"UTF-8"_s, u"UTF-8 (zonder BOM)"_s,
                              u"UTF-16 (Big Endian)"_s, u"UTF-16 (Little Endian)"_s});
    CmbKarakterset->setCurrentIndex(kiesIndex >= 0 && kiesIndex < CmbKarakterset->count() ? kiesIndex : -1);
}

void TDlgInstellingen::CmbGedcomVersieChange()
{
    // Both must be read before vulKaraktersets, which empties the list.
    const int gekozen = CmbKarakterset->currentIndex();
    const int aantal = CmbKarakterset->count();
    const int versie = CmbGedcomVersie->currentIndex();
    // A list of one entry means the old version had only UTF-8, at index 0. Passing 0 on would
    // select ASCII in the long list, so 3 is used to stay on UTF-8. Between two long lists the
    // index is kept: 5 stays 5.
    vulKaraktersets(versie, aantal == 1 ? 3 : gekozen);
    ChkGedcomGetuigen->setText(Vertaal(versie == 2 ? u"Betrokkenen"_s : u"Getuigen"_s));
}
