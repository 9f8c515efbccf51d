#include "app/ClsProgrammadiensten.h"

#include "database/Nslijsthelper.h"
#include "selection/InstalleerSelectiediensten.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/Mapkiezer.h"
#include "ui/database/TDlgOpslaan.h"

ClsProgrammadiensten::ClsProgrammadiensten() : m_installatie(alle()) {}

ClsDiensten ClsProgrammadiensten::alle()
{
    ClsDiensten diensten;
    diensten.gebruikersdiensten = &m_gebruikersdiensten;
    diensten.vertaling = &ProgrammaVertaling;
    diensten.mapkiezer = &KiesMapMetVenster;
    diensten.stamboompakker = Opslaanvenster();
    diensten.persoonkleur = &Nslijsthelper::FontColor;
    diensten.selectiediensten = &Selectieregels();
    return diensten;
}
