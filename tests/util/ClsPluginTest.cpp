#include "util/ClsPlugin.h"

#include <gtest/gtest.h>

namespace {

// Joins the numbers so that one comparison covers all four and a failure shows them together.
QString vierGetallen(const ClsProgrammaVersie& v)
{
    return QStringLiteral("%1.%2.%3.%4").arg(v.hoofdnummer).arg(v.subnummer).arg(v.rcNummer).arg(v.testNummer);
}

QStringList regels(const char* tekst)
{
    // Splits on LF alone, so texts with CR LF keep a CR at the end of each line, which the reader
    // has to strip.
    return QString::fromUtf8(tekst).split(u'\n');
}

} // namespace

TEST(ClsPlugin, Defaults)
{
    const ClsPlugin p(QStringLiteral("Rapporten"), QStringLiteral("/plug/Rapporten"));
    EXPECT_EQ(p.pluginname, u"Rapporten");
    EXPECT_EQ(p.map, u"/plug/Rapporten");
    for (const ClsProgrammaVersie* v : {&p.version, &p.currentversion}) {
        EXPECT_EQ(vierGetallen(*v), u"0.0.0.0");
        // True for a version that has not been read; reading a value, even a malformed one, makes
        // it false.
        EXPECT_TRUE(v->testOrdening);
        EXPECT_EQ(v->status, 0);
    }
    // Unlike the other two versions this one starts as that of the running program, not as zero.
    EXPECT_TRUE(p.kestrumversion.gelijk(ClsProgrammaVersie::ditProgramma()));
    EXPECT_EQ(p.kestrumversion.status, 0);
    EXPECT_TRUE(p.download.isEmpty() && p.info.isEmpty() && p.versionfile.isEmpty() && p.author.isEmpty());
    EXPECT_EQ(p.type, 3);
    EXPECT_FALSE(p.inGebruik);
    EXPECT_TRUE(p.nieuwsteOnbekend);
    EXPECT_FALSE(p.checkautoupdate);
}

TEST(ClsPlugin, ReadsEveryKey)
{
    ClsPlugin p(QStringLiteral("oud"), QStringLiteral("map"));
    // Keys match in any case and with spaces around them. A value runs from the first "=" to the
    // end of the line and is trimmed at its ends, so the later "=" signs in the download line and
    // the tab inside the author are kept. The section line is skipped.
    const QStringList beschrijving = regels(" Version = 1.2 \r\n"
                                            "PLUGINNAME=Bonus rapporten\r\n"
                                            "author= Jan\tde Vries \r\n"
                                            "versionfile=https://example.org/bonus.kplg\r\n"
                                            "download=https://example.org/get?a=1&b=2\r\n"
                                            "info=https://example.org/info\r\n"
                                            "currentversion=1.3.0.2\r\n"
                                            "kestrumversion=11\r\n"
                                            "type=0\r\n"
                                            "[sectie]\r\n"
                                            "checkautoupdate=True");
    EXPECT_TRUE(p.LeesBeschrijving(beschrijving));
    EXPECT_EQ(vierGetallen(p.version), u"1.2.0.0");
    EXPECT_FALSE(p.version.testOrdening);
    EXPECT_EQ(p.pluginname, u"Bonus rapporten");
    EXPECT_EQ(p.author, u"Jan\tde Vries");
    EXPECT_EQ(p.versionfile, u"https://example.org/bonus.kplg");
    EXPECT_EQ(p.download, u"https://example.org/get?a=1&b=2");
    EXPECT_EQ(p.info, u"https://example.org/info");
    EXPECT_EQ(vierGetallen(p.currentversion), u"1.3.0.2");
    EXPECT_EQ(vierGetallen(p.kestrumversion), u"11.0.0.0");
    EXPECT_FALSE(p.kestrumversion.testOrdening);
    EXPECT_TRUE(p.checkautoupdate);
    // Only the creator sets these.
    EXPECT_EQ(p.type, 3);
    EXPECT_EQ(p.map, u"map");
    EXPECT_TRUE(p.nieuwsteOnbekend);
}

TEST(ClsPlugin, CheckAutoUpdateTakesTheLastLine)
{
    struct Geval {
        const char* tekst;
        bool verwacht;
    };
    const Geval gevallen[] = {
        {"checkautoupdate=TRUE", true},         {"checkautoupdate=yes", false},
        {"checkautoupdate=1", false},           {"checkautoupdate=", false},
        {"checkautoupdate=true\ncheckautoupdate=false", false},
        {"checkautoupdate=false\ncheckautoupdate= true ", true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        ClsPlugin p;
        // Starts from the opposite value, so the test fails if the line leaves the field alone. A
        // value such as "yes" must therefore set it to false, not just be ignored.
        p.checkautoupdate = !g.verwacht;
        EXPECT_TRUE(p.LeesBeschrijving(regels(g.tekst)));
        EXPECT_EQ(p.checkautoupdate, g.verwacht);
    }
}

TEST(ClsPlugin, RejectsTextsThatAreNoDescription)
{
    // None of these has a key followed by "=" on its first line. The valid version line that
    // follows in most of them must not rescue the text.
    const char* teksten[] = {
        "[Plugin]\nversion=2.0",  "; opmerking\nversion=2.0", "\nversion=2.0",
        "version 2.0\nversion=2.0", "=2.0\nversion=2.0",      "<!DOCTYPE html>\n<p>currentversion=99</p>",
        "PK\x03\x04",
    };
    for (const char* tekst : teksten) {
        SCOPED_TRACE(tekst);
        ClsPlugin p(QStringLiteral("naam"));
        EXPECT_FALSE(p.LeesBeschrijving(regels(tekst)));
        // Name and version are unchanged, so a refused text has not been applied in part.
        EXPECT_EQ(p.pluginname, u"naam");
        EXPECT_EQ(vierGetallen(p.version), u"0.0.0.0");
        EXPECT_TRUE(p.version.testOrdening);
    }
    ClsPlugin p;
    EXPECT_FALSE(p.LeesBeschrijving(nullptr));
    EXPECT_FALSE(p.LeesBeschrijving(QStringList()));
}

TEST(ClsPlugin, MalformedVersionsBecomeZeroWithoutThrowing)
{
    // In turn: no number, an empty part in the middle, five parts, text behind the number, and a
    // number too large for 32 bits.
    const char* waarden[] = {"abc", "1..2", "1.2.3.4.5", "11.0 RC 1", "99999999999"};
    for (const char* waarde : waarden) {
        SCOPED_TRACE(waarde);
        ClsPlugin p;
        // A nonzero start shows that the malformed line really overwrites the version with zero.
        p.version = ClsProgrammaVersie(5, 0, 0, 0);
        // Begins with a valid line, so that the text is accepted and the versions are reached.
        const QStringList beschrijving = regels("pluginname=x") << QStringLiteral("version=%1").arg(waarde)
                                                                << QStringLiteral("currentversion=%1").arg(waarde)
                                                                << QStringLiteral("kestrumversion=%1").arg(waarde)
                                                                << QStringLiteral("author=verder");
        bool gelezen = false;
        EXPECT_NO_THROW(gelezen = p.LeesBeschrijving(beschrijving));
        EXPECT_TRUE(gelezen);
        for (const ClsProgrammaVersie* v : {&p.version, &p.currentversion, &p.kestrumversion}) {
            EXPECT_EQ(vierGetallen(*v), u"0.0.0.0");
            EXPECT_FALSE(v->testOrdening);
            EXPECT_EQ(v->status, 0);
        }
        // The lines after it are still read.
        EXPECT_EQ(p.author, u"verder");
    }
}

TEST(ClsPlugin, EmptyAndShortVersionValues)
{
    ClsPlugin p;
    EXPECT_TRUE(p.LeesBeschrijving(regels("version=\ncurrentversion=2\nkestrumversion=1.")));
    EXPECT_EQ(vierGetallen(p.version), u"0.0.0.0");
    EXPECT_EQ(vierGetallen(p.currentversion), u"2.0.0.0");
    EXPECT_EQ(vierGetallen(p.kestrumversion), u"1.0.0.0");
}
