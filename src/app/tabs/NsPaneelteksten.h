#pragma once
// The texts of the person panels and witness menus that depend on the row: unlink
// captions and questions, the childless question, the captions of the disposal menu.
// Names are passed in as the database gives them (display name, name form 3).

#include <QString>
#include <cstdint>
#include <span>

namespace NsPaneelteksten {

// Roles of the unlink caption.
constexpr int RolOuder = 0;
constexpr int RolPartner = 1;
constexpr int RolKind = 2;

// "Vader N ontkoppelen...", "Partner N ontkoppelen...", "N ontkoppelen..." (no role word
// for a parent or child whose sex is not stated).
QString OntkoppelMenuTekst(int rol, uint8_t geslacht, const QString& naam);

// "Koppeling opheffen met partner N ?"
QString PartnerOntkoppelVraag(const QString& naam);

// The question before unlinking an involved person: the role word (lower case) only for a
// role of the panel's own event kinds.
QString BetrokkeneOntkoppelVraag(int rol, std::span<const int> rollenMetWoord, const QString& naam);

// The childless question before linking a biological child, or empty when none is asked.
QString KinderloosVraag(const QString& partnerNaam, bool partnerKinderloos, bool relatieKinderloos,
                        const QString& persoonNaam);

// The noun of a disposal kind ("Crematie" ... "Resomatie", empty for other values).
QString LijkbezorgingNaam(uint8_t vorm);
// "Crematie - koppelen"
QString LijkbezorgingKoppelenTekst(uint8_t vorm);
// "Uitvaartleider crematie" from the role word "Uitvaartleider".
QString LijkbezorgingRolTekst(const QString& rolwoord, uint8_t vorm);

} // namespace NsPaneelteksten
