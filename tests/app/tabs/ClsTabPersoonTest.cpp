// The person page's material: linking files at the right positions (inside and outside the
// material folder), unlinking and the own order, the display of pictures, other files,
// missing and undecodable files and names that lead outside the folder, opening through
// the desktop, and the repair of links whose event lost its data.

#include "Tabtesthulp.h"

#include "app/tabs/ClsTabPersoon.h"
#include "platform/NsShell.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "ui/base/ClsKolompassing.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QUrl>

using namespace Qt::StringLiterals;
using namespace Tabtest;
using Zet = ClsMateriaalbewerkingen::Zet;

namespace {

// Shows material without starting a program on the desktop: the opener service is replaced by one
// that only records the addresses, which the tests then read from geopend.
class MateriaalTest : public Tabboom {
protected:
    void SetUp() override
    {
        Tabboom::SetUp();
        // vervangDienst hands back the opener that was in use, and it is kept for TearDown.
        m_vorigeOpener = vervangDienst(&ClsDiensten::opener, [this](const QUrl& adres) {
            geopend.push_back(adres);
            return true;
        });
    }
    void TearDown() override
    {
        // The replacement refers to this fixture, so it must be taken out before the object
        // disappears; a later call would reach a destroyed test.
        vervangDienst(&ClsDiensten::opener, m_vorigeOpener);
        Tabboom::TearDown();
    }
    // The stored order numbers in the order of the rows. After a change they should run from 0
    // without gaps.
    std::vector<int32_t> volgordes()
    {
        std::vector<int32_t> uit;
        for (const auto& r : venster.view->materiaal)
            uit.push_back(r.Volgorde);
        return uit;
    }
    // The row holds only the id of the file name; the name itself comes from the table of material
    // texts. The row has to exist, as the index is not checked.
    QString naamVanRij(int rij) { return db->materiaalteksten.geefTekst(venster.view->materiaal[size_t(rij)].Materiaal.PadId); }
    // Returns the full path. The file is closed when the function returns, so the content is on
    // disk before the caller uses it.
    QString maakBestand(const QDir& map, const QString& naam, const QByteArray& inhoud = "x")
    {
        QFile f(map.filePath(naam));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
        return f.fileName();
    }
    // A real picture of 40 by 30, encoded in memory, for the rows that must be decodable.
    static QByteArray jpeg()
    {
        QImage beeld(40, 30, QImage::Format_RGB32);
        beeld.fill(Qt::darkGreen);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        beeld.save(&buffer, "JPG");
        return bytes;
    }

    std::vector<QUrl> geopend;
    ClsTabPersoon tab{venster};

private:
    NsShell::Opener m_vorigeOpener;
};

} // namespace

TEST_F(MateriaalTest, ThreeFilesLinkedWhileRowTwoOfFiveIsCurrentGoBehindItInDialogOrder)
{
    for (int i = 0; i < 5; ++i)
        koppelMateriaal(familie.jan, u"oud%1.jpg"_s.arg(i), 81, familie.jan, i);
    ClsPersoonHoofdvenster& v = toon(familie.jan);
    ASSERT_EQ(v.materiaal.size(), 5u);
    // Rows count from 0, so this is the third of the five and the new files have to come in at row
    // 3.
    v.zetRij(2);
    const QDir map(materiaalmap.path());
    const QStringList nieuw{maakBestand(map, u"a.jpg"_s), maakBestand(map, u"b.jpg"_s), maakBestand(map, u"c.jpg"_s)};
    bool gevraagd = false;
    // The callback is the question where a file outside the folder should go. Here it only records
    // that it was called.
    tab.Bewerkingen().KoppelBestanden(nieuw, [&] { gevraagd = true; return 2; });
    EXPECT_FALSE(gevraagd);   // inside the folder: no location question
    ASSERT_EQ(v.materiaal.size(), 8u);
    // Rows 0 to 2 stay, the new files take 3 to 5 in the order of the dialog, and the old rows 3
    // and 4 move on to 6 and 7.
    const QStringList verwacht{u"oud0.jpg"_s, u"oud1.jpg"_s, u"oud2.jpg"_s, u"a.jpg"_s, u"b.jpg"_s,
                               u"c.jpg"_s,    u"oud3.jpg"_s, u"oud4.jpg"_s};
    QStringList namen;
    for (int i = 0; i < 8; ++i)
        namen << naamVanRij(i);
    EXPECT_EQ(namen, verwacht);
    // The insertion renumbers the rows behind it. Were the old numbers kept, new and old files
    // would share 3 and 4 and their order would be undetermined.
    EXPECT_EQ(volgordes(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(v.huidigMateriaal, 3);   // the first new file
    EXPECT_TRUE(halveParen(*db).isEmpty());

    // Linked again: told once, nothing added.
    tab.Bewerkingen().KoppelBestanden({nieuw[0]}, {});
    EXPECT_EQ(v.materiaal.size(), 8u);
    EXPECT_EQ(boom.diensten().meldingen().back().tekst, u"Dit bestand is al aan de persoon gekoppeld."_s);

    bewaarEnHeropen();
    EXPECT_EQ(venster.view->materiaal.size(), 8u);
    EXPECT_EQ(volgordes(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(MateriaalTest, AFileOutsideTheFolderIsCopiedOrMovedIntoItOrNotLinked)
{
    // A second temporary folder stands for any place outside the material folder.
    QTemporaryDir elders;
    const QDir buiten(elders.path());
    ClsPersoonHoofdvenster& v = toon(familie.anna);
    ASSERT_TRUE(v.materiaal.empty());
    const QString kopie = maakBestand(buiten, u"kopie.png"_s);
    // Answer 1 copies: the file is in the folder afterwards and the source is still there.
    tab.Bewerkingen().KoppelBestanden({kopie}, [] { return 1; });
    EXPECT_TRUE(QFile::exists(kopie));
    EXPECT_TRUE(QFile::exists(materiaalmap.filePath(u"kopie.png"_s)));
    const QString weg = maakBestand(buiten, u"weg.png"_s);
    // Answer 4 moves: the file is in the folder and the source is gone.
    tab.Bewerkingen().KoppelBestanden({weg}, [] { return 4; });
    EXPECT_FALSE(QFile::exists(weg));
    EXPECT_TRUE(QFile::exists(materiaalmap.filePath(u"weg.png"_s)));
    const QString niet = maakBestand(buiten, u"niet.png"_s);
    // With answer 2 the file is neither brought into the folder nor linked, which leaves the two
    // rows checked below.
    tab.Bewerkingen().KoppelBestanden({niet}, [] { return 2; });
    EXPECT_FALSE(QFile::exists(materiaalmap.filePath(u"niet.png"_s)));
    ASSERT_EQ(v.materiaal.size(), 2u);
    EXPECT_EQ(naamVanRij(0), u"kopie.png"_s);
    EXPECT_EQ(naamVanRij(1), u"weg.png"_s);
    EXPECT_TRUE(halveParen(*db).isEmpty());
}

TEST_F(MateriaalTest, WithoutAMaterialFolderNothingIsLinked)
{
    Nseigenschappen::MaterialFolder.clear();
    toon(familie.anna);
    bool gekozen = false;
    // Replaces the file dialog and records whether it was reached. The missing folder has to be
    // noticed first, so that the user does not pick files in vain.
    tab.kiesBestanden = [&] { gekozen = true; return QStringList{}; };
    tab.KoppelBestanden();
    EXPECT_FALSE(gekozen);
    EXPECT_TRUE(boom.diensten().meldingen().back().tekst.startsWith(u"Het pad naar de map met materiaal is niet bekend."_s));
}

TEST_F(MateriaalTest, UnlinkingAndTheOwnOrderRenumberTheRows)
{
    // The numbers 0, 5 and 9 have gaps on purpose: a move must renumber all the rows and not just
    // exchange two values.
    for (const int32_t v : {0, 5, 9})
        koppelMateriaal(familie.jan, u"f%1.jpg"_s.arg(v), 81, familie.jan, v);
    ClsPersoonHoofdvenster& v = toon(familie.jan);
    v.zetRij(2);
    // From f0, f5, f9 the order becomes f9, f0, f5, numbered 0, 1, 2.
    tab.Bewerkingen().Verplaats(Zet::Vooraan);
    EXPECT_EQ(naamVanRij(0), u"f9.jpg"_s);
    EXPECT_EQ(volgordes(), (std::vector<int32_t>{0, 1, 2}));
    // The selection goes along with the moved file, so the next command works on the same one.
    EXPECT_EQ(v.huidigMateriaal, 0);
    tab.Bewerkingen().Verplaats(Zet::Naarvoren);   // value 0: nothing
    EXPECT_EQ(naamVanRij(0), u"f9.jpg"_s);
    // Back to f0, f5, f9, with the moved file still current, now at row 2.
    tab.Bewerkingen().Verplaats(Zet::Achteraan);
    EXPECT_EQ(naamVanRij(2), u"f9.jpg"_s);
    EXPECT_EQ(v.huidigMateriaal, 2);

    // Unlinking the last of three selects the new last; the first of the rest keeps 0.
    boom.diensten().antwoord(Antwoord::Ja);
    tab.Bewerkingen().Ontkoppel();
    ASSERT_EQ(v.materiaal.size(), 2u);
    // Row 2 no longer exists after the unlinking, so the current row falls back to 1, which is f5.
    EXPECT_EQ(v.huidigMateriaal, 1);
    v.zetRij(0);
    boom.diensten().antwoord(Antwoord::Ja);
    tab.Bewerkingen().Ontkoppel();
    // f5 had number 1 and is now the only row. It is renumbered to 0, so the numbers start at 0
    // after an unlinking as well.
    EXPECT_EQ(volgordes(), (std::vector<int32_t>{0}));
    EXPECT_TRUE(halveParen(*db).isEmpty());
}

TEST_F(MateriaalTest, TheCounterAndTrackBarFollowTheRows)
{
    // Padding the number to two digits gives r00 to r24, names whose alphabetical order equals
    // their number order.
    for (int i = 0; i < 25; ++i)
        koppelMateriaal(familie.jan, u"r%1.jpg"_s.arg(QString::number(i).rightJustified(2, u'0')), 81, familie.jan, i, jpeg());
    ClsPersoonHoofdvenster& v = toon(familie.jan);
    v.zetRij(3);
    tab.Opbouwen(true);
    // The counter starts at 1 while the rows start at 0, so row 3 of 25 reads 4:25. The bar itself
    // uses the row numbers, 0 to 24.
    EXPECT_EQ(tab.LblMateriaal->text(), u"4:25"_s);
    EXPECT_EQ(tab.TrackBarFoto->maximum(), 24);
    EXPECT_EQ(tab.TrackBarFoto->pageStep(), 2);
    EXPECT_EQ(tab.TrackBarFoto->value(), 3);
    // Dragging the bar shows the chosen row.
    tab.TrackBarFoto->setValue(10);
    EXPECT_EQ(v.huidigMateriaal, 10);

    ClsPersoonHoofdvenster& anna = toon(familie.anna);
    for (int i = 0; i < 5; ++i)
        koppelMateriaal(familie.anna, u"a%1.jpg"_s.arg(i), 81, familie.anna, i);
    // The links were added after the person was shown, so the view has to read its rows again
    // before the page is built from them.
    anna.Vul(false);
    tab.Opbouwen(true);
    // The page step depends on the number of rows, 2 for 25 files and 1 for 5, and it must not
    // become 0 for a short list.
    EXPECT_EQ(tab.TrackBarFoto->pageStep(), 1);
}

TEST_F(MateriaalTest, PicturesOtherFilesAndFilesThatCannotBeShown)
{
    // The name starts with the name of the test's own temporary folder, so that it does not meet
    // an existing file in the shared folder above.
    const QString buitennaam = QFileInfo(materiaalmap.path()).fileName() + u"-geheim.jpg"_s;
    QFile geheim(QDir(materiaalmap.path()).filePath(u"../"_s + buitennaam));
    // Beside the test's folder, not in it: removed however the test ends.
    const auto ruimOp = qScopeGuard([&geheim] { geheim.remove(); });
    ASSERT_TRUE(geheim.open(QIODevice::WriteOnly));
    geheim.write(jpeg());
    geheim.close();
    koppelMateriaal(familie.jan, u"goed.jpg"_s, 81, familie.jan, 0, jpeg());
    // The file exists and is called .jpg, but its content cannot be decoded. This separates a
    // decoding error from a missing file.
    koppelMateriaal(familie.jan, u"kapot.jpg"_s, 81, familie.jan, 1, QByteArray::fromHex("FFD8FFE0") + QByteArray("no picture"));
    koppelMateriaal(familie.jan, u"akte.pdf"_s, 81, familie.jan, 2, QByteArray("%PDF-1.4\n"));
    const uint32_t weg = koppelMateriaal(familie.jan, u"weg.jpg"_s, 81, familie.jan, 3);
    // The link is stored first and the file removed afterwards, as when a user deletes it outside
    // the program.
    QFile::remove(materiaalmap.filePath(u"weg.jpg"_s));
    (void)weg;
    // A stored name leading out of the folder, to a file that does exist there.
    koppelMateriaal(familie.jan, u"x.jpg"_s, 81, familie.jan, 4);
    {
        // The name is written straight into the text table with a backslash, as stored data may
        // hold it. The link is then built by hand, so that no file is made for it.
        const uint32_t buitenId = db->materiaalteksten.tekstId(u"..\\"_s + buitennaam, true);
        ClsMateriaalRecord m;
        m.Id = m.PadId = buitenId;
        m.Type = 0;
        ClsMateriaalJoinRecord k;
        ASSERT_TRUE(db->controleerMateriaalId(familie.jan, 1, m, k, false));
        ClsMateriaalJoinRecord j(familie.jan, 1, buitenId, 5);
        // Number 5 places this link at row 5, the row that the table of cases and the checks after
        // it use.
        j.Volgorde = 5;
        j.MateriaalGebeurtenis = 81;
        j.GebeurtenisId = familie.jan;
        ASSERT_TRUE(db->vervangMateriaal(db->materiaalkoppelingen, j));
    }
    bool tiffGeschreven = false;
    // Whether Qt can write TIFF depends on the image plugins that are installed. Where it cannot,
    // this case is left out and the other cases still run.
    if (QImageWriter::supportedImageFormats().contains("tiff")) {
        QImage beeld(20, 20, QImage::Format_RGB32);
        beeld.fill(Qt::blue);
        tiffGeschreven = beeld.save(materiaalmap.filePath(u"scan.tif"_s), "TIFF");
        QFile f(materiaalmap.filePath(u"scan.tif"_s));
        f.open(QIODevice::ReadOnly);
        koppelMateriaal(familie.jan, u"scan.tif"_s, 81, familie.jan, 6, f.readAll());
    }
    ClsPersoonHoofdvenster& v = toon(familie.jan);
    // The page is not on the screen during the test, so isVisible() would be false whatever the
    // label's state. isVisibleTo() tells whether the label would show together with its page. A
    // hidden label counts as no message, even if it still holds the text of an earlier row.
    const auto melding = [&] { return tab.StaticTextMelding->isVisibleTo(tab.Widget()) ? tab.StaticTextMelding->text() : QString(); };
    struct Geval {
        const char* naam;
        int rij;
        bool fout;
        bool beeld;
    };
    // A PDF is no error: some picture is shown for it and no message. The three failing cases must
    // show the message and must not keep the picture of the row before.
    const Geval gevallen[] = {{"picture", 0, false, true}, {"corrupt JPEG", 1, true, false},
                              {"PDF", 2, false, true},     {"missing file", 3, true, false},
                              {"name with ..", 5, true, false}};
    for (const Geval& g : gevallen) {
        v.zetRij(g.rij);
        // Changing the row only alters the view; the message and the picture follow when the page
        // is built again.
        tab.Opbouwen(true);
        EXPECT_EQ(melding().startsWith(u"Kan bestand niet tonen:\r\n"_s), g.fout) << g.naam;
        EXPECT_EQ(!tab.Foto->pixmap().isNull(), g.beeld) << g.naam;
    }
    // The name with ".." is never resolved outside the folder, so it is never opened.
    v.zetRij(5);
    geopend.clear();
    EXPECT_FALSE(tab.Bewerkingen().OpenHuidig());
    EXPECT_TRUE(geopend.empty());
    // An empty path is the sign for a name that cannot be resolved inside the folder, and callers
    // have to check for it.
    EXPECT_TRUE(tab.Bewerkingen().VolledigPad(v.HuidigMateriaal()).isEmpty());
    // The PDF goes to the desktop as a file address.
    v.zetRij(2);
    tab.Opbouwen(true);
    tab.FotoDubbelklik();
    ASSERT_EQ(geopend.size(), 1u);
    EXPECT_TRUE(geopend[0].isLocalFile());
    EXPECT_EQ(geopend[0].toLocalFile(), QDir(materiaalmap.path()).filePath(u"akte.pdf"_s));
    if (tiffGeschreven) {
        v.zetRij(6);
        tab.Opbouwen(true);
        EXPECT_TRUE(melding().isEmpty());
        EXPECT_FALSE(tab.Foto->pixmap().isNull());
    }
}

TEST_F(MateriaalTest, ALinkWhoseEventLostItsDataMovesAndItsEntryIsSelected)
{
    // Kees was baptised (the fixture dates it); the baptism data is cleared afterwards.
    koppelMateriaal(familie.kees, u"doop.jpg"_s, 15, familie.kees, 0);
    // Writing a person takes the old and the new record, so the unchanged copy is kept next to the
    // one without the baptism date.
    ClsPersoonRecord oud = db->kopieerPersoon(familie.kees);
    ClsPersoonRecord nieuw = oud;
    nieuw.DatumDoop = ClsDatum();
    ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
    toon(familie.kees);
    tab.Opbouwen(true);
    const auto koppelingen = db->materiaalKoppelingen(familie.kees, 1);
    ASSERT_EQ(koppelingen.size(), 1u);
    // Without its data the baptism is no longer an event that the link can belong to, so the link
    // is moved to 590, still under Kees himself, and the list shows the entry for that event.
    EXPECT_EQ(koppelingen[0].MateriaalGebeurtenis, 590);
    EXPECT_EQ(koppelingen[0].GebeurtenisId, familie.kees);
    EXPECT_EQ(tab.PhotEvnt->currentText(), u"Geboorte"_s);
    // The codes and the entries of the list run parallel: the index of an entry picks its code, so
    // unequal lengths would select the wrong event.
    EXPECT_EQ(venster.view->gebeurtenisCodes.size(), size_t(tab.PhotEvnt->count()));
    EXPECT_TRUE(halveParen(*db).isEmpty());
}

TEST_F(MateriaalTest, TheOtherPersonsOfAFileAreListed)
{
    const uint32_t id = koppelMateriaal(familie.jan, u"samen.jpg"_s, 81, familie.jan, 0);
    // The same material id is linked to a second person, so there is one file with two links.
    ClsMateriaalJoinRecord gedeeld(familie.piet, 1, id, 5);
    ASSERT_TRUE(db->materiaalkoppelingen.voegJoinpaarToe(gedeeld));
    toon(familie.jan);
    tab.Opbouwen(true);
    // The shown person is left out: only Piet is listed, not Jan.
    EXPECT_EQ(tab.AnderePersonenMetBestand(), (std::vector<uint32_t>{familie.piet}));
    QMenu* menu = tab.AnderePersonenMenu();
    ASSERT_EQ(menu->actions().size(), 1);
    // Choosing an entry of the menu shows that person.
    menu->actions()[0]->trigger();
    EXPECT_EQ(venster.view->persoon.Id, familie.piet);
}

TEST_F(MateriaalTest, ThePublishFlagMakesAMaterialPublicOnlyWhenEveryLinkIsPublished)
{
    const uint32_t samen = koppelMateriaal(familie.jan, u"samen.jpg"_s, 81, familie.jan, 0);
    koppelMateriaal(familie.jan, u"alleen.jpg"_s, 81, familie.jan, 1);
    ClsMateriaalJoinRecord gedeeld(familie.piet, 1, samen, 5);
    ASSERT_TRUE(db->materiaalkoppelingen.voegJoinpaarToe(gedeeld));
    ClsPersoonHoofdvenster& v = toon(familie.jan);
    v.zetRij(0);
    // Without the second argument only the current row, the shared file, is published.
    tab.Bewerkingen().Publiceer(true, false);
    ClsMateriaalJoinRecord k;
    ASSERT_TRUE(db->zoekMateriaalKoppeling(db->materiaalkoppelingen, samen, 5, familie.jan, 1, k));
    // Publishing is stored in the lowest bit of Publiek, so only that bit is compared.
    EXPECT_EQ(k.Publiek & 1u, 1u);
    EXPECT_FALSE(db->materiaalOpId(samen).isPubliek());   // Piet's link is not published
    // With Shift every row of the person follows the box.
    tab.Bewerkingen().Publiceer(true, true);
    for (const auto& j : db->materiaalKoppelingen(familie.jan, 1))
        EXPECT_EQ(j.Publiek & 1u, 1u);
    // Taking the flag off the current row again must leave the file private, as now neither link
    // to it is published.
    tab.Bewerkingen().Publiceer(false, false);
    EXPECT_FALSE(db->materiaalOpId(samen).isPubliek());
    EXPECT_TRUE(halveParen(*db).isEmpty());
}

TEST_F(MateriaalTest, AClickWithShiftShowsThePathAndWithCtrlOpensTheFile)
{
    koppelMateriaal(familie.jan, u"brief.pdf"_s, 81, familie.jan, 0, QByteArray("%PDF-1.4\n"));
    toon(familie.jan);
    tab.Opbouwen(true);
    const QString pad = QDir(materiaalmap.path()).filePath(u"brief.pdf"_s);
    // A plain click opens nothing. This is checked first, so that the single opening found below
    // can only come from the click with Ctrl.
    tab.FotoKlik(Qt::NoModifier);
    EXPECT_TRUE(geopend.empty());
    tab.FotoKlik(Qt::ShiftModifier);
    EXPECT_EQ(boom.diensten().meldingen().back().tekst, pad);
    tab.FotoKlik(Qt::ControlModifier);
    ASSERT_EQ(geopend.size(), 1u);
    EXPECT_EQ(geopend[0], QUrl::fromLocalFile(pad));
}

TEST_F(MateriaalTest, TheAgeOverviewsPersonColumnFitsItsTextsUntilTheUserSizesIt)
{
    ClsHtmlGrid& grid = *tab.GrdLevensloop;
    // The starting width is kept, because both the needed width and the width set by the user are
    // measured against it.
    const int start = grid.columnWidth(1);
    grid.setRowCount(3);
    grid.zetCel(1, 1, u"vader Robert Eugene Williams van Wassenaer"_s);
    grid.zetCel(1, 2, u"moeder"_s);
    // Has to be called after the cells are filled, since the width is worked out from the texts in
    // the grid at that moment.
    tab.LevensloopGevuld();
    const int nodig = ClsKolompassing::NodigeBreedte(grid, 1);
    // If the text fitted the starting width already, the check below would pass without any
    // widening, so the test stops here.
    ASSERT_GT(nodig, start) << "the name is cut at the starting width";
    EXPECT_EQ(grid.columnWidth(1), nodig);
    // A shorter text later narrows nothing; a width the user set stays.
    grid.zetCel(1, 1, u"kind"_s);
    tab.LevensloopGevuld();
    EXPECT_EQ(grid.columnWidth(1), nodig);
    // This stands for the user dragging the column. From then on the width is the user's, and even
    // a longer text may not change it.
    grid.setColumnWidth(1, start + 5);
    grid.zetCel(1, 1, u"vader Robert Eugene Williams van Wassenaer Obdam"_s);
    tab.LevensloopGevuld();
    EXPECT_EQ(grid.columnWidth(1), start + 5);
}
