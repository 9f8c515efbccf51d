/*
 * Checks three extras of the main window: the title suffix that tells sessions apart, the weekly
 * highlight of the donation item and the marker of a test build. The fixture builds a menu bar
 * with two actions, replaces the opener by one that records addresses, and supplies callbacks for
 * the title and the number of sessions. Timer and drawing methods are called directly, and the
 * results are read from global flags, from rectangles and from pixels of an image. TearDown resets
 * those globals, since other tests share them.
 */
#include "app/ClsSessiesDonatieVersie.h"

#include "Schermafdruk.h"
#include "database/DatabaseTesthulp.h"
#include "platform/NsShell.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/DialoogTesthulp.h"
#include "util/Nskestrum.h"

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ClsSessiesDonatieVersieTest : public Dialoogtest::Omgeving {
protected:
    void SetUp() override
    {
        Dialoogtest::Omgeving::SetUp();
        // Records the address and reports success, so no browser starts during the tests.
        vorigeOpener = vervangDienst(&ClsDiensten::opener, [this](const QUrl& adres) {
            geopend.append(adres);
            return true;
        });
        dk = Nsprogrammasettings::System.Dk;
        beta = Nskestrum::BetaBuild;
        Nskestrum::BetaBuild = true;
        // The text is a placeholder; the unit replaces it by the marker text when it is built.
        versie = menubalk->addAction(u"x"_s);
        menubalk->addMenu(u"Bestand"_s);
        doneer = menubalk->addAction(u"y"_s);
    }
    void TearDown() override
    {
        // The unit holds references to the menu bar and the actions and is dropped first, while
        // these and the replaced opener are still in place.
        eenheid.reset();
        vervangDienst(&ClsDiensten::opener, vorigeOpener);
        Nsprogrammasettings::System.Dk = dk;
        Nskestrum::BetaBuild = beta;
        Nskestrum::DonateHighlight = false;
        Nskestrum::CaptionSuffix.clear();
        Dialoogtest::Omgeving::TearDown();
    }
    void maak()
    {
        // A second call in one test replaces the unit by a fresh one. The session count is read at
        // each call, so a test can change it in between.
        eenheid = std::make_unique<ClsSessiesDonatieVersie>(
            *menubalk, *doneer, *versie, [this] { ++titels; }, [this] { return sessies; });
    }

    NsShell::Opener vorigeOpener;
    QList<QUrl> geopend;
    ClsDatum dk;
    bool beta = false;
    QMainWindow venster;
    // This initializer uses venster, which therefore has to be declared above it.
    QMenuBar* menubalk = venster.menuBar();
    QAction* versie = nullptr;
    QAction* doneer = nullptr;
    int titels = 0;
    int sessies = 1;
    std::unique_ptr<ClsSessiesDonatieVersie> eenheid;
};

TEST_F(ClsSessiesDonatieVersieTest, TheTextOffsetFollowsTheFontSizeAndTheSuffixNeedsASecondSession)
{
    // The offset is 3 at sizes 8 and 11, drops through 1, -1 and -2, and is -3 at both 15 and 20.
    for (const auto& [grootte, verschuiving] : {std::pair{8, 3}, {11, 3}, {12, 1}, {13, -1}, {14, -2}, {15, -3}, {20, -3}})
        EXPECT_EQ(ClsSessiesDonatieVersie::Tekstverschuiving(grootte), verschuiving) << grootte;
    EXPECT_EQ(ClsSessiesDonatieVersie::Titelachtervoegsel(2, u"Jansen"_s, u"/home/a/Stambomen"_s),
              u" - Jansen (/home/a/Stambomen)"_s);
    EXPECT_TRUE(ClsSessiesDonatieVersie::Titelachtervoegsel(1, u"Jansen"_s, u"/x"_s).isEmpty());
    // Enough sessions, but without a tree name there is nothing to add.
    EXPECT_TRUE(ClsSessiesDonatieVersie::Titelachtervoegsel(3, QString(), QString()).isEmpty());

    Databasetest::Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    maak();
    sessies = 2;
    eenheid->TimerControleerAantalKestrumsessiesTimer();
    EXPECT_TRUE(Nskestrum::CaptionSuffix.isEmpty());   // no tree open
    Nskestrum::OpenDatabase = db.get();
    eenheid->TimerControleerAantalKestrumsessiesTimer();
    EXPECT_EQ(Nskestrum::CaptionSuffix, u" - "_s + db->naam + u" ("_s + db->stamboomMap + u')');
    sessies = 1;
    eenheid->TimerControleerAantalKestrumsessiesTimer();
    EXPECT_TRUE(Nskestrum::CaptionSuffix.isEmpty());
    // Three timer calls gave three title updates, also the first one, which left the suffix empty.
    EXPECT_EQ(titels, 3);
    // The database is a local object, so the global pointer must not outlive it.
    Nskestrum::OpenDatabase = nullptr;
}

TEST_F(ClsSessiesDonatieVersieTest, TheDonationItemIsHighlightedAtMostOnceAWeek)
{
    maak();
    const QDate vandaag(2026, 12, 27);
    // With an empty date the first call only notes the day; the highlight waits for a later one.
    Nsprogrammasettings::System.Dk = ClsDatum();
    eenheid->DonatieherinneringBepalen(vandaag);
    EXPECT_FALSE(Nskestrum::DonateHighlight);
    EXPECT_EQ(Nsprogrammasettings::System.Dk.dag(), 27);

    // Exactly seven days is still too early: the limit must be passed, not reached. The noted date
    // stays 27 December, or the call for day eight would not highlight.
    eenheid->DonatieherinneringBepalen(vandaag.addDays(7));
    EXPECT_FALSE(Nskestrum::DonateHighlight);
    EXPECT_FALSE(eenheid->TekentDonatie());

    maak();
    eenheid->DonatieherinneringBepalen(vandaag.addDays(8));
    EXPECT_TRUE(Nskestrum::DonateHighlight);
    // Eight days after 27 December is 4 January, so the new date is noted and the week starts
    // again, here across the turn of the year.
    EXPECT_EQ(Nsprogrammasettings::System.Dk.dag(), 4);
    venster.resize(400, 120);
    venster.show();
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"ClsSessiesDonatieVersie"_s));

    // The highlight is drawn in money green; with font size 15 the item grows a pixel.
    QImage beeld(120, 24, QImage::Format_RGB32);
    beeld.fill(Qt::white);
    QPainter tekenaar(&beeld);
    Nsinstellingen::PreferencesMain.FontSize = 15;
    QRect vak(0, 0, 100, 20);
    // The rectangle is passed by reference, and its height goes from 20 to 21.
    eenheid->MenuDoneerDrawItem(tekenaar, vak);
    tekenaar.end();
    EXPECT_EQ(vak.height(), 21);
    // A point near the top right corner of the item, to check the background there.
    EXPECT_EQ(beeld.pixelColor(99, 1), QColor(0xC0, 0xDC, 0xC0));

    // The timer ends the highlight, in the global flag as well as in the unit.
    eenheid->TimerDoneerknopTimer();
    EXPECT_FALSE(Nskestrum::DonateHighlight);
    EXPECT_FALSE(eenheid->TekentDonatie());

    doneer->trigger();
    ASSERT_EQ(geopend.size(), 1);
    EXPECT_EQ(geopend[0].toString(), ClsSessiesDonatieVersie::Donatieadres);
}

TEST_F(ClsSessiesDonatieVersieTest, TheVersionMarkerNamesATestBuildAndIsHiddenOtherwise)
{
    maak();
    // SetUp switched the test build on before the unit was made.
    EXPECT_EQ(versie->text(), u"Testversie"_s);
    EXPECT_TRUE(versie->isVisible());
    // The flag is read at each call, so the existing unit follows the change without being
    // rebuilt.
    Nskestrum::BetaBuild = false;
    EXPECT_TRUE(ClsSessiesDonatieVersie::Versietekst().isEmpty());
    QImage beeld(60, 20, QImage::Format_RGB32);
    // On a black image a drawn background would show up at the pixel read below.
    beeld.fill(Qt::black);
    QPainter tekenaar(&beeld);
    QRect vak(0, 0, 60, 20);
    eenheid->MenuVersieaanduidingDrawItem(tekenaar, vak);
    tekenaar.end();
    EXPECT_EQ(beeld.pixelColor(5, 5), QColor(Qt::black));   // nothing drawn
}

} // namespace
