#pragma once
// The crash test of a command on an open tree in direct mode: the command runs with each of
// its changing file steps failing and crashing, and the tree is then taken up again from
// its working folder, as the next start after a crash takes it up. Each run is judged by
// what that tree holds: the state before the command (Oud), after it (Nieuw), or neither
// (Anders, a fault).

#include "database/DatabaseTesthulp.h"
#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/Stamboombestanden.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/Crashsweep.h"
#include "util/Nskestrum.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QDirIterator>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <utility>

enum class Werkmapuitkomst { Oud, Nieuw, Anders };

// A tree file or INI file as bytes, kept to put the old state down again for every run.
inline QByteArray leesBestandsinhoud(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void zetBestandsinhoud(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(inhoud), inhoud.size());
}

// The tree file and the INI file beside it as the fixture left them, put down again before
// every run of a sweep.
struct Boomafdruk {
    QByteArray boom;
    QByteArray ini;

    bool leeg() const { return boom.isEmpty(); }
    void neem(const QString& pad, const QString& map)
    {
        boom = leesBestandsinhoud(pad);
        ini = leesBestandsinhoud(map + QStringLiteral("/Familie.ini"));
    }
    void zetTerug(const QString& pad, const QString& map) const
    {
        zetBestandsinhoud(pad, boom);
        if (!ini.isEmpty())
            zetBestandsinhoud(map + QStringLiteral("/Familie.ini"), ini);
    }
};

// Sets the archive marks that a disk keeps with the files, which the crash double does not
// put back: the open then takes the working folder of the tree "<naam>.kstf" up whatever it
// holds.
inline void markeerWerkmap(const QString& map, const QString& naam = QStringLiteral("Familie"))
{
    Databasetest::markeerWerkbestandenGewijzigd(map + u'/' + QString::fromUtf16(Werkmapmarkering) + naam);
}

// The session ends as a killed process does, without the close that would throw the
// unsaved working folder away.
inline void sluitAlsGedood(std::unique_ptr<ClsDatabase>& db)
{
    if (db)
        db->isGeopend = false;
    db.reset();
}

// The log without its DEBUG lines for the length of a scope: a sweep writes many.
struct ZonderDebuglog {
    const bool vorige = Nskestrum::DebugLogging;
    ZonderDebuglog() { Nskestrum::DebugLogging = false; }
    ~ZonderDebuglog() { Nskestrum::DebugLogging = vorige; }
    ZonderDebuglog(const ZonderDebuglog&) = delete;
    ZonderDebuglog& operator=(const ZonderDebuglog&) = delete;
};

// The clean run must leave Nieuw; then every run of the sweep must leave Oud or Nieuw, Nieuw
// when the command said it succeeded; a failure and a crash must each have left Oud in some
// run and a crash Nieuw in another (so that the sweep reached past the command's point of
// no return).
inline void sweepOudOfNieuw(const Crashwerk& werk, const std::function<Werkmapuitkomst(const QString& map)>& beoordeel)
{
    int stappen = 0;
    {
        QTemporaryDir map;
        const Crashrun schoon = voerCrashrunUit(werk, map.path());
        ASSERT_TRUE(schoon.gelukt);
        stappen = schoon.stappen;
        ASSERT_EQ(beoordeel(map.path()), Werkmapuitkomst::Nieuw);
    }
    ASSERT_GT(stappen, 3);
    std::map<std::pair<bool, Werkmapuitkomst>, int> tabel;
    crashsweep(werk, stappen, [&](const Crashrun& run, const QString& map) {
        const Werkmapuitkomst u = beoordeel(map);
        EXPECT_NE(u, Werkmapuitkomst::Anders);
        if (run.gelukt) {
            EXPECT_EQ(u, Werkmapuitkomst::Nieuw);
        }
        ++tabel[{run.soort == Crashstap::Crash, u}];
    });
    EXPECT_GT((tabel[{true, Werkmapuitkomst::Oud}]), 0);
    EXPECT_GT((tabel[{false, Werkmapuitkomst::Oud}]), 0);
    EXPECT_GT((tabel[{true, Werkmapuitkomst::Nieuw}]), 0);
}

// The words a run told the user that name a disk error as something else: a file that is
// there said to be missing, or a save that failed without its cause. Empty when there are none.
inline QStringList verkeerdGezegd(const QList<ScriptGebruikersdiensten::Melding>& meldingen)
{
    QStringList uit;
    for (const ScriptGebruikersdiensten::Melding& m : meldingen) {
        if (m.tekst.contains(QStringLiteral("is niet aanwezig")) || m.tekst.contains(QStringLiteral("bestaat niet"))
            || m.tekst == QStringLiteral("Er is een fout opgetreden tijdens het bewaren."))
            uit << m.tekst;
    }
    return uit;
}

// A disk that keeps failing: the command runs with every call of stap failing from its n-th
// on, for each n the command makes, and the tree is then taken up as the next start takes it
// up. Every run leaves Oud or Nieuw, and what the command said matches it: "not saved, as
// before" (ClsBewerkingsblok::Foutmelding) only with Oud; success, or the message that the
// change stands (Vastgelegdmelding), only with Nieuw; no message names a file that is there
// as missing. Some run must stand with Nieuw and another stay Oud, so that the failures
// reached past the commit record and before it.
// With inSessie, the disk then works again and the same session judges its open tree: it
// reads every table as the session holds it and saves it. A change that stands must read as
// standing and be kept by that save; a command that was not made reads as before, unless
// the disk failed under the tables' reading back too: the session then holds no whole tree
// (Anders), and inSessie checks that its save refused. Without voorbijVastlegging no run
// needs to reach past the commit record (a check that fails refuses the command before it).
inline void sweepBlijvendeFout(const Crashwerk& werk, FoutBestandsdiensten::Stap stap, ScriptGebruikersdiensten& gebruiker,
                               const std::function<Werkmapuitkomst(const QString& map)>& beoordeel,
                               const std::function<Werkmapuitkomst()>& inSessie = {}, bool voorbijVastlegging = true)
{
    struct Run {
        bool oudGemaakt = true;
        bool gelukt = false;
        int aanroepen = 0;
        std::optional<Werkmapuitkomst> sessie;
    };
    const auto voerUit = [&](const QString& map, int vanaf) {
        Run run;
        if (!zonderFataleFout([&] { werk.maakOud(map); })) {
            ADD_FAILURE() << "the old state could not be made in " << map.toStdString() << "; the work did not run";
            run.oudGemaakt = false;
            werk.ruimOp();
            return run;
        }
        FoutBestandsdiensten fouten;
        if (vanaf > 0)
            fouten.faalBij(stap, vanaf, EIO, true);
        TijdelijkeBestandsdiensten actief(fouten);
        run.gelukt = werk.voerUit(map);
        run.aanroepen = fouten.aantalAanroepen(stap);
        if (inSessie) {
            fouten.herstel();
            run.sessie = inSessie();
        }
        werk.ruimOp();
        return run;
    };
    int aanroepen = 0;
    {
        QTemporaryDir map;
        const Run run = voerUit(map.path(), 0);
        ASSERT_TRUE(run.gelukt);
        aanroepen = run.aanroepen;
        ASSERT_EQ(beoordeel(map.path()), Werkmapuitkomst::Nieuw);
        if (run.sessie) {
            ASSERT_EQ(*run.sessie, Werkmapuitkomst::Nieuw);
        }
    }
    ASSERT_GT(aanroepen, 1);
    int oud = 0;
    int blijftStaan = 0;
    for (int vanaf = 1; vanaf <= aanroepen; ++vanaf) {
        SCOPED_TRACE(testing::Message() << "blijvende fout vanaf aanroep " << vanaf);
        QTemporaryDir map;
        const qsizetype eerder = gebruiker.meldingen().size();
        const Run run = voerUit(map.path(), vanaf);
        if (!run.oudGemaakt)
            return;
        const bool gelukt = run.gelukt;
        bool nietBewaard = false;
        bool staat = false;
        const QList<ScriptGebruikersdiensten::Melding> gezegd = gebruiker.meldingen().mid(eerder);
        for (const ScriptGebruikersdiensten::Melding& m : gezegd) {
            nietBewaard = nietBewaard || m.tekst.startsWith(ClsBewerkingsblok::Foutmelding());
            staat = staat || m.tekst.startsWith(ClsBewerkingsblok::Vastgelegdbegin());
        }
        EXPECT_EQ(verkeerdGezegd(gezegd), QStringList()) << verkeerdGezegd(gezegd).join(u'\n').toStdString();
        const Werkmapuitkomst u = beoordeel(map.path());
        EXPECT_NE(u, Werkmapuitkomst::Anders);
        if (u == Werkmapuitkomst::Oud) {
            EXPECT_FALSE(gelukt);
            EXPECT_FALSE(staat);
            ++oud;
        } else {
            EXPECT_FALSE(nietBewaard);
        }
        if (gelukt || staat) {
            EXPECT_EQ(u, Werkmapuitkomst::Nieuw);
        }
        if (run.sessie) {
            // The session reads what the working folder holds, and its save kept it.
            if (gelukt || staat) {
                EXPECT_EQ(*run.sessie, Werkmapuitkomst::Nieuw);
            }
            if (*run.sessie != Werkmapuitkomst::Anders) {
                EXPECT_EQ(*run.sessie, u);
            } else {
                EXPECT_TRUE(nietBewaard || !gelukt);
            }
        }
        if (staat && u == Werkmapuitkomst::Nieuw)
            ++blijftStaan;
    }
    EXPECT_GT(oud, 0);
    if (voorbijVastlegging) {
        EXPECT_GT(blijftStaan, 0);
    }
}
