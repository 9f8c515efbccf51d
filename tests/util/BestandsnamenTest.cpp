/*
 * Checks the rules for file names, relative paths and image files with tables of input and
 * expected answer. The name checks look only at text, so the paths need not exist; only the GIF
 * test writes files and reads them back.
 */
#include "util/Bestandsnamen.h"

#include "BestandstestHulp.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Bestandsnamen, Bestandsnaamcontrole)
{
    // The reserved names are compared without regard to capitals and with only the last extension
    // removed: "con.txt" leaves "con" and is refused, "con.tar.gz" leaves "con.tar" and passes.
    // "com10" is not reserved, "Com1" is. A name with nothing before its extension is refused as
    // well.
    const std::pair<const char*, bool> gevallen[] = {
        {"C:\\Stambomen\\familie.kstf", true},
        {"C:\\", false},
        {"C:\\Stambomen\\familie.", false},
        {"C:\\Stambomen\\fam?lie.kstf", false},
        {"C:\\Stambomen\\.kstf", false},
        {"C:\\Stambomen\\aux.kstf", false},
        {"C:\\Stambomen\\Com1.kstf", false},
        {"C:\\Stambomen\\com10.kstf", true},
        {"C:\\a:b.kstf", false},
        {"C:\\Stambomen\\con.txt", false},
        {"C:\\Stambomen\\con.tar.gz", true},
        {"\\\\server\\share\\familie.kstf", true},
        {"\\\\server\\share\\", false},
        {"C:\\Stambomen\\familie ", false},
        {"C:\\Stambomen\\", false},
        {"C:\\Stambomen\\fam\tlie.kstf", false},
        {"C:\\Stambomen\\fam|lie.kstf", false},
        // The forms of this system.
        {"/home/jan/Stambomen/familie.kstf", true},
        {"familie.kstf", true},
        {"/", false},
        {"   ", false},
        {"", false},
        {"/home/jan/", false},
        {"/home/jan/.kstf", false},
        {"/home/jan/NUL", false},
        {"/home/jan/fam*.kstf", false},
        // A backslash is a character of a name here; a drive or a share reads it as a separator.
        {"/home/jan/Jan\\boom.kstf", true},
        {"/home/jan/a\\aux.kstf", true},
        {"/home/jan/a\\.kstf", true},
        {"/home/jan/Jan\\", true},
        {"C:\\Stambomen\\a\\aux.kstf", false},
    };
    for (const auto& [pad, verwacht] : gevallen)
        EXPECT_EQ(Bestandsnaamcontrole(pad), verwacht) << pad;
}

TEST(Bestandsnamen, IsVeiligRelatiefPad)
{
    // Two dots in a row are refused anywhere, even inside a name such as "rapport..html". Spaces
    // at the start are skipped before looking for a root, so they cannot hide a leading slash.
    const std::pair<const char*, bool> gevallen[] = {
        {"rapport\\uitvoer.html", true},
        {"rapport/uitvoer.html", true},
        {"uitvoer.html", true},
        {"C:rapport.html", false},
        {"C:\\rapport.html", false},
        {"\\rapport.html", false},
        {"/rapport.html", false},
        {"  \\rapport.html", false},
        {"  /etc/passwd", false},
        {"rapport..html", false},
        {"..\\x.txt", false},
        {"a/../../x.txt", false},
        {"\\\\server\\share\\x", false},
        {"//server/share/x", false},
        {"", false},
        {"   ", false},
    };
    for (const auto& [pad, verwacht] : gevallen)
        EXPECT_EQ(IsVeiligRelatiefPad(pad), verwacht) << pad;
}

TEST(Bestandsnamen, IsGeanimeerdeGif)
{
    QTemporaryDir map;
    // The lengths are given explicitly because the data contains zero bytes, at which a plain C
    // string would end.
    const QByteArray kop("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13);
    const QByteArray lus("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    const QByteArray ander("\x21\xFF\x0BXMP DataXMP", 14);
    struct Geval {
        const char* naam;
        QByteArray inhoud;
        bool verwacht;
    };
    // Only the first extension block decides, so a loop block after another one does not count. In
    // the block-boundary row 65535 filler bytes put the first marker byte at the end of a
    // 65536-byte block and the rest in the next; that row also shows that the "GIF89a" start is
    // not required.
    const Geval gevallen[] = {
        {"lus", kop + lus, true},
        {"kleine letters", kop + QByteArray("\x21\xFF\x0Bnetscape2.0", 14), true},
        {"eerst ander", kop + ander + lus, false},
        {"geen extensie", kop + QByteArray(400, '\0'), false},
        {"te kort", kop + QByteArray("\x21\xFF\x0BNETSCAPE2", 12), false},
        {"onderbroken", kop + QByteArray("\x21\x21\xFF\x0BNETSCAPE2.0", 15), false},
        {"over een blokgrens", QByteArray(65535, 'x') + lus, true},
        {"leeg", QByteArray(), false},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(IsGeanimeerdeGif(schrijfBestand(map.filePath(g.naam), g.inhoud)), g.verwacht) << g.naam;
    EXPECT_FALSE(IsGeanimeerdeGif(map.filePath("ontbreekt.gif")));
}

TEST(Bestandsnamen, Afbeeldingsextensies)
{
    // Only the extension of the last path part counts, whatever its capitals: "/map.jpg/foto" has
    // none. The list is literal, so "tif" passes and "tiff" does not.
    EXPECT_TRUE(AfbeeldingExtensies("FOTO.JPG"));
    EXPECT_TRUE(AfbeeldingExtensies("/home/jan/scan.Tif"));
    EXPECT_TRUE(AfbeeldingExtensies("C:\\foto\\a.wdp"));
    EXPECT_FALSE(AfbeeldingExtensies("scan.tiff"));
    EXPECT_FALSE(AfbeeldingExtensies("foto.webp"));
    EXPECT_FALSE(AfbeeldingExtensies("foto.jpe"));
    EXPECT_FALSE(AfbeeldingExtensies("/map.jpg/foto"));
    EXPECT_FALSE(AfbeeldingExtensies(""));

    EXPECT_TRUE(AfbeeldingExtensies2("tekening.wmf"));
    EXPECT_TRUE(AfbeeldingExtensies2("Logo.EMF"));
    // The two lists are separate: "tif" belongs to the first and is refused here.
    EXPECT_FALSE(AfbeeldingExtensies2("scan.tif"));
    EXPECT_FALSE(AfbeeldingExtensies2("foto.png"));
}

} // namespace
