// The facts and attributes of an exported INDI record.

#include "GedcomIndividuTesthulp.h"

using namespace gedcomtest;
using namespace Qt::StringLiterals;

namespace {

using F = ClsFeitRecord;

// Both tests export the same person 50, built anew in the fixture's tree, and differ only in
// version and settings. The facts are stored through db first; record() then gives the lines, and
// the Notes and Sources of schrijver show which references were kept for records of their own.
class IndividuFeiten : public IndividuBoom {
protected:
    // An empty vul leaves a fact with nothing but its kind, which the bare OCCU line needs. The
    // check is an EXPECT because a gtest ASSERT cannot stand in a function that returns a value,
    // so on failure the caller goes on with 0.
    uint32_t feit(uint32_t persoonId, int32_t soort, const std::function<void(F&)>& vul = {})
    {
        F f;
        f.Soort = soort;
        if (vul)
            vul(f);
        const uint32_t n = db->voegFeitToe(persoonId, 1, f, false);
        EXPECT_NE(n, 0u);
        return n;
    }

    // A person with a fact of every kind; the facts come out in the order of their kind's
    // name, the own categories last.
    void maakPersoonMetFeiten()
    {
        voegToe(persoon(50, u""_s, u""_s, ClsPersoonRecord::GeslachtOnbekend));
        feit(50, F::Adres, [&](F& f) {
            // Shown text and sort text differ, so the street gets a sort-as line: ADDR Dorpsstraat
            // 1 comes with _ADDRAS Dorpsstraat 0001. The place and the country below do the same
            // for _PLACAS and _CTRYAS.
            f.WaardeId = uint32_t(idMetSortering(db->straten, u"Dorpsstraat 1"_s, u"Dorpsstraat 0001"_s));
            f.zetPostcode(u"1234 AB"_s);
            f.PlaatsId = uint32_t(idMetSortering(db->plaatsen, u"Sneek"_s, u"Snits"_s));
            f.LandId = uint32_t(idMetSortering(db->landen, u"Nederland"_s, u"NL"_s));
            // Day 33 with month 14 comes out as the year alone: these two dates give FROM 1900 TO
            // 1910. A begin without an end, as in the next two addresses, gives FROM 1920 and FROM
            // 1930.
            f.DatumBegin = ClsDatum::Maak(33, 14, 1900);
            f.DatumEind = ClsDatum::Maak(33, 14, 1910);
            f.BronId = uint32_t(id(db->bronnen, u"Adresboek"_s));
            f.NotitieId = uint32_t(id(db->notities, u"Hoekhuis"_s));
        });
        feit(50, F::Adres, [&](F& f) {   // postal code without place
            f.WaardeId = uint32_t(idMetSortering(db->straten, u"Kerkpad"_s, u"Kerkpad 0"_s));
            f.zetPostcode(u"9999 ZZ"_s);
            f.DatumBegin = ClsDatum::Maak(33, 14, 1920);
        });
        // With neither postal code nor place there is no CONT line, and _ADDRAS then stands at
        // level 3 instead of 4.
        feit(50, F::Adres, [&](F& f) {   // no postal code
            f.WaardeId = uint32_t(idMetSortering(db->straten, u"Molenweg"_s, u"Molenweg 0"_s));
            f.DatumBegin = ClsDatum::Maak(33, 14, 1930);
        });
        // A fact without a value still gives its bare OCCU line, unlike the category without a
        // value at the end.
        feit(50, F::Beroep);   // without text
        feit(50, F::Functie, [&](F& f) {
            f.WaardeId = uint32_t(idMetSortering(db->functies, u"Burgemeester"_s, u"Burgemeester, ambt"_s));
        });
        feit(50, F::Heerlijkheid, [&](F& f) { f.WaardeId = uint32_t(id(db->heerlijkheden, u"Oldeboorn"_s)); });
        feit(50, F::Opleiding, [&](F& f) { f.WaardeId = uint32_t(id(db->opleidingen, u"HBS"_s)); });
        feit(50, F::Religie, [&](F& f) {
            // A religion goes in an id field of its own; the other kinds filled here put their
            // text in WaardeId.
            f.ReligieId = uint32_t(idMetSortering(db->religies, u"RK"_s, u"katholiek"_s));
        });
        feit(50, F::Titel, [&](F& f) { f.WaardeId = uint32_t(id(db->titels, u"Jonkheer"_s)); });
        feit(50, F::Vermelding, [&](F& f) {
            f.WaardeId = uint32_t(idMetSortering(db->vermeldingen, u"Krant"_s, u"Krant, de"_s));
            f.NotitieId = uint32_t(id(db->notities, u"[*geheim*]"_s));   // all protected: no reference
        });
        feit(50, F::Categorie, [&](F& f) {
            f.WaardeId = uint32_t(idMetSortering(db->categorieen, u"Dienstplicht"_s, u"dienst"_s));
        });
        feit(50, F::Categorie);   // without a category: nothing at all
    }
};

TEST_F(IndividuFeiten, WritesEveryKindOfFactPerVersion)
{
    maakPersoonMetFeiten();
    const Lijnen v70{"1 RESI",
                     "2 ADDR Dorpsstraat 1",
                     "3 CONT 1234 AB Sneek",
                     "4 _ADDRAS Dorpsstraat 0001",
                     "3 POST 1234 AB",
                     "3 CITY Sneek",
                     "4 _PLACAS Snits",
                     "3 CTRY Nederland",
                     "4 _CTRYAS NL",
                     "2 SNOTE @N{Hoekhuis}@",
                     "2 DATE FROM 1900 TO 1910",
                     "2 SOUR @S{Adresboek}@",
                     "1 RESI",
                     "2 ADDR Kerkpad",
                     "3 CONT 9999 ZZ",
                     "4 _ADDRAS Kerkpad 0",
                     "3 POST 9999 ZZ",
                     "2 DATE FROM 1920",
                     "1 RESI",
                     "2 ADDR Molenweg",
                     "3 _ADDRAS Molenweg 0",
                     "2 DATE FROM 1930",
                     "1 OCCU",
                     "1 FACT Burgemeester",
                     "2 TYPE functie",
                     "3 _EVENAS Burgemeester, ambt",
                     "1 PROP Oldeboorn",
                     "2 TYPE heerlijkheid",
                     "1 EDUC HBS",
                     "1 RELI RK",
                     "2 _RELIAS katholiek",
                     "1 TITL Jonkheer",
                     "1 FACT Krant",
                     "2 TYPE vermelding",
                     "3 _EVENAS Krant, de",
                     "1 FACT",
                     "2 TYPE Dienstplicht",
                     "2 _EVENAS dienst"};
    EXPECT_EQ(Midden(record(50, V70)), metIds(Als70(v70)));
    // The 5.5.1 lines differ from 7.0 in the note reference only. Index 9 is the SNOTE line of the
    // first address, so a line added above it in v70 moves this index too.
    EXPECT_EQ(Midden(record(50, V551)), metIds([&] {
                  Lijnen l = v70;
                  l[9] = "2 NOTE @N{Hoekhuis}@";
                  return l;
              }()));
    // The protected note of the mention is not kept for a NOTE record.
    EXPECT_EQ(schrijver->Notes.size(), 1u);
    // Only the first address has a source, so one entry is enough for the whole person.
    EXPECT_EQ(schrijver->Sources.size(), 1u);

    // 5.5 has no FACT: EVEN with the value, and the category's sort-as line one level deeper.
    const Lijnen v55 = Midden(record(50, V55));
    EXPECT_EQ(Deel(v55, "1 EVEN Burgemeester"), (Lijnen{"1 EVEN Burgemeester", "2 TYPE functie",
                                                         "3 _EVENAS Burgemeester, ambt"}));
    // The category without a value leaves nothing behind it, so the last three lines are those of
    // Dienstplicht.
    EXPECT_EQ(Lijnen(v55.end() - 3, v55.end()), (Lijnen{"1 EVEN", "2 TYPE Dienstplicht", "3 _EVENAS dienst"}));
}

TEST_F(IndividuFeiten, SettingsLeaveOutWholeFactsSourcesAndOwnLines)
{
    maakPersoonMetFeiten();
    ClsGedcomExportInstellingen zonderAdres = Standaard(V70);
    // Without addresses the list starts at OCCU; without the additional facts the own categories
    // go, and the mention becomes the last fact.
    zonderAdres.gedcom.ExportFactAddress = false;
    zonderAdres.gedcom.ExportFactAdditional = false;
    const Lijnen regels = Midden(record(50, zonderAdres));
    EXPECT_EQ(regels.front(), "1 OCCU");
    EXPECT_EQ(regels.back(), "3 _EVENAS Krant, de");
    // Neither the note nor the source of the address is kept.
    EXPECT_TRUE(schrijver->Notes.empty());
    // Hoekhuis and Adresboek hang on the first address alone, so leaving that fact out must leave
    // both tables empty.
    EXPECT_TRUE(schrijver->Sources.empty());

    ClsGedcomExportInstellingen zonderBron = Standaard(V70, false);
    zonderBron.gedcom.ExportSource = false;
    // Three RESI blocks are written and Deel gives the first. Against the full list it lacks the
    // three sort-as lines, for the own tags are off, and the SOUR line; the note stays, because
    // ExportSource does not touch it.
    EXPECT_EQ(Deel(Midden(record(50, zonderBron)), "1 RESI"),
              metIds({"1 RESI", "2 ADDR Dorpsstraat 1", "3 CONT 1234 AB Sneek", "3 POST 1234 AB", "3 CITY Sneek",
                      "3 CTRY Nederland", "2 SNOTE @N{Hoekhuis}@", "2 DATE FROM 1900 TO 1910"}));
    EXPECT_TRUE(schrijver->Sources.empty());
}

} // namespace
