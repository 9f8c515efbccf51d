#pragma once
// The duplicate search the plain way, to hold the fast one to: in list order, every person
// compared with each one after it for as long as the next has the same surname and the same
// first letter of the first names. Under the list order the check itself sorts the list by.

#include "checks/VergelijkPersonen.h"
#include "database/ClsDatabase.h"
#include "settings/ClsControleSchakelaars.h"
#include "settings/Lijstindelingen.h"

#include <tuple>
#include <vector>

namespace Dubbelorakel {

using Bevinding = std::tuple<uint32_t, uint32_t, QString>;   // the two persons' ids and the text

inline std::vector<Bevinding> AlleParen(ClsDatabase& db)
{
    auto& sortering = Nsprogrammasettings::PersonsListColumnSort;
    const auto vorige = sortering;
    sortering.fill(0);
    const int32_t sleutels[] = {2, 3, 5, 6};
    std::copy(std::begin(sleutels), std::end(sleutels), sortering.begin());
    db.sorteerPersonen();
    struct Plek {
        uint32_t id;
        QString achternaam, voornaam;
    };
    std::vector<Plek> plekken;
    db.personen.voorElk([&](const ClsPersoonRecord& p) {
        const auto tekst = [&db](Teksttabel tabel, int32_t id) {
            return id != 0 ? db.geefTekst(tabel, uint32_t(id), true) : QString();
        };
        plekken.push_back({p.Id, tekst(Teksttabel::Achternaam, p.AchternaamId), tekst(Teksttabel::Voornaam, p.VoornaamId)});
    });
    const PersoonVergelijkInstellingen instellingen;
    const double drempel = Nsprogrammasettings::Check.MinimalSimilarity * 0.01;
    std::vector<Bevinding> gevonden;
    for (size_t i = 0; i < plekken.size(); ++i) {
        const Plek& a = plekken[i];
        for (size_t j = i + 1; j < plekken.size(); ++j) {
            const Plek& b = plekken[j];
            if (a.achternaam.isEmpty() || a.achternaam != b.achternaam || a.voornaam.isEmpty() || b.voornaam.isEmpty()
                || a.voornaam.front() != b.voornaam.front())
                break;
            if (QString t = VergelijkPersonen(db, instellingen, a.id, b.id, drempel); !t.isEmpty())
                gevonden.emplace_back(a.id, b.id, std::move(t));
        }
    }
    sortering = vorige;
    db.sorteerPersonen();
    return gevonden;
}

} // namespace Dubbelorakel
