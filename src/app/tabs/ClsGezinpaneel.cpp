/*
 * Fills the grid by passing the shared family routine a target wrapped around it.
 */
#include "app/tabs/ClsGezinpaneel.h"

#include "ui/person/ClsHtmlGridDoel.h"
#include "ui/person/ClsPersoonHoofdvenster.h"

void ClsGezinpaneel::vul(ClsPersoonHoofdvenster& view, ClsHtmlGrid& grid)
{
    ClsHtmlGridDoel doel(grid);
    ClsPersoonHoofdvenster::VulGezinGrid(view, doel);
}
