/*
 * Drives the material window and a question dialog with three buttons by calling their handlers
 * directly, then reads back both the widgets and the database. A typical test puts files in a
 * temporary folder and records in db, calls open(), shows a record with ToonMateriaal or turns to
 * the unlinked tab, and acts on it. Steps that would start another program or wait for a user go
 * through callbacks: OpenBestand collects paths and KiesPersoon returns a preset person. A link is
 * stored in two directions, material to person and person to material, so changes to links are
 * read back through koppeling() and omgekeerd().
 */
#include "ui/media/TFrmMateriaal.h"

#include "Schermafdruk.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "settings/Lijstindelingen.h"
#include "settings/Nseigenschappen.h"
#include "ui/lists/ClsLijstGrid.h"
#include "ui/lists/PersonenlijstTesthulp.h"
#include "ui/lists/TCmpMateriaallijst.h"
#include "ui/lists/TCmpNietGekoppeldMateriaallijst.h"
#include "ui/media/TDlgMateriaalNietInVoorkeurLokatie.h"
#include "ui/media/TFrmViewerFoto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using M = ClsMateriaalHoofdvenster;

namespace {

// The family tree with a material folder of the test's own and the window's layout file
// beside it.
class TFrmMateriaalTest : public Personenlijsttest::Boom {
protected:
    // The settings below are shared by the whole process, so they are set again for each test
    // instead of relying on what an earlier test left. Of these, only the material folder is saved
    // here and put back by TearDown.
    void SetUp() override
    {
        Boom::SetUp();
        ASSERT_TRUE(map.isValid());
        m_map = Nseigenschappen::MaterialFolder;
        // QTemporaryDir::path() ends without a separator. With the slash added, the folder
        // followed by a bare file name is a full path.
        Nseigenschappen::MaterialFolder = map.path() + u'/';
        Nsprogrammasettings::MaterialListRead = true;
        Nsprogrammasettings::UnlinkedListRead = true;
        Nsprogrammasettings::DefaultMaterialListColumns();
        Nsprogrammasettings::DefaultUnlinkedMaterialListColumns();
        // The colours of a first start.
        Nsinstellingen::PreferencesScreen.ColorPrimary = 16777215;
        Nsinstellingen::PreferencesScreen.ColorSecondary = 15793151;
        Nsinstellingen::PreferencesScreen.ColorSelection = 15263976;
        Nsinstellingen::PreferencesScreen.ColorFrame = 13883868;
    }
    void TearDown() override
    {
        // The window must go before Boom::TearDown takes down the tree it shows, and while the
        // folder setting still points at this test's folder. Left to the member's own destructor
        // it would outlive both.
        venster.reset();
        Nseigenschappen::MaterialFolder = m_map;
        Boom::TearDown();
    }
    // QImage::save picks the format from the suffix, so the name must end in one that Qt can
    // write, such as ".png". A failing ASSERT leaves only this helper; the calling test carries
    // on.
    void plaatje(const QString& naam) const
    {
        QImage beeld(120, 80, QImage::Format_RGB32);
        beeld.fill(Qt::darkCyan);
        ASSERT_TRUE(beeld.save(map.filePath(naam)));
    }
    // The content need not fit the suffix: "kapot.png" is given plain text to act as an unreadable
    // picture. The QFile closes when the function returns, so the file is complete by then.
    void bestand(const QString& naam, const QByteArray& inhoud = "x") const
    {
        QFile f(map.filePath(naam));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }
    // A record for a file of the folder, linked to each person with its event and flag.
    struct Link {
        uint32_t persoon;
        // The kind of event; record below is the id that goes with it. A wedding carries the
        // relation's id, such as r1, while a link to the person as such carries the person's own
        // id.
        int32_t code;
        uint32_t record;
        // The link's own publish flag. It is independent of the record's flag, which is how the
        // tests build mixed states.
        uint8_t publiek;
    };
    // The text id of the file name serves as record id and path id at once, so the returned value
    // works both for ToonMateriaal and as a key into materiaalteksten.
    uint32_t materiaal(const QString& naam, uint8_t publiek, const std::vector<Link>& links, int32_t type = 0)
    {
        ClsMateriaalRecord m;
        m.Id = m.PadId = db->materiaalteksten.tekstId(naam, true);
        // The record and its links start out with the same description id. The description test
        // depends on this to see which of them moved to a new text.
        m.OmschrijvingId = db->materiaalteksten.tekstId(u"Omschrijving "_s + naam, true);
        m.Publiek = publiek;
        m.Type = type;
        // The same record is handed over once per link. With an empty list controleerMateriaalId
        // is not called at all, and only the text id comes back.
        for (const Link& l : links) {
            ClsMateriaalJoinRecord k;
            k.Publiek = l.publiek;
            k.OmschrijvingId = m.OmschrijvingId;
            k.MateriaalGebeurtenis = l.code;
            k.GebeurtenisId = l.record;
            EXPECT_TRUE(db->controleerMateriaalId(l.persoon, 1, m, k, false));
        }
        return m.Id;
    }
    // Reads the link from the material's side: the material id goes with 5 and the person id with
    // 1. A missing link is reported with EXPECT, because ASSERT cannot be used in a function that
    // returns a value.
    ClsMateriaalJoinRecord koppeling(uint32_t materiaalId, uint32_t persoon) const
    {
        ClsMateriaalJoinRecord k;
        EXPECT_TRUE(db->zoekMateriaalKoppeling(db->materiaalkoppelingen, materiaalId, 5, persoon, 1, k));
        return k;
    }
    // The mirror of koppeling(), with the person's pair first. It is a separate record in the same
    // table, so a change that reached one direction only would show up here.
    ClsMateriaalJoinRecord omgekeerd(uint32_t materiaalId, uint32_t persoon) const
    {
        ClsMateriaalJoinRecord k;
        EXPECT_TRUE(db->zoekMateriaalKoppeling(db->materiaalkoppelingen, persoon, 1, materiaalId, 5, k));
        return k;
    }
    // The fixture owns the window; the reference holds until TearDown or a next call of open(),
    // which replaces it.
    TFrmMateriaal& open()
    {
        venster = std::make_unique<TFrmMateriaal>(nullptr);
        // Set before show(), so that the window already has a layout file inside the temporary
        // folder when it first appears.
        venster->Layoutbestand = map.filePath(u"kestrum.iniprogram"_s);
        venster->OpenBestand = [this](const QString& pad) { geopend.append(pad); };
        venster->show();
        QApplication::processEvents();
        return *venster;
    }
    // Row 0 holds the titles, so entry i of gekoppeldePersonen stands in row i + 1. Column 0 has
    // the publish tick, column 1 the person and column 2 the event.
    QString cel(int kolom, int rij) const { return venster->GrdPersonen->weergavetekst(kolom, rij); }

    QTemporaryDir map;
    std::unique_ptr<TFrmMateriaal> venster;
    QStringList geopend;

private:
    QString m_map;
};

TEST_F(TFrmMateriaalTest, TheLinksGridNamesEachPersonAndTheEventItsLinkBelongsTo)
{
    plaatje(u"trouw.png"_s);
    // The links cover three cases: a wedding in the known relation r1, the person as such, and a
    // divorce with 4242, which matches none of Piet's relations. Marie's flag is 0 although the
    // record's is 1, so a tick copied from the record would be caught.
    const uint32_t id = materiaal(u"trouw.png"_s, 1,
                                  {{familie.jan, M::GebeurtenisHuwelijk, familie.r1, 1},
                                   {familie.marie, M::GebeurtenisPersoon, familie.marie, 0},
                                   {familie.piet, M::GebeurtenisScheiding, 4242, 1}});
    TFrmMateriaal& v = open();
    v.ToonMateriaal(id);
    ASSERT_EQ(v.gekoppeldePersonen.size(), 3u);
    EXPECT_EQ(v.GrdPersonen->rowCount(), 4);
    EXPECT_EQ(cel(1, 0), u"<b>Gekoppelde personen</b>"_s);
    EXPECT_EQ(cel(2, 0), u"<b>Hoort bij</b>"_s);
    EXPECT_EQ(v.LblFotonaam->text(), u"trouw.png"_s);
    EXPECT_EQ(v.Omschrijving->toPlainText(), u"Omschrijving trouw.png"_s);
    // The rows follow the join table's order of the record's links.
    for (int rij = 1; rij <= 3; ++rij) {
        // The expectations are chosen by the person found in the row, not by the order in which
        // the links were made.
        const uint32_t persoon = v.gekoppeldePersonen[size_t(rij - 1)].persoonId;
        SCOPED_TRACE(persoon);
        EXPECT_TRUE(cel(1, rij).contains(u"Jansen"_s));
        const bool publiek = persoon != familie.marie;
        EXPECT_EQ(cel(0, rij).contains(u"\u2713"_s), publiek);
        const QString tekst = cel(2, rij);
        if (persoon == familie.jan)
            EXPECT_TRUE(tekst.contains(u"Huwelijk met Marie"_s)) << tekst.toStdString();
        else if (persoon == familie.marie)
            EXPECT_TRUE(tekst.contains(u">Persoon</FONT>"_s)) << tekst.toStdString();
        else   // a relation that is not among Piet's partners: the opening tag only
            EXPECT_FALSE(tekst.contains(u"</FONT>"_s)) << tekst.toStdString();
    }
    EXPECT_FALSE(static_cast<QLabel*>(v.Foto)->pixmap().isNull());
    EXPECT_TRUE(BewaarSchermafdruk(v, u"materiaal-koppelingen"_s));

    // A record without links: two rows and no titles.
    const uint32_t los = materiaal(u"los.pdf"_s, 1, {});
    v.ToonMateriaal(los);
    EXPECT_EQ(v.GrdPersonen->rowCount(), 2);
    EXPECT_EQ(cel(1, 0), QString());
}

TEST_F(TFrmMateriaalTest, TheGrayedPublishBoxSetsTheRecordAndEveryLinkAtOnceAndShowingChangesNoFlag)
{
    // One link is 1 and the other 0, so the box has to start grayed whatever the record's own flag
    // says.
    const uint32_t gemengd = materiaal(u"a.png"_s, 1, {{familie.jan, 81, familie.jan, 1}, {familie.marie, 81, familie.marie, 0}});
    const uint32_t ander = materiaal(u"b.png"_s, 0, {{familie.piet, 81, familie.piet, 1}});
    TFrmMateriaal& v = open();
    // Counts refreshes over the whole test. The total of 2 at the end matches the two clicks, so
    // showing records and changing an event must add none.
    int verversingen = 0;
    v.VensterVerversen = [&](bool) { ++verversingen; };
    v.ToonMateriaal(gemengd);
    EXPECT_EQ(v._MATPRIV->checkState(), Qt::PartiallyChecked);
    // Showing another record and back writes nothing.
    v.ToonMateriaal(ander);
    EXPECT_EQ(v._MATPRIV->checkState(), Qt::PartiallyChecked);   // record 0, its link 1: mixed as well
    v.ToonMateriaal(gemengd);
    // Setting the box's state while a record is shown must not pass for a click. Marie's link and
    // the other record were both 0 and would have turned 1 or been levelled otherwise.
    EXPECT_EQ(koppeling(gemengd, familie.marie).Publiek, 0);
    EXPECT_EQ(db->materiaalOpId(ander).Publiek, 0);

    // The event changed first is kept by the publish click (the row carries the link as stored).
    v.GrdPersonenGetEditorProp(1);
    // The combo handler takes a position in keuzeGebeurtenissen, not an event code. The list is
    // therefore searched after GrdPersonenGetEditorProp has run for the row, and the distance from
    // its start is passed on.
    const auto geboorte = std::find(v.keuzeGebeurtenissen.begin(), v.keuzeGebeurtenissen.end(), M::GebeurtenisGeboorte);
    ASSERT_NE(geboorte, v.keuzeGebeurtenissen.end());
    v.GrdPersonenComboChange(1, int(geboorte - v.keuzeGebeurtenissen.begin()));
    // Either person may stand in the first row, so the one whose event was changed is read from
    // the window.
    const uint32_t eerste = v.gekoppeldePersonen[0].persoonId;

    v._MATPRIV->click();
    EXPECT_EQ(v._MATPRIV->checkState(), Qt::Checked);
    // Only the lowest bit of the record's flag is compared, whereas the flags of the links are
    // compared whole.
    EXPECT_EQ(db->materiaalOpId(gemengd).Publiek & 1u, 1u);
    for (const uint32_t p : {familie.jan, familie.marie}) {
        EXPECT_EQ(koppeling(gemengd, p).Publiek, 1);
        EXPECT_EQ(omgekeerd(gemengd, p).Publiek, 1);
    }
    EXPECT_EQ(koppeling(gemengd, eerste).MateriaalGebeurtenis, M::GebeurtenisGeboorte);
    // From checked the box goes straight to unchecked; the grayed state comes from mixed data and
    // is not a stop between two clicks.
    v._MATPRIV->click();
    EXPECT_EQ(v._MATPRIV->checkState(), Qt::Unchecked);
    EXPECT_EQ(db->materiaalOpId(gemengd).Publiek & 1u, 0u);
    EXPECT_EQ(omgekeerd(gemengd, familie.jan).Publiek, 0);
    EXPECT_EQ(omgekeerd(gemengd, familie.marie).Publiek, 0);
    EXPECT_EQ(verversingen, 2);
}

TEST_F(TFrmMateriaalTest, TheEventEditorOffersThePersonsEventsAndStoresTheChoiceInBothLinks)
{
    const uint32_t id = materiaal(u"jan.png"_s, 1, {{familie.jan, 81, familie.jan, 1}});
    TFrmMateriaal& v = open();
    v.ToonMateriaal(id);
    // Jan: deceased with a burial date; married to Marie (r1); Grietje (r2) by church wedding only.
    QComboBox* keuze = v.OpenGebeurteniskeuze(1);
    ASSERT_NE(keuze, nullptr);
    QStringList regels;
    for (int i = 0; i < keuze->count(); ++i)
        regels.append(keuze->itemText(i));
    ASSERT_GE(regels.size(), 6);
    EXPECT_EQ(regels.mid(0, 4), (QStringList{u"Persoon"_s, u"Geboorte"_s, u"Overlijden"_s, u"Begrafenis"_s}));
    // Finds the first line that begins with the given text, because a line may go on after the
    // name. It gives -1 when there is none, which is how the absence of a divorce line is tested
    // below.
    const auto regelMet = [&regels](const QString& begin) {
        for (qsizetype i = 0; i < regels.size(); ++i)
            if (regels[i].startsWith(begin))
                return int(i);
        return -1;
    };
    const int huwelijk = regelMet(u"Huwelijk met Marie"_s);
    ASSERT_GE(huwelijk, 0) << regels.join(u'|').toStdString();
    EXPECT_LT(regelMet(u"Scheiding van Marie"_s), 0);
    EXPECT_EQ(keuze->currentIndex(), 0);

    // The choice must overwrite the two existing link records. If it added new ones, the lookups
    // below could still succeed, and only this count would tell.
    const size_t aantalVoor = db->materiaalkoppelingen.aantal();
    v.GrdPersonenComboChange(1, huwelijk);
    for (const ClsMateriaalJoinRecord& k : {koppeling(id, familie.jan), omgekeerd(id, familie.jan)}) {
        EXPECT_EQ(k.MateriaalGebeurtenis, M::GebeurtenisHuwelijk);
        EXPECT_EQ(k.GebeurtenisId, familie.r1);
    }
    EXPECT_EQ(db->materiaalkoppelingen.aantal(), aantalVoor);
    // The window keeps its own copy of the link beside the stored ones. It has to follow as well,
    // since later actions on the row start from it.
    EXPECT_EQ(v.gekoppeldePersonen[0].koppeling.MateriaalGebeurtenis, M::GebeurtenisHuwelijk);
    EXPECT_TRUE(cel(2, 1).contains(u"Huwelijk met Marie"_s)) << cel(2, 1).toStdString();
}

TEST_F(TFrmMateriaalTest, AChangedDescriptionReachesTheOnlyLinkButNotTheLinksOfAFileWithMore)
{
    const uint32_t een = materiaal(u"een.png"_s, 1, {{familie.jan, 81, familie.jan, 1}});
    const uint32_t twee = materiaal(u"twee.png"_s, 1, {{familie.jan, 81, familie.jan, 1}, {familie.marie, 81, familie.marie, 1}});
    TFrmMateriaal& v = open();
    v.ToonMateriaal(een);
    v.Omschrijving->setPlainText(u"Jan op de fiets"_s);
    // The handler for leaving the field is called directly, so the test does not depend on
    // keyboard focus.
    v.OmschrijvingExit();
    const uint32_t nieuw = db->materiaalOpId(een).OmschrijvingId;
    EXPECT_EQ(db->materiaalteksten.geefTekst(nieuw), u"Jan op de fiets"_s);
    // With a single linked person, the record and both directions of the link end up on the same
    // new text id.
    EXPECT_EQ(koppeling(een, familie.jan).OmschrijvingId, nieuw);
    EXPECT_EQ(omgekeerd(een, familie.jan).OmschrijvingId, nieuw);

    v.ToonMateriaal(twee);
    // Taken before the edit. With two linked persons the record alone moves to the new text, and
    // each link must still hold this id.
    const uint32_t oud = koppeling(twee, familie.jan).OmschrijvingId;
    v.Omschrijving->setPlainText(u"Twee mensen"_s);
    v.OmschrijvingExit();
    EXPECT_EQ(db->materiaalteksten.geefTekst(db->materiaalOpId(twee).OmschrijvingId), u"Twee mensen"_s);
    EXPECT_EQ(koppeling(twee, familie.jan).OmschrijvingId, oud);
    EXPECT_EQ(koppeling(twee, familie.marie).OmschrijvingId, oud);

    // Emptied: id 0, and the links keep the text they share.
    v.Omschrijving->clear();
    v.OmschrijvingExit();
    EXPECT_EQ(db->materiaalOpId(twee).OmschrijvingId, 0u);
    EXPECT_EQ(db->materiaalteksten.geefTekst(oud), u"Omschrijving twee.png"_s);
    // A hidden window changes nothing.
    v.ToonMateriaal(een);
    v.hide();
    v.Omschrijving->setPlainText(u"Na het sluiten"_s);
    v.OmschrijvingExit();
    // The field had other text when the handler ran, so an unchanged id shows that the hidden
    // window skipped the write.
    EXPECT_EQ(db->materiaalOpId(een).OmschrijvingId, nieuw);
}

TEST_F(TFrmMateriaalTest, ThePreviewsClicksShowTheNameOpenTheFileOrTheViewer)
{
    plaatje(u"foto.png"_s);
    bestand(u"brief.pdf"_s, "%PDF-1.4\n");
    bestand(u"kapot.png"_s, "geen plaatje");
    const uint32_t foto = materiaal(u"foto.png"_s, 1, {{familie.jan, 81, familie.jan, 1}});
    const uint32_t brief = materiaal(u"brief.pdf"_s, 1, {{familie.jan, 81, familie.jan, 1}}, 4);
    const uint32_t kapot = materiaal(u"kapot.png"_s, 1, {{familie.marie, 81, familie.marie, 1}});
    TFrmMateriaal& v = open();
    const QString fotopad = map.filePath(u"foto.png"_s);
    v.ToonMateriaal(foto);
    // Messages are counted from here, so that any given earlier do not matter to the two clicks
    // that follow.
    const qsizetype meldingen = boom.diensten().meldingen().size();
    v.FotoClick(Qt::ShiftModifier);
    // Shift goes before Control: with both held the path is shown again and no file is opened.
    // Control alone, further down, does open it.
    v.FotoClick(Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(boom.diensten().meldingen().size(), meldingen + 2);
    EXPECT_EQ(boom.diensten().meldingen().last().tekst, fotopad);
    EXPECT_TRUE(geopend.isEmpty());
    v.FotoClick(Qt::ControlModifier);
    EXPECT_EQ(geopend, QStringList{fotopad});

    // A picture opens in the viewer, captioned with its path; another kind with its program.
    v.FotoDblClick(Qt::NoModifier);
    // The viewer is found as a child of the window, and its title is the only thing that tells
    // which file it shows.
    const QList<TFrmViewerFoto*> viewers = v.findChildren<TFrmViewerFoto*>();
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_EQ(viewers.front()->windowTitle(), fotopad);
    viewers.front()->close();
    v.ToonMateriaal(brief);
    v.FotoDblClick(Qt::NoModifier);
    EXPECT_EQ(geopend.last(), map.filePath(u"brief.pdf"_s));
    EXPECT_FALSE(static_cast<QLabel*>(v.Foto)->pixmap().isNull());   // the icon of its kind

    // A picture that cannot be read says so and leaves the preview empty.
    v.ToonMateriaal(kapot);
    EXPECT_EQ(boom.diensten().meldingen().last().tekst, u"Fout bij openen bestand "_s + map.filePath(u"kapot.png"_s));
    EXPECT_TRUE(static_cast<QLabel*>(v.Foto)->pixmap().isNull());
}

TEST_F(TFrmMateriaalTest, TheUnlinkedTabLinksTheSelectedFilesToTheChosenPersonInListOrder)
{
    for (const QString& naam : {u"a.png"_s, u"b.txt"_s, u"c.png"_s, u"d.pdf"_s, u"e.png"_s})
        bestand(naam);
    materiaal(u"gekoppeld.png"_s, 1, {{familie.piet, 81, familie.piet, 1}});
    // This file is in the folder as well, but its name already belongs to a record. The folder
    // thus holds six files while the list shows five.
    bestand(u"gekoppeld.png"_s);
    TFrmMateriaal& v = open();
    v.PageControl1->setCurrentWidget(v.TabSheetNietGekoppeldeBestanden);
    QApplication::processEvents();
    TCmpNietGekoppeldMateriaallijst& lijst = *v.nietGekoppeldLijst;
    ASSERT_EQ(lijst.Files().size(), 5);
    EXPECT_TRUE(v.BtnKoppelen->isEnabled());
    EXPECT_FALSE(lijst.Files().contains(u"gekoppeld.png"_s));

    // Cancelled: nothing linked, the list as it was.
    int gevraagd = 0;
    uint32_t gekozen = 0;
    // The callback reads gekozen by reference, so the test changes the answer by assigning to it.
    // The starting value 0 counts as a cancelled choice.
    v.KiesPersoon = [&] {
        ++gevraagd;
        return gekozen;
    };
    const size_t voor = db->materialen.aantal();
    lijst.Grid->zetHuidigeRij(1);
    lijst.Grid->selecteerRijen(1, 1);
    v.BtnKoppelenClick();
    EXPECT_EQ(gevraagd, 1);
    EXPECT_EQ(db->materialen.aantal(), voor);
    EXPECT_EQ(lijst.Files().size(), 5);

    // Three of five: three records, linked after Piet's own entry in list order.
    const QStringList volgorde = lijst.Files();
    gekozen = familie.piet;
    lijst.Grid->wisSelectie();
    lijst.Grid->zetHuidigeRij(2);
    // Grid rows count from 1 and Files() from 0, so rows 2 to 4 are entries 1 to 3, the same three
    // that mid(1, 3) takes below.
    lijst.Grid->selecteerRijen(2, 4);
    v.BtnKoppelenClick();
    EXPECT_EQ(db->materialen.aantal(), voor + 3);
    const std::vector<M> entries = db->materiaalVanRecord(familie.piet, 1);
    ASSERT_EQ(entries.size(), 4u);
    QStringList namen;
    // Entry 0 is the link to gekoppeld.png that Piet had from the start, so the new ones begin at
    // 1.
    for (size_t i = 1; i < entries.size(); ++i)
        namen.append(db->materiaalteksten.geefTekst(entries[i].Materiaal.PadId));
    EXPECT_EQ(namen, volgorde.mid(1, 3));
    EXPECT_EQ(entries.back().MateriaalGebeurtenis, M::GebeurtenisPersoon);
    EXPECT_EQ(lijst.Files().size(), 2);
    EXPECT_TRUE(v.BtnKoppelen->isEnabled());
    // The list of linked material must grow along with the database without being read again by
    // the test.
    EXPECT_EQ(v.materiaallijst->Rijen().size(), voor + 3);
    EXPECT_TRUE(BewaarSchermafdruk(v, u"materiaal-niet-gekoppeld"_s));

    // The last ones: the list empties, the preview clears and the button goes off.
    lijst.Grid->wisSelectie();
    lijst.Grid->zetHuidigeRij(1);
    lijst.Grid->selecteerRijen(1, 2);
    v.BtnKoppelenClick();
    EXPECT_TRUE(lijst.Files().isEmpty());
    EXPECT_TRUE(v.nietGekoppeldBestand.isEmpty());
    EXPECT_FALSE(v.BtnKoppelen->isEnabled());
}

TEST_F(TFrmMateriaalTest, TheUnlinkedListShowsItsFirstRowAfterARefillAndKeepsTheRememberedRowInView)
{
    // The numbers are padded to two digits, giving a00.txt to a79.txt. With the three pictures
    // that makes 83 rows, enough to scroll.
    for (int i = 0; i < 80; ++i)
        bestand(u"a%1.txt"_s.arg(i, 2, 10, QChar(u'0')));
    for (const QString& naam : {u"m1.png"_s, u"m2.png"_s, u"m3.png"_s})
        bestand(naam);
    TFrmMateriaal& v = open();
    v.PageControl1->setCurrentWidget(v.TabSheetNietGekoppeldeBestanden);
    QApplication::processEvents();
    TCmpNietGekoppeldMateriaallijst& lijst = *v.nietGekoppeldLijst;
    ClsLijstGrid& grid = *lijst.Grid;
    ASSERT_EQ(lijst.Files().size(), 83);
    // True only when the whole row fits in the viewport. Rows are counted from 1 here and from 0
    // by the view, hence the minus one; a row scrolled off the top has a negative position.
    const auto zichtbaar = [&grid](int rij) {
        const int y = grid.rowViewportPosition(rij - 1);
        return y >= 0 && y + grid.rowHeight(rij - 1) <= grid.viewport()->height();
    };

    // Scrolled down, then read again: row 1 is the current row and in view.
    grid.zetBovensteRij(60);
    grid.zetHuidigeRij(70);
    QApplication::processEvents();
    // Makes sure that row 1 really is out of sight first; otherwise the checks after reading again
    // would prove nothing.
    ASSERT_FALSE(zichtbaar(1));
    v.InlezenClick();
    QApplication::processEvents();
    EXPECT_EQ(grid.huidigeRij(), 1);
    EXPECT_EQ(grid.bovensteRij(), 1);
    EXPECT_TRUE(zichtbaar(1));

    // The last file, far from the top row, moves up near the top by a sort on the type: it
    // stays in view and the rows above it are not scrolled away for it.
    grid.zetBovensteRij(60);
    grid.wisSelectie();
    grid.zetHuidigeRij(83);
    grid.selecteerRijen(83, 83);
    QApplication::processEvents();
    ASSERT_TRUE(zichtbaar(83));
    // The row must lie more than three below the top one. A list that merely kept that distance
    // after sorting could then not pass the check on the top row.
    ASSERT_GT(83 - grid.bovensteRij(), 3);
    // SortOnColumn is given a position in the grid, so the place of column 2 is looked up in the
    // current column order.
    const int type = int(std::find(Nsprogrammasettings::UnlinkedListColumnOrder.begin(),
                                   Nsprogrammasettings::UnlinkedListColumnOrder.end(), 2)
                         - Nsprogrammasettings::UnlinkedListColumnOrder.begin());
    lijst.SortOnColumn(type, false);
    QApplication::processEvents();
    // Sorted by type, the three .png files come before the 80 .txt files, so m3.png lands in row
    // 1, 2 or 3. Its exact place among the pictures is left open.
    const int rij = int(lijst.Files().indexOf(u"m3.png"_s)) + 1;
    ASSERT_GE(rij, 1);
    ASSERT_LE(rij, 3);
    EXPECT_EQ(grid.huidigeRij(), rij);
    EXPECT_TRUE(zichtbaar(rij));
    EXPECT_EQ(grid.bovensteRij(), 1);
    EXPECT_TRUE(BewaarSchermafdruk(v, u"materiaal-niet-gekoppeld-herlezen"_s));
}

// The dialog needs neither the tree nor a folder, so this is a plain test without the fixture.
TEST(TDlgMateriaalNietInVoorkeurLokatie, EachButtonGivesItsAnswerAndEscapeDoesNotEndTheQuestion)
{
    const struct {
        const char* knop;
        int antwoord;
    } gevallen[] = {{"ButKopie", 1}, {"ButVerplaats", 4}, {"ButAnnuleer", 2}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.knop);
        TDlgMateriaalNietInVoorkeurLokatie dialoog(nullptr);
        EXPECT_FALSE(dialoog.windowFlags() & Qt::WindowCloseButtonHint);
        // exec() blocks, so the actions are queued beforehand and run once its event loop has
        // started. A plain QDialog would close on Escape; this one must still be visible after it,
        // and only the click that follows ends exec() with the button's answer.
        QTimer::singleShot(0, &dialoog, [&] {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&dialoog, &esc);
            EXPECT_TRUE(dialoog.isVisible());
            dialoog.findChild<QPushButton*>(QString::fromLatin1(g.knop))->click();
        });
        EXPECT_EQ(dialoog.exec(), g.antwoord);
    }
}

} // namespace
