#include "database/ClsOnlinediensten.h"

#include "platform/ClsDiensten.h"

ClsOnlinediensten* Onlinediensten()
{
    return Diensten()->onlinediensten;
}

ClsOnlinediensten* installeerOnlinediensten(ClsOnlinediensten* diensten)
{
    return vervangDienst(&ClsDiensten::onlinediensten, diensten);
}
