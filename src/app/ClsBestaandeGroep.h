#pragma once
// Person > Groep > Toevoegen aan bestaande groep: the group-composition dialog asks which
// relatives of the person shown join the chosen group; the choice is stored in the group as
// a rule for this person, and the rule fills the group.
//
// The dialog and the groups window belong to the groups subsystem, which installs them
// (Samenstelling, ToonGroepvenster); until the dialog is installed the group items are
// offered disabled.

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>

class ClsDatabase;
class ClsHoofdvensterToegang;
class QWidget;
struct ClsConditiePersoon;

class ClsBestaandeGroep : public QObject {
    Q_OBJECT
public:
    // Shows the composition dialog owned by the window; nothing when it was cancelled.
    using Samenstelling = std::function<std::optional<ClsConditiePersoon>(QWidget* eigenaar)>;
    using Groepvenster = std::function<void(uint32_t groepId)>;

    ClsBestaandeGroep(ClsHoofdvensterToegang& venster, Samenstelling samenstelling, Groepvenster toonGroepvenster,
                      QObject* eigenaar = nullptr);

    // The groups subsystem installs its dialog and window here.
    void ZetDiensten(Samenstelling samenstelling, Groepvenster toonGroepvenster)
    {
        m_samenstelling = std::move(samenstelling);
        m_toonGroepvenster = std::move(toonGroepvenster);
    }
    bool KanToevoegen() const { return static_cast<bool>(m_samenstelling); }
    // The common end of adding a person to a group: the choice stored as the group's rule
    // for the person, the rule run (it writes the members), the groups window shown on the
    // group and the main window refreshed.
    static void RegelToevoegen(ClsHoofdvensterToegang& venster, ClsDatabase& database, uint32_t groepId,
                               uint32_t persoonId, const ClsConditiePersoon& keuze, const Groepvenster& toonGroepvenster);
    // The handler of every group item (the group id is the item's data).
    void BestaandeGroepKlik(uint32_t groepId);

private:
    ClsHoofdvensterToegang& m_venster;
    Samenstelling m_samenstelling;
    Groepvenster m_toonGroepvenster;
};
