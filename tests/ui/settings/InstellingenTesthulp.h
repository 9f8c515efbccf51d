/*
 * Provides the fixture from which the settings tests start and a helper that acts on a modal
 * window opened by another one. SetUp first copies the global values and then overwrites them, and
 * TearDown writes the copies back. Tests obtain their dialog from maakDialoog, which points it at
 * the temporary paths, and zodraModaal has to be called before the action that opens the window,
 * because that action blocks.
 */
#pragma once
// The settings dialogs under test: the preferences at their defaults with folders of the
// test's own, a program folder (profiles) and a layout file in a temporary folder, and
// everything process-wide that the dialogs change put back afterwards.

#include "ui/base/DialoogTesthulp.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/settings/TDlgInstellingen.h"
#include "util/Nskestrum.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>

namespace Instellingentest {

class Omgeving : public Dialoogtest::Omgeving {
protected:
    void SetUp() override
    {
        // These copies are taken before the base SetUp and the assignments below, so they hold the
        // values from before the test.
        m_voorkeuren = Nsinstellingen::Voorkeuren;
        m_profiel = Nsprogrammasettings::PreferencesFileName;
        m_main = Nsprogrammasettings::Main;
        m_mainGelezen = Nsprogrammasettings::MainRead;
        m_beta = Nskestrum::BetaBuild;
        m_opschonen = Nskestrum::RepairCorruptFile;
        Dialoogtest::Omgeving::SetUp();
        ASSERT_TRUE(QDir().mkpath(programmamap()));
        Nskestrum::BetaBuild = false;
        Nskestrum::RepairCorruptFile = false;
        Nsprogrammasettings::PreferencesFileName = QStringLiteral("Kestrum.ini");
        // The preferences are read before the folders and font size are set, as reading fills the
        // whole structure and would overwrite them.
        Nsinstellingen::Read(voorkeurenpad(), Nsinstellingen::Voorkeuren, ClsVoorkeurvlaggen{});
        auto& v = Nsinstellingen::Voorkeuren;
        v.PreferencesMain.FontSize = 10;
        v.PreferencesReportPath.Report = pad(QStringLiteral("uitvoer"));
        v.PreferencesReportPath.ReportAndPlugin = pad(QStringLiteral("eigen"));
        v.PreferencesBackup.BackupFolder = pad(QStringLiteral("kopie"));
        // Passes the folder preferences on to the code that hands out folders. Needed after each
        // change of Voorkeuren made outside the dialog, as in TearDown.
        Nsinstellingen::GeefMappenDoor();
    }

    void TearDown() override
    {
        Dialoogtest::Omgeving::TearDown();
        Nsinstellingen::Voorkeuren = m_voorkeuren;
        Nsinstellingen::GeefMappenDoor();
        Nsprogrammasettings::PreferencesFileName = m_profiel;
        Nsprogrammasettings::Main = m_main;
        Nsprogrammasettings::MainRead = m_mainGelezen;
        Nskestrum::BetaBuild = m_beta;
        Nskestrum::RepairCorruptFile = m_opschonen;
    }

    QString programmamap() const { return pad(QStringLiteral("programma")) + u'/'; }
    QString layoutpad() const { return pad(QStringLiteral("kestrum.iniprogram")); }
    QString voorkeurenpad() const { return programmamap() + QStringLiteral("Kestrum.ini"); }

    // The caller owns the dialog; it has no parent. It is not filled yet: tests call
    // SettingsToControls or Uitvoeren for that.
    std::unique_ptr<TDlgInstellingen> maakDialoog() const
    {
        auto dlg = std::make_unique<TDlgInstellingen>(nullptr);
        dlg->ZetBestandsplaatsen(programmamap(), layoutpad());
        return dlg;
    }

private:
    ClsVoorkeuren m_voorkeuren;
    QString m_profiel;
    ClsLayoutMain m_main;
    bool m_mainGelezen = false;
    bool m_beta = false;
    bool m_opschonen = false;
};

// Runs actie on the next modal window of that kind (a window opened from inside another
// one's handler), as soon as it is shown.
template <class Venster>
void zodraModaal(std::function<void(Venster&)> actie, int vangnetMs = 10000)
{
    // Owned by the application and not by the caller, because the timer has to go on firing after
    // this function has returned.
    auto* wachter = new QTimer(qApp);
    wachter->setInterval(5);
    // Shared, since the lambda outlives this function and its stored copy needs the same running
    // clock.
    auto klok = std::make_shared<QElapsedTimer>();
    klok->start();
    QObject::connect(wachter, &QTimer::timeout, wachter, [wachter, actie, klok, vangnetMs] {
        auto* venster = qobject_cast<Venster*>(QApplication::activeModalWidget());
        if (venster != nullptr && venster->isVisible()) {
            // Stopped before actie runs: actie may start an event loop of its own, in which a
            // running timer would find the same window again.
            wachter->stop();
            wachter->deleteLater();
            actie(*venster);
        } else if (klok->elapsed() > vangnetMs) {
            // Without this limit a window that stays away would leave the timer polling without
            // any failure being reported.
            ADD_FAILURE() << "the expected window did not open";
            wachter->stop();
            wachter->deleteLater();
        }
    });
    wachter->start();
}

} // namespace Instellingentest
