/*
 * Checks how names inside a container map to names on disk, which names are accepted for writing,
 * and which header size belongs to a stamp. The tests feed fixed values to free functions and open
 * no file themselves.
 */
#include "database/NsContainerformaat.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace NsContainerformaat;

namespace {

TEST(NsContainerformaatTest, DePlaatshouderStaatVoorDeNaamVanDeStamboom)
{
    struct Geval {
        QString opgeslagen;
        QString stamboom;
        QString bestand;
    };
    const Geval heenEnTerug[] = {
        {u"file.ini"_s, u"Profile"_s, u"Profile.ini"_s},
        {u"file_aa.ksf"_s, u"Profile"_s, u"Profile_aa.ksf"_s},
        {u"file_aa.ksf"_s, u"file"_s, u"file_aa.ksf"_s},
        {u"file_sp.ksf"_s, u"Jansen"_s, u"Jansen_sp.ksf"_s},
    };
    // Each row is run both ways, so restoring and storing undo each other. In the third row the
    // tree itself is called "file", and the name comes through unchanged.
    for (const Geval& g : heenEnTerug) {
        EXPECT_EQ(HersteldeNaam(g.opgeslagen, g.stamboom), g.bestand);
        EXPECT_EQ(OpgeslagenNaam(g.bestand, g.stamboom), g.opgeslagen);
    }
    // Reading: the first "file", case aside, and only that one; a name without it stays.
    const Geval lezen[] = {
        {u"FILE_sp.ksf"_s, u"Jansen"_s, u"Jansen_sp.ksf"_s},
        {u"filefile"_s, u"Jansen"_s, u"Jansenfile"_s},
        {u"notes.txt"_s, u"Jansen"_s, u"notes.txt"_s},
    };
    for (const Geval& g : lezen)
        EXPECT_EQ(HersteldeNaam(g.opgeslagen, g.stamboom), g.bestand);
    // Writing: the tree's name case aside.
    EXPECT_EQ(OpgeslagenNaam(u"jansen_sp.ksf"_s, u"Jansen"_s), u"file_sp.ksf"_s);
    // An empty tree name is a prefix of every string; a bare prefix test would turn a.ini into
    // filea.ini.
    EXPECT_EQ(OpgeslagenNaam(u"a.ini"_s, QString()), u"a.ini"_s);
}

TEST(NsContainerformaatTest, AlleenComponentenVanDeStamboomWordenGeschreven)
{
    for (const QString& naam : {u"."_s, u".."_s, QString(), u"a/b"_s, u"a\\b"_s, u"c:b"_s})
        EXPECT_FALSE(IsGewoneBestandsnaam(naam)) << naam.toStdString();
    EXPECT_TRUE(IsGewoneBestandsnaam(u"Jansen_sp.ksf"_s));

    for (const QString& naam : {u"Jansen.ini"_s, u"Jansen_aa.ksf"_s, u"Jansen_xhi.ksf"_s, u"Jansen_sr.ksf"_s,
                                u"Jansen_so.ksf"_s})
        EXPECT_TRUE(IsComponentnaam(naam, u"Jansen"_s)) << naam.toStdString();
    // Case counts here, unlike in OpgeslagenNaam: _SP.KSF is refused. So is a known ending with
    // something behind it.
    for (const QString& naam : {u"ZL"_s, u"Jansen.log"_s, u"Jansen_SP.KSF"_s, u"Jansen_zz.ksf"_s, u"Pietersen.ini"_s,
                                u"Jansen_sp.ksf.bak"_s, u"notes.txt"_s})
        EXPECT_FALSE(IsComponentnaam(naam, u"Jansen"_s)) << naam.toStdString();
}

TEST(NsContainerformaatTest, DeStempelWordtZonderTekenVergeleken)
{
    EXPECT_EQ(KopGrootte(0xB7E4F100u), 36);
    EXPECT_EQ(KopGrootte(0xFFFFFFFFu), 36);
    EXPECT_EQ(KopGrootte(0xB7E4F0FFu), 1956);
    // Read as signed, 0xB7E4F100 is negative and 1 would lie above it, giving 36.
    EXPECT_EQ(KopGrootte(1u), 1956);
    EXPECT_EQ(StamboomBasisnaam(u"/data/Jansen.kstf"_s), u"Jansen"_s);
    EXPECT_EQ(StamboomBasisnaam(u"C:\\oud\\Jansen.v1.kst"_s), u"Jansen.v1"_s);
    // A dot with nothing after it starts no extension and stays.
    EXPECT_EQ(StamboomBasisnaam(u"/data/Jansen."_s), u"Jansen."_s);
}

} // namespace
