#include "ui/gedcom/TDlgGedcomImport.h"

#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/ClsStamboomslot.h"
#include "database/Stamboombestanden.h"
#include "database/Werkmapslot.h"
#include "dates/ClsTijd.h"
#include "gedcom/ClsGedcom.h"
#include "gedcom/GedcomImportopties.h"
#include "gedcom/NsGedcomBestand.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsIniBestand.h"
#include "platform/ClsLopendeTaken.h"
#include "platform/widgets/NsKleuren.h"
#include "settings/ClsIniVelden.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsPadregel.h"
#include "ui/base/ClsVertaaltabel.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/ClsProgrammaVersie.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include <system_error>

using namespace Qt::StringLiterals;

int TDlgGedcomImport::FamilieTeller = 0;
int TDlgGedcomImport::LaatsteTotaal = 0;

namespace {

constexpr const char16_t* Sectie = GedcomImportopties::Sectie;

QLabel* vetLabel(const QString& tekst, QWidget* ouder, const QString& naam)
{
    auto* label = new QLabel(tekst, ouder);
    label->setObjectName(naam);
    QFont vet = label->font();
    vet.setBold(true);
    label->setFont(vet);
    return label;
}

QCheckBox* vinkje(const QString& tekst, QWidget* ouder, const QString& naam)
{
    auto* vak = new QCheckBox(tekst, ouder);
    vak->setObjectName(naam);
    return vak;
}

// Two spellings of one file: through links, "..", or a different but equal form.
// A free name beside pad under which the old target waits while the new tree is made.
QString naamOpzij(const QString& pad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    QString naam = pad + u".~import"_s;
    for (int i = 2; diensten.bestaat(naam); ++i)
        naam = pad + u".~import"_s + QString::number(i);
    return naam;
}

void verwijderBestand(const QString& pad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (!diensten.bestaat(pad) || diensten.isMap(pad))
        return;
    ZetBestandAttribuut(pad, Bestandsattribuut::Normaal);
    VerwijderBestand(pad);
}

}

TDlgGedcomImport::TDlgGedcomImport(QObject* eigenaar) : ClsVensterDialoog(eigenaar)
{
    bouwOntwerp();
    zetVensterkind({.vertalen = true});
    Construeer();
    IniPad = Nskestrum::LayoutIniPath();
    connect(ChkHuidig, &QCheckBox::clicked, this, [this] { ChkHuidigClick(); });
    connect(Import, &QLineEdit::textChanged, this, [this] { GedcomGetypt(); });
    connect(Output, &QLineEdit::textChanged, this, [this] { ImportChange(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { ImportClick(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { OutputClick(); });
    connect(ButImport, &QPushButton::clicked, this, [this] { ButImportClick(); });
    connect(butOK, &QPushButton::clicked, this, [this] { butOKClick(); });
    // The log box shows each line at once, also while the import thread waits.
    connect(MemoLog, &QTextEdit::textChanged, this, [this] { MemoLog->repaint(); });
}

TDlgGedcomImport::~TDlgGedcomImport()
{
    StopImport();
}

void TDlgGedcomImport::bouwOntwerp()
{
    setObjectName(u"DlgGedcomImport"_s);
    setWindowTitle(u"GEDCOM-Import"_s);
    setWindowFlags(Qt::Dialog);
    setProperty(HelpContextEigenschap, Helpcontext);
    QFont tahoma = font();
    tahoma.setFamily(u"Tahoma"_s);
    setFont(tahoma);

    PnlDialog = new QFrame(this);
    PnlDialog->setObjectName(u"PnlDialog"_s);

    ChkHuidig = new QCheckBox(u"Importeren in huidige stamboom"_s, PnlDialog);
    ChkHuidig->setObjectName(u"ChkHuidig"_s);

    auto* bestanden = new QFrame(PnlDialog);
    bestanden->setFrameShape(QFrame::Box);
    bestanden->setFrameShadow(QFrame::Sunken);
    LblBestanden = vetLabel(u"Bestanden"_s, bestanden, u"LblBestanden"_s);
    auto* gedcomregel = new ClsPadregel(u"GEDCOM"_s, 70, bestanden);
    LblGEDCOM = gedcomregel->Bijschrift;
    LblGEDCOM->setObjectName(u"LblGEDCOM"_s);
    Import = gedcomregel->Pad;
    Import->setObjectName(u"Import"_s);
    SpeedButton1 = gedcomregel->Knop;
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    auto* stamboomregel = new ClsPadregel(u"Stamboom"_s, 70, bestanden);
    LblStamboom = stamboomregel->Bijschrift;
    LblStamboom->setObjectName(u"LblStamboom"_s);
    Output = stamboomregel->Pad;
    Output->setObjectName(u"Output"_s);
    SpeedButton2 = stamboomregel->Knop;
    SpeedButton2->setObjectName(u"SpeedButton2"_s);

    // Why Import cannot be pressed yet, in words (empty while it can).
    LblWaaromGrijs = new QLabel(PnlDialog);
    LblWaaromGrijs->setObjectName(u"LblWaaromGrijs"_s);
    LblWaaromGrijs->setTextFormat(Qt::PlainText);
    LblWaaromGrijs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

    auto* onbekend = new QFrame(PnlDialog);
    onbekend->setFrameShape(QFrame::Box);
    onbekend->setFrameShadow(QFrame::Sunken);
    Label1 = vetLabel(u"Onbekende gegevens"_s, onbekend, u"Label1"_s);
    ChkNotitie = vinkje(u"Opnemen in notitie of opmerking"_s, onbekend, u"ChkNotitie"_s);

    auto* overig = new QFrame(PnlDialog);
    overig->setFrameShape(QFrame::Box);
    overig->setFrameShadow(QFrame::Sunken);
    LabelOverig = vetLabel(u"Overig"_s, overig, u"LabelOverig"_s);
    ChkGebruiker = vinkje(u"Importeer instellingen gebruiker"_s, overig, u"ChkGebruiker"_s);
    ChkNaamOmzettenInHoofdEnKleineLetters = vinkje(u"Namen omzetten in hoofdletters en kleine letters"_s, overig,
                                                   u"ChkNaamOmzettenInHoofdEnKleineLetters"_s);
    ChkTussenvoegsel = vinkje(u"Tussenvoegsels in apart veld"_s, overig, u"ChkTussenvoegsel"_s);
    {
        ClsFormulierbouwer b(PnlDialog, {8, 10, 8, 6, 0});
        b.minimumBreedte(365);
        b.voeg(ChkHuidig, 4);
        b.afstand(6);
        ClsFormulierbouwer& b1 = b.groep(bestanden);
        b1.voeg(LblBestanden, 0);
        b1.breedRij({gedcomregel}, 0);
        b1.breedRij({stamboomregel}, 0);
        b.breedRij({LblWaaromGrijs}, 0);
        ClsFormulierbouwer& b2 = b.groep(onbekend);
        b2.voeg(Label1, 0);
        b2.voeg(ChkNotitie);
        ClsFormulierbouwer& b3 = b.groep(overig);
        b3.voeg(LabelOverig, 0);
        for (QCheckBox* vak : {ChkGebruiker, ChkNaamOmzettenInHoofdEnKleineLetters, ChkTussenvoegsel})
            b3.voeg(vak);
    }

    PnlLog = new QFrame(this);
    PnlLog->setObjectName(u"PnlLog"_s);
    PnlLog->hide();
    LblLog = vetLabel(u"Log"_s, PnlLog, u"LblLog"_s);
    MemoLog = new QTextEdit(PnlLog);
    MemoLog->setObjectName(u"MemoLog"_s);
    MemoLog->setReadOnly(true);
    MemoLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoLog->setFont(tahoma);
    MemoLog->setMinimumSize(349, 246);
    // What the import read and how many warnings it gave, above the log when it has ended.
    LblSamenvatting = new QLabel(PnlLog);
    LblSamenvatting->setObjectName(u"LblSamenvatting"_s);
    // Its own lines rather than wrapped: the dialog then grows to hold them.
    LblSamenvatting->setTextFormat(Qt::PlainText);
    LblSamenvatting->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    LblSamenvatting->hide();
    LblIngekortIcoon = new QLabel(PnlLog);
    LblIngekortIcoon->setObjectName(u"LblIngekortIcoon"_s);
    const int icoonmaat = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    LblIngekortIcoon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(icoonmaat));
    LblIngekortIcoon->setAlignment(Qt::AlignTop);
    LblIngekortIcoon->hide();
    LblIngekort = new QLabel(PnlLog);
    LblIngekort->setObjectName(u"LblIngekort"_s);
    // Two lines of their own rather than wrapped: the dialog then grows to hold them.
    LblIngekort->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    LblIngekort->hide();
    LblBar = vetLabel(u"Records toevoegen"_s, PnlLog, u"LblBar"_s);
    Bar = new QProgressBar(PnlLog);
    Bar->setObjectName(u"Bar"_s);
    Bar->setMinimumHeight(18);
    Bar->setTextVisible(false);
    Bar->setStyleSheet(u"QProgressBar { border: 1px solid #808080; border-radius: 0px; }"
                       u"QProgressBar::chunk { background-color: %1; }"_s.arg(NsKleuren::NaarQColor(Balkkleur).name()));

    ButImport = new QPushButton(u"Import"_s, this);
    ButImport->setObjectName(u"ButImport"_s);
    ButImport->setDefault(true);
    ButImport->setEnabled(false);
    ButImport->setMinimumSize(75, 25);
    butOK = new QPushButton(u"Annuleer"_s, this);
    butOK->setObjectName(u"butOK"_s);
    butOK->setAutoDefault(false);
    butOK->setMinimumSize(75, 25);
    {
        ClsFormulierbouwer log(PnlLog, {8, 10, 8, 6, 0});
        log.voeg(LblLog, 4);
        log.voeg(LblSamenvatting, 4);
        log.ruim(MemoLog);
        log.afstand(6);
        log.breedRij({LblIngekortIcoon, LblIngekort}, 0);
        log.voeg(LblBar, 4);
        log.breedRij({Bar}, 0);
    }
    // The options and the log take turns in one place.
    // The options and the log take turns in one place: one of them is hidden.
    {
        ClsFormulierbouwer geheel(this, ClsFormulierbouwer::Marges{0, 0, 0, 8, 0, 6});
        geheel.ruim(PnlDialog);
        geheel.ruim(PnlLog);
        geheel.kolommen(0, ClsFormulierbouwer::Marges{8, 0, 8, 0, 0, 6}).knoppen({ButImport, butOK});
    }
    layout()->setSizeConstraint(QLayout::SetMinimumSize);

    DlgOpen = new QFileDialog(this);
    DlgOpen->setObjectName(u"DlgOpen"_s);
    DlgOpen->setAcceptMode(QFileDialog::AcceptOpen);
    DlgOpen->setFileMode(QFileDialog::ExistingFile);
    DlgOpen->setNameFilter(u"GEDCOM (*.ged)"_s);
    DlgOpen->setDefaultSuffix(u"ged"_s);
    DlgSave = new QFileDialog(this);
    DlgSave->setObjectName(u"DlgSave"_s);
    DlgSave->setAcceptMode(QFileDialog::AcceptSave);
}

// ---- Showing and closing

void TDlgGedcomImport::showEvent(QShowEvent* gebeurtenis)
{
    ClsVensterDialoog::showEvent(gebeurtenis);
    if (!importLoopt() && m_importThread == nullptr)
        FormShow();
}

void TDlgGedcomImport::FormShow()
{
    const ClsIniBestand ini(IniPad);
    const bool huidig = ini.leesBool(Sectie, u"InCurrenTree", false);
    const ClsDatabase* open = Nskestrum::OpenDatabase;
    ChkHuidig->setEnabled(open != nullptr && open->isGeopend);
    ChkHuidig->setChecked(ChkHuidig->isEnabled() && huidig);
    ChkHuidigClick();
    const GedcomImportopties opties = GedcomImportopties::Lees(IniPad);
    ChkNotitie->setChecked(opties.unknownToNote);
    ChkNaamOmzettenInHoofdEnKleineLetters->setChecked(opties.convertName);
    ChkTussenvoegsel->setChecked(opties.convertPrefix);
    ChkGebruiker->setChecked(false);
    PnlDialog->show();
    PnlLog->hide();
    LblIngekortIcoon->hide();
    LblIngekort->hide();
    LblSamenvatting->hide();
    butOK->setText(Vertaal(u"Annuleer"_s));
    m_gedcomGekozen = false;
    m_voorgesteldeStamboom.clear();
    werkImportknopBij();
}

void TDlgGedcomImport::FormClose()
{
    ClsIniBestand ini(IniPad);
    ini.schrijfBool(Sectie, u"InCurrenTree", ChkHuidig->isChecked());
    ini.schrijfBool(Sectie, u"UnknownToNote", ChkNotitie->isChecked());
    ini.schrijfBool(Sectie, u"ConvertName", ChkNaamOmzettenInHoofdEnKleineLetters->isChecked());
    ini.schrijfBool(Sectie, u"ConvertPrefix", ChkTussenvoegsel->isChecked());
    try {
        ini.bewaar();
    } catch (const std::exception& fout) {
        ClsLog::Instantie().Fout(u"GEDCOM-import: opties niet bewaard: "_s + QString::fromUtf8(fout.what()));
    }
}

void TDlgGedcomImport::hideEvent(QHideEvent* gebeurtenis)
{
    MemoLog->clear();
    ClsVensterDialoog::hideEvent(gebeurtenis);
}

void TDlgGedcomImport::closeEvent(QCloseEvent* gebeurtenis)
{
    // The close box: as the Annuleer button, so a running import is only left after the
    // stop question and never while its thread can still call this dialog.
    gebeurtenis->ignore();
    butOKClick();
}

void TDlgGedcomImport::reject()
{
    butOKClick();
}

void TDlgGedcomImport::done(int resultaat)
{
    if (importLoopt())
        return;
    FormClose();
    ClsVensterDialoog::done(resultaat);
}


// ---- Choosing the files and the options

bool TDlgGedcomImport::UitvoerToegestaan() const
{
    return !Output->text().contains(Nskestrumfolder::GedcomFolder());
}

bool TDlgGedcomImport::IsLeesbaarGedcom(const QString& pad)
{
    if (pad.trimmed().isEmpty())
        return false;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString& bestand = pad;
    return diensten.bestaat(bestand) && !diensten.isMap(bestand) && diensten.isLeesbaar(bestand);
}

QString TDlgGedcomImport::WaaromGrijs() const
{
    const QString gedcom = Import->text();
    if (gedcom.trimmed().isEmpty())
        return Vertaal(u"Kies het GEDCOM-bestand dat u wilt importeren."_s);
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // The name alone: the whole path is in the field above. A look that fails is no
    // missing file: it says its own cause.
    const QString naam = NaamVanSysteempad(gedcom);
    const std::optional<bool> daar = diensten.bestaatZeker(gedcom);
    if (!daar)
        return Vertaal(u"Het GEDCOM-bestand kan niet gelezen worden: "_s) + naam + u" ("_s
               + SchrijffoutOorzaak(diensten.laatsteFout(), MapVanSysteempad(gedcom)) + u")"_s;
    if (!*daar)
        return Vertaal(u"Het GEDCOM-bestand bestaat niet: "_s) + naam;
    if (!IsLeesbaarGedcom(gedcom)) {
        const QString& bestand = gedcom;
        if (diensten.isMap(bestand))
            return naam + Vertaal(u" is een map, geen GEDCOM-bestand."_s);
        return Vertaal(u"Het GEDCOM-bestand kan niet gelezen worden: "_s) + naam;
    }
    if (ChkHuidig->isChecked())
        return QString();
    if (Output->text().trimmed().isEmpty())
        return Vertaal(u"Kies de naam van het nieuwe stamboombestand."_s);
    if (!UitvoerToegestaan())
        return Vertaal(u"Stamboombestand mag niet opgeslagen worden in de map "_s) + Nskestrumfolder::GedcomFolder();
    return QString();
}

bool TDlgGedcomImport::KanImporteren() const
{
    return WaaromGrijs().isEmpty();
}

void TDlgGedcomImport::werkImportknopBij()
{
    const bool opties = PnlDialog->isVisibleTo(this);
    ButImport->setEnabled(KanImporteren() && !importLoopt() && m_importThread == nullptr && opties);
    const QString reden = opties ? WaaromGrijs() : QString();
    // Always in its place, so that the dialog does not jump: the reason, or that all is set.
    LblWaaromGrijs->setText(reden.isEmpty() ? Vertaal(u"Klaar om te importeren."_s) : reden);
    ButImport->setToolTip(reden);
}

void TDlgGedcomImport::ChkHuidigClick()
{
    const bool nieuw = !ChkHuidig->isChecked();
    LblStamboom->setEnabled(nieuw);
    Output->setEnabled(nieuw);
    SpeedButton2->setEnabled(nieuw);
    werkImportknopBij();
}

void TDlgGedcomImport::ImportChange()
{
    if (!UitvoerToegestaan())
        ShowError(u"Stamboombestand mag niet opgeslagen worden in de map "_s + Nskestrumfolder::GedcomFolder());
    werkImportknopBij();
}

void TDlgGedcomImport::GedcomGetypt()
{
    // A typed or pasted path that names a readable file proposes the tree as the chooser does.
    if (IsLeesbaarGedcom(Import->text()))
        stelStamboomVoor(Import->text());
    ImportChange();
}

// The folder a chooser opens in: that of the path in its field when the folder is there.
QString TDlgGedcomImport::MapVanVeld(const QString& pad, const QString& standaard)
{
    if (pad.trimmed().isEmpty())
        return standaard;
    const QString map = MapVanSysteempad(pad);
    return !map.isEmpty() && Bestandsdiensten().isMap(map) ? map : standaard;
}

void TDlgGedcomImport::ImportClick()
{
    DlgOpen->setDirectory(MapVanVeld(Import->text(), Nskestrumfolder::GedcomImportFolder()));
    if (IsLeesbaarGedcom(Import->text()))
        DlgOpen->selectFile(NaamVanSysteempad(Import->text()));
    const bool gekozen = DlgOpen->exec() == QDialog::Accepted && !DlgOpen->selectedFiles().isEmpty();
    sluitAanvulLijsten(*DlgOpen);
    if (gekozen)
        GedcomGekozen(DlgOpen->selectedFiles().constFirst());
    werkImportknopBij();
}

void TDlgGedcomImport::sluitAanvulLijsten(QFileDialog& kiezer)
{
    // The chooser's completion list may still be open when it closes: it would stay over
    // this dialog and take the first click meant for Import.
    for (QCompleter* aanvulling : kiezer.findChildren<QCompleter*>())
        if (QAbstractItemView* lijst = aanvulling->popup(); lijst != nullptr && lijst->isVisible())
            lijst->hide();
}

void TDlgGedcomImport::stelStamboomVoor(const QString& bestand)
{
    const QString stambomen = Nskestrumfolder::FamilyTreeFolder();
    DlgSave->setDirectory(stambomen);
    const QString voorstel = stambomen + NormaliseerMapnaam(NaamVanSysteempad(bestand)) + u".kstf"_s;
    const ClsDatabase* open = Nskestrum::OpenDatabase;
    const bool neem = !ChkHuidig->isChecked() && !voorstel.contains(Nskestrumfolder::GedcomImportFolder())
        && (open == nullptr || voorstel != open->stamboompad());
    // A name the user typed or chose stays; only an earlier proposal is replaced.
    const QString nu = Output->text();
    if (!nu.isEmpty() && nu != m_voorgesteldeStamboom)
        return;
    m_voorgesteldeStamboom = neem ? voorstel : QString();
    Output->setText(m_voorgesteldeStamboom);
}

void TDlgGedcomImport::GedcomGekozen(const QString& bestand)
{
    const QString map = MapVanSysteempad(bestand);
    Nsprogrammasettings::Path.GedcomImport = map;
    Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::GedcomImport, map);
    m_gedcomGekozen = true;
    // A file chosen in the chooser proposes its tree name afresh.
    m_voorgesteldeStamboom = Output->text();
    Import->setText(bestand);
    stelStamboomVoor(bestand);
    werkImportknopBij();
}

QString TDlgGedcomImport::StamboomVoorstel() const
{
    if (m_gedcomGekozen || IsLeesbaarGedcom(Import->text()))
        return Nskestrumfolder::FamilyTreeFolder() + NormaliseerMapnaam(NaamVanSysteempad(Import->text()));
    return FamilieTeller > 0 ? u"Familie"_s + QString::number(FamilieTeller) : u"Familie"_s;
}

void TDlgGedcomImport::OutputClick()
{
    DlgSave->selectFile(Output->text().isEmpty() ? StamboomVoorstel() : NaamVanSysteempad(Output->text()));
    DlgSave->setDirectory(MapVanVeld(Output->text(), Nskestrumfolder::FamilyTreeFolder()));
    const bool gekozen = DlgSave->exec() == QDialog::Accepted && !DlgSave->selectedFiles().isEmpty();
    sluitAanvulLijsten(*DlgSave);
    if (gekozen)
        StamboomGekozen(DlgSave->selectedFiles().constFirst());
}

void TDlgGedcomImport::StamboomGekozen(const QString& naam)
{
    const QString map = MapVanSysteempad(naam);
    Nsprogrammasettings::Path.FileNew = map;
    Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::FamilyTree, map);
    ++FamilieTeller;
    Output->setText(naam);
    werkImportknopBij();
}

// ---- Running the import

bool TDlgGedcomImport::importLoopt() const
{
    return m_importThread != nullptr && !m_klaar;
}

void TDlgGedcomImport::ButImportClick()
{
    try {
        StartImport(0, QGuiApplication::queryKeyboardModifiers());
    } catch (const std::exception& fout) {
        // The start reports its own failures; anything else is shown, not left to the event loop.
        ShowError(QString::fromUtf8(fout.what()));
    }
}

std::unique_ptr<ClsDatabase> TDlgGedcomImport::NeemNieuweStamboom()
{
    return std::move(m_nieuweStamboom);
}

void TDlgGedcomImport::gooiNieuweStamboomWeg()
{
    if (m_nieuweStamboom) {
        m_nieuweStamboom->zetGewijzigd(0);
        if (Nskestrum::OpenDatabase == m_nieuweStamboom.get())
            Nskestrum::OpenDatabase = nullptr;
        m_nieuweStamboom.reset();
    }
    if (m_nieuwDoel.isEmpty())
        return;
    // The new tree's file is there only when a save put it in place and then failed to
    // flush its folder: it goes, as does a container whose rename failed. A file that was
    // there before is the user's and stays.
    if (!m_doelBestond)
        verwijderBestand(m_nieuwDoel);
    verwijderBestand(m_nieuwDoel + u"_tmp"_s);
    // Under its lock: a session that opened the tree file that was there before keeps its folder.
    VerwijderWerkmapOnderSlot(WerkmapVanStamboom(m_nieuwDoel));
    zetOudDoelTerug();
    m_nieuwDoel.clear();
}

// The target as it was before the start: a new tree discarded, the open tree back in
// direct mode without its tables written.
void TDlgGedcomImport::herstelDoel()
{
    if (!InHuidigeStamboom)
        gooiNieuweStamboomWeg();
    else if (!CtrlIngedrukt && Nskestrum::OpenDatabase != nullptr)
        static_cast<void>(Nskestrum::OpenDatabase->zetBulkModus(Directmodus, false));   // logged when it fails
}

void TDlgGedcomImport::toonOpties()
{
    PnlLog->hide();
    PnlDialog->show();
    butOK->setText(Vertaal(u"Annuleer"_s));
    werkImportknopBij();
}

bool TDlgGedcomImport::zetOudDoelOpzij(const QString& pad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    m_nieuwDoel = pad;
    // A look that fails keeps the file: what was there may be the user's.
    m_doelBestond = diensten.bestaatZeker(pad).value_or(true);
    m_oudeWerkmapOpzij.clear();
    // The folder of a broken-off import holds nothing: the new tree removes it itself.
    const QString werkmap = WerkmapVanStamboom(pad);
    if (!diensten.isMap(werkmap) || IsWerkmapVanAfgebrokenImport(werkmap))
        return true;
    // Held while it moves: a session that opens the tree or imports into it meanwhile is
    // refused, and one that holds it already keeps its folder where it is.
    ClsStamboomslot slot;
    if (!slot.neem(werkmap)) {
        // A session that closed the tree meanwhile took its folder with it.
        if (!diensten.isMap(werkmap))
            return true;
        ClsLog::Instantie().Fout(u"GEDCOM-import: "_s + werkmap + u" is in gebruik en wordt niet opzij gezet"_s);
        m_nieuwDoel.clear();
        return false;
    }
    const QString naam = naamOpzij(werkmap);
    if (!diensten.hernoem(werkmap, naam)) {
        ClsLog::Instantie().Fout(u"GEDCOM-import: "_s + werkmap + u" niet hernoemd naar "_s + naam + u": "_s
                                 + diensten.laatsteFoutTekst());
        m_nieuwDoel.clear();
        return false;
    }
    m_oudeWerkmapOpzij = naam;
    return true;
}

void TDlgGedcomImport::zetOudDoelTerug()
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const auto terug = [&](QString& opzij, const QString& plaats) {
        if (opzij.isEmpty())
            return;
        if (!diensten.hernoem(opzij, plaats)) {
            ClsLog::Instantie().Fout(u"GEDCOM-import: "_s + opzij + u" niet teruggezet: "_s
                                     + diensten.laatsteFoutTekst());
            ShowError(opzij + Vertaal(u" kon niet teruggezet worden naar "_s) + plaats);
        }
        opzij.clear();
    };
    terug(m_oudeWerkmapOpzij, WerkmapVanStamboom(m_nieuwDoel));
}

// The new tree is complete and its file in place: the old target's working folder set aside
// for it holds the replaced tree's work, kept under a name of that tree and said, as every
// replacement keeps it.
void TDlgGedcomImport::verwijderOudDoel()
{
    if (!m_oudeWerkmapOpzij.isEmpty()) {
        const QString bewaard = BewaarAlsVervangen(m_oudeWerkmapOpzij, WerkmapVanStamboom(m_nieuwDoel));
        MeldRestenVanVervangenStamboom(m_nieuwDoel, bewaard.isEmpty() ? QStringList{m_oudeWerkmapOpzij} : QStringList{bewaard});
    }
    m_oudeWerkmapOpzij.clear();
    m_nieuwDoel.clear();
}

bool TDlgGedcomImport::bereidNieuweStamboomVoor()
{
    const QString naam = NaamVanSysteempad(Stamboombestand);
    const qsizetype punt = naam.lastIndexOf(u'.');
    if (punt < 0 || naam.sliced(punt) != u".kstf"_s)
        Stamboombestand += u".kstf"_s;
    if (MapVanSysteempad(Stamboombestand).isEmpty()) {
        Stamboombestand = MapVanSysteempad(Import->text()) + Stamboombestand;
        Output->setText(Stamboombestand);
    }
    const QString map = MapVanSysteempad(Stamboombestand);
    if (!Bestandsdiensten().maakMap(map)) {
        ShowError(Vertaal(u"Map"_s) + u' ' + map + Vertaal(u" kan niet gemaakt worden."_s));
        return false;
    }
    const ClsDatabase* open = Nskestrum::OpenDatabase;
    if (open != nullptr && IsZelfdeBestand(Stamboombestand, open->stamboompad())) {
        ShowError(Stamboombestand + Vertaal(u" is momenteel geopend en kan niet overschreven worden."_s));
        return false;
    }
    const QString& pad = Stamboombestand;
    if (IsStamboomInGebruik(pad)) {
        ShowError(Stamboombestand + Vertaal(u" is in een andere Kestrum-sessie geopend en kan niet overschreven worden."_s));
        return false;
    }
    // The empty tree an earlier import left when a crash broke it off is no tree of the user's.
    const bool afgebroken = IsStamboomVanAfgebrokenImport(pad);
    if (afgebroken) {
        ClsLog::Instantie().Schrijf(u"GEDCOM-import: "_s + pad + u" is de lege stamboom van een afgebroken import en wordt vervangen"_s);
    } else if (const std::optional<bool> daar = Bestandsdiensten().bestaatZeker(pad); !daar) {
        // Not known to be free: the import would replace it unasked.
        ShowError(BestandNietTeOpenenMelding(pad, QString(), MapVanSysteempad(pad),
                                             Bestandsdiensten().laatsteFout()));
        return false;
    } else if (*daar) {
        if (AskYesNo(Stamboombestand + Vertaal(u" bestaat al. Overschrijven?"_s), m_antwoord) != 1)
            return false;
    }

    // The open tree is closed first, so that a cancelled close leaves the old target alone.
    if (Nskestrum::OpenDatabase != nullptr) {
        if (SluitStamboom) {
            if (!SluitStamboom())
                return false;
        } else {
            Nskestrum::OpenDatabase->sluitStamboom();
            Nskestrum::OpenDatabase = nullptr;
        }
    }

    // The working folder of the old target waits beside it until the new tree is complete.
    if ((afgebroken && !VerwijderAfgebrokenImport(pad)) || !zetOudDoelOpzij(pad)) {
        ShowError(Stamboombestand + Vertaal(u" kan niet overschreven worden."_s));
        return false;
    }

    try {
        m_nieuweStamboom = std::make_unique<ClsDatabase>(pad, CtrlIngedrukt ? Directmodus : Geheugenmodus);
    } catch (const std::exception& fout) {
        ClsLog::Instantie().Fout(QString::fromUtf8(fout.what()));
        gooiNieuweStamboomWeg();
        ShowError(u"Te weinig geheugen om stamboom te openen."_s);
        QCoreApplication::quit();
        return false;
    }
    Nskestrum::OpenDatabase = m_nieuweStamboom.get();
    Nseigenschappen::SetDefaults();
    // The new tree is written durably once, when the import is complete.
    if (!m_nieuweStamboom->maakImportstamboom(Nseigenschappen::MaterialFolder)) {
        LogRegel(Vertaal(u"Fout bij maken stamboom"_s), 1);
        gooiNieuweStamboomWeg();
        return false;
    }
    return true;
}

void TDlgGedcomImport::StartImport(int antwoord, Qt::KeyboardModifiers toetsen)
{
    StopImport();
    m_antwoord = antwoord;
    CtrlIngedrukt = toetsen.testFlag(Qt::ControlModifier);
    ShiftIngedrukt = toetsen.testFlag(Qt::ShiftModifier);
    InHuidigeStamboom = ChkHuidig->isChecked();

    const QString gedcom = Import->text();
    const std::optional<bool> gedcomDaar = gedcom.isEmpty() ? std::optional<bool>(false) : Bestandsdiensten().bestaatZeker(gedcom);
    if (gedcomDaar != std::optional<bool>(true)) {
        if (gedcomDaar)
            ShowError(Vertaal(u"GEDCOM-bestand"_s) + u' ' + gedcom + Vertaal(u" bestaat niet."_s));
        else
            ShowError(BestandNietTeOpenenMelding(gedcom, QString(), QString(),
                                                 Bestandsdiensten().laatsteFout()));
        Import->setFocus();
        Import->selectAll();
        return;
    }
    Stamboombestand = Output->text();
    if (InHuidigeStamboom && (Nskestrum::OpenDatabase == nullptr || !Nskestrum::OpenDatabase->isGeopend)) {
        ShowError(Vertaal(u"Er is geen stamboom geopend om in te importeren."_s));
        return;
    }
    // Read before either target is touched: a file that cannot be read changes nothing.
    int32_t codering = 0;
    if (!leesGedcom(gedcom, codering))
        return;
    if (!InHuidigeStamboom) {
        if (!bereidNieuweStamboomVoor()) {
            m_gedcomTekst.clear();
            return;
        }
    } else if (!CtrlIngedrukt && !Nskestrum::OpenDatabase->zetBulkModus(Geheugenmodus, true)) {
        m_gedcomTekst.clear();
        static_cast<void>(Nskestrum::OpenDatabase->zetBulkModus(Directmodus, false));
        ShowError(Vertaal(u"GEDCOM-import kan niet starten: de tabellen van de stamboom konden niet gewisseld worden."_s));
        return;
    }
    ClsLog::Instantie().Schrijf(u"START GEDCOM-IMPORT"_s);

    Bar->setRange(0, 0);
    Bar->setValue(0);
    butOK->setText(Vertaal(u"Annuleer"_s));
    PnlDialog->hide();
    PnlLog->show();
    Bar->show();
    ButImport->setEnabled(false);

    m_klaar = false;
    m_bewaard = false;
    m_waarschuwingen = 0;
    LblSamenvatting->hide();
    try {
        m_importThread = std::make_unique<ClsGedcom>(
            [this](int32_t totaal, int32_t positie) { Voortgang(totaal, positie); },
            [this](const QString& tekst, int32_t soort) { LogRegel(tekst, soort); },
            [this](const QString& tekst) { StatusTekst(tekst); });
        m_importThread->SetImportParameters(m_gedcomTekst, codering);
        m_importThread->ConvertPrefix = ChkTussenvoegsel->isChecked();
        m_importThread->ConvertName = ChkNaamOmzettenInHoofdEnKleineLetters->isChecked();
        m_importThread->ImportUserSettings = ChkGebruiker->isChecked();
        m_importThread->UnknownToNote = ChkNotitie->isChecked();
        m_importThread->SetOnEnd([this](ClsGedcom&) { ImportKlaar(); });
        m_importThread->Start();
    } catch (const std::exception& fout) {
        // The thread never ran: the target goes back to what it was.
        m_importThread.reset();
        m_gedcomTekst.clear();
        herstelDoel();
        toonOpties();
        ClsLog::Instantie().Fout(u"GEDCOM-import: "_s + QString::fromUtf8(fout.what()));
        ShowError(Vertaal(u"GEDCOM-import kan niet starten: "_s) + QString::fromUtf8(fout.what()));
    }
}

bool TDlgGedcomImport::leesGedcom(const QString& gedcom, int32_t& codering)
{
    const QString melding = Vertaal(u"GEDCOM-bestand"_s) + u' ' + gedcom + Vertaal(u" kan niet gelezen worden"_s);
    uint32_t lengte = 0;
    TekstCodering gelezen = TekstCodering::Onleesbaar;
    try {
        m_gedcomTekst = NsGedcomBestand::LeesTekst(gedcom, lengte, gelezen);
    } catch (const std::exception& fout) {
        m_gedcomTekst.clear();
        ShowError(melding + u": "_s + QString::fromUtf8(fout.what()));
        return false;
    }
    if (gelezen == TekstCodering::Onleesbaar) {
        m_gedcomTekst.clear();
        ShowError(melding + u'.');
        return false;
    }
    if (!NsGedcomBestand::IsGedcomTekst(m_gedcomTekst)) {
        m_gedcomTekst.clear();
        ShowError(NsGedcomBestand::GeenGedcomMelding(gedcom));
        return false;
    }
    codering = int32_t(gelezen);
    return true;
}

void TDlgGedcomImport::StopImport()
{
    if (!m_importThread)
        return;
    if (!m_importThread->isKlaar())
        m_importThread->Stop();
    m_importThread.reset();
}

void TDlgGedcomImport::Voortgang(int totaal, int positie)
{
    if (totaal != LaatsteTotaal) {
        LaatsteTotaal = totaal;
        Bar->setMaximum(totaal);
    }
    Bar->setValue(positie);
}

void TDlgGedcomImport::LogRegel(const QString& tekst, int soort)
{
    ClsTijd nu;
    nu.Nu();
    MemoLog->setTextColor(soort == 1 ? QColor(255, 0, 0) : QColor(0, 0, 0));
    MemoLog->append(nu.Tekst(2) + u" -> "_s + tekst);
    if (soort == 1)
        ++m_waarschuwingen;
    if (soort == 1)
        ClsLog::Instantie().Fout(u"GEDCOM-import: "_s + tekst);
    else
        ClsLog::Instantie().Schrijf(u"GEDCOM-import: "_s + tekst);
}

void TDlgGedcomImport::StatusTekst(const QString& tekst)
{
    LblBar->setText(tekst);
    repaint();
}

void TDlgGedcomImport::ImportKlaar()
{
    m_gedcomTekst.clear();
    StatusTekst(Vertaal(u"GEDCOM-import gereed"_s));
    Bar->hide();
    butOK->setText(Vertaal(u"OK"_s));
    m_klaar = true;
    m_bewaard = false;

    ClsDatabase* db = Nskestrum::OpenDatabase;
    const bool afgebroken = m_importThread == nullptr || m_importThread->Cancelled.load();
    if (afgebroken) {
        herstelDoel();
    } else if (const int32_t regel = m_importThread->IngekortOpRegel; regel > 0 && !ingekortBewaren(regel)) {
        herstelDoel();
        StatusTekst(Vertaal(u"GEDCOM-import niet bewaard"_s));
        ClsLog::Instantie().Schrijf(u"GEDCOM-import: het ingekorte bestand is niet bewaard"_s);
    } else if (db != nullptr && !CtrlIngedrukt && !db->zetBulkModus(Directmodus, true)) {
        // The tables could not be written: nothing of them is in place, a new tree goes and
        // the open tree holds again what its files hold. Told with the failed write's cause.
        const int fout = db->modusfout();
        herstelDoel();
        StatusTekst(Vertaal(u"GEDCOM-import mislukt"_s));
        ClsLog::Instantie().Fout(u"GEDCOM-import: de tabellen zijn niet bewaard"_s);
        ShowError(ClsBewerkingsblok::metOorzaak(Vertaal(u"De geïmporteerde gegevens kunnen niet worden bewaard."_s), fout,
                                                db->werkMap));
    } else if (db != nullptr && !bewaarNieuweStamboom(*db)) {
        // The save told its failure with its cause.
        herstelDoel();
        StatusTekst(Vertaal(u"GEDCOM-import mislukt"_s));
        ClsLog::Instantie().Fout(u"GEDCOM-import: de tabellen zijn niet bewaard"_s);
    } else if (db != nullptr) {
        if (!InHuidigeStamboom) {
            verwijderOudDoel();
            if (MruBijwerken)
                MruBijwerken(Stamboombestand);
            Nsprogrammasettings::Main.Recent = Stamboombestand;
        }
        // The tree is whole and saved; preferences that cannot be written are said, not
        // left to end the import's end handler.
        NsIniVelden::BewaarOfMeld(Vertaal(u"De voorkeuren konden niet worden bewaard"_s), Nsprogrammasettings::PreferencesPath(),
                                  [] { Nsprogrammasettings::SavePreferences(); });
        ClsLog::Instantie().Schrijf(u"EINDE GEDCOM-IMPORT"_s);
        m_bewaard = true;
    }
    toonSamenvatting(afgebroken);
    if (ShiftIngedrukt)
        QMetaObject::invokeMethod(this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
}

QString TDlgGedcomImport::Samenvatting(const ClsGedcom& import, int waarschuwingen, bool afgebroken)
{
    const auto aantal = [](int64_t n, const char16_t* een, const char16_t* meer) {
        return QString::number(n) + u' ' + Vertaal(QString::fromUtf16(n == 1 ? een : meer));
    };
    QString tekst = afgebroken ? Vertaal(u"GEDCOM-import afgebroken. Gelezen: "_s) : Vertaal(u"Gelezen: "_s);
    tekst += aantal(import.PersonCount(), u"persoon", u"personen") + u", "_s
        + aantal(import.FamilyCount(), u"familie", u"families") + u", "_s
        + aantal(import.SourceRecordCount(), u"bron", u"bronnen") + u", "_s
        + aantal(uint32_t(import.LinkCount()) >> 1, u"koppeling", u"koppelingen") + u".\n"_s;
    tekst += waarschuwingen == 0 ? Vertaal(u"Geen waarschuwingen."_s)
                                 : aantal(waarschuwingen, u"waarschuwing", u"waarschuwingen")
            + Vertaal(u" (rood in het log hieronder)."_s);
    return tekst;
}

void TDlgGedcomImport::toonSamenvatting(bool afgebroken)
{
    if (m_importThread == nullptr)
        return;
    LblSamenvatting->setText(Samenvatting(*m_importThread, m_waarschuwingen, afgebroken));
    LblSamenvatting->show();
    // The summary takes its room first, so that nothing moves the log after it is at its top.
    PnlLog->layout()->activate();
    layout()->activate();
    // The log opens at its top: the counts and the first warnings, not its last lines.
    QTextCursor begin = MemoLog->textCursor();
    begin.movePosition(QTextCursor::Start);
    MemoLog->setTextCursor(begin);
    MemoLog->verticalScrollBar()->setValue(0);
}

bool TDlgGedcomImport::ingekortBewaren(int32_t regel)
{
    const QString melding = ClsGedcom::IngekortMelding(regel);
    LblIngekort->setText(melding + u".\n"_s + Vertaal(u"Wat erna kwam, ontbreekt in de stamboom."_s));
    LblIngekortIcoon->show();
    LblIngekort->show();
    // The warning takes its room now, before a question covers the dialog.
    PnlLog->layout()->activate();
    layout()->activate();
    // Records written straight into the open tree cannot be taken back.
    if (InHuidigeStamboom && CtrlIngedrukt)
        return true;
    const QString vraag = melding + u".\r\n"_s
        + (InHuidigeStamboom ? Vertaal(u"Wilt u de geïmporteerde gegevens in de stamboom houden?"_s)
                             : Vertaal(u"Wilt u de stamboom bewaren?"_s));
    const int antwoord = AskQuestion(vraag);
    return antwoord == 1 || antwoord == Antwoord::Ja;
}

bool TDlgGedcomImport::bewaarNieuweStamboom(ClsDatabase& db)
{
    db.stamboomrecord().programmaversie = ClsProgrammaVersie::ditProgramma().alsGetal();
    return InHuidigeStamboom || db.bewaarStamboom();
}

void TDlgGedcomImport::butOKClick()
{
    if (importLoopt()) {
        // A program asked to end (a signal cancelled every job) asks nothing: the import
        // stops as after a Ja, also when the question waited and was closed unanswered.
        const auto afsluiten = [] {
            const ClsLopendeTaken* taken = LopendeTaken();
            return taken != nullptr && taken->IsAfgebroken();
        };
        // The question does not hold the import up: it may end before the answer.
        const int antwoord = afsluiten() ? Antwoord::Ja : AskQuestion(u"GEDCOM-import afbreken?"_s);
        if (antwoord != 1 && antwoord != Antwoord::Ja && !afsluiten())
            return;   // the import goes on
        if (!m_klaar && m_importThread) {
            // The stop waits for the end and its handler: an import that had read the whole
            // file before it saw the stop, at the instant of the answer, stands.
            m_importThread->Stop();
            if (!m_bewaard) {
                StopImport();
                done(QDialog::Rejected);
                return;
            }
        }
        // Too late: the end handler has kept or refused the result already, and the windows
        // are to show it as after any finished import.
        if (m_bewaard) {
            ClsLog::Instantie().Schrijf(u"GEDCOM-import: afbreken gevraagd na het einde van de import"_s);
            ShowInformation(Vertaal(u"De GEDCOM-import was al voltooid; er is niets afgebroken. De geïmporteerde gegevens zijn bewaard."_s));
        }
    }
    done(m_klaar ? QDialog::Accepted : QDialog::Rejected);
}
