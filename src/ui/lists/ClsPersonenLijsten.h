#pragma once
// The live person lists: every person-list frame enters at construction and leaves at
// destruction, so that a change of the shared column layout in one list reaches the
// others at once. Main thread only.

#include <cstdint>
#include <set>

class TCmpPersonenlijst;

class ClsPersonenLijsten {
public:
    static void Aanmelden(TCmpPersonenlijst* lijst);
    static void Afmelden(TCmpPersonenlijst* lijst);
    // Applies the shared column layout to every registered list but the sender.
    static void VerversAndere(const TCmpPersonenlijst* afzender);
    static const std::set<TCmpPersonenlijst*>& lijsten();
    // Around a deletion of persons: before it each list notes its person, after it each
    // drops the rows of the persons gone at once and keeps its person when it is still there.
    static void VoorVerwijderen();
    static void NaVerwijderen();
    // Around an add or a write of one person (ClsVensteraanroepen::voorPersoonWijzigen): each
    // list moves his row to its place, or with person 0 or heleLijst takes the whole list
    // keeping its own person. A notice from another thread reaches the lists on the main
    // thread once the change is done, as one of the whole list.
    static void VoorWijzigen(uint32_t persoonId);
    static void NaWijzigen(uint32_t persoonId, bool heleLijst);
};
