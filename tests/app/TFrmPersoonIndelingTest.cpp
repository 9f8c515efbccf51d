// The person window as a user sees it at the font sizes 10 and 15: on every page no caption
// or field is smaller than it needs and no two controls overlap, the place fields take the
// width that is free, and the four person panels share the height of the column.

#include "app/Hoofdvenstertesthulp.h"

#include "Schermafdruk.h"
#include "ui/Indelingscontrole.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

struct Pagina {
    Deelplaats plaats;
    const char16_t* naam;
};

constexpr std::array<Pagina, 8> Paginas = {{{Deelplaats::TabPersoon, u"persoon"},
                                            {Deelplaats::TabGeboorte, u"geboorte"},
                                            {Deelplaats::TabPersHuwelijk, u"relatie"},
                                            {Deelplaats::TabOverlijden, u"overlijden"},
                                            {Deelplaats::TabFeit, u"feiten"},
                                            {Deelplaats::TabGroep, u"groepen"},
                                            {Deelplaats::TabSheet1, u"verwanten"},
                                            {Deelplaats::TabDiversen, u"diversen"}}};

} // namespace

TEST(TFrmPersoonIndeling, NoPageCutsACaptionOrOverlapsAtBothFontSizes)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    for (const int grootte : {10, 15}) {
        SCOPED_TRACE(grootte);
        Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s}, grootte);
        ASSERT_TRUE(programma.gestart);
        TFrmPersoon& venster = programma.venster();
        venster.resize(1280, 860);
        ASSERT_TRUE(programma.toon());
        for (const Pagina& pagina : Paginas) {
            const QString naam = QString::fromUtf16(pagina.naam);
            venster.PageMain->setCurrentIndex(int(pagina.plaats));
            QTest::qWait(100);
            const QStringList fouten = Indelingscontrole::Fouten(venster);
            EXPECT_TRUE(fouten.isEmpty()) << naam.toStdString() << ":\n" << fouten.join(u'\n').toStdString();
            EXPECT_TRUE(BewaarSchermafdruk(venster, u"indeling-hoofdvenster-%1-%2"_s.arg(naam).arg(grootte)));
        }
    }
}

// A page the last run left open is shown again at the window's size, and its tab bar starts at
// its left edge: no empty band before the first tab, the current tab in sight. The bar's last
// pages are hidden then (no online page outside the developer mode), which is what moved it.
TEST(TFrmPersoonIndeling, ARememberedPageOpensWithTheTabBarFilledFromItsLeftEdge)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    for (const Pagina& pagina : {Paginas[1], Paginas[7]}) {
        const QString naam = QString::fromUtf16(pagina.naam);
        SCOPED_TRACE(naam.toStdString());
        const QByteArray indeling = "[MainScreen]\nScreenTop=10\nScreenLeft=10\nScreenWidth=1000\nScreenHeight=724\n"
                                    "TabCurrent="
                                    + QByteArray::number(int(pagina.plaats)) + "\n";
        Programma programma({u"stamboom="_s + map.Kstf()}, 0, indeling);
        ASSERT_TRUE(programma.gestart);
        TFrmPersoon& venster = programma.venster();
        ASSERT_TRUE(programma.toon());
        QApplication::processEvents();
        EXPECT_TRUE(BewaarSchermafdruk(venster, u"indeling-hoofdvenster-bewaarde-pagina-%1"_s.arg(naam)));
        const QTabBar& balk = *venster.PageMain->tabBar();
        ASSERT_EQ(balk.currentIndex(), int(pagina.plaats));
        ASSERT_FALSE(venster.PageMain->isTabVisible(int(Deelplaats::TabOnlineInformatie)));
        ASSERT_LT(balk.sizeHint().width(), 2 * balk.width()) << "the tabs fit nearly: a band would show";
        EXPECT_LE(balk.tabRect(0).left(), 0);
        const QRect huidige = balk.tabRect(balk.currentIndex());
        EXPECT_GE(huidige.left(), 0);
        EXPECT_LE(huidige.right(), balk.width());
    }
}

// A page whose tab leaves the end of the bar comes back in its own place, with its text.
TEST(TFrmPersoonIndeling, AHiddenLastPageComesBackInItsPlaceWithItsText)
{
    Programma programma{QStringList()};
    TFrmPersoon& venster = programma.venster();
    QTabWidget& paginas = *venster.PageMain;
    const int online = int(Deelplaats::TabOnlineInformatie);
    venster.ZetPaginaZichtbaar(online, true);
    const QString tekst = paginas.tabText(online);
    ASSERT_FALSE(tekst.isEmpty());
    venster.ZetPaginaZichtbaar(online, false);
    venster.ZetPaginaZichtbaar(int(Deelplaats::TabKoppelingen), false);
    EXPECT_FALSE(paginas.isTabVisible(online));
    venster.ZetPaginaZichtbaar(online, true);
    EXPECT_EQ(paginas.widget(online), venster.Plaats(Deelplaats::TabOnlineInformatie));
    EXPECT_EQ(paginas.tabText(online), tekst);
    EXPECT_TRUE(paginas.isTabVisible(online));
    EXPECT_FALSE(paginas.isTabVisible(int(Deelplaats::TabKoppelingen)));
    EXPECT_EQ(paginas.widget(int(Deelplaats::TabKoppelingen)), venster.Plaats(Deelplaats::TabKoppelingen));
}
