/*
 * Exercises the window list: adding and removing windows, the menu and grid filled from the same
 * entries, closing by kind, the place kept in the layout file, and switching language. The fixture
 * adds hoofd as kind 1, so a test starts with one entry and its own first window gets index 1.
 * Gereedschap takes itself off the list in its hideEvent, so hiding or closing one shrinks the
 * list from inside the call. The flags, the caption suffix and the translation table are shared by
 * the whole process, which is why TearDown puts them back.
 */
#include "ui/base/TFrmVensters.h"

#include "Schermafdruk.h"

#include "ui/base/ClsKolompassing.h"
#include "ui/base/ClsVertaaltabel.h"

#include "platform/ClsIniBestand.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "util/BestandstestHulp.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A tool window that leaves the list when it is hidden, as the program's windows do.
class Gereedschap : public QWidget {
public:
    // With blijftStaan the window refuses to go: it ignores the close event and stays on the list
    // even when hidden.
    Gereedschap(TFrmVensters& lijst, const QString& titel, bool blijftStaan = false)
        : m_lijst(lijst), m_blijftStaan(blijftStaan)
    {
        setWindowTitle(titel);
    }
    // Set in closeEvent alone, so a test can tell close() from a plain hide().
    bool gesloten = false;

protected:
    // Qt delivers this before hide() returns, so code that walks the list and hides its windows
    // sees the list shrink under it.
    void hideEvent(QHideEvent*) override
    {
        if (!m_blijftStaan)
            m_lijst.verwijderVenster(this);
    }
    void closeEvent(QCloseEvent* gebeurtenis) override
    {
        gesloten = true;
        // An ignored close event leaves the widget visible, so no hideEvent follows and the entry
        // remains.
        if (m_blijftStaan)
            gebeurtenis->ignore();
    }

private:
    // A reference, so the list must outlive the window. The fixture owns the list and the windows
    // are locals of the tests, which go first.
    TFrmVensters& m_lijst;
    bool m_blijftStaan;
};

// A tool window that passes its kind and does nothing else on showing or hiding.
class Soortvenster : public ClsVensterFrame {
public:
    explicit Soortvenster(const QString& layoutbestand) : ClsVensterFrame(nullptr), Layoutbestand(layoutbestand)
    {
        setWindowTitle(u"Kalender"_qs);
        label = new QLabel(u"Naam"_qs, this);
        // The kind holds a pointer to the member Layoutbestand, so that string has to live as long
        // as the window. The last two numbers of standaard are the height and then the width: 210
        // and 320 give a window of 320 by 210.
        zetVensterkind({.soort = 4, .vertalen = true, .layoutbestand = &Layoutbestand, .sectie = u"Proefvenster", .standaard = {40, 30, 210, 320}});
        Construeer();
    }
    QString Layoutbestand;
    QLabel* label;
};

// Members are destroyed in reverse order, so the list goes before the menu, the main window and
// the folder it was given. TearDown runs before all of that.
class TFrmVenstersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_tonen = VensterlijstTonen;
        m_vast = VensterlijstVastgepind;
        // Off, so that adding a window does not bring up the list window. Tests that need it
        // visible call show() or VensterNaarVoren.
        VensterlijstTonen = false;
        lijst.zetLayoutpad(m_map.filePath(u"kestrum.iniprogram"_qs));
        lijst.zetVenstermenu(&menu);
        hoofd.setWindowTitle(u"Kestrum - stamboom"_qs);
        lijst.voegVensterToe(&hoofd, 1);
    }
    void TearDown() override
    {
        // Left on, this would keep windows from leaving the list in the next test.
        Nskestrum::Closing = false;
        Nskestrum::CaptionSuffix.clear();
        VensterlijstTonen = m_tonen;
        VensterlijstVastgepind = m_vast;
        Vertaaltabel().Leegmaken();
    }
    // Gives the menu from top to bottom, with "-" for a separator, so that order and grouping can
    // be compared in one go.
    QStringList menuteksten() const
    {
        QStringList teksten;
        for (const QAction* actie : menu.actions())
            teksten << (actie->isSeparator() ? u"-"_qs : actie->text());
        return teksten;
    }
    // Writes a file in the test's own folder and returns its path. The QFile closes as it goes out
    // of scope, so the bytes are on disk before the caller loads them. The check is an EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    QString bestand(const QString& naam, const QByteArray& inhoud)
    {
        QFile uit(m_map.filePath(naam));
        EXPECT_TRUE(uit.open(QIODevice::WriteOnly));
        uit.write(inhoud);
        return uit.fileName();
    }

    QTemporaryDir m_map;
    TijdelijkLog log;
    QMenu menu;
    QWidget hoofd;
    TFrmVensters lijst;

private:
    bool m_tonen = true;
    bool m_vast = true;
};

} // namespace

TEST_F(TFrmVenstersTest, AlleenHetHoofdvenster)
{
    EXPECT_EQ(lijst.aantal(), 1);
    EXPECT_EQ(menuteksten(), QStringList{u"Hoofdvenster"_qs});
    EXPECT_EQ(lijst.GrdVenster->rowCount(), 1);
    EXPECT_TRUE(lijst.GrdVenster->weergavetekst(0, 0).contains(u"Hoofdvenster"));
    // The index shown is the kind less one: kind 1 gives idx:0 here, and kind 4 gives idx:3 in the
    // next test. The cell names the main window by a fixed text, not by its caption "Kestrum -
    // stamboom".
    EXPECT_TRUE(lijst.GrdVenster->weergavetekst(0, 0).contains(u"idx:0"));
    EXPECT_FALSE(lijst.GrdVenster->weergavetekst(0, 0).contains(u"stamboom"));
}

TEST_F(TFrmVenstersTest, TweemaalTonenGeeftEenRegelEnMenuMetSluitAlle)
{
    Gereedschap kalender(lijst, u"Kalender <1900>"_qs);
    lijst.voegVensterToe(&kalender, 4);
    // Adding the same window again must give neither a second entry nor a second log line.
    lijst.voegVensterToe(&kalender, 4);
    EXPECT_EQ(lijst.aantal(), 2);
    EXPECT_EQ(log.regels().filter(u"Open venster Kalender"_qs).size(), 1);
    EXPECT_EQ(menuteksten(), (QStringList{u"Hoofdvenster"_qs, u"Kalender <1900>"_qs, u"-"_qs, u"Sluit alle vensters"_qs}));
    EXPECT_EQ(menu.actions().last()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Q));
    // The caption goes into the cell as text, not as markup.
    EXPECT_TRUE(lijst.GrdVenster->weergavetekst(0, 1).contains(u"Kalender &lt;1900&gt;"));
    EXPECT_TRUE(lijst.GrdVenster->weergavetekst(0, 1).contains(u"idx:3"));

    // The window is the second entry, so the grid moves to row 1.
    lijst.selecteerVenster(&kalender);
    EXPECT_EQ(lijst.huidigeRij(), 1);
}

TEST_F(TFrmVenstersTest, VensterSluitenPerSoort)
{
    Gereedschap kalender(lijst, u"Kalender"_qs);
    Gereedschap controle(lijst, u"Controle"_qs);
    kalender.show();
    controle.show();
    lijst.voegVensterToe(&kalender, 4);
    lijst.voegVensterToe(&controle, 8);

    lijst.GrdVenster->setCurrentCell(0, 0);
    lijst.Venstersluiten1Click();                // the main window: nothing
    EXPECT_EQ(lijst.aantal(), 3);

    // A window of kind 4 is hidden, not closed, so gesloten stays false. Its hideEvent takes it
    // off the list and the next window moves up from row 2 to row 1, which is why row 1 is chosen
    // again below.
    lijst.GrdVenster->setCurrentCell(1, 0);
    lijst.Venstersluiten1Click();                // the calendar is hidden
    EXPECT_FALSE(kalender.isVisible());
    EXPECT_FALSE(kalender.gesloten);

    lijst.GrdVenster->setCurrentCell(1, 0);
    // Kind 8 gets a real close(). The accepted close hides the window, and that removes it from
    // the list.
    lijst.Venstersluiten1Click();                // the check results are closed
    EXPECT_TRUE(controle.gesloten);
    EXPECT_EQ(lijst.aantal(), 1);
    // One line for each window that left; the refused main window logs nothing.
    EXPECT_EQ(log.regels().filter(u"Sluit venster "_qs).size(), 2);
}

TEST_F(TFrmVenstersTest, SluitAlleVenstersEindigtOokAlsEenVensterBlijftStaan)
{
    Gereedschap a(lijst, u"A"_qs);
    // Placed between the two others on purpose: the loop must get past a window that stays and
    // still reach the last one, without trying the stubborn one for ever.
    Gereedschap koppig(lijst, u"Koppig"_qs, true);
    Gereedschap b(lijst, u"B"_qs);
    for (Gereedschap* venster : {&a, &koppig, &b})
        venster->show();
    lijst.voegVensterToe(&a, 2);
    lijst.voegVensterToe(&koppig, 8);
    lijst.voegVensterToe(&b, 22);
    lijst.SluitAlleVenstersClick();
    EXPECT_FALSE(a.isVisible());
    EXPECT_TRUE(b.gesloten);
    // It was asked to close and refused, so the flag is set while its entry remains.
    EXPECT_TRUE(koppig.gesloten);
    EXPECT_EQ(lijst.aantal(), 2);   // the main window and the one that stayed
    EXPECT_EQ(lijst.lijst()[1].form, &koppig);
}

TEST_F(TFrmVenstersTest, BoomSluitenLaatHoofdvensterEnStamboomzoekerStaan)
{
    Gereedschap zoeker(lijst, u"Stamboomzoeker"_qs);
    Gereedschap groepen(lijst, u"Groepen"_qs);
    zoeker.show();
    groepen.show();
    lijst.voegVensterToe(&zoeker, 12);
    lijst.voegVensterToe(&groepen, 14);
    // Kinds 1 and 12 are left alone and kind 14 is hidden, so two of the three entries remain.
    lijst.SluitVensters();
    EXPECT_TRUE(zoeker.isVisible());
    EXPECT_FALSE(groepen.isVisible());
    EXPECT_EQ(lijst.aantal(), 2);
}

TEST_F(TFrmVenstersTest, TijdensAfsluitenVerlaatNiemandDeLijst)
{
    Gereedschap kalender(lijst, u"Kalender"_qs);
    lijst.voegVensterToe(&kalender, 4);
    Nskestrum::Closing = true;
    // With Closing on, the call returns with the list unchanged and writes no log line.
    lijst.verwijderVenster(&kalender);
    EXPECT_EQ(lijst.aantal(), 2);
    EXPECT_TRUE(log.regels().filter(u"Sluit venster"_qs).isEmpty());

    // Closing the list window during shutdown leaves VensterlijstTonen as it was.
    VensterlijstTonen = true;
    lijst.show();
    lijst.close();
    EXPECT_TRUE(VensterlijstTonen);
}

TEST_F(TFrmVenstersTest, LijstvensterKomtAlleenOpAlsDeGebruikerHetWil)
{
    // Bringing the list to the front shows it and also records that the user wants it.
    ASSERT_TRUE(VensterNaarVoren(&lijst));
    EXPECT_TRUE(VensterlijstTonen);
    // Outside shutdown, closing the list turns VensterlijstTonen off, so the window added next
    // does not bring it up.
    lijst.close();
    EXPECT_FALSE(VensterlijstTonen);
    EXPECT_FALSE(lijst.isVisible());

    Gereedschap kalender(lijst, u"Kalender"_qs);
    lijst.voegVensterToe(&kalender, 4);
    EXPECT_FALSE(lijst.isVisible());

    VensterNaarVoren(&lijst);
    // hide() leaves VensterlijstTonen on, unlike close(), so adding the next window shows the list
    // again.
    lijst.hide();
    Gereedschap groepen(lijst, u"Groepen"_qs);
    lijst.voegVensterToe(&groepen, 14);
    EXPECT_TRUE(lijst.isVisible());
    EXPECT_FALSE(VensterNaarVoren(nullptr));
}

TEST_F(TFrmVenstersTest, PlaatsEnPinUitHetLayoutbestand)
{
    {
        // Written and saved before the first show, since showing the list is what reads its place
        // and pin.
        ClsIniBestand ini(lijst.layoutpad());
        ini.schrijfGetal(u"Screens", u"ScreenTop", 40);
        ini.schrijfGetal(u"Screens", u"ScreenLeft", 50);
        ini.schrijfGetal(u"Screens", u"ScreenHeight", 300);
        ini.schrijfGetal(u"Screens", u"ScreenWidth", 100);
        ini.schrijfBool(u"Screens", u"Pin", false);
        ini.bewaar();
    }
    lijst.show();
    EXPECT_EQ(lijst.pos(), QPoint(50, 40));
    EXPECT_EQ(lijst.size(), QSize(150, 300));   // raised to the least client size
    EXPECT_FALSE(lijst.ButPuspin->isChecked());
    EXPECT_FALSE(lijst.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Qt hides a window when its flags change, so the pin has to show the list again; the check on
    // isVisible guards that.
    lijst.ButPuspin->click();
    EXPECT_TRUE(VensterlijstVastgepind);
    EXPECT_TRUE(lijst.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(lijst.isVisible());

    lijst.move(60, 70);
    lijst.resize(180, 210);
    lijst.FormDeactivate();
    // Opened after FormDeactivate, so it reads what was just written. The defaults of 0 and false
    // differ from the expected values, so a key that was not written fails the test.
    const ClsIniBestand ini(lijst.layoutpad());
    EXPECT_EQ(ini.leesGetal(u"Screens", u"ScreenTop", 0), 70);
    EXPECT_EQ(ini.leesGetal(u"Screens", u"ScreenLeft", 0), 60);
    EXPECT_EQ(ini.leesGetal(u"Screens", u"ScreenHeight", 0), 210);
    EXPECT_EQ(ini.leesGetal(u"Screens", u"ScreenWidth", 0), 180);
    EXPECT_TRUE(ini.leesBool(u"Screens", u"Pin", false));
}

// At its default width the list is as wide as its longest title, up to 450 pixels; a
// width from the layout file is the user's and stays.
TEST_F(TFrmVenstersTest, TheListIsAsWideAsItsLongestTitleUntilTheUserSizesIt)
{
    Gereedschap lang(lijst, u"Zoekresultaten voor Torture in alle gegevens"_qs);
    lijst.voegVensterToe(&lang, 3);
    lijst.show();
    // Lets pending layout and resize events run, so the widths measured below are the final ones.
    QCoreApplication::processEvents();
    const int nodig = ClsKolompassing::NodigeBreedte(*lijst.GrdVenster, 0, 0);
    EXPECT_GT(lijst.width(), 150);
    // The part of the window's width that the grid's viewport does not get. With 10 pixels of it,
    // the column must be at least as wide as its title needs or 440, whichever is less.
    const int rand = lijst.width() - lijst.GrdVenster->viewport()->width();
    EXPECT_GE(lijst.GrdVenster->kolombreedte(0), std::min(nodig, 450 - rand));
    EXPECT_EQ(lijst.GrdVenster->kolombreedte(0), lijst.GrdVenster->viewport()->width());
    EXPECT_TRUE(BewaarSchermafdruk(lijst, u"vensterlijst"_qs));
    lijst.hide();

    {
        ClsIniBestand ini(lijst.layoutpad());
        // Only the width is stored. Being other than the default, it counts as the user's choice.
        ini.schrijfGetal(u"Screens", u"ScreenWidth", 200);
        ini.bewaar();
    }
    // A second list on the same file holds the same long title, which must not widen it beyond the
    // stored 200.
    TFrmVensters tweede;
    tweede.zetLayoutpad(lijst.layoutpad());
    tweede.voegVensterToe(&hoofd, 1);
    tweede.voegVensterToe(&lang, 3);
    tweede.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(tweede.width(), 200);
}

TEST_F(TFrmVenstersTest, AWindowOfAKindIsTranslatedPlacedAndListedByTheBaseWhileItIsShown)
{
    ASSERT_TRUE(Vertaaltabel().Laad(bestand(u"English.ktr"_qs, "_LANG(2)\n\"Naam\" \"Name\"\n"), QString()));
    const QString layout = m_map.filePath(u"kestrum.iniprogram"_qs);
    Soortvenster venster(layout);
    // Set before show(), because the window puts itself on the list while it is being shown.
    venster.Vensterlijst = &lijst;

    venster.show();
    EXPECT_EQ(venster.label->text(), u"Name");
    EXPECT_EQ(venster.size(), QSize(320, 210));
    ASSERT_EQ(lijst.aantal(), 2);
    EXPECT_EQ(lijst.lijst()[1].form, &venster);
    EXPECT_EQ(lijst.lijst()[1].soort, 4u);

    // Hidden, it leaves the list and its place is written; shown again, it comes back there.
    venster.resize(400, 250);
    venster.hide();
    EXPECT_EQ(lijst.aantal(), 1);
    EXPECT_EQ(ClsIniBestand(layout).leesGetal(u"Proefvenster", u"ScreenWidth", 0), 400);
    EXPECT_EQ(ClsIniBestand(layout).leesGetal(u"Proefvenster", u"ScreenHeight", 0), 250);
    // Changed while hidden, to prove that the next show takes 400 by 250 from the file and not the
    // size the widget happens to have.
    venster.resize(200, 200);
    venster.show();
    EXPECT_EQ(venster.size(), QSize(400, 250));
    EXPECT_EQ(lijst.aantal(), 2);
    EXPECT_EQ(venster.label->text(), u"Name");
    venster.close();
    EXPECT_EQ(lijst.aantal(), 1);
}

TEST_F(TFrmVenstersTest, TaalwisselVertaaltTerugEnWeerHeen)
{
    const QString engels = bestand(u"English.ktr"_qs,
                                   "_LANG(2)\n\"Naam\" \"Name\"\n\"Vensters\" \"Windows\"\n\"Hoofdvenster\" \"Main window\"\n"
                                   "\"Kalender\" \"Calendar\"\n\"Sluit alle vensters\" \"Close all windows\"\n");
    // This table lacks "Vensters", so after the switch that title must fall back to Dutch and not
    // stay in English.
    const QString frans = bestand(u"Francais.ktr"_qs, "_LANG(4)\n\"Naam\" \"Nom\"\n\"Kalender\" \"Calendrier\"\n");
    // A child of the main window, reached through that window's entry; Qt deletes it with its
    // parent.
    auto* label = new QLabel(u"Naam"_qs, &hoofd);
    Gereedschap kalender(lijst, u"Kalender"_qs);
    lijst.voegVensterToe(&kalender, 4);

    ASSERT_TRUE(lijst.VertaalVensters(engels, QString()));
    EXPECT_EQ(label->text(), u"Name");
    EXPECT_EQ(kalender.windowTitle(), u"Calendar");
    EXPECT_EQ(lijst.windowTitle(), u"Windows");
    EXPECT_EQ(menuteksten(), (QStringList{u"Main window"_qs, u"Calendar"_qs, u"-"_qs, u"Close all windows"_qs}));
    EXPECT_EQ(Vertaaltabel().taalnummer(), 2);

    // The tables are keyed on Dutch, so the label has to go from "Name" back to "Naam" before it
    // can become "Nom".
    ASSERT_TRUE(lijst.VertaalVensters(frans, QString()));
    EXPECT_EQ(label->text(), u"Nom");
    EXPECT_EQ(kalender.windowTitle(), u"Calendrier");
    EXPECT_EQ(lijst.windowTitle(), u"Vensters");

    // A failed load leaves the windows in Dutch, and says so.
    EXPECT_FALSE(lijst.VertaalVensters(bestand(u"Kapot.ktr"_qs, "kapot\n"), QString()));
    EXPECT_EQ(label->text(), u"Naam");
    // Drawing has to be on again after a failed load too, or the windows would stay frozen.
    EXPECT_TRUE(hoofd.updatesEnabled());
}

TEST_F(TFrmVenstersTest, VensterDatVerdwijntTijdensDeWisselWordtOvergeslagen)
{
    const QString engels = bestand(u"English.ktr"_qs, "\"Kalender\" \"Calendar\"\n");
    // On the heap because the queued call deletes it halfway through the switch. It is listed
    // before the window that stays, so the loop has to carry on past the gap.
    auto* weg = new Gereedschap(lijst, u"Kalender"_qs);
    Gereedschap blijft(lijst, u"Kalender"_qs);
    lijst.voegVensterToe(weg, 4);
    lijst.voegVensterToe(&blijft, 13);
    // Destroyed while the switch processes pending events.
    QMetaObject::invokeMethod(&lijst, [weg] { delete weg; }, Qt::QueuedConnection);
    // The queued delete runs only when events are handled, which happens inside this call. The
    // main window and the surviving one are then left on the list.
    ASSERT_TRUE(lijst.VertaalVensters(engels, QString()));
    EXPECT_EQ(blijft.windowTitle(), u"Calendar");
    EXPECT_EQ(lijst.aantal(), 2);
    EXPECT_TRUE(blijft.updatesEnabled());
}

TEST_F(TFrmVenstersTest, TitelsMetAchtervoegsel)
{
    Gereedschap groepen(lijst, u"iets"_qs);
    Gereedschap onderhoud(lijst, u"iets"_qs);
    // For kind 5 the title comes from this property; kind 14 has a fixed one. Either way the old
    // caption "iets" is replaced and the suffix added, while kinds 6 and 1 keep their captions.
    onderhoud.setProperty("titel", u"Onderhoud Plaatsen"_qs);
    Gereedschap foto(lijst, u"Foto.jpg"_qs);
    lijst.voegVensterToe(&groepen, 14);
    lijst.voegVensterToe(&onderhoud, 5);
    lijst.voegVensterToe(&foto, 6);
    Nskestrum::CaptionSuffix = u" - Jansen (/home/x)"_qs;
    lijst.ZetTitels();
    EXPECT_EQ(groepen.windowTitle(), u"Groepen - Jansen (/home/x)");
    EXPECT_EQ(onderhoud.windowTitle(), u"Onderhoud Plaatsen - Jansen (/home/x)");
    EXPECT_EQ(foto.windowTitle(), u"Foto.jpg");
    EXPECT_EQ(hoofd.windowTitle(), u"Kestrum - stamboom");
    // The menu keeps its old captions until the list next changes.
    EXPECT_EQ(menuteksten()[1], u"iets");
}

TEST_F(TFrmVenstersTest, VernietigdVensterVerdwijntUitDeLijst)
{
    {
        // Destroyed without ever being shown, so its own hideEvent does not take it off the list;
        // the list has to notice the destruction by itself.
        Gereedschap tijdelijk(lijst, u"Kort"_qs);
        lijst.voegVensterToe(&tijdelijk, 22);
        EXPECT_EQ(lijst.aantal(), 2);
    }
    EXPECT_EQ(lijst.aantal(), 1);
    lijst.GrdVenster->setCurrentCell(0, 0);
    lijst.VenstermenuItemClick(1);   // no such entry any more: nothing happens
    lijst.vulVenstermenu();
    EXPECT_EQ(menuteksten(), QStringList{u"Hoofdvenster"_qs});
}
