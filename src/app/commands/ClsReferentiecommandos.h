#pragma once
// The reference person of the open tree (Nseigenschappen::ReferencePerson): every person
// carries its kinship to it at run time (the generation value: −1 the reference person,
// −n its ancestor with ahnentafel number n, +n its descendant n generations down, 0 none).
// Making a person the reference recomputes them; clearing it sets them to 0; a tree that
// opens re-applies the reference of its properties or forgets one that is gone. A changed
// reference counts as a change of the tree (its properties are saved with it).
//
// Main thread only.

#include <cstdint>
#include <functional>

class ClsDatabase;
class ClsHoofdvensterToegang;
class ClsPersoonRecord;

class ClsReferentiecommandos {
public:
    explicit ClsReferentiecommandos(ClsHoofdvensterToegang& venster) : m_venster(venster) {}

    // The steps on the tree alone: the kinship values recomputed for the new reference.
    static void MaakReferentiepersoon(ClsDatabase& database, const ClsPersoonRecord& persoon);
    // The reference of the properties when the person still exists, else none.
    static void ToonGeldigePersoon(ClsDatabase& database);

    // After a change of reference, besides the window's refresh: the relatives page and an
    // open person list follow it. May stay empty.
    std::function<void()> naReferentiewissel;

    // Persoon > Referentiepersoon > Maak referentiepersoon, on the person shown.
    void MaakReferentiepersoonExecute();
    // Persoon > Referentiepersoon > Referentie opheffen.
    void ReferentieOpheffenExecute();
    // Stamboom > Ga naar > Referentie.
    void GaNaarReferentiepersoonExecute();
    // A person left the tree: when it was the reference, the reference is cleared (with the
    // command's own action line), without the refresh: the deletion shows the next person.
    // A second call for the same person does nothing.
    void PersoonVergeten(uint32_t persoonId);

private:
    void opheffen(bool verversen);

    ClsHoofdvensterToegang& m_venster;
};
