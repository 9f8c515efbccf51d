/*
 * Shows the online tab and the monitor window as real widgets and compares their texts, fonts,
 * margins and timer with fixed expectations. The parameterised tests run once per font size,
 * through a fixture that swaps the global preference and puts it back. A test moves a window
 * through its states by changing one data record and handing it over again, so a step builds on
 * what the steps before it left in that record. Posted layout work is processed before geometry is
 * read, and a layout check and screenshots go with the text checks.
 */
#include "ui/online/ClsOnlineTab.h"
#include "ui/online/TFrmMyHeritageMonitor.h"

#include "Schermafdruk.h"
#include "settings/Nsinstellingen.h"
#include "ui/Indelingscontrole.h"

#include <QCoreApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Walks the tree depth first, a parent before its children, and indents two spaces per level. One
// list comparison thus covers texts, order and nesting: "    Pending: 3" with four spaces is an
// item at depth 2. An empty tree gives an empty list.
QStringList boomregels(const QTreeWidget& boom)
{
    QStringList regels;
    std::function<void(QTreeWidgetItem*, int)> loop = [&](QTreeWidgetItem* item, int diepte) {
        regels.append(QString(diepte * 2, u' ') + item->text(0));
        for (int i = 0; i < item->childCount(); ++i)
            loop(item->child(i), diepte + 1);
    };
    for (int i = 0; i < boom.topLevelItemCount(); ++i)
        loop(boom.topLevelItem(i), 0);
    return regels;
}

// The counts agree with each other: 3 pending and 1 confirmed make the 4 matches, with the pending
// ones among the record matches and the confirmed one among the smart matches.
ClsOnlineTab::Gegevens voorbeeld()
{
    ClsOnlineTab::Gegevens g;
    g.persoon.Id = 7;
    g.persoon.MyHeritageMatches = 4;
    g.persoon.zetVlag(ClsPersoonRecord::MyHeritageMatchesGezocht, true);
    // A reference into g, so the setters below fill the record that is returned.
    ClsMyHeritageMatchRecord& m = g.match;
    m.Clear();
    m.PersoonId = 7;
    m.MatchSoort = 1;
    m.SetCalled(ClsDatumEnTijd::Nu());
    m.SetNextCall(ClsDatumEnTijd::Nu());
    m.SetRequestId("0123456789abcdef0123456789abcdef");
    m.SetMinimalConfidence(50);
    m.SetCount(4);
    m.SetScore(95);
    m.SetAllPending(3);
    m.SetAllConfirmed(1);
    m.SetRecordPending(3);
    m.SetRecordScore(80);
    m.SetSmartConfirmed(1);
    m.SetSmartScore(95);
    // These pairs become the two lines under "Details": kind 2 with modifier 0 reads "Moeder
    // nieuw", kind 12 with modifier 1 reads "Beroep aanvulling".
    for (const auto& [soort, modifier] : {std::pair{2, 0}, std::pair{12, 1}}) {
        ClsMyHeritageValueAddRecord v;
        v.SetCategory(1);
        v.SetVeldSoort(soort);
        v.SetModifier(modifier);
        g.recordMatches.push_back(v);
    }
    // Must end in a slash, because the request id is put directly behind it in the expected link.
    g.urlPrefix = u"https://www.example.test/matches/"_s;
    return g;
}

class OnlineVensters : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // Saved before it is overwritten: the preference is global and would otherwise leak into
        // tests that run later in the same process.
        m_grootte = Nsinstellingen::PreferencesMain.FontSize;
        Nsinstellingen::PreferencesMain.FontSize = GetParam();
    }
    void TearDown() override { Nsinstellingen::PreferencesMain.FontSize = m_grootte; }

private:
    int32_t m_grootte = 10;
};

} // namespace

TEST_P(OnlineVensters, TheOnlineTabShowsTheResultTreeAndTheIndicatorInEachState)
{
    QWidget venster;
    auto* tab = new ClsOnlineTab(&venster);
    auto* kolom = new QVBoxLayout(&venster);
    // The name-prefix field of the person panel, which holds the indicator.
    auto* naampref = new QLineEdit(u"van der"_s, &venster);
    kolom->addWidget(naampref);
    kolom->addWidget(tab);
    tab->PlaatsIndicator(naampref);
    QFont f = venster.font();
    // Integer arithmetic: parameter 10 gives 9 points, and 15 gives 135 / 10 = 13.
    f.setPointSize(GetParam() * 9 / 10);
    venster.setFont(f);
    venster.resize(420, 420);
    venster.show();

    ClsOnlineTab::Gegevens g = voorbeeld();
    EXPECT_TRUE(tab->OnlineMatchDetails(g));
    EXPECT_EQ(boomregels(*tab->ListResult),
              (QStringList{u"Matches (minimal confidence: 50)"_s, u"  All (score: 95)"_s, u"    Confirmed: 1"_s,
                           u"    Pending: 3"_s, u"  Record matches (score: 80)"_s, u"    Pending: 3"_s,
                           u"    Details"_s, u"      Moeder nieuw"_s, u"      Beroep aanvulling"_s,
                           u"  Smart matches (score: 95)"_s, u"    Confirmed: 1"_s}));
    EXPECT_EQ(tab->ButOnlineResult->text(), u"4"_s);
    EXPECT_TRUE(tab->ButOnlineResult->font().underline());
    // A layout change is posted, not carried out at once. Without delivering it here the geometry
    // below would still be the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(tab->ButOnlineResult->parentWidget(), naampref);
    // QRect's right() is the last pixel inside the rectangle, hence the width minus 1 on the
    // field's side. One pixel of difference is accepted.
    EXPECT_LE(naampref->width() - 1 - tab->ButOnlineResult->geometry().right(), 1) << "its right edge on the field's";
    EXPECT_EQ(tab->ButOnlineResult->width(), QFontMetrics(tab->ButOnlineResult->font()).horizontalAdvance(u"4"_s) + 10);
    EXPECT_LE(tab->ButOnlineResult->height(), naampref->height());
    EXPECT_GE(naampref->textMargins().right(), tab->ButOnlineResult->width()) << "the field's text keeps clear of it";
    int klikken = 0;
    tab->ButOnlineResult->bijKlik = [&klikken] { ++klikken; };
    // The right button goes first and must not count, so a total of 1 after both releases belongs
    // to the left button. No press is sent: the release alone triggers the callback.
    for (const Qt::MouseButton knop : {Qt::RightButton, Qt::LeftButton}) {
        const QPointF midden = QRectF(tab->ButOnlineResult->rect()).center();
        QMouseEvent los(QEvent::MouseButtonRelease, midden, tab->ButOnlineResult->mapToGlobal(midden), knop, Qt::NoButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(tab->ButOnlineResult, &los);
    }
    EXPECT_EQ(klikken, 1) << "a left click asks for the results";
    EXPECT_EQ(tab->EdtVeltaStatus->text(), u"https://www.example.test/matches/0123456789abcdef0123456789abcdef"_s);
    EXPECT_EQ(tab->LblSearchedValue->text(), u"true"_s);
    // Opens the deeper rows so that the layout check and the screenshot see them too.
    tab->ListResult->expandAll();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Indelingscontrole::Fouten(venster).isEmpty()) << Indelingscontrole::Fouten(venster).join(u'\n').toStdString();
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"OnlineTab-matches-%1"_s.arg(GetParam())));

    // Queued: a blinking grey "?", whatever the count.
    g.wachtrijPositie = 1;
    g.wachtrijGrootte = 2;
    EXPECT_TRUE(tab->OnlineMatchDetails(g));
    EXPECT_EQ(tab->ButOnlineResult->text(), u"?"_s);
    EXPECT_TRUE(tab->TimerVelta->isActive());
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"OnlineTab-wachtrij-%1"_s.arg(GetParam())));

    // Asked, no matches: "0", plain, and an empty tree.
    g.wachtrijPositie = 0;
    g.persoon.MyHeritageMatches = 0;
    EXPECT_TRUE(tab->OnlineMatchDetails(g));
    EXPECT_EQ(tab->ButOnlineResult->text(), u"0"_s);
    EXPECT_FALSE(tab->ButOnlineResult->font().bold());
    EXPECT_FALSE(tab->TimerVelta->isActive());
    EXPECT_EQ(tab->ListResult->topLevelItemCount(), 0);

    // Switched off, or never asked and not queued: no indicator.
    g.serverStatus = 3;
    EXPECT_FALSE(tab->OnlineMatchDetails(g));
    g.serverStatus = 0;
    g.match.Clear();
    EXPECT_FALSE(tab->OnlineMatchDetails(g));
    EXPECT_FALSE(tab->ButOnlineResult->isVisible());
    // The room reserved in the name field has to be given back with the indicator gone.
    EXPECT_EQ(naampref->textMargins().right(), 0);
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"OnlineTab-nooit-%1"_s.arg(GetParam())));
}

TEST(OnlineTab, TheTabImageShowsAQueuedRequestElseTheOnlineState)
{
    struct Geval {
        size_t wachtrij;
        int32_t status;
        int afbeelding;
    };
    // A waiting request goes before the state: state 2 gives -1 with an empty queue but 21 with
    // one request. With nothing queued, state 0 gives 22.
    for (const Geval& g : {Geval{0, 0, 22}, Geval{0, 1, -1}, Geval{0, 2, -1}, Geval{0, 3, -1}, Geval{1, 2, 21},
                           Geval{3, 0, 21}}) {
        SCOPED_TRACE(testing::Message() << g.wachtrij << " queued, state " << g.status);
        EXPECT_EQ(ClsOnlineTab::TabAfbeelding(g.wachtrij, g.status), g.afbeelding);
    }
    EXPECT_TRUE(ClsOnlineTab::Afbeelding(-1).isNull());
    EXPECT_FALSE(ClsOnlineTab::Afbeelding(21).isNull());
    EXPECT_FALSE(ClsOnlineTab::Afbeelding(22).isNull());
    // Compared as pixels, since two separate icons could still draw the same picture.
    EXPECT_NE(ClsOnlineTab::Afbeelding(21).pixmap(16).toImage(), ClsOnlineTab::Afbeelding(22).pixmap(16).toImage());
}

TEST_P(OnlineVensters, TheMonitorShowsTheStateAndCollectsItsLog)
{
    TFrmMyHeritageMonitor monitor(nullptr);
    monitor.show();
    ClsMyHeritageMonitorData d;
    d.ServerStatus = 0;
    d.Window = 60;
    d.Limit = 30;
    d.Remaining = 29;
    d.QueuedRequests = 3;
    d.QueueOpen = true;
    monitor.ToonStatus(d);
    EXPECT_EQ(monitor.LblStatus->text(), u"Online"_s);
    EXPECT_EQ(monitor.LblLeftWindow->text(), u"29"_s);
    EXPECT_EQ(monitor.LblStatusRequestQueue->text(), u"Opened"_s);
    EXPECT_EQ(monitor.LblQueued->text(), u"3"_s);
    // With true the line gets the time and an arrow in front, with false the text stands as given.
    // The empty text in the next call adds no line, so three calls leave two lines.
    monitor.Log(u"Finished request for matches"_s, true);
    monitor.Log(QString(), true);
    monitor.Log(u" "_s, false);
    const QStringList regels = monitor.MemoLog->toPlainText().split(u'\n');
    ASSERT_EQ(regels.size(), 2);
    EXPECT_TRUE(QRegularExpression(u"^\\d\\d:\\d\\d:\\d\\d -> Finished request for matches$"_s).match(regels[0]).hasMatch());
    EXPECT_EQ(regels[1], u" "_s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Indelingscontrole::Fouten(monitor).isEmpty()) << Indelingscontrole::Fouten(monitor).join(u'\n').toStdString();
    EXPECT_TRUE(BewaarSchermafdruk(monitor, u"MyHeritageMonitor-%1"_s.arg(GetParam())));

    struct Geval {
        int32_t status;
        const char16_t* tekst;
        const char16_t* velta;
        const char16_t* links;
    };
    // Remaining stays 29 in the data throughout: state 1 still shows it, while states 3, 4 and 5
    // show 0.
    for (const Geval& g : {Geval{1, u"Wait 0 sec", u"Online", u"29"}, Geval{4, u"Offline", u"Bad token", u"0"},
                           Geval{3, u"Switched off", u"Online", u"0"}, Geval{5, u"Switched off", u"Online", u"0"}}) {
        d.ServerStatus = g.status;
        monitor.ToonStatus(d);
        EXPECT_EQ(monitor.LblStatus->text(), QString::fromUtf16(g.tekst)) << g.status;
        EXPECT_EQ(monitor.LblStatusVelta->text(), QString::fromUtf16(g.velta)) << g.status;
        EXPECT_EQ(monitor.LblLeftWindow->text(), QString::fromUtf16(g.links)) << g.status;
    }
}

// The parameter is also part of the screenshot names, so the two runs do not overwrite each
// other's pictures.
INSTANTIATE_TEST_SUITE_P(Lettergroottes, OnlineVensters, ::testing::Values(10, 15));
