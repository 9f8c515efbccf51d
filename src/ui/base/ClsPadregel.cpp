/*
 * Builds a row of caption, edit field and folder button, in which only the field takes the spare
 * width.
 */
#include "ui/base/ClsPadregel.h"

#include "ui/base/ClsFormulierbouwer.h"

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
    {
        // The builder finishes its columns in its destructor, so the block ends it here, after
        // geenRuimteOnder has had its say.
        ClsFormulierbouwer b(this, ClsFormulierbouwer::Marges{0, 0, 0, 0, 0, 0, 4});
        b.delenRij({{Bijschrift}, {Pad, 1}, {Knop}});
        b.geenRuimteOnder();
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}
