/*
 * Exercises the template file class in both directions: as a reader of files and texts in memory,
 * and as a writer to files, memory, a line output or a stream. Open(true) makes a reader and
 * Open(false) a writer, and a file writer must first be given its allowed folder. The Uitvoermap
 * fixture runs the file modes with and without a path check, since each takes its own way of
 * opening. Replaceable file services let tests swap folders or fail a write at a chosen moment.
 * Further tests cover the size limit, remembered stretches and the write window.
 */
#include "SjabloonTesthulp.h"

#include "platform/ClsDoorgeefbestandsdiensten.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/PosixBestandsdiensten.h"
#include "settings/Nsinstellingen.h"
#include "templates/ClsSjabloonUitvoerstroom.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Reads a whole file through the template reader; the status of Open and the text.
struct Gelezen {
    // 1 when text was read, 2 when the file is empty or absent, 0 when its encoding is refused.
    int32_t status;
    QString tekst;
    QStringList meldingen;
};

// The line output is declared before the file that points to it and so outlives it; the text is
// turned into a string of its own before both go.
Gelezen lees(const QString& pad)
{
    OpgenomenRegeluitvoer draad;
    ClsSjabloonBestand bestand(&draad, pad, ClsSjabloonBestand::Overschrijven);
    const int32_t status = bestand.Open(true);
    return {status, bestand.Buffer().toString(), draad.stukken};
}

// The 0 that ends the loop is itself a read, so the position ends one past the length of the text.
QString leesAlles(ClsSjabloonBestand& b)
{
    QString uit;
    for (char16_t c = b.LeesTeken(); c != 0; c = b.LeesTeken())
        uit += QChar(c);
    return uit;
}

}

TEST(ClsSjabloonBestand, ReadsEveryMarkAndFallsBackToWindows1252ForInvalidUtf8)
{
    QTemporaryDir map;
    struct Geval {
        QByteArray bytes;
        int32_t status;
        QString tekst;
    };
    // Byte strings holding zeros carry an explicit length, as the constructor would otherwise stop
    // at the first zero. The mark is a literal apart from "caf" because c, a and f are hex digits
    // and would join the escape. A lone E9 is invalid UTF-8, so that whole file is read as
    // Windows-1252, where 80 is the euro sign. A mark in the middle of a text becomes U+2060.
    const Geval gevallen[] = {
        {QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9"), 1, QStringLiteral("café")},
        {QByteArray("\xFF\xFE" "a\0\xE9\0", 6), 1, QStringLiteral("aé")},
        {QByteArray("\xFE\xFF\0a\0\xE9", 6), 1, QStringLiteral("aé")},
        {QByteArray("caf\xC3\xA9"), 1, QStringLiteral("café")},
        {QByteArray("caf\xE9 \x80"), 1, QStringLiteral("café €")},
        {QByteArray("a\xEF\xBB\xBF" "b"), 1, QStringLiteral("a\u2060b")},
        {QByteArray(), 2, QString()},
    };
    int i = 0;
    for (const Geval& g : gevallen) {
        const QString pad = map.filePath(QString::number(i++));
        SchrijfBestand(pad, g.bytes);
        const Gelezen r = lees(pad);
        // The counter has already been stepped, so a failure names its case counting from 1.
        EXPECT_EQ(r.status, g.status) << i;
        EXPECT_EQ(r.tekst, g.tekst) << i;
        EXPECT_TRUE(r.meldingen.isEmpty()) << i;
    }
    EXPECT_EQ(lees(map.filePath(QStringLiteral("ontbreekt"))).status, 2);

    // The little-endian UTF-32 mark starts with FF FE, the whole UTF-16 mark, so the longer one
    // has to be recognised first or the file would pass for UTF-16.
    for (const QByteArray& utf32 : {QByteArray("\xFF\xFE\0\0a\0\0\0", 8), QByteArray("\0\0\xFE\xFF\0\0\0a", 8)}) {
        const QString pad = map.filePath(QStringLiteral("utf32"));
        SchrijfBestand(pad, utf32);
        const Gelezen r = lees(pad);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.meldingen, QStringList({QStringLiteral("Kestrum kan geen UTF32-bestanden lezen"), QStringLiteral("\r\n")}));
    }
}

TEST(ClsSjabloonBestand, ReadingStepsBackPeeksAndCountsLines)
{
    QString tekst = QStringLiteral("a\nb");
    ClsSjabloonBestand b(nullptr, &tekst);
    ASSERT_EQ(b.Open(true), 1);
    // A text in memory has no file to number lines in, hence -1 and an empty name, while Regel
    // still counts from 1.
    EXPECT_EQ(b.RegelNummer(), -1);
    EXPECT_EQ(b.BestandsNaam(), QString());
    b.TerugTeken();   // at 0: nothing
    EXPECT_EQ(b.Positie(), 0);
    EXPECT_EQ(b.LeesTeken(), u'a');
    EXPECT_EQ(b.LeesTeken(), u'\n');
    EXPECT_EQ(b.Regel(), 2);
    EXPECT_TRUE(b.BufferEindigtOpLegeRegel());
    // Stepping back over a line break takes the line count back too, from 2 to 1.
    b.TerugTeken();
    EXPECT_EQ(b.Regel(), 1);
    const auto punt = ClsSjabloonBestandMarkeerpunt::VanBestand(b);
    EXPECT_EQ(leesAlles(b), QStringLiteral("\nb"));
    // Past the end reads keep giving 0 and step the position on, so no step back is possible.
    EXPECT_EQ(b.LeesTeken(), 0);
    // The text has 3 characters: reading all of it ended at 4 with the first 0, and the extra read
    // made it 5.
    EXPECT_EQ(b.Positie(), 5);
    b.TerugTeken();
    EXPECT_EQ(b.Positie(), 5);
    // A marker restores position and line together, and works from beyond the end, where stepping
    // back does not.
    b.NaarMarkeerpunt(punt);
    EXPECT_EQ(b.Positie(), 1);
    EXPECT_EQ(b.Regel(), 1);
    b.NaarBegin();
    EXPECT_FALSE(b.BufferEindigtOpLegeRegel());

    // Eight characters, exactly the number that is cut off below.
    QString functie = QStringLiteral("_FUNCEND");
    ClsSjabloonBestand f(nullptr, &functie);
    f.Open(true);
    f.LeesTeken();
    f.BufferInkorten(8);   // fewer read: nothing
    EXPECT_EQ(f.Positie(), 1);
    leesAlles(f);
    // Reading to the end left the position at 9, so the marker first sets it to 8, right behind
    // the last character; cutting 8 then leaves 0.
    f.NaarMarkeerpunt({8, 1});
    f.BufferInkorten(8);
    EXPECT_EQ(f.Positie(), 0);
}

TEST(ClsSjabloonBestand, SwallowsTheBlankRestOfALineOnlyWhenItEndsThere)
{
    QString tekst = QStringLiteral("  \t\r\n   X  Y");
    ClsSjabloonBestand b(nullptr, &tekst);
    b.Open(true);
    // Takes the blanks, the line break and the indentation of the next line, so X is the next
    // character and the line is 2.
    b.SlaRegeleindeOver();
    EXPECT_EQ(b.LeesTeken(), u'X');
    EXPECT_EQ(b.Regel(), 2);
    // Here Y follows the blanks on the same line, so nothing is skipped and the first blank is
    // still there to read.
    b.SlaRegeleindeOver();
    EXPECT_EQ(b.LeesTeken(), u' ');
}

TEST(ClsSjabloonBestand, LinesOfALibraryAreNumberedWithinIt)
{
    QTemporaryDir map;
    SchrijfBestand(map.filePath(QStringLiteral("t.ksj")), "1\n2\n3");
    SchrijfBestand(map.filePath(QStringLiteral("lib.ksjl")), "a\nb\n");
    ClsSjabloonBestand b(nullptr, map.filePath(QStringLiteral("t.ksj")), 0);
    ASSERT_EQ(b.Open(true), 1);
    ASSERT_TRUE(b.VoegBestandToe(map.filePath(QStringLiteral("lib.ksjl"))));
    // The template does not end in a line break, so one is put between the files; otherwise "3"
    // and "a" would share a line.
    EXPECT_EQ(b.Buffer(), QStringLiteral("1\n2\n3\r\na\nb\n"));
    const auto& tabel = b.Regelnummers();
    EXPECT_EQ(tabel.RegelInBestand(3), 3);
    EXPECT_TRUE(tabel.NaamVanRegel(3).endsWith(QStringLiteral("t.ksj")));
    EXPECT_EQ(tabel.RegelInBestand(4), 1);
    EXPECT_TRUE(tabel.NaamVanRegel(4).endsWith(QStringLiteral("lib.ksjl")));
    EXPECT_EQ(tabel.RegelInBestand(6), -1);
    EXPECT_EQ(tabel.NaamVanRegel(6), QString());
    EXPECT_FALSE(b.VoegBestandToe(map.filePath(QStringLiteral("ontbreekt.ksjl"))));

    QString tekst;
    ClsSjabloonBestand geheugen(nullptr, &tekst);
    geheugen.Open(true);
    // A reader over a text in memory takes no library, even one that exists.
    EXPECT_FALSE(geheugen.VoegBestandToe(map.filePath(QStringLiteral("lib.ksjl"))));
}

TEST(ClsSjabloonBestand, CopiesEveryLineBreakAndDropsOnlyTheIndentation)
{
    struct Geval {
        const char* invoer;
        const char* uitvoer;
    };
    // The text before X is white space only; KopieerWitruimte copies it and returns X.
    const Geval gevallen[] = {
        {"\n  \nX", "\n\nX"},
        {"\nX", "\nX"},
        {"\n\n\nX", "\n\n\nX"},
        {"\n\n\n\nX", "\n\n\n\nX"},
        {"\r\n  \r\n\tX", "\r\n\r\nX"},
        {"  \t X", "  \t X"},
        {"\n \t  \n \n\n  X", "\n\n\n\nX"},
    };
    for (const Geval& g : gevallen) {
        QString tekst = QString::fromUtf8(g.invoer);
        QString uit;
        ClsSjabloonBestand b(nullptr, &tekst);
        b.Open(true);
        ClsSjabloonBestand doel(nullptr, &uit);
        doel.Open(false);
        const char16_t c = b.KopieerWitruimte(doel);
        EXPECT_EQ(QString(QChar(c)), QStringLiteral("X")) << g.invoer;
        // X is added here because it is returned and not copied into the target.
        EXPECT_EQ(uit + u'X', QString::fromUtf8(g.uitvoer)) << g.invoer;
    }
}

namespace {

// An output file below a folder of its own.
// The real services, with something done to the folders just before an open: what another
// process could do between the path check and the open.
class OpenMetVoorspel final : public ClsDoorgeefbestandsdiensten {
public:
    OpenMetVoorspel() : ClsDoorgeefbestandsdiensten(m_posix) {}

    // Runs before an open of either kind, with the full path when opening by name and with the
    // name handed to openOnder when beneath a handle.
    std::function<void(const QString&)> voorOpen;
    // Whether the open beneath a folder handle is offered; without it writers open by name.
    bool onder = true;

    int open(const QString& p, Openmodus modus, Linkregel links = Linkregel::Volgen) override
    {
        if (voorOpen)
            voorOpen(p);
        return echt().open(p, modus, links);
    }
    int openMap(const QString& p) override
    {
        if (onder)
            return echt().openMap(p);
        // ENOSYS says that the system lacks the call, which is what sends a writer to its way of
        // opening by name.
        echt().zetLaatsteFout(ENOSYS);
        return -1;
    }
    int openOnder(int map, const QString& naam, Openmodus modus) override
    {
        if (voorOpen)
            voorOpen(naam);
        return echt().openOnder(map, naam, modus);
    }

private:
    // Made after the base, which only keeps the reference until then.
    PosixBestandsdiensten m_posix;
};

class Uitvoermap : public ::testing::Test {
protected:
    QString pad(const QString& naam = QStringLiteral("uit.html")) const { return m_map.filePath(naam); }

    // Writes the pieces through a stream of the mode and closes it.
    void schrijf(int32_t modus, const QStringList& stukken, const QString& naam = QStringLiteral("uit.html"))
    {
        ClsSjabloonBestand b(nullptr, pad(naam), modus);
        b.ZetToegestaneMap(m_map.path(), m_controle);
        ASSERT_EQ(b.Open(false), 1);
        for (const QString& s : stukken)
            b.WriteText(s);
        b.SluitStream();
    }

    QTemporaryDir m_map;
    // With a path check the writer opens beneath the folder's handle, without one by name.
    ClsSjabloonPadcontrole* m_controle = nullptr;
};

}

TEST_F(Uitvoermap, FileModesWriteCreateKeepOrAppend)
{
    struct Geval {
        int32_t modus;
        const char* bestaand;   // nullptr: no file yet
        QStringList stukken;
        const char* resultaat;
    };
    // Mode 0 replaces, 2 keeps an existing file, 3 appends and 1 compares with the old content
    // while writing. For mode 1 the difference may come at any point: in the last case nine pieces
    // equal the old text and only X differs from 9, so the nine matched characters must still end
    // up in the result. Output shorter than the old file, "ab" against "abc" or none at all, must
    // cut it off.
    const Geval gevallen[] = {
        {0, "oud en lang", {"nieuw"}, "nieuw"},
        {0, nullptr, {"a", "é"}, "a\xC3\xA9"},
        {2, "oud", {"nieuw"}, "oud"},
        {2, nullptr, {"nieuw"}, "nieuw"},
        {3, "oud", {"+", "nieuw"}, "oud+nieuw"},
        {3, nullptr, {"nieuw"}, "nieuw"},
        {1, nullptr, {"nieuw"}, "nieuw"},
        {1, "abc", {"a", "b", "c"}, "abc"},
        {1, "abc", {"ab", "cdef"}, "abcdef"},
        {1, "abc", {"a", "bX"}, "abX"},
        {1, "abc", {"ab"}, "ab"},
        {1, "abc", {}, ""},
        {1, "0123456789", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "X"}, "012345678X"},
    };
    ClsSjabloonPadcontrole controle;
    // The cast gives both list elements one type, which the loop needs to deduce the list.
    for (ClsSjabloonPadcontrole* c : {static_cast<ClsSjabloonPadcontrole*>(nullptr), &controle}) {
        m_controle = c;
        for (const Geval& g : gevallen) {
            // The result of the case before would otherwise be the old file of a case that wants
            // none.
            QFile::remove(pad());
            if (g.bestaand)
                SchrijfBestand(pad(), g.bestaand);
            schrijf(g.modus, g.stukken);
            EXPECT_EQ(LeesBestand(pad()), QByteArray(g.resultaat))
                << g.modus << " " << (g.bestaand ? g.bestaand : "-") << (c ? " beneath the handle" : " by name");
        }
    }
}

TEST_F(Uitvoermap, IfNewerLeavesAnEqualFileUntouched)
{
    SchrijfBestand(pad(), "gelijk");
    // Three days back, so that any rewrite shows as a changed modification time; an equal content
    // alone would not reveal it.
    const QDateTime oud = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(pad());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(oud, QFileDevice::FileModificationTime));
    }
    ClsSjabloonPadcontrole controle;
    for (ClsSjabloonPadcontrole* c : {static_cast<ClsSjabloonPadcontrole*>(nullptr), &controle}) {
        m_controle = c;
        schrijf(1, {"gel", "ijk"});
        EXPECT_EQ(QFileInfo(pad()).lastModified().toSecsSinceEpoch(), oud.toSecsSinceEpoch());
        EXPECT_EQ(LeesBestand(pad()), QByteArray("gelijk"));
    }
    // Beneath the handle the old file is compared as the bytes the output writes: the same
    // text with a byte-order mark before it is written anew, without one.
    SchrijfBestand(pad(), "\xEF\xBB\xBFgelijk");
    // The fixture still holds the path check from the last round of the loop, so this goes beneath
    // the handle.
    schrijf(1, {"gelijk"});
    EXPECT_EQ(LeesBestand(pad()), QByteArray("gelijk"));
}

TEST_F(Uitvoermap, SurrogatePairsWrittenInTwoCallsStayOneCharacter)
{
    ClsSjabloonBestand b(nullptr, pad(), 0);
    b.ZetToegestaneMap(m_map.path());
    b.Open(false);
    const QString emoji = QStringLiteral("\U0001F600");
    // One half of a pair has no UTF-8 form of its own, so it must be held until the second call
    // brings the other; together they give four bytes.
    b.WriteChars(reinterpret_cast<const char16_t*>(emoji.constData()), 1);
    b.WriteChars(reinterpret_cast<const char16_t*>(emoji.constData()) + 1, 1);
    b.SluitStream();
    EXPECT_EQ(LeesBestand(pad()), emoji.toUtf8());
}

TEST_F(Uitvoermap, ALongWriteIsTheUtf8OfTheWholeTextWhereverItIsCut)
{
    // Pairs at even and odd places all through a text far longer than one piece of a
    // write, and a pair split over the writes at either end.
    const QString paar = QStringLiteral("\U0001F600");
    QString geheel = paar;
    // Each round adds 7 UTF-16 units, an odd number, so the pairs shift between even and odd
    // places. With the pairs at both ends the text has 2 + 40000 * 7 + 2 = 280004 units.
    for (int i = 0; i < 40000; ++i)
        geheel += paar + QStringLiteral("ab") + paar + QStringLiteral("\u00E9");
    geheel += paar;
    ClsSjabloonBestand b(nullptr, pad(), 0);
    b.ZetToegestaneMap(m_map.path());
    b.Open(false);
    const char16_t* tekens = reinterpret_cast<const char16_t*>(geheel.constData());
    // The three writes take 1, 280002 and 1 units, which splits the first pair and the last.
    b.WriteChars(tekens, 1);
    b.WriteChars(tekens + 1, geheel.size() - 2);
    b.WriteChars(tekens + geheel.size() - 1, 1);
    b.SluitStream();
    EXPECT_EQ(LeesBestand(pad()), geheel.toUtf8());
}

TEST_F(Uitvoermap, FilesOutsideTheAllowedFolderAreRefused)
{
    QTemporaryDir elders;
    QDir(m_map.path()).mkdir(QStringLiteral("sub"));
    QFile::link(elders.path(), pad(QStringLiteral("link")));
    // Four ways out: a parent step, an absolute path, a link to a folder inside the allowed one,
    // and parent steps that only leave after passing through a real subfolder.
    const QString buiten[] = {pad(QStringLiteral("../uit.html")), elders.filePath(QStringLiteral("uit.html")),
                              pad(QStringLiteral("link/uit.html")), pad(QStringLiteral("sub/../../uit.html"))};
    ClsSjabloonPadcontrole controle;
    for (ClsSjabloonPadcontrole* c : {static_cast<ClsSjabloonPadcontrole*>(nullptr), &controle})
        for (const QString& naam : buiten) {
            // Mode 2 would leave an existing file alone and mode 1 might find it equal, yet both
            // must refuse the path as well.
            for (int32_t modus : {0, 1, 2, 3}) {
                ClsSjabloonBestand b(nullptr, naam, modus);
                b.ZetToegestaneMap(m_map.path(), c);
                EXPECT_THROW(b.Open(false), std::runtime_error) << naam.toStdString() << " " << modus << " " << !!c;
            }
        }
    // The refusal has to come before a file is created, not after.
    EXPECT_TRUE(QDir(elders.path()).isEmpty());
    // Without an allowed folder there is no default: even a plain name in the fixture's folder is
    // refused.
    ClsSjabloonBestand zonderMap(nullptr, pad(), 0);
    EXPECT_THROW(zonderMap.Open(false), std::runtime_error);
    schrijf(0, {"x"}, QStringLiteral("sub/uit.html"));
    EXPECT_EQ(LeesBestand(pad(QStringLiteral("sub/uit.html"))), QByteArray("x"));
}

TEST_F(Uitvoermap, ALinkPlantedAtTheNameIsRefusedInEveryModeAndItsTargetStaysAsItWas)
{
    QTemporaryDir elders;
    const QString doel = elders.filePath(QStringLiteral("doel.html"));
    {
        QFile f(doel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("van een ander");
    }
    ASSERT_TRUE(QFile::link(doel, pad()));
    ClsSjabloonPadcontrole controle;
    for (const int32_t modus : {0, 1, 2, 3, 10, 11, 12, 13}) {
        // 10 and on: the same modes beneath the folder's handle.
        ClsSjabloonBestand b(nullptr, pad(), modus % 10);
        b.ZetToegestaneMap(m_map.path(), modus >= 10 ? &controle : nullptr);
        // Open, write and close are all inside, so the refusal may come from any of them.
        try {
            b.Open(false);
            b.WriteText(u"x");
            b.SluitStream();
            ADD_FAILURE() << "written through the link in mode " << modus;
        } catch (const std::runtime_error& e) {
            // The message is checked because another runtime error, such as a failed write, would
            // not show that the link was noticed.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("ligt buiten de uitvoermap"))) << e.what();
        }
    }
    EXPECT_EQ(LeesBestand(doel), QByteArray("van een ander"));
}

TEST_F(Uitvoermap, AFolderTurnedIntoALinkBetweenTheCheckAndTheOpenIsRefused)
{
    // Opened beneath the folder's handle, and by name where the services have no such open.
    for (const bool onder : {true, false}) {
        SCOPED_TRACE(onder);
        QTemporaryDir elders;
        // The first round leaves a link and a renamed folder behind; mkpath then makes the folder
        // itself again along with sub.
        QDir(m_map.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(pad(QStringLiteral("sub"))));
        OpenMetVoorspel diensten;
        diensten.onder = onder;
        diensten.voorOpen = [&](const QString& p) {
            // Compares only the end, which fits both a full path and a name beneath the handle.
            // Once sub is a link the swap has been done, and a later open must not try it again.
            if (!p.endsWith(QStringLiteral("sub/uit.html")) || QFileInfo(pad(QStringLiteral("sub"))).isSymLink())
                return;
            ASSERT_TRUE(QDir(m_map.path()).rename(QStringLiteral("sub"), QStringLiteral("weg")));
            ASSERT_TRUE(QFile::link(elders.path(), pad(QStringLiteral("sub"))));
        };
        // Declared after the services it puts in use, so it is undone before they are destroyed.
        TijdelijkeBestandsdiensten actief(diensten);
        ClsSjabloonPadcontrole controle;
        ClsSjabloonBestand b(nullptr, pad(QStringLiteral("sub/uit.html")), ClsSjabloonBestand::Overschrijven);
        b.ZetToegestaneMap(m_map.path(), &controle);
        try {
            b.Open(false);
            b.WriteText(u"geheim");
            b.SluitStream();
            FAIL() << "written through the folder link";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("ligt buiten de uitvoermap"))) << e.what();
        }
        EXPECT_EQ(LeesBestand(elders.filePath(QStringLiteral("uit.html"))), QByteArray());
    }
}

TEST_F(Uitvoermap, AnOutputFolderReplacedByALinkBeforeTheFirstPageIsRefusedAndNothingIsWrittenThroughIt)
{
    // The run checked and resolved the folder; then, before its writer's first page, the
    // folder is moved away and a link to another folder takes its name.
    ASSERT_TRUE(QDir(m_map.path()).mkdir(QStringLiteral("site")));
    // Resolved while site is still a real folder, so the path names the place where the link will
    // stand later.
    const QString toegestaan = QFileInfo(pad(QStringLiteral("site"))).canonicalFilePath();
    QTemporaryDir elders;
    ASSERT_TRUE(QDir(m_map.path()).rename(QStringLiteral("site"), QStringLiteral("weg")));
    ASSERT_TRUE(QFile::link(elders.path(), pad(QStringLiteral("site"))));
    for (const bool ernaast : {false, true})
        for (const int32_t modus : {ClsSjabloonBestand::Overschrijven, ClsSjabloonBestand::AlsNieuwer}) {
            SCOPED_TRACE(std::to_string(modus) + (ernaast ? " beside the run" : ""));
            OpgenomenRegeluitvoer draad;
            if (ernaast)
                draad.SchrijfBestandenErnaast();
            // Beside the run the file is written by another thread, so the error is not in this
            // return value but in what WachtOpBestanden gives once the files are done.
            QString fout = draad.WriteFile(toegestaan + QStringLiteral("/index.html"), QStringLiteral("geheim"), modus,
                                           toegestaan + u'/');
            if (ernaast)
                fout = draad.WachtOpBestanden();
            EXPECT_TRUE(fout.contains(QStringLiteral("ligt buiten de uitvoermap"))) << fout.toStdString();
        }
    EXPECT_TRUE(QDir(elders.path()).isEmpty());
    // The moved folder stays empty as well: the writer does not follow it to its new name.
    EXPECT_TRUE(QDir(pad(QStringLiteral("weg"))).isEmpty());
}

TEST_F(Uitvoermap, AShortWriteRaisesTheReportWriteError)
{
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    ClsSjabloonBestand b(nullptr, pad(), 0);
    b.ZetToegestaneMap(m_map.path());
    b.Open(false);
    b.WriteText(u"eerst");
    // Set after the first text went out, so the second one meets the full disk. The error must
    // come from WriteText itself, without waiting for the stream to be closed.
    fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, 1, ENOSPC);
    try {
        b.WriteText(u"vol");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Fout tijdens het wegschrijven van het rapport");
    }
}

TEST(ClsSjabloonBestand, TextAndLineOutputs)
{
    QString tekst;
    ClsSjabloonBestand geheugen(nullptr, &tekst);
    geheugen.Open(false);
    geheugen.WriteText(u"ab");
    geheugen.WriteString(u"c");
    // A count of 0 writes nothing, whatever the pointer refers to.
    geheugen.WriteChars(u"x", 0);
    EXPECT_EQ(tekst, QStringLiteral("abc"));

    OpgenomenRegeluitvoer draad;
    ClsSjabloonBestand regels = ClsSjabloonBestand::MaakRegeluitvoer(&draad, QString());
    regels.Open(false);
    regels.WriteText(u"ab\r\ncd");
    // A \r at the end of a write waits for the next one. Here \n follows, so the two give a single
    // break, and the second \n gives another: "\n", "\n", "x".
    regels.WriteText(u"\r");
    regels.WriteText(u"\n\nx");
    EXPECT_EQ(draad.stukken, QStringList({"ab", "\n", "cd", "\n", "\n", "x"}));
    draad.stukken.clear();
    // Once the run is being stopped, line output is dropped without an error.
    draad.afbreken = true;
    regels.WriteText(u"weg\n");
    EXPECT_TRUE(draad.stukken.isEmpty());

    // Writes to a reader are dropped.
    QString bron = QStringLiteral("r");
    ClsSjabloonBestand lezer(nullptr, &bron);
    lezer.Open(true);
    lezer.WriteText(u"x");
    EXPECT_EQ(bron, QStringLiteral("r"));
}

TEST(ClsSjabloonBestand, AStretchIsKnownAtItsPositionLineAndListVersionUntilTheTextIsReadAgain)
{
    QString bron(300, u'x');
    ClsSjabloonBestand lezer(nullptr, &bron);
    lezer.Open(true);
    const auto stuk = [](const char16_t* tekst, int32_t eind) {
        // The last value, 7, is what the test later reads back as gevonden, to show that the whole
        // stretch is kept and not just its text.
        return ClsSjabloonBestand::Kopieerstuk{QString::fromUtf16(tekst), eind, 1, 7};
    };
    EXPECT_EQ(lezer.BekendStuk(10, 1, 3), nullptr);
    lezer.OnthoudStuk(10, 1, 3, stuk(u"a", 11));
    // The position right behind the last of the 300 characters is still valid, while 301 and -1
    // below are simply unknown.
    lezer.OnthoudStuk(300, 2, 3, stuk(u"end", 300));
    lezer.OnthoudStuk(20, 1, 3, stuk(u"b", 21));
    lezer.OnthoudStuk(10, 4, 3, stuk(u"c", 12));   // the same position learned anew
    struct Vraag {
        int32_t begin, regel;
        uint64_t lijstversie;
        const char16_t* tekst;   // nullptr: not known
    };
    for (const Vraag& v : {Vraag{10, 4, 3, u"c"}, Vraag{10, 1, 3, nullptr}, Vraag{20, 1, 3, u"b"},
                           Vraag{300, 2, 3, u"end"}, Vraag{20, 1, 4, nullptr}, Vraag{21, 1, 3, nullptr},
                           Vraag{301, 1, 3, nullptr}, Vraag{-1, 1, 3, nullptr}}) {
        const ClsSjabloonBestand::Kopieerstuk* gevonden = lezer.BekendStuk(v.begin, v.regel, v.lijstversie);
        if (!v.tekst) {
            EXPECT_EQ(gevonden, nullptr) << v.begin << " " << v.regel;
            continue;
        }
        ASSERT_NE(gevonden, nullptr) << v.begin;
        EXPECT_EQ(gevonden->tekst, QString::fromUtf16(v.tekst));
        EXPECT_EQ(gevonden->gevonden, 7);
    }
    // Opening again reads the text anew, so stretches learned from the earlier reading must go.
    lezer.Open(true);
    EXPECT_EQ(lezer.BekendStuk(20, 1, 3), nullptr);
}

TEST(ClsSjabloonBestand, AWriteIntoTheRoomATextHasKeepsTheSizeLimitTheReaderAndASharedCopy)
{
    const ClsVoorkeuren oud = Nsinstellingen::Voorkeuren;
    Nsinstellingen::Mystery.ReportFileMegabytes = 1;
    const qsizetype grens = qsizetype(1) << 20;
    // Pieces that all fit the room the text already has: the last one passes the limit by
    // one character, or reaches it exactly.
    struct Geval {
        qsizetype eerst, dan;
        bool teGroot;
    };
    // With a limit of 1048576 characters, 1048574 + 3 is one too many, 1048574 + 2 fits exactly,
    // and the last case passes the limit in a single write.
    for (const Geval g : {Geval{grens - 2, 3, true}, Geval{grens - 2, 2, false}, Geval{0, grens + 1, true}}) {
        QString tekst;
        // Twice the limit is reserved, so it is the limit that stops the write and not a lack of
        // room.
        tekst.reserve(2 * grens);
        ClsSjabloonBestand b(nullptr, &tekst);
        b.Open(false);
        const QString eerst(g.eerst, u'a');
        const QString dan(g.dan, u'b');
        b.WriteText(eerst);
        try {
            b.WriteText(dan);
            EXPECT_FALSE(g.teGroot) << g.eerst << " + " << g.dan;
            EXPECT_EQ(tekst, eerst + dan);
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(g.teGroot) << g.eerst << " + " << g.dan;
            EXPECT_STREQ(e.what(), "De uitvoer wordt groter dan 1 MB tekst; het rapport wordt afgebroken");
            // A refused write adds nothing, not even the part that would still have fitted.
            EXPECT_EQ(tekst, eerst);
        }
    }
    Nsinstellingen::Voorkeuren = oud;

    // A text read from takes no write, however much room it has.
    QString bron = QStringLiteral("r");
    bron.reserve(64);
    ClsSjabloonBestand lezer(nullptr, &bron);
    lezer.Open(true);
    lezer.WriteText(u"x");
    lezer.WriteChars(u"y", 1);
    EXPECT_EQ(bron, QStringLiteral("r"));

    // A text that shares its data with a copy is written on its own; a nul ends a text.
    QString tekst;
    tekst.reserve(64);
    tekst += u"ab";
    // The copy shares its data with the text until one of them changes, so writing straight into
    // the room would alter the copy too.
    const QString kopie = tekst;
    ClsSjabloonBestand b(nullptr, &tekst);
    b.Open(false);
    b.WriteText(u"cd");
    // WriteText stops at the nul and adds only "e"; WriteChars below goes by its count and keeps
    // the nul, which makes 8 characters in all.
    b.WriteText(QStringView(u"e\0f", 3));
    b.WriteChars(u"g\0h", 3);
    EXPECT_EQ(kopie, QStringLiteral("ab"));
    EXPECT_EQ(tekst, QString::fromUtf16(u"abcdeg\0h", 8));
}

TEST(ClsSjabloonBestand, ASmallWriteThatReachesTheStreamsThresholdHandsTheTextOverAndTheTextKeepsItsRoom)
{
    QTemporaryDir map;
    ClsSjabloonUitvoerstroom stroom(map.path());
    QString tekst;
    tekst.reserve(ClsSjabloonUitvoerstroom::Drempel + 16);
    ClsSjabloonBestand b(nullptr, &tekst);
    b.Open(false);
    b.ZetStroom(&stroom);
    // A pair split over the threshold, characters of two and three bytes in every piece the
    // stream encodes, and a short last piece after long ones.
    QString geheel;
    const QString paar = QStringLiteral("\U0001F600");
    while (geheel.size() < ClsSjabloonUitvoerstroom::Drempel - 1)
        geheel += QStringLiteral("ab\u00E9\u20AC");
    // One character below the threshold, with the last one replaced by the first half of a pair,
    // so that the next single character both reaches the threshold and completes the pair.
    geheel.truncate(ClsSjabloonUitvoerstroom::Drempel - 1);
    geheel.back() = paar[0];
    b.WriteText(geheel);
    EXPECT_FALSE(stroom.Begonnen());
    EXPECT_EQ(tekst.size(), ClsSjabloonUitvoerstroom::Drempel - 1);
    b.WriteChars(reinterpret_cast<const char16_t*>(paar.constData()) + 1, 1);
    EXPECT_TRUE(stroom.Begonnen());
    EXPECT_EQ(stroom.Tekens(), ClsSjabloonUitvoerstroom::Drempel);
    // The text is emptied at the handover but keeps its capacity, so later small writes need no
    // new allocation.
    EXPECT_TRUE(tekst.isEmpty());
    EXPECT_GE(tekst.capacity(), ClsSjabloonUitvoerstroom::Drempel);
    b.WriteText(u"yz");
    EXPECT_EQ(tekst, QStringLiteral("yz"));
    // "yz" stays below the threshold and is still in the text, so it has to be handed over by hand
    // before the file is put in place.
    stroom.Schrijf(tekst);
    geheel += paar[1] + QStringLiteral("yz");
    const QString pad = map.filePath(QStringLiteral("uit.txt"));
    // An empty string means that it succeeded; otherwise it would hold the error.
    EXPECT_EQ(stroom.ZetInPlaats(pad, ClsSjabloonBestand::Overschrijven, map.path(), nullptr), QString());
    EXPECT_EQ(LeesBestand(pad), geheel.toUtf8());
}

TEST(ClsSjabloonBestand, AWriteWindowOffersNoMoreThanTheRoomTheLimitAndTheStreamsThresholdLeaveAndCountsWhatItWasGiven)
{
    const ClsVoorkeuren oud = Nsinstellingen::Voorkeuren;
    Nsinstellingen::Mystery.ReportFileMegabytes = 1;
    const qsizetype grens = qsizetype(1) << 20;
    QTemporaryDir map;
    ClsSjabloonUitvoerstroom stroom(map.path());
    struct Geval {
        const char* wat;
        qsizetype ruimte, eerst;
        bool metStroom;
        qsizetype verwacht;
    };
    // The smallest of three bounds decides. An expected -1 stands for the capacity left; 5 is what
    // remains up to the limit; 7 is one less than the 8 up to the threshold, so a full window
    // never reaches it and the next ordinary write does.
    for (const Geval g : {Geval{"the text's own room", 64, 10, false, -1}, Geval{"the limit", 2 * grens, grens - 5, false, 5},
                          Geval{"the stream's threshold", 2 * grens, ClsSjabloonUitvoerstroom::Drempel - 8, true, 7}}) {
        SCOPED_TRACE(g.wat);
        Nsinstellingen::Mystery.ReportFileMegabytes = g.metStroom ? 512 : 1;
        QString tekst;
        tekst.reserve(g.ruimte);
        ClsSjabloonBestand b(nullptr, &tekst);
        b.Open(false);
        if (g.metStroom)
            b.ZetStroom(&stroom);
        b.WriteText(QString(g.eerst, u'a'));
        int64_t ruimte = 0;
        char16_t* plek = b.OpenVenster(ruimte);
        ASSERT_NE(plek, nullptr);
        EXPECT_EQ(ruimte, g.verwacht >= 0 ? g.verwacht : tekst.capacity() - tekst.size());
        for (int64_t i = 0; i < ruimte; ++i)
            plek[i] = u'b';
        // The characters were put straight into the text's memory, and only this call makes them
        // count in its size.
        b.SluitVenster(ruimte);
        EXPECT_EQ(tekst.size(), g.eerst + ruimte);
        EXPECT_EQ(tekst.back(), u'b');
        // The terminating zero must be there again, also when the window filled the text to its
        // capacity.
        EXPECT_EQ(tekst.constData()[tekst.size()], QChar(0));
        // What comes after goes on behind the window's characters, and past the limit it ends the run.
        if (g.verwacht == 5)
            EXPECT_THROW(b.WriteChars(u"c", 1), std::runtime_error);
        else
            b.WriteChars(u"c", 1);
    }
    // A text shared with a copy, or one read from, offers none.
    Nsinstellingen::Mystery.ReportFileMegabytes = 1;
    QString gedeeld = QStringLiteral("ab");
    gedeeld.reserve(64);
    // Keeps the data shared while the window is asked for; filling one would change this copy as
    // well.
    const QString kopie = gedeeld;
    ClsSjabloonBestand b(nullptr, &gedeeld);
    b.Open(false);
    int64_t ruimte = 0;
    EXPECT_EQ(b.OpenVenster(ruimte), nullptr);
    ClsSjabloonBestand lezer(nullptr, &gedeeld);
    lezer.Open(true);
    EXPECT_EQ(lezer.OpenVenster(ruimte), nullptr);
    Nsinstellingen::Voorkeuren = oud;
}

TEST(ClsSjabloonBestand, KopieerTekensCopiesEveryLengthWholeAndWritesNothingBesideIt)
{
    std::vector<char16_t> bron(48);
    for (size_t i = 0; i < bron.size(); ++i)
        bron[i] = char16_t(u'A' + i);
    // At most 40 characters from index 2 on, so at least 6 dots remain behind the copy and 2
    // before it to show a stray write. No source character is a dot, as they start at A.
    for (int64_t aantal = 0; aantal <= 40; ++aantal) {
        std::vector<char16_t> doel(48, u'.');
        ClsSjabloonBestand::KopieerTekens(doel.data() + 2, bron.data() + 3, aantal);
        for (int64_t i = 0; i < int64_t(doel.size()); ++i) {
            // Target index i holds source index i - 2 + 3 = i + 1: with one character copied,
            // index 2 gets source 3, a D.
            const char16_t verwacht = i >= 2 && i < 2 + aantal ? bron[size_t(i + 1)] : u'.';
            ASSERT_EQ(doel[size_t(i)], verwacht) << aantal << " characters, at " << i;
        }
    }
}
