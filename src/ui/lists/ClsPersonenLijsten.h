#pragma once
// The live person lists: every person-list frame enters at construction and leaves at
// destruction, so that a change of the shared column layout in one list reaches the
// others at once. Main thread only.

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
};
