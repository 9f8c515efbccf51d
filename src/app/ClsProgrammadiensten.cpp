/*
 * Puts together the set of services through which lower layers reach the program's windows,
 * translation, colours and date reading. The constructor builds the set with alle() and hands it
 * to m_installatie. Two entries are carried over from the set already in force.
 */
#include "app/ClsProgrammadiensten.h"

#include "database/Nslijsthelper.h"
#include "gedcom/GedcomDatumtekst.h"
#include "kinship/ClsVerwantschapsbeschrijvingslijst.h"
#include "selection/Selectieregels.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/Mapkiezer.h"
#include "ui/database/TDlgConversieNaar11.h"
#include "ui/database/TDlgOpslaan.h"
#include "ui/reports/TFrmPreview.h"

namespace {

uint32_t bewaardeDatum(const QString& tekst)
{
    return GedcomDatumtekst::EnkeleDatum(tekst).waarde();
}

uint32_t bewaardEinde(const QString& tekst)
{
    return GedcomDatumtekst::Einde(tekst).waarde();
}

QString generatievoorvoegsel(int32_t generatie)
{
    // The test must come before the cast: -1 as an unsigned 64-bit number would become
    // 18446744073709551615 instead of meaning no generation.
    return generatie < 0 ? QString()
                         : ClsVerwantschapsbeschrijvingslijst::GeneratieVoorvoegsel(static_cast<uint64_t>(generatie));
}

} // namespace

// alle() is evaluated before m_installatie is constructed, so the Diensten() it reads is still the
// earlier set.
ClsProgrammadiensten::ClsProgrammadiensten() : m_installatie(alle()) {}

ClsDiensten ClsProgrammadiensten::alle()
{
    ClsDiensten diensten;
    // The set points to a member of this object, so it must not be used after this object is gone.
    diensten.gebruikersdiensten = &m_gebruikersdiensten;
    diensten.vertaling = &ProgrammaVertaling;
    diensten.mapkiezer = &KiesMapMetVenster;
    diensten.stamboompakker = Opslaanvenster();
    diensten.stamboomconversie = Conversievenster();
    diensten.persoonkleur = &Nslijsthelper::FontColor;
    diensten.selectiediensten = &Selectieregels();
    diensten.generatievoorvoegsel = &generatievoorvoegsel;
    diensten.datumtekstlezer = &bewaardeDatum;
    diensten.datumtekstEinde = &bewaardEinde;
    diensten.voorbeeldopener = TFrmPreview::Opener();
    // The operating system's files, or the ones a test of the whole start put in before.
    diensten.bestandsdiensten = Diensten()->bestandsdiensten;
    // The running jobs are registered where the program's end bound keeps them.
    diensten.lopendetaken = Diensten()->lopendetaken;
    return diensten;
}
