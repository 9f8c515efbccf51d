#pragma once
// The Help menu: the help page of the field the user works in, the support forum, the
// version management of the program and of the plug-ins, and the information dialog. Each
// writes its action line first.
//
// The two manager windows (one per mode) are made on first use and kept; a command of one
// mode closes the other's, so at most one of them is open afterwards.

#include <QPointer>
#include <QString>
#include <array>

class ClsHoofdvensterToegang;
class ClsPluginbeheer;
class QWidget;

class ClsHelpmenu {
public:
    static constexpr int ModusProgramma = 1;
    static constexpr int ModusPlugins = 2;

    // The support forum's page; a setting of the build, not of the user.
    static QString Supportadres;

    explicit ClsHelpmenu(ClsHoofdvensterToegang& venster);

    // The help of the focused control of the active window, else of that window, else of
    // the main window.
    void Documentatie();
    void OnlineSupport();
    // Nothing while no plug-in subsystem is installed.
    void Versiebeheer(int modus);
    void Informatie();

    // Not owned; null removes it.
    void zetPluginbeheer(ClsPluginbeheer* beheer) { m_beheer = beheer; }
    bool heeftPluginbeheer() const { return m_beheer != nullptr; }
    // The manager window of the mode while it exists.
    QWidget* Beheervenster(int modus) const;

private:
    ClsHoofdvensterToegang& m_venster;
    ClsPluginbeheer* m_beheer = nullptr;
    std::array<QPointer<QWidget>, 2> m_beheervensters;
};
