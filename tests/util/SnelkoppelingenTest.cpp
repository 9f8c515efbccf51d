#include "util/Snelkoppelingen.h"

#include "BestandstestHulp.h"
#include "platform/FoutBestandsdiensten.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class SnelkoppelingenTest : public ::testing::Test {
protected:
    QString pad(const QString& naam) const { return m_map.filePath(naam); }
    QTemporaryDir m_map;
};

TEST_F(SnelkoppelingenTest, EigenLinkIsRelatiefAanZijnMap)
{
    struct Geval {
        const char* naam;
        QByteArray inhoud;
        const char* doel;   // under the temporary folder
    };
    const Geval gevallen[] = {
        {"Links/lijst.klnk", "..\\Sjablonen\\lijst.ksj\r\nmeer\r\n", "Sjablonen/lijst.ksj"},
        {"Links/sub.KLNK", "\\sub\\x.ksj", "Links/sub/x.ksj"},
        {"Links/leeg.Klnk", "\nrest", "Links/"},
        {"Links/ansi.klnk", "caf\xE9.ksj\r", "Links/café.ksj"},
        {"Links/punt.klnk", ".\\a\\..\\b.ksj\n", "Links/b.ksj"},
    };
    for (const Geval& g : gevallen) {
        const QString link = schrijfBestand(pad(g.naam), g.inhoud);
        EXPECT_EQ(LosSnelkoppelingOp(link), pad(g.doel)) << g.naam;
    }
}

TEST_F(SnelkoppelingenTest, AndereBestandenStaanVoorZichzelf)
{
    const QString leegEigen = schrijfBestand(pad("leeg.klnk"), "");
    const QString leegWindows = schrijfBestand(pad("leeg.lnk"), "");
    const QString gewoon = schrijfBestand(pad("lijst.txt"), "..\\elders.ksj");
    EXPECT_EQ(LosSnelkoppelingOp(leegEigen), leegEigen);
    EXPECT_EQ(LosSnelkoppelingOp(leegWindows), leegWindows);
    EXPECT_EQ(LosSnelkoppelingOp(gewoon), gewoon);
    EXPECT_EQ(LosSnelkoppelingOp(pad("ontbreekt.lnk")), "");
    EXPECT_EQ(LosSnelkoppelingOp(pad("ontbreekt.klnk")), "");
    EXPECT_EQ(LosSnelkoppelingOp(m_map.path()), "");
}

TEST_F(SnelkoppelingenTest, WindowsLinkHeeftHierGeenDoel)
{
    TijdelijkLog log;
    const QString link = schrijfBestand(pad("sjabloon.lnk"), QByteArray("L\0\0\0", 4));
    EXPECT_EQ(LosSnelkoppelingOp(link), "");
    EXPECT_EQ(log.regels(), QStringList("WAARSCHUWING|Snelkoppeling " + link + " heeft geen doel in het bestandssysteem"));
}

TEST_F(SnelkoppelingenTest, OnleesbareLinkGeeftEenFout)
{
    const QString link = schrijfBestand(pad("lijst.klnk"), "x.ksj");
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    fouten.faalBij(FoutBestandsdiensten::Stap::Open, 1, EACCES, true);
    EXPECT_THROW(LosSnelkoppelingOp(link), std::runtime_error);
}

} // namespace
