#include "app/commands/ClsGedcomCommandos.h"

#include "NepStamboomvenster.h"
#include "database/DatabaseTesthulp.h"
#include "settings/PrivacyModusPerThread.h"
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
    ClsDatabase* open = db.get();
    venster.ZetDatabase(std::move(db));
    QString getoond;
    sluitDialoogStraks(&getoond);
    NsGedcomCommandos::GedcomImporteren(venster);
    EXPECT_EQ(getoond, "TDlgGedcomImport");
    EXPECT_EQ(venster.Database(), open);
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
    PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::GeenControle);
}

} // namespace
