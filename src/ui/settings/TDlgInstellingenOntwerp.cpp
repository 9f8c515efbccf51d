// The controls of the settings dialog, page by page, and the tree that chooses the pages.

#include "ui/settings/TDlgInstellingen.h"
#include "maintenance/ClsVeiligheidskopie.h"

#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsKestrumHelp.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <initializer_list>

using namespace Qt::StringLiterals;

using namespace NsFormulier;
using Cel = ClsFormulierbouwer::Cel;

namespace {

// A section's grid: indented under its heading, room at its right.
ClsFormulierbouwer::Rasterindeling sectie(int inspringing = Inspringing, int kolomafstand = 8, int regelafstand = 3)
{
    // The parameters are positional, so a caller that changes the row distance has to give the two
    // before it as well. sectie() is indented with distances 8 and 3, sectie(0) sits flush with
    // the page edge, and sectie(Inspringing, 24, 1) sets its columns wide apart and its rows close
    // together.
    return {.kolomafstand = kolomafstand, .regelafstand = regelafstand, .vullen = false, .inspringing = inspringing};
}

} // namespace

// Works from the outside in: first the tree and the empty pages, then the contents of the pages,
// then the closing buttons and the two helper dialogs, and last the layout that places the tree,
// the panel and the buttons. The member pointers have no value until this has run, so code that
// touches a control must come after it.
void TDlgInstellingen::bouwOntwerp()
{
    setObjectName(u"DlgInstellingen"_s);
    setWindowTitle(u"Instellingen"_s);
    // The dialog has a help number of its own; the loop over the pages below sets the same
    // property on the pages that have one.
    setProperty(HelpContextEigenschap, 11610000);
    QFont lettertype(u"Tahoma"_s);
    // A size in pixels, not in points, so the text does not grow or shrink with the screen's
    // logical resolution. Child widgets inherit this font unless they set their own.
    lettertype.setPixelSize(11);
    setFont(lettertype);

    TreeViewMenu = maak<QTreeWidget>(this, "TreeViewMenu");
    TreeViewMenu->setHeaderHidden(true);
    TreeViewMenu->setColumnCount(1);
    TreeViewMenu->setIndentation(19);
    TreeViewMenu->setRootIsDecorated(true);
    TreeViewMenu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeViewMenu->setSelectionMode(QAbstractItemView::SingleSelection);
    // A fixed width keeps the tree at 170 when the dialog is resized, so the difference in width
    // goes to the page beside it.
    TreeViewMenu->setFixedWidth(170);
    // With this policy a right click on the tree opens no menu and is not passed on to the dialog
    // either.
    TreeViewMenu->setContextMenuPolicy(Qt::PreventContextMenu);

    AdvPanel1 = maak<QFrame>(this, "AdvPanel1");
    AdvPanel1->setFrameShape(QFrame::StyledPanel);
    PageMain = maak<QTabWidget>(AdvPanel1, "PageMain");
    // In document mode the tab widget draws no frame round its pages, so the styled frame of
    // AdvPanel1 is the one border round them.
    PageMain->setDocumentMode(true);
    ClsFormulierbouwer(AdvPanel1, ClsFormulierbouwer::zonderMarges()).ruim(PageMain);

    // The order of this list must be that of the enum Pagina, because the place in the list
    // becomes the tab index. TabUitvoer is the tenth entry, so it gets index 9, which is
    // PaginaGedcom. A page moved here but not in the enum would make the tree and the stored start
    // page open the wrong one. The list holds the addresses of the members because the widgets do
    // not exist yet.
    const std::initializer_list<std::pair<QWidget**, const char*>> paginas{
        {&TabKestrumAlgemeen, "TabKestrumAlgemeen"},   {&TabOverzichtAlgemeen, "TabOverzichtAlgemeen"},
        {&TabOverzichtBestanden, "TabOverzichtBestanden"}, {&TabOverzichtGrafisch, "TabOverzichtGrafisch"},
        {&TabOverzichtTekst, "TabOverzichtTekst"},     {&TabSchermAlgemeen, "TabSchermAlgemeen"},
        {&TabSchermHoofdscherm, "TabSchermHoofdscherm"}, {&TabSchermKalender, "TabSchermKalender"},
        {&tabPrivacy, "tabPrivacy"},                   {&TabUitvoer, "TabUitvoer"},
        {&TabVeiligheidskopie, "TabVeiligheidskopie"}, {&TabGebruiker, "TabGebruiker"},
        {&TabOnline, "TabOnline"},                     {&TabVelta, "TabVelta"},
        {&TabSchermBronnen, "TabSchermBronnen"},       {&TabTest, "TabTest"}};
    // Runs parallel to the list of pages, by the same index; the last two entries, for Bronnen and
    // Test, are 0 and stand for no help number. A value too many does not compile, but one too few
    // is filled up with 0 without a message, and a value left out in the middle shifts the numbers
    // of the pages after it.
    constexpr std::array<int, AantalPaginas> helpcontexten{11610100, 11610200, 11610300, 11610400, 11610500,
                                                           11610600, 11610800, 11610900, 11611100, 11611200,
                                                           11611300, 11611400, 11611500, 11611600, 0, 0};
    int index = 0;
    // The binding pagina is the address of a member, so the assignment through it fills
    // TabKestrumAlgemeen and the others. The bouw... functions below read those members as their
    // parent widget and so cannot run before this loop.
    for (const auto& [pagina, naam] : paginas) {
        *pagina = maak<QWidget>(PageMain, naam);
        // A page with 0 does not get the property at all, rather than a property with the value 0.
        if (helpcontexten[static_cast<size_t>(index)] != 0)
            (*pagina)->setProperty(HelpContextEigenschap, helpcontexten[static_cast<size_t>(index)]);
        // addTab appends, which keeps the tab index equal to index as long as nothing else adds or
        // inserts a tab. The title stays empty; the readable names of the pages are in the tree,
        // see bouwBoom.
        PageMain->addTab(*pagina, QString());
        ++index;
    }

    // Each of these functions fills one page and sets the members for its controls. Two of them
    // also share an array: bouwGrafisch fills three entries of m_kleurknoppen and bouwVensters the
    // other eight, so the array is complete only after both have run.
    bouwAlgemeen();
    bouwRapporten();
    bouwBestanden();
    bouwGrafisch();
    bouwTekst();
    bouwVensters();
    bouwHoofdvenster();
    bouwKalender();
    bouwPrivacy();
    bouwGedcom();
    bouwVeiligheidskopie();
    bouwGebruiker();
    bouwOnline();
    bouwMyHeritage();
    bouwBronnen();
    bouwTest();
    // The tree needs no page widgets, only the page numbers of the enum, which it stores in its
    // nodes.
    bouwBoom();

    ButOK = drukknop(this, "ButOK", u"Opslaan"_s);
    // In a QDialog the default button is the one that Enter presses when no other push button
    // claims the key, so Enter confirms the dialog.
    ButOK->setDefault(true);
    butBewaarProfiel = drukknop(this, "butBewaarProfiel", u"Opslaan als..."_s);
    ButCancel = drukknop(this, "ButCancel", u"Annuleer"_s);

    ColorDialog = maak<QColorDialog>(this, "ColorDialog");
    // Makes Qt draw the colour dialog itself instead of calling the one of the platform.
    ColorDialog->setOption(QColorDialog::DontUseNativeDialog);
    OpenDialog = maak<QFileDialog>(this, "OpenDialog");
    // Qt wants this option set before the other properties of a file dialog, so it stays above the
    // file mode, the filters and the suffix.
    OpenDialog->setOption(QFileDialog::DontUseNativeDialog);
    // In this mode the dialog accepts the name of one file that exists; a new name or a folder is
    // refused.
    OpenDialog->setFileMode(QFileDialog::ExistingFile);
    OpenDialog->setNameFilters({u"Kestrum sjabloon (*.ksj)"_s, u"Alle bestanden (*.*)"_s});
    // Added to a name typed without an extension, so that "staat" is taken as "staat.ksj", the
    // extension of the first filter.
    OpenDialog->setDefaultSuffix(u"ksj"_s);

    {
        // The menu of pages at the left, the page and the closing buttons taking the rest.
        ClsFormulierbouwer geheel(this, ClsFormulierbouwer::Marges{8, 8, 8, 8, 6, 6});
        geheel.kolomRek(0);
        geheel.ruim(TreeViewMenu);
        geheel.nieuweKolom(1);
        geheel.ruim(AdvPanel1);
        geheel.knoppen({ButOK, butBewaarProfiel, ButCancel});
    }

    setSizeGripEnabled(false);
    // The size at the start, not a fixed one. Turning off the size grip removes the handle in the
    // corner but does not lock the size.
    resize(684, 478);
}

// The pattern of the page functions: a builder is set up on the page's widget, controls are made
// with p.pagina() as their parent, and separate calls place them in the layout. Making and placing
// are two steps, so a control that is made but not placed still exists as a child of the page,
// outside the layout.
void TDlgInstellingen::bouwAlgemeen()
{
    ClsFormulierbouwer p(TabKestrumAlgemeen);
    QWidget* pagina = p.pagina();
    p.kop(u"Updates Kestrum en invoegtoepassingen"_s);
    ChkUpdate = vinkvak(pagina, "ChkUpdate", u"Controleren op updates bij opstarten"_s);
    p.voeg(ChkUpdate);
    p.kop(u"Dialogen"_s);
    butToonDialogen = drukknop(pagina, "butToonDialogen", u"Toon alle dialogen"_s);
    p.voeg(butToonDialogen);
    p.kop(u"Lettergrootte"_s);
    UpDownLettergrootte = maak<QSpinBox>(pagina, "UpDownLettergrootte");
    // QSpinBox holds its value within this range: setValue(20) leaves 15 in the field and
    // setValue(0) leaves 8, without a message.
    UpDownLettergrootte->setRange(8, 15);
    p.rij({label(pagina, u"Lettergrootte"_s), UpDownLettergrootte});
    // The note is text only. A change to what happens after a new font size has to be carried over
    // into this sentence by hand.
    p.voeg(label(pagina, u"N.B. Na wijziging herstart Kestrum automatisch"_s));
    p.kop(u"Overige"_s);
    ChkHint = vinkvak(pagina, "ChkHint", u"Hints zichtbaar"_s);
    ChkUrl = vinkvak(pagina, "ChkUrl", u"Automatisch internetadressen herkennen"_s);
    p.voeg(ChkHint);
    p.voeg(ChkUrl);
}

void TDlgInstellingen::bouwRapporten()
{
    ClsFormulierbouwer p(TabOverzichtAlgemeen);
    QWidget* pagina = p.pagina();
    p.kop(u"Presentatie"_s);
    ChkKCode = vinkvak(pagina, "ChkKCode", u"Code"_s);
    ChkKIndex = vinkvak(pagina, "ChkKIndex", u"Index"_s);
    p.voeg(ChkKCode);
    p.voeg(ChkKIndex);

    p.kop(u"Lettertype en -grootte"_s);
    CmbFont = maak<QComboBox>(pagina, "CmbFont");
    CmbFont->setMaxVisibleItems(16);
    // As wide as the design or a dozen letters, not as the longest family name: the list
    // that drops down shows the names whole.
    CmbFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The size policy above reserves room for this number of characters; without it the minimum
    // length is 0 and the width of 150 below would be the only lower limit.
    CmbFont->setMinimumContentsLength(12);
    CmbFont->setMinimumWidth(150);
    CmbFontSize = maak<QComboBox>(pagina, "CmbFontSize");
    // Editable, so a size that the list skips, such as 13, can still be typed. The text of the box
    // can therefore be something that is not in the list, or not a number at all, and the current
    // index does not tell which size was entered.
    CmbFontSize->setEditable(true);
    CmbFontSize->addItems({u"7"_s, u"8"_s, u"9"_s, u"10"_s, u"11"_s, u"12"_s, u"14"_s, u"16"_s, u"18"_s, u"20"_s,
                           u"22"_s, u"24"_s, u"26"_s, u"28"_s, u"36"_s, u"48"_s, u"72"_s});
    CmbFontSize->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CmbFontSize->setMinimumContentsLength(2);
    CmbFontSize->setMinimumWidth(60);
    // Labels and boxes go into one grid so that both boxes start at the same position. The left
    // alignment keeps the narrow size box at its own width instead of letting it fill the cell
    // like the font box above it.
    p.raster({{0, 0, {label(pagina, u"Lettertype"_s)}},
               {0, 1, {CmbFont}},
               {1, 0, {label(pagina, u"Lettergrootte"_s)}},
               {1, 1, {CmbFontSize}, 1, Qt::AlignLeft}}, sectie());

    p.kop(u"Zekerheid"_s);
    ChkRapportZekerheid = vinkvak(pagina, "ChkRapportZekerheid", u"Tonen"_s);
    p.voeg(ChkRapportZekerheid);
    QList<Cel> zekerheid;
    // The rows follow the digit in the names of the fields, from EdtZeker0 "Zeker" down to
    // EdtZeker3 "Onbetrouwbaar". A caption and its field are tied together only by standing in the
    // same entry.
    const std::initializer_list<std::tuple<QLineEdit**, const char*, QString>> zeker{
        {&EdtZeker0, "EdtZeker0", u"Zeker"_s},
        {&EdtZeker1, "EdtZeker1", u"Waarschijnlijk"_s},
        {&EdtZeker2, "EdtZeker2", u"Twijfelachtig"_s},
        {&EdtZeker3, "EdtZeker3", u"Onbetrouwbaar"_s}};
    int rij = 0;
    for (const auto& [veld, naam, tekst] : zeker) {
        *veld = invoerveld(pagina, naam, 31, 130);
        // Must come after the field is made, because the cell takes the pointer itself. Each pass
        // adds a label in column 0 and a field in column 1, so the four entries give eight cells
        // in rows 0 to 3.
        zekerheid << Cel{rij, 0, {label(pagina, tekst)}} << Cel{rij, 1, {*veld}};
        ++rij;
    }
    p.raster(zekerheid, sectie());

    p.nieuweKolom();
    p.kop(u"Nummering (nageslacht)"_s);
    ChkGNumOp = keuzerondje(pagina, "ChkGNumOp", u"Opeenvolgend"_s);
    ChkGNumSub = keuzerondje(pagina, "ChkGNumSub", u"Subnummering"_s);
    ChkGNumRom = keuzerondje(pagina, "ChkGNumRom", u"Romeinse nummering"_s);
    // Radio buttons with the same parent exclude one another by default in Qt, and this page has
    // two sets under one parent. Without a group for each set, choosing "Van heden naar verleden"
    // would clear the choice of the numbering. A new radio button must be added to the group it
    // belongs to.
    groepeer(pagina, {ChkGNumOp, ChkGNumSub, ChkGNumRom});
    p.voeg(ChkGNumOp);
    p.voeg(ChkGNumSub);
    p.voeg(ChkGNumRom);
    p.kop(u"Volgorde (reeks)"_s);
    RadHedenVerleden = keuzerondje(pagina, "RadHedenVerleden", u"Van heden naar verleden"_s);
    RadVerledenHeden = keuzerondje(pagina, "RadVerledenHeden", u"Van verleden naar heden"_s);
    groepeer(pagina, {RadHedenVerleden, RadVerledenHeden});
    p.voeg(RadHedenVerleden);
    p.voeg(RadVerledenHeden);
    p.kop(u"Lijnen (overige rapporten)"_s);
    ChkKLijnMan = vinkvak(pagina, "ChkKLijnMan", u"Mannelijk"_s);
    ChkKLijnVrouw = vinkvak(pagina, "ChkKLijnVrouw", u"Vrouwelijk"_s);
    p.voeg(ChkKLijnMan);
    p.voeg(ChkKLijnVrouw);
    p.kop(u"Begrenzing"_s);
    // The number of generations has two controls in one row: the box that switches the limit on
    // and the field with the number. The caption ends in a colon because the field follows it
    // directly.
    ChkKAantal = vinkvak(pagina, "ChkKAantal", u"Aantal generaties:"_s);
    KGeslachten = invoerveld(pagina, "KGeslachten", 2, 36);
    p.rij({ChkKAantal, KGeslachten});
    p.kop(u"Extra"_s);
    ChkGendex = vinkvak(pagina, "ChkGendex", u"Genereer Gendex-bestand"_s);
    p.voeg(ChkGendex);
    p.kop(u"IE Compatibiliteit-modus"_s);
    CmbIECompatibilityMode = maak<QComboBox>(pagina, "CmbIECompatibilityMode");
    // The order counts for code that goes by the index. Index 0 is IE7; after that each version
    // has a pair, first the standard DOCTYPE and then any DOCTYPE, so IE9 has 3 and 4 and IE11 has
    // 7 and 8. An entry put in between shifts the index of those after it, so a new mode belongs
    // at the end.
    CmbIECompatibilityMode->addItems({u"IE7-modus (standaard)"_s, u"IE8-modus (standaard DOCTYPE)"_s,
                                      u"IE8-modus (elk DOCTYPE)"_s, u"IE9-modus (standaard DOCTYPE)"_s,
                                      u"IE9-modus (elk DOCTYPE)"_s, u"IE10-modus (standaard DOCTYPE)"_s,
                                      u"IE10-modus (elk DOCTYPE)"_s, u"IE11-modus (standaard DOCTYPE)"_s,
                                      u"IE11-modus (elk DOCTYPE)"_s});
    p.voeg(CmbIECompatibilityMode);
    p.voeg(label(pagina, u"(Na wijzigen Kestrum opnieuw starten)"_s));
}

void TDlgInstellingen::bouwBestanden()
{
    ClsFormulierbouwer p(TabOverzichtBestanden);
    QWidget* pagina = p.pagina();
    // Makes one setting of this page: a label on its own line, and under it the field with its
    // "..." button. The two members are passed by address because the widgets are made in here.
    // The lambda places what it makes at once, so its calls must stand under the right heading and
    // in the order wanted on the page.
    const auto mapregel = [&](QLineEdit** veld, const char* veldnaam, QToolButton** knopveld, const char* knopnaam,
                              const QString& tekst) {
        p.voeg(label(pagina, tekst));
        *veld = invoerveld(pagina, veldnaam);
        *knopveld = knop(pagina, knopnaam, u"..."_s);
        // The wide row gives the field the width that the button leaves over, since the field
        // holds a path or a file name.
        p.breedRij({*veld, *knopveld});
    };
    p.kop(u"Standaard mappen"_s);
    mapregel(&EdtMapOverzichten, "EdtMapOverzichten", &ButMapOverzichten, "ButMapOverzichten", u"Rapportuitvoer"_s);
    mapregel(&EdtMapSjablonen, "EdtMapSjablonen", &ButMapSjablonen, "ButMapSjablonen",
             u"Eigen sjablonen en invoegtoepassingen"_s);
    p.kop(u"Standaard tekstrapporten"_s);
    // The name of this button has a small s after But, unlike ButSjabloonNG and the others. Member
    // and object name agree with each other; a lookup by object name is case-sensitive and needs
    // exactly this spelling.
    mapregel(&edtSjabloonVG, "edtSjabloonVG", &ButsjabloonVG, "ButsjabloonVG", u"Voorgeslacht"_s);
    mapregel(&edtSjabloonPersoon, "edtSjabloonPersoon", &ButSjabloonPersoon, "ButSjabloonPersoon", u"Persoonskaart"_s);
    mapregel(&edtSjabloonNG, "edtSjabloonNG", &ButSjabloonNG, "ButSjabloonNG", u"Nageslacht"_s);
    p.kop(u"Standaard grafische rapporten"_s);
    // The captions "Voorgeslacht" and "Nageslacht" occur twice on this page, for the text reports
    // and for the graphic ones. Only the heading above tells them apart for the user, so these
    // calls have to stay below it.
    mapregel(&edtSjabloonGrafischVG, "edtSjabloonGrafischVG", &ButSjabloonGrafischVG, "ButSjabloonGrafischVG",
             u"Voorgeslacht"_s);
    mapregel(&edtSjabloonGrafischNG, "edtSjabloonGrafischNG", &ButSjabloonGrafischNG, "ButSjabloonGrafischNG",
             u"Nageslacht"_s);
}

void TDlgInstellingen::bouwGrafisch()
{
    ClsFormulierbouwer p(TabOverzichtGrafisch);
    QWidget* pagina = p.pagina();
    p.kop(u"Achtergrondkleur"_s);
    ButGrafischMan = knop(pagina, "ButGrafischMan", u"Man"_s);
    ButGrafischVrouw = knop(pagina, "ButGrafischVrouw", u"Vrouw"_s);
    ButGrafischMV = knop(pagina, "ButGrafischMV", u"M/V"_s);
    for (QToolButton* k : {ButGrafischMan, ButGrafischVrouw, ButGrafischMV})
        k->setMinimumWidth(52);
    // The array is indexed by Werkkleur, so a button is found by its colour and not by its place
    // on the screen. These three are the colours for man, woman and unknown; the other eight of
    // the eleven entries are set in bouwVensters. An entry that is not set stays null.
    m_kleurknoppen[KleurMan] = ButGrafischMan;
    m_kleurknoppen[KleurVrouw] = ButGrafischVrouw;
    m_kleurknoppen[KleurOnbekend] = ButGrafischMV;
    p.rij({ButGrafischMan, ButGrafischVrouw, ButGrafischMV});
    p.kop(u"Formaat grafisch veld"_s);
    EdtGrafischBreed = invoerveld(pagina, "EdtGrafischBreed", 0, 44);
    p.rij({label(pagina, u"Breedte"_s), EdtGrafischBreed, label(pagina, u"em"_s)});
    p.kop(u"Overig"_s);
    ChkGeslachtsaanduiding = vinkvak(pagina, "ChkGeslachtsaanduiding", u"Geslachtsaanduiding tonen"_s);
    p.voeg(ChkGeslachtsaanduiding);

    p.nieuweKolom();
    p.kop(u"Kwartierstaat"_s);
    ChkGeregistreerdeVoorouders = vinkvak(pagina, "ChkGeregistreerdeVoorouders", u"Alleen geregistreerde voorouders"_s);
    p.voeg(ChkGeregistreerdeVoorouders);
    // This page has two fields captioned "Generaties per pagina", this one for the ancestors and
    // EdtGrafischNageslacht for the descendants; each stands under its own heading.
    EdtGrafischVoorgeslacht = invoerveld(pagina, "EdtGrafischVoorgeslacht", 0, 44);
    p.rij({label(pagina, u"Generaties per pagina"_s), EdtGrafischVoorgeslacht});
    p.kop(u"Nageslacht"_s);
    PREFDATA = vinkvak(pagina, "_PREFDATA", u"Toon datums en plaatsen"_s);
    PREFDESCCOLL = vinkvak(pagina, "_PREFDESCCOLL", u"Inschuiven"_s);
    p.voeg(PREFDATA);
    p.voeg(PREFDESCCOLL);
    EdtGrafischNageslacht = invoerveld(pagina, "EdtGrafischNageslacht", 0, 44);
    p.rij({label(pagina, u"Generaties per pagina"_s), EdtGrafischNageslacht});
    p.kop(u"Kwartierstaat en nageslacht"_s);
    ChkKwartierherhaling = vinkvak(pagina, "ChkKwartierherhaling", u"Herhaling tonen"_s);
    ChkKwartiernummer = vinkvak(pagina, "ChkKwartiernummer", u"Nummering tonen"_s);
    p.voeg(ChkKwartierherhaling);
    p.voeg(ChkKwartiernummer);
}

void TDlgInstellingen::bouwTekst()
{
    ClsFormulierbouwer p(TabOverzichtTekst);
    QWidget* pagina = p.pagina();
    p.kop(u"Presentatie"_s);
    // Row 0 holds the two column titles, which is why the rows of check boxes below start at 1.
    QList<Cel> presentatie{{0, 0, {label(pagina, u"Algemeen"_s)}}, {0, 1, {label(pagina, u"Feiten"_s)}}};
    // The last value of an entry is the indentation of its box. The two photo options have one
    // because they belong to "Materiaal" above them, so they must stay directly below it. Names
    // and captions do not always agree: ChkKNotHuwelijk is "Notitie bij relatie" and
    // ChkNotDiversen is "Notitie bij publiceren".
    const std::initializer_list<std::tuple<QCheckBox**, const char*, QString, int>> algemeen{
        {&ChkKFoto, "ChkKFoto", u"Materiaal"_s, 0},
        {&ChkFotoSingle, "ChkFotoSingle", u"Maximaal één foto"_s, Inspringing},
        {&ChkPREFPHOTPART, "ChkPREFPHOTPART", u"Foto partner naast persoon"_s, Inspringing},
        {&ChkKKinderen, "ChkKKinderen", u"Kinderen"_s, 0},
        {&ChkKBron, "ChkKBron", u"Bronvermeldingen"_s, 0},
        {&ChkKGetuigen, "ChkKGetuigen", u"Getuigen"_s, 0},
        {&ChkLeeftijdsoverzicht, "ChkLeeftijdsoverzicht", u"Leeftijdsoverzicht"_s, 0},
        {&chkSecret, "chkSecret", u"[*Beveiligde*] tekst"_s, 0},
        {&ChkKNotPersoon, "ChkKNotPersoon", u"Notitie bij persoon"_s, 0},
        {&ChkKNotGeboorte, "ChkKNotGeboorte", u"Notitie bij geboorte"_s, 0},
        {&ChkKNotHuwelijk, "ChkKNotHuwelijk", u"Notitie bij relatie"_s, 0},
        {&ChkKNotOverlijden, "ChkKNotOverlijden", u"Notitie bij overlijden"_s, 0},
        {&ChkNotDiversen, "ChkNotDiversen", u"Notitie bij publiceren"_s, 0}};
    const std::initializer_list<std::tuple<QCheckBox**, const char*, QString, int>> feiten{
        {&ChkKAdres, "ChkKAdres", u"Adres"_s, 0},
        {&ChkKBeroep, "ChkKBeroep", u"Beroep"_s, 0},
        {&ChkFunctie, "ChkFunctie", u"Functie"_s, 0},
        {&ChkHeerlijkheid, "ChkHeerlijkheid", u"Heerlijkheid"_s, 0},
        {&ChkOnderscheiding, "ChkOnderscheiding", u"Onderscheiding"_s, 0},
        {&ChkOpleiding, "ChkOpleiding", u"Opleiding"_s, 0},
        {&ChkPredikaat, "ChkPredikaat", u"Predikaat"_s, 0},
        {&ChkReligie, "ChkReligie", u"Religie"_s, 0},
        {&ChkTitel, "ChkTitel", u"Titel"_s, 0},
        {&ChkVermelding, "ChkVermelding", u"Vermelding"_s, 0},
        {&ChkKOverig, "ChkKOverig", u"Overige"_s, 0}};
    int kolom = 0;
    // The two lists must have exactly the same type, or the braced list of their addresses does
    // not compile. That is why the facts carry an indentation as well, although theirs is 0
    // throughout.
    for (const auto* lijst : {&algemeen, &feiten}) {
        int rij = 1;
        for (const auto& [vak, naam, tekst, inspringing] : *lijst) {
            *vak = vinkvak(pagina, naam, tekst);
            // The box goes to the row of its place in the list and the column of its list.
            // ChkFotoSingle, second in the first list, lands in row 2, column 0, with its
            // indentation; ChkKBeroep, second in the other list, in row 2, column 1. The first
            // list fills rows 1 to 13, the second rows 1 to 11, so the second column ends sooner.
            presentatie << Cel{rij, kolom, {*vak}, 1, {}, inspringing};
            ++rij;
        }
        ++kolom;
    }
    p.raster(presentatie, sectie());
    p.afstand(6);
    chkOvl = vinkvak(pagina, "chkOvl", u"Ovl-afhandeling"_s);
    p.voeg(chkOvl);
    // The three labels and the two fields form one sentence over three lines: "Tot ... jaar
    // geleden", "de volgende tekst gebruiken", and then the text itself. A change to one of the
    // captions has to fit the other two. Unlike the other labels of this page these are members
    // with a name, so they can be reached after the page is built.
    lblOvl1 = label(pagina, u"Tot"_s, "lblOvl1");
    edtOvlLeeftijd = invoerveld(pagina, "edtOvlLeeftijd", 0, 40);
    lblOvl2 = label(pagina, u"jaar geleden"_s, "lblOvl2");
    p.rij({lblOvl1, edtOvlLeeftijd, lblOvl2}, IngesprongenInspringing);
    lblOvl3 = label(pagina, u"de volgende tekst gebruiken"_s, "lblOvl3");
    p.voeg(lblOvl3, IngesprongenInspringing);
    edtOvlTekst = invoerveld(pagina, "edtOvlTekst");
    p.breedRij({edtOvlTekst}, IngesprongenInspringing);

    p.nieuweKolom();
    p.kop(u"Uitwerken (nageslacht)"_s);
    RadGeneratie = keuzerondje(pagina, "RadGeneratie", u"Per generatie"_s);
    RadTak = keuzerondje(pagina, "RadTak", u"Per tak"_s);
    groepeer(pagina, {RadGeneratie, RadTak});
    p.voeg(RadGeneratie);
    p.voeg(RadTak);
    p.kop(u"Datum"_s);
    ChkDateDayName = vinkvak(pagina, "ChkDateDayName", u"Naam van de dag"_s);
    ChkDateMonthName = vinkvak(pagina, "ChkDateMonthName", u"Naam van de maand"_s);
    p.voeg(ChkDateDayName);
    p.voeg(ChkDateMonthName);
    p.kop(u"Formaat afbeelding"_s);
    EdtFotoBreedte = invoerveld(pagina, "EdtFotoBreedte", 0, 44);
    EdtFotoHoogte = invoerveld(pagina, "EdtFotoHoogte", 0, 44);
    // Label, field and unit each have a column of their own, so the two fields and the two "em"
    // labels stand exactly below each other although "Breedte" and "Hoogte" differ in length.
    p.raster({{0, 0, {label(pagina, u"Breedte"_s)}},
               {0, 1, {EdtFotoBreedte}},
               {0, 2, {label(pagina, u"em"_s)}},
               {1, 0, {label(pagina, u"Hoogte"_s)}},
               {1, 1, {EdtFotoHoogte}},
               {1, 2, {label(pagina, u"em"_s)}}}, sectie());
    p.kop(u"Kwartierstaat"_s);
    // Has the same caption as ChkKwartierherhaling on the page "Grafisch", but it is a separate
    // control with its own value; the two must not be mixed up when the controls are read or
    // filled.
    ChkTekstKwartierherhaling = vinkvak(pagina, "ChkTekstKwartierherhaling", u"Herhaling tonen"_s);
    p.voeg(ChkTekstKwartierherhaling);
}

void TDlgInstellingen::bouwVensters()
{
    ClsFormulierbouwer p(TabSchermAlgemeen);
    QWidget* pagina = p.pagina();
    // Builds a block of colour rows, a label with its button, as a grid of its own; called once
    // under each heading. Because the two blocks are separate grids, nothing lines up their
    // columns except the minimum width of 130 that the labels get, so a caption that needs more
    // would push the buttons of its own block to the right.
    const auto kleurregels = [&](std::initializer_list<std::tuple<QLabel**, const char*, QString, QToolButton**,
                                                                  const char*, int>> regels) {
        QList<Cel> cellen;
        int rij = 0;
        for (const auto& [lbl, lblnaam, tekst, knopveld, knopnaam, werkkleur] : regels) {
            *lbl = label(pagina, tekst, lblnaam);
            (*lbl)->setMinimumWidth(130);
            *knopveld = knop(pagina, knopnaam, u"kleur"_s);
            (*knopveld)->setMinimumWidth(52);
            // The index is the colour given in the entry, not the row. In the second block "Invoer
            // primair" stands above "Invoer secundair", while the enum has them the other way
            // round, so the rows can be moved freely as long as each keeps its own Werkkleur.
            m_kleurknoppen[static_cast<size_t>(werkkleur)] = *knopveld;
            cellen << Cel{rij, 0, {*lbl}} << Cel{rij, 1, {*knopveld}};
            ++rij;
        }
        p.raster(cellen, sectie());
    };
    p.kop(u"Personen"_s);
    kleurregels({{&LblColActief, "LblColActief", u"Standaard"_s, &ButActief, "ButActief", KleurStandaard},
                 {&LblColVoorouders, "LblColVoorouders", u"Voorouders referentie"_s, &ButVoorouders, "ButVoorouders",
                  KleurVoorouders},
                 {&LblColReferentie, "LblColReferentie", u"Referentie"_s, &ButReferentie, "ButReferentie",
                  KleurReferentie},
                 {&LblColNageslacht, "LblColNageslacht", u"Nageslacht referentie"_s, &ButNageslacht, "ButNageslacht",
                  KleurNageslacht}});
    p.kop(u"Overig"_s);
    kleurregels({{&LblSelBack, "LblSelBack", u"Selectie"_s, &ButSelBack, "ButSelBack", KleurSelectie},
                 {&LblSelFront, "LblSelFront", u"Kaders"_s, &ButSelFront, "ButSelFront", KleurKaders},
                 {&LblColEdit, "LblColEdit", u"Invoer primair"_s, &ButColEdit, "ButColEdit", KleurInvoerPrimair},
                 {&LblColInput, "LblColInput", u"Invoer secundair"_s, &ButColInput, "ButColInput",
                  KleurInvoerSecundair}});
    chkLijst = vinkvak(pagina, "chkLijst", u"inclusief lijsten"_s);
    // Reversing the direction puts the box to the right of its text, on the side where the colour
    // buttons above it stand.
    chkLijst->setLayoutDirection(Qt::RightToLeft);
    p.voeg(chkLijst);
    p.afstand(6);
    ButStandaard = drukknop(pagina, "ButStandaard", u"Standaardkleuren"_s);
    p.voeg(ButStandaard);

    p.nieuweKolom();
    p.kop(u"Symbolen"_s);
    // The titles start at column 1, because column 0 holds the names of the rows. They are centred
    // like the boxes below them, so that each title stands above its column.
    QList<Cel> symbolen{{0, 1, {label(pagina, u"Tab"_s)}, 1, Qt::AlignHCenter},
                        {0, 2, {label(pagina, u"Lijst"_s)}, 1, Qt::AlignHCenter},
                        {0, 3, {label(pagina, u"Persoon"_s)}, 1, Qt::AlignHCenter}};
    // An entry is a row: its caption and then three pairs of a member and its object name, in the
    // order of the titles Tab, Lijst and Persoon. Two members swapped within a row would compile,
    // and the boxes would then set the wrong symbol.
    const std::initializer_list<std::tuple<QString, QCheckBox**, const char*, QCheckBox**, const char*, QCheckBox**,
                                           const char*>>
        rijen{{u"Notitie"_s, &ChkAanduidingNotitieTab, "ChkAanduidingNotitieTab", &ChkAanduidingNotitieLijst,
               "ChkAanduidingNotitieLijst", &ChkAanduidingNotitiePersoon, "ChkAanduidingNotitiePersoon"},
              {u"Bestand"_s, &ChkAanduidingBestandTab, "ChkAanduidingBestandTab", &ChkAanduidingBestandLijst,
               "ChkAanduidingBestandLijst", &ChkAanduidingBestandPersoon, "ChkAanduidingBestandPersoon"},
              {u"Feiten"_s, &ChkAanduidingFeitenTab, "ChkAanduidingFeitenTab", &ChkAanduidingFeitenLijst,
               "ChkAanduidingFeitenLijst", &ChkAanduidingFeitenPersoon, "ChkAanduidingFeitenPersoon"},
              {u"Privacy"_s, &ChkAanduidingTodoTab, "ChkAanduidingTodoTab", &ChkAanduidingTodoLijst,
               "ChkAanduidingTodoLijst", &ChkAanduidingTodoPersoon, "ChkAanduidingTodoPersoon"}};
    int rij = 1;
    for (const auto& [tekst, tab, tabnaam, lijst, lijstnaam, persoon, persoonnaam] : rijen) {
        if (tekst == u"Privacy"_s)
            symbolen << Cel{rij, 0, {label(pagina, tekst), label(pagina, u"en Uitzoeken"_s)}, 1, {}, 0, true};
        else
            symbolen << Cel{rij, 0, {label(pagina, tekst)}};
        *tab = vinkvak(pagina, tabnaam, QString());
        *lijst = vinkvak(pagina, lijstnaam, QString());
        *persoon = vinkvak(pagina, persoonnaam, QString());
        // The boxes have no caption, so their meaning comes entirely from row and column. For
        // "Feiten", the third entry, the cells are (3,1), (3,2) and (3,3).
        symbolen << Cel{rij, 1, {*tab}, 1, Qt::AlignHCenter} << Cel{rij, 2, {*lijst}, 1, Qt::AlignHCenter}
                 << Cel{rij, 3, {*persoon}, 1, Qt::AlignHCenter};
        ++rij;
    }
    p.raster(symbolen, sectie());
}

void TDlgInstellingen::bouwHoofdvenster()
{
    ClsFormulierbouwer p(TabSchermHoofdscherm);
    QWidget* pagina = p.pagina();
    // The order of the entries is the order on the page. A new box needs an entry here besides its
    // member in the class; the loop below makes and places it.
    const std::initializer_list<std::tuple<QCheckBox**, const char*, QString>> vakken{
        {&ChkDtbVast, "ChkDtbVast", u"Doop- en begrafenisveld altijd zichtbaar"_s},
        {&ChkZekerheid, "ChkZekerheid", u"Zekerheid zichtbaar"_s},
        {&ChkGeslacht, "ChkGeslacht", u"Geslachtsaanduiding zichtbaar"_s},
        {&ChkVisLeeftijd, "ChkVisLeeftijd", u"Leeftijdsoverzicht zichtbaar"_s},
        {&ChkAutoTab, "ChkAutoTab", u"Automatisch tabbladen selecteren"_s},
        {&ChkVerwantGraad, "ChkVerwantGraad", u"Toon verwantschapsgraad indien omschrijving ontbreekt"_s},
        {&ChkVisMateriaal, "ChkVisMateriaal", u"Materiaal zichtbaar"_s},
        {&ChkVisNotitie, "ChkVisNotitie", u"Notitie zichtbaar"_s},
        {&ChkVisPersonenlijst, "ChkVisPersonenlijst", u"Personenlijst zichtbaar"_s},
        {&ChkVisThumbnail, "ChkVisThumbnail", u"Kleine afbeeldingen zichtbaar"_s},
        {&ChkTabKopteksten, "ChkTabKopteksten", u"Kopteksten van de tabbladen op één regel"_s}};
    for (const auto& [vak, naam, tekst] : vakken) {
        *vak = vinkvak(pagina, naam, tekst);
        // Indentation 0, because this page has no heading for the boxes to stand under.
        p.voeg(*vak, 0);
    }
}

void TDlgInstellingen::bouwKalender()
{
    ClsFormulierbouwer p(TabSchermKalender);
    QWidget* pagina = p.pagina();
    // Both dates are plain text fields that accept any input while typing. Whether the text can be
    // read as a date is settled when the dialog is confirmed, not here.
    GeboorteNa = invoerveld(pagina, "GeboorteNa", 0, 120);
    OverlijdenNa = invoerveld(pagina, "OverlijdenNa", 0, 120);
    p.raster({{0, 0, {label(pagina, u"Alleen geboren na:"_s)}},
               {0, 1, {GeboorteNa}},
               {1, 0, {label(pagina, u"Alleen overleden na:"_s)}},
               {1, 1, {OverlijdenNa}}},
              sectie(0));
}

void TDlgInstellingen::bouwPrivacy()
{
    ClsFormulierbouwer p(tabPrivacy);
    QWidget* pagina = p.pagina();
    chkPrivacy = vinkvak(pagina, "chkPrivacy", u"Actief"_s);
    p.rij({p.vetLabel(u"Privacyfilter"_s), chkPrivacy}, 0);
    chkPrivacyAll = vinkvak(pagina, "chkPrivacyAll", u"Aan alle voorwaarden"_s);
    // This box is never placed in the layout. A child that is not in a layout sits at the top left
    // corner of its parent, so without this call it would appear there, over the other controls.
    chkPrivacyAll->hide();

    p.kop(u"Publiceer een persoon:"_s);
    edtPrivacyOverlijden = invoerveld(pagina, "edtPrivacyOverlijden", 63, 44);
    edtPrivacyRelatie = invoerveld(pagina, "edtPrivacyRelatie", 63, 44);
    edtPrivacyGeboorte = invoerveld(pagina, "edtPrivacyGeboorte", 63, 44);
    // Cell (0,0) stays empty: "of" stands only before the second and third condition, so that the
    // grid reads as one sentence, "... jaar na overlijden of ... jaar na relatie of ... jaar na
    // geboorte".
    p.raster({{0, 1, {edtPrivacyOverlijden}},
               {0, 2, {label(pagina, u"jaar na overlijden"_s)}},
               {1, 0, {label(pagina, u"of"_s)}},
               {1, 1, {edtPrivacyRelatie}},
               {1, 2, {label(pagina, u"jaar na relatie"_s)}},
               {2, 0, {label(pagina, u"of"_s)}},
               {2, 1, {edtPrivacyGeboorte}},
               {2, 2, {label(pagina, u"jaar na geboorte"_s)}}}, sectie());

    p.kop(u"Indien niet publiceren:"_s);
    chkPrivacyNiets = keuzerondje(pagina, "chkPrivacyNiets", u"Persoon uitsluiten"_s);
    chkPrivacyAanduiding = keuzerondje(pagina, "chkPrivacyAanduiding", u"Toon aanduiding"_s);
    edtAanduiding = invoerveld(pagina, "edtAanduiding", 0, 180);
    chkPrivacyNaam = keuzerondje(pagina, "chkPrivacyNaam", u"Toon naam"_s);
    chkPrivacyNaamEnGeboortedatum = keuzerondje(pagina, "chkPrivacyNaamEnGeboortedatum", u"Toon naam en  geboortedatum"_s);
    // Despite the chk in their names these four are radio buttons: exactly one way of showing a
    // person who is not published applies at a time. The text field edtAanduiding stands in the
    // row of its button but is not part of the group.
    groepeer(pagina, {chkPrivacyNiets, chkPrivacyAanduiding, chkPrivacyNaam, chkPrivacyNaamEnGeboortedatum});
    p.voeg(chkPrivacyNiets);
    p.rij({chkPrivacyAanduiding, edtAanduiding});
    p.voeg(chkPrivacyNaam);
    p.voeg(chkPrivacyNaamEnGeboortedatum);
    p.afstand(10);
    ButPFStandaard = drukknop(pagina, "ButPFStandaard", u"Standaardinstelling"_s);
    p.voeg(ButPFStandaard, 0);
}

void TDlgInstellingen::bouwGedcom()
{
    ClsFormulierbouwer p(TabUitvoer);
    QWidget* pagina = p.pagina();
    CmbGedcomVersie = maak<QComboBox>(pagina, "CmbGedcomVersie");
    // The index stands for the version: 0 is 5.5, 1 is 5.5.1 and 2 is 7.0. Filling an empty combo
    // box selects its first entry, so the box starts at 5.5.
    CmbGedcomVersie->addItems({u"Versie 5.5"_s, u"Versie 5.5.1"_s, u"Versie 7.0"_s});
    CmbKarakterset = maak<QComboBox>(pagina, "CmbKarakterset");
    // Version index 0 matches the entry that the version box shows at this moment, so the two
    // boxes agree from the start. The call needs CmbKarakterset to exist and must therefore stay
    // below the line that makes it.
    vulKaraktersets(0, 3);
    p.raster({{0, 0, {p.vetLabel(u"GEDCOM-Versie"_s)}},
               {0, 1, {p.vetLabel(u"Karakterset"_s)}},
               {1, 0, {CmbGedcomVersie}},
               {1, 1, {CmbKarakterset}}},
              sectie(0, 24));

    p.kop(u"Exporteer"_s);
    ChkGedcomUitbreidingen = vinkvak(pagina, "ChkGedcomUitbreidingen",
                                     u"Kestrum-uitbreidingen die buiten de GEDCOM-standaard vallen"_s);
    p.voeg(ChkGedcomUitbreidingen);
    QList<Cel> vakken{{0, 0, {label(pagina, u"Algemeen"_s)}}, {0, 1, {label(pagina, u"Feiten"_s)}}};
    // The last value tells whether a box is an option of the one above it: "Zonder markering"
    // belongs to the secured text, and the three photo options belong to "Materiaal". An entry
    // inserted between such a box and its options would seem to own them.
    const std::initializer_list<std::tuple<QCheckBox**, const char*, QString, bool>> algemeen{
        {&ChkGedcomBeveiligdeTekst, "ChkGedcomBeveiligdeTekst", u"[*Beveiligde*] tekst"_s, false},
        {&ChkGedcomBeveiligdeTekstZonderMarkering, "ChkGedcomBeveiligdeTekstZonderMarkering", u"Zonder markering"_s,
         true},
        {&ChkGedcomBron, "ChkGedcomBron", u"Bronvermeldingen"_s, false},
        {&ChkGedcomCode, "ChkGedcomCode", u"Code"_s, false},
        {&ChkGedcomGetuigen, "ChkGedcomGetuigen", u"Getuigen"_s, false},
        {&ChkGedcomKinderen, "ChkGedcomKinderen", u"Kinderen"_s, false},
        {&ChkGedcomMateriaal, "ChkGedcomMateriaal", u"Materiaal"_s, false},
        {&PREFGEDCPHOTPRIV, "_PREFGEDCPHOTPRIV", u"Alleen publiceerbaar materiaal"_s, true},
        {&PREFGEDCONEPHOT, "_PREFGEDCONEPHOT", u"Maximaal één foto"_s, true},
        {&PREFGEDCPHOTCOPY, "_PREFGEDCPHOTCOPY", u"Kopiëren naar aparte map"_s, true},
        {&ChkGedcomNotitieGeboorte, "ChkGedcomNotitieGeboorte", u"Notitie bij geboorte"_s, false},
        {&ChkGedcomNotitieOverlijden, "ChkGedcomNotitieOverlijden", u"Notitie bij overlijden"_s, false},
        {&ChkGedcomNotitiePersoon, "ChkGedcomNotitiePersoon", u"Notitie bij persoon"_s, false},
        {&ChkGedcomNotitieDiversen, "ChkGedcomNotitieDiversen", u"Notitie bij publiceren"_s, false},
        {&ChkGedcomNotitieRelatie, "ChkGedcomNotitieRelatie", u"Notitie bij relatie"_s, false},
        {&ChkGedcomTussenvoegselApart, "ChkGedcomTussenvoegselApart", u"Tussenvoegsel in tag SPFX"_s, false}};
    const std::initializer_list<std::tuple<QCheckBox**, const char*, QString, bool>> feiten{
        {&ChkGedcomFeitAdres, "ChkGedcomFeitAdres", u"Adres"_s, false},
        {&ChkGedcomFeitBeroep, "ChkGedcomFeitBeroep", u"Beroep"_s, false},
        {&ChkGedcomFeitFunctie, "ChkGedcomFeitFunctie", u"Functie"_s, false},
        {&ChkGedcomFeitHeerlijkheid, "ChkGedcomFeitHeerlijkheid", u"Heerlijkheid"_s, false},
        {&ChkGedcomFeitOnderscheiding, "ChkGedcomFeitOnderscheiding", u"Onderscheiding"_s, false},
        {&ChkGedcomFeitOpleiding, "ChkGedcomFeitOpleiding", u"Opleiding"_s, false},
        {&ChkGedcomFeitPredikaat, "ChkGedcomFeitPredikaat", u"Predikaat"_s, false},
        {&ChkGedcomFeitReligie, "ChkGedcomFeitReligie", u"Religie"_s, false},
        {&ChkGedcomFeitTitel, "ChkGedcomFeitTitel", u"Titel"_s, false},
        {&ChkGedcomFeitVermelding, "ChkGedcomFeitVermelding", u"Vermelding"_s, false},
        {&ChkGedcomFeitOverig, "ChkGedcomFeitOverig", u"Overige"_s, false}};
    int kolom = 0;
    for (const auto* lijst : {&algemeen, &feiten}) {
        int rij = 1;
        for (const auto& [vak, naam, tekst, ingesprongen] : *lijst) {
            *vak = vinkvak(pagina, naam, tekst);
            // Turns the flag into the indentation of the cell. "Zonder markering", the second
            // entry, comes in row 2, column 0, with Inspringing; the box above it in row 1 with 0.
            vakken << Cel{rij, kolom, {*vak}, 1, {}, ingesprongen ? Inspringing : 0};
            ++rij;
        }
        ++kolom;
    }
    // Row distance 1 instead of the usual 3: the longer list has 16 boxes below its title, so
    // there are 16 gaps and the grid is 16 times 2, or 32, lower than with the default. The wider
    // column distance of 24 is the same as in the grid of the two combo boxes at the top.
    p.raster(vakken, sectie(Inspringing, 24, 1));
}

void TDlgInstellingen::bouwVeiligheidskopie()
{
    ClsFormulierbouwer p(TabVeiligheidskopie);
    QWidget* pagina = p.pagina();
    p.voeg(label(pagina, u"Standaardmap voor veiligheidskopie"_s), 0);
    EdtMapVeiligheidskopie = invoerveld(pagina, "EdtMapVeiligheidskopie");
    ButMapVeiligheidskopie = knop(pagina, "ButMapVeiligheidskopie", u"..."_s);
    p.breedRij({EdtMapVeiligheidskopie, ButMapVeiligheidskopie}, 0);
    p.kop(u"Handmatige veiligheidskopie"_s);
    ChkBestandscontrole = vinkvak(pagina, "ChkBestandscontrole", u"Bestandscontrole en -reparatie uitvoeren"_s);
    ChkInclusiefMateriaal = vinkvak(pagina, "ChkInclusiefMateriaal", u"Inclusief materiaal"_s);
    p.voeg(ChkBestandscontrole);
    p.voeg(ChkInclusiefMateriaal);
    // The explanation starts in the form for a backup without media, which matches
    // ChkInclusiefMateriaal as long as it is not ticked. When the box changes, the text has to be
    // asked for again with the new state, or the label describes the wrong contents.
    LblInhoudVeiligheidskopie = label(pagina, NsVeiligheidskopie::Inhoudsuitleg(false), "LblInhoudVeiligheidskopie");
    // Without word wrap a QLabel keeps its text on one line, and this long sentence would force
    // the page, and with it the dialog, to its full width.
    LblInhoudVeiligheidskopie->setWordWrap(true);
    p.voeg(LblInhoudVeiligheidskopie);
    p.kop(u"Automatische veiligheidskopie"_s);
    ChkCopyAfsluiten = vinkvak(pagina, "ChkCopyAfsluiten", u"Bij afsluiten"_s);
    p.voeg(ChkCopyAfsluiten);
    EdtCopyMax = invoerveld(pagina, "EdtCopyMax", 0, 44);
    p.rij({label(pagina, u"Maximum aantal"_s), EdtCopyMax});
    // Unlike the explanation of the manual backup, which comes from NsVeiligheidskopie, this
    // sentence is written out here. If the contents of the backup made on closing ever change, it
    // has to be changed along with them.
    LblInhoudSluitkopie = label(pagina, u"Een veiligheidskopie bij afsluiten bevat alleen het stamboombestand en het logboek, nooit de mediabestanden."_s,
                                "LblInhoudSluitkopie");
    LblInhoudSluitkopie->setWordWrap(true);
    p.voeg(LblInhoudSluitkopie);
}

void TDlgInstellingen::bouwGebruiker()
{
    ClsFormulierbouwer p(TabGebruiker);
    QWidget* pagina = p.pagina();
    QList<Cel> cellen;
    const std::initializer_list<std::tuple<QLineEdit**, const char*, QString>> velden{
        {&edtNaam, "edtNaam", u"Naam"_s},           {&edtStraat, "edtStraat", u"Straat"_s},
        {&edtPostcode, "edtPostcode", u"Postcode"_s}, {&edtPlaats, "edtPlaats", u"Plaats"_s},
        {&edtProvincie, "edtProvincie", u"Provincie"_s}, {&edtLand, "edtLand", u"Land"_s},
        {&edtTelefoon, "edtTelefoon", u"Telefoon"_s}, {&edtFax, "edtFax", u"Fax"_s},
        {&edtEmail, "edtEmail", u"E-mail"_s},        {&edtWeb, "edtWeb", u"Web"_s}};
    int rij = 0;
    for (const auto& [veld, naam, tekst] : velden) {
        *veld = invoerveld(pagina, naam, 63, 300);
        QLabel* l = label(pagina, tekst);
        // Right aligned, so that each caption ends next to its field even though "Web" is much
        // shorter than "Postcode".
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cellen << Cel{rij, 0, {l}} << Cel{rij, 1, {*veld}};
        ++rij;
    }
    p.raster(cellen, sectie(0));
    // Only after the loop do these members point to fields; set earlier, the list would hold
    // pointers without a value. It takes the five parts of the address, from street to country,
    // and leaves out the name, the telephone and fax numbers, the e-mail address and the web page.
    m_adresvelden = {edtStraat, edtPostcode, edtPlaats, edtProvincie, edtLand};
}

void TDlgInstellingen::bouwOnline()
{
    ClsFormulierbouwer p(TabOnline);
    QWidget* pagina = p.pagina();
    // Looks like the box at the top of the page "Privacy", with the same label and caption, but it
    // is a different control: this one is chkPrivacyOnline, that one chkPrivacy.
    chkPrivacyOnline = vinkvak(pagina, "chkPrivacyOnline", u"Actief"_s);
    p.rij({p.vetLabel(u"Privacyfilter"_s), chkPrivacyOnline}, 0);
    p.kop(u"Online diensten"_s);
    ChkTabOnlineInformatie = vinkvak(pagina, "ChkTabOnlineInformatie", u"Gebruik online diensten"_s);
    ChkVelta = vinkvak(pagina, "ChkVelta", u"MyHeritage"_s);
    ChkTweedeDienst = vinkvak(pagina, "ChkTweedeDienst", QString());
    p.voeg(ChkTabOnlineInformatie);
    // The deeper indentation shows that the service falls under "Gebruik online diensten" directly
    // above it.
    p.voeg(ChkVelta, IngesprongenInspringing);
    p.voeg(ChkTweedeDienst, IngesprongenInspringing);
    // The box is in the layout, unlike chkPrivacyAll on the page "Privacy". A Qt layout skips a
    // hidden widget, so no empty line is left, and a child hidden explicitly stays hidden when the
    // page is shown.
    ChkTweedeDienst->hide();
}

void TDlgInstellingen::bouwMyHeritage()
{
    ClsFormulierbouwer p(TabVelta);
    QWidget* pagina = p.pagina();
    p.kop(u"MyHeritage Matches"_s);
    CmbMatchtype = maak<QComboBox>(pagina, "CmbMatchtype");
    // Needs CmbMatchtype, made just above, so this order has to stay.
    zetMatchtypes();
    ChkMatchConfirmed = vinkvak(pagina, "ChkMatchConfirmed", u"Bevestigd"_s);
    ChkMatchPending = vinkvak(pagina, "ChkMatchPending", u"Onbevestigd"_s);
    ChkMatchRejected = vinkvak(pagina, "ChkMatchRejected", u"Afgewezen"_s);
    TBMinimalmatchconfidence = maak<QSlider>(pagina, "TBMinimalmatchconfidence");
    TBMinimalmatchconfidence->setOrientation(Qt::Horizontal);
    TBMinimalmatchconfidence->setRange(0, 100);
    // A tick at each 5 gives 21 marks from 0 to 100, and the page step moves from mark to mark.
    // The marks do not limit the value: the arrow keys still move by 1, so 7 can be chosen too.
    TBMinimalmatchconfidence->setTickInterval(5);
    TBMinimalmatchconfidence->setTickPosition(QSlider::TicksBelow);
    TBMinimalmatchconfidence->setPageStep(5);
    TBMinimalmatchconfidence->setFixedWidth(200);
    // The label below starts with the fixed text "10%", because no handler is connected yet in
    // this function that would derive it from the slider. The two numbers must be changed
    // together.
    TBMinimalmatchconfidence->setValue(10);
    LblMinimaleBetrouwbaarheid = label(pagina, u"10%"_s, "LblMinimaleBetrouwbaarheid");
    // "Status" is aligned to the top because its cell on the right holds three check boxes; it
    // then stands level with the first instead of halfway down. The slider shares its cell with
    // the percentage, so the number stays next to it.
    p.raster({{0, 0, {label(pagina, u"Type"_s)}},
               {0, 1, {CmbMatchtype}, 1, Qt::AlignLeft},
               {1, 0, {label(pagina, u"Status"_s)}, 1, Qt::AlignTop},
               {1, 1, {ChkMatchConfirmed, ChkMatchPending, ChkMatchRejected}, 1, {}, 0, true, 2},
               {2, 0, {label(pagina, u"Minimale betrouwbaarheid"_s)}},
               {2, 1, {{TBMinimalmatchconfidence, 1}, {LblMinimaleBetrouwbaarheid}}, 1, {}, 0, false, 0}}, sectie());

    p.afstand(8);
    LblLearnAboutMH = label(pagina, u"Informatie over MyHeritage Matches en privacy"_s, "LblLearnAboutMH");
    // font() and palette() give read access only, so both are copied, changed and set again; the
    // label keeps its other font and colour properties.
    QFont link = LblLearnAboutMH->font();
    link.setUnderline(true);
    LblLearnAboutMH->setFont(link);
    QPalette blauw = LblLearnAboutMH->palette();
    // WindowText is the role in which a QLabel draws its text. Underline, colour and cursor only
    // make it look like a link: a QLabel with plain text sends no signal when clicked, so the
    // click has to be caught separately.
    blauw.setColor(QPalette::WindowText, QColor(0, 0, 255));
    LblLearnAboutMH->setPalette(blauw);
    LblLearnAboutMH->setCursor(Qt::PointingHandCursor);
    p.voeg(LblLearnAboutMH);
    p.afstand(8);
    ButVeltaDefault = drukknop(pagina, "ButVeltaDefault", u"Standaardinstelling"_s);
    p.voeg(ButVeltaDefault);

    // From here on the controls are made and placed like the others and then hidden by the loop at
    // the end. Being hidden they take up no room in the layout. A control added to this block must
    // be added to that loop as well, or it will appear on the page.
    BvlMatchNotVisibleFinal = maak<QFrame>(pagina, "BvlMatchNotVisibleFinal");
    BvlMatchNotVisibleFinal->setFrameShape(QFrame::HLine);
    LblMatchNietZichtbaar = label(pagina, u"Niet zichtbaar in de uiteindelijke versie"_s, "LblMatchNietZichtbaar");
    ChkOffline = vinkvak(pagina, "ChkOffline", u"Offline"_s);
    MHErrorcode = invoerveld(pagina, "MHErrorcode", 0, 44);
    LblMHHTTPStatus = label(pagina, u"HTTP-status"_s, "LblMHHTTPStatus");
    ChkCallMMAPIFromKestrum = vinkvak(pagina, "ChkCallMMAPIFromKestrum", u"MyHeritage rechtstreeks aanroepen"_s);
    p.voeg(BvlMatchNotVisibleFinal);
    p.voeg(LblMatchNietZichtbaar);
    p.voeg(ChkOffline);
    p.rij({LblMHHTTPStatus, MHErrorcode});
    p.voeg(ChkCallMMAPIFromKestrum);
    // Controls of the test builds of old; they are never shown.
    for (QWidget* verborgen : std::initializer_list<QWidget*>{BvlMatchNotVisibleFinal, LblMatchNietZichtbaar, ChkOffline,
                                                             MHErrorcode, LblMHHTTPStatus, ChkCallMMAPIFromKestrum})
        verborgen->hide();
}

void TDlgInstellingen::bouwBronnen()
{
    ClsFormulierbouwer p(TabSchermBronnen);
    // The page has this one control. Its tab exists like the others, but bouwBoom makes no node
    // for it.
    ChkVisBronnenlijst = vinkvak(p.pagina(), "ChkVisBronnenlijst", u"Bronnenlijst zichtbaar"_s);
    p.voeg(ChkVisBronnenlijst, 0);
}

void TDlgInstellingen::bouwTest()
{
    // The page is filled unconditionally, so its controls exist in any build and can be read and
    // filled without a check for null.
    ClsFormulierbouwer p(TabTest);
    QWidget* pagina = p.pagina();
    ChkSimuleerProductieversie = vinkvak(pagina, "ChkSimuleerProductieversie", u"Simuleer productieversie"_s);
    ChkSimuleerXP = vinkvak(pagina, "ChkSimuleerXP", u"Simuleer XP"_s);
    ChkMyHeritageMonitor = vinkvak(pagina, "ChkMyHeritageMonitor", u"MyHeritage-monitor"_s);
    ChkToonRelatieId = vinkvak(pagina, "ChkToonRelatieId", u"Toon relatie-id"_s);
    ChkBestandOCR = vinkvak(pagina, "ChkBestandOCR",
                            u"Bestand opschonen en Bestandscontrole en -reparatie bij corrupt bestand"_s);
    for (QCheckBox* vak : {ChkSimuleerProductieversie, ChkSimuleerXP, ChkMyHeritageMonitor, ChkToonRelatieId,
                           ChkBestandOCR})
        p.voeg(vak, 0);
}

// Makes 15 nodes for the 16 pages: PaginaBronnen has none, so code that looks for the node of a
// page must be ready to find nothing. The order of the calls is the order in the tree.
void TDlgInstellingen::bouwBoom()
{
    const auto knoop = [this](QTreeWidgetItem* ouder, const QString& tekst, int pagina) {
        // Without a parent the node goes to the top level of the tree, otherwise under the node
        // given. Either way the item belongs to the tree, which deletes it, so the pointer needs
        // no cleaning up.
        auto* k = ouder ? new QTreeWidgetItem(ouder) : new QTreeWidgetItem(TreeViewMenu);
        k->setText(0, tekst);
        // The node carries its page number itself, so its place in the tree does not have to
        // follow the enum. Moving a node is free of consequences for the page it opens; changing
        // this number is not.
        k->setData(0, Qt::UserRole, pagina);
        return k;
    };
    knoop(nullptr, u"Algemeen"_s, PaginaAlgemeen);
    // A node with children is a page too and opens its own one; only these parents are kept in a
    // variable, since the rest are not needed again.
    QTreeWidgetItem* rapporten = knoop(nullptr, u"Rapporten"_s, PaginaRapporten);
    knoop(rapporten, u"Bestanden"_s, PaginaBestanden);
    knoop(rapporten, u"Grafisch"_s, PaginaGrafisch);
    knoop(rapporten, u"Tekst"_s, PaginaTekst);
    QTreeWidgetItem* vensters = knoop(nullptr, u"Vensters"_s, PaginaVensters);
    knoop(vensters, u"Hoofdvenster"_s, PaginaHoofdvenster);
    knoop(vensters, u"Kalender"_s, PaginaKalender);
    knoop(nullptr, u"Privacy"_s, PaginaPrivacy);
    knoop(nullptr, u"GEDCOM-Export"_s, PaginaGedcom);
    knoop(nullptr, u"Veiligheidskopie"_s, PaginaVeiligheidskopie);
    QTreeWidgetItem* online = knoop(nullptr, u"Online diensten"_s, PaginaOnline);
    knoop(online, u"MyHeritage"_s, PaginaMyHeritage);
    // Shows why the number is stored: "Gebruiker" is page 11 but stands below "MyHeritage", page
    // 13.
    knoop(nullptr, u"Gebruiker"_s, PaginaGebruiker);
    knoop(nullptr, u"Test"_s, PaginaTest);
}
