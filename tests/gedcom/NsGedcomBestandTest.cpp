/*
 * Checks how GEDCOM text is read from disk, recognised and refused. The first test sends one small
 * text through seven byte encodings, writes each to a temporary file, reads it back and passes the
 * result on to the parser. The others judge strings in memory and compare the messages given for
 * paths that cannot be imported. Failing disk calls are simulated by objects that live only inside
 * their own block, so each scenario starts with new ones.
 */
#include "gedcom/NsGedcomBestand.h"

#include "GedcomLezerTesthulp.h"
#include "platform/EenmaligeStatfout.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/NsTekstcodec.h"
#include "platform/NsWindows1252.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(NsGedcomBestand, EveryEncodingWithAndWithoutMark)
{
    // The note mixes ë, € and U+1F600. The last lies outside the 16-bit range, so it takes a
    // surrogate pair in UTF-16 and four bytes in UTF-8.
    const auto gedcom = [](const QString& karakterset) {
        return u"0 HEAD\r\n1 CHAR "_s + karakterset + u"\r\n1 NOTE Zoë € \U0001F600\r\n0 TRLR\r\n"_s;
    };
    const QString tekst = gedcom(u"UNICODE"_s);
    const QString utf8 = gedcom(u"UTF-8"_s);
    // Without U+1F600, because Windows-1252 has no code for it; ë and € do fit, as bytes 0xEB and
    // 0x80.
    const QString ansi = u"0 HEAD\r\n1 CHAR ANSI\r\n1 NOTE Zoë €\r\n0 TRLR\r\n"_s;
    const struct {
        const char* naam;
        QByteArray bytes;
        TekstCodering codering;
        QString verwacht;
    } gevallen[] = {
        {"utf16le", NsTekstcodec::naarUtf16LE(tekst), TekstCodering::Utf16LittleEndian, tekst},
        {"utf16be", NsTekstcodec::naarUtf16BE(tekst), TekstCodering::Utf16BigEndian, tekst},
        {"utf16le-bom", NsTekstcodec::naarUtf16LE(tekst, true), TekstCodering::Utf16LittleEndian, tekst},
        {"utf16be-bom", NsTekstcodec::naarUtf16BE(tekst, true), TekstCodering::Utf16BigEndian, tekst},
        {"utf8", NsTekstcodec::naarUtf8(utf8), TekstCodering::Utf8ZonderBom, utf8},
        {"utf8-bom", NsTekstcodec::naarUtf8(utf8, true), TekstCodering::Utf8MetBom, utf8},
        {"ansi", NsWindows1252::vanUtf16(ansi), TekstCodering::Ansi, ansi},
    };
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const QString pad = map.filePath(QString::fromLatin1(g.naam));
        QFile bestand(pad);
        ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
        bestand.write(g.bytes);
        bestand.close();

        uint32_t lengte = 0;
        // Starts at a value that no case expects, so a call that leaves it untouched fails the
        // comparison.
        TekstCodering codering = TekstCodering::Onleesbaar;
        QString gelezen = NsGedcomBestand::LeesTekst(pad, lengte, codering);
        EXPECT_EQ(codering, g.codering);
        EXPECT_EQ(gelezen, g.verwacht);
        // The length counts UTF-16 code units, not bytes or characters: U+1F600 counts as two, and
        // a byte order mark is not included.
        EXPECT_EQ(lengte, uint32_t(g.verwacht.size()));

        gedcomlezertest::Parser p;
        // Moves the text away, so the comparisons with gelezen have to come before this.
        p.SetImportParameters(std::move(gelezen), int32_t(codering));
        EXPECT_NO_THROW(p.OpenFile());
        p.CheckStructure();
        EXPECT_EQ(p.LineCount(), 4);
    }

    uint32_t lengte = 7;
    TekstCodering codering = TekstCodering::Ansi;
    // An empty but non-null string would fail here: null is what sets a missing file apart.
    EXPECT_TRUE(NsGedcomBestand::LeesTekst(map.filePath(u"ontbreekt"_s), lengte, codering).isNull());
}

}

namespace {

TEST(NsGedcomBestand, IsGedcomTekstTakesAHeaderFirstAndRefusesOtherTextsAndBinaryFiles)
{
    struct Geval {
        QString tekst;
        bool gedcom;
    };
    // Blank lines, leading spaces, an invisible mark and lower case are accepted before or in the
    // header, but HEAD must be a whole word, at level 0, in the first record. The image bytes need
    // their explicit length of 16, since the string would otherwise end at the first zero byte.
    const QList<Geval> gevallen = {
        {u"0 HEAD\r\n1 GEDC\r\n0 TRLR\r\n"_s, true},
        {u"\r\n\r\n  0 HEAD\n"_s, true},
        {QString(QChar(0xFEFF)) + u"0 HEAD\n"_s, true},
        {QString(QChar(0x2060)) + u"0 head\n"_s, true},
        {u"0  HEAD\t\n"_s, true},
        {u""_s, false},
        {u"Beste Jan,\nhierbij de stamboom.\n"_s, false},
        {u"0 @I1@ INDI\n0 HEAD\n"_s, false},
        {u"1 HEAD\n"_s, false},
        {u"0 HEADER\n"_s, false},
        // An image read as text: control characters right at its start.
        {QString::fromLatin1("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},
        {u"0 HEAD\n"_s + QChar(0) + u"1 GEDC\n"_s, false},
    };
    for (const Geval& geval : gevallen)
        EXPECT_EQ(NsGedcomBestand::IsGedcomTekst(geval.tekst), geval.gedcom) << geval.tekst.toStdString();
    EXPECT_TRUE(NsGedcomBestand::GeenGedcomMelding(u"/a/foto.ged"_s).contains(u"/a/foto.ged"_s));
}

// The import's first look at its file: a file that is not there, a folder, a look or an open
// that fails, each said as it is, never a failure taken for "not found".
TEST(NsGedcomBestand, NietTeImporterenMeldingTellsAMissingFileFromALookOrOpenThatFailed)
{
    QTemporaryDir map;
    const QString ged = map.filePath(u"familie.ged"_s);
    QFile f(ged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0 HEAD\r\n0 TRLR\r\n");
    f.close();
    const QString nietGevonden = u" is niet gevonden of kan niet gelezen worden."_s;
    const QString schijffout = u"kan niet geopend worden: de schijf gaf een fout (invoer-/uitvoerfout)."_s;
    // An empty message means that the file can be imported.
    EXPECT_EQ(NsGedcomBestand::NietTeImporterenMelding(ged), QString());
    EXPECT_EQ(NsGedcomBestand::NietTeImporterenMelding(map.filePath(u"weg.ged"_s)),
              u"Het GEDCOM-bestand "_s + map.filePath(u"weg.ged"_s) + nietGevonden);
    // A folder exists, yet gets the same message as a missing file.
    EXPECT_EQ(NsGedcomBestand::NietTeImporterenMelding(map.path()), u"Het GEDCOM-bestand "_s + map.path() + nietGevonden);
    {
        EenmaligeStatfout fouten;
        TijdelijkeBestandsdiensten actief(fouten);
        fouten.faalBij(ged);
        const QString melding = NsGedcomBestand::NietTeImporterenMelding(ged);
        // Proves that the planned failure was really reached on this path.
        EXPECT_TRUE(fouten.gefaald());
        EXPECT_TRUE(melding.endsWith(schijffout)) << melding.toStdString();
    }
    {
        FoutBestandsdiensten fouten;
        TijdelijkeBestandsdiensten actief(fouten);
        // EIO is the error that the words "invoer-/uitvoerfout" in the expected ending stand for.
        fouten.faalBij(FoutBestandsdiensten::Stap::Open, 1, EIO);
        const QString melding = NsGedcomBestand::NietTeImporterenMelding(ged);
        EXPECT_TRUE(melding.endsWith(schijffout)) << melding.toStdString();
    }
}

} // namespace
