#pragma once
// The signals that ask the program to end (SIGTERM from a logout, a shutdown or a service
// manager, SIGHUP when its terminal goes, SIGINT for Ctrl+C), brought to the main thread.
// The handler itself only writes the signal's number to a pipe; a socket notifier on the
// other end of the pipe hands it to the callback from the event loop, where any work may be
// done. While the object lives the three signals no longer end the process at once; its
// end puts back the handlers that were there before. A program catches them from its first
// instant to its last with VangTotProcesEinde, before any object: the handlers then stay
// when the object ends, and hand a signal to the next object, or, once the run is over
// (EindigVoortaanMet), end the process with the run's code.
//
// One object at a time: a second one installs nothing (IsActief() is false).

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

class ClsAfsluitsignalen final : public QObject {
public:
    // bijSignaal gets the signal's number, on the thread that made the object, once per
    // signal received.
    explicit ClsAfsluitsignalen(std::function<void(int)> bijSignaal, QObject* ouder = nullptr);
    ~ClsAfsluitsignalen() override;
    ClsAfsluitsignalen(const ClsAfsluitsignalen&) = delete;
    ClsAfsluitsignalen& operator=(const ClsAfsluitsignalen&) = delete;

    bool IsActief() const { return m_actief; }

    // Catches the three signals from now until the process ends, also while no object
    // lives: one that comes before an object is made is handed to the next object's
    // callback (noted at once, Ontvangen); one that comes after the last object ended is
    // noted and nothing more, so that the process ends as it was ending, with its own code.
    // The program's first steps, before it may start itself anew (exec): the three signals
    // are held back, pending, until VangTotProcesEinde, which a start anew keeps.
    static void HoudTegen();
    static void VangTotProcesEinde();
    // The run is over and ends with code: from now on a signal that finds no object (the
    // last one ended, what remains is the process's teardown) ends the process at once with
    // that code, so that a hang there still ends on the three signals. Gives code back.
    static int EindigVoortaanMet(int code);

    // The signal's name as the log writes it ("SIGTERM"); the number for another one.
    static QString Naam(int signaal);
    // Whether one of the signals has arrived, known at once, also while the event loop is
    // too busy to hand it over yet (a job flooding the main thread with work), until the
    // active object ends.
    static bool Ontvangen();
    // Hands a signal that arrived to the active object's callback now, on the thread that
    // made it, when the event loop has not yet: a wait for a worker calls it, so that the
    // signal gets the same handling (the jobs cancelled, the bound on the end started)
    // whether it came during the event loop or during the wait. Elsewhere it does nothing.
    static void Bedien();

private:
    void leesPijp();

    std::function<void(int)> m_bijSignaal;
    int m_lezen = -1;
    int m_schrijven = -1;
    bool m_actief = false;
    QSocketNotifier* m_melder = nullptr;   // a child of this object
    struct Vorige;
    std::unique_ptr<Vorige> m_vorige;
};
