#include "ui/base/ClsPadregel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

ClsPadregel::ClsPadregel(const QString& bijschrift, int bijschriftBreedte, QWidget* ouder)
    : QFrame(ouder), Bijschrift(new QLabel(bijschrift, this)), Pad(new QLineEdit(this)), Knop(new QToolButton(this))
{
    Bijschrift->setMinimumWidth(bijschriftBreedte);
    Bijschrift->setBuddy(Pad);
    Knop->setAutoRaise(true);
    Knop->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    Knop->setMinimumSize(23, 22);
    auto* rij = new QHBoxLayout(this);
    rij->setContentsMargins(0, 0, 0, 0);
    rij->setSpacing(4);
    rij->addWidget(Bijschrift);
    rij->addWidget(Pad, 1);
    rij->addWidget(Knop);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}
