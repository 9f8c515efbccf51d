/*
 * Wraps a person list in a dialog and turns the current grid row into a person id. The constructor
 * builds the panels first and then puts the list in the upper one; showing the dialog restores its
 * place and signs up its idle work. OK, a double click, Annuleer and reject() all end in done(),
 * which stores the place and withdraws the idle work before the base closes the window. The place
 * lives in the shared Nsprogrammasettings::SelectPerson, which FormDeactivate also updates.
 */
#include "ui/base/ClsFormulierbouwer.h"
#include "settings/ClsIniVelden.h"
#include "ui/base/TDlgSelecteerPersoon.h"

#include "database/ClsDatabase.h"
#include "platform/ClsIniBestand.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "platform/widgets/ClsIdleDienst.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/Nsstyle.h"
#include "ui/base/Vensterinformatie.h"
#include "ui/lists/TCmpPersonenlijst.h"
#include "util/Nskestrum.h"

#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QShowEvent>

using namespace Qt::StringLiterals;

TDlgSelecteerPersoon::TDlgSelecteerPersoon(QObject* eigenaar) : ClsVensterDialoog(eigenaar, Randstijl::Aanpasbaar)
{
    bouwOntwerp();
    zetVensterkind({.vertalen = true});
    Construeer();
    // Needs PnlTop, so bouwOntwerp() must have run; the grid calls below in turn need this list to
    // exist.
    Personenlijst = new TCmpPersonenlijst(PnlTop, true);
    Personenlijst->StatusBar->hide();
    Personenlijst->PnlTop->show();
    Personenlijst->ControlBar1->hide();
    ClsFormulierbouwer(PnlTop, ClsFormulierbouwer::Marges{10, 0, 10, 10, 0}).ruim(Personenlijst);
    connect(Personenlijst->Grid, &ClsLijstGrid::celDubbelGeklikt, this, [this](int, int rij) {
        // A double click on a row makes it current before the dialog closes.
        Personenlijst->Grid->zetHuidigeRij(rij);
        done(1);
    });
    VerzamelGrids(this);
    KleurGrids();
}

TDlgSelecteerPersoon::~TDlgSelecteerPersoon()
{
    // The idle callback captures this, so it must not outlive the dialog, however the dialog ends.
    ClsIdleDienst::Instantie().Afmelden(this);
}

void TDlgSelecteerPersoon::bouwOntwerp()
{
    setObjectName(u"DlgSelecteerPersoon"_s);
    setWindowTitle(u"DlgSelecteerPersoon"_s);
    resize(919, 488);
    PnlTop = new QWidget(this);
    PnlTop->setObjectName(u"PnlTop"_s);
    PnlBottom = new QWidget(this);
    PnlBottom->setObjectName(u"PnlBottom"_s);
    ButOK = new QPushButton(u"OK"_s, PnlBottom);
    ButOK->setObjectName(u"ButOK"_s);
    CancelBtn = new QPushButton(u"Annuleer"_s, PnlBottom);
    CancelBtn->setObjectName(u"CancelBtn"_s);
    ClsFormulierbouwer(PnlBottom, ClsFormulierbouwer::Marges{10, 5, 10, 6, 0, 3, 5}).knoppen({ButOK, CancelBtn});
    {
        ClsFormulierbouwer geheel(this, ClsFormulierbouwer::zonderMarges());
        geheel.ruim(PnlTop);
        geheel.breedRij({PnlBottom}, 0);
    }
    connect(ButOK, &QPushButton::clicked, this, [this] { done(1); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
}

void TDlgSelecteerPersoon::SchaalComponenten()
{
    const double s = Nsstyle::ScaledSize();
    // The design's sizes, or what the caption needs where that is more.
    for (const auto& [knop, breedte] : {std::pair{ButOK, 75}, std::pair{CancelBtn, 83}}) {
        // With s = 1.5 the OK button gets at least 112 by 37 (112.5 and 37.5 cut off); a caption
        // that needs 130 makes it 130 wide.
        const QSize nodig = knop->sizeHint();
        knop->setMinimumSize(std::max(int(breedte * s), nodig.width()), std::max(int(25 * s), nodig.height()));
    }
}

void TDlgSelecteerPersoon::ZetPersoon(uint32_t id)
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    // Without an open database the list is still rebuilt, with a default record.
    const ClsPersoonRecord persoon = db != nullptr ? db->kopieerPersoon(id) : ClsPersoonRecord();
    Personenlijst->Rebuild(persoon, true);
}

void TDlgSelecteerPersoon::GekozenPersoon(uint32_t& id) const
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    const int r = Personenlijst->Grid->huidigeRij();
    // Rows count from 1 and the records from 0: with three persons, rows 1 to 3 read entries 0 to
    // 2, while row 0 or 4 leaves id untouched. The row number is itself the index, so the grid
    // must keep the order of db->personen.
    if (db == nullptr || r <= 0 || uint32_t(r) > db->personen.aantal())
        return;
    id = db->personen[uint32_t(r - 1)].Id;
}

void TDlgSelecteerPersoon::IdleHandler()
{
    const QPoint muis = QCursor::pos();
    // The queue is handled wherever the mouse is; only the list's own work below depends on the
    // pointer.
    if (ClsDatabase* db = Nskestrum::OpenDatabase; db != nullptr && db->isGeopend)
        db->verwerkOnlineWachtrij();
    QPoint punt;
    // widgetAt() gives the topmost widget, so a window lying over the list stops the list's idle
    // work too.
    if (QApplication::widgetAt(muis) == Personenlijst->Grid->viewport()
        && CursorInWindow(Personenlijst->Grid->viewport(), punt))
        Personenlijst->IdleHandler();
}

void TDlgSelecteerPersoon::FormShow()
{
    auto& plaats = Nsprogrammasettings::SelectPerson;
    move(plaats.ScreenLeft, plaats.ScreenTop);
    resize(plaats.ScreenWidth, plaats.ScreenHeight);
    // Comes after resize(), because it has to act on the stored size just applied.
    EnsureMinimumClientSize(this);
    ClsIdleDienst::Instantie().Aanmelden(this, [this] { IdleHandler(); });
}

void TDlgSelecteerPersoon::onthoudPlaats()
{
    // x() and y() include the window frame while width() and height() leave it out, which is just
    // what move() and resize() in FormShow expect.
    auto& plaats = Nsprogrammasettings::SelectPerson;
    plaats.ScreenLeft = x();
    plaats.ScreenTop = y();
    plaats.ScreenWidth = width();
    plaats.ScreenHeight = height();
}

void TDlgSelecteerPersoon::FormDeactivate()
{
    onthoudPlaats();
}

void TDlgSelecteerPersoon::FormClose()
{
    // The values written below come from the shared settings, so they must be refreshed first;
    // otherwise the place of the last deactivation would be saved.
    onthoudPlaats();
    // The idle work belongs to the dialog while it is shown.
    ClsIdleDienst::Instantie().Afmelden(this);
    const auto& plaats = Nsprogrammasettings::SelectPerson;
    ClsIniBestand ini(Nsprogrammasettings::LayoutPad(layoutPad));
    ini.schrijfGetal(u"SelectPerson", u"ScreenTop", plaats.ScreenTop);
    ini.schrijfGetal(u"SelectPerson", u"ScreenLeft", plaats.ScreenLeft);
    ini.schrijfGetal(u"SelectPerson", u"ScreenHeight", plaats.ScreenHeight);
    ini.schrijfGetal(u"SelectPerson", u"ScreenWidth", plaats.ScreenWidth);
    NsIniVelden::BewaarOfMeld(QString(), ini.pad(), [&ini] { ini.bewaar(); }, NsIniVelden::Bewaarmelding::Loggen);
    Vertaaltabel().VertaalComponentTerug(this);
}

void TDlgSelecteerPersoon::done(int resultaat)
{
    // Must precede the base call, which hides the window. A dialog that was never shown, or is
    // already closed, writes no place.
    if (isVisible())
        FormClose();
    ClsVensterDialoog::done(resultaat);
}

void TDlgSelecteerPersoon::reject()
{
    // QDialog's own reject() would give 0; this makes Escape give the same result as Annuleer.
    done(2);
}

void TDlgSelecteerPersoon::showEvent(QShowEvent* gebeurtenis)
{
    // The base may centre the window, so FormShow comes after it and the stored place wins.
    // Spontaneous events, such as a restore after minimising, do not place the window again.
    ClsVensterDialoog::showEvent(gebeurtenis);
    if (!gebeurtenis->spontaneous())
        FormShow();
}

void TDlgSelecteerPersoon::hideEvent(QHideEvent* gebeurtenis)
{
    ClsIdleDienst::Instantie().Afmelden(this);
    ClsVensterDialoog::hideEvent(gebeurtenis);
}

void TDlgSelecteerPersoon::changeEvent(QEvent* gebeurtenis)
{
    // ActivationChange comes on gaining and on losing activation; only the loss stores the place,
    // and only while the window is visible.
    if (gebeurtenis->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        FormDeactivate();
    ClsVensterDialoog::changeEvent(gebeurtenis);
}
