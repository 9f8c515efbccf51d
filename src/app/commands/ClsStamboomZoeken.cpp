/*
 * Runs one search over the open tree. Zoeken takes a copy of the remembered condition through the
 * dialog, walks the person table in ZoekPersonen and hands the hits to the installed result
 * window. The remembered condition is replaced after a confirmed dialog on a tree with persons, or
 * reset when the dialog cannot show it. Both callbacks must be installed before Zoeken does
 * anything.
 */
#include "app/commands/ClsStamboomZoeken.h"

#include "app/ClsHoofdvensterToegang.h"
#include "database/ClsDatabase.h"
#include "platform/ClsLopendeTaken.h"
#include "selection/ClsSelectie.h"
#include "selection/ClsSelectieVocabulaire.h"
#include "selection/ConditieBeschrijving.h"
#include "store/ClsConditieRecord.h"
#include "store/ClsPersonenInGroepVergelijk.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <atomic>

ClsStamboomZoeken::ClsStamboomZoeken(ClsHoofdvensterToegang& hoofdvenster)
    : m_hoofdvenster(hoofdvenster), m_zoekvraag(BeginZoekvraag())
{
}

ClsConditie ClsStamboomZoeken::BeginZoekvraag()
{
    ClsConditie conditie;
    conditie.ZetTekst(-980, -983, -1991, QString(), false, false, 0);
    return conditie;
}

void ClsStamboomZoeken::verversen()
{
    // An empty groepenVerversen is legal, hence the test: calling an empty std::function throws.
    m_hoofdvenster.VensterVerversen(false, 1, true);
    if (groepenVerversen)
        groepenVerversen();
}

std::vector<ClsPersoonRecord> ClsStamboomZoeken::ZoekPersonen(ClsDatabase& database, const ClsConditie& conditie,
                                                              bool* afgebroken)
{
    ClsLopendeTaak taak(QStringLiteral("Zoeken"), [] {});
    ClsSelectie selectie(database);
    selectie.AddCondition(conditie);
    std::vector<ClsPersoonRecord> gevonden;
    // A copy of the list: the evaluation reads the person table itself.
    const std::vector<ClsPersoonRecord> personen = database.personen.records();
    StartVoortgang(Vertaal(QStringLiteral("Zoeken")), int(personen.size()));
    // Ends the progress display on every way out, exceptions included; it stays open during the
    // sort below.
    struct Einde {
        ~Einde() { EindeVoortgang(); }
    } einde;
    int positie = 0;
    bool gestopt = false;
    for (const ClsPersoonRecord& persoon : personen) {
        // Asked before each person, so with three persons a cancel that arrives during the third
        // test goes unnoticed and the full result stands.
        if ((gestopt = taak.Afgebroken()))
            break;
        if (selectie.Matches(persoon))
            gevonden.push_back(persoon);
        StapVoortgang(++positie);
    }
    if (afgebroken)
        *afgebroken = gestopt;
    // Partial hits are dropped; the flag is what tells a cancelled walk from one without hits.
    if (gestopt)
        return {};
    std::stable_sort(gevonden.begin(), gevonden.end(), ClsPersonenInGroepVergelijk(&database));
    return gevonden;
}

bool ClsStamboomZoeken::kies(ClsConditie& conditie)
{
    // Nothing remembered (no group chosen): the initial condition.
    if (conditie.Rubriek == 0)
        conditie = BeginZoekvraag();
    try {
        return kiesConditie(conditie);
    } catch (const ClsOnbekendToken&) {
        ShowError(Vertaal(QStringLiteral("De bewaarde zoekvraag kan niet worden gelezen en is vervallen")) +
                  QStringLiteral(" (") + Vertaal(ClsOnbekendToken::Melding()) + QStringLiteral(")."));
    }
    // Reset before the second attempt, so the unreadable condition is gone even when the user then
    // cancels.
    m_zoekvraag = BeginZoekvraag();
    conditie = m_zoekvraag;
    return kiesConditie(conditie);
}

void ClsStamboomZoeken::Zoeken(ClsDatabase* database)
{
    ClsLog::Instantie().Actie(QStringLiteral("Stamboom -> Zoeken"));
    if (!kiesConditie || !toonResultaat)
        return;
    ClsConditie conditie(m_zoekvraag);
    verversen();
    // The dialog comes first, so it also opens without a tree; what is confirmed there is not
    // remembered.
    if (!kies(conditie) || database == nullptr || database->personen.aantal() == 0)
        return;
    const ClsConditieRecord record = ClsConditieRecord::ClsConditieRecordVeld(0, conditie);
    // Stored before the walk: a cancelled or fruitless search still leaves its condition for the
    // next dialog.
    m_zoekvraag = conditie;
    VerwerkWachtendeGebeurtenissen();
    bool afgebroken = false;
    const std::vector<ClsPersoonRecord> gevonden = ZoekPersonen(*database, conditie, &afgebroken);
    if (afgebroken)
        return;
    const QString beschrijving = ConditieBeschrijving(record);
    if (gevonden.empty()) {
        ShowInformation(beschrijving + QStringLiteral("\r\n\r\n") + Vertaal(QStringLiteral("Geen personen gevonden")));
        return;
    }
    verversen();
    toonResultaat(beschrijving, m_zoekvraag, gevonden);
}
