#include "ui/base/TDlgVraagInvoer.h"

#include "ui/base/ClsVertaaltabel.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

TDlgVraagInvoer::TDlgVraagInvoer(QObject* eigenaar, const QString& titel, const QString& vraag, bool alleenCijfers)
    : ClsVensterDialoog(eigenaar)
{
    bouwOntwerp();
    Construeer();
    setWindowTitle(titel);
    Vraag->setText(vraag);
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
    resize(387, 142);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(u"Bevel1"_s);
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 369, 81);

    Vraag = new QLabel(u"Vraag"_s, this);
    Vraag->setObjectName(u"Vraag"_s);
    QFont vet = Vraag->font();
    vet.setBold(true);
    Vraag->setFont(vet);
    Vraag->setGeometry(16, 20, 353, 17);

    Antwoord = new QLineEdit(this);
    Antwoord->setObjectName(u"Antwoord"_s);
    Antwoord->setGeometry(16, 48, 353, 21);

    butOK = new QPushButton(u"OK"_s, this);
    butOK->setObjectName(u"butOK"_s);
    butOK->setGeometry(220, 103, 75, 25);
    butOK->setDefault(true);

    butCancel = new QPushButton(u"Annuleer"_s, this);
    butCancel->setObjectName(u"butCancel"_s);
    butCancel->setGeometry(301, 103, 75, 25);
    butCancel->setAutoDefault(false);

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
    if (isVisible())
        done(2);
}

void TDlgVraagInvoer::showEvent(QShowEvent* gebeurtenis)
{
    if (!gebeurtenis->spontaneous())
        Vertaaltabel().VertaalComponent(this);
    ClsVensterDialoog::showEvent(gebeurtenis);
    Antwoord->setFocus();
}

void TDlgVraagInvoer::hideEvent(QHideEvent* gebeurtenis)
{
    ClsVensterDialoog::hideEvent(gebeurtenis);
    if (!gebeurtenis->spontaneous())
        Vertaaltabel().VertaalComponentTerug(this);
}
