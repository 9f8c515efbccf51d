/*
 * Shows the calendar in a window of its own, of which the register keeps one, and carries its
 * place, size and two column widths from one showing to the next. Openen finds or makes that
 * window. Showing it reads the stored layout into Waarden and applies it; losing activation while
 * visible, or hiding, copies the live geometry back into Waarden and writes it. Reading and
 * writing share one visitor, so both use the same keys. The calendar's idle work is registered
 * only between show and hide.
 */
#include "ui/lists/TFrmKalender.h"

#include "settings/ClsIniVelden.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/TFrmVensters.h"
#include "ui/base/Vensterinformatie.h"
#include "ui/lists/ClsLijstGrid.h"
#include "ui/lists/TCmpKalender.h"
#include "platform/widgets/ClsIdleDienst.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

TFrmKalender::TFrmKalender(QObject* eigenaar) : ClsVensterFrame(eigenaar)
{
    setObjectName(u"FrmKalender"_s);
    setWindowTitle(u"Kalender"_s);
    setProperty(HelpContextEigenschap, 50000000);
    resize(648, 532);
    Kalender = new TCmpKalender(this);
    ClsFormulierbouwer(this, ClsFormulierbouwer::zonderMarges()).ruim(Kalender);
    zetVensterkind({.soort = Vensterlijstsoort, .vertalen = true});
    Construeer();
    // The calendar's two grids take the program's grid colours.
    VerzamelGrids(this);
    KleurGrids();
}

TFrmKalender::~TFrmKalender() = default;

// The eigenaar counts only when a window is made; a later call reuses the registered one but still
// replaces its Vensterlijst. The destroyed handler removes the register entry, so the next call
// does not find a dead window.
TFrmKalender* TFrmKalender::Openen(QWidget* eigenaar, TFrmVensters* vensterlijst)
{
    TFrmKalender* venster = nullptr;
    if (const auto gevonden = VensterRegister.zoekRecord(Vensterlijstsoort))
        venster = qobject_cast<TFrmKalender*>(gevonden->venster);
    if (venster == nullptr) {
        venster = new TFrmKalender(eigenaar);
        VensterRegister.voegRecordToe({Vensterlijstsoort, venster});
        connect(venster, &QObject::destroyed, [] { VensterRegister.verwijderRecord(Vensterlijstsoort); });
    }
    venster->Vensterlijst = vensterlijst;
    venster->show();
    venster->raise();
    return venster;
}

// Does nothing while Kalender->Volgend is set. RememberRow must come before Fill, which builds the
// rows anew.
void TFrmKalender::Ververs()
{
    if (Kalender == nullptr || Kalender->Volgend)
        return;
    Kalender->RememberRow();
    Kalender->Fill();
}

void TFrmKalender::LeesIndeling()
{
    bezoekIndeling(ClsIniVelden::Richting::Lezen);
}

void TFrmKalender::SchrijfIndeling()
{
    bezoekIndeling(ClsIniVelden::Richting::Schrijven);
}

// The last argument is the default for each key. These match Standaardindeling: place 60,60, size
// 600 by 600, columns of 150.
void TFrmKalender::bezoekIndeling(ClsIniVelden::Richting richting)
{
    Nsprogrammasettings::BezoekLayout(Layoutbestand, richting, [this](ClsIniVelden& v) {
        v.sectie(u"Calendar");
        v.getal(u"ScreenTop", Waarden.Top, 60);
        v.getal(u"ScreenLeft", Waarden.Left, 60);
        v.getal(u"ScreenHeight", Waarden.Height, 600);
        v.getal(u"ScreenWidth", Waarden.Width, 600);
        v.getal(u"PersonDateWidth", Waarden.DateWidth, 150);
        v.getal(u"PersonReasonWidth", Waarden.ReasonWidth, 150);
    });
}

// x() and y() include the window frame and width() and height() do not, just as move() and
// resize() take them, so a stored layout comes back without drifting.
void TFrmKalender::neemIndelingOver()
{
    Waarden.Top = y();
    Waarden.Left = x();
    Waarden.Width = width();
    Waarden.Height = height();
    Waarden.DateWidth = Kalender->GrdKalender->kolombreedte(0);
    Waarden.ReasonWidth = Kalender->GrdKalender->kolombreedte(1);
}

void TFrmKalender::showEvent(QShowEvent* gebeurtenis)
{
    LeesIndeling();
    move(Waarden.Left, Waarden.Top);
    resize(Waarden.Width, Waarden.Height);
    Kalender->GrdKalender->zetKolombreedte(0, Waarden.DateWidth);
    Kalender->GrdKalender->zetKolombreedte(1, Waarden.ReasonWidth);
    Kalender->GrdKalenderResize();
    EnsureMinimumClientSize(this);
    ClsIdleDienst::Instantie().Aanmelden(Kalender, [this] { Kalender->IdleHandler(); });
    setWindowTitle(Vertaal(u"Kalender"_s) + Nskestrum::CaptionSuffix);
    ClsVensterFrame::showEvent(gebeurtenis);
}

void TFrmKalender::changeEvent(QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            HoudOpScherm();
            if (Vensterlijst != nullptr)
                Vensterlijst->selecteerVenster(this);
            KleurGrids();
        } else if (isVisible()) {
            // A window being hidden is skipped here, since hideEvent stores its layout.
            neemIndelingOver();
            SchrijfIndeling();
        }
    }
    ClsVensterFrame::changeEvent(gebeurtenis);
}

void TFrmKalender::hideEvent(QHideEvent* gebeurtenis)
{
    neemIndelingOver();
    SchrijfIndeling();
    ClsIdleDienst::Instantie().Afmelden(Kalender);
    ClsVensterFrame::hideEvent(gebeurtenis);
}

void TFrmKalender::keyPressEvent(QKeyEvent* gebeurtenis)
{
    if (gebeurtenis->key() == Qt::Key_F9)
        VensterNaarVoren(Vensterlijst);
    ClsVensterFrame::keyPressEvent(gebeurtenis);
}

// Changes only the live window; the new values reach Waarden and the layout file at the next
// deactivation or hide.
void TFrmKalender::Standaardindeling(QObject*)
{
    setWindowState(Qt::WindowNoState);
    move(60, 60);
    resize(600, 600);
    Kalender->GrdKalender->zetKolombreedte(0, 150);
    Kalender->GrdKalender->zetKolombreedte(1, 150);
    Kalender->GrdKalenderResize();
}
