#include "ui/reports/TFrmRapport.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "platform/NsShell.h"
#include "reports/ClsThreadRapport.h"
#include "reports/Nsrapportmap.h"
#include "settings/ClsIniVelden.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "settings/PrivacyModusPerThread.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/reports/TFrmPreview.h"
#include "ui/reports/TFrmSjabDialog.h"
#include "ui/reports/TFrmSjabTabbladDialoog.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <QLayout>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>

#include <stdexcept>

using namespace Qt::StringLiterals;

bool TFrmRapport::OpdrachtregelRapport = false;
int32_t TFrmRapport::LaatsteStatus = -1;
QString TFrmRapport::LaatsteResultaatpad;
QString TFrmRapport::LaatsteReden;
QString TFrmRapport::Layoutbestand;

namespace {

int lettergrootte()
{
    return std::max(1, Nsinstellingen::PreferencesMain.FontSize);
}

QString zonderExtensie(const QString& pad)
{
    return QFileInfo(pad).completeBaseName();
}

} // namespace

TFrmRapport::Indeling TFrmRapport::Maten(int S)
{
    const double s = S / 10.0;
    const double L = 14;
    Indeling m{};
    m.naamTop = static_cast<int>(10 * s);
    m.voortgangTop = static_cast<int>(L * s + 20 * s);
    m.knoppenTop = static_cast<int>(L * s + 46 * s);
    m.logTop = static_cast<int>(L * s + 81 * s);
    m.ingeklapteHoogte = static_cast<int>(81 * s + L * s + 40);
    m.breedte = static_cast<int>(379 * s);
    m.uitgeklapteHoogte = static_cast<int>(348 * s);
    return m;
}

TFrmRapport::TFrmRapport(QObject* eigenaar, const QString& pakketbibliotheek, int32_t privacymodus)
    : ClsVensterDialoog(eigenaar), m_pakketbibliotheek(pakketbibliotheek), m_privacymodus(privacymodus)
{
    setObjectName(u"FrmRapport"_s);
    setWindowTitle(Vertaal(u"Rapport"_s));
    const Indeling maten = Maten(lettergrootte());
    const double s = lettergrootte() / 10.0;
    Naam = new QLabel(this);
    Naam->setObjectName(u"Naam"_s);
    Naam->setMinimumHeight(static_cast<int>(14 * s));
    Voortgang = new QProgressBar(this);
    Voortgang->setObjectName(u"Voortgang"_s);
    Voortgang->setTextVisible(false);
    Voortgang->setFixedHeight(static_cast<int>(16 * s));
    Voortgang->setStyleSheet(u"QProgressBar::chunk { background: #0BB025; }"_s);
    Afbreken = new QPushButton(Vertaal(u"Start"_s), this);
    Afbreken->setObjectName(u"Afbreken"_s);
    Details = new QPushButton(this);
    Details->setObjectName(u"Details"_s);
    for (QPushButton* knop : {Afbreken, Details}) {
        knop->setMinimumSize(static_cast<int>(75 * s), static_cast<int>(25 * s));
        knop->setAutoDefault(false);
    }
    Log = new QPlainTextEdit(this);
    Log->setObjectName(u"Log"_s);
    Log->setReadOnly(true);
    Log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Log->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Log->setMaximumBlockCount(100000);
    // A log that only grows keeps no undo steps: each would hold its text once more.
    Log->setUndoRedoEnabled(false);
    {
        ClsFormulierbouwer lijst(this, ClsFormulierbouwer::Marges{8, maten.naamTop, 8, 0, 0, 6});
        lijst.breedRij({Naam}, 0);
        lijst.breedRij({Voortgang}, 0);
        lijst.rij({Afbreken, Details}, 0);
        lijst.afstand(std::max(0, maten.logTop - maten.knoppenTop - static_cast<int>(25 * s)) / 2);
        lijst.ruim(Log);
    }
    connect(Afbreken, &QPushButton::clicked, this, &TFrmRapport::AfbrekenClick);
    connect(Details, &QPushButton::clicked, this, &TFrmRapport::DetailsClick);
    Construeer();
    bezoekIndeling(false);
}

TFrmRapport::~TFrmRapport()
{
    m_opdracht.AfbreekVerzoek = true;
    m_thread.reset();
}

void TFrmRapport::bezoekIndeling(bool schrijven)
{
    Nsprogrammasettings::BezoekLayout(Layoutbestand,
                                      schrijven ? ClsIniVelden::Richting::Schrijven : ClsIniVelden::Richting::Lezen,
                                      [this](ClsIniVelden& v) {
                                          v.sectie(u"ReportDialog");
                                          v.getal(u"ScreenTop", m_plaats.top, 328);
                                          v.getal(u"ScreenLeft", m_plaats.left, 477);
                                          v.getal(u"ScreenHeight", m_plaats.hoogte, 390);
                                          v.getal(u"ScreenWidth", m_plaats.breedte, 386);
                                          v.vlag(u"ShowDetails", m_plaats.details, false);
                                      });
}

void TFrmRapport::Standaardindeling(QObject*)
{
    m_plaats = Plaats{};
}

void TFrmRapport::ToonDetails()
{
    const Indeling m = Maten(lettergrootte());
    if (m_plaats.details) {
        setMinimumSize(m.breedte, m.ingeklapteHoogte);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        Details->setText(u"<< "_s + Vertaal(u"Details"_s));
        Log->show();
        resize(std::max({width(), m.breedte, minimumSizeHint().width()}), std::max(m.uitgeklapteHoogte, m.ingeklapteHoogte));
    } else {
        Log->hide();
        Details->setText(Vertaal(u"Details"_s) + u" >>"_s);
        // Folded, the window ends below its buttons with the margin it has above its text:
        // what the layout holds without the log, not a height made for other fonts.
        if (layout())
            layout()->activate();
        const int hoogte = std::max(minimumSizeHint().height(), sizeHint().height()) + m.naamTop;
        // A face text wider than the window (the end of a run) widens it, never clipped.
        const int breedte = std::max(m.breedte, minimumSizeHint().width());
        setMinimumSize(m.breedte, hoogte);
        setMaximumSize(breedte, hoogte);
        resize(breedte, hoogte);
    }
}

void TFrmRapport::DetailsClick()
{
    m_plaats.details = !m_plaats.details;
    ToonDetails();
}

void TFrmRapport::BereidVoor(std::vector<ClsPersoonRecord> personen, const QString& sjabloon, bool wachtOpOk,
                             bool zonderGebruikersbibliotheken)
{
    m_automatischTonen = !wachtOpOk;
    m_opdracht.MapModus = -1;
    m_opdracht.Status = RapportParameters::Voorbereid;
    m_opdracht.Sjabloonbestand = sjabloon;
    m_opdracht.Eigenaar = this;
    m_opdracht.Pakketbibliotheek = m_pakketbibliotheek;
    m_opdracht.ZonderGebruikersbibliotheken = zonderGebruikersbibliotheken;
    m_opdracht.Uitvoernaam = u"KestrumTmp"_s;
    m_opdracht.Personen = std::move(personen);
    m_opdracht.AfbreekVerzoek = false;
    m_opdracht.Uitvoertekst.clear();
    try {
        m_jobmap = Nsrapportmap::MaakJobmap(Nskestrumfolder::ReportOutputFolder());
    } catch (const std::runtime_error& fout) {
        // The run then has no folder of its own; its writes are refused and reported.
        ClsLog::Instantie().Fout(QString::fromUtf8(fout.what()));
        m_jobmap.clear();
    }
    m_opdracht.Uitvoermap = m_jobmap;
    m_thread = std::make_unique<ClsThreadRapport>(m_opdracht, this);
    m_thread->RegelsNaarStandaarduitvoer = OpdrachtregelRapport;
    m_thread->zetBijEinde([this](ClsThreadBasis&) { RapportKlaar(); });
    m_privacytelling = std::make_shared<ClsPrivacytelling>();
    m_privacy = std::make_unique<ClsPrivacymodusVanWerker>(m_thread->threadId(), m_privacymodus, m_privacytelling);
}

int TFrmRapport::Start(std::vector<ClsPersoonRecord> personen, bool zonderGebruikersbibliotheken, bool wachtOpOk,
                       const QString& sjabloon)
{
    ClsLog::Instantie().Actie(u"Rapport maken: "_s + QFileInfo(sjabloon).path() + u'/' + zonderExtensie(sjabloon));
    ClsLog::Instantie().Schrijf(m_privacymodus == PrivacyModusPerThread::GeenControleLijst
                                    ? u"Privacyfilter niet actief"_s
                                    : u"Privacyfilter actief"_s);
    ToonDetails();
    BereidVoor(std::move(personen), sjabloon, wachtOpOk, zonderGebruikersbibliotheken);
    Naam->setText(Vertaal(u"Gereed voor genereren van rapport"_s) + u' ' + QFileInfo(sjabloon).fileName());
    m_knop = Knop::Start;
    Afbreken->setText(Vertaal(u"Start"_s));
    if (OpdrachtregelRapport) {
        WachtOpEinde();
        return result();
    }
    return exec();
}

void TFrmRapport::StartRapport()
{
    if (m_gestart || !m_thread)
        return;
    m_gestart = true;
    m_opdracht.Status = RapportParameters::Gestart;
    m_thread->start();
}

void TFrmRapport::WachtOpEinde()
{
    StartRapport();
    // The wait serves the thread's calls and a signal to end the program, which cancels the run.
    if (m_thread)
        m_thread->wachtOpEinde();
}

void TFrmRapport::VraagAfbreken()
{
    if (m_gestart && !m_klaar)
        m_opdracht.AfbreekVerzoek = true;
}

void TFrmRapport::AfbrekenClick()
{
    switch (m_knop) {
    case Knop::Start:
        m_knop = Knop::Annuleer;
        Afbreken->setText(Vertaal(u"Annuleer"_s));
        Naam->setText(Vertaal(u"Bezig met het genereren van rapport"_s) + u' '
                      + Vertaal(zonderExtensie(m_opdracht.Sjabloonbestand)));
        StartRapport();
        break;
    case Knop::Annuleer:
        BreekAf();
        zetEindknop();
        break;
    case Knop::Ok:
        ToonResultaat();
        sluitMet(3);
        break;
    }
}

void TFrmRapport::BreekAf()
{
    m_opdracht.AfbreekVerzoek = true;
    WachtOpEinde();
    Opruimen();
}

void TFrmRapport::Opruimen()
{
    // Only the folder made for this run, and only strictly inside the report output folder.
    if (m_opdracht.MapModus != 0 && !m_jobmap.isEmpty())
        Nsrapportmap::VerwijderJobmap(m_jobmap, Nskestrumfolder::ReportOutputFolder());
    if (m_opdracht.MapModus != 0) {
        m_jobmap.clear();
        m_opdracht.Uitvoermap.clear();
    }
}

namespace {

void toonInPreview(const RapportParameters& opdracht, const QString& pad, const QString& jobmap,
                   const QString& privacyverslag)
{
    const QString e = u'.' + QFileInfo(opdracht.Uitvoernaam).suffix().toUpper();
    auto* venster = new TFrmPreview(ClsVensterbasis::Hoofdvenster());
    const bool heleMap = opdracht.Uitvoernaam.toUpper() != u"KESTRUMTMP"_s + e;
    venster->ToonBestand(pad, opdracht.Uitvoerformaat, opdracht.MapModus, true, heleMap,
                         opdracht.MapModus == 1 ? jobmap : QString(),
                         Vertaal(QFileInfo(opdracht.Sjabloonbestand).completeBaseName()));
    // The report window closes as the result shows: what privacy held back stays in view,
    // said once the window has its place (which may widen it to show the text whole).
    venster->show();
    if (!privacyverslag.isEmpty())
        venster->ToonStatus(privacyverslag);
}

bool isHtml(const QString& pad, bool puntTelt)
{
    const QString e = QFileInfo(pad).suffix().toUpper();
    return e == u"HTML"_s || e == u"HTM"_s || (puntTelt && e.isEmpty() && pad.endsWith(u'.'));
}

} // namespace

void TFrmRapport::ToonResultaat()
{
    if (m_resultaatpad.isEmpty()) {
        Opruimen();
        return;
    }
    if (isHtml(m_opdracht.Uitvoernaam, true))
        toonInPreview(m_opdracht, m_resultaatpad, m_jobmap, m_privacyverslag);
    else
        NsShell::open(QUrl::fromLocalFile(m_resultaatpad));
}

void TFrmRapport::markeerOnvolledig(bool onvolledig)
{
    // Only a folder the template chose; the job's own folder is removed after a cancel.
    if (m_opdracht.MapModus != 0 || m_opdracht.Uitvoermap.isEmpty())
        return;
    const QString map = m_opdracht.Uitvoermap.endsWith(u'/') ? m_opdracht.Uitvoermap : m_opdracht.Uitvoermap + u'/';
    const QString pad = map + QString::fromUtf16(Onvolledigbestand);
    if (!onvolledig) {
        if (Bestandsdiensten().bestaat(pad) && !Bestandsdiensten().verwijderBestand(pad))
            ClsLog::Instantie().Fout(u"Het bestand "_s + pad + u" kan niet worden verwijderd"_s);
        return;
    }
    if (!Bestandsdiensten().isMap(map))
        return;
    const QString tekst = Vertaal(u"Het maken van dit rapport is afgebroken; de bestanden in deze map zijn onvolledig."_s)
                          + u"\n"_s + Vertaal(u"Sjabloon"_s) + u": "_s + m_opdracht.Sjabloonbestand + u"\n"_s;
    QString fout;
    if (!ClsVeiligBestand::schrijfAlles(pad, tekst.toUtf8(), &fout)) {
        ClsLog::Instantie().Fout(u"Het bestand "_s + pad + u" kan niet worden geschreven: "_s + fout);
        return;
    }
    // The face says it in a few words; where, is in the details and the log.
    const QString melding = Vertaal(u"Afgebroken"_s) + u": "_s + Vertaal(u"de uitvoer is onvolledig"_s);
    const QString waar = Vertaal(u"Onvolledige uitvoer in"_s) + u' ' + map;
    ClsLog::Instantie().Schrijf(waar);
    if (!OpdrachtregelRapport) {
        VoegLogToe(waar);
        VoegLogToe(u"\n"_s);
    }
    Naam->setText(melding);
    Naam->setToolTip(map);
}

void TFrmRapport::RapportKlaar()
{
    m_klaar = true;
    Voortgang->setValue(Voortgang->maximum());
    m_privacy.reset();
    // The thread object goes once its end handler has returned.
    QTimer::singleShot(0, this, [this] { m_thread.reset(); });
    LaatsteStatus = m_opdracht.Status.load();
    LaatsteReden = LaatsteStatus == RapportParameters::Afgebroken ? Vertaal(u"het maken van het rapport is afgebroken"_s)
                                                                  : m_opdracht.Reden;
    switch (m_opdracht.Status.load()) {
    case RapportParameters::Mislukt:
        ClsLog::Instantie().Schrijf(u"Genereren rapport is afgebroken vanwege een fout"_s);
        // The face no longer says it is busy; the reason is in the details and the tip.
        Voortgang->setValue(0);
        Naam->setText(Vertaal(u"Afgebroken wegens fout"_s));
        Naam->setToolTip(m_opdracht.Reden);
        zetEindknop();
        Opruimen();
        if (OpdrachtregelRapport)
            sluitMet(2);
        return;
    case RapportParameters::Geweigerd:
        // The window closes first, so that it does not say it is busy behind the message.
        Voortgang->setValue(0);
        Naam->setText(Vertaal(u"Huidige persoon mag niet gepubliceerd worden"_s));
        Opruimen();
        sluitMet(2);
        if (OpdrachtregelRapport)
            ClsLog::Instantie().Fout(u"Huidige persoon mag niet gepubliceerd worden"_s);
        else
            ::ShowError(Vertaal(u"Huidige persoon mag niet gepubliceerd worden"_s));
        return;
    case RapportParameters::Afgebroken:
        // What the run ended with is on the window's face, not only in the details.
        Voortgang->setValue(0);
        Naam->setText(Vertaal(u"Afgebroken"_s));
        meldPrivacy();
        markeerOnvolledig(true);
        // However it was cancelled (Annuleer, the template's question closed), the run is
        // over: one click closes the window.
        zetEindknop();
        return;
    case RapportParameters::Geslaagd: break;
    default: return;
    }
    markeerOnvolledig(false);
    ClsLog::Instantie().Schrijf(u"Genereren rapport is geslaagd"_s);
    meldPrivacy();
    // OK says that the run is done; the face says what privacy held back, and what the
    // folder no longer holds: the window widens to show it whole.
    Naam->setText(m_privacyverslag);
    ToonDetails();
    m_resultaatpad = m_opdracht.Resultaatpad();
    LaatsteResultaatpad = m_resultaatpad;
    if (m_automatischTonen && !m_resultaatpad.isEmpty()) {
        if (!OpdrachtregelRapport && isHtml(m_resultaatpad, false))
            toonInPreview(m_opdracht, m_resultaatpad, m_jobmap, m_privacyverslag);
        sluitMet(2);
        return;
    }
    zetEindknop();
}

void TFrmRapport::zetEindknop()
{
    // The run is over: the button closes the window, and with a result to show, shows it.
    m_knop = Knop::Ok;
    Afbreken->setText(m_resultaatpad.isEmpty() ? Vertaal(u"Sluiten"_s) : Vertaal(u"OK"_s));
}

void TFrmRapport::meldPrivacy()
{
    if (!m_privacytelling)
        return;
    m_privacyverslag = m_privacytelling->Verslag(m_privacymodus);
    // What the folder no longer publishes belongs to what the run says it left out.
    if (!m_opdracht.Opruimverslag.isEmpty())
        m_privacyverslag += u"; "_s + m_opdracht.Opruimverslag;
    ClsLog::Instantie().Schrijf(m_privacyverslag);
    if (!OpdrachtregelRapport) {
        VoegLogToe(u"\n"_s);
        VoegLogToe(m_privacyverslag);
        VoegLogToe(u"\n"_s);
    }
}

void TFrmRapport::sluitMet(int resultaat)
{
    setResult(resultaat);
    if (isVisible())
        done(resultaat);
}

void TFrmRapport::showEvent(QShowEvent* gebeurtenis)
{
    ClsVensterDialoog::showEvent(gebeurtenis);
    if (!gebeurtenis->spontaneous() && !m_gestart) {
        move(m_plaats.left, m_plaats.top);
        if (m_plaats.details)
            resize(std::max(m_plaats.breedte, minimumWidth()), std::max(m_plaats.hoogte, minimumHeight()));
        if (Nskestrum::Translations)
            Nskestrum::Translations->VertaalComponent(this);
        QTimer::singleShot(0, this, [this] {
            if (m_knop == Knop::Start)
                AfbrekenClick();
        });
    }
}

void TFrmRapport::hideEvent(QHideEvent* gebeurtenis)
{
    if (!gebeurtenis->spontaneous() && !m_opgeslagen) {
        m_opgeslagen = true;
        m_plaats.top = y();
        m_plaats.left = x();
        if (m_plaats.details) {
            m_plaats.hoogte = height();
            m_plaats.breedte = width();
        }
        bezoekIndeling(true);
    }
    ClsVensterDialoog::hideEvent(gebeurtenis);
}

void TFrmRapport::closeEvent(QCloseEvent* gebeurtenis)
{
    // Closing during a run cancels it and waits; the job folder is left to the end handler.
    if (m_opdracht.Status != RapportParameters::Voorbereid && !m_opdracht.AfbreekVerzoek && !m_klaar) {
        m_opdracht.AfbreekVerzoek = true;
        WachtOpEinde();
    }
    PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::GeenControle);
    ClsVensterDialoog::closeEvent(gebeurtenis);
}

void TFrmRapport::reject()
{
    if (!m_klaar && m_gestart) {
        m_opdracht.AfbreekVerzoek = true;
        WachtOpEinde();
    }
    ClsVensterDialoog::reject();
}

void TFrmRapport::VoegLogToe(const QString& tekst)
{
    // The command line's run writes its lines itself, on its own thread (the standard
    // output, and their head and tail in the log).
    if (OpdrachtregelRapport)
        return;
    constexpr qsizetype LangsteRegel = 400;
    QTextCursor eigen;
    if (!m_levering) {
        eigen = QTextCursor(Log->document());
        eigen.movePosition(QTextCursor::End);
    }
    QTextCursor& cursor = m_levering ? *m_levering : eigen;
    if (tekst == u"\n"_s) {
        cursor.insertBlock();
        m_regellengte = 0;
        return;
    }
    for (qsizetype van = 0; van < tekst.size();) {
        if (m_regellengte >= LangsteRegel) {
            cursor.insertBlock();
            m_regellengte = 0;
        }
        const qsizetype deel = std::min(tekst.size() - van, LangsteRegel - m_regellengte);
        cursor.insertText(tekst.mid(van, deel));
        m_regellengte += deel;
        van += deel;
    }
}

void TFrmRapport::BeginLogLevering()
{
    if (OpdrachtregelRapport || m_levering)
        return;
    // A log the user has not scrolled up in follows its last line.
    const QScrollBar* balk = Log->verticalScrollBar();
    m_volgEinde = balk->value() >= balk->maximum();
    m_levering.emplace(Log->document());
    m_levering->movePosition(QTextCursor::End);
    m_levering->beginEditBlock();
}

void TFrmRapport::EindeLogLevering()
{
    if (!m_levering)
        return;
    m_levering->endEditBlock();
    m_levering.reset();
    if (m_volgEinde)
        Log->verticalScrollBar()->setValue(Log->verticalScrollBar()->maximum());
}

void TFrmRapport::ZetVoortgangMaximum(int32_t maximum)
{
    Voortgang->setRange(0, std::max(1, maximum));
    Voortgang->setValue(0);
}

void TFrmRapport::ZetVoortgang(int32_t positie)
{
    Voortgang->setValue(std::clamp(positie, Voortgang->minimum(), Voortgang->maximum()));
}

void TFrmRapport::StapVoortgang()
{
    StappenVoortgang(1);
}

void TFrmRapport::StappenVoortgang(int32_t aantal)
{
    // The bar is drawn once, where the steps end: each drawing of it costs the main thread.
    int waarde = Voortgang->value();
    for (; aantal > 0; --aantal)
        waarde = waarde < Voortgang->maximum() ? std::min(waarde + 10, Voortgang->maximum()) : 0;
    Voortgang->setValue(waarde);
}

void TFrmRapport::ToonFout(const QString& tekst)
{
    if (OpdrachtregelRapport)
        ClsLog::Instantie().Fout(tekst);
    else
        ::ShowError(tekst);
}

void TFrmRapport::ToonInformatie(const QString& tekst)
{
    if (OpdrachtregelRapport)
        ClsLog::Instantie().Schrijf(tekst);
    else
        ::ShowInformation(tekst);
}

bool TFrmRapport::ToonEenvoudigeDialoog(ClsSjabloonSetDialoogitems& dialoog, const QString& sjabloon)
{
    // Without windows the starting values are the answers.
    if (OpdrachtregelRapport)
        return true;
    return TFrmSjabDialog::Toon(this, dialoog, sjabloon);
}

bool TFrmRapport::ToonSamengesteldeDialoog(ClsSjabloonSetDialoogTabbladen& tabbladen, const QString& naam,
                                           ClsSjabloonSetContainer& dialoogitems, const QString& sjabloon)
{
    if (OpdrachtregelRapport)
        return true;
    return TFrmSjabTabbladDialoog::Toon(this, tabbladen, naam, dialoogitems, sjabloon, Layoutbestand);
}
