/*
 * Checks the number helpers for template values and the path rules that keep a template's output
 * inside its allowed folders. The path tests share a temporary tree with an output folder, a decoy
 * folder next to it and a link from the first to the second, so that a path can look inside by its
 * text and still lead out. One-off checks come first, then a checker object that is kept between
 * calls: it has to agree with the one-off functions when it is reused, and it has to notice when
 * the tree changes under it.
 */
#include "SjabloonTesthulp.h"

#include "templates/ClsSjabloonPadcontrole.h"
#include "templates/NsSjabloonPaden.h"
#include "templates/SjabloonWaarden.h"

#include <QTemporaryDir>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;

TEST(SjabloonWaarden, ComparisonOperandsAndAncestorNumbers)
{
    // Starts at 7 so the later 0 is seen to be written by the call: text that is no number resets
    // the value, it does not leave the old one. The largest 32-bit value itself already counts as
    // text.
    int32_t getal = 7;
    EXPECT_EQ(WaardeSoortVanTekst(getal, u"42"_s), WaardeSoortGetal);
    EXPECT_EQ(getal, 42);
    EXPECT_EQ(WaardeSoortVanTekst(getal, u"4a"_s), WaardeSoortTekst);
    EXPECT_EQ(getal, 0);
    EXPECT_EQ(WaardeSoortVanTekst(getal, u"2147483647"_s), WaardeSoortTekst);

    // One operand is typed as text and the other as a number. An empty text gives way and becomes
    // the number 0, so the pair compares as 0 and 5.
    int32_t g1 = 0, g2 = 5, s1 = WaardeSoortTekst, s2 = WaardeSoortGetal;
    MaakWaardeSoortenGelijk(g1, QString(), s1, g2, u"5"_s, s2);
    EXPECT_EQ(std::tie(s1, s2, g1, g2), std::make_tuple(WaardeSoortGetal, WaardeSoortGetal, 0, 5));
    // With the sides swapped, "vijf" cannot be read as a number, so the number side turns into
    // text instead and both numeric values end at 0, also the one that held 5.
    g1 = 5, g2 = 0, s1 = WaardeSoortGetal, s2 = WaardeSoortTekst;
    MaakWaardeSoortenGelijk(g1, u"5"_s, s1, g2, u"vijf"_s, s2);
    EXPECT_EQ(std::tie(s1, s2, g1, g2), std::make_tuple(WaardeSoortTekst, WaardeSoortTekst, 0, 0));

    // Halving works on the digits and drops the remainder, 123 giving 61 and 1 giving 0. The
    // 30-digit case does not fit any built-in integer, so an implementation that converts to one
    // fails here.
    EXPECT_EQ(HalveerGetalTekst(u"1"_s), u"0"_s);
    EXPECT_EQ(HalveerGetalTekst(u"10"_s), u"5"_s);
    EXPECT_EQ(HalveerGetalTekst(u"123"_s), u"61"_s);
    EXPECT_EQ(HalveerGetalTekst(u"123456789012345678901234567890"_s), u"61728394506172839450617283945"_s);
    EXPECT_EQ(VerdubbelGetalTekst(u"5"_s), u"10"_s);
    EXPECT_EQ(VerdubbelGetalTekstPlusEen(u"5"_s), u"11"_s);
    // An empty text stays empty when doubled, yet doubling plus one makes it "1".
    EXPECT_EQ(VerdubbelGetalTekst(QString()), QString());
    EXPECT_EQ(VerdubbelGetalTekstPlusEen(QString()), u"1"_s);
    // The carry runs through all twenty digits and adds a twenty-first in front.
    EXPECT_EQ(VerdubbelGetalTekst(u"99999999999999999999"_s), u"199999999999999999998"_s);
}

namespace {

// An output folder with a decoy beside it, a sibling differing in case, and a link out.
struct Mappen {
    Mappen()
    {
        QDir(root.path()).mkpath(u"uit/sub"_s);
        QDir(root.path()).mkpath(u"Uit"_s);
        QDir(root.path()).mkpath(u"lokaas"_s);
        SchrijfBestand(pad(u"lokaas/geheim.jpg"_s), "geheim");
        // EXPECT and not ASSERT, since a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_EQ(symlink(pad(u"lokaas"_s).toLocal8Bit().constData(), pad(u"uit/link"_s).toLocal8Bit().constData()), 0);
    }
    // Takes names relative to the root only; QTemporaryDir gives an empty string for an absolute
    // one.
    QString pad(const QString& naam) const { return root.filePath(naam); }
    QTemporaryDir root;
};

}

TEST(NsSjabloonPaden, LigtBinnenRefusesEveryWayOut)
{
    Mappen m;
    const QStringList uit{m.pad(u"uit"_s)};
    struct Geval {
        QString pad;
        bool binnen;
    };
    // Relative paths are resolved against the output folder, and the folder itself counts as
    // inside. "link/x.html" stays inside by its text but leaves through the link, and "uitje"
    // begins with the same letters as "uit", so a plain comparison of prefixes would let it in.
    const Geval gevallen[] = {
        {u"sub/a.html"_s, true},
        {u"sub\\nieuw\\a.html"_s, true},
        {u"a.html"_s, true},
        {m.pad(u"uit/sub/a.html"_s), true},
        {m.pad(u"uit"_s), true},
        {u"../lokaas/x.html"_s, false},
        {u"sub/../../lokaas/x.html"_s, false},
        {u"..\\lokaas\\x.html"_s, false},
        {m.pad(u"lokaas/x.html"_s), false},
        {u"/etc/passwd"_s, false},
        {u"link/x.html"_s, false},
        {m.pad(u"Uit/x.html"_s), false},
        {m.pad(u"uitje/x.html"_s), false},
        {QString(), false},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(NsSjabloonPaden::LigtBinnen(g.pad, uit, m.pad(u"uit"_s)), g.binnen) << g.pad.toStdString();
}

TEST(NsSjabloonPaden, AbsoluutCleansAPathAndRefusesAClimb)
{
    // Any ".." part gives an empty result, even where the path would stay below the root, as in
    // "/a/../b"; names that only begin or end with dots are kept. "\a\..\b" does not start with a
    // slash, so it is read as relative, its backslashes separate and the climb is found.
    const std::pair<QString, QString> gevallen[] = {
        {u"/"_s, u"/"_s},
        {u"/a/b.html"_s, u"/a/b.html"_s},
        {u"/a/b/"_s, u"/a/b"_s},
        {u"/a//b"_s, u"/a/b"_s},
        {u"//a/b"_s, u"/a/b"_s},
        {u"/a/./b/."_s, u"/a/b"_s},
        // An absolute path is the system's: a backslash is part of a name.
        {u"/a\\b\\"_s, u"/a\\b\\"_s},
        {u"/a/.b/..c/b."_s, u"/a/.b/..c/b."_s},
        {u"/a/../b"_s, QString()},
        {u"/a/.."_s, QString()},
        {u"\\a\\..\\b"_s, QString()},
        {u"b/c/"_s, u"/basis/b/c"_s},
        {u"./b"_s, u"/basis/b"_s},
        {QString(), QString()},
    };
    for (const auto& [pad, verwacht] : gevallen)
        EXPECT_EQ(NsSjabloonPaden::Absoluut(pad, u"/basis"_s), verwacht) << pad.toStdString();
}

// What a template writes reads "\\" as "/" but in the folder the system gave at its start.
TEST(NsSjabloonPaden, UitSjabloonReadsABackslashAsASeparatorOnlyWhereTheTemplateWroteIt)
{
    Mappen m;
    // On this system a backslash may be part of a folder name, so this makes one folder "uit\map"
    // and not two levels. The cases below need it to exist on disk.
    QDir(m.root.path()).mkpath(u"uit\\map"_s);
    const std::pair<QString, QString> gevallen[] = {
        {u"sub\\deel\\p.html"_s, u"sub/deel/p.html"_s},
        {u"\\x"_s, u"/x"_s},
        // A folder the wizard wrote whole, not there yet: its backslash is part of a name.
        {m.pad(u"uit/Mijn\\site/"_s), m.pad(u"uit/Mijn\\site/"_s)},
        // _FILEPATH followed by what the template wrote.
        {m.pad(u"uit/"_s) + u"sub\\b.txt"_s, m.pad(u"uit/sub/b.txt"_s)},
        {m.pad(u"uit"_s) + u"\\sub\\b.txt"_s, m.pad(u"uit/sub/b.txt"_s)},
        {m.pad(u"uit\\map"_s) + u"\\sub\\b.txt"_s, m.pad(u"uit\\map/sub/b.txt"_s)},
        {m.pad(u"uit\\map/"_s) + u"sub\\b.txt"_s, m.pad(u"uit\\map/sub/b.txt"_s)},
        {QString(), QString()},
    };
    for (const auto& [tekst, verwacht] : gevallen)
        EXPECT_EQ(NsSjabloonPaden::UitSjabloon(tekst), verwacht) << tekst.toStdString();
}

TEST(NsSjabloonPaden, PadAliassenCopiesOnlyFilesInsideTheirAliasFolder)
{
    Mappen m;
    QDir(m.root.path()).mkpath(u"materiaal/foto"_s);
    SchrijfBestand(m.pad(u"materiaal/foto/a.jpg"_s), "a");
    SchrijfBestand(m.pad(u"materiaal/b.jpg"_s), "b1");
    SchrijfBestand(m.pad(u"materiaal/foto/b.jpg"_s), "b2");
    // The two b.jpg files differ in content, so the copy in the output folder shows which
    // reference supplied it.
    MateriaalMappen mappen;
    mappen.materiaal = m.pad(u"materiaal"_s);
    mappen.alias[1] = m.pad(u"materiaal/foto"_s);
    const QString tekst = u"<img src=\"$MATERIAAL\\foto\\a.jpg\"> \"$MATERIAAL\\b.jpg\" \"$AliasKestrum2map\\b.jpg\" "
                          u"\"$MATERIAAL\\..\\lokaas\\geheim.jpg\" \"$materiaal\\foto\\a.jpg\" $MATERIAAL\\zonder"_s;
    const QStringList geweigerd = NsSjabloonPaden::PadAliassen(tekst, m.pad(u"uit"_s), mappen);
    EXPECT_EQ(LeesBestand(m.pad(u"uit/a.jpg"_s)), "a");
    // The first of two files with one name is the one copied.
    EXPECT_EQ(LeesBestand(m.pad(u"uit/b.jpg"_s)), "b1");
    EXPECT_FALSE(QFileInfo::exists(m.pad(u"uit/geheim.jpg"_s)));
    // Copies land directly in the output folder without their subfolder, so both b.jpg references
    // want one name. The one that comes second is skipped without being counted as refused.
    EXPECT_EQ(geweigerd.size(), 1);
    EXPECT_EQ(QDir(m.pad(u"lokaas"_s)).entryList(QDir::Files), QStringList{u"geheim.jpg"_s});
}

TEST(ClsSjabloonPadcontrole, AKeptCheckAnswersAsTheOneOffCheckAtEveryUse)
{
    Mappen m;
    SchrijfBestand(m.pad(u"uit/sub/bestaat.html"_s), "x");
    EXPECT_EQ(symlink(m.pad(u"uit/sub"_s).toLocal8Bit().constData(), m.pad(u"uit/binnenlink"_s).toLocal8Bit().constData()),
              0);
    // The trailing slash is deliberate: the allowed folder is given in another form than the base
    // folder in the calls below.
    const QStringList uit{m.pad(u"uit/"_s)};
    const QString paden[] = {
        u"sub/a.html"_s, u"sub\\nieuw\\a.html"_s, u"sub/bestaat.html"_s, u"sub/bestaat.html/x"_s, u"binnenlink/a.html"_s,
        m.pad(u"uit"_s), u"../lokaas/x.html"_s, u"link/x.html"_s, u"link/geheim.jpg"_s, m.pad(u"Uit/x.html"_s),
        m.pad(u"uitje/x.html"_s), m.pad(u"lokaas/geheim.jpg"_s), u"/etc/passwd"_s,
    };
    ClsSjabloonPadcontrole controle;
    // The second round asks the same object again, so answers that rest on what it kept are
    // compared with fresh ones too.
    for (int keer = 0; keer < 2; ++keer) {
        for (const QString& pad : paden) {
            EXPECT_EQ(controle.LigtBinnen(pad, uit, m.pad(u"uit"_s)), NsSjabloonPaden::LigtBinnen(pad, uit, m.pad(u"uit"_s)))
                << pad.toStdString();
            EXPECT_EQ(controle.Opgelost(pad, m.pad(u"uit"_s)), NsSjabloonPaden::Opgelost(pad, m.pad(u"uit"_s)))
                << pad.toStdString();
            // The check that gives the resolved forms gives those of the two checks above.
            QString map = u"onveranderd"_s;
            const bool binnen = NsSjabloonPaden::LigtBinnen(pad, uit, m.pad(u"uit"_s));
            EXPECT_EQ(controle.OpgelostBinnen(pad, uit, m.pad(u"uit"_s), &map),
                      binnen ? NsSjabloonPaden::Opgelost(pad, m.pad(u"uit"_s)) : QString())
                << pad.toStdString();
            // The folder is handed back only for a path that lies inside; otherwise the caller's
            // variable must keep its value, which is why it gets a marker text before each call.
            EXPECT_EQ(map, binnen ? NsSjabloonPaden::Opgelost(uit.front()) : u"onveranderd"_s) << pad.toStdString();
        }
    }
    // The loop only shows that both checks agree. These two lines pin the answers themselves: a
    // link that stays within the folder is allowed, one that leads out is not.
    EXPECT_TRUE(controle.LigtBinnen(u"binnenlink/a.html"_s, uit, m.pad(u"uit"_s)));
    EXPECT_FALSE(controle.LigtBinnen(u"link/geheim.jpg"_s, uit, m.pad(u"uit"_s)));
}

// Each change turns a path that was checked inside into one that leads to the decoy.
TEST(ClsSjabloonPadcontrole, ALinkMadeAfterTheFolderWasResolvedDoesNotLeadOut)
{
    const auto maakLink = [](const QString& doel, const QString& link) {
        return symlink(doel.toLocal8Bit().constData(), link.toLocal8Bit().constData()) == 0;
    };
    struct Geval {
        const char* naam;
        const char* map;    // the allowed folder, below the root
        const char* pad;    // checked before and after the change
        // Returns false when the tree could not be changed, so a failed preparation is not taken
        // for a result of the check.
        std::function<bool(const Mappen&)> verander;
    };
    const Geval gevallen[] = {
        {"a folder below it becomes a link", "uit", "uit/sub/a.html",
         [&](const Mappen& m) {
             // The real folder has to move away first, because symlink fails on a name that is
             // already there.
             return QDir().rename(m.pad(u"uit/sub"_s), m.pad(u"uit/sub-oud"_s))
                 && maakLink(m.pad(u"lokaas"_s), m.pad(u"uit/sub"_s));
         }},
        {"the file becomes a link", "uit", "uit/sub/geheim.jpg",
         [&](const Mappen& m) { return maakLink(m.pad(u"lokaas/geheim.jpg"_s), m.pad(u"uit/sub/geheim.jpg"_s)); }},
        {"the folder itself becomes a link", "uit", "uit/geheim.jpg",
         [&](const Mappen& m) {
             return QDir().rename(m.pad(u"uit"_s), m.pad(u"uit-oud"_s)) && maakLink(m.pad(u"lokaas"_s), m.pad(u"uit"_s));
         }},
        {"a folder above it is replaced by a link", "boven/uit", "boven/uit/geheim.jpg",
         [&](const Mappen& m) {
             QDir().mkpath(m.pad(u"ander"_s));
             // Two links in a row: "boven" leads to "ander" and "ander/uit" to the decoy, so
             // boven/uit/geheim.jpg ends at lokaas/geheim.jpg although the last folder's own name
             // was never touched.
             return QDir().rename(m.pad(u"boven"_s), m.pad(u"boven-oud"_s)) && maakLink(m.pad(u"lokaas"_s), m.pad(u"ander/uit"_s))
                 && maakLink(m.pad(u"ander"_s), m.pad(u"boven"_s));
         }},
    };
    for (const Geval& g : gevallen) {
        // A new tree for each case, since every change moves folders away.
        Mappen m;
        QDir(m.root.path()).mkpath(u"boven/uit"_s);
        const QStringList toegestaan{m.pad(QString::fromUtf8(g.map))};
        const QString pad = m.pad(QString::fromUtf8(g.pad));
        ClsSjabloonPadcontrole controle;
        // This first check must pass before the change: it lets the object resolve the folder
        // while it is still the real one, which the checks below then put to the test.
        ASSERT_TRUE(controle.LigtBinnen(pad, toegestaan)) << g.naam;
        ASSERT_TRUE(g.verander(m)) << g.naam;
        // Shows that the changed path really ends in the decoy, so the refusal that follows has
        // the right cause.
        EXPECT_TRUE(controle.Opgelost(pad).startsWith(m.pad(u"lokaas"_s))) << g.naam;
        EXPECT_FALSE(controle.LigtBinnen(pad, toegestaan)) << g.naam;
    }
}
