// Saving a tree file in place: after edits a save writes what changed into the tree file
// it opened, and the tree file then holds exactly the working files; a journal beside a
// tree file is applied at the next open only when it belongs to that file.

#include "database/ClsContainerFout.h"
#include "database/ClsContainerjournaal.h"
#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "database/ClsStamboomcontainer.h"
#include "database/NsContainerformaat.h"
#include "platform/ClsDoorgeefbestandsdiensten.h"
#include "platform/CrashBestandsdiensten.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/LeestellerPerBestand.h"
#include "store/ClsIndexjournaal.h"
#include "util/ClsProgrammaVersie.h"
#include "util/ScriptGebruikersdiensten.h"
#include "util/Stamboomrecord.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

QByteArray leesBytes(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ontbreekt>");
}

ino_t inode(const QString& pad)
{
    struct stat st {};
    return ::stat(QFile::encodeName(pad).constData(), &st) == 0 ? st.st_ino : 0;
}

// The component files of a working folder, by name (the lock left out).
std::map<QString, QByteArray> werkbestanden(const QString& map)
{
    std::map<QString, QByteArray> uit;
    for (const QFileInfo& i : QDir(map).entryInfoList(QDir::Files)) {
        if (i.fileName() != u"ZL"_s)
            uit[i.fileName()] = leesBytes(i.filePath());
    }
    return uit;
}

QStringList namenVan(ClsDatabase& db)
{
    QStringList namen;
    for (const ClsPersoonRecord& p : db.personen.records())
        namen << db.naamTekst(p, 4, false);
    namen.sort();
    return namen;
}

// The n-th round of text edits in place in the first-name table: a text appended, an old
// one redirected to another and the text of the round before deleted.
void schrijfTeksten(ClsDatabase& db, int n)
{
    ASSERT_NE(db.voornamen.tekstId(u"Toegevoegd "_s + QString::number(n), true), 0u);
    ASSERT_TRUE(db.voornamen.ZetDoorverwijzing(db.voornamen.vindTekst(u"Voor"_s + QString::number(40 + n)),
                                               db.voornamen.vindTekst(u"Voor"_s + QString::number(41 + n)), true));
    if (const uint32_t vorige = db.voornamen.vindTekst(u"Toegevoegd "_s + QString::number(n - 1)); vorige != 0)
        db.voornamen.verwijderTekst(vorige, true);
}

class InPlaatsTest : public ::testing::Test {
protected:
    // A tree of a few hundred persons and long notes: an edit changes a small share of it.
    void SetUp() override
    {
        auto db = boom.maakEnOpen(Geheugenmodus);
        ASSERT_TRUE(db);
        const QString regel = u"Een lange notitie over de familie, met bronnen en plaatsen. "_s;
        for (int i = 0; i < 300; ++i) {
            ClsPersoonRecord p = maakPersoon(*db, 0, u"Achter"_s + QString::number(i % 40), u"Voor"_s + QString::number(i),
                                             i % 2 ? ClsPersoonRecord::Vrouw : ClsPersoonRecord::Man);
            p.NotitieIdPersoon = int32_t(db->notities.tekstId(regel.repeated(20) + QString::number(i), true));
            db->voegPersoonToe(p, false);
        }
        ASSERT_TRUE(db->zetBulkModus(Directmodus, true));
        ASSERT_TRUE(db->bewaarStamboom());
        // A second save with a person added: the tables that grow now lie at the end.
        db->voegPersoonToe(maakPersoon(*db, 0, u"Bos"_s, u"Kees"_s), false);
        ASSERT_TRUE(db->bewaarStamboom());
    }

    Testboom boom;
};

// (edit) -> a save in place whose tree file holds the working files byte for byte.
TEST_F(InPlaatsTest, EverySaveAfterAnEditWritesInPlaceAndTheTreeFileHoldsTheWorkingFiles)
{
    struct Geval {
        const char* naam;
        std::function<void(ClsDatabase&, int)> wijzig;   // the n-th edit of its kind
        bool personenOpPlaats = false;                   // only person records change
    };
    const Geval gevallen[] = {
        {"a first name changed", [](ClsDatabase& db, int n) {
             ClsPersoonRecord oud = db.personen.records()[size_t(7 + n)];
             ClsPersoonRecord nieuw = oud;
             nieuw.VoornaamId = db.personen.records()[size_t(20 + n)].VoornaamId;
             ASSERT_TRUE(db.schrijfPersoon(oud, nieuw, true));
         }, true},
        {"persons added", [](ClsDatabase& db, int n) {
             for (int i = 0; i < 5; ++i)
                 db.voegPersoonToe(maakPersoon(db, 0, u"Nieuw"_s, u"Kind"_s + QString::number(10 * n + i)), false);
         }, true},
        {"a person removed", [](ClsDatabase& db, int n) {
             ASSERT_TRUE(db.verwijderPersoon(db.personen.records()[size_t(3 + n)]));
         }},
        {"a relation with its links", [](ClsDatabase& db, int n) { ASSERT_NE(trouw(db, uint32_t(1 + 2 * n), uint32_t(2 + 2 * n)), 0u); }},
        // Texts written in place: one appended, the heads of an old one (a redirect) and of
        // the one the session before appended (deleted) rewritten where they stand.
        {"texts added, redirected and deleted", [](ClsDatabase& db, int n) { schrijfTeksten(db, n); }},
        // The person table written whole with a field changed in most of its pages, as a
        // merge of texts leaves it: the tree file takes the changed fields.
        {"the first name of every other person changed in bulk", [](ClsDatabase& db, int n) {
             ASSERT_TRUE(db.zetBulkModus(Geheugenmodus, true));
             const int32_t naam = int32_t(db.voornamen.tekstId(u"Bulk"_s + QString::number(n), true));
             int i = 0;
             db.personen.wijzigAllesInGeheugen([&](ClsPersoonRecord& p) {
                 if (i++ % 2 != 0)
                     return false;
                 p.VoornaamId = naam;
                 return true;
             });
             db.sorteerPersonen();
             ASSERT_TRUE(db.zetBulkModus(Directmodus, true));
         }},
    };
    // One session after another, so that each save starts from the layout the one before left.
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        const QByteArray voor = leesBytes(boom.pad());
        std::map<QString, QByteArray> verwacht;
        QStringList namen;
        {
            auto db = boom.open();
            ASSERT_TRUE(db);
            // The first save may move what changed size to the end; the next edit of the
            // same kind is written in place.
            geval.wijzig(*db, 0);
            ASSERT_TRUE(db->bewaarStamboom());
            const ino_t oudeInode = inode(boom.pad());
            // The person table is large enough for a journal: the fold-in of a session that only
            // changed person records writes in place too.
            const ino_t persoonInode = inode(db->personen.bestandsnaam());
            geval.wijzig(*db, 1);
            ASSERT_TRUE(db->bewaarStamboom());
            EXPECT_EQ(inode(boom.pad()), oudeInode) << "the tree file was written whole";
            if (geval.personenOpPlaats) {
                EXPECT_EQ(inode(db->personen.bestandsnaam()), persoonInode) << "the person table was written whole";
            }
            EXPECT_FALSE(QFile::exists(ClsContainerjournaal::journaalpad(boom.pad())));
            verwacht = werkbestanden(db->werkMap);
            namen = namenVan(*db);
        }
        EXPECT_NE(leesBytes(boom.pad()), voor);
        auto heropend = boom.open();
        ASSERT_TRUE(heropend);
        EXPECT_EQ(namenVan(*heropend), namen);
        const std::map<QString, QByteArray> uitgepakt = werkbestanden(heropend->werkMap);
        ASSERT_EQ(uitgepakt.size(), verwacht.size());
        for (const auto& [naam, inhoud] : verwacht) {
            const auto it = uitgepakt.find(naam);
            ASSERT_NE(it, uitgepakt.end()) << qPrintable(naam);
            EXPECT_EQ(it->second, inhoud) << qPrintable(naam);
        }
    }
}

// A tree whose person and note tables pass a mebibyte: its tree file holds free room behind
// them, and the person table keeps its journal from one save to the next.
class GroteTabellenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto db = boom.maakEnOpen(Geheugenmodus);
        ASSERT_TRUE(db);
        for (int i = 0; i < 4500; ++i) {
            ClsPersoonRecord p = maakPersoon(*db, 0, u"Achter"_s + QString::number(i % 40), u"Voor"_s + QString::number(i),
                                             i % 2 ? ClsPersoonRecord::Vrouw : ClsPersoonRecord::Man);
            p.NotitieIdPersoon = int32_t(db->notities.tekstId(notitie(i), true));
            db->voegPersoonToe(p, false);
        }
        ASSERT_TRUE(db->zetBulkModus(Directmodus, true));
        ASSERT_TRUE(db->bewaarStamboom());
    }
    static QString notitie(int i) { return u"Een notitie over deze persoon. "_s.repeated(6) + QString::number(i); }

    Testboom boom;
};

// The 4 KiB pages of na that differ from voor or lie past its end.
qsizetype verschillendePaginas(const QByteArray& voor, const QByteArray& na)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < na.size(); i += 4096) {
        const qsizetype lengte = std::min<qsizetype>(4096, na.size() - i);
        if (i + lengte > voor.size() || std::memcmp(voor.constData() + i, na.constData() + i, size_t(lengte)) != 0)
            ++n;
    }
    return n;
}

TEST_F(GroteTabellenTest, PersonsAddedAreSavedInTheRoomBehindTheirTablesWithoutMovingWhatFollows)
{
    for (int sessie = 0; sessie < 3; ++sessie) {
        SCOPED_TRACE(sessie);
        const QByteArray voor = leesBytes(boom.pad());
        std::map<QString, QByteArray> verwacht;
        QStringList namen;
        {
            auto db = boom.open();
            ASSERT_TRUE(db);
            const ino_t oudeInode = inode(boom.pad());
            // Children of persons spread over the tree, each with a note of their own.
            for (int i = 0; i < 20; ++i) {
                ClsPersoonRecord p = maakPersoon(*db, 0, u"Achter3"_s, u"Nieuw"_s + QString::number(100 * sessie + i));
                p.NotitieIdPersoon = int32_t(db->notities.tekstId(notitie(10'000 + 100 * sessie + i), true));
                const uint32_t id = db->voegPersoonToe(p, false);
                kind(*db, id, uint32_t(1 + 200 * i), 0);
            }
            ASSERT_TRUE(db->bewaarStamboom());
            EXPECT_EQ(inode(boom.pad()), oudeInode) << "the tree file was written whole";
            EXPECT_TRUE(QFile::exists(db->personen.bestandsnaam() + u".journaal"_s)) << "the person table's journal was folded in";
            verwacht = werkbestanden(db->werkMap);
            namen = namenVan(*db);
        }
        const QByteArray na = leesBytes(boom.pad());
        // The tables' new ends, the heads before them and the small tables that grew:
        // a small share of the file, where moving the large tables rewrote most of it.
        const qsizetype paginas = na.size() / 4096;
        EXPECT_LT(verschillendePaginas(voor, na) * 10, paginas) << verschillendePaginas(voor, na) << " of " << paginas;
        auto heropend = boom.open();
        ASSERT_TRUE(heropend);
        EXPECT_EQ(namenVan(*heropend), namen);
        const std::map<QString, QByteArray> uitgepakt = werkbestanden(heropend->werkMap);
        ASSERT_EQ(uitgepakt.size(), verwacht.size());
        for (const auto& [naam, inhoud] : verwacht) {
            const auto it = uitgepakt.find(naam);
            ASSERT_NE(it, uitgepakt.end()) << qPrintable(naam);
            EXPECT_EQ(it->second, inhoud) << qPrintable(naam);
        }
    }
}

// The first save after an open of texts written in place reads of the text table only what
// was written, not the whole table and the tree file's copy of it to compare them.
TEST_F(InPlaatsTest, TheFirstSaveAfterTextsWrittenInPlaceReadsOnlyTheirBytes)
{
    // The save of the session before moved the grown table to the end of the tree file,
    // with room behind it: the next one writes it in place.
    {
        auto db = boom.open();
        ASSERT_TRUE(db);
        schrijfTeksten(*db, 0);
        ASSERT_TRUE(db->bewaarStamboom());
    }
    std::map<QString, QByteArray> verwacht;
    {
        auto db = boom.open();
        ASSERT_TRUE(db);
        const QString tabel = QFileInfo(db->voornamen.bestandsnaam()).fileName();
        ASSERT_GT(QFileInfo(db->voornamen.bestandsnaam()).size(), 8'000);
        const ino_t oudeInode = inode(boom.pad());
        schrijfTeksten(*db, 1);
        const LeestellerPerBestand teller;
        ASSERT_TRUE(db->bewaarStamboom());
        EXPECT_EQ(inode(boom.pad()), oudeInode) << "the tree file was written whole";
        EXPECT_LT(teller.gelezen.count(tabel) ? teller.gelezen.at(tabel) : 0, 1'000u);
        verwacht = werkbestanden(db->werkMap);
    }
    auto heropend = boom.open();
    ASSERT_TRUE(heropend);
    EXPECT_EQ(heropend->voornamen.vindTekst(u"Toegevoegd 0"_s), 0u);
    EXPECT_NE(heropend->voornamen.vindTekst(u"Toegevoegd 1"_s), 0u);
    EXPECT_EQ(heropend->voornamen.linkId(heropend->voornamen.vindTekst(u"Voor41"_s)),
              heropend->voornamen.vindTekst(u"Voor42"_s));
    EXPECT_EQ(werkbestanden(heropend->werkMap), verwacht);
}

// A table written whole (a fold-in of its journal, by a save or by a command whose journal
// was full) is compared once by the save after it; the saves after that find it unchanged
// where only its journal took the edits, and read nothing of it.
TEST(InPlaatsKoppelingen, AfterTheLinkTableWasWrittenWholeLaterSavesReadNothingOfItWhereItsJournalTookTheEdits)
{
    Testboom boom;
    {
        auto db = boom.maakEnOpen(Geheugenmodus);
        ASSERT_TRUE(db);
        std::vector<ClsKoppelingRecord> links;
        for (uint32_t i = 1; i <= 4000; ++i) {
            ClsKoppelingRecord r(i);
            r.Persoon2Id = i + 1;
            links.push_back(r);
        }
        ASSERT_TRUE(db->koppelingen.voegRecordsToe(links));
        ASSERT_TRUE(db->zetBulkModus(Directmodus, true));
        ASSERT_TRUE(db->bewaarStamboom());
    }
    auto db = boom.open();
    ASSERT_TRUE(db);
    const QString tabel = QFileInfo(db->koppelingen.bestandsnaam()).fileName();
    ASSERT_GT(QFileInfo(db->koppelingen.bestandsnaam()).size(), int64_t(NsIndexjournaal::Kleinste));
    const auto bewerk = [&](uint32_t i) {
        ClsKoppelingRecord r(2 * i + 1);
        r.Persoon2Id = 9000 + i;
        ASSERT_GE(db->koppelingen.voegRecordToe(r), 0);
    };
    bewerk(0);
    ASSERT_TRUE(db->bewaarStamboom());
    ASSERT_TRUE(QFile::exists(ClsIndexjournaal::bestandsnaamVoor(db->koppelingen.bestandsnaam())));
    ASSERT_TRUE(db->koppelingen.voegJournaalIn());
    ASSERT_TRUE(db->bewaarStamboom());
    for (uint32_t i = 1; i <= 3; ++i) {
        bewerk(i);
        const LeestellerPerBestand teller;
        ASSERT_TRUE(db->bewaarStamboom());
        EXPECT_LT(teller.gelezen.count(tabel) ? teller.gelezen.at(tabel) : 0, 1'000u) << "save " << i;
    }
    const std::map<QString, QByteArray> verwacht = werkbestanden(db->werkMap);
    const uint32_t aantal = db->koppelingen.aantal();
    db.reset();
    auto heropend = boom.open();
    ASSERT_TRUE(heropend);
    EXPECT_EQ(heropend->koppelingen.aantal(), aantal);
    EXPECT_EQ(werkbestanden(heropend->werkMap), verwacht);
}

TEST_F(InPlaatsTest, ATreeFileChangedByAnotherProgramSinceTheOpenIsWrittenWhole)
{
    auto db = boom.open();
    ASSERT_TRUE(db);
    const ino_t oudeInode = inode(boom.pad());
    // Another copy of the same tree put over it while it is open: the layout known from the
    // open no longer says what the file holds.
    const QByteArray kopie = leesBytes(boom.pad());
    {
        QFile f(boom.pad());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(kopie.left(kopie.size() - 10));
    }
    db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Piet"_s), false);
    ASSERT_TRUE(db->bewaarStamboom());
    EXPECT_NE(inode(boom.pad()), oudeInode);
    const QStringList namen = namenVan(*db);
    db.reset();
    auto heropend = boom.open();
    ASSERT_TRUE(heropend);
    EXPECT_EQ(namenVan(*heropend), namen);
}

// The file services as they are, noting the listings of one folder: the attributes read and
// whether the whole folder was listed or only the names of a pattern.
class Mapteller final : public ClsDoorgeefbestandsdiensten {
public:
    explicit Mapteller(const QString& map)
        : ClsDoorgeefbestandsdiensten(Bestandsdiensten()), m_map(QDir::cleanPath(map)), m_actief(*this)
    {
    }
    QList<ClsMapItem> zoekInMap(const QString& m, const QString& p, Mapvelden v) override
    {
        if (QDir::cleanPath(m) == m_map) {
            const bool geheel = p == u"*"_s || p == u"*.*"_s;
            (geheel ? heel : metPatroon) += 1;
            metAttributen += v == Mapvelden::MetAttributen ? 1 : 0;
        }
        return echt().zoekInMap(m, p, v);
    }
    int heel = 0;
    int metPatroon = 0;
    int metAttributen = 0;

private:
    QString m_map;
    TijdelijkeBestandsdiensten m_actief;
};

// (how the save goes) -> one listing of the working folder with its attributes serves the
// whole save: the files packed, the read-only marks after it, the layout the next save in
// place starts from.
TEST_F(InPlaatsTest, ASaveListsTheWorkingFolderOnceInPlaceAndWholeAndTheNextSaveGoesInPlace)
{
    struct Geval {
        const char* naam;
        bool heel;   // the tree file was touched since the open, so the save writes it whole
    };
    const Geval gevallen[] = {{"in place", false}, {"whole", true}};
    int persoon = 0;
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        auto db = boom.open();
        ASSERT_TRUE(db);
        if (geval.heel) {
            QFile f(boom.pad());
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60), QFileDevice::FileModificationTime));
        }
        const ino_t voor = inode(boom.pad());
        db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Piet"_s + QString::number(++persoon)), false);
        {
            Mapteller teller(db->werkMap);
            ASSERT_TRUE(db->bewaarStamboom());
            EXPECT_EQ(teller.heel, 1);
            EXPECT_EQ(teller.metAttributen, 1);
            // Only the traces of the commands are looked for by name.
            EXPECT_LE(teller.metPatroon, 1);
        }
        EXPECT_EQ(inode(boom.pad()) != voor, geval.heel);
        for (const QFileInfo& i : QDir(db->werkMap).entryInfoList(QDir::Files | QDir::Hidden))
            EXPECT_EQ(Bestandsdiensten().attributen(i.filePath()), std::optional<uint32_t>(Bestandsattribuut::AlleenLezen))
                << i.fileName().toStdString();

        // The times the save kept of the components are those the files still have.
        const ino_t na = inode(boom.pad());
        db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Piet"_s + QString::number(++persoon)), false);
        ASSERT_TRUE(db->bewaarStamboom());
        EXPECT_EQ(inode(boom.pad()), na);
        const std::map<QString, QByteArray> werk = werkbestanden(db->werkMap);
        const QStringList namen = namenVan(*db);
        db.reset();
        auto heropend = boom.open();
        ASSERT_TRUE(heropend);
        EXPECT_EQ(namenVan(*heropend), namen);
        EXPECT_EQ(werkbestanden(heropend->werkMap), werk);
    }
}

// A journal as a save in place leaves it: one stretch of new bytes.
QByteArray journaal(uint64_t oudeLengte, uint64_t nieuweLengte, const QByteArray& id, uint64_t positie,
                    const QByteArray& bytes)
{
    QByteArray j("KSTFJRN1");
    auto zet64 = [&](uint64_t w) {
        uchar b[8];
        qToLittleEndian<uint64_t>(w, b);
        j.append(reinterpret_cast<const char*>(b), 8);
    };
    auto zet32 = [&](uint32_t w) {
        uchar b[4];
        qToLittleEndian<uint32_t>(w, b);
        j.append(reinterpret_cast<const char*>(b), 4);
    };
    zet64(oudeLengte);
    zet64(nieuweLengte);
    j.append(id);
    zet32(1);
    zet64(positie);
    zet32(uint32_t(bytes.size()));
    j.append(bytes);
    zet32(NsIndexjournaal::vingerafdruk(j.constData(), uint64_t(j.size())));
    return j;
}

// (journal) -> whether the open applies it; each goes when the tree is opened.
TEST_F(InPlaatsTest, AJournalIsAppliedAtTheOpenOnlyWhenItIsWholeAndBelongsToTheTreeFile)
{
    const QByteArray boombytes = leesBytes(boom.pad());
    const uint64_t lengte = uint64_t(boombytes.size());
    const QByteArray id = boombytes.mid(8, 16);
    QByteArray anderId = id;
    anderId[0] = char(anderId[0] ^ 0x5A);
    // The last 16 bytes of the tree file are the end of a note text: their change shows.
    const QByteArray nieuw(16, 'x');
    const uint64_t plek = lengte - 16;
    QByteArray heel = journaal(lengte, lengte, id, plek, nieuw);
    QByteArray afgebroken = heel;
    afgebroken[afgebroken.size() - 20] = char(afgebroken[afgebroken.size() - 20] ^ 1);
    struct Geval {
        const char* naam;
        QByteArray inhoud;
        bool toegepast;
    };
    const Geval gevallen[] = {
        {"whole, of this tree file", heel, true},
        {"of this tree file grown by the save", journaal(lengte - 100, lengte, id, plek, nieuw), true},
        {"of another tree", journaal(lengte, lengte, anderId, plek, nieuw), false},
        {"for a tree file of other lengths", journaal(lengte + 1, lengte + 2, id, plek, nieuw), false},
        {"with a damaged stretch", afgebroken, false},
        {"cut short", heel.left(heel.size() - 3), false},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        {
            QFile b(boom.pad());
            ASSERT_TRUE(b.open(QIODevice::WriteOnly | QIODevice::Truncate));
            b.write(boombytes);
            QFile j(ClsContainerjournaal::journaalpad(boom.pad()));
            ASSERT_TRUE(j.open(QIODevice::WriteOnly | QIODevice::Truncate));
            j.write(geval.inhoud);
        }
        {
            auto db = boom.open();
            EXPECT_FALSE(QFile::exists(ClsContainerjournaal::journaalpad(boom.pad())));
            EXPECT_TRUE(db);
        }
        const QByteArray na = leesBytes(boom.pad());
        if (geval.toegepast) {
            EXPECT_EQ(na.right(16), nieuw);
            EXPECT_EQ(na.left(na.size() - 16).mid(36), boombytes.left(boombytes.size() - 16).mid(36));
        } else {
            EXPECT_EQ(na.mid(36), boombytes.mid(36));
        }
    }
}

TEST_F(InPlaatsTest, ADamagedJournalOfATreeFileThatWaitsOnItIsSetAsideAndNamedNeverRemoved)
{
    ScriptGebruikersdiensten gebruiker;
    QByteArray boombytes = leesBytes(boom.pad());
    const uint64_t lengte = uint64_t(boombytes.size());
    QByteArray beschadigd = journaal(lengte, lengte, boombytes.mid(8, 16), lengte - 16, QByteArray(16, 'x'));
    beschadigd[beschadigd.size() - 20] = char(beschadigd[beschadigd.size() - 20] ^ 1);
    // Cut by a kill while its journal was written in: the file carries the wait mark.
    qToLittleEndian<uint32_t>(Stamboomrecord::JournaalWachtstempel, boombytes.data());
    {
        QFile b(boom.pad());
        ASSERT_TRUE(b.open(QIODevice::WriteOnly | QIODevice::Truncate));
        b.write(boombytes);
        QFile j(ClsContainerjournaal::journaalpad(boom.pad()));
        ASSERT_TRUE(j.open(QIODevice::WriteOnly | QIODevice::Truncate));
        j.write(beschadigd);
    }
    QString melding;
    EXPECT_FALSE(ClsContainerjournaal::Voltooi(boom.pad(), melding));
    const QString opzij = ClsContainerjournaal::journaalpad(boom.pad()) + u".beschadigd"_s;
    EXPECT_FALSE(QFile::exists(ClsContainerjournaal::journaalpad(boom.pad())));
    EXPECT_EQ(leesBytes(opzij), beschadigd);
    EXPECT_TRUE(melding.contains(opzij)) << melding.toStdString();
    EXPECT_FALSE(melding.contains(u"ontbreekt"_s)) << melding.toStdString();
    // Asked again, the open refuses the same way and keeps the evidence.
    EXPECT_FALSE(ClsContainerjournaal::Voltooi(boom.pad(), melding));
    EXPECT_TRUE(melding.contains(opzij)) << melding.toStdString();
    EXPECT_EQ(leesBytes(opzij), beschadigd);
    EXPECT_EQ(leesBytes(boom.pad()), boombytes);
}

// (step that fails) -> the save fails and the tree opens as the old or the new one.
TEST_F(InPlaatsTest, AFailureAtEveryStepOfASaveInPlaceLeavesTheOldOrTheNewTree)
{
    using Stap = FoutBestandsdiensten::Stap;
    const QString oud = boom.map() + u"/oud.kstf"_s;
    ASSERT_TRUE(QFile::copy(boom.pad(), oud));
    QStringList oudeNamen;
    QStringList nieuweNamen;
    // The steps that change a file; a failed read before them leads to the whole save,
    // which the whole save's own test covers.
    const Stap stappen[] = {Stap::Open, Stap::Schrijf, Stap::Flush, Stap::Sluit, Stap::HernoemOver, Stap::FlushMap,
                            Stap::VerwijderBestand};
    std::map<Stap, int> aantallen;
    {
        auto db = boom.open();
        ASSERT_TRUE(db);
        oudeNamen = namenVan(*db);
        db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Piet"_s), false);
        nieuweNamen = namenVan(*db);
        const ino_t oudeInode = inode(boom.pad());
        FoutBestandsdiensten teller(&Bestandsdiensten());
        {
            TijdelijkeBestandsdiensten actief(teller);
            ASSERT_TRUE(db->bewaarStamboom());
        }
        ASSERT_EQ(inode(boom.pad()), oudeInode);
        for (const Stap s : stappen)
            aantallen[s] = teller.aantalAanroepen(s);
    }
    std::map<bool, int> uitkomsten;
    for (const Stap s : stappen) {
        for (int n = 1; n <= aantallen[s]; ++n) {
            SCOPED_TRACE(testing::Message() << "stap " << int(s) << " aanroep " << n);
            QFile::remove(boom.pad());
            ASSERT_TRUE(QFile::copy(oud, boom.pad()));
            bool gelukt = false;
            {
                auto db = boom.open();
                ASSERT_TRUE(db);
                db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Piet"_s), false);
                FoutBestandsdiensten fouten(&Bestandsdiensten());
                fouten.faalBij(s, n);
                TijdelijkeBestandsdiensten actief(fouten);
                gelukt = db->bewaarStamboom();
            }
            auto heropend = boom.open();
            ASSERT_TRUE(heropend);
            const QStringList namen = namenVan(*heropend);
            EXPECT_TRUE(namen == oudeNamen || namen == nieuweNamen);
            if (gelukt) {
                EXPECT_EQ(namen, nieuweNamen);
            }
            ++uitkomsten[namen == nieuweNamen];
        }
    }
    EXPECT_GT(uitkomsten[false], 0);
    EXPECT_GT(uitkomsten[true], 0);
}

// (kill point of a save in place) -> the tree file copied alone at that moment (a backup
// tool, a sync of the one file) opens as the old tree or the new one, or is refused with the
// message that names its journal; never as a mix. Copied with its journal, it opens old or
// new, and the open takes the mark away.
TEST_F(InPlaatsTest, TheTreeFileCopiedAloneAtEveryKillPointOfASaveInPlaceOpensOldOrNewOrIsRefused)
{
    const QByteArray origineel = leesBytes(boom.pad());
    const QString naam = QFileInfo(boom.pad()).fileName();
    QStringList oudeNamen;
    QStringList nieuweNamen;
    // One session: the tree in a folder of its own, a person added, the save under the
    // double with the kill at stap (0: none); at the kill the tree file is copied alone and
    // with its journal.
    struct Kopie {
        QString alleen;
        QString metJournaal;
    };
    const auto sessie = [&](const QString& map, int stap, const Kopie& kopie) {
        const QString pad = map + u'/' + naam;
        {
            QFile f(pad);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(origineel);
        }
        auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
        EXPECT_TRUE(db->openStamboom(false));
        if (oudeNamen.isEmpty())
            oudeNamen = namenVan(*db);
        db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Piet"_s), false);
        if (nieuweNamen.isEmpty())
            nieuweNamen = namenVan(*db);
        CrashBestandsdiensten crash(map);
        crash.crashBij(stap);
        crash.bijCrash = [&] {
            QFile::copy(pad, kopie.alleen + u'/' + naam);
            QFile::copy(pad, kopie.metJournaal + u'/' + naam);
            QFile::copy(ClsContainerjournaal::journaalpad(pad), ClsContainerjournaal::journaalpad(kopie.metJournaal + u'/' + naam));
        };
        {
            TijdelijkeBestandsdiensten actief(crash);
            db->bewaarStamboom();
            db->isGeopend = false;
            db.reset();
        }
        return crash.aantalStappen();
    };
    int stappen = 0;
    {
        QTemporaryDir map;
        stappen = sessie(map.path(), 0, {});
    }
    ASSERT_GT(stappen, 6);
    // A copy opened in a folder of its own, as the program opens a tree.
    enum class Uitkomst { Oud, Nieuw, Geweigerd, Anders };
    const auto open = [&](const QString& map) {
        const QString pad = map + u'/' + naam;
        const qsizetype meldingen = boom.diensten().meldingen().size();
        ClsDatabase db(pad, Directmodus);
        if (!db.openStamboom(false)) {
            const QList<ScriptGebruikersdiensten::Melding> alle = boom.diensten().meldingen();
            const QString tekst = alle.size() > meldingen ? alle.last().tekst : QString();
            return tekst.contains(ClsContainerjournaal::journaalpad(pad)) && tekst.contains(u"vanuit de map waarin hij is bewaard"_s)
                    && tekst.contains(u"veiligheidskopie"_s)
                ? Uitkomst::Geweigerd
                : Uitkomst::Anders;
        }
        const QStringList namen = namenVan(db);
        return namen == oudeNamen ? Uitkomst::Oud : namen == nieuweNamen ? Uitkomst::Nieuw : Uitkomst::Anders;
    };
    std::map<Uitkomst, int> alleen;
    for (int stap = 1; stap <= stappen; ++stap) {
        SCOPED_TRACE(testing::Message() << "kill bij stap " << stap);
        QTemporaryDir map;
        QTemporaryDir kopieAlleen;
        QTemporaryDir kopieMet;
        sessie(map.path(), stap, {kopieAlleen.path(), kopieMet.path()});
        if (!QFile::exists(kopieAlleen.path() + u'/' + naam))
            continue;   // the kill came after the save
        const Uitkomst a = open(kopieAlleen.path());
        EXPECT_NE(a, Uitkomst::Anders);
        ++alleen[a];
        const Uitkomst m = open(kopieMet.path());
        EXPECT_TRUE(m == Uitkomst::Oud || m == Uitkomst::Nieuw);
        EXPECT_FALSE(ClsContainerjournaal::WachtOpJournaal(kopieMet.path() + u'/' + naam));
        if (a == Uitkomst::Geweigerd) {
            // Refused, the copy is left as it was found.
            EXPECT_TRUE(ClsContainerjournaal::WachtOpJournaal(kopieAlleen.path() + u'/' + naam));
        }
    }
    EXPECT_GT(alleen[Uitkomst::Oud], 0);
    EXPECT_GT(alleen[Uitkomst::Geweigerd], 0);
    EXPECT_GT(alleen[Uitkomst::Nieuw], 0);
}

// A tree file written by an earlier build (no mark, whatever journal it had) opens as
// before; the stamp of a marked file is one that no reader takes for a tree.
TEST(Containerjournaal, TheWaitMarkIsAStampNoReaderTakesForATreeAndATreeWithoutItOpensAsBefore)
{
    EXPECT_LT(Stamboomrecord::JournaalWachtstempel, HerkendeVersie);
    Testboom boom;
    {
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
        ASSERT_TRUE(db->bewaarStamboom());
    }
    EXPECT_FALSE(ClsContainerjournaal::WachtOpJournaal(boom.pad()));
    QString melding;
    EXPECT_TRUE(ClsContainerjournaal::Voltooi(boom.pad(), melding));
    EXPECT_TRUE(melding.isEmpty());
    auto db = boom.open();
    ASSERT_TRUE(db);
    EXPECT_EQ(namenVan(*db), QStringList{u"Jan Vries"_s});
}

// A tree file marked while its journal is pending holds the current record behind the
// mark: every reader of its first bytes reads that record (the flags, the version of the
// program that wrote it), none takes it for an older format, and the check of a tree file
// refuses it for the journal it lacks.
TEST(Containerjournaal, EveryReaderOfATreeFilesFirstBytesKnowsTheWaitMark)
{
    Testboom boom;
    {
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
        ASSERT_TRUE(db->bewaarStamboom());
    }
    const uint32_t versie = ClsProgrammaVersie(boom.pad()).alsGetal();
    ASSERT_NE(versie, 0u);
    {
        QFile f(boom.pad());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray kop = f.read(Stamboomrecord::Grootte);
        qToLittleEndian<uint32_t>(Stamboomrecord::JournaalWachtstempel, kop.data());
        kop[24] = char(kop[24] | Stamboomrecord::VlagTestversie);
        ASSERT_TRUE(f.seek(0));
        ASSERT_EQ(f.write(kop), kop.size());
    }
    EXPECT_TRUE(ClsContainerjournaal::WachtOpJournaal(boom.pad()));
    const VersieKenmerk kenmerk = ClsDatabase::leesStamboomKop(boom.pad());
    EXPECT_TRUE(kenmerk.geldig);
    EXPECT_EQ(kenmerk.versiestempel, Stamboomrecord::JournaalWachtstempel);
    EXPECT_TRUE(kenmerk.testGemarkeerd);
    EXPECT_FALSE(kenmerk.rcGemarkeerd);
    EXPECT_EQ(ClsProgrammaVersie(boom.pad()).alsGetal(), versie);
    EXPECT_EQ(ClsStamboomcontainer::Toets(boom.pad(), NsContainerformaat::StamboomBasisnaam(boom.pad())),
              ClsContainerjournaal::OntbrekendJournaalMelding(boom.pad()));
    EXPECT_EQ(NsContainerformaat::KopGrootte(Stamboomrecord::JournaalWachtstempel), Stamboomrecord::Grootte);
    // The unpack, reached without the open's completion first, reads no header of the
    // previous format out of it and writes nothing.
    const QTemporaryDir uit;
    ClsDatabase gegevens(boom.pad(), Directmodus);
    try {
        ClsStamboomcontainer(&gegevens, false, boom.pad(), NsContainerformaat::StamboomBasisnaam(boom.pad()),
                             uit.path() + u'/')
            .Unpack();
        ADD_FAILURE() << "a marked tree file was unpacked";
    } catch (const ClsContainerFout& fout) {
        EXPECT_EQ(fout.melding(), ClsContainerjournaal::OntbrekendJournaalMelding(boom.pad()));
    }
    EXPECT_TRUE(QDir(uit.path()).isEmpty());
}

} // namespace

namespace {

// Written by the program before its journals shared one implementation: a tree file of 64
// bytes grown to 70, one stretch given and one read from a working file.
const QByteArray BevrorenJournaal = QByteArray::fromHex(
    "4b5354464a524e3140000000000000004600000000000000a0a1a2a3a4a5a6a7a8a9aaabacadaeaf020000001e0000"
    "000000000004000000414243443c000000000000000a0000003031323334353637383970c47dc1");

} // namespace

TEST(Containerjournaal, AJournalOfAnEarlierVersionIsKeptWhileUnreadableThenAppliedAndTodaysWriterWritesTheSameBytes)
{
    QTemporaryDir map;
    const QString boompad = map.filePath(u"Oud.kstf"_s);
    const QString werkbestand = map.filePath(u"werk.ksf"_s);
    QByteArray oud(64, '.');
    std::array<uint8_t, 16> id{};
    for (size_t i = 0; i < id.size(); ++i)
        id[i] = uint8_t(0xA0 + i);
    oud.replace(8, 16, QByteArray(reinterpret_cast<const char*>(id.data()), 16));
    auto zet = [](const QString& pad, const QByteArray& inhoud) {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(inhoud), inhoud.size());
    };
    zet(boompad, oud);
    zet(werkbestand, QByteArray("--0123456789--"));
    const std::vector<Containerstuk> stukken = {{30, 4, QByteArray("ABCD"), {}, 0}, {60, 10, {}, werkbestand, 2}};
    {
        FoutBestandsdiensten fouten;
        TijdelijkeBestandsdiensten actief(fouten);
        fouten.telAlleenSchrijvendOpenen();
        // The open of the tree file, after the journal's own: the journal stays.
        fouten.faalBij(FoutBestandsdiensten::Stap::Open, 2, EIO, true);
        QString fout;
        EXPECT_EQ(ClsContainerjournaal::bewaar(boompad, 64, 70, id, stukken, fout),
                  ClsContainerjournaal::Uitslag::Onderbroken);
    }
    EXPECT_EQ(leesBytes(boompad), oud);
    EXPECT_EQ(leesBytes(ClsContainerjournaal::journaalpad(boompad)), BevrorenJournaal);

    zet(ClsContainerjournaal::journaalpad(boompad), BevrorenJournaal);
    {
        // A journal that cannot be read may be the only way to the new tree file: it stays.
        FoutBestandsdiensten fouten;
        TijdelijkeBestandsdiensten actief(fouten);
        fouten.faalBij(FoutBestandsdiensten::Stap::Lees, 1);
        EXPECT_FALSE(ClsContainerjournaal::Voltooi(boompad));
    }
    EXPECT_EQ(leesBytes(ClsContainerjournaal::journaalpad(boompad)), BevrorenJournaal);
    EXPECT_EQ(leesBytes(boompad), oud);
    ASSERT_TRUE(ClsContainerjournaal::Voltooi(boompad));
    QByteArray nieuw = oud + QByteArray(6, '\0');
    nieuw.replace(30, 4, "ABCD");
    nieuw.replace(60, 10, "0123456789");
    EXPECT_EQ(leesBytes(boompad), nieuw);
    EXPECT_FALSE(QFile::exists(ClsContainerjournaal::journaalpad(boompad)));
}

// (stretches of every size and order) -> the tree file as if each were written in turn,
// by the save and by the completion at an open after it was interrupted.
TEST(Containerjournaal, ManySmallStretchesOutOfOrderAndOverlappingGiveTheFileAsIfWrittenOneAfterAnother)
{
    QTemporaryDir map;
    const QString boompad = map.filePath(u"Velden.kstf"_s);
    const QString werkbestand = map.filePath(u"werk.ksf"_s);
    std::array<uint8_t, 16> id{};
    for (size_t i = 0; i < id.size(); ++i)
        id[i] = uint8_t(0x30 + i);
    const qsizetype oudeLengte = 300'000;
    const qsizetype nieuweLengte = 310'123;   // grown, not on a page boundary
    QByteArray oud(oudeLengte, Qt::Uninitialized);
    for (qsizetype i = 0; i < oud.size(); ++i)
        oud[i] = char('a' + i % 23);
    oud.replace(8, 16, QByteArray(reinterpret_cast<const char*>(id.data()), 16));
    QByteArray werk(200'000, Qt::Uninitialized);
    for (qsizetype i = 0; i < werk.size(); ++i)
        werk[i] = char('A' + i % 19);
    const auto zet = [](const QString& pad, const QByteArray& inhoud) {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(inhoud), inhoud.size());
    };
    zet(werkbestand, werk);

    std::vector<Containerstuk> stukken;
    uint64_t toeval = 12345;
    const auto volgende = [&](uint64_t grens) {
        toeval = toeval * 6364136223846793005ULL + 1442695040888963407ULL;
        return (toeval >> 33) % grens;
    };
    for (int i = 0; i < 2'000; ++i) {
        // Fields of a few bytes over the whole file, now and then back before the last one,
        // across a page boundary or on bytes an earlier stretch wrote.
        const uint64_t lengte = 1 + volgende(i % 50 == 0 ? 5'000 : 12);
        const uint64_t positie = 24 + volgende(uint64_t(nieuweLengte) - 24 - lengte);
        stukken.push_back({positie, lengte, QByteArray(qsizetype(lengte), char('0' + i % 10)), {}, 0});
        if (i == 700)   // large, from the working file, over fields already written
            stukken.push_back({100'000, 150'000, {}, werkbestand, 10});
        if (i == 1'400)   // large, given, then fields inside it
            stukken.push_back({20'000, 70'000, QByteArray(70'000, '#'), {}, 0});
    }
    stukken.push_back({uint64_t(nieuweLengte) - 7, 7, QByteArray("the end"), {}, 0});
    QByteArray verwacht = oud + QByteArray(nieuweLengte - oudeLengte, '\0');
    for (const Containerstuk& stuk : stukken) {
        const QByteArray bytes = stuk.bytes.isEmpty() ? werk.mid(qsizetype(stuk.bronpositie), qsizetype(stuk.lengte))
                                                      : stuk.bytes;
        verwacht.replace(qsizetype(stuk.positie), bytes.size(), bytes);
    }

    zet(boompad, oud);
    QString fout;
    ASSERT_EQ(ClsContainerjournaal::bewaar(boompad, uint64_t(oudeLengte), uint64_t(nieuweLengte), id, stukken, fout),
              ClsContainerjournaal::Uitslag::Bewaard)
        << qPrintable(fout);
    EXPECT_TRUE(leesBytes(boompad) == verwacht);

    // The tree file's first write in place fails after its journal was put down: the open
    // completes it from the journal alone.
    zet(boompad, oud);
    {
        FoutBestandsdiensten fouten;
        TijdelijkeBestandsdiensten actief(fouten);
        fouten.telAlleenSchrijvendOpenen();
        fouten.faalBij(FoutBestandsdiensten::Stap::Open, 2, EIO, true);
        EXPECT_EQ(ClsContainerjournaal::bewaar(boompad, uint64_t(oudeLengte), uint64_t(nieuweLengte), id, stukken, fout),
                  ClsContainerjournaal::Uitslag::Onderbroken);
    }
    ASSERT_TRUE(leesBytes(boompad) == oud);
    QFile::remove(werkbestand);
    ASSERT_TRUE(ClsContainerjournaal::Voltooi(boompad));
    EXPECT_TRUE(leesBytes(boompad) == verwacht);
    EXPECT_FALSE(QFile::exists(ClsContainerjournaal::journaalpad(boompad)));
}
