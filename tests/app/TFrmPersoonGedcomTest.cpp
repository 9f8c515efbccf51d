#include "app/Hoofdvenstertesthulp.h"

#include "database/ClsDatabase.h"
#include "ui/gedcom/TDlgGedcomImport.h"
#include "ui/person/TFrmKoppelen.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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
    Programma programma{QStringList()};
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
    venster.Actie(ActieId::ActBestandImporteerGedcom)->trigger();
    wachter.stop();
    ASSERT_TRUE(gedaan);
    // The save question of the tree that was open, answered Nee.
    ASSERT_EQ(script.vragen().size(), 1);
    EXPECT_TRUE(script.vragen()[0].tekst.contains(map.Kstf()));
    ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
    EXPECT_EQ(Nskestrum::OpenDatabase->stamboompad(), map.Map() + u"/tweede.kstf"_s);
    EXPECT_EQ(Nskestrum::OpenDatabase->aantalPersonen(), 3u);
    ASSERT_NE(venster.HuidigePersoon(), nullptr);
    // The caption names the tree shown and its size.
    EXPECT_TRUE(venster.windowTitle().contains(u"tweede (3 personen)"_s)) << venster.windowTitle().toStdString();
    EXPECT_TRUE(venster.Bestandswachter()->files().contains(map.Map() + u"/tweede.kstf"_s));
}

} // namespace

namespace {

// Persoon > Nieuw: two passes of the add dialog, the first with "add another one" (4), the
// second with OK; the window shows the second person added.
TEST(TFrmPersoonNieuw, TwoPassesOfTheAddDialogShowTheLastPersonAdded)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    TFrmPersoon& venster = programma.venster();
    const uint32_t eerste = Nskestrum::OpenDatabase->volgendPersoonId();
    int pas = 0;
    QTimer wachter;
    wachter.setInterval(10);
    QObject::connect(&wachter, &QTimer::timeout, [&] {
        auto* dialoog = qobject_cast<TFrmKoppelen*>(QApplication::activeModalWidget());
        if (dialoog == nullptr || !dialoog->isVisible() || dialoog->property("testpas").toInt() == pas + 1)
            return;
        ++pas;
        dialoog->setProperty("testpas", pas);
        dialoog->EdtNaam->setText(pas == 1 ? u"Eerst"_s : u"Tweede"_s);
        dialoog->RadGeslachtVrouw->setChecked(true);
        dialoog->OKBtnClick(pas == 1 ? 4 : 1);
    });
    wachter.start();
    venster.Actie(ActieId::ActPersoonNieuw)->trigger();
    wachter.stop();
    EXPECT_EQ(pas, 2);
    ASSERT_TRUE(Nskestrum::OpenDatabase->zoekPersoonRecord(eerste));
    EXPECT_EQ(Nskestrum::OpenDatabase->aantalPersonen(), 5u);
    EXPECT_EQ(programma.persoon(), int32_t(eerste + 1));
    EXPECT_EQ(venster._SURN->text(), u"Tweede");
    EXPECT_EQ(venster.TerugStapel.back(), 1u);
}

} // namespace
