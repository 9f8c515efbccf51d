/*
 * Runs templates that contain a test block and checks what the block approves, refuses and leaves
 * behind. An approval runs another template from the program folder, writes its output to a .test
 * file and compares that with an .approved file, which the first run creates. Test actions also
 * change process-wide settings; these come back in two steps, the block switches at the end of the
 * block and the other settings when the run object is destroyed. Several tests therefore record
 * the globals before they make a run and compare again after its scope has closed.
 */
#include "SjabloonRunhulp.h"

#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/Nskestrum.h"

#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// A run with the test switch on and the template under test in the program's template
// folder as "Rapporten/Kwartierstaat.ksj".
class Testrun : public Sjabloonrun {
public:
    explicit Testrun(const char* onderTest = "_FILEMODE(\"txt\",\"overwrite\")_WRITBEGI\nuitvoer A\n_WRITEND\n")
    {
        map.parser.StartSchakelaarActief = true;
        zetOnderTest(onderTest);
    }
    // Can be called again between two runs to give the same template another output.
    void zetOnderTest(const char* tekst) { schrijf(u"programma/Rapporten/Kwartierstaat.ksj"_s, tekst); }
};

// The global switches a test block touches, as they were before the test.
struct Teststand {
    bool privacy = Nsinstellingen::PreferencesPrivacy.Active;
    int32_t modus = PrivacyModusPerThread::HuidigeModus();
    int32_t versie = Nsinstellingen::PreferencesGedcom.ExportVersion;
    bool spfx = Nsinstellingen::PreferencesGedcom.UseSpfx;
    int32_t generaties = Nseigenschappen::MaxMainScreen;

    // To be called once the run object is gone; before that the changed settings may still be in
    // force.
    void verwachtOngewijzigd() const
    {
        EXPECT_FALSE(Nskestrum::TestblokActief);
        EXPECT_EQ(Nsinstellingen::PreferencesPrivacy.Active, privacy);
        EXPECT_EQ(PrivacyModusPerThread::HuidigeModus(), modus);
        EXPECT_EQ(Nsinstellingen::PreferencesGedcom.ExportVersion, versie);
        EXPECT_EQ(Nsinstellingen::PreferencesGedcom.UseSpfx, spfx);
        EXPECT_EQ(Nseigenschappen::MaxMainScreen, generaties);
    }
};

// The brackets make the value visible: 1 for approved output, and nothing between them for a value
// of 0.
const char* Goedkeuring = "_TESTBEGI\n[_TESTAPPR(_PLUGKSTFPATH,\"Rapporten\\Kwartierstaat.ksj\")]\n_TESTEND\n";

// A line output whose file writes fail with an exception, as a full disk would.
class WerpendeRegeluitvoer : public OpgenomenRegeluitvoer {
public:
    // The exception leaves from the moment a block hands over its lines, so it arises in the
    // middle of a run.
    QString WriteFile(const QString&, const QString&, int32_t, const QString&) override
    {
        throw std::runtime_error("schijf vol");
    }
};

}

TEST(ClsSjabloonParserTestmodus, AFirstRunApprovesItsOwnOutputAndAChangedOutputFails)
{
    Testrun run;
    // Leftovers of an earlier test run, one directly in the folder and one a level deeper, to show
    // how far the clearing goes.
    run.schrijf(u"uit/Rapporten/oud.test"_s, "eerder");
    run.schrijf(u"uit/Rapporten/diep/oud.venster"_s, "eerder");
    EXPECT_EQ(run.draai(Goedkeuring), u"[1]\n"_s);
    // The output, written under the template's own name, became the test file.
    EXPECT_EQ(run.lees(u"uit/Rapporten/Kwartierstaat.test"_s), QByteArray("uitvoer A\n"));
    EXPECT_EQ(run.lees(u"uit/Rapporten/Kwartierstaat.approved"_s), QByteArray("uitvoer A\n"));
    EXPECT_TRUE(run.bestaat(u"uit/Rapporten/Kwartierstaat.venster"_s));
    // Earlier files of the folder and below went; the folders stay.
    EXPECT_FALSE(run.bestaat(u"uit/Rapporten/oud.test"_s));
    EXPECT_FALSE(run.bestaat(u"uit/Rapporten/diep/oud.venster"_s));
    EXPECT_TRUE(run.bestaat(u"uit/Rapporten/diep"_s));

    // An approved file exists by now, so this output is compared and no longer approves itself.
    run.zetOnderTest("_FILEMODE(\"txt\",\"overwrite\")_WRITBEGI\nuitvoer B\n_WRITEND\n");
    EXPECT_EQ(run.draai(Goedkeuring), u"[]\n"_s);
    EXPECT_EQ(run.lees(u"uit/Rapporten/Kwartierstaat.test"_s), QByteArray("uitvoer B\n"));
    // A failed comparison leaves the approved file as it was; otherwise the next run would pass
    // unnoticed.
    EXPECT_EQ(run.lees(u"uit/Rapporten/Kwartierstaat.approved"_s), QByteArray("uitvoer A\n"));

    // The same text in another encoding is the same output.
    QByteArray utf16("\xFF\xFE", 2);
    // Plain ASCII becomes UTF-16 little endian by adding a zero byte after each character, behind
    // the byte order mark FF FE.
    for (char c : QByteArray("uitvoer B\n"))
        utf16.append(c).append('\0');
    run.schrijf(u"uit/Rapporten/Kwartierstaat.approved"_s, utf16);
    EXPECT_EQ(run.draai(Goedkeuring), u"[1]\n"_s);
}

TEST(ClsSjabloonParserTestmodus, ApprovalNamesAreDerivedOrGivenAndNeverLeaveTheFolder)
{
    // With two parameters the test name is derived by cutting at the last dot of the whole path,
    // even if that dot is in a folder name: oud.2\Rapport gives oud.test. With four, both names
    // are given. A ".." is refused in either kind of name.
    const struct {
        const char* aanroep;
        const char* uitvoer;
        const char* testbestand;   // below the output folder; empty: none written
    } gevallen[] = {
        {"_TESTAPPR(_PLUGKSTFPATH,\"oud.2\\Rapport\")", "[1]", "oud.test"},
        {"_TESTAPPR(_PLUGKSTFPATH,\"Rapporten/Kwartierstaat.ksj\",\"a/x.t\",\"a/x.ok\")", "[1]", "a/x.t"},
        {"_TESTAPPR(_PLUGKSTFPATH,\"Rapporten/Kwartierstaat.ksj\",\"x.t\")",
         "[Fout - t.ksj [2]: _TESTAPPR heeft twee of vier parameters nodig.\n]", ""},
        {"_TESTAPPR(_PLUGKSTFPATH,\"..\\lokaas\\weg.ksj\")",
         "[Fout - t.ksj [2]: _TESTAPPR: alleen relatieve paden toegestaan\n]", ""},
        {"_TESTAPPR(_PLUGKSTFPATH,\"Rapporten/Kwartierstaat.ksj\",\"../lokaas/x.t\",\"x.ok\")",
         "[Fout - t.ksj [2]: _TESTAPPR: alleen relatieve paden toegestaan\n]", ""},
        {"_TESTAPPR(_PLUGPATH,\"Rapporten/Kwartierstaat.ksj\")", "", ""},
        {"_TESTAPPR(_SURN,\"Rapporten/Kwartierstaat.ksj\")",
         "[Fout - t.ksj [2]: Eerste parameter in _TESTAPPR moet _PLUGPATH of _PLUGKSTFPATH zijn.\n]", ""},
    };
    for (const auto& g : gevallen) {
        // A fresh run per row, so that no approved file of an earlier row takes part.
        Testrun run;
        run.schrijf(u"programma/oud.2/Rapport"_s, "_FILEMODE(\"txt\")_WRITBEGI\nuit\n_WRITEND\n");
        run.schrijf(u"lokaas/weg.ksj"_s, "x");
        run.schrijf(u"lokaas/bewaar.txt"_s, "x");
        const QString uit = run.draai(u"_TESTBEGI\n["_s + QString::fromUtf8(g.aanroep) + u"]\n_TESTEND\n"_s);
        // Matches only the plug-in row, since _PLUGKSTFPATH does not contain this text. The
        // message holds a full path that differs per run, so only its fixed parts are compared.
        if (QByteArray(g.aanroep).contains("_PLUGPATH")) {
            // The plug-in folder holds no such template.
            EXPECT_TRUE(uit.contains(u"Sjabloon "_s) && uit.contains(u"plugin/Rapporten/Kwartierstaat.ksj bestaat niet."_s))
                << uit.toStdString();
            continue;
        }
        EXPECT_EQ(uit, QString::fromUtf8(g.uitvoer) + u'\n') << g.aanroep;
        if (*g.testbestand) {
            EXPECT_TRUE(run.bestaat(u"uit/"_s + QString::fromUtf8(g.testbestand))) << g.aanroep;
        }
        // Also asked of the rows with a refused path: neither the clearing nor the writing may
        // reach this neighbouring folder.
        EXPECT_TRUE(run.bestaat(u"lokaas/bewaar.txt"_s)) << g.aanroep;
        EXPECT_TRUE(run.bestaat(u"lokaas/weg.ksj"_s)) << g.aanroep;
    }
}

TEST(ClsSjabloonParserTestmodus, FileApprovalComparesAFileOfTheOutputFolderWithItsApprovedCopy)
{
    {
        Testrun run;
        run.schrijf(u"uit/Export/Stamboom.ged"_s, "0 HEAD\n");
        EXPECT_EQ(run.draai("_TESTBEGI\n[_TESTFILEAPPR(\"Export/Stamboom.ged\")]\n_TESTEND\n"), u"[1]\n"_s);
        EXPECT_EQ(run.lees(u"uit/Export/Stamboom.approved"_s), QByteArray("0 HEAD\n"));
        // The approved copy made by the first call still holds one line, so the longer file
        // differs and the value is 0.
        run.schrijf(u"uit/Export/Stamboom.ged"_s, "0 HEAD\n1 SOUR x\n");
        EXPECT_EQ(run.draai("_TESTBEGI\n[_TESTFILEAPPR(\"Export/Stamboom.ged\")]\n_TESTEND\n"), u"[]\n"_s);
    }
    // An absolute first path gives no name inside the output folder to derive the approved file
    // from, which is why the second parameter is then required.
    const std::pair<const char*, const char*> fouten[] = {
        {"_TESTFILEAPPR(\"Export/Stamboom.ged\",\"../x.ged\")",
         "_TESTFILEAPPR: alleen relatieve paden toegestaan (2e parameter)"},
        {"_TESTFILEAPPR(\"/etc/hostname\")", "_TESTFILEAPPR: als de eerste parameter geen relatief pad is, moet in de "
                                            "tweede parameter een bestandsnaam worden opgegeven."},
    };
    for (const auto& [aanroep, melding] : fouten) {
        Testrun run;
        run.schrijf(u"uit/Export/Stamboom.ged"_s, "0 HEAD\n");
        EXPECT_EQ(run.draai(u"_TESTBEGI\n["_s + QString::fromUtf8(aanroep) + u"]\n_TESTEND\n"_s),
                  u"[Fout - t.ksj [2]: "_s + QString::fromUtf8(melding) + u"\n]\n"_s);
    }
}

TEST(ClsSjabloonParserTestmodus, TestTokensOutsideABlockOrWithoutTheSwitchOnlyReport)
{
    Teststand voor;
    {
        Sjabloonrun run;
        // Outside a block the action only reports, and _TESTMODE is 0, which leaves the brackets
        // empty.
        EXPECT_EQ(run.draai("_TESTPRIVFILTOFF [_TESTMODE]"),
                  u"Fout - t.ksj [1]: _TESTPRIVFILTOFF kan alleen binnen _TESTBEGI en _TESTEND gebruikt worden.\n"
                  " []"_s);
    }
    {
        Sjabloonrun run;
        // Without the switch the preprocessor refuses the block; as a warning the block is passed over.
        EXPECT_EQ(run.draai("_TESTBEGI\n_TESTPRIVFILTOFF\n_TESTEND\n"), u"Fout - t.ksj [1]: Onbekende tag _TESTBEGI"_s);
    }
    voor.verwachtOngewijzigd();
}

TEST(ClsSjabloonParserTestmodus, TestActionsSetThePersonAndTheSettingsUntilTheRunEnds)
{
    Teststand voor;
    {
        Testrun run;
        const QString uit = run.draai(
            "_TESTBEGI\n[_TESTMODE]_TESTGOTOPERS(\"12\")_TESTAANTALGENERATIESINLEVENSLOOP(100)"
            "_TESTGEDCOMVERSIE(\"7.0\")_TESTGEDCOMTUSSENVOEGSELAPART(\"Ja\")_TESTPRIVFILTOFF\n"
            "_TESTEXECGEDCEXPO(\"..\\weg.ged\")\n_TESTEND\n[_TESTMODE]");
        // Within the block _TESTMODE is 1, after it 0. The refused export reports its error and
        // the run goes on to the end.
        EXPECT_EQ(uit, u"[1]Fout - t.ksj [3]: _TESTEXECGEDCEXPO: alleen relatieve paden toegestaan\n[]"_s);
        EXPECT_EQ(run.map.parser.TestPersoon, 12);
        // 100 is brought down to the upper limit of 62. These settings outlast the block and are
        // still in force after draai returns.
        EXPECT_EQ(Nseigenschappen::MaxMainScreen, 62);
        EXPECT_EQ(Nsinstellingen::PreferencesGedcom.ExportVersion, 2);
        EXPECT_TRUE(Nsinstellingen::PreferencesGedcom.UseSpfx);
        // The end of the block gave the privacy switches back.
        EXPECT_EQ(Nsinstellingen::PreferencesPrivacy.Active, voor.privacy);
        EXPECT_EQ(PrivacyModusPerThread::HuidigeModus(), voor.modus);

        // Zero, negative and unreadable numbers all end at the lower limit of 1, while 7 is taken
        // as it is. A version text that is not recognised gives 0, and 5.5.1 gives 1.
        const struct {
            const char* parameter;
            int32_t generaties;
            int32_t versie;
        } gevallen[] = {{"0", 1, 0}, {"-5", 1, 0}, {"x", 1, 0}, {"7", 7, 1}};
        for (const auto& g : gevallen) {
            Testrun run;
            const QString p = QString::fromUtf8(g.parameter);
            run.draai(u"_TESTBEGI\n_TESTAANTALGENERATIESINLEVENSLOOP(\""_s + p + u"\")_TESTGEDCOMVERSIE(\""_s
                      + (g.versie ? u"5.5.1"_s : p) + u"\")_TESTGEDCOMTUSSENVOEGSELAPART(\"ja\")\n_TESTEND\n"_s);
            EXPECT_EQ(Nseigenschappen::MaxMainScreen, g.generaties) << g.parameter;
            EXPECT_EQ(Nsinstellingen::PreferencesGedcom.ExportVersion, g.versie) << g.parameter;
            // Only the spelling "Ja" was seen to switch this on; the lower-case "ja" of this row
            // turns off what the outer run had set.
            EXPECT_FALSE(Nsinstellingen::PreferencesGedcom.UseSpfx);
        }
    }
    // The settings were the test's own.
    voor.verwachtOngewijzigd();
}

TEST(ClsSjabloonParserTestmodus, ARunEndedInsideItsBlockLeavesTheSwitchesAndSettingsAsTheyWere)
{
    Teststand voor;
    const char* begin = "_TESTBEGI\n_TESTPRIVFILTOFF_TESTGEDCOMVERSIE(\"7.0\")_TESTAANTALGENERATIESINLEVENSLOOP(9)\n";
    {
        // The step budget ends the run inside the block.
        Testrun run;
        // The loop has no condition that ends it, so the budget of 200 steps is what stops the
        // run, before _TESTEND is reached.
        run.map.parser.MaximaleStappen = 200;
        run.draai(QString::fromUtf8(begin) + u"_LOOPBEGI\nx\n_LOOPEND\n_TESTEND\n"_s);
        // The block switches are back as soon as draai returns; the other settings are compared
        // only after the run object is gone.
        EXPECT_FALSE(Nskestrum::TestblokActief);
        EXPECT_EQ(Nsinstellingen::PreferencesPrivacy.Active, voor.privacy);
    }
    voor.verwachtOngewijzigd();
    {
        // An exception passes out of the run from inside the block.
        Testrun run;
        WerpendeRegeluitvoer werpend;
        run.map.parser.Draad = &werpend;
        EXPECT_THROW(run.draai(QString::fromUtf8(begin) + u"_WRITBEGI\nx\n_WRITEND\n_TESTEND\n"_s), std::runtime_error);
        // The exception skipped the end of the block, so the switch is still on here. The
        // destruction of the run object has to put it back, which the check after this scope
        // confirms.
        EXPECT_TRUE(Nskestrum::TestblokActief);
    }
    voor.verwachtOngewijzigd();
}

TEST(ClsSjabloonParserTestmodus, ASubRunEndedByAnExceptionWritesItsMessageFileAndTheComparisonReportsTheMissingFile)
{
    Testrun run;
    WerpendeRegeluitvoer werpend;
    run.map.parser.Draad = &werpend;
    // Unlike in the test before, the exception does not leave draai: the approval catches it in
    // its sub-run and carries on with the comparison.
    const QString uit = run.draai(Goedkeuring);
    // The comparison cannot read what was never written: an error and the value 0.
    EXPECT_TRUE(uit.startsWith(u"[Fout - t.ksj [2]: Bestand "_s) && uit.endsWith(u" kan niet worden gelezen.\n]\n"_s))
        << uit.toStdString();
    // The message file is written even though the output failed, and it ends with the text of the
    // exception.
    EXPECT_TRUE(run.lees(u"uit/Rapporten/Kwartierstaat.venster"_s).endsWith("Afgebroken met fout: schijf vol"))
        << run.lees(u"uit/Rapporten/Kwartierstaat.venster"_s).toStdString();
}
