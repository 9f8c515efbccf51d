/*
 * Builds reports in temporary folders and reads the written HTML back. A ClsRapportIntern collects
 * its body in tekst and is completed by finish() or, failing that, by its destructor; the tests
 * cover both ways, with and without an output path, since the path decides whether the report is
 * just written or also shown. Rapportomgeving records what was shown. The Nsrapportmap tests at
 * the end cover the job folders such shown reports are put in: how they are numbered, recognised
 * and removed.
 */
#include "reports/ClsRapportIntern.h"
#include "reports/Nsrapportmap.h"
#include "reports/RapportTesthulp.h"
#include "util/ClsLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

using namespace Rapporttest;
using namespace Qt::StringLiterals;

namespace {

// The exact opening of a document with title T and no font set. It is compared character for
// character, so a change to the style sheet in the writer must be repeated here.
const QString Kop =
    u"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"
    u"<style type=text/css> body,td{ font-family: Verdana, Helvetica, sans-serif; font-size: 10pt;}"
    u".navul {color: #000000;text-decoration: underline;}A.nav {color: #000000;text-decoration: none;}"
    u"A.link {color: #0000FF;text-decoration: none;}A.hover {helvetica;text-decoration: underline;}"
    u"</style><title>T</title></head><body>"_s;

TEST(ClsRapportIntern, FinishWritesHeadBodyAndFooterAsUtf8WithoutMarkToTheOutputFileInANewFolder)
{
    Rapportomgeving omgeving;
    const QString pad = omgeving.bestand(u"nieuw/diep/lijst.html"_s);
    {
        // The block ends the report's life before the file is read. As finish() has already run,
        // the destructor may add nothing: a second footer would break the full comparison below.
        ClsRapportIntern rapport(u"T"_s, pad);
        rapport.tekst += u"<p>Één & <b>vet</b></p>"_s;
        rapport.finish();
        EXPECT_EQ(rapport.pad(), pad);
    }
    const QByteArray bytes = leesBytes(pad);
    ASSERT_FALSE(bytes.isEmpty());
    // These three bytes are the UTF-8 byte order mark.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(bytes),
              Kop + u"<p>Één & <b>vet</b></p><p><small>Gegenereerd met Kestrum-</small></p></body></html>"_s);
    EXPECT_TRUE(omgeving.getoond.empty());
}

TEST(ClsRapportIntern, HeadAndFooterFollowTheFontAndUserSettings)
{
    struct Geval {
        QString font;
        QString gebruiker;
        QString kopDeel;
        QString voet;
    };
    const Geval gevallen[] = {
        {u""_s, u""_s, u"font-family: Helvetica, sans-serif;"_s, u"Kestrum-</small>"_s},
        {u"Arial"_s, u"Piet & Co"_s, u"font-family: Arial, Helvetica, sans-serif;"_s,
         u"Kestrum- door Piet & Co</small>"_s},
    };
    for (const Geval& geval : gevallen) {
        Rapportomgeving omgeving;
        Nsinstellingen::PreferencesReport.Font = geval.font;
        Nsinstellingen::PreferencesUser.Name = geval.gebruiker;
        const QString pad = omgeving.bestand(u"a.html"_s);
        // The temporary is destroyed at the end of this statement, so the file is complete when it
        // is read on the next line.
        ClsRapportIntern(u""_s, pad).finish();
        const QString document = lees(pad);
        EXPECT_TRUE(document.contains(geval.kopDeel)) << document.toStdString();
        EXPECT_TRUE(document.contains(u"<title></title>"_s));
        EXPECT_TRUE(document.contains(geval.voet)) << document.toStdString();
        // The name is a global setting that ends up in the footer, and the full comparison in the
        // first test counts on an empty one.
        Nsinstellingen::PreferencesUser.Name.clear();
    }
}

TEST(ClsRapportIntern, TheTitleIsEscapedAsPlainTextWhileTheBodyIsWrittenAsItIs)
{
    Rapportomgeving omgeving;
    const QString pad = omgeving.bestand(u"t.html"_s);
    {
        // finish() is not called here; leaving the block makes the destructor write the file.
        ClsRapportIntern rapport(u"<&> </title><script>alert(1)</script>"_s, pad);
        rapport.tekst += u"<i>x</i>"_s;
    }
    const QString document = lees(pad);
    EXPECT_TRUE(document.contains(
        u"<title>&lt;&amp;&gt; &lt;/title&gt;&lt;script&gt;alert(1)&lt;/script&gt;</title>"_s))
        << document.toStdString();
    EXPECT_EQ(romp(document), u"<i>x</i>"_s);
}

TEST(ClsRapportIntern, WithoutAnOutputFileEachReportGetsItsOwnJobFolderAndIsShown)
{
    Rapportomgeving omgeving;
    ClsRapportIntern(u"Een"_s, QString()).finish();
    ClsRapportIntern(u"Twee"_s, QString()).finish();
    // Stops the test when a report is missing, since the two entries are indexed next.
    ASSERT_EQ(omgeving.getoond.size(), 2u);
    const auto& [pad1, map1] = omgeving.getoond[0];
    const auto& [pad2, map2] = omgeving.getoond[1];
    EXPECT_NE(map1, map2);
    // Shown under its title, not under the temporary file's name.
    EXPECT_EQ(omgeving.titels, (std::vector<QString>{u"Een"_s, u"Twee"_s}));
    for (const auto& [pad, map] : omgeving.getoond) {
        EXPECT_TRUE(Nsrapportmap::LigtStriktBinnen(map, omgeving.uitvoermap()));
        // Both files have the same name, so it is the separate folder that keeps the second report
        // from overwriting the first. The folder is recorded with its closing slash.
        EXPECT_EQ(pad, map + u"tmpkestrum.html"_s);
        const QString document = lees(pad);
        // The footer of a shown report carries the version and the moment.
        EXPECT_TRUE(document.contains(u"Gegenereerd met Kestrum-versie "_s)) << document.toStdString();
    }
    EXPECT_TRUE(lees(pad1).contains(u"<title>Een</title>"_s));
    EXPECT_TRUE(lees(pad2).contains(u"<title>Twee</title>"_s));
}

TEST(ClsRapportIntern, AnExceptionWhileTheBodyIsBuiltStillFinishesAndShowsThePartialDocument)
{
    Rapportomgeving omgeving;
    // Unwinding destroys the report before the exception reaches this check, so the file is
    // written and shown by the destructor alone.
    EXPECT_THROW(
        {
            ClsRapportIntern rapport(u"T"_s, QString());
            rapport.tekst += u"<p>half"_s;
            throw std::logic_error("onderbroken");
        },
        std::logic_error);
    ASSERT_EQ(omgeving.getoond.size(), 1u);
    EXPECT_TRUE(romp(lees(omgeving.getoond[0].first)).startsWith(u"<p>half"_s));
}

TEST(ClsRapportIntern, AFileThatCannotBeWrittenThrowsFromFinishButNeverFromTheDestructor)
{
    Rapportomgeving omgeving;
    // A folder stands where the file should be.
    const QString bezet = omgeving.bestand(u"bezet.html"_s);
    // Opening a path for writing fails when a folder has that name, whatever the rights of the
    // user running the test.
    ASSERT_TRUE(QDir().mkpath(bezet));
    {
        ClsRapportIntern rapport(u"T"_s, bezet);
        // The destructor still runs at the end of this block, after finish() has failed, and must
        // not throw either. A destructor that throws during unwinding would end the whole program,
        // which the next case would bring to light.
        EXPECT_THROW(rapport.finish(), std::runtime_error);
    }
    // Left to the destructor, the same failure is logged and swallowed, also while
    // another exception passes through.
    EXPECT_THROW(
        {
            ClsRapportIntern rapport(u"T"_s, bezet);
            throw std::logic_error("eerst");
        },
        std::logic_error);
    // A path without a folder part cannot be made either.
    EXPECT_THROW(ClsRapportIntern(u"T"_s, u"los.html"_s).finish(), std::runtime_error);
    EXPECT_TRUE(omgeving.getoond.empty());
}

TEST(Nsrapportmap, LigtStriktBinnenHoldsOnlyForPathsBelowTheBaseAfterCleaning)
{
    // Each path is judged against the base /r/uit/. "/r/uit/12/.." cleans to the base itself and
    // is not strictly inside; "/r/uitx/1" shares the leading text but not the folder, so comparing
    // prefixes without the slash would be wrong.
    const struct {
        const char16_t* map;
        bool binnen;
    } gevallen[] = {
        {u"/r/uit/12", true},         {u"/r/uit/12/", true},     {u"/r/uit/a/b", true},
        {u"/r/uit", false},           {u"/r/uit/", false},       {u"/r/uit/12/..", false},
        {u"/r/uit/../x", false},      {u"/r/uitx/1", false},     {u"r/uit/1", false},
        // The folders are the system's: a backslash is a character of a name.
        {u"", false},                 {u"\\r\\uit\\7", false}, {u"/r/uit/a\\b", true},
    };
    for (const auto& geval : gevallen)
        EXPECT_EQ(Nsrapportmap::LigtStriktBinnen(QString::fromUtf16(geval.map), u"/r/uit/"_s), geval.binnen)
            << QString::fromUtf16(geval.map).toStdString();
}

TEST(Nsrapportmap, MaakJobmapSkipsANumberThatIsAlreadyTaken)
{
    Rapportomgeving omgeving;
    const QString eerste = Nsrapportmap::MaakJobmap(omgeving.uitvoermap());
    const qulonglong nummer = QDir(eerste).dirName().toULongLong();
    // toULongLong gives 0 for a name that is not a number, so this also checks that the folder is
    // named by its number.
    ASSERT_GT(nummer, 0u);
    // Another instance took the next number meanwhile.
    ASSERT_TRUE(QDir().mkdir(omgeving.uitvoermap() + QString::number(nummer + 1)));
    // If the first folder was 7, then 8 was taken by hand above and this call must return 9 rather
    // than fail or reuse 8.
    const QString tweede = Nsrapportmap::MaakJobmap(omgeving.uitvoermap());
    EXPECT_EQ(QDir(tweede).dirName().toULongLong(), nummer + 2);
}

TEST(Nsrapportmap, VerwijderJobmapRemovesLinksNotTheirTargetsAndRefusesFoldersOutsideTheBase)
{
    Rapportomgeving omgeving;
    const QString buiten = omgeving.bestand(u"buiten"_s);
    ASSERT_TRUE(QDir().mkpath(buiten));
    QFile bewaard(buiten + u"/bewaard.txt"_s);
    ASSERT_TRUE(bewaard.open(QIODevice::WriteOnly));
    bewaard.close();

    const QString job = Nsrapportmap::MaakJobmap(omgeving.uitvoermap());
    ASSERT_TRUE(QDir().mkpath(job + u"sub"_s));
    // The link sits one level down, so the removal meets it while descending. Following it would
    // delete bewaard.txt, which lies outside the job folder.
    ASSERT_EQ(::symlink(QFile::encodeName(buiten).constData(), QFile::encodeName(job + u"sub/link"_s).constData()), 0);

    // Three refusals: a folder elsewhere, the base itself, and a path that starts in the job
    // folder but climbs out. With job uit/7/, the last one leads to the parent of uit.
    EXPECT_FALSE(Nsrapportmap::VerwijderJobmap(buiten, omgeving.uitvoermap()));
    EXPECT_FALSE(Nsrapportmap::VerwijderJobmap(omgeving.uitvoermap(), omgeving.uitvoermap()));
    EXPECT_FALSE(Nsrapportmap::VerwijderJobmap(job + u"../.."_s, omgeving.uitvoermap()));
    EXPECT_TRUE(QFileInfo::exists(job));

    EXPECT_TRUE(Nsrapportmap::VerwijderJobmap(job, omgeving.uitvoermap()));
    EXPECT_FALSE(QFileInfo::exists(job));
    EXPECT_TRUE(QFileInfo::exists(buiten + u"/bewaard.txt"_s));
}

} // namespace
