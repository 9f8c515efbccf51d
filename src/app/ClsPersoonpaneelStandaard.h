#pragma once
// The plain content of one of the four person panels of the main window: the view's grid of
// partners, children, parents or family, one person per row; a double click (or Enter) on a
// row goes to that person. It stands in until the panels with their own menus replace it.

#include "app/ClsGekozenRij.h"
#include "app/ClsHoofdvensterToegang.h"

class ClsHtmlGrid;

class ClsPersoonpaneelStandaard final : public ClsVensterdeel, public ClsGekozenRij {
public:
    enum class Lijst { Partners, Kinderen, Ouders, Gezin };

    ClsPersoonpaneelStandaard(ClsHoofdvensterToegang& venster, Lijst lijst);
    ~ClsPersoonpaneelStandaard() override;
    ClsPersoonpaneelStandaard(const ClsPersoonpaneelStandaard&) = delete;
    ClsPersoonpaneelStandaard& operator=(const ClsPersoonpaneelStandaard&) = delete;

    QWidget* Widget() override;
    void Opbouwen(bool getoond) override;
    void Leegmaken() override;
    int GekozenRij() const override;

    ClsHtmlGrid* Grid() const { return m_grid; }
    // The person of a row; 0 for none (the empty row, a row outside the grid).
    uint32_t PersoonOpRij(int rij) const;
    void RijGekozen(int rij);

private:
    ClsHoofdvensterToegang& m_venster;
    Lijst m_lijst;
    ClsHtmlGrid* m_grid;   // owned through Qt once the window holds it; else here
};
