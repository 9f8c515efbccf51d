/*
 * Checks how _USES finds library files and joins them to the template text. Each test writes files
 * into its own Sjabloonmap, preprocesses a template there, and compares the messages with the
 * result codes and the number of joined files that the parser and template hold afterwards. Folder
 * settings on the parser have to be set before the preprocessing starts.
 */
#include "SjabloonTesthulp.h"

#include <gtest/gtest.h>

namespace {

// Copies the codes in order into a plain vector, so that a whole run can be compared at once.
std::vector<int32_t> codes(const ClsSjabloonParser& p)
{
    return {p.BibliotheekResultaten.begin(), p.BibliotheekResultaten.end()};
}

}

// The code tells where the library was found: 1 beside the template, with either extension, 2 in
// the user folder, 3 in the job folder, 4 in the program folder, and 0 for nowhere.
TEST(ClsSjabloonParserBibliotheken, ALibraryIsFoundInEachPlaceWithItsCode)
{
    Sjabloonmap map;
    map.schrijf(QStringLiteral("naast.ksjl"), QStringLiteral("N"));
    map.schrijf(QStringLiteral("cfg.cfg"), QStringLiteral("C"));
    map.schrijf(QStringLiteral("job/job.ksjl"), QStringLiteral("J"));
    map.schrijf(QStringLiteral("plugin/lib User/gebruiker.ksjl"), QStringLiteral("U"));
    map.schrijf(QStringLiteral("programma/lib Kestrum/kestrum.ksjl"), QStringLiteral("K"));
    // Beside the template wins over the user folder.
    map.schrijf(QStringLiteral("plugin/lib User/naast.ksjl"), QStringLiteral("fout"));
    map.parser.JobBibliotheekMap = map.pad(QStringLiteral("job"));
    // A library found nowhere is an error naming where it was looked for, unless the
    // template tests the value (then it decides itself what that means).
    const QStringList meldingen = map.voorbewerk(QStringLiteral(
        "_USES(\"naast\") _USES(\"cfg\") _USES(\"job\") _USES(\"gebruiker\",\"x\") _USES(\"kestrum\") "
        "[?_USES(\"getoetst\")=0?]?_BEGI geen _END\n_USES(\"nergens\")"));
    ASSERT_EQ(meldingen.size(), 1) << meldingen.join(u'|').toStdString();
    EXPECT_EQ(meldingen[0], QStringLiteral("Fout - t.ksj [2]: De bibliotheek 'nergens' van _USES is niet gevonden (gezocht: ")
                                + map.pad(QStringLiteral("nergens.ksjl, ")) + map.pad(QStringLiteral("nergens.cfg, "))
                                + map.pad(QStringLiteral("job/nergens.ksjl, "))
                                + map.pad(QStringLiteral("plugin/lib User/nergens.ksjl, "))
                                + map.pad(QStringLiteral("programma/lib Kestrum/nergens.ksjl)")));
    EXPECT_FALSE(map.geslaagd);
    EXPECT_EQ(codes(map.parser), (std::vector<int32_t>{1, 1, 3, 2, 4, 0, 0}));
    // Libraries are added at the end in order of use, each after a line break. The N shows that
    // the copy beside the template was taken and not the one holding "fout".
    EXPECT_TRUE(map.sjabloon->Buffer().endsWith(QStringLiteral("\r\nN\r\nC\r\nJ\r\nU\r\nK")));

    Sjabloonmap zonder;
    zonder.schrijf(QStringLiteral("plugin/lib User/gebruiker.ksjl"), QStringLiteral("U"));
    // With this switch the user folder is skipped, so a library that does exist there gives 0.
    zonder.parser.ZonderGebruikersbibliotheek = true;
    zonder.voorbewerk(QStringLiteral("_USES(\"gebruiker\")"));
    EXPECT_EQ(codes(zonder.parser), (std::vector<int32_t>{0}));
}

TEST(ClsSjabloonParserBibliotheken, MessagesNameTheLibraryAndItsOwnLine)
{
    Sjabloonmap map;
    map.schrijf(QStringLiteral("lib.ksjl"), QStringLiteral("ok\n_SEX(\"a\",\"b\")\n"));
    const QStringList meldingen = map.voorbewerk(QStringLiteral("een\ntwee\n_USES(\"lib\")"));
    EXPECT_EQ(meldingen, QStringList({QStringLiteral("Fout - lib.ksjl [2]: _SEX 'a'  heeft minimaal  en maximaal één parameters nodig.")}));
}

TEST(ClsSjabloonParserBibliotheken, ALibraryIsJoinedOnceWhateverUsesIt)
{
    Sjabloonmap zelf;
    zelf.schrijf(QStringLiteral("a.ksjl"), QStringLiteral("_USES(\"a\")_FUNCBEGI(\"f\") x _FUNCEND"));
    const QStringList meldingen = zelf.voorbewerk(QStringLiteral("_USES(\"a\")"));
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
    // Every _USES gets a code, also one for a library that is already joined: one from the
    // template and one from the library using itself. The count of 2 is the template plus a.ksjl.
    EXPECT_EQ(codes(zelf.parser), (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(zelf.sjabloon->Regelnummers().Aantal(), 2);

    Sjabloonmap kring;
    kring.schrijf(QStringLiteral("a.ksjl"), QStringLiteral("_USES(\"b\")"));
    kring.schrijf(QStringLiteral("b.ksjl"), QStringLiteral("_USES(\"a\")"));
    EXPECT_TRUE(kring.voorbewerk(QStringLiteral("_USES(\"a\") _USES(\"a\")")).isEmpty());
    // Two uses in the template, one in a and one in b make four codes, but three files: the
    // template, a and b. Joining a file once is also what ends the circle.
    EXPECT_EQ(codes(kring.parser), (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(kring.sjabloon->Regelnummers().Aantal(), 3);
}

TEST(ClsSjabloonParserBibliotheken, MoreThanTwentyFilesIsAnErrorNotAnOverrun)
{
    Sjabloonmap map;
    QString tekst;
    // One _USES per line makes the line number in the message equal to the number of the library.
    for (int i = 1; i <= 20; ++i) {
        map.schrijf(QStringLiteral("l%1.ksjl").arg(i), QStringLiteral("x"));
        tekst += QStringLiteral("_USES(\"l%1\")\n").arg(i);
    }
    const QStringList meldingen = map.voorbewerk(tekst);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].startsWith(QStringLiteral("Fout - t.ksj [20]: Te veel bibliotheken"))) << meldingen[0].toStdString();
    EXPECT_EQ(map.parser.BibliotheekResultaten.size(), 20u);
    EXPECT_EQ(map.parser.BibliotheekResultaten.back(), 0);
    EXPECT_EQ(map.sjabloon->Regelnummers().Aantal(), 20);
}

TEST(ClsSjabloonParserBibliotheken, ANameWithAFolderOrDriveIsRefused)
{
    for (const char* naam : {"../geheim", "sub/lib", "sub\\\\lib", "C:lib", ".."}) {
        Sjabloonmap map;
        // This file really exists, so "sub/lib" is refused for its form and not because nothing
        // was found.
        map.schrijf(QStringLiteral("sub/lib.ksjl"), QStringLiteral("x"));
        const QStringList meldingen =
            map.voorbewerk(QStringLiteral("_USES(\"%1\")").arg(QString::fromUtf8(naam)));
        ASSERT_EQ(meldingen.size(), 1) << naam;
        EXPECT_TRUE(meldingen[0].contains(QStringLiteral("in _USES mag geen map of schijf noemen"))) << naam;
        // A refused name leaves no code at all, unlike a library that was not found, which leaves
        // 0. The one file counted below is the template itself.
        EXPECT_TRUE(map.parser.BibliotheekResultaten.empty());
        EXPECT_EQ(map.sjabloon->Regelnummers().Aantal(), 1);
    }
}

TEST(ClsSjabloonParserBibliotheken, ANameIsFoundWhateverTheCaseOfTheFile)
{
    Sjabloonmap map;
    // Both the name and the extension differ in case from what is looked up, so this must also
    // hold on a file system that tells case apart.
    map.schrijf(QStringLiteral("Functies.KSJL"), QStringLiteral("_FUNCBEGI(\"f\") x _FUNCEND"));
    EXPECT_TRUE(map.voorbewerk(QStringLiteral("_USES(\"functies\")")).isEmpty());
    EXPECT_EQ(codes(map.parser), (std::vector<int32_t>{1}));
    // Finding f among the tokens shows that the library was not just located but that its function
    // became known to the parser.
    EXPECT_GE(map.parser.Tokens().Lijst().Zoek(u"f"), 0);
}
