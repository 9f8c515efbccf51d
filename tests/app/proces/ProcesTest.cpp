// The program as a whole process: started under the offscreen platform as a user starts it
// (a double click on a tree file gives stamboom=<file>), worked from inside by the built
// program's user (programma/Bediening.cpp) and ended through Bestand > Afsluiten. What it
// says to the user comes back on its standard output, one line per message window.

#include "database/ClsStamboomslot.h"
#include "database/Stamboombestanden.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QString Programma() { return QString::fromUtf8(KESTRUM_BEDIEND); }
QString Programmamap() { return QFileInfo(Programma()).absolutePath(); }

// The program's folder holds its preferences and layout files: the tests of this program,
// which ctest runs side by side, take turns on it, each from its first start to its end.
void NeemProgrammamap()
{
    static const int slot = [] {
        const QByteArray pad = QFile::encodeName(Programmamap() + u"/procestest.slot"_s);
        const int fd = ::open(pad.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::flock(fd, LOCK_EX);
        return fd;
    }();
    (void)slot;
}

// A first start: no preferences, no layout, no last tree.
void SchoonProgrammamap()
{
    NeemProgrammamap();
    QDir map(Programmamap());
    for (const QString& naam : map.entryList({u"*.ini"_s, u"*.iniprogram"_s}, QDir::Files))
        map.remove(naam);
}

struct Uitslag {
    int code = -1;
    bool gestopt = false;       // ended by itself
    qint64 naAfsluitenMs = -1;  // from the quit command to the end of the process
    QStringList regels;
    QString boom;               // the tree open once the window showed; "-" for none
    QString persoon;            // "<id> <nickname>" of the person shown then

    QStringList meldingen() const { return regels.filter(QRegularExpression(u"^MELDING (fout|informatie): "_s)); }
    QString alles() const { return regels.join(u'\n'); }
};

// With a signal the program is not closed from inside but sent the signal once it has run
// the actions; the end is then measured from the signal.
Uitslag Start(const QStringList& argumenten, const QString& acties = QString(), int signaal = 0)
{
    NeemProgrammamap();
    QProcess proces;
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    omgeving.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    omgeving.insert(u"KESTRUM_BEDIENING_ACTIES"_s, acties);
    if (signaal != 0)
        omgeving.insert(u"KESTRUM_BEDIENING_EINDE"_s, u"signaal"_s);
    proces.setProcessEnvironment(omgeving);
    proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Uitslag run;
    QElapsedTimer sindsAfsluiten;
    QByteArray rest;
    const auto lees = [&] {
        rest += proces.readAllStandardOutput();
        qsizetype einde = 0;
        while ((einde = rest.indexOf('\n')) >= 0) {
            const QString regel = QString::fromUtf8(rest.left(einde));
            rest.remove(0, einde + 1);
            run.regels << regel;
            if (regel == u"AFSLUITEN")
                sindsAfsluiten.start();
            if (regel.startsWith(u"BOOM: "))
                run.boom = regel.mid(6);
            if (regel.startsWith(u"PERSOON: "))
                run.persoon = regel.mid(9);
            if (regel == u"WACHT OP SIGNAAL" && signaal != 0) {
                ::kill(pid_t(proces.processId()), signaal);
                sindsAfsluiten.start();
            }
        }
    };
    proces.start(Programma(), argumenten);
    if (!proces.waitForStarted(10000))
        return run;
    QElapsedTimer totaal;
    totaal.start();
    // A loaded machine with the sanitizers on needs its time to start; the end is measured
    // from the quit command.
    while (proces.state() != QProcess::NotRunning && totaal.elapsed() < 120000) {
        proces.waitForReadyRead(100);
        lees();
        if (sindsAfsluiten.isValid() && sindsAfsluiten.elapsed() > 5000)
            break;
    }
    lees();
    if (proces.state() != QProcess::NotRunning) {
        proces.kill();
        proces.waitForFinished(5000);
        return run;
    }
    lees();
    run.gestopt = proces.exitStatus() == QProcess::NormalExit;
    run.code = proces.exitCode();
    run.naAfsluitenMs = sindsAfsluiten.isValid() ? sindsAfsluiten.elapsed() : -1;
    return run;
}

// A folder with a copy of 555SAMPLE.GED as "familie.ged".
class Boommap {
public:
    Boommap()
    {
        QFile::copy(qEnvironmentVariable("KESTRUM_TESTDATA") + u"/gedcom/555SAMPLE.GED"_s, Ged());
        QFile(Ged()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    QString Map() const { return m_map.path(); }
    QString Ged() const { return m_map.filePath(u"familie.ged"_s); }
    QString Kstf() const { return m_map.filePath(u"familie.kstf"_s); }

private:
    // Under the build folder, beside the program's own folder.
    QTemporaryDir m_map{QFileInfo(Programmamap()).path() + u"/kestrum proces XXXXXX"_s};
};

#define EXPECT_ENDS_WELL(run)                                                                  \
    do {                                                                                       \
        EXPECT_TRUE((run).gestopt) << (run).alles().toStdString();                             \
        EXPECT_EQ((run).code, 0) << (run).alles().toStdString();                               \
        EXPECT_GE((run).naAfsluitenMs, 0) << (run).alles().toStdString();                      \
        EXPECT_LT((run).naAfsluitenMs, 5000) << (run).alles().toStdString();                   \
    } while (false)

TEST(Proces, TheProgramEndsWithItsMainWindowWhateverToolWindowsAreOpenAndReopensTheImportedTree)
{
    SchoonProgrammamap();
    const Boommap map;
    // A double click on the GEDCOM file: imported, said so, and the tree stays the last one.
    const Uitslag import = Start({u"stamboom="_s + map.Ged()}, u"ActTonenVensters,Samenvattingsvenster,ActTonenPersonenlijst"_s);
    EXPECT_ENDS_WELL(import);
    EXPECT_EQ(import.boom, map.Kstf()) << import.alles().toStdString();
    EXPECT_TRUE(import.alles().contains(u"MELDING informatie: GEDCOM-import gereed"_s)) << import.alles().toStdString();
    EXPECT_TRUE(import.alles().contains(u"Personen: 3"_s)) << import.alles().toStdString();
    // The tool windows were open when the program was closed.
    const QString open = import.regels.filter(QRegularExpression(u"^OPEN: "_s)).value(0);
    EXPECT_TRUE(open.contains(u"FrmVensters"_s)) << open.toStdString();
    EXPECT_TRUE(open.contains(u"FrmSamenvatting"_s)) << open.toStdString();

    // Without arguments the last tree opens again.
    const Uitslag weer = Start({}, u"ActTonenVensters"_s);
    EXPECT_ENDS_WELL(weer);
    EXPECT_EQ(weer.boom, map.Kstf()) << weer.alles().toStdString();
    EXPECT_TRUE(weer.meldingen().isEmpty()) << weer.alles().toStdString();

    // A tree opened by its file is the last one as well.
    const Boommap ander;
    ASSERT_EQ(Start({u"stamboom="_s + ander.Ged()}).boom, ander.Kstf());
    const Uitslag open2 = Start({u"stamboom="_s + map.Kstf()});
    EXPECT_ENDS_WELL(open2);
    EXPECT_EQ(open2.boom, map.Kstf());
    EXPECT_EQ(Start({}).boom, map.Kstf());
}

// The summary column and its birth place field, from the "KOLOM: " line.
std::pair<int, int> Kolom(const Uitslag& run)
{
    const QStringList maten = run.regels.filter(QRegularExpression(u"^KOLOM: "_s)).value(0).mid(7).split(u' ');
    return {maten.value(0).toInt(), maten.value(1).toInt()};
}

TEST(Proces, TheSummaryColumnComesBackAsWideAsItWasWithItsPlaceFieldsUsable)
{
    SchoonProgrammamap();
    const Boommap map;
    const Uitslag eerste = Start({u"stamboom="_s + map.Ged()});
    EXPECT_ENDS_WELL(eerste);
    EXPECT_EQ(eerste.boom, map.Kstf()) << eerste.alles().toStdString();
    const auto [kolom, plaats] = Kolom(eerste);
    // Started again, the tree reopened and the stored layout applied.
    for (int keer = 0; keer < 2; ++keer) {
        SCOPED_TRACE(keer);
        const Uitslag weer = Start({});
        EXPECT_ENDS_WELL(weer);
        EXPECT_EQ(weer.boom, map.Kstf()) << weer.alles().toStdString();
        const auto [weerKolom, weerPlaats] = Kolom(weer);
        EXPECT_GE(weerKolom, kolom - 2) << eerste.alles().toStdString() << "\n" << weer.alles().toStdString();
        EXPECT_GE(weerPlaats, plaats - 2) << weer.alles().toStdString();
        // "Kensington Palace" needs more than a few letters.
        EXPECT_GE(weerPlaats, 80) << weer.alles().toStdString();
    }
    EXPECT_GE(plaats, 80) << eerste.alles().toStdString();
}

TEST(Proces, ARefusedCommandLineSaysWhyInAWindowAndOpensNoOtherTree)
{
    SchoonProgrammamap();
    const Boommap map;
    // The last tree of the user, which a refused command line must not open instead.
    ASSERT_EQ(Start({u"stamboom="_s + map.Ged()}).boom, map.Kstf());

    QFile png(map.Map() + u"/foto.ged"_s);
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    png.write(QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") + QByteArray(200, '\0'));
    png.close();
    QFile tekst(map.Map() + u"/brief.ged"_s);
    ASSERT_TRUE(tekst.open(QIODevice::WriteOnly));
    tekst.write("Beste Jan,\nhierbij de stamboom.\n");
    tekst.close();

    struct Geval {
        QString bestand;
        QString melding;     // part of the error message
        QString nietGemaakt; // a tree that must not be made
    };
    const QList<Geval> gevallen = {
        {map.Map() + u"/weg.kstf"_s, u"Bestand bestaat niet"_s, QString()},
        {map.Map() + u"/weg.ged"_s, u"is niet gevonden"_s, map.Map() + u"/weg.kstf"_s},
        {png.fileName(), u"is geen GEDCOM-bestand"_s, map.Map() + u"/foto.kstf"_s},
        {tekst.fileName(), u"is geen GEDCOM-bestand"_s, map.Map() + u"/brief.kstf"_s},
        {map.Map() + u"/familie.txt"_s, u"is geen stamboom"_s, QString()},
    };
    for (const Geval& geval : gevallen) {
        const Uitslag run = Start({u"stamboom="_s + geval.bestand});
        EXPECT_ENDS_WELL(run);
        EXPECT_EQ(run.boom, u"-") << run.alles().toStdString();
        ASSERT_EQ(run.meldingen().size(), 1) << run.alles().toStdString();
        EXPECT_TRUE(run.meldingen().first().startsWith(u"MELDING fout: "_s)) << run.alles().toStdString();
        EXPECT_TRUE(run.meldingen().first().contains(geval.melding)) << run.alles().toStdString();
        if (!geval.nietGemaakt.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(geval.nietGemaakt)) << geval.nietGemaakt.toStdString();
            EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(geval.nietGemaakt))) << geval.nietGemaakt.toStdString();
        }
    }

    // A tree another session holds: said, and nothing else opens.
    ClsStamboomslot andereSessie;
    ASSERT_TRUE(QDir().mkpath(WerkmapVanStamboom(map.Kstf())));
    ASSERT_TRUE(andereSessie.neem(WerkmapVanStamboom(map.Kstf())));
    for (const QString& bestand : {map.Kstf(), map.Ged()}) {
        const Uitslag run = Start({u"stamboom="_s + bestand});
        EXPECT_ENDS_WELL(run);
        EXPECT_EQ(run.boom, u"-") << run.alles().toStdString();
        ASSERT_EQ(run.meldingen().size(), 1) << run.alles().toStdString();
        EXPECT_TRUE(run.meldingen().first().contains(u"andere Kestrum-sessie"_s)) << run.alles().toStdString();
    }
    andereSessie.geefVrij();
    QDir(WerkmapVanStamboom(map.Kstf())).removeRecursively();

    // A read-only folder (a user's folder; root writes everywhere, so only a user's run shows it).
    if (::geteuid() != 0) {
        const QTemporaryDir alleenLezen;
        const QString ged = alleenLezen.filePath(u"familie.ged"_s);
        ASSERT_TRUE(QFile::copy(map.Ged(), ged));
        QFile::setPermissions(alleenLezen.path(), QFile::ReadOwner | QFile::ExeOwner);
        const Uitslag run = Start({u"stamboom="_s + ged});
        QFile::setPermissions(alleenLezen.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_ENDS_WELL(run);
        EXPECT_EQ(run.boom, u"-") << run.alles().toStdString();
        EXPECT_EQ(run.meldingen().size(), 1) << run.alles().toStdString();
    }
}

TEST(Proces, AReportRunStaysSilentAndFailsWithoutAReport)
{
    SchoonProgrammamap();
    const Boommap map;
    QProcess proces;
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    omgeving.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    proces.setProcessEnvironment(omgeving);
    proces.start(Programma(), {u"stamboom="_s + map.Map() + u"/weg.ged"_s, u"rapport=Kwartierstaat.ksj"_s});
    ASSERT_TRUE(proces.waitForFinished(120000));
    const QString uit = QString::fromUtf8(proces.readAllStandardOutput());
    EXPECT_NE(proces.exitCode(), 0) << uit.toStdString();
    EXPECT_FALSE(uit.contains(u"MELDING"_s)) << uit.toStdString();
    EXPECT_FALSE(uit.contains(u"BOOM"_s)) << uit.toStdString();
}

QByteArray Inhoud(const QString& pad);

// The working folders of the tree set aside beside it.
QStringList OpzijGezet(const QString& kstf)
{
    const QFileInfo werkmap(WerkmapVanStamboom(kstf));
    return QDir(werkmap.path()).entryList({werkmap.fileName() + u"_bewaard_*"_s}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// The tree's log (UTF-16).
QString Logtekst(const Boommap& map)
{
    QFile f(map.Map() + u"/familie.log"_s);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray log = f.readAll();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(log.constData()), log.size() / 2);
}

// Two starts at the same instant with the same arguments and actions, each closed from
// inside as Start closes one.
std::array<Uitslag, 2> StartTwee(const QStringList& argumenten, const QString& acties)
{
    NeemProgrammamap();
    struct Lopend {
        QProcess proces;
        Uitslag run;
        QByteArray rest;
        QElapsedTimer sindsAfsluiten;
        void lees()
        {
            rest += proces.readAllStandardOutput();
            qsizetype einde = 0;
            while ((einde = rest.indexOf('\n')) >= 0) {
                const QString regel = QString::fromUtf8(rest.left(einde));
                rest.remove(0, einde + 1);
                run.regels << regel;
                if (regel == u"AFSLUITEN")
                    sindsAfsluiten.start();
                if (regel.startsWith(u"BOOM: "))
                    run.boom = regel.mid(6);
                if (regel.startsWith(u"PERSOON: "))
                    run.persoon = regel.mid(9);
            }
        }
    };
    std::array<Lopend, 2> lopend;
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    omgeving.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    omgeving.insert(u"KESTRUM_BEDIENING_ACTIES"_s, acties);
    for (Lopend& l : lopend) {
        l.proces.setProcessEnvironment(omgeving);
        l.proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    for (Lopend& l : lopend)
        l.proces.start(Programma(), argumenten);
    QElapsedTimer totaal;
    totaal.start();
    const auto loopt = [](const Lopend& l) { return l.proces.state() != QProcess::NotRunning; };
    while ((loopt(lopend[0]) || loopt(lopend[1])) && totaal.elapsed() < 180000) {
        for (Lopend& l : lopend) {
            if (loopt(l))
                l.proces.waitForReadyRead(50);
            l.lees();
            if (loopt(l) && l.sindsAfsluiten.isValid() && l.sindsAfsluiten.elapsed() > 5000) {
                l.proces.kill();
                l.proces.waitForFinished(5000);
            }
        }
    }
    std::array<Uitslag, 2> uitslagen;
    for (size_t i = 0; i < lopend.size(); ++i) {
        Lopend& l = lopend[i];
        if (loopt(l)) {
            l.proces.kill();
            l.proces.waitForFinished(5000);
        }
        l.lees();
        l.run.gestopt = l.proces.exitStatus() == QProcess::NormalExit;
        l.run.code = l.proces.exitCode();
        l.run.naAfsluitenMs = l.sindsAfsluiten.isValid() ? l.sindsAfsluiten.elapsed() : -1;
        uitslagen[i] = l.run;
    }
    return uitslagen;
}

// Two sessions started at the same instant on one tree: one opens it, the other is refused
// with the message a second session gets, nothing of the refused one lands in the folder
// the other uses, and the edit the first saves at its close is in the tree.
TEST(Proces, OfTwoSessionsStartedAtOnceOnOneTreeOneOpensItTheOtherIsRefusedAndTheSaveGoesThrough)
{
    SchoonProgrammamap();
    const Boommap map;
    ASSERT_EQ(Start({u"stamboom="_s + map.Ged()}).boom, map.Kstf());
    const QRegularExpression geweigerd(u"^MELDING informatie: (Het bestand kan niet exclusief geopend worden\\. Start daarom "
                                       u"geen tweede Kestrum-sessie|Het bestand .* is al in een andere Kestrum-sessie geopend\\.)"_s);
    for (int ronde = 1; ronde <= 3; ++ronde) {
        SCOPED_TRACE(ronde);
        const QString roepnaam = u"Joey"_s + QString::number(ronde);
        const std::array<Uitslag, 2> runs = StartTwee({u"stamboom="_s + map.Kstf()}, u"Roepnaam="_s + roepnaam);
        const int winnaars = int(runs[0].boom == map.Kstf()) + int(runs[1].boom == map.Kstf());
        ASSERT_EQ(winnaars, 1) << runs[0].alles().toStdString() << "\n----\n" << runs[1].alles().toStdString();
        const Uitslag& winnaar = runs[0].boom == map.Kstf() ? runs[0] : runs[1];
        const Uitslag& verliezer = runs[0].boom == map.Kstf() ? runs[1] : runs[0];
        EXPECT_ENDS_WELL(winnaar);
        EXPECT_TRUE(winnaar.meldingen().isEmpty()) << winnaar.alles().toStdString();
        EXPECT_EQ(verliezer.code, 0) << verliezer.alles().toStdString();
        EXPECT_EQ(verliezer.boom, u"-"_s) << verliezer.alles().toStdString();
        ASSERT_EQ(verliezer.meldingen().size(), 1) << verliezer.alles().toStdString();
        EXPECT_TRUE(geweigerd.match(verliezer.meldingen()[0]).hasMatch()) << verliezer.alles().toStdString();
        // Saved at the close and put away: no working folder left, none set aside.
        EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(map.Kstf())));
        EXPECT_TRUE(OpzijGezet(map.Kstf()).isEmpty());
        const Uitslag daarna = Start({u"stamboom="_s + map.Kstf()});
        EXPECT_EQ(daarna.boom, map.Kstf()) << daarna.alles().toStdString();
        EXPECT_TRUE(daarna.persoon.endsWith(u' ' + roepnaam)) << daarna.alles().toStdString();
        EXPECT_TRUE(daarna.meldingen().isEmpty()) << daarna.alles().toStdString();
    }
}

// Two sessions started at the same instant, each to import one GEDCOM file into a new tree
// beside it: one makes the tree, the other is refused in one message that says why and
// leaves nothing of its own behind, and the tree opens afterwards as imported.
TEST(Proces, OfTwoImportsOfOneGedcomFileIntoANewTreeAtTheSameInstantOneMakesTheTreeAndTheOtherIsRefused)
{
    SchoonProgrammamap();
    const Boommap map;
    const QRegularExpression geweigerd(u"^MELDING fout: De stamboom .*(is al in een andere Kestrum-sessie geopend|wordt op "
                                       u"dit moment in een andere Kestrum-sessie gemaakt of gebruikt|bestaat al; het "
                                       u"GEDCOM-bestand wordt niet ingelezen)"_s);
    for (int ronde = 1; ronde <= 3; ++ronde) {
        SCOPED_TRACE(ronde);
        ASSERT_TRUE(!QFileInfo::exists(map.Kstf()) || QFile::remove(map.Kstf()));
        const std::array<Uitslag, 2> runs = StartTwee({u"stamboom="_s + map.Ged()}, QString());
        const int winnaars = int(runs[0].boom == map.Kstf()) + int(runs[1].boom == map.Kstf());
        ASSERT_EQ(winnaars, 1) << runs[0].alles().toStdString() << "\n----\n" << runs[1].alles().toStdString();
        const Uitslag& winnaar = runs[0].boom == map.Kstf() ? runs[0] : runs[1];
        const Uitslag& verliezer = runs[0].boom == map.Kstf() ? runs[1] : runs[0];
        EXPECT_ENDS_WELL(winnaar);
        EXPECT_TRUE(winnaar.alles().contains(u"MELDING informatie: GEDCOM-import gereed"_s)) << winnaar.alles().toStdString();
        EXPECT_EQ(verliezer.code, 0) << verliezer.alles().toStdString();
        EXPECT_EQ(verliezer.boom, u"-"_s) << verliezer.alles().toStdString();
        ASSERT_EQ(verliezer.meldingen().size(), 1) << verliezer.alles().toStdString();
        EXPECT_TRUE(geweigerd.match(verliezer.meldingen()[0]).hasMatch()) << verliezer.alles().toStdString();
        EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(map.Kstf())));
        EXPECT_TRUE(OpzijGezet(map.Kstf()).isEmpty());
        const Uitslag daarna = Start({u"stamboom="_s + map.Kstf()});
        EXPECT_EQ(daarna.boom, map.Kstf()) << daarna.alles().toStdString();
        EXPECT_TRUE(daarna.meldingen().isEmpty()) << daarna.alles().toStdString();
    }
}

TEST(Proces, EachEndingSignalClosesASavedTreeWithoutQuestionsAndLeavesNoWorkingFolder)
{
    SchoonProgrammamap();
    const Boommap map;
    ASSERT_EQ(Start({u"stamboom="_s + map.Ged()}).boom, map.Kstf());
    for (const int signaal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signaal);
        const Uitslag run = Start({}, QString(), signaal);
        EXPECT_ENDS_WELL(run);
        EXPECT_EQ(run.boom, map.Kstf()) << run.alles().toStdString();
        EXPECT_FALSE(run.alles().contains(u"MELDING"_s)) << run.alles().toStdString();
        EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(map.Kstf())));
        EXPECT_TRUE(OpzijGezet(map.Kstf()).isEmpty());
    }
    const QString log = Logtekst(map);
    for (const QString& naam : {u"SIGTERM"_s, u"SIGHUP"_s, u"SIGINT"_s})
        EXPECT_TRUE(log.contains(u"Signaal "_s + naam + u" ontvangen: Kestrum sluit af zonder vragen"_s)) << naam.toStdString();
}

TEST(Proces, SigtermSetsUnsavedEditsAsideAndTheNextStartWithOrWithoutTheTreeOnItsCommandLineOffersThemBack)
{
    SchoonProgrammamap();
    const Boommap map;
    ASSERT_EQ(Start({u"stamboom="_s + map.Ged()}).boom, map.Kstf());
    for (const QStringList& start : {QStringList(), QStringList{u"stamboom="_s + map.Kstf()}}) {
        SCOPED_TRACE(start.join(u' ').toStdString());
        const Uitslag bewerkt = Start({}, u"Roepnaam=Joey"_s, SIGTERM);
        EXPECT_ENDS_WELL(bewerkt);
        EXPECT_FALSE(bewerkt.alles().contains(u"MELDING"_s)) << bewerkt.alles().toStdString();
        // Not saved, not lost: the working folder is set aside as after a save that failed.
        EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(map.Kstf())));
        EXPECT_EQ(OpzijGezet(map.Kstf()).size(), 1);
        EXPECT_TRUE(Logtekst(map).contains(u"***** Wijzigingen zijn NIET bewaard *****"_s));
        EXPECT_TRUE(Logtekst(map).contains(u"De wijzigingen die nog niet bewaard waren, zijn opzij gezet; ze staan in "_s));

        // The next start offers them with the one question; taken (the user answers Ja),
        // they show and the close saves them.
        const Uitslag terug = Start(start);
        EXPECT_ENDS_WELL(terug);
        EXPECT_TRUE(terug.alles().contains(u"MELDING vraag: Bij het sluiten van stamboom familie zijn de wijzigingen die "
                                           u"niet in het stamboombestand bewaard waren opzij gezet. Ze staan in "_s))
            << terug.alles().toStdString();
        EXPECT_TRUE(terug.alles().contains(u"Wilt u met deze wijzigingen verder werken?"_s)) << terug.alles().toStdString();
        EXPECT_TRUE(terug.meldingen().isEmpty()) << "the question alone: " << terug.alles().toStdString();
        EXPECT_TRUE(terug.persoon.endsWith(u" Joey"_s)) << terug.alles().toStdString();
        EXPECT_TRUE(OpzijGezet(map.Kstf()).isEmpty());
        const Uitslag daarna = Start({});
        EXPECT_TRUE(daarna.persoon.endsWith(u" Joey"_s)) << daarna.alles().toStdString();
        EXPECT_FALSE(daarna.alles().contains(u"Bij het sluiten van stamboom"_s)) << daarna.alles().toStdString();
        EXPECT_FALSE(daarna.alles().contains(u"Wijzigingen opslaan"_s)) << daarna.alles().toStdString();
        EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(map.Kstf())));
        // The next round edits again.
        const Uitslag terugNaam = Start({}, u"Roepnaam=Joe"_s);
        EXPECT_ENDS_WELL(terugNaam);
    }
}

TEST(Proces, TheTreeReopensAtThePersonShownLastWhenTheCloseSavedNothing)
{
    SchoonProgrammamap();
    const Boommap map;
    const Uitslag eerste = Start({u"stamboom="_s + map.Ged()});
    ASSERT_EQ(eerste.boom, map.Kstf());
    const QString ander = eerste.persoon.section(u' ', 0, 0) == u"1" ? u"2"_s : u"1"_s;
    const Uitslag bezoek = Start({}, u"Persoon="_s + ander);
    EXPECT_ENDS_WELL(bezoek);
    EXPECT_FALSE(bezoek.alles().contains(u"Wijzigingen opslaan"_s)) << "nothing to save: " << bezoek.alles().toStdString();
    EXPECT_EQ(Start({}).persoon.section(u' ', 0, 0), ander);
}

struct Rapportrun {
    int code = -1;
    QString uit;    // the standard output
    QString fout;   // the standard error
};

// A report run from the command line for a tree, its documents in a home of its own, read
// as it runs: started at construction.
class LopendeRapportrun {
public:
    LopendeRapportrun(const QString& thuis, const QStringList& argumenten)
    {
        NeemProgrammamap();
        QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
        omgeving.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        omgeving.insert(u"HOME"_s, thuis);
        omgeving.remove(u"XDG_DOCUMENTS_DIR"_s);
        omgeving.remove(u"XDG_CONFIG_HOME"_s);
        m_proces.setProcessEnvironment(omgeving);
        m_proces.start(Programma(), argumenten);
    }
    LopendeRapportrun(const LopendeRapportrun&) = delete;
    LopendeRapportrun& operator=(const LopendeRapportrun&) = delete;

    bool loopt() const { return m_proces.state() != QProcess::NotRunning; }
    void stuur(int signaal) { ::kill(pid_t(m_proces.processId()), signaal); }
    // What comes on the standard output for at most ms.
    void leesUitvoer(int ms)
    {
        m_proces.waitForReadyRead(ms);
        m_uit += m_proces.readAllStandardOutput();
    }

    // Until the line is on the standard output: false when the run ended (or the time
    // passed) without it.
    bool wachtOpRegel(const QString& regel, int ms = 120000)
    {
        const QByteArray gezocht = regel.toUtf8() + '\n';
        QElapsedTimer totaal;
        totaal.start();
        while (!m_uit.contains(gezocht) && loopt() && totaal.elapsed() < ms)
            leesUitvoer(50);
        m_uit += m_proces.readAllStandardOutput();
        return m_uit.contains(gezocht);
    }

    // Its end, within two minutes; killed after that (code -1, as a run a signal ended).
    Rapportrun einde()
    {
        Rapportrun run;
        if (loopt() && !m_proces.waitForFinished(120000)) {
            m_proces.kill();
            m_proces.waitForFinished(5000);
            return run;
        }
        run.uit = QString::fromUtf8(m_uit + m_proces.readAllStandardOutput());
        run.fout = QString::fromUtf8(m_proces.readAllStandardError());
        run.code = m_proces.exitStatus() == QProcess::NormalExit ? m_proces.exitCode() : -1;
        return run;
    }

private:
    QProcess m_proces;
    QByteArray m_uit;
};

Rapportrun RapportVanOpdrachtregel(const QString& thuis, const QStringList& argumenten)
{
    return LopendeRapportrun(thuis, argumenten).einde();
}

// The imported tree with a nickname typed in a session that was then killed: its edits are
// in the working folder.
void LaatBewerkingVanGedodeSessie(const Boommap& map)
{
    ASSERT_EQ(Start({u"stamboom="_s + map.Ged()}).boom, map.Kstf());
    const Uitslag gedood = Start({}, u"Roepnaam=Joey"_s, SIGKILL);
    EXPECT_FALSE(gedood.gestopt);
    ASSERT_TRUE(QFileInfo::exists(WerkmapVanStamboom(map.Kstf())));
}

// The next start offers the edits set aside and, taken, shows them.
void BewerkingWordtAangeboden()
{
    const Uitslag weer = Start({});
    EXPECT_TRUE(weer.alles().contains(u"MELDING vraag: Bij het sluiten van stamboom familie"_s)) << weer.alles().toStdString();
    EXPECT_TRUE(weer.persoon.endsWith(u" Joey"_s)) << weer.alles().toStdString();
}

// The start after a run that was killed takes up that run's edits and says so in one
// message; once saved, the next start says nothing.
TEST(Proces, TheStartAfterAKilledRunWithOrWithoutTheTreeOnItsCommandLineSaysInOneMessageThatItTookUpThatRunsLastEdits)
{
    SchoonProgrammamap();
    const Boommap map;
    for (const QStringList& start : {QStringList(), QStringList{u"stamboom="_s + map.Kstf()}}) {
        SCOPED_TRACE(start.join(u' ').toStdString());
        ASSERT_NO_FATAL_FAILURE(LaatBewerkingVanGedodeSessie(map));
        const Uitslag weer = Start(start);
        EXPECT_ENDS_WELL(weer);
        EXPECT_EQ(weer.boom, map.Kstf());
        EXPECT_TRUE(weer.persoon.endsWith(u" Joey"_s)) << weer.alles().toStdString();
        EXPECT_EQ(weer.meldingen(),
                  QStringList{u"MELDING informatie: Kestrum is de vorige keer niet afgesloten terwijl stamboom familie open "
                              u"was. De laatste wijzigingen van die sessie zijn overgenomen; ze zijn nog niet in het "
                              u"stamboombestand bewaard. Bewaar de stamboom om ze te behouden."_s})
            << weer.alles().toStdString();
        const Uitslag daarna = Start({});
        EXPECT_TRUE(daarna.persoon.endsWith(u" Joey"_s)) << daarna.alles().toStdString();
        EXPECT_TRUE(daarna.meldingen().isEmpty()) << daarna.alles().toStdString();
        QFile::remove(map.Kstf());
    }
}

TEST(Proces, AReportRunAfterAKilledRunMakesItsReportAndKeepsTheKilledRunsEditsForTheNextStart)
{
    SchoonProgrammamap();
    const Boommap map;
    ASSERT_NO_FATAL_FAILURE(LaatBewerkingVanGedodeSessie(map));

    const QTemporaryDir thuis(QFileInfo(Programmamap()).path() + u"/thuis XXXXXX"_s);
    const QString sjabloon = Programmamap() + u"/Kestrum-sjablonen/Kestrum-rapporten/Parenteel.ksj"_s;
    const Rapportrun run = RapportVanOpdrachtregel(thuis.path(), {u"stamboom="_s + map.Kstf(), u"rapport="_s + sjabloon});
    EXPECT_EQ(run.code, 0) << run.fout.toStdString();
    EXPECT_TRUE(Logtekst(map).contains(u"Genereren rapport is geslaagd"_s)) << Logtekst(map).right(3000).toStdString();

    // The report run took up the folder the kill left, and set its edits aside at its end;
    // standard error says both, as a window would.
    const QStringList gezegd = run.fout.split(u'\n', Qt::SkipEmptyParts).filter(QRegularExpression(u"^(Kestrum is|De wijzigingen)"_s));
    ASSERT_EQ(gezegd.size(), 2) << run.fout.toStdString();
    EXPECT_EQ(gezegd[0], u"Kestrum is de vorige keer niet afgesloten terwijl stamboom familie open was. De laatste wijzigingen "
                         u"van die sessie zijn overgenomen; ze zijn nog niet in het stamboombestand bewaard."_s);
    EXPECT_TRUE(gezegd[1].startsWith(u"De wijzigingen die nog niet bewaard waren, zijn opzij gezet; ze staan in "_s))
        << gezegd[1].toStdString();
    EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(map.Kstf())));
    EXPECT_EQ(OpzijGezet(map.Kstf()).size(), 1);
    BewerkingWordtAangeboden();
}

// A signal that comes once a scripted run's work is done, while it closes its tree, lets the
// close end: the run's own code, the edits it took up set aside, no working folder left.
TEST(Proces, ASignalWhileAScriptedRunClosesItsTreeLetsTheCloseEndWithTheRunsCode)
{
    SchoonProgrammamap();
    const Boommap map;
    ASSERT_NO_FATAL_FAILURE(LaatBewerkingVanGedodeSessie(map));
    const QTemporaryDir thuis(QFileInfo(Programmamap()).path() + u"/thuis XXXXXX"_s);
    const QString sjabloon = Programmamap() + u"/Kestrum-sjablonen/Kestrum-rapporten/Parenteel.ksj"_s;
    struct Geval {
        int signaal;
        QString rapport;
        int code;
    };
    // The first run takes up the killed session's edits and its close sets them aside; the
    // others open the saved tree, whose close empties and removes the working folder.
    const Geval gevallen[] = {
        {SIGTERM, sjabloon, 0},
        {SIGINT, u"Bestaatniet"_s, 1},
        {SIGHUP, sjabloon, 0},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.signaal);
        qputenv("KESTRUM_BEDIENING_SIGNAAL_BIJ_SLUITEN", QByteArray::number(geval.signaal));
        const Rapportrun run = RapportVanOpdrachtregel(thuis.path(), {u"stamboom="_s + map.Kstf(), u"rapport="_s + geval.rapport});
        qunsetenv("KESTRUM_BEDIENING_SIGNAAL_BIJ_SLUITEN");
        EXPECT_TRUE(run.uit.contains(u"SIGNAAL BIJ SLUITEN"_s)) << run.uit.toStdString();
        EXPECT_EQ(run.code, geval.code) << run.fout.toStdString();
        EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(map.Kstf())));
        EXPECT_EQ(OpzijGezet(map.Kstf()).size(), 1);
    }
    BewerkingWordtAangeboden();
}

// The edits of a session on the saved tree that was then killed: the next run takes up its
// folder, and that run's end sets them aside.
void LaatBewerkingVanGedodeSessieOpBoom(const Boommap& map)
{
    const Uitslag gedood = Start({u"stamboom="_s + map.Kstf()}, u"Roepnaam=Joey"_s, SIGKILL);
    EXPECT_FALSE(gedood.gestopt);
    ASSERT_TRUE(QFileInfo::exists(WerkmapVanStamboom(map.Kstf())));
}

void RuimOpzijGezetOp(const Boommap& map)
{
    for (const QString& opzij : OpzijGezet(map.Kstf()))
        QDir(map.Map() + u'/' + opzij).removeRecursively();
}

// The steps of a scripted run's end: a saved tree's working folder removed, or the edits
// it took up set aside.
struct Sluitwijze {
    const char* naam;
    bool opzij;
};
constexpr Sluitwijze Sluitwijzen[] = {{"the folder removed", false}, {"the edits set aside", true}};

// The steps of such an end, from a run that counts them: the first three, one in the middle
// (the files of the folder going, one like the next) and the last five (the lock's file, the
// folder, the lock let go, and the end after it).
QList<int> Sluitmomenten(const Boommap& map, const QString& thuis, const QStringList& argumenten, bool opzij)
{
    if (opzij) {
        EXPECT_NO_FATAL_FAILURE(LaatBewerkingVanGedodeSessieOpBoom(map));
    }
    qputenv("KESTRUM_BEDIENING_TEL_SLUITSTAPPEN", "1");
    const Rapportrun run = RapportVanOpdrachtregel(thuis, argumenten);
    qunsetenv("KESTRUM_BEDIENING_TEL_SLUITSTAPPEN");
    RuimOpzijGezetOp(map);
    const QRegularExpressionMatch geteld = QRegularExpression(u"^SLUITSTAPPEN (\\d+)$"_s, QRegularExpression::MultilineOption).match(run.uit);
    EXPECT_TRUE(geteld.hasMatch()) << run.uit.toStdString();
    const int aantal = geteld.captured(1).toInt();
    QList<int> stappen;
    for (int stap = 1; stap <= aantal; ++stap)
        if (stap <= 3 || stap == (aantal + 1) / 2 || stap > aantal - 5)
            stappen << stap;
    return stappen;
}

// A signal at each step of a scripted run's end (each removal, rename and lock let go once
// the end began: as its tree closes and after) lets the run end with its own code, never by
// the signal, whichever of the three it is.
TEST(Proces, ASignalAtEachStepOfAScriptedRunsEndEndsItWithTheRunsOwnCode)
{
    SchoonProgrammamap();
    const Boommap map;
    ASSERT_EQ(Start({u"stamboom="_s + map.Ged()}).boom, map.Kstf());
    const QTemporaryDir thuis(QFileInfo(Programmamap()).path() + u"/thuis XXXXXX"_s);
    const QString sjabloon = Programmamap() + u"/Kestrum-sjablonen/Kestrum-rapporten/Parenteel.ksj"_s;
    const QStringList argumenten = {u"stamboom="_s + map.Kstf(), u"rapport="_s + sjabloon};
    const int signalen[] = {SIGTERM, SIGINT, SIGHUP};
    for (const Sluitwijze& wijze : Sluitwijzen) {
        SCOPED_TRACE(wijze.naam);
        const QList<int> stappen = Sluitmomenten(map, thuis.path(), argumenten, wijze.opzij);
        // The tree's close and the end after it.
        EXPECT_GT(stappen.size(), wijze.opzij ? 3 : 8);
        for (const int stap : stappen) {
            SCOPED_TRACE(stap);
            if (wijze.opzij) {
                ASSERT_NO_FATAL_FAILURE(LaatBewerkingVanGedodeSessieOpBoom(map));
            }
            const int signaal = signalen[stap % 3];
            qputenv("KESTRUM_BEDIENING_SIGNAAL_BIJ_SLUITEN", QByteArray::number(signaal) + ':' + QByteArray::number(stap));
            const Rapportrun run = RapportVanOpdrachtregel(thuis.path(), argumenten);
            qunsetenv("KESTRUM_BEDIENING_SIGNAAL_BIJ_SLUITEN");
            EXPECT_TRUE(run.uit.contains(u"SIGNAAL BIJ SLUITEN"_s)) << run.uit.toStdString();
            EXPECT_EQ(run.code, 0) << "signal " << signaal << "\n" << run.fout.toStdString();
            EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(map.Kstf())));
            EXPECT_EQ(OpzijGezet(map.Kstf()).size(), wijze.opzij ? 1 : 0);
            RuimOpzijGezetOp(map);
        }
    }
}

// A second report run on the tree, started while the first stands still at each step of its
// end: the first holds the tree until its working folder is removed or set aside, so the
// second is refused with why, or runs on a folder of its own once the first's is gone. It
// never takes the first's folder for one a crash left, nor does the first remove files
// under it; both end with their own code.
TEST(Proces, AReportRunStartedAtEachStepOfAnotherRunsEndIsRefusedWithWhyOrRunsAfterItAndNeverTakesItsFolder)
{
    SchoonProgrammamap();
    const Boommap map;
    ASSERT_EQ(Start({u"stamboom="_s + map.Ged()}).boom, map.Kstf());
    const QTemporaryDir thuis(QFileInfo(Programmamap()).path() + u"/thuis XXXXXX"_s);
    const QTemporaryDir anderThuis(QFileInfo(Programmamap()).path() + u"/thuis XXXXXX"_s);
    const QString sjabloon = Programmamap() + u"/Kestrum-sjablonen/Kestrum-rapporten/Parenteel.ksj"_s;
    const QStringList argumenten = {u"stamboom="_s + map.Kstf(), u"rapport="_s + sjabloon};
    const QString werkmap = WerkmapVanStamboom(map.Kstf());
    const QRegularExpression geweigerd(u"^Rapport niet gemaakt: de stamboom .* is niet geopend: (Het bestand kan niet "
                                       u"exclusief geopend worden\\. Start daarom geen tweede Kestrum-sessie|Het bestand "
                                       u".* is al in een andere Kestrum-sessie geopend\\.)"_s,
                                       QRegularExpression::MultilineOption);
    for (const Sluitwijze& wijze : Sluitwijzen) {
        SCOPED_TRACE(wijze.naam);
        int weigeringen = 0;
        int naEinde = 0;
        for (const int stap : Sluitmomenten(map, thuis.path(), argumenten, wijze.opzij)) {
            SCOPED_TRACE(stap);
            if (wijze.opzij) {
                ASSERT_NO_FATAL_FAILURE(LaatBewerkingVanGedodeSessieOpBoom(map));
            }
            const QString verder = thuis.filePath(u"verder"_s);
            QFile::remove(verder);
            qputenv("KESTRUM_BEDIENING_PAUZE_BIJ_SLUITEN", (QString::number(stap) + u':' + verder).toUtf8());
            LopendeRapportrun eerste(thuis.path(), argumenten);
            qunsetenv("KESTRUM_BEDIENING_PAUZE_BIJ_SLUITEN");
            const bool staatStil = eerste.wachtOpRegel(u"PAUZE BIJ SLUITEN"_s);
            EXPECT_TRUE(staatStil);
            const Rapportrun tweede = RapportVanOpdrachtregel(anderThuis.path(), argumenten);
            QFile(verder).open(QIODevice::WriteOnly);
            const Rapportrun run = eerste.einde();
            EXPECT_EQ(run.code, 0) << run.fout.toStdString();
            EXPECT_TRUE(run.uit.contains(u"Rapport gemaakt: "_s)) << run.uit.toStdString();
            const bool isGeweigerd = geweigerd.match(tweede.fout).hasMatch();
            weigeringen += isGeweigerd ? 1 : 0;
            naEinde += isGeweigerd ? 0 : 1;
            EXPECT_EQ(tweede.code, isGeweigerd ? 1 : 0) << tweede.fout.toStdString();
            if (!isGeweigerd) {
                EXPECT_TRUE(tweede.uit.contains(u"Rapport gemaakt: "_s)) << tweede.uit.toStdString() << tweede.fout.toStdString();
            }
            // Neither a crash of the first taken up, nor its edits.
            EXPECT_FALSE(tweede.fout.contains(u"niet goed afgesloten"_s)) << tweede.fout.toStdString();
            EXPECT_FALSE(tweede.fout.contains(u"niet afgesloten terwijl"_s)) << tweede.fout.toStdString();
            const QString log = Logtekst(map);
            EXPECT_FALSE(log.contains(u"Verwijderen bestand "_s + werkmap)) << log.right(3000).toStdString();
            EXPECT_FALSE(QFileInfo::exists(werkmap));
            EXPECT_EQ(OpzijGezet(map.Kstf()).size(), wijze.opzij ? 1 : 0);
            RuimOpzijGezetOp(map);
        }
        // Refused while the first held the tree, and run after it let go.
        EXPECT_GT(weigeringen, 0);
        EXPECT_GT(naEinde, 0);
    }
}

} // namespace

namespace {

// A run of the program from the command line with --sjabloontest, its documents in a home of
// its own; gives the exit code.
int Sjabloontest(const QString& thuis, const QString& stamboom, const QString& sjabloon)
{
    SchoonProgrammamap();
    QProcess proces;
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    omgeving.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    omgeving.insert(u"HOME"_s, thuis);
    omgeving.remove(u"XDG_DOCUMENTS_DIR"_s);
    omgeving.remove(u"XDG_CONFIG_HOME"_s);
    proces.setProcessEnvironment(omgeving);
    proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proces.start(Programma(), {u"--sjabloontest"_s, u"stamboom="_s + stamboom, u"rapport="_s + sjabloon});
    if (!proces.waitForFinished(120000)) {
        proces.kill();
        proces.waitForFinished(5000);
        return -1;
    }
    return proces.exitStatus() == QProcess::NormalExit ? proces.exitCode() : -1;
}

QByteArray Inhoud(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ontbreekt)");
}

} // namespace

TEST(Proces, TheShippedTestTemplateFindsTheSampleReportsUnchangedAgainstTheirApprovedOutputs)
{
    const Boommap map;
    QTemporaryDir thuis;
    const QString uit = thuis.path() + u"/Documents/Kestrum/Rapportuitvoer/Sjabloontest/"_s;
    const QString goedgekeurd = uit + u"Kestrum-rapporten/"_s;
    ASSERT_TRUE(QDir().mkpath(goedgekeurd));
    const QStringList voorbeelden = {u"Kwartierstaat"_s, u"Persoonskaart"_s, u"Parenteel"_s};
    for (const QString& naam : voorbeelden)
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(KESTRUM_GOEDGEKEURD) + u'/' + naam + u".approved"_s,
                                goedgekeurd + naam + u".approved"_s));
    const QString sjabloon = Programmamap() + u"/Kestrum-sjablonen/-Test/Voorbeeldsjablonen.ksj"_s;
    ASSERT_TRUE(QFileInfo::exists(sjabloon));

    ASSERT_EQ(Sjabloontest(thuis.path(), map.Ged(), sjabloon), 0);
    EXPECT_EQ(Inhoud(uit + u"voorbeeldsjablonen.txt"_s), QByteArray("Kwartierstaat: [1]\nPersoonskaart: [1]\nParenteel: [1]\n"))
        << "a sample's output differs from its approved copy: compare " << goedgekeurd.toStdString();

    // An approved copy that differs gives no 1 (a 0 writes nothing) and is kept.
    QFile parenteel(goedgekeurd + u"Parenteel.approved"_s);
    ASSERT_TRUE(parenteel.open(QIODevice::Append));
    parenteel.write("<p>extra</p>\n");
    parenteel.close();
    const QByteArray gewijzigd = Inhoud(parenteel.fileName());
    ASSERT_EQ(Sjabloontest(thuis.path(), map.Kstf(), sjabloon), 0);
    EXPECT_EQ(Inhoud(uit + u"voorbeeldsjablonen.txt"_s), QByteArray("Kwartierstaat: [1]\nPersoonskaart: [1]\nParenteel: []\n"));
    EXPECT_EQ(Inhoud(parenteel.fileName()), gewijzigd);
}

TEST(Proces, TheTestActionsSaveACopyExportGedcomCleanUpRepairAndDumpTheListsOfTheMainWindow)
{
    const Boommap map;
    QTemporaryDir thuis;
    const QString sjabloon = map.Map() + u"/Acties.ksj"_s;
    {
        QFile f(sjabloon);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("_TESTBEGI\n_TESTGOTOPERS(1)\n_TESTGEDCOMVERSIE(\"7.0\")\n_TESTEXECGEDCEXPO(\"dump/export.ged\")\n"
                "_TESTSHOWPERSLIST(\"dump/personen.html\")\n_TESTSHOWKINS(\"dump/verwanten.txt\")\n"
                "_TESTSHOWHOLI(\"dump/feestdagen.html\")\n_TESTSHOWGROUPERS(\"dump/groepen.html\")\n"
                "_TESTEXECFILESAVEAS(\"");
        f.write((map.Map() + u"/kopie.kstf"_s).toUtf8());
        f.write("\")\n_TESTEXECFILECLEA\n_TESTEXECFILEREPA\n_TESTEND\n");
    }
    ASSERT_EQ(Sjabloontest(thuis.path(), map.Ged(), sjabloon), 0);
    const QString dump = thuis.path() + u"/Documents/Kestrum/Rapportuitvoer/dump/"_s;

    const QByteArray gedcom = Inhoud(dump + u"export.ged"_s);
    EXPECT_TRUE(gedcom.contains("2 VERS 7.0")) << gedcom.left(300).toStdString();
    EXPECT_EQ(gedcom.count("0 @I"), 3) << gedcom.toStdString();
    // The test block's header carries the fixed date, not today's.
    EXPECT_TRUE(gedcom.contains("1 DATE 11 DEC 1582")) << gedcom.left(300).toStdString();

    const QString personen = QString::fromUtf8(Inhoud(dump + u"personen.html"_s));
    for (const QString& naam : {u"Joe"_s, u"Robert Eugene"_s, u"Mary Ann"_s})
        EXPECT_TRUE(personen.contains(naam)) << personen.toStdString();

    // The relatives of the person shown, one UTF-16 line each, its kinship codes and name.
    const QByteArray verwanten = Inhoud(dump + u"verwanten.txt"_s);
    const QString regels = QString::fromUtf16(reinterpret_cast<const char16_t*>(verwanten.constData()), verwanten.size() / 2);
    EXPECT_EQ(regels.count(u"\r\n"_s), 3) << regels.toStdString();
    EXPECT_TRUE(regels.contains(u"Mary Ann Wilson"_s)) << regels.toStdString();

    const QByteArray feestdagen = Inhoud(dump + u"feestdagen.html"_s);
    EXPECT_LT(feestdagen.indexOf("4098"), feestdagen.indexOf("326<")) << feestdagen.left(2000).toStdString();
    EXPECT_TRUE(Inhoud(dump + u"groepen.html"_s).contains("<html")) ;

    // The copy is a tree of its own; the open tree stayed the one the run read.
    ASSERT_TRUE(QFileInfo::exists(map.Map() + u"/kopie.kstf"_s));
    EXPECT_GT(QFileInfo(map.Map() + u"/kopie.kstf"_s).size(), 0);

    // The repair ran over the open tree and said so in its log (UTF-16).
    const QByteArray log = Inhoud(map.Map() + u"/familie.log"_s);
    const QString logtekst = QString::fromUtf16(reinterpret_cast<const char16_t*>(log.constData()), log.size() / 2);
    EXPECT_TRUE(logtekst.contains(u"Bestandsreparatie persoon:"_s)) << logtekst.right(3000).toStdString();
}

namespace {

// The program's own lines of the run: without the closing line of the scripted user.
QStringList Regels(const Rapportrun& run)
{
    return run.uit.split(u'\n', Qt::SkipEmptyParts).filter(QRegularExpression(u"^(?!EINDE )"_s));
}

// The path the run's last "Rapport gemaakt" line names; empty when none.
QString Resultaat(const Rapportrun& run)
{
    const QStringList regels = Regels(run);
    const QStringList gemaakt = regels.filter(QRegularExpression(u"^Rapport gemaakt: "_s));
    return gemaakt.isEmpty() ? QString() : gemaakt.last().mid(17).trimmed();
}

// The text (UTF-16) of the logs in a folder: the program keeps its log beside the open tree.
QString Programmalog(const QString& map)
{
    QString tekst;
    for (const QFileInfo& f : QDir(map).entryInfoList({u"*.log"_s}, QDir::Files)) {
        const QByteArray b = Inhoud(f.absoluteFilePath());
        tekst += QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData()), b.size() / 2);
    }
    return tekst;
}

} // namespace

TEST(Proces, ARapportByItsMenuNameOrPathIsMadeForTheNamedPersonAndSaysWhereAndAnUnknownPersonMakesNone)
{
    SchoonProgrammamap();
    const Boommap map;
    QTemporaryDir thuis;
    ASSERT_EQ(RapportVanOpdrachtregel(thuis.path(), {u"stamboom="_s + map.Ged()}).code, 0);
    ASSERT_TRUE(QFileInfo::exists(map.Kstf()));
    const QString stamboom = u"stamboom="_s + map.Kstf();
    const QString pad = Programmamap() + u"/Kestrum-sjablonen/Kestrum-rapporten/Kwartierstaat.ksj"_s;
    ASSERT_TRUE(QFileInfo::exists(pad));

    // By the menu's name and by the template's path, each for the person asked for.
    QStringList titels;
    for (const QString& rapport : {u"Kwartierstaat"_s, pad}) {
        for (const char* persoon : {"1", "3"}) {
            const Rapportrun run = RapportVanOpdrachtregel(
                thuis.path(), {stamboom, u"persoon="_s + QString::fromUtf8(persoon), u"rapport="_s + rapport});
            EXPECT_EQ(run.code, 0) << rapport.toStdString() << " " << persoon << ": " << run.uit.toStdString();
            const QString resultaat = Resultaat(run);
            ASSERT_FALSE(resultaat.isEmpty()) << run.uit.toStdString();
            // The output ends with where the report is.
            EXPECT_TRUE(Regels(run).value(Regels(run).size() - 1).endsWith(resultaat)) << run.uit.toStdString();
            const QString html = QString::fromUtf8(Inhoud(resultaat));
            const QRegularExpressionMatch titel = QRegularExpression(u"<h1>([^<]*)</h1>"_s).match(html);
            ASSERT_TRUE(titel.hasMatch()) << resultaat.toStdString() << ": " << html.toStdString();
            titels << titel.captured(1);
        }
    }
    ASSERT_EQ(titels.size(), 4);
    EXPECT_NE(titels[0], titels[1]) << "the person asked for decides whose report it is";
    EXPECT_EQ(titels[0], titels[2]);
    EXPECT_EQ(titels[1], titels[3]);
    EXPECT_TRUE(Programmalog(map.Map()).contains(u"Rapport gemaakt: "_s));

    // A person the tree does not hold: no report, for nobody else either, said in the log.
    for (const QString& persoon : {u"999999"_s, u"I105"_s, u"Joe"_s}) {
        const Rapportrun run = RapportVanOpdrachtregel(thuis.path(), {stamboom, u"persoon="_s + persoon, u"rapport=Kwartierstaat"_s});
        EXPECT_EQ(run.code, 2) << persoon.toStdString() << ": " << run.uit.toStdString();
        EXPECT_TRUE(Resultaat(run).isEmpty()) << run.uit.toStdString();
        EXPECT_TRUE(Programmalog(map.Map()).contains(u"persoon="_s + persoon + u" is geen nummer van een persoon"_s))
            << persoon.toStdString();
    }
    // A report that no menu names and no file holds.
    const Rapportrun onbekend = RapportVanOpdrachtregel(thuis.path(), {stamboom, u"rapport=Bestaatniet"_s});
    EXPECT_EQ(onbekend.code, 1) << onbekend.uit.toStdString();
    EXPECT_TRUE(Resultaat(onbekend).isEmpty());
    // A template that opens no output file: made, and said that no file was written.
    const QString zonderBestand = thuis.filePath(u"Zonder bestand.ksj"_s);
    {
        QFile f(zonderBestand);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Hallo _NAME\n");
    }
    const Rapportrun leeg = RapportVanOpdrachtregel(thuis.path(), {stamboom, u"rapport="_s + zonderBestand});
    EXPECT_EQ(leeg.code, 0) << leeg.uit.toStdString();
    EXPECT_TRUE(Resultaat(leeg).isEmpty()) << leeg.uit.toStdString();
    EXPECT_TRUE(Regels(leeg).contains(u"Rapport gemaakt; het sjabloon schreef geen bestand"_s)) << leeg.uit.toStdString();
}

TEST(Proces, EveryTextReportOfTheReportButtonsIsMadeByItsMenuName)
{
    SchoonProgrammamap();
    const Boommap map;
    QTemporaryDir thuis;
    ASSERT_EQ(RapportVanOpdrachtregel(thuis.path(), {u"stamboom="_s + map.Ged()}).code, 0);
    const QString stamboom = u"stamboom="_s + map.Kstf();
    // The names as the report buttons' menus give them.
    for (const QString& naam :
         {u"Afstammingsreeks"_s, u"Matrilineaire reeks"_s, u"Naamreeks"_s, u"Stamreeks"_s, u"Genealogie"_s,
          u"Naamgenealogie"_s, u"Nageslacht vrouwelijke lijn"_s, u"Afstammingsreeks (ZOV)"_s, u"Kwartierstaat (ZOV)"_s,
          u"Kwartierstaat in stamreeksen (ZOV)"_s, u"Matrilineaire reeks (ZOV)"_s, u"Naamreeks (ZOV)"_s,
          u"Stamreeks (ZOV)"_s, u"Gezinsblad (ZOV)"_s, u"Genealogie (ZOV)"_s, u"Naamgenealogie (ZOV)"_s,
          u"Nageslacht vrouwelijke lijn (ZOV)"_s, u"Parenteel (ZOV)"_s}) {
        const Rapportrun run = RapportVanOpdrachtregel(thuis.path(), {stamboom, u"persoon=1"_s, u"rapport="_s + naam});
        EXPECT_EQ(run.code, 0) << naam.toStdString() << ": " << run.uit.toStdString();
        const QString resultaat = Resultaat(run);
        ASSERT_FALSE(resultaat.isEmpty()) << naam.toStdString() << ": " << run.uit.toStdString();
        const QString html = QString::fromUtf8(Inhoud(resultaat));
        const QString titel = naam.section(u" (ZOV)"_s, 0, 0);
        EXPECT_TRUE(QRegularExpression(u"<h1>"_s + titel + u" van [^<]+</h1>"_s).match(html).hasMatch())
            << naam.toStdString() << ": " << html.left(600).toStdString();
    }
}

namespace {

// A tree of three: "Aalders" and "Bakker", born in 2000 and living, the first two of the
// person list (numbers 1 and 2), and "Zomer", born in 1800 (number 3).
void SchrijfDriePersonen(const QString& ged)
{
    QFile f(ged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n"
            "0 @I1@ INDI\n1 NAME Anna /Aalders/\n1 SEX F\n1 BIRT\n2 DATE 1 JAN 2000\n"
            "0 @I2@ INDI\n1 NAME Bart /Bakker/\n1 SEX M\n1 BIRT\n2 DATE 1 JAN 2001\n"
            "0 @I3@ INDI\n1 NAME Pieter /Zomer/\n1 SEX M\n1 BIRT\n2 DATE 1 JAN 1800\n"
            "0 TRLR\n");
}

void SchrijfSjabloon(const QString& pad, const QByteArray& tekst)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tekst);
}

// The step budget of a template run in the program's settings, the rest of them kept; 0
// takes it out again.
void ZetStapbudget(int miljoenen)
{
    NeemProgrammamap();
    QFile ini(Programmamap() + u"/Kestrum.ini"_s);
    QByteArray inhoud;
    if (ini.open(QIODevice::ReadOnly))
        inhoud = ini.readAll();
    ini.close();
    inhoud = QString::fromLatin1(inhoud).remove(QRegularExpression(u"\\[Mystery\\]\r\nTemplateStepMillions=\\d+\r\n"_s)).toLatin1();
    if (miljoenen > 0)
        inhoud += "[Mystery]\r\nTemplateStepMillions=" + QByteArray::number(miljoenen) + "\r\n";
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(inhoud);
}

// The last line of the tree's log.
QString LaatsteLogregel(const QString& log)
{
    const QStringList regels = log.split(QRegularExpression(u"[\r\n]+"_s), Qt::SkipEmptyParts);
    return regels.isEmpty() ? QString() : regels.last();
}

} // namespace

TEST(Proces, AFailedReportRunSaysWhyOnStandardErrorAndAsTheLastLineOfTheLogAndLeavesTheTreeFileAsItWas)
{
    SchoonProgrammamap();
    QTemporaryDir thuis;
    const QTemporaryDir boommap(QFileInfo(Programmamap()).path() + u"/kestrum redenen XXXXXX"_s);
    const QString ged = boommap.filePath(u"twee.ged"_s);
    SchrijfDriePersonen(ged);
    ASSERT_EQ(RapportVanOpdrachtregel(thuis.path(), {u"stamboom="_s + ged}).code, 0);
    const QString stamboom = u"stamboom="_s + boommap.filePath(u"twee.kstf"_s);
    const QString lus = thuis.filePath(u"Lus.ksj"_s);
    SchrijfSjabloon(lus, "_LOOPBEGI\nx\n_LOOPEND\n");
    const QString fout = thuis.filePath(u"Fout.ksj"_s);
    SchrijfSjabloon(fout, "_VAROUT(\"nergens\")\n");

    struct Geval {
        QStringList argumenten;
        int code;
        QString reden;   // what stands after "Rapport niet gemaakt: "
        int stapbudget = 300;
    };
    const QList<Geval> gevallen = {
        // The first person of the list is living: the report names one it may start from,
        // not another living one.
        {{u"rapport=Kwartierstaat"_s}, 1, u"Huidige persoon mag niet gepubliceerd worden (persoon=3 kiest een ander)"_s},
        {{u"persoon=2"_s, u"rapport=Kwartierstaat"_s}, 1,
         u"Huidige persoon mag niet gepubliceerd worden (persoon=3 kiest een ander)"_s},
        {{u"rapport=Bestaatniet"_s}, 1, u"Rapport niet gevonden: Bestaatniet (rapport= neemt het pad van een sjabloon"_s},
        // A GEDCOM id is not the tree's number: which number is meant, and where it shows.
        {{u"persoon=I3"_s, u"rapport=Kwartierstaat"_s}, 2,
         u"persoon=I3 is geen nummer van een persoon in de stamboom: persoon= neemt het interne nummer van een persoon, "
         u"dat de statusbalk als \"Intern#\" en de personenlijst in de kolom \"Intern nummer\" toont, niet de referentie "
         u"uit een GEDCOM-bestand"_s},
        {{u"persoon=7"_s, u"rapport=Kwartierstaat"_s}, 2,
         u"persoon=7 is geen nummer van een persoon in de stamboom: geen persoon heeft dat nummer"_s},
        {{u"persoon=3"_s, u"rapport="_s + lus}, 1, u"Lus.ksj ["_s, 1},
        {{u"persoon=3"_s, u"rapport="_s + lus}, 1, u"stappen gedaan; het rapport wordt afgebroken"_s, 1},
        {{u"persoon=3"_s, u"rapport="_s + fout}, 1, u"Variabele 'nergens' onbekend."_s},
    };
    // A run that makes nothing leaves the tree file as it was, byte for byte: it shows the
    // tree no person the tree should open at next time.
    const auto bytes = [&boommap] {
        QFile f(boommap.filePath(u"twee.kstf"_s));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray boom = bytes();
    ASSERT_FALSE(boom.isEmpty());
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.argumenten.join(u' ').toStdString());
        ZetStapbudget(geval.stapbudget);
        const Rapportrun run = RapportVanOpdrachtregel(thuis.path(), QStringList{stamboom} + geval.argumenten);
        EXPECT_TRUE(bytes() == boom) << "the tree file changed";
        EXPECT_EQ(run.code, geval.code) << run.fout.toStdString();
        // One line says it (what the sanitizers add at the exit aside).
        const QStringList regels =
            run.fout.split(u'\n', Qt::SkipEmptyParts).filter(QRegularExpression(u"^Rapport niet gemaakt: "_s));
        ASSERT_EQ(regels.size(), 1) << run.fout.toStdString();
        EXPECT_TRUE(regels[0].contains(geval.reden)) << run.fout.toStdString();
        const QString laatste = LaatsteLogregel(Programmalog(boommap.path()));
        EXPECT_TRUE(laatste.endsWith(u"|FOUT|"_s + regels[0])) << laatste.toStdString();
        EXPECT_TRUE(Resultaat(run).isEmpty()) << run.uit.toStdString();
    }
    SchoonProgrammamap();
}

TEST(Proces, SigtermWhileAReportRunsAnEndlessLoopEndsTheRunAtOnceWithTheEditsSetAside)
{
    SchoonProgrammamap();
    const Boommap map;
    // Edits of a killed session, which the report run takes up.
    ASSERT_NO_FATAL_FAILURE(LaatBewerkingVanGedodeSessie(map));

    // A budget that would let the loop run for hours, and a loop whose passes are each a loop
    // of a thousand: no bound ends it within minutes, however fast the build.
    ZetStapbudget(2'000'000);
    const QTemporaryDir thuis(QFileInfo(Programmamap()).path() + u"/thuis XXXXXX"_s);
    const QString lus = thuis.filePath(u"Lus.ksj"_s);
    SchrijfSjabloon(lus, "De lus begint\n"
                         "_LOOPBEGI\n_VARDEF(\"j\",0)_LOOPBEGI\n_VARADD(\"j\",1)[?_VAROUT(\"j\")=1000?]?_BEGI\n_BRK\n_END\n"
                         "_LOOPEND\n[?_VAROUT(\"j\")=0?]?_BEGI\n_BRK\n_END\n_LOOPEND\n");
    LopendeRapportrun run(thuis.path(), {u"stamboom="_s + map.Kstf(), u"rapport="_s + lus});
    // The loop has begun once the log keeps the line the template writes before it.
    QElapsedTimer totaal;
    totaal.start();
    while (!Logtekst(map).contains(u"De lus begint"_s) && run.loopt() && totaal.elapsed() < 120000)
        run.leesUitvoer(50);
    ASSERT_TRUE(run.loopt()) << run.einde().fout.toStdString();
    ASSERT_TRUE(Logtekst(map).contains(u"De lus begint"_s));
    QElapsedTimer sindsSignaal;
    sindsSignaal.start();
    run.stuur(SIGTERM);
    const Rapportrun einde = run.einde();
    const qint64 duur = sindsSignaal.elapsed();
    ZetStapbudget(0);
    EXPECT_LT(duur, 5000);
    EXPECT_EQ(einde.code, 1);
    // The signal ended it, and the line says that alone.
    const QStringList regels = einde.fout.split(u'\n', Qt::SkipEmptyParts).filter(QRegularExpression(u"^Rapport niet gemaakt: "_s));
    EXPECT_EQ(regels, QStringList{u"Rapport niet gemaakt: het maken van het rapport is afgebroken (het programma kreeg een "
                                  u"signaal om af te sluiten)"_s})
        << einde.fout.toStdString();
    // Not saved, not lost: set aside, and offered at the next start.
    EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(map.Kstf())));
    EXPECT_EQ(OpzijGezet(map.Kstf()).size(), 1);
    BewerkingWordtAangeboden();
}

namespace {

// A tree whose duplicate search takes long: many persons of one name, written as one GEDCOM
// file and imported at once.
void SchrijfGelijknamigen(const QString& pad, int aantal)
{
    QByteArray ged = "0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n";
    for (int i = 1; i <= aantal; ++i)
        ged += "0 @I" + QByteArray::number(i) + "@ INDI\n1 NAME Jan /Jansen/\n1 SEX M\n1 BIRT\n2 DATE "
               + QByteArray::number(1800 + i % 150) + "\n";
    ged += "0 TRLR\n";
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(ged), ged.size());
}

} // namespace

TEST(Proces, SigtermWhileTheDataCheckRunsEndsTheCheckAtOnceWithTheEditsSetAside)
{
    SchoonProgrammamap();
    const Boommap map;
    ASSERT_NO_FATAL_FAILURE(SchrijfGelijknamigen(map.Ged(), 4000));
    ASSERT_EQ(Start({u"stamboom="_s + map.Ged()}).boom, map.Kstf());

    // A nickname typed, then the check with its duplicate search; the signal comes while it runs.
    const Uitslag run = Start({}, u"Roepnaam=Joey,ActStamboomControleerGegevens"_s, SIGTERM);
    EXPECT_ENDS_WELL(run);
    EXPECT_TRUE(run.regels.contains(u"CONTROLE BEZIG"_s)) << run.alles().toStdString();
    const QString log = Logtekst(map);
    EXPECT_TRUE(log.contains(u"Controle personen: onderbroken door gebruiker"_s)) << log.right(3000).toStdString();
    EXPECT_FALSE(log.contains(u"Afsluiten na signaal duurt te lang"_s)) << log.right(3000).toStdString();
    // Not saved, not lost: set aside, and offered at the next start.
    EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(map.Kstf())));
    EXPECT_EQ(OpzijGezet(map.Kstf()).size(), 1);
    BewerkingWordtAangeboden();
}

TEST(Proces, SigtermDuringAScriptedRunWhoseLoopWritesTextEndsItAtOnceWithTheTextOnTheStandardOutputAndABoundedLog)
{
    SchoonProgrammamap();
    const QTemporaryDir boommap(QFileInfo(Programmamap()).path() + u"/kestrum lus XXXXXX"_s);
    const QString ged = boommap.filePath(u"twee.ged"_s);
    SchrijfDriePersonen(ged);
    const QTemporaryDir thuis(QFileInfo(Programmamap()).path() + u"/thuis XXXXXX"_s);
    ASSERT_EQ(RapportVanOpdrachtregel(thuis.path(), {u"stamboom="_s + ged}).code, 0);
    // A budget that would let the loop run to its pass limit.
    ZetStapbudget(2'000'000);
    const QString lus = thuis.filePath(u"Lus.ksj"_s);
    SchrijfSjabloon(lus, "_LOOPBEGI\nx\n_LOOPEND\n");
    QProcess proces;
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    omgeving.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    omgeving.insert(u"HOME"_s, thuis.path());
    omgeving.remove(u"XDG_DOCUMENTS_DIR"_s);
    omgeving.remove(u"XDG_CONFIG_HOME"_s);
    proces.setProcessEnvironment(omgeving);
    proces.start(Programma(), {u"stamboom="_s + boommap.filePath(u"twee.kstf"_s), u"persoon=3"_s, u"rapport="_s + lus});
    ASSERT_TRUE(proces.waitForStarted(10000));
    // The run is under way once its text comes out.
    QByteArray uit;
    QElapsedTimer totaal;
    totaal.start();
    while (uit.count("x\n") < 1000 && proces.state() != QProcess::NotRunning && totaal.elapsed() < 120000) {
        proces.waitForReadyRead(100);
        uit += proces.readAllStandardOutput();
    }
    ASSERT_NE(proces.state(), QProcess::NotRunning) << proces.readAllStandardError().toStdString();
    QElapsedTimer sindsSignaal;
    sindsSignaal.start();
    ::kill(pid_t(proces.processId()), SIGTERM);
    while (proces.state() != QProcess::NotRunning && sindsSignaal.elapsed() < 30000) {
        proces.waitForReadyRead(100);
        uit += proces.readAllStandardOutput();
    }
    const qint64 duur = sindsSignaal.elapsed();
    const bool geeindigd = proces.state() == QProcess::NotRunning;
    if (!geeindigd) {
        proces.kill();
        proces.waitForFinished(5000);
    }
    ZetStapbudget(0);
    ASSERT_TRUE(geeindigd) << "still running 30 s after SIGTERM";
    uit += proces.readAllStandardOutput();
    EXPECT_LT(duur, 5000);
    EXPECT_EQ(proces.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(proces.exitCode(), 1);
    const QString fout = QString::fromUtf8(proces.readAllStandardError());
    EXPECT_TRUE(fout.contains(u"Rapport niet gemaakt: het maken van het rapport is afgebroken (het programma kreeg een "
                              u"signaal om af te sluiten)"_s))
        << fout.toStdString();
    // The log keeps the text's first and last lines and says how many it left out.
    qint64 loggrootte = 0;
    for (const QFileInfo& f : QDir(boommap.path()).entryInfoList({u"*.log"_s}, QDir::Files))
        loggrootte += f.size();
    EXPECT_LT(loggrootte, 2 << 20);
    const QString log = Programmalog(boommap.path());
    const QRegularExpressionMatch weggelaten =
        QRegularExpression(u"… (\\d+) regels van de uitvoer staan niet in het log"_s).match(log);
    ASSERT_TRUE(weggelaten.hasMatch()) << log.right(3000).toStdString();
    EXPECT_GT(weggelaten.captured(1).toLongLong(), 800);
    // Every line is on the standard output: those left out, the 200 kept and the run's closing line.
    EXPECT_EQ(uit.count("x\n"), weggelaten.captured(1).toLongLong() + 199);
    EXPECT_TRUE(log.contains(u"Export afgebroken"_s)) << log.right(3000).toStdString();
}

namespace {

// A file of many persons, so that its import into the open tree takes its time.
void SchrijfVeelPersonen(const QString& pad, int aantal)
{
    QByteArray ged = "0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n";
    for (int i = 1; i <= aantal; ++i) {
        const QByteArray n = QByteArray::number(i);
        ged += "0 @I" + n + "@ INDI\n1 NAME Piet" + n + " /Veld" + QByteArray::number(i % 997) + "/\n1 SEX M\n1 BIRT\n2 DATE "
               + QByteArray::number(1700 + i % 300) + "\n2 PLAC Dorp" + QByteArray::number(i % 311) + "\n1 NOTE Noot " + n
               + "\n";
        if (i % 2 == 0)
            ged += "0 @F" + n + "@ FAM\n1 HUSB @I" + QByteArray::number(i - 1) + "@\n1 CHIL @I" + n + "@\n";
    }
    ged += "0 TRLR\n";
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(ged), ged.size());
}

} // namespace

TEST(Proces, SigtermDuringAnImportIntoTheOpenTreeEndsTheProgramAtOnceWithCodeZeroAndTheTreeAsItWas)
{
    SchoonProgrammamap();
    const Boommap map;
    const Uitslag eerst = Start({u"stamboom="_s + map.Ged()});
    ASSERT_EQ(eerst.boom, map.Kstf());
    const QStringList aantal = eerst.regels.filter(QRegularExpression(u"^PERSONEN: "_s));
    ASSERT_EQ(aantal.size(), 1) << eerst.alles().toStdString();
    const QString groot = map.Map() + u"/groot.ged"_s;
    ASSERT_NO_FATAL_FAILURE(SchrijfVeelPersonen(groot, 100000));
    qputenv("KESTRUM_BEDIENING_IMPORT", groot.toUtf8());
    const Uitslag run = Start({}, u"ActBestandImporteerGedcom"_s, SIGTERM);
    qunsetenv("KESTRUM_BEDIENING_IMPORT");
    EXPECT_ENDS_WELL(run);
    EXPECT_TRUE(run.regels.contains(u"IMPORT BEZIG"_s)) << run.alles().toStdString();
    const QString log = Logtekst(map);
    EXPECT_FALSE(log.contains(u"Afsluiten na signaal duurt te lang"_s)) << log.right(3000).toStdString();
    EXPECT_FALSE(log.contains(u"EINDE GEDCOM-IMPORT"_s)) << log.right(3000).toStdString();
    // The tree holds what it held before.
    const Uitslag daarna = Start({});
    EXPECT_EQ(daarna.boom, map.Kstf());
    EXPECT_EQ(daarna.regels.filter(QRegularExpression(u"^PERSONEN: "_s)), aantal) << daarna.alles().toStdString();
}

// A signal during an import started from the menu, also while the question of its Annuleer
// waits, cancels the import as its Annuleer does: the program ends at once with code zero,
// the edits made before the import set aside and offered at the next start, and the tree
// holds what it held before.
TEST(Proces, ASignalDuringAMenuImportOrWhileItsStopQuestionWaitsCancelsItAndSetsTheEditsAside)
{
    for (const bool vraag : {false, true}) {
        SCOPED_TRACE(vraag ? "while the question waits" : "during the import");
        SchoonProgrammamap();
        const Boommap map;
        const Uitslag eerst = Start({u"stamboom="_s + map.Ged()});
        ASSERT_EQ(eerst.boom, map.Kstf());
        const QStringList aantal = eerst.regels.filter(QRegularExpression(u"^PERSONEN: "_s));
        ASSERT_EQ(aantal.size(), 1) << eerst.alles().toStdString();
        const QString groot = map.Map() + u"/groot.ged"_s;
        ASSERT_NO_FATAL_FAILURE(SchrijfVeelPersonen(groot, 100000));
        qputenv("KESTRUM_BEDIENING_IMPORT", groot.toUtf8());
        if (vraag)
            qputenv("KESTRUM_BEDIENING_IMPORT_VRAAG", "1");
        const Uitslag run = Start({}, u"Roepnaam=Joey,ActBestandImporteerGedcom"_s, SIGTERM);
        qunsetenv("KESTRUM_BEDIENING_IMPORT");
        qunsetenv("KESTRUM_BEDIENING_IMPORT_VRAAG");
        EXPECT_ENDS_WELL(run);
        EXPECT_TRUE(run.regels.contains(vraag ? u"IMPORT VRAAG"_s : u"IMPORT BEZIG"_s)) << run.alles().toStdString();
        const QString log = Logtekst(map);
        EXPECT_FALSE(log.contains(u"Afsluiten na signaal duurt te lang"_s)) << log.right(3000).toStdString();
        EXPECT_FALSE(log.contains(u"EINDE GEDCOM-IMPORT"_s)) << log.right(3000).toStdString();
        EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(map.Kstf())));
        EXPECT_EQ(OpzijGezet(map.Kstf()).size(), 1);
        // Taken up at the next start: the edit, and none of the import.
        const Uitslag terug = Start({});
        EXPECT_TRUE(terug.alles().contains(u"MELDING vraag: Bij het sluiten van stamboom familie zijn de wijzigingen"_s))
            << terug.alles().toStdString();
        EXPECT_TRUE(terug.persoon.endsWith(u" Joey"_s)) << terug.alles().toStdString();
        EXPECT_EQ(terug.regels.filter(QRegularExpression(u"^PERSONEN: "_s)), aantal) << terug.alles().toStdString();
    }
}

TEST(Proces, SigtermDuringAnImportIntoANewTreeEndsTheProgramAtOnceWithCodeZeroAndLeavesNoNewTree)
{
    SchoonProgrammamap();
    const Boommap map;
    ASSERT_EQ(Start({u"stamboom="_s + map.Ged()}).boom, map.Kstf());
    const QString groot = map.Map() + u"/groot.ged"_s;
    const QString nieuw = map.Map() + u"/groot.kstf"_s;
    ASSERT_NO_FATAL_FAILURE(SchrijfVeelPersonen(groot, 100000));
    qputenv("KESTRUM_BEDIENING_IMPORT", groot.toUtf8());
    qputenv("KESTRUM_BEDIENING_IMPORT_DOEL", nieuw.toUtf8());
    const Uitslag run = Start({}, u"ActBestandImporteerGedcom"_s, SIGTERM);
    qunsetenv("KESTRUM_BEDIENING_IMPORT");
    qunsetenv("KESTRUM_BEDIENING_IMPORT_DOEL");
    EXPECT_ENDS_WELL(run);
    EXPECT_TRUE(run.regels.contains(u"IMPORT BEZIG"_s)) << run.alles().toStdString();
    EXPECT_FALSE(QFileInfo::exists(nieuw));
    EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(nieuw)));
    // The tree that was open is open at the next start.
    EXPECT_EQ(Start({}).boom, map.Kstf());
}

TEST(Proces, SigtermDuringTheImportOfTheCommandLinesGedcomFileEndsAtOnceWithCodeZeroAndLeavesNoTree)
{
    SchoonProgrammamap();
    const Boommap map;
    ASSERT_NO_FATAL_FAILURE(SchrijfVeelPersonen(map.Ged(), 100000));
    QProcess proces;
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    omgeving.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    proces.setProcessEnvironment(omgeving);
    proces.start(Programma(), {u"stamboom="_s + map.Ged()});
    ASSERT_TRUE(proces.waitForStarted(10000));
    // The records are on their way into the tree once the log says so.
    QElapsedTimer totaal;
    totaal.start();
    while (!Logtekst(map).contains(u"GEDCOM-import: GEDCOM-bestand verwerken"_s) && proces.state() != QProcess::NotRunning
           && totaal.elapsed() < 120000)
        proces.waitForFinished(50);
    ASSERT_NE(proces.state(), QProcess::NotRunning) << proces.readAllStandardError().toStdString();
    QElapsedTimer sindsSignaal;
    sindsSignaal.start();
    ::kill(pid_t(proces.processId()), SIGTERM);
    const bool geeindigd = proces.waitForFinished(30000);
    const qint64 duur = sindsSignaal.elapsed();
    if (!geeindigd) {
        proces.kill();
        proces.waitForFinished(5000);
    }
    ASSERT_TRUE(geeindigd) << "still running 30 s after SIGTERM";
    EXPECT_LT(duur, 5000);
    EXPECT_EQ(proces.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(proces.exitCode(), 0);
    const QString log = Logtekst(map);
    EXPECT_FALSE(log.contains(u"GEDCOM-import: GEDCOM-bestand verwerken gereed"_s)) << log.right(3000).toStdString();
    EXPECT_FALSE(log.contains(u"Afsluiten na signaal duurt te lang"_s)) << log.right(3000).toStdString();
    // Cancelled, so no tree: neither its file nor its working folder.
    EXPECT_FALSE(QFileInfo::exists(map.Kstf()));
    EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(map.Kstf())));
}

namespace {

// A report run whose standard output is a pipe that nobody reads any more: every write to
// it fails, as after "| head" has ended. Gives the exit code and the standard error.
Rapportrun RapportInGeslotenPijp(const QString& thuis, const QStringList& argumenten)
{
    NeemProgrammamap();
    QProcess proces;
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    omgeving.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    omgeving.insert(u"HOME"_s, thuis);
    omgeving.remove(u"XDG_DOCUMENTS_DIR"_s);
    omgeving.remove(u"XDG_CONFIG_HOME"_s);
    proces.setProcessEnvironment(omgeving);
    // In the child, before the program runs: its output becomes a pipe without a reader,
    // and SIGPIPE is what the parent leaves it (the default, as a shell gives it).
    proces.setChildProcessModifier([] {
        int pijp[2];
        if (::pipe(pijp) != 0)
            ::_exit(127);
        ::close(pijp[0]);
        ::dup2(pijp[1], STDOUT_FILENO);
        ::close(pijp[1]);
        ::signal(SIGPIPE, SIG_DFL);
    });
    proces.start(Programma(), argumenten);
    Rapportrun run;
    if (!proces.waitForFinished(120000)) {
        proces.kill();
        proces.waitForFinished(5000);
        return run;
    }
    run.fout = QString::fromUtf8(proces.readAllStandardError());
    run.code = proces.exitStatus() == QProcess::NormalExit ? proces.exitCode() : -1;
    return run;
}

} // namespace

TEST(Proces, AReportIntoAClosedPipeEndsWithExitCodeOneItsReasonOnStandardErrorAndInTheLogAndTheTreeAsItWas)
{
    SchoonProgrammamap();
    const QTemporaryDir thuis(QFileInfo(Programmamap()).path() + u"/thuis XXXXXX"_s);
    const QTemporaryDir boommap(QFileInfo(Programmamap()).path() + u"/kestrum pijp XXXXXX"_s);
    const QString ged = boommap.filePath(u"twee.ged"_s);
    SchrijfDriePersonen(ged);
    ASSERT_EQ(RapportVanOpdrachtregel(thuis.path(), {u"stamboom="_s + ged}).code, 0);
    const QString kstf = boommap.filePath(u"twee.kstf"_s);
    const QString lus = thuis.filePath(u"Lus.ksj"_s);
    SchrijfSjabloon(lus, "_LOOPBEGI\nx\n_LOOPEND\n");
    const auto bytes = [&kstf] {
        QFile f(kstf);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray boom = bytes();
    ASSERT_FALSE(boom.isEmpty());
    const QString reden = u"Rapport niet gemaakt: de standaarduitvoer is gesloten"_s;
    // A template that writes lines without end fails at its first write; a report that
    // writes only its closing line fails at that line.
    for (const QString& rapport : {lus, u"Kwartierstaat"_s}) {
        SCOPED_TRACE(rapport.toStdString());
        const Rapportrun run = RapportInGeslotenPijp(thuis.path(), {u"stamboom="_s + kstf, u"persoon=3"_s, u"rapport="_s + rapport});
        EXPECT_EQ(run.code, 1) << run.fout.toStdString();
        const QStringList regels = run.fout.split(u'\n', Qt::SkipEmptyParts).filter(QRegularExpression(u"^Rapport "_s));
        EXPECT_EQ(regels, QStringList{reden}) << run.fout.toStdString();
        const QString laatste = LaatsteLogregel(Programmalog(boommap.path()));
        EXPECT_TRUE(laatste.endsWith(u"|FOUT|"_s + reden)) << laatste.toStdString();
        EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(kstf)));
        EXPECT_TRUE(bytes() == boom) << "the tree file changed";
    }
}

TEST(Proces, ARefusedImportOrATreeHeldByAnotherSessionNamesItsReasonOnStandardErrorAndInTheLog)
{
    SchoonProgrammamap();
    const QTemporaryDir thuis(QFileInfo(Programmamap()).path() + u"/thuis XXXXXX"_s);
    const QTemporaryDir boommap(QFileInfo(Programmamap()).path() + u"/kestrum weigering XXXXXX"_s);
    const QByteArray kop = "0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n";
    struct Geval {
        QString naam;
        QByteArray ged;
        QString reden;   // after "kon niet worden ingelezen: "
        int regel;       // the line the log says the import stopped at
    };
    const QList<Geval> gevallen = {
        {u"dubbel"_s, kop + "0 @I1@ INDI\n1 NAME Anna /Aalders/\n0 @I1@ INDI\n1 NAME Bart /Bakker/\n0 TRLR\n",
         u"Referentie @I1@ is niet uniek"_s, 7},
        {u"husb"_s,
         kop + "0 @I1@ INDI\n1 NAME Jan /Vos/\n0 @I2@ INDI\n1 NAME Piet /Vos/\n"
               "0 @F1@ FAM\n1 HUSB @I1@\n1 HUSB @I2@\n0 TRLR\n",
         u"Meer dan een HUSB in FAM-record"_s, 11},
        // An 8-bit set the program does not read, with a byte outside ASCII.
        {u"ibmpc"_s, "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR IBMPC\n0 @I1@ INDI\n1 NAME Jan /V\x82s/\n0 TRLR\n",
         u"Kestrum ondersteunt encoding IBMPC niet"_s, 4},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam.toStdString());
        const QString ged = boommap.filePath(geval.naam + u".ged"_s);
        {
            QFile f(ged);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(geval.ged);
        }
        const Rapportrun run = RapportVanOpdrachtregel(thuis.path(), {u"stamboom="_s + ged, u"rapport=Kwartierstaat"_s});
        EXPECT_EQ(run.code, 1) << run.fout.toStdString();
        const QString plaats = u" (regel "_s + QString::number(geval.regel) + u')';
        const QString regel = u"Rapport niet gemaakt: de stamboom "_s + ged + u" is niet geopend: Het GEDCOM-bestand "_s + ged
                              + u" kon niet worden ingelezen: "_s + geval.reden;
        EXPECT_TRUE(run.fout.contains(regel)) << run.fout.toStdString();
        EXPECT_TRUE(run.fout.contains(plaats + u"; er is geen stamboom gemaakt."_s)) << run.fout.toStdString();
        const QString log = Programmalog(boommap.path());
        EXPECT_TRUE(log.contains(u"Het importeren van de GEDCOM is gestopt op regel "_s + QString::number(geval.regel)))
            << log.right(2000).toStdString();
        EXPECT_TRUE(LaatsteLogregel(log).contains(regel)) << LaatsteLogregel(log).toStdString();
        EXPECT_FALSE(QFileInfo::exists(boommap.filePath(geval.naam + u".kstf"_s)));
    }

    // A tree another session holds, in a run without windows: the refusal on standard error
    // and as the log's last line.
    const QString ged = boommap.filePath(u"twee.ged"_s);
    SchrijfDriePersonen(ged);
    ASSERT_EQ(RapportVanOpdrachtregel(thuis.path(), {u"stamboom="_s + ged}).code, 0);
    const QString kstf = boommap.filePath(u"twee.kstf"_s);
    ClsStamboomslot andereSessie;
    ASSERT_TRUE(QDir().mkpath(WerkmapVanStamboom(kstf)));
    ASSERT_TRUE(andereSessie.neem(WerkmapVanStamboom(kstf)));
    const Rapportrun run = RapportVanOpdrachtregel(thuis.path(), {u"stamboom="_s + kstf, u"persoon=3"_s, u"rapport=Kwartierstaat"_s});
    andereSessie.geefVrij();
    QDir(WerkmapVanStamboom(kstf)).removeRecursively();
    EXPECT_EQ(run.code, 1) << run.fout.toStdString();
    const QString regel = u"Rapport niet gemaakt: de stamboom "_s + kstf + u" is niet geopend: Het bestand "_s + kstf
                          + u" is al in een andere Kestrum-sessie geopend."_s;
    EXPECT_TRUE(run.fout.contains(regel)) << run.fout.toStdString();
    // A run without windows has no Bestand -> Open to go to.
    EXPECT_FALSE(run.fout.contains(u"Bestand -> Open"_s)) << run.fout.toStdString();
    const QString laatste = LaatsteLogregel(Programmalog(boommap.path()));
    EXPECT_TRUE(laatste.contains(regel)) << laatste.toStdString();
}

TEST(Proces, AReportOfATreeUnderAFolderWithQuotesInItsNameIsMadeAndOneUnderAFolderWhoseNameIsNotUtf8IsRefusedAsUnreadable)
{
    SchoonProgrammamap();
    const QTemporaryDir thuis(QFileInfo(Programmamap()).path() + u"/thuis XXXXXX"_s);
    const QTemporaryDir boommap(QFileInfo(Programmamap()).path() + u"/kestrum woorden XXXXXX"_s);
    // Each argument is one word: a quote in a folder's name, with or without blanks beside
    // it, is part of the path, and a stray quote is part of its value.
    for (const QString& naam : {u"Jan\"s boom"_s, u"Jan \"de\" boom"_s}) {
        SCOPED_TRACE(naam.toStdString());
        const QString map = boommap.filePath(naam);
        ASSERT_TRUE(QDir().mkpath(map));
        SchrijfDriePersonen(map + u"/t.ged"_s);
        ASSERT_EQ(RapportVanOpdrachtregel(thuis.path(), {u"stamboom="_s + map + u"/t.ged"_s}).code, 0);
        const QString stamboom = u"stamboom="_s + map + u"/t.kstf"_s;
        const Rapportrun run = RapportVanOpdrachtregel(thuis.path(), {stamboom, u"persoon=3"_s, u"rapport=Kwartierstaat"_s});
        EXPECT_EQ(run.code, 0) << run.fout.toStdString();
        EXPECT_FALSE(Resultaat(run).isEmpty()) << run.uit.toStdString();
        EXPECT_TRUE(Programmalog(map).contains(u"Rapport gemaakt: "_s));
        const Rapportrun los = RapportVanOpdrachtregel(thuis.path(), {stamboom, u"persoon=\"3"_s, u"rapport=Kwartierstaat"_s});
        EXPECT_EQ(los.code, 2) << los.fout.toStdString();
        EXPECT_TRUE(los.fout.contains(u"Rapport niet gemaakt: persoon=\"3 is geen nummer van een persoon"_s))
            << los.fout.toStdString();
    }
    // Nothing was written beside the folders, as a path cut at a quote would.
    EXPECT_EQ(QDir(boommap.path()).entryList(QDir::Files), QStringList());

    // A folder whose name is Latin-1: made with a name that is text, then given its bytes.
    const QString leesbaar = boommap.filePath(u"latin"_s);
    ASSERT_TRUE(QDir().mkpath(leesbaar));
    SchrijfDriePersonen(leesbaar + u"/t.ged"_s);
    ASSERT_EQ(RapportVanOpdrachtregel(thuis.path(), {u"stamboom="_s + leesbaar + u"/t.ged"_s}).code, 0);
    const QByteArray latijn = QFile::encodeName(leesbaar) + "\xe9";
    ASSERT_EQ(::rename(QFile::encodeName(leesbaar).constData(), latijn.constData()), 0);
    const auto terug = qScopeGuard([&] { ::rename(latijn.constData(), QFile::encodeName(leesbaar).constData()); });
    // The shell hands the bytes on as they are.
    NeemProgrammamap();
    QProcess proces;
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    omgeving.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    omgeving.insert(u"HOME"_s, thuis.path());
    omgeving.remove(u"XDG_DOCUMENTS_DIR"_s);
    omgeving.remove(u"XDG_CONFIG_HOME"_s);
    proces.setProcessEnvironment(omgeving);
    proces.start(u"/bin/sh"_s, {u"-c"_s, u"exec \"$0\" \"stamboom=$1$(printf '\\351')/t.kstf\" persoon=3 rapport=Kwartierstaat"_s,
                                Programma(), leesbaar});
    const bool geeindigd = proces.waitForFinished(120000);
    if (!geeindigd) {
        proces.kill();
        proces.waitForFinished(5000);
    }
    ASSERT_TRUE(geeindigd) << "a run with rapport= that did not end";
    const QString fout = QString::fromUtf8(proces.readAllStandardError());
    EXPECT_EQ(proces.exitCode(), 1) << fout.toStdString();
    const QString regel = u"Rapport niet gemaakt: stamboom="_s + leesbaar + u"\ufffd/t.kstf kan niet worden gelezen: het is "
                          u"geen tekst in de tekencodering van bestandsnamen op dit systeem (UTF-8)"_s;
    EXPECT_TRUE(fout.contains(regel)) << fout.toStdString();
    EXPECT_FALSE(fout.contains(u"bestaat niet"_s)) << fout.toStdString();
}
