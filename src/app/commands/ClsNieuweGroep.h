#pragma once
// Persoon > Groep > Toevoegen aan nieuwe groep: the group-composition dialog in its
// new-group form asks for a name and for the relatives of the person shown; on OK it has
// made the group, which gets the choice as its rule for the person and is filled by it.
//
// The dialog and the groups window belong to the groups subsystem, which installs them;
// until the dialog is installed the command is not offered.

#include "app/ClsBestaandeGroep.h"
#include "store/ClsConditiePersoon.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class ClsHoofdvensterToegang;
class QWidget;

class ClsNieuweGroep {
public:
    // What the dialog gives on OK: the group it made (0: none) and the composition.
    struct Keuze {
        uint32_t groepId = 0;
        ClsConditiePersoon samenstelling;
    };
    // Shows the dialog (owned by eigenaar, for the person of that display name) modally;
    // nothing when it was not closed with OK.
    using Dialoog = std::function<std::optional<Keuze>(QWidget* eigenaar, const QString& weergavenaam)>;

    explicit ClsNieuweGroep(ClsHoofdvensterToegang& venster) : m_venster(venster) {}

    Dialoog dialoog;
    // The groups window, refreshed when it is open and shown on a group; may stay empty.
    std::function<void()> groepvensterVerversen;
    ClsBestaandeGroep::Groepvenster toonGroepvenster;

    bool Beschikbaar() const { return static_cast<bool>(dialoog); }
    void Uitvoeren();

private:
    ClsHoofdvensterToegang& m_venster;
};
