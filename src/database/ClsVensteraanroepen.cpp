/*
 * Looks up the installed calls at each request, so callers need no null test.
 */
#include "database/ClsVensteraanroepen.h"

#include "platform/ClsDiensten.h"

namespace {

ClsVensteraanroepen& geen()
{
    // Static, so the returned reference outlives the call.
    static ClsVensteraanroepen aanroepen;
    return aanroepen;
}

} // namespace

ClsVensteraanroepen& Vensteraanroepen()
{
    ClsVensteraanroepen* aanroepen = Diensten()->vensteraanroepen;
    return aanroepen ? *aanroepen : geen();
}
