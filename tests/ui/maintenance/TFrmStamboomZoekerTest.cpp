/*
 * Exercises the tree finder window on folders made for each test: searching, sorting, opening and
 * saving the list, deleting a tree with what belongs to it, and keeping the window's layout. The
 * fixture files are bare headers with a person count, enough for a row in the list. The searches
 * run on after the click returns, so the tests handle events until the window is no longer busy
 * and only then read the rows. Questions are answered from a script filled before the call that
 * asks them.
 */
#include "ui/maintenance/TFrmStamboomZoeker.h"

#include "Schermafdruk.h"
#include "settings/Nsinstellingen.h"
#include "ui/Indelingscontrole.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Makes the parent folder first, so that a test can name a file in a subfolder that does not exist
// yet.
void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhoud);
}

// A file of 1956 zero bytes with three little-endian numbers in it. The one at offset 1180 is the
// person count, which the list shows in column 3: kop(7) gives a row with "7".
QByteArray kop(uint32_t personen)
{
    QByteArray k(1956, '\0');
    qToLittleEndian<uint32_t>(0xB7E4C400u, k.data());
    qToLittleEndian<uint32_t>(10020000u, k.data() + 916);
    qToLittleEndian<uint32_t>(personen, k.data() + 1180);
    return k;
}

// Returns both when the search is over and when the 30 seconds are up; a caller that needs to know
// which asks isBezig afterwards.
void wachtTotKlaar(const TFrmStamboomZoeker& venster)
{
    const QDeadlineTimer grens(30000);
    while (venster.isBezig() && !grens.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A search over a fixture folder at both font sizes: the rows, the sort by a column both
// ways, opening a tree row, and the saved list in UTF-16LE with a TAB between columns.
TEST(TFrmStamboomZoeker, SearchesAFolderSortsItsRowsOpensATreeAndSavesTheList)
{
    const int vorige = Nsinstellingen::PreferencesMain.FontSize;
    for (const int grootte : {10, 15}) {
        SCOPED_TRACE(grootte);
        Nsinstellingen::PreferencesMain.FontSize = grootte;
        QTemporaryDir map;
        schrijf(map.filePath(u"b/Anna.kstf"_s), kop(7));
        schrijf(map.filePath(u"a/Zeger.kstf"_s), kop(120));
        schrijf(map.filePath(u"a/kestrum52.exe"_s), "x");
        QStringList geopend;
        auto* venster = new TFrmStamboomZoeker(nullptr, [&geopend](const QString& pad) { geopend << pad; });
        // With the standard location and the drives unticked the search stays inside the folder
        // passed to Button1Click, so the machine's own files cannot change the counts.
        venster->ChkStandaardlocatie->setChecked(false);
        for (QCheckBox* c : venster->schijfVakjes)
            c->setChecked(false);
        venster->show();
        QApplication::processEvents();
        EXPECT_EQ(venster->windowTitle(), u"Stamboomzoeker"_s);
        venster->Button1Click({map.path()});
        // The click has returned while the search still runs; the button stays off until the end,
        // so no second search can start.
        EXPECT_FALSE(venster->Button1->isEnabled());
        wachtTotKlaar(*venster);
        ASSERT_FALSE(venster->isBezig());
        EXPECT_TRUE(venster->Button1->isEnabled());
        // Two trees and the program file, which is listed as well.
        EXPECT_EQ(venster->StatusPaneel[2]->text(), u"3 bestanden gevonden."_s);
        QTreeWidget& lijst = *venster->ListView1;
        ASSERT_EQ(lijst.topLevelItemCount(), 3);
        // Sorted by "Map" at the end of the search.
        EXPECT_EQ(lijst.topLevelItem(2)->text(0), u"Anna.kstf"_s);
        // Counts sort as numbers: 7 comes before 120, which as text would be the other way round.
        // The program has no count, shows "-" and comes first. A second click on the same column
        // reverses the order.
        venster->ListView1ColumnClick(3);
        EXPECT_EQ(lijst.topLevelItem(0)->text(3), u"-"_s);
        EXPECT_EQ(lijst.topLevelItem(1)->text(3), u"7"_s);
        EXPECT_EQ(lijst.topLevelItem(2)->text(3), u"120"_s);
        venster->ListView1ColumnClick(3);
        EXPECT_EQ(lijst.topLevelItem(0)->text(3), u"120"_s);
        const QStringList fouten = Indelingscontrole::Fouten(*venster);
        EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
        EXPECT_TRUE(BewaarSchermafdruk(*venster, u"TFrmStamboomZoeker-%1"_s.arg(grootte * 10)));

        // After the descending sort this is Zeger with 120 persons, and the last row is the
        // program file used further down.
        lijst.setCurrentItem(lijst.topLevelItem(0));
        EXPECT_TRUE(venster->Button5->isEnabled());
        venster->ListView1DblClick();
        EXPECT_EQ(geopend, QStringList{map.filePath(u"a/Zeger.kstf"_s)});
        lijst.setCurrentItem(lijst.topLevelItem(2));
        venster->ListView1DblClick();
        EXPECT_EQ(geopend.size(), 1) << "a program file is not opened";

        const QString uit = map.filePath(u"lijst.txt"_s);
        ASSERT_TRUE(venster->BewaarLijst(uit));
        QFile f(uit);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        ASSERT_EQ(bytes.size() % 2, 0);
        // Two bytes make one UTF-16 unit, hence the check for an even size. The units are taken in
        // the machine's own byte order, which matches the file on a little-endian machine.
        const QString tekst = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
        const QStringList regels = tekst.split(u"\r\n"_s);
        // Three rows that each end in CR LF split into four pieces, the last one empty. There is
        // no heading line, and the rows keep the order shown on screen.
        ASSERT_EQ(regels.size(), 4);
        EXPECT_TRUE(regels[3].isEmpty());
        EXPECT_TRUE(regels[0].startsWith(u"Zeger.kstf\tStamboom\t10.2"_s)) << regels[0].toStdString();
        // Five TABs separate six columns; the last of them is the folder.
        EXPECT_EQ(regels[0].count(u'\t'), 5);
        EXPECT_TRUE(regels[0].endsWith(u'\t' + map.filePath(u"a"_s)));
        venster->close();
        // Carries out a deletion that close() has posted now, while geopend and map, which the
        // window was given, still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Nsinstellingen::PreferencesMain.FontSize = vorige;
}

// Shift+Delete: a "Nee" keeps the file and its row; agreeing to both questions deletes the
// tree and its log and nothing beside them; a backup goes alone.
TEST(TFrmStamboomZoeker, DeletingARowTakesItsOwnFilesOnlyAndOnlyAfterBothQuestions)
{
    QTemporaryDir map;
    schrijf(map.filePath(u"Anna.kstf"_s), kop(7));
    schrijf(map.filePath(u"Anna.log"_s), "log");
    schrijf(map.filePath(u"Anna.txt"_s), "notities");
    schrijf(map.filePath(u"materiaal/foto.jpg"_s), "foto");
    ScriptGebruikersdiensten script;
    TFrmStamboomZoeker venster(nullptr, {});
    venster.ChkStandaardlocatie->setChecked(false);
    for (QCheckBox* c : venster.schijfVakjes)
        c->setChecked(false);
    venster.Button1Click({map.path()});
    wachtTotKlaar(venster);
    // The log and the text file beside the tree get no row of their own.
    ASSERT_EQ(venster.ListView1->topLevelItemCount(), 1);
    venster.ListView1->setCurrentItem(venster.ListView1->topLevelItem(0));

    script.antwoord(Antwoord::Ja);
    script.antwoord(Antwoord::Nee);
    // The "Nee" to the second question ends the deletion, so these two answers are all it takes
    // and none is left over for the next attempt.
    EXPECT_FALSE(venster.verwijderGeselecteerd());
    EXPECT_TRUE(QFile::exists(map.filePath(u"Anna.kstf"_s)));
    EXPECT_EQ(venster.ListView1->topLevelItemCount(), 1);

    // "Nee" to the media question spares only the media folder.
    script.antwoord(Antwoord::Ja);
    script.antwoord(Antwoord::Ja);
    // Answers are used in the order they were queued; the third one goes to the question about the
    // media folder.
    script.antwoord(Antwoord::Nee);
    EXPECT_TRUE(venster.verwijderGeselecteerd());
    EXPECT_FALSE(QFile::exists(map.filePath(u"Anna.kstf"_s)));
    EXPECT_FALSE(QFile::exists(map.filePath(u"Anna.log"_s)));
    // Sharing the tree's base name is not enough to be deleted.
    EXPECT_TRUE(QFile::exists(map.filePath(u"Anna.txt"_s)));
    EXPECT_TRUE(QFile::exists(map.filePath(u"materiaal/foto.jpg"_s)));
    EXPECT_EQ(venster.ListView1->topLevelItemCount(), 0);
}

// A tree's deletion treats the folders beside it: its twin and logs, the media files after
// the question, its component files by the suffix list of its version, every file of the
// archive folder; other trees' files, subfolders and what a link leads to stay.
TEST(TFrmStamboomZoeker, DeletingATreeTakesItsTwinItsLogsAndWhatItsThreeFoldersHoldForIt)
{
    for (const int modus : {2, 3}) {
        SCOPED_TRACE(modus);
        QTemporaryDir map;
        QTemporaryDir elders;
        schrijf(elders.filePath(u"bewaar.jpg"_s), "x");
        schrijf(map.filePath(u"Anna.kstf"_s), kop(7));
        // The twin and the logs are matched without regard to case: ANNA.kst and ANNA.log go along
        // with Anna.kstf. Having both Anna.log and ANNA.log takes a file system that tells the two
        // apart.
        schrijf(map.filePath(u"ANNA.kst"_s), "oud");
        schrijf(map.filePath(u"Anna.log"_s), "log");
        schrijf(map.filePath(u"ANNA.log"_s), "log");
        schrijf(map.filePath(u"Bert.kstf"_s), kop(3));
        schrijf(map.filePath(u"materiaal/foto.jpg"_s), "foto");
        schrijf(map.filePath(u"materiaal/sub/diep.jpg"_s), "foto");
        // A link to a folder outside the tree. Were it followed, bewaar.jpg would go with the
        // media files.
        ASSERT_TRUE(QFile::link(elders.path(), map.filePath(u"materiaal/link"_s)));
        // The suffixes do count case: Anna.sp goes and Anna.SP stays. Anna.txt is in neither
        // suffix list, and Anna.ft is in just one of them.
        for (const char* n : {"Anna.sp", "Anna.xgi", "Anna.txt", "Anna.SP", "Anna.ft", "Anna.s", "Bert.sp"})
            schrijf(map.filePath(u"genealogie/"_s + QString::fromUtf8(n)), "x");
        schrijf(map.filePath(u"archief/Anna_202601010900.ksx"_s), "x");
        schrijf(map.filePath(u"archief/Bert_1.ksx"_s), "x");
        schrijf(map.filePath(u"archief/oud/blijft.ksx"_s), "x");
        ScriptGebruikersdiensten script;
        TFrmStamboomZoeker venster(nullptr, {});
        venster.ChkStandaardlocatie->setChecked(false);
        for (QCheckBox* c : venster.schijfVakjes)
            c->setChecked(false);
        venster.Button1Click({map.path()});
        wachtTotKlaar(venster);
        QTreeWidgetItem* anna = nullptr;
        // Looked up by name, as Bert's tree has a row too and the order of the rows is not what is
        // tested.
        for (int i = 0; i < venster.ListView1->topLevelItemCount(); ++i)
            if (venster.ListView1->topLevelItem(i)->text(0) == u"Anna.kstf"_s)
                anna = venster.ListView1->topLevelItem(i);
        ASSERT_NE(anna, nullptr);
        // The version text picks the suffix list: "3..." the older one.
        anna->setText(2, modus == 3 ? u"3.5"_s : u"10.2"_s);
        venster.ListView1->setCurrentItem(anna);
        for (int i = 0; i < 3; ++i)
            script.antwoord(Antwoord::Ja);
        EXPECT_TRUE(venster.verwijderGeselecteerd());
        const auto er = [&map](const char* n) { return QFileInfo::exists(map.filePath(QString::fromUtf8(n))); };
        for (const char* n : {"Anna.kstf", "ANNA.kst", "Anna.log", "ANNA.log", "materiaal/foto.jpg", "genealogie/Anna.sp",
                              "genealogie/Anna.xgi", "genealogie/Anna.s", "archief/Anna_202601010900.ksx"})
            EXPECT_FALSE(er(n)) << n;
        for (const char* n : {"Bert.kstf", "materiaal/sub/diep.jpg", "genealogie/Anna.txt", "genealogie/Anna.SP",
                              "genealogie/Bert.sp", "archief/Bert_1.ksx", "archief/oud/blijft.ksx"})
            EXPECT_TRUE(er(n)) << n;
        // The suffix list for "3.5" lacks ft, so the file goes with modus 2 and stays with modus
        // 3.
        EXPECT_EQ(er("genealogie/Anna.ft"), modus == 2);
        EXPECT_TRUE(QFileInfo::exists(elders.filePath(u"bewaar.jpg"_s)));
        // The path "." is the searched folder itself, which still holds Bert's tree.
        EXPECT_TRUE(er("."));   // not empty: it stays
    }
}

} // namespace

namespace {

// The window comes up where the layout file says and puts its place, size and column
// widths back there when it closes.
TEST(TFrmStamboomZoeker, TakesItsPlaceAndColumnWidthsFromSectionFileSearchAndWritesThemBack)
{
    QTemporaryDir map;
    const QString ini = map.filePath(u"layout.ini"_s);
    // Columns 1, 2, 3 and 5 have no key here, so the window has to come up with widths of its own
    // for them.
    schrijf(ini, "[FileSearch]\r\nTop=140\r\nLeft=130\r\nHeight=700\r\nWidth=900\r\nColumnWidth0=150\r\nColumnWidth4=133\r\n");
    auto* venster = new TFrmStamboomZoeker(nullptr, [](const QString&) {});
    // Set before show(), since the size and the widths are already checked right after it.
    venster->Layoutbestand = ini;
    venster->ChkStandaardlocatie->setChecked(false);
    venster->show();
    QApplication::processEvents();
    EXPECT_EQ(venster->size(), QSize(900, 700));
    EXPECT_EQ(venster->ListView1->columnWidth(0), 150);
    EXPECT_EQ(venster->ListView1->columnWidth(4), 133);
    EXPECT_GT(venster->ListView1->columnWidth(1), 0);   // a key that is missing takes its default
    // This and the resize differ from what was read, so finding 77, 880 and 650 in the file proves
    // a fresh write and not the old text. Column 0 keeps its 150 and must be written back too.
    venster->ListView1->setColumnWidth(2, 77);
    venster->resize(880, 650);
    venster->close();
    // Qt drops the events still waiting for an object when it is destroyed, so a deletion posted
    // by close() cannot come a second time.
    delete venster;
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString tekst = QString::fromUtf8(f.readAll());
    for (const char* regel : {"Width=880", "Height=650", "ColumnWidth2=77", "ColumnWidth0=150"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(regel))) << regel << "\n" << tekst.toStdString();
}

} // namespace
