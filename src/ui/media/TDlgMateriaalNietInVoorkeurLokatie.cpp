/*
 * Puts a three-way question and turns the button pressed into the result code of exec(). Each
 * button ends the dialog through done() with its own constant, because reject() is overridden to
 * do nothing. Vraag wraps the whole cycle: it builds the dialog on the stack, runs it and returns
 * one of the three codes.
 */
#include "ui/media/TDlgMateriaalNietInVoorkeurLokatie.h"

#include "ui/base/ClsFormulierbouwer.h"
#include "util/Vertaal.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

TDlgMateriaalNietInVoorkeurLokatie::TDlgMateriaalNietInVoorkeurLokatie(QObject* eigenaar) : ClsVensterDialoog(eigenaar)
{
    setObjectName(u"DlgMateriaalNietInVoorkeurLokatie"_s);
    // CustomizeWindowHint switches off the default title bar buttons, and the title hint brings
    // back the caption alone.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(Vertaal(u"Bestand niet in voorkeurslocatie"_s));
    setModal(true);
    ClsFormulierbouwer b(this, ClsFormulierbouwer::Marges{16, 16, 16, 12, 12});
    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    Image1->setFixedSize(35, 35);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    Label1 = NsFormulier::label(this, Vertaal(u"Het bestand staat niet op de locatie die is opgegeven bij de Eigenschappen."_s),
                                "Label1");
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(400);
    b.breedRij({Image1, Label1}, 0);
    b.afstand(12);
    ButKopie = NsFormulier::drukknop(this, "ButKopie", Vertaal(u"Maak kopie"_s));
    ButVerplaats = NsFormulier::drukknop(this, "ButVerplaats", Vertaal(u"Verplaats"_s));
    ButAnnuleer = NsFormulier::drukknop(this, "ButAnnuleer", Vertaal(u"Annuleer"_s));
    for (QPushButton* knop : {ButKopie, ButVerplaats, ButAnnuleer})
        knop->setMinimumSize(75, 25);
    b.knoppen({ButKopie, ButVerplaats, ButAnnuleer}, Qt::AlignHCenter);
    Construeer();
    connect(ButKopie, &QPushButton::clicked, this, [this] { done(MaakKopie); });
    connect(ButVerplaats, &QPushButton::clicked, this, [this] { done(Verplaats); });
    // Cancel has to call done() itself: connected to reject() it would leave the dialog open.
    connect(ButAnnuleer, &QPushButton::clicked, this, [this] { done(Annuleer); });
}

int TDlgMateriaalNietInVoorkeurLokatie::Vraag(QWidget* eigenaar)
{
    TDlgMateriaalNietInVoorkeurLokatie dialoog(eigenaar);
    const int antwoord = dialoog.exec();
    // A result other than copy or move counts as cancel, so an exec() that ends with 0 answers 2
    // and the caller links nothing.
    return antwoord == MaakKopie || antwoord == Verplaats ? antwoord : Annuleer;
}
