/*
 * Runs ClsGedcomSchrijver::WriteFile against real temporary folders and checks the files on disk,
 * the questions and messages for the user, and what the record callbacks saw. The helpers at the
 * top build settings and records, and Inhoud lists a folder so that a temporary file left behind
 * shows up as an extra name. Answers and messages pass through ScriptGebruikersdiensten, and file
 * faults come from failing services made active by TijdelijkeBestandsdiensten. Neither is handed
 * to the writer, so both have to stand before WriteFile is called. The second argument of
 * WriteFile settles what happens to an existing file: 0 asks, 1 keeps it, 2 and 3 replace it.
 */
#include "gedcom/ClsGedcomSchrijver.h"

#include "GedcomSchrijverTesthulp.h"
#include "dates/DatumTesthulp.h"
#include "platform/EenmaligeStatfout.h"
#include "platform/FoutBestandsdiensten.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gedcomtest;
using namespace Qt::StringLiterals;

namespace {

// These three values also index the name tables in FixtureNaam and MatchesTheExpectedFile, so
// those tables rely on them being 0, 1 and 2 in this order.
constexpr int V55 = ClsGedcomSchrijver::Gedcom55;
constexpr int V551 = ClsGedcomSchrijver::Gedcom551;
constexpr int V70 = ClsGedcomSchrijver::Gedcom70;

// An unreadable file gives a marker text instead of an empty array, so a comparison fails with a
// visible cause and a missing file is not mistaken for an empty one. MatchesTheExpectedFile tests
// for the start of this marker.
QByteArray Lees(const QString& pad)
{
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly))
        return "<niet te lezen>";
    return bestand.readAll();
}

// WriteOnly truncates, so earlier content is gone. The ASSERT ends only this helper: the calling
// test runs on after a failed open, though it is marked as failed. The data is flushed and the
// file closed when bestand goes out of scope.
void Schrijf(const QString& pad, const QByteArray& inhoud)
{
    QFile bestand(pad);
    ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
    bestand.write(inhoud);
}

// The files in a folder, to see that nothing was left behind.
QStringList Inhoud(const QString& map)
{
    // Hidden entries are included so that no leftover goes unseen, and sorting by name lets
    // callers compare with a fixed list.
    return QDir(map).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// ---- A small export in every version and character set, against the expected files.

const QString LangeNotitie =
    u"Een lange notitie over de familie Müßig uit Sneek, die al generaties lang op de boerderij "
    u"aan de Dorpsstraat woont; de oudste vermelding in het archief dateert uit het jaar 1650, "
    u"toen Jan Müßig er een stuk land kocht van de heer van Oosterzee, en sindsdien is het bezit "
    u"nooit meer uit de familie geweest."_s;

// The user's details are filled in completely because they belong to the expected files: changing
// a value here means those files no longer match.
ClsGedcomExportInstellingen FixtureInstellingen(int versie, int karakterset)
{
    ClsGedcomExportInstellingen i = Instellingen(versie, karakterset);
    i.gebruiker.Name = u"Jan de Vries"_s;
    i.gebruiker.Street = u"Dorpsstraat 1"_s;
    i.gebruiker.Zip = u"1234 AB"_s;
    i.gebruiker.Place = u"Sneek"_s;
    i.gebruiker.Land = u"Nederland"_s;
    i.gebruiker.Fax = u"0515-123456"_s;
    i.gebruiker.Email = u"jan@example.nl"_s;
    return i;
}

// Person 1 gets the name, date and special characters, any other number gets the long note. The
// callbacks capture nothing, so the result can outlive this function.
ClsGedcomRecordschrijvers FixtureRecords()
{
    ClsGedcomRecordschrijvers r;
    r.WriteIndividual = [](ClsGedcomSchrijver& s, int32_t id) {
        s.WriteLine(0, u"0 @I"_s + QString::number(id) + u"@ INDI"_s);
        if (id == 1) {
            s.WriteLine(1, u"1 NAME José Ærø/Müßig/"_s, true);
            s.WriteLine(1, u"1 BIRT"_s);
            s.WriteDate(2, datumtest::D(5, 3, 1900, datumtest::CA));
            // The text combines a sharp s, a euro sign, an at sign inside a word, a character
            // beyond 16 bits (two code units in a QString) and a line break followed by an at
            // sign, so every character set has to deal with characters it may not hold.
            s.WriteLine(1, u"1 NOTE Straße 5 € — a@b \U0001F600\r\n@tweede regel"_s, true);
        } else {
            s.WriteLine(1, u"1 NOTE "_s + LangeNotitie, true);
        }
    };
    return r;
}

struct Fixture {
    int versie;
    int karakterset;
};

// Builds the test's name from the parameters: version index 2 with set 3 gives "v70_set3".
// Googletest requires these names to be unique and without spaces or punctuation.
std::string FixtureNaam(const testing::TestParamInfo<Fixture>& info)
{
    static const char* const versies[] = {"v55", "v551", "v70"};
    return std::string(versies[info.param.versie]) + "_set" + std::to_string(info.param.karakterset);
}

// Splits raw bytes at the line end as the character set stores it, without decoding, so that a
// wrong encoding stays visible. For one-byte line ends "A\r\nB\r\n" gives "A", "B" and an empty
// last part.
QList<QByteArray> FysiekeRegels(const QByteArray& bytes, int karakterset)
{
    QByteArray einde("\r\n");
    if (karakterset == NsGedcomCodering::Utf16BE)
        einde = QByteArray("\0\r\0\n", 4);
    else if (karakterset == NsGedcomCodering::Utf16LE)
        einde = QByteArray("\r\0\n\0", 4);
    QList<QByteArray> regels;
    qsizetype begin = 0;
    // Traced on "A\r\nB": the first hit is at 1, which yields "A" and moves begin to 3; the next
    // search finds nothing and the rest, "B", is added after the loop.
    for (qsizetype i = bytes.indexOf(einde); i >= 0; i = bytes.indexOf(einde, begin)) {
        regels.append(bytes.mid(begin, i - begin));
        begin = i + einde.size();
    }
    regels.append(bytes.mid(begin));   // empty when the file ends in a line end
    return regels;
}

class GedcomExportbestand : public testing::TestWithParam<Fixture> {};

TEST_P(GedcomExportbestand, MatchesTheExpectedFile)
{
    const Fixture& f = GetParam();
    static const char* const versies[] = {"55", "551", "70"};
    // Found from the test-data folder, not from the source file's name, which a compiler
    // cache may make relative to the build.
    const QString testdata = qEnvironmentVariable("KESTRUM_TESTDATA");
    ASSERT_FALSE(testdata.isEmpty()) << "KESTRUM_TESTDATA is not set";
    // The arg calls bind to the literal before the plus does, so a percent sign in the folder's
    // own path is left alone. Version index 0 with set 4 names export-55-4.ged.
    const QString verwachtPad = testdata + u"/../gedcom/verwacht/export-%1-%2.ged"_s.arg(QLatin1String(versies[f.versie])).arg(f.karakterset);
    const QByteArray verwacht = Lees(verwachtPad);
    ASSERT_FALSE(verwacht.startsWith("<niet")) << verwachtPad.toStdString();

    QTemporaryDir map;
    ClsGedcomSchrijver schrijver(FixtureInstellingen(f.versie, f.karakterset));
    // The numbers are out of order and hold a duplicate on purpose; the expected file fixes how
    // often and in which order the persons appear.
    schrijver.ZetPersonen({2, 1, 2});
    ASSERT_TRUE(schrijver.WriteFile(map.filePath(u"boom"_s), 0, FixtureRecords()));
    const QByteArray geschreven = Lees(map.filePath(u"boom.ged"_s));

    // Line by line for a readable difference, then every byte, the mark and line ends included.
    const QList<QByteArray> a = FysiekeRegels(geschreven, f.karakterset);
    const QList<QByteArray> b = FysiekeRegels(verwacht, f.karakterset);
    // Stops at the shorter list so that no index runs past the end; the size checks after the loop
    // catch missing or extra lines.
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        EXPECT_EQ(Zichtbaar(a[i]), Zichtbaar(b[i])) << "regel " << i + 1;
    EXPECT_EQ(a.size(), b.size());
    EXPECT_EQ(geschreven.size(), verwacht.size());
    // Counts the equal bytes at the start. When one file is the beginning of the other, this ends
    // at the length of the shorter one.
    qsizetype verschil = 0;
    while (verschil < std::min(geschreven.size(), verwacht.size()) && geschreven[verschil] == verwacht[verschil])
        ++verschil;
    EXPECT_EQ(geschreven, verwacht) << "eerste verschil bij byte " << verschil;
    // Exactly one name may be left: no temporary file, and no media folder either, since these
    // records copy no media.
    EXPECT_EQ(Inhoud(map.path()), QStringList{u"boom.ged"_s});
}

// Three versions times the sets 0 to 6 gives 21 fixtures, and each needs its own expected file.
std::vector<Fixture> AlleFixtures()
{
    std::vector<Fixture> uit;
    for (const int versie : {V55, V551, V70})
        for (int set = 0; set < 7; ++set)
            uit.push_back({versie, set});
    return uit;
}

INSTANTIATE_TEST_SUITE_P(VersiesEnKaraktersets, GedcomExportbestand, testing::ValuesIn(AlleFixtures()), FixtureNaam);

// ---- Path rules

struct Padgeval {
    // The pointers refer to string literals, which live as long as the program, so the cases can
    // be copied freely.
    const char16_t* gegeven;
    const char16_t* bestand;   // relative to the test folder
    const char16_t* mediamap;
};

class GedcomExportpad : public testing::TestWithParam<Padgeval> {};

TEST_P(GedcomExportpad, NamesTheFileAndTheMediaFolder)
{
    const Padgeval& p = GetParam();
    QTemporaryDir map;
    ScriptGebruikersdiensten gebruiker;
    ClsGedcomSchrijver schrijver(Instellingen(V70));
    QString mediamap;
    ClsGedcomRecordschrijvers records;
    // The media folder is known only while an export runs, so it is read from inside a callback.
    // After WriteFile the same call has to return an empty string, as checked below.
    records.WriteFamilies = [&](ClsGedcomSchrijver& s) { mediamap = s.MediaCopyFolder(); };
    ASSERT_TRUE(schrijver.WriteFile(map.filePath(QString::fromUtf16(p.gegeven)), 0, records));
    EXPECT_EQ(schrijver.Bestandspad().toStdString(), map.filePath(QString::fromUtf16(p.bestand)).toStdString());
    EXPECT_TRUE(QFileInfo(map.filePath(QString::fromUtf16(p.bestand))).isFile());
    EXPECT_EQ(mediamap.toStdString(), map.filePath(QString::fromUtf16(p.mediamap)).toStdString());
    EXPECT_TRUE(schrijver.MediaCopyFolder().isEmpty());
    EXPECT_TRUE(gebruiker.meldingen().isEmpty());
}

// An extension .ged is kept in the case it was given, while any other name gets .ged behind it:
// "boom.txt" becomes "boom.txt.ged". The media folder follows the name as given, not the file's
// final name, hence "boom.txt (Materiaal)". Folders in the path that do not exist yet are created
// by the export.
INSTANTIATE_TEST_SUITE_P(
    Namen, GedcomExportpad,
    testing::Values(Padgeval{u"boom", u"boom.ged", u"boom (Materiaal)"},
                    Padgeval{u"boom.GED", u"boom.GED", u"boom.GED (Materiaal)"},
                    Padgeval{u"boom.ged", u"boom.ged", u"boom.ged (Materiaal)"},
                    Padgeval{u"boom.txt", u"boom.txt.ged", u"boom.txt (Materiaal)"},
                    Padgeval{u"nieuw/en/dieper/boom", u"nieuw/en/dieper/boom.ged", u"nieuw/en/dieper/boom (Materiaal)"},
                    // A backslash is a character of the name on this system, not a folder.
                    Padgeval{u"win\\boom", u"win\\boom.ged", u"win\\boom (Materiaal)"}));

TEST(GedcomExportpadFout, RefusesAPathWithoutAUsableFolderOrName)
{
    QTemporaryDir map;
    // A plain file stands where the first path needs a folder, so "bestand/sub" cannot be created.
    // The second path ends in a slash and has no file name, the third is empty.
    Schrijf(map.filePath(u"bestand"_s), "x");
    for (const QString& pad : {map.filePath(u"bestand/sub/boom"_s), map.filePath(u"map/"_s), QString()}) {
        ScriptGebruikersdiensten gebruiker;
        ClsGedcomSchrijver schrijver(Instellingen(V55));
        EXPECT_FALSE(schrijver.WriteFile(pad, 2));
        ASSERT_EQ(gebruiker.meldingen().size(), 1) << pad.toStdString();
        EXPECT_EQ(gebruiker.meldingen()[0].soort, Meldingsoort::Fout);
        EXPECT_EQ(gebruiker.meldingen()[0].tekst.toStdString(), "De opgegeven padnaam is niet correct.");
    }
    // A refused path may leave nothing behind, such as the folder "map" from the second path.
    EXPECT_EQ(Inhoud(map.path()), QStringList{u"bestand"_s});
}

TEST(GedcomExportInhoud, WithoutPersonsHoldsHeaderSubmitterAndTrailer)
{
    QTemporaryDir map;
    ClsGedcomSchrijver schrijver(Instellingen(V70, NsGedcomCodering::Utf8));
    ASSERT_TRUE(schrijver.WriteFile(map.filePath(u"leeg"_s), 0));
    // The file ends in a line end, so the split yields an empty last element; that is the "" at
    // the end of the expected list.
    QStringList regels = QString::fromUtf8(Lees(map.filePath(u"leeg.ged"_s))).split(u"\r\n"_s);
    // The header declares the extension tags, each with its own URI.
    const qsizetype schema = regels.indexOf(u"1 SCHMA"_s);
    ASSERT_GT(schema, 0);
    // Each tag line checked is removed, which moves the next one to the same index, so the index
    // stays put. The size check comes first because regels shrinks during the loop.
    while (schema + 1 < regels.size() && regels[schema + 1].startsWith(u"2 TAG _"_s)) {
        const QStringList delen = regels[schema + 1].split(u' ');
        ASSERT_EQ(delen.size(), 4);
        EXPECT_EQ(delen[3], u"https://www.kestrum.nl/gedcom/"_s + delen[2]);
        regels.removeAt(schema + 1);
    }
    // The heading goes after its tag lines, so the list compared below does not depend on how many
    // tags there are.
    regels.removeAt(schema);
    EXPECT_EQ(Std(regels),
              (std::vector<std::string>{"0 HEAD", "1 SOUR KESTRUM", "2 VERS 0.0", "2 NAME Kestrum",
                                        "2 CORP Stichting Kestrum", "3 ADDR https://www.kestrum.nl",
                                        "1 DATE 11 DEC 1582", "2 TIME 01:23:45", "1 SUBM @SUBM1@", "1 GEDC",
                                        "2 VERS 7.0", "0 @SUBM1@ SUBM", "1 NAME Unknown", "0 TRLR", ""}));
}

TEST(GedcomExportInhoud, WritesTheRecordsInTheirOrderAndStartsWithEmptyTables)
{
    QTemporaryDir map;
    ClsGedcomSchrijver schrijver(Instellingen(V551));
    // An entry put in before the export has to be gone by the time the first person is written,
    // which shows that WriteFile empties the tables itself.
    schrijver.Sources.insert(99);
    // The numbers are given as 30, 10, 20 and expected as I10 I20 I30: persons are written in
    // ascending order, whatever the order of entry.
    schrijver.ZetPersonen({30, 10, 20});
    EXPECT_TRUE(schrijver.BevatPersoon(20));
    EXPECT_FALSE(schrijver.BevatPersoon(15));
    QStringList volgorde;
    ClsGedcomRecordschrijvers r;
    r.WriteIndividual = [&](ClsGedcomSchrijver& s, int32_t id) {
        EXPECT_TRUE(s.Sources.empty());
        volgorde.append(u"I"_s + QString::number(id));
    };
    r.WriteFamilies = [&](ClsGedcomSchrijver&) { volgorde.append(u"FAM"_s); };
    r.WriteSources = [&](ClsGedcomSchrijver&) { volgorde.append(u"SOUR"_s); };
    r.WriteNotes = [&](ClsGedcomSchrijver&) { volgorde.append(u"NOTE"_s); };
    r.WriteMediaRecords = [&](ClsGedcomSchrijver&) { volgorde.append(u"OBJE"_s); };
    ASSERT_TRUE(schrijver.WriteFile(map.filePath(u"boom"_s), 0, r));
    EXPECT_EQ(volgorde.join(u' ').toStdString(), "I10 I20 I30 FAM SOUR NOTE OBJE");
}

// ---- Replacing an existing file

class GedcomOverschrijven : public testing::Test {
protected:
    // Googletest calls SetUp after the members are constructed, so m_pad already has its value
    // here.
    void SetUp() override { Schrijf(m_pad, "oud"); }

    // The order of these members matters: m_pad is initialised from m_map, so the folder has to be
    // declared first.
    QTemporaryDir m_map;
    QString m_pad = m_map.filePath(u"boom.ged"_s);
    ScriptGebruikersdiensten m_gebruiker;
};

TEST_F(GedcomOverschrijven, AsksAndKeepsTheFileOnNo)
{
    // The answer is lined up before the export, because WriteFile asks its question during the
    // call.
    m_gebruiker.antwoord(Antwoord::Nee);
    ClsGedcomSchrijver schrijver(Instellingen(V55));
    EXPECT_FALSE(schrijver.WriteFile(m_pad, 0));
    ASSERT_EQ(m_gebruiker.vragen().size(), 1);
    EXPECT_EQ(m_gebruiker.vragen()[0].tekst.toStdString(), m_pad.toStdString() + " bestaat al.\r\nWilt u het vervangen?");
    EXPECT_EQ(Lees(m_pad), QByteArray("oud"));
    EXPECT_EQ(Inhoud(m_map.path()), QStringList{u"boom.ged"_s});
}

TEST_F(GedcomOverschrijven, ReplacesTheFileOnYes)
{
    m_gebruiker.antwoord(Antwoord::Ja);
    ClsGedcomSchrijver schrijver(Instellingen(V55));
    EXPECT_TRUE(schrijver.WriteFile(m_pad, 0));
    EXPECT_TRUE(Lees(m_pad).startsWith("0 HEAD\r\n"));
    EXPECT_EQ(Inhoud(m_map.path()), QStringList{u"boom.ged"_s});
}

// A look at the file that fails is no "not there": the export refuses with the look's cause
// and neither asks nor replaces the file.
TEST_F(GedcomOverschrijven, AFailedLookAtTheFileRefusesWithItsCauseAndNeverReplacesIt)
{
    EenmaligeStatfout fouten;
    fouten.faalBij(m_pad);
    ClsGedcomSchrijver schrijver(Instellingen(V55));
    {
        // The failing services are active only within this block, and fouten is declared outside
        // it so that it outlives them and can be questioned afterwards.
        TijdelijkeBestandsdiensten actief(fouten);
        EXPECT_FALSE(schrijver.WriteFile(m_pad, 0));
    }
    // Shows that the fault was really met; without this check the test could pass on some other
    // refusal.
    EXPECT_TRUE(fouten.gefaald());
    EXPECT_TRUE(m_gebruiker.vragen().isEmpty());
    ASSERT_EQ(m_gebruiker.meldingen().size(), 1);
    EXPECT_EQ(m_gebruiker.meldingen()[0].tekst.toStdString(),
              m_pad.toStdString() + " kan niet worden geschreven: er is niet na te gaan of het al bestaat: de schijf gaf "
                                    "een fout (invoer-/uitvoerfout).");
    EXPECT_EQ(Lees(m_pad), QByteArray("oud"));
    EXPECT_EQ(Inhoud(m_map.path()), QStringList{u"boom.ged"_s});
}

TEST_F(GedcomOverschrijven, FollowsTheGivenAnswerWithoutAsking)
{
    ClsGedcomSchrijver nee(Instellingen(V55));
    EXPECT_FALSE(nee.WriteFile(m_pad, 1));
    EXPECT_EQ(Lees(m_pad), QByteArray("oud"));
    // A read-only file is replaced as well: the user said yes.
    ASSERT_TRUE(QFile::setPermissions(m_pad, QFileDevice::ReadOwner));
    // The first round replaces the read-only file, the second replaces what the first round wrote.
    for (const int antwoord : {2, 3}) {
        ClsGedcomSchrijver ja(Instellingen(V55));
        EXPECT_TRUE(ja.WriteFile(m_pad, antwoord));
        EXPECT_TRUE(Lees(m_pad).startsWith("0 HEAD\r\n"));
    }
    EXPECT_TRUE(m_gebruiker.vragen().isEmpty());
}

TEST_F(GedcomOverschrijven, KeepsAFileThatIsInUse)
{
    // Opened for reading with only reading shared, and kept open during the export. The handle is
    // what makes the file count as in use, so it may be closed only after WriteFile has returned,
    // even though the answer 2 already allows replacing.
    const int handle = Bestandsdiensten().open(m_pad, Openmodus::LezenDeelLezen);
    ASSERT_GE(handle, 0);
    ClsGedcomSchrijver schrijver(Instellingen(V55));
    EXPECT_FALSE(schrijver.WriteFile(m_pad, 2));
    Bestandsdiensten().sluit(handle);
    ASSERT_EQ(m_gebruiker.meldingen().size(), 1);
    EXPECT_EQ(m_gebruiker.meldingen()[0].tekst.toStdString(),
              m_pad.toStdString() + " is in gebruik en kan niet overschreven worden.");
    EXPECT_EQ(Lees(m_pad), QByteArray("oud"));
    EXPECT_EQ(Inhoud(m_map.path()), QStringList{u"boom.ged"_s});
}

TEST_F(GedcomOverschrijven, ReusesATemporaryFileLeftByAnEarlierExport)
{
    // The export's temporary file is the final path with ".$$$" behind it, in the same folder. A
    // leftover under that name must neither block the export nor remain after it.
    Schrijf(m_pad + u".$$$"_s, "half");
    ClsGedcomSchrijver schrijver(Instellingen(V55));
    EXPECT_TRUE(schrijver.WriteFile(m_pad, 2));
    EXPECT_TRUE(Lees(m_pad).startsWith("0 HEAD\r\n"));
    EXPECT_EQ(Inhoud(m_map.path()), QStringList{u"boom.ged"_s});
}

// ---- A failing step leaves no file under the chosen name

using Stap = FoutBestandsdiensten::Stap;

// One failing file step with the state expected afterwards. The last two fields have defaults, so
// a case names them only where they differ.
struct Foutgeval {
    const char* naam;
    Stap stap;
    bool oudBestand;   // a file stands under the name already and the answer is yes
    bool gelukt = false;
    bool nieuwOpPlaats = false;   // failed, but the new file already stands under its name
};

// Googletest finds this function through the type's namespace and prints the case's name instead
// of its raw bytes.
void PrintTo(const Foutgeval& g, std::ostream* os)
{
    *os << g.naam;
}

class GedcomSchrijffout : public testing::TestWithParam<Foutgeval> {};

TEST_P(GedcomSchrijffout, LeavesNoHalfFile)
{
    const Foutgeval& g = GetParam();
    QTemporaryDir map;
    const QString pad = map.filePath(u"boom.ged"_s);
    // The old file is written before the fault is set up, so preparing the test does not use up
    // the failure.
    if (g.oudBestand)
        Schrijf(pad, "oud");
    ScriptGebruikersdiensten gebruiker;
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    // The first call of the chosen step fails with "no space left", whichever step it is, so the
    // message can be checked for one and the same cause.
    fouten.faalBij(g.stap, 1, ENOSPC);

    ClsGedcomSchrijver schrijver(FixtureInstellingen(V551, NsGedcomCodering::Utf8MetBom));
    schrijver.ZetPersonen({1, 2});
    const bool gelukt = schrijver.WriteFile(pad, 2, FixtureRecords());
    // Shows that the export reached the chosen step; otherwise a case could pass without its fault
    // ever occurring.
    EXPECT_GE(fouten.aantalAanroepen(g.stap), 1);
    EXPECT_EQ(gelukt, g.gelukt);
    // Takes one name or none from the list. With "openen" nothing stood there and nothing is made,
    // so the folder must be empty; with "schrijven over oud" the old boom.ged must be the only
    // entry.
    EXPECT_EQ(Inhoud(map.path()), QStringList{u"boom.ged"_s}.mid(0, g.oudBestand || g.gelukt || g.nieuwOpPlaats ? 1 : 0));
    if (g.gelukt) {
        // The literal is split in two because a hex escape takes in every hex digit that follows:
        // the 0 of "0 HEAD" would otherwise become part of \xBF.
        EXPECT_TRUE(Lees(pad).startsWith("\xEF\xBB\xBF" "0 HEAD\r\n"));
        EXPECT_TRUE(gebruiker.meldingen().isEmpty());
        return;
    }
    // Flushing the folder comes after the rename, so WriteFile reports failure while the complete
    // new file already stands there; the message has to say so.
    if (g.nieuwOpPlaats) {
        EXPECT_TRUE(Lees(pad).startsWith("\xEF\xBB\xBF" "0 HEAD\r\n"));
    } else if (g.oudBestand) {
        EXPECT_EQ(Lees(pad), QByteArray("oud"));
    }
    ASSERT_EQ(gebruiker.meldingen().size(), 1);
    EXPECT_EQ(gebruiker.meldingen()[0].soort, Meldingsoort::Fout);
    EXPECT_TRUE(gebruiker.meldingen()[0].tekst.startsWith(u"Het GEDCOM-bestand "_s + pad + u" kan niet geschreven worden: "_s))
        << gebruiker.meldingen()[0].tekst.toStdString();
    EXPECT_EQ(gebruiker.meldingen()[0].tekst.contains(u"staat al op zijn plaats"_s), g.nieuwOpPlaats);
    // The cause of the call that failed, in Dutch (a failed look at the old file is met
    // later, by the rename that will not replace it unseen).
    if (g.stap != Stap::Attributen) {
        EXPECT_TRUE(gebruiker.meldingen()[0].tekst.contains(u": de schijf is vol"_s)) << gebruiker.meldingen()[0].tekst.toStdString();
    }
}

// The cases follow the export's steps: open, write, flush, close, rename and flush the folder.
// Renaming to a free name and renaming over an existing file are separate steps, so the failing
// step has to fit the oudBestand value of its case.
INSTANTIATE_TEST_SUITE_P(
    Stappen, GedcomSchrijffout,
    // A failed look at the old file never lets the rename replace it unseen.
    testing::Values(Foutgeval{"attributen van oud", Stap::Attributen, true}, Foutgeval{"openen", Stap::Open, false},
                    Foutgeval{"schrijven", Stap::Schrijf, false}, Foutgeval{"schrijven over oud", Stap::Schrijf, true},
                    Foutgeval{"flush", Stap::Flush, false}, Foutgeval{"flush over oud", Stap::Flush, true},
                    Foutgeval{"sluiten", Stap::Sluit, false}, Foutgeval{"hernoemen", Stap::Hernoem, false},
                    Foutgeval{"hernoemen over oud", Stap::HernoemOver, true},
                    // The file stands under its name, but a crash could still lose it.
                    Foutgeval{"map flushen", Stap::FlushMap, false, false, true},
                    Foutgeval{"map flushen over oud", Stap::FlushMap, true, false, true}));

TEST(GedcomSchrijffoutHalverwege, StopsWritingRecords)
{
    QTemporaryDir map;
    const QString pad = map.filePath(u"groot.ged"_s);
    ScriptGebruikersdiensten gebruiker;
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    fouten.faalBij(Stap::Schrijf, 1, ENOSPC);

    ClsGedcomSchrijver schrijver(Instellingen(V70));
    // Each person's note line alone has 107 characters, over 321,000 for all 3000, so that the
    // first write to disk comes well before the last person.
    std::vector<int32_t> personen(3000);
    for (int32_t i = 0; i < 3000; ++i)
        personen[static_cast<size_t>(i)] = i + 1;
    schrijver.ZetPersonen(personen);
    int geschreven = 0;
    ClsGedcomRecordschrijvers r;
    r.WriteIndividual = [&](ClsGedcomSchrijver& s, int32_t id) {
        ++geschreven;
        s.WriteLine(0, u"0 @I"_s + QString::number(id) + u"@ INDI"_s);
        s.WriteLine(1, u"1 NOTE "_s + QString(100, u'n'));
    };
    // Families come after the persons, so this callback may not be reached once writing has
    // failed.
    r.WriteFamilies = [&](ClsGedcomSchrijver&) { ADD_FAILURE() << "na een schrijffout"; };
    EXPECT_FALSE(schrijver.WriteFile(pad, 0, r));
    EXPECT_TRUE(schrijver.Mislukt());
    EXPECT_GT(geschreven, 0);
    // Some persons are handled before the failure is noticed, but not all: the loop over persons
    // has to stop at Mislukt.
    EXPECT_LT(geschreven, 3000);
    // One failed write is the last one; a second call would mean that the export went on writing
    // after the error.
    EXPECT_EQ(fouten.aantalAanroepen(Stap::Schrijf), 1);
    EXPECT_TRUE(Inhoud(map.path()).isEmpty());
    EXPECT_EQ(gebruiker.meldingen().size(), 1);
}

TEST(GedcomSchrijffoutUitzondering, RemovesTheTemporaryFile)
{
    QTemporaryDir map;
    ClsGedcomSchrijver schrijver(Instellingen(V70));
    schrijver.ZetPersonen({1});
    ClsGedcomRecordschrijvers r;
    // Stands for a data source that fails halfway. The exception has to reach the caller, with the
    // temporary file removed and the media folder's name cleared on the way out.
    r.WriteIndividual = [](ClsGedcomSchrijver&, int32_t) { throw std::runtime_error("database weg"); };
    EXPECT_THROW(schrijver.WriteFile(map.filePath(u"boom"_s), 0, r), std::runtime_error);
    EXPECT_TRUE(Inhoud(map.path()).isEmpty());
    EXPECT_TRUE(schrijver.MediaCopyFolder().isEmpty());
}

// ---- Media files stay inside the export's media folder

TEST(GedcomMediakopie, StaysInsideTheMediaFolder)
{
    QTemporaryDir map;
    const QString bron = map.filePath(u"stamboom/materiaal"_s);
    ASSERT_TRUE(QDir().mkpath(bron + u"/sub"_s));
    Schrijf(bron + u"/foto.jpg"_s, "foto");
    Schrijf(bron + u"/sub/foto2.jpg"_s, "foto2");
    // This file really exists one level above the media source, so a name that climbs out of it
    // would find something to copy.
    Schrijf(map.filePath(u"stamboom/geheim.txt"_s), "geheim");
    const QString export_ = map.filePath(u"export"_s);
    const QString media = export_ + u"/boom (Materiaal)"_s;
    ASSERT_TRUE(QDir().mkpath(media));
    // A file of the same name already stands in the target with other content than the source. It
    // must stay "al", since media copying does not overwrite.
    Schrijf(media + u"/al.jpg"_s, "al");
    Schrijf(bron + u"/al.jpg"_s, "nieuw");

    ClsGedcomExportInstellingen instellingen = Instellingen(V551);
    instellingen.mappen.materiaal = bron;
    ClsGedcomSchrijver schrijver(instellingen);
    ClsGedcomRecordschrijvers r;
    r.WriteMediaRecords = [](ClsGedcomSchrijver& s) {
        // The first three names lie inside the source; in media names a backslash separates
        // folders and a leading one is dropped, so "\sub\foto2.jpg" arrives as sub/foto2.jpg. The
        // other five point outside it by going up, by a drive letter or by a server name, and must
        // not be copied.
        for (const char16_t* naam : {u"foto.jpg", u"\\sub\\foto2.jpg", u"al.jpg", u"..\\geheim.txt", u"../geheim.txt",
                                     u"sub/../../geheim.txt", u"C:\\geheim.txt", u"\\\\server\\deel\\geheim.txt"})
            s.CopyMediaFile(QString::fromUtf16(naam));
    };
    ASSERT_TRUE(schrijver.WriteFile(export_ + u"/boom"_s, 0, r));

    EXPECT_EQ(Lees(media + u"/foto.jpg"_s), QByteArray("foto"));
    EXPECT_EQ(Lees(media + u"/sub/foto2.jpg"_s), QByteArray("foto2"));
    EXPECT_EQ(Lees(media + u"/al.jpg"_s), QByteArray("al"));
    EXPECT_EQ(Inhoud(media), (QStringList{u"al.jpg"_s, u"foto.jpg"_s, u"sub"_s}));
    EXPECT_EQ(Inhoud(media + u"/sub"_s), QStringList{u"foto2.jpg"_s});
    // A copy that followed "../geheim.txt" on the target side would land in this folder, next to
    // the export; the check one level higher covers the rest of the test folder.
    EXPECT_EQ(Inhoud(export_), (QStringList{u"boom (Materiaal)"_s, u"boom.ged"_s}));
    EXPECT_EQ(Inhoud(map.path()), (QStringList{u"export"_s, u"stamboom"_s}));
    // Outside an export nothing is copied.
    schrijver.CopyMediaFile(u"foto.jpg"_s);
    EXPECT_EQ(Inhoud(export_), (QStringList{u"boom (Materiaal)"_s, u"boom.ged"_s}));
}

} // namespace
