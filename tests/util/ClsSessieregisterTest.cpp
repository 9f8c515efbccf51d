/*
 * Exercises a register that counts running sessions as locked files in one folder. MeldAan adds a
 * file, MeldAf or the destructor takes it away, and TelSessies counts the files that are still
 * held while it clears out abandoned ones. The fixture gives each of its tests a folder of its
 * own, so sessions elsewhere do not enter the counts.
 */
#include "util/ClsSessieregister.h"

#include "BestandstestHulp.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ClsSessieregisterTest : public ::testing::Test {
protected:
    // The closing slash is needed, because the tests append file names directly. The folder is not
    // created here, so the first count runs on one that does not exist yet.
    QString map() const { return m_map.filePath("Kestrum/"); }
    QStringList bestanden() const { return QDir(map()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir m_map;
};

TEST_F(ClsSessieregisterTest, TweeHoudersTellenTwee)
{
    EXPECT_EQ(ClsSessieregister::TelSessies(map()), 0);
    // Two objects in one process must count as two, so a session belongs to the object and not to
    // the process.
    ClsSessieregister eerste(map());
    ClsSessieregister tweede(map());
    ASSERT_TRUE(eerste.MeldAan());
    EXPECT_TRUE(eerste.MeldAan());   // a second call adds no session
    ASSERT_TRUE(tweede.MeldAan());
    EXPECT_EQ(ClsSessieregister::TelSessies(map()), 2);
    EXPECT_EQ(ClsSessieregister::TelSessies(map()), 2);   // counting takes no lock away

    eerste.MeldAf();
    EXPECT_FALSE(eerste.IsAangemeld());
    EXPECT_EQ(ClsSessieregister::TelSessies(map()), 1);
    EXPECT_EQ(bestanden().size(), 1);
}

TEST_F(ClsSessieregisterTest, SessieVanEenAnderProcesTeltTotDatHetStopt)
{
    ClsSessieregister eigen(map());
    ASSERT_TRUE(eigen.MeldAan());
    const QString anderBestand = schrijfBestand(map() + "sessie-4242-ander", "");
    {
        // The lock is held by another process until this block ends; together with the own session
        // that makes 2.
        AnderProces ander(anderBestand, AnderProces::Greep::Vergrendeld);
        ASSERT_TRUE(ander.houdtVast());
        EXPECT_EQ(ClsSessieregister::TelSessies(map()), 2);
    }
    // The other session ended without signing off: its file is no session any more.
    EXPECT_EQ(ClsSessieregister::TelSessies(map()), 1);
    EXPECT_FALSE(QFile::exists(anderBestand));
}

TEST_F(ClsSessieregisterTest, AchtergeblevenBestandenWordenOpgeruimd)
{
    const QString verlaten = schrijfBestand(map() + "sessie-1-verlaten", "");
    const QString jongNieuw = schrijfBestand(map() + "nieuw-2-bezig", "");
    const QString oudNieuw = schrijfBestand(map() + "nieuw-3-verlaten", "");
    const QString vreemd = schrijfBestand(map() + "iets-anders", "");
    QFile oud(oudNieuw);
    ASSERT_TRUE(oud.open(QIODevice::ReadWrite));
    // An hour old, so it counts as abandoned, while the fresh file with the same kind of name
    // stays. A "sessie-" file without a lock goes even when it is new.
    ASSERT_TRUE(oud.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    oud.close();

    EXPECT_EQ(ClsSessieregister::TelSessies(map()), 0);
    EXPECT_FALSE(QFile::exists(verlaten));
    EXPECT_FALSE(QFile::exists(oudNieuw));
    EXPECT_TRUE(QFile::exists(jongNieuw));   // may be a session on its way in
    EXPECT_TRUE(QFile::exists(vreemd));
}

TEST_F(ClsSessieregisterTest, AfmeldenBijHetEinde)
{
    {
        // No MeldAf follows: the destructor has to sign off and remove the file.
        ClsSessieregister sessie(map());
        ASSERT_TRUE(sessie.MeldAan());
        EXPECT_EQ(bestanden().size(), 1);
    }
    EXPECT_TRUE(bestanden().isEmpty());
    EXPECT_EQ(ClsSessieregister::TelSessies(map()), 0);
}

TEST(ClsSessieregister, StandaardMapIsPerGebruiker)
{
    const QString map = ClsSessieregister::StandaardMap();
    EXPECT_TRUE(map.endsWith("/Kestrum/"));
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        EXPECT_EQ(map, qEnvironmentVariable("XDG_RUNTIME_DIR") + "/Kestrum/");
    }
}

} // namespace
