#include "util/BestandstestHulp.h"
#include "reports/Nsrapporthelper.h"
#include "settings/Nsprogrammasettings.h"
#include "util/Nskestrumfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Recentelijst {
    Recentelijst() : vorige(Nsprogrammasettings::Path.RecentReports) { Nsprogrammasettings::Path.RecentReports = {}; }
    ~Recentelijst() { Nsprogrammasettings::Path.RecentReports = vorige; }
    QStringList lijst() const
    {
        QStringList uit;
        for (const QString& p : Nsprogrammasettings::Path.RecentReports)
            if (!p.isEmpty())
                uit.append(p);
        return uit;
    }
    std::array<QString, 10> vorige;
};

} // namespace

TEST(Nsrapporthelper, AddRecentReportDropsTheOldestAndMovesACaseOnlyChangeToTheTop)
{
    Recentelijst r;
    for (int i = 1; i <= 11; ++i)
        Nsrapporthelper::AddRecentReport(u"/s/r"_s + QString::number(i) + u".ksj"_s);
    QStringList lijst = r.lijst();
    ASSERT_EQ(lijst.size(), 10);
    EXPECT_EQ(lijst.front(), u"/s/r11.ksj"_s);
    EXPECT_EQ(lijst.back(), u"/s/r2.ksj"_s);   // r1 fell off

    Nsrapporthelper::AddRecentReport(u"/S/R5.KSJ"_s);
    lijst = r.lijst();
    ASSERT_EQ(lijst.size(), 10);
    EXPECT_EQ(lijst.front(), u"/S/R5.KSJ"_s);
    EXPECT_EQ(lijst.count(u"/s/r5.ksj"_s), 0);
    EXPECT_TRUE(Nsrapporthelper::IsRepeatedRecentReport(u"/s/r5.ksj"_s, 1));
    EXPECT_FALSE(Nsrapporthelper::IsRepeatedRecentReport(u"/s/r5.ksj"_s, 0));

    Nsrapporthelper::RemoveRecentReport(0);
    EXPECT_EQ(r.lijst().size(), 9);
    EXPECT_EQ(r.lijst().front(), u"/s/r11.ksj"_s);
}

TEST(Nsrapporthelper, ReportFileNameBuildsThePathOfEachKindAndRefusesAWayOut)
{
    QTemporaryDir map;
    const QString vorige = Nskestrumfolder::Instelling(Nskestrumfolder::Mapinstelling::Plugin);
    Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::Plugin, map.path() + u'/');
    const QString sjablonen = Nskestrumfolder::TemplateFolder();
    EXPECT_EQ(Nsrapporthelper::ReportFileName(u"Kestrum-rapporten\\Kwartierstaat"_s, 0, 0),
              sjablonen + u"Kestrum-rapporten/Kwartierstaat.ksj"_s);
    EXPECT_EQ(Nsrapporthelper::ReportFileName(u"Boom"_s, 1, 0), sjablonen + u"Grafische rapporten/Boom.ksj"_s);
    EXPECT_EQ(Nsrapporthelper::ReportFileName(u"Mijn\\Lijst"_s, 2, 0), map.path() + u"/Mijn/Lijst.ksj"_s);
    EXPECT_TRUE(Nsrapporthelper::ReportFileName(u"..\\..\\etc\\x"_s, 2, 0).isEmpty());
    // A link file names a template relative to its own folder.
    QDir().mkpath(map.filePath(u"Pakket"_s));
    QFile klnk(map.filePath(u"Pakket/Lijst.klnk"_s));
    ASSERT_TRUE(klnk.open(QIODevice::WriteOnly));
    klnk.write("Echt.ksj\r\n");
    klnk.close();
    QFile doel(map.filePath(u"Pakket/Echt.ksj"_s));
    ASSERT_TRUE(doel.open(QIODevice::WriteOnly));
    doel.close();
    EXPECT_EQ(QFileInfo(Nsrapporthelper::ReportFileName(u"Pakket\\Lijst"_s, 4, 0)).canonicalFilePath(),
              QFileInfo(map.filePath(u"Pakket/Echt.ksj"_s)).canonicalFilePath());
    {
        // A Windows shortcut is logged as unsupported, also when one lies there.
        TijdelijkLog log(false);
        QFile lnk(map.filePath(u"Pakket/Stamboom.lnk"_s));
        ASSERT_TRUE(lnk.open(QIODevice::WriteOnly));
        lnk.write("L\0\0\0");
        lnk.close();
        EXPECT_TRUE(Nsrapporthelper::ReportFileName(u"Pakket\\Stamboom"_s, 3, 0).isEmpty());
        ASSERT_FALSE(log.regels().isEmpty());
        EXPECT_TRUE(log.regels().back().contains(u"snelkoppelingen (.lnk) worden niet ondersteund"_s))
            << log.regels().back().toStdString();
    }

    // The library folder of a package: beside the nearest ".kplg" above the template.
    QDir().mkpath(map.filePath(u"Pakket/a/b"_s));
    QFile pakket(map.filePath(u"Pakket/x.kplg"_s));
    ASSERT_TRUE(pakket.open(QIODevice::WriteOnly));
    pakket.close();
    EXPECT_EQ(Nsrapporthelper::PluginLibFolder(map.filePath(u"Pakket/a/b/t.ksj"_s)), map.filePath(u"Pakket/Lib"_s));
    EXPECT_TRUE(Nsrapporthelper::PluginLibFolder(map.filePath(u"t.ksj"_s)).isEmpty());
    Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::Plugin, vorige);
}
