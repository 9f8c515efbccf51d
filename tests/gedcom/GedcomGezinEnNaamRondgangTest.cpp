// A family's second marriage and a surname prefix with its apostrophe, through the import,
// both exports and the import of each export.

#include "GedcomImportTesthulp.h"
#include "GedcomRondgangTesthulp.h"
#include "util/Nsstringtool.h"

#include "util/NsNotitieregel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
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

// The three parts of a name, each in brackets so that a blank at an end shows.
std::string Delen(const QString& voornaam, const QString& tussenvoegsel, const QString& achternaam)
{
    return (u'[' + voornaam + u"]["_s + tussenvoegsel + u"]["_s + achternaam + u']').toStdString();
}

QString Notitie(ClsDatabase& db, uint32_t id)
{
    return db.notities.geefTekst(id);
}

} // namespace

TEST(GedcomGezinEnNaamRondgang, AFamilysSecondMarriageKeepsItsPlaceAsThePlaceOfItsEvent)
{
    // A later marriage and a family EVEN become facts of each partner; their places are the
    // facts' own places, as the fact window and a search by place know them. The later
    // marriage goes out as the family's second MARR, the EVEN as each partner's fact.
    const QByteArray bestand = gedcomimporttest::Ged(
        {"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 SEX M",
         "0 @I2@ INDI", "1 NAME Anna /Bos/", "1 SEX F", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR",
         "2 DATE 1900", "2 PLAC Delft", "1 MARR", "2 DATE 1910", "2 PLAC Rome", "2 NOTE In de Sint-Pieter",
         "1 EVEN", "2 TYPE Verhuizing", "2 DATE 1920", "2 PLAC Gent", "0 TRLR"});
    gedcomimporttest::Import import(bestand);
    ASSERT_TRUE(import.db);
    // (category, year, place, note) of a partner's facts, in their order.
    using Feit = std::tuple<QString, int, QString, QString>;
    const auto feiten = [](ClsDatabase& db, uint32_t persoon) {
        std::vector<Feit> uit;
        for (const ClsFeitRecord& f : db.feitenVanPersoon(persoon))
            uit.emplace_back(db.categorieen.geefTekst(f.WaardeId), f.DatumBegin.isLeeg() ? 0 : f.DatumBegin.jaar(),
                             db.plaatsen.geefTekst(f.PlaatsId), Notitie(db, f.NotitieId));
        std::sort(uit.begin(), uit.end());
        return uit;
    };
    const std::vector<Feit> verwacht = {{u"Huwelijk"_s, 1910, u"Rome"_s, u"In de Sint-Pieter"_s},
                                        {u"Verhuizing"_s, 1920, u"Gent"_s, QString()}};
    for (const uint32_t partner : {1u, 2u})
        EXPECT_EQ(feiten(*import.db, partner), verwacht) << partner;
    for (const int versie : {ClsGedcomSchrijver::Gedcom551, ClsGedcomSchrijver::Gedcom70}) {
        SCOPED_TRACE(versie);
        const QByteArray export1 = gedcomrondgang::Exporteer(*import.db, versie, import.boom.map());
        const QString tekst = QString::fromUtf8(export1);
        SCOPED_TRACE(tekst.toStdString());
        const QString tag = u"1 FACT"_s;
        for (const char* indi : {"0 @I1@ INDI", "0 @I2@ INDI"}) {
            // The later marriage goes out in the family.
            EXPECT_TRUE(Structuur(Record(tekst, QString::fromLatin1(indi)), {tag, u"2 TYPE Huwelijk"_s}).isEmpty())
                << indi;
            const QStringList verhuizing =
                Structuur(Record(tekst, QString::fromLatin1(indi)), {tag, u"2 TYPE Verhuizing"_s});
            EXPECT_TRUE(verhuizing.contains(u"2 PLAC Gent"_s)) << verhuizing.join(u" | "_s).toStdString();
        }
        EXPECT_FALSE(tekst.contains(u"Plaats: "_s));
        EXPECT_TRUE(tekst.contains(u"In de Sint-Pieter"_s));
        // The first marriage stays the family's first; the later one is its second MARR, its
        // place the event's place, not text of a note.
        const QStringList gezin = Record(tekst, u"0 @F1@ FAM"_s);
        const QStringList eerste = Structuur(gezin, {u"1 MARR"_s});
        EXPECT_TRUE(eerste.contains(u"2 PLAC Delft"_s)) << gezin.join(u" | "_s).toStdString();
        const QStringList later = Structuur(gezin.mid(gezin.indexOf(u"1 MARR"_s) + 1), {u"1 MARR"_s});
        EXPECT_TRUE(later.contains(u"2 PLAC Rome"_s)) << gezin.join(u" | "_s).toStdString();
        EXPECT_TRUE(later.contains(u"2 DATE 1910"_s)) << gezin.join(u" | "_s).toStdString();
        // Read again, the place is the fact's again, and goes out alike.
        gedcomimporttest::Import terug(export1);
        ASSERT_TRUE(terug.db);
        for (const uint32_t partner : {1u, 2u})
            EXPECT_EQ(feiten(*terug.db, partner), verwacht) << partner;
        const QString tweede = QString::fromUtf8(gedcomrondgang::Exporteer(*terug.db, versie, terug.boom.map()));
        EXPECT_EQ(Record(tweede, u"0 @F1@ FAM"_s), gezin);
    }
}

TEST(GedcomGezinEnNaamRondgang, APlaceLineOfAFactsNoteGoesOutAsItsPlaceAndComesBackAsThePlace)
{
    // Trees read before a category's event had a place of its own hold it as a note line:
    // it goes out as the event's PLAC and is read back as the fact's place. A fact with a
    // place of its own keeps such a line in its note.
    struct Geval {
        const char16_t* plaats;    // the fact's own place
        const char16_t* notitie;
        const char16_t* verwachtePlaats;
        const char16_t* verwachteNotitie;
    };
    for (const Geval& g : {Geval{u"", u"Plaats: Rome\r\nIn de Sint-Pieter", u"Rome", u"In de Sint-Pieter"},
                           Geval{u"Delft", u"Plaats: Rome", u"Delft", u"Plaats: Rome"}}) {
        SCOPED_TRACE(QString::fromUtf16(g.notitie).toStdString());
        gedcomimporttest::Import import(gedcomimporttest::Ged(
            {"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Jan /Smit/", "0 TRLR"}));
        ASSERT_TRUE(import.db);
        ClsDatabase& db = *import.db;
        ClsFeitRecord feit;
        feit.Soort = ClsFeitRecord::Categorie;
        feit.WaardeId = db.categorieen.tekstId(u"Huwelijk"_s, true);
        feit.PlaatsId = db.plaatsen.tekstId(QString::fromUtf16(g.plaats), true);
        feit.NotitieId = db.notities.tekstId(QString::fromUtf16(g.notitie), true);
        ASSERT_NE(db.voegFeitToe(1, Joinsoort::Persoon, feit, false), 0u);
        for (const int versie : {ClsGedcomSchrijver::Gedcom551, ClsGedcomSchrijver::Gedcom70}) {
            SCOPED_TRACE(versie);
            const QByteArray export1 = gedcomrondgang::Exporteer(db, versie, import.boom.map());
            const QStringList huwelijk =
                Structuur(Record(QString::fromUtf8(export1), u"0 @I1@ INDI"_s), {u"1 FACT"_s, u"2 TYPE Huwelijk"_s});
            EXPECT_EQ(huwelijk.filter(u"2 PLAC "_s), QStringList{u"2 PLAC "_s + QString::fromUtf16(g.verwachtePlaats)})
                << huwelijk.join(u" | "_s).toStdString();
            gedcomimporttest::Import terug(export1);
            ASSERT_TRUE(terug.db);
            const std::vector<ClsFeitRecord> feiten = terug.db->feitenVanPersoon(1);
            ASSERT_EQ(feiten.size(), 1u);
            EXPECT_EQ(terug.db->plaatsen.geefTekst(feiten[0].PlaatsId), QString::fromUtf16(g.verwachtePlaats));
            // A line that went out as note text comes back as the user's note, word for word
            // (its mark keeps it from being read as the place).
            EXPECT_EQ(NsNotitieregel::ZonderMerk(Notitie(*terug.db, feiten[0].NotitieId), false),
                      QString::fromUtf16(g.verwachteNotitie));
        }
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

TEST(GedcomGezinEnNaamRondgang, PrefixesSplitAndJoinAlikeWhateverTheCaseConversionAndOnEveryReadOfOurOwnExport)
{
    // Each name as some program writes it: in the NAME value, in its pieces or in both. The
    // split prefix and surname hold no blank at either end, read the same with and without
    // the case conversion, are shown and exported as one name, and come back alike.
    struct Geval {
        std::vector<const char*> regels;
        const char16_t* tussenvoegsel[2];   // without, with the case conversion
        const char16_t* achternaam[2];
        const char16_t* voornaam;
    };
    const std::vector<Geval> gevallen = {
        {{"1 NAME Geva /d'AVRANCHES/"}, {u"d'", u"d'"}, {u"AVRANCHES", u"Avranches"}, u"Geva"},
        {{"1 NAME Geva /d' AVRANCHES/", "2 SURN d' AVRANCHES"}, {u"d'", u"d'"}, {u"AVRANCHES", u"Avranches"}, u"Geva"},
        {{"1 NAME Geva /D'AVRANCHES/", "2 GIVN Geva", "2 SURN D'AVRANCHES"},
         {u"D'", u"d'"}, {u"AVRANCHES", u"Avranches"}, u"Geva"},
        // The typographic apostrophe is no prefix of the table: the name stays whole, and a
        // word with a small letter keeps its capitals.
        {{"1 NAME Anne /d\u2019ESTE/"}, {u"", u""}, {u"d\u2019ESTE", u"d\u2019ESTE"}, u"Anne"},
        {{"1 NAME Geva /Avranches/", "2 SPFX d'", "2 SURN Avranches"}, {u"d'", u"d'"}, {u"Avranches", u"Avranches"}, u"Geva"},
        {{"1 NAME Hugh", "2 GIVN Hugh", "2 SURN of DULE"}, {u"of", u"of"}, {u"DULE", u"Dule"}, u"Hugh"},
        {{"1 NAME Hugh /of DULE/", "2 SURN of DULE"}, {u"of", u"of"}, {u"DULE", u"Dule"}, u"Hugh"},
        {{"1 NAME Jan /VAN DIJK/"}, {u"VAN", u"van"}, {u"DIJK", u"Dijk"}, u"Jan"},
        {{"1 NAME Jan /van der BERG/", "2 SPFX van der", "2 SURN BERG"}, {u"van der", u"van der"}, {u"BERG", u"Berg"}, u"Jan"},
        {{"1 NAME Piet /Jansen/", "2 SURN Jansen"}, {u"", u""}, {u"Jansen", u"Jansen"}, u"Piet"},
    };
    const auto naam = [](ClsDatabase& db) {
        const ClsPersoonRecord p = db.zoekPersoonRecord(1).value_or(ClsPersoonRecord());
        return Delen(db.voornamen.geefTekst(uint32_t(p.VoornaamId)),
                     db.tussenvoegsels.geefTekst(uint32_t(p.TussenvoegselId)),
                     db.achternamen.geefTekst(uint32_t(p.AchternaamId)));
    };
    for (const Geval& g : gevallen) {
        for (const bool omzetten : {false, true}) {
            SCOPED_TRACE(std::string(g.regels.front()) + (omzetten ? " with the case conversion" : " as written"));
            QByteArray bestand = gedcomimporttest::Ged({"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8", "0 @I1@ INDI"});
            for (const char* regel : g.regels)
                bestand += QByteArray(regel) + "\r\n";
            bestand += "0 TRLR\r\n";
            gedcomimporttest::Opties opties;
            opties.convertName = omzetten;
            gedcomimporttest::Import import(bestand, opties);
            ASSERT_TRUE(import.db);
            const QString voornaam = QString::fromUtf16(g.voornaam);
            const QString tussenvoegsel = QString::fromUtf16(g.tussenvoegsel[omzetten]);
            const QString achternaam = QString::fromUtf16(g.achternaam[omzetten]);
            ASSERT_EQ(naam(*import.db), Delen(voornaam, tussenvoegsel, achternaam));
            const QString getoond = Nsstringtool::VolledigeNaam(voornaam, tussenvoegsel, achternaam);
            EXPECT_FALSE(getoond.contains(u"' "_s) || getoond.contains(u"\u2019 "_s)) << getoond.toStdString();
            const ClsPersoonRecord persoon = import.db->zoekPersoonRecord(1).value_or(ClsPersoonRecord());
            EXPECT_EQ(import.db->naamTekst(persoon, 4, false), getoond);
            for (const int versie : {ClsGedcomSchrijver::Gedcom551, ClsGedcomSchrijver::Gedcom70}) {
                SCOPED_TRACE(versie);
                const QByteArray export1 = gedcomrondgang::Exporteer(*import.db, versie, import.boom.map());
                const QStringList uit = QString::fromUtf8(export1).split(u"\r\n"_s);
                EXPECT_TRUE(uit.contains(u"1 NAME "_s + voornaam + u" /"_s
                                         + Nsstringtool::AchternaamMetTussenvoegsel(tussenvoegsel, achternaam) + u'/'))
                    << export1.toStdString();
                for (const QString& regel : Record(QString::fromUtf8(export1), u"0 @I1@ INDI"_s))
                    EXPECT_FALSE(regel.endsWith(u' ') || regel.contains(u"  "_s)) << regel.toStdString();
                gedcomimporttest::Import terug(export1, opties);
                ASSERT_TRUE(terug.db);
                EXPECT_EQ(naam(*terug.db), naam(*import.db));
                const QByteArray export2 = gedcomrondgang::Exporteer(*terug.db, versie, terug.boom.map());
                EXPECT_EQ(Record(QString::fromUtf8(export2), u"0 @I1@ INDI"_s).filter(u"NAME"_s).join(u'|'),
                          Record(QString::fromUtf8(export1), u"0 @I1@ INDI"_s).filter(u"NAME"_s).join(u'|'));
            }
        }
    }
}
