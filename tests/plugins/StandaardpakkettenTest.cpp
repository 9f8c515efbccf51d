/*
 * Checks how the standard packages are chosen and installed, with real files in temporary folders.
 * The first test writes descriptions for an installed and a user copy and asks
 * NsStandaardpakketten which folder counts. The second serves packages from a local HTTPS server,
 * runs them through NsPakketinstallatie and then puts the outcome to both the choice function and
 * the package collection, so that all three must agree. The last one offers a package of the
 * program itself and expects a refusal that leaves nothing on disk.
 */
#include "plugins/ClsThreadPlugin.h"
#include "plugins/NsPakketinstallatie.h"

#include "Plugintesthulp.h"
#include "TestHttpsServer.h"
#include "util/ClsPlugin.h"
#include "util/NsStandaardpakketten.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using NsStandaardpakketten::Pakket;

namespace {

// For "2.0" this gives the lines pluginname=rapporten and version=2.0. The help cases below reuse
// it, so their description carries that same pluginname.
QByteArray beschrijving(const char* versie)
{
    return QByteArray("pluginname=rapporten\nversion=") + versie + "\n";
}

} // namespace

// Per package the newer copy wins: a user copy that an upgrade of the installation
// overtook must not hide the newer system files, and a description that cannot be trusted
// to name a version never makes the user copy win.
TEST(Standaardpakketten, TheNewerOfTheUserCopyAndTheInstalledOneIsUsed)
{
    // nullptr and the empty string are different cases: nullptr leaves the file out, while ""
    // writes a user description with a name but no version line.
    struct Geval {
        const char* naam;
        const char* installatie;   // nullptr: no installed description
        const char* gebruiker;     // nullptr: no user copy
        bool gebruikerWint;
    };
    const Geval gevallen[] = {
        {"no user copy", "2.0", nullptr, false},
        {"a newer user copy", "2.0", "2.1", true},
        {"an older user copy after an upgrade of the installation", "3.0", "2.1", false},
        {"the same version", "2.1", "2.1", false},
        {"a user copy without a version", "2.0", "", false},
        {"a user copy and no installed description", nullptr, "1.0", true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        QTemporaryDir map;
        const QString installatie = map.filePath(u"share/"_s);
        const QString data = map.filePath(u"gebruiker/"_s);
        const QString installatiebeschrijving = installatie + u"rapporten.kplg"_s;
        QDir().mkpath(installatie);
        if (g.installatie) {
            ASSERT_TRUE(SchrijfBestand(installatiebeschrijving, beschrijving(g.installatie)));
        }
        if (g.gebruiker) {
            ASSERT_TRUE(SchrijfBestand(NsStandaardpakketten::Gebruikersmap(Pakket::Rapporten, data) + u"rapporten.kplg"_s,
                                       *g.gebruiker ? beschrijving(g.gebruiker) : QByteArray("pluginname=rapporten\n")));
        }
        const QString gekozen = NsStandaardpakketten::Gekozen(Pakket::Rapporten, installatie, installatiebeschrijving, data);
        // Both outcomes are folders with a closing slash. User copy 2.1 against installed 2.0
        // gives gebruiker/rapporten/, but 2.1 against 2.1 gives the installation's folder: a tie
        // does not go to the user copy.
        EXPECT_EQ(gekozen, g.gebruikerWint ? data + u"rapporten/"_s : installatie);
    }

    // An oversized description is not read, and a changed one is read again.
    QTemporaryDir map;
    const QString installatie = map.filePath(u"share/"_s);
    const QString data = map.filePath(u"gebruiker/"_s);
    const QString eigen = data + u"help/help.kplg"_s;
    ASSERT_TRUE(SchrijfBestand(installatie + u"help.kplg"_s, beschrijving("1.0")));
    // The 71,680 filler bytes follow a version that would beat 1.0, so getting the installation's
    // folder back shows that this 9.0 was not used.
    ASSERT_TRUE(SchrijfBestand(eigen, beschrijving("9.0") + QByteArray(70 * 1024, '#')));
    EXPECT_EQ(NsStandaardpakketten::Gekozen(Pakket::Help, installatie, installatie + u"help.kplg"_s, data), installatie);
    // The same path now holds a small description with 1.5. A result kept from the previous call
    // would still name the installation's folder.
    ASSERT_TRUE(SchrijfBestand(eigen, beschrijving("1.5")));
    EXPECT_EQ(NsStandaardpakketten::Gekozen(Pakket::Help, installatie, installatie + u"help.kplg"_s, data), data + u"help/"_s);
}

// The reports package from the network lands in the user's data folder, verified like a
// plug-in; the installation's folder is never written. A package without the description
// or the content folder, which would never be chosen, is refused with the old copy whole.
// Afterwards the collection lists the version in use, so the check does not offer it again.
TEST(Standaardpakketten, TheReportsPackageInstallsIntoTheUserDataFolderAndIsThenTheOneInUse)
{
    TestHttpsServer server;
    ASSERT_TRUE(server.luistert());
    QTemporaryDir map;
    const QString programmamap = map.filePath(u"programma/"_s);
    const QString data = map.filePath(u"gebruiker/"_s);
    // Version and content mark where a file came from: 1.0 with "systeem" is the installation, 1.5
    // with "eigen 1.5" the user copy, 2.0 with "nieuw 2.0" the network. Reading a.ksx back
    // therefore tells which copy lies there.
    ASSERT_TRUE(SchrijfBestand(programmamap + u"rapporten.kplg"_s, beschrijving("1.0")));
    ASSERT_TRUE(SchrijfBestand(programmamap + u"Kestrum-sjablonen/Kestrum-rapporten/a.ksx"_s, "systeem"));
    const QString eigenMap = data + u"rapporten/"_s;
    ASSERT_TRUE(SchrijfBestand(eigenMap + u"rapporten.kplg"_s, beschrijving("1.5")));
    ASSERT_TRUE(SchrijfBestand(eigenMap + u"Kestrum-sjablonen/Kestrum-rapporten/a.ksx"_s, "eigen 1.5"));

    const QString goed = map.filePath(u"goed.kplg"_s);
    SchrijfTestarchief(goed, {{u"rapporten.kplg"_s, beschrijving("2.0")},
                              {u"Kestrum-sjablonen/Kestrum-rapporten/a.ksx"_s, "nieuw 2.0"}});
    const QString zonderBeschrijving = map.filePath(u"zonder.kplg"_s);
    SchrijfTestarchief(zonderBeschrijving, {{u"Kestrum-sjablonen/Kestrum-rapporten/a.ksx"_s, "nieuw 2.0"}});
    const QString zonderSjablonen = map.filePath(u"leeg.kplg"_s);
    SchrijfTestarchief(zonderSjablonen, {{u"rapporten.kplg"_s, beschrijving("2.0")}});
    server.zet("/goed.kplg", LeesBestand(goed));
    server.zet("/zonder.kplg", LeesBestand(zonderBeschrijving));
    server.zet("/leeg.kplg", LeesBestand(zonderSjablonen));

    NsPakketinstallatie::Instellingen inst;
    inst.caBestand = server.caBestand();
    inst.timeout = std::chrono::milliseconds(5000);
    inst.gebruikersdatamap = data;
    // Each call starts from a new ClsPlugin that points at the installation's folder, so a refused
    // attempt carries nothing over to the next. The checksum comes from the very file that is
    // served, so the download matches and the refusal must come from the package's content. The
    // plug-in is returned too, because the error text and the new folder are read from it.
    const auto installeer = [&](const char* pad, const QString& bestand) {
        ClsPlugin p(u"rapporten"_s, programmamap);
        p.type = 2;
        p.download = server.url(QString::fromLatin1(pad));
        p.sha256 = NsPakketinstallatie::Sha256VanBestand(bestand);
        const bool gelukt = NsPakketinstallatie::Installeer(p, map.filePath(u"plugins"_s), inst, {});
        return std::pair{gelukt, p};
    };
    for (const auto& [pad, bestand, ontbreekt] :
         {std::tuple{"/zonder.kplg", zonderBeschrijving, u"rapporten.kplg"_s},
          std::tuple{"/leeg.kplg", zonderSjablonen, u"Kestrum-sjablonen/"_s}}) {
        SCOPED_TRACE(pad);
        const auto [gelukt, p] = installeer(pad, bestand);
        EXPECT_FALSE(gelukt);
        EXPECT_TRUE(p.installatiefout.contains(ontbreekt)) << p.installatiefout.toStdString();
        EXPECT_EQ(LeesBestand(eigenMap + u"Kestrum-sjablonen/Kestrum-rapporten/a.ksx"_s), "eigen 1.5");
        // Hidden entries are listed as well, so a staging folder or a set-aside old copy next to
        // rapporten would show up here.
        EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{u"rapporten"_s});
    }

    const auto [gelukt, p] = installeer("/goed.kplg", goed);
    ASSERT_TRUE(gelukt) << p.installatiefout.toStdString();
    // cleanPath drops the closing slash: the installed plug-in carries its folder without one,
    // whereas Gekozen returns it with one.
    EXPECT_EQ(p.map, QDir::cleanPath(eigenMap));
    EXPECT_EQ(LeesBestand(eigenMap + u"Kestrum-sjablonen/Kestrum-rapporten/a.ksx"_s), "nieuw 2.0");
    EXPECT_EQ(LeesBestand(programmamap + u"Kestrum-sjablonen/Kestrum-rapporten/a.ksx"_s), "systeem");
    EXPECT_EQ(LeesBestand(programmamap + u"rapporten.kplg"_s), beschrijving("1.0"));
    EXPECT_EQ(NsStandaardpakketten::Gekozen(Pakket::Rapporten, programmamap, programmamap + u"rapporten.kplg"_s, data),
              eigenMap);

    PluginInfoList lijst;
    // CollectPackages is called directly, without starting the thread, so the list can be read as
    // soon as it returns.
    ClsThreadPlugin collectie(&lijst, 1, nullptr, nullptr, nullptr, {programmamap, map.filePath(u"plugins"_s)}, inst);
    collectie.CollectPackages();
    // Two descriptions exist by now, 1.0 in the installation and 2.0 in the user's folder, yet the
    // package must be listed once.
    ASSERT_EQ(lijst.size(), 1);
    EXPECT_EQ(lijst.first().type, 2);
    EXPECT_EQ(lijst.first().version.alsKorteTekst(), ClsProgrammaVersie(2, 0, 0, 0).alsKorteTekst());
}

// The program itself is never installed from here, whatever its package says.
TEST(Standaardpakketten, TheProgramPackageIsRefused)
{
    QTemporaryDir map;
    const QString pakket = map.filePath(u"kestrum.kplg"_s);
    SchrijfTestarchief(pakket, {{u"kestrum.kplg"_s, "pluginname=kestrum\nversion=9.0\n"}});
    ClsPlugin p(u"kestrum"_s, map.filePath(u"programma/"_s));
    p.type = 0;
    p.download = pakket;
    p.doorGebruikerGekozen = true;
    NsPakketinstallatie::Instellingen inst;
    inst.gebruikersdatamap = map.filePath(u"gebruiker/"_s);
    EXPECT_FALSE(NsPakketinstallatie::Installeer(p, map.filePath(u"plugins"_s), inst, {}));
    EXPECT_FALSE(p.installatiefout.isEmpty());
    // The test made neither folder, so finding one would mean that the refused installation had
    // written something.
    EXPECT_FALSE(QFileInfo::exists(map.filePath(u"programma"_s)));
    EXPECT_FALSE(QFileInfo::exists(map.filePath(u"gebruiker"_s)));
}
