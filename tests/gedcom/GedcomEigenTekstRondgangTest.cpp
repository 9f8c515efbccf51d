// What a file says and what a user wrote through the import, both exports and the import of
// each export: the order of a person's marriages and parent families and of a family's
// children, a user's note that begins like one of the program's labelled lines, the
// certainty of a person's, family's or name's citation that GEDCOM does not know, and the end
// of a date range for the privacy rule.

#include "GedcomImportTesthulp.h"
#include "GedcomRondgangTesthulp.h"

#include "database/NsKoppelingrollen.h"
#include "gedcom/GedcomDatumtekst.h"
#include "platform/ClsDiensten.h"
#include "platform/Dienstvervanging.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/NsNotitieregel.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int V551 = ClsGedcomSchrijver::Gedcom551;
constexpr int V70 = ClsGedcomSchrijver::Gedcom70;

QByteArray Bestand(std::initializer_list<const char*> records)
{
    std::vector<const char*> regels{"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8"};
    regels.insert(regels.end(), records.begin(), records.end());
    regels.push_back("0 TRLR");
    QByteArray uit;
    for (const char* r : regels)
        uit += QByteArray(r) + "\r\n";
    return uit;
}

QString Achternaam(ClsDatabase& db, const ClsPersoonRecord& p)
{
    return db.achternamen.geefTekst(uint32_t(p.AchternaamId));
}

// The surnames of a person's partners, or of the parents, in the order the tree gives them.
QStringList Verwanten(ClsDatabase& db, const QString& achternaam, const QString& voornaam, int rol)
{
    for (const ClsPersoonRecord& p : db.personen.records()) {
        if (Achternaam(db, p) != achternaam || db.voornamen.geefTekst(uint32_t(p.VoornaamId)) != voornaam)
            continue;
        QStringList uit;
        const bool handmatig = rol == NsKoppelingrollen::Partner && p.vlag(ClsPersoonRecord::HandmatigeSorteringPartner);
        for (const ClsPersoonKoppeling& k : db.koppelingenVanPersoon(p.Id, rol, handmatig))
            uit << Achternaam(db, k.Persoon);
        return uit;
    }
    return {u"(niet gevonden)"_s};
}

// Imports the export of the tree in a version and hands the new tree to kijk; twice, so that
// the import of an export of an import of an export is seen as well.
void Rondgang(ClsDatabase& db, const QString& map, int versie, const std::function<void(ClsDatabase&)>& kijk)
{
    const QByteArray eerste = gedcomrondgang::Exporteer(db, versie, map);
    gedcomimporttest::Import terug(eerste);
    ASSERT_TRUE(terug.db);
    kijk(*terug.db);
    const QByteArray tweede = gedcomrondgang::Exporteer(*terug.db, versie, terug.boom.map());
    gedcomimporttest::Import weer(tweede);
    ASSERT_TRUE(weer.db);
    kijk(*weer.db);
}

} // namespace

TEST(GedcomEigenTekstRondgang, APersonsUndatedMarriagesAndChildrenKeepTheOrderOfTheFamsAndChilLinesInBothVersionsAndASecondRound)
{
    // The FAM records come in the other order than the woman's FAMS lines, the first family's
    // CHIL lines in the other order than the children's INDI records, and no date orders the
    // marriages or the children.
    gedcomimporttest::Import import(Bestand({
        "0 @I1@ INDI", "1 NAME Anna /Bos/", "1 SEX F", "1 FAMS @F1@", "1 FAMS @F2@",
        "0 @I2@ INDI", "1 NAME Jan /Eerst/", "1 SEX M", "1 FAMS @F1@",
        "0 @I3@ INDI", "1 NAME Piet /Later/", "1 SEX M", "1 FAMS @F2@",
        "0 @C1@ INDI", "1 NAME Klaas /Oudste/", "1 SEX M", "1 FAMC @F1@",
        "0 @C2@ INDI", "1 NAME Marie /Jongste/", "1 SEX F", "1 FAMC @F1@",
        "0 @F2@ FAM", "1 HUSB @I3@", "1 WIFE @I1@", "1 MARR Y",
        "0 @F1@ FAM", "1 HUSB @I2@", "1 WIFE @I1@", "1 MARR Y", "1 CHIL @C2@", "1 CHIL @C1@",
    }));
    ASSERT_TRUE(import.db);
    const QStringList verwacht{u"Eerst"_s, u"Later"_s};
    const QStringList kinderen{u"Jongste"_s, u"Oudste"_s};
    const auto kijkKinderen = [&](ClsDatabase& db) {
        EXPECT_EQ(Verwanten(db, u"Bos"_s, u"Anna"_s, NsKoppelingrollen::Kind), kinderen);
        EXPECT_EQ(Verwanten(db, u"Eerst"_s, u"Jan"_s, NsKoppelingrollen::Kind), kinderen);
    };
    EXPECT_EQ(Verwanten(*import.db, u"Bos"_s, u"Anna"_s, NsKoppelingrollen::Partner), verwacht);
    kijkKinderen(*import.db);
    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        // The export names the first husband's family first.
        const QString tekst = QString::fromUtf8(gedcomrondgang::Exporteer(*import.db, versie, import.boom.map()));
        const qsizetype anna = tekst.indexOf(u"1 NAME Anna /Bos/"_s);
        const qsizetype fams = tekst.indexOf(u"1 FAMS "_s, anna);
        ASSERT_GT(fams, 0) << tekst.toStdString();
        const QString gezin = tekst.mid(fams + 7, tekst.indexOf(u"\r\n"_s, fams) - fams - 7);
        const qsizetype record = tekst.indexOf(u"0 "_s + gezin + u" FAM"_s);
        const qsizetype man = tekst.indexOf(u"1 HUSB "_s, record);
        const QString manId = tekst.mid(man + 7, tekst.indexOf(u"\r\n"_s, man) - man - 7);
        EXPECT_TRUE(tekst.mid(tekst.indexOf(u"0 "_s + manId + u" INDI"_s), 80).contains(u"Jan /Eerst/"_s))
            << tekst.toStdString();
        // The family's CHIL lines in the tree's order.
        const qsizetype jongste = tekst.indexOf(u"1 NAME Marie /Jongste/"_s);
        const qsizetype oudste = tekst.indexOf(u"1 NAME Klaas /Oudste/"_s);
        const auto kindId = [&](qsizetype naam) {
            const qsizetype begin = tekst.lastIndexOf(u"\n0 "_s, naam) + 3;
            return tekst.mid(begin, tekst.indexOf(u' ', begin) - begin);
        };
        const qsizetype eersteKind = tekst.indexOf(u"1 CHIL "_s + kindId(jongste));
        ASSERT_GT(eersteKind, 0) << tekst.toStdString();
        EXPECT_LT(eersteKind, tekst.indexOf(u"1 CHIL "_s + kindId(oudste))) << tekst.toStdString();
        Rondgang(*import.db, import.boom.map(), versie, [&](ClsDatabase& db) {
            EXPECT_EQ(Verwanten(db, u"Bos"_s, u"Anna"_s, NsKoppelingrollen::Partner), verwacht);
            kijkKinderen(db);
        });
    }
}

TEST(GedcomEigenTekstRondgang, AChildsParentFamiliesAndADatedMarriageKeepTheirOrderThroughBothVersions)
{
    // The child lists its second father's family first; where a date orders the marriages the
    // date decides, whatever the FAMS lines say.
    gedcomimporttest::Import import(Bestand({
        "0 @I1@ INDI", "1 NAME Kees /Kind/", "1 SEX M", "1 FAMC @F2@", "1 FAMC @F1@",
        "0 @I2@ INDI", "1 NAME Jan /Vader/", "1 SEX M", "1 FAMS @F1@",
        "0 @I3@ INDI", "1 NAME Piet /Pleeg/", "1 SEX M", "1 FAMS @F2@",
        "0 @I4@ INDI", "1 NAME Anna /Bos/", "1 SEX F", "1 FAMS @F4@", "1 FAMS @F3@",
        "0 @I5@ INDI", "1 NAME Gerrit /Zonder/", "1 SEX M", "1 FAMS @F3@",
        "0 @I6@ INDI", "1 NAME Hendrik /Met/", "1 SEX M", "1 FAMS @F4@",
        "0 @F1@ FAM", "1 HUSB @I2@", "1 CHIL @I1@",
        "0 @F2@ FAM", "1 HUSB @I3@", "1 CHIL @I1@",
        "0 @F3@ FAM", "1 HUSB @I5@", "1 WIFE @I4@", "1 MARR Y",
        "0 @F4@ FAM", "1 HUSB @I6@", "1 WIFE @I4@", "1 MARR", "2 DATE 1820",
    }));
    ASSERT_TRUE(import.db);
    const QStringList ouders{u"Pleeg"_s, u"Vader"_s};
    const QStringList partners{u"Zonder"_s, u"Met"_s};
    const auto kijk = [&](ClsDatabase& db) {
        EXPECT_EQ(Verwanten(db, u"Kind"_s, u"Kees"_s, NsKoppelingrollen::Ouder), ouders);
        // An undated relation goes first in the tree's order of dates, as it always did.
        EXPECT_EQ(Verwanten(db, u"Bos"_s, u"Anna"_s, NsKoppelingrollen::Partner), partners);
    };
    kijk(*import.db);
    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        Rondgang(*import.db, import.boom.map(), versie, kijk);
    }
}

namespace {

// A user's note below an event that begins like one of the program's labelled lines.
struct Notitiegeval {
    const char* naam;
    std::vector<const char*> gebeurtenis;   // the event's lines, its NOTE among them
    const char16_t* notitie;                 // the user's text, as the NOTE gives it
    const char16_t* eigen = nullptr;         // a line of the file's own that must come back
};

const Notitiegeval Notitiegevallen[] = {
    {"certainty of a birth without a citation", {"1 BIRT", "2 DATE 1800", "2 NOTE Zekerheid in GEDCOM (geboorte): 3"},
     u"Zekerheid in GEDCOM (geboorte): 3"},
    {"certainty of a death without a citation",
     {"1 DEAT", "2 DATE 1850", "2 NOTE Zekerheid in GEDCOM (overlijden): 2"}, u"Zekerheid in GEDCOM (overlijden): 2"},
    {"certainty beside the citation's own",
     {"1 BIRT", "2 DATE 1800", "2 NOTE Zekerheid in GEDCOM (geboorte): 1", "2 SOUR @S1@", "3 QUAY 3"},
     u"Zekerheid in GEDCOM (geboorte): 1", u"QUAY 3"},
    {"certainty in words", {"1 BIRT", "2 DATE 1800", "2 SOUR @S1@", "2 NOTE Zekerheid in GEDCOM (geboorte): zeer hoog"},
     u"Zekerheid in GEDCOM (geboorte): zeer hoog"},
    {"source date without a citation", {"1 BIRT", "2 DATE 1800", "2 NOTE Brondatum in GEDCOM (geboorte): 1 JAN 1900"},
     u"Brondatum in GEDCOM (geboorte): 1 JAN 1900"},
    {"source date with a citation",
     {"1 BIRT", "2 DATE 1800", "2 SOUR @S1@", "2 NOTE Brondatum in GEDCOM (geboorte): 1 JAN 1900"},
     u"Brondatum in GEDCOM (geboorte): 1 JAN 1900"},
    {"value of another event", {"1 BIRT", "2 DATE 1800", "2 NOTE Waarde in GEDCOM (doop): in de Grote Kerk"},
     u"Waarde in GEDCOM (doop): in de Grote Kerk"},
    {"two values on one event",
     {"1 BIRT", "2 DATE 1800", "2 NOTE Waarde in GEDCOM: eerste", "2 NOTE Waarde in GEDCOM: tweede"},
     u"Waarde in GEDCOM: eerste\nWaarde in GEDCOM: tweede"},
    {"a kept date among the note's lines",
     {"1 BIRT", "2 DATE 1800", "2 NOTE Eerst dit", "3 CONT Datum in GEDCOM: 1799/1800"},
     u"Eerst dit\nDatum in GEDCOM: 1799/1800"},
};

// The lines of the notes of the person's birth and death, without the marks of the user's
// lines, sorted: an import puts its own lines where it meets their data.
QStringList Gebeurtenisnotitie(ClsDatabase& db)
{
    QStringList uit;
    for (const ClsPersoonRecord& p : db.personen.records()) {
        if (db.voornamen.geefTekst(uint32_t(p.VoornaamId)) != u"Jan"_s)
            continue;
        for (const int32_t id : {p.NotitieIdGeboorte, p.NotitieIdOverlijden})
            uit << NsNotitieregel::ZonderMerk(db.notities.geefTekst(uint32_t(id)), false)
                       .split(QRegularExpression(u"[\r\n]+"_s), Qt::SkipEmptyParts);
    }
    uit.sort();
    return uit;
}

} // namespace

TEST(GedcomEigenTekstRondgang, AUsersNoteThatBeginsLikeALabelledLineComesBackWordForWordAndNeverAsData)
{
    for (const Notitiegeval& g : Notitiegevallen) {
        SCOPED_TRACE(g.naam);
        std::vector<const char*> regels{"0 @S1@ SOUR", "1 TITL Doopboek", "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 SEX M"};
        regels.insert(regels.end(), g.gebeurtenis.begin(), g.gebeurtenis.end());
        QByteArray bytes;
        for (const char* r : {"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8"})
            bytes += QByteArray(r) + "\r\n";
        for (const char* r : regels)
            bytes += QByteArray(r) + "\r\n";
        bytes += "0 TRLR\r\n";
        gedcomimporttest::Import import(bytes);
        ASSERT_TRUE(import.db);
        // The note is the user's, word for word; nothing of it is named as not taken.
        const QStringList notitie = Gebeurtenisnotitie(*import.db);
        for (const QString& regel : QString::fromUtf16(g.notitie).split(u'\n'))
            EXPECT_TRUE(notitie.contains(regel)) << regel.toStdString() << " in " << notitie.join(u'|').toStdString();
        EXPECT_TRUE(import.Fouten().filter(u"niet overgenomen"_s).isEmpty()) << import.log.join(u'\n').toStdString();
        for (const int versie : {V551, V70}) {
            SCOPED_TRACE(versie);
            const QString tekst = QString::fromUtf8(gedcomrondgang::Exporteer(*import.db, versie, import.boom.map()));
            SCOPED_TRACE(tekst.toStdString());
            // Each of the user's lines is in the file as note text, and no line became data.
            for (const QString& regel : QString::fromUtf16(g.notitie).split(u'\n'))
                EXPECT_TRUE(tekst.contains(u"NOTE "_s + regel) || tekst.contains(u"CONC "_s + regel)
                            || tekst.contains(u"CONT "_s + regel) || tekst.contains(u" NOTE \u2060"_s + regel))
                    << regel.toStdString();
            EXPECT_EQ(tekst.count(u" QUAY "_s), g.eigen ? 1 : 0);
            if (g.eigen) {
                EXPECT_TRUE(tekst.contains(QString::fromUtf16(g.eigen)));
            }
            EXPECT_FALSE(tekst.contains(u" DATA"_s));
            EXPECT_FALSE(tekst.contains(u"1 BIRT eerste"_s));
            EXPECT_FALSE(tekst.contains(u"1 CHR"_s));
            // Read back, the note is what the first import made of it.
            gedcomimporttest::Import terug(tekst.toUtf8());
            ASSERT_TRUE(terug.db);
            EXPECT_EQ(Gebeurtenisnotitie(*terug.db), notitie);
            EXPECT_TRUE(terug.Fouten().filter(u"niet overgenomen"_s).isEmpty()) << terug.log.join(u'\n').toStdString();
        }
    }
}

TEST(GedcomEigenTekstRondgang, ALineTheImportWroteStaysDataAndALineTypedInTheProgramIsDataOnlyWhereItHasAPlace)
{
    gedcomimporttest::Import import(Bestand({
        "0 @S1@ SOUR", "1 TITL Doopboek",
        "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 SEX M",
        "1 BIRT", "2 DATE 1800", "2 SOUR @S1@", "3 QUAY 2", "3 DATA", "4 DATE 2 FEB 1801",
    }));
    ASSERT_TRUE(import.db);
    ClsDatabase& db = *import.db;
    ClsPersoonRecord jan = db.kopieerPersoon(1);
    const QString notitie = db.notities.geefTekst(uint32_t(jan.NotitieIdGeboorte));
    EXPECT_EQ(notitie, u"Zekerheid in GEDCOM (geboorte): 2\r\nBrondatum in GEDCOM (geboorte): 2 FEB 1801"_s);
    // The user adds lines in the program's words: a second certainty, one in words, and the
    // certainty of a death that has no citation.
    const QString getypt = notitie + u"\r\nZekerheid in GEDCOM (geboorte): 3\r\nZekerheid in GEDCOM (doop): hoog"_s;
    const ClsPersoonRecord oud = jan;
    jan.NotitieIdGeboorte = int32_t(db.notities.tekstId(getypt, true));
    jan.NotitieIdOverlijden = int32_t(db.notities.tekstId(u"Zekerheid in GEDCOM (overlijden): 1"_s, true));
    jan.zetVlag(ClsPersoonRecord::Overleden, true);
    ASSERT_TRUE(db.schrijfPersoon(oud, jan, false));
    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        const QString tekst = QString::fromUtf8(gedcomrondgang::Exporteer(db, versie, import.boom.map()));
        SCOPED_TRACE(tekst.toStdString());
        EXPECT_EQ(tekst.count(u" QUAY "_s), 1);
        EXPECT_TRUE(tekst.contains(u"3 QUAY 2"_s));
        EXPECT_TRUE(tekst.contains(u"4 DATE 2 FEB 1801"_s));
        for (const QString& regel : {u"Zekerheid in GEDCOM (geboorte): 3"_s, u"Zekerheid in GEDCOM (doop): hoog"_s,
                                     u"Zekerheid in GEDCOM (overlijden): 1"_s})
            EXPECT_TRUE(tekst.contains(regel)) << regel.toStdString();
        EXPECT_FALSE(tekst.contains(u"Zekerheid in GEDCOM (geboorte): 2"_s));
    }
}

TEST(GedcomEigenTekstRondgang, ACertaintyGedcomDoesNotKnowOnAPersonsFamilysOrNamesCitationIsNamed)
{
    gedcomimporttest::Import import(Bestand({
        "0 @S1@ SOUR", "1 TITL Register",
        "0 @I1@ INDI", "1 NAME Jan /Smit/", "2 SOUR @S1@", "3 QUAY x", "1 SEX M", "1 SOUR @S1@", "2 QUAY 7",
        "1 FAMS @F1@",
        "0 @I2@ INDI", "1 NAME Anna /Bos/", "1 SEX F", "1 FAMS @F1@",
        "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 SOUR @S1@", "2 QUAY 9",
    }));
    ASSERT_TRUE(import.db);
    const QStringList melding =
        import.Fouten().filter(u"3 GEDCOM-gegevens niet overgenomen (de stamboom heeft er geen plaats voor): "_s);
    ASSERT_EQ(melding.size(), 1) << import.log.join(u'\n').toStdString();
    for (const QString& wat : {u"QUAY x (regel 10)"_s, u"QUAY 7 (regel 13)"_s, u"QUAY 9 (regel 23)"_s})
        EXPECT_TRUE(melding.front().contains(wat)) << melding.front().toStdString();
}

TEST(GedcomEigenTekstRondgang, TheEndOfABirthsOrDeathsRangeCountsForThePrivacyRule)
{
    // The program's readers of kept date texts.
    const Dienstvervanging<Datumtekstlezer> lezer(
        &ClsDiensten::datumtekstlezer, +[](const QString& t) { return GedcomDatumtekst::EnkeleDatum(t).waarde(); });
    const Dienstvervanging<Datumtekstlezer> einde(
        &ClsDiensten::datumtekstEinde, +[](const QString& t) { return GedcomDatumtekst::Einde(t).waarde(); });
    ClsDatum vandaag;
    vandaag.Vandaag();
    const QByteArray recent = QByteArray::number(vandaag.jaar() - 50);
    const QByteArray ouder = QByteArray::number(vandaag.jaar() - 150);
    const QByteArray bet = "2 DATE BET " + ouder + " AND " + recent;
    gedcomimporttest::Import import(Bestand({
        "0 @I1@ INDI", "1 NAME Een /Tussen/", "1 BIRT", "2 DATE BET 1450 AND 1456",
        "0 @I2@ INDI", "1 NAME Twee /Periode/", "1 BIRT", "2 DATE FROM 1800 TO 1810",
        "0 @I3@ INDI", "1 NAME Drie /Recent/", "1 BIRT", bet.constData(),
        "0 @I4@ INDI", "1 NAME Vier /Na/", "1 BIRT", "2 DATE AFT 1450",
        "0 @I5@ INDI", "1 NAME Vijf /Doop/", "1 CHR", "2 DATE BET 1600 AND 1610",
        "0 @I6@ INDI", "1 NAME Zes /Dood/", "1 BIRT", "2 DATE AFT 1450", "1 DEAT", "2 DATE FROM 1500 TO 1510",
    }));
    ASSERT_TRUE(import.db);
    auto& privacy = Nsinstellingen::PreferencesPrivacy;
    const auto vorige = privacy;
    privacy.Active = true;
    privacy.YearsAfterBirth = 100;
    privacy.YearsAfterDeath = 20;
    privacy.YearsAfterRelation = 75;
    const struct {
        uint32_t id;
        bool publiceren;
    } gevallen[] = {{1, true}, {2, true}, {3, false}, {4, false}, {5, true}, {6, true}};
    {
        const ClsTijdelijkePrivacymodus modus(PrivacyModusPerThread::Controle);
        for (const auto& g : gevallen) {
            ClsPersoonRecord p = import.db->kopieerPersoon(g.id);
            const PublicatieUitslag uitslag = import.db->bepaalPublicatie(p, false);
            EXPECT_EQ(uitslag.Publiceren, g.publiceren) << g.id << ' ' << uitslag.Reden.toStdString();
        }
    }
    privacy = vorige;
}
