// The citations of a person, a family and a name through the import, both exports, the
// import of each export and a second export: each is kept as a note line naming its source
// with its page, data text and certainty, goes out again as a citation, and one whose
// source gives no text is counted and named.

#include "GedcomImportTesthulp.h"
#include "GedcomRondgangTesthulp.h"

#include "database/NsKoppelingrollen.h"
#include "util/GedcomBronvermelding.h"
#include "store/ClsMateriaalHoofdvenster.h"

#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QByteArray Bestand = gedcomimporttest::Ged({
    "0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8",
    "0 @S1@ SOUR", "1 TITL Doopboek Delft", "1 TEXT Gedoopt Jan",
    "0 @S2@ SOUR", "1 REPO @R1@",
    "0 @S3@ SOUR", "1 TITL Bevolkingsregister",
    "0 @R1@ REPO", "1 NAME Archief",
    "0 @M1@ OBJE", "1 FILE scans/register.jpg", "1 TITL Register",
    "0 @I1@ INDI",
    "1 NAME Jan /Smit/", "2 SOUR @S3@", "3 PAGE deel 4", "3 OBJE @M1@",
    "1 SEX M",
    "1 SOUR @S1@", "2 PAGE p. 12", "2 QUAY 2", "2 NOTE Gezien in 1990", "2 DATA", "3 DATE 1 JAN 1990",
    "3 TEXT Jan zoon van Piet",
    "1 SOUR @S2@",
    "1 NOTE Eigen notitie",
    "1 FAMS @F1@",
    "1 BIRT", "2 DATE 1700", "2 OBJE @M2@",
    "1 DEAT", "2 DATE 1760", "2 OBJE @M2@",
    "0 @I2@ INDI", "1 NAME Anna /Bos/", "1 SEX F", "1 FAMS @F1@",
    "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 1725",
    "1 SOUR @S3@", "2 PAGE blad 7", "2 QUAY 3",
    "0 @M2@ OBJE", "1 FILE scans/akte.jpg",
    "0 TRLR"});

// The lines of the record that begins with the line given, up to the next record.
QString Record(const QString& tekst, const QString& begin)
{
    const qsizetype van = tekst.indexOf(u"\r\n"_s + begin + u"\r\n"_s);
    if (van < 0)
        return {};
    const qsizetype tot = tekst.indexOf(u"\r\n0 "_s, van + 2);
    return tekst.mid(van + 2, tot < 0 ? -1 : tot - van - 2);
}

// The text of the SOUR record that a citation line "L SOUR @Sn@" of the record names.
QString Brontekst(const QString& tekst, const QString& citaat)
{
    const QString id = citaat.section(u' ', 2, 2);
    const QString record = Record(tekst, u"0 "_s + id + u" SOUR"_s);
    QString uit;
    for (const QString& r : record.split(u"\r\n"_s).mid(1))
        uit += r.section(u' ', 2);
    return uit;
}

// The citations of a record at a level: each as its source text and the lines below it.
QStringList Citaten(const QString& tekst, const QString& record, int level)
{
    const QStringList regels = Record(tekst, record).split(u"\r\n"_s);
    const QString kop = QString::number(level) + u" SOUR "_s;
    QStringList uit;
    for (qsizetype i = 0; i < regels.size(); ++i) {
        if (!regels[i].startsWith(kop))
            continue;
        QString c = Brontekst(tekst, regels[i]);
        for (qsizetype j = i + 1; j < regels.size() && regels[j].front().digitValue() > level; ++j)
            c += u" | "_s + regels[j];
        uit << c;
    }
    return uit;
}

// The records of a file, the header first and the others sorted, with the pointers of
// sources and media numbered in the order they first appear: a source's pointer is the id
// of its text in the tree and a medium's that of its file name, which a second import draws
// anew in the order it meets them.
std::vector<std::string> Genormaliseerd(const QByteArray& bestand)
{
    const QString tekst = QString::fromUtf8(bestand);
    static const QRegularExpression verwijzing(u"@([SO])([0-9_]+)@"_s);
    QHash<QString, QString> nummers;
    QString uit;
    qsizetype van = 0;
    for (QRegularExpressionMatchIterator it = verwijzing.globalMatch(tekst); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString sleutel = m.captured(1) + m.captured(2);
        if (!nummers.contains(sleutel))
            nummers.insert(sleutel, QString::number(nummers.size() + 1));
        uit += tekst.mid(van, m.capturedStart() - van) + u'@' + m.captured(1) + nummers.value(sleutel) + u'@';
        van = m.capturedEnd();
    }
    uit += tekst.mid(van);
    std::vector<std::string> records;
    for (const QString& r : uit.split(u"\r\n0 "_s))
        records.push_back(r.toStdString());
    std::sort(records.begin() + 1, records.end());
    return records;
}

} // namespace

TEST(GedcomBronvermeldingRondgang, CitationsOfAPersonAFamilyAndANameAreKeptAndWrittenBackInBothVersions)
{
    using M = ClsMateriaalHoofdvenster;
    gedcomimporttest::Import import(Bestand);
    ASSERT_TRUE(import.db);
    ClsDatabase& db = *import.db;
    const QString log = import.log.join(u'\n');
    // The person's note holds its own citation and the name's, beside its own text.
    const QString notitie = db.notities.geefTekst(uint32_t(db.zoekPersoonRecord(1)->NotitieIdPersoon));
    EXPECT_TRUE(notitie.contains(u"Eigen notitie"_s)) << notitie.toStdString();
    EXPECT_TRUE(notitie.contains(u"Bron in GEDCOM (zekerheid 2): Doopboek Delft Gedoopt Jan p. 12 Gezien in 1990 "
                                 u"Jan zoon van Piet"_s))
        << notitie.toStdString();
    EXPECT_TRUE(notitie.contains(u"Bron van de naam in GEDCOM: Bevolkingsregister deel 4"_s)) << notitie.toStdString();
    // The family's citation stands in the relation's note.
    uint32_t relatieId = 0;
    for (const ClsPersoonKoppeling& k : db.koppelingenVanPersoon(1, NsKoppelingrollen::Partner, false))
        relatieId = k.Koppeling.RelatieId;
    const QString gezinsnotitie = db.notities.geefTekst(db.leesRelatie(relatieId, false).NotitieIdRelatie);
    EXPECT_EQ(gezinsnotitie, u"Bron in GEDCOM (zekerheid 3): Bevolkingsregister blad 7"_s);
    // A source whose only line names its repository has the repository's name for its text.
    EXPECT_TRUE(notitie.contains(u"Bron in GEDCOM: Bewaarplaats: Archief"_s)) << notitie.toStdString();
    EXPECT_FALSE(log.contains(u"bronvermeldingen niet overgenomen"_s)) << log.toStdString();
    // The medium of the name's citation is the person's.
    bool scan = false;
    for (const M& m : db.materiaalVanRecord(1, Joinsoort::Persoon))
        scan = scan || (db.materiaalteksten.geefTekst(m.Materiaal.PadId) == u"scans/register.jpg"_s
                        && m.MateriaalGebeurtenis == M::GebeurtenisPersoon);
    EXPECT_TRUE(scan);
    EXPECT_FALSE(log.contains(u"INDI::OBJE"_s)) << log.toStdString();
    EXPECT_FALSE(log.contains(u"mediabestanden niet overgenomen"_s)) << log.toStdString();
    // A file bound to two events of one person keeps the event read last; the other is
    // counted, by the line of its binding.
    EXPECT_TRUE(import.Fout(u"1 mediakoppelingen niet overgenomen (een bestand hoort bij \u00e9\u00e9n gebeurtenis van "
                            u"een persoon): scans/akte.jpg (regel 35)"_s))
        << log.toStdString();
    // The note line of a citation keeps no DATA date: it is named with its line.
    EXPECT_TRUE(import.Fout(u"1 GEDCOM-gegevens niet overgenomen (de stamboom heeft er geen plaats voor): "
                            u"DATA DATE 1 JAN 1990 (regel 28)"_s))
        << log.toStdString();

    for (const int versie : {ClsGedcomSchrijver::Gedcom551, ClsGedcomSchrijver::Gedcom70}) {
        SCOPED_TRACE(versie);
        const QByteArray eerste = gedcomrondgang::Exporteer(db, versie, import.boom.map());
        const QString tekst = QString::fromUtf8(eerste);
        SCOPED_TRACE(tekst.toStdString());
        EXPECT_FALSE(tekst.contains(u"Bron in GEDCOM"_s));
        EXPECT_FALSE(tekst.contains(u"Bron van de naam"_s));
        EXPECT_TRUE(tekst.contains(u"Eigen notitie"_s));
        EXPECT_EQ(Citaten(tekst, u"0 @I1@ INDI"_s, 1),
                  (QStringList{u"Doopboek Delft Gedoopt Jan p. 12 Gezien in 1990 Jan zoon van Piet | 2 QUAY 2"_s,
                               u"Bewaarplaats: Archief"_s}));
        EXPECT_EQ(Citaten(tekst, u"0 @I1@ INDI"_s, 2), QStringList{u"Bevolkingsregister deel 4"_s});
        EXPECT_EQ(Citaten(tekst, u"0 @F1@ FAM"_s, 1), QStringList{u"Bevolkingsregister blad 7 | 2 QUAY 3"_s});
        EXPECT_EQ(tekst.count(u"FILE scans/akte.jpg"_s), 1);
        // The name's citation stands below the name.
        const QString persoon = Record(tekst, u"0 @I1@ INDI"_s);
        const qsizetype naam = persoon.indexOf(u"\r\n1 NAME "_s);
        const qsizetype bron = persoon.indexOf(u"\r\n2 SOUR "_s);
        EXPECT_LT(naam, bron);
        EXPECT_EQ(persoon.indexOf(u"\r\n1 "_s, naam + 2), persoon.indexOf(u"\r\n1 "_s, bron + 2));

        // Read again and written again: the same file, and nothing counted as lost.
        gedcomimporttest::Import terug(eerste);
        ASSERT_TRUE(terug.db);
        EXPECT_TRUE(terug.Fouten().filter(u"niet overgenomen"_s).isEmpty()) << terug.log.join(u'\n').toStdString();
        const QByteArray tweede = gedcomrondgang::Exporteer(*terug.db, versie, terug.boom.map());
        EXPECT_EQ(Genormaliseerd(tweede), Genormaliseerd(eerste));
    }
}

TEST(GedcomBronvermeldingRondgang, OnlyALineOfTheRightShapeIsReadAsACitation)
{
    using GedcomBronvermelding::LeesRegel;
    const GedcomBronvermelding::Vermelding v{u"Register\r\ndeel 2"_s, 1, true};
    EXPECT_EQ(GedcomBronvermelding::Regel(v), u"Bron van de naam in GEDCOM (zekerheid 1): Register deel 2"_s);
    const std::optional<GedcomBronvermelding::Vermelding> terug = LeesRegel(GedcomBronvermelding::Regel(v));
    ASSERT_TRUE(terug);
    EXPECT_EQ(terug->bron, u"Register deel 2"_s);
    EXPECT_EQ(terug->zekerheid, 1);
    EXPECT_TRUE(terug->naam);
    // A note's own text that only looks like one stays note text.
    for (const QString& regel : {u"Bron in GEDCOM:"_s, u"Bron in GEDCOM: "_s, u"Bron in GEDCOM (zekerheid x): A"_s,
                                 u"Bron in GEDCOM (zekerheid 2) A"_s, u"Bron in GEDCOMA: B"_s, u"De bron in GEDCOM: A"_s})
        EXPECT_FALSE(LeesRegel(regel)) << regel.toStdString();
    QString notitie = u"Eerst\r\nBron in GEDCOM: A\r\nDan\r\nBron in GEDCOM: B"_s;
    GedcomBronvermelding::Neem(notitie, [](const GedcomBronvermelding::Vermelding& c) { return c.bron == u"B"_s; });
    EXPECT_EQ(notitie, u"Eerst\r\nBron in GEDCOM: A\r\nDan"_s);
}
