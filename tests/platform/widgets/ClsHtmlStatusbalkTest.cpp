/*
 * Exercises the HTML status bar and the hint label as live widgets, through their public calls.
 * The bar tests set panel widths first and texts after, then read back texts, size hints and, once
 * the bar is shown and events are processed, the laid-out widths. The label test sends a hand-made
 * mouse press and listens to the signal that carries the link's target.
 */
#include "platform/widgets/ClsHintLabel.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"

#include <QApplication>
#include <algorithm>
#include <QMouseEvent>
#include <gtest/gtest.h>

TEST(ClsHtmlStatusbalk, PanelenHoudenHunTekstBijVernieuwen)
{
    ClsHtmlStatusbalk balk;
    balk.zetPanelen({80, 80, 120, -1});
    ASSERT_EQ(balk.aantalPanelen(), 4);
    balk.zetPaneeltekst(0, u"<b>Personen</b> 12"_qs);
    balk.zetPaneeltekst(3, u"Selectie"_qs);
    balk.zetPaneeltekst(9, u"buiten"_qs);   // no such panel: ignored
    balk.VernieuwPanelen();
    EXPECT_EQ(balk.paneeltekst(0), u"<b>Personen</b> 12");
    EXPECT_EQ(balk.paneeltekst(1), u"");
    EXPECT_EQ(balk.paneeltekst(3), u"Selectie");
    EXPECT_EQ(balk.paneel(0)->sizeHint().width(), std::max(80, balk.paneel(0)->minimumSizeHint().width()));
}

TEST(ClsHtmlStatusbalk, APanelsWidthIsItsLeastAndALongerTextWidensIt)
{
    ClsHtmlStatusbalk balk;
    balk.zetPanelen({80, 80, 16});
    balk.zetPaneeltekst(0, u"Toegevoegd 28-12-2026 01:51  (GEDCOM)"_qs);
    balk.zetPaneeltekst(1, u"kort"_qs);
    balk.resize(900, 24);
    balk.show();
    QApplication::processEvents();
    EXPECT_GE(balk.paneel(0)->width(), balk.paneel(0)->sizeHint().width());
    EXPECT_GT(balk.paneel(0)->width(), 80);
    // The room that is left stays at the right; the short panels keep their widths.
    EXPECT_EQ(balk.paneel(1)->width(), 80);
    EXPECT_EQ(balk.paneel(2)->width(), 16);
    // Too narrow a bar: the empty panel gives up its room before a text is cut.
    balk.zetPaneeltekst(1, QString());
    // Leaves 40 pixels beside the first panel's text, where the other two panels ask for 80 + 16 =
    // 96, so something has to shrink.
    balk.resize(balk.paneel(0)->sizeHint().width() + 40, 24);
    QApplication::processEvents();
    EXPECT_GE(balk.paneel(0)->width(), balk.paneel(0)->sizeHint().width());
    EXPECT_LT(balk.paneel(1)->width(), 80);
}

TEST(ClsHintLabel, KlikOpLinkMeldtHetDoel)
{
    ClsHintLabel label;
    label.zetTekst(uR"(<a href="https://example.org/x?a=1&amp;b=2">site</a>)"_qs);
    label.resize(label.sizeHint());
    label.show();
    QString gemeld;
    QObject::connect(&label, &ClsHintLabel::linkGeklikt, [&gemeld](const QString& doel) { gemeld = doel; });

    QPoint punt(-1, -1);
    // Walks along the middle line until linkOp reports a target, so the test does not depend on
    // the font's letter widths. punt keeps x = -1 when no link is found, which the ASSERT below
    // catches.
    for (int x = 0; x < label.width() && punt.x() < 0; ++x) {
        if (!label.linkOp(QPointF(x, label.height() / 2.0)).isEmpty())
            punt = QPoint(x, label.height() / 2);
    }
    ASSERT_GE(punt.x(), 0);
    QMouseEvent druk(QEvent::MouseButtonPress, QPointF(punt), QPointF(label.mapToGlobal(punt)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&label, &druk);
    // The escaped ampersand in the href must arrive decoded.
    EXPECT_EQ(gemeld, u"https://example.org/x?a=1&b=2");
}
