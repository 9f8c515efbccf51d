#pragma once
// The event set: dates with a text, ordered by date and text, by text with or without
// case, by the number the text holds or by date.

#include "dates/ClsDatum.h"
#include "templates/ClsSjabloonSet.h"

#include <QString>

struct ClsSjabloonEvent {
    ClsDatum datum;
    QString tekst;
};

class ClsSjabloonSetEvents : public ClsSjabloonSet<ClsSjabloonEvent> {
public:
    explicit ClsSjabloonSetEvents(bool uniek) : ClsSjabloonSet(SoortEvents, uniek) {}

    int Vergelijk(const ClsSjabloonEvent& a, const ClsSjabloonEvent& b) const override;
    // By one key at key position 1 to 3: -1, 0 or 1.
    int VergelijkOpSleutel(const ClsSjabloonEvent& a, const ClsSjabloonEvent& b, int32_t sleutel, int positie) const;
};
