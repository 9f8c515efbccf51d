#pragma once
// The live person lists: every person-list frame enters at construction and leaves at
// destruction, so that a change of the shared column layout in one list reaches the
// others at once. Main thread only.

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class ClsDatabase;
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
    // keeping its own person. A change made on another thread is noted there (his row before
    // and after it) and reaches the lists on the main thread in order, each as the row it
    // moved; one of the whole list carries the persons the rows showed before it, so that
    // the lists keep their selection by person.
    static void VoorWijzigen(uint32_t persoonId);
    static void NaWijzigen(uint32_t persoonId, bool heleLijst);

    // A change made on another thread, as the lists take it on the main thread.
    struct Elderswijziging {
        // His row (from 1) before and after it; 0 when he is not in the list.
        int van = -1;
        int naar = -1;
        uint32_t aantalNa = 0;   // persons in the list after it
        bool heleLijst = false;
        // Of the whole list: the person of each row before it (null when not known).
        std::shared_ptr<const std::vector<uint32_t>> idsVoor;
    };
    // The person's row (from 1) in the tree's sorted person list, 0 when he is not in it,
    // -1 when his place is not known (the order's values moved since the last sort).
    static int RijVan(ClsDatabase& db, uint32_t persoonId);
    // The changes of other threads still waiting for the main thread, given to the lists now
    // (before a change of the main thread's own, so that the rows stay in order).
    static void VolgWachtende();
};
