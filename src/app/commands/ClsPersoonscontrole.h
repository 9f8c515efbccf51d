#pragma once
// Persoon > Controleer gegevens: the data check of the person shown, with the check
// switches set for one person (no tree-wide rules, every person rule on) and put back as
// they were afterwards, whatever happens in between. A finding goes to the log and into a
// check-results window; none gives "Er zijn geen fouten gevonden.".
//
// The check itself and its results window belong to the data-check subsystem, which
// installs them; until then the command is not offered.

#include "checks/ControleRegel.h"
#include "settings/ClsControleSchakelaars.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class ClsHoofdvensterToegang;

// Sets the switches of a person check for its lifetime and restores the ones found.
class ClsPersoonscontroleSchakelaars {
public:
    ClsPersoonscontroleSchakelaars();
    ~ClsPersoonscontroleSchakelaars();
    ClsPersoonscontroleSchakelaars(const ClsPersoonscontroleSchakelaars&) = delete;
    ClsPersoonscontroleSchakelaars& operator=(const ClsPersoonscontroleSchakelaars&) = delete;

private:
    ClsControleSchakelaars m_vorige;
};

class ClsPersoonscontrole {
public:
    // The findings of every switched-on person rule for one person, as one text (empty:
    // none).
    using Controle = std::function<QString(uint32_t persoonId)>;
    // Shows the rows in a new check-results window that stays open.
    using Resultaatvenster = std::function<void(const std::vector<ControleRegel>& regels)>;

    explicit ClsPersoonscontrole(ClsHoofdvensterToegang& venster) : m_venster(venster) {}

    Controle ControleerPersoon;
    Resultaatvenster ToonResultaten;

    bool Beschikbaar() const { return ControleerPersoon && ToonResultaten; }
    void Uitvoeren();

private:
    ClsHoofdvensterToegang& m_venster;
};
