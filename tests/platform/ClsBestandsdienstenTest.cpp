/*
 * Checks that a save through the file services replaces a file completely or leaves the old one
 * whole, by making chosen steps of the save fail. The fixture installs a fault-injecting set of
 * services, so the global Bestandsdiensten() that the tests call runs through it. A test arms a
 * fault with faalBij, saves, and then looks at the folder itself with plain Qt calls. The last
 * test covers the installing: services nest, and each scope puts back the ones before it.
 */
#include "platform/ClsBestandsdiensten.h"
#include "platform/FoutBestandsdiensten.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Stap = FoutBestandsdiensten::Stap;

class SchrijfVeiligTest : public ::testing::Test {
protected:
    QString pad() const { return map.filePath("tabel.ksx"); }

    // Reads with QFile, so an armed fault cannot disturb the check. The marker text keeps a
    // missing file apart from an empty one, which a save of no bytes rightly leaves.
    QByteArray lees() const
    {
        QFile f(pad());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ontbreekt>");
    }

    // Hidden and system entries are listed too, so a leftover temporary file shows up whatever its
    // name or attributes.
    QStringList namen() const { return QDir(map.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    QTemporaryDir map;
    FoutBestandsdiensten fouten;
    // Declared after fouten, so it is destroyed first and the earlier services are back before
    // fouten goes.
    TijdelijkeBestandsdiensten actief{fouten};
};

TEST_F(SchrijfVeiligTest, SchrijftNieuwEnVervangt)
{
    ASSERT_TRUE(Bestandsdiensten().schrijfVeilig(pad(), "eerste"));
    EXPECT_EQ(lees(), "eerste");
    ASSERT_TRUE(Bestandsdiensten().schrijfVeilig(pad(), "2"));   // shorter: nothing of the old stays
    EXPECT_EQ(lees(), "2");
    ASSERT_TRUE(Bestandsdiensten().schrijfVeilig(pad(), QByteArray()));
    EXPECT_EQ(lees(), QByteArray());
    EXPECT_EQ(namen(), QStringList({"tabel.ksx"}));
    EXPECT_EQ(Bestandsdiensten().attributen(pad()), Bestandsattribuut::Archief);
}

TEST_F(SchrijfVeiligTest, AlleenLezenBlijftAlleenLezen)
{
    ASSERT_TRUE(Bestandsdiensten().schrijfVeilig(pad(), "oud"));
    ASSERT_TRUE(Bestandsdiensten().zetAttributen(pad(), Bestandsattribuut::AlleenLezen));
    ASSERT_TRUE(Bestandsdiensten().schrijfVeilig(pad(), "nieuw"));
    EXPECT_EQ(lees(), "nieuw");
    // Only read-only was set, yet the archive attribute is expected as well: a save adds it and
    // keeps the other.
    EXPECT_EQ(Bestandsdiensten().attributen(pad()), Bestandsattribuut::AlleenLezen | Bestandsattribuut::Archief);
}

// Whichever step fails, the old file stays whole and no temporary file is left.
TEST_F(SchrijfVeiligTest, MisluktStapLaatOudBestandHeel)
{
    const QByteArray oud(100000, 'o');
    const QByteArray nieuw(150000, 'n');
    struct Geval {
        Stap stap;
        bool alleenLezen;    // the step is taken only for a read-only old file
    };
    const Geval gevallen[] = {
        {Stap::Open, false},  {Stap::Schrijf, false},       {Stap::Flush, false},
        {Stap::Sluit, false}, {Stap::ZetAttributen, true},  {Stap::HernoemOver, false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(static_cast<int>(g.stap));
        fouten.herstel();
        // The ZetAttributen row leaves the file read-only, so it is made normal before the next
        // row. In the first round there is no file yet, and the call may fail.
        ASSERT_TRUE(Bestandsdiensten().zetAttributen(pad(), Bestandsattribuut::Normaal) || !QFile::exists(pad()));
        ASSERT_TRUE(Bestandsdiensten().schrijfVeilig(pad(), oud));
        if (g.alleenLezen) {
            ASSERT_TRUE(Bestandsdiensten().zetAttributen(pad(), Bestandsattribuut::AlleenLezen));
        }

        // Armed only after the old file is written, because the count starts here: 1 means the
        // first such step of the next save.
        fouten.faalBij(g.stap, 1, ENOSPC);
        EXPECT_FALSE(Bestandsdiensten().schrijfVeilig(pad(), nieuw));
        EXPECT_EQ(Bestandsdiensten().laatsteFout(), ENOSPC);   // the failed step's error, not the clean-up's
        EXPECT_EQ(lees(), oud);
        EXPECT_EQ(namen(), QStringList({"tabel.ksx"}));
    }
}

// Every failing step of a save to a file that is not there yet leaves no file at all.
TEST_F(SchrijfVeiligTest, MisluktNieuwBestandLaatNiets)
{
    // ZetAttributen is not in this list, since a new file has no read-only state to carry over and
    // the step would not be taken.
    for (Stap stap : {Stap::Open, Stap::Schrijf, Stap::Flush, Stap::Sluit, Stap::HernoemOver}) {
        fouten.herstel();
        fouten.faalBij(stap, 1);
        EXPECT_FALSE(Bestandsdiensten().schrijfVeilig(pad(), "nieuw"));
        EXPECT_TRUE(namen().isEmpty()) << namen().join(", ").toStdString();
    }
}

// The folder flush comes after the rename: the new content is there, but the save is not
// reported as safe.
TEST_F(SchrijfVeiligTest, MisluktMapFlushMeldtFout)
{
    ASSERT_TRUE(Bestandsdiensten().schrijfVeilig(pad(), "oud"));
    fouten.faalBij(Stap::FlushMap, 1);
    // So a false return does not prove that the old content is still there.
    EXPECT_FALSE(Bestandsdiensten().schrijfVeilig(pad(), "nieuw"));
    EXPECT_EQ(lees(), "nieuw");
    EXPECT_EQ(namen(), QStringList({"tabel.ksx"}));
}

TEST_F(SchrijfVeiligTest, FoutBijHetNdeAanroep)
{
    // Only the second open fails: save 1 passes, save 2 fails, save 3 passes again, which makes
    // three opens.
    fouten.faalBij(Stap::Open, 2);
    EXPECT_TRUE(Bestandsdiensten().schrijfVeilig(pad(), "1"));
    EXPECT_FALSE(Bestandsdiensten().schrijfVeilig(pad(), "2"));
    EXPECT_TRUE(Bestandsdiensten().schrijfVeilig(pad(), "3"));
    EXPECT_EQ(fouten.aantalAanroepen(Stap::Open), 3);

    // With true as the last argument the fault stays: both saves fail and the 3 from before
    // remains.
    fouten.faalBij(Stap::Schrijf, 1, EIO, true);
    EXPECT_FALSE(Bestandsdiensten().schrijfVeilig(pad(), "4"));
    EXPECT_FALSE(Bestandsdiensten().schrijfVeilig(pad(), "5"));
    EXPECT_EQ(lees(), "3");
}

TEST_F(SchrijfVeiligTest, LeesAlles)
{
    QByteArray groot(3 * 65536, '\0');     // an exact number of read blocks
    // As 7 is odd, the pattern runs through all 256 byte values, zero included, so reading that
    // stops at a zero byte would show.
    for (qsizetype i = 0; i < groot.size(); ++i)
        groot[i] = char(i * 7);
    ASSERT_TRUE(Bestandsdiensten().schrijfVeilig(pad(), groot));
    QByteArray gelezen;
    ASSERT_TRUE(Bestandsdiensten().leesAlles(pad(), gelezen));
    EXPECT_EQ(gelezen, groot);

    // The first block is read and the second fails. gelezen still holds the 196608 bytes of the
    // good read, so finding it empty shows that a failure leaves neither old nor partial data.
    fouten.faalBij(Stap::Lees, 2);
    EXPECT_FALSE(Bestandsdiensten().leesAlles(pad(), gelezen));
    EXPECT_TRUE(gelezen.isEmpty());
    EXPECT_FALSE(Bestandsdiensten().leesAlles(map.filePath("ontbreekt"), gelezen));
}

TEST(BestandsdienstenTest, InstallerenEnHerstellen)
{
    ClsBestandsdiensten* echt = &Bestandsdiensten();
    {
        FoutBestandsdiensten fouten;
        TijdelijkeBestandsdiensten actief(fouten);
        EXPECT_EQ(&Bestandsdiensten(), &fouten);
        {
            FoutBestandsdiensten binnenste;
            TijdelijkeBestandsdiensten ook(binnenste);
            EXPECT_EQ(&Bestandsdiensten(), &binnenste);
        }
        EXPECT_EQ(&Bestandsdiensten(), &fouten);
    }
    EXPECT_EQ(&Bestandsdiensten(), echt);
    // A whole set of services brings its own, and takes it out again.
    FoutBestandsdiensten eigen;
    {
        // The set names only its file services; eigen is declared outside the block and so
        // outlives the installation.
        const ClsDienstenInstallatie set(ClsDiensten{.bestandsdiensten = &eigen});
        EXPECT_EQ(&Bestandsdiensten(), &eigen);
    }
    EXPECT_EQ(&Bestandsdiensten(), echt);
}

} // namespace
