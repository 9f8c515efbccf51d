#pragma once
// The rules of the add-or-link dialog without its widgets: the caption and kind list of
// each mode, the kind handed back, the check of a typed person and the person record
// made from what was typed, and the sex cycle of Ctrl+G.
//
// The holder's fields: actie is the mode (a link role, -1 add a person, 0 choose one),
// keuze the kind, vlag1 deceased, vlag2 stillborn, vlag3 add mode (else link mode).

#include "store/ClsPersoonNieuw.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class ClsDatabase;

// What the user typed for a new person.
struct KoppelTeksten {
    QString code, achternaam, tussenvoegsel, voornaam, roepnaam;
    QString geborenDatum, geborenPlaats, doopDatum, doopPlaats;
    QString overlijdenDatum, overlijdenPlaats, begravenDatum, begravenPlaats;
    uint8_t geslacht = ClsPersoonRecord::GeenGeslachtGekozen;
    bool overleden = false;
    bool levenloos = false;
};

namespace ClsKoppelInvoer {

inline constexpr int ModusPersoonToevoegen = -1;
inline constexpr int ModusPersoonKiezen = 0;
inline constexpr int ModusPartner = 1;
inline constexpr int ModusOuder = 2;
inline constexpr int ModusKind = 3;

inline const QString Foutmelding = QStringLiteral(
    "Voer in ieder geval de geslachtsaanduiding in en minimaal een van de volgende velden: achternaam, voornaam of "
    "roepnaam.");

enum class Levenloosvak { Tonen, Verbergen, Laten };

// The untranslated caption of a mode; empty where the mode leaves it as it was.
QString Titel(int modus, bool toevoegen);
// The untranslated kind names of the modes that have a kind (partner, parent, child).
QStringList Soorten(int modus);
Levenloosvak Levenloos(int modus);

// The kind handed back: the list index for partner (0-5), parent and child (0-4), the
// caller's kind for the witness modes that carry one, else 0.
int32_t GekozenSoort(int modus, int lijstindex, int32_t soortVanAanroeper);

// The sex after Ctrl+G: man, woman, not stated, man again.
uint8_t VolgendGeslacht(uint8_t geslacht);

// The new person, or nothing when the sex or every one of surname, first names and call
// name is missing. Texts new to their tables are added; basis gives the id (0: the next
// free one) and whatever the dialog does not show.
std::optional<ClsPersoonRecord> MaakPersoon(ClsDatabase& database, const KoppelTeksten& teksten,
                                            const ClsPersoonRecord& basis);

} // namespace ClsKoppelInvoer
