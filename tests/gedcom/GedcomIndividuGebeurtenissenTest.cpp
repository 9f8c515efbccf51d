// The vital events of an exported INDI record: birth, birth registration, baptism or
// circumcision, death, death registration and disposal, with the 7.0 role structures.

#include "GedcomIndividuTesthulp.h"

using namespace gedcomtest;
using namespace Qt::StringLiterals;

namespace {

using P = ClsPersoonRecord;

using IndividuGebeurtenissen = IndividuBoom;

// One person with all six events filled is exported in each version. The 5.5.1 list is the base
// from which the 7.0 list and the list without own tags are derived, so a change in the written
// order needs an edit in one place only.
TEST_F(IndividuGebeurtenissen, WritesEveryDetailOfEveryEventInOrder)
{
    ClsPersoonRecord p = persoon(20, u""_s, u""_s, P::GeslachtOnbekend);
    p.DatumGeboorte = ClsDatum::Maak(5, 3, 1900);
    // Times are written as hours and minutes with leading zeros: 9 and 5 give 09:05, and the 30
    // seconds of the time of death below are dropped, giving 23:59.
    p.TijdstipGeboorte = ClsTijd(ClsTijd::Pak(9, 5, 0, 0));
    p.GewichtBijGeboorte = 3500;
    p.LengteBijGeboorte = 51;
    // Sneek has a sort text of its own and therefore a _PLACAS line wherever it is used, here and
    // again at the death. Joure, added without one, gets a PLAC line only.
    p.PlaatsIdGeboorte = idMetSortering(db->plaatsen, u"Sneek"_s, u"Snits"_s);
    p.BronIdgeboorte = id(db->bronnen, u"Akte 12"_s);
    p.NotitieIdGeboorte = id(db->notities, u"Thuis geboren"_s);
    p.DatumGeboorteaangifte = ClsDatum::Maak(6, 3, 1900);
    p.BronIdGeboorteaangifte = id(db->bronnen, u"Register"_s);
    p.DatumDoop = ClsDatum::Maak(12, 3, 1900);
    p.PlaatsIdDoop = id(db->plaatsen, u"Joure"_s);
    // The baptism cites the source of the birth again, which makes Akte 12 appear on two lines but
    // once in the table.
    p.BronIdDoop = p.BronIdgeboorte;
    // The flag, not the date, decides whether there is a death event: with a date but no flag
    // neither DEAT nor the death registration is written.
    p.zetVlag(P::Overleden, true);
    p.d_datumOverlijden = ClsDatum::Maak(1, 1, 1970);
    p.PlaatsIdOverlijden = p.PlaatsIdGeboorte;
    p.NotitieIdOverlijden = id(db->notities, u"Rustig"_s);
    p.OorzaakIdOverlijden = idMetSortering(db->oorzakenOverlijden, u"Ouderdom"_s, u"Ouderdom, hoge"_s);
    p.TijdstipOverlijden = ClsTijd(ClsTijd::Pak(23, 59, 30, 0));
    p.BronIdOverlijden = id(db->bronnen, u"Akte 13"_s);
    p.DatumOverlijdenaangifte = ClsDatum::Maak(2, 1, 1970);
    // The form picks the tag of the disposal: 1 gives BURI here, and the cases further down show
    // CREM for 0 and own tags for 2 and 5.
    p.Lijkbezorgingvorm = 1;
    p.DatumLijkbezorging = ClsDatum::Maak(5, 1, 1970);
    p.PlaatsIdLijkbezorging = p.PlaatsIdDoop;
    // GEDCOM encloses pointers in at signs, so a source text that holds one itself must still end
    // up as a single, whole reference.
    p.BronIdLijkbezorging = id(db->bronnen, u"Graf@boek"_s);
    voegToe(p);

    // The order of the lines is part of the check and is not the same for both main events: the
    // birth has its note last, after the source, while the death has its note before the cause,
    // the time and the source.
    const Lijnen v551{"1 BIRT",
                      "2 DATE 5 MAR 1900",
                      "2 PLAC Sneek",
                      "3 _PLACAS Snits",
                      "2 _WEIGHT 3500",
                      "2 _LENGTH 51",
                      "2 _KESTRUM_TIME 09:05",
                      "2 SOUR @S{Akte 12}@",
                      "2 NOTE @N{Thuis geboren}@",
                      "1 EVEN",
                      "2 TYPE birth registration",
                      "2 DATE 6 MAR 1900",
                      "2 SOUR @S{Register}@",
                      "1 CHR",
                      "2 DATE 12 MAR 1900",
                      "2 PLAC Joure",
                      "2 SOUR @S{Akte 12}@",
                      "1 DEAT",
                      "2 DATE 1 JAN 1970",
                      "2 PLAC Sneek",
                      "3 _PLACAS Snits",
                      "2 NOTE @N{Rustig}@",
                      "2 CAUS Ouderdom",
                      "3 _CAUSAS Ouderdom, hoge",
                      "2 _KESTRUM_TIME 23:59",
                      "2 SOUR @S{Akte 13}@",
                      "1 EVEN",
                      "2 TYPE death registration",
                      "2 DATE 2 JAN 1970",
                      "1 BURI",
                      "2 DATE 5 JAN 1970",
                      "2 PLAC Joure",
                      "2 SOUR @S{Graf@boek}@"};
    EXPECT_EQ(Midden(record(20, V551)), metIds(v551));
    // 5.5 is held to the very same lines as 5.5.1; the events show no difference between the two.
    EXPECT_EQ(Midden(record(20, V55)), metIds(v551));
    // Each source once in the table, however often it is cited.
    EXPECT_EQ(schrijver->Sources.size(), 4u);
    // The four sources are Akte 12, Register, Akte 13 and Graf@boek; the two notes are those of
    // the birth and the death.
    EXPECT_EQ(schrijver->Notes.size(), 2u);

    Lijnen v70 = v551;
    // The loop takes each line by reference because it edits v70 itself. Searching from position 0
    // makes rfind a test on the start of the line, and the four letters from position 2 are
    // swapped: "2 NOTE @N" becomes "2 SNOTE @N".
    for (std::string& r : v70) {
        if (r.rfind("2 NOTE ", 0) == 0)
            r.replace(2, 4, "SNOTE");
    }
    EXPECT_EQ(Midden(record(20, V70)), metIds(Als70(v70)));

    // Without the program's own tags: no weight, length, time or sort-as lines.
    Lijnen kaal;
    // A space followed by an underscore marks a line with an own tag. That drops seven lines:
    // weight, length, two times, two _PLACAS and one _CAUSAS. It works because no value in the
    // list contains that pair of characters.
    for (const std::string& r : v551) {
        if (r.find(" _") == std::string::npos)
            kaal.push_back(r);
    }
    EXPECT_EQ(Midden(record(20, Standaard(V551, false))), metIds(kaal));
}

// One row of the table below. naam becomes the last part of the test's name, so it must be unique
// and hold only letters, digits and underscores. instellingen may be left out, and the standard
// settings then apply as they are.
struct Gebeurtenisgeval {
    const char* naam;
    int versie;
    bool eigenTags;
    std::function<void(ClsDatabase&, P&)> vul;
    Lijnen verwacht;
    std::function<void(GedcomVoorkeuren&)> instellingen = {};
};

// gtest makes a new fixture object for each row, so every row can use person number 21 without
// meeting the person of another row.
class IndividuGebeurtenisgevallen : public IndividuGebeurtenissen,
                                    public testing::WithParamInterface<Gebeurtenisgeval> {};

TEST_P(IndividuGebeurtenisgevallen, WritesWhatTheDataCallsFor)
{
    const Gebeurtenisgeval& g = GetParam();
    ClsPersoonRecord p = persoon(21, u""_s, u""_s, P::GeslachtOnbekend);
    // vul must run before voegToe, since it fills the record that is then stored. It gets the
    // database too, because a note, source or cause needs its text in a table before the person
    // can refer to it.
    g.vul(*db, p);
    voegToe(p);
    ClsGedcomExportInstellingen instellingen = Standaard(g.versie, g.eigenTags);
    // Calling an empty std::function throws, hence the test for rows without settings of their
    // own.
    if (g.instellingen)
        g.instellingen(instellingen.gedcom);
    const Lijnen regels = record(21, instellingen);
    // A row gives its lines once; only those for 7.0 pass through Als70 before they are compared.
    EXPECT_EQ(Midden(regels), metIds(g.versie == V70 ? Als70(g.verwacht) : g.verwacht));
    // Only sources that a line cites are kept for the SOUR records.
    const auto bronregels = std::count_if(regels.begin(), regels.end(),
                                          [](const std::string& r) { return r.find(" SOUR @S") != std::string::npos; });
    // Comparing lines with table entries holds as long as no row cites one source twice: two
    // citations would give two lines but one entry, as Akte 12 does in the test above.
    EXPECT_EQ(schrijver->Sources.size(), size_t(bronregels));
}

const ClsDatum Datum1900 = ClsDatum::Maak(5, 3, 1900);

// The rows are built outside the fixture and cannot reach its helpers, so this one takes the table
// as an argument.
int32_t tekstId(ClsBestandMetTekstrecords& tabel, const char16_t* tekst)
{
    return int32_t(tabel.tekstId(QString::fromUtf16(tekst), true));
}

INSTANTIATE_TEST_SUITE_P(
    Gevallen, IndividuGebeurtenisgevallen,
    testing::Values(
        // 5.5 has the same form.
        Gebeurtenisgeval{"OverledenZonderDetails55", V55, true, [](ClsDatabase&, P& p) { p.zetVlag(P::Overleden, true); },
                         {"1 DEAT Y"}},
        Gebeurtenisgeval{"OverledenZonderDetails551", V551, false,
                         [](ClsDatabase&, P& p) { p.zetVlag(P::Overleden, true); }, {"1 DEAT Y"}},
        Gebeurtenisgeval{"OverledenZonderDetails70", V70, true, [](ClsDatabase&, P& p) { p.zetVlag(P::Overleden, true); },
                         {"1 DEAT Y"}},
        Gebeurtenisgeval{"NietOverledenMetOverlijdensgegevens", V70, true,
                         [](ClsDatabase& db, P& p) {
                             // Three dates are set but the person is not marked as deceased. The
                             // death and its registration disappear, the burial stays, and the
                             // note moves to a NOTE line of the person with its text written out
                             // instead of a reference.
                             p.d_datumOverlijden = p.DatumOverlijdenaangifte = p.DatumLijkbezorging = Datum1900;
                             p.NotitieIdOverlijden = tekstId(db.notities, u"Rust");
                         },
                         {"1 BURI", "2 DATE 5 MAR 1900", "1 NOTE Notitie (overlijden): Rust"}},
        // Without a death event the death's note is a line of the person's own, which an
        // import gives back to the death.
        Gebeurtenisgeval{"DoodsnotitieZonderOverlijden", V70, true,
                         [](ClsDatabase& db, P& p) { p.NotitieIdOverlijden = tekstId(db.notities, u"Rust"); },
                         {"1 NOTE Notitie (overlijden): Rust"}},
        Gebeurtenisgeval{"AlleenLevenloos", V551, true, [](ClsDatabase&, P& p) { p.zetVlag(P::LevenloosGeboren, true); },
                         {"1 BIRT", "2 TYPE stillborn"}},
        Gebeurtenisgeval{"AlleenGewichtZonderEigenTags", V551, false,
                         [](ClsDatabase&, P& p) { p.GewichtBijGeboorte = 3100; }, {"1 BIRT"}},
        Gebeurtenisgeval{"AlleenGeboortenotitie", V70, true,
                         [](ClsDatabase& db, P& p) { p.NotitieIdGeboorte = tekstId(db.notities, u"Thuis"); },
                         {"1 BIRT", "2 SNOTE @N{Thuis}@"}},
        Gebeurtenisgeval{"GeboortenotitieUitgezet", V70, true,
                         [](ClsDatabase& db, P& p) { p.NotitieIdGeboorte = tekstId(db.notities, u"Thuis"); },
                         {},
                         [](GedcomVoorkeuren& v) { v.ExportNoteBirth = false; }},
        Gebeurtenisgeval{"DoopMetGeboortenotitie", V551, true,
                         [](ClsDatabase& db, P& p) {
                             // Two events draw on one person here: the baptism has the date, the
                             // birth only a note. The note alone is enough to open a BIRT, so it
                             // cannot slip under CHR.
                             p.DatumDoop = Datum1900;
                             p.NotitieIdGeboorte = tekstId(db.notities, u"Thuis");
                         },
                         // The birth's note goes out under the birth, whichever event has data.
                         {"1 BIRT", "2 NOTE @N{Thuis}@", "1 CHR", "2 DATE 5 MAR 1900"}},
        Gebeurtenisgeval{"BegrafenisMetDoodsnotitie", V551, true,
                         [](ClsDatabase& db, P& p) {
                             // DEAT has a Y only when the death has no details of its own. The
                             // note counts as one, so the line is bare here, while the date of the
                             // burial belongs to BURI and plays no part.
                             p.zetVlag(P::Overleden, true);
                             p.DatumLijkbezorging = Datum1900;
                             p.NotitieIdOverlijden = tekstId(db.notities, u"Rust");
                         },
                         {"1 DEAT", "2 NOTE @N{Rust}@", "1 BURI", "2 DATE 5 MAR 1900"}},
        Gebeurtenisgeval{"OorzaakEnBronZonderDatum", V551, true,
                         [](ClsDatabase& db, P& p) {
                             // A cause or a source is a detail as well: without any date the line
                             // is DEAT, not DEAT Y.
                             p.zetVlag(P::Overleden, true);
                             p.OorzaakIdOverlijden = tekstId(db.oorzakenOverlijden, u"Pest");
                             p.BronIdOverlijden = tekstId(db.bronnen, u"Akte");
                         },
                         {"1 DEAT", "2 CAUS Pest", "2 SOUR @S{Akte}@"}},
        Gebeurtenisgeval{"BronUitgezet", V551, true,
                         [](ClsDatabase& db, P& p) {
                             // A source that is not exported no longer counts as a detail, so the
                             // same death falls back to DEAT Y and the table of sources stays
                             // empty.
                             p.zetVlag(P::Overleden, true);
                             p.BronIdOverlijden = tekstId(db.bronnen, u"Akte");
                         },
                         {"1 DEAT Y"},
                         [](GedcomVoorkeuren& v) { v.ExportSource = false; }},
        Gebeurtenisgeval{"BeschermdeBron", V551, true,
                         [](ClsDatabase& db, P& p) { p.BronIdgeboorte = tekstId(db.bronnen, u"[*Akte*]"); }, {}},
        Gebeurtenisgeval{"BesnijdenisZonderEigenTags", V551, false,
                         [](ClsDatabase&, P& p) {
                             // The flag turns the baptism into a circumcision with the same date
                             // field. Its tag is written even with own tags switched off, so the
                             // event itself is kept.
                             p.zetVlag(P::Geboorteritueel, true);
                             p.DatumDoop = Datum1900;
                         },
                         {"1 _CIRC", "2 DATE 5 MAR 1900"}},
        Gebeurtenisgeval{"Crematie", V70, true,
                         [](ClsDatabase&, P& p) {
                             // The form has to be set explicitly: the case above that sets only a
                             // date of disposal comes out as BURI.
                             p.Lijkbezorgingvorm = 0;
                             p.DatumLijkbezorging = Datum1900;
                         },
                         {"1 CREM", "2 DATE 5 MAR 1900"}},
        Gebeurtenisgeval{"ResomatieZonderEigenTags", V551, false,
                         [](ClsDatabase&, P& p) {
                             // This form keeps its tag when own tags are off, unlike form 2 in the
                             // next cases.
                             p.Lijkbezorgingvorm = 5;
                             p.DatumLijkbezorging = Datum1900;
                         },
                         {"1 _KESTRUM_RESO", "2 DATE 5 MAR 1900"}},
        Gebeurtenisgeval{"WetenschapMetEigenTags", V551, true,
                         [](ClsDatabase&, P& p) {
                             p.Lijkbezorgingvorm = 2;
                             p.DatumLijkbezorging = Datum1900;
                         },
                         {"1 _KESTRUM_TBS", "2 DATE 5 MAR 1900"}},
        // Without an event line of its own a disposal would hang its date under the event
        // before it; it is left out whole.
        Gebeurtenisgeval{"WetenschapZonderEigenTags", V551, false,
                         [](ClsDatabase& db, P& p) {
                             // The baptism is there to be the event before the disposal: a DATE
                             // left over would show up as a second date under CHR. The source
                             // given to the disposal must not reach the table either, which the
                             // count in the test body checks.
                             p.DatumDoop = Datum1900;
                             p.Lijkbezorgingvorm = 2;
                             p.DatumLijkbezorging = Datum1900;
                             p.BronIdLijkbezorging = tekstId(db.bronnen, u"Akte");
                         },
                         {"1 CHR", "2 DATE 5 MAR 1900"}},
        Gebeurtenisgeval{"OnbekendeLijkbezorgingsvorm", V70, true,
                         [](ClsDatabase&, P& p) {
                             // A form without a known tag is treated in the same way: no event
                             // line, and so no date line either.
                             p.Lijkbezorgingvorm = 9;
                             p.DatumLijkbezorging = Datum1900;
                         },
                         {}}),
    [](const testing::TestParamInfo<Gebeurtenisgeval>& i) { return std::string(i.param.naam); });

// ---- Roles in their events

TEST_F(IndividuGebeurtenissen, RoleStructuresPointOnlyAtPersonsInTheFile)
{
    // The child has no dates at all, so each event in the expected lines exists only because of a
    // role in it.
    voegToe(persoon(30, u"Kind"_s, u"Berg"_s));
    for (const uint32_t n : {31u, 32u, 33u, 34u, 35u})
        voegToe(persoon(n, u"Ander"_s, u"Berg"_s));
    koppel(30, 31, 21);        // registrar of the birth
    koppel(30, 32, 23, 0, 2);  // declarant, certainty 2
    koppel(30, 33, 9);         // witness of the birth registration, not exported
    koppel(30, 34, 27);        // godparent, not exported: no baptism event for him alone
    koppel(30, 35, 39);        // funeral leader
    // The set names the persons that go into the file. 33 and 34 are linked to the child but left
    // out, so no ASSO may point at them.
    const std::vector<int32_t> set{30, 31, 32, 35};

    // Registrar and declarant share one registration event. A role that has no word of its own
    // becomes OTHER with a PHRASE one level below, and the certainty 2 follows as _QUAY at the
    // level of ROLE.
    EXPECT_EQ(Midden(record(30, V70, set)),
              (Lijnen{"1 EVEN", "2 TYPE birth registration", "2 ASSO @I31@", "3 ROLE OFFICIATOR", "2 ASSO @I32@",
                      "3 ROLE OTHER", "4 PHRASE notifier", "3 _QUAY 2", "1 BURI", "2 ASSO @I35@", "3 ROLE OTHER",
                      "4 PHRASE funeral leader"}));

    // The witness is exported as well: now he is written too, and the godparent's baptism.
    const Lijnen allen = Midden(record(30, V70, {30, 31, 32, 33, 34, 35}));
    // A godparent who is in the file opens a baptism without a date; in the smaller set the same
    // link gave no CHR line.
    EXPECT_EQ(Deel(allen, "1 CHR"), (Lijnen{"1 CHR", "2 ASSO @I34@", "3 ROLE GODP"}));
    EXPECT_EQ(std::count(allen.begin(), allen.end(), "2 ASSO @I33@"), 1);

    // 5.5.1 writes the same roles in their events, for its individual's ASSO has no word for
    // them; the witness of the registration keeps that ASSO of his own and is not written here.
    EXPECT_EQ(Midden(record(30, V551, set)), Midden(record(30, V70, set)));
    // With everyone exported the versions part ways: in 5.5.1 the godparent still stands under his
    // event, but the witness has no ASSO at level 2.
    const Lijnen allen551 = Midden(record(30, V551, {30, 31, 32, 33, 34, 35}));
    EXPECT_EQ(std::count(allen551.begin(), allen551.end(), "2 ASSO @I33@"), 0);
    EXPECT_EQ(std::count(allen551.begin(), allen551.end(), "2 ASSO @I34@"), 1);
    ClsGedcomExportInstellingen zonderGetuigen = Standaard(V70);
    zonderGetuigen.gedcom.ExportWitness = false;
    // With witnesses switched off no role is left, and the events that existed only through roles
    // go with them.
    EXPECT_EQ(Midden(record(30, zonderGetuigen, set)), Lijnen{});
}

// ---- Media of events and facts

class IndividuMedia : public IndividuBoom {
protected:
    // Stores a medium and its link to an event in one call. The id of the path's text serves as
    // the id of the medium too, so each path stands for one medium. For an event of the person
    // gebeurtenisId is the person's number, for a fact it is the fact's id.
    void koppelMedium(uint32_t persoonId, const QString& pad, int32_t gebeurtenis, uint32_t gebeurtenisId)
    {
        ClsMateriaalRecord m;
        m.Id = m.PadId = db->materiaalteksten.tekstId(pad, true);
        m.Type = ClsMateriaalRecord::Afbeelding;
        m.Publiek = 1;
        ClsMateriaalJoinRecord k;
        // The order number rises with each link and is what the _ORDER lines show, so the order of
        // the calls in a test fixes the expected numbers.
        k.Volgorde = ++m_volgorde;
        k.Publiek = 1;
        k.MateriaalGebeurtenis = gebeurtenis;
        k.GebeurtenisId = gebeurtenisId;
        ASSERT_TRUE(db->controleerMateriaalId(persoonId, 1, m, k, false));
    }

private:
    int32_t m_volgorde = 0;
};

TEST_F(IndividuMedia, EventMediaStandUnderTheirEventOrFact)
{
    ClsPersoonRecord p = persoon(90, u""_s, u""_s, P::GeslachtOnbekend);
    p.DatumGeboorte = ClsDatum::Maak(5, 3, 1900);
    p.zetVlag(P::Overleden, true);
    voegToe(p);
    ClsFeitRecord beroep;
    beroep.Soort = ClsFeitRecord::Beroep;
    // The occupation is set through BeroepId, and its text becomes the value of the OCCU line.
    beroep.BeroepId = db->beroepen.tekstId(u"Timmerman"_s, true);
    const uint32_t feitId = db->voegFeitToe(90, 1, beroep, false);
    // An ASSERT, because the id is used for the link below and a 0 would point at no fact.
    ASSERT_NE(feitId, 0u);
    koppelMedium(90, u"geboorte.jpg"_s, ClsMateriaalHoofdvenster::GebeurtenisGeboorte, 90);
    koppelMedium(90, u"dood.jpg"_s, ClsMateriaalHoofdvenster::GebeurtenisOverlijden, 90);
    // This link carries the id of the fact instead of the person's number, which puts werk.jpg
    // under OCCU.
    koppelMedium(90, u"werk.jpg"_s, 164, feitId);

    // Each medium once, as the standard link below its event; none on the record itself.
    const Lijnen regels = Midden(record(90, V551));
    EXPECT_EQ(Deel(regels, "1 BIRT"), (Lijnen{"1 BIRT", "2 DATE 5 MAR 1900", "2 OBJE", "3 FILE geboorte.jpg",
                                             "4 FORM jpg", "3 _ORDER 1"}));
    // The Y stays although lines follow: a medium is no detail of the death, unlike a note, a
    // cause or a source.
    EXPECT_EQ(Deel(regels, "1 DEAT"), (Lijnen{"1 DEAT Y", "2 OBJE", "3 FILE dood.jpg", "4 FORM jpg", "3 _ORDER 2"}));
    EXPECT_EQ(Deel(regels, "1 OCCU"),
              (Lijnen{"1 OCCU Timmerman", "2 OBJE", "3 FILE werk.jpg", "4 FORM jpg", "3 _ORDER 3"}));
    EXPECT_EQ(std::count(regels.begin(), regels.end(), "1 OBJE"), 0);

    // Without the program's own tags the links stand there as well.
    const Lijnen zonder = Midden(record(90, Standaard(V551, false)));
    // Only the _ORDER line goes when own tags are off.
    EXPECT_EQ(Deel(zonder, "1 BIRT"), (Lijnen{"1 BIRT", "2 DATE 5 MAR 1900", "2 OBJE", "3 FILE geboorte.jpg",
                                             "4 FORM jpg"}));
    EXPECT_EQ(Deel(zonder, "1 OCCU"), (Lijnen{"1 OCCU Timmerman", "2 OBJE", "3 FILE werk.jpg", "4 FORM jpg"}));
    EXPECT_EQ(std::count(zonder.begin(), zonder.end(), "1 OBJE"), 0);

    // 7.0 points to the OBJE record from the event.
    const Lijnen zeven = Midden(record(90, V70));
    const Lijnen geboorte = Deel(zeven, "1 BIRT");
    // Stops the test before index 2 is read if the block is shorter than BIRT, DATE and OBJE.
    ASSERT_EQ(geboorte.size(), 3u);
    // Only the start of the pointer is compared: the person's number 90 is fixed, what follows the
    // underscore is left open.
    EXPECT_TRUE(geboorte[2].starts_with("2 OBJE @O90_")) << geboorte[2];
    EXPECT_EQ(std::count_if(zeven.begin(), zeven.end(), [](const std::string& r) { return r.starts_with("1 OBJE"); }),
              0);
}

TEST_F(IndividuMedia, AMediumOfAnEventWrittenWithAnOwnTagStaysThePersonsAndIsTiedToItsEvent)
{
    // A circumcision is an own tag that other readers pass over whole: its medium is the
    // person's, and the own tag below the event keeps it the event's for this program.
    ClsPersoonRecord p = persoon(92, u""_s, u""_s, P::GeslachtOnbekend);
    p.DatumDoop = ClsDatum::Maak(1, 1, 1900);
    p.zetVlag(P::Geboorteritueel, true);
    voegToe(p);
    koppelMedium(92, u"besnijdenis.jpg"_s, ClsMateriaalHoofdvenster::GebeurtenisDoop, 92);
    const Lijnen regels = Midden(record(92, V551));
    // Below the event the link is _OBJE instead of OBJE, and the same medium stands once more on
    // the record as a plain OBJE at level 1, which the count after this checks.
    EXPECT_EQ(Deel(regels, "1 _CIRC"),
              (Lijnen{"1 _CIRC", "2 DATE 1 JAN 1900", "2 _OBJE", "3 FILE besnijdenis.jpg", "4 FORM jpg", "3 _ORDER 1"}));
    EXPECT_EQ(std::count(regels.begin(), regels.end(), "1 OBJE"), 1);
}

TEST_F(IndividuMedia, ABirthWithoutDataOrNoteShowsNoBirthMedia)
{
    voegToe(persoon(91, u""_s, u""_s, P::GeslachtOnbekend));
    koppelMedium(91, u"geboorte.jpg"_s, ClsMateriaalHoofdvenster::GebeurtenisGeboorte, 91);
    const Lijnen regels = Midden(record(91, V551));
    // Deel gives an empty list when the line is not found, so this says that there is no BIRT at
    // all. A medium does not open an event by itself, whereas a note or a role does.
    EXPECT_EQ(Deel(regels, "1 BIRT"), Lijnen{});
    EXPECT_EQ(std::count(regels.begin(), regels.end(), "2 _OBJE"), 0);
    // Its medium is not lost: it goes out on the record.
    EXPECT_EQ(std::count(regels.begin(), regels.end(), "1 OBJE"), 1);
}

} // namespace
