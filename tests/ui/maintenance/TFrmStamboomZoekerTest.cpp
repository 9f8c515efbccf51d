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

void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhoud);
}

QByteArray kop(uint32_t personen)
{
    QByteArray k(1956, '\0');
    qToLittleEndian<uint32_t>(0xB7E4C400u, k.data());
    qToLittleEndian<uint32_t>(10020000u, k.data() + 916);
    qToLittleEndian<uint32_t>(personen, k.data() + 1180);
    return k;
}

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
        venster->ChkStandaardlocatie->setChecked(false);
        for (QCheckBox* c : venster->schijfVakjes)
            c->setChecked(false);
        venster->show();
        QApplication::processEvents();
        EXPECT_EQ(venster->windowTitle(), u"Stamboomzoeker"_s);
        venster->Button1Click({map.path()});
        EXPECT_FALSE(venster->Button1->isEnabled());
        wachtTotKlaar(*venster);
        ASSERT_FALSE(venster->isBezig());
        EXPECT_TRUE(venster->Button1->isEnabled());
        EXPECT_EQ(venster->StatusPaneel[2]->text(), u"3 bestanden gevonden."_s);
        QTreeWidget& lijst = *venster->ListView1;
        ASSERT_EQ(lijst.topLevelItemCount(), 3);
        // Sorted by "Map" at the end of the search.
        EXPECT_EQ(lijst.topLevelItem(2)->text(0), u"Anna.kstf"_s);
        venster->ListView1ColumnClick(3);
        EXPECT_EQ(lijst.topLevelItem(0)->text(3), u"-"_s);
        EXPECT_EQ(lijst.topLevelItem(1)->text(3), u"7"_s);
        EXPECT_EQ(lijst.topLevelItem(2)->text(3), u"120"_s);
        venster->ListView1ColumnClick(3);
        EXPECT_EQ(lijst.topLevelItem(0)->text(3), u"120"_s);
        const QStringList fouten = Indelingscontrole::Fouten(*venster);
        EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
        EXPECT_TRUE(BewaarSchermafdruk(*venster, u"TFrmStamboomZoeker-%1"_s.arg(grootte * 10)));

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
        const QString tekst = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
        const QStringList regels = tekst.split(u"\r\n"_s);
        ASSERT_EQ(regels.size(), 4);
        EXPECT_TRUE(regels[3].isEmpty());
        EXPECT_TRUE(regels[0].startsWith(u"Zeger.kstf\tStamboom\t10.2"_s)) << regels[0].toStdString();
        EXPECT_EQ(regels[0].count(u'\t'), 5);
        EXPECT_TRUE(regels[0].endsWith(u'\t' + map.filePath(u"a"_s)));
        venster->close();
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
    ASSERT_EQ(venster.ListView1->topLevelItemCount(), 1);
    venster.ListView1->setCurrentItem(venster.ListView1->topLevelItem(0));

    script.antwoord(Antwoord::Ja);
    script.antwoord(Antwoord::Nee);
    EXPECT_FALSE(venster.verwijderGeselecteerd());
    EXPECT_TRUE(QFile::exists(map.filePath(u"Anna.kstf"_s)));
    EXPECT_EQ(venster.ListView1->topLevelItemCount(), 1);

    script.antwoord(Antwoord::Ja);
    script.antwoord(Antwoord::Ja);
    EXPECT_TRUE(venster.verwijderGeselecteerd());
    EXPECT_FALSE(QFile::exists(map.filePath(u"Anna.kstf"_s)));
    EXPECT_FALSE(QFile::exists(map.filePath(u"Anna.log"_s)));
    EXPECT_TRUE(QFile::exists(map.filePath(u"Anna.txt"_s)));
    EXPECT_TRUE(QFile::exists(map.filePath(u"materiaal/foto.jpg"_s)));
    EXPECT_EQ(venster.ListView1->topLevelItemCount(), 0);
}

} // namespace
