/*
 * Looks up the installed selection services afresh at each call, caching nothing.
 */
#include "database/ClsSelectiediensten.h"

#include "platform/ClsDiensten.h"

ClsSelectiediensten* Selectiediensten()
{
    return Diensten()->selectiediensten;
}
