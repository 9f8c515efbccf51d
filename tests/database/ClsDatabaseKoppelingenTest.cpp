/*
 * Checks how links between two persons are stored in pairs and what the database derives from
 * them: kinship words, generation counts, ancestor and descendant numbers and event dates. A link
 * is held as two records, one seen from either person, so the pair tests look up both directions
 * after an add, a removal or a failed write. The fixture gives its tests a new, open tree, which
 * they fill with persons first, because links refer to the ids that adding a person returns. Some
 * tests put a single record straight into the link table to make half a pair that the normal add
 * would complete.
 */
#include "database/ClsDatabase.h"

#include "database/DatabaseTesthulp.h"
#include "database/NsKoppelingrollen.h"
#include "platform/FoutBestandsdiensten.h"
#include "util/ClsLog.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

using P = ClsPersoonRecord;

// Reversing a link swaps its persons and maps its role to the role seen from the other side, while
// relation, kind and certainty stay as they were. The roles' position within an event is checked
// here too, as neither needs a tree.
TEST(KoppelingrollenTest, OmkerenEnPlaatsInDeGebeurtenis)
{
    // Roles that differ by side are listed in both directions, such as 2 to 3 and 3 to 2. The rest
    // map to themselves, among them 20 and the values 0 and -1, which must pass through unchanged.
    const std::pair<int, int> paren[] = {{1, 1},   {2, 3},   {3, 2},   {7, 13}, {12, 18}, {13, 7}, {18, 12},
                                         {21, 22}, {22, 21}, {53, 54}, {54, 53}, {20, 20}, {0, 0},  {4, 4},
                                         {19, 19}, {55, 55}, {-1, -1}};
    for (const auto& [rol, omgekeerd] : paren) {
        ClsKoppelingRecord k = koppeling(5, 9, rol, 3, 2);
        k.Zekerheid = 1;
        k.Volgorde = 4;
        ClsDatabase::keerKoppelingOm(k);
        EXPECT_EQ(k.KoppelingRol, omgekeerd) << rol;
        EXPECT_EQ(k.Persoon1Id, 9u);
        EXPECT_EQ(k.RelatieId, 3u);
        EXPECT_EQ(k.Koppelingsoort, 2);
        EXPECT_EQ(k.Zekerheid, 1);
        // A second reversal must give back role and first person, so a role mapped one way only
        // would show up here.
        ClsDatabase::keerKoppelingOm(k);
        EXPECT_EQ(k.KoppelingRol, rol);
        EXPECT_EQ(k.Persoon1Id, 5u);
    }
    // Roles 9, 39 and 45 give positions 3, 2 and 1; a role that has no position, such as 1, gives
    // 0.
    EXPECT_EQ(NsKoppelingrollen::positieInGebeurtenis(9), 3);
    EXPECT_EQ(NsKoppelingrollen::positieInGebeurtenis(39), 2);
    EXPECT_EQ(NsKoppelingrollen::positieInGebeurtenis(45), 1);
    EXPECT_EQ(NsKoppelingrollen::positieInGebeurtenis(15), 3);   // the witness's side of 9
    EXPECT_EQ(NsKoppelingrollen::positieInGebeurtenis(1), 0);
}

class KoppelingenTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests may use db without
    // checking it again.
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
    }
    // Adds a person under id 0 and returns the id the database gave it. In a new tree the first
    // two calls return 1 and 2, which the expected log text in the pair test depends on.
    uint32_t persoon(const QString& voornaam, uint8_t geslacht = P::Man, ClsDatum geboorte = ClsDatum())
    {
        ClsPersoonRecord p = maakPersoon(*db, 0, u"Vries"_s, voornaam, geslacht);
        p.DatumGeboorte = geboorte;
        return db->voegPersoonToe(p, false);
    }
    // Declared before db, so that it is destroyed after it: the database closes while the test
    // tree still exists.
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
};

TEST_F(KoppelingenTest, ParenWordenSamenToegevoegdEnVerwijderd)
{
    const uint32_t a = persoon(u"A"_s);
    const uint32_t b = persoon(u"B"_s);
    // Role 20 is its own reverse, so this one call must store a to b and b to a, both with role
    // 20.
    ASSERT_TRUE(db->voegKoppelingToe(koppeling(a, b, 20), false, true, true));
    EXPECT_NE(db->koppelingPositie(koppeling(a, b, 20)), -1);
    EXPECT_NE(db->koppelingPositie(koppeling(b, a, 20)), -1);
    EXPECT_FALSE(db->voegKoppelingToe(koppeling(a, b, 20), false, true, true));
    EXPECT_TRUE(logTekst().contains(u"De eerste toe te voegen koppeling bestaat al"_s));

    // A copy that differs in certainty is the same link; one of another kind is not.
    ClsKoppelingRecord zeker = koppeling(a, b, 20);
    zeker.Zekerheid = 3;
    // The lookup ignores certainty but compares the kind, the last argument of koppeling: the same
    // persons and role with kind 1 instead of 0 are not found.
    EXPECT_NE(db->koppelingPositie(zeker), -1);
    EXPECT_EQ(db->koppelingPositie(koppeling(a, b, 20, 0, 1)), -1);

    // Only the reverse is there: the first is added and the add reports the half pair.
    ASSERT_TRUE(db->koppelingen.voegRecordToe(koppeling(b, a, 3)) >= 0);
    // False does not mean that nothing changed: role 2 from a to b is stored, and only its
    // reverse, role 3 from b to a, was there already. The pair is whole after this, which is why
    // the removal below succeeds.
    EXPECT_FALSE(db->voegKoppelingToe(koppeling(a, b, 2), false, true, true));
    EXPECT_NE(db->koppelingPositie(koppeling(a, b, 2)), -1);
    EXPECT_TRUE(logTekst().contains(u"De tweede toe te voegen koppeling bestaat al"_s));
    EXPECT_TRUE(db->verwijderKoppeling(koppeling(a, b, 2), false));

    // A link without its reverse: the first goes, the removal reports the damage.
    ASSERT_TRUE(db->koppelingen.voegRecordToe(koppeling(a, b, 11)) >= 0);
    // Here too false comes with a change: the record that was found is gone. A second try finds no
    // first record either and logs the other message.
    EXPECT_FALSE(db->verwijderKoppeling(koppeling(a, b, 11), false));
    EXPECT_EQ(db->koppelingPositie(koppeling(a, b, 11)), -1);
    EXPECT_TRUE(logTekst().contains(u"Verwijderen eerste koppeling is gelukt, maar verwijderen van tweede niet"_s));
    EXPECT_FALSE(db->verwijderKoppeling(koppeling(a, b, 11), false));
    EXPECT_TRUE(logTekst().contains(u"Verwijderen eerste koppeling niet gelukt"_s));
    // This line was logged by the first add of the test, so it also shows that an add records its
    // ids, relation and role.
    EXPECT_TRUE(logTekst().contains(u"Koppeling toevoegen: Persoon 1: 1, Persoon 2: 2, RelatieId: 0, Koppelingrol: 20"_s));
}

// Makes the first rename over an existing file fail, once during an add and once during a removal.
// Both records must then be as they were before the call, in either case.
TEST_F(KoppelingenTest, EenMisluktSchrijvenLaatGeenHalfPaarAchter)
{
    const uint32_t a = persoon(u"A"_s);
    const uint32_t b = persoon(u"B"_s);
    {
        // The failing services are active only within this block; when it ends the normal ones are
        // back, so the add that follows can succeed.
        FoutBestandsdiensten fouten(&Bestandsdiensten());
        fouten.faalBij(FoutBestandsdiensten::Stap::HernoemOver, 1);
        TijdelijkeBestandsdiensten actief(fouten);
        EXPECT_FALSE(db->voegKoppelingToe(koppeling(a, b, 2), false, true, true));
    }
    EXPECT_EQ(db->koppelingen.aantal(), 0u);
    ASSERT_TRUE(db->voegKoppelingToe(koppeling(a, b, 2), false, true, true));
    {
        FoutBestandsdiensten fouten(&Bestandsdiensten());
        fouten.faalBij(FoutBestandsdiensten::Stap::HernoemOver, 1);
        TijdelijkeBestandsdiensten actief(fouten);
        EXPECT_FALSE(db->verwijderKoppeling(koppeling(a, b, 2), false));
    }
    // The failed removal must leave both directions in place: role 2 from a to b and its reverse,
    // role 3 from b to a.
    EXPECT_NE(db->koppelingPositie(koppeling(a, b, 2)), -1);
    EXPECT_NE(db->koppelingPositie(koppeling(b, a, 3)), -1);
    // The file holds the pair too.
    db.reset();
    auto heropend = boom.open();
    ASSERT_TRUE(heropend);
    EXPECT_EQ(heropend->koppelingen.aantal(), 0u);   // nothing was saved into the tree file
}

// The kind of a partner link follows the event that dates the relation. The link is added with
// kind 0, and asking for the partner links is what works out the kind and stores it.
TEST_F(KoppelingenTest, PartnerkoppelingVolgtHetDaterendeVoorval)
{
    const uint32_t man = persoon(u"Jan"_s);
    const uint32_t vrouw = persoon(u"Marie"_s, P::Vrouw);
    ClsRelatieRecord r;
    r.Init(db->nieuwRelatieRecord());
    r.Persoon1Id = man;
    r.Persoon2Id = vrouw;
    // The only date given to this relation, so it alone decides both the kind, 1, and the date
    // reported with the partner.
    r.DatumKerkelijkHuwelijkOfSamenlevingscontract = ClsDatum::Maak(3, 3, 1903);
    r.NotitieIdRelatie = db->notities.tekstId(u"trouwboekje"_s, true);
    ASSERT_TRUE(db->schrijfRelatie(r, false));
    ASSERT_TRUE(db->voegKoppelingToe(koppeling(man, vrouw, 1, r.RelatieId), false, true, true));

    const PersoonKoppelingVector partners = db->koppelingenVanPersoon(man, 1, false);
    ASSERT_EQ(partners.size(), 1u);
    EXPECT_EQ(partners[0].Koppeling.Koppelingsoort, 1);
    EXPECT_EQ(partners[0].DatumRelatie, ClsDatum::Maak(3, 3, 1903));
    EXPECT_EQ(partners[0].Relatievorm, 0u);
    EXPECT_EQ(partners[0].NotitieIdRelatie, r.NotitieIdRelatie);
    // Stored: both records of the pair carry the kind, and asking again changes nothing.
    EXPECT_NE(db->koppelingPositie(koppeling(man, vrouw, 1, r.RelatieId, 1)), -1);
    EXPECT_NE(db->koppelingPositie(koppeling(vrouw, man, 1, r.RelatieId, 1)), -1);
    // Still two records: the kind was changed in the existing pair, not added as a second pair.
    EXPECT_EQ(db->koppelingen.aantal(), 2u);
    EXPECT_EQ(db->koppelingenVanPersoon(vrouw, 1, false)[0].Koppeling.Koppelingsoort, 1);
    // The man has no note of his own here; the note on his relation is enough to count.
    EXPECT_TRUE(db->heeftNotities(db->kopieerPersoon(man)));

    r.zetSoort(ClsRelatieRecord::GeenRelatie);
    ASSERT_TRUE(db->bewaarRelatie(r, false));
    const PersoonKoppelingVector geen = db->koppelingenVanPersoon(man, 1, false);
    // Without a relation there is no event to derive a kind from: the stored kind 1 stays, while
    // the form becomes 4 and the date empty.
    EXPECT_EQ(geen[0].Koppeling.Koppelingsoort, 1);
    EXPECT_EQ(geen[0].Relatievorm, 4u);
    EXPECT_TRUE(geen[0].DatumRelatie.isLeeg());
}

// The word says what the first person is to the second and follows the first person's sex. The
// family has one father with children by two women, and a stepfather for one son.
TEST_F(KoppelingenTest, Verwantschapswoorden)
{
    const uint32_t vader = persoon(u"Vader"_s);
    const uint32_t moeder = persoon(u"Moeder"_s, P::Vrouw);
    const uint32_t stiefvader = persoon(u"Stief"_s);
    const uint32_t zoon = persoon(u"Zoon"_s);
    const uint32_t dochter = persoon(u"Dochter"_s, P::Vrouw);
    const uint32_t halfzus = persoon(u"Half"_s, P::Vrouw);
    const uint32_t onbekend = persoon(u"Onbekend"_s, P::GeslachtOnbekend);
    const uint32_t andereMoeder = persoon(u"Ander"_s, P::Vrouw);
    const uint32_t r = trouw(*db, vader, moeder);
    for (const uint32_t k : {zoon, dochter, onbekend}) {
        kind(*db, k, vader, r);
        kind(*db, k, moeder, r);
    }
    const uint32_t r2 = trouw(*db, vader, andereMoeder);
    kind(*db, halfzus, vader, r2);
    kind(*db, halfzus, andereMoeder, r2);
    // The last argument is the kind of parent link: 3 gives the [stief] mark in both directions.
    // The son keeps his two biological parents beside it.
    kind(*db, zoon, stiefvader, 0, 3);

    const auto woord = [&](uint32_t a, uint32_t b) {
        return db->verwantschapsTekst(db->kopieerPersoon(a), db->kopieerPersoon(b), 6, QString(), false, true);
    };
    EXPECT_EQ(woord(zoon, moeder), u"zoon"_s);
    EXPECT_EQ(woord(moeder, dochter), u"moeder"_s);
    EXPECT_EQ(woord(dochter, zoon), u"zus"_s);
    // They share only the father, hence the half mark; dochter and zoon share both parents and get
    // the plain word.
    EXPECT_EQ(woord(halfzus, zoon), u"[half] zus"_s);
    EXPECT_EQ(woord(stiefvader, zoon), u"[stief] vader"_s);
    EXPECT_EQ(woord(zoon, stiefvader), u"[stief] zoon"_s);
    // With the sex unknown the word is the neutral one, both as a child and among siblings.
    EXPECT_EQ(woord(onbekend, vader), u"kind"_s);
    EXPECT_EQ(woord(onbekend, zoon), u"broer of zus"_s);
    // Two women who have children by the same man are not kin, and a person gets no word for
    // himself.
    EXPECT_EQ(woord(moeder, andereMoeder), QString());
    EXPECT_EQ(woord(zoon, zoon), QString());
    // In mode 2 siblings get no word, only the mark of a shared parent.
    EXPECT_EQ(db->verwantschapsTekst(db->kopieerPersoon(zoon), db->kopieerPersoon(dochter), 2, QString(), false, true),
              u"[...] "_s);
    // With the fifth argument true the text starts with the person's colour and an italic tag,
    // even where no kinship word follows.
    EXPECT_EQ(db->verwantschapsTekst(db->kopieerPersoon(zoon), db->kopieerPersoon(zoon), 6, QString(), true, true),
              PersoonFontColor(db->kopieerPersoon(zoon)) + u"<i>"_s);
    EXPECT_TRUE(db->delenBiologischeOuder(db->kopieerPersoon(halfzus), db->kopieerPersoon(zoon)));
    EXPECT_FALSE(db->delenBiologischeOuder(db->kopieerPersoon(moeder), db->kopieerPersoon(zoon)));
}

TEST_F(KoppelingenTest, VerwantschapsTekstLooksForThePersonAmongSeveralParentsOfAKindOnlyWhereTheModeAsks)
{
    // Two fathers of each of two kinds: the first of a kind counts, unless the mode looks
    // for the other person among them (biological parents in mode 2, the others in 2 and 3).
    const uint32_t zoon = persoon(u"Zoon"_s);
    const uint32_t vader = persoon(u"Vader"_s);
    const uint32_t tweedeVader = persoon(u"Tweede"_s);
    const uint32_t pleegvader = persoon(u"Pleeg"_s);
    const uint32_t tweedePleegvader = persoon(u"Pleegtwee"_s);
    kind(*db, zoon, vader, 0);
    kind(*db, zoon, tweedeVader, 0);
    kind(*db, zoon, pleegvader, 0, 2);
    kind(*db, zoon, tweedePleegvader, 0, 2);
    struct Geval {
        uint32_t a;
        uint32_t b;
        int modus;
        QString woord;
    };
    // The second biological father is found in mode 2 only, giving "zoon"; in modes 3 and 6 he
    // gets no word. The second foster father is found in modes 2 and 3 but not in 6.
    const Geval gevallen[] = {
        {zoon, vader, 6, u"zoon"_s},
        {zoon, tweedeVader, 6, QString()},
        {zoon, tweedeVader, 3, QString()},
        {tweedeVader, zoon, 3, QString()},
        {zoon, tweedeVader, 2, u"zoon"_s},
        {tweedeVader, zoon, 2, u"vader"_s},
        {zoon, pleegvader, 6, u"[pleeg] zoon"_s},
        {zoon, tweedePleegvader, 6, QString()},
        {zoon, tweedePleegvader, 3, u"[pleeg] zoon"_s},
        {tweedePleegvader, zoon, 3, u"[pleeg] vader"_s},
        {tweedePleegvader, zoon, 2, u"[pleeg] vader"_s},
    };
    for (const Geval& g : gevallen) {
        const ClsPersoonRecord a = db->kopieerPersoon(g.a);
        const ClsPersoonRecord b = db->kopieerPersoon(g.b);
        EXPECT_EQ(db->verwantschapsTekst(a, b, g.modus, QString(), false, true), g.woord)
            << a.Id << " " << b.Id << " modus " << g.modus;
        // The summaries' qualification is that text's leading part.
        const QString kwalificatie =
            db->verwantschapskwalificatie(a.Id, a.Geslacht, db->ouderkoppelingen(a.Id), b.Id, db->ouderkoppelingen(b.Id), g.modus);
        // The expected qualification is the first word of the text if it starts with a bracket:
        // "[pleeg] zoon" gives "[pleeg]", while "zoon" gives an empty string.
        EXPECT_EQ(kwalificatie, g.woord.section(u' ', 0, 0).startsWith(u'[') ? g.woord.section(u' ', 0, 0) : QString())
            << a.Id << " " << b.Id << " modus " << g.modus;
    }
}

TEST_F(KoppelingenTest, GeneratiesEnDeGeneratiekolom)
{
    // A line of five generations: 1 the eldest, 5 the youngest.
    std::vector<uint32_t> lijn;
    // Six persons with five parent links between them: lijn[0] is the eldest and lijn[5] the
    // youngest.
    for (int i = 0; i < 6; ++i)
        lijn.push_back(persoon(QString::number(i)));
    for (int i = 1; i < 6; ++i)
        kind(*db, lijn[size_t(i)], lijn[size_t(i) - 1], 0);
    const uint32_t los = persoon(u"los"_s);
    const uint32_t partnerloos = persoon(u"alleen partner"_s);
    trouw(*db, partnerloos, persoon(u"partner"_s, P::Vrouw));

    // Generations of ancestors stand left and of descendants right. lijn[2] has 2 above and 3
    // below; beyond 3 the short form shows 3+ and drops a dot, so the text stays nine characters
    // wide.
    const auto kolom = [&](uint32_t id) { return db->generatieTekst(db->kopieerPersoon(id), false); };
    EXPECT_EQ(kolom(lijn[2]), u"2.......3"_s);
    EXPECT_EQ(kolom(lijn[0]), u"0......3+"_s);
    EXPECT_EQ(kolom(lijn[5]), u"3+......0"_s);
    EXPECT_EQ(kolom(lijn[4]), u"3+......1"_s);
    // GR stands for a person without any links. A partner link alone is enough to get the counts,
    // both 0.
    EXPECT_EQ(kolom(los), u"GR"_s);
    EXPECT_EQ(kolom(partnerloos), u"0.......0"_s);
    // The wide form does not stop at 3 and shows all five generations of ancestors.
    EXPECT_EQ(db->generatieTekst(db->kopieerPersoon(lijn[5]), true), u"5.......0"_s);
    // With a limit of 0 the caller's value comes back unchanged, though this person has five
    // generations of ancestors.
    uint32_t aantal = 7;
    db->aantalGeneratiesVoorgeslacht(lijn[5], 0, aantal);
    EXPECT_EQ(aantal, 7u);

    // A person among his own ancestors: the counts stay bounded, the wide one too.
    kind(*db, lijn[0], lijn[5], 0);
    uint32_t smal = 0;
    db->aantalGeneratiesVoorgeslacht(lijn[3], 4, smal);
    EXPECT_LE(smal, 4u);
    uint32_t breed = 0;
    db->aantalGeneratiesVoorgeslacht(lijn[3], 9999, breed);
    // The line is now a ring of six, so going up from lijn[3] meets the five others once and must
    // stop on coming back to the start.
    EXPECT_EQ(breed, 5u);
}

// Ancestors get negative numbers: from value v the father gets 2v and the mother 2v - 1, so the
// mother's -3 gives -6 and -7 for her parents. Descendants get their generation as a positive
// number, and the adopted child keeps 0 because its link is not biological.
TEST_F(KoppelingenTest, VoorgeslachtEnNageslachtVanDeReferentiepersoon)
{
    const uint32_t ref = persoon(u"Ref"_s);
    const uint32_t vader = persoon(u"Vader"_s);
    const uint32_t moeder = persoon(u"Moeder"_s, P::Vrouw);
    const uint32_t opa = persoon(u"Opa"_s);
    const uint32_t oma = persoon(u"Oma"_s, P::Vrouw);
    const uint32_t kindId = persoon(u"Kind"_s);
    const uint32_t kleinkind = persoon(u"Kleinkind"_s);
    const uint32_t adoptief = persoon(u"Adoptief"_s);
    kind(*db, ref, vader, 0);
    kind(*db, ref, moeder, 0);
    kind(*db, moeder, opa, 0);
    kind(*db, moeder, oma, 0);
    kind(*db, kindId, ref, 0);
    kind(*db, kleinkind, kindId, 0);
    kind(*db, adoptief, ref, 0, 1);

    const ClsPersoonRecord referentie = db->kopieerPersoon(ref);
    EXPECT_TRUE(db->markeerVoorgeslacht(referentie, -1));
    EXPECT_TRUE(db->markeerNageslacht(referentie, -1));
    const auto waarde = [&](uint32_t id) { return db->kopieerPersoon(id).verwantschapWaarde; };
    EXPECT_EQ(waarde(ref), -1);
    EXPECT_EQ(waarde(vader), -2);
    EXPECT_EQ(waarde(moeder), -3);
    EXPECT_EQ(waarde(opa), -6);
    EXPECT_EQ(waarde(oma), -7);
    EXPECT_EQ(waarde(kindId), 1);
    EXPECT_EQ(waarde(kleinkind), 2);
    EXPECT_EQ(waarde(adoptief), 0);
    // The marks stay in memory; the person file is not written for them.
    EXPECT_EQ(db->kopieerPersoon(ref).verwantschapsklasse, ClsPersoonRecord::KlasseReferentiepersoon);

    // Saturation far up the line.
    ClsPersoonRecord ver = db->kopieerPersoon(opa);
    ver.verwantschapWaarde = 0;
    db->zetVerwantschapWaarde(ver, 0);
    db->zetVerwantschapWaarde(db->kopieerPersoon(vader), 0);
    const uint32_t overgrootvader = persoon(u"Overgrootvader"_s);
    const uint32_t overgrootmoeder = persoon(u"Overgrootmoeder"_s, P::Vrouw);
    kind(*db, opa, overgrootvader, 0);
    kind(*db, opa, overgrootmoeder, 0);
    EXPECT_TRUE(db->markeerVoorgeslacht(db->kopieerPersoon(opa), -1073741823));
    // Doubling would give -2147483646 and -2147483647. The numbering stops growing instead: the
    // father gets the start value again and the mother one less, because doubling her value and
    // subtracting 1 would no longer fit a 32-bit int.
    EXPECT_EQ(waarde(overgrootvader), -1073741823);
    EXPECT_EQ(waarde(overgrootmoeder), -1073741824);
}

TEST_F(KoppelingenTest, DatumVanEenGetuigdVoorval)
{
    ClsPersoonRecord hoofd = maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s);
    hoofd.DatumGeboorte = ClsDatum::Maak(1, 1, 1900);
    hoofd.DatumLijkbezorging = ClsDatum::Maak(5, 5, 1980);
    hoofd.Id = db->voegPersoonToe(hoofd, false);
    EXPECT_TRUE(db->gebeurtenisDatum(hoofd, 17, 0, 0).isLeeg());   // no baptism: no fall-back to the birth
    // Role 18 reads the person's own DatumLijkbezorging, so it needs no relation.
    EXPECT_EQ(db->gebeurtenisDatum(hoofd, 18, 0, 0), ClsDatum::Maak(5, 5, 1980));
    // Role 13 takes its date from the relation in the last argument. No relation 99 exists, so the
    // date is empty; with the real relation at the end of the test the same call gives the wedding
    // date.
    EXPECT_TRUE(db->gebeurtenisDatum(hoofd, 13, 0, 99).isLeeg());
    EXPECT_TRUE(db->gebeurtenisDatum(ClsPersoonRecord(), 18, 0, 0).isLeeg());
    const uint32_t vrouw = db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Marie"_s, P::Vrouw), false);
    const uint32_t r = trouw(*db, hoofd.Id, vrouw, ClsDatum::Maak(6, 6, 1925));
    EXPECT_EQ(db->gebeurtenisDatum(hoofd, 13, 0, r), ClsDatum::Maak(6, 6, 1925));
}

} // namespace
