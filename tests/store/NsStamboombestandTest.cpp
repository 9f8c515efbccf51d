/*
 * Checks the colour chosen for a person's online matches and the test for a missing tree file, the
 * latter on real files and links in a temporary folder.
 */
#include "store/NsStamboombestand.h"

#include "store/ClsPersoonRecord.h"
#include "util/BestandstestHulp.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

TEST(NsStamboombestandTest, OnlineMatchColour)
{
    struct Geval {
        uint32_t id;
        int32_t matches;
        int32_t telling;
        const char* kleur;
    };
    // Id 0 decides before the counts do. For id 5 with telling 0, matches 3 and -1 give the same
    // colour and 0 the other, so a negative count is not treated as none.
    for (const Geval g : {Geval{0, 3, 1, "FFFFFF"}, Geval{5, 3, 2, "#C0DCC0"}, Geval{5, 3, 0, "#00CF00"},
                          Geval{5, 0, 0, "#C0DCC0"}, Geval{5, -1, 0, "#00CF00"}}) {
        ClsPersoonRecord p;
        p.Id = g.id;
        p.MyHeritageMatches = g.matches;
        EXPECT_EQ(NsStamboombestand::onlineMatchKleur(p, g.telling), QString::fromLatin1(g.kleur)) << g.id << g.matches << g.telling;
    }
}

TEST(NsStamboombestandTest, TreeFileMissing)
{
    QTemporaryDir map;
    const QString boom = schrijfBestand(map.filePath(QStringLiteral("boom.ksx")));
    const QString link = map.filePath(QStringLiteral("link.ksx"));
    const QString losseLink = map.filePath(QStringLiteral("los.ksx"));
    ASSERT_EQ(::symlink(QFile::encodeName(boom).constData(), QFile::encodeName(link).constData()), 0);
    // The target is relative and never created, so this link dangles: it exists itself, yet must
    // count as missing.
    ASSERT_EQ(::symlink("weg.ksx", QFile::encodeName(losseLink).constData()), 0);
    EXPECT_FALSE(NsStamboombestand::bestandOntbreekt(boom));
    EXPECT_FALSE(NsStamboombestand::bestandOntbreekt(link));
    EXPECT_TRUE(NsStamboombestand::bestandOntbreekt(losseLink));
    EXPECT_TRUE(NsStamboombestand::bestandOntbreekt(map.filePath(QStringLiteral("anders.ksx"))));
    // A path that exists but is a folder is no tree file either.
    EXPECT_TRUE(NsStamboombestand::bestandOntbreekt(map.path()));
    EXPECT_TRUE(NsStamboombestand::bestandOntbreekt(QString()));
}
