/*
 * Fills the list of material records and the list of files that no record names, and checks their
 * rows, sorting, searching, menus and status bar. Files go into a temporary material folder and
 * records into the test database; the two are independent, so a record can lack its file and a
 * file its record. A test hangs its callbacks on the frame, has it filled, and then reads the rows
 * back. Grid row 0 is the header, so grid row r belongs to element r - 1 of Rijen() or Files().
 * Column widths and sort locks are global settings that the frames change, which is why they are
 * reset before each test.
 */
#include "ui/lists/ClsLijstGrid.h"
#include "ui/lists/PersonenlijstTesthulp.h"
#include "ui/lists/TCmpMateriaallijst.h"
#include "ui/lists/TCmpNietGekoppeldMateriaallijst.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "settings/Lijstindelingen.h"
#include "settings/Nseigenschappen.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Personenlijsttest;

namespace {

// Points the program at a temporary material folder and offers helpers that put a file on disk or
// a linked material in the database.
class MateriaallijstframesTest : public Boom {
protected:
    void SetUp() override
    {
        Boom::SetUp();
        ASSERT_TRUE(map.isValid());
        // The folder is a global setting, so its value is kept for TearDown before the temporary
        // one replaces it. The path is given with a slash at its end.
        m_map = Nseigenschappen::MaterialFolder;
        Nseigenschappen::MaterialFolder = map.path() + u'/';
        Nsprogrammasettings::MaterialListRead = true;
        Nsprogrammasettings::UnlinkedListRead = true;
        // Hiding a column and pressing the lock button write to these globals, so without the
        // reset one test would pass its widths and lock on to the next.
        Nsprogrammasettings::DefaultMaterialListColumns();
        Nsprogrammasettings::DefaultUnlinkedMaterialListColumns();
        Nsprogrammasettings::MaterialListSortLock = false;
        Nsprogrammasettings::UnlinkedListSortLock = false;
    }
    void TearDown() override
    {
        Nseigenschappen::MaterialFolder = m_map;
        Boom::TearDown();
    }
    // Makes the folders in the name as well. A failed ASSERT leaves just this helper and not the
    // calling test; it also requires a void function, which is why materiaal, which returns an id,
    // uses EXPECT.
    void bestand(const QString& naam, int grootte)
    {
        const QString pad = map.path() + u'/' + naam;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(pad).path()));
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(grootte, 'x'));
    }
    // Stores one material with the given number of links and returns its id, which is the id of
    // its path text. With 0 links just the texts are stored, because the record goes in together
    // with a link.
    uint32_t materiaal(const QString& opgeslagen, const QString& omschrijving, int koppelingen = 1)
    {
        ClsMateriaalRecord m;
        m.Id = m.PadId = db->materiaalteksten.tekstId(opgeslagen, true);
        m.OmschrijvingId = db->materiaalteksten.tekstId(omschrijving, true);
        m.Publiek = 1;
        // Each link goes to a different person, so koppelingen may be 3 at most, the length of
        // this array.
        const uint32_t eigenaars[] = {familie.jan, familie.marie, familie.piet};
        for (int i = 0; i < koppelingen; ++i) {
            ClsMateriaalJoinRecord k;
            k.Publiek = 1;
            k.MateriaalGebeurtenis = ClsMateriaalHoofdvenster::GebeurtenisPersoon;
            k.GebeurtenisId = eigenaars[i];
            EXPECT_TRUE(db->controleerMateriaalId(eigenaars[i], 1, m, k, false));
        }
        return m.Id;
    }
    static QString tekst(ClsLijstGrid* grid, int kolom, int rij) { return grid->weergavetekst(kolom, rij); }

    QTemporaryDir map;

private:
    QString m_map;
};

TEST_F(MateriaallijstframesTest, TheMaterialListShowsEveryColumnAndSortsItsOwnRowsNotTheTable)
{
    // The sizes lie on both sides of a kilobyte boundary: 1025 bytes must show as 2 and 1024 as 1,
    // as parts are rounded up. The file name has forward slashes, the stored path backslashes.
    bestand(u"foto/2020/a.JPG"_s, 1025);
    bestand(u"kilo.txt"_s, 1024);
    const uint32_t a = materiaal(u"foto\\2020\\a.JPG"_s, u"Doop & feest"_s, 2);
    const uint32_t kilo = materiaal(u"kilo.txt"_s, u"Kilo"_s);
    // No file is written for this one, so it must show as missing, with size 0.
    const uint32_t weg = materiaal(u"weg.pdf"_s, u"Weg"_s, 3);
    // The order of the table is noted before the frame exists, to compare after sorting.
    std::vector<uint32_t> tabel;
    db->materialen.voorElk([&](const ClsMateriaalRecord& m) { tabel.push_back(m.Id); });

    QWidget host;
    host.resize(900, 300);
    auto* lijst = new TCmpMateriaallijst(&host, false);
    lijst->setGeometry(0, 0, 900, 300);
    std::vector<uint32_t> getoond;
    // Both callbacks are set before SelectCurrentMaterial, which asks HuidigMateriaal for the
    // material to select and reports it through ToonMateriaal.
    lijst->ToonMateriaal = [&](uint32_t id) { getoond.push_back(id); };
    lijst->HuidigMateriaal = [&] { return kilo; };
    host.show();
    lijst->SelectCurrentMaterial();
    ASSERT_EQ(lijst->Rijen().size(), 3u);
    // Sorted by Naam: a.JPG, kilo.txt, weg.pdf; the host's material is selected and shown.
    EXPECT_EQ(lijst->Rijen()[0].Id, a);
    EXPECT_EQ(lijst->Grid->huidigeRij(), 2);
    EXPECT_EQ(getoond, std::vector<uint32_t>{kilo});
    // Default order: Naam, Omschrijving, Pad, Type, Publiek, Bestaand, Materiaal# (hidden),
    // Koppelingen, Grootte; the primary key's header in bold with its place.
    EXPECT_EQ(lijst->HeaderText(0), u"<b>Naam (1)</b>"_s);
    EXPECT_EQ(lijst->HeaderText(8), u"Grootte (kB)"_s);
    EXPECT_EQ(lijst->Grid->kolombreedte(6), 0);
    // The values follow the column order above. The extension is shown in lower case although the
    // file is a.JPG, the folder keeps its last backslash, and the ampersand is escaped because
    // cells hold HTML.
    const QStringList rij1 = {u"a.JPG"_s, u"Doop &amp; feest"_s, u"foto\\2020\\"_s, u".jpg"_s, u"✓"_s,
                              u"✓"_s,     QString::number(a),     u"2"_s,          u"2"_s};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(tekst(lijst->Grid, k, 1), rij1[k]) << k;
    EXPECT_EQ(tekst(lijst->Grid, 5, 3), u"-"_s);   // weg.pdf is missing
    EXPECT_EQ(tekst(lijst->Grid, 8, 3), u"0"_s);
    EXPECT_EQ(tekst(lijst->Grid, 8, 2), u"1"_s);   // 1024 bytes
    EXPECT_TRUE(lijst->StatusBar->paneeltekst(0).contains(u"Bestanden: 3"_s));
    Boom::bewaarAfbeelding(host, u"materiaallijst"_s);

    // A click on Koppelingen sorts by the number shown; the table keeps its order.
    lijst->SortOnColumn(7, false);
    std::vector<uint32_t> volgorde;
    for (const ClsMateriaalRecord& m : lijst->Rijen())
        volgorde.push_back(m.Id);
    EXPECT_EQ(volgorde, (std::vector<uint32_t>{kilo, a, weg}));
    std::vector<uint32_t> tabelNa;
    db->materialen.voorElk([&](const ClsMateriaalRecord& m) { tabelNa.push_back(m.Id); });
    EXPECT_EQ(tabelNa, tabel);
    // The selected material stays selected.
    EXPECT_EQ(lijst->Rijen()[size_t(lijst->Grid->huidigeRij() - 1)].Id, kilo);

    // The key's search edit stands over its column, and follows it when the column widens.
    ASSERT_GE(lijst->SearchEditCount(), 1);
    // The column position is relative to the viewport and the edit's to its own parent, so both
    // are mapped to the frame before they are compared. Pending events run first, so that a
    // delayed layout is done.
    const auto overKolom = [&](int kolom) {
        QApplication::processEvents();
        QLineEdit* edit = lijst->SearchEditAt(0);
        const int kolomLinks =
            lijst->Grid->viewport()->mapTo(lijst, QPoint(lijst->Grid->columnViewportPosition(kolom), 0)).x();
        EXPECT_NEAR(edit->mapTo(lijst, QPoint(0, 0)).x(), kolomLinks, 4);
        EXPECT_NEAR(edit->width(), lijst->Grid->columnWidth(kolom), 4);
        EXPECT_GE(edit->height(), edit->sizeHint().height());
    };
    overKolom(7);
    // The 40 pixels are well over the tolerance of 4, so an edit that kept its old width would
    // fail.
    lijst->Grid->horizontalHeader()->resizeSection(7, lijst->Grid->columnWidth(7) + 40);
    overKolom(7);

    // Searching the number of links selects the first material with that many.
    lijst->SearchEditAt(0)->setText(u"3"_s);
    // The timer's handler is called by hand, so that the search runs now and the test need not
    // wait.
    lijst->TimerTimer();
    EXPECT_EQ(lijst->Rijen()[size_t(lijst->Grid->huidigeRij() - 1)].Id, weg);

    // Hiding a column from the header menu and showing it again restores its width.
    lijst->PopupMenuPopup(QPoint(0, -1));
    QAction* omschrijving = nullptr;
    for (QAction* item : lijst->PopupMenu->actions())
        if (item->property("Tag").toInt() == TCmpMateriaallijst::Omschrijving && !item->isSeparator())
            omschrijving = item;
    ASSERT_NE(omschrijving, nullptr);
    lijst->ColumnMenuItemClick(omschrijving);
    // The widths are stored in a fixed order of their own: Omschrijving has index 4 although it is
    // shown as the second column. A width of 0 means hidden.
    EXPECT_EQ(Nsprogrammasettings::MaterialListColumnVWidth[4], 0);
    lijst->ColumnMenuItemClick(omschrijving);
    EXPECT_EQ(Nsprogrammasettings::MaterialListColumnVWidth[4], 115);
}

TEST_F(MateriaallijstframesTest, TheUnlinkedListShowsTheFilesNoRecordNamesAndSearchesAFolderByItsBeginning)
{
    bestand(u"gekoppeld.jpg"_s, 10);
    bestand(u"Los & <b>.PNG"_s, 3000);
    bestand(u"2020/b.jpg"_s, 1);
    bestand(u"2020/zomer/c.gif"_s, 2048);
    // The record's path differs from the file name in case and must still count as naming it. Of
    // the four files three remain.
    materiaal(u"GEKOPPELD.jpg"_s, u"x"_s);

    QWidget host;
    host.resize(700, 300);
    auto* lijst = new TCmpNietGekoppeldMateriaallijst(&host, false);
    lijst->setGeometry(0, 0, 700, 300);
    QStringList getoond;
    lijst->ToonNietGekoppeld = [&](const QString& pad) { getoond.append(pad); };
    host.show();
    lijst->Fill();
    // Sorted by Pad, then Naam.
    EXPECT_EQ(lijst->Files(), (QStringList{u"Los & <b>.PNG"_s, u"2020\\b.jpg"_s, u"2020\\zomer\\c.gif"_s}));
    EXPECT_EQ(lijst->Grid->rijAantal(), 4);
    EXPECT_EQ(tekst(lijst->Grid, 0, 3), u"2020\\zomer\\"_s);
    EXPECT_EQ(tekst(lijst->Grid, 1, 1), u"Los &amp; &lt;b&gt;.PNG"_s);
    EXPECT_EQ(tekst(lijst->Grid, 2, 1), u".png"_s);
    // 3000 bytes is 2.93 kB, shown as 3.
    EXPECT_EQ(tekst(lijst->Grid, 3, 1), u"3"_s);
    EXPECT_EQ(lijst->HeaderText(true, 1), u"<b>Naam (2)</b>"_s);
    EXPECT_EQ(lijst->HeaderText(true, 3), u"Grootte (kB)"_s);
    EXPECT_TRUE(lijst->StatusBar->paneeltekst(0).contains(u"Bestanden: 3"_s));
    Boom::bewaarAfbeelding(host, u"niet-gekoppeld"_s);

    // "20" in the Pad edit stands for 2020: its first file is found.
    ASSERT_GE(lijst->SearchEditCount(), 1);
    lijst->SearchEditAt(0)->setText(u"20"_s);
    lijst->TimerTimer();
    EXPECT_EQ(lijst->Grid->huidigeRij(), 2);
    lijst->SelectAllClick();
    // After selecting everything the file reported last is the one in the first row, not the one
    // in row 2 that the search had found.
    EXPECT_EQ(getoond.back(), u"Los & <b>.PNG"_s);

    // A click on Grootte makes it the only key.
    lijst->SortOnColumn(3, false);
    EXPECT_EQ(lijst->HeaderText(true, 3), u"<b>Grootte (kB) (1)</b>"_s);
    EXPECT_EQ(lijst->Files(), (QStringList{u"2020\\b.jpg"_s, u"2020\\zomer\\c.gif"_s, u"Los & <b>.PNG"_s}));

    // The menus: on a data row select-all and the overview; on the header the columns,
    // a sorted one not hideable, and hiding Naam and showing it again keeps its width.
    lijst->PopupMenuPopup(QPoint(5, 5));
    QStringList items;
    for (QAction* item : lijst->PopupMenu->actions())
        items.append(item->text());
    EXPECT_EQ(items, (QStringList{u"Selecteer alle bestanden"_s, QString(), u"Overzicht van geselecteerde bestanden..."_s}));
    lijst->PopupMenuPopup(QPoint(0, -1));
    QAction* naam = nullptr;
    for (QAction* item : lijst->PopupMenu->actions()) {
        const int tag = item->property("Tag").toInt();
        // Grootte is the sort key at this moment, so its item must be disabled.
        if (tag == TCmpNietGekoppeldMateriaallijst::Grootte && !item->isSeparator()) {
            EXPECT_FALSE(item->isEnabled());
        }
        if (tag == TCmpNietGekoppeldMateriaallijst::Naam && !item->isSeparator())
            naam = item;
    }
    ASSERT_NE(naam, nullptr);
    // Read before the clicks, because hiding overwrites it with 0. The check on 0 matters: with a
    // hidden column the comparison at the end would prove nothing.
    const int32_t breedte = Nsprogrammasettings::UnlinkedListColumnVWidth[1];
    ASSERT_NE(breedte, 0);
    lijst->ColumnMenuItemClick(naam);
    EXPECT_EQ(Nsprogrammasettings::UnlinkedListColumnVWidth[1], 0);
    lijst->ColumnMenuItemClick(naam);
    EXPECT_EQ(Nsprogrammasettings::UnlinkedListColumnVWidth[1], breedte);

    // The lock button holds the sort: a header click then leaves the order.
    lijst->ButLockNietGekoppeld->click();
    EXPECT_TRUE(Nsprogrammasettings::UnlinkedListSortLock);
    // While locked, the call must change nothing, so Grootte is still expected as the first key in
    // the header.
    lijst->SortOnColumn(0, false);
    EXPECT_EQ(lijst->HeaderText(true, 3), u"<b>Grootte (kB) (1)</b>"_s);
    lijst->ButLockNietGekoppeld->click();
    EXPECT_FALSE(Nsprogrammasettings::UnlinkedListSortLock);
}

TEST_F(MateriaallijstframesTest, TheMaterialSearchCountsTheRowsFromTheFoundOneThatShareWhatWasSearched)
{
    // The four materials are chosen so that runs end at different places: two descriptions differ
    // just in case, c.png has another type, and los.jpg has no folder.
    const uint32_t a = materiaal(u"foto\\a.jpg"_s, u"Doop"_s);
    materiaal(u"foto\\b.jpg"_s, u"doop"_s);
    const uint32_t c = materiaal(u"foto\\c.png"_s, u"Feest"_s);
    const uint32_t los = materiaal(u"los.jpg"_s, u"Doop"_s);
    // materiaal stores every record with Publiek 1. Setting the last two to 0 gives two runs of
    // two in order of name.
    for (const uint32_t id : {c, los}) {
        ClsMateriaalRecord m = db->materiaalOpId(id);
        m.Publiek = 0;
        db->wijzigMateriaal(m);
    }
    QWidget host;
    host.resize(900, 300);
    auto* lijst = new TCmpMateriaallijst(&host, false);
    lijst->setGeometry(0, 0, 900, 300);
    host.show();
    lijst->SelectCurrentMaterial();
    // Sorted by Naam: a.jpg, b.jpg, c.png, los.jpg.
    ASSERT_EQ(lijst->Rijen().size(), 4u);
    ASSERT_EQ(lijst->Rijen()[0].Id, a);

    // Each count runs from the found row for as long as the rows match.
    const struct {
        // An index into Rijen() and so counted from 0, unlike a grid row. Both -1 and 4, which lie
        // outside the four rows, must give an empty text.
        int rij;
        int soort;
        // For Naam and Type the answer repeats what was typed, but for Pad and Omschrijving it
        // gives the full value of the found row: typing d yields Doop. For .jp the count is 2 and
        // not 3, since los.jpg comes after the run was broken.
        QString getypt, verwacht;
    } gevallen[] = {
        {0, TCmpMateriaallijst::Naam, u"A"_s, u"Aantal met naam A: 1"_s},
        {0, TCmpMateriaallijst::Type, u".jp"_s, u"Aantal met type .jp: 2"_s},   // c.png ends the run
        {0, TCmpMateriaallijst::Pad, u"fo"_s, u"Aantal met pad foto\\: 3"_s},  // los.jpg has no folder
        {0, TCmpMateriaallijst::Omschrijving, u"d"_s, u"Aantal met omschrijving Doop: 2"_s},   // case ignored
        {0, TCmpMateriaallijst::Publiek, u"V"_s, u"Aantal met publiceren wel: 2"_s},
        {2, TCmpMateriaallijst::Publiek, u"-"_s, u"Aantal met publiceren niet: 2"_s},
        {0, TCmpMateriaallijst::Publiek, u"x"_s, QString()},
        {0, TCmpMateriaallijst::Naam, QString(), QString()},
        {0, TCmpMateriaallijst::Bestaand, u"v"_s, QString()},
        {0, TCmpMateriaallijst::Koppelingen, u"1"_s, QString()},
        {4, TCmpMateriaallijst::Naam, u"a"_s, QString()},
        {-1, TCmpMateriaallijst::Naam, u"a"_s, QString()},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(lijst->Zoekstatistiek(g.rij, g.soort, g.getypt), g.verwacht) << g.rij << " " << g.soort;

    // A search shows its count in panel 3, and the next header click empties it.
    ASSERT_GE(lijst->SearchEditCount(), 1);
    lijst->SearchEditAt(0)->setText(u"b"_s);
    lijst->TimerTimer();
    // Grid row 2 is b.jpg, the single name that starts with b, hence the count of 1.
    EXPECT_EQ(lijst->Grid->huidigeRij(), 2);
    EXPECT_EQ(lijst->StatusBar->paneeltekst(3), u"Aantal met naam b: 1"_s);
    lijst->SortOnColumn(1, false);
    EXPECT_EQ(lijst->StatusBar->paneeltekst(3), QString());
}

TEST_F(MateriaallijstframesTest, AnEmptyMaterialListHasOnlyTheHeaderAndAnEmptyUnlinkedListOneEmptyRow)
{
    TCmpMateriaallijst materiaal(nullptr, false);
    materiaal.SelectCurrentMaterial();
    EXPECT_EQ(materiaal.Grid->rijAantal(), 1);
    // A record that is not in the list gives -1, the value for which Zoekstatistiek returns an
    // empty text.
    EXPECT_EQ(materiaal.RowOfMaterial(ClsMateriaalRecord()), -1);
    TCmpNietGekoppeldMateriaallijst los(nullptr, false);
    los.Fill();
    // The two rows are the header and one empty row, so the number of grid rows does not tell
    // whether there are files; Files() does.
    EXPECT_EQ(los.Grid->rijAantal(), 2);
    EXPECT_TRUE(los.Files().isEmpty());
}

} // namespace
