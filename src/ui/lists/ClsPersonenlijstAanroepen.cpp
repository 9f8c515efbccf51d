#include "ui/lists/ClsPersonenlijstAanroepen.h"

ClsPersonenlijstAanroepen& PersonenlijstAanroepen()
{
    static ClsPersonenlijstAanroepen aanroepen;
    return aanroepen;
}
