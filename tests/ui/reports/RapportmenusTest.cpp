/*
 * Checks the two report menus against folders filled on the spot: the template menu built from a
 * folder tree, and the menu of recently used reports. maakBestand lays down the files, a builder
 * fills a bare QMenu, and teksten turns the first menu into strings that can be compared in one
 * step. The recent reports test works on program-wide state, the plug-in folder setting and the
 * RecentReports list, so it saves both first and puts them back at its end.
 */
#include "Schermafdruk.h"

#include "settings/Nsprogrammasettings.h"
#include "ui/reports/NsrapporthelperMenus.h"
#include "util/Nskestrumfolder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One byte of content will do, as the menus are judged on names and places. The folders on the way
// are made first, because opening a QFile creates none.
void maakBestand(const QString& pad)
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    f.open(QIODevice::WriteOnly);
    f.write("x");
}

// A submenu is written between square brackets, so one comparison covers order, text and kind: the
// folder Zeta gives [Zeta], the template Alfa gives Alfa.
QStringList teksten(const QMenu& menu)
{
    QStringList uit;
    for (const QAction* a : menu.actions())
        uit.append(a->menu() ? u'[' + a->text() + u']' : a->text());
    return uit;
}

} // namespace

TEST(Rapportmenus, FoldersComeFirstSortedThenTemplatesAndHiddenFoldersAndLinkLoopsStayOut)
{
    QTemporaryDir map;
    const QString m = map.path() + u'/';
    maakBestand(m + u"beta.ksj"_s);
    maakBestand(m + u"Alfa.ksj"_s);
    maakBestand(m + u"Zeta/Een.ksj"_s);
    maakBestand(m + u"Leeg/niets.txt"_s);
    maakBestand(m + u"-Verborgen/Geheim.ksj"_s);
    maakBestand(m + u"lib User/Bibliotheek.ksj"_s);
    maakBestand(m + u"LIB KESTRUM/Bibliotheek.ksj"_s);
    maakBestand(m + u"notitie.txt"_s);
    maakBestand(m + u"Pakket.klnk"_s);
    ASSERT_TRUE(QFile::link(m, m + u"Zeta/Lus"_s));   // a directory link back to the top
    QMenu menu;
    menu.setObjectName(u"MenuGebruiker"_s);
    menu.setProperty(Nsrapporthelper::TagEigenschap, 2);
    QStringList geklikt;
    Nsrapporthelper::BuildReportMenu(menu, [&](QAction& a) { geklikt.append(Nsrapporthelper::ReportMenuPath(a)); },
                                     m, Nsrapporthelper::ModusOverig);
    // The order ignores case: by character code Pakket would come before beta. Leeg is absent
    // because it holds no template, and notitie.txt because it is none.
    EXPECT_EQ(teksten(menu), (QStringList{u"[Zeta]"_s, u"Alfa"_s, u"beta"_s, u"Pakket"_s}));
    QMenu* zeta = menu.actions()[0]->menu();
    EXPECT_EQ(teksten(*zeta), QStringList{u"Een"_s});
    // The entry from the .klnk file carries 4, while the .ksj template in the submenu carries 2,
    // the value set on the menu itself.
    EXPECT_EQ(menu.actions()[3]->property(Nsrapporthelper::TagEigenschap).toInt(), 4);
    EXPECT_EQ(zeta->actions()[0]->property(Nsrapporthelper::TagEigenschap).toInt(), 2);
    zeta->actions()[0]->trigger();
    // The path is relative to the folder of the menu, with a backslash between the parts and
    // without the extension.
    EXPECT_EQ(geklikt, QStringList{u"Zeta\\Een"_s});

    // Built again: the same, not twice.
    Nsrapporthelper::BuildReportMenu(menu, {}, m, Nsrapporthelper::ModusOverig);
    EXPECT_EQ(menu.actions().size(), 4);
    menu.show();
    EXPECT_TRUE(BewaarSchermafdruk(menu, u"rapportmenu"_s));
}

TEST(Rapportmenus, RecentReportsShowNameAndPlaceAndDropWhatNoLongerQualifies)
{
    QTemporaryDir map;
    const QString vorigePlugin = Nskestrumfolder::Instelling(Nskestrumfolder::Mapinstelling::Plugin);
    const auto vorigeLijst = Nsprogrammasettings::Path.RecentReports;
    const QString plugins = map.path() + u"/Plugins/"_s;
    Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::Plugin, plugins);
    maakBestand(plugins + u"-Alle sjablonen/Familie/Lijst.ksj"_s);
    maakBestand(map.path() + u"/Elders/Vreemd.ksj"_s);
    auto& lijst = Nsprogrammasettings::Path.RecentReports;
    lijst = {};
    lijst[0] = plugins + u"-Alle sjablonen/Familie/Lijst.ksj"_s;
    // The same path in capitals must count as a repeat of the first entry.
    lijst[1] = (plugins + u"-Alle sjablonen/Familie/Lijst.ksj"_s).toUpper();
    lijst[2] = plugins + u"Weg.ksj"_s;
    lijst[3] = map.path() + u"/Elders/Vreemd.ksj"_s;
    QMenu menu;
    Nsrapporthelper::BuildRecentReportsMenu(menu, {});
    ASSERT_EQ(menu.actions().size(), 1);
    // The place is given below -Alle sjablonen: Familie/Lijst.ksj reads as Familie > Lijst.
    EXPECT_EQ(menu.actions()[0]->text(), u"Lijst \u2014 Familie > Lijst"_s);
    EXPECT_EQ(menu.actions()[0]->property(Nsrapporthelper::TagEigenschap).toInt(), 6);
    EXPECT_EQ(menu.actions()[0]->property(Nsrapporthelper::HelpContextEigenschap).toInt(), 0);
    EXPECT_TRUE(lijst[1].isEmpty());   // the repeat, the vanished and the foreign entries are gone

    lijst = {};
    lijst[1] = plugins + u"-Alle sjablonen/Familie/Lijst.ksj"_s;
    Nsrapporthelper::BuildRecentReportsMenu(menu, {});
    EXPECT_TRUE(menu.actions().isEmpty());   // an empty first entry ends the list
    lijst = vorigeLijst;
    Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::Plugin, vorigePlugin);
}
