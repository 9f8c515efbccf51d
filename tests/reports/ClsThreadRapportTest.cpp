/*
 * Runs whole report jobs on a real ClsThreadRapport and checks status, log, dialogs and output
 * files. A Rapportrun writes the template to a file, makes a job folder and connects the thread to
 * a Nepvenster that records instead of showing. A test adjusts the job, the window or the thread
 * first and then calls draai(), which starts the thread, waits for its end and returns the final
 * status; the recordings are read after that. Some tests change global settings and put them back
 * themselves.
 */
#include "RapportTesthulp.h"

#include "platform/FoutBestandsdiensten.h"

#include "reports/ClsRapportvensterdiensten.h"
#include "reports/ClsThreadRapport.h"
#include "reports/Nsrapportmap.h"
#include "database/DatabaseTesthulp.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "templates/ClsSjabloonSetDialoogitems.h"
#include "util/Nskestrum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// The window of a run, recorded: the log as lines, the progress, messages and dialogs.
class Nepvenster : public ClsRapportvensterdiensten {
public:
    // Text arrives in pieces, and a piece that is exactly a line feed opens a new entry. "eerste
    // regel", "\n", "tweede regel" thus become two entries, while two pieces without a line feed
    // between them are joined into one.
    void VoegLogToe(const QString& tekst) override
    {
        if (tekst == u"\n"_s)
            regels.append(QString());
        else if (regels.isEmpty())
            regels.append(tekst);
        else
            regels.back() += tekst;
    }
    void ZetVoortgangMaximum(int32_t m) override { maximum = m; }
    void ZetVoortgang(int32_t p) override { positie = p; }
    // Steps by 10 and starts again once the maximum is reached: with 1000 it goes 990, 1000, 0.
    void StapVoortgang() override { positie = positie < maximum ? positie + 10 : 0; }
    void ToonFout(const QString& t) override { meldingen.append(u"fout: "_s + t); }
    void ToonInformatie(const QString& t) override { meldingen.append(u"informatie: "_s + t); }
    bool ToonEenvoudigeDialoog(ClsSjabloonSetDialoogitems& d, const QString&) override
    {
        dialogen.append(d.titel);
        if (bijDialoog)
            bijDialoog();
        // Picks the second item and clears the others, so an answer from this window can be told
        // from a dialog that starts with its first item chosen. The items are filled in even when
        // the dialog is then cancelled.
        for (int64_t i = 0; i < d.Aantal(); ++i)
            d.ItemAt(i)->getal = i == 1 ? 1 : 0;
        return bevestigen;
    }
    bool ToonSamengesteldeDialoog(ClsSjabloonSetDialoogTabbladen& t, const QString&, ClsSjabloonSetContainer&,
                                  const QString&) override
    {
        dialogen.append(t.titel);
        return bevestigen;
    }

    // Counts the deliveries; the last test multiplies this by the bound per delivery.
    void BeginLogLevering() override { ++leveringen; }
    void EindeLogLevering() override {}

    QStringList regels;
    int leveringen = 0;
    QStringList meldingen;
    QStringList dialogen;
    int32_t maximum = 0;
    int32_t positie = 0;
    bool bevestigen = true;
    std::function<void()> bijDialoog;
};

// One job: the template in a folder, the report output folder, the thread, its end.
struct Rapportrun {
    // Without metPersoon the list of persons stays empty, which a run must report as a failure.
    // The template file is closed before the thread exists, so the thread finds its full content.
    explicit Rapportrun(const QString& sjabloon, bool metPersoon = true)
    {
        const QString pad = map.filePath(u"t.ksj"_s);
        QFile f(pad);
        f.open(QIODevice::WriteOnly);
        f.write(sjabloon.toUtf8());
        f.close();
        opdracht.Sjabloonbestand = pad;
        opdracht.Uitvoermap = Nsrapportmap::MaakJobmap(omgeving.uitvoermap());
        jobmap = opdracht.Uitvoermap;
        if (metPersoon)
            opdracht.Personen.emplace_back();
        thread = std::make_unique<ClsThreadRapport>(opdracht, &venster);
        // Copies the status as it stands when the end handler runs, so a test can tell whether it
        // was final by then. eindeStatus remains -1 if the handler is not called.
        thread->zetBijEinde([this](ClsThreadBasis&) { eindeStatus = opdracht.Status.load(); });
    }
    int32_t draai()
    {
        // Set before the start; afterwards it could overwrite the status that the thread itself
        // stores.
        opdracht.Status = RapportParameters::Gestart;
        thread->start();
        thread->wachtOpEinde();
        return opdracht.Status.load();
    }
    // Skips blank entries from the end, because a cancelled run closes its log with empty lines.
    // Gives an empty string if no entry holds text.
    QString laatsteRegel() const
    {
        for (qsizetype i = venster.regels.size() - 1; i >= 0; --i)
            if (!venster.regels[i].trimmed().isEmpty())
                return venster.regels[i];
        return {};
    }

    Rapporttest::Rapportomgeving omgeving;
    QTemporaryDir map;
    RapportParameters opdracht;
    Nepvenster venster;
    // Declared after the job and the window it was given, so it is destroyed before them.
    std::unique_ptr<ClsThreadRapport> thread;
    QString jobmap;
    int32_t eindeStatus = -1;
};

} // namespace

TEST(ClsThreadRapport, EindstatusFollowsTheCancelRequestAndTheErrorCount)
{
    // An error count of -1 gives 5, cancelled or not. Otherwise a cancel gives 1 even with errors
    // counted, and without a cancel zero errors give 0 and more than zero give 3.
    const struct {
        bool afbreken;
        int32_t fouten;
        int32_t status;
    } gevallen[] = {{true, -1, 5}, {true, 2, 1}, {true, 0, 1}, {false, 0, 0}, {false, 3, 3}, {false, -1, 5}};
    for (const auto& g : gevallen)
        EXPECT_EQ(ClsThreadRapport::Eindstatus(g.afbreken, g.fouten), g.status) << g.afbreken << " " << g.fouten;
}

TEST(ClsThreadRapport, ARunWithoutErrorsEndsWithStatusZeroAndItsLinesInTheLog)
{
    Rapportrun run(u"eerste regel\ntweede regel\n"_s);
    EXPECT_EQ(run.draai(), RapportParameters::Geslaagd);
    EXPECT_EQ(run.eindeStatus, RapportParameters::Geslaagd);   // final before the end handler
    EXPECT_EQ(run.venster.regels.mid(0, 2), (QStringList{u"eerste regel"_s, u"tweede regel"_s}));
    EXPECT_EQ(run.venster.maximum, 1000);
    // No file written: no result.
    EXPECT_EQ(run.opdracht.Uitvoernaam, u"KestrumTmp"_s);
    EXPECT_TRUE(run.opdracht.Resultaatpad().isEmpty());
}

TEST(ClsThreadRapport, ErrorsAndExceptionsEndWithStatusThreeAndTheirClosingLine)
{
    {
        // The _BEGI is not closed by an _END, an error in the template itself, so the closing line
        // names the template and gives no further cause.
        Rapportrun run(u"_BEGI zonder einde\n"_s);
        EXPECT_EQ(run.draai(), RapportParameters::Mislukt);
        EXPECT_EQ(run.laatsteRegel(), u"Afgebroken wegens fout in het sjabloon"_s);
    }
    {
        // An empty person list is a failure of its own, not a crash.
        Rapportrun run(u"tekst\n"_s, false);
        EXPECT_EQ(run.draai(), RapportParameters::Mislukt);
        EXPECT_EQ(run.laatsteRegel(), u"Afgebroken wegens fout: het rapport heeft geen persoon om van uit te gaan"_s);
    }
    {
        // An exception from an output that outgrows its bound.
        const ClsVoorkeuren oud = Nsinstellingen::Voorkeuren;
        // Lowers the bound to 1 MB. The loop has no _BRK and adds 100,000 characters each time
        // round, so the bound is what stops it, after some ten rounds. The copy taken above
        // restores the setting afterwards.
        Nsinstellingen::Mystery.ReportFileMegabytes = 1;
        Rapportrun run(u"_LOOPBEGI\n_TRAN(\"x\")._FILL(100000,\"x\")\n_LOOPEND\n"_s);
        EXPECT_EQ(run.draai(), RapportParameters::Mislukt);
        // The closing line may follow the fill text in the same entry, so its end is compared and
        // the failure message shows just the last 200 characters.
        EXPECT_TRUE(run.laatsteRegel().endsWith(u"Afgebroken wegens fout: De uitvoer wordt groter dan 1 MB tekst; "
                                                u"het rapport wordt afgebroken"_s))
            << run.laatsteRegel().right(200).toStdString();
        Nsinstellingen::Voorkeuren = oud;
    }
}

TEST(ClsThreadRapport, ACancelDuringADialogOrDuringFileOutputEndsWithStatusOneInTime)
{
    {
        Rapportrun run(u"_DIALDEF(\"d\",_DIALRADIO,\"Vraag\")_DIALADD(\"d\",\"a\")_DIALADD(\"d\",\"b\")"
                       u"[_DIALEXP(\"d\")]_DIALDEF(\"e\",_DIALCHECK,\"Tweede\")[_DIALEXP(\"e\")]na\n"_s);
        // The window now refuses the dialog. The template has a second one, "Tweede", and its
        // absence from the list below shows that the run stopped at the first.
        run.venster.bevestigen = false;
        EXPECT_EQ(run.draai(), RapportParameters::Afgebroken);
        EXPECT_EQ(run.venster.dialogen, QStringList{u"Vraag"_s});
        EXPECT_EQ(run.laatsteRegel(), u"Export afgebroken"_s);
        EXPECT_EQ(run.venster.regels.mid(run.venster.regels.size() - 2), (QStringList{QString(), QString()}));
    }
    {
        // An endless loop of file writes, cancelled once the file is there.
        Rapportrun run(u"_FILENAME(\"f\")_FILEMODE(\"html\",\"overwrite\")_LOOPBEGI\n"
                       u"_WRITBEGI\n<p>regel</p>\n_WRITEND\n_LOOPEND\n"_s);
        // Cancels from another thread, as a user would. It waits for f.html so that the request
        // falls during file output and not before it, then gives the loop 50 ms to be well under
        // way.
        std::thread annuleer([&] {
            while (!QFileInfo::exists(run.jobmap + u"f.html"_s))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            run.opdracht.AfbreekVerzoek = true;
        });
        const auto begin = std::chrono::steady_clock::now();
        EXPECT_EQ(run.draai(), RapportParameters::Afgebroken);
        // The helper thread holds a reference to run, and destroying a std::thread that is not
        // joined ends the program, so it is joined before the block closes.
        annuleer.join();
        // The template never ends by itself; the limit is generous for a slow machine but still
        // catches a cancel that is noticed far too late.
        EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(20));
        EXPECT_EQ(run.laatsteRegel(), u"Export afgebroken"_s);
    }
}

TEST(ClsThreadRapport, ADialogIsAskedOnceAndItsAnswersReachTheTemplate)
{
    Rapportrun run(u"_DIALDEF(\"d\",_DIALRADIO,\"Vraag\")_DIALADD(\"d\",\"a\",1)_DIALADD(\"d\",\"b\")"
                   u"[_DIALEXP(\"d\")][_DIALEXP(\"d\")]\n"_s);
    EXPECT_EQ(run.draai(), RapportParameters::Geslaagd);
    // The template expands the dialog twice, yet the window is asked a single time; the second
    // expansion uses the answer already given.
    EXPECT_EQ(run.venster.dialogen, QStringList{u"Vraag"_s});
    // The fake window chose the second item.
    EXPECT_EQ(run.venster.regels.front(), u"[2][2]"_s);
}

TEST(ClsThreadRapport, TheOutputNameFollowsWhatTheTemplateWrote)
{
    {
        Rapportrun run(u"_FILEMODE(\"html\",\"overwrite\")_WRITBEGI\n<p>x</p>\n_WRITEND\n"_s);
        EXPECT_EQ(run.draai(), RapportParameters::Geslaagd);
        // Written under its file name (lower case); the whole-folder test upper-cases it.
        EXPECT_EQ(run.opdracht.Uitvoernaam.toUpper(), u"KESTRUMTMP.HTML"_s);
        EXPECT_EQ(run.opdracht.MapModus, 1);
        // The job folder already ends with a slash, so the name is put straight after it.
        EXPECT_EQ(run.opdracht.Resultaatpad(), run.jobmap + run.opdracht.Uitvoernaam);
        EXPECT_TRUE(QFileInfo::exists(run.opdracht.Resultaatpad()));
    }
    {
        Rapportrun run(u"_FILEMODE(\"html\",\"overwrite\")_FILENAME(\"a\")_WRITBEGI\nA\n_WRITEND\n"
                       u"_FILENAME(\"INDEX.HTML\")_WRITBEGI\nI\n_WRITEND\n_FILENAME(\"b\")_WRITBEGI\nB\n_WRITEND\n"_s);
        EXPECT_EQ(run.draai(), RapportParameters::Geslaagd);
        // The index page is written second of three, so neither "the first file" nor "the last
        // file" would give this result. The template names it in capitals, but both the reported
        // name and the file are in lower case.
        EXPECT_EQ(run.opdracht.Uitvoernaam, u"index.html"_s);
        EXPECT_TRUE(QFileInfo::exists(run.jobmap + u"index.html"_s));
    }
}

TEST(ClsThreadRapport, InsideATestBlockDialogsAndMessagesAreNotShownAndTheBlockEndsWithTheRun)
{
    Rapportrun run(u"_TESTBEGI\n_DIALDEF(\"d\",_DIALRADIO,\"Vraag\")_DIALADD(\"d\",\"a\",1)_DIALADD(\"d\",\"b\")"
                   u"[_DIALEXP(\"d\")]_DIALINFO(\"x\")\n_TESTEND\n"_s);
    // Has to be set before draai() starts the thread.
    run.thread->StartSchakelaarActief = true;
    EXPECT_EQ(run.draai(), RapportParameters::Geslaagd) << run.venster.regels.join(u'|').toStdString();
    EXPECT_TRUE(run.venster.dialogen.isEmpty());
    EXPECT_TRUE(run.venster.meldingen.isEmpty());
    // Unshown, the dialog answers with its starting value: the first item.
    EXPECT_EQ(run.venster.regels.front(), u"[1]"_s);
    // This flag is global, so one left on would carry over to later runs.
    EXPECT_FALSE(Nskestrum::TestblokActief);
}

TEST(ClsThreadRapport, TheFirstPageThatCannotBeWrittenEndsTheRunWithItsMessageAndNoLaterPageIsWritten)
{
    QString sjabloon = u"_FILEMODE(\"html\",\"overwrite\")\n"_s;
    // arg() fills both places marked %1, so page 3 is named p3 and holds "pagina 3". That lets
    // each file be checked for its own text.
    for (int i = 1; i <= 40; ++i)
        sjabloon += u"_FILENAME(\"p%1\")_WRITBEGI\n<p>pagina %1</p>\n_WRITEND\n"_s.arg(i);
    // A full disk at the fifth page's write.
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    // ENOSPC is the system's error for a full disk. Since each page is one write, the fifth
    // failure point falls on p5.
    fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, 5, ENOSPC);
    Rapportrun run(sjabloon + u"klaar\n"_s);
    EXPECT_EQ(run.draai(), RapportParameters::Mislukt);
    EXPECT_TRUE(run.venster.regels.join(u'|').contains(u"Fout tijdens het wegschrijven van het rapport"_s))
        << run.venster.regels.join(u'|').toStdString();
    // A failed write closes the run in the same way as an error in the template; the actual cause
    // stands earlier in the log.
    EXPECT_EQ(run.laatsteRegel(), u"Afgebroken wegens fout in het sjabloon"_s);
    // The pages before the failure must be whole. p5 itself is in neither loop, so nothing is
    // claimed about what is left of it.
    for (int i = 1; i <= 4; ++i) {
        QFile pagina(run.jobmap + u"p%1.html"_s.arg(i));
        ASSERT_TRUE(pagina.open(QIODevice::ReadOnly)) << i;
        EXPECT_EQ(pagina.readAll(), u"<p>pagina %1</p>\n"_s.arg(i).toUtf8()) << i;
    }
    for (int i = 6; i <= 40; ++i)
        EXPECT_FALSE(QFileInfo::exists(run.jobmap + u"p%1.html"_s.arg(i))) << i;
}

namespace {

// The person the report starts from is read through the report thread's privacy filter:
// a living person is refused with the filter applied, and reported in full without it.
TEST(ClsThreadRapport, AStartingPersonTheFilterWithholdsIsRefusedUnlessTheReportIsMadeWithoutTheFilter)
{
    Databasetest::Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    auto& privacy = Nsinstellingen::PreferencesPrivacy;
    // A copy of the global settings, put back at the end; privacy itself is a reference, so the
    // lines below change the real ones.
    const auto vorige = privacy;
    privacy.Active = true;
    privacy.PublishNothing = true;
    privacy.YearsAfterBirth = 100;
    privacy.YearsAfterRelation = 75;
    ClsPersoonRecord levend = Databasetest::maakPersoon(*db, 0, u"Bakker"_s, u"Anna"_s, ClsPersoonRecord::Vrouw);
    ClsDatum vandaag;
    vandaag.Vandaag();
    // Thirty years ago is far below the 100 of YearsAfterBirth, so the person counts as living on
    // whatever day the test runs.
    levend.DatumGeboorte = ClsDatum::Maak(3, 6, vandaag.jaar() - 30);
    const uint32_t id = db->voegPersoonToe(levend, false);
    for (const int32_t modus : {PrivacyModusPerThread::Controle, PrivacyModusPerThread::GeenControleLijst}) {
        Rapportrun run(u"[?_NAMEFIRS?]\n"_s);
        run.thread->Stamboom = db.get();
        // The tree and the person replace the defaults of Rapportrun and must be in place before
        // draai().
        run.opdracht.Personen = {db->kopieerPersoon(id)};
        const auto telling = std::make_shared<ClsPrivacytelling>();
        // Ties the mode and the counter to the report thread by its id, before that thread starts.
        // It lasts until the end of this round, so the second mode begins with a new thread and a
        // new counter.
        const ClsPrivacymodusVanWerker entree(run.thread->threadId(), modus, telling);
        const int32_t status = run.draai();
        if (modus == PrivacyModusPerThread::Controle) {
            EXPECT_EQ(status, RapportParameters::Geweigerd);
            // The refusal must also be accounted for: the person withheld is found in the counter,
            // and in the run without the filter the counter stays at zero.
            EXPECT_TRUE(telling->bevat(id));
        } else {
            EXPECT_EQ(status, RapportParameters::Geslaagd);
            EXPECT_EQ(telling->aantal(), 0u);
        }
    }
    privacy = vorige;
}

} // namespace

TEST(ClsThreadRapport, ATemplateThatWritesFasterThanTheWindowTakesReachesItInBoundedDeliveriesWithWhatItPassedOverCounted)
{
    // 200,000 lines written without a wait; the window is served only when the run ends.
    Rapportrun run(u"_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)[?_VAROUT(\"i\")>200000?]?_BEGI\n_BRK\n_END\nregel\n_LOOPEND\n"_s);
    // The counter is raised before it is compared, so the loop breaks at 200,001 and "regel" is
    // written exactly 200,000 times.
    EXPECT_EQ(run.draai(), RapportParameters::Geslaagd) << run.venster.regels.join(u'\n').right(2000).toStdString();
    const QStringList& regels = run.venster.regels;
    const qsizetype getoond = regels.count(u"regel"_s);
    const QStringList overgeslagen = regels.filter(u" regels van de uitvoer niet getoond"_s);
    int64_t weggelaten = 0;
    // The number of lines passed over is the second word of such a notice. There may be several
    // notices, so they are added up.
    for (const QString& r : overgeslagen)
        weggelaten += r.section(u' ', 1, 1).toLongLong();
    // Nothing lost without a word: each line shown or counted (the one empty line the
    // template's first line feed makes among them).
    EXPECT_GE(getoond + weggelaten, 200000);
    EXPECT_LE(getoond + weggelaten, 200001);
    // If nothing had been passed over, the template would not have outrun the window and the bound
    // would not have been tested.
    EXPECT_GT(weggelaten, 0);
    // Each delivery holds at most its bound.
    EXPECT_LE(getoond, qsizetype(run.venster.leveringen) * ClsThreadRapport::MaximumRegelsPerLevering);
    EXPECT_GE(run.venster.leveringen, 1);
}
