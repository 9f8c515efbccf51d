/*
 * Leads the user through choosing the checks, setting the age limit and running the checks, and
 * collects what is found in a separate results window. Openen loads the saved settings into the
 * boxes and runs the dialog modally; Next and Back move between the pages by means of volgendeStap
 * and vorigeStap. Arriving at the last page saves the settings and starts the run on the same
 * thread. The run reports back through regel, the two progress methods and verwerkGebeurtenissen.
 * While m_run is set, the buttons and Escape can at most stop the run; the dialog closes after it
 * has returned.
 */
#include "ui/checks/TDlgWizardControle.h"

#include "checks/ControleInstellingen.h"
#include "database/ClsDatabase.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/TFrmVensters.h"
#include "ui/checks/TFrmControle.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

QLabel* titel(const QString& tekst, QWidget* ouder)
{
    auto* label = new QLabel(tekst, ouder);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// A page of the wizard, laid out as Qt lays out a child widget.
const ClsFormulierbouwer::Marges Paginamarges{9, 9, 9, 9, 6, 6};

} // namespace

TDlgWizardControle::TDlgWizardControle(QObject* eigenaar) : ClsVensterDialoog(eigenaar)
{
    setObjectName(u"DlgWizardControle"_s);
    setWindowTitle(u"Controleren gegevens"_s);
    setProperty(HelpContextEigenschap, 11513000);
    // 420 x 352 is the least; the layout asks for more where the captions need it.
    resize(420, 352);
    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(u"PageControl"_s);

    // ---- Page 1: the checks. All boxes are children of the page, so that Shift-click
    // reaches every one of them.
    TabStap1 = new QWidget(PageControl);
    TabStap1->setObjectName(u"TabStap1"_s);
    TabStap1->setProperty(HelpContextEigenschap, 11513000);
    const auto box = [this](const char16_t* naam, const char16_t* tekst) {
        auto* b = new QCheckBox(QString::fromUtf16(tekst), TabStap1);
        b->setObjectName(QString::fromUtf16(naam));
        // Every box starts ticked, before any signal is connected; LeesControleInstellingen then
        // puts the saved choice in its place.
        b->setChecked(true);
        return b;
    };
    ChkGR = box(u"ChkGR", u"Personen zonder relatie");
    ChkDubbel = box(u"ChkDubbel", u"Mogelijk dubbele personen");
    ChkInconsistentie = box(u"ChkInconsistentie", u"Fouten in database");
    ChkKwartierlus = box(u"ChkKwartierlus", u"Kwartierlussen");
    ChkLeeftijd = box(u"ChkLeeftijd", u"Leeftijd");
    ChkGeslacht = box(u"ChkGeslacht", u"Geslachtsaanduiding");
    ChkLevenloos = box(u"ChkLevenloos", u"Levenloos");
    ChkData = box(u"ChkData", u"Logische volgorde data");
    ChkPersoon = box(u"ChkPersoon", u"Persoon");
    ChkPartner = box(u"ChkPartner", u"Partner");
    ChkKinderen = box(u"ChkKinderen", u"Kinderen");
    ChkOuders = box(u"ChkOuders", u"Ouders");
    ChkFeit = box(u"ChkFeit", u"Feiten");
    ChkDubbelMateriaal = box(u"ChkDubbelMateriaal", u"Dubbel Materiaal");
    ChkUitgesloten = box(u"ChkUitgesloten", u"Controleer ook van controle uitgesloten personen");
    TBMinimaleOvereenkomst = new QSlider(Qt::Horizontal, TabStap1);
    TBMinimaleOvereenkomst->setObjectName(u"TBMinimaleOvereenkomst"_s);
    TBMinimaleOvereenkomst->setRange(60, 100);
    TBMinimaleOvereenkomst->setValue(80);
    TBMinimaleOvereenkomst->setTickPosition(QSlider::TicksBelow);
    TBMinimaleOvereenkomst->setMinimumWidth(100);
    LblOvereenkomstPercentage = new QLabel(u"80%"_s, TabStap1);
    LblOvereenkomstPercentage->setObjectName(u"LblOvereenkomstPercentage"_s);
    {
        ClsFormulierbouwer p(TabStap1, Paginamarges);
        p.voeg(titel(u"Te controleren"_s, TabStap1), 0);
        ClsFormulierbouwer& k = p.kolommen(1);
        k.voeg(new QLabel(u"Stamboom:"_s, TabStap1), 0);
        k.voeg(ChkGR, 0);
        k.voeg(ChkDubbel, 0);
        k.breedRij({new QLabel(u"Minimale overeenkomst"_s, TabStap1), TBMinimaleOvereenkomst, LblOvereenkomstPercentage}, 20);
        k.voeg(ChkInconsistentie, 0);
        k.voeg(ChkKwartierlus, 0);
        k.nieuweKolom();
        k.voeg(new QLabel(u"Per persoon:"_s, TabStap1), 0);
        for (QCheckBox* b : {ChkLeeftijd, ChkGeslacht, ChkLevenloos, ChkData})
            k.voeg(b, 0);
        for (QCheckBox* b : {ChkPersoon, ChkPartner, ChkKinderen, ChkOuders, ChkFeit})
            k.voeg(b, 20);
        k.voeg(ChkDubbelMateriaal, 0);
        p.voeg(ChkUitgesloten, 0);
    }
    PageControl->addWidget(TabStap1);

    // ---- Page 2: the action.
    TabStap2 = new QWidget(PageControl);
    TabStap2->setObjectName(u"TabStap2"_s);
    TabStap2->setProperty(HelpContextEigenschap, 11513100);
    EdtLeeftijd = new QLineEdit(u"100"_s, TabStap2);
    EdtLeeftijd->setObjectName(u"EdtLeeftijd"_s);
    EdtLeeftijd->setAlignment(Qt::AlignRight);
    EdtLeeftijd->setMaximumWidth(60);
    ChkActieOverleden = new QCheckBox(u"Markeer als overleden"_s, TabStap2);
    ChkActieOverleden->setObjectName(u"ChkActieOverleden"_s);
    {
        ClsFormulierbouwer p(TabStap2, Paginamarges);
        p.voeg(titel(u"Actie"_s, TabStap2), 0);
        p.rij({new QLabel(u"Toon levende personen met (geschatte) leeftijd minstens "_s, TabStap2), EdtLeeftijd,
               new QLabel(u"jaar"_s, TabStap2)},
              0);
        p.voeg(ChkActieOverleden, 0);
    }
    PageControl->addWidget(TabStap2);

    // ---- Page 3: the run.
    TabStap4 = new QWidget(PageControl);
    TabStap4->setObjectName(u"TabStap4"_s);
    TabStap4->setProperty(HelpContextEigenschap, 11513000);
    LblBestand = titel(u"Controle"_s, TabStap4);
    LblBestand->setObjectName(u"LblBestand"_s);
    PB = new QProgressBar(TabStap4);
    PB->setObjectName(u"PB"_s);
    {
        ClsFormulierbouwer p(TabStap4, Paginamarges);
        p.voeg(LblBestand, 0);
        p.breedRij({PB}, 0);
    }
    PageControl->addWidget(TabStap4);

    ButVorige = new QPushButton(u"Vorige"_s, this);
    ButVorige->setObjectName(u"ButVorige"_s);
    ButVolgende = new QPushButton(u"Volgende"_s, this);
    ButVolgende->setObjectName(u"ButVolgende"_s);
    ButOK = new QPushButton(u"Annuleer"_s, this);
    ButOK->setObjectName(u"ButOK"_s);
    {
        ClsFormulierbouwer b(this, ClsFormulierbouwer::Marges{11, 11, 11, 11, 0, 6});
        b.ruim(PageControl);
        b.knoppen({ButVorige, ButVolgende, ButOK});
    }
    ButOK->setDefault(true);
    // Next stays disabled until ChkFeitClick finds a chosen check, which first happens when
    // LeesControleInstellingen has filled the boxes.
    ButVolgende->setEnabled(false);
    ButVorige->setEnabled(false);
    zetVensterkind({.soort = Vensterlijstsoort, .vertalen = true});
    Construeer();

    connect(ButVolgende, &QPushButton::clicked, this, &TDlgWizardControle::ButVolgendeClick);
    connect(ButVorige, &QPushButton::clicked, this, &TDlgWizardControle::ButVorigeClick);
    connect(ButOK, &QPushButton::clicked, this, &TDlgWizardControle::ButOKClick);
    connect(TBMinimaleOvereenkomst, &QSlider::valueChanged, this, &TDlgWizardControle::TBMinimaleOvereenkomstChange);
    connect(ChkData, &QCheckBox::toggled, this, &TDlgWizardControle::ChkDataClick);
    connect(ChkLeeftijd, &QCheckBox::toggled, this, &TDlgWizardControle::ChkLeeftijdClick);
    for (QCheckBox* b : eerstePagina()) {
        // ChkData and ChkLeeftijd reach ChkFeitClick through their own slots. ChkUitgesloten is no
        // check in itself, so ticking it must not count as a choice.
        if (b != ChkData && b != ChkLeeftijd && b != ChkUitgesloten)
            connect(b, &QCheckBox::toggled, this, &TDlgWizardControle::ChkFeitClick);
        if (b != ChkKwartierlus) {
            b->installEventFilter(this);
            // Uses clicked and not toggled: shiftKlik changes the other boxes with setChecked,
            // which emits toggled only, so one click cannot set off a chain of further calls.
            connect(b, &QCheckBox::clicked, this, [this, b] { shiftKlik(b); });
        }
    }
    // Both are page indexes: -1 means there is no page to go back to, and volgendeStap is the page
    // that Next opens.
    vorigeStap = -1;
    volgendeStap = 1;
    toonPagina(0);
}

TDlgWizardControle::~TDlgWizardControle() = default;

QList<QCheckBox*> TDlgWizardControle::eerstePagina() const
{
    return {ChkGR, ChkDubbel, ChkInconsistentie, ChkKwartierlus, ChkLeeftijd, ChkGeslacht, ChkLevenloos, ChkData,
            ChkPersoon, ChkPartner, ChkKinderen, ChkOuders, ChkFeit, ChkDubbelMateriaal, ChkUitgesloten};
}

// The wizard lives in the inner block, so it is destroyed before the results window is shown and
// raised. The result of exec() is not used: whether there is something to show depends only on a
// registered results window, and without one nothing more happens.
void TDlgWizardControle::Openen(QWidget* hoofdvenster, TFrmVensters* vensterlijst)
{
    {
        TDlgWizardControle wizard(hoofdvenster);
        wizard.Vensterlijst = vensterlijst;
        VensterVerversen();
        wizard.LeesControleInstellingen();
        wizard.exec();
    }
    VensterVerversen();
    if (TFrmControle* resultaten = TFrmControle::Geregistreerd()) {
        resultaten->Vensterlijst = vensterlijst;
        resultaten->show();
        resultaten->raise();
    }
}

void TDlgWizardControle::LeesControleInstellingen()
{
    ControleInstellingen& c = Nsprogrammasettings::Check;
    NsControleInstellingen::Lees(c, Layoutbestand);
    const ControleInstellingen gelezen = c;
    ChkUitgesloten->setChecked(gelezen.Excluded);
    ChkDubbel->setChecked(gelezen.Double);
    ChkKwartierlus->setChecked(gelezen.Loop);
    // A saved value below the slider's least is raised to it: 45 becomes 60, while 85 stays 85.
    TBMinimaleOvereenkomst->setValue(std::max(gelezen.MinimalSimilarity, 60));
    // Called by hand because valueChanged stays silent when the saved value equals the one already
    // set, such as 80.
    TBMinimaleOvereenkomstChange();
    ChkInconsistentie->setChecked(gelezen.Database);
    ChkGR->setChecked(gelezen.NoRelation);
    ChkLeeftijd->setChecked(gelezen.Age);
    ChkGeslacht->setChecked(gelezen.Gender);
    ChkData->setChecked(gelezen.DateOrder);
    ChkPersoon->setChecked(gelezen.Person);
    ChkPartner->setChecked(gelezen.Partner);
    ChkKinderen->setChecked(gelezen.Child);
    ChkOuders->setChecked(gelezen.Parent);
    ChkFeit->setChecked(gelezen.Fact);
    ChkLevenloos->setChecked(gelezen.Stillborn);
    ChkActieOverleden->setChecked(gelezen.Mark);
    ChkDubbelMateriaal->setChecked(gelezen.DoubleMaterial);
    EdtLeeftijd->setText(QString::number(gelezen.AgeLimit));
    // Toggled does not fire for a box that already had the saved state, so both slots are called
    // here. They bring the sub-boxes, the Next button and volgendeStap in line with what was
    // loaded.
    ChkDataClick();
    ChkLeeftijdClick();
}

// Copies the boxes into the shared Check settings and then saves them to the layout file. The age
// is tested last: when it is not a whole number, the other fields in memory have already changed,
// but AgeLimit keeps its old value and nothing is written to the file.
bool TDlgWizardControle::SchrijfControleInstellingen()
{
    ControleInstellingen& c = Nsprogrammasettings::Check;
    c.Excluded = ChkUitgesloten->isChecked();
    c.Double = ChkDubbel->isChecked();
    c.Loop = ChkKwartierlus->isChecked();
    c.MinimalSimilarity = TBMinimaleOvereenkomst->value();
    c.Database = ChkInconsistentie->isChecked();
    c.NoRelation = ChkGR->isChecked();
    c.Age = ChkLeeftijd->isChecked();
    c.Gender = ChkGeslacht->isChecked();
    c.DateOrder = ChkData->isChecked();
    // The five sub-checks count only under ChkData. With ChkPersoon ticked but ChkData off, Person
    // is saved as false, so the box comes up unticked the next time.
    c.Person = c.DateOrder && ChkPersoon->isChecked();
    c.Partner = c.DateOrder && ChkPartner->isChecked();
    c.Child = c.DateOrder && ChkKinderen->isChecked();
    c.Parent = c.DateOrder && ChkOuders->isChecked();
    c.Fact = c.DateOrder && ChkFeit->isChecked();
    c.Stillborn = ChkLevenloos->isChecked();
    c.Mark = ChkActieOverleden->isChecked();
    c.DoubleMaterial = ChkDubbelMateriaal->isChecked();
    bool goed = false;
    // Surrounding spaces are allowed, so " 100 " gives 100; an empty text or "12,5" fails.
    const int leeftijd = EdtLeeftijd->text().trimmed().toInt(&goed);
    if (!goed) {
        ShowError(u"'"_s + EdtLeeftijd->text() + u"' "_s + Vertaal(u"is geen geldig geheel getal"_s));
        return false;
    }
    c.AgeLimit = leeftijd;
    NsControleInstellingen::Schrijf(c, Layoutbestand);
    return true;
}

void TDlgWizardControle::toonPagina(int index)
{
    PageControl->setCurrentIndex(index);
    // The dialog takes over the help number of the page it shows, so that help follows the page.
    setProperty(HelpContextEigenschap, PageControl->currentWidget()->property(HelpContextEigenschap));
}

void TDlgWizardControle::ButVolgendeClick()
{
    // The run processes events, so a click can arrive while it is still going; moving to another
    // page then would take its page away.
    if (m_run)
        return;
    ButVorige->setEnabled(true);
    vorigeStap = PageControl->currentIndex();
    toonPagina(volgendeStap);
    // There are three pages. Opening page 1 moves volgendeStap on to 2; opening page 2 leaves it
    // there, because 2 + 1 is not below 3, and turns the third button into OK.
    if (volgendeStap + 1 < PageControl->count()) {
        ++volgendeStap;
    } else {
        ButVolgende->setEnabled(false);
        ButOK->setText(Vertaal(u"OK"_s));
        ButOK->setDefault(true);
    }
    // Starts the run from the event loop, after this click has been handled, and not from within
    // the click itself.
    if (PageControl->currentWidget() == TabStap4)
        QTimer::singleShot(0, this, &TDlgWizardControle::TabStap4Show);
}

void TDlgWizardControle::ButVorigeClick()
{
    if (m_run)
        return;
    --volgendeStap;
    ButVolgende->setEnabled(true);
    ButVolgende->setDefault(true);
    ButOK->setText(Vertaal(u"Annuleer"_s));
    toonPagina(vorigeStap);
    if (vorigeStap != 0)
        --vorigeStap;
    else
        ButVorige->setEnabled(false);
}

void TDlgWizardControle::ButOKClick()
{
    // The same button reads Annuleer or OK depending on the page, but without a run both end in
    // reject(); accept() comes only from the end of TabStap4Show.
    controleBezig = false;
    if (m_run) {
        // The run ends at its next step and closes the wizard then.
        m_run->Stop();
        return;
    }
    reject();
}

void TDlgWizardControle::reject()
{
    // Escape or the close box during a run stop it; the wizard closes when it has ended.
    if (m_run) {
        m_run->Stop();
        return;
    }
    ClsVensterDialoog::reject();
}

// Decides whether there is anything to check at all. The sub-boxes count only while ChkData is
// ticked, and ChkData by itself is not enough: with it on, its five sub-boxes off and nothing else
// ticked, Next stays disabled.
void TDlgWizardControle::ChkFeitClick()
{
    bool gekozen = false;
    for (QCheckBox* b : {ChkGR, ChkDubbel, ChkKwartierlus, ChkInconsistentie, ChkLeeftijd, ChkGeslacht, ChkLevenloos,
                         ChkDubbelMateriaal})
        gekozen = gekozen || b->isChecked();
    if (ChkData->isChecked())
        for (QCheckBox* b : {ChkPersoon, ChkPartner, ChkKinderen, ChkOuders, ChkFeit})
            gekozen = gekozen || b->isChecked();
    ChkUitgesloten->setEnabled(gekozen);
    // On the later pages the state of Next belongs to the page steps and the run, so it is left
    // alone there.
    if (PageControl->currentIndex() == 0)
        ButVolgende->setEnabled(gekozen);
}

void TDlgWizardControle::ChkDataClick()
{
    for (QCheckBox* b : {ChkPersoon, ChkPartner, ChkKinderen, ChkOuders, ChkFeit})
        b->setEnabled(ChkData->isChecked());
    ChkFeitClick();
}

void TDlgWizardControle::ChkLeeftijdClick()
{
    // Page 1 asks for the age limit and page 2 is the run, so without the age check Next is
    // pointed at the run.
    volgendeStap = ChkLeeftijd->isChecked() ? 1 : 2;
    ChkFeitClick();
}

// Gives the other visible boxes on the same page the new state of the clicked one: Shift-click on
// a ticked ChkGR clears the whole page. The parent test keeps ChkActieOverleden, on page 2, out of
// it. Disabled sub-boxes are set as well.
void TDlgWizardControle::shiftKlik(QCheckBox* bron)
{
    if (!m_shift)
        return;
    // Cleared at once, so that one release with Shift serves one click only.
    m_shift = false;
    for (QCheckBox* b : findChildren<QCheckBox*>())
        if (b != bron && b->parentWidget() == bron->parentWidget() && b->isVisible())
            b->setChecked(bron->isChecked());
}

bool TDlgWizardControle::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // The click follows the button's release: whether Shift was held comes from that event.
    if (gebeurtenis->type() == QEvent::MouseButtonRelease)
        m_shift = static_cast<QMouseEvent*>(gebeurtenis)->modifiers() & Qt::ShiftModifier;
    // The release is only looked at and passed on; were it swallowed here, the box would not
    // toggle.
    return ClsVensterDialoog::eventFilter(object, gebeurtenis);
}

void TDlgWizardControle::TBMinimaleOvereenkomstChange()
{
    LblOvereenkomstPercentage->setText(QString::number(TBMinimaleOvereenkomst->value()) + u'%');
}

// Carries out the whole run and returns only when it has ended. It comes in through a timer, so it
// first makes sure that the run page is still showing and that no run is going.
void TDlgWizardControle::TabStap4Show()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (m_run || PageControl->currentWidget() != TabStap4)
        return;
    LblBestand->repaint();
    // The order matters: the settings are saved first, even if no database turns out to be open.
    // On failure m_run is still empty, so ButVorigeClick does its work, and the results window has
    // not been touched yet.
    if (!SchrijfControleInstellingen() || db == nullptr || !db->isGeopend) {
        ButVorigeClick();
        return;
    }
    ButVorige->setEnabled(false);
    ButVolgende->setEnabled(false);
    // The owner passed on is the main window or else the wizard's parent, not the wizard, which is
    // already gone when Openen shows the results.
    m_resultaten = TFrmControle::VoorControlerun(Hoofdvenster() != nullptr ? Hoofdvenster() : parentWidget());
    m_resultaten->Leegmaken();
    // From here until the reset below, m_run being set is what tells the buttons and reject() that
    // a run is going.
    m_run = std::make_unique<ClsControlerun>(*this);
    controleBezig = true;
    // Must be started before the run, since verwerkGebeurtenissen reads its elapsed time.
    m_gebeurtenissen.start();
    const ClsControlerun::Uitkomst uitkomst = m_run->Uitvoeren(*db);
    // Cleared before the dialog closes, so that reject() and the buttons no longer address a run
    // that has ended.
    m_run.reset();
    controleBezig = false;
    // The results window can disappear during the run, as events are processed then; that is why
    // regel makes the same test for each row.
    if (!m_resultaten.isNull()) {
        if (uitkomst == ClsControlerun::Uitkomst::Gevonden) {
            m_resultaten->RijenBijwerken();
        } else {
            // The address is taken before clear(), which would lose it. Only the outcome Gevonden
            // keeps the window.
            TFrmControle* weg = m_resultaten.data();
            m_resultaten.clear();
            delete weg;
        }
    }
    accept();
}

void TDlgWizardControle::regel(const ControleRegel& r)
{
    if (!m_resultaten.isNull())
        m_resultaten->Toevoegen(r);
}

void TDlgWizardControle::voortgangMaximum(int maximum)
{
    // A maximum of 0 would turn the bar into a busy indicator, so a run with nothing to count gets
    // 1.
    PB->setMaximum(std::max(1, maximum));
    PB->setValue(0);
}

void TDlgWizardControle::voortgangStap()
{
    // QProgressBar ignores a value above its maximum, so extra steps leave the bar full.
    PB->setValue(PB->value() + 1);
}

// Lets a click on the button or Escape through during the run, which is how Stop gets called. A
// call 49 ms after the last round returns at once, one at 50 ms handles the queue.
void TDlgWizardControle::verwerkGebeurtenissen()
{
    // At most every 50 ms: processing the queue per person would cost more than the check.
    if (m_gebeurtenissen.elapsed() < 50)
        return;
    m_gebeurtenissen.restart();
    QCoreApplication::processEvents();
}

void TDlgWizardControle::showEvent(QShowEvent* gebeurtenis)
{
    controleBezig = false;
    ClsVensterDialoog::showEvent(gebeurtenis);
}

