/*
 * Checks a temporary folder that exists as long as its object and is removed with its contents by
 * the destructor. It covers the access rights, links and read-only files inside, unique names, and
 * a creation that fails through replaced file services.
 */
#include "util/ClsTijdelijkeMap.h"

#include "BestandstestHulp.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/FoutBestandsdiensten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(ClsTijdelijkeMap, AFolderUnderTheTemporaryFolderGoesWithAllItHoldsButNotWhatALinkLeadsTo)
{
    QTemporaryDir elders;
    const QString buiten = schrijfBestand(elders.filePath("blijft.txt"), "blijft");
    // Declared outside the block, because the path is still needed after the folder object has
    // gone.
    QString pad;
    {
        const ClsTijdelijkeMap map;
        ASSERT_TRUE(map.isGeldig());
        pad = map.pad();
        EXPECT_TRUE(pad.startsWith(QDir::tempPath() + u'/'));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(pad).constData(), &st), 0);
        // The mask drops the file type bits, which st_mode also holds, and keeps the permission
        // bits.
        EXPECT_EQ(st.st_mode & 07777, 0700u) << "only its owner may enter it";
        schrijfBestand(map.bestandspad("sub/diep.txt"));
        const QString alleenLezen = schrijfBestand(map.bestandspad("alleen-lezen.txt"));
        ASSERT_TRUE(Bestandsdiensten().zetAttributen(alleenLezen, Bestandsattribuut::AlleenLezen));
        ASSERT_TRUE(QFile::link(buiten, map.bestandspad("link.txt")));
        // Removal must delete the link itself; following it would take blijft.txt along.
        ASSERT_TRUE(QFile::link(elders.path(), map.bestandspad("linkmap")));
    }
    EXPECT_FALSE(QFileInfo::exists(pad));
    EXPECT_TRUE(QFileInfo::exists(buiten));
}

TEST(ClsTijdelijkeMap, TwoFoldersOfOnePrefixAreNeverOneAndAFailedOneHasNoPaths)
{
    QTemporaryDir basis;
    const ClsTijdelijkeMap a(basis.filePath("job-"));
    const ClsTijdelijkeMap b(basis.filePath("job-"));
    ASSERT_TRUE(a.isGeldig() && b.isGeldig());
    EXPECT_NE(a.pad(), b.pad());
    EXPECT_TRUE(a.pad().startsWith(basis.filePath("job-")));

    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    // Set up after a and b were made, so the first failing creation is that of mislukt.
    fouten.faalBij(FoutBestandsdiensten::Stap::MaakUniekeMap, 1, ENOSPC);
    const ClsTijdelijkeMap mislukt;
    EXPECT_FALSE(mislukt.isGeldig());
    // Empty rather than a bare "x", which would name a file in the working folder.
    EXPECT_TRUE(mislukt.bestandspad("x").isEmpty());
    EXPECT_EQ(Bestandsdiensten().laatsteFout(), ENOSPC);
}

} // namespace
