/*
 * Checks the GEDCOM lines that come out of WriteFamilies and its helpers, for versions 5.5, 5.5.1
 * and 7.0. The fixture opens a database with two partners; a test adds relations, links, texts and
 * media to it, registers families in the writer's Families map and compares the resulting lines,
 * in order, with an expected list. WriteFamilies takes its work from that map and leaves it empty,
 * while the sources and notes it refers to are registered in the writer for WriteSources and
 * WriteNotes. The last tests call the smaller helpers for sort texts, witnesses and link selection
 * directly.
 */
#include "gedcom/GedcomSubstructuren.h"

#include "GedcomRecordTesthulp.h"
#include "dates/DatumTesthulp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace gedcomtest;
using namespace Qt::StringLiterals;
using datumtest::D;

namespace {

constexpr int V55 = ClsGedcomSchrijver::Gedcom55;
constexpr int V551 = ClsGedcomSchrijver::Gedcom551;
constexpr int V70 = ClsGedcomSchrijver::Gedcom70;

using Regels = std::vector<std::string>;

// Joins a line with an id that is known only at run time: S("2 SOUR @S", 4, "@") gives "2 SOUR
// @S4@".
std::string S(const char* tekst, uint32_t id, const char* rest)
{
    return std::string(tekst) + std::to_string(id) + rest;
}

// A man (1) and a woman (2) with one relation, whose family the writer is given as the
// individual records would have registered it.
class Gezin : public testing::Test {
protected:
    // The ASSERT stops a test before its body runs when the database does not open, so no test
    // works on a half-built tree. The numbers 1 and 2 given here are the ones that Familie and Kop
    // rely on.
    void SetUp() override
    {
        ASSERT_TRUE(boom.open());
        boom.persoon(1, ClsPersoonRecord::Man);
        boom.persoon(2, ClsPersoonRecord::Vrouw);
    }

    // Registers one family with partners 1 and 2, writes it with a writer limited to personen and
    // returns the lines. The callback extra runs after the partners are filled in and before the
    // writing, so it can add a quality or children, or inspect the writer.
    Regels Familie(const ClsGedcomExportInstellingen& instellingen, uint32_t relatieId,
                   std::vector<int32_t> personen = {1, 2}, const std::function<void(ClsGedcomSchrijver&)>& extra = {})
    {
        return Records(instellingen, std::move(personen), [&](ClsGedcomSchrijver& s) {
            // The index operator creates the entry. The reference f must not be used after extra
            // has run, because a callback may itself call WriteFamilies, which empties the map.
            GedcomFamily& f = s.Families[int32_t(relatieId)];
            f.relatieId = int32_t(relatieId);
            f.man = 1;
            f.vrouw = 2;
            if (extra)
                extra(s);
            WriteFamilies(s, boom.db());
            // Writing consumes the registrations; an entry left behind would be written again by a
            // second call.
            EXPECT_TRUE(s.Families.empty());
        });
    }

    Regels Kop(uint32_t relatieId) const
    {
        // The first family a file names is F1, whatever its relation id.
        static_cast<void>(relatieId);
        return {"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@"};
    }

    // The first list is taken by value and extended, so a shared expectation such as the header
    // stays usable for the next comparison.
    static Regels Plus(Regels a, const Regels& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    Exportboom boom;
};

// ---- The kind of relation decides the TYPE line and which events exist

struct Soortgeval {
    const char* naam;
    // Fills in the relation record when the test tree creates the relation; an empty body keeps
    // the record's defaults.
    std::function<void(ClsRelatieRecord&)> vul;
    // The lines expected after the three header lines. An empty list means that the family
    // consists of its header alone.
    Regels gebeurtenissen;
};

// A relation of a known kind without any data still gets a bare MARR with its TYPE. As soon as
// another event such as DIV or MARL has data, that bare MARR disappears, which the "ended only"
// and "notice only" cases show.
TEST_F(Gezin, KindOfRelationGivesItsEventLines)
{
    const std::vector<Soortgeval> gevallen = {
        {"marriage without data", [](ClsRelatieRecord&) {}, {"1 MARR", "2 TYPE civil"}},
        {"no relation", [](ClsRelatieRecord& r) { r.zetSoort(ClsRelatieRecord::GeenRelatie); },
         {"1 MARR", "2 TYPE none"}},
        {"registered", [](ClsRelatieRecord& r) { r.zetSoort(ClsRelatieRecord::GeregistreerdPartnerschap); },
         {"1 MARR", "2 TYPE registered"}},
        {"relation", [](ClsRelatieRecord& r) { r.zetSoort(ClsRelatieRecord::Relatie); }, {"1 MARR", "2 TYPE unknown"}},
        // A relation whose kind was not given states no marriage without its data.
        {"unknown relation", [](ClsRelatieRecord& r) { r.zetSoort(ClsRelatieRecord::OnbekendeRelatie); }, {}},
        {"unknown relation with a date",
         [](ClsRelatieRecord& r) {
             r.zetSoort(ClsRelatieRecord::OnbekendeRelatie);
             r.DatumAanvangRelatie = D(5, 3, 1900);
         },
         {"1 MARR", "2 TYPE not given", "2 DATE 5 MAR 1900"}},
        // Notice and church marriage exist only for a marriage.
        {"living together",
         [](ClsRelatieRecord& r) {
             r.zetSoort(ClsRelatieRecord::Samenleven);
             r.DatumAanvangRelatie = D(5, 3, 1900);
             r.DatumOndertrouwOfAangifteRegistratie = D(1, 2, 1900);
             r.DatumKerkelijkHuwelijkOfSamenlevingscontract = D(6, 3, 1900);
         },
         {"1 MARR", "2 TYPE partners", "2 DATE 5 MAR 1900"}},
        {"ended only, pronounced",
         [](ClsRelatieRecord& r) {
             r.ZetBeeindigd(true);
             r.ZetEindeSoort(1);
         },
         {"1 DIV", "2 TYPE uitgesproken"}},
        {"ended only, of unknown way",
         [](ClsRelatieRecord& r) {
             r.ZetBeeindigd(true);
             // Way 3 gives a DIV without a TYPE line, where way 1 gives "uitgesproken" and way 2,
             // in the test of the full family, gives "geregistreerd".
             r.ZetEindeSoort(3);
             r.DatumOntbintenis = D(1, 1, 1920);
         },
         {"1 DIV", "2 DATE 1 JAN 1920"}},
        {"notice only", [](ClsRelatieRecord& r) { r.DatumOndertrouwOfAangifteRegistratie = D(1, 2, 1900); },
         {"1 MARL", "2 DATE 1 FEB 1900"}},
    };
    for (const Soortgeval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The cases share one database, so relations between 1 and 2 pile up. That does no harm,
        // since Familie registers just the id returned here and the earlier relations are never
        // named to the writer.
        const uint32_t id = boom.relatie(1, 2, g.vul);
        EXPECT_EQ(Familie(RecordInstellingen(V70), id), Plus(Kop(id), g.gebeurtenissen));
    }
}

// ---- A family with every event, in each version

struct Versiegeval {
    int versie;
    bool eigenTags;
};

// Deriving from Gezin as well as from the parameter interface gives the parameterised test the
// same database, partners and helpers as the plain ones.
class VolledigGezin : public Gezin, public testing::WithParamInterface<Versiegeval> {};

// Fills nearly every part of a family at once, so that the order of the events and of the lines
// within each event is tested too. The expected list is built once, with the family first and the
// source and note records at its tail, and is then compared in two pieces.
TEST_P(VolledigGezin, WritesAllEventsWithTheirDetails)
{
    ClsDatabase& db = boom.db();
    boom.persoon(3, ClsPersoonRecord::Vrouw);   // child
    boom.persoon(4, ClsPersoonRecord::Man);     // witness of the church marriage
    boom.persoon(5, ClsPersoonRecord::Man);     // registrar
    boom.persoon(6, ClsPersoonRecord::Man);     // witness left out of the export
    // The third argument is the text an entry is sorted under. It returns below as _PLACAS for the
    // place and _CAUSAS for the reason, when the program's own tags are on.
    const uint32_t sneek = Exportboom::tekst(db.plaatsen, u"Sneek"_s, u"Snits"_s);
    const uint32_t bron = Exportboom::tekst(db.bronnen, u"Akte 12"_s);
    const uint32_t reden = Exportboom::tekst(db.redenenScheiding, u"onverenigbaarheid"_s, u"Onverenigbaar"_s);
    const uint32_t notitie = Exportboom::tekst(db.notities, u"Een goed huwelijk"_s);
    const uint32_t id = boom.relatie(1, 2, [&](ClsRelatieRecord& r) {
        r.DatumOndertrouwOfAangifteRegistratie = D(1, 2, 1900);
        r.PlaatsIdOndertrouwOfAangifteRegistratie = sneek;
        r.DatumAanvangRelatie = D(5, 3, 1900);
        r.PlaatsIdAanvangRelatie = sneek;
        r.BronIdAanvangRelatie = bron;
        r.DatumKerkelijkHuwelijkOfSamenlevingscontract = D(6, 3, 1900);
        r.BronIdKerkelijkHuwelijkOfSamenlevingscontract = bron;
        r.ZetBeeindigd(true);
        r.ZetEindeSoort(2);
        r.DatumOntbintenis = D(1, 1, 1920);
        r.RedenIdOntbintenis = reden;
        r.NotitieIdRelatie = notitie;
    });
    // The role number decides where a person ends up: 45 is the officiator in the civil block, 49
    // a witness in the religious block and 7 a witness of the marriage itself. The last argument
    // is the quality of the link, here the 2 that comes back as "3 _QUAY 2".
    boom.koppel(1, 5, 45, id);
    boom.koppel(1, 4, 49, id, 2);
    // Person 6 is absent from the list of exported persons below, so this link must leave no trace
    // in the civil block.
    boom.koppel(1, 6, 7, id);
    // The media belong to the two partners separately but name the same relation, through
    // gebeurtenisId. Both must therefore turn up in this one family.
    boom.materiaal(1, {.id = 10, .bestand = u"trouwen.jpg"_s, .gebeurtenis = 123, .gebeurtenisId = id});
    boom.materiaal(2, {.id = 11, .bestand = u"trouwen2.jpg"_s, .gebeurtenis = 123, .gebeurtenisId = id});

    const Versiegeval v = GetParam();
    const bool tags = v.eigenTags;
    const bool v70 = v.versie == V70;
    Regels verwacht = Kop(id);
    // Appends a group of lines if its condition holds. The calls follow the order of the output,
    // so moving one changes what the test demands.
    auto voeg = [&verwacht](bool aan, const Regels& regels) {
        if (aan)
            verwacht.insert(verwacht.end(), regels.begin(), regels.end());
    };
    // This quality is the kwaliteit of 2 that is set on the family in the callback further down.
    voeg(tags, {"2 _QUAY 2"});
    voeg(true, {"1 MARL", "2 DATE 1 FEB 1900", "2 PLAC Sneek"});
    voeg(tags, {"3 _PLACAS Snits"});
    voeg(true, {"1 MARR", "2 TYPE civil", "2 DATE 5 MAR 1900", "2 PLAC Sneek"});
    voeg(tags, {"3 _PLACAS Snits"});
    voeg(true, {S("2 SOUR @S", bron, "@")});
    // An officiator has no form of its own in an individual record: every version writes it here.
    voeg(true, {"2 ASSO @I5@", "3 ROLE OFFICIATOR"});
    // The note belongs to the relation, not to one event. With both a civil and a religious block
    // present it goes to the civil one, after its source and officiator.
    voeg(true, {S(v70 ? "2 SNOTE @N" : "2 NOTE @N", notitie, "@")});
    voeg(true, {"1 MARR", "2 TYPE religious", "2 DATE 6 MAR 1900", S("2 SOUR @S", bron, "@")});
    // 5.5.1 points at a family from the witness only with the program's own tags.
    voeg(v70 || (v.versie == V551 && !tags), {"2 ASSO @I4@", "3 ROLE WITN"});
    voeg(v70 && tags, {"3 _QUAY 2"});
    // The marriage's media stand in the family as its own media links, with the program's own
    // tags for their order and partner where those are on; 7.0 points at media records.
    voeg(!tags && !v70, {"1 OBJE", "2 FILE trouwen.jpg", v.versie == V551 ? "3 FORM jpg" : "2 FORM jpg", "1 OBJE",
                         "2 FILE trouwen2.jpg", v.versie == V551 ? "3 FORM jpg" : "2 FORM jpg"});
    // Both links carry _ORDER 1 although they follow each other in one family; _PARTNER tells
    // whose medium each one is.
    voeg(tags && !v70, {"1 OBJE", "2 FILE trouwen.jpg", "2 FORM jpg", "2 _ORDER 1", "2 _PARTNER @I1@", "1 OBJE",
                        "2 FILE trouwen2.jpg", "2 FORM jpg", "2 _ORDER 1", "2 _PARTNER @I2@"});
    // The pointer is made of the person and the number of the medium: medium 10 of person 1
    // becomes O1_10.
    voeg(tags && v70, {"1 OBJE @O1_10@", "2 _PARTNER @I1@", "1 OBJE @O2_11@", "2 _PARTNER @I2@"});
    voeg(true, {"1 DIV", "2 DATE 1 JAN 1920", "2 TYPE geregistreerd", "2 CAUS onverenigbaarheid"});
    voeg(tags, {"3 _CAUSAS Onverenigbaar"});
    voeg(true, {"1 CHIL @I3@"});
    // These are the second and third values of the child entry {3, 3, 1}: quality 3 towards the
    // husband and 1 towards the wife.
    voeg(tags, {"2 _QUAYHUSB 3", "2 _QUAYWIFE 1"});
    // From here on come the separate records. They take three lines in 7.0 (SOUR, TEXT, SNOTE) and
    // five in the older versions, where the texts stand on CONC lines. The two slices below depend
    // on these counts, so a line added here changes them as well.
    voeg(true, {S("0 @S", bron, "@ SOUR")});
    voeg(v70, {"1 TEXT Akte 12"});
    voeg(!v70, {"1 TEXT", "2 CONC Akte 12"});
    voeg(v70, {S("0 @N", notitie, "@ SNOTE Een goed huwelijk")});
    voeg(!v70, {S("0 @N", notitie, "@ NOTE"), "1 CONC Een goed huwelijk"});

    const Regels regels = Familie(RecordInstellingen(v.versie, tags), id, {1, 2, 3, 4, 5}, [&](ClsGedcomSchrijver& s) {
        GedcomFamily& f = s.Families[int32_t(id)];
        f.kwaliteit = 2;
        f.kinderen.push_back({3, 3, 1});
    });
    // Compares everything except the tail with the source and note records, which Familie does not
    // write.
    EXPECT_EQ(regels, Regels(verwacht.begin(), verwacht.end() - (v70 ? 3 : 5)));

    // The source and note that the family registered are written once each.
    const Regels records = Records(RecordInstellingen(v.versie, tags), {1, 2, 3, 4, 5}, [&](ClsGedcomSchrijver& s) {
        GedcomFamily& f = s.Families[int32_t(id)];
        f.man = 1;
        f.vrouw = 2;
        WriteFamilies(s, boom.db());
        // Takes the family lines out of the writer, so that the result holds just the records
        // written after this.
        s.NeemUitvoer();
        // The marriage and the church marriage both refer to this source, yet one record is
        // expected. The sources and notes must come after the families, since writing the families
        // is what registers them.
        WriteSources(s, boom.db());
        WriteNotes(s, boom.db());
        EXPECT_TRUE(s.Sources.empty());
        EXPECT_TRUE(s.Notes.empty());
    });
    EXPECT_EQ(records, Regels(verwacht.end() - (v70 ? 3 : 5), verwacht.end()));
}

INSTANTIATE_TEST_SUITE_P(Versies, VolledigGezin,
                         testing::Values(Versiegeval{V70, true}, Versiegeval{V551, false}, Versiegeval{V55, true}),
                         [](const testing::TestParamInfo<Versiegeval>& info) {
                             // Builds names such as v70_eigenTags and v551_standaard. GoogleTest
                             // requires such names to be unique and to consist of letters, digits
                             // and underscores.
                             return std::string(info.param.versie == V70 ? "v70" : info.param.versie == V551 ? "v551" : "v55")
                                 + (info.param.eigenTags ? "_eigenTags" : "_standaard");
                         });

// ---- Where the relation note goes, and when it vanishes

struct Notitiegeval {
    const char* naam;
    const char* tekst;
    bool aan;   // ExportNoteRelation
    std::function<void(ClsRelatieRecord&)> vul;
    Regels gebeurtenissen;   // "NOTE" stands for the note's reference line
};

// The relation has one note but may have several events. The cases fix which event gets it: the
// civil marriage if that is written, otherwise the church marriage, the notice or the end,
// whichever is there.
TEST_F(Gezin, RelationNoteFollowsTheEventThatCarriesTheData)
{
    ClsDatabase& db = boom.db();
    const uint32_t bron = Exportboom::tekst(db.bronnen, u"Akte"_s);
    const std::string sour = S("2 SOUR @S", bron, "@");
    const std::vector<Notitiegeval> gevallen = {
        {"church only: after its source", "Notitie", true,
         [&](ClsRelatieRecord& r) {
             r.DatumKerkelijkHuwelijkOfSamenlevingscontract = D(6, 3, 1900);
             r.BronIdKerkelijkHuwelijkOfSamenlevingscontract = bron;
         },
         {"1 MARR", "2 TYPE religious", "2 DATE 6 MAR 1900", sour, "NOTE"}},
        {"marriage and church: after the marriage", "Notitie", true,
         [&](ClsRelatieRecord& r) {
             r.DatumAanvangRelatie = D(5, 3, 1900);
             r.DatumKerkelijkHuwelijkOfSamenlevingscontract = D(6, 3, 1900);
         },
         {"1 MARR", "2 TYPE civil", "2 DATE 5 MAR 1900", "NOTE", "1 MARR", "2 TYPE religious", "2 DATE 6 MAR 1900"}},
        {"notice only", "Notitie", true, [](ClsRelatieRecord& r) { r.DatumOndertrouwOfAangifteRegistratie = D(1, 2, 1900); },
         {"1 MARL", "2 DATE 1 FEB 1900", "NOTE"}},
        {"ended only", "Notitie", true, [](ClsRelatieRecord& r) { r.ZetBeeindigd(true); }, {"1 DIV", "NOTE"}},
        {"no data", "Notitie", true, [](ClsRelatieRecord&) {}, {"1 MARR", "2 TYPE civil", "NOTE"}},
        {"switched off", "Notitie", false, [](ClsRelatieRecord&) {}, {"1 MARR", "2 TYPE civil"}},
        {"only protected text", "[*geheim*]", true, [](ClsRelatieRecord&) {}, {"1 MARR", "2 TYPE civil"}},
    };
    for (const Notitiegeval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The note is stored even when it is not expected in the output, so that its absence comes
        // from the setting or the text and not from an empty reference.
        const uint32_t notitie = Exportboom::tekst(db.notities, QString::fromUtf8(g.tekst));
        const uint32_t id = boom.relatie(1, 2, [&](ClsRelatieRecord& r) {
            g.vul(r);
            r.NotitieIdRelatie = notitie;
        });
        ClsGedcomExportInstellingen instellingen = RecordInstellingen(V70, false);
        instellingen.gedcom.ExportNoteRelation = g.aan;
        Regels verwacht = Kop(id);
        // The note's id is not known when the table is made, so the placeholder is replaced here:
        // with id 3, "NOTE" becomes "2 SNOTE @N3@".
        for (const std::string& r : g.gebeurtenissen)
            verwacht.push_back(r == "NOTE" ? S("2 SNOTE @N", notitie, "@") : r);
        bool notitieGeregistreerd = false;
        EXPECT_EQ(Familie(instellingen, id, {1, 2},
                          [&](ClsGedcomSchrijver& s) {
                              // Familie gives no access to its writer afterwards, so the families
                              // are written here already and the registered notes are read
                              // straight after. The WriteFamilies call in Familie then finds an
                              // empty map and adds nothing.
                              WriteFamilies(s, db);
                              notitieGeregistreerd = s.Notes.contains(int32_t(notitie));
                          }),
                  verwacht);
        const bool metNotitie = std::find(g.gebeurtenissen.begin(), g.gebeurtenissen.end(), "NOTE") != g.gebeurtenissen.end();
        // A note must be registered exactly when a line points at it. Registered without a line,
        // it would give a record nobody refers to; a line without registration would point at
        // nothing.
        EXPECT_EQ(notitieGeregistreerd, metNotitie);
    }
}

// ---- Witnesses: only in 7.0, only of this relation, only persons in the file

TEST_F(Gezin, ChurchWitnessAloneMakesTheReligiousBlockIn70Only)
{
    boom.persoon(4, ClsPersoonRecord::Man);
    const uint32_t id = boom.relatie(1, 2);
    // The relation has no date, place or source for a church marriage, so this link is the sole
    // reason for a religious block. It has no quality, hence no _QUAY line in the expectation.
    boom.koppel(1, 4, 49, id);
    const Regels kerk = {"1 MARR", "2 TYPE religious", "2 ASSO @I4@", "3 ROLE WITN"};
    // The fallback when the witness does not count: without a religious block the relation has no
    // data left, and the bare civil marriage returns.
    const Regels burgerlijk = {"1 MARR", "2 TYPE civil"};

    EXPECT_EQ(Familie(RecordInstellingen(V70), id, {1, 2, 4}), Plus(Kop(id), kerk));
    EXPECT_EQ(Familie(RecordInstellingen(V551), id, {1, 2, 4}), Plus(Kop(id), burgerlijk));
    ClsGedcomExportInstellingen zonderGetuigen = RecordInstellingen(V70);
    // Switching off witnesses must remove the whole block and not just the ASSO lines, otherwise
    // an empty religious marriage would remain.
    zonderGetuigen.gedcom.ExportWitness = false;
    EXPECT_EQ(Familie(zonderGetuigen, id, {1, 2, 4}), Plus(Kop(id), burgerlijk));
    // A witness who is not in the file neither appears nor makes the block.
    EXPECT_EQ(Familie(RecordInstellingen(V70), id, {1, 2}), Plus(Kop(id), burgerlijk));
}

TEST_F(Gezin, EachFamilyGetsOnlyTheWitnessesOfItsOwnRelation)
{
    boom.persoon(3, ClsPersoonRecord::Vrouw);
    boom.persoon(4, ClsPersoonRecord::Man);
    boom.persoon(5, ClsPersoonRecord::Man);
    const uint32_t eerste = boom.relatie(1, 2);
    // Both relations and both witness links start from person 1, so the relation id in the link is
    // all that keeps witness 4 with the first family and 5 with the second.
    const uint32_t tweede = boom.relatie(1, 3);
    boom.koppel(1, 4, 7, eerste);
    boom.koppel(1, 5, 7, tweede, 1);

    const Regels regels = Records(RecordInstellingen(V70), {1, 2, 3, 4, 5}, [&](ClsGedcomSchrijver& s) {
        // Registered in reverse, named by no record: written in ascending relation id.
        s.Families[int32_t(tweede)].man = 1;
        s.Families[int32_t(tweede)].vrouw = 3;
        s.Families[int32_t(eerste)].man = 1;
        s.Families[int32_t(eerste)].vrouw = 2;
        WriteFamilies(s, boom.db());
    });
    // The pointers F1 and F2 follow the order of writing, so the relation registered last comes
    // first. Only the second link was given a quality, which explains the single _QUAY line.
    const Regels verwacht = {"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 TYPE civil",
                             "2 ASSO @I4@", "3 ROLE WITN", "0 @F2@ FAM", "1 HUSB @I1@", "1 WIFE @I3@",
                             "1 MARR", "2 TYPE civil", "2 ASSO @I5@", "3 ROLE WITN", "3 _QUAY 1"};
    EXPECT_EQ(regels, verwacht);
}

// ---- Families with one partner or none

TEST_F(Gezin, FamilyWithOnePartnerKeepsItsEventsAndOneWithoutPartnersInTheFileIsLeftOut)
{
    boom.persoon(3, ClsPersoonRecord::Vrouw);
    const uint32_t id = boom.relatie(1, 2, [](ClsRelatieRecord& r) { r.DatumAanvangRelatie = D(5, 3, 1900); });
    // Just 1 and 3 are in the file. The relation in the database is between 1 and 2, but the
    // family names the man alone, so no WIFE line is expected while the marriage date stays.
    const Regels regels = Records(RecordInstellingen(V70, false), {1, 3}, [&](ClsGedcomSchrijver& s) {
        GedcomFamily& f = s.Families[int32_t(id)];
        f.man = 1;
        // Filled in although the own tags are off, so neither this quality nor those of the
        // children may appear in the lines.
        f.kwaliteit = 3;
        f.kinderen.push_back({3, 2, 0});
        f.kinderen.push_back({4, 1, 0});   // not in the file
        // A child who is in the file does not save a family without partners.
        GedcomFamily& leeg = s.Families[int32_t(id) + 100];
        leeg.kinderen.push_back({3, 0, 0});
        GedcomFamily& buiten = s.Families[int32_t(id) + 101];   // partners not in the file
        buiten.man = 2;
        buiten.vrouw = 5;
        buiten.kinderen.push_back({3, 0, 0});
        // With zeros for everything but the relation id, WriteFamily reports false and adds no
        // lines. It shares the writer with the call below, so any output of it would show up in
        // the final comparison.
        EXPECT_FALSE(WriteFamily(s, boom.db(), 0, 0, int32_t(id), 0));
        WriteFamilies(s, boom.db());
    });
    EXPECT_EQ(regels, (Regels{"0 @F1@ FAM", "1 HUSB @I1@", "1 MARR", "2 TYPE civil", "2 DATE 5 MAR 1900",
                              "1 CHIL @I3@"}));
}

// ---- The shared sub-structures

TEST(GedcomSubstructuren, SortAsAndNoteLinkPrefix)
{
    // The expected lines cover four calls in a row: three sort texts and one note reference.
    struct Geval {
        int versie;
        bool eigenTags;
        Regels verwacht;
    };
    const std::vector<Geval> gevallen = {
        {V55, true, {"3 _PLACAS Berg, Den", "3 _TITLAS As @@ sort", "1 NOTE @N7@"}},
        {V551, false, {"1 NOTE @N7@"}},
        {V70, true, {"3 _PLACAS Berg, Den", "3 _TITLAS As @ sort", "1 SNOTE @N7@"}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.versie);
        EXPECT_EQ(Geschreven(Instellingen(g.versie, NsGedcomCodering::Utf8, g.eigenTags),
                             [](ClsGedcomSchrijver& s) {
                                 WriteSortAs(s, 3, u"_PLAC", u"Berg, Den"_s);
                                 WriteSortAs(s, 3, u"_TITL", u"As @ sort"_s);
                                 // An entry without a sort text gives no line, even with the own
                                 // tags on, so callers can pass the result of SortText on
                                 // unchecked.
                                 WriteSortAs(s, 3, u"_CAUS", std::nullopt);
                                 // The prefix ends just before the note's id; the caller adds the
                                 // id and the closing at sign. It gives NOTE up to 5.5.1 and SNOTE
                                 // in 7.0.
                                 s.WriteLine(1, NoteLinkPrefix(s, 1) + u"7@"_s);
                             }),
                  g.verwacht);
    }
}

TEST_F(Gezin, SortTextIsTheTextTheEntryRedirectsTo)
{
    ClsDatabase& db = boom.db();
    const uint32_t met = Exportboom::tekst(db.plaatsen, u"Den Berg"_s, u"Berg, Den"_s);
    const uint32_t zonder = Exportboom::tekst(db.plaatsen, u"Sneek"_s);
    EXPECT_EQ(SortText(db.plaatsen, met), u"Berg, Den"_s);
    // An entry without a redirect gives no value rather than its own text, and id 0, which stands
    // for no entry, does the same.
    EXPECT_EQ(SortText(db.plaatsen, zonder), std::nullopt);
    EXPECT_EQ(SortText(db.plaatsen, 0), std::nullopt);
}

TEST_F(Gezin, WitnessStructuresWithRoleOrPhrase)
{
    boom.persoon(57, ClsPersoonRecord::Man);
    boom.persoon(58, ClsPersoonRecord::Vrouw);
    // Relation 0 makes this a link that belongs to no marriage. Its quality of 2 gives a _QUAY
    // line, whereas the 0 of the next link gives none.
    boom.koppel(1, 57, 23, 0, 2);
    boom.koppel(1, 58, 9, 0, 0);
    auto schrijf = [&](const ClsGedcomExportInstellingen& instellingen, std::vector<int32_t> personen) {
        return Records(instellingen, std::move(personen), [&](ClsGedcomSchrijver& s) {
            // With true as last argument the text is a free description: the role becomes OTHER
            // and the text goes into a PHRASE one level deeper. With false, as in the next call,
            // the text is itself the ROLE value.
            WriteWitnesses(s, boom.db(), 1, 23, u"notifier", 2, true);
            WriteWitnesses(s, boom.db(), 1, 9, u"WITN", 2, false);
        });
    };
    EXPECT_EQ(schrijf(RecordInstellingen(V70), {1, 57, 58}),
              (Regels{"2 ASSO @I57@", "3 ROLE OTHER", "4 PHRASE notifier", "3 _QUAY 2", "2 ASSO @I58@", "3 ROLE WITN"}));
    // Two things change at once: person 58 is not in the file and loses the whole structure, and
    // without the own tags the _QUAY line of 57 goes as well.
    EXPECT_EQ(schrijf(RecordInstellingen(V70, false), {1, 57}),
              (Regels{"2 ASSO @I57@", "3 ROLE OTHER", "4 PHRASE notifier"}));
    ClsGedcomExportInstellingen uit = RecordInstellingen(V70);
    uit.gedcom.ExportWitness = false;
    EXPECT_EQ(schrijf(uit, {1, 57, 58}), Regels{});
}

TEST_F(Gezin, LinkIsExportedOnlyWhenItsPersonsAreInTheFile)
{
    ClsDatabase& db = boom.db();
    boom.persoon(3, ClsPersoonRecord::Vrouw);
    boom.persoon(4, ClsPersoonRecord::Man);
    const uint32_t id = boom.relatie(1, 2);
    boom.koppel(4, 3, 9);       // 3 is a witness of 4's birth registration
    boom.koppel(1, 4, 7, id);   // 4 witnessed the marriage of 1 and 2: from 4's side role 13
    // Fetches the one link a person has in a role. EXPECT_EQ does not stop the test, so the empty
    // case is caught separately; front() on an empty vector is undefined.
    auto link = [&](uint32_t van, int rol) {
        const PersoonKoppelingVector links = db.koppelingenVanPersoon(van, rol, false);
        EXPECT_EQ(links.size(), 1u);
        return links.empty() ? ClsPersoonKoppeling() : links.front();
    };
    const ClsPersoonKoppeling getuige = link(4, 9);
    const ClsPersoonKoppeling huwelijk = link(4, 13);

    // The two flags can differ in principle, because the birth link depends on person 3 and the
    // marriage link on both partners of the relation.
    struct Geval {
        std::vector<int32_t> personen;
        bool getuige;
        bool huwelijk;
    };
    for (const Geval& g : std::vector<Geval>{
             {{1, 2, 3, 4}, true, true},
             {{1, 4}, false, false},   // the other partner of the relation is not in the file
             {{2, 4}, false, false},   // the linked partner himself is not
             {{4}, false, false},
         }) {
        ClsGedcomSchrijver s(RecordInstellingen(V70));
        s.ZetPersonen(g.personen);
        EXPECT_EQ(IsLinkExported(s, db, getuige), g.getuige);
        EXPECT_EQ(IsLinkExported(s, db, huwelijk), g.huwelijk);
    }
    // A role 13 link whose partner has no partner link in that relation.
    ClsPersoonKoppeling los = huwelijk;
    // All four persons are in the file this time, so the refusal can come only from the relation
    // id, for which no partner can be found.
    los.Koppeling.RelatieId = id + 50;
    ClsGedcomSchrijver s(RecordInstellingen(V70));
    s.ZetPersonen({1, 2, 3, 4});
    EXPECT_FALSE(IsLinkExported(s, db, los));
}

} // namespace
