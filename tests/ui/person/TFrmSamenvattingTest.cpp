/*
 * Tests the person summary in its three forms: a pop-up, a window with a tool bar, and a frame
 * inside another window. Each form turns a person id into a list of rows, and everything else
 * follows from those rows: the size, the row a click hits, the text on the clipboard and the HTML
 * report. The fixture fills a tree with a family and registers a plain widget as main window,
 * because the width limit and the position are derived from it. Clicks report the chosen person
 * through a callback, which the tests record.
 */
#include "ui/person/TFrmSamenvatting.h"
#include "Schermafdruk.h"

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "database/FamilieFixture.h"
#include "reports/RapportTesthulp.h"
#include "settings/Nsinstellingen.h"
#include "ui/base/DialoogTesthulp.h"
#include "ui/person/ClsSamenvattingVlak.h"
#include "ui/person/NsSamenvatting.h"
#include "ui/person/TCmpSamenvatting.h"
#include "ui/person/Widgettesthulp.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;
using namespace Widgettest;

namespace {

class TFrmSamenvattingTest : public Dialoogtest::Omgeving {
protected:
    void SetUp() override
    {
        Dialoogtest::Omgeving::SetUp();
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        // The family provides the persons with parents and other relatives that the longer
        // summaries need.
        ASSERT_TRUE(familie.bouw(*db));
        ASSERT_TRUE(QDir().mkpath(Schermafdrukmap()));
        // Fixed measures, so the results can be worked out: half the width is 500, and the corner
        // lies at 1000 by 700.
        hoofd.setGeometry(0, 0, 1000, 700);
        ClsVensterbasis::ZetHoofdvenster(&hoofd);
    }
    void TearDown() override
    {
        // The main window is registered globally but lives in this fixture, so it is withdrawn
        // before the fixture is destroyed.
        ClsVensterbasis::ZetHoofdvenster(nullptr);
        Dialoogtest::Omgeving::TearDown();
    }
    // A person with nothing but a name: three rows with a partner-free birth.
    uint32_t drieRegels()
    {
        ClsPersoonRecord p = maakPersoon(*db, 0, u"Drie"_s, u"Dirk"_s);
        p.DatumGeboorte = ClsDatum::Maak(1, 1, 1901);
        return db->voegPersoonToe(p, false);
    }

    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    FamilieFixture familie;
    QWidget hoofd;
};

TEST_F(TFrmSamenvattingTest, TheClientHeightIsLinesTimesTheLineHeightPlusFourAndTheToolBarInAWindow)
{
    Nsinstellingen::PreferencesMain.FontSize = 12;
    const uint32_t dirk = drieRegels();
    TFrmSamenvatting popup(nullptr, false, db.get());
    popup.ToonSamenvatting(10, 10, dirk, true);
    ASSERT_EQ(popup.regels.size(), 3u);
    // The line height is the font size plus 4, so 12 gives 16. Three rows then take 3 x 16 + 4 =
    // 52 pixels, the height checked next.
    EXPECT_EQ(popup.regelHoogte, 16);
    EXPECT_EQ(popup.height(), 52);
    EXPECT_TRUE(popup.isVisible());
    EXPECT_FALSE(popup.Controlbar->isVisible());

    TFrmSamenvatting venster(nullptr, true, db.get());
    venster.ToonSamenvatting(10, 10, dirk, true);
    // The same three rows, so the difference from the pop-up is exactly the height the tool bar
    // asks for.
    EXPECT_EQ(venster.height(), 52 + venster.Controlbar->sizeHint().height());
    EXPECT_TRUE(venster.ButLijst->isEnabled());

    // A long row: never wider than half the main window.
    venster.voegTekstToe(StylePlain, QString(400, u'W'));
    // The added row changes the size only when it is scaled again. 400 letters W would be far
    // wider than 500, half of the main window's 1000, so the limit decides the width.
    venster.SchaalClientgrootte();
    EXPECT_EQ(venster.width(), 500);

    // No such person hides the pop-up.
    popup.ToonSamenvatting(10, 10, 999999, true);
    // An unknown id also empties the rows, so nothing of the person shown before is left behind.
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(popup.regels.empty());
}

TEST_F(TFrmSamenvattingTest, APopUpAskedAtTheMainWindowsCornerIsPulledThreePixelsInside)
{
    TFrmSamenvatting popup(nullptr, false, db.get());
    popup.ToonSamenvatting(990, 690, familie.jan, true);
    const QRect m = hoofd.frameGeometry();
    // The pop-up is asked for 10 pixels from the corner and cannot fit there, so it moves up and
    // left until 3 pixels remain. At a height of 52, for instance, its top would be at 700 - 52 -
    // 3 = 645.
    EXPECT_EQ(popup.y(), m.top() + m.height() - popup.height() - 3);
    EXPECT_EQ(popup.x(), m.left() + m.width() - popup.width() - 3);
}

TEST_F(TFrmSamenvattingTest, ADoubleClickOnARowOfASummaryWindowGoesToThatPersonAndOnAHeadingToNobody)
{
    TFrmSamenvatting venster(nullptr, true, db.get());
    std::vector<uint32_t> bezocht;
    venster.GaNaarPersoon = [&](uint32_t id) { bezocht.push_back(id); };
    venster.ToonSamenvatting(5, 5, familie.jan, true);
    ASSERT_TRUE(getoond(venster));
    // Switched off first, so that the check after the double click proves that the click switches
    // it on.
    venster.vasthouden = false;
    const int h = venster.PaintBox->regelHoogte;
    // The middle of the second row: with a line height of 16 this is y = 24. The first row is the
    // heading, and the click further down hits it at y = 8.
    dubbelklik(venster.PaintBox, QPoint(30, h + h / 2));
    EXPECT_EQ(venster.gekozenPersoonId, int32_t(familie.jan));
    EXPECT_EQ(bezocht, std::vector<uint32_t>{familie.jan});
    EXPECT_TRUE(venster.vasthouden);
    dubbelklik(venster.PaintBox, QPoint(30, h / 2));
    // A heading has no person, so the earlier choice is cleared to 0 and the callback is not
    // called again.
    EXPECT_EQ(venster.gekozenPersoonId, 0);
    EXPECT_EQ(bezocht.size(), 1u);
    // Below the rows, and while the add-or-link dialog is open: nothing.
    venster.FormClick(int(venster.regels.size()));
    venster.KoppelvensterOpen = [] { return true; };
    // Row 1 is Jan, who was reachable a moment ago, so only the open dialog can be what stops this
    // click.
    venster.FormClick(1);
    EXPECT_EQ(venster.gekozenPersoonId, 0);
    // The pop-up never goes anywhere.
    TFrmSamenvatting popup(nullptr, false, db.get());
    // The pop-up gets the same working callback, so the unchanged count shows that the pop-up
    // itself declines to go anywhere.
    popup.GaNaarPersoon = venster.GaNaarPersoon;
    popup.ToonSamenvatting(5, 5, familie.jan, true);
    popup.FormClick(1);
    EXPECT_EQ(bezocht.size(), 1u);
}

TEST_F(TFrmSamenvattingTest, CopyPutsThePlainRowsOnTheClipboard)
{
    TFrmSamenvatting venster(nullptr, true, db.get());
    venster.ToonSamenvatting(5, 5, familie.piet, true);
    venster.Action1Execute();
    const QString tekst = QGuiApplication::clipboard()->text();
    EXPECT_EQ(tekst, NsSamenvatting::AlsPlatteTekst(venster.regels));
    EXPECT_TRUE(tekst.startsWith(u"Persoon:\n"_s));
    // An empty line separates the sections, and the heading of the next one starts right after it.
    EXPECT_TRUE(tekst.contains(u"\n\nOuders:\n"_s));
}

TEST_F(TFrmSamenvattingTest, OverzichtWritesTheRowsAsAnEscapedReportAndAsksForItsPreview)
{
    // Catches the request for a preview, so the test can read the file and its folder.
    Rapporttest::Rapportomgeving omgeving;
    ClsPersoonRecord oud = db->kopieerPersoon(familie.jan);
    ClsPersoonRecord nieuw = oud;
    // A first name full of markup characters, which would change the report's structure if it were
    // written as it stands.
    nieuw.VoornaamId = int32_t(db->voornamen.tekstId(u"<b>Jan</b> & \"Jo\""_s, true));
    ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));

    TFrmSamenvatting venster(nullptr, true, db.get());
    venster.ToonSamenvatting(5, 5, familie.jan, true);
    ASSERT_TRUE(getoond(venster));
    // Makes sure that the summary contains a dividing line, so the comparison of the HTML covers
    // that style of row too.
    ASSERT_TRUE(std::any_of(venster.regels.begin(), venster.regels.end(),
                            [](const SummaryLine& r) { return r.style == StyleRule; }));
    venster.ButLijst->click();

    ASSERT_EQ(omgeving.getoond.size(), 1u);
    const auto& [pad, jobmap] = omgeving.getoond.front();
    EXPECT_TRUE(pad.startsWith(omgeving.uitvoermap()));
    // The report lies inside the folder handed over with it, and that folder's file is under the
    // output folder, so both prefixes must match.
    EXPECT_TRUE(pad.startsWith(jobmap));
    const QString document = Rapporttest::lees(pad);
    EXPECT_TRUE(document.contains(u"<title>Samenvatting</title>"_s));
    EXPECT_EQ(Rapporttest::romp(document), NsSamenvatting::AlsHtml(venster.regels));
    EXPECT_TRUE(document.contains(u"&lt;b&gt;Jan&lt;/b&gt; &amp; &quot;Jo&quot;"_s));
    // The escaped name being present does not rule out a raw copy elsewhere in the document, so
    // that is checked separately.
    EXPECT_FALSE(document.contains(u"<b>Jan"_s));
}

TEST_F(TFrmSamenvattingTest, EachFormAtFontSizeTenAndTwelveGivesAPicture)
{
    for (const int grootte : {10, 12}) {
        Nsinstellingen::PreferencesMain.FontSize = grootte;
        for (const bool alsVenster : {false, true}) {
            TFrmSamenvatting vorm(nullptr, alsVenster, db.get());
            vorm.ToonSamenvatting(20, 20, familie.jan, true);
            ASSERT_TRUE(getoond(vorm));
            // Gives 14 for size 10 and 16 for size 12, the same in the pop-up and in the window.
            EXPECT_EQ(vorm.regelHoogte, grootte + 4);
            const QString naam = alsVenster ? u"samenvatting-venster"_s : u"samenvatting-popup"_s;
            EXPECT_TRUE(vorm.grab().save(Schermafdrukmap() + u"/%1-%2.png"_s.arg(naam).arg(grootte)));
        }
    }
}

// Inherits the family and the main window unchanged; a class of its own only gives the frame's
// tests their own suite name.
class TCmpSamenvattingTest : public TFrmSamenvattingTest {};

TEST_F(TCmpSamenvattingTest, BuildColoursTheReferencePersonAndOwnColoursAndShowsTheId)
{
    Nsinstellingen::PreferencesScreen.ColorTreeRoot = 255;
    Nsinstellingen::PreferencesScreen.ColorStandard = 0;
    ClsPersoonRecord referentie;
    // The kinship value -1 marks the reference person, who gets the tree root's colour 255
    // whatever the standard colour is.
    referentie.zetVerwantschapWaarde(-1);
    EXPECT_EQ(TCmpSamenvatting::persoonKleur(referentie), 255);
    ClsPersoonRecord blauw;
    blauw.Kleur = 0xFF0000;
    // A stored colour does not count by itself: until the flag is set the standard colour 0 is
    // used, and after that 0xFF0000.
    EXPECT_EQ(TCmpSamenvatting::persoonKleur(blauw), 0);
    blauw.zetVlag(ClsPersoonRecord::GebruikKleur, true);
    EXPECT_EQ(TCmpSamenvatting::persoonKleur(blauw), 0xFF0000);

    // A host of its own with two frames, as the merge-entry window shows them.
    QWidget host;
    host.resize(660, 400);
    TCmpSamenvatting links(&host, db.get());
    TCmpSamenvatting rechts(&host, db.get());
    // The frames take 0 to 320 and 330 to 650 of the host's 660 pixels, so both fit in the picture
    // without overlapping.
    links.setGeometry(0, 0, 320, 400);
    rechts.setGeometry(330, 0, 320, 400);
    links.Build(familie.jan, u"Te behouden persoon"_s);
    rechts.Build(familie.piet, u"Te verwijderen persoon"_s);
    ASSERT_GE(links.regels.size(), 2u);
    // Build adds the colon to the title and makes it row 0, so the person's own row is at index 1.
    EXPECT_EQ(links.regels[0].text, u"Te behouden persoon:"_s);
    EXPECT_EQ(links.regels[1].personId, int32_t(familie.jan));
    EXPECT_TRUE(links.regels[1].text.endsWith(u" (Id "_s + QString::number(familie.jan) + u')'));
    host.show();
    ASSERT_TRUE(getoond(host));
    EXPECT_TRUE(host.grab().save(Schermafdrukmap() + u"/samenvatting-frames.png"_s));

    // A deleted person after a swap: that frame empty, the other keeps its person.
    links.Wis();
    rechts.Wis();
    ASSERT_TRUE(db->verwijderPersoon(db->kopieerPersoon(familie.piet)));
    links.Build(familie.piet, u"Te behouden persoon"_s);
    rechts.Build(familie.jan, u"Te verwijderen persoon"_s);
    // Piet no longer exists, so Build leaves this frame without rows, and even without the title
    // it was given.
    EXPECT_TRUE(links.regels.empty());
    EXPECT_FALSE(rechts.regels.empty());
}

} // namespace
