/*
 * Asks one question in a modal window and ends it through done() with a result code. The
 * constructor builds the widgets first, lets the window base finish them and then puts in the
 * caller's texts and the signals. An accepted text is copied from the edit field to m_antwoord,
 * which stays empty when the user cancels.
 */
#include "ui/base/TDlgVraagInvoer.h"

#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsVertaaltabel.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

TDlgVraagInvoer::TDlgVraagInvoer(QObject* eigenaar, const QString& titel, const QString& vraag, bool alleenCijfers)
    : ClsVensterDialoog(eigenaar)
{
    bouwOntwerp();
    zetVensterkind({.vertalen = true});
    Construeer();
    // These texts must come after bouwOntwerp(), which puts the placeholder "Vraag" in both the
    // title and the label.
    setWindowTitle(titel);
    Vraag->setText(vraag);
    // The pattern also matches no digits at all, so "12a" cannot be typed but an empty field can;
    // butOKClick() refuses that one.
    if (alleenCijfers)
        Antwoord->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), Antwoord));
    connect(butOK, &QPushButton::clicked, this, [this] { butOKClick(); });
    connect(butCancel, &QPushButton::clicked, this, [this] { done(2); });
}

TDlgVraagInvoer::~TDlgVraagInvoer() = default;

void TDlgVraagInvoer::bouwOntwerp()
{
    setObjectName(u"DlgVraagInvoer"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(u"Vraag"_s);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(u"Bevel1"_s);
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);

    Vraag = new QLabel(u"Vraag"_s, Bevel1);
    Vraag->setObjectName(u"Vraag"_s);
    QFont vet = Vraag->font();
    vet.setBold(true);
    Vraag->setFont(vet);

    Antwoord = new QLineEdit(Bevel1);
    Antwoord->setObjectName(u"Antwoord"_s);

    butOK = new QPushButton(u"OK"_s, this);
    butOK->setObjectName(u"butOK"_s);
    butOK->setMinimumSize(75, 25);
    butOK->setDefault(true);

    butCancel = new QPushButton(u"Annuleer"_s, this);
    butCancel->setObjectName(u"butCancel"_s);
    butCancel->setMinimumSize(75, 25);
    // Without auto-default, Enter still goes to butOK while this button has the focus.
    butCancel->setAutoDefault(false);

    ClsFormulierbouwer b(this);
    b.minimumBreedte(387);
    ClsFormulierbouwer& vak = b.groep(Bevel1);
    vak.voeg(Vraag, 0);
    vak.breedRij({Antwoord}, 0);
    b.afstand(6);
    b.knoppen({butOK, butCancel});
    layout()->setSizeConstraint(QLayout::SetMinimumSize);

    // The answer comes first in the tab order.
    setTabOrder(Antwoord, butOK);
    setTabOrder(butOK, butCancel);
    Antwoord->setFocus();
}

void TDlgVraagInvoer::butOKClick()
{
    if (Antwoord->text().isEmpty()) {
        ShowError(u"Geen antwoord ingevoerd"_s);
        return;
    }
    m_antwoord = Antwoord->text();
    done(1);
}

void TDlgVraagInvoer::reject()
{
    // No button answers to Escape.
}

void TDlgVraagInvoer::closeEvent(QCloseEvent* gebeurtenis)
{
    gebeurtenis->accept();
    // Ends exec() with the same result as the cancel button. A window that is already hidden keeps
    // the result it has.
    if (isVisible())
        done(2);
}

void TDlgVraagInvoer::showEvent(QShowEvent* gebeurtenis)
{
    ClsVensterDialoog::showEvent(gebeurtenis);
    Antwoord->setFocus();
}

void TDlgVraagInvoer::hideEvent(QHideEvent* gebeurtenis)
{
    ClsVensterDialoog::hideEvent(gebeurtenis);
    // A spontaneous hide comes from the window system, such as minimising, and leaves the
    // translated texts in place.
    if (!gebeurtenis->spontaneous())
        Vertaaltabel().VertaalComponentTerug(this);
}
