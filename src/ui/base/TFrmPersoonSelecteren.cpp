#include "ui/base/TFrmPersoonSelecteren.h"

#include "ui/base/Nsstyle.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <cmath>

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
    const double s = Nsstyle::ScaledSize();
    const double stap = 20 * s;
    const int grootte = Nsstyle::ScaleOffset();
    for (qsizetype i = 0; i < Teksten.size(); ++i) {
        auto* knop = new QRadioButton(GroupBox1);
        QFont lettertype = knop->font();
        lettertype.setPixelSize(std::max(1, grootte * logicalDpiY() / 72));
        knop->setFont(lettertype);
        knop->setGeometry(10, int(17 * s + double(i) * stap), int(GroupBox1->width() * s - 20), int(17 * s));
        knop->setText(Teksten[i]);
        knop->setObjectName(u"Keuze"_s + QString::number(i));
        Keuzeknoppen.push_back(knop);
    }
    double hoogte = double(Teksten.size()) * stap + 100;
    if (QWidget* hoofd = ClsVensterbasis::Hoofdvenster())
        hoogte = std::min(hoogte, double(hoofd->height()));
    resize(width(), int(hoogte));
    GroupBox1->setFixedHeight(GroupBox1->height() + int(double(Teksten.size()) * stap));
    ScrollBox1->widget()->setFixedHeight(GroupBox1->height() + 20);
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
    ScrollBox1->setGeometry(0, 0, 350, 81);
    auto* inhoud = new QWidget;
    inhoud->setFixedSize(350, 81);
    GroupBox1 = new QGroupBox(inhoud);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    GroupBox1->setGeometry(0, 0, 350, 81);
    ScrollBox1->setWidget(inhoud);
    PanelBottom = new QWidget(this);
    PanelBottom->setObjectName(u"PanelBottom"_s);
    PanelBottom->setGeometry(0, 81, 350, 41);
    OkKnop = new QPushButton(u"OK"_s, PanelBottom);
    OkKnop->setObjectName(u"OkKnop"_s);
    OkKnop->setGeometry(110, 6, 80, 25);
    OkKnop->setDefault(true);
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
    done(2);
}

void TFrmPersoonSelecteren::resizeEvent(QResizeEvent* gebeurtenis)
{
    ClsVensterDialoog::resizeEvent(gebeurtenis);
    const int onder = PanelBottom->height();
    PanelBottom->setGeometry(0, height() - onder, width(), onder);
    ScrollBox1->setGeometry(0, 0, width(), height() - onder);
}
