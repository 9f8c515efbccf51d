/*
 * Builds small family trees and compares the full report that ControleerPersoon returns for one
 * person: a line with the name, then one line for each finding, or an empty string when there is
 * none. Which rules run depends on the global Nsprogrammasettings::Check, which each test sets
 * after making its Controleboom. The first test collects persons with known errors in one tree and
 * checks them together at the end. The others cover brothers with one name, excluded persons and,
 * together with VergelijkPersonen, that the database passed in is read and not the open one.
 */
#include "Controleboom.h"

#include "checks/ControlePersonen.h"
#include "checks/VergelijkPersonen.h"
#include "store/ClsFeitRecord.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Excluded is not set here: it decides which persons are checked, not which rules run, and has its
// own test below.
ClsControleSchakelaars alleRegels()
{
    ClsControleSchakelaars s;
    s.Gender = s.Stillborn = s.DateOrder = s.Person = s.Partner = s.Child = s.Parent = s.Fact = true;
    s.NoRelation = s.Database = s.DoubleMaterial = true;
    s.AgeLimit = 100;
    return s;
}

ClsDatum dag(int d, int m, int j) { return ClsDatum::Maak(d, m, j); }

} // namespace

// Each case is one person whose data break one rule (or none); every rule is on, and the
// person has a partner or a parent where a rule needs one, so that "Geen relatie" stays out.
TEST(ControleerPersoon, EveryRuleGivesItsTextAndLineEnd)
{
    Controleboom boom;
    Nsprogrammasettings::Check = alleRegels();
    // Partners made here are always female, so a male person gets no line about partners of the
    // same sex.
    const auto metPartner = [&](uint32_t id) { boom.trouw(id, boom.persoon(u"Smit"_s, u"Partner"_s, Controleboom::V)); };
    // The starting point for most cases: a man with a known sex and one partner, which by itself
    // gives no findings. Each case then adds just the data that break its rule.
    const auto gewone = [&](ClsDatum geboren = ClsDatum(), ClsDatum overleden = ClsDatum()) {
        const uint32_t id = boom.persoon(u"Jansen"_s, u"Jan"_s, Controleboom::M, geboren, overleden);
        metPartner(id);
        return id;
    };
    // The expected lines are kept without the name line, which the final loop puts in front. Empty
    // regels means that the whole report must be empty.
    struct Geval {
        const char* geval;
        uint32_t id;
        QString regels;
    };
    std::vector<Geval> gevallen;

    gevallen.push_back({"nothing", gewone(dag(1, 1, 1900), dag(1, 1, 1950)), QString()});
    {
        const uint32_t id = boom.persoon(u"Jansen"_s, u"Onbekend"_s, Controleboom::O);
        metPartner(id);
        gevallen.push_back({"sex", id, u"Geslacht niet bekend\r\n"_s});
    }
    {
        const uint32_t id = boom.persoon(u"Jansen"_s, u"Niemand"_s);
        gevallen.push_back({"no relation", id, u"Geen relatie met een ander persoon\r\n"_s});
    }
    {
        // A date far ahead keeps the case independent of the day on which the test runs. The
        // baptism one day later is also in the future but must not add a second line.
        const uint32_t id = gewone(dag(1, 1, 2100));
        boom.wijzig(id, [](ClsPersoonRecord& p) { p.DatumDoop = dag(2, 1, 2100); });
        gevallen.push_back({"born after today, baptism too", id, u"Datum geboorte na vandaag\r\n"_s});
    }
    {
        const uint32_t id = gewone(dag(1, 1, 1900), dag(1, 1, 1950));
        // The declaration is a month before the death of 1 January 1950, so the two dates are in
        // the wrong order.
        boom.wijzig(id, [](ClsPersoonRecord& p) { p.DatumOverlijdenaangifte = dag(1, 12, 1949); });
        gevallen.push_back({"death after its declaration", id, u"Datum overlijden na datum aangifte overlijden\r\n"_s});
    }
    {
        const uint32_t id = gewone(dag(1, 1, 1900), dag(1, 1, 1950));
        boom.wijzig(id, [](ClsPersoonRecord& p) {
            // The birth is declared in 1960, after both the death and the burial of January 1950,
            // yet only the comparison with the death is reported.
            p.DatumGeboorteaangifte = dag(1, 1, 1960);
            p.DatumLijkbezorging = dag(5, 1, 1950);
        });
        gevallen.push_back({"birth declaration after death and burial", id,
                            u"Datum overlijden voor datum aangifte geboorte\r\n"_s});
    }
    {
        const uint32_t id = gewone(dag(1, 1, 1900), dag(1, 1, 1900));
        boom.wijzig(id, [](ClsPersoonRecord& p) {
            // Day, month and year equal those of the birth; only the qualification Omstreeks
            // differs. That alone is enough for the line about different dates.
            p.d_datumOverlijden = ClsDatum::Maak(1, 1, 1900, DatumKwalificatie::Omstreeks);
            p.zetVlag(ClsPersoonRecord::LevenloosGeboren, true);
        });
        // Two children, but one line: this rule reports that there are children, not each child.
        boom.ouder(boom.persoon(u"Jansen"_s, u"Kind1"_s), id);
        boom.ouder(boom.persoon(u"Jansen"_s, u"Kind2"_s), id);
        gevallen.push_back({"stillborn", id,
                            u"Levenloos geboren, maar geboorte- en overlijdensdatum verschillen\r\n"
                            "Levenloos geboren, maar er is wel een partner ingevoerd\r\n"
                            "Levenloos geboren, maar er zijn wel kinderen ingevoerd\r\n"_s});
    }
    {
        const uint32_t id = gewone(dag(1, 1, 1900));
        // The child is born ten years before the parent. One link serves two cases, since the
        // parent's report names kind 1 and the child's report names ouder 1.
        const uint32_t kind = boom.persoon(u"Jansen"_s, u"Kind"_s, Controleboom::M, dag(1, 1, 1890));
        boom.ouder(kind, id);
        gevallen.push_back({"child born before", id, u"Datum geboorte na datum geboorte van kind 1\r\n"_s});
        gevallen.push_back({"parent born after the child", kind, u"Datum geboorte voor datum geboorte van ouder 1\r\n"_s});
    }
    {
        const uint32_t id = gewone(dag(1, 5, 1900));
        // The father died on 1 March 1900 and the child was born on 1 May. A gap of two months is
        // already reported.
        boom.ouder(id, boom.persoon(u"Jansen"_s, u"Vader"_s, Controleboom::M, dag(1, 1, 1870), dag(1, 3, 1900)));
        gevallen.push_back({"father died before", id, u"Datum geboorte na datum overlijden van ouder 1\r\n"_s});
    }
    {
        const uint32_t id = gewone(dag(1, 1, 1900));
        // Only the third fact is wrong, ending in 1940 but beginning in 1950. The second has no
        // end date and must pass. The number in the text counts all facts of the person, so it is
        // 3 and not 1.
        for (const auto& [begin, eind] : {std::pair{dag(1, 1, 1920), dag(1, 1, 1921)}, {dag(1, 1, 1930), ClsDatum()},
                                          {dag(1, 1, 1950), dag(1, 1, 1940)}}) {
            ClsFeitRecord f;
            f.DatumBegin = begin;
            f.DatumEind = eind;
            boom.db().voegFeitToe(id, 1, f, false);
        }
        gevallen.push_back({"fact ends before it begins", id,
                            u"Datum begin feit 3 na datum eind feit\r\n"_s});
    }
    {
        const uint32_t id = gewone();
        const uint32_t vader = boom.persoon(u"Jansen"_s, u"Vader"_s);
        boom.ouder(id, vader);
        // The same father is linked twice more, which makes three links in all. Each repeat gives
        // a line, hence two equal lines, and the total of three gives the last one.
        boom.db().voegKoppelingToe(Databasetest::koppeling(id, vader, 2, 7, 0), false, true, true);
        boom.db().voegKoppelingToe(Databasetest::koppeling(id, vader, 2, 8, 0), false, true, true);
        gevallen.push_back({"same biological parent three times", id,
                            u"Beide biologische ouders zijn dezelfde persoon\r\n"
                            "Beide biologische ouders zijn dezelfde persoon\r\n"
                            "Meer dan 2 biologische ouders\r\n"_s});
    }
    {
        const uint32_t id = gewone();
        // The extra argument 1 makes the link adoptive; without it the link is biological. There
        // are four parents here but no more than two of either kind, so nothing is reported.
        boom.ouder(id, boom.persoon(u"Jansen"_s, u"Adoptief1"_s), 1);
        boom.ouder(id, boom.persoon(u"Jansen"_s, u"Adoptief2"_s, Controleboom::V), 1);
        boom.ouder(id, boom.persoon(u"Jansen"_s, u"Vader"_s));
        boom.ouder(id, boom.persoon(u"Jansen"_s, u"Moeder"_s, Controleboom::V));
        gevallen.push_back({"two adoptive and two biological parents", id, QString()});
    }
    {
        const uint32_t id = gewone();
        boom.wijzig(id, [](ClsPersoonRecord& p) {
            // Each flag contradicts a link: the child added below and the partner that gewone
            // already gave.
            p.zetVlag(ClsPersoonRecord::Kinderloos, true);
            p.zetVlag(ClsPersoonRecord::Partnerloos, true);
        });
        boom.ouder(boom.persoon(u"Jansen"_s, u"Kind"_s), id);
        gevallen.push_back({"childless and unmarried", id, u"Kinderloos met kinderen\r\nOngehuwd met partners\r\n"_s});
    }
    {
        const uint32_t id = boom.persoon(u"Jansen"_s, u"Man"_s, Controleboom::M, dag(1, 1, 1900), dag(1, 1, 1950));
        const uint32_t partner1 = boom.persoon(u"Smit"_s, u"Man"_s, Controleboom::M);
        const uint32_t partner2 = boom.persoon(u"Smit"_s, u"Vrouw"_s, Controleboom::V, dag(1, 1, 1960));
        // The order of these two calls fixes the numbers in the report: the man becomes partner 1
        // and the woman partner 2.
        const uint32_t r1 = boom.trouw(id, partner1, dag(1, 1, 1920));
        const uint32_t r2 = boom.trouw(id, partner2, dag(1, 1, 1940));
        ClsRelatieRecord relatie = boom.db().leesRelatie(r2, false);
        // The church wedding of 1939 is a year before the marriage date of 1940 given above. The
        // record is read, changed and written back, because trouw only received the marriage date.
        relatie.DatumKerkelijkHuwelijkOfSamenlevingscontract = dag(1, 1, 1939);
        boom.db().bewaarRelatie(relatie, false);
        (void)r1;
        gevallen.push_back({"partners", id,
                            u"Van hetzelfde geslacht als partner 1\r\n"
                            "Datum overlijden voor datum geboorte van partner 2\r\n"
                            "Datum huwelijk na datum kerkelijk huwelijk (partner 2)\r\n"_s});
    }
    // Runs after all cases are in the tree, so the later additions must not change the report of
    // an earlier person. The texts are compared as std::string to make a failure readable.
    for (const Geval& g : gevallen) {
        const QString verwacht = g.regels.isEmpty() ? QString() : boom.naam(g.id) + u"\r\n"_s + g.regels;
        EXPECT_EQ(ControleerPersoon(boom.db(), boom.instellingen, g.id).toStdString(), verwacht.toStdString()) << g.geval;
    }
}

TEST(ControleerPersoon, BrothersOfOneNameAliveAtOneTimeAreNumberedByTheirPlaceInTheFamily)
{
    Controleboom boom;
    Nsprogrammasettings::Check.DateOrder = Nsprogrammasettings::Check.Person = true;
    const uint32_t vader = boom.persoon(u"Jansen"_s, u"Vader"_s);
    // Each brother gets the same first name, surname and father, so only the dates decide whether
    // a line appears.
    const auto broer = [&](ClsDatum geboren, ClsDatum overleden) {
        const uint32_t id = boom.persoon(u"Jansen"_s, u"Piet"_s, Controleboom::M, geboren, overleden);
        boom.ouder(id, vader);
        return id;
    };
    // The first brother lives from 1900 to 1950 and the second from 1920 with no death date, so
    // they overlap from 1920 on. Each report gives the number of the other one: 2 for the first
    // and 1 for the second.
    const uint32_t eerste = broer(Controleboom::jaar(1900), Controleboom::jaar(1950));
    const uint32_t tweede = broer(Controleboom::jaar(1920), ClsDatum());
    const auto regel = [&](uint32_t id) { return ControleerPersoon(boom.db(), boom.instellingen, id); };
    EXPECT_TRUE(regel(eerste).endsWith(u"\r\nBroer of zus met dezelfde voornaam tegelijkertijd in leven 2\r\n"_s));
    EXPECT_TRUE(regel(tweede).endsWith(u"\r\nBroer of zus met dezelfde voornaam tegelijkertijd in leven 1\r\n"_s));

    // Born in 1951, after the death in 1950, so the lives no longer overlap and both reports
    // become empty.
    boom.wijzig(tweede, [](ClsPersoonRecord& p) { p.DatumGeboorte = Controleboom::jaar(1951); });
    EXPECT_TRUE(regel(eerste).isEmpty());
    EXPECT_TRUE(regel(tweede).isEmpty());

    // The boundary case: death and birth both fall in 1920. Equal years still count as being alive
    // at the same time.
    boom.wijzig(eerste, [](ClsPersoonRecord& p) { p.d_datumOverlijden = Controleboom::jaar(1920); });
    boom.wijzig(tweede, [](ClsPersoonRecord& p) { p.DatumGeboorte = Controleboom::jaar(1920); });
    EXPECT_FALSE(regel(eerste).isEmpty());
    EXPECT_FALSE(regel(tweede).isEmpty());

    // A third brother without any dates gives no line, because nothing shows that he lived at the
    // same time as the others.
    const uint32_t zonderData = broer(ClsDatum(), ClsDatum());
    EXPECT_TRUE(regel(zonderData).isEmpty());
}

TEST(ControleerPersoon, AnExcludedPersonIsCheckedOnlyWithExcludedOn)
{
    Controleboom boom;
    Nsprogrammasettings::Check.Gender = true;
    const uint32_t id = boom.persoon(u"Jansen"_s, u"Jan"_s, Controleboom::O);
    boom.wijzig(id, [](ClsPersoonRecord& p) { p.zetVlag(ClsPersoonRecord::NietMeenemenInPersoonscontrole, true); });
    // The sex is unknown and that rule is on, so the empty result comes from the flag. Not even
    // the name line is returned.
    EXPECT_TRUE(ControleerPersoon(boom.db(), boom.instellingen, id).isEmpty());
    Nsprogrammasettings::Check.Excluded = true;
    EXPECT_EQ(ControleerPersoon(boom.db(), boom.instellingen, id), boom.naam(id) + u"\r\nGeslacht niet bekend\r\n"_s);
    // A number that is not in the tree gives an empty text and no error, with both switches still
    // on.
    EXPECT_TRUE(ControleerPersoon(boom.db(), boom.instellingen, 4711).isEmpty());
}

TEST(ControleerPersoon, TheChecksReadTheTreeTheyAreGivenWhileAnotherTreeIsOpen)
{
    Controleboom boom;
    const uint32_t id = boom.persoon(u"Jansen"_s, u"Jan"_s, Controleboom::O);
    const uint32_t tweede = boom.persoon(u"Jansen"_s, u"Jan"_s, Controleboom::O);
    // The open tree now, with another person under the first number.
    Controleboom ander;
    // Known sex and another name: a check that read the open tree would find nothing wrong here
    // and return an empty text, so the expectations below would fail.
    ander.persoon(u"Smit"_s, u"Piet"_s, Controleboom::M);
    // Without this condition the test would prove nothing, because boom itself could still be the
    // open tree.
    ASSERT_EQ(Nskestrum::OpenDatabase, &ander.db());
    Nsprogrammasettings::Check.Gender = true;
    const PersoonVergelijkInstellingen i;
    EXPECT_EQ(ControleerPersoon(boom.db(), boom.instellingen, id), boom.naam(id) + u"\r\nGeslacht niet bekend\r\n"_s);
    // Both names come first, each on its own line. Unlike the lines of ControleerPersoon, the
    // conclusion has no line end.
    EXPECT_EQ(VergelijkPersonen(boom.db(), i, id, tweede, 0.85),
              boom.naam(id) + u"\r\n"_s + boom.naam(tweede) + u"\r\nPersonen mogelijk gelijk."_s);
}
