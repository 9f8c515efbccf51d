#pragma once
// The program start: puts the process-wide state into its start values, reads the active
// preferences file and the settings, installs every service that the lower layers call
// upward, creates the main window and hands over to its start method. main() runs it with the
// program's application object; the tests run it the same way with theirs.
//
// An exception that leaves an event handler is caught by the application object, logged and
// shown, and the program goes on; one that ends the start gives exit code 1.

#include "ui/groups/ClsGroepvensterAanroepen.h"
#include "ui/lists/ClsPersonenlijstAanroepen.h"
#include "util/KleineTekstfuncties.h"

#include <QApplication>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ClsHoofdvensteraanroepen;
class ClsProgrammadiensten;
class ClsVensterPersoonkeuze;
class ClsVersiebeheer;
class QTranslator;
class TFrmPersoon;
class TFrmVensters;
class TFrmVoortgangsbalk;

class ClsKestrumApplicatie final : public QApplication {
public:
    ClsKestrumApplicatie(int& argc, char** argv);
    bool notify(QObject* ontvanger, QEvent* gebeurtenis) override;
    // Runs the handler; an exception that leaves it is logged and shown, and the result is
    // false.
    static bool VangUitzondering(const std::function<bool()>& handler);
};

class ClsProgrammastart {
public:
    // The command line: the program's arguments, each one word as the shell gave it.
    explicit ClsProgrammastart(QList<Opdrachtregelwoord> opdrachtregel);
    ~ClsProgrammastart();
    ClsProgrammastart(const ClsProgrammastart&) = delete;
    ClsProgrammastart& operator=(const ClsProgrammastart&) = delete;

    // Everything up to the message loop. False: the program ends without it (exit code -1).
    bool Starten();
    // After a successful start: whether the message loop runs (not after a command-line
    // report), and the exit code when it does not.
    bool MoetLopen() const;
    int Afsluitcode() const;

    TFrmPersoon& Hoofdvenster() const { return *m_hoofdvenster; }

    // A signal asked the program to end (SIGTERM, SIGHUP, SIGINT): the main window closes
    // as a close does, without questions. One that comes before the window exists is kept
    // for the end of the start.
    void OpSignaal(int signaal);

private:
    void installeerQtVertaling();

    QList<Opdrachtregelwoord> m_opdrachtregel;
    int m_vroegSignaal = 0;
    std::unique_ptr<QTranslator> m_qtVertaling;
    // The default locale before the start made it the program's; back at the end.
    std::optional<QLocale> m_vorigeLocale;
    std::unique_ptr<ClsProgrammadiensten> m_diensten;
    std::unique_ptr<ClsVensterPersoonkeuze> m_persoonkeuze;
    std::unique_ptr<ClsHoofdvensteraanroepen> m_aanroepen;
    std::unique_ptr<TFrmPersoon> m_hoofdvenster;
    std::unique_ptr<TFrmVoortgangsbalk> m_voortgang;
    std::unique_ptr<TFrmVensters> m_vensters;
    // The plug-ins and updates: the version management and the start-up check.
    std::unique_ptr<ClsVersiebeheer> m_versiebeheer;
    // What the person lists ask of the main window; installed in the registry while the
    // program runs.
    ClsPersonenlijstAanroepen m_lijstaanroepen;
    ClsGroepvensterAanroepen m_groepaanroepen;
};

// main(): the whole program; the process exit code.
int KestrumMain(int argc, char** argv);
