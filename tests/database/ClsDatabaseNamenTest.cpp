/*
 * Checks how a person's name is split, put together and shown in lists. The split into prefix and
 * surname needs no database; the other tests open a fresh tree whose text lists hold the name
 * parts, while person records carry only their ids. The display name adds age, life years,
 * partners and the number of children to the name, so those tests build persons, relations and
 * links first and then compare whole strings. Privacy settings and the open database are global
 * and are reset after use. The last test converts prefixes in stored persons and reopens the tree
 * to see that the result was saved.
 */
#include "database/ClsDatabase.h"

#include "database/DatabaseTesthulp.h"
#include "util/Nskestrum.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

TEST(TussenvoegselTest, SplitsingVolgensDeTabel)
{
    struct Geval {
        QString naam, rest, voorvoegsel;
    };
    // A prefix is recognised at the start or the end of the name, whatever its case, and the
    // longest one wins: "van der Berg" gives "van der", not "van". One that ends in an apostrophe
    // needs no space after it, others do, so "vanderBerg" stays whole. Spaces at either end are
    // trimmed but block the split on that side. "van" alone remains a surname, while "van der"
    // alone becomes a prefix with an empty rest.
    const Geval gevallen[] = {
        {u"van der Berg"_s, u"Berg"_s, u"van der"_s},
        {u"Van Der Berg"_s, u"Berg"_s, u"Van Der"_s},
        {u"'t Hart"_s, u"Hart"_s, u"'t"_s},
        {u"d'Ancona"_s, u"Ancona"_s, u"d'"_s},
        {u"Jan van"_s, u"Jan"_s, u"van"_s},
        {u"van der"_s, QString(), u"van der"_s},
        {u"van"_s, u"van"_s, QString()},
        {u"vanderBerg"_s, u"vanderBerg"_s, QString()},
        {u"Jansen"_s, u"Jansen"_s, QString()},
        {u"Vandamme van"_s, u"Vandamme van"_s, QString()},
        {u" van Dijk"_s, u"van Dijk"_s, QString()},
        {u"Jan van "_s, u"Jan van"_s, QString()},
        {u"de la Rue"_s, u"Rue"_s, u"de la"_s},
        {u"van de l'Orme"_s, u"Orme"_s, u"van de l'"_s},
        // A prefix counts where it first occurs: inside a word it is no prefix, even when
        // it ends the name as well.
        {u"Devan van"_s, u"Devan van"_s, QString()},
        {u"Jan de Vries de"_s, u"Jan de Vries de"_s, QString()},
        {u"Ter ter"_s, u"ter"_s, u"Ter"_s},
    };
    for (const Geval& g : gevallen) {
        // Fresh strings for each name, so that a result left over from the previous one cannot
        // pass for an answer.
        QString rest;
        QString voorvoegsel;
        ClsDatabase::splitsTussenvoegsel(g.naam, rest, voorvoegsel);
        EXPECT_EQ(rest, g.rest) << g.naam.toStdString();
        EXPECT_EQ(voorvoegsel, g.voorvoegsel) << g.naam.toStdString();
    }
}

class NamenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
    }
    // Writes the three texts to their lists and returns a record with their ids. The record is not
    // added to the tree, which suffices for functions that take the person as an argument.
    ClsPersoonRecord persoon(const QString& achternaam, const QString& voornaam, const QString& tussenvoegsel)
    {
        ClsPersoonRecord p;
        p.Id = 1;
        p.AchternaamId = int32_t(db->achternamen.tekstId(achternaam, true));
        p.VoornaamId = int32_t(db->voornamen.tekstId(voornaam, true));
        p.TussenvoegselId = int32_t(db->tussenvoegsels.tekstId(tussenvoegsel, true));
        return p;
    }
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
};

TEST_F(NamenTest, NaamtekstInBeideVolgordes)
{
    struct Geval {
        QString achternaam, voornaam, tussenvoegsel, gewoon, achternaamEerst;
    };
    // The last two columns are the expected texts with the first name in front and with the
    // surname in front. A prefix ending in an apostrophe joins the surname without a space: "d'"
    // and "Ancona" give "d'Ancona". With the surname in front the prefix moves to the end, and the
    // comma appears only if there is a surname and something to follow it: without one, both
    // orders give "Jan de".
    const Geval gevallen[] = {
        {u"Vries"_s, u"Jan"_s, u"de"_s, u"Jan de Vries"_s, u"Vries, Jan de"_s},
        {u"Ancona"_s, u"Jan"_s, u"d'"_s, u"Jan d'Ancona"_s, u"Ancona, Jan d'"_s},
        {u"Orme"_s, u"Jan"_s, u"de l'"_s, u"Jan de l'Orme"_s, u"Orme, Jan de l'"_s},
        {u"Hof"_s, u"Jan"_s, u"van 't"_s, u"Jan van 't Hof"_s, u"Hof, Jan van 't"_s},
        {u"Vries"_s, QString(), u"de"_s, u"de Vries"_s, u"Vries, de"_s},
        {u"Vries"_s, u"Jan"_s, QString(), u"Jan Vries"_s, u"Vries, Jan"_s},
        {QString(), u"Jan"_s, u"de"_s, u"Jan de"_s, u"Jan de"_s},
        {u"Vries"_s, QString(), QString(), u"Vries"_s, u"Vries"_s},
        {QString(), QString(), QString(), QString(), QString()},
    };
    for (const Geval& g : gevallen) {
        const ClsPersoonRecord p = persoon(g.achternaam, g.voornaam, g.tussenvoegsel);
        EXPECT_EQ(db->naamTekst(p, 4, false), g.gewoon);
        EXPECT_EQ(db->naamTekst(p, 4, true), g.achternaamEerst);
    }
    // A person whose name the privacy filter hides.
    ClsPersoonRecord verborgen = persoon(u"Vries"_s, u"Jan"_s, QString());
    // The value -1 stands for a withheld surname, unlike an absent one: the text set for
    // publication takes its place.
    verborgen.AchternaamId = -1;
    Nsinstellingen::PreferencesPrivacy.TextToPublish = u"Niet publiceren"_s;
    EXPECT_EQ(db->naamTekst(verborgen, 4, false), u"Jan Niet publiceren"_s);
    // With no text set, the surname drops out together with its space, leaving "Jan". This also
    // puts the global setting back.
    Nsinstellingen::PreferencesPrivacy.TextToPublish.clear();
    EXPECT_EQ(db->naamTekst(verborgen, 4, false), u"Jan"_s);
}

TEST_F(NamenTest, LevensjarenInDeWeergavenaam)
{
    using P = ClsPersoonRecord;
    // Day and month are fixed because only the year is shown here; the qualification and the era
    // supply the signs around it.
    const auto datum = [](int jaar, DatumKwalificatie k = DatumKwalificatie::Exact, bool vc = false) {
        ClsDatum d = ClsDatum::Maak(1, 1, jaar);
        d.zetKwalificatie(k);
        d.zetVoorChristus(vc);
        return d;
    };
    struct Geval {
        ClsDatum geboorte, doop, overlijden, begrafenis;
        bool levenloos;
        QString verwacht;
    };
    // Baptism stands in for a missing birth and is marked ~, burial for a missing death and is
    // marked []. About, after and before show as ±, > and <, and years before Christ get a minus
    // sign, so 50 to 10 BC reads "-50--10". If only one end is known, "geb." or "ovl." says which.
    // A stillborn person gets a single year, from birth or else from death, or just the word.
    const Geval gevallen[] = {
        {datum(1850), {}, datum(1921), {}, false, u", 1850-1921"_s},
        {{}, datum(1850), {}, datum(1921), false, u", ~1850-[]1921"_s},
        {datum(1850, DatumKwalificatie::Omstreeks), {}, datum(1921, DatumKwalificatie::Na), {}, false, u", ±1850->1921"_s},
        {datum(1850), {}, {}, {}, false, u", geb. 1850"_s},
        {{}, datum(1850), {}, {}, false, u", geb. ~1850"_s},
        {{}, {}, {}, datum(1921), false, u", ovl. []1921"_s},
        {datum(50, DatumKwalificatie::Exact, true), {}, datum(10, DatumKwalificatie::Exact, true), {}, false, u", -50--10"_s},
        {datum(1901), {}, {}, {}, true, u", 1901 levenloos"_s},
        {{}, {}, datum(1901, DatumKwalificatie::Voor), {}, true, u", <1901 levenloos"_s},
        {{}, {}, {}, {}, true, u", levenloos"_s},
    };
    for (const Geval& g : gevallen) {
        P p = persoon(u"Vries"_s, u"Jan"_s, u"de"_s);
        p.DatumGeboorte = g.geboorte;
        p.DatumDoop = g.doop;
        p.d_datumOverlijden = g.overlijden;
        p.DatumLijkbezorging = g.begrafenis;
        p.zetVlag(P::LevenloosGeboren, g.levenloos);
        p.zetVlag(P::Overleden, true);
        const QString naam = db->persoonWeergavenaam(p, false, true);
        // Only the start and the end are compared, because an age may stand between the name and
        // the years.
        EXPECT_TRUE(naam.startsWith(u"Jan de Vries"_s)) << naam.toStdString();
        EXPECT_TRUE(naam.endsWith(g.verwacht)) << naam.toStdString() << " / " << g.verwacht.toStdString();
    }
    // A default record gives an empty string, without stray commas or spaces.
    EXPECT_EQ(db->persoonWeergavenaam(ClsPersoonRecord(), false, false), QString());
}

TEST_F(NamenTest, RelatiesEnKinderenInDeWeergavenaam)
{
    using P = ClsPersoonRecord;
    P jan = persoon(u"Vries"_s, u"Jan"_s, u"de"_s);
    // The id from the helper is cleared, so that voegPersoonToe() assigns one; its return value is
    // used from here on.
    jan.Id = 0;
    jan.d_datumOverlijden = ClsDatum();
    jan.DatumLijkbezorging = ClsDatum::Maak(1, 1, 1921);
    jan.zetVlag(P::Overleden, true);
    const uint32_t j = db->voegPersoonToe(jan, false);
    const uint32_t a = db->voegPersoonToe(maakPersoon(*db, 0, u"A"_s, u"A"_s, P::Vrouw), false);
    const uint32_t b = db->voegPersoonToe(maakPersoon(*db, 0, u"B"_s, u"B"_s, P::Vrouw), false);
    const uint32_t c = db->voegPersoonToe(maakPersoon(*db, 0, u"C"_s, u"C"_s, P::Vrouw), false);
    // A marriage dated 1875, a registered partnership without a date, living together 1890-1895.
    const auto relatie = [&](uint32_t partner, uint16_t vorm, ClsDatum aanvang, ClsDatum einde) {
        ClsRelatieRecord r;
        r.Init(db->nieuwRelatieRecord());
        r.Persoon1Id = j;
        r.Persoon2Id = partner;
        r.zetSoort(vorm);
        r.DatumAanvangRelatie = aanvang;
        r.DatumOntbintenis = einde;
        // The relation is stored before the link that refers to it by RelatieId.
        EXPECT_TRUE(db->schrijfRelatie(r, false));
        db->voegKoppelingToe(koppeling(j, partner, 1, r.RelatieId), false, true, true);
        return r.RelatieId;
    };
    // This id is kept because the children below are attached to the same relation.
    const uint32_t eerste = relatie(a, 0, ClsDatum::Maak(1, 5, 1875), {});
    relatie(b, 1, ClsDatum::Maak(1, 5, 1880), {});
    relatie(c, 2, ClsDatum::Maak(1, 1, 1890), ClsDatum::Maak(1, 1, 1895));
    // The second relation loses its date again: it shows "?".
    ClsRelatieRecord zonderDatum = db->leesRelatie(db->koppelingenVanPersoon(b, 1, false)[0].Koppeling.RelatieId, false);
    // The relation was stored with the year 1880 and loses it through bewaarRelatie(), so both the
    // text and the place in the list must follow the change. Woman b has one partner link, which
    // is why index 0 finds it.
    zonderDatum.DatumAanvangRelatie = ClsDatum();
    ASSERT_TRUE(db->bewaarRelatie(zonderDatum, false));
    for (int i = 0; i < 3; ++i) {
        const uint32_t k = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Kind"_s), false);
        kind(*db, k, j, eerste);
    }
    const QString naam = db->persoonWeergavenaam(db->kopieerPersoon(j), false, false);
    // The relation without a date comes first, the others follow by date. The letters g, x and s
    // belong to the forms 1, 0 and 2 passed above, and 3k counts the three children. The space
    // after the closing bracket is part of the text. No age appears, since there is no birth or
    // baptism date.
    EXPECT_EQ(naam, u"Jan de Vries, ovl. []1921 (g?, x1875, s1890-1895, 3k) "_s);
    const P zonderPartners = db->kopieerPersoon(db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Kees"_s), false));
    // Without partners and children the brackets are left out, and with them the space at the end.
    EXPECT_EQ(db->persoonWeergavenaam(zonderPartners, false, false), u"Kees Smit"_s);
}

// One tree in which the display name takes every branch: the life years (stillborn,
// baptism or burial only, years that cannot be shown), the age, the partner list (every
// relation kind, a relation that cannot be read, no or unshowable dates, dissolved, a
// date found only at the church marriage, the user's order, partners that are not in the
// tree or that the privacy filter withholds) and the children's count.
TEST_F(NamenTest, PersoonWeergavenaamShowsEveryBranchOfNameYearsPartnersAndChildren)
{
    using P = ClsPersoonRecord;
    // The present year comes from the clock, so that the recent birth and relation below stay
    // recent whenever the test runs.
    int jaarNu = 0;
    {
        ClsDatum vandaag;
        vandaag.Vandaag();
        jaarNu = vandaag.jaar();
    }
    const auto dag = [](int jaar, int maand = 1, DatumKwalificatie k = DatumKwalificatie::Exact) {
        return ClsDatum::Maak(1, maand, jaar, k);
    };
    // The changes in zet are applied before the person is added, so the stored record has them
    // from the start.
    const auto nieuw = [&](const QString& achternaam, const QString& voornaam, auto&& zet) {
        P p = maakPersoon(*db, 0, achternaam, voornaam);
        zet(p);
        return db->voegPersoonToe(p, false);
    };
    // The inner lambda must capture by value: it runs inside nieuw(), after this call has returned
    // and its parameters are gone.
    const auto dood = [&](ClsDatum geboren, ClsDatum overleden) {
        return [=](P& p) {
            p.DatumGeboorte = geboren;
            p.d_datumOverlijden = overleden;
            p.zetVlag(P::Overleden, true);
        };
    };
    struct Relatie {
        uint16_t vorm;
        ClsDatum aanvang, kerk, einde;
        int32_t volgorde = 0;
    };
    // Both partner links carry the user's position.
    const auto relatie = [&](uint32_t a, uint32_t b, const Relatie& r) {
        ClsRelatieRecord rec;
        rec.Init(db->nieuwRelatieRecord());
        rec.Persoon1Id = a;
        rec.Persoon2Id = b;
        rec.zetSoort(r.vorm);
        rec.DatumAanvangRelatie = r.aanvang;
        rec.DatumKerkelijkHuwelijkOfSamenlevingscontract = r.kerk;
        rec.DatumOntbintenis = r.einde;
        EXPECT_TRUE(db->schrijfRelatie(rec, false));
        ClsKoppelingRecord k = koppeling(a, b, 1, rec.RelatieId);
        k.Volgorde = r.volgorde;
        EXPECT_TRUE(db->voegKoppelingToe(k, false, true, true));
        return rec.RelatieId;
    };
    // Afwezig itself is used as a partner, + 1 as a child and + 2 as Wim's partner, so that links
    // point to persons who do not exist.
    constexpr uint32_t Afwezig = 90000;   // no person has this id or the next ones

    // Born 1 July 1850 and dead on 1 January 1921: 1921 - 1850 = 71, but the last birthday was not
    // reached, so the age shown is 70.
    const uint32_t jan = nieuw(u"Vries"_s, u"Jan"_s, [&](P& p) {
        dood(dag(1850, 7), dag(1921))(p);
        p.TussenvoegselId = int32_t(db->tussenvoegsels.tekstId(u"de"_s, true));
    });
    const uint32_t oud = nieuw(u"Bakker"_s, u"Anna"_s, dood(dag(1852), dag(1930)));
    const uint32_t eerste = relatie(jan, oud, {0, dag(1875), {}, dag(1890)});
    // The id of a relation that is missing, drawn before the others: it comes first of those
    // without dates.
    const uint32_t ontbrekend = db->nieuwRelatieRecord();
    relatie(jan, nieuw(u"Bakker"_s, u"Bep"_s, dood(dag(1853), dag(1931))), {1, {}, {}, {}});
    // The end date exists but its year is unknown. The relation still counts as dissolved, which
    // gives "s±1880-?" rather than "s±1880".
    relatie(jan, nieuw(u"Bakker"_s, u"Cor"_s, dood(dag(1854), dag(1932))),
            {2, dag(1880, 1, DatumKwalificatie::Omstreeks), {}, dag(ClsDatum::OnbekendJaar)});
    // The year 0 counts as a date when sorting, so this relation follows those without one, but it
    // cannot be shown and appears as "r?".
    relatie(jan, nieuw(u"Bakker"_s, u"Dina"_s, dood(dag(1855), dag(1933))), {3, dag(0), {}, {}});
    relatie(jan, nieuw(u"Bakker"_s, u"Els"_s, dood(dag(1856), dag(1934))), {4, dag(1882), {}, dag(1883)});
    // There is no start date, so the church marriage supplies both the year shown and the place in
    // the order: "x<1884".
    relatie(jan, nieuw(u"Bakker"_s, u"Fien"_s, dood(dag(1857), dag(1935))), {0, {}, dag(1884, 1, DatumKwalificatie::Voor), {}});
    // A partner link whose relation is missing, one to a person who is not in the tree, and
    // a recent partnership with a partner born in living memory.
    const uint32_t gerda = nieuw(u"Bakker"_s, u"Gerda"_s, dood(dag(1858), dag(1936)));
    EXPECT_TRUE(db->voegKoppelingToe(koppeling(jan, gerda, 1, ontbrekend), false, true, true));
    // This link uses the existing relation of 1875, but its partner is not in the tree, so the
    // name must not show that marriage twice.
    EXPECT_TRUE(db->voegKoppelingToe(koppeling(jan, Afwezig, 1, eerste), false, true, true));
    // Hanna is 30 years or so old and not marked as deceased. She is the partner whom the privacy
    // cases below affect; the other partners died in the 1930s.
    const uint32_t jong = nieuw(u"Bakker"_s, u"Hanna"_s, [&](P& p) { p.DatumGeboorte = dag(jaarNu - 30); });
    relatie(jan, jong, {0, dag(jaarNu - 5), {}, {}});
    for (int i = 0; i < 2; ++i)
        kind(*db, nieuw(u"Vries"_s, u"Kind"_s, dood(dag(1876 + i), dag(1950))), jan, eerste);
    // A third child link, to a person who is not there. The name has to say 2k, so links alone are
    // not what is counted.
    kind(*db, Afwezig + 1, jan, eerste);

    // The user's order against the dates; a person whose partners are all absent.
    const uint32_t piet = nieuw(u"Smit"_s, u"Piet"_s, [&](P& p) {
        dood(dag(1870), dag(1940))(p);
        p.zetVlag(P::HandmatigeSorteringPartner, true);
    });
    // The places 2 and 1 run against the years 1895 and 1905. With the flag for manual order set
    // on Piet, the result is "x1905, x1895"; by date it would be the reverse.
    relatie(piet, nieuw(u"Smit"_s, u"Ria"_s, dood(dag(1871), dag(1941))), {0, dag(1895), {}, {}, 2});
    relatie(piet, nieuw(u"Smit"_s, u"Sara"_s, dood(dag(1872), dag(1942))), {0, dag(1905), {}, {}, 1});
    const uint32_t wim = nieuw(u"Smit"_s, u"Wim"_s, dood(dag(1870), dag(1940)));
    // Wim's one partner is absent, so the name must end after the years, without empty brackets.
    EXPECT_TRUE(db->voegKoppelingToe(koppeling(wim, Afwezig + 2, 1, 4243), false, true, true));

    // For a stillborn person the baptism year is shown without the ~ it gets otherwise: "1901
    // levenloos", with age 0.
    const uint32_t levenloos = nieuw(u"Smit"_s, u"Kees"_s, [&](P& p) {
        p.DatumDoop = dag(1901);
        p.zetVlag(P::LevenloosGeboren, true);
    });
    const uint32_t levenloosDood = nieuw(u"Smit"_s, u"Lies"_s, [&](P& p) {
        p.d_datumOverlijden = dag(1902, 1, DatumKwalificatie::Na);
        p.zetVlag(P::LevenloosGeboren, true);
    });
    // Baptism and burial also serve for the age, which is then marked as approximate: 1920 - 1850
    // gives "~70".
    const uint32_t doop = nieuw(u"Smit"_s, u"Mien"_s, [&](P& p) {
        p.DatumDoop = dag(1850);
        p.DatumLijkbezorging = dag(1920);
        p.zetVlag(P::Overleden, true);
    });
    // Neither the year 0 nor the unknown year can be shown, so age and years both disappear and
    // the plain name is left.
    const uint32_t ongeldig = nieuw(u"Smit"_s, u"Nel"_s, [&](P& p) {
        p.DatumGeboorte = dag(0);
        p.DatumLijkbezorging = dag(ClsDatum::OnbekendJaar);
        p.zetVlag(P::Overleden, true);
    });
    const uint32_t alleenBegraven = nieuw(u"Smit"_s, u"Otto"_s, [&](P& p) {
        p.DatumLijkbezorging = dag(1920, 1, DatumKwalificatie::Omstreeks);
        p.zetVlag(P::Overleden, true);
    });
    // From 1 July 1920 to 1 January 1921 is six months. The name says "6 maanden", or 0 when whole
    // years are asked for.
    const uint32_t baby = nieuw(u"Smit"_s, u"Baby"_s, dood(dag(1920, 7), dag(1921)));
    // Longer than the room a name is made in on the stack.
    const QString langeNaam = QString(150, u'a') + u"-"_s + QString(150, u'b');
    // The surname is 150 + 1 + 150 = 301 characters. Both dates fall on 1 January, so the age is
    // the full 71.
    const uint32_t lang = nieuw(langeNaam, u"Jan"_s, dood(dag(1850), dag(1921)));
    relatie(lang, nieuw(u"Bakker"_s, u"Tine"_s, dood(dag(1851), dag(1922))), {0, dag(1875), {}, {}});
    // Before Christ the earlier year has the larger number, so the age is 100 - 44 = 56.
    // Subtracting the years as written would make it negative.
    const uint32_t voorChristus = nieuw(u"Caesar"_s, QString(), [&](P& p) {
        p.DatumGeboorte = ClsDatum::Maak(1, 1, 100, DatumKwalificatie::Exact, true);
        p.d_datumOverlijden = ClsDatum::Maak(1, 1, 44, DatumKwalificatie::Exact, true);
        p.zetVlag(P::Overleden, true);
    });

    // In the order of their relations' dates (none first, then by relation id): the missing
    // relation, the one without dates, the year 0, 1875, about 1880, the relation kind 4 of
    // 1882 (no letter, no years), the church marriage before 1884; the recent one last.
    const QString partners = u"o?, g?, r?, x1875-1890, s\u00B11880-?, ?, x<1884"_s;
    const QString recent = QString::number(jaarNu - 5);
    // The two privacy modes differ in what is left of Hanna's relation: NietsPubliceren removes it
    // from the list, AlleenNaam keeps it as "x?" without its year.
    enum Privacy { Uit, NietsPubliceren, AlleenNaam };
    struct Geval {
        const char* wat;
        uint32_t id;
        bool achternaamEerst, heleJaren;
        Privacy privacy;
        QString verwacht;
    };
    // The long name comes first and shorter ones follow at once, which is what would bring out
    // text left behind in the shared room.
    const Geval gevallen[] = {
        {"a long name", lang, true, false, Uit, langeNaam + u", Jan, 71, 1850-1921 (x1875) "_s},
        {"every partner and child", jan, false, false, Uit, u"Jan de Vries, 70, 1850-1921 ("_s + partners + u", x"_s + recent + u", 2k) "_s},
        {"surname first, whole years", jan, true, true, Uit, u"Vries, Jan de, 70, 1850-1921 ("_s + partners + u", x"_s + recent + u", 2k) "_s},
        {"privacy withholds whole persons", jan, false, false, NietsPubliceren, u"Jan de Vries, 70, 1850-1921 ("_s + partners + u", 2k) "_s},
        {"privacy shows names only", jan, false, false, AlleenNaam, u"Jan de Vries, 70, 1850-1921 ("_s + partners + u", x?, 2k) "_s},
        {"user order", piet, false, false, Uit, u"Piet Smit, 70, 1870-1940 (x1905, x1895) "_s},
        {"only absent partners", wim, false, false, Uit, u"Wim Smit, 70, 1870-1940"_s},
        {"stillborn, baptised", levenloos, false, false, Uit, u"Kees Smit, 0, 1901 levenloos"_s},
        {"stillborn, death date only", levenloosDood, false, false, Uit, u"Lies Smit, 0, >1902 levenloos"_s},
        {"baptism and burial", doop, false, false, Uit, u"Mien Smit, ~70, ~1850-[]1920"_s},
        {"years that cannot be shown", ongeldig, false, false, Uit, u"Nel Smit"_s},
        {"burial only", alleenBegraven, true, false, Uit, u"Smit, Otto, ovl. []\u00B11920"_s},
        {"months old", baby, false, false, Uit, u"Baby Smit, 6 maanden, 1920-1921"_s},
        {"months old in whole years", baby, false, true, Uit, u"Baby Smit, 0, 1920-1921"_s},
        {"before Christ, no first name", voorChristus, true, false, Uit, u"Caesar, 56, -100--44"_s},
    };
    // As in the program, the partner order reads the relations' dates from the open tree.
    Nskestrum::OpenDatabase = db.get();
    // Room lent to every case in turn, from a long name and names with partners to
    // shorter ones: nothing of one name may stay in the next.
    ClsDatabase::Weergavenaamruimte ruimte;
    for (const Geval& g : gevallen) {
        auto& privacy = Nsinstellingen::PreferencesPrivacy;
        // Every case starts from default privacy settings, so the cases after the two privacy ones
        // run unfiltered again.
        privacy = {};
        if (g.privacy != Uit) {
            privacy.Active = true;
            // With these limits Hanna, born 30 years ago, and her relation of 5 years ago fall
            // under the filter, while Jan, who died in 1921, does not.
            privacy.YearsAfterBirth = 100;
            privacy.YearsAfterDeath = 20;
            privacy.YearsAfterRelation = 75;
            privacy.PublishNothing = g.privacy == NietsPubliceren;
            privacy.PublishName = g.privacy == AlleenNaam;
        }
        const QString naam = db->persoonWeergavenaam(db->kopieerPersoon(g.id), g.achternaamEerst, g.heleJaren);
        EXPECT_EQ(naam, g.verwacht) << g.wat << ": " << naam.toStdString();
        // The same name is made a second time in the lent room and must match the same text, so
        // both ways of calling are held to one expectation.
        EXPECT_EQ(db->persoonWeergavenaam(db->kopieerPersoon(g.id), g.achternaamEerst, g.heleJaren, ruimte), g.verwacht)
            << g.wat << ", in lent room";
    }
    // The fixture destroys the database after the test, and the global pointer would then refer to
    // freed memory. The checks in the loop are EXPECTs, so a failed case still gets here.
    Nskestrum::OpenDatabase = nullptr;
    Nsinstellingen::PreferencesPrivacy = {};
}

TEST_F(NamenTest, AKeptWeergavenaamruimteFollowsRenamesTheOrderAndTheDatabase)
{
    // A room lent for a whole list keeps the name parts it made: the kept parts must give
    // way to a changed text under the same id, to the other order and to another tree
    // whose texts have the same ids.
    ClsDatabase::Weergavenaamruimte ruimte;
    const ClsPersoonRecord jan = persoon(u"Vries"_s, u"Jan"_s, u"de"_s);
    // Repeating the same person gives the room the chance to reuse its kept parts before a text
    // changes underneath them.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(db->persoonWeergavenaam(jan, false, false, ruimte), u"Jan de Vries"_s) << i;

    // The spelling changes under the same id, as the returned id confirms. The record jan is
    // untouched, so a part kept by id alone would still read "Vries".
    ASSERT_EQ(db->achternamen.wijzigSpelling(u"VRIES"_s, true), uint32_t(jan.AchternaamId));
    EXPECT_EQ(db->persoonWeergavenaam(jan, false, false, ruimte), u"Jan de VRIES"_s);
    EXPECT_EQ(db->persoonWeergavenaam(jan, true, false, ruimte), u"VRIES, Jan de"_s);
    // Back to the first order, to see that the parts made for the surname-first form are not used
    // here.
    EXPECT_EQ(db->persoonWeergavenaam(jan, false, false, ruimte), u"Jan de VRIES"_s);

    Testboom andereBoom;
    const std::unique_ptr<ClsDatabase> ander = andereBoom.maakEnOpen();
    ASSERT_TRUE(ander);
    ClsPersoonRecord piet;
    piet.Id = 1;
    piet.AchternaamId = int32_t(ander->achternamen.tekstId(u"Smit"_s, true));
    piet.VoornaamId = int32_t(ander->voornamen.tekstId(u"Piet"_s, true));
    piet.TussenvoegselId = int32_t(ander->tussenvoegsels.tekstId(u"ter"_s, true));
    // These three equalities are the point of the setup: if the ids differed, the room could tell
    // the two trees apart by id and the check below would prove nothing.
    ASSERT_EQ(piet.AchternaamId, jan.AchternaamId);
    ASSERT_EQ(piet.VoornaamId, jan.VoornaamId);
    ASSERT_EQ(piet.TussenvoegselId, jan.TussenvoegselId);
    EXPECT_EQ(ander->persoonWeergavenaam(piet, false, false, ruimte), u"Piet ter Smit"_s);
    // Returning to the first tree must bring back its own texts, not those just kept for the
    // second.
    EXPECT_EQ(db->persoonWeergavenaam(jan, false, false, ruimte), u"Jan de VRIES"_s);
}

TEST_F(NamenTest, TussenvoegselsConverteren)
{
    using P = ClsPersoonRecord;
    const uint32_t a = db->voegPersoonToe(maakPersoon(*db, 0, u"van der Berg"_s, u"Jan"_s), false);
    // Here the prefix stands behind the first name instead of before the surname; the conversion
    // has to take it from there and leave "Piet".
    const uint32_t b = db->voegPersoonToe(maakPersoon(*db, 0, u"Jansen"_s, u"Piet van"_s), false);
    // This person already has a prefix, so "de" must stay in the surname: "Kees ter de Wit", not a
    // replaced or doubled prefix.
    P heeftAl = maakPersoon(*db, 0, u"de Wit"_s, u"Kees"_s);
    heeftAl.TussenvoegselId = int32_t(db->tussenvoegsels.tekstId(u"ter"_s, true));
    const uint32_t c = db->voegPersoonToe(heeftAl, false);
    // The whole surname is a prefix. After conversion no surname is left, which the record shows
    // as AchternaamId 0.
    const uint32_t d = db->voegPersoonToe(maakPersoon(*db, 0, u"van der"_s, u"Mien"_s), false);
    db->converteerTussenvoegsels();
    // The list stands in the order of the new names, as a sort of it gives.
    const auto ids = [this] {
        std::vector<uint32_t> v;
        db->personen.voorElk([&v](const P& p) { v.push_back(p.Id); });
        return v;
    };
    // Copied before sorting, so that it can be compared with the order a full sort gives. Equal
    // lists mean the conversion itself left the persons in order, although "van der Berg" now
    // sorts as "Berg".
    const std::vector<uint32_t> naConversie = ids();
    db->sorteerPersonen();
    EXPECT_EQ(naConversie, ids());
    EXPECT_EQ(db->naamTekst(db->kopieerPersoon(a), 4, false), u"Jan van der Berg"_s);
    EXPECT_EQ(db->achternamen.geefTekst(uint32_t(db->kopieerPersoon(a).AchternaamId)), u"Berg"_s);
    EXPECT_EQ(db->voornamen.geefTekst(uint32_t(db->kopieerPersoon(b).VoornaamId)), u"Piet"_s);
    EXPECT_EQ(db->tussenvoegsels.geefTekst(uint32_t(db->kopieerPersoon(b).TussenvoegselId)), u"van"_s);
    EXPECT_EQ(db->naamTekst(db->kopieerPersoon(c), 4, false), u"Kees ter de Wit"_s);
    EXPECT_EQ(db->kopieerPersoon(d).AchternaamId, 0);
    EXPECT_EQ(db->tussenvoegsels.geefTekst(uint32_t(db->kopieerPersoon(d).TussenvoegselId)), u"van der"_s);
    ASSERT_TRUE(db->bewaarStamboom());
    // The first database object is destroyed before the same tree is opened again, so the name
    // checked below comes from what was saved, not from memory.
    db.reset();
    auto heropend = boom.open();
    ASSERT_TRUE(heropend);
    EXPECT_EQ(heropend->naamTekst(heropend->kopieerPersoon(a), 4, false), u"Jan van der Berg"_s);
}

} // namespace
