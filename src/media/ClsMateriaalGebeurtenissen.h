#pragma once
// The events a material file of a person can belong to ("Hoort bij"): which events carry
// data, the list the person tab and the media window offer, the entry of a file in it, the
// text of a link's event, and where a stored link goes when its event has lost its data.
// Plain values, no database.

#include "database/ClsPersoonKoppeling.h"
#include "store/ClsMateriaalHoofdvenster.h"
#include "store/ClsPersoonRecord.h"
#include "store/ClsRelatieRecord.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

bool HeeftGeboorteaangifte(const ClsPersoonRecord& persoon);
bool HeeftDoop(const ClsPersoonRecord& persoon);
bool HeeftOverlijdensaangifte(const ClsPersoonRecord& persoon);
bool HeeftLijkbezorging(const ClsPersoonRecord& persoon);
bool HeeftOndertrouw(const ClsRelatieRecord& relatie);
bool HeeftKerkelijkHuwelijk(const ClsRelatieRecord& relatie);

class ClsMateriaalGebeurtenissen {
public:
    // One relation of the person as the list needs it: the partner link (with its form),
    // the relation as read, and the partner's name text.
    struct Relatie {
        ClsPersoonKoppeling partner;
        ClsRelatieRecord relatie;
        QString partnerNaam;
    };
    // A fact: its id and the list text (FeitTekst).
    struct Feit {
        uint32_t id = 0;
        QString tekst;
    };
    struct Item {
        QString tekst;
        int32_t code = 0;
        uint32_t record = 0;
    };
    struct Verplaatsing {
        int32_t code = 0;
        uint32_t id = 0;
    };

    // The label of a disposal kind in the list ("Terbeschikkingstelling aan wetenschap").
    static QString LijkbezorgingLabel(uint8_t vorm);
    // "Feit: <kind> <period> <text>" from the parts of a fact.
    static QString FeitTekst(const QString& soortNaam, const QString& periode, const QString& tekst);

    // The items in the order the list shows them; translated texts.
    static std::vector<Item> Lijst(const ClsPersoonRecord& persoon, const std::vector<Relatie>& relaties,
                                   const std::vector<Feit>& feiten);
    // The text of a link's event in the media window, translated and plain (the caller
    // escapes it): code is the link's event code, vorm the form of the relation behind a
    // relation code (nothing: the relation is not among the person's partners) and feit
    // the text of the fact behind code 164 (nothing: the fact is gone, an empty text).
    // Nothing for an unknown code and for a relation code without its relation.
    static std::optional<QString> Gebeurtenistekst(int32_t code, uint8_t lijkbezorgingvorm,
                                                   std::optional<uint32_t> vorm, const QString& partnerNaam,
                                                   const std::optional<QString>& feit);

    // The item of a file's event: the last that matches, -1 for none.
    static int GekozenItem(const std::vector<Item>& items, int32_t code, uint32_t record);
    // Where a link of a row goes when its event carries no data any more; nothing when it
    // stays.
    static std::optional<Verplaatsing> Herstel(const ClsMateriaalHoofdvenster& rij, const ClsPersoonRecord& persoon,
                                               const std::vector<Relatie>& relaties);
};
