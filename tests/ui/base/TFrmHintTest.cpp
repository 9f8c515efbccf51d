/*
 * Calls Toon on the hint window with a place, an idle handler and a text, and reads back its size,
 * position and contents. Sizes follow from the lines that Regels makes of the text and from the
 * FontSize preference; that is program-wide, so the fixture saves and restores it. The idle
 * service is shared as well, so the test that registers owners there also signs them off.
 */
#include "ui/base/TFrmHint.h"

#include "settings/Nsinstellingen.h"
#include "Schermafdruk.h"
#include "ui/Indelingscontrole.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

class TFrmHintTest : public ::testing::Test {
protected:
    void SetUp() override { m_grootte = Nsinstellingen::PreferencesMain.FontSize; }
    void TearDown() override { Nsinstellingen::PreferencesMain.FontSize = m_grootte; }

private:
    int m_grootte = 0;
};

// Gives the width of a separate hint with just this text, at the font size set at that moment.
// Comparing with it avoids fixed pixel widths, which differ with the installed fonts.
int breedteVan(const QString& tekst)
{
    TFrmHint hint;
    hint.Toon(0, 0, {}, tekst);
    return hint.width();
}

} // namespace

TEST_F(TFrmHintTest, SizeFollowsTheLinesAndTheFontSize)
{
    const QString lang = u"* 12-03-1901 Amsterdam, een lange regel"_qs;
    const QString tekst = u"Jan Jansen\r\n"_qs + lang + u"\r\nkort"_qs;
    const QStringList regels = TFrmHint::Regels(tekst);
    ASSERT_EQ(regels.size(), 3);
    // For three lines, 3 * 12 * 1.6 = 57.6 becomes 57, and 3 * 10 * 1.6 is exactly 48. The larger
    // size comes first, so the second round can check that the window got narrower.
    const struct {
        int grootte;
        int hoogte;   // 1.6 times the font size per line
    } gevallen[] = {{12, 57}, {10, 48}};
    int vorigeBreedte = 0;
    for (const auto& g : gevallen) {
        Nsinstellingen::PreferencesMain.FontSize = g.grootte;
        TFrmHint hint;
        hint.Toon(100, 120, {}, tekst);
        EXPECT_TRUE(hint.isVisible());
        EXPECT_EQ(hint.pos(), QPoint(100, 120));
        EXPECT_EQ(hint.height(), g.hoogte);
        // The widest line sets the width, with room beside it.
        EXPECT_EQ(hint.width(), breedteVan(lang));
        EXPECT_GT(hint.width(), breedteVan(u"Jan Jansen"_qs));
        EXPECT_GT(hint.width(), QFontMetrics(hint.font()).horizontalAdvance(lang));
        // The box joins its lines with a single newline, while the text went in with \r\n, so the
        // comparison is with the split lines.
        EXPECT_EQ(hint.Memo->toPlainText(), regels.join(u'\n'));
        if (vorigeBreedte != 0) {
            EXPECT_LT(hint.width(), vorigeBreedte);   // the smaller font gives a narrower window
        }
        vorigeBreedte = hint.width();
    }
}

TEST_F(TFrmHintTest, EveryLineOfTheOnlineResultsShowsWholeAtFontSizeTenAndFifteen)
{
    const QString tekst = u"Nieuw: \r\nEchtgeno(o)t(e) (Smart Match\u2122) \r\nVader (Record Match) \r\n\r\n"
                          u"Aanvulling: \r\nGeboorteplaats (Smart Match\u2122) "_qs;
    for (const int grootte : {10, 15}) {
        Nsinstellingen::PreferencesMain.FontSize = grootte;
        // Owned by a window, as in the program: the style then gives the text area the
        // font size of the preference, apart from the window's own font.
        QWidget hoofdvenster;
        TFrmHint hint(&hoofdvenster);
        // If both fonts had the same size, a width measured with the wrong one would go unnoticed
        // and the checks below would prove little.
        ASSERT_NE(QFontInfo(hint.Memo->font()).pixelSize(), QFontInfo(hint.font()).pixelSize());
        hint.Toon(100, 100, {}, tekst);
        // Nothing scrolls out of sight, and the widest line fits inside the text's margins.
        EXPECT_EQ(hint.Memo->horizontalScrollBar()->maximum(), 0) << grootte;
        EXPECT_EQ(hint.Memo->verticalScrollBar()->maximum(), 0) << grootte;
        const QFontMetrics maten(hint.Memo->font());
        // The document margin lies on both sides of the text, hence twice.
        const int marge = 2 * static_cast<int>(hint.Memo->document()->documentMargin());
        for (const QString& regel : TFrmHint::Regels(tekst))
            EXPECT_LE(maten.horizontalAdvance(regel) + marge, hint.Memo->viewport()->width()) << grootte << " " << regel.toStdString();
        // The text has six lines, counting the empty one between the two groups.
        EXPECT_LE(6 * maten.lineSpacing() + marge, hint.Memo->viewport()->height()) << grootte;
        EXPECT_TRUE(Indelingscontrole::Fouten(hint).isEmpty()) << Indelingscontrole::Fouten(hint).join(u'\n').toStdString();
        EXPECT_TRUE(BewaarSchermafdruk(hint, u"FrmHint-onlinezoekresultaat-"_qs + QString::number(grootte)));
    }
}

TEST_F(TFrmHintTest, RegelsSplitsTheTextIntoLines)
{
    // An empty text has no lines at all. A break at the end adds no empty line, but an empty line
    // in the middle is kept.
    EXPECT_TRUE(TFrmHint::Regels(QString()).isEmpty());
    EXPECT_EQ(TFrmHint::Regels(u"a\r\n"_qs), QStringList{u"a"_qs});
    EXPECT_EQ(TFrmHint::Regels(u"a\n\nb"_qs), (QStringList{u"a"_qs, u""_qs, u"b"_qs}));
}

TEST_F(TFrmHintTest, AnEmptyTextGivesHeightZeroAndTheFontSizeAsWidth)
{
    Nsinstellingen::PreferencesMain.FontSize = 12;
    TFrmHint hint;
    hint.Toon(50, 50, {}, QString());
    // Without lines there is no text width, and one font size is what remains.
    EXPECT_EQ(hint.width(), 12);
    EXPECT_EQ(hint.height(), 0);
}

TEST_F(TFrmHintTest, ShowingAgainMovesTheWindowAndReplacesTheIdleHandler)
{
    Nsinstellingen::PreferencesMain.FontSize = 12;
    TFrmHint hint;
    // Plain objects will do as owners, since the service is asked about them by address.
    QObject hoofdvenster;
    QObject groepen;
    int aantal = 0;
    hint.Toon(10, 10, {&hoofdvenster, [&aantal] { ++aantal; }}, u"een"_qs);
    EXPECT_TRUE(ClsIdleDienst::Instantie().IsAangemeld(&hoofdvenster));
    hint.Toon(200, 150, {&groepen, [] {}}, u"een\ntwee"_qs);
    EXPECT_EQ(hint.pos(), QPoint(200, 150));
    // Two lines at size 12: 2 * 12 * 1.6 = 38.4, which becomes 38.
    EXPECT_EQ(hint.height(), 38);
    EXPECT_EQ(hint.IdleVanAanroeper.eigenaar, &groepen);

    // A hint without idle work takes nobody's idle work away.
    hint.Toon(20, 20, {}, u"drie"_qs);
    EXPECT_TRUE(ClsIdleDienst::Instantie().IsAangemeld(&hoofdvenster));
    ClsIdleDienst::Instantie().VoerUit();
    // The handler from the first Toon still runs, and runs once, after two later calls with
    // another handler and with none.
    EXPECT_EQ(aantal, 1);
    // Both owners and the counter are locals, while the service lives on. Left registered, the
    // first handler would later write to a counter that is gone.
    ClsIdleDienst::Instantie().Afmelden(&hoofdvenster);
    ClsIdleDienst::Instantie().Afmelden(&groepen);
}

TEST_F(TFrmHintTest, AHintOffTheScreenComesBack)
{
    TFrmHint hint;
    hint.Toon(-5000, -5000, {}, u"ver weg"_qs);
    const QRect scherm = QGuiApplication::primaryScreen()->geometry();
    // Asks for overlap with the primary screen, not for a window that lies wholly inside it.
    EXPECT_TRUE(scherm.intersects(hint.frameGeometry()));
}
