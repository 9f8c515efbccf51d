// Every kind of save (the tree container, a table, an INI file, a GEDCOM export) goes
// through the one crash-safe writer. For each step of a save, that step fails, or the
// machine goes down there and loses everything that was not flushed: afterwards the file
// is the old one or the new one, whole, and a save that said it succeeded left the new one.
// A tree file is saved both whole and in place (through its journal, completed at the next
// open after a crash).

#include "database/ClsBewerkingsblok.h"
#include "database/DatabaseTesthulp.h"
#include "database/Stamboombestanden.h"
#include "gedcom/ClsGedcomSchrijver.h"
#include "gedcom/GedcomSchrijverTesthulp.h"
#include "platform/ClsIniBestand.h"
#include "platform/Crashsweep.h"
#include "store/ClsBestandMetTekstrecords.h"
#include "store/ClsBestandbasis.h"
#include "store/ClsTabelFout.h"
#include "util/Nskestrum.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

enum class Uitkomst { Oud, Nieuw, Anders };

QByteArray lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ontbreekt>");
}

void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhoud);
}

// One kind of save, in a folder of its own: the old state is made, then the save runs
// under the double, then what is on disk is judged.
class Bewaring {
public:
    virtual ~Bewaring() = default;
    virtual void maakOud(const QString& map) = 0;
    virtual bool bewaar(const QString& map) = 0;
    // Ends what the save left open, under the services that are then installed.
    virtual void ruimOp() {}
    virtual Uitkomst beoordeel(const QString& map) = 0;
};

// A file kind: old and new are two byte images of one file.
class Bestandsbewaring : public Bewaring {
public:
    Uitkomst beoordeel(const QString& map) override
    {
        const QByteArray nu = lees(map + u'/' + bestand());
        if (nu == m_oud)
            return Uitkomst::Oud;
        if (nu == m_nieuw)
            return Uitkomst::Nieuw;
        return beoordeelAnders(map);
    }
    // The images of a clean run.
    void leer(const QString& map, bool nieuw) { (nieuw ? m_nieuw : m_oud) = lees(map + u'/' + bestand()); }

protected:
    virtual QString bestand() const = 0;
    // A file that is neither image byte for byte.
    virtual Uitkomst beoordeelAnders(const QString&) { return Uitkomst::Anders; }
    QByteArray m_oud, m_nieuw;
};

class Teksttabel : public Bestandsbewaring {
public:
    void maakOud(const QString& map) override
    {
        ClsBestandMetTekstrecords t(u"Achternaam"_s, 1, 1, 0);
        t.open(map + u'/' + bestand());
        t.tekstId(u"Vries"_s, true);
        ASSERT_TRUE(t.bewaar());
    }
    bool bewaar(const QString& map) override
    {
        m_tabel = std::make_unique<ClsBestandMetTekstrecords>(u"Achternaam"_s, 1, 0, 0);
        try {
            m_tabel->open(map + u'/' + bestand());
            m_tabel->tekstId(u"Bakker"_s, true);
            m_tabel->tekstId(u"Smit"_s, true);
            return m_tabel->bewaar();
        } catch (const ClsTabelFout&) {
            return false;
        }
    }
    void ruimOp() override { m_tabel.reset(); }

protected:
    QString bestand() const override { return u"boom_an.ksf"_s; }
    std::unique_ptr<ClsBestandMetTekstrecords> m_tabel;
};

class Inibestand : public Bestandsbewaring {
public:
    void maakOud(const QString& map) override
    {
        schrijf(map + u'/' + bestand(), "[Algemeen]\r\nNaam=oud\r\nTaal=nl\r\n");
    }
    bool bewaar(const QString& map) override
    {
        ClsIniBestand ini(map + u'/' + bestand());
        ini.schrijfTekst(u"Algemeen", u"Naam", u"nieuw met een langere waarde");
        try {
            ini.bewaar();
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    }

protected:
    QString bestand() const override { return u"boom.ini"_s; }
};

class Gedcomexport : public Bestandsbewaring {
public:
    void maakOud(const QString& map) override { schrijf(map + u'/' + bestand(), "0 HEAD\r\n1 NOTE oud\r\n0 TRLR\r\n"); }
    bool bewaar(const QString& map) override
    {
        ClsGedcomSchrijver schrijver(gedcomtest::Instellingen(ClsGedcomSchrijver::Gedcom551));
        return schrijver.WriteFile(map + u'/' + bestand(), 2);
    }

protected:
    QString bestand() const override { return u"boom.ged"_s; }
};

class Stamboom : public Bestandsbewaring {
public:
    // With notitielengte, Jan's note is that long: the tree file is then large beside what an
    // added person changes, and the save writes in place.
    // With kinderen, that many more persons: the person table is then large enough for a
    // journal, and the save folds it in in place.
    // With hernoemen, the session gives every other child a new first name in bulk (as a
    // merge of texts does) instead of adding a person: the person table keeps its size and
    // place, and the save writes the changed fields in place.
    // With verwijderen, the session deletes the second child instead of adding a person.
    // With 600,000 note characters and thousands of children the note and person tables are
    // large enough for free room behind them in the tree file, and the person table keeps
    // its journal from one save to the next.
    explicit Stamboom(int notitielengte = 0, int kinderen = 0, bool hernoemen = false, bool verwijderen = false)
        : m_notitielengte(notitielengte), m_kinderen(kinderen), m_hernoemen(hernoemen), m_verwijderen(verwijderen)
    {
    }

    void maakOud(const QString& map) override
    {
        Databasetest::zorgVoorPakker();
        const QString pad = map + u"/Familie.kstf"_s;
        // The old tree is made once; each run starts from a copy of its file.
        if (m_boombestand.isEmpty()) {
            {
                ClsDatabase nieuw(pad, Directmodus);
                ASSERT_TRUE(nieuw.nieuweStamboom(QString()));
            }
            auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
            ASSERT_TRUE(db->openStamboom(false));
            ClsPersoonRecord jan = Databasetest::maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s);
            if (m_notitielengte > 0)
                jan.NotitieIdPersoon = int32_t(db->notities.tekstId(QString(m_notitielengte, u'n'), true));
            db->voegPersoonToe(jan, false);
            // Many children are added in memory mode, written once.
            const bool bulk = m_kinderen > 1000;
            if (bulk) {
                ASSERT_TRUE(db->zetBulkModus(Geheugenmodus, true));
            }
            for (int i = 0; i < m_kinderen; ++i)
                db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Vries"_s, kindnaam(i)), false);
            if (bulk) {
                ASSERT_TRUE(db->zetBulkModus(Directmodus, true));
            }
            ASSERT_TRUE(db->bewaarStamboom());
            // A second save with a person added puts the tables that grow at the end, where
            // the save of the run finds them.
            if (m_notitielengte > 0) {
                db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Bos"_s, u"Kees"_s), false);
                ASSERT_TRUE(db->bewaarStamboom());
            }
            db.reset();
            m_boombestand = lees(pad);
            m_ini = lees(map + u"/Familie.ini"_s);
        } else {
            schrijf(pad, m_boombestand);
            if (!m_ini.startsWith("<"))
                schrijf(map + u"/Familie.ini"_s, m_ini);
        }
        // The session that saves: open, with a change that its tree file lacks.
        m_db = std::make_unique<ClsDatabase>(pad, Directmodus);
        ASSERT_TRUE(m_db->openStamboom(false));
        // The plain kind's tree file is touched after the open, as another program may do:
        // its save then writes the whole file.
        if (m_notitielengte == 0) {
            QFile f(pad);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        // The deletion writes to the person table's journal: it does not replace its file.
        m_personenVoorVerwijderen = inode(m_db->personen.bestandsnaam());
        if (m_verwijderen) {
            for (const ClsPersoonRecord& p : m_db->personen.records()) {
                if (m_db->naamTekst(p, 4, false) == verwijderdeNaam()) {
                    ASSERT_TRUE(m_db->verwijderPersoon(p));
                    return;
                }
            }
            FAIL() << "no person to delete";
        }
        if (!m_hernoemen) {
            m_db->voegPersoonToe(Databasetest::maakPersoon(*m_db, 0, u"Smit"_s, u"Piet"_s), false);
            return;
        }
        ASSERT_TRUE(m_db->zetBulkModus(Geheugenmodus, true));
        std::set<int32_t> hernoemd;
        for (int i = 0; i < m_kinderen; i += 2)
            hernoemd.insert(int32_t(m_db->voornamen.vindTekst(kindnaam(i))));
        const int32_t nieuw = int32_t(m_db->voornamen.tekstId(u"Hernoemd"_s, true));
        m_db->personen.wijzigAllesInGeheugen([&](ClsPersoonRecord& p) {
            if (!hernoemd.contains(p.VoornaamId))
                return false;
            p.VoornaamId = nieuw;
            return true;
        });
        m_db->sorteerPersonen();
        ASSERT_TRUE(m_db->zetBulkModus(Directmodus, true));
    }
    bool bewaar(const QString& map) override
    {
        const ino_t voor = inode(map + u"/Familie.kstf"_s);
        const ino_t personen = inode(m_db->personen.bestandsnaam());
        const bool gelukt = m_db->bewaarStamboom();
        // With the persons added, the person table's fold-in goes in place as well.
        m_terPlaatse = gelukt && inode(map + u"/Familie.kstf"_s) == voor
            && (m_kinderen == 0 || m_hernoemen || inode(m_db->personen.bestandsnaam()) == personen)
            && (!m_verwijderen || inode(m_db->personen.bestandsnaam()) == m_personenVoorVerwijderen);
        return gelukt;
    }
    void ruimOp() override { m_db.reset(); }
    // Whether the last save that succeeded wrote into the tree file it found, and whether
    // this kind's saves are meant to.
    bool terPlaatse() const { return m_terPlaatse; }
    bool moetTerPlaatse() const { return m_notitielengte > 0; }
    QStringList oudeNamen() const
    {
        QStringList namen = m_notitielengte > 0 ? QStringList{u"Jan Vries"_s, u"Kees Bos"_s} : QStringList{u"Jan Vries"_s};
        for (int i = 0; i < m_kinderen; ++i)
            namen << kindnaam(i) + u" Vries"_s;
        namen.sort();
        return namen;
    }
    QStringList nieuweNamen() const
    {
        QStringList namen = oudeNamen();
        if (m_verwijderen) {
            namen.removeOne(verwijderdeNaam());
        } else if (m_hernoemen) {
            for (int i = 0; i < m_kinderen; i += 2)
                namen.replace(namen.indexOf(kindnaam(i) + u" Vries"_s), u"Hernoemd Vries"_s);
        } else {
            namen << u"Piet Smit"_s;
        }
        namen.sort();
        return namen;
    }
    // The names the tree opens with; the runs judge it by its bytes, the old and the new
    // image of a clean run, each of which opens whole.
    QStringList namenNaOpenen(const QString& map) const
    {
        ClsDatabase db(map + u"/Familie.kstf"_s, Directmodus);
        if (!db.openStamboom(false))
            return {};
        QStringList namen;
        for (const ClsPersoonRecord& p : db.personen.records())
            namen << db.naamTekst(p, 4, false);
        namen.sort();
        return namen;
    }

protected:
    QString bestand() const override { return u"Familie.kstf"_s; }
    // A tree file whose bytes differ (its record may carry other counts) is judged by what
    // it opens with.
    Uitkomst beoordeelAnders(const QString& map) override
    {
        const QStringList namen = namenNaOpenen(map);
        if (namen == oudeNamen())
            return Uitkomst::Oud;
        if (namen == nieuweNamen())
            return Uitkomst::Nieuw;
        return Uitkomst::Anders;
    }

private:
    static QString kindnaam(int i) { return u"Kind"_s + QString::number(1000 + i); }
    static QString verwijderdeNaam() { return kindnaam(1) + u" Vries"_s; }
    static ino_t inode(const QString& pad)
    {
        struct stat st {};
        return ::stat(QFile::encodeName(pad).constData(), &st) == 0 ? st.st_ino : 0;
    }

    int m_notitielengte = 0;
    int m_kinderen = 0;
    bool m_hernoemen = false;
    bool m_verwijderen = false;
    bool m_terPlaatse = false;
    ino_t m_personenVoorVerwijderen = 0;
    std::unique_ptr<ClsDatabase> m_db;
    QByteArray m_boombestand;
    QByteArray m_ini;
};

// The save that ends an import: the new tree's working files were written unflushed, and
// the save makes them durable. A crash at any step opens the empty tree or the imported one.
class Importstamboom : public Bewaring {
public:
    void maakOud(const QString& map) override
    {
        Databasetest::zorgVoorPakker();
        const QString pad = map + u"/Import.kstf"_s;
        if (m_leeg.isEmpty()) {
            {
                ClsDatabase nieuw(pad, Directmodus);
                ASSERT_TRUE(nieuw.nieuweStamboom(QString()));
            }
            m_leeg = lees(pad);
            m_ini = lees(map + u"/Import.ini"_s);
        } else {
            schrijf(pad, m_leeg);
            if (!m_ini.startsWith("<"))
                schrijf(map + u"/Import.ini"_s, m_ini);
        }
        m_db = std::make_unique<ClsDatabase>(pad, Directmodus);
        ASSERT_TRUE(m_db->openStamboom(false));
        ASSERT_TRUE(m_db->stelVastleggenUit());
        m_db->voegPersoonToe(Databasetest::maakPersoon(*m_db, 0, u"Vries"_s, u"Jan"_s), false);
    }
    bool bewaar(const QString&) override { return m_db->bewaarStamboom(); }
    void ruimOp() override { m_db.reset(); }
    Uitkomst beoordeel(const QString& map) override
    {
        ClsDatabase db(map + u"/Import.kstf"_s, Directmodus);
        if (!db.openStamboom(false))
            return Uitkomst::Anders;
        QStringList namen;
        for (const ClsPersoonRecord& p : db.personen.records())
            namen << db.naamTekst(p, 4, false);
        if (namen.isEmpty())
            return Uitkomst::Oud;
        return namen == QStringList{u"Jan Vries"_s} ? Uitkomst::Nieuw : Uitkomst::Anders;
    }
    ClsDatabase& database() { return *m_db; }

private:
    std::unique_ptr<ClsDatabase> m_db;
    QByteArray m_leeg;
    QByteArray m_ini;
};

// The tables' saves as bulk work ends (a merge of two texts): each table is written beside
// its file, then all are flushed and put in place together, so that the tables are all old
// or all new. Only a rename that fails after an earlier one succeeded leaves those before
// it in place, which the reeks says (its caller then reads the tables again); a crash never
// leaves some of each.
class Tabelreeks : public Bewaring {
public:
    void maakOud(const QString& map) override
    {
        for (const auto& [alias, naam] : tabellen()) {
            ClsBestandMetTekstrecords t(alias, 1, 1, 0);
            t.open(map + u'/' + naam);
            t.tekstId(u"Vries"_s, true);
            ASSERT_TRUE(t.bewaar());
        }
    }
    bool bewaar(const QString& map) override
    {
        m_deelsOpPlaats = false;
        try {
            ClsBewaarreeks reeks;
            for (const auto& [alias, naam] : tabellen()) {
                auto& t = m_tabellen.emplace_back(std::make_unique<ClsBestandMetTekstrecords>(alias, 1, 0, 0));
                t->open(map + u'/' + naam);
                t->tekstId(u"Bakker"_s, true);
                t->tekstId(u"Smit"_s, true);
                if (!t->bewaar())
                    return false;
            }
            const bool gelukt = reeks.zetInPlaats();
            const auto* crash = dynamic_cast<const CrashBestandsdiensten*>(&Bestandsdiensten());
            m_deelsOpPlaats = !gelukt && !(crash && crash->gecrasht())
                && reeks.foutTekst().contains(u"eerdere bestanden van de reeks staan al op hun plaats"_s);
            return gelukt;
        } catch (const ClsTabelFout&) {
            return false;
        }
    }
    void ruimOp() override { m_tabellen.clear(); }
    // Each table as it opens: old (Vries alone) or new (with Bakker and Smit).
    Uitkomst beoordeel(const QString& map) override
    {
        int oud = 0;
        int nieuw = 0;
        for (const auto& [alias, naam] : tabellen()) {
            ClsBestandMetTekstrecords t(alias, 1, 0, 0);
            try {
                t.open(map + u'/' + naam);
            } catch (const ClsTabelFout&) {
                return Uitkomst::Anders;
            }
            const bool vries = t.vindTekst(u"Vries"_s) != 0;
            const bool bakker = t.vindTekst(u"Bakker"_s) != 0;
            const bool smit = t.vindTekst(u"Smit"_s) != 0;
            oud += int(vries && !bakker && !smit);
            nieuw += int(vries && bakker && smit);
        }
        const int n = int(tabellen().size());
        if (oud == n)
            return Uitkomst::Oud;
        // Some new in place, as the failure said: counted with the new ones.
        if (nieuw == n || (m_deelsOpPlaats && oud + nieuw == n && nieuw > 0))
            return Uitkomst::Nieuw;
        return Uitkomst::Anders;
    }

private:
    static std::vector<std::pair<QString, QString>> tabellen()
    {
        return {{u"Achternaam"_s, u"boom_an.ksf"_s}, {u"Voornaam"_s, u"boom_vn.ksf"_s}, {u"Beroep"_s, u"boom_be.ksf"_s}};
    }
    std::vector<std::unique_ptr<ClsBestandMetTekstrecords>> m_tabellen;
    bool m_deelsOpPlaats = false;
};

// A command that edits many records in direct mode as one block: every other child gets a
// new first name and a new code (texts the block adds). The person table is large enough
// for a journal, the name and code tables are written whole; all of it goes
// in place together at the block's end. The tree file itself is not touched: the tree opens
// from its working folder, with the command whole or not at all.
class Meerrecordsbewerking : public Bewaring {
public:
    void maakOud(const QString& map) override
    {
        Databasetest::zorgVoorPakker();
        const QString pad = map + u"/Familie.kstf"_s;
        if (m_boombestand.isEmpty()) {
            {
                ClsDatabase nieuw(pad, Directmodus);
                ASSERT_TRUE(nieuw.nieuweStamboom(QString()));
            }
            auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
            ASSERT_TRUE(db->openStamboom(false));
            ASSERT_TRUE(db->zetBulkModus(Geheugenmodus, true));
            for (int i = 0; i < Kinderen; ++i)
                db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Vries"_s, kindnaam(i)), false);
            ASSERT_TRUE(db->zetBulkModus(Directmodus, true));
            ASSERT_TRUE(db->bewaarStamboom());
            db.reset();
            m_boombestand = lees(pad);
            m_ini = lees(map + u"/Familie.ini"_s);
        } else {
            schrijf(pad, m_boombestand);
            if (!m_ini.startsWith("<"))
                schrijf(map + u"/Familie.ini"_s, m_ini);
        }
        m_db = std::make_unique<ClsDatabase>(pad, Directmodus);
        ASSERT_TRUE(m_db->openStamboom(false));
    }
    bool bewaar(const QString&) override
    {
        try {
            ClsBewerkingsblok blok(*m_db);
            const uint32_t naam = m_db->voornamen.tekstId(u"Hernoemd"_s, true);
            const uint32_t code = m_db->codes.tekstId(u"B1"_s, true);
            std::vector<ClsPersoonRecord> te;
            for (const ClsPersoonRecord& p : m_db->personen.records())
                if (m_db->voornamen.geefTekst(uint32_t(p.VoornaamId)).endsWith(u'0'))
                    te.push_back(p);
            for (const ClsPersoonRecord& oud : te) {
                ClsPersoonRecord nieuw = oud;
                nieuw.VoornaamId = int32_t(naam);
                nieuw.CodeId = int32_t(code);
                if (!m_db->schrijfPersoon(oud, nieuw, false))
                    return false;
            }
            return blok.voltooi();
        } catch (const ClsTabelFout&) {
            return false;
        }
    }
    // The session ends as a killed process does, without the close that would throw the
    // unsaved working folder away: the next open takes it up again.
    void ruimOp() override
    {
        if (m_db)
            m_db->isGeopend = false;
        m_db.reset();
    }
    Uitkomst beoordeel(const QString& map) override
    {
        Databasetest::markeerWerkbestandenGewijzigd(map + u"/"_s + QString::fromUtf16(Werkmapmarkering) + u"Familie"_s);
        ClsDatabase db(map + u"/Familie.kstf"_s, Directmodus);
        if (!db.openStamboom(false))
            return Uitkomst::Anders;
        QStringList namen;
        for (const ClsPersoonRecord& p : db.personen.records())
            namen << db.naamTekst(p, 4, false) + u'/' + db.codes.geefTekst(uint32_t(p.CodeId));
        namen.sort();
        if (namen == lijst(false))
            return Uitkomst::Oud;
        return namen == lijst(true) ? Uitkomst::Nieuw : Uitkomst::Anders;
    }

private:
    // Enough for a journal of the person table.
    static constexpr int Kinderen = 400;
    static QString kindnaam(int i) { return u"Kind"_s + QString::number(1000 + i); }
    static QStringList lijst(bool nieuw)
    {
        QStringList namen;
        for (int i = 0; i < Kinderen; ++i)
            namen << (nieuw && kindnaam(i).endsWith(u'0') ? u"Hernoemd Vries/B1"_s : kindnaam(i) + u" Vries/"_s);
        namen.sort();
        return namen;
    }

    std::unique_ptr<ClsDatabase> m_db;
    QByteArray m_boombestand;
    QByteArray m_ini;
};

struct Soort {
    const char* naam;
    std::function<std::unique_ptr<Bewaring>()> maak;
};

class BewarenCrash : public testing::TestWithParam<Soort> {
protected:
    void SetUp() override
    {
        m_debug = Nskestrum::DebugLogging;
        Nskestrum::DebugLogging = false;
    }
    void TearDown() override { Nskestrum::DebugLogging = m_debug; }

    ScriptGebruikersdiensten gebruiker;
    bool m_debug = false;
};

// (step that fails or crashes) -> (result of the save, what is on disk after).
TEST_P(BewarenCrash, EveryStepThatFailsOrCrashesLeavesTheOldOrTheNewFileWhole)
{
    const Soort& soort = GetParam();
    std::unique_ptr<Bewaring> voorbeeld = soort.maak();
    auto* bestand = dynamic_cast<Bestandsbewaring*>(voorbeeld.get());
    Crashwerk werk;
    werk.maakOud = [&](const QString& map) { voorbeeld->maakOud(map); };
    werk.voerUit = [&](const QString& map) { return voorbeeld->bewaar(map); };
    werk.ruimOp = [&] { voorbeeld->ruimOp(); };
    // A clean run: how many changing steps the save takes, and its old and new images.
    int stappen = 0;
    {
        QTemporaryDir map;
        const Crashrun schoon = voerCrashrunUit(werk, map.path(), Crashstap::Geen, 0, [&] {
            if (bestand)
                bestand->leer(map.path(), false);
        });
        ASSERT_TRUE(schoon.gelukt);
        stappen = schoon.stappen;
        if (bestand)
            bestand->leer(map.path(), true);
        ASSERT_EQ(voorbeeld->beoordeel(map.path()), Uitkomst::Nieuw);
        if (auto* boom = dynamic_cast<Stamboom*>(voorbeeld.get())) {
            EXPECT_EQ(boom->terPlaatse(), boom->moetTerPlaatse());
            EXPECT_EQ(boom->namenNaOpenen(map.path()), boom->nieuweNamen());
        }
    }
    ASSERT_GT(stappen, 3);

    std::map<std::pair<bool, Uitkomst>, int> tabel;
    // After a crash only the disk counts; steps after the last flush (attributes) may still
    // have let the save answer true.
    crashsweep(werk, stappen, [&](const Crashrun& run, const QString& map) {
        const Uitkomst u = voorbeeld->beoordeel(map);
        EXPECT_NE(u, Uitkomst::Anders);
        // A save that says it succeeded has left the new file.
        if (run.gelukt) {
            EXPECT_EQ(u, Uitkomst::Nieuw);
        }
        ++tabel[{run.soort == Crashstap::Crash, u}];
    });
    // A crash or a failure before the rename keeps the old file; a failed folder flush
    // has the new one in place (and says so).
    EXPECT_GT((tabel[{true, Uitkomst::Oud}]), 0);
    EXPECT_GT((tabel[{false, Uitkomst::Oud}]), 0);
    EXPECT_GT((tabel[{false, Uitkomst::Nieuw}]), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Soorten, BewarenCrash,
    testing::Values(Soort{"stamboom", []() -> std::unique_ptr<Bewaring> { return std::make_unique<Stamboom>(); }},
                    Soort{"stamboomterplaatse",
                          []() -> std::unique_ptr<Bewaring> { return std::make_unique<Stamboom>(200'000); }},
                    Soort{"import", []() -> std::unique_ptr<Bewaring> { return std::make_unique<Importstamboom>(); }},
                    Soort{"stamboommettabelterplaatse",
                          []() -> std::unique_ptr<Bewaring> { return std::make_unique<Stamboom>(200'000, 300); }},
                    Soort{"stamboomverwijderdterplaatse",
                          []() -> std::unique_ptr<Bewaring> { return std::make_unique<Stamboom>(200'000, 300, false, true); }},
                    Soort{"stamboommetruimteenjournaalterplaatse",
                          []() -> std::unique_ptr<Bewaring> { return std::make_unique<Stamboom>(600'000, 4'500); }},
                    Soort{"stamboommetruimteverwijderdterplaatse",
                          []() -> std::unique_ptr<Bewaring> { return std::make_unique<Stamboom>(600'000, 4'500, false, true); }},
                    Soort{"stamboommetveldenterplaatse",
                          []() -> std::unique_ptr<Bewaring> { return std::make_unique<Stamboom>(200'000, 300, true); }},
                    Soort{"meerrecordsbewerking",
                          []() -> std::unique_ptr<Bewaring> { return std::make_unique<Meerrecordsbewerking>(); }},
                    Soort{"tabel", []() -> std::unique_ptr<Bewaring> { return std::make_unique<Teksttabel>(); }},
                    Soort{"tabelreeks", []() -> std::unique_ptr<Bewaring> { return std::make_unique<Tabelreeks>(); }},
                    Soort{"ini", []() -> std::unique_ptr<Bewaring> { return std::make_unique<Inibestand>(); }},
                    Soort{"gedcom", []() -> std::unique_ptr<Bewaring> { return std::make_unique<Gedcomexport>(); }}),
    [](const auto& info) { return std::string(info.param.naam); });

// Every file of a working folder, by its path inside it.
std::map<QString, QByteArray> inhoudVan(const QString& map)
{
    std::map<QString, QByteArray> inhoud;
    QDirIterator it(map, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pad = it.next();
        inhoud[pad.mid(map.size())] = lees(pad);
    }
    return inhoud;
}

// Once the import's save has succeeded, the machine going down keeps its working folder as
// it is, without the mark that has a crashed folder thrown away: the session's later edits
// are then taken up again as in any other session.
TEST(BewarenCrashImport, AfterTheImportsSaveTheWorkingFolderSurvivesAPowerLossWhole)
{
    ScriptGebruikersdiensten gebruiker;
    QTemporaryDir map;
    Importstamboom import;
    import.maakOud(map.path());
    const QString werkmap = import.database().werkMap;
    CrashBestandsdiensten diensten(map.path());
    std::map<QString, QByteArray> voor;
    {
        TijdelijkeBestandsdiensten actief(diensten);
        ASSERT_TRUE(import.bewaar(map.path()));
        voor = inhoudVan(werkmap);
        diensten.crashBij(diensten.aantalStappen() + 1);
        EXPECT_FALSE(Bestandsdiensten().maakMap(map.path() + u"/na"_s));
        ASSERT_TRUE(diensten.gecrasht());
        import.ruimOp();
    }
    diensten.herstelNaCrash();
    EXPECT_FALSE(voor.empty());
    EXPECT_EQ(voor.count(u'/' + QString::fromUtf16(Onvoltooidbestandsnaam)), 0u);
    EXPECT_EQ(inhoudVan(werkmap), voor);
}

} // namespace
