#include "ui/base/TFrmHint.h"

#include "settings/Nsinstellingen.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

class TFrmHintTest : public ::testing::Test {
protected:
    void SetUp() override { m_grootte = Nsinstellingen::PreferencesMain.FontSize; }
    void TearDown() override { Nsinstellingen::PreferencesMain.FontSize = m_grootte; }

private:
    int m_grootte = 0;
};

int breedste(const QWidget& venster, const QStringList& regels)
{
    int breedte = 0;
    for (const QString& regel : regels)
        breedte = std::max(breedte, QFontMetrics(venster.font()).horizontalAdvance(regel));
    return breedte;
}

} // namespace

TEST_F(TFrmHintTest, GrootteVolgtDeRegelsEnDeLettergrootte)
{
    const QString tekst = u"Jan Jansen\r\n* 12-03-1901 Amsterdam, een lange regel\r\nkort"_qs;
    const QStringList regels = TFrmHint::Regels(tekst);
    ASSERT_EQ(regels.size(), 3);
    for (const int grootte : {12, 10}) {
        Nsinstellingen::PreferencesMain.FontSize = grootte;
        TFrmHint hint;
        hint.Toon(100, 120, {}, tekst);
        EXPECT_TRUE(hint.isVisible());
        EXPECT_EQ(hint.pos(), QPoint(100, 120));
        EXPECT_EQ(hint.height(), 3 * grootte * 16 / 10);
        EXPECT_EQ(hint.width(), (breedste(hint, regels) + 10) * grootte / 10);
        EXPECT_EQ(hint.Memo->toPlainText(), regels.join(u'\n'));
    }
}

TEST_F(TFrmHintTest, RegelsVanDeTekst)
{
    EXPECT_TRUE(TFrmHint::Regels(QString()).isEmpty());
    EXPECT_EQ(TFrmHint::Regels(u"a\r\n"_qs), QStringList{u"a"_qs});
    EXPECT_EQ(TFrmHint::Regels(u"a\n\nb"_qs), (QStringList{u"a"_qs, u""_qs, u"b"_qs}));
}

TEST_F(TFrmHintTest, LegeTekstGeeftHoogteNulEnBreedteLettergrootte)
{
    Nsinstellingen::PreferencesMain.FontSize = 12;
    TFrmHint hint;
    hint.Toon(50, 50, {}, QString());
    EXPECT_EQ(hint.width(), 12);
    EXPECT_EQ(hint.height(), 0);
}

TEST_F(TFrmHintTest, OpnieuwTonenVerplaatstEnVervangtDeHandler)
{
    Nsinstellingen::PreferencesMain.FontSize = 12;
    TFrmHint hint;
    QObject hoofdvenster;
    QObject groepen;
    int aantal = 0;
    hint.Toon(10, 10, {&hoofdvenster, [&aantal] { ++aantal; }}, u"een"_qs);
    EXPECT_TRUE(ClsIdleDienst::Instantie().IsAangemeld(&hoofdvenster));
    hint.Toon(200, 150, {&groepen, [] {}}, u"een\ntwee"_qs);
    EXPECT_EQ(hint.pos(), QPoint(200, 150));
    EXPECT_EQ(hint.height(), 2 * 12 * 16 / 10);
    EXPECT_EQ(hint.IdleVanAanroeper.eigenaar, &groepen);

    // A hint without idle work takes nobody's idle work away.
    hint.Toon(20, 20, {}, u"drie"_qs);
    EXPECT_TRUE(ClsIdleDienst::Instantie().IsAangemeld(&hoofdvenster));
    ClsIdleDienst::Instantie().VoerUit();
    EXPECT_EQ(aantal, 1);
    ClsIdleDienst::Instantie().Afmelden(&hoofdvenster);
    ClsIdleDienst::Instantie().Afmelden(&groepen);
}

TEST_F(TFrmHintTest, HintBuitenHetSchermKomtTerug)
{
    TFrmHint hint;
    hint.Toon(-5000, -5000, {}, u"ver weg"_qs);
    const QRect scherm = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(scherm.intersects(hint.frameGeometry()));
}
