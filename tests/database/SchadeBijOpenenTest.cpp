// A session of commands on a tree whose person and link tables keep journals, left without a
// save as a kill leaves it; then a byte of a journal or the commit record is damaged as a
// disk can do it (cut, flipped, zeroed, in the tail and in the body), and the tree is opened
// as the program opens it. Every table must come from one whole-command state (all commands,
// or the saved tree without them) or the tree is refused; whenever it is not the last state
// the user is told which file is damaged, never that the changes were taken up, and the
// damaged files are kept. A read of any table while a commit record waits passes its guard.

#include "database/ClsBewerkingsblok.h"
#include "database/ClsContainerjournaal.h"
#include "database/DatabaseTesthulp.h"
#include "database/Stamboombestanden.h"
#include "database/Werkmapcrash.h"
#include "platform/ClsDoorgeefbestandsdiensten.h"
#include "platform/Crashsweep.h"
#include "platform/EenmaligeStatfout.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/NsReeksvastlegging.h"
#include "store/ClsIndexjournaal.h"
#include "store/ClsInvoegjournaal.h"
#include "store/ClsTabelFout.h"
#include "util/Nskestrum.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QDir>
#include <QDirIterator>
#include <QtEndian>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Adds of a person with a link each, then one list delete of the first Weg of them.
constexpr int Toevoegingen = 6;
constexpr int Weg = 3;
constexpr int Commandos = Toevoegingen + 1;
constexpr int Rol = 2;

QString voornaam(int i) { return u"Nieuw"_s + QString::number(i); }

// 2,100 links among the 300 persons from eerste on, seven from each: enough for the link
// table to keep a journal, and each naming persons the tree holds.
std::vector<ClsKoppelingRecord> koppelingenTussen(uint32_t eerste)
{
    constexpr uint32_t Personen = 300;
    std::vector<ClsKoppelingRecord> links;
    for (uint32_t i = 0; i < Personen; ++i)
        for (uint32_t stap = 1; stap <= 7; ++stap)
            links.push_back(Databasetest::koppeling(eerste + i, eerste + (i + stap) % Personen, 3));
    return links;
}

// A file's time of change set, as a disk that damages its bytes leaves it.
void zetTijd(const QString& pad, const QDateTime& tijd)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(tijd, QFileDevice::FileModificationTime));
}

// The tree saved with 300 persons and 2,100 links, then commands that add a person and a
// link to Jan each (two journals through one commit record), left unsaved.
class Schadesessie {
public:
    explicit Schadesessie(const QString& map) : m_pad(map + u"/Familie.kstf"_s), m_map(map) {}

    // With bewaard the commands are saved too and the tree closed: the next open unpacks it.
    // With personenIngevoegd the person journal is folded in before the kill and put back
    // as it was, with its time: what a crash leaves between the fold-in's write of the table
    // and the journal's removal.
    void maak(bool bewaard = false, bool personenIngevoegd = false)
    {
        Databasetest::zorgVoorPakker();
        {
            ClsDatabase nieuw(m_pad, Directmodus);
            ASSERT_TRUE(nieuw.nieuweStamboom(QString()));
        }
        m_db = std::make_unique<ClsDatabase>(m_pad, Directmodus);
        ASSERT_TRUE(m_db->openStamboom(false));
        ASSERT_TRUE(m_db->zetBulkModus(Geheugenmodus, true));
        m_jan = m_db->voegPersoonToe(Databasetest::maakPersoon(*m_db, 0, u"Vries"_s, u"Jan"_s), false);
        for (int i = 0; i < 300; ++i)
            m_db->voegPersoonToe(Databasetest::maakPersoon(*m_db, 0, u"Anders"_s, u"Kind"_s + QString::number(i)), false);
        ASSERT_TRUE(m_db->koppelingen.voegRecordsToe(koppelingenTussen(m_jan + 1)));
        for (int i = 0; i < Toevoegingen; ++i)
            m_db->voornamen.tekstId(voornaam(i), true);
        m_beroep = m_db->beroepen.tekstId(u"Bakker"_s, true);
        ASSERT_TRUE(m_db->zetBulkModus(Directmodus, true));
        ASSERT_TRUE(m_db->bewaarStamboom());
        Nskestrum::OpenDatabase = m_db.get();
        std::vector<ClsPersoonRecord> weg;
        for (int i = 0; i < Toevoegingen; ++i) {
            ClsBewerkingsblok blok(*m_db);
            const uint32_t id = m_db->voegPersoonToe(Databasetest::maakPersoon(*m_db, 0, u"Vries"_s, voornaam(i)), false);
            m_db->voegKoppelingToe(Databasetest::koppeling(id, m_jan, Rol), false, false, false);
            ClsFeitRecord feit;
            feit.Soort = ClsFeitRecord::Beroep;
            feit.BeroepId = m_beroep;
            ASSERT_NE(m_db->voegFeitToe(id, Joinsoort::Persoon, feit, false), 0u);
            ASSERT_TRUE(blok.voltooi());
            if (i < Weg)
                weg.push_back(m_db->personen.kopieerRecord(id));
        }
        ASSERT_TRUE(m_db->verwijderPersonenMetVoortgang(weg));
        Nskestrum::OpenDatabase = nullptr;
        m_werkmap = WerkmapVanStamboom(m_pad);
        m_personen = m_db->personen.bestandsnaam() + u".journaal"_s;
        m_koppelingen = m_db->koppelingen.bestandsnaam() + u".journaal"_s;
        ASSERT_TRUE(QFile::exists(m_personen));
        ASSERT_TRUE(QFile::exists(m_koppelingen));
        if (personenIngevoegd) {
            const QByteArray journaal = leesBestandsinhoud(m_personen);
            const QDateTime tijd = QFileInfo(m_personen).lastModified();
            ASSERT_TRUE(m_db->personen.voegJournaalIn());
            ASSERT_FALSE(QFile::exists(m_personen));
            zetBestandsinhoud(m_personen, journaal);
            zetTijd(m_personen, tijd);
        }
        if (bewaard) {
            ASSERT_TRUE(m_db->bewaarStamboom());
            ASSERT_TRUE(QFile::exists(m_personen)) << "the save keeps the small journal";
            m_personenbytes = leesBestandsinhoud(m_db->personen.bestandsnaam());
            m_db->sluitStamboom();
            m_db.reset();
            ASSERT_FALSE(QDir(m_werkmap).exists());
            return;
        }
        sluitAlsGedood(m_db);
    }
    const QByteArray& personenbytes() const { return m_personenbytes; }
    const QString& pad() const { return m_pad; }

    // After how many of the commands (in their order) the opened tree is, every table from
    // that one state; nullopt for a tree that does not open, -1 for one that is in no such
    // state (a person without its link, a link without its person, a part of a command).
    // daarna is done on the open tree before it closes.
    std::optional<int> inhoud(const std::function<void(ClsDatabase&)>& daarna = {})
    {
        markeerWerkmap(m_map);
        ClsDatabase db(m_pad, Directmodus);
        if (!db.openStamboom(false))
            return std::nullopt;
        std::vector<bool> daar;
        for (int i = 0; i < Toevoegingen; ++i) {
            std::vector<uint32_t> ids;
            for (const ClsPersoonRecord& p : db.personen.records())
                if (db.naamTekst(p, 4, false) == voornaam(i) + u" Vries"_s)
                    ids.push_back(p.Id);
            const bool persoon = ids.size() == 1;
            const bool koppeling = persoon && db.koppelingPositie(Databasetest::koppeling(ids.front(), m_jan, Rol)) >= 0;
            const bool feit = persoon && db.feitenVanPersoon(ids.front()).size() == 1;
            if (ids.size() > 1 || koppeling != persoon || feit != persoon)
                return -1;
            daar.push_back(persoon);
        }
        // No link or fact of a person that is gone stays behind.
        int koppelingen = 0;
        for (uint32_t k = 0; k < db.koppelingen.aantal(); ++k) {
            const ClsKoppelingRecord r = db.koppelingen.record(int32_t(k));
            koppelingen += r.Persoon2Id == m_jan && r.KoppelingRol == Rol ? 1 : 0;
        }
        int feiten = 0;
        for (const ClsFeitRecord& f : db.feiten.records())
            feiten += f.Soort == ClsFeitRecord::Beroep && f.BeroepId == m_beroep ? 1 : 0;
        const int personen = int(std::count(daar.begin(), daar.end(), true));
        if (koppelingen != personen || feiten != personen)
            return -1;
        if (daarna)
            daarna(db);
        db.sluitStamboom();
        for (int na = 0; na <= Commandos; ++na) {
            bool deze = true;
            for (int i = 0; i < Toevoegingen; ++i)
                deze = deze && daar[size_t(i)] == (i < std::min(na, Toevoegingen) && !(na == Commandos && i < Weg));
            if (deze)
                return na;
        }
        return -1;
    }

    const QString& werkmap() const { return m_werkmap; }
    const QString& personenjournaal() const { return m_personen; }
    const QString& koppelingenjournaal() const { return m_koppelingen; }

private:
    QString m_pad;
    QString m_map;
    QString m_werkmap;
    QString m_personen;
    QString m_koppelingen;
    std::unique_ptr<ClsDatabase> m_db;
    QByteArray m_personenbytes;
    uint32_t m_jan = 0;
    uint32_t m_beroep = 0;
};

enum class Bestand { Personenjournaal, Koppelingenjournaal, Vastlegging, Personentabel, Koppelingentabel };
enum class Schade { EenByteKorter, ByteOmgedraaid, NullenAanHetEinde, ByteOmgedraaidInHetMidden };

struct Geval {
    const char* naam;
    Bestand bestand;
    Schade schade;
};

QByteArray beschadig(QByteArray bytes, Schade schade)
{
    // Too short for the damage to land where it is meant: a file the fixture did not make.
    if (bytes.size() < 64) {
        ADD_FAILURE() << "no file to damage (" << bytes.size() << " bytes)";
        return bytes;
    }
    switch (schade) {
    case Schade::EenByteKorter:
        bytes.chop(1);
        break;
    case Schade::ByteOmgedraaid:
        bytes[bytes.size() - 6] = char(bytes[bytes.size() - 6] ^ 0x10);
        break;
    case Schade::NullenAanHetEinde:
        for (qsizetype i = bytes.size() - 12; i < bytes.size(); ++i)
            bytes[i] = 0;
        break;
    case Schade::ByteOmgedraaidInHetMidden:
        bytes[bytes.size() / 2 + 40] = char(bytes[bytes.size() / 2 + 40] ^ 0x01);
        break;
    }
    return bytes;
}

class SchadeBijOpenen : public ::testing::TestWithParam<Geval> {};

} // namespace

TEST_P(SchadeBijOpenen, ATreeWithADamagedFileOpensFromOneWholeCommandStateAndSaysWhatWasLeftOut)
{
    const Geval geval = GetParam();
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    QTemporaryDir map;
    Schadesessie sessie(map.path());
    ASSERT_NO_FATAL_FAILURE(sessie.maak());

    QString pad;
    QByteArray voor;
    if (geval.bestand == Bestand::Vastlegging) {
        // A record the commands' reeks left (its removal failed) that a disk then damaged:
        // it names a rename and an append, and is not whole.
        pad = sessie.werkmap() + u'/' + QString::fromUtf16(NsReeksvastlegging::Bestandsnaam);
        voor = NsReeksvastlegging::inhoud({{u"personen.~1"_s, u"personen"_s}},
                                          {{u"x.journaal"_s, 32, QByteArray(40, 'a'), std::nullopt}});
    } else {
        const auto paden = std::map<Bestand, QString>{
            {Bestand::Personenjournaal, sessie.personenjournaal()},
            {Bestand::Koppelingenjournaal, sessie.koppelingenjournaal()},
            {Bestand::Personentabel, sessie.personenjournaal().chopped(9)},
            {Bestand::Koppelingentabel, sessie.koppelingenjournaal().chopped(9)},
        };
        pad = paden.at(geval.bestand);
        voor = leesBestandsinhoud(pad);
    }
    const QDateTime tijd = QFileInfo(pad).lastModified();
    const QByteArray na = beschadig(voor, geval.schade);
    QFile::remove(pad);
    zetBestandsinhoud(pad, na);
    if (tijd.isValid())
        zetTijd(pad, tijd);

    const std::optional<int> heel = sessie.inhoud();
    // One state of every table after a whole command (the saved tree, the commands before the
    // damage, all of them), or refused.
    if (heel) {
        EXPECT_TRUE(*heel >= 0 && *heel <= Commandos) << geval.naam << ": after " << *heel << " commands";
    }
    const bool laatste = heel && *heel == Commandos;
    QStringList gezegd;
    for (const ScriptGebruikersdiensten::Melding& m : gebruiker.meldingen())
        gezegd << m.tekst;
    const QString alles = gezegd.join(u"\n"_s);
    EXPECT_FALSE(alles.contains(u"De laatste wijzigingen van die sessie zijn overgenomen"_s)) << geval.naam;
    if (!laatste) {
        // Said, naming the damaged file, and the damaged file kept where the user is told.
        EXPECT_TRUE(alles.contains(QFileInfo(pad).fileName())) << geval.naam << ": " << alles.toStdString();
        bool bewaard = false;
        for (const QFileInfo& i : QDir(map.path()).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (!alles.contains(i.fileName()))
                continue;
            for (const QFileInfo& f : QDir(i.filePath()).entryInfoList(QDir::Files | QDir::Hidden))
                bewaard = bewaard || (f.fileName().startsWith(QFileInfo(pad).fileName()) && leesBestandsinhoud(f.filePath()) == na);
        }
        EXPECT_TRUE(bewaard) << geval.naam << ": the damaged file is not kept where the message says";
    }
    if (heel && !laatste) {
        // The damaged folder is evidence, not edits set aside: the next open does not offer
        // to go on with it, and leaves it where it is.
        const auto mappen = [&map] { return QDir(map.path()).entryList({u"*_beschadigd_*"_s}, QDir::Dirs); };
        ASSERT_EQ(mappen().size(), 1) << geval.naam;
        {
            ClsDatabase db(sessie.pad(), Directmodus);
            EXPECT_TRUE(db.openStamboom(true)) << geval.naam;
        }
        EXPECT_TRUE(gebruiker.vragen().isEmpty()) << geval.naam << ": " << gebruiker.vragen().front().tekst.toStdString();
        EXPECT_EQ(mappen().size(), 1) << geval.naam;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gevallen, SchadeBijOpenen,
    ::testing::Values(Geval{"persons journal cut", Bestand::Personenjournaal, Schade::EenByteKorter},
                      Geval{"persons journal flipped in its tail", Bestand::Personenjournaal, Schade::ByteOmgedraaid},
                      Geval{"persons journal zeroed at its end", Bestand::Personenjournaal, Schade::NullenAanHetEinde},
                      Geval{"persons journal flipped in its body", Bestand::Personenjournaal, Schade::ByteOmgedraaidInHetMidden},
                      Geval{"links journal cut", Bestand::Koppelingenjournaal, Schade::EenByteKorter},
                      Geval{"links journal flipped in its tail", Bestand::Koppelingenjournaal, Schade::ByteOmgedraaid},
                      Geval{"links journal zeroed at its end", Bestand::Koppelingenjournaal, Schade::NullenAanHetEinde},
                      Geval{"links journal flipped in its body", Bestand::Koppelingenjournaal, Schade::ByteOmgedraaidInHetMidden},
                      Geval{"commit record cut", Bestand::Vastlegging, Schade::EenByteKorter},
                      Geval{"commit record flipped", Bestand::Vastlegging, Schade::ByteOmgedraaidInHetMidden},
                      Geval{"person table flipped in its body", Bestand::Personentabel, Schade::ByteOmgedraaidInHetMidden},
                      Geval{"person table flipped in its tail", Bestand::Personentabel, Schade::ByteOmgedraaid},
                      Geval{"link table flipped in its tail", Bestand::Koppelingentabel, Schade::ByteOmgedraaid}),
    [](const ::testing::TestParamInfo<Geval>& info) {
        std::string naam = info.param.naam;
        for (char& c : naam)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return naam;
    });

namespace {

// File services that note every open for reading of a file in one folder while a commit
// record lies there: a read that skipped the guard, which completes the record first.
class Leeswachter final : public ClsDoorgeefbestandsdiensten {
public:
    Leeswachter(ClsBestandsdiensten& echt, QString map) : ClsDoorgeefbestandsdiensten(echt), m_map(QDir::cleanPath(map)) {}
    int open(const QString& pad, Openmodus modus, Linkregel links) override
    {
        const QString schoon = QDir::cleanPath(pad);
        const QString record = m_map + u'/' + QString::fromUtf16(NsReeksvastlegging::Bestandsnaam);
        const bool lezen = modus == Openmodus::LezenDeelLezen || modus == Openmodus::LezenNietDelen;
        if (lezen && schoon.startsWith(m_map + u'/') && schoon != record && ClsDoorgeefbestandsdiensten::bestaat(record))
            ongeguard << schoon;
        return ClsDoorgeefbestandsdiensten::open(pad, modus, links);
    }
    QStringList ongeguard;

private:
    QString m_map;
};

} // namespace

TEST(Leesbewaking, EveryReadAndReloadOfATablePassesTheGuardOfAWaitingCommitRecord)
{
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    QTemporaryDir map;
    Schadesessie sessie(map.path());
    ASSERT_NO_FATAL_FAILURE(sessie.maak());
    ClsDatabase db(map.path() + u"/Familie.kstf"_s, Directmodus);
    markeerWerkmap(map.path());
    ASSERT_TRUE(db.openStamboom(false));
    const QString werkmap = db.werkMap;
    const QString record = werkmap + u'/' + QString::fromUtf16(NsReeksvastlegging::Bestandsnaam);

    const std::vector<std::pair<const char*, std::function<void()>>> lezingen = {
        {"an index table's reload", [&] { db.koppelingen.leesBestand(); }},
        {"a list table's reload", [&] {
             using Lijst = ClsBestandMetGenericListRecords<ClsPersoonRecord>;
             static_cast<Lijst&>(db.personen).leesBestand(Lijst::InBestandsvolgorde());
         }},
        {"the notes tree", [&] {
             std::set<uint32_t> ids;
             db.aantekeningNodes.leesNotitieIds(ids);
         }},
        {"the database's reload after a command taken back", [&] {
             ASSERT_TRUE(db.zetBulkModus(Geheugenmodus, false));
             EXPECT_TRUE(db.zetBulkModus(Directmodus, false));
         }},
    };
    for (const auto& [naam, lees] : lezingen) {
        // A record of renames already made, waiting as a failed removal leaves it.
        zetBestandsinhoud(record, NsReeksvastlegging::inhoud({}));
        NsReeksvastlegging::noteerWachtend(werkmap);
        Leeswachter wachter(Bestandsdiensten(), werkmap);
        {
            TijdelijkeBestandsdiensten actief(wachter);
            lees();
        }
        EXPECT_TRUE(wachter.ongeguard.isEmpty()) << naam << ": " << wachter.ongeguard.join(u", "_s).toStdString();
        EXPECT_FALSE(QFile::exists(record)) << naam;
    }
    db.sluitStamboom();
}

namespace {

// File services that note every change of a table's file in one folder (a write, a rename
// into it, a removal) made while the folder holds no mark of a write outside a command made
// lasting by a flush of the folder, and count the marks made. A new file on its way (the
// crash-safe writer's temporary) and a fold-in's side file change no table: the side file's
// own folder flush may make the mark lasting with it.
class Buitenwachter final : public ClsDoorgeefbestandsdiensten {
public:
    Buitenwachter(ClsBestandsdiensten& echt, const QString& map)
        : ClsDoorgeefbestandsdiensten(echt), m_map(QDir::cleanPath(map)),
          m_merk(m_map + u'/' + QString::fromUtf16(NsReeksvastlegging::Buitenmerk))
    {
    }
    int open(const QString& pad, Openmodus modus, Linkregel links) override
    {
        if (modus != Openmodus::LezenDeelLezen && modus != Openmodus::LezenNietDelen)
            wijzigt(pad);
        return ClsDoorgeefbestandsdiensten::open(pad, modus, links);
    }
    bool hernoem(const QString& van, const QString& naar) override
    {
        wijzigt(naar);
        return ClsDoorgeefbestandsdiensten::hernoem(van, naar);
    }
    bool hernoemOver(const QString& van, const QString& naar) override
    {
        wijzigt(naar);
        return ClsDoorgeefbestandsdiensten::hernoemOver(van, naar);
    }
    bool verwijderBestand(const QString& pad) override
    {
        wijzigt(pad);
        return ClsDoorgeefbestandsdiensten::verwijderBestand(pad);
    }
    bool maakLeegBestand(const QString& pad) override
    {
        if (QDir::cleanPath(pad) == m_merk)
            ++merken;
        else
            wijzigt(pad);
        return ClsDoorgeefbestandsdiensten::maakLeegBestand(pad);
    }
    bool flushMap(const QString& map) override
    {
        const bool gelukt = ClsDoorgeefbestandsdiensten::flushMap(map);
        if (gelukt && QDir::cleanPath(map) == m_map && ClsDoorgeefbestandsdiensten::bestaat(m_merk))
            m_lastig = true;
        return gelukt;
    }
    QStringList zonderMerk;
    int merken = 0;

private:
    void wijzigt(const QString& pad)
    {
        const QString schoon = QDir::cleanPath(pad);
        const bool tabel = !schoon.contains(u".~"_s) && !schoon.endsWith(NsInvoegjournaal::pad(QString()));
        if (schoon.startsWith(m_map + u'/') && schoon != m_merk && tabel && !m_lastig)
            zonderMerk << schoon.mid(m_map.size() + 1);
    }
    QString m_map;
    QString m_merk;
    bool m_lastig = false;
};

} // namespace

// Every writer of a table outside a command (direct mode, a bulk entry, a fold-in, the wipe of
// the online data) leaves a lasting mark in the working folder before its first change after a
// save, and one mark only; a command in a block leaves none. A writer that skipped the mark
// would let an open of a damaged folder take a later state for that of a command.
TEST(Buitenbewaking, EveryWriteOfATableOutsideACommandFollowsALastingMarkMadeOncePerSave)
{
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    Databasetest::Testboom boom;
    const std::unique_ptr<ClsDatabase> db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    uint32_t jan = 0;
    uint32_t piet = 0;
    {
        ClsBewerkingsblok blok(*db);
        jan = db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
        piet = db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Vries"_s, u"Piet"_s), false);
        // Enough persons and links for their tables to keep journals.
        for (int i = 0; i < 300; ++i)
            db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Anders"_s, u"Kind"_s + QString::number(i)), false);
        ASSERT_TRUE(db->koppelingen.voegRecordsToe(koppelingenTussen(piet + 1)));
        ASSERT_TRUE(blok.voltooi());
    }
    {
        // A command that leaves the person table a journal, which the saves keep.
        const ClsPersoonRecord oud = db->personen.kopieerRecord(jan);
        ClsPersoonRecord nieuw = oud;
        nieuw.Kleur = 3;
        ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
    }
    const QString merk = db->werkMap + u'/' + QString::fromUtf16(NsReeksvastlegging::Buitenmerk);
    ASSERT_TRUE(db->bewaarStamboom());
    EXPECT_FALSE(QFile::exists(merk)) << "commands in blocks leave no mark";

    const std::vector<std::pair<const char*, std::function<void()>>> schrijvers = {
        {"a first name in direct mode", [&] { db->voornamen.tekstId(u"Buiten"_s, true); }},
        {"a link in direct mode", [&] {
             db->voegKoppelingToe(Databasetest::koppeling(piet, jan, 2), false, false, false);
             db->voegKoppelingToe(Databasetest::koppeling(jan, piet, 3), false, false, false);
         }},
        {"a journal folded in", [&] {
             EXPECT_TRUE(QFile::exists(db->koppelingen.bestandsnaam() + u".journaal"_s));
             EXPECT_TRUE(db->koppelingen.voegJournaalIn());
         }},
        {"a list's journal folded in in place", [&] {
             EXPECT_TRUE(QFile::exists(db->personen.bestandsnaam() + u".journaal"_s));
             EXPECT_TRUE(db->personen.voegJournaalIn());
             EXPECT_FALSE(QFile::exists(db->personen.bestandsnaam() + u".journaal"_s));
         }},
        {"a group in direct mode", [&] {
             ClsGroepRecord groep;
             groep.zetSoort(ClsGroepRecord::Selectiegroep);
             groep.NaamId = db->groepteksten.tekstId(u"Buiten"_s, true);
             EXPECT_TRUE(db->voegGroepToe(groep));
             groep.NaamId = db->groepteksten.tekstId(u"Anders"_s, true);
             EXPECT_TRUE(db->schrijfGroep(groep));
         }},
        {"a bulk entry", [&] {
             ASSERT_TRUE(db->zetBulkModus(Geheugenmodus, true));
             db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Bulk"_s, u"Kees"_s), false);
             EXPECT_TRUE(db->zetBulkModus(Directmodus, true));
         }},
        {"the online data wiped", [&] { EXPECT_TRUE(db->wisOnlineGegevens()); }},
    };
    for (const auto& [naam, schrijf] : schrijvers) {
        ASSERT_TRUE(db->bewaarStamboom()) << naam;
        ASSERT_FALSE(QFile::exists(merk)) << naam << ": the save removes the mark";
        Buitenwachter wachter(Bestandsdiensten(), db->werkMap);
        {
            TijdelijkeBestandsdiensten actief(wachter);
            schrijf();
        }
        EXPECT_TRUE(wachter.zonderMerk.isEmpty()) << naam << ": " << wachter.zonderMerk.join(u", "_s).toStdString();
        EXPECT_EQ(wachter.merken, 1) << naam;
        EXPECT_TRUE(QFile::exists(merk)) << naam;
    }
    ASSERT_TRUE(db->bewaarStamboom());
    {
        ClsBewerkingsblok blok(*db);
        db->voornamen.tekstId(u"Binnen"_s, true);
        ASSERT_TRUE(blok.voltooi());
    }
    EXPECT_FALSE(QFile::exists(merk)) << "a command in a block leaves no mark";
    db->sluitStamboom();
}

TEST(SchadeInStamboombestand, AByteFlippedInATableOfTheTreeFileIsATableThatNoLongerMatchesItsJournalAndIsSaid)
{
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    QTemporaryDir map;
    Schadesessie sessie(map.path());
    ASSERT_NO_FATAL_FAILURE(sessie.maak(true));
    QByteArray boom = leesBestandsinhoud(sessie.pad());
    // The person table's bytes as the tree file holds them: a record in its middle.
    const QByteArray& tabel = sessie.personenbytes();
    const qsizetype binnen = boom.indexOf(tabel.mid(tabel.size() / 2, 256));
    ASSERT_GE(binnen, 0);
    boom[binnen + 100] = char(boom[binnen + 100] ^ 0x04);
    QFile::remove(sessie.pad());
    zetBestandsinhoud(sessie.pad(), boom);

    const std::optional<int> heel = sessie.inhoud();
    // Never the table as before the commands beside the others after them: the tree file
    // holds no whole state, so it is refused, naming the table and what the user can do.
    EXPECT_FALSE(heel) << *heel;
    QString alles;
    for (const ScriptGebruikersdiensten::Melding& m : gebruiker.meldingen())
        alles += m.tekst;
    EXPECT_TRUE(alles.contains(u"Familie_sp.ksf"_s)) << alles.toStdString();
    EXPECT_TRUE(alles.contains(u"veiligheidskopie"_s)) << alles.toStdString();
    // The tree file itself is left as it was.
    EXPECT_EQ(leesBestandsinhoud(sessie.pad()), boom);
}

namespace {

// Every file of a folder with its bytes, to tell that an open left it as it was.
std::map<QString, QByteArray> inhoudVanMap(const QString& map)
{
    std::map<QString, QByteArray> uit;
    for (QDirIterator it(map, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString pad = it.next();
        if (!pad.endsWith(QString::fromUtf16(Slotbestandsnaam)))
            uit[pad] = leesBestandsinhoud(pad);
    }
    return uit;
}

} // namespace

// A save in place cut by a kill leaves the tree file waiting on its journal; a disk then
// damaged that journal. The working folder beside it is what the save was writing.
TEST(SchadeInBoomjournaal, TheWorkingFolderBesideATreeFileWhoseJournalIsDamagedIsTakenUpOnlyWhenEveryTableReadsWhole)
{
    struct Geval {
        const char* naam;
        bool werkmapBeschadigd;
        bool markeringOnbekend;   // the look at its mark of unflushed writes fails
    };
    for (const Geval geval : {Geval{"a whole working folder", false, false}, Geval{"a damaged working folder", true, false},
                              Geval{"a whole working folder whose mark cannot be looked at", false, true}}) {
        SCOPED_TRACE(geval.naam);
        ScriptGebruikersdiensten gebruiker;
        const ZonderDebuglog stil;
        QTemporaryDir map;
        Schadesessie sessie(map.path());
        ASSERT_NO_FATAL_FAILURE(sessie.maak());
        QByteArray boom = leesBestandsinhoud(sessie.pad());
        qToLittleEndian<uint32_t>(Stamboomrecord::JournaalWachtstempel, boom.data());
        zetBestandsinhoud(sessie.pad(), boom);
        const QString journaal = ClsContainerjournaal::journaalpad(sessie.pad());
        const QByteArray journaalbytes(96, 'x');
        zetBestandsinhoud(journaal, journaalbytes);
        if (geval.werkmapBeschadigd) {
            const QByteArray personen = beschadig(leesBestandsinhoud(sessie.personenjournaal()), Schade::ByteOmgedraaidInHetMidden);
            QFile::remove(sessie.personenjournaal());
            zetBestandsinhoud(sessie.personenjournaal(), personen);
        }
        markeerWerkmap(map.path());
        const std::map<QString, QByteArray> werkmapVoor = inhoudVanMap(sessie.werkmap());

        // Saved, the tree file is written whole again.
        EenmaligeStatfout fouten;
        std::optional<TijdelijkeBestandsdiensten> actief;
        if (geval.markeringOnbekend) {
            fouten.faalBij(sessie.werkmap() + u'/' + QString::fromUtf16(Onvoltooidbestandsnaam));
            actief.emplace(fouten);
        }
        const std::optional<int> heel = sessie.inhoud([](ClsDatabase& db) { EXPECT_TRUE(db.bewaarStamboom()); });
        actief.reset();
        EXPECT_EQ(fouten.gefaald(), geval.markeringOnbekend);
        QString alles;
        for (const ScriptGebruikersdiensten::Melding& m : gebruiker.meldingen())
            alles += m.tekst + u'\n';
        const QString opzij = journaal + u".beschadigd"_s;
        EXPECT_EQ(leesBestandsinhoud(opzij), journaalbytes) << "the damaged journal is kept";
        EXPECT_TRUE(alles.contains(opzij)) << alles.toStdString();
        if (geval.werkmapBeschadigd || geval.markeringOnbekend) {
            EXPECT_FALSE(heel) << *heel;
            EXPECT_TRUE(alles.contains(sessie.werkmap())) << alles.toStdString();
            EXPECT_TRUE(alles.contains(geval.markeringOnbekend
                                           ? u"niet na te gaan of het bestand er is: de schijf gaf een fout (invoer-/uitvoerfout)"_s
                                           : QFileInfo(sessie.personenjournaal()).fileName()))
                << alles.toStdString();
            EXPECT_EQ(inhoudVanMap(sessie.werkmap()), werkmapVoor) << "the folder is left as it was";
            continue;
        }
        // Every command of the session; once saved, the tree file holds them all.
        EXPECT_EQ(heel, Commandos);
        EXPECT_TRUE(alles.contains(u"houdt de hele stamboom"_s)) << alles.toStdString();
        EXPECT_FALSE(ClsContainerjournaal::WachtOpJournaal(sessie.pad()));
        EXPECT_FALSE(QDir(sessie.werkmap()).exists());
        const auto eerder = gebruiker.meldingen().size();
        EXPECT_EQ(sessie.inhoud(), Commandos);
        const auto meldingen = gebruiker.meldingen();
        for (auto i = eerder; i < meldingen.size(); ++i)
            EXPECT_FALSE(meldingen[i].tekst.contains(u"beschadigd"_s)) << meldingen[i].tekst.toStdString();
    }
}

// A crash between a fold-in's write of the table and the journal's removal leaves a journal
// that names the table's state before: the table holds its changes, and nothing is said.
TEST(SchadeBijOpenenNaInvoegen, AJournalThatAFinishedFoldInLeftIsPassedOverInSilence)
{
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    QTemporaryDir map;
    Schadesessie sessie(map.path());
    ASSERT_NO_FATAL_FAILURE(sessie.maak(false, true));
    EXPECT_EQ(sessie.inhoud(), Commandos);
    for (const ScriptGebruikersdiensten::Melding& m : gebruiker.meldingen()) {
        EXPECT_FALSE(m.tekst.contains(u"beschadigd"_s)) << m.tekst.toStdString();
        EXPECT_FALSE(m.tekst.contains(u"niet worden overgenomen"_s)) << m.tekst.toStdString();
    }
}

namespace {

// The numbers of the commands' traces in a working folder, each with what they are.
std::map<uint32_t, QStringList> sporen(const QString& werkmap)
{
    std::map<uint32_t, QStringList> uit;
    for (const QString& naam : QDir(werkmap).entryList({u"~opdracht.*"_s}, QDir::Files | QDir::Hidden))
        uit[naam.section(u'.', 1, 1).toUInt()] << naam.section(u'.', 2);
    return uit;
}

} // namespace

// Until the next save the working folder says what each command wrote: a command over several
// tables keeps its commit record under its number, one that writes one file whole leaves a
// mark; a session after a kill numbers on above them, and a save removes them all.
TEST(Opdrachtsporen, EveryCommandLeavesATraceOfWhatItWroteUntilTheNextSave)
{
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    QTemporaryDir map;
    Schadesessie sessie(map.path());
    ASSERT_NO_FATAL_FAILURE(sessie.maak());
    const std::map<uint32_t, QStringList> naSessie = sporen(sessie.werkmap());
    // The adds and the list delete, each over several tables.
    ASSERT_EQ(naSessie.size(), size_t(Commandos));
    for (const auto& [nummer, soort] : naSessie)
        EXPECT_TRUE(soort.contains(u"vastlegging"_s)) << nummer;
    EXPECT_FALSE(QFile::exists(sessie.werkmap() + u'/' + QString::fromUtf16(NsReeksvastlegging::Bestandsnaam)));
    const uint32_t hoogste = naSessie.rbegin()->first;

    const std::optional<int> heel = sessie.inhoud([&](ClsDatabase& db) {
        EXPECT_EQ(db.opdrachtnummer.load(), hoogste);
        {
            // A new first name: the first-name table alone, written whole.
            ClsBewerkingsblok blok(db);
            db.voornamen.tekstId(u"Nieuwste"_s, true);
            ASSERT_TRUE(blok.voltooi());
        }
        const std::map<uint32_t, QStringList> naNaam = sporen(sessie.werkmap());
        ASSERT_EQ(naNaam.size(), naSessie.size() + 1);
        EXPECT_GT(naNaam.rbegin()->first, hoogste);
        // Its mark, and the table as it was before it.
        const QString voornamen = QFileInfo(db.voornamen.bestandsnaam()).fileName();
        EXPECT_EQ(naNaam.rbegin()->second, (QStringList{voornamen + u".heel"_s, voornamen + u".vorige"_s}))
            << naNaam.rbegin()->second.join(u", "_s).toStdString();
        ASSERT_TRUE(db.bewaarStamboom());
        EXPECT_TRUE(sporen(sessie.werkmap()).empty());
    });
    EXPECT_EQ(heel, Commandos);
}

namespace {

// The tree saved with 300 persons and 2,100 links (both tables keep journals), then commands
// that touch those journals only: each sets a person's colour, and every second one adds a
// link of that person to Jan too (one commit record over two journals); the others change
// the person table alone. With a tail, one more change follows: a command that is not over
// journals only, a change outside a command, or a sixth command on the person table alone
// (Jan's colour). Left unsaved, as a kill leaves it.
enum class Staart { Geen, NieuweVoornaam, KoppelingBuitenBewerking, KleurVanJan };
// Before those commands, right after the save: nothing, a command that writes the first-name
// table whole (a mark names it), one that adds a group (a data table written in place and a
// text table written whole: its record names both), or such a command followed by a write of
// the same table outside a command, which only the folder's mark tells.
// Two commands that each write the first-name table whole, and no group of a journal, count
// as two edits.
enum class Kop { Geen, NieuweVoornaam, NieuweGroep, VoornaamDanBuiten, GroepDanBuiten, TweeVoornamen };

class Journaalsessie {
public:
    static constexpr int Opdrachten = 5;

    explicit Journaalsessie(const QString& map) : m_pad(map + u"/Familie.kstf"_s), m_map(map) {}

    void maak(Staart staart, Kop kop = Kop::Geen)
    {
        m_kop = kop;
        Databasetest::zorgVoorPakker();
        {
            ClsDatabase nieuw(m_pad, Directmodus);
            ASSERT_TRUE(nieuw.nieuweStamboom(QString()));
        }
        auto db = std::make_unique<ClsDatabase>(m_pad, Directmodus);
        ASSERT_TRUE(db->openStamboom(false));
        ASSERT_TRUE(db->zetBulkModus(Geheugenmodus, true));
        m_jan = db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
        for (int i = 0; i < 300; ++i)
            m_kinderen.push_back(
                db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Anders"_s, u"Kind"_s + QString::number(i)), false));
        ASSERT_TRUE(db->koppelingen.voegRecordsToe(koppelingenTussen(m_kinderen.front())));
        ASSERT_TRUE(db->zetBulkModus(Directmodus, true));
        ASSERT_TRUE(db->bewaarStamboom());
        if (kop == Kop::NieuweVoornaam || kop == Kop::VoornaamDanBuiten || kop == Kop::TweeVoornamen) {
            for (const QString& naam : kop == Kop::TweeVoornamen ? QStringList{u"Eerste"_s, u"Tweede"_s} : QStringList{u"Eerste"_s}) {
                ClsBewerkingsblok blok(*db);
                db->voornamen.tekstId(naam, true);
                ASSERT_TRUE(blok.voltooi());
            }
        } else if (kop != Kop::Geen) {
            ClsBewerkingsblok blok(*db);
            ClsGroepRecord groep;
            groep.zetSoort(ClsGroepRecord::Selectiegroep);
            groep.NaamId = db->groepteksten.tekstId(u"Eerste"_s, true);
            ASSERT_TRUE(db->voegGroepToe(groep));
            ASSERT_TRUE(blok.voltooi());
            m_groep = groep;
            m_groepen = db->groepen.aantal();
        }
        if (kop == Kop::VoornaamDanBuiten) {
            db->voornamen.tekstId(u"Buiten"_s, true);
        } else if (kop == Kop::GroepDanBuiten) {
            ClsGroepRecord anders = m_groep;
            anders.NaamId = db->groepteksten.tekstId(u"Buiten"_s, true);
            ASSERT_TRUE(db->schrijfGroep(anders));
        }
        for (int i = 0; i < Opdrachten; ++i) {
            ClsBewerkingsblok blok(*db);
            const ClsPersoonRecord oud = db->personen.kopieerRecord(m_kinderen[size_t(i)]);
            ClsPersoonRecord nieuw = oud;
            nieuw.Kleur = kleur(i);
            ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
            if (i % 2 == 0)
                db->voegKoppelingToe(Databasetest::koppeling(m_kinderen[size_t(i)], m_jan, Rol), false, false, false);
            ASSERT_TRUE(blok.voltooi());
        }
        if (staart == Staart::NieuweVoornaam) {
            ClsBewerkingsblok blok(*db);
            db->voornamen.tekstId(u"Nieuwste"_s, true);
            ASSERT_TRUE(blok.voltooi());
        } else if (staart == Staart::KoppelingBuitenBewerking) {
            db->voegKoppelingToe(Databasetest::koppeling(m_kinderen[299], m_jan, Rol), false, false, false);
        } else if (staart == Staart::KleurVanJan) {
            ClsBewerkingsblok blok(*db);
            const ClsPersoonRecord oud = db->personen.kopieerRecord(m_jan);
            ClsPersoonRecord nieuw = oud;
            nieuw.Kleur = kleur(Opdrachten);
            ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
            ASSERT_TRUE(blok.voltooi());
        }
        m_staart = staart;
        m_werkmap = db->werkMap;
        m_personen = db->personen.bestandsnaam() + u".journaal"_s;
        m_koppelingen = db->koppelingen.bestandsnaam() + u".journaal"_s;
        ASSERT_TRUE(QFile::exists(m_personen));
        ASSERT_TRUE(QFile::exists(m_koppelingen));
        sluitAlsGedood(db);
    }

    // After how many of the commands the opened tree is, every table from that one state;
    // nullopt for a tree that does not open, -1 for one in no such state. daarna is done on
    // the open tree before it closes.
    std::optional<int> inhoud(const std::function<void(ClsDatabase&)>& daarna = {}) { return inhoudIn(m_map, daarna); }
    // The same of a copy of the session's folder in map.
    std::optional<int> inhoudIn(const QString& map, const std::function<void(ClsDatabase&)>& daarna = {})
    {
        markeerWerkmap(map);
        ClsDatabase db(map + u"/Familie.kstf"_s, Directmodus);
        if (!db.openStamboom(false))
            return std::nullopt;
        int na = 0;
        for (int i = 0; i < Opdrachten; ++i) {
            const bool gekleurd = db.personen.kopieerRecord(m_kinderen[size_t(i)]).Kleur == kleur(i);
            const bool koppeling = db.koppelingPositie(Databasetest::koppeling(m_kinderen[size_t(i)], m_jan, Rol)) >= 0;
            if ((i % 2 == 0 && koppeling != gekleurd) || (i % 2 == 1 && koppeling) || (gekleurd && na != i))
                na = -1000;
            na += gekleurd ? 1 : 0;
        }
        // The sixth after all five only.
        if (m_staart == Staart::KleurVanJan && db.personen.kopieerRecord(m_jan).Kleur == kleur(Opdrachten))
            na = na == Opdrachten ? na + 1 : -1;
        if (m_staart == Staart::NieuweVoornaam && db.voornamen.vindTekst(u"Nieuwste"_s) != 0 && na != Opdrachten)
            na = -1;
        // The command before them is there exactly when any of them is; a write outside a
        // command never is.
        if (m_kop != Kop::Geen) {
            const bool voornaam = m_kop == Kop::NieuweVoornaam || m_kop == Kop::VoornaamDanBuiten || m_kop == Kop::TweeVoornamen;
            ClsBestandMetTekstrecords& teksten = voornaam ? db.voornamen : db.groepteksten;
            const bool kopDaar = teksten.vindTekst(u"Eerste"_s) != 0
                && (voornaam || db.groepen.aantal() == m_groepen);
            if (kopDaar != (na > 0) || teksten.vindTekst(u"Buiten"_s) != 0
                || (m_kop == Kop::TweeVoornamen && (teksten.vindTekst(u"Tweede"_s) != 0) != kopDaar))
                na = -1;
        }
        if (daarna)
            daarna(db);
        db.sluitStamboom();
        return std::max(na, -1);
    }

    const QString& pad() const { return m_pad; }
    const QString& werkmap() const { return m_werkmap; }
    const QString& personenjournaal() const { return m_personen; }
    const QString& koppelingenjournaal() const { return m_koppelingen; }
    uint32_t jan() const { return m_jan; }
    uint32_t kind(size_t i) const { return m_kinderen[i]; }

private:
    static int32_t kleur(int i) { return 0x100 + i; }

    QString m_pad;
    QString m_map;
    QString m_werkmap;
    QString m_personen;
    QString m_koppelingen;
    uint32_t m_jan = 0;
    std::vector<uint32_t> m_kinderen;
    Kop m_kop = Kop::Geen;
    Staart m_staart = Staart::Geen;
    ClsGroepRecord m_groep;
    uint32_t m_groepen = 0;
};

// Where in a journal a byte is flipped: in the group of its last command, or in the group
// before it; or where the journal is cut back, to the end of a group: before the last group,
// or before the one before it (schade then unused).
enum class Plek { LaatsteGroep, GroepDaarvoor, GrensVoorLaatste, GrensTweeTerug };

struct Overnamegeval {
    const char* naam;
    Staart staart;
    bool koppelingen;   // the link journal, else the person journal
    Schade schade;
    Plek plek;
    int verwacht;       // after how many commands the tree opens
    Kop kop = Kop::Geen;
};

class HeleOpdrachtenBijSchade : public ::testing::TestWithParam<Overnamegeval> {};

// Where each whole group of a journal begins: they follow one another from the header on.
std::vector<qsizetype> groepbegins(const QByteArray& journaal)
{
    const auto u32 = [&](qsizetype p) { return qFromLittleEndian<uint32_t>(journaal.constData() + p); };
    std::vector<qsizetype> groepen;
    for (qsizetype plek = NsIndexjournaal::Headerlengte;
         plek + qsizetype(NsIndexjournaal::Entrykop) <= journaal.size() && u32(plek) == 6;) {
        const qsizetype einde = plek + NsIndexjournaal::Entrykop + u32(plek + 8) + 4;
        if (einde > journaal.size())
            break;
        groepen.push_back(plek);
        plek = einde;
    }
    return groepen;
}

} // namespace

// A damaged journal in a working folder: the open takes up the commands before the damage
// that are whole in every table (each journal cut after them, each other file as its last
// writer among them left it), says how far it took them up and that the later ones were not,
// names the damaged file and keeps it; where the traces prove no such state (a file last
// written after them or outside a command), the saved tree, said as before.
TEST_P(HeleOpdrachtenBijSchade, ADamagedJournalGivesTheLastStateWholeInEveryTableOrTheSavedTree)
{
    const Overnamegeval geval = GetParam();
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    QTemporaryDir map;
    Journaalsessie sessie(map.path());
    ASSERT_NO_FATAL_FAILURE(sessie.maak(geval.staart, geval.kop));
    const QString pad = geval.koppelingen ? sessie.koppelingenjournaal() : sessie.personenjournaal();
    QByteArray voor = leesBestandsinhoud(pad);
    QByteArray na = voor;
    if (geval.plek == Plek::LaatsteGroep) {
        na = beschadig(voor, geval.schade);
    } else {
        const std::vector<qsizetype> groepen = groepbegins(voor);
        ASSERT_GE(groepen.size(), 2u);
        if (geval.plek == Plek::GroepDaarvoor) {
            const qsizetype binnen = groepen[groepen.size() - 2] + NsIndexjournaal::Entrykop + 8;
            na[binnen] = char(na[binnen] ^ 0x01);
        } else {
            na.truncate(groepen[groepen.size() - (geval.plek == Plek::GrensVoorLaatste ? 1 : 2)]);
        }
    }
    const QDateTime tijd = QFileInfo(pad).lastModified();
    QFile::remove(pad);
    zetBestandsinhoud(pad, na);
    zetTijd(pad, tijd);

    bool gewijzigd = false;
    const std::optional<int> heel = sessie.inhoud([&](ClsDatabase& db) {
        gewijzigd = db.isGewijzigd();
        if (geval.verwacht > 0) {
            // The traces of the commands taken up came with them.
            const std::map<uint32_t, QStringList> over = sporen(db.werkMap);
            EXPECT_FALSE(over.empty());
            EXPECT_TRUE(std::all_of(over.begin(), over.end(), [&](const auto& s) {
                return s.first <= uint32_t(geval.verwacht + (geval.kop == Kop::Geen ? 0 : geval.kop == Kop::TweeVoornamen ? 2 : 1));
            }));
            EXPECT_TRUE(db.bewaarStamboom());
        }
    });
    ASSERT_TRUE(heel) << geval.naam;
    EXPECT_EQ(*heel, geval.verwacht) << geval.naam;
    QString alles;
    for (const ScriptGebruikersdiensten::Melding& m : gebruiker.meldingen())
        alles += m.tekst + u'\n';
    EXPECT_FALSE(alles.contains(u"De laatste wijzigingen van die sessie zijn overgenomen"_s)) << alles.toStdString();
    EXPECT_TRUE(alles.contains(QFileInfo(pad).fileName())) << alles.toStdString();
    const QStringList opzij = QDir(map.path()).entryList({u"*_beschadigd_*"_s}, QDir::Dirs);
    ASSERT_EQ(opzij.size(), 1);
    EXPECT_TRUE(alles.contains(opzij.front())) << alles.toStdString();
    EXPECT_EQ(leesBestandsinhoud(map.path() + u'/' + opzij.front() + u'/' + QFileInfo(pad).fileName()), na)
        << "the damaged journal is kept as it was";
    if (geval.verwacht > 0) {
        // The commands before the five count too, each an edit whether it left a group or not.
        const int bewerkingen = geval.verwacht + (geval.kop == Kop::Geen ? 0 : geval.kop == Kop::TweeVoornamen ? 2 : 1);
        EXPECT_TRUE(alles.contains(u"tot en met de "_s + QString::number(bewerkingen) + u"e bewerking"_s))
            << alles.toStdString();
        EXPECT_TRUE(alles.contains(u"daarna (ten minste "_s)) << alles.toStdString();
        EXPECT_TRUE(gewijzigd) << "the tree holds changes its tree file does not";
        EXPECT_EQ(sessie.inhoud(), geval.verwacht) << "as saved";
    } else {
        EXPECT_TRUE(alles.contains(u"sinds het laatste bewaren zijn niet overgenomen"_s)) << alles.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gevallen, HeleOpdrachtenBijSchade,
    ::testing::Values(
        Overnamegeval{"links journal cut in the last command", Staart::Geen, true, Schade::EenByteKorter, Plek::LaatsteGroep, 4},
        Overnamegeval{"links journal flipped in the last command", Staart::Geen, true, Schade::ByteOmgedraaid, Plek::LaatsteGroep, 4},
        Overnamegeval{"links journal zeroed in the last command", Staart::Geen, true, Schade::NullenAanHetEinde, Plek::LaatsteGroep, 4},
        Overnamegeval{"links journal flipped in an earlier command", Staart::Geen, true, Schade::ByteOmgedraaid, Plek::GroepDaarvoor, 2},
        Overnamegeval{"persons journal flipped in the last command", Staart::Geen, false, Schade::ByteOmgedraaid, Plek::LaatsteGroep, 4},
        Overnamegeval{"persons journal flipped in an earlier command", Staart::Geen, false, Schade::ByteOmgedraaid, Plek::GroepDaarvoor, 3},
        // Cut back to a group's end, the journal reads whole: the traces tell.
        Overnamegeval{"persons journal cut before a last command on it alone", Staart::KleurVanJan, false, Schade::EenByteKorter, Plek::GrensVoorLaatste, 5},
        Overnamegeval{"persons journal cut before a last command over two tables", Staart::Geen, false, Schade::EenByteKorter, Plek::GrensVoorLaatste, 4},
        Overnamegeval{"persons journal cut two commands back", Staart::Geen, false, Schade::EenByteKorter, Plek::GrensTweeTerug, 3},
        Overnamegeval{"links journal cut before the last command", Staart::Geen, true, Schade::EenByteKorter, Plek::GrensVoorLaatste, 4},
        Overnamegeval{"links journal cut two commands back", Staart::Geen, true, Schade::EenByteKorter, Plek::GrensTweeTerug, 2},
        // Replaced whole after K, the first-name table is taken up as it was before.
        Overnamegeval{"a first name written whole after", Staart::NieuweVoornaam, true, Schade::ByteOmgedraaid, Plek::LaatsteGroep, 4},
        Overnamegeval{"a link added outside a command after", Staart::KoppelingBuitenBewerking, false, Schade::ByteOmgedraaid, Plek::LaatsteGroep, 0},
        Overnamegeval{"a first name written whole before", Staart::Geen, true, Schade::ByteOmgedraaid, Plek::LaatsteGroep, 4, Kop::NieuweVoornaam},
        Overnamegeval{"a group added to its data table before", Staart::Geen, false, Schade::EenByteKorter, Plek::LaatsteGroep, 4, Kop::NieuweGroep},
        Overnamegeval{"a group before and a first name after", Staart::NieuweVoornaam, true, Schade::ByteOmgedraaid, Plek::LaatsteGroep, 4, Kop::NieuweGroep},
        Overnamegeval{"a first name before and after", Staart::NieuweVoornaam, true, Schade::ByteOmgedraaid, Plek::LaatsteGroep, 4, Kop::NieuweVoornaam},
        Overnamegeval{"two first names before, counted as two edits", Staart::Geen, false, Schade::ByteOmgedraaid, Plek::LaatsteGroep, 4, Kop::TweeVoornamen},
        Overnamegeval{"a first name before changed outside a command", Staart::Geen, true, Schade::ByteOmgedraaid, Plek::LaatsteGroep, 0, Kop::VoornaamDanBuiten},
        Overnamegeval{"a group before changed in place outside a command", Staart::Geen, false, Schade::ByteOmgedraaid, Plek::LaatsteGroep, 0, Kop::GroepDanBuiten}),
    [](const ::testing::TestParamInfo<Overnamegeval>& info) {
        std::string naam = info.param.naam;
        for (char& c : naam)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return naam;
    });

namespace {

// Copies a folder with its files' times: an open tells a fold-in cut short from a damaged
// table by them.
void kopieerMap(const QString& van, const QString& naar)
{
    for (QDirIterator it(van, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString bron = it.next();
        const QString doel = naar + bron.mid(van.size());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(doel).path())) << doel.toStdString();
        ASSERT_TRUE(QFile::copy(bron, doel)) << bron.toStdString() << " -> " << doel.toStdString();
        QFile f(doel);
        ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::WriteOwner)) << doel.toStdString();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << doel.toStdString();
        // The time is part of the state: without it a table would read as a fold-in's.
        ASSERT_TRUE(f.setFileTime(QFileInfo(bron).lastModified(), QFileDevice::FileModificationTime)) << doel.toStdString();
        f.close();
        ASSERT_TRUE(QFile::setPermissions(doel, QFileInfo(bron).permissions())) << doel.toStdString();
    }
}

} // namespace

// A copy that fails while the old state of a run is made fails the sweep with the copy's
// reason; the work never runs on the half-made state (a database never opened), so the
// sweep does not crash. Run in a child process, whose failures are its own.
TEST(HeleOpdrachtenBijSchadeCrash, AnOldStateThatCannotBeMadeFailsTheSweepAndTheWorkNeverRuns)
{
    QTemporaryDir bron;
    ASSERT_NO_FATAL_FAILURE(zetBestandsinhoud(bron.path() + u"/Familie.kstf"_s, "x"));
    const int uitkomst = Databasetest::inKindproces([&] {
        std::unique_ptr<ClsDatabase> db;
        int uitgevoerd = 0;
        Crashwerk werk;
        werk.maakOud = [&](const QString& map) {
            // The file is there already: the copy fails.
            zetBestandsinhoud(map + u"/Familie.kstf"_s, "y");
            kopieerMap(bron.path(), map);
            db = std::make_unique<ClsDatabase>(map + u"/Familie.kstf"_s, Directmodus);
        };
        werk.voerUit = [&](const QString&) {
            ++uitgevoerd;
            return db->openStamboom(false);
        };
        werk.ruimOp = [&] { db.reset(); };
        QTemporaryDir map;
        const Crashrun schoon = voerCrashrunUit(werk, map.path());
        crashsweep(werk, 3, [](const Crashrun&, const QString&) {});
        return !schoon.oudGemaakt && uitgevoerd == 0 && ::testing::Test::HasFailure() ? 3 : 4;
    });
    EXPECT_EQ(uitkomst, 3);
}

namespace {

// A kill or a failure at any file call of the open that takes up the whole commands of a
// damaged working folder: the next open, as the program opens, gives the saved tree or the
// commands taken up, every table from that one state. The failures and the kills are a test
// each: together they pass the time one test may take on a loaded machine.
void sweepOpenNaSchade(Crashstap soort)
{
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    QTemporaryDir sjabloon;
    Journaalsessie sessie(sjabloon.path());
    ASSERT_NO_FATAL_FAILURE(sessie.maak(Staart::Geen));
    const QString journaal = sessie.koppelingenjournaal();
    const QDateTime tijd = QFileInfo(journaal).lastModified();
    const QByteArray heel = leesBestandsinhoud(journaal);
    ASSERT_FALSE(heel.isEmpty()) << journaal.toStdString();
    const QByteArray kort = heel.chopped(1);
    QFile::remove(journaal);
    ASSERT_NO_FATAL_FAILURE(zetBestandsinhoud(journaal, kort));
    ASSERT_NO_FATAL_FAILURE(zetTijd(journaal, tijd));

    Crashwerk werk;
    werk.maakOud = [&](const QString& map) { kopieerMap(sjabloon.path(), map); };
    werk.voerUit = [&](const QString& map) {
        markeerWerkmap(map);
        auto db = std::make_unique<ClsDatabase>(map + u"/Familie.kstf"_s, Directmodus);
        const bool open = db->openStamboom(false);
        sluitAlsGedood(db);
        return open;
    };
    QTemporaryDir schoonMap;
    const Crashrun schoon = voerCrashrunUit(werk, schoonMap.path());
    ASSERT_TRUE(schoon.gelukt);
    EXPECT_EQ(sessie.inhoudIn(schoonMap.path()), Journaalsessie::Opdrachten - 1);
    crashsweep(
        werk, schoon.stappen,
        [&](const Crashrun&, const QString& map) {
            const std::optional<int> heel = sessie.inhoudIn(map);
            ASSERT_TRUE(heel);
            EXPECT_TRUE(*heel == 0 || *heel == Journaalsessie::Opdrachten - 1) << *heel;
        },
        {soort});
}

} // namespace

TEST(HeleOpdrachtenBijSchadeCrash, EveryStepOfTheOpenThatFailsLeavesTheSavedTreeOrTheCommandsTakenUp)
{
    sweepOpenNaSchade(Crashstap::Fout);
}

TEST(HeleOpdrachtenBijSchadeCrash, EveryStepOfTheOpenThatCrashesLeavesTheSavedTreeOrTheCommandsTakenUp)
{
    sweepOpenNaSchade(Crashstap::Crash);
}

// A kill or a failure at any file call of a command that writes the first-name table whole,
// of a command over two tables after it and of the first write outside a command after
// them, in the session that went on in a killed session's folder; then the link journal
// damaged near its end. The open gives a whole-command state: the saved tree, the four
// commands before the damaged one, the five and the first name, or, where the crash left the
// last command's record to write its group again over the damage, that command too; never
// the write outside a command.
TEST(HeleOpdrachtenBijSchadeCrash, EveryStepOfAWholeWriteAndOfTheFirstWriteOutsideACommandLeavesAWholeCommandState)
{
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    QTemporaryDir sjabloon;
    Journaalsessie sessie(sjabloon.path());
    ASSERT_NO_FATAL_FAILURE(sessie.maak(Staart::Geen));
    const QString journaal = sessie.koppelingenjournaal().mid(sjabloon.path().size());
    const ClsKoppelingRecord later = Databasetest::koppeling(sessie.kind(299), sessie.jan(), 3);

    Crashwerk werk;
    werk.maakOud = [&](const QString& map) { kopieerMap(sjabloon.path(), map); };
    werk.voerUit = [&](const QString& map) {
        markeerWerkmap(map);
        auto db = std::make_unique<ClsDatabase>(map + u"/Familie.kstf"_s, Directmodus);
        if (!db->openStamboom(false))
            return false;
        bool gelukt = true;
        {
            ClsBewerkingsblok blok(*db);
            db->voornamen.tekstId(u"Zesde"_s, true);
            gelukt = blok.voltooi();
        }
        if (gelukt) {
            // Over two tables: its kept record says where its link group begins.
            ClsBewerkingsblok blok(*db);
            const ClsPersoonRecord oud = db->personen.kopieerRecord(sessie.kind(299));
            ClsPersoonRecord nieuw = oud;
            nieuw.Kleur = 0x999;
            gelukt = db->schrijfPersoon(oud, nieuw, false);
            db->voegKoppelingToe(later, false, false, false);
            gelukt = blok.voltooi() && gelukt;
        }
        if (gelukt) {
            try {
                db->voornamen.tekstId(u"Buiten"_s, true);
            } catch (const ClsTabelFout&) {
                gelukt = false;
            }
        }
        sluitAlsGedood(db);
        return gelukt;
    };
    // Whether some step left the first name taken up as the state after its command.
    bool naamOvergenomen = false;
    const auto beschadigEnOpen = [&](const QString& map) {
        const QString pad = map + journaal;
        const QDateTime tijd = QFileInfo(pad).lastModified();
        const QByteArray voor = leesBestandsinhoud(pad);
        // A journal every run leaves, header and groups: its damage is what is judged.
        ASSERT_GE(voor.size(), 64) << pad.toStdString();
        const QByteArray na = beschadig(voor, Schade::ByteOmgedraaid);
        QFile::remove(pad);
        ASSERT_NO_FATAL_FAILURE(zetBestandsinhoud(pad, na));
        ASSERT_NO_FATAL_FAILURE(zetTijd(pad, tijd));
        bool zesde = false;
        bool buiten = false;
        bool koppeling = false;
        bool gekleurd = false;
        const std::optional<int> heel = sessie.inhoudIn(map, [&](ClsDatabase& db) {
            zesde = db.voornamen.vindTekst(u"Zesde"_s) != 0;
            buiten = db.voornamen.vindTekst(u"Buiten"_s) != 0;
            koppeling = db.koppelingPositie(later) >= 0;
            gekleurd = db.personen.kopieerRecord(sessie.kind(299)).Kleur == 0x999;
        });
        ASSERT_TRUE(heel);
        EXPECT_TRUE(*heel == 0 || *heel == Journaalsessie::Opdrachten - 1 || *heel == Journaalsessie::Opdrachten) << *heel;
        EXPECT_EQ(zesde, *heel == Journaalsessie::Opdrachten) << *heel;
        EXPECT_FALSE(buiten) << *heel;
        EXPECT_EQ(koppeling, gekleurd) << *heel;
        if (koppeling) {
            EXPECT_TRUE(zesde && *heel == Journaalsessie::Opdrachten);
        }
        naamOvergenomen = naamOvergenomen || (zesde && !koppeling);
    };
    QTemporaryDir schoonMap;
    const Crashrun schoon = voerCrashrunUit(werk, schoonMap.path());
    ASSERT_TRUE(schoon.gelukt);
    // Undamaged, the whole session is there.
    {
        QTemporaryDir kopie;
        ASSERT_NO_FATAL_FAILURE(kopieerMap(schoonMap.path(), kopie.path()));
        bool buiten = false;
        EXPECT_EQ(sessie.inhoudIn(kopie.path(), [&](ClsDatabase& db) { buiten = db.voornamen.vindTekst(u"Buiten"_s) != 0; }),
                  Journaalsessie::Opdrachten);
        EXPECT_TRUE(buiten);
    }
    beschadigEnOpen(schoonMap.path());
    crashsweep(werk, schoon.stappen, [&](const Crashrun&, const QString& map) { beschadigEnOpen(map); });
    EXPECT_TRUE(naamOvergenomen);
}

// A kill, a failure or a power loss at every file call of a command on the person table
// alone, in a session that went on in a killed session's folder. Opened as left, the folder
// never says damage, with the command or without it. With the person journal then cut back
// to the start of its last group, the open never takes up that group's command, and says the
// damage wherever the command's mark of its length is there: the mark is made only once its
// group lasted.
TEST(HeleOpdrachtenBijSchadeCrash, EveryStepOfACommandOnOneJournalLeavesAMarkOnlyOfAGroupThatLasted)
{
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    QTemporaryDir sjabloon;
    Journaalsessie sessie(sjabloon.path());
    ASSERT_NO_FATAL_FAILURE(sessie.maak(Staart::Geen));
    const QString journaal = sessie.personenjournaal().mid(sjabloon.path().size());
    const QString werkmap = sessie.werkmap().mid(sjabloon.path().size());
    constexpr int32_t Kleur = 0x777;
    // The commands of the killed session left marks of their own.
    const uint32_t eerdere = NsReeksvastlegging::hoogsteSpoor(sessie.werkmap());

    std::unique_ptr<ClsDatabase> db;
    Crashwerk werk;
    werk.maakOud = [&](const QString& map) {
        kopieerMap(sjabloon.path(), map);
        markeerWerkmap(map);
        db = std::make_unique<ClsDatabase>(map + u"/Familie.kstf"_s, Directmodus);
        ASSERT_TRUE(db->openStamboom(false));
    };
    werk.voerUit = [&](const QString&) {
        ClsBewerkingsblok blok(*db);
        const ClsPersoonRecord oud = db->personen.kopieerRecord(sessie.jan());
        ClsPersoonRecord nieuw = oud;
        nieuw.Kleur = Kleur;
        const bool geschreven = db->schrijfPersoon(oud, nieuw, false);
        return blok.voltooi() && geschreven;
    };
    werk.ruimOp = [&] { sluitAlsGedood(db); };

    int gemerkt = 0;
    const auto beoordeel = [&](const QString& map) {
        QTemporaryDir kopie;
        ASSERT_NO_FATAL_FAILURE(kopieerMap(map, kopie.path()));
        const size_t eerder = gebruiker.meldingen().size();
        bool jan = false;
        const std::optional<int> heel = sessie.inhoudIn(map, [&](ClsDatabase& d) {
            jan = d.personen.kopieerRecord(sessie.jan()).Kleur == Kleur;
        });
        ASSERT_TRUE(heel);
        EXPECT_EQ(*heel, Journaalsessie::Opdrachten);
        const QList<ScriptGebruikersdiensten::Melding> alsGelaten = gebruiker.meldingen();
        for (qsizetype i = qsizetype(eerder); i < alsGelaten.size(); ++i)
            EXPECT_FALSE(alsGelaten[i].tekst.contains(u"beschadigd"_s)) << alsGelaten[i].tekst.toStdString();

        const QString pad = kopie.path() + journaal;
        const QString naam = QFileInfo(pad).fileName();
        bool merk = false;
        for (const QString& spoor : QDir(kopie.path() + werkmap).entryList({u"~opdracht.*"_s}, QDir::Files | QDir::Hidden))
            if (const auto lengte = NsReeksvastlegging::lengteVan(spoor);
                lengte && lengte->first == naam && NsReeksvastlegging::spoornummer(spoor) > eerdere)
                merk = true;
        EXPECT_TRUE(!merk || jan) << "a mark of a group that did not last";
        gemerkt += merk ? 1 : 0;
        const QByteArray voor = leesBestandsinhoud(pad);
        const std::vector<qsizetype> groepen = groepbegins(voor);
        ASSERT_FALSE(groepen.empty());
        const QDateTime tijd = QFileInfo(pad).lastModified();
        QFile::remove(pad);
        ASSERT_NO_FATAL_FAILURE(zetBestandsinhoud(pad, voor.left(groepen.back())));
        ASSERT_NO_FATAL_FAILURE(zetTijd(pad, tijd));
        const size_t voorKort = gebruiker.meldingen().size();
        bool janKort = false;
        const std::optional<int> kort = sessie.inhoudIn(kopie.path(), [&](ClsDatabase& d) {
            janKort = d.personen.kopieerRecord(sessie.jan()).Kleur == Kleur;
        });
        ASSERT_TRUE(kort);
        EXPECT_FALSE(janKort);
        // Without the command the last group is the fifth command's, which its kept record names.
        EXPECT_EQ(*kort, jan ? Journaalsessie::Opdrachten : Journaalsessie::Opdrachten - 1);
        QString gezegd;
        const QList<ScriptGebruikersdiensten::Melding> naKort = gebruiker.meldingen();
        for (qsizetype i = qsizetype(voorKort); i < naKort.size(); ++i)
            gezegd += naKort[i].tekst;
        if (merk || !jan) {
            EXPECT_TRUE(gezegd.contains(naam + u": korter"_s)) << gezegd.toStdString();
            EXPECT_FALSE(gezegd.contains(u"De laatste wijzigingen van die sessie zijn overgenomen"_s)) << gezegd.toStdString();
        }
    };
    QTemporaryDir schoonMap;
    const Crashrun schoon = voerCrashrunUit(werk, schoonMap.path());
    ASSERT_TRUE(schoon.gelukt);
    beoordeel(schoonMap.path());
    EXPECT_EQ(gemerkt, 1);
    // A kill at a call: what came before it stands, nothing after it happens.
    for (int stap = 1; stap <= schoon.stappen; ++stap) {
        SCOPED_TRACE(testing::Message() << "kill bij stap " << stap);
        QTemporaryDir map;
        ASSERT_TRUE(zonderFataleFout([&] { werk.maakOud(map.path()); }));
        CrashBestandsdiensten diensten(map.path());
        diensten.crashBij(stap);
        {
            TijdelijkeBestandsdiensten actief(diensten);
            werk.voerUit(map.path());
            werk.ruimOp();
        }
        beoordeel(map.path());
    }
    crashsweep(werk, schoon.stappen, [&](const Crashrun&, const QString& map) { beoordeel(map); });
    EXPECT_GT(gemerkt, 1) << "a kill after the mark leaves it";
}
