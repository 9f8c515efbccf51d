#include "SjabloonRunhulp.h"

#include "settings/Nsinstellingen.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/SjabloonKosten.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The process's working folder for the length of a test, so that a file written there shows.
class Werkmap {
public:
    explicit Werkmap(const QString& map) : m_vorige(QDir::currentPath()) { QDir::setCurrent(map); }
    ~Werkmap() { QDir::setCurrent(m_vorige); }
    Werkmap(const Werkmap&) = delete;
    Werkmap& operator=(const Werkmap&) = delete;

private:
    QString m_vorige;
};

// A template line repeated keer times by a loop.
QString lus(int keer, const QString& regel)
{
    return u"_VARDEF(\"i\")_LOOPBEGI\n"_s + regel + u"_VARADD(\"i\",1)[?_VAROUT(\"i\")="_s + QString::number(keer)
        + u"?]?_BEGI\n_BRK\n_END\n_LOOPEND\n"_s;
}

QStringList bestandenIn(const QString& map)
{
    return QDir(map).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                               QDir::Name);
}

}

TEST(ClsSjabloonParserUitvoerbestanden, KopieerModusComparesTheExactText)
{
    const std::pair<const char*, int32_t> gevallen[] = {
        {"overwrite", 0}, {"Overwrite", 1}, {"ifNewer", 1}, {"ifNotExist", 2}, {"append", 3}, {"", 1}, {"APPEND", 1},
    };
    for (const auto& [tekst, modus] : gevallen)
        EXPECT_EQ(ClsSjabloonParser::KopieerModus(QString::fromUtf8(tekst)), modus) << tekst;
}

TEST(ClsSjabloonParserUitvoerbestanden, WritbegiWritesItsBlockIntoANamedFileOfTheJobFolder)
{
    Sjabloonrun run;
    const QString uit = run.draai(
        "_FILEMODE(\"..html\",\"overwrite\")[_FILEMODE]_FILENAME(\"Index.HTML\")\n"
        "_WRITBEGI\n<p>_FILENAME</p>\n_WRITEND\nrest");
    EXPECT_EQ(uit, u"[html]\nrest"_s);
    // The name is made a file name (lower case) for the file only.
    EXPECT_EQ(run.lees(u"uit/index.html"_s), QByteArray("<p>Index.HTML</p>\n"));
    EXPECT_TRUE(run.map.parser.UitvoerbestandenGeschreven);
    EXPECT_EQ(run.map.parser.UitvoerNaam, u"index.html"_s);
}

TEST(ClsSjabloonParserUitvoerbestanden, WriteModesDecideWhatAnExistingFileKeeps)
{
    const struct {
        const char* modus;
        const char* verwacht;
    } gevallen[] = {
        {"overwrite", "nieuw\n"}, {"ifNotExist", "oud"}, {"append", "oudnieuw\n"}, {"ifNewer", "nieuw\n"},
        {"anders", "nieuw\n"},
    };
    for (const auto& g : gevallen) {
        Sjabloonrun run;
        run.schrijf(u"uit/f.txt"_s, "oud");
        run.draai(u"_FILEMODE(\"txt\",\""_s + QString::fromUtf8(g.modus) + u"\")_FILENAME(\"f\")_WRITBEGI\nnieuw\n_WRITEND"_s);
        EXPECT_EQ(run.lees(u"uit/f.txt"_s), QByteArray(g.verwacht)) << g.modus;
    }
}

TEST(ClsSjabloonParserUitvoerbestanden, FilenameAndMetalinkSetTheNamesOfFilesAndPersonPages)
{
    ControleerGevallen({
        {"_FILENAME(\"a\")_FILENAME(_SURN)_FILENAME", "a"},
        {"_METALINK(\"Pagina _CALLTYPE[&._FILEMODE&]\")_FILEMODE(\"htm\",\"append\")_LINK", "pagina_2.htm"},
        {"_METALINK(\"p\")_FILENAME(_METALINK)_FILENAME", "p"},
        // A page name asked again follows what changed in between: the file mode of a
        // name pattern, and any other token of a pattern.
        {"_METALINK(\"p _CODEINTE[&._FILEMODE&]\")_FILEMODE(\"htm\")[_LINK]_FILEMODE(\"txt\")[_LINK]",
         "[p_0.htm][p_0.txt]"},
        {"_METALINK(\"q _FILENAME\")_FILENAME(\"a\")[_LINK]_FILENAME(\"b\")[_LINK]", "[q_a][q_b]"},
        {"_FILEMODE(\"xml\")_FILEMODE", "xml"},
        // Without a set of pages every person has one.
        {"_METALINK(\"p\")_LINK?_BEGI\nja\n_ELSE\nnee\n_END\n", "ja\n"},
    });
    Sjabloonrun run;
    run.draai("_METALINK(\"Pers _CALLTYPE\")_FILEMODE(\"txt\",\"overwrite\")_FILENAME(_METALINK)\n"
              "_WRITBEGI\nx\n_WRITEND\n");
    EXPECT_EQ(run.lees(u"uit/pers_2.txt"_s), QByteArray("x\n"));
}

TEST(ClsSjabloonParserUitvoerbestanden, PersonPageNamesAreNeverHiddenAndLongOnesAreShortenedWithTheNumber)
{
    const QString lang = QString(300, u'x') + u"_jan_12.html"_s;
    const struct {
        QString naam;
        uint32_t id;
        QString verwacht;
    } gevallen[] = {
        {u"vries_jan_12.html"_s, 12, u"vries_jan_12.html"_s},
        {u"..verborgen_jan_7.html"_s, 7, u"__verborgen_jan_7.html"_s},
        {u".x"_s, 3, u"_x"_s},
        {lang, 12, QString(ClsSjabloonParser::MaximalePaginanaam - 8, u'x') + u"_12.html"_s},
        // Without an extension the number ends the name.
        {QString(200, u'y'), 4056, QString(ClsSjabloonParser::MaximalePaginanaam - 5, u'y') + u"_4056"_s},
    };
    for (const auto& g : gevallen) {
        const QString uit = ClsSjabloonParser::BegrensPaginanaam(g.naam, g.id);
        EXPECT_EQ(uit, g.verwacht) << g.naam.toStdString();
        EXPECT_LE(uit.size(), ClsSjabloonParser::MaximalePaginanaam);
    }
    // Through the pattern of the person pages: a surname with leading dots and one too long
    // for a file name give a page that can be written and a link that names it.
    Sjabloonrun run;
    const QString uitvoer = run.draai(
        "_METALINK(\"..punt[&_&]_CODEINTE[&.&]_FILEMODE\")_FILEMODE(\"html\",\"overwrite\")[_LINK]\n"
        "_FILENAME(_METALINK)_WRITBEGI\nx\n_WRITEND\n");
    EXPECT_EQ(uitvoer.trimmed(), u"[__punt_0.html]"_s);
    EXPECT_TRUE(run.bestaat(u"uit/__punt_0.html"_s));
}

TEST(ClsSjabloonParserUitvoerbestanden, AMetapathFolderWithoutSlashBeginsTheFileNames)
{
    Sjabloonrun run;
    QDir().mkpath(run.pad(u"uit/sub"_s));
    run.draai("_METAPATH(\"sub\")_FILEMODE(\"txt\",\"overwrite\")_FILENAME(\"a\")_WRITBEGI\nx\n_WRITEND\n"
              "_METAPATH(\"sub/\")_FILENAME(\"b\")_WRITBEGI\ny\n_WRITEND\n");
    EXPECT_EQ(run.lees(u"uit/suba.txt"_s), QByteArray("x\n"));
    EXPECT_EQ(run.lees(u"uit/sub/b.txt"_s), QByteArray("y\n"));
}

TEST(ClsSjabloonParserUitvoerbestanden, WritbegiWithoutAFolderUsesTheJobFolderNeverTheWorkingFolder)
{
    Sjabloonrun run;
    const Werkmap werkmap(run.pad(u"lokaas"_s));
    run.map.parser.RapportMap = run.pad(u"uit/3/"_s);
    const QString uit = run.draai(
        "_METAWINDOW\n_FILEMODE(\"txt\",\"overwrite\")_FILENAME(\"a\")_WRITBEGI\nx\n_WRITEND\n"
        "_METAPATH(\"geen\")\n_FILENAME(\"b\")_WRITBEGI\ny\n_WRITEND\n");
    EXPECT_EQ(uit, u"Fout - t.ksj [5]: Doelmap bestaat niet\n"_s);
    EXPECT_EQ(run.lees(u"uit/3/a.txt"_s), QByteArray("x\n"));
    EXPECT_EQ(run.lees(u"uit/3/b.txt"_s), QByteArray("y\n"));
    EXPECT_TRUE(bestandenIn(run.pad(u"lokaas"_s)).isEmpty());
}

TEST(ClsSjabloonParserUitvoerbestanden, WrittenFilesStayInsideTheReportOutputFolder)
{
    struct Geval {
        const char* sjabloon;
        const char* melding;
    };
    const Geval gevallen[] = {
        // A name cannot climb: ".." is refused, and "/" becomes "_".
        {"_FILENAME(\"..\")", ""},
        {"_FILENAME(\"../lokaas/x\")", ""},
        // A file of the output folder that is a link out of it.
        {"_FILENAME(\"link.txt\")",
         "Fout - t.ksj [3]: Bestand %1/uit/link.txt ligt buiten de uitvoermap en wordt niet geschreven\n"},
        // A job folder that differs from the output folder in case only.
        {"_METAPATH(\"%1/Uit/\")_FILENAME(\"a\")",
         "Fout - t.ksj [1]: Een absoluut pad in _METAPATH is niet toegestaan. Gebruik een relatief pad tov de uitvoermap\n"},
        {"_METAPATH(\"linkmap/\")_FILENAME(\"a\")", "Fout - t.ksj [1]: Het pad in _METAPATH ligt buiten de uitvoermap\n"},
    };
    for (const Geval& g : gevallen) {
        Sjabloonrun run;
        run.schrijf(u"lokaas/geheim.txt"_s, "geheim");
        QDir().mkpath(run.pad(u"Uit"_s));
        QFile::link(run.pad(u"lokaas/geheim.txt"_s), run.pad(u"uit/link.txt"_s));
        QFile::link(run.pad(u"lokaas"_s), run.pad(u"uit/linkmap"_s));
        const QString basis = run.basis();
        const QString sjabloon = QString::fromUtf8(g.sjabloon).replace(u"%1"_s, basis)
            + u"_FILEMODE(\"txt\",\"overwrite\")_WRITBEGI\nweg\n_WRITEND"_s;
        EXPECT_EQ(run.draai(sjabloon), QString::fromUtf8(g.melding).replace(u"%1"_s, basis)) << g.sjabloon;
        EXPECT_EQ(run.lees(u"lokaas/geheim.txt"_s), QByteArray("geheim")) << g.sjabloon;
        EXPECT_EQ(bestandenIn(run.pad(u"lokaas"_s)), QStringList{u"geheim.txt"_s}) << g.sjabloon;
        EXPECT_TRUE(bestandenIn(run.pad(u"Uit"_s)).isEmpty()) << g.sjabloon;
    }
}

// The interpreter and the writer resolve the output folder once; a link that takes the
// place of a written file or of the folder itself afterwards must still be refused.
TEST(ClsSjabloonParserUitvoerbestanden, ALinkMadeBetweenTwoWritesOfOneJobIsRefused)
{
    const char* sjabloon = "_FILEMODE(\"txt\",\"overwrite\")_FILENAME(\"a\")_WRITBEGI\nweg\n_WRITEND\n";
    struct Geval {
        const char* naam;
        bool folderWordtLink;
    };
    for (const Geval g : {Geval{"the written file", false}, Geval{"the output folder", true}}) {
        Sjabloonrun run;
        run.schrijf(u"lokaas/a.txt"_s, "geheim");
        ASSERT_EQ(run.draai(sjabloon), QString()) << g.naam;
        ASSERT_EQ(run.lees(u"uit/a.txt"_s), QByteArray("weg\n")) << g.naam;
        const QString geschreven = QFileInfo(run.pad(u"uit/a.txt"_s)).canonicalFilePath();
        const QString uitvoermap = QFileInfo(run.pad(u"uit"_s)).canonicalFilePath();
        if (g.folderWordtLink) {
            ASSERT_TRUE(QDir().rename(run.pad(u"uit"_s), run.pad(u"uit-oud"_s)));
            ASSERT_TRUE(QFile::link(run.pad(u"lokaas"_s), run.pad(u"uit"_s)));
        } else {
            ASSERT_TRUE(QFile::remove(run.pad(u"uit/a.txt"_s)));
            ASSERT_TRUE(QFile::link(run.pad(u"lokaas/a.txt"_s), run.pad(u"uit/a.txt"_s)));
        }
        const QString uit = run.draai(sjabloon);
        EXPECT_TRUE(uit.contains(u"ligt buiten de uitvoermap en wordt niet geschreven"_s)) << g.naam << uit.toStdString();
        // The writer refuses the path it was given for the first write as well.
        EXPECT_FALSE(run.draad.WriteFile(geschreven, u"weg"_s, ClsSjabloonBestand::Overschrijven, uitvoermap).isEmpty())
            << g.naam;
        EXPECT_EQ(run.lees(u"lokaas/a.txt"_s), QByteArray("geheim")) << g.naam;
        EXPECT_EQ(bestandenIn(run.pad(u"lokaas"_s)), QStringList{u"a.txt"_s}) << g.naam;
    }
}

TEST(ClsSjabloonParserUitvoerbestanden, ClearingAfterTheOutputFolderWasReplacedByALinkTouchesNothing)
{
    Sjabloonrun run;
    run.schrijf(u"uit/sub/oud.txt"_s, "oud");
    run.schrijf(u"lokaas/sub/geheim.txt"_s, "geheim");
    ASSERT_EQ(run.draai("_CLEAPATH(\"sub\")"), QString());
    EXPECT_FALSE(run.bestaat(u"uit/sub/oud.txt"_s));
    ASSERT_TRUE(QDir().rename(run.pad(u"uit"_s), run.pad(u"uit-oud"_s)));
    ASSERT_TRUE(QFile::link(run.pad(u"lokaas"_s), run.pad(u"uit"_s)));
    EXPECT_FALSE(run.draai("_CLEAPATH(\"sub\")").isEmpty());
    EXPECT_EQ(run.lees(u"lokaas/sub/geheim.txt"_s), QByteArray("geheim"));
}

TEST(ClsSjabloonParserUitvoerbestanden, AFileThatAnotherProcessHoldsEndsTheRun)
{
    // A line output whose files are always in use.
    class Bezet : public OpgenomenRegeluitvoer {
    public:
        QString WriteFile(const QString& pad, const QString&, int32_t, const QString&) override
        {
            return u"Bestand "_s + pad + u" is in gebruik"_s;
        }
    };
    Sjabloonrun run;
    Bezet bezet;
    run.map.parser.Draad = &bezet;
    const QString uit = run.draai("_FILENAME(\"a\")_WRITBEGI\nx\n_WRITEND\nna");
    EXPECT_TRUE(uit.startsWith(u"Fout - t.ksj [3]: Bestand "_s)) << uit.toStdString();
    EXPECT_FALSE(uit.contains(u"na"_s));
}

TEST(ClsSjabloonParserUitvoerbestanden, FilecopyRefusesEveryPathThatIsNotASafeRelativeOne)
{
    const char* const paden[][2] = {
        {"../x.css", "y.css"}, {"x.css", "../y.css"}, {"x.css", "..\\\\y.css"}, {"/etc/passwd", "p"},
        {"\\\\x.css", "y.css"}, {"C:\\\\x.css", "y.css"}, {"x.css", "/tmp/y.css"}, {"a/../../x.css", "y.css"},
    };
    for (const char* token : {"_FILECOPY", "_FILECOPYBACK"}) {
        for (const auto& p : paden) {
            Sjabloonrun run;
            const QString naam = QString::fromUtf8(token);
            const QString sjabloon = naam + u"(\""_s + QString::fromUtf8(p[0]) + u"\",\""_s + QString::fromUtf8(p[1]) + u"\")"_s;
            EXPECT_EQ(run.draai(sjabloon), u"Fout - t.ksj [1]: "_s + naam + u": alleen relatieve paden toegestaan\n"_s)
                << sjabloon.toStdString();
            EXPECT_TRUE(bestandenIn(run.pad(u"lokaas"_s)).isEmpty());
        }
    }
}

TEST(ClsSjabloonParserUitvoerbestanden, FilecopyFindsItsSourceAndAgreesOnTheExtension)
{
    struct Geval {
        const char* sjabloon;
        const char* melding;
        const char* doel;   // the file that must then exist in the job folder, or ""
    };
    const Geval gevallen[] = {
        {"_FILECOPY(\"stijl.css\",\"css/s.css\")", "", "css/s.css"},
        {"_FILECOPY(\"stijl\",\"s.css\")", "", "s.css"},
        {"_FILECOPY(\"stijl.css\",\"s\")", "", "s.css"},
        {"_FILECOPY(\"alleenlib.js\",\"l.js\")", "", "l.js"},
        {"_FILECOPY(\"gebruiker.js\",\"g.js\")", "", "g.js"},
        {"_FILECOPY(\"stijl.css\",\"s.js\")", "_FILECOPY: bestandsextenties niet gelijk", ""},
        {"_FILECOPY(\"stijl.css\",\"s.CSS\")", "_FILECOPY: bestandsextenties niet gelijk", ""},
        {"_FILECOPY(\"weg.css\",\"w.css\")", "_FILECOPY: bestand %1/weg.css bestaat niet", ""},
        // A link beside the template that leads out of its folder is no source.
        {"_FILECOPY(\"link.css\",\"k.css\")", "_FILECOPY: bestand %1/link.css bestaat niet", ""},
        // Nor is a target in the job folder that is a link out of it.
        {"_FILECOPY(\"stijl.css\",\"uitlink.css\")", "_FILECOPY: het doel ligt buiten de uitvoermap", ""},
    };
    for (const Geval& g : gevallen) {
        Sjabloonrun run;
        run.map.parser.RapportMap = run.pad(u"uit/5/"_s);
        run.schrijf(u"stijl.css"_s, "body{}");
        run.schrijf(u"programma/lib Kestrum/alleenlib.js"_s, "lib");
        run.schrijf(u"plugin/lib User/gebruiker.js"_s, "gebruiker");
        run.schrijf(u"programma/lib Kestrum/gebruiker.js"_s, "programma");
        SchrijfBestand(run.buiten(u"geheim.css"_s), "geheim");
        QFile::link(run.buiten(u"geheim.css"_s), run.pad(u"link.css"_s));
        QDir().mkpath(run.pad(u"uit/5"_s));
        QFile::link(run.buiten(u"geheim.css"_s), run.pad(u"uit/5/uitlink.css"_s));
        const QString verwacht = *g.melding
            ? u"Fout - t.ksj [1]: "_s + QString::fromUtf8(g.melding).replace(u"%1"_s, run.basis()) + u'\n'
                                            : QString();
        EXPECT_EQ(run.draai(g.sjabloon), verwacht) << g.sjabloon;
        if (*g.doel) {
            EXPECT_FALSE(run.lees(u"uit/5/"_s + QString::fromUtf8(g.doel)).isEmpty()) << g.sjabloon;
        }
        EXPECT_EQ(LeesBestand(run.buiten(u"geheim.css"_s)), QByteArray("geheim")) << g.sjabloon;
        // The job folder is made even when the copy fails.
        EXPECT_TRUE(QFileInfo(run.pad(u"uit/5"_s)).isDir());
    }
    // The user's library comes before the program's.
    Sjabloonrun run;
    run.schrijf(u"plugin/lib User/gebruiker.js"_s, "gebruiker");
    run.schrijf(u"programma/lib Kestrum/gebruiker.js"_s, "programma");
    run.draai("_FILECOPY(\"gebruiker.js\",\"g.js\")");
    EXPECT_EQ(run.lees(u"uit/g.js"_s), QByteArray("gebruiker"));
}

TEST(ClsSjabloonParserUitvoerbestanden, AReadOnlyTargetIsOverwrittenAndCopyBackLandsOnlyBesideTheTemplate)
{
    Sjabloonrun run;
    run.schrijf(u"stijl.css"_s, "nieuw");
    run.schrijf(u"uit/s.css"_s, "oud");
    QFile::setPermissions(run.pad(u"uit/s.css"_s), QFileDevice::ReadOwner);
    run.schrijf(u"uit/terug.txt"_s, "terug");
    run.schrijf(u"programma/lib Kestrum/alleenlib.txt"_s, "lib");
    SchrijfBestand(run.buiten(u"buiten.txt"_s), "buiten");
    QFile::link(run.buiten(u"buiten.txt"_s), run.pad(u"naarbuiten.txt"_s));
    const QString uit = run.draai(
        "_FILECOPY(\"stijl.css\",\"s.css\")_FILECOPYBACK(\"kopie.txt\",\"terug.txt\")"
        "_FILECOPYBACK(\"x.txt\",\"alleenlib.txt\")_FILECOPYBACK(\"sub/y.txt\",\"terug.txt\")"
        "_FILECOPYBACK(\"naarbuiten.txt\",\"terug.txt\")");
    EXPECT_EQ(uit, u"Fout - t.ksj [1]: _FILECOPYBACK: bestand "_s + run.basis()
                       + u"/uit/alleenlib.txt bestaat niet\nFout - t.ksj [1]: _FILECOPYBACK: het doel ligt buiten de "
                         "sjabloonmap\n"_s);
    EXPECT_EQ(LeesBestand(run.buiten(u"buiten.txt"_s)), QByteArray("buiten"));
    EXPECT_EQ(run.lees(u"uit/s.css"_s), QByteArray("nieuw"));
    EXPECT_EQ(run.lees(u"kopie.txt"_s), QByteArray("terug"));
    EXPECT_EQ(run.lees(u"sub/y.txt"_s), QByteArray("terug"));
}

// A block far longer than what a run holds in memory, with surrogate pairs where its pieces
// are cut: the file holds exactly what the same block gives as text, in every write mode.
TEST(ClsSjabloonParserUitvoerbestanden, ALongBlockReachesItsFileByteForByteInEveryWriteMode)
{
    const QString blok = lus(40, u"_TRAN(\"a\")._FILL(65535,\"a\")\U0001F600\u00e9\n"_s) + u"slot\n"_s;
    QByteArray lang;
    {
        Sjabloonrun tekstrun;
        lang = tekstrun.draai(blok).toUtf8();
    }
    ASSERT_GT(lang.size(), 2'000'000);
    ASSERT_TRUE(lang.endsWith("\nslot\n"));
    const auto sjabloon = [&](const char* modus) {
        return u"_FILEMODE(\"txt\",\""_s + QString::fromUtf8(modus) + u"\")_FILENAME(\"f\")_WRITBEGI\n"_s + blok
            + u"_WRITEND\nna"_s;
    };
    const struct {
        const char* modus;
        const char* oud;   // nullptr: no file before the run
        QByteArray verwacht;
    } gevallen[] = {
        {"overwrite", "oud", lang},      {"overwrite", nullptr, lang}, {"ifNotExist", "oud", "oud"},
        {"ifNotExist", nullptr, lang},   {"append", "oud", "oud" + lang}, {"append", nullptr, lang},
        {"ifNewer", "oud", lang},        {"ifNewer", nullptr, lang},
    };
    for (const auto& g : gevallen) {
        Sjabloonrun run;
        if (g.oud)
            run.schrijf(u"uit/f.txt"_s, g.oud);
        EXPECT_EQ(run.draai(sjabloon(g.modus)), u"na"_s) << g.modus;
        EXPECT_TRUE(run.lees(u"uit/f.txt"_s) == g.verwacht) << g.modus << (g.oud ? " over a file" : "");
        // Nothing of the way there stays behind.
        EXPECT_EQ(bestandenIn(run.pad(u"uit"_s)), QStringList{u"f.txt"_s}) << g.modus;
    }
    // ifNewer leaves a file that already holds the output as it was.
    Sjabloonrun run;
    run.schrijf(u"uit/f.txt"_s, lang);
    const QDateTime vroeger = QDateTime::currentDateTimeUtc().addDays(-3);
    {
        QFile oud(run.pad(u"uit/f.txt"_s));
        ASSERT_TRUE(oud.open(QIODevice::ReadWrite));
        ASSERT_TRUE(oud.setFileTime(vroeger, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(run.draai(sjabloon("ifNewer")), u"na"_s);
    EXPECT_EQ(QFileInfo(run.pad(u"uit/f.txt"_s)).lastModified().toSecsSinceEpoch(), vroeger.toSecsSinceEpoch());
    EXPECT_EQ(bestandenIn(run.pad(u"uit"_s)), QStringList{u"f.txt"_s});
}

// A long block that is not written (the run ends within it: its step budget is spent, or
// its output passes the bound of one file) leaves the folder as it was.
TEST(ClsSjabloonParserUitvoerbestanden, ALongBlockThatIsNotWrittenLeavesNothingBehind)
{
    const ClsVoorkeuren oud = Nsinstellingen::Voorkeuren;
    Nsinstellingen::Mystery.ReportFileMegabytes = 2;
    const QString sjabloon = u"_FILEMODE(\"txt\",\"overwrite\")_FILENAME(\"f\")_WRITBEGI\n"_s
        + lus(30, u"_TRAN(\"x\")._FILL(100000,\"x\")\n"_s) + u"_WRITEND\nna"_s;
    for (const bool budget : {true, false}) {
        Sjabloonrun run;
        run.schrijf(u"uit/f.txt"_s, "oud");
        // Some fifteen passes of the loop, past what a block holds in memory.
        if (budget)
            run.map.parser.MaximaleStappen = 120;
        bool geworpen = false;
        try {
            run.draai(sjabloon);
        } catch (const std::runtime_error&) {
            geworpen = true;
        }
        EXPECT_NE(geworpen, budget);
        EXPECT_EQ(bestandenIn(run.pad(u"uit"_s)), QStringList{u"f.txt"_s}) << budget;
        EXPECT_EQ(run.lees(u"uit/f.txt"_s), QByteArray("oud")) << budget;
    }
    Nsinstellingen::Voorkeuren = oud;
}

// An output file counts against the budget what writing it costs, and one written again over
// the file the run wrote just before what waiting for that write and replacing it costs: a
// runaway loop that writes a file on every pass ends after the passes that cost allows.
TEST(ClsSjabloonParserUitvoerbestanden, ALoopThatWritesAFileOnEveryPassEndsOnTheBudgetByWhatTheWritesCost)
{
    struct Geval {
        const char* wat;
        QString naam;
        int64_t kosten;
    };
    for (const Geval& g : {Geval{"the same file", u"\"f\""_s, SjabloonKosten::StappenPerHerschrijving},
                           Geval{"a new file each pass", u"[:_VAROUT(\"i\"):]"_s, SjabloonKosten::StappenPerBestand}}) {
        SCOPED_TRACE(g.wat);
        Sjabloonrun run;
        run.map.parser.MaximaleStappen = 1'000'000;
        const QString uit = run.draai(u"_VARDEF(\"i\")_FILEMODE(\"txt\",\"overwrite\")_LOOPBEGI\n_VARADD(\"i\",1)_FILENAME("_s
                                      + g.naam + u")_WRITBEGI\n_VAROUT(\"i\")\n_WRITEND\n_LOOPEND\n"_s);
        EXPECT_TRUE(uit.contains(u"Het sjabloon heeft 1000000 stappen gedaan"_s)) << uit.right(200).toStdString();
        // The passes made: the number the last file holds, or the count of files.
        const int64_t passen = g.kosten == SjabloonKosten::StappenPerBestand
            ? int64_t(bestandenIn(run.pad(u"uit"_s)).size())
            : run.lees(u"uit/f.txt"_s).trimmed().toLongLong();
        EXPECT_LE(passen, 1'000'000 / g.kosten + 1);
        EXPECT_GE(passen, 1'000'000 / (g.kosten + 20) - 1);
    }
}

// The folders the system gives (the output folder, the template's own) are names of this
// system, a backslash part of a name; the paths a template writes itself keep "\" as "/".
TEST(ClsSjabloonParserUitvoerbestanden, ABackslashInTheSystemsFoldersIsPartOfTheirNamesAndInTheTemplatesOwnPathsASeparator)
{
    Sjabloonrun run;
    QDir().mkpath(run.pad(u"uit\\map"_s));
    run.map.parser.Uitvoermap = run.pad(u"uit\\map/"_s);
    run.schrijf(u"sj\\map/stijl.css"_s, "body{}");
    run.schrijf(u"sj\\map/t.ksj"_s,
                "_FILECOPY(\"stijl.css\",\"css\\s.css\")_METAPATH(\"sub\\deel\\\",\"g\")"
                "_FILEMODE(\"html\",\"overwrite\")_FILENAME(\"p\")_WRITBEGI\npagina\n_WRITEND\n"
                "_METAPATH(\"_FILEPATH\\nog\\een\\\",\"g\")_FILENAME(\"q\")_WRITBEGI\ntweede\n_WRITEND\nklaar");
    ClsSjabloonBestand sjabloon(nullptr, run.pad(u"sj\\map/t.ksj"_s), 0);
    sjabloon.Open(true);
    QString uitvoer;
    ClsSjabloonBestand uit(nullptr, &uitvoer);
    uit.Open(false);
    ClsSjabloonBlokContext context;
    ASSERT_TRUE(run.map.parser.Preprocess(sjabloon, uit, context)) << uitvoer.toStdString();
    run.map.parser.Run(sjabloon, uit, run.persoon);
    EXPECT_EQ(uitvoer, u"klaar"_s);
    ASSERT_TRUE(run.draad.WachtOpBestanden().isEmpty());
    EXPECT_EQ(run.lees(u"uit\\map/nog/een/q.html"_s), QByteArray("tweede\n"));
    EXPECT_EQ(run.lees(u"uit\\map/css/s.css"_s), QByteArray("body{}"));
    EXPECT_EQ(run.lees(u"uit\\map/sub/deel/p.html"_s), QByteArray("pagina\n"));
    EXPECT_EQ(bestandenIn(run.pad(u"uit"_s)), QStringList());
}
