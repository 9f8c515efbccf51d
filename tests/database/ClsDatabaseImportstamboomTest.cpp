// The tree an import into a new tree file makes: open in its working folder alone until its
// first save, which makes its tree file appear, whole; a tree file already at that name is
// untouched until then. Made that way, the tree costs no more flushes than a tree packed
// first and filled after.

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "database/Stamboombestanden.h"
#include "platform/EenmaligeStatfout.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/TussenkomstBestandsdiensten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Stap = FoutBestandsdiensten::Stap;

QByteArray inhoud(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void markeer(const QString& werkmap)
{
    ASSERT_TRUE(QDir().mkpath(werkmap));
    QFile merk(werkmap + u'/' + QString::fromUtf16(Onvoltooidbestandsnaam));
    ASSERT_TRUE(merk.open(QIODevice::WriteOnly));
}

TEST(Importstamboom, TheTreeFileAppearsOnlyWithTheFirstSaveAndAnOldOneStaysUntilThen)
{
    for (const bool oudBestand : {false, true}) {
        SCOPED_TRACE(oudBestand ? "over an existing file" : "new name");
        Databasetest::Testboom boom;
        if (oudBestand) {
            QFile f(boom.pad());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("de oude stamboom");
        }
        auto db = std::make_unique<ClsDatabase>(boom.pad(), Directmodus);
        ASSERT_TRUE(db->maakImportstamboom(QString()));
        EXPECT_TRUE(db->isGeopend);
        EXPECT_EQ(QFileInfo::exists(boom.pad()), oudBestand);
        db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Smit"_s, u"Jan"_s), false);
        if (oudBestand) {
            EXPECT_EQ(inhoud(boom.pad()), QByteArray("de oude stamboom"));
        }
        ASSERT_TRUE(db->bewaarStamboom());
        db.reset();
        auto heropend = boom.open();
        ASSERT_NE(heropend, nullptr);
        EXPECT_EQ(heropend->aantalPersonen(), 1u);
    }
}

TEST(Importstamboom, AClosedTreeThatWasNeverSavedLeavesNothing)
{
    Databasetest::Testboom boom;
    {
        ClsDatabase db(boom.pad(), Directmodus);
        ASSERT_TRUE(db.maakImportstamboom(QString()));
        db.voegPersoonToe(Databasetest::maakPersoon(db, 0, u"Smit"_s, u"Jan"_s), false);
        db.zetGewijzigd(0);
    }
    EXPECT_FALSE(QFileInfo::exists(boom.pad()));
    EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(boom.pad())));
}

TEST(Importstamboom, AFolderABrokenImportLeftIsRemovedAndAnyOtherIsKeptUnderTheReplacedTreesName)
{
    Databasetest::Testboom boom;
    const QString werkmap = WerkmapVanStamboom(boom.pad());
    markeer(werkmap);
    QFile rest(werkmap + u"/Familie Jansen_sp.ksf"_s);
    ASSERT_TRUE(rest.open(QIODevice::WriteOnly));
    rest.write("half");
    rest.close();
    {
        ClsDatabase db(boom.pad(), Directmodus);
        EXPECT_TRUE(db.maakImportstamboom(QString()));
        EXPECT_EQ(db.aantalPersonen(), 0u);
        db.zetGewijzigd(0);
    }
    // A folder without the mark may hold someone's work: kept whole under a name of the tree
    // it held, never part of the new tree, and said.
    ASSERT_TRUE(QDir().mkpath(werkmap));
    QFile werk(werkmap + u"/werk"_s);
    ASSERT_TRUE(werk.open(QIODevice::WriteOnly));
    werk.close();
    const qsizetype vanaf = boom.diensten().meldingen().size();
    ClsDatabase db(boom.pad(), Directmodus);
    EXPECT_TRUE(db.maakImportstamboom(QString()));
    db.zetGewijzigd(0);
    EXPECT_FALSE(QFileInfo::exists(werkmap + u"/werk"_s));
    const QStringList bewaard = QDir(boom.map()).entryList({QFileInfo(werkmap).fileName() + u"_vervangen_*"_s},
                                                           QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(bewaard.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(boom.map() + u'/' + bewaard[0] + u"/werk"_s));
    ASSERT_EQ(boom.diensten().meldingen().size(), vanaf + 1);
    EXPECT_TRUE(boom.diensten().meldingen().last().tekst.contains(bewaard[0]));
}

// Two imports into one new tree at the same instant: the second comes in at every folder,
// lock and marker call of the first. Exactly one makes the tree, the other is refused in
// words that say why and touches nothing of the folder the first fills: the tree the
// winner saves opens with its person.
TEST(Importstamboom, OfTwoImportsIntoOneNewTreeAtTheSameInstantOneMakesItAndTheOtherIsRefused)
{
    int aanroepen = 0;
    {
        Databasetest::Testboom boom;
        TussenkomstBestandsdiensten teller(Bestandsdiensten(), Databasetest::ontmoetingspunten(boom.pad()));
        const TijdelijkeBestandsdiensten actief(teller);
        ClsDatabase db(boom.pad(), Directmodus);
        ASSERT_TRUE(db.maakImportstamboom(QString()));
        aanroepen = teller.aantal();
        db.zetGewijzigd(0);
    }
    ASSERT_GT(aanroepen, 3);
    for (int n = 1; n <= aanroepen; ++n) {
        SCOPED_TRACE(n);
        Databasetest::Testboom boom;
        TussenkomstBestandsdiensten diensten(Bestandsdiensten(), Databasetest::ontmoetingspunten(boom.pad()));
        const TijdelijkeBestandsdiensten actief(diensten);
        std::unique_ptr<ClsDatabase> tweede;
        bool tweedeGemaakt = false;
        diensten.komTussenBij(n, [&] {
            tweede = std::make_unique<ClsDatabase>(boom.pad(), Directmodus);
            tweedeGemaakt = tweede->maakImportstamboom(QString());
        });
        auto eerste = std::make_unique<ClsDatabase>(boom.pad(), Directmodus);
        const bool eersteGemaakt = eerste->maakImportstamboom(QString());
        ASSERT_TRUE(tweede);
        ASSERT_NE(eersteGemaakt, tweedeGemaakt);
        const auto& meldingen = boom.diensten().meldingen();
        ASSERT_EQ(meldingen.size(), 1);
        EXPECT_TRUE(meldingen[0].tekst.contains(u"in een andere Kestrum-sessie gemaakt of gebruikt"_s))
            << meldingen[0].tekst.toStdString();
        ClsDatabase& winnaar = eersteGemaakt ? *eerste : *tweede;
        winnaar.voegPersoonToe(Databasetest::maakPersoon(winnaar, 0, u"Smit"_s, u"Jan"_s), false);
        ASSERT_TRUE(winnaar.bewaarStamboom());
        eerste.reset();
        tweede.reset();
        auto heropend = boom.open();
        ASSERT_NE(heropend, nullptr);
        EXPECT_EQ(heropend->aantalPersonen(), 1u);
    }
}

TEST(Importstamboom, ATreeMadeInItsWorkingFolderCostsNoMoreFlushesThanOnePackedFirst)
{
    const auto tel = [](bool inWerkmap) {
        Databasetest::Testboom boom;
        FoutBestandsdiensten teller(&Bestandsdiensten());
        const TijdelijkeBestandsdiensten actief(teller);
        auto db = std::make_unique<ClsDatabase>(boom.pad(), Directmodus);
        if (inWerkmap) {
            EXPECT_TRUE(db->maakImportstamboom(QString()));
        } else {
            EXPECT_TRUE(db->nieuweStamboom(QString()));
            EXPECT_TRUE(db->openStamboom(false));
            EXPECT_TRUE(db->stelVastleggenUit());
        }
        db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Smit"_s, u"Jan"_s), false);
        EXPECT_TRUE(db->bewaarStamboom());
        db.reset();
        return teller.aantalAanroepen(Stap::Flush) + teller.aantalAanroepen(Stap::FlushMap)
            + teller.aantalAanroepen(Stap::FlushVolume);
    };
    const int gepakt = tel(false);
    const int inWerkmap = tel(true);
    EXPECT_GT(inWerkmap, 0);
    EXPECT_LT(inWerkmap, gepakt);
}

// The save of a new tree flushes its tree file; the working files the import wrote beside
// it are made durable with one flush of the volume, not one each. When that flush fails they
// are flushed one by one; when that fails too, the mark stays and a crash takes up the saved
// tree file instead of the folder.
TEST(Importstamboom, ATreeMadeInItsWorkingFolderIsMadeDurableWithAtMostFiveFlushes)
{
    for (const int fout : {0, 1, 2}) {
        const bool volumeFaalt = fout >= 1;
        const bool bestandFaalt = fout == 2;
        SCOPED_TRACE(fout);
        Databasetest::Testboom boom;
        const QString merk = WerkmapVanStamboom(boom.pad()) + u'/' + QString::fromUtf16(Onvoltooidbestandsnaam);
        FoutBestandsdiensten teller(&Bestandsdiensten());
        const TijdelijkeBestandsdiensten actief(teller);
        if (volumeFaalt)
            teller.faalBij(Stap::FlushVolume, 1);
        auto db = std::make_unique<ClsDatabase>(boom.pad(), Directmodus);
        ASSERT_TRUE(db->maakImportstamboom(QString()));
        for (int i = 0; i < 50; ++i)
            db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Smit"_s, u"Jan"_s), false);
        if (bestandFaalt)   // the first is the tree file's, the second a working file's
            teller.faalBij(Stap::Flush, 2);
        ASSERT_TRUE(db->bewaarStamboom());
        const auto flushes = [&] {
            return teller.aantalAanroepen(Stap::Flush) + teller.aantalAanroepen(Stap::FlushMap)
                + teller.aantalAanroepen(Stap::FlushVolume);
        };
        EXPECT_EQ(QFileInfo::exists(merk), bestandFaalt);
        if (!volumeFaalt) {
            EXPECT_LE(flushes(), 5);
            // From here an edit is durable on its own.
            const int voor = flushes();
            db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Smit"_s, u"Piet"_s), false);
            EXPECT_GT(flushes(), voor);
        }
        db->zetGewijzigd(0);
        db.reset();
        auto heropend = boom.open();
        ASSERT_NE(heropend, nullptr);
        EXPECT_GE(heropend->aantalPersonen(), 50u);
    }
}

// The empty tree file an import made first (as imports once did) beside its marked folder
// is known as a broken import's and removed; one with persons, or without the mark, is not.
TEST(Importstamboom, TheEmptyTreeOfABrokenImportIsKnownAndRemoved)
{
    Databasetest::Testboom boom;
    const QString werkmap = WerkmapVanStamboom(boom.pad());
    {
        ClsDatabase leeg(boom.pad(), Directmodus);
        ASSERT_TRUE(leeg.nieuweStamboom(QString()));
    }
    EXPECT_FALSE(IsStamboomVanAfgebrokenImport(boom.pad()));
    markeer(werkmap);
    EXPECT_TRUE(IsStamboomVanAfgebrokenImport(boom.pad()));
    {
        // A look at the tree file that fails removes neither: the folder alone would leave
        // the file to be taken for a tree.
        EenmaligeStatfout fouten;
        fouten.faalBij(boom.pad());
        TijdelijkeBestandsdiensten actief(fouten);
        EXPECT_FALSE(VerwijderAfgebrokenImport(boom.pad()));
        EXPECT_TRUE(fouten.gefaald());
    }
    EXPECT_TRUE(QFileInfo::exists(boom.pad()));
    EXPECT_TRUE(QFileInfo::exists(werkmap));
    EXPECT_TRUE(VerwijderAfgebrokenImport(boom.pad()));
    EXPECT_FALSE(QFileInfo::exists(boom.pad()));
    EXPECT_FALSE(QFileInfo::exists(werkmap));

    auto db = boom.maakEnOpen();
    ASSERT_NE(db, nullptr);
    db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Smit"_s, u"Jan"_s), false);
    ASSERT_TRUE(db->bewaarStamboom());
    db.reset();
    markeer(werkmap);
    EXPECT_FALSE(IsStamboomVanAfgebrokenImport(boom.pad()));
}

} // namespace
