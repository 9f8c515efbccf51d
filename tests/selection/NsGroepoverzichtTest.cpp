/*
 * Pins down the HTML that NsGroepoverzicht builds for a list of groups and for the persons that a
 * group operation yields. The fixture opens a scratch database with two persons, one with angle
 * brackets in the surname, and stores composite groups with chosen members. The tests hand those
 * group records to the overview functions and compare the text that comes back, as a whole or by
 * fragments. Markup, member counts, headings and escaping are therefore part of the expected
 * result.
 */
#include "selection/NsGroepoverzicht.h"

#include "platform/Dienstvervanging.h"
#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "selection/Selectieregels.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

class GroepoverzichtTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        jan = db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Jan"_s), false);
        kees = db->voegPersoonToe(maakPersoon(*db, 0, u"<Bakker>"_s, u"Kees"_s), false);
    }
    // Stores the group first, because the joins need its Id. An empty list of members writes no
    // joins. The checks are EXPECT and not ASSERT because ASSERT cannot be used in a function that
    // returns a value.
    ClsGroepRecord groep(const QString& naam, std::vector<uint32_t> leden)
    {
        ClsGroepRecord g;
        g.zetSoort(ClsGroepRecord::Samengesteld);
        g.NaamId = db->groepteksten.tekstId(naam, true);
        EXPECT_TRUE(db->voegGroepToe(g));
        std::vector<ClsGroepJoinRecord> joins;
        for (const uint32_t id : leden)
            joins.emplace_back(id, Joinsoort::Persoon, g.Id, Joinsoort::Groep);
        if (!joins.empty()) {
            EXPECT_TRUE(db->voegGroepLedenToe(joins));
        }
        return g;
    }
    // Declared before the tree and the database: members are destroyed in reverse order, so the
    // rule service outlives both.
    const Dienstvervanging<ClsSelectiediensten*> m_regels{&ClsDiensten::selectiediensten, &Selectieregels()};
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    uint32_t jan = 0, kees = 0;
};

} // namespace

TEST_F(GroepoverzichtTest, TheGroupOverviewIsTheExpectedHtmlWithNamesEscaped)
{
    const ClsGroepRecord a = groep(u"A"_s, {jan, kees});
    QString uit;
    NsGroepoverzicht::GroepenOverzichtHtml(*db, {a}, uit);
    EXPECT_EQ(uit, u"<table><tr><td colspan=\"2\"><b>Groep</b></td></tr><tr><td colspan=\"2\" bgcolor=\"#F0F0F0\">A (2)"
                   u"</td></tr><tr><td valign=\"top\">selectie:</td><td align=\"left\"></br ></td></tr></table>"_s);

    const ClsGroepRecord gevaarlijk = groep(u"<b>A & B</b>"_s, {jan});
    ClsConditiePersoon alleen;
    db->voegConditieToe(gevaarlijk.Id, jan, alleen);
    // Kees gets a rule but no membership. The count in the heading must stay (1), as it counts
    // members and not rules, while his name must still appear, escaped, in rule 2.
    db->voegConditieToe(gevaarlijk.Id, kees, alleen);
    uit.clear();
    NsGroepoverzicht::GroepenOverzichtHtml(*db, {a, gevaarlijk}, uit);
    EXPECT_TRUE(uit.startsWith(u"<table><tr><td colspan=\"2\"><b>Groepen</b></td></tr>"_s));
    EXPECT_TRUE(uit.contains(u"bgcolor=\"#F0F0F0\">&lt;b&gt;A &amp; B&lt;/b&gt; (1)</td></tr>"_s)) << uit.toStdString();
    EXPECT_FALSE(uit.contains(u"<b>A & B</b>"_s));
    // Two rules that name a person are numbered; the person names are escaped too.
    EXPECT_TRUE(uit.contains(u"1.&nbsp;"_s));
    EXPECT_TRUE(uit.contains(u"2.&nbsp;"_s));
    EXPECT_TRUE(uit.contains(u"&lt;Bakker&gt;"_s));
    EXPECT_FALSE(uit.contains(u"<Bakker>"_s));

    uit.clear();
    NsGroepoverzicht::GroepenOverzichtHtml(*db, {}, uit);
    EXPECT_EQ(uit, u"<table><tr><td colspan=\"2\"><b>Groepen</b></td></tr></table>"_s);
}

TEST_F(GroepoverzichtTest, ThePersonsOverviewHasTheHeadingOfTheOperation)
{
    const ClsGroepRecord a = groep(u"A"_s, {jan});
    const ClsGroepRecord b = groep(u"B"_s, {kees});
    // A group may occur twice in the list, as in {a, b, a}; the same list goes to both functions,
    // so the duplicate has to be treated alike in both.
    struct Geval {
        std::vector<ClsGroepRecord> groepen;
        int32_t bewerking;
        QString kop;
    };
    for (const Geval& g : std::vector<Geval>{
             {{a, b, a}, 2, u"Personen die slechts in één van de bovenstaande groepen voorkomen:"_s},
             {{a, b}, 3, u"Alle personen in bovenstaande groepen:"_s},
             {{a, b}, 1, u"Personen die in elk van de bovenstaande groepen voorkomen:"_s},
             {{a, b}, 0, u"Personen die in geen van de bovenstaande groepen voorkomen:"_s},
             {{a}, 3, u"Alle personen:"_s},
             {{a}, 0, u"Personen die niet in de bovenstaand groep voorkomen:"_s},
             {{a}, 1, QString()},
             {{a}, 2, QString()},
             {{a}, 7, QString()}}) {
        QString uit;
        int stappen = 0;
        // Three ids go in and one of them, 4242, belongs to nobody, so the last number reported to
        // the callback is 2.
        NsGroepoverzicht::GroepPersonenHtml(*db, g.groepen, {jan, 4242, kees}, g.bewerking, uit,
                                            [&](int n) { stappen = n; });
        QString overzicht;
        NsGroepoverzicht::GroepenOverzichtHtml(*db, g.groepen, overzicht);
        // The persons come in a table of their own, straight after the group overview. Without a
        // heading for the operation, as with one group and operation 7, the row stays and its
        // italics are empty.
        const QString personen = u"<table><tr><td colspan=\"2\"><br /><i>"_s + g.kop
            + u"</i></td></tr><tr><td colspan=\"2\">Smit, Jan</td></tr><tr><td colspan=\"2\">&lt;Bakker&gt;, Kees"
              u"</td></tr></table>"_s;
        EXPECT_EQ(uit, overzicht + personen);
        // The missing person 4242 is left out.
        EXPECT_EQ(stappen, 2);
    }
}
