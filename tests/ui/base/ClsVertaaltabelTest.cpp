/*
 * These tests load translation tables from files written into a temporary folder and check what
 * the table then answers, both for single texts and for whole widget trees. A load takes a program
 * file (.ktr) and a user file (.utr) and reads them as one numbered run of lines; a faulty line
 * empties the table and leaves a message with the fixture's services. Lookups go from source to
 * translation (Heen) or back (Terug), and a text that is not found comes back unchanged. The last
 * fixture test uses the program-wide table behind Vertaal instead of the fixture's own.
 */
#include "ui/base/ClsVertaaltabel.h"

#include "util/ScriptGebruikersdiensten.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

class ClsVertaaltabelTest : public ::testing::Test {
protected:
    // Writes the bytes unchanged: without the Text flag, line ends and byte order marks reach the
    // disk as the test spells them. The QFile closes when the function returns, so the content is
    // complete before Laad opens it. A name used twice is overwritten, which the tests that load
    // several versions of one file rely on.
    QString bestand(const QString& naam, const QByteArray& inhoud)
    {
        const QString pad = m_map.filePath(naam);
        QFile uit(pad);
        EXPECT_TRUE(uit.open(QIODevice::WriteOnly));
        uit.write(inhoud);
        return pad;
    }
    // Only builds the path and creates nothing, so this is how a test names a file that does not
    // exist.
    QString pad(const QString& naam) const { return m_map.filePath(naam); }
    // The messages pile up during a test and are not cleared by a load. Compare the last one, or
    // the count before and after, when a test loads more than once.
    QStringList fouten() const
    {
        QStringList lijst;
        for (const auto& melding : m_diensten.meldingen())
            lijst << melding.tekst;
        return lijst;
    }

    QTemporaryDir m_map;
    // Declared before the table, so it is constructed first and outlives it.
    ScriptGebruikersdiensten m_diensten;
    ClsVertaaltabel tabel;
};

} // namespace

TEST_F(ClsVertaaltabelTest, LooksUpExactlyInBothDirections)
{
    EXPECT_EQ(tabel.ZoekVertaling(u"Fout"_qs), u"Fout");   // empty table: every text as it is
    // Seven lines, of which four are entries: header, comment and whitespace line do not count.
    // Between the two quoted parts a space, an equals sign or nothing at all is accepted. The line
    // with """leeg" is an empty source followed by "leeg"; it is counted as an entry, although
    // looking up an empty text does not return it.
    const QString ktr = bestand(u"English.ktr"_qs,
                                "_LANG(3)\r\n:. comment\r\n\"Fout\" \"Error\"\r\n   \t\r\n"
                                "\"Ja\"=\"\"\r\n\"\"\"leeg\"\r\n\"&Bestand\"\"&File\"\r\n");
    ASSERT_TRUE(tabel.Laad(ktr, pad(u"English.utr"_qs)));
    EXPECT_TRUE(fouten().isEmpty());
    EXPECT_EQ(tabel.taalnummer(), 3);
    EXPECT_EQ(tabel.aantal(), 4);

    // Case, a trailing space and the ampersand all take part in the match. Because a miss returns
    // its input, "Ja" giving an empty text proves that the entry was found, and "Error" looked up
    // forwards stays "Error" since it is no source.
    const struct {
        QString tekst;
        Vertaalrichting richting;
        QString uit;
    } gevallen[] = {
        {u"Fout"_qs, Vertaalrichting::Heen, u"Error"_qs},
        {u"fout"_qs, Vertaalrichting::Heen, u"fout"_qs},
        {u"Fout "_qs, Vertaalrichting::Heen, u"Fout "_qs},
        {u"&Bestand"_qs, Vertaalrichting::Heen, u"&File"_qs},
        {u"Bestand"_qs, Vertaalrichting::Heen, u"Bestand"_qs},
        {u"Ja"_qs, Vertaalrichting::Heen, u""_qs},          // an empty translation
        {u""_qs, Vertaalrichting::Heen, u""_qs},            // the empty source never answers
        {u"Error"_qs, Vertaalrichting::Terug, u"Fout"_qs},
        {u"x"_qs, Vertaalrichting::Terug, u"x"_qs},
        {u"Error"_qs, Vertaalrichting::Heen, u"Error"_qs},
    };
    for (const auto& geval : gevallen)
        EXPECT_EQ(tabel.ZoekVertaling(geval.tekst, geval.richting), geval.uit) << geval.tekst.toStdString();
    EXPECT_EQ(tabel.VertaalTerug(u"Error"_qs), u"Fout");
}

TEST_F(ClsVertaaltabelTest, AWrongLineEmptiesTheTableAndNamesTheLineNumber)
{
    const struct {
        QByteArray inhoud;
        QString melding;
    } gevallen[] = {
        {"\"Fout\"\n", u"Fout in vertaaltabel Frans (regel 1)"_qs},
        {"\"a\"\"b\"\"c\"\n", u"Fout in vertaaltabel Frans (regel 1)"_qs},
        {"\"a\" \"b\"\n  :. geen commentaar\n", u"Fout in vertaaltabel Frans (regel 2)"_qs},
        {"_LANG(3\n\"a\" \"b\"\n", u"Fout in vertaaltabel Frans (regel 1)"_qs},
        {"_LANG(drie)\n\"a\" \"b\"\n", u"Fout in vertaaltabel Frans (regel 1)"_qs},
        {"_LANG(4)\n\"a\" \"b\"\n:.\n\n\"c\"\"d\"x\"\n", u"Fout in vertaaltabel Frans (regel 5)"_qs},
    };
    for (const auto& geval : gevallen) {
        // A good table is loaded first, so the checks below show that a failed load drops the old
        // entries: "Fout" must come back as itself and not as "Erreur".
        ASSERT_TRUE(tabel.Laad(bestand(u"goed.ktr"_qs, "\"Fout\" \"Erreur\"\n"), QString()));
        // Earlier cases have left their messages, so the difference is what counts: one failed
        // load adds exactly one message. The absent Frans.utr adds none of its own.
        const int voor = static_cast<int>(fouten().size());
        EXPECT_FALSE(tabel.Laad(bestand(u"Frans.ktr"_qs, geval.inhoud), pad(u"Frans.utr"_qs)));
        ASSERT_EQ(fouten().size(), voor + 1);
        EXPECT_EQ(fouten().last(), geval.melding);
        EXPECT_EQ(tabel.aantal(), 0);
        // The last case has read _LANG(4) before it fails, so the language number has to be reset
        // along with the entries.
        EXPECT_EQ(tabel.taalnummer(), 0);
        EXPECT_EQ(tabel.ZoekVertaling(u"Fout"_qs), u"Fout");
    }
}

TEST_F(ClsVertaaltabelTest, LinesOfTheUserFileCountOn)
{
    QByteArray programma = "_LANG(5)\n";
    for (int i = 2; i <= 100; ++i)
        programma += "\"bron" + QByteArray::number(i) + "\" \"doel\"\n";
    const QString ktr = bestand(u"Deutsch.ktr"_qs, programma);
    EXPECT_FALSE(tabel.Laad(ktr, bestand(u"Deutsch.utr"_qs, "\"eigen\" \"Eigen\"\nkapot\n")));
    EXPECT_EQ(fouten().last(), u"Fout in vertaaltabel Deutsch (regel 102)");

    // A header in the user file is a faulty line.
    EXPECT_FALSE(tabel.Laad(ktr, bestand(u"Deutsch.utr"_qs, "_LANG(5)\n")));
    EXPECT_EQ(fouten().last(), u"Fout in vertaaltabel Deutsch (regel 101)");

    ASSERT_TRUE(tabel.Laad(ktr, bestand(u"Deutsch.utr"_qs, "\"eigen\" \"Eigen\"\n")));
    // 99 entries from the program file and one from the user file. They share the translation
    // "doel", so only the sources are distinct.
    EXPECT_EQ(tabel.aantal(), 100);
    EXPECT_EQ(tabel.ZoekVertaling(u"eigen"_qs), u"Eigen");
    EXPECT_EQ(tabel.ZoekVertaling(u"bron57"_qs), u"doel");
}

TEST_F(ClsVertaaltabelTest, MissingFilesAreReported)
{
    // Only the user file: its lines count, and its first line may be the header.
    ASSERT_TRUE(tabel.Laad(pad(u"Dansk.ktr"_qs), bestand(u"Dansk.utr"_qs, "_LANG(6)\n\"Ja\" \"Ja!\"\n")));
    EXPECT_EQ(tabel.taalnummer(), 6);
    EXPECT_EQ(tabel.ZoekVertaling(u"Ja"_qs), u"Ja!");

    // Loading fails only when both files are absent. This message names the file with its
    // extension, unlike the messages about a faulty line.
    EXPECT_FALSE(tabel.Laad(pad(u"English.ktr"_qs), pad(u"English.utr"_qs)));
    EXPECT_EQ(fouten().last(), u"Fout tijdens openen vertaaltabel English.ktr");
    EXPECT_EQ(tabel.aantal(), 0);
}

TEST_F(ClsVertaaltabelTest, Utf16AndCrLfAreRead)
{
    // The two bytes are the little-endian mark. utf16() gives its units in the byte order of the
    // machine, so mark and text agree on a little-endian one; each unit takes two bytes, hence the
    // doubled size. The last line has no line end and must still become an entry.
    QByteArray utf16("\xFF\xFE", 2);
    const QString tekst = u"_LANG(4)\r\n\"Één\" \"Un\"\r\n\"Dag\" \"Jour\""_qs;
    utf16.append(reinterpret_cast<const char*>(tekst.utf16()), tekst.size() * 2);
    ASSERT_TRUE(tabel.Laad(bestand(u"Francais.ktr"_qs, utf16), QString()));
    EXPECT_EQ(tabel.taalnummer(), 4);
    EXPECT_EQ(tabel.ZoekVertaling(u"Één"_qs), u"Un");
    EXPECT_EQ(tabel.ZoekVertaling(u"Dag"_qs), u"Jour");
}

TEST_F(ClsVertaaltabelTest, AReaderErrorIsReportedInsteadOfPassedOn)
{
    // UTF-32 is refused by the reader; the load reports it and ends empty.
    const QByteArray utf32("\xFF\xFE\x00\x00\"\x00\x00\x00", 8);
    // The first two bytes equal the UTF-16 mark of the test above; only the two zero bytes after
    // them tell the encodings apart.
    EXPECT_FALSE(tabel.Laad(bestand(u"Raar.ktr"_qs, utf32), QString()));
    EXPECT_EQ(fouten().size(), 1);
    EXPECT_EQ(tabel.aantal(), 0);
}

TEST_F(ClsVertaaltabelTest, AFormIsTranslatedFromTheKtrFileAndBack)
{
    const QString ktr = bestand(u"English.ktr"_qs,
                                "_LANG(2)\n\"Vensters\" \"Windows\"\n\"Naam\" \"Name\"\n\"Opslaan\" \"Save\"\n"
                                "\"Onthoud\" \"Remember\"\n\"Ja\" \"Yes\"\n\"Nee\" \"No\"\n\"Tip\" \"Hint\"\n"
                                "\"Groep\" \"Group\"\n\"Bestand\" \"File\"\n\"Sluiten\" \"Close\"\n"
                                "\"Vrije tekst\" \"Free text\"\n\"Kolom\" \"Column\"\n\"Knoop\" \"Node\"\n"
                                "\"Vraag\" \"Question\"\n");
    ASSERT_TRUE(tabel.Laad(ktr, QString()));

    QWidget formulier;
    formulier.setWindowTitle(u"Vensters"_qs);
    auto* label = new QLabel(u"Naam"_qs, &formulier);
    auto* groep = new QGroupBox(u"Groep"_qs, &formulier);
    auto* knop = new QPushButton(u"Opslaan"_qs, groep);
    knop->setToolTip(u"Tip"_qs);
    auto* vinkje = new QCheckBox(u"Onthoud"_qs, groep);
    auto* keuze = new QComboBox(&formulier);
    keuze->addItems({u"Ja"_qs, u"Nee"_qs});
    // A choice other than the first, so that replacing the item texts by clearing and refilling
    // the list would show up as a changed index.
    keuze->setCurrentIndex(1);
    auto* memo = new QPlainTextEdit(u"Vrije tekst"_qs, &formulier);
    auto* vasteMemo = new QPlainTextEdit(u"Vrije tekst"_qs, &formulier);
    // Same text as the other memo, so the property alone makes the difference: the tagged one
    // keeps its text.
    vasteMemo->setProperty(ClsVertaaltabel::TagEigenschap, 1);
    auto* boom = new QTreeWidget(&formulier);
    boom->setHeaderLabels({u"Kolom"_qs});
    boom->addTopLevelItem(new QTreeWidgetItem(QStringList{u"Knoop"_qs}));
    boom->topLevelItem(0)->addChild(new QTreeWidgetItem(QStringList{u"Ja"_qs}));
    // The tree is sorted while its texts change; afterwards sorting must still be on.
    boom->setSortingEnabled(true);
    // A menu is a window of its own as well, yet its title and actions are translated along with
    // the form, unlike the content of the dialog below.
    auto* menu = new QMenu(u"Bestand"_qs, &formulier);
    QAction* sluiten = menu->addAction(u"Sluiten"_qs);
    // A window it owns translates itself when shown: only its caption changes here.
    auto* dialoog = new QDialog(&formulier);
    dialoog->setWindowTitle(u"Vraag"_qs);
    auto* dialoogknop = new QPushButton(u"Ja"_qs, dialoog);

    tabel.VertaalComponent(&formulier);
    EXPECT_EQ(formulier.windowTitle(), u"Windows");
    EXPECT_EQ(label->text(), u"Name");
    EXPECT_EQ(groep->title(), u"Group");
    EXPECT_EQ(knop->text(), u"Save");
    EXPECT_EQ(knop->toolTip(), u"Hint");
    EXPECT_EQ(vinkje->text(), u"Remember");
    EXPECT_EQ(keuze->itemText(0), u"Yes");
    EXPECT_EQ(keuze->currentIndex(), 1);
    EXPECT_EQ(memo->toPlainText(), u"Free text");
    EXPECT_EQ(vasteMemo->toPlainText(), u"Vrije tekst");
    EXPECT_EQ(boom->headerItem()->text(0), u"Column");
    EXPECT_EQ(boom->topLevelItem(0)->text(0), u"Node");
    EXPECT_EQ(boom->topLevelItem(0)->child(0)->text(0), u"Yes");
    EXPECT_TRUE(boom->isSortingEnabled());
    EXPECT_EQ(menu->title(), u"File");
    EXPECT_EQ(sluiten->text(), u"Close");
    EXPECT_EQ(dialoog->windowTitle(), u"Question");
    // The table does have "Ja", so this text stays because the walk does not enter the dialog.
    EXPECT_EQ(dialoogknop->text(), u"Ja");

    // The way back looks up the translations as they now stand in the widgets. It works here
    // because no two sources in the file share a translation.
    tabel.VertaalComponentTerug(&formulier);
    EXPECT_EQ(formulier.windowTitle(), u"Vensters");
    EXPECT_EQ(knop->text(), u"Opslaan");
    EXPECT_EQ(keuze->itemText(1), u"Nee");
    EXPECT_EQ(keuze->currentIndex(), 1);
    EXPECT_EQ(boom->topLevelItem(0)->child(0)->text(0), u"Ja");
    EXPECT_EQ(sluiten->text(), u"Sluiten");
}

// The report thread looks texts up while the main thread switches languages and walks
// windows back: it sees one whole table or the other, and always in its own direction.
TEST_F(ClsVertaaltabelTest, LookingUpWhileAnotherThreadLoads)
{
    const QString engels = bestand(u"English.ktr"_qs, "\"Fout\" \"Error\"\n\"Ja\" \"Yes\"\n");
    const QString frans = bestand(u"Francais.ktr"_qs, "\"Fout\" \"Erreur\"\n\"Ja\" \"Oui\"\n\"Nee\" \"Non\"\n");
    ASSERT_TRUE(tabel.Laad(engels, QString()));
    std::atomic<bool> stop{false};
    // Counts answers that belong to neither table. A lookup that met a half-loaded or emptied
    // table would return "Fout" itself and be counted here.
    std::atomic<int> vreemd{0};
    std::atomic<int> zoekingen{0};
    std::thread rapport([&] {
        while (!stop.load()) {
            const QString fout = tabel.ZoekVertaling(u"Fout"_qs);
            if (fout != u"Error" && fout != u"Erreur")
                vreemd.fetch_add(1);
            zoekingen.fetch_add(1);
        }
    });
    QWidget formulier;
    auto* label = new QLabel(&formulier);
    // Runs at least 200 loads, and goes on until the other thread has done 1000 lookups, so a
    // thread that starts late still overlaps with the loading.
    for (int i = 0; i < 200 || zoekingen.load() < 1000; ++i) {
        ASSERT_TRUE(tabel.Laad(i % 2 == 0 ? frans : engels, QString()));
        // The label holds "Oui" in even rounds and "Yes" in odd ones; the walk back must use the
        // table loaded in the same round to reach "Ja".
        label->setText(tabel.ZoekVertaling(u"Ja"_qs));
        tabel.VertaalComponentTerug(&formulier);
        EXPECT_EQ(label->text(), u"Ja");
    }
    stop.store(true);
    // The thread uses the table and the counters by reference, so it has to end before they go out
    // of scope.
    rapport.join();
    EXPECT_EQ(vreemd.load(), 0);
}

TEST_F(ClsVertaaltabelTest, ProgrammaVertalingInstalledAsTheTranslationLooksUpTheProgramTable)
{
    const ClsDienstenInstallatie diensten(ClsDiensten{.vertaling = &ProgrammaVertaling});
    EXPECT_EQ(Nskestrum::Translations, &Vertaaltabel());
    // This is the table shared by the whole program, not the fixture's, so its content would
    // outlive the test; Leegmaken below empties it again.
    ASSERT_TRUE(Vertaaltabel().Laad(bestand(u"English.ktr"_qs, "\"Fout\" \"Error\"\n"), QString()));
    EXPECT_EQ(Vertaal(u"Fout"_qs), u"Error");
    EXPECT_EQ(Vertaal(u"Fout"_qs, false), u"Fout");
    EXPECT_EQ(Vertaal(u"Onbekend"_qs), u"Onbekend");
    Vertaaltabel().Leegmaken();
    EXPECT_EQ(Vertaal(u"Fout"_qs), u"Fout");
}

TEST(Vertaalbestanden, ThePathsOfALanguage)
{
    // Only the ends are compared, which leaves the folder in front open.
    EXPECT_TRUE(Programmavertaalbestand(u"English"_qs).endsWith(u"English.ktr"));
    EXPECT_TRUE(Gebruikersvertaalbestand(u"English"_qs).endsWith(u"lib User/English.utr"));
}
