/*
 * Lets the user pick one text out of a list by radio button. Both constructors build the same
 * fixed parts, a scroll area above a panel with the OK button; the one with texts then adds the
 * buttons and fits the window to them. The window ends through done(), and GekozenIndex() tells
 * the choice by its place in Teksten.
 */
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/TFrmPersoonSelecteren.h"

#include "ui/base/Nsstyle.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include <algorithm>

using namespace Qt::StringLiterals;

TFrmPersoonSelecteren::TFrmPersoonSelecteren(QObject* eigenaar) : ClsVensterDialoog(eigenaar, Randstijl::Aanpasbaar)
{
    bouwOntwerp();
    Construeer();
}

TFrmPersoonSelecteren::TFrmPersoonSelecteren(QObject* eigenaar, const QStringList& teksten)
    : ClsVensterDialoog(eigenaar, Randstijl::Aanpasbaar)
{
    bouwOntwerp();
    Construeer();
    Teksten = teksten;
    {
        ClsFormulierbouwer keuzes(GroupBox1, ClsFormulierbouwer::Marges{10, 8, 10, 8, 0, 3});
        const int grootte = Nsstyle::ScaleOffset();
        for (qsizetype i = 0; i < Teksten.size(); ++i) {
            // The shared parent makes the buttons exclude each other.
            auto* knop = new QRadioButton(GroupBox1);
            QFont lettertype = knop->font();
            // Converts points to pixels: 10 at 96 dots per inch gives 960 / 72 = 13. The lower
            // bound is there because a pixel size must be above zero.
            lettertype.setPixelSize(std::max(1, grootte * logicalDpiY() / 72));
            knop->setFont(lettertype);
            knop->setText(Teksten[i]);
            knop->setObjectName(u"Keuze"_s + QString::number(i));
            keuzes.breedRij({knop}, 0);
            // Added in the order of Teksten, so an index found here is valid there too.
            Keuzeknoppen.push_back(knop);
        }
    }
    // As high as the choices need, but no higher than the main window; more scroll.
    ensurePolished();
    const QSize nodig = GroupBox1->sizeHint();
    int hoogte = nodig.height() + 2 * ScrollBox1->frameWidth() + PanelBottom->sizeHint().height();
    if (QWidget* hoofd = ClsVensterbasis::Hoofdvenster())
        hoogte = std::min(hoogte, hoofd->height());
    // The lower bound of 122 is applied last and wins over the main window's height: with a main
    // window of 100 high this one still gets 122.
    resize(std::max(width(), nodig.width()), std::max(hoogte, 122));
}

TFrmPersoonSelecteren::~TFrmPersoonSelecteren() = default;

void TFrmPersoonSelecteren::bouwOntwerp()
{
    setObjectName(u"FrmPersoonSelecteren"_s);
    setWindowTitle(u"Persoon selecteren"_s);
    resize(350, 122);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(u"ScrollBox1"_s);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(true);
    // Made without a parent; setWidget() below hands it to the scroll area, which then owns it.
    auto* inhoud = new QWidget;
    GroupBox1 = new QGroupBox(inhoud);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    ClsFormulierbouwer(inhoud, ClsFormulierbouwer::zonderMarges()).ruim(GroupBox1);
    ScrollBox1->setWidget(inhoud);
    PanelBottom = new QWidget(this);
    PanelBottom->setObjectName(u"PanelBottom"_s);
    OkKnop = new QPushButton(u"OK"_s, PanelBottom);
    OkKnop->setObjectName(u"OkKnop"_s);
    OkKnop->setMinimumSize(80, 25);
    OkKnop->setDefault(true);
    ClsFormulierbouwer(PanelBottom, ClsFormulierbouwer::Marges{6, 6, 6, 8, 0}).knoppen({OkKnop}, Qt::AlignHCenter);
    {
        ClsFormulierbouwer geheel(this, ClsFormulierbouwer::zonderMarges());
        geheel.ruim(ScrollBox1);
        geheel.breedRij({PanelBottom}, 0);
    }
    // OK is accepted without a selection, so GekozenIndex() can be -1 after a result of 1.
    connect(OkKnop, &QPushButton::clicked, this, [this] { done(1); });
}

int TFrmPersoonSelecteren::GekozenIndex() const
{
    for (size_t i = 0; i < Keuzeknoppen.size(); ++i)
        if (Keuzeknoppen[i] != nullptr && Keuzeknoppen[i]->isChecked())
            return int(i);
    return -1;
}

void TFrmPersoonSelecteren::reject()
{
    // QDialog's own reject() would end with 0; Escape must give the 2 that callers expect.
    done(2);
}
