// Every medium a GEDCOM file names, through the import, both exports and the import of each
// export: the media of citations go to what the citation stands in, every FILE of an OBJE
// is a medium, what the tree cannot keep is counted in the log, and a family's media go out
// once, on the family.

#include "GedcomImportTesthulp.h"
#include "GedcomRondgangTesthulp.h"

#include "store/ClsMateriaalHoofdvenster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using M = ClsMateriaalHoofdvenster;

const QByteArray Bestand = gedcomimporttest::Ged({
    "0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8",
    "0 @S1@ SOUR", "1 TITL Doopboek Delft",
    "0 @S2@ SOUR", "1 TITL Register", "1 OBJE", "2 FILE scans/register.jpg",
    "0 @M1@ OBJE", "1 FILE scans/begrafenis.jpg", "1 TITL Begrafenis",
    "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 SEX M",
    "1 BAPM", "2 DATE 1 JAN 1700", "2 SOUR @S1@", "3 PAGE folio 12",
    "3 OBJE", "4 FILE scans/doop.jpg", "4 TITL Doopakte",
    "3 OBJE", "4 FILE scans/doop-transcriptie.txt",
    "1 BURI", "2 SOUR @S1@", "3 OBJE @M1@",
    "1 OCCU Smid", "2 SOUR @S1@", "3 OBJE", "4 FILE scans/gilde.jpg",
    "1 OBJE", "2 FILE portret-voor.jpg", "2 FILE portret-achter.jpg", "2 TITL Portret",
    "1 SOUR @S1@", "2 OBJE", "3 FILE scans/lidmaten.jpg",
    "1 FAMS @F1@",
    "0 @I2@ INDI", "1 NAME Anna /Bos/", "1 SEX F", "1 BIRT", "2 SOUR @S2@", "1 FAMS @F1@",
    "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@",
    "1 MARR", "2 DATE 1725", "2 SOUR @S1@", "3 OBJE", "4 FILE huwelijk.jpg", "4 TITL Huwelijksakte",
    "1 OBJE", "2 FILE gezin.jpg",
    "0 TRLR"});

// A person's media as (file, title, event) in file order.
using Medium = std::tuple<QString, QString, int32_t>;

std::vector<Medium> Media(ClsDatabase& db, uint32_t persoon, bool metGebeurtenis = true)
{
    std::vector<Medium> uit;
    for (const M& m : db.materiaalVanRecord(persoon, Joinsoort::Persoon))
        uit.emplace_back(db.materiaalteksten.geefTekst(m.Materiaal.PadId),
                         db.materiaalteksten.geefTekst(m.Materiaal.OmschrijvingId),
                         metGebeurtenis ? m.MateriaalGebeurtenis : 0);
    std::sort(uit.begin(), uit.end());
    return uit;
}

int Aantal(const QString& tekst, const QString& deel)
{
    return int(tekst.count(deel));
}

// The lines of the record that begins with the line given, up to the next record.
QString Record(const QString& tekst, const QString& begin)
{
    const qsizetype van = tekst.indexOf(u"\r\n"_s + begin + u"\r\n"_s);
    if (van < 0)
        return {};
    const qsizetype tot = tekst.indexOf(u"\r\n0 "_s, van + 2);
    return tekst.mid(van + 2, tot < 0 ? -1 : tot - van - 2);
}

// The level-1 lines of the structures that link the file given: the link's own structure
// (5.5.1) or the pointer to the OBJE record that holds the file (7.0).
QStringList Koppelingen(const QString& tekst, const QString& bestand)
{
    const QStringList regels = tekst.split(u"\r\n"_s);
    QString verwijzing;
    for (qsizetype i = 0; i < regels.size(); ++i) {
        if (!regels[i].endsWith(u" FILE "_s + bestand) || !regels[i].startsWith(u"1 "))
            continue;
        for (qsizetype j = i; j >= 0; --j)
            if (regels[j].startsWith(u"0 ")) {
                verwijzing = regels[j].section(u' ', 1, 1);
                break;
            }
    }
    QStringList uit;
    QString gebeurtenis;
    for (qsizetype i = 0; i < regels.size(); ++i) {
        const QString& r = regels[i];
        if (r.startsWith(u"1 ") || r.startsWith(u"0 "))
            gebeurtenis = r;
        const bool link = verwijzing.isEmpty() ? r.endsWith(u" FILE "_s + bestand) && !r.startsWith(u"1 ")
                                               : r.endsWith(u" OBJE "_s + verwijzing);
        if (link)
            uit << (r.startsWith(u"1 ") || (verwijzing.isEmpty() && r.startsWith(u"2 ")) ? u"(persoon)"_s : gebeurtenis);
    }
    return uit;
}

} // namespace

TEST(GedcomMediaRondgang, EveryMediumOfTheFileComesIntoTheTreeAndWhatCannotIsCounted)
{
    gedcomimporttest::Import import(Bestand);
    ASSERT_TRUE(import.db);
    ClsDatabase& db = *import.db;
    const uint32_t relatie = [&] {
        for (const M& m : db.materiaalVanRecord(1, Joinsoort::Persoon))
            if (m.MateriaalGebeurtenis == M::GebeurtenisHuwelijk)
                return m.GebeurtenisId;
        return 0u;
    }();
    ASSERT_NE(relatie, 0u);
    const std::vector<Medium> jan = {
        {u"gezin.jpg"_s, QString(), M::GebeurtenisHuwelijk},
        {u"huwelijk.jpg"_s, u"Huwelijksakte"_s, M::GebeurtenisHuwelijk},
        {u"portret-achter.jpg"_s, u"Portret"_s, M::GebeurtenisPersoon},
        {u"portret-voor.jpg"_s, u"Portret"_s, M::GebeurtenisPersoon},
        {u"scans/begrafenis.jpg"_s, u"Begrafenis"_s, M::GebeurtenisLijkbezorging},
        {u"scans/doop-transcriptie.txt"_s, QString(), M::GebeurtenisDoop},
        {u"scans/doop.jpg"_s, u"Doopakte"_s, M::GebeurtenisDoop},
        {u"scans/gilde.jpg"_s, QString(), 164},
        {u"scans/lidmaten.jpg"_s, QString(), M::GebeurtenisPersoon},
    };
    EXPECT_EQ(Media(db, 1), jan);
    const std::vector<Medium> anna = {{u"gezin.jpg"_s, QString(), M::GebeurtenisHuwelijk},
                                      {u"huwelijk.jpg"_s, u"Huwelijksakte"_s, M::GebeurtenisHuwelijk}};
    EXPECT_EQ(Media(db, 2), anna);
    // The citation's medium belongs to the fact it stands in, and its title is not the source's.
    const std::vector<ClsFeitRecord> feiten = db.feitenVanPersoon(1);
    ASSERT_EQ(feiten.size(), 1u);
    for (const M& m : db.materiaalVanRecord(1, Joinsoort::Persoon)) {
        if (m.MateriaalGebeurtenis == 164) {
            EXPECT_EQ(m.GebeurtenisId, feiten[0].Id);
        }
    }
    const QString doopbron = db.bronnen.geefTekst(uint32_t(db.zoekPersoonRecord(1)->BronIdDoop));
    EXPECT_TRUE(doopbron.contains(u"folio 12"_s)) << doopbron.toStdString();
    EXPECT_FALSE(doopbron.contains(u"Doopakte"_s)) << doopbron.toStdString();
    // A source record's own scan has no person or event to go to: counted, with its line.
    EXPECT_TRUE(import.Fout(u"1 mediabestanden niet overgenomen: scans/register.jpg (regel 10)"_s))
        << import.log.join(u'\n').toStdString();

    for (const bool eigenTags : {true, false}) {
        for (const int versie : {ClsGedcomSchrijver::Gedcom551, ClsGedcomSchrijver::Gedcom70}) {
            SCOPED_TRACE(versie);
            SCOPED_TRACE(eigenTags);
            const QByteArray bestand = gedcomrondgang::Exporteer(db, versie, import.boom.map(), {}, eigenTags);
            const QString tekst = QString::fromUtf8(bestand);
            SCOPED_TRACE(tekst.toStdString());
            // The family's media once, on the family; neither partner's record has them.
            EXPECT_EQ(Aantal(tekst, u"FILE gezin.jpg"_s), 1);
            EXPECT_EQ(Aantal(tekst, u"FILE huwelijk.jpg"_s), 1);
            const QString gezin = Record(tekst, u"0 @F1@ FAM"_s);
            EXPECT_TRUE(gezin.contains(u"\r\n1 OBJE"_s)) << gezin.toStdString();
            if (versie == ClsGedcomSchrijver::Gedcom551) {
                EXPECT_TRUE(gezin.contains(u"2 FILE gezin.jpg"_s)) << gezin.toStdString();
            }
            for (const char* indi : {"0 @I1@ INDI", "0 @I2@ INDI"})
                EXPECT_FALSE(Record(tekst, QString::fromLatin1(indi)).contains(u"gezin.jpg"_s)) << indi;
            // A person's event media go out once, below their events as standard links; the
            // person's own media on the record.
            EXPECT_EQ(Koppelingen(tekst, u"scans/doop.jpg"_s), QStringList{u"1 CHR"_s});
            EXPECT_EQ(Koppelingen(tekst, u"scans/begrafenis.jpg"_s), QStringList{u"1 BURI"_s});
            EXPECT_EQ(Koppelingen(tekst, u"scans/gilde.jpg"_s), QStringList{u"1 OCCU Smid"_s});
            EXPECT_EQ(Koppelingen(tekst, u"portret-voor.jpg"_s), QStringList{u"(persoon)"_s});
            EXPECT_FALSE(tekst.contains(u"2 _OBJE"_s));
            // Every file of the tree comes back, with its title.
            gedcomimporttest::Import terug(bestand);
            ASSERT_TRUE(terug.db);
            EXPECT_EQ(Media(*terug.db, 1, false), Media(db, 1, false));
            EXPECT_EQ(Media(*terug.db, 2, false), Media(db, 2, false));
            // Each medium keeps its event, with or without the program's own tags.
            EXPECT_EQ(Media(*terug.db, 1), jan);
            EXPECT_EQ(Media(*terug.db, 2), anna);
            EXPECT_TRUE(terug.Fouten().filter(u"mediabestanden"_s).isEmpty()) << terug.log.join(u'\n').toStdString();
        }
    }
}

TEST(GedcomMediaRondgang, AnOmittedMediumOfManyIsCountedWholeAndNamedInPart)
{
    // Twelve scans of source records: the count says all, the names the first ten.
    std::vector<QByteArray> regels = {"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8", "0 @S1@ SOUR"};
    for (int i = 1; i <= 12; ++i)
        regels.push_back("1 OBJE\r\n2 FILE scan" + QByteArray::number(i) + ".jpg");
    regels.push_back("0 @I1@ INDI\r\n1 BIRT\r\n2 SOUR @S1@\r\n0 TRLR");
    QByteArray bestand;
    for (const QByteArray& r : regels)
        bestand += r + "\r\n";
    gedcomimporttest::Import import(bestand);
    ASSERT_TRUE(import.db);
    const QStringList regel = import.Fouten().filter(u"mediabestanden niet overgenomen"_s);
    ASSERT_EQ(regel.size(), 1) << import.log.join(u'\n').toStdString();
    EXPECT_TRUE(regel[0].startsWith(u"12 mediabestanden niet overgenomen: scan1.jpg (regel 7), "_s))
        << regel[0].toStdString();
    EXPECT_TRUE(regel[0].contains(u"scan10.jpg"_s));
    EXPECT_FALSE(regel[0].contains(u"scan11.jpg"_s));
    EXPECT_TRUE(regel[0].endsWith(u", \u2026"_s)) << regel[0].toStdString();
}
