/*
 * Lets the user describe a website report in six pages and hands the choices over to be written as
 * a template. The constructor builds the controls, connects them and fills in the defaults; after
 * that the two navigation buttons drive everything. Stapnummer counts the steps, WizardStap turns
 * a step into a page, and toonPagina shows that page and records it in HuidigePagina, which the
 * other methods test. ZetVolgendeKnop must run after a page change or an edit that can alter
 * whether the user may go on. The answers stay in the controls and in a few colour and font
 * members until Keuzes collects them for GenereerWebpublicatie.
 */
#include "ui/reports/TDlgWizardRapport.h"

#include "platform/ClsBestandsdiensten.h"
#include "ui/base/AangepasteKleuren.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsKestrumHelp.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Unpacks a colour number with red in the lowest byte, then green, then blue, which is the reverse
// of the usual RRGGBB notation. The default KleurLink 0xFF0000 thus gives red 0, green 0, blue
// 255: blue, not red.
QColor alsQColor(uint32_t kleur)
{
    return QColor(kleur & 0xFF, (kleur >> 8) & 0xFF, (kleur >> 16) & 0xFF);
}

// The inverse of alsQColor: red goes to bits 0-7, green to 8-15 and blue to 16-23. Alpha is
// dropped, so a colour survives the round trip only when it is opaque. Red 255, green 255, blue
// 204 becomes 0xCCFFFF.
uint32_t uitQColor(const QColor& kleur)
{
    return static_cast<uint32_t>(kleur.red()) | (static_cast<uint32_t>(kleur.green()) << 8)
        | (static_cast<uint32_t>(kleur.blue()) << 16);
}

// One row for each page, in the order of the Pagina values, with a first and a second paragraph. A
// nullptr means that there is no second paragraph, and vulStaphulp tests for it before converting.
// The literals are also the keys passed to Vertaal, so changing a text here changes what is looked
// up.
const char16_t* const Hulpteksten[6][2] = {
    {u"Met deze wizard kunt u beschrijvingen maken voor rapporten naar eigen specificatie. De op deze manier "
     u"toegevoegde beschrijvingen kunnen later bij de 'Overige rapporten' worden geselecteerd.",
     nullptr},
    {u"Geef de map waar de website (lokaal) moet worden gegenereerd. U kunt de website dan ook lokaal testen en "
     u"daarna met een FTP-programma naar de website kopiëren. Het verdient aanbeveling om voor elk sjabloon een "
     u"nieuwe map te maken.",
     u"U dient een map op te geven die binnen de map 'Rapportuitvoer' ligt zoals die is opgegeven bij instellingen."},
    {u"Geef hier aan welk deel van uw totale bestand in het rapport moet komen. Standaard staat bij 'Deel van het "
     u"bestand' een parenteel ingesteld.",
     u""},
    {u"Om bij de goede persoon te komen wordt er een index met alle namen gegenereerd. Bij grotere stambomen wordt "
     u"die lijst erg lang. In dat geval kiest u voor een extra index op achternaam.",
     u"Bij heel grote stambomen kan ook de lijst met achternamen te lang worden. Hiervoor is het mogelijk om nog een "
     u"extra niveau te definiëren met alleen de eerste letters van de achternaam, om zo een voorselectie te maken. "
     u"Over het algemeen is één letter voldoende, maar u kunt ook meer beginletters kiezen."},
    {u"Hier kunt u lettertype en kleuren instellen. Met 'Muis-over' regelt u de kleur die gegeven wordt op het "
     u"moment dat u de muis over een link beweegt.",
     u"Verder geeft 'Link' de kleur van een aanklikbare link en 'Bezocht' de kleur van een link die al eens bezocht "
     u"is. Tot slot kunt u met 'Tekst' kleur en lettertype van de gebruikte letters regelen. Houdt er rekening mee "
     u"dat veel lettertypes niet in elke browser kunnen worden weergegeven."},
    {u"De rapportagebeschrijving is nu klaar om gegenereerd te worden. U hoeft nu alleen nog een naam te geven aan "
     u"dit rapport. De wizard zal deze naam toevoegen onder 'Overige rapporten'.",
     u"Let op! U heeft nu nog niet de rapportage zelf gegenereerd, u heeft slechts aangegeven hoe Kestrum dit voor u "
     u"moet doen. De eigenlijke rapportage krijgt u door onder 'Overige rapporten' voor de aangegeven naam te "
     u"kiezen. Dit kunt u net zo vaak doen als u wilt. De wizard moet u alleen starten wanneer u een nieuw type "
     u"rapport wilt maken."},
};

// The folder is asked for anew at each call instead of being kept in the wizard, so the check on a
// chosen folder and the generation use the value of that moment.
QString rapportmap()
{
    return Nskestrumfolder::ReportOutputFolder();
}

} // namespace

// The order matters: the controls must exist before they can be connected, and the defaults come
// last so that the signals they raise already reach the handlers.
TDlgWizardRapport::TDlgWizardRapport(QObject* eigenaar)
    : ClsVensterDialoog(eigenaar), Wizardmap(Nskestrumfolder::TemplateWizardFolder())
{
    bouwOntwerp();
    Construeer();
    zetHelponderwerp(11311000);
    // The toggled and textChanged signals also fire when the program changes the control, while
    // clicked fires on a click only. Code that sets a check box or a scope button itself must
    // therefore call the matching handler, as ZetBeginwaarden does with ZetBereikopties.
    connect(SoortWeb, &QRadioButton::toggled, this, [this] { ZetVolgendeKnop(); });
    connect(PlaatsMap, &QLineEdit::textChanged, this, [this] { ZetVolgendeKnop(); });
    connect(PlaatsGenereer, &QCheckBox::clicked, this, [this] { ZetVolgendeKnop(); });
    connect(PlaatsMapKnop, &QToolButton::clicked, this, &TDlgWizardRapport::PlaatsMapKnopClick);
    // The numbers 1, 2 and 3 for whole file, part and current person are the same that Keuzes puts
    // in bereik; keep the two in step.
    connect(BereikVolledig, &QRadioButton::clicked, this, [this] { ZetBereikopties(1); });
    connect(BereikDeel, &QRadioButton::clicked, this, [this] { ZetBereikopties(2); });
    connect(BereikPersoon, &QRadioButton::clicked, this, [this] { ZetBereikopties(3); });
    connect(ExtraNaam, &QCheckBox::clicked, this, &TDlgWizardRapport::ExtraNaamClick);
    connect(ExtraHoofd, &QCheckBox::clicked, this, &TDlgWizardRapport::ExtraHoofdClick);
    // Pairs each colour button with the member it edits. The lambdas keep the pointer to the
    // member, which stays valid because the connections end together with this dialog. The text
    // colour is not in the table, since it is asked for along with the font.
    const std::pair<QPushButton*, uint32_t*> kleurknoppen[] = {
        {StijlLink, &KleurLink}, {StijlVisited, &KleurBezocht}, {StijlHover, &KleurMuisOver},
        {StijlAchtergrond, &KleurAchtergrond}, {StijlAchtergrond2, &KleurBlad},
    };
    // The sample is redrawn only after a confirmed choice, because a cancelled dialog leaves the
    // colour as it was.
    for (const auto& [knop, kleur] : kleurknoppen)
        connect(knop, &QPushButton::clicked, this, [this, kleur] {
            if (KiesKleur(*kleur))
                ToonStijlvoorbeeld();
        });
    connect(StijlTekst, &QPushButton::clicked, this, &TDlgWizardRapport::StijlTekstClick);
    connect(NaamMenuNaam, &QLineEdit::textChanged, this, [this] { ZetVolgendeKnop(); });
    connect(WizzardVolgend, &QPushButton::clicked, this, &TDlgWizardRapport::WizzardVolgendClick);
    connect(WizzardPrevious, &QPushButton::clicked, this, &TDlgWizardRapport::WizzardPreviousClick);
    connect(WizzardStop, &QPushButton::clicked, this, &QDialog::reject);
    ZetBeginwaarden();
}

TDlgWizardRapport::~TDlgWizardRapport() = default;

// The wizard lives on the stack and exec blocks until it closes, so no choice carries over to a
// next opening. The dialog result is not used: the template is written by the wizard itself before
// it closes.
void TDlgWizardRapport::Openen(QWidget* hoofdvenster)
{
    TDlgWizardRapport wizard(hoofdvenster);
    wizard.exec();
}

// Makes the controls first and lays them out afterwards, page by page. The index i has one meaning
// throughout: it is the position in links, paginas, Stapkaders and Staphulp, the value in Pagina
// and, by the order of addWidget, the index in the stack. A new page has to be put at the same
// place in each of these.
void TDlgWizardRapport::bouwOntwerp()
{
    using namespace NsFormulier;
    setObjectName(u"DlgWizardRapport"_s);
    setWindowTitle(Vertaal(u"Rapportage wizard"_s));
    // 474 x 325 is the least; the layout asks for more where the captions need it.
    setMinimumSize(474, 325);
    resize(640, 420);
    PageControl1 = maak<QStackedWidget>(this, "PageControl1");

    const char* paginanamen[] = {"TabSoort", "TabMap", "TabBereik", "TabIndex", "TabStijl", "TabNaam"};
    const char16_t* groepen[] = {u"Soort rapport", u"Map", u"Bereik en selectie", u"Extra componenten",
                                 u"Kleur en vorm", u"Naam"};
    QWidget* paginas[6];
    QGroupBox* links[6];
    // Every page gets two frames: the controls of the step in links[i] and its explanation in
    // Stapkaders[i]. The frame number is i + 1, because users count steps from 1.
    for (int i = 0; i < 6; ++i) {
        paginas[i] = maak<QWidget>(PageControl1, paginanamen[i]);
        links[i] = new QGroupBox(Vertaal(QString::fromUtf16(groepen[i])), paginas[i]);
        Stapkaders[i] = new QGroupBox(Vertaal(u"Stap"_s) + u' ' + QString::number(i + 1), paginas[i]);
        Stapkaders[i]->setObjectName(u"GroupStap"_s + QString::number(i + 1));
        Staphulp[i] = maak<QPlainTextEdit>(Stapkaders[i], "MemoStap");
        Staphulp[i]->setReadOnly(true);
        Staphulp[i]->setFrameShape(QFrame::NoFrame);
        // Without its own background the help text shows the colour of the frame behind it and
        // reads as a label instead of an input field.
        Staphulp[i]->viewport()->setAutoFillBackground(false);
        Staphulp[i]->setMinimumWidth(200);
    }

    SoortWeb = keuzerondje(links[0], "SoortWeb", Vertaal(u"Webpublicaties"_s));
    SoortWeb->setToolTip(Vertaal(u"Genereer html voor publicatie op internet"_s));

    PlaatsMap = invoerveld(links[1], "PlaatsMap");
    PlaatsMap->setToolTip(Vertaal(u"Geef een map ergens op uw systeem welke speciaal voor dit doel is gecreeerd"_s));
    PlaatsMapKnop = knop(links[1], "PlaatsMapKnop", u"..."_s);
    PlaatsGenereer = vinkvak(links[1], "PlaatsGenereer", Vertaal(u"Maak de map aan indien nodig"_s));
    PlaatsGenereer->setToolTip(Vertaal(u"Als de map niet bestaat kan hij automatisch gemaakt worden."_s));

    BereikVolledig = keuzerondje(links[2], "BereikVolledig", Vertaal(u"Volledig bestand"_s));
    BereikDeel = keuzerondje(links[2], "BereikDeel", Vertaal(u"Deel van het bestand"_s));
    BereikPersoon = keuzerondje(links[2], "BereikPersoon", Vertaal(u"Alleen huidige persoon"_s));
    // The scope and the lines are two independent choices, so each trio is grouped by itself. In
    // one group, choosing men would clear the choice for part of the file.
    groepeer(links[2], {BereikVolledig, BereikDeel, BereikPersoon});
    BereikVoor = vinkvak(links[2], "BereikVoor", Vertaal(u"Voorgeslacht"_s));
    BereikNa = vinkvak(links[2], "BereikNa", Vertaal(u"Nageslacht"_s));
    auto* lijnen = maak<QWidget>(links[2], "PanelLijnen");
    BereikMan = keuzerondje(lijnen, "BereikMan", Vertaal(u"Mannen"_s));
    BereikVrouw = keuzerondje(lijnen, "BereikVrouw", Vertaal(u"Vrouwen"_s));
    BereikBeide = keuzerondje(lijnen, "BereikBeide", Vertaal(u"Beide lijnen"_s));
    groepeer(lijnen, {BereikMan, BereikVrouw, BereikBeide});

    ExtraNaam = vinkvak(links[3], "ExtraNaam", Vertaal(u"Genereer index met achternamen"_s));
    ExtraHoofd = vinkvak(links[3], "ExtraHoofd", Vertaal(u"Genereer ook index op beginletter(s)"_s));
    ExtraLetters = maak<QSpinBox>(links[3], "ExtraLetters");
    // At least one letter, so the value is usable as a prefix length even when the user never
    // touches it.
    ExtraLetters->setRange(1, 9);

    demotekst = maak<QTextEdit>(links[4], "demotekst");
    Demoblad = maak<QTextEdit>(links[4], "Demoblad");
    for (QTextEdit* e : {demotekst, Demoblad}) {
        e->setReadOnly(true);
        e->setMinimumHeight(40);
    }
    StijlTekst = drukknop(links[4], "StijlTekst", Vertaal(u"Tekst"_s));
    StijlLink = drukknop(links[4], "StijlLink", Vertaal(u"Link"_s));
    StijlVisited = drukknop(links[4], "StijlVisited", Vertaal(u"Bezocht"_s));
    StijlHover = drukknop(links[4], "StijlHover", Vertaal(u"Muis-Over"_s));
    StijlAchtergrond = drukknop(links[4], "StijlAchtergrond", Vertaal(u"Achtergrond"_s));
    StijlAchtergrond2 = drukknop(links[4], "StijlAchtergrond2", Vertaal(u"Bladkleur"_s));

    NaamMenuNaam = invoerveld(links[5], "NaamMenuNaam");

    // Second pass: the controls of each page are placed in the frame on the left, and the help
    // frame follows in a new column.
    for (int i = 0; i < 6; ++i) {
        ClsFormulierbouwer b(paginas[i]);
        ClsFormulierbouwer& g = b.groep(links[i]);
        switch (i) {
        case 0: g.voeg(SoortWeb, 0); break;
        case 1:
            g.voeg(label(links[1], Vertaal(u"Map waar de website moet komen"_s)), 0);
            g.breedRij({PlaatsMap, PlaatsMapKnop}, 0);
            g.voeg(PlaatsGenereer, 0);
            break;
        // The braces are required: this case declares a variable with a constructor, and C++ does
        // not allow a jump to a later case label past such a declaration within the same scope.
        case 2: {
            g.voeg(BereikVolledig, 0);
            g.voeg(BereikDeel, 0);
            g.voeg(BereikVoor);
            g.voeg(BereikNa);
            // The panel with the three line choices gets a layout of its own without margins, and
            // is then placed as a single item between the options for part of the file and the
            // button for the current person.
            ClsFormulierbouwer l(lijnen, {0, 0, 0, 0, 0});
            l.voeg(BereikMan, 0);
            l.voeg(BereikVrouw, 0);
            l.voeg(BereikBeide, 0);
            g.voeg(lijnen);
            g.voeg(BereikPersoon, 0);
            break;
        }
        case 3:
            g.voeg(ExtraNaam, 0);
            g.voeg(ExtraHoofd);
            g.rij({label(links[3], Vertaal(u"Met"_s)), ExtraLetters, label(links[3], Vertaal(u"letters"_s))});
            break;
        case 4:
            g.ruim(demotekst);
            g.ruim(Demoblad);
            g.rij({StijlTekst, StijlLink, StijlVisited}, 0);
            g.rij({StijlHover, StijlAchtergrond, StijlAchtergrond2}, 0);
            break;
        case 5:
            g.voeg(label(links[5], Vertaal(u"Naam onder 'Overige rapporten':"_s)), 0);
            g.breedRij({NaamMenuNaam}, 0);
            break;
        }
        b.nieuweKolom();
        b.groep(Stapkaders[i]).ruim(Staphulp[i]);
        // The position in the stack follows from the order of these calls, and toonPagina relies
        // on it when it uses a Pagina value as an index.
        PageControl1->addWidget(paginas[i]);
    }

    WizzardPrevious = NsFormulier::metTekst<QPushButton>(this, "WizzardPrevious", Vertaal(u"Vorige"_s));
    WizzardVolgend = NsFormulier::metTekst<QPushButton>(this, "WizzardVolgend", Vertaal(u"Volgende"_s));
    WizzardStop = NsFormulier::metTekst<QPushButton>(this, "WizzardStop", Vertaal(u"Annuleer"_s));
    {
        ClsFormulierbouwer indeling(this, ClsFormulierbouwer::Marges{11, 11, 11, 11, 0, 6});
        indeling.ruim(PageControl1);
        indeling.knoppen({WizzardPrevious, WizzardVolgend, WizzardStop});
    }
    // Enter activates the next button, so the wizard can be walked through from the keyboard.
    WizzardVolgend->setDefault(true);

    // Both dialogs are children of the wizard and are reused for each choice; they are destroyed
    // along with it.
    ColorDialog2 = new QColorDialog(this);
    ColorDialog2->setObjectName(u"ColorDialog2"_s);
    FontDialog2 = new QFontDialog(this);
    FontDialog2->setObjectName(u"FontDialog2"_s);
    // Qt's grip lies over the dialog's OK button.
    FontDialog2->setSizeGripEnabled(false);
    vulStaphulp();
}

// Joins the paragraphs of each row of Hulpteksten into the help field with the same index. Each
// paragraph is translated separately, so the separator is never part of a translation key.
void TDlgWizardRapport::vulStaphulp()
{
    for (int i = 0; i < 6; ++i) {
        QString tekst = Vertaal(QString::fromUtf16(Hulpteksten[i][0]));
        if (Hulpteksten[i][1]) {
            // The last page has its paragraphs on consecutive lines; the others get an empty line
            // between them.
            tekst += i == 5 ? u"\n"_s : u"\n\n"_s;
            tekst += Vertaal(QString::fromUtf16(Hulpteksten[i][1]));
        }
        Staphulp[i]->setPlainText(tekst);
    }
}

// Sets the controls, the step counter and the page back to the first step. It runs at the end of
// the constructor and needs the controls that bouwOntwerp makes.
void TDlgWizardRapport::ZetBeginwaarden()
{
    Lettertype = QFont(u"Tahoma"_s, 10);
    // The text colour starts as the window text colour, resolved to its colour now.
    Letterkleur = uitQColor(QApplication::palette().color(QPalette::WindowText));
    FontDialog2->setCurrentFont(Lettertype);
    // The four lines stand for text, link, visited and hover, in that order. ToonStijlvoorbeeld
    // colours them by position, so a line added or moved here needs the same change in its list of
    // colours.
    demotekst->setPlainText(Vertaal(u"Tekst"_s) + u'\n' + Vertaal(u"Link"_s) + u'\n' + Vertaal(u"Bezocht"_s) + u'\n'
                            + Vertaal(u"Muis-over"_s));
    Demoblad->setPlainText(Vertaal(u"Demoblad"_s));
    SoortWeb->setChecked(true);
    // Checking the button above may already have raised its signal and set Soort to 1. The value 2
    // written here holds only until the ZetVolgendeKnop call further on, which sees the checked
    // button and makes it 1 again, so the first page starts with the next button enabled.
    Soort = 2;
    PlaatsGenereer->setChecked(true);
    PlaatsMap->setText(Nskestrumfolder::WizardFolder());
    BereikVolledig->setChecked(true);
    BereikVoor->setChecked(false);
    BereikNa->setChecked(true);
    BereikBeide->setChecked(true);
    // Setting the buttons raises no clicked signal, so the dependent options are disabled here
    // explicitly. The checks for descendants and both lines remain and apply as soon as the user
    // chooses a part of the file.
    ZetBereikopties(1);
    ExtraNaam->setChecked(false);
    ExtraHoofd->setChecked(false);
    ExtraHoofd->setEnabled(false);
    ExtraLetters->setValue(1);
    ExtraLetters->setEnabled(false);
    NaamMenuNaam->clear();
    NaamMenuNaam->setEnabled(true);
    WizzardPrevious->setEnabled(false);
    WizzardPrevious->setText(Vertaal(u"Vorige"_s));
    WizzardVolgend->setText(Vertaal(u"Volgende"_s));
    Stapnummer = 1;
    // The page must be current before ZetVolgendeKnop runs, since that method judges only the page
    // in HuidigePagina.
    toonPagina(PaginaSoort);
    ZetVolgendeKnop();
    ToonStijlvoorbeeld();
}

// Translates a step from 1 to 7 into a page; values outside that range are clamped, so 0 gives the
// first page. Step 7 has the same page as step 6, and that repetition marks the end: when the next
// step has the page already shown, there is nothing left to show.
TDlgWizardRapport::Pagina TDlgWizardRapport::WizardStap(int32_t stapnummer)
{
    static const Pagina stappen[] = {PaginaSoort, PaginaMap, PaginaBereik, PaginaIndex, PaginaStijl, PaginaNaam,
                                     PaginaNaam};
    return stappen[std::clamp(stapnummer, 1, 7) - 1];
}

// The only place where the page changes, so that HuidigePagina and the visible page cannot drift
// apart.
void TDlgWizardRapport::toonPagina(int32_t pagina)
{
    HuidigePagina = pagina;
    PageControl1->setCurrentIndex(pagina);
}

// Decides whether the current page is complete enough to go on. Only the pages for kind, scope and
// name set a condition; the others leave the button enabled. The folder is not judged while typing
// but when the user goes on, in WizzardVolgendClick.
void TDlgWizardRapport::ZetVolgendeKnop()
{
    bool aan = true;
    switch (HuidigePagina) {
    case PaginaSoort:
        // Soort is derived from the button here and passes from 2 to 1 once it is checked.
        // WizzardVolgendClick needs the value 1 before it will generate.
        if (SoortWeb->isChecked())
            Soort = 1;
        aan = Soort != 2;
        break;
    case PaginaBereik:
        aan = BereikVolledig->isChecked() || BereikDeel->isChecked() || BereikPersoon->isChecked();
        break;
    case PaginaNaam: aan = !NaamMenuNaam->text().isEmpty(); break;
    default: break;
    }
    WizzardVolgend->setEnabled(aan);
}

// Ancestors, descendants and lines have a meaning only for part of the file, so they are enabled
// for choice 2 alone. They keep their checks while disabled.
void TDlgWizardRapport::ZetBereikopties(int32_t keuze)
{
    for (QWidget* w : std::initializer_list<QWidget*>{BereikVoor, BereikNa, BereikMan, BereikVrouw, BereikBeide})
        w->setEnabled(keuze == 2);
    ZetVolgendeKnop();
}

// The index on first letters builds on the index of surnames. Its check box follows this one, and
// the number of letters is available only when both are checked.
void TDlgWizardRapport::ExtraNaamClick()
{
    ExtraHoofd->setEnabled(ExtraNaam->isChecked());
    ExtraLetters->setEnabled(ExtraNaam->isChecked() && ExtraHoofd->isChecked());
    ZetVolgendeKnop();
}

// Choosing the index on first letters also switches on the surname index it depends on. That
// setChecked raises no clicked signal, so ExtraNaamClick does not run as a result.
void TDlgWizardRapport::ExtraHoofdClick()
{
    ExtraLetters->setEnabled(ExtraHoofd->isChecked());
    if (ExtraHoofd->isChecked())
        ExtraNaam->setChecked(true);
    ZetVolgendeKnop();
}

// The colour is passed by reference and written only after confirmation, so a cancel leaves the
// member of the caller untouched. The custom colours are read before the dialog opens, to have
// them shown in it.
bool TDlgWizardRapport::KiesKleur(uint32_t& kleur)
{
    ColorDialog2->setCurrentColor(alsQColor(kleur));
    ReadCustomColors(ColorDialog2);
    const bool bevestigd = ColorDialog2->exec() == QDialog::Accepted;
    if (bevestigd)
        kleur = uitQColor(ColorDialog2->selectedColor());
    SaveCustomColors(ColorDialog2);
    return bevestigd;
}

// Cancelling the font dialog ends the whole action. Cancelling the colour dialog that follows does
// not undo the font: the new font stays, with the old colour, and the sample is redrawn either
// way.
void TDlgWizardRapport::StijlTekstClick()
{
    FontDialog2->setCurrentFont(Lettertype);
    if (FontDialog2->exec() != QDialog::Accepted)
        return;
    Lettertype = FontDialog2->selectedFont();
    // The font dialog has no colour of its own: the text colour is asked after it.
    KiesKleur(Letterkleur);
    ToonStijlvoorbeeld();
}

// Rebuilds the sample from the members, so it can be called after any change without knowing what
// changed. The one field shows the page background with the four kinds of text, the other shows
// the sheet colour with plain text.
void TDlgWizardRapport::ToonStijlvoorbeeld()
{
    const auto achtergrond = [](QTextEdit* e, uint32_t kleur) {
        // Base is the palette role a text field fills its background with. The palette is copied
        // first, so the other roles keep their colours.
        QPalette p = e->palette();
        p.setColor(QPalette::Base, alsQColor(kleur));
        e->setPalette(p);
        e->setAutoFillBackground(true);
    };
    achtergrond(Demoblad, KleurBlad);
    achtergrond(demotekst, KleurAchtergrond);
    for (QTextEdit* e : {demotekst, Demoblad})
        e->document()->setDefaultFont(Lettertype);
    // In the order of the lines that ZetBeginwaarden puts in demotekst: the first line gets
    // Letterkleur, the second KleurLink, and so on.
    const uint32_t kleuren[] = {Letterkleur, KleurLink, KleurBezocht, KleurMuisOver};
    QTextBlock blok = demotekst->document()->firstBlock();
    for (uint32_t kleur : kleuren) {
        // Stops when the text has fewer lines than there are colours, for instance when a
        // translation changed the number of lines.
        if (!blok.isValid())
            break;
        QTextCursor c(blok);
        c.select(QTextCursor::BlockUnderCursor);
        QTextCharFormat f;
        f.setForeground(alsQColor(kleur));
        f.setFont(Lettertype);
        // Merging changes only the properties set in f. It works through a cursor on the document,
        // so the field being read-only does not stand in the way.
        c.mergeCharFormat(f);
        blok = blok.next();
    }
    QTextCursor c(Demoblad->document());
    c.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setForeground(alsQColor(Letterkleur));
    f.setFont(Lettertype);
    c.mergeCharFormat(f);
}

// Lets the user pick a folder and accepts it only within the output folder for reports. A field
// that points elsewhere is first reset to the output folder, which gives the chooser its starting
// point; that reset remains when the user cancels.
void TDlgWizardRapport::PlaatsMapKnopClick()
{
    const QString uitvoer = rapportmap();
    if (!PlaatsMap->text().startsWith(uitvoer))
        PlaatsMap->setText(uitvoer);
    QString map = PlaatsMap->text();
    if (!KiesMap(this, map))
        return;
    // The slash makes a picked folder comparable with an output folder written with one. With
    // uitvoer "/a/uit/" the choice "/a/uit" becomes "/a/uit/" and passes the prefix test, after
    // which Mapfout has the final say.
    const QString metSlash = map.endsWith(u'/') ? map : map + u'/';
    if (metSlash.startsWith(uitvoer) && NsWebpublicatie::Mapfout(map, uitvoer).isEmpty()) {
        PlaatsMap->setText(map);
        ZetVolgendeKnop();
    } else {
        ShowError(Vertaal(u"De map moet in de standaarduitvoermap van de rapporten gemaakt worden."_s));
        PlaatsMap->setText(uitvoer);
    }
}

// Checks the page being left, then moves one step on or, on the last page, generates. A failed
// check returns before the counter is raised, so Stapnummer still belongs to the page on screen.
void TDlgWizardRapport::WizzardVolgendClick()
{
    if (HuidigePagina == WizardStap(6) && Soort == 1 && !NaamMenuNaam->text().isEmpty()) {
        // The name decides the file written: it must stay a plain name in the plug-in folder.
        if (const QString fout = NsWebpublicatie::Naamfout(NaamMenuNaam->text()); !fout.isEmpty()) {
            ShowError(fout);
            return;
        }
        // The path is built from the name only after Naamfout has accepted it. An existing
        // template is replaced only after the user agrees.
        const QString pad = NsWebpublicatie::Sjabloonpad(Nskestrumfolder::PluginFolder(), NaamMenuNaam->text());
        if (Bestandsdiensten().bestaat(pad)) {
            const int antwoord = AskQuestion(Vertaal(u"Sjabloon"_s) + u' ' + NaamMenuNaam->text()
                                             + Vertaal(u" bestaat al, overschrijven?"_s));
            // Any answer other than 1 or 6 counts as a refusal: the name is emptied and the user
            // stays on this page to type another one.
            if (antwoord != 1 && antwoord != 6) {
                WizzardVolgend->setEnabled(false);
                NaamMenuNaam->clear();
                return;
            }
            WizzardVolgend->setEnabled(true);
        }
    }
    // A folder that is refused is replaced by the default of the wizard, and the page stays up so
    // that the user sees the new value before going on.
    if (HuidigePagina == PaginaMap) {
        const QString uitvoer = rapportmap();
        if (const QString fout = NsWebpublicatie::Mapfout(PlaatsMap->text(), uitvoer); !fout.isEmpty()) {
            ShowInformation(fout);
            PlaatsMap->setText(Nskestrumfolder::WizardFolder());
            return;
        }
    }
    // On the last page the step goes from 6 to 7, and step 7 has the same page, so the wizard
    // generates instead of moving. From step 2 it goes to 3, whose page differs, and that page is
    // shown.
    ++Stapnummer;
    if (WizardStap(Stapnummer) == HuidigePagina && Soort == 1) {
        GenereerWebpublicatie();
        return;
    }
    toonPagina(WizardStap(Stapnummer));
    Stapkaders[HuidigePagina]->setTitle(Vertaal(u"Stap"_s) + u' ' + QString::number(Stapnummer));
    WizzardPrevious->setEnabled(true);
    // Looks one step ahead with the same comparison: at step 6 the next step has the same page, so
    // the button now reads OK.
    WizzardVolgend->setText(WizardStap(Stapnummer + 1) == HuidigePagina ? Vertaal(u"OK"_s) : Vertaal(u"Volgende"_s));
    ZetVolgendeKnop();
}

// Goes back one step, never below 1, without checking or clearing what was entered. The step
// reached is never the last one, so the button can always get its ordinary caption back, and
// ZetVolgendeKnop enables it again if an empty name had disabled it.
void TDlgWizardRapport::WizzardPreviousClick()
{
    Stapnummer = std::max(1, Stapnummer - 1);
    toonPagina(WizardStap(Stapnummer));
    WizzardPrevious->setEnabled(Stapnummer != 1);
    WizzardVolgend->setText(Vertaal(u"Volgende"_s));
    ZetVolgendeKnop();
}

// Reads the state of the controls as it is, including those that are disabled: with the whole file
// chosen, nageslacht still follows its check box. Neither mannen nor vrouwen is set when both
// lines are chosen, so that choice shows as two times false.
WizardKeuzes TDlgWizardRapport::Keuzes() const
{
    WizardKeuzes k;
    k.map = PlaatsMap->text();
    k.mapMaken = PlaatsGenereer->isChecked();
    k.naam = NaamMenuNaam->text();
    k.bereik = BereikDeel->isChecked() ? 2 : BereikPersoon->isChecked() ? 3 : 1;
    k.voorgeslacht = BereikVoor->isChecked();
    k.nageslacht = BereikNa->isChecked();
    k.mannen = BereikMan->isChecked();
    k.vrouwen = BereikVrouw->isChecked();
    k.achternaamindex = ExtraNaam->isChecked();
    k.beginletters = ExtraHoofd->isChecked();
    k.letters = ExtraLetters->text();
    k.lettertype = Lettertype.family();
    k.lettergrootte = Lettertype.pointSize();
    k.kleurTekst = Letterkleur;
    k.kleurLink = KleurLink;
    k.kleurBezocht = KleurBezocht;
    k.kleurMuisOver = KleurMuisOver;
    k.kleurAchtergrond = KleurAchtergrond;
    k.kleurBlad = KleurBlad;
    return k;
}

// Keuzes is copied into a local that can be changed, and its folder is put back in the field after
// the call. Each error gets its own message, followed by the closing message when the run
// succeeded.
void TDlgWizardRapport::GenereerWebpublicatie()
{
    WizardKeuzes keuzes = Keuzes();
    const NsWebpublicatie::Uitkomst uitkomst = NsWebpublicatie::GenereerWebpublicatie(
        keuzes, Nskestrumfolder::PluginFolder(), Wizardmap, rapportmap());
    PlaatsMap->setText(keuzes.map);
    for (const QString& fout : uitkomst.fouten)
        ShowError(fout);
    if (uitkomst.geslaagd)
        ShowInformation(Vertaal(u"Rapportbeschrijving is klaar. Genereer dit rapport onder 'Overige rapporten'."_s));
    // Closes the wizard after success and failure alike. By now Stapnummer is already past the
    // last step, so the wizard is not meant to continue from here.
    reject();
}
