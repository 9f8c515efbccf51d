// What the export writes of facts, vital events, a marriage and its witnesses, the import
// reads back into the same values: a small tree exported in 5.5, 5.5.1 and 7.0 and imported
// into a fresh tree.

#include "GedcomImportTesthulp.h"
#include "GedcomRecordTesthulp.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

ClsGedcomExportInstellingen RondgangInstellingen(int versie)
{
    // The round trip can compare no more than the export writes, so the notes and the fact kinds
    // used below are switched on here. The variable g refers into i, so the flags set through it
    // are in the returned settings.
    ClsGedcomExportInstellingen i = gedcomtest::RecordInstellingen(versie);
    auto& g = i.gedcom;
    g.ExportNoteBirth = g.ExportNoteDeath = g.ExportNotePerson = true;
    g.ExportFactAddress = g.ExportFactOccupation = g.ExportFactFunction = g.ExportFactLordship = true;
    g.ExportFactDecoration = g.ExportFactEducation = g.ExportFactPredicate = g.ExportFactReligion = true;
    g.ExportFactTitle = g.ExportFactMention = g.ExportFactAdditional = true;
    return i;
}

// The table has to be the one that belongs to the kind: the text id is taken from it, and inhoud
// later looks that id up in the table it picks by kind. Without dates the fact keeps empty ones,
// which inhoud reports as year 0.
ClsFeitRecord feit(int32_t soort, ClsBestandMetTekstrecords& tabel, const QString& waarde, ClsDatum begin = {},
                   ClsDatum eind = {})
{
    ClsFeitRecord f;
    f.Soort = soort;
    const uint32_t id = tabel.tekstId(waarde, true);
    // An occupation and a religion have an id field of their own; the other kinds share WaardeId.
    // The switch in inhoud makes the same choice, so a new kind has to fit in both places.
    if (soort == ClsFeitRecord::Beroep)
        f.BeroepId = id;
    else if (soort == ClsFeitRecord::Religie)
        f.ReligieId = id;
    else
        f.WaardeId = id;
    f.DatumBegin = begin;
    f.DatumEind = eind;
    return f;
}

// Kind, value text and the years of a fact, to compare facts across two trees.
using Feitinhoud = std::tuple<int32_t, std::string, int, int>;

// Two trees can give the same text different ids, so the text itself is compared. Of a date just
// the year counts, and 0 stands for an empty one: the occupation below becomes its kind,
// "Timmerman", 1900, 1910.
std::vector<Feitinhoud> inhoud(ClsDatabase& db, uint32_t persoon)
{
    std::vector<Feitinhoud> uit;
    for (const ClsFeitRecord& f : db.feitenVanPersoon(persoon, 1, -1, false)) {
        uint32_t id = f.WaardeId;
        // Starting point for a kind without a case of its own, such as Categorie: WaardeId in the
        // category table.
        ClsBestandMetTekstrecords* tabel = &db.categorieen;
        switch (f.Soort) {
        case ClsFeitRecord::Beroep: tabel = &db.beroepen; id = f.BeroepId; break;
        case ClsFeitRecord::Religie: tabel = &db.religies; id = f.ReligieId; break;
        case ClsFeitRecord::Functie: tabel = &db.functies; break;
        case ClsFeitRecord::Heerlijkheid: tabel = &db.heerlijkheden; break;
        case ClsFeitRecord::Onderscheiding: tabel = &db.onderscheidingen; break;
        case ClsFeitRecord::Opleiding: tabel = &db.opleidingen; break;
        case ClsFeitRecord::Predikaat: tabel = &db.predikaten; break;
        case ClsFeitRecord::Titel: tabel = &db.titels; break;
        case ClsFeitRecord::Vermelding: tabel = &db.vermeldingen; break;
        default: break;
        }
        uit.emplace_back(f.Soort, tabel->geefTekst(id).toStdString(), f.DatumBegin.isLeeg() ? 0 : f.DatumBegin.jaar(),
                         f.DatumEind.isLeeg() ? 0 : f.DatumEind.jaar());
    }
    // Sorting makes the comparison independent of the order in which each tree holds its facts.
    // Duplicates stay in the list, so a fact that came back twice would still show.
    std::sort(uit.begin(), uit.end());
    return uit;
}

// The role links of a person as (other person, role), sorted.
std::vector<std::pair<uint32_t, int>> rollen(ClsDatabase& db, uint32_t persoon)
{
    // Roles up to 3 are left out, among them role 1, by which relatieVan finds a relation. The
    // relation id of a link is not part of the result, so a match says nothing about which
    // relation a witness belongs to.
    std::vector<std::pair<uint32_t, int>> uit;
    for (const ClsKoppelingRecord& k : db.koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(persoon)))
        if (k.KoppelingRol > 3)
            uit.emplace_back(k.Persoon2Id, k.KoppelingRol);
    std::sort(uit.begin(), uit.end());
    return uit;
}

// Gives the relation of the first link with role 1. Without such a link it returns a default
// record, and the comparisons of its dates below then report the loss.
ClsRelatieRecord relatieVan(ClsDatabase& db, uint32_t persoon)
{
    for (const ClsKoppelingRecord& k : db.koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(persoon)))
        if (k.KoppelingRol == 1)
            return db.leesRelatie(k.RelatieId, false);
    return ClsRelatieRecord();
}

TEST(ClsGedcomFeitenRondgang, FeitenGebeurtenissenEnGetuigenKomenTerug)
{
    gedcomtest::Exportboom boom;
    ASSERT_TRUE(boom.open());
    ClsDatabase& db = boom.db();
    {
        // The facts, links and lookups below use the number 1 for this person, so the test stops
        // if the store gives another.
        ClsPersoonRecord p = Databasetest::maakPersoon(db, 1, u"Jansen"_s, u"Jan"_s, ClsPersoonRecord::Man);
        p.DatumGeboorte = ClsDatum::Maak(5, 3, 1880);
        p.PlaatsIdGeboorte = int32_t(db.plaatsen.tekstId(u"Sneek"_s, true));
        p.DatumDoop = ClsDatum::Maak(7, 3, 1880);
        p.zetVlag(ClsPersoonRecord::Overleden, true);
        p.d_datumOverlijden = ClsDatum::Maak(1, 2, 1950);
        p.OorzaakIdOverlijden = int32_t(db.oorzakenOverlijden.tekstId(u"Tyfus"_s, true));
        p.Lijkbezorgingvorm = 0;
        p.DatumLijkbezorging = ClsDatum::Maak(4, 2, 1950);
        ASSERT_EQ(db.voegPersoonToe(p, false), 1u);
    }
    boom.persoon(2, ClsPersoonRecord::Vrouw);
    boom.persoon(3, ClsPersoonRecord::Man);
    // Ten facts, one for each case in inhoud and one for its default. Day 33 and month 14 lie
    // outside the calendar; the comparison uses the years 1900 and 1910 of these dates.
    for (ClsFeitRecord f : {feit(ClsFeitRecord::Beroep, db.beroepen, u"Timmerman"_s, ClsDatum::Maak(33, 14, 1900),
                                 ClsDatum::Maak(33, 14, 1910)),
                            feit(ClsFeitRecord::Religie, db.religies, u"Katholiek"_s),
                            feit(ClsFeitRecord::Functie, db.functies, u"Burgemeester"_s),
                            feit(ClsFeitRecord::Onderscheiding, db.onderscheidingen, u"Ridder"_s),
                            feit(ClsFeitRecord::Opleiding, db.opleidingen, u"Kweekschool"_s),
                            feit(ClsFeitRecord::Predikaat, db.predikaten, u"Jonkheer"_s),
                            feit(ClsFeitRecord::Titel, db.titels, u"Baron"_s),
                            feit(ClsFeitRecord::Heerlijkheid, db.heerlijkheden, u"Ameland"_s),
                            feit(ClsFeitRecord::Vermelding, db.vermeldingen, u"Courant"_s),
                            feit(ClsFeitRecord::Categorie, db.categorieen, u"Dienstplicht"_s)})
        ASSERT_NE(db.voegFeitToe(1, 1, f, false), 0u);
    // The relation has to exist before the witnesses are linked, because two of the links carry
    // its id.
    const uint32_t relatie = boom.relatie(1, 2, [](ClsRelatieRecord& r) {
        r.DatumAanvangRelatie = ClsDatum::Maak(1, 5, 1905);
        r.DatumKerkelijkHuwelijkOfSamenlevingscontract = ClsDatum::Maak(2, 5, 1905);
    });
    boom.koppel(1, 3, 7, relatie);    // witness of the civil marriage
    boom.koppel(1, 3, 49, relatie);   // witness of the church wedding
    boom.koppel(1, 3, 11);            // witness of the baptism
    // Makes sure the source tree holds what the test is about. Without these counts, two empty
    // lists would compare as equal further down and the round trip would pass without having
    // tested anything.
    ASSERT_EQ(inhoud(db, 1).size(), 10u);
    ASSERT_EQ(rollen(db, 1).size(), 3u);

    for (const int versie :
         {ClsGedcomSchrijver::Gedcom55, ClsGedcomSchrijver::Gedcom551, ClsGedcomSchrijver::Gedcom70}) {
        SCOPED_TRACE(versie);
        // The version number in the name gives each export a file of its own in the same folder.
        const QString pad = boom.map() + u"/rondgang"_s + QString::number(versie) + u".ged"_s;
        {
            // The block ends the life of the writer before the file is opened for reading.
            ClsGedcomSchrijver schrijver(RondgangInstellingen(versie));
            // Person 3 goes along as the witness; the role comparisons at the end need that person
            // in the new tree too.
            schrijver.ZetPersonen({1, 2, 3});
            ASSERT_TRUE(schrijver.WriteFile(pad, 2, GedcomRecordschrijvers(db)));
        }
        QFile bestand(pad);
        ASSERT_TRUE(bestand.open(QIODevice::ReadOnly));
        const QByteArray bytes = bestand.readAll();
        gedcomimporttest::Import import(bytes);
        ASSERT_TRUE(import.db);
        EXPECT_FALSE(import.cancelled);
        ClsDatabase& terug = *import.db;
        // On a failure below, the whole exported text is printed with it, so one can see whether a
        // value was already absent from the file or got lost on reading.
        SCOPED_TRACE(bytes.toStdString());

        // A person who did not come back gives a default record, so the checks below report the
        // difference instead of reading an empty optional.
        const ClsPersoonRecord p = terug.zoekPersoonRecord(1).value_or(ClsPersoonRecord());
        EXPECT_EQ(p.DatumGeboorte, ClsDatum::Maak(5, 3, 1880));
        EXPECT_EQ(terug.plaatsen.geefTekst(uint32_t(p.PlaatsIdGeboorte)).toStdString(), "Sneek");
        EXPECT_EQ(p.DatumDoop, ClsDatum::Maak(7, 3, 1880));
        EXPECT_TRUE(p.vlag(ClsPersoonRecord::Overleden));
        EXPECT_EQ(p.d_datumOverlijden, ClsDatum::Maak(1, 2, 1950));
        EXPECT_EQ(terug.oorzakenOverlijden.geefTekst(uint32_t(p.OorzaakIdOverlijden)).toStdString(), "Tyfus");
        EXPECT_EQ(p.Lijkbezorgingvorm, 0);
        EXPECT_EQ(p.DatumLijkbezorging, ClsDatum::Maak(4, 2, 1950));

        // Persons are looked up by the same number in both trees, so this also relies on the
        // import numbering them as the source does.
        EXPECT_EQ(inhoud(terug, 1), inhoud(db, 1));

        const ClsRelatieRecord r = relatieVan(terug, 1);
        EXPECT_EQ(r.Relatievorm(), 0);
        EXPECT_EQ(r.DatumAanvangRelatie, ClsDatum::Maak(1, 5, 1905));
        EXPECT_EQ(r.DatumKerkelijkHuwelijkOfSamenlevingscontract, ClsDatum::Maak(2, 5, 1905));

        // The pairs contain person numbers and are compared as they are. For person 1 the roles
        // are 7, 11 and 49, each with person 3.
        EXPECT_EQ(rollen(terug, 1), rollen(db, 1));
        // The same links seen from the witness, so a link that came back on one side alone is
        // noticed.
        EXPECT_EQ(rollen(terug, 3), rollen(db, 3));
    }
}

} // namespace
