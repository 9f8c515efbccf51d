/*
 * Runs the search for a person's relatives and compares the rows, their kinship codes and the
 * progress reports with known answers. A run fills a vector owned by the caller, reports progress
 * as (total, done) per ancestor and ends with a completion event that arrives through the main
 * loop, so most tests run an event loop until it comes. The owner must be stopped before it is
 * idle and accepts another start, which the completion handler does with Stop(true). Other tests
 * end a run by waiting, by stopping midway or by destroying the owner, and check that no
 * completion follows. The last test needs no run and checks the texts and values derived from a
 * row.
 */
#include "kinship/ClsThreadOndersteuningVerwanten.h"

#include "Familieboom.h"
#include "util/BestandstestHulp.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// One expected row: person, ancestor number a, descendant number d and certainty z. The father of
// ancestor n is 2n and the mother 2n + 1, with the start person as 1. In d the lowest bit is the
// sex of the ancestor descended from (1 for a woman), each further descendant in the line adds a
// bit above it, and a leading 1 closes the number. A man's daughter is 2 (binary 10) and her child
// 6 (110); a woman's son is 3 (11) and his child 5 (101).
struct Rij {
    uint32_t persoon;
    uint64_t a, d;
    uint32_t z;
    // The second code, for a relative also reached through another ancestor; zeros mean there is
    // none. Its certainty is not part of the comparison.
    uint64_t a2 = 0, d2 = 0;
    bool operator==(const Rij&) const = default;
};

// Lets a failed comparison print rows readably; the second code appears only when there is one.
std::ostream& operator<<(std::ostream& uit, const Rij& r)
{
    uit << "{" << r.persoon << " (" << r.a << "," << r.d << ") z" << r.z;
    if (r.a2)
        uit << " (" << r.a2 << "," << r.d2 << ")";
    return uit << "}";
}

using Voortgang = std::vector<std::pair<int, int>>;

struct Uitkomst {
    std::vector<ClsVerwantenlijstregel> regels;
    Voortgang voortgang;
    int voltooid = 0;

    std::vector<Rij> rijen() const
    {
        std::vector<Rij> uit;
        for (const ClsVerwantenlijstregel& r : regels) {
            const ClsKinCode& c = r.persoon.verwantschapCode;
            const ClsKinCode& t = r.persoon.tweedeVerwantschapCode;
            uit.push_back({r.persoon.Id, c.VoorouderNummer, c.AfstammelingNummer, c.Zekerheid, t.VoorouderNummer,
                           t.AfstammelingNummer});
        }
        return uit;
    }
};

// Reads from the open database, so the id must come from the tree that is open at that moment.
ClsPersoonRecord persoon(uint32_t id)
{
    return Nskestrum::OpenDatabase->leesPersoon(id);
}

// Starts a run with both events and serves the main loop until the completion event, which
// releases the run as the person window does.
void draai(ClsThreadOndersteuningVerwanten& o, uint32_t id, int32_t g, Uitkomst& u)
{
    QEventLoop lus;
    // The callbacks hold references to u, o and lus, so the run has to end before this function
    // returns.
    o.Start(persoon(id), &u.regels, g, [&u](int32_t t, int32_t d) { u.voortgang.emplace_back(t, d); },
            [&](ClsThreadBasis&) {
                ++u.voltooid;
                // Releasing the run before quitting the loop is what makes the IsIdle check below
                // hold.
                o.Stop(true);
                lus.quit();
            });
    // A run that never completes ends the loop after 20 seconds, and the count of 0 then fails the
    // test instead of hanging it.
    QTimer::singleShot(20000, &lus, &QEventLoop::quit);
    lus.exec();
    EXPECT_EQ(u.voltooid, 1);
    EXPECT_TRUE(o.IsIdle());
}

} // namespace

// The owner is declared after the tree and so destroyed before it; a run still going is stopped
// while its persons exist.
class ThreadVerwantenTest : public ::testing::Test {
protected:
    Familieboom f;
    ClsThreadOndersteuningVerwanten ondersteuning;
};

TEST_F(ThreadVerwantenTest, RowsCodesAndProgressInTheOrderFound)
{
    struct Geval {
        uint32_t persoon;
        int32_t g;
        std::vector<Rij> rijen;
        Voortgang voortgang;
    };
    // G limits the steps up and down together: with G = 2 a sister (one up, one down) is listed
    // but her son is not, with G = 3 he is. Ancestors come in order of number, each followed by
    // descendants not yet listed. Z therefore stands under vaderB and gets her second code (3, 3)
    // in that same row once moederB is handled. Progress starts at 0, follows each ancestor and
    // repeats the final count: five ancestors give seven reports.
    const Geval gevallen[] = {
        {f.vaderB, 1, {{f.vaderB, 1, 1, 0}, {f.P, 1, 2, 0}, {f.Z, 1, 2, 2}, {f.gv, 2, 1, 0}, {f.gm, 3, 1, 0}},
         {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 3}}},
        {f.P, 2,
         {{f.P, 1, 1, 0}, {f.vaderB, 2, 1, 0}, {f.Z, 2, 2, 2, 3, 3}, {f.moederB, 3, 1, 0}, {f.H, 3, 3, 0}, {f.gv, 4, 1, 0},
          {f.gm, 5, 1, 0}},
         {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 5}}},
        // A full sister's son; an uncle through both grandparents; no cousins within 3.
        {f.P, 3,
         {{f.P, 1, 1, 0}, {f.vaderB, 2, 1, 0}, {f.Z, 2, 2, 2, 3, 3}, {f.CM, 2, 6, 2, 3, 7}, {f.moederB, 3, 1, 0},
          {f.H, 3, 3, 0}, {f.gv, 4, 1, 0}, {f.oomA, 4, 2, 0, 5, 3}, {f.gm, 5, 1, 0}, {f.ggv1, 8, 1, 0},
          {f.ggm1, 9, 1, 0}, {f.ggv2, 10, 1, 0}, {f.ggm2, 11, 1, 0}},
         {{9, 0}, {9, 1}, {9, 2}, {9, 3}, {9, 4}, {9, 5}, {9, 6}, {9, 7}, {9, 8}, {9, 9}, {9, 9}}},
        // G = 0: the person alone; a negative G counts as 0.
        {f.P, 0, {{f.P, 1, 1, 0}}, {{1, 0}, {1, 1}, {1, 1}}},
        {f.P, -4, {{f.P, 1, 1, 0}}, {{1, 0}, {1, 1}, {1, 1}}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.g);
        Uitkomst u;
        draai(ondersteuning, g.persoon, g.g, u);
        EXPECT_EQ(u.rijen(), g.rijen);
        EXPECT_EQ(u.voortgang, g.voortgang);
    }
    Uitkomst u;
    draai(ondersteuning, f.P, 2, u);
    // Rows 2 and 4 of the G = 2 case are Z, who has codes through both parents and so is a full
    // sister, and H, who has only (3, 3) and is a half-brother on the mother's side.
    EXPECT_EQ(ClsVerwantenlijstregel::Omschrijving(u.regels[2], false, false, true), u"zus"_s);
    EXPECT_EQ(ClsVerwantenlijstregel::Omschrijving(u.regels[4], false, true, true),
              u"[half] broer (halfbroer van moederskant)"_s);
}

TEST_F(ThreadVerwantenTest, DescendantsReachedTwiceKeepTheLowerNumberAndAdoptedLinksAreNotFollowed)
{
    // R's daughter D (born first) and son S have children DD and SS who marry: their child
    // GGC is found through D as 14, then through S as 8. B2 is R's brother by the father,
    // adopted by the mother; HB a half-brother by the father; Un a child of unknown sex.
    Verwantenboom b;
    using M = Verwantenboom;
    const uint32_t fa = b.persoon(M::M, 1900), mo = b.persoon(M::V, 1902), ow = b.persoon(M::V, 1903);
    const uint32_t r = b.kind(M::M, fa, mo, 1925);
    const uint32_t b2 = b.kind(M::M, fa, 0, 1927);
    // Only the link to fa counts, so b2 gets (2, 2) without the second code (3, 3) that a full
    // brother would have.
    b.ouder(b2, mo, 1);
    const uint32_t hb = b.kind(M::M, fa, ow, 1930);
    const uint32_t vr = b.persoon(M::V, 1926);
    const uint32_t d = b.kind(M::V, r, vr, 1948);
    const uint32_t s = b.kind(M::M, r, vr, 1950);
    // Unknown sex counts as a man's bit in the descendant number: un's child gets 4, not the 6 of
    // a daughter's child.
    const uint32_t un = b.kind(M::O, r, vr, 1955);
    const uint32_t dd = b.kind(M::V, 0, d, 1970);
    const uint32_t ds = b.kind(M::M, 0, d, 1972);
    const uint32_t ss = b.kind(M::M, s, 0, 1971);
    const uint32_t ggc = b.kind(M::V, ss, dd, 1990);
    const uint32_t unk = b.kind(M::M, un, 0, 1980);

    ClsThreadOndersteuningVerwanten o;
    Uitkomst u;
    draai(o, r, 3, u);
    // The walk goes down one child's line before the next, children in order of birth. ggc keeps
    // the place where D's line found her, right after dd, but carries the lower number 8 from S's
    // line.
    EXPECT_EQ(u.rijen(), (std::vector<Rij>{{r, 1, 1, 0}, {d, 1, 2, 0}, {dd, 1, 6, 0}, {ggc, 1, 8, 0}, {ds, 1, 6, 0},
                                           {s, 1, 2, 0}, {ss, 1, 4, 0}, {un, 1, 2, 0}, {unk, 1, 4, 0}, {fa, 2, 1, 0},
                                           {b2, 2, 2, 0}, {hb, 2, 2, 0}, {mo, 3, 1, 0}}));

    // A woman's grandchildren: through her son 5, through her daughter 7.
    Uitkomst w;
    draai(o, vr, 2, w);
    const std::vector<Rij> rijen = w.rijen();
    ASSERT_GE(rijen.size(), 6u);
    // Only the first six rows are compared; the ASSERT above keeps the iterator range inside the
    // vector.
    EXPECT_EQ(std::vector<Rij>(rijen.begin(), rijen.begin() + 6),
              (std::vector<Rij>{{vr, 1, 1, 0}, {d, 1, 3, 0}, {dd, 1, 7, 0}, {ds, 1, 7, 0}, {s, 1, 3, 0}, {ss, 1, 5, 0}}));
}

TEST_F(ThreadVerwantenTest, WachtOpEindeCompletesTheListWithoutTheCompletionEvent)
{
    Uitkomst u;
    u.regels.emplace_back(persoon(f.L));   // emptied by the run
    // The completion handler is given and yet must not be called: waiting for the end takes the
    // place of the event.
    ondersteuning.Start(persoon(f.P), &u.regels, 2, nullptr, [&u](ClsThreadBasis&) { ++u.voltooid; });
    EXPECT_FALSE(ondersteuning.IsIdle());
    ondersteuning.WachtOpEinde();
    EXPECT_TRUE(ondersteuning.IsIdle());
    EXPECT_EQ(u.regels.size(), 7u);
    // Handles pending events, so a completion event left in the queue would be counted before the
    // check.
    QCoreApplication::processEvents();
    EXPECT_EQ(u.voltooid, 0);

    // Person 0: an empty list, progress (0, 0) twice, and the completion event.
    Uitkomst leeg;
    leeg.regels.emplace_back(persoon(f.L));
    // With no person there are no ancestors, so the total is 0 and the opening and closing reports
    // are equal.
    draai(ondersteuning, 0, 3, leeg);
    EXPECT_TRUE(leeg.regels.empty());
    EXPECT_EQ(leeg.voortgang, (Voortgang{{0, 0}, {0, 0}}));
}

TEST_F(ThreadVerwantenTest, AStopMidRunKeepsTheRowsSoFarAndSendsNoCompletion)
{
    Uitkomst u;
    // After the second ancestor the step pauses past its time slice and asks for a stop from
    // the main loop, as a window would between two steps.
    const auto voortgang = [&](int32_t t, int32_t d) {
        u.voortgang.emplace_back(t, d);
        if (d == 2 && t != 2) {
            std::this_thread::sleep_for(std::chrono::milliseconds(ClsThreadVerwanten::TijdvakMs + 5));
            // Queued, so Stop runs from the main loop and not inside the progress call that the
            // run itself is making.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ondersteuning.Stop(false); }, Qt::QueuedConnection);
        }
    };
    ondersteuning.Start(persoon(f.P), &u.regels, 3, voortgang, [&u](ClsThreadBasis&) { ++u.voltooid; });
    QEventLoop lus;
    // A stopped run sends no completion event that could end this loop, so a timer asks every 5 ms
    // whether the owner is idle.
    QTimer stil;
    QObject::connect(&stil, &QTimer::timeout, &lus, [&] {
        if (ondersteuning.IsIdle())
            lus.quit();
    });
    stil.start(5);
    lus.exec();
    QCoreApplication::processEvents();
    EXPECT_EQ(u.voltooid, 0);
    // The rows of P and vaderB (with Z and CM), and at most the next ancestor's own row.
    const std::vector<Rij> rijen = u.rijen();
    ASSERT_GE(rijen.size(), 4u);
    ASSERT_LE(rijen.size(), 5u);
    // CM has only the code through vaderB here. A full run adds (3, 7) when it reaches moederB,
    // which the stop prevented.
    EXPECT_EQ(rijen[3], (Rij{f.CM, 2, 6, 2}));
    if (rijen.size() == 5) {
        EXPECT_EQ(rijen[4].persoon, f.moederB);
    }
    // A stopped run still closes its progress with the full total, so (9, 9) follows directly on
    // (9, 2) and does not prove that the list is complete.
    EXPECT_EQ(u.voortgang.back(), std::pair(9, 9));
    EXPECT_EQ(u.voortgang[u.voortgang.size() - 2], std::pair(9, 2));
}

TEST_F(ThreadVerwantenTest, ASecondStartIsRefusedAndLoggedWhileTheFirstRunCompletes)
{
    TijdelijkLog log(true);
    Uitkomst u;
    std::vector<ClsVerwantenlijstregel> tweede;
    QEventLoop lus;
    ondersteuning.Start(persoon(f.P), &u.regels, 2, nullptr, [&](ClsThreadBasis&) {
        ++u.voltooid;
        ondersteuning.Stop(true);
        lus.quit();
    });
    // Refused because the first run is still going: tweede stays empty, and the first run's rows
    // and handler are unaffected.
    ondersteuning.Start(persoon(f.Z), &tweede, 2, nullptr, nullptr);
    QTimer::singleShot(20000, &lus, &QEventLoop::quit);
    lus.exec();
    EXPECT_EQ(u.voltooid, 1);
    EXPECT_EQ(u.regels.size(), 7u);
    EXPECT_TRUE(tweede.empty());
    // The completion handler has already released the run, so this call finds nothing to stop and
    // only adds the fourth log line.
    ondersteuning.Stop(false);

    const QStringList regels = log.regels();
    ASSERT_EQ(regels.size(), 4) << regels.join(u'\n').toStdString();
    // The captured id ties the lines together: the refusal and the stop must name the run that was
    // started, while a stop without a run shows zeros.
    const QString id = u"\\[([0-9A-F]{8})\\]"_s;
    const auto start = QRegularExpression(u"^\\|00:00:00:00 start verwanten-thread "_s + id + u"$"_s).match(regels[0]);
    ASSERT_TRUE(start.hasMatch()) << regels[0].toStdString();
    EXPECT_NE(start.captured(1), u"00000000"_s);
    EXPECT_EQ(regels[1], u"FOUT|00:00:00:00 start verwanten-thread ["_s + start.captured(1) + u"]: thread loopt nog"_s);
    // The elapsed time is optional in the pattern, since its value differs per run and may be left
    // out.
    EXPECT_TRUE(QRegularExpression(u"^DEBUG\\|((\\d\\d:){3}\\d\\d)? stop verwanten-thread \\["_s + start.captured(1)
                                   + u"\\]: normaal gestopt$"_s)
                    .match(regels[2])
                    .hasMatch())
        << regels[2].toStdString();
    EXPECT_TRUE(regels[3].startsWith(u"DEBUG|"_s));
    EXPECT_TRUE(regels[3].endsWith(u" stop verwanten-thread [00000000]: thread was niet gestart"_s));

    // Idle again: a new run is accepted.
    Uitkomst nog;
    // A refused start must not leave the owner blocked once the first run has been released.
    draai(ondersteuning, f.Z, 1, nog);
    EXPECT_EQ(nog.regels.size(), 4u);   // Z, her son CM, her parents
}

TEST_F(ThreadVerwantenTest, TheOwnerDestroyedWhileTheThreadRunsStopsItFirst)
{
    // The rows and the owner are on the heap so that the test decides the order in which they go.
    auto regels = std::make_unique<std::vector<ClsVerwantenlijstregel>>();
    int voltooid = 0, voortgang = 0;
    auto eigenaar = std::make_unique<ClsThreadOndersteuningVerwanten>();
    eigenaar->Start(persoon(f.CM), regels.get(), 20, [&voortgang](int32_t, int32_t) { ++voortgang; },
                    [&voltooid](ClsThreadBasis&) { ++voltooid; });
    // The destructor has to end the run before it returns; the rows are freed just after, and a
    // run still going would write into freed memory.
    eigenaar.reset();
    const int gezien = voortgang;
    regels.reset();
    QEventLoop lus;
    // Gives late events 100 ms to arrive. Both counters must stand still after the owner has gone.
    QTimer::singleShot(100, &lus, &QEventLoop::quit);
    lus.exec();
    EXPECT_EQ(voltooid, 0);
    EXPECT_EQ(voortgang, gezien);
}

TEST(ThreadVerwantenGrootTest, ATreeWithSeveralPartnersAdoptionsTiesAndCousinMarriagesGivesTheKnownRows)
{
    // Eight generations grown from 12 founders with a fixed pseudo-random sequence: couples
    // drawn across the generation (so cousins marry and descendants are shared), a second
    // partner for every fourth parent, adopted and foster links, children of one year and
    // children without a birth date (ties the order settles by id), links of every certainty.
    // The fingerprint of the rows (ids, both codes with certainty, order) was taken from the
    // walk that read every child whole; a cheaper walk must keep it.
    Verwantenboom b;
    using M = Verwantenboom;
    uint32_t zaad = 12345;
    const auto trek = [&zaad](uint32_t n) {
        // Unsigned arithmetic wraps at 32 bits, so the sequence is the same on every platform.
        // Every draw shifts all later ones: adding, dropping or reordering a call to trek changes
        // the tree and with it the fingerprints.
        zaad = zaad * 1103515245u + 12345u;
        return (zaad >> 16) % n;
    };
    std::vector<uint32_t> generatie;
    for (int i = 0; i < 12; ++i)
        generatie.push_back(b.persoon(i % 2 ? M::V : M::M, 1700 + int(trek(5))));
    for (int g = 1; g < 8; ++g) {
        std::vector<uint32_t> volgende;
        const int jaar = 1700 + 25 * g;
        // Takes neighbours as couples; with an odd count the last person gets no partner.
        for (size_t i = 0; i + 1 < generatie.size(); i += 2) {
            const uint32_t vader = generatie[i], moeder = generatie[i + 1];
            std::vector<std::pair<uint32_t, uint32_t>> paren{{vader, moeder}};
            // The extra partner has no parents of her own, so she brings new ancestors into no
            // line beyond herself.
            if (trek(4) == 0)
                paren.emplace_back(vader, b.persoon(M::V, jaar - 2));
            for (const auto& [v, m] : paren) {
                const uint32_t aantal = 1 + trek(3);
                for (uint32_t c = 0; c < aantal; ++c) {
                    // The second draw happens only if the first is not 0, so the number of draws
                    // differs per child and must stay that way.
                    const uint8_t geslacht = trek(9) == 0 ? M::O : (trek(2) ? M::V : M::M);
                    ClsPersoonRecord p;
                    p.Geslacht = geslacht;
                    if (trek(7) != 0)
                        p.DatumGeboorte = ClsDatum::Maak(1, 1, jaar + int(trek(3)));
                    const uint32_t kind = b.db().voegPersoonToe(p, false);
                    // Of the eight values, 0 gives the first parent's link kind 1 and 1 gives the
                    // second parent's link kind 2; the other six leave both links at 0. At most
                    // one of a child's two links is therefore not 0.
                    const uint32_t soort = trek(8);
                    b.ouder(kind, v, soort == 0 ? 1 : 0, int32_t(trek(4)));
                    b.ouder(kind, m, soort == 1 ? 2 : 0, int32_t(trek(4)));
                    volgende.push_back(kind);
                }
            }
        }
        // Shuffled, so the next couples are drawn across families.
        for (size_t i = volgende.size(); i > 1; --i)
            std::swap(volgende[i - 1], volgende[trek(uint32_t(i))]);
        generatie = volgende;
        // The cap leaves at most 20 couples for the next generation and keeps the tree small.
        if (generatie.size() > 40)
            generatie.resize(40);
    }
    // The cases below use the first two persons of the last generation.
    ASSERT_GE(generatie.size(), 2u);

    struct Geval {
        uint32_t persoon;
        int32_t g;
        size_t aantal;
        uint64_t vingerafdruk;
    };
    const Geval gevallen[] = {{generatie[0], 20, 160, 11512835212725698855ull},
                              {generatie[1], 5, 30, 12208536060626772255ull},
                              {generatie[0] / 2, 20, 159, 869352244917725820ull}};
    ClsThreadOndersteuningVerwanten o;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.persoon);
        Uitkomst u;
        draai(o, g.persoon, g.g, u);
        // Each word is mixed in by XOR and then multiplied, wrapping at 64 bits, so the result
        // depends on the order of the rows as well as their contents. It also covers the second
        // code's certainty, which Rij leaves out.
        uint64_t h = 1469598103934665603ull;
        for (const ClsVerwantenlijstregel& r : u.regels) {
            const ClsKinCode& c = r.persoon.verwantschapCode;
            const ClsKinCode& t = r.persoon.tweedeVerwantschapCode;
            for (const uint64_t w : {uint64_t(r.persoon.Id), c.VoorouderNummer, c.AfstammelingNummer, uint64_t(c.Zekerheid),
                                     t.VoorouderNummer, t.AfstammelingNummer, uint64_t(t.Zekerheid)})
                h = (h ^ w) * 1099511628211ull;
        }
        // Checked apart from the fingerprint, so a failure shows whether rows were lost or added
        // or only their contents or order changed.
        EXPECT_EQ(u.regels.size(), g.aantal);
        EXPECT_EQ(h, g.vingerafdruk);
    }
}

TEST(Verwantenlijstregel, DescriptionRoleAndCertaintyOfBothKinds)
{
    ClsPersoonRecord broer;
    broer.Id = 7;
    broer.Geslacht = ClsPersoonRecord::Man;
    // One code through the father and none through the mother makes him a half-brother. The link's
    // role 1 and certainty 5 must be ignored below in favour of this code: the role is 0 and the
    // degree 3.
    broer.verwantschapCode = ClsKinCode(2, 2, 3, false, 0);
    ClsKoppelingRecord koppeling;
    koppeling.KoppelingRol = 1;
    koppeling.Zekerheid = 5;
    ClsVerwantenlijstregel half(broer, QString(), koppeling);
    EXPECT_EQ(ClsVerwantenlijstregel::Omschrijving(half, false, false, true), u"[half] broer"_s);
    EXPECT_EQ(ClsVerwantenlijstregel::Omschrijving(half, false, true, true), u"[half] broer (halfbroer van vaderskant)"_s);
    // The first flag drops the half marking and outweighs the second, which adds the side in
    // brackets.
    EXPECT_EQ(ClsVerwantenlijstregel::Omschrijving(half, true, true, true), u"broer"_s);
    EXPECT_EQ(ClsVerwantenlijstregel::KoppelingRol(half), 0);
    EXPECT_EQ(ClsVerwantenlijstregel::Graad(half), 3);
    // A second code through the mother makes him a full brother. The degree remains the 3 of the
    // first code, not the 9 of the second.
    broer.tweedeVerwantschapCode = ClsKinCode(3, 3, 9, false, 0);
    EXPECT_EQ(ClsVerwantenlijstregel::Omschrijving(ClsVerwantenlijstregel(broer), false, false, true), u"broer"_s);
    EXPECT_EQ(ClsVerwantenlijstregel::Graad(ClsVerwantenlijstregel(broer)), 3);

    for (const uint8_t s : {ClsPersoonRecord::Man, ClsPersoonRecord::Vrouw}) {
        ClsPersoonRecord zelf;
        zelf.Geslacht = s;
        // Code (1, 1) is the start person, described by the same word for both sexes.
        zelf.verwantschapCode = ClsKinCode(1, 1, 0, false, 0);
        EXPECT_EQ(ClsVerwantenlijstregel::Omschrijving(ClsVerwantenlijstregel(zelf), false, true, true), u"proband"_s);
    }

    ClsPersoonRecord pleegouder;
    // This record has no kinship code, so the text passed in and the link's own role and certainty
    // are used.
    const ClsVerwantenlijstregel link(pleegouder, u"pleegvader"_s, koppeling);
    EXPECT_EQ(ClsVerwantenlijstregel::Omschrijving(link, false, true, true), u"pleegvader"_s);
    EXPECT_EQ(ClsVerwantenlijstregel::KoppelingRol(link), 1);
    EXPECT_EQ(ClsVerwantenlijstregel::Graad(link), 5);
    EXPECT_EQ(ClsVerwantenlijstregel::Omschrijving(ClsVerwantenlijstregel(pleegouder, QString(), koppeling), false, true,
                                                   true),
              QString());
}
