#pragma once
// Completes the relatives list of the person window for the person shown, after the
// relatives thread has filled it with the blood relatives: the nearest non-blood family
// (step- and foster parents with their children, adopted and foster children and their
// descendants, partners) is added for the life course, and then only the blood relatives
// are kept, in kinship order, for the relatives grid.
//
// A person enters the list once: the first walk that meets a person fixes its row, and the
// thread's rows always win. Main thread only (it reads the open tree).

#include "kinship/ClsIdVerzameling.h"
#include "kinship/ClsVerwantenlijstregel.h"

#include <QString>
#include <cstdint>
#include <vector>

class ClsDatabase;

class ClsVerwantenOverzicht {
public:
    // generaties: the tree property "MaxMainScreen", which bounds the descendant walk.
    ClsVerwantenOverzicht(ClsDatabase& database, std::vector<ClsVerwantenlijstregel>& regels, int32_t generaties);

    // The three walks over the person's links: parents, children, partners.
    void NaasteVerwantenToevoegen(const ClsPersoonRecord& persoon);
    // The children of one parent as brothers and sisters: the biological ones, or the others.
    void BroersZussenToevoegen(uint32_t ouderId, const QString& label, bool alleenBiologisch);
    // The descendants of a person down to the depth, each with its distance word.
    void NakomelingenToevoegen(uint32_t persoonId, const QString& label, int32_t diepte);
    bool IsVerwantAlOpgenomen(uint32_t persoonId) const;

    // Keeps the rows with a primary kinship code, sorted by primary code, second code, first
    // known date and birth time.
    static void BloedverwantenOrdenen(std::vector<ClsVerwantenlijstregel>& regels);
    // The order of the relatives grid.
    static bool VerwantRegelsVergelijk(const ClsVerwantenlijstregel& a, const ClsVerwantenlijstregel& b);

private:
    void voegToe(uint32_t persoonId, const QString& tekst, const ClsKoppelingRecord& koppeling);

    ClsDatabase& m_database;
    std::vector<ClsVerwantenlijstregel>& m_regels;
    int32_t m_generaties;
    ClsIdVerzameling m_opgenomen;
};
