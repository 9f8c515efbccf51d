// A session of many commands on a tree whose person and link tables keep journals: each
// command appends its entries to the journals it changes, one journal alone or two together.
// For every changing file call of the last commands, that call fails or the machine goes down
// there; the tree taken up again as the next start takes it up holds every earlier command
// whole, and each of the last ones whole or not at all: never a part of one, and never one
// it said was made lost. After a crash no later command reached the disk.

#include "database/ClsBewerkingsblok.h"
#include "database/DatabaseTesthulp.h"
#include "database/Werkmapcrash.h"
#include "platform/Statfouten.h"
#include "store/ClsIndexjournaal.h"
#include "store/ClsTabelFout.h"
#include "util/Nskestrum.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int Eerder = 8;    // commands of the session before the ones the sweep cuts
constexpr int Laatste = 4;   // the commands whose every file call fails or crashes once
constexpr int Rol = 2;

QString voornaam(int i) { return u"Nieuw"_s + QString::number(i); }

// Even commands add a person alone (an append to one journal, without a commit record),
// odd ones a person and a link to Jan (appends to two journals, through the record).
bool metKoppeling(int i) { return i % 2 == 1; }

class Journaalsessie {
public:
    void maakOud(const QString& map)
    {
        const QString pad = map + u"/Familie.kstf"_s;
        if (m_afdruk.leeg()) {
            Databasetest::zorgVoorPakker();
            {
                ClsDatabase nieuw(pad, Directmodus);
                ASSERT_TRUE(nieuw.nieuweStamboom(QString()));
            }
            auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
            ASSERT_TRUE(db->openStamboom(false));
            ASSERT_TRUE(db->zetBulkModus(Geheugenmodus, true));
            m_jan = db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
            for (int i = 0; i < 300; ++i)
                db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Anders"_s, u"Kind"_s + QString::number(i)), false);
            std::vector<ClsKoppelingRecord> links;
            for (uint32_t p = 1; p <= 2100; ++p)
                links.push_back(Databasetest::koppeling(p + 1000, p + 5000, 3));
            ASSERT_TRUE(db->koppelingen.voegRecordsToe(links));
            // The names of every command's person are there already: a command changes the
            // person table, and the link table, alone.
            for (int i = 0; i < Eerder + Laatste; ++i)
                db->voornamen.tekstId(voornaam(i), true);
            ASSERT_TRUE(db->zetBulkModus(Directmodus, true));
            ASSERT_TRUE(db->bewaarStamboom());
            ASSERT_GE(uint64_t(QFile(db->personen.bestandsnaam()).size()), NsIndexjournaal::Kleinste);
            ASSERT_GE(uint64_t(QFile(db->koppelingen.bestandsnaam()).size()), NsIndexjournaal::Kleinste);
            db.reset();
            m_afdruk.neem(pad, map);
        } else {
            m_afdruk.zetTerug(pad, map);
        }
        m_db = std::make_unique<ClsDatabase>(pad, Directmodus);
        ASSERT_TRUE(m_db->openStamboom(false));
        for (int i = 0; i < Eerder; ++i)
            ASSERT_TRUE(commando(i));
        ASSERT_TRUE(QFile::exists(m_db->personen.bestandsnaam() + u".journaal"_s));
        ASSERT_TRUE(QFile::exists(m_db->koppelingen.bestandsnaam() + u".journaal"_s));
    }

    // The last commands; which of them said they were made.
    std::vector<bool> laatste()
    {
        std::vector<bool> gemaakt;
        for (int i = Eerder; i < Eerder + Laatste; ++i)
            gemaakt.push_back(commando(i));
        return gemaakt;
    }

    void ruimOp() { sluitAlsGedood(m_db); }

    // The saved tree opened on the disk fouten, then the first Laatste commands and a save on
    // it; which commands said they were made. The session then ends as a killed process does,
    // the disk healed. naOpenen and naEerste: the look-ups the open made, and to the end of
    // the first command.
    std::vector<bool> opSchijf(const QString& map, Statfouten& fouten, int& naOpenen, int& naEerste)
    {
        if (m_afdruk.leeg()) {
            QTemporaryDir eerst;
            maakOud(eerst.path());
            ruimOp();
        }
        const QString pad = map + u"/Familie.kstf"_s;
        m_afdruk.zetTerug(pad, map);
        std::vector<bool> gemaakt;
        TijdelijkeBestandsdiensten actief(fouten);
        m_db = std::make_unique<ClsDatabase>(pad, Directmodus);
        const bool open = m_db->openStamboom(false);
        naOpenen = fouten.aantal();
        for (int i = 0; i < Laatste; ++i) {
            gemaakt.push_back(open && commando(i));
            if (i == 0)
                naEerste = fouten.aantal();
        }
        if (open) {
            try {
                static_cast<void>(m_db->bewaarStamboom());
            } catch (const ClsTabelFout&) {
            }
        }
        fouten.herstel();
        ruimOp();
        return gemaakt;
    }
    const ClsDatabase& database() const { return *m_db; }

    // Per command whether the tree opened from the folder holds it whole (true) or not at
    // all (false); nullopt when it holds a part of one or does not open.
    std::optional<std::vector<bool>> inhoud(const QString& map)
    {
        markeerWerkmap(map);
        ClsDatabase db(map + u"/Familie.kstf"_s, Directmodus);
        if (!db.openStamboom(false))
            return std::nullopt;
        std::vector<bool> uit;
        // Links to Jan only the commands make, each from its own person.
        uint32_t koppelingen = 0;
        for (const ClsKoppelingRecord& k : db.koppelingen.records())
            koppelingen += k.Persoon2Id == m_jan && k.KoppelingRol == Rol ? 1 : 0;
        uint32_t verwacht = 0;
        for (int i = 0; i < Eerder + Laatste; ++i) {
            std::vector<uint32_t> ids;
            for (const ClsPersoonRecord& p : db.personen.records())
                if (db.naamTekst(p, 4, false) == voornaam(i) + u" Vries"_s)
                    ids.push_back(p.Id);
            if (ids.size() > 1)
                return std::nullopt;
            const bool persoon = ids.size() == 1;
            const bool koppeling
                = persoon && db.koppelingPositie(Databasetest::koppeling(ids.front(), m_jan, Rol)) >= 0;
            if (metKoppeling(i) && koppeling != persoon)
                return std::nullopt;
            verwacht += koppeling ? 1 : 0;
            uit.push_back(persoon);
        }
        if (koppelingen != verwacht)
            return std::nullopt;
        return uit;
    }

private:
    bool commando(int i)
    {
        Nskestrum::OpenDatabase = m_db.get();
        bool gelukt = false;
        try {
            ClsBewerkingsblok blok(*m_db);
            const uint32_t id = m_db->voegPersoonToe(Databasetest::maakPersoon(*m_db, 0, u"Vries"_s, voornaam(i)), false);
            if (id != 0 && metKoppeling(i))
                m_db->voegKoppelingToe(Databasetest::koppeling(id, m_jan, Rol), false, false, false);
            gelukt = blok.voltooi() && id != 0;
        } catch (const ClsTabelFout&) {
            // Said to the user by the program's handler.
            gelukt = false;
        }
        Nskestrum::OpenDatabase = nullptr;
        return gelukt;
    }

    std::unique_ptr<ClsDatabase> m_db;
    Boomafdruk m_afdruk;
    uint32_t m_jan = 0;
};

} // namespace

TEST(JournaalCommandosCrash, AJournalOfManyCommandsReadsBackWholeAfterAKillOrAFailureAtAnyOfItsAppends)
{
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    Journaalsessie sessie;
    std::vector<bool> gemaakt;
    Crashwerk werk;
    werk.maakOud = [&](const QString& map) { sessie.maakOud(map); };
    werk.voerUit = [&](const QString&) {
        gemaakt = sessie.laatste();
        return std::all_of(gemaakt.begin(), gemaakt.end(), [](bool b) { return b; });
    };
    werk.ruimOp = [&] { sessie.ruimOp(); };

    int stappen = 0;
    {
        QTemporaryDir map;
        const Crashrun schoon = voerCrashrunUit(werk, map.path());
        ASSERT_TRUE(schoon.gelukt);
        stappen = schoon.stappen;
        const std::optional<std::vector<bool>> na = sessie.inhoud(map.path());
        ASSERT_TRUE(na);
        EXPECT_EQ(*na, std::vector<bool>(Eerder + Laatste, true));
    }
    ASSERT_GT(stappen, 2 * Laatste);

    int half = 0;
    crashsweep(werk, stappen, [&](const Crashrun& run, const QString& map) {
        const std::optional<std::vector<bool>> na = sessie.inhoud(map);
        ASSERT_TRUE(na) << "a part of a command, or a tree that does not open";
        for (int i = 0; i < Eerder; ++i)
            EXPECT_TRUE((*na)[size_t(i)]) << "earlier command " << i;
        int aanwezig = 0;
        for (int k = 0; k < Laatste; ++k) {
            const bool daar = (*na)[size_t(Eerder + k)];
            aanwezig += daar ? 1 : 0;
            if (gemaakt[size_t(k)]) {
                EXPECT_TRUE(daar) << "command " << Eerder + k << " said it was made";
            }
            // After a crash nothing of a later command reaches the disk.
            if (run.soort == Crashstap::Crash && k > 0 && daar) {
                EXPECT_TRUE((*na)[size_t(Eerder + k - 1)]) << "command " << Eerder + k << " without the one before";
            }
        }
        if (aanwezig > 0 && aanwezig < Laatste)
            ++half;
    });
    // The sweep reached into the middle of the last commands, not only their ends.
    EXPECT_GT(half, 0);
}

// The mark a command's block gives its journal groups when the command changed more than one
// table: with every trace of the session gone (a user who removed the "~" files), a cut last
// group of such a command is damage, whose other table holds it whole, never a cut the open
// leaves out in silence; a cut last group of a command on one table alone is what a crash
// leaves, left out and said.
TEST(JournaalCommandosCrash, ACutGroupOfACommandOverTwoTablesIsDamageEvenWithoutTheSessionsTraces)
{
    for (const bool tweeTabellen : {true, false}) {
        SCOPED_TRACE(tweeTabellen ? "two tables" : "one table");
        ScriptGebruikersdiensten gebruiker;
        const ZonderDebuglog stil;
        Journaalsessie sessie;
        QTemporaryDir map;
        ASSERT_NO_FATAL_FAILURE(sessie.maakOud(map.path()));
        // One command more on one table alone when asked: the last one then changed the
        // person table only.
        if (!tweeTabellen) {
            ClsBewerkingsblok blok(const_cast<ClsDatabase&>(sessie.database()));
            auto& db = const_cast<ClsDatabase&>(sessie.database());
            const ClsPersoonRecord oud = db.personen.records().front();
            ClsPersoonRecord nieuw = oud;
            nieuw.Kleur = 0x123;
            ASSERT_TRUE(db.schrijfPersoon(oud, nieuw, false));
            ASSERT_TRUE(blok.voltooi());
        }
        const QString werkmap = sessie.database().werkMap;
        const QString journaal = sessie.database().personen.bestandsnaam() + u".journaal"_s;
        sessie.ruimOp();
        for (const QString& naam : QDir(werkmap).entryList({u"~*"_s}, QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::remove(werkmap + u'/' + naam)) << naam.toStdString();
        const QByteArray bytes = leesBestandsinhoud(journaal);
        QFile::setPermissions(journaal, QFile::ReadOwner | QFile::WriteOwner);
        zetBestandsinhoud(journaal, bytes.chopped(1));

        const qsizetype voor = gebruiker.meldingen().size();
        const std::optional<std::vector<bool>> na = sessie.inhoud(map.path());
        ASSERT_TRUE(na) << "a part of a command, or a tree that does not open";
        QString gezegd;
        for (const ScriptGebruikersdiensten::Melding& m : gebruiker.meldingen().mid(voor))
            gezegd += m.tekst + u'\n';
        if (tweeTabellen) {
            EXPECT_TRUE(gezegd.contains(u"beschadigd"_s)) << gezegd.toStdString();
            EXPECT_FALSE((*na)[Eerder - 1]) << "the damaged command taken up";
        } else {
            EXPECT_TRUE(gezegd.contains(u"niet worden overgenomen"_s)) << gezegd.toStdString();
            EXPECT_TRUE((*na)[Eerder - 1]);
        }
    }
}

// Every look-up of a file's state failing from one call on, from the end of the open into the
// first of four commands on the person and link journals, and the save after them; then the
// disk heals and the killed session's folder is opened as the next start opens it. Each
// command is there whole or not at all, as it said: none of a refused one comes back by a
// later write of a table read back while the disk failed.
TEST(JournaalCommandosCrash, ACommandRefusedWhileEveryLookUpFailsIsRefusedInEveryJournalAfterTheDiskHeals)
{
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    Journaalsessie sessie;
    int naOpenen = 0;
    int naEerste = 0;
    {
        QTemporaryDir map;
        Statfouten teller;
        const std::vector<bool> gemaakt = sessie.opSchijf(map.path(), teller, naOpenen, naEerste);
        ASSERT_EQ(gemaakt, std::vector<bool>(Laatste, true));
        const std::optional<std::vector<bool>> na = sessie.inhoud(map.path());
        ASSERT_TRUE(na);
        for (int i = 0; i < Laatste; ++i)
            EXPECT_TRUE((*na)[size_t(i)]);
    }
    ASSERT_GT(naEerste, naOpenen + 2);
    int geweigerd = 0;
    // A point in two: the look-ups come in runs of a kind.
    for (int vanaf = std::max(1, naOpenen - 12); vanaf <= naEerste; vanaf += 2) {
        SCOPED_TRACE(testing::Message() << "look-ups fail from call " << vanaf << " on (" << naOpenen << " in the open, "
                                        << naEerste << " to the end of the first command)");
        QTemporaryDir map;
        Statfouten fouten;
        fouten.faalVanaf(vanaf);
        int a = 0;
        int b = 0;
        const std::vector<bool> gemaakt = sessie.opSchijf(map.path(), fouten, a, b);
        geweigerd += gemaakt.front() ? 0 : 1;
        const std::optional<std::vector<bool>> na = sessie.inhoud(map.path());
        EXPECT_TRUE(na) << "a part of a command, or a tree that does not open";
        if (!na)
            continue;
        for (int i = 0; i < Laatste; ++i)
            EXPECT_EQ((*na)[size_t(i)], gemaakt[size_t(i)]) << "command " << i;
    }
    EXPECT_GT(geweigerd, 0);
}
