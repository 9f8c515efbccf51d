/*
 * Drives the GEDCOM import and export commands on a NepStamboomvenster that is given an open test
 * tree. A command shows a modal dialog and does not return until it closes, so the answer has to
 * be arranged before the call. The first two tests queue a cancel and check that the window, tree
 * and privacy mode are as before. The last lets Exportbediening work through a whole export and
 * checks the file.
 */
#include "app/commands/ClsGedcomCommandos.h"

#include "NepStamboomvenster.h"
#include "database/DatabaseTesthulp.h"
#include "settings/PrivacyModusPerThread.h"
#include "ui/gedcom/Exportbediening.h"
#include "ui/settings/TDlgPrivacyFilter.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// Closes the modal dialog that the command shows, as the user's Annuleer would.
void sluitDialoogStraks(QString* titel)
{
    // The zero timer fires only when an event loop runs, here the dialog's own, so call this
    // before the command. The caller's string must outlive the timer. Without a modal dialog at
    // that moment it stays empty and the caller's class name check fails.
    QTimer::singleShot(0, [titel] {
        if (auto* dialoog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            *titel = dialoog->metaObject()->className();
            dialoog->reject();
        }
    });
}

TEST(GedcomCommandosTest, ACancelledImportLeavesTheTreeOpenAndTheWindowEnabled)
{
    Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    NepStamboomvenster venster;
    // Copied before the move below, which leaves db empty.
    const QString open = db->stamboomBestand;
    venster.ZetDatabase(std::move(db));
    QString getoond;
    sluitDialoogStraks(&getoond);
    NsGedcomCommandos::GedcomImporteren(venster);
    EXPECT_EQ(getoond, "TDlgGedcomImport");
    // Told by its file, not its address, which a tree closed and another opened may share.
    ASSERT_NE(venster.Database(), nullptr);
    EXPECT_EQ(venster.Database()->stamboomBestand, open);
    EXPECT_TRUE(venster.Database()->isGeopend);
    EXPECT_TRUE(venster.venster.isEnabled());
}

TEST(GedcomCommandosTest, TheExportPutsTheThreadsPrivacyModeBack)
{
    Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    NepStamboomvenster venster;
    venster.ZetDatabase(std::move(db));
    TDlgPrivacyFilter privacy(nullptr);
    PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::GeenControleLijst);
    QString getoond;
    sluitDialoogStraks(&getoond);
    NsGedcomCommandos::GedcomExporteren(venster);
    EXPECT_EQ(getoond, "TDlgGedcomExport");
    EXPECT_EQ(PrivacyModusPerThread::HuidigeModus(), PrivacyModusPerThread::GeenControleLijst);
    // The mode outlives this test, so it is set to GeenControle for whatever runs next on the
    // thread. The checks above are EXPECT, which carry on after a failure and still reach this
    // line.
    PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::GeenControle);
}

class GedcomMenuExport : public Instellingentest::Omgeving {
protected:
    void SetUp() override
    {
        Omgeving::SetUp();
        Nsinstellingen::PreferencesGedcom.ExportVersion = 2;
        Nsinstellingen::PreferencesGedcom.CharacterSet = 4;
    }
};

// The menu's export asks the question and starts the dialog with its answer, which holds
// through a visit to the settings.
TEST_F(GedcomMenuExport, TheMenusExportKeepsTheAnswerNeeThroughAVisitToTheSettings)
{
    Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    ClsLog::Instantie().Open(pad(u"test"_s));
    Exportbediening::ZestienPersonen(*db);
    NepStamboomvenster venster;
    venster.ZetDatabase(std::move(db));
    TDlgPrivacyFilter vraag(nullptr);
    vraag.ZetBestandsplaatsen(programmamap(), layoutpad());
    const QString bestand = pad(u"menu.ged"_s);
    const Exportbediening::Uitkomst uitkomst = Exportbediening::Exporteer(
        [&venster] { NsGedcomCommandos::GedcomExporteren(venster); }, true, bestand, u"menu-gedcom-export-nee"_s);
    EXPECT_TRUE(uitkomst.gevraagd);
    EXPECT_TRUE(uitkomst.instellingen);
    // The count is checked twice, in the closing line and in the written file, so a message of 16
    // over an incomplete file still fails.
    EXPECT_EQ(uitkomst.eindregel.toStdString(), "GEDCOM-export gereed: 16 personen geëxporteerd. Privacyfilter niet toegepast");
    EXPECT_EQ(Exportbediening::Personen(bestand), 16);
}

} // namespace
