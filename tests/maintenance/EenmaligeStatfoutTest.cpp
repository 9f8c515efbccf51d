// A look at a file that fails once is no missing file: the settings, a medium added to the
// material folder and the backup each refuse with the look's own cause, and leave what was
// there as it was.

#include "database/DatabaseTesthulp.h"
#include "maintenance/ClsVeiligheidskopie.h"
#include "platform/ClsIniBestand.h"
#include "platform/EenmaligeStatfout.h"
#include "platform/FoutBestandsdiensten.h"
#include "settings/Nseigenschappen.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace Databasetest;
using namespace Qt::StringLiterals;

namespace {

// Creates the folder when needed and replaces an existing file. A failed ASSERT leaves only this
// helper; the calling test records the failure and carries on.
void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhoud);
}

QByteArray lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class EenmaligeStatfoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        jan = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
        // A static setting shared by the whole process, hence the clearing in TearDown(). It
        // carries a closing slash, which materiaalmap() does not.
        Nseigenschappen::MaterialFolder = materiaalmap() + u'/';
    }
    void TearDown() override { Nseigenschappen::MaterialFolder.clear(); }

    QString materiaalmap() const { return boom.map() + u"/Foto"_s; }
    // Searches from the newest message back and gives an empty text when no error was shown, which
    // the checks on the cause then reject.
    QString laatsteFout()
    {
        const auto meldingen = boom.diensten().meldingen();
        for (qsizetype i = meldingen.size() - 1; i >= 0; --i)
            if (meldingen[i].soort == Meldingsoort::Fout)
                return meldingen[i].tekst;
        return {};
    }

    // Declared before db, so the database is destroyed while its tree helper still exists.
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    uint32_t jan = 0;
};

// What the command told and whether what was on disk is as it was.
struct Uitkomst {
    // Stays empty when the command reported success, so a failure that was swallowed is caught by
    // the check on the cause.
    QString gezegd;
    bool heel = false;
};

TEST_F(EenmaligeStatfoutTest, AFailingLookRefusesWithItsCauseAndNeverWritesReplacesOrSaysMissing)
{
    EenmaligeStatfout fouten;
    const QString map = boom.map();
    const QString archief = map + u"/kopie.ksx"_s;
    const QString boomBestand = map + u"/familie.kstf"_s;
    schrijf(boomBestand, "boom");
    // Arms the failure for one path and then writes the backup. Intact here means that no archive
    // exists afterwards, not even a partial one.
    const auto kopie = [&](const QString& faalbij, const QStringList& materiaal) {
        const ClsVeiligheidskopieInhoud inhoud{boomBestand, map + u"/familie.log"_s, materiaalmap(), materiaal, {}};
        fouten.faalBij(faalbij);
        QString fout;
        const bool geschreven = NsVeiligheidskopie::SchrijfVeiligheidskopie(archief, inhoud, fout);
        return Uitkomst{geschreven ? QString() : fout, !QFile::exists(archief)};
    };
    // The cases run in this order in one folder, so files written by an earlier case are still
    // there for a later one. The log is written in the last case only; the backups before it name
    // a log that does not exist.
    const struct Geval {
        const char* wat;
        std::function<Uitkomst()> doe;
    } gevallen[] = {
        {"a settings file written while its first look fails keeps its other keys",
         [&] {
             const QString ini = map + u"/voorkeuren.ini"_s;
             const QByteArray oud = "[A]\r\nx=1\r\ny=2\r\nz=3\r\n";
             schrijf(ini, oud);
             ClsIniBestand bestand(ini);
             bestand.schrijfTekst(u"A", u"w", u"4");
             // Armed after the settings were opened and changed, so that the single failure falls
             // in bewaar().
             fouten.faalBij(ini);
             try {
                 bestand.bewaar();
                 // Reached when the save did not throw; the empty text then fails the test.
                 return Uitkomst{QString(), lees(ini) == oud};
             } catch (const ClsIniSchrijffout& mislukt) {
                 bestand.herlaad();   // the refused change is the test's, not one forgotten
                 return Uitkomst{SchrijffoutOorzaak(mislukt.fout(), map), lees(ini) == oud};
             }
         }},
        {"a medium whose name in the material folder cannot be looked at is not copied over it unasked",
         [&] {
             const QString doel = materiaalmap() + u"/clip.mpe"_s;
             schrijf(doel, "film");
             // Same file name but other content than the file already in the material folder, so
             // the bytes show whether it was copied over.
             schrijf(map + u"/elders/clip.mpe"_s, "ander");
             fouten.faalBij(doel);
             db->koppelBestandAanMateriaal(map + u"/elders/clip.mpe"_s, 0, jan, false);
             // Three things must hold: the old film is unchanged, the user was asked nothing, and
             // the person got no link to the medium.
             return Uitkomst{laatsteFout(), lees(doel) == "film" && boom.diensten().vragen().isEmpty()
                                                && db->materiaalVanRecord(jan, 1).empty()};
         }},
        {"a backup of a tree file whose look fails", [&] { return kopie(boomBestand, {}); }},
        {"a backup of a medium whose look fails",
         [&] {
             schrijf(materiaalmap() + u"/foto.jpg"_s, "foto");
             return kopie(materiaalmap() + u"/foto.jpg"_s, {u"foto.jpg"_s});
         }},
        {"a backup whose log's look fails",
         [&] {
             schrijf(map + u"/familie.log"_s, "log");
             return kopie(map + u"/familie.log"_s, {});
         }},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.wat);
        Uitkomst uitkomst;
        {
            // The failing services are in force for the command alone; they are gone again before
            // the checks below look at the result.
            TijdelijkeBestandsdiensten actief(fouten);
            uitkomst = geval.doe();
        }
        // Without this a case could pass while its command never looked at the armed path.
        EXPECT_TRUE(fouten.gefaald());
        EXPECT_TRUE(uitkomst.heel);
        // The refusal must name the input/output error. The two checks after it reject wording
        // that would present the failed look as an absent file.
        EXPECT_TRUE(uitkomst.gezegd.contains(u"invoer-/uitvoerfout"_s)) << uitkomst.gezegd.toStdString();
        EXPECT_FALSE(uitkomst.gezegd.contains(u"bestaat niet"_s)) << uitkomst.gezegd.toStdString();
        EXPECT_FALSE(uitkomst.gezegd.contains(u"niet gevonden"_s)) << uitkomst.gezegd.toStdString();
    }
}

// A backup that fails on its own write says so in Dutch, with the file it was writing.
TEST(VeiligheidskopieOorzaakTest, AFullDiskUnderTheArchiveIsToldInDutchWithTheArchivesName)
{
    QTemporaryDir map;
    schrijf(map.filePath("familie.kstf"), "boom");
    schrijf(map.filePath("media/a.jpg"), "a");
    ScriptGebruikersdiensten diensten;
    // The log named here is never created, yet the expected error is about the archive: a missing
    // log does not stop a backup.
    const ClsVeiligheidskopieInhoud inhoud{map.filePath("familie.kstf"), map.filePath("familie.log"), map.filePath("media"),
                                           {"a.jpg"}, {}};
    const QString archief = map.filePath("k.ksx");
    FoutBestandsdiensten fouten;
    // Makes the first write fail with ENOSPC, the system's code for a full disk.
    fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, 1, ENOSPC, true);
    QString fout;
    {
        TijdelijkeBestandsdiensten actief(fouten);
        EXPECT_FALSE(NsVeiligheidskopie::SchrijfVeiligheidskopie(archief, inhoud, fout));
    }
    // Compared as a whole, so the archive's full path and the translated cause both have to be in
    // the sentence.
    EXPECT_EQ(fout, u"het bestand "_s + archief + u" kan niet worden geschreven: de schijf is vol"_s);
    EXPECT_FALSE(QFile::exists(archief));
}

} // namespace
