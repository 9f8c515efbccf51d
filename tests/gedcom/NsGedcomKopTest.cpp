#include "gedcom/NsGedcomKop.h"

#include "gedcom/ClsGedcomFout.h"
#include "util/Tekstbestand.h"

#include <QString>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(NsGedcomKop, Version)
{
    const struct {
        QString tekst;
        int32_t versie;
    } gevallen[] = {
        {u"0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED"_s, NsGedcomKop::Gedcom551},
        {u"0 HEAD\r1 GEDC\r2 VERS 5.5\r"_s, NsGedcomKop::Gedcom55},
        {u"0 HEAD\n1 GEDC\n2 VERS 7.0"_s, NsGedcomKop::Gedcom70},
        {u"0 HEAD\n1 GEDC\n2 VERS 7.0.14\n"_s, NsGedcomKop::Onbekend},
        {u"0 HEAD\n1 GEDC\n2 VERS 5.5.5\n"_s, NsGedcomKop::Onbekend},
        {u"0 HEAD\n1 GEDC\n2 VERS 5.5.1\t\n"_s, NsGedcomKop::Onbekend},
        // The program's version before the GEDC line does not count; without a VERS of its
        // own, the next one further on does.
        {u"0 HEAD\n1 SOUR X\n2 VERS 5.5\n1 GEDC\n2 VERS 7.0\n"_s, NsGedcomKop::Gedcom70},
        {u"0 HEAD\n1 GEDC\n2 FORM X\n0 @S1@ SOUR\n2 VERS 5.5\n"_s, NsGedcomKop::Gedcom55},
        {u"0 HEAD\n1 SOUR X\n2 VERS 5.5\n"_s, NsGedcomKop::Onbekend},
        {u""_s, NsGedcomKop::Onbekend},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(NsGedcomKop::CheckVersion(g.tekst), g.versie) << g.tekst.toStdString();
}

constexpr int32_t Ansi = int32_t(TekstCodering::Ansi);
constexpr int32_t Utf8Bom = int32_t(TekstCodering::Utf8MetBom);
constexpr int32_t Utf8 = int32_t(TekstCodering::Utf8ZonderBom);
constexpr int32_t Utf16BE = int32_t(TekstCodering::Utf16BigEndian);
constexpr int32_t Utf16LE = int32_t(TekstCodering::Utf16LittleEndian);

TEST(NsGedcomKop, CharacterSetAccepted)
{
    const struct {
        QString tekst;
        int32_t codering;
        QString naam;
    } gevallen[] = {
        {u"0 HEAD\n1 GEDC\n"_s, Ansi, u"UTF-8"_s},
        {u"0 HEAD\n1 GEDC\n"_s, Utf8, u"UTF-8"_s},
        {u"1 CHAR utf-8\n"_s, Utf8Bom, u"utf-8"_s},
        {u"1 CHAR ANSEL\n1 NOTE \u00e2e"_s, Ansi, u"ANSEL"_s},
        {u"1 CHAR ansel\n"_s, Ansi, u"ansel"_s},
        // Plain ASCII is ANSEL too, though the file reader can only call it UTF-8.
        {u"1 CHAR ANSEL\n1 NOTE plain"_s, Utf8, u"ANSEL"_s},
        {u"1 CHAR ANSI\n"_s, Utf8Bom, u"ANSI"_s},
        {u"1 CHAR ASCII\n"_s, Utf8Bom, u"ASCII"_s},
        {u"1 CHAR ASCII\n"_s, 0, u"ASCII"_s},
        {u"1 CHAR UNICODE\n"_s, Utf16LE, u"UNICODE"_s},
        {u"1 CHAR UTF-16\n"_s, Utf16BE, u"UTF-16"_s},
        {u"1 CHAR UTF-16LE\n"_s, Utf16LE, u"UTF-16LE"_s},
        {u"1 CHAR UTF-16BE\n"_s, Utf16BE, u"UTF-16BE"_s},
        // Plain ASCII read as 8-bit reads the same in every 8-bit set.
        {u"1 CHAR IBMPC\r\n1 NOTE plain"_s, Ansi, u"IBMPC"_s},
        {u"1 CHAR IBM WINDOWS\n"_s, Utf8, u"IBM WINDOWS"_s},
        {u"1 CHAR MACINTOSH\n"_s, 0, u"MACINTOSH"_s},
        {u"1 CHAR ISO8859-1\n"_s, Utf8, u"ISO8859-1"_s},
        {u"1 CHAR MSDOS\n"_s, Utf8, u"MSDOS"_s},
        // Read up to the end of the text and no further.
        {u"0 HEAD\n1 CHAR UTF-8"_s, Utf8, u"UTF-8"_s},
        {u"1 CHAR UTF-8\r2 VERS x"_s, Utf8, u"UTF-8"_s},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst.toStdString());
        EXPECT_EQ(NsGedcomKop::CheckCharacterSet(g.tekst, g.codering), g.naam);
    }
}

TEST(NsGedcomKop, CharacterSetRefused)
{
    const QString nietOndersteund = u"Kestrum ondersteunt encoding %1 niet. De GEDCOM kan niet geïmporteerd worden."_s;
    const QString tegenstrijdig = u"Encoding van het bestand (%1) komt niet overeen met de encoding in tag HEAD.CHAR (%2)."_s;
    const struct {
        QString tekst;
        int32_t codering;
        QString melding;
    } gevallen[] = {
        {u"0 HEAD\n1 GEDC\n"_s, Utf16LE, tegenstrijdig.arg(u"UTF-16 (Little Endian)"_s, u"UTF8"_s)},
        {u"0 HEAD\n"_s, Utf16BE, tegenstrijdig.arg(u"UTF-16 (Big Endian)"_s, u"UTF8"_s)},
        // The value is named whole, as the file writes it.
        // An 8-bit set the program does not read, with a byte outside ASCII.
        {u"1 CHAR IBM WINDOWS\n1 NOTE \u00e9"_s, Ansi, nietOndersteund.arg(u"IBM WINDOWS"_s)},
        {u"1 CHAR IBM WINDOWS\r\n1 LANG Dutch\r\n1 NOTE \u0082"_s, Ansi, nietOndersteund.arg(u"IBM WINDOWS"_s)},
        {u"1 CHAR IBMPC\n1 NOTE \u00e9"_s, Utf8, nietOndersteund.arg(u"IBMPC"_s)},
        {u"1 CHAR MACINTOSH\n1 NOTE \u008e"_s, Ansi, nietOndersteund.arg(u"MACINTOSH"_s)},
        // A wide set is no 8-bit set, plain ASCII or not; an ASCII file behind a mark is read
        // as what the mark says.
        {u"1 CHAR UTF-32\n"_s, Ansi, nietOndersteund.arg(u"UTF-32"_s)},
        {u"1 CHAR UCS-2\n"_s, Utf8, nietOndersteund.arg(u"UCS-2"_s)},
        {u"1 CHAR IBMPC\n"_s, Utf8Bom, nietOndersteund.arg(u"IBMPC"_s)},
        {u"1 CHAR IBMPC\n"_s, Utf16LE, nietOndersteund.arg(u"IBMPC"_s)},
        {u"1 CHAR \n"_s, Ansi, nietOndersteund.arg(u""_s)},
        // UTF-8 content declared as ANSEL, and ANSEL bytes behind a UTF-8 mark.
        {u"1 CHAR ANSEL\n1 NOTE \u00e9"_s, Utf8, tegenstrijdig.arg(u"UTF-8 (geen BOM)"_s, u"ANSEL"_s)},
        {u"1 CHAR ANSEL\n"_s, Utf8Bom, tegenstrijdig.arg(u"UTF-8"_s, u"ANSEL"_s)},
        {u"1 CHAR UNICODE\n"_s, Utf8Bom, tegenstrijdig.arg(u"UTF-8"_s, u"UNICODE"_s)},
        {u"1 CHAR UTF-16BE\n"_s, Utf16LE, tegenstrijdig.arg(u"UTF-16 (Little Endian)"_s, u"UTF16BE"_s)},
        {u"1 CHAR ASCII\n"_s, Utf16LE, tegenstrijdig.arg(u"UTF-16 (Little Endian)"_s, u"ASCII"_s)},
        {u"1 CHAR ANSI\n"_s, -1, tegenstrijdig.arg(u"UNKNOWN"_s, u"ANSI"_s)},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst.toStdString());
        try {
            NsGedcomKop::CheckCharacterSet(g.tekst, g.codering);
            ADD_FAILURE() << "accepted";
        } catch (const ClsGedcomFout& fout) {
            EXPECT_EQ(fout.melding(), g.melding);
        }
    }
}

TEST(NsGedcomKop, EncodingNames)
{
    const QString namen[] = {u"UNKNOWN"_s, u"ASCII"_s, u"ANSEL"_s, u"ANSI"_s, u"UTF-8"_s, u"UTF-8 (geen BOM)"_s,
                             u"UTF-16 (Big Endian)"_s, u"UTF-16 (Little Endian)"_s, u"UNKNOWN"_s};
    for (int32_t code = -1; code <= 7; ++code)
        EXPECT_EQ(NsGedcomKop::EncodingName(code), namen[code + 1]);
}

}
