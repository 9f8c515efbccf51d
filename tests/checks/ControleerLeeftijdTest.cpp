/*
 * Checks the age rule against a small tree whose today is 15 December 2025: which criterion
 * supplies the line, how the line is worded, and when the deceased flag is really stored. The
 * first test walks a table of persons with marking off; the second turns marking on and compares
 * the returned line with the stored flag and the log. Each call gets a record read afresh by id,
 * so a flag written by an earlier call is seen by the next.
 */
#include "Controleboom.h"

#include "checks/ControleerLeeftijd.h"
#include "store/ClsBestandbasis.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Returns the id of the new child, so nested calls build a line of descent: the innermost call
// adds the child and the outermost the youngest generation. Four calls give four generations.
uint32_t kindVan(Controleboom& boom, uint32_t ouder, ClsDatum geboren = ClsDatum())
{
    const uint32_t k = boom.persoon(u"Jansen"_s, u"Kind"_s, Controleboom::M, geboren);
    boom.ouder(k, ouder);
    return k;
}

} // namespace

TEST(ControleerLeeftijd, ReportsTheFirstCriterionOverItsLimitWithItsNumber)
{
    Controleboom boom;
    const QString niet = u" (niet gemarkeerd als overleden)\r\n"_s;
    const uint32_t oud = boom.persoon(u"Jansen"_s, u"Oud"_s, Controleboom::M, ClsDatum::Maak(1, 3, 1900));
    // Turns exactly 100 today. With limit 100 no line is expected, so a criterion has to exceed
    // the limit, not just reach it.
    const uint32_t precies = boom.persoon(u"Jansen"_s, u"Precies"_s, Controleboom::M, ClsDatum::Maak(15, 12, 1925));
    const uint32_t begraven = boom.persoon(u"Jansen"_s, u"Begraven"_s, Controleboom::M, ClsDatum::Maak(1, 3, 1800));
    boom.wijzig(begraven, [](ClsPersoonRecord& p) { p.DatumLijkbezorging = ClsDatum::Maak(1, 1, 1850); });
    const uint32_t overleden = boom.persoon(u"Jansen"_s, u"Overleden"_s, Controleboom::M, ClsDatum::Maak(1, 3, 1800));
    boom.wijzig(overleden, [](ClsPersoonRecord& p) { p.zetVlag(ClsPersoonRecord::Overleden, true); });
    // Has no birth date of his own, which leaves the partner's birth (1960, 65 years) and the
    // start of the relation (1920, 105 years).
    const uint32_t getrouwd = boom.persoon(u"Jansen"_s, u"Getrouwd"_s);
    boom.trouw(getrouwd, boom.persoon(u"Smit"_s, u"Anna"_s, Controleboom::V, ClsDatum::Maak(1, 1, 1960)),
               ClsDatum::Maak(1, 6, 1920));
    const uint32_t voorvader = boom.persoon(u"Jansen"_s, u"Voorvader"_s);
    kindVan(boom, kindVan(boom, kindVan(boom, kindVan(boom, voorvader))));

    // The two rows for getrouwd fix the order of the criteria: at limit 100 only the relation's
    // 105 is over, while at limit 20 both are and the partner's 65 is the one named.
    const struct {
        uint32_t id;
        int32_t limiet;
        QString regel;
    } gevallen[] = {
        {oud, 100, u"Leeftijd 125"_s + niet},
        {precies, 100, QString()},
        {begraven, 100, QString()},
        {overleden, 100, QString()},
        {getrouwd, 100, u"Aantal jaar sinds start relatie 105"_s + niet},
        {voorvader, 100, u"4 of meer generaties nageslacht\r\n(niet gemarkeerd als overleden)\r\n"_s},
        {getrouwd, 20, u"Aantal jaar sinds geboorte partner 65"_s + niet},
    };
    for (const auto& g : gevallen) {
        Nsprogrammasettings::Check.AgeLimit = g.limiet;
        EXPECT_EQ(ControleerLeeftijd(boom.db(), boom.instellingen, boom.lees(g.id)), g.regel) << boom.naam(g.id).toStdString();
    }
    EXPECT_FALSE(boom.lees(oud).vlag(ClsPersoonRecord::Overleden));
}

TEST(ControleerLeeftijd, MarksOnlyWhenTheWriteWentThroughAndNeverForABirthAfterToday)
{
    Controleboom boom;
    Nsprogrammasettings::Check.Mark = true;
    const uint32_t voorvader = boom.persoon(u"Jansen"_s, u"Voorvader"_s);
    kindVan(boom, kindVan(boom, kindVan(boom, kindVan(boom, voorvader))));
    EXPECT_EQ(ControleerLeeftijd(boom.db(), boom.instellingen, boom.lees(voorvader)),
              u"4 of meer generaties nageslacht\r\n(automatisch gemarkeerd als overleden)\r\n"_s);
    EXPECT_TRUE(boom.lees(voorvader).vlag(ClsPersoonRecord::Overleden));
    EXPECT_TRUE(Databasetest::logTekst().contains(
        u"Controle personen: 4 of meer generaties nageslacht (automatisch gemarkeerd als overleden)"_s));
    // The flag stored by the first call now counts as deceased, so the same ancestor gives no
    // second line.
    EXPECT_TRUE(ControleerLeeftijd(boom.db(), boom.instellingen, boom.lees(voorvader)).isEmpty());

    // From today to 1 January 2200 is 174 whole years. The distance is reported like an age over
    // 100, but the person is not marked although Mark is on.
    const uint32_t toekomst = boom.persoon(u"Jansen"_s, u"Toekomst"_s, Controleboom::M, ClsDatum::Maak(1, 1, 2200));
    EXPECT_EQ(ControleerLeeftijd(boom.db(), boom.instellingen, boom.lees(toekomst)),
              u"Leeftijd 174 (niet gemarkeerd als overleden)\r\n"_s);
    EXPECT_FALSE(boom.lees(toekomst).vlag(ClsPersoonRecord::Overleden));

    const uint32_t oud = boom.persoon(u"Jansen"_s, u"Oud"_s, Controleboom::M, ClsDatum::Maak(1, 3, 1900));
    // While this global is true the write of the flag fails, and the line has to say so. It is
    // reset before the expectations because the last call needs the write to succeed for the same
    // person.
    TabellenBeperkt = true;
    const QString regel = ControleerLeeftijd(boom.db(), boom.instellingen, boom.lees(oud));
    TabellenBeperkt = false;
    EXPECT_EQ(regel, u"Leeftijd 125 (niet gemarkeerd als overleden)\r\n"_s);
    EXPECT_FALSE(boom.lees(oud).vlag(ClsPersoonRecord::Overleden));
    EXPECT_FALSE(Databasetest::logTekst().contains(u"Leeftijd 125 (automatisch"_s));
    EXPECT_EQ(ControleerLeeftijd(boom.db(), boom.instellingen, boom.lees(oud)),
              u"Leeftijd 125 (automatisch gemarkeerd als overleden)\r\n"_s);
    EXPECT_TRUE(boom.lees(oud).vlag(ClsPersoonRecord::Overleden));
}
