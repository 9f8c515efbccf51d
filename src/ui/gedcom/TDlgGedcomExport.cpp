#include "ui/gedcom/TDlgGedcomExport.h"

#include "database/ClsDatabase.h"
#include "gedcom/ClsGedcomSchrijver.h"
#include "gedcom/GedcomSubstructuren.h"
#include "platform/ClsLopendeTaken.h"
#include "platform/widgets/NsKleuren.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "settings/PrivacyModusPerThread.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsPadregel.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/settings/TDlgInstellingen.h"
#include "ui/settings/TDlgPrivacyFilter.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QCursor>
#include <QFileDialog>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

TDlgGedcomExport::TDlgGedcomExport(QObject* eigenaar, ClsDatabase& db, std::vector<int32_t> personen,
                                   Privacyantwoord antwoord)
    : ClsVensterDialoog(eigenaar), m_db(db), m_personen(std::move(personen)), m_antwoord(antwoord)
{
    bouwOntwerp();
    Construeer();
    connect(Edit, &QLineEdit::textChanged, this, [this] { EditChange(); });
    connect(ButPath, &QToolButton::clicked, this, [this] { ButPathClick(); });
    connect(ButExport, &QPushButton::clicked, this, [this] { ButExportClick(); });
    connect(butAnnuleer, &QPushButton::clicked, this, [this] { reject(); });
    connect(ButInstellingen, &QPushButton::clicked, this, [this] { ButInstellingenClick(); });
    imgIniFiles->installEventFilter(this);
}

TDlgGedcomExport::~TDlgGedcomExport() = default;

bool TDlgGedcomExport::Exporteer(QWidget* eigenaar, ClsDatabase& db, std::vector<int32_t> personen)
{
    // The question sets the calling thread's mode; the export keeps the answer itself, and
    // the thread gets its own mode back before anything else is shown.
    Privacyantwoord antwoord{PrivacyModusPerThread::GeenControle, false};
    {
        const ClsTijdelijkePrivacymodus terug(PrivacyModusPerThread::HuidigeModus());
        antwoord.gevraagd = Nsinstellingen::PreferencesPrivacy.Active;
        TDlgPrivacyFilter* filter = TDlgPrivacyFilter::Instantie();
        const QString vraag = u"Het privacyfilter is actief. Daardoor worden mogelijk niet alle gegevens in het "
                              u"GEDCOM-bestand opgenomen. Moet bij het maken van het GEDCOM-bestand rekening "
                              u"gehouden worden met het privacyfilter?"_s;
        if (filter == nullptr) {
            // Without the question (no windows) the filter decides, as it does when asked no one.
            antwoord.gevraagd = false;
            PrivacyModusPerThread::ZetHuidigeModus(Nsinstellingen::PreferencesPrivacy.Active
                                                       ? PrivacyModusPerThread::Controle
                                                       : PrivacyModusPerThread::GeenControle);
        } else if (filter->Ask(vraag, PrivacyModusPerThread::GeenControle)) {
            return false;
        }
        antwoord.modus = PrivacyModusPerThread::HuidigeModus();
    }
    TDlgGedcomExport dialoog(eigenaar, db, std::move(personen), antwoord);
    dialoog.exec();
    return true;
}

void TDlgGedcomExport::bouwOntwerp()
{
    setObjectName(u"DlgGedcomExport"_s);
    setWindowTitle(u"GEDCOM-Export"_s);
    setWindowFlags(Qt::Dialog);
    setProperty(HelpContextEigenschap, Helpcontext);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(u"Bevel1"_s);
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);

    auto* padregel = new ClsPadregel(u"GEDCOM-bestand"_s, 100, Bevel1);
    Label1 = padregel->Bijschrift;
    Label1->setObjectName(u"Label1"_s);
    Edit = padregel->Pad;
    Edit->setObjectName(u"Edit"_s);
    ButPath = padregel->Knop;
    ButPath->setObjectName(u"ButPath"_s);

    LblSchrijf = new QLabel(u"GEDCOM Exporteren"_s, Bevel1);
    LblSchrijf->setObjectName(u"LblSchrijf"_s);
    QFont vet = LblSchrijf->font();
    vet.setBold(true);
    LblSchrijf->setFont(vet);
    Bar = new QProgressBar(Bevel1);
    Bar->setObjectName(u"Bar"_s);
    Bar->setMinimumHeight(18);
    Bar->setTextVisible(false);
    Bar->setStyleSheet(u"QProgressBar { border: 1px solid #808080; border-radius: 0px; }"
                       u"QProgressBar::chunk { background-color: %1; }"_s.arg(NsKleuren::NaarQColor(Balkkleur).name()));

    imgIniFiles = new QLabel(this);
    imgIniFiles->setObjectName(u"imgIniFiles"_s);
    imgIniFiles->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16, 16));
    imgIniFiles->setCursor(Qt::PointingHandCursor);
    imgIniFiles->hide();
    ButInstellingen = new QPushButton(u"Instellingen"_s, this);
    ButInstellingen->setObjectName(u"ButInstellingen"_s);
    ButInstellingen->setAutoDefault(false);
    ButInstellingen->setMinimumSize(90, 25);
    ButExport = new QPushButton(u"Export"_s, this);
    ButExport->setObjectName(u"ButExport"_s);
    ButExport->setDefault(true);
    ButExport->setEnabled(false);
    ButExport->setMinimumSize(75, 25);
    butAnnuleer = new QPushButton(u"Annuleer"_s, this);
    butAnnuleer->setObjectName(u"butAnnuleer"_s);
    butAnnuleer->setAutoDefault(false);
    butAnnuleer->setMinimumSize(75, 25);

    ClsFormulierbouwer b(this);
    b.minimumBreedte(430);
    ClsFormulierbouwer& vak = b.groep(Bevel1, 1);
    vak.breedRij({padregel}, 0);
    vak.afstand(12);
    vak.breedRij({LblSchrijf}, 0);
    vak.afstand(6);
    vak.breedRij({Bar}, 0);
    b.afstand(6);
    b.randRij({imgIniFiles, ButInstellingen}, {ButExport, butAnnuleer});

    DlgSave = new QFileDialog(this);
    DlgSave->setObjectName(u"DlgSave"_s);
    DlgSave->setAcceptMode(QFileDialog::AcceptSave);
    DlgSave->setDefaultSuffix(u"ged"_s);
}

void TDlgGedcomExport::ZetProfielmenu(QMenu* menu)
{
    m_profielmenu = menu;
}

void TDlgGedcomExport::showEvent(QShowEvent* gebeurtenis)
{
    ClsVensterDialoog::showEvent(gebeurtenis);
    if (!m_geexporteerd)
        FormShow();
}

void TDlgGedcomExport::FormShow()
{
    LblSchrijf->setText(u"GEDCOM-export"_s);
    butAnnuleer->setText(u"Annuleer"_s);
    if (Nskestrum::Translations)
        Nskestrum::Translations->VertaalComponent(this);

    // The tree's own name with ".ged", in the folder of the last export.
    QString naam = NaamVanSysteempad(m_db.stamboompad());
    const qsizetype punt = naam.lastIndexOf(u'.');
    if (punt >= 0)
        naam.truncate(punt);
    const QString map = Nskestrumfolder::GedcomExportFolder();
    DlgSave->setDirectory(map);
    DlgSave->selectFile(naam + u".ged"_s);
    Edit->setText(naam.isEmpty() ? QString() : map + naam + u".ged"_s);

    butAnnuleer->setEnabled(true);
    ButInstellingen->setEnabled(true);
    EditChange();
    // Empty until the export starts (a range of 0 would show a busy bar).
    Bar->setRange(0, 1);
    Bar->setValue(0);
    Bar->show();
    imgIniFiles->setVisible(Nsprogrammasettings::Profielen().size() > 1);
}

void TDlgGedcomExport::EditChange()
{
    ButExport->setEnabled(!m_geexporteerd && !Edit->text().isEmpty());
}

QString TDlgGedcomExport::Eindregel(int64_t geschreven, int64_t weerhouden, int32_t privacymodus)
{
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    return Vertaal(u"GEDCOM-export gereed"_s) + u": "_s + nl.toString(qlonglong(geschreven)) + u' '
        + Vertaal(geschreven == 1 ? u"persoon geëxporteerd"_s : u"personen geëxporteerd"_s) + u". "_s
        + ClsPrivacytelling::Verslag(privacymodus, size_t(std::max<int64_t>(0, weerhouden)));
}

void TDlgGedcomExport::ButPathClick()
{
    switch (Nsinstellingen::PreferencesGedcom.ExportVersion) {
    case 0:
        DlgSave->setNameFilter(u"GEDCOM 5.5(*.ged)"_s);
        break;
    case 1:
        DlgSave->setNameFilter(u"GEDCOM 5.5.1(*.ged)"_s);
        break;
    default:
        DlgSave->setNameFilter(u"GEDCOM 7.0(*.ged)"_s);
        break;
    }
    DlgSave->setDirectory(Nskestrumfolder::GedcomExportFolder());
    if (DlgSave->exec() != QDialog::Accepted || DlgSave->selectedFiles().isEmpty())
        return;
    const QString gekozen = DlgSave->selectedFiles().constFirst();
    Nsprogrammasettings::Path.GedcomExport = MapVanSysteempad(gekozen);
    Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::GedcomExport, MapVanSysteempad(gekozen));
    Edit->setText(gekozen);
}

void TDlgGedcomExport::ButInstellingenClick()
{
    TDlgInstellingen instellingen(this);
    if (instellingen.Uitvoeren(TDlgInstellingen::PaginaGedcom, true, false))
        m_antwoord.modus = PrivacymodusNaInstellingen(m_antwoord);
}

int32_t TDlgGedcomExport::PrivacymodusNaInstellingen(Privacyantwoord antwoord)
{
    if (Nsinstellingen::PreferencesPrivacy.Active && antwoord.modus == PrivacyModusPerThread::GeenControle
        && !antwoord.gevraagd)
        return PrivacyModusPerThread::Controle;
    if (!Nsinstellingen::PreferencesPrivacy.Active && antwoord.modus == PrivacyModusPerThread::Controle)
        return PrivacyModusPerThread::GeenControle;
    return antwoord.modus;
}

void TDlgGedcomExport::imgIniFilesClick()
{
    if (!m_profielmenu.isNull())
        m_profielmenu->popup(QCursor::pos() - QPoint(20, 0));
}

bool TDlgGedcomExport::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    if (object == imgIniFiles && gebeurtenis->type() == QEvent::MouseButtonPress) {
        imgIniFilesClick();
        return true;
    }
    return ClsVensterDialoog::eventFilter(object, gebeurtenis);
}


namespace {

// Thrown between two records when the export is cancelled; the writer lets it through.
struct Exportafbreking : std::runtime_error {
    Exportafbreking() : std::runtime_error("GEDCOM-export afgebroken") {}
};

} // namespace

bool TDlgGedcomExport::WriteFile(const QString& pad, int overwriteAnswer)
{
    ClsGedcomSchrijver schrijver(ClsGedcomExportInstellingen::VanProgramma());
    schrijver.ZetBeschermdeTekstModus(m_beschermdeTekstModus);
    schrijver.ZetPersonen(m_personen);

    // A first estimate; set anew once the tables of the later records are known.
    Bar->setRange(0, int(schrijver.Personen().size() + m_db.notities.aantal() + m_db.koppelingen.aantal()
                         + m_db.bronnen.aantal()));
    Bar->setValue(0);
    ClsGedcomRecordschrijvers records = GedcomRecordschrijvers(m_db);
    m_geschreven = 0;
    m_weerhouden = 0;
    m_afgebroken = false;
    // A running job, asked between two records: a signal to end the program stops the
    // export there; the file is then not made.
    ClsLopendeTaak taak(u"GEDCOM-export"_s, [] {});
    const auto kijkOfGestopt = [&taak] {
        if (taak.Afgebroken())
            throw Exportafbreking();
    };
    records.NaIndividu = [this, kijkOfGestopt](int32_t, bool geschreven) {
        if (geschreven)
            ++m_geschreven;
        Bar->setValue(Bar->value() + 1);
        kijkOfGestopt();
    };
    records.WriteFamilies = [this, families = records.WriteFamilies](ClsGedcomSchrijver& s) {
        Bar->setMaximum(int(s.Personen().size() + s.Sources.size() + s.Notes.size() + s.Families.size()));
        families(s);
        // The families register notes and sources of their own.
        Bar->setMaximum(Bar->value() + int(s.Sources.size() + s.Notes.size()));
    };
    // Every family, source and note record moves the bar.
    schrijver.NaRecord = [this, kijkOfGestopt] {
        Bar->setValue(std::min(Bar->value() + 1, Bar->maximum()));
        kijkOfGestopt();
    };
    // What the filter holds back on every thread that writes, counted for the persons of
    // this export (a relative outside it that a link reads is not).
    m_privacymodus = m_antwoord.modus;
    const auto telling = std::make_shared<ClsPrivacytelling>();
    bool gelukt = false;
    {
        const ClsTijdelijkePrivacymodus privacy(m_privacymodus, telling);
        try {
            gelukt = WriteGedcomFile(schrijver, m_db, pad, overwriteAnswer, records);
        } catch (const Exportafbreking&) {
            // The file written so far is dropped by the writer's crash-safe file.
            m_afgebroken = true;
            gelukt = false;
        }
    }
    m_weerhouden = std::count_if(m_personen.begin(), m_personen.end(),
                                 [&telling](int32_t id) { return id > 0 && telling->bevat(uint32_t(id)); });
    Bar->setValue(Bar->maximum());
    return gelukt;
}

void TDlgGedcomExport::ButExportClick()
{
    if (m_geexporteerd)
        return;
    m_beschermdeTekstModus = ClsGedcomSchrijver::BeschermdeTekstModus(Nsinstellingen::PreferencesGedcom);
    ClsLog::Instantie().Schrijf(u"START GEDCOM-EXPORT"_s);
    ButInstellingen->setEnabled(false);
    ButExport->setEnabled(false);
    butAnnuleer->setEnabled(false);
    m_geexporteerd = true;
    const bool gelukt = WriteFile(Edit->text(), 0);
    ClsLog::Instantie().Schrijf(u"EINDE GEDCOM-EXPORT"_s);
    // A file not written (refused, or replacing it declined) is no finished export.
    const QString eindregel = gelukt         ? Eindregel(m_geschreven, m_weerhouden, m_privacymodus)
                              : m_afgebroken ? Vertaal(u"GEDCOM-export afgebroken"_s)
                                             : Vertaal(u"GEDCOM-export niet gemaakt"_s);
    ClsLog::Instantie().Schrijf(eindregel);
    LblSchrijf->setText(eindregel);
    // The end line with its counts takes two lines where one is too narrow; the bar below it
    // is hidden by now, and the layout gives the label the height it asks.
    LblSchrijf->setWordWrap(true);
    Bar->hide();
    // The wrapped lines get the height they need at the label's width; the window grows
    // to hold them.
    // The label's width settles only once the layout has taken the new height: measured
    // again until it no longer changes.
    for (int keer = 0; keer < 4; ++keer) {
        const int nodig = LblSchrijf->heightForWidth(std::max(1, LblSchrijf->width()));
        if (nodig <= LblSchrijf->height() && keer > 0)
            break;
        LblSchrijf->setMinimumHeight(nodig);
        if (layout())
            layout()->activate();
        resize(width(), std::max(height(), sizeHint().height()));
        if (layout())
            layout()->activate();
    }
    butAnnuleer->setEnabled(true);
    butAnnuleer->setText(u"OK"_s);
}
