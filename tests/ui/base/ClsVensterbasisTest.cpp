#include "ui/base/ClsVensterbasis.h"

#include "platform/widgets/ClsHtmlGrid.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "settings/Nsinstellingen.h"
#include "util/Nskestrum.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// An edit of the program's own kind: not a "TEdit", so read-only mode leaves it alone.
class EigenInvoer : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};

// A dialog whose steps write down when they run and what they see.
class Proefvenster : public ClsVensterDialoog {
public:
    explicit Proefvenster(QObject* eigenaar, Randstijl stijl = Randstijl::Dialoog,
                          QSize client = QSize(333, 250))
        : ClsVensterDialoog(eigenaar, stijl)
    {
        resize(client);
        label = new QLabel(u"Naam"_qs, this);
        label->setGeometry(10, 5, 100, 21);
        Construeer();
        naDeStappen = true;
    }

    void SchaalComponenten() override
    {
        stappen << u"SchaalComponenten"_qs;
        labelBijStap = label != nullptr;
        ClsVensterDialoog::SchaalComponenten();
    }
    void SchaalClientgrootte() override
    {
        stappen << u"SchaalClientgrootte"_qs;
        ClsVensterDialoog::SchaalClientgrootte();
    }
    void AlleenLezenToepassen(QObject* component) override
    {
        stappen << u"AlleenLezenToepassen"_qs;
        alleenLezenVoor = component;
        ClsVensterDialoog::AlleenLezenToepassen(component);
    }
    void NaConstructie() override
    {
        stappen << u"NaConstructie"_qs;
        schaalBasisBijNaConstructie = schaalBasis();
        naDeStappenBijNaConstructie = naDeStappen;
        ClsVensterDialoog::NaConstructie();
    }

    QLabel* label = nullptr;
    QStringList stappen;
    bool labelBijStap = false;
    QObject* alleenLezenVoor = nullptr;
    int schaalBasisBijNaConstructie = 0;
    bool naDeStappen = false;
    bool naDeStappenBijNaConstructie = true;
};

class ClsVensterbasisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_voorkeuren = Nsinstellingen::Voorkeuren;
        m_alleenLezen = AlleenLezenModus;
        Nsinstellingen::PreferencesMain.FontSize = 12;
    }
    void TearDown() override
    {
        Nsinstellingen::Voorkeuren = m_voorkeuren;
        AlleenLezenModus = m_alleenLezen;
        ClsVensterbasis::ZetHoofdvenster(nullptr);
        VensterRegister.wisRecords();
    }

private:
    ClsVoorkeuren m_voorkeuren;
    bool m_alleenLezen = false;
};

} // namespace

TEST_F(ClsVensterbasisTest, StappenLopenInVolgordeEnZienHetOntwerp)
{
    QWidget eigenaar;
    Proefvenster venster(&eigenaar);
    EXPECT_EQ(venster.stappen, (QStringList{u"SchaalComponenten"_qs, u"SchaalClientgrootte"_qs,
                                            u"AlleenLezenToepassen"_qs, u"NaConstructie"_qs}));
    EXPECT_TRUE(venster.labelBijStap);
    EXPECT_FALSE(venster.naDeStappenBijNaConstructie);
    EXPECT_EQ(venster.alleenLezenVoor, &eigenaar);
    EXPECT_EQ(venster.schaalBasisBijNaConstructie, 12);
    EXPECT_TRUE(venster.isGeconstrueerd());
}

TEST_F(ClsVensterbasisTest, LettergrootteSchaaltVensterEnLetters)
{
    const struct {
        int lettergrootte;
        int schermletters;
        QSize client;
        QRect label;
    } gevallen[] = {
        {12, 10, {399, 300}, {12, 6, 120, 26}},
        {10, 9, {333, 250}, {10, 5, 100, 21}},
        {15, 13, {499, 375}, {15, 8, 150, 32}},
    };
    for (const auto& geval : gevallen) {
        Nsinstellingen::PreferencesMain.FontSize = geval.lettergrootte;
        Proefvenster venster(nullptr);
        EXPECT_EQ(ClsVensterbasis::Schermlettergrootte(), geval.schermletters) << geval.lettergrootte;
        EXPECT_EQ(venster.size(), geval.client) << geval.lettergrootte;
        EXPECT_EQ(venster.label->geometry(), geval.label) << geval.lettergrootte;
        EXPECT_EQ(venster.schaalBasis(), geval.lettergrootte);
    }
}

TEST_F(ClsVensterbasisTest, AanpasbaarVensterHoudtZijnMaatMaarSchaaltZijnBesturing)
{
    Proefvenster venster(nullptr, ClsVensterbasis::Randstijl::Aanpasbaar);
    EXPECT_EQ(venster.size(), QSize(333, 250));
    EXPECT_EQ(venster.label->geometry(), QRect(12, 6, 120, 26));
}

TEST_F(ClsVensterbasisTest, AlleenLezenRaaktAlleenDeGenoemdeSoorten)
{
    AlleenLezenModus = true;
    QWidget eigenaar;
    auto* invoer = new QLineEdit(&eigenaar);
    auto* memo = new QPlainTextEdit(&eigenaar);
    auto* vinkje = new QCheckBox(&eigenaar);
    auto* keuze = new QComboBox(&eigenaar);
    keuze->setEditable(true);
    auto* eigen = new EigenInvoer(&eigenaar);
    auto* paneel = new QFrame(&eigenaar);
    auto* labelOpPaneel = new QLabel(paneel);
    Proefvenster venster(&eigenaar);

    EXPECT_TRUE(invoer->isReadOnly());
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_FALSE(vinkje->isEnabled());
    EXPECT_FALSE(labelOpPaneel->isEnabled());
    EXPECT_FALSE(venster.label->isEnabled());   // the new window is part of its owner's tree
    EXPECT_FALSE(keuze->lineEdit()->isReadOnly());
    EXPECT_TRUE(keuze->isEnabled());
    EXPECT_FALSE(eigen->isReadOnly());

    AlleenLezenModus = false;
    venster.AlleenLezenToepassen(&eigenaar);
    EXPECT_FALSE(invoer->isReadOnly());
    EXPECT_TRUE(vinkje->isEnabled());
    EXPECT_TRUE(labelOpPaneel->isEnabled());
}

TEST_F(ClsVensterbasisTest, ZonderEigenaarGeenStijlGeenAlleenLezenGeenGrids)
{
    AlleenLezenModus = true;
    Proefvenster venster(nullptr);
    EXPECT_TRUE(venster.label->isEnabled());
    EXPECT_TRUE(venster.gevondenGrids().isEmpty());
    EXPECT_EQ(venster.size(), QSize(399, 300));
    EXPECT_TRUE(venster.stappen.contains(u"NaConstructie"_qs));
}

TEST_F(ClsVensterbasisTest, GridsKrijgenDeKleurenVanDeVoorkeuren)
{
    auto& scherm = Nsinstellingen::PreferencesScreen;
    scherm.ColorSelection = 0x00E8E8E8;
    scherm.ColorFrame = 0x00D3D9DC;      // red 220, green 217, blue 211
    scherm.ColorSecondary = 0x00F0FBFF;  // red 255, green 251, blue 240
    QWidget eigenaar;
    auto* paneel = new QFrame(&eigenaar);
    auto* grid = new ClsHtmlGrid(paneel);

    scherm.ColorIncludeLists = false;
    Proefvenster zonder(&eigenaar);
    ASSERT_EQ(zonder.gevondenGrids().size(), 1);
    EXPECT_EQ(grid->selectieKleur(), QColor(232, 232, 232));
    EXPECT_EQ(grid->selectieTekstkleur(), QColor(Qt::black));
    EXPECT_EQ(grid->rasterkleur(), QColor(220, 217, 211));
    EXPECT_EQ(grid->achtergrondkleur(), QGuiApplication::palette().color(QPalette::Button));

    scherm.ColorIncludeLists = true;
    zonder.KleurGrids();
    EXPECT_EQ(grid->achtergrondkleur(), QColor(255, 251, 240));
}

TEST_F(ClsVensterbasisTest, BuitenSchermAlleenAlsHetVensterGeheelBuitenLigt)
{
    const QSize scherm(800, 600);
    const struct {
        QRect venster;
        bool buiten;
    } gevallen[] = {
        {{-100, 10, 100, 50}, false},   // right edge at 0: touching counts as on the screen
        {{-101, 10, 100, 50}, true},
        {{800, 10, 100, 50}, false},
        {{801, 10, 100, 50}, true},
        {{10, 601, 100, 50}, true},
        {{10, -50, 100, 50}, false},
        {{10, -51, 100, 50}, true},
        {{10, 10, 100, 50}, false},
    };
    for (const auto& geval : gevallen)
        EXPECT_EQ(ClsVensterbasis::BuitenScherm(geval.venster, scherm), geval.buiten) << geval.venster.x();
}

TEST_F(ClsVensterbasisTest, HoudOpSchermHaaltEenVerdwaaldVensterTerug)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    Proefvenster venster(nullptr);
    venster.move(-venster.frameGeometry().width() - 5, 20);
    venster.HoudOpScherm();
    const QRect ruimte = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(ruimte.intersects(venster.frameGeometry()));
    EXPECT_GE(venster.frameGeometry().left(), ruimte.left());

    venster.move(40, 30);
    venster.HoudOpScherm();
    EXPECT_EQ(venster.pos(), QPoint(40, 30));
}

TEST_F(ClsVensterbasisTest, DialoogKomtMiddenOpHetHoofdvenster)
{
    QWidget hoofd;
    hoofd.setGeometry(100, 100, 600, 400);
    ClsVensterbasis::ZetHoofdvenster(&hoofd);
    Proefvenster dialoog(nullptr);
    dialoog.show();
    EXPECT_LE((dialoog.frameGeometry().center() - hoofd.frameGeometry().center()).manhattanLength(), 1);

    Proefvenster aanpasbaar(nullptr, ClsVensterbasis::Randstijl::Aanpasbaar);
    aanpasbaar.move(5, 5);
    aanpasbaar.show();
    EXPECT_EQ(aanpasbaar.pos(), QPoint(5, 5));
}

TEST_F(ClsVensterbasisTest, NieuwVensterZetStatuspanelenVanDePersonenlijstOpnieuw)
{
    QWidget personenlijst;
    auto* balk = new ClsHtmlStatusbalk(&personenlijst);
    balk->zetPanelen({50, 50, 50, -1});
    balk->zetPaneeltekst(0, u"Personen: 3"_qs);
    VensterRegister.voegRecordToe({2, &personenlijst});
    Proefvenster venster(nullptr);
    EXPECT_EQ(balk->paneeltekst(0), u"Personen: 3");
    EXPECT_EQ(balk->aantalPanelen(), 4);
}

TEST_F(ClsVensterbasisTest, StandaardindelingVeranderdNiets)
{
    Proefvenster venster(nullptr);
    const QRect voor = venster.geometry();
    venster.Standaardindeling(nullptr);
    EXPECT_EQ(venster.geometry(), voor);
}

#include "ClsVensterbasisTest.moc"
