// The report writer's files beside the run (on a writer thread): they must leave exactly
// what the run's own thread leaves (names and bytes, files of one name in
// their order), end a run once at the earliest file that fails, and leave no half file
// when the run stops.

#include "SjabloonRunhulp.h"

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "templates/ClsRapportRegeluitvoer.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "util/Nskestrum.h"

#include <QDirIterator>
#include <QMap>

#include <gtest/gtest.h>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

// Every file below the folder, by its relative name, with its bytes.
QMap<QString, QByteArray> inhoudVan(const QString& map)
{
    QMap<QString, QByteArray> inhoud;
    QDirIterator it(map, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pad = it.next();
        inhoud.insert(QDir(map).relativeFilePath(pad), LeesBestand(pad));
    }
    return inhoud;
}

// A page per person (named by number), a page per surname that each person of that surname
// writes again (the last one must win), a log every person appends to, and a page per
// surname written only when its text changed.
const QString Paginas = uR"(_FILEMODE("html","overwrite")
_SETDEF("alle")_SETFILL("alle",_FAMIFILE)_SETBEGI("alle")
_FILENAME("_CODEINTE")
_WRITBEGI
<h1>_NAME _SURN</h1>
<p>_CODEINTE</p>
_WRITEND
_FILENAME("_SURN")
_WRITBEGI
<p>laatst _NAME _SURN</p>
_WRITEND
_FILEMODE("txt","append")_FILENAME("log")
_WRITBEGI
_CODEINTE _NAME
_WRITEND
_FILEMODE("htm","ifNewer")_FILENAME("_SURN")
_WRITBEGI
<p>_SURN _RUNNUMMER</p>
_WRITEND
_FILEMODE("html","overwrite")
_SETEND
klaar
)"_s;

class Schrijvers : public ::testing::Test {
protected:
    static constexpr uint32_t Aantal = 240;

    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        Nskestrum::OpenDatabase = db.get();
        const QStringList achternamen{u"Jansen"_s, u"de Vries"_s, u"Bakker"_s, u"Smit"_s, u"Visser"_s, u"Mulder"_s,
                                      u"Ëlsen & <Zoon>"_s};
        for (uint32_t i = 0; i < Aantal; ++i) {
            ClsPersoonRecord p = Databasetest::maakPersoon(*db, 0, achternamen[qsizetype(i % 7)],
                                                           u"Voornaam%1"_s.arg(i * 37 % 101));
            ASSERT_NE(db->voegPersoonToe(p, false), 0u);
        }
    }
    void TearDown() override { Nskestrum::OpenDatabase = nullptr; }

    // Runs the template into the run's folder, its files written beside the run or by the
    // run's own thread; gives the run's output.
    QString draai(Sjabloonrun& run, const QString& sjabloon, bool ernaast)
    {
        if (ernaast)
            run.draad.SchrijfBestandenErnaast();
        run.map.parser.Stamboom = db.get();
        run.persoon = db->kopieerPersoon(1);
        return run.draai(sjabloon);
    }

    Databasetest::Testboom boom;
    std::unique_ptr<ClsDatabase> db;
};

}

TEST_F(Schrijvers, WritersBesideTheRunLeaveTheSameFilesByteForByteAsTheRunItselfAlsoOverFilesThatExist)
{
    Sjabloonrun ernaast;
    Sjabloonrun zelf;
    // Twice: first into empty folders, then over the files the first run left.
    for (int ronde = 1; ronde <= 2; ++ronde) {
        SCOPED_TRACE(ronde);
        const QString sjabloon = QString(Paginas).replace(u"_RUNNUMMER"_s, ronde == 1 ? u"eerst"_s : u"weer"_s);
        EXPECT_EQ(draai(zelf, sjabloon, false).trimmed(), u"klaar"_s);
        EXPECT_EQ(draai(ernaast, sjabloon, true).trimmed(), u"klaar"_s);
        const QMap<QString, QByteArray> verwacht = inhoudVan(zelf.pad(u"uit"_s));
        EXPECT_EQ(inhoudVan(ernaast.pad(u"uit"_s)), verwacht);
        // What the comparison rests on: every page, one per surname twice, the log of every run.
        EXPECT_EQ(verwacht.size(), qsizetype(Aantal + 7 + 1 + 7)) << QStringList(verwacht.keys()).join(u' ').toStdString();
        EXPECT_EQ(verwacht.value(u"log.txt"_s).count('\n'), qsizetype(Aantal) * ronde);
        EXPECT_TRUE(verwacht.value(u"smit.htm"_s).contains(ronde == 1 ? "eerst" : "weer"));
    }
}

TEST_F(Schrijvers, AFileThatCannotBeCreatedEndsTheRunOnceWithItsNameAndTheFilesBeforeItAreWhole)
{
    const QString lus = u"_SETDEF(\"alle\")_SETFILL(\"alle\",_FAMIFILE)_SETBEGI(\"alle\")\n"_s;
    const QString sjabloon = u"_FILEMODE(\"html\",\"overwrite\")\n"_s + lus
        + u"_FILENAME(\"_CODEINTE\")\n_WRITBEGI\n<p>_CODEINTE</p>\n_WRITEND\n_SETEND\nklaar\n"_s;
    // The order in which the run makes its pages.
    Sjabloonrun volgorde;
    const QStringList nummers = draai(volgorde, lus + u"_CODEINTE _SETEND\n"_s, false).split(u' ', Qt::SkipEmptyParts);
    ASSERT_EQ(nummers.size(), qsizetype(Aantal));
    const auto pagina = [](const QString& nummer) { return u"<p>"_s + nummer + u"</p>\n"_s; };
    for (const bool ernaast : {false, true}) {
        SCOPED_TRACE(ernaast);
        Sjabloonrun run;
        // A folder where the 120th page is to be.
        const QString mislukt = nummers[119] + u".html"_s;
        ASSERT_TRUE(QDir().mkpath(run.pad(u"uit/"_s + mislukt)));
        const QString uit = draai(run, sjabloon, ernaast);
        EXPECT_EQ(uit.count(mislukt), 1) << uit.toStdString();
        EXPECT_EQ(uit.count(u"Fout"_s), 1) << uit.toStdString();
        // The writer beside the run may learn of the failure only after the run made its last
        // page: the run's own text may then be whole, but no file after the failure is written.
        if (!ernaast) {
            EXPECT_FALSE(uit.contains(u"klaar"_s)) << uit.toStdString();
        }
        for (qsizetype i = 0; i < 119; ++i)
            EXPECT_EQ(run.lees(u"uit/"_s + nummers[i] + u".html"_s), pagina(nummers[i]).toUtf8()) << i;
        // The files are opened in their order: none after the one that could not be.
        for (qsizetype i = 120; i < nummers.size(); ++i)
            EXPECT_FALSE(run.bestaat(u"uit/"_s + nummers[i] + u".html"_s)) << i;
        EXPECT_EQ(run.draad.WachtOpBestanden().count(mislukt), ernaast ? 1 : 0);
    }
}

TEST_F(Schrijvers, AStopMidRunOrAWriterEndedWithFilesWaitingLeavesNoHalfFile)
{
    // The user stops the run at its 60th page.
    class Stoppend : public OpgenomenRegeluitvoer {
    public:
        QString WriteFile(const QString& pad, const QString& tekst, int32_t modus, const QString& map) override
        {
            if (++paginas >= 60)
                afbreken = true;
            return OpgenomenRegeluitvoer::WriteFile(pad, tekst, modus, map);
        }
        int paginas = 0;
    };
    const QString regel = u"<p>_NAME _SURN _CODEINTE</p>\n"_s;
    const QString sjabloon = u"_FILEMODE(\"html\",\"overwrite\")\n_SETDEF(\"alle\")_SETFILL(\"alle\",_FAMIFILE)"
                             u"_SETBEGI(\"alle\")\n_FILENAME(\"_CODEINTE\")\n_WRITBEGI\n"_s
        + regel.repeated(100) + u"_WRITEND\n_SETEND\n"_s;
    const auto heel = [](const QByteArray& pagina) {
        const QList<QByteArray> regels = pagina.split('\n');
        return regels.size() == 101 && regels.back().isEmpty() && regels.count(regels.front()) == 100;
    };
    {
        Sjabloonrun run;
        Stoppend stoppend;
        stoppend.SchrijfBestandenErnaast();
        run.map.parser.Draad = &stoppend;
        draai(run, sjabloon, false);
        EXPECT_EQ(stoppend.WachtOpBestanden(), QString());
        const QMap<QString, QByteArray> inhoud = inhoudVan(run.pad(u"uit"_s));
        // The 60th page is not handed over any more.
        EXPECT_EQ(inhoud.size(), 59);
        for (auto it = inhoud.cbegin(); it != inhoud.cend(); ++it)
            EXPECT_TRUE(heel(it.value())) << it.key().toStdString();
    }
    {
        // A writer ended while files wait (the run went away without waiting for them).
        Sjabloonrun run;
        const QByteArray pagina = regel.repeated(100).toUtf8();
        {
            OpgenomenRegeluitvoer draad;
            draad.SchrijfBestandenErnaast();
            for (int i = 1; i <= 200; ++i)
                ASSERT_EQ(draad.WriteFile(run.pad(u"uit/%1.html"_s.arg(i)), QString::fromUtf8(pagina),
                                          ClsSjabloonBestand::Overschrijven, run.pad(u"uit"_s)),
                          QString());
        }
        const QMap<QString, QByteArray> inhoud = inhoudVan(run.pad(u"uit"_s));
        // Those still waiting are dropped; what was begun is finished.
        for (auto it = inhoud.cbegin(); it != inhoud.cend(); ++it)
            EXPECT_EQ(it.value(), pagina) << it.key().toStdString();
    }
}
