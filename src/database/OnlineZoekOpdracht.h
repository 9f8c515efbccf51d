#pragma once
// One entry of the queue of online match requests of an open tree: the person, why and as
// what relative it was queued, and the request already built (its body and the MD5 that
// also serves as its id), so that an unchanged person is recognised without asking the
// service.

#include "dates/ClsDatumEnTijd.h"
#include "dates/ClsTijd.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

struct OnlineZoekOpdracht {
    // Why the request is made (the monitor shows the words of AanvraagRedenTekst).
    static constexpr int32_t RedenNieuw = 2;
    static constexpr int32_t RedenGewijzigd = 3;
    static constexpr int32_t RedenVerlopen = 4;
    static constexpr int32_t RedenInstellingen = 5;
    static constexpr int32_t RedenGeforceerd = 6;

    // As what relative of the changed person it was queued.
    static constexpr int32_t RelatiePersoon = 0;
    static constexpr int32_t RelatiePartner = 1;
    static constexpr int32_t RelatieOuder = 2;
    static constexpr int32_t RelatieKind = 3;
    static constexpr int32_t RelatieBroerZus = 6;

    uint32_t PersoonId = 0;
    bool Bezig = false;            // the online search has started its request
    int32_t Relatie = RelatiePersoon;
    int32_t Volgnummer = 0;
    ClsDatumEnTijd VolgendeAanvraag{ClsDatum(), ClsTijd(0u)};
    int32_t AanvraagReden = 0;
    QString Naam;
    QByteArray Verzoek;            // the UTF-8 bytes of the request document
    QString VerzoekId;             // MD5 of Verzoek, 32 lower-case hexadecimal digits

    static QString AanvraagRedenTekst(int32_t reden)
    {
        switch (reden) {
        case RedenNieuw: return QStringLiteral("new data");
        case RedenGewijzigd: return QStringLiteral("changed data");
        case RedenVerlopen: return QStringLiteral("expired data");
        case RedenInstellingen: return QStringLiteral("changed settings");
        case RedenGeforceerd: return QStringLiteral("forced");
        default: return QStringLiteral("unknown");
        }
    }
    static QString RelatieTekst(int32_t relatie)
    {
        switch (relatie) {
        case RelatiePersoon: return QStringLiteral("individual");
        case RelatiePartner: return QStringLiteral("spouse");
        case RelatieOuder: return QStringLiteral("parent");
        case RelatieKind: return QStringLiteral("child");
        case RelatieBroerZus: return QStringLiteral("sibling");
        default: return QStringLiteral("unknown");
        }
    }
};
