#pragma once
// The Extra menu's items beside its switches: the language item when there is no language
// to list, an existing HTML overview shown in a viewer, and the settings dialog. The
// settings dialog is made on first use, entered in the window registry and found there
// again by every later use, which fills it anew from the preferences.

#include "util/Nskestrum.h"

#include <QString>
#include <cstdint>
#include <functional>

class ClsStamboomvenster;
class TDlgInstellingen;

class ClsExtramenu {
public:
    static constexpr VensterSoort Instellingensoort = 21;
    // The overview dialog's filter.
    static const QString Overzichtfilter;

    explicit ClsExtramenu(ClsStamboomvenster& venster);

    // The language item itself: with no language to list it tells the user so.
    void TaalClick(bool heeftTalen);
    // Shows an HTML file of the user's choice in a new viewer.
    void OpenBestaandOverzicht();
    // True when the user confirmed the settings.
    bool Instellingen();

    // The file choice of the overview from its start folder (empty: cancelled); a file
    // dialog unless replaced.
    std::function<QString(const QString& startmap)> kiesOverzicht;
    // Records which tool windows are open before the settings are applied (the settings
    // may restart the program).
    std::function<void()> openVenstersOnthouden;

    // The settings dialog in the registry (null: none made yet).
    static TDlgInstellingen* Instellingendialoog();

private:
    ClsStamboomvenster& m_venster;
};
