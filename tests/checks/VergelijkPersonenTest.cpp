/*
 * Checks how two persons are scored for likeness and when that leads to a report that they may be
 * the same. The settings object takes its values from the global check settings when it is built,
 * so a test sets MinimalSimilarity first. Each item scorer gives a count and a score, and the full
 * comparison holds total score divided by total count against the threshold passed as its last
 * argument. Its result is the report text, empty when there is nothing to report.
 */
#include "Controleboom.h"

#include "checks/VergelijkPersonen.h"
#include "database/NsKoppelingrollen.h"
#include "util/ClsLog.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(PersoonVergelijkInstellingen, TakeToleranceAndOneSidedScoreFromMinimalSimilarity)
{
    // The settings are global to the process, so the old values are kept here and put back after
    // the loop.
    const ClsControleSchakelaars vorige = Nsprogrammasettings::Check;
    // The one-sided score is the distance to 100 as a fraction: 85 gives (100 - 85) / 100 = 0.15,
    // and 100 gives 0, so a value known on one side then earns nothing.
    for (const auto& [gelijkenis, tolerantie, eenzijdig] : {std::tuple{85, 2, 0.15}, {60, 4, 0.4}, {100, 0, 0.0}}) {
        Nsprogrammasettings::Check.MinimalSimilarity = gelijkenis;
        const PersoonVergelijkInstellingen i;
        EXPECT_EQ(i.JaarTolerantie, tolerantie) << gelijkenis;
        EXPECT_NEAR(i.EenzijdigeScore, eenzijdig, 1e-12) << gelijkenis;
        EXPECT_TRUE(i.Personen.empty());
    }
    // Reached even after a mismatch above, because EXPECT macros record a failure without leaving
    // the test.
    Nsprogrammasettings::Check = vorige;
}

TEST(VergelijkPersonen, TheItemScorersCountAndScoreAsTheTableSays)
{
    Controleboom boom;
    Nsprogrammasettings::Check.MinimalSimilarity = 85;
    // Built between the two assignments: i85 keeps tolerance 2 and one-sided score 0.15 while
    // i100, built after the second, gets 0 for both.
    const PersoonVergelijkInstellingen i85;
    Nsprogrammasettings::Check.MinimalSimilarity = 100;
    const PersoonVergelijkInstellingen i100;
    const struct {
        const char* geval;
        PersoonVergelijking v;
        // An item missing on both sides must count 0, so that it does not pull the average down;
        // missing on one side it counts 1 with the one-sided score. For years 0 means missing.
        // Within tolerance 2 the score falls linearly: 1 - 1/2 = 0.5 for one year apart, 1 - 2/2 =
        // 0 for two.
        int aantal;
        double score;
    } gevallen[] = {
        {"years 1 apart", VergelijkJaar(i85, 1850, 1851), 1, 0.5},
        {"years 2 apart", VergelijkJaar(i85, 1850, 1852), 1, 0.0},
        {"one year", VergelijkJaar(i85, 1850, 0), 1, 0.15},
        {"no years", VergelijkJaar(i85, 0, 0), 0, 0.0},
        {"tolerance 0 equal", VergelijkJaar(i100, 1850, 1850), 1, 1.0},
        {"tolerance 0 differ", VergelijkJaar(i100, 1850, 1851), 1, 0.0},
        {"equal texts", VergelijkTekst(i85, u"Jansen"_s, u"Jansen"_s), 1, 1.0},
        {"case differs", VergelijkTekst(i85, u"Jansen"_s, u"jansen"_s), 1, 0.0},
        {"one text", VergelijkTekst(i85, u"Jansen"_s, QString()), 1, 0.15},
        {"no texts", VergelijkTekst(i85, QString(), QString()), 0, 0.0},
        {"unknown sexes", VergelijkGeslacht(i85, 2, 2), 1, 1.0},
        {"man and woman", VergelijkGeslacht(i85, 1, 0), 1, 0.0},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(g.v.Aantal, g.aantal) << g.geval;
        EXPECT_NEAR(g.v.Score, g.score, 1e-12) << g.geval;
    }
}

TEST(VergelijkPersonen, IdenticalPersonsWithoutRelativesAreReportedWithoutALineEndAfterTheVerdict)
{
    Controleboom boom;
    Nsprogrammasettings::Check.MinimalSimilarity = 85;
    const PersoonVergelijkInstellingen i;
    const uint32_t a = boom.persoon(u"Jansen"_s, u"Piet"_s, Controleboom::M, Controleboom::jaar(1850), Controleboom::jaar(1900));
    const uint32_t b = boom.persoon(u"Jansen"_s, u"Piet"_s, Controleboom::M, Controleboom::jaar(1850), Controleboom::jaar(1900));
    EXPECT_EQ(VergelijkPersoonsgegevens(boom.db(), i, boom.lees(a), boom.lees(b)).Aantal, 5);   // no places stored
    EXPECT_EQ(VergelijkPersonen(boom.db(), i, a, b, 0.85), boom.naam(a) + u"\r\n"_s + boom.naam(b) + u"\r\nPersonen mogelijk gelijk."_s);

    // A partner on one side only adds an item of the one-sided score: 5.15 / 6 stays above.
    const uint32_t vrouw = boom.persoon(u"Smit"_s, u"Anna"_s, Controleboom::V);
    boom.trouw(a, vrouw);
    EXPECT_FALSE(VergelijkPersonen(boom.db(), i, a, b, 0.85).isEmpty());
    // The average is now 5.15 / 6, about 0.858, so the same pair passes 0.85 and fails 0.87. Only
    // the argument changed, which shows that it decides and not the settings object.
    EXPECT_TRUE(VergelijkPersonen(boom.db(), i, a, b, 0.87).isEmpty());
}

TEST(VergelijkPersonen, ExclusionsSamePersonAndNoDuplicateLinksGiveNoReportUnlessExcludedIsOn)
{
    Controleboom boom;
    Nsprogrammasettings::Check.MinimalSimilarity = 85;
    const PersoonVergelijkInstellingen i;
    const uint32_t a = boom.persoon(u"Jansen"_s, u"Piet"_s);
    const uint32_t b = boom.persoon(u"Jansen"_s, u"Piet"_s);
    // A person compared with itself gives no report but does leave a line in the log, as does an
    // id that is not found.
    EXPECT_TRUE(VergelijkPersonen(boom.db(), i, a, a, 0.85).isEmpty());
    EXPECT_TRUE(Databasetest::logTekst().contains(u"Controle personen: voer bestandscontrole en -reparatie uit!"_s));
    EXPECT_TRUE(VergelijkPersonen(boom.db(), i, a, 999, 0.85).isEmpty());
    EXPECT_TRUE(Databasetest::logTekst().contains(u"Controle personen: persoon 999 niet gevonden"_s));

    ClsKoppelingRecord paar = Databasetest::koppeling(a, b, NsKoppelingrollen::GeenDubbel);
    ASSERT_TRUE(boom.db().voegKoppelingToe(paar, false, true, true));
    EXPECT_TRUE(VergelijkPersonen(boom.db(), i, a, b, 0.85).isEmpty());
    // The settings object was built before this change, so the next expectation holds only if the
    // comparison sees the current value of Excluded.
    Nsprogrammasettings::Check.Excluded = true;
    // The link was stored as a to b and is asked for as b to a: the mark must be found in either
    // order.
    EXPECT_TRUE(VergelijkPersonen(boom.db(), i, b, a, 0.85).endsWith(u"\r\nPersonen gemarkeerd als geen dubbel."_s));

    // Off again, so that the flag on the new person c is tested by itself, without a link between
    // a and c.
    Nsprogrammasettings::Check.Excluded = false;
    const uint32_t c = boom.persoon(u"Jansen"_s, u"Piet"_s);
    boom.wijzig(c, [](ClsPersoonRecord& p) { p.zetVlag(ClsPersoonRecord::NietMeenemenInPersoonscontrole, true); });
    EXPECT_TRUE(VergelijkPersonen(boom.db(), i, a, c, 0.85).isEmpty());
    Nsprogrammasettings::Check.Excluded = true;
    EXPECT_FALSE(VergelijkPersonen(boom.db(), i, a, c, 0.85).isEmpty());
}

TEST(VergelijkPersonen, APairInOneDirectLineIsMarkedWithItsKinship)
{
    Controleboom boom;
    Nsprogrammasettings::Check.MinimalSimilarity = 70;
    const PersoonVergelijkInstellingen i;
    // Makes persons with equal data but different ids, so grandfather and grandson look like
    // duplicates and only the parent links tell them apart.
    const auto piet = [&boom] {
        return boom.persoon(u"Jansen"_s, u"Piet"_s, Controleboom::M, Controleboom::jaar(1850), Controleboom::jaar(1900));
    };
    const uint32_t grootvader = piet();
    const uint32_t vader = boom.persoon(u"Jansen"_s, u"Klaas"_s, Controleboom::M);
    const uint32_t kleinzoon = piet();
    // The child comes first, then the parent.
    boom.ouder(vader, grootvader);
    boom.ouder(kleinzoon, vader);
    // The kinship is worded from the first argument's side: with the grandson first, the second is
    // the grandfather. The swapped call below must therefore name the grandson.
    const QString oordeel = VergelijkPersonen(boom.db(), i, kleinzoon, grootvader, 0.7);
    ASSERT_TRUE(oordeel.contains(u"Personen mogelijk gelijk."_s)) << oordeel.toStdString();
    EXPECT_TRUE(oordeel.endsWith(u"\r\nLet op: de tweede is de grootvader van de eerste."_s)) << oordeel.toStdString();
    EXPECT_TRUE(VergelijkPersonen(boom.db(), i, grootvader, kleinzoon, 0.7).endsWith(u"de tweede is de kleinzoon van de eerste."_s));
}
