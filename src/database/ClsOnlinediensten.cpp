/*
 * Fetches the pointer from Diensten() at each call and caches nothing.
 */
#include "database/ClsOnlinediensten.h"

#include "platform/ClsDiensten.h"

ClsOnlinediensten* Onlinediensten()
{
    return Diensten()->onlinediensten;
}
