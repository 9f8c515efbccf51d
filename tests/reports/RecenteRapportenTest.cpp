/*
 * Checks Nsrapporthelper on three points: the list of recent reports, the step from a menu name
 * and kind to a template path, and the lookup of a report by a loosely written name. The first
 * test works on the global array Nsprogrammasettings::Path.RecentReports, which Recentelijst
 * empties and restores around it. The other two point the Plugin folder setting at a temporary
 * folder, fill that with small files and compare the paths that come back. The setting has to be
 * changed before any path is asked for, because the expected values are built from the temporary
 * folder.
 */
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

// Holds a copy of the ten global slots while a test fills them. The destructor writes the copy
// back, so a test starts with an empty list and leaves nothing behind in the settings, even when
// an ASSERT ends it early.
struct Recentelijst {
    Recentelijst() : vorige(Nsprogrammasettings::Path.RecentReports) { Nsprogrammasettings::Path.RecentReports = {}; }
    ~Recentelijst() { Nsprogrammasettings::Path.RecentReports = vorige; }
    // Gives the filled slots in slot order. Empty slots are skipped, so the size is the number of
    // reports and not the fixed ten.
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
    // One addition more than there are slots. Each goes to the front, so after i = 11 the order
    // runs from r11 down to r2.
    for (int i = 1; i <= 11; ++i)
        Nsrapporthelper::AddRecentReport(u"/s/r"_s + QString::number(i) + u".ksj"_s);
    QStringList lijst = r.lijst();
    ASSERT_EQ(lijst.size(), 10);
    EXPECT_EQ(lijst.front(), u"/s/r11.ksj"_s);
    EXPECT_EQ(lijst.back(), u"/s/r2.ksj"_s);   // r1 fell off

    // Differs from the stored r5 in case only. The old entry gives way to the new spelling, so the
    // size stays ten and nothing drops off the end.
    Nsrapporthelper::AddRecentReport(u"/S/R5.KSJ"_s);
    lijst = r.lijst();
    ASSERT_EQ(lijst.size(), 10);
    EXPECT_EQ(lijst.front(), u"/S/R5.KSJ"_s);
    EXPECT_EQ(lijst.count(u"/s/r5.ksj"_s), 0);
    // The report now sits in slot 0 under another case. Seen from index 1 it is a repeat; index 0
    // has no slot before it, so there the answer is false.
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
    // Read after the setting is changed, so the expected paths hold whether or not the template
    // folder depends on it.
    const QString sjablonen = Nskestrumfolder::TemplateFolder();
    // The second argument picks the kind: 0 resolves below the template folder, 1 below its folder
    // of graphical reports, 2 below the Plugin folder. Backslashes of the menu name become slashes
    // and the extension is added.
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
    // The target must exist: canonicalFilePath gives an empty string for a missing file, and two
    // empty strings would compare equal.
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
        // Fatal, because back() may not be called on an empty list.
        ASSERT_FALSE(log.regels().isEmpty());
        EXPECT_TRUE(log.regels().back().contains(u"snelkoppelingen (.lnk) worden niet ondersteund"_s))
            << log.regels().back().toStdString();
    }

    // The library folder of a package: beside the nearest ".kplg" above the template.
    QDir().mkpath(map.filePath(u"Pakket/a/b"_s));
    QFile pakket(map.filePath(u"Pakket/x.kplg"_s));
    ASSERT_TRUE(pakket.open(QIODevice::WriteOnly));
    pakket.close();
    // The package file lies two folders above the template, so the search climbs from b through a
    // to Pakket. The Lib folder is not made here: the answer is a path, not a proof that the
    // folder exists.
    EXPECT_EQ(Nsrapporthelper::PluginLibFolder(map.filePath(u"Pakket/a/b/t.ksj"_s)), map.filePath(u"Pakket/Lib"_s));
    EXPECT_TRUE(Nsrapporthelper::PluginLibFolder(map.filePath(u"t.ksj"_s)).isEmpty());
    Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::Plugin, vorige);
}

TEST(Nsrapporthelper, ReportByNameTakesAPathAMenuPathOrTheNameAMenuShows)
{
    QTemporaryDir map(QDir::currentPath() + u"/rapportnaam-XXXXXX"_s);
    ASSERT_TRUE(map.isValid());
    const QString vorige = Nskestrumfolder::Instelling(Nskestrumfolder::Mapinstelling::Plugin);
    Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::Plugin, map.path() + u'/');
    for (const char* naam : {"Mijn rapporten/Stamtafel Eigen.ksj", "-Test/Verborgen Eigen.ksj", "lib User/Bieb Eigen.ksj"}) {
        const QString pad = map.filePath(QString::fromUtf8(naam));
        QDir().mkpath(QFileInfo(pad).path());
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString stamtafel = QFileInfo(map.filePath(u"Mijn rapporten/Stamtafel Eigen.ksj"_s)).absoluteFilePath();
    // A name may be a full path, a bare name in any case, with or without extension, or a menu
    // path. Whatever cannot be found gives an empty string, as an empty name does.
    const struct {
        QString naam;
        QString verwacht;
    } gevallen[] = {
        {stamtafel, stamtafel},
        {u"Stamtafel Eigen"_s, stamtafel},
        {u"stamtafel eigen"_s, stamtafel},
        {u"Stamtafel Eigen.ksj"_s, stamtafel},
        {u"Mijn rapporten\\Stamtafel Eigen"_s, map.path() + u"/Mijn rapporten/Stamtafel Eigen.ksj"_s},
        // Folders the menus leave out, a way out of the folders, and no such report.
        {u"Verborgen Eigen"_s, QString()},
        {u"Bieb Eigen"_s, QString()},
        {u"..\\Mijn rapporten\\Stamtafel Eigen"_s, QString()},
        {u"Bestaat Niet Eigen"_s, QString()},
        {QString(), QString()},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(Nsrapporthelper::ReportByName(g.naam), g.verwacht) << g.naam.toStdString();
    Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::Plugin, vorige);
}
