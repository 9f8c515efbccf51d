#include "database/ClsSelectiediensten.h"

#include "platform/ClsDiensten.h"

ClsSelectiediensten* Selectiediensten()
{
    return Diensten()->selectiediensten;
}

ClsSelectiediensten* installeerSelectiediensten(ClsSelectiediensten* diensten)
{
    return vervangDienst(&ClsDiensten::selectiediensten, diensten);
}
