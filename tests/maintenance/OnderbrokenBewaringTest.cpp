// A tree file whose save in place was interrupted is torn until its journal is applied:
// every reader of a tree file that is not the open tree completes that save first, or
// refuses while another session holds the tree.

#include "database/ClsContainerjournaal.h"
#include "database/ClsStamboomslot.h"
#include "database/DatabaseTesthulp.h"
#include "database/Stamboombestanden.h"
#include "maintenance/ClsThreadStamboomzoeker.h"
#include "maintenance/ClsThreadVeiligheidskopie.h"
#include "maintenance/ClsVeiligheidskopie.h"
#include "platform/ClsZipArchief.h"
#include "platform/FoutBestandsdiensten.h"
#include "util/Nskestrum.h"

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

QByteArray lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ontbreekt>");
}

// Puts the torn tree file and its save journal back as they were when the save broke off.
bool zetGescheurdTerug(const QString& pad, const QByteArray& torn, const QByteArray& journaal)
{
    QFile::remove(pad);
    QFile b(pad);
    QFile j(ClsContainerjournaal::journaalpad(pad));
    return b.open(QIODevice::WriteOnly) && b.write(torn) == torn.size()
        && j.open(QIODevice::WriteOnly | QIODevice::Truncate) && j.write(journaal) == journaal.size();
}

QStringList namenVan(ClsDatabase& db)
{
    QStringList namen;
    for (const ClsPersoonRecord& p : db.personen.records())
        namen << db.naamTekst(p, 4, false);
    namen.sort();
    return namen;
}

class OnderbrokenBewaring : public ::testing::Test {
protected:
    // A tree saved in place, whose next save fails at the first write into the tree file
    // after its journal is in place; the session then ends.
    void SetUp() override
    {
        {
            auto db = boom.maakEnOpen(Geheugenmodus);
            ASSERT_TRUE(db);
            for (int i = 0; i < 200; ++i) {
                ClsPersoonRecord p = maakPersoon(*db, 0, u"Achter"_s + QString::number(i % 30), u"Voor"_s + QString::number(i));
                p.NotitieIdPersoon = int32_t(db->notities.tekstId(QString(400, u'n') + QString::number(i), true));
                db->voegPersoonToe(p, false);
            }
            ASSERT_TRUE(db->zetBulkModus(Directmodus, true));
            ASSERT_TRUE(db->bewaarStamboom());
            db->voegPersoonToe(maakPersoon(*db, 0, u"Bos"_s, u"Kees"_s), false);
            ASSERT_TRUE(db->bewaarStamboom());
        }
        const QString oud = boom.map() + u"/oud.kstf"_s;
        ASSERT_TRUE(QFile::copy(boom.pad(), oud));
        const QString journaal = ClsContainerjournaal::journaalpad(boom.pad());
        for (int n = 1; n < 200 && !QFile::exists(journaal); ++n) {
            QFile::remove(boom.pad());
            ASSERT_TRUE(QFile::copy(oud, boom.pad()));
            auto db = boom.open();
            ASSERT_TRUE(db);
            db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Piet"_s), false);
            nieuweNamen = namenVan(*db);
            FoutBestandsdiensten fouten(&Bestandsdiensten());
            fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, n);
            TijdelijkeBestandsdiensten actief(fouten);
            EXPECT_FALSE(db->bewaarStamboom() && QFile::exists(journaal));
        }
        ASSERT_TRUE(QFile::exists(journaal));
        // Nothing of the session is left that an open would take up instead of the file.
        QDir(WerkmapVanStamboom(boom.pad())).removeRecursively();
    }

    Testboom boom;
    QStringList nieuweNamen;
};

// (reader) -> the journal is gone, the tree file opens as the new tree, and what the reader
// took is that file.
TEST_F(OnderbrokenBewaring, EveryReaderOfATreeFileCompletesTheInterruptedSaveFirst)
{
    struct Lezer {
        const char* naam;
        std::function<void(const QString& pad, const QString& map)> lees;
    };
    const Lezer lezers[] = {
        {"backup",
         [](const QString& pad, const QString& map) {
             ClsVeiligheidskopieInhoud inhoud;
             inhoud.stamboombestand = pad;
             QString fout;
             ASSERT_TRUE(NsVeiligheidskopie::SchrijfVeiligheidskopie(map + u"/kopie.ksx"_s, inhoud, fout)) << fout.toStdString();
             ClsZipArchief zip;
             ASSERT_TRUE(zip.openLezen(map + u"/kopie.ksx"_s));
             for (int64_t i = 0; i < zip.aantal(); ++i) {
                 if (zip.naam(i).endsWith(u".kstf"_s)) {
                     ASSERT_EQ(zip.pakUitNaar(i, map + u"/uit.kstf"_s), Uitpakuitslag::Uitgepakt);
                 }
             }
             EXPECT_EQ(lees(map + u"/uit.kstf"_s), lees(pad));
         }},
        {"tree finder",
         [this](const QString& pad, const QString& map) {
             const auto rij = ClsThreadStamboomzoeker::HerkenStamboom(pad, map, false);
             ASSERT_TRUE(rij);
             EXPECT_EQ(rij->aantalPersonen, QString::number(nieuweNamen.size()));
         }},
    };
    const QByteArray torn = lees(boom.pad());
    const QByteArray journaal = lees(ClsContainerjournaal::journaalpad(boom.pad()));
    for (const Lezer& lezer : lezers) {
        SCOPED_TRACE(lezer.naam);
        QTemporaryDir uit;
        ASSERT_TRUE(zetGescheurdTerug(boom.pad(), torn, journaal));
        lezer.lees(boom.pad(), uit.path());
        EXPECT_FALSE(QFile::exists(ClsContainerjournaal::journaalpad(boom.pad())));
        auto db = boom.open();
        ASSERT_TRUE(db);
        EXPECT_EQ(namenVan(*db), nieuweNamen);
    }
}

TEST_F(OnderbrokenBewaring, AReaderRefusesWhileAnotherSessionHoldsTheTree)
{
    const QString werkmap = WerkmapVanStamboom(boom.pad());
    ASSERT_TRUE(QDir().mkpath(werkmap));
    ClsStamboomslot anderesessie;
    ASSERT_TRUE(anderesessie.neem(werkmap));
    const QByteArray voor = lees(boom.pad());

    ClsVeiligheidskopieInhoud inhoud;
    inhoud.stamboombestand = boom.pad();
    QString fout;
    EXPECT_FALSE(NsVeiligheidskopie::SchrijfVeiligheidskopie(boom.map() + u"/kopie.ksx"_s, inhoud, fout));
    EXPECT_TRUE(fout.contains(u"andere sessie"_s)) << fout.toStdString();
    EXPECT_FALSE(QFile::exists(boom.map() + u"/kopie.ksx"_s));
    EXPECT_TRUE(QFile::exists(ClsContainerjournaal::journaalpad(boom.pad())));
    EXPECT_EQ(lees(boom.pad()), voor);
}

// A backup or tree search set up while this process holds the tree completes the tree's
// interrupted save as its own, whatever the main thread does with its open tree once the
// job runs: here the tree is closed, or another tree opened in its place, just after the
// job found the tree's session lock held.
TEST_F(OnderbrokenBewaring, AJobKeepsToTheTreeThatWasOpenWhenItWasSetUp)
{
    const QByteArray torn = lees(boom.pad());
    const QByteArray journaal = lees(ClsContainerjournaal::journaalpad(boom.pad()));
    Testboom anderBoom(u"Ander"_s);
    for (const bool zoeken : {false, true}) {
        for (const bool vervangen : {false, true}) {
            SCOPED_TRACE(zoeken ? "tree search" : "backup");
            SCOPED_TRACE(vervangen ? "another tree opened" : "closed");
            auto db = boom.open();
            ASSERT_TRUE(db);
            // The open completed the save: the file is torn again under the open session.
            ASSERT_TRUE(zetGescheurdTerug(boom.pad(), torn, journaal));
            Nskestrum::OpenDatabase = db.get();

            FoutBestandsdiensten diensten(&Bestandsdiensten());
            const std::thread::id hoofd = std::this_thread::get_id();
            std::promise<void> aanHetSlot;
            std::promise<void> verder;
            std::shared_future<void> mag = verder.get_future().share();
            bool gehouden = false;
            // The job is held just after its try for the lock was refused.
            diensten.zetNaOpenen([&](const QString& pad, int handle) {
                if (std::this_thread::get_id() == hoofd || handle >= 0 || gehouden || !pad.endsWith(u"/ZL"_s))
                    return;
                gehouden = true;
                aanHetSlot.set_value();
                mag.wait_for(std::chrono::seconds(20));
            });
            TijdelijkeBestandsdiensten actief(diensten);
            QTemporaryDir uit;
            std::unique_ptr<ClsThreadVeiligheidskopie> kopie;
            std::unique_ptr<ClsThreadStamboomzoeker> zoeker;
            if (zoeken) {
                Zoekopdracht opdracht;
                opdracht.wortels << boom.map();
                opdracht.geopendeStamboom = ClsContainerjournaal::GeopendStamboombestand();
                zoeker = std::make_unique<ClsThreadStamboomzoeker>(opdracht, nullptr);
                zoeker->start();
            } else {
                kopie = std::make_unique<ClsThreadVeiligheidskopie>(uit.filePath(u"kopie.ksx"_s), NsVeiligheidskopie::InhoudVan(*db, false),
                                                                    nullptr);
                kopie->start();
            }
            ASSERT_EQ(aanHetSlot.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
            db.reset();
            std::unique_ptr<ClsDatabase> ander;
            if (vervangen) {
                ander = anderBoom.maakEnOpen();
                ASSERT_TRUE(ander);
                Nskestrum::OpenDatabase = ander.get();
            }
            verder.set_value();
            if (zoeker)
                zoeker->wachtOpEinde();
            else
                kopie->wachtOpEinde();
            Nskestrum::OpenDatabase = nullptr;
            ander.reset();

            if (kopie) {
                EXPECT_EQ(kopie->uitslag(), NsVeiligheidskopie::Kopieuitslag::Geschreven) << kopie->foutTekst().toStdString();
            }
            EXPECT_FALSE(QFile::exists(ClsContainerjournaal::journaalpad(boom.pad())));
            auto weer = boom.open();
            ASSERT_TRUE(weer);
            EXPECT_EQ(namenVan(*weer), nieuweNamen);
        }
    }
}

} // namespace
