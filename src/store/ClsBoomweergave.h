#pragma once
// What the notes tree file needs of a tree view: the notes window implements it over its
// tree widget; the store knows no widgets.
//
// Nodes are numbered by their absolute index, 0-based, over the whole tree in depth-first
// pre-order (a node, then each of its children with its own subtree). A node's data is the
// id of its note text (0: none).

#include <QString>
#include <cstdint>

class ClsBoomweergave {
public:
    virtual ~ClsBoomweergave() = default;

    // Reading the tree.
    virtual uint32_t aantalKnopen() const = 0;                  // at every depth
    virtual QString bijschrift(uint32_t index) const = 0;
    virtual uint32_t data(uint32_t index) const = 0;
    virtual uint32_t aantalKinderen(uint32_t index) const = 0;  // direct children
    virtual bool isUitgeklapt(uint32_t index) const = 0;

    // Building it, in pre-order: every node is added after all nodes added before it, as
    // the last top-level node (ouder -1) or as the last child of the node with index ouder.
    virtual void maakLeeg() = 0;
    // Returns the new node's index.
    virtual uint32_t voegKnoopToe(int64_t ouder, const QString& bijschrift, uint32_t data) = 0;
    virtual void zetUitgeklapt(uint32_t index, bool uitgeklapt) = 0;
};
