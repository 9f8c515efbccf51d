/*
 * Builds a fixed, framed pair of label and bar once, then lets one job after another reuse it.
 * Start resets the text and the bar and gets the window painted, Stap moves the bar and Einde
 * hides the window again. All of it runs on the caller's thread, so between steps the window
 * reacts only as far as that caller lets events through.
 */
#include "ui/base/TFrmVoortgangsbalk.h"

#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsVertaaltabel.h"

#include "platform/widgets/NsKleuren.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>

#include <algorithm>

TFrmVoortgangsbalk::TFrmVoortgangsbalk(QObject* eigenaar) : ClsVensterDialoog(eigenaar)
{
    setObjectName(QStringLiteral("FrmVoortgangsbalk"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAutoFillBackground(true);
    QPalette palet = palette();
    palet.setColor(QPalette::Window, NsKleuren::NaarQColor(NsKleuren::Knopvlak));
    setPalette(palet);

    Bevel2 = new QFrame(this);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFrameShape(QFrame::Box);
    Bevel2->setFrameShadow(QFrame::Sunken);

    Label = new QLabel(QStringLiteral("Bestand"), Bevel2);
    Label->setObjectName(QStringLiteral("Label"));

    pbTotaal = new QProgressBar(Bevel2);
    pbTotaal->setObjectName(QStringLiteral("pbTotaal"));
    pbTotaal->setMinimumSize(192, 18);
    pbTotaal->setRange(0, 100);
    pbTotaal->setValue(50);
    pbTotaal->setTextVisible(false);
    // Balkkleur holds red in its lowest byte: 2469894 = 6 + 176 × 256 + 37 × 65536, so %1 becomes
    // #06b025.
    pbTotaal->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid #808080; border-radius: 0px; }"
                                           "QProgressBar::chunk { background-color: %1; }")
                                .arg(NsKleuren::NaarQColor(Balkkleur).name()));

    ClsFormulierbouwer b(this);
    b.minimumBreedte(228);
    ClsFormulierbouwer& vak = b.groep(Bevel2, 1);
    vak.breedRij({Label}, 0);
    vak.breedRij({pbTotaal}, 0);
    layout()->setSizeConstraint(QLayout::SetMinimumSize);

    zetVensterkind({.vertalen = true});
    Construeer();
}

void TFrmVoortgangsbalk::closeEvent(QCloseEvent* gebeurtenis)
{
    // Einde still works, because hide() sends no close event.
    gebeurtenis->ignore();
}

// QDialog turns Escape into reject(), which would hide the window in the middle of a job.
void TFrmVoortgangsbalk::reject()
{
}

void TFrmVoortgangsbalk::Start(const QString& titel, const QString& tekst, int maximum)
{
    setWindowTitle(titel);
    Label->setText(tekst);
    pbTotaal->setMaximum(std::max(1, maximum));   // 0 would turn the bar into a busy indicator
    pbTotaal->setValue(0);
    show();
    // show() alone leaves the painting to the event loop, which a busy job does not reach.
    // processEvents also delivers other waiting events, so other handlers can run before Start
    // returns.
    repaint();
    QCoreApplication::processEvents();
}

void TFrmVoortgangsbalk::Stap(int positie)
{
    // The position is absolute, from 0 up to the maximum of Start; QProgressBar ignores a value
    // outside its range.
    pbTotaal->setValue(positie);
}

void TFrmVoortgangsbalk::Einde()
{
    hide();
}
