/*
 * Checks the language menu, which is built from the .ktr files in a folder, and the switch to
 * another language. The fixture fills the folder and passes a loader that records each requested
 * file and reports whether loading worked. MenuTaalClick() builds the menu, and a menu click or
 * MenuTaalNederlandsClick() switches, after which the tests compare the setting, the check mark
 * and the recorded loads.
 */
#include "app/ClsProgrammataal.h"

#include "Testhoofdvenster.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/DialoogTesthulp.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ClsProgrammataalTest : public Dialoogtest::Omgeving {
protected:
    void SetUp() override
    {
        Dialoogtest::Omgeving::SetUp();
        taal = Nsprogrammasettings::Main.Language;
        // Opening for writing creates empty files. The names mix cases to test the sorting, and
        // the text file must stay out of the menu.
        for (const QString& naam : {u"Frysk.ktr"_s, u"english.ktr"_s, u"Deutsch.KTR"_s, u"notities.txt"_s})
            QFile(pad(naam)).open(QIODevice::WriteOnly);
        eenheid.taalmap = pad(QString());
    }
    void TearDown() override
    {
        Nsprogrammasettings::Main.Language = taal;
        Dialoogtest::Omgeving::TearDown();
    }
    QStringList items() const
    {
        QStringList t;
        for (QAction* a : menu.actions())
            t << a->text() + (a->isChecked() ? u"*"_s : QString());
        return t;
    }

    QString taal;
    Testhoofdvenster venster;
    QMenu menu;
    QStringList geladen;
    bool laadtGoed = true;
    // Declared last because it takes references to the window and the menu. The loader fails for a
    // file that does not exist, so deleting one is enough to force a failed switch.
    ClsProgrammataal eenheid{venster, menu, [this](const QString& programma, const QString&) {
                                 geladen << QFileInfo(programma).fileName();
                                 return laadtGoed && QFile::exists(programma);
                             }};
};

TEST_F(ClsProgrammataalTest, TheLanguagesAreSortedWithoutRegardToCaseAndOnlyTheExactNameIsChecked)
{
    Nsprogrammasettings::Main.Language = u"English"_s;
    eenheid.MenuTaalClick();
    // No item is checked: the setting says "English" while the file is called "english".
    EXPECT_EQ(items(), (QStringList{u"Deutsch"_s, u"english"_s, u"Frysk"_s}));
    Nsprogrammasettings::Main.Language = u"Frysk"_s;
    eenheid.MenuTaalClick();
    EXPECT_EQ(items(), (QStringList{u"Deutsch"_s, u"english"_s, u"Frysk*"_s}));
}

TEST_F(ClsProgrammataalTest, AFailedSwitchLoadsThePreviousLanguageAgain)
{
    Nsprogrammasettings::Main.Language = u"Frysk"_s;
    eenheid.MenuTaalClick();
    menu.actions()[1]->trigger();
    EXPECT_EQ(Nsprogrammasettings::Main.Language, u"english"_s);
    EXPECT_EQ(items(), (QStringList{u"Deutsch"_s, u"english*"_s, u"Frysk"_s}));

    // The file went after the menu was built.
    QFile::remove(pad(u"Deutsch.KTR"_s));
    // Forgets the earlier loads so that only the failed switch is compared.
    geladen.clear();
    EXPECT_FALSE(eenheid.MenuTaalNederlandsClick(u"Deutsch"_s));
    // The wanted language is tried first, with the extension in small letters, and after its
    // failure the previous one is loaded again.
    EXPECT_EQ(geladen, (QStringList{u"Deutsch.ktr"_s, u"english.ktr"_s}));
    EXPECT_EQ(Nsprogrammasettings::Main.Language, u"english"_s);
    EXPECT_EQ(items(), (QStringList{u"Deutsch"_s, u"english*"_s, u"Frysk"_s}));
    EXPECT_TRUE(venster.bezocht.isEmpty());   // no tree open: no rebuild
}

} // namespace
