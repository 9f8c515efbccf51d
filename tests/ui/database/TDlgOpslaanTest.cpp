/*
 * Packs and unpacks a test tree through the progress window. The fixture opens the tree and
 * installs the window as the packer, so that the database's own save and the free pack functions
 * run through it as well as a direct Execute. The services' progress count is compared before and
 * after: that it stays the same shows the window took the progress itself.
 */
#include "ui/database/TDlgOpslaan.h"

#include "database/DatabaseTesthulp.h"
#include "platform/Dienstvervanging.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Destruction runs upwards: the packer's replacement ends first, then the database closes, and the
// tree it was opened from goes last.
class TDlgOpslaanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
    }

    Databasetest::Testboom boom{u"Stamboom"_s};
    std::unique_ptr<ClsDatabase> db;
    const Dienstvervanging<Stamboompakker> m_pakker{&ClsDiensten::stamboompakker, Opslaanvenster()};
};

TEST_F(TDlgOpslaanTest, PackShowsItsCaptionAndFillsTheBarWithoutClosing)
{
    const qint64 voor = QFileInfo(boom.pad()).size();
    const auto stappen = boom.diensten().voortgang().size();
    TDlgOpslaan venster(db.get(), true, db->werkMap, db->naam, boom.pad());
    venster.show();
    EXPECT_EQ(venster.pbBestand->maximum(), 41);
    EXPECT_EQ(venster.pbBestand->value(), 0);

    // A new event counts as accepted, so the false below means that the window refused it. close()
    // then takes the ordinary route, and the window must still be there.
    QCloseEvent sluiten;
    QApplication::sendEvent(&venster, &sluiten);
    EXPECT_FALSE(sluiten.isAccepted());
    venster.close();
    EXPECT_TRUE(venster.isVisible());

    EXPECT_TRUE(venster.Execute());
    EXPECT_EQ(venster.windowTitle(), u"Stamboom.kstf inpakken"_s);
    // 46 steps against 41: the later ones leave the bar full.
    EXPECT_EQ(venster.pbBestand->value(), 41);
    EXPECT_TRUE(QFile::exists(boom.pad()));
    EXPECT_GE(QFileInfo(boom.pad()).size(), voor);
    // The window is the progress: nothing reaches the installed services.
    EXPECT_EQ(boom.diensten().voortgang().size(), stappen);
    EXPECT_TRUE(boom.diensten().meldingen().isEmpty());
}

TEST_F(TDlgOpslaanTest, UnpackWritesTheComponentFilesAndNamesTheExtension)
{
    QTemporaryDir doel;
    // Unpacking turns the paths round: the container is the source and a folder, passed with its
    // closing slash, the target.
    TDlgOpslaan venster(db.get(), false, boom.pad(), db->naam, doel.path() + u'/');
    venster.show();
    EXPECT_TRUE(venster.Execute());
    EXPECT_EQ(venster.windowTitle(), u"Stamboom.kstf uitpakken"_s);
    EXPECT_TRUE(QFile::exists(doel.filePath(u"Stamboom.ini"_s)));
    EXPECT_TRUE(QFile::exists(doel.filePath(u"Stamboom_an.ksf"_s)));
}

TEST_F(TDlgOpslaanTest, EntryPointsRunThroughTheWindow)
{
    const auto stappen = boom.diensten().voortgang().size();
    EXPECT_TRUE(db->bewaarStamboom());
    QTemporaryDir doel;
    EXPECT_TRUE(PakStamboomUit(db.get(), boom.pad(), db->naam, doel.path() + u'/'));
    EXPECT_TRUE(QFile::exists(doel.filePath(u"Stamboom_vv.ksf"_s)));
    EXPECT_EQ(boom.diensten().voortgang().size(), stappen);
    // No window and no job without a database.
    EXPECT_FALSE(PakStamboomIn(nullptr, db->werkMap, db->naam, boom.pad()));
}

TEST_F(TDlgOpslaanTest, ABrokenContainerFailsTheUnpack)
{
    QTemporaryDir map;
    const QString kapot = map.filePath(u"Kapot.kstf"_s);
    QFile bestand(kapot);
    ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
    bestand.write(QByteArray(10, '\0'));
    // Closing writes out the ten buffered bytes, so that the unpack finds them in the file and
    // fails on its contents, not on an empty file.
    bestand.close();
    QTemporaryDir doel;
    // A leading record cut short raises to the caller; the window passes it on.
    EXPECT_ANY_THROW(PakStamboomUit(db.get(), kapot, u"Kapot"_s, doel.path() + u'/'));
}

} // namespace
