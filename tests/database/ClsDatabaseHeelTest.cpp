// A tree opens only when it is whole, a save that fails says so, and the working folder
// never leads outside through a link.

#include "database/ClsDatabase.h"

#include "database/ClsBewerkingsblok.h"
#include "database/DatabaseTesthulp.h"
#include "database/Stamboombestanden.h"
#include "platform/ClsLogbestand.h"
#include "platform/FoutBestandsdiensten.h"
#include "util/ClsLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

QByteArray leesBestand(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schrijfBestand(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhoud);
}

QStringList namenVan(ClsDatabase& db)
{
    QStringList namen;
    for (const ClsPersoonRecord& p : db.personen.records())
        namen << db.naamTekst(p, 4, false);
    namen.sort();
    return namen;
}

// Where each entry of a container begins, and where its length word stands; the last
// element is the end of the file.
struct Indeling {
    std::vector<qsizetype> begin;
    std::vector<qsizetype> lengtewoord;
};

Indeling indelingVan(const QByteArray& c)
{
    Indeling d;
    qsizetype p = 36;
    while (p < c.size()) {
        d.begin.push_back(p);
        const uint32_t n = qFromLittleEndian<uint32_t>(c.constData() + p);
        const qsizetype woord = p + 4 + 2 * qsizetype(n);
        d.lengtewoord.push_back(woord);
        p = woord + 4 + qsizetype(qFromLittleEndian<uint32_t>(c.constData() + woord));
    }
    d.begin.push_back(p);
    return d;
}

class HeleStamboomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
        db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Marie"_s, ClsPersoonRecord::Vrouw), false);
        trouw(*db, 1, 2);
        ASSERT_TRUE(db->bewaarStamboom());
        db.reset();
        heel = leesBestand(boom.pad());
    }

    QString werkmap() const { return WerkmapVanStamboom(boom.pad()); }
    // The messages since the last call of begin.
    void begin() { m_vanaf = boom.diensten().meldingen().size(); }
    QList<ScriptGebruikersdiensten::Melding> meldingen() { return boom.diensten().meldingen().mid(m_vanaf); }
    QStringList fouten()
    {
        QStringList uit;
        for (const auto& m : meldingen())
            if (m.soort == Meldingsoort::Fout)
                uit << m.tekst;
        return uit;
    }
    qsizetype m_vanaf = 0;

    Testboom boom;
    QByteArray heel;
    const QStringList oudeNamen{u"Jan Vries"_s, u"Marie Bakker"_s};
};

TEST_F(HeleStamboomTest, ADamagedTreeFileIsRefusedWithItsMessageAndLeftUnchanged)
{
    const Indeling d = indelingVan(heel);
    ASSERT_EQ(d.begin.size(), 46u);
    ASSERT_EQ(d.begin.back(), heel.size());
    struct Geval {
        QString naam;
        QByteArray inhoud;
        bool noemtOntbrekende;   // the message lists the missing files
    };
    std::vector<Geval> gevallen;
    gevallen.push_back({u"alleen de kop"_s, heel.left(36), true});
    for (size_t i = 1; i + 1 < d.begin.size(); ++i)
        gevallen.push_back({u"afgebroken na onderdeel "_s + QString::number(i), heel.left(d.begin[i]), true});
    // The persons' table holds two records: cut in the middle of its contents.
    for (size_t i = 0; i + 1 < d.begin.size(); ++i) {
        if (d.begin[i + 1] - d.lengtewoord[i] > 8) {
            gevallen.push_back({u"afgebroken in onderdeel "_s + QString::number(i),
                                heel.left((d.lengtewoord[i] + 4 + d.begin[i + 1]) / 2), true});
            break;
        }
    }
    gevallen.push_back({u"afgebroken in een naam"_s, heel.left(d.begin[10] + 7), true});
    for (const size_t weg : {size_t(0), size_t(20), size_t(44)}) {
        QByteArray zonder = heel;
        zonder.remove(d.begin[weg], d.begin[weg + 1] - d.begin[weg]);
        gevallen.push_back({u"zonder onderdeel "_s + QString::number(weg), zonder, true});
    }
    for (const int extra : {1, 3, 4, 9})
        gevallen.push_back({u"met "_s + QString::number(extra) + u" bytes erachter"_s, heel + QByteArray(extra, '\x01'), false});
    for (const size_t i : {size_t(5), size_t(30), size_t(44)}) {
        for (const int verschil : {-1, 1}) {
            QByteArray fout = heel;
            const uint32_t lengte = qFromLittleEndian<uint32_t>(fout.constData() + d.lengtewoord[i]);
            qToLittleEndian<uint32_t>(lengte + uint32_t(verschil), fout.data() + d.lengtewoord[i]);
            gevallen.push_back({u"lengte van onderdeel "_s + QString::number(i) + (verschil < 0 ? u" te klein"_s : u" te groot"_s),
                                fout, false});
        }
    }

    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam.toStdString());
        schrijfBestand(boom.pad(), g.inhoud);
        begin();
        EXPECT_EQ(boom.open(), nullptr);
        ASSERT_FALSE(fouten().isEmpty());
        if (g.noemtOntbrekende) {
            EXPECT_TRUE(fouten().back().contains(u"Deze bestanden ontbreken"_s)) << fouten().back().toStdString();
        }
        EXPECT_EQ(leesBestand(boom.pad()), g.inhoud);
        EXPECT_FALSE(QFileInfo::exists(werkmap()));
    }
    // The CORRUPT line of a refusal is kept in the log beside the tree.
    const QByteArray log = leesBestand(boom.map() + u"/Familie Jansen.log"_s);
    EXPECT_TRUE(log.contains(QByteArray::fromRawData(reinterpret_cast<const char*>(u"CORRUPT|"), 16)));

    schrijfBestand(boom.pad(), heel);
    auto db = boom.open();
    ASSERT_TRUE(db);
    EXPECT_EQ(namenVan(*db), oudeNamen);
}

// Every write of an import's end (the switch out of memory mode) and of the save that
// follows, the indexes included, fails in turn: each failure is reported, and the tree
// reopens whole, the old one unless the new tree file was already in place. A write after
// the end write's files are all in place is done again at the save, which then succeeds.
TEST_F(HeleStamboomTest, EveryFailingWriteOfTheEndWriteAndTheSaveIsReported)
{
    using Stap = FoutBestandsdiensten::Stap;
    const QStringList nieuweNamen{u"Jan Vries"_s, u"Kees Smit"_s, u"Marie Bakker"_s, u"Piet Smit"_s};
    auto openMetImport = [&] {
        auto db = boom.open(Geheugenmodus);
        EXPECT_TRUE(db);
        if (db) {
            db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Piet"_s), false);
            db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Kees"_s), false);
            trouw(*db, 3, 2);
        }
        return db;
    };
    auto eindeEnBewaren = [](ClsDatabase& db) { return db.zetBulkModus(Directmodus, true) && db.bewaarStamboom(); };

    const Stap stappen[] = {Stap::Open, Stap::Schrijf, Stap::Flush, Stap::HernoemOver, Stap::FlushMap};
    std::map<Stap, int> aantallen;
    {
        auto db = openMetImport();
        ASSERT_TRUE(db);
        FoutBestandsdiensten teller(&Bestandsdiensten());
        teller.telAlleenSchrijvendOpenen();
        {
            TijdelijkeBestandsdiensten actief(teller);
            ASSERT_TRUE(eindeEnBewaren(*db));
        }
        for (const Stap s : stappen)
            aantallen[s] = teller.aantalAanroepen(s);
    }
    // Every table that memory mode changed (persons, links, relations and their index, the
    // name lists) and the container; tables it did not change are not written.
    ASSERT_GE(aantallen[Stap::HernoemOver], 7);
    const QByteArray oud = heel;

    int nieuwOpPlaats = 0;
    for (const Stap s : stappen) {
        for (int n = 1; n <= aantallen[s]; ++n) {
            SCOPED_TRACE(testing::Message() << "stap " << int(s) << " aanroep " << n);
            schrijfBestand(boom.pad(), oud);
            begin();
            bool gelukt = false;
            {
                auto db = openMetImport();
                ASSERT_TRUE(db);
                FoutBestandsdiensten fouten(&Bestandsdiensten());
                fouten.telAlleenSchrijvendOpenen();
                // A rename of the tables put in place together that fails once is tried
                // again: here it fails for good.
                fouten.faalBij(s, n, ENOSPC, s == Stap::HernoemOver);
                TijdelijkeBestandsdiensten actief(fouten);
                // A write that fails once the end write's files are all in place (a table's
                // changes written into its file from the file beside it that holds them) fails
                // nothing: the changes are on disk, and the table takes them in at its next
                // use, here the save.
                gelukt = eindeEnBewaren(*db);
                EXPECT_EQ(db->modus, Directmodus);
            }
            const auto nieuw = meldingen();
            const bool opPlaats = std::any_of(nieuw.begin(), nieuw.end(),
                                              [](const auto& m) { return m.tekst.contains(u"staat al op zijn plaats"_s); });
            auto heropend = boom.open();
            ASSERT_TRUE(heropend);
            if (gelukt) {
                EXPECT_FALSE(opPlaats);
                EXPECT_EQ(namenVan(*heropend), nieuweNamen);
                EXPECT_EQ(heropend->relatieIndex.aantal(), 2u);
            } else if (opPlaats) {
                ++nieuwOpPlaats;
                EXPECT_EQ(namenVan(*heropend), nieuweNamen);
                EXPECT_EQ(heropend->relatieIndex.aantal(), 2u);
            } else {
                EXPECT_EQ(namenVan(*heropend), oudeNamen);
                EXPECT_EQ(heropend->relatieIndex.aantal(), 1u);
            }
        }
    }
    EXPECT_EQ(nieuwOpPlaats, 1);   // the folder flush after the container's rename
}

// A failed end write leaves the open tree as its files hold it: memory mode's changes
// are gone, and what the tables answer matches what a reopen reads.
TEST_F(HeleStamboomTest, AFailedEndWriteLeavesTheOpenTreeAsItsFilesHoldIt)
{
    auto db = boom.open(Geheugenmodus);
    ASSERT_TRUE(db);
    db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Piet"_s), false);
    trouw(*db, 3, 2);
    {
        FoutBestandsdiensten vol(&Bestandsdiensten());
        vol.faalBij(FoutBestandsdiensten::Stap::Schrijf, 3, ENOSPC, true);
        TijdelijkeBestandsdiensten actief(vol);
        EXPECT_FALSE(db->zetBulkModus(Directmodus, true));
    }
    EXPECT_EQ(db->modus, Directmodus);
    EXPECT_EQ(namenVan(*db), oudeNamen);
    EXPECT_EQ(db->relatieIndex.aantal(), 1u);
    // The tree goes on: a new change is written and saved.
    db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Kees"_s), false);
    ASSERT_TRUE(db->bewaarStamboom());
    db.reset();
    auto heropend = boom.open();
    ASSERT_TRUE(heropend);
    EXPECT_EQ(namenVan(*heropend), (QStringList{u"Jan Vries"_s, u"Kees Smit"_s, u"Marie Bakker"_s}));
}

// Links planted beside a tree never lead outside: the target stays byte for byte and mode
// for mode as it was, and the open is refused or goes on without the link, with a message.
TEST_F(HeleStamboomTest, PlantedLinksAreNeverFollowed)
{
    QTemporaryDir buiten;
    const QString doel = buiten.filePath(u"dagboek.txt"_s);
    const QString doelmap = buiten.filePath(u"map"_s);
    const QByteArray doelinhoud = "van een ander\n";
    struct Geval {
        const char* naam;
        QString link;       // relative to the tree folder
        bool naarMap;       // the link points at a folder outside
        bool bungelend;     // the link points at nothing
        bool geopend;       // the open goes on (without the link)
    };
    const QString wm = QFileInfo(werkmap()).fileName();
    const Geval gevallen[] = {
        {"werkmap naar een map", wm, true, false, false},
        {"werkmap bungelend", wm, false, true, false},
        {"slot ZL", wm + u"/ZL"_s, false, false, true},
        {"slot ZL bungelend", wm + u"/ZL"_s, false, true, true},
        {"onderdeel", wm + u"/Familie Jansen_sp.ksf"_s, false, false, true},
        {"onderdeel bungelend", wm + u"/Familie Jansen_rl.ksf"_s, false, true, true},
        {"log", u"Familie Jansen.log"_s, false, false, true},
        {"log bungelend", u"Familie Jansen.log"_s, false, true, true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        schrijfBestand(boom.pad(), heel);
        QDir(werkmap()).removeRecursively();
        QFile::remove(werkmap());
        QFile::remove(boom.map() + u"/Familie Jansen.log"_s);
        QDir(doelmap).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(doelmap));
        schrijfBestand(doel, doelinhoud);
        ASSERT_EQ(::chmod(QFile::encodeName(doel).constData(), 0640), 0);
        if (g.link.startsWith(wm + u'/')) {
            // A working folder left behind, whole but for the link.
            auto db = boom.open();
            ASSERT_TRUE(db);
            db->slotHandle.geefVrij();
            db->isGeopend = false;
            db.reset();
            ASSERT_TRUE(QFileInfo::exists(werkmap()));
            const QString p = boom.map() + u'/' + g.link;
            QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(p);
        }
        const QString linkpad = boom.map() + u'/' + g.link;
        const QString naar = g.bungelend ? buiten.filePath(u"niets"_s) : (g.naarMap ? doelmap : doel);
        ASSERT_TRUE(QFile::link(naar, linkpad));
        begin();

        auto db = boom.open();
        EXPECT_EQ(db != nullptr, g.geopend);
        if (db) {
            EXPECT_EQ(namenVan(*db), oudeNamen);
            db.reset();
        }
        EXPECT_EQ(leesBestand(doel), doelinhoud);
        EXPECT_EQ(QFileInfo(doel).permissions() & (QFile::WriteOwner | QFile::ReadGroup),
                  QFile::WriteOwner | QFile::ReadGroup);
        EXPECT_TRUE(QDir(doelmap).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(buiten.filePath(u"niets"_s)));
        if (!g.geopend) {
            ASSERT_FALSE(fouten().isEmpty());
            EXPECT_TRUE(fouten().back().contains(u"koppeling"_s));
        }
        ClsLog::Instantie().Sluit();
    }
}

// A log write that fails while the tree is saved changes nothing of the save, and the
// lines after it are whole.
TEST_F(HeleStamboomTest, AFailingLogWriteLeavesTheSaveAndLaterLines)
{
    auto db = boom.open();
    ASSERT_TRUE(db);
    db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Piet"_s), false);
    struct Storing {
        static ssize_t schrijf(int, const void*, size_t)
        {
            errno = ENOSPC;
            return -1;
        }
    };
    const QString logpad = boom.map() + u"/Familie Jansen.log"_s;
    const qint64 voor = QFileInfo(logpad).size();
    const auto vorige = ClsLogbestand::zetSchrijffunctie(&Storing::schrijf);
    const bool bewaard = db->bewaarStamboom();
    ClsLogbestand::zetSchrijffunctie(vorige);
    EXPECT_TRUE(bewaard);
    EXPECT_EQ(QFileInfo(logpad).size(), voor);   // nothing of the failed lines stayed
    ClsLog::Instantie().Schrijf(u"na het bewaren"_s);
    db.reset();
    const QByteArray log = leesBestand(logpad);
    ASSERT_EQ(log.size() % 2, 0);
    QString tekst(log.size() / 2 - 1, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(log.constData() + 2, tekst.size(), tekst.data());
    EXPECT_TRUE(tekst.mid(int(voor / 2) - 1).contains(u"||na het bewaren\r\n"_s));
    auto heropend = boom.open();
    ASSERT_TRUE(heropend);
    EXPECT_EQ(heropend->aantalPersonen(), 3u);
}


// An open whose files cannot be written into the working folder, at the first write or at a
// later one of the unpack, says that, with the refused call's own cause in Dutch: never a list
// of files "missing" that were never made, nor a guess among causes.
TEST_F(HeleStamboomTest, AnOpenRefusedByAFailingWriteSaysItCannotWriteWithTheCallsOwnCause)
{
    using Stap = FoutBestandsdiensten::Stap;
    const struct Geval {
        int fout;
        QString oorzaak;
    } gevallen[] = {
        {EIO, u"de schijf gaf een fout (invoer-/uitvoerfout)"_s},
        {ENOSPC, u"de schijf is vol"_s},
        {EROFS, u": de schijf mag alleen worden gelezen"_s},
        {EACCES, u"er mag niet worden geschreven in de map "_s},
        {ENAMETOOLONG, u"het pad van een bestand in de map is te lang voor het bestandssysteem"_s},
    };
    for (const Geval& g : gevallen) {
        for (const Stap stap : {Stap::Open, Stap::Schrijf, Stap::Sluit}) {
            for (const int n : {1, 3}) {
                SCOPED_TRACE(testing::Message() << "error " << g.fout << ", call kind " << int(stap) << ", call " << n);
                begin();
                {
                    FoutBestandsdiensten fouten(&Bestandsdiensten());
                    fouten.telAlleenSchrijvendOpenen();
                    fouten.faalBij(stap, n, g.fout, true);
                    TijdelijkeBestandsdiensten actief(fouten);
                    EXPECT_EQ(boom.open(), nullptr);
                }
                ASSERT_FALSE(fouten().isEmpty());
                const QString tekst = fouten().back();
                EXPECT_TRUE(tekst.contains(g.oorzaak)) << tekst.toStdString();
                EXPECT_FALSE(tekst.contains(u"ontbreken"_s)) << tekst.toStdString();
                EXPECT_FALSE(tekst.contains(u"Dit kan één van de volgende oorzaken hebben"_s)) << tekst.toStdString();
                EXPECT_EQ(leesBestand(boom.pad()), heel);
                // The tree opens once the disk is well again.
                auto db = boom.open();
                ASSERT_TRUE(db);
                db.reset();
            }
        }
    }
}

// A save that meets a failing look-up of a size or an existence, or a failing rename, at any
// one of its calls, is refused with that call's own cause in Dutch, or goes on as if the disk
// had answered: never refused without a cause (a size that cannot be read is no empty table,
// which the pack's size check then refuses), and the tree file stays whole. Once the disk is
// well the tree saves and reopens with its edit.
TEST_F(HeleStamboomTest, ASaveMetByAFailingSizeExistenceOrRenameIsRefusedOnlyWithTheCallsOwnCause)
{
    using Stap = FoutBestandsdiensten::Stap;
    const struct Oorzaak {
        int fout;
        QString tekst;
    } oorzaken[] = {
        {EIO, u"de schijf gaf een fout (invoer-/uitvoerfout)"_s},
        {EACCES, u"er mag niet worden geschreven in de map "_s},
        {ENAMETOOLONG, u"het pad van een bestand in de map is te lang voor het bestandssysteem"_s},
    };
    const QStringList nieuweNamen{u"Jan Vries"_s, u"Marie Bakker"_s, u"Piet Smit"_s};
    const auto openMetWijziging = [this] {
        schrijfBestand(boom.pad(), heel);
        QDir(werkmap()).removeRecursively();
        auto db = boom.open();
        if (db)
            db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Piet"_s), false);
        return db;
    };
    for (const Stap stap : {Stap::Grootte, Stap::Bestaat, Stap::HernoemOver}) {
        int aantal = 0;   // the calls of this kind that one save makes
        {
            auto db = openMetWijziging();
            ASSERT_TRUE(db);
            FoutBestandsdiensten teller(&Bestandsdiensten());
            TijdelijkeBestandsdiensten actief(teller);
            ASSERT_TRUE(db->bewaarStamboom());
            aantal = teller.aantalAanroepen(stap);
        }
        ASSERT_GT(aantal, 0) << int(stap);
        int geweigerd = 0;
        for (int n = 1; n <= aantal; ++n) {
            const Oorzaak& oorzaak = oorzaken[n % 3];
            SCOPED_TRACE(testing::Message() << "call kind " << int(stap) << ", call " << n << " of " << aantal
                                            << ", error " << oorzaak.fout);
            auto db = openMetWijziging();
            ASSERT_TRUE(db);
            begin();
            bool bewaard = false;
            {
                FoutBestandsdiensten storing(&Bestandsdiensten());
                storing.faalBij(stap, n, oorzaak.fout);
                TijdelijkeBestandsdiensten actief(storing);
                bewaard = db->bewaarStamboom();
            }
            if (!bewaard) {
                ++geweigerd;
                ASSERT_EQ(fouten().size(), 1) << fouten().join(u'\n').toStdString();
                EXPECT_TRUE(fouten().back().contains(oorzaak.tekst)) << fouten().back().toStdString();
                EXPECT_EQ(leesBestand(boom.pad()), heel);
                ASSERT_TRUE(db->bewaarStamboom());
            }
            db.reset();
            auto heropend = boom.open();
            ASSERT_TRUE(heropend);
            EXPECT_EQ(namenVan(*heropend), nieuweNamen);
        }
        EXPECT_GT(geweigerd, 0) << int(stap);
    }
}

// An open that meets a failing look-up of a size, at any one of its calls, is refused with that
// call's own cause in Dutch, or opens whole: a size that cannot be read is no empty or damaged
// tree file and no tree that needs no room. The data tables' size check after an open gives
// no verdict on a size it cannot read, rather than "not saved cleanly".
TEST_F(HeleStamboomTest, AnOpenMetByAFailingSizeLookUpIsRefusedOnlyWithItsCauseAndTheSizeCheckGivesNoVerdict)
{
    using Stap = FoutBestandsdiensten::Stap;
    const QString oorzaak = u"de schijf gaf een fout (invoer-/uitvoerfout)"_s;
    int aantal = 0;   // the size look-ups of one open
    {
        FoutBestandsdiensten teller(&Bestandsdiensten());
        TijdelijkeBestandsdiensten actief(teller);
        ASSERT_TRUE(boom.open());
        aantal = teller.aantalAanroepen(Stap::Grootte);
    }
    ASSERT_GT(aantal, 0);
    int geweigerd = 0;
    for (int n = 1; n <= aantal; ++n) {
        SCOPED_TRACE(testing::Message() << "size look-up " << n << " of " << aantal);
        QDir(werkmap()).removeRecursively();
        begin();
        // Lives until the tree is closed: its lock was taken through it.
        FoutBestandsdiensten storing(&Bestandsdiensten());
        std::unique_ptr<ClsDatabase> db;
        {
            storing.faalBij(Stap::Grootte, n, EIO);
            TijdelijkeBestandsdiensten actief(storing);
            db = boom.open();
        }
        if (db) {
            EXPECT_EQ(namenVan(*db), oudeNamen);
            db.reset();
        } else {
            ++geweigerd;
            ASSERT_FALSE(fouten().isEmpty());
            EXPECT_TRUE(fouten().back().contains(oorzaak)) << fouten().back().toStdString();
        }
        EXPECT_EQ(leesBestand(boom.pad()), heel);
    }
    EXPECT_GT(geweigerd, 0);

    auto db = boom.open();
    ASSERT_TRUE(db);
    int fout = 0;
    EXPECT_EQ(db->controleerBestandsgroottes(fout), std::optional<bool>(true));
    {
        FoutBestandsdiensten storing(&Bestandsdiensten());
        storing.faalBij(Stap::Grootte, 1, EIO, true);
        TijdelijkeBestandsdiensten actief(storing);
        EXPECT_EQ(db->controleerBestandsgroottes(fout), std::nullopt);
    }
    EXPECT_EQ(fout, EIO);
}

} // namespace

// The end write of bulk mode with each folder flush failing once: it reports its outcome by
// the rule of a command's block. A write whose commit record is in place stands (true, and
// the user is told it may not be safe on disk yet), and the tree holds the change in the
// session and after a reopen; one that does not stand is false, and the tree is as before.
TEST_F(HeleStamboomTest, ABulkEndWriteWhoseFolderFlushFailsAfterItsCommitRecordStandsAndSaysSo)
{
    const QStringList nieuweNamen{u"Jan Vries"_s, u"Marie Bakker"_s, u"Piet Smit"_s};
    int flushes = 0;
    {
        auto db = boom.open(Geheugenmodus);
        ASSERT_TRUE(db);
        db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Piet"_s), false);
        FoutBestandsdiensten teller(&Bestandsdiensten());
        TijdelijkeBestandsdiensten actief(teller);
        ASSERT_TRUE(db->zetBulkModus(Directmodus, true));
        flushes = teller.aantalAanroepen(FoutBestandsdiensten::Stap::FlushMap);
    }
    ASSERT_GT(flushes, 1);
    int gestaan = 0;
    for (int n = 1; n <= flushes; ++n) {
        SCOPED_TRACE(n);
        schrijfBestand(boom.pad(), heel);
        QDir(werkmap()).removeRecursively();
        auto db = boom.open(Geheugenmodus);
        ASSERT_TRUE(db);
        db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Piet"_s), false);
        begin();
        bool gelukt = false;
        {
            FoutBestandsdiensten fouten(&Bestandsdiensten());
            fouten.faalBij(FoutBestandsdiensten::Stap::FlushMap, n, EIO);
            TijdelijkeBestandsdiensten actief(fouten);
            gelukt = db->zetBulkModus(Directmodus, true);
        }
        const bool staat = fouten().contains(ClsBewerkingsblok::Vastgelegdmelding(EIO, db->werkMap));
        gestaan += staat ? 1 : 0;
        if (staat) {
            EXPECT_TRUE(gelukt);
        }
        EXPECT_EQ(namenVan(*db), gelukt ? nieuweNamen : oudeNamen);
        ASSERT_TRUE(db->bewaarStamboom());
        db.reset();
        auto heropend = boom.open();
        ASSERT_TRUE(heropend);
        EXPECT_EQ(namenVan(*heropend), gelukt ? nieuweNamen : oudeNamen);
    }
    EXPECT_GT(gestaan, 0);
}
