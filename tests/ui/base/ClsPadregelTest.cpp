#include "ui/base/ClsPadregel.h"

#include "platform/widgets/NsKlassennamen.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The edit takes what the caption and the button leave, so that rows of the same caption
// width keep their edits in one column whatever the row's width.
TEST(ClsPadregel, TheEditTakesTheWidthThatTheCaptionAndTheButtonLeave)
{
    QWidget venster;
    venster.resize(500, 100);
    ClsPadregel smal(u"GEDCOM"_s, 70, &venster);
    smal.setGeometry(16, 10, 331, 23);
    ClsPadregel breed(u"Stamboom"_s, 70, &venster);
    breed.setGeometry(16, 40, 443, 23);
    venster.show();
    QApplication::processEvents();

    EXPECT_EQ(smal.Pad->x(), breed.Pad->x());
    EXPECT_GE(smal.Pad->x(), 74);
    EXPECT_EQ(smal.Knop->geometry().right(), 330);
    EXPECT_EQ(breed.Knop->geometry().right(), 442);
    EXPECT_EQ(breed.Pad->width() - smal.Pad->width(), 112);
    EXPECT_EQ(smal.Bijschrift->text(), u"GEDCOM"_s);
    EXPECT_EQ(smal.Bijschrift->buddy(), smal.Pad);
    // A panel to the walks over a form, so that its parts are scaled and styled.
    EXPECT_EQ(NsKlassennamen::Klassenaam(&smal), u"TPanel"_s);
}

} // namespace
