/*
 * Sets, clears and re-applies the tree's reference person and keeps the kinship values in the
 * person records in step with it. The state shared by these methods is the program-wide id
 * Nseigenschappen::ReferencePerson, where 0 means none, and the flag BladwijzersGewijzigd, raised
 * when that id changes through MaakReferentiepersoon or opheffen. The menu commands do their work
 * on the tree first, then call naReferentiewissel and refresh the window, so what is shown is
 * built from the new values.
 */
#include "app/commands/ClsReferentiecommandos.h"

#include "app/ClsHoofdvensterToegang.h"
#include "database/ClsDatabase.h"
#include "settings/Nseigenschappen.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"

using namespace Qt::StringLiterals;

namespace {

// Status panel of the progress of the window's long steps.
constexpr int32_t Voortgangspaneel = 4;

} // namespace

void ClsReferentiecommandos::MaakReferentiepersoon(ClsDatabase& database, const ClsPersoonRecord& persoon)
{
    // Re-applying the id already stored, as ToonGeldigePersoon does, leaves the flag alone.
    if (Nseigenschappen::ReferencePerson != int32_t(persoon.Id))
        BladwijzersGewijzigd = true;
    // Old values go first: a person outside both walks would otherwise keep its kinship to the
    // previous reference.
    database.wijzigVerwantschapAllePersonen([](ClsPersoonRecord& p) { p.wisVerwantschap(); });
    Nseigenschappen::ReferencePerson = int32_t(persoon.Id);
    // The walks test the value on the record they are given: the reference person's
    // cleared one, then the stored copies they read.
    ClsPersoonRecord referentie = persoon;
    referentie.wisVerwantschap();
    database.markeerVoorgeslacht(referentie, -1);
    database.markeerNageslacht(referentie, -1);
    database.hersorteerOpGeneratie();
}

void ClsReferentiecommandos::ToonGeldigePersoon(ClsDatabase& database)
{
    const int32_t id = Nseigenschappen::ReferencePerson;
    // The test on id keeps a negative value from turning into a large unsigned id in the cast.
    const std::optional<ClsPersoonRecord> persoon =
        id > 0 ? database.zoekPersoonRecord(uint32_t(id)) : std::optional<ClsPersoonRecord>();
    if (persoon && persoon->Id != 0) {
        MaakReferentiepersoon(database, *persoon);
        return;
    }
    Nseigenschappen::ReferencePerson = 0;
    database.wijzigVerwantschapAllePersonen([](ClsPersoonRecord& p) { p.wisVerwantschap(); });
}

void ClsReferentiecommandos::MaakReferentiepersoonExecute()
{
    ClsLog::Instantie().Actie(u"Persoon -> Referentiepersoon -> Maak referentiepersoon"_s);
    ClsDatabase* database = Nskestrum::OpenDatabase;
    ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon();
    if (database == nullptr || view == nullptr || view->persoonId == 0)
        return;
    // A copy, so the pass that changes every stored record does not alter the argument; Id 0 means
    // the person was not found.
    const ClsPersoonRecord kopie = database->kopieerPersoon(uint32_t(view->persoonId));
    if (kopie.Id == 0)
        return;
    MaakReferentiepersoon(*database, kopie);
    if (naReferentiewissel)
        naReferentiewissel();
    m_venster.BijwerkenMenusEnKnoppen();
    m_venster.VensterVerversen(false, 1, true);
}

void ClsReferentiecommandos::ReferentieOpheffenExecute()
{
    opheffen(true);
}

void ClsReferentiecommandos::opheffen(bool verversen)
{
    ClsLog::Instantie().Actie(u"Persoon -> Referentiepersoon -> Referentie opheffen"_s);
    ClsDatabase* database = Nskestrum::OpenDatabase;
    if (Nseigenschappen::ReferencePerson != 0)
        BladwijzersGewijzigd = true;
    Nseigenschappen::ReferencePerson = 0;
    // Without an open tree the id is still cleared and the window still updated; there are just no
    // records to reset.
    if (database != nullptr) {
        // One pass in memory: the progress goes from 0 to the end at once.
        m_venster.ZetStatustekst(Voortgangspaneel, u"0 %"_s);
        database->wijzigVerwantschapAllePersonen([](ClsPersoonRecord& p) { p.zetVerwantschapWaarde(0); });
        m_venster.ZetStatustekst(Voortgangspaneel, QString());
    }
    if (naReferentiewissel)
        naReferentiewissel();
    m_venster.BijwerkenMenusEnKnoppen();
    if (verversen)
        m_venster.VensterVerversen(true, 1, true);
}

void ClsReferentiecommandos::GaNaarReferentiepersoonExecute()
{
    ClsLog::Instantie().Actie(u"Stamboom -> Ga naar -> Referentiepersoon"_s);
    if (Nseigenschappen::ReferencePerson > 0)
        m_venster.GaNaarPersoon(uint32_t(Nseigenschappen::ReferencePerson), true, true);
}

void ClsReferentiecommandos::PersoonVergeten(uint32_t persoonId)
{
    // Id 0 is excluded because it would match the "no reference" value.
    if (persoonId != 0 && Nseigenschappen::ReferencePerson == int32_t(persoonId))
        opheffen(false);
}
