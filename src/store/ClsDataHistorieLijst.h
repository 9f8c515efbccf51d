#pragma once
// The data history of the open tree: entries kept in the order of ClsDataHistorieVergelijkId.
// The program adds none, so the list stays empty for as long as a tree is open.

#include "store/ClsDataHistorie.h"

#include <vector>

class ClsDataHistorieLijst {
public:
    // Puts the entry at its place in the order, after the equal ones.
    void voegToe(const ClsDataHistorie& item);
    // Appends a copy of every entry with that record id and kind, in list order.
    void GeefItems(uint32_t recordId, int32_t soort, std::vector<ClsDataHistorie>& uitvoer) const;
    bool isLeeg() const { return m_items.empty(); }

private:
    std::vector<ClsDataHistorie> m_items;
};
