// The compact form of loops against the run over the text: the same templates run both ways
// must give the same output, messages with their lines, step counts, progress ticks and stop.

#include "SjabloonRunhulp.h"

#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "database/FamilieFixture.h"
#include "platform/ClsDoorgeefbestandsdiensten.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/PosixBestandsdiensten.h"
#include "settings/Nsinstellingen.h"
#include "store/ClsPersoonRecord.h"
#include "util/Nskestrum.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Counts the progress ticks; with stopBij set, the tick of that number sets the stop flag.
class Tikteller : public OpgenomenRegeluitvoer {
public:
    // Counts before it compares, so stopBij 1 means the first tick. The default 0 never stops a
    // run.
    void Voortgangsstap() override
    {
        ++tikken;
        if (stopBij > 0 && tikken == stopBij && stop)
            *stop = true;
    }
    int tikken = 0;
    int stopBij = 0;
    std::atomic<bool>* stop = nullptr;
};

// The process counts its steps across runs and ticks at each 5000th: spends steps until
// the count is a multiple of 5000, so that two runs after it tick at the same steps.
void lijnStappenUit()
{
    // The outer remainder turns a full 5000 into 0. At a count of 12340 the remainder is 2340 and
    // 2660 steps are spent; at 10000 none are.
    const uint64_t rest = (5000 - ClsSjabloonParser::Stappen() % 5000) % 5000;
    if (rest == 0)
        return;
    // The _VARDEF is the first of the steps to spend, which is why the loop below starts at 1: for
    // a rest of 3 it adds two _VARADD tokens.
    QString tekst = u"_VARDEF(\"p\")"_s;
    for (uint64_t i = 1; i < rest; ++i)
        tekst += u"_VARADD(\"p\",1)"_s;
    QString kopie = tekst;
    ClsSjabloonBestand sjabloon(nullptr, &kopie);
    sjabloon.Open(true);
    ClsSjabloonParser parser;
    QString uit;
    ClsSjabloonBestand doel(nullptr, &uit);
    doel.Open(false);
    parser.Run(sjabloon, doel, ClsPersoonRecord());
    // An ASSERT ends only this function and needs it to return void; the caller goes on, with the
    // failure recorded.
    ASSERT_EQ(ClsSjabloonParser::Stappen() % 5000, 0u);
}

// The output of the template text run by parser, which keeps what it learnt for its next run.
QString draaiMet(ClsSjabloonParser& parser, QString sjabloontekst)
{
    // The reader points at the parameter's own copy of the text, which lives until the run has
    // ended. Reader and output are new for each call; only the parser carries anything over.
    ClsSjabloonBestand sjabloon(nullptr, &sjabloontekst);
    sjabloon.Open(true);
    QString uit;
    ClsSjabloonBestand u(nullptr, &uit);
    u.Open(false);
    parser.Run(sjabloon, u, ClsPersoonRecord());
    return uit;
}

// What one run shows to the outside. Steps are held twice: runStappen is the parser's own count
// and stappen the growth of the process's counter, so a way of running that keeps only one of them
// right is noticed.
struct Uitkomst {
    QString uitvoer;
    bool resultaat = false;
    int64_t runStappen = 0;
    uint64_t stappen = 0;
    int tikken = 0;
    int32_t fouten = 0;
    int64_t compactePassen = 0;
};

using Instelling = std::function<void(ClsSjabloonParser&)>;

// Where two outputs first differ, with what each holds there; empty when they are equal.
std::string verschil(const QString& a, const QString& b)
{
    if (a == b)
        return {};
    // Ends at the first differing character, or at the length of the shorter text when that is the
    // beginning of the longer one.
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    // Shows up to 40 characters before the difference and 120 in all, so that a failure does not
    // print two whole reports.
    const qsizetype van = std::max<qsizetype>(0, i - 40);
    return "at " + std::to_string(i) + " of " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ": \""
        + a.mid(van, 120).toStdString() + "\" against \"" + b.mid(van, 120).toStdString() + "\"";
}

using Paswijze = ClsSjabloonParser::Paswijze;

// The ways a pass runs, each forced: over the text, from the compact form, straight counting
// each step, and as the program runs (straight passes counting at their end where they may).
constexpr Paswijze AlleWijzen[] = {Paswijze::Tekst, Paswijze::Vorm, Paswijze::Recht, Paswijze::Snelst};

const char* naamVan(Paswijze wijze)
{
    switch (wijze) {
    case Paswijze::Tekst: return "over the text";
    case Paswijze::Vorm: return "from the compact form";
    case Paswijze::Recht: return "straight, counting each step";
    case Paswijze::Snelst: return "as the program runs";
    }
    // Reached only for a value outside the four names; the switch has no default.
    return "";
}

// Runs the run on a thread of its own and waits for it a bounded time: a run that breaks the
// contract of a pass fails the test instead of hanging it. The stop flag is set after the
// bound, and a run that does not end then ends the test program.
template <typename Run>
void binnenGrens(std::atomic<bool>& stop, Run run)
{
    std::mutex m;
    std::condition_variable klaar;
    bool gedaan = false;
    std::thread draad([&] {
        // An exception that leaves a thread's function ends the whole program. Caught here, it
        // becomes a test failure, and the lines below still report the run as done.
        try {
            run();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the run raised: " << e.what();
        }
        // The flag changes under the lock, so the waiter cannot look at it, miss the signal and
        // then sleep through it.
        const std::lock_guard lock(m);
        gedaan = true;
        klaar.notify_all();
    });
    std::unique_lock lock(m);
    // The condition is checked before sleeping and after each wake-up, so a run that ended before
    // the wait began and a false wake-up are both handled.
    if (!klaar.wait_for(lock, std::chrono::seconds(60), [&] { return gedaan; })) {
        ADD_FAILURE() << "the run did not end within its bound";
        stop = true;
        if (!klaar.wait_for(lock, std::chrono::seconds(10), [&] { return gedaan; })) {
            std::fprintf(stderr, "a run did not end after its cancel either\n");
            // The thread still uses objects on its caller's stack, so returning is not possible
            // and a join would wait for ever.
            std::abort();
        }
    }
    lock.unlock();
    // The thread uses the mutex and the condition variable above, so it has to be gone before they
    // are.
    draad.join();
}

// The template preprocessed (or, without, read as it is) and run once the given way, the
// process's step count lined up first.
Uitkomst draai(const QString& tekst, Paswijze wijze, const Instelling& instelling = {}, bool voorbewerken = true,
               int stopBij = 0, const ClsPersoonRecord& persoon = ClsPersoonRecord())
{
    // A new map and parser for each run, so nothing learnt in one way of running reaches the next.
    Sjabloonmap map;
    Uitkomst u;
    if (voorbewerken) {
        const QStringList meldingen = map.voorbewerk(tekst);
        // A template that is refused gives its messages as output and zeros for the rest. A case
        // that expects compact passes then fails on their number, even though the outputs agree.
        if (!map.geslaagd) {
            u.uitvoer = meldingen.join(u'\n');
            return u;
        }
    } else {
        // Writes the text to a file and opens it unchanged, for templates that must reach the
        // parser exactly as written.
        map.schrijf(QStringLiteral("t.ksj"), tekst);
        map.sjabloon = std::make_unique<ClsSjabloonBestand>(nullptr, map.pad(QStringLiteral("t.ksj")), 0);
        map.sjabloon->Open(true);
    }
    Tikteller draad;
    // One flag with two users: the tick counter sets it for a planned cancel, binnenGrens when the
    // run takes too long.
    std::atomic<bool> stop{false};
    draad.stop = &stop;
    draad.stopBij = stopBij;
    map.parser.Draad = &draad;
    map.parser.Stopvlag = &stop;
    map.parser.Passen = wijze;
    // A case that runs away ends soon, with its message.
    map.parser.MaximaleLusdoorgangen = 20000;
    // Comes after the general settings, so a case can replace them, such as the pass limit of
    // 20000.
    if (instelling)
        instelling(map.parser);
    // Has to stand directly before the run: steps taken in between would move the ticks, and the
    // counts of two runs could no longer be compared.
    lijnStappenUit();
    const uint64_t voor = ClsSjabloonParser::Stappen();
    ClsSjabloonBestand uit(nullptr, &u.uitvoer);
    uit.Open(false);
    binnenGrens(stop, [&] { u.resultaat = map.parser.Run(*map.sjabloon, uit, persoon); });
    u.stappen = ClsSjabloonParser::Stappen() - voor;
    u.runStappen = map.parser.RunStappen();
    u.tikken = draad.tikken;
    u.fouten = map.parser.AantalFouten();
    u.compactePassen = map.parser.CompactePassen();
    return u;
}

// With the compact form as the program runs, or every pass over the text.
Uitkomst draai(const QString& tekst, bool compact, const Instelling& instelling = {}, bool voorbewerken = true,
               int stopBij = 0, const ClsPersoonRecord& persoon = ClsPersoonRecord())
{
    return draai(tekst, compact ? Paswijze::Snelst : Paswijze::Tekst, instelling, voorbewerken, stopBij, persoon);
}

// Cases fill this by position, so the order of the fields is fixed by the lists below. "{}, 1,
// true, 1" means no setting, at least one compact pass, preprocessed, and a cancel at the first
// tick.
struct Lusgeval {
    const char* wat;
    QString sjabloon;
    Instelling instelling = {};
    // The passes the compact form must run at least (0: it may run none).
    int64_t compactMinstens = 1;
    bool voorbewerken = true;
    int stopBij = 0;
    ClsPersoonRecord persoon = {};
};

// Runs every case every way and compares all that the run shows with the run over the text.
void vergelijk(const std::vector<Lusgeval>& gevallen)
{
    for (const Lusgeval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        // The run over the text is the reference and is made once per case; the other three ways
        // are held against it.
        const Uitkomst tekst = draai(g.sjabloon, Paswijze::Tekst, g.instelling, g.voorbewerken, g.stopBij, g.persoon);
        EXPECT_EQ(tekst.compactePassen, 0);
        for (const Paswijze wijze : AlleWijzen) {
            if (wijze == Paswijze::Tekst)
                continue;
            SCOPED_TRACE(naamVan(wijze));
            const Uitkomst compact = draai(g.sjabloon, wijze, g.instelling, g.voorbewerken, g.stopBij, g.persoon);
            // Without this bound, a loop that quietly falls back to the text would pass the
            // comparisons below without testing the compact form.
            EXPECT_GE(compact.compactePassen, g.compactMinstens) << compact.uitvoer.left(300).toStdString();
            EXPECT_EQ(verschil(compact.uitvoer, tekst.uitvoer), std::string());
            EXPECT_EQ(compact.resultaat, tekst.resultaat);
            EXPECT_EQ(compact.runStappen, tekst.runStappen);
            EXPECT_EQ(compact.stappen, tekst.stappen);
            EXPECT_EQ(compact.tikken, tekst.tikken);
            EXPECT_EQ(compact.fouten, tekst.fouten);
        }
    }
}

QString tekst(const char* s)
{
    return QString::fromUtf8(s);
}

}

TEST(ClsSjabloonParserLusvorm, LoopsWithBrkAtSeveralDepthsRunAsOverTheText)
{
    // In the case with two loops _VARSUB("j","j") sets j back to 0, so the inner loop writes 1,
    // then 12, 123 and 1234, and each inner _BRK must leave the outer loop running. The last case
    // has no _BRK at all, and its own limit of 1000 passes ends it.
    vergelijk({
        {"a break in the condition of the body",
         tekst("_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)x_VAROUT(\"i\") [?_VAROUT(\"i\")=5?]?_BEGI\n_BRK\n_END\n"
               "_LOOPEND\nna")},
        {"a break with text and tokens after it in its block and the body",
         tekst("_VARDEF(\"i\")_LOOPBEGI\nvoor [?_VAROUT(\"i\")=3?]?_BEGI\nb_BRK na _NAME _VAROUT(\"i\")\n_VARADD(\"i\",7)"
               "_ELSE\nc\n_END\n_VARADD(\"i\",1)staart _SURN\n_LOOPEND\n=_VAROUT(\"i\")")},
        {"a break two conditions deep, in the true and the false branch",
         tekst("_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)[?_VAROUT(\"i\")>2?]?_BEGI\n[?_VAROUT(\"i\")<4?]?_BEGI\n"
               "d_VAROUT(\"i\")\n_ELSE\ne_BRK f\n_END\ng\n_ELSE\nh\n_END\n_LOOPEND\nna")},
        {"a break in the else branch",
         tekst("_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)[?_VAROUT(\"i\")!4?]?_BEGI\nja_VAROUT(\"i\")\n_ELSE\n_BRK\n"
               "_END\n_LOOPEND\nna")},
        {"a break ending the inner of two loops only",
         tekst("_VARDEF(\"i\")_VARDEF(\"j\")_LOOPBEGI\n_VARADD(\"i\",1)_VARSUB(\"j\",\"j\")_LOOPBEGI\n_VARADD(\"j\",1)"
               "_VAROUT(\"j\")[?_VAROUT(\"j\")>=_VAROUT(\"i\")?]?_BEGI\n_BRK\n_END\n_LOOPEND\n;"
               "[?_VAROUT(\"i\")=4?]?_BEGI\n_BRK\n_END\n_LOOPEND\nna")},
        {"a loop without a break ends at its pass limit",
         tekst("_LOOPBEGI\nx\n_LOOPEND\nna"), [](ClsSjabloonParser& p) { p.MaximaleLusdoorgangen = 1000; }},
    });
}

TEST(ClsSjabloonParserLusvorm, VariablesComparedToNumbersAndToVariablesRunAsOverTheText)
{
    // Ten comparisons in six forms give sixty cases, each run in all the ways.
    std::vector<Lusgeval> gevallen;
    // Every comparison, both ways round, and values below zero, which a condition's text holds
    // with a minus sign; also in HTML, whose output writes that sign.
    for (const char* vergelijking : {"=", "!", ">", "<", ">=", "<=", "==", "!=", "<>", "=>"}) {
        for (const char* vorm : {"[?_VAROUT(\"i\")%1_VAROUT(\"n\")?]", "[?_VAROUT(\"n\")%1_VAROUT(\"i\")?]",
                                 "[?_VAROUT(\"i\")%12?]", "[?2%1_VAROUT(\"i\")?]", "[? _VAROUT(\"i\") %1 2 ?]",
                                 "[?0%1_VAROUT(\"i\")_VAROUT(\"i\")?]"}) {
            const QString voorwaarde = QString::fromUtf8(vorm).arg(QString::fromUtf8(vergelijking));
            // The loop adds 1 before it tests, so i runs from -3 to 6 in ten passes and lies
            // below, on and above n, which is 2.
            gevallen.push_back({"comparison", u"_VARDEF(\"i\",-4)_VARDEF(\"n\",2)_LOOPBEGI\n_VARADD(\"i\",1)"_s + voorwaarde
                                                 + u"?_BEGI\nw_VAROUT(\"i\")\n_ELSE\no_VAROUT(\"i\")\n_END\n"
                                                   u"[?_VAROUT(\"i\")>5?]?_BEGI\n_BRK\n_END\n_LOOPEND\n"_s});
        }
    }
    gevallen.push_back({"negative values in HTML",
                        tekst("_VARDEF(\"i\",-3)_LOOPBEGI\n_VARADD(\"i\",1)<_VAROUT(\"i\")>[?_VAROUT(\"i\")<0?]?_BEGI\n&"
                              "\n_END\n[?_VAROUT(\"i\")=2?]?_BEGI\n_BRK\n_END\n_LOOPEND\n"),
                        [](ClsSjabloonParser& p) { p.UitvoerbestandModus = u"html"_s; }});
    // The variable i starts 647 below the largest 32-bit number, so the growing k soon carries it
    // over the edge. The loop ends only because i then turns negative, so the wrap has to be the
    // same in every way of running.
    gevallen.push_back({"arithmetic of every form that wraps",
                        tekst("_VARDEF(\"i\",2147483000)_VARDEF(\"k\",3)_LOOPBEGI\n_VARMUL(\"k\",\"k\",2)_VARMAX(\"k\",1)"
                              "_VARMIN(\"k\",\"k\",100000)_VARADD(\"i\",\"k\")_VARSUB(\"k\",1)_VAROUT(\"i\") _VAROUT(\"k\");"
                              "[?_VAROUT(\"i\")<0?]?_BEGI\n_BRK\n_END\n_LOOPEND\n")});
    vergelijk(gevallen);
}

TEST(ClsSjabloonParserLusvorm, MessagesInsideALoopComeWithTheirLinesAsOverTheText)
{
    // A minimum of 0 marks loops that may be left to the text. In the third case k is unknown
    // during the first outer pass, which gives three messages; the second pass defines it, and
    // passes two to four each add 1 + 2 + 3, so 18 is written at the end.
    vergelijk({
        {"an unknown variable on every pass",
         tekst("_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)\n_VARADD(\"k\",1)[?_VAROUT(\"i\")=3?]?_BEGI\n_BRK\n_END\n"
               "_LOOPEND\n"),
         {}, 0},
        {"an unknown variable in a condition",
         tekst("_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)\n[?_VAROUT(\"weg\")=3?]?_BEGI\nx\n_END\n"
               "[?_VAROUT(\"i\")=3?]?_BEGI\n_BRK\n_END\n_LOOPEND\n"),
         {}, 0},
        {"a variable that an outer pass defines: the inner loop's first passes give the message",
         tekst("_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)[?_VAROUT(\"i\")=2?]?_BEGI\n_VARDEF(\"k\")\n_END\n"
               "_VARDEF(\"j\")_LOOPBEGI\n_VARADD(\"j\",1)_VARADD(\"k\",\"j\")\n[?_VAROUT(\"j\")=3?]?_BEGI\n_BRK\n_END\n"
               "_LOOPEND\n_VARDEL(\"j\")[?_VAROUT(\"i\")=4?]?_BEGI\n_BRK\n_END\n_LOOPEND\n_VAROUT(\"k\")")},
        {"a variable removed after the loop",
         tekst("_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)[?_VAROUT(\"i\")=3?]?_BEGI\n_BRK\n_END\n_LOOPEND\n"
               "_VARDEL(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)_BRK\n_LOOPEND\n_VAROUT(\"i\")")},
        {"a token inside a string parameter that the pass over a branch reads as a block end",
         tekst("_VARDEF(\"_END\")_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)[?_VAROUT(\"i\")=2?]?_BEGI\n"
               "_VARADD(\"_END\",1)_BRK\n_END\n_LOOPEND\n_VAROUT(\"_END\")"),
         {}, 0, false},
    });
}

TEST(ClsSjabloonParserLusvorm, TheStepBudgetRunsOutInsideACompactLoopAsOverTheText)
{
    std::vector<Lusgeval> gevallen;
    // The first pass already makes i 1, so the condition is never true and only a limit ends this
    // loop.
    const QString lus = tekst("_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)x\n[?_VAROUT(\"i\")=0?]?_BEGI\n_BRK\n_END\n"
                              "_LOOPEND\nna");
    // Budgets ending on each step of a pass, and a runaway loop ended by the pass limit first.
    for (const int64_t budget : {1, 2, 5, 100, 101, 102, 103, 104, 105, 106}) {
        // The budget is captured by value, because the setting runs after this loop has moved on.
        // The smallest budgets may end the run before a compact pass has begun, hence their
        // minimum of 0.
        gevallen.push_back({"budget", lus, [budget](ClsSjabloonParser& p) { p.MaximaleStappen = budget; },
                            budget > 12 ? 1 : 0});
    }
    // The opposite order: 300 passes are used up long before 100000 steps, so the message of the
    // pass limit has to appear.
    gevallen.push_back({"pass limit before the budget", lus,
                        [](ClsSjabloonParser& p) {
                            p.MaximaleStappen = 100000;
                            p.MaximaleLusdoorgangen = 300;
                        }});
    vergelijk(gevallen);
}

// The second loop compares i with itself, so its block is entered in every pass and the cancel can
// fall inside the block as well as in the body.
TEST(ClsSjabloonParserLusvorm, ACancelAtAProgressTickStopsACompactLoopWhereTheTextStops)
{
    // The stop comes at the first tick, 5000 steps into the run.
    vergelijk({
        {"a runaway loop", tekst("_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)x_VAROUT(\"i\")\n[?_VAROUT(\"i\")=0?]?_BEGI\n"
                                 "_BRK\n_END\n_LOOPEND\nna"),
         {}, 1, true, 1},
        {"a loop stopped inside its condition",
         tekst("_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)[?_VAROUT(\"i\")=_VAROUT(\"i\")?]?_BEGI\ny\n_END\n_LOOPEND\nna"),
         {}, 1, true, 1},
    });
}

TEST(ClsSjabloonParserLusvorm, ProgressTicksOnceAtEachFiveThousandthStepOfTheProcessBothWays)
{
    // Each run starts at a multiple of 5000 and takes its step numbers in blocks: runs of a
    // few steps, of one block and of many, each ticking at every multiple it passes.
    for (const int doorgangen : {3, 250, 2600, 9000}) {
        SCOPED_TRACE(doorgangen);
        // The number of passes is written into the condition of the _BRK; all four stay below the
        // limit of 20000 passes that draai sets, so the _BRK ends the loop.
        const QString sjabloon = tekst("_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)[?_VAROUT(\"i\")=")
            + QString::number(doorgangen) + tekst("?]?_BEGI\n_BRK\n_END\n_LOOPEND\n");
        for (const bool compact : {false, true}) {
            const Uitkomst u = draai(sjabloon, compact);
            ASSERT_GT(u.stappen, uint64_t(doorgangen));
            // Because the run starts on a multiple of 5000, the ticks are the whole division:
            // 12400 steps would give 2. A block of step numbers that spans a multiple must
            // therefore still tick.
            EXPECT_EQ(uint64_t(u.tikken), u.stappen / 5000) << "compact " << compact << ", " << u.stappen << " steps";
        }
    }
}

TEST(ClsSjabloonParserLusvorm, NestingLimitsAroundACompactLoopGiveTheirMessagesAsOverTheText)
{
    std::vector<Lusgeval> gevallen;
    // A loop as deep as the interpreter lets blocks go, and around that depth.
    for (const int diepte : {190, 194, 195, 196, 197, 198, 199}) {
        // A loop holding a condition within a condition: as the surrounding depth grows by one,
        // the limit is met one level further out.
        const QString lus = tekst("_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)[?_VAROUT(\"i\")=2?]?_BEGI\n"
                                  "[?_VAROUT(\"i\")=2?]?_BEGI\n_BRK\n_END\n_END\n_LOOPEND\n");
        // Not preprocessed, so the brackets reach the parser as they stand. No compact passes are
        // demanded, as the nesting may stop the loop before it starts.
        gevallen.push_back({"depth", u"[&"_s.repeated(diepte) + lus + u"&]"_s.repeated(diepte), {}, 0, false});
    }
    vergelijk(gevallen);
}

TEST(ClsSjabloonParserLusvorm, ATemplateTextReplacedBetweenTwoRunsOfOneParserRunsTheNewLoop)
{
    // Adds 1 and stops at 3; the second template adds 2 and stops at 8, with the rest alike.
    const QString eerste = tekst("_VARDEF(\"i\",0)_LOOPBEGI\n_VARADD(\"i\",1)_VAROUT(\"i\") [?_VAROUT(\"i\")=3?]?_BEGI\n"
                                 "_BRK\n_END\n_LOOPEND\n");
    const QString tweede = tekst("_VARDEF(\"i\",0)_LOOPBEGI\n_VARADD(\"i\",2)_VAROUT(\"i\") [?_VAROUT(\"i\")=8?]?_BEGI\n"
                                 "_BRK\n_END\n_LOOPEND\n");
    // Equal lengths matter: a parser that recognised a known loop by its place and size alone
    // would take the second for the first.
    ASSERT_EQ(eerste.size(), tweede.size());
    // One reader and one parser: the text replaced in the reader's own memory, as a reopened
    // file of the same length lies.
    QString doel = eerste;
    ClsSjabloonBestand sjabloon(nullptr, &doel);
    ClsSjabloonParser parser;
    const auto run = [&] {
        sjabloon.Open(true);
        QString uit;
        ClsSjabloonBestand u(nullptr, &uit);
        u.Open(false);
        parser.Run(sjabloon, u, ClsPersoonRecord());
        return uit;
    };
    EXPECT_EQ(run(), u"1 2 3 "_s);
    doel = tweede;
    // Parts of both loops mixed would not end by themselves: 2, 4, 6 passes the old stop at 3. The
    // limit keeps such a failure short.
    parser.MaximaleLusdoorgangen = 100;
    EXPECT_EQ(verschil(run(), u"2 4 6 8 "_s), std::string());
    // Three passes in the first run and four in the second: the count goes on over the runs of one
    // parser.
    EXPECT_GE(parser.CompactePassen(), 7);
}

TEST(ClsSjabloonParserLusvorm, OneTemplateRunByCompactParsersOnSeveralThreadsGivesTheOutputOverTheText)
{
    const QString sjabloon = tekst("_VARDEF(\"i\",0)_LOOPBEGI\n_VARADD(\"i\",1)_VAROUT(\"i\") _NAME _SURN,"
                                   "[?_VAROUT(\"i\")>400?]?_BEGI\n_BRK\n_END\n_LOOPEND\nklaar");
    // Each call has its own copy of the text, its own reader and its own parser, so the threads
    // have only the source text and what the program itself keeps for all parsers in common.
    const auto alleen = [&sjabloon](bool compact, int64_t* passen) {
        QString kopie = sjabloon;
        ClsSjabloonBestand bron(nullptr, &kopie);
        bron.Open(true);
        ClsSjabloonParser parser;
        // The reference comes from the same function with compact set to false, so both sides take
        // the same steps apart from the way of running.
        parser.Passen = compact ? Paswijze::Snelst : Paswijze::Tekst;
        QString uit;
        // The same parser runs the template three times, so its later runs can use what it kept
        // from the first.
        for (int keer = 0; keer < 3; ++keer) {
            ClsSjabloonBestand u(nullptr, &uit);
            u.Open(false);
            parser.Run(bron, u, ClsPersoonRecord());
        }
        if (passen)
            *passen = parser.CompactePassen();
        return uit;
    };
    const QString verwacht = alleen(false, nullptr);
    ASSERT_TRUE(verwacht.contains(u",400 "_s)) << verwacht.left(200).toStdString();
    // Both vectors get their full size before the threads start. Each thread then writes its own
    // element only, which needs no lock as long as nothing moves the elements.
    std::vector<QString> uitkomsten(6);
    std::vector<int64_t> passen(6);
    std::vector<std::thread> draden;
    // The index is captured by value, since the loop changes it while the thread is running.
    for (size_t i = 0; i < uitkomsten.size(); ++i)
        draden.emplace_back([&, i] { uitkomsten[i] = alleen(true, &passen[i]); });
    for (std::thread& draad : draden)
        draad.join();
    for (size_t i = 0; i < uitkomsten.size(); ++i) {
        EXPECT_EQ(uitkomsten[i], verwacht);
        // The _BRK waits for i above 400, so a run takes 401 passes and the three runs 1203, all
        // of them compact.
        EXPECT_EQ(passen[i], 3 * 401);
    }
}

TEST(ClsSjabloonParserLusvorm, NamesOfTheTreesPersonsWrittenByACompactLoopAreTheNamesOverTheText)
{
    Databasetest::Testboom boom;
    const std::unique_ptr<ClsDatabase> db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    Databasetest::FamilieFixture familie;
    ASSERT_TRUE(familie.bouw(*db));
    Nskestrum::OpenDatabase = db.get();
    // A first name that HTML escapes, a name prefix, and a surname hidden by privacy.
    ClsPersoonRecord oud = db->kopieerPersoon(familie.piet);
    ClsPersoonRecord nieuw = oud;
    nieuw.VoornaamId = int32_t(db->voornamen.tekstId(u"Piet & <Jan>"_s, true));
    nieuw.TussenvoegselId = int32_t(db->tussenvoegsels.tekstId(u"van der"_s, true));
    ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
    // This record is only handed to the run as its person and is not stored, so els keeps her
    // surname in the tree.
    ClsPersoonRecord verborgen = db->kopieerPersoon(familie.els);
    verborgen.AchternaamId = -1;
    const QString lus = tekst("_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)_NAME _NAMEPREF _SURN _NAMEFIRS/_CODEINTE;"
                              "[?_VAROUT(\"i\")=3?]?_BEGI\n_BRK\n_END\n_LOOPEND\n");
    const Instelling html = [](ClsSjabloonParser& p) { p.UitvoerbestandModus = u"html"_s; };
    const Instelling tekstmodus = [&db](ClsSjabloonParser& p) { p.Stamboom = db.get(); };
    std::vector<Lusgeval> gevallen;
    // Three persons in two modes give six cases. The two settings differ in more than the format:
    // the text mode also gives the parser its tree.
    for (const ClsPersoonRecord& persoon : {db->kopieerPersoon(familie.piet), verborgen, db->kopieerPersoon(familie.jan)})
        for (const Instelling& instelling : {html, tekstmodus})
            gevallen.push_back({"names", lus, instelling, 1, true, 0, persoon});
    vergelijk(gevallen);
    // Equal outputs could still both be wrong, so the escaped name is also checked as literal
    // text.
    const Uitkomst piet = draai(lus, true, html, true, 0, db->kopieerPersoon(familie.piet));
    EXPECT_TRUE(piet.uitvoer.contains(u"Piet &amp; &lt;Jan&gt; van der Jansen"_s)) << piet.uitvoer.toStdString();
    // The global pointer has to be cleared before db goes out of scope and closes the tree it
    // points to.
    Nskestrum::OpenDatabase = nullptr;
}

namespace {

// The family tree with what a walk's tokens show: a first name, a place and a code that HTML
// escapes, a name prefix and a nickname, a surname hidden by privacy, dates given in part or
// not at all, a person excluded from publication, and places of every event.
struct Wandelboom {
    Databasetest::Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    Databasetest::FamilieFixture familie;

    // Reports failure through its result, so that the test can assert it. The chain of && stops at
    // the first record that cannot be stored.
    bool bouw()
    {
        db = boom.maakEnOpen();
        if (!db || !familie.bouw(*db))
            return false;
        Nskestrum::OpenDatabase = db.get();
        const auto plaats = [this](const QString& naam) { return int32_t(db->plaatsen.tekstId(naam, true)); };
        const auto& F = familie;
        return wijzig(F.piet,
                      [&](ClsPersoonRecord& p) {
                          p.VoornaamId = int32_t(db->voornamen.tekstId(u"Piet & <Jan>"_s, true));
                          p.TussenvoegselId = int32_t(db->tussenvoegsels.tekstId(u"van der"_s, true));
                          p.RoepnaamId = int32_t(db->voornamen.tekstId(u"Pietje"_s, true));
                          p.CodeId = int32_t(db->codes.tekstId(u"A&B"_s, true));
                          // Day 0 and OnbekendeDag are different things in the output: this date
                          // is written as "0 maart 1926", the baptism as "?-04-1926".
                          p.DatumGeboorte = ClsDatum::Maak(0, 3, 1926);
                          p.PlaatsIdGeboorte = plaats(u"Zwolle <oost>"_s);
                          p.DatumDoop = ClsDatum::Maak(ClsDatum::OnbekendeDag, 4, 1926);
                          p.PlaatsIdDoop = plaats(u"Kampen"_s);
                      })
            && wijzig(F.els, [](ClsPersoonRecord& p) { p.AchternaamId = -1; })
            && wijzig(F.anna,
                      [&](ClsPersoonRecord& p) {
                          p.DatumGeboorte = ClsDatum::Maak(0, 0, 1928, DatumKwalificatie::Omstreeks);
                          p.d_datumOverlijden = ClsDatum::Maak(12, 11, 1999);
                          p.PlaatsIdOverlijden = plaats(u"Deventer"_s);
                          p.zetVlag(ClsPersoonRecord::Overleden, true);
                      })
            && wijzig(F.lotte, [](ClsPersoonRecord& p) { p.DatumGeboorte = ClsDatum(); })
            && wijzig(F.klaas, [](ClsPersoonRecord& p) { p.zetVlag(ClsPersoonRecord::UitsluitenVanPublicatie, true); })
            && wijzig(F.jan, [&](ClsPersoonRecord& p) {
                   p.PlaatsIdLijkbezorging = plaats(u"Epe"_s);
                   p.PlaatsIdOverlijden = plaats(u"Epe & Heerde"_s);
               });
    }
    // Texts a value cannot write as they are: a surname with a secret mark, and a placeholder
    // and a zero character in places of birth.
    bool zetBijzondereTeksten()
    {
        return wijzig(familie.jan,
                      [this](ClsPersoonRecord& p) {
                          p.AchternaamId = int32_t(db->achternamen.tekstId(u"[*geheim*]Jansen"_s, true));
                          p.PlaatsIdGeboorte = int32_t(db->plaatsen.tekstId(u"$MATERIAAL/epe"_s, true));
                      })
            && wijzig(familie.marie, [this](ClsPersoonRecord& p) {
                   p.PlaatsIdGeboorte = int32_t(db->plaatsen.tekstId(u"Ede"_s + QChar(0) + u"weg"_s, true));
               });
    }
    // The person's record changed as hoe changes it, and stored.
    bool wijzig(uint32_t id, const std::function<void(ClsPersoonRecord&)>& hoe)
    {
        const ClsPersoonRecord oud = db->kopieerPersoon(id);
        ClsPersoonRecord nieuw = oud;
        hoe(nieuw);
        return db->schrijfPersoon(oud, nieuw, false);
    }
    // The body of a destructor runs before the members go, so the global pointer is cleared while
    // the tree is still open. The settings go back here too, which lets a test change them freely
    // and leave early.
    ~Wandelboom()
    {
        Nskestrum::OpenDatabase = nullptr;
        Nsinstellingen::Voorkeuren = oudeVoorkeuren;
    }
    // Taken when the object is made, so a test has to change settings after making its Wandelboom,
    // or the change would outlive the test.
    const ClsVoorkeuren oudeVoorkeuren = Nsinstellingen::Voorkeuren;
};

const QString Alle = u"_SETDEF(\"w\")_SETFILL(\"w\",_FAMIFILE)"_s;

// The walk cases run in HTML and as text, each with the tree as the run's.
std::vector<Lusgeval> inBeideModi(ClsDatabase& db, const std::vector<Lusgeval>& gevallen)
{
    // Doubles the list: first all cases in HTML, then all as text, where the mode is left as the
    // parser has it.
    std::vector<Lusgeval> uit;
    for (const bool html : {true, false})
        for (Lusgeval g : gevallen) {
            // A copy, because the new setting replaces the old one in the same case and still has
            // to call it. It is called last, so a case can overrule the tree and the mode.
            const Instelling eigen = g.instelling;
            g.instelling = [&db, html, eigen](ClsSjabloonParser& p) {
                p.Stamboom = &db;
                if (html)
                    p.UitvoerbestandModus = u"html"_s;
                if (eigen)
                    eigen(p);
            };
            uit.push_back(std::move(g));
        }
    return uit;
}

}

TEST(ClsSjabloonParserLusvorm, AWalkOverASetWritesNamesPlacesAndDatesOfEveryElementAsOverTheText)
{
    Wandelboom w;
    ASSERT_TRUE(w.bouw());
    Nsinstellingen::PreferencesPrivacy.TextToPublish = u"Niet publiceren"_s;
    // One body with nearly every name, place and date token, and dates with several patterns,
    // without one and with an empty one. A single difference in any of them shows up in the
    // comparison.
    const QString lichaam = tekst(
        "_SETBEGI(\"w\")_NAME,_NAMEPREF,_SURN,_NAMEFIRS,_NAMENICK,_NAMESORT,_CODE,_CODEINTE*_BIRTDATE(\"YYYY\")"
        "/_BIRTPLAC/_BAPTDATE(\"D MMMM YYYY\") _BAPTPLAC/_DEATDATE( \"DD-MM-YYYY\" )_DEATPLAC/_BURIDATE _BURIPLAC/"
        "_CREMDATE(\"\")_CREMPLAC/_BIRTDATE(\"MMM YYYY\")/_BIRTDATE;\n_SETEND\nna");
    // The minimum follows what the filter leaves: at least eight persons of the file, at least two
    // when the living are left out, and no pass for an empty set.
    std::vector<Lusgeval> gevallen{
        {"the whole file", Alle + lichaam, {}, 8},
        {"persons excluded from publication left out", tekst("_METAPRIVATE(\"priv\",\"1\")") + Alle + lichaam, {}, 8},
        {"the living left out", tekst("_METAPRIVATE(\"levend\",\"2\")") + Alle + lichaam, {}, 2},
        {"an empty set passes over its body", tekst("_SETDEF(\"w\")") + lichaam, {}, 0},
    };
    // A filter, an alternative or a test after a value, each alone, leaves the walk to the text.
    for (const char* waarde : {"_BIRTDATE(\"D MMM YYYY\")._UPPE", "_BAPTPLAC|_BIRTPLAC", "_NAME  | _SURN",
                               "_DEATDATE(\"YYYY\")?_BEGI\n+\n_ELSE\n-\n_END\n", "_BIRTDATE(_Y)", "_NAME._UPPE",
                               "_BAPTDATE(\"YYYY\")|_BIRTDATE(\"YYYY\")", "_BIRTDATE(\"YYYY\") | _BIRTPLAC"})
        gevallen.push_back({"a value acted on", Alle + u"_SETBEGI(\"w\")"_s + tekst(waarde) + u";\n_SETEND\n"_s, {}, 0});
    vergelijk(inBeideModi(*w.db, gevallen));
    {
        SCOPED_TRACE("a hidden surname's own text, months and days in words");
        // The replacement for a hidden surname has signs of its own to escape, so it must go
        // through the escaping like a stored name.
        Nsinstellingen::PreferencesPrivacy.TextToPublish = u"<verborgen & weg>"_s;
        Nsinstellingen::PreferencesReportText.NameOfMonth = true;
        Nsinstellingen::PreferencesReportText.NameOfDay = true;
        vergelijk(inBeideModi(*w.db, {{"settings", Alle + lichaam, {}, 8}}));
        // The checks below expect the earlier text again, so the settings are put back here and
        // not only at the end.
        Nsinstellingen::PreferencesPrivacy.TextToPublish = u"Niet publiceren"_s;
        Nsinstellingen::PreferencesReportText.NameOfMonth = false;
        Nsinstellingen::PreferencesReportText.NameOfDay = false;
    }
    const Uitkomst html = draai(Alle + lichaam, true, [&w](ClsSjabloonParser& p) {
        p.Stamboom = w.db.get();
        p.UitvoerbestandModus = u"html"_s;
    });
    // The exact number, where the cases above ask for a minimum: the file holds ten persons and
    // each pass is compact.
    EXPECT_EQ(html.compactePassen, 10);
    // The nickname takes the place of the first name in _NAME, while _NAMEFIRS still gives the
    // full one. The ampersands and brackets are escaped, the commas from the template stay.
    EXPECT_TRUE(html.uitvoer.contains(u"Pietje,van der,Jansen,Piet &amp; &lt;Jan&gt;,Pietje,Jansen,A&amp;B,"_s)) << html.uitvoer.toStdString();
    EXPECT_TRUE(html.uitvoer.contains(u"*1926/Zwolle &lt;oost&gt;/"_s)) << html.uitvoer.toStdString();
    EXPECT_TRUE(html.uitvoer.contains(u",Niet publiceren,"_s)) << html.uitvoer.toStdString();
}

TEST(ClsSjabloonParserLusvorm, BreaksNestedLoopsAndSetChangesInsideAWalkRunAsOverTheText)
{
    Wandelboom w;
    ASSERT_TRUE(w.bouw());
    const auto& F = w.familie;
    // The cases on descendants, ancestors and relations start from the person of the run, so they
    // need someone who has them.
    const ClsPersoonRecord jan = w.db->kopieerPersoon(F.jan);
    const ClsPersoonRecord kees = w.db->kopieerPersoon(F.kees);
    const ClsPersoonRecord piet = w.db->kopieerPersoon(F.piet);
    // The minimums follow from the ten persons: a walk in a loop of three passes gives 30, a loop
    // of two passes inside a walk 20, and a walk inside a walk 100. Bodies that fill or empty the
    // set they are walking have 0, since the list of elements changes under them and the text may
    // have to take over.
    const std::vector<Lusgeval> gevallen{
        {"a break after four elements, with text and tokens after it",
         Alle + tekst("_VARDEF(\"i\")_SETBEGI(\"w\")_VARADD(\"i\",1)_NAME [?_VAROUT(\"i\")=4?]?_BEGI\n_BRK na _SURN\n"
                      "_VARADD(\"i\",100)_END\n;_BIRTDATE(\"YYYY\")\n_SETEND\nna _VAROUT(\"i\")"),
         {}, 3},
        {"a break in the first pass", Alle + tekst("_SETBEGI(\"w\")_BRK _NAME\n_SETEND\nna"), {}, 1},
        {"a walk inside a loop", Alle + tekst("_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)_SETBEGI(\"w\")_SURN _BIRTDATE(\"YYYY\");"
                                              "\n_SETEND\n[?_VAROUT(\"i\")=3?]?_BEGI\n_BRK\n_END\n_LOOPEND\n"),
         {}, 30},
        {"a loop inside a walk", Alle + tekst("_VARDEF(\"j\")_SETBEGI(\"w\")_NAME:_VARSUB(\"j\",\"j\")_LOOPBEGI\n"
                                              "_VARADD(\"j\",1)_VAROUT(\"j\")_SURN[?_VAROUT(\"j\")=2?]?_BEGI\n_BRK\n_END\n"
                                              "_LOOPEND\n;\n_SETEND\n"),
         {}, 20},
        {"a walk inside a walk", Alle + tekst("_SETDEF(\"k\")_SETFILL(\"k\",_FAMIFILE)_SETBEGI(\"w\")_NAME:_SETBEGI(\"k\")"
                                              "_CODEINTE,\n_SETEND\n;\n_SETEND\n"),
         {}, 100},
        {"a body that empties the set it walks", Alle + tekst("_SETBEGI(\"w\")_NAME _SETCLR(\"w\")_SETAMOU(\"w\");\n_SETEND\n"
                                                             "_SETAMOU(\"w\")"),
         {}, 0},
        {"a body that adds to the set it walks, run again",
         Alle + tekst("_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)_SETBEGI(\"w\")_NAME _SETFILL(\"w\",_FAMIFILE)\n_SETEND\n"
                      "[?_VAROUT(\"i\")=2?]?_BEGI\n_BRK\n_END\n_LOOPEND\n_SETAMOU(\"w\")"),
         {}, 0},
        {"the descendants walked with their numbers", tekst("_SETDEF(\"d\")_SETFILL(\"d\",_DESC)_SETBEGI(\"d\")_GENENUM.")
                                                         + tekst("_NUMB _NAME _BIRTDATE(\"YYYY\")\n_SETEND\n"),
         {}, 0, true, 0, jan},
        {"the descendants walked by name, then the file with their numbers",
         tekst("_SETDEF(\"d\")_SETFILL(\"d\",_DESC)_SETBEGI(\"d\")_NAME _BIRTDATE(\"YYYY\")\n_SETEND\n") + Alle
             + tekst("_SETBEGI(\"w\")_NAME _SURN\n_SETEND\n_SETBEGI(\"w\")_GENENUM _NAME\n_SETEND\n"),
         {}, 17, true, 0, jan},
        {"the descendants renumbered by a walk that stops after one, then walked apart with those numbers",
         tekst("_SETDEF(\"d\")_SETFILL(\"d\",_DESC)_SETDEF(\"e\")_SETBEGI(\"d\")_SETADD(\"e\")\n_SETEND\n"
               "_SETREVSORT(\"d\",_NAME)_VARDEF(\"n\")_SETBEGI(\"d\")_VARADD(\"n\",1)_NAME[?_VAROUT(\"n\")=1?]?_BEGI\n_BRK\n"
               "_END\n_SETEND\n_SETBEGI(\"e\")_NAME=_DESCNUM(_DESCORDE);\n_SETEND\n"),
         {}, 1, true, 0, jan},
        {"the ancestors walked", tekst("_SETDEF(\"a\")_SETFILL(\"a\",_ASCE)_SETBEGI(\"a\")_NAME _DEATDATE(\"YYYY\")\n_SETEND\n"),
         {}, 5, true, 0, kees},
        {"relations, children, parents and witnesses",
         tekst("_RELABEGI\n_NAME _SURN _BIRTDATE(\"YYYY\")\n_CHILBEGI\n- _NAME _BIRTDATE(\"D-M-YYYY\") _BIRTPLAC\n_CHILEND\n"
               "_RELAEND\n_FATHBEGI\nv _NAME\n_FATHEND\n_MOTHBEGI\nm _NAME\n_MOTHEND\n_CHILBEGI\nk _NAME\n_CHILEND\n"
               "_BURWBEGI\ng _NAME _NAMEPREF\n_BURWEND\n"),
         {}, 8, true, 0, jan},
        {"a set walked in its order, again after another fill, after a sort and a reversed sort; a set of one added",
         Alle + tekst("_SETBEGI(\"w\")_NAME,\n_SETEND\n_SETDEF(\"d\")_SETFILL(\"d\",_DESC)_SETBEGI(\"w\")_SURN _NAME,\n"
                      "_SETEND\n_SETSORT(\"w\",_BIRTDATE)_SETBEGI(\"w\")_BIRTDATE(\"YYYY\") _NAME,\n_SETEND\n"
                      "_SETBEGI(\"w\")_NAME,\n_SETEND\n_SETREVSORT(\"w\",_NAME)_SETBEGI(\"w\")_NAME,\n_SETEND\n"
                      "_SETDEF(\"n\")_SETADD(\"n\")_SETBEGI(\"n\")_NAME;\n_SETEND\n_SETBEGI(\"d\")_CODEINTE,\n_SETEND\n"),
         {}, 50, true, 0, piet},
        {"a partner's relation loop and marriage witnesses",
         tekst("_RELABEGI\n_NAME _MARWBEGI\nw _NAME\n_MARWEND\n_RELAEND\n_FATHBEGI\n_NAME _BIRTDATE(\"YYYY\")\n_FATHEND\n"),
         {}, 2, true, 0, piet},
    };
    vergelijk(inBeideModi(*w.db, gevallen));
}

TEST(ClsSjabloonParserLusvorm, TheStepBudgetACancelAndTheNestingLimitStopAWalkWhereTheTextStops)
{
    Wandelboom w;
    ASSERT_TRUE(w.bouw());
    std::vector<Lusgeval> gevallen;
    const QString wandeling = Alle + tekst("_SETBEGI(\"w\")_NAME _SURN\n_BIRTDATE(\"YYYY\")\n_SETEND\nna");
    // Budgets ending in the fill, and on each step of the first passes of the walk (four a pass),
    // after what the fill of the set's persons costs beyond a step each.
    const int64_t vulling = draai(Alle + tekst("_SETAMOU(\"w\")"), true, [&w](ClsSjabloonParser& p) {
                                p.Stamboom = w.db.get();
                            }).uitvoer.toLongLong() * (SjabloonKosten::StappenPerBestandspersoon - 1);
    // An output that is no number would count as 0, and the budgets below would then all end in
    // the fill without reaching the walk.
    ASSERT_GT(vulling, 0);
    for (const int64_t stap : {1, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 41, 52}) {
        // Budgets below 11 are used as they are and end during the fill. The larger ones get the
        // extra cost added, so 12, 13, 14 and so on fall on successive steps around the start of
        // the walk.
        const int64_t budget = stap < 11 ? stap : stap + vulling;
        gevallen.push_back({"budget", wandeling,
                            [budget](ClsSjabloonParser& p) {
                                p.MaximaleStappen = budget;
                                p.StappenPerPersoon = 0;
                            },
                            stap >= 20 ? 1 : 0});
    }
    // The stop comes at the first tick, 5000 steps into the run, inside a walk of a runaway loop.
    gevallen.push_back({"a cancel", Alle + tekst("_LOOPBEGI\n_SETBEGI(\"w\")_NAME _BIRTDATE(\"YYYY\") x\n_SETEND\n_LOOPEND\nna"),
                        {}, 1, true, 1});
    // Only the walk lies inside the brackets; the set is defined and filled outside them, so the
    // depth cannot stop the fill.
    for (const int diepte : {192, 194, 195, 196, 197, 198})
        gevallen.push_back({"depth", Alle + u"[&"_s.repeated(diepte) + tekst("_SETBEGI(\"w\")_NAME\n_SETEND\n")
                                         + u"&]"_s.repeated(diepte),
                            {}, 0, false});
    vergelijk(inBeideModi(*w.db, gevallen));
}

TEST(ClsSjabloonParserLusvorm, DatesAndPlacesOfTheLoopsOnePersonWrittenByACompactLoopAreThoseOverTheText)
{
    Wandelboom w;
    ASSERT_TRUE(w.bouw());
    // The first pass's text serves the later ones; the reader still ends each where the text does.
    const QString lus = tekst("_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)_BIRTDATE(\"D MMM YYYY\") _BIRTPLAC _BAPTDATE "
                              "_DEATDATE(\"YYYY\")/_DEATPLAC;[?_VAROUT(\"i\")=3?]?_BEGI\n_BRK\n_END\n_LOOPEND\n"
                              "_VARDEF(\"j\")_LOOPBEGI\n_VARADD(\"j\",1)_BURIDATE(\"YYYY\") _BURIPLAC\n"
                              "[?_VAROUT(\"j\")=2?]?_BEGI\n_BRK\n_END\n_LOOPEND\n");
    std::vector<Lusgeval> gevallen;
    // Three passes of the first loop and two of the second make the minimum of 5. The four persons
    // differ in which dates and places they have, down to no date of birth.
    for (const uint32_t id : {w.familie.piet, w.familie.anna, w.familie.jan, w.familie.lotte})
        gevallen.push_back({"one person", lus, {}, 5, true, 0, w.db->kopieerPersoon(id)});
    vergelijk(inBeideModi(*w.db, gevallen));
    const Uitkomst piet = draai(lus, true, [&w](ClsSjabloonParser& p) { p.Stamboom = w.db.get(); }, true, 0,
                                w.db->kopieerPersoon(w.familie.piet));
    // Literal text against both ways being wrong alike: day 0 written as 0, the unknown day as a
    // question mark, nothing for the missing death, and the brackets of the place left alone
    // outside HTML.
    EXPECT_TRUE(piet.uitvoer.startsWith(u"0 maart 1926 Zwolle <oost> ?-04-1926 /;0 maart 1926 Zwolle <oost>"_s))
        << piet.uitvoer.toStdString();
}

TEST(ClsSjabloonParserLusvorm, YearsOfEveryKindWrittenWithYYYYInAWalkAreTheYearsOverTheText)
{
    Wandelboom w;
    ASSERT_TRUE(w.bouw());
    const auto& F = w.familie;
    const auto geboren = [&w](uint32_t id, ClsDatum datum) {
        const ClsPersoonRecord oud = w.db->kopieerPersoon(id);
        ClsPersoonRecord nieuw = oud;
        nieuw.DatumGeboorte = datum;
        return w.db->schrijfPersoon(oud, nieuw, false);
    };
    // Year 0 as stored, three digits, an unknown year with a day and month, five digits, and
    // a year before Christ.
    ASSERT_TRUE(geboren(F.jan, ClsDatum::Maak(3, 4, 0)));
    // Shorter years are filled up to four digits, so this one is expected as 0987.
    ASSERT_TRUE(geboren(F.marie, ClsDatum::Maak(0, 0, 987)));
    // A date with a known day and month but no year must write nothing, unlike the year 0 above,
    // which gives 0000.
    ASSERT_TRUE(geboren(F.grietje, ClsDatum::Maak(12, 5, ClsDatum::OnbekendJaar)));
    // Five digits are kept whole; the four of the pattern are a least width.
    ASSERT_TRUE(geboren(F.sara, ClsDatum::Maak(0, 0, 12000)));
    // The year before Christ is expected as plain 0044, with no sign or word for the era.
    ASSERT_TRUE(geboren(F.kees, ClsDatum::Maak(1, 1, 44, DatumKwalificatie::Exact, true)));
    ASSERT_TRUE(w.wijzig(F.jan, [](ClsPersoonRecord& p) {
        p.DatumDoop = ClsDatum::Maak(0, 0, 987);
        p.d_datumOverlijden = ClsDatum::Maak(2, 2, 1999);
        p.DatumLijkbezorging = ClsDatum::Maak(5, 2, 1999);
    }));
    ASSERT_TRUE(w.wijzig(F.marie, [](ClsPersoonRecord& p) { p.DatumLijkbezorging = ClsDatum::Maak(0, 0, 12000); }));
    const QString wandeling = Alle + tekst("_SETBEGI(\"w\")_CODEINTE=_BIRTDATE(\"YYYY\");\n_SETEND\n");
    // Each of the person's own dates, which the walk reads straight from the record.
    const QString andere = Alle + tekst("_SETBEGI(\"w\")_CODEINTE=_BAPTDATE(\"YYYY\")/_DEATDATE(\"YYYY\")/"
                                        "_BURIDATE(\"YYYY\")/_CREMDATE(\"YYYY\");\n_SETEND\n");
    vergelijk(inBeideModi(*w.db, {{"years", wandeling, {}, 8}, {"the other dates' years", andere, {}, 8}}));
    const Uitkomst dood = draai(andere, true, [&w](ClsSjabloonParser& p) { p.Stamboom = w.db.get(); });
    // The baptism gives 0987 and the death 1999. The one date stored for the burial serves both
    // _BURIDATE and _CREMDATE, so 1999 stands there twice.
    EXPECT_TRUE(dood.uitvoer.contains(QString::number(F.jan) + u"=0987/1999/1999/1999;"_s)) << dood.uitvoer.toStdString();
    // The word boundary keeps the number from matching the tail of a longer one, 2 inside 12 for
    // example. Her first two years are left open, as this test does not set them.
    EXPECT_TRUE(dood.uitvoer.contains(QRegularExpression(u"\\b"_s + QString::number(F.marie) + u"=[0-9]*/[0-9]*/12000/12000;"_s)))
        << dood.uitvoer.toStdString();
    const Uitkomst u = draai(wandeling, true, [&w](ClsSjabloonParser& p) { p.Stamboom = w.db.get(); });
    // Each number is looked up with its equals sign and closing semicolon, so an empty year is
    // really checked to be empty.
    for (const auto& [id, jaar] : std::vector<std::pair<uint32_t, QString>>{
             {F.jan, u"0000"_s}, {F.marie, u"0987"_s}, {F.grietje, QString()}, {F.sara, u"12000"_s}, {F.kees, u"0044"_s},
             {F.lotte, QString()}})
        EXPECT_TRUE(u.uitvoer.contains(QString::number(id) + u'=' + jaar + u';')) << id << " " << u.uitvoer.toStdString();
}

TEST(ClsSjabloonParserLusvorm, NamesWithMarksPlaceholdersAndAZeroCharacterInAWalkAreWrittenAsOverTheText)
{
    Wandelboom w;
    ASSERT_TRUE(w.bouw());
    const auto& F = w.familie;
    ASSERT_TRUE(w.zetBijzondereTeksten());
    ASSERT_TRUE(w.wijzig(F.marie, [&](ClsPersoonRecord& p) {
        // A closing mark without an opening one: it is dropped and the letters around it stay,
        // which gives "Marie".
        p.VoornaamId = int32_t(w.db->voornamen.tekstId(u"Ma*]rie"_s, true));
    }));
    const QString wandeling = Alle + tekst("_SETBEGI(\"w\")_CODEINTE=_NAMEFIRS _SURN/_BIRTPLAC;\n_SETEND\n");
    const Instelling boom = [&w](ClsSjabloonParser& p) { p.Stamboom = w.db.get(); };
    vergelijk(inBeideModi(*w.db, {{"secret text left out", wandeling, {}, 8}}));
    const Uitkomst weggelaten = draai(wandeling, true, boom);
    // The secret part goes together with its marks. The double slash is the template's own one
    // followed by that of the place, of which "/epe" is left.
    EXPECT_TRUE(weggelaten.uitvoer.contains(QString::number(F.jan) + u"=Jan Jansen//epe;"_s)) << weggelaten.uitvoer.toStdString();
    EXPECT_TRUE(weggelaten.uitvoer.contains(QString::number(F.marie) + u"=Marie Jansen/Ede;"_s))
        << weggelaten.uitvoer.toStdString();
    // Now the text between the marks is written and only the marks go. The destructor of w puts
    // the setting back.
    Nsinstellingen::PreferencesReportText.PublishSecretText = true;
    vergelijk(inBeideModi(*w.db, {{"secret text published", wandeling, {}, 8}}));
    const Uitkomst gepubliceerd = draai(wandeling, true, boom);
    EXPECT_TRUE(gepubliceerd.uitvoer.contains(QString::number(F.jan) + u"=Jan geheimJansen//epe;"_s))
        << gepubliceerd.uitvoer.toStdString();
}

TEST(ClsSjabloonParserLusvorm, ANameWhoseTextChangesBetweenTwoRunsOfOneParserIsWrittenInItsNewForm)
{
    Wandelboom w;
    ASSERT_TRUE(w.bouw());
    const auto& F = w.familie;
    const QString wandeling = Alle + tekst("_SETBEGI(\"w\")_CODEINTE=_SURN/_NAMESORT;\n_SETEND\n");
    // The same parser has to make both runs, since a text it kept from the first is exactly what
    // could appear wrongly in the second.
    ClsSjabloonParser parser;
    parser.Stamboom = w.db.get();
    const auto run = [&] { return draaiMet(parser, wandeling); };
    const QString jan = QString::number(F.jan) + u'=';
    const QString eerste = run();
    ASSERT_TRUE(eerste.contains(jan + u"Jansen/Jansen;"_s)) << eerste.toStdString();
    const uint32_t jansen = uint32_t(w.db->kopieerPersoon(F.jan).AchternaamId);
    const uint32_t pietersen = w.db->achternamen.tekstId(u"Pietersen"_s, true);
    // Another spelling of the same text, and the surname's link to another for the order.
    ASSERT_EQ(w.db->achternamen.wijzigSpelling(u"JANSEN"_s, true), std::optional<uint32_t>(jansen));
    // From here the two tokens go separate ways: _SURN shows the new spelling of the name itself,
    // while _NAMESORT follows the link to the other name.
    ASSERT_TRUE(w.db->achternamen.ZetDoorverwijzing(jansen, pietersen, true));
    const QString tweede = run();
    EXPECT_TRUE(tweede.contains(jan + u"JANSEN/Pietersen;"_s)) << tweede.toStdString();
    // At least eight passes in each of the two runs, so the new names were also written by compact
    // passes.
    EXPECT_GE(parser.CompactePassen(), 16);
}

TEST(ClsSjabloonParserLusvorm, ANameRunInTextThenInHtmlByOneParserIsEscapedInHtml)
{
    Wandelboom w;
    ASSERT_TRUE(w.bouw());
    const QString wandeling = Alle + tekst("_SETBEGI(\"w\")_CODEINTE=_CODE/_NAMEFIRS;\n_SETEND\n");
    ClsSjabloonParser parser;
    parser.Stamboom = w.db.get();
    const auto run = [&](const QString& modus) {
        // Only the mode changes between runs. A text kept without its mode would come out
        // unescaped in HTML, or escaped in the text run after it.
        parser.UitvoerbestandModus = modus;
        return draaiMet(parser, wandeling);
    };
    // What the text leaves alone, HTML escapes, and the other way round.
    const QString piet = QString::number(w.familie.piet) + u'=';
    // The order counts: text, then HTML, then text again, so that each change of mode is met in
    // both directions.
    for (const auto& [modus, verwacht] : std::vector<std::pair<QString, QString>>{
             {QString(), u"A&B/Piet & <Jan>;"_s}, {u"html"_s, u"A&amp;B/Piet &amp; &lt;Jan&gt;;"_s},
             {u"txt"_s, u"A&B/Piet & <Jan>;"_s}}) {
        const QString uit = run(modus);
        EXPECT_TRUE(uit.contains(piet + verwacht)) << modus.toStdString() << ": " << uit.toStdString();
    }
    EXPECT_GE(parser.CompactePassen(), 24);
}

TEST(ClsSjabloonParserLusvorm, AWalkOverMoreSurnamesThanTheTextMemoHoldsWritesEachPersonsOwn)
{
    Wandelboom w;
    ASSERT_TRUE(w.bouw());
    // More names than the memo has places, so that names take each other's places over and
    // over, in both walks of the run.
    constexpr int Aantal = 4000;
    QStringList verwacht;
    {
        // Added in one unit, made durable once.
        ClsBewerkingsblok blok(*w.db);
        for (int i = 0; i < Aantal; ++i) {
            // 7919 and 4000 have no common divisor, so each number from 0 to 3999 comes up once,
            // in scattered order: after 0 come 3919 and 3838. The names are thus all different,
            // and their order of entry is not the sorted one.
            const QString naam = u"Naam"_s + QString::number(i * 7919 % Aantal);
            ASSERT_NE(w.db->voegPersoonToe(Databasetest::maakPersoon(*w.db, 0, naam, u"Jan"_s, ClsPersoonRecord::Man), false), 0u);
            verwacht.append(naam);
        }
        ASSERT_TRUE(blok.voltooi());
    }
    // Both sides are sorted before they are compared, so the test does not depend on the order in
    // which the set is walked.
    verwacht.sort();
    const Uitkomst u = draai(Alle + tekst("_SETBEGI(\"w\")_SURN;_SETEND\n|_SETBEGI(\"w\")_SURN;_SETEND\n"), true,
                             [&w](ClsSjabloonParser& p) { p.Stamboom = w.db.get(); });
    // Two walks over the added persons alone make 8000 passes; the persons of the tree itself
    // bring the count above that.
    EXPECT_GT(u.compactePassen, 2 * Aantal);
    const QStringList walks = u.uitvoer.split(u'|');
    ASSERT_EQ(walks.size(), 2);
    for (const QString& wandeling : walks) {
        // The filter drops the surnames of the tree's own persons, which do not contain "Naam".
        QStringList namen = wandeling.split(u';', Qt::SkipEmptyParts).filter(u"Naam"_s);
        namen.sort();
        EXPECT_EQ(namen, verwacht);
    }
}

TEST(ClsSjabloonParserLusvorm, AWalkOfNamesPlacesAndYearsAloneWritesAsOverTheTextWhereANameAsksForMoreWork)
{
    Wandelboom w;
    ASSERT_TRUE(w.bouw());
    // Texts the memo cannot write as they are, each on a step of its own: marks, a
    // placeholder, a zero character, and (in HTML) the escaped ones of the tree; and the
    // hidden surname of a person the filter reduces.
    ASSERT_TRUE(w.zetBijzondereTeksten());
    Nsinstellingen::PreferencesPrivacy.TextToPublish = u"<verborgen & weg>"_s;
    std::vector<Lusgeval> gevallen;
    // Bodies with only fixed text and simple values, from several values down to the single letter
    // x, which has none.
    for (const char* lichaam :
         {"_NAMEFIRS _SURN/_BIRTPLAC/_BIRTDATE(\"YYYY\");\n", "_SURN\n", "_BIRTDATE(\"YYYY\")_NAMESORT\n",
          "<_NAME,_NAMEPREF,_NAMENICK,_CODE,_BAPTPLAC,_DEATPLAC,_BURIPLAC,_DEATDATE(\"YYYY\"),_BURIDATE(\"YYYY\")>\n", "x\n"}) {
        // No condition or variable in the body, so that nothing but the values themselves can ask
        // for other work during a pass.
        const QString walk = u"_SETBEGI(\"w\")"_s + tekst(lichaam) + u"_SETEND\nna"_s;
        gevallen.push_back({"the whole file", Alle + walk, {}, 8});
        gevallen.push_back({"the living left out", tekst("_METAPRIVATE(\"levend\",\"2\")") + Alle + walk, {}, 2});
    }
    vergelijk(inBeideModi(*w.db, gevallen));
    const Uitkomst html = draai(Alle + tekst("_SETBEGI(\"w\")_NAMEFIRS _SURN/_BIRTPLAC;\n_SETEND\n"), true,
                                [&w](ClsSjabloonParser& p) {
                                    p.Stamboom = w.db.get();
                                    p.UitvoerbestandModus = u"html"_s;
                                });
    EXPECT_TRUE(html.uitvoer.contains(u"Piet &amp; &lt;Jan&gt; Jansen/Zwolle &lt;oost&gt;;"_s)) << html.uitvoer.toStdString();
    // The hidden surname gives the text from the settings, escaped like any other. The space
    // before it and the slash after it come from the template.
    EXPECT_TRUE(html.uitvoer.contains(u" &lt;verborgen &amp; weg&gt;/"_s)) << html.uitvoer.toStdString();
    EXPECT_TRUE(html.uitvoer.contains(u"Jan Jansen//epe;"_s)) << html.uitvoer.toStdString();
    EXPECT_TRUE(html.uitvoer.contains(u"Marie Jansen/Ede;"_s)) << html.uitvoer.toStdString();
    Nsinstellingen::PreferencesPrivacy.TextToPublish = u"Niet publiceren"_s;
}

TEST(ClsSjabloonParserLusvorm, AWalkOfNamesAloneMeetsTheOutputsBoundAndAFilesStreamWhereTheTextMeetsThem)
{
    Wandelboom w;
    ASSERT_TRUE(w.bouw());
    const ClsVoorkeuren oud = Nsinstellingen::Voorkeuren;
    // Walks over and over, so that the output passes the stream's threshold of a file and the
    // bound of one output in the middle of a pass.
    const QString herhaald = tekst("_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)") + Alle
        + tekst("_SETBEGI(\"w\")_NAMEFIRS _SURN/_BIRTPLAC/_BIRTDATE(\"YYYY\");\n_SETEND\n"
                "[?_VAROUT(\"i\")=7000?]?_BEGI\n_BRK\n_END\n_LOOPEND\n");
    // Runs the walks into a real file and returns its bytes, so that what reached the disk is
    // compared and not only what the parser held.
    const auto bestand = [&](bool compact) {
        Sjabloonrun run;
        run.map.parser.Stamboom = w.db.get();
        run.map.parser.Passen = compact ? Paswijze::Snelst : Paswijze::Tekst;
        const QString uit = run.draai(tekst("_FILENAME(\"groot\")_FILEMODE(\"txt\",\"overwrite\")_WRITBEGI\n") + herhaald
                                      + tekst("_WRITEND\nklaar"));
        EXPECT_TRUE(uit.endsWith(u"klaar"_s)) << uit.right(300).toStdString();
        // Checks both directions at once: compact passes when they are asked for, and none when
        // the text is.
        EXPECT_EQ(run.map.parser.CompactePassen() > 0, compact);
        return run.lees(u"uit/groot.txt"_s);
    };
    const QByteArray overDeTekst = bestand(false);
    EXPECT_GT(overDeTekst.size(), int64_t(1) << 20);
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both files of more than a
    // megabyte on a difference.
    EXPECT_TRUE(bestand(true) == overDeTekst);
    // Set only now, since the two files above are larger than 1 MB and have to be written in full.
    Nsinstellingen::Mystery.ReportFileMegabytes = 1;
    const auto begrensd = [&](bool compact) {
        Sjabloonmap map;
        map.voorbewerk(herhaald);
        map.parser.Stamboom = w.db.get();
        map.parser.Passen = compact ? Paswijze::Snelst : Paswijze::Tekst;
        // Lives outside the try, so what was written up to the exception can still be compared.
        QString uitvoer;
        ClsSjabloonBestand uit(nullptr, &uitvoer);
        uit.Open(false);
        QString fout;
        try {
            map.parser.Run(*map.sjabloon, uit, ClsPersoonRecord());
        } catch (const std::runtime_error& e) {
            fout = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(fout, u"De uitvoer wordt groter dan 1 MB tekst; het rapport wordt afgebroken"_s);
        return uitvoer;
    };
    const QString tekstOpDeGrens = begrensd(false);
    // The output must come within 100 characters of the bound of 1048576, so the run stopped at
    // the bound and did not drop a large last piece.
    EXPECT_GT(tekstOpDeGrens.size(), (int64_t(1) << 20) - 100);
    // Both ways must have let exactly the same characters through before they stopped, even in the
    // middle of a pass.
    EXPECT_EQ(verschil(begrensd(true), tekstOpDeGrens), std::string());
    Nsinstellingen::Voorkeuren = oud;
}

namespace {

// The real file services, setting the stop flag at the first write once given one: a cancel
// that comes while the output's stream writes, in the middle of a pass.
class StopBijSchrijven final : public ClsDoorgeefbestandsdiensten {
public:
    StopBijSchrijven() : ClsDoorgeefbestandsdiensten(m_posix) {}
    // Sets the flag before the write and then writes all the same: the write succeeds, and the run
    // has to discover the cancel by itself afterwards.
    int64_t schrijf(int handle, const void* data, int64_t aantal) override
    {
        // Empty until the test fills it in, so writes before that moment cancel nothing.
        if (stop)
            *stop = true;
        return echt().schrijf(handle, data, aantal);
    }
    std::atomic<bool>* stop = nullptr;

private:
    // Made after the base, which only keeps the reference until then.
    PosixBestandsdiensten m_posix;
};

}

// A cancel from outside is looked for before and after each step's read, whichever way the
// pass runs: it comes here at the file write of the step whose output reaches the stream's
// threshold, and every way ends on that step, with the same count of steps and nothing left.
TEST(ClsSjabloonParserLusvorm, ACancelInTheMiddleOfAPassStopsEveryWayOfRunningItOnTheSameStep)
{
    Wandelboom w;
    ASSERT_TRUE(w.bouw());
    std::set<Paswijze> rechteStops;
    // Text before the loop moves the step at which the output reaches the threshold.
    for (int voor = 0; voor < 12; ++voor) {
        // Each round puts five more characters in front, from 0 to 55, so the write falls on
        // another step of the pass.
        SCOPED_TRACE(voor);
        const QString sjabloon = tekst("_FILENAME(\"groot\")_FILEMODE(\"txt\",\"overwrite\")_WRITBEGI\n")
            + u"-"_s.repeated(voor * 5) + Alle
            + tekst("_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)_SETBEGI(\"w\")_NAMEFIRS _SURN/_BIRTPLAC/_BIRTDATE(\"YYYY\");\n"
                    "_SETEND\n[?_VAROUT(\"i\")=100000?]?_BEGI\n_BRK\n_END\n_LOOPEND\n_WRITEND\nklaar");
        // Filled in by the first way of running. AlleWijzen therefore has to begin with Tekst, or
        // the others would be compared with -1.
        int64_t stappenOverDeTekst = -1;
        for (const Paswijze wijze : AlleWijzen) {
            SCOPED_TRACE(naamVan(wijze));
            Sjabloonrun run;
            run.map.parser.Stamboom = w.db.get();
            run.map.parser.Passen = wijze;
            // No progress: every straight pass that may counts its steps at its end.
            run.map.parser.GeenVoortgang = true;
            std::atomic<bool> stop{false};
            run.map.parser.Stopvlag = &stop;
            // Done before the other file services come in, so that writes made while preparing the
            // template cannot set the flag.
            run.map.voorbewerk(sjabloon);
            ASSERT_TRUE(run.map.geslaagd);
            StopBijSchrijven diensten;
            TijdelijkeBestandsdiensten actief(diensten);
            diensten.stop = &stop;
            QString uitvoer;
            ClsSjabloonBestand uit(nullptr, &uitvoer);
            uit.Open(false);
            binnenGrens(stop, [&] { run.map.parser.Run(*run.map.sjabloon, uit, run.persoon); });
            EXPECT_TRUE(stop.load());
            // A cancelled run gives no partial output here, and the next check asks the same of
            // the file it was writing.
            EXPECT_EQ(uitvoer, QString());
            EXPECT_FALSE(run.bestaat(u"uit/groot.txt"_s));
            EXPECT_EQ(run.map.parser.CompactePassen() > 0, wijze != Paswijze::Tekst);
            if (wijze == Paswijze::Tekst)
                stappenOverDeTekst = run.map.parser.RunStappen();
            EXPECT_EQ(run.map.parser.RunStappen(), stappenOverDeTekst);
            // Shows that the cancel came deep in the repeated walks and not in the fill or the
            // first passes.
            EXPECT_GT(run.map.parser.RunStappen(), 20000);
            // RechteStop tells which kind of straight pass was cut off; these two ways have none,
            // so it has to stay at Tekst.
            if (wijze == Paswijze::Vorm || wijze == Paswijze::Tekst) {
                EXPECT_EQ(run.map.parser.RechteStop(), Paswijze::Tekst);
            }
            // Gathered over all the rounds, since which of them stops inside a straight pass
            // depends on where the write falls.
            rechteStops.insert(run.map.parser.RechteStop());
        }
    }
    // The cancel came inside straight passes of both kinds.
    EXPECT_TRUE(rechteStops.count(Paswijze::Recht));
    EXPECT_TRUE(rechteStops.count(Paswijze::Snelst));
}
