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
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int V551 = ClsGedcomSchrijver::Gedcom551;
constexpr int V70 = ClsGedcomSchrijver::Gedcom70;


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
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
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
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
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
        // The source record that a case does not cite is named as one; nothing else is.
        EXPECT_TRUE(import.Fouten().filter(QRegularExpression(u"^(?!.*GEDCOM-records).*niet overgenomen"_s)).isEmpty())
            << import.log.join(u'\n').toStdString();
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
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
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
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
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
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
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

namespace {

// The lines of an export after its header, which holds the moment of the export.
QStringList NaKop(const QByteArray& bestand)
{
    QStringList regels = QString::fromUtf8(bestand).split(u"\r\n"_s);
    const qsizetype eind = regels.indexOf(QRegularExpression(u"^0 (?!HEAD).*"_s));
    return eind < 0 ? regels : regels.mid(eind);
}

// Whether the export holds the line as a line of a note: NOTE, SNOTE, CONT or CONC followed
// by exactly that text.
bool HeeftNotitieregel(const QByteArray& bestand, const QString& regel)
{
    static const QRegularExpression vorm(u"^\\d+ (?:@[^@]+@ )?(?:NOTE|SNOTE|CONT|CONC) (.*)$"_s);
    for (const QString& r : QString::fromUtf8(bestand).split(u"\r\n"_s)) {
        const QRegularExpressionMatch m = vorm.match(r);
        if (m.hasMatch() && m.captured(1) == regel)
            return true;
    }
    return false;
}

// The first import, and two rounds of an export in one version and its import, in order.
struct Rondes {
    Rondes(ClsDatabase& db, const QString& map, int versie)
    {
        exports.push_back(gedcomrondgang::Exporteer(db, versie, map));
        for (int i = 0; i < 2; ++i) {
            imports.push_back(std::make_unique<gedcomimporttest::Import>(exports.back()));
            if (!imports.back()->db)
                return;
            if (i == 0)
                exports.push_back(gedcomrondgang::Exporteer(*imports.back()->db, versie, imports.back()->boom.map()));
        }
    }
    // Each import puts back the services of the one before it: the last goes first.
    ~Rondes()
    {
        while (!imports.empty())
            imports.pop_back();
    }
    Rondes(const Rondes&) = delete;
    Rondes& operator=(const Rondes&) = delete;
    std::vector<QByteArray> exports;
    std::vector<std::unique_ptr<gedcomimporttest::Import>> imports;
};

std::optional<ClsPersoonRecord> Persoon(ClsDatabase& db, const QString& voornaam)
{
    for (const ClsPersoonRecord& p : db.personen.records())
        if (db.voornamen.geefTekst(uint32_t(p.VoornaamId)) == voornaam)
            return p;
    return std::nullopt;
}

} // namespace

TEST(GedcomEigenTekstRondgang, AUsualOrderOfPartnersComesBackWithoutAHandOrderAndAHandOrderAsTheSameHandOrder)
{
    // Anna's FAMS lines follow the FAM records, the usual order; the first person of the file
    // names her second family first. Kees's FAMS lines go against the FAM records: a hand order.
    gedcomimporttest::Import import(gedcomrondgang::Bestand({
        "0 @I1@ INDI", "1 NAME Jan /Eerst/", "1 SEX M", "1 FAMS @F2@",
        "0 @I2@ INDI", "1 NAME Anna /Bos/", "1 SEX F", "1 FAMS @F1@", "1 FAMS @F2@",
        "0 @I3@ INDI", "1 NAME Piet /Later/", "1 SEX M", "1 FAMS @F1@",
        "0 @I4@ INDI", "1 NAME Kees /Smit/", "1 SEX M", "1 FAMS @F4@", "1 FAMS @F3@",
        "0 @I5@ INDI", "1 NAME Mien /Oost/", "1 SEX F", "1 FAMS @F3@",
        "0 @I6@ INDI", "1 NAME Truus /West/", "1 SEX F", "1 FAMS @F4@",
        "0 @F1@ FAM", "1 HUSB @I3@", "1 WIFE @I2@", "1 MARR Y",
        "0 @F2@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR Y",
        "0 @F3@ FAM", "1 HUSB @I4@", "1 WIFE @I5@", "1 MARR Y",
        "0 @F4@ FAM", "1 HUSB @I4@", "1 WIFE @I6@", "1 MARR Y",
    }));
    ASSERT_TRUE(import.db);
    const auto kijk = [](ClsDatabase& db) {
        EXPECT_EQ(Verwanten(db, u"Bos"_s, u"Anna"_s, NsKoppelingrollen::Partner), (QStringList{u"Later"_s, u"Eerst"_s}));
        EXPECT_EQ(Verwanten(db, u"Smit"_s, u"Kees"_s, NsKoppelingrollen::Partner), (QStringList{u"West"_s, u"Oost"_s}));
        const std::optional<ClsPersoonRecord> anna = Persoon(db, u"Anna"_s);
        const std::optional<ClsPersoonRecord> kees = Persoon(db, u"Kees"_s);
        ASSERT_TRUE(anna && kees);
        EXPECT_FALSE(anna->vlag(ClsPersoonRecord::HandmatigeSorteringPartner));
        EXPECT_TRUE(kees->vlag(ClsPersoonRecord::HandmatigeSorteringPartner));
    };
    kijk(*import.db);
    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        const Rondes rondes(*import.db, import.boom.map(), versie);
        ASSERT_EQ(rondes.imports.size(), 2u);
        for (const auto& terug : rondes.imports) {
            ASSERT_TRUE(terug->db);
            kijk(*terug->db);
        }
        // Only Kees's hand order is written, and the second round writes what the first did.
        for (const QByteArray& bestand : rondes.exports)
            EXPECT_EQ(bestand.count("1 _SORTPARTNER"), 1) << bestand.toStdString();
        EXPECT_EQ(NaKop(rondes.exports[1]), NaKop(rondes.exports[0]));
    }
}

TEST(GedcomEigenTekstRondgang, AYearReadFromADateTextComesBackAsTheSameDateAndTextAndAs551sInterpretedDate)
{
    struct Geval {
        const char* datum;             // the file's DATE value
        const char16_t* tekst;         // the text the tree keeps
        const char16_t* regel551;      // the DATE line of the 5.5.1 export; nullptr: not looked at
        const char16_t* regel70;       // the same of the 7.0 export, its PHRASE line after it
    };
    const Geval gevallen[] = {
        {"941 (or 926)", u"941 (or 926)", u"2 DATE INT 941 (or 926)", u"2 DATE 941\r\n3 PHRASE 941 (or 926)"},
        // As earlier versions wrote it.
        {"(941 (or 926))", u"941 (or 926)", u"2 DATE INT 941 (or 926)", nullptr},
        {"5 MAY 1820 (volgens de doopakte)", u"5 MAY 1820 (volgens de doopakte)",
         u"2 DATE INT 5 MAY 1820 (volgens de doopakte)", nullptr},
        {"@#DJULIAN@ 1582 (oude stijl)", u"@#DJULIAN@ 1582 (oude stijl)",
         u"2 DATE INT @#DJULIAN@ 1582 (oude stijl)", nullptr},
        // No exact date: 5.5.1 has only the phrase, which this import reads as the same date.
        {"ABT 941 (or 926)", u"ABT 941 (or 926)", u"2 DATE (ABT 941 (or 926))", nullptr},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.datum);
        const QByteArray datum = QByteArray("2 DATE ") + g.datum;
        gedcomimporttest::Import import(gedcomrondgang::Bestand({"0 @I1@ INDI", "1 NAME Jan /Smit/", "1 BIRT", datum.constData()}));
        ASSERT_TRUE(import.db);
        const ClsPersoonRecord jan = import.db->kopieerPersoon(1);
        const ClsDatum geboren = jan.DatumGeboorte;
        EXPECT_FALSE(geboren.isLeeg());
        const auto tekst = [](ClsDatabase& db, const ClsPersoonRecord& p) {
            return NsNotitieregel::Vind(db.notities.geefTekst(uint32_t(p.NotitieIdGeboorte)), NsNotitieregel::Datum,
                                        NsNotitieregel::Geboorte);
        };
        EXPECT_EQ(tekst(*import.db, jan), QString::fromUtf16(g.tekst));
        for (const int versie : {V551, V70}) {
            SCOPED_TRACE(versie);
            const Rondes rondes(*import.db, import.boom.map(), versie);
            ASSERT_EQ(rondes.imports.size(), 2u);
            const char16_t* verwacht = versie == V551 ? g.regel551 : g.regel70;
            for (const QByteArray& bestand : rondes.exports) {
                if (verwacht) {
                    EXPECT_TRUE(QString::fromUtf8(bestand).contains(u"\r\n"_s + QString::fromUtf16(verwacht) + u"\r\n"_s))
                        << bestand.toStdString();
                }
            }
            for (const auto& terug : rondes.imports) {
                ASSERT_TRUE(terug->db);
                const ClsPersoonRecord p = terug->db->kopieerPersoon(1);
                EXPECT_EQ(p.DatumGeboorte, geboren);
                EXPECT_EQ(tekst(*terug->db, p), QString::fromUtf16(g.tekst));
                EXPECT_TRUE(terug->Fouten().filter(u"kan niet gelezen worden"_s).isEmpty())
                    << terug->log.join(u'\n').toStdString();
            }
            EXPECT_EQ(NaKop(rondes.exports[1]), NaKop(rondes.exports[0]));
        }
    }
}

TEST(GedcomEigenTekstRondgang, AUsersNoteLineComesBackCharacterForCharacterAlsoInTheDeathNotesWordsOrAfterAnInvisibleCharacter)
{
    struct Geval {
        const char* naam;
        std::vector<const char*> regels;       // the person's lines after the name
        const char16_t* persoon;               // the person's note as the tree holds it
        const char16_t* geboorte;              // the birth's note
        const char16_t* overlijden;            // the death's note
        std::vector<const char16_t*> inBestand;   // note lines each export writes
        const char16_t* in70 = nullptr;        // a line the 7.0 export writes instead of the last
    };
    const Geval gevallen[] = {
        {"the death note's label on a person with a death",
         {"1 DEAT", "2 DATE 1850", "1 NOTE Notitie (overlijden): begraven in de tuin"},
         u"\u2060Notitie (overlijden): begraven in de tuin", u"", u"",
         {u"Notitie (overlijden): begraven in de tuin"}},
        {"the death note's label beside the death's own note",
         {"1 NOTE Notitie (overlijden): in de tuin", "1 BURI", "2 NOTE thuis"},
         u"\u2060Notitie (overlijden): in de tuin", u"", u"Notitie (lijkbezorging): thuis",
         {u"Notitie (overlijden): in de tuin", u"thuis"}},
        // The line the export writes for a person without a death: the death's note.
        {"the death note's label on a person without a death", {"1 NOTE Notitie (overlijden): in de tuin"},
         u"", u"", u"in de tuin", {u"Notitie (overlijden): in de tuin"}},
        {"a mark and a labelled line", {"1 BIRT", "2 DATE 1800", "2 NOTE \u2060Zekerheid in GEDCOM (geboorte): 3"},
         u"", u"\u2060\u2060Zekerheid in GEDCOM (geboorte): 3", u"", {u"\u2060Zekerheid in GEDCOM (geboorte): 3"}},
        {"a mark and the note's own text", {"1 NOTE \u2060een eigen regel", "2 CONT \u2060\u2060en nog een"},
         u"\u2060een eigen regel\r\n\u2060\u2060en nog een", u"", u"",
         {u"\u2060een eigen regel", u"\u2060\u2060en nog een"}},
        // A byte-order mark is read as the mark it stands for.
        {"a byte-order mark", {"1 NOTE \uFEFFmet een teken ervoor"}, u"\u2060met een teken ervoor", u"", u"",
         {u"\u2060met een teken ervoor"}},
        {"a mark and a value", {"1 BIRT", "2 DATE 1800", "2 NOTE \u2060Waarde in GEDCOM: hoog"}, u"",
         u"\u2060\u2060Waarde in GEDCOM: hoog", u"", {u"\u2060Waarde in GEDCOM: hoog"}},
        // 7.0 writes a note below its event that would be read as the event's value as the
        // tree holds it.
        {"a mark and a value below the event", {"1 BAPM", "2 DATE 1800", "2 NOTE \u2060Type in GEDCOM: thuis"}, u"",
         u"Notitie (doop): \u2060\u2060Type in GEDCOM: thuis", u"", {u"\u2060Type in GEDCOM: thuis"},
         u"\u2060\u2060Type in GEDCOM: thuis"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        std::vector<const char*> regels{"0 @I1@ INDI", "1 NAME Jan /Smit/", "1 SEX M"};
        regels.insert(regels.end(), g.regels.begin(), g.regels.end());
        QByteArray bytes;
        for (const char* r : {"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8"})
            bytes += QByteArray(r) + "\r\n";
        for (const char* r : regels)
            bytes += QByteArray(r) + "\r\n";
        bytes += "0 TRLR\r\n";
        gedcomimporttest::Import import(bytes);
        ASSERT_TRUE(import.db);
        const auto kijk = [&](ClsDatabase& db) {
            const ClsPersoonRecord jan = db.kopieerPersoon(1);
            EXPECT_EQ(db.notities.geefTekst(uint32_t(jan.NotitieIdPersoon)), QString::fromUtf16(g.persoon));
            EXPECT_EQ(db.notities.geefTekst(uint32_t(jan.NotitieIdGeboorte)), QString::fromUtf16(g.geboorte));
            EXPECT_EQ(db.notities.geefTekst(uint32_t(jan.NotitieIdOverlijden)), QString::fromUtf16(g.overlijden));
        };
        kijk(*import.db);
        for (const int versie : {V551, V70}) {
            SCOPED_TRACE(versie);
            const Rondes rondes(*import.db, import.boom.map(), versie);
            ASSERT_EQ(rondes.imports.size(), 2u);
            for (const auto& terug : rondes.imports) {
                ASSERT_TRUE(terug->db);
                kijk(*terug->db);
            }
            for (const QByteArray& bestand : rondes.exports) {
                for (size_t i = 0; i < g.inBestand.size(); ++i) {
                    const bool laatste = i + 1 == g.inBestand.size();
                    const char16_t* regel = versie == V70 && laatste && g.in70 ? g.in70 : g.inBestand[i];
                    EXPECT_TRUE(HeeftNotitieregel(bestand, QString::fromUtf16(regel)))
                        << QString::fromUtf16(regel).toStdString() << " in\n" << bestand.toStdString();
                }
            }
            EXPECT_EQ(NaKop(rondes.exports[1]), NaKop(rondes.exports[0]));
        }
    }
}
