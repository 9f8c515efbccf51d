// The open phase and the structure check over the GEDCOM files of other programs, as they
// are.

#include "GedcomLezerTesthulp.h"
#include "gedcom/GedcomTagMap.h"
#include "gedcom/NsGedcomBestand.h"
#include "gedcom/NsGedcomKop.h"
#include "EigenTestbestanden.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using gedcomlezertest::Parser;

namespace {

// What reading one file must give. The encoding found in the bytes and the character set named in
// the header are held apart because they can differ: sample-5.51.ged names ANSEL but is read as
// UTF-8 without a byte order mark.
struct Testbestand {
    const char16_t* naam;
    TekstCodering codering;
    int32_t versie;
    const char16_t* karakterset;
    // Counted apart from the program, after decoding and turning every CR into LF:
    //   grep -c '^0 @[^@]*@ INDI'   and   grep -c '^0 @[^@]*@ FAM'
    int32_t personen;
    int32_t families;
};

constexpr auto Bom = TekstCodering::Utf8MetBom;
// Plain ASCII bytes are valid UTF-8 too, so such a file counts as UTF-8 without a mark.
constexpr auto Ascii = TekstCodering::Utf8ZonderBom;
constexpr int32_t V70 = NsGedcomKop::Gedcom70;
constexpr int32_t Geen = NsGedcomKop::Onbekend;

// One row for each GEDCOM file in the test folder; the first test compares the number of rows with
// the folder. The ANSEL test picks its file by position, so a row put in before TGC55C.ged shifts
// that index.
const Testbestand Bestanden[] = {
    {u"555SAMPLE.GED", Bom, Geen, u"UTF-8", 3, 2},
    {u"555SAMPLE16BE.GED", TekstCodering::Utf16BigEndian, Geen, u"UNICODE", 3, 2},
    {u"555SAMPLE16LE.GED", TekstCodering::Utf16LittleEndian, Geen, u"UNICODE", 3, 2},
    {u"MINIMAL555.GED", Bom, Geen, u"UTF-8", 0, 0},
    {u"REMARR.GED", Bom, Geen, u"UTF-8", 3, 3},
    {u"SSMARR.GED", Bom, Geen, u"UTF-8", 2, 1},
    {u"TGC551.ged", TekstCodering::Ansi, NsGedcomKop::Gedcom55, u"ANSEL", 15, 7},
    {u"TGC55C.ged", TekstCodering::Ansi, NsGedcomKop::Gedcom55, u"ANSEL", 15, 7},
    {u"sample-5.51.ged", Ascii, Geen, u"ANSEL", 3, 2},
    {u"age.ged", Bom, V70, u"UTF-8", 1, 0},
    {u"escapes.ged", Bom, V70, u"UTF-8", 1, 0},
    {u"extension-record.ged", Bom, V70, u"UTF-8", 1, 0},
    {u"extensions.ged", Ascii, V70, u"UTF-8", 1, 0},
    {u"filename-1.ged", Bom, V70, u"UTF-8", 0, 0},
    {u"lang.ged", Bom, V70, u"UTF-8", 0, 0},
    {u"long-url.ged", Ascii, V70, u"UTF-8", 0, 0},
    {u"maximal70.ged", Bom, V70, u"UTF-8", 4, 2},
    {u"minimal70.ged", Bom, V70, u"UTF-8", 0, 0},
    {u"notes-1.ged", Bom, V70, u"UTF-8", 0, 0},
    {u"obje-1.ged", Bom, V70, u"UTF-8", 1, 0},
    {u"remarriage1.ged", Bom, V70, u"UTF-8", 3, 2},
    {u"remarriage2.ged", Bom, V70, u"UTF-8", 3, 3},
    {u"same-sex-marriage.ged", Bom, V70, u"UTF-8", 2, 1},
    {u"voidptr.ged", Bom, V70, u"UTF-8", 2, 1},
    {u"xref.ged", Bom, V70, u"UTF-8", 6, 0},
};

QString Testmap()
{
    return gedcomtestbestanden::Testmap();
}

// The file read as the import reads it, through its open phase and structure check.
void LeesBestand(Parser& parser, const Testbestand& b)
{
    // Both are filled by LeesTekst. No row expects Onleesbaar, so an encoding left at its starting
    // value fails the check. The name is joined straight to the folder, which must therefore end
    // in a separator.
    uint32_t lengte = 0;
    TekstCodering codering = TekstCodering::Onleesbaar;
    QString tekst = NsGedcomBestand::LeesTekst(Testmap() + QString::fromUtf16(b.naam), lengte, codering);
    ASSERT_EQ(codering, b.codering);
    ASSERT_EQ(lengte, uint32_t(tekst.size()));
    // The text is moved into the parser, so its length has to be compared before this. The open
    // phase comes before the structure check, as in the import.
    parser.SetImportParameters(std::move(tekst), int32_t(codering));
    parser.OpenFile();
    parser.CheckStructure();
}

TEST(GedcomTestbestanden, VersionCharacterSetAndCounts)
{
    if (Testmap().isEmpty())
        FAIL() << "KESTRUM_TESTDATA is not set";
    // A file without a row would otherwise go untested unnoticed. The loop then opens every row by
    // name, so a row without its file fails as well.
    EXPECT_EQ(QDir(Testmap()).entryList({u"*.ged"_s, u"*.GED"_s}, QDir::Files).size(), int(std::size(Bestanden)));
    for (const Testbestand& b : Bestanden) {
        SCOPED_TRACE(QString::fromUtf16(b.naam).toStdString());
        // A fresh parser for each file, so that log lines and counts of an earlier file cannot
        // satisfy the checks of this one.
        Parser p;
        LeesBestand(p, b);
        EXPECT_EQ(p.Version(), b.versie);
        // The log names two character sets: first the one the header states, then the one the
        // program found. For TGC551.ged these are ANSEL and the name of the Ansi encoding.
        EXPECT_TRUE(p.Gelogd(u"Karakterset volgens GEDCOM: "_s + QString::fromUtf16(b.karakterset)));
        EXPECT_TRUE(p.Gelogd(u"Karakterset volgens Kestrum: "_s + NsGedcomKop::EncodingName(int32_t(b.codering))));
        EXPECT_EQ(p.PersonCount(), b.personen);
        EXPECT_EQ(p.FamilyCount(), b.families);
        EXPECT_EQ(p.PersonRecords().size(), b.personen);
        EXPECT_TRUE(p.Gelogd(u"Personen: "_s + QString::number(b.personen)));
        EXPECT_TRUE(p.Gelogd(u"Families: "_s + QString::number(b.families)));
        // Stops the test here when nothing was read, since indexing or back() on an empty list is
        // undefined.
        ASSERT_FALSE(p.Lines().empty());
        EXPECT_EQ(p.Lines()[size_t(p.HeaderLine())].Tag, GedcomTag::HEAD);
        EXPECT_EQ(p.Lines().back().Tag, GedcomTag::TRLR);
        // Other messages may occur in these files; only those that begin with the structure error
        // count as a failure.
        for (const QString& fout : p.Fouten())
            EXPECT_FALSE(fout.startsWith(u"GEDCOM-structuur onjuist"_s)) << fout.toStdString();
    }
}

TEST(GedcomTestbestanden, AnselTextIsConverted)
{
    if (Testmap().isEmpty())
        FAIL() << "KESTRUM_TESTDATA is not set";
    Parser p;
    // Index 7 is TGC55C.ged, one of the two rows that are read as Ansi while their header names
    // ANSEL.
    LeesBestand(p, Bestanden[7]);
    EXPECT_TRUE(p.Gelogd(u"ANSEL karakterset omzetten naar ANSI gereed"_s));
    QStringList waarden;
    for (const ClsGedcomLine& regel : p.Lines())
        waarden.append(regel.Value().toString());
    // Each expected value starts with the ANSEL byte it stands for. Byte A2 is Ø in ANSEL but a
    // cent sign in Windows-1252, so text left unconverted would not match. The whole value of a
    // line must be equal, not a part of it.
    for (const QString& verwacht : {u"A2 slash o - uppercase (Ø)"_s, u"B5 ligature ae - lowercase (æ)"_s,
                                    u"A1 slash l - uppercase (Ł)"_s, u"C3 copyright symbol (©)"_s})
        EXPECT_TRUE(waarden.contains(verwacht)) << verwacht.toStdString();
    // The e-mail addresses with doubled at signs keep one.
    bool adres = false;
    for (const QString& w : waarden)
        adres = adres || w.contains(u"h.eichmann@mbox.iqo.uni-hannover.de"_s);
    EXPECT_TRUE(adres);
}

}
