#pragma once
// The program start's one place where the services of the registry (platform/ClsDiensten.h)
// are filled in: the user services with their dialogs, the translation table's lookup, the
// folder dialog, the save window as tree packer, the list helpers' person colour, the
// selections and the report preview. The services that later parts of the program provide
// (window calls, online, the person-scope run, the preview's person links, the tree
// conversion) keep their defaults until those parts are here. Installed for its
// lifetime; the previous set comes back after.

#include "platform/ClsDiensten.h"
#include "ui/base/ClsVensterGebruikersdiensten.h"

class ClsProgrammadiensten {
public:
    ClsProgrammadiensten();
    ClsProgrammadiensten(const ClsProgrammadiensten&) = delete;
    ClsProgrammadiensten& operator=(const ClsProgrammadiensten&) = delete;

    ClsVensterGebruikersdiensten& gebruikersdiensten() { return m_gebruikersdiensten; }

private:
    ClsDiensten alle();

    ClsVensterGebruikersdiensten m_gebruikersdiensten;
    ClsDienstenInstallatie m_installatie;
};
