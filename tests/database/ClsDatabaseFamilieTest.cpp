/*
 * Runs the family and fact operations of ClsDatabase against a database freshly made in a Testboom
 * and compares the stored links, relations and facts with what is expected. A test builds its
 * people and starting links with small helpers, queues the answers to the questions it expects,
 * calls one operation and then reads back the tables, questions and messages. The base fixture
 * ends by running a consistency check over the link, relation, fact and media tables of the
 * database it still holds. Tests of failing writes repeat an operation on a new tree while a
 * wrapper around the file services makes one chosen step fail, so a half-finished operation must
 * pass the same check.
 */
#include "database/ClsDatabase.h"
#include "database/ClsTestdiensten.h"

#include "database/DatabaseTesthulp.h"
#include "database/ClsVensteraanroepen.h"
#include "platform/FoutBestandsdiensten.h"
#include "store/ClsMateriaalHoofdvenster.h"
#include "store/ClsTabelFout.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

using P = ClsPersoonRecord;
// Plain int, so that answers can stand in the int fields and vectors of the case tables as well as
// be passed to antwoord.
constexpr int Ja = Antwoord::Ja;
constexpr int Nee = Antwoord::Nee;

// The selection window as a script: the position it answers, and the names it was shown.
class ScriptSelectie final : public ClsVensteraanroepen {
public:
    // The position counts from zero in the list shown, so 1 picks the second name; -1 stands for
    // closing the window without a choice.
    explicit ScriptSelectie(int keuze) : m_keuze(keuze) {}
    // A copy would record into lists of its own, while a test reads those of the object whose
    // address it handed to the services.
    ScriptSelectie(const ScriptSelectie&) = delete;
    ScriptSelectie& operator=(const ScriptSelectie&) = delete;

    // Titles are appended, so their number also tells how often the window opened; the names are
    // those of the latest call. The same position is answered each time.
    int kiesPersoon(const QString& titel, const QStringList& teksten) override
    {
        titels.append(titel);
        getoond = teksten;
        return m_keuze;
    }
    QStringList titels;
    QStringList getoond;

private:
    int m_keuze;
};

// The user's read-only mode for the length of a scope.
struct AlleenLezen {
    // The flag is global, so it reaches whichever database is open. The destructor also runs when
    // an ASSERT leaves the test early, which keeps the mode from leaking into the next test. It
    // stores false and not the earlier value, so these scopes are not to be nested.
    AlleenLezen() { TabellenBeperkt.store(true); }
    ~AlleenLezen() { TabellenBeperkt.store(false); }
};

// Everything that must hold between the tables whatever an operation did: every link and
// every join has its reverse, every join names a fact that exists, every partner link and
// every relation index entry has its relation record, and no media link names an event of
// a relation that is gone.
QStringList samenhangsfouten(ClsDatabase& db)
{
    // Gives one text per broken rule and an empty list when all is in order. It collects instead
    // of asserting, so the caller can add its own context, such as the number of the write that
    // failed.
    QStringList fouten;
    // A link is stored twice, once as seen from each person. The child link (Jan, Kees, role 3)
    // needs its counterpart (Kees, Jan, role 2); a partner link has role 1 from both sides.
    // Turning a copy round and looking it up finds a pair of which one half is missing.
    for (const ClsKoppelingRecord& k : db.koppelingen.records()) {
        ClsKoppelingRecord omgekeerd = k;
        ClsDatabase::keerKoppelingOm(omgekeerd);
        if (db.koppelingPositie(omgekeerd) == -1)
            fouten << u"half paar %1-%2 rol %3"_s.arg(k.Persoon1Id).arg(k.Persoon2Id).arg(k.KoppelingRol);
        // Only partner links need a relation record. A parent and child link may carry a relation
        // id without one, as a single parent's children do, so roles 2 and 3 are left out here.
        // RelatieId 0 in the result means that no record was found.
        if (k.KoppelingRol == 1 && db.leesRelatie(k.RelatieId, false).RelatieId == 0)
            fouten << u"partnerkoppeling zonder relatie %1"_s.arg(k.RelatieId);
    }
    // Reads through the record number in the index and not by relation id, so an entry that points
    // at a deleted or unreadable record shows up.
    for (const ClsRelatieIndexRecord& index : db.relatieIndex.records()) {
        ClsRelatieRecord r;
        if (db.relaties.leesRecord(r, index.Recordnummer) != ClsDatarecordbestand::RecordLevend)
            fouten << u"indexregel zonder relatie %1"_s.arg(index.RelatieId);
    }
    for (const ClsFeitJoinRecord& j : db.feitenkoppelingen.records()) {
        ClsFeitJoinRecord omgekeerd = j;
        omgekeerd.keerOm();
        if (db.feitenkoppelingen.positieVanRecord(omgekeerd) < 0)
            fouten << u"half feitpaar %1"_s.arg(j.Id1);
        // Both directions of a join are in the table, so the fact can be on either side: {marie,
        // 1, feitId, 4} has it in Id2, its reverse in Id1.
        const uint32_t feit = j.Soort1 == Joinsoort::Feit ? j.Id1 : j.Id2;
        if (!db.feiten.bevat(feit))
            fouten << u"koppeling naar ontbrekend feit %1"_s.arg(feit);
    }
    using M = ClsMateriaalHoofdvenster;
    for (const ClsMateriaalJoinRecord& j : db.materiaalkoppelingen.records()) {
        // The event kind decides what GebeurtenisId refers to. For these four it is a relation id;
        // for another kind it may be something else, such as a person id, and looking that up as a
        // relation would report errors that are not there.
        const int32_t g = j.MateriaalGebeurtenis;
        const bool relatiegebeurtenis = g == M::GebeurtenisOndertrouw || g == M::GebeurtenisHuwelijk
            || g == M::GebeurtenisKerkelijkHuwelijk || g == M::GebeurtenisScheiding;
        if (relatiegebeurtenis && db.leesRelatie(j.GebeurtenisId, false).RelatieId == 0)
            fouten << u"materiaal bij verwijderde relatie %1"_s.arg(j.GebeurtenisId);
    }
    return fouten;
}

QStringList foutmeldingenVan(const ScriptGebruikersdiensten& diensten)
{
    // Keeps the messages of kind Fout in the order shown. Informational messages are dropped, so a
    // test that needs those reads meldingen itself.
    QStringList teksten;
    for (const auto& m : diensten.meldingen())
        if (m.soort == Meldingsoort::Fout)
            teksten << m.tekst;
    return teksten;
}

// A relation flagged childless, with its partner links.
uint32_t trouwKinderloos(ClsDatabase& db, uint32_t man, uint32_t vrouw)
{
    // The flag sits on the relation and not on either person, unlike P::Kinderloos, so both
    // partners can still have children with someone else.
    ClsRelatieRecord r;
    r.Init(db.nieuwRelatieRecord());
    r.Persoon1Id = man;
    r.Persoon2Id = vrouw;
    r.ZetKinderloos(true);
    // The record goes first because the partner link refers to it by id. If either step fails the
    // result is 0, which is no valid relation id.
    if (!db.schrijfRelatie(r, false) || !db.voegKoppelingToe(koppeling(man, vrouw, 1, r.RelatieId), false, true, true))
        return 0;
    return r.RelatieId;
}

// The fields of a link that the operations set.
using Velden = std::tuple<uint32_t, uint32_t, uint32_t, int, int32_t, int32_t, int32_t>;
Velden velden(const ClsKoppelingRecord& k)
{
    // As a tuple the fields get equality and ordering from the standard library, so single links
    // and whole tables compare with one EXPECT_EQ. Fields left out here are not covered by those
    // comparisons.
    return {k.Persoon1Id, k.Persoon2Id, k.RelatieId, k.KoppelingRol, k.Koppelingsoort, k.Zekerheid, k.Volgorde};
}

// Base of the family tests. Its helpers create people and look up links by person ids; a lookup
// that finds nothing gives a zeroed record, so tests check Persoon1Id for 0 to prove that a link
// is absent.
class GezinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Opening gives an empty pointer on failure. The fatal assertion then skips the test body,
        // but GoogleTest still calls TearDown, which is why that looks at db first.
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
    }
    void TearDown() override
    {
        // The pointer is also empty after tests that loop over trees of their own: they close each
        // database themselves and run the check inside the loop.
        if (db) {
            EXPECT_EQ(samenhangsfouten(*db).join(u"; "_s).toStdString(), "");
        }
    }

    // Everyone gets the surname Vries, which is why the questions spelled out in the tests read
    // "Jan Vries" or "Marie Vries". The flags are set before the record is added, so they are
    // stored with it. The result is the new person's id.
    uint32_t persoon(const QString& voornaam, uint8_t geslacht = P::Man, std::initializer_list<P::Vlag> vlaggen = {})
    {
        P p = maakPersoon(*db, 0, u"Vries"_s, voornaam, geslacht);
        for (const P::Vlag v : vlaggen)
            p.zetVlag(v, true);
        return db->voegPersoonToe(p, false);
    }
    // Builds the name with the database's own formatting, so an expected question does not depend
    // on how a name is put together.
    QString naam(uint32_t id) { return db->naamTekst(db->kopieerPersoon(id), 3, false); }

    // The child link from a parent to a child (all zero when there is none).
    ClsKoppelingRecord kindlink(uint32_t ouder, uint32_t kindId) { return db->doorloopKoppelingen(ouder, kindId, 3); }
    // A partner link can be asked for from either side, since both directions are stored with role
    // 1.
    ClsKoppelingRecord partnerlink(uint32_t a, uint32_t b) { return db->doorloopKoppelingen(a, b, 1); }
    // A snapshot in table order. Comparing two of them shows an added, removed, changed or moved
    // link, which is how the tests prove that a refused operation left the table alone.
    std::vector<Velden> alleKoppelingen()
    {
        std::vector<Velden> lijst;
        for (const ClsKoppelingRecord& k : db->koppelingen.records())
            lijst.push_back(velden(k));
        return lijst;
    }
    // Reads the services that belong to boom, with all questions since the start of the test.
    // Where a test puts a ScriptGebruikersdiensten of its own in place, the questions go there and
    // must be read from that object.
    QStringList vragen()
    {
        QStringList teksten;
        for (const ClsVraag& v : boom.diensten().vragen())
            teksten << v.tekst;
        return teksten;
    }

    // The order of these two matters: members are destroyed in reverse, so the database closes
    // before the tree it was opened from goes away.
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
};

// ---- Linking a child to its parents

TEST_F(GezinTest, OnmogelijkeKoppelingenWordenGeweigerdZonderWijziging)
{
    // Each person exists for one reason to refuse. The three children together give the states the
    // cases need: two biological parents, a partnerless mother, and a mother whose relation with
    // the new father is childless.
    const uint32_t jan = persoon(u"Jan"_s);
    const uint32_t marie = persoon(u"Marie"_s, P::Vrouw);
    const uint32_t kees = persoon(u"Kees"_s);
    const uint32_t onbekend = persoon(u"Sam"_s, P::GeslachtOnbekend);
    const uint32_t kinderloos = persoon(u"Piet"_s, P::Man, {P::Kinderloos});
    const uint32_t partnerloos = persoon(u"Els"_s, P::Vrouw, {P::Partnerloos});
    const uint32_t anna = persoon(u"Anna"_s, P::Vrouw);
    const uint32_t kind1 = persoon(u"Kind1"_s);   // father Jan, mother Marie
    const uint32_t kind2 = persoon(u"Kind2"_s);   // mother Els (partnerless)
    const uint32_t kind3 = persoon(u"Kind3"_s);   // mother Anna, in a childless relation with Kees
    const uint32_t relatie = trouw(*db, jan, marie);
    kind(*db, kind1, jan, relatie);
    kind(*db, kind1, marie, relatie);
    // nieuwRelatieRecord only hands out an id here; no relation is stored under it. The child thus
    // has one parent with an id of its own.
    kind(*db, kind2, partnerloos, db->nieuwRelatieRecord());
    ASSERT_NE(trouwKinderloos(*db, kees, anna), 0u);
    kind(*db, kind3, anna, db->nieuwRelatieRecord());

    // The ids 998 and 999 belong to nobody in this small tree. The first case combines a childless
    // parent with a missing child, and the message shows which test comes first. Sam's sex is
    // unknown, so he can be refused neither as a second father nor as a second mother; the message
    // is about both places being taken.
    const struct {
        uint32_t ouder;
        uint32_t kind;
        const char16_t* melding;
    } gevallen[] = {
        {kinderloos, 999, u"Ouder is kinderloos"},   // before the child is looked at
        {998, kind1, u"Ouder niet gevonden"},
        {jan, 999, u"Kind niet gevonden"},
        {jan, jan, u"Ouder en kind zijn gelijk"},
        {kees, kind1, u"Er is al een biologische vader aanwezig."},
        {anna, kind1, u"Er is al een biologische moeder aanwezig."},
        {onbekend, kind1, u"Er zijn al twee biologische ouders aanwezig."},
        {kees, kind2, u"Andere biologische ouder is partnerloos"},
        {kees, kind3, u"De relatie met de andere biologische ouder is kinderloos"},
    };
    // Taken once before all cases: since no case may change anything, each is compared with the
    // same starting table.
    const std::vector<Velden> vooraf = alleKoppelingen();
    for (const auto& geval : gevallen) {
        // New services for each case, so the messages and questions read below come from this call
        // alone.
        ScriptGebruikersdiensten diensten;
        db->koppelKindAanOuders(geval.ouder, geval.kind, 0, 0);
        EXPECT_EQ(foutmeldingenVan(diensten), QStringList{QString::fromUtf16(geval.melding)});
        // The refusal has to come before anything is offered to the user.
        EXPECT_TRUE(diensten.vragen().isEmpty());
        EXPECT_EQ(alleKoppelingen(), vooraf) << QString::fromUtf16(geval.melding).toStdString();
    }
}

TEST_F(GezinTest, NietBiologischeOuderStaatMeteenAlleenInEenEigenRelatie)
{
    // Jan has a partner on purpose: for a biological child she would be offered as the second
    // parent, for the kinds 1 to 4 she must be neither offered nor linked.
    const uint32_t jan = persoon(u"Jan"_s);
    const uint32_t marie = persoon(u"Marie"_s, P::Vrouw);
    trouw(*db, jan, marie);
    // A set, so that its size shows whether ids were reused: four children must give four
    // different relation ids.
    std::set<uint32_t> relaties;
    for (int32_t soort = 1; soort <= 4; ++soort) {
        const uint32_t k = persoon(u"Kind"_s + QString::number(soort));
        db->koppelKindAanOuders(jan, k, soort, 0);
        const ClsKoppelingRecord link = kindlink(jan, k);
        EXPECT_EQ(link.Koppelingsoort, soort);
        // A new child link takes the child's id as its order value.
        EXPECT_EQ(link.Volgorde, int32_t(k));
        EXPECT_EQ(db->leesRelatie(link.RelatieId, false).RelatieId, 0u);   // an id without a record
        relaties.insert(link.RelatieId);
        EXPECT_EQ(kindlink(marie, k).Persoon1Id, 0u);
    }
    EXPECT_EQ(relaties.size(), 4u);
    EXPECT_TRUE(boom.diensten().vragen().isEmpty());
}

TEST_F(GezinTest, TweedeBiologischeOuderKomtInDeRelatieVanHetPaar)
{
    // Partners already: the father's link moves into their relation, with its certainty.
    const uint32_t jan = persoon(u"Jan"_s);
    const uint32_t marie = persoon(u"Marie"_s, P::Vrouw);
    const uint32_t kees = persoon(u"Kees"_s);
    const uint32_t relatie = trouw(*db, jan, marie);
    // The father's link starts with an id of its own and with a certainty and an order that can be
    // recognised afterwards.
    ClsKoppelingRecord eigen = koppeling(jan, kees, 3, db->nieuwRelatieRecord());
    eigen.Zekerheid = 2;
    eigen.Volgorde = 9;
    ASSERT_TRUE(db->voegKoppelingToe(eigen, false, true, true));

    db->koppelKindAanOuders(marie, kees, 0, 0);
    // The moved link keeps certainty 2 but not order 9: what is expected is the order that
    // koppeling gives, in the relation of the couple.
    ClsKoppelingRecord verwacht = koppeling(jan, kees, 3, relatie);
    verwacht.Zekerheid = 2;
    EXPECT_EQ(velden(kindlink(jan, kees)), velden(verwacht));
    // Built anew and not adapted from the father's, so the mother's link is compared without his
    // certainty. Its order is the child's id, as for any new child link made here.
    verwacht = koppeling(marie, kees, 3, relatie);
    verwacht.Volgorde = int32_t(kees);
    EXPECT_EQ(velden(kindlink(marie, kees)), velden(verwacht));
    // Moving the father's link must not leave the old one behind: a leftover would make the count
    // 3.
    EXPECT_EQ(db->aantalOudersVanSoort(kees, 0), 2);
    EXPECT_TRUE(boom.diensten().vragen().isEmpty());
}

TEST_F(GezinTest, ZonderPartnerschapOntstaatEenRelatieMetHetIdVanDeKindkoppeling)
{
    // Jan and Marie are no partners yet and Jan's id is used for Kees alone, so that id can become
    // the couple's relation and his link can stay where it is.
    const uint32_t jan = persoon(u"Jan"_s);
    const uint32_t marie = persoon(u"Marie"_s, P::Vrouw);
    const uint32_t kees = persoon(u"Kees"_s);
    const uint32_t eigenId = db->nieuwRelatieRecord();
    kind(*db, kees, jan, eigenId);

    db->koppelKindAanOuders(marie, kees, 0, 0);
    // The id existed before the call but had no record; now it has one. Marie is the parent being
    // linked, yet the order of the two persons follows sex and not who came last.
    const ClsRelatieRecord relatie = db->leesRelatie(eigenId, false);
    EXPECT_EQ(relatie.RelatieId, eigenId);
    EXPECT_EQ(relatie.Persoon1Id, jan);   // the man first
    EXPECT_EQ(relatie.Persoon2Id, marie);
    EXPECT_EQ(relatie.Relatievorm(), ClsRelatieRecord::OnbekendeRelatie);
    // The relation needs its partner link too, or the couple would not find each other and the
    // child's parents would not show as partners.
    const ClsKoppelingRecord partner = partnerlink(marie, jan);
    EXPECT_EQ(partner.RelatieId, eigenId);
    EXPECT_EQ(kindlink(marie, kees).RelatieId, eigenId);
    EXPECT_EQ(kindlink(jan, kees).RelatieId, eigenId);
    EXPECT_TRUE(boom.diensten().vragen().isEmpty());
}

TEST_F(GezinTest, EenGedeeldKindIdWordtGeenRelatieVanAnderen)
{
    // Jan's children Kees and Wim share his single-parent id; Marie is Kees's mother only.
    const uint32_t jan = persoon(u"Jan"_s);
    const uint32_t marie = persoon(u"Marie"_s, P::Vrouw);
    const uint32_t kees = persoon(u"Kees"_s);
    const uint32_t wim = persoon(u"Wim"_s);
    const uint32_t gedeeld = db->nieuwRelatieRecord();
    kind(*db, kees, jan, gedeeld);
    kind(*db, wim, jan, gedeeld);

    db->koppelKindAanOuders(marie, kees, 0, 0);
    const uint32_t paar = kindlink(marie, kees).RelatieId;
    EXPECT_NE(paar, gedeeld);
    EXPECT_EQ(kindlink(jan, kees).RelatieId, paar);
    EXPECT_EQ(partnerlink(jan, marie).RelatieId, paar);
    EXPECT_EQ(kindlink(jan, wim).RelatieId, gedeeld);
    // No record may have been stored under the shared id, not even one that nobody refers to.
    EXPECT_EQ(db->leesRelatie(gedeeld, false).RelatieId, 0u);
}

TEST_F(GezinTest, EenPartnerWordtAlsTweedeOuderAangeboden)
{
    // Jan has four partners, but only Marie can be the mother. With one candidate left the
    // question names her directly and no list is opened.
    const uint32_t jan = persoon(u"Jan"_s);
    const uint32_t marie = persoon(u"Marie"_s, P::Vrouw);
    const uint32_t relatie = trouw(*db, jan, marie);
    // Never offered: a man, a childless woman, a woman in a childless relation.
    const uint32_t piet = persoon(u"Piet"_s);
    trouw(*db, jan, piet);
    // Els is childless as a person, while Anna below only is so in her relation with Jan. Both
    // must drop out, each through a different flag.
    const uint32_t els = persoon(u"Els"_s, P::Vrouw, {P::Kinderloos});
    trouw(*db, jan, els);
    trouwKinderloos(*db, jan, persoon(u"Anna"_s, P::Vrouw));

    const uint32_t kees = persoon(u"Kees"_s);
    // Answers are queued before the call, since the question is asked and answered inside it.
    boom.diensten().antwoord(Ja);
    db->koppelKindAanOuders(jan, kees, 0, 0);
    EXPECT_EQ(vragen(), QStringList{u"Ook koppelen aan "_s + naam(marie) + u" (de partner van "_s + naam(jan) + u")?"_s});
    EXPECT_EQ(kindlink(jan, kees).RelatieId, relatie);
    EXPECT_EQ(kindlink(marie, kees).RelatieId, relatie);
    EXPECT_EQ(kindlink(marie, kees).Volgorde, int32_t(kees));

    const uint32_t wim = persoon(u"Wim"_s);
    // Declining still links Jan, but outside his relation with Marie: otherwise Wim would seem to
    // be a child of the couple.
    boom.diensten().antwoord(Nee);
    db->koppelKindAanOuders(jan, wim, 0, 0);
    EXPECT_EQ(kindlink(marie, wim).Persoon1Id, 0u);
    const uint32_t alleen = kindlink(jan, wim).RelatieId;
    EXPECT_NE(alleen, relatie);

    // A later child of Jan alone joins Wim's id: one parent's children share it.
    const uint32_t ton = persoon(u"Ton"_s);
    // The last argument is 1 and no answer is queued for this call. The result is that of Nee: Jan
    // is linked alone.
    db->koppelKindAanOuders(jan, ton, 0, 1);
    EXPECT_EQ(kindlink(jan, ton).RelatieId, alleen);
}

TEST_F(GezinTest, AanbodHangtAfVanNietBiologischeOuders)
{
    // The child already has an adoptive parent. A woman there takes the place next to Jan, so
    // Marie is not offered; a man leaves it open and she is.
    const struct {
        uint8_t geslachtPleegouder;
        bool aangeboden;
    } gevallen[] = {{P::Vrouw, false}, {P::Man, true}};
    for (const auto& geval : gevallen) {
        // All cases share one database, so each makes its own Jan, Marie and child. Only the
        // services have to be new, to count the questions per case.
        ScriptGebruikersdiensten diensten;
        const uint32_t jan = persoon(u"Jan"_s);
        const uint32_t marie = persoon(u"Marie"_s, P::Vrouw);
        trouw(*db, jan, marie);
        const uint32_t kees = persoon(u"Kees"_s);
        kind(*db, kees, persoon(u"Adoptief"_s, geval.geslachtPleegouder), db->nieuwRelatieRecord(), 1);
        // Queued for both cases; where nothing is asked the answer stays unused and the count
        // below is 0.
        diensten.antwoord(Nee);
        db->koppelKindAanOuders(jan, kees, 0, 0);
        EXPECT_EQ(diensten.vragen().size(), geval.aangeboden ? 1 : 0);
    }
}

TEST_F(GezinTest, PartnerZonderRelatieWordtZonderPartnerdeelGevraagd)
{
    // Marie has a partner link to Jan, but the form of the relation says there is none. She is
    // still offered, and the question may not call her his partner. The record is built by hand to
    // set that form.
    const uint32_t jan = persoon(u"Jan"_s);
    const uint32_t marie = persoon(u"Marie"_s, P::Vrouw);
    ClsRelatieRecord r;
    r.Init(db->nieuwRelatieRecord());
    r.Persoon1Id = jan;
    r.Persoon2Id = marie;
    r.zetSoort(ClsRelatieRecord::GeenRelatie);
    ASSERT_TRUE(db->schrijfRelatie(r, false));
    ASSERT_TRUE(db->voegKoppelingToe(koppeling(jan, marie, 1, r.RelatieId), false, true, true));
    boom.diensten().antwoord(Nee);
    db->koppelKindAanOuders(jan, persoon(u"Kees"_s), 0, 0);
    EXPECT_EQ(vragen(), QStringList{u"Ook koppelen aan "_s + naam(marie) + u"?"_s});
}

TEST_F(GezinTest, TweePartnersGevenDeKeuzelijst)
{
    const uint32_t jan = persoon(u"Jan"_s);
    const uint32_t marie = persoon(u"Marie"_s, P::Vrouw);
    const uint32_t anna = persoon(u"Anna"_s, P::Vrouw);
    // The dates put the relations in a known order: Marie is at position 0 of the list and Anna at
    // position 1.
    trouw(*db, jan, marie, ClsDatum::Maak(1, 1, 1950));
    const uint32_t tweede = trouw(*db, jan, anna, ClsDatum::Maak(1, 1, 1960));
    // The three ways out: choose Anna, agree but close the window without a choice, or decline at
    // once. Only the first gives the child a second parent.
    const struct {
        int keuze;
        int antwoord;
        uint32_t tweedeOuder;
    } gevallen[] = {{1, Ja, anna}, {-1, Ja, 0}, {1, Nee, 0}};
    for (const auto& geval : gevallen) {
        ScriptGebruikersdiensten diensten;
        ScriptSelectie selectie(geval.keuze);
        // Puts the scripted questions and the scripted window in place together, for this round of
        // the loop. Both objects are declared before it, so they outlive it.
        const ClsTestdiensten alle({.gebruikersdiensten = &diensten, .vensteraanroepen = &selectie});
        const uint32_t k = persoon(u"Kind"_s);
        diensten.antwoord(geval.antwoord);
        db->koppelKindAanOuders(jan, k, 0, 0);
        ASSERT_EQ(diensten.vragen().size(), 1);
        // With several candidates the question names none of them; the names come in the window
        // that follows.
        EXPECT_EQ(diensten.vragen().front().tekst, u"Ook koppelen aan een van de partners van "_s + naam(jan) + u"?"_s);
        if (geval.antwoord == Ja) {
            EXPECT_EQ(selectie.titels, QStringList{u"Tweede ouder selecteren"_s});
            EXPECT_EQ(selectie.getoond, (QStringList{naam(marie), naam(anna)}));
        } else {
            EXPECT_TRUE(selectie.titels.isEmpty());
        }
        // One comparison covers all cases: without a link Persoon1Id is 0, the value the table
        // holds where nobody was chosen.
        EXPECT_EQ(kindlink(anna, k).Persoon1Id, geval.tweedeOuder);
        if (geval.tweedeOuder != 0) {
            EXPECT_EQ(kindlink(jan, k).RelatieId, tweede);
        }
        EXPECT_EQ(kindlink(marie, k).Persoon1Id, 0u);
    }
}

TEST_F(GezinTest, InEenRelatieWordtAlleenDieRelatieAangeboden)
{
    // Jan has the same two partners as in the test of the list, but here the caller also passes
    // the partner and the position of the relation on screen. Position 1 is Anna's relation, so
    // she alone is offered and no list appears.
    const uint32_t jan = persoon(u"Jan"_s);
    const uint32_t marie = persoon(u"Marie"_s, P::Vrouw);
    const uint32_t anna = persoon(u"Anna"_s, P::Vrouw);
    trouw(*db, jan, marie, ClsDatum::Maak(1, 1, 1950));
    const uint32_t tweede = trouw(*db, jan, anna, ClsDatum::Maak(1, 1, 1960));

    const uint32_t kees = persoon(u"Kees"_s);
    boom.diensten().antwoord(Ja);
    db->koppelKindAanOudersInRelatie(jan, anna, 1, kees, 0, 0);
    EXPECT_EQ(vragen(), QStringList{u"Ook koppelen aan "_s + naam(anna) + u" (de partner van "_s + naam(jan) + u")?"_s});
    EXPECT_EQ(kindlink(anna, kees).RelatieId, tweede);
    EXPECT_EQ(kindlink(jan, kees).RelatieId, tweede);

    // The other parent being the partner shown: the relation shown, not the first one.
    const uint32_t marieOpnieuw = trouw(*db, jan, marie, ClsDatum::Maak(1, 1, 1970));
    const uint32_t ton = persoon(u"Ton"_s);
    kind(*db, ton, marie, db->nieuwRelatieRecord());
    db->koppelKindAanOudersInRelatie(jan, marie, 2, ton, 0, 0);
    EXPECT_EQ(kindlink(jan, ton).RelatieId, marieOpnieuw);
    EXPECT_EQ(kindlink(marie, ton).RelatieId, marieOpnieuw);

    // A position outside the list offers nothing.
    const uint32_t wim = persoon(u"Wim"_s);
    // Jan has three relations, so position 5 matches none. He is linked to Wim all the same; only
    // the offer is dropped.
    db->koppelKindAanOudersInRelatie(jan, 0, 5, wim, 0, 0);
    // Still the single question about Kees from the start of the test: neither Ton nor Wim added
    // one.
    EXPECT_EQ(vragen().size(), 1);
    EXPECT_NE(kindlink(jan, wim).Persoon1Id, 0u);
}

TEST_F(GezinTest, EenMislukteStapLaatGeenHalfPaarAchter)
{
    // Linking the mother of a child whose father is no partner of hers writes a moved child
    // link, a partner pair, a relation and her own link; let each file write fail in turn.
    for (int n = 1;; ++n) {
        Testboom verse;
        db = verse.maakEnOpen();
        ASSERT_TRUE(db);
        const uint32_t jan = persoon(u"Jan"_s);
        const uint32_t marie = persoon(u"Marie"_s, P::Vrouw);
        const uint32_t kees = persoon(u"Kees"_s);
        const uint32_t wim = persoon(u"Wim"_s);
        // Wim shares the id on purpose. With an id of Kees alone the father's link could stay in
        // place, and the step that moves it, where a link could get lost, would not be tried.
        const uint32_t gedeeld = db->nieuwRelatieRecord();
        kind(*db, kees, jan, gedeeld);
        kind(*db, wim, jan, gedeeld);
        // Wraps the file services in use and passes the calls on. It is made after the family has
        // been stored, so only the writes of the operation under test are counted.
        FoutBestandsdiensten fouten(&Bestandsdiensten());
        fouten.faalBij(FoutBestandsdiensten::Stap::HernoemOver, n);
        {
            // The block puts the normal services back before the checks below, so these read
            // without disturbance.
            TijdelijkeBestandsdiensten actief(fouten);
            try {
                db->koppelKindAanOuders(marie, kees, 0, 0);
            } catch (const ClsTabelFout&) {
                // marking a person changed may raise; what was written stays whole
            }
        }
        EXPECT_EQ(samenhangsfouten(*db).join(u"; "_s).toStdString(), "") << "write " << n;
        EXPECT_NE(kindlink(jan, kees).Persoon1Id, 0u) << "write " << n;   // the father's link is never lost
        // Fewer than n calls means that the fault was not reached and the operation ran to its
        // end, so there is no later write left to try.
        const bool laatsteGehaald = fouten.aantalAanroepen(FoutBestandsdiensten::Stap::HernoemOver) < n;
        // The database has to close before verse goes out of scope at the end of the round. The
        // pointer is then empty for TearDown as well.
        db.reset();
        if (laatsteGehaald) {
            // Guards against a test that proves nothing: with four writes the loop ends at n = 5,
            // and a run with fewer writes would not cover the steps named above.
            EXPECT_GT(n, 4);
            break;
        }
        // An upper bound, so that an operation which keeps retrying cannot make the loop endless.
        ASSERT_LT(n, 60);
    }
}

TEST_F(GezinTest, AlleenLezenVerandertNiets)
{
    // Kees has a single parent, so outside read-only mode the first call below would move or
    // complete links and create a relation. That makes the unchanged tables mean something.
    const uint32_t jan = persoon(u"Jan"_s);
    const uint32_t marie = persoon(u"Marie"_s, P::Vrouw);
    const uint32_t kees = persoon(u"Kees"_s);
    kind(*db, kees, jan, db->nieuwRelatieRecord());
    const std::vector<Velden> vooraf = alleKoppelingen();
    const uint32_t relaties = db->relatieIndex.aantal();
    {
        // Linking, creating a relation and unlinking are all tried in this mode. The last two get
        // their answer in advance, so they do not stop at a question for which no answer was
        // queued.
        AlleenLezen alleenLezen;
        db->koppelKindAanOuders(marie, kees, 0, 0);
        db->koppelKindAanOuders(marie, persoon(u"Wim"_s), 2, 0);
        ClsPersoonNieuw verzoek;
        verzoek.persoon = db->kopieerPersoon(marie);
        db->maakRelatie(db->kopieerPersoon(jan), 0, verzoek, 2);
        db->ontkoppelOuderEnKind(jan, kees, ClsPersoonKoppeling(kindlink(jan, kees), db->kopieerPersoon(kees)), 2);
    }
    EXPECT_EQ(alleKoppelingen(), vooraf);
    // The links alone would not show a relation record stored without its partner link.
    EXPECT_EQ(db->relatieIndex.aantal(), relaties);
}

// ---- Unlinking a parent and a child

class OntkoppelenTest : public GezinTest {
protected:
    void SetUp() override
    {
        // The base has to run first: building the family needs the open database.
        GezinTest::SetUp();
        bouwGezin();
    }
    // Separate from SetUp because the tests that loop over new trees build the same family again
    // in each. It overwrites the ids below, so these belong to the latest tree.
    void bouwGezin()
    {
        jan = persoon(u"Jan"_s);
        marie = persoon(u"Marie"_s, P::Vrouw);
        kees = persoon(u"Kees"_s);
        relatie = trouw(*db, jan, marie);
        kind(*db, kees, jan, relatie);
        // Certainty 2 marks Marie's link. When the link is moved to another relation, the mark
        // shows that it was carried over and not made anew.
        ClsKoppelingRecord vanMarie = koppeling(marie, kees, 3, relatie);
        vanMarie.Zekerheid = 2;
        ASSERT_TRUE(db->voegKoppelingToe(vanMarie, false, true, true));
    }
    // The row of the children list of the person shown (Jan) or of the parents list (Kees).
    ClsPersoonKoppeling kinderrij() { return {kindlink(jan, kees), db->kopieerPersoon(kees)}; }
    // The same pair seen from the child: role 2 instead of 3, with the parent's record instead of
    // the child's. The wording of the questions follows from the row that is passed.
    ClsPersoonKoppeling ouderrij() { return {db->doorloopKoppelingen(kees, jan, 2), db->kopieerPersoon(jan)}; }

    uint32_t jan = 0, marie = 0, kees = 0, relatie = 0;
};

TEST_F(OntkoppelenTest, DeAndereOuderGaatMeeOfKrijgtEenEigenRelatie)
{
    // What became of Marie's link: gone, in a relation id of its own, or still in the couple's
    // relation.
    enum Marie { Weg, Verplaatst, Ongewijzigd };
    // With vooraf 0 the user is asked. The value 2 answers both questions with Yes; 1 unlinks Jan
    // and keeps Marie. Cancelling the first question counts as No. Both kinds of row go through
    // the table, since the outcome for the links must not depend on the list it was started from.
    const struct {
        bool vanuitKind;
        int vooraf;
        std::vector<int> antwoorden;
        int vragen;
        bool janWeg;
        Marie marie;
    } gevallen[] = {
        {false, 0, {Ja, Ja}, 2, true, Weg},
        {true, 0, {Ja, Nee}, 2, true, Verplaatst},
        {false, 0, {Nee}, 1, false, Ongewijzigd},
        {true, 0, {Antwoord::Annuleer}, 1, false, Ongewijzigd},
        {false, 2, {}, 0, true, Weg},
        {true, 1, {}, 0, true, Verplaatst},
    };
    for (const auto& geval : gevallen) {
        // Closes the database of SetUp, or in later rounds makes sure none is open, before db is
        // pointed at the new tree.
        db.reset();
        Testboom verse;
        db = verse.maakEnOpen();
        ASSERT_TRUE(db);
        bouwGezin();
        ScriptGebruikersdiensten diensten;
        for (const int a : geval.antwoorden)
            diensten.antwoord(a);
        if (geval.vanuitKind)
            db->ontkoppelOuderEnKind(jan, kees, ouderrij(), geval.vooraf);
        else
            db->ontkoppelOuderEnKind(jan, kees, kinderrij(), geval.vooraf);
        EXPECT_EQ(diensten.vragen().size(), geval.vragen);
        EXPECT_EQ(kindlink(jan, kees).Persoon1Id == 0, geval.janWeg);
        const ClsKoppelingRecord vanMarie = kindlink(marie, kees);
        switch (geval.marie) {
        case Weg: EXPECT_EQ(vanMarie.Persoon1Id, 0u); break;
        case Verplaatst:
            // Once Jan is no longer a parent, Marie's link may not stay in her relation with him,
            // or Kees would still seem to come from it. She gets another id, and her certainty
            // comes along.
            EXPECT_NE(vanMarie.RelatieId, relatie);
            EXPECT_NE(vanMarie.RelatieId, 0u);
            EXPECT_EQ(vanMarie.Zekerheid, 2);
            break;
        case Ongewijzigd: EXPECT_EQ(vanMarie.RelatieId, relatie); break;
        }
        EXPECT_EQ(samenhangsfouten(*db).join(u"; "_s).toStdString(), "");
        db.reset();
    }
}

TEST_F(OntkoppelenTest, EenMislukteStapVerliestDeAndereOuderNiet)
{
    // The same scheme of failing writes as for linking a child. The risk here is Marie's link:
    // moving it to another id must not pass through a state in which it is lost.
    for (int n = 1;; ++n) {
        db.reset();
        Testboom verse;
        db = verse.maakEnOpen();
        ASSERT_TRUE(db);
        bouwGezin();
        verse.diensten().antwoord(Ja);
        verse.diensten().antwoord(Nee);   // Marie keeps Kees, in a relation id of her own
        FoutBestandsdiensten fouten(&Bestandsdiensten());
        fouten.faalBij(FoutBestandsdiensten::Stap::HernoemOver, n);
        {
            TijdelijkeBestandsdiensten actief(fouten);
            // There is no catch around this call, so an exception that leaves the operation fails
            // the test.
            db->ontkoppelOuderEnKind(jan, kees, kinderrij(), 0);
        }
        EXPECT_EQ(samenhangsfouten(*db).join(u"; "_s).toStdString(), "") << "write " << n;
        // A missing link reads as all zeros, so this one comparison proves both that the link
        // exists and that it kept its content, whether it was moved or not.
        EXPECT_EQ(kindlink(marie, kees).Zekerheid, 2) << "write " << n;
        const bool laatsteGehaald = fouten.aantalAanroepen(FoutBestandsdiensten::Stap::HernoemOver) < n;
        db.reset();
        if (laatsteGehaald)
            break;
        ASSERT_LT(n, 30);
    }
}

TEST_F(OntkoppelenTest, DeVragenNoemenDeRijEnDeAndereOuder)
{
    // From the list of children the question starts with the parent; from the list of parents,
    // further down, it starts with the child. The second question follows the same order.
    boom.diensten().antwoord(Ja);
    boom.diensten().antwoord(Ja);
    db->ontkoppelOuderEnKind(jan, kees, kinderrij(), 0);
    EXPECT_EQ(vragen(), (QStringList{u"Koppeling opheffen tussen ouder Jan Vries en kind Kees Vries?"_s,
                                     u"Ook de koppeling opheffen tussen de andere ouder (Marie Vries) en kind Kees Vries?"_s}));

    // From here on the questions go to this object, so the second pair is counted from 0. Kees has
    // lost both parents by now, hence a new child in the same relation.
    ScriptGebruikersdiensten diensten;
    const uint32_t wim = persoon(u"Wim"_s);
    kind(*db, wim, jan, relatie);
    kind(*db, wim, marie, relatie);
    diensten.antwoord(Ja);
    diensten.antwoord(Nee);
    db->ontkoppelOuderEnKind(jan, wim, {db->doorloopKoppelingen(wim, jan, 2), db->kopieerPersoon(jan)}, 0);
    ASSERT_EQ(diensten.vragen().size(), 2);
    EXPECT_EQ(diensten.vragen()[0].tekst, u"Koppeling opheffen tussen kind Wim Vries en ouder Jan Vries?"_s);
    EXPECT_EQ(diensten.vragen()[1].tekst, u"Ook de koppeling opheffen tussen kind Wim Vries en de andere ouder Marie Vries?"_s);
}

TEST_F(OntkoppelenTest, AlleenEenBiologischePartnerLeidtTotDeTweedeVraag)
{
    // An adoptive parent, and a biological mother who is no partner of the father.
    const uint32_t wim = persoon(u"Wim"_s);
    const uint32_t anna = persoon(u"Anna"_s, P::Vrouw);
    const uint32_t eigen = db->nieuwRelatieRecord();
    kind(*db, wim, jan, eigen);
    kind(*db, wim, anna, eigen);
    const uint32_t ton = persoon(u"Ton"_s);
    kind(*db, ton, jan, db->nieuwRelatieRecord(), 1);
    kind(*db, ton, marie, relatie);

    boom.diensten().antwoord(Ja);
    db->ontkoppelOuderEnKind(jan, ton, {kindlink(jan, ton), db->kopieerPersoon(ton)}, 0);
    boom.diensten().antwoord(Ja);
    db->ontkoppelOuderEnKind(jan, wim, {kindlink(jan, wim), db->kopieerPersoon(wim)}, 0);
    // One question per call. A second one would have raised the count and needed an answer that
    // was not queued.
    EXPECT_EQ(vragen().size(), 2);
    EXPECT_EQ(kindlink(jan, ton).Persoon1Id, 0u);
    // The other parent keeps the link with its relation id, unlike a partner who stays behind
    // after a second question.
    EXPECT_EQ(kindlink(marie, ton).RelatieId, relatie);
    EXPECT_EQ(kindlink(jan, wim).Persoon1Id, 0u);
    EXPECT_EQ(kindlink(anna, wim).RelatieId, eigen);
}

TEST_F(OntkoppelenTest, OnbekendePersonenWordenGemeld)
{
    // Nobody has these ids. No answer is queued: the message must come before any question. It is
    // of kind Informatie, where linking a child reports the same texts as Fout.
    db->ontkoppelOuderEnKind(999, kees, kinderrij(), 0);
    db->ontkoppelOuderEnKind(jan, 998, kinderrij(), 0);
    const auto meldingen = boom.diensten().meldingen();
    ASSERT_EQ(meldingen.size(), 2);
    EXPECT_EQ(meldingen[0].soort, Meldingsoort::Informatie);
    EXPECT_EQ(meldingen[0].tekst, u"Ouder niet gevonden"_s);
    EXPECT_EQ(meldingen[1].tekst, u"Kind niet gevonden"_s);
    EXPECT_NE(kindlink(jan, kees).Persoon1Id, 0u);
}

// ---- Creating a relation

TEST_F(GezinTest, EenNieuweRelatieMetHaarPartnerkoppeling)
{
    // Two women, so neither takes the first place for being the man; then Jan, who does.
    const uint32_t marie = persoon(u"Marie"_s, P::Vrouw);
    const uint32_t anna = persoon(u"Anna"_s, P::Vrouw);
    const uint32_t jan = persoon(u"Jan"_s);
    ClsPersoonNieuw verzoek;
    verzoek.keuze = 2;
    verzoek.persoon = db->kopieerPersoon(anna);
    db->maakRelatie(db->kopieerPersoon(marie), 2, verzoek, 0);
    const ClsKoppelingRecord link = partnerlink(marie, anna);
    // The first relation of an empty database gets id 1, since no id was handed out before.
    EXPECT_EQ(link.RelatieId, 1u);
    EXPECT_EQ(link.Volgorde, 3);
    const ClsRelatieRecord eerste = db->leesRelatie(1, false);
    EXPECT_EQ(eerste.Persoon1Id, anna);   // the current person is no man: the partner first
    EXPECT_EQ(eerste.Persoon2Id, marie);
    EXPECT_EQ(eerste.Relatievorm(), 2);

    verzoek.persoon = db->kopieerPersoon(marie);
    // Now the current person is a man and comes first in the record, though Marie is the one in
    // the request.
    db->maakRelatie(db->kopieerPersoon(jan), 0, verzoek, 0);
    const ClsKoppelingRecord tweede = partnerlink(jan, marie);
    EXPECT_NE(tweede.RelatieId, 1u);
    EXPECT_EQ(db->leesRelatie(tweede.RelatieId, false).Persoon1Id, jan);
    EXPECT_TRUE(boom.diensten().vragen().isEmpty());   // nobody has children
}

TEST_F(GezinTest, DeNieuwePartnerWordtOuderVanDeKinderenZonderVader)
{
    // Marie has four children: two with Piet as biological father, one without a father and one
    // she adopted. Becoming Jan's partner may only touch the last two.
    const uint32_t marie = persoon(u"Marie"_s, P::Vrouw);
    const uint32_t piet = persoon(u"Piet"_s);
    const uint32_t jan = persoon(u"Jan"_s);
    const uint32_t eerder = trouw(*db, piet, marie);
    const uint32_t k1 = persoon(u"Een"_s);
    const uint32_t k2 = persoon(u"Twee"_s);
    const uint32_t k3 = persoon(u"Drie"_s);
    const uint32_t geadopteerd = persoon(u"Vier"_s);
    for (const uint32_t k : {k1, k3}) {
        kind(*db, k, piet, eerder);
        kind(*db, k, marie, eerder);
    }
    ClsKoppelingRecord eigen = koppeling(marie, k2, 3, db->nieuwRelatieRecord());
    // A mark on Marie's own link, to see below that it survives the move to the new relation.
    eigen.Zekerheid = 1;
    ASSERT_TRUE(db->voegKoppelingToe(eigen, false, true, true));
    kind(*db, geadopteerd, marie, db->nieuwRelatieRecord(), 1);

    ClsPersoonNieuw verzoek;
    verzoek.persoon = db->kopieerPersoon(jan);
    boom.diensten().antwoord(Ja);
    boom.diensten().antwoord(Ja);   // Jan's children now include the adopted one
    db->maakRelatie(db->kopieerPersoon(marie), 1, verzoek, 0);
    // Compared as one text, which also fixes the number and the order: first the current person's
    // children, then the partner's.
    EXPECT_EQ(vragen().join(u"|"_s).toStdString(),
              "Is Jan Vries de biologische vader van die kinderen van Marie Vries aan wie nog geen biologische vader is "
              "gekoppeld?|Is Marie Vries de biologische moeder van die kinderen van Jan Vries aan wie nog geen "
              "biologische moeder is gekoppeld?");
    const uint32_t nieuw = partnerlink(marie, jan).RelatieId;
    // The children of Piet keep him as father and stay in the earlier relation.
    for (const uint32_t k : {k1, k3}) {
        EXPECT_EQ(kindlink(jan, k).Persoon1Id, 0u);
        EXPECT_EQ(kindlink(marie, k).RelatieId, eerder);
    }
    // Jan's link is a new one in the new relation. Marie's moves there too, so both parents of
    // this child share one relation id.
    EXPECT_EQ(velden(kindlink(jan, k2)), velden(koppeling(jan, k2, 3, nieuw)));
    ClsKoppelingRecord verplaatst = koppeling(marie, k2, 3, nieuw);
    verplaatst.Zekerheid = 1;
    EXPECT_EQ(velden(kindlink(marie, k2)), velden(verplaatst));
    // An adopted child gets an adoptive father, not a biological one.
    EXPECT_EQ(kindlink(jan, geadopteerd).Koppelingsoort, 1);
    EXPECT_EQ(kindlink(jan, geadopteerd).RelatieId, nieuw);
    // Asked about Jan's children next, Marie keeps one adoptive link, now in the relation.
    EXPECT_EQ(db->aantalOudersVanSoort(geadopteerd, 1), 2);
    EXPECT_EQ(kindlink(marie, geadopteerd).RelatieId, nieuw);
}

TEST_F(GezinTest, AlleenDeKinderenWaarDeVraagOverGaatVeranderen)
{
    // Marie is step-mother of Jan's son and adoptive mother of a child whose father is Piet.
    const uint32_t marie = persoon(u"Marie"_s, P::Vrouw);
    const uint32_t jan = persoon(u"Jan"_s);
    const uint32_t piet = persoon(u"Piet"_s);
    const uint32_t zoon = persoon(u"Zoon"_s);
    const uint32_t vanPiet = persoon(u"Pleeg"_s);
    const uint32_t zonder = persoon(u"Zonder"_s);
    const uint32_t eigenJan = db->nieuwRelatieRecord();
    kind(*db, zoon, jan, eigenJan);
    kind(*db, zoon, marie, db->nieuwRelatieRecord(), 3);
    kind(*db, vanPiet, piet, db->nieuwRelatieRecord());
    kind(*db, vanPiet, marie, db->nieuwRelatieRecord(), 1);
    kind(*db, zonder, marie, db->nieuwRelatieRecord());   // the reason to ask

    ClsPersoonNieuw verzoek;
    verzoek.persoon = db->kopieerPersoon(jan);
    db->maakRelatie(db->kopieerPersoon(marie), 0, verzoek, 3);   // Yes without asking
    const uint32_t nieuw = partnerlink(marie, jan).RelatieId;
    // Jan stays the biological father only; both his and Marie's links move to the couple.
    EXPECT_EQ(db->aantalOudersVanSoort(zoon, 3), 1);
    EXPECT_EQ(kindlink(jan, zoon).Koppelingsoort, 0);
    EXPECT_EQ(kindlink(jan, zoon).RelatieId, nieuw);
    EXPECT_EQ(kindlink(marie, zoon).RelatieId, nieuw);
    // Piet's child has its biological father: Jan is not made its parent.
    EXPECT_EQ(kindlink(jan, vanPiet).Persoon1Id, 0u);
    EXPECT_EQ(kindlink(jan, zonder).RelatieId, nieuw);
}

TEST_F(GezinTest, BeideRichtingenWordenGevraagd)
{
    const uint32_t marie = persoon(u"Marie"_s, P::Vrouw);
    const uint32_t jan = persoon(u"Jan"_s);
    const uint32_t onbekend = persoon(u"Sam"_s, P::GeslachtOnbekend);
    const uint32_t vanMarie = persoon(u"Een"_s);
    const uint32_t vanJan = persoon(u"Twee"_s);
    // One child on each side, without the other parent, so both questions have a reason to be
    // asked.
    kind(*db, vanMarie, marie, db->nieuwRelatieRecord());
    kind(*db, vanJan, jan, db->nieuwRelatieRecord());

    ClsPersoonNieuw verzoek;
    verzoek.persoon = db->kopieerPersoon(jan);
    // Opposite answers show that the two are handled apart: No to the first must neither suppress
    // the second nor decide its outcome.
    boom.diensten().antwoord(Nee);
    boom.diensten().antwoord(Ja);
    db->maakRelatie(db->kopieerPersoon(marie), 0, verzoek, 0);
    ASSERT_EQ(vragen().size(), 2);
    EXPECT_TRUE(vragen()[1].contains(u"de biologische moeder van die kinderen van Jan Vries"_s));
    EXPECT_EQ(kindlink(jan, vanMarie).Persoon1Id, 0u);
    EXPECT_NE(kindlink(marie, vanJan).Persoon1Id, 0u);

    // A partner of unknown sex: only the question about the partner's children could come.
    ScriptGebruikersdiensten diensten;
    verzoek.persoon = db->kopieerPersoon(onbekend);
    db->maakRelatie(db->kopieerPersoon(marie), 1, verzoek, 0);
    EXPECT_TRUE(diensten.vragen().isEmpty());
    // A forced No changes nothing and shows nothing.
    const uint32_t anna = persoon(u"Anna"_s, P::Vrouw);
    verzoek.persoon = db->kopieerPersoon(anna);
    db->maakRelatie(db->kopieerPersoon(jan), 1, verzoek, 1);
    EXPECT_TRUE(diensten.vragen().isEmpty());
    EXPECT_EQ(kindlink(anna, vanJan).Persoon1Id, 0u);
}

TEST_F(GezinTest, EenMislukteRelatieLaatGeenPartnerkoppelingAchter)
{
    for (int n = 1;; ++n) {
        Testboom verse;
        db = verse.maakEnOpen();
        ASSERT_TRUE(db);
        const uint32_t jan = persoon(u"Jan"_s);
        const uint32_t marie = persoon(u"Marie"_s, P::Vrouw);
        // The child makes the operation go on after the relation itself, so later writes, those of
        // the child links, get their turn to fail as well.
        kind(*db, persoon(u"Kees"_s), marie, db->nieuwRelatieRecord());
        ClsPersoonNieuw verzoek;
        verzoek.persoon = db->kopieerPersoon(jan);
        FoutBestandsdiensten fouten(&Bestandsdiensten());
        fouten.faalBij(FoutBestandsdiensten::Stap::HernoemOver, n);
        {
            TijdelijkeBestandsdiensten actief(fouten);
            try {
                // The answer is given in advance, so no round depends on queued answers.
                db->maakRelatie(db->kopieerPersoon(marie), 0, verzoek, 2);
            } catch (const ClsTabelFout&) {
                // marking a person changed may raise; what was written stays whole
            }
        }
        // Either the relation with its partner pair, or neither.
        EXPECT_EQ(db->relatieIndex.aantal() == 1, partnerlink(marie, jan).Persoon1Id != 0) << "write " << n;
        EXPECT_EQ(samenhangsfouten(*db).join(u"; "_s).toStdString(), "") << "write " << n;
        const bool laatsteGehaald = fouten.aantalAanroepen(FoutBestandsdiensten::Stap::HernoemOver) < n;
        db.reset();
        if (laatsteGehaald)
            break;
        ASSERT_LT(n, 60);
    }
}

TEST_F(GezinTest, GemeenschappelijkeKinderenEnSoortnamen)
{
    const uint32_t jan = persoon(u"Jan"_s);
    const uint32_t marie = persoon(u"Marie"_s, P::Vrouw);
    const uint32_t relatie = trouw(*db, jan, marie);
    // A child is shared only if the links of both parents carry the relation id of this partner
    // link. Having the same two parents is not enough, as Kees shows.
    const ClsKoppelingRecord paar = partnerlink(jan, marie);
    EXPECT_FALSE(db->gemeenschappelijkeKinderen(paar));
    const uint32_t kees = persoon(u"Kees"_s);
    kind(*db, kees, jan, db->nieuwRelatieRecord());   // both parents, but Jan's link in another relation
    kind(*db, kees, marie, relatie);
    EXPECT_FALSE(db->gemeenschappelijkeKinderen(paar));
    const uint32_t wim = persoon(u"Wim"_s);
    kind(*db, wim, jan, relatie);
    EXPECT_FALSE(db->gemeenschappelijkeKinderen(paar));   // Jan's alone
    kind(*db, wim, marie, relatie);
    EXPECT_TRUE(db->gemeenschappelijkeKinderen(paar));

    // The values 5 and -1 lie just outside the known kinds, one on each side, and must give an
    // empty text.
    const std::pair<int32_t, const char16_t*> namen[] = {{0, u"Biologisch"}, {1, u"Adoptie"}, {2, u"Pleeg"},
                                                         {3, u"Stief"},      {4, u"Wettig"},  {5, u""},
                                                         {-1, u""}};
    for (const auto& [soort, tekst] : namen)
        EXPECT_EQ(ClsDatabase::koppelingsoortNaam(soort), QString::fromUtf16(tekst)) << soort;
}

// ---- Deleting a person

TEST_F(GezinTest, VerwijderenLaatGeenLosseEindenAchter)
{
    // Jan is tied into each table the check looks at: partner and child links, a relation, media
    // and a fact. Deleting him has to clear what was his without taking anything from Marie.
    const uint32_t jan = persoon(u"Jan"_s);
    const uint32_t marie = persoon(u"Marie"_s, P::Vrouw);
    const uint32_t kees = persoon(u"Kees"_s);
    const uint32_t relatie = trouw(*db, jan, marie);
    kind(*db, kees, jan, relatie);
    kind(*db, kees, marie, relatie);
    // Marie's photo of the wedding, and a fact both partners share.
    ClsMateriaalJoinRecord foto(marie, Joinsoort::Persoon, 40, Joinsoort::Materiaal);
    foto.MateriaalGebeurtenis = ClsMateriaalHoofdvenster::GebeurtenisHuwelijk;
    foto.GebeurtenisId = relatie;
    ASSERT_TRUE(db->materiaalkoppelingen.voegJoinpaarToe(foto));
    ClsFeitRecord feit;
    feit.Soort = ClsFeitRecord::Adres;
    const uint32_t feitId = db->voegFeitToe(jan, 1, feit, false);
    // The second owner is added straight to the join table, since voegFeitToe makes a new fact for
    // one owner.
    ASSERT_TRUE(db->feitenkoppelingen.voegJoinpaarToe({marie, 1, feitId, 4}));

    ASSERT_TRUE(db->verwijderPersoon(db->kopieerPersoon(jan)));
    EXPECT_EQ(samenhangsfouten(*db).join(u"; "_s).toStdString(), "");
    EXPECT_EQ(db->leesRelatie(relatie, false).RelatieId, 0u);
    EXPECT_TRUE(db->feiten.bevat(feitId));   // Marie still has it
    const std::vector<ClsMateriaalJoinRecord> fotos = db->materiaalKoppelingen(marie, Joinsoort::Persoon);
    ASSERT_EQ(fotos.size(), 1u);   // the photo stays Marie's own
    // The wedding is gone together with the relation, so the photo can no longer refer to it. It
    // is turned into a plain photo of Marie, with her own id as event id; left as it was, it would
    // name a relation that no longer exists.
    EXPECT_EQ(fotos.front().MateriaalGebeurtenis, ClsMateriaalHoofdvenster::GebeurtenisPersoon);
    EXPECT_EQ(fotos.front().GebeurtenisId, marie);
}

// ---- Facts

class FeitbewerkingTest : public GezinTest {
protected:
    // Without dates the fact gets empty ones, enough for tests that are about ids and owners.
    static ClsFeitRecord feitVan(int32_t soort, ClsDatum begin = ClsDatum(), ClsDatum eind = ClsDatum())
    {
        ClsFeitRecord f;
        f.Soort = soort;
        f.DatumBegin = begin;
        f.DatumEind = eind;
        return f;
    }
    // Keeps the order of the list, so comparing the result also checks the sorting.
    std::vector<uint32_t> ids(const std::vector<ClsFeitRecord>& feiten)
    {
        std::vector<uint32_t> lijst;
        for (const ClsFeitRecord& f : feiten)
            lijst.push_back(f.Id);
        return lijst;
    }
};

TEST_F(FeitbewerkingTest, IdsEnEigenaars)
{
    const uint32_t jan = persoon(u"Jan"_s);
    // Ids count up from 1, and the record passed in gets its id filled in.
    for (uint32_t verwacht = 1; verwacht <= 5; ++verwacht) {
        ClsFeitRecord f = feitVan(ClsFeitRecord::Beroep);
        EXPECT_EQ(db->voegFeitToe(jan, 1, f, true), verwacht);
        EXPECT_EQ(f.Id, verwacht);
    }
    // Jan was the only owner, so the fact goes with the join. Its id, the highest, is handed out
    // again below.
    db->verwijderFeitKoppeling(jan, 1, 5);
    EXPECT_FALSE(db->feiten.bevat(5));
    ClsFeitRecord opnieuw = feitVan(ClsFeitRecord::Titel);
    EXPECT_EQ(db->voegFeitToe(jan, 1, opnieuw, true), 5u);

    // No owner: no fact, no join.
    ClsFeitRecord wees = feitVan(ClsFeitRecord::Adres);
    // Both an owner id of 0 and an owner kind of 0 are refused, with 0 as the result.
    EXPECT_EQ(db->voegFeitToe(0, 1, wees, true), 0u);
    EXPECT_EQ(db->voegFeitToe(jan, 0, wees, true), 0u);
    EXPECT_EQ(db->feiten.aantal(), 5u);
    // Five facts with one owner each, and every join stored in both directions, make ten.
    EXPECT_EQ(db->feitenkoppelingen.aantal(), 10u);
}

TEST_F(FeitbewerkingTest, EenGedeeldFeitWijzigtVoorBeideEigenaarsEnBlijftTotDeLaatsteWeg)
{
    const uint32_t jan = persoon(u"Jan"_s);
    const uint32_t marie = persoon(u"Marie"_s, P::Vrouw);
    ClsFeitRecord gedeeld = feitVan(ClsFeitRecord::Adres);
    const uint32_t id = db->voegFeitToe(jan, 1, gedeeld, true);
    ASSERT_TRUE(db->feitenkoppelingen.voegJoinpaarToe({marie, 1, id, 4}));
    ClsFeitRecord eigen = feitVan(ClsFeitRecord::Adres);
    const uint32_t eigenId = db->voegFeitToe(marie, 1, eigen, true);

    {
        // An edit that changes nothing writes nothing.
        FoutBestandsdiensten tellen(&Bestandsdiensten());
        TijdelijkeBestandsdiensten actief(tellen);
        EXPECT_TRUE(db->bewaarFeit(db->feiten.kopieerRecord(id)));
        EXPECT_EQ(tellen.aantalAanroepen(FoutBestandsdiensten::Stap::Open), 0);
    }
    // Both owners refer to one record by id, so saving it once must change what each of them
    // reads.
    ClsFeitRecord bewerkt = db->feiten.kopieerRecord(id);
    bewerkt.zetPostcode(u"1234 AB"_s);
    bewerkt.DatumBegin = ClsDatum::Maak(1, 1, 1900);
    EXPECT_TRUE(db->bewaarFeit(bewerkt));
    for (const uint32_t eigenaar : {jan, marie}) {
        const std::vector<ClsFeitRecord> lijst = db->feitenVanPersoon(eigenaar, 1, ClsFeitRecord::Adres, true);
        const auto it = std::find_if(lijst.begin(), lijst.end(), [&](const ClsFeitRecord& f) { return f.Id == id; });
        ASSERT_NE(it, lijst.end());
        EXPECT_EQ(it->postcodeTekst(), u"1234 AB"_s);
    }
    // Marie's other address is of the same kind but is a record of its own, so it must not change
    // along.
    EXPECT_EQ(db->feiten.kopieerRecord(eigenId).postcodeTekst(), QString());
    EXPECT_EQ(db->feiten.aantal(), 2u);

    // Removing an owner takes away only the join as long as another owner is left. With the last
    // one the fact itself goes.
    db->verwijderFeitKoppeling(jan, 1, id);
    EXPECT_TRUE(db->feiten.bevat(id));
    EXPECT_FALSE(db->heeftFeiten(db->kopieerPersoon(jan)));
    db->verwijderFeitKoppeling(marie, 1, id);
    EXPECT_FALSE(db->feiten.bevat(id));
    EXPECT_TRUE(db->heeftFeiten(db->kopieerPersoon(marie)));
    // A pair that is not there: the owner keeps its other facts.
    db->verwijderFeitKoppeling(marie, 1, id);
    EXPECT_TRUE(db->feiten.bevat(eigenId));
}

TEST_F(FeitbewerkingTest, WeigeringEnMislukkingLatenHetFeitZoalsHetWas)
{
    const uint32_t jan = persoon(u"Jan"_s);
    ClsFeitRecord feit = feitVan(ClsFeitRecord::Religie);
    const uint32_t id = db->voegFeitToe(jan, 1, feit, true);
    // Copied after the fact was added, so it carries the stored id and saving it would change that
    // record.
    ClsFeitRecord bewerkt = feit;
    bewerkt.DatumBegin = ClsDatum::Maak(1, 1, 1950);
    {
        // Adding reports 0 and saving reports false. Removing has no result to look at, so the
        // checks at the end show that the fact is still there.
        AlleenLezen alleenLezen;
        ClsFeitRecord nieuw = feitVan(ClsFeitRecord::Titel);
        EXPECT_EQ(db->voegFeitToe(jan, 1, nieuw, true), 0u);
        EXPECT_FALSE(db->bewaarFeit(bewerkt));
        db->verwijderFeitKoppeling(jan, 1, id);
    }
    // The same steps are tried with a failure while writing a file and with one while putting it
    // in place.
    for (const auto stap : {FoutBestandsdiensten::Stap::HernoemOver, FoutBestandsdiensten::Stap::Schrijf}) {
        FoutBestandsdiensten fouten(&Bestandsdiensten());
        fouten.faalBij(stap, 1);
        TijdelijkeBestandsdiensten actief(fouten);
        EXPECT_FALSE(db->bewaarFeit(bewerkt));
        // The fault is set again before each operation, so that each meets it at its own first
        // step.
        fouten.faalBij(stap, 1);
        db->verwijderFeitKoppeling(jan, 1, id);
        fouten.faalBij(stap, 1);
        ClsFeitRecord nieuw = feitVan(ClsFeitRecord::Titel);
        EXPECT_EQ(db->voegFeitToe(jan, 1, nieuw, true), 0u);
        // A later step of the add fails: the fact and its join are stored together (the step
        // is tried again, or comes after them) or neither is; never the fact without its join.
        fouten.faalBij(stap, 2);
        const uint32_t later = db->voegFeitToe(jan, 1, nieuw, true);
        const std::vector<uint32_t> nu = ids(db->feitenVanPersoon(jan, 1, -1, true));
        // The first number counts the stored facts, the second those that can be reached through
        // Jan's joins. A fact without a join would make them differ.
        EXPECT_EQ(db->feiten.aantal(), uint32_t(nu.size()));
        if (later != 0) {
            EXPECT_EQ(nu, (std::vector<uint32_t>{id, later}));
            // If the add succeeded after all, its fact is removed, so the next kind of failure
            // starts again with one fact.
            db->verwijderFeitKoppeling(jan, 1, later);
        }
        EXPECT_EQ(ids(db->feitenVanPersoon(jan, 1, -1, true)), std::vector<uint32_t>{id});
    }
    EXPECT_EQ(db->feiten.aantal(), 1u);
    // The content is compared as well: an edit that was refused or failed must not have reached
    // the record in memory.
    EXPECT_TRUE(ClsFeitRecord::ZelfdeInhoud(db->feiten.kopieerRecord(id), feit));
    EXPECT_EQ(ids(db->feitenVanPersoon(jan, 1, -1, true)), std::vector<uint32_t>{id});
}

TEST_F(FeitbewerkingTest, SoortfilterEnDatumvolgorde)
{
    const uint32_t jan = persoon(u"Jan"_s);
    const auto voeg = [&](int32_t soort, ClsDatum begin, ClsDatum eind) {
        ClsFeitRecord f = feitVan(soort, begin, eind);
        return db->voegFeitToe(jan, 1, f, true);
    };
    // The latest fact is added first, so the order of adding cannot pass for the order of dates.
    // The begin date decides; with the same begin the earlier end comes first: 1900-1910,
    // 1900-1930, then 1950. The kind -1 lets all three through.
    const uint32_t laat = voeg(ClsFeitRecord::Adres, ClsDatum::Maak(1, 1, 1950), ClsDatum());
    const uint32_t vroegLangst = voeg(ClsFeitRecord::Titel, ClsDatum::Maak(1, 1, 1900), ClsDatum::Maak(1, 1, 1930));
    const uint32_t vroegKort = voeg(ClsFeitRecord::Beroep, ClsDatum::Maak(1, 1, 1900), ClsDatum::Maak(1, 1, 1910));
    EXPECT_EQ(ids(db->feitenVanPersoon(jan, 1, -1, false)), (std::vector<uint32_t>{vroegKort, vroegLangst, laat}));
    EXPECT_EQ(ids(db->feitenVanPersoon(jan, 1, ClsFeitRecord::Titel, false)), std::vector<uint32_t>{vroegLangst});
    EXPECT_TRUE(db->feitenVanPersoon(jan, 1, ClsFeitRecord::Religie, true).empty());
}

TEST(FeitRecordTest, ZelfdeInhoudVergelijktElkVeld)
{
    ClsFeitRecord basis(7);
    basis.Soort = ClsFeitRecord::Adres;
    basis.zetPostcode(u"1234"_s);
    // Each function changes one field of a copy, so a field left out of the comparison shows up on
    // its own. The id counts as content too. The longer postal code begins with the old one, which
    // a comparison over the old length would miss.
    const std::function<void(ClsFeitRecord&)> wijzigingen[] = {
        [](ClsFeitRecord& f) { f.Id = 8; },
        [](ClsFeitRecord& f) { f.Soort = ClsFeitRecord::Beroep; },
        [](ClsFeitRecord& f) { f.DatumBegin = ClsDatum::Maak(1, 1, 1900); },
        [](ClsFeitRecord& f) { f.zetPostcode(u"12345"_s); },
        [](ClsFeitRecord& f) { f.Gereserveerd = 1; },
        [](ClsFeitRecord& f) { f.DatumEind = ClsDatum::Maak(1, 1, 1900); },
        [](ClsFeitRecord& f) { f.BronId = 1; },
        [](ClsFeitRecord& f) { f.WaardeId = 1; },
        [](ClsFeitRecord& f) { f.PlaatsId = 1; },
        [](ClsFeitRecord& f) { f.LandId = 1; },
        [](ClsFeitRecord& f) { f.BeroepId = 1; },
        [](ClsFeitRecord& f) { f.ReligieId = 1; },
        [](ClsFeitRecord& f) { f.NotitieId = 1; },
    };
    EXPECT_TRUE(ClsFeitRecord::ZelfdeInhoud(basis, basis));
    int i = 0;
    for (const auto& wijzig : wijzigingen) {
        ClsFeitRecord ander = basis;
        wijzig(ander);
        EXPECT_FALSE(ClsFeitRecord::ZelfdeInhoud(basis, ander)) << i++;
    }
    // Bytes after the end of the postal code take no part.
    ClsFeitRecord rest = basis;
    // The code "1234" ends at index 4, so index 10 lies behind its terminator and is not part of
    // the text.
    rest.Postcode[10] = 'x';
    EXPECT_TRUE(ClsFeitRecord::ZelfdeInhoud(basis, rest));
}

TEST_F(FeitbewerkingTest, KoppelingenVanEenZijdeMetStoptest)
{
    // Rows put straight into the join table; the facts 12 and 13 do not exist. The last one has
    // the fact on the first side and shares only the number 7 with the others, so the key must be
    // id and kind together.
    db->feitenkoppelingen.voegJoinpaarToe({7, 1, 12, 4});
    db->feitenkoppelingen.voegJoinpaarToe({7, 1, 13, 4});
    db->feitenkoppelingen.voegJoinpaarToe({12, 4, 7, 6});   // id 7 of another kind
    EXPECT_EQ(db->feitKoppelingen(7, 1).size(), 2u);
    int gezien = 0;
    // Two rows match, but the stop test says yes at its first call: the search ends there and
    // gives nothing back, not even a partial list.
    EXPECT_TRUE(db->feitenkoppelingen.recordsMetSleutel(7, 1, [&] { return ++gezien == 1; }).empty());
    EXPECT_EQ(gezien, 1);
    // Needed for the check in TearDown, which would report joins to missing facts. Removing by key
    // has to take the reverse rows along, or half pairs would remain.
    db->feitenkoppelingen.verwijderMetSleutel(7, 1);
    db->feitenkoppelingen.verwijderMetSleutel(7, 6);
}

} // namespace
