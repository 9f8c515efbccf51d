/*
 * Tests the commands behind the Extra and Help menus on a fake main window, and reads back the
 * steps, messages and log lines they leave. What would reach outside is replaced: the choice of a
 * file by kiesOverzicht, the plug-in subsystem by NepPluginbeheer, the opening of an address by
 * Dienstvervanging. A modal dialog holds up its caller, so its answer is arranged with
 * bijModaalVenster before the command is called. The settings dialog, the ShowHint setting and the
 * help object are reached through static members, so the tests put them back or end them by hand.
 */
#include "app/commands/ClsExtramenu.h"
#include "platform/Dienstvervanging.h"
#include "app/commands/ClsHelpmenu.h"
#include "app/commands/ClsPluginbeheer.h"

#include "NepStamboomvenster.h"
#include "platform/NsShell.h"
#include "settings/Nsinstellingen.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/DialoogTesthulp.h"
#include "ui/settings/TDlgInstellingen.h"
#include "util/Nskestrumfolder.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Answers the next modal window of the application as soon as it shows.
void bijModaalVenster(std::function<void(QWidget*)> actie)
{
    // The timer has no parent and frees itself after its first modal window. It looks every 5 ms,
    // and can do so while the dialog holds up the caller because the dialog runs an event loop of
    // its own.
    auto* wachter = new QTimer;
    wachter->setInterval(5);
    QObject::connect(wachter, &QTimer::timeout, [wachter, actie] {
        if (QWidget* modaal = QApplication::activeModalWidget()) {
            // Stopped before the action runs, as the action may let events through and would then
            // be called a second time.
            wachter->stop();
            wachter->deleteLater();
            actie(modaal);
        }
    });
    wachter->start();
}

class ExtramenuTest : public Dialoogtest::Omgeving {
protected:
    void TearDown() override
    {
        // The dialog is a child of the fake window but is also known to the static registry, so it
        // is removed here, while the fixture's members still exist. Deleting a null pointer does
        // nothing, so tests that never open the dialog are fine.
        delete ClsExtramenu::Instellingendialoog();
        Dialoogtest::Omgeving::TearDown();
    }
    NepStamboomvenster venster;
    ClsExtramenu menu{venster};
};

TEST_F(ExtramenuTest, TheSettingsDialogIsMadeOnceAndFilledAgainOnEveryUse)
{
    // The setting is shared by the whole test program, so its value is kept here and put back at
    // the end.
    const bool hint = Nsinstellingen::PreferencesScreenMain.ShowHint;
    QList<bool> gevuld;
    const auto annuleer = [&gevuld](QWidget* modaal) {
        auto* dialoog = qobject_cast<TDlgInstellingen*>(modaal);
        ASSERT_NE(dialoog, nullptr);
        // Notes what the box shows at each use. The setting goes from true to false between the
        // two uses, so {true, false} proves that the same dialog was filled again.
        gevuld << dialoog->ChkHint->isChecked();
        dialoog->reject();
    };
    Nsinstellingen::PreferencesScreenMain.ShowHint = true;
    bijModaalVenster(annuleer);
    EXPECT_FALSE(menu.Instellingen());
    TDlgInstellingen* eerste = ClsExtramenu::Instellingendialoog();
    ASSERT_NE(eerste, nullptr);
    EXPECT_EQ(eerste->parent(), &venster.venster);

    Nsinstellingen::PreferencesScreenMain.ShowHint = false;
    bijModaalVenster(annuleer);
    EXPECT_FALSE(menu.Instellingen());
    EXPECT_EQ(ClsExtramenu::Instellingendialoog(), eerste);
    EXPECT_EQ(gevuld, (QList<bool>{true, false}));
    EXPECT_EQ(logregels().count(u"ACTIE|Extra -> Instellingen"_s), 2);
    EXPECT_EQ(logregels().count(u"ACTIE|Extra -> Instellingen geannuleerd"_s), 2);

    delete eerste;
    EXPECT_EQ(ClsExtramenu::Instellingendialoog(), nullptr) << "the registry forgets a dialog that is gone";
    Nsinstellingen::PreferencesScreenMain.ShowHint = hint;
}

TEST_F(ExtramenuTest, AnOverviewIsShownInAViewerUnlessTheChoiceIsCancelled)
{
    QString startmap;
    // An empty path stands for a cancelled choice. The folder passed in is kept, to check that the
    // choice starts in the report output folder.
    menu.kiesOverzicht = [&startmap](const QString& map) {
        startmap = map;
        return QString();
    };
    menu.OpenBestaandOverzicht();
    EXPECT_TRUE(venster.stappen.isEmpty());
    EXPECT_EQ(startmap, Nskestrumfolder::ReportOutputFolder());
    menu.kiesOverzicht = [this](const QString&) { return pad(u"overzicht.html"_s); };
    menu.OpenBestaandOverzicht();
    EXPECT_EQ(venster.stappen, QStringList{u"html "_s + pad(u"overzicht.html"_s)});
    // Three lines for two uses: the cancelled one logs the action and its cancelling, the other
    // the action alone.
    EXPECT_EQ(logregels(), (QStringList{u"ACTIE|Extra -> Open bestaand overzicht"_s,
                                        u"ACTIE|Extra -> Open bestaand overzicht geannuleerd"_s,
                                        u"ACTIE|Extra -> Open bestaand overzicht"_s}));
}

TEST_F(ExtramenuTest, TheLanguageItemSpeaksOnlyWhenThereIsNoLanguage)
{
    ScriptGebruikersdiensten script;
    menu.TaalClick(true);
    EXPECT_TRUE(script.meldingen().isEmpty());
    menu.TaalClick(false);
    ASSERT_EQ(script.meldingen().size(), 1);
    EXPECT_EQ(script.meldingen()[0].tekst, u"Er zijn geen vertalingen aanwezig.\r\nControleer of de Bonusrapporten "
                                           u"zijn geïnstalleerd."_s);
    EXPECT_TRUE(logregels().filter(u"ACTIE|"_s).isEmpty()) << "no action line";
}

// The plug-in subsystem as the version management sees it.
class NepPluginbeheer : public ClsPluginbeheer {
public:
    // Each override notes its call in stappen, so that a test can check the order of the calls as
    // well as their number.
    void StopOndersteuning() override { stappen << u"stop"_s; }
    bool WachtOpBeschrijvingen(int modus) override
    {
        stappen << u"wacht "_s + QString::number(modus);
        return doorgaan;
    }
    QWidget* MaakBeheervenster(int modus) override
    {
        stappen << u"venster "_s + QString::number(modus);
        // Qt::Window makes it a window of its own despite its parent; the parent still frees it if
        // the menu has not done so.
        auto* v = new QWidget(&eigenaar, Qt::Window);
        v->setObjectName(u"beheer"_s + QString::number(modus));
        return v;
    }
    QWidget eigenaar;
    QStringList stappen;
    bool doorgaan = true;
};

class HelpmenuTest : public Dialoogtest::Omgeving {
protected:
    NepStamboomvenster venster;
    ClsHelpmenu menu{venster};
    NepPluginbeheer beheer;
};

TEST_F(HelpmenuTest, VersionManagementKeepsOneManagerWindowAndReusesItsOwn)
{
    // Even without a subsystem the action is logged, which is why five calls give five log lines
    // at the end.
    menu.Versiebeheer(ClsHelpmenu::ModusPlugins);
    EXPECT_EQ(menu.Beheervenster(ClsHelpmenu::ModusPlugins), nullptr) << "nothing without the plug-in subsystem";
    menu.zetPluginbeheer(&beheer);

    menu.Versiebeheer(ClsHelpmenu::ModusProgramma);
    // A QPointer turns null when its widget is deleted, so it can be tested after the menu has
    // freed the window; a plain pointer would dangle.
    QPointer<QWidget> programma = menu.Beheervenster(ClsHelpmenu::ModusProgramma);
    ASSERT_TRUE(programma);
    EXPECT_TRUE(programma->isVisible());
    menu.Versiebeheer(ClsHelpmenu::ModusPlugins);
    EXPECT_TRUE(programma.isNull()) << "the other mode's window is closed and freed";
    QWidget* plugins = menu.Beheervenster(ClsHelpmenu::ModusPlugins);
    ASSERT_NE(plugins, nullptr);
    menu.Versiebeheer(ClsHelpmenu::ModusPlugins);
    EXPECT_EQ(menu.Beheervenster(ClsHelpmenu::ModusPlugins), plugins);
    // Each use stops the support and waits for the descriptions in its mode, 1 for the program and
    // 2 for the plug-ins. The third use ends at "wacht 2" with no "venster 2", because the window
    // of that mode is used again.
    EXPECT_EQ(beheer.stappen, (QStringList{u"stop"_s, u"wacht 1"_s, u"venster 1"_s, u"stop"_s, u"wacht 2"_s,
                                          u"venster 2"_s, u"stop"_s, u"wacht 2"_s}));

    // When the wait reports that it should not go on, no manager window is made.
    beheer.doorgaan = false;
    menu.Versiebeheer(ClsHelpmenu::ModusProgramma);
    EXPECT_EQ(menu.Beheervenster(ClsHelpmenu::ModusProgramma), nullptr);
    EXPECT_EQ(logregels().filter(u"ACTIE|"_s),
              (QStringList{u"ACTIE|Help -> Versebeheer invoegtoepassingen"_s, u"ACTIE|Help -> Versiebeheer Kestrum"_s,
                           u"ACTIE|Help -> Versebeheer invoegtoepassingen"_s,
                           u"ACTIE|Help -> Versebeheer invoegtoepassingen"_s, u"ACTIE|Help -> Versiebeheer Kestrum"_s}));
}

TEST_F(HelpmenuTest, DocumentationShowsTheHelpOfTheActiveToolWindowsField)
{
    {
        // The inner block closes the file, so that its lines are on disk before the help reads
        // them.
        QFile ini(pad(u"helpcontext.ini"_s));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Map]\n777=gereedschap.html\n10000000=hoofdvenster.html\n");
    }
    for (const QString& pagina : {u"gereedschap.html"_s, u"hoofdvenster.html"_s, u"index.html"_s}) {
        QFile f(pad(pagina));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body>" + pagina.toUtf8() + "</body></html>");
    }
    ClsKestrumHelp::Instance().ZetHelpmap(m_tmp.path() + u'/');
    ClsKestrumHelp::Instance().ZetLayoutpad(pad(u"layout.ini"_s));
    // The main window and the field carry different help numbers, each with its own page, so the
    // page that opens shows whose number was used: 777 leads to gereedschap.html, 10000000 to
    // hoofdvenster.html.
    venster.venster.setProperty(HelpContextEigenschap, 10000000);
    venster.venster.show();

    QWidget gereedschap;
    auto* veld = new QLineEdit(&gereedschap);
    veld->setProperty(HelpContextEigenschap, 777);
    gereedschap.show();
    gereedschap.activateWindow();
    // The outcome depends on which window is active, and not every platform lets a test window
    // become so; the test is then skipped instead of failed.
    if (!QTest::qWaitForWindowActive(&gereedschap))
        GTEST_SKIP() << "the offscreen window did not become active";
    veld->setFocus();
    Dialoogtest::wachtTot([veld] { return QApplication::focusWidget() == veld; }, 2000);
    menu.Documentatie();
    ASSERT_NE(ClsKestrumHelp::Instance().venster(), nullptr);
    EXPECT_TRUE(ClsKestrumHelp::Instance().venster()->source().path().endsWith(u"gereedschap.html"_s));
    EXPECT_TRUE(logregels().contains(u"ACTIE|Help -> Documentatie"_s));
    ClsKestrumHelp::Beeindig();
}

TEST_F(HelpmenuTest, OnlineSupportOpensTheForumPage)
{
    QList<QUrl> geopend;
    {
        // Takes the place of the opener for this block only, so no browser starts. It returns
        // true, as if the page had opened.
        const Dienstvervanging opener(&ClsDiensten::opener, [&geopend](const QUrl& adres) {
            geopend << adres;
            return true;
        });
        menu.OnlineSupport();
    }
    EXPECT_EQ(geopend, QList<QUrl>{QUrl(ClsHelpmenu::Supportadres)});
    EXPECT_EQ(logregels(), QStringList{u"ACTIE|Help -> Online Support"_s});
}

} // namespace
