/*
 * Tests the HTML list of persons: which columns appear, in what order, and what each cell holds.
 * Columns are known by a kind number, and two shared settings arrays control them, one with the
 * order and one with the widths. A test adds persons, picks columns with toonKolommen and gets the
 * body of the written report from exporteer. The fixture restores the default columns around a
 * test, since those arrays outlive it.
 */
#include "reports/Nsrapporthelper.h"
#include "database/DatabaseTesthulp.h"
#include "reports/RapportTesthulp.h"
#include "settings/Lijstindelingen.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"

#include <gtest/gtest.h>

using namespace Databasetest;
using namespace Rapporttest;
using namespace Qt::StringLiterals;

namespace {

class PersonenlijstTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        db->naam = u"Dam & Zn"_s;
        Nskestrum::OnlineMode = 0;
        Nsprogrammasettings::DefaultPersonsListColumns();
    }
    void TearDown() override { Nsprogrammasettings::DefaultPersonsListColumns(); }

    // Shows exactly the given kinds, in this order.
    static void toonKolommen(const std::vector<int32_t>& soorten)
    {
        // The two arrays are indexed differently: volgorde by position, with a kind as its value,
        // and breedtes by kind.
        auto& volgorde = Nsprogrammasettings::PersonsListColumnOrder;
        auto& breedtes = Nsprogrammasettings::PersonsListColumnVWidth;
        // Width 0 hides a column, so the kinds that are not asked for stay out of the report.
        breedtes.fill(0);
        std::vector<int32_t> rest;
        // Gathers the remaining kinds, so that the order still holds all 21 of them once. For {13,
        // 15} it becomes 13, 15, 0 to 12, 14, 16 to 20. The kinds passed in must be distinct and
        // below 21, or the order no longer has 21 entries.
        for (int32_t soort = 0; soort < 21; ++soort)
            if (std::find(soorten.begin(), soorten.end(), soort) == soorten.end())
                rest.push_back(soort);
        std::size_t positie = 0;
        for (const int32_t soort : soorten) {
            volgorde[positie++] = soort;
            breedtes[std::size_t(soort)] = 50;
        }
        for (const int32_t soort : rest)
            volgorde[positie++] = soort;
    }

    QString exporteer(const QList<int32_t>& ids)
    {
        // The same file name serves each call, so the text of an earlier export has to be compared
        // before the next one.
        const QString pad = omgeving.bestand(u"personen.html"_s);
        Nsrapporthelper::PersonsListHtml(*db, ids, false, pad);
        return romp(lees(pad));
    }

    uint32_t persoon(const QString& achternaam, const QString& voornaam, const QString& tussenvoegsel = QString(),
                     uint8_t geslacht = ClsPersoonRecord::Man)
    {
        ClsPersoonRecord p = maakPersoon(*db, 0, achternaam, voornaam, geslacht);
        // A prefix is stored as an id in its own text table and not as part of the surname, which
        // lets the report show it in a separate column.
        if (!tussenvoegsel.isEmpty())
            p.TussenvoegselId = int32_t(db->tussenvoegsels.tekstId(tussenvoegsel, true));
        return db->voegPersoonToe(p, false);
    }

    Rapportomgeving omgeving;
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
};

TEST_F(PersonenlijstTest, TheDefaultColumnModelGivesTheVisibleColumnsWithoutSymbolsInListOrder)
{
    // An empty id list still gives the heading and the header row, which is enough to test the
    // column choice.
    EXPECT_EQ(exporteer({}),
              u"<p><b>Personenlijst Dam &amp; Zn</b></p>\r\n<table><tr><td><i>Match</i></td><td><i>Achternaam</i></td>"
              u"<td><i>Voornaam</i></td><td><i>*Geboren/~gedoopt</i></td><td><i>*Plaats geboren/~gedoopt</i></td>"
              u"<td><i>Relatie</i></td><td><i>+Overleden/[]begraven</i></td><td><i>+Plaats overleden/[]begraven</i>"
              u"</td><td><i>Uitzoeken</i></td><td><i>Gewijzigd</i></td><td><i>Ouders</i></td></tr>\r\n</table>"_s);
    // The symbols column stays out even when it is shown.
    toonKolommen({13, 15});
    EXPECT_EQ(exporteer({}), u"<p><b>Personenlijst Dam &amp; Zn</b></p>\r\n<table><tr><td><i>Intern#</i></td>"
                             u"</tr>\r\n</table>"_s);
}

TEST_F(PersonenlijstTest, APrefixJoinsTheSurnameOnlyWhileItsColumnIsHidden)
{
    // The prefixes differ in how they join: "van" gets a space before Dam, while "d'" and "van'"
    // are attached directly. The fourth person has no prefix, and its surname must come out
    // escaped without a leading space.
    const uint32_t van = persoon(u"Dam"_s, u"Jan"_s, u"van"_s);
    const uint32_t d = persoon(u"Dam"_s, u"Jan"_s, u"d'"_s);
    const uint32_t lang = persoon(u"Dam"_s, u"Jan"_s, u"van'"_s);
    const uint32_t geen = persoon(u"<Dam>"_s, u"Jan"_s);
    toonKolommen({1});
    // Every prefix that ends in an apostrophe joins its surname, as every other list shows it.
    EXPECT_TRUE(exporteer({int32_t(van), int32_t(d), int32_t(lang), int32_t(geen)})
                    .endsWith(u"<tr><td>van Dam</td></tr>\r\n<tr><td>d'Dam</td></tr>\r\n<tr><td>van'Dam</td></tr>\r\n"
                              u"<tr><td>&lt;Dam&gt;</td></tr>\r\n</table>"_s));
    // Kind 0 is the prefix column. Once it is shown, the surname cell holds Dam alone, so the
    // prefix is not printed twice.
    toonKolommen({0, 1});
    EXPECT_TRUE(exporteer({int32_t(van)}).endsWith(u"<tr><td>van</td><td>Dam</td></tr>\r\n</table>"_s));
}

TEST_F(PersonenlijstTest, RowsHoldDatesPlacesMarksPartnersParentsAndInitialsAndSkipMissingPersons)
{
    const uint32_t jan = persoon(u"Dam"_s, u"Jan Pieter"_s);
    const uint32_t marie = persoon(u"Bakker"_s, u"Marie"_s, QString(), ClsPersoonRecord::Vrouw);
    const uint32_t kees = persoon(u"Smit"_s, u"Kees"_s, QString(), ClsPersoonRecord::GeslachtOnbekend);
    const uint32_t piet = persoon(u"Dam"_s, u"Piet"_s);
    const uint32_t ans = persoon(u"Vos"_s, u"Ans"_s, QString(), ClsPersoonRecord::Vrouw);
    {
        ClsPersoonRecord p = db->leesPersoon(jan);
        // Copied before the changes, because schrijfPersoon takes the old and the new state as two
        // records.
        ClsPersoonRecord oud = p;
        // Jan gets a baptism without a birth and a burial without a death, so the date cells have
        // to fall back to the second event and mark it with a tilde or [].
        p.DatumDoop = ClsDatum::Maak(9, 3, 1990);
        p.PlaatsIdDoop = int32_t(db->plaatsen.tekstId(u"Den <Haag>"_s, true));
        p.DatumLijkbezorging = ClsDatum::Maak(2, 2, 2020);
        // Together these two flags give the text "G!" in the marks cell.
        p.zetVlag(ClsPersoonRecord::CheckGeboorte, true);
        p.zetVlag(ClsPersoonRecord::CheckAnders2, true);
        ASSERT_TRUE(db->schrijfPersoon(oud, p, false));
    }
    // Marie is linked first and with a date, Kees second and without one. The expected cell lists
    // Kees first, as (x?), and then Marie, as (x2015).
    trouw(*db, jan, marie, ClsDatum::Maak(1, 6, 2015));
    trouw(*db, jan, kees);
    // Both parents are linked to the child through this one relation, which is why each parent
    // text ends in "(x?, 1k)": no relation date, one child.
    const uint32_t ouders = trouw(*db, piet, ans);
    kind(*db, jan, piet, ouders);
    kind(*db, jan, ans, ouders, 1);   // adoptive

    // The order here is the cell order of the expected rows: birth or baptism date, its place,
    // death or burial date, partners, parents, sex, marks, initials.
    toonKolommen({4, 5, 7, 16, 19, 11, 10, 20});
    // The missing id 9999 stands between two existing ones, so skipping it must not end the list.
    // Split at the line breaks, the body has the heading at 0, the header row at 1, Jan at 2 and
    // Kees at 3.
    const QString body = exporteer({int32_t(jan), 9999, int32_t(kees)});
    const auto datum = [](int dag, int maand, int jaar) { return ClsDatum::Maak(dag, maand, jaar).AlsKorteTekst(); };
    // Partners in link order, each line ending in a break; a partner without a relation
    // date starts with the blank; the adoptive parent is marked, one <br> between parents.
    EXPECT_EQ(body.section(u"\r\n"_s, 2, 2),
              u"<tr><td><nobr>&tilde;"_s + datum(9, 3, 1990) + u"</nobr></td><td>&tilde;Den &lt;Haag&gt;</td>"
              u"<td><nobr>[]"_s + datum(2, 2, 2020) + u"</nobr></td><td> Kees Smit (x?) <br />"_s + datum(1, 6, 2015) +
              u" Marie Bakker (x2015) <br /></td><td>Piet Dam (x?, 1k) <br>[A] Ans Vos (x?, 1k) </td>"
              u"<td>Man</td><td>G!</td><td>J.P.</td></tr>"_s);
    // No dates give empty <nobr> pairs; unknown sex "?"; no marks; no parents. (Jan's
    // display name holds his age today, which is not compared.)
    const QString keesRij = body.section(u"\r\n"_s, 3, 3);
    EXPECT_TRUE(keesRij.startsWith(u"<tr><td><nobr></nobr></td><td></td><td><nobr></nobr></td><td> Jan Pieter Dam, "_s))
        << keesRij.toStdString();
    EXPECT_TRUE(keesRij.endsWith(u" <br /></td><td></td><td>?</td><td></td><td>K.</td></tr>"_s)) << keesRij.toStdString();
    EXPECT_EQ(body.count(u"<tr>"_s), 3);   // header, Jan and Kees; 9999 gives no row
}

} // namespace
