#include "util/Systeeminformatie.h"

#include "BestandstestHulp.h"

#include <QDir>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Systeeminformatie, PointInRectTeltRechterEnOnderrandMee)
{
    const QRect rechthoek(QPoint(0, 0), QPoint(10, 10));
    EXPECT_TRUE(PointInRect(10, 10, rechthoek));
    EXPECT_TRUE(PointInRect(QPoint(0, 0), rechthoek));
    EXPECT_FALSE(PointInRect(11, 10, rechthoek));
    EXPECT_FALSE(PointInRect(QPoint(5, -1), rechthoek));
}

TEST(Systeeminformatie, WindowsVersionName)
{
    EXPECT_EQ(WindowsVersionName(), QSysInfo::prettyProductName().isEmpty() ? QString("Onbekend")
                                                                            : QSysInfo::prettyProductName());
    SimulateXP = true;
    EXPECT_EQ(WindowsVersionName(), "Windows XP");
    SimulateXP = false;
}

TEST(Systeeminformatie, IsOutsideProgramFilesWeigertSysteemmappen)
{
    struct Geval {
        const char* pad;
        bool buiten;
        const char* map;
    };
    const Geval gevallen[] = {
        {"/home/jan/Kestrum/kestrum", true, "/home/jan/"},
        {"/home/jan/usr/kestrum", true, "/home/jan/"},
        {"/usr/bin/kestrum", false, "/usr/"},
        {"/usr/local/kestrum/kestrum", false, "/usr/local/"},
        {"/opt/kestrum/kestrum", false, "/opt/"},
        {"/kestrum", false, ""},
        {"D:\\Apps\\Kestrum\\kestrum.exe", true, "D:/Apps/"},
    };
    for (const Geval& g : gevallen) {
        QString map = "onveranderd";
        EXPECT_EQ(IsOutsideProgramFiles(g.pad, map), g.buiten) << g.pad;
        EXPECT_EQ(map, g.map) << g.pad;
    }
}

TEST(Systeeminformatie, CountIniFilesTeltZonderAchtOpHoofdletters)
{
    QTemporaryDir map;
    schrijfBestand(map.filePath("Kestrum.ini"));
    schrijfBestand(map.filePath("Ander.INI"));
    schrijfBestand(map.filePath("oud.ini.bak"));
    schrijfBestand(map.filePath("Kestrum.iniprogram"));
    schrijfBestand(map.filePath(".verborgen.ini"));
    QDir(map.path()).mkdir("map.ini");
    ASSERT_TRUE(QFile::link(map.filePath("Kestrum.ini"), map.filePath("link.ini")));
    ASSERT_TRUE(QFile::link(map.filePath("map.ini"), map.filePath("linkmap.ini")));
    EXPECT_EQ(CountIniFilesIn(map.path()), 3);
    EXPECT_EQ(CountIniFilesIn(map.filePath("ontbreekt")), 0);
}

} // namespace
