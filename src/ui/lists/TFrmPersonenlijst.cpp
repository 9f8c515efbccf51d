/*
 * Shows the person list in one shared window, which Openen finds through VensterRegister or makes
 * on first use. The place lives in the Nsprogrammasettings values: the constructor reads them,
 * showEvent applies them, and losing activation or closing copies the current geometry back. Only
 * closeEvent writes them to the layout file. Hiding and destruction both go through Afmelden,
 * which saves the column widths and takes the window off the window list.
 */
#include "ui/lists/TFrmPersonenlijst.h"

#include "settings/ClsIniVelden.h"
#include "settings/Lijstindelingen.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/TFrmVensters.h"
#include "ui/base/Vensterinformatie.h"
#include "ui/lists/TCmpPersonenlijst.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QKeyEvent>

using namespace Qt::StringLiterals;
namespace P = Nsprogrammasettings;

TFrmPersonenlijst::TFrmPersonenlijst(QObject* eigenaar) : ClsVensterFrame(eigenaar)
{
    setObjectName(u"FrmPersonenlijst"_s);
    setWindowTitle(u"Personenlijst"_s);
    setProperty(HelpContextEigenschap, 20000000);
    setMinimumSize(100, 100);
    resize(656, 494);
    zetVensterkind({.soort = Vensterlijstsoort, .vertalen = true});
    Construeer();
    // Has to come before the first show, because showEvent moves and sizes the window from the
    // values read here.
    P::ReadPersonsList();
    Personenlijst = new TCmpPersonenlijst(this, false);
    Personenlijst->ActionMenuEnabled = true;
    ClsFormulierbouwer(this, ClsFormulierbouwer::zonderMarges()).ruim(Personenlijst);
    // The list's grid takes the program's grid colours.
    VerzamelGrids(this);
    KleurGrids();
}

TFrmPersonenlijst::~TFrmPersonenlijst()
{
    Afmelden();
}

TFrmPersonenlijst* TFrmPersonenlijst::Openen(QWidget* eigenaar, const ClsPersoonRecord& persoon,
                                             TFrmVensters* vensterlijst)
{
    TFrmPersonenlijst* venster = nullptr;
    if (const auto gevonden = VensterRegister.zoekRecord(Vensterlijstsoort))
        venster = qobject_cast<TFrmPersonenlijst*>(gevonden->venster);
    if (venster == nullptr) {
        venster = new TFrmPersonenlijst(eigenaar);
        VensterRegister.voegRecordToe({Vensterlijstsoort, venster});
        // Clears the register entry when the window is destroyed, so that a later Openen makes a
        // new window instead of casting a dangling pointer. The lambda captures nothing, since the
        // window is already being torn down when it runs.
        QObject::connect(venster, &QObject::destroyed, [] { VensterRegister.verwijderRecord(Vensterlijstsoort); });
    }
    // Replaced on every call, so a call without a window list also drops the one from an earlier
    // call.
    venster->Vensterlijst = vensterlijst;
    venster->LijstOpbouwen(persoon, true);
    venster->show();
    venster->raise();
    return venster;
}

bool TFrmPersonenlijst::Actief()
{
    const auto gevonden = VensterRegister.zoekRecord(Vensterlijstsoort);
    const auto* venster = gevonden ? qobject_cast<QWidget*>(gevonden->venster) : nullptr;
    return venster != nullptr && venster->isActiveWindow();
}

void TFrmPersonenlijst::LijstOpbouwen(const ClsPersoonRecord& persoon, bool selecteren)
{
    Personenlijst->Rebuild(persoon, selecteren);
}

// Can run twice for one window, from hideEvent and again from the destructor. The column widths
// are saved even while the program is closing; only the window list is then left alone.
void TFrmPersonenlijst::Afmelden()
{
    if (Personenlijst != nullptr)
        Personenlijst->SaveColumnWidths();
    if (Vensterlijst != nullptr && !Nskestrum::Closing)
        Vensterlijst->verwijderVenster(this);
}

void TFrmPersonenlijst::neemPlaatsOver()
{
    P::PersonsListTop = y();
    P::PersonsListLeft = x();
    P::PersonsListWidth = width();
    P::PersonsListHeight = height();
}

void TFrmPersonenlijst::showEvent(QShowEvent* gebeurtenis)
{
    move(P::PersonsListLeft, P::PersonsListTop);
    resize(P::PersonsListWidth, P::PersonsListHeight);
    EnsureMinimumClientSize(this);
    setWindowTitle(Vertaal(u"Personenlijst"_s) + Nskestrum::CaptionSuffix);
    ClsVensterFrame::showEvent(gebeurtenis);
}

void TFrmPersonenlijst::changeEvent(QEvent* gebeurtenis)
{
    // Qt sends this event both on gaining and on losing activation, so isActiveWindow tells the
    // two apart. Losing it is the moment to record a place the user may have dragged the window
    // to.
    if (gebeurtenis->type() == QEvent::ActivationChange && !Nskestrum::Closing) {
        if (isActiveWindow()) {
            HoudOpScherm();
            Personenlijst->AttachIdleHandler();
            if (Vensterlijst != nullptr)
                Vensterlijst->selecteerVenster(this);
        } else {
            neemPlaatsOver();
        }
    }
    ClsVensterFrame::changeEvent(gebeurtenis);
}

void TFrmPersonenlijst::hideEvent(QHideEvent* gebeurtenis)
{
    Afmelden();
    ClsVensterFrame::hideEvent(gebeurtenis);
}

void TFrmPersonenlijst::closeEvent(QCloseEvent* gebeurtenis)
{
    // First, because WritePersonsList saves the stored values and not the live geometry.
    neemPlaatsOver();
    NsIniVelden::BewaarOfMeld(QString(), Nsprogrammasettings::LayoutPad(Layoutbestand),
                              [this] { P::WritePersonsList(Layoutbestand); }, NsIniVelden::Bewaarmelding::Loggen);
    if (Nskestrum::Translations)
        Nskestrum::Translations->VertaalComponentTerug(this);
    ClsVensterFrame::closeEvent(gebeurtenis);
}

void TFrmPersonenlijst::keyPressEvent(QKeyEvent* gebeurtenis)
{
    if (gebeurtenis->key() == Qt::Key_F9)
        VensterNaarVoren(Vensterlijst);
    ClsVensterFrame::keyPressEvent(gebeurtenis);
}

void TFrmPersonenlijst::Standaardindeling(QObject*)
{
    // A maximized or minimized window goes back to normal first, so that the move and resize below
    // act on the visible window.
    setWindowState(Qt::WindowNoState);
    move(20, 20);
    resize(600, 600);
    Personenlijst->Refresh();
    Personenlijst->ResetColumns();
}
