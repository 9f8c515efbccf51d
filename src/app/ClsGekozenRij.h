#pragma once
// What the main window asks of a part that shows a list of the person view in a grid: the
// row the user chose, as an index into that list; -1 when none is chosen. The certainty and
// kind menus of the children, parents and witness grids act on that row.

class ClsGekozenRij {
public:
    virtual ~ClsGekozenRij() = default;
    virtual int GekozenRij() const = 0;
};
