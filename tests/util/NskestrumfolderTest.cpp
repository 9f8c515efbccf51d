/*
 * Checks how the program's folders are composed from the documents folder, the build flags and the
 * folder settings. The fixture redirects HOME and XDG_CONFIG_HOME to a temporary folder and writes
 * a user-dirs.dirs file there, so the results do not depend on the machine or touch the user's own
 * folders. Settings and build flags are process-wide, so they are emptied before each test and put
 * back after it. Functions ending in Voor take the path of an executable, which lets the tests try
 * install layouts without running from them.
 */
#include "util/Nskestrumfolder.h"

#include "util/Nskestrum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using Nskestrumfolder::Mapinstelling;

namespace {

// Sets an environment variable for the lifetime of the object.
class Omgeving {
public:
    // Keeps the pointer to the name and not a copy, so the name must outlive the object; the
    // string literals used here do.
    Omgeving(const char* naam, const QByteArray& waarde) : m_naam(naam)
    {
        // qgetenv alone cannot tell an unset variable from an empty one. The optional keeps that
        // difference, so the destructor either restores the old value or removes the variable.
        if (qEnvironmentVariableIsSet(naam))
            m_oud = qgetenv(naam);
        qputenv(naam, waarde);
    }
    ~Omgeving()
    {
        if (m_oud)
            qputenv(m_naam, *m_oud);
        else
            qunsetenv(m_naam);
    }

private:
    const char* m_naam;
    std::optional<QByteArray> m_oud;
};

// A home folder of its own with a chosen documents folder, the settings empty and a
// release build; everything is put back afterwards.
class MappenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here ends SetUp, and googletest then skips the test body.
        ASSERT_TRUE(m_tmp.isValid());
        // The 6 here, the size of m_instellingen and the loop in TearDown belong together; another
        // setting means changing all three.
        for (int i = 0; i < 6; ++i) {
            m_instellingen[i] = Nskestrumfolder::Instelling(Mapinstelling(i));
            Nskestrumfolder::ZetInstelling(Mapinstelling(i), QString());
        }
        m_beta = Nskestrum::BetaBuild;
        m_rc = Nskestrum::RcBuild;
        // Both flags change the name of the base folder, so the tests start from a release build
        // whatever ran before.
        Nskestrum::BetaBuild = false;
        Nskestrum::RcBuild = false;
        QDir().mkpath(thuis());
        // The configuration folder must exist before zetDocumentenmap opens a file in it, because
        // opening a file does not create its folder.
        QDir().mkpath(config());
        zetDocumentenmap("$HOME/Documenten");
    }
    void TearDown() override
    {
        for (int i = 0; i < 6; ++i)
            Nskestrumfolder::ZetInstelling(Mapinstelling(i), m_instellingen[i]);
        Nskestrum::BetaBuild = m_beta;
        Nskestrum::RcBuild = m_rc;
    }

    QString thuis() const { return m_tmp.path() + QStringLiteral("/thuis"); }
    QString config() const { return m_tmp.path() + QStringLiteral("/config"); }
    // Writes the file in which the XDG user directories are set, where a leading $HOME stands for
    // the home folder. Truncating lets a test replace the line that SetUp wrote. The assertion
    // leaves only this helper, not the calling test.
    void zetDocumentenmap(const QByteArray& waarde)
    {
        QFile f(config() + QStringLiteral("/user-dirs.dirs"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("XDG_DOCUMENTS_DIR=\"" + waarde + "\"\n");
    }

    // Must be declared before the two variables below, whose initialisers use its path.
    // Destruction runs in reverse, so the environment is restored before the temporary folder is
    // removed.
    QTemporaryDir m_tmp;
    Omgeving m_home{"HOME", m_tmp.path().toUtf8() + "/thuis"};
    Omgeving m_xdg{"XDG_CONFIG_HOME", m_tmp.path().toUtf8() + "/config"};
    // Settings as they were before the test, indexed by the number of the Mapinstelling.
    QString m_instellingen[6];
    bool m_beta = false;
    bool m_rc = false;
};

TEST_F(MappenTest, ZonderInstellingenOnderDeBasismap)
{
    const QString basis = thuis() + QStringLiteral("/Documenten/Kestrum/");
    EXPECT_EQ(Nskestrumfolder::BaseFolder(), basis);
    EXPECT_EQ(Nskestrumfolder::FamilyTreeFolder(), basis + QStringLiteral("Stambomen/"));
    EXPECT_EQ(Nskestrumfolder::GedcomImportFolder(), basis + QStringLiteral("Gedcom/"));
    // With no setting for export, it shares the general Gedcom folder with import.
    EXPECT_EQ(Nskestrumfolder::GedcomExportFolder(), Nskestrumfolder::GedcomFolder());
    EXPECT_EQ(Nskestrumfolder::BackupFolder(), basis + QStringLiteral("Veiligheidskopieën/"));
    EXPECT_EQ(Nskestrumfolder::ReportOutputFolder(), basis + QStringLiteral("Rapportuitvoer/"));
    EXPECT_EQ(Nskestrumfolder::PluginFolder(), basis + QStringLiteral("Invoegtoepassingen/"));
    // The language folder hangs under the plugin folder, not directly under the base folder.
    EXPECT_EQ(Nskestrumfolder::LanguageFolder(),
              basis + QStringLiteral("Invoegtoepassingen/Bonus rapporten/Language Kestrum/"));
    // Only composed: nothing was made on disk.
    EXPECT_FALSE(QFileInfo::exists(basis));
}

TEST_F(MappenTest, BouwsoortInDeNaamVanDeBasismap)
{
    const QString documenten = thuis() + QStringLiteral("/Documenten");
    Nskestrum::RcBuild = true;
    EXPECT_EQ(Nskestrumfolder::BaseFolder(), documenten + QStringLiteral("/Kestrum RC/"));
    // Both hold only in a release candidate that behaves as a test build.
    Nskestrum::BetaBuild = true;
    // With both flags set the name says beta, so BetaBuild is the one that decides.
    EXPECT_EQ(Nskestrumfolder::FamilyTreeFolder(), documenten + QStringLiteral("/Kestrum beta/Stambomen/"));
}

TEST_F(MappenTest, IngesteldeMapKrijgtEenScheidingsteken)
{
    Nskestrumfolder::ZetInstelling(Mapinstelling::FamilyTree, QStringLiteral("/data/bomen"));
    EXPECT_EQ(Nskestrumfolder::FamilyTreeFolder(), QStringLiteral("/data/bomen/"));
    // A separator that is already there is not doubled.
    Nskestrumfolder::ZetInstelling(Mapinstelling::FamilyTree, QStringLiteral("/data/bomen/"));
    EXPECT_EQ(Nskestrumfolder::FamilyTreeFolder(), QStringLiteral("/data/bomen/"));

    Nskestrumfolder::ZetInstelling(Mapinstelling::GedcomImport, QStringLiteral("/data/in"));
    EXPECT_EQ(Nskestrumfolder::GedcomImportFolder(), QStringLiteral("/data/in/"));
    // The import setting moves import alone; the general Gedcom folder stays under the base
    // folder.
    EXPECT_EQ(Nskestrumfolder::GedcomFolder(), Nskestrumfolder::BaseFolder() + QStringLiteral("Gedcom/"));

    Nskestrumfolder::ZetInstelling(Mapinstelling::Plugin, QStringLiteral("/p/Plug"));
    // The language folder follows the configured plugin folder, although it has no setting of its
    // own in this test.
    EXPECT_EQ(Nskestrumfolder::LanguageFolder(), QStringLiteral("/p/Plug/Bonus rapporten/Language Kestrum/"));
}

TEST_F(MappenTest, StandaardmapWordtZonderScheidingstekenBewaard)
{
    // Composes the default path and stores it as the setting, so the getters below now read a
    // filled setting.
    Nskestrumfolder::DefaultReportOutputFolder();
    const QString rapport = thuis() + QStringLiteral("/Documenten/Kestrum/Rapportuitvoer");
    EXPECT_EQ(Nskestrumfolder::Instelling(Mapinstelling::ReportOutput), rapport);
    // The setting is kept without a separator, and the getter adds it on reading.
    EXPECT_EQ(Nskestrumfolder::ReportOutputFolder(), rapport + u'/');
    EXPECT_EQ(Nskestrumfolder::WizardFolder(), rapport + QStringLiteral("/Wizard/"));

    Nskestrumfolder::DefaultBackupFolder();
    Nskestrumfolder::DefaultPluginFolder();
    EXPECT_FALSE(Nskestrumfolder::Instelling(Mapinstelling::Backup).endsWith(u'/'));
    EXPECT_TRUE(Nskestrumfolder::Instelling(Mapinstelling::Plugin).endsWith(QStringLiteral("Invoegtoepassingen")));
}

TEST_F(MappenTest, NooitEenBasismapDirectOnderDeWortel)
{
    zetDocumentenmap("/");
    // A documents folder at the root is refused and the home folder takes its place; otherwise the
    // base folder would become /Kestrum/.
    EXPECT_EQ(Nskestrumfolder::DocumentsFolder(), thuis());
    EXPECT_EQ(Nskestrumfolder::BaseFolder(), thuis() + QStringLiteral("/Kestrum/"));

    // Now home is the root as well, so the fallback above cannot help. Which folder is used
    // instead is left open; it just may not be the root. This object is destroyed at the end of
    // the test body, before the fixture restores the original HOME.
    Omgeving wortel("HOME", "/");
    EXPECT_NE(QDir(Nskestrumfolder::DocumentsFolder()).absolutePath(), QStringLiteral("/"));
}

TEST_F(MappenTest, ProgrammamapIsDeMapVanHetProgrammaAlsDieBeschrijfbaarIs)
{
    const QString exeMap = m_tmp.path() + QStringLiteral("/bin/");
    QDir().mkpath(exeMap);
    // The executable itself is not created: the folder part of the path and its being writable are
    // enough.
    EXPECT_EQ(Nskestrumfolder::ProgramFolderVoor(exeMap + QStringLiteral("kestrum")), exeMap);

    // A folder that cannot be written (here: one that does not exist) sends the INI files
    // to the user's configuration folder, which is made.
    const QString gebruiker = Nskestrumfolder::ProgramFolderVoor(QStringLiteral("/bestaat/niet/kestrum"));
    // The configuration folder is the temporary one, because the fixture points XDG_CONFIG_HOME
    // there.
    EXPECT_TRUE(gebruiker.startsWith(config() + u'/'));
    EXPECT_TRUE(gebruiker.endsWith(u'/'));
    EXPECT_TRUE(QFileInfo(gebruiker).isDir());
}

TEST_F(MappenTest, ProgrammagegevensNaastHetProgrammaOfInDeInstallatie)
{
    // The three stages build on each other in one tree and nothing is removed in between: no
    // templates at all, templates under share, then templates beside the executable as well.
    // Making the folders in another order would hide the middle case.
    const QString prefix = m_tmp.path() + QStringLiteral("/usr");
    QDir().mkpath(prefix + QStringLiteral("/bin"));
    const QString exe = prefix + QStringLiteral("/bin/kestrum");
    // Without templates in either place the folder of the executable is the answer.
    EXPECT_EQ(Nskestrumfolder::ProgramDataFolderVoor(exe), prefix + QStringLiteral("/bin/"));

    QDir().mkpath(prefix + QStringLiteral("/share/kestrum/Kestrum-sjablonen"));
    EXPECT_EQ(Nskestrumfolder::ProgramDataFolderVoor(exe), prefix + QStringLiteral("/share/kestrum/"));

    // Templates beside the executable (a portable install) win.
    QDir().mkpath(prefix + QStringLiteral("/bin/Kestrum-sjablonen"));
    EXPECT_EQ(Nskestrumfolder::ProgramDataFolderVoor(exe), prefix + QStringLiteral("/bin/"));

    // These compare composed paths for the running test program, so the folders need not exist.
    const QString sjablonen = Nskestrumfolder::ProgramDataFolder() + QStringLiteral("Kestrum-sjablonen/");
    EXPECT_EQ(Nskestrumfolder::TemplateFolder(), sjablonen);
    EXPECT_EQ(Nskestrumfolder::ReportFolder(), sjablonen + QStringLiteral("Kestrum-rapporten/"));
    EXPECT_EQ(Nskestrumfolder::GraphicReportFolder(), sjablonen + QStringLiteral("Grafische rapporten/"));
    EXPECT_EQ(Nskestrumfolder::TemplateWizardFolder(), sjablonen + QStringLiteral("Wizard/"));
}

} // namespace
