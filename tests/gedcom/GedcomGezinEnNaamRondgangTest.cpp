// A family's second marriage and a surname prefix with its apostrophe, through the import,
// both exports and the import of each export.

#include "GedcomImportTesthulp.h"
#include "GedcomRondgangTesthulp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The lines from the record's line given to the next record.
QStringList Record(const QString& tekst, const QString& begin)
{
    QStringList uit;
    bool binnen = false;
    for (const QString& regel : tekst.split(u"\r\n"_s)) {
        if (regel == begin)
            binnen = true;
        else if (binnen && regel.startsWith(u"0 "))
            break;
        if (binnen)
            uit << regel;
    }
    return uit;
}

// The lines of the first structure of a record whose first lines are those given.
QStringList Structuur(const QStringList& record, const QStringList& begin)
{
    for (qsizetype i = 0; i + begin.size() <= record.size(); ++i) {
        if (record.mid(i, begin.size()) != begin)
            continue;
        QStringList uit = record.mid(i, begin.size());
        for (qsizetype j = i + begin.size(); j < record.size() && !record[j].startsWith(u"1 "); ++j)
            uit << record[j];
        return uit;
    }
    return {};
}

QString Notitie(ClsDatabase& db, uint32_t id)
{
    return db.notities.geefTekst(id);
}

} // namespace

TEST(GedcomGezinEnNaamRondgang, AFamilysSecondMarriageKeepsItsPlaceAsThePlaceOfItsEvent)
{
    const QByteArray bestand = gedcomimporttest::Ged(
        {"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 SEX M",
         "0 @I2@ INDI", "1 NAME Anna /Bos/", "1 SEX F", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR",
         "2 DATE 1900", "2 PLAC Delft", "1 MARR", "2 DATE 1910", "2 PLAC Rome", "2 NOTE In de Sint-Pieter", "0 TRLR"});
    gedcomimporttest::Import import(bestand);
    ASSERT_TRUE(import.db);
    // The second marriage is a fact of each partner with its date; its place a line of its note.
    const auto feit = [](ClsDatabase& db, uint32_t persoon) {
        const std::vector<ClsFeitRecord> feiten = db.feitenVanPersoon(persoon);
        return feiten.empty() ? ClsFeitRecord() : feiten.front();
    };
    for (const uint32_t partner : {1u, 2u}) {
        const ClsFeitRecord f = feit(*import.db, partner);
        EXPECT_EQ(f.DatumBegin.jaar(), 1910);
        EXPECT_TRUE(Notitie(*import.db, f.NotitieId).contains(u"Plaats: Rome"_s));
    }
    for (const int versie : {ClsGedcomSchrijver::Gedcom551, ClsGedcomSchrijver::Gedcom70}) {
        SCOPED_TRACE(versie);
        const QByteArray export1 = gedcomrondgang::Exporteer(*import.db, versie, import.boom.map());
        const QString tekst = QString::fromUtf8(export1);
        SCOPED_TRACE(tekst.toStdString());
        const QString tag = versie == ClsGedcomSchrijver::Gedcom551 ? u"1 FACT"_s : u"1 FACT"_s;
        for (const char* indi : {"0 @I1@ INDI", "0 @I2@ INDI"}) {
            const QStringList huwelijk = Structuur(Record(tekst, QString::fromLatin1(indi)), {tag, u"2 TYPE Huwelijk"_s});
            ASSERT_FALSE(huwelijk.isEmpty()) << indi;
            // The place is the event's place, not text of a note.
            EXPECT_TRUE(huwelijk.contains(u"2 PLAC Rome"_s)) << huwelijk.join(u" | "_s).toStdString();
            EXPECT_TRUE(huwelijk.contains(u"2 DATE 1910"_s)) << huwelijk.join(u" | "_s).toStdString();
            EXPECT_FALSE(tekst.contains(u"Plaats: Rome"_s));
            EXPECT_TRUE(tekst.contains(u"In de Sint-Pieter"_s));
        }
        // The first marriage stays the family's.
        const QStringList gezin = Record(tekst, u"0 @F1@ FAM"_s);
        EXPECT_TRUE(gezin.contains(u"2 PLAC Delft"_s)) << gezin.join(u" | "_s).toStdString();
        EXPECT_FALSE(gezin.contains(u"2 PLAC Rome"_s)) << gezin.join(u" | "_s).toStdString();
        // Read again, the place is the fact's again, and goes out alike.
        gedcomimporttest::Import terug(export1);
        ASSERT_TRUE(terug.db);
        for (const uint32_t partner : {1u, 2u})
            EXPECT_TRUE(Notitie(*terug.db, feit(*terug.db, partner).NotitieId).contains(u"Plaats: Rome"_s));
        const QString tweede = QString::fromUtf8(gedcomrondgang::Exporteer(*terug.db, versie, terug.boom.map()));
        EXPECT_EQ(Structuur(Record(tweede, u"0 @I1@ INDI"_s), {tag, u"2 TYPE Huwelijk"_s}),
                  Structuur(Record(tekst, u"0 @I1@ INDI"_s), {tag, u"2 TYPE Huwelijk"_s}));
    }
}

TEST(GedcomGezinEnNaamRondgang, APrefixEndingInAnApostropheJoinsItsSurnameAsTheDisplayRuleGivesIt)
{
    // With the prefixes split, "d'" and "Avranches" are stored apart and shown as the tree
    // shows such a prefix, joined; without the split the surname stays as the file wrote it.
    struct Geval {
        bool splitsen;
        const char* tussenvoegsel;
        const char* achternaam;
        const char* naamregel;
    };
    for (const Geval& g : {Geval{true, "d'", "Avranches", "1 NAME Hugh /d'Avranches/"},
                           Geval{false, "", "d' Avranches", "1 NAME Hugh /d' Avranches/"}}) {
        SCOPED_TRACE(g.splitsen);
        gedcomimporttest::Opties opties;
        opties.convertPrefix = g.splitsen;
        const QByteArray bestand = gedcomimporttest::Ged(
            {"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Hugh /d' Avranches/", "0 TRLR"});
        gedcomimporttest::Import import(bestand, opties);
        ASSERT_TRUE(import.db);
        const auto naam = [](ClsDatabase& db) {
            const ClsPersoonRecord p = db.zoekPersoonRecord(1).value_or(ClsPersoonRecord());
            return std::pair(db.tussenvoegsels.geefTekst(uint32_t(p.TussenvoegselId)),
                             db.achternamen.geefTekst(uint32_t(p.AchternaamId)));
        };
        EXPECT_EQ(naam(*import.db), std::pair(QString::fromUtf8(g.tussenvoegsel), QString::fromUtf8(g.achternaam)));
        for (const int versie : {ClsGedcomSchrijver::Gedcom551, ClsGedcomSchrijver::Gedcom70}) {
            SCOPED_TRACE(versie);
            const QByteArray export1 = gedcomrondgang::Exporteer(*import.db, versie, import.boom.map());
            EXPECT_TRUE(QString::fromUtf8(export1).split(u"\r\n"_s).contains(QString::fromUtf8(g.naamregel)))
                << export1.toStdString();
            gedcomimporttest::Import terug(export1, opties);
            ASSERT_TRUE(terug.db);
            EXPECT_EQ(naam(*terug.db), naam(*import.db));
        }
    }
}
