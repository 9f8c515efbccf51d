#pragma once
// The relation set: partners with the relation that links them, one element per relation,
// so a partner of two relations is held twice.

#include "templates/ClsSjabloonSetPersonen.h"

class ClsSjabloonSetRelaties : public ClsSjabloonSetPersonen {
public:
    explicit ClsSjabloonSetRelaties(const ClsStamboomContext* teksten = nullptr) : ClsSjabloonSetPersonen(true, teksten) {}

protected:
    uint32_t identiteit(const ClsSjabloonPersoonData& e) const override { return e.Verband().koppeling.RelatieId; }
};
