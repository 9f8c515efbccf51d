#pragma once
// The commands of the person panels and witness panels on the shown person: link and
// unlink partners, children, parents and involved persons, change an involved person's
// role, and the own order of partners and children. No widgets: the panels call these
// with the selected row, and every command ends with the window's refresh. The tree is
// the open one (Nskestrum::OpenDatabase), the person the window's view.

#include <cstdint>

class ClsDatabase;
class ClsHoofdvensterToegang;
class ClsKoppeldialoog;
class ClsPersoonHoofdvenster;
struct ClsPersoonKoppeling;

class ClsFamiliebewerkingen {
public:
    enum class Zet { Bovenaan, Naarboven, Naaronderen, Onderaan };
    // The three events with involved persons of their own.
    enum class Betrokkenheid { Geboorte, Relatie, Overlijden };

    ClsFamiliebewerkingen(ClsHoofdvensterToegang& venster, ClsKoppeldialoog& dialoog)
        : m_venster(venster), m_dialoog(dialoog)
    {
    }

    // ---- Partners
    void KoppelPartner();
    void OntkoppelPartner();
    void PartnersAutomatisch();
    void PartnersHandmatig();
    void VerplaatsPartner(Zet zet);

    // ---- Children (geslacht: the sex given to a new child, 2 not stated)
    void KoppelKind(uint8_t geslacht);
    void OntkoppelKind(int rij);
    void KinderenAutomatisch();
    void KinderenHandmatig();
    // The row to select afterwards.
    int VerplaatsKind(Zet zet, int rij);

    // ---- Parents (geslacht 0 mother, 1 father, 2 parent)
    void KoppelOuder(uint8_t geslacht);
    void OntkoppelOuder(int rij);

    // ---- Involved persons
    void NieuweBetrokkene(Betrokkenheid soort, int rol);
    void OntkoppelBetrokkene(Betrokkenheid soort, int rij);
    void WijzigRol(Betrokkenheid soort, int rij, int nieuweRol);

    static constexpr int HelpOuder = 11412000;
    static constexpr int HelpPartner = 11413000;
    static constexpr int HelpKind = 11414000;
    static constexpr int HelpGeboorte = 12211000;
    static constexpr int HelpRelatie = 12311000;
    static constexpr int HelpOverlijden = 12411000;

private:
    ClsDatabase* database() const;
    ClsPersoonHoofdvenster* view() const;
    void verversen();
    // Re-points the material links of both persons on the events of the relation to the
    // persons themselves, in one write of the link table; on a failed write every record
    // gets its old value back.
    bool materiaalNaarPersonen(ClsDatabase& db, uint32_t persoon1, uint32_t persoon2, uint32_t relatieId);
    const ClsPersoonKoppeling* betrokkene(Betrokkenheid soort, int rij) const;

    ClsHoofdvensterToegang& m_venster;
    ClsKoppeldialoog& m_dialoog;
};
