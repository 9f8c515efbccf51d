/*
 * Falls back on one static empty set, so callers need test only the function they call.
 */
#include "ui/lists/ClsPersonenlijstAanroepen.h"

#include "platform/ClsDiensten.h"

const ClsPersonenlijstAanroepen& PersonenlijstAanroepen()
{
    static const ClsPersonenlijstAanroepen leeg;
    const ClsPersonenlijstAanroepen* aanroepen = Diensten()->personenlijstaanroepen;
    return aanroepen != nullptr ? *aanroepen : leeg;
}
