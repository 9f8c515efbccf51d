// Values the import and export used to drop, double or refuse, each through the import, the
// exports and their imports: a date's phrase, a person's later codes, a death without data in
// 5.5, an e-mail address as a link, a file of plain ASCII naming another 8-bit set; and what
// the tree has no place for, named in the summary.

#include "GedcomImportTesthulp.h"
#include "GedcomRondgangTesthulp.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr int V55 = ClsGedcomSchrijver::Gedcom55;
constexpr int V551 = ClsGedcomSchrijver::Gedcom551;
constexpr int V70 = ClsGedcomSchrijver::Gedcom70;

QStringList Regels(const QByteArray& export_)
{
    return QString::fromUtf8(export_).split(u"\r\n"_s);
}

std::string Log(const gedcomimporttest::Import& import)
{
    return import.log.join(u"\n"_s).toStdString();
}

// Exports in the version, and then the import of each export three times over; kijk sees
// every export. Every export after the first equals the first.
template <class Kijk>
void DrieReizen(ClsDatabase& db, const QString& map, int versie, Kijk kijk)
{
    const QByteArray eerste = gedcomrondgang::Exporteer(db, versie, map);
    kijk(eerste);
    QByteArray vorige = eerste;
    for (int reis = 2; reis <= 3; ++reis) {
        gedcomimporttest::Import terug(vorige);
        ASSERT_TRUE(terug.db);
        vorige = gedcomrondgang::Exporteer(*terug.db, versie, terug.boom.map());
        kijk(vorige);
        EXPECT_EQ(gedcomrondgang::Records(vorige), gedcomrondgang::Records(eerste)) << "trip " << reis;
    }
}

} // namespace

TEST(GedcomLosseWaardenRondgang, ADatesPhraseGoesOutOnceAndTheSameAfterEveryTripAlsoACitationsDate)
{
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
        "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 BIRT", "2 DATE 3 Jan 1880 (volgens de akte)",
        "2 SOUR @S1@", "3 DATA", "4 DATE 1 Apr 2020 (gezien)",
        "0 @S1@ SOUR", "1 TITL Doopboek",
    }));
    ASSERT_TRUE(import.db);
    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        DrieReizen(*import.db, import.boom.map(), versie, [&](const QByteArray& uit) {
            const QStringList regels = Regels(uit);
            if (versie == V551) {
                EXPECT_TRUE(regels.contains(u"2 DATE INT 3 JAN 1880 (volgens de akte)"_s)) << uit.toStdString();
                EXPECT_TRUE(regels.contains(u"4 DATE INT 1 APR 2020 (gezien)"_s)) << uit.toStdString();
            } else {
                EXPECT_TRUE(regels.contains(u"3 PHRASE 3 Jan 1880 (volgens de akte)"_s)
                            || regels.contains(u"3 PHRASE 3 JAN 1880 (volgens de akte)"_s))
                    << uit.toStdString();
                EXPECT_EQ(regels.filter(u"PHRASE"_s).filter(u"gezien"_s).size(), 1) << uit.toStdString();
            }
            EXPECT_EQ(QString::fromUtf8(uit).count(u"volgens de akte"_s), 1) << uit.toStdString();
            EXPECT_EQ(QString::fromUtf8(uit).count(u"gezien"_s), 1) << uit.toStdString();
        });
        // Read back, the tree holds the texts the file gave (5.5.1 writes a date's words in
        // capitals), not the export's form of them.
        QTemporaryDir map;
        gedcomimporttest::Import terug(gedcomrondgang::Exporteer(*import.db, versie, map.path()));
        ASSERT_TRUE(terug.db);
        const auto geboorte = [](ClsDatabase& db) {
            return db.notities.geefTekst(uint32_t(db.kopieerPersoon(1).NotitieIdGeboorte)).toUpper().toStdString();
        };
        EXPECT_EQ(geboorte(*terug.db), geboorte(*import.db));
        EXPECT_NE(geboorte(*import.db).find("1 APR 2020 (GEZIEN)"), std::string::npos) << geboorte(*import.db);
    }
}

TEST(GedcomLosseWaardenRondgang, EveryCodeOfAPersonAndADeathWithoutDataReachEveryVersion)
{
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
        "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 REFN 12", "1 REFN A-7", "1 REFN 99", "1 DEAT Y",
    }));
    ASSERT_TRUE(import.db);
    EXPECT_EQ(import.db->codes.geefTekst(uint32_t(import.db->kopieerPersoon(1).CodeId)), u"12"_s);
    for (const int versie : {V55, V551, V70}) {
        SCOPED_TRACE(versie);
        DrieReizen(*import.db, import.boom.map(), versie, [](const QByteArray& uit) {
            const QStringList record = gedcomrondgang::Record(uit, u"0 @I1@ INDI"_s);
            EXPECT_EQ(record.filter(u"1 REFN"_s), (QStringList{u"1 REFN 12"_s, u"1 REFN A-7"_s, u"1 REFN 99"_s}))
                << uit.toStdString();
            EXPECT_TRUE(record.contains(u"1 DEAT Y"_s)) << uit.toStdString();
            EXPECT_TRUE(record.filter(u"Code in GEDCOM"_s).isEmpty()) << uit.toStdString();
        });
    }
}

TEST(GedcomLosseWaardenRondgang, AnEmailAddressLinkKeepsItsFormUrlInEveryVersion)
{
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
        "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 OBJE", "2 FILE jan@voorbeeld.com", "3 FORM URL", "2 TITL Post",
    }));
    ASSERT_TRUE(import.db);
    DrieReizen(*import.db, import.boom.map(), V551, [](const QByteArray& uit) {
        EXPECT_TRUE(Regels(uit).contains(u"3 FORM URL"_s)) << uit.toStdString();
        EXPECT_FALSE(Regels(uit).contains(u"3 FORM com"_s)) << uit.toStdString();
    });
    DrieReizen(*import.db, import.boom.map(), V70, [](const QByteArray& uit) {
        EXPECT_TRUE(Regels(uit).contains(u"2 FORM text/html"_s)) << uit.toStdString();
        EXPECT_FALSE(uit.contains("octet-stream")) << uit.toStdString();
    });
}

TEST(GedcomLosseWaardenRondgang, AFileOfPlainAsciiIsReadWhatever8BitSetItsHeaderNames)
{
    for (const char* set : {"IBMPC", "IBM WINDOWS", "MACINTOSH", "ISO8859-1", "EIGEN-SET"}) {
        SCOPED_TRACE(set);
        const QByteArray kop = QByteArray("1 CHAR ") + set;
        gedcomimporttest::Import import(gedcomimporttest::Ged(
            {"0 HEAD", "1 GEDC", "2 VERS 5.5", kop.constData(), "0 @I1@ INDI", "1 NAME Jan /Smit/", "0 TRLR"}));
        ASSERT_TRUE(import.db);
        EXPECT_FALSE(import.cancelled) << Log(import);
        EXPECT_EQ(import.db->personen.records().size(), 1u) << Log(import);
        EXPECT_TRUE(import.Gelogd(u"Karakterset volgens GEDCOM: "_s + QString::fromLatin1(set))) << Log(import);
    }
    // A byte outside ASCII in a set the program does not read: refused as before.
    gedcomimporttest::Import geweigerd(
        "0 HEAD\r\n1 GEDC\r\n2 VERS 5.5\r\n1 CHAR IBMPC\r\n0 @I1@ INDI\r\n1 NAME Jan /B\x81s/\r\n0 TRLR\r\n");
    ASSERT_TRUE(geweigerd.db);
    EXPECT_TRUE(geweigerd.db->personen.records().empty());
    EXPECT_FALSE(geweigerd.Fouten().filter(u"ondersteunt encoding IBMPC niet"_s).isEmpty()) << Log(geweigerd);
}

TEST(GedcomLosseWaardenRondgang, WhatTheTreeHasNoPlaceForIsNamedInTheSummary)
{
    // A family of children without partners with its note, an empty one, the file's
    // submitter, a medium's kind and a call number that gives only its medium.
    gedcomimporttest::Import import(gedcomimporttest::Ged({
        "0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8", "1 SUBM @U1@",
        "0 @U1@ SUBM", "1 NAME Inzender",
        "0 @I1@ INDI", "1 NAME Anna /Bos/", "1 FAMC @F1@", "1 SOUR @S1@",
        "1 OBJE", "2 FILE a.jpg", "3 FORM jpg", "4 TYPE photo",
        "0 @I2@ INDI", "1 NAME Kees /Bos/", "1 FAMC @F1@",
        "0 @F1@ FAM", "1 CHIL @I1@", "1 CHIL @I2@", "1 NOTE Wezen",
        "0 @F2@ FAM",
        "0 @S1@ SOUR", "1 TITL Register", "1 REPO @R1@", "2 CALN", "3 MEDI Other",
        "0 @R1@ REPO", "1 NAME Archief",
        "0 TRLR",
    }));
    ASSERT_TRUE(import.db);
    const QString samenvatting = import.Fouten().filter(u"GEDCOM-gegevens niet overgenomen"_s).join(u'\n');
    for (const QString& genoemd : {u"SUBM @U1@ (regel 5)"_s, u"TYPE photo (regel 15)"_s,
                                   u"FAM @F1@ zonder partners, kinderen: @I1@ (Anna Bos), @I2@ (Kees Bos), met notitie (regel 19)"_s,
                                   u"FAM @F2@ zonder partners (regel 23)"_s})
        EXPECT_TRUE(samenvatting.contains(genoemd)) << genoemd.toStdString() << "\n" << Log(import);
    // The call number's medium is a word of the source's text.
    const QString notitie = import.db->notities.geefTekst(uint32_t(import.db->kopieerPersoon(1).NotitieIdPersoon));
    EXPECT_TRUE(notitie.contains(u"Bewaarplaats: Archief; inventarisnummer: (Other)"_s)) << notitie.toStdString();
    // Our own export read back names nothing of this: its submitter is the user's.
    for (const int versie : {ClsGedcomSchrijver::Gedcom55, V551, V70}) {
        SCOPED_TRACE(versie);
        QTemporaryDir map;
        gedcomimporttest::Import terug(gedcomrondgang::Exporteer(*import.db, versie, map.path()));
        ASSERT_TRUE(terug.db);
        EXPECT_TRUE(terug.Fouten().filter(u"SUBM"_s).isEmpty()) << Log(terug);
    }
    // 7.0 gives the medium's kind as MEDI below its FORM.
    gedcomimporttest::Import v70(gedcomimporttest::Ged({
        "0 HEAD", "1 GEDC", "2 VERS 7.0", "0 @I1@ INDI", "1 NAME Anna /Bos/", "1 OBJE @O1@",
        "0 @O1@ OBJE", "1 FILE a.jpg", "2 FORM image/jpeg", "3 MEDI PHOTO", "0 TRLR",
    }));
    ASSERT_TRUE(v70.db);
    EXPECT_TRUE(v70.Fouten().filter(u"GEDCOM-gegevens niet overgenomen"_s).join(u'\n').contains(u"MEDI PHOTO (regel 10)"_s))
        << Log(v70);
}
