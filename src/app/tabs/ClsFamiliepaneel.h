#pragma once
// What the parents, partners and children panels share: the family edits they call, and
// the menu groups they have in common (kinds of a parent link, certainties, moves in own
// order, automatic and own order, a choice field of the person).

#include "app/tabs/ClsFamiliebewerkingen.h"
#include "app/tabs/ClsPersoonpaneel.h"

#include "database/ClsPersoonKoppeling.h"

#include <array>
#include <functional>

class ClsFamiliepaneel : public ClsPersoonpaneel {
protected:
    ClsFamiliepaneel(ClsHoofdvensterToegang& venster, int rol, ClsFamiliebewerkingen& bewerkingen)
        : ClsPersoonpaneel(venster, rol), m_bewerkingen(bewerkingen) {}

    // The link a row command changes, null when there is none (or no view).
    using Koppelingkeuze = std::function<const ClsKoppelingRecord*(ClsPersoonHoofdvenster&)>;

    // The link of the selected row in one of the view's lists, null beyond its end.
    const ClsKoppelingRecord* rijKoppeling(const PersoonKoppelingVector& rijen) const;

    // Checkable row-menu items Biologisch ... Wettig (tags 4 to 8); a choice hands the
    // kind and a copy of the selected row's link to zet, in an editable tree.
    void voegSoortenToe(std::array<QAction*, 5>& soorten, const Koppelingkeuze& koppeling,
                        std::function<void(ClsPersoonHoofdvenster&, ClsKoppelingRecord&, int)> zet);
    // Checkable row-menu items Zeker ... Onbetrouwbaar (tags 0 to 3); a choice stores the
    // certainty on the link and refreshes the window.
    void voegZekerhedenToe(std::array<QAction*, 4>& zekerheden, Koppelingkeuze koppeling);
    // Row-menu items Bovenaan ... Onderaan (tags 0 to 3).
    void voegVerplaatsingenToe(std::array<QAction*, 4>& verplaatsingen,
                               std::function<void(ClsFamiliebewerkingen::Zet)> verplaats);
    // The checkable panel-menu item that sets a choice field of the person.
    QAction* voegKeuzeveldToe(const QString& tekst, const QString& veld);
    // The panel-menu pair "Automatisch sorteren" / "Handmatig sorteren".
    void voegSorterenToe(QAction*& automatisch, QAction*& handmatig, std::function<void()> kiesAutomatisch,
                         std::function<void()> kiesHandmatig);

    ClsFamiliebewerkingen& m_bewerkingen;

private:
    // In an editable tree, hands a copy of the chosen link to wijzig and refreshes the window.
    void wijzigKoppeling(const Koppelingkeuze& koppeling,
                         const std::function<void(ClsPersoonHoofdvenster&, ClsKoppelingRecord&)>& wijzig);
};
