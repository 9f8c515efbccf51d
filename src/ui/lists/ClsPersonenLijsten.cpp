#include "ui/lists/ClsPersonenLijsten.h"

#include "settings/Lijstindelingen.h"
#include "ui/lists/NsPersonenlijst.h"
#include "ui/lists/TCmpPersonenlijst.h"

namespace {

std::set<TCmpPersonenlijst*>& kaart()
{
    static std::set<TCmpPersonenlijst*> lijsten;
    return lijsten;
}

} // namespace

void ClsPersonenLijsten::Aanmelden(TCmpPersonenlijst* lijst)
{
    kaart().insert(lijst);
}

void ClsPersonenLijsten::Afmelden(TCmpPersonenlijst* lijst)
{
    kaart().erase(lijst);
}

const std::set<TCmpPersonenlijst*>& ClsPersonenLijsten::lijsten()
{
    return kaart();
}

void ClsPersonenLijsten::VerversAndere(const TCmpPersonenlijst* afzender)
{
    using namespace Nsprogrammasettings;
    // A copy: a refresh may not change the set, but a window closing meanwhile would.
    const std::set<TCmpPersonenlijst*> lijsten = kaart();
    for (TCmpPersonenlijst* lijst : lijsten) {
        if (lijst == afzender || kaart().count(lijst) == 0)
            continue;
        lijst->Grid->beginUpdate();
        lijst->Grid->zetKolomAantal(NsPersonenlijst::Aantal);
        for (int i = 0; i < NsPersonenlijst::Aantal; ++i)
            lijst->Grid->zetKolombreedte(i, PersonsListColumnVWidth[size_t(PersonsListColumnOrder[size_t(i)])]);
        lijst->PositionSearchEdits(true);
        lijst->Grid->ververs();
        lijst->Grid->eindUpdate();
    }
}

void ClsPersonenLijsten::VoorVerwijderen()
{
    for (TCmpPersonenlijst* lijst : kaart())
        lijst->VoorVerwijderen();
}

void ClsPersonenLijsten::NaVerwijderen()
{
    const std::set<TCmpPersonenlijst*> lijsten = kaart();
    for (TCmpPersonenlijst* lijst : lijsten)
        if (kaart().count(lijst) != 0)
            lijst->NaVerwijderen();
}
