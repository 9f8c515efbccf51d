#include "app/Hoofdvenstertesthulp.h"

#include "database/ClsDatabase.h"
#include "ui/gedcom/TDlgGedcomImport.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QFileSystemWatcher>
#include <QTimer>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

// File > Importeer GEDCOM through the window: the tree that is open is closed through the
// window's own close (its save question), and the new tree becomes the window's.
TEST(TFrmPersoonGedcom, TheImportFromTheFileMenuClosesTheOpenTreeAndShowsTheNewOne)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma{QString()};
    TFrmPersoon& venster = programma.venster();
    ASSERT_TRUE(venster.OpenBestand(map.Kstf(), false));
    venster.GaNaarPersoon(3, true, true);
    venster.HuidigePersoon()->WijzigTekstveld(u"_NAMENICK"_s, u"Joop"_s);
    ASSERT_TRUE(Nskestrum::OpenDatabase->isGewijzigd());
    ScriptGebruikersdiensten script;
    script.antwoord(Antwoord::Nee);

    bool gedaan = false;
    QTimer wachter;
    wachter.setInterval(10);
    QObject::connect(&wachter, &QTimer::timeout, [&] {
        auto* dialoog = qobject_cast<TDlgGedcomImport*>(QApplication::activeModalWidget());
        if (dialoog == nullptr || gedaan)
            return;
        gedaan = true;
        dialoog->Import->setText(map.Ged());
        dialoog->Output->setText(map.Map() + u"/tweede.kstf"_s);
        dialoog->StartImport(0, Qt::NoModifier);
        EXPECT_TRUE(QTest::qWaitFor([dialoog] { return dialoog->IsKlaar(); }, 60000));
        dialoog->done(QDialog::Accepted);
    });
    wachter.start();
    venster.Actie(u"ActBestandImporteerGedcom"_s)->trigger();
    wachter.stop();
    ASSERT_TRUE(gedaan);
    // The save question of the tree that was open, answered Nee.
    ASSERT_EQ(script.vragen().size(), 1);
    EXPECT_TRUE(script.vragen()[0].tekst.contains(map.Kstf()));
    ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
    EXPECT_EQ(Nskestrum::OpenDatabase->stamboompad(), map.Map() + u"/tweede.kstf"_s);
    EXPECT_EQ(Nskestrum::OpenDatabase->aantalPersonen(), 3u);
    ASSERT_NE(venster.HuidigePersoon(), nullptr);
    EXPECT_TRUE(venster.windowTitle().endsWith(u"tweede.kstf"_s));
    EXPECT_TRUE(venster.Bestandswachter()->files().contains(map.Map() + u"/tweede.kstf"_s));
}

} // namespace
