/*
 * Checks ClsIniBestand from bytes to values and back: recognising the character coding, looking up
 * sections and keys, converting numbers, and saving without disturbing lines it did not change.
 * Most tests put raw bytes on disk with schrijf, work through an ini object, and compare the file
 * byte for byte with lees. Others load bytes straight into memory, or replace the file services to
 * count steps or make one fail. Changes live in the object until bewaar, which merges them with
 * what the file holds by then.
 */
#include "platform/ClsIniBestand.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/FoutBestandsdiensten.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

// Builds the expected bytes independently of the class under test: the byte order mark FF FE, then
// each 16-bit unit with its low byte first, so U+20AC becomes AC 20.
QByteArray alsUtf16LE(const QString& tekst)
{
    QByteArray bytes("\xFF\xFE");
    for (QChar c : tekst) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

class IniTest : public ::testing::Test {
protected:
    QString pad(const char* naam = "test.ini") const { return m_map.filePath(QString::fromUtf8(naam)); }

    // The ASSERT macros need a function returning void, and a failure here leaves only this
    // helper, not the test that called it. The file is closed on return, so a reader that follows
    // finds the bytes on disk.
    static void schrijf(const QString& pad, const QByteArray& bytes)
    {
        QFile bestand(pad);
        ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
        ASSERT_EQ(bestand.write(bytes), bytes.size());
    }
    // An empty result can mean an empty file or one that does not open, so it proves nothing about
    // whether the file exists.
    static QByteArray lees(const QString& pad)
    {
        QFile bestand(pad);
        return bestand.open(QIODevice::ReadOnly) ? bestand.readAll() : QByteArray();
    }

    // Each test has its own fixture and so its own folder, which disappears with it; the default
    // name test.ini cannot carry content from one test to the next.
    QTemporaryDir m_map;
};

// A file as a user or another program leaves it: a comment before the first section,
// comments and keys this program does not know, a line without "=", odd spacing.
const QString HandgeschrevenIn = QStringLiteral(
    "; Kestrum instellingen\r\n"
    "[PreferencesMain]\r\n"
    "FontSize=12\r\n"
    "; de taal\r\n"
    "Onbekend = iets anders \r\n"
    "Tab=3\r\n"
    "\r\n"
    "[PreferencesUser]\r\n"
    "Naam=Jos\u00E9 M\u00FCller \u20AC\r\n"
    "regel zonder is-teken\r\n"
    "Ander=waarde\r\n");

// The same file after the four edits in the test below: FontSize changed on its own line, Tab
// gone, Nieuw at the end of its section, and Extra as a new section after an empty line. The other
// lines, even the trailing space after "iets anders", must stay as they were.
const QString HandgeschrevenUit = QStringLiteral(
    "; Kestrum instellingen\r\n"
    "[PreferencesMain]\r\n"
    "FontSize=14\r\n"
    "; de taal\r\n"
    "Onbekend = iets anders \r\n"
    "\r\n"
    "[PreferencesUser]\r\n"
    "Naam=Jos\u00E9 M\u00FCller \u20AC\r\n"
    "regel zonder is-teken\r\n"
    "Ander=waarde\r\n"
    "Nieuw=x\r\n"
    "\r\n"
    "[Extra]\r\n"
    "Sleutel=\u00E9\r\n");

}

TEST_F(IniTest, HandgeschrevenBestandInElkeCodering)
{
    const struct {
        const char* naam;
        IniCodering codering;
        // Encodes the text without the class's help. Latin-1 has no euro sign, so for Windows-1252
        // the text carries U+00A4 in its place; that becomes byte A4, which is then replaced by
        // 80, the euro in Windows-1252.
        QByteArray (*codeer)(const QString&);
    } gevallen[] = {
        {"UTF-16LE", IniCodering::Utf16LE, alsUtf16LE},
        {"UTF-8", IniCodering::Utf8, [](const QString& t) { return t.toUtf8(); }},
        {"UTF-8 met BOM", IniCodering::Utf8MetBom, [](const QString& t) { return "\xEF\xBB\xBF" + t.toUtf8(); }},
        {"Windows-1252", IniCodering::Windows1252, [](const QString& t) { return t.toLatin1().replace("\xA4", "\x80"); }},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The euro sign is the one character here where Windows-1252 and Latin-1 differ.
        const QString in = g.codering == IniCodering::Windows1252 ? QString(HandgeschrevenIn).replace(u'\u20AC', u'\u00A4') : HandgeschrevenIn;
        const QString uit = g.codering == IniCodering::Windows1252 ? QString(HandgeschrevenUit).replace(u'\u20AC', u'\u00A4') : HandgeschrevenUit;
        schrijf(pad(), g.codeer(in));

        ClsIniBestand ini(pad());
        EXPECT_EQ(ini.codering(), g.codering);
        // Section and key are found regardless of case, and the euro must come back as U+20AC in
        // each coding, also where the test text used a substitute.
        EXPECT_EQ(ini.leesTekst(u"PREFERENCESUSER", u"naam"), u"Jos\u00E9 M\u00FCller \u20AC");
        EXPECT_EQ(ini.leesTekst(u"PreferencesMain", u"Onbekend"), u"iets anders");
        EXPECT_EQ(ini.leesGetal(u"PreferencesMain", u"Tab", 0), 3);

        // The lower-case names must hit the existing line, which keeps the spelling FontSize;
        // otherwise a second key would appear in the expected bytes.
        ini.schrijfGetal(u"preferencesmain", u"fontsize", 14);
        ini.schrijfTekst(u"PreferencesUser", u"Nieuw", u"x");
        ini.wisSleutel(u"PreferencesMain", u"Tab");
        ini.schrijfTekst(u"Extra", u"Sleutel", u"\u00E9");
        ini.bewaar();

        EXPECT_EQ(lees(pad()), g.codeer(uit));
        EXPECT_FALSE(ini.isGewijzigd());
        // A fresh object reads from disk, so this does not merely repeat what ini has in memory.
        EXPECT_EQ(ClsIniBestand(pad()).leesGetal(u"PreferencesMain", u"FontSize", 0), 14);
    }
}

TEST_F(IniTest, LezenZoalsDeProfielfuncties)
{
    // No file exists at this path; the content comes from laadUitBytes alone.
    ClsIniBestand ini(pad());
    ini.laadUitBytes(
        "[Main]\n"
        "  Naam  =  Jan  \n"
        "Leeg=\n"
        "Dubbel=eerste\n"
        "dubbel=tweede\n"
        "Aanhaling=\"  tussen  \"\n"
        "Enkel='x'\n"
        "Half=\"x\n"
        ";Commentaar=geen sleutel\n"
        "=geen naam\n"
        "[ Main ]\n"
        "Later=onzichtbaar\n"
        "[Tweede]\n"
        "Lang=" + QByteArray(3000, 'a') + "\n");
    EXPECT_EQ(ini.leesTekst(u"main", u"NAAM"), u"Jan");
    EXPECT_EQ(ini.leesTekst(u" Main ", u" Naam "), u"Jan");
    // A key that is present but empty gives the empty text, not the default. As a number it does
    // fall back, because an empty text is no number.
    EXPECT_EQ(ini.leesTekst(u"Main", u"Leeg", u"standaard"), u"");
    EXPECT_EQ(ini.leesGetal(u"Main", u"Leeg", 7), 7);
    EXPECT_EQ(ini.leesTekst(u"Main", u"DUBBEL"), u"eerste");
    // One matching pair of quotes is taken off and the spaces inside it survive; the lone quote of
    // Half has no partner and stays part of the value.
    EXPECT_EQ(ini.leesTekst(u"Main", u"Aanhaling"), u"  tussen  ");
    EXPECT_EQ(ini.leesTekst(u"Main", u"Enkel"), u"x");
    EXPECT_EQ(ini.leesTekst(u"Main", u"Half"), u"\"x");
    EXPECT_FALSE(ini.bestaatSleutel(u"Main", u";Commentaar"));
    // With its spaces trimmed, "[ Main ]" is a second section called Main, so Later is not found.
    EXPECT_EQ(ini.leesTekst(u"Main", u"Later", u"weg"), u"weg");      // only the first section counts
    EXPECT_EQ(ini.leesTekst(u"Geen", u"Naam", u"weg"), u"weg");
    EXPECT_EQ(ini.leesTekst(u"Tweede", u"Lang").size(), ClsIniBestand::MaximaleTekstlengte);

    EXPECT_EQ(ini.secties(), QStringList({u"Main"_qs, u"Tweede"_qs}));
    // Names come in file order with the file's spelling, and Dubbel is listed once although two
    // lines carry it. The comment line and the line without a name yield no key.
    EXPECT_EQ(ini.sleutels(u"MAIN"), QStringList({u"Naam"_qs, u"Leeg"_qs, u"Dubbel"_qs, u"Aanhaling"_qs, u"Enkel"_qs, u"Half"_qs}));
    EXPECT_TRUE(ini.bestaatSectie(u"tweede"));
    EXPECT_FALSE(ini.bestaatSectie(u"Derde"));
}

TEST_F(IniTest, Getallen)
{
    // In this table -99 is the default passed to leesGetal, so it marks the texts that are refused
    // as a number. Hexadecimal is taken as a 32-bit pattern, so $FFFFFFFF gives -1, whereas
    // decimal 2147483648 is one past the largest value and is refused. Trailing characters, as in
    // 12abc, refuse the whole text.
    const struct {
        const char* waarde;
        int32_t getal;
    } gevallen[] = {
        {"12", 12}, {"-5", -5}, {"+7", 7}, {" 42 ", 42}, {"$1F", 31}, {"0x1f", 31}, {"0XFF", 255},
        {"$FFFFFFFF", -1}, {"$FF000008", -16777208}, {"-$10", -16}, {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN}, {"2147483648", -99}, {"$123456789", -99}, {"12abc", -99},
        {"", -99}, {"$", -99}, {"0x", -99}, {"-", -99}, {"1.5", -99}, {"\xD9\xA3", -99},   // an Arabic-Indic digit
    };
    for (const auto& g : gevallen) {
        ClsIniBestand ini(pad());
        ini.laadUitBytes(QByteArray("[S]\nk=") + g.waarde + "\n");
        EXPECT_EQ(ini.leesGetal(u"S", u"k", -99), g.getal) << g.waarde;
    }

    ClsIniBestand ini(pad());
    ini.laadUitBytes("[S]\nja=1\nnee=0\ntwee=2\nhex=$10\nwoord=ja\nkomma=1,5\npunt=-0.25\n");
    EXPECT_TRUE(ini.leesBool(u"S", u"ja", false));
    EXPECT_FALSE(ini.leesBool(u"S", u"nee", true));
    // A bool is read as a number and anything but zero is true: 2 counts, and so does $10, which
    // is 16.
    EXPECT_TRUE(ini.leesBool(u"S", u"twee", false));
    EXPECT_TRUE(ini.leesBool(u"S", u"hex", false));
    // The word "ja" is no number, so the default decides; asking with both defaults shows that the
    // text itself has no influence.
    EXPECT_TRUE(ini.leesBool(u"S", u"woord", true));
    EXPECT_FALSE(ini.leesBool(u"S", u"woord", false));
    // Both a comma and a point serve as the decimal sign.
    EXPECT_DOUBLE_EQ(ini.leesKommagetal(u"S", u"komma", 0), 1.5);
    EXPECT_DOUBLE_EQ(ini.leesKommagetal(u"S", u"punt", 0), -0.25);
    EXPECT_DOUBLE_EQ(ini.leesKommagetal(u"S", u"woord", 9.5), 9.5);
}

TEST_F(IniTest, SchrijvenEnTerugLezen)
{
    ClsIniBestand ini(pad());
    ini.schrijfBool(u"S", u"Aan", true);
    ini.schrijfBool(u"S", u"Uit", false);
    ini.schrijfGetal(u"S", u"Kleur", -16777208);
    ini.schrijfKommagetal(u"S", u"Fractie", 0.1);
    // Without quotes in the file, the spaces at the ends would be trimmed on reading.
    ini.schrijfTekst(u"S", u"Spaties", u"  rond  ");
    // A value that has quotes of its own gets an extra pair, since reading takes one pair off:
    // ""al"" in the file comes back as "al" with its quotes.
    ini.schrijfTekst(u"S", u"Quotes", u"\"al\"");
    // A line end inside a value would start a new line in the file. CR and LF each become a space,
    // hence the two spaces in the expected text.
    ini.schrijfTekst(u"S", u"Regels", u"een\r\ntwee");
    ini.schrijfTekst(u"S", u"Leeg", u"");
    EXPECT_EQ(ini.alsBytes(), QByteArray("[S]\r\nAan=1\r\nUit=0\r\nKleur=-16777208\r\nFractie=0.1\r\n"
                                         "Spaties=\"  rond  \"\r\nQuotes=\"\"al\"\"\r\nRegels=een  twee\r\nLeeg=\r\n"));
    ini.bewaar();

    const ClsIniBestand terug(pad());
    EXPECT_EQ(terug.codering(), IniCodering::Utf8);
    EXPECT_TRUE(terug.leesBool(u"S", u"Aan", false));
    EXPECT_EQ(terug.leesGetal(u"S", u"Kleur", 0), -16777208);
    // Compared exactly, not approximately: the text written for 0.1 must read back as the
    // identical double.
    EXPECT_EQ(terug.leesKommagetal(u"S", u"Fractie", 0), 0.1);
    EXPECT_EQ(terug.leesTekst(u"S", u"Spaties"), u"  rond  ");
    EXPECT_EQ(terug.leesTekst(u"S", u"Quotes"), u"\"al\"");
    EXPECT_EQ(terug.leesTekst(u"S", u"Regels"), u"een  twee");

    // Each of these names would read back as something else: no name at all, a name cut at "=", a
    // comment, a section header, or two lines.
    for (const char16_t* sleutel : {u"", u"a=b", u";x", u"[x", u"a\nb"})
        EXPECT_THROW(ini.schrijfTekst(u"S", sleutel, u"v"), std::invalid_argument);
    for (const char16_t* sectie : {u"", u"a]b", u"a\rb"})
        EXPECT_THROW(ini.schrijfTekst(sectie, u"k", u"v"), std::invalid_argument);
    // The save cleared the flag, and the refused writes must not set it again.
    EXPECT_FALSE(ini.isGewijzigd());
}

TEST_F(IniTest, ASaveOfTheBytesTheFileHoldsWritesNothingAndAChangedValueIsWritten)
{
    {
        ClsIniBestand ini(pad());
        ini.schrijfTekst(u"S", u"Naam", u"Kestrum");
        ini.bewaar();
    }
    const auto opnieuw = [&](const char16_t* waarde) {
        // Stands in for the real file services and counts the steps. It is declared before actief,
        // so it still exists when that replacement ends.
        FoutBestandsdiensten tel;
        TijdelijkeBestandsdiensten actief(tel);
        ClsIniBestand ini(pad());
        ini.schrijfTekst(u"S", u"Naam", waarde);
        // Writing a value marks the object as changed even when the value is the same; the
        // comparison with the file's bytes is left to bewaar.
        EXPECT_TRUE(ini.isGewijzigd());
        ini.bewaar();
        return std::pair{tel.aantalAanroepen(FoutBestandsdiensten::Stap::Flush),
                         tel.aantalAanroepen(FoutBestandsdiensten::Stap::HernoemOver)};
    };
    // The same value written again: the file already holds these bytes.
    EXPECT_EQ(opnieuw(u"Kestrum"), (std::pair{0, 0}));
    const auto [flushes, hernoemd] = opnieuw(u"Anders");
    EXPECT_GT(flushes, 0);
    // New content reaches the file by one rename over it, after at least one flush.
    EXPECT_EQ(hernoemd, 1);
    EXPECT_EQ(ClsIniBestand(pad()).leesTekst(u"S", u"Naam"), u"Anders");
}

TEST_F(IniTest, WissenVanSectieEnSleutel)
{
    ClsIniBestand ini(pad());
    ini.laadUitBytes("[A]\na=1\nb=2\nA=3\n\n[B]\nx=1\n[a]\nc=4\n");
    ini.wisSleutel(u"a", u"A");           // every line of that key in the first section
    ini.wisSectie(u"B");
    // Removing a section that is not there does nothing and raises no error.
    ini.wisSectie(u"Bestaat niet");
    // The empty line belonged to the first section and stays; c=4 in the second section of that
    // name is untouched by wisSleutel.
    EXPECT_EQ(ini.alsBytes(), QByteArray("[A]\r\nb=2\r\n\r\n[a]\r\nc=4\r\n"));
    ini.wisSectie(u"A");                  // both sections of that name
    EXPECT_EQ(ini.alsBytes(), QByteArray());
    EXPECT_TRUE(ini.secties().isEmpty());
}

TEST_F(IniTest, NieuwBestandEnOntbrekendBestand)
{
    ClsIniBestand ini(pad("nieuw.ini"));
    EXPECT_EQ(ini.leesTekst(u"S", u"k", u"standaard"), u"standaard");
    EXPECT_EQ(ini.leesGetal(u"S", u"k", 5), 5);
    // A missing file counts as empty, not as unreadable; otherwise the save further on would be
    // refused.
    EXPECT_FALSE(ini.isOnleesbaar());
    ini.bewaar();                         // nothing changed: no file
    EXPECT_FALSE(QFile::exists(pad("nieuw.ini")));

    ini.schrijfTekst(u"S", u"k", u"\u00E9");
    ini.bewaar();
    EXPECT_EQ(lees(pad("nieuw.ini")), QByteArray("[S]\r\nk=\xC3\xA9\r\n"));

    // Only LF line ends and no end of the last line: CR LF on writing, nothing else changes.
    schrijf(pad(), "; c\n[S]\nk=1");
    ClsIniBestand lf(pad());
    lf.schrijfGetal(u"S", u"k", 2);
    lf.bewaar();
    EXPECT_EQ(lees(pad()), QByteArray("; c\r\n[S]\r\nk=2\r\n"));
}

TEST_F(IniTest, TweeSchrijversOpHetzelfdeBestand)
{
    schrijf(pad(), "[S]\r\nOud=1\r\n");
    ClsIniBestand a(pad());
    ClsIniBestand b(pad());
    // Both objects have read the file before either saves, so b knows nothing of VanA.
    EXPECT_EQ(a.leesGetal(u"S", u"Oud", 0), 1);
    EXPECT_EQ(b.leesGetal(u"S", u"Oud", 0), 1);
    a.schrijfGetal(u"S", u"VanA", 1);
    b.schrijfGetal(u"S", u"VanB", 2);
    b.wisSleutel(u"S", u"Oud");
    a.bewaar();
    // The save applies b's own changes, VanB added and Oud removed, to the file as a left it.
    // Writing out b's earlier copy would lose VanA.
    b.bewaar();
    EXPECT_EQ(lees(pad()), QByteArray("[S]\r\nVanA=1\r\nVanB=2\r\n"));
    EXPECT_EQ(b.leesGetal(u"S", u"VanA", 0), 1);    // a save also brings in the other's changes
}

TEST_F(IniTest, GekozenCodering)
{
    schrijf(pad(), "[S]\r\nk=\xE9\r\n");
    ClsIniBestand ini(pad());
    // The byte E9 followed by a line end is not valid UTF-8, so the file is taken for
    // Windows-1252.
    EXPECT_EQ(ini.codering(), IniCodering::Windows1252);
    ini.zetCodering(IniCodering::Utf16LE);
    // A change of coding is reason enough to write, although no value has changed.
    ini.bewaar();
    EXPECT_EQ(lees(pad()), alsUtf16LE(u"[S]\r\nk=\u00E9\r\n"_qs));

    // A character the 8-bit code page cannot hold makes the file UTF-16 rather than lose it.
    schrijf(pad(), "[S]\r\nk=\xE9\r\n");
    ClsIniBestand ansi(pad());
    ansi.schrijfTekst(u"S", u"Naam", u"\u0141\u00F3d\u017A");
    ansi.bewaar();
    // The object reports the coding it switched to, so codering() can differ after a save from
    // what was read.
    EXPECT_EQ(ansi.codering(), IniCodering::Utf16LE);
    EXPECT_EQ(lees(pad()), alsUtf16LE(u"[S]\r\nk=\u00E9\r\nNaam=\u0141\u00F3d\u017A\r\n"_qs));
    EXPECT_EQ(ClsIniBestand(pad()).leesTekst(u"S", u"Naam"), u"\u0141\u00F3d\u017A");
}

TEST_F(IniTest, RommelBreektNiets)
{
    auto* toeval = QRandomGenerator::global();
    for (int ronde = 0; ronde < 50; ++ronde) {
        QByteArray rommel(static_cast<qsizetype>(toeval->bounded(1, 4000)), Qt::Uninitialized);
        for (char& c : rommel) {
            c = static_cast<char>(toeval->bounded(256));
            // Carriage returns are kept out because the expected text below is made by turning
            // each LF into CR LF, which would not hold for input that already contains CR.
            if (c == '\r')
                c = '[';
        }
        // Without line ends at the tail, the output must end in exactly one CR LF. Input of
        // nothing but line ends becomes empty here and is skipped.
        while (rommel.endsWith('\n'))
            rommel.chop(1);
        if (rommel.isEmpty())
            continue;
        ClsIniBestand ini(pad());
        ini.laadUitBytes(rommel);
        ini.secties();
        ini.leesGetal(u"S", u"k", 0);
        // Random bytes may happen to begin with a byte order mark; in those codings the output is
        // not compared with the raw input.
        if (ini.codering() == IniCodering::Windows1252 || ini.codering() == IniCodering::Utf8) {
            // Every line, junk or not, comes back byte for byte.
            QByteArray verwacht = rommel;
            verwacht.replace("\n", "\r\n");
            EXPECT_EQ(ini.alsBytes(), verwacht + "\r\n");
        }
        ini.schrijfTekst(u"Kestrum", u"k", u"v");
        // However damaged the content, a new section and key must still be found after it.
        EXPECT_EQ(ini.leesTekst(u"Kestrum", u"k"), u"v");
        ini.herlaad();
    }

    // UTF-16 of odd length, a lone surrogate and zero bytes.
    schrijf(pad(), QByteArray("\xFF\xFE[\x00S\x00]\x00\n\x00k\x00=\x00\x00\xD8\x00\x00x", 19));
    ClsIniBestand utf16(pad());
    // The value holds the units D800 and 0000; the single byte x after them is half a unit and is
    // dropped.
    EXPECT_EQ(utf16.leesTekst(u"S", u"k"), QString(QChar(0xD800)) + QChar(0));
    utf16.schrijfGetal(u"S", u"n", 1);
    utf16.bewaar();
    EXPECT_EQ(ClsIniBestand(pad()).leesGetal(u"S", u"n", 0), 1);
}

TEST_F(IniTest, TeGrootBestandBlijftOngemoeid)
{
    {
        QFile bestand(pad());
        ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
        bestand.write("[S]\r\nk=1\r\n");
        // One byte over the limit, while the beginning is still a valid section with k=1.
        ASSERT_TRUE(bestand.resize(static_cast<qint64>(ClsIniBestand::MaximaleBestandsgrootte) + 1));   // sparse
    }
    ClsIniBestand ini(pad());
    // The default 7 instead of 1 shows that a file over the limit is not read in part.
    EXPECT_EQ(ini.leesGetal(u"S", u"k", 7), 7);
    EXPECT_TRUE(ini.isOnleesbaar());
    ini.schrijfGetal(u"S", u"k", 2);
    // Saving would replace content that was never read, so it is refused and the size stays the
    // same.
    EXPECT_THROW(ini.bewaar(), std::runtime_error);
    EXPECT_EQ(QFile(pad()).size(), static_cast<qint64>(ClsIniBestand::MaximaleBestandsgrootte) + 1);
    ini.herlaad();
}

TEST_F(IniTest, MislukteSchrijfactieLaatBestandHeel)
{
    schrijf(pad(), "[S]\r\nk=1\r\n");
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    ClsIniBestand ini(pad());
    ini.schrijfGetal(u"S", u"k", 2);
    // Only the first write fails: the second bewaar below succeeds without a call to herstel.
    fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, 1);
    try {
        ini.bewaar();
        ADD_FAILURE() << "bewaar moest mislukken";
    } catch (const std::runtime_error& fout) {
        EXPECT_TRUE(QString::fromUtf8(fout.what()).startsWith("Fout tijdens schrijven bestand " + pad() + " ("))
            << fout.what();
    }
    // lees opens the file with QFile directly, not through the replaced services, so it shows what
    // is really on disk.
    EXPECT_EQ(lees(pad()), QByteArray("[S]\r\nk=1\r\n"));
    EXPECT_TRUE(ini.isGewijzigd());
    ini.bewaar();                           // the changes were kept for another try
    EXPECT_EQ(lees(pad()), QByteArray("[S]\r\nk=2\r\n"));

    // A file that exists but cannot be read is not written over.
    fouten.faalBij(FoutBestandsdiensten::Stap::Open, 1, EACCES, true);
    ClsIniBestand onleesbaar(pad());
    // The default 0 comes back although the disk holds 2; the object must remember that it could
    // not read, or its save would wipe the file.
    EXPECT_EQ(onleesbaar.leesGetal(u"S", u"k", 0), 0);
    onleesbaar.schrijfGetal(u"S", u"k", 3);
    EXPECT_THROW(onleesbaar.bewaar(), std::runtime_error);
    // This fault stays in force until it is lifted here, unlike the write fault above.
    fouten.herstel();
    EXPECT_EQ(lees(pad()), QByteArray("[S]\r\nk=2\r\n"));
    onleesbaar.herlaad();
}

TEST_F(IniTest, AlleenLezenBestandWeigert)
{
    schrijf(pad(), "[S]\r\nk=1\r\n");
    // Set after schrijf has put the content in place and before the object reads it, so reading
    // works and only the save is refused.
    ASSERT_TRUE(Bestandsdiensten().zetAttributen(pad(), Bestandsattribuut::AlleenLezen));
    ClsIniBestand ini(pad());
    ini.schrijfGetal(u"S", u"k", 2);
    EXPECT_THROW(ini.bewaar(), std::runtime_error);
    EXPECT_EQ(lees(pad()), QByteArray("[S]\r\nk=1\r\n"));
    ini.herlaad();
    // The attribute is put back before the fixture removes its folder.
    Bestandsdiensten().zetAttributen(pad(), Bestandsattribuut::Normaal);
}
