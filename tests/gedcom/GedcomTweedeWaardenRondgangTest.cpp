// What a file gives where the tree holds one of it, through the import, both exports and the
// import of each export: the titles of links that share a media file, a second date and
// place of one event, a family's REFN, an end without data, and a name whose given names
// hold a slash.

#include "GedcomImportTesthulp.h"
#include "GedcomRondgangTesthulp.h"

#include "util/NsNotitieregel.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int V551 = ClsGedcomSchrijver::Gedcom551;
constexpr int V70 = ClsGedcomSchrijver::Gedcom70;




// The lines of the first structure of a record that begins with the line given (a blank
// after it not counted).
QStringList Structuur(const QStringList& record, const QString& begin)
{
    const auto plek = std::ranges::find_if(record, [&](const QString& r) { return r.trimmed() == begin; });
    if (plek == record.end())
        return {};
    const qsizetype i = plek - record.begin();
    QStringList uit{record[i]};
    for (qsizetype j = i + 1; j < record.size() && !record[j].startsWith(u"1 ") && !record[j].startsWith(u"0 "); ++j)
        uit << record[j];
    return uit;
}

std::string Toon(const QStringList& regels)
{
    return regels.join(u" | "_s).toStdString();
}

// The export in a version, the import of it and the export of that, which says the same;
// kijk sees the first export and the tree read back from it.
void Rondgaan(ClsDatabase& db, const QString& map, int versie,
              const std::function<void(const QByteArray&, ClsDatabase&)>& kijk,
              const gedcomimporttest::Opties& opties = {})
{
    const QByteArray eerste = gedcomrondgang::Exporteer(db, versie, map);
    gedcomimporttest::Import terug(eerste, opties);
    ASSERT_TRUE(terug.db);
    kijk(eerste, *terug.db);
    const QByteArray tweede = gedcomrondgang::Exporteer(*terug.db, versie, terug.boom.map());
    EXPECT_EQ(gedcomrondgang::Records(tweede), gedcomrondgang::Records(eerste)) << eerste.toStdString();
}

// "file: title" of every media link of a person's record in the export, in its order: an
// embedded OBJE by its FILE and TITL, a 7.0 pointer by its record's, a TITL below the pointer
// taking the place of the record's.
QStringList Mediakoppelingen(const QByteArray& export_, const QString& persoon)
{
    const QStringList record = gedcomrondgang::Record(export_, u"0 "_s + persoon + u" INDI"_s);
    QStringList uit;
    for (qsizetype i = 0; i < record.size(); ++i) {
        if (!record[i].startsWith(u"1 OBJE"))
            continue;
        QStringList link;
        for (qsizetype j = i + 1; j < record.size() && !record[j].startsWith(u"1 "); ++j)
            link << record[j];
        QString bestand;
        QString titel;
        if (record[i].size() > 7) {
            const QStringList doel = gedcomrondgang::Record(export_, u"0 "_s + record[i].mid(7) + u" OBJE"_s);
            for (const QString& r : doel) {
                if (r.startsWith(u"1 FILE "))
                    bestand = r.mid(7);
                else if (r.startsWith(u"2 TITL "))
                    titel = r.mid(7);
            }
        }
        for (const QString& r : link) {
            if (r.startsWith(u"2 FILE "))
                bestand = r.mid(7);
            else if (r.startsWith(u"2 TITL "))
                titel = r.mid(7);
        }
        uit << bestand + u": "_s + titel;
    }
    return uit;
}

ClsPersoonRecord Persoon(ClsDatabase& db, uint32_t id)
{
    return db.zoekPersoonRecord(id).value_or(ClsPersoonRecord());
}

ClsRelatieRecord Relatie(ClsDatabase& db)
{
    for (const ClsRelatieIndexRecord& r : db.relatieIndex.records())
        return db.leesRelatie(r.RelatieId, false);
    return ClsRelatieRecord();
}

} // namespace

TEST(GedcomTweedeWaardenRondgang, MediaLinksThatShareAFileKeepEachTheirOwnTitleInBothVersionsAndASecondRound)
{
    // Two persons link one file under titles of their own; a third links one file twice under
    // two titles, with another file between, once more without a title and once more as a
    // private link; a fourth points at a record with a title and a note of the link's own.
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
        "0 @I1@ INDI", "1 NAME Jan /Twee/", "1 OBJE", "2 FILE wapen.jpg", "2 TITL Wapen van Jan II",
        "0 @I2@ INDI", "1 NAME Jan /Een/", "1 OBJE", "2 FILE wapen.jpg", "2 TITL Wapen van Jan I",
        "0 @I3@ INDI", "1 NAME Anna /Bos/",
        "1 OBJE", "2 FILE kaart.png", "2 TITL Voorkant",
        "1 OBJE", "2 FILE brief.pdf", "2 TITL Brief",
        "1 OBJE", "2 FILE kaart.png", "2 TITL Achterkant",
        "1 OBJE", "2 FILE kaart.png",
        "1 OBJE", "2 FILE kaart.png", "2 TITL Zijkant", "2 _PRIVATE",
        "0 @I4@ INDI", "1 NAME Piet /Bos/", "1 OBJE @O1@", "2 TITL Zegel van Piet", "2 NOTE Afdruk in was",
        "0 @O1@ OBJE", "1 FILE zegel.jpg", "1 TITL Zegel",
    }));
    ASSERT_TRUE(import.db);
    EXPECT_TRUE(import.Gelogd(
        u"23 Volgende koppeling van een persoon aan hetzelfde mediabestand als regel van de notitie bewaard (2 keer)"_s))
        << import.log.join(u'\n').toStdString();
    // The later links keep their own order and public flag.
    EXPECT_EQ(import.db->notities.geefTekst(uint32_t(Persoon(*import.db, 3).NotitieIdPersoon)),
              u"Medium in GEDCOM: kaart.png (volgorde 2)\r\n\tAchterkant\r\n"
              u"Medium in GEDCOM: kaart.png (volgorde 4, niet openbaar)\r\n\tZijkant"_s);
    const QStringList jan2{u"wapen.jpg: Wapen van Jan II"_s};
    const QStringList jan1{u"wapen.jpg: Wapen van Jan I"_s};
    // The later link keeps its place among the links; the private one stays out of an export
    // of public media.
    const QStringList anna{u"kaart.png: Voorkant"_s, u"brief.pdf: Brief"_s, u"kaart.png: Achterkant"_s};
    // The link's own note follows its own title in the link's description.
    const auto zegel = [](ClsDatabase& db) {
        QStringList uit;
        for (const ClsMateriaalHoofdvenster& m : db.materiaalVanRecord(4, Joinsoort::Persoon))
            uit << db.materiaalteksten.geefTekst(m.Materiaal.PadId) + u": "_s + db.materiaalteksten.geefTekst(m.Materiaal.OmschrijvingId);
        return uit;
    };
    const QStringList piet{u"zegel.jpg: Zegel van Piet\r\nAfdruk in was"_s};
    EXPECT_EQ(zegel(*import.db), piet);
    const auto kijk = [&](const QByteArray& export_) {
        EXPECT_EQ(Toon(Mediakoppelingen(export_, u"@I1@"_s)), Toon(jan2)) << export_.toStdString();
        EXPECT_EQ(Toon(Mediakoppelingen(export_, u"@I2@"_s)), Toon(jan1)) << export_.toStdString();
        EXPECT_EQ(Toon(Mediakoppelingen(export_, u"@I3@"_s)), Toon(anna)) << export_.toStdString();
        // The later link is no note text.
        EXPECT_FALSE(QString::fromUtf8(export_).contains(QStringView(NsNotitieregel::Medium))) << export_.toStdString();
    };
    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        Rondgaan(*import.db, import.boom.map(), versie, [&](const QByteArray& eerste, ClsDatabase& terug) {
            kijk(eerste);
            EXPECT_EQ(terug.notities.geefTekst(uint32_t(Persoon(terug, 3).NotitieIdPersoon)),
                      u"Medium in GEDCOM: kaart.png (volgorde 2)\r\n\tAchterkant"_s);
            EXPECT_EQ(zegel(terug), piet);
            kijk(gedcomrondgang::Exporteer(terug, versie, import.boom.map()));
        });
    }
}

TEST(GedcomTweedeWaardenRondgang, AnEventThatGivesADateOrAPlaceTwiceKeepsItAsASecondEventOrInItsNoteInBothVersions)
{
    // The marriage describes two, each with its date, place and note; the birth, the baptism,
    // an event of the person's and the end each give one of their values twice.
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
        "0 @I1@ INDI", "1 NAME Jan /Bos/", "1 SEX M",
        "1 BIRT", "2 DATE 1490", "2 PLAC Utrecht", "2 DATE ABT 1491",
        "1 BAPM", "2 PLAC Delft", "2 DATE 1492", "2 PLAC Leiden", "2 PLAC Delft",
        "1 EVEN", "2 TYPE Verhuizing", "2 DATE 1530", "2 DATE 1531",
        "1 FAMS @F1@",
        "0 @I2@ INDI", "1 NAME Anna /Vos/", "1 SEX F", "1 FAMS @F1@",
        "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@",
        "1 MARR", "2 DATE AFT 4 Feb 1514/5", "2 PLAC Gent", "2 NOTE in stilte",
        "2 DATE 1516", "2 PLAC Brugge", "2 NOTE in het openbaar",
        "1 DIV", "2 DATE 1520", "2 DATE 1521",
    }));
    ASSERT_TRUE(import.db);
    ClsDatabase& db = *import.db;
    namespace R = NsNotitieregel;
    const ClsPersoonRecord jan = Persoon(db, 1);
    EXPECT_EQ(jan.DatumGeboorte.jaar(), 1490);
    EXPECT_EQ(db.plaatsen.geefTekst(uint32_t(jan.PlaatsIdDoop)), u"Delft"_s);
    // The same place again says nothing new.
    EXPECT_EQ(db.notities.geefTekst(uint32_t(jan.NotitieIdGeboorte)),
              u"Andere datum in GEDCOM (geboorte): ABT 1491\r\nAndere plaats in GEDCOM (doop): Leiden"_s);
    const ClsRelatieRecord relatie = Relatie(db);
    EXPECT_EQ(db.plaatsen.geefTekst(relatie.PlaatsIdAanvangRelatie), u"Gent"_s);
    const QString relatienotitie = db.notities.geefTekst(relatie.NotitieIdRelatie);
    EXPECT_TRUE(relatienotitie.contains(u"in stilte"_s)) << relatienotitie.toStdString();
    EXPECT_TRUE(relatienotitie.endsWith(u"\r\nAndere datum in GEDCOM (einde relatie): 1521"_s))
        << relatienotitie.toStdString();
    EXPECT_FALSE(relatienotitie.contains(u"openbaar"_s)) << relatienotitie.toStdString();
    // The second marriage is a fact of each partner, with its own date, place and note.
    const auto feit = [](ClsDatabase& d, uint32_t persoon, const QString& categorie) {
        for (const ClsFeitRecord& f : d.feitenVanPersoon(persoon))
            if (d.categorieen.geefTekst(f.WaardeId) == categorie)
                return f;
        return ClsFeitRecord();
    };
    for (const uint32_t partner : {1u, 2u}) {
        const ClsFeitRecord huwelijk = feit(db, partner, u"Huwelijk"_s);
        EXPECT_EQ(huwelijk.DatumBegin.jaar(), 1516);
        EXPECT_EQ(db.plaatsen.geefTekst(huwelijk.PlaatsId), u"Brugge"_s);
        EXPECT_EQ(db.notities.geefTekst(huwelijk.NotitieId), u"in het openbaar"_s);
    }
    const ClsFeitRecord verhuizing = feit(db, 1, u"Verhuizing"_s);
    EXPECT_EQ(verhuizing.DatumBegin.jaar(), 1530);
    EXPECT_EQ(db.notities.geefTekst(verhuizing.NotitieId), u"Andere datum in GEDCOM: 1531"_s);
    EXPECT_TRUE(import.Gelogd(u"33 Tweede huwelijk in één MARR van een familie als feit bij de partners opgeslagen"_s))
        << import.log.join(u'\n').toStdString();
    EXPECT_EQ(import.log.filter(u" Tweede datum of plaats van een gebeurtenis als regel van haar notitie bewaard (4 keer)"_s)
                  .size(),
              1)
        << import.log.join(u'\n').toStdString();

    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        Rondgaan(db, import.boom.map(), versie, [&](const QByteArray& eerste, ClsDatabase& terug) {
            // Each later value goes out below its own event.
            const QStringList persoon = gedcomrondgang::Record(eerste, u"0 @I1@ INDI"_s);
            EXPECT_TRUE(Structuur(persoon, u"1 BIRT"_s).contains(u"2 NOTE Andere datum in GEDCOM: ABT 1491"_s))
                << Toon(persoon);
            EXPECT_TRUE(Structuur(persoon, u"1 CHR"_s).contains(u"2 NOTE Andere plaats in GEDCOM: Leiden"_s))
                << Toon(persoon);
            const QString gezin = u"0 "_s + gedcomrondgang::Record(eerste, u"0 @I1@ INDI"_s).filter(u"1 FAMS "_s).value(0).mid(7)
                                + u" FAM"_s;
            const QStringList fam = gedcomrondgang::Record(eerste, gezin);
            EXPECT_TRUE(Structuur(fam, u"1 DIV"_s).contains(u"2 NOTE Andere datum in GEDCOM: 1521"_s)) << Toon(fam);
            EXPECT_FALSE(QString::fromUtf8(eerste).contains(u"in GEDCOM ("_s)) << eerste.toStdString();
            // Read back, each stands in its note as the first import had it.
            EXPECT_EQ(terug.notities.geefTekst(uint32_t(Persoon(terug, 1).NotitieIdGeboorte)),
                      db.notities.geefTekst(uint32_t(jan.NotitieIdGeboorte)));
            EXPECT_TRUE(terug.notities.geefTekst(Relatie(terug).NotitieIdRelatie)
                            .contains(u"Andere datum in GEDCOM (einde relatie): 1521"_s));
            for (const uint32_t partner : {1u, 2u})
                EXPECT_EQ(feit(terug, partner, u"Huwelijk"_s).DatumBegin.jaar(), 1516) << partner;
            EXPECT_EQ(terug.notities.geefTekst(feit(terug, 1, u"Verhuizing"_s).NotitieId),
                      u"Andere datum in GEDCOM: 1531"_s);
        });
    }
}

TEST(GedcomTweedeWaardenRondgang, AFamilysCodesAnEndWithoutDataAndSlashesWithinANamesWordsComeBackInBothVersions)
{
    gedcomimporttest::Opties opties;
    // The names as the file writes them, without the capitals option.
    opties.convertName = false;
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
        "0 @I1@ INDI", "1 NAME Tcl/TK /8.1/", "1 SEX M", "1 FAMS @F1@",
        "0 @I2@ INDI", "1 NAME Anna /Bos/Vos/", "1 SEX F", "1 FAMS @F1@",
        "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 REFN 117", "1 REFN A-4", "2 TYPE user", "1 MARR", "2 DATE 1900",
        "1 DIV Y",
    }), opties);
    ASSERT_TRUE(import.db);
    ClsDatabase& db = *import.db;
    const auto naam = [](ClsDatabase& d, uint32_t id) {
        const ClsPersoonRecord p = Persoon(d, id);
        return d.voornamen.geefTekst(uint32_t(p.VoornaamId)) + u" | "_s + d.achternamen.geefTekst(uint32_t(p.AchternaamId));
    };
    EXPECT_EQ(naam(db, 1), u"Tcl/TK | 8.1"_s);
    EXPECT_EQ(naam(db, 2), u"Anna | Bos/Vos"_s);
    EXPECT_TRUE(Relatie(db).Beeindigd());
    EXPECT_EQ(db.notities.geefTekst(Relatie(db).NotitieIdRelatie),
              u"Code in GEDCOM: 117\r\nCode in GEDCOM: A-4"_s);
    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        Rondgaan(db, import.boom.map(), versie, [&](const QByteArray& eerste, ClsDatabase& terug) {
            const QStringList fam = gedcomrondgang::Record(eerste, u"0 @F1@ FAM"_s);
            EXPECT_TRUE(fam.contains(u"1 REFN 117"_s)) << Toon(fam);
            EXPECT_TRUE(fam.contains(u"1 REFN A-4"_s)) << Toon(fam);
            EXPECT_EQ(Structuur(fam, u"1 DIV Y"_s), QStringList{u"1 DIV Y"_s}) << Toon(fam);
            EXPECT_FALSE(QString::fromUtf8(eerste).contains(u"Code in GEDCOM"_s)) << eerste.toStdString();
            const QStringList jan = gedcomrondgang::Record(eerste, u"0 @I1@ INDI"_s);
            // The NAME value holds the slash of a word as it stands.
            EXPECT_TRUE(jan.contains(u"1 NAME Tcl/TK /8.1/"_s)) << Toon(jan);
            EXPECT_EQ(naam(terug, 1), u"Tcl/TK | 8.1"_s);
            EXPECT_EQ(naam(terug, 2), u"Anna | Bos/Vos"_s);
            EXPECT_TRUE(Relatie(terug).Beeindigd());
        }, opties);
    }
}

TEST(GedcomTweedeWaardenRondgang, AnEventsSecondLinkToOneFileKeepsItsOwnTitleAndAFamilyMediumItsOrderInBothVersions)
{
    // A birth, a death registration and a fact each link one file twice under two titles, the
    // fact once more without a title; a pointer and an embedded link name one file under the
    // death; the marriage's medium gives its order, and a second link to its file under its
    // own title is kept in the relation's note.
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
        "0 @I1@ INDI", "1 NAME Jan /Bos/", "1 SEX M", "1 FAMS @F1@",
        "1 BIRT", "2 DATE 1800",
        "2 OBJE", "3 FILE akte.jpg", "3 TITL Voorzijde", "2 OBJE", "3 FILE akte.jpg", "3 TITL Achterzijde",
        "1 DEAT", "2 DATE 1850", "2 OBJE @O1@", "2 OBJE", "3 FILE graf.jpg", "3 TITL Grafsteen van opzij",
        "1 OCCU Bakker", "2 OBJE", "3 FILE gilde.jpg", "3 TITL Gildebrief",
        "2 OBJE", "3 FILE gilde.jpg", "3 TITL Zegel", "2 OBJE", "3 FILE gilde.jpg",
        "0 @I2@ INDI", "1 NAME Anna /Vos/", "1 SEX F", "1 FAMS @F1@",
        "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 1825",
        "2 OBJE", "3 FILE trouwfoto.jpg", "3 TITL Trouwfoto", "3 _ORDER 4",
        "2 OBJE", "3 FILE trouwfoto.jpg", "3 TITL Trouwfoto van opzij",
        "0 @O1@ OBJE", "1 FILE graf.jpg", "1 TITL Grafsteen",
    }));
    ASSERT_TRUE(import.db);
    ClsDatabase& db = *import.db;
    EXPECT_TRUE(import.Gelogd(
        u"45 Volgende koppeling van een gebeurtenis aan hetzelfde mediabestand als regel van haar notitie bewaard (4 keer)"_s))
        << import.log.join(u'\n').toStdString();
    EXPECT_FALSE(import.Fouten().contains(u"OBJE trouwfoto.jpg"_s)) << import.log.join(u'\n').toStdString();
    const auto kijk = [](ClsDatabase& d) {
        const ClsPersoonRecord jan = Persoon(d, 1);
        EXPECT_EQ(d.notities.geefTekst(uint32_t(jan.NotitieIdGeboorte)),
                  u"Medium in GEDCOM (geboorte): akte.jpg\r\n\tAchterzijde"_s);
        EXPECT_EQ(d.notities.geefTekst(uint32_t(jan.NotitieIdOverlijden)),
                  u"Medium in GEDCOM (overlijden): graf.jpg\r\n\tGrafsteen van opzij"_s);
        const std::vector<ClsFeitRecord> feiten = d.feitenVanPersoon(1);
        ASSERT_EQ(feiten.size(), 1u);
        EXPECT_EQ(d.notities.geefTekst(feiten.front().NotitieId), u"Medium in GEDCOM: gilde.jpg\r\n\tZegel"_s);
        EXPECT_EQ(d.notities.geefTekst(uint32_t(Relatie(d).NotitieIdRelatie)),
                  u"Medium in GEDCOM (huwelijk): trouwfoto.jpg\r\n\tTrouwfoto van opzij"_s);
        // The first link keeps its title; the marriage's medium its order, for both partners.
        QStringList media;
        for (const uint32_t persoon : {1u, 2u})
            for (const ClsMateriaalHoofdvenster& m : d.materiaalVanRecord(persoon, Joinsoort::Persoon))
                media << d.materiaalteksten.geefTekst(m.Materiaal.PadId) + u": "_s
                             + d.materiaalteksten.geefTekst(m.Materiaal.OmschrijvingId) + u" "_s
                             + QString::number(m.Volgorde);
        media.sort();
        EXPECT_EQ(media, (QStringList{u"akte.jpg: Voorzijde 0"_s, u"gilde.jpg: Gildebrief 0"_s, u"graf.jpg: Grafsteen 0"_s,
                                      u"trouwfoto.jpg: Trouwfoto 4"_s, u"trouwfoto.jpg: Trouwfoto 4"_s}))
            << media.join(u'\n').toStdString();
    };
    kijk(db);
    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        Rondgaan(db, import.boom.map(), versie, [&](const QByteArray& eerste, ClsDatabase& terug) {
            // Each event writes both its links, the later one after the first.
            const QStringList jan = gedcomrondgang::Record(eerste, u"0 @I1@ INDI"_s);
            for (const auto& [kop, titels] :
                 {std::pair(u"1 BIRT"_s, QStringList{u"Voorzijde"_s, u"Achterzijde"_s}),
                  std::pair(u"1 DEAT"_s, QStringList{u"Grafsteen"_s, u"Grafsteen van opzij"_s}),
                  std::pair(u"1 OCCU Bakker"_s, QStringList{u"Gildebrief"_s, u"Zegel"_s})}) {
                QStringList gevonden;
                for (const QString& r : Structuur(jan, kop)) {
                    if (r.startsWith(u"3 TITL "_s))
                        gevonden << r.mid(7);
                    // A 7.0 pointer without a title of its own shows its record's.
                    else if (r.startsWith(u"2 OBJE @"_s))
                        for (const QString& o : gedcomrondgang::Record(eerste, u"0 "_s + r.mid(7) + u" OBJE"_s))
                            if (o.startsWith(u"2 TITL "_s))
                                gevonden << o.mid(7);
                }
                // A 7.0 later link names the record of its file, whose title its own comes after.
                if (versie == V70)
                    gevonden.removeDuplicates();
                EXPECT_EQ(gevonden.mid(gevonden.size() - 2), titels) << Toon(jan);
            }
            EXPECT_FALSE(QString::fromUtf8(eerste).contains(QStringView(NsNotitieregel::Medium))) << eerste.toStdString();
            kijk(terug);
        });
    }
}

TEST(GedcomTweedeWaardenRondgang, MediaOfFamilyEventsAndOfEventsWithOwnTagsKeepTheirTitlesOrdersAndLaterLinksInBothVersions)
{
    // The events that go out with a tag of the program's own below them (a circumcision, a
    // notice, a church marriage, an end) link media with titles and orders; the circumcision
    // and the notice link their files twice under two titles.
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
        "0 @I1@ INDI", "1 NAME Jan /Bos/", "1 SEX M", "1 FAMS @F1@",
        "1 _CIRC", "2 DATE 1800", "2 OBJE", "3 FILE besnijdenis.jpg", "3 TITL Besnijdenis",
        "2 OBJE", "3 FILE besnijdenis.jpg", "3 TITL Besnijdenis van opzij",
        "0 @I2@ INDI", "1 NAME Anna /Vos/", "1 SEX F", "1 FAMS @F1@",
        "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@",
        "1 MARL", "2 DATE 1824", "2 OBJE", "3 FILE ondertrouw.jpg", "3 TITL Ondertrouwakte", "3 _ORDER 3",
        "2 OBJE", "3 FILE ondertrouw.jpg", "3 TITL Ondertrouwakte, achterzijde",
        "1 MARR", "2 DATE 1825",
        "1 MARR", "2 TYPE religious", "2 DATE 1826", "2 OBJE", "3 FILE kerk.jpg", "3 TITL Kerk van Ede",
        "1 DIV", "2 DATE 1850", "2 OBJE", "3 FILE vonnis.pdf", "3 TITL Vonnis", "3 _ORDER 5",
    }));
    ASSERT_TRUE(import.db);
    // "person: file: title order (event)" of every medium of both partners.
    const auto media = [](ClsDatabase& d) {
        QStringList uit;
        for (const uint32_t persoon : {1u, 2u})
            for (const ClsMateriaalHoofdvenster& m : d.materiaalVanRecord(persoon, Joinsoort::Persoon))
                uit << QString::number(persoon) + u": "_s + d.materiaalteksten.geefTekst(m.Materiaal.PadId) + u": "_s
                           + d.materiaalteksten.geefTekst(m.Materiaal.OmschrijvingId) + u' ' + QString::number(m.Volgorde)
                           + u" ("_s + QString::number(m.MateriaalGebeurtenis) + u')';
        uit.sort();
        return uit;
    };
    using H = ClsMateriaalHoofdvenster;
    const auto bij = [](int gebeurtenis) { return u" ("_s + QString::number(gebeurtenis) + u')'; };
    const QStringList verwacht{
        u"1: besnijdenis.jpg: Besnijdenis 0"_s + bij(H::GebeurtenisDoop),
        u"1: kerk.jpg: Kerk van Ede 0"_s + bij(H::GebeurtenisKerkelijkHuwelijk),
        u"1: ondertrouw.jpg: Ondertrouwakte 3"_s + bij(H::GebeurtenisOndertrouw),
        u"1: vonnis.pdf: Vonnis 5"_s + bij(H::GebeurtenisScheiding),
        u"2: kerk.jpg: Kerk van Ede 0"_s + bij(H::GebeurtenisKerkelijkHuwelijk),
        u"2: ondertrouw.jpg: Ondertrouwakte 3"_s + bij(H::GebeurtenisOndertrouw),
        u"2: vonnis.pdf: Vonnis 5"_s + bij(H::GebeurtenisScheiding),
    };
    const auto doop = [](ClsDatabase& d) { return d.notities.geefTekst(uint32_t(Persoon(d, 1).NotitieIdGeboorte)); };
    const QString later = u"Medium in GEDCOM (doop): besnijdenis.jpg\r\n\tBesnijdenis van opzij"_s;
    EXPECT_EQ(Toon(media(*import.db)), Toon(verwacht));
    EXPECT_EQ(doop(*import.db), later);
    const auto relatie = [](ClsDatabase& d) { return d.notities.geefTekst(uint32_t(Relatie(d).NotitieIdRelatie)); };
    const QString ondertrouw = u"Medium in GEDCOM (ondertrouw): ondertrouw.jpg\r\n\tOndertrouwakte, achterzijde"_s;
    EXPECT_EQ(relatie(*import.db), ondertrouw);
    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        Rondgaan(*import.db, import.boom.map(), versie, [&](const QByteArray& eerste, ClsDatabase& terug) {
            EXPECT_EQ(Toon(media(terug)), Toon(verwacht)) << eerste.toStdString();
            EXPECT_EQ(doop(terug), later) << eerste.toStdString();
            EXPECT_EQ(relatie(terug), ondertrouw) << eerste.toStdString();
            // The later link goes out below its event, after the first link.
            const QStringList circ = Structuur(gedcomrondgang::Record(eerste, u"0 @I1@ INDI"_s), u"1 _CIRC"_s);
            QStringList titels;
            for (const QString& r : circ)
                if (r.startsWith(u"3 TITL "_s))
                    titels << r.mid(7);
            EXPECT_EQ(titels, (QStringList{u"Besnijdenis"_s, u"Besnijdenis van opzij"_s})) << Toon(circ);
            // Each partner's link of the notice is followed by the later one.
            const QStringList marl = Structuur(gedcomrondgang::Record(eerste, u"0 @F1@ FAM"_s), u"1 MARL"_s);
            titels.clear();
            for (const QString& r : marl)
                if (r.startsWith(u"3 TITL "_s))
                    titels << r.mid(7);
            EXPECT_EQ(titels, (QStringList{u"Ondertrouwakte"_s, u"Ondertrouwakte, achterzijde"_s, u"Ondertrouwakte"_s,
                                           u"Ondertrouwakte, achterzijde"_s}))
                << Toon(marl);
        });
    }
}

// A later marriage of a family, kept as the same fact of both partners, goes out as a later
// MARR of the family in every version, which other programs read with its date and place,
// and comes back as that one fact of each partner. A marriage fact that is not both
// partners', or one whose family holds no first marriage of its kind (the import would make
// it the relation's), stays a fact of the person.
TEST(GedcomTweedeWaardenRondgang, ALaterMarriageOfAFamilyGoesOutAsALaterMarrOfTheFamilyInEveryVersion)
{
    struct Geval {
        const char* naam;
        std::vector<const char*> man;     // the husband's lines below his record line
        std::vector<const char*> vrouw;
        std::vector<const char*> gezin;   // the family's lines below HUSB and WIFE
        QStringList huwelijk;             // the later MARR of the family but its notes, empty: none
        QString categorie;                // the fact's category
        bool alleenMan;                   // the fact is the husband's only
    };
    const std::vector<Geval> gevallen = {
        {"a second MARR",
         {}, {}, {"1 MARR", "2 DATE 1900", "2 PLAC Sneek", "1 MARR", "2 DATE 1910", "2 PLAC Joure", "2 NOTE opnieuw"},
         {u"1 MARR"_s, u"2 PLAC Joure"_s, u"2 DATE 1910"_s}, u"Huwelijk"_s, false},
        {"two marriages in one MARR",
         {}, {}, {"1 MARR", "2 DATE 1900", "2 PLAC Sneek", "2 DATE 1910", "2 PLAC Joure"},
         {u"1 MARR"_s, u"2 PLAC Joure"_s, u"2 DATE 1910"_s}, u"Huwelijk"_s, false},
        {"a second civil MARR with its TYPE",
         {}, {}, {"1 MARR", "2 DATE 1900", "1 MARR", "2 TYPE civil", "2 DATE 1910", "2 PLAC Joure"},
         {u"1 MARR"_s, u"2 TYPE civil"_s, u"2 PLAC Joure"_s, u"2 DATE 1910"_s}, u"Huwelijk"_s, false},
        {"a second church marriage",
         {}, {}, {"1 MARR", "2 TYPE religious", "2 DATE 1900", "1 MARR", "2 TYPE religious", "2 DATE 1910",
                  "2 SOUR Trouwboek"},
         {u"1 MARR"_s, u"2 TYPE religious"_s, u"2 DATE 1910"_s, u"2 SOUR @S1@"_s}, u"Kerkelijk huwelijk"_s, false},
        {"a marriage fact of one partner",
         {"1 EVEN", "2 TYPE Huwelijk", "2 DATE 1910", "2 PLAC Joure"}, {}, {"1 MARR", "2 DATE 1900"}, {},
         u"Huwelijk"_s, true},
        {"the same marriage fact of both without a first marriage",
         {"1 EVEN", "2 TYPE Huwelijk", "2 DATE 1910"}, {"1 EVEN", "2 TYPE Huwelijk", "2 DATE 1910"}, {}, {},
         u"Huwelijk"_s, false},
    };
    const auto aantal = [](ClsDatabase& d, uint32_t persoon, const QString& categorie) {
        std::vector<std::string> uit;
        for (const ClsFeitRecord& f : d.feitenVanPersoon(persoon))
            if (d.categorieen.geefTekst(f.WaardeId) == categorie)
                uit.push_back(std::to_string(f.DatumBegin.jaar()) + ' ' + d.plaatsen.geefTekst(f.PlaatsId).toStdString()
                              + ' ' + d.notities.geefTekst(f.NotitieId).toStdString());
        return uit;
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        std::vector<const char*> regels{"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8", "0 @I1@ INDI",
                                        "1 NAME Jan /Bos/", "1 SEX M", "1 FAMS @F1@"};
        regels.insert(regels.end(), geval.man.begin(), geval.man.end());
        regels.insert(regels.end(), {"0 @I2@ INDI", "1 NAME Anna /Vos/", "1 SEX F", "1 FAMS @F1@"});
        regels.insert(regels.end(), geval.vrouw.begin(), geval.vrouw.end());
        regels.insert(regels.end(), {"0 @S1@ SOUR", "1 TITL Trouwboek", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@"});
        regels.insert(regels.end(), geval.gezin.begin(), geval.gezin.end());
        regels.push_back("0 TRLR");
        QByteArray bestand;
        for (const char* r : regels)
            bestand += QByteArray(r) + "\r\n";
        gedcomimporttest::Import import(bestand);
        ASSERT_TRUE(import.db);
        ClsDatabase& db = *import.db;
        const std::vector<std::string> man = aantal(db, 1, geval.categorie);
        const std::vector<std::string> vrouw = aantal(db, 2, geval.categorie);
        ASSERT_EQ(man.size(), 1u);
        ASSERT_EQ(vrouw.size(), geval.alleenMan ? 0u : 1u);
        for (const int versie : {ClsGedcomSchrijver::Gedcom55, V551, V70}) {
            SCOPED_TRACE(versie);
            Rondgaan(db, import.boom.map(), versie, [&](const QByteArray& eerste, ClsDatabase& terug) {
                const QStringList fam = gedcomrondgang::Record(eerste, u"0 @F1@ FAM"_s);
                // The family's later MARR is its last.
                const qsizetype laatste = fam.lastIndexOf(u"1 MARR"_s);
                QStringList huwelijk;
                for (qsizetype i = laatste; geval.huwelijk.size() > 0 && i >= 0 && i < fam.size(); ++i) {
                    if (i > laatste && fam[i].startsWith(u"1 "))
                        break;
                    if (!fam[i].startsWith(u"2 NOTE "_s) && !fam[i].startsWith(u"2 SNOTE "_s))
                        huwelijk << fam[i];
                }
                const QString categorie = u"2 TYPE "_s + geval.categorie;
                EXPECT_EQ(Toon(huwelijk), Toon(geval.huwelijk)) << Toon(fam);
                for (const QString& persoon : {u"0 @I1@ INDI"_s, u"0 @I2@ INDI"_s})
                    EXPECT_EQ(gedcomrondgang::Record(eerste, persoon).contains(categorie),
                              geval.huwelijk.empty() && (persoon.contains(u"I1"_s) || !geval.alleenMan))
                        << eerste.toStdString();
                EXPECT_EQ(aantal(terug, 1, geval.categorie), man);
                EXPECT_EQ(aantal(terug, 2, geval.categorie), vrouw);
            });
        }
    }
}
