#pragma once
// What a fact command hands to the fact editor and gets back: the fact, the position of
// its category among the categories, the mode, and whether the same operation is to be
// done at the relatives of the person (the command does that, not the dialog).

#include "store/ClsFeitRecord.h"

#include <cstdint>

struct FeitDialoogRecord {
    ClsFeitRecord Feit;
    int32_t CategorieIndex = 0;
    bool Toevoegen = false;
    bool Wijzigen = false;
    bool Verwijderen = false;
    bool OokOuders = false;
    bool OokGezin = false;
    bool OokGeselecteerdePartner = false;
    bool OokKinderenVanGeselecteerdePartner = false;
    bool OokAllePartners = false;
    bool OokAlleKinderen = false;
};
