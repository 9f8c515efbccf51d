#include "maintenance/NsVeiligheidskopieUitpakken.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/ZipTesthulp.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace NsVeiligheidskopieUitpakken;

void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhoud);
}

// Every file under map (links as "-> target"), by its path relative to map.
QMap<QString, QByteArray> inhoudVan(const QString& map)
{
    QMap<QString, QByteArray> bestanden;
    QDirIterator it(map, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pad = it.next();
        const QFileInfo info(pad);
        QByteArray inhoud;
        if (info.isSymLink()) {
            inhoud = "-> " + info.symLinkTarget().toUtf8();
        } else {
            QFile f(pad);
            if (f.open(QIODevice::ReadOnly))
                inhoud = f.readAll();
        }
        bestanden.insert(QDir(map).relativeFilePath(pad), inhoud);
    }
    return bestanden;
}

using Bestanden = QMap<QString, QByteArray>;

TEST(VeiligheidskopieTerugzettenTest, EntriesAreSortedIntoMainFilesMaterialAndPreviousFormatMarkers)
{
    EXPECT_TRUE(IsHoofdbestand("Familie.KSTF"));
    EXPECT_TRUE(IsHoofdbestand("sub\\familie.log"));
    EXPECT_FALSE(IsHoofdbestand("foto.jpg"));
    EXPECT_TRUE(IsVorigFormaatMarkering("x\\genealogie\\foto.jpg"));
    EXPECT_TRUE(IsVorigFormaatMarkering("mijn/Genealogie/foto.jpg"));
    EXPECT_FALSE(IsVorigFormaatMarkering("genealogie\\sub\\foto.jpg"));
    EXPECT_FALSE(IsVorigFormaatMarkering("genealogie\\familie.kstf"));
    EXPECT_TRUE(IsVorigFormaatMarkering("genealogie\\foto.jpg"));
    EXPECT_TRUE(IsVorigFormaatMarkering("mijngenealogie\\foto.jpg")) << "a folder whose name merely ends in it";
}

// What each archive leaves where, with the decoy folder and everything else untouched.
TEST(VeiligheidskopieTerugzettenTest, ARestoreWritesOnlyInsideItsTargetsForEveryArchive)
{
    const ZipInhoud gewoon{{"Familie.kstf", "boom"}, {"Familie.log", "log"}, {"foto\\a.jpg", "a"}};
    const Bestanden oudeBoom{{"Familie.kstf", "oude boom"}};
    const Bestanden hersteld{{"Familie.kstf", "oude boom"}, {"Familie_202401011230.kstf", "boom"}, {"Familie_202401011230.log", "log"}};
    struct Geval {
        const char* naam;
        std::function<ZipInhoud(const QString& root)> inhoud;
        std::function<void(const QString& archief, const QString& root)> voorbereiding;
        Terugzetuitslag uitslag;
        const char* melding;   // the start of the one message shown, or nullptr for none
        Bestanden boommap;
        Bestanden materiaalmap;
        const char* doel = "Familie_202401011230.kstf";
    };
    const auto met = [gewoon](QString naam) {
        return [gewoon, naam](const QString& root) {
            ZipInhoud z = gewoon;
            z.emplace_back(QString(naam).replace("<root>", root), "kwaad");
            return z;
        };
    };
    const auto alleen = [](ZipInhoud z) { return [z](const QString&) { return z; }; };
    const auto niets = [](const QString&, const QString&) {};
    const std::vector<Geval> gevallen = {
        {"normal", alleen(gewoon), niets, Terugzetuitslag::Uitgepakt, nullptr, hersteld, {{"foto/a.jpg", "a"}}},
        {"tree file in a folder", alleen({{"oud\\Familie.kstf", "boom"}}), niets, Terugzetuitslag::Uitgepakt, nullptr,
         {{"Familie.kstf", "oude boom"}, {"Familie_202401011230.kstf", "boom"}}, {}},
        {"to the archive's own name", alleen(gewoon), niets, Terugzetuitslag::Uitgepakt, nullptr,
         {{"Familie.kstf", "boom"}, {"Familie.log", "log"}}, {{"foto/a.jpg", "a"}}, "Familie.kstf"},
        {"..\\..\\x", met("..\\..\\x"), niets, Terugzetuitslag::Uitgepakt, nullptr, hersteld, {{"foto/a.jpg", "a"}}},
        {"/abs/x", met("<root>/lokaas/x"), niets, Terugzetuitslag::Uitgepakt, nullptr, hersteld, {{"foto/a.jpg", "a"}}},
        {"C:\\x", met("C:\\x"), niets, Terugzetuitslag::Uitgepakt, nullptr, hersteld, {{"foto/a.jpg", "a"}}},
        {"a/../../x", met("a/../../x"), niets, Terugzetuitslag::Uitgepakt, nullptr, hersteld, {{"foto/a.jpg", "a"}}},
        {"a link at a target", alleen(gewoon),
         [](const QString&, const QString& root) { ASSERT_TRUE(QFile::link(root + "/lokaas", root + "/a/media/foto")); },
         Terugzetuitslag::Uitgepakt, nullptr, hersteld, {}},
        {"previous-format marker", alleen({{"Familie.kstf", "boom"}, {"x\\genealogie\\foto.jpg", "f"}}), niets,
         Terugzetuitslag::VorigFormaat, "Open deze veiligheidskopie in Kestrum 6 of een eerdere versie.", oudeBoom, {}},
        {"no tree file", alleen({{"foto\\a.jpg", "a"}}), niets, Terugzetuitslag::GeenStamboom,
         "De veiligheidskopie bevat geen stamboombestand.", oudeBoom, {}},
        {"an entry larger than declared", alleen({{"Familie.kstf", "boom"}, {"Familie.log", "log"}, {"foto\\groot.jpg", QByteArray(100000, 'g')}}),
         [](const QString& archief, const QString&) { ASSERT_TRUE(ZetOpgegevenGrootte(archief, "foto\\groot.jpg", 10)); },
         Terugzetuitslag::Mislukt, "De veiligheidskopie kan niet gelezen worden: ", oudeBoom, {}},
        {"truncated", alleen(gewoon),
         [](const QString& archief, const QString&) { ASSERT_TRUE(KortBestandIn(archief, QFileInfo(archief).size() - 30)); },
         Terugzetuitslag::Mislukt, "De veiligheidskopie kan niet gelezen worden: ", oudeBoom, {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        QTemporaryDir tijdelijk;
        const QString root = tijdelijk.path();
        const QString boommap = root + "/bomen";
        const QString materiaalmap = root + "/a/media";
        QDir().mkpath(materiaalmap);
        schrijf(boommap + "/Familie.kstf", "oude boom");
        schrijf(root + "/lokaas/x", "lokaas");
        schrijf(root + "/lokaas/a.jpg", "lokaas");
        const QString archief = root + "/Familie_202401011230.ksx";
        ASSERT_TRUE(SchrijfTestarchief(archief, g.inhoud(root)));
        g.voorbereiding(archief, root);
        QMap<QString, QByteArray> buiten = inhoudVan(root);
        for (const QString& pad : buiten.keys())
            if (pad.startsWith("bomen/") || pad.startsWith("a/media/") || pad == QFileInfo(archief).fileName())
                buiten.remove(pad);

        ScriptGebruikersdiensten diensten;
        const Terugzetuitslag uitslag =
            HerstelVeiligheidskopie(archief, boommap + "/" + g.doel, materiaalmap, true, true);

        EXPECT_EQ(uitslag, g.uitslag);
        const auto meldingen = diensten.meldingen();
        if (g.melding) {
            ASSERT_EQ(meldingen.size(), 1);
            EXPECT_TRUE(meldingen[0].tekst.startsWith(g.melding)) << meldingen[0].tekst.toStdString();
        } else {
            EXPECT_TRUE(meldingen.isEmpty()) << meldingen.value(0).tekst.toStdString();
        }
        EXPECT_EQ(inhoudVan(boommap), g.boommap);
        Bestanden materiaal = inhoudVan(materiaalmap);
        materiaal.remove("foto");
        EXPECT_EQ(materiaal, g.materiaalmap);
        QMap<QString, QByteArray> nu = inhoudVan(root);
        for (const QString& pad : nu.keys())
            if (pad.startsWith("bomen/") || pad.startsWith("a/media/") || pad == QFileInfo(archief).fileName())
                nu.remove(pad);
        EXPECT_EQ(nu, buiten) << "nothing outside the tree and material folders changed";
        ASSERT_FALSE(diensten.voortgang().isEmpty());
        EXPECT_EQ(diensten.voortgang().last(), "einde") << "the progress ends on every path";
    }
}

TEST(VeiligheidskopieTerugzettenTest, RestoringOnlyMaterialLeavesTheTreeFolderAlone)
{
    QTemporaryDir tijdelijk;
    const QString root = tijdelijk.path();
    schrijf(root + "/bomen/Familie.kstf", "oude boom");
    const QString archief = root + "/k.ksx";
    ASSERT_TRUE(SchrijfTestarchief(archief, {{"Familie.kstf", "boom"}, {"foto/a.jpg", "a"}}));
    ScriptGebruikersdiensten diensten;
    EXPECT_EQ(HerstelVeiligheidskopie(archief, root + "/bomen/Nieuw.kstf", root + "/media", false, true), Terugzetuitslag::Uitgepakt);
    EXPECT_EQ(inhoudVan(root + "/bomen"), (Bestanden{{"Familie.kstf", "oude boom"}}));
    EXPECT_EQ(inhoudVan(root + "/media"), (Bestanden{{"foto/a.jpg", "a"}}));
}

TEST(VeiligheidskopieTerugzettenTest, VeiligheidskopieHoofdbestandIsTheFirstTreeFileAsStored)
{
    QTemporaryDir tijdelijk;
    const QString archief = tijdelijk.filePath("k.ksx");
    ASSERT_TRUE(SchrijfTestarchief(archief, {{"Familie.log", "l"}, {"sub\\Familie.KSTF", "b"}, {"ander.kst", "c"}}));
    EXPECT_EQ(VeiligheidskopieHoofdbestand(archief), "Familie.KSTF");
    ASSERT_TRUE(SchrijfTestarchief(archief, {{"foto.jpg", "f"}}));
    EXPECT_EQ(VeiligheidskopieHoofdbestand(archief), "");
}

// The space verdicts: an error below twice the size, a question below the 5 MiB floor or
// when the free space is unknown.
TEST(VeiligheidskopieTerugzettenTest, VeiligheidskopieRuimteMeldingRefusesAsksOrGoesOn)
{
    const int64_t mb = 1048576;
    const struct {
        std::optional<uint64_t> vrij;   // nullopt: unknown
        int64_t bytes;
        int antwoord;
        bool verwacht;
        const char* fout;      // start of the error, or nullptr
        const char* figuur;    // the figure in the question or the error
    } gevallen[] = {
        {3 * mb, 1 * mb, Antwoord::Ja, true, nullptr, " 5 Mb"},
        {3 * mb, 1 * mb, Antwoord::Nee, false, nullptr, " 5 Mb"},
        {400 * mb, 231 * mb, Antwoord::Ja, false, "Er is onvoldoende ruimte", " 462 Mb"},
        {std::nullopt, 231 * mb, Antwoord::Ja, true, nullptr, " 462 Mb"},
        {6 * mb, 1 * mb, Antwoord::Ja, true, nullptr, nullptr},
    };
    for (const auto& g : gevallen) {
        FoutBestandsdiensten fouten;
        TijdelijkeBestandsdiensten actief(fouten);
        if (g.vrij)
            fouten.zetVrijeRuimte(g.vrij);
        else
            fouten.faalBij(FoutBestandsdiensten::Stap::VrijeRuimte, 1, EIO, true);
        ScriptGebruikersdiensten diensten;
        diensten.antwoord(g.antwoord);
        EXPECT_EQ(VeiligheidskopieRuimteMelding("/tmp", g.bytes), g.verwacht) << g.bytes;
        if (g.fout) {
            ASSERT_EQ(diensten.meldingen().size(), 1);
            EXPECT_TRUE(diensten.meldingen()[0].tekst.startsWith(g.fout));
            EXPECT_TRUE(diensten.meldingen()[0].tekst.contains(g.figuur));
            EXPECT_TRUE(diensten.vragen().isEmpty());
        } else if (g.figuur) {
            ASSERT_EQ(diensten.vragen().size(), 1);
            EXPECT_TRUE(diensten.vragen()[0].tekst.contains(g.figuur)) << diensten.vragen()[0].tekst.toStdString();
            EXPECT_TRUE(diensten.vragen()[0].tekst.endsWith(" terug zetten?"));
        } else {
            EXPECT_TRUE(diensten.vragen().isEmpty());
            EXPECT_TRUE(diensten.meldingen().isEmpty());
        }
    }
}

// Both folders on one file system are tested once for the sum; on two, one after the other.
TEST(VeiligheidskopieTerugzettenTest, MappenControlerenTestsOneDeviceOnceAndTwoDevicesInTurn)
{
    const int64_t mb = 1048576;
    QTemporaryDir tijdelijk;
    const QString archief = tijdelijk.filePath("k.ksx");
    ASSERT_TRUE(SchrijfTestarchief(archief, {{"familie.kstf", "b"}, {"familie.log", "l"}, {"foto.jpg", "f"}}));
    ASSERT_TRUE(ZetOpgegevenGrootte(archief, "familie.kstf", 30 * mb));
    ASSERT_TRUE(ZetOpgegevenGrootte(archief, "familie.log", 1 * mb));
    ASSERT_TRUE(ZetOpgegevenGrootte(archief, "foto.jpg", 200 * mb));
    {
        FoutBestandsdiensten fouten;
        TijdelijkeBestandsdiensten actief(fouten);
        fouten.zetVrijeRuimte(300 * mb);
        ScriptGebruikersdiensten diensten;
        EXPECT_FALSE(VeiligheidskopieMappenControleren(archief, tijdelijk.filePath("boom"), tijdelijk.filePath("media"), true, true));
        ASSERT_EQ(diensten.meldingen().size(), 1);
        EXPECT_TRUE(diensten.meldingen()[0].tekst.contains(" 462 Mb")) << diensten.meldingen()[0].tekst.toStdString();
        EXPECT_TRUE(QFileInfo(tijdelijk.filePath("boom")).isDir()) << "the folders are made first";
    }
    QTemporaryDir ander(QStringLiteral("/dev/shm/kestrum-XXXXXX"));
    if (!ander.isValid())
        GTEST_SKIP() << "no second file system";
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    fouten.zetVrijeRuimte(300 * mb);
    ScriptGebruikersdiensten diensten;
    EXPECT_FALSE(VeiligheidskopieMappenControleren(archief, tijdelijk.filePath("boom"), ander.path(), true, true));
    ASSERT_EQ(diensten.meldingen().size(), 1);
    EXPECT_TRUE(diensten.meldingen()[0].tekst.contains(" 400 Mb")) << "the material alone: " << diensten.meldingen()[0].tekst.toStdString();
}

TEST(VeiligheidskopieTerugzettenTest, AnUnreadableArchiveIsRefusedByTheCheckBeforeAnythingHappens)
{
    QTemporaryDir tijdelijk;
    schrijf(tijdelijk.filePath("k.ksx"), "geen zip");
    ScriptGebruikersdiensten diensten;
    EXPECT_FALSE(VeiligheidskopieMappenControleren(tijdelijk.filePath("k.ksx"), tijdelijk.filePath("boom"), QString(), true, false));
    ASSERT_EQ(diensten.meldingen().size(), 1);
    EXPECT_TRUE(diensten.meldingen()[0].tekst.startsWith("De veiligheidskopie kan niet gelezen worden: "));
}

} // namespace
