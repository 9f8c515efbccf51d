/*
 * Exercises the scan that finds files in a material folder which no link in the tree points to.
 * Each test starts with a new tree holding one person and an empty folder on disk. One helper puts
 * files in that folder, the other stores a path text and links it to the person. The linked names
 * are collected from the database before the folder is walked, so the resulting file list is what
 * remains after those names are taken out.
 */
#include "database/ClsNietGekoppeldMateriaal.h"

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

class NietGekoppeldTest : public ::testing::Test {
protected:
    // The closing slash on map matters: the helpers and the symlink calls append a relative name
    // to it directly.
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        jan = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
        map = QDir(tijdelijk.path()).filePath(u"materiaal"_s) + u'/';
        ASSERT_TRUE(QDir().mkpath(map));
    }
    // Subfolders in naam are made first, because opening a QFile for writing does not create
    // missing folders.
    void bestand(const QString& naam)
    {
        const QString pad = map + naam;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(pad).path()));
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << naam.toStdString();
        f.write("x");
    }
    // The id of the stored path text serves as both Id and PadId, and the link row ties it to jan
    // as a person event.
    void koppel(const QString& opgeslagen)
    {
        ClsMateriaalRecord m;
        m.Id = m.PadId = db->materiaalteksten.tekstId(opgeslagen, true);
        ClsMateriaalJoinRecord k;
        k.MateriaalGebeurtenis = ClsMateriaalHoofdvenster::GebeurtenisPersoon;
        k.GebeurtenisId = jan;
        ASSERT_TRUE(db->controleerMateriaalId(jan, 1, m, k, false));
    }
    // Sorting a copy keeps the expectations independent of the order in which the scan delivers
    // names.
    QStringList gesorteerd(QStringList l) const
    {
        l.sort();
        return l;
    }

    QTemporaryDir tijdelijk;
    Testboom boom;
    // Declared after boom and tijdelijk, so it is destroyed before them and the database closes
    // while its tree still exists.
    std::unique_ptr<ClsDatabase> db;
    uint32_t jan = 0;
    QString map;
};

TEST_F(NietGekoppeldTest, LinkedNamesMatchOnlyAToZFoldedAndNestedFilesKeepTheStoredBackslashForm)
{
    bestand(u"Foto.JPG"_s);                 // linked by "foto.jpg"
    bestand(u"één.jpg"_s);                  // "Één.jpg" does not fold to it
    bestand(u"2020/zomer/Strand.PNG"_s);    // linked in the stored "\" form
    bestand(u"2020/zomer/niet gekoppeld #1 & <b>.gif"_s);
    bestand(u"2020/los.txt"_s);
    bestand(u".verborgen"_s);
    bestand(u"2020/.ook verborgen/x.jpg"_s);
    koppel(u"foto.jpg"_s);
    koppel(u"Één.jpg"_s);
    koppel(u"2020\\zomer\\strand.png"_s);
    koppel(u"2020/los.txt"_s);              // a stored name in another form matches no file

    ClsNietGekoppeldMateriaal scan;
    scan.CollectLinkedFiles(*db);
    EXPECT_EQ(gesorteerd(scan.LinkedFileNames),
              (QStringList{u"2020/los.txt"_s, u"2020\\zomer\\strand.png"_s, u"foto.jpg"_s, u"Één.jpg"_s}));
    // Seven files are on disk and two match a link, Foto.JPG and Strand.PNG, which leaves five.
    // Hidden files and files in hidden folders count as well.
    scan.ScanFolder(map);
    EXPECT_EQ(gesorteerd(scan.Files),
              (QStringList{u".verborgen"_s, u"2020\\.ook verborgen\\x.jpg"_s, u"2020\\los.txt"_s,
                           u"2020\\zomer\\niet gekoppeld #1 & <b>.gif"_s, u"één.jpg"_s}));
    // Every folder below, sorted by code units: a folder comes before its subfolders.
    EXPECT_EQ(scan.Folders, (QStringList{u"2020"_s, u"2020\\.ook verborgen"_s, u"2020\\zomer"_s}));
}

TEST_F(NietGekoppeldTest, ALinkToAFolderIsNeitherEnteredNorListedSoALoopEnds)
{
    bestand(u"a/b/diep.jpg"_s);
    // a/b/terug points back up to a: following it would never end.
    ASSERT_EQ(symlink(QFile::encodeName(map + u"a"_s).constData(), QFile::encodeName(map + u"a/b/terug"_s).constData()),
              0);
    // A link to a folder outside the material folder is not walked either.
    QTemporaryDir buiten;
    // The temporary QFile closes at the end of this statement and leaves an empty file, which is
    // enough for a scan that goes by name.
    QFile(QDir(buiten.path()).filePath(u"vreemd.jpg"_s)).open(QIODevice::WriteOnly);
    ASSERT_EQ(symlink(QFile::encodeName(buiten.path()).constData(), QFile::encodeName(map + u"buiten"_s).constData()),
              0);
    ClsNietGekoppeldMateriaal scan;
    scan.CollectLinkedFiles(*db);
    scan.ScanFolder(map);
    // Neither terug nor buiten may turn up as a file or as a folder, and vreemd.jpg must stay out
    // too.
    EXPECT_EQ(scan.Files, QStringList{u"a\\b\\diep.jpg"_s});
    EXPECT_EQ(scan.Folders, (QStringList{u"a"_s, u"a\\b"_s}));
}

TEST_F(NietGekoppeldTest, AMaterialFolderOfTwoCharactersOrFewerIsNotWalked)
{
    // Lengths 0, 1 and 2 cover the whole range up to the limit. No links are collected, so an
    // empty list cannot come from matched names.
    for (const QString& kort : {QString(), u"/"_s, u"a/"_s}) {
        ClsNietGekoppeldMateriaal scan;
        scan.ScanFolder(kort);
        EXPECT_TRUE(scan.Files.isEmpty()) << kort.toStdString();
        EXPECT_TRUE(scan.Folders.isEmpty());
    }
}

} // namespace
