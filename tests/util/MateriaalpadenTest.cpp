/*
 * Checks how stored material paths become usable ones. Most cases go through ExpandMaterialPath,
 * first for the folder placeholders and then for the [* and *] marks, whose treatment depends on a
 * mode number. MaterialFilePath is then tested as the same expansion followed by a change to
 * forward slashes, and MaterialTypeOfExtension as a plain lookup. The folders come from a
 * MateriaalMappen value that each test fills itself, so no test depends on another.
 */
#include "util/Materiaalpaden.h"

#include <gtest/gtest.h>

namespace {

MateriaalMappen voorbeeldMappen()
{
    MateriaalMappen m;
    m.materiaal = QStringLiteral("C:\\Materiaal");
    // Index 0 belongs to $AliasKestrum1map, so the numbers in the placeholders run one ahead of
    // the array. The second folder ends in a slash of its own, which shows that folders are
    // inserted exactly as given.
    m.alias = {QStringLiteral("D:\\Foto's"), QStringLiteral("/mnt/film/"), QStringLiteral("A3"), QStringLiteral("A4")};
    return m;
}

}

TEST(ExpandMaterialPath, ReplacesPlaceholdersByTheirFoldersOrByNothing)
{
    const MateriaalMappen m = voorbeeldMappen();
    EXPECT_EQ(ExpandMaterialPath("$MATERIAAL\\foto.jpg", 2, false, m), QStringLiteral("C:\\Materiaal\\foto.jpg"));
    // With the third argument true a placeholder becomes empty, but the separator behind it stays.
    EXPECT_EQ(ExpandMaterialPath("$MATERIAAL\\foto.jpg", 2, true, m), QStringLiteral("\\foto.jpg"));
    EXPECT_EQ(ExpandMaterialPath("$AliasKestrum1map\\a $AliasKestrum2mapb $AliasKestrum3map$AliasKestrum4map $MATERIAAL",
                                 2, false, m),
              QStringLiteral("D:\\Foto's\\a /mnt/film/b A3A4 C:\\Materiaal"));
    EXPECT_EQ(ExpandMaterialPath("$AliasKestrum1map$MATERIAAL$AliasKestrum4map", 2, true, m), QString());
    // Only the exact spelling is a placeholder.
    EXPECT_EQ(ExpandMaterialPath("$materiaal $AliasKestrum5map $MATERIAA", 2, false, m),
              QStringLiteral("$materiaal $AliasKestrum5map $MATERIAA"));
    EXPECT_EQ(ExpandMaterialPath("", 2, false, m), QString());
}

TEST(ExpandMaterialPath, AppliesTheMarkMode)
{
    // Mode 0 drops marked text together with its marks, 1 drops just the marks, 2 keeps
    // everything, and the other numbers tried give an empty text. In "a[*b[*c*]d*]e" the depth is
    // 1 at b, 2 at c, 1 at d and 0 at e, so mode 0 leaves "ae". For "[[**]]" in mode 1 the opening
    // marks must go first: taking out "[*" leaves "[*]]", which holds another one, and "]]"
    // remains.
    const struct {
        const char* pad;
        int modus;
        const char* verwacht;
    } gevallen[] = {
        {"a[*b[*c*]d*]e", 0, "ae"},
        {"a[*b[*c*]d*]e", 1, "abcde"},
        {"a[*b[*c*]d*]e", 2, "a[*b[*c*]d*]e"},
        {"a*]b", 0, "ab"},
        {"[*abc", 0, ""},
        {"x[", 0, "x["},
        {"x*", 0, "x*"},
        {"*]*]a[*b*]*]c", 0, "ac"},       // a stray close never takes the depth below zero
        {"[[**]]", 1, "]]"},               // a mark that a removal joins goes as well
        {"*[*]", 1, ""},
        {"[*$MATERIAAL*]\\x", 0, "\\x"},
        {"[*$MATERIAAL*]\\x", 1, "C:\\Materiaal\\x"},
        {"Leiden [x] y", 0, "Leiden [x] y"},   // neither mark nor placeholder: as it is
        {"Leiden [x] y", 1, "Leiden [x] y"},
        {"abc", 5, ""},
        {"abc", -1, ""},
    };
    const MateriaalMappen m = voorbeeldMappen();
    for (const auto& g : gevallen)
        EXPECT_EQ(ExpandMaterialPath(QString::fromUtf8(g.pad), g.modus, false, m), QString::fromUtf8(g.verwacht))
            << g.pad << " mode " << g.modus;
}

TEST(ExpandMaterialPath, InsertsEachFolderOnceEvenWhenItHoldsAPlaceholder)
{
    MateriaalMappen m;
    m.materiaal = QStringLiteral("/data/$MATERIAAL/$AliasKestrum1map");
    m.alias[0] = QStringLiteral("$AliasKestrum1map$MATERIAAL");
    // Inserted text is not searched again. A repeated replacement would keep expanding here,
    // because the folder contains its own placeholder.
    EXPECT_EQ(ExpandMaterialPath("$MATERIAAL/a.jpg", 2, false, m), QStringLiteral("/data/$MATERIAAL/$AliasKestrum1map/a.jpg"));
    EXPECT_EQ(ExpandMaterialPath("$AliasKestrum1map|$AliasKestrum1map", 2, false, m),
              QStringLiteral("$AliasKestrum1map$MATERIAAL|$AliasKestrum1map$MATERIAAL"));
}

TEST(MaterialFilePath, ExpandsAndUsesForwardSlashes)
{
    MateriaalMappen m;
    m.materiaal = QStringLiteral("/home/jan/Materiaal");
    // The backslash inside the folder shows that the slash conversion covers the inserted text as
    // well as the stored path.
    m.alias[1] = QStringLiteral("/mnt/oud\\archief");
    EXPECT_EQ(MaterialFilePath("$MATERIAAL\\2020\\foto.jpg", m), QStringLiteral("/home/jan/Materiaal/2020/foto.jpg"));
    EXPECT_EQ(MaterialFilePath("$AliasKestrum2map\\brief.png", m), QStringLiteral("/mnt/oud/archief/brief.png"));
    // The stored form stays for everything that is not opened as a file.
    EXPECT_EQ(ExpandMaterialPath("$MATERIAAL\\2020\\foto.jpg", 2, false, m), QStringLiteral("/home/jan/Materiaal\\2020\\foto.jpg"));
    EXPECT_EQ(MaterialFilePath("", m), QString());
}

TEST(MaterialTypeOfExtension, GivesTheTypeWithoutRegardToCase)
{
    // An extension has to match as a whole, dot included: ".tif" gives 0 while ".tiff", "jpg" and
    // ".jpg " with a trailing space fall through to 4.
    const struct {
        const char* extensie;
        int type;
    } gevallen[] = {
        {".bmp", 0}, {".GIF", 0}, {".JPG", 0}, {".jpeg", 0}, {".Png", 0}, {".tif", 0},
        {".avi", 2}, {".MPE", 2}, {".wav", 3}, {".WAV", 3},
        {".tiff", 4}, {".mpeg", 4}, {".mp3", 4}, {"jpg", 4}, {"", 4}, {".jpg ", 4},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(MaterialTypeOfExtension(QString::fromUtf8(g.extensie)), g.type) << g.extensie;
}
