/*
 * Turns marked persons who resemble each other into excluded pairs. Vullen first collects the
 * marked persons, then compares each two of them and adds a link per match, and afterwards clears
 * the marks of those matched. The links and cleared marks share one editing block, so they succeed
 * or fail together, and the refreshes wait until that block is complete.
 */
#include "app/commands/ClsUitgeslotenDubbelenVullen.h"

#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "platform/ClsIniBestand.h"
#include "store/ClsKoppelingRecord.h"
#include "store/ClsPersoonRecord.h"
#include "util/ClsLog.h"

#include <algorithm>
#include <vector>

int ClsUitgeslotenDubbelenVullen::Vullen(ClsDatabase& database, uint32_t getoondePersoon, const std::function<void()>& verversen)
{
    ClsLog::Instantie().Actie(QStringLiteral("Stamboom -> Lijst uitgesloten dubbelen vullen"));
    // The old switch value is read when this object is made, which must be before the switch is
    // set below; the destructor puts it back on every return or exception.
    struct Terugzetten {
        ClsDubbelenvergelijker& v;
        bool vorige;
        ~Terugzetten() { v.zetUitgeslotenMeenemen(vorige); }
    } terugzetten{m_vergelijker, m_vergelijker.uitgeslotenMeenemen()};
    {
        const ClsIniBestand indeling(m_indelingsbestand);
        m_vergelijker.zetUitgeslotenMeenemen(indeling.leesBool(u"Check", u"Excluded", false));
        m_vergelijker.zetUitgeslotenMeenemen(true);
        m_vergelijker.zetMinimaleGelijkenis(indeling.leesGetal(u"Check", u"MinimalSimilarity", 85));
    }
    // The percentage becomes a fraction: 85 gives 0.85.
    const double drempel = m_vergelijker.minimaleGelijkenis() * 0.01;

    std::vector<ClsPersoonRecord> gemarkeerd;
    database.personen.voorElk([&gemarkeerd](const ClsPersoonRecord& persoon) {
        if (persoon.vlag(ClsPersoonRecord::NietMeenemenInPersoonscontrole))
            gemarkeerd.push_back(persoon);
    });
    // Every pair and every cleared mark reach the disk together at the end.
    ClsBewerkingsblok blok(database);
    // Holds an id once for each pair it is in. If A, B and C all match, the list is A, B, A, C, B,
    // C and paren is 3.
    std::vector<uint32_t> tewissen;
    int paren = 0;
    for (size_t i = 0; i < gemarkeerd.size(); ++i) {
        // Starting at i + 1 compares each two persons once and nobody with themselves; four marked
        // persons take six comparisons.
        for (size_t j = i + 1; j < gemarkeerd.size(); ++j) {
            if (m_vergelijker.VergelijkPersonen(gemarkeerd[i], gemarkeerd[j], drempel).isEmpty())
                continue;
            ClsKoppelingRecord koppeling;
            koppeling.Persoon1Id = gemarkeerd[i].Id;
            koppeling.Persoon2Id = gemarkeerd[j].Id;
            koppeling.KoppelingRol = int16_t(NsKoppelingrollen::GeenDubbel);
            // A pair that is there already is refused (and logged); the marks go all the same.
            database.voegKoppelingToe(koppeling, false, true, true);
            tewissen.push_back(gemarkeerd[i].Id);
            tewissen.push_back(gemarkeerd[j].Id);
            ++paren;
        }
    }
    for (const uint32_t id : tewissen) {
        // The record is looked up again by id, so an id listed twice does not write back the copy
        // collected at the start; an id no longer found is skipped.
        const std::optional<ClsPersoonRecord> oud = database.zoekPersoonRecord(id);
        if (!oud)
            continue;
        ClsPersoonRecord nieuw = *oud;
        nieuw.zetVlag(ClsPersoonRecord::NietMeenemenInPersoonscontrole, false);
        database.schrijfPersoon(*oud, nieuw, true);
    }
    if (!blok.voltooi())
        return 0;   // logged; the tree is as before
    // Once for each mark of the shown person that was cleared, as when each went on its own.
    if (verversen)
        for (auto n = std::count(tewissen.begin(), tewissen.end(), getoondePersoon); n > 0; --n)
            verversen();
    // Counts the pairs that matched, including those whose link was already there.
    return paren;
}
