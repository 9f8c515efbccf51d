#pragma once
// What the Help menu's version management needs of the plug-in subsystem: the support
// thread that collects the plug-in descriptions, the wait dialog that runs it, and the
// manager window of a mode (1 the program, 2 the plug-ins). The plug-in subsystem
// implements it and hands it to the main window; until then the two items stay disabled.

class QWidget;

class ClsPluginbeheer {
public:
    virtual ~ClsPluginbeheer() = default;

    // Stops the support thread if one runs, and waits for its end.
    virtual void StopOndersteuning() = 0;
    // Shows the wait dialog of the mode modally while the descriptions are collected;
    // false when the command must not go on.
    virtual bool WachtOpBeschrijvingen(int modus) = 0;
    // Makes the manager window of the mode, owned by the main window.
    virtual QWidget* MaakBeheervenster(int modus) = 0;
};
