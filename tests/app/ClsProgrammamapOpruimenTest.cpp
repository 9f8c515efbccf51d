/*
 * Checks the tidying of a program folder left by an older layout: obsolete files go, the category
 * file, templates and language files move, and stored report paths follow the renamed folders.
 * Each test lays out a small tree with schrijf(), runs StandaardMappenMaken() or
 * BonusRapportenMappen() on an object built from mappen, and inspects the disk with bestaat() and
 * lees(). The report paths are global settings, so the fixture saves them and puts them back.
 */
#include "app/ClsProgrammamapOpruimen.h"

#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/DialoogTesthulp.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ClsProgrammamapOpruimenTest : public Dialoogtest::Omgeving {
protected:
    void SetUp() override
    {
        Dialoogtest::Omgeving::SetUp();
        paden = Nsinstellingen::PreferencesReportPath;
        profiel = Nsprogrammasettings::PreferencesFileName;
        Nsprogrammasettings::PreferencesFileName = u"Kestrum.ini"_s;
        // Of these paths only the program folder is created here, so each test starts without a
        // template folder or a plug folder.
        mappen = {pad(u"prog/"_s), pad(u"prog/Kestrum-sjablonen/"_s), pad(u"plug/"_s),
                  pad(u"plug/Bonus rapporten/Language Kestrum/"_s), pad(u"prog/kestrum"_s)};
        ASSERT_TRUE(QDir().mkpath(mappen.programmamap));
    }
    void TearDown() override
    {
        Nsinstellingen::PreferencesReportPath = paden;
        Nsprogrammasettings::PreferencesFileName = profiel;
        Dialoogtest::Omgeving::TearDown();
    }
    // Missing parent folders are made on the way, so a test can name a deep path at once. The
    // default content serves files of which only the existence matters.
    void schrijf(const QString& relatief, const QByteArray& inhoud = "x")
    {
        const QString p = pad(relatief);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(p).path()));
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }
    // A file that cannot be opened reads as empty, so a missing file fails a comparison with
    // expected text instead of stopping the test.
    QByteArray lees(const QString& relatief) const
    {
        QFile f(pad(relatief));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool bestaat(const QString& relatief) const { return QFileInfo::exists(pad(relatief)); }

    // decltype follows the type of the setting, and dropping a reference makes this a real copy; a
    // reference would change along with the setting and restore nothing.
    std::remove_reference_t<decltype(Nsinstellingen::PreferencesReportPath)> paden;
    QString profiel;
    ClsProgrammamapOpruimen::Mappen mappen;
};

TEST_F(ClsProgrammamapOpruimenTest, AFreshInstallationStaysAsItIs)
{
    schrijf(u"prog/rubriek.dat"_s);
    ClsProgrammamapOpruimen opruimen(mappen);
    opruimen.StandaardMappenMaken();
    EXPECT_TRUE(bestaat(u"prog/rubriek.dat"_s));
    EXPECT_FALSE(opruimen.sjabloonpadenHerschreven());
    // The full listing is compared, so any folder or settings file made without need would fail
    // the test.
    EXPECT_EQ(QDir(mappen.programmamap).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{u"rubriek.dat"_s});
}

TEST_F(ClsProgrammamapOpruimenTest, OldFilesGoButAnUnknownFileKeepsItsFolder)
{
    schrijf(u"prog/kestrumold"_s);
    schrijf(u"prog/Kestrum bestanden/3.bmp"_s);
    schrijf(u"prog/Kestrum bestanden/sj2.dat"_s);
    // The old and the new category file get different contents, which shows afterwards which of
    // the two survived.
    schrijf(u"prog/Kestrum bestanden/rubriek.dat"_s, "oud");
    // This name is not one of the known old files, so it must stay, and its folder with it.
    schrijf(u"prog/Kestrum bestanden/eigen.txt"_s);
    schrijf(u"prog/rubriek.dat"_s, "nieuw");
    ClsProgrammamapOpruimen(mappen).StandaardMappenMaken();
    EXPECT_FALSE(bestaat(u"prog/kestrumold"_s));
    EXPECT_FALSE(bestaat(u"prog/Kestrum bestanden/3.bmp"_s));
    EXPECT_FALSE(bestaat(u"prog/Kestrum bestanden/sj2.dat"_s));
    EXPECT_FALSE(bestaat(u"prog/Kestrum bestanden/rubriek.dat"_s));
    EXPECT_EQ(lees(u"prog/rubriek.dat"_s), "nieuw");   // never overwritten
    EXPECT_TRUE(bestaat(u"prog/Kestrum bestanden/eigen.txt"_s));

    // Without a category file in the program folder the old one moves there; the emptied
    // old folder goes.
    QFile::remove(pad(u"prog/Kestrum bestanden/eigen.txt"_s));
    QFile::remove(pad(u"prog/rubriek.dat"_s));
    // The first run deleted the old category file, so it is written again for the case in which it
    // has to move.
    schrijf(u"prog/Kestrum bestanden/rubriek.dat"_s, "oud");
    ClsProgrammamapOpruimen(mappen).StandaardMappenMaken();
    EXPECT_EQ(lees(u"prog/rubriek.dat"_s), "oud");
    EXPECT_FALSE(bestaat(u"prog/Kestrum bestanden"_s));
}

TEST_F(ClsProgrammamapOpruimenTest, TheOldTemplateFolderMovesAndOnlyThenThePathsFollow)
{
    auto& p = Nsinstellingen::PreferencesReportPath;
    // The four paths cover different spellings. Here both folder names get a hyphen: "Kestrum
    // sjablonen\Kestrum rapporten" becomes "Kestrum-sjablonen\Kestrum-rapporten".
    p.TextAncestor = u"Kestrum sjablonen\\Kestrum rapporten\\Kwartierstaat.ksj"_s;
    p.TextTreeRoot = u"Kestrum Sjablonen\\Kestrum rapporten\\Persoonskaart.ksj"_s;
    p.TextDecendant = u"Kestrum sjablonen\\ZOV rapporten\\Parenteel (ZOV).ksj"_s;
    // Only the first folder changes in this one; "Grafische rapporten" keeps its space.
    p.GraphicAncestor = u"Kestrum sjablonen\\Grafische rapporten\\Kwartierstaat (Grafisch).ksj"_s;
    // The user's own template has to come along in the move, while the library folder and the
    // style sheet below are left out of the new folder.
    schrijf(u"prog/Kestrum Sjablonen/Eigen/mijn.ksj"_s, "eigen");
    schrijf(u"prog/Kestrum Sjablonen/Lib Kestrum/lib.ksjl"_s);
    schrijf(u"prog/Kestrum Sjablonen/kestrum.css"_s);

    // The copy cannot be made (a file stands where the template folder belongs): nothing
    // is removed or rewritten.
    schrijf(u"prog/Kestrum-sjablonen"_s);
    // A named object is needed because sjabloonpadenHerschreven() is asked after the run.
    ClsProgrammamapOpruimen mislukt(mappen);
    mislukt.StandaardMappenMaken();
    EXPECT_FALSE(mislukt.sjabloonpadenHerschreven());
    EXPECT_TRUE(bestaat(u"prog/Kestrum Sjablonen/Eigen/mijn.ksj"_s));
    EXPECT_EQ(p.TextAncestor, u"Kestrum sjablonen\\Kestrum rapporten\\Kwartierstaat.ksj"_s);

    // With the obstacle gone a new object completes the move, so a failed run leaves a state from
    // which it can be tried again.
    QFile::remove(pad(u"prog/Kestrum-sjablonen"_s));
    ClsProgrammamapOpruimen opruimen(mappen);
    opruimen.StandaardMappenMaken();
    EXPECT_TRUE(opruimen.sjabloonpadenHerschreven());
    EXPECT_EQ(lees(u"prog/Kestrum-sjablonen/Eigen/mijn.ksj"_s), "eigen");
    EXPECT_FALSE(bestaat(u"prog/Kestrum-sjablonen/Lib Kestrum"_s));
    EXPECT_FALSE(bestaat(u"prog/Kestrum-sjablonen/kestrum.css"_s));
    EXPECT_FALSE(bestaat(u"prog/Kestrum Sjablonen"_s));
    EXPECT_EQ(p.TextAncestor, u"Kestrum-sjablonen\\Kestrum-rapporten\\Kwartierstaat.ksj"_s);
    // The replacement looks at case: the capital S does not match, so the whole path stays,
    // including its second folder.
    EXPECT_EQ(p.TextTreeRoot, u"Kestrum Sjablonen\\Kestrum rapporten\\Persoonskaart.ksj"_s);   // capital S
    EXPECT_EQ(p.TextDecendant, u"Kestrum-sjablonen\\ZOV-rapporten\\Parenteel (ZOV).ksj"_s);
    EXPECT_EQ(p.GraphicAncestor, u"Kestrum-sjablonen\\Grafische rapporten\\Kwartierstaat (Grafisch).ksj"_s);
    // The test did not write this profile file itself; it is there because the rewritten paths
    // were saved under the active profile name.
    EXPECT_TRUE(bestaat(u"prog/Kestrum.ini"_s));
}

TEST_F(ClsProgrammamapOpruimenTest, LanguageFilesMoveAndOldBonusReportsAreSetAside)
{
    schrijf(u"prog/Kestrum bestanden/Language Kestrum/English.ktr"_s, "taal");
    schrijf(u"prog/Kestrum-sjablonen/Bonus rapporten/Lib Bonus/a.ksjl"_s);
    ClsProgrammamapOpruimen(mappen).BonusRapportenMappen();
    // The language file changes root as well: it leaves the program folder for the language folder
    // given in mappen.
    EXPECT_EQ(lees(u"plug/Bonus rapporten/Language Kestrum/English.ktr"_s), "taal");
    EXPECT_FALSE(bestaat(u"prog/Kestrum bestanden/Language Kestrum"_s));
    // The bonus folder is renamed with everything in it, not deleted.
    EXPECT_TRUE(bestaat(u"prog/Kestrum-sjablonen/-Oude bonus rapporten/Lib Bonus/a.ksjl"_s));
    EXPECT_FALSE(bestaat(u"prog/Kestrum-sjablonen/Bonus rapporten"_s));

    // Installed as a package: left alone.
    schrijf(u"prog/Kestrum-sjablonen/-Oude bonus rapporten/x"_s);
    // Clears the folder set aside by the first run, so that the second run starts with no such
    // folder in place.
    QDir(pad(u"prog/Kestrum-sjablonen/-Oude bonus rapporten"_s)).removeRecursively();
    schrijf(u"prog/Kestrum-sjablonen/Bonus rapporten/Lib Bonus/a.ksjl"_s);
    // This file is what the bonus folder has more than in the first run, and its presence keeps
    // the folder where it is.
    schrijf(u"prog/Kestrum-sjablonen/Bonus rapporten/bonus.kplg"_s);
    ClsProgrammamapOpruimen(mappen).BonusRapportenMappen();
    EXPECT_TRUE(bestaat(u"prog/Kestrum-sjablonen/Bonus rapporten/Lib Bonus"_s));
}

} // namespace
