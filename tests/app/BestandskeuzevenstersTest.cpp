/*
 * Runs the restore window and the save-as window of NsBestandskeuzevensters without a user. Each
 * test sets up the ScriptGebruikersdiensten first, makes and opens a window, calls Button1Click as
 * its button would, and then looks at the choice read back or at the questions that were asked.
 * The paths lie in a QTemporaryDir of the test's own, so no real tree is touched.
 */
#include "app/commands/NsBestandskeuzevensters.h"

#include "Schermafdruk.h"
#include "ui/database/TDlgNieuwBestand.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(BestandskeuzevenstersTest, TheRestoreDialogOffersTreeAndMaterialAndGivesBackTheChoice)
{
    QTemporaryDir map;
    ScriptGebruikersdiensten diensten;
    auto venster = NsBestandskeuzevensters::MaakTerugzetvenster(nullptr, map.filePath(u"Familie_202401011230.kstf"_s), map.filePath(u"Materiaal"_s));
    venster->open();
    EXPECT_TRUE(venster->chkStamboom->isVisible());
    EXPECT_EQ(venster->edtStamboom->text(), map.filePath(u"Familie_202401011230.kstf"_s));
    // click() toggles, so it is used only while the box is off; on a ticked box it would take the
    // tick away.
    if (!venster->chkMateriaal->isChecked())
        venster->chkMateriaal->click();
    EXPECT_TRUE(BewaarSchermafdruk(*venster, u"terugzetten"_s));
    venster->Button1Click();
    const ClsBestandskeuze keuze = NsBestandskeuzevensters::Keuze(*venster);
    EXPECT_TRUE(keuze.stamboom);
    EXPECT_TRUE(keuze.materiaal);
    EXPECT_EQ(keuze.stamboombestand, map.filePath(u"Familie_202401011230.kstf"_s));
    // The folder went in without a closing slash and comes back with one: "Materiaal" becomes
    // "Materiaal/".
    EXPECT_EQ(keuze.materiaalmap, map.filePath(u"Materiaal/"_s));
}

TEST(BestandskeuzevenstersTest, TheSaveAsDialogAsksForTheFileAlone)
{
    QTemporaryDir map;
    ScriptGebruikersdiensten diensten;
    auto venster = NsBestandskeuzevensters::MaakOpslaanAlsVenster(nullptr, map.filePath(u"Kopie.kstf"_s), map.filePath(u"Materiaal"_s));
    venster->open();
    // A child of a window that is not shown counts as invisible anyway, so this says something
    // only after open().
    EXPECT_FALSE(venster->chkStamboom->isVisible());
    EXPECT_FALSE(venster->edtMateriaal->isVisible());
    EXPECT_TRUE(BewaarSchermafdruk(*venster, u"opslaan-als"_s));
    venster->Button1Click();
    const ClsBestandskeuze keuze = NsBestandskeuzevensters::Keuze(*venster);
    // The tree's box is hidden here, yet the choice still has the tree in it: a hidden box does
    // not mean no.
    EXPECT_TRUE(keuze.stamboom);
    EXPECT_FALSE(keuze.materiaal);
}

} // namespace

namespace {

// The restore replaces the tree file and its log: the question before it names each that
// is there, also the log alone; Nee keeps the dialog open.
TEST(BestandskeuzevenstersTest, TheRestoreDialogNamesEveryFileTheRestoreReplaces)
{
    QTemporaryDir map;
    const QString boom = map.filePath(u"Familie.kstf"_s);
    const QString log = map.filePath(u"Familie.log"_s);
    struct Geval {
        const char* wat;
        bool boom;
        bool log;
        QString vraag;
    };
    // The tree file is named before the log. Two files take the plural ("bestaan", "ze"), one the
    // singular ("bestaat", "het"); an empty vraag means that no question may come.
    const Geval gevallen[] = {
        {"tree file and log", true, true, boom + u" en "_s + log + u" bestaan al.\r\n\r\nWilt u ze vervangen?"_s},
        {"the log alone", false, true, log + u" bestaat al.\r\n\r\nWilt u het vervangen?"_s},
        {"the tree file alone", true, false, boom + u" bestaat al.\r\n\r\nWilt u het vervangen?"_s},
        {"neither", false, false, QString()},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        // Both files are removed first, so that none of the round before counts; opening for
        // writing then makes an empty file where the case wants one.
        for (const auto& [pad, er] : {std::pair{boom, g.boom}, std::pair{log, g.log}}) {
            QFile::remove(pad);
            QFile f(pad);
            if (er) {
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            }
        }
        // New in each round, so the list of questions starts empty and an answer left over from
        // "neither" does not reach another case.
        ScriptGebruikersdiensten diensten;
        diensten.antwoord(Antwoord::Nee);
        auto venster = NsBestandskeuzevensters::MaakTerugzetvenster(nullptr, boom, QString());
        venster->open();
        venster->Button1Click();
        ASSERT_EQ(diensten.vragen().size(), g.vraag.isEmpty() ? 0 : 1);
        if (!g.vraag.isEmpty()) {
            EXPECT_EQ(diensten.vragen().front().tekst, g.vraag);
            EXPECT_TRUE(venster->isVisible());
        }
    }
}

} // namespace
