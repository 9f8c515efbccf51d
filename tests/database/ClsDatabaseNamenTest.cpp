#include "database/ClsDatabase.h"

#include "database/DatabaseTesthulp.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

TEST(TussenvoegselTest, SplitsingVolgensDeTabel)
{
    struct Geval {
        QString naam, rest, voorvoegsel;
    };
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
    };
    for (const Geval& g : gevallen) {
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
    verborgen.AchternaamId = -1;
    Nsinstellingen::PreferencesPrivacy.TextToPublish = u"Niet publiceren"_s;
    EXPECT_EQ(db->naamTekst(verborgen, 4, false), u"Jan Niet publiceren"_s);
    Nsinstellingen::PreferencesPrivacy.TextToPublish.clear();
    EXPECT_EQ(db->naamTekst(verborgen, 4, false), u"Jan"_s);
}

TEST_F(NamenTest, LevensjarenInDeWeergavenaam)
{
    using P = ClsPersoonRecord;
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
        EXPECT_TRUE(naam.startsWith(u"Jan de Vries"_s)) << naam.toStdString();
        EXPECT_TRUE(naam.endsWith(g.verwacht)) << naam.toStdString() << " / " << g.verwacht.toStdString();
    }
    EXPECT_EQ(db->persoonWeergavenaam(ClsPersoonRecord(), false, false), QString());
}

TEST_F(NamenTest, RelatiesEnKinderenInDeWeergavenaam)
{
    using P = ClsPersoonRecord;
    P jan = persoon(u"Vries"_s, u"Jan"_s, u"de"_s);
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
        EXPECT_TRUE(db->schrijfRelatie(r, false));
        db->voegKoppelingToe(koppeling(j, partner, 1, r.RelatieId), false, true, true);
        return r.RelatieId;
    };
    const uint32_t eerste = relatie(a, 0, ClsDatum::Maak(1, 5, 1875), {});
    relatie(b, 1, ClsDatum::Maak(1, 5, 1880), {});
    relatie(c, 2, ClsDatum::Maak(1, 1, 1890), ClsDatum::Maak(1, 1, 1895));
    // The second relation loses its date again: it shows "?".
    ClsRelatieRecord zonderDatum = db->leesRelatie(db->koppelingenVanPersoon(b, 1, false)[0].Koppeling.RelatieId, false);
    zonderDatum.DatumAanvangRelatie = ClsDatum();
    ASSERT_TRUE(db->bewaarRelatie(zonderDatum, false));
    for (int i = 0; i < 3; ++i) {
        const uint32_t k = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Kind"_s), false);
        kind(*db, k, j, eerste);
    }
    const QString naam = db->persoonWeergavenaam(db->kopieerPersoon(j), false, false);
    EXPECT_EQ(naam, u"Jan de Vries, ovl. []1921 (g?, x1875, s1890-1895, 3k) "_s);
    const P zonderPartners = db->kopieerPersoon(db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Kees"_s), false));
    EXPECT_EQ(db->persoonWeergavenaam(zonderPartners, false, false), u"Kees Smit"_s);
}

TEST_F(NamenTest, TussenvoegselsConverteren)
{
    using P = ClsPersoonRecord;
    const uint32_t a = db->voegPersoonToe(maakPersoon(*db, 0, u"van der Berg"_s, u"Jan"_s), false);
    const uint32_t b = db->voegPersoonToe(maakPersoon(*db, 0, u"Jansen"_s, u"Piet van"_s), false);
    P heeftAl = maakPersoon(*db, 0, u"de Wit"_s, u"Kees"_s);
    heeftAl.TussenvoegselId = int32_t(db->tussenvoegsels.tekstId(u"ter"_s, true));
    const uint32_t c = db->voegPersoonToe(heeftAl, false);
    const uint32_t d = db->voegPersoonToe(maakPersoon(*db, 0, u"van der"_s, u"Mien"_s), false);
    db->converteerTussenvoegsels();
    EXPECT_EQ(db->naamTekst(db->kopieerPersoon(a), 4, false), u"Jan van der Berg"_s);
    EXPECT_EQ(db->achternamen.geefTekst(uint32_t(db->kopieerPersoon(a).AchternaamId)), u"Berg"_s);
    EXPECT_EQ(db->voornamen.geefTekst(uint32_t(db->kopieerPersoon(b).VoornaamId)), u"Piet"_s);
    EXPECT_EQ(db->tussenvoegsels.geefTekst(uint32_t(db->kopieerPersoon(b).TussenvoegselId)), u"van"_s);
    EXPECT_EQ(db->naamTekst(db->kopieerPersoon(c), 4, false), u"Kees ter de Wit"_s);
    EXPECT_EQ(db->kopieerPersoon(d).AchternaamId, 0);
    EXPECT_EQ(db->tussenvoegsels.geefTekst(uint32_t(db->kopieerPersoon(d).TussenvoegselId)), u"van der"_s);
    ASSERT_TRUE(db->bewaarStamboom());
    db.reset();
    auto heropend = boom.open();
    ASSERT_TRUE(heropend);
    EXPECT_EQ(heropend->naamTekst(heropend->kopieerPersoon(a), 4, false), u"Jan van der Berg"_s);
}

} // namespace
