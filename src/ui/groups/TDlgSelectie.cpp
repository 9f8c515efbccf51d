/*
 * Wraps a TCmpSelectie editor in a dialog with OK and Annuleer. The constructor loads the caller's
 * criterion into the editor, and ButOKClick reads it back into Criterion before it accepts. The
 * button and the Enter key both end in ButOKClick, so a value that can't be read holds the dialog
 * open either way.
 */
#include "ui/groups/TDlgSelectie.h"

#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/groups/TCmpSelectie.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TDlgSelectie::TDlgSelectie(QObject* eigenaar, const ClsConditie& criterium) : ClsVensterDialoog(eigenaar)
{
    setObjectName(u"DlgSelectie"_s);
    setWindowTitle(u"Selectieregel"_s);
    setProperty(HelpContextEigenschap, Helpcontext);
    Label1 = new QLabel(u"Selecteer de personen waarvoor geldt dat:"_s, this);
    Label1->setObjectName(u"Label1"_s);
    QFont vet = Label1->font();
    vet.setBold(true);
    Label1->setFont(vet);
    auto* kader = new QFrame(this);
    kader->setObjectName(u"Bevel1"_s);
    kader->setFrameShape(QFrame::StyledPanel);
    pnlSelectie = new QWidget(kader);
    pnlSelectie->setObjectName(u"pnlSelectie"_s);
    pnlSelectie->setMinimumSize(360, 183);
    ButOK = new QPushButton(u"OK"_s, this);
    ButOK->setObjectName(u"ButOK"_s);
    ButOK->setDefault(true);
    ButAnnuleer = new QPushButton(u"Annuleer"_s, this);
    ButAnnuleer->setObjectName(u"ButAnnuleer"_s);
    for (QPushButton* k : {ButOK, ButAnnuleer})
        k->setMinimumSize(75, 25);
    // ButOK has to exist by now, because the editor is handed the button itself.
    Editor = new TCmpSelectie(pnlSelectie, ButOK);
    ClsFormulierbouwer(pnlSelectie, ClsFormulierbouwer::zonderMarges()).ruim(Editor);
    ClsFormulierbouwer(kader, ClsFormulierbouwer::Marges{12, 10, 12, 10, 0}).ruim(pnlSelectie);
    {
        ClsFormulierbouwer b(this, ClsFormulierbouwer::Marges{11, 11, 11, 11, 0, 6});
        b.voeg(Label1, 0);
        b.ruim(kader);
        b.knoppen({ButOK, ButAnnuleer});
    }
    zetVensterkind({.vertalen = true});
    Construeer();
    Criterion = criterium;
    Editor->LoadCriterion(Criterion);
    connect(ButOK, &QPushButton::clicked, this, &TDlgSelectie::ButOKClick);
    connect(ButAnnuleer, &QPushButton::clicked, this, &QDialog::reject);
}

void TDlgSelectie::ButOKClick()
{
    // Enter calls this method directly, so a disabled button has to be tested for here.
    if (!ButOK->isEnabled())
        return;
    try {
        // When the read throws, the assignment doesn't happen and Criterion keeps its former
        // value.
        Criterion = Editor->ReadCriterion();
    } catch (const std::exception& fout) {
        ShowError(QString::fromUtf8(fout.what()));
        Editor->TxtWaarde->setFocus();
        return;
    }
    accept();
}

void TDlgSelectie::showEvent(QShowEvent* gebeurtenis)
{
    ClsVensterDialoog::showEvent(gebeurtenis);
    // isVisibleTo asks about the box relative to the dialog, so a box that is hidden within the
    // editor doesn't get the focus.
    if (Criterion.Rubriek == -980 && Editor->TxtWaarde->isVisibleTo(this) && Editor->TxtWaarde->isEnabled())
        Editor->TxtWaarde->setFocus();
    else
        Editor->setFocus();
}

void TDlgSelectie::keyPressEvent(QKeyEvent* gebeurtenis)
{
    // Enter stops here and doesn't reach QDialog's own search for a default button; other keys,
    // Escape among them, go on to the base.
    if ((gebeurtenis->key() == Qt::Key_Return || gebeurtenis->key() == Qt::Key_Enter)) {
        ButOKClick();
        return;
    }
    ClsVensterDialoog::keyPressEvent(gebeurtenis);
}

void TDlgSelectie::done(int resultaat)
{
    // Runs after OK and after Annuleer alike; without a translation table there is nothing to turn
    // back.
    if (Nskestrum::Translations)
        Nskestrum::Translations->VertaalComponentTerug(this);
    ClsVensterDialoog::done(resultaat);
}
